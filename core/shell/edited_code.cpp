/*
 * Carries text between the source editor and the list of sources in CLexCBL, under one byte limit
 * for both directions and for loaded files. Replacing a source goes through a new one: the text is
 * added, moved to the old number, and the old text is then removed from the number the new one
 * had.
 */
#include "shell/edited_code.h"

#include "engine/lex_cbl.h"

namespace rosk {

namespace {

const CBLSRC* SourceNumbered(const CLexCBL& lex, int orderNo) {
  for (int i = 0; i < lex.Count(); ++i)
    if (const CBLSRC* s = lex.Source(i); s != nullptr && s->OrderNo == orderNo) return s;
  return nullptr;
}

}  // namespace

EditorText EditableSourceText(const CLexCBL& lex, int orderNo, std::string& text) {
  const CBLSRC* source = SourceNumbered(lex, orderNo);
  if (source == nullptr) return EditorText::kNoSource;
  if (source->Size > kEditorTextLimit) return EditorText::kTooLarge;
  // A source without text gives an empty string, whatever its Size says.
  text.assign(source->Text != nullptr ? source->Text : "", source->Text != nullptr ? source->Size : 0);
  return EditorText::kOk;
}

int StoreEditedCode(CLexCBL& lex, int orderNo, std::string_view text) {
  if (text.empty() || text.size() > kEditorTextLimit) return -1;
  if (orderNo >= 0 && SourceNumbered(lex, orderNo) == nullptr) return -1;
  const int added = lex.AddEditedCode(text.data(), static_cast<std::uint32_t>(text.size()));
  if (added < 0 || orderNo < 0) return added;
  // If sources 0 to 2 exist and the new text is added as 3, editing number 1 moves the text to 1
  // and leaves the old text at 3 for the removal below.
  if (lex.Move(orderNo, added) < 0) {
    lex.Remove(added);
    return -1;
  }
  // The old text now carries the new source's number.
  return lex.Remove(added) >= 0 ? orderNo : -1;
}

EditorFile CheckEditorFileSize(std::uint64_t size) {
  if (size == 0) return EditorFile::kEmpty;
  if (size > kEditorTextLimit) return EditorFile::kTooLarge;
  return EditorFile::kOk;
}

const char* EditorFileMessage(EditorFile check) {
  switch (check) {
    case EditorFile::kEmpty:
      return "ファイルサイズが0Byteのﾌｧｲﾙです";
    case EditorFile::kTooLarge:
      return "ファイルサイズが大きすぎます";
    case EditorFile::kOk:
      break;
  }
  return nullptr;
}

}  // namespace rosk
