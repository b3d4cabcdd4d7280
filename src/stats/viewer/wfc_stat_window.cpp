// The football championship window: refills of teams, years and groups, the two pages and the
// match list.
#include "stats/viewer/wfc_stat_window.h"

#include "objects/list_object.h"
#include "stats/viewer/stat_queries.h"

namespace lexo {

namespace {
constexpr const char* kSecondBackground = "StatFWC\\bk_f2.bmp";
constexpr int kPageByTeam = 0;
constexpr int kPageByChampionship = 1;
}  // namespace

// Opens the database named by the WFCDB key and throws when that fails, so no half-built window is
// kept. It starts on page 0: the page-1 combos and the result list stay hidden until a page switch
// or a successful query shows them. Filling the teams also refills the years.
WFCStatWindow::WFCStatWindow(PopupCreateInfo& record, plat::Window owner)
    : StatWindow(kWFCStatWindowClassName, record, owner, kSecondBackground) {
  if (!OpenDatabase(DatabasePath("WFCDB"))) throw StatisticsUnavailable();
  SetStates({"C_CHEMP2", "C_PART2", "LIST"}, object_state::kHidden);
  RefillTeams();
}

// Shows only the combos of the given page and hides the other page's. The LIST entry is left
// alone; RunQuery and the reset action decide whether it is shown.
void WFCStatWindow::ShowPageStates(int page) {
  if (page == kPageByChampionship) {
    SetStates({"C_CHEMP2", "C_PART2"}, object_state::kNormal);
    SetStates({"C_CNTR1", "C_CHEMP1"}, object_state::kHidden);
  } else {
    SetStates({"C_CNTR1", "C_CHEMP1"}, object_state::kNormal);
    SetStates({"C_CHEMP2", "C_PART2"}, object_state::kHidden);
  }
}

// The combo states are set before the refill, and the background and repaint come last.
// RefillYears reads Page() again itself, so its branch matches this one.
void WFCStatWindow::OnPage() {
  int page = Page();
  ShowPageStates(page);
  if (page == kPageByChampionship) {
    RefillYears();
  } else {
    RefillTeams();
  }
  UseSecondBackground(page == kPageByChampionship);
  Invalidate(nullptr, true);
}

// ---- refills ----

void WFCStatWindow::RefillTeams() {
  // Without a database, every combo keeps whatever it already holds.
  if (!dbOpen_) return;
  auto texts = binding_->List(stat_sql::Teams(), "com1");
  // When the query fails, the team combo is emptied and the years are not refilled, so C_CHEMP1
  // keeps its old items.
  if (!texts) {
    SetComboItems("C_CNTR1", {}, false);
    return;
  }
  // A team may be listed with a remark after a comma; the same team once.
  std::vector<std::string> teams;
  for (const std::string& text : *texts) {
    // find gives npos when there is no comma, and substr(0, npos) keeps the whole text. For
    // example, "Italy, host" becomes "Italy".
    std::string team = text.substr(0, text.find(','));
    // Only a repeat that directly follows the same team is dropped: "A", "A", "B", "A" gives "A",
    // "B", "A".
    if (!teams.empty() && teams.back() == team) continue;
    teams.push_back(team);
  }
  SetComboItems("C_CNTR1", teams, false);
  RefillYears();
}

void WFCStatWindow::RefillYears() {
  if (!dbOpen_) return;
  // On page 1 the championship years do not depend on a team, so they are queried only while the
  // combo is empty. The groups are refilled on every call for the year now shown.
  if (Page() == kPageByChampionship) {
    ComboObject* years = Combo("C_CHEMP2");
    if (years && years->ListPart().ItemCount() == 0) {
      FillCombo("C_CHEMP2", stat_sql::Championships(), "year", false);
    }
    RefillGroups();
    return;
  }
  // On page 0 the years come from the team shown in C_CNTR1, and FillCombo selects the first one.
  FillCombo("C_CHEMP1", stat_sql::YearsOfTeam(ComboText("C_CNTR1")), "year", false);
}

void WFCStatWindow::RefillGroups() {
  if (!dbOpen_) return;
  FillCombo("C_PART2", stat_sql::Groups(ComboText("C_CHEMP2")), "group", false);
}

// ---- notifications ----

Answer WFCStatWindow::OnNotify(std::uint32_t code, SecondParam value) {
  switch (code) {
    case list_notify::kSelectionChanged:
      // Only selection changes from a combo box or its list trigger a refill and repaint. Every
      // sender still reaches the base handler.
      if (ComboObject* combo = ComboOf(value)) {
        // NameOfCombo may give null, which is compared as an empty name and so matches neither
        // combo.
        std::string_view name = NameOfCombo(combo) ? NameOfCombo(combo) : "";
        if (name == "C_CNTR1") {
          RefillYears();
        } else if (name == "C_CHEMP2") {
          RefillGroups();
        }
        Invalidate(nullptr, true);
      }
      return PanelWindow::OnNotify(code, value);
    case notify::kFolderPage:
      OnPage();
      // A page change is answered here and not passed on to the base handler.
      return 0;
    case notify::kActionBase + action::kSet:
      RunQuery();
      return PanelWindow::OnNotify(code, value);
    case notify::kActionBase + action::kReset:
      // Reset hides the result list but keeps the combo choices as they are.
      SetObjectState("LIST", object_state::kHidden, DrawContext::None());
      Invalidate(nullptr, true);
      return PanelWindow::OnNotify(code, value);
    default:
      return PanelWindow::OnNotify(code, value);
  }
}

// ---- the result ----

std::string WFCStatWindow::ResultQuery() const {
  if (Page() == kPageByChampionship) {
    return stat_sql::GroupResult(ComboText("C_PART2"), ComboText("C_CHEMP2"));
  }
  return stat_sql::TeamResult(ComboText("C_CHEMP1"), ComboText("C_CNTR1"));
}

void WFCStatWindow::RunQuery() {
  if (!dbOpen_) return;
  // A failed query hides the old list rather than leave it under the new choice.
  bool shown = RunResult(ResultQuery(), kFootballResultLayout, true);
  // RunResult leaves the old list in place on failure, so the list is hidden here explicitly.
  SetObjectState("LIST", shown ? object_state::kNormal : object_state::kHidden,
                 DrawContext::None());
  Invalidate(nullptr, true);
}

}  // namespace lexo
