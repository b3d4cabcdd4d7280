// Fonts: face names mapped to installed families, FreeType faces loaded once and glyphs
// rendered and measured for canvas_text.cpp.
#include "plat/font.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <map>
#include <mutex>
#include <optional>

#include "plat/cp1251.h"
#include "plat/stream.h"

namespace plat {

// One face file at one pixel size and style, with its rendered characters. Shared by every
// Font of the same parameters; fonts are used from the GUI thread only.
class FontFace {
 public:
  FontFace(FT_Face face, std::int32_t pixelSize, bool bold, bool italic, TextRendering rendering)
      : face_(face), pixelSize_(pixelSize), bold_(bold), italic_(italic), rendering_(rendering) {}
  // Owns the FT_Face and releases it here. Copying is deleted so that only one object ever frees a
  // given face.
  ~FontFace() { FT_Done_Face(face_); }
  FontFace(const FontFace&) = delete;
  FontFace& operator=(const FontFace&) = delete;

  // Each byte is rendered on its first request and then kept for the life of the face. The
  // returned reference stays valid because every glyph sits behind its own unique_ptr in a fixed
  // array.
  const Glyph& GlyphOf(unsigned char ch) {
    auto& slot = glyphs_[ch];
    if (!slot) slot = std::make_unique<Glyph>(Render(ch));
    return *slot;
  }

  // Scales font units to pixelSize_. Ascent and descent round up: with 2048 units, ascent 1854 and
  // size 16, (29664 + 2047) / 2048 gives 15. As a side effect it also sets the underline fields,
  // so those read as 1 until this has run.
  FontMetrics ComputeMetrics() {
    FontMetrics m;
    // A zero units_per_EM would divide by zero, so 2048 stands in for it.
    auto units = static_cast<std::int64_t>(face_->units_per_EM ? face_->units_per_EM : 2048);
    auto [ascent, descent] = AscentDescent(face_);
    m.ascent = static_cast<std::int32_t>((ascent * pixelSize_ + units - 1) / units);
    m.descent = static_cast<std::int32_t>((descent * pixelSize_ + units - 1) / units);
    m.height = m.ascent + m.descent;
    auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(face_, FT_SFNT_OS2));
    if (os2 && os2->xAvgCharWidth > 0) {
      m.averageWidth =
          static_cast<std::int32_t>((os2->xAvgCharWidth * pixelSize_ + units / 2) / units);
    } else {
      // Without an OS/2 average width, the advance of 'x' is used, which renders and caches that
      // glyph.
      m.averageWidth = GlyphOf('x').advance;
    }
    // Rounds up and adds one pixel for synthesised bold, the same pixel Render adds to every
    // advance.
    m.maxWidth =
        static_cast<std::int32_t>(
            (static_cast<std::int64_t>(face_->max_advance_width) * pixelSize_ + units - 1) /
            units) +
        (bold_ ? 1 : 0);
    auto scaled = [&](std::int64_t v) {
      return static_cast<std::int32_t>((v * pixelSize_ + units / 2) / units);
    };
    // FreeType gives the underline position as negative below the baseline, so it is negated into
    // a downward offset. Both the offset and the thickness are kept at 1 pixel or more.
    underlineOffset_ = std::max(1, scaled(-face_->underline_position));
    underlineThickness_ = std::max(1, scaled(face_->underline_thickness));
    return m;
  }

  // Ascent and descent in font units, as the classic cell uses them.
  static std::pair<std::int64_t, std::int64_t> AscentDescent(FT_Face face) {
    // The OS/2 win ascent and descent are used whenever their sum is nonzero. Otherwise the face's
    // ascender and descender are used, with the descender negated because FreeType stores it as
    // negative.
    auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    if (os2 && os2->usWinAscent + os2->usWinDescent > 0) {
      return {os2->usWinAscent, os2->usWinDescent};
    }
    return {face->ascender, -face->descender};
  }

  std::int32_t PixelSize() const { return pixelSize_; }
  bool Bold() const { return bold_; }
  bool Italic() const { return italic_; }
  std::int32_t UnderlineOffset() const { return underlineOffset_; }
  std::int32_t UnderlineThickness() const { return underlineThickness_; }

