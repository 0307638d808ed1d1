/*
 * Drives the real main window from inside the test process: it scripts the answers to dialogs,
 * feeds keys and messages, and reads back what the controls show. MainWindowTest installs the
 * scripted prompt, launcher and settings file before it creates the window, and takes them away
 * after destroying it. Everything runs on one thread, so nothing is painted or handled unless a
 * pump function runs the queue. RunModal covers calls that block in their own message loop, by
 * working through its steps from a timer. Screenshots are written only when ROSK_SHOT_DIR names a
 * folder.
 */
#include <gtest/gtest.h>

#include "win/gui_support.h"

#include <windows.h>
#include <commctrl.h>
#include <objidl.h>
#include <gdiplus.h>

#include <cstdlib>

#include "app/app_entry.h"
#include "app/main_keys.h"
#include "app/main_wnd.h"
#include "app/shell_setup.h"
#include "ui/wide.h"
#include "win/data_format_answer.h"

namespace rosk::test {

namespace {

// GDI+ for the whole test program, as the entry point starts it.
class GdiplusEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    Gdiplus::GdiplusStartupInput input;
    Gdiplus::GdiplusStartup(&token_, &input, nullptr);
  }
  void TearDown() override { Gdiplus::GdiplusShutdown(token_); }

 private:
  ULONG_PTR token_ = 0;
};

// Registered during static initialisation, before the tests run, for the sake of the call alone.
// The test framework takes ownership of the object and deletes it.
[[maybe_unused]] ::testing::Environment* const kGdiplus = ::testing::AddGlobalTestEnvironment(new GdiplusEnvironment);

// Removes quit messages only. One left over from a destroyed window would cut short the pumping of
// the next test on this thread.
void TakeQuitMessage() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
  }
}

}  // namespace

// Records the message and returns the prepared answer without showing anything. With readingMs
// set, messages are pumped first, as if a user were reading, and answeredAt is taken after that
// delay.
int ScriptedPrompt::Show(HWND, const char* text, const char* caption, UINT type) {
  texts.emplace_back(text);
  captions.emplace_back(caption);
  types.push_back(type);
  if (readingMs > 0) Pump(readingMs);
  answeredAt = GetTickCount();
  return answer;
}

// The path is logged before it is replaced, so the log shows what the dialog would have started
// with. An empty `file` plays a cancelled dialog and leaves the caller's path alone.
bool ScriptedPrompt::ChooseOpenFile(HWND, const win::OpenFileRequest& request, std::string& path) {
  dialogs.push_back(std::string(request.title) + "|" + request.filterName + "|" + request.filterPattern + "|" + path);
  if (file.empty()) return false;
  path = file;
  return true;
}

bool ScriptedPrompt::ChooseFolder(HWND, const char* title, std::string& path) {
  dialogs.push_back(std::string(title) + "|" + path);
  if (folder.empty()) return false;
  path = folder;
  return true;
}

// A separate flag stands for OK, since every colour value, black (0) included, is a possible
// choice. The log has the COLORREF in decimal: RGB(255, 0, 0) gives "colour|255", as red is the
// low byte.
bool ScriptedPrompt::ChooseColour(HWND, COLORREF& c) {
  dialogs.push_back("colour|" + std::to_string(c));
  if (!colourChosen) return false;
  c = colour;
  return true;
}

bool ScriptedPrompt::ChooseEditorFile(HWND, bool save, std::string& path) {
  dialogs.push_back(std::string(save ? "save|" : "open|") + path);
  if (editorFile.empty()) return false;
  path = editorFile;
  return true;
}

// Only the first item's command, the default item's command and the position are kept. The choice
// is returned as a command id, without the popup appearing.
int ScriptedPrompt::TrackMenu(HWND, HMENU popup, POINT screen) {
  menus.push_back(MenuShown{static_cast<int>(GetMenuItemID(popup, 0)),
                            static_cast<int>(GetMenuDefaultItem(popup, FALSE, 0)), screen});
  return menuChoice;
}

