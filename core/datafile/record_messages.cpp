/*
 * Turns the findings of a pass over the records into Japanese message lines. The reason the pass
 * stopped comes first, then blocks whose length disagrees with their records, then one line for
 * each flag that occurred. An empty list means there is nothing to report.
 */
#include "datafile/record_messages.h"

#include <cstdarg>
#include <cstdio>

namespace rosk {

namespace {

using ull = unsigned long long;

// The attribute lets the compiler check arguments against the format string. The casts to ull in
// the calls matter for the same reason: std::uint64_t may be unsigned long, which does not match
// %llu.
std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string Format(const char* format, ...) {
  // vsnprintf cuts a longer line to 255 bytes and still terminates it.
  char line[256];
  va_list args;
  va_start(args, format);
  std::vsnprintf(line, sizeof line, format, args);
  va_end(args);
  return line;
}

// How many records carry a flag and the first of them.
std::string FlagLine(int bit, ull count, ull first) {
  // `bit` is a position, not a mask: 2 becomes 0x04, kRecordCut. The default case stands for bit
  // 4, kRecordSegment, so a further flag needs its own case or it would be reported as a segment.
  switch (1u << bit) {
    case kRecordShort:
      return Format("レイアウトより短いレコードが %llu 件あります (最初はレコード %llu)。足りない項目は空欄になります",
                    count, first);
    case kRecordLong:
      return Format("レイアウトより長いレコードが %llu 件あります (最初はレコード %llu)。超えた部分は表示しません",
                    count, first);
    case kRecordCut:
      return Format("長さの語がファイルの残りより長いレコードが %llu 件あります (レコード %llu)。ファイルにある部分だけを表示します",
                    count, first);
    case kRecordBadBlock:
      return Format("ブロックの終わりで切れたレコードが %llu 件あります (最初はレコード %llu)", count, first);
    default:
      return Format("分割されたレコードのセグメントが %llu 件あります (最初はレコード %llu)", count, first);
  }
}

}  // namespace

std::vector<std::string> RecordFindingLines(const RecordFindings& f) {
  std::vector<std::string> lines;
  const RecordStop& s = f.stop;
  // What s.value means depends on the kind: bytes left over for kRemainder and kCutHeader, the
  // length found for the two bad lengths. A read failure uses the offset alone.
  switch (s.kind) {
    case RecordStopKind::kNone:
      break;
    case RecordStopKind::kRemainder:
      lines.push_back(Format("ファイルサイズがレコード長で割り切れません (%llu Byte余り)", static_cast<ull>(s.value)));
      break;
    case RecordStopKind::kCutHeader:
      lines.push_back(
          Format("ファイルの終わりで長さの語が切れています (オフセット %llu: 残り %llu Byte)。この部分は表示しません",
                 static_cast<ull>(s.offset), static_cast<ull>(s.value)));
      break;
    case RecordStopKind::kBadLength:
      lines.push_back(Format("レコードの長さの語が不正です (オフセット %llu: 長さ %llu)。これより後のレコードは読めません",
                             static_cast<ull>(s.offset), static_cast<ull>(s.value)));
      break;
    case RecordStopKind::kBadBlockLength:
      lines.push_back(Format("ブロックの長さが不正です (オフセット %llu: 長さ %llu)。これより後のレコードは読めません",
                             static_cast<ull>(s.offset), static_cast<ull>(s.value)));
      break;
    case RecordStopKind::kReadFailed:
      lines.push_back(
          Format("データファイルを読めません (オフセット %llu)。これより後のレコードは読めません", static_cast<ull>(s.offset)));
      break;
  }
  // Kept apart from the stop reason because such a block does not end the pass, so this line can
  // follow any of those above.
  if (f.badBlocks != 0)
    lines.push_back(Format("ブロックの長さが中のレコードと合いません: %llu ブロック (最初はオフセット %llu)。次のブロックから読み続けます",
                           static_cast<ull>(f.badBlocks), static_cast<ull>(f.firstBadBlock)));
  for (int bit = 0; bit < kRecordFlagCount; ++bit)
    if (f.flagged[bit] != 0) lines.push_back(FlagLine(bit, f.flagged[bit], f.firstFlagged[bit]));
  return lines;
}

}  // namespace rosk
