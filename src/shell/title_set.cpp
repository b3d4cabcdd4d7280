// Opening and closing the titles and word wheels of the current disk as one set.
#include "shell/title_set.h"

#include <string>

#include "shell/folders.h"

namespace lexo {
namespace {

// Set by SetMessagePump; while null, TitleYield only returns the cancel flag.
void (*gPump)() = nullptr;

// Both helpers zero the handle, so closing twice or closing a partly opened set is harmless.
void CloseWheel(HMVWW& wheel) {
  if (wheel) MVWordWheelClose(wheel);
  wheel = 0;
}

void CloseTitle(HMVTITLE& title) {
  if (title) MVTitleClose(title);
  title = 0;
}

// Hands TitleYield to the open call as its callback.
HMVTITLE OpenWithYield(const std::string& name) {
  return hMVTitleOpenEx(OnDisk(name).c_str(), TitleYield, 0);
}

// A wheel on a title that failed to open stays 0.
HMVWW OpenWheel(HMVTITLE title, const char* name) {
  return title ? hMVWordWheelOpenTitle(title, name) : 0;
}

}  // namespace

TitleSet& Titles() {
  static TitleSet set;
  return set;
}

CurrentTitles& Current() {
  static CurrentTitles current;
  return current;
}

// Starts at 1; TitleYield returns whatever value it holds at the time of the call.
int& SearchCancelFlag() {
  static int flag = 1;
  return flag;
}

void SetMessagePump(void (*pump)()) {
  gPump = pump;
}

int TitleYield() {
  if (gPump) gPump();
  return SearchCancelFlag();
}

// The old set is closed first, so a disk of 3 or more leaves every handle and Current() at zero.
void OpenTitleSet(int disk) {
  CloseTitleSet();
  TitleSet& set = Titles();
  if (disk < 3) {
    set.mainTitle = OpenWithYield("lexo.m14");
    set.indexWheel = OpenWheel(set.mainTitle, "|a");
    set.mediaNameWheel = OpenWheel(set.mainTitle, "|g");
    // The media and record titles are opened without the yield callback.
    set.mediaTitle = hMVTitleOpen(OnDisk("Media.m14").c_str());
    set.mediaWheel = OpenWheel(set.mediaTitle, "|s");
    for (int i = 0; i < 3; ++i) {
      // Opens Dic1.m14 to Dic3.m14 here and Dica1.m14 to Dica3.m14 below, each with its "|c"
      // wheel.
      set.dictionaries[i] = OpenWithYield("Dic" + std::to_string(i + 1) + ".m14");
      set.dictionaryWheels[i] = OpenWheel(set.dictionaries[i], "|c");
    }
    for (int i = 0; i < 3; ++i) {
      set.alternativeDictionaries[i] = OpenWithYield("Dica" + std::to_string(i + 1) + ".m14");
      set.alternativeDictionaryWheels[i] = OpenWheel(set.alternativeDictionaries[i], "|c");
    }
    set.recordTitle = hMVTitleOpen(OnDisk("Rec.m14").c_str());
    set.reducedWheel = OpenWheel(set.reducedTitle, "|a");
  }
  // Only the main and media titles and their index and media wheels are published; the others are
  // reached through Titles().
  Current() = {set.mainTitle, set.mediaTitle, set.indexWheel, set.mediaWheel};
}

void CloseTitleSet() {
  TitleSet& set = Titles();
  // Each wheel is closed before the title it was opened on.
  CloseWheel(set.indexWheel);
  CloseWheel(set.mediaWheel);
  CloseWheel(set.mediaNameWheel);
  CloseTitle(set.mainTitle);
  CloseTitle(set.mediaTitle);
  for (int i = 0; i < 3; ++i) {
    CloseWheel(set.dictionaryWheels[i]);
    CloseTitle(set.dictionaries[i]);
    CloseWheel(set.alternativeDictionaryWheels[i]);
    CloseTitle(set.alternativeDictionaries[i]);
  }
  CloseTitle(set.recordTitle);
  CloseWheel(set.reducedWheel);
  Current() = {};
}

}  // namespace lexo
