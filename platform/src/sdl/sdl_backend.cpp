// The SDL2 backend: one host window shows the framebuffer at a whole scale and turns host
// events into the layer's input. Presents copy only the changed rectangle into the window
// surface and never wait for the display.
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <set>
#include <thread>

#include "plat/backend.h"
#include "plat/cp1251.h"
#include "plat/input.h"
#include "plat/messages.h"
#include "plat/mount_watch.h"
#include "plat/resource.h"
#include "plat/runtime.h"
#include "plat/sdl.h"
#include "sdl_internal.h"

namespace plat::sdl {
namespace {

// Watches the mount table on a thread of its own and wakes the GUI thread with an SDL event;
// the GUI thread then checks the table (posting the device-change messages).
class MountWakeup {
 public:
  // The watcher thread starts only when the mount table gives a descriptor and the stop pipe
  // opens. Otherwise no thread runs, no wakeup events are pushed, and the `stop_` ends stay -1.
  explicit MountWakeup(Uint32 eventType) : eventType_(eventType) {
    if (watch_.Descriptor() < 0 || ::pipe(stop_) != 0) return;
    thread_ = std::thread([this] { Run(); });
  }
  // One byte written to the stop pipe makes `poll` in `Run` report the read end, so `Run` returns
  // and `join` cannot block for ever. The pipe ends are closed only after the thread has finished.
  ~MountWakeup() {
    if (thread_.joinable()) {
      [[maybe_unused]] ssize_t written = ::write(stop_[1], "x", 1);
      thread_.join();
    }
    if (stop_[0] >= 0) {
      ::close(stop_[0]);
      ::close(stop_[1]);
    }
  }
  // Runs on the GUI thread; `Handle` calls it when the registered wakeup event arrives.
  void Check() { watch_.Check(); }

 private:
  // `poll` has no timeout, so the thread sleeps until the table changes or a stop byte arrives. An
  // `EINTR` interruption retries the loop; any other `poll` failure ends it.
  void Run() {
    pollfd fds[2] = {{watch_.Descriptor(), POLLPRI, 0}, {stop_[0], POLLIN, 0}};
    while (::poll(fds, 2, -1) >= 0 || errno == EINTR) {
      // The stop pipe is checked first, so a pending table change is dropped once stopping has
      // begun.
      if (fds[1].revents) return;
      if (fds[0].revents & (POLLPRI | POLLERR)) {
        // Reading the table through the watched descriptor re-arms it.
        char chunk[4096];
        ::lseek(watch_.Descriptor(), 0, SEEK_SET);
        // Drains to end of file; only then does the descriptor report the next change.
        while (::read(watch_.Descriptor(), chunk, sizeof chunk) > 0) {
        }
        // Only the type is set; the GUI thread learns nothing from the event but that the table
        // should be checked.
        SDL_Event event{};
        event.type = eventType_;
        SDL_PushEvent(&event);
      }
    }
  }

  // Constructed first, so `Descriptor()` is ready when the constructor body runs.
  MountTableWatch watch_;
  Uint32 eventType_;
  // -1 marks an unopened pipe; the destructor closes the ends only when `pipe` succeeded.
  int stop_[2] = {-1, -1};
  std::thread thread_;
};

// Process-wide state shared by `Start`, `Stop`, the backend and `Presented`. It outlives any one
// backend, so a `mountEvent` type registered once is reused after a restart.
struct HostState {
  SDL_Window* window = nullptr;
  // Reported by `Scale()`; the backend keeps its own copy in `scale_`.
  int scale = 1;
  Uint32 mountEvent = 0;
  PresentRecord presented;
};

// Built on first call and kept for the rest of the process.
HostState& Host() {
  static HostState state;
  return state;
}

class SdlBackend final : public Backend {
 public:
  SdlBackend(Size screen, int scale) : screen_(screen), scale_(scale) {
    // `Start` sets `mountEvent` before constructing the backend. A zero value means registration
    // failed, and then no watcher thread is made.
    if (Host().mountEvent != 0) mounts_ = std::make_unique<MountWakeup>(Host().mountEvent);
  }

