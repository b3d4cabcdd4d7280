// Dialog tests over the generated demo disk: a private copy of it as the disk and program folder,
// the headless screen, the process picture store, and titles and word wheels opened from the
// copy that close before the screen stops. Skipped when no demo disk was built.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "mv/compat.h"
#include "plat/path.h"
#include "shell/folders.h"
#include "support/dialog_fixture.h"
#include "support/private_disk.h"

namespace lexo::testing {

class DemoDiskTest : public DialogTest {
 protected:
  explicit DemoDiskTest(plat::Size screen = {1024, 768}) : screen_(screen) {}

  // Subclasses call this first and return when IsSkipped() or HasFatalFailure().
  void SetUp() override {
    if (!std::filesystem::exists(std::filesystem::path(LEXO_BUILD_DIR) / "disk" / "datanew.txt")) {
      GTEST_SKIP() << "no demo disk built";
    }
    plat::headless::Start(screen_);
    started_ = true;
    folder_ = std::make_unique<TempFolder>();
    SetProcessPictureStore(&store_);
    plat::ClearRecordedMessages();
    copy_ = std::make_unique<PrivateDisk>();
    disk_ = plat::ToProgramPath(copy_->Disk1().string()) + "\\";
    SetFolders(std::nullopt, disk_, disk_ + "Data\\");
    SetProgramFolder(disk_);
    owner_ = std::make_unique<TestOwner>();
    owner_->showTooltips = false;
  }
  // Subclasses destroy their windows first, then call this.
  void TearDown() override {
    if (!started_) return;
    for (auto close = closes_.rbegin(); close != closes_.rend(); ++close) (*close)();
    closes_.clear();
    owner_.reset();
    SetProcessPictureStore(nullptr);
    plat::headless::Stop();
    copy_.reset();
  }

  // A title of the copy's disk 1 ("lexo.m14"), closed by TearDown; 0 when it does not open.
  HMVTITLE OpenTitle(std::string_view name) {
    HMVTITLE title = hMVTitleOpen((disk_ + std::string(name)).c_str());
    if (title) closes_.push_back([title] { MVTitleClose(title); });
    return title;
  }
  // A word wheel of an open title ("|s"), closed by TearDown before the title.
  HMVWW OpenWheel(HMVTITLE title, const char* name) {
    HMVWW wheel = hMVWordWheelOpenTitle(title, name);
    if (wheel) closes_.push_back([wheel] { MVWordWheelClose(wheel); });
    return wheel;
  }

  std::unique_ptr<PrivateDisk> copy_;
  // The copy's disk 1 as a program path, ending in '\'.
  std::string disk_;

 private:
  plat::Size screen_;
  bool started_ = false;
  // Closes what OpenTitle and OpenWheel opened, the last opened first.
  std::vector<std::function<void()>> closes_;
};

}  // namespace lexo::testing
