// What the dialog does for its objects' requests: context menus by kind and facts and their
// commands, saving pictures, the edit-and-list helpers, and slide-in panels on the clock.
#include <gtest/gtest.h>

#include "dialogs/popup_window.h"
#include "dialogs/save_picture.h"
#include "dialogs/slide_panel.h"
#include "dialogs/stand_in.h"
#include "plat/clipboard.h"
#include "plat/dib_format.h"
#include "plat/menu.h"
#include "plat/path.h"
#include "support/dialog_fixture.h"

namespace lexo {
namespace {

using testing::StandIn;

class PopupRequestsTest : public testing::DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    // The described section lists no objects, so all objects come in through Add and fill the six
    // reserved entries.
    Describe("[REQ]\nNOBJECT=0\n");
    PopupCreateInfo record;
    record.file = Description();
    record.section = "REQ";
    record.reservedEntries = 6;
    record.window = {100, 100, 300, 200};
    dialog_ = std::make_unique<PopupWindow>(nullptr, record, owner_->Handle());
    plat::ShowWindow(dialog_->Handle(), plat::ShowMode::Show);
    Run();
    // Emptied after the dialog is shown, so paste items in the menus below depend only on what
    // each test puts on the clipboard.
    plat::ClearClipboard();
  }
  void TearDown() override {
    // Cleared before the dialog goes, so a click still pending from ChooseNext cannot act on a
    // menu opened by a later test.
    plat::headless::SetModalScript({});
    dialog_.reset();
    DialogTest::TearDown();
  }
  StandIn* Add(int type, const char* name, int classCode = 0) {
    auto object =
        std::make_unique<StandIn>(dialog_->Handle(), plat::Rect{10, 30, 60, 60}, classCode);
    StandIn* raw = object.get();
    EXPECT_TRUE(dialog_->AddReservedObject(type, name, 0, std::move(object)));
    return raw;
  }
  // The items of the menu a notification opened, "-" for separators, "id text" otherwise.
  std::vector<std::string> MenuOf(std::uint32_t kind, const void* object) {
    // The kind travels in the first parameter and the object's address in the second. The items
    // are read after the send returns, from the shared popup menu the dialog filled.
    plat::SendMessage(dialog_->Handle(), WM_XNOTIFY, kind, reinterpret_cast<SecondParam>(object));
    std::vector<std::string> out;
    for (const plat::MenuItem& item : plat::SharedPopupMenu().Items()) {
      out.push_back(
          item.separator ? "-" : std::to_string(item.id) + " " + plat::cp1251::ToUtf8(item.text));
    }
    return out;
  }
  // Picks the menu item with that id when the next menu opens.
  void ChooseNext(std::uint32_t id) {
    // Shared flag: the script stays installed after it fires, and without the flag every later
    // menu in the same test would be clicked too.
    auto done = std::make_shared<bool>(false);
    plat::headless::SetModalScript([id, done](const plat::ModalView& view) {
      // Views other than menus, and every view after the first click, return false so they get
      // their default handling.
      if (*done || view.kind != plat::ModalView::Kind::Menu) return false;
      const auto& items = plat::SharedPopupMenu().Items();
      // Items and their rectangles are matched by index; bounding the loop by both sizes keeps a
      // shorter rectangle list from being read past its end.
      for (std::size_t i = 0; i < items.size() && i < view.itemRects.size(); ++i) {
        if (items[i].id != id || items[i].separator) continue;
        const plat::Rect& r = view.itemRects[i];
        // Clicking the centre of the item's rectangle picks it the way a user would, so the
        // command takes the menu's normal path.
        plat::headless::Click({(r.left + r.right) / 2, (r.top + r.bottom) / 2});
        *done = true;
        return true;
      }
      return false;
    });
  }
  std::unique_ptr<PopupWindow> dialog_;
};

