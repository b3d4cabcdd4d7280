// The compiled-in tables of closed word classes: pronouns, быть and irregular verbs, suppletive
// plurals, comparatives, words that are their own base form and participle-shaped adjectives.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "string_map.h"

namespace morph::detail {

class ClosedForms {
 public:
  // Reads the table text (the format is described at the top of the data file).
  explicit ClosedForms(std::string_view text);

  // The base forms of a folded word as written in the table, or null when it is not there.
  const std::vector<std::string>* Find(std::string_view folded) const;

  // Whether a folded participle-shaped adjective is read as an adjective first.
  bool IsAdjective(std::string_view folded) const;

  std::size_t Size() const { return forms_.size() + adjectives_.size(); }

 private:
  void Add(const std::string& form, const std::string& lemma);

  StringMap<std::vector<std::string>> forms_;
  StringSet adjectives_;
};

// The table text compiled into the library.
std::string_view ClosedFormsText();

}  // namespace morph::detail
