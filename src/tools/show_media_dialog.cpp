// The show-media dialog: groups loaded from the media title, the group step behind the latching
// buttons, showing an item and going to its article.
#include "tools/show_media_dialog.h"

#include <charconv>

#include "article/topic_probe.h"
#include "objects/button_object.h"
#include "objects/text_field.h"
#include "objects/word_wheel_list.h"
#include "plat/input.h"
#include "plat/profile.h"
#include "search/object_access.h"
#include "search/search_codes.h"
#include "window/private_messages.h"
#include "window/value_readers.h"

namespace lexo {
namespace {

// The length limit for the HELP read in the constructor.
constexpr std::size_t kHelpLimit = 32;
// The object whose checked state stands for every group at once.
constexpr const char* kAllButton = "ALL";
// The point record's third field of a hotspot that is a link to follow rather than a picture.
constexpr std::int32_t kLinkElement = 2;

// The group slot a button's name stands for: "0" ... "9"; -1 for anything else (names
// past the ten slots change nothing).
int SlotOfName(std::string_view name) {
  // The whole name must be a number: "3" gives 3, while "3a", "" and "12" give -1.
  int slot = -1;
  auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), slot);
  if (error != std::errc() || end != name.data() + name.size() || name.empty()) return -1;
  return slot >= 0 && slot < kShowMediaGroupSlots ? slot : -1;
}

}  // namespace

// The text is cut to kShowMediaGroupsLimit, split at commas, and each piece's blanks are stripped.
// At most kShowMediaGroupSlots names are kept. Empty pieces stay as empty names, so slots keep
// their places: "a,,b" gives "a", "", "b". A trailing comma adds nothing, and empty text gives no
// names.
std::vector<std::string> SplitShowMediaGroups(std::string_view groups) {
  std::vector<std::string> names;
  groups = groups.substr(0, kShowMediaGroupsLimit);
  while (!groups.empty() && names.size() < static_cast<std::size_t>(kShowMediaGroupSlots)) {
    std::size_t comma = groups.find(',');
    names.push_back(StripBlanks(groups.substr(0, comma)));
    if (comma == std::string_view::npos) break;
    groups.remove_prefix(comma + 1);
  }
  return names;
}

ShowMediaDialog::ShowMediaDialog(PopupCreateInfo& record, DefaultWindowClass* ownerObject,
                                 std::string_view groups)
    : ToolDialog(kShowMediaDialogClassName, record, ownerObject),
      title_(record.titles.title),
      itemIndex_(record.titles.indexWheel),
      articleIndex_(record.titles.mediaWheel),
      tableFile_(record.tableFile) {
  groupNames_ = SplitShowMediaGroups(groups);
  LoadGroups();
  // With ALL present, every button starts latched and the collection is the union of all the
  // groups that loaded.
  if (InterfaceObject* all = FindObject(kAllButton)) {
    SetChecked(all, true, DrawContext::None());
    GroupStep(all);
  } else {
    // The first group that loaded (a missing one counts as absent).
    for (const TopicListHandle& group : groups_) {
      if (group) {
        current_ = TopicListHandle::Copy(group.Get());
        break;
      }
    }
    if (WordWheelListObject* list = List()) {
      list->FilterByTopicList(current_.Get(), DrawContext::None());
    }
  }
  // These run after GroupStep's FilterList, so GO and SHOW start disabled even when the list has
  // rows.
  EnableObject(FindObject("GO"), false, DrawContext::None());
  EnableObject(FindObject("SHOW"), false, DrawContext::None());
  if (!record.section.empty()) {
    std::string help =
        plat::Profile(record.file).ReadString(record.section, "HELP", "", kHelpLimit);
    help = StripBlanks(help);
    int tag = 0;
    auto [end, error] = std::from_chars(help.data(), help.data() + help.size(), tag);
    // HELP must be a whole integer after stripping: " 12 " sets tag 12 and hasHelp_, while "12x"
    // changes nothing.
    if (!help.empty() && error == std::errc() && end == help.data() + help.size()) {
      SetTag(tag);
      hasHelp_ = true;
    }
  }
}

ShowMediaDialog::~ShowMediaDialog() = default;

// Slots from groupCount_ up are left as they were. A slot with an empty name, or with no title,
// stays empty.
void ShowMediaDialog::LoadGroups() {
  groupCount_ = static_cast<int>(groupNames_.size());
  for (int slot = 0; slot < groupCount_; ++slot) {
    const std::string& name = groupNames_[static_cast<std::size_t>(slot)];
    TopicListHandle& group = groups_[static_cast<std::size_t>(slot)];
    group.Reset();
    if (!name.empty() && title_) group = TopicListHandle::Load(title_, name);
  }
}

