/*
 * Turns records into the XML rows of a workbook in two stages that meet at a zero byte.
 * XlsxRecordWriter renders each record without knowing its sheet or row number and puts "\0" where
 * the row's start belongs; StreamRecords carries those bytes in order to XlsxDataSheets, which
 * replaces each mark with a numbered row start and changes sheets between rows. This lets two
 * writers render on two threads while one object keeps the row count. Styles must be registered
 * before the rows are streamed, because both writers read the same DataStyles.
 */
#include "export/record_xlsx.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>

#include "engine/usage_words.h"
#include "export/xlsx_workbook.h"
#include "platform/platform.h"

namespace rosk {

namespace {

// Digits a number cell keeps exactly.
constexpr int kNumberDigits = 15;

// What a byte of a rendered value asks of the cell: nothing, XML escaping.
// Values come in UTF-8, as the workbook holds its text.
enum : unsigned char { kPlain = 0, kEscape = 1 };

// The underscore is here because the format reads _xHHHH_ in text as an escaped character. A value
// without a marked byte is copied as it stands; one marked byte sends the whole value through
// PutXmlText.
constexpr auto kByteClass = [] {
  std::array<unsigned char, 256> t{};
  for (int c = 0; c < 0x20; ++c) t[static_cast<std::size_t>(c)] = kEscape;
  t['&'] = t['<'] = t['>'] = t['"'] = t['_'] = kEscape;
  return t;
}();

// The markup around one value's cell, at most.
constexpr std::size_t kCellMarkup = 96;

// Decimal digits an integer of a binary usage without PICTURE can have.
int BinaryDigits(std::uint32_t bytes, bool isSigned) {
  // The longest values are 255, 65535 and 4294967295, so 3, 5 and 10 digits. Any other size gives
  // 19 or 20, which is over kNumberDigits and so ends as text.
  switch (bytes) {
    case 1: return 3;
    case 2: return 5;
    case 4: return 10;
    default: return isSigned ? 19 : 20;
  }
}

// Checks no bounds: the caller must have asked for the room. The returned end lets calls follow
// one another.
char* Put(char* p, std::string_view s) {
  std::memcpy(p, s.data(), s.size());
  return p + s.size();
}

// Style 0 is the default and needs no attribute; style 3 gives s="3" after a blank.
char* PutStyle(char* p, int style) {
  if (style == 0) return p;
  p = Put(p, " s=\"");
  p = std::to_chars(p, p + 16, style).ptr;
  *p++ = '"';
  return p;
}

// from_chars takes "inf" and "nan" too, hence the isfinite test. The whole text must be used up,
// so "1.5 " with its blank fails, as does a value out of range; the caller then writes a text
// cell.
bool IsFiniteNumber(std::string_view text) {
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() && std::isfinite(value);
}

// The style indexes the rows use, registered before any row is made.
struct DataStyles {
  int invalid = 0;
  int noted = 0;
  std::vector<int> number;  // per field: its number cells' style
};

// One record as one row: "\0" where the row's start goes (the sheets fill
// in its number), then the cells without references, one per field.
class XlsxRecordWriter : public IRecordRows {
 public:
  XlsxRecordWriter(std::span<const LayoutField> fields, const ValueSettings& settings, const DataStyles& styles)
      : fields_(fields), settings_(settings), styles_(styles) {
    // Set in the writer's own copy before the plans are made from it. The escaping and the UTF-16
    // counting below rely on UTF-8.
    settings_.Output = host::OutputText::kUtf8;
    for (const LayoutField& f : fields) {
      plans_.push_back(PlanValue(*f.item, settings_));
      cells_.push_back(PlanXlsxCell(*f.item));
    }
  }

  // The record number goes unused, since rows are numbered per sheet and the heading takes row 1.
  void Row(std::uint64_t, const unsigned char* record, std::uint32_t length, OutBuffer& out) override {
    char* p = out.Room(3);
    *p++ = '\0';
    p = Put(p, "\">");
    for (std::size_t i = 0; i < fields_.size(); ++i) {
      bool plain = false;
      const bool ok = RenderPlannedValue(plans_[i], record, length, value_, settings_, &notes_, plain) != 0;
      if (notes_.TextFlags != 0) totals_.Add(notes_);
      std::string_view value = value_.View();
      // A value longer than a cell holds keeps what fits and is marked, never cut quietly.
      bool cut = false;
      // The byte count is a cheap first test: UTF-8 never has fewer bytes than UTF-16 has units.
      // 100 kana of three bytes are 300 bytes but 100 units, so only the second test decides.
      if (value.size() > xlsx::kMaxCellChars && xlsx::Utf16Length(value) > xlsx::kMaxCellChars) {
        value = xlsx::Utf16Prefix(value, xlsx::kMaxCellChars);
        cut = true;
      }
      const std::size_t n = value.size();
      out.Commit(p);
      // Room for the worst case, taken after committing the cells before it. kCellMarkup also
      // covers the row's closing tag after the last cell, which asks for no room of its own.
      p = out.Room(xlsx::kXmlTextGrowth * n + kCellMarkup);
      const int flag = !ok ? styles_.invalid : notes_.TextFlags != 0 || cut ? styles_.noted : 0;
      // An empty value still shows its fill. PutText must not get one, as it looks at the first
      // and last character.
      if (n == 0) {
        p = Put(p, "<c");
        p = PutStyle(p, flag);
        p = Put(p, "/>");
        continue;
      }
      if (flag == 0 && cells_[i].kind == XlsxCellKind::kNumber) {
        // Written through `cell` while `p` stays put: when PutDecimalCell gives null, the text
        // cell below overwrites the half-made number cell.
        char* cell = PutStyle(Put(p, "<c"), styles_.number[i]);
        cell = Put(cell, "><v>");
        if (char* end = xlsx::PutDecimalCell(value, cell)) {
          p = Put(end, "</v></c>");
          continue;
        }
      }
      if (flag == 0 && cells_[i].kind == XlsxCellKind::kFloat && IsFiniteNumber(value)) {
        p = Put(p, "<c><v>");
        p = Put(p, value);
        p = Put(p, "</v></c>");
        continue;
      }
      p = PutText(p, value, flag);
    }
    p = Put(p, "</row>");
    out.Commit(p);
  }

