// The viewer's side of the statistics library: loaded by path, every export looked up by name
// right before its call, and nothing the library throws let through. Texts are code page 1251.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "plat/library.h"

namespace lexo {

class AgonBinding {
 public:
  AgonBinding() = default;
  // A library that cannot be loaded leaves the binding unloaded.
  explicit AgonBinding(std::string_view libraryPath);
  // Closes the open database, then frees the library.
  ~AgonBinding();
  AgonBinding(const AgonBinding&) = delete;
  AgonBinding& operator=(const AgonBinding&) = delete;

  bool IsLoaded() const { return library_.IsLoaded(); }
  bool IsOpen() const { return open_; }

  // Makes the database current; false when the library refuses it (it throws then) or is
  // missing an export. A database still open is closed first.
  bool Open(const std::string& path);
  void Close();

  // The query's record count; 0 for an error and for an empty result alike.
  int QueryLength(std::string_view sql) const;
  // The column's texts of every record, a value that is not a text as an empty one; nothing
  // when the query fails or is empty.
  std::optional<std::vector<std::string>> List(std::string_view sql, const char* column) const;
  // The column's values cut to integers; nothing when the query fails or is empty.
  std::optional<std::vector<int>> Array(std::string_view sql, const char* column) const;
  // The first text of the column, or nothing when there is no record.
  std::optional<std::string> FirstText(std::string_view sql, const char* column) const;
  // Result tables of the games and the football layouts; true on success.
  bool WriteGamesTable(const std::string& path, std::string_view sql) const;
  bool WriteFootballTable(const std::string& path, std::string_view sql) const;

 private:
  template <typename Function>
  Function* Export(const char* name) const {
    return library_.Find<Function>(name);
  }

  plat::Library library_;
  bool open_ = false;
};

}  // namespace lexo
