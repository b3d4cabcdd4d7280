// The embedded media window's class name and the messages between it, the panes that hold it
// and the windows that show them.
#pragma once

#include <cstdint>

namespace lexo {

inline constexpr const char* kMediaWindowClassName = "QRSTMCI";

namespace media_message {
// From a media window up through its pane windows to their owners, passed on unchanged.
inline constexpr std::uint32_t kPaneActivity = 32884;
inline constexpr std::uint32_t kMediaState = 32905;
inline constexpr std::uint32_t kMediaEnded = 32913;
inline constexpr std::uint32_t kMediaPosition = 32916;
inline constexpr std::uint32_t kMediaRequest = 32919;
// To a media window.
inline constexpr std::uint32_t kStop = 32904;        // stop and rewind
inline constexpr std::uint32_t kRepaint = 32906;     // keep the state, draw again
inline constexpr std::uint32_t kRewindPlay = 32907;  // from the start, playing
// lParam a window handle: 1 when it is this window.
inline constexpr std::uint32_t kOwnsWindow = 33027;
}  // namespace media_message

}  // namespace lexo
