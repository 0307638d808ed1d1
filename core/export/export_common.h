// Pieces the writers share.
#pragma once

#include <string>

#include "engine/cbl_records.h"
#include "export/export_writers.h"

namespace rosk::exporting {

bool HasResult(const ExportInput& input);
int SourceCount(const ExportInput& input);
std::size_t ItemCount(const ExportInput& input);
// The source's display name: its label for generated and edited code, else its path.
std::string SourceName(const CBLSRC& src);
// Reports the message and returns -1.
int Fail(IReportSink* sink, const char* message);

}  // namespace rosk::exporting
