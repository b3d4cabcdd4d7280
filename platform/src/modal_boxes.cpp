// The layer's own modal windows: the message box and the pop-up menus, drawn plainly with a
// Cyrillic interface font, each running a nested message loop.
#include <algorithm>
#include <functional>

#include "plat/cp1251.h"
#include "plat/font.h"
#include "plat/input.h"
#include "plat/menu.h"
#include "plat/message_box.h"
#include "plat/messages.h"
#include "plat/paint.h"
#include "window_manager.h"

namespace plat {

using namespace cp1251::literals;
using wm::Manager;

namespace {

constexpr std::string_view kMessageBoxClass = "#MessageBox";
constexpr std::string_view kMenuClass = "#PopupMenu";

constexpr Colour kFace = 0x00F0F0F0;
constexpr Colour kEdge = 0x00606060;
constexpr Colour kCaptionBar = 0x00804A1E;  // 0x00BBGGRR: a dark blue
constexpr Colour kHighlight = 0x00D77800;
constexpr Colour kGreyText = 0x00A0A0A0;
constexpr int kCaptionHeight = 22;
constexpr int kMenuItemHeight = 20;
constexpr int kMenuSeparatorHeight = 8;

}  // namespace

namespace wm {

// ---- nested loop ----

// Runs until `finished`; `filter` may take messages before they are dispatched. A quit
// request ends the loop and is posted again for the loop outside.
void RunNestedLoop(wm::ModalFrame& frame, const std::function<bool()>& finished,
                   const std::function<bool(const Message&)>& filter) {
  Manager& m = wm::Get();
  // The frame stays pushed for the whole loop and is popped on both exits, the normal end and a
  // quit.
  m.modalStack.push_back(&frame);
  while (!finished()) {
    Message message;
    if (NextMessage(message, true)) {
      if (message.code == msg::kQuit) {
        // Reposting the quit lets the outer loop end too; otherwise the modal loop would swallow
        // it.
        PostQuit(static_cast<int>(message.first));
        break;
      }
      // A filter returning true consumes the message: it is neither translated nor dispatched.
      if (filter && filter(message)) continue;
      TranslateKeys(message);
      Dispatch(message);
      continue;
    }
    // With no message waiting, the backend may answer the modal itself; if it does, finished is
    // checked again before any wait.
    if (wm::Get().backend->AnswerModal(frame.view)) continue;
    WaitForMessage();
  }
  wm::Get().modalStack.pop_back();
}

}  // namespace wm

namespace {

using wm::RunNestedLoop;

// ---- message box ----

struct BoxState {
  std::string text;
  std::string caption;
  std::uint32_t flags = 0;
  Rect textRect;
  std::vector<Rect> buttons;
  std::vector<std::string> labels;
  std::vector<int> answers;
  int defaultButton = 0;
  // Index of the button held down by the mouse, -1 when none.
  int pressed = -1;
  // Stays OK if the loop ends without Finish, for example when the box window is destroyed.
  int answer = message_box::kAnswerOk;
  bool done = false;

