// The still intro window.
#include "mainwin/intro_window.h"

#include "plat/input.h"
#include "plat/messages.h"
#include "shell/folders.h"

namespace lexo {

// Null when logo.bmp does not load or is empty, or when the window is not created.
std::unique_ptr<IntroWindow> IntroWindow::Create(plat::Window owner) {
  auto picture = std::make_unique<Bitmap>();
  if (!picture->Load(InProgramDir("logo.bmp"), false) || picture->IsEmpty()) return nullptr;
  std::unique_ptr<IntroWindow> intro(new IntroWindow(std::move(picture)));
  plat::Size screen = plat::ScreenSize();
  int width = intro->picture_->Width();
  int height = intro->picture_->Height();
  // Centred on the screen: a 400x300 picture on a 1024x768 screen gives left 312, top 234, right
  // 712 and bottom 534.
  plat::Rect frame{(screen.width - width) / 2, (screen.height - height) / 2, 0, 0};
  frame.right = frame.left + width;
  frame.bottom = frame.top + height;
  intro->CreateOwnWindow(kIntroClassName, "",
                         plat::window_style::kPopup | plat::window_style::kVisible, 0, frame,
                         owner);
  if (!intro->Handle()) return nullptr;
  intro->Update();
  return intro;
}

IntroWindow::IntroWindow(std::unique_ptr<Bitmap> picture)
    : DefaultWindowClass(kIntroClassName, nullptr, plat::CursorShape::Arrow, 0, 0),
      picture_(std::move(picture)) {}

IntroWindow::~IntroWindow() {
  Destroy();
}

// Answering 1 skips the erase; OnPaint covers the whole window with the bitmap.
Answer IntroWindow::OnEraseBackground(FirstParam, SecondParam) {
  return 1;
}

Answer IntroWindow::OnPaint(FirstParam, SecondParam) {
  plat::PaintScope scope(window_);
  picture_->Blit(scope.GetCanvas(), 0, 0, -1, -1, 0, 0);
  return 0;
}

// Destroying the window ends ShowIntroStill's loop, which runs while IsWindow holds.
Answer IntroWindow::OnCommand(FirstParam, SecondParam) {
  plat::DestroyWindow(window_);
  return 0;
}

// Runs its own loop until the window is gone or a click or key comes; mouse capture sends clicks
// anywhere to this window. The window object is destroyed when `intro` goes out of scope.
bool ShowIntroStill(plat::Window owner) {
  std::unique_ptr<IntroWindow> intro = IntroWindow::Create(owner);
  if (!intro) return false;
  plat::Window window = intro->Handle();
  plat::SetFocus(window);
  plat::SetCapture(window);
  plat::Message message;
  while (plat::IsWindow(window)) {
    // Waits rather than spinning while the queue is empty.
    if (!plat::NextMessage(message)) {
      plat::WaitForMessage();
      continue;
    }
    // Posted again with the same exit code so that the outer message loop also ends.
    if (message.code == plat::msg::kQuit) {
      plat::PostQuit(static_cast<int>(message.first));
      break;
    }
    bool ends = message.code == plat::msg::kLeftDown || message.code == plat::msg::kRightDown ||
                message.code == plat::msg::kMiddleDown || message.code == plat::msg::kKeyDown ||
                message.code == plat::msg::kSystemKeyDown;
    // The click or key that ends the still is consumed, not dispatched.
    if (ends) break;
    plat::TranslateKeys(message);
    plat::Dispatch(message);
  }
  // The capture is released only if the intro still holds it.
  if (plat::CaptureWindow() == window) plat::ReleaseCapture();
  if (owner) plat::SetFocus(owner);
  return true;
}

}  // namespace lexo
