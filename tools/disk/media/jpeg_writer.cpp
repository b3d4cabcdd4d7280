// Baseline JPEG encoding through libjpeg into memory.
#include "jpeg_writer.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// libjpeg's header needs the standard headers first.
#include <jpeglib.h>

namespace lexo::disk::media {
namespace {

// `standard` comes first so that the pointer libjpeg holds in cinfo->err can be cast back to the
// whole ErrorManager in ErrorExit.
struct ErrorManager {
  jpeg_error_mgr standard;
  std::jmp_buf jump;
};

// Replaces libjpeg's default exit on fatal errors by jumping back into Encode, where setjmp then
// returns 1.
[[noreturn]] void ErrorExit(j_common_ptr cinfo) {
  std::longjmp(reinterpret_cast<ErrorManager*>(cinfo->err)->jump, 1);
}

// Suppresses libjpeg's warning and error messages.
void Quiet(j_common_ptr) {}

// Only plain C objects live in this frame: a longjmp out of libjpeg lands here. The rows are
// handed over as RGB triples, one line at a time, from `rgb`.
bool Encode(const std::uint8_t* rgb, JDIMENSION width, JDIMENSION height, int quality,
            bool fullColour, unsigned char** out, unsigned long* outSize) {
  jpeg_compress_struct cinfo;
  ErrorManager errors;
  std::memset(&cinfo, 0, sizeof cinfo);
  cinfo.err = jpeg_std_error(&errors.standard);
  errors.standard.error_exit = ErrorExit;
  errors.standard.output_message = Quiet;
  // Returns 0 on the first pass and nonzero after ErrorExit. The compressor is then destroyed, and
  // EncodeJpeg frees any partial output buffer.
  if (setjmp(errors.jump)) {
    jpeg_destroy_compress(&cinfo);
    return false;
  }
  jpeg_create_compress(&cinfo);
  jpeg_mem_dest(&cinfo, out, outSize);
  cinfo.image_width = width;
  cinfo.image_height = height;
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_RGB;
  jpeg_set_defaults(&cinfo);
  // TRUE forces baseline-compatible quantisation tables, so low quality settings still give
  // baseline JPEG.
  jpeg_set_quality(&cinfo, quality, TRUE);
  // The integer DCT and image-specific Huffman tables (optimize_coding) give the same bytes from
  // the same input and smaller files than the standard tables.
  cinfo.dct_method = JDCT_ISLOW;
  cinfo.optimize_coding = TRUE;
  if (fullColour) {
    // A sampling factor of 1 on every component stores colour at full resolution instead of the
    // defaults' halved chroma.
    for (int c = 0; c < cinfo.num_components; ++c) {
      cinfo.comp_info[c].h_samp_factor = 1;
      cinfo.comp_info[c].v_samp_factor = 1;
    }
  }
  jpeg_start_compress(&cinfo, TRUE);
  while (cinfo.next_scanline < cinfo.image_height) {
    JSAMPROW row =
        const_cast<JSAMPROW>(rgb + static_cast<std::size_t>(cinfo.next_scanline) * width * 3);
    jpeg_write_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  return true;
}

}  // namespace

std::vector<std::uint8_t> EncodeJpeg(const plat::DeviceBitmap& bitmap, const JpegSettings& settings) {
  if (bitmap.IsEmpty()) return {};
  const auto width = static_cast<std::size_t>(bitmap.Width());
  const auto height = static_cast<std::size_t>(bitmap.Height());
  std::vector<std::uint8_t> rgb(width * height * 3);
  for (std::size_t y = 0; y < height; ++y) {
    const plat::Pixel* row = bitmap.Row(static_cast<std::int32_t>(y));
    std::uint8_t* out = rgb.data() + y * width * 3;
    for (std::size_t x = 0; x < width; ++x) {
      // Red comes from bits 16-23, green from 8-15 and blue from 0-7, and each cast keeps the low
      // byte.
      out[3 * x] = static_cast<std::uint8_t>(row[x] >> 16);
      out[3 * x + 1] = static_cast<std::uint8_t>(row[x] >> 8);
      out[3 * x + 2] = static_cast<std::uint8_t>(row[x]);
    }
  }
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  bool ok = Encode(rgb.data(), static_cast<JDIMENSION>(width), static_cast<JDIMENSION>(height),
                   settings.quality, settings.fullColour, &buffer, &size);
  std::vector<std::uint8_t> bytes;
  // jpeg_mem_dest allocated the buffer. It is copied out and freed whether or not encoding
  // succeeded.
  if (ok && buffer) bytes.assign(buffer, buffer + size);
  std::free(buffer);
  return bytes;
}

}  // namespace lexo::disk::media
