// The see-also dialog: the see-also title and its two readers, the related-articles explorer
// built from a list text per article, the pane for books and web pages, and the radio row that
// switches between the three.
#include "tools/see_also_dialog.h"

#include <algorithm>
#include <cstring>

#include "article/topic_data_reader.h"
#include "article/topic_pane_window.h"
#include "controls/explorer.h"
#include "mv/global_memory.h"
#include "objects/radio_group_object.h"
#include "plat/input.h"
#include "plat/memory_block.h"
#include "plat/profile.h"
#include "shell/folders.h"
#include "shell/settings.h"
#include "window/bitmap.h"
#include "window/private_messages.h"
#include "window/value_readers.h"

namespace lexo {
namespace {

namespace geometry = see_also_geometry;

// ShowSeeAlso keeps at most this many characters of the context it is given, so a 300-character
// context is stored, and looked up, as its first 255; HasSeeAlso looks up the context uncut.
constexpr std::size_t kContextLimit = 255;
// The length limit passed to each profile read in the constructor.
constexpr std::size_t kKeyLimit = 256;
constexpr std::uint32_t kPaneStyle = 0x46000000;  // child, clip siblings, clip children
// The notify code on which OnNotify sets SET to state 1 and sends kGoBack with the stored context.
constexpr std::uint32_t kGoAction = 1001;
// The notify code on which OnNotify calls SelectSource with RADIO's current choice.
constexpr std::uint32_t kRadioChosen = 61;

// SeeAlsoListText writes each of these lines followed by "\r\n", in this order; the last one,
// "BEGIN:", is directly followed by the media text as the list's body.
constexpr const char* kListHeader[] = {
    "BACKGROUND: 0xffffff, 0x704020,,,, 0x704020",
    "ITEMSTRUCT: 300,12,TEXT",
    "GROUPCHECKER:\"Interf\\close.bmp\",\"Interf\\open.bmp\",16,14",
    "ITEMPREFIX: \"\",16,14",
    "SPACE: 4",
    "ITEM: ,300,14,\"PragmaticaTVB\",8,0,0,,ffffff,,0,,ffffff,,\"Arial "
    "Cyr\",8,0,0,,ffffff,,0,,ffffff,,",
    "BEGIN:",
};

// The text of a runtime block, up to its first zero byte.
std::string TextOfBlock(MVHGLOBAL block) {
  // A null block gives an empty string without locking anything.
  if (!block) return {};
  const mv::GlobalMemory& memory = mv::CurrentGlobalMemory();
  const auto* bytes = static_cast<const char*>(memory.lock(block));
  // strnlen is bounded by the block's size, so text without a zero byte ends at the block's end; a
  // failed lock gives an empty string, and the unlock still runs.
  std::string text = bytes ? std::string(bytes, ::strnlen(bytes, memory.size(block))) : "";
  memory.unlock(block);
  return text;
}

}  // namespace

// Example: with media "abc" the result is the seven header lines, each ending in "\r\n", then
// "abc" with no line break after it.
std::string SeeAlsoListText(std::string_view media) {
  std::string text;
  for (const char* line : kListHeader) {
    text += line;
    text += "\r\n";
  }
  text += media;
  return text;
}

// Joined in growable strings: a context string at its 255-character limit still gets its
// whole suffix.
std::string BooksContext(std::string_view context) {
  return std::string(context) + "_lit";
}

// Example: context "A12" gives "A12_inet"; BooksContext gives "A12_lit".
std::string WebContext(std::string_view context) {
  return std::string(context) + "_inet";
}

// Worked cases: choice 2, no list, books, no web: web is missing, so books (1). Choice 0 with no
// list: it moves to books, then to web if books are missing. With no source at all it goes 0 → 1 →
// 2 and ends at 1, since web is missing too and there is no list.
int ChooseSeeAlsoSource(int choice, bool hasList, bool hasBooks, bool hasWeb) {
  if (hasList) {
    choice = see_also_source::kList;
  } else if (choice == see_also_source::kList) {
    choice = see_also_source::kBooks;
  }
  if (!hasBooks && choice == see_also_source::kBooks) {
    choice = hasList ? see_also_source::kList : see_also_source::kWeb;
  }
  if (!hasWeb && choice == see_also_source::kWeb) {
    choice = hasList ? see_also_source::kList : see_also_source::kBooks;
  }
  return choice;
}

// The title is opened before the pane is made, so the pane's record can carry title_ when it is
// open.
SeeAlsoDialog::SeeAlsoDialog(PopupCreateInfo& record, DefaultWindowClass* ownerObject)
    : ToolDialog(kSeeAlsoDialogClassName, record, ownerObject), file_(record.file) {
  SetKind(kSeeAlsoKind);
  SetTag(kSeeAlsoKind);
  OpenTitle();
  if (InterfaceObject* set = FindObject("SET")) {
    // The gap from SET's top to the start height; OnLayout keeps SET at this distance from the
    // bottom. Example: start height 400 and SET top 370 give 30, so at client height 500 SET's top
    // goes to 470.
    buttonOffset_ = StartRect().height - set->GetBounds().top;
  }
  plat::Profile profile(record.file);
  std::string subWindow = profile.ReadString(record.section, "SUBWINDOW", "", kKeyLimit);
  std::string word;
  // The first word of SUBWINDOW names a key in section TOPIC whose value is the pane's
  // description; with no word the description is empty.
  ReadWord(subWindow.c_str(), &word);
  std::string description =
      word.empty() ? std::string() : profile.ReadString("TOPIC", word, "", kKeyLimit);
  PopupCreateInfo paneRecord;
  paneRecord.file = record.file;
  paneRecord.titles = record.titles;
  if (title_) paneRecord.titles.title = title_;
  paneRecord.style = kPaneStyle;
  pane_ = std::make_unique<TopicPaneWindow>(window_, paneRecord, description.c_str());

  std::string tile = profile.ReadString(record.section, "TILEBMP", "", kKeyLimit);
  // A null cursor leaves the name empty, and then no tile bitmap is made.
  const char* cursor = SkipField(tile.c_str());
  std::string name;
  if (cursor) ReadQuoted(cursor, &name);
  if (!name.empty()) {
    tile_ = std::make_unique<Bitmap>();
    // A bitmap that fails to load or loads empty is dropped, so EraseClient then paints no tile
    // strip.
    if (!tile_->Load(DiskDataDir() + name) || tile_->IsEmpty()) tile_.reset();
  }
}

// The list and the pane go before the readers, and the title is closed last.
SeeAlsoDialog::~SeeAlsoDialog() {
  list_.reset();
  pane_.reset();
  mediaReader_.reset();
  numberReader_.reset();
  if (title_) MVTitleClose(title_);
}

std::string SeeAlsoDialog::TitlePath() const {
  return DiskDir() + kSeeAlsoTitleName;
}

// Both readers open the same path: mediaReader_ serves MediaByContext, numberReader_ serves
// NumberByContext. Each call replaces the readers held before.
void SeeAlsoDialog::OpenTitle() {
  std::string path = TitlePath();
  title_ = hMVTitleOpen(path.c_str());
  mediaReader_ = std::make_unique<TopicDataReader>(path);
  numberReader_ = std::make_unique<TopicDataReader>(path);
}

// Tries the context, then its books and web contexts, in the media reader; the first block found
// is freed and gives 1. ShowSeeAlso instead tests books and web through the pane's view.
int SeeAlsoDialog::HasSeeAlso(std::string_view context) {
  if (!mediaReader_) return 0;
  for (const std::string& name :
       {std::string(context), BooksContext(context), WebContext(context)}) {
    if (MVHGLOBAL media = mediaReader_->MediaByContext(name)) {
      MVGlobalFree(media);
      return 1;
    }
  }
  return 0;
}

int SeeAlsoDialog::Choice() const {
  // RADIO is looked up by name on each call; a missing object, or one that is not a
  // RadioGroupObject, gives -1.
  auto* radio = dynamic_cast<RadioGroupObject*>(FindObject("RADIO"));
  return radio ? radio->GetCurrent() : -1;
}

int SeeAlsoDialog::SourceState(int source) const {
  auto* radio = dynamic_cast<RadioGroupObject*>(FindObject("RADIO"));
  ButtonObject* member = radio ? radio->Member(source) : nullptr;
  return member ? member->State() : -1;
}

// Without RADIO or without that member, nothing changes.
void SeeAlsoDialog::SetSourceEnabled(int source, bool enabled) {
  auto* radio = dynamic_cast<RadioGroupObject*>(FindObject("RADIO"));
  if (ButtonObject* member = radio ? radio->Member(source) : nullptr) {
    member->SetState(enabled ? object_state::kNormal : object_state::kDisabled, DrawContext::Own());
  }
}

// Left, top, right and bottom. Example: 600 by 400 gives 153, 21 to 597, 397.
plat::Rect SeeAlsoDialog::ContentRect(int width, int height) const {
  return {geometry::kContentLeft, geometry::kContentTop, width - geometry::kContentMargin,
          height - geometry::kContentMargin};
}

void SeeAlsoDialog::ShowSeeAlso(std::string_view context) {
  context_ = std::string(context.substr(0, kContextLimit));
  MVHGLOBAL media = mediaReader_ ? mediaReader_->MediaByContext(context_) : nullptr;
  // Read before the list goes and the members are enabled again, so the previous choice is what
  // ChooseSeeAlsoSource starts from.
  int choice = Choice();
  // The old list goes even when the new article has none, so no stale rows stay on show.
  list_.reset();
  const bool hasList = media != nullptr;
  if (media) {
    std::string text = TextOfBlock(media);
    std::string listText = SeeAlsoListText(text);
    // The block holds the media text plus kBlockReserve, room meant for the header that
    // SeeAlsoListText puts in front of it.
    plat::MemoryBlock block(text.size() + geometry::kBlockReserve);
    if (std::uint8_t* bytes = plat::LockBlock(block.Handle())) {
      // The header is fixed; a block too small for it would only cut the body.
      std::memcpy(bytes, listText.data(), std::min(listText.size(), block.Size() - 1));
      plat::UnlockBlock(block.Handle());
      plat::Rect client = window_ ? plat::ClientRect(window_) : plat::Rect{};
      // Example: client 600 by 400 gives a 444 by 376 list at 153, 21, the same rectangle
      // ContentRect gives.
      int width = client.Width() - geometry::kListWidthLess;
      int height = client.Height() - geometry::kListHeightLess;
      // Release hands the block to the Explorer.
      list_ = std::make_unique<Explorer>(
          block.Release(), 0, ExplorerScroller{std::string(kSeeAlsoScroller), file_}, DiskDataDir(),
          plat::Rect{geometry::kContentLeft, geometry::kContentTop, geometry::kContentLeft + width,
                     geometry::kContentTop + height},
          window_, window_);
      if (ObjectListWindow* rows = list_->List()) {
        rows->SetMargins(geometry::kListMarginLeft, geometry::kListMarginTop, width, height);
      }
      list_->Show(static_cast<int>(plat::ShowMode::Show));
    }
    // The media block is freed whether or not the lock succeeded.
    MVGlobalFree(media);
  }
  SetSourceEnabled(see_also_source::kList, hasList);
  TopicViewObject* view = pane_ ? pane_->View() : nullptr;
  // Each test moves the pane's view to that context, so the view is left on the web context until
  // SelectSource moves it to the chosen one.
  const bool hasBooks = view && view->GoToContext(BooksContext(context_)) != 0;
  SetSourceEnabled(see_also_source::kBooks, hasBooks);
  const bool hasWeb = view && view->GoToContext(WebContext(context_)) != 0;
  SetSourceEnabled(see_also_source::kWeb, hasWeb);
  choice = ChooseSeeAlsoSource(choice, hasList, hasBooks, hasWeb);
  if (auto* radio = dynamic_cast<RadioGroupObject*>(FindObject("RADIO"))) {
    // Selected without drawing; SelectSource then shows the matching window and the full
    // invalidate repaints.
    radio->Select(choice, DrawContext::None());
  }
  SelectSource(choice);
  if (InterfaceObject* set = FindObject("SET")) set->SetState(1, DrawContext::Own());
  if (window_) OnLayout(plat::ClientRect(window_));
  Invalidate(nullptr, true);
}

// The list choice shows the list and hides the pane; books and web move the view, show the pane
// and hide the list. Without a pane, books and web return before the list is hidden.
void SeeAlsoDialog::SelectSource(int choice) {
  switch (choice) {
    case see_also_source::kList:
      if (list_) list_->Show(static_cast<int>(plat::ShowMode::Show));
      if (pane_) pane_->ShowPane(0);
      return;
    case see_also_source::kBooks:
    case see_also_source::kWeb: {
      if (!pane_) return;
      if (TopicViewObject* view = pane_->View()) {
        view->GoToContext(choice == see_also_source::kBooks ? BooksContext(context_)
                                                            : WebContext(context_));
        if (window_) OnLayout(plat::ClientRect(window_));
        view->Draw(DrawContext::Own());
      }
      pane_->SetAllowed(1);
      pane_->ShowPane(1);
      if (list_) list_->Show(0);
      return;
    }
    default:
      return;
  }
}

// The text up to the first ':' is the context, blanks stripped. The cursor moves past the colon so
// the caller can go on. Example: "A12 :rest" looks up "A12" and leaves the cursor on "rest". No
// colon gives 0 with the cursor unchanged; no reader gives -1.
std::int32_t SeeAlsoDialog::AnswerRowNumber(const char** cursor) {
  if (!cursor || !*cursor) return 0;
  const char* colon = std::strchr(*cursor, ':');
  if (!colon) return 0;
  std::string context(*cursor, colon);
  *cursor = colon + 1;
  return numberReader_ ? numberReader_->NumberByContext(StripBlanks(context)) : -1;
}

Answer SeeAlsoDialog::OnNotify(std::uint32_t code, SecondParam value) {
  switch (code) {
    case kRadioChosen:
      SelectSource(Choice());
      return 0;
    case see_also_notify::kPaneLink:
      return SendToOwner(code, value);
    case kGoAction:
      if (InterfaceObject* set = FindObject("SET")) set->SetState(1, DrawContext::Own());
      // The pointer is into context_ and stays valid until context_ next changes.
      return SendToOwner(see_also_notify::kGoBack, reinterpret_cast<SecondParam>(context_.c_str()));
    default:
      return PopupWindow::OnNotify(code, value);
  }
}

Answer SeeAlsoDialog::OnMessage(std::uint32_t code, FirstParam first, SecondParam second) {
  switch (code) {
    case kListDoubleClick:
      if (InterfaceObject* set = FindObject("SET")) set->SetState(0, DrawContext::Own());
      // first is passed on unchanged as kGoToTopic's value.
      SendToOwner(see_also_notify::kGoToTopic, static_cast<SecondParam>(first));
      return 0;
    case kListHover: {
      FloatingItemRequest request;
      if (list_ && list_->HintFor(request)) {
        // The request lives on this stack frame, so the owner must use it during the send.
        SendToOwner(see_also_notify::kTooltip, reinterpret_cast<SecondParam>(&request));
      }
      return 0;
    }
    case kListRowNumber:
      return AnswerRowNumber(reinterpret_cast<const char**>(second));
    case plat::msg::kSetFocus:
      // Into the list when it is on show; a list that cannot take the focus hands it back, so
      // the hand-over runs once.
      if (list_ && !focusToList_ && plat::IsWindowVisible(list_->Handle())) {
        plat::Window target = list_->Focus();
        if (target && target != window_) {
          focusToList_ = true;
          plat::SetFocus(target);
          focusToList_ = false;
          return 0;
        }
      }
      break;
    // Maximizing fills the work area; tracking is bounded by kMinimumSize and the work area's
    // size.
    case plat::msg::kGetMinMaxInfo:
      if (auto* info = reinterpret_cast<plat::MinMaxInfo*>(second)) {
        plat::Rect work = plat::WorkArea();
        info->minimumTrackSize = geometry::kMinimumSize;
        info->maximizedPosition = {work.left, work.top};
        info->maximizedSize = {work.Width(), work.Height()};
        info->maximumTrackSize = {work.Width(), work.Height()};
      }
      return 0;
    default:
      break;
  }
  return PopupWindow::OnMessage(code, first, second);
}

Answer SeeAlsoDialog::OnSize(FirstParam first, SecondParam second) {
  // The base class sizes first, then the content follows the new client rectangle.
  Answer answer = ToolDialog::OnSize(first, second);
  if (window_) OnLayout(plat::ClientRect(window_));
  return answer;
}

void SeeAlsoDialog::OnLayout(const plat::Rect& edges) {
  const int width = edges.Width();
  const int height = edges.Height();
  plat::Rect content = ContentRect(width, height);
  // The list is moved with a repaint. An empty content rectangle still moves the list but skips
  // the pane.
  if (list_ && list_->Handle()) plat::MoveWindow(list_->Handle(), content, true);
  if (pane_ && pane_->Handle() && !content.IsEmpty()) {
    // The pane keeps its position when it sizes itself: it is moved there first.
    plat::MoveWindow(pane_->Handle(), content, false);
    // MoveToRect takes a width and a height, so right and bottom are turned back into them.
    pane_->MoveToRect({content.left, content.top, content.Width(), content.Height()}, 1);
  }
  if (InterfaceObject* set = FindObject("SET")) {
    // SET keeps its left at kSetLeft and its top buttonOffset_ above the bottom.
    set->MoveSize(geometry::kSetLeft, height - buttonOffset_, -1, -1, DrawContext::Own());
  }
}

// The tile fills the strip left of the content, from below RADIO (or the top margin) to the bottom
// margin. It is cut out of the clip so the base erase does not paint over it. Example: margins 5,
// RADIO bottom 20, client height 400 give 5, 21 to 153, 395.
void SeeAlsoDialog::EraseClient(plat::Canvas& canvas) {
  if (tile_ && window_) {
    plat::Rect margins;
    GetMargins(margins);
    plat::Rect client = plat::ClientRect(window_);
    InterfaceObject* radio = FindObject("RADIO");
    int top = radio ? radio->GetBounds().bottom + 1 : margins.top;
    int bottom = client.Height() - margins.bottom;
    plat::Rect strip{margins.left, top, geometry::kContentLeft, bottom};
    if (!strip.IsEmpty()) {
      tile_->Tile(canvas, strip.left, strip.top, strip.Width(), strip.Height(), 0, 0, 0, 0);
      canvas.ExcludeClip(strip);
    }
  }
  PopupWindow::EraseClient(canvas);
}

// Without a window nothing is passed on, not even to the pane or the list.
void SeeAlsoDialog::SetActive(int flag) {
  if (!window_) return;
  PopupWindow::SetActive(flag);
  if (pane_) pane_->SetActive(flag);
  if (list_) list_->SetActive(flag);
}

Answer SeeAlsoDialog::OnClose(FirstParam, SecondParam) {
  // The owner hears of the close before the position is saved and the tool is hidden.
  SendToOwner(see_also_notify::kClosed, SenderParam(this));
  // The frame's left and top are saved only for a dialog owned by the main window, with
  // kSetSaveCoord on.
  if (OwnerIsMainWindow() && window_ && SwitchOn(kSetSaveCoord)) {
    plat::Rect frame = plat::WindowRect(window_);
    Settings().Write(PositionKey(), Settings::PositionText(static_cast<unsigned>(frame.left),
                                                           static_cast<unsigned>(frame.top)));
  }
  ShowTool(0);
  return 0;
}

void SeeAlsoDialog::ReleaseTitles() {
  mediaReader_.reset();
  numberReader_.reset();
  if (pane_ && pane_->View()) pane_->View()->ReleaseTitles();
  if (title_) MVTitleClose(title_);
  // Zeroed so the destructor does not close the title a second time. context_ is kept for
  // AttachTitles.
  title_ = 0;
  // The list's text came from the title: it goes with it and comes back with the next show.
  list_.reset();
}

void SeeAlsoDialog::AttachTitles() {
  OpenTitle();
  if (pane_ && pane_->View()) {
    // When the title did not open, the view gets the current title set's title.
    pane_->View()->AttachTitles(title_ ? title_ : Current().title);
    pane_->View()->Draw(DrawContext::Own());
  }
  // The kept context refills the list and the source states from the new title.
  if (!context_.empty()) ShowSeeAlso(context_);
}

}  // namespace lexo
