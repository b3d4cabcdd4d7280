// The seven exports. Every engine error becomes a 0 result here; nothing but the one text
// exception of OpenDatabase leaves the library.
#include "stats/agon/agon.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <string>

#include "plat/message_box.h"
#include "plat/stream.h"
#include "stats/agon/database.h"
#include "stats/agon/table_writer.h"

namespace {

using agon::Database;
using agon::Recordset;
using agon::ValueKind;

// The one current database of the process.
std::unique_ptr<Database>& Current() {
  // A function-local static gives every export one shared slot. OpenDatabase replaces it and
  // CloseDatabase empties it, and each query path checks that it is set before use.
  static std::unique_ptr<Database> database;
  return database;
}

// Null when no database is open, the text is null, or Recordset::Open refuses the query: it cannot
// be translated, is malformed, holds more than one statement, or is not read-only.
std::unique_ptr<Recordset> OpenRecordset(const char* sql) {
  if (!Current() || !sql) return nullptr;
  return Recordset::Open(*Current(), sql);
}

// Only a text column yields text. A negative position, a number, a null or a blob all give an
// empty string rather than a converted value.
std::string TextOf(const Recordset& records, int column) {
  return column >= 0 && records.Kind(column) == ValueKind::Text ? records.Text(column)
                                                                : std::string();
}

std::int32_t IntegerOf(const Recordset& records, int column) {
  switch (records.Kind(column)) {
    case ValueKind::Integer:
      return static_cast<std::int32_t>(records.Integer(column));
    case ValueKind::Real: {
      double value = records.Real(column);
      if (!std::isfinite(value)) return 0;
      constexpr double kLow = std::numeric_limits<std::int32_t>::min();
      constexpr double kHigh = std::numeric_limits<std::int32_t>::max();
      return static_cast<std::int32_t>(std::clamp(std::trunc(value), kLow, kHigh));
    }
    default:
      return 0;
  }
}

// Opens the table file (after checking there is something to query) and writes one record's
// lines per row; the reader gives the lines of the current row.
template <typename LinesOfRow>
int WriteTable(const char* path, const char* sql, std::initializer_list<const char*> columns,
               LinesOfRow linesOfRow) {
  // This is checked before the file is opened, so a missing database or argument neither creates
  // nor truncates a file.
  if (!Current() || !path || !sql) return 0;
  auto file = plat::Stream::Open(path, plat::StreamMode::WriteText);
  // An unwritable path is the only failure shown to the user, with the path itself as the message.
  if (!file) {
    plat::ShowMessageBox(path, agon::kCannotWriteCaption, plat::message_box::kOk);
    return 0;
  }
  auto records = OpenRecordset(sql);
  // A refused query returns 0 after the file has already been opened for writing.
  if (!records) return 0;
  std::vector<int> positions;
  bool written = true;
  // Stops fetching rows after the first failed write; written then carries that failure into the
  // result.
  while (written && records->Next()) {
    // Fields are read by name per row: a missing column fails the first row, while a result
    // without rows still writes its empty table.
    if (positions.empty()) {
      for (const char* column : columns) {
        positions.push_back(records->Column(column));
        if (positions.back() < 0) return 0;
      }
    }
    // Every line is followed by a newline. Once a write fails, the && skips the remaining writes
    // of the row.
    for (const auto& line : linesOfRow(*records, positions)) {
      written = written && file->WriteText(line) && file->WriteText("\n");
    }
  }
  // Returns 1 only when every write succeeded, the rows ended at the real end of the result rather
  // than on an engine error, and the flush succeeded.
  return written && !records->Failed() && file->Flush() ? 1 : 0;
}

}  // namespace

extern "C" {

// The old database is closed before the new one opens, so a failed open leaves none current. A
// null path counts as failure, and failure throws instead of returning 0.
int OpenDatabase(const char* path) {
  Current().reset();
  if (path) Current() = Database::Open(path);
  if (!Current()) throw agon::kCannotOpenDatabase;
  return 1;
}

void CloseDatabase() {
  Current().reset();
}

// Counts rows by stepping through the whole result. An engine error midway gives 0, so 0 stands
// for both an empty result and a failure.
int GetQueryLenght(const char* sql) {
  auto records = OpenRecordset(sql);
  if (!records) return 0;
  int count = 0;
  while (records->Next()) ++count;
  return records->Failed() ? 0 : count;
}

// Each row's value goes into the caller's buffer of the same index. A result with no rows, an
// unknown column or a refused query returns 0.
int GetList(char** buffers, const char* sql, const char* column) {
  auto records = OpenRecordset(sql);
  if (!records || !buffers || !column) return 0;
  int position = records->Column(column);
  if (position < 0 || !records->Next()) return 0;
  for (std::size_t i = 0;; ++i) {
    if (records->Kind(position) == ValueKind::Text) {
      std::string text = records->Text(position);
      // Text is cut to kListBufferSize - 1 bytes and terminated. If that size were 8, "Barcelona"
      // would be stored as "Barcelo".
      std::size_t size = std::min<std::size_t>(text.size(), agon::kListBufferSize - 1);
      std::memcpy(buffers[i], text.data(), size);
      buffers[i][size] = '\0';
    } else {
      // A non-text value, such as a number or null, replaces that row's buffer pointer with null
      // instead of writing text.
      buffers[i] = nullptr;
    }
    if (!records->Next()) break;
  }
  return records->Failed() ? 0 : 1;
}

// Fills one int per row through IntegerOf, so text and nulls arrive as 0. Like GetList, it needs
// at least one row to return 1.
int GetArray(int* values, const char* sql, const char* column) {
  auto records = OpenRecordset(sql);
  if (!records || !values || !column) return 0;
  int position = records->Column(column);
  if (position < 0 || !records->Next()) return 0;
  for (std::size_t i = 0;; ++i) {
    values[i] = IntegerOf(*records, position);
    if (!records->Next()) break;
  }
  return records->Failed() ? 0 : 1;
}

int FileCreate(const char* path, const char* sql) {
  return WriteTable(path, sql, {"vid", "disciplina", "mesto", "name", "countries", "result"},
                    [](const Recordset& records, const std::vector<int>& at) {
                      agon::GamesRecord record;
                      record.vid = TextOf(records, at[0]);
                      record.disciplina = TextOf(records, at[1]);
                      // The place counts as present only when the engine reports a real. An
                      // integer or null place prints an empty field.
                      record.hasPlace = records.Kind(at[2]) == ValueKind::Real;
                      record.place = record.hasPlace ? records.Real(at[2]) : 0;
                      record.name = TextOf(records, at[3]);
                      record.countries = TextOf(records, at[4]);
                      record.result = TextOf(records, at[5]);
                      return agon::GamesLines(record);
                    });
}

// Every football field is read through TextOf, so a year or score stored as a number comes out as
// an empty field.
int FileCreateFootball(const char* path, const char* sql) {
  return WriteTable(path, sql,
                    {"year", "group", "score", "com1", "complement1", "com2", "complement2"},
                    [](const Recordset& records, const std::vector<int>& at) {
                      agon::FootballRecord record;
                      record.year = TextOf(records, at[0]);
                      record.group = TextOf(records, at[1]);
                      record.score = TextOf(records, at[2]);
                      record.com1 = TextOf(records, at[3]);
                      record.complement1 = TextOf(records, at[4]);
                      record.com2 = TextOf(records, at[5]);
                      record.complement2 = TextOf(records, at[6]);
                      return agon::FootballLines(record);
                    });
}

}  // extern "C"
