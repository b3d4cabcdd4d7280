// Requests that leave the program: $BROWSER commands, openers found on PATH (a fake xdg-open
// that writes its arguments to a file), help pages and popups, and sound channels.
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "plat/cp1251.h"
#include "plat/effects.h"
#include "plat/help.h"
#include "plat/path.h"
#include "plat/shell.h"
#include "plat/sound.h"
#include "plat/stream.h"
#include "support/temp_folder.h"
#include "wm_fixture.h"

namespace {

using namespace plat;
using namespace plat::cp1251::literals;
namespace fs = std::filesystem;

// ---- $BROWSER ----

struct BrowserCase {
  // Each case pairs a BROWSER value with the expected commands, each one a full argument list.
  const char* variable;
  std::vector<std::vector<std::string>> commands;
};

class BrowserVariable : public ::testing::TestWithParam<BrowserCase> {};

TEST_P(BrowserVariable, SplitsIntoCommandsWithTheAddressAsOneWord) {
  // The address holds a space and quotes, so any shell-style word splitting would break it into
  // several arguments.
  EXPECT_EQ(BrowserCommands(GetParam().variable, "http://a b/\"q\""), GetParam().commands);
}

// This must equal the address literal passed in the test above, because the expected lists are
// built from it.
const std::string kAddress = "http://a b/\"q\"";

// The cases show the rules. Colons separate commands and empty entries are skipped. Each %s is
// replaced in place, even inside a word, and then the address is not appended again. Without %s,
// the address is added as the last argument. A lone % stays as written. An empty variable gives no
// commands.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrowserVariable,
    ::testing::Values(BrowserCase{"firefox", {{"firefox", kAddress}}},
                      BrowserCase{"firefox --new-tab", {{"firefox", "--new-tab", kAddress}}},
                      BrowserCase{"w3m:lynx", {{"w3m", kAddress}, {"lynx", kAddress}}},
                      BrowserCase{"open %s --now", {{"open", kAddress, "--now"}}},
                      BrowserCase{"x --url=%s", {{"x", "--url=" + kAddress}}},
                      BrowserCase{"a %s %s", {{"a", kAddress, kAddress}}},
                      BrowserCase{"::  :b", {{"b", kAddress}}}, BrowserCase{"", {}},
                      BrowserCase{"100%", {{"100%", kAddress}}}));

// ---- openers on PATH ----

