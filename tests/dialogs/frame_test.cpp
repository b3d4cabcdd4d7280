// The skinned frame: caption rows and parts, border tiles, frame buttons in their places,
// sizing zones and drags, and frames built from broken pictures. Skins here encode their own
// coordinates in their colours, so a probe tells which source pixel was drawn.
#include <gtest/gtest.h>

#include "controls/frame_buttons.h"
#include "dialogs/popup_window.h"
#include "dialogs/stand_in.h"
#include "objects/button_object.h"
#include "support/dialog_fixture.h"

namespace lexo {
namespace {

// Red = x (low byte), green = y, blue marks the picture.
plat::Colour Coded(int x, int y, int mark) {
  // Packs a pixel's own source position into its colour: red is the low byte of x, green is y, and
  // blue is the picture's mark plus 8 once x reaches 256. For example, Coded(299, 5, 100) has red
  // 43, green 5 and blue 108. Because of this, a probed window pixel can be matched against
  // Coded() to name the exact source pixel that was drawn.
  return plat::MakeColour(static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y),
                          static_cast<std::uint8_t>(mark + (x >> 8) * 8));
}
// The marks differ by at least 60, so adding 8 for x of 256 or more never makes one picture's
// colours match another's; sizeb.bmp uses 40.
constexpr int kCaptionMark = 100;
constexpr int kBorderMark = 160;
constexpr int kButtonMark = 220;

// SetUp writes the coded skins into the data folder, and Make then builds a shown PopupWindow from
// one described section. Every test depends on those files existing before Make reads the section.
class FrameTest : public testing::DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    testing::WriteBmp(Data("cap.bmp"), 300, 42,
                      [](int x, int y) { return Coded(x, y, kCaptionMark); });
    testing::WriteBmp(Data("border.bmp"), 106, 50,
                      [](int x, int y) { return Coded(x, y, kBorderMark); });
    testing::WriteBmp(Data("sizeb.bmp"), 106, 50, [](int x, int y) { return Coded(x, y, 40); });
    // Frame buttons take their source column from SkinX, and each state band is 18 rows high.
    testing::WriteBmp(Data("mainbut.bmp"), 162, 144,
                      [](int x, int y) { return Coded(x, y, kButtonMark); });
    // A flat background colour, so any probe that misses every skin part reads 0x00E0D0C0.
    testing::WriteBmp(Data("bk.bmp"), 600, 500, [](int, int) { return 0x00E0D0C0u; });
  }
  // The placement is read as x, y, width, height: the default gives a 500 by 300 window, and
  // probes go as far as x 499 and y 299.
  std::unique_ptr<PopupWindow> Make(const std::string& keys, std::uint32_t flags = 0,
                                    plat::Placement place = {100, 80, 500, 300}, int reserved = 0) {
    // The section header is prepended here, and it must match record.section below, or the popup
    // finds none of the keys.
    Describe("[F]\n" + keys);
    PopupCreateInfo record;
    record.file = Description();
    record.section = "F";
    record.frameFlags = flags;
    record.frameButtons = Data("mainbut.bmp");
    record.window = place;
    record.reservedEntries = reserved;
    auto dialog = std::make_unique<PopupWindow>(nullptr, record, owner_->Handle());
    plat::ShowWindow(dialog->Handle(), plat::ShowMode::Show);
    // Pumps messages until the first paint has happened, so pixel probes right after Make see
    // drawn frames.
    Run();
    return dialog;
  }
};

