// Rosk64.exe: the Windows desktop program.
#include <windows.h>

#include "app/app_entry.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE /*previous*/, PWSTR /*commandLine*/, int showCommand) {
  return rosk::win::RunRosk(instance, showCommand);
}
