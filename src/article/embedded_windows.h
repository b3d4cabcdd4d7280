// The factory that makes the child windows articles embed, by class name from a table of
// makers. Classes nobody registered get the runtime's placeholder box.
#pragma once

#include <string_view>

#include "plat/geometry.h"
#include "plat/window.h"

namespace lexo {

using EmbeddedWindowMaker = plat::Window (*)(plat::Window parent, std::string_view parameter,
                                             const plat::Rect& frame);

// A later registration of the same class replaces the earlier one; a null maker removes it.
void RegisterEmbeddedWindowClass(std::string_view className, EmbeddedWindowMaker maker);
EmbeddedWindowMaker EmbeddedWindowMakerFor(std::string_view className);
// The window for an element: the class's maker, else the placeholder.
plat::Window MakeEmbeddedWindow(plat::Window parent, std::string_view className,
                                std::string_view parameter, const plat::Rect& frame);
// Installs MakeEmbeddedWindow as the runtime's factory, with QREWRBT and QRSTMCI in the table.
void InstallEmbeddedWindowFactory();

}  // namespace lexo
