// The time line: a checked strip header, tiles read on demand into a cache that stays within
// its byte budget, drawing through a buffer (with the magnifier), event hover and hints,
// edge scrolling, the panels' scroll operations and animation frames.
#include "objects/time_line_object.h"

#include <algorithm>

#include "objects/object_parts.h"
#include "plat/dib_format.h"
#include "plat/input.h"
#include "window/dib.h"
#include "window/private_messages.h"
#include "window/value_readers.h"

namespace lexo {
namespace {

namespace tn = time_line_notify;

// Compared with the first little-endian 16-bit word of the strip file.
constexpr std::uint16_t kBitmapSignature = 0x4D42;  // "BM"

}  // namespace

// Accepts only an 8-bit, uncompressed picture with a 40-byte info header whose pixel rows start
// right after the palette, at kHeaderBytes. Both sides must be positive and within the maximum,
// every row must fit in the file, and the tile count must be between 1 and the strip's length
// along its scrolling axis. Any failure returns an empty optional.
std::optional<StripHeader> ParseStripHeader(std::string_view firstBytes, std::int64_t fileSize,
                                            bool vertical) {
  if (firstBytes.size() < static_cast<std::size_t>(TimeLineObject::kHeaderBytes)) return {};
  const auto* p = reinterpret_cast<const std::uint8_t*>(firstBytes.data());
  if (plat::ReadLittle16(p) != kBitmapSignature) return {};
  // The tile count lives in the file header's second reserved word.
  int tileCount = plat::ReadLittle16(p + 8);
  // Must equal kHeaderBytes, so the rows follow the palette with no gap and TileAt can seek to
  // kHeaderBytes plus whole strides.
  std::uint32_t pixelOffset = plat::ReadLittle32(p + 10);
  // The info header follows the 14-byte file header.
  std::optional<plat::DibHeader> info = plat::ReadDibHeader({p + 14, 40});
  if (!info || info->size != plat::kDibHeaderSize || info->bitCount != 8 ||
      info->compression != plat::kDibUncompressed ||
      pixelOffset != static_cast<std::uint32_t>(TimeLineObject::kHeaderBytes)) {
    return {};
  }
  if (info->width <= 0 || info->height <= 0 || info->width > plat::kMaxImageSide ||
      info->height > plat::kMaxImageSide) {
    return {};
  }
  std::int64_t stride = plat::DibStride(info->width, 8);
  // Checked in 64 bits, so a large stride times height cannot overflow before the comparison with
  // the file size.
  if (TimeLineObject::kHeaderBytes + stride * info->height > fileSize) return {};
  int length = vertical ? info->height : info->width;
  // A count of at least 1 keeps the later division by tileCount defined. A count no larger than
  // the length gives each tile at least one pixel.
  if (tileCount < 1 || tileCount > length) return {};
  StripHeader header;
  header.width = info->width;
  header.height = info->height;
  header.tileCount = tileCount;
  header.stride = stride;
  // The palette runs from byte 54 (14 + 40) up to the pixel rows.
  header.palette.assign(p + 54, p + TimeLineObject::kHeaderBytes);
  return header;
}

// Reads the strip and event file names, then the kind and the orientation. A missing strip name or
// a strip that fails to open leaves the object undescribed. A missing events name only leaves it
// without events.
TimeLineObject::TimeLineObject(plat::Window parent, const char* description,
                               std::string_view dataDir)
    : InterfaceObject(parent, description, 0, 0, class_code::kTimeLine) {
  if (!IsDescribed()) return;
  std::string stripName;
  std::string eventsName;
  const char* cursor = NextField(ReadQuoted(DescriptionRest(), &stripName, kNameCapacity));
  cursor = NextField(ReadQuoted(cursor, &eventsName, kNameCapacity));
  std::int16_t kind = 0;
  std::int16_t orientation = 0;
  cursor = NextField(ReadShort(cursor, &kind));
  ReadShort(cursor, &orientation);
  // Only the low byte of the kind is kept.
  kind_ = kind & 0xFF;
  // Only 1 means vertical; any other orientation is horizontal.
  vertical_ = orientation == 1;
  // vertical_ is already set here because OpenStrip needs it for the tile-count check and the tile
  // size.
  if (stripName.empty() || !OpenStrip(std::string(dataDir) + stripName)) {
    state_ = object_state::kUndescribed;
    return;
  }
  if (!eventsName.empty()) events_ = ReadRecordFile(std::string(dataDir) + eventsName);
}

TimeLineObject::~TimeLineObject() = default;

// Reads the first kHeaderBytes, seeks to the end to learn the file size, then parses the header.
// It then fixes the tile length and how many tiles the cache may hold.
bool TimeLineObject::OpenStrip(const std::string& path) {
  stream_ = plat::Stream::Open(path, plat::StreamMode::ReadBinary);
  if (!stream_) return false;
  std::string first(static_cast<std::size_t>(kHeaderBytes), '\0');
  if (stream_->Read(first.data(), first.size()) != first.size() || !stream_->SeekToEnd()) {
    return false;
  }
  std::int64_t size = stream_->Tell();
  std::optional<StripHeader> header = ParseStripHeader(first, size, vertical_);
  if (!header) return false;
  header_ = std::move(*header);
  // Integer division; TileEnd gives the remainder to the last tile. For example, a strip 1000 long
  // with 3 tiles gives tiles 0–333, 333–666 and 666–1000.
  tileLength_ = StripLength() / header_.tileCount;
  // A vertical tile is tileLength full-width rows. A horizontal tile is header height rows, each
  // padded for a width of tileLength.
  std::int64_t tileBytes =
      vertical_ ? header_.stride * tileLength_ : plat::DibStride(tileLength_, 8) * header_.height;
  // At least one tile, whatever its size; otherwise as many as the budget allows.
  capacity_ = static_cast<int>(
      std::max<std::int64_t>(1, kCacheBytes / std::max<std::int64_t>(tileBytes, 1)));
  return true;
}

// ---- geometry ----

int TimeLineObject::StripLength() const {
  // The length along the scrolling axis: height when vertical, width otherwise.
  return vertical_ ? header_.height : header_.width;
}

int TimeLineObject::ShownLength() const {
  return vertical_ ? bounds_.Height() : bounds_.Width();
}

// Zero when the whole strip fits in the object, so no scroll can move it.
int TimeLineObject::MaxOffset() const {
  return std::max(StripLength() - ShownLength(), 0);
}

int TimeLineObject::TileEnd(int index) const {
  // The last tile runs to the strip's end and absorbs the division remainder.
  return index == header_.tileCount - 1 ? StripLength() : (index + 1) * tileLength_;
}

// Maps the offset proportionally onto 0..kScrollerScale, multiplying in 64 bits. An offset halfway
// to MaxOffset gives half the scale.
int TimeLineObject::ScrollerPosition() const {
  int most = MaxOffset();
  if (most <= 0) return 0;
  return static_cast<int>(static_cast<std::int64_t>(offset_) * kScrollerScale / most);
}

// Every scroll passes through here, so the offset stays within 0..MaxOffset.
void TimeLineObject::SetOffset(int offset) {
  offset_ = std::clamp(offset, 0, MaxOffset());
}

// Returns the new scroller position. It invalidates even when the clamp left the offset unchanged,
// and unknown operations only redraw.
int TimeLineObject::Scroll(int operation, int value, DrawContext redraw) {
  if (!IsDescribed()) return 0;
  switch (operation) {
    case time_line_scroll::kBack:
      SetOffset(offset_ - value);
      break;
    case time_line_scroll::kForward:
      SetOffset(offset_ + value);
      break;
    case time_line_scroll::kPageBack:
      SetOffset(offset_ - ShownLength());
      break;
    case time_line_scroll::kPageForward:
      SetOffset(offset_ + ShownLength());
      break;
    case time_line_scroll::kToScroller: {
      // Clamped to the scale, then mapped back onto 0..MaxOffset. Truncation means a round trip
      // through ScrollerPosition may land a pixel short.
      std::int64_t position = std::clamp(value, 0, static_cast<int>(kScrollerScale));
      SetOffset(static_cast<int>(position * MaxOffset() / kScrollerScale));
      break;
    }
    default:
      break;
  }
  Invalidate(nullptr, parent_, redraw);
  return ScrollerPosition();
}

// Returns -1 outside the bounds. Vertical strips count from the bottom edge, so y = bottom - 1 is
// position offset_.
int TimeLineObject::StripPositionAt(plat::Point p) const {
  if (!bounds_.Contains(p)) return -1;
  if (vertical_) return offset_ + (bounds_.bottom - 1 - p.y);
  return offset_ + (p.x - bounds_.left);
}

// ---- tiles ----

std::int64_t TimeLineObject::CachedBytes() const {
  // Counts only pixel bytes: each packed tile also holds the info header and a 1024-byte palette,
  // which are subtracted.
  std::int64_t total = 0;
  for (const Tile& tile : cache_) {
    total += static_cast<std::int64_t>(tile.packed.size()) - plat::kDibHeaderSize - 1024;
  }
  return total;
}

// A hit refreshes the tile's use stamp. A miss builds a packed DIB (info header, palette, rows)
// from the stream and then stores it, replacing the least recently used tile once the cache holds
// capacity_ tiles. It returns null for a bad index, no stream, or a failed read.
const TimeLineObject::Tile* TimeLineObject::TileAt(int index) {
  if (index < 0 || index >= header_.tileCount || !stream_) return nullptr;
  for (Tile& tile : cache_) {
    if (tile.index == index) {
      tile.lastUse = ++clock_;
      return &tile;
    }
  }
  int start = TileStart(index);
  int length = TileEnd(index) - start;
  Tile tile;
  tile.index = index;
  tile.lastUse = ++clock_;
  plat::DibHeader info;
  // The tile keeps the strip's full breadth and takes length pixels along the scrolling axis.
  info.width = vertical_ ? header_.width : length;
  info.height = vertical_ ? length : header_.height;
  info.bitCount = 8;
  info.coloursUsed = 256;
  std::int64_t stride = plat::DibStride(info.width, 8);
  tile.packed.assign(plat::kDibHeaderSize + 1024 + static_cast<std::size_t>(stride * info.height),
                     0);
  plat::WriteDibHeader(info, tile.packed.data());
  std::copy(header_.palette.begin(), header_.palette.end(),
            tile.packed.begin() + plat::kDibHeaderSize);
  std::uint8_t* rows = tile.packed.data() + plat::kDibHeaderSize + 1024;
  bool read = true;
  // Rows are stored bottom-up, so the strip's start is its bottom, matching StripPositionAt. The
  // tile's rows are therefore one contiguous run.
  if (vertical_) {
    // Rows are stored from the strip's start (its bottom): a tile is one run of them.
    std::size_t bytes = static_cast<std::size_t>(stride * length);
    read =
        stream_->Seek(kHeaderBytes + header_.stride * start) && stream_->Read(rows, bytes) == bytes;
  } else {
    // One seek and read per row, taking length bytes from column start. The destination rows use
    // the tile's own padded stride, whose padding stays zero.
    for (int row = 0; row < header_.height && read; ++row) {
      read = stream_->Seek(kHeaderBytes + header_.stride * row + start) &&
             stream_->Read(rows + stride * row, static_cast<std::size_t>(length)) ==
                 static_cast<std::size_t>(length);
    }
  }
  // A failed read returns null without caching anything.
  if (!read) return nullptr;
  if (static_cast<int>(cache_.size()) >= capacity_) {
    auto oldest = std::min_element(cache_.begin(), cache_.end(), [](const Tile& a, const Tile& b) {
      return a.lastUse < b.lastUse;
    });
    *oldest = std::move(tile);
    return &*oldest;
  }
  cache_.push_back(std::move(tile));
  return &cache_.back();
}

// ---- drawing ----

void TimeLineObject::Paint(plat::Canvas& canvas) {
  // The white fill shows wherever a tile could not be read or parsed.
  int width = bounds_.Width();
  int height = bounds_.Height();
  canvas.FillRect({0, 0, width, height}, plat::Brush::White());
  auto drawTile = [&](int index, const plat::Rect& destination) {
    const Tile* tile = TileAt(index);
    if (!tile) return;
    std::optional<plat::DibView> view = plat::DibView::Parse(tile->packed);
    if (!view) return;
    canvas.DrawDib(destination, *view, {0, 0, view->Width(), view->Height()},
                   plat::rop::kSourceCopy);
  };
  // Animation draws only frame_'s tile at the origin, ignoring the scroll offset.
  if (kind_ == time_line_kind::kAnimation) {
    int length = TileEnd(frame_) - TileStart(frame_);
    drawTile(frame_, vertical_ ? plat::Rect{0, 0, header_.width, length}
                               : plat::Rect{0, 0, length, header_.height});
    return;
  }
  int shown = ShownLength();
  // The tile holding offset_, clamped because the last tile is longer than tileLength. With
  // tileLength 333, offset 700 gives tile 2.
  int first = std::clamp(offset_ / std::max(tileLength_, 1), 0, header_.tileCount - 1);
  for (int index = first; index < header_.tileCount; ++index) {
    int start = TileStart(index);
    // Stops at the first tile that begins past the shown end.
    if (start >= offset_ + shown) break;
    int end = TileEnd(index);
    if (vertical_) {
      // Flipped because positions count from the bottom. With height 200 and offset 0, tile 0..333
      // lands at y -133..200, and the part above the buffer is clipped.
      drawTile(index, {0, height - (end - offset_), header_.width, height - (start - offset_)});
    } else {
      drawTile(index, {start - offset_, 0, end - offset_, header_.height});
    }
  }
  // The magnifier draws only while the pointer is inside the object.
  if (!magnifier_) return;
  plat::Point at{pointer_.x - bounds_.left, pointer_.y - bounds_.top};
  if (at.x < 0 || at.y < 0 || at.x >= width || at.y >= height) return;
  // The square round the pointer, doubled, over the strip; a copy is taken first so the
  // stretch never reads what it has just written.
  int half = kMagnifierSide / 4;
  plat::DeviceBitmap source(2 * half, 2 * half);
  plat::Canvas sourceCanvas = plat::Canvas::ForBitmap(source);
  sourceCanvas.Blit({0, 0, 2 * half, 2 * half}, canvas, {at.x - half, at.y - half},
                    plat::rop::kSourceCopy);
  // The lens is twice the copied square and centred on the pointer, so its side is 4 × half.
  plat::Rect lens{at.x - 2 * half, at.y - 2 * half, at.x + 2 * half, at.y + 2 * half};
  canvas.StretchBlit(lens, source, {0, 0, 2 * half, 2 * half}, plat::rop::kSourceCopy);
  canvas.FrameRect(lens, plat::Brush::Black());
}

// White where a buffer pixel equals the top-left corner pixel, black elsewhere. The backdrop is
// reallocated only when the buffer's size changes.
void TimeLineObject::MakeBackdropMask() {
  if (backdrop_.Width() != buffer_.Width() || backdrop_.Height() != buffer_.Height()) {
    backdrop_ = plat::DeviceBitmap(buffer_.Width(), buffer_.Height());
  }
  if (backdrop_.IsEmpty()) return;
  const plat::Pixel corner = buffer_.PixelAt(0, 0);
  const plat::Pixel white = plat::ToPixel(0xFFFFFF);
  const plat::Pixel black = plat::ToPixel(0x000000);
  for (int y = 0; y < buffer_.Height(); ++y) {
    const plat::Pixel* in = buffer_.Row(y);
    plat::Pixel* out = backdrop_.Row(y);
    for (int x = 0; x < buffer_.Width(); ++x) out[x] = in[x] == corner ? white : black;
  }
}

// Repaints the whole buffer on every call but copies only DrawArea to the window, choosing one of
// three ways to combine them.
void TimeLineObject::Draw(DrawContext context) {
  if (!context) return;
  plat::Rect area = DrawArea();
  if (area.IsEmpty()) return;
  OpenedContext opened(context, parent_);
  if (!opened) return;
  // The buffer follows the object's size; an empty buffer draws nothing.
  if (buffer_.Width() != bounds_.Width() || buffer_.Height() != bounds_.Height()) {
    buffer_ = plat::DeviceBitmap(bounds_.Width(), bounds_.Height());
  }
  if (buffer_.IsEmpty()) return;
  plat::Canvas off = plat::Canvas::ForBitmap(buffer_);
  Paint(off);
  plat::Point from{area.left - bounds_.left, area.top - bounds_.top};
  plat::Canvas& to = *opened.Canvas();
  if (mask_.IsEmpty() && kind_ == time_line_kind::kAnimation) {
    // An animation frame is a figure on a plain backdrop, the colour of its corner: the
    // backdrop lets whatever lies below (the strip, the panel) show through.
    MakeBackdropMask();
    // Window xor buffer, then AND with the backdrop mask, then xor buffer again. Where the mask is
    // white the window comes back; where it is black the figure is drawn.
    to.Blit(area, buffer_, from, plat::rop::kSourceInvert);
    to.Blit(area, backdrop_, from, plat::rop::kSourceAnd);
    to.Blit(area, buffer_, from, plat::rop::kSourceInvert);
  } else if (mask_.IsEmpty()) {
    to.Blit(area, buffer_, from, plat::rop::kSourceCopy);
  } else {
    // (window xor picture) and mask, xor picture: the picture where the mask is black, the
    // window where it is white.
    to.Blit(area, buffer_, from, plat::rop::kSourceInvert);
    // The mask is read from its right-hand column, one object width to the right. SetMask requires
    // that column to exist.
    to.Blit(area, mask_, {from.x + bounds_.Width(), from.y}, plat::rop::kSourceAnd);
    to.Blit(area, buffer_, from, plat::rop::kSourceInvert);
  }
  FinishDraw();
}

// ---- events, hover and edge scrolling ----

std::string TimeLineObject::HintOf(std::string_view text) {
  // Only "target;hint" carries a hint; a bare target is no text for the reader.
  std::size_t semicolon = text.find(';');
  // Without a semicolon the hint is empty.
  if (semicolon == std::string_view::npos) return {};
  std::string_view rest = text.substr(semicolon + 1);
  // The hint is the text after the first semicolon, up to the next comma. "a;Hello,x" gives
  // "Hello".
  return std::string(rest.substr(0, std::min(rest.find(','), rest.size())));
}

std::string TimeLineObject::HoveredEventText() const {
  // Returns empty for no hovered event (-1) or an index past the events.
  if (hovered_ < 0 || hovered_ >= static_cast<int>(events_.size())) return {};
  return events_[static_cast<std::size_t>(hovered_)].text;
}

void TimeLineObject::GetText(std::string& out) const {
  if (!IsDescribed()) return;
  std::string text = HoveredEventText();
  // A hint source, when set, replaces HintOf for the hovered event's text.
  out = hintSource_ ? hintSource_(text) : HintOf(text);
}

// Posts the stop-repeat notice only while auto-scrolling, so repeated calls post it once.
void TimeLineObject::StopAutoScroll() {
  if (!AutoScrolling()) return;
  dragMode_ = 0;
  distance_ = 0;
  PostToParent(notify::kStopRepeat);
}

// Stores the pointer for the magnifier. Leaving the object stops edge scrolling and hides any
// tooltip. On a strip, the edge zones start auto-scrolling, and every move hit-tests the events.
int TimeLineObject::MouseMove(int x, int y, int, plat::Window window, int flag) {
  if (!IsVisible()) return 0;
  plat::Point p{x, y};
  pointer_ = p;
  // Moves reported for any other window count as outside.
  bool inside = window == parent_ && bounds_.Contains(p);
  if (!inside) {
    StopAutoScroll();
    if (hovered_ >= 0) {
      hovered_ = -1;
      PostToParent(notify::kHideTooltip);
    }
    if (magnifier_) Invalidate(nullptr, parent_, DrawContext::FromFlag(flag));
    return 0;
  }
  if (kind_ == time_line_kind::kStrip) {
    // Distances from the start edge (left, or bottom) and the end edge, 0 on the edge pixel.
    int fromStart = vertical_ ? bounds_.bottom - 1 - y : x - bounds_.left;
    int fromEnd = vertical_ ? y - bounds_.top : bounds_.right - 1 - x;
    int d = 0;
    bool zone = false;
    // The start zone applies only when there is room to scroll back. Its distance is zero or
    // negative: 3 pixels from the start edge gives -3, and 3 from the end edge gives 3.
    if (fromStart < kEdgeZone && offset_ > 0) {
      zone = true;
      d = -fromStart;
    } else if (fromEnd < kEdgeZone && offset_ < MaxOffset()) {
      zone = true;
      // Never 0 near the end: the panels read 0 and below as "back".
      d = std::max(fromEnd, 1);
    }
    if (zone) {
      // The repeat is started only on entering a zone; later moves just update the distance.
      if (!AutoScrolling()) PostToParent(notify::kStartRepeat);
      dragMode_ = static_cast<int>(tn::kAutoScroll);
      distance_ = d;
      plat::SetCursor(vertical_ ? downCursor_ : acrossCursor_);
    } else {
      StopAutoScroll();
    }
  }
  // The first event containing the position wins. Each event's end is stretched to at least first
  // + kMinimumEventLength, so very short events can still be hovered.
  int position = StripPositionAt(p);
  int hit = -1;
  for (std::size_t i = 0; i < events_.size(); ++i) {
    const RecordFileEntry& event = events_[i];
    int end = std::max(event.second, event.first + kMinimumEventLength);
    if (position >= event.first && position < end) {
      hit = static_cast<int>(i);
      break;
    }
  }
  // Tooltip notices are posted only when the hovered event changes.
  if (hit != hovered_) {
    hovered_ = hit;
    PostToParent(hit >= 0 ? notify::kShowTooltip : notify::kHideTooltip);
  }
  // The event cursor yields to the scrolling cursor while auto-scrolling.
  if (hovered_ >= 0 && !AutoScrolling()) plat::SetCursor(eventCursor_);
  if (magnifier_) Invalidate(nullptr, parent_, DrawContext::FromFlag(flag));
  return 1;
}

// On each repeat tick while auto-scrolling, posts the distance to the parent, which does the
// scrolling.
int TimeLineObject::Timer(int id, int) {
  if (id != object_timer::kRepeat || !AutoScrolling()) return 0;
  // The strip may have reached the end it was scrolling to.
  if ((distance_ <= 0 && offset_ <= 0) || (distance_ > 0 && offset_ >= MaxOffset())) {
    // Scrolling toward an end already reached stops the repeat.
    StopAutoScroll();
    return 0;
  }
  plat::PostMessage(parent_, WM_XNOTIFY, tn::kAutoScroll, distance_);
  return 1;
}

// Claims a press only when it is routed to this object and hits it.
int TimeLineObject::MouseDown(int x, int y, plat::Window window, int) {
  return Routable(window) && HitTest(x, y, window) ? 1 : 0;
}

int TimeLineObject::MouseUp(int x, int y, plat::Window window, int) {
  if (!IsDescribed()) return 0;
  // A release over a hovered event reports a click unless edge scrolling is running. The return
  // value depends only on the hit test.
  if (hovered_ >= 0 && !AutoScrolling()) PostToParent(tn::kEventClicked);
  return HitTest(x, y, window) ? 1 : 0;
}

// ---- animation, magnifier, cursors ----

void TimeLineObject::StartAnimation(DrawContext redraw) {
  // Restarts the animation at frame 0, the first tile.
  if (!IsDescribed()) return;
  frame_ = 0;
  Invalidate(nullptr, parent_, redraw);
}

int TimeLineObject::NextFrame(DrawContext redraw) {
  // At the last tile it returns kLastFrame and leaves the frame there.
  if (!IsDescribed() || frame_ + 1 >= header_.tileCount) return kLastFrame;
  ++frame_;
  Invalidate(nullptr, parent_, redraw);
  return 0;
}

bool TimeLineObject::SetMask(std::string_view path) {
  // Cleared first, so any failure leaves no mask and Draw falls back to a plain copy or the
  // backdrop mask.
  mask_ = {};
  Dib picture;
  if (path.empty() || !picture.LoadFile(path)) return false;
  plat::DeviceBitmap pixels = picture.ToDevice();
  // Both columns must cover the object, or its edges would take whatever lies past the mask.
  if (pixels.Width() < 2 * bounds_.Width() || pixels.Height() < bounds_.Height()) return false;
  mask_ = std::move(pixels);
  return true;
}

void TimeLineObject::SetMagnifier(bool on, DrawContext redraw) {
  magnifier_ = on;
  Invalidate(nullptr, parent_, redraw);
}

// Part 0 sets the event cursor, 1 the horizontal-scroll cursor, 2 the vertical one; other parts
// are ignored.
void TimeLineObject::SetPartCursor(int part, plat::CursorShape cursor) {
  if (part == 0) eventCursor_ = cursor;
  if (part == 1) acrossCursor_ = cursor;
  if (part == 2) downCursor_ = cursor;
}

}  // namespace lexo
