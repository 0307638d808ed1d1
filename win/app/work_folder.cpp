#include "app/work_folder.h"

#include "app/user_prompt.h"
#include "settings/work_folder.h"

namespace rosk::win {

namespace {

platform::FilePath g_workFolderPath;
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
  g_workFolderPath = CreateWorkFolder(setup);
  g_workFolder = g_workFolderPath.Display();
  return g_workFolder;
}

const std::string& WorkFolder() { return g_workFolder; }
const platform::FilePath& WorkFolderPath() { return g_workFolderPath; }

int DropWorkFolder() {
  if (g_workFolderPath.Empty()) return 0;
  ErrorBoxSink boxes;
  const int files = RemoveWorkFolder(g_workFolderPath, &boxes);
  g_workFolderPath = {};
  g_workFolder.clear();
  return files;
}

}  // namespace rosk::win
