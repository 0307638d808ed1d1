// The three records the engine produces and the rest of the program reads,
// and the options one analysis run takes. Plain, zero-initialised structures;
// text fields are NUL-terminated CP932.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/file_path.h"

namespace rosk {

struct CBLSRC {
  std::int32_t OrderNo;
  char Path[260];         // the file's name to show; what CP932 lacks shows as the substitute
  char* Text;             // size+1 bytes, NUL-terminated; owned by the source list
  std::uint32_t Size;
  char Label[260];
  std::uint64_t SourceKind;
  platform::FilePath File;       // the name the text is read from; empty for edited code
  platform::FilePath LabelFile;  // the file the label names (a FORM definition), or empty
};

enum SourceKindCode : std::uint64_t {
  kSourceFile = 0,
  kSourceForm = 1,
  kSourceEdited = 2,
};

enum TokenKind : std::uint8_t {
  kTokLevel = 1,
  kTokWord = 2,
  kTokPic = 3,
  kTokPicture = 4,
  kTokRedefines = 5,
  kTokOccurs = 6,
  kTokIndexed = 7,
  kTokValue = 8,
  kTokBit = 9,
  kTokBinaryUsage = 16,
  kTokPackedUsage = 17,
  kTokNumber = 18,
  kTokAlnumLiteral = 19,
  kTokHexLiteral = 20,
  kTokNationalLiteral = 21,
  kTokTimesBy = 22,
  kTokSync = 23,
  kTokPeriod = 24,
  kTokSignLeading = 25,
  kTokSignLeadingEmbedded = 26,   // SIGN [IS] LEADING without SEPARATE: the sign in the first digit
  kTokSignTrailingEmbedded = 27,  // SIGN [IS] TRAILING without SEPARATE: the sign in the last digit
  kTokSignTrailing = 32,
  kTokComment = 33,
  kTokCompletedPeriod = 34,
  kTokEnd = 128,
};

// A text of a token or an item: NUL-terminated CP932 kept by the run that
// made it (an item's texts once per source entry, shared by the copies of an
// OCCURS entry), read as a C string. The zero value reads as the empty text.
struct StoredText {
  const char* text;
  operator const char*() const { return text != nullptr ? text : ""; }
  operator std::string_view() const { return c_str(); }
  friend bool operator==(StoredText a, std::string_view b) { return std::string_view(a.c_str()) == b; }
  friend bool operator==(StoredText a, const char* b) { return std::string_view(a.c_str()) == b; }
  friend std::string operator+(std::string a, StoredText b) { return a += b.c_str(); }
  const char* c_str() const { return text != nullptr ? text : ""; }
};

inline constexpr int kTokenTextMax = 128;  // bytes of CBLTOKEN::Text at most

struct CBLTOKEN {
  std::int32_t SourceNo;  // -1 for the end token
  std::uint32_t PhyLine;
  std::uint32_t LogLine;
  std::uint8_t Kind;
  StoredText Text;  // at most kTokenTextMax bytes, kept by the scan
  std::int32_t Length;
};

enum TypeFlagBits : std::uint32_t {
  kFlagNumeric = 0x0001,
  kFlagUnsigned = 0x0004,
  kFlagSigned = 0x0008,
  kFlagCharacter = 0x0010,
  kFlagDoubleByte = 0x0020,
  kFlagDecimalPoint = 0x0040,
  kFlagCompressed = 0x0080,
  kFlagSignLeadingSeparate = 0x0100,
  kFlagSignTrailingSeparate = 0x0200,
  kFlagSignLeading = 0x0400,   // SIGN LEADING without SEPARATE: overpunched first digit
  kFlagSignTrailing = 0x0800,  // SIGN TRAILING without SEPARATE, as a signed picture has it anyway
  kFlagSynchronized = 0x1000,  // SYNC or SYNCHRONIZED: binary items start on their boundary
  kFlagUnknownPicture = 0x8000,
};

// The flags a SIGN clause sets.
inline constexpr std::uint32_t kFlagSignClauses =
    kFlagSignLeadingSeparate | kFlagSignTrailingSeparate | kFlagSignLeading | kFlagSignTrailing;

enum UsageKindCode : std::uint8_t {
  kUsageDisplay = 0,
  kUsageBinary = 1,
  kUsagePacked = 2,
  kUsageBit = 3,
};

enum CompletionCode : std::int32_t {
  kCompletionNone = 0,
  kCompletionPeriod = 1,
  kCompletionGroup = 2,
  kCompletionFiller = 3,
  kCompletionDropped = 4,
};


// Bytes a text field takes at most, terminating NUL included.
inline constexpr std::size_t kItemTextMax = 128;
inline constexpr std::size_t kItemCommentMax = 1024;

struct CBLITEM {
  std::int32_t SourceNo;
  std::uint32_t PhyLine;
  std::uint32_t LogLine;
  std::uint32_t Level;
  std::int32_t IsGroup;
  std::int32_t GroupNo;
  std::int32_t StructLevel;
  StoredText Descriptor;
  StoredText TypeDef;
  std::uint32_t TypeSize;
  std::int32_t TypePos;
  std::uint32_t TypeFlags;
  std::int32_t HasOccurs;
  StoredText OccursIndexed;
  std::int32_t OccursCount;
  std::int32_t OccursIndex;
  std::uint32_t OccursGroup;
  std::int32_t OccursSeq;
  std::int32_t HasRedefines;
  StoredText Redefines;
  std::int32_t RedefinedIndex;
  std::uint32_t RedefinesGroup;
  std::int32_t RedefinesSeq;
  std::uint8_t UsageKind;
  StoredText Compress;
  StoredText Value;
  StoredText ValueEx;
  std::int32_t IntDigits;
  std::int32_t DecDigits;
  std::int32_t Scale;  // P positions: > 0 on the right (value x 10^Scale), < 0 on the left (that many zeros after the point)
  StoredText Comment;
  std::int32_t Completion;
};

// Totals of one semantic run.
struct RunTotals {
  std::int32_t RecordSize;
  std::int32_t GroupCount;
  std::int32_t OccursCount;
  std::int32_t RedefinesCount;
  std::uint32_t HighestLevel;
  std::uint32_t LowestLevel;
  std::int32_t FindingCount;
};

inline constexpr std::int32_t kDefaultPointerSize = 8;  // the 64-bit platforms this program runs on

// Options one run takes from the settings (section "AnalisysCore").
struct AnalysisOptions {
  std::int32_t SeqLength = 6;
  std::int32_t LineMaxLength = 0;
  std::int32_t MHostSize = 0;
  char SkipSigns[6] = {'#', 0, 0, 0, 0, 0};  // ErrorSkipSign1..5 side by side
  std::int32_t Comp1Byte = 0;
  std::int32_t UseCodeChecker = 1;
  std::int32_t PointerSize = kDefaultPointerSize;  // bytes of a POINTER and the other pointers: 4 or 8
};

}  // namespace rosk
