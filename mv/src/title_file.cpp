// The title file's schema, magic and tokenizer, shared by the compiler that writes titles
// and the runtime that reads them.
#include "title_file.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "morph/fold.h"
#include "morph/morph.h"

namespace mv::title_file {

// The two fts5 tables name the tokenizers "mv" and "mv surface", so RegisterExtensions must have
// run on the connection before this schema is executed or those tables are read. Both are
// external-content tables: topic_fts reads topic_text and ww_fts reads ww_entry by rowid, so their
// rows must be kept in step with those tables.
const char* const kSchema = R"sql(
CREATE TABLE meta(key TEXT PRIMARY KEY, value) WITHOUT ROWID;
CREATE TABLE style(id INTEGER PRIMARY KEY, name TEXT, face TEXT, size_pt REAL, flags INTEGER,
                   colour INTEGER, bg INTEGER);
CREATE TABLE topic(
  no INTEGER PRIMARY KEY,
  ctx TEXT NOT NULL UNIQUE COLLATE NOCASE,
  hash INTEGER NOT NULL UNIQUE,
  title TEXT NOT NULL,
  addr_base INTEGER NOT NULL UNIQUE,
  nsr_units INTEGER NOT NULL,
  sr_units INTEGER NOT NULL,
  flags INTEGER NOT NULL DEFAULT 0,
  prev_no INTEGER NOT NULL DEFAULT -1,
  next_no INTEGER NOT NULL DEFAULT -1,
  data TEXT,
  media BLOB,
  media_is_text INTEGER NOT NULL DEFAULT 0,
  content TEXT NOT NULL);
CREATE TABLE anchor(ctx TEXT PRIMARY KEY COLLATE NOCASE, hash INTEGER NOT NULL UNIQUE,
                    topic INTEGER NOT NULL, addr INTEGER NOT NULL) WITHOUT ROWID;
CREATE TABLE topic_text(no INTEGER PRIMARY KEY, heading TEXT NOT NULL, body TEXT NOT NULL);
CREATE VIRTUAL TABLE topic_fts USING fts5(heading, body, content='topic_text', content_rowid='no',
                                          tokenize='mv', detail=full);
CREATE TABLE wordwheel(id INTEGER PRIMARY KEY, name TEXT NOT NULL UNIQUE, entries INTEGER NOT NULL);
CREATE TABLE ww_entry(id INTEGER PRIMARY KEY, ww INTEGER NOT NULL, no INTEGER NOT NULL,
                      text TEXT NOT NULL, sortkey BLOB NOT NULL, UNIQUE(ww, no));
CREATE INDEX ww_sort ON ww_entry(ww, sortkey);
CREATE VIRTUAL TABLE ww_fts USING fts5(text, content='ww_entry', content_rowid='id',
                                       tokenize='mv surface');
CREATE TABLE ww_key(ww INTEGER NOT NULL, key BLOB NOT NULL, seq INTEGER NOT NULL,
                    addr INTEGER NOT NULL, PRIMARY KEY(ww, key, seq)) WITHOUT ROWID;
CREATE TABLE stored_list(name TEXT PRIMARY KEY COLLATE NOCASE, items BLOB NOT NULL) WITHOUT ROWID;
CREATE TABLE baggage(id INTEGER PRIMARY KEY, name TEXT NOT NULL UNIQUE COLLATE NOCASE,
                     data BLOB NOT NULL);
)sql";

// Only ASCII 'A' to 'Z' is lowered, and UTF-8 bytes above 0x7F pass unchanged, which matches what
// COLLATE NOCASE folds on ctx. So "Intro" and "INTRO" hash alike, while a UNIQUE hash can still
// reject two distinct contexts that collide.
std::uint32_t HashContext(std::string_view ctx) {
  std::uint32_t hash = 2166136261u;
  for (char ch : ctx) {
    auto byte = static_cast<unsigned char>(ch);
    if (byte >= 'A' && byte <= 'Z') byte = static_cast<unsigned char>(byte + 32);
    hash = (hash ^ byte) * 16777619u;
  }
  return hash;
}

