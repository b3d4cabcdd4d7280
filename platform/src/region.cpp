// Regions as lists of disjoint rectangles: union, intersection, subtraction and offsets.
#include "plat/region.h"

#include <algorithm>

namespace plat {
namespace {

// The parts of `rect` outside `cut`, at most four, appended to `out`.
void SubtractInto(const Rect& rect, const Rect& cut, std::vector<Rect>& out) {
  // Top and bottom bands span the full width, and the side pieces cover only the overlap's rows,
  // so the pieces never overlap. Example: rect {0,0,10,10} minus {3,3,6,6} gives {0,0,10,3},
  // {0,6,10,10}, {0,3,3,6} and {6,3,10,6}.
  Rect overlap = rect.Intersect(cut);
  if (overlap.IsEmpty()) {
    out.push_back(rect);
    return;
  }
  if (rect.top < overlap.top) out.push_back({rect.left, rect.top, rect.right, overlap.top});
  if (overlap.bottom < rect.bottom) {
    out.push_back({rect.left, overlap.bottom, rect.right, rect.bottom});
  }
  if (rect.left < overlap.left) {
    out.push_back({rect.left, overlap.top, overlap.left, overlap.bottom});
  }
  if (overlap.right < rect.right) {
    out.push_back({overlap.right, overlap.top, rect.right, overlap.bottom});
  }
}

}  // namespace

Region::Region(const Rect& rect) {
  // An empty rectangle gives an empty region. The operations in this file add only non-empty
  // rectangles to rects_.
  if (!rect.IsEmpty()) rects_.push_back(rect);
}

Rect Region::Bounds() const {
  if (rects_.empty()) return {};
  // Starting from the first rectangle, not an empty default, keeps the origin from being pulled
  // into the bounds.
  Rect bounds = rects_.front();
  for (const Rect& r : rects_) {
    bounds.left = std::min(bounds.left, r.left);
    bounds.top = std::min(bounds.top, r.top);
    bounds.right = std::max(bounds.right, r.right);
    bounds.bottom = std::max(bounds.bottom, r.bottom);
  }
  return bounds;
}

bool Region::Contains(Point p) const {
  return std::any_of(rects_.begin(), rects_.end(), [p](const Rect& r) { return r.Contains(p); });
}

long long Region::Area() const {
  long long area = 0;
  // The product is widened first so a large width times height does not overflow int.
  for (const Rect& r : rects_) area += static_cast<long long>(r.Width()) * r.Height();
  return area;
}

// Compares covered area and not rectangle lists, because the same area can be split into
// rectangles in many ways.
bool Region::SameArea(const Region& other) const {
  Region left = *this;
  Region right = other;
  return left.Subtract(other).IsEmpty() && right.Subtract(*this).IsEmpty();
}

// Keeps the rectangles disjoint: the new rectangle is cut against each existing one, and only the
// leftover pieces are appended. It stops early once nothing is left.
Region& Region::Unite(const Rect& rect) {
  if (rect.IsEmpty()) return *this;
  std::vector<Rect> pieces{rect};
  for (const Rect& existing : rects_) {
    std::vector<Rect> next;
    for (const Rect& piece : pieces) SubtractInto(piece, existing, next);
    pieces.swap(next);
    if (pieces.empty()) return *this;
  }
  rects_.insert(rects_.end(), pieces.begin(), pieces.end());
  return *this;
}

Region& Region::Unite(const Region& other) {
  // Uniting with itself changes nothing. It also avoids looping over rects_ while Unite appends to
  // them.
  if (&other == this) return *this;
  for (const Rect& r : other.rects_) Unite(r);
  return *this;
}

Region& Region::Intersect(const Rect& rect) {
  std::vector<Rect> kept;
  for (const Rect& r : rects_) {
    Rect overlap = r.Intersect(rect);
    if (!overlap.IsEmpty()) kept.push_back(overlap);
  }
  rects_.swap(kept);
  return *this;
}

Region& Region::Intersect(const Region& other) {
  if (&other == this) return *this;
  std::vector<Rect> kept;
  // Pairwise overlaps of two disjoint sets are themselves disjoint, so no further splitting is
  // needed.
  for (const Rect& a : rects_) {
    for (const Rect& b : other.rects_) {
      Rect overlap = a.Intersect(b);
      if (!overlap.IsEmpty()) kept.push_back(overlap);
    }
  }
  rects_.swap(kept);
  return *this;
}

Region& Region::Subtract(const Rect& rect) {
  if (rect.IsEmpty()) return *this;
  std::vector<Rect> kept;
  for (const Rect& r : rects_) SubtractInto(r, rect, kept);
  rects_.swap(kept);
  return *this;
}

Region& Region::Subtract(const Region& other) {
  // Subtracting a region from itself leaves nothing. Handling it directly avoids iterating rects_
  // while Subtract replaces them.
  if (&other == this) {
    rects_.clear();
    return *this;
  }
  for (const Rect& r : other.rects_) Subtract(r);
  return *this;
}

Region& Region::Offset(int dx, int dy) {
  for (Rect& r : rects_) r = r.Offset(dx, dy);
  return *this;
}

}  // namespace plat
