// Two small titles for the media tools, compiled into a test's folder: a media title with a
// "|s" word wheel (and s.tra), stored groups and rubric lists; a main title whose "|g" word
// wheel names the article of each item.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "article/picture_procedures.h"
#include "mv/compat.h"
#include "mv/compiler.h"
#include "support/dialog_fixture.h"
#include "support/temp_folder.h"

namespace lexo::testing {

struct MediaItem {
  const char* name;
  const char* tags;
  const char* body;
};

// Item i is media topic i: groups ga = {0, 1}, gb = {1, 2}, gc = {3}; rubric lists 101 =
// {0, 2}, 102 = {3}. The first item's picture links to its big topic.
inline const std::vector<MediaItem>& MediaItems() {
  static const std::vector<MediaItem> items = {
      {"Альфа", "ga r1", "{pict pic.bmp link=$m0,BIGPIC}"},
      {"Бета", "ga gb", "Просто текст о бете."},
      {"Гамма", "gb r1", "{link $m2,BIGPIC}Ссылка{/link} в тексте."},
      {"Дельта", "gc r2", "Дельта."},
  };
  return items;
}

inline std::string MediaToolSource() {
  std::string source = "@caption \"Медиа\"\n@wordwheel |s tra=s.tra\n\n";
  int n = 0;
  for (const MediaItem& item : MediaItems()) {
    std::string id = std::to_string(n++);
    // As on the disk: a picture item's picture (and its link) is its heading.
    const bool picture = std::string_view(item.body).starts_with("{pict");
    source += "@topic m" + id + "\ntitle: " + item.name + "\ntags: " + item.tags +
              "\nkey |s: " + item.name + "\n" + (picture ? "heading:\n" : "body:\n") + item.body +
              "\n" + (picture ? "body:\nПодпись.\n" : "") + "@end\n\n";
  }
  source +=
      "@list ga = tag:ga\n@list gb = tag:gb\n@list gc = tag:gc\n@list all = all\n"
      "@list 101 = tag:r1\n@list 102 = tag:r2\n";
  return source;
}

// Articles a0 (Альфа, Бета) and a1 (Гамма); Дельта belongs to none.
inline std::string MainToolSource() {
  return "@caption \"Статьи\"\n@wordwheel |g\n\n"
         "@topic a0\ntitle: Первая\nkey |g: Альфа\nkey |g: Бета\nbody:\nПервая.\n@end\n\n"
         "@topic a1\ntitle: Вторая\nkey |g: Гамма\nbody:\nВторая.\n@end\n";
}

struct MediaToolTitles {
  void Build(const TempFolder& folder) {
    Compile(folder, MediaToolSource(), "media.m14");
    Compile(folder, MainToolSource(), "main.m14");
    InstallTopicPictureProcedures();
    WriteBmp(folder.Path() + "pic.bmp", 40, 30, [](int, int) { return plat::Colour{0x204080}; });
    media = hMVTitleOpen((folder.Path() + "media.m14").c_str());
    main = hMVTitleOpen((folder.Path() + "main.m14").c_str());
    ASSERT_NE(media, 0);
    ASSERT_NE(main, 0);
    items = hMVWordWheelOpenTitle(media, "|s");
    articles = hMVWordWheelOpenTitle(main, "|g");
    ASSERT_NE(items, 0);
    ASSERT_NE(articles, 0);
  }
  void Close() {
    if (articles) MVWordWheelClose(articles);
    if (items) MVWordWheelClose(items);
    if (main) MVTitleClose(main);
    if (media) MVTitleClose(media);
    articles = items = 0;
    main = media = 0;
  }
  static void Compile(const TempFolder& folder, const std::string& source,
                      const std::string& name) {
    std::vector<mv::compiler::Diagnostic> diagnostics;
    bool built = mv::compiler::CompileTitleText(source, name + ".mvs", folder.Host(),
                                                folder.Host() + "/" + name, {}, diagnostics);
    std::string messages;
    for (const auto& d : diagnostics) messages += mv::compiler::Format(d) + "\n";
    ASSERT_TRUE(built) << messages;
  }

  HMVTITLE media = 0;
  HMVTITLE main = 0;
  HMVWW items = 0;
  HMVWW articles = 0;
};

}  // namespace lexo::testing
