// Skins as the tables describe them: the look (style.txt), one line per skin (a disk-relative
// name, a painter, a face size and parameters) and the labels drawn into them (labels.tsv).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/disk_text.h"
#include "plat/colour.h"
#include "plat/device_bitmap.h"

namespace lexo::disk {

// The look: named colours and font sizes every painter shares.
class Style {
 public:
  // Lines "colour NAME R G B" and "size NAME PIXELS"; '#' starts a comment.
  bool Parse(std::string_view text, const std::string& shownName,
             const std::function<void(const SourcePlace&, std::string_view)>& error);

  plat::Colour Colour(std::string_view name) const;
  int Size(std::string_view name, int fallback) const;
  bool HasColour(std::string_view name) const { return colours_.contains(std::string(name)); }
  // Every named colour (the contact sheets show the palette).
  const std::map<std::string, plat::Colour>& Colours() const { return colours_; }

 private:
  std::map<std::string, plat::Colour> colours_;
  std::map<std::string, int> sizes_;
};

struct SkinLabel {
  std::string text;  // code page 1251
  int hot = -1;      // index of the hot letter in the text, −1 none
  int width = 0;     // the row's own face width, 0 = the table's
  SourcePlace place;
};

struct SkinSpec {
  std::string path;     // relative to the output folder, '/' separated
  std::string painter;  // a name of the painter table
  int width = 0;        // one face (or the whole picture for single pictures)
  int height = 0;
  std::map<std::string, std::string> params;
  std::vector<SkinLabel> labels;  // by row
  SourcePlace place;

  std::string Param(std::string_view name, std::string_view fallback = {}) const;
  int IntParam(std::string_view name, int fallback) const;
  bool HasParam(std::string_view name) const { return params.contains(std::string(name)); }
  // "a,b,c" as numbers.
  std::vector<int> IntListParam(std::string_view name) const;
  // The face width of a row (the label's own width or the table's).
  int RowWidth(std::size_t row) const;
};

// A table of skins: lines "PATH PAINTER WxH [key=value...]", '#' comments. Errors name the line.
std::vector<SkinSpec> ParseSkinTable(
    std::string_view text, const std::string& shownName,
    const std::function<void(const SourcePlace&, std::string_view)>& error);

// labels.tsv: "PATH<TAB>ROW<TAB>TEXT<TAB>HOT[<TAB>WIDTH]" in code page 1251 (already converted);
// HOT is the index of the hot letter or '-'. Labels are attached to the skins by path and row.
void AttachLabels(std::string_view text, const std::string& shownName, std::vector<SkinSpec>& skins,
                  const std::function<void(const SourcePlace&, std::string_view)>& error);

// What a painter makes: a picture (24-bit, or 8-bit when `eightBit`, with a strip tile count)
// or finished file bytes (icons, cursors, waves).
struct SkinImage {
  plat::DeviceBitmap bitmap;
  bool eightBit = false;
  std::uint16_t tileCount = 0;
  std::vector<std::uint8_t> bytes;
};

using SkinError = std::function<void(const SourcePlace&, std::string_view)>;

struct PaintRequest {
  const SkinSpec& skin;
  const Style& style;
  const SkinError& error;
};

using Painter = bool (*)(const PaintRequest& request, SkinImage& image);

// The painter of a name, or null.
Painter FindPainter(std::string_view name);
std::vector<std::string_view> PainterNames();

// Paints one skin and encodes it as its file (BMP, or the painter's own bytes).
std::optional<std::vector<std::uint8_t>> PaintSkinFile(const SkinSpec& skin, const Style& style,
                                                       const SkinError& error);
// Paints one skin into memory (the picture only).
std::optional<SkinImage> PaintSkin(const SkinSpec& skin, const Style& style,
                                   const SkinError& error);

}  // namespace lexo::disk
