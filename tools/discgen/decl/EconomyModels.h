// The stand-in models of the cash machine and the trading post inside the
// shared "BCommon" archive (SharedModels.cpp), drawn flat on the 640 by 480
// screen at the size the screens place them: the two backdrops, a face per
// character (its colour, and as many spikes as its number plus one), the
// favour icons as diamonds in red, green and blue, the credits as a gold
// coin, the cash machine's arrows in their three looks and the boxes of both
// screens (outlines and fills, white so that the screens can tint them).
#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "tools/model/ModelWriter.h"

namespace economymodels {

// A see-through white, after the pachinko's white: the filled highlight
// boxes lie over the row they mark and let it show.
constexpr uint16_t kMatGlass = 5;
void AddMaterials(mdl::MaterialListDef& list);

using Builder = std::function<mdl::NodeDef(const std::string&)>;
// (asset id, builder of its model) for each model of the two screens.
std::vector<std::pair<int, Builder>> CommonModels();

}  // namespace economymodels
