// An open title over its database: topics, addresses, word wheels, stored lists, baggage and
// queries; one engine is shared by every open of the same file.
#include "mv/title.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <thread>
#include <tuple>

#include "database.h"
#include "morph/morph.h"
#include "mv/text_fold.h"
#include "plat/path.h"
#include "title_file.h"

namespace mv {
namespace {

// Guards the registry below. The registry maps canonical paths to weak pointers, so it never keeps
// a title alive by itself.
std::mutex gOpenMutex;
std::map<std::string, std::weak_ptr<Title>>& OpenTitles() {
  static std::map<std::string, std::weak_ptr<Title>> titles;
  return titles;
}
// Every Title made in the process takes the next id, starting from 1.
std::atomic<std::uint32_t> gNextTitleId{1};

// This is how long the calling thread waits on the worker between calls to yield.
constexpr auto kYieldSlice = std::chrono::milliseconds(30);

// Reads a little-endian 32-bit value. The top byte is shifted as unsigned, so bytes 01 00 00 80
// give 0x80000001, which is negative.
std::int32_t ReadLe(const char* p) {
  auto b = reinterpret_cast<const unsigned char*>(p);
  return static_cast<std::int32_t>(b[0] | (b[1] << 8) | (b[2] << 16) |
                                   (static_cast<std::uint32_t>(b[3]) << 24));
}

// Lets a unique_ptr finalize raw statements on every return path.
struct StatementDeleter {
  void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};

}  // namespace

Title::Title(std::string path) : path_(std::move(path)), id_(gNextTitleId++) {}

// The entry is erased only if it has expired. Another Title may own it, for example one that won
// the race in Open while this instance was being discarded.
Title::~Title() {
  std::lock_guard lock(gOpenMutex);
  auto& titles = OpenTitles();
  auto it = titles.find(path_);
  if (it != titles.end() && it->second.expired()) titles.erase(it);
}

// Returns the live Title already registered for the same canonical file if there is one; otherwise
// it loads a new one and registers it. It returns null for an unresolvable path, a missing file or
// a failed Load.
std::shared_ptr<Title> Title::Open(std::string_view path) {
  std::optional<std::string> host = plat::ResolvePath(path);
  if (!host || !plat::FileExists(path)) return nullptr;
  // One engine per file, however the path was spelt.
  std::error_code error;
  // If canonicalisation fails, the resolved host path is used as the key.
  auto canonical = std::filesystem::weakly_canonical(*host, error);
  std::string key = error ? *host : canonical.string();
  {
    std::lock_guard lock(gOpenMutex);
    if (auto it = OpenTitles().find(key); it != OpenTitles().end()) {
      if (auto shared = it->second.lock()) return shared;
    }
  }
  // Loaded outside the lock: a title that fails to load is destroyed here, and its destructor
  // takes the lock itself.
  std::shared_ptr<Title> title(new Title(key));
  if (!title->Load()) return nullptr;
  std::lock_guard lock(gOpenMutex);
  auto& slot = OpenTitles()[key];
  // The check is repeated because another thread may have registered the same file while this one
  // was loading. The earlier instance wins, and this one is dropped.
  if (auto shared = slot.lock()) return shared;
  slot = title;
  return title;
}

// Opens the file read-only and checks the application id and schema version. It then reads the
// topic spans into topics_. Topics must be numbered 0..n-1 in order, and each base must lie past
// the previous topic's last address. Unit counts must not be negative, and the last address plus
// kTopicGap must fit in int32.
bool Title::Load() {
  db_ = Database::OpenReadOnly(path_);
  if (!db_) return false;
  {
    auto s = db_->Prepare("PRAGMA application_id");
    if (!s.Step() || s.Integer(0) != title_file::kApplicationId) return false;
  }
  {
    auto s = db_->Prepare("PRAGMA user_version");
    if (!s.Step() || s.Integer(0) != title_file::kVersion) return false;
  }
  auto s = db_->Prepare("SELECT no, addr_base, nsr_units, sr_units FROM topic ORDER BY no");
  if (!s) return false;
  std::int64_t end = -1;
  while (s.Step()) {
    std::int64_t no = s.Integer(0), base = s.Integer(1), heading = s.Integer(2),
                 body = s.Integer(3);
    if (no != static_cast<std::int64_t>(topics_.size()) || base <= end || heading < 0 || body < 0 ||
        base + heading + body + title_file::kTopicGap > INT32_MAX) {
      return false;
    }
    topics_.push_back({static_cast<std::int32_t>(base), static_cast<std::int32_t>(heading),
                       static_cast<std::int32_t>(heading + body)});
    // A topic with no units still takes one address. For base 100 with 0 units, end is 100, so the
    // next base must be 101 or more.
    end = base + std::max<std::int64_t>(heading + body, 1) - 1;
  }
  // Step returns false both at the end of the rows and on an error, so Failed is what tells them
  // apart.
  if (s.Failed()) return false;
  // The other tables must be readable too, or calls on them would fail one by one later.
  for (const char* check : {"SELECT count(*) FROM wordwheel", "SELECT count(*) FROM stored_list",
                            "SELECT count(*) FROM anchor", "SELECT count(*) FROM meta"}) {
    auto c = db_->Prepare(check);
    if (!c.Step()) return false;
  }
  // morphId_ stays empty when meta has no morph_id row.
  morphId_ = Meta("morph_id").value_or("");
  return true;
}

std::optional<std::string> Title::Meta(std::string_view key) const {
  auto s = db_->Prepare("SELECT value FROM meta WHERE key = ?1");
  s.Bind(1, key);
  if (!s.Step()) return std::nullopt;
  return std::string(s.Text(0));
}

// Rows whose id is outside 0..kMaxStyleId are skipped. size_pt is parsed from text with strtod,
// and an unparsable, negative, infinite or NaN size becomes 0.
std::vector<StyleRecord> Title::Styles() const {
  std::vector<StyleRecord> styles;
  auto s = db_->Prepare("SELECT id, face, size_pt, flags, colour, bg FROM style");
  while (s.Step()) {
    std::int64_t id = s.Integer(0);
    if (id < 0 || id > kMaxStyleId) continue;
    StyleRecord style;
    style.id = static_cast<std::int32_t>(id);
    style.face = std::string(s.Text(1));
    style.size = std::strtod(std::string(s.Text(2)).c_str(), nullptr);
    if (!std::isfinite(style.size) || style.size < 0) style.size = 0;
    style.flags = static_cast<int>(s.Integer(3));
    style.colour = static_cast<std::int32_t>(s.Integer(4));
    style.background = static_cast<std::int32_t>(s.Integer(5));
    styles.push_back(std::move(style));
  }
  return styles;
}

// For string codes it returns the byte length of the CP1251 text and copies the text into out when
// out is given. It returns -1 for an unknown code, a missing meta key or a topic out of range.
std::int32_t Title::Info(int code, std::int32_t param, std::string* out) const {
  switch (code) {
    case info::kCaption:
    case info::kCopyright: {
      auto value = Meta(code == info::kCaption ? "caption" : "copyright");
      if (!value) return -1;
      std::string text = ToCp1251(*value);
      if (out) *out = text;
      return static_cast<std::int32_t>(text.size());
    }
    case info::kTopicCount:
      return TopicCount();
    case info::kVersion:
      return title_file::kVersion;
    case info::kTopicTitle: {
      if (param < 0 || param >= TopicCount()) return -1;
      auto s = db_->Prepare("SELECT title FROM topic WHERE no = ?1");
      s.Bind(1, param);
      if (!s.Step()) return -1;
      std::string text = ToCp1251(s.Text(0));
      if (out) *out = text;
      return static_cast<std::int32_t>(text.size());
    }
    default:
      return -1;
  }
}

std::uint32_t Title::HashContext(std::string_view ctx) {
  return title_file::HashContext(ctx);
}

// The caller's CP1251 context is converted to UTF-8 for the lookup. It returns -1 when the context
// is absent or its number falls outside the topics read by Load.
TopicNo Title::TopicFromContext(std::string_view ctx) const {
  auto s = db_->Prepare("SELECT no FROM topic WHERE ctx = ?1");
  s.Bind(1, ToUtf8(ctx));
  if (!s.Step()) return -1;
  auto no = s.Integer(0);
  return no >= 0 && no < TopicCount() ? static_cast<TopicNo>(no) : -1;
}

// Topic contexts take precedence over anchors. An anchor's address goes through VaFromAddr, which
// gives Va::None when no topic span contains it.
Addr Title::AddrFromContext(std::string_view ctx) const {
  if (TopicNo no = TopicFromContext(ctx); no >= 0) return AddrFromTopic(no);
  auto s = db_->Prepare("SELECT addr FROM anchor WHERE ctx = ?1");
  s.Bind(1, ToUtf8(ctx));
  if (!s.Step()) return Addr::None;
  std::int64_t addr = s.Integer(0);
  if (addr < 0 || addr > INT32_MAX) return Addr::None;
  return static_cast<Addr>(ToInt(VaFromAddr(static_cast<Addr>(addr))));
}

Addr Title::AddrFromTopic(TopicNo topic) const {
  if (topic < 0 || topic >= TopicCount()) return Addr::None;
  return static_cast<Addr>(topics_[static_cast<std::size_t>(topic)].base);
}

// A topic whose hash matches wins over any anchor, and AddrFromTopic range-checks the topic number
// taken from the row.
Addr Title::AddrFromHash(std::uint32_t hash) const {
  {
    auto s = db_->Prepare("SELECT no FROM topic WHERE hash = ?1");
    s.Bind(1, static_cast<std::int64_t>(hash));
    if (s.Step()) return AddrFromTopic(static_cast<TopicNo>(s.Integer(0)));
  }
  auto s = db_->Prepare("SELECT addr FROM anchor WHERE hash = ?1");
  s.Bind(1, static_cast<std::int64_t>(hash));
  if (!s.Step()) return Addr::None;
  std::int64_t addr = s.Integer(0);
  if (addr < 0 || addr > INT32_MAX) return Addr::None;
  return static_cast<Addr>(ToInt(VaFromAddr(static_cast<Addr>(addr))));
}

// Bases are strictly increasing, as Load checks, so upper_bound finds the first topic past a and
// the one before it is the only candidate. With bases 0 (5 units) and 10, address 4 gives topic 0,
// while address 7 falls in the gap and gives -1.
TopicNo Title::TopicOfAddr(Addr addr) const {
  std::int32_t a = ToInt(addr);
  if (a < 0 || topics_.empty()) return -1;
  auto it = std::upper_bound(topics_.begin(), topics_.end(), a,
                             [](std::int32_t value, const TopicSpan& t) { return value < t.base; });
  if (it == topics_.begin()) return -1;
  --it;
  if (a - it->base >= std::max(it->units, 1)) return -1;
  return static_cast<TopicNo>(it - topics_.begin());
}

// An address inside a topic keeps its number as a Va.
Va Title::VaFromAddr(Addr addr) const {
  return TopicOfAddr(addr) >= 0 ? static_cast<Va>(ToInt(addr)) : Va::None;
}

// The range is inclusive, so a topic with no units gives base..base.
std::pair<Addr, Addr> Title::TopicRange(TopicNo topic) const {
  if (topic < 0 || topic >= TopicCount()) return {Addr::None, Addr::None};
  const auto& t = topics_[static_cast<std::size_t>(topic)];
  return {static_cast<Addr>(t.base), static_cast<Addr>(t.base + std::max(t.units, 1) - 1)};
}

std::int32_t Title::HeadingUnits(TopicNo topic) const {
  if (topic < 0 || topic >= TopicCount()) return 0;
  return topics_[static_cast<std::size_t>(topic)].headingUnits;
}

// data and media stay unset when their columns are NULL.
std::optional<TopicRecord> Title::Topic(TopicNo topic) const {
  if (topic < 0 || topic >= TopicCount()) return std::nullopt;
  auto s = db_->Prepare(
      "SELECT ctx, title, flags, prev_no, next_no, data, media, media_is_text, content "
      "FROM topic WHERE no = ?1");
  s.Bind(1, topic);
  if (!s.Step()) return std::nullopt;
  TopicRecord r;
  r.number = topic;
  r.ctx = s.Text(0);
  r.title = s.Text(1);
  r.flags = static_cast<std::int32_t>(s.Integer(2));
  r.previous = static_cast<TopicNo>(s.Integer(3));
  r.next = static_cast<TopicNo>(s.Integer(4));
  if (!s.IsNull(5)) r.data = std::string(s.Text(5));
  if (!s.IsNull(6)) r.media = std::string(s.Blob(6));
  r.mediaIsText = s.Integer(7) != 0;
  r.content = s.Text(8);
  return r;
}

// Checks the parsed heading and body unit counts against the spans Load read.
std::optional<text::Content> Title::Content(TopicNo topic) const {
  auto record = this->Topic(topic);
  if (!record) return std::nullopt;
  auto parsed = text::ParseCanonical(record->content);
  // Content that does not add up to the topic's units is not trusted for addressing.
  if (!parsed || text::UnitCount(parsed->heading) != HeadingUnits(topic) ||
      text::UnitCount(parsed->heading) + text::UnitCount(parsed->body) !=
          topics_[static_cast<std::size_t>(topic)].units) {
    return std::nullopt;
  }
  return parsed;
}

// The wheel keeps a shared_ptr to this Title, which therefore must itself be owned by a
// shared_ptr, as Open arranges. An entry count outside 0..INT32_MAX yields null.
std::shared_ptr<WordWheel> Title::OpenWordWheel(std::string_view name) {
  auto s = db_->Prepare("SELECT id, entries FROM wordwheel WHERE name = ?1");
  s.Bind(1, ToUtf8(name));
  if (!s.Step()) return nullptr;
  std::int64_t entries = s.Integer(1);
  if (entries < 0 || entries > INT32_MAX) return nullptr;
  return std::make_shared<WordWheel>(shared_from_this(), s.Integer(0),
                                     static_cast<std::int32_t>(entries));
}

std::optional<TopicList> Title::StoredList(std::string_view name) const {
  auto s = db_->Prepare("SELECT items FROM stored_list WHERE name = ?1");
  s.Bind(1, ToUtf8(name));
  if (!s.Step()) return std::nullopt;
  auto blob = s.Blob(0);
  return TopicList::FromBlob(
      std::span(reinterpret_cast<const unsigned char*>(blob.data()), blob.size()));
}

// Names come back in the database's ORDER BY order, converted to CP1251.
std::vector<std::string> Title::StoredListNames() const {
  std::vector<std::string> out;
  auto s = db_->Prepare("SELECT name FROM stored_list ORDER BY name");
  while (s.Step()) out.push_back(ToCp1251(s.Text(0)));
  return out;
}

std::vector<std::string> Title::WordWheelNames() const {
  std::vector<std::string> out;
  auto s = db_->Prepare("SELECT name FROM wordwheel ORDER BY name");
  while (s.Step()) out.push_back(ToCp1251(s.Text(0)));
  return out;
}

std::vector<std::string> Title::BaggageNames() const {
  std::vector<std::string> out;
  auto s = db_->Prepare("SELECT name FROM baggage ORDER BY name");
  while (s.Step()) out.push_back(ToCp1251(s.Text(0)));
  return out;
}

// The Baggage constructor opens the blob itself, using the row id and the length of data passed
// here.
std::shared_ptr<Baggage> Title::OpenBaggage(std::string_view name) {
  auto s = db_->Prepare("SELECT id, length(data) FROM baggage WHERE name = ?1");
  s.Bind(1, ToUtf8(name));
  if (!s.Step()) return nullptr;
  auto bag = std::make_shared<Baggage>(shared_from_this(), s.Integer(0), s.Integer(1));
  return bag;
}

// Reuses a pooled connection when one is free; otherwise it opens a fresh read-only one, not db_.
// Connections go back through ReleaseConnection.
std::unique_ptr<Database> Title::AcquireConnection() {
  {
    std::lock_guard lock(poolMutex_);
    if (!pool_.empty()) {
      auto db = std::move(pool_.back());
      pool_.pop_back();
      return db;
    }
  }
  return Database::OpenReadOnly(path_);
}

void Title::ReleaseConnection(std::unique_ptr<Database> db) {
  if (!db) return;
  std::lock_guard lock(poolMutex_);
  // At most 4 connections are pooled, and any extra one is destroyed here.
  if (pool_.size() < 4) pool_.push_back(std::move(db));
}

// Returns nullopt on an error, with the error filled. It also returns nullopt for an empty match,
// an empty restriction or no matching topic, and then the error is left at its default. With a
// yield function, the search runs on a worker thread.
std::optional<Title::Hits> Title::RunQuery(const Query& query, const TopicList* restriction,
                                           bool withHighlights, const YieldFn& yield,
                                           QueryError* error) {
  QueryError local;
  // From here on, error is always writable.
  if (!error) error = &local;
  *error = {};
  // keysCurrent_ is negative until the first word-form query compares the morphology identity the
  // title was indexed with against the current one. The result is then kept, so the message prints
  // once per title.
  if (query.morph && keysCurrent_ < 0) {
    keysCurrent_ = morphId_ == morph::DataIdentity();
    if (!keysCurrent_) {
      std::fprintf(stderr,
                   "%s: the word forms of this title were indexed with other morphology data "
                   "(%s, now %s); word-form queries match the words as written until the title "
                   "is rebuilt with mvc\n",
                   path_.c_str(), morphId_.empty() ? "unknown" : morphId_.c_str(),
                   morph::DataIdentity().c_str());
    }
  }
  Query asked = query;
  // With stale keys, morphology is switched off for this query and every later one, so words match
  // as written.
  if (!keysCurrent_) asked.morph = false;
  auto translated = TranslateQuery(asked, error);
  if (!translated) return std::nullopt;
  // An empty restriction can have no hits, so the database is not touched.
  if (translated->match.empty() || (restriction && restriction->Empty())) return std::nullopt;

  auto db = AcquireConnection();
  if (!db) {
    *error = {QueryError::kFailed, -1, "cannot open a query connection"};
    return std::nullopt;
  }
  std::atomic<bool> cancelled{false};
  std::optional<TopicList> topics;
  if (!yield) {
    topics = RunQuery(*db, *translated, restriction, cancelled, error);
    ReleaseConnection(std::move(db));
  } else {
    // The worker owns the connection while the caller keeps its messages flowing; the engine
    // stays alive through `self` even if every handle on it is closed meanwhile.
    auto self = shared_from_this();
    Database* worker = db.get();
    QueryError workerError;
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
    // The thread captures locals by reference, and join below runs on every path before any of
    // them goes out of scope.
    std::thread thread([&] {
      auto found = self->RunQuery(*worker, *translated, restriction, cancelled, &workerError);
      std::lock_guard lock(mutex);
      topics = std::move(found);
      done = true;
      finished.notify_all();
    });
    bool cancel = false;
    while (true) {
      // yield is called about every kYieldSlice. Once it returns nonzero, the row loop is told to
      // stop and the connection is interrupted so that a running step returns. yield is not called
      // again after that.
      if (!cancel && yield() != 0) {
        cancel = true;
        cancelled = true;
        worker->Interrupt();
      }
      std::unique_lock lock(mutex);
      // With the predicate, wait_for also returns true when done was set before the wait began.
      if (finished.wait_for(lock, kYieldSlice, [&] { return done; })) break;
    }
    thread.join();
    ReleaseConnection(std::move(db));
    // A cancellation overrides whatever the worker found, even if it finished first.
    if (cancel) {
      *error = {QueryError::kCancelled, -1, "cancelled"};
      return std::nullopt;
    }
    *error = workerError;
  }
  if (!topics) return std::nullopt;
  Hits hits;
  if (withHighlights) hits.highlights = LazyHighlights(shared_from_this(), *translated, *topics);
  hits.topics = std::move(*topics);
  return hits;
}

// Reads matching rowids in ascending order, which FromSorted relies on. A one-topic restriction is
// bound into the SQL; larger ones are filtered row by row with Contains. Rowids outside the topic
// count are skipped. When no topic matches, it returns nullopt without setting an error.
std::optional<TopicList> Title::RunQuery(Database& db, const TranslatedQuery& translated,
                                         const TopicList* restriction, std::atomic<bool>& cancelled,
                                         QueryError* error) const {
  std::string sql = "SELECT rowid FROM topic_fts WHERE topic_fts MATCH ?1";
  bool single = restriction && restriction->Size() == 1;
  if (single) sql += " AND rowid = ?2";
  sql += " ORDER BY rowid";
  sqlite3_stmt* raw = nullptr;
  if (sqlite3_prepare_v2(db.Handle(), sql.c_str(), -1, &raw, nullptr) != SQLITE_OK) {
    // Finalizing a null statement is a harmless no-op in SQLite.
    sqlite3_finalize(raw);
    *error = {QueryError::kFailed, -1, sqlite3_errmsg(db.Handle())};
    return std::nullopt;
  }
  std::unique_ptr<sqlite3_stmt, StatementDeleter> statement(raw);
  // SQLITE_STATIC means the text must stay in place until the statement is finalized, and
  // translated outlives the statement.
  sqlite3_bind_text(raw, 1, translated.match.data(), static_cast<int>(translated.match.size()),
                    SQLITE_STATIC);
  if (single) sqlite3_bind_int64(raw, 2, restriction->At(0));

  std::vector<std::int32_t> topics;
  int rc;
  while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
    // The flag is checked per row because the cancel can arrive between steps.
    if (cancelled) break;
    std::int64_t row = sqlite3_column_int64(raw, 0);
    if (row < 0 || row >= TopicCount()) continue;
    auto topic = static_cast<TopicNo>(row);
    if (restriction && !single && !restriction->Contains(topic)) continue;
    topics.push_back(topic);
  }
  if (cancelled || rc == SQLITE_INTERRUPT) {
    *error = {QueryError::kCancelled, -1, "cancelled"};
    return std::nullopt;
  }
  if (rc != SQLITE_DONE && rc != SQLITE_ROW) {
    *error = {QueryError::kFailed, -1, sqlite3_errmsg(db.Handle())};
    return std::nullopt;
  }
  if (topics.empty()) return std::nullopt;
  return TopicList::FromSorted(std::move(topics));
}

