// Small operations the search windows apply to the objects of their sections by name: check
// states of checkers, enabling that keeps an object hidden, texts of fields. A missing object
// is skipped everywhere.
#pragma once

#include <string>
#include <string_view>

#include "dialogs/popup_window.h"
#include "objects/button_object.h"
#include "objects/object_families.h"
#include "window/bitmap.h"

namespace lexo {

// A checker counts as checked in its latched faces (5 and 6).
inline bool IsChecked(const InterfaceObject* object) {
  const auto* button = dynamic_cast<const ButtonObject*>(object);
  if (!button) return false;
  int face = button->GetFace();
  return face == button_face::kHoverLatched || face == button_face::kLatched;
}

inline void SetChecked(InterfaceObject* object, bool checked,
                       DrawContext redraw = DrawContext::Own()) {
  if (auto* button = dynamic_cast<ButtonObject*>(object)) {
    button->SetFace(checked ? button_face::kLatched : button_face::kNormal, redraw);
  }
}

// Enables or disables; a hidden object stays hidden.
inline void EnableObject(InterfaceObject* object, bool enable,
                         DrawContext redraw = DrawContext::Own()) {
  if (!object || !object->IsDescribed()) return;
  int state = object->State() & ~object_state::kDisabled;
  if (!enable) state |= object_state::kDisabled;
  object->SetState(state, redraw);
}

inline void ShowObject(InterfaceObject* object, bool show,
                       DrawContext redraw = DrawContext::Own()) {
  if (!object || !object->IsDescribed()) return;
  int state = object->State() & ~object_state::kHidden;
  if (!show) state |= object_state::kHidden;
  object->SetState(state, redraw);
}

inline bool IsEnabled(const InterfaceObject* object) {
  return object && object->IsDescribed() && !(object->State() & object_state::kDisabled);
}

inline std::string TextOf(const InterfaceObject* object) {
  std::string text;
  if (object) object->GetText(text);
  return text;
}

inline void SetTextOf(InterfaceObject* object, std::string_view text,
                      DrawContext redraw = DrawContext::Own()) {
  if (auto* field = dynamic_cast<TextFieldFamily*>(object)) field->SetText(text, redraw);
}

}  // namespace lexo

namespace lexo {

// A checker described with this flag bit starts checked (word forms on for a new reader).
inline constexpr int kStartsCheckedFlag = 0x2;

inline void CheckDescribedCheckers(PopupWindow& window) {
  for (const ObjectEntry& entry : window.Objects()) {
    auto* button = dynamic_cast<ButtonObject*>(entry.object.get());
    if (entry.type == object_type::kChange && button && (button->Flags() & kStartsCheckedFlag)) {
      button->SetFace(button_face::kLatched, DrawContext::None());
    }
  }
}

// A background picture under the disk's data folder, for a window whose section named none.
inline void LoadBackgroundIfNone(std::unique_ptr<Bitmap>& background, std::string_view dataDir,
                                 std::string_view name) {
  if (background && !background->IsEmpty()) return;
  background = std::make_unique<Bitmap>();
  background->Load(std::string(dataDir) + std::string(name));
}

}  // namespace lexo
