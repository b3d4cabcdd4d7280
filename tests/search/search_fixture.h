// Two small titles compiled once per test program: articles with the forms of one word, words
// written with ё and with е, tags behind stored lists (persons, teams, quick filters, media
// kinds, rubric nodes) and a "|a" word wheel with its a.tra; a media title whose "searchtill"
// topics name articles through "ctx;label;" pairs.
#pragma once

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "mv/compat.h"
#include "mv/compiler.h"
#include "plat/cp1251.h"
#include "support/temp_folder.h"

namespace lexo::testing {

// One article of the main title: its title, the blank-separated tags that stored lists select on,
// and the body that the word query reads.
struct SearchTopic {
  const char* title;
  const char* tags;
  const char* body;
};

// Topic numbers are positions; the context strings are t0, t1, ...
inline const std::vector<SearchTopic>& SearchTopics() {
  // The bodies hold several forms of чемпион and both spellings of ёлка/елка. The expected topic
  // sets in the query tests depend on this exact order and wording.
  static const std::vector<SearchTopic> topics = {
      {"Чемпион мира", "person summer pict", "Он стал чемпионом мира в беге."},
      {"Сборная Бразилии", "team football", "Сборная пятикратный чемпион по футболу."},
      {"Финал турнира", "event", "Чемпионами стали хозяева поля."},
      {"Ёлка у арены", "place", "Зелёная ёлка стояла у арены."},
      {"Елка на площади", "place", "Зеленая елка стояла на площади."},
      {"Вратарь", "person football video", "Лучший вратарь турнира."},
      {"Кубок", "event sound", "Кубок вручили чемпиону на стадионе."},
      {"Тренер", "person summer", "Тренер чемпиона рассказал о победе."},
      {"Команда", "team", "Команда осталась без побед."},
      {"Прыгун", "person winter pict", "Прыгун стал вторым."},
  };
  return topics;
}

// One media topic: the tags that decide list membership, the searched body, and a data text of
// "context;label;" pairs naming main-title articles.
struct MediaTopic {
  const char* tags;
  const char* body;
  const char* data;
};

inline const std::vector<MediaTopic>& MediaTopics() {
  // "zzz" names no article. The third topic has no tags, so it stays out of "searchtill". The last
  // topic spells ёлка with ё.
  static const std::vector<MediaTopic> topics = {
      {"item", "Чемпион на пьедестале.", "t0;Фото 1;t5;Вратарь в воротах;"},
      {"item", "Чемпионы празднуют.", "t2;Праздник;t0;Фото 2;zzz;Нет такой статьи;"},
      {"", "Чемпион вне списка поиска.", "t9;Лишний;"},
      {"item", "Пейзаж с ёлкой.", "t3;Ёлка;"},
  };
  return topics;
}

class SearchTitlesFixture {
 public:
  SearchTitlesFixture() {
    // Each topic becomes an @topic block with context t<n>. It carries the title, an optional tags
    // line, a |a key equal to the title, a "d<n>;title;" data line and the body.
    std::string main = "@caption \"Поиск\"\n@wordwheel |a tra=a.tra\n\n";
    int number = 0;
    for (const SearchTopic& topic : SearchTopics()) {
      std::string n = std::to_string(number++);
      main += "@topic t" + n + "\ntitle: " + topic.title + "\n";
      // Testing the first character skips the tags line for an empty tag string.
      if (*topic.tags) main += std::string("tags: ") + topic.tags + "\n";
      main += std::string("key |a: ") + topic.title + "\ndata: d" + n + ";" + topic.title +
              ";\nbody:\n" + topic.body + "\n@end\n\n";
    }
    // "all" takes every topic, "lexo" joins persons and teams, and the rest each pick one tag. No
    // topic is tagged map, so that list is empty.
    main +=
        "@list all = all\n@list lexo = tag:person + tag:team\n@list 107 = tag:team\n"
        "@list summer = tag:summer\n@list winter = tag:winter\n@list pict = tag:pict\n"
        "@list video = tag:video\n@list sound = tag:sound\n@list map = tag:map\n"
        "@list 37 = tag:person\n@list 38 = tag:event\n@list 39 = tag:place\n";
    std::string media = "@caption \"Медиа\"\n\n";
    number = 0;
    for (const MediaTopic& topic : MediaTopics()) {
      std::string n = std::to_string(number++);
      // Media topics get contexts and titles m0, m1, and so on, and their data line is copied
      // verbatim.
      media += "@topic m" + n + "\ntitle: m" + n + "\n";
      if (*topic.tags) media += std::string("tags: ") + topic.tags + "\n";
      media += std::string("data: ") + topic.data + "\nbody:\n" + topic.body + "\n@end\n\n";
    }
    // Only topics tagged item enter "searchtill", so m2 is left out of it.
    media += "@list searchtill = tag:item\n@list all = all\n";
    // A compile failure is reported through EXPECT_TRUE with the formatted diagnostics. It fails
    // the test that first creates the fixture instead of aborting, and the paths are still set
    // afterwards.
    Build(main, "find.m14");
    Build(media, "media.m14");
    mainPath_ = folder_ / "find.m14";
    mediaPath_ = folder_ / "media.m14";
    // The path named by the @wordwheel line. Nothing here checks that the file exists.
    tra_ = folder_ / "a.tra";
  }

