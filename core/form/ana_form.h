// The FORM stage: reads FORM definition files and writes COBOL record
// definitions from them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/base_cbl.h"
#include "engine/stage_result.h"
#include "form/form_field.h"
#include "platform/platform.h"

namespace rosk {

class FormImage;

inline constexpr std::size_t kFormHeaderSize = 212;
inline constexpr std::size_t kCobolLineSize = 1024;  // one generated line with its terminator

class CAnaForm : public CComCBL {
 public:
  CAnaForm() = default;
  ~CAnaForm() override;

  // Reads the FORM file into the field list.
  StageResult ReadForm(const platform::FilePath& path);
  // The same from bytes already in memory; `label` stands for the path.
  StageResult ReadFormImage(const char* label, const void* bytes, std::size_t size);

  // Writes the fields of the last successful read as COBOL entries.
  StageResult WriteCobol(const platform::FilePath& outputPath);

  // One generated line, ".\r\n" included, NUL-terminated. 1, or 0 when the
  // line does not fit the buffer.
  int FormatCobolLine(const FORMFIELD& field, char (&line)[kCobolLineSize]);

  // Releases every field and the file image; false when a free was refused.
  bool FreeFormFields();

  const std::vector<FORMFIELD*>& Fields() const { return fields_; }
  bool IsComplete() const { return complete_ != 0; }
  const char* FormPath() const { return formPath_; }    // to show (CP932)
  const char* OutputPath() const { return outputPath_; }  // to show (CP932)
  std::uint32_t FileSize() const { return fileSize_; }
  // Whether the last ReadForm got as far as the whole file in memory: tells
  // a file that could not be read from one whose content was refused.
  bool FileLoaded() const { return fileLoaded_; }

 private:
  void BeginRead(const char* path);
  StageResult ParseLoaded(std::uint32_t began);
  StageResult FailRead(const char* text, int level);
  // The file and the system's reason, before the line that says what failed.
  void ReportReason(const platform::FilePath& path, platform::FileError error);
  bool AllocImage(std::uint64_t size);
  void ReleaseImage();

  int ParseForm();
  int ReadRecordDefinitions(const FormImage& image);
  int ReadItemTable(const FormImage& image);
  // A zeroed field appended to the list, or nullptr after reporting the shortage.
  FORMFIELD* NewField();

  StageResult FailWrite(const char* text, int level);
  StageResult FailWriteTo(const platform::FilePath& path, const class FormOutputFile& file);

  char formPath_[260] = {};
  char outputPath_[260] = {};
  std::uint32_t fileSize_ = 0;
  unsigned char* image_ = nullptr;  // size+1 bytes, only while a read runs
  std::vector<FORMFIELD*> fields_;
  std::int32_t complete_ = 0;
  bool fileLoaded_ = false;
};

}  // namespace rosk
