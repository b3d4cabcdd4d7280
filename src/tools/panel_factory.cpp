// Building the panels of the panel table that this part of the program owns.
#include "tools/panel_factory.h"

#include "mainwin/requests.h"
#include "shell/folders.h"
#include "stats/viewer/agon_stat_window.h"
#include "stats/viewer/sponsor_window.h"
#include "stats/viewer/wfc_stat_window.h"
#include "tools/site_panel.h"
#include "tools/timeline_panel.h"
#include "tools/yellow_pages_panel.h"
#include "window/ui_font.h"

namespace lexo {

// Only the filter list is built elsewhere; OpenDescribedPanel returns null for it before building
// anything.
bool IsPanelBuiltElsewhere(int id) {
  return id == panel_id::kFilterList;
}

bool IsTimelinePanel(int id) {
  // This covers the article panel (0), ids 10003 to 10008 (the map timeline 10006 included) and
  // ids 10010 to 10011.
  return id == panel_id::kArticlePanel ||
         (id >= panel_id::kFirstTimeline && id <= panel_id::kLastTimeline) ||
         (id >= panel_id::kFirstTimeline4 && id <= panel_id::kLastTimeline4);
}

namespace {

// The shared record with the main window's frame-button skin; the frame parts are the
// panel's own: the statistics windows close with their CLOSE button, the others with the
// frame's close and help buttons.
PopupCreateInfo RecordFor(std::string_view file, std::string_view section,
                          std::uint32_t frameFlags = frame_flag::kDefault) {
  // The record starts from the shared one; only the description file, the section and the frame
  // flags are replaced.
  PopupCreateInfo record = SharedCreateInfo();
  record.file = file;
  record.section = section;
  record.frameFlags = frameFlags;
  return record;
}

// A timeline panel in the order its parts need: strip and ranges, cursors, the strip started
// and moved to the requested position.
std::unique_ptr<PanelWindow> BuildTimeline(const PanelToOpen& request, plat::Window owner) {
  // The table entry for this request supplies the description file, the section and whether masks
  // are used.
  PanelRequest table =
      MakePanelRequest(request.id, request.section, request.parameter, request.secondParameter);
  // Every timeline gets a frame with close and help buttons and can be resized.
  PopupCreateInfo record = RecordFor(
      table.file, table.section, frame_flag::kClose | frame_flag::kHelp | frame_flag::kResizable);
  std::unique_ptr<TimelinePanel> panel;
  // The map timeline is a plain TimelinePanel that reads its own timeline; every other id here
  // gets ranges.
  if (request.id == panel_id::kMapTimeline) {
    panel = std::make_unique<TimelinePanel>(record, owner, table.section, request.parameter,
                                            request.secondParameter);
    panel->ReadTimeline();
  } else {
    std::unique_ptr<RangedTimelinePanel> ranged;
    if (request.id == panel_id::kArticlePanel) {
      ranged = std::make_unique<ArticlePanel>(record, owner, table.section, request.parameter,
                                              request.secondParameter);
    } else {
      ranged = std::make_unique<RangedTimelinePanel>(record, owner, table.section,
                                                     request.parameter, request.secondParameter);
    }
    // The table is asked once per range, with the range number as parameter; a range whose last
    // bound is 0 is left unset.
    for (int range = 0; range < 3; ++range) {
      PanelRequest bounds = MakePanelRequest(request.id, request.section, range, 0);
      if (bounds.rangeLast != 0) ranged->SetRangeBounds(range, bounds.rangeFirst, bounds.rangeLast);
    }
    // The article panel reads its ranges from 0; the other timelines start from the request's
    // first parameter.
    int start = request.id == panel_id::kArticlePanel ? 0 : request.parameter;
    ranged->ReadRanges(start);
    if (table.masks) static_cast<ArticlePanel&>(*ranged).UseMasks();
    panel = std::move(ranged);
  }
  panel->SetPartCursor(0, plat::CursorShape::Hand);
  panel->SetPartCursor(1, plat::CursorShape::SizeWestEast);
  panel->SetPartCursor(2, plat::CursorShape::SizeNorthSouth);
  panel->StartStrip();
  panel->GoToPosition(request.secondParameter);
  // The kind the article views' BACK buttons take over.
  panel->SetKind(request.id == panel_id::kArticlePanel ? 0 : 1);
  return panel;
}

std::unique_ptr<PanelWindow> Build(const PanelToOpen& request, plat::Window owner) {
  // Timeline ids are handled first, so they never reach the switch below.
  if (IsTimelinePanel(request.id)) return BuildTimeline(request, owner);
  switch (request.id) {
    case panel_id::kGamesStatistics: {
      // The statistics windows get frame flags 0. The games window is handed the optional article
      // title.
      PopupCreateInfo record = RecordFor(InProgramDir(kStatDescriptionFile), "AGONSTAT", 0);
      auto window = std::make_unique<AgonStatWindow>(record, owner);
      window->ShowFor(request.articleTitle);
      return window;
    }
    case panel_id::kFootballStatistics: {
      PopupCreateInfo record = RecordFor(InProgramDir(kStatDescriptionFile), "WFCSTAT", 0);
      return std::make_unique<WFCStatWindow>(record, owner);
    }
    case panel_id::kYellowPages: {
      // The yellow pages and the site panel are described in the disk's description file under the
      // request's section; the yellow pages take their own id as kind.
      PopupCreateInfo record = RecordFor(DiskDescriptionFile(), request.section);
      auto panel = std::make_unique<YellowPagesPanel>(record, owner, request.section);
      panel->SetKind(panel_id::kYellowPages);
      return panel;
    }
    case panel_id::kSitePanel: {
      PopupCreateInfo record = RecordFor(DiskDescriptionFile(), request.section);
      return std::make_unique<SitePanel>(record, owner, request.section);
    }
    case panel_id::kSponsor: {
      // The sponsor window is described in the program's description file, with only the frame's
      // close button.
      PopupCreateInfo record =
          RecordFor(ProgramDescriptionFile(), request.section, frame_flag::kClose);
      return std::make_unique<SponsorWindow>(record, owner);
    }
    default: {
      // Any other id is a plain PanelWindow described in inter.txt on the disk, keeping the
      // section and both parameters.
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
  // The font is set and the panel shown only once building has succeeded.
  panel->SetFont(UiFont());
  panel->Show(panel_show::kShow);
  return panel;
}

}  // namespace lexo
