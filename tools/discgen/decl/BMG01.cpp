// Veveviz Edara ("BMG01"): four lanes running away from the players, each
// with its triangle of one to three stars and its five-star band before the
// back edge and the water; the figures C0 to C5 with their four tracks (the
// swing of 1.5 s, well past the 0.49 s the swing waits on), an arrow per
// character, the puck with its "Shadow", and the shot, round and multiplier
// signs with their chalk nodes.
#include <string>

#include "tools/discgen/MinigameKit.h"

namespace {

using namespace mgkit;

const float kLaneLeft[4] = {64.1f, 5.0f, -58.0f, -118.8f};

Palette Colours() {
  Palette p("BMG01");
  p.Add("Ice", {210, 225, 240, 255});
  p.Add("Wall", {90, 60, 40, 255});
  p.Add("Water", {40, 110, 170, 255});
  p.Add("Star1", {120, 170, 230, 255});
  p.Add("Star2", {90, 200, 120, 255});
  p.Add("Star3", {240, 170, 60, 255});
  p.Add("Star5", {240, 220, 40, 255});
  p.Add("Lights", {255, 240, 150, 255});
  p.Add("Chalk", {250, 250, 250, 255});
  p.Add("Board", {30, 60, 40, 255});
  p.Add("Shadow", {0, 0, 0, 140});
  return p;
}

// A flat piece of the board between two heights, its half-width at each.
NodeDef Band(const std::string& name, float cx, float y0, float w0, float y1, float w1, uint16_t mat) {
  mdl::MeshDef m;
  m.material = mat;
  m.flags = 0x01;
  const float z = 0.05f;
  m.positions = {{cx - w0, y0, z}, {cx + w0, y0, z}, {cx + w1, y1, z}, {cx - w1, y1, z}};
  m.normals = {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}, {0, 0, 1}};
  m.triangles = {0, 1, 2, 0, 2, 3};
  NodeDef n = Object(name);
  n.children = {mdl::Mesh(m)};
  return n;
}

NodeDef Scene(const Palette& p) {
  NodeDef root = Object("Scene");
  root.children.push_back(Block("Floor", {0, 55, -1}, {125, 127, 1}, p["Ice"]));
  for (int i = 0; i < 4; ++i) {
    const float L = kLaneLeft[i], c = L + 27;
    const std::string n = std::to_string(i);
    root.children.push_back(Block("WallL" + n, {L - 1, 55, 1.5f}, {1, 127, 1.5f}, p["Wall"]));
    root.children.push_back(Block("WallR" + n, {L + 55, 55, 1.5f}, {1, 127, 1.5f}, p["Wall"]));
    // The triangle's half-width grows 1.5 per unit... its legs meet at (c, 129).
    auto tri = [](float y) { return (y - 129.0f) / 1.5f; };
    root.children.push_back(Band("Star3_" + n, c, 129, tri(129), 146, tri(146), p["Star3"]));
    root.children.push_back(Band("Star2_" + n, c, 146, tri(146), 159, tri(159), p["Star2"]));
    root.children.push_back(Band("Star1_" + n, c, 159, tri(159), 169.5f, tri(169.5f), p["Star1"]));
    root.children.push_back(Band("Star5_" + n, c, 169.5f, 21.03f, 181, 27, p["Star5"]));
  }
  NodeDef water = Pad("water_avi", {0, 260, -6}, 160, p["Water"]);
  root.children.push_back(water);
  root.children.push_back(Block("Lights_Left", {128, 55, 1}, {1.5f, 127, 1}, p["Lights"]));
  root.children.push_back(Block("Lights_Right", {-128, 55, 1}, {1.5f, 127, 1}, p["Lights"]));
  return root;
}

// A sign behind the players, facing the camera, with its chalk node.
NodeDef Board(const std::string& name, const std::string& chalk, float x, float marks, const Palette& p) {
  NodeDef root = Sign(name, {x, -110, 12}, 16, 8, p["Board"]);
  NodeDef c = Object(chalk);
  for (int k = 0; k < static_cast<int>(marks); ++k)
    c.children.push_back(Block("Mark", {x - 9 + 4.5f * k, -109, 12}, {1.2f, 0.3f, 5}, p["Chalk"]));
  root.children.push_back(c);
  return root;
}

NodeDef Arrow(int c, const Palette& p) {
  NodeDef root = Object("Arrow" + std::to_string(c));
  root.children = {Block("Shaft", {0, -4, 3}, {1, 4, 0.5f}, p.Character(c)),
                   Block("Head", {0, 1, 3}, {3, 1.5f, 0.5f}, p.Character(c))};
  return root;
}

NodeDef Puck(const Palette& p) {
  NodeDef root = Object("Puck");
  mdl::MeshDef disc = mdl::Box({0, 0, 1}, {4, 4, 1}, p["White"]);
  root.children = {mdl::Mesh(disc), Pad("Shadow", {1, -1, -0.9f}, 4.2f, p["Shadow"])};
  return root;
}

std::vector<NodeDef> Members() {
  const Palette p = Colours();
  // Stand, swing (past the 0.49 s the shove waits on), reaction, walk.
  std::vector<NodeDef> m = Figures("Dude", p, {2.0f, 1.5f, 1.2f, 1.0f});
  for (int c = 0; c < 6; ++c) m.push_back(Arrow(c, p));
  m.push_back(Puck(p));
  m.push_back(Scene(p));
  const char* const shotChalk[4] = {"Shot01", "Shot02", "Shot04", "Shot04"};
  for (int i = 0; i < 4; ++i) m.push_back(Board("Shot" + std::to_string(i + 1), shotChalk[i], 90, i + 1, p));
  for (int i = 0; i < 4; ++i) m.push_back(Board("Round" + std::to_string(i + 1), "Round0" + std::to_string(i + 1), 0, i + 1, p));
  for (int i = 0; i < 3; ++i) m.push_back(Board("Mult" + std::to_string(i + 1), "Stars_Number", -90, i == 0 ? 1 : 5 * i, p));
  m.push_back(Pad("Shadow", {0, 0, 0.05f}, 5, p["Shadow"]));
  return m;
}

}  // namespace

DISC_FILE("BMG01.vrq", [] { return GraphicsArchive(Colours(), Members()); });
