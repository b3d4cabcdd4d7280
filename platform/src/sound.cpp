// Sounds: memory waves and wave devices, timed on the layer's clock; audio goes to the
// installed output's channels only for requests the backend lets reach the host.
#include "plat/sound.h"

#include <algorithm>
#include <map>
#include <utility>

#include "host_effects.h"
#include "plat/backend.h"
#include "plat/messages.h"
#include "plat/path.h"
#include "plat/resource.h"
#include "plat/runtime.h"
#include "plat/stream.h"

namespace plat {
namespace {

// Window class of the hidden per-device timer windows; TimerWindow registers it on first need,
// with DeviceProcedure handling its messages.
constexpr std::string_view kDeviceClass = "#WaveDevice";
// Timer id on each device's timer window; DeviceProcedure acts only on timer messages carrying
// this id.
constexpr std::uint32_t kEndTimer = 1;

// Little-endian 32-bit read; the caller must make sure four bytes exist from `at`. Bytes 01 02 00
// 00 give 0x0201.
std::uint32_t Read32(std::span<const std::uint8_t> data, std::size_t at) {
  return static_cast<std::uint32_t>(data[at]) | static_cast<std::uint32_t>(data[at + 1]) << 8 |
         static_cast<std::uint32_t>(data[at + 2]) << 16 |
         static_cast<std::uint32_t>(data[at + 3]) << 24;
}

// One open WaveDevice, keyed by its id in SoundState::devices. While playing, the point reached is
// position + (TickCount() - startedAt), which Halt folds back into position.
struct DeviceState {
  std::uint32_t id = 0;
  std::string path;
  // The whole wave image as opened; Play either sends it unchanged or cuts it with WaveFrom.
  std::vector<std::uint8_t> data;
  std::uint32_t length = 0;
  std::uint32_t position = 0;  // where playing starts, in milliseconds
  std::uint32_t startedAt = 0;
  bool playing = false;
  // Window told once per play through Notify, which clears it so no second outcome is posted.
  Window notify;
  Window timer;  // a hidden window of the layer whose timer marks the end
};

// Process-wide state; lastId only grows, so a closed device's id is not handed out again.
struct SoundState {
  std::unique_ptr<SoundOutput> output;
  std::map<std::uint32_t, DeviceState> devices;
  std::uint32_t lastId = 0;
};

// Created on first use.
SoundState& State() {
  static SoundState state;
  return state;
}

// The wave image from `ms` on: the same format, the data cut at a whole sample frame.
std::vector<std::uint8_t> WaveFrom(std::span<const std::uint8_t> wave, std::uint32_t ms) {
  // The walk starts at offset 12, past the RIFF header. A data chunk met before any fmt chunk
  // leaves byteRate 0, so nothing is skipped. Block stays at least 1 so the division cannot be by
  // zero.
  std::uint32_t byteRate = 0;
  std::uint32_t block = 1;
  std::size_t at = 12;
  while (at + 8 <= wave.size()) {
    std::uint32_t id = Read32(wave, at);
    std::uint32_t size = Read32(wave, at + 4);
    std::size_t body = at + 8;
    if (id == 0x20746D66 && size >= 16 && body + 16 <= wave.size()) {  // "fmt "
      byteRate = Read32(wave, body + 8);
      block = std::max<std::uint32_t>(1, wave[body + 12] | wave[body + 13] << 8);
    } else if (id == 0x61746164) {  // "data"
      std::uint64_t bytes = std::min<std::uint64_t>(size, wave.size() - body);
      // Cut rounded down to a whole block: byteRate 176400, block 4 and ms 1001 give 176576.4,
      // kept as 176576, which is 44144 blocks.
      std::uint64_t skip = std::uint64_t{ms} * byteRate / 1000 / block * block;
      skip = std::min(skip, bytes);
      // Keeps every byte before the data body (the header and all earlier chunks), then the
      // samples after the cut; chunks that follow data are dropped.
      std::vector<std::uint8_t> rest(wave.begin(),
                                     wave.begin() + static_cast<std::ptrdiff_t>(body));
      rest.insert(rest.end(), wave.begin() + static_cast<std::ptrdiff_t>(body + skip),
                  wave.begin() + static_cast<std::ptrdiff_t>(body + bytes));
      auto put = [&rest](std::size_t where, std::uint64_t value) {
        for (int i = 0; i < 4; ++i) rest[where + i] = static_cast<std::uint8_t>(value >> (8 * i));
      };
      // Rewrites the data chunk size, then the RIFF size (the image length minus its 8-byte
      // header), little-endian.
      put(at + 4, bytes - skip);
      put(4, rest.size() - 8);
      return rest;
    }
    // A chunk that claims more than remains ends the walk; odd-sized chunks are followed by one
    // pad byte.
    if (size > wave.size() - body) break;
    at = body + size + (size & 1);
  }
  // Without a data chunk the image comes back as an unchanged copy.
  return {wave.begin(), wave.end()};
}

// Posts kSoundDone with the outcome as the first parameter and the device id as the second, only
// when a window was given.
void Notify(DeviceState& device, std::uint32_t id, std::uint32_t outcome) {
  if (device.notify) PostMessage(device.notify, msg::kSoundDone, outcome, id);
  device.notify = {};
}

// The installed output when the request is to reach the host, else null.
SoundOutput* OutputFor(const Effect& request) {
  // Every request goes to StandInFor first; any answer from it, true or false, means no audio,
  // while the caller still keeps its own bookkeeping.
  if (wm::StandInFor(request)) return nullptr;
  return State().output.get();
}

// Folds the time heard into position, clamped to length: position 1000, 700 ms heard and length
// 3000 give 1700. It posts no notice; each caller sends its own outcome.
void Halt(DeviceState& device, SoundOutput* output) {
  if (!device.playing) return;
  std::uint32_t heard = TickCount() - device.startedAt;
  device.position = std::min(device.length, device.position + heard);
  device.playing = false;
  // The timer window may already be gone, hence the check before stopping its timer.
  if (IsWindow(device.timer)) StopTimer(device.timer, kEndTimer);
  // Each device has its own channel, kFirstDeviceChannel + id, so devices mix with each other and
  // with the memory channel.
  if (output) output->Stop(kFirstDeviceChannel + device.id);
}

// The end timer firing means the clip ran out. The timer is stopped at once so it fires only once,
// and the window slot set by TimerWindow maps back to the device id. A closed or already halted
// device is ignored, since its outcome was already posted.
Answer DeviceProcedure(Window window, std::uint32_t code, FirstParam first, SecondParam second) {
  if (code == msg::kTimer && first == kEndTimer) {
    StopTimer(window, kEndTimer);
    auto id = static_cast<std::uint32_t>(WindowSlot(window));
    auto found = State().devices.find(id);
    if (found != State().devices.end() && found->second.playing) {
      DeviceState& device = found->second;
      device.playing = false;
      // A later Play without a Seek starts at the end, so its timer runs for zero milliseconds.
      device.position = device.length;
      Notify(device, id, sound_outcome::kSuccessful);
    }
    return 0;
  }
  return DefaultProcedure(window, code, first, second);
}

// Lazily makes one hidden popup window per device, registering the class only once, and reuses it
// while it exists.
Window TimerWindow(DeviceState& device, std::uint32_t id) {
  if (IsWindow(device.timer)) return device.timer;
  if (!IsWindowClassRegistered(kDeviceClass)) {
    RegisterWindowClass(
        {std::string(kDeviceClass), 0, std::nullopt, Brush::Null(), &DeviceProcedure});
  }
  WindowCreateInfo parameters;
  parameters.className = std::string(kDeviceClass);
  parameters.style = window_style::kPopup;
  device.timer = CreateWindow(parameters);
  // The slot holds the id that DeviceProcedure looks up.
  SetWindowSlot(device.timer, id);
  return device.timer;
}

}  // namespace

void SetSoundOutput(std::unique_ptr<SoundOutput> output) {
  State().output = std::move(output);
}

SoundOutput* InstalledSoundOutput() {
  return State().output.get();
}

// Duration in milliseconds is the data bytes times 1000 over the byte rate, with the bytes clamped
// to what is present: 88200 bytes at 44100 bytes a second give 2000. There is no result without a
// RIFF/WAVE header, without a data chunk, or when no fmt chunk with a nonzero rate comes before
// the data chunk.
std::optional<std::uint32_t> WaveDuration(std::span<const std::uint8_t> wave) {
  if (wave.size() < 12 || Read32(wave, 0) != 0x46464952 || Read32(wave, 8) != 0x45564157) {
    return std::nullopt;  // "RIFF" ... "WAVE"
  }
  std::uint32_t byteRate = 0;
  std::size_t at = 12;
  while (at + 8 <= wave.size()) {
    std::uint32_t id = Read32(wave, at);
    std::uint32_t size = Read32(wave, at + 4);
    std::size_t body = at + 8;
    if (id == 0x20746D66 && size >= 16 && body + 16 <= wave.size()) {  // "fmt "
      byteRate = Read32(wave, body + 8);
    } else if (id == 0x61746164) {  // "data"
      if (byteRate == 0) return std::nullopt;
      std::uint64_t bytes = std::min<std::uint64_t>(size, wave.size() - body);
      return static_cast<std::uint32_t>(bytes * 1000 / byteRate);
    }
    if (size > wave.size() - body) break;
    at = body + size + (size & 1);
  }
  return std::nullopt;
}

// OutputFor runs before the validity check, so even a rejected wave reaches StandInFor, with
// length 0. Memory sounds share kMemoryChannel, so each replaces the one before; without an output
// the call succeeds silently.
bool PlayWave(std::span<const std::uint8_t> wave, SoundMode mode) {
  std::optional<std::uint32_t> length = WaveDuration(wave);
  SoundOutput* output = OutputFor(
      {EffectKind::PlaySound, "memory", length.value_or(0), static_cast<std::uint32_t>(mode)});
  if (!length) return false;
  if (output) {
    return output->Play(kMemoryChannel, wave, mode == SoundMode::Synchronous);
  }
  return true;
}

bool PlayWaveResource(int number, SoundMode mode) {
  // A missing resource gives an empty image, which WaveDuration rejects.
  std::vector<unsigned char> wave = LoadResource(number, ResourceKind::Wave);
  std::optional<std::uint32_t> length = WaveDuration(wave);
  SoundOutput* output = OutputFor({EffectKind::PlaySound, "resource " + std::to_string(number),
                                   length.value_or(0), static_cast<std::uint32_t>(mode)});
  if (!length) return false;
  if (output) {
    return output->Play(kMemoryChannel, wave, mode == SoundMode::Synchronous);
  }
  return true;
}

// Only the memory channel is stopped; wave devices play on.
void StopSound() {
  if (SoundOutput* output = OutputFor({EffectKind::StopSound, "", 0, 0})) {
    output->Stop(kMemoryChannel);
  }
}

std::optional<WaveDevice> WaveDevice::Open(std::string_view programPath) {
  std::vector<std::uint8_t> data;
  // An unreadable file leaves the data empty, so OpenImage rejects it after reporting the open.
  if (std::optional<std::string> bytes = ReadWholeFile(programPath)) {
    data.assign(bytes->begin(), bytes->end());
  }
  return OpenImage(programPath, std::move(data));
}

std::optional<WaveDevice> WaveDevice::OpenImage(std::string_view name,
                                                std::vector<std::uint8_t> wave) {
  std::optional<std::uint32_t> length = WaveDuration(wave);
  wm::StandInFor({EffectKind::WaveOpen, std::string(name), length.value_or(0), length ? 1u : 0u});
  if (!length) return std::nullopt;
  SoundState& state = State();
  // A new device starts stopped at position 0 with the next id.
  std::uint32_t id = ++state.lastId;
  DeviceState& device = state.devices[id];
  device.id = id;
  device.path = std::string(name);
  device.data = std::move(wave);
  device.length = *length;
  return WaveDevice(id);
}

// The moved-from object keeps id 0, which no device has because ids start at 1, so its Close does
// nothing.
WaveDevice::WaveDevice(WaveDevice&& other) noexcept : id_(std::exchange(other.id_, 0)) {}

WaveDevice& WaveDevice::operator=(WaveDevice&& other) noexcept {
  if (this != &other) {
    // The device held before is closed and notified before taking over the other one.
    Close();
    id_ = std::exchange(other.id_, 0);
  }
  return *this;
}

WaveDevice::~WaveDevice() {
  Close();
}

// A closed or moved-from device reports 0.
std::uint32_t WaveDevice::Length() const {
  auto found = State().devices.find(id_);
  return found == State().devices.end() ? 0 : found->second.length;
}

bool WaveDevice::Play(Window notify) {
  auto found = State().devices.find(id_);
  if (found == State().devices.end()) return false;
  DeviceState& device = found->second;
  SoundOutput* output = OutputFor({EffectKind::WavePlay, device.path, id_, device.position});
  // A running play is ended first and reported to its own notify window as superseded before the
  // new window replaces it.
  if (device.playing) {
    Halt(device, output);
    Notify(device, id_, sound_outcome::kSuperseded);
  }
  if (device.position >= device.length) device.position = device.length;
  device.notify = notify;
  device.playing = true;
  device.startedAt = TickCount();
  Window timer = TimerWindow(device, id_);
  // The timer, not the audio, marks the end: length 3000 at position 1700 gives 1300 ms. The
  // output's result is ignored.
  StartTimer(timer, kEndTimer, device.length - device.position);
  if (output) {
    if (device.position == 0) {
      output->Play(kFirstDeviceChannel + id_, device.data, false);
    } else {
      // A paused clip goes on where it stopped, not from its start.
      std::vector<std::uint8_t> rest = WaveFrom(device.data, device.position);
      output->Play(kFirstDeviceChannel + id_, rest, false);
    }
  }
  return true;
}

bool WaveDevice::SeekStart() {
  return Seek(0);
}

// Ends a running play as aborted and sets the position without resuming; the position is clamped,
// so Seek(5000) on a 3000 ms clip gives 3000.
bool WaveDevice::Seek(std::uint32_t ms) {
  auto found = State().devices.find(id_);
  if (found == State().devices.end()) return false;
  DeviceState& device = found->second;
  SoundOutput* output = OutputFor({EffectKind::WaveSeekStart, device.path, id_, ms});
  if (device.playing) {
    Halt(device, output);
    Notify(device, id_, sound_outcome::kAborted);
  }
  device.position = std::min(ms, device.length);
  return true;
}

bool WaveDevice::Stop() {
  auto found = State().devices.find(id_);
  if (found == State().devices.end()) return false;
  DeviceState& device = found->second;
  SoundOutput* output = OutputFor({EffectKind::WaveStop, device.path, id_, 0});
  // The position is kept, so the next Play resumes where this stopped.
  if (device.playing) {
    Halt(device, output);
    Notify(device, id_, sound_outcome::kAborted);
  }
  return true;
}

void WaveDevice::Close() {
  auto found = State().devices.find(id_);
  if (found == State().devices.end()) return;
  DeviceState& device = found->second;
  SoundOutput* output = OutputFor({EffectKind::WaveClose, device.path, id_, 0});
  if (device.playing) {
    Halt(device, output);
    Notify(device, id_, sound_outcome::kAborted);
  }
  // The timer window is destroyed only while windowing is started.
  if (IsWindowingStarted() && IsWindow(device.timer)) DestroyWindow(device.timer);
  State().devices.erase(found);
  // With id 0 a second Close, or the destructor, finds nothing.
  id_ = 0;
}

// Follows the flag, which the end timer clears, not the audio itself.
bool WaveDevice::IsPlaying() const {
  auto found = State().devices.find(id_);
  return found != State().devices.end() && found->second.playing;
}

}  // namespace plat