namespace {

// One topic's hits from the records of mv_hits: plain terms as they are, NEAR groups as whole
// matches, taken greedily from the left and without overlap, so that every match adds exactly
// one hit per word.
std::vector<Highlights::Hit> RowHits(TopicNo topic, std::int32_t base, std::int32_t headingUnits,
                                     std::string_view records, const TranslatedQuery& translated,
                                     const std::vector<int>& groupOf) {
  // Each record is 24 bytes holding six little-endian int32 values in this order: instance, phrase
  // index, column, position, first unit and length. Trailing bytes short of a full record are
  // ignored.
  struct Token {
    int instance, phrase, column, position, first, length;
  };
  std::vector<Token> tokens;
  tokens.reserve(records.size() / 24);
  for (std::size_t at = 0; at + 24 <= records.size(); at += 24) {
    const char* p = records.data() + at;
    tokens.push_back(
        {ReadLe(p), ReadLe(p + 4), ReadLe(p + 8), ReadLe(p + 12), ReadLe(p + 16), ReadLe(p + 20)});
  }
  // Column 1 is addressed after the heading units. With base 1000 and 12 heading units, a column-1
  // token at unit 3 maps to address 1015.
  auto addrOf = [&](const Token& t) {
    return static_cast<Addr>(base + t.first + (t.column == 1 ? headingUnits : 0));
  };
  std::vector<Highlights::Hit> rowHits;
  std::vector<Highlights::Hit> nearHits;
  for (const auto& t : tokens) {
    // A phrase index outside 0..phrases-1 counts as a plain term.
    int group = t.phrase >= 0 && t.phrase < translated.phrases
                    ? groupOf[static_cast<std::size_t>(t.phrase)]
                    : -1;
    if (group < 0) rowHits.push_back({topic, addrOf(t), t.length});
  }
  for (const auto& group : translated.nearGroups) {
    struct Instance {
      int phrase, column, start, end;
      std::vector<const Token*> tokens;
    };
    std::map<int, Instance> byId;
    // Tokens are grouped by instance, one match of one phrase, and each instance spans its lowest
    // to its highest position.
    for (const auto& t : tokens) {
      if (t.phrase < group.firstPhrase || t.phrase >= group.firstPhrase + group.count) continue;
      auto [it, fresh] =
          byId.try_emplace(t.instance, Instance{t.phrase, t.column, t.position, t.position, {}});
      it->second.start = std::min(it->second.start, t.position);
      it->second.end = std::max(it->second.end, t.position);
      it->second.tokens.push_back(&t);
    }
    std::vector<Instance> instances;
    for (auto& [id, instance] : byId) instances.push_back(std::move(instance));
    std::sort(instances.begin(), instances.end(), [](const Instance& a, const Instance& b) {
      return std::tie(a.column, a.start, a.phrase) < std::tie(b.column, b.start, b.phrase);
    });
    // Each pass starts at instance i and scans forward in the same column. It takes one instance
    // per phrase, each starting after the last chosen one ends, while the gap from i's end stays
    // within kNearDistance. If every phrase is found, their tokens become hits; otherwise i moves
    // on by one.
    std::size_t i = 0;
    while (i < instances.size()) {
      std::vector<std::size_t> chosen{i};
      std::vector<bool> have(static_cast<std::size_t>(group.count), false);
      have[static_cast<std::size_t>(instances[i].phrase - group.firstPhrase)] = true;
      int found = 1;
      for (std::size_t j = i + 1; j < instances.size() && found < group.count; ++j) {
        // The gap counts the positions strictly between: if i ends at 4 and j starts at 7, the gap
        // is 2. It is measured from instance i, not from the last instance chosen.
        if (instances[j].column != instances[i].column ||
            instances[j].start - instances[i].end - 1 > kNearDistance) {
          break;
        }
        auto slot = static_cast<std::size_t>(instances[j].phrase - group.firstPhrase);
        // A phrase that is already filled, or an instance overlapping the last one chosen, is
        // skipped, but the scan goes on.
        if (have[slot] || instances[j].start <= instances[chosen.back()].end) continue;
        have[slot] = true;
        chosen.push_back(j);
        ++found;
      }
      if (found < group.count) {
        ++i;
        continue;
      }
      for (std::size_t c : chosen) {
        for (const Token* t : instances[c].tokens)
          nearHits.push_back({topic, addrOf(*t), t->length});
      }
      int last = instances[chosen.back()].end;
      int column = instances[i].column;
      // Instances that start at or before the match's last position are passed over, so matches
      // never overlap.
      while (i < instances.size() && instances[i].column == column && instances[i].start <= last)
        ++i;
    }
  }
  auto byAddr = [](const Highlights::Hit& a, const Highlights::Hit& b) {
    return std::tie(a.addr, a.length) < std::tie(b.addr, b.length);
  };
  // Only plain hits are deduplicated. The stable sort then keeps plain hits ahead of NEAR hits
  // that have the same address and length.
  std::sort(rowHits.begin(), rowHits.end(), byAddr);
  rowHits.erase(std::unique(rowHits.begin(), rowHits.end()), rowHits.end());
  rowHits.insert(rowHits.end(), nearHits.begin(), nearHits.end());
  std::stable_sort(rowHits.begin(), rowHits.end(), byAddr);
  return rowHits;
}

}  // namespace

