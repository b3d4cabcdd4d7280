// The dialog base: creation from the record, the frame (caption, border, background, frame
// buttons, sizing border), painting, and the routing of mouse, keyboard and timers to the
// object table.
#include "dialogs/popup_window.h"

#include <algorithm>

#include "objects/button_object.h"
#include "objects/object_families.h"
#include "objects/time_line_object.h"
#include "plat/cp1251.h"
#include "plat/input.h"
#include "plat/menu.h"
#include "plat/message_params.h"
#include "plat/paint.h"
#include "shell/folders.h"
#include "shell/product.h"
#include "window/private_messages.h"

namespace lexo {
namespace {

using namespace plat::cp1251::literals;
namespace ot = object_type;

// The record's own class name wins over the one passed in; with neither, the shared popup class
// name is used. The base initializer and Create both make this choice, so the window class and the
// created window agree.
const char* WindowClassFor(const char* className, const PopupCreateInfo& record) {
  if (!record.windowClass.empty()) return record.windowClass.c_str();
  return className ? className : kPopupWindowClassName;
}

// Yields null when the record carries no brush, so the window class then gets no brush of its own.
const plat::Brush* BrushOf(const PopupCreateInfo& record) {
  return record.brush ? &*record.brush : nullptr;
}

// Packs the loose constructor arguments into a record and leaves every other field at its default.
// The delegating constructor can then handle it like any other record.
PopupCreateInfo MakePrivateRecord(std::string_view caption, std::string_view background,
                                  std::string_view border, std::string_view frameButtons,
                                  std::uint32_t frameFlags, const plat::Placement& rect,
                                  int captionFixedWidth, std::uint32_t style,
                                  std::optional<plat::CursorShape> cursor, int icon,
                                  std::optional<plat::Brush> brush, std::uint32_t classStyle) {
  PopupCreateInfo record;
  record.caption = caption;
  record.background = background;
  record.border = border;
  record.frameButtons = frameButtons;
  record.frameFlags = frameFlags;
  record.window = rect;
  record.captionFixedWidth = captionFixedWidth;
  record.style = style;
  record.cursor = cursor;
  record.icon = icon;
  record.brush = brush;
  record.classStyle = classStyle;
  return record;
}

// Does a linear search over a short literal list. The type-family tests below and ForTypes both
// use it.
bool Among(int type, std::initializer_list<int> types) {
  return std::find(types.begin(), types.end(), type) != types.end();
}

plat::Rect ClientOf(plat::Window window) {
  return plat::ClientRect(window);
}

}  // namespace

// These types take the wheel, Page Up/Down and Up/Down keys, and get the first chance at a double
// click.
bool IsListType(int type) {
  return Among(type, {ot::kList, ot::kMultiList, ot::kListWordWheel, ot::kCombo, ot::kListTopics,
                      ot::kTopicListView, ot::kWordWheelView, ot::kListRowParam});
}

// Only the types listed here receive ticks of the repeat timer.
bool IsRepeatTimerType(int type) {
  return Among(type,
               {ot::kList, ot::kMultiList, ot::kListWordWheel, ot::kCombo, ot::kTimeLine,
                ot::kListTopics, ot::kScrollH, ot::kScrollV, ot::kScrollVS, ot::kScrollHS,
                ot::kTopicListView, ot::kWordWheelView, ot::kScrollHSRisk, ot::kListRowParam});
}

bool IsButtonType(int type) {
  // Relies on the type numbering placing every button kind between kButton and kRadioUnchecked. A
  // button type outside that range would get no tooltip-delay ticks.
  return type >= ot::kButton && type <= ot::kRadioUnchecked;
}

bool IsTextType(int type) {
  // Text types get editing keys, typed characters and caret-blink ticks. A combo is also a list
  // type, so it receives both sets.
  return type == ot::kEdit || type == ot::kStatic || type == ot::kCombo;
}

// ---- creation ----

PopupWindow::PopupWindow(const char* className, PopupCreateInfo& record, plat::Window owner)
    : DefaultWindowClass(WindowClassFor(className, record), BrushOf(record), record.cursor,
                         record.icon, record.classStyle) {
  // ReadDialogKeys may rewrite the record while the dialog is created. Only the two border widths
  // and the caption's fixed width are put back afterwards.
  Create(className, record, owner);
}

// Takes only the template's class name and owner. The look of the new dialog comes entirely from
// the new record.
PopupWindow::PopupWindow(const PopupWindow& templateWindow, PopupCreateInfo& record)
    : PopupWindow(templateWindow.ClassName(), record, templateWindow.owner_) {}

PopupWindow::PopupWindow(const char* className, std::string_view caption,
                         std::string_view background, std::string_view border,
                         std::string_view frameButtons, std::uint32_t frameFlags,
                         const plat::Placement& rect, int captionFixedWidth, std::uint32_t style,
                         std::optional<plat::CursorShape> cursor, int icon,
                         std::optional<plat::Brush> brush, std::uint32_t classStyle,
                         plat::Window owner)
    : PopupWindow(className,
                  MakePrivateRecord(caption, background, border, frameButtons, frameFlags, rect,
                                    captionFixedWidth, style, cursor, icon, brush, classStyle),
                  owner, PrivateRecord{}) {}

// Takes the temporary record built by MakePrivateRecord. The PrivateRecord tag keeps this overload
// apart from the public one that takes a record by reference.
PopupWindow::PopupWindow(const char* className, PopupCreateInfo&& record, plat::Window owner,
                         PrivateRecord)
    : DefaultWindowClass(WindowClassFor(className, record), BrushOf(record), record.cursor,
                         record.icon, record.classStyle) {
  Create(className, record, owner);
}

// Wraps an existing host window instead of creating one, so no frame is built and no objects are
// read. Setting enabled_ lets EnableDialog(1) work on the host.
PopupWindow::PopupWindow(HostedPart, plat::Window host, plat::Window owner)
    : DefaultWindowClass(nullptr), objects_(0, 1), owner_(owner) {
  window_ = host;
  enabled_ = 1;
}

// Creation runs in a fixed order. Frame flags are folded into the style, three record values are
// saved, dialog keys are read, the window is created, the frame is built, objects are read, and
// the saved values are restored.
void PopupWindow::Create(const char* className, PopupCreateInfo& record, plat::Window owner) {
  owner_ = owner;
  caretBlink_ = record.caretBlink;
  frameFlags_ = record.frameFlags;
  std::uint32_t style = record.style;
  // Frame flags add the system menu, maximize box and minimize box styles on top of the record's
  // style.
  if (frameFlags_ & frame_flag::kSystemMenu) style |= plat::window_style::kSystemMenu;
  if (frameFlags_ & frame_flag::kMaximize) style |= plat::window_style::kMaximizeBox;
  if (frameFlags_ & frame_flag::kMinimize) style |= plat::window_style::kMinimizeBox;

  // VALUEBORDER and STARTCAPTION are for this dialog only: the record the next dialog is
  // built from gets the values it had before.
  int borderX = record.borderX;
  int borderY = record.borderY;
  int captionFixedWidth = record.captionFixedWidth;
  // Keys are read only when both a section and a file are named. They may change the record before
  // the window, the frame and the objects use it.
  if (!record.section.empty() && !record.file.empty()) ReadDialogKeys(record, DiskDataDir());

  // The window title is always the product title; the visible caption is the caption picture.
  CreateOwnWindow(WindowClassFor(className, record), kProductTitle, style, 0,
                  record.window.ToRect(), owner);
  // If creation fails, window_ stays null. captionHeight_ and enabled_ then stay unset, and
  // BuildFrame skips the frame buttons and the sizing border, though the pictures still load.
  if (window_) {
    captionHeight_ = kCaptionHeight;
    // Without this EnableDialog(1) could never enable the dialog again.
    enabled_ = 1;
  }
  BuildFrame(record);
  objects_ = ReadInterfaceObjects(window_, record, DiskDataDir());
  record.borderX = borderX;
  record.borderY = borderY;
  record.captionFixedWidth = captionFixedWidth;
}

// The frame is released first, then the objects are dropped, and only then is the window
// destroyed.
PopupWindow::~PopupWindow() {
  ReleaseFrame();
  objects_ = ObjectTable();
  Destroy();
}

// Shared pictures are handed back to the process store under this owner; without a store the
// pointers are only cleared. Every owned frame part is then reset, so a second call finds nothing
// left to free.
void PopupWindow::ReleaseFrame() {
  if (PictureStore* store = ProcessPictureStore()) {
    store->Release(this, frameSkin_);
    store->Release(this, borderPicture_);
  }
  frameSkin_ = nullptr;
  borderPicture_ = nullptr;
  sizingBorder_.reset();
  background_.reset();
  caption_.reset();
  sysButton_.reset();
  minButton_.reset();
  maxButton_.reset();
  closeButton_.reset();
  sizeButton_.reset();
  helpButton_.reset();
  collapsButton_.reset();
  undoButton_.reset();
  redoButton_.reset();
}

void PopupWindow::BuildFrame(const PopupCreateInfo& record) {
  // The old frame goes first, so BuildFrame can be called again on a live dialog to rebuild its
  // frame from a new record.
  ReleaseFrame();
  frameFlags_ = record.frameFlags;
  // Negative border widths count as zero.
  borderX_ = std::max(record.borderX, 0);
  borderY_ = std::max(record.borderY, 0);
  if (!record.caption.empty()) {
    caption_ = std::make_unique<CappedBitmap>(record.caption, true, record.captionFixedWidth,
                                              record.captionTileWidth);
    // A fixed part or tile beyond the picture would leave the strip partly unpainted.
    int width = caption_->Width();
    // Example with a 100-pixel picture, a fixed width of 150 and no tile width: fixed clamps to
    // 99, tile becomes 100-99=1. With a fixed width of 20 and no tile width, tile is 80.
    int fixed = std::clamp(record.captionFixedWidth, 0, std::max(width - 1, 0));
    int tile = record.captionTileWidth <= 0 ? width - fixed : record.captionTileWidth;
    tile = std::clamp(tile, 1, std::max(width - fixed, 1));
    // The picture is built again only when it loaded (width above zero) and the clamped values
    // differ from what the first build used.
    if (width > 0 && (fixed != caption_->LeftCap() || tile != caption_->Middle())) {
      caption_ = std::make_unique<CappedBitmap>(record.caption, true, fixed, tile);
    }
  }
  if (!record.background.empty()) {
    background_ = std::make_unique<Bitmap>();
    background_->Load(record.background);
  }
  PictureStore* store = ProcessPictureStore();
  // A resizable dialog takes its border from the sizing border, so the border picture is loaded
  // only for fixed frames.
  if (store && !(frameFlags_ & frame_flag::kResizable) && !record.border.empty()) {
    borderPicture_ = store->Acquire(this, record.border);
  }
  if (store && !record.frameButtons.empty()) {
    frameSkin_ = store->Acquire(this, record.frameButtons);
    // Frame buttons need both the skin and a live window.
    if (frameSkin_ && window_) CreateFrameButtons(record);
  }
  if ((frameFlags_ & frame_flag::kResizable) && window_) {
    // Slot 0 holds the normal pointer; each later slot comes from one kSizingCursorIds entry, with
    // the record's cursor preferred over the program cursor.
    std::array<plat::CursorShape, 5> cursors{};
    cursors[0] = record.cursor.value_or(plat::CursorShape::Arrow);
    for (std::size_t i = 0; i < kSizingCursorIds.size(); ++i) {
      cursors[i + 1] = record.sizingCursors[i].value_or(plat::ProgramCursor(kSizingCursorIds[i]));
    }
    sizingBorder_ = std::make_unique<SizingBorder>(window_, record.sizeBorder, record.borderX,
                                                   record.borderY, cursors);
  }
}

// A button is made only when its bit from kFrameSlotFlags is set. Place and offset are read by the
// same slot number, so the record's arrays must stay in FrameSlot order. Every button gets the
// client width and height to place itself.
void PopupWindow::CreateFrameButtons(const PopupCreateInfo& record) {
  const Bitmap* skin = &frameSkin_->Picture();
  plat::Rect client = ClientOf(window_);
  int w = client.Width();
  int h = client.Height();
  auto place = [&](FrameSlot slot) { return record.frameButtonPlaces[static_cast<int>(slot)]; };
  auto offset = [&](FrameSlot slot) { return record.frameButtonOffsets[static_cast<int>(slot)]; };
  auto wants = [&](FrameSlot slot) {
    return (frameFlags_ & kFrameSlotFlags[static_cast<std::size_t>(slot)]) != 0;
  };
  if (wants(FrameSlot::System)) {
    sysButton_ = std::make_unique<SysButton>(window_, skin, place(FrameSlot::System),
                                             offset(FrameSlot::System), w, h, frameFlags_);
  }
  if (wants(FrameSlot::Minimize)) {
    // The minimize and maximize buttons share frameMode_ by pointer.
    minButton_ = std::make_unique<MinButton>(window_, skin, place(FrameSlot::Minimize),
                                             offset(FrameSlot::Minimize), w, h, &frameMode_);
    minButton_->SetTip(std::string(" Свернуть"_cp).c_str(), window_);
  }
  if (wants(FrameSlot::Maximize)) {
    maxButton_ = std::make_unique<MaxButton>(window_, skin, place(FrameSlot::Maximize),
                                             offset(FrameSlot::Maximize), w, h, &frameMode_);
    maxButton_->SetTips(std::string(" Развернуть"_cp).c_str(),
                        std::string(" Восстановить"_cp).c_str(), window_);
    // A dialog that is already maximized shows its maximize button switched on from the start.
    if (plat::IsMaximized(window_)) maxButton_->SetSwitchedOn(true);
  }
  if (wants(FrameSlot::Close)) {
    closeButton_ = std::make_unique<CloseButton>(window_, skin, place(FrameSlot::Close),
                                                 offset(FrameSlot::Close), w, h);
    closeButton_->SetTip(std::string(" Закрыть"_cp).c_str(), window_);
  }
  if (wants(FrameSlot::SizeGrip)) {
    sizeButton_ = std::make_unique<SizeButton>(window_, skin, place(FrameSlot::SizeGrip),
                                               offset(FrameSlot::SizeGrip), w, h);
  }
  if (wants(FrameSlot::Help)) {
    helpButton_ = std::make_unique<HelpButton>(window_, skin, place(FrameSlot::Help),
                                               offset(FrameSlot::Help), w, h);
    helpButton_->SetTip(std::string(" Вызов справки"_cp).c_str(), window_);
  }
  if (wants(FrameSlot::Collapse)) {
    collapsButton_ = std::make_unique<CollapsButton>(window_, skin, place(FrameSlot::Collapse),
                                                     offset(FrameSlot::Collapse), w, h);
  }
  if (wants(FrameSlot::Back)) {
    undoButton_ = std::make_unique<UndoButton>(window_, skin, place(FrameSlot::Back),
                                               offset(FrameSlot::Back), w, h);
  }
  if (wants(FrameSlot::Forward)) {
    redoButton_ = std::make_unique<RedoButton>(window_, skin, place(FrameSlot::Forward),
                                               offset(FrameSlot::Forward), w, h);
  }
  // New buttons take the dialog's present activity.
  for (Button* button : AllFrameButtons()) {
    if (!button) continue;
    button->SetActive(active_);
    // FrameActivated takes 0 for active and 1 for inactive, the reverse of SetActive.
    button->FrameActivated(active_ ? 0 : 1);
  }
}

// This order is the order in which painting, placing and activation visit the buttons. Buttons not
// made appear as null, and every caller skips them.
std::array<Button*, kFrameSlots> PopupWindow::AllFrameButtons() const {
  return {sysButton_.get(),     minButton_.get(),  maxButton_.get(),
          closeButton_.get(),   sizeButton_.get(), helpButton_.get(),
          collapsButton_.get(), undoButton_.get(), redoButton_.get()};
}

// Returns null when the slot's button was not made. The final return covers values outside the
// enum.
Button* PopupWindow::FrameButtonAt(FrameSlot slot) const {
  switch (slot) {
    case FrameSlot::System:
      return sysButton_.get();
    case FrameSlot::Minimize:
      return minButton_.get();
    case FrameSlot::Close:
      return closeButton_.get();
    case FrameSlot::SizeGrip:
      return sizeButton_.get();
    case FrameSlot::Maximize:
      return maxButton_.get();
    case FrameSlot::Help:
      return helpButton_.get();
    case FrameSlot::Collapse:
      return collapsButton_.get();
    case FrameSlot::Back:
      return undoButton_.get();
    case FrameSlot::Forward:
      return redoButton_.get();
  }
  return nullptr;
}

// Compares raw addresses only, so a pointer taken from a message can be tested without a cast.
bool PopupWindow::IsFrameButton(const void* address) const {
  if (!address) return false;
  for (Button* button : AllFrameButtons()) {
    if (button && static_cast<const void*>(button) == address) return true;
  }
  return false;
}

bool PopupWindow::AddReservedObject(int type, std::string_view name, int action,
                                    std::unique_ptr<InterfaceObject> object) {
  return objects_.AddReserved(type, name, action, std::move(object));
}

// Looks first in the table and then among the parts of composite objects. A part is found only
// when no top-level entry has that address; an unknown address gives null.
InterfaceObject* PopupWindow::ObjectAt(const void* address) const {
  int index = objects_.IndexOf(address);
  if (index >= 0) return objects_[index].object.get();
  for (const auto& entry : objects_) {
    if (auto* composite = dynamic_cast<const CompositeFamily*>(entry.object.get())) {
      if (InterfaceObject* part = composite->PartAt(address)) return part;
    }
  }
  return nullptr;
}

// Capture held by another window does not count. ReleaseOwnCapture therefore never lets go of a
// capture this window doesn't hold.
bool PopupWindow::HoldsCapture() const {
  return window_ && plat::CaptureWindow() == window_;
}

void PopupWindow::ReleaseOwnCapture() {
  if (HoldsCapture()) plat::ReleaseCapture();
}

// Calls the callback for each entry whose type is in the list, in table order.
template <typename Call>
void PopupWindow::ForTypes(std::initializer_list<int> types, Call call) {
  for (int i = 0; i < objects_.Count(); ++i) {
    ObjectEntry& entry = objects_[i];
    if (Among(entry.type, types)) call(entry);
  }
}

// ---- painting ----

Answer PopupWindow::OnEraseBackground(FirstParam first, SecondParam) {
  // With no canvas nothing is drawn, but the message is still reported as handled.
  auto* canvas = reinterpret_cast<plat::Canvas*>(first);
  if (!canvas) return 1;
  // The whole dialog is painted during erase. Each step cuts what it drew out of the clip, so
  // later steps cannot paint over it, and the background fills whatever is left last.
  PaintFrame(*canvas);
  PaintBorder(*canvas);
  PaintObjects(*canvas);
  AfterPaint(*canvas);
  EraseClient(*canvas);
  return 1;
}

void PopupWindow::PaintFrame(plat::Canvas& canvas) {
  if (caption_) {
    int width = ClientOf(window_).Width();
    // The caption picture holds two rows: the active one at the top and the inactive one starting
    // kCaptionHeight lower.
    caption_->DrawAcross(canvas, 0, 0, width, kCaptionHeight, active_ ? 0 : kCaptionHeight);
    canvas.ExcludeClip({0, 0, width, kCaptionHeight});
  }
  for (Button* button : AllFrameButtons()) {
    // Frame buttons are only invalidated here, not drawn onto this canvas; they repaint themselves
    // later.
    if (button) button->Invalidate(nullptr, true);
  }
}

void PopupWindow::PaintBorder(plat::Canvas& canvas) {
  // Fixed frames use the border picture; resizable ones use the sizing border's picture.
  const Bitmap* picture = borderPicture_  ? &borderPicture_->Picture()
                          : sizingBorder_ ? sizingBorder_->Picture()
                                          : nullptr;
  if (!picture || picture->IsEmpty()) return;
  plat::Rect m;
  GetMargins(m);
  plat::Rect client = ClientOf(window_);
  int width = client.Width();
  int height = client.Height();
  int pictureWidth = picture->Width();
  int pictureHeight = picture->Height();
  int tileHeight = std::min(kBorderTileLength, pictureHeight);
  // Each edge takes the columns that fit; a picture narrower than its parts draws what it has.
  auto edge = [&](const plat::Rect& area, int sourceX, int sourceY, int tileW, int tileH) {
    if (area.IsEmpty()) return;
    tileW = std::min(tileW, pictureWidth - sourceX);
    tileH = std::min(tileH, pictureHeight - sourceY);
    if (tileW > 0 && tileH > 0) {
      picture->Tile(canvas, area.left, area.top, area.Width(), area.Height(), sourceX, sourceY,
                    tileW, tileH);
    }
    canvas.ExcludeClip(area);
  };
  // The left and right edges run the full height, so they cover the corners first. Their source
  // columns are 0 to m.left and m.left to m.left+m.right; with margins of 4, those are columns 0-3
  // and 4-7.
  edge({0, 0, m.left, height}, 0, 0, m.left, tileHeight);
  edge({width - m.right, 0, width, height}, m.left, 0, m.right, tileHeight);
  // Top and bottom edges read from the columns after both side parts, so column 8 onward in that
  // example. A caption sets m.top to the caption height, and the caption strip is already clipped
  // out.
  int across = m.left + m.right;
  edge({0, 0, width, m.top}, across, 0, kBorderTileLength, m.top);
  // The bottom edge reads the picture's last m.bottom rows: for a 32-pixel-high picture and a
  // margin of 4, rows from 28.
  edge({0, height - m.bottom, width, height}, across, std::max(pictureHeight - m.bottom, 0),
       kBorderTileLength, m.bottom);
}

void PopupWindow::PaintBackgroundUnder(plat::Canvas& canvas, const plat::Rect& bounds) {
  // Save and Restore keep the narrowed clip from leaking into later painting.
  canvas.Save();
  canvas.IntersectClip(bounds);
  EraseClient(canvas);
  canvas.Restore();
}

void PopupWindow::PaintObjects(plat::Canvas& canvas) {
  plat::Rect client = ClientOf(window_);
  // Each object draws itself onto the canvas and then cuts its own bounds out of the clip.
  for (int i = 0; i < objects_.Count(); ++i) {
    InterfaceObject* object = objects_[i].object.get();
    if (!object) continue;
    // Drawn before the background and then cut out of it, so the background must be under a
    // masked button already or its transparent corners keep whatever the screen held.
    bool shaped = false;
    // Only masked buttons and see-through time lines count as shaped.
    if (auto* button = dynamic_cast<ButtonObject*>(object)) {
      shaped = button->HasMask();
    } else if (auto* strip = dynamic_cast<TimeLineObject*>(object)) {
      shaped = strip->SeeThrough();
    }
    if (shaped && object->IsVisible()) PaintBackgroundUnder(canvas, object->GetBounds());
    object->Invalidate(&client, window_, DrawContext::On(canvas));
    object->ClipSelf(window_, DrawContext::On(canvas));
  }
}

// Hook for derived dialogs. It runs after the objects and before the background, and draws nothing
// here.
void PopupWindow::AfterPaint(plat::Canvas&) {}

void PopupWindow::EraseClient(plat::Canvas& canvas) {
  if (background_ && !background_->IsEmpty()) {
    plat::Rect m;
    GetMargins(m);
    // The background is drawn at the inner corner given by the margins.
    background_->Blit(canvas, m.left, m.top, -1, -1, 0, 0);
    // A background smaller than the client area (a maximized dialog, a wrong picture) would
    // leave what the screen held beside it: the class brush erases the rest.
    canvas.ExcludeClip(
        {m.left, m.top, m.left + background_->Width(), m.top + background_->Height()});
  }
  // The default erase fills what is still inside the clip with the class brush.
  plat::DefaultProcedure(window_, plat::msg::kEraseBackground,
                         reinterpret_cast<FirstParam>(&canvas), 0);
}

// A resizable dialog uses the fixed sizing margin on every side; otherwise the border widths
// apply. A caption replaces the top margin and a size grip replaces the bottom one: with borderY 3
// and a caption, top is kCaptionHeight and bottom is 3.
void PopupWindow::GetMargins(plat::Rect& margins) const {
  if (frameFlags_ & frame_flag::kResizable) {
    margins = {kSizingMargin, kSizingMargin, kSizingMargin, kSizingMargin};
  } else {
    margins = {borderX_, borderY_, borderX_, borderY_};
  }
  if (caption_) margins.top = kCaptionHeight;
  if (sizeButton_) margins.bottom = kGripMargin;
}

void PopupWindow::RepaintCaption() {
  // Nothing is done without a window or while minimized. Without a caption the whole window is
  // invalidated.
  if (!window_ || plat::IsMinimized(window_)) return;
  plat::Rect strip{0, 0, ClientOf(window_).Width(), kCaptionHeight};
  plat::Invalidate(window_, caption_ ? &strip : nullptr, true);
}

Answer PopupWindow::OnHitTest(FirstParam first, SecondParam second) {
  // The top kCaptionDragHeight rows of a captioned dialog report as caption, so the system drags
  // the window from there. Points above the client area fall through to the base.
  if (caption_) {
    plat::Point client = plat::ScreenToClient(window_, plat::PointOf(second));
    if (client.y >= 0 && client.y < kCaptionDragHeight) {
      return static_cast<Answer>(plat::HitArea::Caption);
    }
  }
  return DefaultWindowClass::OnHitTest(first, second);
}

// ---- size and place ----

Answer PopupWindow::OnSize(FirstParam first, SecondParam second) {
  // The maximize button follows the maximized and restored kinds; other size kinds leave it alone.
  if (maxButton_) {
    if (first == plat::size_kind::kMaximized) maxButton_->SetSwitchedOn(true);
    if (first == plat::size_kind::kRestored) maxButton_->SetSwitchedOn(false);
  }
  plat::Size size = plat::SizeOf(second);
  // The frame buttons are moved to fit the new size on every resize.
  PlaceFrameButtons(size.width, size.height);
  return 0;
}

void PopupWindow::PlaceFrameButtons(int width, int height) {
  for (Button* button : AllFrameButtons()) {
    // Buttons that are neither a FrameButton nor a FrameSwitch are not moved.
    if (auto* frameButton = dynamic_cast<FrameButton*>(button)) {
      frameButton->Reposition(width, height);
    } else if (auto* frameSwitch = dynamic_cast<FrameSwitch*>(button)) {
      frameSwitch->Reposition(width, height);
    }
  }
}

void PopupWindow::PlaceAt(const plat::Rect& edges) {
  // OnLayout sees the screen rectangle before the window moves.
  OnLayout(edges);
  plat::Rect frame = edges;
  // The rectangle comes in screen coordinates; a child is placed in its parent's.
  if (plat::Window parent = plat::ParentOf(window_);
      parent && (plat::StyleOf(window_) & plat::window_style::kChild)) {
    frame = plat::MapRect({}, parent, edges);
  }
  plat::MoveWindow(window_, frame, true);
  Invalidate(nullptr, true);
}

void PopupWindow::OnLayout(const plat::Rect&) {}

// A size of 0 means the current client size is used. Only a size request that carries a size moves
// the window, keeping its top-left corner. Every request repositions the frame buttons.
Answer PopupWindow::OnFrameSize(FirstParam request, SecondParam size) {
  plat::Rect client = ClientOf(window_);
  int width = client.Width();
  int height = client.Height();
  if (size != 0) {
    plat::Size asked = FrameSizeOf(size);
    width = asked.width;
    height = asked.height;
  }
  if (request == frame_size::kSizeRequest && size != 0) {
    plat::Rect frame = plat::WindowRect(window_);
    PlaceAt({frame.left, frame.top, frame.left + width, frame.top + height});
  }
  PlaceFrameButtons(width, height);
  return 0;
}

// ---- activity ----

void PopupWindow::SetActive(int flag) {
  active_ = flag;
  for (Button* button : AllFrameButtons()) {
    if (button) button->SetActive(flag);
  }
  // Activation only updates the buttons. Deactivation also drops the hover capture and resets
  // hover looks.
  if (flag) return;
  // An inactive window ignores moves, so a capture kept for hovering would never be let go and
  // would take every later press on the screen.
  if (hoverCapture_) {
    hoverCapture_ = false;
    ReleaseOwnCapture();
  }
  for (int i = 0; i < objects_.Count(); ++i) {
    ObjectEntry& entry = objects_[i];
    // Plain buttons go back to normal and combos close their drop-downs. Exchange buttons lose
    // only the hover part, so a latched one stays latched.
    if (entry.type == ot::kButton) {
      if (auto* button = dynamic_cast<ButtonObject*>(entry.object.get())) {
        button->SetFace(button_face::kNormal, DrawContext::Own());
      }
    } else if (entry.type == ot::kCombo) {
      if (auto* combo = dynamic_cast<ComboFamily*>(entry.object.get())) combo->CloseDropDown();
    } else if (entry.type == ot::kExchange) {
      if (auto* button = dynamic_cast<ButtonObject*>(entry.object.get())) {
        if (button->GetFace() == button_face::kHover) {
          button->SetFace(button_face::kNormal, DrawContext::Own());
        } else if (button->GetFace() == button_face::kHoverLatched) {
          button->SetFace(button_face::kLatched, DrawContext::Own());
        }
      }
    }
  }
}

void PopupWindow::EnableDialog(int flag) {
  // Disabling always works. Enabling needs enabled_, which is set only when a window was created
  // or hosted.
  if (!flag) {
    plat::EnableWindow(window_, false);
  } else if (enabled_) {
    plat::EnableWindow(window_, true);
  }
}

// This class ignores fonts.
void PopupWindow::SetFont(std::shared_ptr<const plat::Font>) {}

// ---- mouse ----

Answer PopupWindow::OnLeftDown(FirstParam, SecondParam second) {
  // An inactive dialog ignores presses.
  if (!active_) return 0;
  if (plat::FocusWindow() != window_) plat::SetFocus(window_);
  plat::Point p = plat::PointOf(second);
  // A press goes first to the captured object, then to the sizing border, then to the first object
  // in table order that takes it. That object becomes pressed_ and the window takes capture; later
  // objects never see the press.
  if (captured_ >= 0) {
    // When the captured object refuses the press, any earlier pressed_ is cleared.
    if (!objects_[captured_].object->MouseDown(p.x, p.y, window_, 1)) pressed_ = -1;
  } else if (sizingBorder_ && sizingBorder_->LeftDown(p)) {
    // the border drags
  } else {
    for (int i = 0; i < objects_.Count(); ++i) {
      if (objects_[i].object->MouseDown(p.x, p.y, window_, 1)) {
        pressed_ = i;
        plat::SetCapture(window_);
        break;
      }
    }
  }
  // Capture now serves the press, if any. Clearing the flag keeps a later move that hits nothing
  // from releasing it mid-press.
  hoverCapture_ = false;
  return 0;
}

// The release goes to the same object as the press. pressed_ is reset and capture released
// whatever happened.
Answer PopupWindow::OnLeftUp(FirstParam, SecondParam second) {
  if (!active_) return 0;
  plat::Point p = plat::PointOf(second);
  int reporting = -1;
  if (captured_ >= 0) {
    if (objects_[captured_].object->MouseUp(p.x, p.y, window_, 1)) reporting = captured_;
  } else if (sizingBorder_ && sizingBorder_->Dragging()) {
    sizingBorder_->LeftUp();
  } else if (pressed_ >= 0) {
    if (objects_[pressed_].object->MouseUp(p.x, p.y, window_, 1)) reporting = pressed_;
  }
  pressed_ = -1;
  ReleaseOwnCapture();
  // The action is reported only after capture is released, so handlers run without it. Action 3
  // gives code kActionBase+3; action 0 reports nothing.
  if (reporting >= 0 && objects_[reporting].action != 0) {
    OnNotify(notify::kActionBase + static_cast<std::uint32_t>(objects_[reporting].action),
             reinterpret_cast<SecondParam>(objects_[reporting].object.get()));
  }
  return 0;
}

// A null window tells objects that the move is outside this dialog.
void PopupWindow::RouteMove(plat::Point p, int keys, plat::Window window) {
  if (captured_ >= 0) {
    objects_[captured_].object->MouseMove(p.x, p.y, keys, window, 1);
  } else if (pressed_ >= 0) {
    objects_[pressed_].object->MouseMove(p.x, p.y, keys, window, 1);
  } else {
    for (int i = 0; i < objects_.Count(); ++i) {
      objects_[i].object->MouseMove(p.x, p.y, keys, window, 1);
    }
  }
}

// Moves are checked in this order: a border drag, a pointer outside the window, a captured or
// pressed object, a hover over the sizing border, then a hover over all objects.
Answer PopupWindow::OnMouseMove(FirstParam first, SecondParam second) {
  if (!active_) return 0;
  plat::Point p = plat::PointOf(second);
  int keys = static_cast<int>(first);
  if (sizingBorder_ && sizingBorder_->Dragging()) {
    sizingBorder_->MouseMove(p);
    return 0;
  }
  // The pointer counts as over the dialog only if this window is the topmost at that screen point.
  // A frame button's window counts as outside.
  bool over = plat::WindowAtPoint(plat::ClientToScreen(window_, p)) == window_;
  if (!over) {
    // Over another window (a frame button is one): objects see a move that hits nothing.
    plat::SetCursor(plat::CursorShape::Arrow);
    if (hoverCapture_) {
      hoverCapture_ = false;
      ReleaseOwnCapture();
    }
    RouteMove(p, keys, {});
    return 0;
  }
  if (captured_ >= 0 || pressed_ >= 0) {
    RouteMove(p, keys, window_);
    return 0;
  }
  if (sizingBorder_ && sizingBorder_->MouseMove(p)) return 0;
  plat::SetCursor(plat::CursorShape::Arrow);
  int sum = 0;
  for (int i = 0; i < objects_.Count(); ++i) {
    sum += objects_[i].object->MouseMove(p.x, p.y, keys, window_, 1);
  }
  // A nonzero sum means some object is hovered. The window keeps capture so it still sees the
  // pointer leave.
  if (sum != 0) {
    hoverCapture_ = true;
    if (!HoldsCapture()) plat::SetCapture(window_);
  } else if (hoverCapture_) {
    hoverCapture_ = false;
    ReleaseOwnCapture();
  }
  return 0;
}

// List objects get the double click first. If none claims it, it is treated as another press,
// including the check for an inactive dialog.
Answer PopupWindow::OnLeftDouble(FirstParam first, SecondParam second) {
  plat::Point p = plat::PointOf(second);
  for (int i = 0; i < objects_.Count(); ++i) {
    if (IsListType(objects_[i].type) && objects_[i].object->DoubleClick(p.x, p.y, window_)) {
      return 0;
    }
  }
  return OnLeftDown(first, second);
}

// The first object that takes the release stops the search; there is no check for an inactive
// dialog.
Answer PopupWindow::OnRightUp(FirstParam, SecondParam second) {
  plat::Point p = plat::PointOf(second);
  for (int i = 0; i < objects_.Count(); ++i) {
    if (objects_[i].object->RightUp(p.x, p.y, window_, 1)) break;
  }
  return 0;
}

// ---- keyboard ----

Answer PopupWindow::OnKeyDown(FirstParam first, SecondParam) {
  int key = static_cast<int>(first);
  bool control = plat::IsKeyDown(plat::key::kControl);
  switch (key) {
    // Escape asks the owner to close the dialog, through OnClose.
    case plat::key::kEscape:
      OnClose(0, 0);
      return 0;
    case plat::key::kPageUp:
    case plat::key::kPageDown:
    case plat::key::kUp:
    case plat::key::kDown:
      // Every list object gets the key, not just the first. Combos then follow their list's new
      // selection.
      for (int i = 0; i < objects_.Count(); ++i) {
        if (IsListType(objects_[i].type)) objects_[i].object->KeyDown(key, window_, 1);
      }
      for (int i = 0; i < objects_.Count(); ++i) {
        if (objects_[i].type != ot::kCombo) continue;
        if (auto* combo = dynamic_cast<ComboFamily*>(objects_[i].object.get())) {
          combo->FollowSelection();
        }
      }
      return 0;
    case plat::key::kF1:
      Send(WM_XNOTIFY, notify::kHelp, tag_);
      return 0;
    case plat::key::kLeft:
    case plat::key::kRight:
      // Ctrl+Left/Right moves the first folder's page in a cycle: with 4 pages and page 0 shown,
      // Left gives (0-1+4)%4 = 3. A folder with no pages ends the search.
      if (control) {
        for (int i = 0; i < objects_.Count(); ++i) {
          if (objects_[i].type != ot::kFolder) continue;
          auto* folder = dynamic_cast<FolderFamily*>(objects_[i].object.get());
          if (!folder || folder->PageCount() <= 0) break;
          int count = folder->PageCount();
          int step = key == plat::key::kLeft ? -1 : 1;
          folder->ShowPage((folder->CurrentPage() + step + count) % count);
          OnNotify(notify::kFolderPage, reinterpret_cast<SecondParam>(objects_[i].object.get()));
          break;
        }
        return 0;
      }
      // Without Ctrl, Left and Right reach the text objects as editing keys.
      [[fallthrough]];
    case plat::key::kBack:
    case plat::key::kEnd:
    case plat::key::kHome:
    case plat::key::kInsert:
    case plat::key::kDelete:
      // The first text object that takes the key stops the search.
      for (int i = 0; i < objects_.Count(); ++i) {
        if (IsTextType(objects_[i].type) && objects_[i].object->KeyDown(key, window_, 1)) break;
      }
      return 0;
    default:
      return 0;
  }
}

Answer PopupWindow::OnChar(int character) {
  // Backspace and Escape are handled as key-downs, and Tab is dropped. Other characters go to the
  // first text object that takes them.
  if (character == plat::key::kBack || character == plat::key::kTab ||
      character == plat::key::kEscape) {
    return 0;
  }
  for (int i = 0; i < objects_.Count(); ++i) {
    if (IsTextType(objects_[i].type) && objects_[i].object->Char(character, window_, 1)) break;
  }
  return 0;
}

// ---- focus and timers ----

void PopupWindow::OnSetFocus() {
  // The timer starts only when blinking is on. The tick run at once shows the caret without
  // waiting for the first interval.
  if (caretBlink_) plat::StartTimer(window_, dialog_timer::kCaretBlink, dialog_timer::kDelayMs);
  OnTimer(dialog_timer::kCaretBlink, 0);
}

void PopupWindow::OnKillFocus() {
  plat::StopTimer(window_, dialog_timer::kCaretBlink);
  // Only the object named "EDIT" has its caret hidden.
  if (auto* edit = dynamic_cast<TextFieldFamily*>(FindObject("EDIT"))) edit->HideCaret();
  OnNotify(notify::kHideTooltip, 0);
}

void PopupWindow::SetCaretBlink(int on) {
  caretBlink_ = on;
  // The timer runs only while this window has focus. Otherwise it is stopped, and OnSetFocus
  // starts it again later.
  if (on && window_ && plat::FocusWindow() == window_) {
    plat::StartTimer(window_, dialog_timer::kCaretBlink, dialog_timer::kDelayMs);
  } else {
    plat::StopTimer(window_, dialog_timer::kCaretBlink);
  }
}

Answer PopupWindow::OnTimer(FirstParam first, SecondParam) {
  switch (first) {
    // Repeat ticks go to every repeat-timer type.
    case dialog_timer::kRepeat:
      for (int i = 0; i < objects_.Count(); ++i) {
        if (IsRepeatTimerType(objects_[i].type)) {
          objects_[i].object->Timer(dialog_timer::kRepeat, 1);
        }
      }
      break;
    // The delay timer fires once. It starts the steady repeat timer and then stops itself.
    case dialog_timer::kRepeatDelay:
      plat::StartTimer(window_, dialog_timer::kRepeat, dialog_timer::kRepeatMs);
      plat::StopTimer(window_, dialog_timer::kRepeatDelay);
      break;
    case dialog_timer::kCaretBlink:
      for (int i = 0; i < objects_.Count(); ++i) {
        if (IsTextType(objects_[i].type)) objects_[i].object->Timer(dialog_timer::kCaretBlink, 1);
      }
      break;
    case dialog_timer::kTooltipDelay:
      for (int i = 0; i < objects_.Count(); ++i) {
        if (IsButtonType(objects_[i].type)) {
          objects_[i].object->Timer(dialog_timer::kTooltipDelay, 1);
        }
      }
      break;
    // Unknown timer ids are ignored.
    default:
      break;
  }
  return 0;
}

// ---- other messages ----

Answer PopupWindow::OnClose(FirstParam, SecondParam) {
  // Close destroys nothing. It posts a close request with this dialog's pointer to the owner,
  // which is handled after the current message.
  plat::PostMessage(owner_, WM_XNOTIFY, notify::kCloseRequest, reinterpret_cast<SecondParam>(this));
  return 0;
}

Answer PopupWindow::OnMessage(std::uint32_t code, FirstParam first, SecondParam second) {
  namespace msg = plat::msg;
  namespace sc = plat::system_command;
  switch (code) {
    case WM_XNOTIFY:
      return OnNotify(static_cast<std::uint32_t>(first), second);
    case msg::kChar:
      return OnChar(static_cast<int>(first));
    case msg::kSetFocus: {
      OnSetFocus();
      // Hover states follow the pointer from the start.
      plat::Point at = plat::ScreenToClient(window_, plat::PointerPosition());
      plat::SendMessage(window_, msg::kMouseMove, 0, plat::PointParam(at));
      return 0;
    }
    case msg::kKillFocus:
      OnKillFocus();
      return 0;
    case msg::kGetMinMaxInfo: {
      auto* info = reinterpret_cast<plat::MinMaxInfo*>(second);
      if (!info) return 0;
      plat::Rect work = plat::WorkArea();
      // The smallest track size is 100 by 100, and a maximized dialog fills the work area.
      info->minimumTrackSize = {100, 100};
      info->maximizedSize = {work.Width(), work.Height()};
      info->maximizedPosition = {work.left, work.top};
      return 0;
    }
    case msg::kNonClientActivate: {
      bool activating = first != 0;
      // On deactivation the size grip gets a left-button release, which ends any drag it has in
      // progress.
      if (!activating && sizeButton_ && sizeButton_->Handle()) {
        plat::SendMessage(sizeButton_->Handle(), msg::kLeftUp, 0, 0);
      }
      for (Button* button : AllFrameButtons()) {
        if (button) button->FrameActivated(activating ? 0 : 1);
      }
      SetActive(activating ? 1 : 0);
      // A visible owner is shown with the dialog without taking activation from it.
      if (activating && owner_ && plat::IsWindowVisible(owner_)) {
        plat::ShowWindow(owner_, plat::ShowMode::ShowNoActivate);
      }
      if (activating && plat::FocusWindow() != window_) plat::SetFocus(window_);
      RepaintCaption();
      return 1;
    }
    case msg::kNonClientLeftDouble:
      // A caption double click goes through the maximize button, so it toggles like a click;
      // without that button the base handles it.
      if (maxButton_) {
        maxButton_->PerformClick();
        return 0;
      }
      break;
    case msg::kNonClientRightDown:
      if (sysButton_) {
        sysButton_->OpenMenuAt(plat::PointOf(second));
        return 0;
      }
      break;
    case msg::kSystemCommand: {
      // An exact help-request code is caught before the low four bits are masked off for the other
      // commands.
      if (first == kHelpRequest) return OnMessage(kHelpRequest, 0, 0);
      switch (first & 0xFFF0) {
        case sc::kClose:
          plat::PostMessage(window_, msg::kClose, 0, 0);
          return 0;
        case sc::kMaximize:
        case sc::kRestore:
          if (maxButton_) {
            maxButton_->PerformClick();
            return 0;
          }
          break;
        case sc::kMinimize:
          if (minButton_) {
            minButton_->PerformClick();
            return 0;
          }
          break;
        case sc::kSize:
        // Sizing and key-menu commands are swallowed, so keyboard sizing and the Alt menu do
        // nothing.
        case sc::kKeyMenu:
          return 0;
        default:
          break;
      }
      break;
    }
    case msg::kInitMenu:
      if (sysButton_) sysButton_->PrepareMenu();
      return 0;
    case kHelpRequest:
    case kHelpMessage:
      // Help goes to the owner with tag_.
      return SendToOwner(notify::kHelp, tag_);
    case WM_XFRAMESIZE:
      return OnFrameSize(first, second);
    case WM_XFRAMESTATE:
      // The message carries a pointer to a rectangle; a null pointer is ignored.
      if (const auto* rect = reinterpret_cast<const plat::Rect*>(second)) PlaceAt(*rect);
      return 0;
    case msg::kMouseWheel:
      // Every list object gets the wheel data as it came.
      for (int i = 0; i < objects_.Count(); ++i) {
        if (IsListType(objects_[i].type)) {
          objects_[i].object->Notify(window_, notify::kWheel, static_cast<SecondParam>(first), 1);
        }
      }
      return 0;
    case msg::kSystemKeyDown:
      return OnSysKeyDown(first, second);
    case msg::kSystemKeyUp:
      return OnSysKeyUp(first, second);
    default:
      break;
  }
  return DefaultWindowClass::OnMessage(code, first, second);
}

Answer PopupWindow::SendToOwner(std::uint32_t code, SecondParam value) {
  // With no owner, nothing is sent and 0 is returned.
  if (!owner_) return 0;
  return plat::SendMessage(owner_, WM_XNOTIFY, code, value);
}

}  // namespace lexo
