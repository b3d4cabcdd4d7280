// Button objects: the face machine of each kind driven by scripts of pointer events, the skin
// column of every face, masks, tooltips and text buttons.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "objects/button_object.h"
#include "support/dialog_fixture.h"

namespace lexo {
namespace {

using testing::ColumnColour;
using testing::ObjectHost;
namespace face = button_face;
namespace kind = button_kind;

// These are the same bounds Make writes into every description, so the skin cells are drawn at
// this rectangle.
constexpr plat::Rect kBounds{20, 20, 60, 40};  // 40 x 20
constexpr plat::Point kInside{30, 30};
// This point lies far outside the button, so moves and releases here count as off the button.
constexpr plat::Point kOutside{200, 200};

class ButtonObjectTest : public testing::DialogTest {
 protected:
  // The skin must be in the data folder before any button is made, since the button loads
  // faces.bmp from its description.
  void SetUp() override {
    DialogTest::SetUp();
    testing::WriteFaceSkin(Data("faces.bmp"), 40, 20, 7, 2);
    host_ = std::make_unique<ObjectHost>();
  }
  // The host is released before the base fixture's teardown, the reverse of SetUp.
  void TearDown() override {
    host_.reset();
    DialogTest::TearDown();
  }
  // Builds a description of bounds, skin, row, flags, an empty string and an optional quoted
  // tooltip. Make(kind::kPush, 1) gives {20,20,60,40},"faces.bmp",0,1,"". The skin test passes 0
  // or 20 as row.
  std::unique_ptr<ButtonObject> Make(int buttonKind, int flags = 0, std::string tooltip = {},
                                     int row = 0) {
    std::ostringstream description;
    description << "{20,20,60,40},\"faces.bmp\"," << row << "," << flags << ",\"\"";
    if (!tooltip.empty()) description << ",\"" << tooltip << "\"";
    return std::make_unique<ButtonObject>(host_->Handle(), description.str().c_str(),
                                          folder_->Path(), buttonKind, 0);
  }
  // M move on, P press, O drag off, B drag back, R release on, r release off, F<n> SetFace.
  std::vector<std::uint32_t> Play(ButtonObject& button, std::string_view script, int& taken) {
    // Codes are gathered after each event, so the vector keeps the order across the whole script.
    std::vector<std::uint32_t> codes;
    plat::Window w = host_->Handle();
    for (std::size_t i = 0; i < script.size(); ++i) {
      switch (script[i]) {
        case 'M':
          button.MouseMove(kInside.x, kInside.y, 0, w, 1);
          break;
        case 'P':
          button.MouseDown(kInside.x, kInside.y, w, 1);
          break;
        case 'O':
          // Holding the left-button flag makes O and B drags while pressed, not plain hovering.
          button.MouseMove(kOutside.x, kOutside.y, plat::mouse_flag::kLeft, w, 1);
          break;
        case 'B':
          button.MouseMove(kInside.x, kInside.y, plat::mouse_flag::kLeft, w, 1);
          break;
        case 'R':
          taken = button.MouseUp(kInside.x, kInside.y, w, 1);
          break;
        case 'r':
          taken = button.MouseUp(kOutside.x, kOutside.y, w, 1);
          break;
        case 'F':
          // F reads the next character as a digit, so "F6" asks for face 6.
          button.SetFace(script[++i] - '0', DrawContext::None());
          break;
        default:
          // Unknown characters skip the code collection as well as the event.
          continue;
      }
      for (std::uint32_t code : host_->Take()) codes.push_back(code);
    }
    return codes;
  }
  std::unique_ptr<ObjectHost> host_;
};

// face is the face after the script, codes are every host code in order, and taken is the return
// value of the last MouseUp, or 0 if there was none.
struct Script {
  const char* name;
  int kind;
  int flags;
  const char* steps;
  int face;
  std::vector<std::uint32_t> codes;
  int taken;
};

// Comparing the rows shows which codes each step adds. "PR" without a move gives nothing, and flag
// 1 adds a 7 before the release code. A radio member clicked again adds no codes, and its second
// release returns 0.
TEST_F(ButtonObjectTest, ScriptsGiveFacesNotificationsAndActions) {
  const Script scripts[] = {
      {"push needs a move before a press", kind::kPush, 0, "PR", face::kNormal, {}, 0},
      {"push click", kind::kPush, 0, "MPR", face::kHover, {14, 10, 12}, 1},
      {"push with flag 0 tells the dialog",
       kind::kPush,
       1,
       "MPR",
       face::kHover,
       {14, 10, 7, 12},
       1},
      {"push dragged off and released", kind::kPush, 0, "MPOr", face::kNormal, {14, 10, 14}, 0},
      {"push dragged off and back", kind::kPush, 0, "MPOBR", face::kHover, {14, 10, 14, 14, 12}, 1},
      {"stick latches", kind::kToggle, 0, "MPR", face::kHoverLatched, {14, 10, 13}, 1},
      {"stick unlatches", kind::kToggle, 0, "MPRPR", face::kHover, {14, 10, 13, 11, 12}, 1},
      {"stick pressed while latched, dragged off",
       kind::kToggle,
       0,
       "MPRPO",
       face::kLatched,
       {14, 10, 13, 11, 14},
       1},
      {"escape is inert until latched", kind::kEscape, 0, "MPR", face::kNormal, {}, 0},
      {"escape latched by the program, one click releases it",
       kind::kEscape,
       0,
       "F6MPR",
       face::kNormal,
       {14, 11, 12},
       1},
      {"check latches without hover", kind::kCheck, 0, "MPR", face::kLatched, {10, 13}, 1},
      {"check alternates", kind::kCheck, 0, "MPRPR", face::kNormal, {10, 13, 11, 12}, 1},
      {"radio member latches", kind::kRadio, 0, "MPR", face::kLatched, {14, 10, 13}, 1},
      {"radio member cannot be clicked off",
       kind::kRadio,
       0,
       "MPRMPR",
       face::kLatched,
       {14, 10, 13},
       0},
      {"exchange toggles with hover",
       kind::kExchange,
       0,
       "MPRPR",
       face::kHover,
       {14, 10, 13, 11, 12},
       1},
  };
  // Each script gets a fresh button, so no latch or hover carries over between scripts.
  for (const Script& s : scripts) {
    SCOPED_TRACE(s.name);
    auto button = Make(s.kind, s.flags);
    int taken = 0;
    std::vector<std::uint32_t> codes = Play(*button, s.steps, taken);
    EXPECT_EQ(button->GetFace(), s.face);
    EXPECT_EQ(codes, s.codes);
    EXPECT_EQ(taken, s.taken);
  }
}

// SetFace returns the face actually shown, replacing a face the kind lacks with one it has.
// PendingPress equals the shown face only when that face is a pressed one. A button with no
// description returns -1.
TEST_F(ButtonObjectTest, SetFaceShowsOnlyFacesTheKindKnows) {
  struct Case {
    int kind;
    int asked;
    int shown;
  };
  const Case cases[] = {
      {kind::kPush, face::kPressedLatched, face::kPressed},
      {kind::kPush, face::kHoverLatched, face::kHover},
      {kind::kPush, face::kLatched, face::kNormal},
      {kind::kEscape, face::kHover, face::kNormal},
      {kind::kEscape, face::kPressed, face::kNormal},
      {kind::kEscape, face::kLatched, face::kLatched},
      {kind::kCheck, face::kHover, face::kNormal},
      {kind::kCheck, face::kHoverLatched, face::kLatched},
      {kind::kRadio, face::kPressedLatched, face::kLatched},
      {kind::kRadio, face::kHoverLatched, face::kLatched},
      {kind::kToggle, face::kHoverLatched, face::kHoverLatched},
      {kind::kExchange, face::kPressedLatched, face::kPressedLatched},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("kind " + std::to_string(c.kind) + " asked " + std::to_string(c.asked));
    auto button = Make(c.kind);
    EXPECT_EQ(button->SetFace(c.asked, DrawContext::None()), c.shown);
    EXPECT_EQ(button->GetFace(), c.shown);
    // A press the program shows is one the pointer can come back to.
    int pending = (c.shown == face::kPressed || c.shown == face::kPressedLatched) ? c.shown : 0;
    EXPECT_EQ(button->PendingPress(), pending);
  }
  // A null description leaves the button without bounds or skin.
  ButtonObject empty(host_->Handle(), nullptr, folder_->Path(), kind::kPush, 0);
  EXPECT_EQ(empty.SetFace(face::kHover, DrawContext::None()), -1);
}

// Rows are indexed by kind number, 0 to 5, and hold the disabled column followed by the columns
// for faces in the order of the faces array. For example, kind 5 showing kLatched has slot 5,
// which reads columns[5][6], so column 3.
TEST_F(ButtonObjectTest, EveryFaceDrawsItsSkinColumn) {
  // disabled, then faces 0, 1, 3, 4, 5, 6
  const int columns[6][7] = {
      {3, 0, 1, 2, 0, 0, 0}, {4, 0, 1, 2, 2, 2, 3}, {4, 0, 0, 0, 1, 2, 3},
      {3, 0, 0, 1, 1, 0, 2}, {4, 0, 1, 2, 0, 0, 3}, {6, 0, 1, 2, 5, 4, 3},
  };
  const int faces[6] = {face::kNormal,         face::kHover,        face::kPressed,
                        face::kPressedLatched, face::kHoverLatched, face::kLatched};
  // Maps a shown face to its position in faces; the +1 at the lookup steps over the disabled
  // column.
  auto slot = [&](int shown) {
    return static_cast<int>(std::find(faces, faces + 6, shown) - faces);
  };
  plat::DeviceBitmap target(100, 60);
  plat::Canvas canvas = plat::Canvas::ForBitmap(target);
  for (int k = 0; k < 6; ++k) {
    for (int row = 0; row < 2; ++row) {
      auto button = Make(k, 0, {}, row * 20);
      for (int f = 0; f < 6; ++f) {
        SCOPED_TRACE("kind " + std::to_string(k) + " face " + std::to_string(faces[f]));
        // Faces the kind never shows are read as one it does.
        int shown = button->SetFace(faces[f], DrawContext::None());
        button->Invalidate(nullptr, host_->Handle(), DrawContext::On(canvas));
        int column = columns[k][slot(shown) + 1];
        EXPECT_LT(column, ButtonObject::FacesOf(k));
        // Reads the button's bottom-right pixel (59,39), which the drawn cell's column colour
        // covers.
        EXPECT_EQ(target.ColourAt(kBounds.left + 39, kBounds.top + 19), ColumnColour(column, row));
      }
      button->SetState(object_state::kDisabled, DrawContext::On(canvas));
      EXPECT_EQ(target.ColourAt(kBounds.left, kBounds.top), ColumnColour(columns[k][0], row));
      // The disabled column is always the last of the kind's faces.
      EXPECT_EQ(columns[k][0], ButtonObject::FacesOf(k) - 1);
    }
  }
}

// When hidden is set it wins over disabled and nothing is drawn. Disabled alone draws column 3,
// and the disabled button then refuses hit tests.
TEST_F(ButtonObjectTest, OnlyStateOneUsesTheDisabledColumn) {
  plat::DeviceBitmap target(100, 60);
  plat::Canvas canvas = plat::Canvas::ForBitmap(target);
  target.Fill(0x123456);
  auto button = Make(kind::kPush);
  button->SetState(object_state::kDisabled | object_state::kHidden, DrawContext::On(canvas));
  EXPECT_EQ(target.ColourAt(30, 30), 0x123456u);  // hidden: nothing drawn
  button->SetState(object_state::kDisabled, DrawContext::On(canvas));
  EXPECT_EQ(target.ColourAt(30, 30), ColumnColour(3));
  EXPECT_FALSE(button->HitTest(kInside.x, kInside.y, host_->Handle()));
}

// The first hover move gives {3,14} and starts the wait. A tick asks once and returns 1, and later
// ticks return 0 until the pointer leaves, which arms the tooltip again.
TEST_F(ButtonObjectTest, TooltipIsAskedForOnlyAfterARestingTick) {
  auto button = Make(kind::kPush, 0, plat::cp1251::FromUtf8("Подсказка"));
  plat::Window w = host_->Handle();
  button->MouseMove(kInside.x, kInside.y, 0, w, 1);
  EXPECT_EQ(host_->Take(), (std::vector<std::uint32_t>{3, 14}));
  EXPECT_TRUE(button->TooltipWaiting());
  // Another move over the hovered button starts the wait again.
  button->MouseMove(kInside.x + 1, kInside.y, 0, w, 1);
  EXPECT_EQ(host_->Take(), (std::vector<std::uint32_t>{4, 3}));
  EXPECT_EQ(button->Timer(kTooltipTimer, 1), 1);
  EXPECT_EQ(host_->Take(), (std::vector<std::uint32_t>{17}));
  EXPECT_FALSE(button->TooltipArmed());
  // Shown once: further ticks and moves do not ask again until it was hidden.
  EXPECT_EQ(button->Timer(kTooltipTimer, 1), 0);
  button->MouseMove(kInside.x + 2, kInside.y, 0, w, 1);
  EXPECT_EQ(host_->Take(), (std::vector<std::uint32_t>{4}));
  button->MouseMove(kOutside.x, kOutside.y, 0, w, 1);
  EXPECT_EQ(host_->Take(), (std::vector<std::uint32_t>{4, 14, 16}));
  EXPECT_TRUE(button->TooltipArmed());
  // A button held down while entering never starts a tooltip.
  button->MouseMove(kInside.x, kInside.y, plat::mouse_flag::kLeft, w, 1);
  EXPECT_EQ(host_->Take(), std::vector<std::uint32_t>{});
  std::string text;
  button->GetText(text);
  EXPECT_EQ(text, plat::cp1251::FromUtf8("Подсказка"));
}

// A press gives 10 in both cases. The code after it is 4 while the tooltip is waiting and 16 once
// it has been shown.
TEST_F(ButtonObjectTest, PressingHidesOrStopsTheTooltip) {
  plat::Window w = host_->Handle();
  auto waiting = Make(kind::kPush, 0, "tip");
  waiting->MouseMove(kInside.x, kInside.y, 0, w, 1);
  // Throws away the hover codes so that only the codes from the press are compared.
  host_->Take();
  waiting->MouseDown(kInside.x, kInside.y, w, 1);
  EXPECT_EQ(host_->Take(), (std::vector<std::uint32_t>{10, 4}));
  auto shown = Make(kind::kPush, 0, "tip");
  shown->MouseMove(kInside.x, kInside.y, 0, w, 1);
  shown->Timer(kTooltipTimer, 1);
  host_->Take();
  shown->MouseDown(kInside.x, kInside.y, w, 1);
  EXPECT_EQ(host_->Take(), (std::vector<std::uint32_t>{10, 16}));
}

// Pixels at x % 40 < 20 get index 0, so the hit column is inside on its left half and the drawing
// column is black there and white on the right.
TEST_F(ButtonObjectTest, MaskShapesHitsAndLetsTheBackgroundThrough) {
  // Two button-wide columns: the first for hits (index 0 inside), the second for drawing
  // (white lets the destination through). Inside is the left half of the button.
  testing::WriteIndexedBmp(Data("mask.bmp"), 80, 20, {0x000000, 0xFFFFFF},
                           [](int x, int) -> std::uint8_t { return (x % 40) < 20 ? 0 : 1; });
  // The fifth field of this description names the mask file.
  auto button = std::make_unique<ButtonObject>(host_->Handle(),
                                               "{20,20,60,40},\"faces.bmp\",0,0,\"mask.bmp\"",
                                               folder_->Path(), kind::kPush, 0);
  ASSERT_TRUE(button->HasMask());
  plat::Window w = host_->Handle();
  // (25,30) is 5 pixels into the button, which is inside; (45,30) is 25 pixels in, past the shaped
  // half.
  EXPECT_TRUE(button->HitsButton(25, 30, w));
  EXPECT_FALSE(button->HitsButton(45, 30, w));
  // Hover follows the shape.
  button->MouseMove(45, 30, 0, w, 1);
  EXPECT_EQ(button->GetFace(), face::kNormal);
  button->MouseMove(25, 30, 0, w, 1);
  EXPECT_EQ(button->GetFace(), face::kHover);

  plat::DeviceBitmap target(100, 60);
  target.Fill(0x445566);
  plat::Canvas canvas = plat::Canvas::ForBitmap(target);
  button->Invalidate(nullptr, w, DrawContext::On(canvas));
  EXPECT_EQ(target.ColourAt(25, 30), ColumnColour(1));
  // At x = 45 the mask's drawing column is white, so the fill colour 0x445566 stays.
  EXPECT_EQ(target.ColourAt(45, 30), 0x445566u);

  // A mask smaller than the button: points beyond it count as inside.
  testing::WriteIndexedBmp(Data("small.bmp"), 10, 10, {0x000000, 0xFFFFFF},
                           [](int, int) -> std::uint8_t { return 1; });
  // The 10 by 10 mask is index 1 everywhere, so (22,22), at offset 2,2, misses. (50,35), at offset
  // 30,15, lies beyond the mask and hits.
  ButtonObject small(w, "{20,20,60,40},\"faces.bmp\",0,0,\"small.bmp\"", folder_->Path(),
                     kind::kPush, 0);
  EXPECT_FALSE(small.HitsButton(22, 22, w));
  EXPECT_TRUE(small.HitsButton(50, 35, w));
}

// Without the skin file the button draws nothing, yet a full click still returns 1.
TEST_F(ButtonObjectTest, MissingSkinDrawsNothingAndStillWorks) {
  ButtonObject button(host_->Handle(), "{20,20,60,40},\"none.bmp\",0,0", folder_->Path(),
                      kind::kPush, 0);
  plat::DeviceBitmap target(100, 60);
  target.Fill(0x010203);
  plat::Canvas canvas = plat::Canvas::ForBitmap(target);
  button.Invalidate(nullptr, host_->Handle(), DrawContext::On(canvas));
  EXPECT_EQ(target.ColourAt(30, 30), 0x010203u);
  int taken = 0;
  Play(button, "MPR", taken);
  EXPECT_EQ(taken, 1);
}

TEST_F(ButtonObjectTest, ClickRunsThePressAndReleaseAtTheCorner) {
  auto button = Make(kind::kToggle);
  // The pointer is parked outside before Click runs its press and release.
  plat::headless::MovePointer(plat::ClientToScreen(host_->Handle(), kOutside));
  button->Click(DrawContext::None());
  EXPECT_EQ(button->GetFace(), face::kLatched);
  // The expected codes end with a second 14 after the latch code 13.
  EXPECT_EQ(host_->Take(), (std::vector<std::uint32_t>{14, 10, 13, 14}));
}

// ---- text buttons ----

class TextButtonTest : public ButtonObjectTest {
 protected:
  std::unique_ptr<TextButtonObject> MakeText() {
    // A light skin so dark and coloured text both show.
    testing::WriteBmp(Data("light.bmp"), 160 * 4, 40, [](int, int) { return 0xF0F0F0u; });
    // The last field {5,5,155,35} is the text rectangle inside the bounds {10,10,170,50}, which
    // places it at 15..165 across and 15..45 down on the target.
    return std::make_unique<TextButtonObject>(host_->Handle(),
                                              "{10,10,170,50},\"light.bmp\",0,0,\"\",{5,5,155,35}",
                                              folder_->Path(), kind::kPush, 0);
  }
  // The bounding box of pixels that are not the skin colour.
  static plat::Rect InkBox(const plat::DeviceBitmap& target) {
    // The box starts inverted so that the first ink pixel sets every edge; with no ink it stays
    // inverted. Both the skin colour and the 0x000001 background fill are skipped.
    plat::Rect box{1000, 1000, -1, -1};
    for (int y = 0; y < target.Height(); ++y) {
      for (int x = 0; x < target.Width(); ++x) {
        plat::Colour c = target.ColourAt(x, y);
        if (c == 0xF0F0F0u || c == 0x000001u) continue;
        box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1),
               std::max(box.bottom, y + 1)};
      }
    }
    return box;
  }
  static bool HasColour(const plat::DeviceBitmap& target, plat::Colour colour) {
    for (int y = 0; y < target.Height(); ++y) {
      for (int x = 0; x < target.Width(); ++x) {
        if (target.ColourAt(x, y) == colour) return true;
      }
    }
    return false;
  }
};

