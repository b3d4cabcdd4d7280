// The SDL backend: synthetic SDL events in, the layer's messages out (recorded by a window
// class), presented pixels read back from the window surface, the clipboard both ways, sound
// through SDL's dummy and disk drivers, and the scale choice.
#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "plat/clipboard.h"
#include "plat/cp1251.h"
#include "plat/font.h"
#include "plat/headless.h"
#include "plat/paint.h"
#include "plat/path.h"
#include "plat/png_writer.h"
#include "plat/sdl.h"
#include "plat/sound.h"
#include "platform/wm_fixture.h"
#include "support/temp_folder.h"

namespace {

using namespace plat;
using namespace plat::cp1251::literals;
using wmtest::Log;
using wmtest::Seen;
namespace fs = std::filesystem;

// The dummy drivers unless the run names others (the X11 entry names x11).
const bool kDriversChosen = [] {
  ::setenv("SDL_VIDEODRIVER", "dummy", 0);
  ::setenv("SDL_AUDIODRIVER", "dummy", 0);
  // setenv's last argument 0 keeps a driver the environment already names, so the X11 entry stays
  // on x11; the constant exists only so this runs during static initialisation, before any test
  // starts SDL.
  return true;
}();

// True only when the video driver is named exactly "x11".
bool UnderX11() {
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  return driver && std::string_view(driver) == "x11";
}

// ---- the scale choice ----

struct ScaleCase {
  // dpi and usable are the display's density and area; requested is an explicit scale, empty when
  // none; scale is the expected choice.
  float dpi;
  Size usable;
  std::optional<int> requested;
  int scale;
};

class ScaleChoice : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(ScaleChoice, FollowsTheDensityWhileTheMinimumScreenFits) {
  const ScaleCase& c = GetParam();
  EXPECT_EQ(sdl::ChooseScale(c.dpi, c.usable, c.requested), c.scale);
}

// The cases trace the rule: 144 dpi stays at 1 while 168 gives 2; 192 dpi on 1280x800 stays at 1
// because at 2 the width would be 640, below the 800 minimum; 400 dpi on 3840x2160 gives 3, since
// at 4 the height 540 is below 600. A request skips the fit check (3 on 1280x800), but 9 is cut to
// 4.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScaleChoice,
    ::testing::Values(ScaleCase{96, {1920, 1080}, {}, 1}, ScaleCase{192, {3840, 2160}, {}, 2},
                      ScaleCase{192, {1280, 800}, {}, 1}, ScaleCase{144, {3840, 2160}, {}, 1},
                      ScaleCase{168, {3840, 2160}, {}, 2}, ScaleCase{400, {3840, 2160}, {}, 3},
                      ScaleCase{96, {1280, 800}, 3, 3}, ScaleCase{96, {1280, 800}, 9, 4}));

// 1024x768 is the default, cut down to the display where that is smaller (height 700) but never
// below 800x600, even on a 640x480 display; at scale 2 the 3840x2160 display counts as 1920x1080,
// and an explicit size is taken as given.
TEST(ScreenChoice, DefaultFittedToTheDisplayNeverBelowTheMinimum) {
  EXPECT_EQ(sdl::ChooseScreen({1920, 1080}, 1, {}), (Size{1024, 768}));
  EXPECT_EQ(sdl::ChooseScreen({1366, 700}, 1, {}), (Size{1024, 700}));
  EXPECT_EQ(sdl::ChooseScreen({640, 480}, 1, {}), (Size{800, 600}));
  EXPECT_EQ(sdl::ChooseScreen({3840, 2160}, 2, {}), (Size{1024, 768}));
  EXPECT_EQ(sdl::ChooseScreen({1920, 1080}, 1, Size{1200, 900}), (Size{1200, 900}));
}

// ---- a host window ----

