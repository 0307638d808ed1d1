/*
 * Runs a data export on a worker thread and shows its progress and result in the main window.
 * Start prepares the job on the window's thread and launches the worker, which reports back only
 * by posted messages. OnProgress and OnEnd receive these, and Finish closes the run, whether it is
 * reached from OnEnd, from Stop or from a failed launch. Each run has a number, so messages still
 * queued from an earlier one are ignored.
 */
#include "app/data_csv_export.h"

#include <commctrl.h>

#include "app/output_trace.h"
#include "app/shell_objects.h"
#include "app/shell_ids.h"
#include "app/user_prompt.h"
#include "engine/ana_cbl.h"
#include "ui/prog_stbar.h"

namespace rosk::win {

namespace {

constexpr int kPerMille = 1000;
constexpr std::uint32_t kProgressEveryMs = 50;

void SetStatus(HWND mainWindow, const char* text) {
  if (auto* status = StatusBarOf(mainWindow)) {
    SendMessageW(status->StatusWindow(), SB_SETICON, 0, 0);
    status->SetText(0, text, true);
  }
}

// Tells the main window how far the thread has come, at most every 50 ms, in
// bytes of the file: a variable format's records are counted only by the pass.
class PostingProgress : public IStreamProgress {
 public:
  PostingProgress(HWND mainWindow, unsigned run, std::uint64_t bytes)
      : main_(mainWindow), run_(run), bytes_(bytes), last_(platform::MilliClock()) {}
  // Always lets the export go on; cancelling goes through the job, not through this answer.
  bool Continue(std::uint64_t, std::uint64_t position) override {
    const std::uint32_t now = platform::MilliClock();
    // The unsigned difference stays right when the clock wraps. An empty file reports nothing,
    // which also keeps the division below from dividing by zero.
    if (now - last_ < kProgressEveryMs || bytes_ == 0) return true;
    last_ = now;
    // At byte 3000 of 12000 this gives 250; a position at or past the end gives 1000.
    const auto perMille = static_cast<LPARAM>(position >= bytes_ ? kPerMille : position * kPerMille / bytes_);
    PostMessageW(main_, UM_DATA_EXPORT_PROGRESS, run_, perMille);
    return true;
  }

 private:
  HWND main_;
  unsigned run_;
  std::uint64_t bytes_;
  std::uint32_t last_;
};

struct ThreadStart {
  CDataExportRunner* runner;
  unsigned run;
};

}  // namespace

bool CDataExportRunner::Start(const char* path, DataExportFormat format, CsvText text) {
  const CDataFile* file = DataFileOf(main_);
  const CAnaCBL* driver = DriverOf(main_);
  const CRoskSetup* setup = SetupOf(main_);
  if (file == nullptr || driver == nullptr || driver->Parser() == nullptr || setup == nullptr || Running())
    return false;
  // The job stays local until Prepare succeeds, so a refused export leaves the runner's members
  // unchanged.
  auto job = std::make_unique<DataExport>(format);
  std::string message;
  if (job->Prepare(*file, *driver->Parser(), setup->BinaryByteOrder, platform::FilePath::FromCp932(path), message,
                   text) != 0) {
    ShowWarning(main_, message.c_str());
    return false;
  }
  job_ = std::move(job);
  format_ = format;
  // Raised before the thread starts, which carries the number in each message it posts.
  ++run_;
  SetStatus(main_, Texts().runningText);
  ShowProgress(0);
  // A CSV says which text it is written in.
  if (format == DataExportFormat::kCsv)
    OutputTracef(main_, 0, "%s [%llu件 / %s] %s", Texts().startLine, static_cast<unsigned long long>(job_->RecordCount()),
                 text == CsvText::kUtf8 ? "UTF-8" : "Shift_JIS", path);
  else
    OutputTracef(main_, 0, "%s [%llu件] %s", Texts().startLine, static_cast<unsigned long long>(job_->RecordCount()),
                 path);
  thread_ = CreateThread(nullptr, 0, ThreadProc, new ThreadStart{this, run_}, 0, nullptr);
  // Without a thread the run is ended as a write failure, so Finish still closes the job and
  // resets the display.
  if (thread_ == nullptr) {
    outcome_ = StreamOutcome{};
    outcome_.result = StreamResult::kWriteFailed;
    Finish();
    return false;
  }
  return true;
}

DWORD WINAPI CDataExportRunner::ThreadProc(void* start) {
  // Start has returned or moved on by now, so the arguments come on the heap and the thread frees
  // them once copied.
  const ThreadStart s = *static_cast<ThreadStart*>(start);
  delete static_cast<ThreadStart*>(start);
  CDataExportRunner& self = *s.runner;
  PostingProgress progress(self.main_, s.run, self.job_->Bytes());
  // The worker writes the outcome, and the window's thread reads it only after waiting for the
  // thread to end, so no lock is needed.
  self.outcome_ = self.job_->Run(&progress);
  // The last thing the thread does: the window may wait for it from here on.
  PostMessageW(self.main_, UM_DATA_EXPORT_END, s.run, 0);
  return 0;
}

// Only asks the job to stop; the run is closed later, when the end message arrives.
void CDataExportRunner::Cancel() {
  if (job_ != nullptr) job_->Cancel();
}

// Ends the run before returning. The end message may still be in the queue, and OnEnd then drops
// it.
void CDataExportRunner::Stop() {
  if (!Running()) return;
  job_->Cancel();
  WaitForSingleObject(thread_, INFINITE);  // it only posts, so it never waits for this thread
  Finish();
}

void CDataExportRunner::OnProgress(WPARAM run, LPARAM perMille) {
  if (Running() && run == run_) ShowProgress(static_cast<int>(perMille));
}

void CDataExportRunner::OnEnd(WPARAM run) {
  if (!Running() || run != run_) return;  // finished already by Stop
  // The message is posted just before the thread returns, so this wait is short.
  WaitForSingleObject(thread_, INFINITE);
  Finish();
}

void CDataExportRunner::Finish() {
  if (thread_ != nullptr) CloseHandle(thread_);
  thread_ = nullptr;
  if (job_ == nullptr) return;
  // Called after the worker has ended or when it never started, so nothing else is using the job.
  // The job is released before the result is shown, and what is shown comes from the returned end
  // record.
  const DataExportEnd end = job_->Finish(outcome_);
  job_.reset();
  if (auto* status = StatusBarOf(main_); status != nullptr && status->ProgressWindow() != nullptr)
    ShowWindow(status->ProgressWindow(), SW_HIDE);
  SetStatus(main_, end.status.c_str());
  for (const std::string& line : end.trace) OutputTrace(main_, line.c_str(), 0);
  if (!end.warning.empty()) ShowWarning(main_, end.warning.c_str());
}

// The bar is set again each time: an expansion of the list may have used it.
void CDataExportRunner::ShowProgress(int perMille) const {
  const auto* status = StatusBarOf(main_);
  HWND bar = status != nullptr ? status->ProgressWindow() : nullptr;
  if (bar == nullptr) return;
  // The range matches the per mille values that PostingProgress sends.
  SendMessageW(bar, PBM_SETRANGE32, 0, kPerMille);
  SendMessageW(bar, PBM_SETPOS, static_cast<WPARAM>(perMille), 0);
  ShowWindow(bar, SW_SHOW);
}

}  // namespace rosk::win
