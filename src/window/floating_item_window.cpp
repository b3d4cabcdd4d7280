// The floating item window: placing and unrolling it for each mode, drawing its picture and
// passing the mouse on to its owner.
#include "window/floating_item_window.h"

#include "plat/input.h"
#include "plat/runtime.h"

namespace lexo {

namespace {

namespace tf = plat::text_format;

}  // namespace

// Registers the class with the arrow cursor and the double-click style; OnLeftDouble handles the
// double clicks that style asks for.
xListItemWindowClass::xListItemWindowClass()
    : DefaultWindowClass("xListItemWindowClass", nullptr, plat::CursorShape::Arrow, 0,
                         plat::class_style::kDoubleClicks) {}

xListItemWindowClass::~xListItemWindowClass() {
  Destroy();
}

// The font is stored before the window exists, so every later measure and paint has it. The popup
// starts at 1 by 1 pixels and stays hidden until a Show method places it; the result tells whether
// creation succeeded.
bool xListItemWindowClass::Create(plat::Window mainWindow, std::shared_ptr<const plat::Font> font) {
  font_ = std::move(font);
  return static_cast<bool>(
      CreateOwnWindow(ClassName(), "", plat::window_style::kPopup, 0, {0, 0, 1, 1}, mainWindow));
}

// Every Show method ends here: the window goes topmost and visible without being activated.
// Capture keeps moves outside the popup reaching OnMouseMove, which is how modes 1, 3 and 6 notice
// the pointer leaving freeRect_.
void xListItemWindowClass::PlaceAndShow(const plat::Rect& screenRect) {
  plat::PlaceRequest request;
  request.order = plat::ZOrder::Topmost;
  request.frame = screenRect;
  request.show = true;
  request.noActivate = true;
  plat::PlaceWindow(window_, request);
  // Tooltips let the mouse through; the other modes follow it.
  if (mode_ != 2 && mode_ != 5) plat::SetCapture(window_);
}

// Mode 1 asks the source for its window on each call; otherwise the window stored by a Show method
// is used.
plat::Window xListItemWindowClass::OwnerWindow() const {
  if (mode_ == 1 && source_) return source_->SourceWindow();
  return ownerWindow_;
}

// offset_ is the popup's client origin measured from the owner's client origin. Example: item at
// screen (300,200) and owner client origin at (250,150) give offset (50,50), so a click at (4,3)
// in the popup reaches the owner as (54,53).
SecondParam xListItemWindowClass::ToOwner(SecondParam point) const {
  plat::Point p = plat::PointOf(point);
  return plat::PointParam({p.x + offset_.x, p.y + offset_.y});
}

void xListItemWindowClass::ShowListItem(FloatingItemSource* source, int item,
                                        const plat::Rect& itemScreenRect,
                                        const plat::Rect& freeScreenRect,
                                        std::shared_ptr<const plat::Font> listFont, bool selected) {
  // Without a created window or a source nothing changes, the previous mode included.
  if (!window_ || !source) return;
  mode_ = 1;
  source_ = source;
  itemFont_ = std::move(listFont);
  selected_ = selected;
  text_ = source->ItemText(item);
  freeRect_ = freeScreenRect;
  plat::Point origin = plat::ClientToScreen(source->SourceWindow(), {0, 0});
  // The popup covers the item rectangle exactly, so its client origin is the item's top-left
  // corner.
  offset_ = {itemScreenRect.left - origin.x, itemScreenRect.top - origin.y};
  unrolling_ = false;
  PlaceAndShow(itemScreenRect);
  // Erase and repaint at once, so the new text appears even when the popup was already showing at
  // this spot.
  plat::Invalidate(window_, nullptr, true);
  Update();
}

void xListItemWindowClass::ShowRequestItem(plat::Window listWindow,
                                           const FloatingItemRequest& request,
                                           const plat::Rect& freeScreenRect) {
  // Only a list window holding the keyboard focus gets its item shown; otherwise the call is
  // ignored.
  if (!window_ || plat::FocusWindow() != listWindow) return;
  mode_ = 3;
  source_ = nullptr;
  ownerWindow_ = listWindow;
  request_ = request;
  text_ = request.text;
  freeRect_ = freeScreenRect;
  plat::Point origin = plat::ClientToScreen(listWindow, {0, 0});
  offset_ = {request.itemRect.left - origin.x, request.itemRect.top - origin.y};
  unrolling_ = false;
  PlaceAndShow(request.itemRect);
  plat::Invalidate(window_, nullptr, true);
  Update();
}

void xListItemWindowClass::ShowTextBox(int mode, plat::Window owner,
                                       const FloatingItemRequest& request) {
  if (!window_) return;
  mode_ = mode == 6 ? 6 : 4;
  source_ = nullptr;
  ownerWindow_ = owner;
  request_ = request;
  text_ = request.text;
  plat::Canvas measure;
  measure.SelectFont(font_);
  // Only the width is fixed, and DrawText with kCalculateRect fills in the height. Example:
  // wrapWidth 200 measuring 180 by 45 with padding 2 makes a 184 by 49 box, 16 pixels right of and
  // below the pointer.
  plat::Rect extent{0, 0, request.wrapWidth, 0};
  measure.DrawText(text_, extent, tf::kWordBreak | tf::kCalculateRect | tf::kNoPrefix);
  plat::Point pointer = plat::PointerPosition();
  plat::Placement box{pointer.x + 16, pointer.y + 16, extent.Width() + 2 * request.padding,
                      extent.Height() + 2 * request.padding};
  // Back inside the screen first, then kept inside the work area.
  plat::Size screen = plat::ScreenSize();
  // Example: screen width 1024, pointer at x 950, box 184 wide: box.x 966 would end at 1150, so it
  // moves to 840.
  if (box.x + box.width > screen.width) box.x = screen.width - box.width;
  if (box.y + box.height > screen.height) box.y = screen.height - box.height;
  KeepOnScreen(box, true);
  plat::Point origin = plat::ClientToScreen(owner, {0, 0});
  offset_ = {box.x - origin.x, box.y - origin.y};
  // The box opens beside the pointer, so the pointer's spot counts as inside: the first move
  // towards the box must not hide it.
  plat::Rect shown = box.ToRect();
  // Example: pointer at (500,300) and box (516,316)-(700,365) give a free area of
  // (500,300)-(700,365).
  freeRect_ = request.freeScreenRect.value_or(
      plat::Rect{std::min(shown.left, pointer.x), std::min(shown.top, pointer.y),
                 std::max(shown.right, pointer.x + 1), std::max(shown.bottom, pointer.y + 1)});
  unrolling_ = false;
  PlaceAndShow(shown);
  plat::Invalidate(window_, nullptr, true);
  Update();
}

void xListItemWindowClass::ShowTooltip(int mode, std::string_view text, plat::Window owner) {
  if (!window_ || text.empty()) return;
  mode_ = mode == 5 ? 5 : 2;
  source_ = nullptr;
  ownerWindow_ = owner;
  text_ = std::string(text);
  plat::Canvas measure;
  measure.SelectFont(font_);
  // DrawText with kCalculateRect replaces this starting rectangle with the text's extent; the box
  // adds 4 pixels of width and 2 of height.
  plat::Rect extent{0, 0, 240, 10};
  measure.DrawText(text_, extent, tf::kCalculateRect | tf::kNoPrefix);
  plat::Point pointer = plat::PointerPosition();
  plat::Placement box{pointer.x + 16, pointer.y + 16, extent.Width() + 4, extent.Height() + 2};
  KeepOnScreen(box, true);
  plat::Point origin = plat::ClientToScreen(owner, {0, 0});
  offset_ = {box.x - origin.x, box.y - origin.y};

  // Unroll: one pixel high at first, then a pixel a step once the delay has passed.
  unrollHeight_ = box.height;
  unrolling_ = true;
  std::uint32_t start = plat::TickCount();
  PlaceAndShow({box.x, box.y, box.x + box.width, box.y + 1});
  Update();
  // Unsigned subtraction keeps the wait right when the tick count wraps round. The caller is
  // blocked for the whole unroll.
  while (plat::TickCount() - start < static_cast<std::uint32_t>(kUnrollDelay)) {
    plat::BusyWaitStep();
  }
  // One pixel per step: a box 18 high takes 17 moves, heights 2 to 18. The loop stops once window_
  // is null, and the return below then leaves the window alone.
  for (int height = 2; height <= unrollHeight_ && window_; ++height) {
    plat::MoveWindow(window_, {box.x, box.y, box.x + box.width, box.y + height}, true);
    Update();
    plat::BusyWaitStep();
  }
  if (!window_) return;
  PlaceAndShow(box.ToRect());
  unrolling_ = false;
}

void xListItemWindowClass::HideItem() {
  if (!window_) return;
  // Capture is released only when this window holds it, so another window's capture is untouched.
  // Mode and the other state stay until the next Show call.
  if (plat::CaptureWindow() == window_) plat::ReleaseCapture();
  plat::ShowWindow(window_, plat::ShowMode::Hide);
}

void xListItemWindowClass::DrawTooltip(plat::Canvas& canvas, int height) {
  plat::Rect client = plat::ClientRect(window_);
  canvas.FillRect(client, plat::Brush::Solid(kUnrollBack));
  canvas.FrameRect(client, plat::Brush::Black());
  canvas.SelectFont(font_);
  canvas.SetBackMode(plat::BackgroundMode::Transparent);
  canvas.SetTextColour(0);
  // A band of the full height ending at the bottom edge: the text slides down as it grows.
  plat::Rect band{2, height - unrollHeight_, client.right - 2, height};
  canvas.DrawText(text_, band, tf::kSingleLine | tf::kCentre | tf::kVerticalCentre | tf::kNoPrefix);
}

// normalColours drops the selected colours in mode 1 and uses normalText_ instead of the requested
// colour in mode 3; OnLeftDown passes true. Mode 0 draws nothing.
void xListItemWindowClass::DrawPicture(plat::Canvas& canvas, bool normalColours) {
  plat::Rect client = plat::ClientRect(window_);
  switch (mode_) {
    case 1: {
      bool selected = selected_ && !normalColours;
      canvas.FillRect(client, plat::Brush::Solid(selected ? selectedBack_ : normalBack_));
      canvas.SelectFont(itemFont_ ? itemFont_ : font_);
      canvas.SetBackMode(plat::BackgroundMode::Transparent);
      canvas.SetTextColour(selected ? selectedText_ : normalText_);
      canvas.TextOut({4, 1}, text_);
      canvas.FrameRect(client, frameBrush_);
      break;
    }
    case 2:
    case 5:
      DrawTooltip(canvas, client.Height());
      break;
    case 3:
      if (request_.backColour != -1) {
        canvas.FillRect(client, plat::Brush::Solid(static_cast<plat::Colour>(request_.backColour)));
      }
      canvas.SelectFont(font_);
      canvas.SetBackMode(plat::BackgroundMode::Transparent);
      canvas.SetTextColour(normalColours ? normalText_ : request_.textColour);
      canvas.TextOut({0, 0}, text_);
      canvas.FrameRect(client, frameBrush_);
      break;
    case 4:
    case 6: {
      if (request_.background) canvas.FillRect(client, *request_.background);
      canvas.FrameRect(client, request_.frame);
      canvas.SelectFont(font_);
      canvas.SetBackMode(plat::BackgroundMode::Transparent);
      canvas.SetTextColour(request_.textColour);
      // The inset leaves the width ShowTextBox measured, so lines break where they were measured.
      plat::Rect text{request_.padding, request_.padding, client.right - request_.padding,
                      client.bottom - request_.padding};
      canvas.DrawText(text_, text, tf::kWordBreak | tf::kNoPrefix);
      break;
    }
    default:
      break;
  }
}

Answer xListItemWindowClass::OnEraseBackground(FirstParam first, SecondParam second) {
  // While unrolling, the first parameter carries the canvas and the tooltip is drawn here; 1
  // reports the background as erased.
  if (!unrolling_) return DefaultWindowClass::OnEraseBackground(first, second);
  auto* canvas = reinterpret_cast<plat::Canvas*>(first);
  if (canvas) DrawTooltip(*canvas, plat::ClientRect(window_).Height());
  return 1;
}

Answer xListItemWindowClass::OnPaint(FirstParam, SecondParam) {
  plat::PaintScope scope(window_);
  // Nothing is drawn during unrolling: each Update in ShowTooltip draws through OnEraseBackground
  // instead.
  if (!unrolling_) DrawPicture(scope.GetCanvas(), false);
  return 0;
}

Answer xListItemWindowClass::OnMouseMove(FirstParam first, SecondParam second) {
  // Tooltips and mode 4 boxes pass every move to the owner and stay shown.
  if (mode_ == 2 || mode_ == 4 || mode_ == 5) {
    return plat::SendMessage(OwnerWindow(), plat::msg::kMouseMove, first, ToOwner(second));
  }
  plat::Point screen = plat::ClientToScreen(window_, plat::PointOf(second));
  // Inside the free area the popup stays; the first move outside hides it.
  if (freeRect_.Contains(screen)) return 0;
  // The translated point, source and mode are taken before hiding, so forwarding uses the state
  // the move arrived with. Mode 6 is only hidden; mode 1 redraws its list before handling the
  // move.
  SecondParam forwarded = ToOwner(second);
  FloatingItemSource* source = source_;
  int mode = mode_;
  HideItem();
  if (mode == 1 && source) {
    source->RedrawItems();
    source->ItemMouseMove(first, forwarded);
  } else if (mode == 3) {
    plat::SendMessage(ownerWindow_, plat::msg::kMouseMove, first, forwarded);
  }
  return 0;
}

Answer xListItemWindowClass::OnLeftDown(FirstParam first, SecondParam second) {
  SecondParam forwarded = ToOwner(second);
  // The mode is read before forwarding, so the redraw below rests on the mode the click arrived in
  // even if the owner's handler shows something else.
  int mode = mode_;
  if (mode == 1) {
    if (source_) source_->ItemButtonDown(first, forwarded);
  } else {
    plat::SendMessage(OwnerWindow(), plat::msg::kLeftDown, first, forwarded);
  }
  // Modes 1 and 3 redraw in normal colours if the popup is still visible after the handler ran.
  if ((mode == 1 || mode == 3) && window_ && plat::IsWindowVisible(window_)) {
    plat::WindowCanvas canvas(window_);
    DrawPicture(canvas.GetCanvas(), true);
  }
  return 0;
}

Answer xListItemWindowClass::OnLeftUp(FirstParam first, SecondParam second) {
  // Only modes 1, 3 and 6 pass the release on; tooltips and mode 4 boxes drop it.
  if (mode_ == 1) {
    if (source_) source_->ItemButtonUp(first, ToOwner(second));
  } else if (mode_ == 3 || mode_ == 6) {
    plat::SendMessage(ownerWindow_, plat::msg::kLeftUp, first, ToOwner(second));
  }
  return 0;
}

Answer xListItemWindowClass::OnLeftDouble(FirstParam first, SecondParam second) {
  if (mode_ == 1 && source_) {
    source_->ItemDoubleClick(first, ToOwner(second));
  } else {
    plat::SendMessage(OwnerWindow(), plat::msg::kLeftDouble, first, ToOwner(second));
  }
  return 0;
}

Answer xListItemWindowClass::OnMessage(std::uint32_t code, FirstParam first, SecondParam second) {
  // The popup never keeps the focus: it is handed to OwnerWindow when there is one.
  if (code == plat::msg::kSetFocus) {
    // The focus goes back to what the window stands for.
    plat::Window owner = OwnerWindow();
    if (owner) plat::SetFocus(owner);
    return 0;
  }
  if (code == plat::msg::kCancelMode) {
    HideItem();
    return 0;
  }
  return DefaultWindowClass::OnMessage(code, first, second);
}

}  // namespace lexo
