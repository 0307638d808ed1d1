/*
 * Parses option values and reports bad ones without throwing. A failed read returns an empty
 * optional and leaves its message in the reader, where the first error set is the one kept.
 * Callers therefore check Error() once parsing is done, not after each option.
 */
#include "options.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "cli.h"

namespace rosk::cli {

std::optional<std::string> ArgReader::Value(const std::string& option) {
  if (Done()) {
    SetError(option + " needs a value");
    return std::nullopt;
  }
  return Next();
}

std::optional<std::string> ArgReader::NonEmptyValue(const std::string& option) {
  std::optional<std::string> v = Value(option);
  if (v && v->empty()) {
    SetError(option + " needs a value, not an empty one");
    return std::nullopt;
  }
  return v;
}

std::optional<long> ArgReader::IntValue(const std::string& option, long min, long max) {
  std::optional<std::string> text = Value(option);
  if (!text) return std::nullopt;
  // strtol sets errno on overflow but never clears it, so a stale value would refuse a good
  // number.
  errno = 0;
  char* end = nullptr;
  long v = std::strtol(text->c_str(), &end, 10);
  // For "12x" the end pointer stops at the x, which refuses it. Empty text leaves the end at the
  // terminator and would otherwise read as 0.
  if (text->empty() || *end != '\0' || errno != 0 || v < min || v > max) {
    SetError(option + " takes a number from " + std::to_string(min) + " to " + std::to_string(max) + ", not '" +
             *text + "'");
    return std::nullopt;
  }
  return v;
}

int UsageError(const char* command, const std::string& error, void (*printHelp)(std::ostream&), std::ostream& err) {
  err << command << ": " << error << '\n';
  printHelp(err);
  return kExitUsage;
}

// True means the option was recognised, not that its value was good; after a bad value the error
// is in the reader.
bool TakeAnalysisOption(ArgReader& reader, const std::string& option, AnalysisOptions& options) {
  if (option == "--seq-length") {
    if (auto v = reader.IntValue(option, 1, 99)) options.SeqLength = static_cast<std::int32_t>(*v);
  } else if (option == "--line-max") {
    if (auto v = reader.IntValue(option, 0, 2000)) options.LineMaxLength = static_cast<std::int32_t>(*v);
  } else if (option == "--mhost-size") {
    options.MHostSize = 1;
  } else if (option == "--skip-signs") {
    if (auto v = reader.Value(option)) {
      // The signs are bytes of the program's text.
      const std::string signs = Cp932Text(*v);
      if (signs.size() > 5) reader.SetError("--skip-signs takes at most five characters");
      // Clearing first makes a repeated option replace the earlier signs instead of mixing with
      // them. The copy stays capped at five bytes even when the error was just set.
      std::memset(options.SkipSigns, 0, sizeof options.SkipSigns);
      std::memcpy(options.SkipSigns, signs.data(), signs.size() < 5 ? signs.size() : 5);
    }
  } else if (option == "--pointer-size") {
    if (auto v = reader.IntValue(option, 4, 8)) {
      // The range check alone would let 5, 6 and 7 through.
      if (*v != 4 && *v != 8) reader.SetError("--pointer-size takes 4 or 8, not '" + std::to_string(*v) + "'");
      options.PointerSize = static_cast<std::int32_t>(*v);
    }
  } else if (option == "--start-offset") {
    if (auto v = reader.IntValue(option, 0, 0x7FFFFFFF)) options.Comp1Byte = static_cast<std::int32_t>(*v);
  } else {
    return false;
  }
  return true;
}

}  // namespace rosk::cli
