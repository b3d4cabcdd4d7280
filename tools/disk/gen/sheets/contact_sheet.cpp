// Layout of contact sheets.
#include "contact_sheet.h"

#include <algorithm>

#include "common/draw_kit.h"
#include "plat/canvas.h"
#include "plat/raster_op.h"

namespace lexo::disk {

// Each output pixel takes source pixel (x / factor, y / factor), so factor 4 turns a 10x10 skin
// into 40x40 made of 4x4 blocks; factor must be positive.
plat::DeviceBitmap Magnify(const plat::DeviceBitmap& picture, int factor) {
  plat::DeviceBitmap out(picture.Width() * factor, picture.Height() * factor);
  for (int y = 0; y < out.Height(); ++y) {
    for (int x = 0; x < out.Width(); ++x) out.Row(y)[x] = picture.PixelAt(x / factor, y / factor);
  }
  return out;
}

plat::DeviceBitmap FitInto(const plat::DeviceBitmap& picture, int maxWidth, int maxHeight) {
  const int w = picture.Width(), h = picture.Height();
  // A picture already inside the box is copied row by row at its own size and never enlarged.
  if (w <= maxWidth && h <= maxHeight) {
    plat::DeviceBitmap copy(w, h);
    for (int y = 0; y < h; ++y) std::copy_n(picture.Row(y), w, copy.Row(y));
    return copy;
  }
  // The smaller ratio keeps the aspect ratio: 1280x400 into 640x420 gives min(0.5, 1.05) = 0.5 and
  // a 640x200 result. Truncation and the max with 1 keep each side at least one pixel.
  double scale = std::min(double(maxWidth) / w, double(maxHeight) / h);
  int tw = std::max(1, static_cast<int>(w * scale)), th = std::max(1, static_cast<int>(h * scale));
  plat::DeviceBitmap out(tw, th);
  for (int y = 0; y < th; ++y) {
    // Each target pixel averages the source block [x0, x1) by [y0, y1), and the max with x0 + 1
    // keeps every block at least one pixel wide so n is never zero. With w = 1280 and tw = 640,
    // target column 3 averages source columns 6 and 7.
    int y0 = y * h / th, y1 = std::max(y0 + 1, (y + 1) * h / th);
    for (int x = 0; x < tw; ++x) {
      int x0 = x * w / tw, x1 = std::max(x0 + 1, (x + 1) * w / tw);
      unsigned long r = 0, g = 0, b = 0, n = 0;
      for (int sy = y0; sy < y1; ++sy) {
        for (int sx = x0; sx < x1; ++sx) {
          plat::Pixel p = picture.PixelAt(sx, sy);
          // The channels are read from a 0xRRGGBB layout; any higher byte is ignored.
          r += (p >> 16) & 0xFF, g += (p >> 8) & 0xFF, b += p & 0xFF, ++n;
        }
      }
      out.Row(y)[x] =
          plat::MakePixel(static_cast<std::uint8_t>(r / n), static_cast<std::uint8_t>(g / n),
                          static_cast<std::uint8_t>(b / n));
    }
  }
  return out;
}

// Works in two passes: the first sizes every thumbnail and assigns it a page and a position, the
// second paints each page from those placements.
std::vector<plat::DeviceBitmap> ComposeContactSheet(const std::string& title,
                                                    const std::vector<SheetItem>& items, int width,
                                                    int maxHeight) {
  constexpr int kMargin = 12, kCaption = 30, kTitle = 34, kMaxCellWidth = 640, kMaxCellHeight = 420;
  struct Placed {
    const SheetItem* item;
    plat::DeviceBitmap thumb;
    int x, y;
  };
  // pages and heights grow together; heights[p] is the lowest used y on page p plus one margin,
  // and becomes that page's height.
  std::vector<std::vector<Placed>> pages(1);
  std::vector<int> heights(1, kTitle);
  int x = kMargin, rowTop = kTitle, rowHeight = 0;
  for (const auto& item : items) {
    plat::DeviceBitmap thumb = FitInto(item.picture, kMaxCellWidth, kMaxCellHeight);
    // A cell is at least 150 wide so captions under narrow thumbnails have room; the thumbnail
    // sits at the left of its cell.
    int cellWidth = std::max(thumb.Width(), 150);
    // The first cell of a row never wraps, so a row always takes at least one item.
    if (x + cellWidth + kMargin > width && x > kMargin) {
      rowTop += rowHeight + kMargin;
      x = kMargin;
      rowHeight = 0;
    }
    // A new page starts when the cell would pass maxHeight, except on an empty page, so an item
    // taller than maxHeight sits alone on its own page, which is then taller than maxHeight.
    if (rowTop + thumb.Height() + kCaption + kMargin > maxHeight && !pages.back().empty()) {
      heights.back() = rowTop + rowHeight + kMargin;
      pages.emplace_back();
      heights.push_back(kTitle);
      rowTop = kTitle;
      x = kMargin;
      rowHeight = 0;
    }
    pages.back().push_back({&item, std::move(thumb), x, rowTop});
    rowHeight = std::max(rowHeight, pages.back().back().thumb.Height() + kCaption);
    x += cellWidth + kMargin;
    heights.back() = rowTop + rowHeight + kMargin;
  }
  std::vector<plat::DeviceBitmap> out;
  auto captionFont = InterfaceFont(12, true);
  auto detailFont = InterfaceFont(11);
  auto titleFont = InterfaceFont(18, true);
  for (std::size_t p = 0; p < pages.size(); ++p) {
    // The minimum height of kTitle + 40 gives an empty page, as with no items at all, room for its
    // title.
    plat::DeviceBitmap sheet(width, std::max(heights[p], kTitle + 40));
    DrawKit kit(sheet);
    kit.Fill({0, 0, width, sheet.Height()}, plat::MakeColour(128, 128, 128));
    std::string heading = title;
    // Page numbers such as " (2/3)" are added only when there are several pages.
    if (pages.size() > 1)
      heading += " (" + std::to_string(p + 1) + "/" + std::to_string(pages.size()) + ")";
    DrawText(sheet, titleFont, heading, {kMargin, 6, width, kTitle}, 0xFFFFFF,
             plat::text_format::kSingleLine);
    for (const auto& placed : pages[p]) {
      const plat::DeviceBitmap& thumb = placed.thumb;
      for (int y = 0; y < thumb.Height(); ++y) {
        std::copy_n(thumb.Row(y), thumb.Width(), sheet.Row(placed.y + y) + placed.x);
      }
      // The frame is one pixel outside the thumbnail on every side.
      kit.Frame(
          {placed.x - 1, placed.y - 1, placed.x + thumb.Width() + 1, placed.y + thumb.Height() + 1},
          plat::MakeColour(60, 60, 60));
      // Caption and detail take two 14-pixel lines under the thumbnail, inside the kCaption = 30
      // reserved by the layout pass.
      int textTop = placed.y + thumb.Height() + 2;
      DrawText(sheet, captionFont, placed.item->caption,
               {placed.x, textTop, placed.x + 640, textTop + 14}, 0xFFFFFF,
               plat::text_format::kSingleLine);
      DrawText(sheet, detailFont, placed.item->detail,
               {placed.x, textTop + 14, placed.x + 640, textTop + 28},
               plat::MakeColour(230, 230, 230), plat::text_format::kSingleLine);
    }
    out.push_back(std::move(sheet));
  }
  return out;
}

}  // namespace lexo::disk