  ~SdlBackend() override {
    // Joins the watcher thread before anything else is released. Cursor slots left null, because
    // the shape was never shown or creation failed, are skipped.
    mounts_.reset();
    for (SDL_Cursor* cursor : cursors_) {
      if (cursor) SDL_FreeCursor(cursor);
    }
  }

  Size InitialScreenSize() const override { return screen_; }

  // With `wait`, blocks for one event, bounded by `timeoutMs` when given, then drains everything
  // queued without blocking. Without `wait` it only drains.
  void Poll(bool wait, std::optional<std::uint32_t> timeoutMs) override {
    SDL_Event event;
    if (wait) {
      int got = timeoutMs ? SDL_WaitEventTimeout(&event, static_cast<int>(*timeoutMs))
                          : SDL_WaitEvent(&event);
      if (got) Handle(event);
    }
    while (SDL_PollEvent(&event)) Handle(event);
  }

  void Present(const PixelSurface& screen, const Rect& changed) override {
    SDL_Window* window = Host().window;
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    if (!surface) return;
    // Clips twice: to the framebuffer, and to the host surface measured in program pixels. With a
    // surface of 1000x700 at scale 2, only program columns 0..499 and rows 0..349 are drawn, so a
    // window shrunk mid-resize simply drops the rest.
    Rect area = changed.Intersect({0, 0, screen.width, screen.height});
    int s = scale_;
    area = area.Intersect({0, 0, surface->w / s, surface->h / s});
    if (area.IsEmpty()) return;
    if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
    // `Pixel` data is treated as RGB888 everywhere here. For these two host formats the bytes are
    // copied unchanged; any other format goes through `SDL_ConvertPixels`.
    bool direct = surface->format->format == SDL_PIXELFORMAT_RGB888 ||
                  surface->format->format == SDL_PIXELFORMAT_ARGB8888;
    auto* base = static_cast<std::uint8_t*>(surface->pixels);
    for (int y = area.top; y < area.bottom; ++y) {
      const Pixel* from = screen.Row(y) + area.left;
      // First host pixel for program row y and column `area.left`. At scale 2 with left 10 and y 5
      // this is host row 10, column 20.
      auto* row = reinterpret_cast<std::uint32_t*>(base + static_cast<std::size_t>(y * s) *
                                                              surface->pitch) +
                  area.left * s;
      // At scale 1 a program row is exactly one host row, so no widening or row copying is needed.
      if (s == 1) {
        if (direct) {
          std::memcpy(row, from, static_cast<std::size_t>(area.Width()) * sizeof(Pixel));
        } else {
          SDL_ConvertPixels(area.Width(), 1, SDL_PIXELFORMAT_RGB888, from, area.Width() * 4,
                            surface->format->format, row, surface->pitch);
        }
        continue;
      }
      // Each program pixel fills s neighbouring host pixels: at scale 3, pixel x covers host
      // columns 3x to 3x+2.
      for (int x = 0; x < area.Width(); ++x) {
        std::uint32_t pixel = from[x] & kPixelMask;
        std::fill_n(row + x * s, s, pixel);
      }
      // The widened row is converted once, in place, before it is duplicated, so the copies below
      // need no conversion.
      if (!direct) {
        SDL_ConvertPixels(area.Width() * s, 1, SDL_PIXELFORMAT_RGB888, row, area.Width() * s * 4,
                          surface->format->format, row, surface->pitch);
      }
      // Repeats the finished host row in the s-1 rows beneath it; at scale 2 each program row
      // fills two host rows.
      for (int k = 1; k < s; ++k) {
        std::memcpy(reinterpret_cast<std::uint8_t*>(row) + k * surface->pitch, row,
                    static_cast<std::size_t>(area.Width()) * s * 4);
      }
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    // The program rectangle is scaled to host pixels: left 10, top 5, right 40, bottom 9 at scale
    // 2 gives x 20, y 10, width 60, height 8.
    SDL_Rect host{area.left * s, area.top * s, area.Width() * s, area.Height() * s};
    // Only the changed rectangle is pushed to the display.
    SDL_UpdateWindowSurfaceRects(window, &host, 1);
    // Counts presents and keeps the last upload in program pixels, for `Presented()`.
    PresentRecord& record = Host().presented;
    record.lastUpload = area;
    ++record.presents;
  }

  void ShowCursor(CursorShape shape) override {
    // Cursors are created on first use and cached per shape. Indices past the nine slots are
    // ignored. A failed creation leaves the current cursor in place and is retried the next time
    // that shape is shown.
    auto index = static_cast<std::size_t>(shape);
    if (index >= cursors_.size()) return;
    if (!cursors_[index]) cursors_[index] = SDL_CreateSystemCursor(SystemCursorFor(shape));
    if (cursors_[index]) SDL_SetCursor(cursors_[index]);
  }

  void MirrorClipboardText(std::string_view cp1251) override {
    // Keeps the exact UTF-8 placed on the host clipboard, so `HostClipboardText` can tell its own
    // text from text set elsewhere.
    mirrored_ = ToHostText(cp1251);
    SDL_SetClipboardText(mirrored_.c_str());
  }

  // Returns nothing when the clipboard is empty or still holds the mirrored text. Otherwise the
  // SDL copy is freed and the text is converted to code page 1251 with CR LF line ends.
  std::optional<std::string> HostClipboardText() override {
    if (!SDL_HasClipboardText()) return std::nullopt;
    char* text = SDL_GetClipboardText();
    if (!text) return std::nullopt;
    std::string host = text;
    SDL_free(text);
    if (host.empty() || host == mirrored_) return std::nullopt;
    return FromHostText(host);
  }

  void Beep() override {
    // Without an installed sound output the bell is silent.
    if (SoundOutput* output = InstalledSoundOutput()) {
      const std::string& wave = BellWave();
      output->Play(kBellChannel, {reinterpret_cast<const std::uint8_t*>(wave.data()), wave.size()},
                   false);
    }
  }

  void MinimizeHost() override {
    // Marks the minimize as the program's, so only the `RESTORED` that follows it is reported as
    // `HostRestored`.
    minimizedByProgram_ = true;
    SDL_MinimizeWindow(Host().window);
  }

  void SetHostTitle(std::string_view cp1251) override {
    std::string title = cp1251::ToUtf8(cp1251);
    // An empty converted title falls back to a fixed default, so the window never shows an empty
    // caption.
    SDL_SetWindowTitle(Host().window, title.empty() ? "LexoView" : title.c_str());
  }

 private:
  // `Arrow`, and any value outside the listed shapes, gets the arrow cursor.
  static SDL_SystemCursor SystemCursorFor(CursorShape shape) {
    switch (shape) {
      case CursorShape::Wait:
        return SDL_SYSTEM_CURSOR_WAIT;
      case CursorShape::Hand:
        return SDL_SYSTEM_CURSOR_HAND;
      case CursorShape::IBeam:
        return SDL_SYSTEM_CURSOR_IBEAM;
      case CursorShape::Cross:
        return SDL_SYSTEM_CURSOR_CROSSHAIR;
      case CursorShape::SizeWestEast:
        return SDL_SYSTEM_CURSOR_SIZEWE;
      case CursorShape::SizeNorthSouth:
        return SDL_SYSTEM_CURSOR_SIZENS;
      case CursorShape::SizeNorthEastSouthWest:
        return SDL_SYSTEM_CURSOR_SIZENESW;
      case CursorShape::SizeNorthWestSouthEast:
        return SDL_SYSTEM_CURSOR_SIZENWSE;
      case CursorShape::Arrow:
        break;
    }
    return SDL_SYSTEM_CURSOR_ARROW;
  }

  Point ProgramPoint(int x, int y) const { return {FloorDiv(x), FloorDiv(y)}; }
  // Rounds toward minus infinity, so points left of or above the window stay negative. At scale 2,
  // -1 gives -1 and -3 gives -2, where plain division would give 0 and -1 and place an outside
  // point on column 0.
  int FloorDiv(int v) const { return v >= 0 ? v / scale_ : -((-v + scale_ - 1) / scale_); }

  void Pointer(InputEvent::Kind kind, Point at, MouseButton button) {
    InputEvent event;
    event.kind = kind;
    event.at = at;
    event.button = button;
    DeliverInput(event);
  }

  // Buttons other than left, right and middle become `None`, which `Handle` ignores entirely.
  static MouseButton ButtonOf(Uint8 button) {
    switch (button) {
      case SDL_BUTTON_LEFT:
        return MouseButton::Left;
      case SDL_BUTTON_RIGHT:
        return MouseButton::Right;
      case SDL_BUTTON_MIDDLE:
        return MouseButton::Middle;
      default:
        return MouseButton::None;
    }
  }

  void Key(int virtualKey, bool down, bool repeat) {
    InputEvent event;
    event.kind = down ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp;
    event.key = virtualKey;
    event.repeat = repeat;
    DeliverInput(event);
  }

  void Handle(const SDL_Event& event) {
    switch (event.type) {
      case SDL_MOUSEMOTION:
        Pointer(InputEvent::Kind::PointerMove, ProgramPoint(event.motion.x, event.motion.y),
                MouseButton::None);
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        MouseButton button = ButtonOf(event.button.button);
        // Ignored buttons are not tracked in `buttons_`, so they never hold the capture.
        if (button == MouseButton::None) break;
        bool down = event.type == SDL_MOUSEBUTTONDOWN;
        if (down) {
          buttons_.insert(event.button.button);
        } else {
          buttons_.erase(event.button.button);
        }
        // While a button is held the host keeps sending moves from outside the window.
        SDL_CaptureMouse(buttons_.empty() ? SDL_FALSE : SDL_TRUE);
        Pointer(down ? InputEvent::Kind::ButtonDown : InputEvent::Kind::ButtonUp,
                ProgramPoint(event.button.x, event.button.y), button);
        break;
      }
      case SDL_MOUSEWHEEL: {
        float notches = event.wheel.preciseY;
        // A flipped device reports reversed values; negating them keeps the sign meaning the same
        // scroll direction.
        if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
        // Fractions carry over between events. Three events of 0.4 reach 1.2, which delivers one
        // notch and leaves 0.2. A single 2.5 delivers two notches and leaves 0.5.
        wheelRest_ += notches;
        // Touchpads send fractions; the program scrolls by whole notches only.
        while (wheelRest_ >= 1.0f || wheelRest_ <= -1.0f) {
          int sign = wheelRest_ > 0 ? 1 : -1;
          wheelRest_ -= static_cast<float>(sign);
          InputEvent wheel;
          wheel.kind = InputEvent::Kind::Wheel;
          wheel.wheelDelta = sign * kWheelNotch;
          DeliverInput(wheel);
        }
        break;
      }
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        int virtualKey = VirtualKeyOf(event.key.keysym.scancode);
        // Keys the program does not know are dropped and not tracked.
        if (virtualKey == 0) break;
        bool down = event.type == SDL_KEYDOWN;
        if (down) {
          // `held_` stores virtual keys, so both Shifts share the entry 16, and releasing either
          // one removes it.
          held_.insert(virtualKey);
        } else {
          held_.erase(virtualKey);
        }
        Key(virtualKey, down, event.key.repeat != 0);
        break;
      }
      case SDL_TEXTINPUT: {
        // With Ctrl or the left Alt held the keys are commands, not text; AltGr text stays.
        if (SDL_GetModState() & (KMOD_CTRL | KMOD_LALT)) break;
        InputEvent typed;
        typed.kind = InputEvent::Kind::Text;
        typed.text = event.text.text;  // UTF-8: the layer keeps what the code page has
        DeliverInput(typed);
        break;
      }
      case SDL_WINDOWEVENT:
        HandleWindow(event.window);
        break;
      // A quit request and a window close both deliver the same `HostClose`.
      case SDL_QUIT: {
        InputEvent close;
        close.kind = InputEvent::Kind::HostClose;
        DeliverInput(close);
        break;
      }
      default:
        // The wakeup event type is registered at run time, so it cannot be a case label.
        if (event.type == Host().mountEvent && mounts_) mounts_->Check();
        break;
    }
  }

