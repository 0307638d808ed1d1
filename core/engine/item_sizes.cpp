/*
 * Turns a picture and a usage into class bits, digit counts and a byte size. SizeItem drives the
 * work for one item: AnalysePicture splits the picture at its decimal point, counts both sides
 * with PositionCount and takes the scale from the P symbols, then UsageSize converts the display
 * size for bit, binary and packed usages. Nothing is kept between calls, and an unreadable
 * repetition factor travels back as a flag instead of stopping the work.
 */
#include "engine/item_sizes.h"

#include <cstring>
#include <string_view>

#include "engine/usage_words.h"
#include "text/cp932.h"

namespace rosk {

namespace {

using cp932::ToUpperAscii;

// Positions one symbol occupies. P, S and V are scaling, sign and assumed
// point: they occupy nothing; the printed point is counted by the caller.
constexpr std::uint32_t SymbolPositions(char c) {
  switch (ToUpperAscii(c)) {
    case '9': case 'X': case 'A': case 'B': case 'N': case 'G': case 'J': case 'Z':
    case '0': case '/': case ',': case '+': case '-': case '*': case '$': case '\\':
    case '1': case 'E':
      return 1;
    default:
      return 0;
  }
}

}  // namespace

// The first symbol alone decides: S9(4) is signed numeric, and XX9 is character although a 9
// follows.
std::uint32_t PictureClassBits(const char* picture) {
  switch (ToUpperAscii(picture[0])) {
    case '9': case '1': case 'Z': case '*': case '$': case '\\': case 'P': case 'V': case '.':
      return kFlagNumeric | kFlagUnsigned;
    case 'S': case '-': case '+':
      return kFlagNumeric | kFlagSigned;
    case 'X': case 'B': case 'A':
      return kFlagCharacter;
    case 'N': case 'J': case 'G':
      return kFlagCharacter | kFlagDoubleByte;
    default:
      return kFlagUnknownPicture;
  }
}

// badRepeat is set here but not cleared, so one flag can gather several calls; the caller starts
// it at false. On a bad factor the count so far is returned and the rest of the text is not read.
std::uint32_t PositionCount(const char* text, std::size_t length, bool& badRepeat) {
  std::uint64_t count = 0;
  char previous = '\0';
  for (std::size_t i = 0; i < length; ++i) {
    char c = text[i];
    // In 9(5) the 9 has already given 1 and the factor adds 4, making 5; in S9(4) the S gives
    // nothing and the total is 4.
    if (c == '(') {
      std::size_t close = i + 1;
      std::uint64_t n = 0;
      std::size_t digits = 0;
      bool number = true;
      while (close < length && text[close] != ')') {
        if (text[close] < '0' || text[close] > '9' || ++digits > 9) number = false;
        if (number) n = n * 10 + static_cast<std::uint64_t>(text[close] - '0');
        ++close;
      }
      if (close >= length || digits == 0 || !number || n == 0) {
        badRepeat = true;
        return static_cast<std::uint32_t>(count);
      }
      // The symbol before the factor was counted once already; it repeats n times in all.
      count += (n - 1) * SymbolPositions(previous);
      i = close;
      continue;
    }
    // CR and DB are counted as pairs, because letter by letter CR would give 0 and DB 1. Clearing
    // previous keeps a factor after the pair from repeating a letter.
    if ((ToUpperAscii(c) == 'C' && i + 1 < length && ToUpperAscii(text[i + 1]) == 'R') ||
        (ToUpperAscii(c) == 'D' && i + 1 < length && ToUpperAscii(text[i + 1]) == 'B')) {
      count += 2;
      previous = '\0';
      ++i;
      continue;
    }
    count += SymbolPositions(c);
    previous = c;
  }
  // The sum is held in 64 bits so that large factors cannot wrap before this test; a total over
  // the limit becomes 0 and is flagged.
  if (count > 0x3FFFFFFF) {
    badRepeat = true;
    count = 0;
  }
  return static_cast<std::uint32_t>(count);
}

namespace {

// The P positions of a picture (repetition factors counted), and whether
// they stand left of its digits: a P before the first 9 scales the value
// down, one after the last scales it up.
std::int32_t ScaleOf(const char* picture, std::size_t length) {
  std::uint64_t count = 0;
  bool left = false, digitSeen = false;
  for (std::size_t i = 0; i < length; ++i) {
    const char c = ToUpperAscii(picture[i]);
    if (c == '(') {
      const std::size_t close = std::string_view(picture, length).find(')', i);
      if (close == std::string_view::npos) break;
      // The P was counted when it was met, so its factor adds n - 1; factors of other symbols are
      // skipped.
      if (i > 0 && ToUpperAscii(picture[i - 1]) == 'P') {
        std::uint64_t n = 0;
        for (std::size_t k = i + 1; k < close && n < 0x3FFFFFFF; ++k)
          if (picture[k] >= '0' && picture[k] <= '9') n = n * 10 + static_cast<std::uint64_t>(picture[k] - '0');
        if (n > 0) count += n - 1;
      }
      i = close;
      continue;
    }
    if (c == 'P') {
      if (!digitSeen) left = true;
      ++count;
    } else if (c == '9') {
      digitSeen = true;
    }
  }
  if (count > 0x3FFFFFFF) count = 0x3FFFFFFF;
  // P(3)9 gives -3 and 9P(2) gives 2.
  return left ? -static_cast<std::int32_t>(count) : static_cast<std::int32_t>(count);
}

}  // namespace

PictureInfo AnalysePicture(const char* picture) {
  PictureInfo info{};
  std::size_t length = std::strlen(picture);
  if (length == 0) return info;
  info.flags = PictureClassBits(picture);
  const char* point = std::strchr(picture, 'V');
  if (point == nullptr) point = std::strchr(picture, 'v');
  if (point == nullptr) point = std::strchr(picture, '.');
  std::size_t integerLength = length;
  if (point != nullptr) {
    info.flags |= kFlagDecimalPoint;
    integerLength = static_cast<std::size_t>(point - picture);
    const char* after = point + 1;
    // S9(5)V99 splits into 5 and 2 positions, size 7. ZZ9.99 splits into 3 and 3, size 6, because
    // the printed point is counted with the decimals.
    info.decDigits = static_cast<std::int32_t>(PositionCount(after, std::strlen(after), info.badRepeat)) +
                     (*point == '.' ? 1 : 0);
  }
  std::uint32_t g = PositionCount(picture, integerLength, info.badRepeat);
  std::uint32_t e = g + static_cast<std::uint32_t>(info.decDigits);
  if (info.flags & kFlagDoubleByte) e *= 2;
  info.displaySize = e;
  info.intDigits = static_cast<std::int32_t>(e) - info.decDigits;
  if (info.flags & kFlagNumeric) info.scale = ScaleOf(picture, length);
  return info;
}

std::uint32_t UsageSize(TokenKind kind, const char* word, std::uint32_t s, bool alphanumeric,
                        std::uint32_t pointerSize) {
  const UsageWord* usage = FindUsage(word);
  switch (kind) {
    case kTokBit:
      return (s + 7) / 8;
    case kTokPackedUsage:
      // Two digits share a byte, and the ordinary form adds a half-byte for the sign: 4 digits
      // take 3 bytes, or 2 when unsigned; 5 digits take 3 either way.
      return usage != nullptr && usage->usage == UsageClass::kUnsignedPacked ? (s + 1) / 2 : s / 2 + 1;
    case kTokBinaryUsage:
      return usage != nullptr ? UsageBytes(*usage, s, alphanumeric, pointerSize) : s;
    default:
      return s;
  }
}

// TypeDef, UsageKind, Compress and the SIGN flags must be final before the call. The item is
// filled even when the result is false, and bits in TypeFlags are added, not removed.
bool SizeItem(CBLITEM& item, std::uint32_t pointerSize) {
  PictureInfo pic = AnalysePicture(item.TypeDef);
  if (item.TypeDef[0] != '\0') item.TypeFlags |= pic.flags;
  item.IntDigits = pic.intDigits;
  item.DecDigits = pic.decDigits;
  item.Scale = pic.scale;
  std::uint32_t size = pic.displaySize;
  const bool alphanumeric = (pic.flags & kFlagCharacter) != 0;
  switch (item.UsageKind) {
    case kUsageBit:
      size = UsageSize(kTokBit, item.Compress, size, alphanumeric, pointerSize);
      break;
    case kUsageBinary:
      size = UsageSize(kTokBinaryUsage, item.Compress, size, alphanumeric, pointerSize);
      break;
    case kUsagePacked:
      size = UsageSize(kTokPackedUsage, item.Compress, size, alphanumeric, pointerSize);
      break;
    default:
      // A separate sign takes a position of its own; only a signed picture has one.
      if ((item.TypeFlags & (kFlagSignLeadingSeparate | kFlagSignTrailingSeparate)) && (pic.flags & kFlagSigned))
        ++size;
      break;
  }
  // A usage that needs no picture makes a number of its own.
  const UsageWord* usage = item.UsageKind != kUsageDisplay ? FindUsage(item.Compress) : nullptr;
  // Without a picture AnalysePicture gave no class bits, so the sign has to come from the usage
  // word.
  if (usage != nullptr && item.TypeDef[0] == '\0' && IsSizedWithoutPicture(usage->usage))
    item.TypeFlags |= kFlagNumeric | (IsSignedUsage(*usage, item.Compress) ? kFlagSigned : kFlagUnsigned);
  item.TypeSize = size;
  return !pic.badRepeat;
}

}  // namespace rosk