// With STARTCAPTION=100, source columns 0..99 form the left part and the rest is tiled up to the
// right end. Each probe pairs a window x with the source x expected at row 5.
TEST_F(FrameTest, CaptionShowsItsActiveOrInactiveRowInThreeParts) {
  auto dialog = Make("CAPTION=cap.bmp\nSTARTCAPTION=100\nBACKGROUND=bk.bmp\n");
  plat::Window w = dialog->Handle();
  ASSERT_TRUE(dialog->IsActive());
  struct Probe {
    int x;
    int sourceX;
  };
  // Left part, then 50-pixel tiles, then the right end (100 wide) at the right edge.
  for (Probe p : {Probe{10, 10}, Probe{99, 99}, Probe{100, 100}, Probe{160, 110},
                  Probe{399, 299 - 100 + 0}, Probe{400, 200}, Probe{499, 299}}) {
    SCOPED_TRACE(p.x);
    EXPECT_EQ(At(w, {p.x, 5}), Coded(p.sourceX, 5, kCaptionMark));
  }
  // y 25 is below the 21-row caption band, so the background shows there.
  EXPECT_EQ(At(w, {10, 25}), 0x00E0D0C0u);  // the background under the caption
  // Another window takes the activation: the lower row shows.
  testing::TestOwner other;
  plat::ShowWindow(other.Handle(), plat::ShowMode::Show);
  plat::SetActiveWindow(other.Handle());
  Run();
  EXPECT_FALSE(dialog->IsActive());
  // The inactive band is the same x read 21 rows lower: y 5 becomes source row 26.
  EXPECT_EQ(At(w, {10, 5}), Coded(10, 26, kCaptionMark));
  plat::SetActiveWindow(w);
  Run();
  EXPECT_EQ(At(w, {10, 5}), Coded(10, 5, kCaptionMark));
}

// The window is 180 wide, which is narrower than the left part plus the right end.
TEST_F(FrameTest, NarrowCaptionShowsLeftPartAndRightEndOverlapping) {
  auto dialog = Make("CAPTION=cap.bmp\nSTARTCAPTION=100\n", 0, {100, 80, 180, 120});
  plat::Window w = dialog->Handle();
  // No tile; the right end (source 150..299) is drawn last, over the left part.
  EXPECT_EQ(At(w, {10, 5}), Coded(10, 5, kCaptionMark));
  // The right end is aligned to the right edge, so source = 299 - (179 - x); for example, x 40
  // maps to 160. x 10 lies left of where the right end begins (x 30), so it still shows the left
  // part.
  EXPECT_EQ(At(w, {40, 5}), Coded(160, 5, kCaptionMark));
  EXPECT_EQ(At(w, {179, 5}), Coded(299, 5, kCaptionMark));
}

TEST_F(FrameTest, TheCaptionDragsAndFramesTheMargins) {
  auto dialog = Make("CAPTION=cap.bmp\n", frame_flag::kSizeGrip | frame_flag::kClose);
  plat::Window w = dialog->Handle();
  auto hit = [&](int y) {
    return plat::SendMessage(w, plat::msg::kHitTest, 0, plat::PointParam(OnScreen(w, {200, y})));
  };
  // The caption hit zone covers rows 0..19, and row 20 already counts as client.
  EXPECT_EQ(hit(0), static_cast<Answer>(plat::HitArea::Caption));
  EXPECT_EQ(hit(19), static_cast<Answer>(plat::HitArea::Caption));
  EXPECT_EQ(hit(20), static_cast<Answer>(plat::HitArea::Client));
  plat::Rect margins;
  dialog->GetMargins(margins);
  // The margins are compared as left, top, right, bottom, with the size grip and close flags set.
  EXPECT_EQ(margins, (plat::Rect{3, 21, 3, 10}));
  // Dragged by the caption, the window follows the pointer.
  plat::Rect before = plat::WindowRect(w);
  MoveTo(w, {200, 10});
  Press(w, {200, 10});
  // Pressing at (200,10) and releasing at (230,30) moves the window by (30,20).
  plat::headless::MovePointer(OnScreen(w, {230, 30}));
  Run();
  plat::headless::Release(plat::PointerPosition());
  Run();
  EXPECT_EQ(plat::WindowRect(w), before.Offset(30, 20));
}

