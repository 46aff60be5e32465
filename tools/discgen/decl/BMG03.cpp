// Divuri Zodida ("BMG03"): the sewer maze built from the game's own node
// table, its walkways over the water with brick walls along every edge and
// the same walls as the hidden "Collision"; 24 manholes ("Hole01" to
// "Hole25" without 13, with their covers "manhole01" ...) halfway along
// corridors away from the riders' starts, six floor vents ("Vent01" to 06),
// fifteen wakes on the water, the two waterfalls and the drifting junk; the
// riders C0 to C5 with their idle, rolling and caught tracks; the spotted
// ball, the yellow cheese that ripens green, the red magnet, and the sprites
// of the rings, wakes, caps and shadows.
#include <cmath>
#include <cstdio>
#include <string>

#include "MG03/MazeTable.h"
#include "tools/discgen/MinigameKit.h"

namespace {

using namespace mgkit;
using MINIGAME_MG03::fNodePositions;
using MINIGAME_MG03::iNodeLinks;
using MINIGAME_MG03::kNumMazeNodes;

constexpr float kHalfWidth = 14.0f;
constexpr float kJunction = 17.0f;
constexpr float kWallHeight = 12.0f;
constexpr float kPi = 3.14159265f;

Palette Colours() {
  Palette p("BMG03");
  p.Add("Floor", {165, 160, 145, 255});
  p.Add("Wall", {140, 70, 45, 255});
  p.Add("Water", {50, 120, 150, 170});
  p.Add("Deep", {20, 45, 70, 255});
  p.Add("Fall", {170, 210, 240, 150});
  p.Add("Vent", {70, 75, 85, 255});
  p.Add("Junk", {110, 80, 40, 255});
  p.Add("Cheese", {255, 215, 40, 255});
  p.Add("Magnet", {220, 30, 30, 255});
  p.Add("Foam", {230, 240, 250, 140});
  p.Add("Shade", {0, 0, 0, 110});
  p.Add("Spot", {40, 110, 230, 255});
  return p;
}

std::string Numbered(const char* format, int n) {
  char name[16];
  std::snprintf(name, sizeof name, format, n);
  return name;
}

std::vector<std::array<int, 2>> Links() {
  std::vector<std::array<int, 2>> out;
  for (int a = 1; a < kNumMazeNodes; ++a)
    for (int k = 1; k <= MINIGAME_MG03::kNumLinks; ++k)
      if (iNodeLinks[a][k] > a) out.push_back({a, iNodeLinks[a][k]});
  return out;
}

// Manholes halfway along corridors spread over the maze, none on a corridor
// from a rider's start node.
std::vector<std::array<float, 2>> HolePlaces() {
  std::vector<std::array<int, 2>> free;
  for (const auto& l : Links()) {
    bool start = false;
    for (int s : {10, 16, 53, 60}) start = start || l[0] == s || l[1] == s;
    if (!start) free.push_back(l);
  }
  std::vector<std::array<float, 2>> out;
  for (int k = 0; k < 24; ++k) {
    const auto& l = free[k * free.size() / 24];
    out.push_back({(fNodePositions[l[0]][0] + fNodePositions[l[1]][0]) * 0.5f,
                   (fNodePositions[l[0]][1] + fNodePositions[l[1]][1]) * 0.5f});
  }
  return out;
}

NodeDef Scene(const Palette& p) {
  NodeDef root = Object("Scene");
  std::vector<std::array<float, 2>> points;
  for (int n = 0; n < kNumMazeNodes; ++n) points.push_back({fNodePositions[n][0], fNodePositions[n][1]});
  // Node 0 is no place in the maze; its junction would open the middle.
  std::vector<std::array<float, 2>> used(points.begin() + 1, points.end());
  std::vector<std::array<int, 2>> links = Links();
  for (auto& l : links) l = {l[0] - 1, l[1] - 1};
  Maze maze = CorridorMaze(used, links, kHalfWidth, kJunction, kWallHeight, p["Floor"], p["Wall"], "Collision");
  root.children = {maze.floor, maze.walls, maze.collision};
  root.children.push_back(Pad("water01", {0, 0, -5}, 320, p["Water"]));
  root.children.push_back(Pad("water_Solid", {0, 0, -9}, 340, p["Deep"]));
  root.children.push_back(Sign("waterfall01", {-110, 235, 25}, 40, 35, p["Fall"]));
  root.children.push_back(Sign("waterfall02", {110, 235, 25}, 40, 35, p["Fall"]));
  const std::vector<std::array<float, 2>> holes = HolePlaces();
  for (int i = 0, h = 0; i < 25; ++i) {
    if (i == 12) continue;
    const auto& at = holes[h++];
    root.children.push_back(Marker(Numbered("Hole%02d", i + 1), {at[0], at[1], 0}));
    root.children.push_back(Pad(Numbered("manhole%02d", i + 1), {at[0], at[1], 0.2f}, 7, p["White"]));
  }
  // Vent pairs lie apart: 2g and 2g + 1 blow together.
  const int vents[6] = {7, 45, 21, 42, 31, 25};
  for (int k = 0; k < 6; ++k) {
    NodeDef v = Block(Numbered("Vent%02d", k + 1), {0, 0, 0.3f}, {5, 5, 0.3f}, p["Vent"]);
    v.Translate(fNodePositions[vents[k]][0] + 8, fNodePositions[vents[k]][1], 0);
    root.children.push_back(v);
  }
  for (int k = 0; k < 15; ++k) {
    const float a = 2 * kPi * static_cast<float>(k) / 15;
    root.children.push_back(Marker(Numbered("wake%02d", k + 1), {220 * std::sin(a), 220 * std::cos(a), -4.5f}));
  }
  return root;
}

// A spotted beach ball, so that its rolling shows.
NodeDef BeachBall(const Palette& p) {
  NodeDef ball = Ball("Ball", {0, 0, 0}, 6, p["White"]);
  for (const V3& c : {V3{0, 0, 5.2f}, V3{0, 0, -5.2f}, V3{5.2f, 0, 0}, V3{-5.2f, 0, 0}, V3{0, 5.2f, 0}, V3{0, -5.2f, 0}})
    ball.children.push_back(Ball("Spot", c, 2.0f, p["Spot"]));
  return Joined(ball);
}

NodeDef Magnet(const Palette& p) {
  NodeDef m = Block("Magnet", {0, 0, 0}, {6, 2, 1.5f}, p["Magnet"]);
  m.children.push_back(Block("ArmL", {-4.5f, 0, 4}, {1.5f, 2, 3.5f}, p["Magnet"]));
  m.children.push_back(Block("ArmR", {4.5f, 0, 4}, {1.5f, 2, 3.5f}, p["Magnet"]));
  m.children.push_back(Block("TipL", {-4.5f, 0, 8.5f}, {1.5f, 2, 1}, p["White"]));
  m.children.push_back(Block("TipR", {4.5f, 0, 8.5f}, {1.5f, 2, 1}, p["White"]));
  return Joined(m);
}

NodeDef Junk(const Palette& p) {
  std::vector<V3> loop;
  for (int k = 0; k <= 8; ++k) {
    const float a = 2 * kPi * static_cast<float>(k) / 8;
    loop.push_back({205 * std::sin(a), 205 * std::cos(a), -4});
  }
  return Animated("Junk", {Track(16.0f, loop)}, {Block("Barrel", {0, 0, 0}, {6, 4, 3}, p["Junk"])});
}

std::vector<NodeDef> Members() {
  const Palette p = Colours();
  std::vector<NodeDef> m = {Scene(p)};
  // Idle, rolling (played at the ball's speed, backwards when it backs) and
  // caught in a manhole.
  for (NodeDef& f : Figures("Rider", p, {1.2f, 0.8f, 0.6f})) m.push_back(f);
  m.push_back(Pad("Ring", {0, 0, 0}, 8, p["White"]));
  m.push_back(BeachBall(p));
  m.push_back(Block("Cheese", {0, 0, 4}, {8, 6, 4}, p["Cheese"]));
  m.push_back(Junk(p));
  m.push_back(Magnet(p));
  m.push_back(Pad("Wake", {0, 0, 0}, 5, p["Foam"]));
  m.push_back(Pad("Cap", {0, 0, 0}, 5, p["White"]));
  m.push_back(Pad("Shadow", {0, 0, 0}, 0.8f, p["Shade"]));
  return m;
}

}  // namespace

DISC_FILE("BMG03.vrq", [] { return GraphicsArchive(Colours(), Members()); });
