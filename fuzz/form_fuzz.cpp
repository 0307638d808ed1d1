// Fuzz target for the FORM reader: each input is one FORM file, read from
// memory and, when it reads, formatted line by line as COBOL.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "form/ana_form.h"
#include "fuzz_main.h"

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

using rosk::fuzz::Check;

}  // namespace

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
