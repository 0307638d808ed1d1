// A host for the layout list model that records what it was told.
#pragma once

#include <string>
#include <vector>

#include "layout/layout_rows.h"

namespace rosk::test {

class FakeLayoutHost : public ILayoutHost {
 public:
  void Trace(const char* text) override { traces.push_back(text); }
  bool AskYesNo(const char* text, const char*) override {
    questions.push_back(text);
    return answer;
  }
  void ProgressRange(int maximum) override { ranges.push_back(maximum); }
  void ProgressStep() override { ++steps; }
  void ProgressShow(bool show) override { shown = show; }

  std::vector<std::string> traces;
  std::vector<std::string> questions;
  std::vector<int> ranges;
  int steps = 0;
  bool shown = false;
  bool answer = true;
};

}  // namespace rosk::test
