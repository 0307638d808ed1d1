/*
 * Puts what rendering a value met into words: a code in hexadecimal, a tip for one value and a
 * trace line for many. Flag bits index both name tables and the totals' Values, so the three must
 * keep one order. Add counts a value once under each of its flags but adds up its substituted
 * characters, so Values and Substitutes have different units; Merge joins two such totals.
 */
#include "values/value_notes.h"

#include <cstdio>

#include "text/host_text.h"
#include "values/shown_value.h"

namespace rosk {

namespace {

// The flags in bit order, as a tip names them.
constexpr const char* kFlagTexts[kTextFlagCount] = {
    "CP932 にない文字",
    "対応のないコード",
    "シフトコードの不整合",
    "途中で切れた2バイト文字",
    "外字",
    "制御文字",
};

}  // namespace

const char* TextFlagName(int bit) {
  static constexpr const char* kNames[kTextFlagCount] = {"substituted", "unmapped", "shift", "cut", "gaiji", "control"};
  return bit >= 0 && bit < kTextFlagCount ? kNames[bit] : "";
}

std::string CodeText(std::uint32_t code) {
  char text[16];
  // The width follows the size of the code in whole bytes: 0x41 gives 41, 0x8140 gives 8140 and
  // 0x10000 gives 010000.
  std::snprintf(text, sizeof text, code > 0xFFFFFF ? "%08X" : code > 0xFFFF ? "%06X" : code > 0xFF ? "%04X" : "%02X",
                code);
  return text;
}

std::string DescribeValueNotes(const ValueNotes& notes) {
  if (notes.TextFlags == 0) return {};
  std::string line;
  for (int bit = 0; bit < kTextFlagCount; ++bit)
    if (notes.TextFlags & (1u << bit)) line += std::string(line.empty() ? "" : "、") + kFlagTexts[bit];
  if (notes.Substitutes != 0) {
    char text[64];
    std::snprintf(text, sizeof text, ": %s %u 文字", host::kSubstitute, notes.Substitutes);
    line += text;
    for (std::uint8_t i = 0; i < notes.CodeCount; ++i) line += " X'" + CodeText(notes.Codes[i]) + "'";
    // Codes has room for four, so the dots tell that more characters were substituted than codes
    // are listed.
    if (notes.Substitutes > notes.CodeCount) line += " ...";
  }
  if (notes.Controls != 0) {
    char text[96];
    // The colon opens the details after the flag names; when the substitutes have already opened
    // them, a slash separates the two.
    std::snprintf(text, sizeof text, "%s制御文字 %u 個 (%s で表示)", notes.Substitutes != 0 ? " / " : ": ",
                  notes.Controls, kControlMark);
    line += text;
  }
  return line;
}

void ValueNoteTotals::Merge(const ValueNoteTotals& other) {
  for (int i = 0; i < kTextFlagCount; ++i) Values[i] += other.Values[i];
  Substitutes += other.Substitutes;
}

void ValueNoteTotals::Add(const ValueNotes& notes) {
  for (int bit = 0; bit < kTextFlagCount; ++bit)
    if (notes.TextFlags & (1u << bit)) ++Values[bit];
  Substitutes += notes.Substitutes;
}

std::string ValueNoteTotals::Describe() const {
  char line[448];
  // The arguments must follow the order of the wording, not of the bits: gaiji, bit 4, comes
  // first.
  std::snprintf(line, sizeof line,
                "文字コードの変換: %s で表示した文字 %llu / 外字のある項目 %llu / CP932 にない文字のある項目 %llu"
                " / 対応のないコードのある項目 %llu / シフトコードの不整合のある項目 %llu / 途中で切れた2バイト文字のある項目 %llu",
                host::kSubstitute, static_cast<unsigned long long>(Substitutes),
                static_cast<unsigned long long>(Values[4]), static_cast<unsigned long long>(Values[0]),
                static_cast<unsigned long long>(Values[1]), static_cast<unsigned long long>(Values[2]),
                static_cast<unsigned long long>(Values[3]));
  // Text of CP932 data converts nothing: its control characters have a line of their own.
  std::string text = Substitutes != 0 || Values[2] != 0 ? line : "";
  if (Values[5] != 0) text += (text.empty() ? "" : " / ") + std::string("制御文字を含む項目 ") + std::to_string(Values[5]);
  return text;
}

}  // namespace rosk