  void Finish(int index) {
    // index must be a valid button index.
    answer = answers[static_cast<std::size_t>(index)];
    done = true;
  }
  // Escape answers the last button: OK, or No.
  void Dismiss() { Finish(static_cast<int>(answers.size()) - 1); }
  // p is in client coordinates, the same space as the button rectangles.
  int ButtonAt(Point p) const {
    for (std::size_t i = 0; i < buttons.size(); ++i) {
      if (buttons[i].Contains(p)) return static_cast<int>(i);
    }
    return -1;
  }
};

BoxState* BoxOf(Window window) {
  // The slot holds a pointer to a BoxState living in RunMessageBox's frame; RunMessageBox zeroes
  // the slot before destroying the window.
  return reinterpret_cast<BoxState*>(WindowSlot(window));
}

void DrawFrameBox(Canvas& canvas, const Rect& r, Colour fill, Colour edge) {
  canvas.FillRect(r, Brush::Solid(fill));
  canvas.FrameRect(r, Brush::Solid(edge));
}

void PaintBox(Window window, BoxState& box, Canvas& canvas) {
  Rect client = ClientRect(window);
  canvas.SelectFont(wm::LayerFont());
  DrawFrameBox(canvas, client, kFace, kEdge);
  // The caption bar fills the inner width under the one-pixel frame, rows 1 up to kCaptionHeight.
  canvas.FillRect({1, 1, client.right - 1, kCaptionHeight}, Brush::Solid(kCaptionBar));
  canvas.SetBackMode(BackgroundMode::Transparent);
  canvas.SetTextColour(0x00FFFFFF);
  Rect caption{8, 1, client.right - 8, kCaptionHeight};
  canvas.DrawText(box.caption, caption,
                  text_format::kSingleLine | text_format::kVerticalCentre | text_format::kNoPrefix);
  if (box.flags & (message_box::kIconWarning | message_box::kIconInformation)) {
    // Only an exact match of the masked icon field with kIconWarning draws the warning mark; any
    // other icon flag draws the information mark.
    bool warning = (box.flags & 0x70) == message_box::kIconWarning;
    // The icon is 24 pixels square, left of the text and aligned with its top; RunMessageBox
    // leaves a 52-pixel text margin for it.
    Rect icon{14, box.textRect.top, 14 + 24, box.textRect.top + 24};
    DrawFrameBox(canvas, icon, warning ? 0x0000C0F0 : 0x00C07020, kEdge);
    canvas.SetTextColour(warning ? 0 : 0x00FFFFFF);
    canvas.DrawText(warning ? "!" : "i", icon,
                    text_format::kSingleLine | text_format::kCentre | text_format::kVerticalCentre);
  }
  canvas.SetTextColour(0);
  Rect text = box.textRect;
  canvas.DrawText(box.text, text, text_format::kWordBreak | text_format::kNoPrefix);
  for (std::size_t i = 0; i < box.buttons.size(); ++i) {
    bool down = box.pressed == static_cast<int>(i);
    Rect button = box.buttons[i];
    DrawFrameBox(canvas, button, down ? 0x00D8D8D8 : 0x00FAFAFA, kEdge);
    // The default button gets a second, inner frame.
    if (static_cast<int>(i) == box.defaultButton) {
      canvas.FrameRect({button.left + 1, button.top + 1, button.right - 1, button.bottom - 1},
                       Brush::Solid(kEdge));
    }
    // A pressed label is shifted one pixel right and down.
    Rect label = down ? button.Offset(1, 1) : button;
    canvas.DrawText(box.labels[i], label,
                    text_format::kSingleLine | text_format::kCentre | text_format::kVerticalCentre);
  }
}

Answer BoxProcedure(Window window, std::uint32_t code, FirstParam first, SecondParam second) {
  BoxState* box = BoxOf(window);
  // Before the slot is set, and after it is zeroed, the window acts as a plain default window.
  if (!box) return DefaultProcedure(window, code, first, second);
  switch (code) {
    case msg::kEraseBackground:
      PaintBox(window, *box, *reinterpret_cast<Canvas*>(first));
      return 1;
    case msg::kHitTest: {
      Point p = ScreenToClient(window, PointOf(second));
      // The top kCaptionHeight rows report as caption, the rest as client, so default handling
      // treats the strip as the box's caption.
      return static_cast<Answer>(p.y < kCaptionHeight ? HitArea::Caption : HitArea::Client);
    }
    case msg::kLeftDown: {
      int index = box->ButtonAt(PointOf(second));
      if (index >= 0) {
        box->pressed = index;
        // Capture keeps the release coming to the box even if the pointer leaves it.
        SetCapture(window);
        Invalidate(window, &box->buttons[static_cast<std::size_t>(index)], true);
      }
      return 0;
    }
    case msg::kLeftUp:
      if (box->pressed >= 0) {
        int index = box->pressed;
        box->pressed = -1;
        ReleaseCapture();
        Invalidate(window, &box->buttons[static_cast<std::size_t>(index)], true);
        // The answer is taken only if the release lands on the button that was pressed; releasing
        // elsewhere just cancels the press.
        if (box->ButtonAt(PointOf(second)) == index) box->Finish(index);
      }
      return 0;
    case msg::kKeyDown:
      if (first == static_cast<FirstParam>(key::kEnter) ||
          first == static_cast<FirstParam>(key::kSpace)) {
        box->Finish(box->defaultButton);
      } else if (first == static_cast<FirstParam>(key::kEscape)) {
        box->Dismiss();
      }
      return 0;
    case msg::kClose:
      // Closing the box answers the same as Escape.
      box->Dismiss();
      return 0;
    default:
      return DefaultProcedure(window, code, first, second);
  }
}

// ---- menus ----

struct MenuState {
  const PopupMenu* menu = nullptr;
  std::vector<Rect> items;  // client coordinates
  // Index of the highlighted row, -1 for none.
  int hot = -1;
};

MenuState* MenuOf(Window window) {
  return reinterpret_cast<MenuState*>(WindowSlot(window));
}

bool Selectable(const MenuState& state, int index) {
  // Out-of-range indices, including -1, are not selectable, so callers can pass state.hot
  // unchecked.
  if (index < 0 || index >= static_cast<int>(state.items.size())) return false;
  const MenuItem& item = state.menu->Items()[static_cast<std::size_t>(index)];
  return !item.separator && item.enabled;
}

Answer MenuProcedure(Window window, std::uint32_t code, FirstParam first, SecondParam second) {
  MenuState* state = MenuOf(window);
  // Only painting is handled here; input is taken by RunMenu's filter before dispatch.
  if (!state || code != msg::kEraseBackground) return DefaultProcedure(window, code, first, second);
  Canvas& canvas = *reinterpret_cast<Canvas*>(first);
  Rect client = ClientRect(window);
  canvas.SelectFont(wm::LayerFont());
  DrawFrameBox(canvas, client, kFace, kEdge);
  canvas.SetBackMode(BackgroundMode::Transparent);
  for (std::size_t i = 0; i < state->items.size(); ++i) {
    const MenuItem& item = state->menu->Items()[i];
    Rect r = state->items[i];
    if (item.separator) {
      // A separator is a one-pixel grey line across the middle of its row.
      int y = (r.top + r.bottom) / 2;
      canvas.FillRect({r.left + 4, y, r.right - 4, y + 1}, Brush::Solid(kGreyText));
      continue;
    }
    bool hot = static_cast<int>(i) == state->hot;
    if (hot) canvas.FillRect(r, Brush::Solid(kHighlight));
    // Disabled grey wins over highlight; a hot enabled row is white on the highlight colour.
    canvas.SetTextColour(!item.enabled ? kGreyText : hot ? 0x00FFFFFF : 0);
    Rect text{r.left + 20, r.top, r.right - 8, r.bottom};
    canvas.DrawText(
        item.text, text,
        text_format::kSingleLine | text_format::kVerticalCentre | text_format::kNoPrefix);
  }
  return 1;
}

void SetHot(Window window, MenuState& state, int index) {
  if (state.hot == index) return;
  // Both the old and the new hot rows are repainted; -1 entries are skipped.
  for (int i : {state.hot, index}) {
    if (i >= 0) Invalidate(window, &state.items[static_cast<std::size_t>(i)], true);
  }
  state.hot = index;
}

int ItemAt(const MenuState& state, Point client) {
  for (std::size_t i = 0; i < state.items.size(); ++i) {
    if (state.items[i].Contains(client)) return static_cast<int>(i);
  }
  return -1;
}

std::uint32_t RunMenu(const PopupMenu& menu, Point screen, Window owner,
                      std::uint32_t resultMessage) {
  Manager& m = wm::Get();
  // An empty menu returns 0 without showing anything.
  if (menu.Items().empty()) return 0;
  // The active window is sent kCancelMode before the menu takes capture.
  if (Window active = ActiveWindow()) SendMessage(active, msg::kCancelMode);

  MenuState state;
  state.menu = &menu;
  Canvas measure;
  measure.SelectFont(wm::LayerFont());
  int width = 120;
  int y = 2;
  for (const MenuItem& item : menu.Items()) {
    int height = item.separator ? kMenuSeparatorHeight : kMenuItemHeight;
    // Rows stack downward from y = 2; right edges are set once the widest label is known.
    state.items.push_back({2, y, 0, y + height});
    y += height;
    // Width is the widest label plus 48, at least 120; labels 60 and 90 wide give 138.
    if (!item.separator) width = std::max(width, measure.TextExtent(item.text).width + 48);
  }
  for (Rect& r : state.items) r.right = width - 2;
  // Height is the rows plus a 2-pixel border above and below.
  Rect frame{screen.x, screen.y, screen.x + width, screen.y + y + 2};
  Rect work = WorkArea();
  // Pushed back inside the work area; the left and top checks run last, so they win when the menu
  // is larger than the area.
  if (frame.right > work.right) frame = frame.Offset(work.right - frame.right, 0);
  if (frame.bottom > work.bottom) frame = frame.Offset(0, work.bottom - frame.bottom);
  if (frame.left < work.left) frame = frame.Offset(work.left - frame.left, 0);
  if (frame.top < work.top) frame = frame.Offset(0, work.top - frame.top);

  Window window = CreateWindow({std::string(kMenuClass), "", window_style::kPopup,
                                extended_style::kTopmost, frame, owner, 0, nullptr});
  if (!window) return 0;
  // state lives in this frame; the window is destroyed before RunMenu returns.
  SetWindowSlot(window, reinterpret_cast<std::uintptr_t>(&state));
  PlaceRequest request;
  request.order = ZOrder::Topmost;
  request.noActivate = true;
  request.show = true;
  PlaceWindow(window, request);
  // With capture set, mouse messages come to the menu window, so a click outside arrives here with
  // a point outside the client rectangle.
  SetCapture(window);

  wm::ModalFrame modal;
  modal.view.kind = ModalView::Kind::Menu;
  modal.view.window = window;
  for (const MenuItem& item : menu.Items()) {
    // The backend sees the items as one '|'-joined string, separators as "-", plus their screen
    // rectangles.
    if (!modal.view.text.empty()) modal.view.text += '|';
    modal.view.text += item.separator ? "-" : item.text;
  }
  for (const Rect& r : state.items) modal.view.itemRects.push_back(r.Offset(frame.left, frame.top));

  bool done = false;
  std::uint32_t chosen = 0;
  bool moved = false;
  auto choose = [&](int index) {
    // Separators, disabled rows and -1 are ignored, leaving the menu open.
    if (!Selectable(state, index)) return;
    chosen = menu.Items()[static_cast<std::size_t>(index)].id;
    done = true;
  };
  auto filter = [&](const Message& message) {
    // If the menu window is gone, the loop ends and this message is dispatched normally.
    if (!IsWindow(window)) {
      done = true;
      return false;
    }
    switch (message.code) {
      case msg::kMouseMove:
      case msg::kLeftDown:
      case msg::kLeftUp:
      case msg::kRightDown:
      case msg::kRightUp:
      case msg::kLeftDouble:
      case msg::kRightDouble: {
        // Mouse messages for other windows pass through to dispatch.
        if (message.window != window) return false;
        Point p = PointOf(message.second);
        bool inside = ClientRect(window).Contains(p);
        int index = ItemAt(state, p);
        if (message.code == msg::kMouseMove) {
          moved = true;
          SetHot(window, state, Selectable(state, index) ? index : -1);
        } else if (!inside && (message.code == msg::kLeftDown || message.code == msg::kRightDown)) {
          done = true;
        } else if (message.code == msg::kLeftDown || message.code == msg::kLeftDouble) {
          moved = true;
        } else if (message.code == msg::kLeftUp && moved) {
          choose(index);
        }
        return true;
      }
      case msg::kCaptureChanged:
        // Losing capture ends the menu.
        if (message.window == window) done = true;
        return false;
      case msg::kKeyDown:
      case msg::kSystemKeyDown: {
        int code = static_cast<int>(message.first);
        int count = static_cast<int>(state.items.size());
        if (code == key::kEscape) {
          done = true;
        } else if (code == key::kEnter) {
          choose(state.hot);
        } else if (code == key::kDown || code == key::kUp) {
          int step = code == key::kDown ? 1 : -1;
          int index = state.hot;
          for (int tries = 0; tries < count; ++tries) {
            // Wrapping step: from -1, Down gives 0 and Up gives count-1; with 4 items and hot 0,
            // Up gives (0 - 1 + 4) % 4 = 3.
            index = ((index < 0 && step < 0 ? count : index) + step + count) % count;
            if (Selectable(state, index)) break;
          }
          // If no row is selectable after a full cycle, the highlight stays as it was.
          if (Selectable(state, index)) SetHot(window, state, index);
        }
        return true;
      }
      case msg::kChar:
      case msg::kKeyUp:
      case msg::kSystemKeyUp:
      case msg::kSystemChar:
        // The remaining keyboard messages are swallowed, so none reach other windows while the
        // menu is open.
        return true;
      default:
        return false;
    }
  };
  RunNestedLoop(
      modal, [&] { return done || !IsWindow(window); }, filter);

  if (CaptureWindow() == window) {
    m.capture = {};  // the menu ends quietly: nobody else held it
  }
  DestroyWindow(window);
  m.ModalFinished({ModalView::Kind::Menu, modal.view.text, "", 0, chosen});
  // The choice is also posted to the owner as resultMessage, with the id in first.
  if (chosen) PostMessage(owner, resultMessage, chosen, 0);
  return chosen;
}

}  // namespace

// ---- PopupMenu ----

void PopupMenu::AddItem(std::uint32_t id, std::string_view text, bool enabled) {
  items_.push_back({id, std::string(text), false, enabled});
}

void PopupMenu::AddSeparator() {
  // Separators carry id 0 and are skipped by RemoveItem and SetEnabled.
  items_.push_back({0, "", true, true});
}

void PopupMenu::InsertItem(std::size_t position, std::uint32_t id, std::string_view text) {
  // Positions past the end append.
  position = std::min(position, items_.size());
  items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(position),
                {id, std::string(text), false, true});
}

