// The "PICT" procedures: each load claims the decoded picture in the picture store under its
// own handle, draw blits the asked part of the device pixels, free drops the claim.
#include "article/picture_procedures.h"

#include "plat/input.h"

namespace lexo {
namespace {

// What a load hands the runtime: one claim on a shared picture, or a picture of its own when
// no store is there to share through.
struct TopicPicture {
  StoredPicture* stored = nullptr;
  Bitmap own;
  const Bitmap& Pixels() const { return stored ? stored->Picture() : own; }
};

void Decode(std::string_view name, HMVTITLE title, Bitmap& into) {
  Dib dib;
  {
    // Decoding a large picture takes a moment.
    plat::CursorShape previous = plat::SetCursor(plat::CursorShape::Wait);
    dib = ReadTopicPicture(name, title);
    plat::SetCursor(previous);
  }
  // Anything unreadable shows as the blank picture rather than failing the article.
  if (dib.IsEmpty()) dib.MakeBlank();
  into.Adopt(dib.ToDevice());
}

}  // namespace

int LoadTopicPicture(MVIMAGELOADREQUEST* request) {
  if (!request) return 0;
  std::string_view name = request->name ? request->name : "";
  auto picture = std::make_unique<TopicPicture>();
  PictureStore* store = ProcessPictureStore();
  std::string key = TopicPictureKey(name, request->title);
  if (store && !key.empty()) {
    picture->stored = store->AcquireLoaded(
        picture.get(), key, [&](Bitmap& bitmap) { Decode(name, request->title, bitmap); });
  }
  if (!picture->stored) Decode(name, request->title, picture->own);
  const Bitmap& pixels = picture->Pixels();
  request->width = pixels.Width();
  request->height = pixels.Height();
  request->printCopy = request->print;
  request->picture = picture.release();
  return 1;
}

int DrawTopicPicture(plat::Canvas* dc, void* handle, int, const plat::Rect* part) {
  auto* picture = static_cast<const TopicPicture*>(handle);
  if (!dc || !picture || !part) return 0;
  // The canvas origin is at the picture's corner: the part is both source and destination.
  picture->Pixels().Blit(*dc, part->left, part->top, part->Width(), part->Height(), part->left,
                         part->top);
  return 1;
}

int FreeTopicPicture(void* handle) {
  auto* picture = static_cast<TopicPicture*>(handle);
  if (!picture) return 0;
  if (picture->stored) {
    if (PictureStore* store = ProcessPictureStore()) store->Release(picture, picture->stored);
  }
  delete picture;
  return 1;
}

void InstallTopicPictureProcedures() {
  MVIMAGEInstallImageProcs("PICT", &LoadTopicPicture, &DrawTopicPicture, &FreeTopicPicture, 1);
}

const Bitmap* TopicPicturePixels(const void* handle) {
  return handle ? &static_cast<const TopicPicture*>(handle)->Pixels() : nullptr;
}

}  // namespace lexo
