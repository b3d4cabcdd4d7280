// Search hits as blocks: the concrete form (every hit listed) and the lazy form (the query,
// worked out per topic when read), with the cheap readers displays use.
#include "mv/highlights.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "mv/title.h"
#include "plat/path.h"

namespace mv {
namespace {

// A header placed in front of the bytes handed out, so the default size query can report the
// requested size. The data is aligned for any object type.
struct DefaultBlock {
  std::size_t size;
  alignas(std::max_align_t) unsigned char data[1];
};

GlobalHandle DefaultAllocate(std::size_t bytes) {
  // calloc zeroes the block. The size recorded is the requested byte count, without the header and
  // the one spare byte. Returns null when allocation fails.
  auto* block =
      static_cast<DefaultBlock*>(std::calloc(1, offsetof(DefaultBlock, data) + bytes + 1));
  if (block) block->size = bytes;
  return block;
}
// Lock hands out the data area and unlock does nothing, since default blocks never move. A null
// handle locks to null and sizes to 0.
void* DefaultLock(GlobalHandle handle) {
  return handle ? static_cast<DefaultBlock*>(handle)->data : nullptr;
}
void DefaultUnlock(GlobalHandle) {}
std::size_t DefaultSize(GlobalHandle handle) {
  return handle ? static_cast<DefaultBlock*>(handle)->size : 0;
}
void DefaultRelease(GlobalHandle handle) {
  std::free(handle);
}

// Every block operation in this file goes through this table. A table set by SetGlobalMemory
// therefore also locks, sizes and releases blocks that were made before it was set.
GlobalMemory gMemory = {DefaultAllocate, DefaultLock, DefaultUnlock, DefaultSize, DefaultRelease};

constexpr std::uint32_t kMagic = 0x4C48564D;      // "MVHL"
constexpr std::uint32_t kLazyMagic = 0x5148564D;  // "MVHQ"

}  // namespace

void SetGlobalMemory(const GlobalMemory& memory) {
  gMemory = memory;
}
const GlobalMemory& CurrentGlobalMemory() {
  return gMemory;
}
GlobalHandle GlobalAllocate(std::size_t bytes) {
  return gMemory.allocate(bytes);
}
// A null handle is ignored and never reaches the table's release.
void GlobalRelease(GlobalHandle handle) {
  if (handle) gMemory.release(handle);
}

// Keeps only the hits of one topic, in their original order, and carries the title id over.
Highlights Highlights::InTopic(TopicNo topic) const {
  Highlights out;
  out.titleId = titleId;
  for (const auto& hit : hits) {
    if (hit.topic == topic) out.hits.push_back(hit);
  }
  return out;
}

GlobalHandle Highlights::ToBlock() const {
  // Concrete layout in 32-bit words: magic, title id and hit count, then topic, address and length
  // for each hit. Two hits need 12 + 2 * 12 = 36 bytes, which is nine words.
  std::size_t bytes = 12 + hits.size() * 12;
  GlobalHandle block = GlobalAllocate(bytes);
  // Null when the allocator fails. Otherwise the caller owns the block and frees it with
  // GlobalRelease.
  if (!block) return nullptr;
  auto* p = static_cast<std::int32_t*>(gMemory.lock(block));
  p[0] = static_cast<std::int32_t>(kMagic);
  p[1] = static_cast<std::int32_t>(titleId);
  p[2] = static_cast<std::int32_t>(hits.size());
  for (std::size_t i = 0; i < hits.size(); ++i) {
    p[3 + 3 * i] = hits[i].topic;
    p[4 + 3 * i] = ToInt(hits[i].addr);
    p[5 + 3 * i] = hits[i].length;
  }
  gMemory.unlock(block);
  return block;
}

namespace {

// The words of a locked block, for as long as the reader lives.
class BlockReader {
 public:
  // Holds the block locked from construction to destruction. The word count is the byte size
  // divided by 4 with any remainder ignored, and it is 0 for a null handle or a failed lock.
  explicit BlockReader(GlobalHandle block)
      : block_(block),
        words_(block ? static_cast<const std::int32_t*>(gMemory.lock(block)) : nullptr),
        count_(words_ ? gMemory.size(block) / 4 : 0) {}
  ~BlockReader() {
    if (words_) gMemory.unlock(block_);
  }
  BlockReader(const BlockReader&) = delete;
  BlockReader& operator=(const BlockReader&) = delete;