TEST_F(FrameTest, BorderTilesComeFromTheirColumns) {
  auto dialog = Make("BORDER=border.bmp\nVALUEBORDER={3,3}\nBACKGROUND=bk.bmp\n");
  plat::Window w = dialog->Handle();
  struct Probe {
    plat::Point at;
    plat::Point source;
  };
  // For a 3-pixel border, the left edge repeats every 50 rows (y 130 reads row 30). The right edge
  // at x 498 is one column into the last three, so it reads column 4. The top edge at x 60 reads 6
  // + 60 mod 50 = 16. The bottom edge at y 298 reads row 47 + 1 = 48.
  const Probe probes[] = {
      {{1, 30}, {1, 30}},     // left edge: columns 0..2
      {{1, 130}, {1, 30}},    // ... tiled every 50 rows
      {{498, 60}, {4, 10}},   // right edge: columns 3..5
      {{60, 1}, {16, 1}},     // top edge: the columns after those, 50 wide
      {{60, 298}, {16, 48}},  // bottom edge: the picture's last rows
  };
  for (const Probe& p : probes) {
    SCOPED_TRACE(std::to_string(p.at.x) + "," + std::to_string(p.at.y));
    EXPECT_EQ(At(w, p.at), Coded(p.source.x, p.source.y, kBorderMark));
  }
  // (3,3) is the first pixel inside the 3-pixel border.
  EXPECT_EQ(At(w, {3, 3}), 0x00E0D0C0u);
}

TEST_F(FrameTest, AResizableDialogUsesItsSizingBorder) {
  auto dialog =
      Make("BORDER=border.bmp\nSIZEBORDER=sizeb.bmp\nVALUEBORDER={5,5}\n", frame_flag::kResizable);
  plat::Rect margins;
  dialog->GetMargins(margins);
  // The margins stay 3 on every side, although VALUEBORDER asks for 5.
  EXPECT_EQ(margins, (plat::Rect{3, 3, 3, 3}));
  // Mark 40 shows that the sizing picture is painted instead of BORDER.
  EXPECT_EQ(At(dialog->Handle(), {1, 30}), Coded(1, 30, 40));
  ASSERT_NE(dialog->Sizing(), nullptr);
}

TEST_F(FrameTest, FrameButtonsSitWhereTheirFlagsAndPlacesSay) {
  struct Case {
    FrameSlot slot;
    plat::Point at;  // in the 500 x 300 client area
    int width, height, skinX;
  };
  // Each case sets one flag alone, so cases whose slots share a place (for example Collapse and
  // Maximize at 443) never meet. The widths and source columns are those the dialog assigns.
  const Case cases[] = {
      {FrameSlot::System, {1, 1}, 18, 18, 73},     {FrameSlot::Minimize, {425, 0}, 18, 18, 19},
      {FrameSlot::Close, {479, 0}, 19, 18, 0},     {FrameSlot::SizeGrip, {475, 290}, 17, 17, 87},
      {FrameSlot::Maximize, {443, 0}, 18, 18, 37}, {FrameSlot::Help, {461, 0}, 18, 18, 55},
      {FrameSlot::Collapse, {443, 0}, 18, 18, 91}, {FrameSlot::Back, {425, 0}, 18, 18, 127},
      {FrameSlot::Forward, {443, 0}, 18, 18, 109},
  };
  for (const Case& c : cases) {
    std::uint32_t flag = kFrameSlotFlags[static_cast<std::size_t>(c.slot)];
    SCOPED_TRACE(flag);
    auto dialog = Make("", flag);
    // Exactly the flagged slot gets a button, and every other slot stays null.
    for (int slot = 0; slot < kFrameSlots; ++slot) {
      EXPECT_EQ(dialog->FrameButtonAt(static_cast<FrameSlot>(slot)) != nullptr,
                static_cast<FrameSlot>(slot) == c.slot);
    }
    Button* button = dialog->FrameButtonAt(c.slot);
    ASSERT_NE(button, nullptr);
    plat::Rect frame =
        plat::MapRect(button->Handle(), dialog->Handle(), plat::ClientRect(button->Handle()));
    EXPECT_EQ(frame, (plat::Rect{c.at.x, c.at.y, c.at.x + c.width, c.at.y + c.height}));
    EXPECT_EQ(button->SkinX(), c.skinX);
    // The button's ID is the flag value itself.
    EXPECT_EQ(button->Id(), static_cast<int>(flag));
    // Drawn from its own column and, the dialog being active, its normal frame.
    EXPECT_EQ(At(dialog->Handle(), {c.at.x + 5, c.at.y + 5}), Coded(c.skinX + 5, 5, kButtonMark));
    // Buttons keep their distance from the right edge when the dialog is resized.
    dialog->PlaceAt({100, 80, 700, 480});
    Run();
    frame = plat::MapRect(button->Handle(), dialog->Handle(), plat::ClientRect(button->Handle()));
    int dx = c.slot == FrameSlot::System ? 0 : 100;
    int dy = c.slot == FrameSlot::SizeGrip ? 100 : 0;
    EXPECT_EQ(frame.left, c.at.x + dx);
    EXPECT_EQ(frame.top, c.at.y + dy);
  }
}

