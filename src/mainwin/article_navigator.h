// What the main window's commands, links, notifications and journal replay ask of the current
// article view: where it is, and moving it. The article views answer through this interface;
// until a view exists the plain form below keeps the place as values, with nothing on screen.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "shell/article_place.h"

namespace lexo {

class ArticleNavigator {
 public:
  virtual ~ArticleNavigator() = default;

  // The place shown now (address -1 with none), its topic number (-1 none) and its name.
  virtual ArticlePlace CurrentPlace() const { return place_; }
  virtual int CurrentTopic() const { return topic_; }
  virtual std::string CurrentName() const { return name_; }
  // The highlights handle of the shown article; 0 without a view.
  virtual std::intptr_t CurrentHighlights() const { return 0; }
  virtual bool HasView() const { return false; }

  // Moves to an address of the current title with a scroll kind (0 keep, 1 first hit, 2 top);
  // false when the address is not one of the title's.
  virtual bool ShowAddress(std::int32_t address, int scrollKind);
  // Moves to a stored place (history, bookmarks, replay); false for address -1.
  virtual bool ShowPlace(const ArticlePlace& place);
  // Whether the current title has a topic for the context string.
  virtual bool HasContext(std::string_view context) const;
  // Scrolls the shown article to stored search hit `index`; false when there is none.
  virtual bool ShowHit(int index) { return index >= 0 && index < HitCount(); }
  virtual int HitCount() const { return 0; }

 protected:
  // The plain form: the topic an address falls in, and its title text.
  void SetPlain(std::int32_t address, std::int32_t position);

  ArticlePlace place_;
  int topic_ = -1;
  std::string name_;
};

}  // namespace lexo
