// Rule `parts`: the interface objects' own facts. Column lists in layout mode 1, a folder's tab
// count equal to its keys, scroller values read with scale numbers exactly by the scrollers
// that have them, and skins large enough for how they are drawn (plain tracks as large as the
// scroller, stretched tracks holding caps and tile, list backgrounds their three parts, tabs
// their column and two rows).
#include <cstdlib>
#include <fstream>

#include "description_walk.h"
#include "rules.h"

namespace lexo::disk {
namespace {

// The fields of a value as the readers see them: commas outside braces and quotes.
std::vector<std::string> Fields(std::string_view value) {
  // Starting with one empty field means an empty value gives one empty field. `"a,b",{1,2,3,4},x`
  // gives three fields, because commas inside quotes or braces do not split.
  std::vector<std::string> fields(1);
  int depth = 0;
  bool quoted = false;
  for (char ch : value) {
    if (ch == '"') quoted = !quoted;
    if (!quoted && ch == '{') ++depth;
    if (!quoted && ch == '}') --depth;
    // Testing depth <= 0, not == 0, lets splitting resume after a stray closing brace.
    if (!quoted && depth <= 0 && ch == ',') {
      fields.emplace_back();
      continue;
    }
    fields.back() += ch;
  }
  for (auto& field : fields) field = std::string(TrimBlanks(field));
  return fields;
}

// An optional leading minus and then at least one digit: "" and "-" are not numbers, "-12" is.
bool IsNumber(std::string_view text) {
  if (text.empty()) return false;
  std::size_t start = text[0] == '-' ? 1 : 0;
  return start < text.size() &&
         text.find_first_not_of("0123456789", start) == std::string_view::npos;
}

// atoi gives 0 for text that does not start with a number.
int Number(const std::string& text) {
  return std::atoi(text.c_str());
}

struct Box {
  int left = 0, top = 0, right = 0, bottom = 0;
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
};

// "{0,0,16,14}" gives a box 16 wide and 14 high; anything other than exactly four numbers gives an
// all-zero box.
Box ParseBox(std::string_view text) {
  Box box;
  std::string inner(text);
  if (!inner.empty() && inner.front() == '{') inner.erase(0, 1);
  if (!inner.empty() && inner.back() == '}') inner.pop_back();
  auto numbers = Fields(inner);
  if (numbers.size() == 4) {
    box = {Number(numbers[0]), Number(numbers[1]), Number(numbers[2]), Number(numbers[3])};
  }
  return box;
}

std::string Unquoted(const std::string& field) {
  if (field.size() >= 2 && field.front() == '"' && field.back() == '"') {
    return field.substr(1, field.size() - 2);
  }
  return field;
}

// The object's fields after type, name and action.
std::vector<std::string> OwnFields(const std::string& value) {
  // Drops the type, name and action; a line with no more than those three gives no fields.
  auto fields = Fields(value);
  if (fields.size() <= 3) return {};
  return std::vector<std::string>(fields.begin() + 3, fields.end());
}

struct PictureSize {
  int width = 0;
  int height = 0;
};

// Reads the BMP file header and the info header's width and height as little-endian 32-bit values
// at offsets 18 and 22. The height is taken as an absolute value because top-down bitmaps store it
// negative.
std::optional<PictureSize> BmpSize(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  unsigned char header[26] = {};
  if (!in.read(reinterpret_cast<char*>(header), sizeof header) || header[0] != 'B' ||
      header[1] != 'M') {
    return std::nullopt;
  }
  auto read = [&header](int at) {
    return static_cast<std::int32_t>(header[at] | (header[at + 1] << 8) | (header[at + 2] << 16) |
                                     (static_cast<std::uint32_t>(header[at + 3]) << 24));
  };
  return PictureSize{read(18), std::abs(read(22))};
}

// Built for one walked object; every report lands on that object's entry line. The section
// reported is the shared section when the value came from one.
class PartsCheck {
 public:
  PartsCheck(CheckContext& context, const WalkedObject& object)
      : context_(context), object_(object) {}

  void Report(const std::string& message) const {
    const std::string& section =
        object_.sharedSection.empty() ? object_.section->name : object_.sharedSection;
    context_.Report(object_.file->description->path, object_.entry->line, section,
                    object_.entry->key, message);
  }

  std::optional<PictureSize> Picture(const std::string& field) const {
    std::string name = Unquoted(field);
    // Empty names and names holding '?' are not looked at, and neither are names that do not
    // resolve; none of these is reported here.
    if (name.empty() || name.find('?') != std::string::npos) return std::nullopt;
    auto path = ResolveNamed(context_, *object_.file, name, "");
    if (!path) return std::nullopt;
    return BmpSize(*path);
  }

