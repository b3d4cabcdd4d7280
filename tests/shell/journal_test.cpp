/*
 * Drives the undo journal through its public calls. Each AddPair stores a before record and an
 * after record as one entry in a scratch file, and StepBack and StepForward read them back. A stub
 * history library counts what the journal tells it. Every journal gets a FaultyFile that the
 * fixture keeps a raw pointer to, so a test can cap writes or overwrite bytes on disk and then
 * check replay. A record takes 276 bytes plus its payload, so a pair of 12-byte Articles takes 576
 * bytes.
 */
#include "shell/journal.h"

#include <gtest/gtest.h>

#include <cstring>

#include "plat/cp1251.h"
#include "plat/library.h"
#include "support/temp_folder.h"

namespace {

using namespace lexo;
using namespace plat::cp1251::literals;

// A scratch file that can be told to stop writing after a number of bytes, as on a full disk,
// or to hand back other bytes than were written.
class FaultyFile final : public plat::BlockFile {
 public:
  // Takes ownership of the real file; every override except Write passes straight through to it.
  explicit FaultyFile(std::unique_ptr<plat::BlockFile> inner) : inner_(std::move(inner)) {}

  // Bytes still allowed to reach the file; the all-ones default is in effect unlimited, and each
  // Write takes what it passes from it.
  std::size_t writeBudget = static_cast<std::size_t>(-1);

  // Length of the file as the end offset that SeekToEnd reports.
  std::int64_t Size() {
    std::int64_t size = inner_->SeekToEnd();
    return size;
  }
  // Overwrites bytes in place, for a damaged file.
  void Poke(std::uint64_t offset, const void* data, std::size_t size) {
    // Goes to the inner file directly, so the write budget neither limits this write nor is spent
    // by it.
    inner_->Seek(offset);
    inner_->Write(data, size);
  }

  bool IsOpen() const override { return inner_->IsOpen(); }
  bool Seek(std::uint64_t offset) override { return inner_->Seek(offset); }
  std::int64_t SeekToEnd() override { return inner_->SeekToEnd(); }
  std::size_t Read(void* buffer, std::size_t size) override { return inner_->Read(buffer, size); }
  std::size_t Write(const void* data, std::size_t size) override {
    // A write past the budget is cut short, not refused: with 100 left, a 276-byte write passes
    // 100 bytes and returns the inner file's count, leaving the budget at zero.
    std::size_t allowed = std::min(size, writeBudget);
    writeBudget -= allowed;
    return inner_->Write(data, allowed);
  }
  bool SetEndOfFile() override { return inner_->SetEndOfFile(); }
  bool Flush() override { return inner_->Flush(); }
  bool Lock(std::uint64_t offset, std::uint64_t length) override {
    return inner_->Lock(offset, length);
  }
  bool Unlock(std::uint64_t offset, std::uint64_t length) override {
    return inner_->Unlock(offset, length);
  }

 private:
  std::unique_ptr<plat::BlockFile> inner_;
};

// The counters of the stand-in history-list library.
struct HistoryCalls {
  // Counters exported by the stub, compared field by field through the defaulted operator==;
  // lastText is the text it last received.
  int adds, undos, redos, deletes;
  std::string lastText;
  bool operator==(const HistoryCalls&) const = default;
};

class JournalTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The fixture's own handle on the stub must load, or no counter could be read; the reset
    // zeroes the counters so each test starts from nothing.
    ASSERT_TRUE(stub_.IsLoaded());
    stub_.Find<void()>("JrnlStubReset")();
  }

  // Each journal gets a FaultyFile over a scratch file in the test folder; file_ is a non-owning
  // pointer that is valid only while the returned journal lives, and the next call repoints it.
  std::unique_ptr<Journal> MakeJournal(const char* library = "JrnlLib.dll") {
    auto file = std::make_unique<FaultyFile>(plat::CreateScratchFile(folder_ / "lexo.tmp"));
    file_ = file.get();
    return std::make_unique<Journal>(std::move(file), library);
  }

  // Reads the stub's exported variables in place: Find gives their addresses, and the text is
  // copied out as a terminated string.
  HistoryCalls Calls() {
    return {*stub_.Find<int>("JrnlStubAdds"), *stub_.Find<int>("JrnlStubUndos"),
            *stub_.Find<int>("JrnlStubRedos"), *stub_.Find<int>("JrnlStubDeletes"),
            stub_.Find<char>("JrnlStubLastText")};
  }

  // An article record whose 12-byte payload begins with the address in native byte order and is
  // otherwise zero; AddressOf reads those four bytes back, which is how the tests tell replayed
  // records apart.
  static JournalRecord Article(std::uint32_t address, std::string_view text = {}) {
    JournalRecord record;
    record.kind = kJournalArticle;
    record.text = std::string(text);
    record.payload.assign(12, 0);
    std::memcpy(record.payload.data(), &address, 4);
    return record;
  }
  static std::uint32_t AddressOf(const JournalRecord& record) {
    std::uint32_t address = 0;
    std::memcpy(&address, record.payload.data(), 4);
    return address;
  }

  lexo::testing::TempFolder folder_;
  // Loads the same name that MakeJournal passes by default.
  plat::Library stub_ = plat::Library::Load("JrnlLib.dll");
  FaultyFile* file_ = nullptr;
};

