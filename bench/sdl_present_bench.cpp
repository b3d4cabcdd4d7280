// Presents and input of the SDL backend on the dummy video driver, each against its anchor in
// the same run: a full present against memcpy of the frame, a small present against memcpy of
// its bytes, the full present at scale 2, and an input event from SDL to a window procedure
// against SDL's own push and poll.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "plat/backend.h"
#include "plat/messages.h"
#include "plat/paint.h"
#include "plat/sdl.h"
#include "plat/window.h"

namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 768;

// A host window of the program's default size for the length of one benchmark.
class HostWindow {
 public:
  explicit HostWindow(int scale) {
    ::setenv("SDL_VIDEODRIVER", "dummy", 0);
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    plat::sdl::StartOptions options;
    options.scale = scale;
    options.size = plat::Size{kWidth, kHeight};
    std::string reason;
    started_ = plat::sdl::Start(options, reason);
  }
  ~HostWindow() { plat::sdl::Stop(); }
  bool Started() const { return started_; }

 private:
  bool started_ = false;
};

void PresentWhole(benchmark::State& state, int scale) {
  HostWindow host(scale);
  if (!host.Started()) {
    state.SkipWithError("no SDL window");
    return;
  }
  plat::WaitForMessage(0);
  for (auto _ : state) {
    plat::InvalidateScreen();
    plat::WaitForMessage(0);  // presents what changed, then looks for events without waiting
  }
  state.SetBytesProcessed(state.iterations() * kWidth * kHeight * 4);
}

void BM_PresentFullFrame(benchmark::State& state) {
  PresentWhole(state, 1);
}
BENCHMARK(BM_PresentFullFrame);

void BM_PresentFullFrameAtScale2(benchmark::State& state) {
  PresentWhole(state, 2);
}
BENCHMARK(BM_PresentFullFrameAtScale2);

// Anchor of both: one copy of the frame's bytes.
void BM_MemcpyFullFrame(benchmark::State& state) {
  std::vector<std::uint32_t> from(kWidth * kHeight, 0x123456), to(kWidth * kHeight);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), from.size() * 4);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * kWidth * kHeight * 4);
}
BENCHMARK(BM_MemcpyFullFrame);

// A 64 x 24 change (a button's face), painted and presented.
void BM_PresentSmallChange(benchmark::State& state) {
  HostWindow host(1);
  if (!host.Started()) {
    state.SkipWithError("no SDL window");
    return;
  }
  plat::WindowClassInfo parameters;
  parameters.name = "BenchSurface";
  plat::RegisterWindowClass(parameters);
  plat::WindowCreateInfo create;
  create.className = "BenchSurface";
  create.style = plat::window_style::kPopup | plat::window_style::kVisible;
  create.frame = {0, 0, kWidth, kHeight};
  plat::Window window = plat::CreateWindow(create);
  plat::WaitForMessage(0);
  plat::Colour colour = 0;
  for (auto _ : state) {
    {
      plat::WindowCanvas canvas(window);
      canvas->FillRect({100, 100, 164, 124}, plat::Brush::Solid(colour += 0x010203));
    }
    plat::WaitForMessage(0);
  }
}
BENCHMARK(BM_PresentSmallChange);

// Anchor: the bytes of that change copied row by row.
void BM_MemcpySmallChange(benchmark::State& state) {
  std::vector<std::uint32_t> from(kWidth * kHeight, 0x123456), to(kWidth * kHeight);
  for (auto _ : state) {
    for (int y = 100; y < 124; ++y) {
      std::memcpy(to.data() + y * kWidth + 100, from.data() + y * kWidth + 100, 64 * 4);
    }
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_MemcpySmallChange);

bool received = false;

plat::Answer Receiver(plat::Window window, std::uint32_t code, plat::FirstParam first,
                      plat::SecondParam second) {
  if (code == plat::msg::kMouseMove) received = true;
  return plat::DefaultProcedure(window, code, first, second);
}

// From SDL_PushEvent of a mouse move to the window procedure receiving it.
void BM_MouseMoveToProcedure(benchmark::State& state) {
  HostWindow host(1);
  if (!host.Started()) {
    state.SkipWithError("no SDL window");
    return;
  }
  plat::WindowClassInfo parameters;
  parameters.name = "BenchReceiver";
  parameters.procedure = &Receiver;
  plat::RegisterWindowClass(parameters);
  plat::WindowCreateInfo create;
  create.className = "BenchReceiver";
  create.style = plat::window_style::kPopup | plat::window_style::kVisible;
  create.frame = {0, 0, kWidth, kHeight};
  plat::CreateWindow(create);
  plat::WaitForMessage(0);
  int x = 0;
  for (auto _ : state) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.x = 10 + (x++ & 255);
    event.motion.y = 20;
    SDL_PushEvent(&event);
    received = false;
    plat::Message message;
    while (!received && plat::NextMessage(message, true)) plat::Dispatch(message);
  }
}
BENCHMARK(BM_MouseMoveToProcedure);

// Anchor: SDL's own round trip of one event.
void BM_SdlPushAndPoll(benchmark::State& state) {
  HostWindow host(1);
  if (!host.Started()) {
    state.SkipWithError("no SDL window");
    return;
  }
  SDL_Event drained;
  while (SDL_PollEvent(&drained)) {
  }
  for (auto _ : state) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    SDL_PushEvent(&event);
    SDL_Event out;
    benchmark::DoNotOptimize(SDL_PollEvent(&out));
  }
}
BENCHMARK(BM_SdlPushAndPoll);

}  // namespace
