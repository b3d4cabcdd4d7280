// The clip reader: which files play and which get the honest still, frame timing, the sound
// track rebuilt as a wave, and a fixed sample of damaged clips that must never crash it.
#include <gtest/gtest.h>

#include <random>

#include "article/media_clip.h"
#include "article/media_files.h"
#include "plat/sound.h"

namespace lexo {
namespace {

using testing::AviLayout;
using testing::Bytes;
using testing::MakeAvi;
using testing::MakeStrip;
using testing::MakeWave;
using testing::Tone;

// 3000 ms of tone at 8000 Hz matches the default video's length: 30 frames at 10 per second.
AviLayout WithSound() {
  AviLayout avi;
  avi.sound = Tone(8000, 3000);
  return avi;
}

// Any codec code other than MJPG makes the clip unplayable.
AviLayout OtherCodec() {
  AviLayout avi;
  avi.codec = "DIV3";
  return avi;
}

// The header claims 5000 by 4000 while the frames stay 64 by 48, and the reader refuses the clip.
AviLayout HugeFrames() {
  AviLayout avi;
  avi.headerWidth = 5000;
  avi.headerHeight = 4000;
  return avi;
}

// Keeps the first two thirds, so 300 bytes become 200 and the chunk sizes then point past the end.
Bytes Cut(Bytes bytes) {
  bytes.resize(bytes.size() * 2 / 3);
  return bytes;
}

struct ClipCase {
  const char* label;
  std::string name;
  Bytes bytes;
  ClipKind kind;
  std::uint32_t durationMs;
  bool sound;
};

// The name's extension chooses the reader, in any case, so AVI bytes named .wav are refused.
// Durations follow the content: 30 frames at 100 ms give 3000, and strips get 100 ms per tile when
// no delay is given, so 8 tiles give 800. A strip 2 pixels wide with 4 tiles is 8 pixels long, too
// short for a stored count of 9.
std::vector<ClipCase> ClipCases() {
  return {
      {"good mjpeg", "v.avi", MakeAvi({}), ClipKind::Video, 3000, false},
      {"mjpeg with pcm track", "v.avi", MakeAvi(WithSound()), ClipKind::Video, 3000, true},
      {"other codec", "v.avi", MakeAvi(OtherCodec()), ClipKind::Unplayable, 0, false},
      {"cut avi", "v.avi", Cut(MakeAvi({})), ClipKind::Unplayable, 0, false},
      {"huge frame size", "v.avi", MakeAvi(HugeFrames()), ClipKind::Unplayable, 0, false},
      {"avi named in capitals", "V.AVI", MakeAvi({}), ClipKind::Video, 3000, false},
      {"wave", "s.wav", MakeWave(8000, Tone(8000, 1500)), ClipKind::Sound, 1500, true},
      {"compressed wave", "s.wav", MakeWave(8000, Tone(8000, 1500), 2), ClipKind::Unplayable, 0,
       false},
      {"cut wave", "s.wav", Cut(MakeWave(8000, Tone(8000, 1500))), ClipKind::Unplayable, 0, false},
      {"strip of 8", "a.bmp", MakeStrip(20, 16, 8), ClipKind::Strip, 800, false},
      {"strip of 1", "a.bmp", MakeStrip(20, 16, 1), ClipKind::Strip, 100, false},
      {"strip with tile count 0", "a.bmp", MakeStrip(20, 16, 4, 0), ClipKind::Unplayable, 0, false},
      {"strip with tile count past its length", "a.bmp", MakeStrip(2, 16, 4, 9),
       ClipKind::Unplayable, 0, false},
      {"24-bit picture", "a.bmp", testing::SolidBmp(20, 16, 0x808080), ClipKind::Unplayable, 0,
       false},
      {"swf", "f.swf", Bytes{'F', 'W', 'S', 9, 0, 0, 0, 0}, ClipKind::Unplayable, 0, false},
      {"avi bytes named .wav", "v.wav", MakeAvi({}), ClipKind::Unplayable, 0, false},
      {"empty", "v.avi", Bytes{}, ClipKind::Unplayable, 0, false},
  };
}

TEST(MediaClipTable, PlayableOrRefusedWithAReason) {
  for (const ClipCase& c : ClipCases()) {
    SCOPED_TRACE(c.label);
    MediaClip clip = ReadMediaClip(c.bytes, c.name);
    EXPECT_EQ(clip.Kind(), c.kind);
    // A clip has an empty problem exactly when it plays. A clip with sound also yields a wave that
    // WaveDuration can parse.
    EXPECT_EQ(clip.Problem().empty(), clip.Playable());
    EXPECT_EQ(clip.DurationMs(), c.durationMs);
    EXPECT_EQ(!clip.Wave().empty(), c.sound);
    if (c.sound) {
      EXPECT_TRUE(plat::WaveDuration(clip.Wave()).has_value());
    }
  }
}

TEST(MediaClipTable, MissingFileIsRefused) {
  MediaClip clip = OpenMediaClip("\\no\\such\\clip.avi");
  EXPECT_FALSE(clip.Playable());
  EXPECT_EQ(clip.Problem(), "the file is missing");
}

TEST(MediaClipFrames, VideoFramesFollowTheTimeAndStopAtTheLast) {
  MediaClip clip = ReadMediaClip(MakeAvi({}), "v.avi");
  ASSERT_EQ(clip.Kind(), ClipKind::Video);
  // Frames last 1000 / 10 = 100 ms. The frame at a time is ms / 100, so 99 gives 0 and 2500 gives
  // 25, and 9000 stops at the last frame, 29.
  EXPECT_EQ(clip.FrameMs(), 100u);
  const std::pair<std::uint32_t, int> cases[] = {
      {0, 0}, {99, 0}, {1000, 10}, {2500, 25}, {9000, 29}};
  for (auto [ms, frame] : cases) EXPECT_EQ(clip.FrameAt(ms), frame) << ms;
}

TEST(MediaClipFrames, StripsLoopAtTheirDelay) {
  MediaClip clip = ReadMediaClip(MakeStrip(20, 16, 8), "a.bmp", 50);
  ASSERT_EQ(clip.Kind(), ClipKind::Strip);
  EXPECT_EQ(clip.Width(), 20);
  EXPECT_EQ(clip.Height(), 16);
  // With a 50 ms delay the 8 tiles loop every 400 ms: 120 gives tile 2, 400 wraps to 0 and 450
  // gives 1.
  const std::pair<std::uint32_t, int> cases[] = {{0, 0}, {120, 2}, {400, 0}, {450, 1}};
  for (auto [ms, frame] : cases) EXPECT_EQ(clip.FrameAt(ms), frame) << ms;
  Dib frame;
  ASSERT_TRUE(clip.DecodeFrame(3, frame));
  EXPECT_EQ(frame.Width(), 20);
  EXPECT_EQ(frame.Height(), 16);
  plat::DeviceBitmap pixels = frame.ToDevice();
  // Tile 3 is painted with palette index 3, whose colour is FrameColour(3).
  EXPECT_EQ(pixels.ColourAt(5, 5), testing::FrameColour(3));
}

TEST(MediaClipFrames, DamagedFrameLeavesTheOutputAlone) {
  AviLayout avi;
  avi.damaged = {4};
  MediaClip clip = ReadMediaClip(MakeAvi(avi), "v.avi");
  ASSERT_EQ(clip.Kind(), ClipKind::Video);
  Dib frame;
  ASSERT_TRUE(clip.DecodeFrame(3, frame));
  // The failed decode leaves frame 3's picture in the output, and frames past the end or below 0
  // also fail.
  EXPECT_FALSE(clip.DecodeFrame(4, frame));
  EXPECT_EQ(frame.Width(), avi.width);  // frame 3 still there
  EXPECT_FALSE(clip.DecodeFrame(30, frame));
  EXPECT_FALSE(clip.DecodeFrame(-1, frame));
}

TEST(MediaClipFrames, DamagedFirstFrameIsNotPlayable) {
  AviLayout avi;
  avi.damaged = {0};
  EXPECT_FALSE(ReadMediaClip(MakeAvi(avi), "v.avi").Playable());
}

TEST(MediaClipSound, TrackBecomesAWaveOfItsLength) {
  MediaClip clip = ReadMediaClip(MakeAvi(WithSound()), "v.avi");
  ASSERT_EQ(clip.Kind(), ClipKind::Video);
  EXPECT_EQ(plat::WaveDuration(clip.Wave()), 3000u);
  // The wave is split into 10 equal parts, each given its peak.
  std::vector<int> peaks = clip.Peaks(10);
  ASSERT_EQ(peaks.size(), 10u);
  // The tone swells and fades: loud in the middle, quiet at the ends.
  EXPECT_GT(peaks[5], 500);
  EXPECT_LT(peaks[0], peaks[5]);
}

TEST(MediaClipParameter, FileAndDelay) {
  struct Case {
    const char* text;
    const char* file;
    std::uint32_t delay;
  } cases[] = {
      {"Video\\anim_runner.bmp,100", "Video\\anim_runner.bmp", 100},
      {"\"Sound\\snd.wav\"", "Sound\\snd.wav", 0},
      {"Video\\a,b.avi", "Video\\a,b.avi", 0},
      {"x.bmp, 40", "x.bmp", 40},
      {"", "", 0},
  };
  for (const Case& c : cases) {
    // A trailing comma and number, spaces allowed, give the delay, and quotes around the name are
    // removed. A comma not followed by a number stays in the name, and empty text gives an empty
    // name and a delay of 0.
    MediaParameter p = ParseMediaParameter(c.text);
    EXPECT_EQ(p.file, c.file) << c.text;
    EXPECT_EQ(p.delayMs, c.delay) << c.text;
  }
}

// A fixed random sample of damaged clips in every run: bytes flipped, cut, sizes garbled.
TEST(MediaClipDamage, FixedSampleNeverCrashes) {
  const std::pair<Bytes, const char*> seeds[] = {
      {MakeAvi(WithSound()), "v.avi"},
      {MakeWave(8000, Tone(8000, 200)), "s.wav"},
      {MakeStrip(12, 10, 6), "a.bmp"},
  };
  // A fixed seed makes every run damage the seeds in the same way.
  std::mt19937 random(20261213);
  int played = 0;
  for (const auto& [seed, name] : seeds) {
    for (int round = 0; round < 150; ++round) {
      Bytes bytes = seed;
      // One to eight edits per round, each at a random position in what is left of the bytes.
      int edits = 1 + static_cast<int>(random() % 8);
      for (int e = 0; e < edits && !bytes.empty(); ++e) {
        std::size_t at = random() % bytes.size();
        switch (random() % 4) {
          case 0:
            bytes[at] ^= static_cast<std::uint8_t>(1 + random() % 255);
            break;
          case 1:
            // Cuts the bytes at the position; the loop condition stops editing once nothing is
            // left.
            bytes.resize(at);
            break;
          case 2:  // a size field garbled: four bytes of 0xFF
            // The bound keeps the four bytes inside a buffer that an earlier cut may have
            // shortened.
            for (std::size_t i = at; i < std::min(bytes.size(), at + 4); ++i) bytes[i] = 0xFF;
            break;
          default:
            bytes[at] = 0;
            break;
        }
      }
      MediaClip clip = ReadMediaClip(bytes, name, 30);
      if (!clip.Playable()) continue;
      ++played;
      Dib frame;
      for (int i = 0; i < clip.FrameCount(); i += 3) clip.DecodeFrame(i, frame);
      (void)clip.Peaks(37);
      (void)clip.FrameAt(1234567);
      // Whatever the damaged headers claim, a clip that plays never reports a side above
      // kMaxClipFrameSide.
      EXPECT_LE(clip.Width(), kMaxClipFrameSide);
      EXPECT_LE(clip.Height(), kMaxClipFrameSide);
    }
  }
  // Some damage lands in pixels or samples only: those clips still play.
  EXPECT_GT(played, 0);
}

}  // namespace
}  // namespace lexo
