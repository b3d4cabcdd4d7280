// A small title of games cities compiled once per test program: a "|a" word wheel with its
// a.tra table (one topic sharing its first key with another), data texts for the column lists.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "mv/compat.h"
#include "mv/compiler.h"
#include "plat/cp1251.h"
#include "plat/path.h"
#include "plat/stream.h"
#include "support/temp_folder.h"

namespace lexo::testing {

// One compiled topic. name is what TopicOf matches, title gives both the topic title and its body
// line, keys become its |a keys, and data is its ';'-separated data line.
struct GamesTopic {
  const char* name;  // how tests find it
  const char* title;
  std::vector<const char*> keys;  // the first one is the topic's row in a.tra
  const char* data;
};

// Built on the first call. The order of this list fixes the topic numbers t0 onward, which also
// index the a.tra table. Лондон and Лондон 1948 both list Лондон as their first key.
inline const std::vector<GamesTopic>& GamesTopics() {
  static const std::vector<GamesTopic> topics = {
      {"Афины", "Игры в Афинах", {"Афины"}, "athens;Афины;Греция;1896;"},
      {"Париж", "Игры в Париже", {"Париж"}, "paris;Париж;Франция;1900;"},
      {"Сент-Луис", "Игры в Сент-Луисе", {"Сент-Луис"}, "stlouis;Сент-Луис;США;1904;"},
      {"Лондон", "Игры в Лондоне", {"Лондон"}, "london;Лондон;Великобритания;1908;"},
      {"Стокгольм", "Игры в Стокгольме", {"Стокгольм"}, "stockholm;Стокгольм;Швеция;1912;"},
      {"Антверпен", "Игры в Антверпене", {"Антверпен"}, "antwerp;Антверпен;Бельгия;1920;"},
      {"Амстердам", "Игры в Амстердаме", {"Амстердам"}, "amsterdam;Амстердам;Нидерланды;1928;"},
      {"Лос-Анджелес 1932",
       "Игры в Лос-Анджелесе",
       {"Лос-Анджелес 1932"},
       "la32;Лос-Анджелес;США;1932;"},
      {"Берлин", "Игры в Берлине", {"Берлин"}, "berlin;Берлин;Германия;1936;"},
      {"Лондон 1948",
       "Игры в Лондоне 1948",
       {"Лондон", "Уэмбли"},
       "london48;Лондон;Великобритания;1948;"},
      {"Хельсинки", "Игры в Хельсинки", {"Хельсинки"}, "helsinki;Хельсинки;Финляндия;1952;"},
      {"Мельбурн",
       "Игры в Мельбурне",
       {"Мельбурн", "Австралия"},
       "melbourne;Мельбурн;Австралия;1956;"},
      {"Рим", "Игры в Риме", {"Рим"}, "rome;Рим;Италия;1960;"},
      {"Токио", "Игры в Токио", {"Токио", "Япония"}, "tokyo;Токио;Япония;1964;"},
      {"Мехико", "Игры в Мехико", {"Мехико"}, "mexico;Мехико;Мексика;1968;"},
      {"Москва", "Игры в Москве", {"Москва", "Кремль"}, "moscow;Москва;СССР;1980;"},
      {"Лос-Анджелес 1984",
       "Игры в Лос-Анджелесе 1984",
       {"Лос-Анджелес 1984"},
       "la84;Лос-Анджелес;США;1984;"},
      {"Лос-Анджелес Колизей",
       "Стадион Колизей",
       {"Лос-Анджелес Колизей"},
       "coliseum;Лос-Анджелес;США;1932;"},
  };
  return topics;
}

// Compiles the games title into a temp folder in its constructor. It then keeps the word-wheel
// entry texts and the a.tra values, so tests can compare against them without reopening the title.
class GamesTitleFixture {
 public:
  GamesTitleFixture() {
    // The source declares the |a word wheel with tra=a.tra, which the compiler writes beside
    // games.m14. Each topic gets a block of title, key, data and body lines.
    std::string source = "@caption \"Игры\"\n@wordwheel |a tra=a.tra\n\n";
    int number = 0;
    for (const GamesTopic& topic : GamesTopics()) {
      source += "@topic t" + std::to_string(number++) + "\n";
      source += std::string("title: ") + topic.title + "\n";
      for (const char* key : topic.keys) source += std::string("key |a: ") + key + "\n";
      source += std::string("data: ") + topic.data + "\nbody:\n" + topic.title + ".\n@end\n\n";
    }
    std::vector<mv::compiler::Diagnostic> diagnostics;
    std::string out = folder_.Host() + "/games.m14";
    bool built =
        mv::compiler::CompileTitleText(source, "games.mvs", folder_.Host(), out, {}, diagnostics);
    std::string messages;
    for (const auto& d : diagnostics) messages += mv::compiler::Format(d) + "\n";
    // A failed build is reported with all its diagnostics as a non-fatal failure, and construction
    // goes on.
    EXPECT_TRUE(built) << messages;
    path_ = folder_ / "games.m14";
    tra_ = folder_ / "a.tra";
    HMVTITLE title = Open();
    HMVWW wheel = hMVWordWheelOpenTitle(title, "|a");
    // Each entry is looked up into a zeroed 256-byte buffer, the size the lookup is given, and
    // kept as a string up to its first zero byte.
    for (std::int32_t e = 0, n = lMVWordWheelLength(wheel); e < n; ++e) {
      char buffer[256] = {};
      nMVWordWheelLookup(wheel, e, buffer, 256);
      entries_.emplace_back(buffer);
    }
    MVWordWheelClose(wheel);
    // Both handles are closed here; tests open their own through Open.
    MVTitleClose(title);
    std::string table = plat::ReadWholeFile(tra_).value_or("");
    // a.tra is read as consecutive little-endian 32-bit values, so bytes 05 00 00 00 give 5. A
    // tail shorter than 4 bytes is skipped, and a missing file yields an empty table.
    for (std::size_t i = 0; i + 4 <= table.size(); i += 4) {
      std::uint32_t value = 0;
      for (int b = 0; b < 4; ++b) {
        value |= static_cast<std::uint32_t>(static_cast<unsigned char>(table[i + b])) << (8 * b);
      }
      table_.push_back(static_cast<std::int32_t>(value));
    }
  }