// Calls visit once for each matching topic in topics, in rowid order, and stops when visit returns
// false. It returns true when the visitor stopped it or every row was read, and false when no
// connection is available, the statement fails to prepare or a step fails.
bool Title::VisitHits(const TranslatedQuery& translated, const TopicList& topics,
                      const HitVisitor& visit) {
  if (translated.match.empty() || topics.Empty()) return true;
  auto db = AcquireConnection();
  if (!db) return false;
  // One topic is looked up by its row; more are read in one pass over the matching rows.
  std::string sql = "SELECT rowid, mv_hits(topic_fts) FROM topic_fts WHERE topic_fts MATCH ?1";
  bool single = topics.Size() == 1;
  sql += single ? " AND rowid = ?2" : " ORDER BY rowid";
  sqlite3_stmt* raw = nullptr;
  if (sqlite3_prepare_v2(db->Handle(), sql.c_str(), -1, &raw, nullptr) != SQLITE_OK) {
    sqlite3_finalize(raw);
    ReleaseConnection(std::move(db));
    return false;
  }
  std::unique_ptr<sqlite3_stmt, StatementDeleter> statement(raw);
  sqlite3_bind_text(raw, 1, translated.match.data(), static_cast<int>(translated.match.size()),
                    SQLITE_STATIC);
  if (single) sqlite3_bind_int64(raw, 2, topics.At(0));

  // This is built once for every row: phrase index to NEAR group, or -1. Group ranges are clamped
  // to the valid phrase indices.
  std::vector<int> groupOf(static_cast<std::size_t>(std::max(translated.phrases, 0)), -1);
  for (std::size_t g = 0; g < translated.nearGroups.size(); ++g) {
    const auto& group = translated.nearGroups[g];
    for (int p = std::max(group.firstPhrase, 0);
         p < group.firstPhrase + group.count && p < translated.phrases; ++p) {
      groupOf[static_cast<std::size_t>(p)] = static_cast<int>(g);
    }
  }
  int rc;
  bool stopped = false;
  while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
    std::int64_t row = sqlite3_column_int64(raw, 0);
    if (row < 0 || row >= TopicCount() || !topics.Contains(static_cast<std::int32_t>(row)))
      continue;
    auto topic = static_cast<TopicNo>(row);
    const auto& span = topics_[static_cast<std::size_t>(topic)];
    auto blob = static_cast<const char*>(sqlite3_column_blob(raw, 1));
    // A NULL blob gives empty records, so visit is still called, with no hits.
    std::string_view records(blob ? blob : "",
                             blob ? static_cast<std::size_t>(sqlite3_column_bytes(raw, 1)) : 0);
    if (!visit(topic, RowHits(topic, span.base, span.headingUnits, records, translated, groupOf))) {
      stopped = true;
      break;
    }
  }
  // The statement is finalized before the connection goes back to the pool.
  statement.reset();
  ReleaseConnection(std::move(db));
  return stopped || rc == SQLITE_DONE;
}

