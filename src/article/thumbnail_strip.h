// The media thumbnail strip beside an article: two columns of small pictures of the article's
// media read from the icon title, scrolled by row through four scroll objects of the main
// screen. The main window places it, paints it and routes the pointer to it.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "mv/compat.h"
#include "objects/interface_object.h"
#include "plat/canvas.h"
#include "plat/colour.h"
#include "plat/geometry.h"
#include "window/bitmap.h"

namespace lexo {

class TopicDataReader;

// A thumbnail kept as its file's bytes until its pixels are first asked for (in practice its
// first draw): an article with many thumbnails opens without decoding those out of sight.
// Pixels that do not decode leave the picture empty.
class StripPicture {
 public:
  // The file's bytes; `jpeg` says how they are read, BMP otherwise. Forgets earlier pixels.
  void SetData(std::string bytes, bool jpeg);
  void Free();
  // Whether the pixels were made; asking this decodes nothing.
  bool IsDecoded() const { return decoded_; }

  bool IsEmpty() const { return Pixels().IsEmpty(); }
  std::int32_t Width() const { return Pixels().Width(); }
  std::int32_t Height() const { return Pixels().Height(); }
  plat::DeviceBitmap* Device() const { return Pixels().Device(); }
  // The decoded pixels, for code that takes a Bitmap.
  operator const Bitmap&() const { return Pixels(); }
  void Blit(plat::Canvas& canvas, std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h,
            std::int32_t srcX, std::int32_t srcY) const {
    Pixels().Blit(canvas, x, y, w, h, srcX, srcY);
  }

 private:
  const Bitmap& Pixels() const;

  // Decoding is a cache: the picture's value is its bytes.
  mutable std::string data_;
  mutable Bitmap pixels_;
  mutable bool decoded_ = true;
  bool jpeg_ = false;
};

// One entry of the strip: the media link, the picture name and the context string of the
// article the entry belongs to, and the loaded picture.
struct StripEntry {
  std::string link;
  std::string picture;
  std::string context;
  StripPicture bitmap;
};

// The link and the context string of an entry; both empty outside the entries.
struct StripEntryFields {
  std::string link;
  std::string context;
  friend bool operator==(const StripEntryFields&, const StripEntryFields&) = default;
};

// How the strip scrolls.
namespace strip_scroll {
inline constexpr int kTop = 0;
inline constexpr int kRowDown = 1;
inline constexpr int kRowUp = -1;
inline constexpr int kBottom = 2;
}  // namespace strip_scroll

// Which rectangle EntryRect answers besides an entry's own.
namespace strip_rect {
inline constexpr int kWhole = -1;
inline constexpr int kSelected = -3;
}  // namespace strip_rect

class ThumbnailStrip {
 public:
  static constexpr int kWidth = 114;
  static constexpr int kRowHeight = 63;
  static constexpr int kEvenLeft = 3;  // the even entry of a row, from the strip's left
  static constexpr int kOddLeft = 60;  // the odd one
  static constexpr int kEntryTop = 3;  // from the row's top
  static constexpr int kEntryWidth = 51;
  static constexpr int kEntryHeight = 57;
  // More rows than this and two of them are given to the scroll objects.
  static constexpr int kRowsWithoutArrows = 5;
  static constexpr int kRowsForArrows = 2;
  static constexpr int kArrowGap = 3;
  static constexpr int kSelectedFrame = 2;
  static constexpr int kHoverFrame = 1;
  static constexpr plat::Colour kFrameColour = plat::MakeColour(148, 19, 0);
  // Where a picture is missing or unreadable.
  static constexpr plat::Colour kEmptyColour = plat::MakeColour(224, 220, 210);
  // The scroll objects' names on the main screen, in the order they are stacked.
  static constexpr std::array<const char*, 4> kScrollObjectNames = {"UPPAGE", "UP", "DOWN",
                                                                    "DOWNPAGE"};

