// Object tests on a dialog opened from a section written in the test; the dialog records
// every notification its objects send it.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "dialogs/popup_window.h"
#include "plat/headless.h"
#include "plat/input.h"
#include "support/dialog_fixture.h"

namespace lexo::testing {

// A skin of one colour.
inline void WriteSolidSkin(const std::string& path, int width, int height, plat::Colour colour) {
  WriteBmp(path, width, height, [colour](int, int) { return colour; });
}

// A skin whose columns of `faceWidth` pixels are the given colours, one per face.
inline void WriteColumnsSkin(const std::string& path, int faceWidth, int height,
                             std::vector<plat::Colour> faces) {
  int width = faceWidth * static_cast<int>(faces.size());
  WriteBmp(path, width, height, [faceWidth, faces](int x, int) {
    return faces[static_cast<std::size_t>(x / faceWidth)];
  });
}

// The dialog of a test: every notification it gets is kept before the base handles it.
class RecordingDialog : public PopupWindow {
 public:
  using PopupWindow::PopupWindow;
  struct Note {
    std::uint32_t code;
    plat::SecondParam value;
  };
  std::vector<Note> notes;
  std::function<bool(std::uint32_t, plat::SecondParam)> intercept;

  Answer OnNotify(std::uint32_t code, plat::SecondParam value) override {
    notes.push_back({code, value});
    if (intercept && intercept(code, value)) return 0;
    return PopupWindow::OnNotify(code, value);
  }
  std::vector<std::uint32_t> Codes() const {
    std::vector<std::uint32_t> codes;
    for (const Note& note : notes) codes.push_back(note.code);
    return codes;
  }
  int Count(std::uint32_t code) const {
    int n = 0;
    for (const Note& note : notes) n += note.code == code ? 1 : 0;
    return n;
  }
  bool Saw(std::uint32_t code) const { return Count(code) > 0; }
};

inline constexpr const char* kTestDialogClass = "xObjectTestDialog";

class ObjectScreen : public DialogTest {
 protected:
  void TearDown() override {
    dialog.reset();
    DialogTest::TearDown();
  }

  std::string DataPath(const std::string& name) const { return Data(name); }
  void WriteDescription(const std::string& utf8) { Describe(utf8); }

  // Opens the section of the description file as a shown, active dialog.
  RecordingDialog& Open(const std::string& section) {
    PopupCreateInfo record;
    record.file = Description();
    record.section = section;
    record.windowClass = kTestDialogClass;
    record.classStyle |= plat::class_style::kDoubleClicks;
    record.window = {0, 0, 400, 300};
    dialog = std::make_unique<RecordingDialog>(kTestDialogClass, record, owner_->Handle());
    plat::ShowWindow(dialog->Handle(), plat::ShowMode::Normal);
    Run();
    dialog->notes.clear();
    return *dialog;
  }

  plat::Point Screen(plat::Point client) const {
    return plat::ClientToScreen(dialog->Handle(), client);
  }
  void Move(plat::Point client) { MoveTo(dialog->Handle(), client); }
  void Press(plat::Point client) {
    MoveTo(dialog->Handle(), client);
    DialogTest::Press(dialog->Handle(), client);
  }
  void Release(plat::Point client) { DialogTest::Release(dialog->Handle(), client); }
  void Click(plat::Point client) {
    Press(client);
    Release(client);
  }
  // The virtual clock in steps of the platform's shortest timer period, so that timers
  // started on the way run as they would.
  static void Wait(std::uint32_t ms) {
    for (std::uint32_t done = 0; done < ms; done += plat::kMinimumTimerPeriod) {
      DialogTest::Wait(std::min<std::uint32_t>(plat::kMinimumTimerPeriod, ms - done));
    }
  }
  void Key(int key) {
    plat::headless::KeyPress(key);
    Run();
  }
  void ControlKey(int key) {
    plat::headless::KeyDown(plat::key::kControl);
    plat::headless::KeyPress(key);
    plat::headless::KeyUp(plat::key::kControl);
    Run();
  }
  void ShiftKey(int key) {
    plat::headless::KeyDown(plat::key::kShift);
    plat::headless::KeyPress(key);
    plat::headless::KeyUp(plat::key::kShift);
    Run();
  }
  plat::Colour Pixel(plat::Point client) const { return At(dialog->Handle(), client); }

  template <class Object>
  Object* Find(const std::string& name) const {
    return dynamic_cast<Object*>(dialog->FindObject(name));
  }

  // Writes the dialog's window to $LEXO_SCREENSHOT_DIR/<name>.png when the folder is set.
  void Shoot(const std::string& name) const {
    const char* folder = std::getenv("LEXO_SCREENSHOT_DIR");
    if (!folder || !*folder || !dialog) return;
    plat::headless::ScreenshotWindow(dialog->Handle(), std::string(folder) + "/" + name + ".png");
  }

  std::unique_ptr<RecordingDialog> dialog;
};

}  // namespace lexo::testing
