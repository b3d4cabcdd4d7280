// The title compiler's second half: numbers and addresses the parsed topics and writes the
// title file and its side files (.tra, rubric lists); source.cpp reads the sources.
#include "mv/compiler.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <unordered_map>

#include "morph/morph.h"
#include "mv/text_fold.h"
#include "mv/topic_list.h"
#include "plat/cp1251.h"
#include "source.h"
#include "title_file.h"

namespace mv::compiler {

std::string Format(const Diagnostic& d) {
  return d.file + ":" + std::to_string(d.line) + ": " + d.message;
}

namespace {

// Changes only ASCII letters; other bytes stay as they are. Context strings therefore compare
// without case only in their ASCII letters.
std::string AsciiLower(std::string_view s) {
  std::string out(s);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  }
  return out;
}

// True when the round trip through code page 1251 gives back the same UTF-8, that is, no character
// was lost in the conversion.
bool Representable(std::string_view utf8) {
  return plat::cp1251::ToUtf8(plat::cp1251::FromUtf8(utf8)) == utf8;
}

// Wraps the connection and keeps the message of the last failure for the caller's diagnostic. It
// owns every statement it prepared and finalizes them all on destruction. Run resets a statement
// and clears its bindings after each step, so one statement serves every row, and a parameter left
// unbound in a row is NULL.
class Writer {
 public:
  explicit Writer(sqlite3* db) : db_(db) {}
  bool Exec(const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) != SQLITE_OK) {
      // The message sqlite3_exec allocates must be released with sqlite3_free.
      error_ = message ? message : "SQL error";
      sqlite3_free(message);
      return false;
    }
    return true;
  }
  sqlite3_stmt* Prepare(const char* sql) {
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db_, sql, -1, &s, nullptr) != SQLITE_OK) {
      error_ = sqlite3_errmsg(db_);
      sqlite3_finalize(s);
      return nullptr;
    }
    statements_.push_back(s);
    return s;
  }
  bool Run(sqlite3_stmt* s) {
    int rc = sqlite3_step(s);
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    if (rc != SQLITE_DONE) {
      error_ = sqlite3_errmsg(db_);
      return false;
    }
    return true;
  }
  ~Writer() {
    for (auto* s : statements_) sqlite3_finalize(s);
  }
  const std::string& Error() const { return error_; }

 private:
  sqlite3* db_;
  std::vector<sqlite3_stmt*> statements_;
  std::string error_;
};

