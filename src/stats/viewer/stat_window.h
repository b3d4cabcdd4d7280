// What the two result windows of the statistics section share: the library binding, combo
// boxes filled from queries, page states, the second background and the result list that a
// successful query puts in place of `LIST`.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "objects/combo_object.h"
#include "stats/viewer/agon_binding.h"
#include "tools/panel_window.h"

namespace lexo {

// Thrown by a window's construction when the library or its database cannot be opened; the
// opener catches it and goes on without the window.
class StatisticsUnavailable : public std::runtime_error {
 public:
  StatisticsUnavailable() : std::runtime_error("Can't open") {}
};

inline constexpr const char* kStatDescriptionFile = "stat.txt";
inline constexpr const char* kStatLibraryFile = "AGON.DLL";
inline constexpr const char* kStatTableFile = "agST.itt";
// The drop-down of a combo filled with editions, kinds or disciplines grows no taller.
inline constexpr int kStatDropDownLimit = 350;

class StatWindow : public PanelWindow {
 public:
  void SetFont(std::shared_ptr<const plat::Font> font) override;

  bool DatabaseOpen() const { return dbOpen_; }
  const AgonBinding& Binding() const { return *binding_; }
  ComboObject* Combo(std::string_view name) const;
  // What a combo box shows: its selected item, else its text.
  std::string ComboText(std::string_view name) const;
  std::vector<std::string> ComboItems(std::string_view name) const;
  int ObjectState(std::string_view name) const;
  int Page() const;
  // The background now shown is the second picture (page 1).
  bool ShowsSecondBackground() const { return secondShown_; }

 protected:
  // Builds the dialog and loads the library (ProgramDir + "AGON.DLL"); throws when it is not
  // there.
  StatWindow(const char* className, PopupCreateInfo& record, plat::Window owner,
             std::string_view secondBackground);
  ~StatWindow() override;

  // DiskDataDir + the value of `key` in the window's own section (at most 256 characters).
  std::string DatabasePath(std::string_view key) const;
  // Opens a database (closing the open one); false leaves dbOpen clear.
  bool OpenDatabase(const std::string& path);

  // Empties the combo box, fills it from the query's column and selects item 0. False when the
  // query gave nothing (the chain stops there). `transform` may change or skip (empty) texts.
  bool FillCombo(std::string_view name, std::string_view sql, const char* column,
                 bool limitDropDown);
  void SetComboItems(std::string_view name, const std::vector<std::string>& items,
                     bool limitDropDown);
  // The combo box a notification's sender belongs to (the combo, or its list), or null.
  ComboObject* ComboOf(SecondParam sender) const;
  const char* NameOfCombo(const ComboObject* combo) const;
  void SetStates(std::initializer_list<const char*> names, int state);
  void SetObjectState(std::string_view name, int state, DrawContext redraw);
  // Page 0 shows the dialog's own background, page 1 the second picture.
  void UseSecondBackground(bool second);

  // Runs the query into the table file with both data folders pointing to the program folder;
  // on success the LIST entry gets a new result list built from `layout`. `football` chooses the
  // table writer. False when the library refused (the old list is left alone).
  bool RunResult(std::string_view sql, const char* layout, bool football);

  std::unique_ptr<AgonBinding> binding_;
  bool dbOpen_ = false;
  std::shared_ptr<const plat::Font> listFont_;

 private:
  std::string file_;
  std::unique_ptr<Bitmap> otherBackground_;
  bool secondShown_ = false;
};

}  // namespace lexo
