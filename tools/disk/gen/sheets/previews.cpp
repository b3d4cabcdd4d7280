// Previews composed from the description files and the skins they name, the way the program
// lays them out: the title screen (collapsed and with the chronology group open), every menu
// drop-down, every message, and articles rendered by the display engine.
#include "previews.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>

#include "common/draw_kit.h"
#include "common/ini_text.h"
#include "common/output_set.h"
#include "contact_sheet.h"
#include "mv/compat.h"
#include "mv/compat_display.h"
#include "plat/canvas.h"
#include "plat/cp1251.h"
#include "plat/path.h"
#include "plat/raster_op.h"
#include "window/dib.h"
#include "window/value_readers.h"

namespace lexo::disk {
namespace fs = std::filesystem;
namespace {

// Skins by name, '?' names from the program's resources, others from the disk's data folder.
class Skins {
 public:
  explicit Skins(fs::path disk) : disk_(std::move(disk)) {}

  // Each name is loaded at most once: the cache also keeps failed loads as empty bitmaps, so a
  // missing file returns nullptr every time without being tried again. A name with '?' uses the
  // part after its first '?' as a .bmp in the resources folder, so "?maincap" is
  // resources\maincap.bmp; other names are paths inside Data. The returned pointer stays valid
  // because std::map nodes do not move.
  const plat::DeviceBitmap* Get(const std::string& name) {
    auto [at, fresh] = cache_.emplace(name, plat::DeviceBitmap());
    if (fresh) {
      std::string path;
      if (auto q = name.find('?'); q != std::string::npos) {
        path = plat::ToProgramPath((disk_ / "resources").string()) + "\\" + name.substr(q + 1) +
               ".bmp";
      } else {
        path = plat::ToProgramPath((disk_ / "Data").string()) + "\\" + name;
      }
      lexo::Dib dib;
      if (dib.LoadFile(path)) at->second = dib.ToDevice();
    }
    return at->second.IsEmpty() ? nullptr : &at->second;
  }

