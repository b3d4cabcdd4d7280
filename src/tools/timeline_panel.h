// The timeline panels: a long picture strip of a games history with marked events that scrolls,
// jumps to a typed year, plays small animations over the strip and leads to articles; the
// ranged panels switch between several strips, the article panel adds intro sounds.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "objects/record_file.h"
#include "objects/time_line_object.h"
#include "plat/sound.h"
#include "tools/panel_window.h"

namespace lexo {

class ArticleDialog;

inline constexpr const char* kTimelinePanelClassName = "xTimeLineDialog";
inline constexpr int kTimelinePanelTag = 41;
inline constexpr int kArticlePanelTag = 80;

// What the panels send the owner besides the panel codes.
namespace timeline_notify {
inline constexpr std::uint32_t kGoToContext = 507;  // value: the context string (char*)
inline constexpr std::uint32_t kJump = 100;
inline constexpr std::uint32_t kPopupText = 351;  // value: a PopupTextRequest*
inline constexpr std::uint32_t kDepartureStarts = 8;
inline constexpr std::uint32_t kDepartureEnds = 9;
inline constexpr std::uint32_t kDepartureStartValue = 166;
}  // namespace timeline_notify

// A typed year stops this far in from the strip's start, so its event's box shows whole and
// lies past the edge zone where pointing would scroll the strip on.
inline constexpr int kYearLead = 2 * TimeLineObject::kEdgeZone;

// Timer of the pause between two animations.
inline constexpr std::uint32_t kAnimationPauseTimer = 98;
inline constexpr int kDepartureStepMs = 16;

// A popup text the owner shows over the panel.
struct PopupTextRequest {
  std::string text;
  plat::Rect rect;  // left, top, width, height
  int width = 0;
  int height = 0;
  const void* panel = nullptr;
  std::string titleName;
};

// One hotspot of a year-position file: where the year starts on the strip.
struct YearPosition {
  std::int32_t position = 0;
  int year = 0;
};

// The year positions of a hotspot file; none when it is missing or its size is not 2 + 272 n.
std::vector<YearPosition> ReadYearPositions(std::string_view path);

// The strip position of a year (era 1: as given, era 0: before the era); nothing without
// records. Integer arithmetic in the order the panels always used, so positions stay stable.
std::optional<std::int32_t> PositionOfYear(const std::vector<YearPosition>& records, int year,
                                           int era);

// The window size limits of a panel round its strip.
struct SizeLimits {
  int minWidth = 0;
  int minHeight = 0;
  int maxWidth = 0;
  int maxHeight = 0;
  friend bool operator==(const SizeLimits&, const SizeLimits&) = default;
};
struct StripGeometry {
  bool vertical = false;
  plat::Size workArea;
  plat::Size picture;
  plat::Rect strip;        // the strip's bounds in the client area
  int marginAcross = 0;    // the SIZE key's third value (vertical) or fourth (horizontal)
  int scrollerAcross = 0;  // the scroller's width (vertical) or height (horizontal)
};
inline constexpr int kMinimumStripWidth = 800;
inline constexpr int kMinimumStripHeight = 480;
SizeLimits ComputeSizeLimits(const StripGeometry& geometry);

// The random choices of the animations, from a draw r of 0 ... 32767: the index of the next
// animation among `count`, and the pause before it in milliseconds.
int AnimationIndex(int count, int r);
int AnimationPauseMs(int r);

// The article panel's sound of a range: the field after the (range + 1)-th comma.
std::string IntroSoundOf(std::string_view list, int range);

class TimelinePanel : public PanelWindow {
 public:
  TimelinePanel(PopupCreateInfo& record, plat::Window owner, std::string_view section,
                int parameter, int secondParameter);
  ~TimelinePanel() override;

  // The map timeline: the strip, its rectangles, its year positions, its size limits and
  // the article window.
  virtual void ReadTimeline();
  void SetPartCursor(int part, plat::CursorShape cursor);
  void StartStrip();
  void GoToPosition(std::int32_t position);
  void GoToYear(int year, int era);
  virtual void ShowArticle(std::string_view text);
  void GoToArticle(std::string_view text);
  // Stored for an article window made later and passed to the one there is.
  void SetZoom(int zoom);

  int IdleStep() override;
  Answer OnNotify(std::uint32_t code, SecondParam value) override;
  Answer OnTimer(FirstParam first, SecondParam second) override;
  Answer OnMessage(std::uint32_t code, FirstParam first, SecondParam second) override;
  Answer OnKeyDown(FirstParam first, SecondParam second) override;
  void OnSetFocus() override;
  void OnKillFocus() override;
  void OnLayout(const plat::Rect& edges) override;
  void AfterPaint(plat::Canvas& canvas) override;
  void EraseClient(plat::Canvas& canvas) override;

  // Limits and layout.
  void ComputeSizeLimits();
  const SizeLimits& Limits() const { return limits_; }
  void PlayRandomAnimation();

  TimeLineObject* Strip() const { return strip_; }
  TimeLineObject* CurrentAnimation() const { return playing_; }
  const std::vector<std::unique_ptr<TimeLineObject>>& Animations() const { return animations_; }
  const std::vector<TimeLineObject*>& VisibleAnimations() const { return visible_; }
  const std::vector<YearPosition>& YearPositions() const { return hotspots_; }
  int DepartureState() const { return departure_; }
  bool ArticleShown() const { return articleShown_; }
  const std::string& ArticleText() const { return articleText_; }
  ArticleDialog* ArticleWindow() const { return articleWindow_.get(); }
  const std::string& ArticleSection() const { return articleSection_; }
  std::pair<int, int> YearRange() const { return yearRange_; }
  const std::string& TitleName() const { return titleName_; }
  HMVTITLE Title() const { return title_; }
  int Zoom() const { return zoom_; }