 private:
  // The byte goes through cp1251 to a Unicode character index. If loading fails, the result is an
  // empty glyph with zero advance. If only rendering fails, the glyph keeps its advance but has no
  // bitmap.
  Glyph Render(unsigned char ch) {
    Glyph g;
    FT_UInt index = FT_Get_Char_Index(face_, cp1251::ToUnicode(ch));
    bool mono = rendering_ == TextRendering::Monochrome;
    FT_Int32 flags = FT_LOAD_DEFAULT | (mono ? FT_LOAD_TARGET_MONO : FT_LOAD_TARGET_NORMAL);
    if (FT_Load_Glyph(face_, index, flags) != 0) return g;
    FT_GlyphSlot slot = face_->glyph;
    if (slot->format == FT_GLYPH_FORMAT_OUTLINE) {
      // 64 is one pixel in 26.6 fixed point, applied horizontally only. Bold and italic are
      // synthesised only for outline glyphs; bitmap glyphs pass through unchanged.
      if (bold_) FT_Outline_EmboldenXY(&slot->outline, 64, 0);
      if (italic_) {
        FT_Matrix shear{0x10000, 0x3333, 0, 0x10000};  // about 11 degrees
        FT_Outline_Transform(&slot->outline, &shear);
      }
    }
    // The advance is in 26.6 units; adding 32 and shifting right by 6 rounds to the nearest pixel.
    // For example, 600 becomes 632 >> 6 = 9.
    g.advance = static_cast<std::int32_t>((slot->advance.x + 32) >> 6) + (bold_ ? 1 : 0);
    if (FT_Render_Glyph(slot, mono ? FT_RENDER_MODE_MONO : FT_RENDER_MODE_NORMAL) != 0) return g;
    const FT_Bitmap& bm = slot->bitmap;
    g.left = slot->bitmap_left;
    g.top = slot->bitmap_top;
    g.width = static_cast<std::int32_t>(bm.width);
    g.rows = static_cast<std::int32_t>(bm.rows);
    // Coverage is packed as width × rows bytes, one byte per pixel, whatever the source pitch.
    // That is why rows are copied one at a time below.
    g.coverage.resize(static_cast<std::size_t>(g.width) * g.rows);
    for (std::int32_t y = 0; y < g.rows; ++y) {
      // The pitch may include padding beyond the width, so each source row starts at y × pitch.
      const unsigned char* src = bm.buffer + static_cast<std::ptrdiff_t>(y) * bm.pitch;
      std::uint8_t* dst = g.coverage.data() + static_cast<std::size_t>(y) * g.width;
      for (std::int32_t x = 0; x < g.width; ++x) {
        if (bm.pixel_mode == FT_PIXEL_MODE_MONO) {
          // Mono bitmaps pack eight pixels per byte, most significant bit first. For x = 10, that
          // is byte 1, bit 5, expanded to 0 or 255.
          dst[x] = (src[x >> 3] >> (7 - (x & 7)) & 1) ? 255 : 0;
        } else {
          // Grey bitmaps already hold 0–255 coverage per byte and are copied as they are.
          dst[x] = src[x];
        }
      }
    }
    return g;
  }

  FT_Face face_;
  std::int32_t pixelSize_;
  bool bold_;
  bool italic_;
  TextRendering rendering_;
  std::int32_t underlineOffset_ = 1;
  std::int32_t underlineThickness_ = 1;
  // One slot for each of the 256 byte values, so any unsigned char can index it directly.
  std::array<std::unique_ptr<Glyph>, 256> glyphs_;
};

