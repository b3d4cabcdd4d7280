// Pictures made in tests and benchmarks: BMP files with any header (broken ones too) and JPEG
// files through libjpeg. Link JPEG::JPEG to use MakeJpeg.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <jpeglib.h>

#include "plat/colour.h"
#include "plat/dib_format.h"

namespace lexo::testing {

using Bytes = std::vector<std::uint8_t>;

// The defaults describe a 4x3, 24-bit, bottom-up file with a file header and the 40-byte header.
// Every field is written as given, without checks, so a test can build headers that disagree with
// the pixels or with each other.
struct BmpLayout {
  std::int32_t width = 4;
  std::int32_t height = 3;  // negative: top-down
  std::uint16_t planes = 1;
  std::uint16_t bitCount = 24;
  std::uint32_t compression = 0;
  std::uint32_t imageSize = 0;
  std::uint32_t coloursUsed = 0;
  std::vector<plat::Colour> table;
  bool fileHeader = true;
  bool coreHeader = false;    // the old 12-byte form
  long pixelOffsetDelta = 0;  // added to the true offset in the file header
  Bytes pixels;               // as stored; when empty, rows are made from `colour`
  std::function<plat::Colour(int x, int y)> colour;  // y from the top
  std::function<std::uint8_t(int x, int y)> index;   // for 8-bit rows, y from the top
};

inline Bytes MakeBmp(const BmpLayout& s) {
  Bytes header;
  if (s.coreHeader) {
    // The 12-byte form holds only size, width, height, planes and bit count. Width and height are
    // cut to 16 bits, so a height of -3 is stored as 0xFFFD.
    header.resize(12);
    plat::WriteLittle32(header.data(), 12);
    plat::WriteLittle16(header.data() + 4, static_cast<std::uint16_t>(s.width));
    plat::WriteLittle16(header.data() + 6, static_cast<std::uint16_t>(s.height));
    plat::WriteLittle16(header.data() + 8, s.planes);
    plat::WriteLittle16(header.data() + 10, s.bitCount);
  } else {
    // `compression`, `imageSize` and `coloursUsed` come straight from the layout; nothing here
    // derives them from the table or the pixels.
    header.resize(40);
    plat::DibHeader h;
    h.width = s.width;
    h.height = s.height;
    h.planes = s.planes;
    h.bitCount = s.bitCount;
    h.compression = s.compression;
    h.imageSize = s.imageSize;
    h.coloursUsed = s.coloursUsed;
    plat::WriteDibHeader(h, header.data());
  }
  Bytes table;
  // Entries are written in blue, green, red order: 4 bytes with a zero pad in the 40-byte form, 3
  // bytes in the core form. Two colours take 8 or 6 bytes.
  for (plat::Colour c : s.table) {
    table.push_back(plat::BlueOf(c));
    table.push_back(plat::GreenOf(c));
    table.push_back(plat::RedOf(c));
    if (!s.coreHeader) table.push_back(0);
  }
  // Given pixels are used as they are. Rows are generated only when there are none and a `colour`
  // or `index` callback exists; with neither, the file has no pixel data.
  Bytes pixels = s.pixels;
  if (pixels.empty() && (s.colour || s.index)) {
    int height = s.height < 0 ? -s.height : s.height;
    // Rows are laid out as 8 or 24 bits whatever the header claims.
    int layout = s.bitCount == 8 ? 8 : 24;
    // Row bytes past the last pixel stay zero from the `assign` below.
    auto stride = static_cast<std::size_t>(plat::DibStride(s.width, layout));
    pixels.assign(stride * static_cast<std::size_t>(height), 0);
    for (int row = 0; row < height; ++row) {
      // With a positive height the rows are stored bottom-up. For a height of 3, stored row 0 asks
      // the callbacks for y = 2, and row 2 asks for y = 0.
      int y = s.height < 0 ? row : height - 1 - row;  // stored row -> row from the top
      std::uint8_t* out = pixels.data() + stride * static_cast<std::size_t>(row);
      for (int x = 0; x < s.width; ++x) {
        // A bit count of 8 calls `index` and every other bit count calls `colour`, so the layout
        // must supply the callback that matches.
        if (layout == 8) {
          out[x] = s.index(x, y);
        } else {
          plat::Colour c = s.colour(x, y);
          out[3 * x] = plat::BlueOf(c);
          out[3 * x + 1] = plat::GreenOf(c);
          out[3 * x + 2] = plat::RedOf(c);
        }
      }
    }
  }
  Bytes file;
  // Without the file header the result is a bare header, table and pixels, for code that takes a
  // DIB without the "BM" part.
  if (s.fileHeader) {
    file.resize(14);
    file[0] = 'B';
    file[1] = 'M';
    // The true pixel offset is 14 + header + table, which is 54 for the default 24-bit layout with
    // no table. The file size at byte 2 adds the pixel bytes to that.
    std::size_t offset = 14 + header.size() + table.size();
    plat::WriteLittle32(file.data() + 2, static_cast<std::uint32_t>(offset + pixels.size()));
    // The offset at byte 10 adds `pixelOffsetDelta`, so a test can point it before or past the
    // real pixels. Bytes 6 to 9 stay zero from the `resize`.
    plat::WriteLittle32(file.data() + 10,
                        static_cast<std::uint32_t>(static_cast<long>(offset) + s.pixelOffsetDelta));
  }
  file.insert(file.end(), header.begin(), header.end());
  file.insert(file.end(), table.begin(), table.end());
  file.insert(file.end(), pixels.begin(), pixels.end());
  return file;
}

// A JPEG of 1, 3 or 4 (CMYK) components.
inline Bytes MakeJpeg(int width, int height, int components,
                      const std::function<plat::Colour(int x, int y)>& colour, int quality = 95) {
  jpeg_compress_struct cinfo;
  jpeg_error_mgr errors;
  // With libjpeg's standard error manager, a fatal error ends the process instead of returning, so
  // bad arguments stop the test run.
  cinfo.err = jpeg_std_error(&errors);
  jpeg_create_compress(&cinfo);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  // jpeg_mem_dest makes libjpeg allocate and grow `buffer` itself while it writes, and it sets
  // `size` when compression finishes.
  jpeg_mem_dest(&cinfo, &buffer, &size);
  cinfo.image_width = static_cast<JDIMENSION>(width);
  cinfo.image_height = static_cast<JDIMENSION>(height);
  cinfo.input_components = components;
  // 1 selects grayscale, 3 selects RGB, and any other count selects CMYK.
  cinfo.in_color_space = components == 1 ? JCS_GRAYSCALE : components == 3 ? JCS_RGB : JCS_CMYK;
  // libjpeg requires in_color_space to be set before jpeg_set_defaults, since the defaults depend
  // on it.
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, quality, TRUE);
  jpeg_start_compress(&cinfo, TRUE);
  // One row buffer of width × components samples is reused for every scanline.
  std::vector<JSAMPLE> row(static_cast<std::size_t>(width * components));
  while (cinfo.next_scanline < cinfo.image_height) {
    // next_scanline is the row about to be written, counted from the top. Each
    // jpeg_write_scanlines call with one row moves it on by one until it reaches the height.
    int y = static_cast<int>(cinfo.next_scanline);
    for (int x = 0; x < width; ++x) {
      plat::Colour c = colour(x, y);
      JSAMPLE* p = row.data() + x * components;
      if (components == 1) {
        // Grayscale takes only the red channel, so a source meant to be grey should give equal
        // channels.
        p[0] = plat::RedOf(c);
      } else if (components == 3) {
        p[0] = plat::RedOf(c);
        p[1] = plat::GreenOf(c);
        p[2] = plat::BlueOf(c);
      } else {  // CMYK with an Adobe marker stores the inks inverted: 255 = no ink
        // The colour's channels go in as the first three inks unchanged, and the fourth is fixed
        // at 255, which means no ink in that inverted form.
        p[0] = plat::RedOf(c);
        p[1] = plat::GreenOf(c);
        p[2] = plat::BlueOf(c);
        p[3] = 255;
      }
    }
    JSAMPROW rows[1] = {row.data()};
    jpeg_write_scanlines(&cinfo, rows, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  // The bytes are copied out before the buffer libjpeg allocated is freed with std::free.
  Bytes out(buffer, buffer + size);
  std::free(buffer);
  return out;
}

// A 24-bit BMP file of one colour.
inline Bytes SolidBmp(int width, int height, plat::Colour colour) {
  BmpLayout layout;
  layout.width = width;
  layout.height = height;
  // The lambda captures `colour` by value, so it stays valid inside MakeBmp.
  layout.colour = [colour](int, int) { return colour; };
  return MakeBmp(layout);
}

inline bool WriteBytes(const std::string& path, const Bytes& bytes) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  // `ok` is computed before the close, and the result of std::fclose is checked too, so a write
  // that fails only when the buffer is flushed still returns false.
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  return std::fclose(f) == 0 && ok;
}

}  // namespace lexo::testing