TEST_F(FrameTest, InactiveDialogsShowInactiveFrameButtons) {
  auto dialog = Make("CAPTION=cap.bmp\n", frame_flag::kClose | frame_flag::kMaximize);
  plat::Window w = dialog->Handle();
  testing::TestOwner other;
  plat::ShowWindow(other.Handle(), plat::ShowMode::Show);
  plat::SetActiveWindow(other.Handle());
  Run();
  EXPECT_EQ(dialog->FrameButtonAt(FrameSlot::Close)->State(), control_state::kInactive);
  // While inactive, Close reads band 3 (source row 59) and Maximize reads band 6 (row 113) of
  // their own columns.
  EXPECT_EQ(At(w, {479 + 5, 5}), Coded(5, 3 * 18 + 5, kButtonMark));
  EXPECT_EQ(At(w, {443 + 5, 5}), Coded(37 + 5, 6 * 18 + 5, kButtonMark));
  plat::SetActiveWindow(w);
  Run();
  EXPECT_EQ(At(w, {479 + 5, 5}), Coded(5, 5, kButtonMark));
}

TEST_F(FrameTest, BrokenFramePicturesBuildAndPaintWhatFits) {
  // thin.bmp is only 4 columns wide, fewer than the six border columns, and short.bmp is 10 rows,
  // shorter than a 50-row tile.
  testing::WriteBmp(Data("thin.bmp"), 4, 50, [](int x, int y) { return Coded(x, y, kBorderMark); });
  testing::WriteBmp(Data("short.bmp"), 106, 10,
                    [](int x, int y) { return Coded(x, y, kBorderMark); });
  struct Case {
    const char* name;
    std::string keys;
    plat::Point probe;
    std::optional<plat::Colour> expected;
  };
  // In the thin case, x 498 reads column 3 instead of the full picture's 4. In the short case, y
  // 25 reads row 25 mod 10 = 5. A start beyond the picture or below zero still leaves x 499
  // reading source 299 and x 0 reading source 0.
  const Case cases[] = {
      {"missing caption picture", "CAPTION=none.bmp\nBACKGROUND=bk.bmp\n", {10, 30}, 0x00E0D0C0},
      {"caption start beyond the picture",
       "CAPTION=cap.bmp\nSTARTCAPTION=1000\n",
       {499, 5},
       Coded(299, 5, kCaptionMark)},
      {"negative caption start",
       "CAPTION=cap.bmp\nSTARTCAPTION=-20\n",
       {0, 5},
       Coded(0, 5, kCaptionMark)},
      {"border narrower than its parts",
       "BORDER=thin.bmp\nVALUEBORDER={3,3}\n",
       {498, 60},
       Coded(3, 10, kBorderMark)},
      {"border shorter than a tile",
       "BORDER=short.bmp\nVALUEBORDER={3,3}\n",
       {1, 25},
       Coded(1, 5, kBorderMark)},
      {"no border thickness",
       "BORDER=border.bmp\nVALUEBORDER={0,0}\nBACKGROUND=bk.bmp\n",
       {0, 0},
       0x00E0D0C0},
      {"negative border thickness",
       "BORDER=border.bmp\nVALUEBORDER={-7,-2}\nBACKGROUND=bk.bmp\n",
       {0, 0},
       0x00E0D0C0},
      {"border thicker than its picture",
       "BORDER=border.bmp\nVALUEBORDER={80,60}\n",
       {1, 1},
       std::nullopt},
      {"missing border and background",
       "BORDER=none.bmp\nBACKGROUND=none.bmp\n",
       {1, 1},
       std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    {
      // The canvas is released at the end of this block, before the dialog is made.
      plat::ScreenCanvas screen;  // stale pixels would show as black
      screen->FillRect({0, 0, 800, 600}, plat::Brush::Black());
    }
    auto dialog = Make(c.keys);
    // Erasing the whole window forces every frame part to repaint over the black screen.
    plat::Invalidate(dialog->Handle(), nullptr, true);
    Run();
    // Cases with no expected colour check only that building and painting complete.
    if (c.expected) {
      EXPECT_EQ(At(dialog->Handle(), c.probe), *c.expected);
    }
  }
}

TEST_F(FrameTest, ResizeZonesShowTheirCursors) {
  auto dialog = Make("SIZEBORDER=sizeb.bmp\nVALUEBORDER={4,4}\n", frame_flag::kResizable);
  SizingBorder* border = dialog->Sizing();
  ASSERT_NE(border, nullptr);
  struct Case {
    plat::Point at;
    int zone;
    plat::CursorShape cursor;
  };
  // With VALUEBORDER={4,4}, the bottom, left, right and lower corners are sizing zones, while the
  // top edge at y 1 and the client area are not.
  const Case cases[] = {
      {{250, 297}, sizing_zone::kBottom, plat::CursorShape::SizeNorthSouth},
      {{498, 150}, sizing_zone::kRight, plat::CursorShape::SizeWestEast},
      {{1, 150}, sizing_zone::kLeft, plat::CursorShape::SizeWestEast},
      {{498, 298}, sizing_zone::kBottomRight, plat::CursorShape::SizeNorthWestSouthEast},
      {{2, 298}, sizing_zone::kBottomLeft, plat::CursorShape::SizeNorthEastSouthWest},
      {{250, 1}, sizing_zone::kNone, plat::CursorShape::Arrow},
      {{250, 150}, sizing_zone::kNone, plat::CursorShape::Arrow},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.at.x) + "," + std::to_string(c.at.y));
    EXPECT_EQ(border->ZoneAt(c.at), c.zone);
    MoveTo(dialog->Handle(), c.at);
    // The cursor is read after the move, so it is the shape the dialog set for that zone.
    EXPECT_EQ(plat::CurrentCursor(), c.cursor);
  }
}

