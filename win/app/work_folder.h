// This running copy's work folder, made at start-up and removed at exit.
#pragma once

#include <string>

#include "app/shell_setup.h"
#include "platform/file_path.h"

namespace rosk::win {

// Makes the folder (RoskTmp.n, n the lowest number no running copy holds)
// and remembers it.
const std::string& MakeWorkFolder(const Setup& setup);
// The work folder of this process, to show ("" before it is made).
const std::string& WorkFolder();
// The same, as the name files are made in.
const platform::FilePath& WorkFolderPath();
// Removes it with everything in it; a file or folder that cannot be removed
// is said in an error box. Returns the number of files met.
int DropWorkFolder();

}  // namespace rosk::win
