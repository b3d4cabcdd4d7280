// Button collections: described bars of buttons whose only job is to report which one was
// pressed (the internet bars of the article view, the advertisement bar of the title screen,
// the SELBUTn tool windows), with a picture shown while the pointer rests on a button.
#pragma once

#include <cstdint>
#include <string>

#include "dialogs/popup_window.h"

namespace lexo {

inline constexpr const char* kButtonCollectionClassName = "xButtonCollection";
inline constexpr int kButtonCollectionTag = 60;

// Collection ids the main window knows.
namespace collection_id {
inline constexpr int kInternet = 10;
inline constexpr int kAdvertisement = 11;
}  // namespace collection_id

// Posted to the owner for a press: (entry index << 16) | collection id.
inline constexpr std::uint32_t kCollectionButtonNotify = 316;

// The hover picture part, shared by the collection window and the tool-window variant.
class CollectionPart {
 public:
  // Reads RECTBMP ({left, top, width, height}), VERSION (default 1) and PATHBMP from the
  // record's section.
  CollectionPart(const PopupCreateInfo& record, int collectionId);
  ~CollectionPart();
  CollectionPart(const CollectionPart&) = delete;
  CollectionPart& operator=(const CollectionPart&) = delete;

  // The hover step for a button whose face changed (`name` its object name).
  void HoverChanged(PopupWindow& window, const InterfaceObject& button, const char* name);
  // Posts 316 for every entry holding the object.
  void ReportButton(const PopupWindow& window, const void* object) const;

  int Id() const { return id_; }
  int Version() const { return version_; }
  const plat::Rect& PictureRect() const { return rect_; }  // left, top, width, height
  const StoredPicture* HoverPicture() const { return picture_; }
  const InterfaceObject* HoverButton() const { return button_; }
  // Where the current picture was drawn (left, top, width, height).
  const plat::Rect& DrawnRect() const { return drawn_; }

 private:
  void ReleasePicture(PopupWindow& window);

  int id_ = 0;
  std::string folder_;
  plat::Rect rect_;
  plat::Rect drawn_;
  StoredPicture* picture_ = nullptr;
  const InterfaceObject* button_ = nullptr;
  int version_ = 1;
  std::string section_;
  std::string file_;
};

class ButtonCollection : public PopupWindow {
 public:
  ButtonCollection(plat::Window owner, PopupCreateInfo& record, int collectionId);
  ~ButtonCollection() override;

  const char* ClassName() const override { return kButtonCollectionClassName; }
  Answer OnNotify(std::uint32_t code, SecondParam value) override;
  // Objects named "R..." keep their distance from the right edge.
  void OnLayout(const plat::Rect& edges) override;

  // The object state of the entry at `index`, without redrawing; past the table nothing.
  void SetButtonState(int index, int state);
  void ReportButton(const void* object) const { part_.ReportButton(*this, object); }
  const CollectionPart& Part() const { return part_; }

 private:
  CollectionPart part_;
};

// Moves the objects whose names start with "R" sideways by dx.
void KeepRightObjects(ObjectTable& objects, int dx);

}  // namespace lexo
