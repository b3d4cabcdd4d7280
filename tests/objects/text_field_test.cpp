/*
 * Exercises the text field object inside a headless dialog. Each test opens the FIELDS
 * description, drives a field by direct calls such as KeyDown and Char or by platform keyboard,
 * mouse and clipboard messages, then checks text, caret, selection and the notes the dialog
 * recorded. Messages sent through plat::headless are queued, so Run must come before their effect
 * is checked, while direct calls act at once. Most tests loop over a table of cases and reset the
 * text at the start of each one.
 */
#include "objects/text_field.h"

#include <gtest/gtest.h>

#include "objects/object_fixture.h"
#include "plat/clipboard.h"
#include "plat/keyboard_layout.h"

namespace lexo::testing {
namespace {

using namespace plat::cp1251::literals;
namespace tn = text_field_notify;

// Fill colour of the skin bitmap that SetUp generates.
constexpr plat::Colour kEditBack = 0xF0F0F0;

// Two editable fields (EDIT, OTHER) and one read-only STATIC field, all sharing the same skin and
// text-rectangle offsets. For STATIC at {10,40,210,60}, an offset of 2 puts the text rectangle's
// top at y 42.
constexpr const char* kDescription = R"([FIELDS]
NOBJECT=3
OBJECTS=EDIT,STATIC,OTHER
EDIT="EDIT","EDIT","",{10,10,210,30},{4,2,196,18},"edit.bmp"
STATIC="STATIC","STATIC","",{10,40,210,60},{4,2,196,18},"edit.bmp"
OTHER="EDIT","OTHER","",{10,70,210,90},{4,2,196,18},"edit.bmp"
)";

// Fixture that opens the field dialog and finds EDIT before each test.
class TextField : public ObjectScreen {
 protected:
  void SetUp() override {
    ObjectScreen::SetUp();
    // The skin is 200 by 20, the size of each object rectangle such as {10,10,210,30}.
    WriteSolidSkin(DataPath("edit.bmp"), 200, 20, kEditBack);
    WriteDescription(kDescription);
    Open("FIELDS");
    // An ASSERT failing here ends the test before anything uses a null edit.
    edit = Find<TextFieldObject>("EDIT");
    ASSERT_NE(edit, nullptr);
  }
  // Characters as the keyboard layer routes them, one message each.
  void Type(std::string_view cp1251) {
    for (char ch : cp1251) plat::headless::Type(std::string(1, ch));
    // Run lets the queued characters reach the field before the caller inspects it.
    Run();
  }
  TextFieldObject* edit = nullptr;
};

// No insertion ever makes the text longer than 255 characters, whatever the mode, the
// caret and the selection.
TEST_F(TextField, InsertionsStopAtTheMaximumLength) {
  // Insert or overwrite mode, caret at the end or at Home, starting length, whether two characters
  // are selected, and the final length expected.
  struct Case {
    bool insert;
    bool atEnd;
    int length;
    bool selection;
    int expected;
  };
  // {true,false,254,true,255}: the two selected characters are replaced by one x (253), then two
  // more are inserted (255). {false,true,254,false,255}: overwriting at the end has nothing to
  // overwrite, so the first x appends to reach 255 and the other two are refused.
  // {false,false,254,false,254}: overwriting from the start keeps the length.
  const Case cases[] = {
      {true, true, 254, false, 255},  {true, true, 255, false, 255},
      {true, false, 255, false, 255}, {true, true, 255, true, 255},
      {false, true, 255, false, 255}, {false, false, 255, false, 255},
      {false, true, 254, false, 255}, {false, false, 254, false, 254},
      {false, true, 255, true, 255},  {true, false, 254, true, 255},
      {false, false, 255, true, 253},
  };
  for (const Case& c : cases) {
    edit->SetText(std::string(static_cast<std::size_t>(c.length), 'a'), DrawContext::None());
    edit->SetInsertMode(c.insert);
    // Home puts the caret at 0, so the typing happens before the existing text.
    if (!c.atEnd) edit->KeyDown(plat::key::kHome, dialog->Handle(), 1);
    // Shift is pressed and released through the platform layer, with Run to deliver it, around the
    // direct KeyDown calls. The two arrows then select two characters: leftwards from the end or
    // rightwards from Home.
    if (c.selection) {
      plat::headless::KeyDown(plat::key::kShift);
      Run();
      edit->KeyDown(c.atEnd ? plat::key::kLeft : plat::key::kRight, dialog->Handle(), 1);
      edit->KeyDown(c.atEnd ? plat::key::kLeft : plat::key::kRight, dialog->Handle(), 1);
      plat::headless::KeyUp(plat::key::kShift);
      Run();
    }
    // From a length of 254 or 255, three characters are always enough to try to pass the limit;
    // typed only feeds the failure message.
    for (int i = 0; i < 3; ++i) edit->Char('x', dialog->Handle(), 1);
    EXPECT_LE(edit->TextLength(), 255);
    int typed = static_cast<int>(std::count(edit->Text().begin(), edit->Text().end(), 'x'));
    EXPECT_EQ(edit->TextLength(), c.expected)
        << (c.insert ? "insert" : "overwrite") << (c.atEnd ? " end " : " middle ") << c.length
        << (c.selection ? " selection" : "") << " typed " << typed;
  }
}

TEST_F(TextField, KeystrokeScripts) {
  // Keys: 'H' Home, 'E' End, 'L' Left, 'R' Right, 'B' Backspace, 'D' Delete, 'I' Insert,
  // '+' Shift held for the next key; anything else is typed.
  struct Case {
    const char* start;
    const char* script;
    const char* text;
    int caret, low, high;
    int changes;
  };
  const Case cases[] = {
      {"", "abc", "abc", 3, 3, 3, 3},
      {"abc", "HLx", "xabc", 1, 1, 1, 1},
      {"abc", "HRRB", "ac", 1, 1, 1, 1},
      {"abc", "HD", "bc", 0, 0, 0, 1},
      {"abcdef", "HR+E", "abcdef", 6, 1, 6, 0},
      {"abcdef", "HR+ED", "a", 1, 1, 1, 1},
      {"abcdef", "E+L+LB", "abcd", 4, 4, 4, 1},
      {"abcdef", "HIxy", "xycdef", 2, 2, 2, 2},
      {"abcdef", "EIxy", "abcdefxy", 8, 8, 8, 2},
      {"abc", "HB", "abc", 0, 0, 0, 0},
      {"abc", "ED", "abc", 3, 3, 3, 0},
  };
  for (const Case& c : cases) {
    edit->SetText(c.start, DrawContext::None());
    edit->SetInsertMode(true);
    // Clearing the notes makes the kChanged count apply to this case alone.
    dialog->notes.clear();
    bool shift = false;
    for (const char* p = c.script; *p; ++p) {
      int key = 0;
      switch (*p) {
        // A '+' only arms Shift for the next named key and sends nothing itself.
        case '+':
          shift = true;
          continue;
        case 'H':
          key = plat::key::kHome;
          break;
        case 'E':
          key = plat::key::kEnd;
          break;
        case 'L':
          key = plat::key::kLeft;
          break;
        case 'R':
          key = plat::key::kRight;
          break;
        case 'B':
          key = plat::key::kBack;
          break;
        case 'D':
          key = plat::key::kDelete;
          break;
        case 'I':
          key = plat::key::kInsert;
          break;
        default:
          break;
      }
      if (key) {
        // Shift is held only around the one named key, then released and delivered with Run.
        if (shift) plat::headless::KeyDown(plat::key::kShift);
        Key(key);
        if (shift) {
          plat::headless::KeyUp(plat::key::kShift);
          Run();
        }
        shift = false;
      } else {
        Type(std::string(1, *p));
      }
    }
    EXPECT_EQ(edit->Text(), c.text) << c.start << " / " << c.script;
    EXPECT_EQ(edit->Caret(), c.caret) << c.script;
    // Selection ends are compared in an order-free way, since a leftward selection may hold them
    // either way round.
    EXPECT_EQ(std::min(edit->SelectionStart(), edit->SelectionEnd()), c.low) << c.script;
    EXPECT_EQ(std::max(edit->SelectionStart(), edit->SelectionEnd()), c.high) << c.script;
    EXPECT_EQ(dialog->Count(tn::kChanged), c.changes) << c.script;
  }
}

TEST_F(TextField, TemplateAcceptsOnlyItsKindsOfCharacters) {
  edit->SetTemplate("99.99");
  struct Case {
    const char* typed;
    const char* text;
  };
  // Under 99.99 a digit may only take a 9 position and the dot only the '.' position. So in 1.2
  // the dot lands on a digit position and is refused, 12.345 stops after the template's five
  // characters, and in 12: the colon stands where only the dot fits.
  const Case cases[] = {
      {"12.3", "12.3"}, {"1a2", "12"}, {"1.2", "12"}, {"12.345", "12.34"}, {"12:", "12"},
  };
  for (const Case& c : cases) {
    edit->SetText("", DrawContext::None());
    Type(c.typed);
    EXPECT_EQ(edit->Text(), c.text) << c.typed;
  }
}

TEST_F(TextField, NumberRangeFilterChecksWhileTypingAndCompletesOnEnter) {
  auto filter = std::make_shared<NumberRangeFilter>(1896, 1996);
  edit->SetFilter(filter);
  // A count of 2 is the test's pointer plus one reference kept by the field.
  EXPECT_EQ(filter.use_count(), 2) << "the field holds a counted reference";
  struct Case {
    const char* typed;
    const char* text;     // while typing
    const char* entered;  // after Enter
  };
  // While typing, 2000 keeps only 200, and 19999 and 19x9 stop at 199. After Enter, 18, 200 and
  // 199 are all replaced by the lower bound 1896, while empty text stays empty.
  const Case cases[] = {
      {"1920", "1920", "1920"},
      {"18", "18", "1896"},
      {"2000", "200", "1896"},
      {"19x9", "199", "1896"},
      {"19999", "199", "1896"},
      {"1996", "1996", "1996"},
      {"", "", ""},
  };
  for (const Case& c : cases) {
    edit->SetText("", DrawContext::None());
    Type(c.typed);
    EXPECT_EQ(edit->Text(), c.text) << c.typed;
    // Notes are cleared so that kEnter is checked for this Enter alone.
    dialog->notes.clear();
    Type("\r");
    EXPECT_EQ(edit->Text(), c.entered) << c.typed;
    EXPECT_TRUE(dialog->Saw(tn::kEnter)) << c.typed;
  }
  // A text set by the program that the filter refuses is not stored.
  edit->SetText("1950", DrawContext::None());
  edit->SetText("abc", DrawContext::None());
  EXPECT_EQ(edit->Text(), "1950");
}

TEST_F(TextField, PasteStopsAtTheFirstLineEndAndBlanksControls) {
  struct Case {
    std::string clipboard;
    std::string start;
    std::string text;
  };
  // The tab becomes a blank and the \n ends the pasted line. 2 + 254 = 256 is over 255, so nothing
  // is pasted rather than a shortened piece; 2 + 253 = 255 fits exactly.
  const Case cases[] = {
      {"abc\r\ndef", "", "abc"},
      {"a\tb\nc", "", "a b"},
      {"xyz", "12", "12xyz"},
      {std::string(254, 'p'), "12", "12"},  // would not fit
      {std::string(253, 'p'), "12", "12" + std::string(253, 'p')},
  };
  for (const Case& c : cases) {
    edit->SetText(c.start, DrawContext::None());
    plat::PutClipboardText(c.clipboard);
    Type("\x16");  // Ctrl+V
    EXPECT_EQ(edit->Text(), c.text) << c.clipboard.substr(0, 10);
  }
  // Shift+Insert pastes over the selection.
  edit->SetText("hello", DrawContext::None());
  plat::PutClipboardText("J");
  edit->SelectAll(1, DrawContext::None());
  ShiftKey(plat::key::kInsert);
  EXPECT_EQ(edit->Text(), "J");
}

// A full selection and its terminator fit the block handed to the clipboard.
TEST_F(TextField, CopyOfAFullFieldKeepsEveryCharacter) {
  std::string full(255, 'z');
  full[254] = static_cast<char>(0x98);  // a byte without a character still copies
  edit->SetText(full, DrawContext::None());
  plat::ClearClipboard();
  Type("\x01");  // Ctrl+A
  Type("\x03");  // Ctrl+C
  ASSERT_TRUE(plat::ClipboardText().has_value());
  EXPECT_EQ(*plat::ClipboardText(), full);
  // Ctrl+X empties the field and leaves the same 255 bytes on the clipboard.
  Type("\x18");  // Ctrl+X
  EXPECT_EQ(edit->Text(), "");
  EXPECT_EQ(*plat::ClipboardText(), full);
}

TEST_F(TextField, StaticShowsNoCaretIgnoresTypingAndReportsDoubleClicks) {
  auto* text = Find<TextFieldObject>("STATIC");
  ASSERT_NE(text, nullptr);
  // Own draws at once, yet a STATIC field keeps its caret at 0.
  text->SetText("1 / 23", DrawContext::Own());
  EXPECT_EQ(text->Caret(), 0);
  // Char and KeyDown return 0 for input the field does not take.
  EXPECT_EQ(text->Char('x', dialog->Handle(), 1), 0);
  EXPECT_EQ(text->KeyDown(plat::key::kEnd, dialog->Handle(), 1), 0);
  text->ShowCaret();
  EXPECT_FALSE(text->CaretShown());
  dialog->notes.clear();
  // With the text rectangle starting at y 42, y 50 lies inside it and y 41 just above it.
  EXPECT_EQ(text->DoubleClick(20, 50, dialog->Handle()), 1);
  EXPECT_EQ(text->DoubleClick(20, 41, dialog->Handle()), 0) << "outside the text rectangle";
  // Run delivers the double-click note before it is counted.
  Run();
  EXPECT_EQ(dialog->Count(tn::kReadOnlyDoubleClick), 1);
  EXPECT_EQ(text->RightUp(20, 50, dialog->Handle(), 1), 0);
  EXPECT_EQ(text->Text(), "1 / 23");
}

TEST_F(TextField, CaretBlinksByInvertingAndPressPlacesIt) {
  edit->SetText("abcdef", DrawContext::Own());
  Run();
  // x is the boundary after the third character: the left text edge plus the width of abc. A click
  // there places the caret at 3.
  int x = edit->TextRect().left + edit->CurrentFont()->Extent("abc").width;
  Click({x, 20});
  EXPECT_EQ(edit->Caret(), 3);
  EXPECT_TRUE(dialog->Saw(tn::kPressed));
  EXPECT_TRUE(dialog->Saw(tn::kCaretPlaced));
  int caretX = edit->TextRect().left + edit->CurrentFont()->Extent("abc").width;
  bool before = edit->CaretShown();
  // y 14 lies inside EDIT's text rectangle, which starts at y 12, where the caret line is drawn.
  plat::Colour under = Pixel({caretX, 14});
  edit->ToggleCaret();
  EXPECT_NE(edit->CaretShown(), before);
  EXPECT_NE(Pixel({caretX, 14}), under) << "the caret line inverts the pixels";
  edit->ToggleCaret();
  EXPECT_EQ(Pixel({caretX, 14}), under) << "drawn again it restores them";
  // A drag to the left selects back to the start.
  Press({x, 20});
  // Moving to x 0, left of the field, drags the selection back to character 0.
  Move({0, 20});
  Release({0, 20});
  EXPECT_EQ(std::min(edit->SelectionStart(), edit->SelectionEnd()), 0);
  EXPECT_EQ(std::max(edit->SelectionStart(), edit->SelectionEnd()), 3);
}

TEST_F(TextField, LongTextScrollsToKeepTheCaretInView) {
  std::string text(120, 'W');
  edit->SetText(text, DrawContext::Own());
  Run();
  // The test expects 120 W characters to overflow the 192-pixel text width, so after SetText the
  // view has scrolled; Home brings the first visible character back to 0.
  EXPECT_GT(edit->FirstVisible(), 0);
  edit->KeyDown(plat::key::kHome, dialog->Handle(), 1);
  Run();
  EXPECT_EQ(edit->FirstVisible(), 0);
}

TEST_F(TextField, RussianKeyMapTurnsLatinKeysIntoCyrillic) {
  edit->SetText("", DrawContext::None());
  // The key map is turned off right after typing, so Latin input works again later.
  plat::SetRussianKeyMap(true);
  Type("ghbdtn");
  plat::SetRussianKeyMap(false);
  EXPECT_EQ(edit->Text(), "привет"_cp);
  // Select all, then End and three Shift+Left, leave the last three characters selected. The
  // refresh and screenshot record how a Cyrillic selection is drawn.
  edit->SelectAll(1, DrawContext::Own());
  edit->KeyDown(plat::key::kEnd, dialog->Handle(), 1);
  plat::headless::KeyDown(plat::key::kShift);
  Run();
  edit->KeyDown(plat::key::kLeft, dialog->Handle(), 1);
  edit->KeyDown(plat::key::kLeft, dialog->Handle(), 1);
  edit->KeyDown(plat::key::kLeft, dialog->Handle(), 1);
  plat::headless::KeyUp(plat::key::kShift);
  Run();
  edit->Refresh(nullptr);
  Run();
  Shoot("text_field_cyrillic_selection");
  EXPECT_TRUE(edit->HasSelection());
}

TEST_F(TextField, ContextMenuCopiesFromOneFieldAndPastesInAnother) {
  auto* other = Find<TextFieldObject>("OTHER");
  ASSERT_NE(other, nullptr);
  edit->SetText("слово"_cp, DrawContext::Own());
  other->SetText("", DrawContext::Own());
  plat::ClearClipboard();
  // Select all, then copy through the first field's menu; paste through the second's.
  std::string choose;
  // The script answers each modal view the platform opens. It splits a menu's text on '|' into
  // labels, matches them by index to itemRects, and clicks the centre of the item labelled choose.
  // Clearing choose shows the item was found; returning false leaves other views and unmatched
  // menus alone.
  plat::headless::SetModalScript([&](const plat::ModalView& view) {
    if (view.kind != plat::ModalView::Kind::Menu || choose.empty()) return false;
    std::vector<std::string> labels;
    std::size_t start = 0;
    for (std::size_t bar; (bar = view.text.find('|', start)) != std::string::npos;
         start = bar + 1) {
      labels.push_back(view.text.substr(start, bar - start));
    }
    labels.push_back(view.text.substr(start));
    // Labels beyond the known item rectangles are skipped.
    for (std::size_t i = 0; i < labels.size() && i < view.itemRects.size(); ++i) {
      if (labels[i] != choose) continue;
      const plat::Rect& item = view.itemRects[i];
      plat::headless::Click({(item.left + item.right) / 2, (item.top + item.bottom) / 2});
      choose.clear();
      return true;
    }
    return false;
  });
  auto rightClick = [&](plat::Point p) {
    // MoveTo takes dialog coordinates and the click takes screen ones, hence Screen(p).
    MoveTo(dialog->Handle(), p);
    plat::headless::Click(Screen(p), plat::MouseButton::Right);
    Run();
  };
  choose = std::string("Выделить все"_cp);
  // {20,20} lies in EDIT, and {20,80} in OTHER at {10,70,210,90}.
  rightClick({20, 20});
  EXPECT_TRUE(edit->WhollySelected());
  choose = std::string("Копировать"_cp);
  rightClick({20, 20});
  EXPECT_EQ(plat::ClipboardText().value_or(""), "слово"_cp);
  choose = std::string("Вставить"_cp);
  rightClick({20, 80});
  EXPECT_EQ(other->Text(), "слово"_cp);
  // The menu offers what a paste would insert: the first line of a long clipboard text.
  plat::PutClipboardText("ab\r\n" + std::string(300, 'x'));
  choose = std::string("Вставить"_cp);
  rightClick({20, 80});
  plat::headless::SetModalScript(nullptr);
  EXPECT_TRUE(choose.empty()) << "the menu offered it";
  // Only the first line, ab, joins the text the field already held.
  EXPECT_EQ(other->Text(), "словоab"_cp);
}

}  // namespace
}  // namespace lexo::testing
