// The stand-in for the maker's start-up library: accepts the folders it is told and keeps
// nothing.
#include "shell/qrm.h"

namespace lexo {

void InitQRM(std::string_view, std::string_view, const char*, const void*, void*, void*) {}

}  // namespace lexo
