/*
 * Fills CRoskSetup from the settings file and writes it back. Both constructors fix the folder and
 * file paths first, then Place sets the defaults and loads. Loading and saving walk SettingKeys in
 * order and hand each row to ReadKey or StoreKey, which reach the field through the row's
 * accessor. The history is handled in the middle of that walk, before the first UI key, unless the
 * object was made with HistoryUse::kNone.
 */
#include "settings/setup.h"

#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

#include "engine/base_cbl.h"
#include "platform/platform.h"
#include "settings/face_name.h"
#include "settings/ini_file.h"
#include "settings/paths.h"
#include "settings/setting_keys.h"
#include "text/cp932.h"

namespace rosk {

namespace {

constexpr const char* kIniName = "Rosk64.ini";
constexpr const char* kHistoryName = "Rosk64.his";
constexpr const char* kMsgNoSettingsFolder = "設定フォルダが見つからないため、カレントフォルダを使用します";

// What GetPrivateProfileInt gives: the default for a missing or empty value,
// else an optional sign and the digits up to the first other character
// (none: 0), wrapping like a 32-bit register.
std::int32_t ProfileInt(const std::optional<std::string>& text, std::int32_t def) {
  // "12abc" gives 12, "-" gives 0 and "4294967297" wraps to 1.
  if (!text || text->empty()) return def;
  std::size_t i = 0;
  bool negative = false;
  if ((*text)[0] == '-' || (*text)[0] == '+') {
    negative = (*text)[0] == '-';
    ++i;
  }
  // Unsigned, because overflow of a signed number would be undefined. A minus sign is applied the
  // same way: 5 becomes 0xFFFFFFFB, which is -5.
  std::uint32_t value = 0;
  for (; i < text->size() && (*text)[i] >= '0' && (*text)[i] <= '9'; ++i)
    value = value * 10u + static_cast<std::uint32_t>((*text)[i] - '0');
  if (negative) value = 0u - value;
  return static_cast<std::int32_t>(value);
}

// Whether the digits of an integer setting say more than 32 bits hold, so
// that wrapping them would give another number.
bool OutOfRange(const std::optional<std::string>& text) {
  // Reads the same sign and digits as ProfileInt, so both judge the same number. 2147483648 is out
  // of range, but -2147483648 still fits.
  if (!text || text->empty()) return false;
  std::size_t i = (*text)[0] == '-' || (*text)[0] == '+' ? 1 : 0;
  const bool negative = (*text)[0] == '-';
  std::uint64_t value = 0;
  for (; i < text->size() && (*text)[i] >= '0' && (*text)[i] <= '9'; ++i) {
    value = value * 10u + static_cast<std::uint64_t>((*text)[i] - '0');
    // Leaving here keeps the 64-bit value itself from overflowing on a long run of digits. Exactly
    // 0x80000000 goes on, as the sign decides about it.
    if (value > 0x80000000ull) return true;
  }
  return negative ? value > 0x80000000ull : value > 0x7FFFFFFFull;
}

// Found on disk under exactly that name. A name ending in a separator (a
// drive root, say) does not count.
bool PathFound(const char* path) {
  return !paths::EndsWithSeparator(path) &&
         platform::QueryPath(platform::FilePath::FromCp932(path)) != platform::PathKind::kNone;
}

void CopyText(void* field, std::size_t size, const std::string& text) {
  cp932::CopyField(static_cast<char*>(field), size, text.data(), text.size());
}

// Covers the two numeric kinds; for the others the value passes unchanged.
std::int32_t Corrected(const KeyCorrection& c, std::int32_t value) {
  if (c.kind == CorrectionKind::kRange && (value < c.lo || value > c.hi)) return c.fallback;
  if (c.kind == CorrectionKind::kEither && value != c.lo && value != c.hi) return c.fallback;
  return value;
}

void CorrectText(const KeyCorrection& c, char* field, std::size_t size) {
  // The fallback goes in before the cut, so it is held to the same length as a name from the file.
  if (c.kind == CorrectionKind::kFaceName) {
    if (field[0] == '\0') cp932::CopyField(field, size, c.text);
    cp932::CopyField(field, size, FaceNameCut(field, size).c_str());
  }
  // This clears the field in memory; the file keeps the path until the next save writes the empty
  // text.
  if (c.kind == CorrectionKind::kExistingPath && field[0] != '\0' && !PathFound(field)) field[0] = '\0';
}

std::uint32_t DefaultNumber(const SettingKey& k) {
  return k.systemDef != nullptr ? k.systemDef() : static_cast<std::uint32_t>(k.def);
}

// Writes the field whether or not the key is in the file, falling back to the default in the row.
void ReadKey(const SettingKey& k, const IniFile& file, CRoskSetup& s, IReportSink* sink) {
  void* field = k.field(s);
  std::optional<std::string> text = file.Get(k.section, k.key);
  switch (k.type) {
    case KeyType::kInt:
      // An export position past 32 bits would wrap to some other position:
      // the column is left out, and the user told.
      if (std::strcmp(k.section, kSectionExport) == 0 && OutOfRange(text)) {
        *static_cast<std::int32_t*>(field) = -1;
        if (sink != nullptr) {
          // text holds a value here, since OutOfRange is false for a missing one.
          const std::string line = std::string("エクスポートの設定の列の位置が大きすぎるため、この列は出力しません [") +
                                   k.section + "] " + k.key + "=" + *text;
          sink->Report(line.c_str(), kLevelError, -1);
        }
        // Skips the normal conversion below, which would overwrite the -1.
        break;
      }
      *static_cast<std::int32_t*>(field) =
          Corrected(k.correction, ProfileInt(text, static_cast<std::int32_t>(k.def)));
      break;
    // Keeps the low 8 bits, so 163 and -93 both give the byte 0xA3. StoreKey writes such a byte as
    // the negative number, and it comes back the same.
    case KeyType::kSign:
      *static_cast<char*>(field) =
          static_cast<char>(static_cast<std::uint8_t>(ProfileInt(text, static_cast<std::int32_t>(k.def))));
      break;
    case KeyType::kHex:
      *static_cast<std::uint32_t*>(field) = CRoskSetup::ReadHexKey(file, k.section, k.key, DefaultNumber(k));
      break;
    case KeyType::kText:
      // A missing key takes the default, but a key with an empty value stays empty, unlike a
      // number, where empty means the default.
      CopyText(field, k.size, text ? *text : std::string(k.textDef));
      CorrectText(k.correction, static_cast<char*>(field), k.size);
      break;
  }
}

void StoreKey(const SettingKey& k, const CRoskSetup& s, IniFile& file) {
  void* field = k.field(const_cast<CRoskSetup&>(s));
  // Enough for the longest forms: "-2147483648" takes 12 bytes with its terminator, a hex value
  // 11.
  char number[16];
  switch (k.type) {
    case KeyType::kInt:
      std::snprintf(number, sizeof number, "%d", static_cast<int>(*static_cast<const std::int32_t*>(field)));
      file.Set(k.section, k.key, number);
      break;
    case KeyType::kSign:
      std::snprintf(number, sizeof number, "%d", static_cast<int>(*static_cast<const std::int8_t*>(field)));
      file.Set(k.section, k.key, number);
      break;
    case KeyType::kHex:
      std::snprintf(number, sizeof number, "0x%08x", static_cast<unsigned>(*static_cast<const std::uint32_t*>(field)));
      file.Set(k.section, k.key, number);
      break;
    case KeyType::kText:
      file.Set(k.section, k.key, static_cast<const char*>(field));
      break;
  }
}

// Defaults go in without the corrections that ReadKey applies.
void SetDefault(const SettingKey& k, CRoskSetup& s) {
  void* field = k.field(s);
  switch (k.type) {
    case KeyType::kInt:
      *static_cast<std::int32_t*>(field) = static_cast<std::int32_t>(k.def);
      break;
    case KeyType::kSign:
      *static_cast<char*>(field) = static_cast<char>(k.def);
      break;
    case KeyType::kHex:
      *static_cast<std::uint32_t*>(field) = DefaultNumber(k);
      break;
    case KeyType::kText:
      cp932::CopyField(static_cast<char*>(field), k.size, k.textDef);
      break;
  }
}

// The history file is read and written between the Path and UI sections.
bool HistoryComesBefore(const SettingKey& k) { return std::strcmp(k.section, kSectionUI) == 0; }

}  // namespace

CMojiCode::~CMojiCode() = default;
CSetup::~CSetup() = default;

void CSetup::LocateUserFolder(IReportSink* sink) {
  platform::FilePath folder;
  if (!platform::UserSettingsFolder(folder)) {
    folder = platform::CurrentFolder();
    if (sink != nullptr) sink->Report(kMsgNoSettingsFolder, kLevelError, -1);
  }
  std::string native = folder.Native();
  // The folder text ends in a separator, the same form LocateIniFile gives.
  if (native.empty() || !platform::IsPathSeparator(native.back())) native += platform::kPathSeparator;
  SettingsFolderPath = platform::FilePath::FromNative(native);
  IniFilePath = SettingsFolderPath.Join(kIniName);
  // The character fields get the display form of the paths; loading and saving open IniFilePath.
  cp932::CopyField(SettingsFolder, SettingsFolderPath.Display().c_str());
  cp932::CopyField(IniPath, IniFilePath.Display().c_str());
}

void CSetup::LocateIniFile(const platform::FilePath& iniPath) {
  const std::string_view name = iniPath.FileName();
  // Cutting the length of the file name off the end leaves the folder with its separator.
  SettingsFolderPath = platform::FilePath::FromNative(iniPath.Native().substr(0, iniPath.Native().size() - name.size()));
  IniFilePath = iniPath;
  cp932::CopyField(SettingsFolder, SettingsFolderPath.Display().c_str());
  cp932::CopyField(IniPath, IniFilePath.Display().c_str());
}

// The sink is stored before Place runs, as loading may already report through it.
CRoskSetup::CRoskSetup(IReportSink* sink, HistoryUse history) : sink_(sink), history_(history) {
  LocateUserFolder(sink);
  Place();
}

CRoskSetup::CRoskSetup(const platform::FilePath& iniPath, IReportSink* sink, HistoryUse history)
    : sink_(sink), history_(history) {
  LocateIniFile(iniPath);
  Place();
}

// Needs SettingsFolderPath, so a Locate function must have run. The history path is set before
// LoadSettings, which calls LoadHistory on its way.
void CRoskSetup::Place() {
  HistoryFilePath = SettingsFolderPath.Join(kHistoryName);
  cp932::CopyField(HistoryPath, HistoryFilePath.Display().c_str());
  SetDefaults();
  LoadSettings();
}

CRoskSetup::~CRoskSetup() { FreeHistory(); }

void CRoskSetup::SetDefaults() {
  for (const SettingKey& k : SettingKeys()) SetDefault(k, *this);
  // The sign rows write one byte each and none writes the terminator.
  ErrorSkipSigns[kSkipSignCount] = '\0';
}

void CRoskSetup::StoreKeys(IniFile& file) const {
  for (const SettingKey& k : SettingKeys()) StoreKey(k, *this, file);
}

int CRoskSetup::LoadSettings() {
  IniFile file;
  // The result can be ignored: a file that cannot be read leaves no keys, and each setting then
  // takes its default.
  file.Load(IniFilePath);
  // Starting as done is what makes the loop skip the history for kNone.
  bool historyDone = history_ == HistoryUse::kNone;
  for (const SettingKey& k : SettingKeys()) {
    if (!historyDone && HistoryComesBefore(k)) {
      LoadHistory();
      historyDone = true;
    }
    ReadKey(k, file, *this, sink_);
  }
  ErrorSkipSigns[kSkipSignCount] = '\0';
  return 0;
}

int CRoskSetup::SaveSettings() {
  // Keys and sections of other programs or versions stay in the file.
  IniFile file;
  file.Load(IniFilePath);
  bool historyDone = history_ == HistoryUse::kNone;
  for (const SettingKey& k : SettingKeys()) {
    if (!historyDone && HistoryComesBefore(k)) {
      // The entries in memory are released only when SaveHistory returns true; otherwise they stay
      // in the list.
      if (SaveHistory()) FreeHistory();
      historyDone = true;
    }
    StoreKey(k, *this, file);
  }
  file.Save(IniFilePath);
  return 0;
}

// The default is for a missing or empty value. Text without the "0x" prefix, such as "255", gives
// 0 instead.
std::uint32_t CRoskSetup::ReadHexKey(const IniFile& file, const char* section, const char* key, std::uint32_t def) {
  std::optional<std::string> text = file.Get(section, key);
  if (!text || text->empty()) return def;
  // Allows nine digits after the prefix, one more than 32 bits hold. The first is then shifted
  // out: "0x123456789" gives 0x23456789.
  std::string_view s = std::string_view(*text).substr(0, 11);
  if (s.size() < 2 || s[0] != '0' || (s[1] != 'x' && s[1] != 'X')) return 0;
  std::uint32_t value = 0;
  for (char c : s.substr(2)) {
    std::uint32_t digit;
    if (c >= '0' && c <= '9')
      digit = static_cast<std::uint32_t>(c - '0');
    else if (c >= 'a' && c <= 'f')
      digit = static_cast<std::uint32_t>(c - 'a' + 10);
    else if (c >= 'A' && c <= 'F')
      digit = static_cast<std::uint32_t>(c - 'A' + 10);
    else
      break;
    value = value * 16u + digit;
  }
  return value;
}

// Copies the settings an analysis needs, so later changes to this object do not reach the returned
// options.
AnalysisOptions CRoskSetup::Analysis() const {
  AnalysisOptions o;
  o.SeqLength = SeqLength;
  o.LineMaxLength = LineMaxLength;
  o.MHostSize = MHostSize;
  // Copies as many bytes as SkipSigns has, so ErrorSkipSigns must be at least that large.
  std::memcpy(o.SkipSigns, ErrorSkipSigns, sizeof o.SkipSigns);
  o.Comp1Byte = Comp1Byte;
  o.UseCodeChecker = UseCodeChecker;
  o.PointerSize = PointerSize;
  return o;
}

void CRoskSetup::ReportHeap(const char* text) {
  // Without a sink the text is dropped.
  if (sink_ != nullptr) sink_->Report(text, kLevelHeap, -1);
}

}  // namespace rosk
