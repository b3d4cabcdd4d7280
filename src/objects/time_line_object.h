// The time line: a long 8-bit picture strip split into equal tiles, loaded on demand into a
// small cache, scrolled by the timeline panels and by pointing near its ends, with marked
// events that show hints. Kind 1 is an animation: one tile per frame.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "objects/interface_object.h"
#include "objects/record_file.h"
#include "plat/stream.h"
#include "plat/window.h"

namespace lexo {

namespace time_line_notify {
inline constexpr std::uint32_t kEventClicked = 70;
inline constexpr std::uint32_t kAutoScroll = 71;  // value: the signed distance d
}  // namespace time_line_notify

namespace time_line_kind {
inline constexpr int kStrip = 0;
inline constexpr int kAnimation = 1;
}  // namespace time_line_kind

// Scroll operations of the timeline panels.
namespace time_line_scroll {
inline constexpr int kBack = 0;      // by n pixels
inline constexpr int kForward = 1;   // by n pixels
inline constexpr int kPageBack = 2;  // by the shown length
inline constexpr int kPageForward = 3;
inline constexpr int kToScroller = 4;  // to a scroller position
}  // namespace time_line_scroll

// What the strip file's headers say, checked.
struct StripHeader {
  std::int32_t width = 0;
  std::int32_t height = 0;
  int tileCount = 0;
  std::int64_t stride = 0;
  std::vector<std::uint8_t> palette;  // 1024 bytes
};

// The strip header of a file's first bytes, or nothing when the file cannot be a strip: "BM",
// a 40-byte header, 8 bits, no compression, pixels at 1078 and inside `fileSize`, and a tile
// count from 1 to the strip's length along `vertical` or across.
std::optional<StripHeader> ParseStripHeader(std::string_view firstBytes, std::int64_t fileSize,
                                            bool vertical);

class TimeLineObject : public InterfaceObject {
 public:
  static constexpr std::int64_t kCacheBytes = 1000000;
  static constexpr int kHeaderBytes = 1078;
  static constexpr int kEdgeZone = 25;
  static constexpr int kMinimumEventLength = 8;
  static constexpr int kScrollerScale = 32767;
  static constexpr int kFrameDelayMs = 100;
  static constexpr int kLastFrame = 0x7FFF;
  static constexpr int kMagnifierSide = 96;

  // Reads bounds, strip and events file names, kind and orientation; a strip that cannot be
  // read leaves the object inert.
  TimeLineObject(plat::Window parent, const char* description, std::string_view dataDir);
  ~TimeLineObject() override;

  bool IsVertical() const { return vertical_; }
  // The whole picture and the strip's length along its direction.
  plat::Size PictureSize() const { return {header_.width, header_.height}; }
  int StripLength() const;
  int ShownLength() const;
  int TileCount() const { return header_.tileCount; }
  int TileLength() const { return tileLength_; }
  // Pixels from the strip's start to the first shown one.
  int Offset() const { return offset_; }
  int MaxOffset() const;
  // The scroller position of the present offset, on the 0 to 32767 scale.
  int ScrollerPosition() const;
  // Applies a scroll operation and answers the scroller position it leads to.
  int Scroll(int operation, int value, DrawContext redraw);

  const std::vector<RecordFileEntry>& Events() const { return events_; }
  int HoveredEvent() const { return hovered_; }
  // The hovered event's whole text, empty without one.
  std::string HoveredEventText() const;
  // An event's hint: after the first ';' up to the next ','; empty without a ';'.
  static std::string HintOf(std::string_view text);
  // Who names an event for its hint (GetText); without one, HintOf of the event's text.
  using HintSource = std::function<std::string(std::string_view text)>;
  void SetHintSource(HintSource source) { hintSource_ = std::move(source); }
  bool AutoScrolling() const {
    return dragMode_ == static_cast<int>(time_line_notify::kAutoScroll);
  }
  int ScrollDistance() const { return distance_; }

  // Animations: one tile per frame.
  void StartAnimation(DrawContext redraw);
  // The next frame, drawn; kLastFrame after the last one.
  int NextFrame(DrawContext redraw);
  int Frame() const { return frame_; }
  int FrameDelay() const { return kFrameDelayMs; }

  // A doubled view of the square round the pointer.
  void SetMagnifier(bool on, DrawContext redraw);
  bool Magnifier() const { return magnifier_; }
  // A shape for the object: a mask picture two objects wide whose second column is black
  // where the object is drawn and white where the window shows through. An empty name or a
  // picture that cannot be read leaves the object square; answers whether a mask is in use.
  bool SetMask(std::string_view path);
  bool HasMask() const { return !mask_.IsEmpty(); }
  // Whether what lies below shows through parts of the object: a mask, or an animation's
  // backdrop. The window's background must then be under it before it is drawn.
  bool SeeThrough() const { return HasMask() || kind_ == time_line_kind::kAnimation; }
  // Cursors over an event (part 0) and while scrolling along x (1) and y (2).
  void SetPartCursor(int part, plat::CursorShape cursor);

  std::int64_t CachedBytes() const;
  int CachedTiles() const { return static_cast<int>(cache_.size()); }
  int CacheCapacity() const { return capacity_; }

  void GetText(std::string& out) const override;
  void Draw(DrawContext context) override;
  int MouseDown(int x, int y, plat::Window window, int flag) override;
  int MouseUp(int x, int y, plat::Window window, int flag) override;
  int MouseMove(int x, int y, int keys, plat::Window window, int flag) override;
  int Timer(int id, int flag) override;

 private:
  struct Tile {
    int index = -1;
    std::uint64_t lastUse = 0;
    std::vector<std::uint8_t> packed;  // a packed 8-bit DIB of the tile
  };

  bool OpenStrip(const std::string& path);
  // The tile, loaded when it is not cached; null when it cannot be read.
  const Tile* TileAt(int index);
  int TileStart(int index) const { return index * tileLength_; }
  int TileEnd(int index) const;
  // The strip position under a client point, or -1 off the object.
  int StripPositionAt(plat::Point p) const;
  void SetOffset(int offset);
  void StopAutoScroll();
  void Paint(plat::Canvas& canvas);
  // White where the painted animation frame shows its backdrop colour, black elsewhere.
  void MakeBackdropMask();

  bool vertical_ = false;
  StripHeader header_;
  int tileLength_ = 0;
  std::unique_ptr<plat::Stream> stream_;
  std::vector<Tile> cache_;
  int capacity_ = 1;
  std::uint64_t clock_ = 0;
  int offset_ = 0;
  std::vector<RecordFileEntry> events_;
  int hovered_ = -1;
  int distance_ = 0;
  int frame_ = 0;
  bool magnifier_ = false;
  plat::Point pointer_{-1, -1};
  plat::CursorShape eventCursor_ = plat::CursorShape::Hand;
  plat::CursorShape acrossCursor_ = plat::CursorShape::SizeWestEast;
  plat::CursorShape downCursor_ = plat::CursorShape::SizeNorthSouth;
  plat::DeviceBitmap buffer_;
  plat::DeviceBitmap mask_;
  plat::DeviceBitmap backdrop_;
  HintSource hintSource_;  // an animation frame's see-through pixels: white
};

}  // namespace lexo
