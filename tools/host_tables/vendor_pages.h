// The character sets of the Fujitsu, Hitachi and NEC hosts, derived from the
// vendors' mapping tables (json/, one entry per host code).
#pragma once

#include <string>
#include <vector>

#include "page_tables.h"

namespace gen {

// One vendor set: its page and the JSON files of its two halves.
struct VendorPage {
  PageNames names;
  const char* singleJson;
  const char* doubleJson;
};

const std::vector<VendorPage>& VendorPages();

// Fills `t` from the JSON files in `folder`; false after telling why on
// stderr. What the tables say and what was made of it go to `log`.
bool DeriveVendor(const VendorPage& page, const std::string& folder, Tables& t, std::string& log);

}  // namespace gen
