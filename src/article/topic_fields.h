// Topic data of the auxiliary titles (icons, outlines, see-also) is a run of fields, each
// ended by ";". This splits such a block into its complete fields.
#pragma once

#include <string_view>
#include <vector>

namespace lexo {

// The fields of the block, in order, without their ";". Text after the last ";" is not a
// field: a block without any ";" has none.
inline std::vector<std::string_view> TerminatedFields(std::string_view data) {
  std::vector<std::string_view> fields;
  for (std::size_t end = data.find(';'); end != std::string_view::npos; end = data.find(';')) {
    fields.push_back(data.substr(0, end));
    data.remove_prefix(end + 1);
  }
  return fields;
}

}  // namespace lexo
