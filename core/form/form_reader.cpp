// Reading a FORM definition file into the field list: the file image, the
// header checks and the two item tables.
#include <cstring>
#include <new>
#include <string>

#include "form/ana_form.h"
#include "form/form_image.h"
#include "platform/platform.h"
#include "text/cp932.h"
#include "util/heap.h"

namespace rosk {

namespace {

constexpr const char* kMsgNoMemory = "メモリ不足が発生しています";
constexpr const char* kMsgNoData = "FORMデータ無し";

// Header words holding table offsets; each must lie within the file.
constexpr std::uint32_t kHeaderOffsetWords[] = {0xA2, 0xA6, 0xAE, 0xB2, 0xBE, 0xD2};
constexpr std::uint32_t kItemTableWord = 0xA6;
constexpr std::uint32_t kRecordTableWord = 0xD2;
constexpr std::uint32_t kHeaderAsciiBytes = 8;

constexpr std::uint32_t kRecordEntrySize = 24;
constexpr std::uint32_t kRecordNameOffset = 16;
constexpr std::uint32_t kRecordNameLength = 8;
constexpr std::uint32_t kItemEntrySize = 8;
constexpr std::uint32_t kItemNameLength = 6;
constexpr std::uint32_t kAttributeRecordSize = 16;
constexpr std::uint32_t kAttributeLengthWord = 10;
constexpr std::uint32_t kGlobalAttributeByte = 2;
constexpr std::uint16_t kAttributeReferenceBit = 0x8000;

// What may begin an item name: control characters below the blank, digits,
// letters, and everything from DEL up (double-byte and half-width kana).
bool IsItemNameStart(unsigned char c) {
  return (c >= 0x01 && c <= 0x19) || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
         c >= 0x7F;
}

std::uint16_t AttributeCode(unsigned char c) {
  switch (c) {
    case '!':
      return kFormAlphanumeric;
    case '"':
      return kFormNumeric;
    case '#':
      return kFormNational;
    default:
      return c;
  }
}

// A level-1 entry starts in area A; deeper ones three columns to the right of
// their level number, so the levels line up as nested entries.
std::int32_t IndentFor(std::uint8_t level) { return level == 1 ? 1 : (level == 0 ? 0 : level + 3); }

}  // namespace

CAnaForm::~CAnaForm() {
  if (!FreeFormFields()) Report("メモリ開放に失敗", kLevelHeap, -1);
}

bool CAnaForm::FreeFormFields() {
  bool freed = true;
  for (FORMFIELD* field : fields_)
    if (!heap::Free(field)) freed = false;
  fields_.clear();
  if (!heap::Free(image_)) freed = false;
  image_ = nullptr;
  return freed;
}

void CAnaForm::ReleaseImage() {
  // A refused free of the image loses nothing but the memory; it is not
  // worth a line of its own after the failure already reported.
  heap::Free(image_);
  image_ = nullptr;
}

bool CAnaForm::AllocImage(std::uint64_t size) {
  image_ = static_cast<unsigned char*>(heap::Alloc(static_cast<std::size_t>(size) + 1));
  return image_ != nullptr;
}

void CAnaForm::BeginRead(const char* path) {
  Start(kStageFormRead);
  if (!FreeFormFields()) Report("メモリ開放に失敗", kLevelHeap, -1);
  Report("FORM解析開始...", kLevelProgress, -1);
  complete_ = 0;
  fileLoaded_ = false;
  fileSize_ = 0;
  cp932::CopyField(formPath_, path != nullptr ? path : "");
}

StageResult CAnaForm::FailRead(const char* text, int level) {
  if (text != nullptr) Report(text, level, -1);
  ReleaseImage();
  RaiseAbort();
  // A cancel may already have finished the stage; the error line is written once.
  if (StageNo() != kStageIdle) Finish();
  return StageResult::Failed();
}

void CAnaForm::ReportReason(const platform::FilePath& path, platform::FileError error) {
  std::string line = "[" + path.Display() + "]";
  if (error != platform::FileError::kNone) line += std::string(" ") + platform::FileErrorText(error);
  Report(line.c_str(), kLevelSource, -1);
}

StageResult CAnaForm::ReadForm(const platform::FilePath& path) {
  const std::uint32_t began = platform::MilliClock();
  BeginRead(path.Display().c_str());
  platform::SharedReadFile file;
  if (path.Empty() || !file.Open(path)) {
    ReportReason(path, file.Error());
    return FailRead("指定されたﾌｧｲﾙが開けません", kLevelSource);
  }
  std::uint64_t size = 0;
  std::string streamed;  // a pipe's bytes, read to its end
  if (file.IsStream()) {
    const auto whole = file.ReadWhole(streamed, 0xFFFFFFFEu);
    if (whole != platform::SharedReadFile::Whole::kRead) return FailRead("ﾌｧｲﾙ読込みｴﾗｰ", kLevelSource);
    size = streamed.size();
  } else if (!file.Size(size)) {
    return FailRead("ﾌｧｲﾙ読込みｴﾗｰ", kLevelSource);
  }
  if (size == 0) return FailRead("ﾌｧｲﾙｻｲｽﾞは0Byteです", kLevelSource);
  // Sizes are kept in 32 bits; a FORM file is never near that.
  if (size >= 0xFFFFFFFFu) return FailRead("ﾌｧｲﾙ読込みｴﾗｰ", kLevelSource);
  if (!AllocImage(size)) return FailRead(kMsgNoMemory, kLevelHeap);
  std::int64_t got = static_cast<std::int64_t>(size);
  if (file.IsStream())
    std::memcpy(image_, streamed.data(), streamed.size());
  else
    got = file.Read(image_, static_cast<std::size_t>(size));
  if (got <= 0) return FailRead("ﾌｧｲﾙ読込みｴﾗｰ", kLevelSource);
  // A file that shrank since its size was taken is what was read of it.
  fileSize_ = static_cast<std::uint32_t>(got);
  file.Close();
  return ParseLoaded(began);
}

StageResult CAnaForm::ReadFormImage(const char* label, const void* bytes, std::size_t size) {
  const std::uint32_t began = platform::MilliClock();
  BeginRead(label);
  if (size == 0 || bytes == nullptr) return FailRead("ﾌｧｲﾙｻｲｽﾞは0Byteです", kLevelSource);
  if (size >= 0xFFFFFFFFu) return FailRead("ﾌｧｲﾙ読込みｴﾗｰ", kLevelSource);
  if (!AllocImage(size)) return FailRead(kMsgNoMemory, kLevelHeap);
  std::memcpy(image_, bytes, size);
  fileSize_ = static_cast<std::uint32_t>(size);
  return ParseLoaded(began);
}

StageResult CAnaForm::ParseLoaded(std::uint32_t began) {
  fileLoaded_ = true;
  Report("ﾌｧｲﾙ読込み完了", kLevelProgress, -1);
  if (ParseForm() != 0) return FailRead(nullptr, 0);
  ReleaseImage();
  complete_ = 1;
  Report("FORM解析完了", kLevelProgress, -1);
  Finish();
  return StageResult::Completed(platform::MilliClock() - began);
}

int CAnaForm::ParseForm() {
  if (IsAborted()) return -1;
  const FormImage image(image_, image_ != nullptr ? fileSize_ : 0);
  Report("ﾍｯﾀﾞ部取得", kLevelProgress, -1);
  if (!image.Holds(0, kFormHeaderSize)) {
    Report("FORMﾍｯﾀﾞ部取得不可", kLevelSource, -1);
    RaiseAbort();
  }
  if (IsAborted()) return -1;

  Report("ﾍｯﾀﾞﾁｪｯｸ", kLevelProgress, -1);
  bool headerOk = true;
  for (std::uint32_t i = 0; i < kHeaderAsciiBytes; ++i)
    if (image.Byte(i) >= 0x80) headerOk = false;
  for (std::uint32_t word : kHeaderOffsetWords)
    if (image.Word(word) > image.Size()) headerOk = false;
  if (!headerOk) {
    Report("FORMﾍｯﾀﾞ部情報異常", kLevelSource, -1);
    return -4;
  }
  if (IsAborted()) return -1;

  if (image.Word(kRecordTableWord) == 0) {
    Report("レコード定義情報無し", kLevelProgress, -1);
    return ReadItemTable(image);
  }
  Report("レコード定義情報解析", kLevelProgress, -1);
  return ReadRecordDefinitions(image);
}

FORMFIELD* CAnaForm::NewField() {
  auto* field = static_cast<FORMFIELD*>(heap::Alloc(sizeof(FORMFIELD)));
  if (field != nullptr) {
    try {
      fields_.push_back(field);
      return field;
    } catch (const std::bad_alloc&) {
      heap::Free(field);
    }
  }
  Report(kMsgNoMemory, kLevelHeap, -1);
  return nullptr;
}

int CAnaForm::ReadRecordDefinitions(const FormImage& image) {
  for (std::uint32_t entry = image.Word(kRecordTableWord);; entry += kRecordEntrySize) {
    if (IsAborted()) return -1;
    // The table ends at the first entry not marked with its own length, or
    // at the end of the file; an entry cut short by the end is refused.
    if (!image.Holds(entry, 1) || image.Byte(entry) != kRecordEntrySize) return 0;
    if (!image.Holds(entry, kRecordEntrySize)) {
      Report(kMsgNoData, kLevelError, -1);
      return -2;
    }
    FORMFIELD* field = NewField();
    if (field == nullptr) return -1;
    field->LevelNo = image.Byte(entry + 1);
    field->Indent = IndentFor(field->LevelNo);
    std::memcpy(field->Name, image.Chars(entry + kRecordNameOffset), kRecordNameLength);
    field->Length = image.Word(entry + 2);
    field->Attribute = image.Byte(entry + 4);
    field->Occurs = image.Word(entry + 6);
  }
}

int CAnaForm::ReadItemTable(const FormImage& image) {
  const std::uint32_t table = image.Word(kItemTableWord);
  // Count up to the terminator; a table that runs into the end of the file
  // has lost its tail and is refused before anything is made from it.
  std::uint32_t count = 0;
  for (std::uint32_t entry = table;; entry += kItemEntrySize) {
    if (IsAborted()) return -1;
    if (image.Holds(entry, 2) && image.Word(entry) == 0xFFFF) break;
    if (!image.Holds(entry, kItemEntrySize)) {
      Report(kMsgNoData, kLevelError, -1);
      return -2;
    }
    ++count;
  }
  if (count == 0) {
    Report("項目データ無し", kLevelError, -1);
    return -2;
  }

  for (std::uint32_t k = 0; k < count; ++k) {
    if (IsAborted()) return -1;
    const std::uint32_t entry = table + k * kItemEntrySize;
    const std::uint16_t reference = image.Word(entry + kItemNameLength);
    if (!IsItemNameStart(image.Byte(entry)) || reference == 0) {
      Report("項目データ名称不明", kLevelError, -1);
      return -3;
    }
    const std::uint32_t attribute = reference & ~kAttributeReferenceBit;
    if ((reference & kAttributeReferenceBit) == 0 || !image.Holds(attribute, kAttributeRecordSize)) {
      Report("項目データ属性不明", kLevelError, -1);
      return -4;
    }
    const std::uint32_t global = image.Word(attribute);
    if (!image.Holds(global + kGlobalAttributeByte, 1)) {
      Report("項目データ大域属性不明", kLevelError, -1);
      return -5;
    }
    FORMFIELD* field = NewField();
    if (field == nullptr) return -1;
    field->LevelNo = 1;
    field->Indent = 1;
    std::memcpy(field->Name, image.Chars(entry), kItemNameLength);
    field->Length = image.Word(attribute + kAttributeLengthWord);
    field->Attribute = AttributeCode(image.Byte(global + kGlobalAttributeByte));
    field->Occurs = 0;
  }
  return 0;
}

}  // namespace rosk
