// Registering the operands of a command as sources of the syntax stage.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "cli.h"
#include "platform/file_path.h"

namespace rosk {
class CAnaForm;
class CLexCBL;
}  // namespace rosk

namespace rosk::cli {

// Registers the files (named as given) in order. False (after the stage's
// report lines) when one could not be registered.
bool RegisterSources(CLexCBL& lex, const std::vector<std::string>& files, Io io);

// A private folder for generated files, made when the first file is asked
// for and removed with everything in it when the object goes.
class WorkFolder {
 public:
  WorkFolder() = default;
  ~WorkFolder();
  WorkFolder(const WorkFolder&) = delete;
  WorkFolder& operator=(const WorkFolder&) = delete;

  // A new empty file in the folder; empty when none could be made.
  platform::FilePath NewFile();
  // Empty until the folder exists.
  const std::filesystem::path& Path() const { return path_; }

 private:
  bool Create();

  std::filesystem::path path_;
  int files_ = 0;
};

inline constexpr const char* kDefaultFormExtension = "smd";

// Whether the text after the path's last period is `extension`, letters
// compared without regard to case. A period inside a double-byte character
// does not count.
bool HasFormExtension(const std::string& path, const std::string& extension = kDefaultFormExtension);

// Registers the files in order, as above, except that a file with the FORM
// extension is converted into a file in `work`, which is registered as
// generated COBOL labelled with the FORM file's path. On failure `refused`
// (when given) tells a FORM file that was read but is no FORM definition
// from a file that could not be read or written.
bool RegisterSources(CLexCBL& lex, CAnaForm& form, WorkFolder& work, const std::vector<std::string>& files, Io io,
                     const std::string& formExtension = kDefaultFormExtension, bool* refused = nullptr);

}  // namespace rosk::cli