bool PopupMenu::RemoveItem(std::uint32_t id) {
  auto it = std::find_if(items_.begin(), items_.end(),
                         [id](const MenuItem& item) { return !item.separator && item.id == id; });
  if (it == items_.end()) return false;
  items_.erase(it);
  return true;
}

bool PopupMenu::SetEnabled(std::uint32_t id, bool enabled) {
  bool found = false;
  for (MenuItem& item : items_) {
    // Every item with that id is changed, unlike RemoveItem, which removes only the first.
    if (!item.separator && item.id == id) {
      item.enabled = enabled;
      found = true;
    }
  }
  return found;
}

PopupMenu& SharedPopupMenu() {
  static PopupMenu menu;
  return menu;
}

PopupMenu& SystemMenu(Window window) {
  static PopupMenu none;
  wm::WindowRecord* w = wm::Get().Find(window);
  if (!w) {
    // An unknown window gets a shared empty menu, cleared on each such call.
    none.Clear();
    return none;
  }
  // Built once per window on first use; ResetSystemMenu drops it, so the next call rebuilds the
  // default entries.
  if (!w->systemMenu) {
    w->systemMenu = std::make_unique<PopupMenu>();
    PopupMenu& menu = *w->systemMenu;
    menu.AddItem(system_command::kRestore, "Восстановить"_cp);
    menu.AddItem(system_command::kMove, "Переместить"_cp);
    menu.AddItem(system_command::kSize, "Размер"_cp);
    menu.AddItem(system_command::kMinimize, "Свернуть"_cp);
    menu.AddItem(system_command::kMaximize, "Развернуть"_cp);
    menu.AddSeparator();
    menu.AddItem(system_command::kClose, "Закрыть"_cp);
  }
  return *w->systemMenu;
}

