// Requests for windows whose classes come later (panels, big windows, the find and dictionary
// windows ...): each is built as a record first, the record is kept where tests read it, and
// nothing is shown until the class that answers it exists.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace lexo {

// What the request is for.
namespace request_target {
inline constexpr std::string_view kPanel = "panel";
inline constexpr std::string_view kBigWindow = "bigwindow";
inline constexpr std::string_view kToolDialog = "tool";        // id: the tool dialog slot
inline constexpr std::string_view kDictionary = "dictionary";  // id: dictionary, text: word
inline constexpr std::string_view kShowMedia = "showmedia";    // id: kind 51 + n
inline constexpr std::string_view kButtonCollection = "selbut";
inline constexpr std::string_view kPreviews = "previews";  // the article view's previews
inline constexpr std::string_view kSeeAlso = "seealso";
inline constexpr std::string_view kBookmarks = "bookmarks";
inline constexpr std::string_view kFindWindow = "findwindow";
inline constexpr std::string_view kResultList = "resultlist";  // id: +1 next, -1 previous
inline constexpr std::string_view kZoom = "zoom";              // id: the text zoom
inline constexpr std::string_view kClose = "close";            // windowClass: what closes
}  // namespace request_target

struct TargetRequest {
  std::string target;
  std::string windowClass;  // the class that will answer it
  std::string section;
  std::string file;
  int id = 0;  // panel id, big window kind, slot or kind
  int parameter = 0;
  int second = 0;
  std::string text;  // the link or name it was made for
  friend bool operator==(const TargetRequest&, const TargetRequest&) = default;
};

// Requests made since the last clear, oldest first.
const std::vector<TargetRequest>& RecordedRequests();
void RecordRequest(TargetRequest request);
void ClearRecordedRequests();

// A panel of the main window: id, section, parameter and second parameter as the caller gave
// them, turned into the class, description file and starting range the panel is built with.
struct PanelRequest {
  int id = 0;
  std::string windowClass;
  std::string section;
  std::string file;
  int parameter = 0;
  int second = 0;
  int rangeFirst = 0;  // timelines: the years of the starting range
  int rangeLast = 0;
  bool masks = false;             // the interactive article panel with its six masks
  bool bigWindowInstead = false;  // 10012: the filter list "1t_f1" in a big window
};
PanelRequest MakePanelRequest(int id, std::string_view section, int parameter, int second);

// A big window: the link's name (up to a comma) and its section, and the class and style that
// section means.
struct BigWindowRequest {
  int kind = 0;
  std::string name;  // the whole link, what the journal keeps and replay reopens
  std::string target;
  std::string section;
  std::string windowClass;
  std::string file;
  int style = 0;  // picture windows: 0 picture, 24 map, 26 sound, 19 video, 32 animation
};
BigWindowRequest MakeBigWindowRequest(int kind, std::string_view text);

}  // namespace lexo
