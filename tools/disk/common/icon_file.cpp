// Writing and checking icon and cursor files.
#include "icon_file.h"

#include "plat/dib_format.h"

namespace lexo::disk {

std::vector<std::uint8_t> EncodeIconFile(std::span<const IconImage> images, bool cursor) {
  // The directory (a 6-byte header and 16 bytes an image) is laid out first and zeroed, so the
  // reserved first word stays 0; each image's data is appended after it, which makes every entry's
  // offset the output size at the moment the entry is filled in.
  std::vector<std::uint8_t> out(6 + 16 * images.size(), 0);
  plat::WriteLittle16(&out[2], cursor ? 2 : 1);
  plat::WriteLittle16(&out[4], static_cast<std::uint16_t>(images.size()));
  for (std::size_t i = 0; i < images.size(); ++i) {
    const IconImage& image = images[i];
    const int w = image.pixels->Width(), h = image.pixels->Height();
    // Colour rows of 32-bit pixels are w * 4 bytes with no padding, while the mask rows take the
    // DIB stride for 1 bit per pixel.
    const auto maskStride = static_cast<std::size_t>(plat::DibStride(w, 1));
    std::vector<std::uint8_t> data(40 + static_cast<std::size_t>(w) * h * 4 + maskStride * h, 0);
    plat::DibHeader header;
    header.width = w;
    // The header height counts the colour and mask halves together, so a 32 x 32 image is written
    // as 32 x 64.
    header.height = 2 * h;
    header.bitCount = 32;
    header.imageSize = static_cast<std::uint32_t>(data.size() - 40);
    plat::WriteDibHeader(header, data.data());
    for (int y = 0; y < h; ++y) {
      // Rows are stored bottom-up: with h = 32, bitmap row 0 goes to file row 31.
      const int fileRow = h - 1 - y;
      for (int x = 0; x < w; ++x) {
        plat::Pixel p = image.pixels->PixelAt(x, y);
        bool solid = image.opaque[static_cast<std::size_t>(y) * w + x];
        std::uint8_t* at = &data[40 + (static_cast<std::size_t>(fileRow) * w + x) * 4];
        at[0] = static_cast<std::uint8_t>(p);
        at[1] = static_cast<std::uint8_t>(p >> 8);
        at[2] = static_cast<std::uint8_t>(p >> 16);
        at[3] = solid ? 0xFF : 0;
        if (!solid) {
          // A transparent pixel sets its AND-mask bit, most significant bit first: x = 9 sets 0x40
          // in byte 1 of its mask row.
          data[40 + static_cast<std::size_t>(w) * h * 4 + fileRow * maskStride + x / 8] |=
              static_cast<std::uint8_t>(0x80 >> (x % 8));
        }
      }
    }
    std::uint8_t* entry = &out[6 + 16 * i];
    // A byte holds 0 for a size of 256, the form ParseIconFile reads back as 256.
    entry[0] = static_cast<std::uint8_t>(w >= 256 ? 0 : w);
    entry[1] = static_cast<std::uint8_t>(h >= 256 ? 0 : h);
    // In an icon file these two words are the colour plane count (1) and the bits per pixel (32);
    // a cursor file holds the hot spot there instead.
    plat::WriteLittle16(&entry[4], cursor ? image.hotX : 1);
    plat::WriteLittle16(&entry[6], cursor ? image.hotY : 32);
    plat::WriteLittle32(&entry[8], static_cast<std::uint32_t>(data.size()));
    plat::WriteLittle32(&entry[12], static_cast<std::uint32_t>(out.size()));
    out.insert(out.end(), data.begin(), data.end());
  }
  return out;
}

std::optional<std::vector<IconEntry>> ParseIconFile(std::span<const std::uint8_t> bytes,
                                                    bool cursor) {
  if (bytes.size() < 6 || plat::ReadLittle16(&bytes[0]) != 0 ||
      plat::ReadLittle16(&bytes[2]) != (cursor ? 2 : 1)) {
    return std::nullopt;
  }
  const std::size_t count = plat::ReadLittle16(&bytes[4]);
  if (count == 0 || bytes.size() < 6 + 16 * count) return std::nullopt;
  std::vector<IconEntry> entries;
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint8_t* entry = &bytes[6 + 16 * i];
    IconEntry out;
    out.width = entry[0] == 0 ? 256 : entry[0];
    out.height = entry[1] == 0 ? 256 : entry[1];
    std::uint32_t size = plat::ReadLittle32(&entry[8]);
    std::uint32_t offset = plat::ReadLittle32(&entry[12]);
    // Comparing size with the bytes left after offset keeps the bound check from overflowing; 40
    // bytes at least are needed for the header.
    if (offset > bytes.size() || size > bytes.size() - offset || size < 40) return std::nullopt;
    auto header = plat::ReadDibHeader(bytes.subspan(offset, size));
    if (!header || header->width != out.width || header->height != 2 * out.height)
      return std::nullopt;
    out.bitCount = header->bitCount;
    std::size_t needed =
        40 + static_cast<std::size_t>(plat::DibStride(out.width, out.bitCount)) * out.height +
        static_cast<std::size_t>(plat::DibStride(out.width, 1)) * out.height;
    // The image must hold the header, the colour rows at the header's bit count and the mask, each
    // over the undoubled height.
    if (size < needed) return std::nullopt;
    if (cursor) {
      out.hotX = plat::ReadLittle16(&entry[4]);
      out.hotY = plat::ReadLittle16(&entry[6]);
      if (out.hotX >= out.width || out.hotY >= out.height) return std::nullopt;
    }
    entries.push_back(out);
  }
  return entries;
}

}  // namespace lexo::disk
