// Typed code in the source editor: what it may hold, what a file loaded into
// it may be, and how its text becomes a source or replaces one in place.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace rosk {

class CLexCBL;

// The most bytes the editor holds, and so the most a typed source it opens
// or registers may have: the same limit both ways, so what the editor shows
// is what is registered.
inline constexpr std::uint32_t kEditorTextLimit = 65536;

enum class EditorText { kOk, kNoSource, kTooLarge };
// The text of the source with that order number, for editing.
EditorText EditableSourceText(const CLexCBL& lex, int orderNo, std::string& text);
inline constexpr const char* kSourceTooLargeText = "ソースコードが大きすぎます";

// Registers the text: new code (orderNo -1) as a new typed source at the
// end; an existing source is replaced in place (a new source takes its
// number, the old text goes). The order number stored, or -1 (nothing
// changed then, but for a failed removal of the old text).
int StoreEditedCode(CLexCBL& lex, int orderNo, std::string_view text);

enum class EditorFile { kOk, kEmpty, kTooLarge };
EditorFile CheckEditorFileSize(std::uint64_t size);
// The warning for a file that cannot be loaded, or null.
const char* EditorFileMessage(EditorFile check);

}  // namespace rosk
