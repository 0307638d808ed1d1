// Field values of host data: text in a host character set, shown as CP932,
// and zoned numbers with EBCDIC digits and signs.
#pragma once

#include <cstdint>

#include "engine/cbl_records.h"
#include "layout/value_notes.h"
#include "layout/ebcdic_zoned.h"
#include "text/host_code_page.h"
#include "text/host_text.h"

namespace rosk {

// A character item in a host character set: a mixed field, or pure
// double-byte text for a double-byte item; trailing blanks dropped as for
// CP932 text; what the site's gaiji table names shown as it says. Returns 1.
int RenderHostText(const CBLITEM& item, const unsigned char* field, std::uint32_t size, const host::HostCodePage& page,
                   char* text, ValueNotes* notes, const host::UserGaiji* gaiji = nullptr);

// A display numeric item in EBCDIC zoned decimal; bytes that are not digits
// show as the characters they are in `single`. Returns 1.
int RenderEbcdicZoned(const CBLITEM& item, const unsigned char* field, std::uint32_t size,
                      const std::uint16_t* single, char* text);

// Where the item keeps its sign, by its flags.
SignPlace SignPlaceOf(const CBLITEM& item);

}  // namespace rosk
