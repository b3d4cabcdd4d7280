// Test code queued behind input and posted messages: it runs wherever the program takes its
// messages then, inside a modal loop too, so a test can look at a dialog while it runs.
#pragma once

#include <functional>
#include <vector>

#include "window/default_window.h"

namespace lexo::testing {

// A window whose messages run a test's code: posted behind queued input, the code runs
// wherever the program takes its messages then, inside a modal loop too.
class Probe : public DefaultWindowClass {
 public:
  static constexpr std::uint32_t kRun = plat::msg::kUser + 900;
  Probe() : DefaultWindowClass("xProbe", nullptr, plat::CursorShape::Arrow, 0, 0) {
    CreateOwnWindow("xProbe", "", plat::window_style::kPopup, 0, {0, 0, 1, 1}, {});
  }
  const char* ClassName() const override { return "xProbe"; }
  // Queues `code` to run after everything queued so far.
  void Later(std::function<void()> code) {
    codes_.push_back(std::move(code));
    Post(kRun, codes_.size() - 1, 0);
  }
  Answer OnMessage(std::uint32_t code, FirstParam first, SecondParam second) override {
    if (code != kRun) return DefaultWindowClass::OnMessage(code, first, second);
    codes_[first]();
    return 0;
  }

 private:
  std::vector<std::function<void()>> codes_;
};

}  // namespace lexo::testing
