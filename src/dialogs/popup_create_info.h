// The creation record of dialogs: the opening code fills it (section, file, reserved entries,
// titles) just before constructing a dialog, which reads its section's keys into it and builds
// its window, frame and objects from it.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "plat/canvas.h"
#include "plat/font.h"
#include "plat/window.h"
#include "shell/title_set.h"

namespace lexo {

// Which frame parts a dialog gets; the numbers are the frame buttons' control ids too.
namespace frame_flag {
inline constexpr std::uint32_t kClose = 0x01;
inline constexpr std::uint32_t kMinimize = 0x02;
inline constexpr std::uint32_t kMaximize = 0x04;
inline constexpr std::uint32_t kSizeGrip = 0x08;
inline constexpr std::uint32_t kSystemMenu = 0x10;
inline constexpr std::uint32_t kHelp = 0x20;
inline constexpr std::uint32_t kResizable = 0x40;  // sizing border instead of border
inline constexpr std::uint32_t kCollapse = 0x80;
inline constexpr std::uint32_t kBack = 0x100;
inline constexpr std::uint32_t kForward = 0x200;
inline constexpr std::uint32_t kDefault = kClose | kHelp;  // 33
}  // namespace frame_flag

// Frame buttons in the order of the record's rectangles and skin offsets.
enum class FrameSlot { System, Minimize, Close, SizeGrip, Maximize, Help, Collapse, Back, Forward };
inline constexpr int kFrameSlots = 9;
inline constexpr std::array<std::uint32_t, kFrameSlots> kFrameSlotFlags = {
    frame_flag::kSystemMenu, frame_flag::kMinimize, frame_flag::kClose,
    frame_flag::kSizeGrip,   frame_flag::kMaximize, frame_flag::kHelp,
    frame_flag::kCollapse,   frame_flag::kBack,     frame_flag::kForward};

// Where a frame button sits: its left edge's distance from the client area's right edge (the
// system-menu button: its absolute left), its top (the size grip: distance from the bottom),
// and its size.
struct FrameButtonPlace {
  int fromRight = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  friend bool operator==(const FrameButtonPlace&, const FrameButtonPlace&) = default;
};

inline constexpr std::array<FrameButtonPlace, kFrameSlots> kDefaultFrameButtonPlaces = {{
    {1, 1, 18, 18},    // system menu, absolute
    {75, 0, 18, 18},   // minimize
    {21, 0, 19, 18},   // close
    {25, 10, 17, 17},  // size grip, top from the bottom
    {57, 0, 18, 18},   // maximize / restore
    {39, 0, 18, 18},   // help
    {57, 0, 18, 18},   // collapse / expand
    {75, 0, 18, 18},   // history back
    {57, 0, 18, 18},   // history forward
}};
inline constexpr std::array<int, kFrameSlots> kDefaultFrameButtonOffsets = {73, 19, 0,   87, 37,
                                                                            55, 91, 127, 109};

inline constexpr std::uint32_t kDefaultPopupStyle = 0x86000000;  // popup, clip siblings, children
inline constexpr std::uint32_t kDefaultPopupClassStyle = 3;      // redraw on both size changes
inline constexpr int kDefaultCaptionFixedWidth = 700;
inline constexpr int kDefaultCaptionTileWidth = 50;
inline constexpr int kDefaultBorderThickness = 3;

struct PopupCreateInfo {
  std::string caption;       // CAPTION picture
  std::string background;    // BACKGROUND picture
  std::string frameButtons;  // skin of the frame buttons, set by code only
  std::string border;        // BORDER picture
  std::string sizeBorder;    // SIZEBORDER picture
  std::string windowClass;   // empty: the dialog class's own
  std::uint32_t frameFlags = frame_flag::kDefault;
  plat::Placement window;
  std::optional<plat::CursorShape> cursor;
  int icon = 0;
  std::optional<plat::Brush> brush;  // none: white
  // Side edges, bottom edge, bottom-left and bottom-right corners of a resizable dialog.
  std::array<std::optional<plat::CursorShape>, 4> sizingCursors{};
  std::uint32_t style = kDefaultPopupStyle;
  std::uint32_t classStyle = kDefaultPopupClassStyle;
  std::shared_ptr<const plat::Font> textFont;
  int caretBlink = 1;
  // These survive a Reset.
  int captionFixedWidth = kDefaultCaptionFixedWidth;
  int captionTileWidth = kDefaultCaptionTileWidth;  // 0: the picture's whole width
  std::array<FrameButtonPlace, kFrameSlots> frameButtonPlaces = kDefaultFrameButtonPlaces;
  int borderX = kDefaultBorderThickness;
  int borderY = kDefaultBorderThickness;
  std::array<int, kFrameSlots> frameButtonOffsets = kDefaultFrameButtonOffsets;
  // Until here.
  std::string section;
  std::string file;
  int reservedEntries = 0;
  CurrentTitles titles;
  std::string tableFile;
  int tableStride = 0;

  // Back to the defaults, keeping the fields marked as surviving.
  void Reset();
};

// The record the opening code of most dialogs fills.
PopupCreateInfo& SharedCreateInfo();

}  // namespace lexo