class Host : public ::testing::Test {
 protected:
  // Starts the backend, then creates one visible popup of the recording class at (100, 100)-(300,
  // 250), 200 by 150 program pixels, and makes it active and focused; the log and hook are cleared
  // first because they outlive each test, and again after the pump so creation messages do not
  // reach the checks.
  void Open(int scale, Size size = {800, 600}) {
    sdl::StartOptions options;
    options.scale = scale;
    options.size = size;
    std::string reason;
    ASSERT_TRUE(sdl::Start(options, reason)) << reason;
    Log().clear();
    wmtest::Hook() = {};
    WindowClassInfo parameters;
    parameters.name = "Rec";
    parameters.background = Brush::Solid(0x00FFFFFF);
    parameters.procedure = &wmtest::Recorder;
    RegisterWindowClass(parameters);
    WindowCreateInfo create;
    create.className = "Rec";
    create.style = window_style::kPopup | window_style::kVisible;
    create.frame = {100, 100, 300, 250};
    window_ = CreateWindow(create);
    SetActiveWindow(window_);
    SetFocus(window_);
    Pump();
    Log().clear();
  }
  // The hook is reset before Stop so that no message sent while stopping reaches a lambda whose
  // captured locals are gone.
  void TearDown() override {
    wmtest::Hook() = {};
    sdl::Stop();
  }
  // Moves pushed events through the backend and dispatches everything.
  static void Pump() { headless::RunPending(); }
  // Callers build their events zeroed, so the stamp gives each one the current tick count a real
  // event would carry.
  static void Push(SDL_Event event) {
    event.common.timestamp = SDL_GetTicks();
    SDL_PushEvent(&event);
  }
  // Only the scancode is filled in, not the key symbol, so the backend must map keys by their
  // position.
  static void Key(SDL_Scancode scancode, bool down, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.repeat = repeat ? 1 : 0;
    e.key.keysym.scancode = scancode;
    Push(e);
  }
  // snprintf cuts the text to SDL's fixed buffer and always terminates it.
  static void Text(const char* utf8) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    std::snprintf(e.text.text, sizeof e.text.text, "%s", utf8);
    Push(e);
  }
  // Coordinates are in host pixels, relative to the host window; the backend divides them by the
  // scale.
  static void Motion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    Push(e);
  }
  static void Button(int x, int y, bool down, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = button;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
    Push(e);
  }
  static void WindowEvent(Uint8 kind, int a = 0, int b = 0) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = kind;
    e.window.data1 = a;
    e.window.data2 = b;
    Push(e);
  }
  // The integer field truncates, so 0.5 reaches the backend only through preciseY.
  static void WheelBy(float notches, bool flipped = false) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.y = static_cast<Sint32>(notches);
    e.wheel.preciseY = notches;
    e.wheel.direction = flipped ? SDL_MOUSEWHEEL_FLIPPED : SDL_MOUSEWHEEL_NORMAL;
    Push(e);
  }
  // Keeps the log's order, with one entry per matching message.
  std::vector<Seen> Only(std::initializer_list<std::uint32_t> codes) {
    std::vector<Seen> out;
    for (const Seen& s : Log()) {
      for (std::uint32_t c : codes) {
        if (s.code == c) out.push_back(s);
      }
    }
    return out;
  }
  std::vector<FirstParam> Firsts(std::uint32_t code) {
    std::vector<FirstParam> out;
    for (const Seen& s : Only({code})) out.push_back(s.first);
    return out;
  }
  Window window_;
};

// ---- keys and text ----

struct KeyCase {
  SDL_Scancode scancode;
  int virtualKey;
};

