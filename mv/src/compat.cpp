// The data calls of the runtime under the viewer's names: handle tables over titles, word
// wheels, topic lists, groups and baggage, forwarding to Title and its neighbours.
#include "mv/compat.h"

#include <algorithm>
#include <cstring>

#include "morph/morph.h"
#include "mv/handle_table.h"
#include "mv/highlights.h"
#include "mv/text_fold.h"
#include "mv/title.h"
#include "plat/path.h"

namespace mv {
namespace {

// Pairs an open title with the yield callback given at open time; the callback is used only by
// hMVTopicListFromQuery, which passes it to the query so the caller can run while the search
// works.
struct OpenTitle {
  std::shared_ptr<Title> title;
  MVYIELDPROC yield = nullptr;
};
// A topic list tagged with the Id of the title it was made from. Only the id is kept, not the
// title, so a list stays valid after its title handle is closed, and combined lists inherit this
// id.
struct OpenList {
  std::uint32_t titleId = 0;
  TopicList list;
};

// Each handle table is a function-local static, built on its first call and kept until the program
// ends. Each kind of handle has its own table, so a handle is only looked up in the table of its
// kind.
HandleTable<OpenTitle>& Titles() {
  static HandleTable<OpenTitle> table;
  return table;
}
HandleTable<WordWheel>& Wheels() {
  static HandleTable<WordWheel> table;
  return table;
}
HandleTable<OpenList>& Lists() {
  static HandleTable<OpenList> table;
  return table;
}
// Groups are bare TopicLists with no title id: they come from group files or word wheel searches
// and become owned by a title only when copied into a list by nMVTopicListGroupSet.
HandleTable<TopicList>& Groups() {
  static HandleTable<TopicList> table;
  return table;
}
HandleTable<Baggage>& Bags() {
  static HandleTable<Baggage> table;
  return table;
}

// Yields nullptr for an unknown or closed handle; every title call below checks this first and
// returns its own failure value (0, -1 or nothing).
std::shared_ptr<Title> TitleOf(HMVTITLE handle) {
  auto open = Titles().Get(handle);
  return open ? open->title : nullptr;
}

// A null or empty path fails before touching the file system. 0 is the failure handle for every
// Add-based call in this file.
HMVTITLE Open(const char* path, MVYIELDPROC yield) {
  if (!path || !*path) return 0;
  auto title = Title::Open(path);
  if (!title) return 0;
  return Titles().Add(std::make_shared<OpenTitle>(OpenTitle{std::move(title), yield}));
}

HMVTL AddList(std::uint32_t titleId, TopicList list) {
  return Lists().Add(std::make_shared<OpenList>(OpenList{titleId, std::move(list)}));
}

// Only the numeric code and character offset reach the caller's MVERR; the text message of the
// QueryError is dropped.
void SetError(MVERR* error, const QueryError& e) {
  if (error) *error = {e.code, e.offset};
}

}  // namespace

// Exposed so the display calls in compat_display.cpp build displays over the same shared Title
// that the title handle holds.
std::shared_ptr<Title> TitleOfHandle(HMVTITLE title) {
  return TitleOf(title);
}

}  // namespace mv

using namespace mv;

// Both calls do nothing: the tables need no setup and live until the program ends.
void MVSetInstance(const void*) {}
void MVTerminate(const void*) {}

HMVTITLE hMVTitleOpen(const char* path) {
  return Open(path, nullptr);
}

// The third argument is accepted and ignored.
HMVTITLE hMVTitleOpenEx(const char* path, MVYIELDPROC yield, std::intptr_t) {
  return Open(path, yield);
}

// Only the handle goes away; displays made by lpMVNew hold their own shared pointer to the Title
// and keep working after this call.
void MVTitleClose(HMVTITLE title) {
  Titles().Remove(title);
}

std::int32_t lMVTitleGetInfo(HMVTITLE handle, std::uint32_t code, std::int32_t param,
                             char* buffer) {
  auto title = TitleOf(handle);
  if (!title) return -1;
  std::string text;
  std::int32_t result = title->Info(static_cast<int>(code), param, &text);
  if (result >= 0 && buffer &&
      (code == info::kCaption || code == info::kCopyright || code == info::kTopicTitle)) {
    std::size_t n = std::min<std::size_t>(text.size(), 255);
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
    result = static_cast<std::int32_t>(n);
  }
  return result;
}

