// The bookmark window: its two side panels, the edit states, the volume and bookmark steps on
// the bookmark files, roll-up, keys and the go request.
#include "tools/bookmark_dialog.h"

#include <algorithm>

#include "controls/preview_window.h"
#include "objects/button_object.h"
#include "objects/input_filter.h"
#include "objects/list_object.h"
#include "objects/text_field.h"
#include "plat/input.h"
#include "plat/message_params.h"
#include "plat/profile.h"
#include "search/object_access.h"
#include "shell/folders.h"
#include "shell/title_set.h"
#include "window/private_messages.h"
#include "window/value_readers.h"

namespace lexo {
namespace {

namespace bn = bookmark_notify;
namespace geo = bookmark_geometry;

constexpr std::uint32_t kPanelStyle = 0x86000000;
constexpr std::uint32_t kPanelClassStyle = 3;
constexpr std::uint32_t kHideTooltipNotice = 16;
constexpr std::size_t kNameLimit = 256;
// The first preview shows the item's picture; modes place each in its area.
constexpr int kPicturePaneClass = 82;
constexpr int kFirstPreviewMode = 5;
constexpr int kSecondPreviewMode = 0;
constexpr const char* kPaneSection = "PANE";

namespace code {
inline constexpr std::uint32_t kSelectionMoved = 31;
inline constexpr std::uint32_t kListEnter = 36;
inline constexpr std::uint32_t kEnter = 43;
inline constexpr std::uint32_t kFieldPressed = 46;
inline constexpr std::uint32_t kPanelClosed = 306;
inline constexpr std::uint32_t kHelp = 508;
inline constexpr std::uint32_t kJournalPair = 549;
inline constexpr std::uint32_t kGo = 1001;
inline constexpr std::uint32_t kCollapse = 1002;
inline constexpr std::uint32_t kExpand = 1003;
inline constexpr std::uint32_t kClose = 1004;
inline constexpr std::uint32_t kSet = 1007;
inline constexpr std::uint32_t kReset = 1008;
// In the dialog, kHelp1 opens the volume panel and kHelp2 toggles the slide show or hides both
// panels. From the volume panel, kHelp1 reports the SAVE checker instead.
inline constexpr std::uint32_t kHelp1 = 1009;
inline constexpr std::uint32_t kHelp2 = 1010;
}  // namespace code

// The controls of the volume list that roll-up hides, and the bookmark controls it moves up.
constexpr const char* kVolumeControls[] = {"TOM", "CHECKTOURE", "LISTTOM", "EDITTOM"};
constexpr const char* kBookmarkControls[] = {"LISTTOPIC", "EDITTOPIC", "ADD", "DEL"};

// Names never hold the field separator: typing it is refused.
class NameFilter : public InputFilter {
 public:
  int Accept(std::string_view text) const override {
    // Any text that contains the separator gets 0, whatever else it holds. Complete never offers a
    // completion.
    return text.find(kBookmarkSeparator) == std::string_view::npos ? 1 : 0;
  }
  int Complete(std::string&) const override { return 0; }
};

// The two side panels turn their objects' actions into the dialog's codes.
class BookmarkSidePanel : public PopupWindow {
 public:
  BookmarkSidePanel(const char* className, PopupCreateInfo& record, plat::Window dialog,
                    bool confirmation)
      : PopupWindow(className, record, dialog), dialog_(dialog), confirmation_(confirmation) {}

  // In the confirmation panel, SET posts yes and RESET posts no, and the journal pair is sent on
  // unchanged. In the volume panel, SET posts kVolumeNew with the NEW checker as 1 or 0, RESET
  // posts kVolumeDelete, and kHelp1 posts save on or off from the SAVE checker. Posted codes reach
  // the dialog later; the sent ones return the dialog's answer to the panel.
  Answer OnNotify(std::uint32_t notice, SecondParam value) override {
    auto post = [this](std::uint32_t c, SecondParam v) {
      PostNotify(dialog_, static_cast<int>(c), v);
      return Answer{0};
    };
    if (confirmation_) {
      if (notice == code::kSet) return post(bn::kConfirmYes, 0);
      if (notice == code::kReset) return post(bn::kConfirmNo, 0);
      if (notice == code::kJournalPair) return SendNotify(dialog_, static_cast<int>(notice), value);
    } else {
      if (notice == code::kSet) {
        return post(bn::kVolumeNew, IsChecked(FindObject("NEW")) ? 1 : 0);
      }
      if (notice == code::kReset) return post(bn::kVolumeDelete, 0);
      if (notice == code::kHelp1) {
        return post(IsChecked(FindObject("SAVE")) ? bn::kSaveOn : bn::kSaveOff, 0);
      }
    }
    // Help from either panel is sent rather than posted, so the dialog's answer comes back to the
    // panel.
    if (notice == code::kHelp) return SendNotify(dialog_, static_cast<int>(notice), value);
    return PopupWindow::OnNotify(notice, value);
  }
  std::unique_ptr<Bitmap>& BackgroundPicture() { return background_; }
  // Closing a panel only hides it; the window is kept. The dialog answers kPanelClosed with no
  // action.
  Answer OnClose(FirstParam, SecondParam) override {
    Show(0);
    PostNotify(dialog_, static_cast<int>(code::kPanelClosed), 0);
    return 0;
  }

