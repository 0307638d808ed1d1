/*
 * Links the controls of the settings pages to the fields of CRoskSetup. Each row of kFields names
 * a key and its kind of control; KeyOf finds the same key in SettingKeys, whose accessor gives the
 * address of the field. The Shown functions read through that address and the Store functions
 * write through it. A key missing from SettingKeys, or of a type that does not fit, shows as empty
 * or 0 and stores nothing.
 */
#include "settings/page_fields.h"

#include <cstdio>
#include <cstring>

#include "settings/setting_keys.h"
#include "text/cp932.h"

namespace rosk {

namespace {

constexpr int kPathChars = 261;
// The pointer sizes offered, the default first.
constexpr std::int32_t kPointerSizes[] = {8, 4};

// Cells after the kind are the character limit, the low and high limits and, for PointerSize, the
// listed values. For a choice without such a list the two limits are the lowest and highest valid
// index. The limits do not restrict what StoreTyped writes.
constexpr PageField kFields[] = {
    // ソース解析
    {"DefaultExpandLevel", FieldKind::kNumber, 3, 1, 999},
    {"CobolExtension", FieldKind::kText, 255, 0, 0},
    {"BeginMessage", FieldKind::kFlag, 0, 0, 0},
    {"CommandLineBoot", FieldKind::kFlag, 0, 0, 0},
    {"FileDropBoot", FieldKind::kFlag, 0, 0, 0},
    {"FileDropInit", FieldKind::kFlag, 0, 0, 0},
    {"PasteBoot", FieldKind::kFlag, 0, 0, 0},
    {"PasteInit", FieldKind::kFlag, 0, 0, 0},
    // 解析詳細
    {"SeqLength", FieldKind::kNumber, 2, 1, 99},
    {"LineMaxLength", FieldKind::kNumber, 4, 0, 2000},
    {"SmedFileExt", FieldKind::kText, 9, 0, 0},
    {"MHostSize", FieldKind::kFlag, 0, 0, 0},
    {"Comp1Byte", FieldKind::kPositive, 0, 0, 0},
    {"UseCodeChecker", FieldKind::kFlag, 0, 0, 0},
    {"BinaryByteOrder", FieldKind::kChoice, 0, 0, 2},
    {"PointerSize", FieldKind::kChoice, 0, 0, 1, kPointerSizes},
    // フォルダ
    {"DefaultOpenDirectory", FieldKind::kText, kPathChars, 0, 0},
    {"CobolOpenApplication", FieldKind::kText, kPathChars, 0, 0},
    {"FormOpenApplication", FieldKind::kText, kPathChars, 0, 0},
    {"TempDirectory", FieldKind::kText, kPathChars, 0, 0},
    {"HistorySave", FieldKind::kNumber, 2, 0, 20},
    // ユーザーインターフェイス
    {"UseBackGroundColor", FieldKind::kFlag, 0, 0, 0},
    {"RestorWindowRect", FieldKind::kFlag, 0, 0, 0},
    {"DrawListItemImage", FieldKind::kFlag, 0, 0, 0},
};

// Matches by key name alone, with case and without the section, so a key name must stay unique
// over all sections of the table.
const SettingKey* KeyOf(std::string_view key) {
  for (const SettingKey& k : SettingKeys())
    if (key == k.key) return &k;
  return nullptr;
}

// Null unless the key is a kInt, so a text or colour field is never written as a signed number.
std::int32_t* NumberOf(CRoskSetup& setup, const PageField& field) {
  const SettingKey* k = KeyOf(field.key);
  return k != nullptr && k->type == KeyType::kInt ? static_cast<std::int32_t*>(k->field(setup)) : nullptr;
}

std::int32_t NumberValue(const CRoskSetup& setup, const PageField& field) {
  const std::int32_t* n = NumberOf(const_cast<CRoskSetup&>(setup), field);
  return n != nullptr ? *n : 0;
}

// What an unsigned number edit gives: its digits' value, 0 when it holds
// anything else or nothing.
std::int32_t TypedNumber(std::string_view typed) {
  // "12a" and "-5" give 0. 2147483647 is kept, while 2147483648 gives 0; testing after each digit
  // also keeps the 64-bit value from overflowing.
  if (typed.empty()) return 0;
  std::int64_t value = 0;
  for (char c : typed) {
    if (c < '0' || c > '9') return 0;
    value = value * 10 + (c - '0');
    if (value > 0x7FFFFFFF) return 0;
  }
  return static_cast<std::int32_t>(value);
}

}  // namespace

std::span<const PageField> PageFields() { return kFields; }

const PageField* FindPageField(std::string_view key) {
  for (const PageField& f : kFields)
    if (key == f.key) return &f;
  return nullptr;
}

std::string ShownText(const CRoskSetup& setup, const PageField& field) {
  const SettingKey* k = KeyOf(field.key);
  if (k == nullptr) return {};
  void* value = k->field(const_cast<CRoskSetup&>(setup));
  // strnlen bounds the read to the field's size, even if no terminator is found.
  if (k->type == KeyType::kText) return std::string(static_cast<const char*>(value), strnlen(static_cast<const char*>(value), k->size));
  if (k->type != KeyType::kInt) return {};
  char text[16];
  std::snprintf(text, sizeof text, "%d", static_cast<int>(*static_cast<const std::int32_t*>(value)));
  return text;
}

bool ShownChecked(const CRoskSetup& setup, const PageField& field) {
  const std::int32_t value = NumberValue(setup, field);
  // The two kinds differ for negative numbers: -1 shows a kFlag box checked and a kPositive box
  // unchecked.
  return field.kind == FieldKind::kPositive ? value > 0 : value != 0;
}

// With the values {8, 4}, a setting of 4 gives index 1 and a setting of 6 gives -1, nothing
// selected.
int ShownChoice(const CRoskSetup& setup, const PageField& field) {
  const std::int32_t value = NumberValue(setup, field);
  if (!field.values.empty()) {
    for (std::size_t i = 0; i < field.values.size(); ++i)
      if (field.values[i] == value) return static_cast<int>(i);
    return -1;
  }
  return value >= field.spinLo && value <= field.spinHi ? value : -1;
}

void StoreTyped(CRoskSetup& setup, const PageField& field, std::string_view typed) {
  const SettingKey* k = KeyOf(field.key);
  if (k == nullptr) return;
  if (field.kind == FieldKind::kNumber) {
    if (std::int32_t* n = NumberOf(setup, field)) *n = TypedNumber(typed);
    return;
  }
  if (field.kind != FieldKind::kText || k->type != KeyType::kText) return;
  // Two limits apply: maxChars counts characters, while the size passed to CopyField counts the
  // bytes of the field.
  const std::size_t length = field.maxChars > 0 ? cp932::CharsLength(typed, field.maxChars) : typed.size();
  cp932::CopyField(static_cast<char*>(k->field(setup)), k->size, typed.data(), length);
}

void StoreChecked(CRoskSetup& setup, const PageField& field, bool checked) {
  // A number above 1 behind a checked kPositive box becomes 1 here.
  if (std::int32_t* n = NumberOf(setup, field)) *n = checked ? 1 : 0;
}

void StoreChoice(CRoskSetup& setup, const PageField& field, int index) {
  std::int32_t* n = NumberOf(setup, field);
  if (n == nullptr) return;
  // Without listed values the index itself is the setting, and a negative one becomes 0.
  if (field.values.empty()) {
    *n = index < 0 ? 0 : index;
    return;
  }
  *n = index >= 0 && static_cast<std::size_t>(index) < field.values.size() ? field.values[static_cast<std::size_t>(index)]
                                                                           : field.values.front();
}

std::string SignBoxText(const CRoskSetup& setup, int position) {
  if (position < 0 || position >= kSkipSignCount) return {};
  const char c = setup.ErrorSkipSigns[position];
  // A zero byte shows as an empty box too, since the sign text may end before this position.
  if (c == ' ' || c == '\0') return {};
  return std::string(1, c);
}

bool IsSignText(std::string_view typed) {
  // A lead byte alone is half of a double-byte character.
  return typed.size() == 1 && !cp932::IsLeadByte(static_cast<unsigned char>(typed[0])) && typed[0] != '\0';
}

void StoreSignBoxes(CRoskSetup& setup, const std::string (&boxes)[kSkipSignCount]) {
  // The length is taken before anything is written; boxes past it are ignored. An empty box stores
  // a space because a zero byte would end the text and cut off the signs after it.
  const std::size_t length = strnlen(setup.ErrorSkipSigns, kSkipSignCount);
  for (std::size_t i = 0; i < length; ++i)
    setup.ErrorSkipSigns[i] = IsSignText(boxes[i]) ? boxes[i][0] : ' ';
  setup.ErrorSkipSigns[length] = '\0';
}

int FontSizeIndex(int pointSize) {
  // Size 7 is index 0 and size 9 is index 2.
  return pointSize >= kFontSizeFirst && pointSize <= kFontSizeLast ? pointSize - kFontSizeFirst : -1;
}

}  // namespace rosk
