// The bookmark windows' sections: CHECKTOURE is there (without it the reader's volumes would be
// numbered differently), the controls that roll up stand low enough to move up 165 pixels, the
// two side panels SUBWINDOW names exist, and the backgrounds have the sizes the windows use. The
// media window's two previews are described in PANE and fit their areas, and SLIDE is there.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "check_context.h"
#include "object_lines.h"
#include "plat/path.h"
#include "rules.h"
#include "window/dib.h"

namespace lexo::disk {
namespace {

// Checks the BOOKMARK and BOOKMARKMEDIA sections of each disk's datanew.txt, once per physical
// file through FirstVisit. For each section it checks the OBJECTS list, the tops of four controls
// against the roll shift, the first two SUBWINDOW words as section names, and the background
// bitmaps' sizes as loaded by Dib. The media section adds SLIDE and two previews, named by
// SUBWINDOW's third and fourth words, whose PANE rectangles must fit kPreviewAreas. BoundsTop and
// RectangleSize parse the "{left,top,right,bottom}" text the entries carry.
constexpr int kRollShift = 165;
// Heights of bk_bookm.bmp (unrolled) and bk_books.bmp (rolled); 420 minus 255 is 165, the roll
// shift.
constexpr int kUnrolledHeight = 420;
constexpr int kRolledHeight = 255;
// The media window's preview areas, width and height.
constexpr int kPreviewAreas[2][2] = {{217, 207}, {214, 172}};

// A bitmap the section needs and its required size; a width of 0 skips the width test.
struct Sized {
  std::string name;
  int width;  // 0: any width
  int height;
};

// The top of an object line's bounds "{left,top,right,bottom}", or -1.
int BoundsTop(const std::string& value) {
  // Reads the number after the first comma following '{'; atoi stops at the next comma. For "LIST
  // {10,180,200,300}" that gives 180. Text without '{' or a following comma gives -1, which the
  // caller leaves unjudged.
  std::size_t open = value.find('{');
  if (open == std::string::npos) return -1;
  std::size_t comma = value.find(',', open);
  if (comma == std::string::npos) return -1;
  return std::atoi(value.c_str() + comma + 1);
}

// Width and height of a description's leading rectangle "{left,top,right,bottom}", or none.
std::optional<std::pair<int, int>> RectangleSize(const std::string& value) {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  // The leading space in the format skips whitespace before '{', and all four numbers must parse.
  // "{0,0,217,207}" gives 217x207, exactly the first preview area.
  if (std::sscanf(value.c_str(), " {%d,%d,%d,%d}", &left, &top, &right, &bottom) != 4) {
    return std::nullopt;
  }
  return std::pair{right - left, bottom - top};
}

}  // namespace

void CheckBookmarkSections(CheckContext& context) {
  for (const auto& disk : context.Disks()) {
    const Description* description = context.DescriptionOf(disk.root, "datanew.txt");
    // FirstVisit keys by device and inode, so a datanew.txt reached through two disk folders is
    // judged once.
    if (!description || !context.FirstVisit(description->path, "bookmark sections")) continue;
    const IniDocument& document = description->document;
    for (const char* name : {"BOOKMARK", "BOOKMARKMEDIA"}) {
      const IniSection* section = document.Find(name);
      if (!section) continue;
      auto report = [&](int line, std::string_view key, const std::string& text) {
        context.Report(description->path, line, name, key, text);
      };
      std::vector<std::string> objects;
      if (const IniEntry* list = section->Find("OBJECTS")) objects = ListWords(list->value);
      auto has = [&](const std::string& object) {
        return std::find(objects.begin(), objects.end(), object) != objects.end();
      };
      if (!has("CHECKTOURE")) report(section->line, "OBJECTS", "CHECKTOURE is missing");
      for (const char* lower : {"LISTTOPIC", "EDITTOPIC", "ADD", "DEL"}) {
        const IniEntry* entry = section->Find(lower);
        if (!entry) continue;
        // A top of 100 is reported, since moving it up 165 would put it at -65. A top of -1 means
        // no bounds were read.
        if (int top = BoundsTop(entry->value); top >= 0 && top < kRollShift) {
          report(entry->line, lower,
                 "stands above " + std::to_string(kRollShift) + " pixels: rolling up moves it out");
        }
      }
      if (const IniEntry* panels = section->Find("SUBWINDOW")) {
        std::vector<std::string> words = ListWords(panels->value);
        // Only the first two words are side panels; in the media section the third and fourth are
        // the previews checked below.
        for (std::size_t i = 0; i < words.size() && i < 2; ++i) {
          if (!document.Find(words[i])) {
            report(panels->line, "SUBWINDOW", "\"" + words[i] + "\" names no section");
          }
        }
      }
      bool media = std::string_view(name) == "BOOKMARKMEDIA";
      if (media) {
        if (!has("SLIDE")) report(section->line, "OBJECTS", "SLIDE is missing");
        const IniEntry* panels = section->Find("SUBWINDOW");
        std::vector<std::string> words =
            panels ? ListWords(panels->value) : std::vector<std::string>{};
        const IniSection* panes = document.Find("PANE");
        for (std::size_t i = 0; i < 2; ++i) {
          const std::size_t word = 2 + i;
          // When SUBWINDOW itself is absent, the finding points at the section's own line.
          if (word >= words.size()) {
            report(panels ? panels->line : section->line, "SUBWINDOW",
                   "names no preview " + std::to_string(i + 1));
            continue;
          }
          const IniEntry* pane = panes ? panes->Find(words[word]) : nullptr;
          if (!pane) {
            // panels is non-null here: with no SUBWINDOW the word list is empty, and the branch
            // above has already continued.
            report(panels->line, "SUBWINDOW",
                   "preview \"" + words[word] + "\" is not described in PANE");
            continue;
          }
          auto size = RectangleSize(pane->value);
          if (!size || size->first > kPreviewAreas[i][0] || size->second > kPreviewAreas[i][1]) {
            report(pane->line, words[word],
                   "needs a rectangle within " + std::to_string(kPreviewAreas[i][0]) + "x" +
                       std::to_string(kPreviewAreas[i][1]));
          }
        }
      }
      // bk_yn.bmp must be 177x48 in both sections; the NAMETOM bitmap must be 176 wide in the
      // media section and 262 otherwise.
      std::vector<Sized> pictures = {{"Interf\\bk_yn.bmp", 177, 48}};
      if (const IniEntry* tom = section->Find("NAMETOM")) {
        pictures.push_back({tom->value, media ? 176 : 262, 48});
      }
      if (!media) {
        pictures.push_back({"Interf\\bk_bookm.bmp", 0, kUnrolledHeight});
        pictures.push_back({"Interf\\bk_books.bmp", 0, kRolledHeight});
      }
      for (const Sized& picture : pictures) {
        // Pictures are looked up under the disk's Data folder, resolved case-blind as the program
        // resolves paths.
        auto path = CheckContext::Resolve(disk.root, "Data\\" + picture.name);
        Dib dib;
        if (!path) {
          report(section->line, "", picture.name + " is missing");
        } else if (!dib.LoadFile(plat::ToProgramPath(path->string())) ||
                   (picture.width && dib.Width() != picture.width) ||
                   dib.Height() != picture.height) {
          report(section->line, "",
                 picture.name + " needs " +
                     (picture.width ? std::to_string(picture.width) : std::string("W")) + "x" +
                     std::to_string(picture.height));
        }
      }
    }
  }
}

}  // namespace lexo::disk
