// The options dialog: the reader's six switches and the article text size.
// Created hidden with the main window, its flags are the program's live
// settings; every switch is written to the settings file the moment it changes.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "dialogs/tool_dialog.h"
#include "shell/settings.h"

namespace lexo {

inline constexpr const char* kOptionsDialogClassName = "xToolsDialog";
inline constexpr int kOptionsDialogTag = 10;

// The dialog's flag bits. 32 is not used, so AutoOpenFind is 64.
namespace option_bit {
inline constexpr unsigned kPlayIntro = 1;
inline constexpr unsigned kSaveCoord = 2;
inline constexpr unsigned kSaveCoordMedia = 4;
inline constexpr unsigned kAutoClose = 8;
inline constexpr unsigned kSaveSettingsOnExit = 16;
inline constexpr unsigned kAutoOpenFind = 64;
}  // namespace option_bit

// One switch: its flag bit, its settings key and the digit naming its checker.
// The table is in the order of kExitFlags, whose bit i is the settings side's
// numbering of the same switch.
struct OptionSwitch {
  unsigned bit;
  const IntegerSetting* setting;
  char checker;
};
inline constexpr std::array<OptionSwitch, 6> kOptionSwitches = {{
    {option_bit::kPlayIntro, &kSetPlayIntro, '1'},
    {option_bit::kSaveCoord, &kSetSaveCoord, '2'},
    {option_bit::kSaveCoordMedia, &kSetSaveCoordMedia, '3'},
    {option_bit::kAutoClose, &kSetAutoClose, '4'},
    {option_bit::kSaveSettingsOnExit, &kSetSaveSettingsOnExit, '5'},
    {option_bit::kAutoOpenFind, &kAutoOpenFind, '6'},
}};

// The one place where the two numberings meet: the dialog's bits and the
// settings' bit i for the i-th of kExitFlags.
unsigned OptionFlagsFromExitFlags(unsigned exitFlags);
unsigned ExitFlagsFromOptionFlags(unsigned optionFlags);

// Text sizes: 0 large, 1 normal, 2 small, as members of RADIO and values of
// SetFontSize.
inline constexpr int kNormalTextSize = 1;
// The article zoom of a text size (120, 100, 80 per cent); a size outside 0-2
// counts as normal.
int ZoomOfTextSize(int size);
// SetFontSize as the reader may have left it: anything but "0", "1" or "2" is
// the normal size.
int ReadTextSize(const Settings& settings);

// What the dialog tells its owner.
namespace options_notify {
inline constexpr std::uint32_t kApplySize = 220;  // to itself: value 0, 1 or 2
inline constexpr std::uint32_t kZoom = 515;       // value: 120, 100 or 80
inline constexpr std::uint32_t kAutoOpenFind = 547;
}  // namespace options_notify

// While it exists the dialog is the program's source of the switches (SwitchOn).
class OptionsDialog : public ToolDialog, public SwitchSource {
 public:
  OptionsDialog(PopupCreateInfo& record, DefaultWindowClass* ownerObject);
  ~OptionsDialog() override;

  const char* ClassName() const override { return kOptionsDialogClassName; }
  Answer OnClose(FirstParam first, SecondParam second) override;
  Answer OnNotify(std::uint32_t code, SecondParam value) override;
  // The dialog keeps its position under PosTools, where AcceptOptions writes it.
  std::string PositionKey() const override { return std::string(kPosTools.key); }
  bool SwitchOn(const IntegerSetting& setting) const override;

  unsigned Flags() const { return flags_; }
  bool Has(unsigned bit) const { return (flags_ & bit) != 0; }
  int TextSize() const { return textSize_; }
  unsigned SavedFlags() const { return savedFlags_; }
  int SavedTextSize() const { return savedTextSize_; }

  // Shows the values without writing the switches; the size is applied (and
  // SetFontSize written) as a choice in RADIO would.
  void Restore(unsigned flags, int textSize);
  // At exit with saving off: the other switches go back to the start-up flags,
  // in the file and here; SetSaveSettingsOnExit keeps its current (off) value
  // so the reader's choice lasts.
  void ExitRestore(unsigned startupFlags);
  // GO: keeps the position when SetSaveCoord is on, makes the values the saved
  // ones, hides.
  void AcceptOptions();

 private:
  void ShowCheckers(DrawContext redraw);
  void ApplyTextSize(int size);
  void SwitchChanged(SecondParam checker);

  unsigned flags_ = 0;
  unsigned savedFlags_ = 0;
  int textSize_ = kNormalTextSize;
  int savedTextSize_ = kNormalTextSize;
  bool described_ = false;
};

}  // namespace lexo
