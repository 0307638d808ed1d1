/*
 * Registers source files with the lexer in the order given, turning form files into COBOL on the
 * way. A form file gets a fresh file in the work folder, and RegisterFormSource converts into that
 * and registers it. The work folder deletes itself with its contents when destroyed, so generated
 * sources last no longer than the WorkFolder object.
 */
#include "sources.h"

#include "shell/source_names.h"

#include <fstream>
#include <random>

#include "engine/lex_cbl.h"
#include "form/ana_form.h"
#include "shell/form_source.h"
#include "platform/platform.h"
#include "text/cp932.h"

namespace rosk::cli {

namespace {

// The two letters every generated file name starts with.
constexpr const char* kGeneratedPrefix = "FM";

platform::FilePath NativeOf(const std::filesystem::path& path) {
#ifdef _WIN32
  return platform::PathFromWide(path.native());
#else
  return platform::FilePath::FromNative(path.native());
#endif
}

}  // namespace

// Stops at the first file that fails; those before it stay registered.
bool RegisterSources(CLexCBL& lex, const std::vector<std::string>& files, Io io) {
  for (const std::string& file : files) {
    if (lex.AddFile(PathArg(file)) < 0) {
      io.err << "rosk: cannot register " << file << '\n';
      return false;
    }
  }
  return true;
}

WorkFolder::~WorkFolder() {
  // An empty path means no folder was ever created, so there is nothing to remove.
  if (path_.empty()) return;
  // With an error code, a failed removal is ignored instead of throwing out of the destructor.
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

bool WorkFolder::Create() {
  std::error_code ec;
  std::filesystem::path base = std::filesystem::temp_directory_path(ec);
  if (ec) return false;
  std::random_device random;
  for (int attempt = 0; attempt < 16; ++attempt) {
    // Not "RoskTmp.n": that name belongs to the program's own work folders.
    std::filesystem::path candidate = base / ("RoskCli." + std::to_string(random() & 0xFFFFFF));
    // create_directory is false for a name that exists: another run's folder stays untouched.
    if (std::filesystem::create_directory(candidate, ec)) {
      path_ = candidate;
      return true;
    }
  }
  return false;
}

platform::FilePath WorkFolder::NewFile() {
  // The folder is made on the first request, so a run without form files leaves the disk
  // untouched.
  if (path_.empty() && !Create()) return {};
  // The counter rises with each call, so two form files of the same name in different folders
  // cannot collide.
  std::filesystem::path file = path_ / (kGeneratedPrefix + std::to_string(++files_) + ".cbl");
  // Creates the file empty at once, so an unwritable folder shows up here as an empty path.
  std::ofstream created(file, std::ios::binary | std::ios::trunc);
  if (!created) return {};
  return NativeOf(file);
}

bool HasFormExtension(const std::string& path, const std::string& extension) {
  // Seen as the program's text, where a trail byte is no period.
  return !extension.empty() && IsFormFile(PathArg(path).Display(), extension);
}

bool RegisterSources(CLexCBL& lex, CAnaForm& form, WorkFolder& work, const std::vector<std::string>& files, Io io,
                     const std::string& formExtension, bool* refused) {
  for (const std::string& file : files) {
    if (!HasFormExtension(file, formExtension)) {
      // Plain sources go through the other overload one at a time, which keeps them in sequence
      // with the converted forms.
      if (!RegisterSources(lex, {file}, io)) return false;
      continue;
    }
    const platform::FilePath cobol = work.NewFile();
    if (cobol.Empty()) {
      io.err << "rosk: cannot create a work file for " << file << '\n';
      return false;
    }
    FormSourceStep failed{};
    if (RegisterFormSource(lex, form, PathArg(file), cobol, &failed) < 0) {
      io.err << (failed == FormSourceStep::kRegister ? "rosk: cannot register " : "rosk: cannot convert the FORM file ")
             << file << '\n';
      // Written only on this failure path, so the caller must set it to false beforehand. It
      // becomes true when the read step failed although the form file itself had been loaded.
      if (refused != nullptr) *refused = failed == FormSourceStep::kRead && form.FileLoaded();
      return false;
    }
  }
  return true;
}

}  // namespace rosk::cli
