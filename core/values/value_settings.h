// How the values of one data file are read and what text they come out in:
// settings shared by every decoder of core/values.
#pragma once

#include <cstdint>

#include "text/host_code_page.h"
#include "text/host_text.h"

namespace rosk {

namespace host {
class UserGaiji;
}

// How binary items are read (the analysis setting BinaryByteOrder).
enum BinaryByteOrder : int {
  kByteOrderLittle = 0,   // every binary item least significant byte first
  kByteOrderByUsage = 1,  // COMP-5 and floats native (little-endian), BINARY/COMP/COMP-4 big-endian
  kByteOrderBig = 2,      // every binary item most significant byte first
};

using host::FloatFormat;

struct ValueSettings {
  std::int32_t StartOffset = 0;  // the run's Comp1Byte: where TypePos values start
  int ByteOrder = kByteOrderLittle;
  const host::HostCodePage* Encoding = nullptr;  // the data file's character set; nullptr: CP932
  host::SignConvention Sign = host::SignConvention::kAscii;
  const host::UserGaiji* Gaiji = nullptr;  // a site's gaiji table, for host text
  FloatFormat Float = FloatFormat::kIeee;
  host::OutputText Output = host::OutputText::kCp932;  // what text values come out in
};

}  // namespace rosk
