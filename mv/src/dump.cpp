// Readable listings of a title and of a query's hits, for mvdump and for tests.
#include "mv/dump.h"

#include "morph/fold.h"
#include "mv/text_fold.h"
#include "mv/title.h"

namespace mv {
namespace {

// The characters of units [first, first + length) of a topic's plain text.
std::string UnitText(Title& title, TopicNo topic, std::int32_t first, std::int32_t length) {
  // Returns "?" when the topic's content can't be had. The offsets count characters of the
  // heading's plain text followed by the body's, the same characters text::UnitCount counts as
  // units, so an offset worked out from a topic address lands on the matching character.
  auto content = title.Content(topic);
  if (!content) return "?";
  std::string plain = text::PlainText(content->heading) + text::PlainText(content->body);
  if (content->heading.empty()) plain = text::PlainText(content->body);
  std::string out;
  std::int32_t index = 0;
  // Walks code points, not bytes, and stops once index reaches first + length: first 2 and length
  // 3 over "abcdef" append the characters at 2, 3 and 4, giving "cde". A range running past the
  // end yields only what exists.
  for (std::size_t pos = 0; pos < plain.size() && index < first + length; ++index) {
    char32_t c = morph::NextCharacter(plain, pos);
    if (index >= first) morph::AppendUtf8(out, c);
  }
  return out;
}

}  // namespace

// Lists the topics, then each word wheel with its entries' addresses, then the stored lists, then
// the baggage sizes, one line per item, so two titles can be compared as text.
std::string DumpTitle(Title& title) {
  std::string out;
  out += "topics " + std::to_string(title.TopicCount()) + "\n";
  for (TopicNo no = 0; no < title.TopicCount(); ++no) {
    auto record = title.Topic(no);
    auto [first, last] = title.TopicRange(no);
    // A topic whose record can't be read gets no line, though the total on the first line still
    // counts it.
    if (!record) continue;
    out += "  " + std::to_string(no) + " " + record->ctx + " [" + std::to_string(ToInt(first)) +
           ".." + std::to_string(ToInt(last)) + "] heading " +
           std::to_string(title.HeadingUnits(no)) + " '" + record->title + "'";
    if (record->data) out += " data '" + *record->data + "'";
    out += "\n";
  }
  for (const auto& name : title.WordWheelNames()) {
    auto wheel = title.OpenWordWheel(name);
    // A wheel that fails to open leaves no line at all. A stored list that fails below still
    // prints its name with nothing after it, and baggage that fails prints size -1.
    if (!wheel) continue;
    out += "wordwheel " + ToUtf8(name) + " " + std::to_string(wheel->Length()) + "\n";
    for (std::int32_t i = 0; i < wheel->Length(); ++i) {
      auto entry = wheel->Entry(i).value_or("?");
      out += "  " + std::to_string(i) + " " + ToUtf8(entry) + " ->";
      for (auto addr : wheel->KeyAddrs(entry, 0, INT32_MAX))
        out += " " + std::to_string(ToInt(addr));
      out += "\n";
    }
  }
  for (const auto& name : title.StoredListNames()) {
    auto list = title.StoredList(name);
    out += "list " + ToUtf8(name) + ":";
    if (list) {
      for (auto n : list->Items()) out += " " + std::to_string(n);
    }
    out += "\n";
  }
  for (const auto& name : title.BaggageNames()) {
    auto bag = title.OpenBaggage(name);
    out += "baggage " + ToUtf8(name) + " " + std::to_string(bag ? bag->Size() : -1) + "\n";
  }
  return out;
}

std::string DumpQuery(Title& title, const Query& query) {
  QueryError error;
  auto hits = title.RunQuery(query, nullptr, true, {}, &error);
  // On failure the query error's code and offset are reported instead of hits, with its message
  // only when it has one.
  if (!hits) {
    return "no list (code " + std::to_string(error.code) + ", offset " +
           std::to_string(error.offset) + (error.message.empty() ? "" : ", " + error.message) +
           ")\n";
  }
  std::string out = "topics:";
  for (auto n : hits->topics.Items()) out += " " + std::to_string(n);
  out += "\n";
  for (const auto& hit : hits->highlights.All().hits) {
    auto [first, last] = title.TopicRange(hit.topic);
    // Hit addresses are title-wide, so subtracting the topic's first address gives the unit inside
    // the topic: first 1000 and hit address 1012 give unit 12. The text shown is the hit's length
    // in characters from there.
    std::int32_t unit = ToInt(hit.addr) - ToInt(first);
    out += "  " + std::to_string(hit.topic) + " " + std::to_string(ToInt(hit.addr)) + " " +
           std::to_string(hit.length) + " " + UnitText(title, hit.topic, unit, hit.length) + "\n";
  }
  return out;
}

}  // namespace mv