// The names are handed over only for kChosen; with another result the caller's list stays as it
// was.
win::OpenFilesResult ScriptedPrompt::ChooseOpenFiles(HWND, const win::OpenFilesRequest& request,
                                                     const std::string& start, std::vector<std::string>& names) {
  std::string seen = request.title;
  for (const auto& [name, pattern] : request.filters) seen += std::string("|") + name + "|" + pattern;
  openDialogs.push_back(seen + "|" + start);
  if (openResult == win::OpenFilesResult::kChosen) names = chosenNames;
  return openResult;
}

win::ClipboardRead ScriptedPrompt::ReadClipboardText(std::string& text) {
  if (clipboard == win::ClipboardRead::kText) text = clipboardText;
  return clipboard;
}

// Separators report id 0 and submenus -1, so the record has just the commands, in menu order.
int ScriptedPrompt::TrackDropDown(HWND, HMENU popup, const RECT&) {
  std::vector<int> commands;
  for (int i = 0; i < GetMenuItemCount(popup); ++i) {
    const UINT id = GetMenuItemID(popup, i);
    if (id != 0 && id != static_cast<UINT>(-1)) commands.push_back(static_cast<int>(id));
  }
  dropDowns.push_back(commands);
  return menuChoice;
}

// The filter index is noted as the caller preset it, before a scripted choice overwrites it. With
// systemSaveDialog the call is logged and then passed to the base class. A saveFilter of 0 keeps
// the caller's filter.
bool ScriptedPrompt::ChooseSaveFile(HWND owner, win::SaveFileRequest& request, std::string& path) {
  std::string shown = request.title;
  for (const auto& f : request.filters) shown += std::string("|") + f.label + "|" + f.pattern;
  saveDialogs.push_back(shown + "|" + path);
  saveFiltersShown.push_back(request.filterIndex);
  if (systemSaveDialog) return win::IUserPrompt::ChooseSaveFile(owner, request, path);
  if (saveFile.empty()) return false;
  path = saveFile;
  if (saveFilter > 0) request.filterIndex = saveFilter;
  return true;
}

// Tells whether the program's key handling takes the combination; a key it does not take is not
// dispatched. Accelerators look at the thread's keyboard state, not at the message, so the
// modifiers are put there for the call and the saved state restored after it.
bool PressAccelerator(HWND mainWindow, UINT vk, bool ctrl, bool alt, bool shift) {
  HACCEL table = win::LoadMainAccelerators(GetModuleHandleW(nullptr));
  BYTE saved[256] = {};
  GetKeyboardState(saved);
  BYTE keys[256] = {};
  if (ctrl) keys[VK_CONTROL] = 0x80;
  if (alt) keys[VK_MENU] = 0x80;
  if (shift) keys[VK_SHIFT] = 0x80;
  SetKeyboardState(keys);
  HWND focus = GetFocus();
  MSG msg{};
  msg.hwnd = focus != nullptr ? focus : mainWindow;
  msg.message = alt ? WM_SYSKEYDOWN : WM_KEYDOWN;
  msg.wParam = vk;
  // The low bit is a repeat count of one; 0x20000000 is bit 29, which says that Alt is held.
  msg.lParam = 1 | (alt ? 0x20000000 : 0);
  const bool translated = win::PreTranslateMainMessage(mainWindow, table, msg);
  SetKeyboardState(saved);
  DestroyAcceleratorTable(table);
  return translated;
}

