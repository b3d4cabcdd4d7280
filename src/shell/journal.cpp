// The undo/redo journal's file of record pairs, its index in memory, and the calls that tell
// the history-list library about each entry.
#include "shell/journal.h"

#include <cstring>

#include "plat/cp1251.h"
#include "plat/path.h"

namespace lexo {
namespace {

using namespace plat::cp1251::literals;

void PutInt(unsigned char* at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) at[i] = static_cast<unsigned char>(value >> (8 * i));
}

std::uint32_t GetInt(const unsigned char* at) {
  return static_cast<std::uint32_t>(at[0]) | static_cast<std::uint32_t>(at[1]) << 8 |
         static_cast<std::uint32_t>(at[2]) << 16 | static_cast<std::uint32_t>(at[3]) << 24;
}

// Header layout: kind, subKind and dialog at bytes 0, 4 and 8, the text from byte 12, and the
// payload size at byte 268.
constexpr std::size_t kTextOffset = 12;
constexpr std::size_t kSizeOffset = 268;

}  // namespace

std::string JournalRecord::DefaultText() {
  return std::string("Неопределенное действие"_cp);
}

void JournalRecord::SetText(std::string_view description) {
  // Keeps at most kJournalTextSize - 1 bytes, leaving room in the header field for a terminating
  // zero.
  text.assign(description.substr(0, kJournalTextSize - 1));
}

std::array<unsigned char, kJournalRecordSize> JournalRecord::EncodeHeader() const {
  std::array<unsigned char, kJournalRecordSize> bytes{};
  PutInt(&bytes[0], static_cast<std::uint32_t>(kind));
  PutInt(&bytes[4], static_cast<std::uint32_t>(subKind));
  PutInt(&bytes[8], static_cast<std::uint32_t>(dialog));
  // The array started zeroed, so the rest of the text field stays zero and DecodeHeader's strnlen
  // stops there.
  std::memcpy(&bytes[kTextOffset], text.data(), std::min(text.size(), kJournalTextSize - 1));
  PutInt(&bytes[kSizeOffset], static_cast<std::uint32_t>(payload.size()));
  return bytes;  // the address field stays 0: it means nothing once in the file
}

JournalRecord JournalRecord::DecodeHeader(const unsigned char* bytes, std::uint32_t* payloadSize) {
  JournalRecord record;
  record.kind = static_cast<std::int32_t>(GetInt(&bytes[0]));
  record.subKind = static_cast<std::int32_t>(GetInt(&bytes[4]));
  record.dialog = static_cast<std::int32_t>(GetInt(&bytes[8]));
  const char* text = reinterpret_cast<const char*>(&bytes[kTextOffset]);
  // strnlen bounds the scan, so a field with no zero still yields at most kJournalTextSize - 1
  // bytes.
  record.text.assign(text, strnlen(text, kJournalTextSize - 1));
  *payloadSize = GetInt(&bytes[kSizeOffset]);
  return record;
}

Journal::Journal()
    : Journal(plat::CreateScratchFile(plat::TempFolder() + "lexo.tmp"), "JrnlLib.dll") {}

Journal::Journal(std::unique_ptr<plat::BlockFile> file, std::string_view historyLibrary)
    : file_(std::move(file)), history_(plat::Library::Load(historyLibrary)) {}

Journal::~Journal() {
  // Truncating to zero deletes the library's items for every entry and empties the file.
  if (!index_.empty()) Truncate(0);
  file_.reset();
  history_.Free();
}

void Journal::CallHistory(const char* function) {
  if (auto* call = history_.Find<void()>(function)) call();
}

