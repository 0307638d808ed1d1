// What a GnuCOBOL program DISPLAYed, read back for comparison: the fixture
// programs print "RECORD nn" and then one NAME=value line per field.
#pragma once

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace rosk::test {

struct Displayed {
  int record;  // 0-based
  std::string name;
  std::string value;
};

inline std::vector<Displayed> ReadDisplayed(const std::string& text) {
  std::vector<Displayed> shown;
  std::istringstream in(text);
  std::string line;
  int record = -1;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.rfind("RECORD ", 0) == 0) {
      record = std::atoi(line.c_str() + 7) - 1;
    } else if (auto eq = line.find('='); eq != std::string::npos) {
      shown.push_back({record, line.substr(0, eq), line.substr(eq + 1)});
    }
  }
  return shown;
}

// A decimal number with its sign in front, no "+", no leading zeros:
// "+0001234.56", "045.6+", "-.005" and "-0002" become "1234.56", "45.6",
// "-0.005" and "-2".
inline std::string SameNumber(std::string s) {
  bool negative = false;
  if (!s.empty() && (s.front() == '-' || s.front() == '+')) {
    negative = s.front() == '-';
    s.erase(0, 1);
  } else if (!s.empty() && (s.back() == '-' || s.back() == '+')) {
    negative = s.back() == '-';
    s.pop_back();
  }
  std::size_t point = s.find('.');
  std::string whole = s.substr(0, point);
  std::string fraction = point == std::string::npos ? "" : s.substr(point);
  whole.erase(0, whole.find_first_not_of('0'));
  if (whole.empty()) whole = "0";
  return (negative ? "-" : "") + whole + fraction;
}

inline std::string TrimRight(std::string s) {
  s.erase(s.find_last_not_of(' ') + 1);
  return s;
}

// Whether a rendered value and a displayed one are the same value of a field
// of this kind: text, single or double float, or decimal number.
enum class ValueKind { kText, kFloat, kDouble, kNumber };

inline bool SameValue(ValueKind kind, const std::string& rendered, const std::string& displayed) {
  switch (kind) {
    case ValueKind::kText:
      return rendered == TrimRight(displayed);
    case ValueKind::kFloat:
      return std::strtof(rendered.c_str(), nullptr) == std::strtof(displayed.c_str(), nullptr);
    case ValueKind::kDouble:
      return std::strtod(rendered.c_str(), nullptr) == std::strtod(displayed.c_str(), nullptr);
    case ValueKind::kNumber:
      return SameNumber(rendered) == SameNumber(displayed);
  }
  return false;
}

}  // namespace rosk::test
