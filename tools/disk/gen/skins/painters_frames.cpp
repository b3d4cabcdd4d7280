// Frame pieces: captions, borders, the frame-button sheet, stacked window-button frames,
// scroller tracks, list backgrounds, frame pictures, tabs, text fields, panels, message
// backgrounds and drop-down menu backgrounds.
#include <algorithm>
#include <cstdlib>
#include <string>

#include "painters.h"
#include "plat/canvas.h"
#include "skin_paint.h"

namespace lexo::disk::painters {
namespace {

// A panel: a quiet vertical gradient with a 1-px frame and a light inner bevel.
void QuietPanel(DrawKit& kit, const Style& s, const plat::Rect& r, bool framed) {
  kit.VerticalGradient(r, Mix(s.Colour("panel"), s.Colour("white"), 0.5), s.Colour("panel"));
  if (framed) {
    kit.Frame(r, s.Colour("shadow"));
    kit.Bevel({r.left + 1, r.top + 1, r.right - 1, r.bottom - 1}, s.Colour("white"),
              s.Colour("panel_dark"));
  }
}

// Draws word-wrapped label rows of a picture into a rectangle given by the `text` parameter.
bool DrawTextBlock(const PaintRequest& request, plat::DeviceBitmap& bitmap, std::size_t row,
                   plat::Rect rect, plat::Colour colour, int size, bool bold, std::uint32_t flags) {
  const SkinSpec& skin = request.skin;
  if (row >= skin.labels.size() || skin.labels[row].text.empty()) return true;
  const std::string& text = skin.labels[row].text;
  for (int pixels : {size, size - 1}) {
    auto font = InterfaceFont(pixels, bold);
    plat::Canvas canvas = plat::Canvas::ForBitmap(bitmap);
    canvas.SelectFont(font);
    plat::Rect measure = rect;
    canvas.DrawText(text, measure,
                    flags | plat::text_format::kWordBreak | plat::text_format::kCalculateRect |
                        plat::text_format::kNoPrefix);
    if (measure.Height() <= rect.Height() && measure.Width() <= rect.Width()) {
      plat::Rect at = rect;
      if (flags & plat::text_format::kVerticalCentre) {
        at.top += (rect.Height() - measure.Height()) / 2;
        at.bottom = at.top + measure.Height();
      }
      DrawText(bitmap, font, text, at, colour,
               (flags & ~plat::text_format::kVerticalCentre) | plat::text_format::kWordBreak);
      return true;
    }
  }
  request.error(skin.labels[row].place.file.empty() ? skin.place : skin.labels[row].place,
                "text of " + skin.path + " row " + std::to_string(row) + " does not fit its " +
                    std::to_string(rect.Width()) + "x" + std::to_string(rect.Height()) + " box");
  return false;
}

plat::Rect RectParam(const SkinSpec& skin, std::string_view name, plat::Rect fallback) {
  std::vector<int> v = skin.IntListParam(name);
  if (v.size() != 4) return fallback;
  return {v[0], v[1], v[0] + v[2], v[1] + v[3]};
}

}  // namespace

// Two rows of 21: active over inactive. The fixed left part (`start`) carries the title, the
// next 50 pixels are the tile (uniform across), the rest is the right end under the buttons.
bool Caption(const PaintRequest& request, SkinImage& image) {
  const SkinSpec& skin = request.skin;
  const Style& s = request.style;
  const int start = skin.IntParam("start", 700);
  const int tile = skin.IntParam("tile", 50);
  if (skin.height != 42 || skin.width < start + tile) {
    request.error(skin.place, "a caption is 42 high and at least start + tile wide");
    return false;
  }
  image.bitmap = plat::DeviceBitmap(skin.width, skin.height);
  DrawKit kit(image.bitmap);
  for (int row = 0; row < 2; ++row) {
    const bool active = row == 0;
    plat::Rect r{0, row * 21, skin.width, row * 21 + 21};
    plat::Colour top = active ? s.Colour("teal_light") : s.Colour("sage_light");
    plat::Colour bottom = active ? s.Colour("teal_dark") : s.Colour("sage");
    kit.VerticalGradient(r, top, bottom);
    kit.Fill({0, r.top, skin.width, r.top + 1}, Mix(top, s.Colour("white"), 0.5));
    kit.Fill({0, r.bottom - 1, skin.width, r.bottom}, Mix(bottom, s.Colour("text"), 0.4));
    // A thin gold-cream rule along the title part only, ending before the tile.
    int ruleEnd = start - 8;
    int textLeft = skin.IntParam("indent", 24);
    plat::Colour textColour = active ? s.Colour("white") : s.Colour("text_dim");
    if (!skin.labels.empty()) {
      const SkinLabel& label = skin.labels[0];
      auto font = FitLabel(request, 0, label.text, start - textLeft - 12, s.Size("caption", 14),
                           true, true);
      if (!font) return false;
      plat::Size size = font->Extent(label.text);
      DrawText(image.bitmap, font, label.text,
               {textLeft, r.top + (21 - size.height) / 2, start, r.bottom}, textColour,
               plat::text_format::kSingleLine);
      int ruleStart = textLeft + size.width + 12;
      if (ruleStart < ruleEnd) {
        kit.Fill({ruleStart, r.top + 10, ruleEnd, r.top + 11},
                 Mix(textColour, active ? bottom : top, 0.55));
      }
    }
    // The right end: a darker block where the frame buttons sit, joined with a soft step.
    int end = start + tile;
    if (skin.width > end) {
      kit.HorizontalGradient({end, r.top + 1, std::min(skin.width, end + 12), r.bottom - 1},
                             Mix(top, bottom, 0.5), Mix(bottom, s.Colour("text"), 0.15));
      kit.Fill({std::min(skin.width, end + 12), r.top + 1, skin.width, r.bottom - 1},
               Mix(bottom, s.Colour("text"), 0.15));
      kit.Fill({skin.width - 1, r.top, skin.width, r.bottom}, Mix(bottom, s.Colour("text"), 0.5));
    }
  }
  return true;
}

bool Border(const PaintRequest& request, SkinImage& image) {
  const SkinSpec& skin = request.skin;
  image.bitmap = plat::DeviceBitmap(skin.width, skin.height);
  image.bitmap.Fill(request.style.Colour(skin.Param("colour", "frame")));
  return true;
}

// The frame-button sheet: columns close 0 (19 wide), minimize 19, maximize 37 (switch),
// help 55, system menu 73, size grip 87 (17 wide), collapse 91 (switch), redo 109, undo 127,
// spare grip 145; buttons 4 frames of 18, switches 8, grips 4 of 17.
bool FrameButtons(const PaintRequest& request, SkinImage& image) {
  const SkinSpec& skin = request.skin;
  const Style& s = request.style;
  image.bitmap = plat::DeviceBitmap(skin.width, skin.height);
  DrawKit kit(image.bitmap);
  kit.Fill({0, 0, skin.width, skin.height}, s.Colour("teal_dark"));
  struct Column {
    int x, width, frameHeight, frames;
    const char* glyphOff;
    const char* glyphOn;
  };
  const Column columns[] = {
      {0, 19, 18, 4, "close", nullptr},       {19, 18, 18, 4, "minimize", nullptr},
      {37, 18, 18, 8, "maximize", "restore"}, {55, 18, 18, 4, "question", nullptr},
      {73, 18, 18, 4, "system", nullptr},     {91, 18, 18, 8, "collapse", "expand"},
      {109, 18, 18, 4, "redo", nullptr},      {127, 18, 18, 4, "undo", nullptr},
      {145, 17, 17, 4, "grip", nullptr},
  };
  // Per frame: 0 normal, 1 hot, 2 pressed, 3 inactive (switches repeat it for "on", then
  // inactive off and inactive on).
  for (const Column& c : columns) {
    for (int frame = 0; frame < c.frames; ++frame) {
      int state = frame;
      bool on = false;
      if (c.frames == 8) {
        on = frame == 3 || frame == 4 || frame == 5 || frame == 7;
        state = frame < 6 ? frame % 3 : 3;
      }
      plat::Rect r{c.x, frame * c.frameHeight, c.x + c.width, (frame + 1) * c.frameHeight};
      bool grip = std::string_view(c.glyphOff) == "grip";
      plat::Colour top = 0, bottom = 0, glyph = 0;
      switch (state) {
        case 1:
          top = s.Colour("teal_light"), bottom = s.Colour("teal"), glyph = s.Colour("cream");
          break;
        case 2:
          top = s.Colour("teal_dark"), bottom = s.Colour("teal"), glyph = s.Colour("cream");
          break;
        case 3:
          top = s.Colour("sage_light"), bottom = s.Colour("sage"), glyph = s.Colour("text_dim");
          break;
        default:
          top = s.Colour("teal"), bottom = s.Colour("teal_dark"), glyph = s.Colour("white");
      }
      if (grip) {
        kit.Fill(r, s.Colour("panel"));
        DrawGlyph(kit, "grip", r, state == 3 ? s.Colour("disabled") : s.Colour("shadow"));
        continue;
      }
      kit.VerticalGradient(r, top, bottom);
      plat::Rect face{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
      kit.Frame(face, Mix(bottom, s.Colour("text"), 0.45));
      if (state == 2) {
        kit.Bevel({face.left + 1, face.top + 1, face.right - 1, face.bottom - 1},
                  Mix(bottom, s.Colour("text"), 0.3), top);
      } else {
        kit.Bevel({face.left + 1, face.top + 1, face.right - 1, face.bottom - 1},
                  Mix(top, s.Colour("white"), 0.35), bottom);
      }
      plat::Rect glyphBox{face.left + 3, face.top + 3, face.right - 3, face.bottom - 3};
      if (state == 2) glyphBox = glyphBox.Offset(1, 1);
      DrawGlyph(kit, on && c.glyphOn ? c.glyphOn : c.glyphOff, glyphBox, glyph);
    }
  }
  return true;
}

// Frames stacked vertically (normal, hot, pressed, inactive) for window-based buttons: arrows
// (glyph=up...) or a thumb (glyph=thumb; its height is a quarter of the strip).
bool WindowButton(const PaintRequest& request, SkinImage& image) {
  const SkinSpec& skin = request.skin;
  const Style& s = request.style;
  const int frames = skin.IntParam("frames", 4);
  image.bitmap = plat::DeviceBitmap(skin.width, skin.height * frames);
  DrawKit kit(image.bitmap);
  std::string glyph = skin.Param("glyph", "up");
  const FaceState states[] = {FaceState::Normal, FaceState::Hover, FaceState::Pressed,
                              FaceState::Disabled};
  for (int frame = 0; frame < frames; ++frame) {
    FaceState state = states[frame % 4];
    plat::Rect r{0, frame * skin.height, skin.width, (frame + 1) * skin.height};
    PaintFaceBackground(kit, s, "tool", state, r);
    plat::Colour colour = FaceTextColour(s, "tool", state);
    if (glyph == "thumb") {
      bool vertical = skin.height >= skin.width;
      double cx = (r.left + r.right) / 2.0, cy = (r.top + r.bottom) / 2.0;
      for (int i = -1; i <= 1; ++i) {
        if (vertical) {
          kit.Line({cx - 3, cy + i * 3}, {cx + 3, cy + i * 3}, 1, colour);
        } else {
          kit.Line({cx + i * 3, cy - 3}, {cx + i * 3, cy + 3}, 1, colour);
        }
      }
      continue;
    }
    plat::Rect box{r.left + 3, r.top + 3, r.right - 3, r.bottom - 3};
    if (IsPressed(state)) box = box.Offset(1, 1);
    if (!DrawGlyph(kit, glyph, box, colour)) {
      request.error(skin.place, "no glyph '" + glyph + "'");
      return false;
    }
  }
  return true;
}

// A scroller track: a sunken groove across the width (dir=v) or height (dir=h). With
// caps=START,TILE,END the picture is START + TILE + END long and only the caps are rounded.
bool Track(const PaintRequest& request, SkinImage& image) {
  const SkinSpec& skin = request.skin;
  const Style& s = request.style;
  const bool vertical = skin.Param("dir", "v") == "v";
  image.bitmap = plat::DeviceBitmap(skin.width, skin.height);
  DrawKit kit(image.bitmap);
  const int across = vertical ? skin.width : skin.height;
  const int along = vertical ? skin.height : skin.width;
  std::vector<int> caps = skin.IntListParam("caps");
  int startCap = caps.size() == 3 ? caps[0] : 0;
  int endCap = caps.size() == 3 ? caps[2] : 0;
  for (int a = 0; a < along; ++a) {
    for (int c = 0; c < across; ++c) {
      // Across: darker at the edges, light in the groove's middle.
      double t = std::abs(c - (across - 1) / 2.0) / (across / 2.0);
      plat::Colour colour = Mix(s.Colour("panel"), s.Colour("sage"), t * t);
      if (c == 0) colour = s.Colour("shadow");
      if (c == across - 1) colour = s.Colour("white");
      int x = vertical ? c : a, y = vertical ? a : c;
      kit.Blend(x, y, colour, 1.0);
    }
  }
  auto capLine = [&](int a, plat::Colour colour) {
    if (vertical) {
      kit.Fill({1, a, skin.width - 1, a + 1}, colour);
    } else {
      kit.Fill({a, 1, a + 1, skin.height - 1}, colour);
    }
  };
  if (startCap > 0) capLine(0, s.Colour("shadow"));
  if (endCap > 0) capLine(along - 1, s.Colour("white"));
  return true;
}

// A list background: mode 0 a sunken panel of the whole size; mode 1 (rows=L1,L2,L3) a top
// part, a middle tile and a bottom part, the tile uniform down its rows.
bool ListBackground(const PaintRequest& request, SkinImage& image) {
  const SkinSpec& skin = request.skin;
  const Style& s = request.style;
  image.bitmap = plat::DeviceBitmap(skin.width, skin.height);
  DrawKit kit(image.bitmap);
  plat::Colour paper = s.Colour(skin.Param("paper", "white"));
  if (skin.IntParam("mode", 0) == 0) {
    kit.Fill({0, 0, skin.width, skin.height}, paper);
    kit.Frame({0, 0, skin.width, skin.height}, s.Colour("shadow"));
    kit.Bevel({1, 1, skin.width - 1, skin.height - 1}, s.Colour("panel_dark"), s.Colour("panel"));
    return true;
  }
  std::vector<int> rows = skin.IntListParam("rows");
  if (rows.size() != 3 || rows[0] + rows[1] + rows[2] != skin.height) {
    request.error(skin.place, "mode 1 needs rows=L1,L2,L3 adding up to the height");
    return false;
  }
  kit.Fill({0, 0, skin.width, skin.height}, paper);
  // Sides run down the whole height so the tile repeats seamlessly.
  kit.Fill({0, 0, 1, skin.height}, s.Colour("shadow"));
  kit.Fill({skin.width - 1, 0, skin.width, skin.height}, s.Colour("shadow"));
  kit.Fill({1, 0, 2, skin.height}, s.Colour("panel_dark"));
  kit.Fill({skin.width - 2, 0, skin.width - 1, skin.height}, s.Colour("panel"));
  kit.VerticalGradient({1, 0, skin.width - 1, rows[0]}, s.Colour("sage"), paper);
  kit.Fill({0, 0, skin.width, 1}, s.Colour("shadow"));
  int bottom = rows[0] + rows[1];
  kit.VerticalGradient({1, bottom, skin.width - 1, skin.height}, paper, s.Colour("panel"));
  kit.Fill({0, skin.height - 1, skin.width, skin.height}, s.Colour("shadow"));
  // Column headings (columns=A-B,...): label i centred over pixels A to B of the top part, with
  // a rule between columns.
  if (skin.HasParam("columns")) {
    std::string spans = skin.Param("columns");
    std::size_t column = 0;
    for (std::size_t start = 0; start <= spans.size(); ++column) {
      std::size_t end = std::min(spans.find(',', start), spans.size());
      std::string span = spans.substr(start, end - start);
      start = end + 1;
      std::size_t dash = span.find('-');
      if (dash == std::string::npos) {
        request.error(skin.place, "columns needs A-B spans");
        return false;
      }
      int left = std::atoi(span.substr(0, dash).c_str());
      int right = std::atoi(span.substr(dash + 1).c_str());
      if (column > 0) kit.Fill({left - 1, 6, left, rows[0] - 6}, s.Colour("panel_dark"));
      if (column >= skin.labels.size()) continue;
      if (!DrawTextBlock(request, image.bitmap, column, {left + 2, 2, right - 2, rows[0] - 2},
                         s.Colour("text"), s.Size("label", 12), true,
                         plat::text_format::kCentre | plat::text_format::kVerticalCentre)) {
        return false;
      }
    }
  }
  return true;
}

// Frame pictures: style 0 a framed picture of the whole size; style 1 (ring=SIDE,SIDETILE,
// EDGETILE,EDGE) the side tile at (0, 0) and the edge tile at (SIDE, 0); style 2
// (rows=TOP,TILE,BOTTOM) caps and a uniform middle tile.
bool FramePicture(const PaintRequest& request, SkinImage& image) {
  const SkinSpec& skin = request.skin;
  const Style& s = request.style;
  image.bitmap = plat::DeviceBitmap(skin.width, skin.height);
  DrawKit kit(image.bitmap);
  plat::Colour frame = s.Colour(skin.Param("colour", "frame"));
  int style = skin.IntParam("style", 0);
  kit.Fill({0, 0, skin.width, skin.height}, s.Colour("panel"));
  if (style == 0) {
    kit.Frame({0, 0, skin.width, skin.height}, frame);
    kit.Frame({2, 2, skin.width - 2, skin.height - 2}, Mix(frame, s.Colour("white"), 0.6));
  } else if (style == 1) {
    std::vector<int> ring = skin.IntListParam("ring");
    if (ring.size() != 4 || ring[0] + ring[2] > skin.width) {
      request.error(skin.place, "style 1 needs ring=SIDE,SIDETILE,EDGETILE,EDGE within the width");
      return false;
    }
    // Side tile: vertical bands; edge tile: horizontal bands.
    for (int x = 0; x < ring[0]; ++x) {
      kit.Fill({x, 0, x + 1, ring[1]},
               x == ring[0] / 2 ? frame : Mix(frame, s.Colour("cream"), 0.5));
    }
    for (int y = 0; y < ring[3]; ++y) {
      kit.Fill({ring[0], y, ring[0] + ring[2], y + 1},
               y == ring[3] / 2 ? frame : Mix(frame, s.Colour("cream"), 0.5));
    }
  } else {
    std::vector<int> rows = skin.IntListParam("rows");
    if (rows.size() != 3 || rows[0] + rows[1] + rows[2] > skin.height) {
      request.error(skin.place, "style 2 needs rows=TOP,TILE,BOTTOM within the height");
      return false;
    }
    kit.Fill({0, 0, skin.width, skin.height}, s.Colour("cream"));
    kit.Fill({0, 0, 2, skin.height}, frame);
    kit.Fill({skin.width - 2, 0, skin.width, skin.height}, frame);
    kit.Fill({0, 0, skin.width, 2}, frame);
    kit.VerticalGradient({2, 2, skin.width - 2, rows[0]}, s.Colour("sage"), s.Colour("cream"));
    int bottom = rows[0] + rows[1];
    kit.VerticalGradient({2, bottom, skin.width - 2, bottom + rows[2] - 2}, s.Colour("cream"),
                         s.Colour("sage"));
    kit.Fill({0, bottom + rows[2] - 2, skin.width, bottom + rows[2]}, frame);
  }
  return true;
}

// Tabs: one column per tab label, one row per level. A folder reads a tab's level as bits: 1 the
// current tab, 2 a marked tab (the dictionaries mark those that hold the typed word), so row 0 is
// normal, row 1 current, row 2 marked and row 3 marked and current.
bool TabStrip(const PaintRequest& request, SkinImage& image) {
  const SkinSpec& skin = request.skin;
  const Style& s = request.style;
  const int levels = skin.IntParam("levels", 2);
  const int tabs = std::max<int>(1, static_cast<int>(skin.labels.size()));
  image.bitmap = plat::DeviceBitmap(skin.width * tabs, skin.height * levels);
  DrawKit kit(image.bitmap);
  for (int level = 0; level < levels; ++level) {
    const bool current = (level & 1) != 0;
    const bool marked = (level & 2) != 0;
    for (int tab = 0; tab < tabs; ++tab) {
      plat::Rect r{tab * skin.width, level * skin.height, (tab + 1) * skin.width,
                   (level + 1) * skin.height};
      kit.Fill(r, s.Colour("panel_dark"));
      plat::Colour fill = current ? s.Colour("panel") : s.Colour("sage");
      kit.RoundedRect({r.left + 1, r.top + 2, r.right - 1, r.bottom + 6}, 5, s.Colour("shadow"));
      kit.RoundedRect({r.left + 2, r.top + 3, r.right - 2, r.bottom + 6}, 4, fill);
      if (current) kit.Fill({r.left + 6, r.top + 3, r.right - 6, r.top + 5}, s.Colour("teal"));
      if (marked)
        kit.Fill({r.left + 10, r.bottom - 4, r.right - 10, r.bottom - 2}, s.Colour("teal"));
      plat::Colour colour = current || marked ? s.Colour("teal_dark") : s.Colour("text");
      if (!DrawFaceLabel(request, image.bitmap, static_cast<std::size_t>(tab), r.Offset(0, 1),
                         colour, s.Size("tab", 11), current, 1, 0)) {
        return false;
      }
    }
  }
  return true;
}

// A text field background: white, sunken, 1-px frame.
bool Edit(const PaintRequest& request, SkinImage& image) {
  const SkinSpec& skin = request.skin;
  const Style& s = request.style;
  image.bitmap = plat::DeviceBitmap(skin.width, skin.height);
  DrawKit kit(image.bitmap);
  kit.Fill({0, 0, skin.width, skin.height}, s.Colour(skin.Param("paper", "white")));
  kit.Frame({0, 0, skin.width, skin.height}, s.Colour("shadow"));
  kit.Bevel({1, 1, skin.width - 1, skin.height - 1}, s.Colour("panel_dark"), s.Colour("white"));
  return true;
}

// A dialog or panel background; label rows become texts at text=X,Y,W,H (row 0),
// text1=... (row 1) and so on.
bool Panel(const PaintRequest& request, SkinImage& image) {
  const SkinSpec& skin = request.skin;
  const Style& s = request.style;
  image.bitmap = plat::DeviceBitmap(skin.width, skin.height);
  DrawKit kit(image.bitmap);
  std::string look = skin.Param("look", "panel");
  if (look == "bar") {
    kit.VerticalGradient({0, 0, skin.width, skin.height}, s.Colour("bar_top"),
                         s.Colour("bar_bottom"));
    kit.Fill({0, skin.height - 1, skin.width, skin.height}, s.Colour("shadow"));
  } else if (look == "paper") {
    kit.Fill({0, 0, skin.width, skin.height}, s.Colour("cream"));
  } else {
    QuietPanel(kit, s, {0, 0, skin.width, skin.height}, skin.Param("framed", "1") == "1");
  }
  for (std::size_t row = 0; row < skin.labels.size(); ++row) {
    std::string key = row == 0 ? "text" : "text" + std::to_string(row);
    plat::Rect box = RectParam(skin, key, {8, 8, skin.width - 8, skin.height - 8});
    if (!DrawTextBlock(request, image.bitmap, row, box, s.Colour("text"), s.Size("label", 12),
                       skin.Param("bold", "0") == "1",
                       plat::text_format::kCentre | plat::text_format::kVerticalCentre)) {
      return false;
    }
  }
  return true;
}

// The looks of tree-list rows (current, chosen, separators): a band shading from one colour to
// another left to right and the same all the way down, so any row's part of it looks alike.
bool RowBand(const PaintRequest& request, SkinImage& image) {
  const SkinSpec& skin = request.skin;
  const Style& s = request.style;
  image.bitmap = plat::DeviceBitmap(skin.width, skin.height);
  DrawKit kit(image.bitmap);
  kit.HorizontalGradient({0, 0, skin.width, skin.height}, s.Colour(skin.Param("from", "teal")),
                         s.Colour(skin.Param("to", "teal_light")));
  return true;
}

// A message background: a paper-coloured client area with the message text in the text box
// (text=X,Y,W,H) and a quiet sign at the left. With of=WxH the picture is only the text box of
// a background that size: the message's text field shows it, so the field hides nothing.
bool Message(const PaintRequest& request, SkinImage& image) {
  const SkinSpec& skin = request.skin;
  const Style& s = request.style;
  int fullWidth = skin.width, fullHeight = skin.height;
  if (skin.HasParam("of")) {
    std::string of = skin.Param("of");
    std::size_t x = of.find('x');
    if (x == std::string::npos) return false;
    fullWidth = std::atoi(of.substr(0, x).c_str());
    fullHeight = std::atoi(of.substr(x + 1).c_str());
    if (fullWidth <= 0 || fullHeight <= 0) return false;
  }
  image.bitmap = plat::DeviceBitmap(fullWidth, fullHeight);
  DrawKit kit(image.bitmap);
  kit.VerticalGradient({0, 0, fullWidth, fullHeight}, s.Colour("cream"),
                       Mix(s.Colour("cream"), s.Colour("panel"), 0.6));
  std::string sign = skin.Param("sign", "info");
  double r = 17;
  PointF centre{14 + r, 20 + r};
  kit.Disc(centre, r, s.Colour("teal"));
  kit.Disc(centre, r - 2, Mix(s.Colour("teal"), s.Colour("teal_light"), 0.6));
  plat::Rect glyphBox{static_cast<int>(centre.x - 9), static_cast<int>(centre.y - 9),
                      static_cast<int>(centre.x + 9), static_cast<int>(centre.y + 9)};
  if (sign == "question") {
    auto font = TitleFont(26, true);
    DrawText(image.bitmap, font, "?", glyphBox.Offset(0, -1), s.Colour("white"),
             plat::text_format::kSingleLine | plat::text_format::kCentre |
                 plat::text_format::kVerticalCentre | plat::text_format::kNoClip);
  } else if (sign == "disk") {
    kit.Ring(centre, 9, 2.2, s.Colour("white"));
    kit.Disc(centre, 2.5, s.Colour("white"));
  } else {
    kit.Disc({centre.x, centre.y - 7}, 2.2, s.Colour("white"));
    kit.Line({centre.x, centre.y - 2}, {centre.x, centre.y + 9}, 3.2, s.Colour("white"));
  }
  plat::Rect box = RectParam(skin, "text", {64, 12, fullWidth - 76, fullHeight - 60});
  for (std::size_t row = 0; row < skin.labels.size(); ++row) {
    std::string key = row == 0 ? "text" : "text" + std::to_string(row);
    plat::Rect rowBox = RectParam(skin, key, box);
    if (!DrawTextBlock(request, image.bitmap, row, rowBox, s.Colour("text"), s.Size("message", 14),
                       false, plat::text_format::kVerticalCentre)) {
      return false;
    }
  }
  if (skin.HasParam("of")) {
    if (box.Width() != skin.width || box.Height() != skin.height) return false;
    plat::DeviceBitmap part(skin.width, skin.height);
    for (int y = 0; y < skin.height; ++y) {
      for (int x = 0; x < skin.width; ++x) {
        part.Row(y)[x] = image.bitmap.Row(box.top + y)[box.left + x];
      }
    }
    image.bitmap = std::move(part);
  }
  return true;
}

// A drop-down menu background: the panel colour with a frame and a shadowed edge.
bool MenuBackground(const PaintRequest& request, SkinImage& image) {
  const SkinSpec& skin = request.skin;
  const Style& s = request.style;
  image.bitmap = plat::DeviceBitmap(skin.width, skin.height);
  DrawKit kit(image.bitmap);
  // Plain but for the side edges the items continue: where the panel shows it depends on the
  // panel's margins, so nothing here must line up with the panel's outline.
  kit.Fill({0, 0, skin.width, skin.height}, s.Colour("panel"));
  kit.Fill({0, 0, 1, skin.height}, s.Colour("teal_dark"));
  kit.Fill({1, 0, 2, skin.height}, s.Colour("white"));
  kit.Fill({skin.width - 1, 0, skin.width, skin.height}, s.Colour("teal_dark"));
  kit.Fill({skin.width - 2, 0, skin.width - 1, skin.height}, s.Colour("panel_dark"));
  kit.Fill({0, skin.height - 1, skin.width, skin.height}, s.Colour("teal_dark"));
  return true;
}

}  // namespace lexo::disk::painters
