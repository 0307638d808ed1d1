// The COBOL source file: the loaded texts of all registered sources, one
// after the other, exactly as loaded.
#include <string_view>

#include "export/export_common.h"

namespace rosk {

int WriteCobol(const ExportInput& input, IExportOutput& out, IReportSink* sink) {
  for (int j = 0; j < exporting::SourceCount(input); ++j) {
    CBLSRC src{};
    if (input.lex->CopyEntry(j, &src) < 0) break;
    if (src.Text == nullptr || src.Size == 0) continue;
    if (!out.Write(std::string_view(src.Text, src.Size))) return exporting::Fail(sink, kMsgCannotWrite);
  }
  return 0;
}

}  // namespace rosk