TEST_F(FrameTest, DraggingAnEdgeResizesAndLeavesTheScreenAsItWas) {
  auto dialog = Make("SIZEBORDER=sizeb.bmp\nBACKGROUND=bk.bmp\n", frame_flag::kResizable);
  plat::Window w = dialog->Handle();
  plat::Rect before = plat::WindowRect(w);
  // The screen beside the dialog, where the rectangles are drawn.
  auto outside = [&] {
    std::vector<plat::Colour> row;
    for (int x = before.right; x < before.right + 80; ++x) {
      for (int y = before.top + 50; y < before.top + 52; ++y) {
        row.push_back(plat::headless::PixelAt({x, y}));
      }
    }
    return row;
  };
  std::vector<plat::Colour> clean = outside();
  MoveTo(w, {498, 150});
  Press(w, {498, 150});
  plat::headless::MovePointer(OnScreen(w, {538, 150}));
  Run();
  // The first move, 40 pixels out, must already draw the drag rectangle on the screen beside the
  // dialog.
  EXPECT_NE(outside(), clean);  // the rectangle shows while dragging
  plat::headless::MovePointer(OnScreen(w, {558, 150}));
  Run();
  plat::headless::Release(plat::PointerPosition());
  Run();
  // Releasing at x 558 after pressing at 498 widens the window by 60.
  EXPECT_EQ(plat::WindowRect(w),
            (plat::Rect{before.left, before.top, before.right + 60, before.bottom}));
  // What the dialog does not cover now is as it was.
  std::vector<plat::Colour> after = outside();
  // The first 60 columns (120 entries) are now covered by the wider dialog, so only the rest must
  // match the clean pixels.
  for (std::size_t i = 2 * 60; i < after.size(); ++i) EXPECT_EQ(after[i], clean[i]);
  // The left edge stops at the minimum width.
  plat::Rect wide = plat::WindowRect(w);
  MoveTo(w, {1, 150});
  Press(w, {1, 150});
  // The pointer goes 200 past the right edge, yet the left edge stops 100 short of the right one.
  plat::headless::MovePointer({wide.right + 200, wide.top + 150});
  Run();
  plat::headless::Release(plat::PointerPosition());
  Run();
  EXPECT_EQ(plat::WindowRect(w), (plat::Rect{wide.right - 100, wide.top, wide.right, wide.bottom}));
}