void BindText(sqlite3_stmt* s, int index, std::string_view text) {
  // SQLITE_TRANSIENT makes SQLite copy the bytes, so temporaries such as a returned std::string
  // may be bound and then destroyed.
  sqlite3_bind_text(s, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}
void BindBlob(sqlite3_stmt* s, int index, std::string_view bytes) {
  sqlite3_bind_blob(s, index, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
}

// Indexed by topic number: the topic's first address and the units its heading and body span.
struct Placed {
  std::int32_t base = 0;
  std::int32_t headingUnits = 0;
  std::int32_t bodyUnits = 0;
};

// An anchor as written, the number of its topic and its absolute address.
struct Anchor {
  std::string ctx;
  std::int32_t topic = 0;
  std::int32_t addr = 0;
};

// One word-wheel entry: keys whose folded text is equal are merged into it.
struct Entry {
  std::string text;                                          // UTF-8, first spelling
  std::vector<std::pair<std::int32_t, std::int32_t>> addrs;  // (addr, topic)
};

// The passes share state and must run in Build's order. Numbering fills numbers_ and bySource_,
// which Place needs for TopicAt. Place fills placed_, contexts_ and anchors_, which links, wheels
// and lists need. Lists need numbers, and Fill needs all of them. Error clears ok_, and each pass
// keeps going to report more errors but returns ok_.
class Compilation {
 public:
  Compilation(TitleSource& source, const TitleOptions& options,
              std::vector<Diagnostic>& diagnostics)
      : s_(source), options_(options), diagnostics_(diagnostics) {}

  bool Build(const std::string& outputPath) {
    // The chain stops at the first pass that failed, so later passes never see half-built state.
    // Write runs only when every pass succeeded.
    if (!CheckTopics() || !NumberSeeAlsoRows() || !Number() || !Place() || !ResolveLinks() ||
        !BuildWheels() || !BuildLists()) {
      return false;
    }
    return Write(outputPath);
  }

 private:
  void Error(const Location& where, std::string message) {
    diagnostics_.push_back({where.file, where.line, std::move(message)});
    ok_ = false;
  }

  // Context strings must be unique ignoring ASCII case, and every key and @numbering must name a
  // declared word wheel.
  bool CheckTopics() {
    if (!s_.numberingWheel.empty() &&
        std::none_of(s_.wheels.begin(), s_.wheels.end(),
                     [&](const WheelSource& w) { return w.name == s_.numberingWheel; })) {
      Error(s_.numberingWhere, "no @wordwheel named '" + s_.numberingWheel + "'");
    }
    std::map<std::string, const TopicSource*> seen;
    for (const auto& topic : s_.topics) {
      auto [it, fresh] = seen.emplace(AsciiLower(topic.ctx), &topic);
      if (!fresh) Error(topic.where, "context string '" + topic.ctx + "' used twice");
      for (const auto& key : topic.keys) {
        bool known = std::any_of(s_.wheels.begin(), s_.wheels.end(),
                                 [&](const WheelSource& w) { return w.name == key.wheel; });
        if (!known) Error(key.where, "no @wordwheel named '" + key.wheel + "'");
      }
    }
    return ok_;
  }

  // The rows of a list text ("{N" or "ID {N" opens a block of N rows) that start with a
  // context string and ':' get the main title's number of that topic instead.
  bool NumberSeeAlsoRows() {
    // Nothing is rewritten unless the caller supplies a lookup into the main title.
    if (!options_.mainTopicNumber) return true;
    for (auto& topic : s_.topics) {
      if (!topic.media || !topic.mediaIsText) continue;
      std::string out;
      std::string_view text = *topic.media;
      long rows = 0;
      std::size_t pos = 0;
      // The loop runs while pos <= size, so a final line after a trailing newline is handled too.
      // The CR and newline structure is copied back exactly.
      while (pos <= text.size()) {
        auto end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        bool cr = !line.empty() && line.back() == '\r';
        if (cr) line.remove_suffix(1);
        std::string rewritten(line);
        std::string_view trimmed =
            line.substr(std::min(line.size(), line.find_first_not_of(" \t")));
        // Outside a block, a line with '{' opens one. strtol reads the count after the brace, and
        // a missing number gives 0, so no block is opened. Inside a block, every line counts as a
        // row, blank lines and ';' comments included, but only the other rows are rewritten. With
        // "{2", "intro: See intro" and "12 Other", the second line becomes "N See intro", where N
        // is intro's main-title number, and the third is checked and kept.
        if (rows == 0) {
          if (auto brace = line.find('{'); brace != std::string_view::npos)
            rows = std::strtol(std::string(line.substr(brace + 1)).c_str(), nullptr, 10);
        } else {
          --rows;
          // The row is passed without its leading whitespace, so a rewritten or digit-led row
          // loses its indentation.
          if (!trimmed.empty() && trimmed[0] != ';') rewritten = SeeAlsoRow(topic, trimmed);
        }
        out += rewritten;
        if (cr) out += '\r';
        if (end == text.size()) break;
        out += '\n';
        pos = end + 1;
      }
      topic.media = std::move(out);
    }
    return ok_;
  }

  std::string SeeAlsoRow(const TopicSource& topic, std::string_view row) {
    // A row starting with a digit is kept as written. Only its number is checked: it is accepted
    // when it is below the main title's topic count or at least kFirstGroupRow.
    if (std::isdigit(static_cast<unsigned char>(row[0]))) {
      long number = std::strtol(std::string(row.substr(0, 10)).c_str(), nullptr, 10);
      if (number < kFirstGroupRow && number >= options_.mainTopicCount) {
        Error(topic.where, "see-also row '" + std::string(row) + "' names no main-title topic");
      }
      return std::string(row);
    }
    auto colon = row.find(':');
    if (colon == std::string_view::npos) {
      Error(topic.where, "see-also row '" + std::string(row) + "' needs 'ctx: text' or a number");
      return std::string(row);
    }
    std::string ctx(row.substr(0, colon));
    while (!ctx.empty() && (ctx.back() == ' ' || ctx.back() == '\t')) ctx.pop_back();
    std::int32_t number = options_.mainTopicNumber(ctx);
    if (number < 0) {
      Error(topic.where, "see-also row '" + ctx + "' names no main-title topic");
      return std::string(row);
    }
    std::string_view rest = row.substr(colon + 1);
    rest.remove_prefix(std::min(rest.size(), rest.find_first_not_of(" \t")));
    // The main title's number replaces the context string, and the text keeps only a single space
    // before it.
    return std::to_string(number) + " " + std::string(rest);
  }

  // True when a key of the topic belongs to a wheel that writes a topic-to-entry (.tra) table.
  bool HasTraEntry(const TopicSource& topic) const {
    for (const auto& key : topic.keys) {
      for (const auto& wheel : s_.wheels) {
        if (wheel.name == key.wheel && !wheel.tra.empty()) return true;
      }
    }
    return false;
  }

  // Topics with entries in a wheel that has a topic-to-entry table come first (the table is
  // indexed by topic number but only as long as the wheel); `@numbering` orders them by wheel.
  bool Number() {
    const std::size_t count = s_.topics.size();
    std::vector<std::size_t> order;
    std::vector<bool> taken(count, false);
    // With @numbering, each topic holding a key in that wheel is placed by the sort key of its
    // first such key. The sort is stable, so equal keys keep source order.
    if (!s_.numberingWheel.empty()) {
      std::vector<std::pair<std::string, std::size_t>> keyed;
      for (std::size_t i = 0; i < count; ++i) {
        for (const auto& key : s_.topics[i].keys) {
          if (key.wheel == s_.numberingWheel) {
            keyed.emplace_back(WheelSortKey(plat::cp1251::FromUtf8(key.text)), i);
            break;
          }
        }
      }
      std::stable_sort(keyed.begin(), keyed.end());
      for (auto& [key, i] : keyed) {
        order.push_back(i);
        taken[i] = true;
      }
    }
    // Next come the topics with .tra entries, then all others, each in source order.
    for (std::size_t i = 0; i < count; ++i) {
      if (!taken[i] && HasTraEntry(s_.topics[i])) order.push_back(i), taken[i] = true;
    }
    for (std::size_t i = 0; i < count; ++i) {
      if (!taken[i]) order.push_back(i);
    }
    numbers_.assign(count, -1);
    std::vector<bool> used(count, false);
    // Explicit numbers are claimed before any are handed out, so an explicit number is never taken
    // by an automatic one. A number past the count or given twice is an error.
    for (std::size_t i = 0; i < count; ++i) {
      if (auto n = s_.topics[i].number) {
        if (*n >= static_cast<std::int32_t>(count)) {
          Error(s_.topics[i].where,
                "topic number " + std::to_string(*n) + " beyond the topic count");
        } else if (used[static_cast<std::size_t>(*n)]) {
          Error(s_.topics[i].where, "topic number " + std::to_string(*n) + " given twice");
        } else {
          numbers_[i] = *n;
          used[static_cast<std::size_t>(*n)] = true;
        }
      }
    }
    std::size_t next = 0;
    for (std::size_t i : order) {
      // Skips topics that already have a number. After errors it also skips topics whose explicit
      // number was refused, so they keep -1. The rest take the lowest free numbers in order. With
      // three topics and B given 0, the order A, B, C gives A 1 and C 2.
      if (numbers_[i] >= 0 || (s_.topics[i].number && !ok_)) continue;
      while (used[next]) ++next;
      numbers_[i] = static_cast<std::int32_t>(next);
      used[next] = true;
    }
    // The inverse map. It is complete only when no numbering error occurred, and Build stops
    // otherwise.
    bySource_.assign(count, 0);
    for (std::size_t i = 0; i < count; ++i) {
      if (numbers_[i] >= 0) bySource_[static_cast<std::size_t>(numbers_[i])] = i;
    }
    return ok_;
  }

  const TopicSource& TopicAt(std::int32_t no) const {
    return s_.topics[bySource_[static_cast<std::size_t>(no)]];
  }

  // Lays topics out in number order from addressBase. Each takes its heading and body units, at
  // least 1, plus kTopicGap. With base 1000, heading 5, body 20 and gap G, the topic starts at
  // 1000 and the next at 1025 + G; an empty topic takes 1 + G. Anchors get the topic base plus
  // their unit, with body anchors shifted by the heading's units.
  bool Place() {
    std::int64_t base = options_.addressBase;
    placed_.resize(s_.topics.size());
    std::map<std::uint32_t, std::string> hashes;
    // Every topic and anchor context must hash to a distinct value across the title. A collision
    // is reported against the context that claimed the hash first.
    auto claimHash = [&](const std::string& ctx, const Location& where) {
      auto hash = title_file::HashContext(ctx);
      auto [it, fresh] = hashes.emplace(hash, ctx);
      if (!fresh) Error(where, "hash of '" + ctx + "' collides with '" + it->second + "'");
    };
    for (std::int32_t no = 0; no < static_cast<std::int32_t>(s_.topics.size()); ++no) {
      const auto& topic = TopicAt(no);
      Placed& p = placed_[static_cast<std::size_t>(no)];
      p.headingUnits = text::UnitCount(topic.content.heading);
      p.bodyUnits = text::UnitCount(topic.content.body);
      // An empty region is counted as zero units whatever UnitCount returned.
      if (topic.content.heading.empty()) p.headingUnits = 0;
      if (topic.content.body.empty()) p.bodyUnits = 0;
      // Checked in 64 bits before narrowing, so the next base still fits in an int32.
      if (base + p.headingUnits + p.bodyUnits + title_file::kTopicGap > INT32_MAX) {
        Error(topic.where, "the title is too large for 32-bit addresses");
        return false;
      }
      p.base = static_cast<std::int32_t>(base);
      claimHash(topic.ctx, topic.where);
      contexts_[AsciiLower(topic.ctx)] = no;
      for (auto [region, offset] :
           {std::pair{&topic.content.heading, 0}, std::pair{&topic.content.body, p.headingUnits}}) {
        for (const auto& anchor : text::Anchors(*region)) {
          std::string lower = AsciiLower(anchor.ctx);
          // An anchor that clashes with a topic placed earlier or with another anchor is skipped.
          // Topics placed later are checked after the loop.
          if (anchors_.count(lower) || contexts_.count(lower)) {
            Error(topic.where, "anchor '" + anchor.ctx + "' names a topic or another anchor");
            continue;
          }
          claimHash(anchor.ctx, topic.where);
          anchors_[lower] = {anchor.ctx, no, p.base + offset + anchor.unit};
        }
      }
      base += std::max(p.headingUnits + p.bodyUnits, 1) + title_file::kTopicGap;
    }
    // Anchors collected before a topic of the same name are caught here.
    for (const auto& [lower, anchor] : anchors_) {
      if (contexts_.count(lower))
        Error(TopicAt(anchor.topic).where, "anchor '" + anchor.ctx + "' names a topic");
    }
    return ok_;
  }

  // A reference is "topic@anchor", "@anchor" or a bare name. With '@' the anchor must exist and,
  // when a topic is named, belong to it. A bare name is looked up first as a topic, then as an
  // anchor. Returns the hash and the address to jump to.
  std::optional<std::pair<std::uint32_t, std::int32_t>> Target(const std::string& ref) const {
    auto at = ref.find('@');
    std::string topicPart = at == std::string::npos ? ref : ref.substr(0, at);
    if (at != std::string::npos) {
      auto it = anchors_.find(AsciiLower(ref.substr(at + 1)));
      if (it == anchors_.end()) return std::nullopt;
      if (!topicPart.empty()) {
        auto topic = contexts_.find(AsciiLower(topicPart));
        if (topic == contexts_.end() || topic->second != it->second.topic) return std::nullopt;
      }
      return std::pair{title_file::HashContext(it->second.ctx), it->second.addr};
    }
    auto lower = AsciiLower(topicPart);
    if (auto it = contexts_.find(lower); it != contexts_.end()) {
      return std::pair{title_file::HashContext(topicPart),
                       placed_[static_cast<std::size_t>(it->second)].base};
    }
    if (auto it = anchors_.find(lower); it != anchors_.end()) {
      return std::pair{title_file::HashContext(it->second.ctx), it->second.addr};
    }
    return std::nullopt;
  }

  // Writes the target hash and address into every jump link of every topic, in place. Other link
  // kinds are left as they are, and each unresolved jump is reported.
  bool ResolveLinks() {
    for (auto& topic : s_.topics) {
      for (auto* region : {&topic.content.heading, &topic.content.body}) {
        for (auto& paragraph : *region) {
          for (auto& item : paragraph.items) {
            if (item.link.kind != text::Link::Kind::Jump) continue;
            auto resolved = Target(item.link.target);
            if (!resolved) {
              Error(topic.where,
                    "jump to '" + item.link.target +
                        "', which is not in this title (use a command link for other titles)");
              continue;
            }
            item.link.hash = resolved->first;
            item.link.addr = resolved->second;
          }
        }
      }
    }
    return ok_;
  }

  bool BuildWheels() {
    for (const auto& wheel : s_.wheels) {
      // Keys whose code page 1251 text folds equal are merged into one entry. The entry keeps the
      // first spelling seen, and its addresses come in source order of the topics.
      std::map<std::string, Entry> entries;                          // folded key -> entry
      std::map<std::int32_t, std::pair<bool, std::string>> primary;  // topic -> (anchored, key)
      for (const auto& topic : s_.topics) {
        // The source index comes from the topic's position in s_.topics, and numbers_ turns it
        // into the topic number.
        std::int32_t no = numbers_[static_cast<std::size_t>(&topic - s_.topics.data())];
        for (const auto& key : topic.keys) {
          if (key.wheel != wheel.name) continue;
          std::int32_t addr = placed_[static_cast<std::size_t>(no)].base;
          if (!key.anchor.empty()) {
            auto it = anchors_.find(AsciiLower(key.anchor));
            if (it == anchors_.end() || it->second.topic != no) {
              Error(key.where, "no anchor '" + key.anchor + "' in this topic");
              continue;
            }
            addr = it->second.addr;
          }
          std::string cp = plat::cp1251::FromUtf8(key.text);
          // Records a topic's first key in this wheel. A later whole-topic key replaces an
          // anchored first choice, but never an earlier whole-topic one.
          auto [slot, fresh] = primary.try_emplace(no, !key.anchor.empty(), WheelKey(cp));
          if (!fresh && slot->second.first && key.anchor.empty())
            slot->second = {false, WheelKey(cp)};
          auto& entry = entries[WheelKey(cp)];
          if (entry.text.empty()) entry.text = key.text;
          entry.addrs.emplace_back(addr, no);
        }
      }
      std::vector<std::pair<std::string, Entry>> sorted;
      for (auto& [key, entry] : entries) {
        sorted.emplace_back(WheelSortKey(plat::cp1251::FromUtf8(entry.text)), std::move(entry));
      }
      std::sort(sorted.begin(), sorted.end(),
                [](const auto& a, const auto& b) { return a.first < b.first; });
      std::vector<Entry> list;
      std::map<std::string, std::int32_t> indexOfKey;
      for (auto& [key, entry] : sorted) {
        // Maps each folded key to its entry's position after sorting, for the topic-to-entry
        // table.
        indexOfKey[WheelKey(plat::cp1251::FromUtf8(entry.text))] =
            static_cast<std::int32_t>(list.size());
        list.push_back(std::move(entry));
      }
      // Topic n marks the entry of its first whole-topic key.
      std::vector<std::int32_t> table(list.size(), -1);
      // The table has one slot per entry, so topics numbered at or past the entry count get no
      // slot, and -1 marks a topic with no key. With 3 entries, topics 3 and 4 are left out, which
      // is an error below when the wheel writes a .tra file.
      for (const auto& [no, choice] : primary) {
        if (no < static_cast<std::int32_t>(table.size()))
          table[static_cast<std::size_t>(no)] = indexOfKey[choice.second];
      }
      traTables_.push_back(std::move(table));
      if (!wheel.tra.empty()) {
        for (std::size_t e = 0; e < list.size(); ++e) {
          for (const auto& [addr, no] : list[e].addrs) {
            // A .tra wheel needs every topic that has an entry in it to be numbered below the
            // entry count, which is why Number puts such topics first.
            if (no >= static_cast<std::int32_t>(list.size())) {
              Error(wheel.where, "topic '" + TopicAt(no).ctx + "' (number " + std::to_string(no) +
                                     ") has an entry in " + wheel.name +
                                     " but its number is not below the entry count " +
                                     std::to_string(list.size()) + " that " + wheel.tra +
                                     " covers");
            }
          }
        }
      }
      wheels_.push_back(std::move(list));
    }
    return ok_;
  }

  // "all" gives every number, "tag:X" the numbers of the tagged topics in source order, and
  // "ctx:X" one topic, ignoring ASCII case. "list:X" gives a list already defined, so a list can
  // use only those defined before it.
  std::optional<TopicList> Operand(const std::string& word, const Location& where) {
    std::vector<std::int32_t> out;
    if (word == "all") {
      for (std::int32_t no = 0; no < static_cast<std::int32_t>(s_.topics.size()); ++no)
        out.push_back(no);
    } else if (word.rfind("tag:", 0) == 0) {
      std::string tag = word.substr(4);
      for (std::size_t i = 0; i < s_.topics.size(); ++i) {
        const auto& tags = s_.topics[i].tags;
        if (std::find(tags.begin(), tags.end(), tag) != tags.end()) out.push_back(numbers_[i]);
      }
    } else if (word.rfind("ctx:", 0) == 0) {
      auto it = contexts_.find(AsciiLower(word.substr(4)));
      if (it == contexts_.end()) {
        Error(where, "list names unknown topic '" + word.substr(4) + "'");
        return std::nullopt;
      }
      out.push_back(it->second);
    } else if (word.rfind("list:", 0) == 0) {
      auto it = lists_.find(AsciiLower(word.substr(5)));
      if (it == lists_.end()) {
        Error(where, "list '" + word.substr(5) + "' is not defined above");
        return std::nullopt;
      }
      return it->second.second;
    } else {
      Error(where, "bad list term '" + word + "' (all, tag:X, ctx:X, list:X)");
      return std::nullopt;
    }
    return TopicList(std::move(out));
  }

  // Reads words separated by blanks from left to right, with no precedence: "all - tag:x & list:y"
  // is (all minus tag:x) intersected with y. Operators must stand as words of their own. Errors
  // are an operator first, two operators, two operands in a row, or a trailing operator.
  std::optional<TopicList> Evaluate(const std::string& expression, const Location& where) {
    std::optional<TopicList> value;
    char op = 0;
    std::string_view rest = expression;
    while (!rest.empty()) {
      auto start = rest.find_first_not_of(" \t");
      if (start == std::string_view::npos) break;
      rest.remove_prefix(start);
      auto end = rest.find_first_of(" \t");
      std::string word(rest.substr(0, end));
      rest.remove_prefix(end == std::string_view::npos ? rest.size() : end);
      if (word == "+" || word == "-" || word == "&") {
        if (!value || op) {
          Error(where, "operator '" + word + "' without a left operand");
          return std::nullopt;
        }
        op = word[0];
        continue;
      }
      auto next = Operand(word, where);
      if (!next) return std::nullopt;
      if (!value) {
        value = std::move(next);
      } else if (!op) {
        Error(where, "two terms without an operator");
        return std::nullopt;
      } else {
        auto code = op == '+' ? Combine::Unite : op == '-' ? Combine::Subtract : Combine::Intersect;
        value = TopicList::Combine(code, *value, *next);
      }
      op = 0;
    }
    if (!value || op) {
      Error(where, "incomplete list expression");
      return std::nullopt;
    }
    return value;
  }

  // Names are unique ignoring ASCII case, and the first definition stays. The map keeps the
  // spelling as written for the stored list.
  void DefineList(const std::string& name, TopicList list, const Location& where) {
    auto [it, fresh] = lists_.emplace(AsciiLower(name), std::pair{name, std::move(list)});
    if (!fresh) Error(where, "list '" + name + "' defined twice");
  }

  // Named lists come first, so rubric lists may use them through list:. A rubric list is named by
  // its node id, which clashes as "defined twice" with a named list of the same name.
  bool BuildLists() {
    for (const auto& list : s_.lists) {
      if (auto value = Evaluate(list.expression, list.where))
        DefineList(list.name, std::move(*value), list.where);
    }
    // A rubric's number names its list.
    for (const auto& tree : s_.rubrics) {
      for (const auto& node : tree.nodes) {
        if (node.list.empty()) continue;
        if (auto value = Evaluate(node.list, node.where))
          DefineList(std::to_string(node.id), std::move(*value), node.where);
      }
    }
    return ok_;
  }

  // A list description (header, "BEGIN:", then one block of rows per parent, parents before
  // their children) in code page 1251 with CR LF line ends.
  bool BuildRubricFiles(const std::string& folder) {
    for (const auto& tree : s_.rubrics) {
      std::string text;
      if (!tree.header.empty()) {
        std::string why;
        auto read = ReadNamedFile(tree.header, why);
        if (!read) {
          Error(tree.where, "cannot read rubric header '" + tree.header + "': " + why);
          continue;
        }
        const std::string& header = *read;
        std::size_t pos = 0;
        while (pos < header.size()) {
          auto end = header.find('\n', pos);
          if (end == std::string::npos) end = header.size();
          std::string line = header.substr(pos, end - pos);
          if (!line.empty() && line.back() == '\r') line.pop_back();
          pos = end + 1;
          auto first = line.find_first_not_of(" \t");
          // The header may not have its own "BEGIN:", since one is appended after it.
          if (first != std::string::npos && line.compare(first, 6, "BEGIN:") == 0) {
            Error(tree.where, "the rubric header has its own BEGIN: line");
            break;
          }
          if (!Representable(line)) {
            Error(tree.where, "the rubric header has characters outside code page 1251");
            break;
          }
          text += plat::cp1251::FromUtf8(line) + "\r\n";
        }
      }
      text += "BEGIN:\r\n";
      std::map<std::int32_t, std::vector<const RubricNode*>> children;
      for (const auto& node : tree.nodes) children[node.parent].push_back(&node);
      bool good = true;
      auto block = [&](auto&& self, std::int32_t parent) -> void {
        auto it = children.find(parent);
        if (it == children.end()) return;
        text += (parent ? std::to_string(parent) + " {" : std::string("{")) +
                std::to_string(it->second.size()) + "\r\n";
        for (const RubricNode* node : it->second) {
          if (!Representable(node->text)) {
            Error(node->where, "the rubric text has characters outside code page 1251");
            good = false;
          }
          std::string row = std::to_string(node->id) + " \"";
          // The row is measured in code page 1251 bytes, one per character, without the CR LF.
          for (char c : plat::cp1251::FromUtf8(node->text)) {
            if (c == '"') row += '\\';
            row += c;
          }
          row += '"';
          // The list reads at most 511 characters of a line.
          if (row.size() > 511) {
            Error(node->where, "the rubric row is longer than 511 characters");
            good = false;
          }
          text += row + "\r\n";
        }
        for (const RubricNode* node : it->second) self(self, node->id);
      };
      block(block, 0);
      // A tree whose rows had errors is not queued. ok_ is already false, so Write discards
      // everything.
      if (!good) continue;
      std::string name = tree.file;
      // Backslashes in the name become '/', so names written with them resolve under the side
      // folder on every platform.
      std::replace(name.begin(), name.end(), '\\', '/');
      sideFiles_.emplace_back((std::filesystem::path(folder) / name).string(), std::move(text));
    }
    return ok_;
  }

  // Builds the title as "<output>.part" and each side file as "<name>.part". Only when all are
  // written are the side files renamed, then the title. On any failure, every ".part" file is
  // removed.
  bool Write(const std::string& outputPath) {
    std::string temporary = outputPath + ".part";
    std::error_code stale;
    std::filesystem::remove(temporary, stale);  // what is left in the way fails the open below
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(temporary.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                        nullptr) != SQLITE_OK) {
      Error({outputPath, 0}, "cannot create the title file");
      sqlite3_close(db);
      return false;
    }
    // Fill queues the .tra files and BuildRubricFiles the rubric files, so sideFiles_ is complete
    // only after both.
    bool written = Fill(db, outputPath) && BuildRubricFiles(SideFolder(outputPath));
    sqlite3_close(db);
    // Side files are written beside their final names first, so that a failure anywhere leaves
    // neither the title nor any of them half-made.
    std::vector<std::string> parts;
    auto discard = [&] {
      std::error_code ignored;
      std::filesystem::remove(temporary, ignored);
      for (const auto& part : parts) std::filesystem::remove(part, ignored);
    };
    if (!written) {
      discard();
      return false;
    }
    for (const auto& [name, bytes] : sideFiles_) {
      std::error_code ec;
      // A failure to create the folder is not reported here; it shows up as the write failure
      // below.
      std::filesystem::create_directories(std::filesystem::path(name).parent_path(), ec);
      parts.push_back(name + ".part");
      std::ofstream out(parts.back(), std::ios::binary | std::ios::trunc);
      if (!out.write(bytes.data(), static_cast<std::streamsize>(bytes.size())) || !out.flush()) {
        Error({name, 0}, "cannot write side file");
        discard();
        return false;
      }
    }
    std::error_code ec;
    // Renaming stops at the first error, and the title is moved only after every side file was
    // renamed.
    for (std::size_t i = 0; i < sideFiles_.size() && !ec; ++i)
      std::filesystem::rename(parts[i], sideFiles_[i].first, ec);
    if (!ec) std::filesystem::rename(temporary, outputPath, ec);
    if (ec) {
      discard();
      Error({outputPath, 0}, "cannot move the title in place: " + ec.message());
      return false;
    }
    return ok_;
  }

  std::string SideFolder(const std::string& outputPath) const {
    return options_.sideFolder.empty() ? std::filesystem::path(outputPath).parent_path().string()
                                       : options_.sideFolder;
  }

  // Journaling and syncing are off because the file is temporary and discarded on failure. All
  // rows go into one transaction, and the application id and version are set only after COMMIT.
  bool Fill(sqlite3* db, const std::string& outputPath) {
    if (!title_file::RegisterExtensions(db)) {
      Error({outputPath, 0}, "cannot register the tokenizer");
      return false;
    }
    Writer w(db);
    auto fail = [&](const std::string& what) {
      Error({outputPath, 0}, what + ": " + w.Error());
      return false;
    };
    if (!w.Exec("PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF; PRAGMA page_size=4096;") ||
        !w.Exec(title_file::kSchema) || !w.Exec("BEGIN")) {
      return fail("schema");
    }
    auto* meta = w.Prepare("INSERT INTO meta(key, value) VALUES(?1, ?2)");
    if (!meta) return fail("meta");
    auto metaRows = s_.meta;
    // Keys set here override any of the same names from the source's meta.
    metaRows["addr_base"] = std::to_string(options_.addressBase);
    metaRows["morph_id"] = morph::DataIdentity();
    metaRows["compiler"] = "mvc 1";
    for (const auto& [key, value] : metaRows) {
      BindText(meta, 1, key);
      BindText(meta, 2, value);
      if (!w.Run(meta)) return fail("meta");
    }
    auto* style = w.Prepare(
        "INSERT INTO style(id, name, face, size_pt, flags, colour, bg) "
        "VALUES(?1,?2,?3,?4,?5,?6,?7)");
    if (!style) return fail("style");
    // Style id 0 is a default style put in front, so the source's styles take ids from 1 in source
    // order.
    std::vector<StyleSource> styles{{"default", "", 0, 0, -1, -1, {}, {}}};
    styles.insert(styles.end(), s_.styles.begin(), s_.styles.end());
    for (std::size_t i = 0; i < styles.size(); ++i) {
      sqlite3_bind_int64(style, 1, static_cast<std::int64_t>(i));
      BindText(style, 2, styles[i].name);
      BindText(style, 3, styles[i].face);
      sqlite3_bind_double(style, 4, styles[i].size);
      sqlite3_bind_int64(style, 5, styles[i].flags);
      sqlite3_bind_int64(style, 6, styles[i].colour);
      sqlite3_bind_int64(style, 7, styles[i].background);
      if (!w.Run(style)) return fail("style");
    }

    auto* topic = w.Prepare(
        "INSERT INTO topic(no, ctx, hash, title, addr_base, nsr_units, sr_units, flags, prev_no, "
        "next_no, data, media, media_is_text, content) "
        "VALUES(?1,?2,?3,?4,?5,?6,?7,?8,?9,?10,?11,?12,?13,?14)");
    auto* plain = w.Prepare("INSERT INTO topic_text(no, heading, body) VALUES(?1, ?2, ?3)");
    auto* fts = w.Prepare("INSERT INTO topic_fts(rowid, heading, body) VALUES(?1, ?2, ?3)");
    if (!topic || !plain || !fts) return fail("topics");
    const auto count = static_cast<std::int32_t>(s_.topics.size());
    std::vector<std::int32_t> previous(static_cast<std::size_t>(count), -1),
        next(static_cast<std::size_t>(count), -1);
    // Links each browsable topic to the nearest browsable ones by number, skipping kNoBrowse
    // topics, which keep -1 both ways. With topic 1 of 0, 1, 2 unbrowsable, 0's next is 2 and 2's
    // previous is 0.
    std::int32_t last = -1;
    for (std::int32_t no = 0; no < count; ++no) {
      if (TopicAt(no).flags & topic_flag::kNoBrowse) continue;
      if (last >= 0) {
        next[static_cast<std::size_t>(last)] = no;
        previous[static_cast<std::size_t>(no)] = last;
      }
      last = no;
    }
    for (std::int32_t no = 0; no < count; ++no) {
      const auto& t = TopicAt(no);
      const auto& p = placed_[static_cast<std::size_t>(no)];
      sqlite3_bind_int64(topic, 1, no);
      BindText(topic, 2, t.ctx);
      sqlite3_bind_int64(topic, 3, title_file::HashContext(t.ctx));
      BindText(topic, 4, t.title);
      sqlite3_bind_int64(topic, 5, p.base);
      sqlite3_bind_int64(topic, 6, p.headingUnits);
      sqlite3_bind_int64(topic, 7, p.bodyUnits);
      int flags = t.flags;
      if (t.content.heading.empty() && t.content.body.empty()) flags |= topic_flag::kDataOnly;
      sqlite3_bind_int64(topic, 8, flags);
      sqlite3_bind_int64(topic, 9, previous[static_cast<std::size_t>(no)]);
      sqlite3_bind_int64(topic, 10, next[static_cast<std::size_t>(no)]);
      // When data or media is absent, the column stays NULL, because Run cleared the earlier row's
      // bindings.
      if (t.data) BindText(topic, 11, *t.data);
      if (t.media) BindBlob(topic, 12, *t.media);
      sqlite3_bind_int64(topic, 13, t.media && t.mediaIsText ? 1 : 0);
      BindText(topic, 14, text::WriteCanonical(t.content));
      if (!w.Run(topic)) return fail("topic '" + t.ctx + "'");
      std::string heading =
          t.content.heading.empty() ? std::string() : text::PlainText(t.content.heading);
      std::string body = t.content.body.empty() ? std::string() : text::PlainText(t.content.body);
      // The same plain text goes into topic_text and into the full-text table, both keyed by the
      // topic number.
      for (auto* s : {plain, fts}) {
        sqlite3_bind_int64(s, 1, no);
        BindText(s, 2, heading);
        BindText(s, 3, body);
        if (!w.Run(s)) return fail("text of '" + t.ctx + "'");
      }
    }
    auto* anchor = w.Prepare("INSERT INTO anchor(ctx, hash, topic, addr) VALUES(?1, ?2, ?3, ?4)");
    if (!anchor) return fail("anchors");
    for (const auto& [lower, a] : anchors_) {
      BindText(anchor, 1, a.ctx);
      sqlite3_bind_int64(anchor, 2, title_file::HashContext(a.ctx));
      sqlite3_bind_int64(anchor, 3, a.topic);
      sqlite3_bind_int64(anchor, 4, a.addr);
      if (!w.Run(anchor)) return fail("anchor '" + a.ctx + "'");
    }

    auto* wheel = w.Prepare("INSERT INTO wordwheel(id, name, entries) VALUES(?1, ?2, ?3)");
    auto* entry =
        w.Prepare("INSERT INTO ww_entry(id, ww, no, text, sortkey) VALUES(?1, ?2, ?3, ?4, ?5)");
    auto* entryFts = w.Prepare("INSERT INTO ww_fts(rowid, text) VALUES(?1, ?2)");
    auto* key = w.Prepare("INSERT INTO ww_key(ww, key, seq, addr) VALUES(?1, ?2, ?3, ?4)");
    if (!wheel || !entry || !entryFts || !key) return fail("word wheels");
    // Entry ids run from 1 across all wheels, wheel ids are the wheel's position plus one, and an
    // entry's no is its position within its wheel.
    std::int64_t entryId = 1;
    for (std::size_t i = 0; i < s_.wheels.size(); ++i) {
      const auto& list = wheels_[i];
      auto wheelId = static_cast<std::int64_t>(i + 1);
      sqlite3_bind_int64(wheel, 1, wheelId);
      BindText(wheel, 2, s_.wheels[i].name);
      sqlite3_bind_int64(wheel, 3, static_cast<std::int64_t>(list.size()));
      if (!w.Run(wheel)) return fail("word wheel " + s_.wheels[i].name);
      // One little-endian 32-bit slot per entry, holding the entry index of the topic with that
      // number. An index of 5 is written 05 00 00 00, and -1 is written FF FF FF FF.
      std::string tra(list.size() * 4, '\0');
      for (std::size_t e = 0; e < list.size(); ++e, ++entryId) {
        std::string cp = plat::cp1251::FromUtf8(list[e].text);
        sqlite3_bind_int64(entry, 1, entryId);
        sqlite3_bind_int64(entry, 2, wheelId);
        sqlite3_bind_int64(entry, 3, static_cast<std::int64_t>(e));
        BindText(entry, 4, list[e].text);
        BindBlob(entry, 5, WheelSortKey(cp));
        if (!w.Run(entry)) return fail("entry");
        sqlite3_bind_int64(entryFts, 1, entryId);
        BindText(entryFts, 2, list[e].text);
        if (!w.Run(entryFts)) return fail("entry index");
        std::string folded = WheelKey(cp);
        for (std::size_t k = 0; k < list[e].addrs.size(); ++k) {
          sqlite3_bind_int64(key, 1, wheelId);
          BindBlob(key, 2, folded);
          sqlite3_bind_int64(key, 3, static_cast<std::int64_t>(k));
          sqlite3_bind_int64(key, 4, list[e].addrs[k].first);
          if (!w.Run(key)) return fail("key");
        }
      }
      for (std::size_t no = 0; no < traTables_[i].size(); ++no) {
        auto value = static_cast<std::uint32_t>(traTables_[i][no]);
        for (std::size_t b = 0; b < 4; ++b)
          tra[no * 4 + b] = static_cast<char>((value >> (8 * b)) & 0xFF);
      }
      // Every wheel has a table, but only wheels that name a .tra file queue one.
      if (!s_.wheels[i].tra.empty()) {
        std::string name = s_.wheels[i].tra;
        std::replace(name.begin(), name.end(), '\\', '/');
        sideFiles_.emplace_back((std::filesystem::path(SideFolder(outputPath)) / name).string(),
                                tra);
      }
    }

    auto* list = w.Prepare("INSERT INTO stored_list(name, items) VALUES(?1, ?2)");
    if (!list) return fail("lists");
    for (const auto& [lower, named] : lists_) {
      BindText(list, 1, named.first);
      BindBlob(list, 2, named.second.ToBlob());
      if (!w.Run(list)) return fail("list " + named.first);
    }

    auto* bag = w.Prepare("INSERT INTO baggage(name, data) VALUES(?1, ?2)");
    if (!bag) return fail("baggage");
    for (const auto& b : s_.baggage) {
      std::string path = b.path;
      // "@out/" names a generated file, read from generatedFolder or, when that is unset, from the
      // side folder.
      if (path.starts_with("@out/")) {
        std::string folder =
            options_.generatedFolder.empty() ? SideFolder(outputPath) : options_.generatedFolder;
        path = (std::filesystem::path(folder) / path.substr(5)).string();
      }
      std::string why;
      auto bytes = ReadNamedFile(path, why);
      if (!bytes) {
        Error(b.where, "cannot read baggage file '" + path + "': " + why);
        continue;
      }
      BindText(bag, 1, b.name);
      BindBlob(bag, 2, *bytes);
      // Baggage errors are recorded and the loop goes on, so every bad file is reported before the
      // check below fails.
      if (!w.Run(bag)) {
        Error(b.where, "baggage '" + b.name + "': " + w.Error());
      }
    }
    if (!ok_) return false;
    // Merging the full-text index is optional and runs inside the transaction.
    if (options_.optimizeIndex && !w.Exec("INSERT INTO topic_fts(topic_fts) VALUES('optimize')")) {
      return fail("index");
    }
    if (!w.Exec("COMMIT")) return fail("commit");
    std::string ids = "PRAGMA application_id=" + std::to_string(title_file::kApplicationId) +
                      "; PRAGMA user_version=" + std::to_string(title_file::kVersion) + ";";
    if (!w.Exec(ids.c_str())) return fail("header");
    return true;
  }

  // Referenced, not copied: earlier passes rewrite topic media and links in place.
  TitleSource& s_;
  TitleOptions options_;
  std::vector<Diagnostic>& diagnostics_;
  bool ok_ = true;
  std::vector<std::int32_t> numbers_;  // source index -> number
  std::vector<std::size_t> bySource_;  // number -> source index
  std::vector<Placed> placed_;         // by number
  // Context string lowered in its ASCII letters, mapped to the topic number.
  std::unordered_map<std::string, std::int32_t> contexts_;
  // Anchor name lowered in its ASCII letters, mapped to the anchor. Fill writes anchors in this
  // key order.
  std::map<std::string, Anchor> anchors_;
  // Sorted entries per wheel, in the order of s_.wheels.
  std::vector<std::vector<Entry>> wheels_;
  // Per wheel, topic number mapped to entry index, or -1.
  std::vector<std::vector<std::int32_t>> traTables_;
  // Name lowered in its ASCII letters, mapped to the name as written and its topics.
  std::map<std::string, std::pair<std::string, TopicList>> lists_;
  // Final path and bytes of each side file, written only by Write.
  std::vector<std::pair<std::string, std::string>> sideFiles_;
};

}  // namespace

// Parses the text, then compiles it. folder is where ParseSource resolves the source's relative
// names.
bool CompileTitleText(std::string_view source, const std::string& sourceName,
                      const std::string& folder, const std::string& outputPath,
                      const TitleOptions& options, std::vector<Diagnostic>& diagnostics) {
  TitleSource parsed;
  if (!ParseSource(source, sourceName, folder, parsed, diagnostics)) return false;
  Compilation compilation(parsed, options, diagnostics);
  return compilation.Build(outputPath);
}

// Reads the source file and compiles it with the source's own folder as the base for its names.
bool CompileTitle(const std::string& sourcePath, const std::string& outputPath,
                  const TitleOptions& options, std::vector<Diagnostic>& diagnostics) {
  std::string why;
  auto text = ReadNamedFile(sourcePath, why);
  if (!text) {
    diagnostics.push_back({sourcePath, 0, "cannot read the source: " + why});
    return false;
  }
  return CompileTitleText(*text, sourcePath,
                          std::filesystem::path(sourcePath).parent_path().string(), outputPath,
                          options, diagnostics);
}

}  // namespace mv::compiler
