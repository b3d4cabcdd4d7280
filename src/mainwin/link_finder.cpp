// Links of a laid-out display: pieces of text that share a link, matched by their text or target.
#include "mainwin/link_finder.h"

#include <string>

#include "mv/display.h"
#include "mv/display_layout.h"
#include "plat/cp1251.h"
#include "plat/window.h"

namespace lexo {

std::optional<plat::Rect> FindLinkInDisplay(LPMV handle, std::string_view text, bool byTarget) {
  std::shared_ptr<mv::Display> display = mv::DisplayOfHandle(handle);
  if (!display) return std::nullopt;
  const mv::display::Layout* layout = display->Layout();
  if (!layout) return std::nullopt;
  const plat::Rect& area = display->Rect();
  const plat::Point scroll{display->ScrollPositionX(), display->ScrollPositionY()};
  // Pieces of one link follow each other: gather each link's text and its first piece in view.
  for (std::size_t li = 0; li < layout->links.size(); ++li) {
    const mv::text::Link* link = layout->links[li];
    if (!link) continue;
    std::string shown;
    std::optional<plat::Rect> first;
    for (const mv::display::Line& line : layout->lines) {
      for (std::int32_t f = line.firstFragment; f < line.firstFragment + line.fragmentCount; ++f) {
        const mv::display::Fragment& piece = layout->fragments[static_cast<std::size_t>(f)];
        if (piece.link != static_cast<std::int32_t>(li)) continue;
        if (piece.kind == mv::display::Fragment::Kind::Text ||
            piece.kind == mv::display::Fragment::Kind::Blank) {
          shown += layout->text.substr(static_cast<std::size_t>(piece.unit),
                                       static_cast<std::size_t>(piece.units));
        }
        plat::Rect r{piece.x - scroll.x + area.left, line.top - scroll.y + area.top, 0, 0};
        r.right = r.left + piece.width;
        r.bottom = r.top + line.height;
        if (!first && !r.Intersect(area).IsEmpty()) first = r.Intersect(area);
      }
    }
    bool match = false;
    if (byTarget) {
      std::string target = plat::cp1251::FromUtf8(link->target);
      match = target == text;
      // A jump to an anchor reads "ctx@anchor"; its topic alone names it too.
      if (!match && link->kind == mv::text::Link::Kind::Jump) {
        match = target.substr(0, target.find('@')) == text;
      }
    } else {
      match = shown == text;
    }
    if (match && first) {
      plat::Point origin = plat::ClientToScreen(display->Window(), {0, 0});
      return first->Offset(origin.x, origin.y);
    }
  }
  return std::nullopt;
}

}  // namespace lexo
