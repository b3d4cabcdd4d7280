// The search-kind table lookup.
#include "search/search_codes.h"

#include <string>

#include "window/value_readers.h"

namespace lexo {

int SearchKindOf(std::string_view name) {
  std::string word(name.substr(0, 63));
  return FindKeyword(word.c_str(), kSearchKindWords);
}

}  // namespace lexo