  // A scroller from its fields (bounds first) read with or without the scale numbers.
  void Scroller(const std::vector<std::string>& f, bool scaled, const std::string& name) const {
    // f[0] is the bounds and f[1] the track. A scaled scroller has three numbers in f[2..4] and
    // its picture in f[5]; a plain one has its picture in f[2].
    if (f.size() < 3) return;
    bool hasNumbers = f.size() > 4 && IsNumber(f[2]) && IsNumber(f[3]) && IsNumber(f[4]);
    if (scaled != hasNumbers) {
      Report(name + (scaled ? " is read with the three scale numbers, which its value lacks"
                            : " is read without scale numbers, which its value has"));
      return;
    }
    Box bounds = ParseBox(f[0]);
    Box track = ParseBox(f[1]);
    // A square scroller counts as horizontal.
    bool vertical = bounds.Height() > bounds.Width();
    auto picture = Picture(scaled ? f[5] : f[2]);
    if (!picture) return;
    if (!scaled) {
      // A plain track is copied under the scroller, aligned with it.
      if (picture->width < bounds.Width() || picture->height < bounds.Height()) {
        Report(name + ": a plain track is copied whole; " + Unquoted(f[2]) + " is smaller than " +
               std::to_string(bounds.Width()) + "x" + std::to_string(bounds.Height()));
      }
      return;
    }
    // With caps 4+4+8 = 16 and vertical bounds 14 wide, a 14x40 picture passes: 40 along is at
    // least 16, and 14 across is at least 14.
    int caps = Number(f[2]) + Number(f[3]) + Number(f[4]);
    int along = vertical ? picture->height : picture->width;
    int across = vertical ? picture->width : picture->height;
    int needAcross = vertical ? bounds.Width() : bounds.Height();
    if (along < caps || across < needAcross) {
      Report(name + ": " + Unquoted(f[5]) + " holds less than its caps and tile (" +
             std::to_string(caps) + ") or the scroller's thickness");
    }
    (void)track;
  }

  const std::string* SharedValue(const std::string& section, const std::string& key) const {
    const IniSection* found = object_.file->description->document.Find(section);
    const IniEntry* entry = found ? found->Find(key) : nullptr;
    return entry ? &entry->value : nullptr;
  }

  // LIST-kind fields (bounds, item rectangle, background, mode, layout numbers).
  void ListBackground(const std::vector<std::string>& f) const {
    // Only layout mode 1, in f[3], carries the three part heights in f[4..6].
    if (f.size() < 4 || Number(f[3]) != 1 || f.size() < 7) return;
    auto picture = Picture(f[2]);
    if (!picture) return;
    int parts = Number(f[4]) + Number(f[5]) + Number(f[6]);
    // Parts 20+10+20 = 50 against a picture 48 high is reported.
    if (picture->height < parts) {
      Report(Unquoted(f[2]) + " is " + std::to_string(picture->height) +
             " high, less than its three parts (" + std::to_string(parts) + ")");
    }
    Box bounds = ParseBox(f[0]);
    if (picture->width < bounds.Width()) {
      Report(Unquoted(f[2]) + " is narrower than its list (" + std::to_string(bounds.Width()) +
             ")");
    }
  }

  void Tab(const std::vector<std::string>& f) const {
    if (f.size() < 5) return;
    auto picture = Picture(f[2]);
    if (!picture) return;
    Box bounds = ParseBox(f[0]);
    // f[3] is the column's left edge and f[4] a row height: for bounds 80 wide, 160 and 20 need a
    // picture at least 240 wide and 40 high.
    int right = Number(f[3]) + bounds.Width();
    int rows = 2 * Number(f[4]);
    if (picture->width < right || picture->height < rows) {
      Report(Unquoted(f[2]) + " holds no " + std::to_string(bounds.Width()) + "-wide column at " +
             f[3] + " with two rows of " + f[4]);
    }
  }

 private:
  CheckContext& context_;
  const WalkedObject& object_;
};

// The same five types that TypeFields reads with scale numbers.
bool ScaledScrollerType(const std::string& type) {
  return type == "SCROLLVS" || type == "SCROLLHS" || type == "SCROLLSPEED" ||
         type == "SCROLLSPEEDV" || type == "SCROLLHSRISK";
}

}  // namespace

void CheckObjectParts(CheckContext& context) {
  WalkObjects(context, [&](const WalkedObject& object) {
    PartsCheck check(context, object);
    const std::string& value = object.entry->value;
    if (!object.sharedSection.empty()) {
      // Shared values only have their tab or background checked here; they are not checked as
      // object lines.
      if (object.sharedSection == "SUBFOLDER") check.Tab(Fields(value));
      if (object.sharedSection == "LIST") check.ListBackground(Fields(value));
      return;
    }
    const std::string& type = object.use.typeWord;
    std::vector<std::string> f = OwnFields(value);
    if (f.empty()) return;
    if (type == "MLIST" || type == "MTPLIST" || type == "MHWLIST") {
      // The mode sits in f[3]; a missing mode counts as not 1.
      if (f.size() < 4 || Number(f[3]) != 1) {
        check.Report(type + " lines are written with layout mode 1");
      }
    }
    if (type == "FOLDER" && f.size() >= 7) {
      int keys = 0;
      // Tab keys start at f[7], and empty fields are not counted: "2,A,B," counts 2.
      for (std::size_t i = 7; i < f.size(); ++i) keys += f[i].empty() ? 0 : 1;
      if (Number(f[6]) != keys) {
        check.Report("the folder counts " + f[6] + " tabs and names " + std::to_string(keys));
      }
    }
    if (type == "SCROLLH" || type == "SCROLLV" || ScaledScrollerType(type)) {
      check.Scroller(f, ScaledScrollerType(type), type);
    }
    // starts_with covers LIST, LISTHW and LISTTP.
    if (type.starts_with("LIST") || type == "MLIST" || type == "MTPLIST" || type == "MHWLIST") {
      check.ListBackground(f);
    }
    // Each SCROLLER sub-key's shared value is read with the scale flag its user gave it, for a
    // list the one its layout mode set.
    for (const SubKeyUse& sub : object.use.subKeys) {
      if (sub.section != "SCROLLER") continue;
      const std::string* scroller = check.SharedValue("SCROLLER", sub.key);
      if (scroller) check.Scroller(Fields(*scroller), sub.scaled, "SCROLLER " + sub.key);
    }
  });
}

}  // namespace lexo::disk
