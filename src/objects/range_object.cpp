// The range selector: scale marks from the record file, interpolation between them that
// never divides by a zero span, dragging out a range and drawing it off-screen.
#include "objects/range_object.h"

#include <algorithm>
#include <cstdlib>

#include "objects/record_file.h"
#include "window/value_readers.h"

namespace lexo {
namespace {

// a + (b - a) * (x - x0) / (x1 - x0) in 64 bits; the left end when the span is empty.
int Interpolate(int x, int x0, int x1, int a, int b) {
  // An empty or reversed span returns the left end instead of dividing by zero. The product is
  // taken in 64 bits so (b - a) * (x - x0) cannot overflow int. For example, x 5 over 0..10 mapped
  // to 0..100 gives 50, with the division truncating toward zero.
  if (x1 <= x0) return a;
  std::int64_t value = a + static_cast<std::int64_t>(b - a) * (x - x0) / (x1 - x0);
  return static_cast<int>(value);
}

}  // namespace

RangeObject::RangeObject(plat::Window parent, const char* description, std::string_view dataDir)
    : InterfaceObject(parent, description, 0, 0, class_code::kRangeSelector) {
  if (!IsDescribed()) return;
  const char* cursor = NextField(ReadRect(DescriptionRest(), &trackRect_));
  std::string trackName;
  std::string rangeName;
  std::string scaleName;
  cursor = NextField(ReadQuoted(cursor, &trackName, kNameCapacity));
  cursor = NextField(ReadQuoted(cursor, &rangeName, kNameCapacity));
  ReadQuoted(cursor, &scaleName, kNameCapacity);
  trackPicture_ = AcquireSkin(this, dataDir, trackName);
  rangePicture_ = AcquireSkin(this, dataDir, rangeName);
  if (!scaleName.empty()) {
    // The scale file path is dataDir plus the name. Each record gives a mark at position `first`,
    // with its value parsed by atoi, so text that is not a number gives 0.
    scaleFile_ = std::string(dataDir) + scaleName;
    for (const RecordFileEntry& record : ReadRecordFile(scaleFile_)) {
      marks_.push_back({record.first, std::atoi(record.text.c_str())});
    }
  }
  if (!marks_.empty()) {
    // The limits come from the first and last records in file order.
    minimum_ = marks_.front().value;
    maximum_ = marks_.back().value;
  }
}

RangeObject::~RangeObject() {
  // The skins are released under `this`, the same claimant that acquired them.
  ReleaseSkin(this, trackPicture_);
  ReleaseSkin(this, rangePicture_);
}

int RangeObject::ValueAt(int pixel) const {
  if (marks_.size() < 2) {
    // With fewer than two marks the mapping is linear over the track width, with the pixel clamped
    // to 0..width. For a width of 200 and limits 0..1000, pixel 50 gives 250.
    return Interpolate(std::clamp(pixel, 0, std::max(trackRect_.Width(), 0)), 0, trackRect_.Width(),
                       minimum_, maximum_);
  }
  // Pixels outside the outer marks saturate at the limits. Inside, the pair of marks that brackets
  // the pixel is interpolated.
  if (pixel <= marks_.front().position) return minimum_;
  if (pixel >= marks_.back().position) return maximum_;
  for (std::size_t i = 0; i + 1 < marks_.size(); ++i) {
    const ScaleMark& left = marks_[i];
    const ScaleMark& right = marks_[i + 1];
    if (pixel >= left.position && pixel <= right.position) {
      return Interpolate(pixel, left.position, right.position, left.value, right.value);
    }
  }
  return maximum_;
}

int RangeObject::PixelOf(int value) const {
  if (marks_.size() < 2) {
    // This is the inverse of ValueAt's linear case. Here the value is not clamped before
    // interpolating.
    return Interpolate(value, minimum_, maximum_, 0, std::max(trackRect_.Width(), 0));
  }
  // Values beyond the outer marks pin to the first or last mark's position.
  if (value <= marks_.front().value) return marks_.front().position;
  if (value >= marks_.back().value) return marks_.back().position;
  for (std::size_t i = 0; i + 1 < marks_.size(); ++i) {
    const ScaleMark& left = marks_[i];
    const ScaleMark& right = marks_[i + 1];
    if (value >= left.value && value <= right.value) {
      return Interpolate(value, left.value, right.value, left.position, right.position);
    }
  }
  return marks_.back().position;
}

void RangeObject::SetLimits(int minimum, int maximum, DrawContext redraw) {
  // Setting the same limits again keeps the current range. Any change reorders the pair, drops the
  // file's marks so the mapping becomes linear, and clears the range.
  if (!IsDescribed() || (minimum == minimum_ && maximum == maximum_)) return;
  minimum_ = std::min(minimum, maximum);
  maximum_ = std::max(minimum, maximum);
  marks_.clear();
  start_ = end_ = -1;
  Invalidate(nullptr, parent_, redraw);
}

void RangeObject::ClearRange(DrawContext redraw) {
  if (!IsDescribed()) return;
  start_ = end_ = -1;
  Invalidate(nullptr, parent_, redraw);
}

void RangeObject::SetRange(int start, int end, DrawContext redraw) {
  if (!IsDescribed()) return;
  // Both ends are reordered and clamped into the limits. With limits 0..100, SetRange(120, 30)
  // stores 30..100 and posts kClamped after the redraw.
  int low = std::clamp(std::min(start, end), minimum_, maximum_);
  int high = std::clamp(std::max(start, end), minimum_, maximum_);
  bool clamped = low != std::min(start, end) || high != std::max(start, end);
  start_ = low;
  end_ = high;
  startPixel_ = PixelOf(low);
  endPixel_ = PixelOf(high);
  Invalidate(nullptr, parent_, redraw);
  if (clamped) PostToParent(range_notify::kClamped);
}

void RangeObject::SelectFromAnchor(int value) {
  // The anchor stays where the press began, so dragging either way spans from the anchor to the
  // current value.
  start_ = std::min(anchor_, value);
  end_ = std::max(anchor_, value);
  startPixel_ = PixelOf(start_);
  endPixel_ = PixelOf(end_);
}

// ---- input ----

int RangeObject::MouseDown(int x, int y, plat::Window window, int flag) {
  if (!Routable(window) || !HitTest(x, y, window)) return 0;
  plat::Rect track = TrackRect();
  // A press inside the object but outside the track is consumed without starting a drag.
  if (!track.Contains({x, y})) return 1;
  anchor_ = ValueAt(x - track.left);
  SelectFromAnchor(anchor_);
  dragMode_ = kDragMode;
  PostToParent(range_notify::kChanging);
  Invalidate(nullptr, parent_, DrawContext::FromFlag(flag));
  return 1;
}

int RangeObject::MouseMove(int x, int, int, plat::Window, int flag) {
  if (dragMode_ != kDragMode || !IsVisible()) return 0;
  plat::Rect track = TrackRect();
  // The pointer is clamped to the track's columns, left to right minus 1 (or just left for an
  // empty track), then made track-relative.
  int pixel = std::clamp(x, track.left, std::max(track.right - 1, track.left)) - track.left;
  int oldStart = start_;
  int oldEnd = end_;
  SelectFromAnchor(ValueAt(pixel));
  // Notifications and redraws happen only when an end actually moved.
  if (start_ != oldStart || end_ != oldEnd) {
    PostToParent(range_notify::kChanging);
    Invalidate(nullptr, parent_, DrawContext::FromFlag(flag));
  }
  return 1;
}

int RangeObject::MouseUp(int x, int y, plat::Window window, int) {
  if (dragMode_ != kDragMode) return 0;
  // The drag ends wherever the button is released and kChanged is always posted. The return value
  // is 1 only when the release is over the object.
  dragMode_ = 0;
  PostToParent(range_notify::kChanged);
  return HitTest(x, y, window) ? 1 : 0;
}

// ---- drawing ----

void RangeObject::Paint(plat::Canvas& canvas, const plat::Rect& area) const {
  // `area` is in the object's own coordinates (the off-screen bitmap's).
  if (const Bitmap* track = SkinPicture(trackPicture_)) {
    track->Blit(canvas, area.left, area.top, area.Width(), area.Height(), area.left, area.top);
  }
  // A start_ below 0 means there is no range, so only the track is drawn.
  if (start_ < 0) return;
  int left = trackRect_.left + startPixel_;
  // trackRect_ is used in the object's own coordinates. With a track left of 5 and pixels 10 and
  // 19, the range covers columns 15 to 24 and the edge lines are drawn at 15 and 24.
  int right = trackRect_.left + endPixel_ + 1;
  if (const Bitmap* range = SkinPicture(rangePicture_)) {
    range->Blit(canvas, left, 0, right - left, bounds_.Height(), left, 0);
  }
  plat::Brush line = plat::Brush::Solid(kRangeLineColour);
  canvas.FillRect({left, trackRect_.top, left + 1, trackRect_.bottom}, line);
  canvas.FillRect({right - 1, trackRect_.top, right, trackRect_.bottom}, line);
}

void RangeObject::Draw(DrawContext context) {
  // A null context draws nothing.
  if (!context) return;
  plat::Rect area = DrawArea();
  if (area.IsEmpty()) return;
  OpenedContext opened(context, parent_);
  if (!opened) return;
  // Through an off-screen picture of the object, so a drag never shows a half-drawn range.
  plat::DeviceBitmap image(bounds_.Width(), bounds_.Height());
  // If the off-screen bitmap cannot be created, nothing is drawn this time.
  if (image.IsEmpty()) return;
  plat::Canvas off = plat::Canvas::ForBitmap(image);
  // The draw area is shifted into bitmap coordinates and painted there, then copied back onto the
  // same screen area.
  plat::Rect local = area.Offset(-bounds_.left, -bounds_.top);
  Paint(off, local);
  opened.Canvas()->Blit(area, image, {local.left, local.top}, plat::rop::kSourceCopy);
  FinishDraw();
}

}  // namespace lexo
