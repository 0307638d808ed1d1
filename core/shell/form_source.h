// A FORM definition registered as a source: the FORM stage writes its COBOL
// into a work file, which the syntax stage then holds under the FORM file's
// name. The caller names the work file (the program and the command line keep
// their work folders differently).
#pragma once

#include "platform/file_path.h"

namespace rosk {

class CAnaForm;
class CLexCBL;

// kRead: the FORM file could not be read or was refused (form.FileLoaded()
// tells which); kConvert: its COBOL could not be written.
enum class FormSourceStep { kRead, kConvert, kRegister };

// The new source's order number, or -1. On failure `failed` (when given)
// tells which step went wrong; the stages have reported why.
int RegisterFormSource(CLexCBL& lex, CAnaForm& form, const platform::FilePath& formPath,
                       const platform::FilePath& cobolPath, FormSourceStep* failed = nullptr);

}  // namespace rosk