  const ValueNoteTotals& Totals() const { return totals_; }

 private:
  // Takes a value of at least one byte. Flagged values come here even in number columns, so that
  // they carry the fill's style.
  char* PutText(char* p, std::string_view value, int style) {
    unsigned seen = 0;
    for (char c : value) seen |= kByteClass[static_cast<unsigned char>(c)];
    p = Put(p, "<c");
    p = PutStyle(p, style);
    // Blanks at either end are kept only when the element says so.
    constexpr std::string_view kBlanks = " \t\n";
    const bool blankEnds = kBlanks.find(value.front()) != kBlanks.npos || kBlanks.find(value.back()) != kBlanks.npos;
    p = Put(p, blankEnds ? " t=\"inlineStr\"><is><t xml:space=\"preserve\">" : " t=\"inlineStr\"><is><t>");
    p = seen == kPlain ? Put(p, value) : xlsx::PutXmlText(value, p);
    return Put(p, "</t></is></c>");
  }

  std::span<const LayoutField> fields_;
  ValueSettings settings_;
  const DataStyles& styles_;
  std::vector<ValuePlan> plans_;
  std::vector<XlsxCellPlan> cells_;
  ValueNotes notes_;
  ValueNoteTotals totals_;
  TextBuffer value_;
};

// The rows as they come, cut into sheets: each "\0" starts a row, which goes
// to a new sheet (with the heading again) when the one open is full.
class XlsxDataSheets : public IExportOutput {
 public:
  XlsxDataSheets(XlsxWorkbook& book, XlsxSheetSetup setup, std::string heading, std::uint32_t columns,
                 const DataXlsxRequest& request)
      : book_(book),
        setup_(std::move(setup)),
        heading_(std::move(heading)),
        columns_(columns),
        rowsPerSheet_(std::max<std::uint64_t>(request.rowsPerSheet, 1)),
        bytesPerSheet_(request.bytesPerSheet) {}

  bool Begin() {
    rows_ = 1;
    return book_.BeginSheet(setup_) && book_.Write(heading_);
  }
  bool End() { return book_.EndSheet({rows_, columns_, true}); }

  // Calls may split a row at any byte, since the mark is a single byte and no other state is
  // carried over. No other zero byte may reach here, or it would start a row.
  bool Write(std::string_view bytes) override {
    while (!bytes.empty()) {
      const void* mark = std::memchr(bytes.data(), '\0', bytes.size());
      const std::size_t k = mark != nullptr ? static_cast<std::size_t>(static_cast<const char*>(mark) - bytes.data())
                                            : bytes.size();
      if (k != 0 && !book_.Write(bytes.substr(0, k))) return false;
      if (mark == nullptr) return true;
      bytes.remove_prefix(k + 1);
      // Tested only at a row's start, so a row is never split and a sheet can pass bytesPerSheet
      // by its last row. With rowsPerSheet_ 2, rows_ is 3 after two records and the third opens a
      // new sheet. rows_ > 1 gives every sheet at least one record, however long the heading.
      const bool full = rows_ > 1 && (rows_ - 1 >= rowsPerSheet_ || book_.SheetBytes() >= bytesPerSheet_);
      if (full && !(End() && Begin())) return false;
      char start[32] = "<row r=\"";
      // The fixed start is 8 characters long. rows_ is 1 after the heading, so the first record
      // gets row 2.
      char* end = std::to_chars(start + 8, start + sizeof start, ++rows_).ptr;
      if (!book_.Write(std::string_view(start, static_cast<std::size_t>(end - start)))) return false;
    }
    return true;
  }