// The middle argument is ignored. Nonzero begins a long operation and zero ends it; keeping each
// begin paired with an end is left to the caller.
void MVTitleNotifyLayout(HMVTITLE handle, std::int32_t, int longOperation) {
  if (auto title = TitleOf(handle)) {
    if (longOperation) {
      title->BeginLongOperation();
    } else {
      title->EndLongOperation();
    }
  }
}

// The flags argument is ignored. The error slot gets 0 on success and 1 for any failure, whether a
// bad title handle, a null name or a baggage file the title lacks.
HMVBAGGAGE hMVBaggageOpen(HMVTITLE handle, const char* name, std::uint32_t, std::int32_t* error) {
  auto title = TitleOf(handle);
  std::shared_ptr<Baggage> bag = title && name ? title->OpenBaggage(name) : nullptr;
  if (error) *error = bag ? 0 : 1;
  return bag ? Bags().Add(std::move(bag)) : 0;
}

// -1 means an unknown handle; any other result is whatever Baggage::Read returns for the requested
// count.
std::int32_t lMVBaggageRead(HMVBAGGAGE handle, void* buffer, std::int32_t count) {
  auto bag = Bags().Get(handle);
  return bag ? bag->Read(buffer, count) : -1;
}

void MVBaggageClose(HMVBAGGAGE handle) {
  Bags().Remove(handle);
}

HMVWW hMVWordWheelOpenTitle(HMVTITLE handle, const char* name) {
  auto title = TitleOf(handle);
  auto wheel = title && name ? title->OpenWordWheel(name) : nullptr;
  return wheel ? Wheels().Add(std::move(wheel)) : 0;
}

void MVWordWheelClose(HMVWW wheel) {
  Wheels().Remove(wheel);
}

// 0 for an unknown handle, which looks the same as an empty word wheel.
std::int32_t lMVWordWheelLength(HMVWW handle) {
  auto wheel = Wheels().Get(handle);
  return wheel ? wheel->Length() : 0;
}

// At most size-1 bytes are copied, then a terminator: with size 8 and a 12-byte entry, 7 bytes are
// written and 7 returned. A missing entry clears the buffer and returns 0; a bad handle, null
// buffer or nonpositive size writes nothing.
int nMVWordWheelLookup(HMVWW handle, std::int32_t entry, char* buffer, int size) {
  auto wheel = Wheels().Get(handle);
  if (!wheel || !buffer || size <= 0) return 0;
  auto text = wheel->Entry(entry);
  if (!text) {
    buffer[0] = '\0';
    return 0;
  }
  std::size_t n = std::min<std::size_t>(text->size(), static_cast<std::size_t>(size - 1));
  std::memcpy(buffer, text->data(), n);
  buffer[n] = '\0';
  return static_cast<int>(n);
}

// A null text is searched as the empty prefix; -1 only for an unknown handle.
std::int32_t lMVWordWheelPrefix(HMVWW handle, const char* text) {
  auto wheel = Wheels().Get(handle);
  return wheel ? wheel->Prefix(text ? text : "") : -1;
}

// The flags argument is ignored. The error slot is written only after the search runs, so a bad
// handle or null query leaves it unchanged. The result is a group handle, not a topic list.
HMVGROUP MVWordWheelSearch(HMVWW handle, const char* query, std::uint32_t, MVERR* error) {
  auto wheel = Wheels().Get(handle);
  if (!wheel || !query) return 0;
  QueryError e;
  auto found = wheel->Search(query, &e);
  SetError(error, e);
  return found ? Groups().Add(std::make_shared<TopicList>(std::move(*found))) : 0;
}

int nMVKeyIndexGetCount(HMVWW handle, const char* key) {
  auto wheel = Wheels().Get(handle);
  return wheel && key ? wheel->KeyCount(key) : 0;
}

// The caller's array must have room for as many addresses as KeyAddrs returns for first and count;
// the return value is how many were written.
std::int32_t lMVKeyIndexGetAddrs(HMVWW handle, const char* key, std::int32_t first,
                                 std::int32_t count, std::int32_t* addresses) {
  auto wheel = Wheels().Get(handle);
  if (!wheel || !key || !addresses) return 0;
  auto addrs = wheel->KeyAddrs(key, first, count);
  for (std::size_t i = 0; i < addrs.size(); ++i) addresses[i] = ToInt(addrs[i]);
  return static_cast<std::int32_t>(addrs.size());
}

// 0 when the title has no stored list of that name.
HMVTL hMVTopicListLoad(HMVTITLE handle, const char* name) {
  auto title = TitleOf(handle);
  if (!title || !name) return 0;
  auto list = title->StoredList(name);
  return list ? AddList(title->Id(), std::move(*list)) : 0;
}

