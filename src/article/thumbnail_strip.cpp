// The thumbnail strip: entries from the icon title's topic data, their pictures, and the row
// arithmetic of placing, drawing, hit-testing and scrolling two entries to a row.
#include "article/thumbnail_strip.h"

#include <algorithm>
#include <cstring>
#include <span>

#include "article/topic_data_reader.h"
#include "article/topic_fields.h"
#include "objects/topic_view_pictures.h"
#include "plat/stream.h"
#include "shell/folders.h"
#include "window/dib.h"

namespace lexo {
namespace {

// The fields of each entry are, in order, the link, the picture name and the context string.
constexpr int kFieldsPerEntry = 3;
// A thumbnail file larger than this is not a thumbnail: it is left unread, and blank.
constexpr std::size_t kLargestThumbnailFile = 4 << 20;

// The whole of a stored file; empty when it fails or runs past the thumbnail limit.
std::string ReadAll(ByteReader& reader) {
  // The file is read in 16 KiB chunks. A negative count throws away everything read so far. The
  // size check runs after each append, so the read stops on the chunk that first passes 4 << 20 =
  // 4,194,304 bytes.
  std::string bytes;
  char buffer[16384];
  for (;;) {
    long n = reader.Read(buffer, sizeof buffer);
    if (n < 0) return {};
    if (n == 0) return bytes;
    bytes.append(buffer, static_cast<std::size_t>(n));
    if (bytes.size() > kLargestThumbnailFile) return {};
  }
}

plat::Rect Inflate(const plat::Rect& rect, int by) {
  return {rect.left - by, rect.top - by, rect.right + by, rect.bottom + by};
}

// A frame `thickness` pixels wide just inside the rectangle.
void DrawFrame(plat::Canvas& canvas, const plat::Rect& rect, int thickness, plat::Colour colour) {
  plat::Brush brush = plat::Brush::Solid(colour);
  // Each pass frames a rectangle one pixel further in. A thickness of 2 draws the rectangle itself
  // and then the rectangle inset by 1.
  for (int i = 0; i < thickness; ++i) canvas.FrameRect(Inflate(rect, -i), brush);
}

}  // namespace

ThumbnailStrip::ThumbnailStrip() = default;
ThumbnailStrip::~ThumbnailStrip() = default;

void ThumbnailStrip::SetScrollObjects(const std::array<InterfaceObject*, 4>& objects) {
  scrollObjects_ = objects;
}

// Only the entries, selection, hover and scroll position are reset. bounds_ and shown_ keep their
// values until SetTopic or Place changes them.
void ThumbnailStrip::Clear() {
  entries_.clear();
  selected_ = -1;
  hover_ = -1;
  firstRow_ = 0;
}

// When no entry is complete, the strip is emptied and hidden along with its scroll objects.
// Otherwise its old bounds stay until the next Place.
int ThumbnailStrip::SetTopic(std::string_view context) {
  if (!reader_) reader_ = std::make_unique<TopicDataReader>(OnDisk("Icon.m14"));
  int count = SetEntries(reader_->DataTextByContext(context).value_or(std::string()));
  if (count == 0) {
    bounds_ = {};
    shown_ = false;
    ShowArrows(false);
  }
  return count;
}

void ThumbnailStrip::ReleaseTitles() {
  reader_.reset();
}

// For example, "a;p;c;b;q;" gives 5 fields. i=0 makes one entry; at i=3, 3+3=6 is more than 5, so
// the partial triple b,q is dropped and the answer is 1.
int ThumbnailStrip::SetEntries(std::string_view data) {
  Clear();
  if (auto end = data.find('\0'); end != std::string_view::npos) data = data.substr(0, end);
  std::vector<std::string_view> fields = TerminatedFields(data);
  for (std::size_t i = 0; i + kFieldsPerEntry <= fields.size(); i += kFieldsPerEntry) {
    StripEntry entry;
    entry.link = fields[i];
    entry.picture = fields[i + 1];
    entry.context = fields[i + 2];
    entries_.push_back(std::move(entry));
  }
  return Count();
}

// ---- pictures ----

void StripPicture::SetData(std::string bytes, bool jpeg) {
  pixels_.Free();
  data_ = std::move(bytes);
  jpeg_ = jpeg;
  decoded_ = data_.empty();
}

void StripPicture::Free() {
  SetData({}, false);
}

// decoded_ is set before decoding, so a failed decode is never retried. The bytes are moved out,
// so they are let go after the one attempt whether it succeeds or not.
const Bitmap& StripPicture::Pixels() const {
  if (decoded_) return pixels_;
  decoded_ = true;
  std::string data = std::move(data_);
  data_.clear();
  Dib dib;
  bool loaded = false;
  if (jpeg_) {
    MemoryByteReader reader(data);
    loaded = dib.LoadJpeg(reader);
  } else {
    loaded =
        dib.LoadBmp(std::span(reinterpret_cast<const std::uint8_t*>(data.data()), data.size()));
  }
  if (loaded) pixels_.Adopt(dib.ToDevice());
  return pixels_;
}

void ThumbnailStrip::LoadPictures(HMVTITLE mediaTitle) {
  // The bytes are read now, while the titles and the disk they came from are the current
  // ones; only the decode waits for the draw.
  TitleStoredFiles stored(mediaTitle);
  for (StripEntry& entry : entries_) {
    std::string bytes;
    bool jpeg = true;  // stored pictures are JPEGs whatever their names end in
    // Only the part after the first "!" names the stored file; any text before it is not used.
    if (auto mark = entry.picture.find('!'); mark != std::string::npos) {
      if (auto reader = stored.OpenStoredFile(std::string_view(entry.picture).substr(mark + 1))) {
        bytes = ReadAll(*reader);
      }
    } else {
      std::string name = OnDisk(entry.picture);
      jpeg = IsJpegName(name);
      bytes = plat::ReadWholeFile(name).value_or(std::string());
      // A disk file is read whole before its size is checked; one over the limit becomes empty
      // bytes, which leave the picture empty.
      if (bytes.size() > kLargestThumbnailFile) bytes.clear();
    }
    entry.bitmap.SetData(std::move(bytes), jpeg);
  }
}

void ThumbnailStrip::ShowArrows(bool show) {
  arrowsShown_ = show;
  for (InterfaceObject* object : scrollObjects_) {
    if (object) object->Show(show ? 1 : 0, DrawContext::Own());
  }
}

// A row is 63 pixels. For a height of 400, 400/63 = 6 rows, and since 6 is more than 5, two are
// given up, leaving 4. A height of 315 gives 5 rows, all kept. Visible rows are the rows the
// entries need, at most those: 7 entries need (7-1)/2+1 = 4. Each Place scrolls back to the first
// row.
void ThumbnailStrip::Place(plat::Rect& available) {
  int needed = layoutSize_ == 1 ? 1 : 2;
  int rows = std::max(available.Height(), 0) / kRowHeight;
  if (rows > kRowsWithoutArrows) rows -= kRowsForArrows;
  if (Count() < needed || rows < 1) {
    // A single picture is shown only beside the narrow body, and a strip with no room for a
    // row shows nothing rather than a strip of negative height.
    bounds_ = {};
    available = {};
    visibleRows_ = 0;
    rowsAvailable_ = 0;
    firstRow_ = 0;
    shown_ = false;
    ShowArrows(false);
    return;
  }
  rowsAvailable_ = rows;
  visibleRows_ = std::min(rows, (Count() - 1) / 2 + 1);
  firstRow_ = 0;
  bounds_ = {available.left, available.top, available.left + kWidth,
             available.top + visibleRows_ * kRowHeight};
  shown_ = true;
  // The arrows show only when the available rows cannot hold every entry: 4 rows hold 8 entries,
  // so 9 entries show them. The objects are stacked below the strip in array order, each kArrowGap
  // below the one before.
  bool arrows = arrowsWanted_ && 2 * rowsAvailable_ < Count();
  if (arrows) {
    int y = bounds_.bottom;
    for (InterfaceObject* object : scrollObjects_) {
      if (!object) continue;
      plat::Rect own = object->GetBounds();
      object->MoveSize(bounds_.left, y, -1, -1, DrawContext::None());
      y += own.Height() + kArrowGap;
    }
  }
  ShowArrows(arrows);
}

// For index 5 with firstRow_ 1, the row is 5/2-1 = 1 and the entry is odd, so it sits 60 right of
// the strip's left edge and 63+3 = 66 below its top.
plat::Rect ThumbnailStrip::PlaceOf(int index) const {
  int row = index / 2 - firstRow_;
  int left = bounds_.left + (index % 2 == 0 ? kEvenLeft : kOddLeft);
  int top = bounds_.top + row * kRowHeight + kEntryTop;
  return {left, top, left + kEntryWidth, top + kEntryHeight};
}

bool ThumbnailStrip::IsVisibleEntry(int index) const {
  if (!shown_ || index < 0 || index >= Count()) return false;
  int row = index / 2;
  return row >= firstRow_ && row < firstRow_ + visibleRows_;
}

// A picture smaller than 51 by 57 is backed by the empty colour. A larger one is cropped to the
// entry from its top-left corner. The selected frame is drawn over the hover frame when one entry
// is both.
void ThumbnailStrip::Draw(plat::Canvas& canvas) const {
  if (!shown_) return;
  for (int r = 0; r < visibleRows_; ++r) {
    for (int column = 0; column < 2; ++column) {
      int index = 2 * (firstRow_ + r) + column;
      if (index >= Count()) break;
      plat::Rect place = PlaceOf(index);
      const StripPicture& picture = entries_[static_cast<std::size_t>(index)].bitmap;
      if (picture.Width() < kEntryWidth || picture.Height() < kEntryHeight) {
        canvas.FillRect(place, plat::Brush::Solid(kEmptyColour));
      }
      picture.Blit(canvas, place.left, place.top, std::min(picture.Width(), kEntryWidth),
                   std::min(picture.Height(), kEntryHeight), 0, 0);
      if (index == selected_) {
        DrawFrame(canvas, place, kSelectedFrame, kFrameColour);
      } else if (index == hover_) {
        DrawFrame(canvas, place, kHoverFrame, kFrameColour);
      }
      canvas.ExcludeClip(place);
    }
  }
}

// Only the visible indices are tested, so a point in the gaps between entries answers -1.
int ThumbnailStrip::HitTest(plat::Point point) const {
  if (!shown_ || !bounds_.Contains(point)) return -1;
  int first = 2 * firstRow_;
  int last = std::min(Count(), 2 * (firstRow_ + visibleRows_));
  for (int index = first; index < last; ++index) {
    if (PlaceOf(index).Contains(point)) return index;
  }
  return -1;
}

plat::Rect ThumbnailStrip::EntryRect(int index) const {
  if (index == strip_rect::kWhole) return bounds_;
  if (index == strip_rect::kSelected) index = selected_;
  return IsVisibleEntry(index) ? PlaceOf(index) : plat::Rect{};
}

// With no selection, -1 stays out of range and the fields come back empty.
StripEntryFields ThumbnailStrip::EntryFields(int index) const {
  if (index == -1) index = selected_;
  if (index < 0 || index >= Count()) return {};
  const StripEntry& entry = entries_[static_cast<std::size_t>(index)];
  return {entry.link, entry.context};
}

int ThumbnailStrip::SelectByLink(std::string_view link) {
  for (int index = 0; index < Count(); ++index) {
    if (entries_[static_cast<std::size_t>(index)].link == link) {
      selected_ = index;
      return index;
    }
  }
  return -1;
}

// Scrolling moves only firstRow_; the caller repaints. For example, 9 entries fill 5 rows, so with
// 4 visible, kBottom gives firstRow_ 1 and kRowDown stops there. Unknown codes are ignored.
void ThumbnailStrip::Scroll(int how) {
  switch (how) {
    case strip_scroll::kRowDown:
      if (firstRow_ + visibleRows_ < RowCount()) ++firstRow_;
      break;
    case strip_scroll::kRowUp:
      if (firstRow_ > 0) --firstRow_;
      break;
    case strip_scroll::kTop:
      firstRow_ = 0;
      break;
    case strip_scroll::kBottom:
      firstRow_ = std::max(0, RowCount() - visibleRows_);
      break;
    default:
      break;
  }
}

}  // namespace lexo
