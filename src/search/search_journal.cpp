// Journal pairs of the criterion panels.
#include "search/search_journal.h"

#include <utility>

#include "plat/cp1251.h"

namespace lexo {

JournalPair MakeToolPair(std::int32_t panel, std::int32_t slot, std::vector<unsigned char> before,
                         std::vector<unsigned char> after, std::string_view utf8Text) {
  JournalPair pair;
  for (JournalRecord* record : {&pair.before, &pair.after}) {
    record->kind = kJournalToolDialog;
    record->subKind = panel;
    record->dialog = slot;
  }
  pair.before.payload = std::move(before);
  pair.before.SetText(plat::cp1251::FromUtf8(utf8Text));
  pair.after.payload = std::move(after);
  pair.after.SetText("");
  return pair;
}

}  // namespace lexo