 private:
  plat::Window dialog_;
  bool confirmation_;
};

// Reads the comma-separated SUBWINDOW words from the start up to the 0-based `index`, keeping the
// last one read; an empty list gives an empty word. The profile value is read with a cap of 256
// characters.
std::string SubWindow(const PopupCreateInfo& record, int index) {
  std::string list = plat::Profile(record.file).ReadString(record.section, "SUBWINDOW", "", 256);
  const char* cursor = list.c_str();
  std::string word;
  for (int i = 0; i <= index && cursor && *cursor; ++i) {
    word.clear();
    const char* comma = ReadWord(cursor, &word);
    cursor = NextField(comma);
  }
  return word;
}

plat::Window OwnerHandle(DefaultWindowClass* owner) {
  // A null owner gives a default window, which callers test before enabling or disabling it.
  return owner ? owner->Handle() : plat::Window();
}

TextFieldFamily* FieldOf(InterfaceObject* object) {
  // Gives null both for a null object and for an object outside the text-field family.
  return dynamic_cast<TextFieldFamily*>(object);
}

void SetTakesInput(InterfaceObject* object, bool input) {
  // Only a TextFieldObject changes; any other object, or null, is ignored.
  if (auto* field = dynamic_cast<TextFieldObject*>(object)) {
    field->SetReadOnly(input ? text_field_kind::kEditable : text_field_kind::kReadOnly);
  }
}

}  // namespace

BookmarkDialog::BookmarkDialog(PopupCreateInfo& record, DefaultWindowClass* ownerObject, bool media)
    : ToolDialog(media ? kMediaBookmarkDialogClassName : kBookmarkDialogClassName, record,
                 ownerObject),
      media_(media) {
  // The help tag depends on the window kind; RollUp changes it later.
  tag_ = media ? kMediaBookmarkHelpId : kBookmarkHelpId;
  plat::Profile profile(record.file);
  std::string author = profile.ReadString(record.section, "AUTORFILE", "", kNameLimit);
  std::string user = profile.ReadString(record.section, "USERFILE", "", kNameLimit);
  // An empty file key yields an empty path rather than the bare folder. The author file lives
  // under DiskDir and the user file under ProgramDir.
  files_ = std::make_unique<BookmarkFiles>(author.empty() ? std::string() : DiskDir() + author,
                                           user.empty() ? std::string() : ProgramDir() + user);
  // Word 0 of SUBWINDOW makes the volume panel and word 1 the confirmation panel. A missing word
  // leaves that panel null, and each later use checks for null first.
  for (int i = 0; i < 2; ++i) {
    std::string section = SubWindow(record, i);
    if (section.empty()) continue;
    PopupCreateInfo panel;
    panel.file = record.file;
    panel.section = section;
    panel.style = kPanelStyle;
    panel.classStyle = kPanelClassStyle;
    if (i == 0) {
      // The volume panel's background is the dialog's own choice.
      std::string background =
          profile.ReadString(record.section, "NAMETOM", "Interf\\bk_abook.bmp", kNameLimit);
      volumePanel_ =
          std::make_unique<BookmarkSidePanel>(kVolumePanelClassName, panel, window_, false);
      // The pointer was just made as a BookmarkSidePanel, so the static cast is to its real type.
      LoadBackgroundIfNone(static_cast<BookmarkSidePanel*>(volumePanel_.get())->BackgroundPicture(),
                           DiskDataDir(), background);
    } else {
      confirmPanel_ =
          std::make_unique<BookmarkSidePanel>(kConfirmPanelClassName, panel, window_, true);
      LoadBackgroundIfNone(
          static_cast<BookmarkSidePanel*>(confirmPanel_.get())->BackgroundPicture(), DiskDataDir(),
          "Interf\\bk_yn.bmp");
    }
  }
  if (media_) BuildPreviews(record);
  // CHECKTOURE is checked and hidden, so ShowVolume passes true to ReadVolume. Nothing in this
  // file unchecks it, and RollUp skips it when it shows the volume controls.
  if (InterfaceObject* checker = FindObject("CHECKTOURE")) {
    SetChecked(checker, true, DrawContext::None());
    ShowObject(checker, false, DrawContext::None());
  }
  // A single filter is shared by both name fields. The fields start read-only, and only the edit
  // states make them writable.
  auto filter = std::make_shared<NameFilter>();
  for (const char* name : {"EDITTOM", "EDITTOPIC"}) {
    if (auto* field = dynamic_cast<TextFieldObject*>(FindObject(name))) {
      field->SetFilter(filter);
      field->SetReadOnly(text_field_kind::kReadOnly);
    }
  }
  // Loaded last, so that the panels, previews and fields already exist when ShowVolume updates
  // them.
  LoadVolumes();
}

BookmarkDialog::~BookmarkDialog() {
  // Releases the previews first, then the confirmation panel, then the volume panel, in this order
  // rather than in member destruction order.
  for (auto& preview : previews_) preview.reset();
  confirmPanel_.reset();
  volumePanel_.reset();
}

ListObject* BookmarkDialog::Volumes() const {
  return dynamic_cast<ListObject*>(FindObject("LISTTOM"));
}

ListObject* BookmarkDialog::Bookmarks() const {
  return dynamic_cast<ListObject*>(FindObject("LISTTOPIC"));
}

int BookmarkDialog::SelectedVolume() const {
  ListObject* list = Volumes();
  // Gives -1 when the list is missing or empty; otherwise it gives the list's current item.
  if (!list || list->ItemCount() == 0) return -1;
  return list->CurrentItem();
}

int BookmarkDialog::SelectedBookmarkIndex() const {
  ListObject* list = Bookmarks();
  if (!list || list->ItemCount() == 0) return -1;
  int item = list->CurrentItem();
  // Also checks the item against shown_, so a valid result can always index shown_. For example, a
  // list of 3 items while shown_ is empty gives -1.
  return item >= 0 && item < static_cast<int>(shown_.size()) ? item : -1;
}

BookmarkRecord BookmarkDialog::SelectedBookmark() const {
  int item = SelectedBookmarkIndex();
  // With no selection, a blank record with all three numbers at -1 is returned.
  if (item < 0) return {-1, -1, -1, {}, {}};
  return shown_[static_cast<std::size_t>(item)];
}

void BookmarkDialog::SetMayAdd(bool may) {
  mayAdd_ = may;
  // The buttons are recomputed only outside an edit, so ADD and DEL, which confirm and cancel
  // during an edit, are not switched off midway.
  if (state_ == BookmarkState::None) NormalControls();
}

// ---- the media window's previews ----

void BookmarkDialog::BuildPreviews(const PopupCreateInfo& record) {
  mediaTitle_ = record.titles.mediaTitle;
  plat::Profile profile(record.file);
  const plat::Placement* places[] = {&geo::kFirstPreview, &geo::kSecondPreview};
  for (int i = 0; i < 2; ++i) {
    // The third and fourth SUBWINDOW words name the previews' keys in section PANE.
    std::string key = SubWindow(record, 2 + i);
    if (key.empty()) continue;
    std::string description = profile.ReadString(kPaneSection, key, "", kNameLimit);
    if (description.empty()) continue;
    const plat::Placement& place = *places[i];
    // The first shows the item's picture (a medium's heading), the second its caption or text.
    previews_[i] = std::make_unique<PreviewNWindow>(
        *this, plat::Rect{place.x, place.y, place.width, place.height}, nullptr,
        description.c_str(), mediaTitle_, i == 0 ? pane_kind::kPicture : pane_kind::kArticle, 0,
        i == 0 ? kMVRegionHeading : kMVRegionBody);
    if (i == 0) previews_[i]->SetPaneClass(kPicturePaneClass);
    previews_[i]->SetAllowed(1);
  }
}

PreviewNWindow* BookmarkDialog::Preview(int index) const {
  // Any other index gives null, which keeps the previews_ access in range.
  return index == 0 || index == 1 ? previews_[index].get() : nullptr;
}

void BookmarkDialog::HidePreviews() {
  for (auto& preview : previews_) {
    if (preview) preview->ShowPane(0);
  }
}

void BookmarkDialog::PreviewSelected() {
  // The first preview needs a selected bookmark with a topic of 0 or more, a media title, and must
  // accept the topic; otherwise both previews are hidden. The second preview is shown only when it
  // also accepts the topic, and is hidden otherwise.
  int item = SelectedBookmarkIndex();
  PreviewNWindow* first = previews_[0].get();
  const std::int32_t topic = item < 0 ? -1 : shown_[static_cast<std::size_t>(item)].mediaTopic;
  if (!first || topic < 0 || !mediaTitle_ || !first->ShowTopicNumber(topic, kFirstPreviewMode)) {
    HidePreviews();
    return;
  }
  first->ShowPane(1);
  first->Layout();
  if (PreviewNWindow* second = previews_[1].get()) {
    if (second->ShowTopicNumber(topic, kSecondPreviewMode)) {
      second->ShowPane(1);
      second->Layout();
    } else {
      second->ShowPane(0);
    }
  }
}

void BookmarkDialog::ReleaseTitles() {
  // The slide show is stopped and the panes hidden before the titles are released; mediaTitle_ set
  // to 0 then makes PreviewSelected hide everything until AttachTitles restores a title.
  StopSlideShow();
  HidePreviews();
  for (auto& preview : previews_) {
    if (preview) preview->ReleaseTitle();
  }
  mediaTitle_ = 0;
}

void BookmarkDialog::AttachTitles() {
  if (!media_) return;
  // The title is taken again from Current() and handed back to each preview, and the selected
  // bookmark is then previewed again.
  mediaTitle_ = Current().mediaTitle;
  for (auto& preview : previews_) {
    if (preview) preview->RestoreTitle(mediaTitle_);
  }
  PreviewSelected();
}

// ---- the media window's slide show ----

void BookmarkDialog::StartSlideShow() {
  // With no media window, no window or no bookmarks, there is nothing to step through, so the show
  // is stopped instead of started.
  if (!media_ || !window_ || shown_.empty()) {
    StopSlideShow();
    return;
  }
  slideShow_.Start();
}

void BookmarkDialog::StopSlideShow() {
  slideShow_.Stop();
}

void BookmarkDialog::SlideShowStep() {
  ListObject* list = Bookmarks();
  // When Step reports a move, the move goes through the same selection-moved path as a click,
  // updating the name field, the previews and the buttons.
  if (slideShow_.Step(list, SelectedBookmarkIndex())) {
    OnNotify(code::kSelectionMoved, SenderParam(static_cast<InterfaceObject*>(list)));
  }
}

// Reports whether a window is one of the side panels or belongs to a preview. OnKillFocus hands
// this test to the slide show.
bool BookmarkDialog::OwnsWindow(plat::Window window) const {
  for (const PopupWindow* panel : {volumePanel_.get(), confirmPanel_.get()}) {
    if (panel && panel->Handle() == window) return true;
  }
  for (const auto& preview : previews_) {
    if (preview && preview->OwnsWindow(window)) return true;
  }
  return false;
}

// ---- volumes ----

void BookmarkDialog::LoadVolumes() {
  // Rereads the files and refills the volume list. ShowVolume(0) on an empty list clears the
  // bookmarks and the name field.
  files_->Load();
  if (ListObject* list = Volumes()) {
    list->Clear();
    for (const std::string& name : files_->VolumeNames()) list->AddItem(name, DrawContext::None());
  }
  ShowVolume(0);
}

void BookmarkDialog::ShowVolume(int index) {
  // The show is stopped because shown_ is about to be replaced.
  if (slideShow_.Running()) StopSlideShow();
  ListObject* volumes = Volumes();
  ListObject* bookmarks = Bookmarks();
  shown_.clear();
  if (bookmarks) bookmarks->Clear();
  // An index out of range, such as -1 from an empty volume list, clears the volume name and shows
  // no bookmarks.
  if (volumes && index >= 0 && index < volumes->ItemCount()) {
    volumes->SelectItem(index, DrawContext::Own());
    SetTextOf(FindObject("EDITTOM"), files_->VolumeNames()[static_cast<std::size_t>(index)]);
    // Without the checker the reader's sections are counted past the author's.
    InterfaceObject* checker = FindObject("CHECKTOURE");
    shown_ = files_->ReadVolume(index, checker && IsChecked(checker));
  } else {
    SetTextOf(FindObject("EDITTOM"), "");
  }
  if (bookmarks) {
    for (const BookmarkRecord& r : shown_) {
      // The media window lists each bookmark's media name; the other window lists the article
      // name.
      bookmarks->AddItem(media_ ? r.mediaName : r.name, DrawContext::None());
    }
    bookmarks->Refresh(nullptr);
  }
  // Selecting item 0 is passed through OnNotify, so the name, previews and buttons follow the same
  // path as a click. With no bookmarks, they are cleared here instead.
  if (!shown_.empty() && bookmarks) {
    bookmarks->SelectItem(0, DrawContext::Own());
    OnNotify(code::kSelectionMoved, SenderParam(static_cast<InterfaceObject*>(bookmarks)));
  } else {
    SetTextOf(FindObject("EDITTOPIC"), "");
    HidePreviews();
    NormalControls();
  }
  // Every volume change hides the volume panel.
  ShowVolumePanel(false);
}

void BookmarkDialog::NormalControls() {
  int volume = SelectedVolume();
  bool user = files_->Writable() && files_->IsUserVolume(volume);
  bool hasBookmark = SelectedBookmarkIndex() >= 0;
  // Adding needs writable files and a user volume; the media window also needs mayAdd_. For
  // example, with mayAdd_ false, ADD stays off even on a user volume.
  bool canAdd = user && (!media_ || mayAdd_);
  EnableObject(FindObject("ADD"), canAdd);
  EnableObject(FindObject("DEL"), user && hasBookmark);
  if (media_) {
    EnableObject(FindObject("GO"), !shown_.empty() && volume >= 0);
    EnableObject(FindObject("SLIDE"), !shown_.empty() && volume >= 0);
  }
  if (volumePanel_) {
    EnableObject(volumePanel_->FindObject("DEL"), user);
    EnableObject(volumePanel_->FindObject("SAVE"), volume >= 0 && hasBookmark);
    EnableObject(volumePanel_->FindObject("NEW"), files_->Writable());
  }
}

void BookmarkDialog::EnableEditing(bool editing) {
  // During an edit, the lists and the volume controls are disabled so the selection cannot change
  // under the edit. The slide show is stopped first.
  if (editing && slideShow_.Running()) StopSlideShow();
  for (const char* name : {"LISTTOM", "LISTTOPIC", "TOM"}) {
    EnableObject(FindObject(name), !editing);
  }
  if (volumePanel_) {
    for (const char* name : {"NEW", "DEL", "SAVE"}) {
      EnableObject(volumePanel_->FindObject(name), !editing);
    }
  }
}

void BookmarkDialog::VolumeEditStep() {
  // In None, the first step begins a new volume: it saves and clears the name, makes the field
  // writable, and checks NEW and DEL on the panel as confirm and cancel. In NewVolume, the next
  // step creates the volume. In RenameVolume, the next step commits the new name. An empty name or
  // a failed create keeps the new-volume edit open.
  switch (state_) {
    case BookmarkState::None:
      if (!files_->Writable()) return;
      state_ = BookmarkState::NewVolume;
      oldName_ = TextOf(FindObject("EDITTOM"));
      SetTextOf(FindObject("EDITTOM"), "");
      SetTakesInput(FindObject("EDITTOM"), true);
      for (const char* name : {"ADD", "DEL", "LISTTOPIC", "LISTTOM"}) {
        EnableObject(FindObject(name), false);
      }
      if (volumePanel_) {
        EnableObject(volumePanel_->FindObject("SAVE"), false);
        // While a new volume is being edited, the panel's DEL acts as cancel: kVolumeDelete in
        // this state calls CancelEdit.
        EnableObject(volumePanel_->FindObject("DEL"), true);
        SetChecked(volumePanel_->FindObject("DEL"), true);
        SetChecked(volumePanel_->FindObject("NEW"), true);
      }
      plat::SetFocus(window_);
      return;
    case BookmarkState::NewVolume: {
      std::string name = TextOf(FindObject("EDITTOM"));
      if (name.empty()) return;
      if (!files_->CreateVolume(name)) return;
      CancelEdit();
      LoadVolumes();
      // The new volume is shown as the last one in the reloaded list.
      ShowVolume(files_->VolumeCount() - 1);
      return;
    }
    case BookmarkState::RenameVolume: {
      int volume = SelectedVolume();
      std::string name = TextOf(FindObject("EDITTOM"));
      // An empty name puts back the old one. In every case the edit ends, and CancelEdit resets
      // the field from the stored volume names.
      if (name.empty()) {
        SetTextOf(FindObject("EDITTOM"), oldName_);
      } else if (files_->RenameVolume(volume, name)) {
        if (ListObject* list = Volumes()) {
          list->SetItemText(volume, files_->VolumeNames()[static_cast<std::size_t>(volume)],
                            DrawContext::Own());
        }
      }
      CancelEdit();
      return;
    }
    default:
      return;
  }
}

void BookmarkDialog::StartRenameVolume() {
  // Only a user volume of writable files can be renamed. The kHelp1 notice opens the volume panel
  // for the rename.
  if (state_ != BookmarkState::None || !files_->Writable() ||
      !files_->IsUserVolume(SelectedVolume())) {
    return;
  }
  state_ = BookmarkState::RenameVolume;
  oldName_ = TextOf(FindObject("EDITTOM"));
  SetTakesInput(FindObject("EDITTOM"), true);
  if (auto* field = FieldOf(FindObject("EDITTOM"))) field->SelectAll();
  OnNotify(code::kHelp1, 0);
}

void BookmarkDialog::AskDeleteVolume() {
  // The confirmation is modal by hand: the dialog and its owner are disabled and focus moves to
  // the panel. kConfirmYes and kConfirmNo undo all of this.
  if (!confirmPanel_ || !files_->IsUserVolume(SelectedVolume())) return;
  PlacePanel(confirmPanel_.get(), geo::kConfirmPanel);
  ShowVolumePanel(false);
  confirmPanel_->Show(static_cast<int>(plat::ShowMode::Show));
  EnableDialog(0);
  plat::EnableWindow(window_, false);
  if (plat::Window owner = OwnerHandle(OwnerObject())) plat::EnableWindow(owner, false);
  plat::SetFocus(confirmPanel_->Handle());
}

void BookmarkDialog::DeleteSelectedVolume() {
  int volume = SelectedVolume();
  if (!files_->DeleteVolume(volume)) return;
  LoadVolumes();
  // Shows the volume before the deleted one. For example, deleting volume 3 shows volume 2, and
  // deleting volume 0 shows the new volume 0.
  ShowVolume(std::max(volume - 1, 0));
}

// ---- bookmarks ----

void BookmarkDialog::BookmarkEditStep() {
  switch (state_) {
    case BookmarkState::None: {
      // ADD is enabled only where NormalControls allowed adding, or during an edit.
      if (!IsEnabled(FindObject("ADD"))) return;
      current_ = {};
      // The owner fills current_ through the pointer before the name is read from it. The call is
      // synchronous, so the record is ready on return.
      SendToOwner(bn::kFillRecord, reinterpret_cast<SecondParam>(&current_));
      state_ = BookmarkState::NewBookmark;
      // A name from the article keeps no separator (the field would refuse it anyway).
      SetTextOf(FindObject("EDITTOPIC"),
                SafeBookmarkName(media_ ? current_.mediaName : current_.name));
      SetTakesInput(FindObject("EDITTOPIC"), true);
      if (auto* field = FieldOf(FindObject("EDITTOPIC"))) field->SelectAll();
      EnableEditing(true);
      // During the edit ADD confirms and DEL cancels.
      EnableObject(FindObject("ADD"), true);
      EnableObject(FindObject("DEL"), true);
      SetChecked(FindObject("ADD"), true);
      SetChecked(FindObject("DEL"), true);
      plat::SetFocus(window_);
      return;
    }
    case BookmarkState::NewBookmark: {
      int volume = SelectedVolume();
      (media_ ? current_.mediaName : current_.name) = TextOf(FindObject("EDITTOPIC"));
      // The added bookmark is listed last, so the last item is selected after the reload. A failed
      // add still ends the edit.
      if (files_->AddBookmark(volume, current_)) {
        CancelEdit();
        ShowVolume(volume);
        if (ListObject* list = Bookmarks(); list && list->ItemCount() > 0) {
          list->SelectItem(list->ItemCount() - 1, DrawContext::Own());
          OnNotify(code::kSelectionMoved, SenderParam(static_cast<InterfaceObject*>(list)));
        }
      } else {
        CancelEdit();
      }
      return;
    }
    case BookmarkState::RenameBookmark: {
      int volume = SelectedVolume();
      int item = SelectedBookmarkIndex();
      std::string name = TextOf(FindObject("EDITTOPIC"));
      // An empty name or a failed rename just ends the edit, and CancelEdit puts back the name
      // shown before.
      if (!name.empty() &&
          files_->RenameBookmark(volume, item, name,
                                 media_ ? BookmarkNameField::Media : BookmarkNameField::Article)) {
        CancelEdit();
        ShowVolume(volume);
        // After the reload, the same position is selected again when it still exists.
        if (ListObject* list = Bookmarks(); list && item < list->ItemCount()) {
          list->SelectItem(item, DrawContext::Own());
          OnNotify(code::kSelectionMoved, SenderParam(static_cast<InterfaceObject*>(list)));
        }
      } else {
        CancelEdit();
      }
      return;
    }
    default:
      return;
  }
}

void BookmarkDialog::StartRenameBookmark() {
  if (state_ != BookmarkState::None || !files_->Writable() ||
      !files_->IsUserVolume(SelectedVolume()) || SelectedBookmarkIndex() < 0) {
    return;
  }
  state_ = BookmarkState::RenameBookmark;
  // The record is copied when the rename starts; the rename itself goes by volume and item index.
  current_ = SelectedBookmark();
  SetTakesInput(FindObject("EDITTOPIC"), true);
  if (auto* field = FieldOf(FindObject("EDITTOPIC"))) field->SelectAll();
  EnableEditing(true);
  EnableObject(FindObject("ADD"), true);
  EnableObject(FindObject("DEL"), true);
  SetChecked(FindObject("ADD"), true);
  SetChecked(FindObject("DEL"), true);
}

void BookmarkDialog::DeleteSelectedBookmark() {
  int volume = SelectedVolume();
  int item = SelectedBookmarkIndex();
  if (item < 0 || !files_->DeleteBookmark(volume, item)) return;
  ShowVolume(volume);
  // Selects the bookmark before the deleted one. For example, deleting item 2 selects item 1;
  // deleting item 0 keeps ShowVolume's choice of item 0.
  if (ListObject* list = Bookmarks(); list && list->ItemCount() > 0 && item > 0) {
    list->SelectItem(item - 1, DrawContext::Own());
    OnNotify(code::kSelectionMoved, SenderParam(static_cast<InterfaceObject*>(list)));
  }
}

void BookmarkDialog::CancelEdit() {
  // The state before the reset decides which field gets its stored name back, so any typed text is
  // dropped.
  BookmarkState was = state_;
  state_ = BookmarkState::None;
  EnableEditing(false);
  SetTakesInput(FindObject("EDITTOM"), false);
  SetTakesInput(FindObject("EDITTOPIC"), false);
  SetChecked(FindObject("ADD"), false);
  SetChecked(FindObject("DEL"), false);
  if (volumePanel_) {
    SetChecked(volumePanel_->FindObject("NEW"), false);
    SetChecked(volumePanel_->FindObject("DEL"), false);
  }
  if (was == BookmarkState::NewVolume || was == BookmarkState::RenameVolume) {
    int volume = SelectedVolume();
    SetTextOf(FindObject("EDITTOM"),
              volume >= 0 ? files_->VolumeNames()[static_cast<std::size_t>(volume)] : "");
  } else if (was != BookmarkState::None) {
    int item = SelectedBookmarkIndex();
    SetTextOf(FindObject("EDITTOPIC"),
              item < 0 ? std::string()
                       : (media_ ? shown_[static_cast<std::size_t>(item)].mediaName
                                 : shown_[static_cast<std::size_t>(item)].name));
  }
  NormalControls();
}

// ---- panels, roll-up, going ----

void BookmarkDialog::PlacePanel(PopupWindow* panel, plat::Size size) {
  if (!panel) return;
  // The panel sits against the dialog's right edge, kPanelTop below its top, with the given width
  // and height.
  plat::Rect frame = plat::WindowRect(window_);
  plat::Rect place{frame.right, frame.top + geo::kPanelTop, frame.right + size.width,
                   frame.top + geo::kPanelTop + size.height};
  plat::MoveWindow(panel->Handle(), place, true);
}

void BookmarkDialog::ShowVolumePanel(bool show) {
  if (!volumePanel_) return;
  if (show) {
    PlacePanel(volumePanel_.get(), media_ ? geo::kMediaVolumePanel : geo::kVolumePanel);
    NormalControls();
    volumePanel_->Show(static_cast<int>(plat::ShowMode::ShowNoActivate));
  } else {
    volumePanel_->Show(0);
  }
}

void BookmarkDialog::RollUp(bool rolled) {
  // Repeating the current state does nothing. Otherwise the edit is cancelled and the background,
  // height and controls are switched.
  if (rolled == rolledUp_) return;
  CancelEdit();
  background_ = std::make_unique<Bitmap>();
  background_->Load(DiskDataDir() + (rolled ? geo::kRolledBackground : geo::kUnrolledBackground));
  if (rolled) ShowVolumePanel(false);
  plat::Rect frame = plat::WindowRect(window_);
  frame.bottom = frame.top + (rolled ? geo::kRolledHeight : geo::kUnrolledHeight);
  plat::MoveWindow(window_, frame, true);
  for (const char* name : kVolumeControls) {
    if (std::string_view(name) == "CHECKTOURE") continue;
    ShowObject(FindObject(name), !rolled);
  }
  // Rolling up and then down moves the bookmark controls by the same amount both ways, so they
  // return to where they were.
  int shift = rolled ? -geo::kRollShift : geo::kRollShift;
  for (const char* name : kBookmarkControls) {
    if (InterfaceObject* object = FindObject(name)) {
      plat::Rect b = object->GetBounds();
      object->MoveSize(b.left, b.top + shift, b.Width(), b.Height(), DrawContext::None());
    }
  }
  rolledUp_ = rolled;
  // The media window keeps its own help id in both states; the other window switches between the
  // rolled and normal ids.
  tag_ = media_ ? kMediaBookmarkHelpId : rolled ? kBookmarkRolledHelpId : kBookmarkHelpId;
  if (!rolled) NormalControls();
  Invalidate(nullptr, true);
}

void BookmarkDialog::Go() {
  if (SelectedBookmarkIndex() < 0) return;
  // Asks only when a bookmark is selected. The button passes false as the last argument, while
  // kGoRequest passes true when its value is 1.
  GoRequest(bn::kGo, reinterpret_cast<SecondParam>(this), false);
}

// ---- messages ----

Answer BookmarkDialog::OnNotify(std::uint32_t notice, SecondParam value) {
  // Null when the notice carries no object.
  auto* sender = NotifySenderOf<InterfaceObject>(value);
  switch (notice) {
    // A move in the bookmark list updates the name field, the previews and the buttons. A move in
    // the volume list shows that volume.
    case code::kSelectionMoved:
      if (sender && sender == Bookmarks()) {
        int item = SelectedBookmarkIndex();
        if (item >= 0) {
          const BookmarkRecord& r = shown_[static_cast<std::size_t>(item)];
          SetTextOf(FindObject("EDITTOPIC"), media_ ? r.mediaName : r.name);
        }
        if (media_) PreviewSelected();
        NormalControls();
      } else if (sender && sender == Volumes()) {
        ShowVolume(SelectedVolume());
      }
      return 0;
    case code::kListEnter:
      if (sender && sender == Bookmarks()) {
        // The owner is told to hide its tooltip before the go request.
        PostNotify(Owner(), static_cast<int>(kHideTooltipNotice), 0);
        Go();
      }
      return 0;
    case code::kEnter:
      // Enter in either field advances that field's edit. Outside an edit, this starts a new
      // volume or a new bookmark.
      if (sender == FindObject("EDITTOM")) VolumeEditStep();
      if (sender == FindObject("EDITTOPIC")) BookmarkEditStep();
      return 0;
    case code::kFieldPressed:
      // A press on a read-only name field outside an edit starts its rename.
      if (state_ == BookmarkState::None && sender == FindObject("EDITTOPIC")) {
        StartRenameBookmark();
      } else if (state_ == BookmarkState::None && sender == FindObject("EDITTOM")) {
        StartRenameVolume();
      }
      return 0;
    case bn::kVolumeNew:
      VolumeEditStep();
      return 0;
    case bn::kVolumeDelete:
      // The panel's DEL asks for a deletion outside an edit and cancels a volume edit; it does
      // nothing during a bookmark edit.
      if (state_ == BookmarkState::None) {
        AskDeleteVolume();
      } else if (state_ == BookmarkState::NewVolume || state_ == BookmarkState::RenameVolume) {
        CancelEdit();
      }
      return 0;
    case bn::kSaveOn:
    case bn::kSaveOff:
      // Save toggles go to the owner together with this dialog.
      return SendToOwner(notice, reinterpret_cast<SecondParam>(this));
    case bn::kRenameBookmark:
      StartRenameBookmark();
      return 0;
    case bn::kConfirmYes:
      // Yes deletes the volume and then falls through to the re-enabling that both answers share.
      DeleteSelectedVolume();
      [[fallthrough]];
    case bn::kConfirmNo:
      plat::EnableWindow(window_, true);
      EnableDialog(1);
      if (plat::Window owner = OwnerHandle(OwnerObject())) plat::EnableWindow(owner, true);
      if (confirmPanel_) confirmPanel_->Show(0);
      if (volumePanel_) SetChecked(volumePanel_->FindObject("DEL"), false);
      plat::SetFocus(window_);
      return 0;
    case bn::kGoRequest:
      if (SelectedBookmarkIndex() >= 0) {
        // A value of 1 is passed on as true.
        GoRequest(bn::kGo, reinterpret_cast<SecondParam>(this), value == 1);
      }
      return 0;
    case bn::kRenameVolume:
      StartRenameVolume();
      return 0;
    case code::kPanelClosed:
      return 0;
    case bn::kPreviewLink:
      // Only the media window forwards preview links to its owner.
      return media_ ? SendToOwner(bn::kFollowLink, value) : 0;
    case kSlideShowEnded:
      StopSlideShow();
      return 0;
    case code::kHelp:
      return SendToOwner(notice, value);
    case code::kGo:
      Go();
      return 0;
    case code::kCollapse:
      RollUp(true);
      return 0;
    case code::kExpand:
      RollUp(false);
      return 0;
    case code::kClose:
      // Close hides the volume panel only; the dialog stays open.
      if (volumePanel_ && plat::IsWindowVisible(volumePanel_->Handle())) ShowVolumePanel(false);
      return 0;
    case code::kSet:
      // SET starts a new bookmark or confirms the bookmark edit in progress.
      BookmarkEditStep();
      return 0;
    case code::kReset:
      // Outside an edit, RESET deletes the selected bookmark; during a bookmark edit it cancels;
      // during a volume edit it does nothing.
      if (state_ == BookmarkState::None) {
        DeleteSelectedBookmark();
      } else if (state_ == BookmarkState::NewBookmark || state_ == BookmarkState::RenameBookmark) {
        CancelEdit();
      }
      return 0;
    case code::kHelp1:
      // Opens the volume panel when it is hidden.
      if (volumePanel_ && !plat::IsWindowVisible(volumePanel_->Handle())) ShowVolumePanel(true);
      return 0;
    case code::kHelp2:
      // From the SLIDE checker of the media window, kHelp2 follows the checker's state; from any
      // other sender it hides both panels.
      if (media_ && sender && sender == FindObject("SLIDE")) {
        if (IsChecked(sender)) {
          StartSlideShow();
        } else {
          StopSlideShow();
        }
        return 0;
      }
      ShowVolumePanel(false);
      if (confirmPanel_) confirmPanel_->Show(0);
      return 0;
    default:
      return ToolDialog::OnNotify(notice, value);
  }
}

Answer BookmarkDialog::OnKeyDown(FirstParam first, SecondParam second) {
  int key = static_cast<int>(first);
  namespace k = plat::key;
  // Escape is consumed only during an edit; otherwise it goes to the base handler.
  if (key == k::kEscape && state_ != BookmarkState::None) {
    CancelEdit();
    return 0;
  }
  if (key == k::kF1) {
    // When rolled up, the rolled help id is sent even if tag_ holds the media id.
    SendToOwner(code::kHelp, rolledUp_ ? kBookmarkRolledHelpId : tag_);
    return 0;
  }
  // Page and arrow keys go to the bookmark list whichever object has the focus.
  if ((key == k::kPageUp || key == k::kPageDown || key == k::kUp || key == k::kDown) &&
      Bookmarks()) {
    Bookmarks()->KeyDown(key, window_, 1);
    return 0;
  }
  return ToolDialog::OnKeyDown(first, second);
}

Answer BookmarkDialog::OnClose(FirstParam first, SecondParam second) {
  // Closing also unrolls the window, so the next opening starts at full height with no edit and no
  // panel shown.
  if (slideShow_.Running()) StopSlideShow();
  CancelEdit();
  ShowVolumePanel(false);
  if (confirmPanel_) confirmPanel_->Show(0);
  if (rolledUp_) RollUp(false);
  return ToolDialog::OnClose(first, second);
}

Answer BookmarkDialog::OnTimer(FirstParam first, SecondParam second) {
  // Only the slide show's timer is taken here; other timers go to the base handler.
  if (slideShow_.IsTimer(first)) {
    SlideShowStep();
    return 0;
  }
  return ToolDialog::OnTimer(first, second);
}

Answer BookmarkDialog::OnLeftUp(FirstParam first, SecondParam second) {
  slideShow_.OnLeftUp();
  return ToolDialog::OnLeftUp(first, second);
}

void BookmarkDialog::OnKillFocus() {
  ToolDialog::OnKillFocus();
  slideShow_.OnKillFocus([this](plat::Window window) { return OwnsWindow(window); });
}

Answer BookmarkDialog::OnMessage(std::uint32_t message, FirstParam first, SecondParam second) {
  // The slide show sees each message before the base handler.
  slideShow_.OnMessage(message, first);
  Answer answer = ToolDialog::OnMessage(message, first, second);
  // After a move, a visible volume panel is placed again against the dialog's new right edge.
  if (message == plat::msg::kMove && volumePanel_ &&
      plat::IsWindowVisible(volumePanel_->Handle())) {
    PlacePanel(volumePanel_.get(), media_ ? geo::kMediaVolumePanel : geo::kVolumePanel);
  }
  return answer;
}

}  // namespace lexo
