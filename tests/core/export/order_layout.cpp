/*
 * Fills an item list by hand with eleven entries describing one 45-byte record. BuildOrderLayout
 * appends them through Add in list order, and InOccurs and Packed then set further fields on the
 * entry just returned. Some entries refer to others by list index, so inserting or moving a line
 * means renumbering those indexes.
 */
#include "order_layout.h"

#include <cstring>

#include "support/item_builder.h"

namespace rosk::test {

namespace {

struct Row {
  unsigned line;  // 0-based physical and logical line
  unsigned level;
  const char* name;
  const char* pic;
  unsigned size;
  int pos;
  int group;        // IsGroup
  int groupNo;
  int structLevel;
};

CBLITEM& Add(ItemList& items, const Row& r) {
  CBLITEM& item = *items.Append();
  item.PhyLine = r.line;
  item.LogLine = r.line;
  item.Level = r.level;
  item.IsGroup = r.group;
  item.GroupNo = r.groupNo;
  item.StructLevel = r.structLevel;
  item.Descriptor = KeepText(r.name);
  item.TypeDef = KeepText(r.pic);
  item.TypeSize = r.size;
  item.TypePos = r.pos;
  return item;
}

void InOccurs(CBLITEM& item, int index, int seq) {
  item.OccursGroup = 1;
  item.OccursIndex = index;
  item.OccursSeq = seq;
}

void Packed(CBLITEM& item) {
  item.UsageKind = kUsagePacked;
  item.TypeFlags = kFlagNumeric | kFlagSigned | kFlagDecimalPoint | kFlagCompressed;
  item.Compress = KeepText("COMP-3");
  item.Comment = KeepText("金額 (税込, 円)");
}

}  // namespace

void BuildOrderLayout(ItemList& items) {
  Add(items, {0, 1, "ORDER-REC", "", 45, 0, 1, 1, -1});
  Add(items, {1, 5, "ORDER-ID", "9(6)", 6, 0, 0, 1, 0});
  Add(items, {2, 5, "CUST-NAME", "X(20)", 20, 6, 0, 1, 0});
  CBLITEM& kana = Add(items, {3, 5, "CUST-KANA", "N(10)", 20, 6, 0, 1, 0});
  kana.HasRedefines = 1;
  kana.Redefines = KeepText("CUST-NAME");
  // List index of CUST-NAME, with the record itself at 0; both items cover the same 20 bytes from
  // offset 6.
  kana.RedefinedIndex = 2;
  kana.RedefinesGroup = 1;

  for (int k = 0; k < 2; ++k) {
    // An occurrence is 4 bytes of ITEM-CODE and 5 of AMOUNT, so the two start at 26 and 35, and
    // STATUS follows at 44.
    int base = 26 + 9 * k;
    int lineIndex = k == 0 ? 4 : 7;  // list index of this occurrence's group item
    CBLITEM& line = Add(items, {4, 5, "ORDER-LINE", "", 9, base, 1, k == 0 ? 2 : 3, 0});
    line.OccursIndexed = KeepText("LX");
    // The sequence runs on across the occurrences: 0, 1, 2, then 3, 4, 5.
    InOccurs(line, k, 3 * k);
    if (k == 0) {
      line.HasOccurs = 1;
      line.OccursCount = 2;
    }
    CBLITEM& code = Add(items, {5, 10, "ITEM-CODE", "X(4)", 4, base, 0, k == 0 ? 2 : 3, lineIndex});
    InOccurs(code, k, 3 * k + 1);
    CBLITEM& amount = Add(items, {6, 10, "AMOUNT", "S9(7)V99", 5, base + 4, 0, k == 0 ? 2 : 3, lineIndex});
    InOccurs(amount, k, 3 * k + 2);
    Packed(amount);
  }

  CBLITEM& status = Add(items, {7, 5, "STATUS", "X", 1, 44, 0, 1, 0});
  status.Value = KeepText("A");
}

}  // namespace rosk::test