// Each key is pressed and released on its own and must give exactly one key-down carrying its
// virtual key; letters and digits give their ASCII capitals and digits, and keypad Enter gives 13
// like Return.
TEST_F(Host, KeysArriveByPositionAsVirtualKeys) {
  Open(1);
  const KeyCase keys[] = {
      {SDL_SCANCODE_A, 65},
      {SDL_SCANCODE_Z, 90},
      {SDL_SCANCODE_0, 48},
      {SDL_SCANCODE_1, 49},
      {SDL_SCANCODE_9, 57},
      {SDL_SCANCODE_F1, 112},
      {SDL_SCANCODE_F12, 123},
      {SDL_SCANCODE_RETURN, 13},
      {SDL_SCANCODE_KP_ENTER, 13},
      {SDL_SCANCODE_BACKSPACE, 8},
      {SDL_SCANCODE_TAB, 9},
      {SDL_SCANCODE_ESCAPE, 27},
      {SDL_SCANCODE_SPACE, 32},
      {SDL_SCANCODE_PAGEUP, 33},
      {SDL_SCANCODE_PAGEDOWN, 34},
      {SDL_SCANCODE_END, 35},
      {SDL_SCANCODE_HOME, 36},
      {SDL_SCANCODE_LEFT, 37},
      {SDL_SCANCODE_UP, 38},
      {SDL_SCANCODE_RIGHT, 39},
      {SDL_SCANCODE_DOWN, 40},
      {SDL_SCANCODE_INSERT, 45},
      {SDL_SCANCODE_DELETE, 46},
      {SDL_SCANCODE_KP_0, 96},
      {SDL_SCANCODE_KP_9, 105},
      {SDL_SCANCODE_SEMICOLON, 186},
      {SDL_SCANCODE_EQUALS, 187},
      {SDL_SCANCODE_COMMA, 188},
      {SDL_SCANCODE_MINUS, 189},
      {SDL_SCANCODE_PERIOD, 190},
      {SDL_SCANCODE_SLASH, 191},
      {SDL_SCANCODE_GRAVE, 192},
      {SDL_SCANCODE_LEFTBRACKET, 219},
      {SDL_SCANCODE_BACKSLASH, 220},
      {SDL_SCANCODE_RIGHTBRACKET, 221},
      {SDL_SCANCODE_APOSTROPHE, 222},
  };
  for (const KeyCase& k : keys) {
    // Clearing the log for each key keeps one key's messages from counting for the next.
    Log().clear();
    Key(k.scancode, true);
    Key(k.scancode, false);
    Pump();
    EXPECT_EQ(Firsts(msg::kKeyDown), std::vector<FirstParam>{static_cast<FirstParam>(k.virtualKey)})
        << SDL_GetScancodeName(k.scancode);
  }
  // The left and right keys of a pair collapse into one code: both Shifts give 16 and both Ctrls
  // give 17.
  const KeyCase modifiers[] = {{SDL_SCANCODE_LSHIFT, 16},
                               {SDL_SCANCODE_RSHIFT, 16},
                               {SDL_SCANCODE_LCTRL, 17},
                               {SDL_SCANCODE_RCTRL, 17}};
  for (const KeyCase& k : modifiers) {
    Log().clear();
    Key(k.scancode, true);
    Key(k.scancode, false);
    Pump();
    EXPECT_EQ(Firsts(msg::kKeyDown),
              std::vector<FirstParam>{static_cast<FirstParam>(k.virtualKey)});
  }
}

// Only the second down carries SDL's repeat flag, so only it reports the key as already down.
TEST_F(Host, RepeatSetsTheRepeatBit) {
  Open(1);
  Key(SDL_SCANCODE_DOWN, true);
  Key(SDL_SCANCODE_DOWN, true, true);
  Pump();
  std::vector<Seen> downs = Only({msg::kKeyDown});
  ASSERT_EQ(downs.size(), 2u);
  EXPECT_FALSE(KeyFlagsOf(downs[0].second).wasDown);
  EXPECT_TRUE(KeyFlagsOf(downs[1].second).wasDown);
}

// Ctrl+C yields character 3, the letter's control code, as a plain character; Alt+F yields a
// system character in lower case; Alt (18) and F both arrive as system key-downs, while Ctrl and C
// come as plain ones.
TEST_F(Host, CtrlAndAltMakeControlAndSystemCharacters) {
  Open(1);
  Key(SDL_SCANCODE_LCTRL, true);
  Key(SDL_SCANCODE_C, true);
  Key(SDL_SCANCODE_C, false);
  Key(SDL_SCANCODE_LCTRL, false);
  Key(SDL_SCANCODE_LALT, true);
  Key(SDL_SCANCODE_F, true);
  Key(SDL_SCANCODE_F, false);
  Key(SDL_SCANCODE_LALT, false);
  Pump();
  EXPECT_EQ(Firsts(msg::kChar), std::vector<FirstParam>{3});
  EXPECT_EQ(Firsts(msg::kSystemChar), std::vector<FirstParam>{'f'});
  EXPECT_EQ(Firsts(msg::kSystemKeyDown), (std::vector<FirstParam>{18, 'F'}));
}

// The UTF-8 text is converted to code page 1251, one byte per character; the emoji has no 1251
// form, so "a😀b" arrives as "ab".
TEST_F(Host, TypedTextArrivesInTheCodePage) {
  Open(1);
  Text("Привет, ёЁ €");
  Text("a😀b");
  Pump();
  std::string typed;
  for (FirstParam c : Firsts(msg::kChar)) typed += static_cast<char>(c);
  EXPECT_EQ(typed, "Привет, ёЁ €ab"_cp) << "the emoji has no form and is dropped";
}

