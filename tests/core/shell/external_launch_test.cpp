/*
 * Checks what is needed to open a source in an external program: the command line, the working
 * folder, and the choice of application and file by the kind of source. The functions under test
 * only build strings from their arguments, so no program is started.
 */
#include <gtest/gtest.h>

#include <string>

#include "settings/setup.h"
#include "shell/external_launch.h"
#include "support/test_support.h"
#include "text/cp932.h"

namespace rosk {
namespace {

// The file is quoted in each case, the application only when its path holds a blank. An
// application already quoted in the setting must not get a second pair of quotes.
TEST(ExternalLaunch, CommandLineQuotesTheFileAndAnApplicationWithBlanks) {
  struct Case {
    const char* application;
    const char* line;
  };
  const Case cases[] = {
      {"C:\\Tools\\ed.exe", "C:\\Tools\\ed.exe \"C:\\src\\a b.cbl\""},
      {"C:\\Program Files\\Ed\\ed.exe", "\"C:\\Program Files\\Ed\\ed.exe\" \"C:\\src\\a b.cbl\""},
      {"\"C:\\Program Files\\Ed\\ed.exe\"", "\"C:\\Program Files\\Ed\\ed.exe\" \"C:\\src\\a b.cbl\""},
      {"notepad.exe", "notepad.exe \"C:\\src\\a b.cbl\""},
  };
  for (const Case& c : cases) EXPECT_EQ(LaunchCommandLine(c.application, "C:\\src\\a b.cbl"), c.line);
}

// Quotes around the application are removed before the folder is cut off. The folder carries no
// backslash at its end except for the root of a drive.
TEST(ExternalLaunch, WorkingFolderIsTheApplicationsFolder) {
  struct Case {
    const char* application;
    const char* folder;
  };
  const Case cases[] = {
      {"C:\\Program Files\\Ed\\ed.exe", "C:\\Program Files\\Ed"},
      {"\"C:\\Program Files\\Ed\\ed.exe\"", "C:\\Program Files\\Ed"},
      {"C:\\ed.exe", "C:\\"},  // "C:" would be the drive's current folder
      {"\\\\server\\tools\\ed.exe", "\\\\server\\tools"},
      {"notepad.exe", ""},  // no folder: the current one
      {"C:\\ソフト\\ed.exe", "C:\\ソフト"},
      // "ソ" ends in the byte of a backslash, which cuts nothing.
      {"C:\\ソ.exe", "C:\\"},
  };
  for (const Case& c : cases) EXPECT_EQ(LaunchWorkingFolder(c.application), c.folder) << c.application;
}

TEST(ExternalLaunch, TheFileAndApplicationFollowTheKindOfSource) {
  test::TempDir dir;
  CRoskSetup setup(test::NativePath(dir.File("Rosk64.ini")), nullptr, HistoryUse::kNone);
  cp932::CopyField(setup.CobolOpenApplication, "C:\\ed.exe");
  cp932::CopyField(setup.FormOpenApplication, "C:\\form.exe");
  // The kind is left at zero here, and such a source goes to the COBOL application with its own
  // path.
  CBLSRC source{};
  cp932::CopyField(source.Path, "C:\\src\\a.cbl");
  ExternalTarget t = ExternalTargetOf(source, setup);
  EXPECT_EQ(t.application, "C:\\ed.exe");
  EXPECT_EQ(t.file, "C:\\src\\a.cbl");
  EXPECT_FALSE(t.form);

  source.SourceKind = kSourceForm;
  cp932::CopyField(source.Path, "C:\\tmp\\RoskTmp.1\\RK1.tmp");
  cp932::CopyField(source.Label, "C:\\forms\\x.smd");
  t = ExternalTargetOf(source, setup);
  EXPECT_EQ(t.application, "C:\\form.exe");
  EXPECT_EQ(t.file, "C:\\forms\\x.smd") << "the definition, not the generated COBOL";
  EXPECT_TRUE(t.form);

  // Path and Label still hold the values of the form above, so the empty file name results from
  // the kind alone.
  source.SourceKind = kSourceEdited;
  EXPECT_EQ(ExternalTargetOf(source, setup).file, "");
}

}  // namespace
}  // namespace rosk
