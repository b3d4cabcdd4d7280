// The headless backend: a screen in memory, the virtual clock, scripted input and
// screenshots, recorded modal loops and host requests. The same script gives the same pixels.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "plat/backend.h"
#include "plat/colour.h"
#include "plat/device_bitmap.h"
#include "plat/effects.h"
#include "plat/geometry.h"
#include "plat/window.h"

namespace plat::headless {

// Starts a headless session with a screen of that size and switches to the virtual clock.
void Start(Size screen);
void Stop();

void MovePointer(Point screen);
void Press(Point screen, MouseButton button = MouseButton::Left);
void Release(Point screen, MouseButton button = MouseButton::Left);
void Click(Point screen, MouseButton button = MouseButton::Left);
void Wheel(int delta);
void KeyDown(int virtualKey, bool repeat = false);
void KeyUp(int virtualKey);
void KeyPress(int virtualKey);  // down and up
// Text as a host hands it, in UTF-8; the layer turns it into code page 1251 characters.
void Type(std::string_view utf8);
void HostFocus(bool focused);
void ResizeScreen(Size size);
// Device changes as the mount watch would report them.
void DeviceRemoved();
void DeviceArrived();
// Whether the main window's minimising sent the host window away, and bringing it back.
bool HostMinimized();
void RestoreHost();

// Moves the virtual clock.
void Advance(std::uint32_t milliseconds);
// Dispatches until nothing is left: input, posted messages, paint and due timers.
void RunPending();

Colour PixelAt(Point screen);
// A copy of the whole screen as shown.
DeviceBitmap CaptureScreen();
bool Screenshot(const std::string& hostPath);
bool ScreenshotWindow(Window window, const std::string& hostPath);

// Called whenever a message box, menu or chooser of the layer waits for input. Return true
// after queueing input or moving the clock; false takes the default answer: OK for a box
// (its default button), cancel for a menu, and for a chooser the next queued chooser answer
// or cancel.
using ModalScript = std::function<bool(const ModalView&)>;
void SetModalScript(ModalScript script);

// Called whenever a loop would wait for input, with the time until the next timer. Return true
// after queueing input or moving the clock; false keeps the default: the clock moves to the
// timer, and with none the loop is told to end.
using WaitScript = std::function<bool(std::optional<std::uint32_t> timeoutMs)>;
void SetWaitScript(WaitScript script);

// A path (typed into the chooser's field, then Enter) or nothing (Escape) for the next
// chooser that waits without a script answer.
void AnswerNextChooser(std::optional<std::string> answer);
// How each modal loop of the session ended, in order.
const std::vector<ModalOutcome>& ModalRecords();
void ClearModalRecords();

// Requests to the host (programs, the browser, sounds, help, the bell) are recorded and, unless
// passed on, answered without reaching the host: true unless SetRecordedAnswer says otherwise.
const std::vector<Effect>& RecordedEffects();
// Forgets the record and the scripted answers.
void ClearRecordedEffects();
void SetRecordedAnswer(EffectKind kind, bool success);
// Lets recorded requests reach the host too, for tests of the real thing.
void PassEffectsToHost(bool on);

// Loops that would wait with nothing able to arrive get a quit request with this code.
inline constexpr int kStarvedExitCode = -0x5747;
int StarvedWaits();

}  // namespace plat::headless
