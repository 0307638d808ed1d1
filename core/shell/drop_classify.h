// What a file dropped on the main window is: a COBOL source, a data file, or
// undetermined (the user is asked). The extension decides first, then the
// first bytes and the size of the file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/file_path.h"

namespace rosk {

class CRoskSetup;

enum DroppedKind : int { kDroppedUndetermined = 0, kDroppedSource = 1, kDroppedData = 2 };

// Bytes read from the start of a file for the content test.
inline constexpr std::size_t kDropHeadBytes = 4096;
// A file above this size is taken for data whatever its bytes.
inline constexpr std::uint64_t kDropTextSizeLimit = 10485760;
// Extensions are compared on at most this many bytes.
inline constexpr std::size_t kDropExtensionMax = 31;

// Whether the file name's extension is one of `extensions` (the
// CobolExtension setting: entries separated by ";", each maybe with leading
// blanks and one period), without regard to letter case.
bool HasCobolExtension(std::string_view extensions, std::string_view path);

// A line of the text that begins a data description entry with a PICTURE
// clause: a level number first (after a sequence number, if any), a name,
// and the word PIC or PICTURE later on the line.
bool HoldsPictureEntry(std::string_view text);

// The content test on the first bytes of a file of `fileSize` bytes: data
// when they hold a NUL or too many control bytes, or when the file is too
// large for a text; a source when a line declares a PICTURE entry;
// undetermined otherwise (also for no bytes at all).
DroppedKind ClassifyContent(std::string_view head, std::uint64_t fileSize);

// The extension test (a COBOL extension or the FORM extension), then the
// content test on the file as it is on disk; a file that cannot be read is
// undetermined.
DroppedKind ClassifyDroppedFile(const CRoskSetup& setup, const platform::FilePath& path);

// The file opens and is no larger than a source may be, so registering it
// can succeed (a drop that starts a new analysis first asks this, so a file
// that cannot be added does not cost the sources already registered).
bool ReadableSource(const platform::FilePath& path);

}  // namespace rosk
