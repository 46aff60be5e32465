// The playable characters as the test disc's pictures show them: the colour
// and the name the game gives each (its tuning numbers and its texts).
#pragma once
#include <string>

#include "CommonLib/CL_DataParms.h"
#include "CommonLib/CL_DataStrings.h"
#include "tools/model/ModelWriter.h"

namespace characters {

inline mdl::Rgba Colour(int c) {
  auto byte = [](float v) { return static_cast<uint8_t>(255 * v + 0.5f); };
  return {byte(GetDataParms(3 * c)), byte(GetDataParms(3 * c + 1)), byte(GetDataParms(3 * c + 2)), 255};
}

inline std::string Name(int c) { return Data_GetDataTextString(DATASTRING_CHARACTERS_CH00 + c); }

}  // namespace characters
