// Dialogs from descriptions: building a 40-object dialog from a 90 KB description file, each
// key read afresh, against one whole-section read of that file; and repainting the dialog at
// 800 x 600 against a plain fill of the same pixels.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "dialogs/popup_window.h"
#include "plat/device_bitmap.h"
#include "plat/dib_format.h"
#include "plat/headless.h"
#include "plat/path.h"
#include "plat/profile.h"
#include "plat/stream.h"
#include "shell/folders.h"
#include "window/picture_store.h"

namespace {

using namespace lexo;

// Forty buttons fill the SAMPLEBUTTONS section, laid out below as five rows of eight. NOBJECT=40
// is written as a literal, so changing this count needs that text changed too.
constexpr int kObjects = 40;
// Number of copies of the description that Disk makes and the anchor reads, one file per read, so
// no read meets a file that was already opened.
constexpr int kAnchorReads = 20;

// A BMP file of a picture filled by a function of the pixel.
template <typename Colour>
void WriteBmp(const std::string& path, int width, int height, Colour colour) {
  // Pixels are set row by row from colour(x, y) and then packed into a 24-bit DIB.
  plat::DeviceBitmap pixels(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) pixels.Row(y)[x] = plat::ToPixel(colour(x, y));
  }
  std::vector<std::uint8_t> packed = pixels.ToDib(24);
  // The 14-byte BMP file header holds the 'BM' signature, the whole file size at offset 2, and the
  // pixel data offset at offset 10. That offset is the two header sizes together, so the packed
  // DIB must begin with a kDibHeaderSize-byte header followed directly by the pixels.
  std::vector<std::uint8_t> file(14);
  file[0] = 'B';
  file[1] = 'M';
  plat::WriteLittle32(file.data() + 2, static_cast<std::uint32_t>(14 + packed.size()));
  plat::WriteLittle32(file.data() + 10, 14 + plat::kDibHeaderSize);
  file.insert(file.end(), packed.begin(), packed.end());
  plat::WriteWholeFile(path, std::string(file.begin(), file.end()));
}

// A disk folder with the skins and a description of about 90 KB whose SAMPLEBUTTONS section
// holds 40 buttons of every kind; the rest of the file is other dialogs' sections.
struct Disk {
  std::string host;
  std::string folder;
  std::string file;

  Disk() {
    // The folder name is fixed, so a folder left from an earlier run is reused; create_directories
    // accepts an existing folder.
    host = (std::filesystem::temp_directory_path() / "lexo-dialog-bench").string();
    std::filesystem::create_directories(host);
    folder = plat::ToProgramPath(host) + "\\";
    file = folder + "samples.txt";
    // Seven 80-pixel strips each get a red of their own from x / 80 * 30: strip 0 gives 0 and
    // strip 6 gives 180.
    WriteBmp(folder + "faces.bmp", 7 * 80, 30, [](int x, int y) {
      return plat::MakeColour(static_cast<std::uint8_t>(x / 80 * 30),
                              static_cast<std::uint8_t>(100 + y), 180);
    });
    WriteBmp(folder + "cap.bmp", 800, 42, [](int x, int y) {
      return plat::MakeColour(40, static_cast<std::uint8_t>(90 + y),
                              static_cast<std::uint8_t>(x / 4));
    });
    // Red stays within 200..239 because (x + y) % 40 is below 40, so the cast never wraps.
    WriteBmp(folder + "bk.bmp", 800, 600, [](int x, int y) {
      return plat::MakeColour(static_cast<std::uint8_t>(200 + (x + y) % 40), 220, 210);
    });
    WriteBmp(folder + "border.bmp", 106, 50, [](int, int) { return plat::MakeColour(148, 19, 0); });
    // Button i takes kTypes[i % 6], so the six kinds repeat across the forty objects.
    static const char* kTypes[] = {"BUTTON", "STICK", "CHECK", "EXCHANGE", "ESCAPE", "CHANGE"};
    std::string text =
        "[SAMPLEBUTTONS]\r\nCAPTION=cap.bmp\r\nBACKGROUND=bk.bmp\r\n"
        "BORDER=border.bmp\r\nSIZE={800,600,0,0}\r\nNOBJECT=40\r\nOBJECTS=";
    // Builds B0,B1,...,B39, putting a comma only before each name after the first.
    for (int i = 0; i < kObjects; ++i) text += (i ? ",B" : "B") + std::to_string(i);
    text += "\r\n";
    for (int i = 0; i < kObjects; ++i) {
      // Eight buttons to a row, 95 apart across and 100 apart down. Button 9 lands at
      // {115,140,195,170} and button 39 at {685,440,765,470}, inside the 800 x 600 size.
      int x = 20 + (i % 8) * 95;
      int y = 40 + (i / 8) * 100;
      text += "B" + std::to_string(i) + "=\"" + kTypes[i % 6] + "\",\"B" + std::to_string(i) +
              "\",\"GO\",{" + std::to_string(x) + "," + std::to_string(y) + "," +
              std::to_string(x + 80) + "," + std::to_string(y + 30) +
              "},\"faces.bmp\",0,0,\"\",\"tooltip\"\r\n";
    }
    // Filler sections of 20 keys each are added until the text reaches 92,160 bytes; the last
    // section may take it past that mark.
    for (int section = 0; text.size() < 90 * 1024; ++section) {
      text += "[OTHER" + std::to_string(section) + "]\r\nNOBJECT=20\r\n";
      for (int key = 0; key < 20; ++key) {
        text +=
            "K" + std::to_string(key) +
            "=\"BUTTON\",\"name\",\"CLOSE\",{10,10,90,40},\"Interf\\\\b.bmp\",0,0,\"\",\"tip\"\r\n";
      }
    }
    plat::WriteWholeFile(file, text);
    // Written long ago, as the files of a disk are.
    auto past = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
    std::filesystem::last_write_time(host + "/samples.txt", past);
    // The copies are made from the finished file. overwrite_existing keeps copy_file from throwing
    // when a copy from an earlier run is still there.
    for (int copy = 0; copy < kAnchorReads; ++copy) {
      std::filesystem::copy_file(host + "/samples.txt",
                                 host + "/copy" + std::to_string(copy) + ".txt",
                                 std::filesystem::copy_options::overwrite_existing);
    }
  }
  ~Disk() {
    std::error_code ignored;
    std::filesystem::remove_all(host, ignored);
  }
};

