// The demo disk's own dialogs opened as the program opens them, headless: the samples, the
// messages and the article button bar build with no message and work through the pointer;
// the screenshots show them for a person to look at.
#include <gtest/gtest.h>

#include <cstdlib>

#include "controls/media_button_bar.h"
#include "dialogs/popup_window.h"
#include "objects/button_object.h"
#include "objects/radio_group_object.h"
#include "plat/path.h"
#include "support/dialog_fixture.h"

namespace lexo {
namespace {

namespace face = button_face;

// Opens the demo disk's own dialogs headless and checks that none of them raises a message box.
// The tests drive the buttons, radio groups, frame border, frame buttons and article button bar
// with a simulated pointer, and save screenshots along the way. SetUp points the resource variable
// and the program folders at the built disk and clears the modal records, so NoMessages sees only
// what the tests open. Open copies an optional base record, sets the file, section and frame
// buttons, then shows the dialog and runs it. Clear paints the screen in the 0x00404040 grey that
// the paint check compares against. DiskFolder ends in a backslash because callers append file
// names directly.
std::string DiskFolder() {
  return plat::ToProgramPath(std::string(LEXO_BUILD_DIR) + "/disk") + "\\";
}

class DiskDialogsTest : public testing::DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    ::setenv("LEXO_RESOURCE_DIR", (std::string(LEXO_BUILD_DIR) + "/disk/resources").c_str(), 1);
    SetFolders(std::nullopt, DiskFolder(), DiskFolder() + "Data\\");
    plat::headless::ClearModalRecords();
    plat::ShowWindow(owner_->Handle(), plat::ShowMode::Hide);
  }
  void TearDown() override {
    ::unsetenv("LEXO_RESOURCE_DIR");
    DialogTest::TearDown();
  }
  // A dialog of a disk file, shown and painted; frame buttons on the program's sheet.
  std::unique_ptr<PopupWindow> Open(const std::string& file, const std::string& section,
                                    std::uint32_t flags = frame_flag::kClose,
                                    PopupCreateInfo* base = nullptr) {
    // Copying a base record lets a test preset frame button places or offsets before the file,
    // section and flags are filled in.
    PopupCreateInfo record = base ? *base : PopupCreateInfo{};
    record.file = DiskFolder() + file;
    record.section = section;
    record.frameFlags = flags;
    record.frameButtons = DiskDataDir() + "?mainbut";
    auto dialog = std::make_unique<PopupWindow>(nullptr, record, owner_->Handle());
    plat::ShowWindow(dialog->Handle(), plat::ShowMode::Show);
    Run();
    return dialog;
  }
  static bool NoMessages() {
    for (const auto& record : plat::headless::ModalRecords()) {
      if (record.kind == plat::ModalView::Kind::MessageBox) return false;
    }
    return true;
  }
  // Uses integer halves, so bounds {0,0,20,20} give {10,10}, and {0,0,21,21} also gives {10,10}.
  static plat::Point CentreOf(const InterfaceObject* object) {
    plat::Rect b = object->GetBounds();
    return {(b.left + b.right) / 2, (b.top + b.bottom) / 2};
  }
  static void Clear() {
    plat::ScreenCanvas screen;
    screen->FillRect({0, 0, 800, 600}, plat::Brush::Solid(0x00404040));
  }
};