// SDL_SetModState changes the held modifiers without sending key events; text typed under Left
// Ctrl or Left Alt is dropped because those combinations already come as characters from the key
// events, while text under Right Alt is kept.
TEST_F(Host, TextWithCtrlOrLeftAltHeldIsDropped) {
  Open(1);
  SDL_SetModState(KMOD_LCTRL);
  Text("c");
  Pump();
  SDL_SetModState(KMOD_LALT);
  Text("f");
  Pump();
  SDL_SetModState(KMOD_RALT);  // AltGr text is text
  Text("@");
  Pump();
  SDL_SetModState(KMOD_NONE);
  EXPECT_EQ(Firsts(msg::kChar), std::vector<FirstParam>{'@'});
}

// Losing focus releases a held Alt with a system key-up and leaves no window active; regaining
// focus makes the host's window active again.
TEST_F(Host, LosingTheFocusReleasesHeldKeys) {
  Open(1);
  Key(SDL_SCANCODE_LALT, true);
  Pump();
  WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  Pump();
  EXPECT_FALSE(IsKeyDown(key::kAlt));
  EXPECT_EQ(Firsts(msg::kSystemKeyUp), std::vector<FirstParam>{key::kAlt});
  EXPECT_FALSE(ActiveWindow());
  WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
  Pump();
  EXPECT_EQ(ActiveWindow(), window_);
}

// ---- pointer and wheel ----

TEST_F(Host, WheelNotchesAndTouchpadFractions) {
  Open(1);
  WheelBy(1);
  WheelBy(-2);
  WheelBy(0.5f);
  WheelBy(0.5f);
  WheelBy(1, true);
  Pump();
  std::vector<int> deltas;
  for (FirstParam f : Firsts(msg::kMouseWheel))
    deltas.push_back(static_cast<std::int16_t>(f >> 16));
  EXPECT_EQ(deltas, (std::vector<int>{120, -120, -120, 120, -120}));
}

// The hook captures on left down and releases on left up, so a pointer leaving the window still
// sends its moves there: host (-40, 900) less the window origin (100, 100) gives (-140, 800), and
// the release still arrives exactly once.
TEST_F(Host, ADragLeavingTheWindowKeepsTheCapture) {
  Open(1);
  wmtest::Hook() = [&](Window w, std::uint32_t code, FirstParam, SecondParam, bool&) -> Answer {
    if (w == window_ && code == msg::kLeftDown) SetCapture(w);
    if (w == window_ && code == msg::kLeftUp) ReleaseCapture();
    return 0;
  };
  Motion(150, 150);
  Button(150, 150, true);
  Motion(-40, 900);
  Button(-40, 900, false);
  Pump();
  std::vector<Seen> moves = Only({msg::kMouseMove});
  ASSERT_FALSE(moves.empty());
  EXPECT_EQ(PointOf(moves.back().second), (Point{-140, 800}));
  EXPECT_EQ(Only({msg::kLeftUp}).size(), 1u);
}

// With no button held, leaving the host parks the pointer at (-1, -1), outside every window.
TEST_F(Host, LeavingWithNoButtonMovesThePointerOffTheScreen) {
  Open(1);
  Motion(150, 150);
  WindowEvent(SDL_WINDOWEVENT_LEAVE);
  Pump();
  EXPECT_EQ(PointerPosition(), (Point{-1, -1}));
}

// Host (301, 401) halves to (150, 200) on the screen, dropping the odd pixel, and to (50, 100)
// inside the window at (100, 100).
TEST_F(Host, AtScaleTwoEveryCoordinateIsHalved) {
  Open(2);
  Motion(301, 401);
  Button(301, 401, true, SDL_BUTTON_RIGHT);
  Button(301, 401, false, SDL_BUTTON_RIGHT);
  Pump();
  ASSERT_EQ(Only({msg::kRightDown}).size(), 1u);
  EXPECT_EQ(PointOf(Only({msg::kRightDown})[0].second), (Point{50, 100}));
  EXPECT_EQ(PointerPosition(), (Point{150, 200}));
}

// ---- the host window ----

