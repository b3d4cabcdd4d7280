// Damaged copies of a real title: header fields, page starts, the middle of the file, cut short
// and bytes sprayed over a range. Damage to what identifies a title is refused at open time;
// any other damage either refuses the title or leaves one whose every answer stays sane.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>

#include "fixture.h"
#include "mv/compat.h"
#include "mv/fuzz/title_fuzz.h"

namespace {

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

enum class Outcome {
  Refused,        // hMVTitleOpen answers 0
  RefusedOrSane,  // 0, or a title whose answers stay within their ranges
};

struct Damage {
  std::string name;
  std::size_t offset;
  std::size_t length;  // bytes overwritten; 0 = cut at offset
  unsigned char value;
  Outcome outcome;
};

// Answers of an opened damaged title that no caller could survive: counts below zero or beyond
// what the title had, texts running past the 255 bytes a caller's buffer holds.
void ExpectSaneAnswers(HMVTITLE title, std::int32_t originalTopics) {
  std::int32_t topics = lMVTitleGetInfo(title, 100, 0, nullptr);
  EXPECT_GE(topics, 0);
  EXPECT_LE(topics, originalTopics);
  char buffer[300];
  std::memset(buffer, 'x', sizeof buffer);
  std::int32_t caption = lMVTitleGetInfo(title, 1, 0, buffer);
  EXPECT_LE(caption, 255);
  if (caption >= 0) {
    EXPECT_EQ(std::strlen(buffer), static_cast<std::size_t>(caption));
  }
  for (std::int32_t n = 0; n < topics && n < 8; ++n) {
    std::int32_t addr = addrMVConvertTopicNumber(title, n);
    EXPECT_GE(addr, -1);
    if (addr >= 0) {
      EXPECT_EQ(lMVTopicOfAddr(title, addr), n) << "topic " << n;
    }
  }
  HMVWW wheel = hMVWordWheelOpenTitle(title, "|a");
  std::int32_t length = lMVWordWheelLength(wheel);
  EXPECT_GE(length, wheel ? 0 : -1);
  for (std::int32_t i = 0; i < length && i < 16; ++i) {
    std::memset(buffer, 'x', sizeof buffer);
    if (nMVWordWheelLookup(wheel, i, buffer, 255) >= 0) {
      EXPECT_LT(std::strlen(buffer), 255u);
    }
  }
  MVWordWheelClose(wheel);
}

TEST(CorruptionTest, DamagedHeadersAreRefusedAndOtherDamageAnswersSanely) {
  std::string original = ReadAll(mvtest::LexoTitle());
  ASSERT_GT(original.size(), 8192u);
  HMVTITLE good = hMVTitleOpen(mvtest::LexoTitle().c_str());
  ASSERT_NE(good, 0u);
  std::int32_t originalTopics = lMVTitleGetInfo(good, 100, 0, nullptr);
  MVTitleClose(good);

  lexo::testing::TempFolder temp;
  auto folder = temp.HostPath();
  std::vector<Damage> damages = {
      {"magic", 0, 16, 0x41, Outcome::Refused},
      {"page size", 16, 2, 0xFF, Outcome::Refused},
      {"user version", 60, 4, 0x07, Outcome::Refused},
      {"application id", 68, 4, 0x00, Outcome::Refused},
      {"cut inside the header", 50, 0, 0, Outcome::Refused},
      {"cut in half", original.size() / 2, 0, 0, Outcome::RefusedOrSane},
  };
  for (std::size_t page = 0; page * 4096 < original.size(); ++page) {
    damages.push_back({"page header " + std::to_string(page), page * 4096 + (page == 0 ? 100 : 0),
                       12, 0xFF, Outcome::RefusedOrSane});
    damages.push_back({"page body " + std::to_string(page), page * 4096 + 1000, 200,
                       static_cast<unsigned char>(page * 37), Outcome::RefusedOrSane});
  }
  for (const auto& d : damages) {
    std::string bytes = original;
    if (d.length == 0) {
      bytes.resize(d.offset);
    } else {
      for (std::size_t i = d.offset; i < d.offset + d.length && i < bytes.size(); ++i) {
        bytes[i] = static_cast<char>(d.value ^ (i & 0x0F));
      }
    }
    auto path = (folder / "damaged.m14").string();
    mvtest::WriteFile(path, bytes);
    SCOPED_TRACE(d.name + " at " + std::to_string(d.offset));
    mvtest::fuzz::Exercise(path);
    HMVTITLE title = hMVTitleOpen(path.c_str());
    if (d.outcome == Outcome::Refused) {
      EXPECT_EQ(title, 0u) << "the damage must be caught at open time";
    } else if (title) {
      ExpectSaneAnswers(title, originalTopics);
    }
    MVTitleClose(title);
  }
}

}  // namespace