// ---- word wheels ----

WordWheel::WordWheel(std::shared_ptr<Title> title, std::int64_t id, std::int32_t length)
    : title_(std::move(title)), id_(id), length_(length) {}

// index is checked against the entry count stored with the wheel, and the text comes back in
// CP1251.
std::optional<std::string> WordWheel::Entry(std::int32_t index) const {
  if (index < 0 || index >= length_) return std::nullopt;
  auto s = title_->Connection().Prepare("SELECT text FROM ww_entry WHERE ww = ?1 AND no = ?2");
  s.Bind(1, id_).Bind(2, index);
  if (!s.Step()) return std::nullopt;
  return ToCp1251(s.Text(0));
}

// Returns the number of the first entry whose sortkey is at or after the folded key of the text.
// If there is none, or the number is out of range, it returns the last entry; for an empty wheel
// it returns -1.
std::int32_t WordWheel::Prefix(std::string_view cp1251) const {
  if (length_ <= 0) return -1;
  auto s = title_->Connection().Prepare(
      "SELECT no FROM ww_entry WHERE ww = ?1 AND sortkey >= ?2 ORDER BY sortkey LIMIT 1");
  s.Bind(1, id_).BindBlob(2, WheelKey(cp1251));
  if (!s.Step()) return length_ - 1;
  auto no = s.Integer(0);
  return no >= 0 && no < length_ ? static_cast<std::int32_t>(no) : length_ - 1;
}