  std::uint32_t Magic() const { return count_ ? static_cast<std::uint32_t>(words_[0]) : 0; }
  std::size_t Size() const { return count_; }
  // An out-of-range read returns 0 and never touches memory past the block.
  std::int32_t operator[](std::size_t i) const { return i < count_ ? words_[i] : 0; }
  const std::int32_t* Words() const { return words_; }
  // The number of hits of a concrete block; -1 when it is not one.
  std::int64_t ConcreteCount() const {
    if (Magic() != kMagic || count_ < 3 || words_[2] < 0) return -1;
    // The claimed count must fit in the words after the header. A nine-word block holds at most (9
    // - 3) / 3 = 2 hits, so a header claiming 3 is rejected.
    if (static_cast<std::size_t>(words_[2]) > (count_ - 3) / 3) return -1;
    return words_[2];
  }

 private:
  GlobalHandle block_;
  const std::int32_t* words_;
  std::size_t count_;
};

}  // namespace

std::optional<Highlights> Highlights::FromBlock(GlobalHandle block) {
  {
    // The inner scope unlocks the block before the lazy path below locks it again through its own
    // reader.
    BlockReader reader(block);
    std::int64_t count = reader.ConcreteCount();
    if (count >= 0) {
      Highlights out;
      out.titleId = static_cast<std::uint32_t>(reader[1]);
      out.hits.resize(static_cast<std::size_t>(count));
      const std::int32_t* p = reader.Words();
      for (std::size_t i = 0; i < out.hits.size(); ++i) {
        out.hits[i] = {p[3 + 3 * i], static_cast<Addr>(p[4 + 3 * i]), p[5 + 3 * i]};
      }
      return out;
    }
  }
  // A block that is not concrete is tried as a lazy one. Reading all its hits may run the query
  // over every topic in its list.
  auto lazy = LazyHighlights::FromBlock(block);
  if (!lazy) return std::nullopt;
  return lazy->All();
}

std::optional<Highlights> Highlights::FromBlockInTopic(GlobalHandle block, TopicNo topic) {
  // The lazy form is tried first so that only the asked-for topic is worked out, not the whole
  // query. A concrete block is fully decoded and then filtered.
  if (auto lazy = LazyHighlights::FromBlock(block)) return lazy->InTopic(topic);
  auto all = FromBlock(block);
  if (!all) return std::nullopt;
  return all->InTopic(topic);
}

std::int32_t Highlights::CountInBlock(GlobalHandle block) {
  {
    BlockReader reader(block);
    std::int64_t count = reader.ConcreteCount();
    // A null or unrecognised block counts 0, the same as an empty result.
    if (count >= 0) return static_cast<std::int32_t>(count);
  }
  auto lazy = LazyHighlights::FromBlock(block);
  return lazy ? lazy->Count() : 0;
}

Addr Highlights::AddressInBlock(GlobalHandle block, std::int32_t index) {
  if (index < 0) return Addr::None;
  {
    BlockReader reader(block);
    std::int64_t count = reader.ConcreteCount();
    if (count >= 0) {
      // Word 4 + 3 * index holds the address of hit index, so index 1 reads word 7. An index at or
      // past the count gives Addr::None.
      return index < count ? static_cast<Addr>(reader[4 + 3 * static_cast<std::size_t>(index)])
                           : Addr::None;
    }
  }
  auto lazy = LazyHighlights::FromBlock(block);
  return lazy ? lazy->Address(index) : Addr::None;
}

GlobalHandle Highlights::CopyBlock(GlobalHandle block) {
  if (!block) return nullptr;
  {
    BlockReader reader(block);
    // Only blocks recognised as concrete or lazy are copied; anything else yields null.
    if (reader.ConcreteCount() < 0 && reader.Magic() != kLazyMagic) return nullptr;
  }
  // The recorded size is copied byte for byte. A lazy block therefore keeps its whole header and
  // its trailing path and match text.
  std::size_t bytes = gMemory.size(block);
  GlobalHandle copy = GlobalAllocate(bytes);
  if (!copy) return nullptr;
  const void* from = gMemory.lock(block);
  void* to = gMemory.lock(copy);
  std::memcpy(to, from, bytes);
  gMemory.unlock(copy);
  gMemory.unlock(block);
  return copy;
}

// ---- lazy highlights ----

namespace {

// Starts at 1 and is atomic, so lazy results built on different threads still get distinct
// serials.
std::atomic<std::uint32_t> gNextSerial{1};

// Hits already worked out, by (serial, topic); topic -1 holds every hit of the query. Blocks and
// their copies share a serial, so a display and the calls on the caller's block meet here.
class HitCache {
 public:
  using Hits = std::shared_ptr<const std::vector<Highlights::Hit>>;

  // A found entry moves to the back, so the back holds the most recently used entry and the front
  // the least.
  Hits Find(std::uint32_t serial, TopicNo topic) {
    std::lock_guard lock(mutex_);
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
      if (it->serial == serial && it->topic == topic) {
        Entry entry = *it;
        entries_.erase(it);
        entries_.push_back(entry);
        return entry.hits;
      }
    }
    return nullptr;
  }

