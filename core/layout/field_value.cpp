/*
 * Turns the bytes of one field in a record into display text, at most kMaxChars characters and a
 * NUL. RenderFieldValue works out the item's usage anew at each call. PlanValue does that part
 * once, and RenderPlannedValue then reuses the plan for record after record, going back to
 * RenderFieldValue for the cases a plan does not cover. Both ways end in the same routines for
 * packed, binary, display and character data, so a change in one of those shows in both. Every
 * text buffer passed in must hold kValueTextSize bytes.
 */
#include "layout/field_value.h"

#include <array>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <system_error>

#include "engine/usage_words.h"
#include "text/cp932.h"

namespace rosk {

namespace {

// One byte of the buffer is kept back for the terminating NUL.
constexpr std::size_t kMaxChars = kValueTextSize - 1;

// Appends to a value text, dropping whatever would not fit in 259
// characters; terminates the text when it goes out of scope.
class TextOut {
 public:
  explicit TextOut(char* text) : text_(text) { text_[0] = '\0'; }
  // Writes to the caller's buffer, so the buffer must outlive this object. n_ is at most
  // kMaxChars, which leaves room for the NUL.
  ~TextOut() { text_[n_] = '\0'; }
  TextOut(const TextOut&) = delete;
  TextOut& operator=(const TextOut&) = delete;

  void Put(char c) {
    if (n_ < kMaxChars) text_[n_++] = c;
  }
  void Put(const char* s, std::size_t len) {
    // n_ does not pass kMaxChars, so this subtraction cannot wrap round.
    std::size_t room = kMaxChars - n_;
    if (len > room) len = room;
    std::memcpy(text_ + n_, s, len);
    n_ += len;
  }
  void Repeat(char c, std::size_t count) {
    std::size_t room = kMaxChars - n_;
    if (count > room) count = room;
    std::memset(text_ + n_, c, count);
    n_ += count;
  }
  // The length without the NUL. Callers return it while the object still lives; the destructor
  // ends the text just after.
  std::size_t Size() const { return n_; }