// Words are split on blanks and tabs, and trailing stars make a word a prefix. Each word is
// tokenized into a quoted phrase, and the phrases are joined with AND. Words that yield no tokens
// are dropped. It returns wheel entry numbers, skipping those outside 0..length_-1.
std::optional<TopicList> WordWheel::Search(std::string_view cp1251, QueryError* error) const {
  std::string match;
  std::string_view rest = cp1251;
  while (!rest.empty()) {
    auto start = rest.find_first_not_of(" \t");
    if (start == std::string_view::npos) break;
    rest.remove_prefix(start);
    auto end = rest.find_first_of(" \t");
    std::string_view word = rest.substr(0, end);
    // When no blank follows, the rest of the text is consumed as the last word.
    rest.remove_prefix(end == std::string_view::npos ? rest.size() : end);
    bool prefix = false;
    while (!word.empty() && word.back() == '*') {
      prefix = true;
      word.remove_suffix(1);
    }
    std::string phrase;
    title_file::Tokenize(ToUtf8(word), title_file::TokenMode::Surface,
                         [&](std::string_view token, int, int, bool) {
                           if (!phrase.empty()) phrase += ' ';
                           phrase += token;
                         });
    if (phrase.empty()) continue;
    if (!match.empty()) match += " AND ";
    match += '"' + phrase + (prefix ? "\"*" : "\"");
  }
  if (match.empty()) {
    if (error) *error = {QueryError::kSyntax, 0, "no words"};
    return std::nullopt;
  }
  // CROSS JOIN keeps the full-text matches as the outer loop: driven from ww_entry, the match
  // would be evaluated once per entry of the wheel.
  auto s = title_->Connection().Prepare(
      "SELECT e.no FROM ww_fts CROSS JOIN ww_entry e ON e.id = ww_fts.rowid "
      "WHERE ww_fts MATCH ?1 AND e.ww = ?2");
  s.Bind(1, match).Bind(2, id_);
  std::vector<std::int32_t> entries;
  while (s.Step()) {
    auto no = s.Integer(0);
    if (no >= 0 && no < length_) entries.push_back(static_cast<std::int32_t>(no));
  }
  if (s.Failed()) {
    if (error) *error = {QueryError::kFailed, -1, "word-wheel search failed"};
    return std::nullopt;
  }
  return TopicList(std::move(entries));
}