  void HandleWindow(const SDL_WindowEvent& event) {
    switch (event.event) {
      case SDL_WINDOWEVENT_LEAVE:
        // No button held: one move just outside the screen ends hover faces and tooltips.
        if (buttons_.empty()) Pointer(InputEvent::Kind::PointerMove, {-1, -1}, MouseButton::None);
        break;
      case SDL_WINDOWEVENT_FOCUS_GAINED:
      case SDL_WINDOWEVENT_FOCUS_LOST: {
        bool gained = event.event == SDL_WINDOWEVENT_FOCUS_GAINED;
        if (!gained) {
          // Keys held when the focus left (Alt of Alt+Tab) would stay down in the layer.
          for (int virtualKey : held_) Key(virtualKey, false, false);
          held_.clear();
        }
        InputEvent focus;
        focus.kind = InputEvent::Kind::HostFocus;
        focus.down = gained;
        DeliverInput(focus);
        break;
      }
      case SDL_WINDOWEVENT_SIZE_CHANGED: {
        // Integer division, with at least 1 per side: a 1283x801 window at scale 2 gives 641x400.
        Size program{std::max(1, event.data1 / scale_), std::max(1, event.data2 / scale_)};
        // A host resize that keeps the same program size, such as one under a single scale step,
        // only repaints.
        if (program == screen_) {
          InvalidateScreen();
          break;
        }
        // Stored before delivery, so the next size change is compared against the size just
        // reported.
        screen_ = program;
        InputEvent resize;
        resize.kind = InputEvent::Kind::ScreenResize;
        resize.size = program;
        DeliverInput(resize);
        break;
      }
      case SDL_WINDOWEVENT_EXPOSED:
        InvalidateScreen();
        break;
      case SDL_WINDOWEVENT_RESTORED:
        // A restore after a minimize done by the user is not reported, but it still repaints.
        if (minimizedByProgram_) {
          minimizedByProgram_ = false;
          InputEvent restored;
          restored.kind = InputEvent::Kind::HostRestored;
          DeliverInput(restored);
        }
        InvalidateScreen();
        break;
      case SDL_WINDOWEVENT_CLOSE: {
        InputEvent close;
        close.kind = InputEvent::Kind::HostClose;
        DeliverInput(close);
        break;
      }
      default:
        break;
    }
  }

