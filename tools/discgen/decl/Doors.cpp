// The doors of the instruction backdrop: the menus' door in "BShell" group 1
// and each deck's door in "BBoard" group 15 + deck. Member 0 of the group is
// the door's material list, member 1 the door: an animation controller whose
// two leaves "DOOR" and "DOOR1" (coloured by the backdrop) swing open on track
// 0, with the places "d_favor" and "d_mini_icon" where the prize and the
// minigame's icon hang. The backdrop plays the track at a twentieth of real
// time, so its tenth of a second opens the door in two seconds.
#include <cmath>
#include <string>

#include "tools/discgen/Disc.h"
#include "tools/model/ModelWriter.h"
#include "tools/vrq/VrqWriter.h"

namespace {

using namespace mdl;

constexpr float kDoorY = 40.0f;      // the door's plane, in front of the camera
constexpr float kHalfWidth = 24.0f;  // each leaf is one half of the door
constexpr float kHeight = 70.0f;
constexpr float kTrackEnd = 0.1f;

MaterialListDef List(const std::string& name, Rgba wood) {
  MaterialListDef d;
  d.name = name;
  std::vector<Rgba> px(16 * 16);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) px[y * 16 + x] = (x % 8 == 0) ? Rgba{90, 70, 50, 255} : wood;
  d.textures.push_back(MakeTexture(name + "Planks", TEX_RGBA8, px, 16, 16));
  LayerDef planks;
  planks.textures = {0};
  LayerDef frame;
  frame.diffuse[0] = 0.55f;
  frame.diffuse[1] = 0.45f;
  frame.diffuse[2] = 0.35f;
  d.materials = {{name + "Planks", {planks}}, {name + "Frame", {frame}}};
  return d;
}

// A leaf hinged at x = hinge, reaching towards the middle; it swings away
// from the viewer (towards +y) by the end of the track.
NodeDef Leaf(const std::string& name, float hinge, float towardMiddle) {
  NodeDef leaf;
  leaf.type = NODE_ANIM;
  leaf.name = name;
  leaf.trackKind = 0;
  const float sweep = -towardMiddle * 1.7f;  // about 100 degrees
  std::vector<PQKey> keys;
  for (int k = 0; k <= 4; ++k) {
    const float t = kTrackEnd * k / 4.0f;
    const float a = sweep * k / 4.0f;
    keys.push_back({t, {hinge, kDoorY, 0}, {0, 0, std::sin(a / 2), std::cos(a / 2)}});
  }
  leaf.pqTracks = {keys};
  leaf.Translate(hinge, kDoorY, 0);
  NodeDef panel = Object(name + "Panel");
  panel.children = {Mesh(Box({towardMiddle * kHalfWidth / 2, 0, kHeight / 2}, {kHalfWidth / 2, 1, kHeight / 2}, 0))};
  leaf.children = {panel};
  return leaf;
}

NodeDef Door(const std::string& name) {
  NodeDef root = Object(name);
  root.type = NODE_ANIMCONTROL;
  root.rate = 30;
  NodeDef frame = Object("Frame");
  const float w = kHalfWidth;
  frame.children = {Mesh(Box({-w - 3, kDoorY, kHeight / 2}, {3, 3, kHeight / 2 + 3}, 1)),
                    Mesh(Box({w + 3, kDoorY, kHeight / 2}, {3, 3, kHeight / 2 + 3}, 1)),
                    Mesh(Box({0, kDoorY, kHeight + 3}, {w + 6, 3, 3}, 1))};
  // Two leaves of a double door, so both names meet a leaf.
  NodeDef left = Leaf("DOOR", -w, 1.0f);
  NodeDef right = Leaf("DOOR1", w, -1.0f);
  // The prize hangs to the right of the marquee between "1st Prize!" and its
  // owner's line, the minigame's icon lower down, right of the page's text.
  NodeDef favor = Object("d_favor");
  favor.Translate(18.8f, kDoorY - 2, 48.9f);
  NodeDef icon = Object("d_mini_icon");
  icon.Translate(18.8f, kDoorY - 2, 40.2f);
  root.children = {frame, left, right, favor, icon};
  return root;
}

vrq::Group DoorGroup(const std::string& name, Rgba wood) {
  vrq::Group g;
  for (const auto& bytes : {WriteMaterialList(List(name, wood)), WriteModel(name, Door(name))}) {
    vrq::Member m;
    m.type = 11;  // a stream member
    m.packing = vrq::Packing::Chunked;
    m.data = bytes;
    g.members.push_back(m);
  }
  return g;
}

}  // namespace

DISC_GROUP("BShell.vrq", 1, [] { return DoorGroup("BShellDoor", {230, 225, 215, 255}); });
DISC_GROUP("BBoard.vrq", 15, [] { return DoorGroup("BBoardDoor0", {235, 230, 220, 255}); });
DISC_GROUP("BBoard.vrq", 16, [] { return DoorGroup("BBoardDoor1", {230, 235, 225, 255}); });
DISC_GROUP("BBoard.vrq", 17, [] { return DoorGroup("BBoardDoor2", {225, 230, 235, 255}); });
DISC_GROUP("BBoard.vrq", 18, [] { return DoorGroup("BBoardDoor3", {235, 225, 225, 255}); });
DISC_GROUP("BBoard.vrq", 19, [] { return DoorGroup("BBoardDoor4", {225, 235, 230, 255}); });
