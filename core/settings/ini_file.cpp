/*
 * Keeps a settings file as a list of sections, each a list of raw lines with the key name parsed
 * out beside the text. Get and Set find a line by its key, and Serialize joins the raw texts
 * again, so a line that Set did not touch goes out with the text it came in with. The first
 * section is nameless and holds the lines before the first header; the lookup code relies on it
 * being there.
 */
#include "settings/ini_file.h"

#include "platform/platform.h"
#include "text/cp932.h"

namespace rosk {

namespace {

// Larger files are not settings files; reading them would only cost memory.
constexpr std::uint64_t kLargestFile = std::uint64_t{64} << 20;

// The byte 0x1A, the old DOS end-of-file mark, counts as blank, so a last line holding just that
// gives no key.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\r' || c == '\x1a'; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

// Position of the last ']' that is a character of its own (a trail byte of a
// double-byte character may have the same value), or npos.
std::size_t LastCloseBracket(std::string_view s) {
  std::size_t found = std::string_view::npos;
  for (std::size_t i = 0; i < s.size();) {
    // A lead byte at the very end has no trail byte to skip and is taken as a character of its
    // own.
    if (cp932::IsLeadByte(static_cast<unsigned char>(s[i])) && i + 1 < s.size()) {
      i += 2;
      continue;
    }
    if (s[i] == ']') found = i;
    ++i;
  }
  return found;
}

}  // namespace

bool SameName(std::string_view a, std::string_view b) { return cp932::EqualNoCase(a, b); }

void IniFile::Parse(std::string_view bytes) {
  sections_.clear();
  sections_.push_back({});
  std::size_t start = 0;
  while (start < bytes.size()) {
    std::size_t end = bytes.find_first_of("\r\n", start);
    if (end == std::string_view::npos) end = bytes.size();
    std::string_view raw = bytes.substr(start, end - start);
    start = end;
    // CR LF, a lone CR and a lone LF each end one line. As end stands on a line break or at the
    // end of the text, start moves on in each round.
    if (start < bytes.size() && bytes[start] == '\r') ++start;
    if (start < bytes.size() && bytes[start] == '\n') ++start;

    std::string_view line = Trim(raw);
    if (!line.empty() && line.front() == '[') {
      std::size_t close = LastCloseBracket(line);
      if (close != std::string_view::npos) {
        // For "[UI]" close is 3, so substr(1, 2) gives "UI". The header line gets an empty key,
        // which makes Get and Set pass over it.
        sections_.push_back({std::string(Trim(line.substr(1, close - 1))), {{std::string(raw), {}}}});
        continue;
      }
    }
    Line entry{std::string(raw), {}};
    if (!line.empty() && line.front() != ';') {
      std::size_t equals = line.find('=');
      // Without '=' the whole line becomes the key, and Get then returns an empty value for it.
      entry.key = std::string(Trim(line.substr(0, equals)));
    }
    sections_.back().lines.push_back(std::move(entry));
  }
}

bool IniFile::Load(const platform::FilePath& path) {
  sections_.clear();
  platform::SharedReadFile file;
  std::string bytes;
  // A pipe is read to its end like a file.
  if (!file.Open(path) || file.ReadWhole(bytes, kLargestFile) != platform::SharedReadFile::Whole::kRead) return false;
  Parse(bytes);
  return true;
}

IniFile::Section* IniFile::FindSection(std::string_view name) {
  // Starts at 1 because section 0 is the nameless one.
  for (std::size_t i = 1; i < sections_.size(); ++i)
    if (SameName(sections_[i].name, name)) return &sections_[i];
  return nullptr;
}

const IniFile::Section* IniFile::FindSection(std::string_view name) const {
  return const_cast<IniFile*>(this)->FindSection(name);
}

std::optional<std::string> IniFile::Get(std::string_view section, std::string_view key) const {
  const Section* s = FindSection(section);
  if (s == nullptr) return std::nullopt;
  for (const Line& line : s->lines) {
    if (line.key.empty() || !SameName(line.key, key)) continue;
    std::string_view text = line.text;
    std::size_t equals = text.find('=');
    if (equals == std::string_view::npos) return std::string();
    std::string_view value = Trim(text.substr(equals + 1));
    // The size check keeps a value that is a single quote character from being taken as a pair.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
      value = value.substr(1, value.size() - 2);
    return std::string(value);
  }
  return std::nullopt;
}

void IniFile::Set(std::string_view section, std::string_view key, std::string_view value) {
  value = value.substr(0, value.find_first_of("\r\n"));
  // After a failed Load there is no nameless section. Without this one the new section would land
  // at index 0, where FindSection does not look.
  if (sections_.empty()) sections_.push_back({});
  Section* s = FindSection(section);
  if (s == nullptr) {
    sections_.push_back({std::string(section), {{"[" + std::string(section) + "]", {}}}});
    s = &sections_.back();
  }
  for (Line& line : s->lines) {
    if (line.key.empty() || !SameName(line.key, key)) continue;
    // The key keeps its spelling from the file; blanks around '=' and quotes go.
    line.text = line.key + "=" + std::string(value);
    return;
  }
  // After the last line with content, so blank lines stay between sections.
  std::size_t at = s->lines.size();
  while (at > 1 && Trim(s->lines[at - 1].text).empty()) --at;
  // at stops at 1, so the header stays first.
  s->lines.insert(s->lines.begin() + static_cast<std::ptrdiff_t>(at),
                  Line{std::string(key) + "=" + std::string(value), std::string(key)});
}

std::string IniFile::Serialize() const {
  std::string out;
  for (const Section& s : sections_)
    for (const Line& line : s.lines) out += line.text + "\r\n";
  return out;
}

bool IniFile::Save(const platform::FilePath& path) const { return platform::WriteFileAtomically(path, Serialize()); }

}  // namespace rosk
