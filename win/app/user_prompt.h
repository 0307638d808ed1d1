// Every message box, file dialog and popup menu of the shell goes through one
// seam, so tests can answer them without a modal loop.
#pragma once

#include <windows.h>

#include <string>
#include <utility>
#include <vector>

namespace rosk::win {

// What an open-file dialog shows. Texts are CP932.
struct OpenFileRequest {
  const char* title = "";
  const char* filterName = "";
  const char* filterPattern = "*.*";
};

// Source list: what the open dialog for source files shows, and what it and
// the clipboard give back.
struct OpenFilesRequest {
  const char* title = "";
  std::vector<std::pair<const char*, const char*>> filters;  // name, pattern; the first is chosen
};
enum class OpenFilesResult { kChosen, kCancelled, kBufferTooSmall };
enum class ClipboardRead { kCannotOpen, kNoText, kText };

// Exports: what a save-file dialog shows. Texts are CP932. The file type
// shown first is `filterIndex` (1-based); the dialog leaves there the one
// the user chose, which may choose more than the names shown (the data
// CSV's text).
struct SaveFileRequest {
  const char* title = "";
  struct Filter {
    const char* label;
    const char* pattern;
  };
  std::vector<Filter> filters;
  int filterIndex = 1;
};

class IUserPrompt {
 public:
  virtual ~IUserPrompt() = default;
  // As MessageBox: returns the button chosen (IDOK, IDYES, IDNO, ...).
  virtual int Show(HWND owner, const char* text, const char* caption, UINT type) = 0;
  // The system's open-file dialog for one existing file, starting from
  // `path`; true with `path` replaced by the chosen file.
  virtual bool ChooseOpenFile(HWND owner, const OpenFileRequest& request, std::string& path);
  // Opens the popup with right-button tracking at a screen point; the
  // command chosen, or 0.
  virtual int TrackMenu(HWND owner, HMENU popup, POINT screen);

  // Settings dialog and source editor.
  // The folder browser (file-system folders only) starting at `path`; true
  // with `path` replaced by the chosen folder.
  virtual bool ChooseFolder(HWND owner, const char* title, std::string& path);
  // The system colour dialog starting at `colour`, no custom colours kept.
  virtual bool ChooseColour(HWND owner, COLORREF& colour);
  // The editor's open (save false) or save-as dialog for COBOL sources,
  // starting with `path`; true with the chosen name.
  virtual bool ChooseEditorFile(HWND owner, bool save, std::string& path);

  // Source list: the open dialog choosing one or more existing files that
  // may be written, starting from `start` (CP932); the choice as the names
  // of a names list (a folder then file names, or one full path), as the
  // system spells them (UTF-8).
  virtual OpenFilesResult ChooseOpenFiles(HWND owner, const OpenFilesRequest& request, const std::string& start,
                                          std::vector<std::string>& names);
  // Source list: the clipboard's text in CP932, read within its block.
  virtual ClipboardRead ReadClipboardText(std::string& text);
  // Source list: a toolbar button's drop-down menu below the button, not
  // covering it; the command chosen, or 0.
  virtual int TrackDropDown(HWND owner, HMENU popup, const RECT& button);

  // Exports: the system's save-file dialog (overwrite prompt on, read-only
  // box hidden), starting from `path`; true with `path` replaced by the
  // chosen name and the request's filter index by the file type chosen.
  virtual bool ChooseSaveFile(HWND owner, SaveFileRequest& request, std::string& path);
  // Data panel: the system's sound of a message box type (MB_ICONEXCLAMATION).
  virtual void Sound(UINT type);
};

IUserPrompt& Prompt();
// Replaces the prompt; nullptr brings the message boxes back.
void SetPrompt(IUserPrompt* prompt);

// A warning owned by `owner`, captioned with the program's name.
void ShowWarning(HWND owner, const char* text);
// A system-modal error box.
void ShowSystemError(HWND owner, const char* text);
// A system-modal Yes/No question; true only for Yes.
bool AskYesNo(HWND owner, const char* text);

}  // namespace rosk::win
