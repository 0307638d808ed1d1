// The search texts offered by the search dialog: "SearchHistory.dat" in the
// settings folder, CP932 text, one text per line ended by a line feed, most
// recent first.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/file_path.h"

namespace rosk {

inline constexpr const char* kSearchHistoryFileName = "SearchHistory.dat";
inline constexpr std::size_t kSearchHistoryLines = 21;
// Texts of more characters than this are not written.
inline constexpr std::size_t kSearchHistoryTextChars = 260;

// The texts of a history file's bytes: every line ended by a line feed, at
// most kSearchHistoryLines; a last line without one is not taken. Lines are
// found character by character, a double-byte character counting as one.
std::vector<std::string> ParseSearchHistory(std::string_view bytes);
// The bytes for the texts: at most kSearchHistoryLines, each followed by a
// line feed, texts that are too long left out. `written` gets their count.
std::string FormatSearchHistory(const std::vector<std::string>& texts, int& written);

// Reads the file, creating it empty when it does not exist; no texts when it
// cannot be read.
std::vector<std::string> LoadSearchHistory(const platform::FilePath& path);
// Rewrites an existing file with the texts; a missing file is left missing.
// Returns the number of texts written.
int SaveSearchHistory(const platform::FilePath& path, const std::vector<std::string>& texts);

// Puts a new search text at the top of the list, unless the list holds an
// equal one (compared as the search compares); true when it was added.
bool RememberSearchText(std::vector<std::string>& texts, const std::string& text, bool ignoreCase);

}  // namespace rosk
