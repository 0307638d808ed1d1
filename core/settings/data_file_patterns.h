// How data files were read, remembered per file name pattern in the settings
// (section DataFile), so that the next file of the same kind opens the same
// way.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "datafile/data_file_format.h"
#include "settings/setup.h"

namespace rosk {

struct RememberedFormat {
  std::string pattern;  // "*.ebc", "CUST*.DAT": * any run, ? any one character, letter case ignored
  DataFileFormat format;
};

// Whether the file name (a path's last part, or the name itself) fits the pattern.
bool MatchesFilePattern(std::string_view pattern, std::string_view path);

// The first remembered choice whose pattern the file fits, newest first.
std::optional<RememberedFormat> RememberedFormatFor(const CRoskSetup& setup, std::string_view path);

// Puts the choice first; an entry of the same pattern goes, and the oldest
// drops out when every slot is taken. A pattern with "|" in it is refused.
bool RememberFormat(CRoskSetup& setup, std::string_view pattern, const DataFileFormat& format);

// The pattern a file name suggests: "*.ext", or the name itself when it has
// no extension.
std::string SuggestedPattern(std::string_view path);

}  // namespace rosk