// The union of every group whose numbered button exists and is checked. If buttons exist but none
// is checked, current_ stays empty and the list is filtered with 0.
void ShowMediaDialog::RebuildCurrent() {
  current_.Reset();
  bool buttons = false;
  for (int slot = 0; slot < groupCount_; ++slot) {
    InterfaceObject* button = FindObject(std::to_string(slot));
    HMVTL group = GroupList(slot);
    buttons = buttons || button;
    if (!button || !group || !IsChecked(button)) continue;
    // The first checked group is copied and each later one is united into it.
    current_ = current_ ? TopicListHandle::Combine(combine_code::kUnite, current_.Get(), group)
                        : TopicListHandle::Copy(group);
  }
  if (!buttons) {
    // Without buttons the collection is its first group that loaded.
    for (const TopicListHandle& group : groups_) {
      if (group) {
        current_ = TopicListHandle::Copy(group.Get());
        break;
      }
    }
  }
  FilterList();
}

WordWheelListObject* ShowMediaDialog::List() const {
  return dynamic_cast<WordWheelListObject*>(FindObject("LIST"));
}

// Out-of-range slots, such as SlotOfName's -1, give 0, so GroupStep returns on them.
HMVTL ShowMediaDialog::GroupList(int slot) const {
  return slot >= 0 && slot < kShowMediaGroupSlots ? groups_[static_cast<std::size_t>(slot)].Get()
                                                  : 0;
}

// EDIT is cleared on each refilter, and SHOW and GO are enabled only while the filtered list has
// rows.
void ShowMediaDialog::FilterList() {
  WordWheelListObject* list = List();
  if (list) list->FilterByTopicList(current_.Get(), DrawContext::Own());
  SetTextOf(FindObject("EDIT"), "");
  const bool any = list && list->ItemCount() > 0;
  EnableObject(FindObject("SHOW"), any);
  EnableObject(FindObject("GO"), any);
}

void ShowMediaDialog::GroupStep(InterfaceObject* button) {
  const char* name = ObjectName(button);
  if (!button || !name) return;
  const bool on = IsChecked(button);
  // For ALL, on unites every loaded group, starting from the first one united with itself. Off
  // takes the first one's difference with itself, leaving an empty collection. Every numbered
  // button then takes ALL's state.
  if (std::string_view(name) == kAllButton) {
    current_.Reset();
    HMVTL first = 0;
    for (const TopicListHandle& group : groups_) {
      if (!group) continue;
      if (!first) {
        first = group.Get();
        current_ = TopicListHandle::Combine(on ? combine_code::kUnite : combine_code::kDifference,
                                            first, first);
      } else if (on) {
        current_ = TopicListHandle::Combine(combine_code::kUnite, current_.Get(), group.Get());
      }
    }
    for (int slot = 0; slot < groupCount_; ++slot) {
      SetChecked(FindObject(std::to_string(slot)), on);
    }
  } else {
    const int slot = SlotOfName(name);
    HMVTL group = GroupList(slot);
    if (!group) return;
    // A numbered button adds its group when latched and takes it out when released; releasing it
    // with no collection changes nothing.
    if (on) {
      current_ = current_ ? TopicListHandle::Combine(combine_code::kUnite, current_.Get(), group)
                          : TopicListHandle::Copy(group);
    } else if (current_) {
      current_ = TopicListHandle::Combine(combine_code::kDifference, current_.Get(), group);
    }
    InterfaceObject* all = FindObject(kAllButton);
    SetChecked(all, true);
    // ALL ends checked only if every button from "0" up to the first missing name is checked, so a
    // gap in the numbering ends the check.
    for (int n = 0;; ++n) {
      InterfaceObject* member = FindObject(std::to_string(n));
      if (!member) break;
      if (!IsChecked(member)) {
        SetChecked(all, false);
        break;
      }
    }
  }
  FilterList();
}

// Only the first selected row and the first address of its key are used. -1 means no index, no
// list, no selection or no key.
std::int32_t ShowMediaDialog::KeyAddress(HMVWW keyIndex) const {
  WordWheelListObject* list = List();
  if (!keyIndex || !list || list->Selection().empty()) return -1;
  std::string text = list->ItemText(list->Selection().front());
  if (nMVKeyIndexGetCount(keyIndex, text.c_str()) == 0) return -1;
  std::int32_t address = -1;
  if (lMVKeyIndexGetAddrs(keyIndex, text.c_str(), 0, 1, &address) < 1) return -1;
  return address;
}

