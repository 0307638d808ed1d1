// A site's own gaiji list: host codes of the user-defined areas (or any code
// a character set shows as the substitute) with the CP932 text to show for
// them. Read from a small text file; see the README's host data section.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "text/host_code_page.h"

namespace rosk::host {

class UserGaiji {
 public:
  // Reads the file's text (CP932, or UTF-8 with or without its byte order
  // mark). Every line it cannot use is reported in `problems` ("line N: why")
  // and skipped; the rest is kept. False only when nothing usable was found
  // in a text that was not empty of entries.
  bool Parse(std::string_view text, std::vector<std::string>& problems);

  // The text named for `code` (a byte, or lead << 8 | trail) of `page`, or
  // empty: a section naming the character set wins over one naming its maker.
  std::string_view Find(const HostCodePage& page, std::uint16_t code) const;

  std::size_t Size() const;
  bool Empty() const { return sections_.empty(); }

 private:
  struct Entry {
    std::uint16_t code;
    std::string text;
  };
  struct Section {
    std::string name;        // a character set's name, or "" for a maker's
    HostFamily family;       // the maker, when name is empty
    std::vector<Entry> entries;  // sorted by code
  };
  std::vector<Section> sections_;
};

}  // namespace rosk::host
