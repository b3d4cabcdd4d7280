// Tab folders: the strip and its tabs from the description, switching by press and by the
// program, and drawing the current tab over the others.
#include "objects/folder_object.h"

#include <algorithm>

#include "window/private_messages.h"
#include "window/value_readers.h"

namespace lexo {

TabObject::TabObject(plat::Window parent, const char* description, std::string_view dataDir)
    : InterfaceObject(parent, description, 0, 0, class_code::kFolderTab) {
  if (!IsDescribed()) return;
  // The fields are the label rectangle (relative to the tab), the picture name, its horizontal
  // source offset and the row height.
  const char* cursor = NextField(ReadRect(DescriptionRest(), &label_));
  std::string name;
  cursor = NextField(ReadQuoted(cursor, &name, kNameCapacity));
  picture_ = AcquireSkin(this, dataDir, name);
  std::int16_t value = 0;
  cursor = NextField(ReadShort(cursor, &value));
  sourceX_ = value;
  // value is reset before the second read so a missing row height gives 0 rather than repeating
  // the offset.
  value = 0;
  ReadShort(cursor, &value);
  rowHeight_ = value;
}

TabObject::~TabObject() {
  ReleaseSkin(this, picture_);
}

void TabObject::SetLevel(int level, DrawContext redraw) {
  if (!IsDescribed()) return;
  // Out-of-range levels are clamped, so -1 becomes 0 and 7 becomes 3.
  level_ = std::clamp(level, kNormal, kMaxLevel);
  Invalidate(nullptr, parent_, redraw);
}

void TabObject::Draw(DrawContext context) {
  if (!context) return;
  plat::Rect area = DrawArea();
  if (area.IsEmpty()) return;
  OpenedContext opened(context, parent_);
  if (!opened) return;
  if (const Bitmap* picture = SkinPicture(picture_)) {
    // Source x is sourceX_ plus the area's offset in the tab. Source y picks the row: with a row
    // height of 20 and level 1, an area at the tab's top reads from y=20, the second row.
    picture->Blit(*opened.Canvas(), area.left, area.top, area.Width(), area.Height(),
                  sourceX_ + area.left - bounds_.left,
                  rowHeight_ * level_ + area.top - bounds_.top);
  }
  FinishDraw();
}

// Only a press inside the label rectangle counts, not the whole tab. The tab does not change its
// own level here; the folder does that.
int TabObject::MouseDown(int x, int y, plat::Window window, int) {
  if (!HitTest(x, y, window)) return 0;
  return LabelRect().Contains({x, y}) ? 1 : 0;
}

// ---- the folder ----

FolderObject::FolderObject(plat::Window parent, const char* description, std::string_view file,
                           std::string_view dataDir)
    : InterfaceObject(parent, description, 0, 0, class_code::kFolder) {
  if (!IsDescribed()) return;
  std::string name;
  const char* cursor = NextField(ReadQuoted(DescriptionRest(), &name, kNameCapacity));
  strip_ = AcquireSkin(this, dataDir, name);
  auto next = [&cursor] {
    std::int16_t value = 0;
    cursor = NextField(ReadShort(cursor, &value));
    return static_cast<int>(value);
  };
  // Only the value 1 selects the bottom edge; any other value gives the right edge.
  kind_ = next() == folder_orientation::kBottomEdge ? folder_orientation::kBottomEdge
                                                    : folder_orientation::kRightEdge;
  stripOffset_ = next();
  tileWidth_ = next();
  tileHeight_ = next();
  std::int32_t count = 0;
  cursor = NextField(ReadInt(cursor, &count));
  // The tabs are the keys actually written, up to the count.
  for (int i = 0; i < count && cursor; ++i) {
    std::string key;
    const char* comma = ReadWord(cursor, &key, kWordCapacity);
    cursor = NextField(comma);
    std::string value = PartValue(file, part_section::kSubFolder, key);
    auto tab = std::make_unique<TabObject>(parent, PartDescription(value), dataDir);
    // Tabs are described relative to the folder, so they are moved by its top-left corner.
    tab->OffsetBy(bounds_.left, bounds_.top, DrawContext::None());
    tabs_.push_back(std::move(tab));
    if (!comma) break;
  }
  // Tab 0 is raised to match current_, which starts at 0.
  if (!tabs_.empty()) tabs_[0]->SetLevel(TabObject::kCurrent, DrawContext::None());
}

FolderObject::~FolderObject() {
  ReleaseSkin(this, strip_);
}

TabObject* FolderObject::Tab(int index) const {
  // Any index outside 0 to count - 1 gives nullptr.
  if (index < 0 || index >= PageCount()) return nullptr;
  return tabs_[static_cast<std::size_t>(index)].get();
}

plat::Rect FolderObject::StripRect() const {
  // With bounds (0,0,300,200) and a tile height of 24, a bottom strip is (0,176,300,200). A right
  // strip is tileWidth_ wide and full height.
  if (kind_ == folder_orientation::kBottomEdge) {
    return {bounds_.left, bounds_.bottom - tileHeight_, bounds_.right, bounds_.bottom};
  }
  return {bounds_.right - tileWidth_, bounds_.top, bounds_.right, bounds_.bottom};
}

void FolderObject::SelectPage(int index, DrawContext redraw) {
  if (!IsDescribed() || tabs_.empty()) return;
  // Only 0 to count - 1 are tabs; anything else, the count itself included, means the first.
  if (index < 0 || index >= PageCount()) index = 0;
  // Choosing the current tab returns without a redraw and leaves previous_ unchanged.
  if (index == current_) return;
  Tab(index)->SetLevel(TabObject::kCurrent, DrawContext::None());
  Tab(current_)->SetLevel(TabObject::kNormal, DrawContext::None());
  previous_ = current_;
  current_ = index;
  Invalidate(nullptr, parent_, redraw);
}

void FolderObject::Switch(int index) {
  TabObject* old = Tab(current_);
  TabObject* now = Tab(index);
  // Levels change relatively, unlike SelectPage's plain 0 and 1. A tab marked 2 goes to 3 when
  // chosen and back to 2 when left, so it keeps its mark. Callers must pass a valid index, and
  // current_ must name an existing tab.
  old->SetLevel(old->Level() - 1, DrawContext::None());
  now->SetLevel(now->Level() + 1, DrawContext::None());
  previous_ = current_;
  current_ = index;
}

// ---- state and drawing ----

void FolderObject::SetState(int state, DrawContext redraw) {
  if (!IsDescribed()) return;
  // The tabs take the state without redrawing; the base call redraws the folder once.
  for (auto& tab : tabs_) tab->SetState(state, DrawContext::None());
  InterfaceObject::SetState(state, redraw);
}

void FolderObject::Show(int show, DrawContext redraw) {
  if (!IsDescribed()) return;
  for (auto& tab : tabs_) tab->Show(show, DrawContext::None());
  InterfaceObject::Show(show, redraw);
}

void FolderObject::SetParent(plat::Window window) {
  if (!IsDescribed()) return;
  InterfaceObject::SetParent(window);
  for (auto& tab : tabs_) tab->SetParent(window);
}

void FolderObject::MoveSize(int x, int y, int width, int height, DrawContext redraw) {
  if (!IsDescribed()) return;
  // The delta is taken before the base call moves bounds_, and each tab is shifted by it.
  int dx = x - bounds_.left;
  int dy = y - bounds_.top;
  for (auto& tab : tabs_) tab->OffsetBy(dx, dy, DrawContext::None());
  InterfaceObject::MoveSize(x, y, width, height, redraw);
}

void FolderObject::ClipSelf(plat::Window window, DrawContext context) {
  if (!Routable(window)) return;
  // Only the strip and the tabs cover the dialog; the page area is the dialog's.
  ClipRect(window, context, StripRect().Intersect(bounds_));
  for (auto& tab : tabs_) tab->ClipSelf(window, context);
}

void FolderObject::Draw(DrawContext context) {
  if (!context) return;
  plat::Rect area = DrawArea();
  if (area.IsEmpty()) return;
  OpenedContext opened(context, parent_);
  if (!opened) return;
  plat::Canvas& canvas = *opened.Canvas();
  canvas.Save();
  canvas.IntersectClip(area);
  if (const Bitmap* strip = SkinPicture(strip_)) {
    plat::Rect s = StripRect().Intersect(bounds_);
    if (kind_ == folder_orientation::kBottomEdge) {
      // A bottom strip takes its tiles from source y stripOffset_; a right strip takes them from
      // source x stripOffset_.
      strip->Tile(canvas, s.left, s.top, s.Width(), s.Height(), 0, stripOffset_, tileWidth_,
                  tileHeight_);
    } else {
      strip->Tile(canvas, s.left, s.top, s.Width(), s.Height(), stripOffset_, 0, tileWidth_,
                  tileHeight_);
    }
  }
  // The others from the last to the first, then the current one on top.
  for (int i = PageCount() - 1; i >= 0; --i) {
    if (i != current_) Tab(i)->Invalidate(&area, parent_, DrawContext::On(canvas));
  }
  // Tab(current_) is null only when there are no tabs.
  if (TabObject* tab = Tab(current_)) tab->Invalidate(&area, parent_, DrawContext::On(canvas));
  canvas.Restore();
  FinishDraw();
}

// ---- input ----

int FolderObject::MouseDown(int x, int y, plat::Window window, int flag) {
  if (!Routable(window) || tabs_.empty()) return 0;
  // A press on the current tab is taken without switching or notifying. The other tabs are then
  // tried in index order, and the first hit switches, redraws the whole folder and posts
  // kFolderPage, which SelectPage never does.
  if (Tab(current_)->MouseDown(x, y, window, flag)) return 1;
  for (int i = 0; i < PageCount(); ++i) {
    if (i == current_ || !Tab(i)->MouseDown(x, y, window, flag)) continue;
    Switch(i);
    Invalidate(nullptr, parent_, DrawContext::FromFlag(flag));
    PostToParent(notify::kFolderPage);
    return 1;
  }
  return 0;
}

}  // namespace lexo