TEST_F(TextButtonTest, CaptionKeepsAtMost255Characters) {
  auto button = MakeText();
  plat::DeviceBitmap target(200, 80);
  plat::Canvas canvas = plat::Canvas::ForBitmap(target);
  // Captions of 254 and 255 characters are kept whole; 256 and 300 are cut to their first 255.
  for (std::size_t length : {254u, 255u, 256u, 300u}) {
    SCOPED_TRACE(length);
    std::string caption(length, 'W');
    button->SetCaption(caption, DrawContext::On(canvas));
    EXPECT_EQ(button->Caption().size(), std::min<std::size_t>(length, 255));
    EXPECT_EQ(button->Caption(), caption.substr(0, 255));
  }
}

TEST_F(TextButtonTest, CaptionIsCentredAndColouredByFaceAndState) {
  auto button = MakeText();
  struct Case {
    const char* name;
    int face;
    int state;
    plat::Colour ink;
    int shift;
  };
  // Only the pressed face moves the text, by 2 pixels right and down. Hover and disabled change
  // only the ink colour.
  const Case cases[] = {
      {"normal", face::kNormal, 0, 0x000000, 0},
      {"hover", face::kHover, 0, 0x0000FF, 0},
      {"pressed", face::kPressed, 0, 0x000000, 2},
      {"disabled", face::kNormal, object_state::kDisabled, 0x7F7F7F, 0},
  };
  button->SetCaption(plat::cp1251::FromUtf8("Далее"), DrawContext::None());
  plat::Rect normalBox;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    plat::DeviceBitmap target(200, 80);
    target.Fill(0x000001);
    plat::Canvas canvas = plat::Canvas::ForBitmap(target);
    button->SetState(c.state, DrawContext::None());
    button->SetFace(c.face, DrawContext::None());
    button->Invalidate(nullptr, host_->Handle(), DrawContext::On(canvas));
    EXPECT_TRUE(HasColour(target, c.ink));
    plat::Rect box = InkBox(target);
    // The first unshifted case, "normal", gives the box that the pressed case's shift is measured
    // against.
    if (c.shift == 0 && normalBox.IsEmpty()) normalBox = box;
    // Centred in the text rectangle (15..165 across, 15..45 down) within a pixel or two.
    int centreX = (box.left + box.right) / 2 - c.shift;
    int centreY = (box.top + box.bottom) / 2 - c.shift;
    EXPECT_NEAR(centreX, 90, 2);
    EXPECT_NEAR(centreY, 30, 3);
    if (c.shift) {
      EXPECT_EQ(box.left, normalBox.left + c.shift);
    }
  }
}

