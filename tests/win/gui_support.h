// Driving the program's windows in-process: create the main window, pump
// messages until something holds, and read what a user would see.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/launcher.h"
#include "app/user_prompt.h"
#include "support/test_support.h"

namespace rosk::test {

// Answers every message box with a fixed button and records the texts; the
// open-file dialog with `file` (cancelled when empty); a popup menu with
// `menuChoice`, recording the menu's first command and its default item.
class ScriptedPrompt : public win::IUserPrompt {
 public:
  int Show(HWND owner, const char* text, const char* caption, UINT type) override;
  bool ChooseOpenFile(HWND owner, const win::OpenFileRequest& request, std::string& path) override;
  int TrackMenu(HWND owner, HMENU popup, POINT screen) override;
  win::OpenFilesResult ChooseOpenFiles(HWND owner, const win::OpenFilesRequest& request, const std::string& start,
                                       std::vector<std::string>& names) override;
  win::ClipboardRead ReadClipboardText(std::string& text) override;
  int TrackDropDown(HWND owner, HMENU popup, const RECT& button) override;
  // Exports: the save dialog answered with `saveFile` (cancelled when empty).
  bool ChooseSaveFile(HWND owner, win::SaveFileRequest& request, std::string& path) override;
  // Data panel: sounds are counted, not played.
  void Sound(UINT type) override { sounds.push_back(type); }

  int answer = IDOK;
  // How long the user reads a message box before answering; the messages
  // of the thread run meanwhile, as in the box's own loop. When it answered.
  DWORD readingMs = 0;
  DWORD answeredAt = 0;
  std::vector<std::string> texts;
  std::vector<std::string> captions;
  std::vector<UINT> types;

  std::string file;
  std::vector<std::string> dialogs;  // "title|filter name|pattern|start path"

  // Settings dialog and source editor: the folder browser answers `folder`
  // (cancelled when empty), the colour dialog `colour` (cancelled when
  // colourChosen is false), the editor's file dialogs `editorFile`.
  bool ChooseFolder(HWND owner, const char* title, std::string& path) override;
  bool ChooseColour(HWND owner, COLORREF& colour) override;
  bool ChooseEditorFile(HWND owner, bool save, std::string& path) override;
  std::string folder;
  COLORREF colour = 0;
  bool colourChosen = false;
  std::string editorFile;

  int menuChoice = 0;
  struct MenuShown {
    int firstCommand;
    int defaultCommand;
    POINT at;
  };
  std::vector<MenuShown> menus;

  // Source list: the open dialog for several files answers `openResult`
  // with `chosenNames`, recording "title|filter name|pattern|...|start".
  win::OpenFilesResult openResult = win::OpenFilesResult::kCancelled;
  std::vector<std::string> chosenNames;
  std::vector<std::string> openDialogs;
  // The clipboard as the paste finds it.
  win::ClipboardRead clipboard = win::ClipboardRead::kNoText;
  std::string clipboardText;
  // A toolbar drop-down answers `menuChoice` too, recording its commands.
  std::vector<std::vector<int>> dropDowns;

  // Exports and the data panel.
  std::string saveFile;
  int saveFilter = 0;  // the file type chosen (1-based); 0 leaves the one shown first
  bool systemSaveDialog = false;  // the system's own save dialog instead (a test answers it)
  std::vector<std::string> saveDialogs;  // "title|label|pattern|label|pattern|start path"
  std::vector<int> saveFiltersShown;     // the file type each dialog showed first
  std::vector<UINT> sounds;
};

// Records what would have been started.
class RecordingLauncher : public win::ILauncher {
 public:
  bool Open(const std::wstring& path) override {
    opened.push_back(path);
    return true;
  }
  bool OpenDocument(HWND owner, const std::wstring& path) override {
    documents.push_back(path);
    documentOwners.push_back(owner);
    return true;
  }
  std::vector<std::wstring> opened;
  std::vector<std::wstring> documents;
  std::vector<HWND> documentOwners;
};

// Presses a key of the accelerator table as the message loop sees it, with
// the modifier keys held: true when it was an accelerator.
bool PressAccelerator(HWND mainWindow, UINT vk, bool ctrl = false, bool alt = false, bool shift = false);
// Keys as a user types them, taken the way the program's message loop takes
// them: each key message is posted to `target` with the modifiers held, and
// every message runs through the main loop's own step (the accelerators,
// the Alt release rule) before it is dispatched.
struct KeyStroke {
  UINT vk;
  bool ctrl = false;
  bool shift = false;
};
void TypeKeys(HWND mainWindow, HWND target, const std::vector<KeyStroke>& keys);
// One key message (WM_KEYDOWN, WM_SYSKEYUP...) posted to `target` with Alt
// held or not, then the queue run as the program runs it.
void PostKeyMessage(HWND mainWindow, HWND target, UINT message, UINT vk, bool altHeld);
// Runs this thread's messages for `ms` through the main loop's own step.
void PumpAsProgram(HWND mainWindow, DWORD ms);

// Saves the window's pixels as a PNG in the folder named by ROSK_SHOT_DIR,
// when that is set; a way to look at what the tests drive.
void SaveShot(HWND wnd, const char* name);
// The same without drawing the window first or running messages: what is on
// the screen in the middle of a command.
void SaveShotAsDrawn(HWND wnd, const char* name);
// The colour of a pixel of the window as it is on the screen.
COLORREF PixelAt(HWND wnd, int x, int y);

// Steps run one after the other from a timer while a modal loop that
// `start` enters runs (a dialog's or the editor's); each step may wait for a
// condition first. When the steps are done and the window is still open,
// `stop` closes it so the test goes on.
struct ModalStep {
  std::function<bool()> ready;  // null: at once
  std::function<void()> act;
};
void RunModal(const std::function<void()>& start, std::vector<ModalStep> steps, const std::function<void()>& stop);

// Runs the messages of this thread for `ms` milliseconds.
void Pump(DWORD ms);
// Runs messages until `done` holds or `timeoutMs` passes; whether it held.
bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs = 5000);

// Texts as the controls give them, in CP932.
std::string WindowTextOf(HWND wnd);
std::vector<std::string> ListBoxLines(HWND list);
std::string ListViewText(HWND list, int row, int column);
int ListViewRows(HWND list);
std::vector<std::string> TabLabels(HWND tabs);
std::string StatusText(HWND status, int part);
std::vector<int> StatusEdges(HWND status);
// The text of the tooltip tool under the middle of a toolbar button.
std::string ToolbarTipAt(HWND toolbar, int command);
UINT MenuState(HWND wnd, int command);
// Writes a file whose CP932 path may hold Japanese; returns the path.
std::string WriteFileNamed(const std::string& path, const std::string& bytes);

// A main window made the way the program makes it, with message boxes
// answered by `prompt`; destroyed (and its quit message taken) at the end.
class MainWindowTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Destroys the window now (the shutdown sequence runs).
  void DestroyMain();

  // A settings file of the test's own, beside nothing else.
  std::string IniPath() const { return settingsDir.File("Rosk64.ini"); }

  // Makes the main window again, after writing the settings file.
  void RecreateWithSettings(const std::string& ini);

  HWND main = nullptr;
  ScriptedPrompt prompt;
  RecordingLauncher launcher;
  TempDir settingsDir;
};

}  // namespace rosk::test
