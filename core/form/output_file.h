// The file the generated COBOL goes to: created anew (an existing file is
// replaced), written line by line, closed with its last bytes flushed.
#pragma once

#include <cstddef>
#include <fstream>

namespace rosk {

class FormOutputFile {
 public:
  // path is CP932, like every path in the program.
  bool Create(const char* path);
  bool Write(const char* bytes, std::size_t length);
  // False when the last bytes could not be written.
  bool Close();
  bool IsOpen() const { return out_.is_open(); }

 private:
  std::ofstream out_;
};

}  // namespace rosk
