// What the data commands share: the copybooks analysed into a layout, the
// data file opened against it, and the options both take.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "cli.h"
#include "datafile/data_file.h"
#include "datafile/data_file_format.h"
#include "datafile/user_messages.h"
#include "engine/ana_cbl.h"
#include "values/field_value.h"
#include "options.h"
#include "text/user_gaiji.h"
#include "analysis.h"
#include "value_output.h"

namespace rosk::cli {

// Warnings and trace lines of the data file operations, on stderr.
class PrintingMessages : public IUserMessages {
 public:
  PrintingMessages(std::ostream& err, const char* command) : err_(err), command_(command) {}
  void Warning(const char* text) override;
  void Trace(const char* text) override;

 private:
  std::ostream& err_;
  const char* command_;
};

// The copybooks of one command, analysed; heap and source problems, and the
// lines that tell why a run failed, go to stderr.
class DataLayout {
 public:
  explicit DataLayout(std::ostream& err);
  // An exit status, as AnalyseFiles returns it.
  int Analyse(const std::vector<std::string>& files, const AnalysisOptions& options, Io io);

  std::vector<LayoutField> Items() const;            // every item, in list order
  std::vector<LayoutField> ElementaryItems() const;  // the items that hold a value
  // A name for each of `fields` unlike every other (subscripts, qualifiers).
  std::vector<std::string> ColumnNames(const std::vector<LayoutField>& fields) const;
  std::uint64_t ItemCount() const;
  std::int64_t RecordSize() const;                   // 0 without a result
  std::int32_t StartOffset() const;

 private:
  RunReport report_;
  CAnaCBL driver_;
};

inline constexpr const char* kByteOrderHelp =
    "  --byte-order N     how binary items are read: 0 all little-endian (default),\n"
    "                     1 COMP-5 native, BINARY/COMP/COMP-4 big-endian (GnuCOBOL, IBM),\n"
    "                     2 all big-endian (the default with a host --encoding)\n"
    "  --encoding NAME    the data's character set: cp932 (default) or a host code\n"
    "                     page; 'rosk encodings' lists them\n"
    "  --record-format F  fixed (default), line, rdw, rdw-le, bdw, or GnuCOBOL's\n"
    "                     variable sequential forms varseq0-varseq3\n"
    "  --sign ascii|ebcdic  zoned digits and signs: ASCII (default; overpunched\n"
    "                     {, A-R, } and p-y both read) or EBCDIC zones and sign\n"
    "                     bytes (the default with a host --encoding)\n"
    "  --float-format ieee|hex  COMP-1/COMP-2: IEEE 754 (default) or IBM\n"
    "                     hexadecimal floating point (the default with a host --encoding)\n"
    "  --gaiji FILE       a site's gaiji table: host codes and the text to show for\n"
    "                     them (see the README); others show as the substitute\n";

// What every data command takes: the copybooks, --data FILE, how the data
// is written and the analysis options.
struct DataCommandArgs {
  std::vector<std::string> files;
  std::string data;
  AnalysisOptions options;
  std::string encoding, recordFormat, sign, floatFormat, gaijiFile;  // as given; empty when not
  int byteOrderGiven = -1;
  DataFileFormat format;  // made from those by CheckDataCommandArgs
  int byteOrder = kByteOrderLittle;  // the one in effect
  std::shared_ptr<host::UserGaiji> gaiji;  // read from gaijiFile by CheckDataCommandArgs
  std::vector<std::string> gaijiProblems;  // the lines of it that were skipped
};

// How the values of the file are read: settings for the renderer, whose
// text comes out in `output`.
ValueSettings ValueSettingsFor(const DataCommandArgs& a, const DataLayout& layout,
                               host::OutputText output = host::OutputText::kUtf8);

// --output-encoding: the text a command writes values in.
inline constexpr const char* kOutputEncodingHelp =
    "  --output-encoding utf-8|cp932  the text values are written in: UTF-8\n"
    "                     (default; every character as the data holds it) or CP932\n"
    "                     (as Rosk64.exe shows it: what CP932 lacks as the substitute)\n";
// Takes --output-encoding NAME when `arg` is it; true when it was.
bool TakeOutputEncoding(ArgReader& reader, const std::string& arg, host::OutputText& output);

// Takes `arg` when it is one of those (a copybook included); false for an
// option it does not know, which then is the caller's.
bool TakeDataCommandArg(ArgReader& reader, const std::string& arg, DataCommandArgs& a);
// Sets the error when the copybooks or the data file are missing or a name
// is unknown; makes the format.
void CheckDataCommandArgs(ArgReader& reader, DataCommandArgs& a);

// Analyses the copybooks and opens the data file against the layout; the
// file must hold record `first` (1-based). A variable format's records are
// found first, as far as record `first`, unless `inOrder` (a caller that
// reads them in order itself, which also takes a pipe, and "-" for the
// standard input). What the records need in memory (with `renderers`
// threads making a line of every item of a record; 0 when the caller writes
// item by item) must fit the budget the analysis keeps to.
// kExitOk, or the status to return once the reason is on stderr:
// kExitBadInput for a layout or data file without a whole record,
// kExitUsage for a record past the last, kExitEnvironment for a file that
// cannot be opened or read, or too little memory.
int OpenDataAgainstLayout(const DataCommandArgs& a, std::uint64_t first, const char* command, DataLayout& layout,
                          CDataFile& file, Io io, bool inOrder = false, int renderers = 0);

// A record number from 1 up to 2^64-1; sets an error otherwise.
std::optional<std::uint64_t> RecordNumber(ArgReader& reader, const std::string& option);

}  // namespace rosk::cli