TEST_F(JournalTest, NewEntryAfterStepsBackDropsTheEntriesAhead) {
  auto journal = MakeJournal();
  // An empty journal reports 3; after entries are added with the cursor at the end, it reports 2.
  EXPECT_EQ(journal->State(), 3);
  for (std::uint32_t i = 1; i <= 3; ++i) {
    // Each pair is two 276-byte headers plus two 12-byte payloads: 2 × 276 + 24 = 576 bytes, the
    // value AddPair returns.
    EXPECT_EQ(journal->AddPair(Article(i * 10, "before"), Article(i * 10 + 1)), 2 * 276u + 24u);
  }
  EXPECT_EQ(journal->State(), 2);

  auto back = journal->StepBack();
  ASSERT_TRUE(back);
  // Stepping back returns the before record of the newest entry first (address 30), then the one
  // before it (20).
  EXPECT_EQ(AddressOf(back->records.at(0)), 30u);
  EXPECT_EQ(back->state, 1);
  back = journal->StepBack();
  ASSERT_TRUE(back);
  EXPECT_EQ(AddressOf(back->records.at(0)), 20u);
  // After two of three entries are stepped back, the cursor sits after the first entry.
  EXPECT_EQ(journal->Position(), 1);

  // Adding here drops the two entries ahead of the cursor (the 20s and 30s) and appends one, so
  // the count goes from 3 to 2.
  journal->AddPair(Article(40), Article(41));
  EXPECT_EQ(journal->Count(), 2);
  EXPECT_EQ(journal->State(), 2);  // forward disabled
  // Four adds, two steps back and no steps forward; the two dropped entries count four deletes, as
  // two entries do at destruction, and the last add had no text.
  EXPECT_EQ(Calls(), (HistoryCalls{4, 2, 0, 4, ""}));
  EXPECT_FALSE(journal->StepForward());

  // The file holds exactly the two entries left.
  EXPECT_EQ(file_->Size(), 2 * (2 * 276 + 24));
  back = journal->StepBack();
  ASSERT_TRUE(back);
  EXPECT_EQ(AddressOf(back->records.at(0)), 40u);
  // Stepping forward gives the after record (41), where stepping back gave the before record (40).
  auto forward = journal->StepForward();
  ASSERT_TRUE(forward);
  EXPECT_EQ(AddressOf(forward->records.at(0)), 41u);
  EXPECT_EQ(forward->state, 2);
}

TEST_F(JournalTest, StatesAndStepsAtTheEnds) {
  auto journal = MakeJournal();
  // On an empty journal both steps fail and change nothing.
  EXPECT_FALSE(journal->StepBack());
  EXPECT_FALSE(journal->StepForward());

  JournalRecord empty;
  // Empty records carry no payload, so the pair takes just the two 276-byte headers.
  EXPECT_EQ(journal->AddPair(empty, empty), 552u);
  EXPECT_EQ(file_->Size(), 552);
  // A single entry at the end reports 4, not the 2 seen with several entries.
  EXPECT_EQ(journal->State(), 4);
  EXPECT_FALSE(journal->StepForward());
  EXPECT_EQ(journal->Position(), 1);

  auto back = journal->StepBack();
  ASSERT_TRUE(back);
  // At the start the state is 0, and a record stored with no text comes back with a fixed
  // description and an empty payload.
  EXPECT_EQ(back->state, 0);
  EXPECT_EQ(back->records.at(0).text, "Неопределенное действие"_cp);
  EXPECT_TRUE(back->records.at(0).payload.empty());
  EXPECT_FALSE(journal->StepBack());
  EXPECT_EQ(journal->Position(), 0);

  journal->AddPair(empty, empty);  // replaces the stepped-back entry
  journal->AddPair(empty, empty);
  // Two entries with the cursor between them report 1.
  ASSERT_TRUE(journal->StepBack());
  EXPECT_EQ(journal->State(), 1);
}

