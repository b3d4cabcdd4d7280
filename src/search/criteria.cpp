// The fixed order in which the find dialog's criteria are combined.
#include "search/criteria.h"

namespace lexo {

Combination CombineCriteria(const CriteriaLists& lists) {
  Combination combination;
  // With no list set, the default Combination comes back: every indicator off and an empty result
  // handle.
  if (!lists.Any()) return combination;
  combination.any = true;
  if (lists.articleHits || lists.mediaHits) {
    combination.word = true;
    combination.result.UniteWith(lists.articleHits);
    combination.result.UniteWith(lists.mediaHits);
  }
  // Each set list narrows the running result and lights its indicator; an unset list (0) changes
  // nothing.
  auto intersect = [&](HMVTL list, bool& indicator) {
    if (!list) return;
    indicator = true;
    combination.result.IntersectWith(list);
  };
  intersect(lists.rubric, combination.rubric);
  intersect(lists.mediaFilter, combination.media);
  // Quick filters and the persons filter both light the one persons indicator.
  intersect(lists.quickFilters, combination.persons);
  intersect(lists.persons, combination.persons);
  return combination;
}

TopicListHandle PersonsList(HMVTITLE title) {
  TopicListHandle persons = TopicListHandle::Load(title, kPersonsList);
  TopicListHandle teams = TopicListHandle::Load(title, kTeamsList);
  // The empty handle comes back only when both stored lists are missing.
  if (!persons && !teams) return {};
  return TopicListHandle::Combine(combine_code::kDifference, persons.Get(), teams.Get());
}

}  // namespace lexo