TEST_F(FrameTest, ASwitchAskingForItsTooltipReachesTheOwnerNotTheLists) {
  auto dialog =
      Make("CAPTION=cap.bmp\n", frame_flag::kMaximize | frame_flag::kClose, {100, 80, 500, 300}, 1);
  auto list = std::make_unique<testing::StandIn>(dialog->Handle(), plat::Rect{20, 40, 200, 200});
  testing::StandIn* standIn = list.get();
  ASSERT_TRUE(dialog->AddReservedObject(object_type::kList, "LIST", 0, std::move(list)));
  Button* max = dialog->FrameButtonAt(FrameSlot::Maximize);
  MoveTo(dialog->Handle(), {443 + 5, 5});
  // Holding the pointer for 520 ms over Maximize at (448,5) is meant to trigger the tooltip
  // request.
  Wait(520);
  ASSERT_TRUE(owner_->Got(19));
  // The report's value is the button object's own address.
  EXPECT_EQ(owner_->reports.back().value, reinterpret_cast<SecondParam>(max));
  EXPECT_FALSE(standIn->Got("Notify 19"));
  // The owner shows it the way the main window does.
  EXPECT_TRUE(plat::IsWindowVisible(owner_->Tooltip().Handle()));
}

TEST_F(FrameTest, MaskedButtonsShowTheBackgroundThroughTheirCorners) {
  // A black window under the dialog: stale pixels would be black.
  testing::TestOwner under;
  plat::MoveWindow(under.Handle(), {0, 0, 800, 600}, false);
  plat::ShowWindow(under.Handle(), plat::ShowMode::Show);
  {
    plat::ScreenCanvas screen;
    screen->FillRect({0, 0, 800, 600}, plat::Brush::Black());
  }
  // The mask is 80 wide, so x % 40 repeats one 40 by 40 shape.
  testing::WriteFaceSkin(Data("round.bmp"), 40, 40, 4);
  testing::WriteIndexedBmp(Data("roundmask.bmp"), 80, 40, {0x000000, 0xFFFFFF},
                           [](int x, int y) -> std::uint8_t {
                             int cx = x % 40 - 20;
                             int cy = y - 20;
                             // Index 0 lies inside a circle of radius 18 around (20,20). For the
                             // corner at (1,1), 19² + 19² = 722 is not below 324, so it gets index
                             // 1.
                             return cx * cx + cy * cy < 18 * 18 ? 0 : 1;
                           });
  auto dialog = Make(R"(BACKGROUND=bk.bmp
NOBJECT=1
OBJECTS=R
R="BUTTON","R","",{100,100,140,140},"round.bmp",0,0,"roundmask.bmp"
)");
  plat::Window w = dialog->Handle();
  // (101,101) is the button's (1,1) corner, where index 1 lets the background through; at
  // (120,120), the button's centre, the face is drawn.
  EXPECT_EQ(At(w, {101, 101}), 0x00E0D0C0u);
  EXPECT_EQ(At(w, {120, 120}), testing::ColumnColour(0));
  // Repainted through an exposure, the corners stay the background.
  plat::Rect part{90, 90, 130, 130};
  plat::Invalidate(w, &part, true);
  Run();
  EXPECT_EQ(At(w, {101, 101}), 0x00E0D0C0u);
}

}  // namespace
}  // namespace lexo