namespace {

// Loaded on the first call and kept for the rest of the run, as each pumped message needs it.
HACCEL ProgramAccelerators() {
  static HACCEL table = win::LoadMainAccelerators(GetModuleHandleW(nullptr));
  return table;
}

// Sets the general and the left-hand key together so that code asking for either agrees; 0x80 is
// the "down" bit. Other keys keep their state.
void SetModifiers(bool ctrl, bool alt, bool shift) {
  BYTE keys[256] = {};
  GetKeyboardState(keys);
  keys[VK_CONTROL] = keys[VK_LCONTROL] = ctrl ? 0x80 : 0;
  keys[VK_MENU] = keys[VK_LMENU] = alt ? 0x80 : 0;
  keys[VK_SHIFT] = keys[VK_LSHIFT] = shift ? 0x80 : 0;
  SetKeyboardState(keys);
}

// Builds lParam as the keyboard would: repeat count 1, scan code from bit 16, Alt in bit 29, and
// bits 30 and 31 for a release. Enter, with scan code 0x1C, gives 0x001C0001 when pressed and
// 0xC01C0001 when released.
LPARAM KeyBits(UINT message, UINT vk, bool altHeld) {
  const UINT scan = MapVirtualKeyW(vk, MAPVK_VK_TO_VSC);
  LPARAM bits = 1 | (static_cast<LPARAM>(scan) << 16);
  if (altHeld) bits |= LPARAM{1} << 29;
  if (message == WM_KEYUP || message == WM_SYSKEYUP) bits |= (LPARAM{1} << 30) | (LPARAM{1} << 31);
  return bits;
}

}  // namespace

// Pumps with the program's own key handling in front, unlike Pump, so accelerators work. The queue
// is emptied at least once, even for 0 ms.
void PumpAsProgram(HWND mainWindow, DWORD ms) {
  const DWORD start = GetTickCount();
  do {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT) {
        // Taking the quit message removed it from the queue, so it is posted again for whoever
        // pumps next.
        PostQuitMessage(static_cast<int>(msg.wParam));
        return;
      }
      // A message used up here must not be dispatched too, or the focused control would get the
      // same key.
      if (win::PreTranslateMainMessage(mainWindow, ProgramAccelerators(), msg)) continue;
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
  } while (GetTickCount() - start < ms);
}

void PostKeyMessage(HWND mainWindow, HWND target, UINT message, UINT vk, bool altHeld) {
  // Pressing Alt itself counts as Alt down even when altHeld is false. The modifiers stay set
  // until the posted message has been pumped, because handlers read them at that moment.
  SetModifiers(false, altHeld || (message == WM_SYSKEYDOWN && vk == VK_MENU), false);
  PostMessageW(target, message, vk, KeyBits(message, vk, altHeld));
  PumpAsProgram(mainWindow, 30);
  SetModifiers(false, false, false);
}

// Each stroke is handled completely, with its own modifiers, before the next is posted; otherwise
// a later Shift or Ctrl would apply to keys still queued.
void TypeKeys(HWND mainWindow, HWND target, const std::vector<KeyStroke>& keys) {
  for (const KeyStroke& k : keys) {
    SetModifiers(k.ctrl, false, k.shift);
    PostMessageW(target, WM_KEYDOWN, k.vk, KeyBits(WM_KEYDOWN, k.vk, false));
    PostMessageW(target, WM_KEYUP, k.vk, KeyBits(WM_KEYUP, k.vk, false));
    PumpAsProgram(mainWindow, 30);
    SetModifiers(false, false, false);
  }
}

namespace {

bool PngEncoder(CLSID& clsid) {
  UINT count = 0;
  UINT size = 0;
  Gdiplus::GetImageEncodersSize(&count, &size);
  if (size == 0) return false;
  // The size is in bytes and exceeds count times the structure, because the strings the entries
  // point to lie in the same block. The buffer must outlive the comparison below.
  std::vector<BYTE> buffer(size);
  auto* codecs = reinterpret_cast<Gdiplus::ImageCodecInfo*>(buffer.data());
  Gdiplus::GetImageEncoders(count, size, codecs);
  for (UINT i = 0; i < count; ++i) {
    if (std::wstring(codecs[i].MimeType) == L"image/png") {
      clsid = codecs[i].Clsid;
      return true;
    }
  }
  return false;
}

}  // namespace

