// Rules on pictures against the descriptions that use them: faces and rows of button sheets,
// masks, captions, borders, backgrounds, and the program's own resources.
#include <array>
#include <cctype>
#include <map>
#include <optional>

#include "common/icon_file.h"
#include "common/output_set.h"
#include "description_walk.h"
#include "plat/path.h"
#include "plat/sound.h"
#include "rules.h"
#include "window/dib.h"
#include "window/value_readers.h"

namespace lexo::disk {
namespace fs = std::filesystem;
namespace {

// The bit depth stays 0 when the loaded picture gives no header info.
struct PictureSize {
  int width = 0;
  int height = 0;
  int bits = 0;
};

// The cache lives for the whole run and is keyed by the path string. The entry is inserted empty
// before loading, so a picture that fails to load is remembered as failed and never loaded again.
std::optional<PictureSize> SizeOf(const fs::path& file) {
  static std::map<std::string, std::optional<PictureSize>> cache;
  auto [at, fresh] = cache.emplace(file.string(), std::nullopt);
  if (fresh) {
    lexo::Dib dib;
    if (dib.LoadFile(plat::ToProgramPath(file.string()))) {
      auto info = dib.Info();
      at->second = PictureSize{dib.Width(), dib.Height(), info ? info->bitCount : 0};
    }
  }
  return at->second;
}

}  // namespace

// Each walked object is reported under the shared section it was found through, or else under its
// own section. A skin needs at least faces x width by row + height. For example, 4 faces of 30x20
// at row 40 need 120x60.
void CheckSkinSizes(CheckContext& context) {
  WalkObjects(context, [&](const WalkedObject& object) {
    const auto& path = object.file->description->path;
    const std::string& section =
        object.sharedSection.empty() ? object.section->name : object.sharedSection;
    for (const auto& skin : object.use.skins) {
      if (!skin.name.empty()) {
        auto file = ResolveNamed(context, *object.file, skin.name);
        auto size = file ? SizeOf(*file) : std::nullopt;
        // A skin that resolves but does not load is reported here; a name that does not resolve at
        // all is not.
        if (file && !size) {
          context.Report(path, object.entry->line, section, object.entry->key,
                         "\"" + skin.name + "\" does not load as a picture");
        } else if (size) {
          int wide = skin.faces * skin.width;
          if (size->width < wide || size->height < skin.row + skin.height) {
            context.Report(path, object.entry->line, section, object.entry->key,
                           "\"" + skin.name + "\" is " + std::to_string(size->width) + "x" +
                               std::to_string(size->height) + "; " + std::to_string(skin.faces) +
                               " faces of " + std::to_string(skin.width) + "x" +
                               std::to_string(skin.height) + " at row " + std::to_string(skin.row) +
                               " need " + std::to_string(wide) + "x" +
                               std::to_string(skin.row + skin.height));
          }
        }
      }
      if (!skin.mask.empty()) {
        auto file = ResolveNamed(context, *object.file, skin.mask);
        auto size = file ? SizeOf(*file) : std::nullopt;
        // The mask must be exactly 8-bit and at least two buttons wide. For example, buttons of
        // 30x20 need a mask of at least 60x20. A mask that does not resolve or load is not
        // reported here.
        if (size &&
            (size->bits != 8 || size->width < 2 * skin.width || size->height < skin.height)) {
          context.Report(path, object.entry->line, section, object.entry->key,
                         "mask \"" + skin.mask + "\" is " + std::to_string(size->width) + "x" +
                             std::to_string(size->height) + ", " + std::to_string(size->bits) +
                             "-bit; it must be 8-bit and two buttons (" +
                             std::to_string(2 * skin.width) + "x" + std::to_string(skin.height) +
                             ") wide");
        }
      }
    }
  });
}

// For each section of each description file, this checks in turn: the '?' resource rule, the
// caption, the borders, the background against SIZE, and the hover pictures of button collections.
void CheckFrames(CheckContext& context) {
  for (const auto& file : DescriptionFiles(context)) {
    const auto& path = file.description->path;
    for (const auto& section : file.description->document.sections) {
      auto picture =
          [&](std::string_view key) -> std::optional<std::pair<const IniEntry*, PictureSize>> {
        const IniEntry* entry = section.Find(key);
        if (!entry || entry->value.empty()) return std::nullopt;
        auto resolved = ResolveNamed(context, file, entry->value);
        if (!resolved) {
          context.Report(path, entry->line, section.name, key,
                         "\"" + entry->value + "\" names no file");
          return std::nullopt;
        }
        auto size = SizeOf(*resolved);
        if (!size) {
          context.Report(path, entry->line, section.name, key, "does not load as a picture");
          return std::nullopt;
        }
        return std::pair{entry, *size};
      };
      // Frame pictures of the program's own sections are resources ('?').
      if (file.programFile && IsProgramSection(*file.description, section.name)) {
        for (auto key : {"CAPTION", "BACKGROUND", "BORDER", "SIZEBORDER"}) {
          const IniEntry* entry = section.Find(key);
          if (entry && !entry->value.empty() && entry->value.find('?') == std::string::npos) {
            context.Report(
                path, entry->line, section.name, key,
                "\"" + entry->value + "\": the program's sections name '?' resources only");
          }
        }
      }
      // Border widths default to 3 on each side unless VALUEBORDER gives a pair.
      int borderX = 3, borderY = 3;
      if (const IniEntry* value = section.Find("VALUEBORDER")) {
        lexo::ReadPair(value->value.c_str(), &borderX, &borderY);
      }
      auto caption = picture("CAPTION");
      if (caption) {
        // STARTCAPTION defaults to 700, so by default a caption must be 42 high and at least 750
        // wide.
        int start = 700;
        if (const IniEntry* s = section.Find("STARTCAPTION")) start = std::atoi(s->value.c_str());
        auto [entry, size] = *caption;
        if (size.height != 42 || size.width < start + 50) {
          context.Report(path, entry->line, section.name, "CAPTION",
                         std::to_string(size.width) + "x" + std::to_string(size.height) +
                             "; a caption is 42 high and at least STARTCAPTION + 50 (" +
                             std::to_string(start + 50) + ") wide");
        }
      }
      for (auto key : {"BORDER", "SIZEBORDER"}) {
        if (auto border = picture(key)) {
          auto [entry, size] = *border;
          // With the default borderX of 3, a border must be at least 56x50.
          if (size.width < 2 * borderX + 50 || size.height < 50) {
            context.Report(path, entry->line, section.name, key,
                           std::to_string(size.width) + "x" + std::to_string(size.height) +
                               "; a border is at least " + std::to_string(2 * borderX + 50) +
                               "x50");
          }
        }
      }
      auto background = picture("BACKGROUND");
      const IniEntry* sizeKey = section.Find("SIZE");
      if (background && sizeKey) {
        plat::Rect wanted;
        lexo::ReadRect(sizeKey->value.c_str(), &wanted);
        // {w, h, mw, mh}: the client area less the frame's margins. Tool windows are placed
        // with {dx, dy, width, height}: their size is the second pair.
        int top = caption ? 21 : borderY;
        bool tool = IsToolDialogSection(section.name);
        int width = (tool ? wanted.right : wanted.left) - 2 * borderX;
        int height = (tool ? wanted.bottom : wanted.top) - top - borderY;
        auto [entry, size] = *background;
        if (size.width < width || size.height < height) {
          context.Report(path, entry->line, section.name, "BACKGROUND",
                         std::to_string(size.width) + "x" + std::to_string(size.height) +
                             " does not cover the client area of " + std::to_string(width) + "x" +
                             std::to_string(height));
        }
      }
      // Button collections: the picture of each button while it is hot.
      const IniEntry* prefix = section.Find("PATHBMP");
      const IniEntry* rect = section.Find("RECTBMP");
      // A PATHBMP naming a whole picture (the yellow pages' group picture) is no prefix.
      auto wholePicture = [](std::string_view value) {
        if (value.size() < 4) return false;
        std::string end(value.substr(value.size() - 4));
        for (char& ch : end) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        return end == ".bmp";
      };
      if (prefix && rect && !rect->value.empty() && !wholePicture(prefix->value)) {
        const IniEntry* version = section.Find("VERSION");
        // With VERSION absent or 1, the hover name is the prefix plus the object's name; other
        // versions add ".bmp". For example, "h_" and OPEN give "h_OPEN" or "h_OPEN.bmp".
        bool plain = !version || std::atoi(version->value.c_str()) == 1;
        for (const auto& key : ObjectKeys(section)) {
          const IniEntry* entry = section.Find(key);
          if (!entry) continue;
          std::string name =
              prefix->value + ParseObjectLine(entry->value).name + (plain ? "" : ".bmp");
          if (!ResolveNamed(context, file, name)) {
            context.Report(path, entry->line, section.name, key,
                           "no hover picture \"" + name + "\"");
          }
        }
      }
    }
  }
}

// Each listed bitmap must match its size exactly, and a bits value of 0 accepts any depth. The
// icon, the cursors and the sounds are checked after it.
void CheckProgramResources(CheckContext& context) {
  struct Wanted {
    std::string name;
    int width, height, bits;
  };
  std::vector<Wanted> pictures = {{"MAINCAP", 800, 42, 0},  {"BORDER_1", 106, 50, 0},
                                  {"BORD_SA", 106, 50, 0},  {"BK_TITUL", 1280, 1024, 8},
                                  {"MAINBUT", 162, 144, 0}, {"TITUL00", 800, 386, 0},
                                  {"TITUL01", 800, 194, 0}};
  // Adds eleven collages, COLLAG_0 through COLLAG_10.
  for (int i = 0; i <= 10; ++i) pictures.push_back({"COLLAG_" + std::to_string(i), 480, 194, 0});
  const fs::path folder = context.Program() / "resources";
  for (const auto& wanted : pictures) {
    auto file = context.Resource(wanted.name, ".bmp");
    if (!file) {
      context.Report(folder / (wanted.name + ".bmp"), 0, "", "", "missing resource");
      continue;
    }
    auto size = SizeOf(*file);
    // A resource that does not load is reported in the same way as one with the wrong size.
    if (!size || size->width != wanted.width || size->height != wanted.height ||
        (wanted.bits && size->bits != wanted.bits)) {
      context.Report(
          *file, 0, "", "",
          "should be " + std::to_string(wanted.width) + "x" + std::to_string(wanted.height) +
              (wanted.bits ? ", " + std::to_string(wanted.bits) + "-bit" : std::string()));
    }
  }
  auto iconFile = context.Resource("101", ".ico");
  auto icon = iconFile ? ReadFileBytes(*iconFile) : std::nullopt;
  // The icon needs entries 32 and 16 wide; their heights are not looked at. A missing or
  // unparsable file leaves both flags false, so it gets the same report.
  auto iconEntries =
      icon
          ? ParseIconFile(
                std::span(reinterpret_cast<const std::uint8_t*>(icon->data()), icon->size()), false)
          : std::nullopt;
  bool sizes32 = false, sizes16 = false;
  for (const auto& entry : iconEntries.value_or(std::vector<IconEntry>{})) {
    sizes32 |= entry.width == 32;
    sizes16 |= entry.width == 16;
  }
  if (!sizes32 || !sizes16)
    context.Report(folder / "101.ico", 0, "", "", "an icon of 32 and 16 pixels");
  for (int number : {182, 176, 181, 179, 183, 109, 110, 175, 165}) {
    auto file = context.Resource(std::to_string(number), ".cur");
    auto bytes = file ? ReadFileBytes(*file) : std::nullopt;
    auto entries =
        bytes ? ParseIconFile(
                    std::span(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()),
                    true)
              : std::nullopt;
    // Only each cursor's first entry is checked for 32x32.
    if (!entries || entries->front().width != 32 || entries->front().height != 32) {
      context.Report(folder / (std::to_string(number) + ".cur"), 0, "", "",
                     "a 32x32 cursor with a hot spot");
    }
  }
  for (int number : {163, 166}) {
    auto file = context.Resource(std::to_string(number), ".wav");
    auto bytes = file ? ReadFileBytes(*file) : std::nullopt;
    // A sound passes when its file reads and the sound layer's WaveDuration gives a result.
    if (!bytes || !plat::WaveDuration(std::span(
                      reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()))) {
      context.Report(folder / (std::to_string(number) + ".wav"), 0, "", "",
                     "a wave the sound layer plays");
    }
  }
}

}  // namespace lexo::disk