void ResetSystemMenu(Window window) {
  if (wm::WindowRecord* w = wm::Get().Find(window)) w->systemMenu.reset();
}

std::uint32_t TrackPopupMenu(const PopupMenu& menu, Point screen, Window owner) {
  // The menu may be changed by whoever handles messages meanwhile: track a copy.
  PopupMenu copy = menu;
  return RunMenu(copy, screen, owner, msg::kCommand);
}

std::uint32_t TrackSystemMenu(Window window, Point screen) {
  wm::WindowRecord* w = wm::Get().Find(window);
  if (!w) return 0;
  PopupMenu& menu = SystemMenu(window);
  bool minimized = w->minimized;
  bool maximized = w->maximized;
  // Enabled states are recomputed from the window's state on every track, overriding earlier
  // SetEnabled calls on these ids.
  menu.SetEnabled(system_command::kRestore, minimized || maximized);
  menu.SetEnabled(system_command::kMove, !maximized);
  menu.SetEnabled(system_command::kSize, false);  // windows have no sizing border of the layer's
  menu.SetEnabled(system_command::kMinimize,
                  (w->style & window_style::kMinimizeBox) != 0 && !minimized);
  menu.SetEnabled(system_command::kMaximize,
                  (w->style & window_style::kMaximizeBox) != 0 && !maximized);
  menu.SetEnabled(system_command::kClose, true);
  // The window may change the menu or destroy itself in response, so the menu is copied only
  // afterwards, and only if the window still exists.
  SendMessage(window, msg::kInitMenu, reinterpret_cast<FirstParam>(&menu), 0);
  if (!IsWindow(window)) return 0;
  // Tracks a copy, since handlers running during the loop could change or drop the window's menu.
  PopupMenu copy = SystemMenu(window);
  return RunMenu(copy, screen, window, msg::kSystemCommand);
}

