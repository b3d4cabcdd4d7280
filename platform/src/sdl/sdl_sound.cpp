// The sound output over one SDL audio device: each channel holds a decoded copy of its wave in
// the device format, and the audio callback mixes the channels. The callback touches only those
// buffers; a buffer is freed on the GUI thread after it left the mix under the device lock.
#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "plat/sdl.h"
#include "plat/sound.h"

namespace plat::sdl {
namespace {

struct Voice {
  std::vector<std::int16_t> samples;  // interleaved, device format
  std::size_t position = 0;           // touched by the audio thread only while mixed
  std::atomic<bool> finished = false;
};

class SdlSoundOutput final : public SoundOutput {
 public:
  SdlSoundOutput() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
    initialised_ = true;
    SDL_AudioSpec wanted{};
    wanted.freq = 44100;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 2;
    wanted.samples = 1024;
    wanted.callback = &SdlSoundOutput::Callback;
    wanted.userdata = this;
    // SDL converts to whatever the device really takes; the mix stays 16-bit stereo.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &spec_, 0);
    if (device_ != 0) SDL_PauseAudioDevice(device_, 0);
  }

  ~SdlSoundOutput() override {
    if (device_ != 0) SDL_CloseAudioDevice(device_);
    voices_.clear();
    if (initialised_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  bool Play(SoundChannel channel, std::span<const std::uint8_t> wave, bool wait) override {
    // No device: silence, as on a host without speakers (the layer checked it is a wave).
    if (device_ == 0) return true;
    std::shared_ptr<Voice> voice = Decode(wave);
    if (!voice) return false;
    std::shared_ptr<Voice> old;
    SDL_LockAudioDevice(device_);
    old = std::exchange(voices_[channel], voice);
    SDL_UnlockAudioDevice(device_);
    old.reset();  // out of the mix: the audio thread no longer reads it
    if (wait) {
      while (!voice->finished.load()) SDL_Delay(5);
    }
    Collect();
    return true;
  }

  void Stop(SoundChannel channel) override {
    if (device_ == 0) return;
    std::shared_ptr<Voice> old;
    SDL_LockAudioDevice(device_);
    auto found = voices_.find(channel);
    if (found != voices_.end()) {
      old = std::move(found->second);
      voices_.erase(found);
    }
    SDL_UnlockAudioDevice(device_);
  }

  bool HasDevice() const { return device_ != 0; }

 private:
  // Decodes any wave SDL reads (PCM 8/16/32-bit, float, ADPCM, A-law, mu-law) into a copy in
  // the device format.
  std::shared_ptr<Voice> Decode(std::span<const std::uint8_t> wave) {
    if (!initialised_ || wave.empty()) return nullptr;
    SDL_RWops* in = SDL_RWFromConstMem(wave.data(), static_cast<int>(wave.size()));
    if (!in) return nullptr;
    SDL_AudioSpec source{};
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV_RW(in, 1, &source, &buffer, &length)) return nullptr;
    auto voice = std::make_shared<Voice>();
    int frequency = device_ != 0 ? spec_.freq : 44100;
    SDL_AudioCVT convert;
    int built = SDL_BuildAudioCVT(&convert, source.format, source.channels, source.freq,
                                  AUDIO_S16SYS, 2, frequency);
    if (built < 0) {
      SDL_FreeWAV(buffer);
      return nullptr;
    }
    std::vector<std::uint8_t> work(static_cast<std::size_t>(length) *
                                   std::max(1, convert.len_mult));
    std::memcpy(work.data(), buffer, length);
    SDL_FreeWAV(buffer);
    convert.buf = work.data();
    convert.len = static_cast<int>(length);
    if (built > 0 && SDL_ConvertAudio(&convert) != 0) return nullptr;
    std::size_t bytes = built > 0 ? static_cast<std::size_t>(convert.len_cvt) : length;
    voice->samples.resize(bytes / sizeof(std::int16_t));
    std::memcpy(voice->samples.data(), work.data(), voice->samples.size() * sizeof(std::int16_t));
    return voice;
  }

  // Drops finished voices (their channels fell silent on their own).
  void Collect() {
    std::vector<std::shared_ptr<Voice>> done;
    SDL_LockAudioDevice(device_);
    for (auto it = voices_.begin(); it != voices_.end();) {
      if (it->second->finished.load()) {
        done.push_back(std::move(it->second));
        it = voices_.erase(it);
      } else {
        ++it;
      }
    }
    SDL_UnlockAudioDevice(device_);
  }

  static void Callback(void* self, Uint8* stream, int length) {
    static_cast<SdlSoundOutput*>(self)->Mix(reinterpret_cast<std::int16_t*>(stream),
                                            static_cast<std::size_t>(length) / 2);
  }

  void Mix(std::int16_t* out, std::size_t count) {
    mix_.assign(count, 0);
    for (auto& [channel, voice] : voices_) {
      if (voice->finished.load()) continue;
      std::size_t left = voice->samples.size() - voice->position;
      std::size_t take = std::min(left, count);
      const std::int16_t* from = voice->samples.data() + voice->position;
      for (std::size_t i = 0; i < take; ++i) mix_[i] += from[i];
      voice->position += take;
      if (voice->position >= voice->samples.size()) voice->finished.store(true);
    }
    for (std::size_t i = 0; i < count; ++i) {
      out[i] = static_cast<std::int16_t>(std::clamp(mix_[i], -32768, 32767));
    }
  }

  bool initialised_ = false;
  SDL_AudioDeviceID device_ = 0;
  SDL_AudioSpec spec_{};
  std::map<SoundChannel, std::shared_ptr<Voice>> voices_;  // guarded by the device lock
  std::vector<int> mix_;                                   // audio thread only
};

}  // namespace

std::unique_ptr<SoundOutput> CreateSoundOutput() {
  return std::make_unique<SdlSoundOutput>();
}

}  // namespace plat::sdl