TEST_F(Host, AResizeBecomesTheWorkAreaSettingChange) {
  Open(2);
  WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 2000, 1400);
  Pump();
  EXPECT_EQ(ScreenSize(), (Size{1000, 700}));
  EXPECT_EQ(Firsts(msg::kSettingChange), std::vector<FirstParam>{kWorkAreaChanged});
}

// With a main window set, the host's close button only sends that window a close message; the hook
// marks it handled, so the window stays. With none set, SDL_QUIT becomes the quit message, and the
// loop allows up to ten messages in case others are queued before it.
TEST_F(Host, TheCloseButtonAsksTheMainWindowElseQuits) {
  Open(1);
  wmtest::Hook() = [&](Window w, std::uint32_t code, FirstParam, SecondParam,
                       bool& handled) -> Answer {
    handled = w == window_ && code == msg::kClose;  // this main window asks first: it stays
    return 0;
  };
  SetMainWindow(window_);
  WindowEvent(SDL_WINDOWEVENT_CLOSE);
  Pump();
  EXPECT_EQ(Only({msg::kClose}).size(), 1u);
  EXPECT_TRUE(IsWindow(window_)) << "the main window decides";
  SetMainWindow({});
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  Push(quit);
  Message message;
  bool sawQuit = false;
  for (int i = 0; i < 10 && !sawQuit; ++i) {
    if (NextMessage(message, true)) sawQuit = message.code == msg::kQuit;
  }
  EXPECT_TRUE(sawQuit);
}

// Minimising the main window minimises the host, and the host's restore event brings the main
// window back.
TEST_F(Host, MinimisingTheMainWindowMinimisesTheHostAndRestoringComesBack) {
  Open(1);
  SetMainWindow(window_);
  ShowWindow(window_, ShowMode::Minimized);
  Pump();
  EXPECT_TRUE(IsMinimized(window_));
  WindowEvent(SDL_WINDOWEVENT_RESTORED);
  Pump();
  EXPECT_FALSE(IsMinimized(window_));
}

// The main window's text, in code page 1251, becomes the host title in UTF-8, and a later change
// follows at once without a pump.
TEST_F(Host, TheHostTitleFollowsTheMainWindow) {
  Open(1);
  SetWindowText(window_, "Агониады"_cp);
  SetMainWindow(window_);
  SDL_Window* host = SDL_GetWindowFromID(sdl::HostWindowId());
  ASSERT_TRUE(host);
  EXPECT_STREQ(SDL_GetWindowTitle(host), "Агониады");
  SetWindowText(window_, "Спорт"_cp);
  EXPECT_STREQ(SDL_GetWindowTitle(host), "Спорт");
}

// ---- presents ----

void FillPattern(Window w) {
  WindowCanvas canvas(w);
  for (int y = 0; y < 150; y += 10) {
    for (int x = 0; x < 200; x += 10) {
      Colour c = static_cast<Colour>((x * 1237 + y * 7919) & 0xFFFFFF);
      canvas->FillRect({x, y, x + 10, y + 10}, Brush::Solid(c));
    }
  }
}

// Compares every third program pixel with the scale-by-scale block it became in the presented host
// image, whose rows are hostSize.width pixels long; at scale 2, pixel (3, 6) covers host (6..7,
// 12..13).
void CheckPresented(int scale) {
  WaitForMessage(0);  // settles and presents
  const sdl::PresentRecord& shown = sdl::Presented();
  Size screen = ScreenSize();
  ASSERT_GE(shown.hostSize.width, screen.width * scale);
  int mismatches = 0;
  ScreenCanvas framebuffer;  // reads what the layer drew, whichever backend shows it
  for (int y = 0; y < screen.height; y += 3) {
    for (int x = 0; x < screen.width; x += 3) {
      Colour bgr = framebuffer->GetPixel({x, y});
      // Colours are 0x00BBGGRR and presented pixels 0x00RRGGBB, so 0x0000FF becomes 0xFF0000; the
      // top byte of a presented pixel is masked off before comparing.
      std::uint32_t rgb = ((bgr & 0xFF) << 16) | (bgr & 0xFF00) | ((bgr >> 16) & 0xFF);
      for (int dy = 0; dy < scale; ++dy) {
        for (int dx = 0; dx < scale; ++dx) {
          std::size_t at = static_cast<std::size_t>(y * scale + dy) * shown.hostSize.width +
                           static_cast<std::size_t>(x * scale + dx);
          if ((shown.pixels[at] & 0xFFFFFF) != rgb) ++mismatches;
        }
      }
    }
  }
  EXPECT_EQ(mismatches, 0);
}

