#include "app/work_folder.h"

#include "app/user_prompt.h"
#include "settings/work_folder.h"

namespace rosk::win {

namespace {

std::string g_workFolder;

// Removal failures are error boxes of their own: the output pane is gone by then.
class ErrorBoxSink : public IReportSink {
 public:
  int Report(const char* text, int /*level*/, int /*line*/) override {
    ShowSystemError(nullptr, text);
    return 0;
  }
};

}  // namespace

const std::string& MakeWorkFolder(const Setup& setup) {
  g_workFolder = CreateWorkFolder(setup);
  return g_workFolder;
}

const std::string& WorkFolder() { return g_workFolder; }

int DropWorkFolder() {
  if (g_workFolder.empty()) return 0;
  ErrorBoxSink boxes;
  const int files = RemoveWorkFolder(g_workFolder.c_str(), &boxes);
  g_workFolder.clear();
  return files;
}

}  // namespace rosk::win
