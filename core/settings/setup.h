// The settings object: every user setting, read from Rosk64.ini at start-up
// and written back at exit, and the analysis history kept beside it.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/cbl_records.h"
#include "engine/report_sink.h"
#include "platform/file_path.h"
#include "settings/history_entry.h"

namespace rosk {

class IniFile;

inline constexpr int kDataFormatSlots = 16;
inline constexpr int kExportColumnCount = 16;
inline constexpr int kSkipSignCount = 5;

class CMojiCode {
 public:
  virtual ~CMojiCode();
};

// Where the settings live.
class CSetup : public CMojiCode {
 public:
  ~CSetup() override;

  char SettingsFolder[261] = {};  // ends in a path separator; to show (CP932)
  char IniPath[261] = {};         // to show (CP932)
  // The names the files are read and written by.
  platform::FilePath SettingsFolderPath;
  platform::FilePath IniFilePath;

 protected:
  // The user's settings folder, or the current folder (said through the sink)
  // when the platform has none.
  void LocateUserFolder(IReportSink* sink);
  // A given settings file; the folder is the one it lies in.
  void LocateIniFile(const platform::FilePath& iniPath);
};

// Whether the object reads and writes the history file with the settings.
enum class HistoryUse { kLoadAndSave, kNone };

class CRoskSetup : public CSetup {
 public:
  // The user's Rosk64.ini; loads at once.
  explicit CRoskSetup(IReportSink* sink = nullptr, HistoryUse history = HistoryUse::kLoadAndSave);
  // A given settings file, its history file beside it; loads at once.
  CRoskSetup(const platform::FilePath& iniPath, IReportSink* sink, HistoryUse history = HistoryUse::kLoadAndSave);
  ~CRoskSetup() override;
  CRoskSetup(const CRoskSetup&) = delete;
  CRoskSetup& operator=(const CRoskSetup&) = delete;

  // Every key from the file (its default when missing, then corrected) and
  // the history file. Returns 0; a missing or unreadable file gives defaults.
  int LoadSettings();
  // Every key to the file, and the history file, whose entries are then
  // released. Returns 0; write failures are not reported.
  int SaveSettings();
  // The hex reading of colours and bit sets: default when the key is missing
  // or empty, 0 without the "0x" prefix, else the hex digits up to the first
  // other character (of the first 11 characters).
  static std::uint32_t ReadHexKey(const IniFile& file, const char* section, const char* key, std::uint32_t def);

  // History (the history file beside the settings file).
  int LoadHistory();  // entries read
  void FreeHistory();
  // Releases the oldest entries beyond the newest kHistoryKeep.
  void DropOldHistory();
  // Writes every entry; false (entries kept) when the file cannot be written.
  bool SaveHistory();

  void SetDefaults();
  // Every key as saving writes it, in the save order.
  void StoreKeys(IniFile& file) const;
  // The options one analysis run takes.
  AnalysisOptions Analysis() const;

  // --- Analisys ---
  std::int32_t DefaultExpandLevel;
  char CobolExtension[256];
  std::int32_t BeginMessage;
  std::int32_t CommandLineBoot;
  std::int32_t FileDropBoot;
  std::int32_t FileDropInit;
  std::int32_t PasteBoot;
  std::int32_t PasteInit;
  // --- AnalisysCore ---
  std::int32_t SeqLength;
  std::int32_t LineMaxLength;
  std::int32_t MHostSize;
  char ErrorSkipSigns[kSkipSignCount + 1];  // ErrorSkipSign1..5, then a zero byte
  std::int32_t Comp1Byte;
  char SmedFileExt[10];
  std::int32_t UseCodeChecker;
  // 0: every binary item little-endian; 1: COMP-5 little-endian, BINARY,
  // COMP and COMP-4 big-endian; 2: every binary item big-endian.
  std::int32_t BinaryByteOrder;
  // Bytes of a POINTER and the other pointers: 4 or 8.
  std::int32_t PointerSize;
  // --- Export: position of each column (ids 0-15), -1 excluded ---
  std::int32_t ExportOrder[kExportColumnCount];
  // --- Path ---
  char DefaultOpenDirectory[261];
  char CobolOpenApplication[261];
  char FormOpenApplication[261];
  char TempDirectory[261];
  char HistoryPath[261];                // to show (CP932)
  platform::FilePath HistoryFilePath;       // the name it is read and written by
  std::int32_t HistorySave;
  // --- UI ---
  std::int32_t RestorWindowRect;
  std::int32_t DrawListItemImage;
  std::int32_t WindowLeft;
  std::int32_t WindowTop;
  std::int32_t WindowRight;
  std::int32_t WindowBottom;
  std::int32_t WindowMaximize;
  std::int32_t ShowOutputWindow;
  std::int32_t OutputWindowSize;
  std::int32_t FontSize;
  char FontFace[33];
  std::uint32_t ForeColor;
  std::uint32_t BackColor;
  std::uint32_t StructColor;
  std::uint32_t OccursColor;
  std::uint32_t RedefinesColor;
  std::uint32_t BinaryColor;
  std::uint32_t SupplementationColor;
  std::uint32_t DatacolumnColor;
  std::int32_t UseBackGroundColor;
  std::int32_t ShowRecSelWindow;
  std::int32_t RecSelWindowSize;
  // --- Search ---
  std::uint32_t CommandFlag;
  std::uint32_t CommandFlagEx;
  std::uint32_t SourceFlag;
  // --- EditDialog ---
  std::int32_t Width;
  std::int32_t Height;
  std::int32_t XPos;
  std::int32_t YPos;
  // --- DataFile: how data files were read, remembered per file name
  // pattern, newest first ("pattern|encoding|records|sign|byte order";
  // empty when unused) ---
  char DataFileFormats[kDataFormatSlots][261];
  // A site's gaiji table for host text (see the README); empty: none.
  char GaijiTable[261];

  // Oldest first; the object owns the entries.
  std::vector<HistoryEntry*> HistoryList;

 private:
  void Place();
  void ReportHeap(const char* text);

  IReportSink* sink_ = nullptr;
  HistoryUse history_ = HistoryUse::kLoadAndSave;
};

}  // namespace rosk
