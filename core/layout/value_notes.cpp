/*
 * Words the conversion problems noted for values, either for one value or as totals over many. Add
 * counts a value under each flag it carries, Merge sums two sets of totals, and Describe prints
 * the result. A flag's bit number is also its index in both name tables and in Values, so these
 * must keep the same order.
 */
#include "layout/value_notes.h"

#include <cstdio>

#include "text/host_text.h"

namespace rosk {

namespace {

// The flags in bit order, as a tip names them.
constexpr const char* kFlagTexts[kTextFlagCount] = {
    "CP932 にない文字",
    "対応のないコード",
    "シフトコードの不整合",
    "途中で切れた2バイト文字",
    "外字",
};

}  // namespace

const char* TextFlagName(int bit) {
  static constexpr const char* kNames[kTextFlagCount] = {"substituted", "unmapped", "shift", "cut", "gaiji"};
  return bit >= 0 && bit < kTextFlagCount ? kNames[bit] : "";
}

std::string DescribeValueNotes(const ValueNotes& notes) {
  // The flags alone decide: without one the text is empty, whatever the substitute count.
  if (notes.TextFlags == 0) return {};
  std::string line;
  for (int bit = 0; bit < kTextFlagCount; ++bit)
    if (notes.TextFlags & (1u << bit)) line += std::string(line.empty() ? "" : "、") + kFlagTexts[bit];
  if (notes.Substitutes != 0) {
    char text[64];
    std::snprintf(text, sizeof text, ": %s %u 文字", host::kSubstitute, notes.Substitutes);
    line += text;
    for (std::uint8_t i = 0; i < notes.CodeCount; ++i) {
      // The digits follow the code's size: 0x41 prints as X'41' and 0x4281 as X'4281'.
      std::snprintf(text, sizeof text, notes.Codes[i] > 0xFF ? " X'%04X'" : " X'%02X'", notes.Codes[i]);
      line += text;
    }
    // The dots tell that there were more substitutes than codes listed, such as 12 substitutes
    // with 8 codes.
    if (notes.Substitutes > notes.CodeCount) line += " ...";
  }
  return line;
}

void ValueNoteTotals::Merge(const ValueNoteTotals& other) {
  for (int i = 0; i < kTextFlagCount; ++i) Values[i] += other.Values[i];
  Substitutes += other.Substitutes;
}

void ValueNoteTotals::Add(const ValueNotes& notes) {
  // A value with two flags raises two counters, so the counters can add up to more than the number
  // of values.
  for (int bit = 0; bit < kTextFlagCount; ++bit)
    if (notes.TextFlags & (1u << bit)) ++Values[bit];
  Substitutes += notes.Substitutes;
}

std::string ValueNoteTotals::Describe() const {
  char line[384];
  // The arguments follow the wording, not the bit order: Values[4] comes first. Moving a phrase
  // means moving its argument too.
  std::snprintf(line, sizeof line,
                "文字コードの変換: %s で表示した文字 %llu / 外字のある項目 %llu / CP932 にない文字のある項目 %llu"
                " / 対応のないコードのある項目 %llu / シフトコードの不整合のある項目 %llu / 途中で切れた2バイト文字のある項目 %llu",
                host::kSubstitute, static_cast<unsigned long long>(Substitutes),
                static_cast<unsigned long long>(Values[4]), static_cast<unsigned long long>(Values[0]),
                static_cast<unsigned long long>(Values[1]), static_cast<unsigned long long>(Values[2]),
                static_cast<unsigned long long>(Values[3]));
  return line;
}

}  // namespace rosk
