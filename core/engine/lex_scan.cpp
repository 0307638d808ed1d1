// The syntax stage's run: prepares each source's text and walks its
// fixed-format lines into tokens.
#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <string_view>

#include "engine/lex_cbl.h"
#include "engine/lex_recognisers.h"
#include "platform/platform.h"
#include "text/cp932.h"
#include "util/heap.h"

namespace rosk {

using namespace lex;

namespace {

constexpr bool EndsWord(char c) { return IsSeparator(c) || c == '.' || c == '\0'; }

constexpr bool IsIndicatorSkip(char c) { return c == '*' || c == '-' || c == '/' || c == 'D' || c == 'd'; }

// Position in the working text with what depends on it.
struct Cursor {
  const char* p;
  const char* lineStart;  // first byte of the current line
  std::uint32_t phyLine;
  bool atLineStart;       // the next character is the line's indicator column
  bool lineHasToken;      // a token was made on the current line
};

// A literal left open at the end of its line, which a continuation line
// (indicator "-", then a quote) carries on.
struct OpenLiteral {
  bool active;
  char quote;
  std::size_t token;  // index in the token list
};

// Compiler-directing statements that only shape a listing.
constexpr const char* kListingWords[] = {"EJECT", "SKIP1", "SKIP2", "SKIP3"};

}  // namespace

class LineScanner {
 public:
  LineScanner(CLexCBL& lex, int position) : lex_(lex), position_(position) {}

  // Scans one prepared source. Returns false when the stage was stopped.
  bool Scan();

 private:
  bool Step();
  void CrossLineFeed(Cursor& c) const;
  void SkipSpaceAcrossLines(Cursor& c) const;
  bool Emit(TokenKind kind, const char* text, std::size_t length, std::uint32_t phyLine);
  bool Emit(TokenKind kind, const char* text, std::size_t length) { return Emit(kind, text, length, cur_.phyLine); }
  void Consume(std::size_t n) { cur_.p += n; }
  bool StopWithError(const char* text, int level);
  // Where the scan is now, in the source.
  SourcePlace Here() const;
  bool StopInText(const char* text);
  bool UnparseableAt();
  void ContinueLiteral();
  std::size_t LineRoom(const char* p) const;
  void AppendToLiteral(const char* content, std::size_t length);
  bool StartsNextEntry(std::size_t digits) const;

  bool TryComment(char c, char next, bool& handled);
  bool TryPicture(bool& handled);
  bool TryPeriod(bool& handled);
  bool TryKeyword(bool& handled);
  bool TrySignPhrase(bool& handled);
  bool TryLevelNumber(bool& handled);
  bool TryLiteral(bool& handled);
  bool TryNumber(bool& handled);
  bool TryWord(bool& handled);
  bool TrySync(bool& handled);

  bool IsSkipSign(char c) const {
    return c != '\0' && std::memchr(lex_.skipSigns_, c, std::strlen(lex_.skipSigns_)) != nullptr;
  }