  // Each call opens a new handle, which the caller closes with MVTitleClose as the constructor
  // does.
  HMVTITLE Open() const { return hMVTitleOpen(path_.c_str()); }
  const std::string& Tra() const { return tra_; }
  int EntryCount() const { return static_cast<int>(entries_.size()); }
  // Entry texts in word-wheel order, code page 1251.
  const std::vector<std::string>& Entries() const { return entries_; }
  // The topic number of a topic by its name (code page 1251), or -1.
  int TopicOf(std::string_view name) const {
    // Names are stored as UTF-8 and converted before comparing, so the argument must already be in
    // code page 1251; the first match wins.
    for (std::size_t i = 0; i < GamesTopics().size(); ++i) {
      if (plat::cp1251::FromUtf8(GamesTopics()[i].name) == name) return static_cast<int>(i);
    }
    return -1;
  }
  // Returns the a.tra value at the topic's index, or -1 for an index outside the table.
  int EntryOfTopic(int topic) const {
    return topic >= 0 && topic < static_cast<int>(table_.size())
               ? table_[static_cast<std::size_t>(topic)]
               : -1;
  }
  // topic must be a valid index into GamesTopics; the data line comes back in code page 1251.
  std::string DataOf(int topic) const {
    return plat::cp1251::FromUtf8(GamesTopics()[static_cast<std::size_t>(topic)].data);
  }

 private:
  TempFolder folder_;
  std::string path_;
  std::string tra_;
  std::vector<std::string> entries_;
  std::vector<std::int32_t> table_;
};

// A function-local static: the title is compiled on first use and shared by every test in the
// program.
inline const GamesTitleFixture& GamesTitle() {
  static GamesTitleFixture fixture;
  return fixture;
}

}  // namespace lexo::testing