// Cut and copy need a selection, and select-all appears only while something is unselected. Paste
// needs clipboard text the field can still hold.
TEST_F(PopupRequestsTest, TextFieldMenusFollowTheFieldAndTheClipboard) {
  StandIn* field = Add(object_type::kEdit, "EDIT", class_code::kTextField);
  struct Case {
    const char* name;
    const char* clipboard;
    std::string text;
    int start, end, capacity;
    std::vector<std::string> items;
  };
  // In "clipboard too long", three held characters plus three on the clipboard come to six, over
  // the capacity of 5, so no paste item appears. "xy" under capacity 255 does get one.
  const Case cases[] = {
      {"text only", nullptr, "abc", 0, 0, 255, {"1303 Выделить все"}},
      {"nothing at all", nullptr, "", 0, 0, 255, {}},
      {"clipboard that fits", "xy", "abc", 0, 0, 255, {"1302 Вставить", "1303 Выделить все"}},
      {"clipboard too long", "xyz", "abc", 0, 0, 5, {"1303 Выделить все"}},
      {"a selection",
       nullptr,
       "abcdef",
       1,
       3,
       255,
       {"1301 Вырезать", "1300 Копировать", "1303 Выделить все"}},
      {"all selected",
       "q",
       "abc",
       0,
       3,
       255,
       {"1302 Вставить", "1301 Вырезать", "1300 Копировать"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    plat::ClearClipboard();
    if (c.clipboard) plat::PutClipboardText(c.clipboard);
    field->text = c.text;
    field->selectionStart = c.start;
    field->selectionEnd = c.end;
    field->capacity = c.capacity;
    EXPECT_EQ(MenuOf(45, field), c.items);
    // The dialog keeps the kind of the last context request, checked after each menu.
    EXPECT_EQ(dialog_->ContextKind(), 45);
  }
  // A field the dialog does not hold gets an empty menu.
  StandIn stranger(dialog_->Handle(), {0, 0, 1, 1});
  stranger.text = "abc";
  EXPECT_EQ(MenuOf(45, &stranger), std::vector<std::string>{});
}

// Saving is offered for a picture-pane object, and for a view once a picture pane fills its second
// pane slot. A frame picture of the same type 14, and a view holding only a text pane, get the
// menu without it.
TEST_F(PopupRequestsTest, PictureMenusOfferSavingOnlyForPictures) {
  StandIn* picture = Add(14, "PIC", class_code::kPicturePane);
  StandIn* view = Add(27, "VIEW", class_code::kTopicView);
  StandIn* plain = Add(14, "PLAIN", class_code::kFramePicture);
  StandIn paneText(dialog_->Handle(), {0, 0, 1, 1}, class_code::kTopicPane);
  StandIn panePicture(dialog_->Handle(), {0, 0, 1, 1}, class_code::kPicturePane);
  const std::vector<std::string> withSave = {"1300 Копировать", "1306 Сохранить рисунок", "-",
                                             "1302 Печать"};
  const std::vector<std::string> without = {"1300 Копировать", "-", "1302 Печать"};
  EXPECT_EQ(MenuOf(106, picture), withSave);
  EXPECT_EQ(MenuOf(106, plain), without);
  view->panes[0] = &paneText;
  EXPECT_EQ(MenuOf(106, view), without);
  view->panes[1] = &panePicture;
  EXPECT_EQ(MenuOf(106, view), withSave);
}

// Each case pairs the pane's two flag fields with the menu they produce; separators appear and
// vanish with the groups of items around them.
TEST_F(PopupRequestsTest, TopicPaneMenusFollowTheSelection) {
  StandIn* pane = Add(27, "PANE", class_code::kTopicPane);
  struct Case {
    int s, u;
    std::vector<std::string> items;
  };
  const Case cases[] = {
      {0,
       0,
       {"1304 Выделить текст", "1305 Выделить заголовок", "1303 Выделить все", "-",
        "1302 Печать статьи"}},
      {4,
       0,
       {"1300 Скопировать текст", "-", "1305 Выделить заголовок", "1303 Выделить все", "-",
        "1302 Печать статьи"}},
      {6, 0, {"1300 Скопировать текст", "1301 Скопировать заголовок", "-", "1302 Печать статьи"}},
      {0, 2, {"1304 Выделить текст", "-", "1302 Печать статьи"}},
      {2, 4, {"1301 Скопировать заголовок", "-", "1302 Печать статьи"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.s) + " " + std::to_string(c.u));
    pane->selectionFlags = c.s;
    pane->secondFlags = c.u;
    EXPECT_EQ(MenuOf(109, pane), c.items);
  }
}

// The paste item reaches the field itself, while pane and picture commands end as requests to the
// window registered under the main-window class name.
TEST_F(PopupRequestsTest, MenuCommandsReachTheFieldOrTheMainWindow) {
  StandIn* field = Add(object_type::kEdit, "EDIT", class_code::kTextField);
  field->text = "abc";
  plat::PutClipboardText("z");
  ChooseNext(1302);
  MenuOf(45, field);
  // Run lets the command chosen from the menu be delivered before the check.
  Run();
  EXPECT_TRUE(field->Got("Paste"));
  // Picture and pane requests end at the main window.
  testing::TestOwner main;
  plat::WindowClassInfo info;
  // Local window class that records the first parameter of every WM_XNOTIFY it gets, so the test
  // can see which requests reach the main window.
  struct MainWindow : DefaultWindowClass {
    MainWindow() : DefaultWindowClass(kMainWindowClassName, nullptr, std::nullopt, 0, 0) {
      CreateOwnWindow(kMainWindowClassName, "", plat::window_style::kPopup, 0, {0, 0, 1, 1}, {});
    }
    Answer OnMessage(std::uint32_t code, FirstParam first, SecondParam second) override {
      if (code == WM_XNOTIFY) requests.push_back(static_cast<int>(first));
      return DefaultWindowClass::OnMessage(code, first, second);
    }
    std::vector<int> requests;
  } mainWindow;
  StandIn* pane = Add(27, "PANE", class_code::kTopicPane);
  pane->selectionFlags = 4;
  // Each of the three pane commands is expected to end in one request with first parameter 533.
  for (std::uint32_t command : {1300u, 1305u, 1302u}) {
    ChooseNext(command);
    MenuOf(109, pane);
    Run();
  }
  EXPECT_EQ(mainWindow.requests, (std::vector<int>{533, 533, 533}));
  StandIn* picture = Add(14, "PIC", class_code::kPicturePane);
  ChooseNext(1302);  // printing a picture runs the pane's print
  MenuOf(106, picture);
  Run();
  // The picture's print adds one more request, four in all, and the context kind stays at the
  // picture's 106.
  EXPECT_EQ(mainWindow.requests.size(), 4u);
  EXPECT_EQ(dialog_->ContextKind(), 106);
}

// ---- saving pictures ----

Dib PictureOf(int bits, int width, int height) {
  // Builds a BMP in memory at the given depth and loads it. 8-bit images use a three-entry palette
  // indexed by x mod 3, 16-bit ones carry raw 5-5-5 pixels, and any other depth takes colours from
  // each pixel's coordinates.
  testing::BmpLayout layout;
  layout.width = width;
  layout.height = height;
  layout.bitCount = static_cast<std::uint16_t>(bits);
  if (bits == 8) {
    layout.coloursUsed = 3;
    layout.table = {0x0000FF, 0x00FF00, 0xFF0000};
    layout.index = [](int x, int) -> std::uint8_t { return static_cast<std::uint8_t>(x % 3); };
  } else if (bits == 16) {
    // Rows are padded to the stride DibStride gives. Each pixel sits at stride times y plus two
    // bytes per x, with its value written low byte first.
    auto stride = static_cast<std::size_t>(plat::DibStride(width, 16));
    layout.pixels.assign(stride * static_cast<std::size_t>(height), 0);
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        std::uint16_t v = 0x7C00;  // red in 5-5-5
        layout.pixels[stride * static_cast<std::size_t>(y) + 2 * static_cast<std::size_t>(x)] =
            static_cast<std::uint8_t>(v);
        layout.pixels[stride * static_cast<std::size_t>(y) + 2 * static_cast<std::size_t>(x) + 1] =
            static_cast<std::uint8_t>(v >> 8);
      }
    }
  } else {
    layout.colour = [](int x, int y) {
      return plat::MakeColour(static_cast<std::uint8_t>(x), 40, static_cast<std::uint8_t>(y));
    };
  }
  Dib dib;
  // A load failure is reported, but the empty Dib is still returned.
  EXPECT_TRUE(dib.LoadBmp(testing::MakeBmp(layout)));
  return dib;
}

