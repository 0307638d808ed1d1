// Times 「データをCSVに出力」 in the program: a main window made as Rosk64.exe
// makes it analyses the bench copybook, opens a generated data file and
// exports it through the menu command (the save dialog answered here), from
// the command to the closed file. Then `rosk dump --csv` of the same file to
// a file, in the same process. Prints MB/s of data file read for both.
//
//   data_export_bench.exe [MiB]     (default 256)
#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bench_window.h"
#include "app/add_sources.h"
#include "app/analysis_thread.h"
#include "app/main_wnd.h"
#include "app/shell_objects.h"
#include "app/shell_setup.h"
#include "app/user_prompt.h"
#include "bench_data.h"
#include "cli.h"
#include "datafile/data_file.h"
#include "../../win/res/resource.h"

namespace {

namespace fs = std::filesystem;
using rosk::bench::Now;
using rosk::bench::PumpUntil;
using namespace rosk::win;

// Answers the open and save dialogs with fixed files; any box is printed.
class BenchPrompt : public IUserPrompt {
 public:
  int Show(HWND, const char* text, const char*, UINT) override {
    std::printf("message: %s\n", text);
    return IDOK;
  }
  bool ChooseOpenFile(HWND, const OpenFileRequest&, std::string& path) override {
    path = open;
    return true;
  }
  bool ChooseSaveFile(HWND, SaveFileRequest&, std::string& path) override {
    path = save;
    return true;
  }
  std::string open;
  std::string save;
};

// Presses 開く in the data file format dialog as soon as it shows: the bench
// file is read as it is by default (CP932, fixed records).
HWND g_main = nullptr;
void CALLBACK OpenAsShown(HWND, UINT, UINT_PTR timer, DWORD) {
  HWND dialog = GetLastActivePopup(g_main);
  if (dialog == nullptr || dialog == g_main || !IsWindowVisible(dialog)) return;
  KillTimer(nullptr, timer);
  PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDOK)));
}

// User and kernel time of this process so far, in seconds.
double CpuSeconds() {
  FILETIME created{};
  FILETIME ended{};
  FILETIME kernel{};
  FILETIME user{};
  GetProcessTimes(GetCurrentProcess(), &created, &ended, &kernel, &user);
  auto seconds = [](const FILETIME& t) {
    return static_cast<double>((std::uint64_t{t.dwHighDateTime} << 32) | t.dwLowDateTime) / 1e7;
  };
  return seconds(kernel) + seconds(user);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  const std::uint64_t mib = argc > 1 ? std::wcstoull(argv[1], nullptr, 10) : 256;
  const std::uint64_t records = (mib << 20) / rosk::bench::kBenchRecordLength + 1;
  const double megabytes = static_cast<double>(records * rosk::bench::kBenchRecordLength) / 1e6;

  const fs::path dir = fs::temp_directory_path() / ("rosk-export-bench-" + std::to_string(GetCurrentProcessId()));
  fs::create_directories(dir);
  const std::string copybook = (dir / "bench.cpy").string();
  const std::string data = (dir / "bench.dat").string();
  std::ofstream(copybook) << rosk::bench::kBenchCopybook;
  if (!rosk::bench::GenerateBenchData(data, records)) {
    std::printf("cannot write %s\n", data.c_str());
    return 1;
  }
  std::printf("data: %.1f MB, %llu records of %zu bytes\n", megabytes, static_cast<unsigned long long>(records),
              rosk::bench::kBenchRecordLength);

  Gdiplus::GdiplusStartupInput gdiplus;
  ULONG_PTR token = 0;
  Gdiplus::GdiplusStartup(&token, &gdiplus, nullptr);
  BenchPrompt prompt;
  prompt.open = data;
  prompt.save = (dir / "program.csv").string();
  SetPrompt(&prompt);
  const std::string ini = (dir / "Rosk64.ini").string();
  std::ofstream(ini) << "[AnalisysCore]\r\nBinaryByteOrder=1\r\n";
  UseSettingsFile(ini.c_str());
  HINSTANCE instance = GetModuleHandleW(nullptr);
  CMainWnd::RegisterWindowClass(instance);
  HWND main = CMainWnd::Create(instance);
  ShowWindow(main, SW_SHOWNORMAL);
  AddSources(main, {copybook}, true);
  SendMessageW(main, WM_COMMAND, IDM_START_ANALYSIS, 0);
  PumpUntil([] { return ShellThread().handle == nullptr; });
  g_main = main;
  SetTimer(nullptr, 0, 20, OpenAsShown);
  SendMessageW(main, WM_COMMAND, IDM_OPEN_DATA_FILE, 0);
  if (!DataFileOf(main)->IsOpen()) {
    std::printf("the data file did not open\n");
    return 1;
  }

  // Both readers start from a file in the cache.
  {
    std::ifstream warm(data, std::ios::binary);
    std::vector<char> block(1 << 20);
    while (warm.read(block.data(), static_cast<std::streamsize>(block.size()))) {
    }
  }

  const double c0 = CpuSeconds();
  const double t0 = Now();
  SendMessageW(main, WM_COMMAND, IDM_EXPORT_DATA_CSV, 0);
  PumpUntil([main] { return !CMainWnd::Of(main)->DataExport().Running(); });
  const double program = Now() - t0;
  const double programCpu = CpuSeconds() - c0;
  const auto programBytes = fs::file_size(prompt.save);
  DestroyWindow(main);

  const std::string dumped = (dir / "dump.csv").string();
  const double c1 = CpuSeconds();
  const double t1 = Now();
  int status = 0;
  {
    std::ofstream out(dumped, std::ios::binary);
    std::ostringstream err;
    status = rosk::cli::Main({"dump", copybook, "--data", data, "--csv", "--byte-order", "1"}, {out, err});
  }
  const double dump = Now() - t1;
  const double dumpCpu = CpuSeconds() - c1;

  std::printf("program (data CSV export): %6.2f s wall %6.2f s cpu  %7.1f MB/s (by cpu %7.1f MB/s)  %llu bytes of CSV (CP932)\n",
              program, programCpu, megabytes / program, megabytes / programCpu,
              static_cast<unsigned long long>(programBytes));
  std::printf("rosk dump --csv to a file: %6.2f s wall %6.2f s cpu  %7.1f MB/s (by cpu %7.1f MB/s)  %llu bytes of CSV (UTF-8)%s\n",
              dump, dumpCpu, megabytes / dump, megabytes / dumpCpu, static_cast<unsigned long long>(fs::file_size(dumped)),
              status == 0 ? "" : "  FAILED");
  SetPrompt(nullptr);
  Gdiplus::GdiplusShutdown(token);
  fs::remove_all(dir);
  return 0;
}
