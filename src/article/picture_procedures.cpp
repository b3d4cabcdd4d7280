// The "PICT" procedures: each load reads the picture's size and claims it in the picture store
// under its own handle, the first draw decodes it, draw blits the asked part of the device
// pixels, free drops the claim.
#include "article/picture_procedures.h"

#include "plat/input.h"

namespace lexo {
namespace {

// What a load hands the runtime: one claim on a shared picture, or a picture of its own when
// no store is there to share through. Only the header is read at load, which is all a layout
// needs; the pixels are decoded when the picture is first drawn, so pictures never scrolled
// to cost nothing.
struct TopicPicture {
  StoredPicture* stored = nullptr;
  Bitmap own;
  std::string name;
  HMVTITLE title = 0;
  plat::Size size;

  Bitmap& Target() { return stored ? stored->Picture() : own; }
  const Bitmap& Pixels();
};

// The blank picture at any size: white, as the blank picture always is.
Bitmap Blank(std::int32_t width, std::int32_t height) {
  plat::DeviceBitmap pixels(width, height);
  pixels.Fill(0xFFFFFF);
  Bitmap bitmap;
  bitmap.Adopt(std::move(pixels));
  return bitmap;
}

const Bitmap& TopicPicture::Pixels() {
  Bitmap& target = Target();
  if (!target.IsEmpty()) return target;
  Dib dib;
  {
    // Decoding a large picture takes a moment.
    plat::CursorShape previous = plat::SetCursor(plat::CursorShape::Wait);
    dib = ReadTopicPicture(name, title);
    plat::SetCursor(previous);
  }
  // The layout holds the header's size: data that fails after the header, or a file that
  // changed since, shows as the blank picture in that same box.
  if (dib.IsEmpty() || dib.Width() != size.width || dib.Height() != size.height) {
    target = Blank(size.width, size.height);
  } else {
    target.Adopt(dib.ToDevice());
  }
  return target;
}

// The picture's size; anything whose header cannot be read is the blank picture at once.
void ReadSize(TopicPicture& picture) {
  Bitmap& target = picture.Target();
  if (!target.IsEmpty()) {
    picture.size = {target.Width(), target.Height()};
    return;
  }
  if (auto size = ReadTopicPictureSize(picture.name, picture.title)) {
    picture.size = *size;
    return;
  }
  picture.size = {Dib::kBlankWidth, Dib::kBlankHeight};
  target = Blank(Dib::kBlankWidth, Dib::kBlankHeight);
}

}  // namespace

int LoadTopicPicture(MVIMAGELOADREQUEST* request) {
  if (!request) return 0;
  auto picture = std::make_unique<TopicPicture>();
  picture->name = request->name ? request->name : "";
  picture->title = request->title;
  if (PictureStore* store = ProcessPictureStore()) {
    std::string key = TopicPictureKey(picture->name, request->title);
    if (!key.empty()) picture->stored = store->AcquireLoaded(picture.get(), key, nullptr);
  }
  ReadSize(*picture);
  request->width = picture->size.width;
  request->height = picture->size.height;
  request->printCopy = request->print;
  request->picture = picture.release();
  return 1;
}

int DrawTopicPicture(plat::Canvas* dc, void* handle, int, const plat::Rect* part) {
  auto* picture = static_cast<TopicPicture*>(handle);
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
  // Asking for the pixels decodes them, as a draw would: the handle's cache is not part of
  // what the caller sees.
  return handle ? &static_cast<TopicPicture*>(const_cast<void*>(handle))->Pixels() : nullptr;
}

}  // namespace lexo
