// Pictures of articles as the title names them: a "!" name is a file stored in the title, any
// other name a file under the disk folder; both are read as JPEG whatever their extension.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "mv/compat.h"
#include "window/dib.h"

namespace lexo {

// A title's stored files for the picture readers.
class TitleStoredFiles : public StoredFiles {
 public:
  explicit TitleStoredFiles(HMVTITLE title) : title_(title) {}
  std::unique_ptr<ByteReader> OpenStoredFile(std::string_view name) override;

 private:
  HMVTITLE title_;
};

// Empty on any failure: a missing file, a stored file the title lacks, anything not JPEG.
Dib ReadTopicPicture(std::string_view name, HMVTITLE title);
// The picture's size from its header alone, none when ReadTopicPicture could not even start.
std::optional<plat::Size> ReadTopicPictureSize(std::string_view name, HMVTITLE title);
// The name pictures are shared under: the title's file and the name for "!" names, the disk
// path otherwise; empty for a "!" name without a title.
std::string TopicPictureKey(std::string_view name, HMVTITLE title);

}  // namespace lexo
