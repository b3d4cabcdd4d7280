// The shared test support itself: pixel probes pass on the pixels drawn and fail, saying where,
// on any other; description files come out in code page 1251 as the readers expect.
#include <gtest/gtest.h>

#include "plat/canvas.h"
#include "plat/cp1251.h"
#include "plat/messages.h"
#include "plat/profile.h"
#include "plat/window.h"
#include "support/description_file.h"
#include "support/headless_screen.h"
#include "support/temp_folder.h"

namespace {

using namespace plat;
using namespace plat::cp1251::literals;
using lexo::testing::AreaHas;
using lexo::testing::AreaIs;
using lexo::testing::AreaMatches;
using lexo::testing::ColourIs;

// kFill is the probe window's background and kDesktop is what the headless screen shows where no
// window covers it; the probes below read (9,10) and the area right of the window as kDesktop.
constexpr Colour kFill = 0x00336699;
constexpr Colour kDesktop = 0x00806040;

// Sets up a 120x80 headless screen with one visible popup filled with kFill over {10,10,60,40}.
// Right and bottom edges are exclusive, so the window covers 50x30 pixels.
class Probes : public lexo::testing::HeadlessScreen {
 protected:
  Probes() : HeadlessScreen({120, 80}) {}
  void SetUp() override {
    HeadlessScreen::SetUp();
    WindowClassInfo parameters;
    parameters.name = "ProbeFill";
    parameters.background = Brush::Solid(kFill);
    RegisterWindowClass(parameters);
    WindowCreateInfo window;
    window.className = "ProbeFill";
    window.style = window_style::kPopup | window_style::kVisible;
    window.frame = {10, 10, 60, 40};
    // ASSERT in SetUp stops the test here, so no probe runs against a screen without the window.
    ASSERT_TRUE(CreateWindow(window));
    // Runs the queued work so the window's fill is on the screen before any test reads a pixel.
    headless::RunPending();
  }
};

TEST_F(Probes, PassOnThePixelsDrawnAndFailOnOthers) {
  EXPECT_EQ(ColourAt({10, 10}), kFill);
  EXPECT_EQ(ColourAt({9, 10}), kDesktop);
  EXPECT_TRUE(ScreenAreaIs({10, 10, 60, 40}, kFill));
  EXPECT_FALSE(ScreenAreaIs({9, 10, 60, 40}, kFill)) << "one column of desktop";
  EXPECT_FALSE(ScreenAreaIs({100, 60, 130, 90}, kDesktop)) << "off the screen";
  // The count is a minimum: the window gives exactly 50*30 = 1500 kFill pixels, so 1500 passes and
  // 1501 fails.
  EXPECT_TRUE(ScreenAreaHas({0, 0, 120, 80}, kFill, 50 * 30));
  EXPECT_FALSE(ScreenAreaHas({0, 0, 120, 80}, kFill, 50 * 30 + 1));
  DeviceBitmap screen = ScreenImage();
  EXPECT_TRUE(ColourIs(screen, {59, 39}, kFill));
  EXPECT_FALSE(ColourIs(screen, {60, 40}, kFill));
  // An area or point that reaches past the screen or image fails instead of being clipped.
  EXPECT_FALSE(ColourIs(screen, {120, 0}, kDesktop)) << "off the image";
}

TEST_F(Probes, CompareTheScreenWithAReferenceDrawnInTheTest) {
  DeviceBitmap reference(70, 50);
  reference.Fill(kDesktop);
  Canvas canvas = Canvas::ForBitmap(reference);
  canvas.FillRect({10, 10, 60, 40}, Brush::Solid(kFill));
  EXPECT_TRUE(ScreenAreaMatches({0, 0, 70, 50}, reference));
  // Changes one pixel inside the filled part of the reference, so exactly one pixel now differs
  // and the failure message reports that count.
  reference.Row(20)[30] = ToPixel(0x00FFFFFF);
  ::testing::AssertionResult once = ScreenAreaMatches({0, 0, 70, 50}, reference);
  EXPECT_FALSE(once);
  EXPECT_NE(std::string(once.message()).find("1 pixels differ"), std::string::npos)
      << once.message();
  EXPECT_FALSE(ScreenAreaMatches({0, 0, 71, 50}, reference)) << "sizes differ";
  EXPECT_TRUE(AreaMatches(ScreenImage(), {10, 10, 20, 20}, [] {
    DeviceBitmap fill(10, 10);
    fill.Fill(kFill);
    return fill;
  }()));
  EXPECT_TRUE(AreaIs(ScreenImage(), {60, 0, 120, 80}, kDesktop));
  // {0,0,11,11} overlaps the window only at (10,10), so exactly one kFill pixel is found and a
  // minimum of 1 passes.
  EXPECT_TRUE(AreaHas(ScreenImage(), {0, 0, 11, 11}, kFill, 1));
}

TEST(DescriptionFiles, AreWrittenInTheCodePageTheReadersExpect) {
  lexo::testing::TempFolder folder;
  lexo::testing::DescriptionFile file;
  // Calls chain, and Text adds raw lines with mixed LF and CRLF endings. The Profile reads must
  // still find every key, list the empty section, and keep the order in which sections were
  // written.
  file.Section("FIND").Key("CAPTION", "\"Поиск\"").Line("; a comment").Section("EMPTY");
  file.Text("[MORE]\nNOBJECT=2\r\nOBJECTS=A,B\n");
  std::string path = file.WriteTo(folder, "datanew.txt");
  Profile profile(path);
  // The expected value is the code page 1251 literal, so this only passes if the Cyrillic caption
  // was written in that code page.
  EXPECT_EQ(profile.ReadString("FIND", "CAPTION"), "\"Поиск\""_cp);
  EXPECT_EQ(profile.ReadInt("MORE", "NOBJECT", 0), 2);
  EXPECT_EQ(profile.ReadString("MORE", "OBJECTS"), "A,B");
  EXPECT_EQ(profile.SectionNames(), (std::vector<std::string>{"FIND", "EMPTY", "MORE"}));
}

}  // namespace
