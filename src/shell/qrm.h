// The maker's start-up library: told the data folders and the shared resources at start-up and
// on every disk change. Nothing is expected back, so this stand-in only keeps a record of the
// calls for the tests.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace lexo {

void InitQRM(std::string_view diskFolder, std::string_view dataFolder, const char* windowTitle,
             const void* cursor, void* pictureStore, void* soundPlayer);

struct QrmCall {
  std::string diskFolder;
  std::string dataFolder;
  std::string windowTitle;     // empty for a null title
  bool withResources = false;  // cursor, picture store and sound player given
};
const std::vector<QrmCall>& QrmCalls();
void ClearQrmCalls();

}  // namespace lexo
