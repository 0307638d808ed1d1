/*
 * Builds the title text and the history paths in one pass over the sources, copying entries by
 * index until CopyEntry returns nonzero.
 */
#include "shell/window_title.h"

#include <cstring>

#include "engine/lex_cbl.h"
#include "text/cp932.h"

namespace rosk {

namespace {

constexpr std::size_t kListLimit = 1024;
constexpr std::size_t kHistoryPaths = 100;

// The name after the last folder separator.
const char* FileName(const char* path) {
  const char* name = path;
  for (const char* p = path; *p != '\0'; ++p) {
    if (*p == '\\' || *p == '/') name = p + 1;
    if (cp932::IsLeadByte(static_cast<unsigned char>(*p)) && p[1] != '\0') ++p;  // a trail byte may be 0x5C
  }
  return name;
}

}  // namespace

RunNames DescribeRun(const CLexCBL& sources) {
  RunNames out;
  std::string list = "(none))";
  for (int j = 0;; ++j) {
    CBLSRC src{};
    if (sources.CopyEntry(j, &src) != 0) break;
    if (j == 0)
      list.clear();
    else
      list += ',';
    if (src.SourceKind == kSourceFile || src.SourceKind == kSourceForm) {
      list += FileName(src.Path);
      // A form source shows the file name from Path in the title, but its Label goes into the
      // history.
      const char* path = src.SourceKind == kSourceFile ? src.Path : src.Label;
      if (out.paths.size() < kHistoryPaths) out.paths.emplace_back(path);
    } else if (src.SourceKind == kSourceEdited) {
      list += "(edit code)";
    }
    // Tested after appending, so the list may pass the limit by one name; stopping here also keeps
    // later sources out of the history.
    if (list.size() > kListLimit) {
      list += "...";
      break;
    }
  }
  out.title = "Rosk64 Free - " + list + " -";
  return out;
}

}  // namespace rosk
