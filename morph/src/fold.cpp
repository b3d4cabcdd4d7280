// The rare paths of the folding calls: characters beyond two bytes and malformed bytes.
#include "morph/fold.h"

#include "plat/utf8.h"

namespace morph {

char32_t detail::NextCharacterSlow(std::string_view utf8, std::size_t& pos) {
  return plat::utf8::Decode(utf8, pos).value_or(0xFFFD);
}

void detail::AppendUtf8Slow(std::string& out, char32_t c) {
  plat::utf8::Append(out, c);
}

std::string FoldWord(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t pos = 0; pos < utf8.size();)
    AppendUtf8(out, FoldCharacter(NextCharacter(utf8, pos)));
  return out;
}

}  // namespace morph