// An empty list owned by the title, usually the start of a union built with hMVTopicListCombine.
HMVTL hMVTopicListCreate(HMVTITLE handle) {
  auto title = TitleOf(handle);
  return title ? AddList(title->Id(), {}) : 0;
}

// Highlights and error are reset first, so every early return leaves them defined. Bit 0 of flags
// selects matching any word; morphology follows the global state set by SetMorph. A restriction
// handle that does not resolve fails the whole call rather than searching unrestricted.
HMVTL hMVTopicListFromQuery(HMVTITLE handle, std::uint32_t flags, const char* text,
                            HMVTL restriction, std::uint32_t fields, MVHGLOBAL* highlights,
                            MVERR* error) {
  if (highlights) *highlights = nullptr;
  if (error) *error = {0, -1};
  auto open = Titles().Get(handle);
  if (!open || !text) return 0;
  std::optional<TopicList> restrict;
  if (restriction) {
    auto list = Lists().Get(restriction);
    if (!list) return 0;
    // Copied, so the caller may change or destroy the restriction list from inside the yield
    // callback without affecting the running query.
    restrict = list->list;
  }
  Query query;
  query.text = text;
  query.anyWord = flags & 1;
  query.fields = fields;
  query.morph = morph::MorphEnabled();
  // An empty YieldFn when the title was opened without a yield procedure.
  YieldFn yield;
  if (open->yield) yield = open->yield;
  QueryError e;
  // Hit positions are gathered only when the caller asked for a highlights block.
  auto hits = open->title->RunQuery(query, restrict ? &* restrict : nullptr, highlights != nullptr,
                                    yield, &e);
  SetError(error, e);
  // A title closed while the query waited for the yield gives no result.
  if (Titles().Get(handle) != open) return 0;
  if (!hits) return 0;
  if (highlights) *highlights = hits->highlights.ToBlock();
  return AddList(open->title->Id(), std::move(hits->topics));
}

// The topic must lie in [0, TopicCount); otherwise no list is made.
HMVTL hMVTopicListFromTopicNo(HMVTITLE handle, std::int32_t topic) {
  auto title = TitleOf(handle);
  if (!title || topic < 0 || topic >= title->TopicCount()) return 0;
  return AddList(title->Id(), TopicList::FromSorted({topic}));
}

// Numbers outside [0, TopicCount) are dropped without error, and the TopicList constructor sorts
// and removes duplicates: {5, 2, 5, -1} in a title of 10 topics gives {2, 5}. If nothing valid
// remains the call returns 0.
HMVTL hMVTopicListFromTopicNos(HMVTITLE handle, const std::int32_t* topics, std::int32_t count) {
  auto title = TitleOf(handle);
  if (!title || !topics || count <= 0) return 0;
  std::vector<std::int32_t> numbers;
  numbers.reserve(static_cast<std::size_t>(count));
  for (std::int32_t i = 0; i < count; ++i) {
    if (topics[i] >= 0 && topics[i] < title->TopicCount()) numbers.push_back(topics[i]);
  }
  if (numbers.empty()) return 0;
  return AddList(title->Id(), TopicList(std::move(numbers)));
}

// The number of list handles not yet destroyed.
std::int32_t lMVTopicListLiveCount() {
  return static_cast<std::int32_t>(Lists().Size());
}

// Codes 0, 1 and 2 are intersect, unite and subtract, matching the Combine enum; any other code
// fails. The result takes the title id of the first list when it exists, else the second's; the
// two lists' titles are not compared.
HMVTL hMVTopicListCombine(int code, HMVTL first, HMVTL second) {
  if (code < 0 || code > 2) return 0;
  auto a = Lists().Get(first);
  auto b = Lists().Get(second);
  if (!a && !b) return 0;
  // A missing list (a stored list the title lacks) is an empty one, so that a union built step
  // by step survives a missing step: union and difference give a copy, intersection nothing.
  const TopicList empty;
  return AddList(
      a ? a->titleId : b->titleId,
      TopicList::Combine(static_cast<Combine>(code), a ? a->list : empty, b ? b->list : empty));
}

// Removing an unknown handle is passed to HandleTable::Remove like any other.
void MVTopicListDestroy(HMVTL list) {
  Lists().Remove(list);
}

std::int32_t lMVTopicListLength(HMVTL handle) {
  auto list = Lists().Get(handle);
  return list ? static_cast<std::int32_t>(list->list.Size()) : 0;
}