std::size_t Journal::AddPair(const JournalRecord& before, const JournalRecord& after) {
  // A disabled journal records nothing and returns 1.
  if (!enabled_) return 1;
  // A new pair after steps back drops every entry from the position on, so the steps forward are
  // lost.
  if (static_cast<std::size_t>(position_) < index_.size())
    Truncate(static_cast<std::size_t>(position_));

  Entry entry;
  // Both lengths count one header per record. For example, header size H with payloads of 10 and
  // 20 gives beforeLength H+10 and total 2H+30.
  entry.beforeLength = kJournalRecordSize + before.payload.size();
  entry.total = entry.beforeLength + kJournalRecordSize + after.payload.size();

  // Entries always go at the end of the file. A negative end means the seek failed, so nothing is
  // written and the entry is treated as short.
  std::int64_t end = file_->SeekToEnd();
  std::size_t written = 0;
  if (end >= 0) {
    entry.offset = static_cast<std::uint64_t>(end);
    file_->Lock(entry.offset, entry.total);
    for (const JournalRecord* record : {&before, &after}) {
      auto header = record->EncodeHeader();
      written += file_->Write(header.data(), header.size());
      written += file_->Write(record->payload.data(), record->payload.size());
    }
    file_->Unlock(entry.offset, entry.total);
  }
  if (written != entry.total) {
    // A short entry would make the next one unreadable: take it back, but keep counting it so
    // the history list stays in step.
    if (end >= 0 && file_->Seek(entry.offset)) file_->SetEndOfFile();
    entry.written = false;
    written = 0;
  }

  // The library is given only the before record's text.
  if (auto* add = history_.Find<void(const char*)>("AddItemDll")) {
    // The library gets the text as the file keeps it, cut to the header's field.
    std::string kept = before.text.substr(0, kJournalTextSize - 1);
    add(kept.c_str());
  }
  // The index and position advance even for an entry that was not written, so index_ keeps one
  // element per AddItemDll call.
  index_.push_back(entry);
  ++position_;
  file_->Flush();
  // Returns the bytes written, or 0 when the entry was taken back.
  return written;
}

void Journal::Truncate(std::size_t count) {
  while (index_.size() > count) {
    index_.pop_back();
    CallHistory("DelItemDll");
    CallHistory("DelItemDll");
  }
  // The position never points past the entries that remain.
  if (position_ > static_cast<int>(count)) position_ = static_cast<int>(count);
  // Cut after the last entry whose bytes are in the file.
  std::uint64_t end = 0;
  // Unwritten entries have no bytes in the file. The last written entry's end is where the data
  // stops, and with none the file is cut to empty.
  for (auto it = index_.rbegin(); it != index_.rend(); ++it) {
    if (it->written) {
      end = it->offset + it->total;
      break;
    }
  }
  if (file_->Seek(end)) file_->SetEndOfFile();
}

std::optional<JournalRecord> Journal::ReadRecord(std::uint64_t offset,
                                                 std::uint64_t expectedPayload) {
  std::array<unsigned char, kJournalRecordSize> header;
  if (!file_->Seek(offset) || file_->Read(header.data(), header.size()) != header.size()) {
    return std::nullopt;
  }
  std::uint32_t size = 0;
  JournalRecord record = JournalRecord::DecodeHeader(header.data(), &size);
  // The entry's own lengths say how big the payload is; anything else is not this record.
  if (size != expectedPayload) return std::nullopt;
  record.payload.assign(size, 0);
  // An empty payload needs no read.
  if (size != 0 && file_->Read(record.payload.data(), size) != size) return std::nullopt;
  return record;
}

std::optional<JournalStep> Journal::StepBack() {
  if (position_ <= 0 || position_ > Count()) return std::nullopt;
  const Entry& entry = index_[static_cast<std::size_t>(position_ - 1)];
  // A taken-back entry stops both steps, and the position stays where it is.
  if (!entry.written) return std::nullopt;
  // A step back returns the before record, which starts the entry. Its payload length is
  // beforeLength minus one header.
  auto record = ReadRecord(entry.offset, entry.beforeLength - kJournalRecordSize);
  if (!record) return std::nullopt;
  --position_;
  CallHistory("UndoItemDll");
  JournalStep step;
  step.records.push_back(std::move(*record));
  step.state = State();
  return step;
}

std::optional<JournalStep> Journal::StepForward() {
  if (position_ < 0 || position_ >= Count()) return std::nullopt;
  const Entry& entry = index_[static_cast<std::size_t>(position_)];
  if (!entry.written) return std::nullopt;
  // A step forward returns the after record, which starts right after the before record. Its
  // payload length is total minus beforeLength minus one header.
  auto record = ReadRecord(entry.offset + entry.beforeLength,
                           entry.total - entry.beforeLength - kJournalRecordSize);
  if (!record) return std::nullopt;
  ++position_;
  CallHistory("RedoItemDll");
  JournalStep step;
  step.records.push_back(std::move(*record));
  step.state = State();
  return step;
}

int Journal::State() const {
  // Codes: 3 with no entries, 0 at the start, 2 or 4 at the end (2 from two entries up), and 1 in
  // between. For example, two entries at position 1 give 1.
  if (index_.empty()) return 3;
  if (position_ == 0) return 0;
  if (position_ == Count()) return Count() >= 2 ? 2 : 4;
  return 1;
}

}  // namespace lexo
