// How the open data file's values are read: its character set, signs and
// float format, and its byte order or, when the file leaves it open, the
// setting's; `output` is the text the values come out in.
#pragma once

#include <cstdint>

#include "datafile/data_file.h"
#include "values/field_value.h"

namespace rosk {

inline ValueSettings ValueSettingsFor(const CDataFile& file, std::int32_t startOffset, int settingByteOrder,
                                      host::OutputText output = host::OutputText::kCp932) {
  return {startOffset,      file.Format.ByteOrderOr(settingByteOrder), file.Format.Encoding, file.Format.Sign,
          file.Gaiji.get(), file.Format.Float,                         output};
}

}  // namespace rosk
