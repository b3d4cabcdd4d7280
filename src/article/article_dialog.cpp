// The article dialog: building the previews and the topic pane its SUBWINDOW and TOPIC keys
// describe, showing an event's material in them, the big picture window of a picture hotspot,
// and the routing of the previews', the pane's and the big window's notifications.
#include "article/article_dialog.h"

#include <algorithm>

#include "mv/compat.h"
#include "objects/object_codes.h"
#include "plat/cp1251.h"
#include "plat/input.h"
#include "plat/menu.h"
#include "plat/message_params.h"
#include "plat/profile.h"
#include "shell/folders.h"
#include "window/ui_font.h"

namespace lexo {
namespace {

using namespace plat::cp1251::literals;
namespace ad = article_dialog;
namespace adn = article_dialog_notify;

constexpr std::size_t kValueCapacity = 256;
constexpr const char* kPaneCaption = "Interf\\cap_sa.bmp";
constexpr const char* kPaneBorder = "?bord_sa";
constexpr const char* kTextFrame = "?Border_1";
constexpr std::uint32_t kPictureMenu = 106;
constexpr int kPaneInset = 9;  // the topic pane's distance from the dialog's top right corner

// The first and second word of a SUBWINDOW value.
std::pair<std::string, std::string> SubwindowWords(const std::string& value) {
  // Takes the word by value and strips only leading and trailing spaces, not tabs; for example "
  // PIC1 , TXT " gives "PIC1" and "TXT".
  auto trim = [](std::string word) {
    while (!word.empty() && word.front() == ' ') word.erase(word.begin());
    while (!word.empty() && word.back() == ' ') word.pop_back();
    return word;
  };
  std::size_t comma = value.find(',');
  // With no comma the whole trimmed value becomes the picture key and the text key stays empty, so
  // the constructor builds no text preview.
  if (comma == std::string::npos) return {trim(value), {}};
  return {trim(value.substr(0, comma)), trim(value.substr(comma + 1))};
}

// Wraps a rectangle given as x, y, width, height into the optional the preview constructors take;
// the result is always engaged.
std::optional<plat::Rect> Frame(const plat::Rect& xywh) {
  return xywh;
}

// Walks the pane's embedded windows, starting from an empty window and asking each time for the
// one after the last. Returns the first whose class is the media window class, or an empty window
// when there is no preview, no pane or no match.
plat::Window MediaWindowOf(const PreviewNWindow* preview) {
  if (!preview || !preview->Pane()) return {};
  for (plat::Window w = preview->Pane()->EmbeddedWindow({}); w;
       w = preview->Pane()->EmbeddedWindow(w)) {
    if (plat::ClassNameOf(w) == kMediaWindowClassName) return w;
  }
  return {};
}

}  // namespace

// ---- the topic pane ----

ArticleTopicPane::ArticleTopicPane(plat::Window owner, PopupCreateInfo& record,
                                   const char* description)
    : TopicPaneWindow(owner, record, description) {}

// The view fills the pane inset by kTopicPaneMargin on the left, right and bottom and by
// kTopicPaneTop at the top; a 251x299 pane gives the inner rectangle {3, 21, 248, 296}. OnLayout
// runs before the window moves. The method always returns 1.
int ArticleTopicPane::MoveToRect(const plat::Placement& placement, int repaint) {
  plat::Rect edges = placement.ToRect();
  OnLayout(edges);
  plat::MoveWindow(window_, edges, repaint != 0);
  if (view_) {
    plat::Rect outer{0, 0, placement.width, placement.height};
    plat::Rect inner{ad::kTopicPaneMargin, ad::kTopicPaneTop,
                     placement.width - ad::kTopicPaneMargin,
                     placement.height - ad::kTopicPaneMargin};
    view_->MoveViews(outer, inner, true, repaint != 0);
  }
  return 1;
}

// The owner hears kPaneClosed before the base close runs. That lets the dialog re-enable itself,
// clear shown_ and close when it has no text preview.
Answer ArticleTopicPane::OnClose(FirstParam first, SecondParam second) {
  SendToOwner(adn::kPaneClosed, 0);
  return TopicPaneWindow::OnClose(first, second);
}

Answer ArticleTopicPane::OnKeyDown(FirstParam first, SecondParam second) {
  // Escape goes to PopupWindow's handler directly, skipping TopicPaneWindow's.
  if (static_cast<int>(first) == plat::key::kEscape) return PopupWindow::OnKeyDown(first, second);
  return TopicPaneWindow::OnKeyDown(first, second);
}

// ---- the dialog ----

ArticleDialog::ArticleDialog(plat::Window panel, PopupCreateInfo& record)
    : PopupWindow(kArticleDialogClassName, record, panel),
      title_(record.titles.title),
      file_(record.file),
      frameButtons_(record.frameButtons) {
  // Without a current title or a created window the constructor stops here: no previews, no pane,
  // no tag and no size. Later methods check these pointers and title_ before use.
  if (!title_ || !window_) return;
  plat::Profile profile(file_);
  seeAlsoName_ = profile.ReadString(record.section, "M14SALSO", {}, kValueCapacity);
  // The see-also title is opened from the disk directory plus the M14SALSO name. The destructor or
  // ReleaseTitle closes it.
  if (!seeAlsoName_.empty()) seeAlsoTitle_ = hMVTitleOpen((DiskDir() + seeAlsoName_).c_str());

  auto [pictureKey, textKey] =
      SubwindowWords(profile.ReadString(record.section, "SUBWINDOW", {}, kValueCapacity));
  // A SEEALSO object leaves a shorter text area so the button has room. A picture key overrides
  // either choice with the area beside the picture.
  plat::Rect textArea = FindObject("SEEALSO") ? ad::kTextWithSeeAlso : ad::kTextAlone;
  int textHeight = ad::kTextHeightAlone;
  if (!pictureKey.empty()) {
    // Each SUBWINDOW word is a key in the PANE section, whose value describes the preview built
    // from it.
    std::string description = profile.ReadString("PANE", pictureKey, {}, kValueCapacity);
    picturePreview_ = std::make_unique<PreviewNWindow>(*this, Frame(ad::kPicturePreview), nullptr,
                                                       description.c_str(), title_, 2);
    textArea = ad::kTextBesidePicture;
    textHeight = ad::kTextHeightBesidePicture;
  }
  std::string textDescription =
      textKey.empty() ? std::string() : profile.ReadString("PANE", textKey, {}, kValueCapacity);
  if (!textDescription.empty()) {
    textPreview_ = std::make_unique<PreviewSWindow>(*this, Frame(textArea), kTextFrame,
                                                    textDescription.c_str(), file_, title_, 0,
                                                    textHeight, textHeight);
  }

  // The pane is built with the see-also title, which stays 0 when M14SALSO is empty; ShowData then
  // finds the view undescribed or without the context.
  PopupCreateInfo paneRecord;
  paneRecord.caption = DiskDataDir() + kPaneCaption;
  paneRecord.border = kPaneBorder;
  paneRecord.file = file_;
  paneRecord.titles.title = seeAlsoTitle_;
  paneRecord.window = {0, 0, ad::kTopicPaneArea.width, ad::kTopicPaneArea.height};
  std::string paneView = profile.ReadString("TOPIC", "TOPIC_N_SBG", {}, kValueCapacity);
  topicPane_ = std::make_unique<ArticleTopicPane>(window_, paneRecord, paneView.c_str());

  SetTag(ad::kTag);
  // The dialog is centred in the work area at its minimum size. The pane only gets its size here
  // and stays hidden until kShowPane. SEEALSO stays disabled and GO hidden until ShowData finds
  // material.
  minimumSize_ = picturePreview_ ? ad::kSizeWithPicture : ad::kSize;
  MoveToRect(CentreInWorkArea(minimumSize_.width, minimumSize_.height, minimumSize_.width,
                              minimumSize_.height),
             0);
  topicPane_->MoveToRect({0, 0, ad::kTopicPaneArea.width, ad::kTopicPaneArea.height}, 0);
  SetObjectState("SEEALSO", object_state::kDisabled);
  SetObjectState("GO", object_state::kHidden);
}

ArticleDialog::~ArticleDialog() {
  // The windows go first, the pane among them, since it was created with the see-also title; the
  // title is closed after them.
  bigWindow_.reset();
  topicPane_.reset();
  textPreview_.reset();
  picturePreview_.reset();
  if (seeAlsoTitle_) MVTitleClose(seeAlsoTitle_);
  seeAlsoTitle_ = 0;
}

void ArticleDialog::SetObjectState(std::string_view name, int state) {
  if (InterfaceObject* object = FindObject(name)) object->SetState(state, DrawContext::Own());
}

void ArticleDialog::ShowData(std::string_view context) {
  if (!title_) return;
  if (picturePreview_) {
    // GO is shown only when a hotspot lies at the centre of the preview's client area; a 320x240
    // client is probed at (160, 120).
    if (picturePreview_->ShowContext(context, 1)) {
      picturePreview_->Layout();
      picturePreview_->SetAllowed(1);
      picturePreview_->ShowPane(1);
      plat::Rect client = plat::ClientRect(picturePreview_->Handle());
      bool hotspot =
          picturePreview_->HotspotAt(client.Width() / 2, client.Height() / 2).has_value();
      SetObjectState("GO", hotspot ? object_state::kNormal : object_state::kHidden);
    } else {
      picturePreview_->ShowPane(0);
      SetObjectState("GO", object_state::kHidden);
    }
  }
  if (textPreview_) {
    textPreview_->ShowContext(context, 0);
    textPreview_->Layout();
    // A true result from SetZoom means the zoom changed, so the text is laid out again.
    if (textPreview_->SetZoom(zoom_)) textPreview_->Layout();
    textPreview_->SetAllowed(1);
    textPreview_->ShowPane(1);
  }
  if (!topicPane_) return;
  // For "ABC;DEF" the pane gets "ABC", which is then cut to at most kTopicContextLength (63)
  // characters.
  std::string_view first = context.substr(0, context.find(';'));
  first = first.substr(0, std::min(first.size(), ad::kTopicContextLength));
  TopicViewObject* view = topicPane_->View();
  // The pane is allowed, and SEEALSO enabled, only when the view has a description and finds the
  // context.
  if (view && view->IsDescribed() && view->GoToContext(first)) {
    if (view->SetMagnifier(zoom_)) view->Layout();
    view->Layout();
    topicPane_->SetAllowed(1);
    SetObjectState("SEEALSO", object_state::kNormal);
  } else {
    topicPane_->SetAllowed(0);
    SetObjectState("SEEALSO", object_state::kDisabled);
  }
}

int ArticleDialog::Show(int mode) {
  // With no text preview, a Show request does not show the dialog. It runs kShowPane instead,
  // which opens the topic pane and disables the dialog, and the call returns 1.
  if (!textPreview_ && mode == static_cast<int>(plat::ShowMode::Show)) {
    OnNotify(adn::kShowPane, 0);
    return 1;
  }
  return PopupWindow::Show(mode);
}

plat::Window ArticleDialog::Focus() {
  // While the pane is visible the dialog is disabled, so focus goes to the pane.
  if (topicPane_ && plat::IsWindowVisible(topicPane_->Handle())) return topicPane_->Focus();
  return PopupWindow::Focus();
}

// Only enables or disables the window, without PopupWindow's handling, and always returns 1.
int ArticleDialog::Enable(int flag) {
  plat::EnableWindow(window_, flag != 0);
  return 1;
}

void ArticleDialog::SetActive(int flag) {
  PopupWindow::SetActive(flag);
  if (picturePreview_) picturePreview_->SetActive(flag);
  if (textPreview_) textPreview_->SetActive(flag);
}

// Part 0 sets every first cursor and keeps the body's current cursor at {-1, -1} as its second.
// Part 1 sets the text preview's second cursor and the body's second, resetting the body's first
// to the arrow. Part 2 sets only the picture preview's second cursor.
void ArticleDialog::SetPartCursor(int part, plat::CursorShape cursor) {
  TopicViewObject* view = topicPane_ ? topicPane_->View() : nullptr;
  switch (part) {
    case 0:
      if (picturePreview_) picturePreview_->SetPaneCursor(0, cursor);
      if (textPreview_) textPreview_->SetPaneCursor(0, cursor);
      if (view && view->IsDescribed())
        view->Body()->SetCursors(cursor, view->Body()->CursorAt({-1, -1}));
      return;
    case 1:
      if (textPreview_) textPreview_->SetPaneCursor(1, cursor);
      if (view && view->IsDescribed()) view->Body()->SetCursors(plat::CursorShape::Arrow, cursor);
      return;
    case 2:
      if (picturePreview_) picturePreview_->SetPaneCursor(1, cursor);
      return;
    default:
      return;
  }
}

void ArticleDialog::ReleaseTitle() {
  if (topicPane_ && topicPane_->View()) topicPane_->View()->ReleaseTitles();
  // The pane's view lets go of its titles before the see-also title closes. Zeroing the handle
  // stops the destructor from closing it again.
  if (seeAlsoTitle_) MVTitleClose(seeAlsoTitle_);
  seeAlsoTitle_ = 0;
}

void ArticleDialog::ViewCommand() {
  // Either preview may be missing; its pane is then passed as null.
  CopyToClipboard(picturePreview_ ? picturePreview_->Pane() : nullptr,
                  textPreview_ ? textPreview_->Pane() : nullptr);
}

void ArticleDialog::PrintPicture() {
  NotifyMainWindow();
}

void ArticleDialog::ShowContextMenu(int kind, SecondParam object) {
  if (kind != static_cast<int>(kPictureMenu)) {
    PopupWindow::ShowContextMenu(kind, object);
    return;
  }
  // The object and kind are kept for the menu command that arrives later. The menu is tracked at
  // the pointer and its commands go to the dialog window.
  contextObject_ = reinterpret_cast<const void*>(object);
  contextKind_ = kind;
  plat::PopupMenu& menu = plat::SharedPopupMenu();
  menu.Clear();
  menu.AddItem(menu_command::kCopy, "Копировать"_cp);
  menu.AddSeparator();
  menu.AddItem(menu_command::kPaste, "Печать"_cp);
  plat::TrackPopupMenu(menu, plat::PointerPosition(), window_);
}

void ArticleDialog::PlaceAt(const plat::Rect& edges) {
  // The deltas compare the new edges with the window's current rectangle, so they must be taken
  // before PopupWindow::PlaceAt moves it. Growing 600x353 to 700x400 gives dw 100 and dh 47:
  // SEEALSO moves 100 right and 47 down, and the picture preview's bottom drops 47.
  plat::Rect before = plat::WindowRect(window_);
  int dw = edges.Width() - before.Width();
  int dh = edges.Height() - before.Height();
  if (InterfaceObject* seeAlso = FindObject("SEEALSO"); seeAlso && (dw || dh)) {
    plat::Rect b = seeAlso->GetBounds();
    seeAlso->MoveTo({b.left + dw, b.top + dh, b.right + dw, b.bottom + dh}, DrawContext::None());
  }
  if (picturePreview_ && dh) {
    plat::Rect area = picturePreview_->Area();
    picturePreview_->SetArea({area.left, area.top, area.right, area.bottom + dh}, 1);
  }
  PopupWindow::PlaceAt(edges);
}

void ArticleDialog::StopPictureMedia() {
  if (plat::Window media = MediaWindowOf(picturePreview_.get())) {
    // The media window is sent a stop message, then mouse capture is released.
    plat::SendMessage(media, media_message::kStop, 0, 0);
    plat::ReleaseCapture();
  }
}

// Stops the picture's media, hides the pane and passes the dialog itself to the owner.
// PopupWindow::OnClose is not called.
Answer ArticleDialog::OnClose(FirstParam, SecondParam) {
  StopPictureMedia();
  if (topicPane_) topicPane_->ShowPane(0);
  SendToOwner(adn::kClosed, reinterpret_cast<SecondParam>(this));
  return 0;
}

void ArticleDialog::OpenBigPicture(SecondParam value) {
  // While its big window is open the dialog is disabled; a late hotspot changes nothing.
  if (bigWindow_) return;
  std::string text;
  // The text preview is reached through PreviewNWindow so both previews are checked alike. The
  // hotspot text comes from whichever pane equals the notification's value, and without a match or
  // with empty text no window opens.
  for (PreviewNWindow* preview :
       {picturePreview_.get(), static_cast<PreviewNWindow*>(textPreview_.get())}) {
    if (preview && preview->Pane() && value == reinterpret_cast<SecondParam>(preview->Pane())) {
      text = preview->Pane()->LastHotspotText();
    }
  }
  if (text.empty()) return;
  PopupCreateInfo record;
  record.section = "BIGPIC";
  record.file = file_;
  record.titles.title = title_;
  record.titles.mediaTitle = title_;
  record.frameFlags = frame_flag::kClose;
  record.frameButtons = frameButtons_;
  bigWindow_ = std::make_unique<BigPictureWindow>(record, window_, this, text);
  bigWindow_->SetFont(UiFont());
  // The big window is shown with the text up to its first comma, so "PIC12,extra" shows "PIC12".
  // If that fails, the window is destroyed at once.
  if (!bigWindow_->ShowContext(text.substr(0, text.find(',')))) bigWindow_.reset();
}

Answer ArticleDialog::OnNotify(std::uint32_t code, SecondParam value) {
  switch (code) {
    // These two codes go to the owner unchanged.
    case 100:
    case 107:
      return SendToOwner(code, value);
    case 101:
      OpenBigPicture(value);
      return 0;
    case kPictureMenu:
      ShowContextMenu(static_cast<int>(kPictureMenu), value);
      return 0;
    case big_notify::kMayClose:
      return 1;
    case big_notify::kClosed:
      // The dialog is enabled again and a mouse move is posted to itself before the big window is
      // released.
      Enable(1);
      Post(plat::msg::kMouseMove, 0, 0);
      bigWindow_.reset();
      return 1;
    case big_notify::kJournalPair:
      // The main window could not reopen a window of this dialog: its pairs stay here.
      return 1;
    case adn::kPaneClosed:
      shown_ = false;
      Enable(1);
      // With no text preview there is nothing left to show once the pane closes, so the dialog
      // closes too.
      if (!textPreview_) OnClose(0, 0);
      return 0;
    case adn::kShowPane:
      StopPictureMedia();
      shown_ = true;
      if (topicPane_) {
        // Over the dialog's right part, where the text preview is, and on the screen.
        plat::Rect frame = plat::WindowRect(window_);
        // The pane sits kPaneInset inside the dialog's top right corner, below the caption. With a
        // frame right of 1000 and top of 100 it lands at x 740 and y 109 + kCaptionHeight, before
        // KeepOnScreen adjusts it.
        plat::Placement at{frame.right - ad::kTopicPaneArea.width - kPaneInset,
                           frame.top + kPaneInset + kCaptionHeight, ad::kTopicPaneArea.width,
                           ad::kTopicPaneArea.height};
        KeepOnScreen(at, true);
        topicPane_->MoveToRect(at, 0);
        topicPane_->SetAllowed(1);
        topicPane_->ShowPane(1);
      }
      // The dialog stays disabled while the pane is shown; kPaneClosed enables it again.
      Enable(0);
      return 0;
    default:
      return PopupWindow::OnNotify(code, value);
  }
}

Answer ArticleDialog::OnMessage(std::uint32_t code, FirstParam first, SecondParam second) {
  if (code == plat::msg::kGetMinMaxInfo) {
    auto* info = reinterpret_cast<plat::MinMaxInfo*>(second);
    if (!info) return 0;
    plat::Rect work = plat::WorkArea();
    // Tracking can shrink the dialog no further than the size chosen in the constructor, and
    // maximizing fills the work area.
    info->minimumTrackSize = {minimumSize_.width, minimumSize_.height};
    info->maximizedSize = {work.Width(), work.Height()};
    info->maximizedPosition = {work.left, work.top};
    return 0;
  }
  return PopupWindow::OnMessage(code, first, second);
}

Answer ArticleDialog::OnKeyDown(FirstParam first, SecondParam second) {
  // Copy runs the dialog's view command: both previews' texts.
  int key = static_cast<int>(first);
  // Ctrl+C and Ctrl+Insert both copy.
  if (plat::IsKeyDown(plat::key::kControl) && (key == 'C' || key == plat::key::kInsert)) {
    ViewCommand();
    return 0;
  }
  return PopupWindow::OnKeyDown(first, second);
}

}  // namespace lexo
