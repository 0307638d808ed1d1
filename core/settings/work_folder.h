// The work folder of one running copy: "RoskTmp.n" under the TempDirectory
// setting or the system's temporary folder, made at start-up and removed
// with everything in it at exit.
#pragma once

#include <string>
#include <string_view>

#include "engine/report_sink.h"
#include "platform/file_path.h"

namespace rosk {

class CRoskSetup;

inline constexpr const char* kMsgTempFileNotRemoved = "テンポラリファイルの削除に失敗しました";
inline constexpr const char* kMsgTempFolderNotRemoved = "テンポラリディレクトリの削除に失敗しました";

// base, a separator when base lacks one, "RoskTmp", a point and n.
std::string WorkFolderPath(std::string_view base, int n);

// Makes this copy's work folder unless something of that name exists (a
// leftover folder is used as it is). Failures are silent. Returns its path.
platform::FilePath CreateWorkFolder(const CRoskSetup& setup);

// Removes the folder and everything in it; every file met counts, removed or
// not. Each file and folder that cannot be removed is reported (level 3).
// 0 when the folder cannot be read.
int RemoveWorkFolder(const platform::FilePath& path, IReportSink* sink);

}  // namespace rosk
