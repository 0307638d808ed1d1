// Registering the operands of a command as sources of the syntax stage.
#pragma once

#include <string>
#include <vector>

#include "cli.h"

namespace rosk {
class CLexCBL;
}

namespace rosk::cli {

// Registers the files in order. False (after the stage's report lines) when
// one could not be registered.
bool RegisterSources(CLexCBL& lex, const std::vector<std::string>& files, Io io);

}  // namespace rosk::cli
