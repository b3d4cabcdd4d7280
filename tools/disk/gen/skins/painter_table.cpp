// The painters by the names the skin tables use.
#include <array>
#include <utility>

#include "painters.h"

namespace lexo::disk {
namespace {

// Twenty-four name and painter pairs, searched in order by FindPainter. Names must match exactly,
// so case matters, and if a name appeared twice only its first entry would ever be found.
constexpr std::array<std::pair<std::string_view, Painter>, 24> kPainters = {{
    {"art", &painters::Artwork},
    {"border", &painters::Border},
    {"button", &painters::Button},
    {"caption", &painters::Caption},
    {"checkbox", &painters::CheckBox},
    {"circle", &painters::Circle},
    {"cursor", &painters::Cursor},
    {"edit", &painters::Edit},
    {"frame", &painters::FramePicture},
    {"framebuttons", &painters::FrameButtons},
    {"icon", &painters::Icon},
    {"list", &painters::ListBackground},
    {"mask", &painters::Mask},
    {"menubg", &painters::MenuBackground},
    {"message", &painters::Message},
    {"panel", &painters::Panel},
    {"picture", &painters::Picture},
    {"rowband", &painters::RowBand},
    {"scale", &painters::Scale},
    {"tabs", &painters::TabStrip},
    {"track", &painters::Track},
    {"wave", &painters::Wave},
    {"winbutton", &painters::WindowButton},
    // The media window's control strip.
    {"mediabar", &painters::MediaBar},
}};

}  // namespace

// Linear search over the table; an unknown name yields nullptr, which callers must check before
// calling the result.
Painter FindPainter(std::string_view name) {
  for (const auto& [painterName, painter] : kPainters) {
    if (painterName == name) return painter;
  }
  return nullptr;
}

std::vector<std::string_view> PainterNames() {
  std::vector<std::string_view> names;
  for (const auto& entry : kPainters) {
    // Entries with a null painter are skipped, so the list keeps table order and holds only names
    // that FindPainter resolves to a callable painter.
    if (entry.second) names.push_back(entry.first);
  }
  return names;
}

}  // namespace lexo::disk
