// A settings file in the form the Windows profile functions read and write:
// "[Section]" lines and "key=value" lines, CP932 text, CR LF line ends.
// Section and key names match without regard to case. Lines this program
// does not know (other keys, comments, blank lines) are kept as they stand.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_path.h"

namespace rosk {

class IniFile {
 public:
  // Replaces the content with the given file bytes.
  void Parse(std::string_view bytes);
  // Reads the file; false (and an empty content) when it cannot be read.
  bool Load(const platform::FilePath& path);

  // The value as the profile functions give it: blanks around it dropped,
  // one pair of enclosing quotes dropped. Only the first section of a name
  // is searched, and in it the first key of the name. nullopt when missing.
  std::optional<std::string> Get(std::string_view section, std::string_view key) const;

  // Replaces the value of the key in place, or adds the key at the end of its
  // section, or the section at the end of the file. A line break in the
  // value would start a new line in the file: the value ends before it.
  void Set(std::string_view section, std::string_view key, std::string_view value);

  std::string Serialize() const;
  // Writes the whole file, or nothing: the old file stays when writing fails.
  bool Save(const platform::FilePath& path) const;

 private:
  struct Line {
    std::string text;  // without its line end
    std::string key;   // name of a key line, else empty
  };
  struct Section {
    std::string name;  // empty for the lines before the first section
    std::vector<Line> lines;  // for a named section the header line first
  };

  Section* FindSection(std::string_view name);
  const Section* FindSection(std::string_view name) const;

  std::vector<Section> sections_;
};

// Compares names as the profile functions do: ASCII letters without regard to
// case, double-byte characters byte for byte.
bool SameName(std::string_view a, std::string_view b);

}  // namespace rosk
