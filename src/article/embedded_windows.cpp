// The class table of embedded windows and the factory the title runtime calls.
#include "article/embedded_windows.h"

#include <map>
#include <string>

#include "article/media_marks_box.h"
#include "article/media_window.h"
#include "mv/display_objects.h"
#include "plat/cp1251.h"

namespace lexo {
namespace {

// The table lives in a function-local static, so it is built on first use, whichever caller
// registers or looks up first.
std::map<std::string, EmbeddedWindowMaker, std::less<>>& Makers() {
  static std::map<std::string, EmbeddedWindowMaker, std::less<>> makers;
  return makers;
}

// Class names compare without regard to case, as window classes do.
std::string ClassKey(std::string_view className) {
  // Registration and lookup both go through this key, so a class registered in one case is found
  // in any other.
  return plat::cp1251::ToUpper(className);
}

}  // namespace

void RegisterEmbeddedWindowClass(std::string_view className, EmbeddedWindowMaker maker) {
  // A null maker erases the class, and the factory then falls back to the placeholder for it.
  if (maker) {
    Makers()[ClassKey(className)] = maker;
  } else {
    Makers().erase(ClassKey(className));
  }
}

EmbeddedWindowMaker EmbeddedWindowMakerFor(std::string_view className) {
  auto found = Makers().find(ClassKey(className));
  return found == Makers().end() ? nullptr : found->second;
}

plat::Window MakeEmbeddedWindow(plat::Window parent, std::string_view className,
                                std::string_view parameter, const plat::Rect& frame) {
  if (EmbeddedWindowMaker maker = EmbeddedWindowMakerFor(className)) {
    return maker(parent, parameter, frame);
  }
  // Unregistered classes still get a window: the runtime's placeholder, made with the same frame
  // and parameter.
  return mv::CreatePlaceholderWindow(parent, className, parameter, frame);
}

void InstallEmbeddedWindowFactory() {
  // The table is filled before the factory is installed, so the runtime's first call already finds
  // both classes.
  RegisterEmbeddedWindowClass(kMediaMarksClassName, &MakeMediaMarksBox);
  RegisterEmbeddedWindowClass(kMediaWindowClassName, &MakeMediaWindow);
  mv::SetEmbeddedWindowFactory(&MakeEmbeddedWindow);
}

}  // namespace lexo
