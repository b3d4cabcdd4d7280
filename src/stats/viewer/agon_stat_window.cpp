// The games results window: refills of its combo boxes, the radio switch between the summer and
// the winter database, the two pages and the result query.
#include "stats/viewer/agon_stat_window.h"

#include "objects/list_object.h"
#include "objects/radio_group_object.h"
#include "plat/cp1251.h"
#include "stats/viewer/stat_queries.h"

namespace lexo {

namespace {

// Bitmap swapped in on page 1 by UseSecondBackground; StatWindow loads it from the disk data
// folder.
constexpr const char* kSecondBackground = "StatAg\\bk_ag2.bmp";
// Page indexes as FolderFamily::CurrentPage reports them through Page().
constexpr int kPageByCountry = 0;
constexpr int kPageByGames = 1;
// Placeholder texts of disabled combos: five spaces for the discipline, eight for the sex.
constexpr const char* kFiveSpaces = "     ";
constexpr const char* kEightSpaces = "        ";

// Built once from UTF-8 and held in code page 1251, the encoding of the titles ShowFor searches.
const std::string& WinterMark() {
  static const std::string text = plat::cp1251::FromUtf8(" ЗИМНИЕ АГОН");
  return text;
}

}  // namespace

AgonStatWindow::AgonStatWindow(PopupCreateInfo& record, plat::Window owner)
    : StatWindow(kAgonStatWindowClassName, record, owner, kSecondBackground) {
  // Radio item 0 stands for the summer database, matching the database opened below and
  // radioChoice_'s initial 0.
  if (auto* radio = dynamic_cast<RadioGroupObject*>(FindObject("RADIO"))) {
    radio->Select(0, DrawContext::None());
  }
  // Both paths come from the profile keys WINTERDB and SUMMERDB of this window's section.
  winterDb_ = DatabasePath("WINTERDB");
  summerDb_ = DatabasePath("SUMMERDB");
  ShowPageStates(kPageByCountry);
  // Only the summer database must open here; the winter one is opened later by the radio or
  // ShowFor.
  if (!OpenDatabase(summerDb_)) throw StatisticsUnavailable();
}

// ---- pages ----

void AgonStatWindow::ShowPageStates(int page) {
  // Page 1 shows the four combos of the games chain and hides the two country combos; page 0 does
  // the reverse.
  if (page == kPageByGames) {
    SetStates({"COMBO_NAME2", "COMBO_LEXO", "COMBO_DISCL", "COMBO_SEX"}, object_state::kNormal);
    SetStates({"COMBO_NAME", "COMBO_COUNTRY"}, object_state::kHidden);
  } else {
    SetStates({"COMBO_NAME", "COMBO_COUNTRY"}, object_state::kNormal);
    SetStates({"COMBO_NAME2", "COMBO_LEXO", "COMBO_DISCL", "COMBO_SEX"}, object_state::kHidden);
  }
}

void AgonStatWindow::OnPage() {
  int page = Page();
  ShowPageStates(page);
  // The second background is shown only on page 1.
  UseSecondBackground(page == kPageByGames);
  if (page == kPageByGames) {
    // Each page refills its own first combo, and that refill cascades down its chain.
    RefillAllEditions();
  } else {
    RefillCountries();
  }
  Invalidate(nullptr, true);
}

// ---- refills ----

int AgonStatWindow::EditionNumber(std::string_view edition) const {
  // An edition name maps to idAgon through Agoniada; an unknown name or a failed query gives 0.
  auto numbers = binding_->Array(stat_sql::EditionNumber(edition), "idAgon");
  return numbers && !numbers->empty() ? numbers->front() : 0;
}

void AgonStatWindow::RefillAllEditions() {
  if (!dbOpen_) return;
  // On failure FillCombo empties the combo and the chain stops; on success the kinds follow for
  // the edition now selected.
  if (FillCombo("COMBO_NAME2", stat_sql::AllEditions(), "Agon", true)) RefillKinds();
}

void AgonStatWindow::RefillCountries() {
  if (!dbOpen_) return;
  if (FillCombo("COMBO_COUNTRY", stat_sql::Countries(), "countries", false)) {
    RefillEditionsOfCountry();
  }
}

void AgonStatWindow::RefillEditionsOfCountry() {
  if (!dbOpen_) return;
  std::vector<std::string> editions;
  // Each idAgon of the country costs one more query for its name; ids with no name are skipped, so
  // the list can be shorter than the ids.
  if (auto numbers =
          binding_->Array(stat_sql::EditionsOfCountry(ComboText("COMBO_COUNTRY")), "idAgon")) {
    for (int number : *numbers) {
      if (auto name = binding_->FirstText(stat_sql::EditionName(number), "Agon")) {
        editions.push_back(*name);
      }
    }
  }
  // Runs even when the query fails, so the combo is emptied instead of keeping another country's
  // editions.
  SetComboItems("COMBO_NAME", editions, true);
}

void AgonStatWindow::RefillKinds() {
  if (!dbOpen_) return;
  // The edition number is looked up again from the combo's current text on every refill.
  int edition = EditionNumber(ComboText("COMBO_NAME2"));
  if (FillCombo("COMBO_LEXO", stat_sql::Kinds(edition), "vid", true)) RefillDisciplines();
}

void AgonStatWindow::RefillDisciplines() {
  if (!dbOpen_) return;
  int edition = EditionNumber(ComboText("COMBO_NAME2"));
  std::string sql = stat_sql::Disciplines(edition, ComboText("COMBO_LEXO"));
  if (!FillCombo("COMBO_DISCL", sql, "disciplina", true)) return;
  std::vector<std::string> items = ComboItems("COMBO_DISCL");
  // A first discipline of "0" marks a kind with no disciplines: the combo shows blanks and is
  // disabled, which also drops the discipline from the sex and result queries.
  if (!items.empty() && items.front() == "0") {
    SetComboItems("COMBO_DISCL", {kFiveSpaces}, true);
    SetObjectState("COMBO_DISCL", object_state::kDisabled, DrawContext::None());
  } else {
    SetObjectState("COMBO_DISCL", object_state::kNormal, DrawContext::None());
  }
  RefillSexes();
}

void AgonStatWindow::RefillSexes() {
  if (!dbOpen_) return;
  SetComboItems("COMBO_SEX", {}, false);
  int edition = EditionNumber(ComboText("COMBO_NAME2"));
  std::string kind = ComboText("COMBO_LEXO");
  std::string discipline = ComboText("COMBO_DISCL");
  std::string_view disciplineView = discipline;
  // Only an enabled discipline combo narrows the query.
  bool byDiscipline = ObjectState("COMBO_DISCL") == object_state::kNormal;
  std::string base = stat_sql::SexBase(edition, kind, byDiscipline ? &disciplineView : nullptr);
  // Any record with pol = 0 disables the sex choice: the combo shows one blank item and, being
  // disabled, leaves the sex out of ResultQuery.
  if (binding_->QueryLength(stat_sql::WithSex(base, 0)) > 0) {
    SetComboItems("COMBO_SEX", {kEightSpaces}, false);
    SetObjectState("COMBO_SEX", object_state::kDisabled, DrawContext::None());
    return;
  }
  // Men and women are offered only when their pol = 1 or pol = -1 query has records; if both are
  // empty the combo stays empty but enabled.
  std::vector<std::string> sexes;
  if (binding_->QueryLength(stat_sql::WithSex(base, 1)) > 0) sexes.push_back(stat_sql::MenText());
  if (binding_->QueryLength(stat_sql::WithSex(base, -1)) > 0) {
    sexes.push_back(stat_sql::WomenText());
  }
  SetComboItems("COMBO_SEX", sexes, false);
  SetObjectState("COMBO_SEX", object_state::kNormal, DrawContext::None());
}

// ---- notifications ----

void AgonStatWindow::OpenChosenDatabase(bool winter) {
  // dbOpen_ stays false when the open fails, so every refill and RunQuery then returns early.
  binding_->Close();
  dbOpen_ = false;
  OpenDatabase(winter ? winterDb_ : summerDb_);
}

Answer AgonStatWindow::OnNotify(std::uint32_t code, SecondParam value) {
  // The sender is matched to a combo by address, whether it is the combo or one of its parts.
  if (code == list_notify::kSelectionChanged) {
    if (ComboObject* combo = ComboOf(value)) {
      std::string_view name = NameOfCombo(combo) ? NameOfCombo(combo) : "";
      // On page 1 a change refills only the combos below the changed one: edition, then kinds,
      // disciplines and sexes.
      if (Page() == kPageByGames) {
        if (name == "COMBO_NAME2") {
          RefillKinds();
        } else if (name == "COMBO_LEXO") {
          RefillDisciplines();
        } else if (name == "COMBO_DISCL") {
          RefillSexes();
        }
      } else if (name == "COMBO_COUNTRY") {
        RefillEditionsOfCountry();
      }
      Invalidate(nullptr, true);
    }
    // Selection notices from lists that are not combos still reach PanelWindow.
    return PanelWindow::OnNotify(code, value);
  }
  auto* radio = dynamic_cast<RadioGroupObject*>(FindObject("RADIO"));
  if ((code == notify::kSelectionChanged || code == notify::kSelectionCleared) && radio &&
      ObjectAt(reinterpret_cast<const void*>(value)) == radio) {
    int choice = radio->GetCurrent();
    // -1 means the selection was cleared; the last choice is selected again and the notice is not
    // passed on.
    if (choice == -1) {
      radio->Select(radioChoice_, DrawContext::Own());
      return 0;
    }
    radioChoice_ = choice;
    // Item 0 opens the summer database, any other item the winter one.
    OpenChosenDatabase(choice != 0);
    if (Page() == kPageByGames) {
      RefillAllEditions();
    } else {
      RefillCountries();
    }
    Invalidate(nullptr, true);
    return PanelWindow::OnNotify(code, value);
  }
  switch (code) {
    case notify::kFolderPage:
      OnPage();
      return 0;
    case notify::kActionBase + action::kGo:
      RunQuery();
      return 0;
    case notify::kActionBase + action::kReset:
      // Reset only hides the result list; the combos keep their choices.
      SetObjectState("LIST", object_state::kHidden, DrawContext::Own());
      Invalidate(nullptr, true);
      return 0;
    default:
      return PanelWindow::OnNotify(code, value);
  }
}

// ---- the result ----

std::string AgonStatWindow::ResultQuery() const {
  if (Page() == kPageByGames) {
    std::string discipline = ComboText("COMBO_DISCL");
    std::string sex = ComboText("COMBO_SEX");
    std::string_view disciplineView = discipline;
    std::string_view sexView = sex;
    // Disabled combos, set by RefillDisciplines and RefillSexes, drop their condition by passing
    // null.
    bool byDiscipline = ObjectState("COMBO_DISCL") == object_state::kNormal;
    bool bySex = ObjectState("COMBO_SEX") == object_state::kNormal;
    return stat_sql::GamesResult(EditionNumber(ComboText("COMBO_NAME2")), ComboText("COMBO_LEXO"),
                                 byDiscipline ? &disciplineView : nullptr,
                                 bySex ? &sexView : nullptr);
  }
  // Page 0 uses only the country and the edition chosen for it.
  return stat_sql::CountryResult(ComboText("COMBO_COUNTRY"),
                                 EditionNumber(ComboText("COMBO_NAME")));
}

void AgonStatWindow::RunQuery() {
  if (!dbOpen_) return;
  // Nothing is redrawn when the table file could not be written.
  if (!RunResult(ResultQuery(), kGamesResultLayout, false)) return;
  Invalidate(nullptr, true);
}

// ---- the opening choice ----

void AgonStatWindow::ShowFor(const std::optional<std::string>& title) {
  // A title containing the winter mark picks the winter database; no title, or one without the
  // mark, picks the summer database.
  bool winter = title && title->find(WinterMark()) != std::string::npos;
  OpenChosenDatabase(winter);
  radioChoice_ = winter ? 1 : 0;
  if (auto* radio = dynamic_cast<RadioGroupObject*>(FindObject("RADIO"))) {
    radio->Select(radioChoice_, DrawContext::None());
  }
  // Page 1 is shown and OnPage refills the editions from the newly opened database before the
  // title is searched.
  if (auto* folder = dynamic_cast<FolderFamily*>(FindObject("FOLDER"))) folder->ShowPage(1);
  OnPage();
  if (!title) return;
  std::vector<std::string> editions = ComboItems("COMBO_NAME2");
  for (std::size_t i = 0; i < editions.size(); ++i) {
    // The first edition starting with the title is selected in both the list and the text part and
    // its kinds are refilled; with no match the first edition chosen by OnPage stays.
    if (editions[i].starts_with(*title)) {
      if (ComboObject* combo = Combo("COMBO_NAME2")) {
        combo->ListPart().SelectItem(static_cast<int>(i), DrawContext::None());
        combo->TextPart().SetText(editions[i], DrawContext::None());
      }
      RefillKinds();
      break;
    }
  }
  Invalidate(nullptr, true);
}

}  // namespace lexo
