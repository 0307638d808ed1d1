#include "engine/semantic_pass.h"

#include <cstdio>
#include <cstring>
#include <new>
#include <string>

#include "engine/item_sizes.h"
#include "engine/levels.h"
#include "engine/usage_words.h"
#include "engine/lex_recognisers.h"
#include "text/cp932.h"

namespace rosk {

namespace {

using cp932::ToUpperAscii;


// Clause words that may follow the data name without marking the entry.
constexpr const char* kClauseWords[] = {
    "USAGE", "IS", "DISPLAY", "NATIONAL", "JUST", "JUSTIFIED", "RIGHT", "LEFT", "BLANK", "WHEN",
    "ZERO", "ZEROS", "ZEROES", "SYNC", "SYNCHRONIZED", "GLOBAL", "EXTERNAL", "ARE", "THRU", "THROUGH",
    "ALL", "DEPENDING", "ON", "TO", "ASCENDING", "DESCENDING", "KEY", "CHARACTER", "DISPLAY-1", "FALSE", "SET",
};

bool IsClauseWord(const char* text) {
  for (const char* w : kClauseWords)
    if (cp932::EqualNoCase(text, w)) return true;
  return false;
}

bool IsThru(const char* word) { return cp932::EqualNoCase(word, "THRU") || cp932::EqualNoCase(word, "THROUGH"); }

bool IsValueToken(const CBLTOKEN& t) {
  return t.Kind == kTokNumber || t.Kind == kTokAlnumLiteral || t.Kind == kTokHexLiteral ||
         t.Kind == kTokNationalLiteral;
}

// One value as the item shows it; a figurative constant (a word) shows nothing.
std::string ValueText(const CBLTOKEN& t) {
  char text[300];
  switch (t.Kind) {
    case kTokNumber:
    case kTokAlnumLiteral:
      return t.Text.c_str();
    case kTokHexLiteral: {
      std::uint32_t v = 0;
      for (const char* c = t.Text; *c != '\0'; ++c) {
        int d;
        if (*c >= '0' && *c <= '9')
          d = *c - '0';
        else if (ToUpperAscii(*c) >= 'A' && ToUpperAscii(*c) <= 'F')
          d = ToUpperAscii(*c) - 'A' + 10;
        else
          break;
        v = v * 16u + static_cast<std::uint32_t>(d);
      }
      std::snprintf(text, sizeof text, "%s (%d)", t.Text.c_str(), static_cast<std::int32_t>(v));
      return text;
    }
    case kTokNationalLiteral:
      std::snprintf(text, sizeof text, "%s (NC)", t.Text.c_str());
      return text;
    default:
      return {};
  }
}

// Decimal value of the leading digits (an OCCURS count or a level number).
std::int64_t DecimalValue(const char* text) {
  std::int64_t v = 0;
  for (; *text != '\0'; ++text) {
    if (*text == ',') continue;
    if (*text < '0' || *text > '9') break;
    v = v * 10 + (*text - '0');
    if (v > 0x7FFFFFFF) return 0x7FFFFFFF;
  }
  return v;
}

}  // namespace

bool SemanticPass::Run() {
  CParserCBL& p = parser_;
  StartEntry();
  for (pos_ = 0; pos_ < tokens_.size(); ++pos_) {
    if (p.IsAborted()) return false;
    const CBLTOKEN& t = tokens_[pos_];
    switch (t.Kind) {
      case kTokEnd:
        if (!EndLastEntry(t)) return false;
        InheritGroupClauses();
        return true;
      case kTokLevel: OnLevel(t); break;
      case kTokWord: OnWord(t); break;
      case kTokPicture: OnPicture(t); break;
      case kTokRedefines: OnRedefines(); break;
      case kTokOccurs: OnOccurs(); break;
      case kTokIndexed: OnIndexed(); break;
      case kTokValue: OnValue(); break;
      case kTokBit: OnUsage(t, kUsageBit); break;
      case kTokBinaryUsage: OnUsage(t, kUsageBinary); break;
      case kTokPackedUsage: OnUsage(t, kUsagePacked); break;
      case kTokSignLeading:
      case kTokSignTrailing:
      case kTokSignLeadingEmbedded:
      case kTokSignTrailingEmbedded: OnSign(t); break;
      case kTokSync: item_.TypeFlags |= kFlagSynchronized; break;
      case kTokPeriod:
      case kTokCompletedPeriod:
        if (!EndEntry(t)) return false;
        break;
      default:
        break;
    }
  }
  InheritGroupClauses();
  return true;
}

void SemanticPass::OnLevel(const CBLTOKEN& t) {
  item_.PhyLine = t.PhyLine;
  item_.LogLine = t.LogLine;
  item_.Level = static_cast<std::uint32_t>(DecimalValue(t.Text));
  RunTotals& totals = parser_.totals_;
  if (item_.Level > totals.HighestLevel) totals.HighestLevel = item_.Level;
  // A 77 stands at the top as an 01 does; 66 and 88 entries never start a record.
  const std::uint32_t top = StructuralLevel(item_.Level);
  if (!HoldsNoStorage(item_.Level) && top < totals.LowestLevel) totals.LowestLevel = top;
}

void SemanticPass::Finding(const char* what) {
  parser_.Reportf(kLevelFinding, static_cast<int>(item_.PhyLine), "ソースコード確認 [%s] %s", item_.Descriptor.c_str(),
                  what);
  ++parser_.passFindings_;
}

// A data name holds at most 30 characters, each a whole character: bytes that
// are none, or a name cut to fit its field, would otherwise pass unseen.
void SemanticPass::CheckName(const char* name) {
  const std::size_t bytes = std::strlen(name);
  std::size_t chars = 0;
  bool broken = false;
  for (std::size_t i = 0; i < bytes; ++i, ++chars) {
    const auto c = static_cast<unsigned char>(name[i]);
    if (cp932::IsLeadByte(c)) {
      const auto trail = i + 1 < bytes ? static_cast<unsigned char>(name[i + 1]) : 0;
      if (trail < 0x40 || trail == 0x7F || trail > 0xFC) broken = true;
      ++i;
    } else if (c < 0x20 || c == 0x7F || c == 0x80 || c == 0xA0 || c >= 0xFD) {
      broken = true;
    }
  }
  if (broken) Finding("名前に文字でないバイトがあります");
  char what[128];
  if (bytes >= kItemTextMax) {
    // The scan has cut it already: its own length is not known here.
    std::snprintf(what, sizeof what, "名前が30文字を超えています (%zu Byte で切りました)",
                  std::strlen(item_.Descriptor.c_str()));
    Finding(what);
  } else if (chars > 30) {
    std::snprintf(what, sizeof what, "名前が30文字を超えています (%zu文字)", chars);
    Finding(what);
  }
}

// A hexadecimal literal of hexadecimal digits only, a national one of
// double-byte characters only: what else they hold is not what they say.
void SemanticPass::CheckLiteral(const CBLTOKEN& t) {
  const char* text = t.Text;
  if (t.Kind == kTokHexLiteral) {
    std::size_t digits = 0;
    for (const char* c = text; *c != '\0'; ++c, ++digits) {
      const char u = ToUpperAscii(*c);
      if (!((u >= '0' && u <= '9') || (u >= 'A' && u <= 'F'))) {
        Finding("16進リテラルに16進数字でない文字があります");
        return;
      }
    }
    if (digits % 2 != 0) Finding("16進リテラルの桁数が奇数です");
  } else if (t.Kind == kTokNationalLiteral) {
    for (const char* c = text; *c != '\0'; ++c) {
      if (!cp932::IsLeadByte(static_cast<unsigned char>(*c))) {
        Finding("日本語リテラルに1バイト文字があります");
        return;
      }
      if (*++c == '\0') break;
    }
  }
}

void SemanticPass::OnWord(const CBLTOKEN& t) {
  if (item_.HasOccurs && cp932::EqualNoCase(t.Text, "DEPENDING")) {
    OnDependingOn();
    return;
  }
  if (item_.Descriptor[0] != '\0' && cp932::EqualNoCase(t.Text, "RENAMES")) {
    OnRenames();
    return;
  }
  if (item_.Descriptor[0] != '\0' && (cp932::EqualNoCase(t.Text, "SYNC") || cp932::EqualNoCase(t.Text, "SYNCHRONIZED")))
    item_.TypeFlags |= kFlagSynchronized;
  // BINARY-LONG UNSIGNED: the word joins the usage, as the copy writes it back.
  const UsageWord* usage = FindUsage(item_.Compress);
  if (usage != nullptr && TakesSignWord(usage->usage) &&
      (cp932::EqualNoCase(t.Text, "SIGNED") || cp932::EqualNoCase(t.Text, "UNSIGNED"))) {
    const std::string text = std::string(item_.Compress).substr(0, std::strcspn(item_.Compress, " ")) + " " + t.Text.c_str();
    cp932::CopyField(draft_.Compress, text.c_str());
    return;
  }
  if (item_.Descriptor[0] == '\0') {
    cp932::CopyField(draft_.Descriptor, t.Text);
    CheckName(t.Text);
  } else if (item_.HasOccurs == 0 && !IsClauseWord(t.Text)) {
    item_.Completion = kCompletionDropped;
  }
}

// OCCURS ... DEPENDING ON X: the layout holds the most occurrences whatever
// X says, but X must exist; the source checks look for it.
void SemanticPass::OnDependingOn() {
  const CBLTOKEN* next = Peek(1);
  if (next != nullptr && next->Kind == kTokWord && cp932::EqualNoCase(next->Text, "ON")) {
    ++pos_;
    next = Peek(1);
  }
  if (next == nullptr || next->Kind != kTokWord) return;
  ++pos_;
  try {
    parser_.dependingOn_.push_back(
        {next->Text.c_str(), item_.Descriptor.c_str(), static_cast<std::int32_t>(item_.PhyLine), next->SourceNo});
  } catch (const std::bad_alloc&) {
    // Only a check is lost.
  }
}

// 66 X RENAMES A [THRU B]: the phrase is kept as written for the copy and
// the structure, which places X on A.
void SemanticPass::OnRenames() {
  std::string phrase = "RENAMES";
  const CBLTOKEN* first = Peek(1);
  if (first != nullptr && first->Kind == kTokWord) {
    ++pos_;
    phrase += std::string(" ") + first->Text.c_str();
    const CBLTOKEN* thru = Peek(1);
    const CBLTOKEN* last = Peek(2);
    if (thru != nullptr && last != nullptr && thru->Kind == kTokWord && IsThru(thru->Text) && last->Kind == kTokWord) {
      pos_ += 2;
      phrase += std::string(" THRU ") + last->Text.c_str();
    }
  }
  cp932::CopyField(draft_.ValueEx, phrase.c_str());
}

void SemanticPass::OnPicture(const CBLTOKEN& t) {
  cp932::CopyField(draft_.TypeDef, t.Text);
  // Class bits accumulate over the entry; the size is decided when it ends.
  item_.TypeFlags |= PictureClassBits(t.Text);
}

void SemanticPass::OnRedefines() {
  const CBLTOKEN* next = Peek(1);
  if (next == nullptr) return;
  ++pos_;
  if (next->Kind == kTokWord) {
    cp932::CopyField(draft_.Redefines, next->Text);
    item_.HasRedefines = 1;
  }
}

// A count: a number, or the name of a level-78 constant that holds one.
bool SemanticPass::CountOf(const CBLTOKEN& t, std::int32_t& count) const {
  if (t.Kind == kTokNumber) {
    count = static_cast<std::int32_t>(DecimalValue(t.Text));
    return true;
  }
  if (t.Kind != kTokWord) return false;
  const auto found = constants_.find(cp932::UpperCaseKey(t.Text));
  if (found == constants_.end()) return false;
  count = found->second;
  return true;
}

void SemanticPass::OnOccurs() {
  const CBLTOKEN* next = Peek(1);
  if (next == nullptr) return;
  ++pos_;
  // A sign before the count: the count read is what follows it.
  const bool negative = next->Text[0] == '-';
  if (!CountOf(*next, item_.OccursCount)) return;
  item_.HasOccurs = 1;
  const std::int32_t least = item_.OccursCount;
  // OCCURS n TO m: the layout holds the most occurrences.
  const CBLTOKEN* to = Peek(1);
  const CBLTOKEN* max = Peek(2);
  bool range = false;
  if (to != nullptr && max != nullptr && to->Kind == kTokWord && cp932::EqualNoCase(to->Text, "TO") &&
      CountOf(*max, item_.OccursCount)) {
    pos_ += 2;
    range = true;
  }
  // Counts no table can have are laid out as one occurrence: said, not hidden.
  char what[160];
  if (negative) {
    std::snprintf(what, sizeof what, "OCCURS の回数 %s は負の数です (1回として配置します)", next->Text.c_str());
    Finding(what);
  } else if (range && least > item_.OccursCount) {
    std::snprintf(what, sizeof what, "OCCURS %d TO %d の最小回数が最大回数を超えています", static_cast<int>(least),
                  static_cast<int>(item_.OccursCount));
    Finding(what);
  } else if (item_.OccursCount == 0) {
    Finding("OCCURS の回数が0です (1回として配置します)");
  }
}

void SemanticPass::OnIndexed() {
  const CBLTOKEN* by = Peek(1);
  const CBLTOKEN* name = Peek(2);
  if (by == nullptr || by->Kind != kTokTimesBy || name == nullptr) return;
  pos_ += 2;
  if (name->Kind == kTokWord) cp932::CopyField(draft_.OccursIndexed, name->Text);
}

void SemanticPass::OnValue() {
  const CBLTOKEN* next = Peek(1);
  // VALUE IS / VALUES ARE: the optional word is not the value.
  if (next != nullptr && next->Kind == kTokWord &&
      (cp932::EqualNoCase(next->Text, "IS") || cp932::EqualNoCase(next->Text, "ARE"))) {
    ++pos_;
    next = Peek(1);
  }
  if (next == nullptr) return;
  ++pos_;
  CheckLiteral(*next);
  std::string values = ValueText(*next);
  // More values and ranges (condition names): "A, B THRU D".
  bool range = false;
  for (;;) {
    next = Peek(1);
    if (next == nullptr) break;
    if (next->Kind == kTokWord && IsThru(next->Text)) {
      values += " THRU ";
      range = true;
    } else if (IsValueToken(*next)) {
      if (!range) values += ", ";
      CheckLiteral(*next);
      values += ValueText(*next);
      range = false;
    } else {
      break;
    }
    ++pos_;
  }
  cp932::CopyField(draft_.Value, values.c_str());
}

void SemanticPass::OnUsage(const CBLTOKEN& t, std::uint8_t usageKind) {
  item_.UsageKind = usageKind;
  cp932::CopyField(draft_.Compress, t.Text);
  if (usageKind != kUsageBit) item_.TypeFlags |= kFlagCompressed;
}

void SemanticPass::OnSign(const CBLTOKEN& t) {
  struct SignRow {
    TokenKind kind;
    std::uint32_t flag;
    const char* text;  // as the copy writes the clause back
  };
  static constexpr SignRow kSigns[] = {
      {kTokSignLeading, kFlagSignLeadingSeparate, "LEADING SEPARATE"},
      {kTokSignTrailing, kFlagSignTrailingSeparate, "TRAILING SEPARATE"},
      {kTokSignLeadingEmbedded, kFlagSignLeading, "LEADING"},
      {kTokSignTrailingEmbedded, kFlagSignTrailing, "TRAILING"},
  };
  // The last SIGN clause of an entry is the one that holds.
  item_.TypeFlags &= ~kFlagSignClauses;
  for (const SignRow& row : kSigns) {
    if (row.kind != t.Kind) continue;
    item_.TypeFlags |= row.flag;
    cp932::CopyField(draft_.ValueEx, row.text);
  }
}

void SemanticPass::TakeComment() {
  for (std::size_t i = pos_; i < tokens_.size(); ++i) {
    const CBLTOKEN& t = tokens_[i];
    if (i > pos_ && t.Kind == kTokLevel) return;
    if (t.Kind == kTokComment) {
      cp932::CopyField(draft_.Comment, t.Text);
      return;
    }
  }
}

bool SemanticPass::EndEntry(const CBLTOKEN& t) {
  CParserCBL& p = parser_;
  item_.SourceNo = t.SourceNo;
  item_.StructLevel = -1;
  if (t.Kind == kTokCompletedPeriod) item_.Completion = kCompletionPeriod;
  if (item_.Descriptor[0] == '\0') {
    cp932::CopyField(draft_.Descriptor, "[No Definition]");
    p.Report("変数名の定義がされていない変数があります[No Definition]として続行します", kLevelProgress, -1);
  }
  TakeComment();
  if (!SizeItem(item_, p.pointerSize_)) {
    p.ReportfAt(kLevelFinding, SourcePlace{item_.SourceNo, static_cast<int>(item_.PhyLine), -1},
                "ソースコード確認 [%s] PICTURE句の繰返し数が読み取れません", item_.Descriptor.c_str());
    ++p.passFindings_;
  }
  item_.IsGroup = item_.TypeSize == 0 && !HoldsNoStorage(item_.Level) ? 1 : 0;
  // A 78 constant with a number may stand for an OCCURS count later.
  if (item_.Level == kLevelConstant && item_.Value[0] >= '0' && item_.Value[0] <= '9')
    constants_[cp932::UpperCaseKey(item_.Descriptor)] = static_cast<std::int32_t>(DecimalValue(item_.Value));
  CBLITEM* slot = p.items_.Append();
  if (slot == nullptr) return p.StopOutOfMemory("ﾒﾓﾘ不足が発生しています");
  *slot = item_;
  // The entry's texts are kept once; copies made from the item share them.
  try {
    TextStore& texts = p.texts_;
    slot->Descriptor = texts.Keep(draft_.Descriptor);
    slot->TypeDef = texts.Keep(draft_.TypeDef);
    slot->OccursIndexed = texts.Keep(draft_.OccursIndexed);
    slot->Redefines = texts.Keep(draft_.Redefines);
    slot->Compress = texts.Keep(draft_.Compress);
    slot->Value = texts.Keep(draft_.Value);
    slot->ValueEx = texts.Keep(draft_.ValueEx);
    slot->Comment = texts.Keep(draft_.Comment);
  } catch (const std::bad_alloc&) {
    return p.StopOutOfMemory("ﾒﾓﾘ不足が発生しています");
  }
  StartEntry();
  return true;
}

void SemanticPass::StartEntry() {
  item_ = CBLITEM{};
  draft_ = Draft{};
  item_.Descriptor = {draft_.Descriptor};
  item_.TypeDef = {draft_.TypeDef};
  item_.OccursIndexed = {draft_.OccursIndexed};
  item_.Redefines = {draft_.Redefines};
  item_.Compress = {draft_.Compress};
  item_.Value = {draft_.Value};
  item_.ValueEx = {draft_.ValueEx};
  item_.Comment = {draft_.Comment};
}

// The sources end inside an entry that lacks its period: the entry is kept,
// with the finding of any entry that lacks it, rather than lost unseen.
bool SemanticPass::EndLastEntry(const CBLTOKEN& end) {
  if (item_.Level == 0) return true;
  CBLTOKEN completed = end;
  completed.Kind = kTokCompletedPeriod;
  if (pos_ > 0) completed.SourceNo = tokens_[pos_ - 1].SourceNo;
  return EndEntry(completed);
}

// An entry with a usage but no picture that has subordinates is a group, and
// its usage holds for the numeric subordinates that name none of their own;
// so does a group's SIGN clause.
void SemanticPass::InheritGroupClauses() {
  ItemList& items = parser_.items_;
  const std::size_t n = items.size();
  // Innermost groups first, so the nearest group's clause wins.
  for (std::size_t i = n; i-- > 1;) {
    CBLITEM& g = items[i - 1];
    const bool usage = g.UsageKind != kUsageDisplay;
    const std::uint32_t sign = g.TypeFlags & kFlagSignClauses;
    if (g.TypeDef[0] != '\0' || (!usage && sign == 0)) continue;
    std::size_t first = i;  // the first subordinate that describes data
    while (first < n && items[first].Level == kLevelCondition) ++first;
    if (first == n || !(StructuralLevel(items[first]) > StructuralLevel(g) && IsDataLevel(items[first].Level))) continue;
    g.TypeSize = 0;
    g.IsGroup = 1;
    for (std::size_t j = i; j < n && StructuralLevel(items[j]) > StructuralLevel(g); ++j) {
      CBLITEM& sub = items[j];
      // Only numeric items take a computational usage or a sign.
      if (!IsDataLevel(sub.Level) || !(PictureClassBits(sub.TypeDef) & kFlagNumeric)) continue;
      bool changed = false;
      if (usage && sub.UsageKind == kUsageDisplay) {
        sub.UsageKind = g.UsageKind;
        sub.Compress = g.Compress;
        if (sub.UsageKind != kUsageBit) sub.TypeFlags |= kFlagCompressed;
        changed = true;
      }
      if (sign != 0 && (sub.TypeFlags & kFlagSignClauses) == 0 && (PictureClassBits(sub.TypeDef) & kFlagSigned)) {
        sub.TypeFlags |= sign;
        sub.ValueEx = g.ValueEx;
        changed = true;
      }
      if (!changed) continue;
      SizeItem(sub, parser_.pointerSize_);
      sub.IsGroup = sub.TypeSize == 0 ? 1 : 0;
    }
  }
}

}  // namespace rosk
