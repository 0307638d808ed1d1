// The item list the semantic stage makes of golden/order.cpy, built by hand:
// a group, a REDEFINES, an OCCURS 2 group with a packed item and a comment,
// and an item with a VALUE.
#pragma once

#include "engine/parser_cbl.h"

namespace rosk::test {

void BuildOrderLayout(ItemList& items);
inline constexpr int kOrderRecordSize = 45;

}  // namespace rosk::test
