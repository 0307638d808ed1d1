// Sizes from PICTURE, usage and SIGN: how a picture is classed, how many
// character positions it has, and what a usage makes of them.
#pragma once

#include <cstdint>

#include "engine/cbl_records.h"

namespace rosk {

struct PictureInfo {
  std::uint32_t flags;        // class and decimal-point bits
  std::int32_t intDigits;     // positions before the decimal point
  std::int32_t decDigits;     // positions after it (+1 for a printed point)
  std::uint32_t displaySize;  // character positions, doubled for double-byte pictures
  std::int32_t scale;         // P positions of a numeric picture: + on the right, - on the left
  bool badRepeat;             // a repetition factor that cannot be read
};

// Class bits the first symbol of a picture gives.
std::uint32_t PictureClassBits(const char* picture);

PictureInfo AnalysePicture(const char* picture);

// Character positions of a picture text (no decimal-point split).
// Sets badRepeat when a repetition factor is not a number of 1 to 9 digits.
std::uint32_t PositionCount(const char* text, std::size_t length, bool& badRepeat);

// The size a usage gives an item whose display size is s (`alphanumeric`
// for a picture of characters). kind: kTokBit, kTokBinaryUsage or
// kTokPackedUsage; word: the usage as written.
std::uint32_t UsageSize(TokenKind kind, const char* word, std::uint32_t s, bool alphanumeric,
                        std::uint32_t pointerSize);

// Fills TypeSize, IntDigits, DecDigits and adds the class bits from the
// entry's final picture, usage and SIGN clause, whatever their order;
// pointers take `pointerSize` bytes. Returns false when the picture had an
// unreadable repetition factor.
bool SizeItem(CBLITEM& item, std::uint32_t pointerSize);

}  // namespace rosk
