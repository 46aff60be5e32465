// The stand-in models of the pachinko machine inside the shared "BCommon"
// archive (SharedModels.cpp): the machine with its launcher track and its
// hidden collision walls, the pegs and the spinner, the ball and its shadow,
// the six character overlays with their names and eyes, the credit coin, the
// hole digits, the fish and the sponges. Board units: x to the right, z up, the
// viewer on the -y side; a flat decoration is authored facing +z, as the
// machine turns it a quarter turn about x to face the viewer.
#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "tools/model/ModelWriter.h"

namespace pachinkomodels {

// The white material the vertex-coloured pieces are drawn with, after the
// checker, the two plain materials and the HUD's digit strip.
constexpr uint16_t kMatWhite = 4;
void AddMaterials(mdl::MaterialListDef& list);
// The mesh drawn in one vertex colour, both sides, in the white material (or another).
mdl::MeshDef Coloured(mdl::MeshDef m, mdl::Rgba c, uint16_t material = kMatWhite);
// Adds the quad a b c d (in order round its edge) to m.
void AddQuad(mdl::MeshDef& m, mdl::V3 a, mdl::V3 b, mdl::V3 c, mdl::V3 d);
// Flat pieces in the xy plane facing +z, at height z, in one colour: a disc
// of `sides` sides round (cx, cy), and the rectangle from (x0, y0) to (x1, y1).
mdl::MeshDef Disc(float cx, float cy, float r, float z, mdl::Rgba c, int sides = 24);
mdl::MeshDef Rect(float x0, float y0, float x1, float y1, float z, mdl::Rgba c);

using Builder = std::function<mdl::NodeDef(const std::string&)>;
// (asset id, builder of its model) for each pachinko model of BCommon.
std::vector<std::pair<int, Builder>> CommonModels();

}  // namespace pachinkomodels
