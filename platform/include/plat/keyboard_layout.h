// The keyboard layout request and the built-in Russian key map it switches: typed Latin
// letters become the letters on the same keys of the Russian layout.
#pragma once

#include <cstdint>

namespace plat {

// 0x04190419 switches the Russian key map on, any other layout switches it off. Alt+Shift
// toggles it, as the layout switch of the desktop does.
inline constexpr std::uint32_t kRussianLayout = 0x04190419;
void RequestInputLanguage(std::uint32_t layout);
bool RussianKeyMap();
void SetRussianKeyMap(bool on);
// The character the Russian layout puts on the key that gives `latin` on a US layout.
char RussianCharacterFor(char latin);

}  // namespace plat
