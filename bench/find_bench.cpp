// The find dialog's costs on an encyclopedia-sized title: the word panel's query to the counter
// (against the bare title query of the same text), typing into the filtered title list (against
// the bare word-wheel search of the starred text) and the combination of five large criteria
// (against a plain set-intersection chain over the same sorted vectors). LEXO_BENCH_TOPICS sets
// the topic count (default 100000); the title is kept in the temporary folder between runs.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "morph/morph.h"
#include "mv/compat.h"
#include "mv/compiler.h"
#include "objects/word_wheel_list.h"
#include "plat/cp1251.h"
#include "plat/headless.h"
#include "plat/path.h"
#include "search/criteria.h"
#include "search/find_dialog.h"
#include "search/object_access.h"
#include "search/topic_list_handle.h"
#include "search/word_query.h"
#include "shell/folders.h"
#include "window/picture_store.h"
#include "window/private_messages.h"

namespace {

// Body words per topic; the source reserve below is also scaled by it.
constexpr int kWordsPerTopic = 40;

// Reads the hunspell Russian dictionary in file order, cutting each entry at '/' to drop its affix
// flags. It keeps words of at least six bytes with the given lead byte and stops at 60000. If the
// file is missing or yields nothing, 1000 numbered words are used instead so the source can still
// be generated. Each call reads the file again.
std::vector<std::string> DictionaryWords() {
  std::vector<std::string> words;
  std::ifstream in("/usr/share/hunspell/ru_RU.dic");
  std::string line;
  // The first line of a hunspell .dic file is the entry count, not a word.
  std::getline(in, line);
  while (std::getline(in, line)) {
    std::string word = line.substr(0, line.find('/'));
    if (word.size() >= 6 && static_cast<unsigned char>(word[0]) == 0xD0) words.push_back(word);
    if (words.size() >= 60000) break;
  }
  if (words.empty()) {
    for (int i = 0; i < 1000; ++i) words.push_back("слово" + std::to_string(i));
  }
  return words;
}

int TopicCount() {
  // atoi gives 0 for text that is not a number, so a bad value falls to the floor of 100, as does
  // any count below it.
  if (const char* env = std::getenv("LEXO_BENCH_TOPICS")) return std::max(100, std::atoi(env));
  return 100000;
}

// Tags per topic: ten rubrics (about 30 % each), four media groups (about 60 % together),
// persons and teams, quick filters of 5 to 60 %; the common word "чемпион" in inflected forms.
std::string GenerateSource(int topics) {
  // Static, so the dictionary is read once however many titles are generated.
  static const std::vector<std::string> words = DictionaryWords();
  static const char* kForms[] = {"чемпион", "чемпиона", "чемпионами", "чемпионом", "чемпионы"};
  // A fixed seed makes the source identical on every run, so a title cached in the temporary
  // folder matches what would be generated now.
  std::mt19937 random(4242);
  std::vector<double> weights(words.size());
  // Zipf-like ranking by file position: rank 0 weighs 1/20 = 0.05 and rank 80 weighs 1/100 = 0.01,
  // so the first word is drawn five times as often as the eighty-first.
  for (std::size_t r = 0; r < words.size(); ++r) weights[r] = 1.0 / (static_cast<double>(r) + 20.0);
  std::discrete_distribution<std::size_t> pick(weights.begin(), weights.end());
  // Titles draw words uniformly, unlike the weighted body words, so rare words still head titles.
  std::uniform_int_distribution<std::size_t> rare(0, words.size() - 1);
  std::uniform_int_distribution<int> percent(0, 99);
  std::string out = "@wordwheel |a tra=a.tra\n@list all = all\n";
  for (int r = 1; r <= 10; ++r) {
    out += "@list " + std::to_string(r) + " = tag:r" + std::to_string(r) + "\n";
  }
  for (const char* group : {"pict", "video", "sound", "map"}) {
    out += std::string("@list ") + group + " = tag:" + group + "\n";
  }
  out += "@list lexo = tag:person + tag:team\n@list 107 = tag:team\n";
  for (int q : {5, 20, 40, 60}) {
    out += "@list q" + std::to_string(q) + " = tag:q" + std::to_string(q) + "\n";
  }
  // Estimated at 18 bytes per body word: 100000 topics × 40 × 18 = 72,000,000 bytes.
  out.reserve(static_cast<std::size_t>(topics) * kWordsPerTopic * 18);
  for (int t = 0; t < topics; ++t) {
    // The topic number suffix keeps titles distinct when the same word is drawn twice.
    std::string title = words[rare(random)] + " " + std::to_string(t);
    out += "@topic t" + std::to_string(t) + "\ntitle: " + title + "\nkey |a: " + title + "\ntags:";
    for (int r = 1; r <= 10; ++r) {
      if (percent(random) < 30) out += " r" + std::to_string(r);
    }
    for (const char* group : {"pict", "video", "sound", "map"}) {
      if (percent(random) < 20) out += std::string(" ") + group;
    }
    // One draw decides both kinds, so they exclude each other: below 30 is a person (30 %), 30 to
    // 39 a team (10 %), the remaining 60 % neither.
    int kind = percent(random);
    if (kind < 30)
      out += " person";
    else if (kind < 40)
      out += " team";
    // Each quick filter has its own draw, so q60 lands on about 60 % of topics independently of
    // q5.
    for (int q : {5, 20, 40, 60}) {
      if (percent(random) < q) out += " q" + std::to_string(q);
    }
    out += "\nbody:\n";
    // Half the topics open with a form of the common word, chosen by topic number: topic 7 gets
    // kForms[2], "чемпионами".
    if (percent(random) < 50) out += std::string(kForms[t % 5]) + " ";
    for (int w = 0; w < kWordsPerTopic; ++w)
      out += words[pick(random)] + (w % 15 == 14 ? ".\n" : " ");
    out += "\n@end\n";
  }
  return out;
}

struct Fixture {
  HMVTITLE title = 0;
  HMVWW wheel = 0;
  std::string rareWord;
  std::string tra;
};

Fixture& Shared() {
  // Built on first use only; every benchmark then shares the same open title and word wheel.
  static Fixture fixture = [] {
    Fixture f;
    int topics = TopicCount();
    // The folder name carries the topic count and a 32-bit hash of the morphology data identity. A
    // title built with other data or another size is therefore never reused.
    auto identity = std::hash<std::string>{}(morph::DataIdentity()) & 0xFFFFFFFFu;
    auto folder = std::filesystem::temp_directory_path() /
                  ("lexo_find_bench_" + std::to_string(topics) + "_" + std::to_string(identity));
    std::filesystem::create_directories(folder);
    std::string path = (folder / "find.m14").string();
    // Compiles only when the file is absent; removing the folder forces a fresh build.
    if (!std::filesystem::exists(path)) {
      std::vector<mv::compiler::Diagnostic> diagnostics;
      if (!mv::compiler::CompileTitleText(GenerateSource(topics), "find.mvs", folder.string(), path,
                                          {}, diagnostics)) {
        std::fprintf(stderr, "find bench title does not build\n");
        std::abort();
      }
    }
    f.title = hMVTitleOpen(path.c_str());
    f.wheel = hMVWordWheelOpenTitle(f.title, "|a");
    // Rank 50000 has body weight 1/50020, about 2500 times less than rank 0, so it is rare in
    // bodies but can still appear in titles.
    f.rareWord = DictionaryWords()[50000];
    f.tra = plat::ToProgramPath((folder / "a.tra").string());
    return f;
  }();
  return fixture;
}

// Query texts: 0 common word, 1 rare word, 2 inflected word with word forms.
struct QueryCase {
  std::string text;
  bool morph;
};
// Texts are converted to cp1251 before reaching the title calls.
QueryCase Case(int which) {
  switch (which) {
    case 0:
      // The first dictionary word has the heaviest body weight, so this query hits the most
      // topics.
      return {plat::cp1251::FromUtf8(DictionaryWords()[0]), false};
    case 1:
      return {plat::cp1251::FromUtf8(Shared().rareWord), false};
    default:
      return {plat::cp1251::FromUtf8("чемпионами"), true};
  }
}

const char* kCaseLabels[] = {"common word", "rare word", "inflected word, word forms"};

// The anchor of the query: the bare title query of the same text.
void BM_FindBareQuery(benchmark::State& state) {
  Fixture& f = Shared();
  QueryCase c = Case(static_cast<int>(state.range(0)));
  // Set once before the timed loop from the case's flag; Criteria() below sets it to 1.
  SetMorph(c.morph ? 1 : 0);
  std::int32_t hits = 0;
  for (auto _ : state) {
    MVERR error{};
    // The list is destroyed each iteration so memory stays flat. The hits counter reports the last
    // iteration's length.
    HMVTL list = hMVTopicListFromQuery(f.title, 1, c.text.c_str(), 0, 1, nullptr, &error);
    hits = lMVTopicListLength(list);
    MVTopicListDestroy(list);
  }
  state.counters["hits"] = hits;
  state.SetLabel(std::string(kCaseLabels[state.range(0)]) + " (anchor)");
}
BENCHMARK(BM_FindBareQuery)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

// The word panel's query with its highlights, then the combination and the count the counter
// shows.
void BM_FindWordQueryToCounter(benchmark::State& state) {
  Fixture& f = Shared();
  QueryCase c = Case(static_cast<int>(state.range(0)));
  std::int32_t count = 0;
  for (auto _ : state) {
    // The request is rebuilt inside the loop, so its construction is part of each measured query.
    lexo::WordQueryRequest request{f.title, 0, c.text, true, c.morph, false};
    lexo::WordQueryResult result = lexo::RunWordQuery(request);
    lexo::CriteriaLists lists;
    // Only the word criterion is filled, so the combination here reflects the word hits alone.
    lists.articleHits = result.articleHits.Get();
    lexo::Combination combination = lexo::CombineCriteria(lists);
    count = combination.result.Length();
  }
  state.counters["hits"] = count;
  state.SetLabel(kCaseLabels[state.range(0)]);
}
BENCHMARK(BM_FindWordQueryToCounter)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

// Five large criteria: word hits, a rubric, the media groups, a quick filter, the persons.
struct FiveCriteria {
  lexo::TopicListHandle word, rubric, media, quick, persons;
};
FiveCriteria& Criteria() {
  // Built once, like the fixture, so the recompute benchmarks time only the combination.
  static FiveCriteria criteria = [] {
    Fixture& f = Shared();
    FiveCriteria c;
    SetMorph(1);
    std::string common = plat::cp1251::FromUtf8("чемпион");
    MVERR error{};
    c.word.Reset(hMVTopicListFromQuery(f.title, 1, common.c_str(), 0, 1, nullptr, &error));
    c.rubric = lexo::TopicListHandle::Load(f.title, "3");
    // Each group covers about 20 % of topics; their union covers about 1 − 0.8⁴ ≈ 59 %.
    for (const char* group : {"pict", "video", "sound", "map"}) {
      c.media.UniteWith(lexo::TopicListHandle::Load(f.title, group).Get());
    }
    c.quick = lexo::TopicListHandle::Load(f.title, "q60");
    c.persons = lexo::PersonsList(f.title);
    return c;
  }();
  return criteria;
}

// Copies topic numbers in list order. set_intersection in the anchor needs each vector ascending,
// which the anchor takes these lists to be.
std::vector<std::int32_t> Numbers(HMVTL list) {
  std::vector<std::int32_t> numbers(static_cast<std::size_t>(lMVTopicListLength(list)));
  for (std::size_t i = 0; i < numbers.size(); ++i) {
    numbers[i] = lMVTopicListLookup(list, static_cast<std::int32_t>(i));
  }
  return numbers;
}

void BM_FindRecomputeFive(benchmark::State& state) {
  FiveCriteria& c = Criteria();
  // The lists are gathered once outside the loop; only CombineCriteria is timed.
  lexo::CriteriaLists lists{c.word.Get(),   0, c.rubric.Get(), c.media.Get(), c.quick.Get(),
                            c.persons.Get()};
  std::int32_t count = 0;
  for (auto _ : state) {
    lexo::Combination combination = lexo::CombineCriteria(lists);
    count = combination.result.Length();
  }
  state.counters["result"] = count;
  // Criterion sizes are reported beside the result, so a slow run can be matched to its input
  // sizes.
  state.counters["word"] = c.word.Length();
  state.counters["rubric"] = c.rubric.Length();
  state.counters["media"] = c.media.Length();
}
BENCHMARK(BM_FindRecomputeFive)->Unit(benchmark::kMillisecond);

// The anchor: the same intersections over plain sorted vectors.
void BM_FindRecomputeFiveAnchor(benchmark::State& state) {
  FiveCriteria& c = Criteria();
  const std::vector<std::vector<std::int32_t>> sets = {
      Numbers(c.word.Get()), Numbers(c.rubric.Get()), Numbers(c.media.Get()),
      Numbers(c.quick.Get()), Numbers(c.persons.Get())};
  std::size_t count = 0;
  for (auto _ : state) {
    // The copy of the first set is inside the timing, as the combination also starts from fresh
    // storage.
    std::vector<std::int32_t> result = sets[0];
    std::vector<std::int32_t> next;
    for (std::size_t i = 1; i < sets.size(); ++i) {
      next.clear();
      std::set_intersection(result.begin(), result.end(), sets[i].begin(), sets[i].end(),
                            std::back_inserter(next));
      // Swapping keeps both buffers' capacity, so later steps reuse memory instead of
      // reallocating.
      result.swap(next);
    }
    count = result.size();
    // Keeps the compiler from dropping the intersections, since only their size is otherwise used.
    benchmark::DoNotOptimize(result.data());
  }
  state.counters["result"] = static_cast<double>(count);
  state.SetLabel("set_intersection chain (anchor)");
}
BENCHMARK(BM_FindRecomputeFiveAnchor)->Unit(benchmark::kMillisecond);

#ifdef LEXO_DISK_BUILD_DIR
// The demo disk's find dialog over the generated title, on a headless screen.
struct DialogSession {
  lexo::PictureStore store;
  std::unique_ptr<lexo::FindDialog> find;
  // Starts a 1024 x 768 headless screen and points the folders at the built demo disk. It
  // registers the picture store before the dialog is created, because the dialog is built with
  // that store in place.
  explicit DialogSession(Fixture& f) {
    plat::headless::Start({1024, 768});
    std::string disk =
        plat::ToProgramPath((std::filesystem::path(LEXO_DISK_BUILD_DIR) / "disk").string()) + "\\";
    lexo::SetFolders(std::nullopt, disk, disk + "Data\\");
    lexo::SetProcessPictureStore(&store);
    lexo::PopupCreateInfo record;
    record.file = disk + "datanew.txt";
    record.section = "FIND";
    record.titles = {f.title, 0, f.wheel, 0};
    record.tableFile = f.tra;
    record.tableStride = 1;
    find = std::make_unique<lexo::FindDialog>(record, nullptr);
    plat::ShowWindow(find->Handle(), plat::ShowMode::Normal);
    // Flushes the queued messages so that showing and first painting happen before any timing.
    plat::headless::RunPending();
  }
  ~DialogSession() {
    // The dialog goes first, while the picture store is still registered and the headless screen
    // still runs.
    find.reset();
    lexo::SetProcessPictureStore(nullptr);
    plat::headless::Stop();
  }
};

// Enter in the word panel to the counter the find dialog shows.
void BM_FindDialogWordQuery(benchmark::State& state) {
  Fixture& f = Shared();
  DialogSession session(f);
  lexo::WordPanel* words = session.find->Words();
  // Without a word panel there is nothing to drive, so the case is skipped instead of timed.
  if (!words) {
    state.SkipWithError("the demo disk's find dialog has no word panel");
    return;
  }
  QueryCase c = Case(static_cast<int>(state.range(0)));
  // The check box and the text are set once; each iteration only resends the notification.
  lexo::SetChecked(words->FindObject("LING"), c.morph, lexo::DrawContext::None());
  lexo::SetTextOf(words->FindObject("EDIT"), c.text, lexo::DrawContext::None());
  for (auto _ : state) {
    plat::SendMessage(words->Handle(), lexo::WM_XNOTIFY, 43,
                      lexo::SenderParam(words->FindObject("EDIT")));
    // Runs the work the message queued, so the update behind the counter is inside the timing.
    plat::headless::RunPending();
  }
  // The label holds the counter text after the last iteration.
  state.SetLabel(std::string(kCaseLabels[state.range(0)]) + ", counter " +
                 lexo::TextOf(session.find->FindObject("STATIC")));
}
BENCHMARK(BM_FindDialogWordQuery)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

// One keystroke in the title field with the filter on: the list narrows to the typed words.
void BM_FindDialogTyping(benchmark::State& state) {
  Fixture& f = Shared();
  DialogSession session(f);
  lexo::InterfaceObject* edit = session.find->FindObject("EDIT");
  std::string word = plat::cp1251::FromUtf8(f.rareWord);
  // Two prefixes alternate so that every keystroke changes the text, and the list narrows or
  // widens on each one.
  const std::string texts[] = {word.substr(0, 4), word.substr(0, 5)};
  std::size_t i = 0;
  for (auto _ : state) {
    // i++ & 1 gives 0, 1, 0, 1…, switching between the four- and five-character prefixes.
    lexo::SetTextOf(edit, texts[i++ & 1], lexo::DrawContext::None());
    plat::SendMessage(session.find->Handle(), lexo::WM_XNOTIFY, 42, lexo::SenderParam(edit));
    plat::headless::RunPending();
  }
  state.counters["rows"] = session.find->List()->ItemCount();
}
BENCHMARK(BM_FindDialogTyping)->Unit(benchmark::kMillisecond);
#endif

// The anchor of a keystroke: the bare word-wheel search of the same starred text.
void BM_FindTypingAnchor(benchmark::State& state) {
  Fixture& f = Shared();
  std::string word = plat::cp1251::FromUtf8(f.rareWord);
  // The same two prefixes as the typing benchmark, in starred form for the word-wheel search.
  const std::string texts[] = {word.substr(0, 4) + "* ", word.substr(0, 5) + "* "};
  std::size_t i = 0;
  std::int32_t count = 0;
  for (auto _ : state) {
    MVERR error{};
    HMVGROUP group = MVWordWheelSearch(f.wheel, texts[i++ & 1].c_str(), 0, &error);
    count = lMVGroupItemCount(group);
    // Each result group is freed before the next search, and the entries counter keeps the last
    // count.
    MVGroupFree(group);
  }
  state.counters["entries"] = count;
  state.SetLabel("bare word-wheel search (anchor)");
}
BENCHMARK(BM_FindTypingAnchor)->Unit(benchmark::kMillisecond);

}  // namespace
