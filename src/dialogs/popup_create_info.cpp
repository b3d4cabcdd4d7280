// The creation record's reset and the one record shared by the code that opens dialogs.
#include "dialogs/popup_create_info.h"

#include <utility>

namespace lexo {

void PopupCreateInfo::Reset() {
  PopupCreateInfo fresh;
  fresh.captionFixedWidth = captionFixedWidth;
  fresh.captionTileWidth = captionTileWidth;
  fresh.frameButtonPlaces = frameButtonPlaces;
  fresh.borderX = borderX;
  fresh.borderY = borderY;
  fresh.frameButtonOffsets = frameButtonOffsets;
  *this = std::move(fresh);
}

PopupCreateInfo& SharedCreateInfo() {
  static PopupCreateInfo record;
  return record;
}

}  // namespace lexo
