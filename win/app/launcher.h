// Starting programs and documents through the shell, behind a seam so tests
// see what would be started without starting it.
#pragma once

#include <windows.h>

#include <string>

namespace rosk::win {

class ILauncher {
 public:
  virtual ~ILauncher() = default;
  // The shell's "open" verb on `path` (UTF-16), no owner, no arguments,
  // shown normally. True when the shell took it.
  virtual bool Open(const std::wstring& path) = 0;
  // External applications: the shell's "open" verb on a document (UTF-16),
  // owned by `owner`, shown normally. True when the shell took it.
  virtual bool OpenDocument(HWND owner, const std::wstring& path) = 0;
};

ILauncher& Launcher();
// Replaces the launcher; nullptr brings the shell back.
void SetLauncher(ILauncher* launcher);

}  // namespace rosk::win