  // With eight entries held, the front one, the least recently used, is dropped. The new entry is
  // appended without looking for one with the same key, and Find returns the earlier of any two.
  void Store(std::uint32_t serial, TopicNo topic, Hits hits) {
    std::lock_guard lock(mutex_);
    if (entries_.size() >= kCapacity) entries_.erase(entries_.begin());
    entries_.push_back({serial, topic, std::move(hits)});
  }

 private:
  static constexpr std::size_t kCapacity = 8;
  struct Entry {
    std::uint32_t serial;
    TopicNo topic;
    Hits hits;
  };
  std::mutex mutex_;
  std::vector<Entry> entries_;
};

// A function-local static, built on first use with C++'s thread-safe initialisation and shared by
// every lazy result.
HitCache& Cache() {
  static HitCache cache;
  return cache;
}

// The lazy header words: magic, title id, serial, topic count, near-group count, phrases, path
// length and match length.
constexpr std::size_t kLazyHeaderWords = 8;

}  // namespace

// Path and id are read from the title at once, so a block written later still carries them. Each
// constructed object takes a fresh serial, and copies of the object share it.
LazyHighlights::LazyHighlights(std::shared_ptr<Title> title, TranslatedQuery query,
                               TopicList topics)
    : title_(std::move(title)),
      path_(title_ ? title_->Path() : std::string()),
      titleId_(title_ ? title_->Id() : 0),
      serial_(gNextSerial++),
      query_(std::move(query)),
      topics_(std::move(topics)) {}

// A result decoded from a block starts with no title and reopens it here the first time it is
// needed. An empty path leaves it null, and every reader then returns no hits.
std::shared_ptr<Title> LazyHighlights::Engine() const {
  // A block outlives the call that made it: the engine is found again by its path (the same
  // one while the title is open).
  if (!title_ && !path_.empty()) title_ = Title::Open(plat::ToProgramPath(path_));
  return title_;
}

Highlights LazyHighlights::InTopic(TopicNo topic) const {
  Highlights out;
  out.titleId = titleId_;
  // A topic outside the list has no hits, so no work is done for it.
  if (!topics_.Contains(topic)) return out;
  if (auto hits = Cache().Find(serial_, topic)) {
    out.hits = *hits;
    return out;
  }
  // When every hit of the query is already cached, the topic's hits are filtered out of that list
  // instead of running the query again.
  if (auto every = Cache().Find(serial_, -1)) {
    for (const auto& hit : *every) {
      if (hit.topic == topic) out.hits.push_back(hit);
    }
    return out;
  }
  auto title = Engine();
  if (!title) return out;
  // Visits only this topic, and returning false stops the walk once its hits arrive. The result,
  // empty or not, is cached under the topic. Nothing is cached when no engine could be had.
  title->VisitHits(query_, TopicList::FromSorted({topic}),
                   [&](TopicNo, std::vector<Highlights::Hit>&& hits) {
                     out.hits = std::move(hits);
                     return false;
                   });
  Cache().Store(serial_, topic, std::make_shared<const std::vector<Highlights::Hit>>(out.hits));
  return out;
}

Highlights LazyHighlights::All() const {
  Highlights out;
  out.titleId = titleId_;
  if (topics_.Empty()) return out;
  if (auto hits = Cache().Find(serial_, -1)) {
    out.hits = *hits;
    return out;
  }
  auto title = Engine();
  if (!title) return out;
  // Every topic is visited in list order and its hits are appended; returning true keeps the walk
  // going. The result is cached under topic -1, which InTopic and Address then reuse.
  title->VisitHits(query_, topics_, [&](TopicNo, std::vector<Highlights::Hit>&& hits) {
    out.hits.insert(out.hits.end(), hits.begin(), hits.end());
    return true;
  });
  Cache().Store(serial_, -1, std::make_shared<const std::vector<Highlights::Hit>>(out.hits));
  return out;
}

std::int32_t LazyHighlights::Count() const {
  // Counting needs every hit, so this runs the whole query unless topic -1 is already cached.
  return static_cast<std::int32_t>(All().hits.size());
}

Addr LazyHighlights::Address(std::int32_t index) const {
  if (index < 0 || topics_.Empty()) return Addr::None;
  if (auto hits = Cache().Find(serial_, -1)) {
    return static_cast<std::size_t>(index) < hits->size()
               ? (*hits)[static_cast<std::size_t>(index)].addr
               : Addr::None;
  }
  // The first topic's hits usually hold the address asked for (the first hit is the usual one).
  auto first = InTopic(topics_.At(0));
  if (static_cast<std::size_t>(index) < first.hits.size())
    return first.hits[static_cast<std::size_t>(index)].addr;
  auto title = Engine();
  if (!title) return Addr::None;
  Addr found = Addr::None;
  // Otherwise the query is walked again from the first topic, subtracting each topic's hit count
  // until the index falls inside one. With counts 3 and 5, index 4 skips three hits and returns
  // hit 1 of the second topic. Past the last hit the result stays Addr::None, and nothing found
  // here is cached.
  std::int64_t left = index;
  title->VisitHits(query_, topics_, [&](TopicNo, std::vector<Highlights::Hit>&& hits) {
    if (left < static_cast<std::int64_t>(hits.size())) {
      found = hits[static_cast<std::size_t>(left)].addr;
      return false;
    }
    left -= static_cast<std::int64_t>(hits.size());
    return true;
  });
  return found;
}

