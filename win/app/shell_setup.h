// The settings the shell reads, with their defaults, under their ini key
// names. Stands in for the settings store until it joins the program: then
// this header names that class instead and the fields stay as they are.
#pragma once

#include <cstdint>

namespace rosk::win {

struct ShellSetup {
  virtual ~ShellSetup() = default;
  int LoadSettings() { return 0; }
  int SaveSettings() { return 0; }

  // Analisys
  std::int32_t CommandLineBoot = 1;
  // AnalisysCore
  char SmedFileExt[10] = "smd";
  // Path
  char TempDirectory[261] = "";
  // UI
  std::int32_t RestorWindowRect = 1;
  std::int32_t WindowLeft = 0;
  std::int32_t WindowTop = 0;
  std::int32_t WindowRight = 0;
  std::int32_t WindowBottom = 0;
  std::int32_t WindowMaximize = 0;
  std::int32_t ShowOutputWindow = 1;
  std::int32_t OutputWindowSize = 170;
  std::int32_t FontSize = 9;
  char FontFace[33] = "Meiryo UI";
};

using Setup = ShellSetup;

}  // namespace rosk::win
