// Building the panels of the panel table that this part of the program owns.
#include "tools/panel_factory.h"

#include "shell/folders.h"
#include "stats/viewer/agon_stat_window.h"
#include "stats/viewer/sponsor_window.h"
#include "stats/viewer/wfc_stat_window.h"
#include "window/ui_font.h"

namespace lexo {

bool IsPanelBuiltElsewhere(int id) {
  return id == panel_id::kArticlePanel || id == panel_id::kYellowPages ||
         id == panel_id::kSitePanel ||
         (id >= panel_id::kFirstTimeline && id <= panel_id::kLastTimeline) ||
         (id >= panel_id::kFirstTimeline4 && id <= panel_id::kLastTimeline4) ||
         id == panel_id::kFilterList;
}

namespace {

// The shared record with the main window's frame-button skin; the frame parts are the
// panel's own: the statistics windows close with their CLOSE button, the others with the
// frame's close and help buttons.
PopupCreateInfo RecordFor(std::string_view file, std::string_view section,
                          std::uint32_t frameFlags = frame_flag::kDefault) {
  PopupCreateInfo record = SharedCreateInfo();
  record.file = file;
  record.section = section;
  record.frameFlags = frameFlags;
  return record;
}

std::unique_ptr<PanelWindow> Build(const PanelToOpen& request, plat::Window owner) {
  switch (request.id) {
    case panel_id::kGamesStatistics: {
      PopupCreateInfo record = RecordFor(InProgramDir(kStatDescriptionFile), "AGONSTAT", 0);
      auto window = std::make_unique<AgonStatWindow>(record, owner);
      window->ShowFor(request.articleTitle);
      return window;
    }
    case panel_id::kFootballStatistics: {
      PopupCreateInfo record = RecordFor(InProgramDir(kStatDescriptionFile), "WFCSTAT", 0);
      return std::make_unique<WFCStatWindow>(record, owner);
    }
    case panel_id::kSponsor: {
      PopupCreateInfo record =
          RecordFor(ProgramDescriptionFile(), request.section, frame_flag::kClose);
      return std::make_unique<SponsorWindow>(record, owner);
    }
    default: {
      PopupCreateInfo record = RecordFor(OnDisk("inter.txt"), request.section);
      return std::make_unique<PanelWindow>(kPanelWindowClassName, record, owner, request.section,
                                           request.parameter, request.secondParameter);
    }
  }
}

}  // namespace

std::unique_ptr<PanelWindow> OpenDescribedPanel(const PanelToOpen& request, plat::Window owner) {
  if (IsPanelBuiltElsewhere(request.id)) return nullptr;
  std::unique_ptr<PanelWindow> panel;
  try {
    panel = Build(request, owner);
  } catch (const StatisticsUnavailable&) {
    return nullptr;
  }
  panel->SetFont(UiFont());
  panel->Show(panel_show::kShow);
  return panel;
}

}  // namespace lexo
