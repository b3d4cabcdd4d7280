// Tab folders: a strip along the right or the bottom edge with tabs on it; one tab is current
// and the dialog shows the page that belongs to it. Each tab shows the row of its picture that
// its level names (0 normal, 1 current; dictionaries mark tabs with 2 and 3).
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "objects/interface_object.h"
#include "objects/object_families.h"
#include "objects/object_parts.h"

namespace lexo {

namespace folder_orientation {
inline constexpr int kRightEdge = 0;
inline constexpr int kBottomEdge = 1;
}  // namespace folder_orientation

class TabObject : public InterfaceObject {
 public:
  static constexpr int kNormal = 0;
  static constexpr int kCurrent = 1;
  static constexpr int kMaxLevel = 3;

  // Reads bounds, label rectangle, picture, its horizontal offset and row height.
  TabObject(plat::Window parent, const char* description, std::string_view dataDir);
  ~TabObject() override;

  int Level() const { return level_; }
  // Levels outside 0 to 3 are clamped.
  void SetLevel(int level, DrawContext redraw);
  // Client coordinates: only presses here count.
  plat::Rect LabelRect() const { return label_.Offset(bounds_.left, bounds_.top); }

  void Draw(DrawContext context) override;
  int MouseDown(int x, int y, plat::Window window, int flag) override;

 private:
  plat::Rect label_;  // relative to the tab
  StoredPicture* picture_ = nullptr;
  int sourceX_ = 0;
  int rowHeight_ = 0;
  int level_ = kNormal;
};

class FolderObject : public InterfaceObject, public FolderFamily {
 public:
  // Reads bounds, strip picture, orientation, strip offset and tile size and the SUBFOLDER keys
  // of `file`, one per tab. Tab 0 is current.
  FolderObject(plat::Window parent, const char* description, std::string_view file,
               std::string_view dataDir);
  ~FolderObject() override;

  // An index outside the tabs selects tab 0; the current tab changes nothing. No notification.
  void SelectPage(int index, DrawContext redraw);
  int PreviousPage() const { return previous_; }
  TabObject* Tab(int index) const;
  int Orientation() const { return kind_; }
  // The strip in client coordinates.
  plat::Rect StripRect() const;

  // FolderFamily.
  int PageCount() const override { return static_cast<int>(tabs_.size()); }
  int CurrentPage() const override { return current_; }
  void ShowPage(int page) override { SelectPage(page, DrawContext::Own()); }

  void SetState(int state, DrawContext redraw) override;
  void Show(int show, DrawContext redraw) override;
  void SetParent(plat::Window window) override;
  void MoveSize(int x, int y, int width, int height, DrawContext redraw) override;
  void ClipSelf(plat::Window window, DrawContext context) override;
  void Draw(DrawContext context) override;
  int MouseDown(int x, int y, plat::Window window, int flag) override;

 private:
  void Switch(int index);

  StoredPicture* strip_ = nullptr;
  int stripOffset_ = 0;
  int tileWidth_ = 0;
  int tileHeight_ = 0;
  std::vector<std::unique_ptr<TabObject>> tabs_;
  int current_ = 0;
  int previous_ = 0;
};

}  // namespace lexo
