// Fuzz target for the settings ini reader and the history file reader: the
// first byte says which file the rest is; the settings object loads it
// beside an empty or default other, and every key and menu item is built.
#include <unistd.h>

#include <cstdio>
#include <string>

#include "fuzz_main.h"
#include "settings/history.h"
#include "settings/ini_file.h"
#include "settings/setup.h"

namespace {

using rosk::fuzz::Check;

// A folder of its own per process: Rosk64.ini and Rosk64.his in it.
const std::string& Folder() {
  static const std::string folder = [] {
    char name[] = "/tmp/rosk-settings-fuzz.XXXXXX";
    Check(mkdtemp(name) != nullptr, "a temporary folder");
    return std::string(name);
  }();
  return folder;
}

void Put(const std::string& path, const unsigned char* data, std::size_t size) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  Check(f != nullptr && std::fwrite(data, 1, size, f) == size && std::fclose(f) == 0, "a file is written");
}

}  // namespace

void FuzzOne(const unsigned char* data, std::size_t size) {
  if (size == 0) return;
  const bool history = (data[0] & 1) != 0;
  const std::string ini = Folder() + "/Rosk64.ini";
  const std::string his = Folder() + "/Rosk64.his";
  Put(history ? his : ini, data + 1, size - 1);
  Put(history ? ini : his, data, 0);

  rosk::CRoskSetup setup(rosk::platform::FilePath::FromNative(ini), nullptr);
  Check(setup.HistoryList.size() <= static_cast<std::size_t>(rosk::kHistoryKeep), "the history is bounded");
  setup.HistorySave = 100;
  for (const rosk::HistoryMenuItem& item : rosk::HistoryMenuItems(setup))
    if (const rosk::HistoryEntry* entry = rosk::HistoryMenuEntry(setup, item.k))
      for (int i = 0; i < rosk::HistoryCount(*entry); ++i) rosk::HistoryPathAt(*entry, i);
  rosk::IniFile file;
  setup.StoreKeys(file);
  file.Serialize();
  // What was read parses back to the same keys.
  rosk::IniFile again;
  again.Parse(file.Serialize());
  Check(again.Serialize() == file.Serialize(), "written settings read back the same");
}