TEST_F(PopupRequestsTest, BitmapFilesHoldHeaderPaletteAndPaddedRows) {
  struct Case {
    int bits;
    int width, height;
    std::uint16_t savedBits;
    std::uint32_t offset;
  };
  // Worked sizes: 8 bits at 5 by 3 pads each 40-bit row to 8 bytes, giving 24 bytes after 54
  // header bytes and a 1024-byte palette. 16-bit pictures are saved at 24 bits, so 5 pixels make
  // 120 bits padded to 16 bytes. A 7 by 2 picture at 24 bits gives 168 bits padded to 24 bytes per
  // row.
  const Case cases[] = {{8, 5, 3, 8, 54 + 1024}, {16, 5, 3, 24, 54}, {24, 7, 2, 24, 54}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bits);
    std::vector<std::uint8_t> file = BitmapFileBytes(PictureOf(c.bits, c.width, c.height));
    int savedBits = c.savedBits;
    // Each row is rounded up to whole 32-bit words, as BMP rows are.
    auto rows = static_cast<std::size_t>(((c.width * savedBits + 31) / 32 * 4) * c.height);
    ASSERT_EQ(file.size(), c.offset + rows);
    EXPECT_EQ(file[0], 'B');
    EXPECT_EQ(file[1], 'M');
    // Checked fields: total file size at offset 2, reserved zero at 6, pixel offset at 10, info
    // header size 40 at 14 and bit count at 28.
    EXPECT_EQ(plat::ReadLittle32(file.data() + 2), file.size());
    EXPECT_EQ(plat::ReadLittle32(file.data() + 6), 0u);
    EXPECT_EQ(plat::ReadLittle32(file.data() + 10), c.offset);
    EXPECT_EQ(plat::ReadLittle32(file.data() + 14), 40u);
    EXPECT_EQ(plat::ReadLittle16(file.data() + 28), c.savedBits);
    // The saved file reads back as the same picture.
    Dib back;
    ASSERT_TRUE(back.LoadBmp(file));
    Dib original = PictureOf(c.bits, c.width, c.height);
    // Compares the rightmost pixel of the first row, the last one before row padding, after both
    // pictures are converted for the device.
    EXPECT_EQ(back.ToDevice().ColourAt(c.width - 1, 0),
              original.ToDevice().ColourAt(c.width - 1, 0));
  }
  // An empty picture gives no bytes, not a header alone.
  EXPECT_TRUE(BitmapFileBytes(Dib()).empty());
}