// -1 for an unknown handle, and also from At for an index outside the list.
std::int32_t lMVTopicListLookup(HMVTL handle, std::int32_t index) {
  auto list = Lists().Get(handle);
  return list ? list->list.At(index) : -1;
}

// The list's numbers are replaced by a copy of the group, keeping the list's title id; the group
// handle stays valid and must still be freed. Returns 1 on success, 0 when either handle is
// unknown.
int nMVTopicListGroupSet(HMVTL handle, HMVGROUP group) {
  auto list = Lists().Get(handle);
  auto items = Groups().Get(group);
  if (!list || !items) return 0;
  list->list = *items;
  return 1;
}

// Null or empty path gives 0, as does any file Group::Read rejects.
HMVGROUP MVGroupRead(const char* path) {
  if (!path || !*path) return 0;
  auto group = Group::Read(path);
  return group ? Groups().Add(std::make_shared<TopicList>(std::move(group->items))) : 0;
}

void MVGroupFree(HMVGROUP group) {
  Groups().Remove(group);
}

// 0 for an unknown handle, the same as an empty group.
std::int32_t lMVGroupItemCount(HMVGROUP handle) {
  auto group = Groups().Get(handle);
  return group ? static_cast<std::int32_t>(group->Size()) : 0;
}

// Each conversion returns -1 for an unknown title or a null context string, else the title's
// answer, which is itself -1 when nothing matches.
std::int32_t vaMVConvertContextString(HMVTITLE handle, const char* ctx) {
  auto title = TitleOf(handle);
  return title && ctx ? ToInt(title->VaFromContext(ctx)) : -1;
}
std::int32_t vaMVConvertTopicNumber(HMVTITLE handle, std::int32_t topic) {
  auto title = TitleOf(handle);
  return title ? ToInt(title->VaFromTopic(topic)) : -1;
}
std::int32_t vaMVConvertHash(HMVTITLE handle, std::uint32_t hash) {
  auto title = TitleOf(handle);
  return title ? ToInt(title->VaFromHash(hash)) : -1;
}
std::int32_t vaMVConvertAddr(HMVTITLE handle, std::int32_t addr) {
  auto title = TitleOf(handle);
  return title ? ToInt(title->VaFromAddr(static_cast<Addr>(addr))) : -1;
}
std::int32_t addrMVConvertContextString(HMVTITLE handle, const char* ctx) {
  auto title = TitleOf(handle);
  return title && ctx ? ToInt(title->AddrFromContext(ctx)) : -1;
}
std::int32_t addrMVConvertTopicNumber(HMVTITLE handle, std::int32_t topic) {
  auto title = TitleOf(handle);
  return title ? ToInt(title->AddrFromTopic(topic)) : -1;
}
std::int32_t addrMVConvertHash(HMVTITLE handle, std::uint32_t hash) {
  auto title = TitleOf(handle);
  return title ? ToInt(title->AddrFromHash(hash)) : -1;
}
std::int32_t lMVTopicOfAddr(HMVTITLE handle, std::int32_t addr) {
  auto title = TitleOf(handle);
  return title ? title->TopicOfAddr(static_cast<Addr>(addr)) : -1;
}
// On failure returns 0 and leaves first and last unchanged; either pointer may be null when only
// the other end is wanted.
int fMVTopicRange(HMVTITLE handle, std::int32_t topic, std::int32_t* first, std::int32_t* last) {
  auto title = TitleOf(handle);
  if (!title) return 0;
  auto [a, b] = title->TopicRange(topic);
  if (a == Addr::None) return 0;
  if (first) *first = ToInt(a);
  if (last) *last = ToInt(b);
  return 1;
}

// The highlight calls work on the global block alone and need no title handle.
MVHGLOBAL hMVHighlightsInTopic(MVHGLOBAL block, std::int32_t topic) {
  auto highlights = Highlights::FromBlockInTopic(block, topic);
  return highlights ? highlights->ToBlock() : nullptr;
}

std::int32_t lMVTopicHighlightCount(MVHGLOBAL block) {
  return Highlights::CountInBlock(block);
}

std::int32_t addrMVTopicHighlightAddress(MVHGLOBAL block, std::int32_t index) {
  return ToInt(Highlights::AddressInBlock(block, index));
}

// Frees blocks returned by the query, highlight and copy calls.
void MVGlobalFree(MVHGLOBAL block) {
  GlobalRelease(block);
}

// Global state: every later hMVTopicListFromQuery reads it through MorphEnabled.
void SetMorph(int state) {
  morph::SetMorph(state);
}

const char* Morph(const char* word) {
  return morph::Morph(word);
}
