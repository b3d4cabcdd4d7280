// The sound player: stop, the click, wave resources by number, and the bytes of a sound that
// plays on after Play returned staying alive until a stop or the next sound.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "plat/headless.h"
#include "plat/sound.h"
#include "shell/sound_player.h"

namespace lexo {
namespace {

// An output that keeps reading what it plays, as a device does, until it is stopped or given
// the next sound: it checks the bytes it holds are still a wave at each of those moments.
class ReadingOutput : public plat::SoundOutput {
 public:
  explicit ReadingOutput(int& intact, int& plays) : intact_(intact), plays_(plays) {}
  bool Play(plat::SoundChannel, std::span<const std::uint8_t> wave, bool) override {
    CheckPlaying();
    playing_ = wave;
    ++plays_;
    return true;
  }
  void Stop(plat::SoundChannel) override {
    CheckPlaying();
    playing_ = {};
  }

 private:
  void CheckPlaying() {
    if (playing_.size() >= 4 && std::memcmp(playing_.data(), "RIFF", 4) == 0) ++intact_;
  }
  std::span<const std::uint8_t> playing_;
  int& intact_;
  int& plays_;
};

class SoundPlayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ::setenv("LEXO_RESOURCE_DIR", (std::string(LEXO_BUILD_DIR) + "/disk/resources").c_str(), 1);
    plat::headless::Start({320, 240});
    plat::headless::PassEffectsToHost(true);
    plat::SetSoundOutput(std::make_unique<ReadingOutput>(intact_, plays_));
  }
  void TearDown() override {
    plat::SetSoundOutput(nullptr);
    plat::headless::PassEffectsToHost(false);
    plat::headless::Stop();
    ::unsetenv("LEXO_RESOURCE_DIR");
  }
  int intact_ = 0;
  int plays_ = 0;
};

TEST_F(SoundPlayerTest, NumbersStopClickAndPlayResources) {
  SoundPlayer player;
  EXPECT_TRUE(player.HasClick());
  struct Case {
    int number;
    bool played;
  };
  const Case cases[] = {{1, true}, {166, true}, {0, true}, {4242, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number);
    int before = plays_;
    EXPECT_EQ(player.Play(c.number, plat::SoundMode::Asynchronous), c.played);
    bool started = plays_ > before;
    EXPECT_EQ(started, c.played && c.number != 0);
  }
  EXPECT_TRUE(player.Playing().empty());
}

TEST_F(SoundPlayerTest, AnAsynchronousSoundOutlivesPlayUntilReplacedOrStopped) {
  SoundPlayer player;
  ASSERT_TRUE(player.Play(166, plat::SoundMode::Asynchronous));
  EXPECT_FALSE(player.Playing().empty());
  // Replaced by another: the output still reads the first when it is told.
  ASSERT_TRUE(player.Play(163, plat::SoundMode::Asynchronous));
  ASSERT_TRUE(player.Play(0, plat::SoundMode::Asynchronous));
  EXPECT_GE(intact_, 2);
  EXPECT_TRUE(player.Playing().empty());
}

}  // namespace
}  // namespace lexo
