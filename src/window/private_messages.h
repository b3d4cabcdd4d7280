// The program's private message numbers and the packing of their parameters. Windows and
// objects report to their owners with these; the numbers are fixed because handlers compare
// them as numbers.
#pragma once

#include <cstdint>

#include "plat/messages.h"

namespace lexo {

inline constexpr std::uint32_t WM_XNOTIFY = plat::msg::kUser + 13;  // 1037
inline constexpr std::uint32_t kHelpMessage = 869;  // help asked for through the platform
inline constexpr std::uint32_t kListRowChosen = 0x0464;
inline constexpr std::uint32_t kListRowChanging = 0x0465;
inline constexpr std::uint32_t kListPress = 0x0466;
inline constexpr std::uint32_t kListDoubleClick = 0x0467;
inline constexpr std::uint32_t kListChecker = 0x0468;
inline constexpr std::uint32_t kListGroupToggled = 0x0469;
inline constexpr std::uint32_t WM_XCRITERIA = 0x046A;  // also the explorer's "after change"
inline constexpr std::uint32_t kListEnter = 0x046B;
inline constexpr std::uint32_t kListHover = 0x046D;
inline constexpr std::uint32_t kListPointerEntered = 0x046E;
inline constexpr std::uint32_t kListPointerLeft = 0x046F;
inline constexpr std::uint32_t kListRowNumber = 0x0471;
inline constexpr std::uint32_t WM_XFRAMESIZE = 0x0658;
inline constexpr std::uint32_t WM_XFRAMEQUERY = 0x0659;
inline constexpr std::uint32_t WM_XFRAMESTATE = 0x065A;
inline constexpr std::uint32_t kSelectDiskAccept = 0x065B;
inline constexpr std::uint32_t kHelpRequest = 0x0FFF;
inline constexpr std::uint32_t WM_XHOVER = 0x7FF0;

// WM_XNOTIFY: the event code in the first parameter; the sender object, or a value, in the
// second. Which of the two the second parameter is depends on the code.
constexpr int NotifyCodeOf(plat::FirstParam first) {
  return static_cast<int>(first);
}
template <class Sender>
Sender* NotifySenderOf(plat::SecondParam second) {
  return reinterpret_cast<Sender*>(second);
}
template <class Sender>
plat::SecondParam SenderParam(Sender* sender) {
  return reinterpret_cast<plat::SecondParam>(sender);
}
inline plat::Answer SendNotify(plat::Window to, int code, plat::SecondParam value) {
  return plat::SendMessage(to, WM_XNOTIFY, static_cast<plat::FirstParam>(code), value);
}
inline bool PostNotify(plat::Window to, int code, plat::SecondParam value) {
  return plat::PostMessage(to, WM_XNOTIFY, static_cast<plat::FirstParam>(code), value);
}

// WM_XFRAMESIZE: the request code in the first parameter; the size in the second with the
// height in the low word and the width in the high word, the reverse of the size message.
constexpr plat::SecondParam FrameSizeParam(plat::Size size) {
  return static_cast<plat::SecondParam>(plat::PackWords(static_cast<std::uint32_t>(size.height),
                                                        static_cast<std::uint32_t>(size.width)));
}
constexpr plat::Size FrameSizeOf(plat::SecondParam second) {
  auto bits = static_cast<std::uintptr_t>(second);
  return {plat::HighWord(bits), plat::LowWord(bits)};
}

// WM_XHOVER: the control id in the first parameter, 1 (pointer entered) or 0 (left) in the
// second.
constexpr int HoverControlOf(plat::FirstParam first) {
  return static_cast<int>(first);
}
constexpr bool HoverEnteredOf(plat::SecondParam second) {
  return second != 0;
}

}  // namespace lexo