namespace {

// Characters inside a word that are no letters of it: the dictionary's marker byte, the
// combining stress mark and the soft hyphen (a word broken for line ends is still one word).
bool IsIgnoredInWord(char32_t c) {
  return c == 0x98 || c == 0x0301 || c == 0x00AD;
}

// Each non-empty alternative is emitted over the whole text's byte range. The first alternative of
// a position is a new token and later ones are colocated with it. The leading marker byte stays
// part of the first alternative. For marker "a\x02b\x03c" the tokens are marker+"a" (new), "b"
// (colocated) and "c" (new). Empty pieces from adjacent or trailing separators emit nothing.
void TokenizeQueryForms(std::string_view text, const TokenSink& emit) {
  std::size_t pos = 0;
  int size = static_cast<int>(text.size());
  // The test uses <= so that the piece after the last separator is also processed; end + 1 then
  // passes size and ends the loop.
  while (pos <= text.size()) {
    auto end = text.find(kPositionSeparator, pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view position = text.substr(pos, end - pos);
    bool first = true;
    std::size_t alt = 0;
    while (alt <= position.size()) {
      auto altEnd = position.find(kAlternativeSeparator, alt);
      if (altEnd == std::string_view::npos) altEnd = position.size();
      if (altEnd > alt) {
        emit(position.substr(alt, altEnd - alt), 0, size, !first);
        first = false;
      }
      alt = altEnd + 1;
    }
    pos = end + 1;
  }
}

}  // namespace

// Any other text is scanned one UTF-8 character at a time. Word characters are folded into `word`,
// and any character that is neither a word character nor ignored closes the word. Only Document
// mode adds morph::IndexKeys of each word as colocated tokens over the same byte range. Query and
// Surface modes emit the folded word alone.
void Tokenize(std::string_view utf8, TokenMode mode, const TokenSink& emit) {
  if (mode == TokenMode::Query && !utf8.empty() && utf8[0] == morph::kKeyMarker) {
    TokenizeQueryForms(utf8, emit);
    return;
  }
  std::string word;
  std::size_t pos = 0;
  int start = -1;
  int end = 0;
  const bool offsetsOnly = mode == TokenMode::Offsets;
  auto finish = [&]() {
    // Offsets mode never fills `word`, so its words are reported by range alone. In the other
    // modes, a word whose folded text came out empty is dropped.
    if (start >= 0 && (offsetsOnly || !word.empty())) {
      emit(word, start, end, false);
      if (mode == TokenMode::Document) {
        for (const auto& key : morph::IndexKeys(word)) emit(key, start, end, true);
      }
    }
    word.clear();
    start = -1;
  };
  while (pos < utf8.size()) {
    std::size_t at = pos;
    // `at` is the byte offset before the character and `pos` the offset after it, so start and end
    // form a half-open byte range in `utf8`.
    char32_t c = morph::NextCharacter(utf8, pos);
    if (morph::IsWordCharacter(c)) {
      if (start < 0) start = static_cast<int>(at);
      if (!offsetsOnly) morph::AppendUtf8(word, morph::FoldCharacter(c));
      end = static_cast<int>(pos);
    } else if (start >= 0 && IsIgnoredInWord(c)) {
      end = static_cast<int>(pos);
    } else {
      finish();
    }
  }
  // Flushes a word that runs to the end of the text.
  finish();
}

namespace {

// ---- FTS5 tokenizer "mv" ----

struct TokenizerInstance {
  // Set by the "surface" argument, as ww_fts does; document text is then indexed without index
  // keys.
  bool surfaceOnly = false;
};

int CreateTokenizer(void*, const char** args, int count, Fts5Tokenizer** out) {
  // FTS5 owns the instance from here and frees it through DeleteTokenizer.
  auto* instance = new TokenizerInstance;
  for (int i = 0; i < count; ++i) {
    if (std::strcmp(args[i], "surface") == 0) instance->surfaceOnly = true;
  }
  *out = reinterpret_cast<Fts5Tokenizer*>(instance);
  return SQLITE_OK;
}

void DeleteTokenizer(Fts5Tokenizer* tokenizer) {
  delete reinterpret_cast<TokenizerInstance*>(tokenizer);
}

int RunTokenizer(Fts5Tokenizer* tokenizer, void* context, int flags, const char* text, int size,
                 int (*token)(void*, int, const char*, int, int, int)) {
  auto* instance = reinterpret_cast<TokenizerInstance*>(tokenizer);
  // Query text always takes Query mode. Document text takes Document mode unless surfaceOnly is
  // set. Everything else, such as auxiliary-function tokenizing, takes Surface mode.
  TokenMode mode = TokenMode::Surface;
  if (flags & FTS5_TOKENIZE_QUERY) {
    mode = TokenMode::Query;
  } else if ((flags & FTS5_TOKENIZE_DOCUMENT) && !instance->surfaceOnly) {
    mode = TokenMode::Document;
  }
  int rc = SQLITE_OK;
  // A null text is tokenized as empty.
  Tokenize(std::string_view(text ? text : "", text ? static_cast<std::size_t>(size) : 0), mode,
           [&](std::string_view t, int start, int end, bool colocated) {
             // Tokenize cannot be stopped, so after the first failing callback the remaining
             // tokens are skipped and that error code is returned.
             if (rc != SQLITE_OK) return;
             rc = token(context, colocated ? FTS5_TOKEN_COLOCATED : 0, t.data(),
                        static_cast<int>(t.size()), start, end);
           });
  return rc;
}

// Members in fts5_tokenizer order: create, delete, tokenize.
fts5_tokenizer kTokenizer = {CreateTokenizer, DeleteTokenizer, RunTokenizer};

// ---- auxiliary function mv_hits ----
// One record per token of every phrase instance of the row: instance, phrase, column, token
// position, first character and character count, as little-endian 32-bit numbers.

void HitsFunction(const Fts5ExtensionApi* api, Fts5Context* fts, sqlite3_context* result, int,
                  sqlite3_value**) {
  int instances = 0;
  if (api->xInstCount(fts, &instances) != SQLITE_OK) {
    sqlite3_result_error(result, "mv_hits: no instances", -1);
    return;
  }
  struct Wanted {
    int instance, phrase, column, position;
  };
  // Each instance contributes one entry per token of its phrase. For example, a three-token phrase
  // at offset 5 in column 1 adds positions 5, 6 and 7. maxPosition records how far each column
  // must be re-tokenized.
  std::vector<Wanted> wanted;
  int columns = api->xColumnCount(fts);
  std::vector<int> maxPosition(static_cast<std::size_t>(columns), -1);
  for (int i = 0; i < instances; ++i) {
    int phrase = 0, column = 0, offset = 0;
    if (api->xInst(fts, i, &phrase, &column, &offset) != SQLITE_OK) continue;
    // Instances reporting an impossible column or a negative offset are skipped rather than
    // failing the call.
    if (column < 0 || column >= columns || offset < 0) continue;
    int size = api->xPhraseSize(fts, phrase);
    for (int k = 0; k < size; ++k) {
      wanted.push_back({i, phrase, column, offset + k});
      maxPosition[static_cast<std::size_t>(column)] =
          std::max(maxPosition[static_cast<std::size_t>(column)], offset + k);
    }
  }
  // Character ranges of token positions, per column, only as far as needed.
  std::vector<std::vector<std::pair<int, int>>> ranges(static_cast<std::size_t>(columns));
  // Columns with no hits are not tokenized at all. For the others, the Nth range emitted in
  // Offsets mode is taken as token position N. Colocated index keys share a position, so they need
  // no range of their own.
  for (int column = 0; column < columns; ++column) {
    int last = maxPosition[static_cast<std::size_t>(column)];
    if (last < 0) continue;
    const char* text = nullptr;
    int size = 0;
    if (api->xColumnText(fts, column, &text, &size) != SQLITE_OK || !text) continue;
    std::string_view view(text, static_cast<std::size_t>(size));
    auto& out = ranges[static_cast<std::size_t>(column)];
    int characters = 0;
    std::size_t counted = 0;
    // Converts a byte offset into a character count by counting bytes that are not UTF-8
    // continuation bytes (10xxxxxx). Offsets only grow, so `counted` resumes where it stopped and
    // the scan stays linear. In "éa", byte 2 is character 1.
    auto charAt = [&](int byte) {
      while (counted < static_cast<std::size_t>(byte) && counted < view.size()) {
        characters += (static_cast<unsigned char>(view[counted]) & 0xC0) != 0x80;
        ++counted;
      }
      return characters;
    };
    struct Stop {};
    try {
      Tokenize(view, TokenMode::Offsets, [&](std::string_view, int start, int end, bool) {
        int first = charAt(start);
        int after = charAt(end);
        out.emplace_back(first, after - first);
        // Once position `last` has its range, the exception stops Tokenize early, since the sink
        // has no other way to end the scan.
        if (static_cast<int>(out.size()) > last) throw Stop{};
      });
    } catch (const Stop&) {
    }
  }
  std::string blob;
  blob.reserve(wanted.size() * 20);
  auto put = [&](int value) {
    auto v = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i) blob += static_cast<char>((v >> (8 * i)) & 0xFF);
  };
  for (const auto& w : wanted) {
    const auto& columnRanges = ranges[static_cast<std::size_t>(w.column)];
    // Positions without a range are dropped, for example when the column text could not be read.
    if (w.position >= static_cast<int>(columnRanges.size())) continue;
    put(w.instance);
    put(w.phrase);
    put(w.column);
    put(w.position);
    put(columnRanges[static_cast<std::size_t>(w.position)].first);
    put(columnRanges[static_cast<std::size_t>(w.position)].second);
  }
  // SQLITE_TRANSIENT makes SQLite copy the bytes before the local string goes away.
  sqlite3_result_blob(result, blob.data(), static_cast<int>(blob.size()), SQLITE_TRANSIENT);
}

fts5_api* FindFts5(sqlite3* db) {
  fts5_api* api = nullptr;
  sqlite3_stmt* statement = nullptr;
  // Returns null when the fts5 function is unavailable. If the step does not fill the bound
  // pointer, `api` also stays null.
  if (sqlite3_prepare_v2(db, "SELECT fts5(?1)", -1, &statement, nullptr) != SQLITE_OK)
    return nullptr;
  sqlite3_bind_pointer(statement, 1, &api, "fts5_api_ptr", nullptr);
  sqlite3_step(statement);
  sqlite3_finalize(statement);
  return api;
}

}  // namespace

// Must be called on each connection before FTS tables are used. If registering mv_hits fails, the
// tokenizer stays registered even though false is returned.
bool RegisterExtensions(sqlite3* db) {
  fts5_api* api = FindFts5(db);
  if (!api) return false;
  if (api->xCreateTokenizer(api, "mv", nullptr, &kTokenizer, nullptr) != SQLITE_OK) return false;
  return api->xCreateFunction(api, "mv_hits", nullptr, HitsFunction, nullptr) == SQLITE_OK;
}

}  // namespace mv::title_file
