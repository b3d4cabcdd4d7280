// A display's state and behaviour: binding, addresses, scrolling, selection, copies and search
// hits; the layout comes from display_layout.cpp and the drawing from display_paint.cpp.
#include "mv/display.h"

#include <algorithm>
#include <cstring>

#include "database.h"
#include "mv/title.h"
#include "plat/cp1251.h"
#include "plat/paint.h"

namespace mv {
namespace {

// Units of a region as code page 1251 bytes; pictures and windows become '\0'.
std::string RegionText(const std::vector<const text::Paragraph*>& paragraphs) {
  // One unit per code point: the count skips UTF-8 continuation bytes, and the converted bytes are
  // cut or padded with '?' to that count, so text offsets always equal unit offsets. "héllo" is 6
  // bytes and 5 units. Anchors take no unit, and each paragraph ends with one '\n' unit.
  std::string out;
  for (const text::Paragraph* p : paragraphs) {
    for (const text::Item& item : p->items) {
      switch (item.kind) {
        case text::Item::Kind::Text: {
          std::int32_t count = 0;
          for (char ch : item.text) count += (static_cast<unsigned char>(ch) & 0xC0) != 0x80;
          std::string bytes = plat::cp1251::FromUtf8(item.text);
          bytes.resize(static_cast<std::size_t>(count), '?');
          out += bytes;
          break;
        }
        case text::Item::Kind::Tab:
        case text::Item::Kind::Cell:
          out += '\t';
          break;
        case text::Item::Kind::LineBreak:
          out += '\n';
          break;
        case text::Item::Kind::Picture:
        case text::Item::Kind::Window:
          out += '\0';
          break;
        case text::Item::Kind::Anchor:
          break;
      }
    }
    out += '\n';
  }
  return out;
}

// Word characters are code page 1251 letters and digits, used by word selection.
bool IsWordCharacter(char ch) {
  return plat::cp1251::IsAlphaNumeric(static_cast<unsigned char>(ch));
}

// Zero bytes standing for pictures and windows are dropped, and each '\n' becomes CR LF for the
// clipboard.
std::string CrLf(std::string_view text) {
  std::string out;
  out.reserve(text.size() + text.size() / 16);
  for (char ch : text) {
    if (ch == '\0') continue;
    if (ch == '\n') {
      out += "\r\n";
    } else {
      out += ch;
    }
  }
  return out;
}

void HtmlEscape(std::string& out, std::string_view utf8) {
  for (char ch : utf8) {
    switch (ch) {
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '&':
        out += "&amp;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += ch;
    }
  }
}

// One entry: name length as 4 little-endian bytes, the name, data length as 4 little-endian bytes,
// the data. "TEXT" with 10 bytes of data adds 04 00 00 00, "TEXT", 0A 00 00 00 and the data.
void AppendBlockEntry(std::string& block, std::string_view name, std::string_view data) {
  auto put = [&](std::uint32_t value) {
    for (int i = 0; i < 4; ++i) block += static_cast<char>(value >> (8 * i) & 0xFF);
  };
  put(static_cast<std::uint32_t>(name.size()));
  block += name;
  put(static_cast<std::uint32_t>(data.size()));
  block += data;
}

}  // namespace

// Styles are indexed by record id; ids never seen stay default-constructed slots.
Display::Display(std::shared_ptr<Title> title, std::uint32_t titleHandle, TopicRegion region)
    : title_(std::move(title)), titleHandle_(titleHandle), region_(region) {
  pictures_.SetTitle(titleHandle_);
  if (title_) {
    for (const StyleRecord& record : title_->Styles()) {
      auto id = static_cast<std::size_t>(record.id);
      if (styles_.size() <= id) styles_.resize(id + 1);
      styles_[id] = {record.face, record.size, record.flags, record.colour, record.background};
    }
  }
}

// Embedded windows created by this display are destroyed with it, and its highlights copy
// released.
Display::~Display() {
  DestroyWindows();
  if (highlightsBlock_) GlobalRelease(highlightsBlock_);
}

// Moving to another window destroys the embedded windows made in the old one; if a layout exists
// they are remade in the new window right away.
bool Display::SetWindow(plat::Window window) {
  if (!plat::IsWindow(window)) return false;
  if (window != window_) DestroyWindows();
  window_ = window;
  if (layout_) SyncWindows();
  return true;
}

// Mode 0 places the display at the unit the address names, mode 1 at the start of the region. A
// new address in the same topic keeps the content and loaded pictures; a new topic reloads
// content, region text and hit ranges. Either way the layout and the selection are dropped, so
// Realize must follow.
bool Display::SetAddress(Va va, int mode) {
  if (!title_ || (mode != 0 && mode != 1)) return false;
  Addr addr = static_cast<Addr>(ToInt(va));
  TopicNo topic = title_->TopicOfAddr(addr);
  if (topic < 0) return false;
  bool sameTopic = topic == topic_;
  DropLayout(sameTopic);
  anchor_ = focus_ = -1;
  if (!sameTopic) {
    topic_ = topic;
    topicBase_ = title_->TopicRange(topic).first;
    headingUnits_ = title_->HeadingUnits(topic);
    content_ = title_->Content(topic);
    paragraphs_.clear();
    if (content_) {
      if (region_ != TopicRegion::Body)
        for (const auto& p : content_->heading) paragraphs_.push_back(&p);
      if (region_ != TopicRegion::Heading)
        for (const auto& p : content_->body) paragraphs_.push_back(&p);
    }
    regionBase_ = region_ == TopicRegion::Body ? headingUnits_ : 0;
    regionText_ = RegionText(paragraphs_);
    ComputeHitRanges();
  }
  pendingPixels_ = 0;
  // An address outside the shown region falls back to unit 0.
  std::int32_t unit = mode == 0 ? UnitOfVa(va) : -1;
  pendingUnit_ = unit >= 0 ? unit : 0;
  return true;
}

// Pixels above are kept nonnegative and applied by the next Realize.
bool Display::SetPlace(Va va, std::int32_t pixelsAbove) {
  if (!SetAddress(va, 0)) return false;
  pendingPixels_ = std::max(0, pixelsAbove);
  return true;
}

// Pictures are kept only when the same topic is shown again.
void Display::DropLayout(bool keepPictures) {
  layout_.reset();
  DestroyWindows();
  if (!keepPictures) pictures_.Clear();
}

void Display::DestroyWindows() {
  for (plat::Window w : windows_) {
    if (plat::IsWindow(w)) plat::DestroyWindow(w);
  }
  windows_.clear();
}

bool Display::Realize(const plat::Rect& rect) {
  if (topic_ < 0) return false;
  // A layout at another width or magnifier keeps the reader's place.
  if (layout_ && !pendingUnit_) {
    std::int32_t pixels = 0;
    std::int32_t unit = UnitOfVa(Address(&pixels));
    if (unit >= 0) {
      pendingUnit_ = unit;
      pendingPixels_ = pixels;
    }
  }
  // Width is at least 1, so an empty rectangle still gives a layout. Relayout happens only when
  // width or magnifier changed; the saved place is restored either way, because scrollY_ is reset
  // to 0 below.
  std::int32_t width = std::max(1, rect.Width());
  if (!layout_ || laidWidth_ != width || laidMagnifier_ != magnifier_) {
    pictures_.BeginLayout();
    display::LayoutOptions options;
    options.width = width;
    options.magnifier = magnifier_;
    layout_ = display::LayOut(paragraphs_, styles_, options,
                              [this](const text::Item& item, plat::Size& size) {
                                return pictures_.Load(item.text, size);
                              });
    laidWidth_ = width;
    laidMagnifier_ = magnifier_;
  }
  rect_ = rect;
  scrollX_ = ClampX(scrollX_);
  scrollY_ = 0;
  if (pendingUnit_) {
    ScrollToUnit(*pendingUnit_, pendingPixels_);
    pendingUnit_.reset();
    pendingPixels_ = 0;
  }
  SyncWindows();
  return true;
}

// Answers without replacing the current layout: a matching layout is measured directly, otherwise
// a partial layout stops once it passes height, which is enough to decide. Pictures are still
// loaded for it.
bool Display::TallerThan(std::int32_t width, std::int32_t height) {
  if (topic_ < 0) return false;
  display::LayoutOptions options;
  options.width = std::max(1, width);
  options.magnifier = magnifier_;
  if (layout_ && laidWidth_ == options.width && laidMagnifier_ == magnifier_) {
    return ContentSize().height > height;
  }
  options.stopBelow = height;
  display::Layout part = display::LayOut(
      paragraphs_, styles_, options,
      [this](const text::Item& item, plat::Size& size) { return pictures_.Load(item.text, size); });
  // As ContentSize counts it: a region without units has no height.
  return (part.units > 0 ? part.height : 0) > height;
}

// Saves the reading place before dropping layout, windows and pictures, so the next Realize
// returns to it.
void Display::Unrealize() {
  if (layout_ && !pendingUnit_) {
    std::int32_t pixels = 0;
    std::int32_t unit = UnitOfVa(Address(&pixels));
    if (unit >= 0) {
      pendingUnit_ = unit;
      pendingPixels_ = pixels;
    }
  }
  DropLayout(false);
}

// No units means no size, even when the layout has some height.
plat::Size Display::ContentSize() const {
  if (!layout_ || layout_->units == 0) return {};
  return {layout_->width, layout_->height};
}

plat::Size Display::ScrollSizes() const {
  if (!layout_) return {};
  return {MaxScrollX(), MaxScrollY()};
}

std::int32_t Display::MaxScrollY() const {
  return layout_ ? std::max(0, layout_->height - rect_.Height()) : 0;
}
std::int32_t Display::MaxScrollX() const {
  return layout_ ? std::max(0, layout_->width - rect_.Width()) : 0;
}
std::int32_t Display::ClampY(std::int32_t y) const {
  return std::clamp(y, 0, MaxScrollY());
}
std::int32_t Display::ClampX(std::int32_t x) const {
  return std::clamp(x, 0, MaxScrollX());
}

// lineTops is sorted. Line up moves to the last top strictly above scrollY_, line down to the
// first top strictly below: with tops {0, 20, 40} and scrollY_ 25, up gives 20 and down gives 40.
// A page is the view height less the top line's height, at least 1; past the last line a height of
// 16 is used.
std::int32_t Display::ScrollY(int code, std::int32_t position) {
  if (!layout_) return 0;
  const auto& tops = layout_->lineTops;
  std::int32_t y = scrollY_;
  std::int32_t view = std::max(1, rect_.Height());
  // The line at the top of the view: its height is one "line" for paging.
  std::int32_t topLine = layout_->FirstLineBelow(scrollY_);
  std::int32_t lineHeight = topLine < static_cast<std::int32_t>(layout_->lines.size())
                                ? layout_->lines[static_cast<std::size_t>(topLine)].height
                                : 16;
  switch (code) {
    case scroll_code::kLineUp: {
      auto it = std::lower_bound(tops.begin(), tops.end(), scrollY_);
      y = it == tops.begin() ? 0 : *(it - 1);
      break;
    }
    case scroll_code::kLineDown: {
      auto it = std::upper_bound(tops.begin(), tops.end(), scrollY_);
      y = it == tops.end() ? MaxScrollY() : *it;
      break;
    }
    case scroll_code::kPageUp:
    case scroll_code::kPageDown: {
      std::int32_t step = std::max(1, view - lineHeight);
      if (code == scroll_code::kPageDown && hidePartial_) {
        // The first line that did not fit whole comes to the top.
        std::int32_t bottom = scrollY_ + view;
        y = bottom;
        for (std::size_t i = static_cast<std::size_t>(topLine); i < layout_->lines.size(); ++i) {
          if (layout_->lines[i].Bottom() > bottom) {
            y = layout_->lines[i].top;
            break;
          }
        }
        // Guarantees progress when a line is taller than the view.
        if (y <= scrollY_) y = scrollY_ + step;
      } else {
        y = code == scroll_code::kPageDown ? scrollY_ + step : scrollY_ - step;
        // Snaps to the top of the line at or above the new position, so no line starts cut off.
        if (hidePartial_) {
          auto it = std::upper_bound(tops.begin(), tops.end(), y);
          if (it != tops.begin()) y = *(it - 1);
        }
      }
      break;
    }
    case scroll_code::kPosition:
    case scroll_code::kTrack:
      y = position;
      break;
    case scroll_code::kTop:
      y = 0;
      break;
    case scroll_code::kBottom:
      y = MaxScrollY();
      break;
    default:
      break;
  }
  // Every code, including track positions from the caller, ends clamped to [0, MaxScrollY].
  scrollY_ = ClampY(y);
  SyncWindows();
  return scrollY_;
}

// Horizontal scrolling uses fixed 16-pixel steps; a page is the view width less one step, but
// never less than one step.
std::int32_t Display::ScrollX(int code, std::int32_t position) {
  if (!layout_) return 0;
  constexpr std::int32_t kStep = 16;
  std::int32_t view = std::max(1, rect_.Width());
  std::int32_t x = scrollX_;
  switch (code) {
    case scroll_code::kLineUp:
      x -= kStep;
      break;
    case scroll_code::kLineDown:
      x += kStep;
      break;
    case scroll_code::kPageUp:
      x -= std::max(kStep, view - kStep);
      break;
    case scroll_code::kPageDown:
      x += std::max(kStep, view - kStep);
      break;
    case scroll_code::kPosition:
    case scroll_code::kTrack:
      x = position;
      break;
    case scroll_code::kTop:
      x = 0;
      break;
    case scroll_code::kBottom:
      x = MaxScrollX();
      break;
    default:
      break;
  }
  scrollX_ = ClampX(x);
  SyncWindows();
  return scrollX_;
}

void Display::ScrollToUnit(std::int32_t unit, std::int32_t pixels) {
  if (!layout_) return;
  std::int32_t index = layout_->LineOfUnit(unit);
  if (index < 0) {
    scrollY_ = 0;
    return;
  }
  const display::Line& line = layout_->lines[static_cast<std::size_t>(index)];
  // The place stays on its line even when the line became shorter.
  std::int32_t extra = std::clamp(pixels, 0, std::max(0, line.height - 1));
  scrollY_ = ClampY(line.bandTop + extra);
}

// Without a layout the place is remembered and applied by the next Realize.
bool Display::ScrollToAddress(Va va) {
  std::int32_t unit = UnitOfVa(va);
  if (unit < 0) return false;
  if (!layout_) {
    pendingUnit_ = unit;
    pendingPixels_ = 0;
    return true;
  }
  ScrollToUnit(unit, 0);
  SyncWindows();
  return true;
}

bool Display::AllowSelection(bool allow) {
  bool previous = allowSelection_;
  allowSelection_ = allow;
  return previous;
}

// Walks the windows in layout order, skipping empty slots, and returns the one after previous; if
// previous is not found the result is an empty window.
plat::Window Display::EmbeddedWindow(plat::Window previous) const {
  bool take = !previous;
  for (plat::Window w : windows_) {
    if (!w) continue;
    if (take) return w;
    if (w == previous) take = true;
  }
  return {};
}

// A changed magnifier takes effect at the next Realize, which lays out again.
bool Display::SetMagnifier(std::int32_t percent) {
  if (percent < 25 || percent > 400) return false;
  magnifier_ = percent;
  return true;
}

// The place is the first unit of the line at the top of the view, with pixelsAbove the distance
// the view has scrolled into that line's band. Without a laid-out line it reports the pending
// place, or the region start.
Va Display::Address(std::int32_t* pixelsAbove) const {
  if (pixelsAbove) *pixelsAbove = 0;
  if (topic_ < 0) return Va::None;
  if (!layout_ || layout_->lines.empty()) {
    if (pendingUnit_) {
      if (pixelsAbove) *pixelsAbove = pendingPixels_;
      return VaOfUnit(*pendingUnit_);
    }
    return VaOfUnit(0);
  }
  std::int32_t index = layout_->FirstLineBelow(scrollY_);
  index = std::min(index, static_cast<std::int32_t>(layout_->lines.size()) - 1);
  const display::Line& line = layout_->lines[static_cast<std::size_t>(index)];
  if (pixelsAbove) *pixelsAbove = std::max(0, scrollY_ - line.bandTop);
  return VaOfUnit(line.unitBegin);
}

// The topic's data text, converted from UTF-8 to code page 1251.
std::optional<std::string> Display::Data() const {
  if (!title_ || topic_ < 0) return std::nullopt;
  auto record = title_->Topic(topic_);
  if (!record || !record->data) return std::nullopt;
  return plat::cp1251::FromUtf8(*record->data);
}

std::optional<std::string> Display::Name() const {
  if (!title_ || topic_ < 0) return std::nullopt;
  std::string text;
  if (title_->Info(info::kTopicTitle, topic_, &text) < 0) return std::nullopt;
  return text;
}

// The next topic as stored in the topic record, converted to a display address; a missing record
// gives none.
Va Display::NextTopic() const {
  if (!title_ || topic_ < 0) return Va::None;
  auto record = title_->Topic(topic_);
  return record ? title_->VaFromTopic(record->next) : Va::None;
}

Va Display::PreviousTopic() const {
  if (!title_ || topic_ < 0) return Va::None;
  auto record = title_->Topic(topic_);
  return record ? title_->VaFromTopic(record->previous) : Va::None;
}

// True only when the loaded topic has body paragraphs, whatever region this display shows.
bool Display::HasScrollingRegion() const {
  return topic_ >= 0 && content_ && !content_->body.empty();
}

// Computed in 64 bits so large addresses cannot overflow. With topicBase 1000, regionBase 12 and
// address 1020 the unit is 8; results outside the region text give -1.
std::int32_t Display::UnitOfVa(Va va) const {
  if (topic_ < 0 || va == Va::None) return -1;
  std::int64_t unit = static_cast<std::int64_t>(ToInt(va)) - ToInt(topicBase_) - regionBase_;
  if (unit < 0 || unit >= static_cast<std::int64_t>(regionText_.size())) return -1;
  return static_cast<std::int32_t>(unit);
}

Va Display::VaOfUnit(std::int32_t unit) const {
  if (topic_ < 0) return Va::None;
  return static_cast<Va>(ToInt(topicBase_) + regionBase_ + unit);
}

// Client coordinates to layout coordinates, adding the scroll offsets.
plat::Point Display::ToLayout(plat::Point client) const {
  return {client.x - rect_.left + scrollX_, client.y - rect_.top + scrollY_};
}

// Lines sharing a band (cells of one row) are scanned from the first line below y until a band
// starts lower down. Among lines whose vertical span holds the point, the one nearest horizontally
// wins, distance 0 when inside. Returns -1 when the point is between lines.
std::int32_t Display::LineAt(plat::Point at) const {
  if (!layout_) return -1;
  const auto& lines = layout_->lines;
  std::int32_t best = -1;
  std::int32_t bestDistance = INT32_MAX;
  for (auto i = static_cast<std::size_t>(layout_->FirstLineBelow(at.y)); i < lines.size(); ++i) {
    const display::Line& line = lines[i];
    if (line.bandTop > at.y) break;
    if (at.y < line.top || at.y >= line.Bottom()) continue;
    // Cells of a row sit side by side: the nearest one horizontally.
    std::int32_t distance = at.x < line.left     ? line.left - at.x
                            : at.x >= line.right ? at.x - line.right + 1
                                                 : 0;
    if (distance < bestDistance) {
      best = static_cast<std::int32_t>(i);
      bestDistance = distance;
    }
  }
  return best;
}

// The character boundary nearest to the point, in region units.
std::int32_t Display::BoundaryAt(plat::Point client) const {
  // Points above the first band map to 0 and points below the layout to the end of the region.
  if (!layout_ || layout_->lines.empty()) return 0;
  plat::Point at = ToLayout(client);
  const auto& lines = layout_->lines;
  if (at.y < lines.front().bandTop) return 0;
  if (at.y >= layout_->height) return layout_->units;
  std::int32_t index = LineAt(at);
  if (index < 0) {
    // Between lines (cell padding, paragraph spacing): the next line's start.
    std::int32_t next = layout_->FirstLineBelow(at.y);
    if (next >= static_cast<std::int32_t>(lines.size())) return layout_->units;
    return lines[static_cast<std::size_t>(next)].unitBegin;
  }
  const display::Line& line = lines[static_cast<std::size_t>(index)];
  // Fragments are scanned in order: a Mark returns its unit at once, fragments ending left of the
  // point are skipped, and a point before a fragment maps to its start.
  for (std::int32_t k = 0; k < line.fragmentCount; ++k) {
    const display::Fragment& f =
        layout_->fragments[static_cast<std::size_t>(line.firstFragment + k)];
    if (f.kind == display::Fragment::Kind::Mark) return f.unit;
    if (at.x >= f.x + f.width) continue;
    if (at.x < f.x) return f.unit;
    if (f.kind == display::Fragment::Kind::Text) {
      const display::FontEntry& font = *layout_->fonts[static_cast<std::size_t>(f.font)];
      std::int32_t x = f.x;
      // A point in the left half of a character maps before it, in the right half after it: with
      // 8-pixel characters, 3 pixels in gives the first boundary and 5 pixels the next.
      for (std::int32_t u = 0; u < f.units; ++u) {
        std::int32_t w = font.widths[static_cast<unsigned char>(
            layout_->text[static_cast<std::size_t>(f.unit + u)])];
        if (at.x < x + w / 2) return f.unit + u;
        x += w;
      }
      return f.unit + f.units;
    }
    if (f.kind == display::Fragment::Kind::Blank) {
      // Blanks may be stretched: the nearest boundary by proportion.
      std::int32_t width = std::max(1, f.width);
      // Rounds the proportion to the nearest boundary: a 30-pixel blank of 3 units hit 14 pixels
      // in gives (84+30)/60 = 1.
      std::int32_t u = ((at.x - f.x) * f.units * 2 + width) / (2 * width);
      return f.unit + std::clamp(u, 0, f.units);
    }
    // Pictures and other single fragments split at their middle.
    return at.x < f.x + f.width / 2 ? f.unit : f.unit + f.units;
  }
  return line.unitEnd;
}

std::int32_t Display::OrdinalBase(text::Item::Kind kind) const {
  // Elements of the heading come before the body's when a display shows the body only.
  if (region_ != TopicRegion::Body || !content_) return 0;
  // Text elements are numbered by paragraph, so the base is the number of heading paragraphs;
  // other kinds are counted item by item.
  if (kind == text::Item::Kind::Text) return static_cast<std::int32_t>(content_->heading.size());
  std::int32_t n = 0;
  for (const auto& p : content_->heading)
    for (const auto& item : p.items) n += item.kind == kind;
  return n;
}

// Hit testing runs windows first, then pictures, then text, stopping at the first element found;
// element codes 3, 2 and 1 name them. The point record is always filled, but true is returned only
// when a hotspot was found, and only then are the hotspot and text written.
bool Display::PointInfo(plat::Point point, HotspotRecord* hotspot, char* text,
                        PointRecord* where) const {
  PointRecord record;
  record.x = point.x;
  record.y = point.y;
  HotspotRecord hot;
  std::string hotText;
  bool found = false;
  if (layout_) {
    plat::Point at = ToLayout(point);
    plat::Point shift{rect_.left - scrollX_, rect_.top - scrollY_};
    // Region 1 is the heading and 2 the body, judged by the unit's place in the whole topic.
    auto regionOf = [&](std::int32_t unit) { return regionBase_ + unit < headingUnits_ ? 1 : 2; };
    auto toClient = [&](const plat::Rect& r) { return r.Offset(shift.x, shift.y); };
    for (std::size_t i = 0; i < layout_->windows.size() && !record.element; ++i) {
      const display::PlacedWindow& w = layout_->windows[i];
      if (!w.rect.Contains(at)) continue;
      record.element = 3;
      record.addr = ToInt(VaOfUnit(w.unit));
      record.region = regionOf(w.unit);
      record.index = OrdinalBase(text::Item::Kind::Window) + static_cast<std::int32_t>(i);
    }
    for (std::size_t i = 0; i < layout_->pictures.size() && !record.element; ++i) {
      const display::PlacedPicture& p = layout_->pictures[i];
      if (!p.rect.Contains(at)) continue;
      record.element = 2;
      record.addr = ToInt(VaOfUnit(p.unit));
      record.region = regionOf(p.unit);
      record.index = OrdinalBase(text::Item::Kind::Picture) + static_cast<std::int32_t>(i);
      const text::Item& item = *p.item;
      hot.element = 2;
      plat::Point inside{at.x - p.rect.left, at.y - p.rect.top};
      // An area of the picture containing the point wins; otherwise the whole picture is the
      // hotspot when it carries a link or is marked as a picture hotspot.
      for (const text::Area& area : item.areas) {
        plat::Rect box{area.left, area.top, area.right, area.bottom};
        if (!box.Contains(inside)) continue;
        found = true;
        hot.kind = 125;
        plat::Rect r = toClient(box.Offset(p.rect.left, p.rect.top));
        hot.left = r.left, hot.top = r.top, hot.right = r.right, hot.bottom = r.bottom;
        hotText = plat::cp1251::FromUtf8(area.text);
        break;
      }
      if (!found && (item.link.kind != text::Link::Kind::None || item.pictureHotspot)) {
        found = true;
        plat::Rect r = toClient(p.rect);
        hot.left = r.left, hot.top = r.top, hot.right = r.right, hot.bottom = r.bottom;
        if (item.link.kind == text::Link::Kind::Jump) {
          hot.kind = 1;
          hot.hash = static_cast<std::int32_t>(item.link.hash);
          hot.addr = item.link.addr;
          hotText = plat::cp1251::FromUtf8(item.link.target);
        } else if (item.link.kind == text::Link::Kind::Command) {
          hot.kind = 0;
          hotText = plat::cp1251::FromUtf8(item.link.target);
        } else {
          hot.kind = 206;
          hotText = plat::cp1251::FromUtf8(item.text);
        }
      }
    }
    if (!record.element) {
      std::int32_t index = LineAt(at);
      if (index >= 0) {
        const display::Line& line = layout_->lines[static_cast<std::size_t>(index)];
        const display::Fragment* first =
            &layout_->fragments[static_cast<std::size_t>(line.firstFragment)];
        const display::Fragment* end = first + line.fragmentCount;
        for (const display::Fragment* f = first; f != end; ++f) {
          if (f->kind == display::Fragment::Kind::Mark || at.x < f->x || at.x >= f->x + f->width)
            continue;
          record.element = 1;
          record.region = regionOf(f->unit);
          record.index = OrdinalBase(text::Item::Kind::Text) + line.paragraph;
          std::int32_t unit = f->unit;
          // The unit is the character whose right edge lies past the point; if none does, the
          // fragment's first unit stays.
          if (f->kind == display::Fragment::Kind::Text) {
            const display::FontEntry& font = *layout_->fonts[static_cast<std::size_t>(f->font)];
            std::int32_t x = f->x;
            for (std::int32_t u = 0; u < f->units; ++u) {
              x += font.widths[static_cast<unsigned char>(
                  layout_->text[static_cast<std::size_t>(f->unit + u)])];
              if (at.x < x) {
                unit = f->unit + u;
                break;
              }
            }
          }
          record.addr = ToInt(VaOfUnit(unit));
          if (f->link >= 0) {
            const text::Link& link = *layout_->links[static_cast<std::size_t>(f->link)];
            // The hotspot's part on this line: neighbours that carry the same link.
            const display::Fragment* a = f;
            const display::Fragment* b = f;
            auto same = [&](const display::Fragment* g) {
              return g->link >= 0 && *layout_->links[static_cast<std::size_t>(g->link)] == link;
            };
            while (a > first && same(a - 1)) --a;
            while (b + 1 < end && same(b + 1)) ++b;
            plat::Rect box{a->x, line.top, b->x + b->width, line.Bottom()};
            plat::Rect r = toClient(box);
            found = true;
            hot.element = 1;
            hot.left = r.left, hot.top = r.top, hot.right = r.right, hot.bottom = r.bottom;
            hot.kind = link.kind == text::Link::Kind::Jump ? 1 : 0;
            if (hot.kind == 1) {
              hot.hash = static_cast<std::int32_t>(link.hash);
              hot.addr = link.addr;
            }
            hotText = plat::cp1251::FromUtf8(link.target);
          }
          break;
        }
      }
    }
  }
  // The point record is written even when no hotspot is found.
  if (where) *where = record;
  if (!found) return false;
  // Hotspot text is cut to 255 bytes, so the caller's buffer must hold 256. textLength is set only
  // when a text buffer is given.
  if (hotText.size() > 255) hotText.resize(255);
  if (text) {
    std::memcpy(text, hotText.data(), hotText.size());
    text[hotText.size()] = '\0';
    hot.textLength = static_cast<std::int32_t>(hotText.size());
  }
  if (hotspot) *hotspot = hot;
  return true;
}

// A negative anchor means no selection, and both ends then read 0.
std::int32_t Display::SelectionBegin() const {
  return anchor_ < 0 ? 0 : std::min(anchor_, focus_);
}
std::int32_t Display::SelectionEnd() const {
  return anchor_ < 0 ? 0 : std::max(anchor_, focus_);
}

// Anchor, extend and word need selection allowed and a layout; select all and clear work without.
// Word mode grows over code page 1251 letters and digits around the character under the point: a
// click on the "a" of "foo bar" selects [4, 7). A point not over a word character clears the
// selection.
void Display::SelectPoint(plat::Point point, int mode) {
  if (topic_ < 0) return;
  std::int32_t oldBegin = SelectionBegin();
  std::int32_t oldEnd = SelectionEnd();
  auto units = static_cast<std::int32_t>(regionText_.size());
  switch (mode) {
    case select_mode::kAnchor:
      if (!allowSelection_ || !layout_) return;
      anchor_ = focus_ = BoundaryAt(point);
      break;
    case select_mode::kExtend:
      if (!allowSelection_ || !layout_) return;
      if (anchor_ < 0) anchor_ = BoundaryAt(point);
      focus_ = BoundaryAt(point);
      break;
    case select_mode::kWord: {
      if (!allowSelection_ || !layout_) return;
      PointRecord where;
      PointInfo(point, nullptr, nullptr, &where);
      std::int32_t unit = where.element == 1 ? UnitOfVa(static_cast<Va>(where.addr)) : -1;
      if (unit < 0 || !IsWordCharacter(regionText_[static_cast<std::size_t>(unit)])) {
        anchor_ = focus_ = -1;
        break;
      }
      std::int32_t begin = unit;
      std::int32_t end = unit + 1;
      while (begin > 0 && IsWordCharacter(regionText_[static_cast<std::size_t>(begin - 1)]))
        --begin;
      while (end < units && IsWordCharacter(regionText_[static_cast<std::size_t>(end)])) ++end;
      anchor_ = begin;
      focus_ = end;
      break;
    }
    case select_mode::kAll:
      anchor_ = 0;
      focus_ = units;
      break;
    case select_mode::kClear:
      anchor_ = focus_ = -1;
      break;
    default:
      return;
  }
  // Repaint what changed: the old and the new selection.
  std::int32_t newBegin = SelectionBegin();
  std::int32_t newEnd = SelectionEnd();
  if (oldBegin != newBegin || oldEnd != newEnd) {
    if (oldBegin < oldEnd) Invalidate(oldBegin, oldEnd);
    if (newBegin < newEnd) Invalidate(newBegin, newEnd);
  }
}

// Returns whether anything was selected, repainting the old range only then.
bool Display::ClearSelection() {
  bool had = IsSelected();
  std::int32_t begin = SelectionBegin();
  std::int32_t end = SelectionEnd();
  anchor_ = focus_ = -1;
  if (had) Invalidate(begin, end);
  return had;
}

// Repaints the full display width from the band of the line holding the first unit to the band of
// the line holding the last unit, cut to the display rectangle; nothing happens without a layout
// or window.
void Display::Invalidate(std::int32_t fromUnit, std::int32_t toUnit) {
  if (!layout_ || !plat::IsWindow(window_) || layout_->lines.empty()) return;
  const auto& first = layout_->lines[static_cast<std::size_t>(layout_->LineOfUnit(fromUnit))];
  const auto& last =
      layout_->lines[static_cast<std::size_t>(layout_->LineOfUnit(std::max(fromUnit, toUnit - 1)))];
  plat::Rect area{rect_.left, rect_.top + first.bandTop - scrollY_, rect_.right,
                  rect_.top + last.bandBottom - scrollY_};
  area = area.Intersect(rect_);
  if (!area.IsEmpty()) plat::Invalidate(window_, &area, false);
}

// Both ends are clamped to the region text, and end is never before begin.
std::string Display::UnitsAsText(std::int32_t begin, std::int32_t end) const {
  begin = std::clamp(begin, 0, static_cast<std::int32_t>(regionText_.size()));
  end = std::clamp(end, begin, static_cast<std::int32_t>(regionText_.size()));
  return CrLf(std::string_view(regionText_)
                  .substr(static_cast<std::size_t>(begin), static_cast<std::size_t>(end - begin)));
}

std::optional<std::string> Display::CopySelection() const {
  if (!IsSelected()) return std::nullopt;
  return UnitsAsText(SelectionBegin(), SelectionEnd());
}

// The plain text gets a trailing CR LF if missing, then a source line with the topic name; the _cp
// literal is converted to code page 1251. The HTML walk counts units exactly as RegionText does:
// code points for text, none for anchors, one for other items and one per paragraph end.
std::optional<std::string> Display::CopyAdvanced() const {
  auto plain = CopySelection();
  if (!plain) return std::nullopt;
  using namespace plat::cp1251::literals;
  std::string text = *plain;
  if (text.size() < 2 || text.compare(text.size() - 2, 2, "\r\n") != 0) text += "\r\n";
  text += "Источник: "_cp;
  text += Name().value_or("");
  text += "\r\n";

  // The selected part of the runs as HTML (UTF-8).
  std::string html = "<html><body>\n<p>";
  std::int32_t begin = SelectionBegin();
  std::int32_t end = SelectionEnd();
  std::int32_t unit = 0;
  for (const text::Paragraph* p : paragraphs_) {
    for (const text::Item& item : p->items) {
      std::int32_t length = 0;
      if (item.kind == text::Item::Kind::Text) {
        for (char ch : item.text) length += (static_cast<unsigned char>(ch) & 0xC0) != 0x80;
      } else if (item.kind != text::Item::Kind::Anchor) {
        length = 1;
      }
      // The overlap of the selection with this item's units; empty means the item is outside it.
      std::int32_t from = std::max(begin, unit);
      std::int32_t to = std::min(end, unit + length);
      if (from < to) {
        if (item.kind == text::Item::Kind::Text) {
          // Characters [from, to) of the run, found by counting code points.
          std::size_t a = 0;
          std::int32_t seen = 0;
          while (a < item.text.size() && seen < from - unit) {
            ++a;
            while (a < item.text.size() &&
                   (static_cast<unsigned char>(item.text[a]) & 0xC0) == 0x80)
              ++a;
            ++seen;
          }
          std::size_t b = a;
          while (b < item.text.size() && seen < to - unit) {
            ++b;
            while (b < item.text.size() &&
                   (static_cast<unsigned char>(item.text[b]) & 0xC0) == 0x80)
              ++b;
            ++seen;
          }
          // Each new tag is prepended to the closing string, so tags close in reverse order of
          // opening.
          std::string open, close;
          if (item.link.kind != text::Link::Kind::None) {
            open += "<a href=\"";
            HtmlEscape(open, item.link.target);
            open += "\">";
            close = "</a>" + close;
          }
          if (item.format.bold) open += "<b>", close = "</b>" + close;
          if (item.format.italic) open += "<i>", close = "</i>" + close;
          if (item.format.underline) open += "<u>", close = "</u>" + close;
          html += open;
          HtmlEscape(html, std::string_view(item.text).substr(a, b - a));
          html += close;
        } else if (item.kind == text::Item::Kind::Tab || item.kind == text::Item::Kind::Cell) {
          html += "&#9;";
        } else if (item.kind == text::Item::Kind::LineBreak) {
          html += "<br>";
        }
      }
      unit += length;
    }
    // A paragraph break is written only where the selection spans this paragraph's end unit.
    if (begin <= unit && unit < end) html += "</p>\n<p>";
    unit += 1;
  }
  html += "</p>\n</body></html>\n";

  // The plain text comes first and ends with a zero, so a reader that takes the block as text
  // (a dialog putting a pane's copy on the clipboard) gets plain text, not the named formats.
  std::string block = text;
  block += '\0';
  // After the zero come the marker, a 32-bit little-endian 2, then the TEXT and HTML entries.
  block += "MVCA";
  block += std::string("\x02\0\0\0", 4);
  AppendBlockEntry(block, "TEXT", text);
  AppendBlockEntry(block, "HTML", html);
  return block;
}

// Stored media wins, converted to code page 1251 only when it is text. Otherwise the text of
// heading and body together is returned, whatever region the display shows.
std::optional<std::string> Display::CopyMedia() const {
  if (!title_ || topic_ < 0) return std::nullopt;
  auto record = title_->Topic(topic_);
  if (record && record->media) {
    return record->mediaIsText ? plat::cp1251::FromUtf8(*record->media) : *record->media;
  }
  if (!content_) return std::nullopt;
  std::vector<const text::Paragraph*> all;
  for (const auto& p : content_->heading) all.push_back(&p);
  for (const auto& p : content_->body) all.push_back(&p);
  if (all.empty()) return std::nullopt;
  return CrLf(RegionText(all));
}

void Display::SetHighlights(GlobalHandle block) {
  if (highlightsBlock_) GlobalRelease(highlightsBlock_);
  // A copy of the caller's block: a query's hits are worked out per topic, only when shown.
  highlightsBlock_ = Highlights::CopyBlock(block);
  // Hits are recomputed and the whole display repainted.
  ComputeHitRanges();
  if (layout_ && plat::IsWindow(window_)) plat::Invalidate(window_, &rect_, false);
}

// topicHitUnits_ keeps one entry per hit of this topic, in block order, with -1 for hits outside
// the region, so ScrollToHighlight indexes match the block. hitRanges_ keeps only visible hits,
// clipped to the region and sorted by start. A block from another title is ignored.
void Display::ComputeHitRanges() {
  hitRanges_.clear();
  topicHitUnits_.clear();
  if (!highlightsBlock_ || !title_ || topic_ < 0) return;
  auto highlights = Highlights::FromBlockInTopic(highlightsBlock_, topic_);
  if (!highlights || highlights->titleId != title_->Id()) return;
  auto units = static_cast<std::int32_t>(regionText_.size());
  for (const Highlights::Hit& hit : highlights->hits) {
    if (hit.topic != topic_) continue;
    std::int32_t begin = ToInt(hit.addr) - ToInt(topicBase_) - regionBase_;
    std::int32_t end = begin + std::max(1, hit.length);
    if (end <= 0 || begin >= units) {
      topicHitUnits_.push_back(-1);
      continue;
    }
    topicHitUnits_.push_back(std::max(0, begin));
    hitRanges_.push_back({std::max(0, begin), std::min(units, end)});
  }
  std::sort(hitRanges_.begin(), hitRanges_.end(),
            [](const Range& a, const Range& b) { return a.begin < b.begin; });
}

// Hits outside the shown region, such as heading hits in a body-only display, give false.
bool Display::ScrollToHighlight(std::int32_t index) {
  if (index < 0 || index >= HighlightCount()) return false;
  std::int32_t unit = topicHitUnits_[static_cast<std::size_t>(index)];
  if (unit < 0) return false;
  if (!layout_) {
    pendingUnit_ = unit;
    pendingPixels_ = 0;
    return true;
  }
  ScrollToUnit(unit, 0);
  SyncWindows();
  return true;
}

// Keeps one native window per placed window, at the same index. Missing ones are created in the
// frame, moved when the frame changed, and shown or hidden by whether the frame meets the display
// rectangle. A window that fails to be created leaves its slot empty and is tried again on the
// next call.
void Display::SyncWindows() {
  if (!plat::IsWindow(window_)) return;
  if (!layout_) return;
  windows_.resize(layout_->windows.size());
  for (std::size_t i = 0; i < layout_->windows.size(); ++i) {
    const display::PlacedWindow& placed = layout_->windows[i];
    plat::Rect frame = placed.rect.Offset(rect_.left - scrollX_, rect_.top - scrollY_);
    bool visible = !frame.Intersect(rect_).IsEmpty();
    plat::Window& w = windows_[i];
    if (!plat::IsWindow(w)) {
      w = CreateEmbeddedWindow(window_, plat::cp1251::FromUtf8(placed.item->text),
                               plat::cp1251::FromUtf8(placed.item->parameter), frame);
      if (!w) continue;
    } else if (plat::WindowRect(w) != plat::MapRect(window_, {}, frame)) {
      plat::MoveWindow(w, frame, true);
    }
    if (((plat::StyleOf(w) & plat::window_style::kVisible) != 0) != visible) {
      plat::ShowWindow(w, visible ? plat::ShowMode::ShowNoActivate : plat::ShowMode::Hide);
    }
  }
}

}  // namespace mv
