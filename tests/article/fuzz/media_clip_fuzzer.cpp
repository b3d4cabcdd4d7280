// libFuzzer entry for the clip reader: one input read as a sound, a video and a strip, and
// every frame of whatever plays decoded.
#include <cstddef>
#include <cstdint>
#include <span>

#include "article/media_clip.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::span<const std::uint8_t> bytes(data, size);
  for (const char* name : {"f.wav", "f.avi", "f.bmp"}) {
    lexo::MediaClip clip = lexo::ReadMediaClip(bytes, name, 40);
    if (!clip.Playable()) continue;
    lexo::Dib frame;
    for (int i = 0; i < clip.FrameCount(); ++i) clip.DecodeFrame(i, frame);
    (void)clip.Peaks(64);
    (void)clip.FrameAt(size);
  }
  return 0;
}
