/*
 * Passes report text on as UTF-8 lines or stores it unconverted with its level.
 */
#include "report_printer.h"

#include "cli.h"

namespace rosk::cli {

int PrintingSink::Report(const char* text, int /*level*/, int /*line*/) {
  out_ << Utf8(text) << '\n';
  return 0;
}

int CollectingSink::Report(const char* text, int level, int /*line*/) {
  lines_.push_back({level, text});
  return 0;
}

}  // namespace rosk::cli
