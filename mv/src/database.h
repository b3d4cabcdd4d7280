// A read-only connection to a title file with cached prepared statements.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace mv {

// Borrows a prepared statement from the Database cache and never finalizes it; its destructor
// resets the statement and clears bindings so the next Prepare starts fresh. It must not outlive
// its Database.
class Statement {
 public:
  explicit Statement(sqlite3_stmt* statement) : statement_(statement) {}
  ~Statement() {
    if (statement_) {
      sqlite3_reset(statement_);
      sqlite3_clear_bindings(statement_);
    }
  }
  // Copies are forbidden: two objects over one statement would each reset it, the first in the
  // middle of the other's rows.
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  explicit operator bool() const { return statement_ != nullptr; }
  Statement& Bind(int index, std::int64_t value) {
    if (statement_) sqlite3_bind_int64(statement_, index, value);
    return *this;
  }
  // SQLITE_TRANSIENT makes SQLite copy the bytes, so the view may end right after Bind.
  Statement& Bind(int index, std::string_view text) {
    if (statement_) {
      sqlite3_bind_text(statement_, index, text.data(), static_cast<int>(text.size()),
                        SQLITE_TRANSIENT);
    }
    return *this;
  }
  Statement& BindBlob(int index, std::string_view bytes) {
    if (statement_) {
      sqlite3_bind_blob(statement_, index, bytes.data(), static_cast<int>(bytes.size()),
                        SQLITE_TRANSIENT);
    }
    return *this;
  }
  // True while a row is available; errors end the rows (see error()).
  bool Step() {
    if (!statement_) return false;
    last_ = sqlite3_step(statement_);
    return last_ == SQLITE_ROW;
  }
  // Also true before the first Step, since last_ starts as SQLITE_OK, which is neither a row nor
  // done.
  bool Failed() const { return !statement_ || (last_ != SQLITE_ROW && last_ != SQLITE_DONE); }
  int Result() const { return last_; }
  std::int64_t Integer(int column) const { return sqlite3_column_int64(statement_, column); }
  bool IsNull(int column) const { return sqlite3_column_type(statement_, column) == SQLITE_NULL; }
  // The returned view points into SQLite's row memory and is valid only until the next Step or
  // reset.
  std::string_view Text(int column) const {
    auto p = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
    return p ? std::string_view(p,
                                static_cast<std::size_t>(sqlite3_column_bytes(statement_, column)))
             : std::string_view();
  }
  std::string_view Blob(int column) const {
    auto p = static_cast<const char*>(sqlite3_column_blob(statement_, column));
    return p ? std::string_view(p,
                                static_cast<std::size_t>(sqlite3_column_bytes(statement_, column)))
             : std::string_view();
  }

 private:
  sqlite3_stmt* statement_;
  int last_ = SQLITE_OK;
};

// Owns the connection and every cached statement; the destructor finalizes the statements before
// closing.
class Database {
 public:
  // Read-only and immutable; nullptr when the file cannot be opened as a database.
  static std::unique_ptr<Database> OpenReadOnly(const std::string& hostPath);
  ~Database();

  sqlite3* Handle() const { return db_; }
  // A cached statement, reset when the returned object goes; an invalid one when SQL fails.
  Statement Prepare(const char* sql);
  // Makes the step running on this connection stop with SQLITE_INTERRUPT.
  void Interrupt() { sqlite3_interrupt(db_); }

 private:
  explicit Database(sqlite3* db) : db_(db) {}
  sqlite3* db_;
  // Keys are SQL text pointers, compared by address.
  std::unordered_map<const char*, sqlite3_stmt*> statements_;
};

}  // namespace mv
