// Frame pictures in their three styles; the ring style draws and clips only its ring so the
// dialog's background shows inside.
#include "objects/frame_object.h"

#include <algorithm>

#include "window/value_readers.h"

namespace lexo {

FrameObject::FrameObject(plat::Window parent, const char* description, std::string_view dataDir)
    : InterfaceObject(parent, description, 0, 0, class_code::kFramePicture) {
  if (!IsDescribed()) return;
  std::string name;
  const char* cursor = NextField(ReadQuoted(DescriptionRest(), &name, kNameCapacity));
  picture_ = AcquireSkin(this, dataDir, name);
  std::int16_t style = 0;
  cursor = NextField(ReadShort(cursor, &style));
  style_ = style;
  // style_ keeps the whole value and chooses the drawing. kind_ keeps only its low byte.
  kind_ = style & 0xFF;
  auto next = [&cursor] {
    std::int16_t value = 0;
    cursor = NextField(ReadShort(cursor, &value));
    return static_cast<int>(value);
  };
  // The ring style reads four sizes and the stretched style three cap values. Any other style
  // reads nothing more and is drawn as a plain picture.
  if (style_ == frame_style::kRing) {
    sideWidth_ = next();
    sideTileHeight_ = next();
    edgeTileWidth_ = next();
    edgeThickness_ = next();
  } else if (style_ == frame_style::kStretched) {
    caps_.startCap = next();
    caps_.middle = next();
    caps_.endCap = next();
  }
}

FrameObject::~FrameObject() {
  ReleaseSkin(this, picture_);
}

std::vector<plat::Rect> FrameObject::CoveredAreas() const {
  // An undescribed frame covers nothing, and a non-ring frame covers its whole bounds.
  if (!IsDescribed()) return {};
  if (style_ != frame_style::kRing) return {bounds_};
  const plat::Rect& b = bounds_;
  // The clamps keep the ring within the bounds. With a height of 60 and an edge thickness of 40,
  // the edge becomes 30 and the side pieces get zero height.
  int edge = std::clamp(edgeThickness_, 0, b.Height() / 2);
  int side = std::clamp(sideWidth_, 0, b.Width() / 2);
  // The order is top, bottom, left side, right side; Draw relies on indices 0–1 being the edges
  // and 2–3 the sides.
  return {
      {b.left, b.top, b.right, b.top + edge},
      {b.left, b.bottom - edge, b.right, b.bottom},
      {b.left, b.top + edge, b.left + side, b.bottom - edge},
      {b.right - side, b.top + edge, b.right, b.bottom - edge},
  };
}

void FrameObject::ClipSelf(plat::Window window, DrawContext context) {
  if (!Routable(window)) return;
  OpenedContext canvas(context, parent_);
  if (!canvas) return;
  // Only the covered pieces are excluded, so for a ring the dialog still paints its interior.
  for (const plat::Rect& piece : CoveredAreas()) canvas.Canvas()->ExcludeClip(piece);
}

void FrameObject::Draw(DrawContext context) {
  if (!context) return;
  plat::Rect area = DrawArea();
  if (area.IsEmpty()) return;
  OpenedContext opened(context, parent_);
  if (!opened) return;
  const Bitmap* picture = SkinPicture(picture_);
  if (picture) {
    plat::Canvas& canvas = *opened.Canvas();
    canvas.Save();
    canvas.IntersectClip(area);
    const plat::Rect& b = bounds_;
    if (style_ == frame_style::kRing) {
      std::vector<plat::Rect> ring = CoveredAreas();
      // Top and bottom edges share one tile; the sides share another.
      for (int i = 0; i < 2; ++i) {
        const plat::Rect& edge = ring[static_cast<std::size_t>(i)];
        // The edge tile is taken from source x sideWidth_, just right of the side tile, which
        // starts at (0, 0).
        picture->Tile(canvas, edge.left, edge.top, edge.Width(), edge.Height(), sideWidth_, 0,
                      edgeTileWidth_, edgeThickness_);
      }
      for (int i = 2; i < 4; ++i) {
        const plat::Rect& side = ring[static_cast<std::size_t>(i)];
        picture->Tile(canvas, side.left, side.top, side.Width(), side.Height(), 0, 0, sideWidth_,
                      sideTileHeight_);
      }
    } else if (style_ == frame_style::kStretched) {
      DrawCappedDown(*picture, canvas, b, 0, caps_);
    } else {
      // A plain picture is blitted from the area's offset within the bounds.
      picture->Blit(canvas, area.left, area.top, area.Width(), area.Height(), area.left - b.left,
                    area.top - b.top);
    }
    canvas.Restore();
  }
  FinishDraw();
}

void FrameObject::Resize(plat::Size size) {
  if (!IsDescribed()) return;
  plat::Rect old = bounds_;
  // The top-left corner stays and negative sizes become 0. bounds_ changes even when nothing is
  // repainted.
  bounds_.right = bounds_.left + std::max(size.width, 0);
  bounds_.bottom = bounds_.top + std::max(size.height, 0);
  if (!IsVisible() || !plat::IsWindow(parent_)) return;
  // The union of the old and new bounds is invalidated so a shrunk frame's uncovered part is
  // repainted. Going from 100×50 to 60×80 invalidates 100×80.
  plat::Rect both{std::min(old.left, bounds_.left), std::min(old.top, bounds_.top),
                  std::max(old.right, bounds_.right), std::max(old.bottom, bounds_.bottom)};
  plat::Invalidate(parent_, &both, true);
}

}  // namespace lexo
