// The art of the HUD and of the instruction backdrop inside the shared
// "BCommon" archive (SharedModels.cpp), drawn in vertex colours: the clock's
// dial, hands and warning digits, the player card's parts and the six
// characters' faces, the split screen's corner pieces, and the backdrop's
// marquee lamps, neon, coins and minigame icons. Flat pieces face +z in screen
// units, each a little nearer than the one below it; the white ones are the
// ones the game tints.
#pragma once
#include <string>
#include <vector>

#include "tools/model/ModelWriter.h"

namespace hudart {

using Meshes = std::vector<mdl::MeshDef>;

// The clock: a dial of radius 48 with its twelve marks, the hands pointing up
// from its centre, and the warning digit or round length a named node shows.
Meshes ClockDial();
mdl::NodeDef BigHand(const std::string& name);
mdl::NodeDef SmallHand(const std::string& name);
Meshes ClockLabel(const std::string& label);

// The player card (card units, the card's centre at 0): the background the
// game tints, the strip of the three favour colours, the frame under the face
// (a half ring, leaving the top to the favour counts) with the places of its
// bulbs, the bulbs (white, tinted) and the faces.
constexpr float kFrameRadius = 33.0f;  // where the bulbs stand
Meshes CardBackground();
Meshes TriColours();
Meshes FrameRing();
Meshes BulbPlace();
Meshes Bulb(bool lit);
Meshes Face(int character);

// The split screen's divider: its hub where the views meet and a corner piece
// the game tints in a player's colour.
Meshes DividerHub();
Meshes CornerPiece();

// The instruction backdrop: the two lamps either side of the word "presents",
// the neon line over the sponsor's name, the coin's backing and the sponsors'
// coins, and the minigames' icons (a box in the game's own colour with its
// number on both faces), and the favour prize after them.
mdl::NodeDef Lamps(const std::string& name);
mdl::NodeDef Neon(const std::string& name);
mdl::NodeDef CoinBacking(const std::string& name);
mdl::NodeDef Coin(const std::string& name, int index);
mdl::NodeDef MinigameIcon(const std::string& name, int index);
mdl::NodeDef FavourPrize(const std::string& name);

// The results screen's prize coins: a gold coin of radius r standing upright
// (in x-z), its rim and face on both sides.
mdl::NodeDef PrizeCoin(const std::string& name, float r);

// The settings screen's row icons, in the rows' order.
enum class SettingsPicture { kSounds, kMusic, kVoice, kRumble, kSpeed, kMemoryCard };
mdl::NodeDef SettingsIcon(const std::string& name, SettingsPicture picture);

}  // namespace hudart
