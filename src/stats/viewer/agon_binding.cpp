// The statistics library binding: every call guarded, so a throwing or missing export becomes
// a plain failure at this one place.
#include "stats/viewer/agon_binding.h"

#include <memory>

#include "stats/agon/agon.h"

namespace lexo {

namespace {

// Runs a library call; anything thrown through it counts as the failure value.
template <typename Call>
auto Guarded(Call call, decltype(call()) failure) -> decltype(call()) {
  // The failure value has the call's own return type, so callers such as Open pass 0 and compare
  // the result with 1; a thrown C string and an exception of any other type end the same way.
  try {
    return call();
  } catch (const char*) {
    return failure;
  } catch (...) {
    return failure;
  }
}

}  // namespace

// The load result is kept even when loading fails; IsLoaded reports it, and StatWindow's
// constructor throws when the binding is unloaded.
AgonBinding::AgonBinding(std::string_view libraryPath)
    : library_(plat::Library::Load(libraryPath)) {}

AgonBinding::~AgonBinding() {
  // Close finds CloseDatabase through library_, so it has to run while the library is still
  // loaded.
  Close();
  library_.Free();
}

bool AgonBinding::Open(const std::string& path) {
  // Closing first means no database is left open after a failed Open: open_ is false on every
  // false return.
  Close();
  auto open = Export<agon::OpenDatabaseFunction>("OpenDatabase");
  if (!open) return false;
  // Only a return of exactly 1 counts as opened; 0, any other number and an exception (mapped to
  // 0) all leave open_ false.
  open_ = Guarded([&] { return open(path.c_str()); }, 0) == 1;
  return open_;
}

void AgonBinding::Close() {
  // open_ is cleared before the call, so a missing or throwing CloseDatabase still leaves the
  // binding closed.
  if (!open_) return;
  open_ = false;
  if (auto close = Export<agon::CloseDatabaseFunction>("CloseDatabase")) {
    // The lambda returns 0 only to give Guarded a value type; the result is ignored.
    Guarded(
        [&] {
          close();
          return 0;
        },
        0);
  }
}

int AgonBinding::QueryLength(std::string_view sql) const {
  auto length = Export<agon::GetQueryLenghtFunction>("GetQueryLenght");
  if (!length) return 0;
  // The SQL text is copied into a std::string because a string_view need not end in a NUL and the
  // export takes a C string.
  std::string text(sql);
  int count = Guarded([&] { return length(text.c_str()); }, 0);
  // Negative counts become 0, so List and Array treat an error like an empty result.
  return count > 0 ? count : 0;
}

std::optional<std::vector<std::string>> AgonBinding::List(std::string_view sql,
                                                          const char* column) const {
  int count = QueryLength(sql);
  if (count == 0) return std::nullopt;
  auto list = Export<agon::GetListFunction>("GetList");
  if (!list) return std::nullopt;
  // The library may overwrite a slot with null; the buffers are freed through this copy.
  std::vector<std::unique_ptr<char[]>> storage;
  // slots holds the raw pointers handed to the library while storage owns the same buffers, so a
  // slot the library sets to null neither leaks nor is read.
  std::vector<char*> slots;
  for (int i = 0; i < count; ++i) {
    // Each record gets a buffer of kListBufferSize chars, zero-filled by make_unique<char[]>.
    storage.push_back(std::make_unique<char[]>(agon::kListBufferSize));
    slots.push_back(storage.back().get());
  }
  std::string text(sql);
  if (Guarded([&] { return list(slots.data(), text.c_str(), column); }, 0) != 1) {
    return std::nullopt;
  }
  std::vector<std::string> texts;
  texts.reserve(slots.size());
  for (const char* slot : slots) {
    // A nulled slot becomes an empty text, keeping one entry per record.
    if (!slot) {
      texts.emplace_back();
      continue;
    }
    // The view spans the whole buffer and is cut at the first NUL; with no NUL, find gives npos
    // and substr keeps all kListBufferSize bytes.
    std::string_view value(slot, agon::kListBufferSize);
    texts.emplace_back(value.substr(0, value.find('\0')));
  }
  return texts;
}

std::optional<std::vector<int>> AgonBinding::Array(std::string_view sql, const char* column) const {
  int count = QueryLength(sql);
  if (count == 0) return std::nullopt;
  auto array = Export<agon::GetArrayFunction>("GetArray");
  if (!array) return std::nullopt;
  // One zeroed int per record counted by QueryLength, filled in place by the library.
  std::vector<int> values(static_cast<std::size_t>(count), 0);
  std::string text(sql);
  if (Guarded([&] { return array(values.data(), text.c_str(), column); }, 0) != 1) {
    return std::nullopt;
  }
  return values;
}

std::optional<std::string> AgonBinding::FirstText(std::string_view sql, const char* column) const {
  auto texts = List(sql, column);
  // FirstText runs the whole List query and keeps only the first record.
  if (!texts || texts->empty()) return std::nullopt;
  return texts->front();
}

bool AgonBinding::WriteGamesTable(const std::string& path, std::string_view sql) const {
  auto create = Export<agon::FileCreateFunction>("FileCreate");
  if (!create) return false;
  std::string text(sql);
  return Guarded([&] { return create(path.c_str(), text.c_str()); }, 0) == 1;
}

bool AgonBinding::WriteFootballTable(const std::string& path, std::string_view sql) const {
  // Same signature as FileCreate; the other export name selects the football layout.
  auto create = Export<agon::FileCreateFunction>("FileCreateFootball");
  if (!create) return false;
  std::string text(sql);
  return Guarded([&] { return create(path.c_str(), text.c_str()); }, 0) == 1;
}

}  // namespace lexo
