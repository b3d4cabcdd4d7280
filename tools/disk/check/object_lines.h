// Object lines split with the field map of their type, as the description reader reads them:
// which skins (with the button size and the faces the behaviour kind shows), masks, other named
// files and sub-keys of the shared sections a line uses.
#pragma once

#include <string>
#include <vector>

#include "plat/geometry.h"

namespace lexo::disk {

struct SkinUse {
  std::string name;
  int row = 0;
  int width = 0;
  int height = 0;
  int faces = 0;
  std::string mask;
};

struct SubKeyUse {
  std::string section;  // BUTTON, EDIT, LIST, SCROLLER, SUBFOLDER
  std::string key;
  int faces = 4;        // for BUTTON: the faces the key's use shows
  bool scaled = false;  // for SCROLLER: read with the three scale numbers (kind bit 8)
};

struct ObjectUse {
  int type = -1;  // position in the type table; −1 unknown word
  std::string typeWord;
  std::string name;
  int action = -1;  // −1 unknown word (reads as EMPTY)
  std::string actionWord;
  bool described = false;  // fields follow the action
  std::vector<SkinUse> skins;
  std::vector<std::string> files;  // other named files (backgrounds, data files)
  std::vector<SubKeyUse> subKeys;
  std::string problem;  // a field the map expects is missing
};

// A whole object line (type, name, action, fields).
ObjectUse ParseObjectLine(const std::string& value);

// A value of a shared section, read for the given use (BUTTON, EDIT, LIST, SCROLLER,
// SUBFOLDER, PANE or TOPIC).
ObjectUse ParseSharedValue(const SubKeyUse& use, const std::string& value);

}  // namespace lexo::disk
