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
  bool Pulse() override { return ++pulses != stopAtPulse; }

  std::vector<std::string> traces;
  std::vector<std::string> questions;
  std::vector<int> ranges;
  int steps = 0;
  bool shown = false;
  bool answer = true;
  int pulses = 0;
  int stopAtPulse = 0;  // the pulse that answers "stop"; 0 for none
};

}  // namespace rosk::test
