// JPEG, WAVE and AVI files written for the disk, read back by the viewer's readers and by the
// inspectors of the disk checker; damaged copies are refused with a reason.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "media/avi_writer.h"
#include "media/jpeg_writer.h"
#include "media/media_check.h"
#include "media/wave_writer.h"
#include "plat/sound.h"
#include "window/dib.h"

namespace lexo::disk::media {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Serves a byte vector to the readers one slice at a time. It keeps only a reference, so the
// vector must outlive the reader, as each test's local bytes do.
class MemoryReader : public ByteReader {
 public:
  explicit MemoryReader(const Bytes& bytes) : bytes_(bytes) {}
  // Copies at most size bytes from the current position and advances by that many. A reader asking
  // for 100 bytes with 30 left gets 30, and every later call gets 0.
  long Read(void* buffer, long size) override {
    long left = static_cast<long>(bytes_.size() - at_);
    long n = std::min(size, left);
    std::memcpy(buffer, bytes_.data() + at_, static_cast<std::size_t>(n));
    at_ += static_cast<std::size_t>(n);
    return n;
  }

 private:
  const Bytes& bytes_;
  std::size_t at_ = 0;
};

// Four quadrants of plain colours, the kind of picture whose colours survive compression.
plat::DeviceBitmap Quadrants(std::int32_t width, std::int32_t height) {
  plat::DeviceBitmap bitmap(width, height);
  for (std::int32_t y = 0; y < height; ++y) {
    for (std::int32_t x = 0; x < width; ++x) {
      // The quadrant edges use integer halves: for width 51 the left columns are 0-24 and the
      // right ones 25-50.
      bool right = x >= width / 2, low = y >= height / 2;
      bitmap.Row(y)[x] = !right && !low  ? plat::MakePixel(40, 112, 94)
                         : right && !low ? plat::MakePixel(252, 244, 222)
                         : !right        ? plat::MakePixel(148, 19, 0)
                                         : plat::MakePixel(227, 236, 232);
    }
  }
  return bitmap;
}

Pcm Beep(double seconds, int rate = kSampleRate) {
  Pcm pcm;
  pcm.rate = rate;
  // The sample count truncates seconds times rate. For example, 0.5 s at 8000 per second gives
  // 4000 samples.
  pcm.samples.resize(static_cast<std::size_t>(seconds * rate));
  for (std::size_t i = 0; i < pcm.samples.size(); ++i)
    pcm.samples[i] = static_cast<std::int16_t>((i / 20) % 2 ? 8000 : -8000);
  return pcm;
}

// Every frame is the same 64x48 picture at 12 per second. The sound lasts frames/12 seconds, so 24
// frames give 2.0 s of picture and 2000 ms of sound.
AviClip SmallClip(int frames, bool sound) {
  AviClip clip;
  clip.width = 64;
  clip.height = 48;
  clip.framesPerSecond = 12;
  for (int i = 0; i < frames; ++i) clip.frames.push_back(EncodeJpeg(Quadrants(64, 48)));
  if (sound) clip.sound = Beep(frames / 12.0);
  return clip;
}

// Takes the largest absolute difference over the three low bytes and ignores the top byte. For
// example, 0x102030 against 0x10231E gives max(18, 3, 0) = 18.
int ChannelDistance(std::uint32_t a, std::uint32_t b) {
  int worst = 0;
  for (int shift : {0, 8, 16})
    worst = std::max(worst, std::abs(static_cast<int>((a >> shift) & 0xFF) -
                                     static_cast<int>((b >> shift) & 0xFF)));
  return worst;
}

TEST(JpegWriter, TheViewersReaderSeesThePicture) {
  // Both fullColour settings must decode, and the inspector reports three components either way.
  for (bool fullColour : {false, true}) {
    plat::DeviceBitmap source = Quadrants(120, 90);
    Bytes bytes = EncodeJpeg(source, {.quality = 90, .fullColour = fullColour});
    MemoryReader reader(bytes);
    Dib dib;
    ASSERT_TRUE(dib.LoadJpeg(reader));
    EXPECT_EQ(dib.Width(), 120);
    EXPECT_EQ(dib.Height(), 90);
    plat::DeviceBitmap back = dib.ToDevice();
    // Each point lies well inside its quadrant of the 120x90 picture, whose edges are at x=60 and
    // y=45. This keeps it away from the boundaries where compression blends colours. Each channel
    // may drift by up to 6.
    for (auto [x, y] : {std::pair{10, 10}, {100, 10}, {10, 80}, {100, 80}})
      EXPECT_LE(ChannelDistance(back.PixelAt(x, y), source.PixelAt(x, y)), 6) << x << "," << y;
    auto facts = InspectJpeg(bytes);
    ASSERT_TRUE(facts) << facts.Problem();
    EXPECT_EQ(facts->width, 120);
    EXPECT_EQ(facts->components, 3);
  }
}

TEST(JpegWriter, SamePixelsGiveSameBytes) {
  // Encoding must repeat byte for byte, here with a picture whose width and height are both odd. A
  // default-constructed bitmap must encode to no bytes at all.
  EXPECT_EQ(EncodeJpeg(Quadrants(51, 57)), EncodeJpeg(Quadrants(51, 57)));
  EXPECT_TRUE(EncodeJpeg(plat::DeviceBitmap()).empty());
}

TEST(InspectJpeg, RefusesDamagedFiles) {
  const Bytes good = EncodeJpeg(Quadrants(80, 60));
  struct Case {
    const char* name;
    std::function<void(Bytes&)> damage;
  };
  // Each case damages a fresh copy of the good file, and the file must both fail and give a
  // non-empty reason. The "headers only" case keeps the first 200 bytes, which relies on the good
  // file being longer than that.
  const Case cases[] = {
      {"empty", [](Bytes& b) { b.clear(); }},
      {"not a JPEG",
       [](Bytes& b) {
         // Starts like a bitmap file instead.
         b.assign({'B', 'M', 0, 0, 0, 0});
       }},
      {"cut in the middle", [](Bytes& b) { b.resize(b.size() / 2); }},
      {"headers only", [](Bytes& b) { b.resize(200); }},
      {"no frame header", [](Bytes& b) { b.resize(4); }},
  };
  for (const Case& c : cases) {
    Bytes bytes = good;
    c.damage(bytes);
    auto facts = InspectJpeg(bytes);
    EXPECT_FALSE(facts) << c.name;
    EXPECT_FALSE(facts.Problem().empty()) << c.name;
  }
}

TEST(WaveWriter, ThePlatformMeasuresTheSound) {
  for (double seconds : {0.5, 1.0, 2.25}) {
    Pcm pcm = Beep(seconds);
    Bytes wave = EncodeWave(pcm);
    // The expected length truncates to whole milliseconds: samples times 1000, divided by the
    // rate. The platform's measure and the inspector must both give this value.
    const auto milliseconds = static_cast<std::uint32_t>(pcm.samples.size() * 1000 / kSampleRate);
    EXPECT_EQ(plat::WaveDuration(wave), milliseconds);
    auto facts = InspectWave(wave);
    ASSERT_TRUE(facts) << facts.Problem();
    EXPECT_EQ(facts->rate, static_cast<std::uint32_t>(kSampleRate));
    EXPECT_EQ(facts->channels, 1);
    EXPECT_EQ(facts->bits, 16);
    EXPECT_EQ(facts->milliseconds, milliseconds);
  }
}

TEST(InspectWave, RefusesDamagedFiles) {
  const Bytes good = EncodeWave(Beep(0.2));
  struct Case {
    const char* name;
    std::function<void(Bytes&)> damage;
  };
  // The offsets follow the standard 44-byte WAVE header: RIFF size at 4, format tag at 20, channel
  // count at 22, byte rate at 28 and data size at 40.
  const Case cases[] = {
      {"not RIFF", [](Bytes& b) { b[0] = 'X'; }},
      {"RIFF size past the end", [](Bytes& b) { b.resize(b.size() - 10); }},
      {"compressed format", [](Bytes& b) { b[20] = 2; }},
      {"three channels", [](Bytes& b) { b[22] = 3; }},
      {"byte rate disagrees", [](Bytes& b) { b[28] ^= 0x10; }},
      {"empty data",
       [](Bytes& b) {
         // Keeps only the header, zeroes the data size and sets the RIFF size to 36 (44 less the
         // 8-byte RIFF head). That way the sizes stay consistent and only the emptiness of the
         // data is wrong.
         b.resize(44);
         std::memset(b.data() + 40, 0, 4);
         b[4] = 36;
         b[5] = b[6] = b[7] = 0;
       }},
      {"half a sample",
       [](Bytes& b) {
         // Adding one byte and raising both sizes by one keeps the sizes consistent. It leaves an
         // odd data length, which cannot hold whole 16-bit samples.
         b.push_back(0);
         b[40] += 1;
         b[4] += 1;
       }},
  };
  for (const Case& c : cases) {
    Bytes bytes = good;
    c.damage(bytes);
    EXPECT_FALSE(InspectWave(bytes)) << c.name;
  }
}

TEST(AviWriter, ClipsParseWithTheirFramesAndSound) {
  // The same 24-frame clip is written without and with sound. Adding the sound must leave the
  // picture facts unchanged.
  for (bool sound : {false, true}) {
    Bytes avi = EncodeAvi(SmallClip(24, sound));
    auto facts = InspectAvi(avi);
    ASSERT_TRUE(facts) << facts.Problem();
    EXPECT_EQ(facts->width, 64);
    EXPECT_EQ(facts->height, 48);
    EXPECT_EQ(facts->frames, 24u);
    EXPECT_NEAR(facts->framesPerSecond, 12.0, 0.01);
    EXPECT_NEAR(facts->Seconds(), 2.0, 0.01);
    EXPECT_EQ(facts->hasSound, sound);
    if (sound) {
      EXPECT_EQ(facts->soundMilliseconds, 2000u);
    }
  }
  // Writing the same clip twice must give the same bytes.
  EXPECT_EQ(EncodeAvi(SmallClip(5, true)), EncodeAvi(SmallClip(5, true)));
}

// The offset of the first occurrence of a four-character code.
std::size_t Find(const Bytes& bytes, const char* code) {
  // Scans every offset and returns bytes.size() when the code is absent, which callers use as the
  // not-found mark.
  for (std::size_t i = 0; i + 4 <= bytes.size(); ++i)
    if (std::memcmp(bytes.data() + i, code, 4) == 0) return i;
  return bytes.size();
}

TEST(InspectAvi, RefusesDamagedFiles) {
  const Bytes good = EncodeAvi(SmallClip(6, true));
  struct Case {
    const char* name;
    std::function<void(Bytes&)> damage;
  };
  // Byte 8 starts the RIFF form type. Eight bytes past "avih" skip that chunk's code and size.
  // From there, offset 16 holds the total frame count (set to 9 for 6 frames) and offset 32 the
  // width (its low byte set to 65 for a 64-wide clip).
  const Case cases[] = {
      {"cut short", [](Bytes& b) { b.resize(b.size() * 2 / 3); }},
      {"not AVI", [](Bytes& b) { b[8] = 'W'; }},
      {"another codec",
       [](Bytes& b) {
         // Each pass searches again from the start. Every replacement removes one "MJPG", so the
         // loop ends once Find returns the size.
         for (std::size_t at = Find(b, "MJPG"); at < b.size(); at = Find(b, "MJPG"))
           std::memcpy(b.data() + at, "DIVX", 4);
       }},
      {"frame count disagrees", [](Bytes& b) { b[Find(b, "avih") + 8 + 16] = 9; }},
      {"frame of another size", [](Bytes& b) { b[Find(b, "avih") + 8 + 32] = 65; }},
      {"broken frame",
       [](Bytes& b) {
         // Skips the first frame chunk's code and size to reach its data. It keeps the two-byte
         // JPEG start marker and overwrites the next 64 bytes with 0x55.
         std::size_t frame = Find(b, "00dc") + 8;
         std::memset(b.data() + frame + 2, 0x55, 64);
       }},
  };
  for (const Case& c : cases) {
    Bytes bytes = good;
    c.damage(bytes);
    auto facts = InspectAvi(bytes);
    EXPECT_FALSE(facts) << c.name;
  }
}

}  // namespace
}  // namespace lexo::disk::media
