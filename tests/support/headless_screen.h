// A headless screen per test, and probes that read pixels of the screen or of a bitmap the test
// drew into, so that screen tests assert colours and shapes and write a screenshot to look at.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "plat/colour.h"
#include "plat/device_bitmap.h"
#include "plat/geometry.h"
#include "plat/headless.h"
#include "plat/image_compare.h"
#include "plat/png_writer.h"

namespace lexo::testing {

// Where screenshots go: $LEXO_SCREENSHOT_DIR, else the build's "shots" folder.
inline std::string ShotPath(const std::string& name) {
  // The variable wins only when it is set and non-empty; an empty value falls through to the
  // folder compiled in as LEXO_SHOT_DIR or, without it, to the system temporary folder.
  std::string folder;
  if (const char* dir = std::getenv("LEXO_SCREENSHOT_DIR"); dir && *dir) {
    folder = dir;
  } else {
#ifdef LEXO_SHOT_DIR
    folder = LEXO_SHOT_DIR;
#else
    folder = std::filesystem::temp_directory_path().string();
#endif
  }
  // A folder that cannot be made is not reported here; it shows up later when the screenshot
  // cannot be written and Shot's expectation names the path.
  std::error_code ignored;
  std::filesystem::create_directories(folder, ignored);
  // Only `folder` is created, so a `name` holding its own sub folders needs them to exist already.
  return folder + "/" + name;
}

inline std::string Hex(plat::Colour colour) {
  char text[16];
  // Only the low 24 bits are printed as six hex digits, so any higher byte of the colour is left
  // out of the message. The comparisons still use the full value.
  std::snprintf(text, sizeof text, "0x%06X", static_cast<unsigned>(colour & 0xFFFFFF));
  return text;
}

// ---- probes on a bitmap ----

inline ::testing::AssertionResult ColourIs(const plat::DeviceBitmap& image, plat::Point at,
                                           plat::Colour colour) {
  // The point is checked before ColourAt is called, so a point off the image becomes a failure
  // message and no pixel is read.
  if (!plat::Rect{0, 0, image.Width(), image.Height()}.Contains(at)) {
    return ::testing::AssertionFailure() << "(" << at.x << ", " << at.y << ") is off the image";
  }
  // The match must be exact, with no tolerance. AreaMatches takes a tolerance for colours that may
  // drift.
  plat::Colour seen = image.ColourAt(at.x, at.y);
  if (seen == colour) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "(" << at.x << ", " << at.y << ") is " << Hex(seen) << ", not " << Hex(colour);
}

inline std::int64_t CountColour(const plat::DeviceBitmap& image, const plat::Rect& area,
                                plat::Colour colour) {
  // The rectangle runs {left, top, right, bottom} with right and bottom excluded. The area is
  // clipped to the image, so parts off the image count nothing: on a 10x10 image, the area {5, 5,
  // 20, 20} is cut to {5, 5, 10, 10}, which holds at most 25 matching pixels.
  plat::Rect cut = area.Intersect({0, 0, image.Width(), image.Height()});
  std::int64_t count = 0;
  for (int y = cut.top; y < cut.bottom; ++y) {
    for (int x = cut.left; x < cut.right; ++x) count += image.ColourAt(x, y) == colour ? 1 : 0;
  }
  return count;
}

// Every pixel of the area has the colour.
inline ::testing::AssertionResult AreaIs(const plat::DeviceBitmap& image, const plat::Rect& area,
                                         plat::Colour colour) {
  // Unlike CountColour, this probe does not clip. The intersection must give back the area
  // unchanged, so the whole area has to lie on the image. An empty area is refused because it
  // would otherwise pass with no pixel checked.
  if (area.IsEmpty() || area.Intersect({0, 0, image.Width(), image.Height()}) != area) {
    return ::testing::AssertionFailure() << "the area is empty or off the image";
  }
  for (int y = area.top; y < area.bottom; ++y) {
    for (int x = area.left; x < area.right; ++x) {
      if (image.ColourAt(x, y) != colour) {
        // The scan stops at the first wrong pixel in row order, then counts the whole area again
        // for the message. In a 10x10 area with 3 wrong pixels, the message says 100 - 97 = 3.
        return ::testing::AssertionFailure()
               << (area.Width() * area.Height() - CountColour(image, area, colour))
               << " pixels are not " << Hex(colour) << ", the first at (" << x << ", " << y
               << "): " << Hex(image.ColourAt(x, y));
      }
    }
  }
  return ::testing::AssertionSuccess();
}

// At least `least` pixels of the area have the colour.
inline ::testing::AssertionResult AreaHas(const plat::DeviceBitmap& image, const plat::Rect& area,
                                          plat::Colour colour, std::int64_t least = 1) {
  // CountColour clips the area, so parts off the image simply add nothing. The default of 1 asks
  // that the colour appear at least once, and a `least` of 0 always succeeds.
  std::int64_t count = CountColour(image, area, colour);
  if (count >= least) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << count << " pixels of " << Hex(colour) << " in the area, fewer than " << least;
}

// The area equals the reference, whose top-left lies at the area's top-left.
inline ::testing::AssertionResult AreaMatches(const plat::DeviceBitmap& image,
                                              const plat::Rect& area,
                                              const plat::DeviceBitmap& reference,
                                              int tolerance = 0) {
  // `whole` views the pixels of `image`, which must outlive `part`. In ScreenAreaMatches the
  // captured bitmap is a temporary that lasts until that call returns.
  plat::PixelSurface whole = image.ConstSurface();
  if (area.IsEmpty() || area.Intersect(whole.Bounds()) != area ||
      area.Width() != reference.Width() || area.Height() != reference.Height()) {
    return ::testing::AssertionFailure() << "the area and the reference differ in size";
  }
  // `part` starts at the area's top row, moved area.left elements along. It keeps the whole
  // image's stride, so each step to the next row skips the rest of the image row. The bounds check
  // above keeps this pointer inside the image.
  plat::PixelSurface part{whole.Row(area.top) + area.left, area.Width(), area.Height(),
                          whole.stride};
  // The comparison runs over the whole reference in the part's own coordinates, with `tolerance`
  // passed through unchanged.
  plat::ImageDifference difference = plat::CompareImages(
      part, reference.ConstSurface(), {0, 0, area.Width(), area.Height()}, tolerance);
  if (difference.Same()) return ::testing::AssertionSuccess();
  const plat::Rect& b = difference.bounds;
  // The difference's bounds are in the part's coordinates, so area.left and area.top are added to
  // report them on the image. With the area at (100, 50) and bounds {2, 3, 5, 6}, the message
  // gives {102, 53, 105, 56}.
  return ::testing::AssertionFailure()
         << difference.pixels << " pixels differ (by up to " << difference.largest
         << " in a channel) within {" << b.left + area.left << ", " << b.top + area.top << ", "
         << b.right + area.left << ", " << b.bottom + area.top << "}";
}

// ---- the screen ----

class HeadlessScreen : public ::testing::Test {
 protected:
  // A derived fixture that needs another screen size passes it here. SetUp reads it later.
  explicit HeadlessScreen(plat::Size size = {800, 600}) : size_(size) {}
  // Google Test calls SetUp before every test and TearDown after it, so each test gets its own
  // headless screen, started and stopped around it.
  void SetUp() override { plat::headless::Start(size_); }
  void TearDown() override { plat::headless::Stop(); }

