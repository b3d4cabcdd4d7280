// Numbers interface objects store and exchange with their dialog: class codes, state bits and
// the notification codes of WM_XNOTIFY (first parameter; the second is the sender or a value).
#pragma once

#include <cstdint>

namespace lexo {

namespace class_code {
inline constexpr int kButton = 1;
inline constexpr int kTimeLine = 7;
inline constexpr int kScroller = 20;
inline constexpr int kScaleScroller = 21;
inline constexpr int kList = 30;
inline constexpr int kMultiColumnList = 31;
inline constexpr int kTextField = 40;
inline constexpr int kCombo = 50;
inline constexpr int kRadioGroup = 60;
inline constexpr int kRangeSelector = 70;
inline constexpr int kTopicView = 80;
inline constexpr int kTopicPane = 81;
inline constexpr int kPicturePane = 82;
inline constexpr int kFramePicture = 110;
inline constexpr int kFolder = 120;
inline constexpr int kFolderTab = 121;
}  // namespace class_code

namespace object_state {
inline constexpr int kNormal = 0;
inline constexpr int kDisabled = 0x1;  // drawn disabled, takes no input
inline constexpr int kHidden = 0x2;
inline constexpr int kUndescribed = 0xFFFF;  // no description: inert for life
}  // namespace object_state

// Type numbers of the description's type words; the dialog routes input by them.
namespace object_type {
inline constexpr int kEmpty = 0;
inline constexpr int kButton = 1;
inline constexpr int kStick = 2;
inline constexpr int kEscape = 3;
inline constexpr int kChange = 4;
inline constexpr int kExchange = 5;
inline constexpr int kCheck = 6;
inline constexpr int kRadio = 7;
inline constexpr int kRadioUnchecked = 8;
inline constexpr int kEdit = 9;
inline constexpr int kStatic = 10;
inline constexpr int kList = 11;
inline constexpr int kMultiList = 12;
inline constexpr int kListWordWheel = 13;
inline constexpr int kFrame = 14;
inline constexpr int kCombo = 15;
inline constexpr int kButtonText = 16;
inline constexpr int kScrollSpeed = 17;
inline constexpr int kScrollSpeedV = 18;
inline constexpr int kTimeLine = 19;
inline constexpr int kBounds = 20;
inline constexpr int kFolder = 21;
inline constexpr int kListTopics = 22;
inline constexpr int kScrollH = 23;
inline constexpr int kScrollV = 24;
inline constexpr int kScrollVS = 25;
inline constexpr int kScrollHS = 26;
inline constexpr int kTopicListView = 27;
inline constexpr int kWordWheelView = 28;
inline constexpr int kListRowParam = 35;  // never built, but routed as a list
inline constexpr int kScrollHSRisk = 34;
inline constexpr int kCount = 37;
}  // namespace object_type

// Codes objects send their dialog.
namespace notify {
inline constexpr std::uint32_t kEraseRect = 1;          // sent; value: the rectangle
inline constexpr std::uint32_t kStartRepeatDelay = 2;   // timer 114
inline constexpr std::uint32_t kStartTooltipDelay = 3;  // timer 116
inline constexpr std::uint32_t kStopTimers = 4;         // 116, 114 and 113
inline constexpr std::uint32_t kStartRepeat = 5;        // timer 113
inline constexpr std::uint32_t kStopRepeat = 6;
inline constexpr std::uint32_t kButtonReleased = 7;  // sent, value 1
inline constexpr std::uint32_t kSlideStarting = 8;
inline constexpr std::uint32_t kSlideFinished = 9;
inline constexpr std::uint32_t kPressed = 10;
inline constexpr std::uint32_t kPressedLatched = 11;
inline constexpr std::uint32_t kReleasedNormal = 12;
inline constexpr std::uint32_t kReleasedLatched = 13;
inline constexpr std::uint32_t kHoverChanged = 14;
inline constexpr std::uint32_t kHideTooltip = 16;
inline constexpr std::uint32_t kShowTooltip = 17;        // an object's tooltip (mode 2)
inline constexpr std::uint32_t kShowButtonTooltip = 18;  // a button control's (mode 5)
inline constexpr std::uint32_t kShowSwitchTooltip = 19;  // a switch's; from objects: the wheel
inline constexpr std::uint32_t kWheel = 19;
inline constexpr std::uint32_t kScrollerMoved = 20;
inline constexpr std::uint32_t kTextFieldMenu = 45;
inline constexpr std::uint32_t kReleaseCapture = 51;
inline constexpr std::uint32_t kTakeCapture = 52;
inline constexpr std::uint32_t kSelectionChanged = 61;
inline constexpr std::uint32_t kSelectionCleared = 62;
inline constexpr std::uint32_t kMemberLatched = 63;    // a radio group to itself
inline constexpr std::uint32_t kMemberUnlatched = 64;  // a radio group to itself
inline constexpr std::uint32_t kPutClipboardText = 81;
inline constexpr std::uint32_t kGetClipboardText = 82;
inline constexpr std::uint32_t kFolderPage = 90;
inline constexpr std::uint32_t kPictureMenu = 106;
inline constexpr std::uint32_t kTopicPaneMenu = 109;
inline constexpr std::uint32_t kCloseRequest = 306;
inline constexpr std::uint32_t kHelp = 508;
inline constexpr std::uint32_t kMainWindowRequest = 533;
inline constexpr std::uint32_t kHistoryStep = 555;  // value 1 back, 0 forward
inline constexpr std::uint32_t kActionBase = 1000;  // + the object's action number
}  // namespace notify

}  // namespace lexo
