// Following article links: disks, media lists, big windows, timelines, web and mail addresses,
// context strings; the launcher and programs that articles start.
#include "mainwin/links.h"

#include <charconv>

#include "article/topic_lists.h"
#include "dialogs/modal_message.h"
#include "mainwin/main_window.h"
#include "mainwin/requests.h"
#include "mv/compat.h"
#include "plat/bell.h"
#include "plat/cp1251.h"
#include "plat/message_box.h"
#include "plat/profile.h"
#include "plat/shell.h"
#include "shell/folders.h"
#include "shell/settings.h"
#include "shell/title_set.h"

namespace lexo {
namespace {

using namespace plat::cp1251::literals;

// The reader pointer lives in a function-local static, so it starts null before anything installs
// one. SetTimelinePositionReader writes it, TimelinePosition reads it, and until a reader is set
// every timeline position comes out as 0.
TimelinePositionReader& PositionReader() {
  static TimelinePositionReader reader = nullptr;
  return reader;
}

// Takes only text that is a whole decimal int, because from_chars must use every character. "12"
// gives 12 and "-3" gives -3, but "12a", "+5", "" and values beyond int's range give nothing.
std::optional<int> ParseNumber(std::string_view text) {
  int value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

// Passed to RequireDisk with code 1 after a waited program that needed a disk prompt, and only
// while a disk is still pending.
constexpr int kRecheckDisk = 10;

// Big-window kinds of the link marks.
constexpr int kBigPicture = 22;
constexpr int kBigTable = 33;
constexpr int kBigPopup = 29;
constexpr int kFilterList = 20;

// Panels the timeline links open.
constexpr int kTimeline1Panel = 10003;
// TIMELINE2 and TIMELINE4 open their base plus n, with n limited to 0 or 1. So they reach
// 10007–10008 and 10010–10011, while TIMELINE1 and TIMELINE3 always use the single number here.
constexpr int kTimeline3Panel = 10006;
constexpr int kTimeline2Panel = 10007;
constexpr int kTimeline4Panel = 10010;
constexpr int kArticlePanel = 0;
constexpr int kGamesStatPanel = 10001;
constexpr int kFootballStatPanel = 10002;

// The sixth field of a TL key: the position file, quoted.
std::string PositionFileOf(std::string_view value) {
  const char* cursor = value.data();
  // The fields are walked over a copy, which is null-terminated, because a string_view need not
  // end in a terminator.
  std::string copy(value);
  cursor = copy.c_str();
  // Skips five fields to reach the sixth. If SkipField yields null, the value has too few fields
  // and the result is an empty name, which the caller treats as "no panel".
  for (int field = 0; field < 5 && cursor; ++field) cursor = SkipField(cursor);
  if (!cursor) return {};
  std::string name;
  ReadQuoted(cursor, &name, 259);
  return name;
}

}  // namespace

// Splits at the last comma, so the kind is everything after it. Example: "TIMELINE1|2,tl" gives
// section "TIMELINE1", first 2, no second, and a kind found by looking "tl" up in
// kTimelineLinkKinds.
std::optional<TimelineLink> ParseTimelineLink(std::string_view text) {
  std::size_t comma = text.rfind(',');
  if (comma == std::string_view::npos) return std::nullopt;
  std::string_view head = text.substr(0, comma);
  std::string kindWord(text.substr(comma + 1));
  TimelineLink link;
  link.kind = FindKeyword(kindWord.c_str(), KeywordTable(kTimelineLinkKinds));
  std::size_t bar = head.find('|');
  // With no bar, substr(0, npos) keeps the whole head as the section. A head that starts with '|'
  // leaves the section empty and the link is rejected.
  link.section = std::string(head.substr(0, bar));
  if (link.section.empty()) return std::nullopt;
  if (bar != std::string_view::npos) {
    std::string_view numbers = head.substr(bar + 1);
    std::size_t secondBar = numbers.find('|');
    // "S|" leaves an empty number field, which ParseNumber refuses, so a bar with nothing after it
    // rejects the whole link.
    link.first = ParseNumber(numbers.substr(0, secondBar));
    if (!link.first) return std::nullopt;
    if (secondBar != std::string_view::npos) {
      // Everything after the second bar must be one number, so "S|1|2|3" fails because "2|3" is
      // not a number.
      link.second = ParseNumber(numbers.substr(secondBar + 1));
      if (!link.second) return std::nullopt;
    }
  }
  return link;
}

void SetTimelinePositionReader(TimelinePositionReader reader) {
  PositionReader() = reader;
}

std::int32_t TimelinePosition(std::string_view file, std::int32_t address) {
  return PositionReader() ? PositionReader()(file, address) : 0;
}

std::int32_t TopicTimelinePosition(std::string_view file, std::int32_t address) {
  // Reads against the current title, or the main title when no current one is set. It gives 0 when
  // neither is open.
  HMVTITLE title = Current().title ? Current().title : Titles().mainTitle;
  return title ? PositionInFile(file, address, title) : 0;
}

void MainWindow::FollowLink(std::string_view link) {
  if (link.empty()) return;
  // The byte is widened as unsigned so that the code-page mark 0xA4 compares equal to
  // kOutsideLinkMark even where char is signed.
  auto mark = static_cast<unsigned char>(link.front());
  switch (mark) {
    case '-': {
      // A disk prefix is '-' plus one digit; for example "-2topic" asks for disk 2 and then
      // follows "topic". Digit 9, or the disk already current, skips the prompt, but the rest is
      // still followed.
      if (link.size() < 2 || link[1] < '0' || link[1] > '9') return;
      int disk = link[1] - '0';
      if (disk < 9 && disk != currentDisk_) {
        // If the disk is refused, the whole link is dropped.
        if (!RequireDisk(0, disk)) return;
        // The rest of the link is read in the new disk's titles.
        ReattachTitles();
      }
      // The rest goes through the same dispatch again, so it may carry any other mark, including
      // another disk prefix.
      FollowLink(link.substr(2));
      return;
    }
    case '#':
      // The media name, without its mark, is recorded as a request with the same flag that
      // ShowLinkMedia receives next.
      RecordRequest({std::string(request_target::kPreviews),
                     {},
                     {},
                     {},
                     mode_ != 4,
                     0,
                     0,
                     std::string(link.substr(1))});
      ShowLinkMedia(link.substr(1), mode_ != 4);
      return;
    case '$':
      // '$', '*' and '?' hand over the link with its mark, while '=' strips it.
      OpenBigWindow(kBigPicture, link, 0);
      return;
    case '*':
      OpenBigWindow(kBigTable, link, 0);
      return;
    case '?':
      OpenBigWindow(kBigPopup, link, 0);
      return;
    case '=':
      OpenBigWindow(kFilterList, link.substr(1), 0);
      return;
    case '+':
    case '&':
      // '+' and '&' are the same kind of link. The text after the mark is parsed as
      // "SECTION[|n[|m]],kind".
      FollowTimelineLink(link.substr(1));
      return;
    case kOutsideLinkMark: {
      std::string_view rest = link.substr(1);
      // Text containing '@' is opened by the shell as it stands; anything else goes to the
      // browser.
      if (rest.find('@') != std::string_view::npos) {
        plat::ShellOpen(rest, plat::ShowMode::Show);
      } else {
        OpenWebAddress(rest);
      }
      return;
    }
    default:
      break;
  }
  // Any other link is a context string. An unknown context is ignored before any disk prompt or
  // screen change.
  if (!KnowsContext(link)) return;
  // Disk 1 or 2 is kept; any other current disk enters disk 1.
  int disk = currentDisk_ >= 1 && currentDisk_ <= 2 ? currentDisk_ : 1;
  if (!EnterMainScreen(disk)) return;
  GoToContext(link);
  ShowArticleView(true);
}

void MainWindow::FollowTimelineLink(std::string_view text) {
  std::optional<TimelineLink> link = ParseTimelineLink(text);
  if (!link) return;
  // A link without numbers counts as n = 0.
  int n = link->first.value_or(0);
  switch (link->kind) {
    case timeline_kind::kTl:
    case timeline_kind::kD3: {
      if (link->section == "TIMELINE2" || link->section == "TIMELINE4") {
        int base = link->section == "TIMELINE2" ? kTimeline2Panel : kTimeline4Panel;
        if (n < 0 || n > 1) return;
        if (!EnterMainScreen(1)) return;
        // panelOwner_ is set to the main window just before each OpenPanel call in this switch.
        panelOwner_ = window_;
        OpenPanel(base + n, link->section, n, 0);
        return;
      }
      int panel = link->section == "TIMELINE1"   ? kTimeline1Panel
                  : link->section == "TIMELINE3" ? kTimeline3Panel
                                                 : -1;
      if (panel < 0) return;
      // Example: "TIMELINE1|0,tl" reads key TL1 from section TIMELINE1 of inter.txt, and
      // "TIMELINE1,tl" reads plain TL. A missing key or an empty file field stops here.
      std::string key = link->first ? "TL" + std::to_string(n + 1) : "TL";
      plat::Profile inter(OnDisk("inter.txt"));
      std::string value = inter.ReadString(link->section, key, {}, 256);
      if (value.empty()) return;
      std::string file = PositionFileOf(value);
      if (file.empty()) return;
      // The position is found before EnterMainScreen, against the navigator's current place. It is
      // 0 when no reader is installed.
      std::int32_t position =
          TimelinePosition(InDiskData(file), Navigator().CurrentPlace().address);
      if (!EnterMainScreen(1)) return;
      panelOwner_ = window_;
      OpenPanel(panel, link->section, n, position);
      return;
    }
    case timeline_kind::kInter:
      if (link->section != "PANARTICLE") return;
      if (!EnterMainScreen(1)) return;
      panelOwner_ = window_;
      OpenPanel(kArticlePanel, link->section, n, 0);
      return;
    case timeline_kind::kStat: {
      int panel = link->section == "AGONSTAT"  ? kGamesStatPanel
                  : link->section == "WFCSTAT" ? kFootballStatPanel
                                               : -1;
      if (panel < 0) return;
      if (!EnterMainScreen(1)) return;
      panelOwner_ = window_;
      // The "showfor" request is recorded only when the panel actually opened.
      if (!OpenPanel(panel, link->section, 0, 0)) return;
      // The statistics window then shows what it holds for the article's title.
      RecordRequest({"showfor", {}, link->section, {}, panel, 0, 0, Navigator().CurrentName()});
      return;
    }
    case timeline_kind::kStatistic:
      ShowMessage("MESS_8CD_2", this);
      return;
    default:
      return;
  }
}

void MainWindow::OpenWebAddress(std::string_view address) {
  // The address goes to the browser whole, as one argument.
  if (plat::OpenUrl(address)) return;
  plat::Beep();
  plat::ShowMessageBox("В Windows не установлена программа выхода в Internet."_cp, "Сообщение"_cp,
                       plat::message_box::kIconWarning);
}

void MainWindow::StartLauncher() {
  std::string folder = Settings().RecallRootDir();
  // A backslash is added only to a non-empty folder without one. An empty root leaves the bare
  // program name.
  if (!folder.empty() && folder.back() != '\\') folder += '\\';
  plat::ShellOpen(folder + std::string(kLauncherProgram), plat::ShowMode::Default);
}

bool MainWindow::RunProgram(std::string_view text, bool wait) {
  bool askedForDisk = false;
  // Same '-'+digit prefix as links, for example "-3prog.exe" asks for disk 3 and runs "prog.exe"
  // from the disk. Unlike FollowLink, the prompt comes even for the current disk or digit 9.
  if (text.size() >= 2 && text[0] == '-' && text[1] >= '0' && text[1] <= '9') {
    if (!RequireDisk(0, text[1] - '0')) return false;
    askedForDisk = true;
    text.remove_prefix(2);
  }
  std::string path = OnDisk(text);
  // While a waited program runs, the window sits minimized without activation. Afterwards it is
  // restored and laid out again at its own frame through PlaceAt.
  if (wait) plat::ShowWindow(window_, plat::ShowMode::MinimizedNoActivate);
  bool started = plat::RunProgram(path, wait);
  if (wait) {
    plat::ShowWindow(window_, plat::ShowMode::Restore);
    plat::Rect frame = plat::WindowRect(window_);
    PlaceAt(frame);
  }
  if (askedForDisk && pendingDisk_) RequireDisk(1, kRecheckDisk);
  return started;
}

bool MainWindow::KnowsContext(std::string_view context) const {
  HMVTITLE title = Current().title ? Current().title : Titles().mainTitle;
  // Returns false for an empty context or when no title is open. A result of -1 from the
  // conversion means the title does not know the context.
  if (!title || context.empty()) return false;
  std::string text(context);
  return vaMVConvertContextString(title, text.c_str()) != -1;
}

// Non-owning pointers are cleared before the tools and menu they point into are freed. Clearing
// mainScreenBuilt_ makes the next EnterMainScreen build objects, menu and tool dialogs again.
void MainWindow::TearDownMainScreen() {
  shownToolDialog_ = nullptr;
  secondDialog_ = nullptr;
  toolDialogs_ = {};
  placedTools_.clear();
  ownedTools_.clear();
  CloseMediaTools();
  sectionMenu_.reset();
  objects_ = ObjectTable();
  mainScreenBuilt_ = false;
}

void MainWindow::ChangeDisk(int disk) {
  // A zero answer means the disk was not supplied, and nothing is changed.
  int answer = RequireDisk(3, disk);
  if (!answer) return;
  if (shownToolDialog_) shownToolDialog_->OnClose(0, 0);
  if (secondDialog_) secondDialog_->OnClose(0, 0);
  // The title screen is shown first, while the old screen still exists. Only then are the disk
  // fields set and the main screen torn down.
  ShowTitleScreen();
  currentDisk_ = disk;
  CurrentDiskNumber() = disk;
  pendingDisk_ = disk;
  diskContentLoaded_ = true;
  TearDownMainScreen();
  OpenTitleSet(disk);
}

}  // namespace lexo
