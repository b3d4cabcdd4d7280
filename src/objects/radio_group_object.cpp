// Radio groups: members read from section BUTTON, the selection kept by the notifications the
// group sends itself, and every drawing and moving operation passed on to the members.
#include "objects/radio_group_object.h"

#include <algorithm>

#include "plat/profile.h"
#include "window/private_messages.h"
#include "window/value_readers.h"

namespace lexo {
namespace {

constexpr std::size_t kSubValueBuffer = 256;

plat::Rect Union(const plat::Rect& a, const plat::Rect& b) {
  // An empty rectangle acts as the identity, so the default-constructed cover in CoverMembers
  // starts from the first member that has bounds.
  if (a.IsEmpty()) return b;
  if (b.IsEmpty()) return a;
  return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
          std::max(a.bottom, b.bottom)};
}

}  // namespace

RadioGroupObject::RadioGroupObject(plat::Window parent, const char* description,
                                   std::string_view file, std::string_view dataDir, bool unchecked)
    : InterfaceObject(parent, description, unchecked ? 1 : 0, 0, class_code::kRadioGroup) {
  // An undescribed group has no members and current_ stays -1.
  if (!IsDescribed()) return;
  std::int16_t count = 0;
  // The count is read as a 16-bit value before the key words.
  const char* cursor = NextField(ReadShort(DescriptionRest(), &count));
  // A negative count reads as none; the members are the key words actually written, up to
  // the count, so the count never sizes anything by itself.
  plat::Profile profile(file);
  int memberKind = unchecked ? button_kind::kExchange : button_kind::kRadio;
  // Members stop at the count, at a null cursor, or after a word with no following comma. So
  // "3,a,b" yields two members. An empty or unknown key still adds an undescribed member, which
  // keeps member indices in the order of the key words.
  for (int i = 0; i < count && cursor; ++i) {
    std::string key;
    const char* comma = ReadWord(cursor, &key, kWordCapacity);
    cursor = NextField(comma);
    std::string value =
        key.empty() ? std::string() : profile.ReadString("BUTTON", key, {}, kSubValueBuffer);
    auto member = std::make_unique<ButtonObject>(parent, value.empty() ? nullptr : value.c_str(),
                                                 dataDir, memberKind, 0);
    if (member->IsDescribed()) {
      // Member positions from section BUTTON are relative to the group, so each described member
      // is shifted by the group's top-left corner.
      member->OffsetBy(bounds_.left, bounds_.top, DrawContext::None());
    }
    members_.push_back(std::move(member));
    if (!comma) break;
  }
  // When any member has bounds, the group's bounds become the union of its members' bounds.
  CoverMembers();
  if (!unchecked && !members_.empty()) {
    // RADIO latches its first member silently, with no redraw and no notification to the parent.
    members_[0]->SetFace(button_face::kLatched, DrawContext::None());
    current_ = 0;
  }
}

RadioGroupObject::~RadioGroupObject() = default;

void RadioGroupObject::CoverMembers() {
  plat::Rect cover;
  for (const auto& member : members_) cover = Union(cover, member->GetBounds());
  if (!cover.IsEmpty()) bounds_ = cover;
}

ButtonObject* RadioGroupObject::Member(int index) const {
  return InRange(index) ? members_[static_cast<std::size_t>(index)].get() : nullptr;
}

int RadioGroupObject::Select(int index, DrawContext redraw) {
  // Select also covers the disabled state, which Notify does not check.
  if (!IsDescribed() || (state_ & object_state::kDisabled) || !InRange(index)) return 0;
  if (index != current_) {
    if (ButtonObject* old = Member(current_)) old->SetFace(button_face::kNormal, redraw);
    previous_ = current_;
    current_ = index;
  }
  // The face is set even when the index is already current. previous_ changes only when the
  // selection moves.
  Member(index)->SetFace(button_face::kLatched, redraw);
  return 1;
}

void RadioGroupObject::SelectNone(DrawContext redraw) {
  if (ButtonObject* old = Member(current_)) old->SetFace(button_face::kNormal, redraw);
  // previous_ is not overwritten with -1, so repeated calls keep the last real choice.
  if (current_ != -1) previous_ = current_;
  current_ = -1;
}

int RadioGroupObject::IndexOf(const ButtonObject* member) const {
  for (int i = 0; i < MemberCount(); ++i) {
    if (members_[static_cast<std::size_t>(i)].get() == member) return i;
  }
  return -1;
}

void RadioGroupObject::SetMemberTooltip(int index, const char* text) {
  if (ButtonObject* member = Member(index)) member->SetTooltip(text);
}

int RadioGroupObject::MemberState(int index) const {
  const ButtonObject* member = Member(index);
  return member ? member->GetFace() : -1;
}

void RadioGroupObject::Show(int show, DrawContext redraw) {
  if (!IsDescribed()) return;
  // The group and its members are shown without drawing, followed by one repaint. A hidden group
  // repaints the parent under its bounds; otherwise Invalidate forwards to the members.
  InterfaceObject::Show(show, DrawContext::None());
  for (auto& member : members_) member->Show(show, DrawContext::None());
  if (IsHidden() && redraw) {
    RepaintParentUnder(bounds_);
  } else {
    Invalidate(nullptr, parent_, redraw);
  }
}

