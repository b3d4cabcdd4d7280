// Sounds: short waves played from memory (one at a time, a new one stops the previous) and
// wave devices opened on a file, each on a channel of its own so that they sound together, that
// report the end of playback to a window with the sound-done message (953; first parameter the
// outcome, second the device number). The end is timed by the clip's length on the layer's clock,
// so the virtual clock of tests drives it too. Audio reaches the host only through an installed
// output, and only for requests the running backend does not stand in for.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "plat/window.h"

namespace plat {

enum class SoundMode { Synchronous, Asynchronous };

// First parameter of the sound-done message.
namespace sound_outcome {
inline constexpr std::uint32_t kSuccessful = 1;
inline constexpr std::uint32_t kSuperseded = 2;
inline constexpr std::uint32_t kAborted = 4;
inline constexpr std::uint32_t kFailure = 8;
}  // namespace sound_outcome

// Channels of the output: sounds on different channels are mixed; a play or stop touches its
// own channel only.
using SoundChannel = std::uint32_t;
inline constexpr SoundChannel kMemoryChannel = 0;  // PlayWave, PlayWaveResource, StopSound
inline constexpr SoundChannel kBellChannel = 1;
// Wave device N plays on channel kFirstDeviceChannel + N.
inline constexpr SoundChannel kFirstDeviceChannel = 16;

// Where audio goes on a host with a sound device.
class SoundOutput {
 public:
  virtual ~SoundOutput() = default;
  // Plays a whole RIFF WAVE image on the channel, replacing what it played. The output keeps
  // a copy of its own, so the caller may free `wave` as soon as this returns, even while the
  // sound plays on. With `wait`, returns when it has been heard.
  virtual bool Play(SoundChannel channel, std::span<const std::uint8_t> wave, bool wait) = 0;
  virtual void Stop(SoundChannel channel) = 0;
};
void SetSoundOutput(std::unique_ptr<SoundOutput> output);
// The installed output, or null.
SoundOutput* InstalledSoundOutput();

// Milliseconds of sound in a RIFF WAVE image; nothing when it is not one.
std::optional<std::uint32_t> WaveDuration(std::span<const std::uint8_t> wave);

// False for data that is not a wave.
bool PlayWave(std::span<const std::uint8_t> wave, SoundMode mode);
// A wave resource of the program; false when it is missing.
bool PlayWaveResource(int number, SoundMode mode);
void StopSound();

// A wave device on one file.
class WaveDevice {
 public:
  // Nothing when the file is missing or is not a wave.
  static std::optional<WaveDevice> Open(std::string_view programPath);
  // The same on a wave image in memory (a clip's sound track); `name` only tells requests apart.
  static std::optional<WaveDevice> OpenImage(std::string_view name, std::vector<std::uint8_t> wave);
  WaveDevice(WaveDevice&& other) noexcept;
  WaveDevice& operator=(WaveDevice&& other) noexcept;
  WaveDevice(const WaveDevice&) = delete;
  WaveDevice& operator=(const WaveDevice&) = delete;
  ~WaveDevice();

  std::uint32_t Id() const { return id_; }
  std::uint32_t Length() const;  // milliseconds
  // Plays from the current position (where a stop left it) to the end; the window gets sound-done
  // when it ends. A play while playing supersedes the earlier one.
  bool Play(Window notify);
  bool SeekStart();
  // Moves the position to `ms` (at most the length); a playing device stops first.
  bool Seek(std::uint32_t ms);
  // A pending notification ends as aborted.
  bool Stop();
  void Close();
  bool IsPlaying() const;

 private:
  explicit WaveDevice(std::uint32_t id) : id_(id) {}
  std::uint32_t id_ = 0;
};

}  // namespace plat
