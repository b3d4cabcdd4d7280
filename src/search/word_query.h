// The full-text criterion's query, apart from its panel: the article title's hits, the hits in
// the media title (restricted to its "searchtill" list) mapped back to the articles their
// context strings name, and the labels of those media hits.
#pragma once

#include <string>

#include "mv/compat.h"
#include "search/query_text.h"
#include "search/topic_list_handle.h"

namespace lexo {

inline constexpr const char* kMediaSearchList = "searchtill";

// A highlight block the holder frees.
class HighlightBlock {
 public:
  HighlightBlock() = default;
  explicit HighlightBlock(MVHGLOBAL block) : block_(block) {}
  ~HighlightBlock() { Reset(); }
  HighlightBlock(HighlightBlock&& other) noexcept : block_(other.block_) { other.block_ = nullptr; }
  HighlightBlock& operator=(HighlightBlock&& other) noexcept {
    if (this != &other) {
      Reset(other.block_);
      other.block_ = nullptr;
    }
    return *this;
  }
  HighlightBlock(const HighlightBlock&) = delete;
  HighlightBlock& operator=(const HighlightBlock&) = delete;

  MVHGLOBAL Get() const { return block_; }
  MVHGLOBAL* Out() {
    Reset();
    return &block_;
  }
  void Reset(MVHGLOBAL block = nullptr) {
    if (block_ && block_ != block) MVGlobalFree(block_);
    block_ = block;
  }

 private:
  MVHGLOBAL block_ = nullptr;
};

struct WordQueryRequest {
  HMVTITLE title = 0;
  HMVTITLE mediaTitle = 0;
  std::string text;        // code page 1251, as typed
  bool anyWord = true;     // any of the words, else all of them
  bool morph = false;      // match every form of the words
  bool withMedia = false;  // also search the media title
};

struct WordQueryResult {
  TopicListHandle articleHits;
  TopicListHandle mediaHits;  // the articles the media hits name
  TopicListHandle rawMediaHits;
  HighlightBlock articleHighlights;
  HighlightBlock mediaHighlights;
  LabelTable labels;
};

// Switches word forms, folds ё and runs the queries. A query that finds nothing leaves its
// list empty.
WordQueryResult RunWordQuery(const WordQueryRequest& request);

// The text of the data field of a topic (code page 1251), empty when it has none.
std::string TopicDataText(HMVTITLE title, std::int32_t topic);

}  // namespace lexo
