// The rows of the command table the main window runs through RunTableCommand: what each
// command number does, with its argument. The screens' own commands (title screen, sections,
// intro, about) and the article views' zoom and layout stay with their code.
#pragma once

#include <string_view>
#include <vector>

namespace lexo {

enum class CommandAction {
  Nothing,
  ToolDialog,  // value: the slot
  Dictionary,  // value: the dictionary
  StepBack,
  StepForward,
  Web,  // text: the address
  Help,
  Launcher,
  Refuse,      // notification 533
  ShowMedia,   // value n: kind 51 + n
  Panel,       // value: panel id, text: section, parameter
  Disk,        // value: the disk
  ResultList,  // value: +1 next, -1 previous
  Gallery,
  ButtonCollection,  // value: the collection
};

struct CommandRow {
  int command;
  CommandAction action;
  int value;
  std::string_view text;
  int parameter;
};

const std::vector<CommandRow>& CommandRows();
// The row of a command number, or null (commands handled elsewhere, and those above 80).
const CommandRow* FindCommandRow(int command);

}  // namespace lexo