class Openers : public wmtest::Screen {
 protected:
  // Puts the test's bin folder first on PATH so the fake openers shadow real ones. BROWSER is
  // cleared so only xdg-open is tried unless a test sets it. Effects are passed to the host so
  // requests really start programs instead of only being recorded.
  void SetUp() override {
    Screen::SetUp();
    headless::ClearRecordedEffects();
    fs::create_directories(folder_ / "bin");
    oldPath_ = std::getenv("PATH") ? std::getenv("PATH") : "";
    ::setenv("PATH", ((folder_ / "bin").string() + ":" + oldPath_).c_str(), 1);
    ::unsetenv("BROWSER");
    headless::PassEffectsToHost(true);
  }
  // Undoes SetUp in reverse order, so later tests get the original PATH and an unset BROWSER.
  void TearDown() override {
    headless::PassEffectsToHost(false);
    ::setenv("PATH", oldPath_.c_str(), 1);
    ::unsetenv("BROWSER");
    Screen::TearDown();
  }
  // A program on PATH that writes each argument on a line of `name`.args, then does `tail`.
  void Opener(const std::string& name, const std::string& tail = "exit 0") {
    // The script prints each argument on its own line and sends the loop's output to name.args,
    // replacing that file on every run. It then runs tail, whose exit status is what the opener
    // reports.
    fs::path script = folder_ / "bin" / name;
    std::ofstream(script) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '"
                          << (folder_ / (name + ".args")).string() << "'\n"
                          << tail << "\n";
    ::chmod(script.c_str(), 0755);
  }
  // If the opener never ran, its .args file does not exist and the result is empty; the tests use
  // this to check that a program was not started.
  std::vector<std::string> ArgumentsOf(const std::string& name) const {
    std::ifstream in(folder_ / (name + ".args"));
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
  // temp_ is declared before folder_, so it is built first and folder_ can take its host path.
  lexo::testing::TempFolder temp_;
  fs::path folder_ = temp_.HostPath();
  std::string oldPath_;
};

// Covers a 300-character address, one with a quote and spaces, and one with shell metacharacters
// and code page 1251 text. Each must arrive as exactly one argument.
TEST_F(Openers, AnAddressReachesTheOpenerWholeAsOneArgument) {
  Opener("xdg-open");
  const std::string addresses[] = {
      "http://example.org/" + std::string(300, 'x'),
      "http://example.org/\" a b",
      "http://example.org/?q=" + std::string("Спорт"_cp) + "&x='y'`z`$(id)",
  };
  for (const std::string& address : addresses) {
    ASSERT_TRUE(OpenUrl(address));
    // Program strings are in code page 1251, but the opener receives UTF-8, so the expected
    // argument is the converted address.
    EXPECT_EQ(ArgumentsOf("xdg-open"), std::vector<std::string>{cp1251::ToUtf8(address)});
  }
}

// missing-browser-x is not on PATH and is skipped. failing exits 1, so the next command is tried.
// browser succeeds, so xdg-open never runs. failing gets the address appended after --flag, while
// browser gets it substituted for %s.
TEST_F(Openers, BrowserCommandsAreTriedInOrderBeforeXdgOpen) {
  Opener("failing", "exit 1");
  Opener("browser");
  Opener("xdg-open");
  ::setenv("BROWSER", "missing-browser-x:failing --flag:browser --tab=%s -n", 1);
  ASSERT_TRUE(OpenUrl("http://a/"));
  EXPECT_EQ(ArgumentsOf("failing"), (std::vector<std::string>{"--flag", "http://a/"}));
  EXPECT_EQ(ArgumentsOf("browser"), (std::vector<std::string>{"--tab=http://a/", "-n"}));
  EXPECT_TRUE(ArgumentsOf("xdg-open").empty()) << "the browser took it";
}

// First an opener that exits 3 makes OpenUrl false. Then PATH is cut down to the bin folder
// without xdg-open, so no opener exists at all.
TEST_F(Openers, NothingToOpenWithAnswersFalse) {
  Opener("xdg-open", "exit 3");  // what xdg-open says when nothing handles the address
  EXPECT_FALSE(OpenUrl("http://a/"));
  fs::remove(folder_ / "bin" / "xdg-open");
  ::setenv("PATH", (folder_ / "bin").string().c_str(), 1);
  EXPECT_FALSE(OpenUrl("http://a/")) << "no opener at all";
}

// The opener sleeps 5 s, yet OpenUrl returns true after about kOpenerGraceMs. The bounds allow 100
// ms early and 2 s late.
TEST_F(Openers, AnOpenerStillRunningAfterTheGraceCountsAsStarted) {
  Opener("xdg-open", "sleep 5");
  auto start = std::chrono::steady_clock::now();
  EXPECT_TRUE(OpenUrl("http://a/"));
  auto waited = std::chrono::steady_clock::now() - start;
  EXPECT_GE(waited, std::chrono::milliseconds(kOpenerGraceMs - 100));
  EXPECT_LT(waited, std::chrono::milliseconds(kOpenerGraceMs + 2000));
}

// The key press is queued before the program is waited for. After the wait and RunPending, the
// window still gets exactly one key-down, so waiting does not drop queued input.
TEST_F(Openers, AWaitedProgramKeepsInputForAfterTheWait) {
  fs::path program = folder_ / "slow";
  std::ofstream(program) << "#!/bin/sh\nsleep 0.2\n";
  ::chmod(program.c_str(), 0755);
  Window w = Popup({0, 0, 100, 100});
  SetFocus(w);
  headless::KeyPress(key::kSpace);  // arrives while the program runs
  ASSERT_TRUE(RunProgram(ToProgramPath(program.string()), true));
  headless::RunPending();
  EXPECT_EQ(Codes(w, {msg::kKeyDown}), std::vector<std::uint32_t>{msg::kKeyDown});
}

// ---- help ----

class Help : public Openers {
 protected:
  // Text entries 22 and 3 have their title on the first line and the body after it. Context 3 also
  // has an HTML page, and there is an index page. No entry exists for 77. Only the .hlp path is
  // set, never written; the tests show entries being found in the help folder beside it.
  void SetUp() override {
    Openers::SetUp();
    fs::create_directories(folder_ / "help");
    WriteWholeFile(Program(folder_ / "help" / "22.txt"),
                   "Выбор раздела\r\nПервый абзац.\r\n\r\nВторой абзац.\r\n"_cp);
    WriteWholeFile(Program(folder_ / "help" / "3.txt"), "Статья\r\nТекст.\r\n"_cp);
    WriteWholeFile(Program(folder_ / "help" / "3.html"), "<p>3</p>");
    WriteWholeFile(Program(folder_ / "help" / "index.html"), "<p>index</p>");
    helpFile_ = Program(folder_ / "help.hlp");
    headless::ClearModalRecords();
  }
  static std::string Program(const fs::path& p) { return ToProgramPath(p.string()); }
  // Builds the expected file URL from the host path of a page in the help folder.
  std::string FileUrl(const std::string& name) const {
    return "file://" + (folder_ / "help" / name).string();
  }
  std::string helpFile_;
};

// Entry 22 goes to a message box whether or not effects reach the host. The first line becomes the
// caption and the rest becomes the text, without the final CRLF.
TEST_F(Help, APopupShowsTheEntryInABoxCaptionedWithItsTitle) {
  Opener("xdg-open");
  for (bool passed : {true, false}) {
    headless::PassEffectsToHost(passed);
    headless::ClearModalRecords();
    EXPECT_TRUE(ShowHelp(helpFile_, 22, HelpStyle::Popup));
    ASSERT_EQ(headless::ModalRecords().size(), 1u);
    EXPECT_EQ(headless::ModalRecords()[0].caption, "Выбор раздела"_cp);
    EXPECT_EQ(headless::ModalRecords()[0].text, "Первый абзац.\r\n\r\nВторой абзац."_cp);
  }
  EXPECT_TRUE(ArgumentsOf("xdg-open").empty()) << "a popup opens no browser";
}

// Context 3 opens its own page. Context 77 has no entry, so the index page opens even when the
// Popup style is asked for. The first recorded effect is a Help one, since Openers::SetUp cleared
// the records.
TEST_F(Help, ATopicOpensItsPageAndAMissingEntryTheIndex) {
  Opener("xdg-open");
  EXPECT_TRUE(ShowHelp(helpFile_, 3, HelpStyle::Topic));
  EXPECT_EQ(ArgumentsOf("xdg-open"), std::vector<std::string>{FileUrl("3.html")});
  EXPECT_TRUE(ShowHelp(helpFile_, 77, HelpStyle::Popup));
  EXPECT_EQ(ArgumentsOf("xdg-open"), std::vector<std::string>{FileUrl("index.html")});
  EXPECT_TRUE(headless::ModalRecords().empty());
  EXPECT_EQ(headless::RecordedEffects().front().kind, EffectKind::Help);
}

// With no opener working, entry 3 falls back to a box captioned with its title. Context 77 has
// neither a page opened nor a text entry, so the call returns false.
TEST_F(Help, WithNothingToOpenPagesTheEntryFallsBackToTheBox) {
  Opener("xdg-open", "exit 3");
  EXPECT_TRUE(ShowHelp(helpFile_, 3, HelpStyle::Topic));
  ASSERT_EQ(headless::ModalRecords().size(), 1u);
  EXPECT_EQ(headless::ModalRecords()[0].caption, "Статья"_cp);
  EXPECT_FALSE(ShowHelp(helpFile_, 77, HelpStyle::Topic)) << "no entry, no page opened";
}

// Without passing to the host, a topic is only recorded and answers true. SetRecordedAnswer makes
// the recorded Help effect answer false instead.
TEST_F(Help, HeadlessTopicsAreOnlyRecorded) {
  headless::PassEffectsToHost(false);
  EXPECT_TRUE(ShowHelp(helpFile_, 3, HelpStyle::Topic));
  EXPECT_TRUE(headless::ModalRecords().empty());
  headless::SetRecordedAnswer(EffectKind::Help, false);
  EXPECT_FALSE(ShowHelp(helpFile_, 3, HelpStyle::Topic));
}

// Only contexts 0 to 199 are scanned, so the expected set says nothing about higher numbers.
TEST(HelpContexts, PopupsAreTheFixedSet) {
  std::vector<std::uint32_t> popups;
  for (std::uint32_t c = 0; c < 200; ++c) {
    if (IsPopupHelpContext(c)) popups.push_back(c);
  }
  EXPECT_EQ(popups, (std::vector<std::uint32_t>{19, 20, 22, 23, 24, 25, 26, 27, 29, 30, 51, 52, 53,
                                                60, 81}));
}

// ---- sound channels ----

// Records what reaches the output, by channel; the wave is copied, as a real output does.
class RecordingOutput : public SoundOutput {
 public:
  // One call seen by the output: the channel, whether it was a play or a stop, and the wave size
  // in bytes (0 for a stop).
  struct Event {
    SoundChannel channel;
    bool play;
    std::size_t bytes;
    friend bool operator==(const Event&, const Event&) = default;
  };
  explicit RecordingOutput(std::vector<Event>* log) : log_(log) {}
  // The looping flag is ignored; only the channel and the size of the copied wave are logged.
  bool Play(SoundChannel channel, std::span<const std::uint8_t> wave, bool) override {
    log_->push_back({channel, true, std::vector<std::uint8_t>(wave.begin(), wave.end()).size()});
    return true;
  }
  void Stop(SoundChannel channel) override { log_->push_back({channel, false, 0}); }

