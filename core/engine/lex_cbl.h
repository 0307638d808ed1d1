// The syntax stage: the ordered list of registered sources and the scan that
// turns them into one token stream.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base_cbl.h"
#include "engine/cbl_records.h"
#include "engine/stage_result.h"
#include "engine/text_store.h"
#include "util/chunked_vector.h"

namespace rosk {

using TokenList = ChunkedVector<CBLTOKEN>;

inline constexpr std::uint32_t kSourceSizeLimit = 104857600;  // 100 MiB

class CLexCBL : public CComCBL {
 public:
  CLexCBL() = default;
  ~CLexCBL() override;

  // --- source registry ---
  // `labelFile`: the file a label names (the FORM definition of generated COBOL).
  int AddFile(const platform::FilePath& path, const char* label = nullptr, std::uint64_t kind = kSourceFile,
              const platform::FilePath& labelFile = {});
  int AddEditedCode(const char* text, std::uint32_t length);
  int Remove(int orderNo);
  int RemoveAll();  // the number of sources removed
  int Move(int a, int b);
  int Reload(int orderNo);
  int ReloadAll();
  int CopyEntry(int position, CBLSRC* out) const;
  int DisplayName(int position, char* buffer, std::size_t size) const;
  // How messages name the source at a position: its path, the FORM file's
  // path, or "編集されたソースコード(No.nn)" with the number the source list
  // shows.
  std::string SourceTitle(int position) const;
  int Count() const { return static_cast<int>(sources_.size()); }
  const CBLSRC* Source(int position) const;

  // --- scan ---
  // Milliseconds taken; 0 without sources; -1 after an error or a cancel.
  // skipSigns may be null to keep the current list.
  StageResult Run(int seqLength, int lineMaxLength, int mhostSize, const char* skipSigns);
  const TokenList& Tokens() const { return tokens_; }
  // Bytes the tokens' texts take.
  std::size_t TokenTextBytes() const { return tokenTexts_.Bytes(); }
  const char* SkipSigns() const { return skipSigns_; }
  // Findings of the last run (text past column 72 with no line maximum set).
  int FindingCount() const { return findings_; }
  // After a run stopped by an error in the text (not by a cancel or a lack
  // of memory): the tokens of the entries read whole before it, ended by an
  // end token, so the items before the error can still be shown. Empty
  // otherwise.
  bool HasPartialTokens() const { return partial_; }
  bool TextPastColumn72() const { return findings_ > 0; }

 private:
  friend class LineScanner;

  int LoadFile(CBLSRC& entry);
  void FreeEntry(CBLSRC& entry, bool reportRefusal);
  void SortSources();
  void Renumber();
  int FindOrder(int orderNo) const;
  // False when the text cannot be scanned (reported) or the stage was cancelled.
  bool PrepareText(int position);
  void FreeWorkingText();
  void ReportTextPastColumn72(int position);
  // Keeps the tokens up to the last whole entry after an error in the text.
  void KeepWholeEntries();
  void FreeTokens() {
    tokens_.clear();
    tokenTexts_.Clear();
  }

  std::vector<CBLSRC> sources_;
  TokenList tokens_;
  TextStore tokenTexts_;  // the tokens point into it: cleared with them

  std::int32_t seqLength_ = 6;
  std::int32_t lineMaxLength_ = 0;
  std::int32_t mhostSize_ = 0;
  char skipSigns_[6] = {};
  char* working_ = nullptr;
  std::size_t workingLength_ = 0;
  std::uint32_t phyLine_ = 0;
  std::uint32_t logLine_ = 0;
  std::int32_t afterPeriod_ = 1;
  std::int32_t entryMayEnd_ = 0;
  std::int64_t wideLine_ = -1;  // 0-based line of the working text with text past column 72, or -1
  int findings_ = 0;
  bool partial_ = false;
};

}  // namespace rosk
