// The faces of button skins: which state each column of a sheet stands for, by the type word
// that gives the button its behaviour kind. The painters draw them; the checker counts them.
#pragma once

#include <string_view>
#include <vector>

namespace lexo::disk {

enum class FaceState { Normal, Hover, Pressed, Checked, HoverChecked, PressedChecked, Disabled };

// BUTTON (and BUTTONTEXT) normal, hover, pressed, disabled; CHANGE and CHECK normal, pressed,
// checked, disabled; STICK and RADIO members normal, hover, pressed, checked, disabled; ESCAPE
// normal, pressed and hover while checked, checked, disabled; EXCHANGE and RADIO_UNCHECKED
// members normal, hover, pressed, checked, hover and pressed while checked, disabled. Empty for
// an unknown word.
std::vector<FaceState> FacesOfKind(std::string_view kind);

bool IsPressed(FaceState state);
bool IsChecked(FaceState state);

}  // namespace lexo::disk
