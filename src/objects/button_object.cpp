// Button objects: the face machine of each behaviour kind, the skin column of each face, the
// mask that shapes hits and drawing, tooltips, and the caption of text buttons.
#include "objects/button_object.h"

#include <array>

#include "plat/input.h"
#include "window/private_messages.h"
#include "window/ui_font.h"
#include "window/value_readers.h"

namespace lexo {
namespace {

namespace face = button_face;
namespace kind = button_kind;

// Skin column per kind: disabled, then faces 0, 1, 3, 4, 5, 6.
constexpr std::array<std::array<int, 7>, 6> kColumns = {{
    {3, 0, 1, 2, 0, 0, 0},
    {4, 0, 1, 2, 2, 2, 3},
    {4, 0, 0, 0, 1, 2, 3},
    {3, 0, 0, 1, 1, 0, 2},
    {4, 0, 1, 2, 0, 0, 3},
    {6, 0, 1, 2, 5, 4, 3},
}};

// Maps a face to its position in a kColumns row. Slot 0 is the disabled column, and unknown faces
// share the normal face's slot.
int FaceSlot(int f) {
  switch (f) {
    case face::kNormal:
      return 1;
    case face::kHover:
      return 2;
    case face::kPressed:
      return 3;
    case face::kPressedLatched:
      return 4;
    case face::kHoverLatched:
      return 5;
    case face::kLatched:
      return 6;
    default:
      return 1;
  }
}

// Any mouse button held during a move keeps a button from turning to its hover face.
constexpr int kAnyButton = static_cast<int>(plat::mouse_flag::kLeft | plat::mouse_flag::kRight |
                                            plat::mouse_flag::kMiddle);

}  // namespace

ButtonObject::ButtonObject(plat::Window parent, const char* description, std::string_view dataDir,
                           int kind, int state, int userFlag)
    : InterfaceObject(parent, description, kind, state, class_code::kButton), dataDir_(dataDir) {
  // Set before the description check, so undescribed buttons keep the user value too.
  userValue_ = userFlag;
  if (!IsDescribed()) return;
  std::string skinName;
  std::string maskName;
  std::string tooltip;
  const char* cursor = DescriptionRest();
  // The description fields come in order: a quoted skin name, the skin row, the flags, a quoted
  // mask name and a quoted tooltip. NextField steps past each field's separator.
  cursor = NextField(ReadQuoted(cursor, &skinName, kNameCapacity));
  cursor = NextField(ReadInt(cursor, &skinRow_));
  cursor = NextField(ReadInt(cursor, &flags_));
  cursor = NextField(ReadQuoted(cursor, &maskName, kNameCapacity));
  ReadQuoted(cursor, &tooltip);
  AcquireSkin(skinName);
  // The device mask is made only when the mask file loads. Otherwise drawing and hit tests run
  // without a mask.
  if (!maskName.empty() && maskDib_.LoadFile(dataDir_ + maskName)) {
    maskBitmap_.Adopt(maskDib_.ToDevice());
  }
  if (!tooltip.empty()) SetTooltip(tooltip.c_str());
}

ButtonObject::~ButtonObject() {
  // Gives back the skin this button holds in the process picture store.
  if (PictureStore* store = ProcessPictureStore()) store->Release(this, skin_);
}

void ButtonObject::AcquireSkin(std::string_view name) {
  PictureStore* store = ProcessPictureStore();
  if (!store) return;
  // The old skin is given up before the new one is taken. An empty name leaves no skin, and
  // without a store the old skin stays.
  store->Release(this, skin_);
  skin_ = name.empty() ? nullptr : store->Acquire(this, dataDir_ + std::string(name));
}

int ButtonObject::ColumnFor(int kindNumber, int f, bool disabled) {
  // Kinds outside 0–5 use row 0. For example, kind 5 in hover reads slot 2 and gives column 1,
  // while kind 5 disabled gives column 6.
  const auto& row = kColumns[kindNumber >= 0 && kindNumber < 6 ? kindNumber : 0];
  return disabled ? row[0] : row[FaceSlot(f)];
}

int ButtonObject::FacesOf(int kindNumber) {
  const auto& row = kColumns[kindNumber >= 0 && kindNumber < 6 ? kindNumber : 0];
  int most = 0;
  for (int column : row) most = std::max(most, column);
  // The highest column plus one, the disabled column included. Kind 5 gives 7 and kind 3 gives 4.
  return most + 1;
}

int ButtonObject::SetFace(int f, DrawContext redraw) {
  // Answers the face actually applied, or -1 for an undescribed button. For example, a push button
  // asked for kLatched answers kNormal.
  if (!IsDescribed()) return -1;
  // The requested face is read through the kind, so that no kind shows a face its machine
  // never reaches.
  switch (kind_) {
    case kind::kPush:
      if (f == face::kPressedLatched) f = face::kPressed;
      if (f == face::kHoverLatched) f = face::kHover;
      if (f == face::kLatched) f = face::kNormal;
      break;
    case kind::kEscape:
      if (f == face::kHover || f == face::kPressed) f = face::kNormal;
      break;
    case kind::kCheck:
      if (f == face::kHover) f = face::kNormal;
      if (f == face::kHoverLatched) f = face::kLatched;
      break;
    case kind::kRadio:
      if (f == face::kPressedLatched || f == face::kHoverLatched) f = face::kLatched;
      break;
    default:
      break;
  }
  // An unchanged face causes no redraw.
  if (f == face_) return f;
  face_ = f;
  // Remembers a pressed face, so that MouseMove shows the press again when the pointer comes back.
  pendingPress_ = (f == face::kPressed || f == face::kPressedLatched) ? f : 0;
  Invalidate(nullptr, parent_, redraw);
  return f;
}

void ButtonObject::SetSkin(std::string_view name) {
  if (!IsDescribed()) return;
  AcquireSkin(name);
  Invalidate(nullptr, parent_, DrawContext::Own());
}

void ButtonObject::SetSkinRow(int row, DrawContext redraw) {
  if (!IsDescribed()) return;
  skinRow_ = row;
  Invalidate(nullptr, parent_, redraw);
}

void ButtonObject::SetTooltip(const char* text) {
  if (text) {
    tooltip_ = std::string(text);
  } else {
    tooltip_.reset();
  }
  // Arms the tooltip whether text was set or cleared.
  tooltipArmed_ = true;
}

void ButtonObject::GetText(std::string& out) const {
  // Answers the tooltip text, which is empty when there is none.
  out = tooltip_.value_or(std::string());
}

void ButtonObject::Click(DrawContext redraw) {
  if (!IsDescribed()) return;
  // Presses and releases just inside the top-left corner of the bounds, going through the normal
  // mouse handlers with flag 1.
  int x = bounds_.left + 1;
  int y = bounds_.top + 1;
  MouseMove(x, y, 0, parent_, 1);
  MouseDown(x, y, parent_, 1);
  MouseUp(x, y, parent_, 1);
  // Then moves to the real pointer position, or to -1,-1 when the parent is gone. This way the
  // face ends up matching where the pointer really is.
  plat::Point pointer = plat::IsWindow(parent_)
                            ? plat::ScreenToClient(parent_, plat::PointerPosition())
                            : plat::Point{-1, -1};
  MouseMove(pointer.x, pointer.y, 0, parent_, 1);
  Invalidate(nullptr, parent_, redraw);
}

bool ButtonObject::HitsButton(int x, int y, plat::Window window) const {
  if (!HitTest(x, y, window)) return false;
  // Only index 0 of the mask is the button; points outside the mask picture count as inside.
  return maskDib_.IsEmpty() || maskDib_.PixelAt(x - bounds_.left, y - bounds_.top) == 0;
}

void ButtonObject::Redraw(int flag) {
  Invalidate(nullptr, parent_, DrawContext::FromFlag(flag));
}

void ButtonObject::ChangeFace(int f) {
  // Changes the face without touching pendingPress_ and without redrawing; the callers redraw.
  face_ = f;
  PostToParent(notify::kHoverChanged);
}

int ButtonObject::MouseDown(int x, int y, plat::Window window, int flag) {
  if (!Routable(window) || !HitsButton(x, y, window)) return 0;
  // Check buttons never take the hover face, so they press straight from the normal or latched
  // face. Any other face ignores the press and answers 0.
  if (face_ == face::kHover || (face_ == face::kNormal && kind_ == kind::kCheck)) {
    pendingPress_ = face::kPressed;
    face_ = face::kPressed;
    PostToParent(notify::kPressed);
    // Pressing cancels a waiting tooltip. If the tooltip is still armed, only its timers stop. If
    // it has been shown (Timer disarms it), it is hidden and armed again.
    if (tooltip_) {
      tooltipWaiting_ = false;
      if (tooltipArmed_) {
        PostToParent(notify::kStopTimers);
      } else {
        PostToParent(notify::kHideTooltip);
        tooltipArmed_ = true;
      }
    }
  } else if (face_ == face::kHoverLatched || (face_ == face::kLatched && kind_ == kind::kCheck)) {
    pendingPress_ = face::kPressedLatched;
    face_ = face::kPressedLatched;
    PostToParent(notify::kPressedLatched);
  } else {
    return 0;
  }
  Redraw(flag);
  return 1;
}

int ButtonObject::MouseUp(int x, int y, plat::Window window, int flag) {
  if (!Routable(window) || (state_ & object_state::kDisabled)) return 0;
  bool hit = HitsButton(x, y, window);
  int next;
  // From a press: push buttons go back to hover, check and radio buttons latch, and the other
  // kinds go to hover-latched. From a latched press: escape and check buttons go back to normal,
  // and the rest go to hover.
  if (face_ == face::kPressed) {
    if (kind_ == kind::kPush) {
      next = face::kHover;
    } else if (kind_ == kind::kCheck || kind_ == kind::kRadio) {
      next = face::kLatched;
    } else {
      next = face::kHoverLatched;
    }
  } else if (face_ == face::kPressedLatched) {
    next = (kind_ == kind::kEscape || kind_ == kind::kCheck) ? face::kNormal : face::kHover;
  } else {
    // A release after the pointer was dragged off leaves the face alone and forgets the pending
    // press.
    if (face_ == face::kNormal || face_ == face::kLatched) pendingPress_ = 0;
    return 0;
  }
  face_ = next;
  pendingPress_ = 0;
  // Faces numbered no higher than hover are reported as unlatched releases, and the rest as
  // latched ones.
  PostToParent(next <= face::kHover ? notify::kReleasedNormal : notify::kReleasedLatched);
  // Push buttons with the report flag also send the release synchronously, with 1.
  if (kind_ == kind::kPush && (flags_ & kReportReleaseFlag)) {
    SendToParent(notify::kButtonReleased, 1);
  }
  Redraw(flag);
  // The face changes even when the release is off the button, but only a release on it answers 1.
  return hit ? 1 : 0;
}

int ButtonObject::MouseMove(int x, int y, int keys, plat::Window window, int flag) {
  if (!IsVisible()) return 0;
  bool hit = HitsButton(x, y, window);
  bool held = (keys & kAnyButton) != 0;
  int old = face_;
  switch (face_) {
    case face::kNormal:
      // Coming back over a button whose press is still pending shows the press again. Escape and
      // check buttons never hover from the normal face, and neither does any button while a mouse
      // button is held.
      if (hit && pendingPress_ == face::kPressed) {
        ChangeFace(face::kPressed);
      } else if (hit && !held && kind_ != kind::kEscape && kind_ != kind::kCheck) {
        ChangeFace(face::kHover);
        if (tooltipArmed_ && tooltip_) {
          tooltipWaiting_ = true;
          // Unlike the restart in kHover, this delay is sent synchronously and carries the object
          // itself.
          SendToParent(notify::kStartTooltipDelay, Self());
        }
      }
      break;
    case face::kHover:
      // Every move restarts the delay, so the tooltip needs the pointer to rest.
      if (tooltip_) {
        tooltipWaiting_ = false;
        PostToParent(notify::kStopTimers);
      }
      if (hit) {
        if (tooltip_ && tooltipArmed_) {
          tooltipWaiting_ = true;
          PostToParent(notify::kStartTooltipDelay);
        }
        break;
      }
      ChangeFace(face::kNormal);
      if (tooltip_) {
        PostToParent(notify::kHideTooltip);
        tooltipArmed_ = true;
      }
      break;
    case face::kPressed:
      // The pending press stays, so coming back shows the press again.
      if (!hit) ChangeFace(face::kNormal);
      break;
    case face::kPressedLatched:
    case face::kHoverLatched:
      if (!hit) ChangeFace(face::kLatched);
      break;
    case face::kLatched:
      // Check and radio buttons never take the hover-latched face.
      if (hit && pendingPress_ == face::kPressedLatched) {
        ChangeFace(face::kPressedLatched);
      } else if (hit && !held && kind_ != kind::kCheck && kind_ != kind::kRadio) {
        ChangeFace(face::kHoverLatched);
      }
      break;
    default:
      break;
  }
  if (face_ != old) Redraw(flag);
  return hit ? 1 : 0;
}

int ButtonObject::Timer(int id, int) {
  // Only the tooltip timer counts, and only for a visible, enabled button whose delay is still
  // waiting.
  if (id != static_cast<int>(kTooltipTimer) || !IsVisible() || (state_ & object_state::kDisabled) ||
      !tooltipWaiting_) {
    return 0;
  }
  PostToParent(notify::kShowTooltip);
  // Disarming makes the next press or leave hide the shown tooltip.
  tooltipArmed_ = false;
  tooltipWaiting_ = false;
  return 1;
}

void ButtonObject::Draw(DrawContext context) {
  if (!context) return;
  plat::Rect area = DrawArea();
  // An empty clipped area skips opening a canvas at all.
  if (area.IsEmpty()) return;
  OpenedContext canvas(context, parent_);
  if (!canvas) return;
  DrawFace(*canvas.Canvas(), area);
  FinishDraw();
}

void ButtonObject::DrawFace(plat::Canvas& canvas, const plat::Rect& area) const {
  if (!skin_ || skin_->Picture().IsEmpty()) return;
  const Bitmap& skin = skin_->Picture();
  int width = bounds_.Width();
  int dx = area.left - bounds_.left;
  int dy = area.top - bounds_.top;
  // Each face column in the skin is one button width wide, and the skin row is a y offset in
  // pixels. dx and dy keep a partial redraw aligned with the skin.
  int sourceX = dx + Column() * width;
  int sourceY = dy + skinRow_;
  if (maskBitmap_.IsEmpty()) {
    skin.Blit(canvas, area.left, area.top, area.Width(), area.Height(), sourceX, sourceY);
    return;
  }
  // Where the mask's second column is white the destination shows through.
  skin.Blit(canvas, area.left, area.top, area.Width(), area.Height(), sourceX, sourceY,
            plat::rop::kSourceInvert);
  maskBitmap_.Blit(canvas, area.left, area.top, area.Width(), area.Height(), dx + width, dy,
                   plat::rop::kSourceAnd);
  skin.Blit(canvas, area.left, area.top, area.Width(), area.Height(), sourceX, sourceY,
            plat::rop::kSourceInvert);
}

TextButtonObject::TextButtonObject(plat::Window parent, const char* description,
                                   std::string_view dataDir, int kind, int state, int userFlag)
    : ButtonObject(parent, description, dataDir, kind, state, userFlag) {
  if (!IsDescribed()) return;
  const char* cursor = description;
  // Skips the five fields the base already read; the text rectangle follows them, relative to the
  // button.
  for (int field = 0; field < 5; ++field) cursor = SkipField(cursor);
  ReadRect(cursor, &textRect_);
}

void TextButtonObject::SetCaption(std::string_view text, DrawContext redraw) {
  // At most 255 characters: the caption is drawn from a 256-byte buffer with its terminator.
  caption_.assign(text.substr(0, std::min(text.size(), kMaxCaption)));
  if (!IsDescribed()) return;
  plat::Rect area = textRect_.Offset(bounds_.left, bounds_.top);
  // Widened by the pressed offset, so that both the shifted and the unshifted caption get
  // repainted.
  area.right += kPressedOffset.x;
  area.bottom += kPressedOffset.y;
  Invalidate(&area, parent_, redraw);
}

void TextButtonObject::DrawCaption(plat::Canvas& canvas, plat::Point origin,
                                   plat::Colour colour) const {
  if (caption_.empty()) return;
  namespace tf = plat::text_format;
  canvas.Save();
  canvas.SelectFont(font_ ? font_ : UiFont());
  canvas.SetBackMode(plat::BackgroundMode::Transparent);
  canvas.SetTextColour(colour);
  plat::Rect box = textRect_.Offset(origin.x, origin.y);
  plat::Rect measure = box;
  canvas.DrawText(caption_, measure, tf::kCalculateRect | tf::kWordBreak | tf::kNoPrefix);
  // Word-wrapped text centres only across; the block is centred down by hand.
  plat::Rect place = box;
  // For example, a box 40 high holding text measured at 16 starts the text 12 down.
  place.top += (box.Height() - measure.Height()) / 2;
  place.bottom = place.top + measure.Height();
  canvas.DrawText(caption_, place, tf::kCentre | tf::kWordBreak | tf::kNoPrefix | tf::kNoClip);
  canvas.Restore();
}

void TextButtonObject::Draw(DrawContext context) {
  if (!context) return;
  plat::Rect area = DrawArea();
  if (area.IsEmpty()) return;
  OpenedContext canvas(context, parent_);
  if (!canvas) return;
  plat::Canvas& dc = *canvas.Canvas();
  DrawFace(dc, area);
  plat::Colour colour = 0;
  // Only a state exactly equal to disabled gets the disabled colour. Every other face draws in
  // colour 0.
  if (state_ == object_state::kDisabled) {
    colour = kDisabledColour;
  } else if (GetFace() == button_face::kHover) {
    colour = kHoverColour;
  }
  plat::Point origin{bounds_.left, bounds_.top};
  if (GetFace() == button_face::kPressed) {
    origin.x += kPressedOffset.x;
    origin.y += kPressedOffset.y;
  }
  dc.Save();
  // Clipping to the area keeps the caption from painting outside a partial redraw.
  dc.IntersectClip(area);
  DrawCaption(dc, origin, colour);
  dc.Restore();
  FinishDraw();
}

plat::DeviceBitmap TextButtonObject::RenderFace() const {
  // An empty bitmap is answered as it is when it cannot be made.
  plat::DeviceBitmap face(bounds_.Width(), bounds_.Height());
  if (face.IsEmpty()) return face;
  plat::Canvas canvas = plat::Canvas::ForBitmap(face);
  if (const StoredPicture* skin = Skin(); skin && !skin->Picture().IsEmpty()) {
    // Always the skin's first column at the skin row, with the caption unshifted in colour 0,
    // whatever the current face is.
    skin->Picture().Blit(canvas, 0, 0, bounds_.Width(), bounds_.Height(), 0, SkinRow());
  }
  DrawCaption(canvas, {0, 0}, 0);
  return face;
}

}  // namespace lexo
