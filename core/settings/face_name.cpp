/*
 * Cuts a face name by characters, then by bytes less the NUL; a field size of 0 skips the byte
 * limit.
 */
#include "settings/face_name.h"

#include "text/cp932.h"

namespace rosk {

std::string FaceNameCut(std::string_view face, std::size_t fieldSize) {
  std::size_t length = cp932::CharsLength(face, kFaceNameChars);
  if (fieldSize > 0) length = cp932::FitLength(face.data(), length, fieldSize - 1);
  return std::string(face.substr(0, length));
}

}  // namespace rosk
