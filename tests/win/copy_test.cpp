// Copy as COBOL text: Ctrl+C on a row puts the item and its subordinates on
// the clipboard; failures leave the user's clipboard as it was.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <cstring>
#include <thread>

#include "app/shell_objects.h"
#include "ui/wide.h"
#include "util/heap.h"
#include "win/analysis_support.h"
#include "../../win/res/resource.h"

namespace rosk::test {
namespace {

using namespace rosk::win;

// The clipboard's text in one format, or "(none)".
std::string ClipboardBytes(UINT format) {
  // The two placeholders keep a missing format apart from a clipboard that could not be opened.
  std::string bytes = "(none)";
  if (!OpenClipboard(nullptr)) return "(not opened)";
  if (HANDLE data = GetClipboardData(format)) {
    if (const void* at = GlobalLock(data)) {
      // CF_TEXT is returned byte for byte, while Unicode text goes through Narrow, so one expected
      // string serves for both formats. The handle stays the clipboard's property: it is unlocked
      // but not freed.
      bytes = format == CF_UNICODETEXT ? Narrow(static_cast<const wchar_t*>(at)) : static_cast<const char*>(at);
      GlobalUnlock(data);
    }
  }
  CloseClipboard();
  return bytes;
}

void PutOnClipboard(const char* text) {
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  // The block must be movable for SetClipboardData, and the extra byte holds the terminating zero.
  // Once SetClipboardData succeeds the system owns the block, so it is not freed here.
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, std::strlen(text) + 1);
  std::memcpy(GlobalLock(block), text, std::strlen(text) + 1);
  GlobalUnlock(block);
  SetClipboardData(CF_TEXT, block);
  CloseClipboard();
}

class Copy : public AnalysedWindowTest {
 protected:
  void AnalyseRecord() {
    // The second 01 record is there to show that a copy ends with the selected item's own
    // subordinates.
    RegisterCopybook("r.cpy", {"01 REC.", "05 KEY-PART.", "10 CODE PIC X(3) VALUE 'A''B'.",
                               "05 AMOUNT PIC S9(7)V99 COMP-3 VALUE -1. *> 金額", "05 LINES OCCURS 3.",
                               "10 QTY PIC 9(3).", "01 NEXT-REC.", "05 N PIC X."});
    AnalyseAndWait();
    SelectRow(0);
    // Later steps look up nested rows such as QTY by name, so the tree is opened first.
    SendMessageW(main, WM_COMMAND, MAKEWPARAM(IDM_EXPAND_ALL, 0), 0);
  }
  void CtrlC() { PressAccelerator(main, 'C', true); }
};

TEST_F(Copy, CtrlCPutsTheItemAndItsSubordinatesOnTheClipboard) {
  AnalyseRecord();
  PutOnClipboard("before");
  SelectRow(RowNamed("REC"));
  CtrlC();
  // The text is built anew rather than taken from the source line: 'A''B' comes back as "A'B", and
  // OCCURS 3 gains TIMES.
  const std::string want = "       01 REC.\r\n"
                           "           05 KEY-PART.\r\n"
                           "                10 CODE PIC X(3) VALUE \"A'B\".\r\n"
                           "           05 AMOUNT PIC S9(7)V99 COMP-3 VALUE -1. *> 金額\r\n"
                           "           05 LINES OCCURS 3 TIMES.\r\n"
                           "                10 QTY PIC 9(3).\r\n";
  EXPECT_EQ(ClipboardBytes(CF_TEXT), want) << "Shift_JIS text, the further occurrences written as the clause";
  EXPECT_EQ(ClipboardBytes(CF_UNICODETEXT), want) << "the same as Unicode text";
  EXPECT_TRUE(prompt.texts.empty());

  SelectRow(RowNamed("QTY"));
  // The answer must be set before the key is sent, because the menu is opened and answered while
  // Key runs.
  prompt.menuChoice = IDM_COPY;
  Key(VK_APPS);  // the row's context menu
  // An item without subordinates gives one line, with the same indentation as in the whole record.
  EXPECT_EQ(ClipboardBytes(CF_TEXT), "                10 QTY PIC 9(3).\r\n");
}

TEST_F(Copy, ABigRecordIsCutAfterTheLastWholeEntryThatFits) {
  std::vector<std::string> entries{"01 BIG."};
  // At more than 30 bytes a line with indentation, 3000 fields come to over 90,000 bytes, well
  // past the limit of 65,535.
  for (int i = 0; i < 3000; ++i) entries.push_back("05 FIELD-" + std::to_string(i) + " PIC X(10).");
  RegisterCopybook("big.cpy", entries);
  AnalyseAndWait();
  SelectRow(0);
  CtrlC();
  const std::string text = ClipboardBytes(CF_TEXT);
  EXPECT_LE(text.size(), 65535u);
  // A cut inside an entry would leave the text without its final line break.
  EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
  // Each entry takes one line, so the line breaks give the number of items that the trace message
  // must report.
  const int copied = static_cast<int>(std::count(text.begin(), text.end(), '\n'));
  EXPECT_TRUE(Traced("クリップボードに収まる " + std::to_string(copied) + " 項目 (" + std::to_string(text.size()) +
                     " バイト) までをコピーしました"));
}

TEST_F(Copy, WithoutASelectedRowTheClipboardIsLeftAlone) {
  AnalyseRecord();
  PutOnClipboard("before");
  // The index -1 applies the change to every row, clearing both selection and focus.
  ListView_SetItemState(ListWindow(), -1, 0, LVIS_SELECTED | LVIS_FOCUSED);
  SendMessageW(main, WM_COMMAND, MAKEWPARAM(IDM_COPY, 0), 0);
  EXPECT_EQ(ClipboardBytes(CF_TEXT), "before");
  EXPECT_TRUE(prompt.texts.empty());
}

TEST_F(Copy, NoMemoryLeavesTheUsersClipboardAsItWas) {
  AnalyseRecord();
  PutOnClipboard("before");
  SelectRow(RowNamed("AMOUNT"));
  // Set only after the record is analysed and the row selected, so that the failure strikes the
  // copy, and switched off again before the checks. That "before" survives means the memory is
  // obtained before the clipboard is emptied.
  heap::FailAllocAfter(0);
  CtrlC();
  heap::FailAllocAfter(-1);
  ASSERT_EQ(prompt.texts, std::vector<std::string>{"メモリの確保に失敗しました"});
  EXPECT_EQ(prompt.captions[0], "Rosk64 Free");
  EXPECT_EQ(prompt.types[0], static_cast<UINT>(MB_OK | MB_ICONERROR | MB_SYSTEMMODAL));
  EXPECT_EQ(ClipboardBytes(CF_TEXT), "before");
}

TEST_F(Copy, AClipboardHeldElsewhereIsReported) {
  AnalyseRecord();
  SelectRow(RowNamed("AMOUNT"));
  HANDLE opened = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  HANDLE release = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  // A second thread holds the clipboard open, so the window's own attempt to open it fails.
  std::thread holder([&] {
    const bool held = OpenClipboard(nullptr) != FALSE;
    // Signalled even when opening failed, so the test does not sit out the full ten seconds.
    SetEvent(opened);
    WaitForSingleObject(release, 10000);
    if (held) CloseClipboard();
  });
  // Without this wait Ctrl+C could run before the other thread has the clipboard.
  WaitForSingleObject(opened, 10000);
  CtrlC();
  SetEvent(release);
  // The thread still uses the release event, so it must end before the handles are closed.
  holder.join();
  CloseHandle(opened);
  CloseHandle(release);
  ASSERT_EQ(prompt.texts, std::vector<std::string>{"クリップボードがオープンできません"});
  EXPECT_EQ(prompt.types[0], static_cast<UINT>(MB_OK | MB_ICONERROR | MB_SYSTEMMODAL));
}

}  // namespace
}  // namespace rosk::test