  Size screen_;
  int scale_;
  std::set<Uint8> buttons_;
  std::set<int> held_;
  float wheelRest_ = 0;
  bool minimizedByProgram_ = false;
  std::string mirrored_;
  std::array<SDL_Cursor*, 9> cursors_{};
  std::unique_ptr<MountWakeup> mounts_;
};

}  // namespace

int ChooseScale(float dpi, Size usable, std::optional<int> requested) {
  // An explicit request is only clamped to 1..`kMaximumScale`. Otherwise the DPI is rounded with a
  // bias: 96 and 144 give 1, 168 and 192 give 2.
  if (requested) return std::clamp(*requested, 1, kMaximumScale);
  int scale = std::clamp(static_cast<int>(std::floor((dpi + 24.0f) / 96.0f)), 1, kMaximumScale);
  // Steps the scale down until the minimum screen, scaled, fits the usable area in both
  // directions; it stops at 1.
  while (scale > 1 && (kMinimumScreen.width * scale > usable.width ||
                       kMinimumScreen.height * scale > usable.height)) {
    --scale;
  }
  return scale;
}

Size ChooseScreen(Size usable, int scale, std::optional<Size> requested) {
  // A requested size is raised to the minimum but not capped.
  if (requested) {
    return {std::max(requested->width, kMinimumScreen.width),
            std::max(requested->height, kMinimumScreen.height)};
  }
  // Otherwise the usable area in program pixels is clamped between the minimum and default sizes:
  // 1920x1040 at scale 2 gives 960x520 before clamping.
  return {std::clamp(usable.width / scale, kMinimumScreen.width, kDefaultScreen.width),
          std::clamp(usable.height / scale, kMinimumScreen.height, kDefaultScreen.height)};
}