  // The icon title is opened on first use, through OnDisk("Icon.m14").
  ThumbnailStrip();
  ~ThumbnailStrip();
  ThumbnailStrip(const ThumbnailStrip&) = delete;
  ThumbnailStrip& operator=(const ThumbnailStrip&) = delete;

  // The four scroll objects ("UPPAGE", "UP", "DOWN", "DOWNPAGE"); any may be null. The strip
  // moves, shows and hides them; they stay their dialog's.
  void SetScrollObjects(const std::array<InterfaceObject*, 4>& objects);
  // The icon data of the article's context string; the number of complete entries.
  int SetTopic(std::string_view context);
  // Closes the icon title (the disk that holds it may be going away); the next SetTopic opens
  // the one on the current disk. The entries and their pictures stay.
  void ReleaseTitles();
  // The same from the topic data itself: `link;picture;context;` triples, a trailing
  // incomplete triple ignored. Forgets the previous entries and their pictures.
  int SetEntries(std::string_view data);
  // A picture name holding "!" is a stored file of the media title; any other is a file on
  // the disk. The files are read now and decoded on their first draw; a picture that does not
  // load or decode leaves its entry empty.
  void LoadPictures(HMVTITLE mediaTitle);
  // The layout size of the article view (0, 1 or 2); a single entry is placed only in size 1.
  void SetLayoutSize(int size) { layoutSize_ = size; }
  void SetArrowsWanted(bool wanted) { arrowsWanted_ = wanted; }
  // Lays the strip out at the rectangle's top-left. Without enough entries the strip and the
  // rectangle become empty and the scroll objects are hidden.
  void Place(plat::Rect& available);
  // Paints the visible entries; each one's rectangle is taken out of the canvas's clip
  // region, so the caller's background painted after it leaves them alone.
  void Draw(plat::Canvas& canvas) const;
  // The visible entry under the point, or -1.
  int HitTest(plat::Point point) const;
  // An entry's picture rectangle (empty when it is not visible), the whole strip (-1) or the
  // selected entry (-3).
  plat::Rect EntryRect(int index) const;
  // -1 is the selected entry.
  StripEntryFields EntryFields(int index) const;
  // Selects the first entry with the link; the selection is unchanged when none has it.
  // Answers the entry's index, or -1.
  int SelectByLink(std::string_view link);
  // strip_scroll codes.
  void Scroll(int how);

  void Select(int index) { selected_ = index >= 0 && index < Count() ? index : -1; }
  void SetHover(int index) { hover_ = index >= 0 && index < Count() ? index : -1; }
  int Selected() const { return selected_; }
  int Hover() const { return hover_; }
  int Count() const { return static_cast<int>(entries_.size()); }
  const StripEntry& Entry(int index) const { return entries_[static_cast<std::size_t>(index)]; }
  const plat::Rect& Bounds() const { return bounds_; }
  bool IsShown() const { return shown_; }
  bool ArrowsShown() const { return arrowsShown_; }
  int FirstRow() const { return firstRow_; }
  int VisibleRows() const { return visibleRows_; }
  int RowsAvailable() const { return rowsAvailable_; }
  // Rows the entries fill, two to a row.
  int RowCount() const { return (Count() + 1) / 2; }

 private:
  void Clear();
  void ShowArrows(bool show);
  // The entry's rectangle by its index whether visible or not.
  plat::Rect PlaceOf(int index) const;
  bool IsVisibleEntry(int index) const;

  std::vector<StripEntry> entries_;
  std::unique_ptr<TopicDataReader> reader_;  // the icon title, opened on first use
  std::array<InterfaceObject*, 4> scrollObjects_{};
  plat::Rect bounds_;
  int selected_ = -1;
  int hover_ = -1;
  int firstRow_ = 0;
  int visibleRows_ = 0;
  int rowsAvailable_ = 0;
  int layoutSize_ = 0;
  bool shown_ = false;
  bool arrowsWanted_ = true;
  bool arrowsShown_ = false;
};

}  // namespace lexo
