// Topic data from auxiliary titles (icons, outlines, see-also lists): the title opened from a
// path and a display on a hidden window "PANEINFO" that each question moves to its topic.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "mv/compat.h"
#include "mv/compat_display.h"
#include "plat/window.h"

namespace lexo {

class TopicDataReader {
 public:
  explicit TopicDataReader(std::string_view titlePath);
  ~TopicDataReader();
  TopicDataReader(const TopicDataReader&) = delete;
  TopicDataReader& operator=(const TopicDataReader&) = delete;

  bool IsOpen() const { return display_ != 0; }
  HMVTITLE Title() const { return title_; }

  // Blocks of global memory the caller frees; null when the topic cannot be reached.
  MVHGLOBAL DataByContext(std::string_view context);
  MVHGLOBAL DataByNumber(std::int32_t topic);
  MVHGLOBAL MediaByContext(std::string_view context);
  // -1 when the topic cannot be reached.
  std::int32_t NumberByContext(std::string_view context);
  int GoToContext(std::string_view context);
  // The data as text (code page 1251); nullopt when the topic cannot be reached.
  std::optional<std::string> DataTextByContext(std::string_view context);

 private:
  bool GoTo(std::int32_t va);

  HMVTITLE title_ = 0;
  LPMV display_ = 0;
  plat::Window window_;
};

}  // namespace lexo