void ShowMediaDialog::ShowSelectedItem() {
  TopicProbeRequest probe;
  probe.title = title_;
  probe.address = -1;
  std::int32_t address = KeyAddress(itemIndex_);
  // The probe runs only when the key had an address and a title is attached.
  if (address != -1 && title_) probe.address = vaMVConvertAddr(title_, address);
  probe.wantHotspot = 1;
  if (probe.address >= 0) ProbeTopic(probe);
  if (probe.data) MVGlobalFree(probe.data);
  // A hotspot of kind 0 whose element is kLinkElement is followed as a link. Its text is kept in
  // linkText_ so the pointer sent stays valid after this returns.
  if (probe.hotspotFound && probe.hotspot.kind == 0 && probe.point.element == kLinkElement) {
    if (auto* show = dynamic_cast<ButtonObject*>(FindObject("SHOW"))) {
      show->SetFace(button_face::kNormal, DrawContext::Own());
    }
    linkText_ = probe.hotspotText;
    SendToOwner(show_media_notify::kFollowLink, reinterpret_cast<SecondParam>(linkText_.c_str()));
    return;
  }
  // Otherwise the unconverted key address goes to the owner, -1 when none was found.
  SendToOwner(show_media_notify::kBigPicture, static_cast<SecondParam>(address));
}

void ShowMediaDialog::Go() {
  // The article index is used when attached, else the item index; the address sent may be -1.
  std::int32_t address = KeyAddress(articleIndex_ ? articleIndex_ : itemIndex_);
  GoRequest(show_media_notify::kGoToArticle, static_cast<SecondParam>(address), true);
}

void ShowMediaDialog::EnableGo() {
  EnableObject(FindObject("GO"), true);
  EnableObject(FindObject("SHOW"), true);
}

void ShowMediaDialog::SetFont(std::shared_ptr<const plat::Font> font) {
  if (auto* list = dynamic_cast<ListObject*>(FindObject("LIST"))) list->SetListFont(font);
  if (auto* edit = dynamic_cast<TextFieldObject*>(FindObject("EDIT"))) {
    edit->SetFont(font, DrawContext::None());
  }
}

Answer ShowMediaDialog::OnNotify(std::uint32_t code, SecondParam value) {
  auto* sender = NotifySenderOf<InterfaceObject>(value);
  switch (code) {
    case search_notify::kListSelectionMoved:
    case search_notify::kListSelectionMovedToo:
      ListToEdit(0);
      return 0;
    case search_notify::kListEnter:
    case search_notify::kEnter:
    case search_action::kGo:
      Go();
      return 0;
    case search_notify::kEditChanged:
      // Only changes from EDIT itself refilter, using the current filter mode.
      if (sender && sender == FindObject("EDIT")) EditToList(filterMode_);
      return 0;
    case search_action::kExpand:
      GroupStep(ObjectAt(sender));
      return 0;
    case search_action::kSet:
      ShowSelectedItem();
      return 0;
    case search_action::kReset:
      if (sender && sender == FindObject("FILTR")) {
        filterMode_ = IsChecked(sender) ? 1 : 0;
        WordWheelListObject* list = List();
        // Back on, the current groups apply again.
        if (list) list->FilterByTopicList(filterMode_ ? current_.Get() : 0, DrawContext::Own());
        EditToList(filterMode_);
      }
      return 0;
    default:
      break;
  }
  return ToolDialog::OnNotify(code, value);
}

Answer ShowMediaDialog::OnSysKeyDown(FirstParam first, SecondParam second) {
  // Enter shows the selected item when there is a selection, or when there is no list; either way
  // the key counts as handled.
  if (static_cast<int>(first) == plat::key::kEnter) {
    WordWheelListObject* list = List();
    if (!list || !list->Selection().empty()) {
      SendToOwner(search_notify::kHideTooltips, 0);
      OnNotify(search_action::kSet, 0);
    }
    return 0;
  }
  return ToolDialog::OnSysKeyDown(first, second);
}

// groupNames_ is kept so AttachTitles can load the same groups from the next title.
void ShowMediaDialog::ReleaseTitles() {
  // The lists belong to the title that goes.
  current_.Reset();
  for (TopicListHandle& group : groups_) group.Reset();
  title_ = 0;
  itemIndex_ = 0;
  articleIndex_ = 0;
  if (WordWheelListObject* list = List()) list->ReleaseWordWheel();
}

void ShowMediaDialog::AttachTitles() {
  // The title comes from Current() and both indexes from Titles().
  AttachTitles(Current().mediaTitle, Titles().mediaWheel, Titles().mediaNameWheel);
}

void ShowMediaDialog::AttachTitles(HMVTITLE title, HMVWW itemIndex, HMVWW articleIndex) {
  title_ = title;
  itemIndex_ = itemIndex;
  articleIndex_ = articleIndex;
  if (WordWheelListObject* list = List()) {
    list->AttachWordWheel(title, itemIndex, tableFile_, DrawContext::Own());
  }
  // The groups come from the new title; the latched buttons choose among them as before.
  LoadGroups();
  RebuildCurrent();
}

}  // namespace lexo