// Forces a full repaint, children included, and gives it 200 ms to settle. Use SaveShotAsDrawn
// where that repaint would hide what is being examined.
void SaveShot(HWND wnd, const char* name) {
  const char* folder = std::getenv("ROSK_SHOT_DIR");
  if (folder == nullptr || *folder == '\0') return;
  RedrawWindow(wnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  Pump(200);
  SaveShotAsDrawn(wnd, name);
}

void SaveShotAsDrawn(HWND wnd, const char* name) {
  const char* folder = std::getenv("ROSK_SHOT_DIR");
  if (folder == nullptr || *folder == '\0') return;
  RECT r{};
  GetWindowRect(wnd, &r);
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, r.right - r.left, r.bottom - r.top);
  HGDIOBJ old = SelectObject(dc, bitmap);
  // Copied from the screen, not from the window, so the frame is in the picture and so is whatever
  // lies on top.
  BitBlt(dc, 0, 0, r.right - r.left, r.bottom - r.top, screen, r.left, r.top, SRCCOPY);
  // GDI+ may not read a bitmap that is still selected into a device context, so it is taken out
  // first.
  SelectObject(dc, old);
  CLSID png{};
  // The block ends the GDI+ image before the bitmap it was made from is deleted.
  if (PngEncoder(png)) {
    Gdiplus::Bitmap image(bitmap, nullptr);
    const std::wstring path = win::Wide(std::string(folder) + "\\" + name + ".png");
    image.Save(path.c_str(), &png, nullptr);
  }
  DeleteObject(bitmap);
  DeleteDC(dc);
  ReleaseDC(nullptr, screen);
}

// Pending painting is done first, so the colour is the current one. The position is in client
// coordinates.
COLORREF PixelAt(HWND wnd, int x, int y) {
  UpdateWindow(wnd);
  HDC dc = GetDC(wnd);
  const COLORREF colour = GetPixel(dc, x, y);
  ReleaseDC(wnd, dc);
  return colour;
}

namespace {

// State of one RunModal call, shared between it and the timer. `next` is the index of the step
// awaited, and lastStepAt starts both the time limit and the pause before `stop`.
struct ModalRun {
  std::vector<ModalStep> steps;
  std::size_t next = 0;
  std::function<void()> stop;
  DWORD lastStepAt = 0;
  bool stopped = false;
  bool acting = false;  // a step's act pumps messages: no tick runs meanwhile
};
// A timer callback has no parameter for user data, so the current run is found here. It points
// into RunModal's stack frame and is valid only until that returns.
ModalRun* g_modal = nullptr;
constexpr DWORD kStepTimeoutMs = 10000;

// Does at most one step per tick, so the window can handle what one step caused before the next is
// tried.
void CALLBACK ModalTick(HWND, UINT, UINT_PTR timer, DWORD) {
  ModalRun* run = g_modal;
  if (run == nullptr) {
    KillTimer(nullptr, timer);
    return;
  }
  if (run->acting) return;
  if (run->next < run->steps.size()) {
    ModalStep& step = run->steps[run->next];
    const bool timedOut = GetTickCount() - run->lastStepAt > kStepTimeoutMs;
    // A step without `ready` runs at the next tick. After ten seconds the failure is recorded and
    // the step is carried out anyway, so the sequence moves on and the modal call can end.
    if (step.ready && !step.ready() && !timedOut) return;
    if (timedOut) ADD_FAILURE() << "step " << run->next << " waited in vain";
    ++run->next;
    run->acting = true;
    if (step.act) step.act();
    // Goes through the local pointer: even if the action started a run of its own, the flag of the
    // run that owns this step is cleared.
    run->acting = false;
    run->lastStepAt = GetTickCount();
    return;
  }
  // When the steps are done the window gets 200 ms to close by itself; after that `stop` is
  // called, once.
  if (!run->stopped && GetTickCount() - run->lastStepAt > 200) {
    run->stopped = true;  // still open after the last step
    if (run->stop) run->stop();
  }
}

}  // namespace