void RadioGroupObject::SetParent(plat::Window window) {
  if (!IsDescribed()) return;
  InterfaceObject::SetParent(window);
  for (auto& member : members_) member->SetParent(window);
}

void RadioGroupObject::MoveSize(int x, int y, int width, int height, DrawContext redraw) {
  if (!IsDescribed()) return;
  // Members keep their layout; the group's own size follows from them.
  int dx = x - bounds_.left;
  int dy = y - bounds_.top;
  plat::Rect old = bounds_;
  for (auto& member : members_) member->OffsetBy(dx, dy, DrawContext::None());
  InterfaceObject::MoveSize(x, y, width, height, DrawContext::None());
  CoverMembers();
  if (!redraw) return;
  // The old rectangle is invalidated so the area the group left is repainted.
  if (IsVisible() && plat::IsWindow(parent_)) plat::Invalidate(parent_, &old, true);
  Invalidate(nullptr, parent_, redraw);
}

void RadioGroupObject::ClipSelf(plat::Window window, DrawContext context) {
  if (!Routable(window)) return;
  for (auto& member : members_) member->ClipSelf(window, context);
}

int RadioGroupObject::Invalidate(const plat::Rect* rect, plat::Window window, DrawContext redraw) {
  if (!Routable(window)) return 0;
  int drawn = 0;
  for (auto& member : members_) drawn |= member->Invalidate(rect, window, redraw);
  // The group has no drawing of its own; the members invalidate themselves, so the group's dirty
  // flag is simply cleared.
  dirty_ = false;
  return drawn;
}

void RadioGroupObject::Draw(DrawContext context) {
  if (!IsVisible()) return;
  for (auto& member : members_) member->Draw(context);
}

int RadioGroupObject::MouseDown(int x, int y, plat::Window window, int flag) {
  if (!Routable(window) || !HitTest(x, y, window)) return 0;
  for (int i = 0; i < MemberCount(); ++i) {
    if (members_[static_cast<std::size_t>(i)]->MouseDown(x, y, window, flag)) {
      // The pressed member is stored one-based so that 0 can mean none. A hit inside the group
      // that no member takes still returns 1.
      pressed_ = i + 1;
      break;
    }
  }
  return 1;
}

int RadioGroupObject::MouseUp(int x, int y, plat::Window window, int flag) {
  if (!Routable(window) || pressed_ == 0) return 0;
  int index = pressed_ - 1;
  // pressed_ is cleared before forwarding, so a later release is never routed to the same member
  // twice.
  pressed_ = 0;
  ButtonObject* member = Member(index);
  if (!member) return 0;
  int taken = member->MouseUp(x, y, window, flag);
  if (taken) {
    // The member's face after the release decides the notification, with hover faces counted too.
    // The group sends it to its own Notify, which updates current_ and posts to the parent.
    int f = member->GetFace();
    if (f == button_face::kLatched || f == button_face::kHoverLatched) {
      Notify(window, notify::kMemberLatched, index, flag);
    } else if (f == button_face::kNormal || f == button_face::kHover) {
      Notify(window, notify::kMemberUnlatched, index, flag);
    }
  }
  return taken;
}

int RadioGroupObject::MouseMove(int x, int y, int keys, plat::Window window, int flag) {
  if (!IsVisible()) return 0;
  // While a member is pressed, moves go only to it. With pressed_ 0, Member(-1) is null, so every
  // member gets the move and their results are summed.
  if (ButtonObject* member = Member(pressed_ - 1))
    return member->MouseMove(x, y, keys, window, flag);
  int sum = 0;
  for (auto& member : members_) sum += member->MouseMove(x, y, keys, window, flag);
  return sum;
}

int RadioGroupObject::Timer(int id, int flag) {
  if (!IsVisible()) return 0;
  for (auto& member : members_) {
    // The first member that takes the timer ends the loop.
    if (member->Timer(id, flag)) return 1;
  }
  return 0;
}

int RadioGroupObject::Notify(plat::Window window, std::uint32_t code, plat::SecondParam value,
                             int flag) {
  if (!IsDescribed()) return 0;
  int index = static_cast<int>(value);
  if (code == notify::kMemberLatched) {
    // Latching the member that is already current does nothing and returns 0.
    if (index == current_ || !InRange(index)) return 0;
    if (ButtonObject* old = Member(current_)) {
      old->SetFace(button_face::kNormal, DrawContext::FromFlag(flag));
      previous_ = current_;
      // When a previous member existed, kSelectionCleared is posted before kSelectionChanged. With
      // no current member, only kSelectionChanged is posted.
      PostToParent(notify::kSelectionCleared);
    }
    current_ = index;
    PostToParent(notify::kSelectionChanged);
    return 1;
  }
  if (code == notify::kMemberUnlatched) {
    // Only an unlatch of the current member clears the selection. Any other index is ignored.
    if (index != current_ || !InRange(index)) return 0;
    Member(index)->SetFace(button_face::kNormal, DrawContext::FromFlag(flag));
    previous_ = current_;
    current_ = -1;
    PostToParent(notify::kSelectionCleared);
    return 1;
  }
  return InterfaceObject::Notify(window, code, value, flag);
}

}  // namespace lexo