TEST_F(DiskDialogsTest, EverySampleAndMessageOpensWithoutAMessage) {
  struct Case {
    const char* file;
    const char* section;
    int objects;
  };
  // A count of -1 skips the object count check for that section; every section still gets the
  // message, caption and paint checks.
  const Case cases[] = {
      {"samples.txt", "SAMPLEBUTTONS", 12}, {"samples.txt", "SAMPLEFRAME", 1},
      {"samples.txt", "SAMPLEEMPTY", 0},    {"datanew.txt", "EXITMESSAGE", 3},
      {"datanew.txt", "DISK1MESSAGE", 4},   {"datanew.txt", "DISK2MESSAGE", 4},
      {"datanew.txt", "DISK9MESSAGE", 4},   {"datanew.txt", "MESS_8CD", -1},
      {"datanew.txt", "MESS_8CD_2", -1},    {"datanew.txt", "MESS_8CD_", -1},
      {"datanew.txt", "DICMESS", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.section);
    Clear();
    auto dialog = Open(c.file, c.section);
    EXPECT_TRUE(NoMessages());
    if (c.objects >= 0) {
      EXPECT_EQ(dialog->Objects().Count(), c.objects);
    }
    EXPECT_TRUE(dialog->HasCaption());
    // Something was painted where the dialog is.
    plat::Rect frame = plat::WindowRect(dialog->Handle());
    // Samples the point halfway across the window and 40 pixels below its top; any colour other
    // than the Clear grey means the dialog painted there.
    EXPECT_NE(plat::headless::PixelAt({frame.left + frame.Width() / 2, frame.top + 40}),
              0x00404040u);
    // A message's text field stands over the text drawn into the background: it must show
    // the text, not a blank erase.
    if (const InterfaceObject* edit = dialog->FindObject("EDIT")) {
      plat::Rect b = edit->GetBounds();
      int dark = 0, blank = 0;
      // A pixel is dark when its three channels sum below 3 × 96 = 288, so 0x00202020 (sum 96)
      // counts as dark. Only pure 0x00FFFFFF counts as blank. The text must give over 100 dark
      // pixels, and blank pixels must stay under half the field's area.
      for (int y = b.top; y < b.bottom; ++y) {
        for (int x = b.left; x < b.right; ++x) {
          plat::Colour c = At(dialog->Handle(), {x, y});
          int sum = (c & 0xFF) + ((c >> 8) & 0xFF) + ((c >> 16) & 0xFF);
          dark += sum < 3 * 96;
          blank += c == 0x00FFFFFFu;
        }
      }
      EXPECT_GT(dark, 100) << "the message text shows";
      EXPECT_LT(blank, b.Width() * b.Height() / 2) << "no white erase over the text";
    }
    Snap(std::string("disk_") + c.section);
  }
}

TEST_F(DiskDialogsTest, SampleButtonsWorkAndShowEveryFace) {
  auto dialog = Open("samples.txt", "SAMPLEBUTTONS");
  plat::Window w = dialog->Handle();
  auto button = [&](const char* name) {
    return dynamic_cast<ButtonObject*>(dialog->FindObject(name));
  };
  auto* text = dynamic_cast<TextButtonObject*>(dialog->FindObject("TEXT"));
  ASSERT_NE(text, nullptr);
  text->SetCaption(plat::cp1251::FromUtf8("С надписью"), DrawContext::Own());
  // Each kind through the pointer.
  struct Case {
    const char* name;
    int clicks;
    int face;
  };
  // The pointer first moves one pixel left of the centre and then clicks at the centre, so each
  // click follows a move inside the button. After one click, PUSH, TEXT and ROUND show hover,
  // STICK and EXCH show hover latched, CHANGE and CHECK show latched, and ESC goes back to normal.
  for (Case c : {Case{"PUSH", 1, face::kHover}, Case{"STICK", 1, face::kHoverLatched},
                 Case{"CHANGE", 1, face::kLatched}, Case{"EXCH", 1, face::kHoverLatched},
                 Case{"CHECK", 1, face::kLatched}, Case{"TEXT", 1, face::kHover},
                 Case{"ROUND", 1, face::kHover}, Case{"ESC", 1, face::kNormal}}) {
    SCOPED_TRACE(c.name);
    plat::Point at = CentreOf(button(c.name));
    MoveTo(w, {at.x - 1, at.y});
    for (int i = 0; i < c.clicks; ++i) Click(w, at);
    EXPECT_EQ(button(c.name)->GetFace(), c.face);
  }
  auto* radio = dynamic_cast<RadioGroupObject*>(dialog->FindObject("RADIO"));
  auto* unchecked = dynamic_cast<RadioGroupObject*>(dialog->FindObject("RADIOU"));
  // Clicks the second member of one group and the third of the other; GetCurrent reports those as
  // indices 1 and 2.
  Click(w, CentreOf(radio->Member(1)));
  Click(w, CentreOf(unchecked->Member(2)));
  EXPECT_EQ(radio->GetCurrent(), 1);
  EXPECT_EQ(unchecked->GetCurrent(), 2);
  // Moving the pointer well away drops any hover before the screenshot.
  MoveTo(w, {500, 200});
  Snap("disk_SAMPLEBUTTONS_clicked");
  plat::Rect frame = plat::WindowRect(w);
  SnapZoomed("zoom_SAMPLEBUTTONS_caption",
             {frame.left + 380, frame.top, frame.right, frame.top + 24}, 4);
  // Object bounds are offset by the window's top-left corner to get screen coordinates for the
  // zoomed shots, and 4 pixels of margin are added around ROUND.
  plat::Rect round = dialog->FindObject("ROUND")->GetBounds().Offset(frame.left, frame.top);
  SnapZoomed("zoom_SAMPLEBUTTONS_round",
             {round.left - 4, round.top - 4, round.right + 4, round.bottom + 4}, 8);
  plat::Rect textButton = dialog->FindObject("TEXT")->GetBounds().Offset(frame.left, frame.top);
  SnapZoomed("zoom_SAMPLEBUTTONS_text", textButton, 4);

  // Every face the program can set, one picture each; then all disabled.
  const int faces[] = {face::kNormal,         face::kHover,        face::kPressed,
                       face::kPressedLatched, face::kHoverLatched, face::kLatched};
  const char* names[] = {"PUSH",  "STICK", "ESC",   "CHANGE", "EXCH",
                         "CHECK", "TEXT",  "ROUND", "CLOSE"};
  // Each face is set on all nine buttons at once, giving one screenshot per face.
  for (int f : faces) {
    for (const char* name : names) button(name)->SetFace(f, DrawContext::Own());
    Snap("disk_SAMPLEBUTTONS_face" + std::to_string(f));
  }
  for (const char* name : names)
    button(name)->SetState(object_state::kDisabled, DrawContext::Own());
  radio->Member(0)->SetState(object_state::kDisabled, DrawContext::Own());
  Snap("disk_SAMPLEBUTTONS_disabled");
  // Setting the state and face back to normal first means the tooltip check below starts with
  // STICK in its plain face.
  for (const char* name : names) button(name)->SetState(object_state::kNormal, DrawContext::Own());
  for (const char* name : names) button(name)->SetFace(face::kNormal, DrawContext::Own());

  // A tooltip after the pointer rests, shown by the owner in the floating window.
  MoveTo(w, CentreOf(button("STICK")));
  // Waits 520 ms with the pointer resting on STICK, which is enough for the owner to be notified
  // and to show the tooltip in its floating window.
  Wait(520);
  EXPECT_TRUE(owner_->Got(17));
  EXPECT_TRUE(plat::IsWindowVisible(owner_->Tooltip().Handle()));
  EXPECT_EQ(button("STICK")->GetFace(), face::kHover);
  Snap("disk_SAMPLEBUTTONS_tooltip");
  MoveTo(w, {500, 200});

  // Inactive: the lower caption row and inactive frame buttons.
  testing::TestOwner other;  // a small window in the corner takes the activation
  plat::MoveWindow(other.Handle(), {790, 590, 800, 600}, false);
  plat::ShowWindow(other.Handle(), plat::ShowMode::Show);
  plat::SetActiveWindow(other.Handle());
  Run();
  EXPECT_FALSE(dialog->IsActive());
  Snap("disk_SAMPLEBUTTONS_inactive");
  EXPECT_TRUE(NoMessages());
}