  // Each call opens a new handle, which the caller must close with MVTitleClose, as
  // OpenSearchTitles does.
  HMVTITLE OpenMain() const { return hMVTitleOpen(mainPath_.c_str()); }
  HMVTITLE OpenMedia() const { return hMVTitleOpen(mediaPath_.c_str()); }
  const std::string& Tra() const { return tra_; }
  const TempFolder& Folder() const { return folder_; }
  int TopicCount() const { return static_cast<int>(SearchTopics().size()); }

  // Topics whose tags hold the word.
  static std::set<int> Tagged(std::string_view tag) {
    // The tag list and the wanted tag are both padded with blanks, so only whole tag words match,
    // never a tag that merely starts with the wanted one.
    std::set<int> topics;
    for (std::size_t i = 0; i < SearchTopics().size(); ++i) {
      std::string tags = std::string(" ") + SearchTopics()[i].tags + " ";
      if (tags.find(" " + std::string(tag) + " ") != std::string::npos) {
        topics.insert(static_cast<int>(i));
      }
    }
    return topics;
  }

 private:
  void Build(const std::string& source, const std::string& name) {
    std::vector<mv::compiler::Diagnostic> diagnostics;
    // The source is compiled under the name "<name>.mvs", and the output goes into the temporary
    // folder under the given name.
    bool built = mv::compiler::CompileTitleText(source, name + ".mvs", folder_.Host(),
                                                folder_.Host() + "/" + name, {}, diagnostics);
    std::string messages;
    for (const auto& d : diagnostics) messages += mv::compiler::Format(d) + "\n";
    EXPECT_TRUE(built) << messages;
  }

  TempFolder folder_;
  std::string mainPath_;
  std::string mediaPath_;
  std::string tra_;
};

inline const SearchTitlesFixture& SearchTitles() {
  // A function-local static: both titles are compiled on first use and stay on disk for the rest
  // of the test program.
  static SearchTitlesFixture fixture;
  return fixture;
}

// The topics of a list, as a set.
inline std::set<int> TopicsOf(HMVTL list) {
  // Lookups by index collect topic numbers, so order and duplicates are lost and tests compare
  // membership only.
  std::set<int> topics;
  for (std::int32_t i = 0, n = lMVTopicListLength(list); i < n; ++i) {
    topics.insert(lMVTopicListLookup(list, i));
  }
  return topics;
}

// Opens both titles for one test and closes them after it.
class OpenSearchTitles {
 public:
  // Both titles are opened from the shared compiled files. The destructor closes them in reverse
  // order, and copying is deleted so each handle is closed once.
  OpenSearchTitles() : main(SearchTitles().OpenMain()), media(SearchTitles().OpenMedia()) {}
  ~OpenSearchTitles() {
    MVTitleClose(media);
    MVTitleClose(main);
  }
  OpenSearchTitles(const OpenSearchTitles&) = delete;
  OpenSearchTitles& operator=(const OpenSearchTitles&) = delete;
  HMVTITLE main;
  HMVTITLE media;
};

}  // namespace lexo::testing
