// Step `desktop`: what the desktop shows of the installed program, outside the disk: the
// program's sign as icons of the usual sizes (build/desktop/icons/hicolor/NxN/apps/lexoview.png),
// painted with the same look as the program's icon resource.
#include <png.h>

#include <algorithm>
#include <fstream>

#include "common/step.h"
#include "skins/painters.h"

namespace lexo::disk {
namespace {

constexpr int kIconSizes[] = {32, 48, 64, 128, 256};

// An RGBA PNG of the sign: colour from one picture, alpha from the other's coverage.
std::optional<std::vector<std::uint8_t>> EncodeIcon(const plat::DeviceBitmap& colour,
                                                    const plat::DeviceBitmap& cover) {
  int size = colour.Width();
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(size) * size * 4);
  std::size_t at = 0;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      plat::Colour c = colour.ColourAt(x, y);  // 0x00BBGGRR
      unsigned alpha = cover.PixelAt(x, y) & 0xFF;
      // Edges were drawn over black: undo that blend so the rim does not darken.
      auto channel = [alpha](unsigned value) {
        return static_cast<std::uint8_t>(
            alpha == 0 || alpha == 255 ? value : std::min(255u, value * 255 / alpha));
      };
      rgba[at++] = channel(c & 0xFF);
      rgba[at++] = channel((c >> 8) & 0xFF);
      rgba[at++] = channel((c >> 16) & 0xFF);
      rgba[at++] = static_cast<std::uint8_t>(alpha);
    }
  }
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(size);
  image.height = static_cast<png_uint_32>(size);
  image.format = PNG_FORMAT_RGBA;
  png_alloc_size_t length = 0;
  if (!png_image_write_to_memory(&image, nullptr, &length, 0, rgba.data(), 0, nullptr)) {
    return std::nullopt;
  }
  std::vector<std::uint8_t> bytes(length);
  if (!png_image_write_to_memory(&image, bytes.data(), &length, 0, rgba.data(), 0, nullptr)) {
    return std::nullopt;
  }
  bytes.resize(length);
  return bytes;
}

bool RunDesktop(StepContext& context) {
  const auto styleFile = context.SourceRoot() / "skins" / "style.txt";
  std::ifstream in(styleFile, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), {});
  Style style;
  bool ok = style.Parse(
      text, context.Shown(styleFile),
      [&](const SourcePlace& place, std::string_view message) { context.Error(place, message); });
  if (!ok) return false;
  for (int size : kIconSizes) {
    plat::DeviceBitmap colour, cover;
    painters::PaintSign(style, size, colour, cover);
    std::optional<std::vector<std::uint8_t>> png = EncodeIcon(colour, cover);
    std::string folder = std::to_string(size) + "x" + std::to_string(size);
    auto target =
        context.BuildRoot() / "desktop" / "icons" / "hicolor" / folder / "apps" / "lexoview.png";
    if (!png || !context.Output().Write(target, *png)) context.Error("cannot write " + folder);
  }
  return true;
}

const StepRegistration kDesktop{
    {"desktop", "the program's icons for the desktop, outside the disk", &RunDesktop}};

}  // namespace
}  // namespace lexo::disk
