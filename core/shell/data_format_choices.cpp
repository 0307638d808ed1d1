/*
 * Supplies the texts of the data format choice lists and converts between a DataFileFormat and the
 * list positions chosen. SelectionOf and FormatOf are inverses for values the lists offer, so the
 * order of entries in each list must agree with the index arithmetic in both. WithEncoding runs
 * through the two to apply a change of encoding.
 */
#include "shell/data_format_choices.h"

#include <cstdio>

#include "text/host_code_page.h"

namespace rosk::shell {

namespace {

// What each record format is, for the list.
const char* RecordFormatText(RecordFormat format) {
  switch (format) {
    case RecordFormat::kFixed: return "固定長";
    case RecordFormat::kLine: return "行順 (LF または CR LF で区切る)";
    case RecordFormat::kRdw: return "可変長 (RDW、ビッグエンディアン)";
    case RecordFormat::kRdwLe: return "可変長 (RDW、リトルエンディアン)";
    case RecordFormat::kBdw: return "可変長ブロック (BDW + RDW)";
    case RecordFormat::kVarseq0: return "GnuCOBOL 可変長 (形式 0)";
    case RecordFormat::kVarseq1: return "GnuCOBOL 可変長 (形式 1)";
    case RecordFormat::kVarseq2: return "GnuCOBOL 可変長 (形式 2)";
    case RecordFormat::kVarseq3: return "GnuCOBOL 可変長 (形式 3)";
  }
  // Reached only by a value that matches none of the cases above.
  return "";
}

}  // namespace

// CP932 takes position 0, which pushes each host code page one place down: page i of the table is
// entry i + 1.
std::vector<std::string> EncodingEntries() {
  std::vector<std::string> entries{std::string(host::kCp932Name) + " - Shift_JIS (標準)"};
  for (const host::HostCodePage& page : host::HostCodePages()) entries.push_back(std::string(page.name) + " - " + page.title);
  return entries;
}

std::vector<std::string> RecordFormatEntries() {
  std::vector<std::string> entries;
  for (const RecordFormatInfo& f : RecordFormats()) entries.push_back(std::string(f.name) + " - " + RecordFormatText(f.format));
  return entries;
}

std::vector<std::string> SignEntries() { return {"ASCII (オーバーパンチ {A-R} と p-y)", "EBCDIC (ゾーン部、+/- は 4E/60)"}; }

std::vector<std::string> ByteOrderEntries() {
  return {"設定に従う", "リトルエンディアン", "COMP-5 はリトル、BINARY はビッグエンディアン", "ビッグエンディアン"};
}

std::vector<std::string> FloatEntries() { return {"IEEE 754 (PC、UNIX)", "IBM 16進 (ホスト、ビッグエンディアン)"}; }

DataFormatSelection SelectionOf(const DataFileFormat& format) {
  DataFormatSelection s;
  const auto pages = host::HostCodePages();
  // Pages are matched by address, not by name, so Encoding has to point into this same table. With
  // no match the selection keeps its initial encoding.
  for (std::size_t i = 0; i < pages.size(); ++i)
    if (format.Encoding == &pages[i]) s.encoding = static_cast<int>(i) + 1;
  const auto formats = RecordFormats();
  for (std::size_t i = 0; i < formats.size(); ++i)
    if (formats[i].format == format.Records) s.records = static_cast<int>(i);
  s.sign = format.Sign == host::SignConvention::kEbcdic ? 1 : 0;
  // ByteOrder starts at -1, the entry that follows the settings, and list positions start at 0.
  // ByteOrder 1 thus becomes position 2, and FormatOf subtracts the one again.
  s.byteOrder = format.ByteOrder + 1;
  s.floatFormat = format.Float == host::FloatFormat::kHex ? 1 : 0;
  return s;
}

DataFileFormat FormatOf(const DataFormatSelection& s) {
  DataFileFormat f;
  const auto pages = host::HostCodePages();
  // Position 0 or one outside the list leaves the default Encoding in place; the records index
  // below is guarded in the same way.
  if (s.encoding >= 1 && static_cast<std::size_t>(s.encoding) <= pages.size()) f.Encoding = &pages[static_cast<std::size_t>(s.encoding) - 1];
  const auto formats = RecordFormats();
  if (s.records >= 0 && static_cast<std::size_t>(s.records) < formats.size()) f.Records = formats[static_cast<std::size_t>(s.records)].format;
  f.Sign = s.sign == 1 ? host::SignConvention::kEbcdic : host::SignConvention::kAscii;
  f.ByteOrder = s.byteOrder >= 0 && s.byteOrder <= 3 ? s.byteOrder - 1 : -1;
  f.Float = s.floatFormat == 1 ? host::FloatFormat::kHex : host::FloatFormat::kIeee;
  return f;
}

DataFormatSelection WithEncoding(DataFormatSelection selection, int encoding) {
  DataFileFormat f = FormatOf(selection);
  const auto pages = host::HostCodePages();
  const bool host = encoding >= 1 && static_cast<std::size_t>(encoding) <= pages.size();
  // The change goes through SetEncoding rather than straight into the index, so other fields it
  // sets along with the encoding reach the returned selection too. A position outside the pages
  // selects CP932.
  SetEncoding(f, host ? pages[static_cast<std::size_t>(encoding) - 1].name : host::kCp932Name);
  return SelectionOf(f);
}

std::string SearchProgressText(std::uint64_t done, std::uint64_t total) {
  char text[96];
  // An empty total counts as finished, which also avoids dividing by zero. Multiplying first keeps
  // the integer percentage: 50 of 200 gives 25, where 50 / 200 would already be 0.
  std::snprintf(text, sizeof text, "レコードを探しています... %d%%", total == 0 ? 100 : static_cast<int>(done * 100 / total));
  return text;
}

std::string FormatStatusText(const DataFileFormat& format) {
  if (format.IsPlain()) return {};
  // A format with only the encoding set shows which float format comes with it; the float part is
  // added to the text only when the given format differs.
  DataFileFormat own;
  SetEncoding(own, EncodingName(format));
  return std::string(EncodingName(format)) + " / " + RecordFormatName(format.Records) + " / " +
         (format.Sign == host::SignConvention::kEbcdic ? "EBCDIC" : "ASCII") +
         (format.Float == own.Float ? "" : format.Float == host::FloatFormat::kHex ? " / HFP" : " / IEEE");
}

}  // namespace rosk::shell