bool Start(const StartOptions& options, std::string& reason) {
  // Calling `Start` again tears down the running window first.
  if (Host().window) Stop();
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    reason = SDL_GetError();
    return false;
  }
  // With no display SDL falls back to drivers that show nothing; a window nobody sees would run
  // for ever. They count only when asked for by name (the tests' dummy driver).
  const char* driver = SDL_GetCurrentVideoDriver();
  // A non-empty `SDL_VIDEODRIVER` lets the offscreen and dummy drivers through.
  const char* requested = std::getenv("SDL_VIDEODRIVER");
  bool invisible =
      driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
  if (invisible && !(requested && *requested)) {
    reason = "no display";
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return false;
  }
  SDL_Rect usable{0, 0, 1920, 1080};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) SDL_GetDisplayBounds(0, &usable);
  float dpi = 96.0f;
  // Falls back to 96, which gives scale 1 unless a scale is requested.
  if (SDL_GetDisplayDPI(0, &dpi, nullptr, nullptr) != 0 || dpi <= 0) dpi = 96.0f;
  int scale = ChooseScale(dpi, {usable.w, usable.h}, options.scale);
  Size screen = ChooseScreen({usable.w, usable.h}, scale, options.size);
  SDL_Window* window =
      SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                       screen.width * scale, screen.height * scale, SDL_WINDOW_RESIZABLE);
  if (!window) {
    reason = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return false;
  }
  // Keeps the window large enough that dividing by the scale on `SIZE_CHANGED` yields at least
  // `kMinimumScreen`.
  SDL_SetWindowMinimumSize(window, kMinimumScreen.width * scale, kMinimumScreen.height * scale);
  std::vector<unsigned char> icon = LoadResource(101, ResourceKind::Icon);
  // A missing or unreadable icon only leaves the window without one.
  if (SDL_Surface* surface =
          IconSurface({reinterpret_cast<const char*>(icon.data()), icon.size()})) {
    SDL_SetWindowIcon(window, surface);
    SDL_FreeSurface(surface);
  }
  HostState& host = Host();
  host.window = window;
  host.scale = scale;
  host.presented = {};
  // Registered once per process and kept across restarts. On failure it stays 0 and no mount
  // watcher is made.
  if (host.mountEvent == 0) {
    Uint32 type = SDL_RegisterEvents(1);
    host.mountEvent = type == static_cast<Uint32>(-1) ? 0 : type;
  }
  // Needed for `SDL_TEXTINPUT` events to arrive.
  SDL_StartTextInput();
  UseVirtualClock(false);
  SetSoundOutput(CreateSoundOutput());
  // Created last: its constructor reads the `mountEvent` set above.
  StartWindowing(std::make_unique<SdlBackend>(screen, scale));
  return true;
}

