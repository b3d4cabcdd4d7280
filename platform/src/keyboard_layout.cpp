// The Russian key map: its switch lives in the window manager, its table here.
#include "plat/keyboard_layout.h"

#include <string_view>

#include "plat/cp1251.h"
#include "window_manager.h"

namespace plat {

using namespace cp1251::literals;

void RequestInputLanguage(std::uint32_t layout) {
  // Only the exact Russian layout value turns the map on; any other layout value turns it off.
  SetRussianKeyMap(layout == kRussianLayout);
}

bool RussianKeyMap() {
  wm::Manager* m = wm::Current();
  // When wm::Current() gives no manager the map reads as off, rather than touching the manager as
  // SetRussianKeyMap does through wm::Get().
  return m && m->russianKeys;
}

void SetRussianKeyMap(bool on) {
  wm::Get().russianKeys = on;
}

char RussianCharacterFor(char latin) {
  static constexpr std::string_view kLatin =
      "qwertyuiop[]asdfghjkl;'zxcvbnm,./`QWERTYUIOP{}ASDFGHJKL:\"ZXCVBNM<>?~@#$^&|";
  static constexpr std::string_view kRussian =
      "йцукенгшщзхъфывапролджэячсмитьбю.ёЙЦУКЕНГШЩЗХЪФЫВАПРОЛДЖЭЯЧСМИТЬБЮ,Ё\"№;:?/"_cp;
  static_assert(kLatin.size() == kRussian.size());
  // A key's position in the Latin row picks the character at the same position in the Russian row;
  // a key not in the table, such as a digit, is returned unchanged.
  std::size_t at = kLatin.find(latin);
  return at == std::string_view::npos ? latin : kRussian[at];
}

}  // namespace plat
