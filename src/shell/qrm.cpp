// The start-up library's stand-in: it records each call.
#include "shell/qrm.h"

namespace lexo {
namespace {

std::vector<QrmCall>& Calls() {
  static std::vector<QrmCall> calls;
  return calls;
}

}  // namespace

void InitQRM(std::string_view diskFolder, std::string_view dataFolder, const char* windowTitle,
             const void* cursor, void* pictureStore, void* soundPlayer) {
  Calls().push_back({std::string(diskFolder), std::string(dataFolder),
                     windowTitle ? std::string(windowTitle) : std::string(),
                     cursor != nullptr && pictureStore != nullptr && soundPlayer != nullptr});
}

const std::vector<QrmCall>& QrmCalls() {
  return Calls();
}

void ClearQrmCalls() {
  Calls().clear();
}

}  // namespace lexo
