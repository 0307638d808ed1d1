/*
 * Gives tests sinks that keep report lines, temporary folders, file access and a UTF-8 check.
 * RecordingSink adds a line and its place in one step, so equal indexes in its two lists belong
 * together. LockedSink takes its mutex for reports and reads alike, so that one thread can report
 * while another looks.
 */
#include "support/test_support.h"

#include <atomic>
#include <random>
#include <fstream>
#include <sstream>

#include "platform/platform.h"

namespace rosk::test {

// Passes an empty place on, so that the list of places grows with the list of lines.
int RecordingSink::Report(const char* text, int level, int /*line*/) { return ReportAt(text, level, {}); }

int RecordingSink::ReportAt(const char* text, int level, const SourcePlace& place) {
  lines_.push_back({level, text});
  places_.push_back(place);
  return 0;
}

SourcePlace RecordingSink::PlaceOf(std::string_view text) const {
  for (std::size_t i = 0; i < lines_.size(); ++i)
    if (lines_[i].text.find(text) != std::string::npos) return places_[i];
  return {};
}

std::vector<std::string> RecordingSink::TextsAt(int level) const {
  std::vector<std::string> texts;
  for (const Line& l : lines_)
    if (l.level == level) texts.push_back(l.text);
  return texts;
}

std::vector<std::string> RecordingSink::Texts() const {
  std::vector<std::string> texts;
  for (const Line& l : lines_) texts.push_back(l.text);
  return texts;
}

// Compares whole lines, while PlaceOf is content with a part of one.
bool RecordingSink::Has(std::string_view text) const {
  for (const Line& l : lines_)
    if (l.text == text) return true;
  return false;
}

int LockedSink::Report(const char* text, int level, int /*line*/) {
  std::lock_guard<std::mutex> lock(mutex_);
  lines_.push_back({level, text});
  return 0;
}

// Returns a copy made under the lock, which the caller can walk while reports go on.
std::vector<Line> LockedSink::Lines() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return lines_;
}

int LockedSink::Count(std::string_view text) const {
  std::lock_guard<std::mutex> lock(mutex_);
  int n = 0;
  for (const Line& l : lines_) n += l.text == text ? 1 : 0;
  return n;
}

TempDir::TempDir() {
  // The counter tells apart the folders of one process; the random stamp, drawn once, tells apart
  // processes running side by side.
  static std::atomic<int> counter{0};
  static const unsigned stamp = std::random_device{}();
  path_ = std::filesystem::temp_directory_path() /
          ("rosk-test-" + std::to_string(stamp) + "-" + std::to_string(counter++));
  std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
  std::error_code ec;
  // The overload with an error code keeps a failed removal from throwing out of the destructor.
  std::filesystem::remove_all(path_, ec);
}

std::string TempDir::Write(const std::string& name, std::string_view bytes) const {
  std::filesystem::path p = path_ / name;
  std::ofstream out(p, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return p.string();
}

platform::FilePath NativePath(const std::string& path) {
#ifdef _WIN32
  return platform::PathFromWide(std::filesystem::path(path).wstring());
#else
  return platform::FilePath::FromNative(path);
#endif
}

std::string SourcePath(const std::string& relative) { return std::string(ROSK_SOURCE_DIR) + "/" + relative; }

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

bool IsValidUtf8(std::string_view s) {
  for (std::size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    // The lead byte gives the length: 0xE5 shifted right by 4 is 0xE, so 3 bytes. A continuation
    // byte in this position gives 0 and is refused.
    const std::size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    if (n == 0 || i + n > s.size()) return false;
    for (std::size_t k = 1; k < n; ++k)
      if ((static_cast<unsigned char>(s[i + k]) >> 6) != 0x2) return false;
    i += n;
  }
  return true;
}

}  // namespace rosk::test
