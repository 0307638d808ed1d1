// Answers the data file format dialog through its own window whenever it
// opens on this thread, as a user would: by default it presses 開く with what
// the dialog shows; a test can pick list entries, set the remember box and
// pattern, cancel, or take a picture first, and reads what the dialog showed.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

namespace rosk::test {

struct DataFormatScript {
  int encoding = -1;  // list positions to pick, -1: leave as shown
  int records = -1;
  int sign = -1;
  int byteOrder = -1;
  int floatFormat = -1;
  int remember = -1;    // 0 or 1 to set the box
  std::string pattern;  // typed when not empty
  bool browseGaiji = false;      // press 参照 beside the gaiji table (before typing one)
  const char* gaiji = nullptr;   // the gaiji table typed, when not null
  bool cancel = false;  // press キャンセル instead of 開く
  bool cancelWhileSearching = false;  // press 開く, then キャンセル at once
  const char* shot = nullptr;         // SaveShot name, before anything is changed
  std::function<void(HWND dialog)> act;  // runs on the dialog after the shot, before the rest
};

// What the dialog showed when it opened.
struct DataFormatShown {
  std::string file;
  int encoding = -1, records = -1, sign = -1, byteOrder = -1;
  bool remember = false;
  std::string pattern;
  std::string gaiji;
  bool gaijiEnabled = false;
  int floatFormat = -1;
};

class DataFormatAnswer {
 public:
  static void Install();
  static void Remove();
  // The answer to the next dialog only; the ones after get the default.
  static DataFormatScript next;
  static DataFormatShown shown;
  static int count;  // dialogs answered since Install
};

}  // namespace rosk::test
