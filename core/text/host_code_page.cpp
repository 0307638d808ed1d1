/*
 * Turns the generated tables into the list of host code pages, built on first use and then shared
 * by listing and lookup by name.
 */
#include "text/host_code_page.h"

#include <vector>

#include "text/cp932.h"

namespace rosk::host {

namespace {

std::vector<HostCodePage> BuildList() {
  std::vector<HostCodePage> pages;
  // A page without a double-byte table gets no shift codes, whatever its family.
  for (const TableEntry& t : GeneratedTables())
    pages.push_back({t.name, t.title, t.single, t.unicode, t.dbl, t.dbl != nullptr ? &ShiftCodesOf(t.family) : nullptr,
                     t.space, t.ebcdicDigits ? SignConvention::kEbcdic : SignConvention::kAscii, t.family, t.utf8});
  return pages;
}

}  // namespace

const ShiftCodes& ShiftCodesOf(HostFamily family) {
  switch (family) {
    case HostFamily::kFujitsu:
      return kFujitsuShiftCodes;
    case HostFamily::kHitachi:
      return kHitachiShiftCodes;
    case HostFamily::kNec:
      return kNecShiftCodes;
    case HostFamily::kIbm:
    case HostFamily::kOpen:
      break;
  }
  return kIbmShiftCodes;
}

std::span<const HostCodePage> HostCodePages() {
  // Built once and never changed, so pointers from FindHostCodePage stay valid until the program's
  // static objects are destroyed.
  static const std::vector<HostCodePage> kPages = BuildList();
  return kPages;
}

const HostCodePage* FindHostCodePage(std::string_view name) {
  for (const HostCodePage& p : HostCodePages())
    if (cp932::EqualNoCase(name, p.name)) return &p;
  return nullptr;
}

}  // namespace rosk::host
