// The article button bar: layout for a width, refresh of its objects' states, and the
// translation of its objects' actions into requests to its parent.
#include "controls/media_button_bar.h"

#include "objects/button_object.h"
#include "window/private_messages.h"

namespace lexo {
namespace {

// Writes the bar's own section name into the caller's record and hands the same record back, so
// the base constructor reads the bar's section from it.
PopupCreateInfo& BarRecord(PopupCreateInfo& record) {
  record.section = kMediaButtonBarName;
  return record;
}

// Maps a topic kind to the row of BACK's picture, and any unlisted kind gets row 0. Example: kind
// 11 gives row 4, which SetSkinRow receives as 4 * 24 = 96.
int BackKindOf(int topicKind) {
  switch (topicKind) {
    case 0:
      return 1;
    case 1:
      return 3;
    case 11:
      return 4;
    case 20:
      return 2;
    default:
      return 0;
  }
}

}  // namespace

// The flag is kept as 1 or 0, and Start then puts BACK in state 2. That is the same state
// SetBackKind(-1) uses, so BACK stays off until a topic kind is set.
MediaButtonBar::MediaButtonBar(PopupCreateInfo& record, plat::Window owner, bool hasCloseFull)
    : PopupWindow(kMediaButtonBarName, BarRecord(record), owner),
      hasCloseFull_(hasCloseFull ? 1 : 0) {
  Start();
}

// The copy always has CLOSE and FULL and starts in mode 0. It keeps the other bar's BACK row, but
// Start still shows BACK in state 2; the copied backState_ only comes back through a Refresh in
// mode 1.
MediaButtonBar::MediaButtonBar(const MediaButtonBar& other, PopupCreateInfo& record)
    : PopupWindow(kMediaButtonBarName, BarRecord(record), other.Owner()),
      hasCloseFull_(1),
      mode_(0),
      backState_(other.backState_),
      backKind_(other.backKind_),
      topicContext_(other.topicContext_) {
  // SetSkinRow exists only on ButtonObject, so a missing BACK, or a BACK of another type, keeps
  // its picture.
  if (auto* back = dynamic_cast<ButtonObject*>(FindObject("BACK"))) {
    back->SetSkinRow(backKind_ * kBackRowHeight, DrawContext::None());
  }
  Start();
}

void MediaButtonBar::Start() {
  SetStateOf("BACK", 2, false);
}

// A missing object measures 0 by 0, so Layout and Refresh give it no room.
plat::Size MediaButtonBar::SizeOf(const char* name) const {
  InterfaceObject* object = FindObject(name);
  if (!object) return {};
  plat::Rect bounds = object->GetBounds();
  return {bounds.Width(), bounds.Height()};
}

void MediaButtonBar::PlaceObject(const char* name, int x, int y) {
  if (InterfaceObject* object = FindObject(name)) {
    object->MoveSize(x, y, -1, -1, DrawContext::None());
  }
}

void MediaButtonBar::SetStateOf(const char* name, int state, bool redraw) {
  if (InterfaceObject* object = FindObject(name)) {
    object->SetState(state, redraw ? DrawContext::Own() : DrawContext::None());
  }
}

// Lays out the right group (CLOSE, FULL, DUBLE) from the right edge, each centred vertically and 2
// px in from what is left. The left group shares what remains. Example: width 400, right buttons
// 20 wide, left buttons 30 wide, CLOSE and FULL shown: CLOSE x 378, FULL 358, DUBLE 338; then 360
// - 47 - 120 = 193, gap 48, left x 25, 103, 181, 259.
void MediaButtonBar::Layout(int width, int height) {
  int margin = 25;
  int spare = 0;
  plat::Size close = SizeOf("CLOSE");
  plat::Size full = SizeOf("FULL");
  plat::Size duble = SizeOf("DUBLE");
  if (hasCloseFull_) {
    PlaceObject("CLOSE", width - close.width - 2, (height - close.height) / 2);
    width -= close.width;
    PlaceObject("FULL", width - full.width - 2, (height - full.height) / 2);
    width -= full.width;
  } else {
    // Without CLOSE and FULL their widths are still taken from the left group's share, so the left
    // buttons keep the same spacing either way.
    spare = close.width + full.width + 2;
  }
  PlaceObject("DUBLE", width - duble.width - 2, (height - duble.height) / 2);
  width -= duble.width + spare + margin + 2;
  static constexpr const char* kLeftGroup[] = {"OUTLINE", "FIND", "SEEALSO", "BACK"};
  for (const char* name : kLeftGroup) width -= SizeOf(name).width;
  // On overflow the margin absorbs the shortfall and the gap becomes 0. Example: width -10 gives
  // margin 15; the margin can go below zero.
  if (width < 0) {
    margin += width;
    width = 0;
  }
  // Four gaps are taken for four buttons, so the last quarter is slack after BACK.
  int gap = width / 4;
  int x = margin;
  for (const char* name : kLeftGroup) {
    plat::Size size = SizeOf(name);
    // The left group sits on the bottom edge rather than being centred.
    PlaceObject(name, x, height - size.height);
    x += size.width + gap;
  }
}

int MediaButtonBar::MoveTo(int x, int y, int width, int height, int repaint) {
  // Objects are placed for the new size before the base moves the window, so the full repaint
  // below shows them in place.
  Layout(width, height);
  int moved = PopupWindow::MoveTo(x, y, width, height, repaint);
  Invalidate(nullptr, true);
  Update();
  return moved;
}

int MediaButtonBar::MoveToRect(const plat::Placement& placement, int repaint) {
  return MoveTo(placement.x, placement.y, placement.width, placement.height, repaint);
}

// Re-places only the right group, for the current client size, and recomputes every enable state.
// Stored left-group states are applied only when a mode is given.
void MediaButtonBar::Refresh(int hasCloseFull, int mode, bool repaint) {
  if (hasCloseFull != -1) hasCloseFull_ = hasCloseFull;
  bool modeGiven = mode != -1;
  if (modeGiven) mode_ = mode;
  plat::Rect client = plat::ClientRect(window_);
  int width = client.Width();
  int height = client.Height();
  if (hasCloseFull_) {
    // CLOSE sits one pixel further left here than the layout puts it.
    plat::Size close = SizeOf("CLOSE");
    PlaceObject("CLOSE", width - close.width - 3, (height - close.height) / 2);
    width -= close.width;
    plat::Size full = SizeOf("FULL");
    PlaceObject("FULL", width - full.width - 2, (height - full.height) / 2);
    width -= full.width;
  }
  plat::Size duble = SizeOf("DUBLE");
  PlaceObject("DUBLE", width - duble.width - 2, (height - duble.height) / 2);
  // CLOSE and FULL are enabled (0) only with the flag set and a nonzero mode. DUBLE is enabled in
  // a nonzero mode unless the flag is 2, so flag 2 shows CLOSE and FULL with DUBLE off.
  int closeFull = (hasCloseFull_ && mode_) ? 0 : 2;
  SetStateOf("CLOSE", closeFull, false);
  SetStateOf("FULL", closeFull, false);
  SetStateOf("DUBLE", (hasCloseFull_ != 2 && mode_) ? 0 : 2, false);
  if (modeGiven) {
    if (mode_ == 1) {
      // Mode 1 restores the states recorded by SetObjectState and SetBackKind. Any other given
      // mode forces OUTLINE, FIND and SEEALSO to 1 and BACK to 2.
      SetStateOf("OUTLINE", outlineOff_ ? outlineOff_ : 0, false);
      SetStateOf("FIND", 0, false);
      SetStateOf("SEEALSO", seeAlsoOff_ ? seeAlsoOff_ : 0, false);
      SetStateOf("BACK", backState_ ? backState_ : 0, false);
    } else {
      SetStateOf("OUTLINE", 1, false);
      SetStateOf("FIND", 1, false);
      SetStateOf("SEEALSO", 1, false);
      SetStateOf("BACK", 2, false);
    }
  }
  if (repaint && window_) {
    Invalidate(nullptr, true);
    Update();
  }
}

// Records the state so a later Refresh in mode 1 can restore it, and redraws at once. Other codes
// are ignored.
void MediaButtonBar::SetObjectState(std::uint32_t code, int state) {
  switch (code) {
    case bar_request::kSeeAlso:
      seeAlsoOff_ = state;
      SetStateOf("SEEALSO", state, true);
      break;
    case bar_request::kOutline:
      outlineOff_ = state;
      SetStateOf("OUTLINE", state, true);
      break;
    case bar_request::kBack:
      backState_ = state;
      SetStateOf("BACK", state, true);
      break;
    default:
      break;
  }
}

int MediaButtonBar::ObjectState(std::uint32_t code) const {
  switch (code) {
    case bar_request::kSeeAlso:
      return seeAlsoOff_;
    case bar_request::kOutline:
      return outlineOff_;
    case bar_request::kBack:
      return backState_;
    default:
      // Codes other than the three stored ones answer 2.
      return 2;
  }
}

// The topic context is stored even for -1. For -1 the old picture row is kept.
void MediaButtonBar::SetBackKind(int topicKind, const void* topicContext) {
  topicContext_ = topicContext;
  if (topicKind == -1) {
    backState_ = 2;
    SetStateOf("BACK", 2, true);
    return;
  }
  backKind_ = BackKindOf(topicKind);
  if (auto* back = dynamic_cast<ButtonObject*>(FindObject("BACK"))) {
    back->SetSkinRow(backKind_ * kBackRowHeight, DrawContext::Own());
  }
  // Outside mode 1 the new 0 state is only recorded; it appears at the next Refresh with mode 1.
  if (mode_ == 1) SetStateOf("BACK", 0, true);
  backState_ = 0;
}

void MediaButtonBar::ShowAgain(const char* name) {
  // The request may have hidden the button (a lone view has no FULL, four views no DUBLE).
  InterfaceObject* object = FindObject(name);
  if (object && (object->State() & object_state::kHidden) == 0) SetStateOf(name, 0, true);
}

// Turns the bar's object actions into requests to the owner. Action 6 and any other code fall
// through to the base.
Answer MediaButtonBar::OnNotify(std::uint32_t code, SecondParam value) {
  auto self = reinterpret_cast<SecondParam>(this);
  switch (code) {
    case notify::kActionBase + 1:
      return SendToOwner(bar_request::kFind, 0);
    case notify::kActionBase + 2:
      // FULL and DUBLE pass the bar itself as sender, then the pressed button is put back to
      // normal by ShowAgain.
      SendToOwner(bar_request::kFull, self);
      ShowAgain("FULL");
      return 0;
    case notify::kActionBase + 3:
      SendToOwner(bar_request::kDouble, self);
      ShowAgain("DUBLE");
      return 0;
    case notify::kActionBase + 4:
      // CLOSE is posted rather than sent, so the owner handles it after this call has returned.
      plat::PostMessage(owner_, WM_XNOTIFY, bar_request::kClose, self);
      return 0;
    case notify::kActionBase + 5:
      return SendToOwner(bar_request::kSeeAlso, 0);
    case notify::kActionBase + 7:
      return SendToOwner(bar_request::kOutline, 0);
    case notify::kActionBase + 8:
      return SendToOwner(bar_request::kBack, self);
    default:
      return PopupWindow::OnNotify(code, value);
  }
}

Answer MediaButtonBar::OnLeftDown(FirstParam first, SecondParam second) {
  // A click on an inactive bar first asks the owner to activate it. The click still goes to the
  // base.
  if (!active_) SendToOwner(bar_request::kActivate, reinterpret_cast<SecondParam>(this));
  return PopupWindow::OnLeftDown(first, second);
}

// The BACK menu needs both the right press and the right release inside BACK. The press is not
// passed to the base.
Answer MediaButtonBar::OnRightDown(FirstParam, SecondParam second) {
  InterfaceObject* back = FindObject("BACK");
  backPressed_ = back && back->GetBounds().Contains(plat::PointOf(second));
  return 0;
}

Answer MediaButtonBar::OnRightUp(FirstParam first, SecondParam second) {
  InterfaceObject* back = FindObject("BACK");
  bool inside = back && back->GetBounds().Contains(plat::PointOf(second));
  if (backPressed_ && inside) SendToOwner(bar_request::kBackMenu, 0);
  backPressed_ = false;
  return PopupWindow::OnRightUp(first, second);
}

}  // namespace lexo
