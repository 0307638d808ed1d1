// This running copy's work folder: "RoskTmp.n" under the TempDirectory
// setting or the system's temporary folder, n the number of main windows.
#pragma once

#include <string>
#include <string_view>

namespace rosk::win {

// base, a backslash when base lacks one, "RoskTmp", a point and n.
std::string WorkFolderPath(std::string_view base, int n);
// Makes the folder unless something of that name exists; remembers and
// returns its path. Failures are silent.
std::string CreateWorkFolder(const char* tempDirectory);
// The work folder of this process ("" before it is made).
const std::string& WorkFolder();
// Removes the folder and everything in it; returns the number of files met.
int RemoveWorkFolder(const char* path);

}  // namespace rosk::win
