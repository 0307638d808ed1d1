// Days of use in minutes: one window runs cycles of analyse, expand all,
// open the data file, step through its records, close it and start anew,
// each through the command a user's key or menu sends, and what the process
// holds (private bytes, kernel handles, GDI and USER objects) must stay flat
// once the trace page is full. Its own ctest entry, label soak, outside the
// normal run; ROSK_SOAK_CYCLES sets the cycle count (2000 when unset).
#include <gtest/gtest.h>

#include <windows.h>
#include <psapi.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/analysis_thread.h"
#include "app/output_wnd.h"
#include "app/shell_objects.h"
#include "shell/trace_log.h"
#include "win/analysis_support.h"
#include "../../win/res/resource.h"

namespace rosk::test {
namespace {

using namespace rosk::win;

struct Holdings {
  double privateMiB = 0;
  DWORD handles = 0;
  DWORD gdi = 0;
  DWORD user = 0;
};

// Wine answers 0 where Windows counts (private usage, the handle count,
// GetGuiResources), so each figure falls back on counting for itself.
// Committed private memory, region by region: what private bytes are.
double CommittedPrivateMiB() {
  double bytes = 0;
  MEMORY_BASIC_INFORMATION info{};
  for (const char* at = nullptr; VirtualQuery(at, &info, sizeof info) == sizeof info;
       at = static_cast<const char*>(info.BaseAddress) + info.RegionSize) {
    if (info.State == MEM_COMMIT && info.Type == MEM_PRIVATE) bytes += static_cast<double>(info.RegionSize);
    if (info.RegionSize == 0) break;
  }
  return bytes / (1024.0 * 1024.0);
}

// Kernel handles are small multiples of 4 there.
DWORD OpenHandles() {
  DWORD count = 0;
  DWORD flags = 0;
  for (std::uintptr_t h = 4; h < 0x10000; h += 4)
    if (GetHandleInformation(reinterpret_cast<HANDLE>(h), &flags)) ++count;
  return count;
}

// GDI and USER handles there are table indexes in the low word, and a high
// word of 0 matches any generation: every live object answers its index.
DWORD GdiObjects() {
  DWORD count = 0;
  for (std::uintptr_t h = 1; h < 0x10000; ++h)
    if (GetObjectType(reinterpret_cast<HGDIOBJ>(h)) != 0) ++count;
  return count;
}

DWORD UserObjects() {
  DWORD count = 0;
  const DWORD self = GetCurrentProcessId();
  for (std::uintptr_t h = 1; h < 0x10000; ++h) {
    DWORD pid = 0;
    if (IsWindow(reinterpret_cast<HWND>(h)) && GetWindowThreadProcessId(reinterpret_cast<HWND>(h), &pid) != 0 &&
        pid == self)
      ++count;
    else if (IsMenu(reinterpret_cast<HMENU>(h)))
      ++count;
  }
  return count;
}

Holdings Measure() {
  Holdings h;
  PROCESS_MEMORY_COUNTERS_EX memory{};
  memory.cb = sizeof memory;
  if (GetProcessMemoryInfo(GetCurrentProcess(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&memory), sizeof memory))
    h.privateMiB = static_cast<double>(memory.PrivateUsage) / (1024.0 * 1024.0);
  if (h.privateMiB == 0) h.privateMiB = CommittedPrivateMiB();
  if (!GetProcessHandleCount(GetCurrentProcess(), &h.handles) || h.handles == 0) h.handles = OpenHandles();
  h.gdi = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
  if (h.gdi == 0) h.gdi = GdiObjects();
  h.user = GetGuiResources(GetCurrentProcess(), GR_USEROBJECTS);
  if (h.user == 0) h.user = UserObjects();
  return h;
}

int CycleCount() {
  const char* text = std::getenv("ROSK_SOAK_CYCLES");
  const int n = text != nullptr ? std::atoi(text) : 0;
  return n > 0 ? n : 2000;
}

class Soak : public AnalysedWindowTest {
 protected:
  void Cycle() {
    // The scripted answers keep no record across cycles: only the program grows.
    prompt.texts.clear();
    prompt.captions.clear();
    prompt.types.clear();
    prompt.dialogs.clear();
    prompt.openDialogs.clear();
    prompt.sounds.clear();
    prompt.openResult = OpenFilesResult::kChosen;
    prompt.chosenNames = {files.Path().string(), "customer.cpy"};
    ASSERT_TRUE(PressAccelerator(main, 'O', true));   // ソースファイルを開く
    ASSERT_TRUE(PressAccelerator(main, 'A', true));   // 解析開始
    ASSERT_TRUE(WaitForWorkerEnd());
    SelectRow(0);
    SendMessageW(main, WM_COMMAND, MAKEWPARAM(IDM_EXPAND_ALL, 0), 0);  // popup 全て展開
    ASSERT_GT(List().RowCount(), 15);
    prompt.file = data;
    SendMessageW(main, WM_COMMAND, MAKEWPARAM(IDM_OPEN_DATA_FILE, 0), 0);  // File データファイルを開く
    ASSERT_NE(DataFileOf(main)->RecordCount, 0u);
    for (int i = 0; i < 3; ++i) PressAccelerator(main, VK_RIGHT, false, true);
    for (int i = 0; i < 3; ++i) PressAccelerator(main, VK_LEFT, false, true);
    prompt.answer = IDYES;
    ASSERT_TRUE(PressAccelerator(main, 'N', true));  // 新規解析: the data file closes, the sources go
    ASSERT_EQ(List().RowCount(), 0);
    ASSERT_EQ(prompt.texts, std::vector<std::string>{"解析結果を消去します"});
  }
  bool TraceFull() const {
    return SendMessageW(OutputOf(main)->TracePage(), LB_GETCOUNT, 0, 0) >= static_cast<LRESULT>(kTraceMaxLines);
  }

