// The main window's title screen: building its parts from section TITUL, painting them over
// the artwork, the pointer on title objects, labels and collages, the collapsible group and
// the collage that follows the hovered title object.
#include <algorithm>
#include <cstdio>

#include "mainwin/command_table.h"
#include "mainwin/main_window.h"
#include "objects/button_object.h"
#include "plat/input.h"
#include "plat/message_params.h"
#include "shell/folders.h"
#include "tools/button_collection.h"
#include "window/picture_store.h"
#include "window/private_messages.h"

namespace lexo {
namespace {

// Indices here and in kGroupToggleObject are zero-based positions in titleObjects_. Objects 0 to 2
// are never hidden by the group.
constexpr int kGroupStart = 3;         // objects from the fourth on form the group
constexpr int kGroupToggleObject = 2;  // the third object toggles it
// Highest one-based title object number PostTitleNumber posts a command for. Objects above it post
// nothing.
constexpr int kLastObjectIndex = 19;
// Labels with an item index above this post nothing.
constexpr int kLastLabelIndex = 39;
// Stands in for points outside the hit area, so no object can claim them.
constexpr plat::Point kFarAway{-30000, -30000};

// Two digits with zero padding: 0 gives "?Titul00", 7 gives "?Titul07". Three-digit numbers are
// written in full.
std::string TitlePictureName(int number) {
  char name[32];
  std::snprintf(name, sizeof name, "?Titul%02d", number);
  return name;
}

// Index 3 gives "?collag_3", the same name form as the first collage acquired in BuildTitleScreen.
std::string CollageName(int index) {
  return "?collag_" + std::to_string(index);
}

}  // namespace

// Order matters. The groups are read before they are laid out. The title area is computed before
// objects and the advert bar are placed, since both read titleArea_. titleScreen_ is set last, and
// that switches painting and the mouse handlers to the title behaviour.
void MainWindow::BuildTitleScreen() {
  PopupCreateInfo titul;
  titul.file = ProgramDescriptionFile();
  titul.section = "TITUL";
  titleObjects_ = ReadObjectGroup(window_, titul, DiskDataDir(), "NOBJECT", "OBJECTS");
  labels_ = ReadObjectGroup(window_, titul, DiskDataDir(), "NLABEL", "LABELS");
  collages_ = ReadObjectGroup(window_, titul, DiskDataDir(), "NCOLLAGE", "COLLAGES");
  // The three groups are told apart by their tables: an object's own kind is its button
  // behaviour, which must stay a push button's.
  CollapseGroup();

  // Loads ?Titul00, ?Titul01 and so on until the first one that fails to load or is empty, so a
  // gap in the numbering ends the list.
  for (int i = 0;; ++i) {
    auto picture = std::make_unique<Bitmap>();
    if (!picture->Load(TitlePictureName(i)) || picture->IsEmpty()) break;
    titlePictures_.push_back(std::move(picture));
  }
  if (PictureStore* store = ProcessPictureStore())
    collagePicture_ = store->Acquire(this, "?collag_0");
  collageIndex_ = -1;

  // The advertisement bar: a child along the foot of the title area.
  PopupCreateInfo bar;
  bar.file = ProgramDescriptionFile();
  bar.section = "RECLAMABUTTON";
  bar.frameFlags = 0;
  bar.style = plat::window_style::kChild | plat::window_style::kVisible;
  advertBar_ = std::make_unique<ButtonCollection>(window_, bar, collection_id::kAdvertisement);
  advertBar_->SetKind(collection_id::kAdvertisement);

  titleMenu_ = std::make_unique<MenuPanel>(window_, "MENU_TITUL", ProgramDescriptionFile(),
                                           MenuOrientation::Row, kMenuOrigin, CommandTable());
  titleMenu_->SetItemState(command::kUndo, object_state::kDisabled);
  titleMenu_->SetItemState(command::kRedo, object_state::kDisabled);
  SizeMenu(titleMenu_.get());
  titleMenu_->SetActive(1);
  plat::ShowWindow(titleMenu_->Handle(), plat::ShowMode::Show);

  plat::Rect client = plat::ClientRect(window_);
  int top = HasCaption() ? kTopMarginWithCaption : kTopMarginWithoutCaption;
  // Objects stack down a column starting 126 below the area's top. Each object's own top is the
  // gap above it. With area y 10 and a first object of top 5 and height 40, y becomes 141 and the
  // object spans 141 to 181; the next one starts from 181.
  titleArea_ = InitialTitleArea(client.Width(), client.Height(), top);
  int y = titleArea_.y + kTitleColumnOrigin.y;
  for (ObjectEntry& entry : titleObjects_) {
    plat::Rect b = entry.object->GetBounds();
    y += b.top;
    int x = titleArea_.x + kTitleColumnOrigin.x;
    entry.object->MoveTo({x, y, x + b.Width(), y + b.Height()}, DrawContext::None());
    y += b.Height();
  }
  // Collage and label bounds are read relative to the title area and are shifted by its origin.
  for (ObjectEntry& entry : collages_) {
    entry.object->OffsetBy(titleArea_.x, titleArea_.y, DrawContext::None());
  }
  for (ObjectEntry& entry : labels_) {
    entry.object->OffsetBy(titleArea_.x, titleArea_.y, DrawContext::None());
  }
  PlaceAdvertBar(client.Height());
  titleScreen_ = true;
}

// Stretches the menu to the client width, keeping its left, top and bottom.
void MainWindow::SizeMenu(MenuPanel* menu) {
  if (!menu) return;
  plat::Rect r = menu->PanelRect();
  plat::MoveWindow(menu->Handle(),
                   {r.left, r.top, r.left + plat::ClientRect(window_).Width(), r.bottom}, true);
}

// ---- group ----

void MainWindow::CollapseGroup() {
  // Also empties groupRect_, so clicks outside no longer trigger a collapse.
  for (int i = kGroupStart; i < titleObjects_.Count(); ++i) {
    titleObjects_[i].object->SetState(object_state::kHidden, DrawContext::None());
  }
  groupRect_ = {};
  Invalidate(nullptr, true);
}

// The group rectangle runs from the toggle object's top-left to the last object's bottom-right.
// With three objects or fewer, groupRect_ is left as it was.
void MainWindow::ExpandGroup() {
  int count = titleObjects_.Count();
  for (int i = kGroupStart; i < count; ++i) {
    titleObjects_[i].object->SetState(object_state::kNormal, DrawContext::None());
  }
  if (count > kGroupStart) {
    plat::Rect first = titleObjects_[kGroupToggleObject].object->GetBounds();
    plat::Rect last = titleObjects_[count - 1].object->GetBounds();
    groupRect_ = {first.left, first.top, last.right, last.bottom};
  }
  Invalidate(nullptr, true);
}

// Decided by the fourth object's state. With three objects or fewer, this always collapses.
void MainWindow::ToggleGroup() {
  if (titleObjects_.Count() > kGroupStart &&
      titleObjects_[kGroupStart].object->State() == object_state::kHidden) {
    ExpandGroup();
  } else {
    CollapseGroup();
  }
}

// ---- painting ----

Answer MainWindow::OnEraseBackground(FirstParam first, SecondParam second) {
  // Nonzero means the background counts as erased. PaintTitleScreen erases the client itself.
  if (titleScreen_) return 1;
  return PopupWindow::OnEraseBackground(first, second);
}

Answer MainWindow::OnPaint(FirstParam first, SecondParam second) {
  if (!titleScreen_) return PopupWindow::OnPaint(first, second);
  plat::PaintScope scope(window_);
  PaintTitleScreen(scope.GetCanvas());
  return 0;
}

// Frame, border and erase are drawn unclipped. Everything after is clipped to the client inside
// the margins. Labels are drawn last, over the collage picture.
void MainWindow::PaintTitleScreen(plat::Canvas& canvas) {
  plat::Rect client = plat::ClientRect(window_);
  canvas.Save();
  PaintFrame(canvas);
  PaintBorder(canvas);
  EraseClient(canvas);
  canvas.Restore();
  canvas.Save();
  plat::Rect m;
  GetMargins(m);
  canvas.IntersectClip({m.left, m.top, client.right - m.right, client.bottom - m.bottom});
  int y = titleArea_.y;
  // Pictures stack down from the area's top, cropped to 800 wide and to the rows left of the 580.
  // With pictures 300 and 400 high, the second is cut to 280 and a third is never drawn.
  for (const auto& picture : titlePictures_) {
    int left = titleArea_.y + kTitleAreaHeight - y;
    if (left <= 0) break;
    int height = std::min(picture->Height(), left);
    picture->Blit(canvas, titleArea_.x, y, std::min(picture->Width(), kTitleAreaWidth), height, 0,
                  0);
    y += height;
  }
  for (ObjectTable* table : {&titleObjects_, &collages_}) {
    for (ObjectEntry& entry : *table) {
      entry.object->Invalidate(&client, window_, DrawContext::On(canvas));
    }
  }
  DrawCollagePicture(canvas);
  for (ObjectEntry& entry : labels_) {
    entry.object->Invalidate(&client, window_, DrawContext::On(canvas));
  }
  canvas.Restore();
}

// Empty without a collage picture; ShowCollage relies on that to skip invalidating.
plat::Rect MainWindow::CollageRect() const {
  if (!collagePicture_) return {};
  const Bitmap& picture = collagePicture_->Picture();
  int top = titleArea_.y + kCollageTop;
  return {titleArea_.x, top, titleArea_.x + picture.Width(), top + picture.Height()};
}

void MainWindow::DrawCollagePicture(plat::Canvas& canvas) {
  if (!collagePicture_ || collagePicture_->Picture().IsEmpty()) return;
  const Bitmap& picture = collagePicture_->Picture();
  plat::Rect client = plat::ClientRect(window_);
  int x = titleArea_.x;
  int y = titleArea_.y + kCollageTop;
  // A left edge left of 1 is cut: the picture starts at 1 and keeps its right part.
  int cut = x < 1 ? 1 - x : 0;
  int width = picture.Width() - cut;
  // Keeps the picture above the client's last row.
  int height = std::min(picture.Height(), client.bottom - 1 - y);
  if (width <= 0 || height <= 0) return;
  picture.Blit(canvas, x + cut, y, width, height, cut, 0);
}

// ---- pointer ----

plat::Point MainWindow::TitleHitPoint(plat::Point p) const {
  plat::Rect c = plat::ClientRect(window_);
  // Points inside the client but within kTitleHitMargins of its edge become kFarAway.
  plat::Rect hit{c.left + kTitleHitMargins.left, c.top + kTitleHitMargins.top,
                 c.right - kTitleHitMargins.right, c.bottom - kTitleHitMargins.bottom};
  return hit.Contains(p) ? p : kFarAway;
}

// Item indices are 0 for none, 1 to n for title objects, and kFirstLabelIndex + i and
// kFirstCollageIndex + i for labels and collages. Bands are checked from the highest base down. An
// index past a band's count gives null.
InterfaceObject* MainWindow::TitleItem(int index) const {
  if (index >= kFirstCollageIndex) {
    int i = index - kFirstCollageIndex;
    return i < collages_.Count() ? collages_[i].object.get() : nullptr;
  }
  if (index >= kFirstLabelIndex) {
    int i = index - kFirstLabelIndex;
    return i < labels_.Count() ? labels_[i].object.get() : nullptr;
  }
  if (index >= 1 && index - 1 < titleObjects_.Count()) return titleObjects_[index - 1].object.get();
  return nullptr;
}

// MouseDown serves as both hit test and press. The first object to accept wins: title objects,
// then labels, then collages. Returns 0 when none accepts.
int MainWindow::TitleItemAt(plat::Point p) {
  for (int i = 0; i < titleObjects_.Count(); ++i) {
    if (titleObjects_[i].object->MouseDown(p.x, p.y, window_, 1)) return i + 1;
  }
  for (int i = 0; i < labels_.Count(); ++i) {
    if (labels_[i].object->MouseDown(p.x, p.y, window_, 1)) return kFirstLabelIndex + i;
  }
  for (int i = 0; i < collages_.Count(); ++i) {
    if (collages_[i].object->MouseDown(p.x, p.y, window_, 1)) return kFirstCollageIndex + i;
  }
  return 0;
}

Answer MainWindow::OnLeftDown(FirstParam first, SecondParam second) {
  if (!titleScreen_) return MainScreenLeftDown(first, second);
  if (plat::FocusWindow() != window_) plat::SetFocus(window_);
  plat::Point p = TitleHitPoint(plat::PointOf(second));
  // A click outside the expanded group collapses it before the hit test.
  if (!groupRect_.IsEmpty() && !groupRect_.Contains(p)) CollapseGroup();
  pressedItem_ = TitleItemAt(p);
  // Capture lets the release arrive even off the window.
  if (pressedItem_) plat::SetCapture(window_);
  return 0;
}

// With mode_ 1, object 4 posts kObjectBase + 14. Index 0, objects past 19 and labels past 39 leave
// number at 0, so nothing is posted.
void MainWindow::PostTitleNumber(int index) {
  int number = 0;
  if (index >= kFirstCollageIndex) {
    number = title_number::kCollageBase + index;
  } else if (index >= kFirstLabelIndex) {
    if (index > kLastLabelIndex) return;
    number = title_number::kLabelBase + index;
  } else if (index >= 1 && index <= kLastObjectIndex) {
    number = title_number::kObjectBase + index + 10 * mode_;
  }
  if (number) Post(plat::msg::kCommand, static_cast<FirstParam>(number), 0);
}

Answer MainWindow::OnLeftUp(FirstParam first, SecondParam second) {
  if (!titleScreen_) return MainScreenLeftUp(first, second);
  plat::Point p = TitleHitPoint(plat::PointOf(second));
  // pressedItem_ is cleared first, so a later move no longer routes to the released item.
  int index = pressedItem_;
  pressedItem_ = 0;
  // The command goes out only when the pressed item accepts the release at this point.
  if (InterfaceObject* item = TitleItem(index); item && item->MouseUp(p.x, p.y, window_, 1)) {
    PostTitleNumber(index);
  }
  if (plat::CaptureWindow() == window_) plat::ReleaseCapture();
  return 0;
}

Answer MainWindow::OnMouseMove(FirstParam first, SecondParam second) {
  if (!titleScreen_) return MainScreenMouseMove(first, second);
  plat::Point p = TitleHitPoint(plat::PointOf(second));
  int keys = static_cast<int>(first);
  int reacting = 0;
  // While an item is pressed, only it sees moves. Otherwise every title object, label and collage
  // does.
  if (InterfaceObject* pressed = TitleItem(pressedItem_)) {
    reacting = pressed->MouseMove(p.x, p.y, keys, window_, 1);
  } else {
    for (ObjectTable* table : {&titleObjects_, &labels_, &collages_}) {
      for (ObjectEntry& entry : *table) {
        reacting += entry.object->MouseMove(p.x, p.y, keys, window_, 1);
      }
    }
  }
  // Any reacting item keeps capture, so leaving it is still seen. With none, the arrow returns and
  // capture ends unless a press is held.
  if (reacting) {
    if (plat::CaptureWindow() != window_) plat::SetCapture(window_);
  } else {
    plat::SetCursor(plat::CursorShape::Arrow);
    if (!pressedItem_ && plat::CaptureWindow() == window_) plat::ReleaseCapture();
  }
  return 0;
}

// ---- collage ----

void MainWindow::ShowCollage(int index) {
  PictureStore* store = ProcessPictureStore();
  if (!store) return;
  // The old rectangle is taken before release and the new one after acquire, so both the old and
  // the new picture areas repaint even when their sizes differ.
  plat::Rect before = CollageRect();
  store->Release(this, collagePicture_);
  collagePicture_ = store->Acquire(this, CollageName(index));
  plat::Rect after = CollageRect();
  if (!before.IsEmpty()) plat::Invalidate(window_, &before, false);
  if (!after.IsEmpty()) plat::Invalidate(window_, &after, false);
}

void MainWindow::PlaceAdvertBar(int clientHeight) {
  if (!advertBar_) return;
  // The bar keeps its current height; only its position and width follow the title area.
  int barHeight = plat::WindowRect(advertBar_->Handle()).Height();
  plat::MoveWindow(advertBar_->Handle(), AdvertBarRect(titleArea_, clientHeight, barHeight), true);
}

}  // namespace lexo
