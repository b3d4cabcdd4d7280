// The procedures the title runtime loads, draws and frees embedded pictures with: JPEG files
// under the disk folder, or JPEG files stored in the title for names starting with "!". Decoded
// pictures are shared through the picture store, so two displays of one picture decode it once.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "mv/compat_display.h"
#include "objects/topic_view_pictures.h"
#include "window/picture_store.h"

namespace lexo {

// The procedures. Load answers 1 always: a picture that cannot be read is the blank one.
int LoadTopicPicture(MVIMAGELOADREQUEST* request);
int DrawTopicPicture(plat::Canvas* dc, void* picture, int print, const plat::Rect* part);
int FreeTopicPicture(void* picture);
// Installs them for "PICT" with the keep flag.
void InstallTopicPictureProcedures();

// The pixels behind a picture handle the load procedure gave (tests, saving).
const Bitmap* TopicPicturePixels(const void* picture);

}  // namespace lexo
