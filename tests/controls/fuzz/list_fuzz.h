// One fuzz input through the list description reader: as a description file, as a text block
// (with an owner that numbers rows and moves the cursor anywhere) and as a tree file behind a
// FILE line; then the entry of every row is built, as if every group were open, and drawn.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "controls/list_description.h"
#include "plat/canvas.h"
#include "plat/device_bitmap.h"
#include "plat/memory_block.h"
#include "plat/path.h"
#include "plat/stream.h"

namespace lexo::fuzz {

// A folder of its own for the fuzz files, made once.
inline const std::string& FuzzFolder() {
  static const std::string folder = [] {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "lexo-listfuzz-XXXXXX").string();
    const char* made = ::mkdtemp(pattern.data());
    return plat::ToProgramPath(made ? made : "/tmp") + "\\";
  }();
  return folder;
}

inline void BuildEveryRow(ListDescription& description, DescriptionSource& source, RowTree& tree) {
  plat::DeviceBitmap target(96, 48);
  plat::Canvas canvas = plat::Canvas::ForBitmap(target);
  int built = 0;
  tree.Walk([&](TreeNode& node) {
    int depth = 0;
    for (TreeNode* up = node.parent; up && up->parent; up = up->parent) ++depth;
    node.depth = depth;
    node.open = 1;
    if (auto entry = BuildEntry(description, source, node, (depth & 1) != 0, FuzzFolder())) {
      entry->SetSelected(depth % 3 == 0);
      entry->SetHot(true);
      entry->SetCurrent(depth % 2 == 0);
      (void)entry->HitTest({depth * 7, 3});
      entry->Draw(canvas, {-depth, 1});
    }
    // Enough rows to reach every kind of cell; the rest only cost time.
    return ++built < 400;
  });
}

inline void ReadAndBuild(std::unique_ptr<DescriptionSource> source, ListReadOptions options) {
  if (!source) return;
  ListDescription description;
  RowTree tree;
  ReadListDescription(*source, options, description, tree);
  (void)tree.Serialize();
  BuildEveryRow(description, *source, tree);
}

inline void ListDescriptions(const std::uint8_t* data, std::size_t size) {
  const std::string& folder = FuzzFolder();
  std::string bytes(reinterpret_cast<const char*>(data), size);

  // As a description file (its tree file is written too).
  std::string path = folder + "fuzz.txt";
  if (plat::WriteWholeFile(path, bytes)) {
    ListReadOptions options;
    options.dataDir = folder;
    ReadAndBuild(DescriptionSource::OpenFile(path), options);
  }

  // As a text block whose owner answers row numbers from the text and moves the cursor.
  plat::MemoryHandle block = plat::AllocateBlock(size + 1);
  if (block) {
    if (size) std::memcpy(plat::LockBlock(block), data, size);
    plat::UnlockBlock(block);
    ListReadOptions options;
    options.dataDir = folder;
    options.writeTreeFile = false;
    options.rowNumber = [](const char** cursor) -> std::int32_t {
      auto first = static_cast<unsigned char>(**cursor);
      *cursor += static_cast<int>(first % 7) - 2;
      return first % 5 == 0 ? 0 : static_cast<std::int32_t>(first);
    };
    ReadAndBuild(DescriptionSource::FromBlock(block, size ? data[0] % 3 : 0), options);
  }

  // As a tree file behind a FILE line.
  if (plat::WriteWholeFile(folder + "fuzz.bin", bytes)) {
    std::string header =
        "ITEMSTRUCT: 60,12,TEXT,SELECTCHECKER\nGROUPSTRUCT: 60,12,TEXT\n"
        "GROUPCHECKER: \"no.bmp\",\"no.bmp\",8,8\nEMPTY: \"\",4,4\nITEMPREFIX: \"\",3,3\n"
        "FILE: \"fuzz.bin\"\nBEGIN:\n{1\n1 \"row\"\n";
    std::string headerPath = folder + "fuzz_file.txt";
    if (plat::WriteWholeFile(headerPath, header)) {
      ListReadOptions options;
      options.dataDir = folder;
      ReadAndBuild(DescriptionSource::OpenFile(headerPath), options);
    }
  }
}

}  // namespace lexo::fuzz
