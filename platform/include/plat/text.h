// Small text helpers shared by every reader of lines and fields, whatever the layer.
#pragma once

#include <string_view>

namespace plat {

// The text without blanks at either end: spaces, tabs, carriage returns and line feeds.
constexpr std::string_view TrimBlanks(std::string_view text) {
  constexpr std::string_view kBlanks = " \t\r\n";
  std::size_t start = text.find_first_not_of(kBlanks);
  if (start == std::string_view::npos) return {};
  std::size_t end = text.find_last_not_of(kBlanks);
  return text.substr(start, end - start + 1);
}

}  // namespace plat