  std::string data;
};

TEST_F(Soak, DISABLED_CyclesKeepMemoryHandlesAndGuiObjectsFlat) {
  files.Write("customer.cpy", ReadAll(SourcePath("examples/customer.cpy")));
  data = files.Write("customer.dat", ReadAll(SourcePath("examples/customer.dat")));
  const int cycles = CycleCount();
  Holdings base;
  int baseCycle = -1;
  Holdings last;
  for (int cycle = 1; cycle <= cycles; ++cycle) {
    ASSERT_NO_FATAL_FAILURE(Cycle()) << "cycle " << cycle;
    if (cycle % 100 != 0 && cycle != cycles) continue;
    Pump(20);
    last = Measure();
    // The trace page fills up to its cap first; from then on nothing may grow.
    if (baseCycle < 0 && TraceFull()) {
      base = last;
      baseCycle = cycle;
    }
    std::printf("cycle %5d: private %8.2f MiB  handles %5lu  GDI %5lu  USER %5lu%s\n", cycle, last.privateMiB,
                static_cast<unsigned long>(last.handles), static_cast<unsigned long>(last.gdi),
                static_cast<unsigned long>(last.user), baseCycle == cycle ? "  (baseline: trace page full)" : "");
    std::fflush(stdout);
  }
  ASSERT_GE(baseCycle, 0) << "too few cycles to fill the trace page; run more";
  std::printf("from cycle %d to %d: private %+.2f MiB, handles %+ld, GDI %+ld, USER %+ld\n", baseCycle, cycles,
              last.privateMiB - base.privateMiB, static_cast<long>(last.handles) - static_cast<long>(base.handles),
              static_cast<long>(last.gdi) - static_cast<long>(base.gdi),
              static_cast<long>(last.user) - static_cast<long>(base.user));
  EXPECT_LT(last.privateMiB - base.privateMiB, 2.0);
  EXPECT_LE(last.handles, base.handles + 4);
  EXPECT_LE(last.gdi, base.gdi + 4);
  EXPECT_LE(last.user, base.user + 4);
}

}  // namespace
}  // namespace rosk::test
