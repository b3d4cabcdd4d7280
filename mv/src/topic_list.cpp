// Topic lists and the group files that store them on the disk; group files are read and
// written through plat's paths like every other disk file.
#include "mv/topic_list.h"

#include <algorithm>
#include <iterator>

#include "plat/path.h"
#include "plat/stream.h"

namespace mv {
namespace {

// Least significant byte first: 0x01020304 becomes 04 03 02 01. The same order is used by blobs
// and group files.
void AppendLe(std::string& out, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

std::uint32_t ReadLe(const unsigned char* p) {
  // The top byte is widened to uint32 before shifting by 24. Otherwise it would be promoted to
  // int, and a byte of 0x80 or more would overflow into the sign bit.
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

}  // namespace

// Sorting then unique leaves items_ strictly ascending, so {5, 2, 5} becomes {2, 5}. Contains and
// Combine rely on that order.
TopicList::TopicList(std::vector<std::int32_t> numbers) : items_(std::move(numbers)) {
  std::sort(items_.begin(), items_.end());
  items_.erase(std::unique(items_.begin(), items_.end()), items_.end());
}

// The caller must pass numbers that are already strictly ascending; nothing here checks them.
TopicList TopicList::FromSorted(std::vector<std::int32_t> numbers) {
  TopicList list;
  list.items_ = std::move(numbers);
  return list;
}

std::int32_t TopicList::At(std::int64_t index) const {
  // Returns -1 for any index outside the list.
  if (index < 0 || index >= static_cast<std::int64_t>(items_.size())) return -1;
  return items_[static_cast<std::size_t>(index)];
}

bool TopicList::Contains(std::int32_t number) const {
  return std::binary_search(items_.begin(), items_.end(), number);
}

TopicList TopicList::Combine(mv::Combine code, const TopicList& first, const TopicList& second) {
  std::vector<std::int32_t> out;
  auto sink = std::back_inserter(out);
  const auto& a = first.items_;
  const auto& b = second.items_;
  // The set algorithms give sorted, duplicate-free output from sorted, duplicate-free inputs, so
  // FromSorted needs no re-sort. Subtract keeps the items of `first` that are absent from
  // `second`.
  switch (code) {
    case mv::Combine::Intersect:
      std::set_intersection(a.begin(), a.end(), b.begin(), b.end(), sink);
      break;
    case mv::Combine::Unite:
      std::set_union(a.begin(), a.end(), b.begin(), b.end(), sink);
      break;
    case mv::Combine::Subtract:
      std::set_difference(a.begin(), a.end(), b.begin(), b.end(), sink);
      break;
  }
  return FromSorted(std::move(out));
}

std::optional<TopicList> TopicList::FromBlob(std::span<const unsigned char> blob) {
  // A length that is not a multiple of 4 is rejected. An empty blob gives an empty list.
  if (blob.size() % 4 != 0) return std::nullopt;
  std::vector<std::int32_t> numbers;
  numbers.reserve(blob.size() / 4);
  for (std::size_t i = 0; i < blob.size(); i += 4) {
    numbers.push_back(static_cast<std::int32_t>(ReadLe(blob.data() + i)));
  }
  // Stored lists are written sorted; a damaged one is repaired rather than trusted.
  if (!std::is_sorted(numbers.begin(), numbers.end()) ||
      std::adjacent_find(numbers.begin(), numbers.end()) != numbers.end()) {
    return TopicList(std::move(numbers));
  }
  return FromSorted(std::move(numbers));
}

std::string TopicList::ToBlob() const {
  std::string out;
  out.reserve(items_.size() * 4);
  for (auto n : items_) AppendLe(out, static_cast<std::uint32_t>(n));
  return out;
}

std::optional<Group> Group::Read(std::string_view path) {
  std::optional<std::string> file = plat::ReadWholeFile(path);
  if (!file || file->size() < 12) return std::nullopt;
  auto header = reinterpret_cast<const unsigned char*>(file->data());
  // The 12-byte header is "MVGR", version 1 and then the count.
  if (file->compare(0, 4, "MVGR") != 0 || ReadLe(header + 4) != 1) return std::nullopt;
  std::uint32_t count = ReadLe(header + 8);
  // Compares against the bytes available instead of count * 4, which cannot overflow. Trailing
  // bytes beyond the count are ignored.
  if ((file->size() - 12) / 4 < count) return std::nullopt;
  auto bytes = header + 12;
  Group group;
  group.items.reserve(count);
  for (std::uint32_t i = 0; i < count; ++i) {
    group.items.push_back(static_cast<std::int32_t>(ReadLe(bytes + 4 * i)));
  }
  // Items are sorted and deduplicated on reading, so the group may hold fewer numbers than the
  // stored count.
  TopicList sorted(std::move(group.items));
  group.items.assign(sorted.Items().begin(), sorted.Items().end());
  return group;
}

bool Group::Write(std::string_view path) const {
  TopicList sorted(items);
  std::string out = "MVGR";
  AppendLe(out, 1);
  // The count written is that of the deduplicated list, so it matches the numbers that follow.
  AppendLe(out, static_cast<std::uint32_t>(sorted.Size()));
  out += sorted.ToBlob();
  // Written beside and then put in place, so a failed write never leaves half a group file.
  std::string temporary = std::string(path) + ".part";
  if (!plat::WriteWholeFile(temporary, out)) {
    // Removes whatever part of the temporary file was written.
    plat::DeleteFile(temporary);
    return false;
  }
  return plat::ReplaceFile(temporary, path);
}

}  // namespace mv
