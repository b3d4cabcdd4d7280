// The site panel: the encyclopedia's own pages in a title of their own, one page a button, and
// a button that opens the site on the web.
#pragma once

#include <memory>
#include <string>

#include "article/topic_pane_window.h"
#include "tools/panel_window.h"

namespace lexo {

inline constexpr const char* kSiteTitle = "qr.m14";
// Screens denser than this get the pages enlarged.
inline constexpr int kSiteMagnifierDpi = 99;
inline constexpr int kSiteMagnifier = 80;

class SitePanel : public PanelWindow {
 public:
  SitePanel(PopupCreateInfo& record, plat::Window owner, std::string_view section);
  ~SitePanel() override;

  Answer OnNotify(std::uint32_t code, SecondParam value) override;
  // The pages' magnifier (100 unless the screen is dense).
  int Magnifier() const;
  // The page "topic_" + the button's name.
  void ShowPage(std::string_view button);

  HMVTITLE Title() const { return title_; }
  TopicPaneWindow* Pane() const { return pane_.get(); }
  const std::string& Page() const { return page_; }

 private:
  HMVTITLE title_ = 0;
  std::unique_ptr<TopicPaneWindow> pane_;
  std::string page_;
  std::string sent_;
};

}  // namespace lexo
