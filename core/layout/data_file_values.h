// How the open data file's values are read: its character set and signs,
// and its byte order or, when the file leaves it open, the setting's.
#pragma once

#include <cstdint>

#include "datafile/data_file.h"
#include "layout/field_value.h"

namespace rosk {

inline ValueSettings ValueSettingsFor(const CDataFile& file, std::int32_t startOffset, int settingByteOrder) {
  return {startOffset, file.Format.ByteOrderOr(settingByteOrder), file.Format.Encoding, file.Format.Sign,
          file.Gaiji.get()};
}

}  // namespace rosk
