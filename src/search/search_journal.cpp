// Journal pairs of the criterion panels.
#include "search/search_journal.h"

#include <utility>

#include "plat/cp1251.h"
#include "search/search_codes.h"
#include "window/private_messages.h"

namespace lexo {

// Both records get the same kind, panel code and slot. Only the before record carries a text,
// converted to code page 1251; the after record's text is set empty. The payloads are moved in.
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

void SendJournalPair(plat::Window to, const JournalPair& pair) {
  // The array lives in this call's frame, so a receiver copies the records during the send, as
  // JournalPairOf does.
  const JournalRecord* records[2] = {&pair.before, &pair.after};
  SendNotify(to, static_cast<int>(search_notify::kJournalPair),
             reinterpret_cast<plat::SecondParam>(records));
}

JournalPair JournalPairOf(plat::SecondParam value) {
  const auto* records = reinterpret_cast<const JournalRecord* const*>(value);
  // A null value, or either null record pointer, gives a default pair.
  if (!records || !records[0] || !records[1]) return {};
  return {*records[0], *records[1]};
}

}  // namespace lexo
