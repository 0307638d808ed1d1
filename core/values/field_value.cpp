/*
 * Picks the decoder for an item's value and runs it on the item's bytes in a record. PlanValue
 * settles what depends on the item and the settings alone; RenderPlannedValue then finds the field
 * in a given record and hands the plan's choices to the decoder. RenderFieldValue does both steps
 * for a single value. A plan keeps a pointer to its item, so the item must outlive it.
 */
#include "values/field_value.h"

#include <cstring>

#include "text/cp932.h"
#include "values/binary.h"
#include "values/floats.h"
#include "values/packed.h"
#include "values/text_value.h"
#include "values/zoned.h"

namespace rosk {

namespace {

enum PlanKind : std::uint8_t { kPlanNone, kPlanGroup, kPlanPacked, kPlanInteger, kPlanFloat, kPlanZoned, kPlanText,
                               kPlanCompress };

constexpr char kCompress[] = "<COMPRESS>";

// The field of the item in the record, or null when it does not lie wholly
// inside it.
const unsigned char* FieldOf(const CBLITEM& item, const unsigned char* record, std::uint32_t recordLength,
                             std::int32_t startOffset) {
  // Positions count from startOffset: when that is 1, an item at position 1 starts at byte 0 of
  // the record.
  if (record == nullptr || item.TypePos < startOffset) return nullptr;
  const auto p = static_cast<std::uint32_t>(item.TypePos) - static_cast<std::uint32_t>(startOffset);
  // Comparing with what is left after p avoids a sum that could wrap around. In a record of 100
  // bytes with p = 98, a size of 2 fits and 3 does not.
  if (p > recordLength || item.TypeSize > recordLength - p) return nullptr;
  return record + p;
}

std::uint32_t DeclaredDigits(const CBLITEM& item) {
  const std::int64_t declared = static_cast<std::int64_t>(item.IntDigits) + item.DecDigits;
  // 0 makes PackedText keep every digit.
  return declared > 0 ? static_cast<std::uint32_t>(declared) : 0;
}

}  // namespace

bool AlignsValueRight(const CBLITEM& item) { return !item.IsGroup && (item.TypeFlags & kFlagNumeric) != 0; }

bool IsEditedPicture(const char* picture) {
  for (const char* p = picture; *p != '\0'; ++p) {
    // A repeat count is skipped whole, so the 5 in 9(5) is not taken for an editing symbol. An
    // unclosed one ends the search with false.
    if (*p == '(') {
      const char* close = std::strchr(p, ')');
      if (close == nullptr) return false;
      p = close;
      continue;
    }
    switch (cp932::ToUpperAscii(*p)) {
      case '9': case 'S': case 'V': case 'P':
        break;
      default:
        return true;
    }
  }
  // S9(5)V99 ends here, and so does an empty picture.
  return false;
}

ValuePlan PlanValue(const CBLITEM& item, const ValueSettings& settings) {
  // kPlanNone stays for a display item with neither the character nor the numeric flag.
  ValuePlan plan{&item, kPlanNone, false, false, 0, 0, 0, {}};
  if (item.IsGroup) {
    plan.kind = kPlanGroup;
    return plan;
  }
  switch (item.UsageKind) {
    case kUsagePacked:
      plan.kind = kPlanPacked;
      plan.unsignedPacked = IsUnsignedPacked(item);
      plan.declared = DeclaredDigits(item);
      plan.shape = DecimalShapeOf(item);
      break;
    case kUsageBinary: {
      const BinaryUsage usage = BinaryUsageOf(item);
      // Floats share the binary usage kind, and just the usage word tells them apart.
      plan.kind = usage == BinaryUsage::kFloat ? kPlanFloat : kPlanInteger;
      plan.binaryUsage = static_cast<std::uint8_t>(usage);
      plan.bigEndian = BigEndianFor(usage, settings.ByteOrder);
      plan.shape = DecimalShapeOf(item);
      break;
    }
    case kUsageDisplay:
      // Tested before the numeric flag: an item with both is text, and its picture is not looked
      // at.
      if (item.TypeFlags & kFlagCharacter) {
        plan.kind = kPlanText;
      } else if (item.TypeFlags & kFlagNumeric) {
        if (IsEditedPicture(item.TypeDef)) {
          plan.kind = kPlanText;
        } else {
          plan.kind = kPlanZoned;
          plan.signPlace = static_cast<std::uint8_t>(SignPlaceOf(item));
          plan.shape = DecimalShapeOf(item);
        }
      }
      break;
    default:
      plan.kind = kPlanCompress;
      break;
  }
  return plan;
}

int RenderPlannedValue(const ValuePlan& plan, const unsigned char* record, std::uint32_t recordLength,
                       TextBuffer& text, const ValueSettings& settings, ValueNotes* notes, bool& plain) {
  const CBLITEM& item = *plan.item;
  text.Clear();
  plain = true;
  if (notes != nullptr) notes->TextFlags = 0;  // the rest means something only with a flag
  // Comes before the record is looked at, so a group gives an empty value and 1 even where its
  // bytes lie outside the record.
  if (plan.kind == kPlanGroup) return 1;
  const unsigned char* field = FieldOf(item, record, recordLength, settings.StartOffset);
  if (field == nullptr) return 0;
  const std::uint32_t size = item.TypeSize;
  switch (plan.kind) {
    case kPlanPacked:
      return PackedText(plan.declared, plan.shape, plan.unsignedPacked, field, size, text);
    case kPlanInteger:
      return IntegerText(static_cast<BinaryUsage>(plan.binaryUsage), plan.bigEndian,
                         (item.TypeFlags & kFlagSigned) != 0, plan.shape, field, size, text);
    case kPlanFloat:
      return FloatText(settings.Float, plan.bigEndian, field, size, text);
    case kPlanZoned:
      return ZonedText(static_cast<SignPlace>(plan.signPlace), settings.Sign, plan.shape, field, size, text);
    case kPlanText:
      // Text may hold commas, quotes or line ends; the numbers and marks of the other kinds do
      // not.
      plain = false;
      return TextValue((item.TypeFlags & kFlagDoubleByte) != 0, field, size, text, settings, notes);
    case kPlanCompress:
      text.Append(kCompress, sizeof kCompress - 1);
      return 1;
    default:
      return 1;  // a picture symbol not recognised: no value
  }
}

int RenderFieldValue(const CBLITEM* item, const unsigned char* record, std::uint32_t recordLength, TextBuffer& text,
                     const ValueSettings& settings, ValueNotes* notes) {
  // Done here too, because the return for a null item or record never reaches RenderPlannedValue.
  text.Clear();
  if (notes != nullptr) notes->TextFlags = 0;
  if (item == nullptr || record == nullptr) return 0;
  bool plain = false;
  return RenderPlannedValue(PlanValue(*item, settings), record, recordLength, text, settings, notes, plain);
}

}  // namespace rosk
