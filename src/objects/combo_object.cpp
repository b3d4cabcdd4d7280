// The combo box: its three parts placed from the description, opening and closing the list
// with the dialog's capture, choosing an entry, and typed entries added on Enter.
#include "objects/combo_object.h"

#include "plat/input.h"
#include "window/value_readers.h"

namespace lexo {

ComboObject::ComboObject(plat::Window parent, const char* description, std::string_view file,
                         std::string_view dataDir)
    : InterfaceObject(parent, description, 0, 0, class_code::kCombo) {
  std::string editKey;
  std::string buttonKey;
  std::string listKey;
  if (IsDescribed()) {
    std::string backgroundName;
    // The description's fields are read in order: the background picture name, then the keys of
    // the edit, button and list parts. Each read returns the position after its field, and
    // NextField steps to the next field.
    const char* cursor = NextField(ReadQuoted(DescriptionRest(), &backgroundName, kNameCapacity));
    background_ = AcquireSkin(this, dataDir, backgroundName);
    cursor = NextField(ReadWord(cursor, &editKey, kWordCapacity));
    cursor = NextField(ReadWord(cursor, &buttonKey, kWordCapacity));
    ReadWord(cursor, &listKey, kWordCapacity);
  }
  // Each key is looked up in its own section of `file`. The three parts are built even for an
  // undescribed combo, so text_, button_ and list_ are never null afterwards. That matters because
  // MouseMove, Char, KeyDown and Timer use them without checking IsDescribed.
  std::string editValue = PartValue(file, part_section::kEdit, editKey);
  std::string buttonValue = PartValue(file, part_section::kButton, buttonKey);
  std::string listValue = PartValue(file, part_section::kList, listKey);
  text_ =
      std::make_unique<TextFieldObject>(parent, PartDescription(editValue), dataDir,
                                        text_field_kind::kReadOnly, TextFieldObject::kMaxLength);
  button_ = std::make_unique<ButtonObject>(parent, PartDescription(buttonValue), dataDir,
                                           button_kind::kPush, 0);
  list_ = std::make_unique<ListObject>(parent, PartDescription(listValue), file, dataDir);
  // The text and the list are described relative to the combo; the button stands right of
  // the text part's text rectangle.
  text_->OffsetBy(bounds_.left, bounds_.top, DrawContext::None());
  list_->OffsetBy(bounds_.left, bounds_.top, DrawContext::None());
  plat::Rect text = text_->GetBounds();
  plat::Rect textRect = text_->TextRect();
  plat::Rect button = button_->GetBounds();
  // The button keeps its described width and height. Its left edge becomes the text rectangle's
  // right edge, and its top becomes that rectangle's top, so a text rectangle ending at x=180 with
  // top 12 puts the button at (180, 12).
  button_->MoveSize(textRect.right, text.top + (textRect.top - text.top), button.Width(),
                    button.Height(), DrawContext::None());
  // The list starts hidden, which matches open_ starting false.
  list_->Show(0, DrawContext::None());
}

ComboObject::~ComboObject() {
  // Only the background skin is released here; the three parts are freed by their unique_ptrs.
  ReleaseSkin(this, background_);
}

// Matching is by address identity only. Any other address, null included, gives nullptr.
InterfaceObject* ComboObject::PartAt(const void* address) const {
  for (InterfaceObject* part :
       {static_cast<InterfaceObject*>(text_.get()), static_cast<InterfaceObject*>(button_.get()),
        static_cast<InterfaceObject*>(list_.get())}) {
    if (static_cast<const void*>(part) == address) return part;
  }
  return nullptr;
}

void ComboObject::GetText(std::string& out) const {
  // For an undescribed combo `out` is left as it was.
  if (IsDescribed()) out = text_->Text();
}

// ---- the list ----

void ComboObject::OpenList() {
  // Returning early on an open list keeps a second capture request from being posted. open_ must
  // be set before FollowSelection, which does nothing while the list is closed.
  if (!IsDescribed() || open_) return;
  open_ = true;
  list_->Show(1, DrawContext::None());
  FollowSelection();
  list_->Refresh(nullptr);
  PostToParent(notify::kTakeCapture);
}

void ComboObject::CloseList(DrawContext redraw) {
  // CloseList is idempotent, so the capture release is posted once per opening. The hover row is
  // cleared so a reopened list shows no stale highlight.
  if (!open_) return;
  open_ = false;
  list_->SetHoverRow(-1, DrawContext::None());
  list_->Show(0, redraw ? DrawContext::Own() : DrawContext::None());
  PostToParent(notify::kReleaseCapture);
}

void ComboObject::FollowSelection() {
  // With no current item (a negative index) the list is only refreshed, not scrolled.
  if (!open_) return;
  int current = list_->CurrentItem();
  if (current >= 0) list_->BringIntoView(current);
  list_->Refresh(nullptr);
}

void ComboObject::TakeListChoice() {
  // The text is set before the notifications are posted, so a dialog reading GetText on kChosen
  // sees the new entry.
  text_->SetText(list_->TextOf(RowRef::Item, list_->CurrentItem()), DrawContext::Own());
  CloseList(DrawContext::Own());
  PostToParent(combo_notify::kChosen);
  PostToParent(notify::kHideTooltip);
}

void ComboObject::EnterTyped() {
  std::string typed = text_->Text();
  // Replace mode is used once: it is cleared on the first Enter. It overwrites entry 0, or adds
  // one to an empty list, even with empty text, and notifies no one.
  if (replace_) {
    replace_ = false;
    if (list_->ItemCount() > 0) {
      list_->SetItemText(0, typed, DrawContext::None());
    } else {
      list_->AddItem(typed, DrawContext::None());
    }
    return;
  }
  // Outside replace mode, empty text is ignored. Text already in the list is reported with a
  // synchronous send carrying this combo, and nothing is added.
  if (typed.empty()) return;
  if (list_->FindItem(typed) >= 0) {
    SendToParent(combo_notify::kAlreadyThere, Self());
    return;
  }
  int added = list_->AddItem(typed, DrawContext::None());
  list_->SelectItem(added, DrawContext::None());
  PostToParent(combo_notify::kAdded);
  Invalidate(nullptr, parent_, DrawContext::Own());
}

// ---- state and drawing ----

void ComboObject::SetState(int state, DrawContext redraw) {
  // The parts take the state without redrawing; the base call then redraws the whole combo once. A
  // hidden or disabled state also closes the list, releasing the capture.
  if (!IsDescribed()) return;
  text_->SetState(state, DrawContext::None());
  button_->SetState(state, DrawContext::None());
  if (state & (object_state::kHidden | object_state::kDisabled)) CloseList(redraw);
  InterfaceObject::SetState(state, redraw);
}

void ComboObject::Show(int show, DrawContext redraw) {
  if (!IsDescribed()) return;
  // Hiding closes the list first so the capture is released. Otherwise the list's visibility is
  // left to open_, so showing the combo never shows the list.
  if (!show) CloseList(redraw);
  text_->Show(show, DrawContext::None());
  button_->Show(show, DrawContext::None());
  InterfaceObject::Show(show, redraw);
}

void ComboObject::SetParent(plat::Window window) {
  if (!IsDescribed()) return;
  InterfaceObject::SetParent(window);
  text_->SetParent(window);
  button_->SetParent(window);
  list_->SetParent(window);
}

void ComboObject::MoveSize(int x, int y, int width, int height, DrawContext redraw) {
  if (!IsDescribed()) return;
  // The delta must be taken before the base call updates bounds_. Moving from (10,20) to (40,25)
  // shifts every part by (30,5). Parts keep their sizes; only the combo takes the new width and
  // height.
  int dx = x - bounds_.left;
  int dy = y - bounds_.top;
  for (InterfaceObject* part :
       {static_cast<InterfaceObject*>(text_.get()), static_cast<InterfaceObject*>(button_.get()),
        static_cast<InterfaceObject*>(list_.get())}) {
    part->OffsetBy(dx, dy, DrawContext::None());
  }
  InterfaceObject::MoveSize(x, y, width, height, redraw);
}

void ComboObject::ClipSelf(plat::Window window, DrawContext context) {
  InterfaceObject::ClipSelf(window, context);
  // The open list lies outside the combo's bounds, so it must clip itself as well.
  if (open_) list_->ClipSelf(window, context);
}

int ComboObject::Invalidate(const plat::Rect* rect, plat::Window window, DrawContext redraw) {
  int drawn = InterfaceObject::Invalidate(rect, window, redraw);
  // The open list lies outside the combo's bounds: it is drawn on its own.
  if (open_) drawn |= list_->Invalidate(rect, window, redraw);
  return drawn;
}

void ComboObject::Draw(DrawContext context) {
  if (!context) return;
  plat::Rect area = DrawArea();
  if (area.IsEmpty()) return;
  OpenedContext opened(context, parent_);
  if (!opened) return;
  plat::Canvas& canvas = *opened.Canvas();
  canvas.Save();
  canvas.IntersectClip(area);
  if (const Bitmap* picture = SkinPicture(background_)) {
    // The skin is sampled at the area's offset inside the bounds: an area starting 5 pixels right
    // of bounds_.left takes the skin from x=5. The text and button are then drawn on the same
    // clipped canvas; the list is drawn through Invalidate.
    picture->Blit(canvas, area.left, area.top, area.Width(), area.Height(),
                  area.left - bounds_.left, area.top - bounds_.top);
  }
  text_->Invalidate(&area, parent_, DrawContext::On(canvas));
  button_->Invalidate(&area, parent_, DrawContext::On(canvas));
  canvas.Restore();
  FinishDraw();
}

// ---- input ----

int ComboObject::MouseDown(int x, int y, plat::Window window, int flag) {
  if (!Routable(window)) return 0;
  // The open list is tested first because it lies outside the combo's own hit area.
  if (open_ && list_->HitTest(x, y, window)) {
    drag_ = Drag::List;
    list_->MouseDown(x, y, window, flag);
    return 1;
  }
  // A press outside the combo closes the list and returns 0, so the press still reaches whatever
  // was under it.
  if (!HitTest(x, y, window)) {
    CloseList(DrawContext::Own());
    return 0;
  }
  if (button_->HitsButton(x, y, window)) {
    // A button still on its normal face first gets a move, so it sees the pointer on it before the
    // press.
    if (button_->GetFace() == button_face::kNormal) button_->MouseMove(x, y, 0, window, flag);
    button_->MouseDown(x, y, window, flag);
    drag_ = Drag::Button;
    if (open_) {
      CloseList(DrawContext::Own());
    } else {
      OpenList();
    }
    return 1;
  }
  // A press elsewhere inside the combo closes the list; only a press on the text field starts a
  // text drag. Any press inside returns 1.
  CloseList(DrawContext::Own());
  if (text_->GetBounds().Contains({x, y})) {
    drag_ = Drag::Text;
    text_->MouseDown(x, y, window, flag);
  }
  return 1;
}

int ComboObject::DoubleClick(int x, int y, plat::Window window) {
  // A double click counts only while the list is open and the list itself took it.
  if (!open_ || !list_->DoubleClick(x, y, window)) return 0;
  PostToParent(combo_notify::kListDoubleClick);
  return 1;
}

int ComboObject::MouseUp(int x, int y, plat::Window window, int flag) {
  if (!IsDescribed()) return 0;
  // All three parts get the release whatever was pressed, so each can end its own press. The combo
  // reports 1 only when a press started in it and the release is inside its hit area.
  text_->MouseUp(x, y, window, flag);
  button_->MouseUp(x, y, window, flag);
  list_->MouseUp(x, y, window, flag);
  bool pressed = drag_ != Drag::None;
  drag_ = Drag::None;
  return pressed && HitTest(x, y, window) ? 1 : 0;
}

int ComboObject::MouseMove(int x, int y, int keys, plat::Window window, int flag) {
  if (!IsVisible()) return 0;
  // The button always gets moves so it can track hover. The text field gets them only during a
  // text drag, and the list only while open; the results are summed.
  int sum = button_->MouseMove(x, y, keys, window, flag);
  if (drag_ == Drag::Text) sum += text_->MouseMove(x, y, keys, window, flag);
  if (open_) sum += list_->MouseMove(x, y, keys, window, flag);
  return sum;
}

int ComboObject::Char(int character, plat::Window window, int flag) {
  if (!Routable(window)) return 0;
  return text_->Char(character, window, flag);
}

int ComboObject::KeyDown(int key, plat::Window window, int flag) {
  if (!Routable(window)) return 0;
  // The navigation keys go to the list even when it is closed; every other key goes to the text
  // field.
  switch (key) {
    case plat::key::kUp:
    case plat::key::kDown:
    case plat::key::kPageUp:
    case plat::key::kPageDown:
      return list_->KeyDown(key, window, flag);
    default:
      return text_->KeyDown(key, window, flag);
  }
}

int ComboObject::Timer(int id, int flag) {
  if (!IsVisible()) return 0;
  // The caret timer always goes to the text field. Other timers reach the list only while it is
  // open.
  if (id == object_timer::kCaretBlink) return text_->Timer(id, flag);
  return open_ ? list_->Timer(id, flag) : 0;
}

int ComboObject::Notify(plat::Window window, std::uint32_t code, plat::SecondParam value,
                        int flag) {
  if (!IsDescribed()) return 0;
  // Selection notifications are taken only from this combo's own list. Others return 0 so they
  // pass on to their owners.
  auto fromList = value == reinterpret_cast<plat::SecondParam>(list_.get());
  switch (code) {
    case list_notify::kSelectionChanged:
    case list_notify::kSelectedDeleted:
      if (!fromList) return 0;
      TakeListChoice();
      return 1;
    case notify::kScrollerMoved:
      return list_->Notify(window, code, value, flag);
    case notify::kWheel:
      // The wheel closes the list but returns 0, so the wheel is still handled elsewhere.
      if (open_) CloseList(DrawContext::Own());
      return 0;
    case text_field_notify::kEnter:
      // Enter counts only from this combo's own text field.
      if (value != reinterpret_cast<plat::SecondParam>(text_.get())) return 0;
      EnterTyped();
      return 1;
    default:
      return InterfaceObject::Notify(window, code, value, flag);
  }
}

}  // namespace lexo