 private:
  char* text_;
  std::size_t n_ = 0;
};

// Digits with a point before the last d of them (d < m), or "0." and zeros
// in front when there are not more digits than decimals.
void PutWithPoint(TextOut& out, const char* digits, std::size_t m, std::size_t d) {
  // "12345" with d = 2 gives "123.45"; "5" with d = 3 gives "0.", two zeros and the digit,
  // "0.005". With d equal to m no zeros are added: "12" gives "0.12".
  if (d < m) {
    out.Put(digits, m - d);
    out.Put('.');
    out.Put(digits + m - d, d);
  } else {
    out.Put("0.", 2);
    out.Repeat('0', d - m);
    out.Put(digits, m);
  }
}

// Each byte of packed decimal as its two digit characters, and whether both
// nibbles are digits.
struct PackedPair {
  // A nibble above 9 gives a character past '9' (0x1A becomes "1:"), so chars may be shown only
  // when valid is true.
  char chars[2];
  bool valid;
};

// Built at compile time, so the digit loop in PackedText needs one lookup a byte.
constexpr auto kPackedPairs = [] {
  std::array<PackedPair, 256> t{};
  for (unsigned b = 0; b < 256; ++b)
    t[b] = {{static_cast<char>('0' + (b >> 4)), static_cast<char>('0' + (b & 0x0Fu))}, (b >> 4) <= 9 && (b & 0x0Fu) <= 9};
  return t;
}();

// A number's digits (maybe after a "-") with the point before the last d.
void PutPlaced(TextOut& out, const char* digits, std::size_t len, int d) {
  if (d <= 0) {
    out.Put(digits, len);
    return;
  }
  // The minus is taken off first so that it is not counted as a digit: "-5" with d = 2 becomes
  // "-0.05".
  if (len > 0 && digits[0] == '-') {
    out.Put('-');
    ++digits;
    --len;
  }
  PutWithPoint(out, digits, len, static_cast<std::size_t>(d));
}

// A digit that carries the sign ("{", "A"-"I" positive; "}", "J"-"R"
// negative) becomes the plain digit; true when the sign was negative. Any
// other character stays and counts as positive.
bool TakeOverpunch(char& digit) {
  // Changes the character in place, so the caller must pass a copy of the data. 'L' becomes '3'
  // and returns true; 'C' becomes '3' and returns false.
  if (digit == '{') {
    digit = '0';
  } else if (digit >= 'A' && digit <= 'I') {
    digit = static_cast<char>('1' + (digit - 'A'));
  } else if (digit == '}') {
    digit = '0';
    return true;
  } else if (digit >= 'J' && digit <= 'R') {
    digit = static_cast<char>('1' + (digit - 'J'));
    return true;
  }
  return false;
}

// Only display digits depend on this test. Packed and binary values place their point by the
// decimal count alone.
bool HasAssumedPoint(const char* typeDef) { return std::strpbrk(typeDef, "Vv") != nullptr; }

// PlanValue stores these values in a byte of the plan and RenderPlannedValue casts them back.
enum class BinaryUsage { kStandard, kNative, kFloat, kAddress };

// Which binary usage the word as written names. BINARY, COMP, COMP-4, COMP-X
// and their long forms are the standard (big-endian on most compilers)
// kind; COMP-5, the fixed-size binaries and INDEX are the machine's own.
BinaryUsage ClassifyBinaryUsage(const char* word) {
  const UsageWord* usage = FindUsage(word);
  // An unknown word counts as standard, so it is read big-endian when the byte order goes by
  // usage.
  if (usage == nullptr) return BinaryUsage::kStandard;
  switch (usage->usage) {
    case UsageClass::kNativeBinary:
    case UsageClass::kFixedBinary:
    case UsageClass::kIndex:
      return BinaryUsage::kNative;
    case UsageClass::kFloatShort:
    case UsageClass::kFloatLong:
      return BinaryUsage::kFloat;
    case UsageClass::kPointer:
      return BinaryUsage::kAddress;
    default:
      return BinaryUsage::kStandard;
  }
}

// Builds the value from its most significant byte down: 01 02 is 258 big-endian and 513
// little-endian. Sizes above 8 would push the first bytes out of the result, so callers check the
// size before.
std::uint64_t ReadUnsigned(const unsigned char* field, std::uint32_t size, bool bigEndian) {
  std::uint64_t v = 0;
  if (bigEndian) {
    for (std::uint32_t i = 0; i < size; ++i) v = (v << 8) | field[i];
  } else {
    for (std::uint32_t i = size; i-- > 0;) v = (v << 8) | field[i];
  }
  return v;
}

template <class T>
void PutNumber(TextOut& out, T value) {
  // 32 characters are enough for the shortest form of any float or double, so the conversion's
  // error code is not looked at.
  char buffer[32];
  std::to_chars_result r = std::to_chars(buffer, buffer + sizeof buffer, value);
  out.Put(buffer, static_cast<std::size_t>(r.ptr - buffer));
}

// Shortest text that reads back to the same value.
void PutFloat(TextOut& out, const unsigned char* field, std::uint32_t size, bool bigEndian) {
  std::uint64_t bits = ReadUnsigned(field, size, bigEndian);
  // Expects 4 or 8 bytes, which BinaryText checks. ReadUnsigned has already settled the byte
  // order, so the bits can be copied straight into the float or double.
  if (size == 4) {
    float f;
    auto narrow = static_cast<std::uint32_t>(bits);
    std::memcpy(&f, &narrow, sizeof f);
    PutNumber(out, f);
  } else {
    double d;
    std::memcpy(&d, &bits, sizeof d);
    PutNumber(out, d);
  }
}

std::size_t RenderCharacters(const CBLITEM& item, const unsigned char* field, std::uint32_t size, char* text) {
  const char* bytes = reinterpret_cast<const char*>(field);
  std::size_t n = cp932::FitLength(bytes, size, kMaxChars);
  // The text ends at the first NUL. This comes before the trailing blanks are dropped, so blanks
  // in front of the NUL are at the end of the text by then.
  const void* zero = std::memchr(bytes, '\0', n);
  if (zero != nullptr) n = static_cast<std::size_t>(static_cast<const char*>(zero) - bytes);
  n = cp932::WithoutTrailingBlanks(bytes, n, (item.TypeFlags & kFlagDoubleByte) != 0);
  std::memcpy(text, bytes, n);
  text[n] = '\0';
  return n;
}

// A display item of host data, off the common path: text in a host code
// page, or zoned digits with EBCDIC signs, whose non-digit bytes show as
// the data's own characters (plain EBCDIC when the text is CP932).
[[gnu::noinline]] int RenderHostDisplay(const CBLITEM& item, const unsigned char* field, std::uint32_t size,
                                        const ValueSettings& settings, char* text, ValueNotes* notes) {
  // settings.Encoding is dereferenced here, so a character item may come this way only with an
  // encoding set; RenderFieldValue sees to that.
  if (item.TypeFlags & kFlagCharacter)
    return RenderHostText(item, field, size, *settings.Encoding, text, notes, settings.Gaiji);
  // Looked up on the first call and kept. It serves zoned digits with EBCDIC signs in data whose
  // text has no host encoding.
  static const host::HostCodePage* const kPlain = host::FindHostCodePage("ibm037");
  return RenderEbcdicZoned(item, field, size, (settings.Encoding != nullptr ? settings.Encoding : kPlain)->single,
                           text);
}

}  // namespace

bool AlignsValueRight(const CBLITEM& item) { return !item.IsGroup && (item.TypeFlags & kFlagNumeric) != 0; }

int PlaceDecimalPoint(const char* digits, int d, char* text) {
  // This empties `text` before `digits` is measured, so the two must not be the same buffer.
  TextOut out(text);
  PutPlaced(out, digits, std::strlen(digits), d);
  return 1;
}

namespace {

// Display digits; the text's length is returned.
std::size_t DisplayDigitsText(std::uint32_t flags, std::int32_t dec, bool assumedPoint, const unsigned char* field,
                      std::uint32_t size, char* text) {
  // A copy, because TakeOverpunch overwrites the digit that carries the sign and the record must
  // stay as it is.
  char digits[kValueTextSize];
  std::size_t n = size < kMaxChars ? size : kMaxChars;
  std::memcpy(digits, field, n);
  // A NUL byte ends the digits.
  if (const void* zero = std::memchr(digits, '\0', n)) n = static_cast<std::size_t>(static_cast<const char*>(zero) - digits);

  char* d = digits;
  bool negative = false;
  // Separate signs are tested first and plain kFlagSigned last, so an item that has several of
  // these flags takes its sign from the more specific place. In a separate sign byte only '-'
  // makes the value negative.
  if (flags & kFlagSignLeadingSeparate) {
    if (n > 0) {
      negative = d[0] == '-';
      ++d;
      --n;
    }
  } else if (flags & kFlagSignTrailingSeparate) {
    if (n > 0) {
      negative = d[n - 1] == '-';
      --n;
    }
  } else if (flags & kFlagSignLeading) {
    if (n > 0) negative = TakeOverpunch(d[0]);
  } else if (flags & kFlagSigned) {
    // Signed "1234}" becomes "12340" and negative; with two decimals and an assumed point the text
    // is "-123.40".
    if (n > 0) negative = TakeOverpunch(d[n - 1]);
  }

  TextOut out(text);
  if (negative) out.Put('-');
  if (assumedPoint && dec > 0 && static_cast<std::size_t>(dec) < n)
    PutWithPoint(out, d, n, static_cast<std::size_t>(dec));
  else
    out.Put(d, n);
  return out.Size();
}

// Searches the usage words by text, which is why PlanValue keeps the answer in the plan.
bool IsUnsignedPacked(const char* word) {
  const UsageWord* usage = FindUsage(word);
  return usage != nullptr && usage->usage == UsageClass::kUnsignedPacked;
}

// Packed decimal; the result, and the text's length in `length`.
int PackedText(std::int32_t intDigits, std::int32_t decDigits, bool unsignedPacked, const unsigned char* field,
               std::uint32_t size, char* text, std::size_t& length) {
  TextOut out(text);
  length = 0;
  // An empty field gives an empty text and counts as success. The return also protects the read of
  // the last byte, field[size - 1], further down.
  if (size == 0) return 1;

  char digits[kValueTextSize];
  std::size_t n = 0;
  bool valid = true;
  if (unsignedPacked) {
    // COMP-6: every nibble a digit, no sign; only the digits kept are checked.
    for (std::uint32_t i = 0; i < size && n < kMaxChars; ++i) {
      const unsigned byte = field[i];
      const unsigned nibbles[2] = {byte >> 4u, byte & 0x0Fu};
      for (unsigned nibble : nibbles) {
        // The limit is odd, so it can fall between the two nibbles of a byte: of the 260 nibbles
        // in 130 bytes the last is dropped.
        if (n == kMaxChars) break;
        valid = valid && nibble <= 9;
        digits[n++] = static_cast<char>('0' + nibble);
      }
    }
  } else if (2 * static_cast<std::size_t>(size) - 1 <= kMaxChars) {
    // Every digit fits: two a byte, the last byte's high nibble, its sign.
    for (std::uint32_t i = 0; i + 1 < size; ++i) {
      // No limit check is needed in this loop: the branch takes at most 130 bytes, and their 2 *
      // 130 - 1 = 259 digits just fit.
      const PackedPair& pair = kPackedPairs[field[i]];
      digits[n] = pair.chars[0];
      digits[n + 1] = pair.chars[1];
      n += 2;
      valid = valid && pair.valid;
    }
    // The low nibble of the last byte is the sign, not a digit: 12 34 5C holds the digits 12345
    // and the sign C.
    const unsigned high = field[size - 1] >> 4;
    valid = valid && high <= 9;
    digits[n++] = static_cast<char>('0' + high);
  } else {
    // Only the first 259 digits are kept, and only they are checked.
    for (std::uint32_t i = 0; i < size && n < kMaxChars; ++i) {
      unsigned high = field[i] >> 4;
      valid = valid && high <= 9;
      digits[n++] = static_cast<char>('0' + high);
      // This branch has 131 bytes or more, so the limit is met at the high nibble of the 130th
      // byte: 2 * 129 + 1 = 259.
      if (i + 1 == size || n == kMaxChars) break;
      unsigned low = field[i] & 0x0Fu;
      valid = valid && low <= 9;
      digits[n++] = static_cast<char>('0' + low);
    }
  }
  // Unsigned packed data gets a made-up positive sign so that it passes the test below and shows
  // no minus. Otherwise the sign comes from the real last byte, even when digits were cut.
  const unsigned sign = unsignedPacked ? 0x0Fu : field[size - 1] & 0x0Fu;
  if (!valid || sign < 0x0A) {
    out.Put("<INVALID COMP-3>", 16);
    length = out.Size();
    return 0;
  }

  const char* d = digits;
  // Whole bytes can hold one digit more than the item declares. With four declared digits, 01 23
  // 4C holds 01234 and the first is dropped, giving "1234". A declared count of 0 or less keeps
  // all digits.
  const long declared = static_cast<long>(intDigits) + decDigits;
  if (declared > 0 && n > static_cast<std::size_t>(declared)) {
    d += n - static_cast<std::size_t>(declared);
    n = static_cast<std::size_t>(declared);
  }
  // B and D are negative; the other sign nibbles, A, C, E and F, count as positive.
  if (sign == 0x0B || sign == 0x0D) out.Put('-');
  if (decDigits <= 0)
    out.Put(d, n);
  else
    PutWithPoint(out, d, n, static_cast<std::size_t>(decDigits));
  length = out.Size();
  return 1;
}

bool BigEndianFor(BinaryUsage usage, int byteOrder) {
  // A fixed big-endian order applies to all usages. When the order goes by usage, only the
  // standard kind is big-endian; native, float and address values are read little-endian.
  return byteOrder == kByteOrderBig || (byteOrder == kByteOrderByUsage && usage == BinaryUsage::kStandard);
}

// A binary value; the text's length is returned.
std::size_t BinaryText(BinaryUsage usage, bool bigEndian, bool isSigned, std::int32_t decDigits,
                       const unsigned char* field, std::uint32_t size, char* text) {
  if (usage == BinaryUsage::kFloat && (size == 4 || size == 8)) {
    TextOut out(text);
    PutFloat(out, field, size, bigEndian);
    return out.Size();
  }
  // Sizes that fit no number show as a mark with the byte count, such as "<BINARY:16Byte>". From
  // here on the size is 1 to 8, which ReadUnsigned and the shift below rely on.
  if (size == 0 || size > 8 || usage == BinaryUsage::kFloat)
    return static_cast<std::size_t>(std::snprintf(text, kValueTextSize, "<BINARY:%uByte>", size));

  const std::uint64_t raw = ReadUnsigned(field, size, bigEndian);
  // Padded with zeros to two digits a byte: the value 1A2B in 4 bytes shows as 0x00001a2b.
  if (usage == BinaryUsage::kAddress) {
    // An address, in hexadecimal as GnuCOBOL displays one.
    return static_cast<std::size_t>(std::snprintf(text, kValueTextSize, "0x%0*llx", static_cast<int>(2 * size),
                                                  static_cast<unsigned long long>(raw)));
  }
  char digits[24];
  std::to_chars_result r;
  if (isSigned) {
    // Moves the field's top bit up to bit 63 and back, so that the sign fills the upper bits. FF
    // FE in 2 bytes is shifted by 48 and comes out as -2, or "-0.02" with two decimals.
    const unsigned shift = 64 - 8 * size;
    r = std::to_chars(digits, digits + sizeof digits, static_cast<std::int64_t>(raw << shift) >> shift);
  } else {
    r = std::to_chars(digits, digits + sizeof digits, raw);
  }
  TextOut out(text);
  PutPlaced(out, digits, static_cast<std::size_t>(r.ptr - digits), decDigits);
  return out.Size();
}

}  // namespace

// Succeeds whatever the bytes are: characters that are not digits are copied into the text.
int RenderZoned(const CBLITEM& item, const unsigned char* field, std::uint32_t size, char* text) {
  DisplayDigitsText(item.TypeFlags, item.DecDigits, HasAssumedPoint(item.TypeDef), field, size, text);
  return 1;
}

// Returns 0 when a nibble is wrong, with the invalid mark as the text. The length has no use here.
int RenderPacked(const CBLITEM& item, const unsigned char* field, std::uint32_t size, char* text) {
  std::size_t length;
  return PackedText(item.IntDigits, item.DecDigits, IsUnsignedPacked(item.Compress), field, size, text, length);
}

int RenderBinary(const CBLITEM& item, const unsigned char* field, std::uint32_t size, char* text,
                 int byteOrder) {
  // The usage word decides both how the bits are read and, unless byteOrder fixes it, their order.
  const BinaryUsage usage = ClassifyBinaryUsage(item.Compress);
  BinaryText(usage, BigEndianFor(usage, byteOrder), (item.TypeFlags & kFlagSigned) != 0, item.DecDigits, field, size,
             text);
  return 1;
}

// Returns 0 with an empty text when the item or record is missing or the field does not lie wholly
// in the record. A group gives an empty text but returns 1, since it has no value of its own.
int RenderFieldValue(const CBLITEM* item, const unsigned char* record, std::uint32_t recordLength, char* text,
                     const ValueSettings& settings, ValueNotes* notes) {
  text[0] = '\0';
  if (notes != nullptr) notes->TextFlags = 0;  // the rest means something only with a flag
  if (item == nullptr || record == nullptr) return 0;
  if (item->IsGroup) return 1;
  if (item->TypePos < settings.StartOffset) return 0;
  // Item positions count from StartOffset: position 120 with offset 100 is byte 20 of the record.
  // The check above keeps the difference from going negative.
  const auto p = static_cast<std::uint32_t>(item->TypePos) - static_cast<std::uint32_t>(settings.StartOffset);
  // Compares the size with the bytes left instead of adding p and the size, which could overflow.
  // In a record of 100 bytes, a 4-byte field at 98 has only 2 left and is refused.
  if (p > recordLength || item->TypeSize > recordLength - p) return 0;

  const unsigned char* field = record + p;
  const std::uint32_t size = item->TypeSize;
  switch (item->UsageKind) {
    case kUsagePacked:
      return RenderPacked(*item, field, size, text);
    case kUsageBinary:
      return RenderBinary(*item, field, size, text, settings.ByteOrder);
    case kUsageDisplay:
      // The character flag is tested before the numeric one. A display item with neither flag
      // gives an empty text and still returns 1.
      if (item->TypeFlags & kFlagCharacter) {
        if (settings.Encoding != nullptr) return RenderHostDisplay(*item, field, size, settings, text, notes);
        RenderCharacters(*item, field, size, text);
      } else if (item->TypeFlags & kFlagNumeric) {
        if (settings.Sign == host::SignConvention::kEbcdic)
          return RenderHostDisplay(*item, field, size, settings, text, notes);
        return RenderZoned(*item, field, size, text);
      }
      return 1;
    default:
      std::memcpy(text, "<COMPRESS>", sizeof "<COMPRESS>");
      return 1;
  }
}

namespace {

// Kept as a byte in the plan. kPlanOther sends each value through RenderFieldValue.
enum PlanKind : std::uint8_t { kPlanOther, kPlanPacked, kPlanBinary, kPlanZoned, kPlanCharacters };

}  // namespace

// The plan points to the item, which must stay alive while the plan is used. It also fixes choices
// made from the byte order, encoding and sign settings, so a change in one of these needs a new
// plan.
ValuePlan PlanValue(const CBLITEM& item, const ValueSettings& settings) {
  ValuePlan plan{&item, kPlanOther, false, false, false, 0};
  if (item.IsGroup) return plan;
  switch (item.UsageKind) {
    case kUsagePacked:
      plan.kind = kPlanPacked;
      plan.unsignedPacked = IsUnsignedPacked(item.Compress);
      break;
    case kUsageBinary: {
      const BinaryUsage usage = ClassifyBinaryUsage(item.Compress);
      plan.kind = kPlanBinary;
      plan.binaryUsage = static_cast<std::uint8_t>(usage);
      plan.bigEndian = BigEndianFor(usage, settings.ByteOrder);
      break;
    }
    case kUsageDisplay:
      if (item.TypeFlags & kFlagCharacter) {
        // With a host encoding set, the kind stays kPlanOther, and RenderFieldValue takes the host
        // path.
        if (settings.Encoding == nullptr) plan.kind = kPlanCharacters;
      } else if ((item.TypeFlags & kFlagNumeric) && settings.Sign != host::SignConvention::kEbcdic) {
        plan.kind = kPlanZoned;
        plan.assumedPoint = HasAssumedPoint(item.TypeDef);
      }
      break;
    default:
      break;
  }
  return plan;
}

int RenderPlannedValue(const ValuePlan& plan, const unsigned char* record, std::uint32_t recordLength, char* text,
                       const ValueSettings& settings, ValueNotes* notes, std::size_t& length, bool& plain) {
  const CBLITEM& item = *plan.item;
  plain = false;
  if (plan.kind == kPlanOther) {
    const int ok = RenderFieldValue(&item, record, recordLength, text, settings, notes);
    // RenderFieldValue does not report a length, so this path has to measure the text.
    length = std::strlen(text);
    return ok;
  }
  text[0] = '\0';
  length = 0;
  if (notes != nullptr) notes->TextFlags = 0;
  // The same bounds checks as in RenderFieldValue, repeated for every record because the record
  // and its length change while the plan stays.
  if (record == nullptr || item.TypePos < settings.StartOffset) return 0;
  const auto p = static_cast<std::uint32_t>(item.TypePos) - static_cast<std::uint32_t>(settings.StartOffset);
  if (p > recordLength || item.TypeSize > recordLength - p) return 0;
  const unsigned char* field = record + p;
  const std::uint32_t size = item.TypeSize;
  switch (plan.kind) {
    case kPlanPacked:
      plain = true;  // digits, sign and point, or the invalid mark
      return PackedText(item.IntDigits, item.DecDigits, plan.unsignedPacked, field, size, text, length);
    case kPlanBinary:
      plain = true;
      length = BinaryText(static_cast<BinaryUsage>(plan.binaryUsage), plan.bigEndian, (item.TypeFlags & kFlagSigned) != 0,
                          item.DecDigits, field, size, text);
      return 1;
    case kPlanZoned:
      // `plain` stays false here and for characters, because both copy bytes of the data into the
      // text as they are.
      length = DisplayDigitsText(item.TypeFlags, item.DecDigits, plan.assumedPoint, field, size, text);
      return 1;
    // Only kPlanCharacters gets here; kPlanOther has returned above.
    default:
      length = RenderCharacters(item, field, size, text);
      return 1;
  }
}

}  // namespace rosk
