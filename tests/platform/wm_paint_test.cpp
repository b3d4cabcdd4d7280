// The paint and erase protocol, exposure, clipping between windows and pixel scrolling.
#include "wm_fixture.h"

namespace {

using namespace plat;
using wmtest::Log;
using wmtest::Screen;
using wmtest::Seen;

// Used both as class brushes and as expected pixel values, so pixel checks compare against exactly
// these constants.
constexpr Colour kWhite = 0x00FFFFFF;
constexpr Colour kRed = 0x000000FF;
constexpr Colour kBlue = 0x00FF0000;

class Paint : public Screen {
 protected:
  // Registers Red and Blue with wmtest::Recorder as their procedure, so the tests can count paint
  // and erase messages per window. The third tuple member is unused.
  void SetUp() override {
    Screen::SetUp();
    for (auto [name, colour, clip] : {std::tuple{"Red", kRed, false}, {"Blue", kBlue, false}}) {
      (void)clip;
      WindowClassInfo parameters;
      parameters.name = name;
      parameters.background = Brush::Solid(colour);
      parameters.procedure = &wmtest::Recorder;
      RegisterWindowClass(parameters);
    }
  }
  // The number of logged messages with this code for w since the log was last cleared.
  static int Count(Window w, std::uint32_t code) {
    return static_cast<int>(Codes(w, {code}).size());
  }
};

// The erase flags for the two invalidations, and how many kEraseBackground messages the single
// paint should bring.
struct EraseRow {
  bool first;
  bool second;
  int erases;
};

class EraseAccumulates : public Paint, public ::testing::WithParamInterface<EraseRow> {};

// Two disjoint rectangles are invalidated before one drain. For the row {false, true} the
// expectation is one kPaint and one kEraseBackground: the second request's erase flag covers both
// areas.
TEST_P(EraseAccumulates, AnyErasingRequestMakesTheOnePaintErase) {
  Window w = Popup({0, 0, 100, 100});
  headless::RunPending();
  Log().clear();
  Rect a{0, 0, 10, 10}, b{50, 50, 60, 60};
  Invalidate(w, &a, GetParam().first);
  Invalidate(w, &b, GetParam().second);
  headless::RunPending();
  EXPECT_EQ(Count(w, msg::kPaint), 1);
  EXPECT_EQ(Count(w, msg::kEraseBackground), GetParam().erases);
}

INSTANTIATE_TEST_SUITE_P(Table, EraseAccumulates,
                         ::testing::Values(EraseRow{false, false, 0}, EraseRow{false, true, 1},
                                           EraseRow{true, false, 1}, EraseRow{true, true, 1}));

// The whole window is first painted blue behind the layer's back. Only {10, 10, 20, 20} is
// invalidated with erasing, so (15, 15) turns back to the class red while (25, 25) stays blue.
TEST_F(Paint, DefaultEraseFillsOnlyTheUpdateAreaWithTheClassBrush) {
  Window w = Popup({0, 0, 100, 100}, {}, true, "Red");
  headless::RunPending();
  {
    WindowCanvas canvas(w);
    canvas->FillRect({0, 0, 100, 100}, Brush::Solid(kBlue));
  }
  Rect part{10, 10, 20, 20};
  Invalidate(w, &part, true);
  headless::RunPending();
  EXPECT_EQ(headless::PixelAt({15, 15}), kRed);
  EXPECT_EQ(headless::PixelAt({25, 25}), kBlue);
}

// The hook claims kPaint without ever beginning a paint. The window must still get exactly one
// kPaint and be left with no update area, rather than being sent paints again and again.
TEST_F(Paint, HandlerThatLeavesItsAreaInvalidIsNotPaintedForever) {
  Window w = Popup({0, 0, 100, 100});
  wmtest::Hook() = [](Window, std::uint32_t code, FirstParam, SecondParam, bool& handled) {
    handled = code == msg::kPaint;  // never begins painting
    return Answer{0};
  };
  headless::RunPending();
  EXPECT_EQ(Count(w, msg::kPaint), 1);
  EXPECT_FALSE(HasUpdate(w));
}

// UpdateNow must paint top at once without draining the queue. The child gets no paint yet but is
// left with an update area of its own.
TEST_F(Paint, UpdateNowPaintsAtOnceWithoutChildren) {
  Window top = Popup({0, 0, 100, 100});
  Window child = Child(top, {0, 0, 50, 50}, 1);
  headless::RunPending();
  Invalidate(top, nullptr, true);
  Log().clear();
  UpdateNow(top);
  EXPECT_EQ(Count(top, msg::kPaint), 1);
  EXPECT_EQ(Count(child, msg::kPaint), 0);
  EXPECT_TRUE(HasUpdate(child)) << "a parent without clip-children invalidates its children";
}

// After the invalidation, white is painted over everything through the parent's canvas. The drain
// then erases the parent back to red at (60, 60) while (20, 20) stays blue: the child got no
// paint, and the parent's canvas did not cover it.
TEST_F(Paint, ClipChildrenParentNeitherInvalidatesNorPaintsOverItsChild) {
  WindowCreateInfo parameters;
  parameters.className = "Red";
  parameters.style = window_style::kPopup | window_style::kVisible | window_style::kClipChildren;
  parameters.frame = {0, 0, 100, 100};
  Window parent = CreateWindow(parameters);
  Window child = Child(parent, {10, 10, 40, 40}, 1, "Blue");
  headless::RunPending();
  Log().clear();
  Invalidate(parent, nullptr, true);
  {
    WindowCanvas canvas(parent);
    canvas->FillRect({0, 0, 100, 100}, Brush::Solid(kWhite));
  }
  headless::RunPending();
  EXPECT_EQ(Count(child, msg::kPaint), 0);
  EXPECT_EQ(headless::PixelAt({20, 20}), kBlue);
  EXPECT_EQ(headless::PixelAt({60, 60}), kRed);
}

struct ExposureRow {
  const char* name;
  std::function<void(Window top)> change;
};

class Exposure : public Paint, public ::testing::WithParamInterface<ExposureRow> {};

// The blue window covers {50, 50, 150, 150} of a red one. After each change (60, 60) must show the
// red below, which needs at least one erase of the lower window. Move to {150, 150, 250, 250} and
// shrink to {100, 100, 150, 150} both uncover (60, 60).
TEST_P(Exposure, WindowBelowIsErasedWhereTheUpperOneWas) {
  Window below = Popup({0, 0, 200, 200}, {}, true, "Red");
  Window top = Popup({50, 50, 150, 150}, {}, true, "Blue");
  headless::RunPending();
  ASSERT_EQ(headless::PixelAt({100, 100}), kBlue);
  Log().clear();
  GetParam().change(top);
  headless::RunPending();
  EXPECT_GE(Count(below, msg::kEraseBackground), 1);
  EXPECT_EQ(headless::PixelAt({60, 60}), kRed);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Exposure,
    ::testing::Values(ExposureRow{"Hide", [](Window w) { ShowWindow(w, ShowMode::Hide); }},
                      ExposureRow{"Destroy", [](Window w) { DestroyWindow(w); }},
                      ExposureRow{"Move",
                                  [](Window w) {
                                    MoveWindow(w, {150, 150, 250, 250}, true);
                                  }},
                      ExposureRow{"Shrink",
                                  [](Window w) {
                                    MoveWindow(w, {100, 100, 150, 150}, false);
                                  }},
                      ExposureRow{"Minimise", [](Window w) { ShowWindow(w, ShowMode::Minimize); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Paint, DrawingIntoALowerWindowSparesTheWindowAboveAndTheScreenCanvasDoesNot) {
  Window below = Popup({0, 0, 100, 100}, {}, true, "Red");
  Popup({50, 50, 150, 150}, {}, true, "Blue");
  // The child's frame starts at -20, so only its part from 0 to 30 lies inside the lower window.
  Window child = Child(below, {-20, -20, 30, 30}, 1, "Blue");
  headless::RunPending();
  {
    WindowCanvas canvas(below);
    canvas->FillRect({0, 0, 100, 100}, Brush::Solid(kWhite));
  }
  EXPECT_EQ(headless::PixelAt({40, 40}), kWhite);
  EXPECT_EQ(headless::PixelAt({60, 60}), kBlue) << "covered by the window above";
  EXPECT_EQ(headless::PixelAt({20, 20}), kWhite) << "the child is drawn over without clip-children";
  {
    WindowCanvas canvas(child);
    canvas->FillRect({0, 0, 100, 100}, Brush::Solid(kRed));
  }
  EXPECT_EQ(headless::PixelAt({5, 5}), kRed);
  EXPECT_EQ(headless::PixelAt({35, 35}), kWhite) << "a child is clipped to its own rectangle";
  {
    // The screen canvas is not clipped by windows; (60, 40) is outside the upper popup, which
    // starts at y 50.
    ScreenCanvas screen;
    screen->FocusRect({40, 40, 80, 80});
  }
  // Either of two neighbours may change, so the check does not depend on which pixels of the edge
  // the focus rectangle marks.
  EXPECT_TRUE(headless::PixelAt({60, 40}) != kWhite || headless::PixelAt({61, 40}) != kWhite);
  {
    ScreenCanvas screen;
    screen->FocusRect({40, 40, 80, 80});
  }
  EXPECT_EQ(headless::PixelAt({60, 40}), kWhite) << "drawing the focus rectangle twice restores";
  EXPECT_EQ(headless::PixelAt({61, 40}), kWhite);
}

// White fills {0, 0, 50, 50}, and the area is scrolled up by 10. (10, 5) then shows the white that
// came from (10, 15), and the uncovered strip {0, 40, 50, 50} becomes the update area. After the
// drain it is erased to the class red, as (10, 45) shows.
TEST_F(Paint, ScrollingMovesPixelsInsideTheAreaAndInvalidatesTheStrip) {
  Window w = Popup({0, 0, 100, 100}, {}, true, "Red");
  Window child = Child(w, {80, 80, 90, 90}, 1, "Blue");
  headless::RunPending();
  {
    WindowCanvas canvas(w);
    canvas->FillRect({0, 0, 50, 50}, Brush::Solid(kWhite));
  }
  Log().clear();
  Rect area{0, 0, 50, 50};
  ScrollWindowPixels(w, 0, -10, area);
  EXPECT_EQ(headless::PixelAt({10, 5}), kWhite);
  EXPECT_EQ(UpdateRegion(w).Bounds(), (Rect{0, 40, 50, 50}));
  EXPECT_EQ(WindowRect(child), (Rect{80, 80, 90, 90})) << "children stay in place";
  EXPECT_EQ(headless::PixelAt({60, 60}), kRed) << "outside the area nothing moves";
  headless::RunPending();
  EXPECT_EQ(headless::PixelAt({10, 45}), kRed);
}

// Moved pixels keep their own colours whichever way they go: a block moved in place must
// read every source row before it is overwritten.
struct ScrollRow {
  int dx;
  int dy;
  // Rows 30 to 32 of the area are invalidated without erasing just before the scroll; destinations
  // whose source lies there are not checked.
  bool pendingStrip;  // a strip already waiting to be painted splits the moved pixels
};

class ScrollMoves : public Paint, public ::testing::WithParamInterface<ScrollRow> {};

// Every pixel in the area gets a distinct colour. For the row {4, -3}, (20, 20) must end up
// holding the colour drawn at (16, 23).
TEST_P(ScrollMoves, EveryMovedPixelComesFromItsSource) {
  const ScrollRow& row = GetParam();
  Window w = Popup({0, 0, 100, 100}, {}, true, "Red");
  headless::RunPending();
  constexpr Rect kArea{10, 10, 60, 50};
  auto pattern = [](int x, int y) {
    // The casts wrap for x from 52 upward, giving 4 to 39, which stays apart from the 50 to 255 of
    // x from 10 to 51. So each x in the area keeps a distinct red value.
    return MakeColour(static_cast<std::uint8_t>(x * 5), static_cast<std::uint8_t>(y * 5), 0x40);
  };
  {
    WindowCanvas canvas(w);
    for (int y = kArea.top; y < kArea.bottom; ++y) {
      for (int x = kArea.left; x < kArea.right; ++x) canvas->SetPixel({x, y}, pattern(x, y));
    }
  }
  Rect pending{kArea.left, 30, kArea.right, 33};
  if (row.pendingStrip) Invalidate(w, &pending, false);
  ScrollWindowPixels(w, row.dx, row.dy, kArea);
  int checked = 0;
  for (int y = kArea.top; y < kArea.bottom; ++y) {
    for (int x = kArea.left; x < kArea.right; ++x) {
      Point from{x - row.dx, y - row.dy};
      bool fromPending = row.pendingStrip && pending.Contains(from);
      // Sources outside the area are exposed strip with nothing moved in, so they are skipped like
      // the pending ones.
      if (!kArea.Contains(from) || fromPending) continue;
      ASSERT_EQ(headless::PixelAt({x, y}), pattern(from.x, from.y)) << x << "," << y;
      ++checked;
    }
  }
  // Guards against a row whose every source is skipped, which would pass without checking
  // anything.
  EXPECT_GT(checked, 0);
  EXPECT_EQ(headless::PixelAt({70, 70}), kRed) << "outside the area nothing moves";
}

INSTANTIATE_TEST_SUITE_P(Table, ScrollMoves,
                         ::testing::Values(ScrollRow{0, -7, false}, ScrollRow{0, 7, false},
                                           ScrollRow{-9, 0, false}, ScrollRow{9, 0, false},
                                           ScrollRow{4, -3, false}, ScrollRow{-4, 3, false},
                                           ScrollRow{0, -7, true}, ScrollRow{0, 7, true}));

// The window is created hidden (false), so (30, 30) must not be blue yet. ShowNoActivate then has
// to paint it with exactly one erase.
TEST_F(Paint, ShowingAWindowPaintsItWholeWithErasing) {
  Window w = Popup({0, 0, 60, 60}, {}, false, "Blue");
  headless::RunPending();
  EXPECT_NE(headless::PixelAt({30, 30}), kBlue);
  ShowWindow(w, ShowMode::ShowNoActivate);
  headless::RunPending();
  EXPECT_EQ(headless::PixelAt({30, 30}), kBlue);
  EXPECT_EQ(Count(w, msg::kEraseBackground), 1);
}

}  // namespace
