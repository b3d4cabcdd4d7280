// Contact sheet layout: rows of cells, each a picture (scaled to fit, nearest pixels when
// magnified) over its label and facts.
#include "contact_sheet.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "common/draw_kit.h"
#include "image_ops.h"
#include "look.h"
#include "paint_text.h"
#include "window/dib.h"

namespace lexo::disk::media {
namespace {

// Hands the in-memory bytes to the JPEG loader through the ByteReader interface. Each Read copies
// at most the bytes left after the current position and moves past them, so a read at the end
// returns 0. at_ never passes bytes_.size(), which keeps the subtraction from wrapping.
class SpanReader : public ByteReader {
 public:
  explicit SpanReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
  long Read(void* buffer, long size) override {
    auto n = static_cast<long>(
        std::min<std::size_t>(static_cast<std::size_t>(size), bytes_.size() - at_));
    std::memcpy(buffer, bytes_.data() + at_, static_cast<std::size_t>(n));
    at_ += static_cast<std::size_t>(n);
    return n;
  }

 private:
  std::span<const std::uint8_t> bytes_;
  std::size_t at_ = 0;
};

// Nearest-pixel enlargement: output pixel (x, y) takes source pixel (x / factor, y / factor). With
// factor 3 each source pixel becomes a 3 x 3 block, and a 51 x 57 thumbnail becomes 153 x 171.
plat::DeviceBitmap Magnify(const plat::DeviceBitmap& source, int factor) {
  plat::DeviceBitmap out(source.Width() * factor, source.Height() * factor);
  for (std::int32_t y = 0; y < out.Height(); ++y)
    for (std::int32_t x = 0; x < out.Width(); ++x)
      out.Row(y)[x] = source.PixelAt(x / factor, y / factor);
  return out;
}

}  // namespace

// The flag alone picks the loader; the bytes themselves are not inspected. When asked, info gets
// the size and the header's bit count, or 0 bits if the loader gives no header.
std::optional<plat::DeviceBitmap> ReadPicture(std::span<const std::uint8_t> bytes, bool jpeg,
                                        std::string* info) {
  Dib dib;
  bool ok = false;
  if (jpeg) {
    SpanReader reader(bytes);
    ok = dib.LoadJpeg(reader);
  } else {
    ok = dib.LoadBmp(bytes);
  }
  if (!ok) return std::nullopt;
  if (info) {
    auto header = dib.Info();
    *info = std::to_string(dib.Width()) + "x" + std::to_string(dib.Height()) + ", " +
            std::to_string(header ? header->bitCount : 0) + " бит";
  }
  return dib.ToDevice();
}

plat::DeviceBitmap ComposeSheet(std::string_view title, std::vector<SheetEntry>& entries,
                          const SheetLayout& layout) {
  // Scale each picture to its cell first, so that rows know their heights.
  std::vector<plat::DeviceBitmap> shown;
  for (SheetEntry& e : entries) {
    const plat::DeviceBitmap& p = e.picture;
    // Magnifying is chosen only when the enlarged width fits the cell; the height is not checked.
    // With cell 220 and magnify 3, a 51-wide picture becomes 153 wide, while an 80-wide one (240)
    // falls through to the fitting below.
    if (layout.magnify > 1 && p.Width() * layout.magnify <= layout.cell) {
      shown.push_back(Magnify(p, static_cast<int>(layout.magnify)));
      continue;
    }
    // The scale is capped at 1, so this path only shrinks. For example, 440 x 300 in a 220 cell
    // gives min(1, 0.5, 0.73) = 0.5, so 220 x 150. Each side keeps at least one pixel, and
    // pictures that already fit are copied whole.
    double scale = std::min({1.0, static_cast<double>(layout.cell) / p.Width(),
                             static_cast<double>(layout.cell) / p.Height()});
    shown.push_back(scale < 1 ? Resample(p, std::max(1, static_cast<int>(p.Width() * scale)),
                                         std::max(1, static_cast<int>(p.Height() * scale)))
                              : Crop(p, {0, 0, p.Width(), p.Height()}));
  }
  const std::int32_t gap = 12, labelHeight = 34, top = 44;
  // As many cells of cell + gap as fit after the left gap, and at least one: the defaults give
  // (1200 - 12) / 232 = 5 columns.
  const std::int32_t columns = std::max(1, (layout.width - gap) / (layout.cell + gap));
  std::vector<std::int32_t> rowHeights;
  for (std::size_t i = 0; i < shown.size(); ++i) {
    if (i % columns == 0) rowHeights.push_back(0);
    rowHeights.back() = std::max(rowHeights.back(), shown[i].Height() + labelHeight);
  }
  std::int32_t height = top;
  for (auto h : rowHeights) height += h + gap;
  plat::DeviceBitmap sheet(layout.width, height + gap);
  DrawKit kit(sheet);
  kit.Fill({0, 0, sheet.Width(), sheet.Height()}, plat::MakeColour(236, 236, 232));
  PutText(sheet, title, {gap, 8, layout.width - gap, 36},
          {.pixels = 20, .bold = true, .colour = look::kInk});
  std::int32_t y = top;
  for (std::size_t r = 0; r < rowHeights.size(); ++r) {
    for (std::int32_t c = 0; c < columns; ++c) {
      std::size_t i = r * columns + c;
      if (i >= shown.size()) break;
      // Cells sit on a fixed pitch, and a picture narrower than the cell sits at its left edge.
      // entries[i] matches shown[i] because both follow the same order.
      std::int32_t x = gap + c * (layout.cell + gap);
      const plat::DeviceBitmap& p = shown[i];
      kit.Frame({x - 1, y - 1, x + p.Width() + 1, y + p.Height() + 1}, look::kGrey);
      Paste(sheet, p, {x, y});
      PutText(sheet, entries[i].label,
              {x, y + p.Height() + 2, x + layout.cell, y + p.Height() + 17},
              {.pixels = 12, .bold = true, .colour = look::kInk});
      PutText(sheet, entries[i].info,
              {x, y + p.Height() + 17, x + layout.cell, y + p.Height() + 32},
              {.pixels = 11, .colour = look::kGrey});
    }
    y += rowHeights[r] + gap;
  }
  return sheet;
}

}  // namespace lexo::disk::media
