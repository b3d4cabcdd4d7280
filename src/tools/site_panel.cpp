// The site panel: its pages, their jumps, and the site's address.
#include "tools/site_panel.h"

#include "mainwin/links.h"
#include "plat/font.h"
#include "shell/folders.h"
#include "tools/yellow_pages_panel.h"

namespace lexo {

// The panel is made with the yellow pages dialog's window class name; `section` chooses its look.
SitePanel::SitePanel(PopupCreateInfo& record, plat::Window owner, std::string_view section)
    : PanelWindow(kYellowDialogClassName, record, owner, section) {
  // The site title is opened from disk. If that fails, the pane shows the record's own title
  // instead, and the destructor closes only a title that was opened here.
  title_ = hMVTitleOpen(OnDisk(kSiteTitle).c_str());
  pane_ = MakePanelTopicPane(*this, record, title_ ? title_ : record.titles.title);
  // Sets page_ to "topic_0" even when no pane could be made.
  ShowPage("0");
  // On a screen denser than kSiteMagnifierDpi, both the heading and the body get kSiteMagnifier,
  // and then the first page is shown again under the new magnifier.
  if (pane_ && pane_->View() && plat::ScreenDpiY() > kSiteMagnifierDpi) {
    for (TopicPaneObject* part : {pane_->View()->Heading(), pane_->View()->Body()}) {
      if (part) part->SetMagnifier(kSiteMagnifier);
    }
    ShowPage("0");
  }
  if (pane_) {
    pane_->SetAllowed(1);
    pane_->ShowPane(1);
  }
}

SitePanel::~SitePanel() {
  // The pane goes before the title it displays is closed.
  pane_.reset();
  if (title_) MVTitleClose(title_);
}

int SitePanel::Magnifier() const {
  // 0 when there is no pane, view or body.
  if (!pane_ || !pane_->View() || !pane_->View()->Body()) return 0;
  return pane_->View()->Body()->Magnifier();
}

void SitePanel::ShowPage(std::string_view button) {
  page_ = "topic_" + std::string(button);
  if (!pane_ || !pane_->View()) return;
  pane_->View()->GoToContext(page_);
  plat::Invalidate(pane_->Handle(), nullptr, true);
}

Answer SitePanel::OnNotify(std::uint32_t code, SecondParam value) {
  switch (code) {
    case 100:
      if (pane_ && pane_->View()) {
        pane_->View()->GoToAddress(static_cast<std::int32_t>(value));
        plat::Invalidate(pane_->Handle(), nullptr, true);
      }
      return 0;
    case 101:
    case notify::kMainWindowRequest:
      return SendToOwner(code, value);
    case notify::kActionBase + action::kGo:
      // The address is kept in sent_, so the pointer sent with 541 still points at live text after
      // SendToOwner returns.
      sent_ = std::string(web_address::kSitePanel);
      SendToOwner(541, reinterpret_cast<SecondParam>(sent_.c_str()));
      return 0;
    case notify::kActionBase + action::kSet: {
      // The set action's sender name is the page suffix: a button named "3" shows "topic_3". A
      // nameless sender changes nothing.
      const char* name = ObjectName(reinterpret_cast<const void*>(value));
      if (name && *name) ShowPage(name);
      return 0;
    }
    default:
      return PanelWindow::OnNotify(code, value);
  }
}

}  // namespace lexo