TEST_F(JournalTest, DisabledJournalRecordsNothing) {
  auto journal = MakeJournal();
  // While disabled, AddPair answers 1 and stores nothing; after re-enabling, the next pair is
  // written in full.
  journal->SetEnabled(false);
  EXPECT_EQ(journal->AddPair(Article(1), Article(2)), 1u);
  EXPECT_EQ(journal->Count(), 0);
  journal->SetEnabled(true);
  EXPECT_EQ(journal->AddPair(Article(1), Article(2)), 576u);
}

TEST_F(JournalTest, DestructionTellsTheLibraryAboutEveryEntry) {
  {
    auto journal = MakeJournal();
    journal->AddPair(Article(1, "one"), Article(2));
    journal->AddPair(Article(3, "two"), Article(4));
  }
  // Destroying the journal sends four deletes for two entries and no steps; lastText stays that of
  // the second add.
  EXPECT_EQ(Calls(), (HistoryCalls{2, 0, 0, 4, "two"}));
}

TEST_F(JournalTest, WorksWithoutTheHistoryLibrary) {
  // When the library name does not load, replay still works from the file, and the separately
  // loaded stub counts nothing.
  auto journal = MakeJournal("NoSuchJrnl.dll");
  journal->AddPair(Article(1), Article(2));
  ASSERT_TRUE(journal->StepBack());
  ASSERT_TRUE(journal->StepForward());
  EXPECT_EQ(Calls(), (HistoryCalls{0, 0, 0, 0, ""}));
}

// Texts made from a prefix and a name of any length stay inside the 256-byte field.
TEST_F(JournalTest, LongDescriptionsAreCutAndLeaveTheOtherFieldsIntact) {
  // Two long prefixes, each joined to names of 0, 200 and 255 bytes, give texts from short to well
  // past 255 bytes.
  const std::string prefixes[] = {std::string("Текстовое окно. Уход с топика "_cp),
                                  std::string("Окно словарей. Поиск по заданному слову, ("_cp)};
  for (const auto& prefix : prefixes) {
    for (std::size_t nameLength : {0u, 200u, 255u}) {
      SCOPED_TRACE(nameLength);
      auto journal = MakeJournal();
      JournalRecord before = Article(77);
      // SetText cuts the joined text to at most 255 bytes, which leaves room for the terminator
      // checked below.
      before.SetText(prefix + std::string(nameLength, '\xE0'));
      EXPECT_LE(before.text.size(), 255u);
      journal->AddPair(before, Article(78));
      EXPECT_EQ(Calls().lastText, before.text);

      auto header = before.EncodeHeader();
      // The text starts at byte 12 of the header, so its terminator sits right after the last byte
      // kept.
      EXPECT_EQ(header[12 + before.text.size()], 0);
      auto back = journal->StepBack();
      ASSERT_TRUE(back);
      EXPECT_EQ(back->records.at(0).text, before.text);
      // The cut text must not spill into the payload: its size and the address come back
      // unchanged.
      EXPECT_EQ(back->records.at(0).payload.size(), 12u);
      EXPECT_EQ(AddressOf(back->records.at(0)), 77u);
      // Resetting between iterations makes lastText belong to this journal alone.
      stub_.Find<void()>("JrnlStubReset")();
    }
  }
  // A text put in the field directly, past SetText, reaches the library as the file keeps it.
  auto journal = MakeJournal();
  JournalRecord direct = Article(79);
  // With 300 bytes set directly, the stored field keeps 255, and both the library and the replay
  // see that cut text.
  direct.text = std::string(300, '\xE0');
  journal->AddPair(direct, Article(80));
  EXPECT_EQ(Calls().lastText, std::string(255, '\xE0'));
  auto back = journal->StepBack();
  ASSERT_TRUE(back);
  EXPECT_EQ(back->records.at(0).text, std::string(255, '\xE0'));
}

// A pop-up window's name is stored without a terminator and must come back whole.
TEST_F(JournalTest, PopupNamesComeBackFromTheirSize) {
  // Lengths from 1 to 32 bytes check that the name is rebuilt from the payload size, since no
  // terminator is stored.
  for (std::size_t length : {1u, 8u, 16u, 32u}) {
    auto journal = MakeJournal();
    JournalRecord open;
    open.kind = kJournalPopup;
    open.subKind = kJournalPopupNamed;
    std::string name(length, 'w');
    open.payload.assign(name.begin(), name.end());
    JournalRecord close;
    close.kind = kJournalPopup;
    // The named open record is passed as the after record, so it comes back on StepForward, not
    // StepBack.
    journal->AddPair(close, open);
    ASSERT_TRUE(journal->StepBack());
    auto forward = journal->StepForward();
    ASSERT_TRUE(forward);
    EXPECT_EQ(forward->records.at(0).subKind, kJournalPopupNamed);
    EXPECT_EQ(forward->records.at(0).PayloadText(), name);
  }
}