GlobalHandle LazyHighlights::ToBlock() const {
  // Lazy layout: the eight header words, one word per topic, two per near group, then the path
  // bytes and the match bytes with no terminators. Two topics, one group, a 10-byte path and a
  // 4-byte match need (8 + 2 + 2) * 4 + 14 = 62 bytes.
  std::size_t words = kLazyHeaderWords + topics_.Size() + 2 * query_.nearGroups.size();
  std::size_t bytes = words * 4 + path_.size() + query_.match.size();
  GlobalHandle block = GlobalAllocate(bytes);
  if (!block) return nullptr;
  auto* base = static_cast<unsigned char*>(gMemory.lock(block));
  auto* p = reinterpret_cast<std::int32_t*>(base);
  p[0] = static_cast<std::int32_t>(kLazyMagic);
  p[1] = static_cast<std::int32_t>(titleId_);
  p[2] = static_cast<std::int32_t>(serial_);
  p[3] = static_cast<std::int32_t>(topics_.Size());
  p[4] = static_cast<std::int32_t>(query_.nearGroups.size());
  p[5] = query_.phrases;
  // The title object itself is not stored. Only its path goes into the block, and Engine reopens
  // the title from it.
  p[6] = static_cast<std::int32_t>(path_.size());
  p[7] = static_cast<std::int32_t>(query_.match.size());
  std::size_t at = kLazyHeaderWords;
  for (auto topic : topics_.Items()) p[at++] = topic;
  for (const auto& group : query_.nearGroups) {
    p[at++] = group.firstPhrase;
    p[at++] = group.count;
  }
  std::memcpy(base + at * 4, path_.data(), path_.size());
  std::memcpy(base + at * 4 + path_.size(), query_.match.data(), query_.match.size());
  gMemory.unlock(block);
  return block;
}

std::optional<LazyHighlights> LazyHighlights::FromBlock(GlobalHandle block) {
  BlockReader reader(block);
  // Checks come before any read past the header: first the magic and at least eight words, then
  // every count non-negative and the total size within the block's bytes. The total is computed in
  // 64 bits so large counts can't wrap.
  if (reader.Magic() != kLazyMagic || reader.Size() < kLazyHeaderWords) return std::nullopt;
  std::size_t bytes = gMemory.size(block);
  std::int64_t topics = reader[3], groups = reader[4], phrases = reader[5], pathSize = reader[6],
               matchSize = reader[7];
  if (topics < 0 || groups < 0 || phrases < 0 || pathSize < 0 || matchSize < 0) {
    return std::nullopt;
  }
  auto words = static_cast<std::uint64_t>(kLazyHeaderWords) + static_cast<std::uint64_t>(topics) +
               2 * static_cast<std::uint64_t>(groups);
  if (words * 4 + static_cast<std::uint64_t>(pathSize) + static_cast<std::uint64_t>(matchSize) >
      bytes) {
    return std::nullopt;
  }
  LazyHighlights out;
  out.titleId_ = static_cast<std::uint32_t>(reader[1]);
  out.serial_ = static_cast<std::uint32_t>(reader[2]);
  std::size_t at = kLazyHeaderWords;
  std::vector<std::int32_t> numbers(reader.Words() + at,
                                    reader.Words() + at + static_cast<std::size_t>(topics));
  at += static_cast<std::size_t>(topics);
  // TopicList::FromSorted is given the numbers only when they ascend; an unsorted list rejects the
  // block.
  if (!std::is_sorted(numbers.begin(), numbers.end())) return std::nullopt;
  out.topics_ = TopicList::FromSorted(std::move(numbers));
  for (std::int64_t g = 0; g < groups; ++g, at += 2) {
    out.query_.nearGroups.push_back({reader[at], reader[at + 1]});
  }
  out.query_.phrases = static_cast<int>(phrases);
  // The text starts after the last near-group word. The path and match bytes are copied out, so
  // nothing points into the block once the reader unlocks it. The title stays null until Engine
  // reopens it from the path.
  auto* text = reinterpret_cast<const char*>(reader.Words()) + at * 4;
  out.path_.assign(text, static_cast<std::size_t>(pathSize));
  out.query_.match.assign(text + pathSize, static_cast<std::size_t>(matchSize));
  return out;
}

}  // namespace mv