// Counts the rows for the folded key, clamped to INT32_MAX.
std::int32_t WordWheel::KeyCount(std::string_view cp1251) const {
  auto s = title_->Connection().Prepare("SELECT count(*) FROM ww_key WHERE ww = ?1 AND key = ?2");
  s.Bind(1, id_).BindBlob(2, WheelKey(cp1251));
  if (!s.Step()) return 0;
  return static_cast<std::int32_t>(std::min<std::int64_t>(s.Integer(0), INT32_MAX));
}

// Returns one page of addresses in seq order: it skips first rows and takes up to count.
// Out-of-range values become Addr::None, so each slot still lines up with its seq.
std::vector<Addr> WordWheel::KeyAddrs(std::string_view cp1251, std::int32_t first,
                                      std::int32_t count) const {
  std::vector<Addr> out;
  if (first < 0 || count <= 0) return out;
  auto s = title_->Connection().Prepare(
      "SELECT addr FROM ww_key WHERE ww = ?1 AND key = ?2 ORDER BY seq LIMIT ?3 OFFSET ?4");
  s.Bind(1, id_).BindBlob(2, WheelKey(cp1251)).Bind(3, count).Bind(4, first);
  while (s.Step()) {
    auto addr = s.Integer(0);
    out.push_back(addr >= 0 && addr <= INT32_MAX ? static_cast<Addr>(addr) : Addr::None);
  }
  return out;
}

