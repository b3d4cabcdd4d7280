// The smallest rectangle holding two others, for the area a drawing call has touched.
#pragma once

#include <algorithm>

#include "plat/geometry.h"

namespace plat {

inline Rect Enclosing(const Rect& a, const Rect& b) {
  if (a.IsEmpty()) return b;
  if (b.IsEmpty()) return a;
  return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
          std::max(a.bottom, b.bottom)};
}

}  // namespace plat
