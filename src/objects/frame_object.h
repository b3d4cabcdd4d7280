// Frame pictures: a picture drawn plain, as a tiled border ring whose inside is left to the
// dialog, or stretched vertically.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "objects/interface_object.h"
#include "objects/object_parts.h"

namespace lexo {

namespace frame_style {
inline constexpr int kPlain = 0;
inline constexpr int kRing = 1;       // tiled border ring, transparent inside
inline constexpr int kStretched = 2;  // top cap, repeated middle, bottom cap
}  // namespace frame_style

class FrameObject : public InterfaceObject {
 public:
  FrameObject(plat::Window parent, const char* description, std::string_view dataDir);
  ~FrameObject() override;

  int Style() const { return style_; }
  // The ring's four pieces in client coordinates (style 1); what the frame covers otherwise.
  std::vector<plat::Rect> CoveredAreas() const;

  void ClipSelf(plat::Window window, DrawContext context) override;
  void Draw(DrawContext context) override;
  // Keeps the top-left corner; the union of the old and new bounds is redrawn.
  void Resize(plat::Size size) override;

 private:
  StoredPicture* picture_ = nullptr;
  int style_ = frame_style::kPlain;
  // Style 1: side width, side tile height, edge tile width, edge thickness.
  int sideWidth_ = 0;
  int sideTileHeight_ = 0;
  int edgeTileWidth_ = 0;
  int edgeThickness_ = 0;
  // Style 2.
  CappedParts caps_;
};

}  // namespace lexo