namespace {

// Created once, on the first call. If initialisation fails, null is kept and returned every time,
// and Font::Create then builds faceless fonts.
FT_Library Library() {
  static FT_Library library = [] {
    FT_Library lib = nullptr;
    if (FT_Init_FreeType(&lib) != 0) lib = nullptr;
    return lib;
  }();
  return library;
}

// Keys are lowercased in cp1251, so face lookups ignore case.
std::string Key(std::string_view face) {
  return cp1251::ToLower(face);
}

// Legacy face names mapped to installed families. Keys pass through Key, so names that differ only
// in case would share one entry.
const std::vector<std::pair<std::string_view, std::string_view>> kDefaultMappings = {
    {"Arial Cyr", "Liberation Sans"},
    {"Arial", "Liberation Sans"},
    {"Helvetica", "Liberation Sans"},
    {"MS Sans Serif", "Liberation Sans"},
    {"System", "Liberation Sans"},
    {"Small Fonts", "Liberation Sans"},
    {"PragmaticaTVB", "Liberation Sans"},
    {"Pragmatica", "Liberation Sans"},
    {"PragmaticaC", "Liberation Sans"},
    {"Arial Narrow", "Liberation Sans Narrow"},
    {"Times New Roman Cyr", "Liberation Serif"},
    {"Times New Roman", "Liberation Serif"},
    {"Times", "Liberation Serif"},
    {"MS Serif", "Liberation Serif"},
    {"Courier New Cyr", "Liberation Mono"},
    {"Courier New", "Liberation Mono"},
    {"Courier", "Liberation Mono"},
    {"Tahoma", "DejaVu Sans"},
    {"Verdana", "DejaVu Sans"},
};

// Filled from the defaults on first use. SetFaceMapping, ResetFaceMappings and LoadFaceMappings
// change this same table.
std::map<std::string, std::string>& Mappings() {
  static std::map<std::string, std::string> table = [] {
    std::map<std::string, std::string> t;
    for (auto [face, family] : kDefaultMappings) t[Key(face)] = std::string(family);
    return t;
  }();
  return table;
}

TextRendering& Rendering() {
  // Read by Font::Create only when a font is made, so a change affects new fonts only. The mode is
  // also part of the face cache key.
  static TextRendering rendering = TextRendering::Greyscale;
  return rendering;
}

std::int32_t& DpiY() {
  static std::int32_t dpi = 96;
  return dpi;
}

// boldFile and italicFile say whether the file itself has the style, so Create synthesises only
// what the file lacks.
struct MatchedFile {
  std::string file;
  int index = 0;
  std::string family;
  bool boldFile = false;
  bool italicFile = false;
};

// Both names are converted from UTF-8 to cp1251 and compared without case.
bool SameName(std::string_view a, std::string_view b) {
  return cp1251::CompareNoCase(cp1251::FromUtf8(a), cp1251::FromUtf8(b)) == 0;
}

// The installed file of a family and style, or nothing when fontconfig offers only another
// family (it substitutes freely; the substitution is ours to choose).
std::optional<MatchedFile> MatchFamily(const std::string& familyUtf8, bool bold, bool italic) {
  // The library keeps its configuration until told to let it go at exit.
  static bool ready = [] {
    // A failed FcInit is remembered, and every later call then returns nothing.
    if (FcInit() != FcTrue) return false;
    std::atexit(FcFini);
    return true;
  }();
  if (!ready) return std::nullopt;
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(familyUtf8.c_str()));
  FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  // These substitutions fill in pattern defaults before matching. FcFontMatch returns a best font
  // even for an unknown family, which is why the family is checked below.
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  // The pattern is no longer needed. The match is destroyed at the end, and the strings read from
  // it are copied into std::string first.
  FcPatternDestroy(pattern);
  if (!match) return std::nullopt;
  std::optional<MatchedFile> out;
  FcChar8* family = nullptr;
  bool sameFamily = false;
  // A match can list several family names. If any of them equals the request, it counts as the
  // same family, and family is left pointing at that name.
  for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &family) == FcResultMatch; ++i) {
    if (SameName(reinterpret_cast<const char*>(family), familyUtf8)) {
      sameFamily = true;
      break;
    }
  }
  FcChar8* file = nullptr;
  if (sameFamily && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
    MatchedFile m;
    m.file = reinterpret_cast<const char*>(file);
    FcPatternGetInteger(match, FC_INDEX, 0, &m.index);
    m.family = reinterpret_cast<const char*>(family);
    int weight = FC_WEIGHT_REGULAR;
    int slant = FC_SLANT_ROMAN;
    FcPatternGetInteger(match, FC_WEIGHT, 0, &weight);
    FcPatternGetInteger(match, FC_SLANT, 0, &slant);
    // A weight of demibold or heavier counts as a bold file, and any slant other than roman counts
    // as italic.
    m.boldFile = weight >= FC_WEIGHT_DEMIBOLD;
    m.italicFile = slant != FC_SLANT_ROMAN;
    out = m;
  }
  FcPatternDestroy(match);
  return out;
}

// Faces are keyed by file, index, pixel size, synthesised styles and rendering mode. Entries are
// never removed except the failed insertion in Create, so faces live until exit.
std::map<std::string, std::shared_ptr<FontFace>>& FaceCache() {
  static std::map<std::string, std::shared_ptr<FontFace>> cache;
  return cache;
}

