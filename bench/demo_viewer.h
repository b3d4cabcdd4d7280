// The viewer on the demo disk's program folder, headless, in the article view on its first
// article, with a settings folder of the benchmark's own: the start every benchmark of the
// running program shares.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "mainwin/command_table.h"
#include "mainwin/main_window.h"
#include "plat/headless.h"
#include "plat/path.h"
#include "shell/viewer.h"
#include "tools/panel_window.h"

namespace lexo::bench {

class DemoViewer {
 public:
  // `fillWorkArea`: the main window takes the whole screen instead of its described size.
  DemoViewer(plat::Size screen, const char* settingsName, bool fillWorkArea = false) {
    std::string build = LEXO_DISK_BUILD_DIR;
    ::setenv("LEXO_RESOURCE_DIR", (build + "/disk/resources").c_str(), 1);
    settings_ = std::filesystem::temp_directory_path() / settingsName;
    std::filesystem::create_directories(settings_);
    ::setenv("LEXO_SETTINGS_DIR", settings_.c_str(), 1);
    plat::headless::Start(screen);
    ViewerOptions options;
    options.takeInstanceLock = false;
    options.headless = true;
    options.fillWorkArea = fillWorkArea;
    options.programFolder = plat::ToProgramPath(build + "/disk") + "\\";
    viewer_ = std::make_unique<Viewer>();
    if (viewer_->Start(options) != 0) return;
    plat::headless::RunPending();
    if (PanelWindow* sponsor = Main()->Panel()) sponsor->OnClose(0, 0);
    Main()->RunCommand(command::kArticle);
    plat::headless::RunPending();
    ready_ = Main()->Mode() == main_mode::kEncyclopedia;
  }
  ~DemoViewer() {
    viewer_.reset();
    plat::headless::Stop();
    std::error_code ignored;
    std::filesystem::remove_all(settings_, ignored);
  }
  DemoViewer(const DemoViewer&) = delete;
  DemoViewer& operator=(const DemoViewer&) = delete;

  bool Ready() const { return ready_; }
  MainWindow* Main() const { return viewer_->Main(); }

 private:
  std::filesystem::path settings_;
  std::unique_ptr<Viewer> viewer_;
  bool ready_ = false;
};

}  // namespace lexo::bench
