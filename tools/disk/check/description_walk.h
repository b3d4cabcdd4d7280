// Walking the description files of the checked folders and every object line in them, with
// the values of shared sections they reach, so that the rules see each use once.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "check_context.h"
#include "object_lines.h"

namespace lexo::disk {

struct DescriptionFile {
  const Description* description = nullptr;
  std::filesystem::path folder;  // the folder it lies in (DiskDir)
  bool programFile = false;      // the program folder's datanew.txt
};

// Each description file of the program folder and the disks, once.
std::vector<DescriptionFile> DescriptionFiles(CheckContext& context);

// Sections the program reads from its own description file (and the drop-downs they open):
// their pictures must be '?' resources.
bool IsProgramSection(const Description& description, std::string_view section);

struct WalkedObject {
  const DescriptionFile* file = nullptr;
  const IniSection* section = nullptr;  // the dialog's section (also for shared values)
  const IniEntry* entry = nullptr;      // the object line or the shared value
  std::string sharedSection;            // empty for an object line
  ObjectUse use;
  bool programSection = false;
};

// Object keys of a section (OBJECTS, LABELS, COLLAGES lists), each once.
std::vector<std::string> ObjectKeys(const IniSection& section);

// Every object line and every shared value it reaches; a shared value missing from its section
// is reported by `missing` (with the using entry).
void WalkObjects(CheckContext& context, const std::function<void(const WalkedObject&)>& visit,
                 const std::function<void(const WalkedObject&, const SubKeyUse&)>& missing = {});

// Where a picture or data file named in a description lies: '?' names in the program's
// resources, others under the folder's Data.
std::optional<std::filesystem::path> ResolveNamed(CheckContext& context,
                                                  const DescriptionFile& file,
                                                  std::string_view name,
                                                  std::string_view extension = ".bmp");

}  // namespace lexo::disk
