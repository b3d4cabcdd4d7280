// Description files assembled from fragments: each fragment holds a dialog's section and the
// shared-section keys it uses; sections of the same name merge, and one key given two values
// is an error naming both places. Values are checked against the limits the reader has.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "common/disk_text.h"

namespace lexo::disk {

// Sections that composite objects read their parts from; their values are read with 255
// characters.
bool IsSharedSection(std::string_view name);

inline constexpr std::size_t kObjectValueLimit = 511;
inline constexpr std::size_t kShortValueLimit = 255;

class DescriptionAssembler {
 public:
  using ErrorSink = std::function<void(const SourcePlace&, std::string_view)>;

  explicit DescriptionAssembler(ErrorSink errors) : errors_(std::move(errors)) {}

  // A fragment of a target ("program", "disk", "inter", "it", "stat", "shared", ...), as code
  // page 1251 text; `shownName` is how messages name it. Checks each value on its own.
  void AddFragment(std::string_view target, std::string_view shownName, std::string_view text);

  bool HasTarget(std::string_view target) const { return fragments_.contains(std::string(target)); }

  // The file made of the targets' fragments in the order given (CR LF, code page 1251).
  // Conflicting keys and over-long object values are reported; the text is still made.
  std::string Assemble(const std::vector<std::string>& targets);

 private:
  struct Entry {
    std::string key;
    std::string value;
    SourcePlace place;
  };
  struct Section {
    std::string name;
    SourcePlace place;
    std::vector<Entry> entries;
  };
  struct Fragment {
    std::string shownName;
    std::vector<Section> sections;
  };

  void Report(const SourcePlace& place, const std::string& message);

  ErrorSink errors_;
  std::map<std::string, std::vector<Fragment>> fragments_;
  std::vector<std::string> reported_;
};

}  // namespace lexo::disk
