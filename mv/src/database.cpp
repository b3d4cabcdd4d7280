// The read-only SQLite connection under a title: statements prepared once and reused by
// every query the title runs.
#include "database.h"

#include "title_file.h"

namespace mv {
namespace {

// Builds a file: URI for SQLite. Bytes that end or escape a URI path (%, ?, #), control bytes and
// non-ASCII bytes become %XX: a path "a#b" gives "file:a%23b?mode=ro&immutable=1". immutable=1
// tells SQLite the file never changes, so it takes no locks.
std::string FileUri(const std::string& path) {
  std::string uri = "file:";
  static const char* kHex = "0123456789ABCDEF";
  for (unsigned char ch : path) {
    if (ch == '%' || ch == '?' || ch == '#' || ch < 0x20 || ch >= 0x80) {
      uri += '%';
      uri += kHex[ch >> 4];
      uri += kHex[ch & 15];
    } else {
      uri += static_cast<char>(ch);
    }
  }
  return uri + "?mode=ro&immutable=1";
}

}  // namespace

// sqlite3_open_v2 can hand back a connection even when it fails, so the handle is closed on every
// failure path.
std::unique_ptr<Database> Database::OpenReadOnly(const std::string& hostPath) {
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(FileUri(hostPath).c_str(), &db,
                           SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc != SQLITE_OK) {
    sqlite3_close(db);
    return nullptr;
  }
  // A damaged or hostile file must fail cleanly, never run its own code.
  sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
  sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
  sqlite3_exec(db, "PRAGMA cell_size_check=ON; PRAGMA query_only=ON;", nullptr, nullptr, nullptr);
  // The title's SQL extensions are required; without them the database is closed and no object is
  // made.
  if (!title_file::RegisterExtensions(db)) {
    sqlite3_close(db);
    return nullptr;
  }
  return std::unique_ptr<Database>(new Database(db));
}

Database::~Database() {
  for (auto& [sql, statement] : statements_) sqlite3_finalize(statement);
  sqlite3_close(db_);
}

// The cache is keyed by the address of the SQL text, not its contents, so the same statement is
// reused only when callers pass the same pointer, such as one string literal. Two Statements made
// from one key at once share one sqlite3_stmt.
Statement Database::Prepare(const char* sql) {
  auto it = statements_.find(sql);
  if (it != statements_.end()) return Statement(it->second);
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr) !=
      SQLITE_OK) {
    sqlite3_finalize(statement);
    return Statement(nullptr);
  }
  statements_.emplace(sql, statement);
  return Statement(statement);
}

}  // namespace mv
