// The gallery: its panels and their combination into the item list, the entry shown in the
// previews, the slide show and the go to the item's article.
#include "tools/gallery_dialog.h"

#include <cstdio>

#include "controls/preview_window.h"
#include "objects/radio_group_object.h"
#include "objects/word_wheel_list.h"
#include "plat/input.h"
#include "plat/message_params.h"
#include "plat/profile.h"
#include "search/media_filter_panel.h"
#include "search/object_access.h"
#include "search/rubric_panel.h"
#include "search/search_codes.h"
#include "shell/folders.h"
#include "shell/title_set.h"
#include "window/private_messages.h"
#include "window/value_readers.h"

namespace lexo {
namespace {

namespace geometry = gallery_geometry;

constexpr std::size_t kSubWindowLimit = 256;
constexpr int kResetAllKey = 81;  // Alt+Q
constexpr int kPicturePaneClass = 82;
constexpr int kFirstPreviewMode = 5;
constexpr int kSecondPreviewMode = 0;

// Returns the first address stored for the text in the key index or, with `last`, the final one: a
// key with 3 addresses gives the one at position 2. A null index, empty text, a key without
// addresses or a failed fetch each give -1.
std::int32_t KeyAddressAt(HMVWW keyIndex, const std::string& text, bool last) {
  if (!keyIndex || text.empty()) return -1;
  std::int32_t count = nMVKeyIndexGetCount(keyIndex, text.c_str());
  if (count < 1) return -1;
  std::int32_t address = -1;
  if (lMVKeyIndexGetAddrs(keyIndex, text.c_str(), last ? count - 1 : 0, 1, &address) < 1) {
    return -1;
  }
  return address;
}

// A preview window of the gallery: a part of the item's media topic, placed in its area. The
// first shows the picture (the topic's heading), the second the caption or text (its body).
class GalleryPreviewWindow : public GalleryPreview {
 public:
  // The picture preview shows the topic's heading region and gets its own pane class; the text
  // preview shows the body region.
  GalleryPreviewWindow(DefaultWindowClass& owner, const plat::Placement& place,
                       const std::string& description, HMVTITLE title, bool picture)
      : title_(title),
        preview_(owner, plat::Rect{place.x, place.y, place.width, place.height}, nullptr,
                 description.c_str(), title, picture ? pane_kind::kPicture : pane_kind::kArticle, 0,
                 picture ? kMVRegionHeading : kMVRegionBody) {
    if (picture) preview_.SetPaneClass(kPicturePaneClass);
    preview_.SetAllowed(1);
  }
  void ShowMedia(std::int32_t address, int mode) override {
    // An address of -1 or a released title (title_ 0) skips the conversion. A negative converted
    // address or a failed show hides the pane, so the previous item is not left on screen.
    std::int32_t va = address == -1 || !title_ ? -1 : vaMVConvertAddr(title_, address);
    if (va < 0 || !preview_.ShowAddress(va, mode)) {
      Clear();
      return;
    }
    preview_.ShowPane(1);
    // A mode without a placement leaves the window where it is: its new topic is drawn anew.
    plat::Invalidate(preview_.Handle(), nullptr, true);
    if (preview_.PaneWindow()) plat::Invalidate(preview_.PaneWindow()->Handle(), nullptr, true);
  }
  void Clear() override { preview_.ShowPane(0); }
  void Operate() override { preview_.FollowHotspot(); }
  plat::Window Window() const override { return preview_.Handle(); }
  // title_ is zeroed so that ShowMedia clears the preview until AttachTitle supplies a new title.
  void ReleaseTitle() override {
    preview_.ReleaseTitle();
    title_ = 0;
  }
  void AttachTitle(HMVTITLE title) override {
    title_ = title;
    preview_.RestoreTitle(title);
  }

