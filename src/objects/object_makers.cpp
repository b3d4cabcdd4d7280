// The type-to-maker table: buttons, text buttons and radio groups are built here; every other
// family adds its maker to the table when it exists.
#include "objects/object_makers.h"

#include <array>

#include "objects/button_object.h"
#include "objects/combo_object.h"
#include "objects/folder_object.h"
#include "objects/frame_object.h"
#include "objects/list_object.h"
#include "objects/multi_column_list.h"
#include "objects/radio_group_object.h"
#include "objects/range_object.h"
#include "objects/scroller_object.h"
#include "objects/text_field.h"
#include "objects/time_line_object.h"
#include "objects/topic_list_object.h"
#include "objects/word_wheel_list.h"

namespace lexo {
namespace {

// The button kind is a template argument, so each kind becomes its own function with the plain
// MakerArguments signature that the table stores. The final 0 is passed on unchanged.
template <int kKind>
std::unique_ptr<InterfaceObject> MakeButton(const MakerArguments& a) {
  return std::make_unique<ButtonObject>(a.dialog, a.description, a.dataDir, kKind, 0);
}

// Text buttons are always built as push buttons. Unlike MakeButton, no kind comes from the table.
std::unique_ptr<InterfaceObject> MakeTextButton(const MakerArguments& a) {
  return std::make_unique<TextButtonObject>(a.dialog, a.description, a.dataDir, button_kind::kPush,
                                            0);
}

// kUnchecked selects the group variant. For false (RADIO), the group latches its first member at
// construction. For true (RADIO_UNCHECKED), the group starts with nothing selected and builds its
// members with the exchange kind.
template <bool kUnchecked>
std::unique_ptr<InterfaceObject> MakeRadioGroup(const MakerArguments& a) {
  return std::make_unique<RadioGroupObject>(a.dialog, a.description, a.file, a.dataDir, kUnchecked);
}

// kKind separates editable fields from read-only (static) ones.
template <int kKind>
std::unique_ptr<InterfaceObject> MakeTextField(const MakerArguments& a) {
  return std::make_unique<TextFieldObject>(a.dialog, a.description, a.dataDir, kKind);
}

// Lists get the description file as well. Multi-column lists, combos and folders get it too, while
// time lines, frames and ranges get only the data folder.
std::unique_ptr<InterfaceObject> MakeList(const MakerArguments& a) {
  return std::make_unique<ListObject>(a.dialog, a.description, a.file, a.dataDir);
}

std::unique_ptr<InterfaceObject> MakeMultiColumnList(const MakerArguments& a) {
  return std::make_unique<MultiColumnListObject>(a.dialog, a.description, a.file, a.dataDir);
}

std::unique_ptr<InterfaceObject> MakeCombo(const MakerArguments& a) {
  return std::make_unique<ComboObject>(a.dialog, a.description, a.file, a.dataDir);
}

std::unique_ptr<InterfaceObject> MakeFolder(const MakerArguments& a) {
  return std::make_unique<FolderObject>(a.dialog, a.description, a.file, a.dataDir);
}

std::unique_ptr<InterfaceObject> MakeTimeLine(const MakerArguments& a) {
  return std::make_unique<TimeLineObject>(a.dialog, a.description, a.dataDir);
}

// The titles the topic-bound lists are built on, from the creation record.
CurrentTitles TitlesOf(const MakerArguments& a) {
  // Without a creation record the titles are default-constructed, so topic-bound lists are still
  // built rather than refused.
  return a.record ? a.record->titles : CurrentTitles{};
}

template <class WheelList>
std::unique_ptr<InterfaceObject> MakeWordWheelList(const MakerArguments& a) {
  CurrentTitles titles = TitlesOf(a);
  // Without a record the table view is empty and the stride is 1. The wheel list is still
  // constructed.
  std::string_view table = a.record ? std::string_view(a.record->tableFile) : std::string_view();
  int stride = a.record ? a.record->tableStride : 1;
  return std::make_unique<WheelList>(a.dialog, a.description, a.file, a.dataDir, titles.title,
                                     titles.indexWheel, table, stride);
}

template <class TopicList>
std::unique_ptr<InterfaceObject> MakeTopicList(const MakerArguments& a) {
  // Topic lists take only the title from the record, not the index wheel or the table.
  return std::make_unique<TopicList>(a.dialog, a.description, a.file, a.dataDir, TitlesOf(a).title);
}

std::unique_ptr<InterfaceObject> MakeFrame(const MakerArguments& a) {
  return std::make_unique<FrameObject>(a.dialog, a.description, a.dataDir);
}

std::unique_ptr<InterfaceObject> MakeRange(const MakerArguments& a) {
  return std::make_unique<RangeObject>(a.dialog, a.description, a.dataDir);
}

template <int kKind>
std::unique_ptr<InterfaceObject> MakeScroller(const MakerArguments& a) {
  // Every plain scroller type without a description is an empty vertical one.
  int kind = a.description ? kKind : scroller_kind::kV;
  return std::make_unique<ScrollerObject>(a.dialog, a.description, a.file, a.dataDir, kind);
}

template <int kKind>
std::unique_ptr<InterfaceObject> MakeSpeedScroller(const MakerArguments& a) {
  // Unlike plain scrollers, speed scrollers keep their kind even when the description is null.
  return std::make_unique<SpeedScrollerObject>(a.dialog, a.description, a.file, a.dataDir, kKind);
}

std::unique_ptr<InterfaceObject> MakeScaleScroller(const MakerArguments& a) {
  // An undescribed scale scroller becomes an empty vertical plain ScrollerObject, not a
  // ScaleScrollerObject.
  if (!a.description) return MakeScroller<scroller_kind::kV>(a);
  return std::make_unique<ScaleScrollerObject>(a.dialog, a.description, a.file, a.dataDir);
}

// The table is filled at compile time by an immediately invoked lambda. Every index written must
// be below object_type::kCount. Entries never assigned stay null, which MakerFor returns and
// MakeObject turns into a PlainObject.
constexpr std::array<ObjectMaker, object_type::kCount> kMakers = [] {
  std::array<ObjectMaker, object_type::kCount> table{};
  table[object_type::kButton] = &MakeButton<button_kind::kPush>;
  table[object_type::kStick] = &MakeButton<button_kind::kToggle>;
  table[object_type::kEscape] = &MakeButton<button_kind::kEscape>;
  // CHANGE builds the same check-kind button as CHECK.
  table[object_type::kChange] = &MakeButton<button_kind::kCheck>;
  table[object_type::kExchange] = &MakeButton<button_kind::kExchange>;
  table[object_type::kCheck] = &MakeButton<button_kind::kCheck>;
  table[object_type::kRadio] = &MakeRadioGroup<false>;
  table[object_type::kRadioUnchecked] = &MakeRadioGroup<true>;
  table[object_type::kButtonText] = &MakeTextButton;
  table[object_type::kEdit] = &MakeTextField<text_field_kind::kEditable>;
  table[object_type::kStatic] = &MakeTextField<text_field_kind::kReadOnly>;
  table[object_type::kList] = &MakeList;
  table[object_type::kMultiList] = &MakeMultiColumnList;
  table[object_type::kListWordWheel] = &MakeWordWheelList<WordWheelListObject>;
  table[object_type::kFrame] = &MakeFrame;
  table[object_type::kCombo] = &MakeCombo;
  table[object_type::kFolder] = &MakeFolder;
  table[object_type::kTimeLine] = &MakeTimeLine;
  table[object_type::kBounds] = &MakeRange;
  table[object_type::kListTopics] = &MakeTopicList<TopicListObject>;
  table[object_type::kTopicListView] = &MakeTopicList<TopicDisplayListObject>;
  table[object_type::kWordWheelView] = &MakeWordWheelList<WordWheelDisplayListObject>;
  table[object_type::kScrollSpeed] = &MakeSpeedScroller<scroller_kind::kHS>;
  table[object_type::kScrollSpeedV] = &MakeSpeedScroller<scroller_kind::kVS>;
  table[object_type::kScrollH] = &MakeScroller<scroller_kind::kH>;
  table[object_type::kScrollV] = &MakeScroller<scroller_kind::kV>;
  table[object_type::kScrollVS] = &MakeScroller<scroller_kind::kVS>;
  table[object_type::kScrollHS] = &MakeScroller<scroller_kind::kHS>;
  table[object_type::kScrollHSRisk] = &MakeScaleScroller;
  return table;
}();

}  // namespace

bool TypeBuilds(int type) {
  // The accepted set is the literal range 1 to 28 plus kScrollHSRisk. Type 0, negative numbers and
  // anything else are rejected. kMakers must therefore have room for 28 and for kScrollHSRisk.
  return (type >= 1 && type <= 28) || type == object_type::kScrollHSRisk;
}

ObjectMaker MakerFor(int type) {
  // Checking first keeps the index inside kMakers: a type of -1 or 40 returns null instead of
  // reading outside the array.
  if (!TypeBuilds(type)) return nullptr;
  return kMakers[static_cast<std::size_t>(type)];
}

std::unique_ptr<InterfaceObject> MakeObject(int type, const MakerArguments& arguments) {
  // Non-building types give null, so the caller can tell them apart from an object that was built.
  if (!TypeBuilds(type)) return nullptr;
  if (ObjectMaker maker = MakerFor(type)) return maker(arguments);
  // A building type with no maker still yields an object. Its description is null, so it is an
  // undescribed PlainObject.
  return std::make_unique<PlainObject>(arguments.dialog, nullptr);
}

}  // namespace lexo
