// Faces, looks, glyphs and fitted labels shared by the painters.
#include "skin_paint.h"

#include <cmath>

#include "plat/cp1251.h"

namespace lexo::disk {

namespace {

bool IsHover(FaceState state) {
  return state == FaceState::Hover || state == FaceState::HoverChecked;
}

void PushFace(DrawKit& kit, const Style& s, FaceState state, const plat::Rect& r) {
  // Starting at zero gives all three colours a value even for a state the switch does not name.
  plat::Colour top = 0, bottom = 0, border = 0;
  switch (state) {
    case FaceState::Normal:
      top = s.Colour("white"), bottom = s.Colour("panel"), border = s.Colour("shadow");
      break;
    case FaceState::Hover:
      top = s.Colour("white"), bottom = s.Colour("sage"), border = s.Colour("teal");
      break;
    case FaceState::Pressed:
      top = s.Colour("sage"), bottom = s.Colour("panel"), border = s.Colour("teal_dark");
      break;
    case FaceState::Checked:
      top = s.Colour("teal_light"), bottom = s.Colour("teal"), border = s.Colour("teal_dark");
      break;
    case FaceState::HoverChecked:
      // HoverChecked blends teal_light with white for its top, so a hovered checked face differs
      // from a plain checked one while keeping the teal_dark border.
      top = Mix(s.Colour("teal_light"), s.Colour("white"), 0.25), bottom = s.Colour("teal_light");
      border = s.Colour("teal_dark");
      break;
    case FaceState::PressedChecked:
      top = s.Colour("teal_dark"), bottom = s.Colour("teal"), border = s.Colour("teal_dark");
      break;
    case FaceState::Disabled:
      top = bottom = s.Colour("panel"), border = s.Colour("panel_dark");
      break;
  }
  kit.VerticalGradient(r, top, bottom);
  kit.Frame(r, border);
  // The inner rectangle sits one pixel in from every side, inside the frame, so the bevel never
  // paints over the border.
  plat::Rect inner{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
  // Pressed states and the other enabled states use different bevel colour pairs, both taken from
  // the state's own colours; Disabled gets no bevel and stays flat.
  if (IsPressed(state)) {
    kit.Bevel(inner, Mix(border, bottom, 0.5), bottom);
  } else if (state != FaceState::Disabled) {
    kit.Bevel(inner, Mix(top, s.Colour("white"), 0.6), Mix(bottom, border, 0.25));
  }
}

}  // namespace

// A round face for masked buttons: the disc the mask keeps, shaded and ringed by state, so no
// corner or straight edge of a square face shows along the mask's circle.
void RoundFace(DrawKit& kit, const Style& s, FaceState state, const plat::Rect& r) {
  // Normal, and any state not listed below, keeps these defaults through the default branch.
  plat::Colour fill = s.Colour("panel"), ring = s.Colour("shadow");
  switch (state) {
    case FaceState::Hover:
      fill = s.Colour("sage_light"), ring = s.Colour("teal");
      break;
    case FaceState::Pressed:
    case FaceState::PressedChecked:
      fill = s.Colour("teal_dark"), ring = s.Colour("teal_dark");
      break;
    case FaceState::Checked:
    case FaceState::HoverChecked:
      fill = s.Colour("teal"), ring = s.Colour("teal_dark");
      break;
    case FaceState::Disabled:
      fill = s.Colour("panel"), ring = s.Colour("panel_dark");
      break;
    default:
      break;
  }
  // The whole rectangle is filled with panel first, so the corners the disc does not cover hold a
  // known colour.
  kit.Fill(r, s.Colour("panel"));
  PointF centre{(r.left + r.right) / 2.0, (r.top + r.bottom) / 2.0};
  // The radius follows the shorter side: a 20x16 rectangle gets radius 8, and the disc touches
  // only its top and bottom.
  double radius = std::min(r.Width(), r.Height()) / 2.0;
  kit.Disc(centre, radius, ring);
  // The fill disc is 1.5 px smaller than the ring disc, leaving a 1.5 px ring of the ring colour.
  kit.Disc(centre, radius - 1.5, fill);
  if (!IsPressed(state) && state != FaceState::Disabled) {
    // A highlight spot of 0.35 radius is set up and left of centre; with radius 8 the centre moves
    // by (−2, −2.4) and the spot's radius is 2.8. Pressed and disabled faces get no spot.
    kit.Disc({centre.x - radius * 0.25, centre.y - radius * 0.3}, radius * 0.35,
             Mix(fill, s.Colour("white"), 0.45));
  }
}

// Picks the drawing by look name; a name not listed gets a plain panel fill. Hover, pressed and
// checked are worked out once and shared by the branches.
void PaintFaceBackground(DrawKit& kit, const Style& s, std::string_view look, FaceState state,
                         const plat::Rect& r) {
  const bool hover = IsHover(state);
  const bool pressed = IsPressed(state);
  const bool checked = IsChecked(state);
  if (look == "push" || look == "tool" || look == "msg") {
    PushFace(kit, s, state, r);
  } else if (look == "round") {
    RoundFace(kit, s, state, r);
  } else if (look == "bar") {
    // The bar's background and bottom rule run on under the items.
    kit.VerticalGradient(r, s.Colour("bar_top"), s.Colour("bar_bottom"));
    // The bottom rule is the single pixel row at r.bottom − 1.
    kit.Fill({r.left, r.bottom - 1, r.right, r.bottom}, s.Colour("shadow"));
    // Pressed or checked items get a bevelled teal inset, 1 px in from the sides and 2 px from top
    // and bottom. Failing that, hover gets a framed sage_light inset of the same size, and a plain
    // item shows only the bar gradient.
    if (pressed || checked) {
      kit.Fill({r.left + 1, r.top + 2, r.right - 1, r.bottom - 2}, s.Colour("teal"));
      kit.Bevel({r.left + 1, r.top + 2, r.right - 1, r.bottom - 2}, s.Colour("teal_dark"),
                s.Colour("teal_light"));
    } else if (hover) {
      kit.Fill({r.left + 1, r.top + 2, r.right - 1, r.bottom - 2}, s.Colour("sage_light"));
      kit.Frame({r.left + 1, r.top + 2, r.right - 1, r.bottom - 2}, s.Colour("teal"));
    }
  } else if (look == "menu") {
    // Drop-down items carry the drop-down's side edges, so a column of them reads as one panel.
    kit.Fill(r, s.Colour("panel"));
    if (pressed) {
      // The highlight stops 3 px from each side. The edge columns drawn after it (teal_dark and
      // white on the left, panel_dark and teal_dark on the right) therefore stay visible and
      // always land on top.
      kit.Fill({r.left + 3, r.top, r.right - 3, r.bottom}, s.Colour("teal_dark"));
    } else if (hover || checked) {
      kit.Fill({r.left + 3, r.top, r.right - 3, r.bottom}, s.Colour("teal"));
    }
    kit.Fill({r.left, r.top, r.left + 1, r.bottom}, s.Colour("teal_dark"));
    kit.Fill({r.left + 1, r.top, r.left + 2, r.bottom}, s.Colour("white"));
    kit.Fill({r.right - 1, r.top, r.right, r.bottom}, s.Colour("teal_dark"));
    kit.Fill({r.right - 2, r.top, r.right - 1, r.bottom}, s.Colour("panel_dark"));
  } else if (look == "title" || look == "sub") {
    plat::Rect plate = r;
    // A sub entry's plate starts 18 px right of the rectangle. The whole rectangle is filled with
    // titul_panel first, so the indent shows that colour.
    if (look == "sub") plate.left += 18;
    kit.Fill(r, s.Colour("titul_panel"));
    // The plate keeps 2 px of titul_panel above and below it.
    plat::Rect inner{plate.left, plate.top + 2, plate.right, plate.bottom - 2};
    if (pressed) {
      kit.VerticalGradient(inner, s.Colour("teal_dark"), s.Colour("teal"));
    } else if (hover || checked) {
      kit.VerticalGradient(inner, s.Colour("teal_light"), s.Colour("teal"));
    } else if (state == FaceState::Disabled) {
      kit.Fill(inner, s.Colour("panel"));
    } else {
      kit.VerticalGradient(inner, s.Colour("white"), s.Colour("panel"));
    }
    // The frame is teal_dark only for pressed or hover; checked and plain plates get a sage frame.
    kit.Frame(inner, pressed || hover ? s.Colour("teal_dark") : s.Colour("sage"));
    // A 4 px strip runs down the plate's left side inside the frame: cream when hovered or
    // pressed, teal otherwise.
    kit.Fill({inner.left + 1, inner.top + 1, inner.left + 5, inner.bottom - 1},
             hover || pressed ? s.Colour("cream") : s.Colour("teal"));
  } else if (look == "label") {
    kit.Fill(r, s.Colour("titul_panel"));
    if (pressed) {
      kit.Fill({r.left, r.top + 1, r.right, r.bottom - 1}, s.Colour("teal_dark"));
    } else if (hover || checked) {
      kit.Fill({r.left, r.top + 1, r.right, r.bottom - 1}, s.Colour("teal"));
    }
  } else if (look == "tab") {
    plat::Colour fill = checked ? s.Colour("panel") : s.Colour("sage");
    kit.Fill(r, s.Colour("panel_dark"));
    // Both rounded rectangles run 4 px past r.bottom, so within r only their top corners are
    // rounded.
    kit.RoundedRect({r.left, r.top, r.right, r.bottom + 4}, 4, s.Colour("shadow"));
    kit.RoundedRect({r.left + 1, r.top + 1, r.right - 1, r.bottom + 4}, 3, fill);
    // Hover adds a 2 px teal strip just under the tab's top edge, 3 px in from each side.
    if (hover) kit.Fill({r.left + 3, r.top + 1, r.right - 3, r.top + 3}, s.Colour("teal"));
  } else {
    kit.Fill(r, s.Colour("panel"));
  }
}

// Disabled takes the disabled colour whatever the look; "strong" means pressed or checked.
plat::Colour FaceTextColour(const Style& s, std::string_view look, FaceState state) {
  if (state == FaceState::Disabled) return s.Colour("disabled");
  const bool strong = IsPressed(state) || IsChecked(state);
  if (look == "push" || look == "tool" || look == "msg" || look == "round") {
    return strong ? s.Colour("white") : s.Colour("text");
  }
  if (look == "bar") return strong ? s.Colour("white") : s.Colour("text");
  if (look == "menu" || look == "title" || look == "sub" || look == "label") {
    // For these looks hover also turns the text white. At rest, title and label use teal_dark,
    // while menu and sub use the plain text colour.
    if (IsHover(state) || strong) return s.Colour("white");
    return look == "title" || look == "label" ? s.Colour("teal_dark") : s.Colour("text");
  }
  return s.Colour("text");
}

// Sizes come from the shorter side: u is half of it, a is the arm (half of u, at least 2) and w is
// the stroke (a quarter of u, at least 1.2). A 16x16 rectangle gives u=8, a=4, w=2. Unknown names
// draw nothing and return false.
bool DrawGlyph(DrawKit& kit, std::string_view name, const plat::Rect& r, plat::Colour c) {
  const double cx = (r.left + r.right) / 2.0, cy = (r.top + r.bottom) / 2.0;
  const double u = std::min(r.Width(), r.Height()) / 2.0;  // half the glyph box
  const double a = std::max(2.0, u * 0.5);
  auto tri = [&](PointF p0, PointF p1, PointF p2) {
    PointF pts[] = {p0, p1, p2};
    kit.Polygon(pts, c);
  };
  const double w = std::max(1.2, u / 4);
  if (name == "close") {
    // The close cross uses 1.2× the stroke width; with a=4 each diagonal spans 8 px each way.
    kit.Line({cx - a, cy - a}, {cx + a, cy + a}, w * 1.2, c);
    kit.Line({cx - a, cy + a}, {cx + a, cy - a}, w * 1.2, c);
  } else if (name == "plus" || name == "open") {
    // "open" adds a frame inset 2 px at the sides and 1 px at top and bottom, then draws only the
    // horizontal bar.
    if (name == "open") kit.Frame({r.left + 2, r.top + 1, r.right - 2, r.bottom - 1}, c);
    kit.Line({cx - a * 0.8, cy}, {cx + a * 0.8, cy}, w, c);
    if (name == "plus") kit.Line({cx, cy - a * 0.8}, {cx, cy + a * 0.8}, w, c);
  } else if (name == "minus") {
    kit.Line({cx - a * 0.8, cy}, {cx + a * 0.8, cy}, w, c);
  } else if (name == "boxplus" || name == "boxminus") {
    // A square box centred in the rectangle, with a plus (closed group) or a minus (open).
    int side = std::min(r.Width(), r.Height()) - 2;
    // The box side is the shorter side minus 2, centred by halving the spare room. A 16x12
    // rectangle gives side 10, offset 3 px from the left and 1 px from the top.
    plat::Rect box{r.left + (r.Width() - side) / 2, r.top + (r.Height() - side) / 2, 0, 0};
    box.right = box.left + side;
    box.bottom = box.top + side;
    kit.Frame(box, c);
    // arm = side/2 − 2.5 keeps the sign 2.5 px clear of the box edge; with side 10 each bar is 5
    // px long.
    double bx = (box.left + box.right) / 2.0, by = (box.top + box.bottom) / 2.0,
           arm = side / 2.0 - 2.5;
    kit.Line({bx - arm, by}, {bx + arm, by}, 1.2, c);
    if (name == "boxplus") kit.Line({bx, by - arm}, {bx, by + arm}, 1.2, c);
  } else if (name == "thumbv" || name == "thumbh") {
    // Three grip lines sit 3 px apart at offsets −3, 0 and +3 from centre, each 6 px long.
    for (int i = -1; i <= 1; ++i) {
      if (name == "thumbv") {
        kit.Line({cx - 3, cy + i * 3}, {cx + 3, cy + i * 3}, 1, c);
      } else {
        kit.Line({cx + i * 3, cy - 3}, {cx + i * 3, cy + 3}, 1, c);
      }
    }
  } else if (name == "up" || name == "collapse") {
    // Base at cy + a/2 and apex at cy − 0.6a, so the triangle spans 1.1a vertically around the
    // centre; the other arrows rotate the same shape.
    tri({cx - a, cy + a * 0.5}, {cx + a, cy + a * 0.5}, {cx, cy - a * 0.6});
  } else if (name == "down" || name == "expand") {
    tri({cx - a, cy - a * 0.5}, {cx + a, cy - a * 0.5}, {cx, cy + a * 0.6});
  } else if (name == "left" || name == "prev") {
    tri({cx + a * 0.5, cy - a}, {cx + a * 0.5, cy + a}, {cx - a * 0.6, cy});
  } else if (name == "right" || name == "next") {
    tri({cx - a * 0.5, cy - a}, {cx - a * 0.5, cy + a}, {cx + a * 0.6, cy});
  } else if (name == "first" || name == "last") {
    // d mirrors the shape: "first" (d = −1) puts the triangle's flat side at cx + 0.6a, its tip at
    // cx − 0.5a and the bar at cx − 0.7a; "last" is the mirror image.
    double d = name == "first" ? -1 : 1;
    tri({cx - d * a * 0.6, cy - a}, {cx - d * a * 0.6, cy + a}, {cx + d * a * 0.5, cy});
    kit.Line({cx + d * a * 0.7, cy - a}, {cx + d * a * 0.7, cy + a}, w, c);
  } else if (name == "undo" || name == "redo") {
    double d = name == "undo" ? -1 : 1;
    // The shaft runs from the far side to 0.3a, and the arrowhead's base at 0.1a overlaps it, so
    // shaft and head join with no gap; the tip is at 1.1a.
    kit.Line({cx - d * a, cy}, {cx + d * a * 0.3, cy}, w * 1.3, c);
    tri({cx + d * a * 0.1, cy - a * 0.8}, {cx + d * a * 0.1, cy + a * 0.8}, {cx + d * a * 1.1, cy});
  } else if (name == "check") {
    kit.Line({cx - a, cy}, {cx - a * 0.25, cy + a * 0.75}, w * 1.3, c);
    kit.Line({cx - a * 0.25, cy + a * 0.75}, {cx + a, cy - a * 0.8}, w * 1.3, c);
  } else if (name == "dot") {
    kit.Disc({cx, cy}, a * 0.7, c);
  } else if (name == "question") {
    // The question mark is an arc above centre, a short stem below it and a dot near the bottom.
    kit.Arc({cx, cy - a * 0.35}, a * 0.55, w * 1.1, -90, 180, c);
    kit.Line({cx, cy + a * 0.2}, {cx, cy + a * 0.45}, w * 1.1, c);
    kit.Disc({cx, cy + a * 0.9}, w * 0.7, c);
  } else if (name == "minimize") {
    // The casts drop the fractions of the double coordinates to whole pixels; the minimize bar is
    // 2 px tall, starting at cy + a/2.
    kit.Fill({static_cast<int>(cx - a), static_cast<int>(cy + a * 0.5), static_cast<int>(cx + a),
              static_cast<int>(cy + a * 0.5) + 2},
             c);
  } else if (name == "maximize") {
    // The maximize box spans 2a plus one pixel each way and gets a 2 px bar along its top.
    plat::Rect box{static_cast<int>(cx - a), static_cast<int>(cy - a), static_cast<int>(cx + a) + 1,
                   static_cast<int>(cy + a) + 1};
    kit.Frame(box, c);
    kit.Fill({box.left, box.top, box.right, box.top + 2}, c);
  } else if (name == "restore") {
    // Restore draws a back box up and right and a front box down and left. The front is filled
    // before it is framed, so the back box's lines beneath it are covered; each box gets a 2 px
    // top bar.
    plat::Rect back{static_cast<int>(cx - a * 0.4), static_cast<int>(cy - a),
                    static_cast<int>(cx + a) + 1, static_cast<int>(cy + a * 0.4) + 1};
    plat::Rect front{static_cast<int>(cx - a), static_cast<int>(cy - a * 0.4),
                     static_cast<int>(cx + a * 0.4) + 1, static_cast<int>(cy + a) + 1};
    kit.Frame(back, c);
    kit.Fill({back.left, back.top, back.right, back.top + 2}, c);
    kit.Fill(front, Mix(c, 0xFFFFFF, 1.0));
    kit.Frame(front, c);
    kit.Fill({front.left, front.top, front.right, front.top + 2}, c);
  } else if (name == "grip") {
    // The grip ignores the centre: three diagonal strokes at 3, 7 and 11 px from the bottom-right
    // corner.
    for (int i = 0; i < 3; ++i) {
      double o = 3 + i * 4;
      kit.Line({r.right - o, r.bottom - 2.0}, {r.right - 2.0, r.bottom - o}, 1.2, c);
    }
  } else if (name == "mark") {
    // A bookmark ribbon.
    PointF pts[] = {{cx - a * 0.7, cy - a},
                    {cx + a * 0.7, cy - a},
                    {cx + a * 0.7, cy + a},
                    {cx, cy + a * 0.45},
                    {cx - a * 0.7, cy + a}};
    // The fourth point, at cy + 0.45a, forms the notch at the ribbon's lower end.
    kit.Polygon(pts, c);
  } else if (name == "system") {
    // The program's sign: a laurel ring round a dot.
    kit.Ring({cx, cy}, a * 1.1, w, c);
    kit.Disc({cx, cy}, a * 0.45, c);
  } else {
    return false;
  }
  return true;
}

// Tries the given pixel height and then one pixel less; the first font whose extent fits maxWidth
// is returned. If neither fits, the error is reported and null returned.
std::shared_ptr<const plat::Font> FitLabel(const PaintRequest& request, std::size_t row,
                                           std::string_view text, int maxWidth, int pixelHeight,
                                           bool bold, bool serif) {
  for (int size : {pixelHeight, pixelHeight - 1}) {
    auto font = serif ? TitleFont(size, bold) : InterfaceFont(size, bold);
    if (font->Extent(text).width <= maxWidth) return font;
  }
  // The error points at the label's own line when that row has a label with a file name, otherwise
  // at the skin's table line.
  SourcePlace place =
      row < request.skin.labels.size() && !request.skin.labels[row].place.file.empty()
          ? request.skin.labels[row].place
          : request.skin.place;
  // The label text is converted from code page 1251 to UTF-8 only for the message.
  request.error(place, "label of " + request.skin.path + " row " + std::to_string(row) +
                           " does not fit " + std::to_string(maxWidth) +
                           " px: " + plat::cp1251::ToUtf8(text));
  return nullptr;
}

bool DrawFaceLabel(const PaintRequest& request, plat::DeviceBitmap& bitmap, std::size_t row,
                   const plat::Rect& rect, plat::Colour colour, int pixelHeight, bool bold,
                   int align, int indent, bool serif) {
  // A row without a label, or with empty text, draws nothing and counts as success.
  if (row >= request.skin.labels.size()) return true;
  const SkinLabel& label = request.skin.labels[row];
  if (label.text.empty()) return true;
  // Room is the width less indent + 4 when left aligned, less 6 otherwise. An 80 px rectangle with
  // indent 6 gives 70 px left aligned and 74 px centred.
  int room = rect.Width() - (align == 0 ? indent + 4 : 6);
  auto font = FitLabel(request, row, label.text, room, pixelHeight, bold, serif);
  if (!font) return false;
  plat::Size size = font->Extent(label.text);
  // Centring uses integer halves: a 70 px text in an 80 px rectangle starts 5 px in. The vertical
  // position is found the same way.
  int x = align == 0 ? rect.left + indent : rect.left + (rect.Width() - size.width) / 2;
  int y = rect.top + (rect.Height() - size.height) / 2;
  DrawHotText(bitmap, font, label.text, label.hot, {x, y}, colour);
  return true;
}

}  // namespace lexo::disk
