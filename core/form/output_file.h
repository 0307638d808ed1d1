// The file the generated COBOL goes to: lines gathered and written in large
// blocks; it replaces an existing file only once closed with every byte
// written, so a failed write leaves the old file and no partial one.
#pragma once

#include <cstddef>
#include <string>

#include "platform/platform.h"

namespace rosk {

class FormOutputFile {
 public:
  bool Create(const platform::FilePath& path);
  bool Write(const char* bytes, std::size_t length);
  // False when the last bytes could not be written.
  bool Close();
  bool IsOpen() const { return file_.IsOpen(); }
  platform::FileError Error() const { return file_.Error(); }

 private:
  bool Flush();

  platform::ReplacingFile file_;
  std::string pending_;
  bool failed_ = false;
};

}  // namespace rosk
