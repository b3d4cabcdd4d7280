// The media marks box: a child window of the article's pane, made by the embedded-window
// factory, destroyed with the display's layout, so its marks start afresh with every article.
#include "article/media_marks_box.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "dialogs/popup_window.h"
#include "mv/display.h"
#include "objects/topic_view.h"
#include "plat/message_params.h"
#include "plat/messages.h"
#include "plat/paint.h"
#include "window/private_messages.h"
#include "window/ui_font.h"

namespace lexo {
namespace {

// The frame colour also fills the selected row and the small square before each label.
constexpr plat::Colour kPanelColour = plat::MakeColour(0xFB, 0xF7, 0xEE);
constexpr plat::Colour kFrameColour = plat::MakeColour(148, 19, 0);
constexpr plat::Colour kTextColour = plat::MakeColour(0x20, 0x20, 0x20);
constexpr plat::Colour kSelectedText = plat::MakeColour(0xFF, 0xFF, 0xFF);
constexpr int kMarkSize = 5;

// entries are the marks parsed from the parameter; current is the selected row, -1 for none; topic
// is the box's article, -1 until set, and while it is -1 found-mark messages are ignored.
struct BoxState {
  std::vector<MediaMark> entries;
  int current = -1;
  std::int32_t topic = -1;
};

BoxState* StateOf(plat::Window box) {
  // The class check stops outside callers from reading another window's slot as a BoxState; a
  // foreign or dead window gives null.
  if (!plat::IsWindow(box) || plat::ClassNameOf(box) != kMediaMarksClassName) return nullptr;
  return reinterpret_cast<BoxState*>(plat::WindowSlot(box));
}

std::string_view WithoutHash(std::string_view link) {
  if (!link.empty() && link.front() == '#') link.remove_prefix(1);
  return link;
}

// Rows stack down from kPadding at kRowHeight each, inset 2 pixels from both sides, so row 0
// begins at kPadding.
plat::Rect RowRect(plat::Window box, int row) {
  plat::Rect client = plat::ClientRect(box);
  int top = media_marks::kPadding + row * media_marks::kRowHeight;
  return {client.left + 2, top, client.right - 2, top + media_marks::kRowHeight};
}

int RowAt(plat::Window box, const BoxState& state, plat::Point point) {
  for (int row = 0; row < static_cast<int>(state.entries.size()); ++row) {
    if (RowRect(box, row).Contains(point)) return row;
  }
  return -1;
}

void PaintBox(plat::Window box, const BoxState& state) {
  plat::PaintScope paint(box);
  plat::Canvas& canvas = paint.GetCanvas();
  plat::Rect client = plat::ClientRect(box);
  canvas.FillRect(client, plat::Brush::Solid(kPanelColour));
  canvas.FrameRect(client, plat::Brush::Solid(kFrameColour));
  canvas.SelectFont(UiFont());
  canvas.SetBackMode(plat::BackgroundMode::Transparent);
  for (int row = 0; row < static_cast<int>(state.entries.size()); ++row) {
    const MediaMark& entry = state.entries[static_cast<std::size_t>(row)];
    plat::Rect rect = RowRect(box, row);
    // A row starting below the client area is not drawn, and every later row is lower still, so
    // the loop stops.
    if (rect.top >= client.bottom) break;
    bool selected = row == state.current;
    if (selected) canvas.FillRect(rect, plat::Brush::Solid(kFrameColour));
    // Selected text is white on the frame colour; otherwise a found mark takes the display's
    // highlight colour.
    plat::Colour text = selected ? kSelectedText : entry.found ? mv::kHighlightColour : kTextColour;
    int middle = (rect.top + rect.bottom) / 2;
    plat::Rect mark{rect.left + 3, middle - kMarkSize / 2, rect.left + 3 + kMarkSize,
                    middle - kMarkSize / 2 + kMarkSize};
    canvas.FillRect(mark, plat::Brush::Solid(selected ? kSelectedText : kFrameColour));
    canvas.SetTextColour(text);
    plat::Rect label{mark.right + 5, rect.top, rect.right - 2, rect.bottom};
    canvas.DrawText(entry.label, label,
                    plat::text_format::kVerticalCentre | plat::text_format::kSingleLine |
                        plat::text_format::kNoPrefix);
  }
}

// The selection changes and is repainted even for row -1, which clears it; only a real row sends
// its link.
void Choose(plat::Window box, BoxState& state, int row) {
  state.current = row;
  plat::Invalidate(box, nullptr, false);
  if (row < 0) return;
  // The pointer sent points into this copy, which lives until Choose returns.
  std::string link = state.entries[static_cast<std::size_t>(row)].link;
  if (plat::Window main = plat::FindWindow(kMainWindowClassName)) {
    SendNotify(main, static_cast<int>(media_marks::kFollowLink),
               reinterpret_cast<plat::SecondParam>(link.c_str()));
  }
}

plat::Answer BoxProcedure(plat::Window box, std::uint32_t message, plat::FirstParam first,
                          plat::SecondParam second) {
  // The slot is read without StateOf because only this class uses this procedure; it is 0 until
  // MakeMediaMarksBox stores the state, so earlier messages go to the default procedure.
  BoxState* state = reinterpret_cast<BoxState*>(plat::WindowSlot(box));
  switch (message) {
    case plat::msg::kPaint:
      if (state) {
        PaintBox(box, *state);
        return 0;
      }
      break;
    case plat::msg::kLeftDown:
      if (state) {
        int row = RowAt(box, *state, plat::PointOf(second));
        if (row >= 0) Choose(box, *state, row);
        return 0;
      }
      break;
    // Selects the first entry whose link matches, ignoring one leading '#' on either side; no
    // match clears the selection. Answers 1 when found, else 0.
    case media_marks::kSelectLink:
      if (state) {
        const char* link = reinterpret_cast<const char*>(second);
        int found = -1;
        for (std::size_t i = 0; link && i < state->entries.size(); ++i) {
          if (WithoutHash(state->entries[i].link) == WithoutHash(link)) {
            found = static_cast<int>(i);
            break;
          }
        }
        state->current = found;
        plat::Invalidate(box, nullptr, false);
        return found >= 0 ? 1 : 0;
      }
      break;
    case media_marks::kMarkFound:
      // The record is a 4-byte topic followed by a label of up to kFoundRecordSize - 4 bytes,
      // which need not end in a null, hence strnlen.
      if (state && second) {
        const auto* record = reinterpret_cast<const unsigned char*>(second);
        std::int32_t topic = 0;
        std::memcpy(&topic, record, sizeof topic);
        // Marks for another article, or any mark that arrives before the box knows its topic, are
        // ignored.
        if (topic != state->topic || state->topic < 0) return 0;
        const char* label = reinterpret_cast<const char*>(record + 4);
        std::string_view text(label,
                              ::strnlen(label, media_marks::kFoundRecordSize - sizeof topic));
        int marked = 0;
        // Every entry with exactly this label is marked, and the answer is how many were.
        for (MediaMark& entry : state->entries) {
          if (entry.label == text) {
            entry.found = true;
            ++marked;
          }
        }
        if (marked) plat::Invalidate(box, nullptr, false);
        return marked;
      }
      break;
    case kEmbeddedTopicMessage:
      if (state) state->topic = static_cast<std::int32_t>(first);
      return 0;
    case plat::msg::kDestroy:
      // The slot is cleared before the state is freed, so any later message finds no state.
      plat::SetWindowSlot(box, 0);
      delete state;
      return 0;
    default:
      break;
  }
  return plat::DefaultProcedure(box, message, first, second);
}

}  // namespace

// Reads "label|link;label|link": "Intro|#a1;Coda|#b2" gives two marks. Pieces without a bar or
// with an empty label are skipped, and the split is at the first bar, so a link may contain '|'.
std::vector<MediaMark> ParseMediaMarks(std::string_view parameter) {
  std::vector<MediaMark> marks;
  while (!parameter.empty()) {
    std::size_t end = parameter.find(';');
    std::string_view piece = parameter.substr(0, end);
    parameter = end == std::string_view::npos ? std::string_view() : parameter.substr(end + 1);
    std::size_t bar = piece.find('|');
    if (bar == std::string_view::npos || bar == 0) continue;
    marks.push_back({std::string(piece.substr(0, bar)), std::string(piece.substr(bar + 1))});
  }
  return marks;
}

const std::vector<MediaMark>* MediaMarksOf(plat::Window box) {
  BoxState* state = StateOf(box);
  return state ? &state->entries : nullptr;
}

int CurrentMediaMark(plat::Window box) {
  BoxState* state = StateOf(box);
  return state ? state->current : -1;
}

void SetMediaMarksTopic(plat::Window box, std::int32_t topic) {
  if (BoxState* state = StateOf(box)) state->topic = topic;
}

plat::Window MakeMediaMarksBox(plat::Window parent, std::string_view parameter,
                               const plat::Rect& frame) {
  plat::WindowClassInfo info;
  info.name = kMediaMarksClassName;
  info.procedure = &BoxProcedure;
  info.cursor = plat::CursorShape::Hand;
  // The class is registered on every call, before a window of that class is made.
  plat::RegisterWindowClass(info);
  plat::WindowCreateInfo create;
  create.className = kMediaMarksClassName;
  create.style = plat::window_style::kChild | plat::window_style::kClipSiblings;
  create.frame = frame;
  create.parent = parent;
  plat::Window box = plat::CreateWindow(create);
  if (!box) return box;
  // The state is attached only once the window exists; from then on the window owns it until
  // kDestroy deletes it.
  auto state = std::make_unique<BoxState>();
  state->entries = ParseMediaMarks(parameter);
  plat::SetWindowSlot(box, reinterpret_cast<std::uintptr_t>(state.release()));
  return box;
}

}  // namespace lexo
