// The article window: opening a 5,000-word article with 20 JPEG pictures (decoding them), a
// relayout and repaint at another width, and one scroll frame (a line, a page) at 800 x 600
// and 1600 x 1200. The anchor, measured in the same run, is the bare display engine opening
// the same text without pictures in an 800 x 600 pane (address, layout, first paint); a scroll
// frame is also set against a plain row copy moving the body's pixels by a line.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstring>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "article/article_window.h"
#include "article/picture_procedures.h"
#include "dialogs/popup_create_info.h"
#include "long_article.h"
#include "mv/compat.h"
#include "mv/compat_display.h"
#include "mv/compiler.h"
#include "plat/device_bitmap.h"
#include "plat/headless.h"
#include "plat/input.h"
#include "plat/path.h"
#include "plat/stream.h"
#include "shell/folders.h"
#include "support/picture_files.h"
#include "window/picture_store.h"

namespace {

using namespace lexo;

constexpr int kPictures = 20;
constexpr int kPictureWidth = 400;
constexpr int kPictureHeight = 300;
constexpr plat::Rect kAnchorPane{0, 0, 800, 600};
constexpr int kAnchorRuns = 5;
constexpr int kAnchorBatches = 5;

constexpr const char* kDescription =
    "[TOPICMV]\r\n"
    "TOPIC={0,0,10,10},{0,0,10,10},\"\",PN_HEAD,PN_BODY,SC_TV,SC_TH\r\n"
    "[PANE]\r\nPN_HEAD={0,0,0,0},\"\"\r\nPN_BODY={0,0,0,0},\"\"\r\n"
    "[SCROLLER]\r\n"
    "SC_TV={0,0,14,100},{0,14,14,86},\"track.bmp\",,UP,,DN,TH\r\n"
    "SC_TH={0,0,100,14},{14,0,86,14},\"track.bmp\",,LT,,RT,THH\r\n"
    "[BUTTON]\r\n"
    "UP={0,0,14,14},\"arrow.bmp\",0,0\r\nDN={0,86,14,100},\"arrow.bmp\",0,0\r\n"
    "TH={0,14,14,30},\"arrow.bmp\",0,0\r\nLT={0,0,14,14},\"arrow.bmp\",0,0\r\n"
    "RT={86,0,100,14},\"arrow.bmp\",0,0\r\nTHH={14,0,30,14},\"arrow.bmp\",0,0\r\n";

bool WriteFile(const std::string& host, const testing::Bytes& bytes) {
  return plat::WriteWholeFile(plat::ToProgramPath(host), std::string(bytes.begin(), bytes.end()));
}

// The disk: the pictures, the description and the two titles, made once per run.
struct Disk {
  std::string host;
  std::string folder;
  bool ready = false;

