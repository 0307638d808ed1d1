// Source registry of the syntax stage: registration, loading, removal,
// reordering and reloading of sources.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>

#include "engine/lex_cbl.h"
#include "platform/platform.h"
#include "text/cp932.h"
#include "util/heap.h"

namespace rosk {

namespace {

// Keeps the list of sources that the syntax stage parses, each with its text in a heap buffer
// freed by hand. Text comes in from a file or pipe, or as a block of edited code, and is appended
// under the next order number. Order numbers, not list positions, name a source to callers, and
// removal closes gaps so that the two agree again. Reloading is built from the other steps: append
// the new text, swap numbers with the old entry, remove the old one.
constexpr const char* kMsgFreeFailed = "メモリ開放に失敗";

// The strict comparison leaves room for the terminator: a 260-byte field takes 259 bytes of text.
// The strcpy calls in AddFile rely on this check.
bool FitsField(const char* text, std::size_t fieldSize) { return std::strlen(text) < fieldSize; }

}  // namespace

// Clearing the list would not release the text buffers, so each is freed first.
CLexCBL::~CLexCBL() {
  FreeTokens();
  for (CBLSRC& entry : sources_) FreeEntry(entry, true);
  sources_.clear();
  FreeWorkingText();
}

// Text is null afterwards even when the heap refuses, so a second call does nothing. Failure paths
// that report their own error pass false for reportRefusal.
void CLexCBL::FreeEntry(CBLSRC& entry, bool reportRefusal) {
  if (entry.Text != nullptr && !heap::Free(entry.Text) && reportRefusal) Report(kMsgFreeFailed, kLevelHeap, -1);
  entry.Text = nullptr;
}

// Needs File and Path set: File is opened, Path appears in the messages. On failure the reason is
// reported, the buffer is released and -1 returned.
int CLexCBL::LoadFile(CBLSRC& entry) {
  platform::SharedReadFile file;
  const char* failure = nullptr;
  std::uint64_t size = 0;
  std::string streamed;  // a pipe's text, read to its end
  if (!file.Open(entry.File)) {
    failure = "ソースファイルのオープンに失敗しました";
  } else if (file.IsStream()) {
    // A pipe's size is known only once it has been read to its end, so its text is held here and
    // copied into the entry later.
    switch (file.ReadWhole(streamed, kSourceSizeLimit)) {
      case platform::SharedReadFile::Whole::kRead:
        size = streamed.size();
        break;
      case platform::SharedReadFile::Whole::kTooLarge:
        // One byte over the limit sends an oversized pipe into the same message as an oversized
        // file.
        size = std::uint64_t{kSourceSizeLimit} + 1;
        break;
      case platform::SharedReadFile::Whole::kFailed:
        failure = "ソースファイルを読み込むことができません";
        break;
    }
  } else if (!file.Size(size)) {
    failure = "ソースファイルを読み込むことができません";
  }
  // This test must come before the cast below: a size of 4 GiB + 10 would be cut to 10 and pass as
  // a small file.
  if (failure != nullptr) {
    // Nothing was read: the reason stands.
  } else if ((size >> 32) != 0) {
    failure = "ソースファイルのサイズが大きすぎます (2G OVER)";
  } else if (static_cast<std::uint32_t>(size) > kSourceSizeLimit) {
    Reportf(kLevelSource, -1, "ソースファイルのサイズが大きすぎます (MAX %d Byte) [%s]",
            static_cast<int>(kSourceSizeLimit), entry.Path);
    FreeEntry(entry, false);
    return -1;
  } else {
    entry.Size = static_cast<std::uint32_t>(size);
    if (entry.Text != nullptr && !heap::Free(entry.Text)) {
      failure = "メモリ解放エラーが発生しています";
    } else if (entry.Text = static_cast<char*>(heap::Alloc(std::size_t{entry.Size} + 1)); entry.Text == nullptr) {
      failure = "メモリ不足が発生しています";
    } else if (file.IsStream()) {
      std::memcpy(entry.Text, streamed.data(), streamed.size());
    } else {
      // Fewer bytes than the size taken earlier count as a failure, so a partly read file is not
      // registered. The negative case is tested first because the cast would turn it into a huge
      // number.
      std::int64_t got = file.Read(entry.Text, entry.Size);
      if (got < 0)
        failure = "ソースファイルを読み込むことができません";
      else if (static_cast<std::uint64_t>(got) < entry.Size)
        failure = "ソースファイルの内容全てを読み込むことができません";
    }
  }
  if (failure != nullptr) {
    // The system's reason follows the line that names the file.
    if (file.Error() != platform::FileError::kNone)
      Reportf(kLevelSource, -1, "%s [%s] (%s)", failure, entry.Path, platform::FileErrorText(file.Error()));
    else
      Reportf(kLevelSource, -1, "%s [%s]", failure, entry.Path);
    FreeEntry(entry, false);
    return -1;
  }
  return 0;
}

// Returns the new order number, or -1 with nothing added to the list.
int CLexCBL::AddFile(const platform::FilePath& path, const char* label, std::uint64_t kind,
                     const platform::FilePath& labelFile) {
  if (!heap::CanAllocate()) {
    Report("ソースファイルの読込み時にメモリ不足が発生しています", kLevelSource, -1);
    return -1;
  }
  CBLSRC entry{};
  const std::string shown = path.Display();
  // The record keeps names of at most 259 bytes; a longer one could only be
  // shown cut, which would name another file.
  if (path.Empty() || !FitsField(shown.c_str(), sizeof entry.Path) ||
      (label != nullptr && !FitsField(label, sizeof entry.Label))) {
    Reportf(kLevelSource, -1, "ソースファイルのパスが長すぎます (MAX %d Byte) [%s]", static_cast<int>(sizeof entry.Path - 1),
            shown.c_str());
    Report("ソースファイルの読込みに失敗しました", kLevelSource, -1);
    return -1;
  }
  std::strcpy(entry.Path, shown.c_str());
  entry.File = path;
  entry.LabelFile = labelFile;
  if (LoadFile(entry) != 0) {
    Report("ソースファイルの読込みに失敗しました", kLevelSource, -1);
    return -1;
  }
  // Count() is a free number only while the existing ones run from 0 without gaps, which Renumber
  // restores after a removal.
  entry.OrderNo = Count();
  if (label != nullptr) std::strcpy(entry.Label, label);
  if (kind != 0) entry.SourceKind = kind;
  try {
    // Once this succeeds the list's entry holds the buffer, so only the failure path frees it.
    sources_.push_back(entry);
  } catch (const std::bad_alloc&) {
    FreeEntry(entry, false);
    Report("ソースファイルの読込み時にメモリ不足が発生しています", kLevelSource, -1);
    return -1;
  }
  return entry.OrderNo;
}

// The text is taken by length, so it needs no terminator. No file path is set on the entry.
int CLexCBL::AddEditedCode(const char* text, std::uint32_t length) {
  if (length == 0 || text == nullptr) return -1;
  if (!heap::CanAllocate()) {
    Report("メモリ不足が発生しています", kLevelHeap, -1);
    return -1;
  }
  CBLSRC entry{};
  entry.Size = length;
  entry.Text = static_cast<char*>(heap::Alloc(std::size_t{length} + 1));
  if (entry.Text == nullptr) {
    Report("メモリ不足が発生しています", kLevelHeap, -1);
    return -1;
  }
  std::memcpy(entry.Text, text, length);
  entry.OrderNo = Count();
  cp932::CopyField(entry.Label, "編集されたソースコード");
  entry.SourceKind = kSourceEdited;
  try {
    sources_.push_back(entry);
  } catch (const std::bad_alloc&) {
    FreeEntry(entry, false);
    Report("メモリ不足が発生しています", kLevelHeap, -1);
    return -1;
  }
  return entry.OrderNo;
}

// Turns an order number into a list position; the two may differ until the list is sorted.
int CLexCBL::FindOrder(int orderNo) const {
  for (std::size_t i = 0; i < sources_.size(); ++i)
    if (sources_[i].OrderNo == orderNo) return static_cast<int>(i);
  return -1;
}

// The sort is not stable, which does not matter while order numbers are unique.
void CLexCBL::SortSources() {
  std::sort(sources_.begin(), sources_.end(), [](const CBLSRC& a, const CBLSRC& b) { return a.OrderNo < b.OrderNo; });
}

// Numbers follow list position, so the list must already be sorted or the order would change.
void CLexCBL::Renumber() {
  for (std::size_t i = 0; i < sources_.size(); ++i) sources_[i].OrderNo = static_cast<std::int32_t>(i);
}

// Returns how many sources remain, so 0 means the last one went. Removing 1 from 0, 1, 2, 3 leaves
// 0, 2, 3, renumbered 0, 1, 2.
int CLexCBL::Remove(int orderNo) {
  int pos = FindOrder(orderNo);
  if (pos < 0) return -1;
  FreeEntry(sources_[static_cast<std::size_t>(pos)], true);
  sources_.erase(sources_.begin() + pos);
  SortSources();
  Renumber();
  return Count();
}

int CLexCBL::RemoveAll() {
  int removed = Count();
  for (CBLSRC& entry : sources_) FreeEntry(entry, true);
  sources_.clear();
  return removed;
}

// Swaps two sources rather than shifting those between: Move(0, 2) on A, B, C gives C, B, A.
int CLexCBL::Move(int a, int b) {
  if (a < 0 || b < 0 || a >= Count() || b >= Count()) return -1;
  int pa = FindOrder(a);
  int pb = FindOrder(b);
  if (pa < 0 || pb < 0) return -1;
  std::swap(sources_[static_cast<std::size_t>(pa)].OrderNo, sources_[static_cast<std::size_t>(pb)].OrderNo);
  SortSources();
  return 0;
}

// The new text is loaded before the old entry is touched, so a failed read leaves the old source
// in place. With three sources, reloading 1 adds the new entry as 3, swaps the numbers, then
// removes 3. Returns the size in bytes, which can be 0.
int CLexCBL::Reload(int orderNo) {
  int pos = FindOrder(orderNo);
  if (pos < 0) return -1;
  // A copy, not a reference: adding to the list may move its entries.
  const CBLSRC old = sources_[static_cast<std::size_t>(pos)];
  if (old.File.Empty()) return 0;
  int added = AddFile(old.File, old.Label[0] != '\0' ? old.Label : nullptr, old.SourceKind, old.LabelFile);
  if (added < 0) {
    Reportf(kLevelSource, -1, "%sの読込みに失敗しました", old.Path);
    return -1;
  }
  Move(orderNo, added);
  // The old entry now carries the highest number.
  if (Remove(added) < 0) {
    Reportf(kLevelSource, -1, "%sの読込みに失敗しました", old.Path);
    return -1;
  }
  // Remove has just renumbered, so the order number is also the position.
  return static_cast<int>(sources_[static_cast<std::size_t>(orderNo)].Size);
}

// A reloaded source returns to its old position, so the loop meets each source once. Sources
// without a file path count as good.
int CLexCBL::ReloadAll() {
  int total = Count();
  int good = 0;
  int failed = 0;
  for (int p = 0; p < total && p < Count(); ++p) {
    if (Reload(sources_[static_cast<std::size_t>(p)].OrderNo) < 0)
      ++failed;
    else
      ++good;
  }
  if (failed > 0) {
    Report("読込みに失敗しています ファイルの存在等確認してください リロードは失敗している可能性があります", kLevelSource,
           -1);
    SortSources();
    Renumber();
  }
  return good;
}

int CLexCBL::CopyEntry(int position, CBLSRC* out) const {
  if (position < 0 || position >= Count() || out == nullptr) return -1;
  *out = sources_[static_cast<std::size_t>(position)];
  return 0;
}

// The pointer is into the list: adding or removing a source may invalidate it, and sorting may put
// another source behind it.
const CBLSRC* CLexCBL::Source(int position) const {
  if (position < 0 || position >= Count()) return nullptr;
  return &sources_[static_cast<std::size_t>(position)];
}

std::string CLexCBL::SourceTitle(int position) const {
  const CBLSRC* src = Source(position);
  if (src == nullptr) return {};
  if (src->SourceKind == kSourceFile) return src->Path;
  if (src->SourceKind == kSourceEdited) {
    char title[64];
    // Shown counting from one: order number 0 gives No.01.
    std::snprintf(title, sizeof title, "編集されたソースコード(No.%02d)", src->OrderNo + 1);
    return title;
  }
  return src->Label;
}

// Returns the name's length even when nothing is written, so a caller can pass null to ask for it.
// A 10-byte name needs a size of at least 11; a smaller buffer is left untouched, not filled with
// a cut name.
int CLexCBL::DisplayName(int position, char* buffer, std::size_t size) const {
  const CBLSRC* src = Source(position);
  if (src == nullptr) return -1;
  const char* name = src->SourceKind != 0 ? src->Label : src->Path;
  std::size_t len = std::strlen(name);
  if (buffer != nullptr && len < size) std::memcpy(buffer, name, len + 1);
  return static_cast<int>(len);
}

}  // namespace rosk
