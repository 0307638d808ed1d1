/*
 * Chooses the application and file by the kind of source, and builds the strings for starting
 * them; nothing is launched here. The application text may come with or without its own quotes,
 * and both string builders allow for that.
 */
#include "shell/external_launch.h"

#include "settings/setup.h"
#include "text/cp932.h"

namespace rosk {

namespace {

// A lone quote is both first and last character; without the length test LaunchWorkingFolder would
// compute a length of 1 - 2.
bool IsQuoted(std::string_view text) { return text.size() >= 2 && text.front() == '"' && text.back() == '"'; }

}  // namespace

ExternalTarget ExternalTargetOf(const CBLSRC& source, const CRoskSetup& setup) {
  switch (source.SourceKind) {
    case kSourceFile:
      return {setup.CobolOpenApplication, source.Path, false};
    case kSourceForm:
      return {setup.FormOpenApplication, source.Label, true};
    default:
      return {};
  }
}

std::string LaunchCommandLine(std::string_view application, std::string_view file) {
  std::string line;
  if (application.find(' ') != std::string_view::npos && !IsQuoted(application)) {
    line += '"';
    line += application;
    line += '"';
  } else {
    line += application;
  }
  line += " \"";
  line += file;
  line += '"';
  return line;
}

std::string LaunchWorkingFolder(std::string_view application) {
  if (IsQuoted(application)) application = application.substr(1, application.size() - 2);
  // The second byte of a CP932 character can have the value of a backslash, so a plain byte search
  // could cut inside a name.
  const std::size_t cut = cp932::LastAsciiAt(application, '\\');
  if (cut == std::string_view::npos) return {};
  // "C:" alone would mean the drive's current folder, not its root.
  const bool root = cut == 2 && application[1] == ':';
  // "C:\ed.exe" has its backslash at 2 and gives "C:\", while "C:\app\ed.exe" gives "C:\app".
  return std::string(application.substr(0, root ? cut + 1 : cut));
}

}  // namespace rosk