// ---- baggage ----

Baggage::Baggage(std::shared_ptr<Title> title, std::int64_t row, std::int64_t size)
    : title_(std::move(title)), row_(row), size_(size) {
  // Opens the blob read-only by row id on the title's connection. On failure blob_ is null and
  // size_ keeps the length that was passed in; on success size_ is taken from the blob.
  if (sqlite3_blob_open(title_->Connection().Handle(), "main", "baggage", "data", row_, 0,
                        &blob_) != SQLITE_OK) {
    // Closing a null blob handle is a harmless no-op in SQLite.
    sqlite3_blob_close(blob_);
    blob_ = nullptr;
  } else {
    size_ = sqlite3_blob_bytes(blob_);
  }
}

Baggage::~Baggage() {
  if (blob_) sqlite3_blob_close(blob_);
}

// Reads sequentially from position_ and returns the number of bytes read, or 0 at the end. With
// size 10, position 8 and count 5, it reads 2. It returns -1 when the blob is not open, buffer is
// null, count is negative or the read fails.
std::int32_t Baggage::Read(void* buffer, std::int32_t count) {
  if (!blob_ || !buffer || count < 0) return -1;
  std::int64_t left = size_ - position_;
  auto n = static_cast<int>(std::min<std::int64_t>(left, count));
  if (n <= 0) return 0;
  if (sqlite3_blob_read(blob_, buffer, n, static_cast<int>(position_)) != SQLITE_OK) return -1;
  position_ += n;
  return n;
}

}  // namespace mv
