// Letters as geometry for the test disc's flat models: a word drawn from the
// free TrueType font's bold face, one quad per run of covered pixels, so that
// a model can carry a name or an initial without a texture of its own.
#pragma once
#include <string>

#include "tools/model/ModelWriter.h"

namespace lettering {

// Adds the word to m, centred on (cx, cy) in the xy plane at depth z, its
// capitals height units tall. Returns the word's width in those units.
float AddWord(mdl::MeshDef& m, const std::string& word, float cx, float cy, float height, float z = 0);

}  // namespace lettering