  Disk() {
    host = (std::filesystem::temp_directory_path() /
            ("lexo-article-bench-" + std::to_string(::getpid())))
               .string();
    std::filesystem::create_directories(host + "/Pict");
    folder = plat::ToProgramPath(host) + "\\";
    for (int i = 0; i < kPictures; ++i) {
      testing::Bytes jpeg = testing::MakeJpeg(
          kPictureWidth, kPictureHeight, 3,
          [i](int x, int y) {
            return plat::MakeColour(static_cast<std::uint8_t>(x * 255 / kPictureWidth),
                                    static_cast<std::uint8_t>(y * 255 / kPictureHeight),
                                    static_cast<std::uint8_t>(i * 12));
          },
          85);
      WriteFile(host + "/Pict/p" + std::to_string(i) + ".jpg", jpeg);
    }
    WriteFile(host + "/track.bmp", testing::SolidBmp(14, 100, 0xD0D0D0));
    WriteFile(host + "/arrow.bmp", testing::SolidBmp(64, 16, 0x909090));
    plat::WriteWholeFile(folder + "desc.txt", kDescription);
    ready = Compile(true, "pictures.m14") && Compile(false, "plain.m14");
  }
  ~Disk() {
    std::error_code ignored;
    std::filesystem::remove_all(host, ignored);
  }
  bool Compile(bool pictures, const std::string& name) const {
    std::vector<mv::compiler::Diagnostic> diagnostics;
    return mv::compiler::CompileTitleText(
        bench::LongArticleSource({.pictures = pictures ? kPictures : 0}), name + ".mvs", host,
        host + "/" + name, {}, diagnostics);
  }
};

Disk& TheDisk() {
  static Disk disk;
  return disk;
}

// Times are the process's CPU time: on a loaded machine the wall clock counts the waits for a
// core, the anchor's as unevenly as the cases'.
double CpuNow() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double SecondsOf(double start) {
  return CpuNow() - start;
}

// The anchor: the bare engine opening the plain article in an 800 x 600 pane.
double AnchorSeconds() {
  static double seconds = [] {
    HMVTITLE title = hMVTitleOpen((TheDisk().folder + "plain.m14").c_str());
    LPMV display = lpMVNew(title, kMVRegionBody);
    std::int32_t va = vaMVConvertContextString(title, "long");
    plat::DeviceBitmap pixels(kAnchorPane.Width(), kAnchorPane.Height());
    plat::Canvas canvas = plat::Canvas::ForBitmap(pixels);
    auto open = [&] {
      fMVSetAddress(display, va, 1);
      fMVRealize(display, &kAnchorPane);
      pixels.Fill(0xFFFFFF);
      fMVApplyToDC(display, &canvas, &kAnchorPane);
    };
    open();  // fonts and the title's pages warm
    // The fastest of a few batches: one batch slowed by a busy machine would skew every ratio.
    double each = 0;
    for (int batch = 0; batch < kAnchorBatches; ++batch) {
      double start = CpuNow();
      for (int i = 0; i < kAnchorRuns; ++i) open();
      double seconds = SecondsOf(start) / kAnchorRuns;
      if (batch == 0 || seconds < each) each = seconds;
    }
    MVDelete(display);
    MVTitleClose(title);
    return each;
  }();
  return seconds;
}

// The owner of the article window: a popup as large as the screen with the styles of the
// program's own windows, which leave their children out of their erase and paint.
class Owner : public DefaultWindowClass {
 public:
  explicit Owner(plat::Size screen)
      : DefaultWindowClass("xArticleBenchOwner", nullptr, plat::CursorShape::Arrow, 0, 0) {
    CreateOwnWindow("xArticleBenchOwner", "", kDefaultPopupStyle | plat::window_style::kVisible, 0,
                    {0, 0, screen.width, screen.height}, {});
  }
  const char* ClassName() const override { return "xArticleBenchOwner"; }
};

// A headless screen of the size with the article's title and picture procedures.
struct Session {
  plat::Size screen;
  PictureStore store;
  HMVTITLE title = 0;
  std::unique_ptr<Owner> owner;
  PopupCreateInfo record;

