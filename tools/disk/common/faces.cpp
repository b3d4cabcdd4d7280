// Faces of button skins by behaviour kind.
#include "faces.h"

namespace lexo::disk {

// The returned order is the order of a sheet's columns, so a face's index in the vector is its
// column; kind words are matched exactly, case included.
std::vector<FaceState> FacesOfKind(std::string_view kind) {
  using enum FaceState;
  if (kind == "BUTTON" || kind == "BUTTONTEXT") return {Normal, Hover, Pressed, Disabled};
  if (kind == "CHANGE" || kind == "CHECK") return {Normal, Pressed, Checked, Disabled};
  if (kind == "STICK" || kind == "RADIO") return {Normal, Hover, Pressed, Checked, Disabled};
  if (kind == "ESCAPE") return {Normal, PressedChecked, HoverChecked, Checked, Disabled};
  if (kind == "EXCHANGE" || kind == "RADIO_UNCHECKED") {
    return {Normal, Hover, Pressed, Checked, HoverChecked, PressedChecked, Disabled};
  }
  return {};
}

// PressedChecked answers true both here and in IsChecked, so a combined face counts as pressed and
// as checked at once.
bool IsPressed(FaceState state) {
  return state == FaceState::Pressed || state == FaceState::PressedChecked;
}

bool IsChecked(FaceState state) {
  return state == FaceState::Checked || state == FaceState::HoverChecked ||
         state == FaceState::PressedChecked;
}

}  // namespace lexo::disk
