// Previews composed from the description files and the skins they name.
#include "previews.h"

namespace lexo::disk {

std::vector<std::pair<std::string, std::vector<plat::Bitmap>>> ComposePreviews(StepContext&) {
  return {};
}

}  // namespace lexo::disk
