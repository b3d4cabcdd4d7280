// Button collections: reading the hover keys, the hover picture step, reporting presses and
// keeping right-hand objects at the right edge.
#include "tools/button_collection.h"

#include "objects/button_object.h"
#include "plat/paint.h"
#include "plat/profile.h"
#include "shell/folders.h"
#include "window/private_messages.h"
#include "window/value_readers.h"

namespace lexo {

namespace {
constexpr std::size_t kMaxRectText = 256;

// The rectangles here hold a width and a height where a Rect keeps its right and bottom.
bool HasNoArea(const plat::Rect& placed) {
  return placed.right <= 0 || placed.bottom <= 0;
}
}  // namespace

CollectionPart::CollectionPart(const PopupCreateInfo& record, int collectionId)
    : id_(collectionId), section_(record.section), file_(record.file) {
  plat::Profile description(file_);
  std::string rect = description.ReadString(section_, "RECTBMP", "", kMaxRectText);
  if (!rect.empty()) ReadRect(rect.c_str(), &rect_);
  version_ = description.ReadInt(section_, "VERSION", 1);
  folder_ = description.ReadString(section_, "PATHBMP");
}

CollectionPart::~CollectionPart() {
  if (PictureStore* store = ProcessPictureStore()) store->Release(this, picture_);
}

void CollectionPart::ReleasePicture(PopupWindow& window) {
  if (!picture_) return;
  if (PictureStore* store = ProcessPictureStore()) store->Release(this, picture_);
  picture_ = nullptr;
  button_ = nullptr;
  // The picture was copied straight into the window; only a repaint takes it away.
  plat::Rect area{drawn_.left, drawn_.top, drawn_.left + drawn_.right, drawn_.top + drawn_.bottom};
  window.Invalidate(&area, true);
  window.Update();
}

void CollectionPart::HoverChanged(PopupWindow& window, const InterfaceObject& button,
                                  const char* name) {
  if (version_ == 1 && HasNoArea(rect_)) return;
  if (picture_ && button_ == &button) ReleasePicture(window);
  auto* face = dynamic_cast<const ButtonObject*>(&button);
  if (!face || face->GetFace() == button_face::kNormal || !name) return;
  std::string picture = folder_ + name;
  if (version_ != 1) picture += ".bmp";
  if (picture.find('?') == std::string::npos) picture = InDiskData(picture);
  ReleasePicture(window);
  PictureStore* store = ProcessPictureStore();
  if (!store) return;
  picture_ = store->Acquire(this, picture);
  button_ = &button;
  drawn_ = rect_;
  if (version_ != 1) {
    std::string own = plat::Profile(file_).ReadString(section_, name, "", kMaxRectText);
    if (!own.empty()) {
      drawn_ = {};
      ReadRect(own.c_str(), &drawn_);
    }
  }
  if (!picture_ || picture_->Picture().IsEmpty() || HasNoArea(drawn_)) return;
  plat::WindowCanvas canvas(window.Handle());
  picture_->Picture().Blit(canvas.GetCanvas(), drawn_.left, drawn_.top, -1, -1, 0, 0);
}

void CollectionPart::ReportButton(const PopupWindow& window, const void* object) const {
  const ObjectTable& objects = window.Objects();
  for (int i = 0; i < objects.Count(); ++i) {
    if (objects[i].object.get() != object) continue;
    auto value = static_cast<SecondParam>((static_cast<unsigned>(i) << 16) |
                                          static_cast<unsigned>(id_ & 0xFFFF));
    PostNotify(window.Owner(), static_cast<int>(kCollectionButtonNotify), value);
  }
}

void KeepRightObjects(ObjectTable& objects, int dx) {
  if (dx == 0) return;
  for (ObjectEntry& entry : objects) {
    if (entry.name.starts_with("R")) entry.object->OffsetBy(dx, 0, DrawContext::None());
  }
}

ButtonCollection::ButtonCollection(plat::Window owner, PopupCreateInfo& record, int collectionId)
    : PopupWindow(kButtonCollectionClassName, record, owner), part_(record, collectionId) {
  SetTag(kButtonCollectionTag);
  // A bar inside another window is never activated itself: it takes the pointer whenever its
  // window does (a disabled top-level window keeps input from it anyway).
  if (record.style & plat::window_style::kChild) SetActive(1);
}

ButtonCollection::~ButtonCollection() = default;

Answer ButtonCollection::OnNotify(std::uint32_t code, SecondParam value) {
  if (code == notify::kHoverChanged) {
    if (InterfaceObject* button = ObjectAt(reinterpret_cast<const void*>(value))) {
      part_.HoverChanged(*this, *button, ObjectName(button));
    }
    return PopupWindow::OnNotify(code, value);
  }
  if (code == notify::kActionBase + action::kGo) {
    ReportButton(reinterpret_cast<const void*>(value));
    // What the press opens takes the pointer (a panel disables the main window), so the
    // button would keep its lit face and picture until the pointer came back.
    if (auto* button =
            dynamic_cast<ButtonObject*>(ObjectAt(reinterpret_cast<const void*>(value)))) {
      button->SetFace(button_face::kNormal, DrawContext::Own());
      part_.HoverChanged(*this, *button, ObjectName(button));
    }
    return 0;
  }
  return PopupWindow::OnNotify(code, value);
}

void ButtonCollection::OnLayout(const plat::Rect& edges) {
  if (window_) KeepRightObjects(objects_, edges.Width() - plat::WindowRect(window_).Width());
  PopupWindow::OnLayout(edges);
}

void ButtonCollection::SetButtonState(int index, int state) {
  if (index < 0 || index >= objects_.Count()) return;
  if (InterfaceObject* object = objects_[index].object.get()) {
    object->SetState(state, DrawContext::None());
  }
}

}  // namespace lexo
