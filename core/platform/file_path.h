// A file's name as the system spells it, kept apart from the program's CP932
// text. Files are opened and created with the exact bytes given (POSIX: the
// bytes of the name; Windows: its UTF-16 name as WTF-8, so nothing a name
// holds is lost); CP932 is made of a name only to show it.
#pragma once

#include <string>
#include <string_view>

namespace rosk::platform {

class FilePath {
 public:
  FilePath() = default;

  // The system's own bytes for the name (see above).
  static FilePath FromNative(std::string_view bytes) {
    FilePath p;
    p.native_.assign(bytes);
    return p;
  }
  // A name held as CP932 text: a setting, a history entry, a name the program
  // made up.
  static FilePath FromCp932(std::string_view text);

  const std::string& Native() const { return native_; }
  const char* c_str() const { return native_.c_str(); }
  bool Empty() const { return native_.empty(); }

  // The name as CP932 text to show: a character CP932 cannot hold (or a byte
  // that is no character) shows as the substitute, the geta mark.
  std::string Display() const;
  // Whether Display() is the name itself, so that CP932 can carry it.
  bool FitsCp932() const;

  // `name` (native bytes) inside this folder.
  FilePath Join(std::string_view name) const;
  // The last part of the name (after the last separator), and what comes before it.
  std::string_view FileName() const;

  friend bool operator==(const FilePath& a, const FilePath& b) { return a.native_ == b.native_; }

 private:
  std::string native_;
};

// The separators of folder and file names in native names.
constexpr bool IsPathSeparator(char c) {
#ifdef _WIN32
  return c == '\\' || c == '/';
#else
  return c == '/';
#endif
}

}  // namespace rosk::platform
