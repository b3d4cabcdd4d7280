// One table from a description's type number to the function that builds the object. The
// families fill their entries; a type that builds but has no maker yet gets an undescribed
// plain object, so the entry and its name still exist.
#pragma once

#include <memory>
#include <string_view>

#include "dialogs/popup_create_info.h"
#include "objects/interface_object.h"

namespace lexo {

struct MakerArguments {
  plat::Window dialog;
  const char* description = nullptr;  // null: the value ended after its action word
  const PopupCreateInfo* record = nullptr;
  std::string_view file;
  std::string_view dataDir;
};

using ObjectMaker = std::unique_ptr<InterfaceObject> (*)(const MakerArguments&);

// Types 1 to 28 and 34 build; the others are reported as bad lines.
bool TypeBuilds(int type);
// Null for a type with no maker (yet).
ObjectMaker MakerFor(int type);
// The object of a building type; null for the others.
std::unique_ptr<InterfaceObject> MakeObject(int type, const MakerArguments& arguments);

}  // namespace lexo
