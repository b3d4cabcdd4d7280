// The sound player: the click and the wave resources, and the bytes of what plays.
#include "shell/sound_player.h"

#include "plat/resource.h"

namespace lexo {

SoundPlayer::SoundPlayer() {
  std::vector<unsigned char> click = plat::LoadResource(kClickSound, plat::ResourceKind::Wave);
  click_.assign(click.begin(), click.end());
}

// Whatever still plays reads bytes this object owns.
SoundPlayer::~SoundPlayer() {
  plat::StopSound();
}

bool SoundPlayer::Play(int number, plat::SoundMode mode) {
  if (number == 0) {
    plat::StopSound();
    playing_.clear();
    return true;
  }
  if (number == 1) {
    if (click_.empty()) return false;
    return plat::PlayWave(click_, mode);
  }
  // Stop first: the next bytes replace the ones the output may still be reading.
  plat::StopSound();
  std::vector<unsigned char> wave = plat::LoadResource(number, plat::ResourceKind::Wave);
  playing_.assign(wave.begin(), wave.end());
  if (playing_.empty()) return false;
  return plat::PlayWave(playing_, mode);
}

}  // namespace lexo
