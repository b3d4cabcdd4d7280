// The viewer's life in three parts: start-up (one copy, folders, shared resources, the title
// runtime, the main window), the message loop with its idle hook, and shutdown in the reverse
// order. The entry point runs the three; tests and the benchmark run them in one process.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "mv/compat.h"
#include "plat/runtime.h"
#include "plat/window.h"
#include "shell/sound_player.h"
#include "window/picture_store.h"

namespace lexo {

class MainWindow;
class IntroWindow;

inline constexpr const char* kMarkerClassName = "NOTAUTORUN";
inline constexpr const char* kMarkerWindowText = "LEXOVIEW";
// Exit codes of start-up failures.
inline constexpr int kExitFailure = 1;
// Headless runs seed the generator with this, so the same script gives the same pixels.
inline constexpr std::uint32_t kHeadlessSeed = 1;
// An animating panel's loop waits at most this long for a message.
inline constexpr std::uint32_t kIdleStepWaitMs = 10;
// The program's cursors, loaded once.
inline constexpr int kProgramCursors[] = {182, 176, 181, 179, 183, 109, 175, 110, 165};
inline constexpr int kProgramIcon = 101;
inline constexpr std::uint32_t kMainFrameFlags = 0x77;
inline constexpr std::uint32_t kMainClassStyle = 11;  // redraw on both sizes, double clicks

struct ViewerOptions {
  bool takeInstanceLock = true;
  std::string diskFolder;  // program form with a trailing backslash; empty: the program folder
  bool headless = false;   // fixed seed
  bool fillWorkArea = false;
  std::string programFolder;  // empty: the executable's (runs inside tests name the disk's)
};

class Viewer {
 public:
  Viewer();
  ~Viewer();
  Viewer(const Viewer&) = delete;
  Viewer& operator=(const Viewer&) = delete;

  // Start-up up to a shown main window. 0 when the loop may run, else the exit status.
  int Start(const ViewerOptions& options);
  // Runs until the quit request; its code.
  int Loop();
  // Releases everything Start made, the instance lock last. Harmless twice.
  void Shutdown();

  MainWindow* Main() const { return main_.get(); }
  plat::Window Marker() const { return marker_; }
  HMVTITLE PictureTitle() const { return pictureTitle_; }
  SoundPlayer* Sounds() const { return sounds_.get(); }
  // How often the loop waited with nothing to do, and how often briefly for a panel.
  int IdleWaits() const { return idleWaits_; }
  int StepWaits() const { return stepWaits_; }

 private:
  std::optional<plat::SingleInstanceLock> lock_;
  plat::Window marker_;
  std::unique_ptr<PictureStore> store_;
  std::unique_ptr<SoundPlayer> sounds_;
  HMVTITLE pictureTitle_ = 0;
  std::unique_ptr<MainWindow> main_;
  bool runtimeStarted_ = false;
  int idleWaits_ = 0;
  int stepWaits_ = 0;
};

// What TitleYield runs: empties the queue; a quit it takes is posted again and ends the pump.
void PumpPendingMessages();

}  // namespace lexo
