// The stand-in models of the players' cards inside the shared "BCommon"
// archive (SharedModels.cpp), drawn in the flat HUD's units at the size the
// cards draw them: the card (a disc the game tints in the player's colour,
// with a dark band across its lower half where the effects text stands), the
// three favour colours behind the favour counts, the ring the chasing bulbs
// stand on and the bulbs, the credit card with its four wheels, and a
// portrait per character: a disc in its colour lettered with its initial.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "tools/model/ModelWriter.h"

namespace hudcardmodels {

// The HUD's digit strip the credit wheels slide through (SharedModels.cpp).
constexpr uint16_t kMatHudDigits = 3;
// A plain mid grey, after the economy screens' glass: the game tints a card
// and its bulbs in one colour, which takes the place of vertex colours, so
// the card's shades are materials of their own (this, the plain dim one and
// the white one).
constexpr uint16_t kMatShade = 6;
void AddMaterials(mdl::MaterialListDef& list);

using Builder = std::function<mdl::NodeDef(const std::string&)>;
// (asset id, builder of its model) for each model of the cards.
std::vector<std::pair<int, Builder>> CommonModels();

}  // namespace hudcardmodels