  CLexCBL& lex_;
  int position_;
  Cursor cur_{};
  bool pictureExpected_ = false;
  OpenLiteral open_{};
};

// --- the run ---

StageResult CLexCBL::Run(int seqLength, int lineMaxLength, int mhostSize, const char* skipSigns) {
  Start(kStageSyntax);
  std::uint32_t started = platform::MilliClock();
  Report("構文解析開始...", kLevelProgress, -1);

  seqLength_ = seqLength;
  lineMaxLength_ = lineMaxLength;
  mhostSize_ = mhostSize;
  if (skipSigns != nullptr) {
    std::memset(skipSigns_, 0, sizeof skipSigns_);
    for (int i = 0; i < 5 && skipSigns[i] != '\0' && skipSigns[i] != ' '; ++i) skipSigns_[i] = skipSigns[i];
  }
  FreeTokens();
  SortSources();
  findings_ = 0;
  partial_ = false;

  if (sources_.empty()) {
    Fail("解析するソースコードの指定がありません", kLevelSource);
    return StageResult::Failed();
  }
  for (int p = 0; p < Count(); ++p) {
    if (!PrepareText(p)) {
      if (IsAborted()) {  // cancelled: the cancel finished the stage
        FreeWorkingText();
        return StageResult::Failed();
      }
      FailAt(("指定されたソースコードが不正です ソースコードの解析が開始できません [" + SourceTitle(p) + "]").c_str(),
             kLevelError, SourcePlace{p, 0, -1});
      FreeWorkingText();
      return StageResult::Failed();
    }
    if (wideLine_ >= 0 && findings_ == 0) ReportTextPastColumn72(p);
    LineScanner(*this, p).Scan();
    FreeWorkingText();
    if (IsAborted()) return StageResult::Failed();
  }
  CBLTOKEN* end = tokens_.Append();
  if (end == nullptr) {
    RaiseAbort();
    Finish();
    return StageResult::Failed();
  }
  end->SourceNo = -1;
  end->PhyLine = phyLine_;
  end->LogLine = logLine_;
  end->Kind = kTokEnd;
  end->Text = {"[EOF]"};
  end->Length = 5;

  Report("構文解析完了", kLevelProgress, -1);
  Finish();
  return StageResult::Completed(platform::MilliClock() - started);
}

// Once a run: with no line maximum, the identification area of a fixed-format
// line (columns 73-80) is read as code, so say where and what to set.
void CLexCBL::ReportTextPastColumn72(int position) {
  char name[261] = {};
  DisplayName(position, name, sizeof name);
  ReportfAt(kLevelFinding, SourcePlace{position, static_cast<int>(wideLine_), 72},
            "ソースコード確認 [%s] %d行目の73桁目以降に文字があります ソースコードの有効桁数を72桁にしてください", name,
            static_cast<int>(wideLine_) + 1);
  ++findings_;
}

void CLexCBL::KeepWholeEntries() {
  std::size_t end = tokens_.size();
  while (end > 0 && tokens_[end - 1].Kind != kTokPeriod && tokens_[end - 1].Kind != kTokCompletedPeriod) --end;
  if (end == 0) return;
  const CBLTOKEN last = tokens_[end - 1];
  tokens_.truncate(end);
  CBLTOKEN* eof = tokens_.Append();
  if (eof == nullptr) return;
  eof->SourceNo = -1;
  eof->PhyLine = last.PhyLine;
  eof->LogLine = last.LogLine;
  eof->Kind = kTokEnd;
  eof->Text = {"[EOF]"};
  eof->Length = 5;
  partial_ = true;
}

// --- one source ---

bool LineScanner::StopWithError(const char* text, int level) {
  lex_.Fail(text, level);
  return false;
}

SourcePlace LineScanner::Here() const {
  return SourcePlace{position_, static_cast<int>(cur_.phyLine), static_cast<int>(cur_.p - cur_.lineStart)};
}

// An error in the text: said with the source and where in it, and the
// entries read whole before it are kept for the layout.
bool LineScanner::StopInText(const char* text) {
  lex_.ReportfAt(kLevelError, Here(), "%s [%s]", text, lex_.SourceTitle(position_).c_str());
  lex_.KeepWholeEntries();
  lex_.RaiseAbort();
  lex_.Finish();
  return false;
}

bool LineScanner::UnparseableAt() {
  char text[128];
  std::snprintf(text, sizeof text, "%d行目%dバイト目に解析不能なエラーを発見 解析を中止しました",
                static_cast<int>(cur_.phyLine) + 1, static_cast<int>(cur_.p - cur_.lineStart) + 1);
  return StopInText(text);
}

bool LineScanner::Emit(TokenKind kind, const char* text, std::size_t length, std::uint32_t phyLine) {
  CBLTOKEN* t = lex_.tokens_.Append();
  if (t == nullptr) return StopWithError("メモリ不足が発生しています", kLevelHeap);
  t->SourceNo = position_;
  t->PhyLine = phyLine;
  t->LogLine = lex_.logLine_;
  t->Kind = kind;
  const std::size_t kept = cp932::FitLength(text, length, kTokenTextMax);
  try {
    t->Text = lex_.tokenTexts_.Keep(std::string_view(text, kept));
  } catch (const std::bad_alloc&) {
    return StopWithError("メモリ不足が発生しています", kLevelHeap);
  }
  t->Length = static_cast<std::int32_t>(kept);
  cur_.lineHasToken = true;
  open_.active = false;
  return true;
}

// Consumes a line feed and the next line's sequence area. The area never
// runs past the line's own end, so short lines keep the line count right.
void LineScanner::CrossLineFeed(Cursor& c) const {
  ++c.p;
  ++c.phyLine;
  c.lineStart = c.p;
  c.atLineStart = true;
  c.lineHasToken = false;
  for (int i = 0; i < lex_.seqLength_ && *c.p != '\0' && *c.p != '\n'; ++i) ++c.p;
}

// Blanks, line ends and whole comment lines, as the walk would skip them.
void LineScanner::SkipSpaceAcrossLines(Cursor& c) const {
  for (;;) {
    if (c.atLineStart) {
      c.atLineStart = false;
      if (IsIndicatorSkip(*c.p)) {
        while (*c.p != '\0' && *c.p != '\n') ++c.p;
        continue;
      }
    }
    if (*c.p == '\n') {
      CrossLineFeed(c);
    } else if (IsBlank(*c.p)) {
      ++c.p;
    } else {
      return;
    }
  }
}

bool LineScanner::Scan() {
  CLexCBL& lex = lex_;
  lex.afterPeriod_ = 1;
  lex.entryMayEnd_ = 0;
  lex.phyLine_ = 0;
  lex.logLine_ = 0;
  pictureExpected_ = false;

  cur_ = Cursor{lex.working_, lex.working_, 0, false, false};
  open_ = OpenLiteral{};
  while (*cur_.p == '\n') {
    ++cur_.p;
    ++cur_.phyLine;
  }
  cur_.lineStart = cur_.p;
  if (*cur_.p == '\0') {
    lex.phyLine_ = cur_.phyLine;
    return StopInText("指定されたソースコードはCOBOLコードでは無い可能性があります");
  }
  for (int i = 0; i < lex.seqLength_ && *cur_.p != '\0' && *cur_.p != '\n'; ++i) ++cur_.p;
  char indicator = *cur_.p;
  if (!(IsBlank(indicator) || indicator == '\n' || indicator == '\0' || IsIndicatorSkip(indicator))) {
    lex.phyLine_ = cur_.phyLine;
    return StopInText("標識領域に不正な文字があります");
  }

  // Typed code is numbered as the source list numbers it.
  lex.Reportf(kLevelError, -1, "[%s]の構文解析を開始", lex.SourceTitle(position_).c_str());

  cur_.atLineStart = true;
  bool ok = true;
  while (*cur_.p != '\0') {
    if (lex.IsAborted()) {
      ok = false;
      break;
    }
    if (!Step()) {
      ok = false;
      break;
    }
  }
  lex.phyLine_ = cur_.phyLine;
  return ok;
}

bool LineScanner::Step() {
  const char c = *cur_.p;
  if (cur_.atLineStart) {
    cur_.atLineStart = false;
    if (c == '-' && open_.active) {
      ContinueLiteral();
      return true;
    }
    if (IsIndicatorSkip(c)) {
      while (*cur_.p != '\0' && *cur_.p != '\n') ++cur_.p;
      return true;
    }
  }
  if (c == '\n') {
    CrossLineFeed(cur_);
    return true;
  }
  const char next = cur_.p[1];
  if (IsBlank(c) && next != '>') {  // only the blank rule can apply
    while (IsBlank(*cur_.p)) ++cur_.p;
    return true;
  }
  bool handled = false;
  if (!TryComment(c, next, handled) || handled) return !lex_.IsAborted();
  if (!TryPicture(handled) || handled) return !lex_.IsAborted();
  if (!TryPeriod(handled) || handled) return !lex_.IsAborted();
  if (!TryKeyword(handled) || handled) return !lex_.IsAborted();
  if (!TrySignPhrase(handled) || handled) return !lex_.IsAborted();
  if (!TryLevelNumber(handled) || handled) return !lex_.IsAborted();
  if (!TryLiteral(handled) || handled) return !lex_.IsAborted();
  if (!TryNumber(handled) || handled) return !lex_.IsAborted();
  if (!TryWord(handled) || handled) return !lex_.IsAborted();
  if (!TrySync(handled) || handled) return !lex_.IsAborted();
  if (IsBlank(c)) {
    while (IsBlank(*cur_.p)) ++cur_.p;
    return true;
  }
  // A comma or semicolon before a blank separates as a blank does.
  if ((c == ',' || c == ';') && (IsSeparator(next) || next == '\0')) {
    ++cur_.p;
    return true;
  }
  return UnparseableAt();
}

// Each Try* returns false when the stage was stopped, and sets `handled`
// when it consumed something.

bool LineScanner::TryComment(char c, char next, bool& handled) {
  // While a picture is expected, "*" is a picture symbol unless "*>" follows.
  bool starComment = c == '*' && !(pictureExpected_ && next != '>');
  // "x>" opens a comment too (">>" directives), but not a literal's opening quote.
  bool arrowComment = next == '>' && !IsQuote(c);
  if (!starComment && !arrowComment) return true;
  const char* lineEnd = cur_.p;
  while (*lineEnd != '\0' && *lineEnd != '\n') ++lineEnd;
  const char* textEnd = lineEnd;
  if (textEnd > cur_.p && textEnd[-1] == '\r' && *textEnd == '\n') --textEnd;
  const char* text = cur_.p + 2 <= textEnd ? cur_.p + 2 : textEnd;
  while (text < textEnd && *text == ' ') ++text;
  handled = true;
  if (!Emit(kTokComment, text, static_cast<std::size_t>(textEnd - text))) return false;
  cur_.p = textEnd;
  return true;
}

bool LineScanner::TryPicture(bool& handled) {
  if (!pictureExpected_) return true;
  char c = *cur_.p;
  if (c == '\0' || IsSeparator(c)) return true;
  // "PIC IS X(5)": IS is the optional word, not the picture.
  if (StartsWithWord(cur_.p, "IS") && IsSeparator(cur_.p[2])) {
    handled = true;
    Consume(2);
    return true;
  }
  std::size_t n = PictureLength(cur_.p);
  if (n == 0) return true;
  handled = true;
  if (!Emit(kTokPicture, cur_.p, n)) return false;
  pictureExpected_ = false;
  lex_.entryMayEnd_ = 1;
  Consume(n);
  return true;
}

bool LineScanner::TryPeriod(bool& handled) {
  // A period is followed by a separator; ".5" is a number (VALUE .5).
  if (*cur_.p != '.' || IsDigit(cur_.p[1])) return true;
  handled = true;
  lex_.afterPeriod_ = 1;
  if (!Emit(kTokPeriod, ".", 1)) return false;
  ++lex_.logLine_;
  if (lex_.logLine_ % 100 == 0)
    lex_.Reportf(kLevelProgress, -1, "構文解析 %d行目を完了", static_cast<int>(lex_.logLine_));
  Consume(1);
  return true;
}

bool LineScanner::TryKeyword(bool& handled) {
  Keyword kw = MatchKeyword(cur_.p, lex_.mhostSize_ != 0);
  if (kw.consumed == 0) return true;
  handled = true;
  if (!Emit(kw.kind, cur_.p, kw.consumed)) return false;
  switch (kw.kind) {
    case kTokBit:
    case kTokBinaryUsage:
    case kTokPackedUsage:
      lex_.entryMayEnd_ = 1;
      break;
    default:
      lex_.entryMayEnd_ = 0;
      break;
  }
  if (kw.expectsPicture) pictureExpected_ = true;
  Consume(kw.consumed);
  return true;
}

// SIGN [IS] LEADING|TRAILING [...SEPARATE]. The words may be split by any
// blanks or line ends; the token text is the words joined by single spaces.
bool LineScanner::TrySignPhrase(bool& handled) {
  Cursor c = cur_;
  c.atLineStart = false;
  char text[kTokenTextMax + 1];
  std::size_t length = 0;
  auto take = [&](std::size_t n) {
    if (length != 0 && length < kTokenTextMax) text[length++] = ' ';
    std::size_t room = kTokenTextMax - length;
    std::size_t copy = n < room ? n : room;
    std::memcpy(text + length, c.p, copy);
    length += copy;
    c.p += n;
    SkipSpaceAcrossLines(c);
  };
  if (StartsWithWord(c.p, "SIGN") && IsSeparator(c.p[4])) take(4);
  if (StartsWithWord(c.p, "IS") && IsSeparator(c.p[2])) take(2);
  TokenKind kind;
  Cursor phraseEnd = c;  // right after LEADING or TRAILING
  if (StartsWithWord(c.p, "LEADING") && EndsWord(c.p[7])) {
    kind = kTokSignLeading;
    phraseEnd.p += 7;
    take(7);
  } else if (StartsWithWord(c.p, "TRAILING") && EndsWord(c.p[8])) {
    kind = kTokSignTrailing;
    phraseEnd.p += 8;
    take(8);
  } else {
    return true;
  }
  std::size_t run = 0;
  while (c.p[run] != '\0' && !IsSeparator(c.p[run]) && c.p[run] != '.') ++run;
  if (run >= 8 && StartsWithWord(c.p + run - 8, "SEPARATE")) {
    if (length != 0 && length < kTokenTextMax) text[length++] = ' ';
    std::size_t copy = run < kTokenTextMax - length ? run : kTokenTextMax - length;
    std::memcpy(text + length, c.p, copy);
    length += copy;
    c.p += run;
  } else {
    // No SEPARATE: the sign is carried in the first or last digit. The
    // phrase ends after LEADING or TRAILING; what follows is scanned anew.
    c = phraseEnd;
    kind = kind == kTokSignLeading ? kTokSignLeadingEmbedded : kTokSignTrailingEmbedded;
  }
  handled = true;
  if (!Emit(kind, text, cp932::FitLength(text, length, kTokenTextMax))) return false;
  cur_ = c;
  cur_.lineHasToken = true;
  lex_.entryMayEnd_ = 1;
  return true;
}

// A level number of one or two digits, followed by a separator; one digit
// stands for its two-digit form.
bool LineScanner::TryLevelNumber(bool& handled) {
  const char* p = cur_.p;
  if (!IsDigit(p[0])) return true;
  const std::size_t digits = IsDigit(p[1]) ? 2 : 1;
  if (!IsSeparator(p[digits])) return true;
  const char level[2] = {digits == 1 ? '0' : p[0], p[digits - 1]};
  if (lex_.afterPeriod_) {
    handled = true;
    lex_.afterPeriod_ = 0;
    if (!Emit(kTokLevel, level, 2) || !Emit(kTokNumber, level, 2)) return false;
    lex_.entryMayEnd_ = 1;
    Consume(digits);
    return true;
  }
  if (lex_.entryMayEnd_ && StartsNextEntry(digits)) {
    // The previous entry lacked its period.
    handled = true;
    lex_.entryMayEnd_ = 0;
    if (!Emit(kTokCompletedPeriod, ".", 1)) return false;
    ++lex_.logLine_;
    if (!Emit(kTokLevel, level, 2)) return false;
    Consume(digits);
  }
  return true;
}

// Whether digits that follow an entry without its period start the next
// entry rather than being one more operand (VALUE 1 2, OCCURS 1 TO 5): they
// open their line, form a level number, and a name or a clause word follows.
bool LineScanner::StartsNextEntry(std::size_t digits) const {
  if (cur_.lineHasToken) return false;
  const int value = digits == 1 ? cur_.p[0] - '0' : (cur_.p[0] - '0') * 10 + (cur_.p[1] - '0');
  if (!IsLevelNumber(value)) return false;
  Cursor next = cur_;
  next.p += digits;
  next.atLineStart = false;
  SkipSpaceAcrossLines(next);
  const char c = *next.p;
  if (!(IsLetter(c) || IsSkipSign(c) || cp932::IsLeadByte(static_cast<unsigned char>(c)))) return false;
  return !((StartsWithWord(next.p, "THRU") && IsSeparator(next.p[4])) ||
           (StartsWithWord(next.p, "THROUGH") && IsSeparator(next.p[7])));
}

bool LineScanner::TryLiteral(bool& handled) {
  Literal lit = MatchLiteral(cur_.p);
  if (lit.consumed == 0) return true;
  handled = true;
  std::size_t length = lit.contentLength;
  if (lit.open) {
    // An open literal runs to the last significant column, not into the blanks past it.
    const std::size_t room = LineRoom(lit.content);
    if (length > room) length = room;
  }
  char text[kTokenTextMax + 1];
  const std::size_t stored = UndoubleQuotes(lit.content, length, lit.quote, text, kTokenTextMax);
  if (!Emit(lit.kind, text, stored)) return false;
  if (lit.open) open_ = OpenLiteral{true, lit.quote, lex_.tokens_.size() - 1};
  lex_.entryMayEnd_ = 1;
  Consume(lit.consumed);
  return true;
}

// Bytes from p to the last significant column of its line (no limit: all).
std::size_t LineScanner::LineRoom(const char* p) const {
  if (lex_.lineMaxLength_ <= 0) return static_cast<std::size_t>(-1);
  const char* limit = cur_.lineStart + lex_.lineMaxLength_;
  return p < limit ? static_cast<std::size_t>(limit - p) : 0;
}

// A continuation line of an open literal: after the indicator and blanks, a
// quote, then more of the literal. Any other continuation line is skipped.
void LineScanner::ContinueLiteral() {
  const char* q = cur_.p + 1;
  while (IsBlank(*q)) ++q;
  if (*q != open_.quote) {
    open_.active = false;
    while (*cur_.p != '\0' && *cur_.p != '\n') ++cur_.p;
    return;
  }
  const LiteralContent rest = ScanLiteralContent(q + 1, open_.quote);
  std::size_t length = rest.length;
  if (!rest.closed && length > LineRoom(q + 1)) length = LineRoom(q + 1);
  AppendToLiteral(q + 1, length);
  open_.active = !rest.closed;
  cur_.p = q + 1 + rest.consumed;
}

void LineScanner::AppendToLiteral(const char* content, std::size_t length) {
  CBLTOKEN& t = lex_.tokens_[open_.token];
  const auto have = static_cast<std::size_t>(t.Length);
  // The longer literal is kept anew; continued literals are rare.
  char text[kTokenTextMax + 1];
  std::memcpy(text, t.Text.c_str(), have);
  const std::size_t added = UndoubleQuotes(content, length, open_.quote, text + have, kTokenTextMax - have);
  try {
    t.Text = lex_.tokenTexts_.Keep(std::string_view(text, have + added));
    t.Length = static_cast<std::int32_t>(have + added);
  } catch (const std::bad_alloc&) {
    // Out of memory: the literal keeps what it had; the next allocation reports it.
  }
}

bool LineScanner::TryNumber(bool& handled) {
  if (lex_.afterPeriod_) return true;
  std::size_t n = NumberLength(cur_.p);
  if (n == 0) return true;
  // A data name may begin with digits (1ST-NAME): then it is a word.
  char after = cur_.p[n];
  if (IsDigit(cur_.p[0]) && (IsLetter(after) || cp932::IsLeadByte(static_cast<unsigned char>(after)))) return true;
  handled = true;
  if (!Emit(kTokNumber, cur_.p, n)) return false;
  lex_.entryMayEnd_ = 1;
  Consume(n);
  return true;
}

bool LineScanner::TryWord(bool& handled) {
  char c = *cur_.p;
  bool startsWord = IsLetter(c) || IsSkipSign(c) || cp932::IsLeadByte(static_cast<unsigned char>(c)) ||
                    (!lex_.afterPeriod_ && IsDigit(c));
  if (!startsWord) return true;
  if (StartsWithWord(cur_.p, "COPY") && IsSeparator(cur_.p[4])) {
    lex_.ReportfAt(kLevelError, Here(), "COPY句がネストされています 解析は不可能です [%s]",
                   lex_.SourceTitle(position_).c_str());
    return UnparseableAt();
  }
  std::size_t n = WordLength(cur_.p);
  handled = true;
  const std::string_view word(cur_.p, n);
  for (const char* listing : kListingWords) {
    if (!cp932::EqualNoCase(word, listing)) continue;
    Consume(n + (cur_.p[n] == '.' ? 1 : 0));  // nothing of the entries: not even its period
    return true;
  }
  if (!Emit(kTokWord, cur_.p, n)) return false;
  // Words that still await their operand: digits after them are no level number.
  const bool awaitsOperand =
      cp932::EqualNoCase(word, "TO") || cp932::EqualNoCase(word, "THRU") || cp932::EqualNoCase(word, "THROUGH");
  lex_.entryMayEnd_ = awaitsOperand ? 0 : 1;
  Consume(n);
  return true;
}

bool LineScanner::TrySync(bool& handled) {
  std::size_t n = MatchSync(cur_.p);
  if (n == 0) return true;
  handled = true;
  if (!Emit(kTokSync, cur_.p, n)) return false;
  lex_.entryMayEnd_ = 1;
  Consume(n);
  return true;
}

}  // namespace rosk
