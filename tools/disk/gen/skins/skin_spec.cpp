// Reading the look, the skin tables and the labels; painting one skin into its file.
#include "skin_spec.h"

#include <charconv>
#include <sstream>

#include "common/bmp_writer.h"
#include "common/ini_text.h"

namespace lexo::disk {
namespace {

// Splits on spaces and tabs, dropping empty runs; the views point into the caller's text. " a\tb
// c" gives a, b, c.
std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  while (!line.empty()) {
    std::size_t start = line.find_first_not_of(" \t");
    if (start == std::string_view::npos) break;
    line.remove_prefix(start);
    std::size_t end = line.find_first_of(" \t");
    words.push_back(line.substr(0, end));
    line.remove_prefix(end == std::string_view::npos ? line.size() : end);
  }
  return words;
}

// The whole text must be a decimal int: "12" gives 12, while "12px", "", "+3" and out-of-range
// values give nullopt.
std::optional<int> Number(std::string_view text) {
  int value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// Lines without their ends and '#' comments, numbered from 1.
template <typename Visit>
void ForEachLine(std::string_view text, Visit visit) {
  int number = 0;
  while (!text.empty()) {
    std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // A last line without a newline is still visited.
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    ++number;
    // A trailing CR is stripped, so CRLF files read like LF files.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    std::string_view trimmed = TrimBlanks(line);
    // Blank and comment-only lines are skipped but still counted, so numbers match the file's
    // lines; visit receives the untrimmed line.
    if (trimmed.empty() || trimmed.front() == '#') continue;
    visit(number, line);
  }
}

}  // namespace

bool Style::Parse(std::string_view text, const std::string& shownName,
                  const std::function<void(const SourcePlace&, std::string_view)>& error) {
  bool ok = true;
  ForEachLine(text, [&](int line, std::string_view raw) {
    // Text after '#' is dropped, so a line may end in a comment.
    auto words = Words(raw.substr(0, raw.find('#')));
    SourcePlace place{shownName, line, 0};
    if (words.size() == 5 && words[0] == "colour") {
      auto r = Number(words[2]), g = Number(words[3]), b = Number(words[4]);
      // Each channel must be 0–255; anything else falls through to the error below.
      if (r && g && b && *r >= 0 && *r < 256 && *g >= 0 && *g < 256 && *b >= 0 && *b < 256) {
        colours_[std::string(words[1])] =
            plat::MakeColour(static_cast<std::uint8_t>(*r), static_cast<std::uint8_t>(*g),
                             static_cast<std::uint8_t>(*b));
        return;
      }
    } else if (words.size() == 3 && words[0] == "size") {
      if (auto size = Number(words[2]); size && *size > 0) {
        sizes_[std::string(words[1])] = *size;
        return;
      }
    }
    // Reached by any line of the wrong shape or with bad numbers. A repeated name overwrites the
    // earlier value.
    error(place, "a style line is \"colour NAME R G B\" or \"size NAME PIXELS\"");
    ok = false;
  });
  return ok;
}

plat::Colour Style::Colour(std::string_view name) const {
  auto found = colours_.find(std::string(name));
  // An unknown colour name yields (255, 0, 255) instead of an error.
  return found == colours_.end() ? plat::MakeColour(255, 0, 255) : found->second;
}

int Style::Size(std::string_view name, int fallback) const {
  auto found = sizes_.find(std::string(name));
  return found == sizes_.end() ? fallback : found->second;
}

std::string SkinSpec::Param(std::string_view name, std::string_view fallback) const {
  auto found = params.find(std::string(name));
  return found == params.end() ? std::string(fallback) : found->second;
}

int SkinSpec::IntParam(std::string_view name, int fallback) const {
  auto found = params.find(std::string(name));
  if (found == params.end()) return fallback;
  // A value that is present but not a number gives the fallback, the same as a missing one.
  return Number(found->second).value_or(fallback);
}

std::vector<int> SkinSpec::IntListParam(std::string_view name) const {
  std::vector<int> out;
  std::string value = Param(name);
  std::stringstream stream(value);
  std::string item;
  while (std::getline(stream, item, ',')) out.push_back(Number(item).value_or(0));
  return out;
}

int SkinSpec::RowWidth(std::size_t row) const {
  // Rows past the labels, or with width 0, use the table's width.
  return row < labels.size() && labels[row].width > 0 ? labels[row].width : width;
}

std::vector<SkinSpec> ParseSkinTable(
    std::string_view text, const std::string& shownName,
    const std::function<void(const SourcePlace&, std::string_view)>& error) {
  std::vector<SkinSpec> skins;
  ForEachLine(text, [&](int line, std::string_view raw) {
    auto words = Words(raw.substr(0, raw.find('#')));
    SourcePlace place{shownName, line, 0};
    // Each bad line is reported and skipped, and parsing continues with the next line.
    if (words.size() < 3) {
      error(place, "a skin line is \"PATH PAINTER WxH [key=value...]\"");
      return;
    }
    SkinSpec skin;
    skin.path = words[0];
    skin.painter = words[1];
    skin.place = place;
    // "32x24" gives width 32 and height 24; with no 'x' the height is nullopt. Both sides must be
    // 1–8192.
    std::size_t x = words[2].find('x');
    auto w = Number(words[2].substr(0, x));
    auto h = x == std::string_view::npos ? std::nullopt : Number(words[2].substr(x + 1));
    if (!w || !h || *w <= 0 || *h <= 0 || *w > 8192 || *h > 8192) {
      error(place, "the size is WIDTHxHEIGHT in pixels");
      return;
    }
    skin.width = *w;
    skin.height = *h;
    for (std::size_t i = 3; i < words.size(); ++i) {
      std::size_t equals = words[i].find('=');
      if (equals == std::string_view::npos) {
        error(place, "parameter '" + std::string(words[i]) + "' is not key=value");
        continue;
      }
      // For a repeated key, the last value wins.
      skin.params[std::string(words[i].substr(0, equals))] = words[i].substr(equals + 1);
    }
    // Only after the parameters are read is the painter name checked; an unknown painter drops the
    // line.
    if (!FindPainter(skin.painter)) {
      error(place, "no painter '" + skin.painter + "'");
      return;
    }
    for (const auto& other : skins) {
      if (SameName(other.path, skin.path)) {
        error(place, skin.path + " is already made at " + PlaceName(other.place));
        return;
      }
    }
    skins.push_back(std::move(skin));
  });
  return skins;
}

void AttachLabels(std::string_view text, const std::string& shownName, std::vector<SkinSpec>& skins,
                  const std::function<void(const SourcePlace&, std::string_view)>& error) {
  ForEachLine(text, [&](int line, std::string_view raw) {
    SourcePlace place{shownName, line, 0};
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    while (true) {
      std::size_t tab = raw.find('\t', start);
      // Fields split on tabs only, so label text may contain spaces; an empty field between two
      // tabs is kept.
      fields.push_back(raw.substr(start, tab == std::string_view::npos ? tab : tab - start));
      if (tab == std::string_view::npos) break;
      start = tab + 1;
    }
    if (fields.size() < 4 || fields.size() > 5) {
      error(place, "a label line is PATH, ROW, TEXT, HOT[, WIDTH] separated by tabs");
      return;
    }
    auto row = Number(fields[1]);
    // '-' becomes −1 (no hot letter), and a missing fifth field gives width 0.
    std::optional<int> hot = fields[3] == "-" ? std::optional<int>(-1) : Number(fields[3]);
    std::optional<int> width = fields.size() == 5 ? Number(fields[4]) : std::optional<int>(0);
    if (!row || *row < 0 || !hot || !width) {
      error(place, "row, hot letter index ('-' for none) and width are numbers");
      return;
    }
    std::string label(fields[2]);
    // A hot index equal to or past the text length is rejected.
    if (*hot >= static_cast<int>(label.size())) {
      error(place, "the hot letter index lies past the text");
      return;
    }
    for (auto& skin : skins) {
      if (!SameName(skin.path, fields[0])) continue;
      // labels grows to fit the row, leaving empty-text gaps. A second label for a row that
      // already has text is refused.
      if (skin.labels.size() <= static_cast<std::size_t>(*row)) skin.labels.resize(*row + 1);
      if (!skin.labels[*row].text.empty()) {
        error(place, "row " + std::to_string(*row) + " of " + skin.path + " already has a label");
        return;
      }
      skin.labels[*row] = {label, *hot, *width, place};
      // Only the first skin whose path matches receives the label.
      return;
    }
    error(place, "no skin " + std::string(fields[0]) + " in the tables");
  });
}

std::optional<SkinImage> PaintSkin(const SkinSpec& skin, const Style& style,
                                   const SkinError& error) {
  Painter painter = FindPainter(skin.painter);
  if (!painter) {
    error(skin.place, "no painter '" + skin.painter + "'");
    return std::nullopt;
  }
  SkinImage image;
  // depth=8 selects an 8-bit picture; any other value, or none, gives 24-bit.
  image.eightBit = skin.IntParam("depth", 24) == 8;
  // A painter that fails has already reported its error.
  if (!painter({skin, style, error}, image)) return std::nullopt;
  return image;
}

std::optional<std::vector<std::uint8_t>> PaintSkinFile(const SkinSpec& skin, const Style& style,
                                                       const SkinError& error) {
  auto image = PaintSkin(skin, style, error);
  if (!image) return std::nullopt;
  // Bytes supplied by the painter are returned as they are. Otherwise the bitmap is encoded as an
  // 8-bit BMP (quantized, with the tile count) or a 24-bit BMP.
  if (!image->bytes.empty()) return std::move(image->bytes);
  if (image->eightBit) {
    IndexedImage indexed = Quantize(image->bitmap);
    return EncodeBmp8(indexed, image->tileCount);
  }
  return EncodeBmp24(image->bitmap);
}

}  // namespace lexo::disk