 private:
  HMVTITLE title_;
  PreviewNWindow preview_;
};

}  // namespace

// The order matters. The filter mode is read first because the closing ListToEdit uses it. GO
// starts disabled, and ShowEntry enables it only if the selected first item has an article
// address.
GalleryDialog::GalleryDialog(PopupCreateInfo& record, DefaultWindowClass* ownerObject)
    : ToolDialog(kGalleryDialogClassName, record, ownerObject),
      title_(record.titles.title),
      itemIndex_(record.titles.indexWheel),
      articleIndex_(record.titles.mediaWheel),
      tableFile_(record.tableFile) {
  SetKind(kGalleryKind);
  SetTag(kGalleryKind);
  if (InterfaceObject* filter = FindObject("FILTR")) filterMode_ = IsChecked(filter) ? 1 : 0;
  BuildPanels(record);
  RadioShowsNone(*this);
  EnableObject(FindObject("GO"), false, DrawContext::None());
  SetCriteriaCounter(*this, 0, EntryCount());
  if (WordWheelListObject* list = List(); list && list->ItemCount() > 0) {
    list->SelectItem(0, DrawContext::None());
  }
  ListToEdit(filterMode_);
}

GalleryDialog::~GalleryDialog() = default;

void GalleryDialog::BuildPanels(const PopupCreateInfo& record) {
  if (record.section.empty()) return;
  std::string words =
      plat::Profile(record.file).ReadString(record.section, "SUBWINDOW", "", kSubWindowLimit);
  // The first two words name the previews' keys in section PANE, the next two the media
  // filter's and the rubric panel's sections.
  plat::Profile profile(record.file);
  int index = 0;
  // index advances for every word, empty ones included, so a word's position alone decides its
  // role; words after the fourth are read but make nothing.
  for (const char* cursor = words.c_str(); cursor && *cursor; ++index) {
    std::string word;
    cursor = NextField(ReadWord(cursor, &word));
    if (word.empty()) continue;
    if (index < 2) {
      std::string description = profile.ReadString("PANE", word, "", kSubWindowLimit);
      // A key missing from PANE leaves that preview null; the code below checks each preview for
      // null before using it.
      if (description.empty()) continue;
      auto preview = std::make_unique<GalleryPreviewWindow>(
          *this, index == 0 ? geometry::kFirstPreview : geometry::kSecondPreview, description,
          title_, index == 0);
      (index == 0 ? firstPreview_ : secondPreview_) = std::move(preview);
      continue;
    }
    PopupCreateInfo panel;
    panel.section = word;
    panel.file = record.file;
    panel.titles = record.titles;
    // Position 2 makes the media filter panel and position 3 the rubric panel, each with its own
    // background and the gallery's kind.
    if (index == 2 || index == 3) {
      int code = index == 2 ? panel_code::kMedia : panel_code::kRubric;
      PopupWindow* made = panels_.Make(
          code, panel, kNoDialogSlot,
          index == 2 ? geometry::kMediaPanelBackground : geometry::kRubricPanelBackground);
      made->SetKind(kGalleryKind);
    }
  }
}

// Replacing the previews shows the current entry in them at once.
void GalleryDialog::SetPreviews(std::unique_ptr<GalleryPreview> first,
                                std::unique_ptr<GalleryPreview> second) {
  firstPreview_ = std::move(first);
  secondPreview_ = std::move(second);
  ShowEntry();
}

GalleryPreview* GalleryDialog::Preview(int index) const {
  return index == 0 ? firstPreview_.get() : index == 1 ? secondPreview_.get() : nullptr;
}

WordWheelListObject* GalleryDialog::List() const {
  return dynamic_cast<WordWheelListObject*>(FindObject("LIST"));
}

int GalleryDialog::EntryCount() const {
  WordWheelListObject* list = List();
  return list ? list->ItemCount() : 0;
}

// The radio row's members: the media filter, then the rubrics.
int GalleryDialog::CodeOf(int panel) {
  switch (panel) {
    case gallery_panel::kMedia:
      return panel_code::kMedia;
    case gallery_panel::kRubric:
      return panel_code::kRubric;
    default:
      return panel_code::kNone;
  }
}

// The reverse of CodeOf: the open panel's code becomes the radio index, and no open panel or any
// other code gives gallery_panel::kNone.
int GalleryDialog::OpenPanelCode() const {
  switch (panels_.OpenCode()) {
    case panel_code::kMedia:
      return gallery_panel::kMedia;
    case panel_code::kRubric:
      return gallery_panel::kRubric;
    default:
      return gallery_panel::kNone;
  }
}

// ---- the shown entry ----

std::int32_t GalleryDialog::MediaAddress() const {
  // The edit text is used only when the list has no selection; otherwise the selected item's text
  // replaces it, and the first address stored for that key is the media topic.
  std::string text = TextOf(FindObject("EDIT"));
  if (WordWheelListObject* list = List(); list && !list->Selection().empty()) {
    text = list->ItemText(list->Selection().front());
  }
  return KeyAddressAt(itemIndex_, text, false);
}

std::int32_t GalleryDialog::ArticleAddress() const {
  WordWheelListObject* list = List();
  // Unlike the media address, this needs a selected item and takes the last address stored for it
  // in the article index.
  if (!list || list->Selection().empty()) return -1;
  return KeyAddressAt(articleIndex_, list->ItemText(list->Selection().front()), true);
}

int GalleryDialog::ListToEdit(int flag) {
  // Each list-to-edit transfer also refreshes the previews and the GO state, so selection handling
  // in the base updates what is shown.
  int answer = ToolDialog::ListToEdit(flag);
  ShowEntry();
  return answer;
}

void GalleryDialog::ShowEntry() {
  std::int32_t media = MediaAddress();
  if (firstPreview_) firstPreview_->ShowMedia(media, kFirstPreviewMode);
  if (secondPreview_) secondPreview_->ShowMedia(media, kSecondPreviewMode);
  // GO is enabled exactly when the selected item has an article address, the same check
  // GoToArticle makes.
  EnableObject(FindObject("GO"), ArticleAddress() != -1);
}

void GalleryDialog::GoToArticle() {
  std::int32_t address = ArticleAddress();
  if (address == -1) return;
  GoRequest(gallery_notify::kGoToArticle, static_cast<SecondParam>(address), true);
}

// ---- criteria ----

void GalleryDialog::Recompute() {
  // Panels are disabled while the list is refiltered and re-enabled afterwards, so no criteria
  // change arrives during the work.
  panels_.EnableAll(false);
  HMVTL media = panels_.Media() ? panels_.Media()->FilterList() : 0;
  HMVTL rubric = panels_.Rubrics() ? panels_.Rubrics()->RubricList() : 0;
  WordWheelListObject* list = List();
  // With both criteria set, the list keeps only topics in the media filter's list that are also in
  // the rubric list; FINDMED and FINDRUBR show which criteria are set.
  if (media || rubric) {
    SetChecked(FindObject("ALL"), true);
    TopicListHandle result;
    SetChecked(FindObject("FINDMED"), media != 0);
    if (media) result = TopicListHandle::Copy(media);
    SetChecked(FindObject("FINDRUBR"), rubric != 0);
    if (rubric) result.IntersectWith(rubric);
    if (list) list->FilterByTopicList(result.Get(), DrawContext::Own());
    EnableObject(FindObject("RUN"), true);
  } else {
    SetChecked(FindObject("FINDMED"), false);
    SetChecked(FindObject("FINDRUBR"), false);
    SetChecked(FindObject("ALL"), false);
    // Without criteria, the topic filter is removed and all three checks are cleared.
    if (list) list->FilterByTopicList(0, DrawContext::Own());
  }
  // The edit is cleared and GO disabled; selecting the first item and ListToEdit then show that
  // item and re-enable GO if it has an article.
  SetTextOf(FindObject("EDIT"), "");
  EnableObject(FindObject("GO"), false);
  SetCriteriaCounter(*this, 0, EntryCount());
  panels_.EnableAll(true);
  if (window_) plat::SetFocus(window_);
  plat::SetCursor(plat::CursorShape::Arrow);
  if (list && list->ItemCount() > 0) list->SelectItem(0, DrawContext::Own());
  ListToEdit(filterMode_);
}

void GalleryDialog::ResetCriteria(int kind) {
  plat::SetCursor(plat::CursorShape::Wait);
  // kind -1 resets both panels, 0 only the media filter and 1 only the rubrics; Recompute follows
  // in every case.
  if ((kind == -1 || kind == 0) && panels_.Media()) panels_.Media()->Reset();
  if ((kind == -1 || kind == 1) && panels_.Rubrics()) panels_.Rubrics()->Reset();
  Recompute();
}

// ---- panels ----

void GalleryDialog::OpenPanel(int panel, bool show) {
  // Any panel other than the media filter gets the rubric panel's size.
  plat::Size size =
      panel == gallery_panel::kMedia ? geometry::kMediaPanelSize : geometry::kRubricPanelSize;
  panels_.Open(CodeOf(panel), size, show);
}

void GalleryDialog::ClosePanel() {
  panels_.Close();
}

// ---- slide show ----

void GalleryDialog::StartSlideShow() {
  slideShow_.Start();
}

void GalleryDialog::StopSlideShow() {
  slideShow_.Stop();
}

void GalleryDialog::SlideShowStep() {
  WordWheelListObject* list = List();
  // -1 is passed when there is no list or nothing is selected. A step that returns true is handled
  // as a moved selection, so the previews follow the slide show.
  const int selected = !list || list->Selection().empty() ? -1 : list->Selection().front();
  if (slideShow_.Step(list, selected)) OnNotify(search_notify::kListSelectionMoved, 0);
}

bool GalleryDialog::OwnsWindow(plat::Window window) const {
  // Tells the slide show which windows are the gallery's own: its panels and its previews.
  if (panels_.Holds(window)) return true;
  for (const GalleryPreview* preview : {firstPreview_.get(), secondPreview_.get()}) {
    if (preview && preview->Window() == window) return true;
  }
  return false;
}

// ---- messages ----

Answer GalleryDialog::OnNotify(std::uint32_t code, SecondParam value) {
  auto* sender = NotifySenderOf<InterfaceObject>(value);
  switch (code) {
    case search_notify::kListSelectionMoved:
    case search_notify::kListSelectionMovedToo:
      ListToEdit(filterMode_);
      return 0;
    case search_notify::kListEnter:
    case search_notify::kEnter:
      ListToEdit(filterMode_);
      GoToArticle();
      return 0;
    case search_notify::kEditChanged:
      EditToList(filterMode_);
      ShowEntry();
      return 0;
    case search_notify::kRadioChosen:
    case search_notify::kRadioClickedAgain: {
      auto* radio = dynamic_cast<RadioGroupObject*>(FindObject("RADIO"));
      if (!radio) return 0;
      int panel = radio->GetCurrent();
      // Choosing a radio entry opens its panel only if hidden; clicking the chosen entry again
      // closes it only if shown.
      bool visible = panels_.IsShown(CodeOf(panel));
      if (code == search_notify::kRadioChosen && !visible) OpenPanel(panel, true);
      if (code == search_notify::kRadioClickedAgain && visible) ClosePanel();
      return 0;
    }
    case gallery_notify::kPreviewLink:
      return SendToOwner(gallery_notify::kFollowLink, value);
    case search_notify::kMediaChanged:
      Recompute();
      return 0;
    case search_notify::kBusy:
      // The busy value becomes the search's cancel flag, and the panels are enabled only while it
      // is nonzero.
      SearchCancelFlag() = static_cast<int>(value);
      panels_.EnableAll(value != 0);
      return 0;
    case search_notify::kWorkStarts:
      plat::SetCursor(plat::CursorShape::Wait);
      panels_.EnableAll(false);
      return 0;
    case kSlideShowEnded:
      StopSlideShow();
      return 0;
    case gallery_notify::kClearPreviews:
      if (firstPreview_) firstPreview_->Clear();
      if (secondPreview_) secondPreview_->Clear();
      SetTextOf(FindObject("EDIT"), "");
      return 0;
    case search_notify::kHelp:
    case search_notify::kJournalPair:
      return SendToOwner(code, value);
    case search_action::kGo:
      GoToArticle();
      return 0;
    case search_action::kClose:
      // A close button of the gallery's own closes the gallery; a panel's closes that panel.
      if (Objects().IndexOf(reinterpret_cast<const void*>(value)) >= 0) {
        if (window_) plat::PostMessage(window_, plat::msg::kClose, 0, 0);
        return 0;
      }
      // Otherwise the radio shows none, and the open panel closes only when its window is the one
      // the value refers to.
      RadioShowsNone(*this);
      if (PopupWindow* open = panels_.Of(panels_.OpenCode());
          open && open->Handle() == plat::WindowOf(value)) {
        ClosePanel();
      }
      return 0;
    case search_action::kNext:
      // Only the RUN check box drives the slide show; its checked state decides whether the show
      // starts or stops.
      if (sender && sender == FindObject("RUN")) {
        if (IsChecked(sender)) {
          StartSlideShow();
        } else {
          StopSlideShow();
        }
      }
      return 0;
    case search_action::kReset: {
      const char* name = ObjectName(sender);
      // The sender's name selects what is reset: the whole set, only the media filter or only the
      // rubrics. Other names do nothing.
      switch (SearchKindOf(name ? name : "")) {
        case search_kind::kEmpty:
          ResetCriteria(-1);
          break;
        case search_kind::kMedia:
          ResetCriteria(0);
          break;
        case search_kind::kRubric:
          ResetCriteria(1);
          break;
        default:
          break;
      }
      return 0;
    }
    case search_action::kFilterMode:
      if (sender && sender == FindObject("FILTR")) {
        filterMode_ = IsChecked(sender) ? 1 : 0;
        // Turning the filter off drops the topic filter and shows the selection's one-based
        // position: index 4 of 40 items gives 5 of 40, and no selection gives 0. Turning it on
        // reapplies the criteria.
        if (!filterMode_) {
          if (WordWheelListObject* list = List()) {
            list->FilterByTopicList(0, DrawContext::Own());
            int selected = list->Selection().empty() ? -1 : list->Selection().front();
            SetCriteriaCounter(*this, selected + 1, list->ItemCount());
          }
        } else {
          Recompute();
        }
        EditToList(filterMode_);
      }
      return 0;
    case kTreeTooltip:
      return SendToOwner(search_notify::kPanelTooltip, value);
    default:
      break;
  }
  return ToolDialog::OnNotify(code, value);
}

Answer GalleryDialog::OnMessage(std::uint32_t code, FirstParam first, SecondParam second) {
  switch (code) {
    case plat::msg::kMove:
      panels_.Follow();
      break;
    case plat::msg::kNonClientActivate:
      // When first is 1 and the owner is visible, the owner is restored to its normal size without
      // being activated.
      if (first == 1 && owner_ && plat::IsWindowVisible(owner_)) {
        plat::ShowWindow(owner_, plat::ShowMode::NormalNoActivate);
      }
      break;
    case WM_XCRITERIA:
      Recompute();
      return 0;
    case kTreeTooltip:
      return SendToOwner(search_notify::kPanelTooltip, second);
    default:
      break;
  }
  // Each message not answered above also passes to the slide show before the base handles it.
  slideShow_.OnMessage(code, first);
  return ToolDialog::OnMessage(code, first, second);
}

Answer GalleryDialog::OnTimer(FirstParam first, SecondParam second) {
  // The slide show's timer is consumed here; other timers go to the base.
  if (slideShow_.IsTimer(first)) {
    SlideShowStep();
    return 0;
  }
  return ToolDialog::OnTimer(first, second);
}

Answer GalleryDialog::OnLeftUp(FirstParam first, SecondParam second) {
  slideShow_.OnLeftUp();
  return ToolDialog::OnLeftUp(first, second);
}

void GalleryDialog::OnKillFocus() {
  ToolDialog::OnKillFocus();
  slideShow_.OnKillFocus([this](plat::Window window) { return OwnsWindow(window); });
}

Answer GalleryDialog::OnSysKeyDown(FirstParam first, SecondParam second) {
  switch (static_cast<int>(first)) {
    // Enter as a system key hides the tooltips and follows the hotspot in the picture preview.
    case plat::key::kEnter:
      Send(WM_XNOTIFY, search_notify::kHideTooltips, 0);
      if (firstPreview_) firstPreview_->Operate();
      return 0;
    case kResetAllKey:
      ResetCriteria(-1);
      return 0;
    default:
      return ToolDialog::OnSysKeyDown(first, second);
  }
}

Answer GalleryDialog::OnClose(FirstParam first, SecondParam second) {
  // Closing stops a running slide show, closes the open panel and clears the radio before the base
  // closes the dialog.
  if (slideShow_.Running()) StopSlideShow();
  ClosePanel();
  RadioShowsNone(*this);
  return ToolDialog::OnClose(first, second);
}

void GalleryDialog::ReleaseTitles() {
  // The slide show stops first so that no step reaches the list after its word wheel is released;
  // the zeroed handles make both addresses -1 until AttachTitles.
  StopSlideShow();
  if (WordWheelListObject* list = List()) list->ReleaseWordWheel();
  panels_.ReleaseTitles();
  for (GalleryPreview* preview : {firstPreview_.get(), secondPreview_.get()}) {
    if (!preview) continue;
    preview->Clear();
    preview->ReleaseTitle();
  }
  title_ = 0;
  itemIndex_ = 0;
  articleIndex_ = 0;
}

void GalleryDialog::AttachTitles() {
  // The gallery takes the media title and two word wheels of the current title set. Recompute then
  // reapplies the criteria to the reattached list and selects its first item.
  title_ = Current().mediaTitle;
  itemIndex_ = Titles().mediaWheel;
  articleIndex_ = Titles().mediaNameWheel;
  for (GalleryPreview* preview : {firstPreview_.get(), secondPreview_.get()}) {
    if (preview) preview->AttachTitle(title_);
  }
  if (WordWheelListObject* list = List()) {
    list->AttachWordWheel(title_, itemIndex_, tableFile_, DrawContext::Own());
  }
  panels_.AttachTitles(title_, 0);
  Recompute();
}

}  // namespace lexo