 private:
  std::vector<Event>* log_;
};

// Builds a WAV image of the given length. After the fixed header, the data length goes in as four
// bytes, lowest first, followed by that many sample bytes. For example, Silence(200) carries 1600
// data bytes, and Silence(0) is the header alone, which the tests use as the header size.
std::vector<std::uint8_t> Silence(std::uint32_t milliseconds) {
  std::uint32_t bytes = 8 * milliseconds;  // 8000 Hz, 8-bit mono
  std::vector<std::uint8_t> w = {'R',  'I',  'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V',  'E',  'f', 'm',
                                 't',  ' ',  16,  0,   0, 0, 1, 0, 1,   0,   0x40, 0x1F, 0,   0,
                                 0x40, 0x1F, 0,   0,   1, 0, 8, 0, 'd', 'a', 't',  'a'};
  for (int i = 0; i < 4; ++i) w.push_back(static_cast<std::uint8_t>(bytes >> (8 * i)));
  w.resize(w.size() + bytes, 0x80);
  return w;
}

class SoundChannels : public wmtest::Screen {
 protected:
  // The recording output is installed before effects are passed on, so every play and stop reaches
  // log_. A 200 ms wave is then written to file_ for WaveDevice::Open.
  void SetUp() override {
    Screen::SetUp();
    SetSoundOutput(std::make_unique<RecordingOutput>(&log_));
    headless::PassEffectsToHost(true);
    std::vector<std::uint8_t> wave = Silence(200);
    std::ofstream(file_, std::ios::binary)
        .write(reinterpret_cast<const char*>(wave.data()),
               static_cast<std::streamsize>(wave.size()));
  }
  // The output is removed before the fixture's members go away, so it never writes into a
  // destroyed log_.
  void TearDown() override {
    SetSoundOutput(nullptr);
    Screen::TearDown();
  }
  std::vector<RecordingOutput::Event> log_;
  // temp_ is declared before file_, so the folder exists when file_ takes its path.
  lexo::testing::TempFolder temp_;
  fs::path file_ = temp_.HostPath("intro.wav");
};

// The opened device plays on its own channel, kFirstDeviceChannel plus its id, while PlayWave uses
// kMemoryChannel. StopSound stops only the memory channel, so the intro keeps playing and the only
// stop logged before intro->Stop() is for kMemoryChannel.
TEST_F(SoundChannels, AClickLeavesAPlayingWaveDeviceAlone) {
  std::optional<WaveDevice> intro = WaveDevice::Open(ToProgramPath(file_.string()));
  ASSERT_TRUE(intro);
  Window w = Popup({0, 0, 10, 10});
  ASSERT_TRUE(intro->Play(w));
  SoundChannel device = kFirstDeviceChannel + intro->Id();
  std::vector<std::uint8_t> click = Silence(30);
  ASSERT_TRUE(PlayWave(click, SoundMode::Asynchronous));
  ASSERT_TRUE(PlayWave(click, SoundMode::Asynchronous));
  StopSound();
  EXPECT_TRUE(intro->IsPlaying());
  std::vector<RecordingOutput::Event> expected{{device, true, Silence(200).size()},
                                               {kMemoryChannel, true, click.size()},
                                               {kMemoryChannel, true, click.size()},
                                               {kMemoryChannel, false, 0}};
  EXPECT_EQ(log_, expected);
  intro->Stop();
  EXPECT_EQ(log_.back(), (RecordingOutput::Event{device, false, 0}));
}

// A clip's sound track: a device on a wave image in memory, on a channel of its own; after a
// stop it goes on with the rest of the wave, not from its start.
TEST_F(SoundChannels, AnImageDeviceResumesWithTheRestOfItsWave) {
  // Length is in milliseconds: 1600 data bytes at 8 bytes per ms gives 200.
  std::optional<WaveDevice> track = WaveDevice::OpenImage("clip.avi", Silence(200));
  ASSERT_TRUE(track);
  EXPECT_EQ(track->Length(), 200u);
  Window w = Popup({0, 0, 10, 10});
  SoundChannel device = kFirstDeviceChannel + track->Id();
  ASSERT_TRUE(track->Play(w));
  // After 50 ms of play and a stop, the next play sends the header plus the remaining 150 ms,
  // which is 1200 data bytes.
  headless::Advance(50);
  track->Stop();
  ASSERT_TRUE(track->Play(w));
  std::size_t header = Silence(0).size();
  std::vector<RecordingOutput::Event> expected{
      {device, true, Silence(200).size()}, {device, false, 0}, {device, true, header + 8 * 150}};
  EXPECT_EQ(log_, expected);
  // A seek past the end is accepted and clamps to the end, so the following play sends the header
  // with no data.
  ASSERT_TRUE(track->Seek(500));  // past the end: at the end
  log_.clear();
  ASSERT_TRUE(track->Play(w));
  EXPECT_EQ(log_, (std::vector<RecordingOutput::Event>{{device, true, header}}));
  // Three bytes are not a WAV image, so no device is made.
  EXPECT_FALSE(WaveDevice::OpenImage("junk", {1, 2, 3}));
}

}  // namespace
