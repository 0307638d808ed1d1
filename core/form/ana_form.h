// The FORM stage: reads FORM definition files and writes COBOL record
// definitions from them.
#pragma once

#include "engine/base_cbl.h"

namespace rosk {

class CAnaForm : public CComCBL {
 public:
  CAnaForm() = default;
  ~CAnaForm() override = default;
};

}  // namespace rosk
