/*
 * Checks how the bytes of one COBOL field become display text, for zoned, packed, binary,
 * floating-point, pointer and text items. Tables of ValueCase rows feed the parameterised
 * FieldValue test, which turns each row into an item and its settings and passes them to Render.
 * Render copies the record to a block of its own size, runs RenderFieldValue, then requires the
 * planned path, PlanValue followed by RenderPlannedValue, to give the same text and result. The
 * remaining tests cover point placement, the field's position in the record, missing inputs and
 * very long fields. No state is shared between cases.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "values/field_value.h"
#include "support/item_builder.h"

namespace rosk {
namespace {

using test::Binary;
using test::Display;
using test::ItemShape;
using test::kComp;
using test::kPoint;
using test::kSignedNum;
using test::kUnsignedNum;
using test::MakeItem;
using test::Packed;
using test::Text;

// "01 23 4C" -> the three bytes.
std::string Hex(const char* text) {
  // strtoul skips the blanks between groups and leaves end just after the digits it read, so each
  // blank-separated group gives one byte. "FE FF" becomes two bytes, but "FEFF" would be read as
  // one number and keep only its low byte, FF.
  std::string bytes;
  char* end = nullptr;
  for (const char* p = text; *p != '\0'; p = end) {
    unsigned long v = std::strtoul(p, &end, 16);
    // When no digits are left, as after a trailing blank, strtoul sets end back to p. Without this
    // break p would stay where it is and the loop would not end.
    if (end == p) break;
    bytes.push_back(static_cast<char>(v));
  }
  return bytes;
}

// The bytes in a block of exactly their size, so a read past them is caught
// by the sanitizer build.
struct ExactBytes {
  // An empty record still allocates one byte while size stays 0, so the renderer gets a real
  // pointer with a zero length. The PackedEmptyField case depends on this: it tests an empty
  // field, not a missing record.
  explicit ExactBytes(const std::string& bytes)
      : size(static_cast<std::uint32_t>(bytes.size())), data(new unsigned char[bytes.size() + (bytes.empty() ? 1 : 0)]) {
    std::memcpy(data.get(), bytes.data(), bytes.size());
  }
  std::uint32_t size;
  std::unique_ptr<unsigned char[]> data;
};

// Owns a copy of the text, because the TextBuffer it comes from is local to Render and is gone
// when the result is compared.
struct Rendered {
  int result;
  std::string text;
};

// Any test that goes through here checks both rendering paths, so a change to one that is not made
// in the other fails even where the expected text is still right. The buffer starts with "stale"
// to prove that RenderFieldValue replaces old content instead of adding to it, also when it fails
// and must leave the text empty.
Rendered Render(const CBLITEM& item, const std::string& record, const ValueSettings& settings = {}) {
  ExactBytes bytes(record);
  TextBuffer text;
  text.Append("stale");
  const int result = RenderFieldValue(&item, bytes.data.get(), bytes.size, text, settings);
  // The planned rendering of the dumps gives the same.
  TextBuffer planned;
  // The planned call needs somewhere to store this flag; its value is not checked here.
  bool plain = false;
  EXPECT_EQ(RenderPlannedValue(PlanValue(item, settings), bytes.data.get(), bytes.size, planned, settings, nullptr,
                               plain),
            result);
  EXPECT_EQ(planned.View(), text.View());
  return {result, std::string(text.View())};
}

// One field filling the whole record.
struct ValueCase {
  // Rows are filled by position, so a case that sets a later member must spell out the ones before
  // it: an EBCDIC case also gives result and byte order. Rows that stop after the text expect
  // result 1 with little-endian binaries, ASCII signs and IEEE floats. The bytes are a
  // std::string, so they may hold zero bytes if the length is passed explicitly.
  const char* name;
  ItemShape item;
  std::string bytes;
  std::string text;
  int result = 1;
  int byteOrder = kByteOrderLittle;
  host::SignConvention sign = host::SignConvention::kAscii;
  FloatFormat floats = FloatFormat::kIeee;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ValueCase. A failing case is then shown by its name instead of a dump of the struct's bytes.
void PrintTo(const ValueCase& c, std::ostream* os) { *os << c.name; }

// Needs no set-up of its own. The five suites instantiated from it differ only in their tables and
// all run the one test body below.
class FieldValue : public ::testing::TestWithParam<ValueCase> {};

TEST_P(FieldValue, Renders) {
  const ValueCase& c = GetParam();
  // The first member is the start offset of the record. With 0, item positions count from the
  // first byte.
  ValueSettings settings{0, c.byteOrder};
  settings.Sign = c.sign;
  settings.Float = c.floats;
  Rendered r = Render(MakeItem(c.item), c.bytes, settings);
  // Text and result are separate promises. Invalid digits give a marker and 0, while a size that
  // cannot be shown, such as nine binary bytes, gives "<BINARY:9Byte>" and still 1.
  EXPECT_EQ(r.text, c.text);
  EXPECT_EQ(r.result, c.result);
}

// Pictures with the sizes, flags and digit counts the analysis gives them.
const ItemShape kS9_3V99Comp3 = Packed("S9(3)V99", kSignedNum | kPoint, 3, 3, 2);
// The arguments after the usage are flags, size in bytes, digits before the point and digits after
// it. This shape and the next differ in the sign flag alone, so the same two bytes FE FF must read
// as -2 here and as 65534 there.
const ItemShape kS9_4Binary = Binary("S9(4)", "BINARY", kSignedNum, 2, 4, 0);
const ItemShape k9_4Binary = Binary("9(4)", "BINARY", kUnsignedNum, 2, 4, 0);
// Has no sign-place flag, and the cases show what that means: the sign is carried by the last
// digit, as in "12J".
const ItemShape kS9_3Display = Display("S9(3)", kSignedNum, 3, 3, 0);
// A separate sign takes a byte of its own, so the size is 6 for 3 + 2 digits. An embedded sign
// would leave it at 5.
const ItemShape kS9_3V99Leading = Display("S9(3)V99", kSignedNum | kPoint | kFlagSignLeadingSeparate, 6, 3, 2);
const ItemShape kS9_3V99Trailing = Display("S9(3)V99", kSignedNum | kPoint | kFlagSignTrailingSeparate, 6, 3, 2);

// One plain case or more for each common usage. 39 30 00 00 is 0x00003039 in little-endian order,
// 12345, and two decimals make it 123.45. Three packed bytes hold five digits and a sign, so a
// 9(4) picture leaves one pad digit in front: 00 12 3F shows as 0123, not 00123. In 12 3A 4C the
// fourth digit is A, which makes the whole value invalid.
const ValueCase kWorkedExamples[] = {
    {"PackedWithDecimals", kS9_3V99Comp3, Hex("01 23 4C"), "012.34"},
    {"PackedNegative", Packed("S9(5)", kSignedNum, 3, 5, 0), Hex("00 12 3D"), "-00123"},
    {"PackedPadDigitDropped", Packed("9(4)", kUnsignedNum, 3, 4, 0), Hex("00 12 3F"), "0123"},
    {"PackedBadDigit", Packed("S9(4)", kSignedNum, 3, 4, 0), Hex("12 3A 4C"), "<INVALID COMP-3>", 0},
    {"BinarySigned", kS9_4Binary, Hex("FE FF"), "-2"},
    {"BinaryUnsigned", k9_4Binary, Hex("FE FF"), "65534"},
    {"BinaryWithDecimals", Binary("S9(3)V99", "BINARY", kSignedNum | kPoint, 4, 3, 2), Hex("39 30 00 00"), "123.45"},
    {"ZonedOverpunchNegative", kS9_3Display, "12J", "-121"},
    {"ZonedOverpunchZero", kS9_3Display, "12{", "120"},
    {"ZonedWithDecimals", Display("9(3)V99", kUnsignedNum | kPoint, 5, 3, 2), "12345", "123.45"},
    {"TextTrimmed", Text("X(5)", 5), "AB   ", "AB"},
};

// The case name becomes part of the test name, so it must be unique within its table and hold only
// letters, digits and underscores. The same goes for the other suites.
INSTANTIATE_TEST_SUITE_P(WorkedExamples, FieldValue, ::testing::ValuesIn(kWorkedExamples),
                         [](const auto& tc) { return std::string(tc.param.name); });

// Several rows are easy to misread. The literal "12\0" "4" is split because "\04" would be a
// single octal escape. 01 02 03 is 0x030201 in little-endian order, 197121. FB FF is -5, and with
// two decimals it needs padding zeros to become -0.05. In the one-byte packed 59 the low half is a
// digit where the sign belongs, so it is invalid, while B there is a minus. Negative zero keeps
// its minus sign in zoned items. Blank zoned fields are shown as they are with result 1, but a
// zero byte among the digits is invalid.
const ValueCase kEdgeCases[] = {
    // Display numbers.
    {"ZonedPointWhenDecimalsCoverAllDigits", Display("SV99", kSignedNum | kPoint, 2, 0, 2), "1K", "-0.12"},
    {"ZonedNegativeZero", kS9_3Display, "00}", "-000"},
    {"ZonedOverpunchPositiveLetters", kS9_3Display, "12I", "129"},
    {"ZonedPlainLastDigitIsPositive", kS9_3Display, "123", "123"},
    {"ZonedBlanksShowAsTheyAre", Display("9(3)", kUnsignedNum, 3, 3, 0), "   ", "   "},
    {"ZonedSignedBlanksShowAsTheyAre", kS9_3V99Trailing, "      ", "      "},
    {"ZonedZeroByteIsInvalid", Display("9(4)", kUnsignedNum, 4, 4, 0), std::string("12\0" "4", 4), "<INVALID ZONED>",
     0},
    {"ZonedPrintedPointIsNotMoved", Display("ZZ9.99", kUnsignedNum | kPoint, 6, 3, 3), " 12.50", " 12.50"},
    {"LeadingSeparateMinus", kS9_3V99Leading, "-12345", "-123.45"},
    {"LeadingSeparatePlusDropped", kS9_3V99Leading, "+12345", "123.45"},
    {"TrailingSeparateMinus", kS9_3V99Trailing, "12345-", "-123.45"},
    {"TrailingSeparatePlus", kS9_3V99Trailing, "12345+", "123.45"},
    {"LeadingOverpunchNegative", Display("S9(3)", kSignedNum | kFlagSignLeading, 3, 3, 0), "J23", "-123"},
    {"LeadingOverpunchPositive", Display("S9(3)V9", kSignedNum | kPoint | kFlagSignLeading, 4, 3, 1), "A234", "123.4"},
    {"LeadingOverpunchNegativeZero", Display("S9(3)", kSignedNum | kFlagSignLeading, 3, 3, 0), "}00", "-000"},
    {"TrailingOverpunchNamed", Display("S9(3)", kSignedNum | kFlagSignTrailing, 3, 3, 0), "12L", "-123"},
    // Packed decimals.
    {"PackedOnlyDecimals", Packed("SV99", kSignedNum | kPoint, 2, 0, 2), Hex("01 2D"), "-0.12"},
    {"PackedLeadingZerosAfterThePoint", Packed("SV9(5)", kSignedNum | kPoint, 3, 0, 5), Hex("00 12 3D"), "-0.00123"},
    {"PackedOneBytePositive", Packed("9", kUnsignedNum, 1, 1, 0), Hex("5C"), "5"},
    {"PackedOneByteNegative", Packed("S9", kSignedNum, 1, 1, 0), Hex("5B"), "-5"},
    {"PackedOneByteDigitSign", Packed("S9", kSignedNum, 1, 1, 0), Hex("59"), "<INVALID COMP-3>", 0},
    {"PackedSignF", Packed("9(3)", kUnsignedNum, 2, 3, 0), Hex("12 3F"), "123"},
    {"PackedSignA", Packed("9(3)", kUnsignedNum, 2, 3, 0), Hex("12 3A"), "123"},
    {"PackedBadHighNibble", Packed("9(3)", kUnsignedNum, 2, 3, 0), Hex("F2 3C"), "<INVALID COMP-3>", 0},
    {"PackedEmptyField", Packed("9", kUnsignedNum, 0, 0, 0), "", ""},
    // Binary sizes and usages.
    {"BinaryOneByte", Binary("9", "BINARY", kUnsignedNum, 1, 1, 0), Hex("07"), "7"},
    {"BinaryThreeBytes", Binary("9(6)", "BINARY", kUnsignedNum, 3, 6, 0), Hex("01 02 03"), "197121"},
    {"BinaryNineBytes", Binary("9(20)", "BINARY", kUnsignedNum, 9, 20, 0), std::string(9, '\0'), "<BINARY:9Byte>"},
    {"BinaryFourBytesSigned", Binary("S9(9)", "COMP-5", kSignedNum, 4, 9, 0), Hex("FF FF FF FF"), "-1"},
    {"BinaryFourBytesUnsigned", Binary("9(9)", "COMP-5", kUnsignedNum, 4, 9, 0), Hex("FF FF FF FF"), "4294967295"},
    {"BinaryNegativeBelowOne", Binary("S9V99", "BINARY", kSignedNum | kPoint, 2, 1, 2), Hex("FB FF"), "-0.05"},
    {"BinaryEightBytesSigned", Binary("S9(18)", "COMP-5", kSignedNum, 8, 18, 0), Hex("B2 0C CF 59 B4 64 49 FE"),
     "-123456789012345678"},
    {"BinaryEightBytesUnsigned", Binary("9(18)", "BINARY", kUnsignedNum, 8, 18, 0),
     Hex("FF FF FF FF FF FF FF FF"), "18446744073709551615"},
    {"BinaryEightBytesDecimals", Binary("S9(16)V99", "BINARY", kSignedNum | kPoint, 8, 16, 2),
     Hex("FF FF FF FF FF FF FF 7F"), "92233720368547758.07"},
    // Byte orders: BINARY, COMP and COMP-4 are big-endian under mode 1, COMP-5 stays native.
    {"ByUsageBinaryIsBigEndian", kS9_4Binary, Hex("FF FE"), "-2", 1, kByteOrderByUsage},
    {"ByUsageCompIsBigEndian", Binary("9(9)", "comp", kUnsignedNum, 4, 9, 0), Hex("07 5B CD 15"), "123456789", 1,
     kByteOrderByUsage},
    {"ByUsageComp4IsBigEndian", Binary("9(9)", "COMPUTATIONAL-4", kUnsignedNum, 4, 9, 0), Hex("07 5B CD 15"),
     "123456789", 1, kByteOrderByUsage},
    {"ByUsageComp5IsLittleEndian", Binary("S9(4)", "Comp-5", kSignedNum, 2, 4, 0), Hex("FE FF"), "-2", 1,
     kByteOrderByUsage},
    {"BigEndianComp5", Binary("S9(4)", "COMP-5", kSignedNum, 2, 4, 0), Hex("FF FE"), "-2", 1, kByteOrderBig},
    {"LittleEndianComp", Binary("9(9)", "COMP", kUnsignedNum, 4, 9, 0), Hex("15 CD 5B 07"), "123456789"},
    // Floating point: the shortest text that reads back to the same value.
    {"Comp1", Binary("", "COMP-1", 0, 4, 0, 0), Hex("CD CC 8C 3F"), "1.1"},
    {"Comp1Negative", Binary("", "COMPUTATIONAL-1", 0, 4, 0, 0), Hex("00 00 20 C1"), "-10"},
    {"Comp1BigEndian", Binary("", "COMP-1", 0, 4, 0, 0), Hex("3F 8C CC CD"), "1.1", 1, kByteOrderBig},
    {"Comp1NativeByUsage", Binary("", "COMP-1", 0, 4, 0, 0), Hex("CD CC 8C 3F"), "1.1", 1, kByteOrderByUsage},
    {"Comp2", Binary("", "COMP-2", 0, 8, 0, 0), Hex("9A 99 99 99 99 99 B9 3F"), "0.1"},
    {"Comp2NextBelow", Binary("", "COMP-2", 0, 8, 0, 0), Hex("99 99 99 99 99 99 B9 3F"), "0.09999999999999999"},
    {"Comp2Large", Binary("", "COMP-2", 0, 8, 0, 0), Hex("9C 75 00 88 3C E4 37 7E"), "1e+300"},
    {"Comp2OddSize", Binary("", "COMP-2", 0, 3, 0, 0), Hex("00 00 00"), "<BINARY:3Byte>"},
    {"FloatShort", Binary("", "FLOAT-SHORT", kSignedNum, 4, 0, 0), Hex("00 00 C0 3F"), "1.5"},
    {"FloatLongBigEndian", Binary("", "float-long", kSignedNum, 8, 0, 0), Hex("3F B9 99 99 99 99 99 9A"), "0.1", 1,
     kByteOrderBig},
    // The standard usages: fixed sizes, signed unless UNSIGNED, in the machine's order under mode 1.
    {"BinaryCharSigned", Binary("", "BINARY-CHAR", kSignedNum, 1, 0, 0), Hex("FB"), "-5"},
    {"BinaryCharUnsigned", Binary("", "BINARY-CHAR UNSIGNED", kUnsignedNum, 1, 0, 0), Hex("C8"), "200"},
    {"BinaryShortByUsage", Binary("", "BINARY-SHORT", kSignedNum, 2, 0, 0), Hex("FE FF"), "-2", 1, kByteOrderByUsage},
    {"BinaryLongUnsigned", Binary("", "BINARY-LONG UNSIGNED", kUnsignedNum, 4, 0, 0), Hex("FF FF FF FF"), "4294967295"},
    {"BinaryDouble", Binary("", "BINARY-DOUBLE", kSignedNum, 8, 0, 0), Hex("FF FF FF FF FF FF FF FF"), "-1", 1,
     kByteOrderByUsage},
    {"Index", Binary("", "INDEX", kSignedNum, 4, 0, 0), Hex("07 00 00 00"), "7", 1, kByteOrderByUsage},
    {"Comp5OneByte", Binary("S99", "COMP-5", kSignedNum, 1, 2, 0), Hex("9D"), "-99"},
    {"CompXBigEndianByUsage", Binary("9(5)", "COMP-X", kUnsignedNum, 3, 5, 0), Hex("01 E2 40"), "123456", 1,
     kByteOrderByUsage},
    // Pointers in hexadecimal, as GnuCOBOL displays them.
    {"Pointer", Binary("", "POINTER", kUnsignedNum, 8, 0, 0), Hex("01 02 03 04 05 06 07 08"), "0x0807060504030201"},
    {"PointerNull", Binary("", "POINTER", kUnsignedNum, 8, 0, 0), std::string(8, '\0'), "0x0000000000000000"},
    {"ProcedurePointerFourBytes", Binary("", "PROCEDURE-POINTER", kUnsignedNum, 4, 0, 0), Hex("EF BE AD DE"),
     "0xdeadbeef", 1, kByteOrderByUsage},
    // COMP-6: packed digits without a sign nibble.
    {"UnsignedPacked", Packed("9(5)", kUnsignedNum, 3, 5, 0).WithUsage("COMP-6"), Hex("01 23 45"), "12345"},
    {"UnsignedPackedDecimals", Packed("9(4)V99", kUnsignedNum | kPoint, 3, 4, 2).WithUsage("COMP-6"), Hex("12 34 56"),
     "1234.56"},
    {"UnsignedPackedBadNibble", Packed("9(4)", kUnsignedNum, 2, 4, 0).WithUsage("COMP-6"), Hex("12 3C"),
     "<INVALID COMP-3>", 0},
    // Text.
    {"TextLeadingBlanksStay", Text("X(5)", 5), "  AB ", "  AB"},
    {"TextZeroByteIsACharacter", Text("X(4)", 4), std::string("AB\0D", 4), std::string("AB\0D", 4)},
    {"TextTrailingZeroBytesStay", Text("X(4)", 4), std::string("AB\0\0", 4), std::string("AB\0\0", 4)},
    {"DoubleByteFullWidthBlanksTrimmed", Text("N(3)", 6, true), "\x8A\xBF\x81\x40\x81\x40", "\x8A\xBF"},
    {"DoubleByteMixedBlanksTrimmed", Text("N(3)", 6, true), "\x8A\xBF\x81\x40  ", "\x8A\xBF"},
    {"SingleByteKeepsFullWidthBlank", Text("X(4)", 4), "AB\x81\x40", "AB\x81\x40"},
    // What shows no digits.
    {"BitUsage", {"1(10)", kUnsignedNum, 2, 10, 0, kUsageBit, "BIT"}, Hex("FF C0"), "<COMPRESS>"},
    {"UnknownPicture", {"AAA", kFlagUnknownPicture, 3, 3, 0}, "abc", ""},
};

// Runs the edge cases through the same test body, so they differ from the worked examples only in
// their rows.
INSTANTIATE_TEST_SUITE_P(EdgeCases, FieldValue, ::testing::ValuesIn(kEdgeCases),
                         [](const auto& tc) { return std::string(tc.param.name); });

// P scales every usage: on the left it puts zeros after the point, on the
// right after the digits; a picture that starts with V has only decimals.
const ItemShape kSppp9_5Comp = Binary("SPPP9(5)", "COMP", kSignedNum, 4, 5, 0).WithScale(-3);
// A positive scale adds that many zeros after the stored digits and a negative one puts them after
// the point. The P positions take no storage: this item is 5 bytes long although 8 digits are
// shown.
const ItemShape k9_5ppp = Display("9(5)PPP", kUnsignedNum, 5, 5, 0).WithScale(3);

// FF FF 88 D9 is -30503 in big-endian order, and a scale of -3 puts three zeros ahead of its five
// digits: -0.00030503. 85 FF is -123 in little-endian order, and a scale of 2 makes it -12300, but
// a binary zero stays "0" and gains no zeros. SPP99 counts its two digits before the point and
// SVPP99 counts them after it, yet both must show "1K" as -0.0012. Packed 03 05 03 D0 ends in 0
// where the sign belongs, so it is invalid before any scaling matters.
const ValueCase kScaleCases[] = {
    {"BinaryPLeft", kSppp9_5Comp, Hex("FF FF 88 D9"), "-0.00030503", 1, kByteOrderBig},
    {"BinaryPLeftLittle", kSppp9_5Comp, Hex("D9 88 FF FF"), "-0.00030503"},
    {"Comp5PRight", Binary("S9(3)PP", "COMP-5", kSignedNum, 2, 3, 0).WithScale(2), Hex("85 FF"), "-12300"},
    {"BinaryPRightZero", Binary("9(3)PP", "BINARY", kUnsignedNum, 2, 3, 0).WithScale(2), Hex("00 00"), "0"},
    {"ZonedPRight", k9_5ppp, "30503", "30503000"},
    {"ZonedPLeft", Display("SPP99", kSignedNum, 2, 2, 0).WithScale(-2), "1K", "-0.0012"},
    {"ZonedVThenP", Display("SVPP99", kSignedNum | kPoint, 2, 0, 2).WithScale(-2), "1K", "-0.0012"},
    {"ZonedPRightEbcdic", k9_5ppp, Hex("F3 F0 F5 F0 F3"), "30503000", 1, kByteOrderLittle,
     host::SignConvention::kEbcdic},
    {"PackedPLeft", Packed("SPPP9(5)", kSignedNum, 3, 5, 0).WithScale(-3), Hex("03 05 03 D0"), "<INVALID COMP-3>", 0},
    {"PackedPLeftValid", Packed("SPPP9(5)", kSignedNum, 3, 5, 0).WithScale(-3), Hex("30 50 3D"), "-0.00030503"},
    {"PackedPRight", Packed("9(3)PPP", kUnsignedNum, 2, 3, 0).WithScale(3), Hex("12 3F"), "123000"},
    {"UnsignedPackedPLeft", Packed("PP9(4)", kUnsignedNum, 2, 4, 0).WithScale(-2).WithUsage("COMP-6"), Hex("12 34"),
     "0.001234"},
    // V first: every digit a decimal, a leading 0, in both conventions and every sign place.
    {"VFirstEbcdicTrailing", Display("SV99", kSignedNum | kPoint, 2, 0, 2), Hex("F1 D2"), "-0.12", 1, kByteOrderLittle,
     host::SignConvention::kEbcdic},
    {"VFirstAsciiGnuCobol", Display("SV9(7)", kSignedNum | kPoint, 7, 0, 7), "305039s", "-0.3050393"},
    {"VFirstLeadingSeparate", Display("SV99", kSignedNum | kPoint | kFlagSignLeadingSeparate, 3, 0, 2), "-12",
     "-0.12"},
    {"VFirstTrailingSeparateEbcdic", Display("SV99", kSignedNum | kPoint | kFlagSignTrailingSeparate, 3, 0, 2),
     Hex("F1 F2 60"), "-0.12", 1, kByteOrderLittle, host::SignConvention::kEbcdic},
    {"VFirstLeadingEmbedded", Display("SV99", kSignedNum | kPoint | kFlagSignLeading, 2, 0, 2), "J2", "-0.12"},
    {"VFirstUnsigned", Display("V999", kUnsignedNum | kPoint, 3, 0, 3), "005", "0.005"},
    {"VFirstBinary", Binary("SV99", "BINARY", kSignedNum | kPoint, 2, 0, 2), Hex("F4 FF"), "-0.12"},
};

// The scaled rows reach the planned path too, so PlanValue must carry the scale along with the
// digit counts.
INSTANTIATE_TEST_SUITE_P(Scale, FieldValue, ::testing::ValuesIn(kScaleCases),
                         [](const auto& tc) { return std::string(tc.param.name); });

// Zoned signs in each convention: ASCII reads both the overpunched letters
// and what ASCII compilers write ('p'-'y' negative, plain digits positive);
// a byte that is neither a digit nor a sign of the convention makes the
// value invalid.
constexpr auto kEbcdic = host::SignConvention::kEbcdic;
// Same shape as kS9_3Display, under a shorter name for the table below.
const ItemShape kS9_3 = Display("S9(3)", kSignedNum, 3, 3, 0);
// One digit before the point and two after it, with the sign in the last digit: "15p" is 1, 5 and
// a negative 0, so -1.50.
const ItemShape kS9V99 = Display("S9V99", kSignedNum | kPoint, 3, 1, 2);
const ItemShape kS99Leading = Display("S99", kSignedNum | kFlagSignLeading, 3, 3, 0);
// Without a sign flag a positive sign digit is still accepted and a negative one is refused: "12C"
// shows 123, "12s" is invalid.
const ItemShape k9_3 = Display("9(3)", kUnsignedNum, 3, 3, 0);

// In ASCII 's' is 0x73, which is '3' plus 0x40, so "12s" is -123. In EBCDIC the high half of the
// sign byte decides: A, C and F are positive, B and D negative, so F1 F2 D3 is -123 and F1 F2 C3
// is 123. A separate EBCDIC sign is 60 for minus or 4E for plus, and a digit in that place is
// invalid. Sign digits count only in the sign's own place, which is why "s12" fails for a trailing
// sign. An edited picture such as -ZZ9.99 shows its characters without these checks.
const ValueCase kZonedCases[] = {
    {"AsciiCompilerNegative", kS9_3, "12s", "-123"},
    {"AsciiCompilerNegativeZero", kS9_3, "12p", "-120"},
    {"AsciiCompilerDecimals", kS9V99, "15p", "-1.50"},
    {"AsciiCompilerLeading", kS99Leading, "p45", "-045"},
    {"AsciiCompilerLeadingPositive", kS99Leading, "045", "045"},
    {"AsciiOverpunchLeading", kS99Leading, "}45", "-045"},
    {"AsciiLetterInTheMiddle", Display("9(6)", kUnsignedNum, 6, 6, 0), "000X00", "<INVALID ZONED>", 0},
    {"AsciiPointInADisplayNumber", Display("S9(7)V99", kSignedNum | kPoint, 9, 7, 2), "00345.00{", "<INVALID ZONED>",
     0},
    {"AsciiSignDigitOnlyInItsPlace", kS9_3, "s12", "<INVALID ZONED>", 0},
    {"AsciiSeparateSignMustBeOne", kS9_3V99Leading, " 12345", "<INVALID ZONED>", 0},
    {"AsciiUnsignedPositiveSignDigit", k9_3, "12C", "123"},
    {"AsciiUnsignedNegativeSignDigit", k9_3, "12s", "<INVALID ZONED>", 0},
    {"AsciiDataReadAsEbcdic", kS9_3, "12s", "<INVALID ZONED>", 0, kByteOrderLittle, kEbcdic},
    {"EbcdicTrailingC", kS9_3, Hex("F1 F2 C3"), "123", 1, kByteOrderLittle, kEbcdic},
    {"EbcdicTrailingD", kS9_3, Hex("F1 F2 D3"), "-123", 1, kByteOrderLittle, kEbcdic},
    {"EbcdicTrailingF", kS9_3, Hex("F1 F2 F3"), "123", 1, kByteOrderLittle, kEbcdic},
    {"EbcdicTrailingB", kS9_3, Hex("F1 F2 B3"), "-123", 1, kByteOrderLittle, kEbcdic},
    {"EbcdicTrailingA", kS9_3, Hex("F1 F2 A3"), "123", 1, kByteOrderLittle, kEbcdic},
    {"EbcdicLeadingD", kS99Leading, Hex("D1 F2 F3"), "-123", 1, kByteOrderLittle, kEbcdic},
    {"EbcdicLeadingSeparate", kS9_3V99Leading, Hex("60 F1 F2 F3 F4 F5"), "-123.45", 1, kByteOrderLittle, kEbcdic},
    {"EbcdicTrailingSeparatePlus", kS9_3V99Trailing, Hex("F1 F2 F3 F4 F5 4E"), "123.45", 1, kByteOrderLittle,
     kEbcdic},
    {"EbcdicUnsignedWithCZone", Display("99", kUnsignedNum, 2, 2, 0), Hex("F1 C2"), "12", 1, kByteOrderLittle,
     kEbcdic},
    {"EbcdicUnsignedWithDZone", Display("99", kUnsignedNum, 2, 2, 0), Hex("F1 D2"), "<INVALID ZONED>", 0,
     kByteOrderLittle, kEbcdic},
    {"EbcdicSignZoneOnlyInItsPlace", kS99Leading, Hex("F1 D2 F3"), "<INVALID ZONED>", 0, kByteOrderLittle, kEbcdic},
    {"EbcdicLetterInTheMiddle", k9_3, Hex("F1 C1 F2"), "<INVALID ZONED>", 0, kByteOrderLittle, kEbcdic},
    {"EbcdicBlanks", kS9_3, Hex("40 40 40"), "   ", 1, kByteOrderLittle, kEbcdic},
    {"EbcdicLowValues", kS9_3, Hex("00 00 00"), "<INVALID ZONED>", 0, kByteOrderLittle, kEbcdic},
    {"EbcdicSeparateSignMissing", kS9_3V99Leading, Hex("F1 F2 F3 F4 F5 F6"), "<INVALID ZONED>", 0, kByteOrderLittle,
     kEbcdic},
    {"EditedShowsItsCharacters", Display("-ZZ9.99", kSignedNum | kPoint, 7, 4, 3), "-  1.50", "-  1.50"},
};

// These rows go through both paths as well, so the sign convention has to reach the planned
// rendering through its settings.
INSTANTIATE_TEST_SUITE_P(Zoned, FieldValue, ::testing::ValuesIn(kZonedCases),
                         [](const auto& tc) { return std::string(tc.param.name); });

// IBM hexadecimal floats worked out by hand: 0x41100000 is +16^1 x 0.1
// (hex) = 1; 0x40199999... is 0.1; 0x7FFFFFFF is (1 - 16^-6) x 16^63, the
// largest; 0x00100000 is 16^-64 x 0.1 (hex) = 16^-65, the smallest normal.
constexpr auto kHex = FloatFormat::kHex;
// Float items have no picture and no digit counts; the usage and the size tell the renderer how to
// read them. A size that does not fit the usage shows the "<BINARY:nByte>" text.
const ItemShape kComp1 = Binary("", "COMP-1", 0, 4, 0, 0);
const ItemShape kComp2 = Binary("", "COMP-2", 0, 8, 0, 0);

// The first byte holds the sign bit and an exponent of 16 stored with 0x40 added; the rest is a
// fraction below 1. 42 64 00... has exponent 2 and fraction 0x64/256, so 256 x 100/256 = 100. C1
// 18 00... has the sign bit set, exponent 1 and fraction 0x18/256, so -1.5. With a zero fraction
// the exponent does not matter, but the sign does: 80 00 00 00 shows "-0". The last row leaves out
// the format and falls back to IEEE, to show that the setting and not the bytes decides.
const ValueCase kHexFloatCases[] = {
    {"One", kComp1, Hex("41 10 00 00"), "1", 1, kByteOrderBig, kEbcdic, kHex},
    {"MinusOne", kComp1, Hex("C1 10 00 00"), "-1", 1, kByteOrderBig, kEbcdic, kHex},
    {"PointOne", kComp1, Hex("40 19 99 9A"), "0.1", 1, kByteOrderBig, kEbcdic, kHex},
    {"PointOneLong", kComp2, Hex("40 19 99 99 99 99 99 9A"), "0.1", 1, kByteOrderBig, kEbcdic, kHex},
    {"Largest", kComp1, Hex("7F FF FF FF"), "7.237005e+75", 1, kByteOrderBig, kEbcdic, kHex},
    {"LargestLong", kComp2, Hex("7F FF FF FF FF FF FF FF"), "7.237005577332262e+75", 1, kByteOrderBig, kEbcdic, kHex},
    {"SmallestNormal", kComp1, Hex("00 10 00 00"), "5.397605e-79", 1, kByteOrderBig, kEbcdic, kHex},
    {"Zero", kComp1, Hex("00 00 00 00"), "0", 1, kByteOrderBig, kEbcdic, kHex},
    {"ZeroWithAnExponent", kComp2, Hex("42 00 00 00 00 00 00 00"), "0", 1, kByteOrderBig, kEbcdic, kHex},
    {"NegativeZero", kComp1, Hex("80 00 00 00"), "-0", 1, kByteOrderBig, kEbcdic, kHex},
    // Unnormalised: 16^2 x 0.01 (hex) = 1, the same value as 41 10 00 00.
    {"Unnormalised", kComp1, Hex("42 01 00 00"), "1", 1, kByteOrderBig, kEbcdic, kHex},
    {"UnnormalisedSmall", kComp1, Hex("40 00 00 01"), "5.960464e-08", 1, kByteOrderBig, kEbcdic, kHex},
    {"Hundred", kComp2, Hex("42 64 00 00 00 00 00 00"), "100", 1, kByteOrderBig, kEbcdic, kHex},
    {"MinusOneAndAHalf", kComp2, Hex("C1 18 00 00 00 00 00 00"), "-1.5", 1, kByteOrderBig, kEbcdic, kHex},
    // Always most significant byte first, whatever the byte order of the binary items.
    {"IgnoresLittleEndian", kComp1, Hex("41 10 00 00"), "1", 1, kByteOrderLittle, kEbcdic, kHex},
    {"OddSize", Binary("", "COMP-1", 0, 2, 0, 0), Hex("41 10"), "<BINARY:2Byte>", 1, kByteOrderBig, kEbcdic, kHex},
    // The same bytes as IEEE: 0x41100000 is 9.
    {"SameBytesAsIeee", kComp1, Hex("41 10 00 00"), "9", 1, kByteOrderBig},
};

// The only suite whose rows set the float format, so a planned path that ignored that setting
// would fail here.
INSTANTIATE_TEST_SUITE_P(HexFloat, FieldValue, ::testing::ValuesIn(kHexFloatCases),
                         [](const auto& tc) { return std::string(tc.param.name); });

// Decimal point placement for binary digits.
struct PointCase {
  // The number as text with an optional leading minus, then the count of decimals, then the
  // expected result.
  const char* digits;
  int d;
  const char* text;
};

TEST(PlaceDecimalPoint, Places) {
  // A count of 0 or below leaves the digits as they are. With too few digits, zeros are filled in
  // after the sign so that one digit stands before the point: "-5" with 2 becomes "-0.05". Having
  // exactly as many digits as decimals also needs that zero: "-123" with 3 gives "-0.123". Empty
  // input counts as zero and gives "0.00".
  const PointCase cases[] = {
      {"12345", 2, "123.45"}, {"12345", 0, "12345"}, {"7", -1, "7"},          {"5", 2, "0.05"},
      {"-5", 2, "-0.05"},     {"-123", 3, "-0.123"}, {"-1234", 3, "-1.234"}, {"", 2, "0.00"},
  };
  for (const PointCase& c : cases) {
    // A new buffer for each case, so one case's text cannot reach the next comparison.
    TextBuffer text;
    EXPECT_EQ(PlaceDecimalPoint(c.digits, c.d, text), 1);
    EXPECT_EQ(text.View(), c.text) << c.digits << " d=" << c.d;
  }
}

// Where the field lies in the record.
class FieldPosition : public ::testing::Test {
 protected:
  // A text item, so the bytes shown are the bytes selected and a wrong offset is seen directly in
  // the result.
  CBLITEM Field(std::int32_t pos, std::uint32_t size) { return MakeItem(Text("X", size), pos); }
};

// The start offset is the position given to the record's first byte, so it is subtracted from the
// item's position. With offset 1, position 3 is index 2 and two bytes from there are "CD".
TEST_F(FieldPosition, StartOffsetIsTheFirstByte) {
  EXPECT_EQ(Render(Field(1, 2), "ABCD", {1, 0}).text, "AB");
  EXPECT_EQ(Render(Field(3, 2), "ABCD", {1, 0}).text, "CD");
}

// The end may equal the record's size: 2 + 2 = 4 in a record of 4 bytes. A check that refused
// equality would hide the last field of a record.
TEST_F(FieldPosition, FieldEndingAtTheRecordEndIsShown) {
  Rendered r = Render(Field(2, 2), "ABCD");
  EXPECT_EQ(r.result, 1);
  EXPECT_EQ(r.text, "CD");
}

// Result 0 with an empty text tells a field that does not fit from one that is merely blank.
// Nothing is shown in part: the first case has one byte inside the record and still gives no text.
TEST_F(FieldPosition, FieldOutsideTheRecordShowsNothing) {
  // The wrapping case matters most. In 32 bits 4 + 0xFFFFFFFF is 3, which would pass a plain
  // comparison with the record size of 4 and lead to a read far outside it. Position 0 with start
  // offset 1 lies one byte before the record, which must not turn into a huge unsigned index.
  struct {
    std::int32_t pos;
    std::uint32_t size;
    ValueSettings settings;
  } const cases[] = {
      {3, 2, {}},              // last byte past the end
      {5, 1, {}},              // starts past the end
      {0, 1, {1, 0}},          // before the start offset
      {4, 0xFFFFFFFFu, {}},    // a size that would wrap
      {-1, 1, {}},             // negative position
  };
  for (const auto& c : cases) {
    Rendered r = Render(Field(c.pos, c.size), "ABCD", c.settings);
    EXPECT_EQ(r.result, 0) << c.pos;
    EXPECT_EQ(r.text, "") << c.pos;
  }
}

// A group gives result 1 with no text: having no value of its own is not a failure, unlike a field
// outside the record.
TEST(FieldValueInputs, GroupShowsNoValue) {
  CBLITEM group = test::MakeGroup("G", 4);
  Rendered r = Render(group, "ABCD");
  EXPECT_EQ(r.result, 1);
  EXPECT_EQ(r.text, "");
}

// Calls RenderFieldValue directly, because Render takes the item by reference and ExactBytes
// supplies a real pointer, so neither null could be passed that way.
TEST(FieldValueInputs, MissingItemOrRecord) {
  TextBuffer text;
  text.Append("stale");
  CBLITEM item = MakeItem(Text("X", 1));
  const unsigned char record[1] = {'A'};
  EXPECT_EQ(RenderFieldValue(nullptr, record, 1, text), 0);
  EXPECT_EQ(text.View(), "");
  // The first call has emptied the buffer. Without new content the check after the second call
  // would pass even if that call did not clear it.
  text.Append("stale");
  EXPECT_EQ(RenderFieldValue(&item, nullptr, 0, text), 0);
  EXPECT_EQ(text.View(), "");
}

// Fields of any length show whole: no value is cut to a buffer's size.
TEST(FieldValueLimits, LongFieldsShowWhole) {
  // Each length is a sum of sign, digits before the point, the point and decimals. The SV9(300)
  // packed item has only 4 bytes, 7 digits, so most of its 300 decimals are filled-in zeros; with
  // "-0." in front that makes 303 characters. The binary one holds 0x3131, which is positive, so
  // it has "0." and no sign.
  struct {
    ItemShape shape;
    std::size_t length;
  } const cases[] = {
      {Display("S9(300)V9(200)", kSignedNum | kPoint | kFlagSignTrailingSeparate, 501, 300, 200), 1 + 300 + 1 + 200},
      {Display("S9(300)V9(200)", kSignedNum | kPoint, 500, 300, 200), 500 + 1},
      {Display("9(300)", kUnsignedNum, 300, 300, 0), 300},
      {Packed("S9(300)V9(200)", kSignedNum | kPoint, 251, 300, 200), 1 + 300 + 1 + 200},
      {Packed("SV9(300)", kSignedNum | kPoint, 4, 0, 300), 1 + 2 + 300},
      {Binary("SV9(300)", "BINARY", kSignedNum | kPoint, 2, 0, 300), 2 + 300},
      {Text("X(500)", 500), 500},
  };
  for (const auto& c : cases) {
    CBLITEM item = MakeItem(c.shape);
    std::string bytes(c.shape.size, '1');
    // The character '1' is 0x31, whose low half is no packed sign, so the default fill would be
    // invalid. 0x11 gives two digits of 1 in each byte, and the last byte 0x1D gives a final digit
    // and a minus, the one extra character the expected lengths allow for.
    if (c.shape.usage == kUsagePacked) {
      bytes.assign(c.shape.size, '\x11');
      bytes.back() = '\x1D';
    }
    // Must follow the fill, since it replaces the last '1' with the separate sign. The 501 bytes
    // are then 500 digits and a minus, and show as 502 characters once the point is added.
    if (c.shape.flags & kFlagSignTrailingSeparate) bytes.back() = '-';
    Rendered r = Render(item, bytes);
    // Only the length is compared, which is enough to catch a value cut short at some fixed size.
    EXPECT_EQ(r.text.size(), c.length) << c.shape.pic << " " << c.shape.compress;
    EXPECT_EQ(r.result, 1) << c.shape.pic;
  }
}

TEST(FieldValueLimits, EveryPackedDigitIsChecked) {
  // 300 bytes: 599 digits; a bad nibble far into them still makes the value invalid.
  std::string bytes(300, '\x11');
  // Byte 200 holds digits 401 and 402 of the 599, so a check that stopped after a fixed number of
  // leading digits could miss it.
  bytes[200] = '\xAA';
  // Ends the number with a digit and a valid plus sign, so the nibbles set above are the only
  // reason for the value to be refused.
  bytes.back() = '\x1C';
  Rendered r = Render(MakeItem(Packed("9(599)", kUnsignedNum, 300, 599, 0)), bytes);
  EXPECT_EQ(r.result, 0);
  EXPECT_EQ(r.text, "<INVALID COMP-3>");
}

}  // namespace
}  // namespace rosk
