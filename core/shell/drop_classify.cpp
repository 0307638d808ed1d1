/*
 * Sorts a dropped file by name first and opens it only when neither the COBOL extension list nor
 * the FORM extension matches. ClassifyDroppedFile then hands the first bytes and the full size to
 * ClassifyContent, which rules out data before HoldsPictureEntry searches the text line by line.
 * Nothing is kept between calls. The helpers work on views into the caller's text, so that text
 * must outlive the words cut from it.
 */
#include "shell/drop_classify.h"

#include <string>
#include <vector>

#include "engine/lex_cbl.h"
#include "platform/platform.h"
#include "settings/paths.h"
#include "settings/setup.h"
#include "shell/source_names.h"
#include "text/cp932.h"

namespace rosk {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::vector<std::string_view> WordsOf(std::string_view line) {
  std::vector<std::string_view> words;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && IsBlank(line[i])) ++i;
    const std::size_t start = i;
    while (i < line.size() && !IsBlank(line[i])) ++i;
    if (i > start) words.push_back(line.substr(start, i - start));
  }
  return words;
}

bool IsDigits(std::string_view word) {
  if (word.empty()) return false;
  for (char c : word)
    if (c < '0' || c > '9') return false;
  return true;
}

// 01 to 49 and 77: the levels that may carry a PICTURE clause.
bool IsPictureLevel(std::string_view word) {
  // The length test keeps the sum below to two digits: "05" gives 0 * 10 + 5 = 5 and passes, while
  // "00" gives 0 and fails the range.
  if (word.size() > 2 || !IsDigits(word)) return false;
  const int level = word.size() == 1 ? word[0] - '0' : (word[0] - '0') * 10 + (word[1] - '0');
  return (level >= 1 && level <= 49) || level == 77;
}

bool IsPictureWord(std::string_view word) {
  return cp932::EqualNoCase(word, "PIC") || cp932::EqualNoCase(word, "PICTURE");
}

bool WordsDeclarePicture(std::string_view line) {
  const std::vector<std::string_view> words = WordsOf(line);
  // A sequence number of digits may stand before the level number.
  std::size_t level = !words.empty() && IsDigits(words[0]) && words[0].size() > 2 ? 1 : 0;
  // The word after the level is taken as the name without a look, so at least one more must follow
  // it. In "000100 05 AMT PIC 9." level is 1 and the search starts at words[3], "PIC".
  if (level + 2 >= words.size() || !IsPictureLevel(words[level])) return false;
  for (std::size_t i = level + 2; i < words.size(); ++i)
    if (IsPictureWord(words[i])) return true;
  return false;
}

// Fixed form: the sequence area (columns 1 to 6) may hold any text, letters
// too, and column 7 is blank on a data description line.
bool LineDeclaresPicture(std::string_view line) {
  constexpr std::size_t kSequenceArea = 6;
  if (WordsDeclarePicture(line)) return true;
  // Catches "ABC001 05 X PIC 9.", whose first word is neither a number nor a level: dropping seven
  // columns leaves "05 X PIC 9.". The length test comes first so that column 7 exists when it is
  // read.
  return line.size() > kSequenceArea + 1 && line[kSequenceArea] == ' ' &&
         WordsDeclarePicture(line.substr(kSequenceArea + 1));
}

}  // namespace

bool HasCobolExtension(std::string_view extensions, std::string_view path) {
  std::string_view extension = FileExtension(paths::NamePart(path));
  if (extension.empty()) return false;
  // Only the file's extension is shortened; list entries are compared at full length.
  extension = extension.substr(0, cp932::FitLength(extension.data(), extension.size(), kDropExtensionMax));
  std::size_t at = 0;
  // The bound is inclusive because a list ending in ";" leaves at equal to the size; the empty
  // entry read there cannot equal a non-empty extension. After the last entry at is size + 1,
  // which ends the loop.
  while (at <= extensions.size()) {
    std::size_t end = extensions.find(';', at);
    if (end == std::string_view::npos) end = extensions.size();
    std::string_view entry = extensions.substr(at, end - at);
    while (!entry.empty() && IsBlank(entry.front())) entry.remove_prefix(1);
    if (!entry.empty() && entry.front() == '.') entry.remove_prefix(1);
    if (cp932::EqualNoCase(entry, extension)) return true;
    at = end + 1;
  }
  return false;
}

bool HoldsPictureEntry(std::string_view text) {
  std::size_t at = 0;
  while (at < text.size()) {
    // A CR LF pair ends the line at the CR and leaves an empty line before the LF, which declares
    // nothing, so pairs need no special step.
    std::size_t end = text.find_first_of("\r\n", at);
    if (end == std::string_view::npos) end = text.size();
    if (LineDeclaresPicture(text.substr(at, end - at))) return true;
    at = end + 1;
  }
  return false;
}

DroppedKind ClassifyContent(std::string_view head, std::uint64_t fileSize) {
  if (head.empty()) return kDroppedUndetermined;
  if (head.find('\0') != std::string_view::npos) return kDroppedData;
  std::size_t controls = 0;
  for (char c : head) {
    const auto b = static_cast<unsigned char>(c);
    // Bytes from 128 up are not counted, so double-byte text does not look like data by its lead
    // bytes.
    if (b >= 1 && b <= 31 && b != '\t' && b != '\n' && b != '\f' && b != '\r') ++controls;
  }
  // Integer division sets the allowance: in 4096 bytes 204 control bytes still pass and 205 make
  // it data. A head under 20 bytes allows none.
  if (controls > head.size() / 20) return kDroppedData;
  if (fileSize > kDropTextSizeLimit) return kDroppedData;
  return HoldsPictureEntry(head) ? kDroppedSource : kDroppedUndetermined;
}

DroppedKind ClassifyDroppedFile(const CRoskSetup& setup, const platform::FilePath& path) {
  const std::string shown = path.Display();
  if (HasCobolExtension(setup.CobolExtension, shown.c_str())) return kDroppedSource;
  // A FORM definition is binary: the content test would take it for data.
  if (IsFormFile(paths::NamePart(shown), setup.SmedFileExt)) return kDroppedSource;
  platform::SharedReadFile file;
  std::uint64_t size = 0;
  if (!file.Open(path) || !file.Size(size)) return kDroppedUndetermined;
  std::string head(kDropHeadBytes, '\0');
  const std::int64_t got = file.Read(head.data(), head.size());
  if (got <= 0) return kDroppedUndetermined;
  // Without this a file shorter than the buffer would keep its zero padding, and ClassifyContent
  // would take those NUL bytes for data.
  head.resize(static_cast<std::size_t>(got));
  return ClassifyContent(head, size);
}

bool ReadableSource(const platform::FilePath& path) {
  platform::SharedReadFile file;
  std::uint64_t size = 0;
  return file.Open(path) && file.Size(size) && size <= kSourceSizeLimit;
}

}  // namespace rosk