// A write that fails part-way takes its bytes back; stepping over that entry answers nothing,
// and the entries around it still replay their own records.
TEST_F(JournalTest, FailedWritesNeverReplayAWrongRecord) {
  // Each budget stops the second pair at a different point: before any byte, inside the first
  // header, right after it, after the first whole record (288), and after the second header (288 +
  // 276). All fall short of the 576 the pair needs.
  for (std::size_t budget : {0u, 100u, 276u, 288u, 564u}) {
    SCOPED_TRACE(budget);
    auto journal = MakeJournal();
    journal->AddPair(Article(1), Article(2));
    file_->writeBudget = budget;
    // A partial write makes AddPair answer 0; the budget is lifted again before the next pair.
    EXPECT_EQ(journal->AddPair(Article(3), Article(4)), 0u);
    file_->writeBudget = static_cast<std::size_t>(-1);
    journal->AddPair(Article(5), Article(6));
    // The broken entry still counts, yet the file holds only the two good entries, because its
    // partial bytes were taken back.
    EXPECT_EQ(journal->Count(), 3);
    EXPECT_EQ(file_->Size(), 2 * 576);

    auto back = journal->StepBack();
    ASSERT_TRUE(back);
    EXPECT_EQ(AddressOf(back->records.at(0)), 5u);
    EXPECT_FALSE(journal->StepBack());  // the broken entry
    // A failed step leaves the cursor where it was, so the next forward step replays the after
    // record of the 5/6 entry.
    EXPECT_EQ(journal->Position(), 2);
    auto forward = journal->StepForward();
    ASSERT_TRUE(forward);
    EXPECT_EQ(AddressOf(forward->records.at(0)), 6u);

    // Dropping entries after the broken one cuts the file after the last good one.
    ASSERT_TRUE(journal->StepBack());
    // Stepping back over 5/6 and adding drops that entry; the file ends after entry 1 and the new
    // pair, again 2 × 576 bytes.
    journal->AddPair(Article(7), Article(8));
    EXPECT_EQ(file_->Size(), 2 * 576);
  }
}

TEST_F(JournalTest, RecordsWhosePayloadSizeDisagreesAreNotReplayed) {
  struct Case {
    const char* name;
    std::uint64_t offset;  // where the size field is overwritten
    std::uint32_t size;
  };
  // Offset 268 is the payload size field of the before record; adding 288, one whole Article
  // record, reaches the same field of the after record.
  const Case cases[] = {
      {"before grows", 268, 4000},
      {"before shrinks", 268, 4},
      {"after grows", 288 + 268, 0xFFFFFFF0u},
      {"after vanishes", 288 + 268, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto journal = MakeJournal();
    journal->AddPair(Article(1), Article(2));
    file_->Poke(c.offset, &c.size, 4);
    // A spoilt before record blocks StepBack and keeps the cursor at 1; a spoilt after record lets
    // StepBack through but blocks StepForward at 0.
    bool before = c.offset < 288;
    if (before) {
      EXPECT_FALSE(journal->StepBack());
      EXPECT_EQ(journal->Position(), 1);
    } else {
      ASSERT_TRUE(journal->StepBack());
      EXPECT_FALSE(journal->StepForward());
      EXPECT_EQ(journal->Position(), 0);
    }
  }
}

TEST_F(JournalTest, AJournalWithoutAFileCountsButNeverReplays) {
  auto journal = std::make_unique<Journal>(
      plat::CreateScratchFile(folder_ / "no\\such\\folder\\lexo.tmp"), "JrnlLib.dll");
  // The scratch file cannot be made inside folders that do not exist, so AddPair writes 0 bytes.
  // The entry is still counted, reports state 4 and reaches the library, while StepBack has
  // nothing to read.
  EXPECT_EQ(journal->AddPair(Article(1), Article(2)), 0u);
  EXPECT_EQ(journal->Count(), 1);
  EXPECT_EQ(journal->State(), 4);
  EXPECT_FALSE(journal->StepBack());
  EXPECT_EQ(Calls().adds, 1);
}

}  // namespace
