// The packing of the standard messages' parameters, named. The numbers stay the conventional
// ones; senders build and handlers read parameters through these instead of shifting words.
#pragma once

#include <cstdint>

#include "plat/geometry.h"
#include "plat/window.h"

namespace plat {

// ---- 16-bit halves ----

constexpr std::uint16_t LowWord(std::uintptr_t value) {
  return static_cast<std::uint16_t>(value);
}
constexpr std::uint16_t HighWord(std::uintptr_t value) {
  return static_cast<std::uint16_t>(value >> 16);
}
constexpr std::uintptr_t PackWords(std::uint32_t low, std::uint32_t high) {
  return (low & 0xFFFF) | (high & 0xFFFF) << 16;
}

// ---- points and sizes ----

// A point as two signed 16-bit values, x low: the second parameter of mouse messages (client
// coordinates; screen coordinates for non-client messages, hit tests and the wheel) and of the
// move message (the new client origin).
constexpr SecondParam PointParam(Point p) {
  return static_cast<SecondParam>(
      PackWords(static_cast<std::uint32_t>(p.x), static_cast<std::uint32_t>(p.y)));
}
constexpr Point PointOf(SecondParam second) {
  auto bits = static_cast<std::uintptr_t>(second);
  return {static_cast<std::int16_t>(LowWord(bits)), static_cast<std::int16_t>(HighWord(bits))};
}

// The size message's second parameter: width low, height high.
constexpr SecondParam SizeParam(Size size) {
  return static_cast<SecondParam>(
      PackWords(static_cast<std::uint32_t>(size.width), static_cast<std::uint32_t>(size.height)));
}
constexpr Size SizeOf(SecondParam second) {
  auto bits = static_cast<std::uintptr_t>(second);
  return {LowWord(bits), HighWord(bits)};
}

// A window carried in a parameter (the scroll bar of a scroll message, the control of a
// command, the other window of focus and activation messages).
constexpr SecondParam WindowParam(Window window) {
  return static_cast<SecondParam>(window.Value());
}
constexpr Window WindowOf(std::intptr_t param) {
  return Window::FromValue(static_cast<std::uintptr_t>(param));
}

// ---- mouse ----

// The wheel message's first parameter: the mouse flags low, the signed delta high (a notch is
// kWheelNotch). Its second parameter is the pointer's screen position.
constexpr FirstParam WheelParam(FirstParam mouseFlags, int delta) {
  return PackWords(static_cast<std::uint32_t>(mouseFlags), static_cast<std::uint32_t>(delta));
}
constexpr int WheelDeltaOf(FirstParam first) {
  return static_cast<std::int16_t>(HighWord(first));
}
constexpr FirstParam WheelFlagsOf(FirstParam first) {
  return LowWord(first);
}

// The set-cursor message's second parameter: the hit-test answer low, the mouse message that
// caused it high.
constexpr SecondParam SetCursorParam(int hitArea, std::uint32_t mouseMessage) {
  return static_cast<SecondParam>(PackWords(static_cast<std::uint32_t>(hitArea), mouseMessage));
}
constexpr int SetCursorHitOf(SecondParam second) {
  return LowWord(static_cast<std::uintptr_t>(second));
}
constexpr std::uint32_t SetCursorMessageOf(SecondParam second) {
  return HighWord(static_cast<std::uintptr_t>(second));
}

// ---- keyboard ----

// The second parameter of key messages: the repeat count, whether Alt was held, whether the key
// was already down before this message, and whether it is going up.
struct KeyFlags {
  int repeatCount = 1;
  bool alt = false;
  bool wasDown = false;
  bool releasing = false;
  friend bool operator==(const KeyFlags&, const KeyFlags&) = default;
};
constexpr SecondParam KeyFlagsParam(const KeyFlags& flags) {
  std::uintptr_t bits = static_cast<std::uint32_t>(flags.repeatCount) & 0xFFFF;
  if (flags.alt) bits |= std::uintptr_t{1} << 29;
  if (flags.wasDown) bits |= std::uintptr_t{1} << 30;
  if (flags.releasing) bits |= std::uintptr_t{1} << 31;
  return static_cast<SecondParam>(bits);
}
constexpr KeyFlags KeyFlagsOf(SecondParam second) {
  auto bits = static_cast<std::uintptr_t>(second);
  return {LowWord(bits), (bits >> 29 & 1) != 0, (bits >> 30 & 1) != 0, (bits >> 31 & 1) != 0};
}

// ---- commands and scrolling ----

// The command message's first parameter: the command id low, the control's notification code
// high (0 for menus); the second parameter is the control window.
constexpr FirstParam CommandParam(int id, int notification = 0) {
  return PackWords(static_cast<std::uint32_t>(id), static_cast<std::uint32_t>(notification));
}
constexpr int CommandIdOf(FirstParam first) {
  return LowWord(first);
}
constexpr int CommandNotificationOf(FirstParam first) {
  return HighWord(first);
}

// The scroll messages' first parameter: the scroll code low and, for the thumb codes, the
// position high; the second parameter is the scroll bar window.
constexpr FirstParam ScrollParam(std::uint32_t code, int position = 0) {
  return PackWords(code, static_cast<std::uint32_t>(position));
}
constexpr std::uint32_t ScrollCodeOf(FirstParam first) {
  return LowWord(first);
}
constexpr int ScrollPositionOf(FirstParam first) {
  return HighWord(first);
}

}  // namespace plat
