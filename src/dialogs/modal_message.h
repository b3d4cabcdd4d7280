// Modal dialogs built from descriptions: a message (its text in the object named EDIT, or drawn
// into its background) that ends with 1 on GO or Enter and 0 on RESET or Escape, and the prompt
// for a disk, which ends with 1 only once the chosen folder holds the disk.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dialogs/popup_window.h"
#include "shell/disk.h"

namespace lexo {

inline constexpr const char* kModalMessageClassName = "xModalMessageDialog";
inline constexpr const char* kSelectDiskClassName = "xSelectDiskDialog";
inline constexpr int kBrowseAction = action::kExpand;

class ModalMessageDialog : public PopupWindow {
 public:
  // The record's section names the message; a text goes to the object named EDIT in the
  // record's text field font.
  ModalMessageDialog(const char* className, PopupCreateInfo& record, DefaultWindowClass* owner,
                     std::optional<std::string_view> text = std::nullopt);

  const char* ClassName() const override { return kModalMessageClassName; }
  void SetFont(std::shared_ptr<const plat::Font> font) override;
  Answer OnKeyDown(FirstParam first, SecondParam second) override;
  Answer OnNotify(std::uint32_t code, SecondParam value) override;

  // Shows the dialog and runs its own loop with the owner disabled until the first quit
  // request; then deletes the dialog and returns the quit code. Made with new, for this.
  virtual int RunModal();  // 63
  virtual void Cancel();   // 64
  virtual void Accept();   // 65

 protected:
  DefaultWindowClass* ownerObject_;

 private:
  // What a script's expect-box sees: the given text, else the message's section (its words are
  // part of its pictures).
  std::string shows_;
};

class SelectDiskDialog : public ModalMessageDialog {
 public:
  SelectDiskDialog(PopupCreateInfo& record, DefaultWindowClass* owner, int disk);

  const char* ClassName() const override { return kSelectDiskClassName; }
  Answer OnNotify(std::uint32_t code, SecondParam value) override;
  Answer OnMessage(std::uint32_t code, FirstParam first, SecondParam second) override;
  // Accepts only when the chosen folder holds the disk (it then becomes the disk folder); with no
  // folder picked, the usual places of a set's disks are looked at too.
  void Accept() override;
  // For prompts that must not be cancelled.
  void DisableCancel();

  const std::string& ChosenFolder() const { return chosen_; }
  void SetChosenFolder(std::string folder) { chosen_ = std::move(folder); }

 private:
  void Browse();

  std::string current_;  // the disk folder when the prompt opened
  std::string chosen_;   // what the reader picked
  int disk_;
};

// A message of the program description file over `owner`, in the interface font; its text is
// part of the section's background. The answer: 1 confirmed, 0 otherwise.
int ShowMessage(std::string_view section, DefaultWindowClass* owner);
// The sections of the messages shown so far, oldest first (what the reader was told).
const std::vector<std::string>& ShownMessages();
void ClearShownMessages();

}  // namespace lexo
