/*
 * Runs the FORM steps in a fixed order, read, write, register, since each needs the result of the
 * one before, and stops at the first failure.
 */
#include "shell/form_source.h"

#include "engine/lex_cbl.h"
#include "form/ana_form.h"

namespace rosk {

int RegisterFormSource(CLexCBL& lex, CAnaForm& form, const platform::FilePath& formPath,
                       const platform::FilePath& cobolPath, FormSourceStep* failed) {
  if (!form.ReadForm(formPath).ok) {
    if (failed != nullptr) *failed = FormSourceStep::kRead;
    return -1;
  }
  if (!form.WriteCobol(cobolPath).ok) {
    if (failed != nullptr) *failed = FormSourceStep::kConvert;
    return -1;
  }
  const int orderNo = lex.AddFile(cobolPath, formPath.Display().c_str(), kSourceForm, formPath);
  // On success the caller's variable is left as it was, so it has meaning only after -1.
  if (orderNo < 0 && failed != nullptr) *failed = FormSourceStep::kRegister;
  return orderNo;
}

}  // namespace rosk
