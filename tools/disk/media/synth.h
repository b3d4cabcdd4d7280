// A small synthesiser for the disk's sounds: tones with harmonics, bell partials, noise
// bursts and filters mixed into a float track, then scaled into 16-bit PCM. Noise comes from
// a seeded generator of our own, so the same calls always give the same samples.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "wave_writer.h"

namespace lexo::disk::media {

// Attack, then exponential decay with the given time constant, cut to zero over the release
// at the end of the note (seconds).
struct Envelope {
  double attack = 0.01;
  double decay = 0;  // 0: hold the level
  double release = 0.02;
};

struct Partial {
  double ratio = 1;      // of the fundamental
  double amplitude = 1;  // relative
  double decay = 0;      // own time constant, 0: the envelope's
};

class Synth {
 public:
  explicit Synth(double seconds, int rate = kSampleRate);

  int Rate() const { return rate_; }
  std::size_t Length() const { return track_.size(); }

  // A note of summed sine partials; `vibrato` is a frequency swing (fraction) at `vibratoRate` Hz.
  void Tone(double start, double length, double frequency, double amplitude,
            std::initializer_list<Partial> partials, const Envelope& envelope = {},
            double vibrato = 0, double vibratoRate = 0);
  // A pitch sliding linearly from one frequency to another (a sawtooth softened by a one-pole
  // low-pass).
  void Glide(double start, double length, double from, double to, double amplitude,
             const Envelope& envelope = {});
  // White noise through a one-pole low-pass at `cutoff` Hz (0: unfiltered).
  void Noise(double start, double length, double amplitude, double cutoff,
             const Envelope& envelope);
  // A slowly swelling band of noise: the level follows a smooth random curve around `amplitude`.
  void Murmur(double start, double length, double amplitude, double cutoff, double swell);

  // The track scaled so that its loudest sample reaches `peak` (0..1 of full scale), with
  // short fades at both ends so that a loop clicks nowhere.
  Pcm Finish(double peak = 0.8) const;

 private:
  double NextNoise();
  std::size_t Index(double seconds) const;
  static double Level(const Envelope& envelope, double t, double length);

  int rate_;
  std::vector<double> track_;
  std::uint32_t seed_ = 0x2545F491;
};

// Equal-tempered pitch of a note number (69 = A4 = 440 Hz).
double NoteFrequency(int note);

}  // namespace lexo::disk::media
