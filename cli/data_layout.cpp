#include "data_layout.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "datafile/data_file_ops.h"
#include "datafile/gaiji_file.h"
#include "engine/levels.h"
#include "export/data_columns.h"
#include "platform/platform.h"
#include "text/cp932.h"


namespace rosk::cli {

void PrintingMessages::Warning(const char* text) { err_ << command_ << ": " << Utf8(text) << '\n'; }

void PrintingMessages::Trace(const char* text) { err_ << Utf8(text) << '\n'; }

DataLayout::DataLayout(std::ostream& err) : report_(err, false) {}

int DataLayout::Analyse(const std::vector<std::string>& files, const AnalysisOptions& options, Io io) {
  driver_.Init(&report_);
  return AnalyseFiles(driver_, files, options, io, &report_);
}

std::vector<LayoutField> DataLayout::Items() const {
  std::vector<LayoutField> fields;
  const CParserCBL* parser = driver_.Parser();
  if (parser == nullptr) return fields;
  for (int i = 0; i < parser->ItemCount(); ++i) fields.push_back({i, parser->Item(i)});
  return fields;
}

std::vector<LayoutField> DataLayout::ElementaryItems() const {
  const CParserCBL* parser = driver_.Parser();
  return parser == nullptr ? std::vector<LayoutField>{} : ElementaryFields(parser->Items());
}

std::vector<std::string> DataLayout::ColumnNames(const std::vector<LayoutField>& fields) const {
  const CParserCBL* parser = driver_.Parser();
  if (parser == nullptr) return {};
  std::vector<int> indexes;
  for (const LayoutField& f : fields) indexes.push_back(f.index);
  return DataColumnNames(*parser, indexes);
}

std::uint64_t DataLayout::ItemCount() const {
  const CParserCBL* parser = driver_.Parser();
  return parser == nullptr ? 0 : parser->Items().size();
}

std::int64_t DataLayout::RecordSize() const {
  const CParserCBL* parser = driver_.Parser();
  return parser == nullptr ? 0 : parser->Totals().RecordSize;
}

std::int32_t DataLayout::StartOffset() const {
  const CParserCBL* parser = driver_.Parser();
  return parser == nullptr ? 0 : parser->StartOffset();
}

ValueSettings ValueSettingsFor(const DataCommandArgs& a, const DataLayout& layout, host::OutputText output) {
  return {layout.StartOffset(), a.byteOrder, a.format.Encoding, a.format.Sign, a.gaiji.get(), a.format.Float, output};
}

bool TakeOutputEncoding(ArgReader& reader, const std::string& arg, host::OutputText& output) {
  if (arg != "--output-encoding") return false;
  if (auto name = reader.Value(arg)) {
    if (cp932::EqualNoCase(*name, "utf-8") || cp932::EqualNoCase(*name, "utf8"))
      output = host::OutputText::kUtf8;
    else if (cp932::EqualNoCase(*name, "cp932"))
      output = host::OutputText::kCp932;
    else
      reader.SetError("--output-encoding takes utf-8 or cp932, not '" + *name + "'");
  }
  return true;
}

namespace {

// What a data command holds at once for its records, beside the layout: the
// bytes of a record in the reader, the data file and the rendering threads,
// and the text made of it (a value's text takes up to a few bytes a byte,
// escaped). A record holds no more than the file does, except a short line,
// which is padded to the layout's length.
std::uint64_t DataMemoryNeed(const CDataFile& file, const DataLayout& layout, int renderers) {
  std::uint64_t record = file.RecordLength;
  if (!file.IsStream() && file.Format.Records != RecordFormat::kLine) record = std::min(record, file.FileSize);
  const std::uint64_t items = layout.ItemCount();
  const auto copies = static_cast<std::uint64_t>(4 + 3 * renderers);
  // A line of every item per record (CSV, JSON lines), per renderer and the output.
  const std::uint64_t line = renderers > 0 ? items * 48 * static_cast<std::uint64_t>(renderers + 1) : 0;
  return record * copies + items * CParserCBL::kItemStorageBytes + line;
}

}  // namespace

int OpenDataAgainstLayout(const DataCommandArgs& a, std::uint64_t first, const char* command, DataLayout& layout,
                          CDataFile& file, Io io, bool inOrder, int renderers) {
  if (int status = layout.Analyse(a.files, a.options, io); status != kExitOk) return status;
  for (const std::string& problem : a.gaijiProblems) io.err << command << ": " << Utf8(problem) << '\n';
  PrintingMessages messages(io.err, command);
  const std::int64_t recordSize = layout.RecordSize();
  if (recordSize <= 0 || recordSize > UINT32_MAX) {
    FinishOpeningDataFile(file, Prepared::kNoLayout, messages, 0);
    return kExitBadInput;
  }
  // "-" is the standard input, which only a pass in order can read.
  const platform::FilePath data = inOrder && a.data == "-" ? platform::FilePath() : PathArg(a.data);
  if (!file.OpenFile(data, static_cast<std::uint32_t>(recordSize), a.format,
                     inOrder ? DataAccess::kInOrder : DataAccess::kRandom)) {
    FinishOpeningDataFile(file, Prepared::kCannotOpen, messages, 0);
    return kExitEnvironment;
  }
  // Refused at once, with the figures, rather than run out of memory later.
  const std::uint64_t need = DataMemoryNeed(file, layout, renderers);
  const std::uint64_t budget = platform::PhysicalMemoryBytes() / 2;
  if (budget != 0 && need > budget) {
    char line[256];
    std::snprintf(line, sizeof line,
                  "1レコード %u Byte のデータを読むには約 %llu Byte のメモリが必要になり、上限の %llu Byte を超えます",
                  file.RecordLength, static_cast<unsigned long long>(need), static_cast<unsigned long long>(budget));
    messages.Warning(line);
    file.Clear();
    return kExitEnvironment;
  }
  if (inOrder && (file.IsVariable() || file.IsStream())) {
    // Read once in order: the pass finds the records and says what it met.
    messages.Trace(DescribeDataFileFormat(a.format, kByteOrderLittle).c_str());
    return kExitOk;
  }
  Prepared prepared = Prepared::kOpened;
  if (file.IsVariable()) {
    // Only as far as the record asked for is kept: the rest is counted.
    switch (file.BuildIndex(nullptr, first)) {
      case IndexResult::kBuilt:
        break;
      case IndexResult::kCancelled:
        prepared = Prepared::kCancelled;
        break;
      case IndexResult::kNoMemory:
        prepared = Prepared::kNoMemory;
        break;
    }
    if (prepared != Prepared::kOpened) file.Clear();
  }
  // A file without one whole record is bad input; one that cannot be read, the environment.
  const bool noRecord = prepared == Prepared::kOpened && file.RecordCount == 0;
  if (FinishOpeningDataFile(file, prepared, messages, 0) != 0) return noRecord ? kExitBadInput : kExitEnvironment;
  if (first > file.RecordCount) {
    io.err << command << ": record " << first << " is past the last record (" << file.RecordCount << ")\n";
    return kExitUsage;
  }
  return kExitOk;
}

std::optional<std::uint64_t> RecordNumber(ArgReader& reader, const std::string& option) {
  std::optional<std::string> text = reader.Value(option);
  if (!text) return std::nullopt;
  errno = 0;
  char* end = nullptr;
  unsigned long long v = std::strtoull(text->c_str(), &end, 10);
  if (text->empty() || (*text)[0] < '0' || (*text)[0] > '9' || *end != '\0' || errno != 0 || v == 0) {
    reader.SetError(option + " takes a record number from 1, not '" + *text + "'");
    return std::nullopt;
  }
  return static_cast<std::uint64_t>(v);
}

bool TakeDataCommandArg(ArgReader& reader, const std::string& arg, DataCommandArgs& a) {
  // An empty value is refused rather than taken for the default.
  if (arg == "--data") {
    if (auto v = reader.NonEmptyValue(arg)) a.data = *v;
  } else if (arg == "--encoding") {
    if (auto v = reader.NonEmptyValue(arg)) a.encoding = *v;
  } else if (arg == "--record-format") {
    if (auto v = reader.NonEmptyValue(arg)) a.recordFormat = *v;
  } else if (arg == "--sign") {
    if (auto v = reader.NonEmptyValue(arg)) a.sign = *v;
  } else if (arg == "--float-format") {
    if (auto v = reader.NonEmptyValue(arg)) a.floatFormat = *v;
  } else if (arg == "--gaiji") {
    if (auto v = reader.NonEmptyValue(arg)) a.gaijiFile = *v;
  } else if (arg == "--byte-order") {
    if (auto v = reader.IntValue(arg, kByteOrderLittle, kByteOrderBig)) a.byteOrderGiven = static_cast<int>(*v);
  } else if (TakeAnalysisOption(reader, arg, a.options)) {
  } else if (arg.size() > 1 && arg[0] == '-') {
    return false;
  } else {
    a.files.push_back(arg);
  }
  return true;
}

void CheckDataCommandArgs(ArgReader& reader, DataCommandArgs& a) {
  if (reader.Error().empty() && a.files.empty()) reader.SetError("no copybook given");
  if (reader.Error().empty() && a.data.empty()) reader.SetError("no data file given (--data FILE)");
  // The character set first: it brings its own sign and byte order, which
  // the other options then override.
  DataFileFormat& f = a.format;
  if (!a.encoding.empty() && !SetEncoding(f, a.encoding))
    reader.SetError("unknown encoding '" + a.encoding + "' ('rosk encodings' lists them)");
  if (!a.recordFormat.empty()) {
    if (auto records = FindRecordFormat(a.recordFormat))
      f.Records = *records;
    else
      reader.SetError("unknown record format '" + a.recordFormat + "'");
  }
  if (!a.sign.empty()) {
    if (auto sign = FindSignConvention(a.sign))
      f.Sign = *sign;
    else
      reader.SetError("--sign takes ascii or ebcdic, not '" + a.sign + "'");
  }
  if (!a.floatFormat.empty()) {
    if (auto floats = FindFloatFormat(a.floatFormat))
      f.Float = *floats;
    else
      reader.SetError("--float-format takes ieee or hex, not '" + a.floatFormat + "'");
  }
  if (a.byteOrderGiven >= 0) f.ByteOrder = a.byteOrderGiven;
  a.byteOrder = f.ByteOrderOr(kByteOrderLittle);
  if (reader.Error().empty() && !a.gaijiFile.empty()) {
    a.gaiji = std::make_shared<host::UserGaiji>();
    std::vector<std::string> problems;
    const bool loaded = LoadGaijiFile(PathArg(a.gaijiFile), *a.gaiji, problems);
    // Lines it skipped are worth knowing but stop nothing; a table that names nothing does.
    if (!loaded) {
      reader.SetError("gaiji table '" + a.gaijiFile + "': " + (problems.empty() ? "no entries" : problems.back()));
    } else {
      for (const std::string& p : problems) a.gaijiProblems.push_back("gaiji table '" + a.gaijiFile + "', " + p);
    }
  }
}

}  // namespace rosk::cli