// ---- message box ----

int RunMessageBox(Window owner, std::string_view text, std::string_view caption,
                  std::uint32_t flags) {
  Manager& m = wm::Get();
  // An owner that no longer exists is treated as none.
  if (owner && !IsWindow(owner)) owner = {};
  if (Window active = ActiveWindow()) SendMessage(active, msg::kCancelMode);

  BoxState box;
  box.text = std::string(text);
  box.caption = std::string(caption);
  box.flags = flags;
  bool withIcon = (flags & (message_box::kIconWarning | message_box::kIconInformation)) != 0;
  Canvas measure;
  measure.SelectFont(wm::LayerFont());
  Rect textSize{0, 0, 360, 0};
  // Fills in textSize with the size of the text word-wrapped to at most 360 pixels.
  measure.DrawText(box.text, textSize,
                   text_format::kWordBreak | text_format::kCalculateRect | text_format::kNoPrefix);
  int textLeft = withIcon ? 52 : 16;
  // Width is the largest of the text plus its margins, the caption plus 32, and 180.
  int width =
      std::max({textSize.Width() + textLeft + 16, measure.TextExtent(box.caption).width + 32, 180});
  int textTop = kCaptionHeight + 14;
  int textHeight = std::max(textSize.Height(), withIcon ? 24 : 0);
  // Height: caption, 14 above the text, the text (at least 24 with an icon), 14, a 24-pixel button
  // row, and 12 below.
  int height = textTop + textHeight + 14 + 24 + 12;
  box.textRect = {textLeft, textTop, textLeft + textSize.Width() + 1, textTop + textHeight};
  if (flags & message_box::kYesNo) {
    box.labels = {std::string("Да"_cp), std::string("Нет"_cp)};
    box.answers = {message_box::kAnswerYes, message_box::kAnswerNo};
    // kDefaultSecond makes No the answer for Enter and Space.
    box.defaultButton = (flags & message_box::kDefaultSecond) ? 1 : 0;
  } else {
    box.labels = {"OK"};
    box.answers = {message_box::kAnswerOk};
  }
  int count = static_cast<int>(box.labels.size());
  // Buttons are 76 wide with 10 between, centred: two buttons make a 162 row, and a 300-wide box
  // puts them at x = 69 and 155.
  int row = count * 76 + (count - 1) * 10;
  width = std::max(width, row + 32);
  for (int i = 0; i < count; ++i) {
    int x = (width - row) / 2 + i * 86;
    box.buttons.push_back({x, height - 12 - 24, x + 76, height - 12});
  }
  Rect work = WorkArea();
  // Centred in the work area, pinned to its top-left corner when larger than the area.
  int left = work.left + std::max(0, (work.Width() - width) / 2);
  int top = work.top + std::max(0, (work.Height() - height) / 2);

  // Modal over its owner, or over everything when system-modal.
  std::vector<Window> disabled;
  auto disable = [&](Window w) {
    if (IsWindow(w) && IsWindowEnabled(w)) {
      EnableWindow(w, false);
      disabled.push_back(w);
    }
  };
  if (flags & message_box::kSystemModal) {
    // System-modal disables every top-level window, otherwise only the owner's top-level; only
    // windows that were enabled are recorded, so only they are re-enabled.
    for (Window t : TopLevelWindows()) disable(t);
  } else if (owner) {
    disable(TopLevelOf(owner));
  }
  std::uint32_t exStyle = (flags & message_box::kSystemModal) ? extended_style::kTopmost : 0;
  Window window = CreateWindow({std::string(kMessageBoxClass),
                                box.caption,
                                window_style::kPopup,
                                exStyle,
                                {left, top, left + width, top + height},
                                owner,
                                0,
                                nullptr});
  if (window) {
    SetWindowSlot(window, reinterpret_cast<std::uintptr_t>(&box));
    ShowWindow(window, ShowMode::Show);
    wm::ModalFrame modal;
    modal.view = {ModalView::Kind::MessageBox, box.text, box.caption, window, {}, {}};
    for (const Rect& r : box.buttons) modal.view.itemRects.push_back(r.Offset(left, top));
    // No filter: the box's own procedure handles input, and the loop ends on an answer or when the
    // window dies.
    RunNestedLoop(modal, [&] { return box.done || !IsWindow(window); }, {});
  }
  // Re-enabled whether or not the box window could be created.
  for (Window w : disabled) EnableWindow(w, true);
  if (window) {
    // The slot is zeroed before destruction, so messages sent during it find no box state.
    SetWindowSlot(window, 0);
    DestroyWindow(window);
  }
  // Activation goes back to the owner if it still exists.
  if (owner && IsWindow(owner)) SetActiveWindow(owner);
  m.ModalFinished({ModalView::Kind::MessageBox, box.text, box.caption, flags,
                   static_cast<std::uint32_t>(box.answer)});
  // kAnswerOk when the box window could not be created.
  return box.answer;
}

namespace wm {

void RegisterInternalClasses() {
  RegisterWindowClass(
      {std::string(kMessageBoxClass), 0, CursorShape::Arrow, Brush::Null(), &BoxProcedure});
  RegisterWindowClass(
      {std::string(kMenuClass), 0, CursorShape::Arrow, Brush::Null(), &MenuProcedure});
  RegisterScrollBarClass();
  RegisterChooserClass();
  RegisterPlaceholderClass();
}

std::shared_ptr<const Font> LayerFont() {
  // Created on first use and shared by every caller afterwards.
  static std::shared_ptr<const Font> font = [] {
    FontDescription parameters;
    parameters.height = -12;
    parameters.face = "Arial Cyr";
    parameters.charset = 204;
    return Font::Create(parameters);
  }();
  return font;
}

}  // namespace wm
}  // namespace plat
