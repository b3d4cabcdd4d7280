// The real viewer started in the test process on the demo disk's program folder, headless,
// with fresh settings: start-up as the program runs it, then input through the headless layer
// and screenshots of what it shows.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "mainwin/main_window.h"
#include "plat/headless.h"
#include "plat/input.h"
#include "plat/paint.h"
#include "plat/path.h"
#include "plat/runtime.h"
#include "shell/viewer.h"
#include "support/headless_screen.h"
#include "support/probe.h"
#include "support/temp_folder.h"
#include "tools/panel_window.h"

namespace lexo::testing {

inline std::string DemoProgramFolder(const char* layoutFolder = "disk") {
  return plat::ToProgramPath(std::string(LEXO_BUILD_DIR) + "/" + layoutFolder) + "\\";
}

class ViewerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    settings_ = std::make_unique<TempFolder>();
    ::setenv("LEXO_SETTINGS_DIR", settings_->Host().c_str(), 1);
    ::setenv("LEXO_RESOURCE_DIR", (std::string(LEXO_BUILD_DIR) + "/disk/resources").c_str(), 1);
    plat::headless::Start(screen_);
    plat::headless::ClearModalRecords();
    hadTreeFile_ = std::filesystem::exists(TreeFile());
  }
  void TearDown() override {
    viewer_.reset();
    plat::headless::Stop();
    ::unsetenv("LEXO_RESOURCE_DIR");
    ::unsetenv("LEXO_SETTINGS_DIR");
    settings_.reset();
    // Rubric trees and see-also lists write their tree file into the disk's data folder, as
    // every list read from a body does; the build's disk must not keep it.
    if (!hadTreeFile_) std::filesystem::remove(TreeFile());
  }
  static std::filesystem::path TreeFile() {
    return std::filesystem::path(LEXO_BUILD_DIR) / "disk" / "Data" / "Struct.bin";
  }

  // Start-up of the real viewer; the main window shown and painted.
  void StartViewer(ViewerOptions options = {}) {
    options.takeInstanceLock = false;
    options.headless = true;
    if (options.programFolder.empty()) options.programFolder = DemoProgramFolder();
    viewer_ = std::make_unique<Viewer>();
    ASSERT_EQ(viewer_->Start(options), 0);
    ASSERT_NE(Main(), nullptr);
    Run();
    if (dismissSponsor_) DismissSponsor();
  }
  // Start-up, then the encyclopedia's article view on its first article.
  void StartInArticles(ViewerOptions options = {}) {
    StartViewer(std::move(options));
    Main()->ShowArticleView(false);
    Run();
  }
  // The sponsor window opens over the title screen at start-up and keeps the main window
  // disabled until it closes; most tests close it at once, as a reader would.
  void DismissSponsor() {
    if (PanelWindow* panel = Main()->Panel()) panel->OnClose(0, 0);
    Run();
  }
  MainWindow* Main() const { return viewer_ ? viewer_->Main() : nullptr; }
  static void Run() { plat::headless::RunPending(); }
  static void Wait(std::uint32_t ms) {
    plat::headless::Advance(ms);
    Run();
  }
  plat::Point Screen(plat::Point client) const {
    return plat::ClientToScreen(Main()->Handle(), client);
  }
  static plat::Point CentreOf(const plat::Rect& r) {
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  }
  // The centre of an object of a window, in screen coordinates.
  static plat::Point ObjectCentre(const PopupWindow& window, const InterfaceObject* object) {
    return plat::ClientToScreen(window.Handle(), CentreOf(object->GetBounds()));
  }
  // Paints every window first: inside a modal loop nothing else would before the shot.
  static void SnapNow(const std::string& name) {
    for (plat::Window w : plat::TopLevelWindows()) plat::UpdateNow(w);
    Snap(name);
  }
  static void Snap(const std::string& name) {
    EXPECT_TRUE(plat::headless::Screenshot(ShotPath("mainwin_" + name + ".png")));
  }
  // As a reader clicks: the pointer arrives first, so buttons are hot when pressed, and a
  // second click comes after the double-click time.
  static void ClickAt(plat::Point screen) {
    Wait(plat::kDoubleClickTime + 100);
    plat::headless::MovePointer(screen);
    Run();
    plat::headless::Click(screen);
    Run();
  }
  static void AltKey(int key) {
    plat::headless::KeyDown(plat::key::kAlt);
    plat::headless::KeyPress(key);
    plat::headless::KeyUp(plat::key::kAlt);
  }

  plat::Size screen_{800, 600};
  bool dismissSponsor_ = true;
  bool hadTreeFile_ = false;
  std::unique_ptr<TempFolder> settings_;
  std::unique_ptr<Viewer> viewer_;
};

}  // namespace lexo::testing
