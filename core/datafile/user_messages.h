// What the data file operations say to the user: warning boxes and lines on
// the output pane's trace tab. The Windows program shows them; the command
// line prints them; tests record them.
#pragma once

namespace rosk {

class IUserMessages {
 public:
  virtual ~IUserMessages() = default;
  // A warning box with the caption "Rosk64 Free". text is CP932.
  virtual void Warning(const char* text) = 0;
  // A line on the trace tab. text is CP932.
  virtual void Trace(const char* text) = 0;
};

}  // namespace rosk
