/*
 * Builds the texts of the item property page from the item and source records. The functions keep
 * no state and can be called in any order; each returns strings of its own, so the results do not
 * depend on the records living on. DetailRows gathers the optional clauses and leaves out those
 * that do not apply.
 */
#include "layout/item_properties.h"

#include <cstdio>

#include "engine/levels.h"
#include "settings/paths.h"
#include "text/cp932.h"

namespace rosk {

namespace {

// The limit counts bytes, not characters, and holds for the flag texts alone; the picture before
// them is not counted.
constexpr std::size_t kTypeTextBytes = 99;

struct FlagText {
  std::uint32_t bit;
  const char* text;
};
// In the order the description puts them.
constexpr FlagText kFlagTexts[] = {
    {kFlagUnsigned, "符号無し"},     {kFlagSigned, "符号付き"}, {kFlagNumeric, "整数型"},
    {kFlagDecimalPoint, " (小数点有)"}, {kFlagCompressed, " (圧縮)"}, {kFlagCharacter, "文字型"},
    {kFlagDoubleByte, " (2ﾊﾞｲﾄ文字専用)"},
};

// Indexed by the item's Completion; entry 0 means not completed and gets no row.
constexpr const char* kCompletionTexts[] = {"", "ピリオド補完", "集団項目補完", "FILLER補完", "削除項目"};

// A number and its unit ("%d ﾊﾞｲﾄ", "%d 回", ...).
std::string Counted(long long value, const char* unit) { return std::to_string(value) + " " + unit; }

// What P does to the value: "+3 (末尾に 0 が 3 桁)" or "-3 (小数点の直後に 0 が 3 桁)".
std::string ScaleText(std::int32_t scale) {
  char text[96];
  // Zero would fall into the second form, so the caller asks for a text only when the scale is not
  // 0.
  if (scale > 0)
    std::snprintf(text, sizeof text, "+%d (末尾に 0 が %d 桁)", scale, scale);
  else
    std::snprintf(text, sizeof text, "%d (小数点の直後に 0 が %d 桁)", scale, -scale);
  return text;
}

}  // namespace

// A form's label is split like a path; edited source has a fixed text and no folder, and an
// unknown kind leaves both empty.
SourceLocation SourceLocationOf(const CBLSRC& source) {
  switch (source.SourceKind) {
    case kSourceFile:
      return {std::string(paths::NamePart(source.Path)), std::string(paths::FolderPart(source.Path))};
    case kSourceForm:
      return {std::string(paths::NamePart(source.Label)), std::string(paths::FolderPart(source.Label))};
    case kSourceEdited:
      return {"(編集されたｿｰｽｺｰﾄﾞ)", ""};
    default:
      return {};
  }
}

std::string SourceSizeText(std::uint64_t bytes) {
  char text[96];
  if (bytes <= 1024) {
    std::snprintf(text, sizeof text, "%llu ﾊﾞｲﾄ", static_cast<unsigned long long>(bytes));
  } else {
    // The remainder is scaled before the division, so 1536 bytes give 1.5 KB and 2047 give 1.9 KB,
    // never 2.0.
    std::snprintf(text, sizeof text, "%llu.%llu KB (%llu ﾊﾞｲﾄ)", static_cast<unsigned long long>(bytes / 1024),
                  static_cast<unsigned long long>(bytes % 1024 * 10 / 1024), static_cast<unsigned long long>(bytes));
  }
  return text;
}

std::string TypeDescription(const CBLITEM& item) {
  // Tested before the level, so a group is described as one whatever its level number.
  if (item.IsGroup) return "構造体(集団項目)";
  // Entries that hold no storage have no type of their own.
  switch (item.Level) {
    case kLevelCondition: return "条件名";
    case kLevelRenames: return "別名 (RENAMES)";
    case kLevelConstant: return "定数";
    default: break;
  }
  std::string flags;
  // Several bits may be set: signed and numeric together give "符号付き整数型".
  for (const FlagText& f : kFlagTexts)
    if ((item.TypeFlags & f.bit) != 0) flags += f.text;
  flags.resize(cp932::FitLength(flags.data(), flags.size(), kTypeTextBytes));
  // An item sized by its usage alone shows the usage where a picture would be.
  const char* picture = item.TypeDef[0] != '\0' ? item.TypeDef : item.Compress;
  return std::string(picture) + ", " + flags;
}

std::string LevelText(const CBLITEM& item) {
  char text[16];
  std::snprintf(text, sizeof text, "%02u", item.Level);
  return text;
}

std::string ByteCountText(std::int64_t bytes) { return Counted(bytes, "ﾊﾞｲﾄ"); }

std::vector<DetailRow> DetailRows(const CBLITEM& item, const LayoutColours& colours) {
  std::vector<DetailRow> rows;
  const bool repeated = item.OccursGroup > 0;
  // An item inside a repeated group without an OCCURS of its own gets the index row below but no
  // count row.
  if (repeated && item.HasOccurs) rows.push_back({"繰返し回数", Counted(item.OccursCount, "回"), colours.OccursColor});
  // The stored index starts at 0 and is shown from 1; 1LL makes the addition 64 bits wide.
  if (repeated) rows.push_back({"繰返し指数", Counted(item.OccursIndex + 1LL, "番目"), colours.OccursColor});
  if (repeated && item.OccursIndexed[0] != '\0')
    rows.push_back({"繰返し指数用変数定義", item.OccursIndexed.c_str(), colours.OccursColor});
  if (item.RedefinesGroup > 0) rows.push_back({"再定義項目", item.Redefines.c_str(), colours.RedefinesColor});
  if (item.UsageKind != kUsageDisplay) rows.push_back({"圧縮形式", item.Compress.c_str(), colours.BinaryColor});
  if (item.Scale != 0) rows.push_back({"スケール (P)", ScaleText(item.Scale), colours.ForeColor});
  if (item.Value[0] != '\0') rows.push_back({"初期値", item.Value.c_str(), colours.ForeColor});
  if (item.ValueEx[0] != '\0') rows.push_back({"追加形式", item.ValueEx.c_str(), colours.ForeColor});
  if (item.Comment[0] != '\0') rows.push_back({"コメント", item.Comment.c_str(), colours.ForeColor});
  if (item.Completion > 0) {
    const std::size_t kind = static_cast<std::size_t>(item.Completion);
    // A kind beyond the table still gets its row, with empty content, instead of reading past the
    // end.
    rows.push_back({"補完項目", kind < std::size(kCompletionTexts) ? kCompletionTexts[kind] : "",
                    colours.SupplementationColor});
  }
  return rows;
}

}  // namespace rosk