 private:
  fs::path disk_;
  std::map<std::string, plat::DeviceBitmap> cache_;
};

// Copies the source rectangle to `at`, skipping every pixel that falls outside the source bitmap,
// the clip rectangle or the target, so callers may pass rectangles larger than either bitmap.
void Copy(plat::DeviceBitmap& to, const plat::DeviceBitmap& from, plat::Rect source, plat::Point at,
          const plat::Rect& clip) {
  for (int y = source.top; y < source.bottom; ++y) {
    int ty = at.y + y - source.top;
    if (y < 0 || y >= from.Height() || ty < clip.top || ty >= clip.bottom || ty >= to.Height())
      continue;
    for (int x = source.left; x < source.right; ++x) {
      int tx = at.x + x - source.left;
      if (x < 0 || x >= from.Width() || tx < clip.left || tx >= clip.right || tx >= to.Width())
        continue;
      to.Row(ty)[tx] = from.PixelAt(x, y);
    }
  }
}

// The clip here is the whole target.
void Copy(plat::DeviceBitmap& to, const plat::DeviceBitmap& from, plat::Rect source,
          plat::Point at) {
  Copy(to, from, source, at, {0, 0, to.Width(), to.Height()});
}

// The fields of a button line that pictures need: bounds, skin, row.
struct ButtonLine {
  plat::Rect bounds;
  std::string skin;
  int row = 0;
};

// On object lines the first three fields are skipped; then come the bounds, the quoted skin name
// (at most 255 characters) and the row, read as a 16-bit number.
ButtonLine ReadButton(const std::string& value, bool objectLine) {
  ButtonLine line;
  const char* cursor = value.c_str();
  if (objectLine) {
    for (int i = 0; i < 3 && cursor; ++i) cursor = lexo::SkipField(cursor);
  }
  cursor = lexo::NextField(lexo::ReadRect(cursor, &line.bounds));
  cursor = lexo::NextField(lexo::ReadQuoted(cursor, &line.skin, 255));
  std::int16_t row = 0;
  lexo::ReadShort(cursor, &row);
  line.row = row;
  return line;
}

// Draws face `face` of a button at `at` (its size from the bounds).
void DrawButton(plat::DeviceBitmap& to, Skins& skins, const ButtonLine& line, plat::Point at,
                int face = 0) {
  // The faces lie side by side in the skin, each as wide as the bounds and starting at `row`; face
  // 1 of a 100x20 button with row 40 is source {100, 40, 200, 60}.
  const plat::DeviceBitmap* skin = skins.Get(line.skin);
  if (!skin) return;
  int w = line.bounds.Width(), h = line.bounds.Height();
  Copy(to, *skin, {face * w, line.row, face * w + w, line.row + h}, at);
}

// The caption strip: fixed left part, tiles of 50, the right end at the right edge.
void DrawCaption(plat::DeviceBitmap& to, const plat::DeviceBitmap& caption, int start, int width,
                 bool active) {
  // The active strip is skin rows 0 to 20 and the inactive one rows 21 to 41. Each strip holds the
  // fixed left part [0, start), one 50-pixel tile, and the right end after it.
  const int row = active ? 0 : 21, tile = 50;
  const int rightEnd = caption.Width() - start - tile;
  Copy(to, caption, {0, row, std::min(start, width), row + 21}, {0, 0});
  // Tiles fill from `start` up to where the right end begins, and the last tile is cut to the
  // space left.
  for (int x = start; x < width - rightEnd; x += tile) {
    Copy(to, caption, {start, row, start + std::min(tile, width - rightEnd - x), row + 21}, {x, 0});
  }
  // The right end is drawn only when the width holds at least the left part and the right end.
  if (width >= start + rightEnd) {
    Copy(to, caption, {start + tile, row, caption.Width(), row + 21}, {width - rightEnd, 0});
  }
}

// A frame button of the shared sheet: (distance from the right edge, top, width, height), skin x.
void DrawFrameButton(plat::DeviceBitmap& to, const plat::DeviceBitmap& sheet, int fromRight,
                     int top, int w, int h, int skinX, bool absolute = false) {
  // With `absolute` set, fromRight is an x measured from the left edge instead.
  int x = absolute ? fromRight : to.Width() - fromRight;
  Copy(to, sheet, {skinX, 0, skinX + w, h}, {x, top});
}

// The border: the margins filled with tiles of the border picture (left, right, then edges).
void DrawBorder(plat::DeviceBitmap& to, const plat::DeviceBitmap& border, plat::Rect margins) {
  const int w = to.Width(), h = to.Height();
  // The border picture holds the left strip (margins.left wide), then the right strip, then the
  // bottom edge from x = left + right. The side strips are laid in 50-row bands between the top
  // and bottom margins; the top margin is left for the caption.
  for (int y = margins.top; y < h - margins.bottom; y += 50) {
    int rows = std::min(50, h - margins.bottom - y);
    Copy(to, border, {0, 0, margins.left, rows}, {0, y});
    Copy(to, border, {margins.left, 0, margins.left + margins.right, rows}, {w - margins.right, y});
  }
  int edge = margins.left + margins.right;
  // The bottom edge is tiled across the full width, so it covers the lower ends of the side
  // strips.
  for (int x = 0; x < w; x += 50) {
    int cols = std::min(50, w - x);
    Copy(to, border, {edge, 0, edge + cols, margins.bottom}, {x, h - margins.bottom});
  }
}

// Builds the 800x599 title screen in layers, each drawn over the earlier ones: background, title
// pictures, TITUL buttons, collage, labels, advertisement bar, title menu, caption strip and frame
// buttons.
plat::DeviceBitmap TitleScreen(const IniDocument& program, Skins& skins, bool expanded) {
  constexpr int kWidth = 800, kHeight = 599;
  const plat::Point area{0, 20};
  plat::DeviceBitmap screen(kWidth, kHeight);
  screen.Fill(0xFFFFFF);
  if (auto* back = skins.Get("?bk_titul"))
    Copy(screen, *back, {0, 0, kWidth - 6, kHeight - 24}, {3, 21});
  const plat::Rect areaClip{0, area.y, kWidth, std::min(kHeight, area.y + 580)};
  int y = area.y;
  // The two title pictures are stacked downward from the top of the area and clipped to its 580
  // rows.
  for (const char* picture : {"?titul00", "?titul01"}) {
    if (auto* p = skins.Get(picture)) {
      Copy(screen, *p, {0, 0, p->Width(), p->Height()}, {area.x, y}, areaClip);
      y += p->Height();
    }
  }
  const IniSection* titul = program.Find("TITUL");
  // hot picks both the highlighted TITUL button and the collage number: 4 with the group open, 0
  // otherwise.
  int hot = expanded ? 4 : 0;
  if (titul) {
    // Buttons are stacked at x 488 from y 146: each button's bounds.top is the gap above it and
    // its height moves the position on. Collapsed, only the first three are drawn, but hidden ones
    // still move the position.
    int running = area.y + 126;
    int index = 0;
    for (const auto& key : ListWords(titul->Find("OBJECTS") ? titul->Find("OBJECTS")->value : "")) {
      const IniEntry* entry = titul->Find(key);
      if (!entry) continue;
      ButtonLine line = ReadButton(entry->value, true);
      running += line.bounds.top;
      if (index < 3 || expanded) {
        DrawButton(screen, skins, line, {area.x + 488, running}, index == hot ? 1 : 0);
      }
      running += line.bounds.Height();
      ++index;
    }
    // The collage follows hot, "?collag_4" when open; its clip leaves out column 0 and the last
    // row.
    if (auto* collage = skins.Get("?collag_" + std::to_string(hot))) {
      Copy(screen, *collage, {0, 0, collage->Width(), collage->Height()}, {area.x, area.y + 386},
           {1, 0, kWidth, kHeight - 1});
    }
    int label = 0;
    for (const auto& key : ListWords(titul->Find("LABELS") ? titul->Find("LABELS")->value : "")) {
      if (const IniEntry* entry = titul->Find(key)) {
        ButtonLine line = ReadButton(entry->value, true);
        // Labels are drawn at their own bounds; with the group open the third label shows face 1.
        DrawButton(screen, skins, line, {line.bounds.left, line.bounds.top},
                   expanded && label == 2 ? 1 : 0);
      }
      ++label;
    }
  }
  // The advertisement bar at the foot of the area.
  if (const IniSection* bar = program.Find("RECLAMABUTTON")) {
    plat::Rect size;
    if (const IniEntry* s = bar->Find("SIZE")) lexo::ReadRect(s->value.c_str(), &size);
    // The top value of SIZE is the bar height, and the bar rests on row 598: min(20 + 580, 599) -
    // 1.
    int height = size.top, bottom = std::min(area.y + 580, kHeight) - 1;
    plat::Point origin{area.x + 1, bottom - height};
    if (const IniEntry* b = bar->Find("BACKGROUND"); b && skins.Get(b->value)) {
      const auto* picture = skins.Get(b->value);
      Copy(screen, *picture, {0, 0, picture->Width(), picture->Height()}, origin);
    }
    int index = 0;
    for (const auto& key : ListWords(bar->Find("OBJECTS") ? bar->Find("OBJECTS")->value : "")) {
      if (const IniEntry* entry = bar->Find(key)) {
        ButtonLine line = ReadButton(entry->value, true);
        DrawButton(screen, skins, line, {origin.x + line.bounds.left, origin.y + line.bounds.top},
                   expanded && index == 0 ? 1 : 0);
        // With the group open the first bar button is hot and its picture, PATHBMP followed by the
        // key, is drawn at the RECTBMP offset, with RECTBMP's right and bottom values as the
        // copied width and height.
        if (expanded && index == 0) {
          plat::Rect rect;
          if (const IniEntry* r = bar->Find("RECTBMP")) lexo::ReadRect(r->value.c_str(), &rect);
          std::string picture = (bar->Find("PATHBMP") ? bar->Find("PATHBMP")->value : "") + key;
          if (auto* p = skins.Get(picture)) {
            Copy(screen, *p, {0, 0, rect.right, rect.bottom},
                 {origin.x + rect.left, origin.y + rect.top});
          }
        }
      }
      ++index;
    }
  }
  // The title menu at (0, 21), its items left to right.
  if (const IniSection* menu = program.Find("MENU_TITUL")) {
    if (const IniEntry* b = menu->Find("BACKGROUND"); b && skins.Get(b->value)) {
      Copy(screen, *skins.Get(b->value), {0, 0, kWidth, 22}, {0, 21});
    }
    int x = 0, index = 0;
    for (const auto& key : ListWords(menu->Find("OBJECTS") ? menu->Find("OBJECTS")->value : "")) {
      if (const IniEntry* entry = menu->Find(key)) {
        ButtonLine line = ReadButton(entry->value, true);
        // The history steps start disabled on the title screen.
        int face = (index == 6 || index == 7) ? 3 : (expanded && index == 2 ? 1 : 0);
        DrawButton(screen, skins, line, {x, 21}, face);
        // Items follow one another by their widths; keys without an entry do not move x, though
        // they still count for index.
        x += line.bounds.Width();
      }
      ++index;
    }
  }
  // The caption's fixed left part is 700 wide here.
  if (auto* caption = skins.Get("?maincap")) DrawCaption(screen, *caption, 700, kWidth, true);
  if (auto* sheet = skins.Get("?mainbut")) {
    // The first button uses absolute x 1; the rest are measured from the right edge, so fromRight
    // 75 puts the button at x 725.
    DrawFrameButton(screen, *sheet, 1, 1, 18, 18, 73, true);
    DrawFrameButton(screen, *sheet, 75, 0, 18, 18, 19);
    DrawFrameButton(screen, *sheet, 57, 0, 18, 18, 37);
    DrawFrameButton(screen, *sheet, 39, 0, 18, 18, 55);
    DrawFrameButton(screen, *sheet, 21, 0, 19, 18, 0);
  }
  return screen;
}

// A drop-down: items from (0, 5) down, 5 pixels below the last; the first item hot.
plat::DeviceBitmap DropDown(const IniSection& section, Skins& skins) {
  std::vector<ButtonLine> items;
  // The first pass sizes the panel: as wide as the widest item and 5 + the item heights + 5 tall;
  // with no items it is 1x10.
  int width = 0, height = 5;
  for (const auto& key : ListWords(section.Find("OBJECTS") ? section.Find("OBJECTS")->value : "")) {
    if (const IniEntry* entry = section.Find(key)) {
      items.push_back(ReadButton(entry->value, true));
      width = std::max(width, items.back().bounds.Width());
      height += items.back().bounds.Height();
    }
  }
  plat::DeviceBitmap panel(std::max(width, 1), height + 5);
  panel.Fill(0xFFFFFF);
  if (const IniEntry* b = section.Find("BACKGROUND"); b && skins.Get(b->value)) {
    const auto* picture = skins.Get(b->value);
    Copy(panel, *picture, {0, 0, picture->Width(), picture->Height()}, {0, 0});
  }
  int y = 5;
  for (std::size_t i = 0; i < items.size(); ++i) {
    // Only the first item shows face 1.
    DrawButton(panel, skins, items[i], {0, y}, i == 0 ? 1 : 0);
    y += items[i].bounds.Height();
  }
  return panel;
}

// A message window: caption, border, background, buttons (the first hot).
plat::DeviceBitmap MessageWindow(const IniSection& section, Skins& skins) {
  // SIZE gives width in its left value and height in its top value; without it the window is
  // 420x170.
  plat::Rect size{420, 170, 0, 0};
  if (const IniEntry* s = section.Find("SIZE")) lexo::ReadRect(s->value.c_str(), &size);
  plat::DeviceBitmap window(size.left, size.top);
  window.Fill(0xFFFFFF);
  // STARTCAPTION falls back to 700; a value that is not a number reads as 0.
  int start =
      section.Find("STARTCAPTION") ? std::atoi(section.Find("STARTCAPTION")->value.c_str()) : 700;
  if (const IniEntry* b = section.Find("BORDER"); b && skins.Get(b->value)) {
    // The margins are 3 at the left, right and bottom and 21 at the top for the caption.
    DrawBorder(window, *skins.Get(b->value), {3, 21, 3, 3});
  }
  if (const IniEntry* b = section.Find("BACKGROUND"); b && skins.Get(b->value)) {
    const auto* picture = skins.Get(b->value);
    // The background is clipped to the inside of the border.
    Copy(window, *picture, {0, 0, picture->Width(), picture->Height()}, {3, 21},
         {3, 21, size.left - 3, size.top - 3});
  }
  int index = 0;
  for (const auto& key : ListWords(section.Find("OBJECTS") ? section.Find("OBJECTS")->value : "")) {
    if (const IniEntry* entry = section.Find(key)) {
      ButtonLine line = ReadButton(entry->value, true);
      if (!line.skin.empty()) {
        // index counts every listed key, even those without an entry, so the second key's button
        // is the hot one; lines with no skin name are skipped.
        DrawButton(window, skins, line, {line.bounds.left, line.bounds.top}, index == 1 ? 1 : 0);
      }
    }
    ++index;
  }
  if (const IniEntry* c = section.Find("CAPTION"); c && skins.Get(c->value)) {
    DrawCaption(window, *skins.Get(c->value), start, size.left, true);
  }
  // One frame button, 21 pixels from the right edge.
  if (auto* sheet = skins.Get("?mainbut")) DrawFrameButton(window, *sheet, 21, 0, 19, 18, 0);
  return window;
}

// Pictures for the article renders: files of the disk by name, "!" names from the baggage of
// the title the article is in, anything else a plain card with the name.
struct Picture {
  plat::DeviceBitmap pixels;
};
// Folder for plain picture names in LoadPicture; set before each article is rendered, since the
// load request does not carry it.
fs::path g_disk;

// Serves "!" names from the title's baggage; each reader closes its baggage handle when it is
// destroyed.
class TitleBaggage : public StoredFiles {
 public:
  explicit TitleBaggage(HMVTITLE title) : title_(title) {}
  std::unique_ptr<ByteReader> OpenStoredFile(std::string_view name) override {
    std::int32_t error = 0;
    HMVBAGGAGE baggage = hMVBaggageOpen(title_, std::string(name).c_str(), 0, &error);
    if (!baggage) return nullptr;
    struct Reader : ByteReader {
      HMVBAGGAGE baggage;
      explicit Reader(HMVBAGGAGE b) : baggage(b) {}
      ~Reader() override { MVBaggageClose(baggage); }
      long Read(void* buffer, long size) override {
        return lMVBaggageRead(baggage, buffer, static_cast<std::int32_t>(size));
      }
    };
    return std::make_unique<Reader>(baggage);
  }

