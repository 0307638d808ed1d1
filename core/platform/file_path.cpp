#include "platform/file_path.h"

#include "platform/platform.h"

namespace rosk::platform {

namespace {

constexpr char kSubstitute[] = "\x81\xAC";  // the geta mark in CP932

// The length of the UTF-8 (or WTF-8) sequence at s[i]; 0 when the bytes
// there are no such sequence.
std::size_t SequenceLength(std::string_view s, std::size_t i) {
  const auto c = static_cast<unsigned char>(s[i]);
  const std::size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 && c >= 0xC2 ? 2 : (c >> 4) == 0xE ? 3
                                     : (c >> 3) == 0x1E && c <= 0xF4 ? 4 : 0;
  if (n == 0 || i + n > s.size()) return 0;
  for (std::size_t k = 1; k < n; ++k)
    if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return 0;
  // Overlong forms name no character of their own.
  const auto c1 = static_cast<unsigned char>(s[i + 1 < s.size() ? i + 1 : i]);
  if ((c == 0xE0 && c1 < 0xA0) || (c == 0xF0 && c1 < 0x90) || (c == 0xF4 && c1 >= 0x90)) return 0;
  return n;
}

// CP932 for one character, only when it reads back as the same character:
// one-way mappings (U+00A5 to a backslash, U+301C to the CP932 wave dash)
// would show another name.
bool ExactCp932(std::string_view utf8, std::string& cp932) {
  std::string back;
  return Utf8ToCp932(utf8, cp932) && Cp932ToUtf8(cp932, back) && back == utf8;
}

// The name as CP932, and whether every character of it made it.
bool ToCp932(std::string_view native, std::string& shown) {
  shown.clear();
  if (ExactCp932(native, shown)) return true;
  shown.clear();
  bool exact = true;
  std::string one;
  for (std::size_t i = 0; i < native.size();) {
    const std::size_t n = SequenceLength(native, i);
    if (n == 1) {
      shown.push_back(native[i]);
    } else if (n != 0 && ExactCp932(native.substr(i, n), one)) {
      shown += one;
    } else {
      shown += kSubstitute;
      exact = false;
    }
    i += n != 0 ? n : 1;
  }
  return exact;
}

}  // namespace

FilePath FilePath::FromCp932(std::string_view text) {
  std::string native;
  // Bytes that are no CP932 stay as they are: they can only be a name's own.
  if (!Cp932ToUtf8(text, native)) native.assign(text);
  return FromNative(native);
}

std::string FilePath::Display() const {
  std::string shown;
  ToCp932(native_, shown);
  return shown;
}

bool FilePath::FitsCp932() const {
  std::string shown;
  return ToCp932(native_, shown);
}

FilePath FilePath::Join(std::string_view name) const {
  FilePath p = *this;
  if (!p.native_.empty() && !IsPathSeparator(p.native_.back())) p.native_ += kPathSeparator;
  p.native_ += name;
  return p;
}

std::string_view FilePath::FileName() const {
  std::string_view s = native_;
  for (std::size_t i = s.size(); i-- > 0;)
    if (IsPathSeparator(s[i])) return s.substr(i + 1);
  return s;
}

const char* FileErrorText(FileError error) {
  switch (error) {
    case FileError::kNone: return "";
    case FileError::kNotFound: return "ファイルまたはフォルダがありません";
    case FileError::kDenied: return "アクセスが拒否されました";
    case FileError::kIsFolder: return "フォルダです";
    case FileError::kReadOnly: return "書き込みが禁止されています";
    case FileError::kNoWriter: return "パイプに書き込むプロセスがありません";
    case FileError::kNoReader: return "パイプを読むプロセスがありません";
    case FileError::kNameTooLong: return "名前が長すぎます";
    case FileError::kNotSeekable: return "パイプやデバイスです (レコードを位置で読むため、通常のファイルが必要です)";
    case FileError::kNoSpace: return "ディスクに空きがありません";
    case FileError::kTooLarge: return "ファイルサイズの上限を超えます";
    case FileError::kClosed: return "閉じられています";
    case FileError::kOther: break;
  }
  return "読み書きできません";
}

}  // namespace rosk::platform
