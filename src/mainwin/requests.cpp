// The request records of windows still to come, and the mapping of panel ids and big-window
// links onto the classes, files and ranges they are built with.
#include "mainwin/requests.h"

#include "shell/folders.h"

namespace lexo {
namespace {

std::vector<TargetRequest>& Requests() {
  static std::vector<TargetRequest> requests;
  return requests;
}

struct PanelRow {
  int id;
  const char* windowClass;
  const char* fixedSection;  // null: the caller's section
  enum class File { Inter, Disk, Stat, Program } file;
  int ranges[3][2];  // timelines: the starting ranges by parameter; {0, 0} ends the list
};

// The panels the main window opens by id; any other id is a described table panel.
constexpr PanelRow kPanels[] = {
    {0, "ArticlePanel", "PANARTICLE", PanelRow::File::Inter, {}},
    {13, "xYellowDialog", nullptr, PanelRow::File::Disk, {}},
    {18, "xYellowDialog", nullptr, PanelRow::File::Disk, {}},
    {10001, "xAgonStatWindow", "AGONSTAT", PanelRow::File::Stat, {}},
    {10002, "xWFCStatWindow", "WFCSTAT", PanelRow::File::Stat, {}},
    {10003,
     "xTimeLineDialog",
     "TIMELINE1",
     PanelRow::File::Inter,
     {{0, 2000}, {1894, 2000}, {1924, 2002}}},
    {10004,
     "xTimeLineDialog",
     "TIMELINE1",
     PanelRow::File::Inter,
     {{0, 2000}, {1894, 2000}, {1924, 2002}}},
    {10005,
     "xTimeLineDialog",
     "TIMELINE1",
     PanelRow::File::Inter,
     {{0, 2000}, {1894, 2000}, {1924, 2002}}},
    {10006, "xTimeLineDialog", "TIMELINE3", PanelRow::File::Inter, {}},
    {10007, "xTimeLineDialog", "TIMELINE2", PanelRow::File::Inter, {{1850, 2002}, {1932, 2002}}},
    {10008, "xTimeLineDialog", "TIMELINE2", PanelRow::File::Inter, {{1850, 2002}, {1932, 2002}}},
    {10009, "xSponsorWindow", "SPONSOR", PanelRow::File::Program, {}},
    {10010, "xTimeLineDialog", "TIMELINE4", PanelRow::File::Inter, {{1349, 2002}, {1897, 2001}}},
    {10011, "xTimeLineDialog", "TIMELINE4", PanelRow::File::Inter, {{1349, 2002}, {1897, 2001}}},
};

constexpr int kFilterListPanelId = 10012;
constexpr const char* kGenericPanelClass = "xInteractiveWindow";

std::string FileOf(PanelRow::File file) {
  switch (file) {
    case PanelRow::File::Disk:
      return DiskDescriptionFile();
    case PanelRow::File::Stat:
      return OnDisk("stat.txt");
    case PanelRow::File::Program:
      return ProgramDescriptionFile();
    case PanelRow::File::Inter:
      break;
  }
  return OnDisk("inter.txt");
}

struct BigStyle {
  std::string_view section;
  int style;
};
// Sections of the picture window and the style each gives it.
constexpr BigStyle kBigStyles[] = {{"BIGPIC", 0},  {"BIGSCHEME", 0}, {"BIGMAP", 24}, {"BIGWAV", 26},
                                   {"BIGAVI", 19}, {"BIGFLASH", 19}, {"BIGANIM", 32}};

}  // namespace

const std::vector<TargetRequest>& RecordedRequests() {
  return Requests();
}

void RecordRequest(TargetRequest request) {
  Requests().push_back(std::move(request));
}

void ClearRecordedRequests() {
  Requests().clear();
}

PanelRequest MakePanelRequest(int id, std::string_view section, int parameter, int second) {
  PanelRequest out;
  out.id = id;
  out.parameter = parameter;
  out.second = second;
  out.section = std::string(section);
  if (id == kFilterListPanelId) {
    out.bigWindowInstead = true;
    return out;
  }
  const PanelRow* row = nullptr;
  for (const PanelRow& candidate : kPanels) {
    if (candidate.id == id) row = &candidate;
  }
  if (!row) {
    out.windowClass = kGenericPanelClass;
    out.file = OnDisk("inter.txt");
    return out;
  }
  out.windowClass = row->windowClass;
  if (row->fixedSection) out.section = row->fixedSection;
  out.file = FileOf(row->file);
  out.masks = id == 0 && parameter == 1;
  // Timelines start in the range their parameter names; a range out of the table keeps the first.
  if (row->ranges[0][1] != 0) {
    int index = parameter >= 0 && parameter < 3 && row->ranges[parameter][1] != 0 ? parameter : 0;
    out.rangeFirst = row->ranges[index][0];
    out.rangeLast = row->ranges[index][1];
  }
  return out;
}

BigWindowRequest MakeBigWindowRequest(int kind, std::string_view text) {
  BigWindowRequest out;
  out.kind = kind;
  out.name = std::string(text);
  std::string_view rest = text;
  // The filter list's link is "=name,section": the name it journals keeps the "=".
  if (kind == 20) out.name = "=" + std::string(text);
  if ((kind == 22 || kind == 33 || kind == 29) && !rest.empty()) rest.remove_prefix(1);
  std::size_t comma = rest.find(',');
  out.target = std::string(rest.substr(0, comma));
  if (comma != std::string_view::npos) out.section = std::string(rest.substr(comma + 1));
  if (kind == 20) {
    out.windowClass = "FilterListPanel";
    out.file = OnDisk("it.txt");
  } else if (kind == 33) {
    out.windowClass = "xBigTableWindow ";
  } else {
    out.windowClass = "xBigPictureWidow";
    for (const BigStyle& style : kBigStyles) {
      if (style.section == out.section) out.style = style.style;
    }
  }
  return out;
}

}  // namespace lexo
