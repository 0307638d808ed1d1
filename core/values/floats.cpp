/*
 * Writes a float of 4 or 8 bytes as decimal text. IEEE bits are copied into a float or double and
 * left to std::to_chars. For a hexadecimal float, FloatText splits the bits into sign, exponent
 * and fraction, and PutBinaryFraction works out the exact decimal digits with Decimal before it
 * rounds them, so that rounding happens just once.
 */
#include "values/floats.h"

#include <charconv>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "values/binary.h"

namespace rosk {

namespace {

// A non-negative integer in limbs of nine decimal digits, least significant
// first: enough for the exact value of any hexadecimal float.
class Decimal {
 public:
  explicit Decimal(std::uint64_t v) {
    // Runs once even for 0, so there is always a last limb for Digits to read.
    do {
      limbs_.push_back(static_cast<std::uint32_t>(v % kBase));
      v /= kBase;
    } while (v != 0);
  }
  void Multiply(std::uint32_t m) {
    std::uint64_t carry = 0;
    for (std::uint32_t& limb : limbs_) {
      // A limb is below 10^9 and m below 2^32, so the product and carry fit in 64 bits.
      const std::uint64_t x = static_cast<std::uint64_t>(limb) * m + carry;
      limb = static_cast<std::uint32_t>(x % kBase);
      carry = x / kBase;
    }
    // The carry can reach kBase when m is larger than it, as 5^13 is, so one more limb may not be
    // enough.
    while (carry != 0) {
      limbs_.push_back(static_cast<std::uint32_t>(carry % kBase));
      carry /= kBase;
    }
  }
  // Multiplies by base^power, in steps that keep every product in 64 bits.
  void MultiplyPower(std::uint32_t base, std::uint32_t step, std::uint32_t stepPower, int power) {
    // `step` must be base^stepPower: 2^32 takes one multiplication by 2^30 and two by 2.
    for (; power >= static_cast<int>(stepPower); power -= static_cast<int>(stepPower)) Multiply(step);
    for (; power > 0; --power) Multiply(base);
  }
  std::string Digits() const {
    std::string text = std::to_string(limbs_.back());
    char limb[16];
    for (std::size_t i = limbs_.size() - 1; i-- > 0;) {
      // Limbs below the top one need their leading zeros: 5 and 1, least significant first, are
      // 1000000005.
      std::snprintf(limb, sizeof limb, "%09u", limbs_[i]);
      text += limb;
    }
    return text;
  }