 private:
  HMVTITLE title_;
};

// Names beginning with '!' are read from the baggage of the request's title, others as files under
// g_disk. A picture that fails to load becomes a 160x90 card with its name in word-wrapped text.
// It always reports success, and the heap-allocated Picture is deleted in FreePicture.
int LoadPicture(mv::PictureLoadRequest* request) {
  std::string name = request->name ? request->name : "";
  lexo::Dib dib;
  TitleBaggage baggage(request->title);
  bool loaded = !name.empty() && name[0] == '!'
                    ? dib.LoadFile(name, &baggage)
                    : dib.LoadFile(plat::ToProgramPath(g_disk.string()) + "\\" + name);
  auto* picture = new Picture{loaded ? dib.ToDevice() : plat::DeviceBitmap(160, 90)};
  if (!loaded) {
    picture->pixels.Fill(0xDDE6E2);
    DrawText(picture->pixels, InterfaceFont(10), name, {4, 4, 156, 86}, 0x333333,
             plat::text_format::kWordBreak);
  }
  request->picture = picture;
  request->printCopy = request->print;
  request->width = picture->pixels.Width();
  request->height = picture->pixels.Height();
  return 1;
}

// Copies the requested part from the same position in the picture onto the canvas.
int DrawPicture(plat::Canvas* dc, void* handle, int, const plat::Rect* part) {
  auto* picture = static_cast<Picture*>(handle);
  dc->Blit(*part, picture->pixels, {part->left, part->top}, plat::rop::kSourceCopy);
  return 1;
}

int FreePicture(void* handle) {
  delete static_cast<Picture*>(handle);
  return 1;
}

// Returns an empty bitmap when the context string does not resolve, which the caller skips.
plat::DeviceBitmap Article(HMVTITLE title, const char* ctx) {
  constexpr int kWidth = 640, kHeight = 760, kMargin = 10;
  plat::DeviceBitmap page(kWidth, kHeight);
  page.Fill(0xFFFFFF);
  std::int32_t va = vaMVConvertContextString(title, ctx);
  if (va < 0) return plat::DeviceBitmap();
  LPMV heading = lpMVNew(title, kMVRegionHeading);
  LPMV body = lpMVNew(title, kMVRegionBody);
  fMVSetAddress(heading, va, 1);
  fMVSetAddress(body, va, 1);
  plat::Rect headingRect{kMargin, kMargin, kWidth - kMargin, kMargin + 1};
  // The heading is laid out first one pixel tall to learn its size, then again at its measured
  // height.
  fMVRealize(heading, &headingRect);
  headingRect.bottom = headingRect.top + ptMVGetSize(heading).y;
  fMVRealize(heading, &headingRect);
  // The body starts 6 pixels under the heading and ends 10 above the page foot; lines that would
  // be cut at the foot are hidden.
  plat::Rect bodyRect{kMargin, headingRect.bottom + 6, kWidth - kMargin, kHeight - kMargin};
  fMVRealize(body, &bodyRect);
  MVHidePartialLines(body, 1);
  plat::Canvas canvas = plat::Canvas::ForBitmap(page);
  fMVApplyToDC(heading, &canvas, &headingRect);
  fMVApplyToDC(body, &canvas, &bodyRect);
  MVDelete(heading);
  MVDelete(body);
  return page;
}

}  // namespace

// Returns nothing when datanew.txt cannot be read. Otherwise the order is the two title screens,
// menus, messages and, when any render, articles.
std::vector<std::pair<std::string, std::vector<plat::DeviceBitmap>>> ComposePreviews(
    StepContext& context) {
  std::vector<std::pair<std::string, std::vector<plat::DeviceBitmap>>> out;
  const fs::path disk = context.DiskRoot();
  Skins skins(disk);
  auto datanew = ReadFileBytes(disk / "datanew.txt");
  if (!datanew) return out;
  IniDocument document = ParseIni(*datanew);

  // Wraps a one-page preview into the (name, pages) form.
  auto single = [&](std::string name, plat::DeviceBitmap page) {
    std::vector<plat::DeviceBitmap> pages;
    pages.push_back(std::move(page));
    out.emplace_back(std::move(name), std::move(pages));
  };
  single("preview-title-screen", TitleScreen(document, skins, false));
  single("preview-title-screen-open", TitleScreen(document, skins, true));

  std::vector<SheetItem> menus, messages;
  for (const auto& section : document.sections) {
    const IniEntry* popup = section.Find("POPUP");
    if (!popup) continue;
    // POPUP lists the sections of drop-downs. Each one is shown once, found by its caption, and
    // its detail names the first section that lists it; names without a section are skipped.
    for (const auto& word : ListWords(popup->value)) {
      const IniSection* drop = word.empty() ? nullptr : document.Find(word);
      if (!drop || std::any_of(menus.begin(), menus.end(),
                               [&](const SheetItem& i) { return i.caption == word; })) {
        continue;
      }
      SheetItem item{word, DropDown(*drop, skins), section.name + " drop-down"};
      menus.push_back(std::move(item));
    }
  }
  // A fixed set of message sections; those absent from the description are left out.
  for (const char* name : {"EXITMESSAGE", "DISK1MESSAGE", "DISK2MESSAGE", "DISK9MESSAGE",
                           "MESS_8CD", "MESS_8CD_", "MESS_8CD_2", "DICMESS"}) {
    if (const IniSection* section = document.Find(name)) {
      messages.push_back({name, MessageWindow(*section, skins), "message"});
    }
  }
  out.push_back(
      {"preview-menus", ComposeContactSheet("menus: every drop-down, first item hot", menus)});
  out.push_back({"preview-messages", ComposeContactSheet("messages", messages)});

  // Articles as the article view shows them, 640 pixels wide; the last one from disk 2, whose
  // pictures lie in its own folder.
  mv::InstallPictureProcedures("PICT", {&LoadPicture, &DrawPicture, &FreePicture, 1});
  struct Shown {
    fs::path disk;
    const char* ctx;
    const char* detail;
  };
  const Shown shown[] = {{disk, "topic_welcome", "640 px"},
                         {disk, "g_s1980", "640 px"},
                         {disk, "sp_athletics", "640 px"},
                         {disk, "p_bubka", "640 px"},
                         {disk, "wc1930", "640 px"},
                         {disk, "history_agon", "640 px"},
                         {disk / "Disk2", "d2_sprint", "640 px, disk 2"}};
  std::vector<SheetItem> articles;
  // A title that does not open is skipped. g_disk is set before rendering so plain picture names
  // resolve in that title's own folder, such as Disk2 for the last one.
  for (const auto& [folder, ctx, detail] : shown) {
    HMVTITLE title = hMVTitleOpen((folder / "lexo.m14").string().c_str());
    if (!title) continue;
    g_disk = folder;
    plat::DeviceBitmap page = Article(title, ctx);
    if (!page.IsEmpty()) articles.push_back({ctx, std::move(page), detail});
    MVTitleClose(title);
  }
  // Articles get a narrower 1340-pixel sheet with pages up to 4000 tall.
  if (!articles.empty())
    out.push_back({"preview-articles", ComposeContactSheet("articles", articles, 1340, 4000)});
  // The picture procedures are replaced by an empty set once every article is done.
  mv::InstallPictureProcedures("PICT", {});
  return out;
}

}  // namespace lexo::disk
