// Helpers shared by the test programs.
#pragma once

#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/report_sink.h"
#include "platform/file_path.h"

namespace rosk::test {

struct Line {
  int level;
  std::string text;
  bool operator==(const Line&) const = default;
};

// Records every report line.
class RecordingSink : public IReportSink {
 public:
  int Report(const char* text, int level, int line) override;
  int ReportAt(const char* text, int level, const SourcePlace& place) override;
  const std::vector<Line>& Lines() const { return lines_; }
  // The place each line is about (unknown for a plain line), in line order.
  const std::vector<SourcePlace>& Places() const { return places_; }
  // The place of the first line holding this text; unknown when none.
  SourcePlace PlaceOf(std::string_view text) const;
  std::vector<std::string> Texts() const;
  std::vector<std::string> TextsAt(int level) const;
  bool Has(std::string_view text) const;
  void Clear() {
    lines_.clear();
    places_.clear();
  }

 private:
  std::vector<Line> lines_;
  std::vector<SourcePlace> places_;
};

// Records the lines of a stage and of a thread that cancels it.
class LockedSink : public IReportSink {
 public:
  int Report(const char* text, int level, int line) override;
  std::vector<Line> Lines() const;
  int Count(std::string_view text) const;

 private:
  mutable std::mutex mutex_;
  std::vector<Line> lines_;
};

// A fresh folder removed with everything in it at the end of the test.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  // Writes the bytes to a file in the folder; returns its path.
  std::string Write(const std::string& name, std::string_view bytes) const;
  std::string File(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

// Literals in tests are CP932 like everywhere; u8"..." gives UTF-8 text,
// which is what the command line prints.
inline std::string U8(std::u8string_view s) { return std::string(s.begin(), s.end()); }
// Well-formed UTF-8: every sequence whole, its length told by its first byte.
bool IsValidUtf8(std::string_view s);

// A path as the tests spell it (std::filesystem's text) as the name a file is
// opened by.
platform::FilePath NativePath(const std::string& path);

// Path of a file in the source tree.
std::string SourcePath(const std::string& relative);

// The whole content of a file.
std::string ReadAll(const std::string& path);

}  // namespace rosk::test
