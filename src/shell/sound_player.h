// The program's sound player: the click (WAVE 163) loaded once, any other wave resource loaded
// when asked for and kept while it may still be playing.
#pragma once

#include <cstdint>
#include <vector>

#include "plat/sound.h"

namespace lexo {

inline constexpr int kClickSound = 163;

class SoundPlayer {
 public:
  SoundPlayer();
  ~SoundPlayer();
  SoundPlayer(const SoundPlayer&) = delete;
  SoundPlayer& operator=(const SoundPlayer&) = delete;

  // 0 stops what plays; 1 plays the click; n plays wave resource n. False when there is
  // nothing to play.
  bool Play(int number, plat::SoundMode mode);

  bool HasClick() const { return !click_.empty(); }
  // The bytes of the sound last started from a resource; empty after a stop.
  const std::vector<std::uint8_t>& Playing() const { return playing_; }

 private:
  std::vector<std::uint8_t> click_;
  // Kept until the next play or stop: an asynchronous play reads it after Play returns.
  std::vector<std::uint8_t> playing_;
};

}  // namespace lexo
