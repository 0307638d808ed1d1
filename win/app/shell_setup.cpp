#include "app/shell_setup.h"

#include <string>

namespace rosk::win {

namespace {
std::string g_iniPath;
}

void UseSettingsFile(const char* iniPath) { g_iniPath = iniPath != nullptr ? iniPath : ""; }

Setup* NewSetup(IReportSink* sink) {
  return g_iniPath.empty() ? new CRoskSetup(sink) : new CRoskSetup(g_iniPath.c_str(), sink);
}

}  // namespace rosk::win
