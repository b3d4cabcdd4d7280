// libFuzzer entry for the list description reader, the tree file and entry building.
#include "controls/fuzz/list_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  lexo::fuzz::ListDescriptions(data, size);
  return 0;
}
