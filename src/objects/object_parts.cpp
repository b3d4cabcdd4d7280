// Shared-section values, borrowed skins and three-part skin drawing for the object families.
#include "objects/object_parts.h"

#include <algorithm>

#include "plat/profile.h"

namespace lexo {

std::string PartValue(std::string_view file, std::string_view section, std::string_view key) {
  // An empty key or empty file name returns an empty string without opening the profile.
  if (key.empty() || file.empty()) return {};
  return plat::Profile(file).ReadString(section, key, {}, kPartValueBuffer);
}

StoredPicture* AcquireSkin(const void* claimant, std::string_view dataDir, std::string_view name) {
  PictureStore* store = ProcessPictureStore();
  if (!store || name.empty()) return nullptr;
  // The path is a plain concatenation, so dataDir must end in its own separator: "data/" plus
  // "a.bmp" gives "data/a.bmp".
  std::string path(dataDir);
  path += name;
  // The picture is held under `claimant`, so ReleaseSkin must be called with the same pointer.
  return store->Acquire(claimant, path);
}

void ReleaseSkin(const void* claimant, StoredPicture*& picture) {
  if (PictureStore* store = ProcessPictureStore(); store && picture) {
    store->Release(claimant, picture);
  }
  // The caller's pointer is always nulled, even with no store. A second call then sees null and
  // releases nothing.
  picture = nullptr;
}

const Bitmap* SkinPicture(const StoredPicture* picture) {
  // An empty bitmap counts as no picture, so callers simply skip drawing.
  if (!picture || picture->Picture().IsEmpty()) return nullptr;
  return &picture->Picture();
}

namespace {

// The lengths the three parts take in a run of `length` pixels.
struct Split {
  int start;
  int end;
  int endSource;  // first source pixel of the part of the end cap that is drawn
};

// The start cap takes priority and the end cap gets what is left, clipped from its inner side.
// With length 10, startCap 4, middle 2 and endCap 8: start is 4, end is clamp(8, 0, 6) = 6, and
// endSource is 4 + 2 + 2 = 8. Only the last 6 end-cap pixels are drawn.
Split SplitRun(int length, const CappedParts& parts) {
  int start = std::clamp(parts.startCap, 0, length);
  int end = std::clamp(parts.endCap, 0, length - start);
  int endCap = std::max(parts.endCap, 0);
  int endSource = std::max(parts.startCap, 0) + std::max(parts.middle, 0) + (endCap - end);
  return {start, end, endSource};
}

}  // namespace

void DrawCappedDown(const Bitmap& picture, plat::Canvas& canvas, const plat::Rect& area,
                    int sourceX, const CappedParts& parts) {
  if (picture.IsEmpty() || area.IsEmpty()) return;
  int width = area.Width();
  Split split = SplitRun(area.Height(), parts);
  // The start cap is drawn from source offset 0 along the run.
  picture.Blit(canvas, area.left, area.top, width, split.start, sourceX, 0);
  int middleTop = area.top + split.start;
  int middleHeight = area.Height() - split.start - split.end;
  if (parts.middle > 0) {
    // The middle tile is read from just after the start cap in the source. It fills whatever
    // length the two caps leave free.
    picture.Tile(canvas, area.left, middleTop, width, middleHeight, sourceX,
                 std::max(parts.startCap, 0), width, parts.middle);
  }
  // The end cap is anchored at the bottom edge, so a clipped end cap keeps its outer pixels.
  picture.Blit(canvas, area.left, area.bottom - split.end, width, split.end, sourceX,
               split.endSource);
}

void DrawCappedAcross(const Bitmap& picture, plat::Canvas& canvas, const plat::Rect& area,
                      int sourceY, const CappedParts& parts) {
  if (picture.IsEmpty() || area.IsEmpty()) return;
  int height = area.Height();
  Split split = SplitRun(area.Width(), parts);
  // This is the horizontal counterpart of DrawCappedDown: the caps run along the width and
  // `sourceY` picks the source row.
  picture.Blit(canvas, area.left, area.top, split.start, height, 0, sourceY);
  int middleLeft = area.left + split.start;
  int middleWidth = area.Width() - split.start - split.end;
  if (parts.middle > 0) {
    picture.Tile(canvas, middleLeft, area.top, middleWidth, height, std::max(parts.startCap, 0),
                 sourceY, parts.middle, height);
  }
  // The end cap is anchored at the right edge, reading from split.endSource.
  picture.Blit(canvas, area.right - split.end, area.top, split.end, height, split.endSource,
               sourceY);
}

}  // namespace lexo
