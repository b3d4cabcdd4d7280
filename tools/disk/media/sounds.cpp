// Sound recipes: each builds its clip note by note.
#include "sounds.h"

#include <array>

#include "synth.h"

namespace lexo::disk::media {
namespace {

// A starting pistol: a sharp crack of bright noise over a short low thump, then the echo of a
// stadium.
Pcm StartShot() {
  Synth s(1.6);
  s.Noise(0.05, 0.35, 1.0, 0, {0.001, 0.03, 0.05});
  s.Noise(0.05, 0.6, 0.6, 900, {0.002, 0.09, 0.1});
  s.Tone(0.05, 0.3, 70, 0.5, {{1, 1}, {2, 0.3}}, {0.002, 0.06, 0.05});
  s.Noise(0.19, 1.3, 0.12, 1500, {0.05, 0.35, 0.3});
  return s.Finish(0.85);
}

// A referee's pea whistle: a short blast and a long one, trilled by the pea.
Pcm Whistle() {
  Synth s(2.0);
  auto blast = [&](double at, double length) {
    s.Tone(at, length, 2900, 0.8, {{1, 1}, {2, 0.12}}, {0.015, 0, 0.04}, 0.025, 28);
    s.Noise(at, length, 0.08, 6000, {0.015, 0, 0.04});
  };
  blast(0.1, 0.25);
  blast(0.55, 1.1);
  return s.Finish(0.7);
}

// An opening fanfare of two trumpets: a rising call and a held chord.
Pcm Fanfare() {
  Synth s(4.0);
  const auto brass = {Partial{1, 1},   Partial{2, 0.7},  Partial{3, 0.5},
                      Partial{4, 0.3}, Partial{5, 0.18}, Partial{6, 0.1}};
  struct Note {
    double at, length;
    int note;
  };
  const Note call[] = {{0.10, 0.18, 67}, {0.30, 0.18, 67}, {0.50, 0.18, 67}, {0.70, 0.55, 72},
                       {1.30, 0.18, 71}, {1.50, 0.18, 72}, {1.70, 0.40, 76}, {2.15, 1.60, 79}};
  for (const Note& n : call) {
    Envelope e{0.03, 0, 0.08};
    s.Tone(n.at, n.length, NoteFrequency(n.note), 0.5, brass, e, 0.003, 5.5);
  }
  // The second trumpet holds the chord under the last note.
  s.Tone(2.15, 1.60, NoteFrequency(72), 0.35, brass, {0.05, 0, 0.3}, 0.003, 5);
  s.Tone(2.15, 1.60, NoteFrequency(76), 0.3, brass, {0.05, 0, 0.3}, 0.003, 5);
  s.Tone(2.15, 1.60, NoteFrequency(48), 0.3, {{1, 1}, {2, 0.4}}, {0.05, 0, 0.4});
  return s.Finish(0.8);
}

// The last-lap bell, rung four times: a hand bell's inharmonic partials.
Pcm LapBell() {
  Synth s(3.2);
  for (int i = 0; i < 4; ++i) {
    s.Tone(
        0.05 + i * 0.42, 1.6, 1320, 0.6,
        {{1, 1, 0.8}, {2.0, 0.5, 0.5}, {2.76, 0.45, 0.35}, {5.4, 0.25, 0.15}, {8.93, 0.12, 0.08}},
        {0.002, 0, 0.3});
  }
  return s.Finish(0.75);
}

// The boxing bell between rounds: one deep strike with a long ring.
Pcm Gong() {
  Synth s(3.0);
  s.Tone(0.05, 2.9, 520, 0.8,
         {{1, 1, 1.5}, {1.51, 0.6, 1.0}, {2.35, 0.4, 0.7}, {3.16, 0.25, 0.4}, {4.72, 0.15, 0.2}},
         {0.002, 0, 0.4}, 0.0015, 4);
  s.Noise(0.05, 0.08, 0.3, 3000, {0.001, 0.02, 0.02});
  return s.Finish(0.8);
}

// The siren that ends a hockey period: two reed tones a fifth apart.
Pcm Siren() {
  Synth s(2.4);
  s.Glide(0.05, 2.2, 230, 236, 0.6, {0.12, 0, 0.25});
  s.Glide(0.05, 2.2, 345, 352, 0.45, {0.12, 0, 0.25});
  s.Tone(0.05, 2.2, 115, 0.25, {{1, 1}, {2, 0.5}}, {0.12, 0, 0.25});
  return s.Finish(0.75);
}

// The murmur of full stands with a swell of cheering in the middle.
Pcm Crowd() {
  Synth s(4.5);
  s.Murmur(0.0, 4.5, 0.9, 700, 0.5);
  s.Murmur(1.6, 1.8, 0.8, 1800, 0.8);
  s.Noise(1.8, 1.4, 0.08, 2500, {0.3, 0, 0.6});
  return s.Finish(0.6);
}

// The start countdown of a timing system: three short beeps and a long higher one.
Pcm Beeps() {
  Synth s(3.6);
  for (int i = 0; i < 3; ++i) s.Tone(0.2 + i, 0.15, 880, 0.6, {{1, 1}, {3, 0.1}}, {0.005, 0, 0.01});
  s.Tone(3.2, 0.35, 1760, 0.6, {{1, 1}, {3, 0.1}}, {0.005, 0, 0.02});
  return s.Finish(0.6);
}

// Soft chords that loop under the timeline panel's article panel, one per range.
Pcm Pad(std::array<int, 4> chord, double pulse) {
  Synth s(4.0);
  for (int note : chord) {
    s.Tone(0.0, 4.0, NoteFrequency(note), 0.25, {{1, 1}, {2, 0.25}, {3, 0.08}}, {0.6, 0, 0.6},
           0.002, pulse);
  }
  return s.Finish(0.45);
}
Pcm PadAncient() {
  return Pad({50, 57, 62, 69}, 3.0);
}
Pcm PadSummer() {
  return Pad({60, 64, 67, 72}, 4.0);
}
Pcm PadWinter() {
  return Pad({57, 64, 69, 72}, 2.5);
}

// The sound under the relay clip: stands and a far starting shot.
Pcm RelayTrack() {
  Synth s(6.0);
  s.Murmur(0.0, 6.0, 0.7, 800, 0.4);
  s.Murmur(3.0, 2.8, 0.6, 1600, 0.7);
  s.Noise(0.2, 0.3, 0.5, 0, {0.001, 0.03, 0.05});
  return s.Finish(0.55);
}

constexpr std::array kRecipes = {
    SoundRecipe{"start", StartShot}, SoundRecipe{"whistle", Whistle},
    SoundRecipe{"fanfare", Fanfare}, SoundRecipe{"bell", LapBell},
    SoundRecipe{"gong", Gong},       SoundRecipe{"siren", Siren},
    SoundRecipe{"crowd", Crowd},     SoundRecipe{"beeps", Beeps},
    SoundRecipe{"pa0", PadAncient},  SoundRecipe{"pa1", PadSummer},
    SoundRecipe{"pa2", PadWinter},   SoundRecipe{"relay", RelayTrack},
};

}  // namespace

std::span<const SoundRecipe> SoundRecipes() {
  return kRecipes;
}

std::optional<Pcm> MakeSound(std::string_view name) {
  for (const SoundRecipe& recipe : kRecipes) {
    if (recipe.name == name) return recipe.make();
  }
  return std::nullopt;
}

}  // namespace lexo::disk::media
