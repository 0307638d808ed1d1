// Writing the field list as fixed-format COBOL data description entries, one
// line a field, shaped for the engine's own line scanning.
#include <cstdio>
#include <cstring>

#include "form/ana_form.h"
#include "form/output_file.h"
#include "platform/platform.h"
#include "text/cp932.h"

namespace rosk {

namespace {

constexpr const char* kSequenceArea = "000000";
constexpr std::size_t kPictureColumn = 40;  // 1-based
constexpr std::size_t kLevelToName = 4;     // the name starts four columns after the level number
constexpr std::size_t kBlanksAfterLongName = 4;
// Period, carriage return, line feed and the closing zero.
constexpr std::size_t kTerminatorRoom = 4;

// Places characters left to right and refuses any that would leave no room
// for the terminator.
class LineBuilder {
 public:
  explicit LineBuilder(char (&line)[kCobolLineSize]) : line_(line) {}

  bool Put(char c) {
    if (pos_ + kTerminatorRoom >= kCobolLineSize) return false;
    line_[pos_++] = c;
    return true;
  }
  bool Put(const char* text) {
    for (; *text != '\0'; ++text)
      if (!Put(*text)) return false;
    return true;
  }
  bool Blanks(std::size_t n) {
    for (std::size_t i = 0; i < n; ++i)
      if (!Put(' ')) return false;
    return true;
  }
  // Blanks until the next character lands in `column` (1-based).
  bool BlanksTo(std::size_t column) { return pos_ + 1 < column ? Blanks(column - 1 - pos_) : true; }
  std::size_t NextColumn() const { return pos_ + 1; }

  void Terminate() {
    line_[pos_++] = '.';
    line_[pos_++] = '\r';
    line_[pos_++] = '\n';
    line_[pos_] = '\0';
  }

 private:
  char (&line_)[kCobolLineSize];
  std::size_t pos_ = 0;
};

}  // namespace

int CAnaForm::FormatCobolLine(const FORMFIELD& field, char (&line)[kCobolLineSize]) {
  LineBuilder out(line);
  char number[32];

  if (!out.Put(kSequenceArea) || !out.Blanks(field.Indent > 0 ? static_cast<std::size_t>(field.Indent) : 0))
    return 0;
  const std::size_t levelColumn = out.NextColumn();
  std::snprintf(number, sizeof number, "%02d", field.LevelNo);
  if (!out.Put(number) || !out.BlanksTo(levelColumn + kLevelToName)) return 0;
  // A name ends at its first blank (FORM names are padded with blanks).
  for (std::size_t i = 0; i < sizeof field.Name && field.Name[i] != '\0' && field.Name[i] != ' '; ++i)
    if (!out.Put(field.Name[i])) return 0;

  const bool group = field.Attribute == kFormGroup;
  if (!group || field.Occurs > 0) {
    if (out.NextColumn() < kPictureColumn ? !out.BlanksTo(kPictureColumn) : !out.Blanks(kBlanksAfterLongName))
      return 0;
    number[0] = '\0';
    switch (field.Attribute) {
      case kFormAlphanumeric:
        std::snprintf(number, sizeof number, "PIC X(%02d)", field.Length);
        break;
      case kFormNumeric:
        std::snprintf(number, sizeof number, "PIC 9(%02d)", field.Length);
        break;
      case kFormNational:
        std::snprintf(number, sizeof number, "PIC N(%02d)", field.Length / 2);
        break;
      case kFormGroup:
        break;
      default:
        // The later analysis rejects the line as it rejects any wrong PICTURE.
        std::snprintf(number, sizeof number, "%%ERROR%%");
        Report("項目種別判別不能ｴﾗｰ", kLevelError, -1);
        break;
    }
    if (!out.Put(number)) return 0;
    if (field.Occurs > 0) {
      std::snprintf(number, sizeof number, "OCCURS %d TIMES", field.Occurs);
      if ((!group && !out.Blanks(2)) || !out.Put(number)) return 0;
    }
  }
  out.Terminate();
  return 1;
}

StageResult CAnaForm::FailWrite(const char* text, int level) {
  if (text != nullptr) Report(text, level, -1);
  RaiseAbort();
  if (StageNo() != kStageIdle) Finish();
  return StageResult::Failed();
}

StageResult CAnaForm::FailWriteTo(const platform::FilePath& path, const FormOutputFile& file) {
  ReportReason(path, file.Error());
  return FailWrite("ﾌｧｲﾙ出力ｴﾗｰ", kLevelSource);
}

StageResult CAnaForm::WriteCobol(const platform::FilePath& outputPath) {
  Start(kStageFormWrite);
  const std::uint32_t began = platform::MilliClock();
  if (complete_ == 0) return FailWrite("FORMの解析が完了していません", kLevelError);
  Report("FORMからCOBOLソースコード生成開始...", kLevelProgress, -1);
  outputPath_[0] = '\0';

  FormOutputFile file;
  if (!file.Create(outputPath)) {
    ReportReason(outputPath, file.Error());
    return FailWrite("出力ﾌｧｲﾙｵｰﾌﾟﾝｴﾗｰ", kLevelSource);
  }
  char line[kCobolLineSize];
  for (const FORMFIELD* field : fields_) {
    if (IsAborted()) break;
    std::memset(line, 0, sizeof line);
    if (FormatCobolLine(*field, line) == 0) return FailWrite("出力ﾌｧｲﾙﾊﾞｯﾌｧｵｰﾊﾞｰﾌﾛｰ", kLevelSource);
    if (!file.Write(line, std::strlen(line))) return FailWriteTo(outputPath, file);
  }
  // A cancelled write puts nothing in place: the file is dropped on return.
  if (IsAborted()) {
    if (StageNo() != kStageIdle) Finish();
    return StageResult::Failed();
  }
  // Buffered bytes that cannot be written show only now.
  if (!file.Close()) return FailWriteTo(outputPath, file);
  cp932::CopyField(outputPath_, outputPath.Display().c_str());
  Report("FORMからCOBOLソースコード生成完了", kLevelProgress, -1);
  Finish();
  return StageResult::Completed(platform::MilliClock() - began);
}

}  // namespace rosk