 private:
  XlsxWorkbook& book_;
  XlsxSheetSetup setup_;
  std::string heading_;
  std::uint32_t columns_;
  std::uint64_t rowsPerSheet_;
  std::uint64_t bytesPerSheet_;
  std::uint64_t rows_ = 0;  // of the open sheet, the heading included
};

// Seven integer and two decimal digits ask for 12, and a name of 8 bytes for 10.8, so the column
// gets 12. A text item of 200 bytes is held to 50.
double ColumnWidth(const CBLITEM& item, std::string_view name) {
  const double value = (item.TypeFlags & kFlagNumeric) ? item.IntDigits + item.DecDigits + 3.0 : item.TypeSize + 1.0;
  return std::clamp(std::max(value, static_cast<double>(name.size()) * 1.1 + 2), 6.0, 50.0);
}

}  // namespace

// Every early return leaves the plan at kText. The styles and the writers' cells are planned by
// separate calls, which agree because the result depends on the item alone.
XlsxCellPlan PlanXlsxCell(const CBLITEM& item) {
  XlsxCellPlan plan;
  if (item.IsGroup || !(item.TypeFlags & kFlagNumeric)) return plan;
  const UsageWord* usage = FindUsage(item.Compress);
  if (usage != nullptr) {
    if (usage->usage == UsageClass::kFloatShort || usage->usage == UsageClass::kFloatLong) {
      plan.kind = XlsxCellKind::kFloat;
      return plan;
    }
    if (usage->usage == UsageClass::kPointer) return plan;
  }
  const bool isSigned = (item.TypeFlags & kFlagSigned) != 0 ||
                        (usage != nullptr && IsSizedWithoutPicture(usage->usage) && IsSignedUsage(*usage, item.Compress));
  // Unsigned whole numbers are keys, codes and dates: text, zeros and all.
  const DecimalShape shape = DecimalShapeOf(item);
  // An unsigned 8-digit date stops here as text; an unsigned item with two decimals goes on.
  if (!isSigned && shape.places == 0) return plan;
  // P positions count as digits of the value, on whichever side they stand.
  int digits = item.IntDigits + item.DecDigits + (item.Scale < 0 ? -item.Scale : item.Scale);
  // No picture digits: a signed 4-byte integer counts 10 and becomes a number, a signed 8-byte one
  // counts 19 and stays text.
  if (digits <= 0) digits = BinaryDigits(item.TypeSize, isSigned);
  if (digits > kNumberDigits) return plan;
  plan.kind = XlsxCellKind::kNumber;
  plan.decimals = static_cast<int>(shape.places);
  return plan;
}

bool FitsXlsxColumns(std::span<const LayoutField> fields) { return fields.size() <= xlsx::kMaxColumns; }

StreamOutcome WriteDataXlsx(CDataFile& file, std::span<const LayoutField> fields, const DataXlsxRequest& request,
                            IExportOutput& output, IStreamProgress* progress, ValueNoteTotals* totals) {
  StreamOutcome outcome;
  if (!FitsXlsxColumns(fields)) {
    outcome.result = StreamResult::kWriteFailed;
    return outcome;
  }
  XlsxWorkbook book(output);
  DataStyles styles;
  styles.invalid = book.Style({.fill = XlsxFill::kInvalid});
  styles.noted = book.Style({.fill = XlsxFill::kNoted});
  for (const LayoutField& f : fields) {
    const XlsxCellPlan plan = PlanXlsxCell(*f.item);
    styles.number.push_back(plan.kind == XlsxCellKind::kNumber && plan.decimals > 0
                                ? book.Style({.decimals = plan.decimals})
                                : 0);
  }
  const int head = book.Style({.bold = true, .fill = XlsxFill::kHeader, .center = true, .border = true});

  XlsxSheetSetup setup;
  setup.name = xlsx::Utf8Of(request.sheetName.empty() ? std::string("データ") : request.sheetName);
  std::string heading;
  XlsxRow row(heading, 1);
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const CBLITEM& item = *fields[i].item;
    const std::string name = i < request.names.size() ? request.names[i] : std::string(item.Descriptor.c_str());
    row.Cp932(name, head);
    setup.widths.push_back(ColumnWidth(item, name));
  }
  row.End();

  XlsxDataSheets sheets(book, setup, heading, static_cast<std::uint32_t>(fields.size()), request);
  // The heading is written here and not through `out`, so a range without records still gives a
  // sheet with its heading.
  if (!sheets.Begin()) {
    outcome.result = StreamResult::kWriteFailed;
    return outcome;
  }
  XlsxRecordWriter writer(fields, request.values, styles);
  // Each writer has its own buffers, notes and totals, so the threads share only what they read.
  // Unused with one job, its totals are then empty and merging them changes nothing.
  XlsxRecordWriter second(fields, request.values, styles);
  OutBuffer out;
  outcome = StreamRecords(file, StreamRange{request.from, request.to}, writer, request.jobs > 1 ? &second : nullptr,
                          out, sheets, progress);
  if (totals != nullptr) {
    *totals = writer.Totals();
    totals->Merge(second.Totals());
  }
  // After a cancel or a failure neither the sheet nor the workbook is ended here, and the stream's
  // own result is kept.
  if (outcome.result == StreamResult::kDone && !(sheets.End() && book.Finish()))
    outcome.result = StreamResult::kWriteFailed;
  return outcome;
}

}  // namespace rosk
