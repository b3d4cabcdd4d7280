// Shared pieces of the SDL backend's source files.
#pragma once

#include <SDL.h>

#include <optional>
#include <string>
#include <string_view>

#include "plat/geometry.h"

namespace plat::sdl {

// The program's virtual key for a key position; 0 for keys the program does not know.
int VirtualKeyOf(SDL_Scancode scancode);

// Host clipboard text (UTF-8, LF) from program text (code page 1251, CR LF) and back; a
// character the code page lacks becomes '?'.
std::string ToHostText(std::string_view cp1251);
std::string FromHostText(std::string_view utf8);

// A short soft tone as a RIFF WAVE image, for the bell.
const std::string& BellWave();

// The window icon from an icon resource (the largest 32-bit image); null when unreadable.
SDL_Surface* IconSurface(std::string_view iconFile);

}  // namespace plat::sdl
