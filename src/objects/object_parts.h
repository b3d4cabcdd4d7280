// What the composite objects share: values of the shared sections their parts are described
// in, skins borrowed from the picture store, and the three-part drawing of stretched skins.
#pragma once

#include <string>
#include <string_view>

#include "plat/canvas.h"
#include "plat/geometry.h"
#include "window/picture_store.h"

namespace lexo {

// Shared sections of a description file that composites look their parts up in.
namespace part_section {
inline constexpr std::string_view kButton = "BUTTON";
inline constexpr std::string_view kEdit = "EDIT";
inline constexpr std::string_view kList = "LIST";
inline constexpr std::string_view kScroller = "SCROLLER";
inline constexpr std::string_view kSubFolder = "SUBFOLDER";
}  // namespace part_section

// Timers the dialog passes on to its objects.
namespace object_timer {
inline constexpr int kRepeat = 113;      // auto-repeat tick (the platform's shortest period)
inline constexpr int kCaretBlink = 115;  // text carets
}  // namespace object_timer

// Values of shared sections are read into 256-byte buffers.
inline constexpr std::size_t kPartValueBuffer = 256;

// The value of `key` in `section` of the file; empty for an empty key, a missing key or file.
std::string PartValue(std::string_view file, std::string_view section, std::string_view key);
// A part's description for its constructor: null when the value is empty (the part is then
// undescribed).
inline const char* PartDescription(const std::string& value) {
  return value.empty() ? nullptr : value.c_str();
}

// A skin borrowed under the claimant, named relative to the data folder; null for an empty
// name or without a store. Release with ReleaseSkin.
StoredPicture* AcquireSkin(const void* claimant, std::string_view dataDir, std::string_view name);
void ReleaseSkin(const void* claimant, StoredPicture*& picture);
// The picture of a stored skin, or null when there is none or it could not be read.
const Bitmap* SkinPicture(const StoredPicture* picture);

// A skin in three parts along one direction: the start cap, the middle tile repeated, the end
// cap at the far end. Across the direction the rectangle's full size is taken from `sourceAcross`.
// Caps longer than the rectangle share it; a middle of 0 or less draws no middle.
struct CappedParts {
  int startCap = 0;
  int middle = 0;
  int endCap = 0;
};
void DrawCappedDown(const Bitmap& picture, plat::Canvas& canvas, const plat::Rect& area,
                    int sourceX, const CappedParts& parts);
void DrawCappedAcross(const Bitmap& picture, plat::Canvas& canvas, const plat::Rect& area,
                      int sourceY, const CappedParts& parts);

}  // namespace lexo