// `start` is expected to block in a message loop, and it is that loop which delivers the timer
// ticks. If it returns early, the remaining steps never run and the final check fails.
void RunModal(const std::function<void()>& start, std::vector<ModalStep> steps, const std::function<void()>& stop) {
  ModalRun run;
  run.steps = std::move(steps);
  run.stop = stop;
  run.lastStepAt = GetTickCount();
  // Remembered so that a step may itself call RunModal; the outer run goes on when the inner one
  // is over.
  ModalRun* outer = g_modal;
  g_modal = &run;
  const UINT_PTR timer = SetTimer(nullptr, 0, 30, ModalTick);
  start();
  KillTimer(nullptr, timer);
  g_modal = outer;
  EXPECT_EQ(run.next, run.steps.size()) << "the window closed before every step ran";
}

void Pump(DWORD ms) {
  PumpUntil([] { return false; }, ms);
}

// Empties the queue, then asks `done`, then looks at the clock: a condition met right at the
// deadline still counts, and a timeout of 0 gives one full pass. The wait at the end wakes for new
// messages or after 10 ms, so conditions that no message announces are noticed as well.
bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs) {
  const DWORD start = GetTickCount();
  for (;;) {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT) {
        PostQuitMessage(static_cast<int>(msg.wParam));  // leave it for the test to see
        // Leaves the inner loop only; otherwise the quit message just posted would be fetched
        // again without end.
        break;
      }
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
    if (done()) return true;
    if (GetTickCount() - start >= timeoutMs) return false;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
  }
}

std::string WindowTextOf(HWND wnd) {
  wchar_t text[1024] = {};
  GetWindowTextW(wnd, text, 1024);
  return win::Narrow(text);
}

std::vector<std::string> ListBoxLines(HWND list) {
  std::vector<std::string> lines;
  const int count = static_cast<int>(SendMessageW(list, LB_GETCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    // The reported length leaves out the terminator, which the list box writes too, hence one more
    // character.
    std::wstring text(static_cast<std::size_t>(SendMessageW(list, LB_GETTEXTLEN, i, 0)) + 1, L'\0');
    SendMessageW(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text.data()));
    lines.push_back(win::Narrow(text.c_str()));
  }
  return lines;
}

// The row travels in wParam and the column in iSubItem; column 0 is the item's own text. Text
// beyond 1023 characters is cut.
std::string ListViewText(HWND list, int row, int column) {
  wchar_t text[1024] = {};
  LVITEMW item{};
  item.iSubItem = column;
  item.pszText = text;
  item.cchTextMax = 1024;
  SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
  return win::Narrow(text);
}

int ListViewRows(HWND list) { return static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0)); }

