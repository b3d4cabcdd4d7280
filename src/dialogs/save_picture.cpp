// The file names and bytes of saved pictures.
#include "dialogs/save_picture.h"

#include <algorithm>
#include <cstring>

#include "plat/dib_format.h"

namespace lexo {
namespace {

// The bitmap file header is fourteen bytes: 'B' and 'M', the total file size at byte 2, four bytes
// left zero, and the pixel offset at byte 10.
constexpr std::uint32_t kFileHeaderSize = 14;
// Room for 256 palette entries of four bytes each, stored blue, green, red, then a byte left zero.
constexpr std::uint32_t kPaletteBytes = 1024;

}  // namespace

PictureSaving PlanPictureSaving(std::string_view name) {
  PictureSaving plan;
  // A backslash is checked before '?'. For "pics\a.jpg;disk\b.jpg" the source is "disk\b.jpg" and
  // the suggested name "b.jpg". A name with no ';' is its own source.
  if (name.find('\\') != std::string_view::npos) {
    std::size_t semicolon = name.rfind(';');
    plan.source =
        std::string(semicolon == std::string_view::npos ? name : name.substr(semicolon + 1));
    plan.suggested = std::string(name.substr(name.rfind('\\') + 1));
    return plan;
  }
  // For "set?flower.pic" the text after the '?' loses everything from its last dot, so the
  // suggestion is "flower.bmp". The source stays empty because the bytes come from the pixels.
  if (std::size_t mark = name.find('?'); mark != std::string_view::npos) {
    plan.asBitmap = true;
    std::string rest(name.substr(mark + 1));
    std::size_t dot = rest.rfind('.');
    if (dot != std::string::npos) rest.erase(dot);
    plan.suggested = rest + ".bmp";
    return plan;
  }
  plan.suggested = std::string(name);
  plan.source = std::string(name);
  return plan;
}

std::vector<std::uint8_t> BitmapFileBytes(const Dib& picture) {
  auto header = picture.Info();
  if (picture.IsEmpty() || !header) return {};
  std::vector<std::uint8_t> info(plat::kDibHeaderSize);
  std::vector<std::uint8_t> palette;
  std::vector<std::uint8_t> pixels;
  // Only uncompressed 8-bit pictures keep their indices and palette; their header is copied and
  // then corrected field by field.
  if (header->bitCount == 8 && header->compression == plat::kDibUncompressed) {
    auto view = plat::DibView::Parse(picture.Block());
    if (!view) return {};
    plat::DibHeader out = *header;
    // The height comes from the parsed view, and the loop below writes the rows bottom-up whatever
    // order the picture kept.
    out.height = view->Height();
    out.coloursUsed = 0;  // a full table of 256
    out.coloursImportant = 0;
    auto stride = static_cast<std::size_t>(plat::DibStride(out.width, 8));
    // The image size is the stride times the height, so the padding at the end of each row is
    // counted and stays zero from the resize.
    out.imageSize = static_cast<std::uint32_t>(stride * static_cast<std::size_t>(out.height));
    plat::WriteDibHeader(out, info.data());
    palette.assign(kPaletteBytes, 0);
    // A table shorter than 256 entries leaves the remaining entries zero; a longer one is cut at
    // 256.
    for (std::uint32_t i = 0; i < std::min<std::uint32_t>(view->TableEntries(), 256); ++i) {
      plat::Colour c = view->TableColour(i);
      palette[4 * i] = plat::BlueOf(c);
      palette[4 * i + 1] = plat::GreenOf(c);
      palette[4 * i + 2] = plat::RedOf(c);
    }
    pixels.resize(out.imageSize);
    for (std::int32_t row = 0; row < out.height; ++row) {
      // Stored bottom-up whatever order the picture kept.
      std::uint8_t* line = pixels.data() + stride * static_cast<std::size_t>(out.height - 1 - row);
      for (std::int32_t x = 0; x < out.width; ++x) line[x] = view->IndexAt(x, row);
    }
  } else {
    // Every other depth or compression goes through a device bitmap into a packed 24-bit DIB. Its
    // header is copied as it is and the rest is taken as pixels, with no palette.
    std::vector<std::uint8_t> packed = picture.ToDevice().ToDib(24);
    if (packed.size() < plat::kDibHeaderSize) return {};
    std::copy_n(packed.begin(), plat::kDibHeaderSize, info.begin());
    pixels.assign(packed.begin() + plat::kDibHeaderSize, packed.end());
  }
  // An 8-bit file puts 14, the header and 1024 bytes before its pixels; a 24-bit file puts 14 and
  // the header.
  std::uint32_t offset =
      kFileHeaderSize + plat::kDibHeaderSize + static_cast<std::uint32_t>(palette.size());
  std::uint32_t total = offset + static_cast<std::uint32_t>(pixels.size());
  std::vector<std::uint8_t> file(kFileHeaderSize);
  file[0] = 'B';
  file[1] = 'M';
  plat::WriteLittle32(file.data() + 2, total);
  plat::WriteLittle32(file.data() + 10, offset);
  file.insert(file.end(), info.begin(), info.end());
  file.insert(file.end(), palette.begin(), palette.end());
  file.insert(file.end(), pixels.begin(), pixels.end());
  return file;
}

}  // namespace lexo