TEST_F(TextButtonTest, LongCaptionsWrapInsideTheTextRectangle) {
  auto button = MakeText();
  button->SetCaption(plat::cp1251::FromUtf8("Очень длинная подпись кнопки в две строки"),
                     DrawContext::None());
  plat::DeviceBitmap target(200, 80);
  target.Fill(0x000001);
  plat::Canvas canvas = plat::Canvas::ForBitmap(target);
  button->Invalidate(nullptr, host_->Handle(), DrawContext::On(canvas));
  plat::Rect box = InkBox(target);
  EXPECT_GE(box.left, 15);
  EXPECT_LE(box.right, 165);
  // Ink taller than 14 pixels means the caption wrapped onto more than one line.
  EXPECT_GT(box.Height(), 14);  // more than one line
}

TEST_F(TextButtonTest, RenderFaceHoldsTheFirstColumnAndBlackText) {
  auto button = MakeText();
  button->SetCaption(plat::cp1251::FromUtf8("Далее"), DrawContext::None());
  button->SetFace(face::kHover, DrawContext::None());
  // The picture is 160 by 40, the button's size, and carries the skin's colour.
  plat::DeviceBitmap face = button->RenderFace();
  ASSERT_EQ(face.Width(), 160);
  ASSERT_EQ(face.Height(), 40);
  EXPECT_EQ(face.ColourAt(1, 1), 0xF0F0F0u);
  // Black whatever the face: the picture stands for the button at rest.
  EXPECT_TRUE(HasColour(face, 0x000000));
  EXPECT_FALSE(HasColour(face, 0x0000FF));
}

}  // namespace
}  // namespace lexo