// Names starting with '?' are saved as bitmaps under the same base name with a .bmp extension.
// Other names are copied from a source that is the part after a semicolon when there is one, and
// the suggested name drops the folder.
TEST_F(PopupRequestsTest, SavingNamesFollowThePictureName) {
  struct Case {
    const char* name;
    bool bitmap;
    const char* suggested;
    const char* source;
  };
  const Case cases[] = {
      {"Pict\\photo.jpg", false, "photo.jpg", "Pict\\photo.jpg"},
      {"Media.m14;Pict\\x.jpg", false, "x.jpg", "Pict\\x.jpg"},
      {"?bk_titul.jpg", true, "bk_titul.bmp", ""},
      {"plain.jpg", false, "plain.jpg", "plain.jpg"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PictureSaving plan = PlanPictureSaving(c.name);
    EXPECT_EQ(plan.asBitmap, c.bitmap);
    EXPECT_EQ(plan.suggested, c.suggested);
    // A bitmap plan writes pixels rather than copying a file, so its source is not checked.
    if (!c.bitmap) {
      EXPECT_EQ(plan.source, c.source);
    }
  }
}

// Each case answers the save chooser, then checks the target's first bytes and whether an error
// box appeared. A cancelled chooser writes nothing and shows no error; a missing source fails with
// an error.
TEST_F(PopupRequestsTest, SavePictureWritesCopiesOrReports) {
  StandIn* picture = Add(14, "PIC", class_code::kPicturePane);
  picture->pixels = PictureOf(8, 4, 4);
  ASSERT_TRUE(plat::CreateFolder(Data("Pict")));
  // The source is plain text under the data folder's Pict folder; the copy case expects its bytes
  // to arrive as they stand.
  ASSERT_TRUE(plat::WriteWholeFile(Data("Pict\\photo.jpg"), "not really a jpeg"));
  struct Case {
    const char* name;
    std::optional<std::string> answer;
    std::string target;
    std::string expectedStart;  // of the written file; empty: nothing written
    bool error;
  };
  const Case cases[] = {
      {"?titul.jpg", Data("out.bmp"), Data("out.bmp"), "BM", false},
      {"Pict\\photo.jpg", Data("copy.jpg"), Data("copy.jpg"), "not really", false},
      {"?titul.jpg", std::nullopt, Data("cancel.bmp"), "", false},
      // A name past the longest path names no file, so the write fails.
      {"?titul.jpg", Data(std::string(250, 'x') + ".bmp"), Data("never.bmp"), "", true},
      {"Pict\\missing.jpg", Data("m.jpg"), Data("m.jpg"), "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Cleared per case, so the chooser and error checks see only this case's dialogs.
    plat::headless::ClearModalRecords();
    picture->pictureName = c.name;
    // nullopt answers the chooser with a cancel.
    plat::headless::AnswerNextChooser(c.answer);
    dialog_->SavePicture(picture);
    Run();
    auto written = plat::ReadWholeFile(c.target);
    if (c.expectedStart.empty()) {
      EXPECT_FALSE(written.has_value());
    } else {
      ASSERT_TRUE(written.has_value());
      EXPECT_EQ(written->substr(0, c.expectedStart.size()), c.expectedStart);
    }
    bool sawChooser = false;
    bool sawError = false;
    for (const auto& record : plat::headless::ModalRecords()) {
      if (record.kind == plat::ModalView::Kind::SaveFile) {
        sawChooser = true;
        EXPECT_EQ(record.caption, "Save Picture");
      }
      if (record.kind == plat::ModalView::Kind::MessageBox) {
        sawError = true;
        EXPECT_EQ(record.caption, "Error");
      }
    }
    // The chooser is expected in every case, including the failing ones.
    EXPECT_TRUE(sawChooser);
    EXPECT_EQ(sawError, c.error);
  }
}

// ---- edit and list ----

class EditListTest : public PopupRequestsTest {
 protected:
  // Adds an edit, a list, a static used as the counter and a disabled button GO, none with a class
  // code, then gives the list three items.
  void SetUp() override {
    PopupRequestsTest::SetUp();
    edit_ = Add(object_type::kEdit, "EDIT");
    list_ = Add(object_type::kList, "LIST");
    counter_ = Add(object_type::kStatic, "STATIC");
    go_ = Add(object_type::kButton, "GO");
    go_->SetState(object_state::kDisabled, DrawContext::None());
    list_->items = {"альфа", "бета", "гамма"};
  }
  StandIn* edit_;
  StandIn* list_;
  StandIn* counter_;
  StandIn* go_;
};

// A found text selects its item last and shows its 1-based position out of the count, so "бета"
// gives "2 / 3". Text not found shows position 1 even with an empty list, as in "1 / 0". A
// non-zero flag makes the list search words, and every case expects GO enabled again.
TEST_F(EditListTest, EditToListFindsCentresAndCounts) {
  struct Case {
    const char* text;
    int flag;
    std::vector<std::string> items;
    std::string counter;
    bool centred;
  };
  const Case cases[] = {
      {"бета", 0, {"альфа", "бета", "гамма"}, "2 / 3", true},
      {"дельта", 0, {"альфа", "бета", "гамма"}, "1 / 3", false},
      {"дельта", 0, {}, "1 / 0", false},
      {"гамма", 1, {"альфа", "бета", "гамма"}, "3 / 3", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    list_->calls.clear();
    list_->items = c.items;
    edit_->text = c.text;
    // GO is disabled before each case, so the enabled state checked below comes from this call.
    go_->SetState(object_state::kDisabled, DrawContext::None());
    dialog_->EditToList(c.flag);
    EXPECT_EQ(counter_->text, c.counter);
    EXPECT_EQ(list_->Got("SearchWords"), c.flag != 0);
    EXPECT_EQ(!list_->calls.empty() && list_->calls.back().rfind("SelectItem", 0) == 0, c.centred);
    EXPECT_EQ(go_->State(), object_state::kNormal);
  }
}

// ListToEdit copies the current item into the edit, selects all of it and updates the counter and
// GO. With argument 1 the list also reselects the row; with 0 it does not.
TEST_F(EditListTest, ListToEditCopiesTheCurrentItem) {
  list_->current = 2;
  EXPECT_EQ(dialog_->ListToEdit(1), 1);
  EXPECT_EQ(edit_->text, "гамма");
  EXPECT_TRUE(edit_->WhollySelected());
  EXPECT_TRUE(list_->Got("ReselectKeepingRow 2"));
  EXPECT_EQ(counter_->text, "3 / 3");
  EXPECT_EQ(go_->State(), object_state::kNormal);
  list_->calls.clear();
  list_->current = 0;
  dialog_->ListToEdit(0);
  EXPECT_FALSE(list_->Got("ReselectKeepingRow 0"));
  EXPECT_EQ(counter_->text, "1 / 3");
}

// Only the counter exists here, so neither helper touches it and ListToEdit returns 0 rather than
// the 1 seen when both objects exist.
TEST_F(PopupRequestsTest, EditAndListHelpersNeedBoth) {
  StandIn* counter = Add(object_type::kStatic, "STATIC");
  counter->text = "untouched";
  dialog_->EditToList(0);
  EXPECT_EQ(dialog_->ListToEdit(0), 0);
  EXPECT_EQ(counter->text, "untouched");
}

// ---- slide-in panels ----

TEST_F(PopupRequestsTest, SlidePanelMovesInStepsOnTheClock) {
  // The panel picture changes colour at x 125, so its left half shows the colour checked at the
  // end.
  testing::WriteBmp(Data("panel.bmp"), 250, 100,
                    [](int x, int) { return x < 125 ? 0x3366AAu : 0xAA6633u; });
  struct Case {
    int width;
    int overlap;
  };
  // Steps move by a twenty-fifth of the width, at least 1. Width 250 gives step 10, from 200 - 250
  // + overlap (-50, or -10 with overlap 40) to 200, so at most 26 or 22 positions. Width 30 gives
  // step 1 from 170, at most 31.
  for (Case c : {Case{250, 0}, Case{250, 40}, Case{30, 0}}) {
    SCOPED_TRACE(c.width);
    owner_->reports.clear();
    SlidePanel panel("xTestSlide", "", Data("panel.bmp"), "", "", 0, {0, 0, 10, 10}, 700,
                     plat::window_style::kPopup, owner_->Handle(), nullptr);
    plat::Rect target{200, 150, 200 + c.width, 250};
    panel.SlideIn(target, c.overlap);
    const std::vector<int>& steps = panel.SlideSteps();
    ASSERT_GE(steps.size(), 2u);
    // The panel starts left of the target with only the overlap showing, and ends on the target's
    // left edge.
    EXPECT_EQ(steps.front(), target.left - c.width + c.overlap);
    EXPECT_EQ(steps.back(), target.left);
    int step = std::max(c.width / 25, 1);
    for (std::size_t i = 1; i + 1 < steps.size(); ++i) {
      // Inner positions lie on the step grid counted from the start and rise strictly; only the
      // last move may be a partial step.
      EXPECT_EQ((steps[i] - steps.front()) % step, 0);
      EXPECT_GT(steps[i], steps[i - 1]);
    }
    EXPECT_LE(steps.size(), static_cast<std::size_t>((c.width - c.overlap + step - 1) / step + 1));
    EXPECT_EQ(plat::WindowRect(panel.Handle()), target);
    // SlideIn returns with the motion finished: the panel sits on the target and is no longer
    // sliding.
    EXPECT_FALSE(panel.Sliding());
    std::vector<testing::Report> slide;
    for (const testing::Report& r : owner_->reports) {
      // Only reports 8 and 9 are kept; one slide is expected to send one of each, in that order,
      // with these parameters.
      if (r.code == 8 || r.code == 9) slide.push_back(r);
    }
    EXPECT_EQ(slide, (std::vector<testing::Report>{{8, 166}, {9, 0}}));
    Run();
    // The settled panel shows its picture.
    EXPECT_EQ(plat::headless::PixelAt({target.left + 10, target.top + 10}), 0x3366AAu);
  }
}

// The owner object is told of focus only when it comes from, or goes to, a window other than the
// owner. Gaining it from the dialog gives true, leaving for the dialog gives false, and moves to
// or from the owner are not told.
TEST_F(PopupRequestsTest, SlidePanelsTellTheirOwnerObjectOfTheFocus) {
  struct Owner : DefaultWindowClass, SlidePanelOwner {
    Owner() : DefaultWindowClass("xSlideOwner", nullptr, std::nullopt, 0, 0) {
      CreateOwnWindow("xSlideOwner", "", plat::window_style::kPopup | plat::window_style::kVisible,
                      0, {0, 0, 50, 50}, {});
    }
    void PanelFocus(SlidePanel&, bool gained) override { heard.push_back(gained); }
    std::vector<bool> heard;
  } owner;
  SlidePanel panel("xTestSlide", "", "", "", "", 0, {100, 100, 100, 100}, 700,
                   plat::window_style::kPopup | plat::window_style::kVisible, owner.Handle(),
                   &owner);
  Run();
  plat::SetFocus(dialog_->Handle());
  // Cleared after the setup focus change, so only the four moves below count.
  owner.heard.clear();
  plat::SetFocus(panel.Handle());  // from another window
  plat::SetFocus(owner.Handle());  // to the owner: not told
  plat::SetFocus(panel.Handle());  // from the owner: not told
  plat::SetFocus(dialog_->Handle());
  EXPECT_EQ(owner.heard, (std::vector<bool>{true, false}));
}

}  // namespace
}  // namespace lexo