TEST_F(Host, PresentedPixelsAreTheFramebuffer) {
  Open(1);
  FillPattern(window_);
  CheckPresented(1);
}

TEST_F(Host, AtScaleTwoEveryPixelIsATwoByTwoBlock) {
  Open(2);
  FillPattern(window_);
  CheckPresented(2);
}

// The first wait presents the whole window, so the second upload holds only the change:
// window-relative (10, 20)-(74, 44) plus the origin (100, 100) gives (110, 120)-(174, 144).
TEST_F(Host, ASmallChangeUploadsOnlyItsRectangle) {
  Open(1);
  WaitForMessage(0);
  {
    WindowCanvas canvas(window_);
    canvas->FillRect({10, 20, 74, 44}, Brush::Solid(0x0000FF));
  }
  WaitForMessage(0);
  EXPECT_EQ(sdl::Presented().lastUpload, (Rect{110, 120, 174, 144}));
}

// ---- clipboard ----

struct ClipboardCase {
  std::string program;  // code page 1251
  std::string host;     // UTF-8
};

// Outgoing text turns CRLF into LF and 1251 into UTF-8, yet the program reads its own copy back
// unchanged; incoming LF becomes CRLF without doubling an existing CRLF, and a character with no
// 1251 form becomes '?'.
TEST_F(Host, ClipboardTextCrossesBothWays) {
  Open(1);
  const ClipboardCase out[] = {
      {std::string("Строка 1\r\nСтрока 2"_cp), "Строка 1\nСтрока 2"},
      {std::string("ёЁ € №"_cp), "ёЁ € №"},
  };
  for (const ClipboardCase& c : out) {
    ClearClipboard();
    PutClipboardText(c.program);
    char* host = SDL_GetClipboardText();
    EXPECT_EQ(std::string(host), c.host);
    SDL_free(host);
    EXPECT_EQ(ClipboardText(), c.program) << "our own copy reads back unchanged";
  }
  const ClipboardCase in[] = {
      {std::string("a\r\nb\r\nc"_cp), "a\nb\r\nc"},
      {std::string("Ж ? €"_cp), "Ж 😀 €"},
  };
  for (const ClipboardCase& c : in) {
    SDL_SetClipboardText(c.host.c_str());
    EXPECT_EQ(ClipboardText(), c.program);
  }
}

// Clearing leaves the host with empty text rather than the older "old"; after another program
// copies text, the picture is gone from both the format check and the data, and the text reads
// back as copied.
TEST_F(Host, AnotherProgramsCopyRetiresOurPictureAndClearingEmptiesTheHost) {
  Open(1);
  PutClipboardText("old");
  ClearClipboard();
  char* host = SDL_GetClipboardText();
  EXPECT_STREQ(host, "") << "a copied picture leaves no older text";
  SDL_free(host);
  PutClipboard(ClipboardFormat::Picture, {1, 2, 3});
  EXPECT_TRUE(ClipboardHas(ClipboardFormat::Picture));
  SDL_SetClipboardText("from elsewhere");
  EXPECT_FALSE(ClipboardHas(ClipboardFormat::Picture));
  EXPECT_FALSE(ClipboardData(ClipboardFormat::Picture));
  EXPECT_EQ(ClipboardText(), "from elsewhere");
}

// ---- sound ----