 protected:
  void HideForGo() override;
  // The strip's first shown pixel, with the scrollers and the animations following.
  void MoveStripTo(std::int64_t offset);
  void LoadHotspots(const std::string& path);
  void SetYearRange(int minimum, int maximum);
  // The animations named by the section's keys, moved by the strip's top-left corner.
  void BuildAnimations(std::optional<int> comboIndex);
  void AnimationsFollow(int oldOffset);
  void StopAnimation();
  // The article window: the ARTICLE section's dialog showing topics of the panel's title.
  void CreateArticleWindow();
  void HideArticleWindow();
  // One step of the strip along a scroll operation, with the scrollers and animations.
  void ScrollStrip(int operation, int value, bool setScroller);
  std::string ReadKey(std::string_view key, std::string_view fallback = {},
                      std::size_t capacity = 255) const;
  plat::Rect ReadRectKey(std::string_view key, std::string_view fallback = {}) const;
  int EditYear() const;
  int RadioEra() const;
  // The strip names its events' hints through EventHint.
  void AttachStrip(TimeLineObject* strip);
  // An event's hint: "?topic" and "+topic" name the topic of the panel's title they open;
  // "target;hint" gives its hint.
  virtual std::string EventHint(std::string_view text) const;
  std::string TopicTitle(std::string_view context) const;

  std::string file_;
  PopupCreateInfo record_;
  std::string hotspotFile_;
  std::vector<YearPosition> hotspots_;
  TimeLineObject* strip_ = nullptr;
  TimeLineObject* playing_ = nullptr;
  std::string articleSection_;
  bool articleShown_ = false;
  std::string articleText_;
  std::unique_ptr<ArticleDialog> articleWindow_;
  int departure_ = 0;
  StoredPicture* departurePicture_ = nullptr;
  std::pair<int, int> yearRange_{0, 0};
  int zoom_ = 100;
  std::vector<std::unique_ptr<TimeLineObject>> animations_;
  std::vector<TimeLineObject*> visible_;
  std::uint32_t lastFrameMs_ = 0;
  plat::Rect sizeRect_;
  SizeLimits limits_;
  plat::Rect smallRect_;
  plat::Rect bigRect_;
  HMVTITLE title_ = 0;
  std::string titleName_;
  int startValue_ = 0;
  std::unique_ptr<PopupTextRequest> popup_;
};

class RangedTimelinePanel : public TimelinePanel {
 public:
  RangedTimelinePanel(PopupCreateInfo& record, plat::Window owner, std::string_view section,
                      int parameter, int secondParameter);
  ~RangedTimelinePanel() override;

  virtual void ReadRanges(int range);
  virtual void SelectRange(int range);
  // ")" names the range it switches to.
  std::string EventHint(std::string_view text) const override;
  std::string RangeName(int range) const;
  // The years of ranges 0 to 2 the main window configures.
  void SetRangeBounds(int range, int minimum, int maximum);
  void Departure();

  Answer OnNotify(std::uint32_t code, SecondParam value) override;
  Answer OnMouseMove(FirstParam first, SecondParam second) override;

  int CurrentRange() const { return range_; }
  int RangeCount() const { return static_cast<int>(departureFlags_.size()); }
  const std::vector<std::string>& HotspotFiles() const { return hotspotFiles_; }
  const std::string& ContextStrings() const { return contextStrings_; }
  const std::string& HoverPictureName() const { return krugName_; }

 protected:
  InterfaceObject* RangeObject(int range) const;
  // The strip of a range from its "TL<n>" key, a whole time line object line.
  void ReplaceStrip(const std::string& line);
  void ShowHoverPicture(const std::string& name, const plat::Rect& area);
  void EraseHoverPicture();

  std::vector<std::string> hotspotFiles_;
  int range_ = -1;
  std::vector<int> departureFlags_;
  std::string contextStrings_;
  int bounds_[3][2] = {{0, 0}, {0, 0}, {0, 0}};
  std::string krugName_;
  plat::Rect krugRect_;
};

class ArticlePanel : public RangedTimelinePanel {
 public:
  ArticlePanel(PopupCreateInfo& record, plat::Window owner, std::string_view section, int parameter,
               int secondParameter);
  ~ArticlePanel() override;

  void ReadRanges(int range) override;
  void SelectRange(int range) override;
  // "^k" names range k - 1.
  std::string EventHint(std::string_view text) const override;
  void ShowArticle(std::string_view text) override;
  void StartSound();
  void StopSound();
  // Gives the range pictures "0" to "5" the shapes Interf\mask1.bmp to mask6.bmp of the data
  // folder (the panel opened with parameter 1); answers how many took one.
  int UseMasks();

  Answer OnNotify(std::uint32_t code, SecondParam value) override;
  Answer OnMessage(std::uint32_t code, FirstParam first, SecondParam second) override;
  Answer OnClose(FirstParam first, SecondParam second) override;

  bool SoundOn() const { return soundOn_; }
  bool Playing() const { return device_.has_value(); }
  const std::string& IntroSounds() const { return introSounds_; }
  const std::string& PlayingFile() const { return playingFile_; }

 private:
  std::string introSounds_;
  std::optional<plat::WaveDevice> device_;
  std::string playingFile_;
  bool soundOn_ = true;
};

}  // namespace lexo
