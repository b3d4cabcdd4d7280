// The games results window: a games edition chosen by country (page 0) or by edition, kind,
// discipline and sex (page 1), in the summer or the winter database, and the result table of
// the choice.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "stats/viewer/stat_window.h"

namespace lexo {

inline constexpr const char* kAgonStatWindowClassName = "xAgonStatWindow";

// The result list that replaces LIST, exactly as the description reader takes it.
inline constexpr const char* kGamesResultLayout =
    "{1,124,749,557},{4,41,748,432},\"mlistbk.bmp\",1,41,40,1,SCROLL_AGSTAT,,0,6,{1,41,157,432},"
    "{158,41,328,432},{329,41,370,432},{371,41,500,432},{501,41,629,432},{630,41,734,432},"
    "\"agST.itt\",,,,";

class AgonStatWindow : public StatWindow {
 public:
  // Throws StatisticsUnavailable when the library or the summer database cannot be opened.
  AgonStatWindow(PopupCreateInfo& record, plat::Window owner);

  const char* ClassName() const override { return kAgonStatWindowClassName; }
  Answer OnNotify(std::uint32_t code, SecondParam value) override;

  // Chooses the database and edition a title names (code page 1251), or just page 1 of the
  // summer games for none.
  void ShowFor(const std::optional<std::string>& title);
  // The GO button: the result table of the current choice.
  void RunQuery();
  // The query RunQuery would send now.
  std::string ResultQuery() const;

  int RadioChoice() const { return radioChoice_; }
  const std::string& SummerDatabase() const { return summerDb_; }
  const std::string& WinterDatabase() const { return winterDb_; }

 private:
  void OpenChosenDatabase(bool winter);
  void ShowPageStates(int page);
  void OnPage();
  // The refill chains.
  void RefillAllEditions();
  void RefillCountries();
  void RefillEditionsOfCountry();
  void RefillKinds();
  void RefillDisciplines();
  void RefillSexes();
  int EditionNumber(std::string_view edition) const;

  std::string winterDb_;
  std::string summerDb_;
  int radioChoice_ = 0;
};

}  // namespace lexo
