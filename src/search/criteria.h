// How the criteria of the find dialog become one topic list: the word hits (articles and
// media), then the rubrics, the media filter, the quick filters and the persons filter, each
// intersected in that order. Also the stored lists the persons filter is made of.
#pragma once

#include "mv/compat.h"
#include "search/topic_list_handle.h"

namespace lexo {

inline constexpr const char* kAllList = "all";
inline constexpr const char* kPersonsList = "lexo";
inline constexpr const char* kTeamsList = "107";

// The lists of the criteria (0 where a criterion is not set); the combination borrows them.
struct CriteriaLists {
  HMVTL articleHits = 0;
  HMVTL mediaHits = 0;
  HMVTL rubric = 0;
  HMVTL mediaFilter = 0;
  HMVTL quickFilters = 0;
  HMVTL persons = 0;

  bool Any() const {
    return articleHits || mediaHits || rubric || mediaFilter || quickFilters || persons;
  }
};

// Which indicators the combination lights.
struct Combination {
  TopicListHandle result;  // empty when no criterion is set
  bool any = false;        // ALL
  bool word = false;       // FINDWORD
  bool rubric = false;     // FINDRUBR
  bool media = false;      // FINDMED
  bool persons = false;    // FINDPERS: quick filters or the persons filter
};

Combination CombineCriteria(const CriteriaLists& lists);

// The persons filter: "lexo" without "107"; empty when the title has neither.
TopicListHandle PersonsList(HMVTITLE title);

}  // namespace lexo
