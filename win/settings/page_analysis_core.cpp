/*
 * Fills and stores a settings page whose plain fields run through a table, while the sign boxes
 * are handled by hand. OnInit gives the two choice lists their entries, then loads the values.
 * OnCommand checks a sign box as it is typed in, and OnApply stores the table's fields first and
 * the signs after them.
 */
#include "settings/page_analysis_core.h"

#include <string>

#include "settings/page_fields.h"
#include "ui/wide.h"
#include "../res/settings_ids.h"

namespace rosk::win {

namespace {

constexpr FieldControl kFields[] = {
    {IDC_SEQ_LENGTH, IDC_SEQ_LENGTH_SPIN, "SeqLength"},
    {IDC_LINE_MAX_LENGTH, IDC_LINE_MAX_LENGTH_SPIN, "LineMaxLength"},
    {IDC_SMED_EXTENSION, 0, "SmedFileExt"},
    {IDC_MHOST_SIZE, 0, "MHostSize"},
    {IDC_COMP1_BYTE, 0, "Comp1Byte"},
    {IDC_USE_CODE_CHECKER, 0, "UseCodeChecker"},
    {IDC_BYTE_ORDER, 0, "BinaryByteOrder"},
    {IDC_POINTER_SIZE, 0, "PointerSize"},
};

// The index in this array is the number of the sign in the settings, so the order matters.
constexpr int kSignBoxes[kSkipSignCount] = {IDC_SKIP_SIGN1, IDC_SKIP_SIGN2, IDC_SKIP_SIGN3, IDC_SKIP_SIGN4,
                                            IDC_SKIP_SIGN5};

// BinaryByteOrder 0, 1, 2.
constexpr const char* kByteOrders[] = {
    "すべてリトルエンディアン",
    "COMP-5のみリトル、BINARY・COMP・COMP-4はビッグ",
    "すべてビッグエンディアン",
};

// PointerSize 8, 4, in the order the field lists them.
constexpr const char* kPointerSizes[] = {
    "8バイト（64ビット）",
    "4バイト（32ビット）",
};

}  // namespace

void CPageAnalysisCore::OnInit() {
  // The entries go in before FillFields, since a combo box can select only an entry it already
  // holds.
  for (const char* text : kByteOrders)
    SendMessageW(Item(IDC_BYTE_ORDER), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Wide(text).c_str()));
  for (const char* text : kPointerSizes)
    SendMessageW(Item(IDC_POINTER_SIZE), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Wide(text).c_str()));
  FillFields(kFields);
  for (int i = 0; i < kSkipSignCount; ++i) {
    // The limit counts UTF-16 characters, so one double-byte character still fits; OnCommand turns
    // that away.
    SendMessageW(Item(kSignBoxes[i]), EM_LIMITTEXT, 1, 0);
    SetItemText(kSignBoxes[i], SignBoxText(*setup_, i));
  }
}

bool CPageAnalysisCore::OnCommand(int id, int code, HWND control) {
  if (code != EN_CHANGE) return false;
  for (int box : kSignBoxes) {
    if (box != id) continue;
    // A sign is one single-byte character; anything else is not kept.
    const std::string typed = ItemText(id);
    // Empty text must pass: clearing the box below raises EN_CHANGE again, and that inner call
    // ends here because it finds nothing typed.
    if (!typed.empty() && !IsSignText(typed)) {
      SetWindowTextW(control, L"");
      MessageBeep(MB_OK);
    }
    return true;
  }
  return false;
}

int CPageAnalysisCore::OnApply(CRoskSetup& setup) {
  StoreFields(kFields, setup);
  std::string boxes[kSkipSignCount];
  for (int i = 0; i < kSkipSignCount; ++i) boxes[i] = ItemText(kSignBoxes[i]);
  StoreSignBoxes(setup, boxes);
  return 0;
}

}  // namespace rosk::win
