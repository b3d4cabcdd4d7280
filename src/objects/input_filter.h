// Input filters of text fields: a shared checker that says whether a text may stand and may
// complete it when typing ends. Dialogs make them; every field holding one shares it.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace lexo {

class InputFilter {
 public:
  // Complete's answer when it rewrote the text.
  static constexpr int kCompleted = 2;

  virtual ~InputFilter() = default;
  // Non-zero when the text may stand.
  virtual int Accept(std::string_view text) const = 0;
  // May rewrite the text; kCompleted when it did, 0 otherwise.
  virtual int Complete(std::string& text) const = 0;
};

// Fields hold their filter by a counted reference; the last holder frees it.
using SharedInputFilter = std::shared_ptr<const InputFilter>;

// Whole numbers from `minimum` to `maximum` (years of the filter-list and timeline panels).
// While typing: empty, or digits only, no more of them than the maximum has, worth at most
// the maximum. When typing ends the number is clamped into the range.
class NumberRangeFilter : public InputFilter {
 public:
  NumberRangeFilter(int minimum, int maximum);
  int Accept(std::string_view text) const override;
  int Complete(std::string& text) const override;
  int Minimum() const { return minimum_; }
  int Maximum() const { return maximum_; }

 private:
  int minimum_;
  int maximum_;
  std::size_t digits_;
};

}  // namespace lexo
