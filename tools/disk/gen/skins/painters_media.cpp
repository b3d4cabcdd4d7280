// The media window's control strip skin: five 24 x 24 cells side by side (the strip's
// background tile, play, pause, stop, and the position thumb in the first 9 columns).
#include "common/draw_kit.h"
#include "painters.h"
#include "skin_paint.h"

namespace lexo::disk::painters {

bool MediaBar(const PaintRequest& request, SkinImage& image) {
  const SkinSpec& skin = request.skin;
  const Style& s = request.style;
  constexpr int kCell = 24;
  if (skin.width != 5 * kCell || skin.height != kCell) {
    request.error(skin.place, "a media bar is five 24 x 24 cells: 120x24");
    return false;
  }
  image.bitmap = plat::DeviceBitmap(skin.width, skin.height);
  DrawKit kit(image.bitmap);
  for (int cell = 0; cell < 5; ++cell) {
    plat::Rect r{cell * kCell, 0, (cell + 1) * kCell, kCell};
    kit.VerticalGradient(r, s.Colour("cream"), s.Colour("panel"));
    kit.Fill({r.left, 0, r.right, 1}, s.Colour("shadow"));
  }
  const plat::Colour ink = s.Colour("text");
  const PointF play[] = {{31.5, 6}, {31.5, 18}, {41.5, 12}};
  kit.Polygon(play, ink);
  kit.RoundedRect({55, 6, 59, 18}, 1, ink);
  kit.RoundedRect({61, 6, 65, 18}, 1, ink);
  kit.RoundedRect({79, 7, 89, 17}, 1.5, ink);
  plat::Rect thumb{96, 4, 105, 20};
  kit.RoundedRect(thumb, 2, s.Colour("shadow"));
  kit.RoundedRect({thumb.left + 1, thumb.top + 1, thumb.right - 1, thumb.bottom - 1}, 1.5,
                  s.Colour("white"));
  return true;
}

}  // namespace lexo::disk::painters
