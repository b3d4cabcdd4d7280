// What the program asks of the host outside its windows: programs, documents, the web browser,
// sounds, help and the bell. Each request passes the running backend first, which may stand in
// for it (Backend::StandInFor): that is how headless runs record requests and stay silent.
#pragma once

#include <cstdint>
#include <string>

namespace plat {

enum class EffectKind {
  OpenUrl,
  ShellOpen,
  RunProgram,
  PlaySound,
  StopSound,
  WaveOpen,
  WavePlay,
  WaveSeekStart,
  WaveStop,
  WaveClose,
  Help,
  Beep,
};

struct Effect {
  EffectKind kind = EffectKind::Beep;
  std::string target;        // address, path, help file or sound source
  std::uint32_t number = 0;  // help context, sound or device number, show mode
  std::uint32_t detail = 0;  // help style, sound mode, wait flag
  friend bool operator==(const Effect&, const Effect&) = default;
};

}  // namespace plat
