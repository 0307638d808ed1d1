// The first pass of the semantic stage: one item per data description entry.
#pragma once

#include <string>
#include <unordered_map>

#include "engine/lex_cbl.h"
#include "engine/parser_cbl.h"

namespace rosk {

class SemanticPass {
 public:
  SemanticPass(CParserCBL& parser, const TokenList& tokens) : parser_(parser), tokens_(tokens) {}
  // False when the stage was stopped.
  bool Run();

 private:
  const CBLTOKEN* Peek(std::size_t offset) const {
    return pos_ + offset < tokens_.size() ? &tokens_[pos_ + offset] : nullptr;
  }
  void OnLevel(const CBLTOKEN& t);
  void OnWord(const CBLTOKEN& t);
  void OnRenames();
  void OnDependingOn();
  void OnPicture(const CBLTOKEN& t);
  void OnRedefines();
  void OnOccurs();
  bool CountOf(const CBLTOKEN& t, std::int32_t& count) const;
  void OnIndexed();
  void OnValue();
  void OnUsage(const CBLTOKEN& t, std::uint8_t usageKind);
  void OnSign(const CBLTOKEN& t);
  bool EndEntry(const CBLTOKEN& t);
  bool EndLastEntry(const CBLTOKEN& end);
  void TakeComment();
  void InheritGroupClauses();
  // Points the entry's text fields at the draft buffers.
  void StartEntry();
  // A source check found while the entry is read (level 9, counted).
  void Finding(const char* what);
  void CheckName(const char* name);
  void CheckLiteral(const CBLTOKEN& t);

  // The texts of the entry being read, as long as a field may hold them.
  struct Draft {
    char Descriptor[kItemTextMax];
    char TypeDef[kItemTextMax];
    char OccursIndexed[kItemTextMax];
    char Redefines[kItemTextMax];
    char Compress[kItemTextMax];
    char Value[kItemTextMax];
    char ValueEx[kItemTextMax];
    char Comment[kItemCommentMax];
  };

  CParserCBL& parser_;
  const TokenList& tokens_;
  std::size_t pos_ = 0;
  CBLITEM item_{};
  Draft draft_{};
  std::unordered_map<std::string, std::int32_t> constants_;  // level-78 names (upper case) and numbers
};

}  // namespace rosk
