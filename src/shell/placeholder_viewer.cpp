// Until the viewer's own windows exist: one plain window that says so, with a help button, a
// save-file chooser and an exit button, ending on the host's close button.
#include <memory>

#include "plat/automation.h"
#include "plat/cp1251.h"
#include "plat/file_chooser.h"
#include "plat/font.h"
#include "plat/help.h"
#include "plat/input.h"
#include "plat/message_box.h"
#include "plat/messages.h"
#include "plat/paint.h"
#include "plat/path.h"
#include "plat/profile.h"
#include "plat/runtime.h"
#include "plat/window.h"
#include "shell/launch.h"

namespace lexo {
namespace {

using namespace plat::cp1251::literals;

// The same name is registered as the window class, given to CreateWindow, and matched by
// PlaceholderLocator::DialogShown, so scripts address this window as dialog "xPlaceholder".
constexpr std::string_view kClass = "xPlaceholder";
constexpr plat::Size kWindowSize{560, 300};
constexpr plat::Colour kFace = 0x00F4EEE8;  // 0x00BBGGRR
constexpr plat::Colour kBand = 0x00804A1E;
constexpr plat::Colour kButtonFace = 0x00E0D6CC;
// Passed as the context to ShowHelp when HELP is pressed.
constexpr std::uint32_t kTitleContext = 2;

// One table drives painting, hit testing and the script locator, so a row added to kButtons is
// drawn, clickable and scriptable, but Press must also know its name.
struct Button {
  std::string_view name;  // as the automation locator knows it
  std::string_view label;
  plat::Rect rect;  // client coordinates
};

// The buttons share the band y 232 to 264, below the body text rect that ends at 220, and none
// overlap, so a click lands on at most one.
const Button kButtons[] = {
    {"HELP", "Справка"_cp, {40, 232, 180, 264}},
    {"SAVE", "Сохранить..."_cp, {210, 232, 350, 264}},
    {"EXIT", "Выход"_cp, {380, 232, 520, 264}},
};

// A new font object is built on each call; every paint builds two.
std::shared_ptr<const plat::Font> MakeFont(int height, int weight) {
  plat::FontDescription description;
  description.height = -height;
  description.weight = weight;
  description.face = "Arial Cyr";
  description.charset = 204;
  return plat::Font::Create(description);
}

// Paints the whole client area itself, which the class's null background brush relies on; later
// steps draw over earlier ones.
void Paint(plat::Window window) {
  plat::PaintScope scope(window);
  plat::Canvas& canvas = scope.GetCanvas();
  plat::Rect client = plat::ClientRect(window);
  canvas.FillRect(client, plat::Brush::Solid(kFace));
  canvas.FrameRect(client, plat::Brush::Solid(kBand));
  // A 40-pixel band across the top, drawn after the frame, so it covers the frame's top edge.
  canvas.FillRect({0, 0, client.right, 40}, plat::Brush::Solid(kBand));
  // Transparent mode keeps text from painting boxes over the band and the button faces.
  canvas.SetBackMode(plat::BackgroundMode::Transparent);
  canvas.SelectFont(MakeFont(16, 700));
  canvas.SetTextColour(0x00FFFFFF);
  using namespace plat::text_format;
  // Inset 16 pixels each side: in a 560-wide client the title runs from x 16 to 544, using the
  // window's own text.
  plat::Rect band{16, 0, client.right - 16, 40};
  canvas.DrawText(plat::WindowText(window), band, kSingleLine | kVerticalCentre | kNoPrefix);
  canvas.SelectFont(MakeFont(13, 400));
  canvas.SetTextColour(0x00202020);
  // In a 560-wide client the body runs from x 32 to 528 and stops at y 220, above the buttons.
  plat::Rect body{32, 64, client.right - 32, 220};
  canvas.DrawText(
      "Окна энциклопедии ещё не построены: здесь пока только основа программы - экран, "
      "мышь, клавиатура, звук, буфер обмена, справка и сценарии.\r\n\r\n"
      "Кнопка закрытия окна завершает работу."_cp,
      body, kWordBreak | kNoPrefix);
  // The labels reuse the 13-pixel font and dark text colour still selected from the body text.
  for (const Button& button : kButtons) {
    canvas.FillRect(button.rect, plat::Brush::Solid(kButtonFace));
    canvas.FrameRect(button.rect, plat::Brush::Solid(kBand));
    plat::Rect label = button.rect;
    canvas.DrawText(button.label, label, kSingleLine | kCentre | kVerticalCentre | kNoPrefix);
  }
}

// Only reports the chosen path in a message box; nothing is written to disk.
void AskToSave(plat::Window window) {
  plat::SaveFileRequest request;
  request.owner = window;
  request.title = "Сохранить рисунок"_cp;
  request.initialFolder = plat::ExecutableFolder() + "help\\";
  request.suggestedName = "screen.bmp";
  request.defaultExtension = "bmp";
  request.filters.push_back({std::string("Рисунки (*.bmp)"_cp), "*.bmp"});
  // An empty result, as from a cancelled chooser, shows no box.
  if (std::optional<std::string> chosen = plat::AskSaveFile(request)) {
    plat::ShowMessageBox(std::string("Выбран файл "_cp) + *chosen, "Сохранение"_cp,
                         plat::message_box::kIconInformation);
  }
}

// Unknown names do nothing. EXIT posts kClose instead of destroying the window, so it takes the
// same path as the host's close button.
void Press(plat::Window window, std::string_view name) {
  if (name == "HELP") {
    plat::ShowHelp(plat::ExecutableFolder() + "help.hlp", kTitleContext, plat::HelpStyle::Popup);
  } else if (name == "SAVE") {
    AskToSave(window);
  } else if (name == "EXIT") {
    plat::PostMessage(window, plat::msg::kClose);
  }
}

plat::Answer Procedure(plat::Window window, std::uint32_t code, plat::FirstParam first,
                       plat::SecondParam second) {
  switch (code) {
    case plat::msg::kPaint:
      Paint(window);
      return 0;
    case plat::msg::kLeftUp: {
      // Client coordinates, the same space as Button::rect.
      plat::Point at = plat::PointOf(second);
      for (const Button& button : kButtons) {
        if (button.rect.Contains(at)) Press(window, button.name);
      }
      return 0;
    }
    case plat::msg::kKeyDown:
      // The control key's state is read at the time the key message is handled.
      if (first == plat::key::kF1) Press(window, "HELP");
      if (first == 'S' && plat::IsKeyDown(plat::key::kControl)) Press(window, "SAVE");
      return 0;
    case plat::msg::kActivate:
      // Keys reach the window again once a box over it has gone.
      if (first != 0) plat::SetFocus(window);
      return 0;
    // Destroying here leads to kDestroy, which posts the quit that ends RunViewer's loop with
    // kExitNormal.
    case plat::msg::kClose:
      plat::DestroyWindow(window);
      return 0;
    case plat::msg::kDestroy:
      plat::PostQuit(kExitNormal);
      return 0;
    default:
      return plat::DefaultProcedure(window, code, first, second);
  }
}

// Names the window's buttons for scripts: dialog "xPlaceholder", objects HELP, SAVE and EXIT.
class PlaceholderLocator final : public plat::automation::Locator {
 public:
  explicit PlaceholderLocator(plat::Window window) : window_(window) {}
  bool DialogShown(std::string_view dialog) override {
    return dialog == kClass && plat::IsWindowVisible(window_);
  }
  // Member requests always fail because this window has no radio groups.
  std::optional<Place> Object(std::string_view dialog, std::string_view object,
                              std::optional<int> member) override {
    if (!DialogShown(dialog) || member) return std::nullopt;
    for (const Button& button : kButtons) {
      if (button.name != object) continue;
      // Client rects are moved to screen coordinates: with the client origin at (232, 234), HELP
      // becomes {272, 466, 412, 498}.
      plat::Point origin = plat::ClientToScreen(window_, {0, 0});
      return Place{button.rect.Offset(origin.x, origin.y), true, plat::IsWindowEnabled(window_)};
    }
    return std::nullopt;
  }
  std::optional<plat::Rect> Row(std::string_view, std::string_view, std::string_view) override {
    return std::nullopt;
  }