// Sets a size grip offset on the base record and opens SAMPLEFRAME with resizing and four frame
// buttons. Margins of {3,21,3,3} are expected.
TEST_F(DiskDialogsTest, SampleFrameResizesByItsBorderAndItsButtons) {
  PopupCreateInfo base;
  base.frameButtonOffsets[static_cast<int>(FrameSlot::SizeGrip)] = 145;
  auto dialog = Open("samples.txt", "SAMPLEFRAME",
                     frame_flag::kResizable | frame_flag::kClose | frame_flag::kMaximize |
                         frame_flag::kMinimize | frame_flag::kHelp,
                     &base);
  plat::Window w = dialog->Handle();
  ASSERT_NE(dialog->Sizing(), nullptr);
  plat::Rect margins;
  dialog->GetMargins(margins);
  EXPECT_EQ(margins, (plat::Rect{3, 21, 3, 3}));
  plat::Rect before = plat::WindowRect(w);
  // Presses 2 pixels inside the right edge and drags 80 pixels outward, which must widen the
  // window by exactly 80.
  plat::Point edge{before.Width() - 2, 150};
  MoveTo(w, edge);
  Press(w, edge);
  plat::headless::MovePointer(OnScreen(w, {edge.x + 80, 150}));
  Run();
  Snap("disk_SAMPLEFRAME_dragging");
  plat::headless::Release(plat::PointerPosition());
  Run();
  EXPECT_EQ(plat::WindowRect(w).Width(), before.Width() + 80);
  // The bottom edge too, not below the least size.
  plat::Rect wider = plat::WindowRect(w);
  plat::Point bottom{150, wider.Height() - 2};
  MoveTo(w, bottom);
  Press(w, bottom);
  // Dragging the bottom edge to 300 pixels above the window stops at a height of 100, not below
  // it.
  plat::headless::MovePointer(OnScreen(w, {150, -300}));
  Run();
  plat::headless::Release(plat::PointerPosition());
  Run();
  EXPECT_EQ(plat::WindowRect(w).Height(), 100);
  // Resizes to 500×340 from the original corner, so the last screenshot has a known size.
  plat::MoveWindow(w, {before.left, before.top, before.left + 500, before.top + 340}, true);
  Run();
  Snap("disk_SAMPLEFRAME_after");
  EXPECT_TRUE(NoMessages());
}