std::vector<std::string> TabLabels(HWND tabs) {
  std::vector<std::string> labels;
  const int count = static_cast<int>(SendMessageW(tabs, TCM_GETITEMCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    wchar_t text[256] = {};
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    item.pszText = text;
    item.cchTextMax = 256;
    SendMessageW(tabs, TCM_GETITEMW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
    labels.push_back(win::Narrow(text));
  }
  return labels;
}

std::string StatusText(HWND status, int part) {
  wchar_t text[1024] = {};
  // The low word is the length, the high word the drawing style. SB_GETTEXTW takes no buffer size,
  // so the length has to be checked before the text is fetched.
  const auto length = LOWORD(SendMessageW(status, SB_GETTEXTLENGTHW, static_cast<WPARAM>(part), 0));
  if (length >= 1024) return "(too long)";
  SendMessageW(status, SB_GETTEXTW, static_cast<WPARAM>(part), reinterpret_cast<LPARAM>(text));
  return win::Narrow(text);
}

// These are the right edges of the parts in client coordinates; -1 means that the part reaches to
// the window's border.
std::vector<int> StatusEdges(HWND status) {
  int edges[8] = {};
  const int count = static_cast<int>(SendMessageW(status, SB_GETPARTS, 8, reinterpret_cast<LPARAM>(edges)));
  return std::vector<int>(edges, edges + count);
}

// Asks the tooltip control what it has at the middle of the button, so a tool registered with the
// wrong area or id is noticed. Failures come back as text in brackets, which then shows in the
// failed comparison.
std::string ToolbarTipAt(HWND toolbar, int command) {
  HWND tips = reinterpret_cast<HWND>(SendMessageW(toolbar, TB_GETTOOLTIPS, 0, 0));
  RECT button{};
  if (tips == nullptr || !SendMessageW(toolbar, TB_GETRECT, static_cast<WPARAM>(command), reinterpret_cast<LPARAM>(&button)))
    return "(no tooltip or button)";
  wchar_t text[512] = {};
  TTHITTESTINFOW hit{};
  hit.hwnd = toolbar;
  hit.pt = POINT{(button.left + button.right) / 2, (button.top + button.bottom) / 2};
  hit.ti.cbSize = sizeof hit.ti;
  if (!SendMessageW(tips, TTM_HITTESTW, 0, reinterpret_cast<LPARAM>(&hit))) return "(no tool there)";
  if (hit.ti.uId != static_cast<UINT_PTR>(command)) return "(another tool: " + std::to_string(hit.ti.uId) + ")";
  TTTOOLINFOW tool{};
  tool.cbSize = sizeof tool;
  tool.hwnd = toolbar;
  tool.uId = hit.ti.uId;
  tool.lpszText = text;
  SendMessageW(tips, TTM_GETTEXTW, 512, reinterpret_cast<LPARAM>(&tool));
  return win::Narrow(text);
}

// An id that the menu does not contain gives -1, with all bits set, so test for that before
// testing single flags.
UINT MenuState(HWND wnd, int command) { return GetMenuState(GetMenu(wnd), static_cast<UINT>(command), MF_BYCOMMAND); }

// Replaces an existing file. The bytes go out unchanged, with no line-end conversion, and the path
// is returned so that the call can stand inside another.
std::string WriteFileNamed(const std::string& path, const std::string& bytes) {
  HANDLE file = CreateFileW(win::Wide(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  DWORD written = 0;
  if (file != INVALID_HANDLE_VALUE) {
    WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);
  }
  return path;
}

void MainWindowTest::SetUp() {
  DataFormatAnswer::Install();  // the data file format dialog is answered with 開く unless a test says more
  win::SetPrompt(&prompt);
  win::SetLauncher(&launcher);
  win::UseSettingsFile(IniPath().c_str());
  HINSTANCE instance = GetModuleHandleW(nullptr);
  ASSERT_TRUE(win::CMainWnd::RegisterWindowClass(instance));
  main = win::CMainWnd::Create(instance);
  ASSERT_NE(main, nullptr);
  MoveWindow(main, 0, 0, 900, 700, TRUE);
  ShowWindow(main, SW_SHOWNORMAL);
  Pump(50);
}

// The window goes first, while prompt and launcher are still in place for anything its closing
// calls.
void MainWindowTest::TearDown() {
  DestroyMain();
  DataFormatAnswer::Remove();
  win::SetPrompt(nullptr);
  win::SetLauncher(nullptr);
  win::UseSettingsFile(nullptr);
}

// The old window is gone before the file is written, so nothing it saves on closing can overwrite
// the new settings. The window class is still registered from SetUp.
void MainWindowTest::RecreateWithSettings(const std::string& ini) {
  DestroyMain();
  WriteFileNamed(IniPath(), ini);
  main = win::CMainWnd::Create(GetModuleHandleW(nullptr));
  ASSERT_NE(main, nullptr);
  MoveWindow(main, 0, 0, 900, 700, TRUE);
  ShowWindow(main, SW_SHOWNORMAL);
  Pump(50);
}

// A test may have closed the window itself, so the handle is checked first. Clearing it makes a
// second call harmless, and the quit message is removed so that a window created next can be
// pumped.
void MainWindowTest::DestroyMain() {
  if (main != nullptr && IsWindow(main)) DestroyWindow(main);
  main = nullptr;
  TakeQuitMessage();
}

}  // namespace rosk::test
