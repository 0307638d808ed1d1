/*
 * Builds text rows for display from a setup and from the source entries of a lexer. Settings give
 * a fixed list in which widths get a unit and flags become phrases; sources are fetched by index
 * until the lexer has no more.
 */
#include "layout/settings_summary.h"

#include <cstdio>

#include "engine/lex_cbl.h"

namespace rosk {

namespace {

std::string Columns(int value) { return std::to_string(value) + " 桁"; }

// An unset slot shows as a blank, so the later signs keep their positions and no null byte enters
// the string: '#', unset, '@' gives five spaces between the two signs.
std::string SkipSignText(const char (&signs)[kSkipSignCount + 1]) {
  std::string text;
  for (int i = 0; i < kSkipSignCount; ++i) {
    if (i > 0) text += "  ";
    text += signs[i] != '\0' ? signs[i] : ' ';
  }
  return text;
}

std::string SourceName(const CBLSRC& source) {
  switch (source.SourceKind) {
    case kSourceFile: return source.Path;
    case kSourceForm: return source.Label;
    case kSourceEdited: return "ユーザ編集コード";
    default: return "<不明>";
  }
}

}  // namespace

std::vector<SettingRow> AnalysisSettingRows(const CRoskSetup& s) {
  return {
      {"行番号の桁数", Columns(s.SeqLength)},
      {"ソースコードの有効桁数", s.LineMaxLength == 0 ? std::string("制限なし") : Columns(s.LineMaxLength)},
      {"SMEDファイル識別拡張子", s.SmedFileExt},
      {"解析エラーとしない記号", SkipSignText(s.ErrorSkipSigns)},
      {"圧縮型変数サイズ計算", s.MHostSize != 0 ? "全てPACKED-DECIMAL形式" : "32Bit版COBOL形式"},
      {"変数位置算出", "先頭を" + std::to_string(s.Comp1Byte) + "Byteとする"},
      {"簡易コードチェック", s.UseCodeChecker != 0 ? "全て実行する" : "必要最低限のみ"},
      // Pointers and INDEX items take this size, so it shapes every later offset.
      {"ポインタのサイズ", std::to_string(s.PointerSize) + " バイト"},
  };
}

std::vector<SourceOrderRow> AnalysisSourceRows(const CLexCBL* lex) {
  std::vector<SourceOrderRow> rows;
  CBLSRC entry{};
  // The null test comes first, so without a lexer the loop is skipped and the placeholder row
  // below is added. Any nonzero result from CopyEntry ends the list.
  for (int i = 0; lex != nullptr && lex->CopyEntry(i, &entry) == 0; ++i)
  {
    char order[16];
    // OrderNo counts from zero: 0 shows as "01" and 11 as "12".
    std::snprintf(order, sizeof order, "%02d", entry.OrderNo + 1);
    rows.push_back({order, SourceName(entry), static_cast<int>(entry.SourceKind)});
  }
  if (rows.empty()) rows.push_back({"", "<未登録>", -1});
  return rows;
}

}  // namespace rosk