 private:
  static constexpr std::uint32_t kBase = 1000000000;
  std::vector<std::uint32_t> limbs_;
};

template <class T>
void PutShortest(TextBuffer& text, T value) {
  char buffer[48];
  const std::to_chars_result r = std::to_chars(buffer, buffer + sizeof buffer, value);
  text.Append(buffer, static_cast<std::size_t>(r.ptr - buffer));
}

void PutIeee(const unsigned char* field, std::uint32_t size, bool bigEndian, TextBuffer& text) {
  const std::uint64_t bits = ReadUnsigned(field, size, bigEndian);
  if (size == 4) {
    float f;
    const auto narrow = static_cast<std::uint32_t>(bits);
    std::memcpy(&f, &narrow, sizeof f);
    PutShortest(text, f);
  } else {
    double d;
    std::memcpy(&d, &bits, sizeof d);
    PutShortest(text, d);
  }
}

}  // namespace

void PutBinaryFraction(bool negative, std::uint64_t fraction, int exponent, int digits, TextBuffer& text) {
  if (fraction == 0) {
    text.Append(negative ? "-0" : "0");
    return;
  }
  // The exact value as decimal digits D times 10^-fractionDigits.
  Decimal exact(fraction);
  int fractionDigits = 0;
  if (exponent >= 0) {
    exact.MultiplyPower(2, 1u << 30, 30, exponent);
  } else {
    // 2^-k is 5^k / 10^k, so multiplying by 5^k and counting k decimal places stays exact: 3 x
    // 2^-2 gives 75 with 2 places, 0.75.
    exact.MultiplyPower(5, 1220703125u, 13, -exponent);  // 5^13
    fractionDigits = -exponent;
  }
  std::string d = exact.Digits();
  int point = static_cast<int>(d.size()) - 1 - fractionDigits;  // value = d[0].d[1..] x 10^point
  // Rounded to the digits asked for, half to even.
  if (static_cast<int>(d.size()) > digits) {
    const std::size_t keep = static_cast<std::size_t>(digits);
    const char next = d[keep];
    bool up = next > '5';
    if (next == '5') {
      // A 5 rounds up when a later digit is not 0, or on an exact half when the last kept digit is
      // odd: to two digits, 1250 keeps 12 and 1350 becomes 14.
      up = d.find_first_not_of('0', keep + 1) != std::string::npos || ((d[keep - 1] - '0') & 1) != 0;
    }
    d.resize(keep);
    if (up) {
      std::size_t i = keep;
      while (i > 0 && d[i - 1] == '9') d[--i] = '0';
      // The digits were all nines: 9996 to three digits turns 999 into 000, then 100 with the
      // point one power higher.
      if (i == 0) {
        d.insert(d.begin(), '1');
        d.pop_back();
        ++point;
      } else {
        ++d[i - 1];
      }
    }
  }
  // The fraction is not 0 here, so at least one digit remains.
  d.erase(d.find_last_not_of('0') + 1);
  std::string out = negative ? "-" : "";
  // With 7 digits, 10000000 has point 7 and is written 1e+07.
  if (point < -4 || point >= digits) {
    out += d[0];
    if (d.size() > 1) out += "." + d.substr(1);
    char e[16];
    std::snprintf(e, sizeof e, "e%c%02d", point < 0 ? '-' : '+', point < 0 ? -point : point);
    out += e;
  } else if (point < 0) {
    out += "0." + std::string(static_cast<std::size_t>(-point - 1), '0') + d;
  } else {
    const auto whole = static_cast<std::size_t>(point) + 1;
    if (d.size() <= whole) {
      // Puts back the zeros of a whole number that were erased above: 12 with point 3 becomes
      // 1200.
      out += d + std::string(whole - d.size(), '0');
    } else {
      out += d.substr(0, whole) + "." + d.substr(whole);
    }
  }
  text.Append(out);
}

int FloatText(FloatFormat format, bool bigEndian, const unsigned char* field, std::uint32_t size, TextBuffer& text) {
  if (size != 4 && size != 8) {
    char mark[32];
    const int n = std::snprintf(mark, sizeof mark, "<BINARY:%uByte>", size);
    text.Append(mark, static_cast<std::size_t>(n));
    return 1;
  }
  if (format == FloatFormat::kIeee) {
    PutIeee(field, size, bigEndian, text);
    return 1;
  }
  // Sign, excess-64 exponent of 16, and a fraction of 6 or 14 hexadecimal
  // digits after the point: value = fraction / 16^digits x 16^(exponent - 64).
  const std::uint64_t bits = ReadUnsigned(field, size, true);
  // The top byte holds the sign and exponent; the 24 or 56 bits below it are the fraction.
  const unsigned shift = 8 * size - 8;
  const bool negative = (bits >> (shift + 7)) & 1;
  const int exponent = static_cast<int>((bits >> shift) & 0x7F) - 64;
  const std::uint64_t fraction = bits & ((std::uint64_t{1} << shift) - 1);
  const int hexDigits = size == 4 ? 6 : 14;
  // A hexadecimal digit is 4 bits. For 41 10 00 00 the exponent is 1 and the fraction 2^20, so
  // 2^20 x 2^(4 x (1 - 6)) = 1.
  PutBinaryFraction(negative, fraction, 4 * (exponent - hexDigits), size == 4 ? kHexShortDigits : kHexLongDigits, text);
  return 1;
}

}  // namespace rosk
