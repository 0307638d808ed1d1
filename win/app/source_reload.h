// Reading registered sources again after their files changed: a COBOL file
// is reloaded in place, a FORM definition is turned into COBOL again.
#pragma once

#include <windows.h>

namespace rosk::win {

// A FORM source is generated anew and takes the old one's place (the old
// generated file stays in the work folder until exit). 1 on success or for
// any other kind of source, 0 on failure (the old source stays).
int RegenerateFormSource(HWND mainWindow, int orderNo);

// The driver's reload of the source (its new size, 0 for typed code, a
// negative value on failure); a FORM source is regenerated first, and a
// failed regeneration is said and answered with 0.
int ReloadSource(HWND mainWindow, int orderNo);

}  // namespace rosk::win
