// Topic data of auxiliary titles through a display on a hidden window.
#include "article/topic_data_reader.h"

#include <cstring>

#include "mv/global_memory.h"

namespace lexo {
namespace {

constexpr const char* kReaderClassName = "PANEINFO";
// A frame of zero width and height.
constexpr plat::Rect kReaderFrame{-10, -10, -10, -10};

}  // namespace

// The class is registered on each construction. The display is made only when both the title and
// the window exist, and one that cannot be attached to the window is deleted. A null display_
// makes every query below fail.
TopicDataReader::TopicDataReader(std::string_view titlePath) {
  plat::WindowClassInfo info;
  info.name = kReaderClassName;
  plat::RegisterWindowClass(info);
  plat::WindowCreateInfo create;
  create.className = kReaderClassName;
  create.style = plat::window_style::kPopup;
  create.frame = kReaderFrame;
  window_ = plat::CreateWindow(create);
  std::string path(titlePath);
  title_ = hMVTitleOpen(path.c_str());
  if (!title_ || !plat::IsWindow(window_)) return;
  display_ = lpMVNew(title_, kMVRegionBoth);
  if (display_ && !fMVSetWindow(display_, window_)) {
    MVDelete(display_);
    display_ = 0;
  }
}

// The parts go in reverse order of their use: the display first, then the title, then the window.
TopicDataReader::~TopicDataReader() {
  if (display_) MVDelete(display_);
  if (title_) MVTitleClose(title_);
  if (plat::IsWindow(window_)) plat::DestroyWindow(window_);
}

// A negative address, which is how a failed conversion above is treated, is refused. Otherwise the
// address is tried with 0 as the last argument and then with 1.
bool TopicDataReader::GoTo(std::int32_t va) {
  if (!display_ || va < 0) return false;
  return fMVSetAddress(display_, va, 0) || fMVSetAddress(display_, va, 1);
}

MVHGLOBAL TopicDataReader::DataByContext(std::string_view context) {
  std::string text(context);
  if (!display_ || !GoTo(vaMVConvertContextString(title_, text.c_str()))) return nullptr;
  return hMVGetData(display_);
}

MVHGLOBAL TopicDataReader::DataByNumber(std::int32_t topic) {
  if (!display_ || topic < 0 || !GoTo(vaMVConvertTopicNumber(title_, topic))) return nullptr;
  return hMVGetData(display_);
}

MVHGLOBAL TopicDataReader::MediaByContext(std::string_view context) {
  std::string text(context);
  if (!display_ || !GoTo(vaMVConvertContextString(title_, text.c_str()))) return nullptr;
  return hMVCopyMedia(display_);
}

std::int32_t TopicDataReader::NumberByContext(std::string_view context) {
  std::string text(context);
  if (!display_ || !GoTo(vaMVConvertContextString(title_, text.c_str()))) return -1;
  return lMVTopicNumber(display_);
}

int TopicDataReader::GoToContext(std::string_view context) {
  std::string text(context);
  return display_ && GoTo(vaMVConvertContextString(title_, text.c_str())) ? 1 : 0;
}

// The text stops at the first NUL or at the block's size, whichever comes first. The block is
// freed here, so the caller gets only a copy. A block that cannot be locked gives an empty string
// rather than nullopt.
std::optional<std::string> TopicDataReader::DataTextByContext(std::string_view context) {
  MVHGLOBAL block = DataByContext(context);
  if (!block) return std::nullopt;
  const mv::GlobalMemory& memory = mv::CurrentGlobalMemory();
  const char* text = static_cast<const char*>(memory.lock(block));
  std::string out = text ? std::string(text, ::strnlen(text, memory.size(block))) : std::string();
  memory.unlock(block);
  MVGlobalFree(block);
  return out;
}

}  // namespace lexo