// Disk is the first member, so its files exist before the headless screen starts. They are removed
// only after the destructor body has cleared the process picture store, and the store itself
// outlives that pointer.
struct Session {
  Disk disk;
  PictureStore store;
  Session() {
    plat::headless::Start({800, 600});
    SetFolders(std::nullopt, disk.folder, disk.folder);
    SetProcessPictureStore(&store);
  }
  ~Session() {
    SetProcessPictureStore(nullptr);
    plat::headless::Stop();
  }
  // Each call constructs a new PopupWindow from the same file and section; the caller owns it and
  // its destruction.
  std::unique_ptr<PopupWindow> Build() {
    PopupCreateInfo record;
    record.file = disk.file;
    record.section = "SAMPLEBUTTONS";
    return std::make_unique<PopupWindow>(nullptr, record, plat::Window());
  }
};

double SecondsOf(const std::chrono::steady_clock::time_point& start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The anchor: the whole section read once from a file not read before (copies of the file,
// so that every read parses it).
double ReadSectionSeconds(const Disk& disk) {
  // Wall time over all twenty reads, divided by their count.
  auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < kAnchorReads; ++i) {
    plat::Profile profile(disk.folder + "copy" + std::to_string(i) + ".txt");
    benchmark::DoNotOptimize(profile.ReadSection("SAMPLEBUTTONS"));
  }
  return SecondsOf(start) / kAnchorReads;
}

void BM_BuildSampleButtons(benchmark::State& state) {
  Session session;
  // The anchor runs once before the timed loop, on the same Session, so its reads don't overlap
  // the builds.
  double anchor = ReadSectionSeconds(session.disk);
  // The steady clock spans the whole loop, so each dialog's destruction at the end of its
  // iteration is counted too. For example, 3 ms a build against 0.5 ms a read gives
  // vs_read_section 6.
  auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    auto dialog = session.Build();
    // Reading the object count keeps the build from being optimised away.
    benchmark::DoNotOptimize(dialog->Objects().Count());
  }
  double build = SecondsOf(start) / static_cast<double>(state.iterations());
  state.counters["ms"] = build * 1000;
  state.counters["vs_read_section"] = build / anchor;
}
BENCHMARK(BM_BuildSampleButtons)->Unit(benchmark::kMillisecond);

void BM_RepaintSampleButtons(benchmark::State& state) {
  Session session;
  auto dialog = session.Build();
  // The dialog is shown and its pending messages run before any timing, so the loop measures
  // repaints alone.
  plat::ShowWindow(dialog->Handle(), plat::ShowMode::Show);
  plat::headless::RunPending();

  plat::DeviceBitmap pixels(800, 600);
  plat::Canvas canvas = plat::Canvas::ForBitmap(pixels);
  constexpr int kFills = 200;
  auto fillStart = std::chrono::steady_clock::now();
  for (int i = 0; i < kFills; ++i) {
    canvas.FillRect({0, 0, 800, 600},
                    plat::Brush::Solid(0x00C0C0C0u + static_cast<std::uint32_t>(i)));
    benchmark::DoNotOptimize(pixels.Row(0));
  }
  // Seconds per fill, the divisor of vs_plain_fill.
  double fill = SecondsOf(fillStart) / kFills;

  auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    // The whole window is invalidated with erase requested, and RunPending delivers that paint
    // inside the timed loop.
    plat::Invalidate(dialog->Handle(), nullptr, true);
    plat::headless::RunPending();
  }
  double repaint = SecondsOf(start) / static_cast<double>(state.iterations());
  state.counters["vs_plain_fill"] = repaint / fill;
  // Items per second are pixels per second of the 800 x 600 dialog.
  state.SetItemsProcessed(state.iterations() * 800 * 600);
}
BENCHMARK(BM_RepaintSampleButtons)->Unit(benchmark::kMicrosecond);

}  // namespace