 private:
  plat::Window window_;
};

}  // namespace

// The launch options are not used by this viewer.
int RunViewer(const LaunchOptions& options) {
  (void)options;
  // One copy per settings folder: parallel scripted runs never block each other.
  std::optional<plat::SingleInstanceLock> lock =
      plat::SingleInstanceLock::Acquire(plat::cp1251::ToUtf8(plat::SettingsFolder()));
  // A second copy for the same settings folder ends here with kExitSecondCopy.
  if (!lock) return kExitSecondCopy;
  plat::RegisterWindowClass(
      {std::string(kClass), 0, plat::CursorShape::Arrow, plat::Brush::Null(), &Procedure});
  plat::Rect area = plat::WorkArea();
  // Centred in the work area: for {0, 0, 1024, 768} the window's left is (1024 - 560) / 2 = 232
  // and its top is (768 - 300) / 2 = 234.
  int left = (area.left + area.right - kWindowSize.width) / 2;
  int top = (area.top + area.bottom - kWindowSize.height) / 2;
  plat::WindowCreateInfo create;
  create.className = std::string(kClass);
  create.text = "Агониады. Энциклопедия спорта"_cp;
  create.style = plat::window_style::kPopup | plat::window_style::kVisible;
  create.frame = {left, top, left + kWindowSize.width, top + kWindowSize.height};
  plat::Window window = plat::CreateWindow(create);
  // A failed creation also returns kExitSecondCopy.
  if (!window) return kExitSecondCopy;
  plat::SetMainWindow(window);
  plat::SetActiveWindow(window);
  plat::SetFocus(window);
  PlaceholderLocator locator(window);
  // The locator lives on this stack frame, so it is cleared before RunViewer returns.
  plat::automation::SetLocator(&locator);
  plat::Message message;
  int status = kExitNormal;
  while (true) {
    // TakeMessage reports false on the quit message, whose first parameter carries the code given
    // to PostQuit.
    if (!plat::TakeMessage(message)) {
      status = static_cast<int>(message.first);
      break;
    }
    plat::TranslateKeys(message);
    plat::Dispatch(message);
  }
  plat::automation::SetLocator(nullptr);
  // kClose may already have destroyed the window; the IsWindow check avoids destroying it twice.
  if (plat::IsWindow(window)) plat::DestroyWindow(window);
  return status;
}

}  // namespace lexo
