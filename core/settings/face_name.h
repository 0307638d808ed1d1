// Font face names as Windows holds them: at most 31 characters.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace rosk {

inline constexpr std::size_t kFaceNameChars = 31;

// The face cut to 31 characters and to `fieldSize` - 1 bytes, on a character
// boundary.
std::string FaceNameCut(std::string_view face, std::size_t fieldSize);

}  // namespace rosk
