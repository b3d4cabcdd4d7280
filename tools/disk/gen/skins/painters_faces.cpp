// Button sheets (one row per button, one column per face), single small pictures, check
// boxes, masks and the timeline circles.
#include <algorithm>
#include <sstream>

#include "painters.h"
#include "skin_paint.h"

namespace lexo::disk::painters {
namespace {

std::vector<std::string> SplitList(const std::string& text) {
  std::vector<std::string> out;
  std::stringstream stream(text);
  std::string item;
  while (std::getline(stream, item, ',')) out.push_back(item);
  return out;
}

struct LookText {
  int size;
  bool bold;
  int align;  // 0 left, 1 centre
  int indent;
  bool serif;
};

LookText TextOf(const Style& style, std::string_view look) {
  if (look == "menu") return {style.Size("menu", 12), false, 0, 14, false};
  if (look == "bar") return {style.Size("menu", 12), false, 1, 0, false};
  if (look == "title") return {style.Size("title_object", 17), true, 0, 16, true};
  if (look == "sub") return {style.Size("title_sub", 13), false, 0, 30, false};
  if (look == "label") return {style.Size("title_label", 13), true, 0, 10, false};
  if (look == "tab") return {style.Size("tab", 11), true, 1, 0, false};
  return {style.Size("button", 12), true, 1, 0, false};
}

}  // namespace

bool Button(const PaintRequest& request, SkinImage& image) {
  const SkinSpec& spec = request.spec;
  const Style& style = request.style;
  std::string kind = spec.Param("kind", "BUTTON");
  std::vector<FaceState> faces = FacesOfKind(kind);
  if (faces.empty()) {
    request.error(spec.place, "no faces for kind " + kind);
    return false;
  }
  std::string look = spec.Param("look", "push");
  std::vector<std::string> glyphs = SplitList(spec.Param("glyphs"));
  std::size_t rows = std::max<std::size_t>(
      {spec.labels.size(), glyphs.size(), static_cast<std::size_t>(spec.IntParam("rows", 1))});
  int widest = 0;
  for (std::size_t row = 0; row < rows; ++row) widest = std::max(widest, spec.RowWidth(row));
  image.bitmap =
      plat::Bitmap(static_cast<int>(faces.size()) * widest, static_cast<int>(rows) * spec.height);
  DrawKit kit(image.bitmap);
  kit.Fill({0, 0, image.bitmap.Width(), image.bitmap.Height()}, style.Colour("panel"));
  LookText text = TextOf(style, look);
  text.size = spec.IntParam("text", text.size);
  bool ok = true;
  for (std::size_t row = 0; row < rows; ++row) {
    const int w = spec.RowWidth(row);
    const int top = static_cast<int>(row) * spec.height;
    for (std::size_t f = 0; f < faces.size(); ++f) {
      FaceState state = faces[f];
      plat::Rect face{static_cast<int>(f) * w, top, static_cast<int>(f + 1) * w, top + spec.height};
      PaintFaceBackground(kit, style, look, state, face);
      plat::Colour colour = FaceTextColour(style, look, state);
      plat::Rect content = IsPressed(state) ? face.Offset(1, 1) : face;
      if (row < glyphs.size() && !glyphs[row].empty()) {
        plat::Rect box = content;
        int inset = spec.IntParam("inset", std::max(2, std::min(w, spec.height) / 5));
        box = {box.left + inset, box.top + inset, box.right - inset, box.bottom - inset};
        if (!DrawGlyph(kit, glyphs[row], box, colour)) {
          request.error(spec.place, "no glyph '" + glyphs[row] + "'");
          return false;
        }
      }
      ok = DrawFaceLabel(request, image.bitmap, row, content, colour, text.size, text.bold,
                         text.align, text.indent, text.serif) &&
           ok;
      if (!ok) return false;
    }
  }
  return ok;
}

bool Picture(const PaintRequest& request, SkinImage& image) {
  const SkinSpec& spec = request.spec;
  const Style& style = request.style;
  image.bitmap = plat::Bitmap(spec.width, spec.height);
  DrawKit kit(image.bitmap);
  kit.Fill({0, 0, spec.width, spec.height}, style.Colour(spec.Param("bg", "white")));
  plat::Rect box{1, 1, spec.width - 1, spec.height - 1};
  if (!DrawGlyph(kit, spec.Param("glyph", "plus"), box,
                 style.Colour(spec.Param("fg", "teal_dark")))) {
    request.error(spec.place, "no glyph '" + spec.Param("glyph") + "'");
    return false;
  }
  return true;
}

bool CheckBox(const PaintRequest& request, SkinImage& image) {
  const SkinSpec& spec = request.spec;
  const Style& style = request.style;
  image.bitmap = plat::Bitmap(spec.width, spec.height);
  DrawKit kit(image.bitmap);
  kit.Fill({0, 0, spec.width, spec.height}, style.Colour(spec.Param("bg", "white")));
  int side = std::min(spec.width, spec.height) - 2;
  plat::Rect box{(spec.width - side) / 2, (spec.height - side) / 2, 0, 0};
  box.right = box.left + side;
  box.bottom = box.top + side;
  std::string mark = spec.Param("mark", "none");
  kit.Fill(box, mark == "check" ? style.Colour("white") : style.Colour("white"));
  kit.Frame(box, style.Colour("teal_dark"));
  kit.Bevel({box.left + 1, box.top + 1, box.right - 1, box.bottom - 1}, style.Colour("sage"),
            style.Colour("white"));
  plat::Rect inner{box.left + 2, box.top + 2, box.right - 2, box.bottom - 2};
  if (mark == "check") {
    DrawGlyph(kit, "check", inner, style.Colour("teal_dark"));
  } else if (mark == "mark") {
    kit.Fill(inner, style.Colour("teal"));
  }
  return true;
}

// An 8-bit mask two buttons wide: column 1 (hits) holds index 0 inside the shape, column 2
// (drawing) is black inside and white where the destination shows through.
bool Mask(const PaintRequest& request, SkinImage& image) {
  const SkinSpec& spec = request.spec;
  const int w = spec.width, h = spec.height;
  image.bitmap = plat::Bitmap(2 * w, h);
  DrawKit kit(image.bitmap);
  kit.Fill({0, 0, 2 * w, h}, 0xFFFFFF);
  std::string shape = spec.Param("shape", "circle");
  for (int column = 0; column < 2; ++column) {
    plat::Bitmap layer(w, h);
    DrawKit layerKit(layer);
    layerKit.Fill({0, 0, w, h}, 0xFFFFFF);
    if (shape == "circle") {
      layerKit.Disc({w / 2.0, h / 2.0}, std::min(w, h) / 2.0 - 0.5, 0x000000);
    } else {
      layerKit.RoundedRect({0, 0, w, h}, std::min(w, h) / 4.0, 0x000000);
    }
    // Hard edges: a mask is either in or out.
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        bool inside = (layer.PixelAt(x, y) & 0xFF) < 128;
        image.bitmap.Row(y)[column * w + x] = inside ? 0x000000 : 0xFFFFFF;
      }
    }
  }
  image.eightBit = true;
  return true;
}

bool Circle(const PaintRequest& request, SkinImage& image) {
  const SkinSpec& spec = request.spec;
  const Style& style = request.style;
  image.bitmap = plat::Bitmap(spec.width, spec.height);
  DrawKit kit(image.bitmap);
  kit.Fill({0, 0, spec.width, spec.height}, style.Colour(spec.Param("bg", "cream")));
  double r = std::min(spec.width, spec.height) / 2.0;
  plat::Colour colour = style.Colour(spec.Param("colour", "teal"));
  kit.Disc({spec.width / 2.0, spec.height / 2.0}, r - 1, Mix(colour, 0xFFFFFF, 0.55));
  kit.Ring({spec.width / 2.0, spec.height / 2.0}, r - 2, 2.5, colour);
  kit.Disc({spec.width / 2.0, spec.height / 2.0}, r * 0.3, colour);
  return true;
}

}  // namespace lexo::disk::painters
