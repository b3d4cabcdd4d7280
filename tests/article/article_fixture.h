// Article tests on the headless screen: a disk folder with JPEG pictures (sound, empty, cut and
// broken ones) and a title compiled in the test that names them and stores some of them.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mv/compat.h"
#include "mv/compat_display.h"
#include "mv/compiler.h"
#include "support/dialog_fixture.h"
#include "support/picture_files.h"

namespace lexo::testing {

// Colours of the test pictures: each picture is two bands, top and bottom.
inline constexpr plat::Colour kDiskTop = plat::MakeColour(200, 40, 40);
inline constexpr plat::Colour kDiskBottom = plat::MakeColour(40, 40, 200);
inline constexpr plat::Colour kStoredTop = plat::MakeColour(40, 160, 60);
inline constexpr plat::Colour kStoredBottom = plat::MakeColour(230, 200, 40);

inline Bytes TwoBandJpeg(int width, int height, plat::Colour top, plat::Colour bottom) {
  return MakeJpeg(width, height, 3, [=](int, int y) { return y < height / 2 ? top : bottom; });
}

// A plain colour read back from a JPEG: within a few steps per channel.
inline bool NearJpegColour(plat::Colour a, plat::Colour b) {
  auto close = [](int x, int y) { return x - y <= 8 && y - x <= 8; };
  return close(plat::RedOf(a), plat::RedOf(b)) && close(plat::GreenOf(a), plat::GreenOf(b)) &&
         close(plat::BlueOf(a), plat::BlueOf(b));
}

// The broken JPEG files of the reader's error paths.
struct BrokenJpeg {
  const char* name;
  Bytes bytes;
};
inline std::vector<BrokenJpeg> BrokenJpegs() {
  Bytes sound = TwoBandJpeg(64, 48, kDiskTop, kDiskBottom);
  Bytes header(sound.begin(), sound.begin() + 20);
  Bytes garbage = {0xFF, 0xD8};
  for (int i = 0; i < 200; ++i) garbage.push_back(static_cast<std::uint8_t>(i * 37 + 11));
  return {{"empty", {}}, {"header", header}, {"garbage", garbage}};
}

// A noisy red-above-blue JPEG (rows, not tables, fill the file) cut in its middle: the reader
// ends it and shows the top rows.
inline constexpr plat::Colour kCutTop = plat::MakeColour(220, 30, 30);
inline Bytes CutJpeg() {
  auto colour = [](int x, int y) {
    auto noise = static_cast<std::uint8_t>((x * 7919 + y * 104729) % 61);
    return y < 32 ? plat::MakeColour(static_cast<std::uint8_t>(190 + noise), noise, noise)
                  : plat::MakeColour(noise, noise, static_cast<std::uint8_t>(190 + noise));
  };
  Bytes whole = MakeJpeg(64, 64, 3, colour, 90);
  return Bytes(whole.begin(), whole.begin() + static_cast<long>(whole.size() * 3 / 5));
}

class ArticleTest : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    Write("Pict/disk.jpg", TwoBandJpeg(40, 30, kDiskTop, kDiskBottom));
    Write("stored.jpg", TwoBandJpeg(32, 24, kStoredTop, kStoredBottom));
    Write("cut.jpg", CutJpeg());
    for (const BrokenJpeg& broken : BrokenJpegs())
      Write(std::string(broken.name) + ".jpg", broken.bytes);
    BmpLayout bmp;
    bmp.width = 8;
    bmp.height = 8;
    bmp.colour = [](int, int) { return plat::MakeColour(1, 2, 3); };
    Write("Pict/bitmap.jpg", MakeBmp(bmp));
  }
  void TearDown() override {
    if (title_) MVTitleClose(title_);
    title_ = 0;
    DialogTest::TearDown();
  }

  void Write(const std::string& name, const Bytes& bytes) {
    ASSERT_TRUE(folder_->WriteFile(
        name, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())));
  }

  // Compiles the source (UTF-8) into the disk folder and opens it.
  HMVTITLE Compile(const std::string& source, const std::string& name = "arts.m14") {
    std::vector<mv::compiler::Diagnostic> diagnostics;
    bool built = mv::compiler::CompileTitleText(source, name + ".mvs", folder_->Host(),
                                                folder_->Host() + "/" + name, {}, diagnostics);
    std::string messages;
    for (const auto& d : diagnostics) messages += mv::compiler::Format(d) + "\n";
    EXPECT_TRUE(built) << messages;
    if (title_) MVTitleClose(title_);
    title_ = hMVTitleOpen((folder_->Path() + name).c_str());
    return title_;
  }

  std::string TitlePath(const std::string& name = "arts.m14") const {
    return folder_->Path() + name;
  }

  HMVTITLE title_ = 0;
};

}  // namespace lexo::testing
