// Year scales: the range selector's track and its range picture, and the scale picture drawn
// over a scale scroller's track. Ticks stand at the pixels the scale's record file names.
#include <algorithm>
#include <cstdlib>
#include <sstream>

#include "painters.h"
#include "plat/canvas.h"
#include "skin_paint.h"

namespace lexo::disk::painters {
namespace {

std::vector<std::string> SplitList(const std::string& value) {
  std::vector<std::string> items;
  std::stringstream stream(value);
  std::string item;
  while (std::getline(stream, item, ',')) items.push_back(item);
  return items;
}

}  // namespace

// ticks=X:LABEL,... (pixels from the picture's left edge); look=track (the groove), range (the
// groove highlighted, as the selected part shows) or scale (ticks on the paper alone, for the
// scale scroller); minor=N draws N small ticks between two labelled ones; labels=0 draws the
// ticks alone (a thin scale has no room for years).
bool Scale(const PaintRequest& request, SkinImage& image) {
  const SkinSpec& skin = request.skin;
  const Style& s = request.style;
  image.bitmap = plat::DeviceBitmap(skin.width, skin.height);
  DrawKit kit(image.bitmap);
  const std::string look = skin.Param("look", "track");
  const plat::Rect all{0, 0, skin.width, skin.height};
  if (look == "range") {
    kit.VerticalGradient(all, s.Colour("teal_light"), s.Colour("sage"));
  } else if (look == "scale") {
    kit.Fill(all, s.Colour("cream"));
  } else {
    kit.VerticalGradient(all, s.Colour("white"), s.Colour("panel"));
  }
  kit.Frame(all, s.Colour("shadow"));
  plat::Colour ink = look == "range" ? s.Colour("teal_dark") : s.Colour("text");
  auto font = InterfaceFont(s.Size("label", 12) - 2);
  std::vector<std::pair<int, std::string>> ticks;
  for (const std::string& tick : SplitList(skin.Param("ticks"))) {
    auto colon = tick.find(':');
    if (colon == std::string::npos) {
      request.error(skin.place, "a tick is X:LABEL, not '" + tick + "'");
      return false;
    }
    ticks.push_back({std::atoi(tick.substr(0, colon).c_str()), tick.substr(colon + 1)});
  }
  int minor = skin.IntParam("minor", 0);
  int base = skin.height - 3;
  for (std::size_t i = 0; i < ticks.size(); ++i) {
    int x = ticks[i].first;
    kit.Fill({x, skin.height / 2, x + 1, base}, ink);
    if (i + 1 < ticks.size() && minor > 0) {
      int next = ticks[i + 1].first;
      for (int k = 1; k <= minor; ++k) {
        int mx = x + (next - x) * k / (minor + 1);
        kit.Fill({mx, base - 4, mx + 1, base}, Mix(ink, s.Colour("panel"), 0.5));
      }
    }
    if (skin.IntParam("labels", 1) == 0) continue;
    plat::Size size = MeasureText(font, ticks[i].second);
    int left = std::clamp(x - size.width / 2, 2, skin.width - size.width - 2);
    DrawText(image.bitmap, font, ticks[i].second, {left, 2, left + size.width, 2 + size.height},
             ink, plat::text_format::kNoPrefix);
  }
  kit.Fill({1, base, skin.width - 1, base + 1}, ink);
  return true;
}

}  // namespace lexo::disk::painters
