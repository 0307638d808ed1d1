// Column names for records exported as data: one per item, each different
// from every other, so that a CSV header can be read back by name.
#pragma once

#include <string>
#include <vector>

#include "engine/parser_cbl.h"

namespace rosk {

// Names for the items at `columns` (indexes into the parser's items): the
// item's name with the subscripts of its occurrence when it repeats
// ("CUST-PHONE-KIND(2)", "TAX-CODE(2,1)"); a name still shared is qualified
// by the groups around it ("CITY OF HOME-ADDR"), and what is alike even then
// is numbered ("FILLER #2"). CP932.
std::vector<std::string> DataColumnNames(const CParserCBL& parser, const std::vector<int>& columns);

// Every item's name with the subscripts of its occurrence, in list order
// ("TAX-CODE(2,1)"); names as they are for items that do not repeat. CP932.
std::vector<std::string> SubscriptedItemNames(const CParserCBL& parser);

}  // namespace rosk
