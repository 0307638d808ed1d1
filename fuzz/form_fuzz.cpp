// Fuzz target for the FORM reader: every file named on the command line is
// one FORM file, read from memory and, when it reads, formatted line by line
// as COBOL. AFL++ runs it with one input file (@@); the same binary replays
// a finding. A broken invariant aborts, like a sanitizer finding.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "form/ana_form.h"

namespace {

class CountingSink : public rosk::IReportSink {
 public:
  int Report(const char* text, int /*level*/, int /*line*/) override {
    if (std::strncmp(text, "解析中にエラーが発生しました STAGE", std::strlen("解析中にエラーが発生しました STAGE")) == 0)
      ++stageLines;
    return 0;
  }
  int stageLines = 0;
};

void Check(bool condition, const char* what) {
  if (!condition) {
    std::fprintf(stderr, "broken: %s\n", what);
    std::abort();
  }
}

void FuzzOne(const unsigned char* data, std::size_t size) {
  CountingSink sink;
  rosk::CAnaForm form;
  form.SetSink(&sink);
  form.ReadFormImage("fuzz.smd", data, size);
  Check(form.StageNo() == rosk::kStageIdle, "stage left running");
  Check(form.IsAborted() != form.IsComplete(), "a read is either complete or aborted");
  Check(sink.stageLines == (form.IsAborted() ? 1 : 0), "one stage line for a failed read, none otherwise");
  if (!form.IsComplete()) return;
  char line[rosk::kCobolLineSize];
  for (const rosk::FORMFIELD* field : form.Fields()) {
    Check(form.FormatCobolLine(*field, line) == 1, "a field from a file always fits a line");
    std::size_t n = std::strlen(line);
    Check(n >= 3 && std::strcmp(line + n - 3, ".\r\n") == 0, "line ends with a period and CR LF");
  }
}

}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    std::FILE* f = std::fopen(argv[i], "rb");
    if (f == nullptr) continue;
    std::vector<unsigned char> bytes;
    unsigned char chunk[4096];
    std::size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0) bytes.insert(bytes.end(), chunk, chunk + n);
    std::fclose(f);
    FuzzOne(bytes.data(), bytes.size());
  }
  return 0;
}
