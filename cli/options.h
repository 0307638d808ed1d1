// Argument parsing shared by the subcommands.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/cbl_records.h"

namespace rosk::cli {

// Walks the arguments; options and their values are taken by the caller,
// everything else collects as operands.
class ArgReader {
 public:
  explicit ArgReader(const std::vector<std::string>& args) : args_(args) {}

  bool Done() const { return pos_ >= args_.size(); }
  const std::string& Peek() const { return args_[pos_]; }
  std::string Next() { return args_[pos_++]; }
  // The value of the option just read; sets an error when it is missing.
  std::optional<std::string> Value(const std::string& option);
  // The same, refusing an empty value: an option given is never taken for
  // one left out.
  std::optional<std::string> NonEmptyValue(const std::string& option);
  std::optional<long> IntValue(const std::string& option, long min, long max);

  // The error as text to print (the arguments in it as they were given).
  const std::string& Error() const { return error_; }
  void SetError(std::string e) {
    if (error_.empty()) error_ = std::move(e);
  }

 private:
  const std::vector<std::string>& args_;
  std::size_t pos_ = 0;
  std::string error_;
};

// Reports a bad argument with the command's help on stderr; kExitUsage.
int UsageError(const char* command, const std::string& error, void (*printHelp)(std::ostream&), std::ostream& err);

// Takes the analysis options (--seq-length, --line-max, --mhost-size,
// --skip-signs, --start-offset, --pointer-size) if `option` is one; true when it was.
bool TakeAnalysisOption(ArgReader& reader, const std::string& option, AnalysisOptions& options);

inline constexpr const char* kAnalysisOptionsHelp =
    "  --seq-length N     columns of the sequence area (1-99, default 6)\n"
    "  --line-max N       last significant column, 0 = no limit (default 0)\n"
    "  --mhost-size       size every compressed usage as packed decimal\n"
    "  --skip-signs CHARS characters that may begin a word (default #)\n"
    "  --start-offset N   offset of the first item (default 0)\n"
    "  --pointer-size N   bytes of a POINTER and the other pointers: 4 or 8 (default 8)\n";

}  // namespace rosk::cli
