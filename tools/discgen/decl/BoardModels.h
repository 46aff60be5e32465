// The board's stand-in models: plain coloured blocks, one colour and shape per
// kind, sized for squares of 36 units, so that a screenshot of the board can
// be read. The icons live in the shared "BComMip" archive (SharedModels.cpp
// calls these); the tiles, pieces, cursors and arrows in "BBoard" and the
// deck archives (Board.cpp).
#pragma once
#include <string>
#include <vector>

#include "tools/model/ModelWriter.h"

namespace boardmodels {

struct Colour {
  const char* name;
  float r, g, b;
};

// Materials of plain colours appended to a list; Material(list base, i) is
// the i-th colour's index.
void AddColours(mdl::MaterialListDef& list, const std::vector<Colour>& colours);

// A box of half sizes (hx, hy, hz) standing on z = 0 at (x, y).
mdl::NodeDef Block(const std::string& name, float x, float y, float hx, float hy, float hz, uint16_t material);
// An animation controller whose node bobs its children over a two-second track.
mdl::NodeDef Animated(const std::string& name, std::vector<mdl::NodeDef> children);

// The trail's square marker ("BCommon"'s tile cursor): a plate on the floor
// plank in the shared list's bright plain colour, which the trail tints with
// its character's colour.
mdl::NodeDef TrailMarker(const std::string& name);

// The board icons of "BComMip": the colours they use, and a model of the
// asset's own shape (false when the asset is not a board icon).
void AddIconColours(mdl::MaterialListDef& list);
bool IconModel(int asset, const std::string& name, mdl::NodeDef* out);

}  // namespace boardmodels