// Uses the same round-up as ComputeMetrics, so this height equals the ascent plus descent that the
// font will report.
std::int32_t CellHeight(FT_Face face, std::int64_t pixelSize) {
  auto units = static_cast<std::int64_t>(face->units_per_EM ? face->units_per_EM : 2048);
  auto [ascent, descent] = FontFace::AscentDescent(face);
  return static_cast<std::int32_t>((ascent * pixelSize + units - 1) / units +
                                   (descent * pixelSize + units - 1) / units);
}

}  // namespace

// A later mapping for the same case-folded name replaces the earlier one.
void SetFaceMapping(std::string_view face, std::string_view family) {
  Mappings()[Key(face)] = std::string(family);
}

// Drops every custom mapping and restores only the defaults.
void ResetFaceMappings() {
  Mappings().clear();
  for (auto [face, family] : kDefaultMappings) Mappings()[Key(face)] = std::string(family);
}

// Returns false only when the file cannot be opened. Lines are face=family, split at the first
// '=', so the family may contain '='. Blank lines, lines starting with # or ;, lines without '=',
// and lines with an empty side are skipped. Mappings from earlier lines stay in place.
bool LoadFaceMappings(std::string_view path) {
  auto stream = Stream::Open(path, StreamMode::ReadText);
  if (!stream) return false;
  std::string line;
  while (stream->ReadLine(line)) {
    auto trim = [](std::string_view s) {
      while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
      // A trailing '\r' is trimmed so files with CRLF line endings read the same.
      while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) {
        s.remove_suffix(1);
      }
      return s;
    };
    std::string_view text = trim(line);
    if (text.empty() || text.front() == '#' || text.front() == ';') continue;
    auto equals = text.find('=');
    if (equals == std::string_view::npos) continue;
    std::string_view face = trim(text.substr(0, equals));
    std::string_view family = trim(text.substr(equals + 1));
    if (!face.empty() && !family.empty()) SetFaceMapping(face, family);
  }
  return true;
}

// An unmapped face is returned unchanged, so an installed family can be named directly.
std::string MappedFamily(std::string_view face) {
  auto it = Mappings().find(Key(face));
  return it != Mappings().end() ? it->second : std::string(face);
}

void SetTextRendering(TextRendering rendering) {
  Rendering() = rendering;
}
TextRendering CurrentTextRendering() {
  return Rendering();
}

std::int32_t ScreenDpiY() {
  return DpiY();
}
void SetScreenDpiY(std::int32_t dpi) {
  // Zero or negative values fall back to 96.
  DpiY() = dpi > 0 ? dpi : 96;
}

// Multiplies in 64 bits, then rounds the magnitude half away from zero. For example, 10 × 96 / 72
// gives (960 + 36) / 72 = 13, and −7 / 2 gives −4. A zero divisor, or a quotient above the int32
// maximum, returns −1.
std::int32_t MulDivRound(std::int32_t a, std::int32_t b, std::int32_t c) {
  if (c == 0) return -1;
  std::int64_t product = static_cast<std::int64_t>(a) * b;
  bool negative = (product < 0) != (c < 0);
  // The product of two 32-bit values cannot be INT64_MIN, so negating it stays in range.
  std::uint64_t magnitude = static_cast<std::uint64_t>(product < 0 ? -product : product);
  std::uint64_t divisor = static_cast<std::uint64_t>(c < 0 ? -static_cast<std::int64_t>(c) : c);
  std::uint64_t quotient = (magnitude + divisor / 2) / divisor;
  if (quotient > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) return -1;
  auto value = static_cast<std::int32_t>(quotient);
  return negative ? -value : value;
}