// Moves the Maximize, Collapse, Back and Forward places apart and sets a grip offset, so that
// under flags 0x3BF every one of the frame slots gets a button, which the loop checks one slot at
// a time.
TEST_F(DiskDialogsTest, TheNineFrameButtonsOnTheProgramSheet) {
  PopupCreateInfo base;
  // Apart, so that all nine show; the grip from its spare column.
  base.frameButtonPlaces[static_cast<int>(FrameSlot::Maximize)] = {57, 0, 18, 18};
  base.frameButtonPlaces[static_cast<int>(FrameSlot::Collapse)] = {93, 0, 18, 18};
  base.frameButtonPlaces[static_cast<int>(FrameSlot::Back)] = {129, 0, 18, 18};
  base.frameButtonPlaces[static_cast<int>(FrameSlot::Forward)] = {111, 0, 18, 18};
  base.frameButtonOffsets[static_cast<int>(FrameSlot::SizeGrip)] = 145;
  auto dialog = Open("samples.txt", "SAMPLEEMPTY", 0x3BF, &base);
  plat::Window w = dialog->Handle();
  for (int slot = 0; slot < kFrameSlots; ++slot) {
    EXPECT_NE(dialog->FrameButtonAt(static_cast<FrameSlot>(slot)), nullptr) << slot;
  }
  Snap("disk_frame_buttons_active");
  // A frame button under the pointer, and its tooltip.
  Button* close = dialog->FrameButtonAt(FrameSlot::Close);
  plat::Rect r = plat::WindowRect(close->Handle());
  plat::headless::MovePointer({r.left + 5, r.top + 5});
  Run();
  Wait(520);
  EXPECT_TRUE(owner_->Got(18));
  Snap("disk_frame_buttons_hover");
  plat::headless::MovePointer({10, 590});
  Run();
  // Each PerformClick toggles maximizing, so the second click must restore the window.
  auto* max = static_cast<FrameSwitch*>(dialog->FrameButtonAt(FrameSlot::Maximize));
  max->PerformClick();
  Run();
  EXPECT_TRUE(plat::IsMaximized(w));
  Snap("disk_frame_buttons_maximized");
  max->PerformClick();
  Run();
  EXPECT_FALSE(plat::IsMaximized(w));
  testing::TestOwner other;  // a small window in the corner takes the activation
  plat::MoveWindow(other.Handle(), {790, 590, 800, 600}, false);
  plat::ShowWindow(other.Handle(), plat::ShowMode::Show);
  plat::SetActiveWindow(other.Handle());
  Run();
  Snap("disk_frame_buttons_inactive");
  EXPECT_TRUE(NoMessages());
}

TEST_F(DiskDialogsTest, TheArticleBarAtTwoWidths) {
  // Builds the bar afresh at each width, and at both widths it must hold seven objects and raise
  // no message.
  for (int width : {800, 400}) {
    SCOPED_TRACE(width);
    Clear();
    PopupCreateInfo record;
    record.file = DiskFolder() + "datanew.txt";
    record.style = plat::window_style::kPopup;
    MediaButtonBar bar(record, owner_->Handle(), true);
    bar.MoveTo(0, 200, width, 30, 1);
    bar.Refresh(1, 1, false);
    bar.SetObjectState(512, 0);
    bar.SetObjectState(513, 0);
    bar.SetBackKind(1, nullptr);
    plat::ShowWindow(bar.Handle(), plat::ShowMode::Show);
    Run();
    EXPECT_EQ(bar.Objects().Count(), 7);
    EXPECT_TRUE(NoMessages());
    // FIND works through the pointer.
    owner_->reports.clear();
    plat::Point find = CentreOf(bar.FindObject("FIND"));
    MoveTo(bar.Handle(), {find.x - 1, find.y});
    Click(bar.Handle(), find);
    EXPECT_TRUE(owner_->Got(538));
    Snap("disk_xMediaButton_" + std::to_string(width));
  }
}

}  // namespace
}  // namespace lexo
