// The timeline panels: strip, year jumps, events, animations, ranges, departure view and the
// article panel's intro sounds.
#include "tools/timeline_panel.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "article/article_dialog.h"
#include "objects/button_object.h"
#include "objects/combo_object.h"
#include "objects/folder_object.h"
#include "objects/input_filter.h"
#include "objects/list_object.h"
#include "objects/radio_group_object.h"
#include "objects/scroller_object.h"
#include "objects/text_field.h"
#include "plat/input.h"
#include "plat/messages.h"
#include "plat/paint.h"
#include "plat/profile.h"
#include "plat/runtime.h"
#include "shell/folders.h"
#include "window/private_messages.h"
#include "window/value_readers.h"

namespace lexo {

namespace {

// Either of these two faces counts as a latched (on) button for IsLatched.
constexpr int kLatchedFaceA = 5;
constexpr int kLatchedFaceB = 6;
// A go context is cut to at most this many characters.
constexpr std::size_t kMaxGoText = 63;
constexpr std::uint32_t kTopicTitleInfo = 102;  // a topic's title, by topic number
constexpr int kScrollerLine = 25;
// Range objects are named "0", "1", …; ReadRanges looks at no more than this many.
constexpr int kMaxRangeObjects = 32;

// False for a null object or one that is not a button.
bool IsLatched(const InterfaceObject* object) {
  auto* button = dynamic_cast<const ButtonObject*>(object);
  return button && (button->GetFace() == kLatchedFaceA || button->GetFace() == kLatchedFaceB);
}

void SetObjectStateOf(InterfaceObject* object, int state) {
  if (object) object->SetState(state, DrawContext::Own());
}

// The strip's scroll operation for a scroller's last action (line, page, thumb).
int OperationOfScrollerAction(int action) {
  switch (action) {
    case 21:
      return time_line_scroll::kPageBack;
    case 22:
      return time_line_scroll::kPageForward;
    case 23:
      return time_line_scroll::kBack;
    case 24:
      return time_line_scroll::kForward;
    case 25:
      return time_line_scroll::kToScroller;
    // Any other scroller action gives -1, and the scroller notification then does nothing.
    default:
      return -1;
  }
}

int ComboIndex(const ComboObject& combo) {
  const std::vector<int>& selection = combo.ListPart().Selection();
  // An empty selection or a negative first entry gives 0, so a combo with nothing chosen stands
  // for its first item.
  return selection.empty() ? 0 : std::max(0, selection.front());
}

void ComboSelect(ComboObject& combo, int index) {
  ListObject& list = combo.ListPart();
  // Selects the item without drawing and copies its text into the edit part, so the two parts
  // agree.
  list.SelectItem(index, DrawContext::None());
  combo.TextPart().SetText(list.TextOf(RowRef::Item, index), DrawContext::None());
}

}  // namespace

// ---- pure parts ----

std::vector<YearPosition> ReadYearPositions(std::string_view path) {
  std::vector<YearPosition> out;
  for (const RecordFileEntry& record : ReadRecordFile(path)) {
    // The record reader already bounded the text to its 256 bytes.
    out.push_back({record.first, std::atoi(record.text.c_str())});
  }
  return out;
}

std::optional<std::int32_t> PositionOfYear(const std::vector<YearPosition>& records, int year,
                                           int era) {
  // Without records there is no position, and GoToYear leaves the strip where it is.
  if (records.empty()) return std::nullopt;
  // Era 1 keeps the year and era 0 negates it (2*0-1 = -1), so year 500 of era 0 looks for -500.
  // The product is 64-bit.
  std::int64_t y = static_cast<std::int64_t>(year) * (2 * era - 1);
  // Finds the first record, in file order, whose year is at or past y.
  auto found = std::find_if(records.begin(), records.end(),
                            [y](const YearPosition& r) { return r.year >= y; });
  // A year past the last record gives the last position. A year at or before the first record's
  // year gives 0.
  if (found == records.end()) return records.back().position;
  if (found == records.begin()) return 0;
  const YearPosition& before = *(found - 1);
  const YearPosition& at = *found;
  std::int64_t span = static_cast<std::int64_t>(at.year) - before.year;
  // Two neighbouring records with the same year, or with years out of order, give the earlier
  // position and avoid a division by zero.
  if (span <= 0) return before.position;
  // Interpolates linearly in whole percent. Between {1900, 1000} and {1950, 2000}, year 1920 gives
  // percent 40, step 400 and position 1400.
  std::int64_t percent = (y - before.year) * 100 / span;
  std::int64_t step = percent * (static_cast<std::int64_t>(at.position) - before.position) / 100;
  return static_cast<std::int32_t>(before.position + step);
}

SizeLimits ComputeSizeLimits(const StripGeometry& g) {
  SizeLimits out;
  // A vertical strip's width is fixed at its right edge plus the margin, the scroller thickness
  // and 4. Its height runs from the minimum up to the picture's height, capped by the work area. A
  // horizontal strip is the same with the axes swapped.
  if (g.vertical) {
    out.minHeight = std::min(kMinimumStripHeight, g.workArea.height);
    out.maxHeight = std::min(g.workArea.height, g.picture.height + 2 * g.strip.top - 18);
    out.maxWidth = g.strip.right + g.marginAcross + g.scrollerAcross + 4;
    out.minWidth = out.maxWidth;
  } else {
    out.minWidth = std::min(kMinimumStripWidth, g.workArea.width);
    // For example, with work area width 1024, picture width 3000 and strip.left 10, maxWidth is
    // 1024.
    out.maxWidth = std::min(g.workArea.width, g.picture.width + 2 * g.strip.left);
    out.maxHeight = g.strip.bottom + g.marginAcross + g.scrollerAcross + 4;
    out.minHeight = out.maxHeight;
  }
  // A picture shorter than the minimum still leaves a window that can be placed.
  out.maxWidth = std::max(out.maxWidth, out.minWidth);
  out.maxHeight = std::max(out.maxHeight, out.minHeight);
  return out;
}

int AnimationIndex(int count, int r) {
  // -1 when there is nothing to pick.
  if (count <= 0) return -1;
  r = std::clamp(r, 0, plat::kRandomMax);
  // Maps r from [0, kRandomMax] onto [0, count-1]. With count 3 and r = kRandomMax,
  // 3*kRandomMax/(kRandomMax+1) gives 2.
  return static_cast<int>(static_cast<std::int64_t>(count) * r / (plat::kRandomMax + 1));
}

int AnimationPauseMs(int r) {
  r = std::clamp(r, 0, plat::kRandomMax);
  // Scales r to a pause of 0 to 1000 ms; r = kRandomMax gives exactly 1000.
  return static_cast<int>(static_cast<std::int64_t>(r) * 1000 / plat::kRandomMax);
}

// The sound of range n is the field after the (n+1)-th comma, so the field before the first comma
// belongs to no range. "x, a.wav, b.wav" with range 1 gives "b.wav", with blanks trimmed.
std::string IntroSoundOf(std::string_view list, int range) {
  if (range < 0) return {};
  std::size_t at = 0;
  for (int commas = 0; commas < range + 1; ++commas) {
    at = list.find(',', at);
    // A list with too few commas gives an empty name, which means no sound.
    if (at == std::string_view::npos) return {};
    ++at;
  }
  std::size_t end = list.find(',', at);
  // The last field runs to the end of the list.
  std::string_view field = list.substr(at, end == std::string_view::npos ? list.npos : end - at);
  while (!field.empty() && field.front() == ' ') field.remove_prefix(1);
  while (!field.empty() && field.back() == ' ') field.remove_suffix(1);
  return std::string(field);
}

// ---- TimelinePanel ----

TimelinePanel::TimelinePanel(PopupCreateInfo& record, plat::Window owner, std::string_view section,
                             int parameter, int secondParameter)
    : PanelWindow(kTimelinePanelClassName, record, owner, section, parameter, secondParameter),
      file_(record.file),
      record_(record) {
  // Kind and tag start as kTimelinePanelTag. ArticlePanel sets both again to kArticlePanelTag,
  // which CreateArticleWindow checks.
  SetKind(kTimelinePanelTag);
  SetTag(kTimelinePanelTag);
  if (auto* edit = dynamic_cast<TextFieldObject*>(FindObject("EDIT"))) {
    edit->SetFilter(std::make_shared<NumberRangeFilter>(1880, 2002));
  }
  // SetYearRange records yearRange_ and puts a new number filter on EDIT, so the filter in force
  // after construction is 1886–2000.
  SetYearRange(1886, 2000);
  // The M14 key names the panel's title. Without it title_ stays 0, and TopicTitle returns an
  // empty hint for every context.
  titleName_ = ReadKey("M14", {}, 256);
  if (!titleName_.empty()) title_ = hMVTitleOpen(OnDisk(titleName_).c_str());
  startValue_ = parameter;
}

TimelinePanel::~TimelinePanel() {
  // Stops the pause timer, gives back every picture the store holds for this panel, and closes the
  // title only if one was opened.
  plat::StopTimer(Handle(), kAnimationPauseTimer);
  if (PictureStore* store = ProcessPictureStore()) store->ReleaseAll(this);
  if (title_) MVTitleClose(title_);
}

std::string TimelinePanel::ReadKey(std::string_view key, std::string_view fallback,
                                   std::size_t capacity) const {
  // Every key is read from the panel's section of record.file, through a new Profile on each call.
  return plat::Profile(file_).ReadString(Section(), key, fallback, capacity);
}

plat::Rect TimelinePanel::ReadRectKey(std::string_view key, std::string_view fallback) const {
  plat::Rect rect;
  std::string value = ReadKey(key, fallback);
  // An empty value leaves the rectangle at its default.
  if (!value.empty()) ReadRect(value.c_str(), &rect);
  return rect;
}

void TimelinePanel::SetYearRange(int minimum, int maximum) {
  yearRange_ = {minimum, maximum};
  if (auto* edit = dynamic_cast<TextFieldObject*>(FindObject("EDIT"))) {
    // Without an EDIT object only yearRange_ changes.
    edit->SetFilter(std::make_shared<NumberRangeFilter>(minimum, maximum));
  }
}

void TimelinePanel::AttachStrip(TimeLineObject* strip) {
  strip_ = strip;
  // The strip asks this panel for event hints through EventHint. A strip that replaces this one
  // must be attached again, as ReplaceStrip does.
  if (strip_) strip_->SetHintSource([this](std::string_view text) { return EventHint(text); });
}

std::string TimelinePanel::TopicTitle(std::string_view context) const {
  if (!title_ || context.empty()) return {};
  // Goes from context string to address to topic number to title. Any step that fails gives an
  // empty title.
  std::int32_t address = addrMVConvertContextString(title_, std::string(context).c_str());
  std::int32_t topic = address == -1 ? -1 : lMVTopicOfAddr(title_, address);
  if (topic < 0) return {};
  std::array<char, 256> buffer{};
  std::int32_t length = lMVTitleGetInfo(title_, kTopicTitleInfo, topic, buffer.data());
  if (length <= 0) return {};
  // The copy is capped at 255 bytes, inside the buffer, whatever length the title info reports.
  return std::string(buffer.data(),
                     std::min<std::size_t>(static_cast<std::size_t>(length), buffer.size() - 1));
}

std::string TimelinePanel::EventHint(std::string_view text) const {
  // Events starting with '?' or '+' hint the title of the context before the first ';': "+abc;x"
  // hints topic "abc"'s title. Other texts get the strip's own hint.
  if (text.starts_with('?') || text.starts_with('+')) {
    std::string_view context = text.substr(1);
    return TopicTitle(context.substr(0, std::min(context.find(';'), context.size())));
  }
  return TimeLineObject::HintOf(text);
}

void TimelinePanel::LoadHotspots(const std::string& path) {
  hotspotFile_ = path;
  // An empty path clears the year table, so GoToYear finds no position.
  hotspots_ = path.empty() ? std::vector<YearPosition>{} : ReadYearPositions(path);
}

void TimelinePanel::ReadTimeline() {
  std::string hotspots = ReadKey("HOTSPOTS");
  // The strip is attached first because ComputeSizeLimits and the animations need it.
  AttachStrip(dynamic_cast<TimeLineObject*>(FindObject("TL")));
  bigRect_ = ReadRectKey("BIGRECT");
  smallRect_ = ReadRectKey("SMALLRECT");
  // HOTSPOTS names a year-position record file under the disk data folder.
  LoadHotspots(hotspots.empty() ? std::string() : InDiskData(hotspots));
  ComputeSizeLimits();
  CreateArticleWindow();
}

void TimelinePanel::CreateArticleWindow() {
  articleSection_ = ReadKey("ARTICLE");
  // Each call drops any earlier article window. Without an ARTICLE key the panel has none, and
  // ShowArticle then only records its text.
  articleWindow_.reset();
  if (articleSection_.empty()) return;
  // An article panel's article window gets no resizable frame.
  std::uint32_t flags = Tag() == kArticlePanelTag
                            ? frame_flag::kClose | frame_flag::kHelp
                            : frame_flag::kClose | frame_flag::kHelp | frame_flag::kResizable;
  // The dialog takes the panel's record with its own section, look and the panel's title.
  PopupCreateInfo record = record_;
  record.section = articleSection_;
  record.frameButtons = "?mainbut";
  record.caption.clear();
  record.background.clear();
  record.border.clear();
  record.frameFlags = flags;
  record.titles.title = title_;
  articleWindow_ = std::make_unique<ArticleDialog>(Handle(), record);
  // The new window takes the panel's current zoom and an arrow and a hand cursor for parts 0 and
  // 1.
  articleWindow_->SetZoom(zoom_);
  articleWindow_->SetPartCursor(0, plat::CursorShape::Arrow);
  articleWindow_->SetPartCursor(1, plat::CursorShape::Hand);
}

void TimelinePanel::SetZoom(int zoom) {
  zoom_ = zoom;
  if (articleWindow_) articleWindow_->SetZoom(zoom);
}

void TimelinePanel::HideArticleWindow() {
  // articleShown_ is cleared even when there is no window to hide.
  articleShown_ = false;
  if (articleWindow_ && articleWindow_->Handle()) {
    if (ArticleTopicPane* pane = articleWindow_->TopicPane()) pane->ShowPane(0);
    articleWindow_->Show(static_cast<int>(plat::ShowMode::Hide));
  }
}

void TimelinePanel::HideForGo() {
  HideArticleWindow();
}

void TimelinePanel::SetPartCursor(int part, plat::CursorShape cursor) {
  if (strip_) strip_->SetPartCursor(part, cursor);
}

void TimelinePanel::StartStrip() {
  // Redraws the whole strip, then starts an animation.
  if (strip_) strip_->Invalidate(nullptr, Handle(), DrawContext::Own());
  PlayRandomAnimation();
}

void TimelinePanel::GoToPosition(std::int32_t position) {
  if (!strip_) return;
  // Positions are pixels from the strip's start; the position comes to the middle.
  MoveStripTo(position - strip_->ShownLength() / 2);
}

void TimelinePanel::MoveStripTo(std::int64_t offset) {
  int old = strip_->Offset();
  // Offsets before the start become 0 and those past the end become MaxOffset.
  int target = static_cast<int>(std::clamp<std::int64_t>(offset, 0, strip_->MaxOffset()));
  // Exactly to the pixel: back to the start, then forward by the target.
  strip_->Scroll(time_line_scroll::kBack, old, DrawContext::None());
  // Only the second scroll draws, so the strip repaints once.
  strip_->Scroll(time_line_scroll::kForward, target, DrawContext::Own());
  // Both scrollers, the horizontal and the vertical one, follow the strip.
  for (const char* name : {"SCROLL", "SCROLLVS"}) {
    if (auto* scroller = dynamic_cast<ScrollerObject*>(FindObject(name))) {
      scroller->SetPosition(strip_->ScrollerPosition(), DrawContext::Own());
    }
  }
  // Animations move by the distance between the old offset and the new one.
  AnimationsFollow(old);
}

void TimelinePanel::GoToYear(int year, int era) {
  if (!strip_) return;
  std::optional<std::int32_t> position = PositionOfYear(hotspots_, year, era);
  // The strip starts kYearLead pixels before the year's position, so the year shows that far in
  // from the start.
  if (position) MoveStripTo(static_cast<std::int64_t>(*position) - kYearLead);
}

void TimelinePanel::ShowArticle(std::string_view text) {
  articleText_ = std::string(text);
  // The text and the shown flag are kept even when there is no window to show them in.
  articleShown_ = true;
  if (!articleWindow_ || !articleWindow_->Handle()) return;
  articleWindow_->ShowData(articleText_);
  articleWindow_->Show(static_cast<int>(plat::ShowMode::Show));
}

void TimelinePanel::GoToArticle(std::string_view text) {
  // The context is the text up to the first ';', at most 63 characters: "abc;12" gives "abc". It
  // lives until Go returns.
  std::string context(text.substr(0, std::min(text.find(';'), kMaxGoText)));
  Go(timeline_notify::kGoToContext, reinterpret_cast<SecondParam>(context.c_str()));
}

int TimelinePanel::EditYear() const {
  std::string text;
  if (InterfaceObject* edit = FindObject("EDIT")) edit->GetText(text);
  // An empty or non-numeric field gives year 0.
  return std::atoi(text.c_str());
}

int TimelinePanel::RadioEra() const {
  auto* radio = dynamic_cast<RadioGroupObject*>(FindObject("RADIO"));
  // A range that hides the era switch counts its years from the era, as without one.
  if (!radio || !radio->IsVisible()) return 1;
  // Choice 0 is era 0, whose years PositionOfYear negates; any other choice is era 1.
  return radio->GetCurrent() == 0 ? 0 : 1;
}

// ---- size and layout ----

void TimelinePanel::ComputeSizeLimits() {
  // Without a strip the limits keep their previous values.
  if (!strip_) return;
  sizeRect_ = ReadRectKey("SIZE");
  plat::Rect work = plat::WorkArea();
  StripGeometry geometry;
  geometry.vertical = strip_->IsVertical();
  geometry.workArea = {work.Width(), work.Height()};
  geometry.picture = strip_->PictureSize();
  geometry.strip = strip_->GetBounds();
  InterfaceObject* scroller = FindObject(geometry.vertical ? "SCROLLVS" : "SCROLL");
  // Falls back to SCROLL when the scroller for the strip's direction is not described.
  if (!scroller || !scroller->IsDescribed()) scroller = FindObject("SCROLL");
  if (scroller && scroller->IsDescribed()) {
    plat::Rect b = scroller->GetBounds();
    geometry.scrollerAcross = geometry.vertical ? b.Width() : b.Height();
  }
  // The margin across comes from the SIZE rectangle's right value (vertical) or bottom value
  // (horizontal).
  geometry.marginAcross = geometry.vertical ? sizeRect_.right : sizeRect_.bottom;
  // The strip's picture along its direction is its length; across, its thickness.
  int length = strip_->StripLength();
  if (geometry.vertical) {
    geometry.picture = {strip_->GetBounds().Width(), length};
  } else {
    geometry.picture = {length, strip_->GetBounds().Height()};
  }
  plat::Rect margins;
  GetMargins(margins);
  limits_ = lexo::ComputeSizeLimits(geometry);
  // The panel's margins are added, every maximum is capped by the work area, and each minimum is
  // kept at or below its maximum.
  limits_.maxWidth = std::min(limits_.maxWidth + margins.left + margins.right, work.Width());
  limits_.minWidth = std::min(limits_.minWidth + margins.left + margins.right, limits_.maxWidth);
  limits_.maxHeight = std::min(limits_.maxHeight + margins.top + margins.bottom, work.Height());
  limits_.minHeight = std::min(limits_.minHeight + margins.top + margins.bottom, limits_.maxHeight);

  plat::Rect now = plat::WindowRect(Handle());
  plat::Rect edges;
  // A visible resizable panel keeps its corner and is clamped to the limits. Otherwise the panel
  // is centred at its largest size: work width 1024 and maxWidth 800 give left = work.left + 112.
  if (plat::IsWindowVisible(Handle()) && (FrameFlags() & frame_flag::kResizable)) {
    int w = std::clamp(now.Width(), limits_.minWidth, limits_.maxWidth);
    int h = std::clamp(now.Height(), limits_.minHeight, limits_.maxHeight);
    edges = {now.left, now.top, now.left + w, now.top + h};
  } else {
    int left = work.left + (work.Width() - limits_.maxWidth) / 2;
    int top = work.top + (work.Height() - limits_.maxHeight) / 2;
    edges = {left, top, left + limits_.maxWidth, top + limits_.maxHeight};
  }
  PlaceAt(edges);
  if (auto* scroll = dynamic_cast<ScrollerObject*>(FindObject("SCROLL"))) {
    // The horizontal scroller is reset to its start on the strip's full scale.
    scroll->SetRange(0, TimeLineObject::kScrollerScale, DrawContext::None());
    scroll->SetPageSize(300);
    scroll->SetPosition(0, DrawContext::None());
  }
  auto* combo = dynamic_cast<ComboObject*>(FindObject("COMBO"));
  std::optional<int> comboIndex;
  // With a described COMBO, the animation keys carry the selected item's index.
  if (combo && combo->IsDescribed()) comboIndex = ComboIndex(*combo);
  BuildAnimations(comboIndex);
}

void TimelinePanel::OnLayout(const plat::Rect& edges) {
  // The base lays out first; the strip is then sized to the client area left inside the margins.
  PopupWindow::OnLayout(edges);
  if (!strip_ || !strip_->IsDescribed()) return;
  plat::Rect margins;
  GetMargins(margins);
  int w = edges.Width() - margins.left - margins.right;
  int h = edges.Height() - margins.top - margins.bottom;
  plat::Rect bounds = strip_->GetBounds();
  bool vertical = strip_->IsVertical();
  int old = strip_->Offset();
  if (vertical) {
    int height = std::max(1, h - 2 * bounds.top + 18);
    strip_->MoveSize(bounds.left, bounds.top, bounds.Width(), height, DrawContext::None());
    // The strip's start is its bottom edge: what it shows, and the animations on it, move with it.
    int shift = strip_->GetBounds().bottom - bounds.bottom;
    for (auto& animation : animations_) animation->OffsetBy(0, shift, DrawContext::None());
  } else {
    // With departure_ 1 a horizontal strip's width also leaves out bigRect_.left and one more
    // pixel. Otherwise it keeps equal insets on both sides.
    int width = departure_ == 1 ? w - (bigRect_.left + bounds.left + 1) : w - 2 * bounds.left;
    strip_->MoveSize(bounds.left, bounds.top, std::max(1, width), bounds.Height(),
                     DrawContext::None());
  }
  bounds = strip_->GetBounds();
  // The scroller runs along the strip's outer side; the frame surrounds the strip.
  int across = 0;
  InterfaceObject* scroll = FindObject(vertical ? "SCROLLVS" : "SCROLL");
  if (!scroll || !scroll->IsDescribed()) scroll = FindObject("SCROLL");
  if (scroll && scroll->IsDescribed()) {
    plat::Rect s = scroll->GetBounds();
    if (vertical) {
      across = s.Width();
      scroll->MoveSize(bounds.right + 4, bounds.top, across, bounds.Height(), DrawContext::None());
      // The scroller hides when the whole strip fits in the shown part.
      bool needed = strip_->StripLength() > bounds.Height();
      scroll->SetState(needed ? object_state::kNormal : object_state::kHidden, DrawContext::None());
    } else {
      across = s.Height();
      scroll->MoveSize(bounds.left, bounds.bottom + 4, bounds.Width(), across, DrawContext::None());
      bool needed = strip_->StripLength() > bounds.Width();
      scroll->SetState(needed ? object_state::kNormal : object_state::kHidden, DrawContext::None());
    }
  }
  if (InterfaceObject* frame = FindObject("FRAME"); frame && frame->IsDescribed()) {
    // The frame lies 4 pixels outside the strip on every side.
    frame->MoveTo({bounds.left - 4, bounds.top - 4, bounds.right + 4, bounds.bottom + 4},
                  DrawContext::None());
  }
  // The controls follow in a row below a horizontal strip (a column beside a vertical one):
  // each SHIFT value is {gap along, gap across, room along (0: the object's own), unused}.
  int along = vertical ? bounds.top : bounds.left;
  // Controls start 4 pixels past the strip's outer edge, then the scroller's thickness, then 4
  // more.
  int acrossStart = (vertical ? bounds.right : bounds.bottom) + 4 + across + 4;
  struct Placed {
    const char* name;
    const char* key;
    const char* fallback;
  };
  static constexpr Placed kRow[] = {
      {"EDIT", "SHIFTEDIT", "{0,2,218,0}"}, {"RADIO", "SHIFTRADIO", "{0,4,123,0}"},
      {"GO", "SHIFTGO", "{0,2,99,2}"},      {"COMBO", "SHIFTCOMBO", "{5,2,0,0}"},
      {"LUPA", "SHIFTLUPA", "{0,0,163,0}"}, {"SOUND", "SHIFTSOUND", "{0,0,82,0}"}};
  for (const Placed& placed : kRow) {
    InterfaceObject* object = FindObject(placed.name);
    if (!object || !object->IsDescribed()) continue;
    plat::Rect shift = ReadRectKey(placed.key, placed.fallback);
    plat::Rect b = object->GetBounds();
    int own = vertical ? b.Height() : b.Width();
    // Each control takes the larger of its own size and the SHIFT room. EDIT 150 wide with
    // "{0,2,218,0}" at along 10 goes to x 10, y acrossStart+2, and the next control starts at 228.
    int room = std::max(own, shift.right);
    int start = along + shift.left;
    if (vertical) {
      object->MoveSize(acrossStart + shift.top, start, b.Width(), b.Height(), DrawContext::None());
    } else {
      object->MoveSize(start, acrossStart + shift.top, b.Width(), b.Height(), DrawContext::None());
    }
    along = start + room;
  }
  // The animations follow any offset change the resize caused, and the visible set is counted
  // again.
  AnimationsFollow(old);
  Invalidate(nullptr, true);
}

Answer TimelinePanel::OnMessage(std::uint32_t code, FirstParam first, SecondParam second) {
  if (code == plat::msg::kGetMinMaxInfo && second) {
    auto* info = reinterpret_cast<plat::MinMaxInfo*>(second);
    plat::Rect work = plat::WorkArea();
    // Window tracking uses limits_; a maximized panel takes its largest size, centred in the work
    // area.
    info->minimumTrackSize = {limits_.minWidth, limits_.minHeight};
    info->maximumTrackSize = {limits_.maxWidth, limits_.maxHeight};
    info->maximizedSize = {limits_.maxWidth, limits_.maxHeight};
    info->maximizedPosition = {work.left + (work.Width() - limits_.maxWidth) / 2,
                               work.top + (work.Height() - limits_.maxHeight) / 2};
    return 0;
  }
  return PanelWindow::OnMessage(code, first, second);
}

void TimelinePanel::EraseClient(plat::Canvas& canvas) {
  // The departure picture is drawn only when one was acquired and it has content.
  if (departurePicture_ && !departurePicture_->Picture().IsEmpty()) {
    departurePicture_->Picture().Blit(canvas, bigRect_.left - 1, bigRect_.top, -1, -1, 0, 0);
  }
  PanelWindow::EraseClient(canvas);
}

void TimelinePanel::AfterPaint(plat::Canvas& canvas) {
  PanelWindow::AfterPaint(canvas);
  // The playing animation is drawn last, over the panel's own painting.
  if (playing_) playing_->Draw(DrawContext::On(canvas));
}

// ---- animations ----

void TimelinePanel::BuildAnimations(std::optional<int> comboIndex) {
  // Stopping first clears playing_, so it never points into the list about to be cleared.
  StopAnimation();
  animations_.clear();
  visible_.clear();
  if (!strip_) return;
  std::string countKey = "NANIM";
  std::string listKey = "ANIMATION";
  if (comboIndex) {
    // Combo item 2 reads "NANIM2" and "ANIMATION2"; without a combo the keys carry no number.
    countKey += std::to_string(std::max(0, *comboIndex));
    listKey += std::to_string(std::max(0, *comboIndex));
  }
  // NANIM counts the entries; ANIMATION is a comma list of keys, each naming an object line.
  int count = plat::Profile(file_).ReadInt(Section(), countKey, 0);
  std::string list = ReadKey(listKey, {}, 1024);
  plat::Rect strip = strip_->GetBounds();
  std::size_t at = 0;
  // Stops after count entries or when the list is used up: "A,B" with count 3 gives A and B, then
  // at reaches 4, past size 3.
  for (int i = 0; i < count && at <= list.size(); ++i) {
    std::size_t comma = list.find(',', at);
    std::string key = list.substr(at, comma == std::string::npos ? list.npos : comma - at);
    at = comma == std::string::npos ? list.size() + 1 : comma + 1;
    std::string line = ReadKey(key, {}, 512);
    if (line.empty()) continue;
    // A whole object line: type, name and action words, then the time line's own fields.
    const char* rest = line.c_str();
    // A line with fewer than three fields leaves rest null and is skipped.
    for (int field = 0; field < 3 && rest; ++field) rest = SkipField(rest);
    if (!rest) continue;
    auto animation = std::make_unique<TimeLineObject>(Handle(), rest, DiskDataDir());
    // An animation that could not be described is dropped.
    if (!animation->IsDescribed()) continue;
    // Keys place animations on the whole strip picture, from its top-left corner. A
    // horizontal strip shows its picture from the offset on; a vertical one starts at its
    // bottom, so its picture's top lies the picture's length above the shown part's bottom.
    int along = strip_->Offset();
    if (strip_->IsVertical()) {
      int length = strip_->PictureSize().height;
      animation->OffsetBy(strip.left, strip.bottom - length + along, DrawContext::None());
    } else {
      // Horizontal: with strip.left 20 and offset 300, key x 500 lands at screen x 220. Vertical:
      // strip.bottom 600, picture length 2000 and offset 100 shift y by -1300.
      animation->OffsetBy(strip.left - along, strip.top, DrawContext::None());
    }
    animations_.push_back(std::move(animation));
  }
  // Passing the current offset moves nothing; it only counts the visible animations again and
  // starts one if none plays.
  AnimationsFollow(strip_->Offset());
}

void TimelinePanel::AnimationsFollow(int oldOffset) {
  if (!strip_) return;
  // A horizontal strip moves its animations left by the change in offset, a vertical one down,
  // since its start is the bottom.
  int moved = strip_->Offset() - oldOffset;
  plat::Rect strip = strip_->GetBounds();
  visible_.clear();
  for (auto& animation : animations_) {
    if (moved != 0) {
      if (strip_->IsVertical()) {
        animation->OffsetBy(0, moved, DrawContext::None());
      } else {
        animation->OffsetBy(-moved, 0, DrawContext::None());
      }
    }
    plat::Rect b = animation->GetBounds();
    // Only animations wholly inside the strip's bounds can play.
    if (b.left >= strip.left && b.top >= strip.top && b.right <= strip.right &&
        b.bottom <= strip.bottom) {
      visible_.push_back(animation.get());
    }
  }
  // A playing animation that scrolled out of the strip is dropped.
  if (playing_ && std::find(visible_.begin(), visible_.end(), playing_) == visible_.end()) {
    playing_ = nullptr;
  }
  // With one still playing, PlayRandomAnimation stops it and waits a random pause; with none, it
  // starts one at once.
  if (moved != 0 || !playing_) PlayRandomAnimation();
}

void TimelinePanel::StopAnimation() {
  if (playing_) {
    // The bounds are read before playing_ is cleared, so that area is painted again without the
    // frame.
    plat::Rect b = playing_->GetBounds();
    playing_ = nullptr;
    Invalidate(&b, true);
  }
  // The pause timer stops in every case, so a pending pause cannot start an animation after a
  // stop.
  plat::StopTimer(Handle(), kAnimationPauseTimer);
}

void TimelinePanel::PlayRandomAnimation() {
  if (playing_) {
    // Stops the current animation; after a pause of 0–1000 ms, OnTimer calls again with none
    // playing and a new one starts.
    StopAnimation();
    plat::StartTimer(Handle(), kAnimationPauseTimer,
                     static_cast<std::uint32_t>(AnimationPauseMs(plat::Random())));
    return;
  }
  if (visible_.empty()) return;
  int index = AnimationIndex(static_cast<int>(visible_.size()), plat::Random());
  // The index always falls inside visible_, which is not empty here.
  playing_ = visible_[static_cast<std::size_t>(index)];
  playing_->StartAnimation(DrawContext::Own());
  // The frame clock starts from zero, so the first IdleStep normally moves to the next frame at
  // once.
  lastFrameMs_ = 0;
}

int TimelinePanel::IdleStep() {
  // Returns 0 with no animation playing and 1 while one plays.
  if (!playing_) return 0;
  std::uint32_t now = plat::TickCount();
  // Unsigned subtraction still gives the elapsed time across a tick-count wraparound.
  if (now - lastFrameMs_ >= static_cast<std::uint32_t>(playing_->FrameDelay())) {
    lastFrameMs_ = now;
    // The frame shows the strip through its backdrop: the strip below is drawn again first.
    if (playing_->NextFrame(DrawContext::None()) == TimeLineObject::kLastFrame) {
      // The last frame ends the animation; a pause then leads to another.
      PlayRandomAnimation();
    } else {
      plat::Rect b = playing_->GetBounds();
      if (strip_) strip_->Invalidate(&b, Handle(), DrawContext::Own());
      playing_->Invalidate(nullptr, Handle(), DrawContext::Own());
    }
  }
  return 1;
}

Answer TimelinePanel::OnTimer(FirstParam first, SecondParam second) {
  if (first == kAnimationPauseTimer) {
    // The pause is over: the timer stops and an animation is picked.
    plat::StopTimer(Handle(), kAnimationPauseTimer);
    PlayRandomAnimation();
    return 0;
  }
  return PanelWindow::OnTimer(first, second);
}

Answer TimelinePanel::OnKeyDown(FirstParam first, SecondParam second) {
  if (static_cast<int>(first) == plat::key::kF12) {
    // F12 stops any animation and starts a new one at once, with no pause.
    if (playing_) StopAnimation();
    PlayRandomAnimation();
    return 0;
  }
  return PanelWindow::OnKeyDown(first, second);
}

void TimelinePanel::OnSetFocus() {
  PanelWindow::OnSetFocus();
  // Animations play only while the panel has the focus; losing it stops them.
  PlayRandomAnimation();
}

void TimelinePanel::OnKillFocus() {
  PanelWindow::OnKillFocus();
  StopAnimation();
}

// ---- notifications ----

void TimelinePanel::ScrollStrip(int operation, int value, bool setScroller) {
  if (!strip_) return;
  int old = strip_->Offset();
  // Scrolls the strip and gets the new scroller position. setScroller is false when the scroller's
  // thumb itself moved the strip.
  int position = strip_->Scroll(operation, value, DrawContext::Own());
  for (const char* name : {"SCROLL", "SCROLLVS"}) {
    auto* scroller = dynamic_cast<ScrollerObject*>(FindObject(name));
    if (scroller && setScroller) scroller->SetPosition(position, DrawContext::Own());
  }
  AnimationsFollow(old);
}

Answer TimelinePanel::OnNotify(std::uint32_t code, SecondParam value) {
  const void* sender = reinterpret_cast<const void*>(value);
  switch (code) {
    case notify::kScrollerMoved: {
      auto* scroller = dynamic_cast<ScrollerObject*>(ObjectAt(sender));
      const char* name = ObjectName(sender);
      std::string_view n = name ? name : "";
      // Only SCROLL and SCROLLVS move the strip; other scrollers go on to the base.
      if (!scroller || (n != "SCROLL" && n != "SCROLLVS")) break;
      int operation = OperationOfScrollerAction(scroller->LastAction());
      if (operation < 0) return 0;
      // A thumb drag passes the scroller's position; every other action passes a line of
      // kScrollerLine.
      int amount =
          operation == time_line_scroll::kToScroller ? scroller->GetPosition() : kScrollerLine;
      ScrollStrip(operation, amount, operation != time_line_scroll::kToScroller);
      return 0;
    }
    case 43:
    case notify::kActionBase + action::kGo:
      // The year comes from EDIT and the era from RADIO.
      GoToYear(EditYear(), RadioEra());
      return 0;
    case notify::kSelectionChanged: {
      auto* radio = dynamic_cast<RadioGroupObject*>(FindObject("RADIO"));
      if (!radio || ObjectAt(sender) != radio) break;
      int choice = radio->GetCurrent();
      // During the jump the filter is widest: up to 50000 for choice 0 and up to 2002 otherwise.
      SetYearRange(0, choice == 0 ? 50000 : 2002);
      if (auto* edit = dynamic_cast<TextFieldObject*>(FindObject("EDIT"))) edit->Complete();
      GoToYear(EditYear(), choice == 0 ? 0 : 1);
      // Years of our era run to the strips' modern end, as in the check above; years before it
      // go back to 2000.
      SetYearRange(0, choice == 0 ? 2000 : 2002);
      return 0;
    }
    case time_line_notify::kEventClicked: {
      if (!strip_) return 0;
      std::string text = strip_->HoveredEventText();
      if (text.starts_with('+')) {
        // '+' events open the article in the panel's own article window.
        ShowArticle(std::string_view(text).substr(1));
      } else if (text.starts_with('?')) {
        // The request is kept as a member, so the pointer sent to the owner stays valid after
        // SendNotify. Each click replaces the earlier request.
        popup_ = std::make_unique<PopupTextRequest>();
        popup_->text = text.substr(1);
        popup_->rect = {40, 200, 1, 1};
        popup_->width = 600;
        popup_->height = 240;
        popup_->panel = this;
        popup_->titleName = titleName_;
        SendNotify(owner_, static_cast<int>(timeline_notify::kPopupText),
                   reinterpret_cast<SecondParam>(popup_.get()));
      } else if (!text.empty()) {
        // Any other non-empty text is a context to go to.
        GoToArticle(text);
      }
      return 0;
    }
    case time_line_notify::kAutoScroll: {
      int d = static_cast<int>(value);
      // d ≤ 0 scrolls back by d+25 and d > 0 forward by 25-d: d = -5 goes back 20, d = 5 forward
      // 20.
      if (d <= 0) {
        ScrollStrip(time_line_scroll::kBack, d + kScrollerLine, true);
      } else {
        ScrollStrip(time_line_scroll::kForward, kScrollerLine - d, true);
      }
      return 0;
    }
    case timeline_notify::kJump:
      // The owner took the jump and the panel goes: the article window lets its titles go.
      // Refused, the panel comes back with the article window still on its titles.
      if (Go(timeline_notify::kJump, value) && articleWindow_) articleWindow_->ReleaseTitle();
      return 0;
    case 107: {
      const char* text = reinterpret_cast<const char*>(value);
      // Skips the text's first character: "?abc" goes to "abc".
      if (text && text[0]) GoToArticle(text + 1);
      return 0;
    }
    case panel_notify::kClosed:
      // A closed panel hides the article window.
      HideArticleWindow();
      return 0;
    default:
      break;
  }
  return PanelWindow::OnNotify(code, value);
}

// ---- RangedTimelinePanel ----

RangedTimelinePanel::RangedTimelinePanel(PopupCreateInfo& record, plat::Window owner,
                                         std::string_view section, int parameter,
                                         int secondParameter)
    : TimelinePanel(record, owner, section, parameter, secondParameter) {}

RangedTimelinePanel::~RangedTimelinePanel() = default;

void RangedTimelinePanel::SetRangeBounds(int range, int minimum, int maximum) {
  // Only ranges 0–2 have bounds; SelectRange ignores a zero maximum.
  if (range < 0 || range > 2) return;
  bounds_[range][0] = minimum;
  bounds_[range][1] = maximum;
}

InterfaceObject* RangedTimelinePanel::RangeObject(int range) const {
  if (range < 0) return nullptr;
  // Range n's object is the one named by the number, such as "0" or "1".
  return FindObject(std::to_string(range));
}

std::string RangedTimelinePanel::RangeName(int range) const {
  auto* combo = dynamic_cast<ComboObject*>(FindObject("COMBO"));
  // An index outside the combo's items gives an empty name.
  if (!combo || !combo->IsDescribed() || range < 0 || range >= combo->ListPart().ItemCount()) {
    return {};
  }
  return combo->ListPart().ItemText(range);
}

std::string RangedTimelinePanel::EventHint(std::string_view text) const {
  // ')' events hint the name of combo item 1, and a click on one selects range 1.
  if (text.starts_with(')')) return RangeName(1);
  return TimelinePanel::EventHint(text);
}

void RangedTimelinePanel::ReplaceStrip(const std::string& line) {
  if (line.empty()) return;
  const char* rest = line.c_str();
  // The range line is an object line; its first three fields are skipped, as for animations.
  for (int field = 0; field < 3 && rest; ++field) rest = SkipField(rest);
  if (!rest) return;
  // Replaces the object held under "TL", so FindObject("TL") finds the new strip. SelectRange's
  // ComputeSizeLimits then rebuilds the animations on it.
  for (ObjectEntry& entry : objects_) {
    if (entry.name != "TL") continue;
    auto* old = dynamic_cast<TimeLineObject*>(entry.object.get());
    auto strip = std::make_unique<TimeLineObject>(Handle(), rest, DiskDataDir());
    // An undescribed line leaves the previous strip in place.
    if (!strip->IsDescribed()) return;
    // The range's strip takes the place the layout gave the previous one.
    if (old && old->IsDescribed()) {
      plat::Rect b = old->GetBounds();
      strip->MoveSize(b.left, b.top, b.Width(), b.Height(), DrawContext::None());
    }
    // Stopped before the old strip goes, so no animation plays over it.
    StopAnimation();
    entry.object = std::move(strip);
    AttachStrip(static_cast<TimeLineObject*>(entry.object.get()));
    return;
  }
}

void RangedTimelinePanel::ReadRanges(int range) {
  AttachStrip(dynamic_cast<TimeLineObject*>(FindObject("TL")));
  if (auto* combo = dynamic_cast<ComboObject*>(FindObject("COMBO"));
      combo && combo->IsDescribed()) {
    // COMBOITEMS names a profile whose section "C_" + the panel's section lists NITEMS texts C0,
    // C1, …. At most 256 of them replace the combo's items.
    std::string itemsFile = ReadKey("COMBOITEMS");
    if (!itemsFile.empty()) {
      plat::Profile items(InDiskData(itemsFile));
      std::string section = "C_" + Section();
      int count = items.ReadInt(section, "NITEMS", 0);
      std::vector<std::string> texts;
      for (int i = 0; i < count && i < 256; ++i) {
        texts.push_back(items.ReadString(section, "C" + std::to_string(i), {}, 255));
      }
      ListObject& list = combo->ListPart();
      list.Clear();
      for (const std::string& text : texts) list.AddItem(text, DrawContext::None());
    }
  }
  // CONTEXTSTRING is a comma list: its n-th field is the article of range n.
  contextStrings_ = ReadKey("CONTEXTSTRING", {}, 256);
  std::string hotspots = ReadKey("HOTSPOTS", {}, 1024);
  std::int32_t count = 0;
  // HOTSPOTS here is a count followed by that many quoted file names, file i for range i. An empty
  // name gives that range no year jumps.
  const char* cursor = NextField(ReadInt(hotspots.c_str(), &count));
  for (int i = 0; i < count && cursor; ++i) {
    std::string name;
    cursor = NextField(ReadQuoted(cursor, &name, 255));
    hotspotFiles_.push_back(name.empty() ? std::string() : InDiskData(name));
  }
  departureFlags_.clear();
  // Counts the range objects "0", "1", … up to the first missing one. Each is hidden and gets
  // departure flag 0.
  for (int i = 0; i < kMaxRangeObjects; ++i) {
    InterfaceObject* object = RangeObject(i);
    if (!object || !object->IsDescribed()) break;
    object->SetState(object_state::kHidden, DrawContext::None());
    departureFlags_.push_back(0);
  }
  SelectRange(range);
  CreateArticleWindow();
}

void RangedTimelinePanel::SelectRange(int n) {
  // Ranges come from data (folder pages, combo items, events): only the described ones count.
  if (n < 0 || n >= RangeCount()) return;
  if (articleShown_) HideArticleWindow();
  if (InterfaceObject* previous = RangeObject(range_)) {
    previous->SetState(object_state::kHidden, DrawContext::Own());
  }
  range_ = n;
  // The selected range's object is shown and animated.
  if (auto* current = dynamic_cast<TimeLineObject*>(RangeObject(n))) {
    current->SetState(object_state::kNormal, DrawContext::None());
    current->StartAnimation(DrawContext::Own());
  }
  // Range n's strip comes from key "TL" + (n+1): range 0 reads "TL1".
  ReplaceStrip(ReadKey("TL" + std::to_string(n + 1), {}, 512));
  LoadHotspots(static_cast<std::size_t>(n) < hotspotFiles_.size()
                   ? hotspotFiles_[static_cast<std::size_t>(n)]
                   : std::string());
  InterfaceObject* departure = FindObject("DEPARTURE");
  InterfaceObject* radio = FindObject("RADIO");
  auto configured = [&](int first, int last) {
    SetYearRange(first, last);
    // A nonzero maximum set with SetRangeBounds replaces the default. SetRangeBounds(1, 1941,
    // 1945) makes range 1 accept 1941–1945.
    if (n <= 2 && bounds_[n][1] != 0) SetYearRange(bounds_[n][0], bounds_[n][1]);
  };
  // Ranges 0–2 show the departure button, ranges 0 and 3 show the era switch, and later ranges
  // hide both.
  switch (n) {
    case 0:
      SetObjectStateOf(departure, object_state::kNormal);
      SetObjectStateOf(radio, object_state::kNormal);
      configured(1920, 2001);
      break;
    case 1:
      SetObjectStateOf(departure, object_state::kNormal);
      SetObjectStateOf(radio, object_state::kHidden);
      configured(1939, 1945);
      break;
    case 2:
      SetObjectStateOf(departure, object_state::kNormal);
      SetObjectStateOf(radio, object_state::kHidden);
      configured(1640, 2001);
      break;
    case 3:
      SetObjectStateOf(departure, object_state::kHidden);
      SetObjectStateOf(radio, object_state::kNormal);
      SetYearRange(0, 2001);
      break;
    default:
      SetObjectStateOf(departure, object_state::kHidden);
      SetObjectStateOf(radio, object_state::kHidden);
      break;
  }
  // Each range keeps its own departure state; the button shows it with the latched face.
  departure_ = departureFlags_[static_cast<std::size_t>(n)];
  if (auto* button = dynamic_cast<ButtonObject*>(departure)) {
    button->SetFace(departure_ ? kLatchedFaceB : 0, DrawContext::Own());
  }
  // The departure view of the range: its rectangle and picture.
  std::string big = ReadKey("BIGRECT" + std::to_string(n), {}, 512);
  if (PictureStore* store = ProcessPictureStore(); store && departurePicture_) {
    store->Release(this, departurePicture_);
  }
  departurePicture_ = nullptr;
  if (big.empty()) {
    // Without BIGRECT the departure button hides, even for ranges 0–2.
    SetObjectStateOf(departure, object_state::kHidden);
  } else {
    std::string picture;
    ReadQuoted(NextField(ReadRect(big.c_str(), &bigRect_)), &picture, 255);
    // The picture is acquired only while departure is on.
    if (PictureStore* store = ProcessPictureStore(); store && !picture.empty() && departure_) {
      departurePicture_ = store->Acquire(this, InDiskData(picture));
    }
  }
  smallRect_ = ReadRectKey("SMALLRECT" + std::to_string(n));
  // The strip starts where this range's departure state leaves it.
  if (strip_ && !big.empty()) {
    plat::Rect b = strip_->GetBounds();
    // With departure on and a small rectangle set, the strip starts at its left, otherwise at the
    // big one's, keeping its right edge: left 200 with right 800 gives width 600.
    int left = departure_ && !smallRect_.IsEmpty() ? smallRect_.left : bigRect_.left;
    if (left > 0 && left != b.left) {
      strip_->MoveSize(left, b.top, std::max(1, b.right - left), b.Height(), DrawContext::None());
    }
  }
  if (auto* folder = dynamic_cast<FolderObject*>(FindObject("FOLDER"));
      folder && folder->IsDescribed()) {
    // The folder page and the combo item are changed only when they differ from the range.
    if (folder->CurrentPage() != n && n < folder->PageCount()) folder->ShowPage(n);
  }
  if (auto* combo = dynamic_cast<ComboObject*>(FindObject("COMBO"));
      combo && combo->IsDescribed()) {
    if (n < combo->ListPart().ItemCount()) ComboSelect(*combo, n);
  }
  // Limits, placement and animations are worked out again for the new strip.
  ComputeSizeLimits();
  if (auto* edit = dynamic_cast<TextFieldObject*>(FindObject("EDIT"))) {
    edit->SetText("", DrawContext::None());
  }
  plat::SetFocus(Handle());
  Invalidate(nullptr, true);
}

void RangedTimelinePanel::Departure() {
  if (!strip_ || range_ < 0) return;
  InterfaceObject* departure = FindObject("DEPARTURE");
  // A latched button moves the strip to the small rectangle; otherwise it moves to the big one.
  plat::Rect target = IsLatched(departure) ? smallRect_ : bigRect_;
  SendNotify(owner_, static_cast<int>(timeline_notify::kDepartureStarts),
             timeline_notify::kDepartureStartValue);
  plat::Rect b = strip_->GetBounds();
  int from = b.left;
  int distance = target.left - from;
  int right = b.right;
  // Ten steps, each held kDepartureStepMs, with the right edge fixed: from 10 to 210 the left goes
  // 30, 50, …, 210.
  for (int step = 1; step <= 10; ++step) {
    std::uint32_t started = plat::TickCount();
    int left = from + distance * step / 10;
    strip_->MoveSize(left, b.top, std::max(1, right - left), b.Height(), DrawContext::None());
    Invalidate(nullptr, true);
    Update();
    while (plat::TickCount() - started < static_cast<std::uint32_t>(kDepartureStepMs)) {
      plat::BusyWaitStep();
    }
  }
  b = strip_->GetBounds();
  if (InterfaceObject* scroll = FindObject("SCROLL"); scroll && scroll->IsDescribed()) {
    plat::Rect s = scroll->GetBounds();
    // The scroller follows the strip's new left and width.
    scroll->MoveSize(b.left, s.top, b.Width(), s.Height(), DrawContext::Own());
  }
  SendNotify(owner_, static_cast<int>(timeline_notify::kDepartureEnds), 0);
  int& flag = departureFlags_[static_cast<std::size_t>(range_)];
  // The range's flag turns over only after the move.
  flag = flag ? 0 : 1;
  departure_ = flag;
  // The departure picture shows while the strip has made room for it.
  PictureStore* store = ProcessPictureStore();
  if (store && departurePicture_) store->Release(this, departurePicture_);
  departurePicture_ = nullptr;
  std::string big = ReadKey("BIGRECT" + std::to_string(range_), {}, 512);
  std::string picture;
  plat::Rect unused;
  // The rectangle is read only to reach the picture name; bigRect_ keeps its value.
  if (!big.empty()) ReadQuoted(NextField(ReadRect(big.c_str(), &unused)), &picture, 255);
  if (store && departure_ && !picture.empty()) {
    departurePicture_ = store->Acquire(this, InDiskData(picture));
  }
  AnimationsFollow(strip_->Offset());
  Invalidate(nullptr, true);
}

void RangedTimelinePanel::EraseHoverPicture() {
  if (krugName_.empty()) return;
  krugName_.clear();
  plat::Rect area = krugRect_;
  // The picture is drawn outside painting, so repainting its rectangle removes it.
  Invalidate(&area, true);
}

void RangedTimelinePanel::ShowHoverPicture(const std::string& name, const plat::Rect& area) {
  // The same name does nothing, so moves within one event draw no more.
  if (name == krugName_) return;
  EraseHoverPicture();
  PictureStore* store = ProcessPictureStore();
  if (!store || !strip_) return;
  // The picture is Interf\krug\<name>.bmp under the disk data folder.
  StoredPicture* picture = store->Acquire(this, InDiskData("Interf\\krug\\" + name + ".bmp"));
  if (!picture || picture->Picture().IsEmpty()) {
    store->Release(this, picture);
    return;
  }
  plat::Rect strip = strip_->GetBounds();
  int w = picture->Picture().Width();
  int h = picture->Picture().Height();
  // Centred on the event's area and clamped inside the strip: strip 0–500, width 100 and area
  // 450–490 give 420, clamped to 400.
  int x = std::clamp(area.left + (area.Width() - w) / 2, strip.left,
                     std::max(strip.left, strip.right - w));
  int y = std::clamp(area.top + (area.Height() - h) / 2, strip.top,
                     std::max(strip.top, strip.bottom - h));
  krugName_ = name;
  krugRect_ = {x, y, x + w, y + h};
  plat::WindowCanvas canvas(Handle());
  // Drawn straight onto the window, then given back to the store.
  picture->Picture().Blit(canvas.GetCanvas(), x, y, -1, -1, 0, 0);
  store->Release(this, picture);
}

Answer RangedTimelinePanel::OnMouseMove(FirstParam first, SecondParam second) {
  Answer answer = TimelinePanel::OnMouseMove(first, second);
  if (!strip_ || !IsActive()) return answer;
  int hovered = strip_->HoveredEvent();
  if (hovered < 0) {
    EraseHoverPicture();
    return answer;
  }
  const RecordFileEntry& event = strip_->Events()[static_cast<std::size_t>(hovered)];
  // The event text's part after its first comma names the picture; text without a comma shows
  // none.
  std::size_t comma = event.text.find(',');
  if (comma == std::string::npos) {
    EraseHoverPicture();
    return answer;
  }
  plat::Rect strip = strip_->GetBounds();
  plat::Rect area = strip;
  int start = event.first - strip_->Offset();
  int end =
      std::max(event.second, event.first + TimeLineObject::kMinimumEventLength) - strip_->Offset();
  if (strip_->IsVertical()) {
    area.top = strip.top + start;
    area.bottom = strip.top + end;
  } else {
    area.left = strip.left + start;
    area.right = strip.left + end;
  }
  ShowHoverPicture(event.text.substr(comma + 1), area);
  return answer;
}

Answer RangedTimelinePanel::OnNotify(std::uint32_t code, SecondParam value) {
  const void* sender = reinterpret_cast<const void*>(value);
  switch (code) {
    case notify::kFolderPage:
      if (auto* folder = dynamic_cast<FolderObject*>(FindObject("FOLDER"))) {
        SelectRange(folder->CurrentPage());
      }
      return 0;
    case 53:
      if (auto* combo = dynamic_cast<ComboObject*>(FindObject("COMBO"))) {
        SelectRange(ComboIndex(*combo));
      }
      return 0;
    case time_line_notify::kEventClicked:
      if (strip_ && strip_->HoveredEventText().starts_with(')')) {
        SelectRange(1);
        return 0;
      }
      break;
    case notify::kActionBase + action::kCollaps: {
      // The n-th comma-separated context string belongs to range n.
      std::string_view list = contextStrings_;
      // Skips range_ fields: "a,b,c" with range 2 gives "c". An empty field goes nowhere.
      for (int i = 0; i < range_ && !list.empty(); ++i) {
        std::size_t comma = list.find(',');
        list = comma == list.npos ? std::string_view() : list.substr(comma + 1);
      }
      std::string_view field = list.substr(0, list.find(','));
      if (!field.empty()) GoToArticle(field);
      return 0;
    }
    case notify::kActionBase + action::kSet:
      if (ObjectName(sender) && std::string_view(ObjectName(sender)) == "DEPARTURE") {
        Departure();
        return 0;
      }
      break;
    default:
      break;
  }
  return TimelinePanel::OnNotify(code, value);
}

// ---- ArticlePanel ----

ArticlePanel::ArticlePanel(PopupCreateInfo& record, plat::Window owner, std::string_view section,
                           int parameter, int secondParameter)
    : RangedTimelinePanel(record, owner, section, parameter, secondParameter) {
  // This tag makes CreateArticleWindow leave out the resizable frame.
  SetKind(kArticlePanelTag);
  SetTag(kArticlePanelTag);
}

ArticlePanel::~ArticlePanel() {
  StopSound();
}

std::string ArticlePanel::EventHint(std::string_view text) const {
  // '^' + k hints the name of combo item k-1: "^3" names item 2. A click on one selects range k-1.
  if (text.starts_with('^')) return RangeName(std::atoi(std::string(text.substr(1)).c_str()) - 1);
  return RangedTimelinePanel::EventHint(text);
}

void ArticlePanel::ReadRanges(int range) {
  introSounds_ = ReadKey("INTROWAV", {}, 1024);
  // The sound is on from the start: its switch shows it.
  if (auto* sound = dynamic_cast<ButtonObject*>(FindObject("SOUND"))) {
    sound->SetFace(kLatchedFaceB, DrawContext::None());
  }
  RangedTimelinePanel::ReadRanges(range);
}

void ArticlePanel::SelectRange(int range) {
  if (range < 0 || range >= RangeCount()) return;
  // The sound stops before the range changes and starts again for the new range.
  StopSound();
  RangedTimelinePanel::SelectRange(range);
  StartSound();
}

void ArticlePanel::ShowArticle(std::string_view text) {
  StopSound();
  // The dialog is disabled while the article shows; kClosed enables it again and restarts the
  // sound.
  EnableDialog(0);
  RangedTimelinePanel::ShowArticle(text);
}

void ArticlePanel::StartSound() {
  // No sound while it is switched off or while an article shows.
  if (!soundOn_) return;
  if (articleShown_) return;
  StopSound();
  // Range 0 takes the field after the first comma of INTROWAV.
  std::string name = IntroSoundOf(introSounds_, range_);
  if (name.empty()) return;
  device_ = plat::WaveDevice::Open(InDiskData(name));
  if (!device_) return;
  playingFile_ = name;
  device_->Play(Handle());
}

void ArticlePanel::StopSound() {
  if (!device_) return;
  device_->Stop();
  device_->Close();
  device_.reset();
  playingFile_.clear();
}

int ArticlePanel::UseMasks() {
  constexpr int kMasks = 6;
  int shaped = 0;
  // mask1 … mask6 shape range objects 0–5; the result counts the masks that were set.
  for (int n = 0; n < kMasks; ++n) {
    auto* picture = dynamic_cast<TimeLineObject*>(RangeObject(n));
    if (!picture) continue;
    std::string mask = InDiskData("interf\\mask" + std::to_string(n + 1) + ".bmp");
    if (picture->SetMask(mask)) ++shaped;
  }
  Invalidate(nullptr, true);
  return shaped;
}

Answer ArticlePanel::OnMessage(std::uint32_t code, FirstParam first, SecondParam second) {
  if (code == plat::msg::kSoundDone) {
    // A successful end of this device's sound rewinds and plays it again, so the intro repeats
    // until stopped. Every sound-done message is answered here.
    if (device_ && first == plat::sound_outcome::kSuccessful &&
        static_cast<std::uint32_t>(second) == device_->Id()) {
      device_->SeekStart();
      device_->Play(Handle());
    }
    return 0;
  }
  return RangedTimelinePanel::OnMessage(code, first, second);
}

Answer ArticlePanel::OnClose(FirstParam first, SecondParam second) {
  StopSound();
  return RangedTimelinePanel::OnClose(first, second);
}

Answer ArticlePanel::OnNotify(std::uint32_t code, SecondParam value) {
  const void* sender = reinterpret_cast<const void*>(value);
  switch (code) {
    case notify::kActionBase + 11: {  // LUPA: the magnifier of every range object
      // A latched LUPA turns the magnifier on for each range object and the strip; unlatched turns
      // it off.
      bool on = IsLatched(ObjectAt(sender));
      for (int i = 0; i < RangeCount(); ++i) {
        if (auto* object = dynamic_cast<TimeLineObject*>(RangeObject(i))) {
          object->SetMagnifier(on, DrawContext::Own());
        }
      }
      if (strip_) strip_->SetMagnifier(on, DrawContext::Own());
      return 0;
    }
    case notify::kActionBase + 12:  // SOUND
      // A latched SOUND button turns the intro on.
      soundOn_ = IsLatched(ObjectAt(sender));
      if (soundOn_) {
        StartSound();
      } else {
        StopSound();
      }
      return 0;
    case time_line_notify::kEventClicked:
      if (strip_) {
        std::string text = strip_->HoveredEventText();
        if (text.starts_with('^')) {
          int k = std::atoi(text.c_str() + 1);
          SelectRange(k - 1);
          return 0;
        }
      }
      break;
    case panel_notify::kClosed:
      EnableDialog(1);
      // The base hides the article window and clears articleShown_, so StartSound can then play.
      RangedTimelinePanel::OnNotify(code, value);
      StartSound();
      return 0;
    case notify::kHideTooltip:
    case notify::kShowTooltip:
      return SendToOwner(code, value);
    default:
      break;
  }
  return RangedTimelinePanel::OnNotify(code, value);
}

}  // namespace lexo