std::shared_ptr<const Font> Font::Create(const FontDescription& parameters) {
  // A weight of 600 or more asks for bold. The face goes through the mapping table. If no
  // same-family file is found, kFallbackFamily is tried; if that also fails, or FreeType is
  // unavailable, a faceless font is returned.
  bool bold = parameters.weight >= 600;
  std::string wanted = cp1251::ToUtf8(MappedFamily(parameters.face));
  std::optional<MatchedFile> matched;
  if (!wanted.empty()) matched = MatchFamily(wanted, bold, parameters.italic);
  if (!matched) matched = MatchFamily(std::string(kFallbackFamily), bold, parameters.italic);
  if (!matched || !Library()) return std::make_shared<Font>(parameters, nullptr, "");

  bool synthBold = bold && !matched->boldFile;
  bool synthItalic = parameters.italic && !matched->italicFile;
  TextRendering rendering = Rendering();

  FT_Face face = nullptr;
  if (FT_New_Face(Library(), matched->file.c_str(), matched->index, &face) != 0) {
    return std::make_shared<Font>(parameters, nullptr, "");
  }
  FT_Select_Charmap(face, FT_ENCODING_UNICODE);
  std::int64_t pixelSize = 0;
  // A negative height is the pixel size itself. A positive height is the cell height, and 0 means
  // 16. With 2048 units, ascent 1854, descent 434 and cell 16, (32768 + 1144) / 2288 gives 14;
  // CellHeight(14) is 13 + 3 = 16, which fits, so 14 is kept.
  if (parameters.height < 0) {
    pixelSize = -static_cast<std::int64_t>(parameters.height);
  } else {
    std::int64_t cell = parameters.height == 0 ? 16 : parameters.height;
    auto [ascent, descent] = FontFace::AscentDescent(face);
    std::int64_t units = face->units_per_EM ? face->units_per_EM : 2048;
    pixelSize = std::max<std::int64_t>(
        1, (cell * units + (ascent + descent) / 2) / std::max<std::int64_t>(1, ascent + descent));
    while (pixelSize > 1 && CellHeight(face, pixelSize) > cell) --pixelSize;
  }
  // Keeps the size within 1 to 2048, so the later int32 and FT_UInt casts stay in range.
  pixelSize = std::clamp<std::int64_t>(pixelSize, 1, 2048);

  // The key holds the synthesised styles rather than the requested ones. A real bold file is
  // already told apart from the regular one by its path.
  std::string key = matched->file + '|' + std::to_string(matched->index) + '|' +
                    std::to_string(pixelSize) + '|' + (synthBold ? 'b' : '-') +
                    (synthItalic ? 'i' : '-') +
                    (rendering == TextRendering::Monochrome ? 'm' : 'g');
  // operator[] inserts an empty entry if none exists. When a face is already cached, the face just
  // opened is freed, so each key keeps one FT_Face.
  auto& cached = FaceCache()[key];
  if (cached) {
    FT_Done_Face(face);
  } else {
    if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize)) != 0) {
      FT_Done_Face(face);
      // Removing the empty entry lets a later Create with the same key try again.
      FaceCache().erase(key);
      return std::make_shared<Font>(parameters, nullptr, "");
    }
    cached = std::make_shared<FontFace>(face, static_cast<std::int32_t>(pixelSize), synthBold,
                                        synthItalic, rendering);
  }
  return std::make_shared<Font>(parameters, cached, matched->family);
}

std::shared_ptr<const Font> Font::Default() {
  // Built once, on the first call, with the mapping table as it stands then. Later mapping changes
  // do not affect it.
  static std::shared_ptr<const Font> font = Create({.height = 16, .weight = 700, .face = "System"});
  return font;
}

Font::Font(const FontDescription& parameters, std::shared_ptr<FontFace> face, std::string family)
    : description_(parameters), face_(std::move(face)), family_(std::move(family)) {
  // A faceless font keeps default metrics. Each Font of a shared face recomputes the same
  // underline values.
  if (face_) metrics_ = face_->ComputeMetrics();
}

Font::~Font() = default;

bool Font::SynthesisedBold() const {
  return face_ && face_->Bold();
}
bool Font::SynthesisedItalic() const {
  return face_ && face_->Italic();
}
std::int32_t Font::PixelSize() const {
  return face_ ? face_->PixelSize() : 0;
}

const Glyph& Font::GlyphOf(unsigned char ch) const {
  static const Glyph kNothing;
  // A faceless font returns one static empty glyph, so callers always receive a valid reference.
  return face_ ? face_->GlyphOf(ch) : kNothing;
}

std::int32_t Font::CharWidth(unsigned char ch) const {
  return GlyphOf(ch).advance;
}

// Sums the per-byte advances without kerning. The height is always the cell height, even for empty
// text, whose width is 0.
Size Font::Extent(std::string_view text) const {
  std::int32_t width = 0;
  for (char ch : text) width += CharWidth(static_cast<unsigned char>(ch));
  return {width, metrics_.height};
}

std::int32_t Font::UnderlineOffset() const {
  // Faceless fonts report 1 pixel, the same minimum FontFace enforces.
  return face_ ? face_->UnderlineOffset() : 1;
}
std::int32_t Font::UnderlineThickness() const {
  return face_ ? face_->UnderlineThickness() : 1;
}

}  // namespace plat
