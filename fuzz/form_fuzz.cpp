// Fuzz target for the FORM reader: each input is one FORM file, read from
// memory and, when it reads, formatted line by line as COBOL.
#include <cstring>

#include "form/ana_form.h"
#include "fuzz_main.h"

using rosk::fuzz::Check;

void FuzzOne(const unsigned char* data, std::size_t size) {
  rosk::fuzz::StageLineSink sink;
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
