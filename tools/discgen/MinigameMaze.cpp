// The corridor maze of the minigames' test archives: the walkway as the union
// of one rectangle per link and one twelve-sided junction per point, and its
// walls as every stretch of a shape's edge that no other shape covers.
#include <algorithm>
#include <cmath>
#include <map>

#include "tools/discgen/MinigameKit.h"

namespace mgkit {

using namespace mdl;

namespace {

using Poly = std::vector<std::array<float, 2>>;  // convex, anticlockwise

constexpr int kJunctionSides = 12;
constexpr float kPiece = 0.5f;   // edges are tested in pieces this long
constexpr float kTile = 60.0f;   // collision walls are grouped by tiles this wide

// Inside by more than a hair: a point on a shared edge is not inside.
bool Inside(const Poly& p, float x, float y) {
  for (size_t i = 0; i < p.size(); ++i) {
    const auto& a = p[i];
    const auto& b = p[(i + 1) % p.size()];
    const float ex = b[0] - a[0], ey = b[1] - a[1];
    const float l = std::sqrt(ex * ex + ey * ey);
    if ((ex * (y - a[1]) - ey * (x - a[0])) / l < 0.01f) return false;
  }
  return true;
}

struct Segment {
  float x0, y0, x1, y1;
};

// The stretches of every edge of every shape outside all the other shapes.
std::vector<Segment> Outline(const std::vector<Poly>& shapes) {
  std::vector<Segment> out;
  for (size_t s = 0; s < shapes.size(); ++s) {
    const Poly& p = shapes[s];
    for (size_t i = 0; i < p.size(); ++i) {
      const auto& a = p[i];
      const auto& b = p[(i + 1) % p.size()];
      const float ex = b[0] - a[0], ey = b[1] - a[1];
      const int n = std::max(1, static_cast<int>(std::ceil(std::sqrt(ex * ex + ey * ey) / kPiece)));
      int start = -1;
      for (int k = 0; k <= n; ++k) {
        bool open = false;
        if (k < n) {
          const float t = (k + 0.5f) / n;
          const float x = a[0] + ex * t, y = a[1] + ey * t;
          open = true;
          for (size_t o = 0; o < shapes.size() && open; ++o)
            if (o != s && Inside(shapes[o], x, y)) open = false;
        }
        if (open && start < 0) start = k;
        if (!open && start >= 0) {
          const float t0 = static_cast<float>(start) / n, t1 = static_cast<float>(k) / n;
          out.push_back({a[0] + ex * t0, a[1] + ey * t0, a[0] + ex * t1, a[1] + ey * t1});
          start = -1;
        }
      }
    }
  }
  return out;
}

// Upright quads along the segments, from below the floor to the height.
MeshDef WallMesh(const std::vector<Segment>& segs, float height, uint16_t material, bool collidable) {
  MeshDef m;
  m.material = material;
  m.flags = 0x01;
  m.collidable = collidable;
  for (const Segment& g : segs) {
    const uint16_t b = static_cast<uint16_t>(m.positions.size());
    m.positions.push_back({g.x0, g.y0, -10});
    m.positions.push_back({g.x1, g.y1, -10});
    m.positions.push_back({g.x1, g.y1, height});
    m.positions.push_back({g.x0, g.y0, height});
    float nx = g.y1 - g.y0, ny = g.x0 - g.x1;
    const float l = std::sqrt(nx * nx + ny * ny);
    nx /= l;
    ny /= l;
    for (int k = 0; k < 4; ++k) m.normals.push_back({nx, ny, 0});
    m.triangles.insert(m.triangles.end(), {b, uint16_t(b + 1), uint16_t(b + 2), b, uint16_t(b + 2), uint16_t(b + 3)});
  }
  return m;
}

}  // namespace

Maze CorridorMaze(const std::vector<std::array<float, 2>>& points, const std::vector<std::array<int, 2>>& links,
                  float halfWidth, float junctionRadius, float wallHeight, uint16_t floorMaterial,
                  uint16_t wallMaterial, const std::string& collisionName) {
  std::vector<Poly> shapes;
  for (const auto& l : links) {
    const auto& a = points[l[0]];
    const auto& b = points[l[1]];
    float dx = b[0] - a[0], dy = b[1] - a[1];
    const float len = std::sqrt(dx * dx + dy * dy);
    dx /= len;
    dy /= len;
    const float px = -dy * halfWidth, py = dx * halfWidth;
    shapes.push_back({{a[0] - px, a[1] - py}, {b[0] - px, b[1] - py}, {b[0] + px, b[1] + py}, {a[0] + px, a[1] + py}});
  }
  for (const auto& c : points) {
    Poly p;
    for (int k = 0; k < kJunctionSides; ++k) {
      const float t = 6.2831853f * static_cast<float>(k) / kJunctionSides;
      p.push_back({c[0] + junctionRadius * std::cos(t), c[1] + junctionRadius * std::sin(t)});
    }
    shapes.push_back(p);
  }
  Maze maze;
  // The walkway: every shape as a fan at the floor.
  MeshDef walk;
  walk.material = floorMaterial;
  for (const Poly& p : shapes) {
    const uint16_t b = static_cast<uint16_t>(walk.positions.size());
    for (const auto& v : p) {
      walk.positions.push_back({v[0], v[1], 0});
      walk.normals.push_back({0, 0, 1});
    }
    for (size_t k = 1; k + 1 < p.size(); ++k)
      walk.triangles.insert(walk.triangles.end(), {b, uint16_t(b + k), uint16_t(b + k + 1)});
  }
  maze.floor = Object("MazeFloor");
  maze.floor.children = {Mesh(walk)};
  const std::vector<Segment> segs = Outline(shapes);
  maze.walls = Object("MazeWalls");
  maze.walls.children = {Mesh(WallMesh(segs, wallHeight, wallMaterial, false))};
  // The collision walls by tile, each under a box a query can pass by.
  std::map<std::pair<int, int>, std::vector<Segment>> tiles;
  for (const Segment& g : segs)
    tiles[{static_cast<int>(std::floor((g.x0 + g.x1) * 0.5f / kTile)),
           static_cast<int>(std::floor((g.y0 + g.y1) * 0.5f / kTile))}]
        .push_back(g);
  maze.collision = Object(collisionName);
  for (const auto& [key, list] : tiles) {
    float mn[2] = {1e9f, 1e9f}, mx[2] = {-1e9f, -1e9f};
    for (const Segment& g : list) {
      mn[0] = std::min({mn[0], g.x0, g.x1});
      mx[0] = std::max({mx[0], g.x0, g.x1});
      mn[1] = std::min({mn[1], g.y0, g.y1});
      mx[1] = std::max({mx[1], g.y0, g.y1});
    }
    NodeDef box;
    box.type = mdl::NODE_BBOX;
    box.bmin = {mn[0], mn[1], -10};
    box.bmax = {mx[0], mx[1], wallHeight};
    box.center = {(mn[0] + mx[0]) * 0.5f, (mn[1] + mx[1]) * 0.5f, (wallHeight - 10) * 0.5f};
    const float hx = (mx[0] - mn[0]) * 0.5f, hy = (mx[1] - mn[1]) * 0.5f, hz = (wallHeight + 10) * 0.5f;
    box.radius = std::sqrt(hx * hx + hy * hy + hz * hz);
    box.children = {Mesh(WallMesh(list, wallHeight, wallMaterial, true))};
    maze.collision.children.push_back(box);
  }
  return maze;
}

}  // namespace mgkit
