// The options dialog: reading and writing the switches, the text size and its
// zoom, accepting and taking back.
#include "tools/options_dialog.h"

#include "objects/button_object.h"
#include "objects/radio_group_object.h"
#include "window/private_messages.h"

namespace lexo {

namespace {

// Indexed by text size, so size 0 gives 120, the normal size 1 gives 100 and size 2 gives 80.
constexpr int kZooms[] = {120, 100, 80};
// HELP1: the defaults button.
constexpr std::uint32_t kDefaultsAction = 9;

// A checker counts as on when its face is latched, whether or not the pointer hovers over it;
// every other face counts as off.
bool IsLatched(int face) {
  return face == button_face::kLatched || face == button_face::kHoverLatched;
}

// The flags the defaults button shows.
constexpr unsigned kDefaultFlags = option_bit::kPlayIntro | option_bit::kSaveCoordMedia |
                                   option_bit::kSaveSettingsOnExit | option_bit::kAutoOpenFind;

}  // namespace

// Bit i of the settings side maps to the i-th table entry's bit. For example, exit flags 0b100001
// (bits 0 and 5) give kPlayIntro | kAutoOpenFind = 1 | 64 = 65. Bits from 6 upward are ignored.
unsigned OptionFlagsFromExitFlags(unsigned exitFlags) {
  unsigned flags = 0;
  for (std::size_t i = 0; i < kOptionSwitches.size(); ++i) {
    if (exitFlags & (1u << i)) flags |= kOptionSwitches[i].bit;
  }
  return flags;
}

// This is the reverse mapping: option flags 65 give bits 0 and 5, that is 33. The unused option
// bit 32 is dropped.
unsigned ExitFlagsFromOptionFlags(unsigned optionFlags) {
  unsigned bits = 0;
  for (std::size_t i = 0; i < kOptionSwitches.size(); ++i) {
    if (optionFlags & kOptionSwitches[i].bit) bits |= 1u << i;
  }
  return bits;
}

// A size outside 0 to 2, such as -1 or 3, falls back to kZooms[1], which is 100.
int ZoomOfTextSize(int size) {
  return size >= 0 && size <= 2 ? kZooms[size] : kZooms[kNormalTextSize];
}

// Spaces and tabs are trimmed from both ends, so " 2\t" reads as 2, while "02", "2x" or an empty
// value give the normal size 1.
int ReadTextSize(const Settings& settings) {
  std::string text = settings.ReadString(kSetFontSize.key);
  std::size_t first = text.find_first_not_of(" \t");
  std::size_t last = text.find_last_not_of(" \t");
  // An all-blank string has no first non-blank character, so this returns before substr can be
  // given npos bounds.
  if (first == std::string::npos) return kNormalTextSize;
  text = text.substr(first, last - first + 1);
  if (text == "0" || text == "1" || text == "2") return text[0] - '0';
  return kNormalTextSize;
}

OptionsDialog::OptionsDialog(PopupCreateInfo& record, DefaultWindowClass* ownerObject)
    : ToolDialog(kOptionsDialogClassName, record, ownerObject) {
  SetTag(kOptionsDialogTag);
  // Only a dialog with a section and at least one object writes its values back in the destructor.
  described_ = !record.section.empty() && objects_.Count() > 0;
  Settings settings;
  // The flags start from the settings file: any non-zero stored value turns that switch on.
  for (const OptionSwitch& option : kOptionSwitches) {
    if (settings.Read(*option.setting) != 0) flags_ |= option.bit;
  }
  textSize_ = ReadTextSize(settings);
  ShowCheckers(DrawContext::None());
  if (auto* radio = dynamic_cast<RadioGroupObject*>(FindObject("RADIO"))) {
    radio->Select(textSize_, DrawContext::None());
  }
  // The normal size is what views start with; only the others are worth
  // telling.
  if (textSize_ != kNormalTextSize) {
    SendToOwner(options_notify::kZoom, ZoomOfTextSize(textSize_));
  }
  // The saved copies are what OnClose goes back to; they start equal to the values just read.
  savedFlags_ = flags_;
  savedTextSize_ = textSize_;
  SetSwitchSource(this);
}

OptionsDialog::~OptionsDialog() {
  // Another object may have become the switch source since, so the source is cleared only while it
  // is still this dialog.
  if (CurrentSwitchSource() == this) SetSwitchSource(nullptr);
  // All six switches and the text size are written again only when the dialog is described and
  // SaveSettingsOnExit is on.
  if (!described_ || !Has(option_bit::kSaveSettingsOnExit)) return;
  Settings settings;
  for (const OptionSwitch& option : kOptionSwitches) {
    settings.WriteFlag(*option.setting, Has(option.bit));
  }
  settings.Write(kSetFontSize, textSize_);
}

// Keys in the switch table answer from the live flags_, so a change not yet accepted already
// counts; any other key is read from the settings file.
bool OptionsDialog::SwitchOn(const IntegerSetting& setting) const {
  for (const OptionSwitch& option : kOptionSwitches) {
    if (option.setting->key == setting.key) return Has(option.bit);
  }
  return Settings().Read(setting) != 0;
}

void OptionsDialog::ShowCheckers(DrawContext redraw) {
  for (const OptionSwitch& option : kOptionSwitches) {
    // Each checker is the object named by its single digit, for example "1" for PlayIntro; a
    // checker that is not found is skipped.
    auto* checker = dynamic_cast<ButtonObject*>(FindObject(std::string_view(&option.checker, 1)));
    if (!checker) continue;
    checker->SetFace(Has(option.bit) ? button_face::kLatched : button_face::kNormal, redraw);
  }
}

// An out-of-range size is ignored. Otherwise SetFontSize is written, the owner gets the zoom (size
// 0 sends 120), and the size is stored.
void OptionsDialog::ApplyTextSize(int size) {
  if (size < 0 || size > 2) return;
  Settings().Write(kSetFontSize, size);
  SendToOwner(options_notify::kZoom, ZoomOfTextSize(size));
  textSize_ = size;
}

// The value is the clicked object. Its name must be exactly one character, for example "6", which
// matches AutoOpenFind. The flag follows the checker's face, the setting is written at once, and
// only AutoOpenFind also tells the owner 1 or 0.
void OptionsDialog::SwitchChanged(SecondParam value) {
  const char* name = ObjectName(reinterpret_cast<const void*>(value));
  auto* checker = dynamic_cast<ButtonObject*>(ObjectAt(reinterpret_cast<const void*>(value)));
  if (!name || !checker || name[0] == '\0' || name[1] != '\0') return;
  for (const OptionSwitch& option : kOptionSwitches) {
    if (option.checker != name[0]) continue;
    bool on = IsLatched(checker->GetFace());
    flags_ = on ? flags_ | option.bit : flags_ & ~option.bit;
    Settings().WriteFlag(*option.setting, on);
    if (option.bit == option_bit::kAutoOpenFind) {
      SendToOwner(options_notify::kAutoOpenFind, on ? 1 : 0);
    }
    return;
  }
}

Answer OptionsDialog::OnNotify(std::uint32_t code, SecondParam value) {
  switch (code) {
    case options_notify::kApplySize:
      ApplyTextSize(static_cast<int>(value));
      return 0;
    case notify::kSelectionChanged:
      // A size picked in RADIO applies at once, as the defaults button's does.
      if (auto* radio = dynamic_cast<RadioGroupObject*>(FindObject("RADIO"));
          radio && ObjectAt(reinterpret_cast<const void*>(value)) == radio) {
        // This goes through kApplySize, so a RADIO choice and an explicit apply share
        // ApplyTextSize.
        OnNotify(options_notify::kApplySize, radio->GetCurrent());
        return 0;
      }
      break;
    case notify::kActionBase + action::kGo:
      AcceptOptions();
      return 0;
    case notify::kActionBase + action::kSet:
      SwitchChanged(value);
      return 0;
    case notify::kActionBase + kDefaultsAction:
      // The defaults turn on PlayIntro, SaveCoordMedia, SaveSettingsOnExit and AutoOpenFind, turn
      // off the other two switches and restore the normal size.
      Restore(kDefaultFlags, kNormalTextSize);
      return 0;
    default:
      break;
  }
  return ToolDialog::OnNotify(code, value);
}

// The switches are only shown, not written; the text size is applied through kApplySize, which
// writes SetFontSize and sends the zoom.
void OptionsDialog::Restore(unsigned flags, int textSize) {
  flags_ = flags;
  ShowCheckers(DrawContext::Own());
  textSize_ = textSize;
  int shown = textSize;
  if (auto* radio = dynamic_cast<RadioGroupObject*>(FindObject("RADIO"))) {
    radio->Select(textSize, DrawContext::Own());
    // Whatever RADIO actually shows after Select is the value applied; without RADIO the requested
    // size is applied as given.
    shown = radio->GetCurrent();
  }
  OnNotify(options_notify::kApplySize, shown);
}

void OptionsDialog::ExitRestore(unsigned startupFlags) {
  Settings settings;
  for (const OptionSwitch& option : kOptionSwitches) {
    // SaveSettingsOnExit is skipped so it keeps its current value; every other switch is written
    // to the file and mirrored into flags_.
    if (option.bit == option_bit::kSaveSettingsOnExit) continue;
    bool on = (startupFlags & option.bit) != 0;
    settings.WriteFlag(*option.setting, on);
    flags_ = on ? flags_ | option.bit : flags_ & ~option.bit;
  }
}

void OptionsDialog::AcceptOptions() {
  // The tools position is written only when SaveCoord is on and the window exists, as the frame's
  // left and top under PosTools.
  if (Has(option_bit::kSaveCoord) && window_) {
    plat::Rect frame = plat::WindowRect(window_);
    Settings().Write(kPosTools.key, Settings::PositionText(static_cast<unsigned>(frame.left),
                                                           static_cast<unsigned>(frame.top)));
  }
  // The current values become the ones a later close returns to.
  savedFlags_ = flags_;
  savedTextSize_ = textSize_;
  Show(0);
}

Answer OptionsDialog::OnClose(FirstParam, SecondParam) {
  // Closing from the frame shows the last accepted values again and reapplies their size, then
  // hides the dialog as GO does.
  Restore(savedFlags_, savedTextSize_);
  AcceptOptions();
  return 0;
}

}  // namespace lexo
