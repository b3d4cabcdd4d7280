// The main window's big windows: a link becomes a picture, media or table window over
// everything, the journal's replay closes and reopens it by name, and 310 deletes it. A map
// keeps its place under the window one of its "$" areas opened.
#include <algorithm>

#include "controls/big_topic_window.h"
#include "controls/filter_list_panel.h"
#include "mainwin/main_window.h"
#include "mainwin/requests.h"
#include "shell/folders.h"
#include "shell/title_set.h"
#include "window/ui_font.h"

namespace lexo {
namespace {

// The context string of a link: the name up to the section, its mark kept ("$m_x").
std::string_view ContextOf(std::string_view name) {
  return name.substr(0, name.find(','));
}

constexpr const char* kPopupTextSection = "BIGPIC";

bool IsMap(const DefaultWindowClass* window) {
  return window && window->Kind() == big_kind::kMap;
}

}  // namespace

int MainWindow::OpenBigWindow(int kind, std::string_view text, int index) {
  (void)index;
  BigWindowRequest request = MakeBigWindowRequest(kind, text);
  RecordRequest({std::string(request_target::kBigWindow), request.windowClass, request.section,
                 request.file, kind, request.style, 0, request.name});
  if (kind == big_kind::kFilterList) return ShowFilterPanel(request.name, request.section);
  if (kind != big_kind::kPicture && kind != big_kind::kTable && kind != big_kind::kPopupText) {
    return RecordBigWindow(kind, request.name);
  }
  // A "?" text without a section of its own shows in the picture window's frame.
  std::string section = request.section;
  if (kind == big_kind::kPopupText && section.empty()) section = kPopupTextSection;
  return ShowBigWindow(kind, request.name, section, request.style);
}

int MainWindow::ShowFilterPanel(std::string_view name, std::string_view section) {
  // A hidden panel that reported its choice is still held: it goes first.
  while (!bigWindows_.empty()) DeleteBigWindow(nullptr);
  PopupCreateInfo record = SharedCreateInfo();
  record.section = std::string(section);
  record.file = OnDisk("it.txt");
  record.titles = Current();
  record.reservedEntries = 0;
  auto panel = std::make_unique<FilterListPanel>(record, window_, name, BigWindowOwnerObject());
  if (!panel->Handle()) return 0;
  panel->SetFont(UiFont());
  FilterListPanel* shown = panel.get();
  bigWindows_.push_back(std::move(panel));
  bigWindow_ = shown;
  bigWindowName_ = std::string(name);
  shown->Show(static_cast<int>(plat::ShowMode::Show));
  return 1;
}

int MainWindow::RecordBigWindow(int kind, std::string_view name) {
  (void)kind;
  bigWindowName_ = std::string(name);
  // Opening is journalled as the window itself would: nothing, then the named window.
  JournalRecord before;
  before.kind = kJournalPopup;
  JournalRecord after;
  after.kind = kJournalPopup;
  after.subKind = kJournalPopupNamed;
  after.payload.assign(name.begin(), name.end());
  AddJournalPair(before, after);
  return 1;
}

DefaultWindowClass* MainWindow::BigWindowOwnerObject() const {
  if (panelOwner_ && secondDialog_ && panelOwner_ == secondDialog_->Handle()) return secondDialog_;
  if (panelOwner_ && shownToolDialog_ && panelOwner_ == shownToolDialog_->Handle()) {
    return shownToolDialog_;
  }
  return const_cast<MainWindow*>(this);
}

int MainWindow::ShowBigWindow(int kind, std::string_view name, std::string_view section,
                              int style) {
  // A "$" area of an open map opens over it; any other window the new one replaces.
  bool overMap = IsMap(bigWindow_) && !name.empty() && name.front() == '$';
  if (!overMap) {
    while (!bigWindows_.empty()) DeleteBigWindow(nullptr);
  }
  PopupCreateInfo record = SharedCreateInfo();
  record.section = std::string(section);
  record.file = DiskDescriptionFile();
  record.titles = Current();
  // A "?" text is a popup topic of the current title, not of the media title.
  if (kind == big_kind::kPopupText) record.titles.mediaTitle = record.titles.title;
  record.reservedEntries = 0;
  // Back and forward on the frame step the journal, which closes and reopens big windows.
  record.frameFlags = frame_flag::kClose | frame_flag::kBack | frame_flag::kForward;
  DefaultWindowClass* ownerObject = overMap ? bigWindow_ : BigWindowOwnerObject();
  std::unique_ptr<BigTopicWindow> window;
  if (kind == big_kind::kTable) {
    window = std::make_unique<BigTableWindow>(record, window_, ownerObject, name);
  } else {
    auto picture = std::make_unique<BigPictureWindow>(record, window_, ownerObject, name);
    if (style) picture->SetMediaKind(style);
    window = std::move(picture);
  }
  window->SetFont(UiFont());
  BigTopicWindow* shown = window.get();
  DefaultWindowClass* previous = bigWindow_;
  std::string previousName = bigWindowName_;
  bigWindows_.push_back(std::move(window));
  bigWindow_ = shown;
  bigWindowName_ = std::string(name);
  std::string_view context = ContextOf(name);
  if (kind == big_kind::kPopupText && !context.empty()) context.remove_prefix(1);
  if (shown->ShowContext(context)) return 1;
  // Nothing to show: the window goes at once and what was open stays.
  bigWindows_.pop_back();
  bigWindow_ = previous;
  bigWindowName_ = previous ? previousName : std::string();
  return 0;
}

void MainWindow::DeleteBigWindow(DefaultWindowClass* window) {
  if (bigWindows_.empty()) {
    // A recorded window: its closing is journalled here.
    CloseBigWindow();
    bigWindow_ = nullptr;
    return;
  }
  auto it = bigWindows_.end() - 1;
  if (window) {
    it = std::find_if(bigWindows_.begin(), bigWindows_.end(),
                      [window](const auto& held) { return held.get() == window; });
    if (it == bigWindows_.end()) return;
  }
  // Closed without its own protocol (a replay, a replacement): its opener comes back.
  if (auto* big = dynamic_cast<BigWindow*>(it->get()); big && !window) {
    if (DefaultWindowClass* owner = big->OwnerObject()) owner->Enable(1);
  }
  std::unique_ptr<DefaultWindowClass> gone = std::move(*it);
  bigWindows_.erase(it);
  gone.reset();
  bigWindow_ = bigWindows_.empty() ? nullptr : bigWindows_.back().get();
  if (!bigWindow_ && !window) plat::EnableWindow(window_, true);
  if (auto* top = dynamic_cast<BigWindow*>(bigWindow_)) {
    bigWindowName_ = top->Name();
  } else {
    bigWindowName_.clear();
  }
}

void MainWindow::CloseBigWindow() {
  if (!bigWindows_.empty()) {
    DeleteBigWindow(nullptr);
    return;
  }
  if (bigWindowName_.empty()) return;
  RecordRequest(
      {std::string(request_target::kClose), "bigwindow", {}, {}, 0, 0, 0, bigWindowName_});
  JournalRecord before;
  before.kind = kJournalPopup;
  before.subKind = kJournalPopupNamed;
  before.payload.assign(bigWindowName_.begin(), bigWindowName_.end());
  JournalRecord after;
  after.kind = kJournalPopup;
  bigWindowName_.clear();
  AddJournalPair(before, after);
}

}  // namespace lexo
