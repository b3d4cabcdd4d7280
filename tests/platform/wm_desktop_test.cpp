// Desktop behaviour around the windows: placeholders for minimised popups, the main window and
// the host, device changes, the Russian key map, and clicks on a window disabled by its popup.
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "plat/cp1251.h"
#include "plat/keyboard_layout.h"
#include "plat/mount_watch.h"
#include "support/temp_folder.h"
#include "wm_fixture.h"

namespace {

using namespace plat;
using namespace plat::cp1251::literals;
using wmtest::Hook;
using wmtest::Log;
using wmtest::Screen;
using wmtest::Seen;

// Integer midpoint of a rectangle, used to click the middle of a placeholder.
Point Centre(const Rect& r) {
  return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// Creates a visible popup of the recording class, with a minimize box, the given title and the
// given window as its owner.
Window Titled(const char* text, Rect frame, Window owner = {}) {
  WindowCreateInfo parameters;
  parameters.className = "Rec";
  parameters.text = text;
  parameters.style = window_style::kPopup | window_style::kVisible | window_style::kMinimizeBox;
  parameters.frame = frame;
  parameters.parent = owner;
  return CreateWindow(parameters);
}

TEST_F(Screen, MinimisedPopupsLeaveAPlaceholderThatRestoresThem) {
  Window first = Titled("First", {10, 10, 110, 110});
  Window second = Titled("Second", {120, 10, 220, 110});
  Window owned = Titled("Owned", {30, 30, 60, 60}, first);
  // Both popups are minimised; RunPending lets their placeholders appear before the lookups below.
  ShowWindow(first, ShowMode::Minimize);
  ShowWindow(second, ShowMode::Minimize);
  headless::RunPending();
  Window one = PlaceholderOf(first);
  Window two = PlaceholderOf(second);
  ASSERT_TRUE(one);
  ASSERT_TRUE(two);
  Rect work = WorkArea();
  // Placeholders sit 2 pixels above the bottom of the work area, side by side with a 2-pixel gap.
  EXPECT_EQ(WindowRect(one).bottom, work.bottom - 2) << "a strip at the bottom of the work area";
  EXPECT_EQ(WindowRect(two).left, WindowRect(one).right + 2);
  EXPECT_FALSE(IsWindowVisible(owned) && WindowAtPoint({40, 40}) == owned)
      << "owned windows go with their owner";

  Shot("wm_placeholders.png");
  Log().clear();
  // A click on the placeholder sends its popup one kSystemCommand, whose default handling restores
  // the popup and removes the placeholder.
  headless::Click(Centre(WindowRect(one)));
  headless::RunPending();
  EXPECT_EQ(Codes(first, {msg::kSystemCommand}), (std::vector<std::uint32_t>{msg::kSystemCommand}));
  EXPECT_FALSE(IsMinimized(first)) << "the default restores";
  EXPECT_FALSE(IsWindow(one));
  // The remaining placeholder moves to the start of the strip, 2 pixels from the left edge of the
  // work area.
  EXPECT_EQ(WindowRect(two).left, work.left + 2) << "the strip closes up";
  EXPECT_EQ(WindowAtPoint({40, 40}), owned);
  // Destroying a minimised popup destroys its placeholder as well.
  DestroyWindow(second);
  EXPECT_FALSE(IsWindow(two));
}

TEST_F(Screen, MinimisingTheMainWindowSendsTheHostAwayAndItsReturnRestoresIt) {
  Window main = Titled("Main", {0, 0, 200, 200});
  // Minimising the main window minimises the host instead of making a placeholder; restoring the
  // host sends one kSystemCommand carrying kRestore and a zero second parameter.
  SetMainWindow(main);
  ShowWindow(main, ShowMode::Minimize);
  EXPECT_TRUE(headless::HostMinimized());
  EXPECT_FALSE(PlaceholderOf(main));
  Log().clear();
  headless::RestoreHost();
  headless::RunPending();
  EXPECT_EQ(Only({msg::kSystemCommand}),
            (std::vector<Seen>{{main, msg::kSystemCommand, system_command::kRestore, 0}}));
  EXPECT_FALSE(IsMinimized(main));
}

TEST_F(Screen, DeviceChangesArePostedToTopLevelWindows) {
  Window a = Popup({0, 0, 50, 50});
  Window b = Popup({60, 0, 110, 50}, {}, false);
  std::vector<std::pair<Window, FirstParam>> seen;
  // The hook never sets handled, so every message still reaches the default procedure; the hook
  // only records device changes.
  Hook() = [&](Window w, std::uint32_t code, FirstParam first, SecondParam, bool&) {
    if (code == msg::kDeviceChange) seen.emplace_back(w, first);
    return Answer{0};
  };
  // Nothing arrives until RunPending, because the notice is posted rather than sent.
  headless::DeviceRemoved();
  EXPECT_TRUE(seen.empty()) << "posted, not sent";
  headless::RunPending();
  // b is hidden but still a top-level window, so it receives the notice too.
  std::vector<std::pair<Window, FirstParam>> expected{{b, device_event::kRemovalComplete},
                                                      {a, device_event::kRemovalComplete}};
  // Delivery order is not under test: sorting by descending window value fixes the order, and
  // expected lists b first.
  std::sort(seen.begin(), seen.end(),
            [](const auto& x, const auto& y) { return x.first.Value() > y.first.Value(); });
  EXPECT_EQ(seen, expected);
}

TEST_F(Screen, MountTableWatchPostsRemovalAndArrival) {
  Window w = Popup({0, 0, 50, 50});
  lexo::testing::TempFolder folder;
  std::filesystem::path table = folder.HostPath("mounts");
  auto write = [&](const char* text) { std::ofstream(table) << text; };
  // The starting table holds a root mount and a /media/cdrom mount.
  write("/dev/sda1 / ext4 rw 0 0\n/dev/sr0 /media/cdrom iso9660 ro 0 0\n");
  MountTableWatch watch(table.string());
  EXPECT_TRUE(watch.MountPoints().contains("/media/cdrom"));
  std::vector<FirstParam> events;
  Hook() = [&](Window target, std::uint32_t code, FirstParam first, SecondParam, bool&) {
    if (target == w && code == msg::kDeviceChange) events.push_back(first);
    return Answer{0};
  };
  // Check returns true only when the table differs from the one it last read: false while
  // unchanged, then true for the removal and true again when the mount comes back.
  EXPECT_FALSE(watch.Check());
  write("/dev/sda1 / ext4 rw 0 0\n");
  EXPECT_TRUE(watch.Check());
  write("/dev/sda1 / ext4 rw 0 0\n/dev/sr0 /media/cdrom iso9660 ro 0 0\n");
  EXPECT_TRUE(watch.Check());
  // Both changes were posted, removal first and arrival second, and they arrive only when
  // RunPending runs.
  headless::RunPending();
  EXPECT_EQ(events,
            (std::vector<FirstParam>{device_event::kRemovalComplete, device_event::kArrival}));
}

struct KeyMapRow {
  char latin;
  std::string_view russian;
};

class RussianKeys : public ::testing::TestWithParam<KeyMapRow> {};

TEST_P(RussianKeys, FollowTheRussianLayout) {
  // at(0) compares a single byte, since each _cp literal here is one code page character; '/' and
  // '?' map to '.' and ',', while the digit and the high-byte row pass through unchanged.
  EXPECT_EQ(RussianCharacterFor(GetParam().latin), GetParam().russian.at(0));
}

INSTANTIATE_TEST_SUITE_P(Table, RussianKeys,
                         ::testing::Values(KeyMapRow{'q', "й"_cp}, KeyMapRow{'Q', "Й"_cp},
                                           KeyMapRow{'[', "х"_cp}, KeyMapRow{'\'', "э"_cp},
                                           KeyMapRow{'`', "ё"_cp}, KeyMapRow{'~', "Ё"_cp},
                                           KeyMapRow{'.', "ю"_cp}, KeyMapRow{'/', "."},
                                           KeyMapRow{'?', ","}, KeyMapRow{'#', "№"_cp},
                                           KeyMapRow{'1', "1"}, KeyMapRow{'\xE9', "\xE9"}));

TEST_F(Screen, TheLanguageRequestSwitchesTheKeyMapAndAltShiftTogglesIt) {
  Window w = Popup({0, 0, 50, 50});
  SetFocus(w);
  auto typed = [&](std::string_view text) {
    Log().clear();
    headless::Type(text);
    headless::RunPending();
    std::string out;
    for (const Seen& s : Only({msg::kChar})) out += static_cast<char>(s.first);
    return out;
  };
  EXPECT_EQ(typed("ghbdtn"), "ghbdtn");
  // The input-language request with kRussianLayout, handled by the default procedure, turns the
  // Russian key map on.
  SendMessage(w, msg::kInputLanguageRequest, 1, kRussianLayout);  // the default procedure
  EXPECT_TRUE(RussianKeyMap());
  // Latin keys now produce the Russian letters at the same key positions.
  EXPECT_EQ(typed("ghbdtn"), std::string("привет"_cp));
  EXPECT_EQ(typed("привет"), std::string("привет"_cp)) << "Cyrillic from the host passes";
  // Alt down, Shift down, Shift up, Alt up toggles the map back off, so Latin text passes through
  // unchanged again.
  headless::KeyDown(key::kAlt);
  headless::KeyDown(key::kShift);
  headless::KeyUp(key::kShift);
  headless::KeyUp(key::kAlt);
  EXPECT_EQ(typed("ok"), "ok");
}

TEST_F(Screen, AClickOnAWindowDisabledByItsPopupActivatesThePopup) {
  Window owner = Popup({0, 0, 200, 200});
  Window box = Popup({50, 50, 100, 100}, owner);
  Window other = Popup({210, 0, 300, 100});
  EnableWindow(owner, false);
  SetActiveWindow(other);
  Log().clear();
  // (10,10) lies inside the disabled owner but outside the popup at 50..100, yet the click
  // activates the popup instead.
  headless::Click({10, 10});
  headless::RunPending();
  EXPECT_EQ(ActiveWindow(), box);
  EXPECT_TRUE(Codes(owner, {msg::kLeftDown}).empty()) << "the disabled window gets no press";
}

}  // namespace
