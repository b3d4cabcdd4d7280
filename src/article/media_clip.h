// The clips the media window plays, read from their files: PCM WAVE sounds, Motion-JPEG AVI
// videos with an optional PCM track, and 8-bit BMP animation strips. The reader decides once
// what a file is; anything it cannot honestly play is a clip of kind Unplayable with a reason.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "window/dib.h"

namespace lexo {

enum class ClipKind { Unplayable, Sound, Video, Strip };

inline constexpr std::int32_t kMaxClipFrameSide = 4096;
inline constexpr std::uint32_t kDefaultStripDelayMs = 100;
// Larger files are not read at all: a clip of the disk is a few megabytes.
inline constexpr std::uint64_t kMaxClipFileBytes = 256u << 20;

struct ClipFrameSpan {
  std::size_t offset = 0;
  std::size_t size = 0;
};

class MediaClip {
 public:
  ClipKind Kind() const { return kind_; }
  bool Playable() const { return kind_ != ClipKind::Unplayable; }
  // Why the clip does not play (empty for a playable one).
  const std::string& Problem() const { return problem_; }

  // The frames' size (the stream's, or a strip's tile); 0 for sounds.
  std::int32_t Width() const { return width_; }
  std::int32_t Height() const { return height_; }
  int FrameCount() const { return static_cast<int>(frames_.size()); }
  std::uint32_t FrameMs() const { return static_cast<std::uint32_t>(frameMicros_ / 1000); }
  // Milliseconds of the whole clip: the sound's length, or frames times the frame time.
  std::uint32_t DurationMs() const;
  // The frame shown at a time from the start (strips loop; videos stop at the last frame).
  int FrameAt(std::uint32_t ms) const;

  // A whole RIFF WAVE image of the sound (the file of a .wav, the AVI's track rebuilt); empty
  // when the clip has no sound.
  std::span<const std::uint8_t> Wave() const { return wave_; }
  // Peaks of the sound in `columns` equal parts, 0 to 1000, for drawing its waveform.
  std::vector<int> Peaks(int columns) const;

  // Decodes frame `index` into `out`; false (and `out` untouched) for a damaged frame, so the
  // caller keeps showing the previous one.
  bool DecodeFrame(int index, Dib& out) const;

  // An unplayable clip and why.
  static MediaClip Refused(std::string problem);

  friend MediaClip ReadMediaClip(std::span<const std::uint8_t> bytes, std::string_view name,
                                 std::uint32_t delayMs);

 private:
  void BuildWave(std::span<const std::uint8_t> samples);
  bool ReadWave(std::span<const std::uint8_t> bytes);
  bool ReadAvi();
  bool ReadStrip(std::uint32_t delayMs);
  bool DecodeStripFrame(int index, Dib& out) const;

  ClipKind kind_ = ClipKind::Unplayable;
  std::string problem_;
  std::vector<std::uint8_t> data_;  // the file, for videos and strips
  std::vector<std::uint8_t> wave_;
  std::vector<ClipFrameSpan> frames_;
  std::int32_t width_ = 0;
  std::int32_t height_ = 0;
  std::uint64_t frameMicros_ = 0;
  std::uint32_t soundRate_ = 0;
  int soundChannels_ = 0;
  int soundBits_ = 0;
  std::size_t soundData_ = 0;  // where the samples start in wave_
  std::int64_t stripStride_ = 0;
  int tileLength_ = 0;
};

// The clip of a file's bytes; `name` decides the kind by its extension (.wav, .avi, .bmp) and
// `delayMs` is a strip's time per frame (0: the default).
MediaClip ReadMediaClip(std::span<const std::uint8_t> bytes, std::string_view name,
                        std::uint32_t delayMs = 0);
// The same for a file of the disk (a program path); a missing file is unplayable.
MediaClip OpenMediaClip(std::string_view path, std::uint32_t delayMs = 0);

// "file[,milliseconds per frame]" as an embedded media window's parameter gives it.
struct MediaParameter {
  std::string file;
  std::uint32_t delayMs = 0;  // 0: not given
};
MediaParameter ParseMediaParameter(std::string_view parameter);

}  // namespace lexo
