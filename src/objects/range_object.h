// The range selector: a horizontal scale read from a record file on which the reader drags
// out a span of values (years of the timeline and filter-list panels).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "objects/interface_object.h"
#include "objects/object_parts.h"

namespace lexo {

// What the range selector tells its dialog.
namespace range_notify {
inline constexpr std::uint32_t kChanging = 71;  // a press or drag changed the range
inline constexpr std::uint32_t kChanged = 72;   // the drag ended
inline constexpr std::uint32_t kClamped = 73;   // SetRange had to clamp a value
}  // namespace range_notify

// A scale mark: its pixel position from the track's left edge and its value.
struct ScaleMark {
  int position = 0;
  int value = 0;
};

class RangeObject : public InterfaceObject {
 public:
  static constexpr plat::Colour kRangeLineColour = 0x7F7F00;
  static constexpr int kDragMode = 71;

  // Reads bounds, track rectangle, track and range pictures and the scale file.
  RangeObject(plat::Window parent, const char* description, std::string_view dataDir);
  ~RangeObject() override;

  // When they differ from the present ones: new limits, no marks, no selection.
  void SetLimits(int minimum, int maximum, DrawContext redraw);
  void ClearRange(DrawContext redraw);
  // Clamped to the limits and ordered; 73 when a value had to be clamped.
  void SetRange(int start, int end, DrawContext redraw);

  int Minimum() const { return minimum_; }
  int Maximum() const { return maximum_; }
  // -1 when nothing is selected.
  int RangeStart() const { return start_; }
  int RangeEnd() const { return end_; }
  int StartPixel() const { return startPixel_; }
  int EndPixel() const { return endPixel_; }
  const std::vector<ScaleMark>& Marks() const { return marks_; }
  // Client coordinates.
  plat::Rect TrackRect() const { return trackRect_.Offset(bounds_.left, bounds_.top); }

  // The value at a pixel of the track and the pixel of a value, both measured from the
  // track's left edge. With fewer than two marks the limits span the track.
  int ValueAt(int pixel) const;
  int PixelOf(int value) const;

  void Draw(DrawContext context) override;
  int MouseDown(int x, int y, plat::Window window, int flag) override;
  int MouseMove(int x, int y, int keys, plat::Window window, int flag) override;
  int MouseUp(int x, int y, plat::Window window, int flag) override;

 private:
  void SelectFromAnchor(int value);
  void Paint(plat::Canvas& canvas, const plat::Rect& area) const;

  plat::Rect trackRect_;  // relative to the bounds
  StoredPicture* trackPicture_ = nullptr;
  StoredPicture* rangePicture_ = nullptr;
  std::string scaleFile_;
  std::vector<ScaleMark> marks_;
  int minimum_ = 0;
  int maximum_ = 0;
  int start_ = -1;
  int end_ = -1;
  int anchor_ = 0;
  int startPixel_ = 0;
  int endPixel_ = 0;
};

}  // namespace lexo
