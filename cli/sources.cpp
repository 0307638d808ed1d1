#include "sources.h"

#include "engine/lex_cbl.h"

namespace rosk::cli {

bool RegisterSources(CLexCBL& lex, const std::vector<std::string>& files, Io io) {
  for (const std::string& file : files) {
    if (lex.AddFile(file.c_str()) < 0) {
      io.err << "rosk: cannot register " << Utf8(file) << '\n';
      return false;
    }
  }
  return true;
}

}  // namespace rosk::cli
