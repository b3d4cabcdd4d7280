// Tables of drawings, recipes and scenes looked up by name, and the list of their names.
#pragma once

#include <array>
#include <string_view>

namespace lexo::disk::media {

// The `name` of every entry of a table, in order.
template <typename Entry, std::size_t N>
constexpr std::array<std::string_view, N> NamesOf(const std::array<Entry, N>& table) {
  std::array<std::string_view, N> names{};
  for (std::size_t i = 0; i < N; ++i) names[i] = table[i].name;
  return names;
}

}  // namespace lexo::disk::media
