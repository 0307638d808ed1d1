// Records what the data file operations tell the user, in order; message
// boxes are marked "box: ".
#pragma once

#include <string>
#include <vector>

#include "datafile/user_messages.h"

namespace rosk::test {

class RecordingMessages : public IUserMessages {
 public:
  void Warning(const char* text) override { said.push_back(std::string("box: ") + text); }
  void Trace(const char* text) override { said.push_back(text); }
  std::vector<std::string> said;
};

}  // namespace rosk::test