  explicit Session(int width) : screen{width, width * 3 / 4} {
    AnchorSeconds();
    plat::headless::Start(screen);
    SetFolders(std::nullopt, TheDisk().folder, TheDisk().folder);
    SetProcessPictureStore(&store);
    InstallTopicPictureProcedures();
    title = hMVTitleOpen((TheDisk().folder + "pictures.m14").c_str());
    owner = std::make_unique<Owner>(screen);
    record.file = TheDisk().folder + "desc.txt";
    record.section = "TOPICMV";
    record.titles.title = title;
    plat::headless::RunPending();
  }
  ~Session() {
    owner.reset();
    if (title) MVTitleClose(title);
    SetProcessPictureStore(nullptr);
    plat::headless::Stop();
  }
  // The frames of a one-view layout: the heading under a tool bar, the body below it.
  plat::Rect Body(int narrower = 0) const {
    return {131, 60, screen.width - 3 - narrower, screen.height - 3};
  }
  plat::Rect Heading(int narrower = 0) const { return {131, 21, screen.width - 3 - narrower, 60}; }
  std::unique_ptr<ArticleWindow> Open() {
    std::int32_t topic = lMVTopicOfAddr(title, vaMVConvertContextString(title, "long"));
    auto window =
        std::make_unique<ArticleWindow>(owner->Handle(), &record, plat::Rect{0, 0, 10, 10}, topic);
    window->SetFrameRects(Body(), Heading());
    window->Show(5);
    window->SetActive(1);
    plat::headless::RunPending();
    return window;
  }
};

void Report(benchmark::State& state, double seconds) {
  state.counters["ms"] = seconds * 1000;
  state.counters["anchor_ms"] = AnchorSeconds() * 1000;
  state.counters["vs_bare_open"] = seconds / AnchorSeconds();
}

void BM_ArticleWindowFirstOpen(benchmark::State& state) {
  if (!TheDisk().ready) return state.SkipWithError("no titles");
  Session session(static_cast<int>(state.range(0)));
  double total = 0;
  for (auto _ : state) {
    double start = CpuNow();
    auto window = session.Open();
    total += SecondsOf(start);
    state.PauseTiming();
    window.reset();
    plat::headless::RunPending();
    state.ResumeTiming();
  }
  Report(state, total / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_ArticleWindowFirstOpen)->Arg(800)->Arg(1600)->Unit(benchmark::kMillisecond);

void BM_ArticleWindowRelayout(benchmark::State& state) {
  if (!TheDisk().ready) return state.SkipWithError("no titles");
  Session session(static_cast<int>(state.range(0)));
  auto window = session.Open();
  bool narrow = false;
  double start = CpuNow();
  for (auto _ : state) {
    narrow = !narrow;
    int by = narrow ? 100 : 0;
    window->SetFrameRects(session.Body(by), session.Heading(by));
    plat::headless::RunPending();
  }
  Report(state, SecondsOf(start) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_ArticleWindowRelayout)->Arg(800)->Arg(1600)->Unit(benchmark::kMillisecond);

// The floor of a scroll frame: the body's pixels moved by a line with a plain row copy, on a
// bitmap the size of the screen.
double BlitAnchorSeconds(const Session& session) {
  plat::Rect body = session.Body();
  plat::DeviceBitmap pixels(session.screen.width, session.screen.height);
  pixels.Fill(0xFFFFFF);
  constexpr int kLine = 16;
  constexpr int kRuns = 50;
  std::size_t bytes = sizeof(plat::Pixel) * static_cast<std::size_t>(body.Width());
  double start = CpuNow();
  for (int run = 0; run < kRuns; ++run) {
    for (int y = body.top; y < body.bottom - kLine; ++y) {
      std::memmove(pixels.Row(y) + body.left, pixels.Row(y + kLine) + body.left, bytes);
    }
    benchmark::DoNotOptimize(pixels.Row(body.top));
  }
  return SecondsOf(start) / kRuns;
}

// One key's scroll: the pixels move and the uncovered strip is painted. At the bottom the
// article goes back to the top outside the measurement.
void ScrollFrames(benchmark::State& state, int key) {
  if (!TheDisk().ready) return state.SkipWithError("no titles");
  Session session(static_cast<int>(state.range(0)));
  auto window = session.Open();
  TopicPaneObject* body = window->BodyPane();
  double total = 0;
  for (auto _ : state) {
    int before = body->ScrollPosition(true);
    double start = CpuNow();
    plat::SendMessage(window->Handle(), plat::msg::kKeyDown, static_cast<plat::FirstParam>(key), 0);
    plat::headless::RunPending();
    total += SecondsOf(start);
    if (body->ScrollPosition(true) == before) {
      plat::SendMessage(window->Handle(), plat::msg::kKeyDown, plat::key::kHome, 0);
      plat::headless::RunPending();
    }
  }
  Report(state, total / static_cast<double>(state.iterations()));
  double blit = BlitAnchorSeconds(session);
  state.counters["blit_anchor_ms"] = blit * 1000;
  state.counters["vs_blit"] = total / static_cast<double>(state.iterations()) / blit;
}

void BM_ArticleWindowScrollLine(benchmark::State& state) {
  ScrollFrames(state, plat::key::kDown);
}
BENCHMARK(BM_ArticleWindowScrollLine)->Arg(800)->Arg(1600)->Unit(benchmark::kMicrosecond);

void BM_ArticleWindowScrollPage(benchmark::State& state) {
  ScrollFrames(state, plat::key::kPageDown);
}
BENCHMARK(BM_ArticleWindowScrollPage)->Arg(800)->Arg(1600)->Unit(benchmark::kMicrosecond);

}  // namespace
