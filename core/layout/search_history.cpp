/*
 * Moves the search history between the bytes of its file and a list of texts owned by the caller.
 * Loading reads the bytes and parses them; saving formats the list first and then rewrites a file
 * that must already exist. RememberSearchText only grows the list in memory, so the line limit
 * takes hold when the list is formatted or parsed, and the length limit only when it is formatted.
 */
#include "layout/search_history.h"

#include "platform/platform.h"
#include "text/cp932.h"
#include "text/cp932_match.h"

namespace rosk {

namespace {

// Steps two bytes for a lead byte with a byte after it, otherwise one, so a lead byte at the very
// end counts as one character and the index stays inside the text.
std::size_t CharCount(std::string_view text) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < text.size(); ++count)
    i += cp932::IsLeadByte(static_cast<unsigned char>(text[i])) && i + 1 < text.size() ? 2 : 1;
  return count;
}

}  // namespace

std::vector<std::string> ParseSearchHistory(std::string_view bytes) {
  std::vector<std::string> texts;
  std::size_t start = 0;
  for (std::size_t i = 0; i < bytes.size() && texts.size() < kSearchHistoryLines;) {
    if (bytes[i] == '\n') {
      std::string_view line = bytes.substr(start, i - start);
      if (!line.empty() && line.back() == '\r') line.remove_suffix(1);  // a file saved with CR LF
      texts.emplace_back(line);
      start = ++i;
      continue;
    }
    i += cp932::IsLeadByte(static_cast<unsigned char>(bytes[i])) && i + 1 < bytes.size() ? 2 : 1;
  }
  return texts;
}

std::string FormatSearchHistory(const std::vector<std::string>& texts, int& written) {
  std::string bytes;
  written = 0;
  for (const std::string& text : texts) {
    if (static_cast<std::size_t>(written) >= kSearchHistoryLines) break;
    // A skipped text does not use up one of the lines, so a later one can take its place. The
    // limit is in characters: 260 double-byte characters are 520 bytes and still pass.
    if (CharCount(text) > kSearchHistoryTextChars) continue;
    bytes += text;
    bytes += '\n';
    ++written;
  }
  return bytes;
}

std::vector<std::string> LoadSearchHistory(const platform::FilePath& path) {
  if (!platform::EnsureFile(path)) return {};
  platform::SharedReadFile file;
  std::uint64_t size = 0;
  if (!file.Open(path) || !file.Size(size) || size == 0) return {};
  // A history is a few short lines: of a huge file only the start is read.
  constexpr std::uint64_t kMostBytes = 1 << 20;
  std::string bytes(static_cast<std::size_t>(size < kMostBytes ? size : kMostBytes), '\0');
  std::size_t got = 0;
  // One read may return fewer bytes than asked for, so reading goes on until the buffer is full,
  // the file ends or a read fails. The resize below then drops the unread zero bytes before
  // parsing.
  while (got < bytes.size()) {
    const std::int64_t n = file.Read(bytes.data() + got, bytes.size() - got);
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
  }
  bytes.resize(got);
  return ParseSearchHistory(bytes);
}

int SaveSearchHistory(const platform::FilePath& path, const std::vector<std::string>& texts) {
  // Must come before Create, which would otherwise make the missing file.
  if (platform::QueryPath(path) != platform::PathKind::kFile) return 0;
  int written = 0;
  const std::string bytes = FormatSearchHistory(texts, written);
  platform::OutputFile file;
  if (!file.Create(path) || !file.Write(bytes.data(), bytes.size())) return 0;
  return written;
}

bool RememberSearchText(std::vector<std::string>& texts, const std::string& text, bool ignoreCase) {
  // A known text keeps its old place; it does not move to the top.
  for (const std::string& known : texts)
    if (cp932::SameText(known, text, ignoreCase)) return false;
  texts.insert(texts.begin(), text);
  return true;
}

}  // namespace rosk
