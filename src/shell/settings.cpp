// Reading and writing the keys of the settings file, and the start-up flags restored at exit.
#include "shell/settings.h"

#include <string>

namespace lexo {

// Reads section LEXOVIEW; the setting's fallback is returned when the key is absent.
int Settings::Read(const IntegerSetting& setting) const {
  return profile_.ReadInt(kSettingsSection, setting.key, setting.fallback);
}

std::string Settings::Read(const StringSetting& setting) const {
  return profile_.ReadString(kSettingsSection, setting.key, setting.fallback);
}

void Settings::WriteFlag(const IntegerSetting& setting, bool on) {
  profile_.WriteString(kSettingsSection, setting.key, on ? "1" : "0");
}

// Written as decimal text, so 12 becomes "12" and -5 becomes "-5".
void Settings::Write(const IntegerSetting& setting, int value) {
  profile_.WriteString(kSettingsSection, setting.key, std::to_string(value));
}

void Settings::Write(std::string_view key, std::string_view value) {
  profile_.WriteString(kSettingsSection, key, value);
}

std::string Settings::ReadString(std::string_view key, std::size_t bufferSize) const {
  return profile_.ReadString(kSettingsSection, key, "", bufferSize);
}

// PositionKey("xFind") gives "PosxFind", PositionText(120, 45) gives "120,45", DiskFolderKey(2)
// gives "CDDir2".
std::string Settings::PositionKey(std::string_view className) {
  return "Pos" + std::string(className);
}

std::string Settings::PositionText(unsigned left, unsigned top) {
  return std::to_string(left) + "," + std::to_string(top);
}

std::string Settings::DiskFolderKey(int number) {
  return "CDDir" + std::to_string(number);
}

namespace {
// One process-wide source held in a function-local static, null until SetSwitchSource is called.
const SwitchSource*& SwitchSourceSlot() {
  static const SwitchSource* source = nullptr;
  return source;
}
}  // namespace

void SetSwitchSource(const SwitchSource* source) {
  SwitchSourceSlot() = source;
}

const SwitchSource* CurrentSwitchSource() {
  return SwitchSourceSlot();
}

// Without a source each call builds a fresh Settings and reads the file again; any nonzero value
// counts as on.
bool SwitchOn(const IntegerSetting& setting) {
  if (const SwitchSource* source = SwitchSourceSlot()) return source->SwitchOn(setting);
  return Settings().Read(setting) != 0;
}

// Bit i mirrors kExitFlags[i]: with SetPlayIntro and SetAutoClose on and the rest off, the result
// is 0b1001, which is 9.
unsigned Settings::ReadExitFlags() const {
  unsigned bits = 0;
  for (unsigned i = 0; i < std::size(kExitFlags); ++i) {
    if (Read(kExitFlags[i]) != 0) bits |= 1u << i;
  }
  return bits;
}

void Settings::RestoreAtExit(unsigned startupFlags) {
  // The current value is read, so turning the switch off during the run enables the restore.
  if (Read(kSetSaveSettingsOnExit) != 0) return;
  for (unsigned i = 0; i < std::size(kExitFlags); ++i) {
    if (kExitFlags[i].key == kSetSaveSettingsOnExit.key) continue;
    // With startupFlags 9 this writes SetPlayIntro "1", SetSaveCoord "0", SetSaveCoordMedia "0",
    // SetAutoClose "1" and AutoOpenFind "0".
    WriteFlag(kExitFlags[i], (startupFlags >> i) & 1u);
  }
}

// A different section, LXRECL, read with a 256-character buffer.
std::string Settings::RecallRootDir() const {
  return profile_.ReadString(kRecallSection, "RootDir", "", 256);
}

}  // namespace lexo
