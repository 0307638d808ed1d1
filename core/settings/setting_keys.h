// The one table of settings keys: section, key, value type, default, the
// correction applied when loading, and the field of CRoskSetup that holds it.
// Loading and saving walk it in order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace rosk {

class CRoskSetup;

inline constexpr const char* kSectionAnalisys = "Analisys";
inline constexpr const char* kSectionAnalisysCore = "AnalisysCore";
inline constexpr const char* kSectionExport = "Export";
inline constexpr const char* kSectionPath = "Path";
inline constexpr const char* kSectionUI = "UI";
inline constexpr const char* kSectionSearch = "Search";
inline constexpr const char* kSectionEditDialog = "EditDialog";
inline constexpr const char* kSectionDataFile = "DataFile";

enum class KeyType : std::uint8_t {
  kInt,   // signed decimal
  kSign,  // one byte, as the signed decimal of the byte
  kHex,   // "0x%08x"
  kText,  // as written
};

enum class CorrectionKind : std::uint8_t {
  kNone,
  kRange,          // outside lo..hi -> fallback
  kEither,         // neither lo nor hi -> fallback
  kFaceName,       // empty -> the text fallback; cut to a font name's 31 characters
  kExistingPath,   // cleared when no such file or folder
};

struct KeyCorrection {
  CorrectionKind kind = CorrectionKind::kNone;
  std::int32_t lo = 0;
  std::int32_t hi = 0;
  std::int32_t fallback = 0;
  const char* text = nullptr;
};

struct SettingKey {
  const char* section;
  const char* key;
  KeyType type;
  std::int64_t def;               // kInt, kSign, kHex
  const char* textDef;            // kText
  std::uint32_t (*systemDef)();   // a default only the system knows (colours), else null
  KeyCorrection correction;
  void* (*field)(CRoskSetup&);
  std::size_t size;               // bytes of a text field
};

std::span<const SettingKey> SettingKeys();

}  // namespace rosk