// Does nothing without a window. Windowing and sound stop before the window is destroyed, and the
// SDL subsystems are shut down last.
void Stop() {
  HostState& host = Host();
  if (!host.window) return;
  StopWindowing();
  SetSoundOutput(nullptr);
  SDL_DestroyWindow(host.window);
  host.window = nullptr;
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

// Each call reads the whole window surface back as RGB888, next to the counters kept by `Present`.
// Without a window or surface, the record comes back unchanged.
const PresentRecord& Presented() {
  HostState& host = Host();
  PresentRecord& record = host.presented;
  SDL_Surface* surface = host.window ? SDL_GetWindowSurface(host.window) : nullptr;
  if (!surface) return record;
  record.hostSize = {surface->w, surface->h};
  // Packed rows: the pitch passed below is width times 4 bytes.
  record.pixels.assign(static_cast<std::size_t>(surface->w) * surface->h, 0);
  SDL_ConvertPixels(surface->w, surface->h, surface->format->format, surface->pixels,
                    surface->pitch, SDL_PIXELFORMAT_RGB888, record.pixels.data(), surface->w * 4);
  return record;
}

int Scale() {
  return Host().scale;
}

std::uint32_t HostWindowId() {
  // 0 when no window exists.
  return Host().window ? SDL_GetWindowID(Host().window) : 0;
}

}  // namespace plat::sdl
