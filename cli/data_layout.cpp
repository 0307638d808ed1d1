#include "data_layout.h"

#include <cerrno>
#include <cstdlib>

#include "datafile/data_file_ops.h"
#include "engine/levels.h"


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
  std::vector<LayoutField> fields;
  // Condition names, renames and constants hold no bytes of the record.
  for (const LayoutField& f : Items())
    if (!f.item->IsGroup && !HoldsNoStorage(f.item->Level)) fields.push_back(f);
  return fields;
}

std::int64_t DataLayout::RecordSize() const {
  const CParserCBL* parser = driver_.Parser();
  return parser == nullptr ? 0 : parser->Totals().RecordSize;
}

std::int32_t DataLayout::StartOffset() const {
  const CParserCBL* parser = driver_.Parser();
  return parser == nullptr ? 0 : parser->StartOffset();
}

bool TakeByteOrderOption(ArgReader& reader, const std::string& option, int& byteOrder) {
  if (option != "--byte-order") return false;
  if (auto v = reader.IntValue(option, kByteOrderLittle, kByteOrderBig)) byteOrder = static_cast<int>(*v);
  return true;
}

int OpenDataAgainstLayout(const DataCommandArgs& a, std::uint64_t first, const char* command, DataLayout& layout,
                          CDataFile& file, Io io) {
  if (int status = layout.Analyse(a.files, a.options, io); status != kExitOk) return status;
  PrintingMessages messages(io.err, command);
  if (OpenDataFile(file, layout.RecordSize(), a.data.c_str(), messages) != 0) return kExitUsage;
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
  if (arg == "--data") {
    if (auto v = reader.Value(arg)) a.data = *v;
  } else if (TakeByteOrderOption(reader, arg, a.byteOrder) || TakeAnalysisOption(reader, arg, a.options)) {
  } else if (arg.size() > 1 && arg[0] == '-') {
    return false;
  } else {
    a.files.push_back(arg);
  }
  return true;
}

void CheckDataCommandArgs(ArgReader& reader, const DataCommandArgs& a) {
  if (reader.Error().empty() && a.files.empty()) reader.SetError("no copybook given");
  if (reader.Error().empty() && a.data.empty()) reader.SetError("no data file given (--data FILE)");
}

}  // namespace rosk::cli