  // The screen as shown now.
  static plat::DeviceBitmap ScreenImage() { return plat::headless::CaptureScreen(); }
  // Reads a single pixel of the live screen without capturing a whole bitmap.
  static plat::Colour ColourAt(plat::Point at) { return plat::headless::PixelAt(at); }
  static ::testing::AssertionResult ScreenAreaIs(const plat::Rect& area, plat::Colour colour) {
    // Each Screen* probe captures the screen anew, so two calls in a row may see different frames.
    // To check several areas of one frame, take ScreenImage once and use the bitmap probes on it.
    return AreaIs(ScreenImage(), area, colour);
  }
  static ::testing::AssertionResult ScreenAreaHas(const plat::Rect& area, plat::Colour colour,
                                                  std::int64_t least = 1) {
    return AreaHas(ScreenImage(), area, colour, least);
  }
  static ::testing::AssertionResult ScreenAreaMatches(const plat::Rect& area,
                                                      const plat::DeviceBitmap& reference,
                                                      int tolerance = 0) {
    return AreaMatches(ScreenImage(), area, reference, tolerance);
  }
  // Writes the screen to ShotPath(name) and returns that path.
  static std::string Shot(const std::string& name) {
    std::string path = ShotPath(name);
    // EXPECT rather than ASSERT: a failed write marks the test failed, but the test goes on and
    // still gets the path back.
    EXPECT_TRUE(plat::headless::Screenshot(path)) << path;
    return path;
  }

  plat::Size size_;
};

}  // namespace lexo::testing
