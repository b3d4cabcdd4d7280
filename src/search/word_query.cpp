// The full-text query of the word panel: article hits, media hits mapped to articles, labels.
#include "search/word_query.h"

#include <vector>

#include "mv/title.h"
#include "plat/cp1251.h"

namespace lexo {

// The answer is an empty string when the title has no engine, or the topic is absent or has no
// data. The data is converted from UTF-8 to code page 1251 before ReadMediaPairs reads it.
std::string TopicDataText(HMVTITLE title, std::int32_t topic) {
  auto engine = mv::TitleOfHandle(title);
  if (!engine) return {};
  auto record = engine->Topic(topic);
  if (!record || !record->data) return {};
  return plat::cp1251::FromUtf8(*record->data);
}

WordQueryResult RunWordQuery(const WordQueryRequest& request) {
  WordQueryResult result;
  // Flag 1 asks for any word.
  const std::uint32_t flags = request.anyWord ? 1 : 0;
  SetMorph(request.morph ? 1 : 0);
  // The text is cut to the query limit and ё is folded, so it matches the index's spelling.
  std::string query = request.text.substr(0, kQueryLimit);
  FoldYo(query);
  MVERR error{};
  result.articleHits.Reset(hMVTopicListFromQuery(request.title, flags, query.c_str(), 0, 1,
                                                 result.articleHighlights.Out(), &error));
  // Without media, or without a media title, only the article result is returned.
  if (!request.withMedia || !request.mediaTitle) return result;

  // A stored list of the media title limits the media query. It is freed right after the query.
  TopicListHandle restriction = TopicListHandle::Load(request.mediaTitle, kMediaSearchList);
  result.rawMediaHits.Reset(hMVTopicListFromQuery(request.mediaTitle, flags, query.c_str(),
                                                  restriction.Get(), 1,
                                                  result.mediaHighlights.Out(), &error));
  restriction.Reset();
  const std::int32_t rawCount = result.rawMediaHits.Length();
  // This also covers an empty handle, whose Length is 0.
  if (rawCount <= 0) return result;

  // The articles are gathered first and made into one list at the end.
  std::vector<std::int32_t> articles;
  // Each context of a media hit's data is mapped to an address, then to an article topic. An
  // address of -1 or a negative topic is skipped. Example: pairs ctxA;L1;ctxB;L2; that resolve to
  // topics 10 and 4 give labels in the order 4:L2 then 10:L1, and articles [10, 4]. A topic
  // reached twice appears twice.
  for (std::int32_t i = 0; i < rawCount; ++i) {
    std::int32_t mediaTopic = lMVTopicListLookup(result.rawMediaHits.Get(), i);
    for (const auto& [ctx, label] : ReadMediaPairs(TopicDataText(request.mediaTitle, mediaTopic))) {
      std::int32_t address = addrMVConvertContextString(request.title, ctx.c_str());
      if (address == -1) continue;
      std::int32_t topic = lMVTopicOfAddr(request.title, address);
      if (topic < 0) continue;
      result.labels.Insert(topic, label);
      articles.push_back(topic);
    }
  }
  // The gathered topics become the mediaHits list in a single call.
  result.mediaHits.Reset(hMVTopicListFromTopicNos(request.title, articles.data(),
                                                  static_cast<std::int32_t>(articles.size())));
  return result;
}

}  // namespace lexo