std::vector<std::uint8_t> Tone(int milliseconds, int bits = 16) {
  const int rate = 22050;
  int samples = rate * milliseconds / 1000;
  int bytesPer = bits / 8;
  std::vector<std::uint8_t> w;
  // Appends v in little-endian order as n bytes.
  auto put = [&](std::uint32_t v, int n) {
    for (int i = 0; i < n; ++i) w.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  };
  w.insert(w.end(), {'R', 'I', 'F', 'F'});
  // The 36 counts the bytes after this field, up to the samples: "WAVE", the fmt chunk's 8-byte
  // header and 16 bytes, and the data chunk's 8-byte header.
  put(static_cast<std::uint32_t>(36 + samples * bytesPer), 4);
  w.insert(w.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  put(16, 4);
  put(1, 2);
  put(1, 2);
  put(rate, 4);
  put(static_cast<std::uint32_t>(rate * bytesPer), 4);
  put(static_cast<std::uint32_t>(bytesPer), 2);
  put(static_cast<std::uint32_t>(bits), 2);
  w.insert(w.end(), {'d', 'a', 't', 'a'});
  put(static_cast<std::uint32_t>(samples * bytesPer), 4);
  for (int i = 0; i < samples; ++i) {
    int v = (i / 25) % 2 ? 8000 : -8000;
    if (bits == 16)
      put(static_cast<std::uint32_t>(v) & 0xFFFF, 2);
    else
      put(static_cast<std::uint32_t>(128 + v / 256), 1);
  }
  return w;
}

// Sets a variable for its own lifetime, then restores the earlier value, or unsets the variable if
// there was none; only the name pointer is kept, so the name must outlive the object, as the
// literals here do.
class EnvironmentOverride {
 public:
  EnvironmentOverride(const char* name, const std::string& value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    ::setenv(name, value.c_str(), 1);
  }
  ~EnvironmentOverride() {
    if (old_) {
      ::setenv(name_, old_->c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

// SDL's disk driver writes the mixed output to SDL_DISKAUDIOFILE, and a delay of 0 stops it pacing
// its writes in real time; the output lives in the inner block so it is destroyed, and the file
// finished, before the file is read as little-endian 16-bit samples, more than 1000 of which must
// exceed 1000 in size.
TEST(SdlSound, APlayedWaveReachesTheDeviceAsSound) {
  lexo::testing::TempFolder temp;
  fs::path file = temp.HostPath("disk_audio");
  {
    EnvironmentOverride driver("SDL_AUDIODRIVER", "disk");
    EnvironmentOverride target("SDL_DISKAUDIOFILE", file.string());
    EnvironmentOverride delay("SDL_DISKAUDIODELAY", "0");
    std::unique_ptr<SoundOutput> output = sdl::CreateSoundOutput();
    for (int bits : {16, 8}) {
      std::vector<std::uint8_t> wave = Tone(60, bits);
      ASSERT_TRUE(output->Play(kMemoryChannel, wave, true));
    }
  }
  std::ifstream in(file, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
  std::size_t loud = 0;
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    auto sample = static_cast<std::int16_t>(static_cast<unsigned char>(bytes[i]) |
                                            static_cast<unsigned char>(bytes[i + 1]) << 8);
    if (std::abs(sample) > 1000) ++loud;
  }
  EXPECT_GT(loud, 1000u) << bytes.size() << " bytes written";
}

// Each round frees the caller's buffer while both channels still play and sleeps so playback runs
// on from the copies; round 1 also stops one channel midway. Three bytes are no wave, so Play
// refuses them, and the output is then destroyed with sounds still playing.
TEST(SdlSound, APlayingSoundOwnsItsCopy) {
  std::unique_ptr<SoundOutput> output = sdl::CreateSoundOutput();
  for (int round = 0; round < 3; ++round) {
    auto wave = std::make_unique<std::vector<std::uint8_t>>(Tone(200));
    ASSERT_TRUE(output->Play(kMemoryChannel, *wave, false));
    ASSERT_TRUE(output->Play(kFirstDeviceChannel + 1, *wave, false));
    wave.reset();  // the caller frees its buffer while the sound plays on
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    if (round == 1) output->Stop(kMemoryChannel);
  }
  EXPECT_FALSE(output->Play(kMemoryChannel, std::vector<std::uint8_t>{1, 2, 3}, false))
      << "not a wave";
  output.reset();  // closing with sounds still playing
}

// With a driver that does not exist there is no sound device, yet the wave device still opens and
// plays, and a synchronous PlayWave returns true at once; the 50 ms tone's done message must still
// arrive as successful, no sooner than 40 ms, within two seconds of polling.
TEST_F(Host, WithoutASoundDeviceAWaveDeviceStillEndsOnTime) {
  EnvironmentOverride driver("SDL_AUDIODRIVER", "no-such-driver");
  Open(1);
  lexo::testing::TempFolder temp;
  fs::path file = temp.HostPath("intro.wav");
  std::vector<std::uint8_t> wave = Tone(50);
  std::ofstream(file, std::ios::binary)
      .write(reinterpret_cast<const char*>(wave.data()), static_cast<std::streamsize>(wave.size()));
  std::optional<WaveDevice> device = WaveDevice::Open(ToProgramPath(file.string()));
  ASSERT_TRUE(device);
  ASSERT_TRUE(device->Play(window_));
  EXPECT_TRUE(PlayWave(wave, SoundMode::Synchronous)) << "silence, at once";
  bool done = false;
  wmtest::Hook() = [&](Window w, std::uint32_t code, FirstParam first, SecondParam,
                       bool&) -> Answer {
    done |= w == window_ && code == msg::kSoundDone && first == sound_outcome::kSuccessful;
    return 0;
  };
  auto start = std::chrono::steady_clock::now();
  while (!done && std::chrono::steady_clock::now() - start < std::chrono::seconds(2)) {
    WaitForMessage(20);
    Pump();
  }
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(40));
  EXPECT_TRUE(done);
}

// ---- under a real X server ----

// One host window for the whole run, as in the program: the clipboard through the server, a
// resize through the window system, and crisp presents at scale 2.
TEST(X11Cases, ClipboardResizeAndPresentsThroughTheServer) {
  // Skipped unless the run chose the x11 driver.
  if (!UnderX11()) GTEST_SKIP() << "needs SDL_VIDEODRIVER=x11 (the sdl_x11 test entry)";
  sdl::StartOptions options;
  options.scale = 2;
  options.size = Size{800, 600};
  std::string reason;
  ASSERT_TRUE(sdl::Start(options, reason)) << reason;
  // Through the X server, CRLF becomes LF going out, and UTF-8 comes back in code page 1251.
  PutClipboardText("Копия\r\nтекста"_cp);
  char* copied = SDL_GetClipboardText();
  EXPECT_STREQ(copied, "Копия\nтекста");
  SDL_free(copied);
  SDL_SetClipboardText("чужой текст");
  EXPECT_EQ(ClipboardText(), "чужой текст"_cp);

  SDL_Window* host = SDL_GetWindowFromID(sdl::HostWindowId());
  ASSERT_TRUE(host);
  // The server applies the resize asynchronously, so the loop polls for up to three seconds until
  // 1800 by 1300 at scale 2 shows up as a 900 by 650 screen.
  SDL_SetWindowSize(host, 1800, 1300);
  auto start = std::chrono::steady_clock::now();
  while (ScreenSize() != Size{900, 650} &&
         std::chrono::steady_clock::now() - start < std::chrono::seconds(3)) {
    WaitForMessage(20);
    headless::RunPending();
  }
  EXPECT_EQ(ScreenSize(), (Size{900, 650}));
  // Presented frames stay crisp: a pixel of the program is a 2 x 2 block of the host.
  WindowClassInfo parameters;
  parameters.name = "Sample";
  parameters.background = Brush::Solid(0x00FFFFFF);
  RegisterWindowClass(parameters);
  WindowCreateInfo create;
  create.className = "Sample";
  create.style = window_style::kPopup | window_style::kVisible;
  create.frame = {40, 40, 360, 200};
  Window sample = CreateWindow(create);
  headless::RunPending();
  {
    WindowCanvas canvas(sample);
    FontDescription font;
    font.height = -13;
    font.face = "Arial Cyr";
    canvas->SelectFont(Font::Create(font));
    canvas->FillRect({10, 10, 40, 40}, Brush::Solid(0x000000FF));   // red
    canvas->FillRect({50, 10, 80, 40}, Brush::Solid(0x0000FF00));   // green
    canvas->FillRect({90, 10, 120, 40}, Brush::Solid(0x00FF0000));  // blue
    Rect text{10, 60, 310, 150};
    canvas->DrawText("Чёткие пиксели при увеличении 2"_cp, text, text_format::kWordBreak);
  }
  CheckPresented(2);
  const sdl::PresentRecord& shown = sdl::Presented();
  // Wraps the presented host pixels as a surface with rows hostSize.width long and writes them as
  // a PNG for a reader to look at; the cast only meets the surface's non-const pointer.
  PixelSurface surface{const_cast<Pixel*>(reinterpret_cast<const Pixel*>(shown.pixels.data())),
                       shown.hostSize.width, shown.hostSize.height, shown.hostSize.width};
  WritePng(lexo::testing::ShotPath("sdl_x11_scale2.png"), surface);
  // This test starts SDL itself, outside the Host fixture, so it stops it here.
  sdl::Stop();
}

}  // namespace
