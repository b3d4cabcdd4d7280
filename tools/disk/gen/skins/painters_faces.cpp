// Button sheets (one row per button, one column per face), single small pictures, check
// boxes, masks and the timeline circles.
#include <algorithm>
#include <sstream>

#include "painters.h"
#include "skin_paint.h"

namespace lexo::disk::painters {
namespace {

// Splits on commas without trimming. "a,,b" gives three items with an empty middle one, an empty
// text gives none, and a trailing comma adds no empty item.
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

// Any look not listed here, push included, gets the button defaults: bold, centred and no indent.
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
  const SkinSpec& skin = request.skin;
  const Style& style = request.style;
  std::string kind = skin.Param("kind", "BUTTON");
  std::vector<FaceState> faces = FacesOfKind(kind);
  if (faces.empty()) {
    request.error(skin.place, "no faces for kind " + kind);
    return false;
  }
  std::string look = skin.Param("look", "push");
  std::vector<std::string> glyphs = SplitList(skin.Param("glyphs"));
  // rows is the largest of the label count, the glyph count and the rows parameter, so the sheet
  // grows to fit whichever is longest.
  std::size_t rows = std::max<std::size_t>(
      {skin.labels.size(), glyphs.size(), static_cast<std::size_t>(skin.IntParam("rows", 1))});
  int widest = 0;
  for (std::size_t row = 0; row < rows; ++row) widest = std::max(widest, skin.RowWidth(row));
  // The sheet is faces times widest across. A narrower row fills only faces times its own width
  // and leaves the rest panel colour: 3 faces with rows 40 and 60 wide make a 180-wide sheet, and
  // the 40-wide row fills 120 pixels.
  image.bitmap = plat::DeviceBitmap(static_cast<int>(faces.size()) * widest,
                                    static_cast<int>(rows) * skin.height);
  DrawKit kit(image.bitmap);
  kit.Fill({0, 0, image.bitmap.Width(), image.bitmap.Height()}, style.Colour("panel"));
  // The kind counts as a switch if any of its faces is checked.
  bool switchKind = std::any_of(faces.begin(), faces.end(), IsChecked);
  LookText text = TextOf(style, look);
  text.size = skin.IntParam("text", text.size);
  bool ok = true;
  for (std::size_t row = 0; row < rows; ++row) {
    const int w = skin.RowWidth(row);
    const int top = static_cast<int>(row) * skin.height;
    for (std::size_t f = 0; f < faces.size(); ++f) {
      FaceState state = faces[f];
      plat::Rect face{static_cast<int>(f) * w, top, static_cast<int>(f + 1) * w, top + skin.height};
      PaintFaceBackground(kit, style, look, state, face);
      plat::Colour colour = FaceTextColour(style, look, state);
      // Pressed faces shift their glyph and label one pixel right and down.
      plat::Rect content = IsPressed(state) ? face.Offset(1, 1) : face;
      // A tick or a dot of a switch shows its state: only the checked faces carry it.
      bool stateMark =
          switchKind && (glyphs.size() > row) && (glyphs[row] == "check" || glyphs[row] == "dot");
      if (row < glyphs.size() && !glyphs[row].empty() && (!stateMark || IsChecked(state))) {
        plat::Rect box = content;
        // The default inset is a fifth of the face's smaller side, at least 2: a 24 by 20 face
        // gives 4.
        int inset = skin.IntParam("inset", std::max(2, std::min(w, skin.height) / 5));
        box = {box.left + inset, box.top + inset, box.right - inset, box.bottom - inset};
        // An unknown glyph stops the whole sheet at once.
        if (!DrawGlyph(kit, glyphs[row], box, colour)) {
          request.error(skin.place, "no glyph '" + glyphs[row] + "'");
          return false;
        }
      }
      // The first failing label returns false straight away, so whenever the loops finish ok is
      // still true.
      ok = DrawFaceLabel(request, image.bitmap, row, content, colour, text.size, text.bold,
                         text.align, text.indent, text.serif) &&
           ok;
      if (!ok) return false;
    }
  }
  return ok;
}

// One glyph on a field with a 1-pixel margin; by default a plus in teal_dark on white.
bool Picture(const PaintRequest& request, SkinImage& image) {
  const SkinSpec& skin = request.skin;
  const Style& style = request.style;
  image.bitmap = plat::DeviceBitmap(skin.width, skin.height);
  DrawKit kit(image.bitmap);
  kit.Fill({0, 0, skin.width, skin.height}, style.Colour(skin.Param("bg", "white")));
  plat::Rect box{1, 1, skin.width - 1, skin.height - 1};
  if (!DrawGlyph(kit, skin.Param("glyph", "plus"), box,
                 style.Colour(skin.Param("fg", "teal_dark")))) {
    request.error(skin.place, "no glyph '" + skin.Param("glyph") + "'");
    return false;
  }
  return true;
}

bool CheckBox(const PaintRequest& request, SkinImage& image) {
  const SkinSpec& skin = request.skin;
  const Style& style = request.style;
  image.bitmap = plat::DeviceBitmap(skin.width, skin.height);
  DrawKit kit(image.bitmap);
  kit.Fill({0, 0, skin.width, skin.height}, style.Colour(skin.Param("bg", "white")));
  // The box is the smaller side less 2, centred: a 15 by 13 image gives side 11 at (2, 1).
  int side = std::min(skin.width, skin.height) - 2;
  plat::Rect box{(skin.width - side) / 2, (skin.height - side) / 2, 0, 0};
  box.right = box.left + side;
  box.bottom = box.top + side;
  std::string mark = skin.Param("mark", "none");
  kit.Fill(box, mark == "check" ? style.Colour("white") : style.Colour("white"));
  kit.Frame(box, style.Colour("teal_dark"));
  // A bevel just inside the 1-pixel frame; the mark goes in a further 2 pixels.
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
  const SkinSpec& skin = request.skin;
  const int w = skin.width, h = skin.height;
  image.bitmap = plat::DeviceBitmap(2 * w, h);
  DrawKit kit(image.bitmap);
  kit.Fill({0, 0, 2 * w, h}, 0xFFFFFF);
  std::string shape = skin.Param("shape", "circle");
  for (int column = 0; column < 2; ++column) {
    // Each column is drawn into its own layer and then thresholded, so antialiased edge pixels end
    // up fully in or out.
    plat::DeviceBitmap layer(w, h);
    DrawKit layerKit(layer);
    layerKit.Fill({0, 0, w, h}, 0xFFFFFF);
    if (shape == "circle") {
      // The circle's radius is half the smaller side less 0.5. Any other shape gets a rounded
      // rectangle with corner radius a quarter of the smaller side.
      layerKit.Disc({w / 2.0, h / 2.0}, std::min(w, h) / 2.0 - 0.5, 0x000000);
    } else {
      layerKit.RoundedRect({0, 0, w, h}, std::min(w, h) / 4.0, 0x000000);
    }
    // Hard edges: a mask is either in or out.
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        // Only the low byte is tested. The layer is black on white, so a value below 128 there
        // counts as inside.
        bool inside = (layer.PixelAt(x, y) & 0xFF) < 128;
        image.bitmap.Row(y)[column * w + x] = inside ? 0x000000 : 0xFFFFFF;
      }
    }
  }
  image.eightBit = true;
  return true;
}

bool Circle(const PaintRequest& request, SkinImage& image) {
  const SkinSpec& skin = request.skin;
  const Style& style = request.style;
  image.bitmap = plat::DeviceBitmap(skin.width, skin.height);
  DrawKit kit(image.bitmap);
  kit.Fill({0, 0, skin.width, skin.height}, style.Colour(skin.Param("bg", "cream")));
  double r = std::min(skin.width, skin.height) / 2.0;
  plat::Colour colour = style.Colour(skin.Param("colour", "teal"));
  // A pale disc of the colour mixed with white, then a 2.5-wide ring just inside its edge and a
  // solid centre dot of 0.3 r.
  kit.Disc({skin.width / 2.0, skin.height / 2.0}, r - 1, Mix(colour, 0xFFFFFF, 0.55));
  kit.Ring({skin.width / 2.0, skin.height / 2.0}, r - 2, 2.5, colour);
  kit.Disc({skin.width / 2.0, skin.height / 2.0}, r * 0.3, colour);
  return true;
}

}  // namespace lexo::disk::painters
