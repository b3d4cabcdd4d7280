// Additive and noise synthesis into a float track.
#include "synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace lexo::disk::media {
namespace {

// Synth keeps one float track, sized at construction, and Tone, Glide, Noise and Murmur each add
// into the span of samples that Index picks, so overlapping calls mix rather than overwrite. Level
// gives every voice its attack, decay and release shape. NextNoise is one xorshift state shared by
// Noise and Murmur, so the order of those calls changes which samples each gets. Finish then
// scales the mix to the peak and converts it to 16-bit PCM.
constexpr double kTwoPi = 2 * std::numbers::pi;
constexpr double kEdgeFade = 0.004;  // seconds

}  // namespace

double NoteFrequency(int note) {
  // Twelve notes double the pitch: note 81 gives 440 × 2^(12/12) = 880 Hz.
  return 440.0 * std::pow(2.0, (note - 69) / 12.0);
}

Synth::Synth(double seconds, int rate)
    : rate_(rate), track_(static_cast<std::size_t>(std::max(0.0, seconds) * rate), 0.0) {}

double Synth::NextNoise() {
  // A 32-bit xorshift step; a nonzero state never becomes zero, so the sequence never sticks.
  seed_ ^= seed_ << 13;
  seed_ ^= seed_ >> 17;
  seed_ ^= seed_ << 5;
  // Dividing the unsigned state by 2^31 gives 0 to under 2, so the result lies in [-1, 1).
  return static_cast<double>(seed_) / 2147483648.0 - 1.0;
}

std::size_t Synth::Index(double seconds) const {
  // Clamping keeps a negative start at sample 0 and an end past the track at its size; the end
  // index is exclusive, so a zero length writes nothing.
  return static_cast<std::size_t>(
      std::clamp(seconds * rate_, 0.0, static_cast<double>(track_.size())));
}

double Synth::Level(const Envelope& envelope, double t, double length) {
  // A linear ramp over the attack: with attack 0.01 s, t = 0.005 gives 0.5.
  double level = envelope.attack > 0 && t < envelope.attack ? t / envelope.attack : 1.0;
  if (envelope.decay > 0 && t > envelope.attack)
    level *= std::exp(-(t - envelope.attack) / envelope.decay);
  double left = length - t;
  // The release scales linearly to zero over the note's last `release` seconds.
  if (envelope.release > 0 && left < envelope.release)
    level *= std::max(0.0, left / envelope.release);
  return level;
}

void Synth::Tone(double start, double length, double frequency, double amplitude,
                 std::initializer_list<Partial> partials, const Envelope& envelope, double vibrato,
                 double vibratoRate) {
  std::size_t first = Index(start), last = Index(start + length);
  std::vector<double> phase(partials.size(), 0.0);
  for (std::size_t i = first; i < last; ++i) {
    double t = static_cast<double>(i - first) / rate_;
    double level = Level(envelope, t, length) * amplitude;
    double swing = vibrato > 0 ? 1 + vibrato * std::sin(kTwoPi * vibratoRate * t) : 1;
    double sum = 0;
    std::size_t k = 0;
    for (const Partial& p : partials) {
      // Each partial accumulates its own phase, so vibrato bends the pitch without jumps in the
      // wave.
      phase[k] += kTwoPi * frequency * p.ratio * swing / rate_;
      double own = p.decay > 0 ? std::exp(-t / p.decay) : 1.0;
      sum += p.amplitude * own * std::sin(phase[k]);
      ++k;
    }
    track_[i] += level * sum;
  }
}

void Synth::Glide(double start, double length, double from, double to, double amplitude,
                  const Envelope& envelope) {
  std::size_t first = Index(start), last = Index(start + length);
  double phase = 0, smooth = 0;
  for (std::size_t i = first; i < last; ++i) {
    double t = static_cast<double>(i - first) / rate_;
    double frequency = from + (to - from) * t / length;
    phase += frequency / rate_;
    // Phase is kept in [0, 1) so the sawtooth 2·phase−1 spans -1 to 1.
    phase -= std::floor(phase);
    double saw = 2 * phase - 1;
    // A fixed one-pole low-pass with coefficient 0.25 rounds off the sawtooth's edges.
    smooth += (saw - smooth) * 0.25;
    track_[i] += Level(envelope, t, length) * amplitude * smooth;
  }
}

void Synth::Noise(double start, double length, double amplitude, double cutoff,
                  const Envelope& envelope) {
  std::size_t first = Index(start), last = Index(start + length);
  // The standard one-pole coefficient for `cutoff`; alpha 1 copies the noise through unfiltered.
  double alpha = cutoff > 0 ? 1 - std::exp(-kTwoPi * cutoff / rate_) : 1;
  double smooth = 0;
  for (std::size_t i = first; i < last; ++i) {
    double t = static_cast<double>(i - first) / rate_;
    smooth += (NextNoise() - smooth) * alpha;
    track_[i] += Level(envelope, t, length) * amplitude * smooth;
  }
}

void Synth::Murmur(double start, double length, double amplitude, double cutoff, double swell) {
  std::size_t first = Index(start), last = Index(start + length);
  double alpha = 1 - std::exp(-kTwoPi * cutoff / rate_);
  double smooth = 0, second = 0, curve = 0, target = 0;
  // A new swell target is drawn every quarter second, and `curve` creeps toward it by 0.0004 of
  // the gap per sample.
  const std::size_t step = static_cast<std::size_t>(rate_ / 4);
  for (std::size_t i = first; i < last; ++i) {
    if ((i - first) % step == 0) target = NextNoise() * swell;
    curve += (target - curve) * 0.0004;
    double t = static_cast<double>(i - first) / rate_;
    smooth += (NextNoise() - smooth) * alpha;
    second += (smooth - second) * alpha;  // two poles: a softer hiss
    Envelope fade{0.4, 0, 0.4};
    track_[i] += Level(fade, t, length) * amplitude * (1 + curve) * second;
  }
}

Pcm Synth::Finish(double peak) const {
  double loudest = 0;
  for (double s : track_) loudest = std::max(loudest, std::abs(s));
  // An all-silent track gets scale 0 and yields zeros.
  double scale = loudest > 0 ? peak * 32767.0 / loudest : 0;
  Pcm pcm;
  pcm.rate = rate_;
  pcm.samples.resize(track_.size());
  const auto fade = static_cast<std::size_t>(kEdgeFade * rate_);
  for (std::size_t i = 0; i < track_.size(); ++i) {
    double edge = 1;
    if (i < fade) edge = static_cast<double>(i) / fade;
    // The fades reach exactly 0 at the first and last sample, so looping joins at silence.
    if (track_.size() - i <= fade)
      edge = std::min(edge, static_cast<double>(track_.size() - 1 - i) / fade);
    pcm.samples[i] = static_cast<std::int16_t>(
        std::lround(std::clamp(track_[i] * scale * edge, -32767.0, 32767.0)));
  }
  return pcm;
}

}  // namespace lexo::disk::media
