// The owning topic-list handle's combinations.
#include "search/topic_list_handle.h"

#include <string>

namespace lexo {

TopicListHandle TopicListHandle::Load(HMVTITLE title, std::string_view name) {
  if (!title) return {};
  // The name is copied into a std::string to get a terminated string for the runtime.
  return TopicListHandle(hMVTopicListLoad(title, std::string(name).c_str()));
}

void TopicListHandle::UniteWith(HMVTL other) {
  if (!other) return;
  // An empty handle unites the list with itself and so holds its own copy rather than the caller's
  // list.
  Reset(list_ ? hMVTopicListCombine(combine_code::kUnite, list_, other)
              : hMVTopicListCombine(combine_code::kUnite, other, other));
}

void TopicListHandle::IntersectWith(HMVTL other) {
  if (!other) return;
  // An empty handle copies the list with kUnite, so the first criterion becomes the starting set
  // instead of being intersected with nothing.
  Reset(list_ ? hMVTopicListCombine(combine_code::kIntersect, list_, other)
              : hMVTopicListCombine(combine_code::kUnite, other, other));
}

}  // namespace lexo
