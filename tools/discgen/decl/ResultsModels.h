// The stand-in models of the results stage inside the shared "BCommon"
// archive (SharedModels.cpp): the stage with its column feet, water layers and
// boat, the columns, the coins, the number plaque and the wake.
#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "tools/model/ModelWriter.h"

namespace resultsmodels {

using Builder = std::function<mdl::NodeDef(const std::string&)>;
// (asset id, builder of its model) for each results model of BCommon.
std::vector<std::pair<int, Builder>> CommonModels();

}  // namespace resultsmodels
