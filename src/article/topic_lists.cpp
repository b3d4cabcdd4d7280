// Timeline positions of topics and stored topic lists merged into results.
#include "article/topic_lists.h"

#include "objects/record_file.h"

namespace lexo {

std::int32_t PositionInFile(std::string_view path, std::int32_t address, HMVTITLE title) {
  for (const RecordFileEntry& record : ReadRecordFile(path)) {
    std::string context = record.text.substr(0, record.text.find(';'));
    if (addrMVConvertContextString(title, context.c_str()) != address) continue;
    // Wide enough for any two positions; the division rounds toward zero.
    std::int64_t sum = static_cast<std::int64_t>(record.first) + record.second;
    return static_cast<std::int32_t>(sum / 2);
  }
  return 0;
}

HMVTL AddStoredTopicList(HMVTL& result, HMVTITLE title, std::string_view name, int code) {
  std::string text(name);
  HMVTL loaded = hMVTopicListLoad(title, text.c_str());
  if (!loaded) return result;
  if (!result || lMVTopicListLength(result) <= 0) {
    if (result) MVTopicListDestroy(result);
    result = loaded;
    return result;
  }
  HMVTL combined = hMVTopicListCombine(code, result, loaded);
  MVTopicListDestroy(result);
  MVTopicListDestroy(loaded);
  result = combined;
  return result;
}

}  // namespace lexo
