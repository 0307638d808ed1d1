/*
 * Checks the rows that sum up an analysis: its settings as pairs of name and text, and its sources
 * in the order they were added. Settings are changed directly on the setup object and the rows
 * built again, so the texts can be compared with the defaults. The sources come from a lexer that
 * is given files and edited code.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/lex_cbl.h"
#include "layout/settings_summary.h"
#include "support/test_support.h"

namespace rosk {
namespace {

// Pairs of strings let a test compare the whole table at once.
std::vector<std::pair<std::string, std::string>> Rows(const CRoskSetup& setup) {
  std::vector<std::pair<std::string, std::string>> rows;
  for (const SettingRow& r : AnalysisSettingRows(setup)) rows.emplace_back(r.name, r.value);
  return rows;
}

TEST(SettingsSummary, RowsWithTheDefaults) {
  test::TempDir dir;
  // Nothing has written this ini file in the new folder, so the setup keeps its defaults.
  CRoskSetup setup(test::NativePath(dir.File("Rosk64.ini")), nullptr, HistoryUse::kNone);
  EXPECT_EQ(Rows(setup), (std::vector<std::pair<std::string, std::string>>{
                             {"行番号の桁数", "6 桁"},
                             {"ソースコードの有効桁数", "制限なし"},
                             {"SMEDファイル識別拡張子", "smd"},
                             {"解析エラーとしない記号", "#            "},
                             {"圧縮型変数サイズ計算", "32Bit版COBOL形式"},
                             {"変数位置算出", "先頭を0Byteとする"},
                             {"簡易コードチェック", "全て実行する"},
                             {"ポインタのサイズ", "8 バイト"},
                         }));
  setup.LineMaxLength = 80;
  setup.MHostSize = 1;
  setup.Comp1Byte = 1;
  setup.UseCodeChecker = 0;
  setup.PointerSize = 4;
  // The second sign appears as the fourth character, after two blanks; places without a sign stay
  // blank.
  setup.ErrorSkipSigns[1] = '$';
  const auto rows = Rows(setup);
  EXPECT_EQ(rows[1].second, "80 桁");
  EXPECT_EQ(rows[3].second, "#  $         ");
  EXPECT_EQ(rows[4].second, "全てPACKED-DECIMAL形式");
  EXPECT_EQ(rows[5].second, "先頭を1Byteとする");
  EXPECT_EQ(rows[6].second, "必要最低限のみ");
  EXPECT_EQ(rows[7].second, "4 バイト");
}

TEST(SettingsSummary, SourcesInAnalysisOrder) {
  test::TempDir dir;
  CLexCBL lex;
  const std::string code = "       01 R.\n";
  // With no source added, and even with no lexer, one row comes back, so the table is not empty.
  EXPECT_EQ(AnalysisSourceRows(&lex).size(), 1u);
  EXPECT_EQ(AnalysisSourceRows(&lex)[0].source, "<未登録>");
  EXPECT_EQ(AnalysisSourceRows(nullptr)[0].order, "");
  const std::string path = dir.Write("a.cpy", code);
  lex.AddFile(test::NativePath(path));
  lex.AddEditedCode(code.data(), static_cast<std::uint32_t>(code.size()));
  // The file read is the temporary copy, but the row shows the form's name given as second
  // argument.
  lex.AddFile(test::NativePath(path), "C:\\forms\\f.smd", kSourceForm);
  const auto rows = AnalysisSourceRows(&lex);
  // Order numbers start at 1 and have two digits.
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].order, "01");
  EXPECT_EQ(rows[0].source, path);
  EXPECT_EQ(rows[1].order, "02");
  EXPECT_EQ(rows[1].source, "ユーザ編集コード");
  EXPECT_EQ(rows[1].image, 2);
  EXPECT_EQ(rows[2].source, "C:\\forms\\f.smd");
}

}  // namespace
}  // namespace rosk
