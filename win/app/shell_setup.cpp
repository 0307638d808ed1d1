/*
 * Builds the settings object from the path UseSettingsFile stored, or from the sink alone while
 * none is stored.
 */
#include "app/shell_setup.h"

#include <string>

namespace rosk::win {

namespace {
std::string g_iniPath;
}

void UseSettingsFile(const char* iniPath) { g_iniPath = iniPath != nullptr ? iniPath : ""; }

Setup* NewSetup(IReportSink* sink) {
  return g_iniPath.empty() ? new CRoskSetup(sink) : new CRoskSetup(platform::FilePath::FromCp932(g_iniPath), sink);
}

}  // namespace rosk::win
