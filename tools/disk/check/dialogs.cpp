// Rules that open the disk's dialogs the way the program does: every section with objects is
// read by the program's own reader on a headless screen, which must show no message and place
// every object inside the dialog's SIZE; and the frame-button sheet holds every button's
// frames in its column.
#include <algorithm>
#include <set>

#include "description_walk.h"
#include "dialogs/description_reader.h"
#include "dialogs/popup_create_info.h"
#include "plat/backend.h"
#include "plat/cp1251.h"
#include "plat/headless.h"
#include "plat/path.h"
#include "rules.h"
#include "window/bitmap.h"
#include "window/picture_store.h"
#include "window/value_readers.h"

namespace lexo::disk {
namespace fs = std::filesystem;
namespace {

// A headless screen and a picture store for the rule's run, unless the caller has them.
class ReaderStage {
 public:
  ReaderStage() {
    if (!plat::IsWindowingStarted()) {
      plat::headless::Start({1024, 768});
      started_ = true;
    }
    previous_ = ProcessPictureStore();
    SetProcessPictureStore(&store_);
    plat::WindowClassInfo info;
    info.name = "xDiskCheckParent";
    plat::RegisterWindowClass(info);
    plat::WindowCreateInfo create;
    create.className = "xDiskCheckParent";
    create.style = plat::window_style::kPopup;
    create.frame = {0, 0, 10, 10};
    parent_ = plat::CreateWindow(create);
  }
  ~ReaderStage() {
    plat::DestroyWindow(parent_);
    SetProcessPictureStore(previous_);
    if (started_) plat::headless::Stop();
  }
  plat::Window Parent() const { return parent_; }

 private:
  bool started_ = false;
  PictureStore store_;
  PictureStore* previous_ = nullptr;
  plat::Window parent_;
};

bool Reported(const CheckContext& context, const std::string& shown, const std::string& section) {
  return std::any_of(context.Findings().begin(), context.Findings().end(),
                     [&](const Finding& f) { return f.file == shown && f.section == section; });
}

}  // namespace

bool IsToolDialogSection(std::string_view section) {
  static constexpr std::string_view kToolSections[] = {
      "HISTORY",  "FIND",     "SEEALSO",    "GALERY",   "SHOWMED0",
      "SHOWMED1", "SHOWMED2", "DICTIONARY", "BOOKMARK", "BOOKMARKMEDIA"};
  return std::find(std::begin(kToolSections), std::end(kToolSections), section) !=
         std::end(kToolSections);
}

void CheckDialogsBuild(CheckContext& context) {
  ReaderStage stage;
  for (const auto& file : DescriptionFiles(context)) {
    const fs::path& path = file.description->path;
    std::string program = plat::ToProgramPath(path.string());
    std::string dataDir = plat::ToProgramPath((file.folder / "Data").string()) + "\\";
    for (const auto& section : file.description->document.sections) {
      if (!section.Find("NOBJECT")) continue;
      PopupCreateInfo record;
      record.file = program;
      record.section = section.name;
      ReadDialogKeys(record, dataDir);
      plat::headless::ClearModalRecords();
      ObjectTable table = ReadInterfaceObjects(stage.Parent(), record, dataDir);
      // A line another rule already reported is not reported twice.
      if (!Reported(context, context.Shown(path), section.name)) {
        for (const auto& shown : plat::headless::ModalRecords()) {
          context.Report(path, section.line, section.name, "",
                         "the reader reports: " + plat::cp1251::ToUtf8(shown.text));
        }
      }
      const IniEntry* sizeKey = section.Find("SIZE");
      if (!sizeKey) continue;
      WindowSize size;
      ReadWindowSize(sizeKey->value.c_str(), &size);
      if (IsToolDialogSection(section.name)) {
        // Tool windows read SIZE as {dx, dy, width, height}: an offset from their owner.
        plat::Placement start;
        ReadPlacement(sizeKey->value.c_str(), &start);
        size.width = start.width;
        size.height = start.height;
      }
      plat::Rect client{0, 0, size.width, size.height};
      // Objects were built in OBJECTS order; the keys that built nothing are skipped.
      int next = 0;
      for (const auto& key :
           ListWords(section.Find("OBJECTS") ? section.Find("OBJECTS")->value : std::string())) {
        const IniEntry* entry = section.Find(key);
        if (!entry || next >= table.Count()) continue;
        if (table[next].name != ParseObjectLine(entry->value).name.substr(0, kNameCapacity)) {
          continue;
        }
        plat::Rect bounds = table[next++].object->GetBounds();
        if (bounds.IsEmpty() || bounds.Intersect(client) == bounds) continue;
        context.Report(path, entry->line, section.name, key,
                       "{" + std::to_string(bounds.left) + "," + std::to_string(bounds.top) + "," +
                           std::to_string(bounds.right) + "," + std::to_string(bounds.bottom) +
                           "} lies outside SIZE " + std::to_string(size.width) + "x" +
                           std::to_string(size.height));
      }
    }
  }
}

void CheckFrameButtonSheet(CheckContext& context) {
  auto file = context.Resource("MAINBUT", ".bmp");
  if (!file) return;  // the resources rule reports it missing
  Bitmap sheet;
  if (!sheet.Load(plat::ToProgramPath(file->string()), false)) return;
  struct Column {
    const char* what;
    int x, width, height, frames;
  };
  std::vector<Column> columns;
  const char* names[] = {"system menu", "minimize", "close", "size grip", "maximize",
                         "help",        "collapse", "back",  "forward"};
  for (int slot = 0; slot < kFrameSlots; ++slot) {
    const FrameButtonPlace& place = kDefaultFrameButtonPlaces[static_cast<std::size_t>(slot)];
    bool isSwitch = slot == static_cast<int>(FrameSlot::Maximize) ||
                    slot == static_cast<int>(FrameSlot::Collapse);
    bool grip = slot == static_cast<int>(FrameSlot::SizeGrip);
    // The default grip column lies under the system-menu and collapse columns; dialogs that
    // show a grip use the spare one.
    if (grip) continue;
    columns.push_back({names[slot], kDefaultFrameButtonOffsets[static_cast<std::size_t>(slot)],
                       place.width, place.height, isSwitch ? 8 : 4});
  }
  columns.push_back({"spare size grip", 145, 17, 17, 4});
  plat::DeviceBitmap* pixels = sheet.Device();
  std::string blank;
  for (const Column& c : columns) {
    if (c.x + c.width > sheet.Width() || c.frames * c.height > sheet.Height()) {
      context.Report(*file, 0, "", "",
                     std::string(c.what) + ": " + std::to_string(c.frames) + " frames of " +
                         std::to_string(c.width) + "x" + std::to_string(c.height) + " at x " +
                         std::to_string(c.x) + " do not fit");
      continue;
    }
    for (int frame = 0; frame < c.frames; ++frame) {
      std::set<plat::Pixel> colours;
      for (int y = frame * c.height; y < (frame + 1) * c.height; ++y) {
        for (int x = c.x; x < c.x + c.width; ++x) colours.insert(pixels->PixelAt(x, y));
      }
      if (colours.size() < 2) {
        blank +=
            std::string(blank.empty() ? "" : ", ") + c.what + " frame " + std::to_string(frame);
        break;
      }
    }
  }
  if (!blank.empty()) context.Report(*file, 0, "", "", "blank: " + blank);
}

}  // namespace lexo::disk
