// How the settings dialog's pages show and store the settings they edit:
// one row per edited key with its kind and the limits of its control.
// Typed values are stored as typed (no range check); the next load
// corrects what is out of range.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "settings/setup.h"

namespace rosk {

enum class FieldKind : std::uint8_t {
  kNumber,    // digits in an edit, with a spin control when spinHi > spinLo
  kText,      // an edit
  kFlag,      // a check box: shown checked when not 0, stores 1 or 0
  kPositive,  // a check box shown checked when above 0, stores 1 or 0
  kChoice,    // a drop-down list whose index is the value, or whose index
              // picks one of the field's values when it lists them
};

struct PageField {
  const char* key;
  FieldKind kind;
  int maxChars;  // characters the edit takes; 0 for check boxes and lists
  int spinLo;
  int spinHi;
  std::span<const std::int32_t> values = {};  // a choice's values by index
};

// The row of a key, or null when no page edits it.
const PageField* FindPageField(std::string_view key);
std::span<const PageField> PageFields();

// The text an edit shows: a number in decimal, a text as it is.
std::string ShownText(const CRoskSetup& setup, const PageField& field);
bool ShownChecked(const CRoskSetup& setup, const PageField& field);
int ShownChoice(const CRoskSetup& setup, const PageField& field);

// A number is the value of its digits (empty or not a number: 0); a text is
// cut on a character boundary to the edit's limit and the field's size.
void StoreTyped(CRoskSetup& setup, const PageField& field, std::string_view typed);
void StoreChecked(CRoskSetup& setup, const PageField& field, bool checked);
// -1 (nothing selected) stores 0, or the first of the listed values.
void StoreChoice(CRoskSetup& setup, const PageField& field, int index);

// The five sign boxes: one text per position of the sign text, a space
// showing as an empty box.
std::string SignBoxText(const CRoskSetup& setup, int position);
// A box takes one single-byte character; anything else is not a sign.
bool IsSignText(std::string_view typed);
// Stores each box's character (a space for an empty box or one that holds no
// sign) for the positions up to the sign text's current length, and ends the
// text there.
void StoreSignBoxes(CRoskSetup& setup, const std::string (&boxes)[kSkipSignCount]);

// The size list offers these point sizes; the index shown for a setting, or
// -1 when the size is not offered.
inline constexpr int kFontSizeFirst = 7;
inline constexpr int kFontSizeLast = 24;
int FontSizeIndex(int pointSize);

}  // namespace rosk
