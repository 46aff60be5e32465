// Zazodaver Uzizoz's graphics archive "BMG26": a tropical island in a wide
// sea, the planes racing clockwise round it on a ring of radius about 2000.
//
// The scene: the sea ("d_water", at z 0) and the island, a green mound
// rising to 700 with sandy shores out to radius 1560 and a waterfall
// ("d_waterfall") down its east side, mist points ("d_mist0" to "d_mist11")
// at its foot; four volcanoes, dark cones 300 high on islets on the ring
// ("d_lava1" to "d_lava4" at their craters, their lava streams "lava0" to
// "lava3" down the outer side), the small plume first; the hidden
// collision mesh "collision" (the sea, the island and the cones, each part
// under its own box); the lap line, a chequered row of floats along y 0 from
// the flag ("lap", at x -1500 on the west shore) 2000 out to the west; the
// grid ("Start00" to "Start03") south of the line heading north; ten
// respawn points ("spawn0" to "spawn9") on the ring heading clockwise, none
// on the line or in a plume; seventeen pick-up places ("power0" to
// "power16") on the computer's paths.
//
// The planes are six in the characters' colours, the nose along +y with its
// propeller "Blade", four boost slots under the wings ("boost0" to
// "boost3", each a canister with its light "light%d", its ring "ring%d" and
// its flame "blast%d"); the pick-up a white ball with two orange fins, so
// that its spin shows; the flag a white pole with a chequered cloth; the
// five paths each an animated node "path%d" flying one clockwise turn from
// the north in a second of track time, by its own line past the volcanoes
// (paths 5 and 6 are left empty); the lava flares orange, the embers yellow.
#include <array>
#include <cmath>
#include <functional>
#include <string>

#include "tools/discgen/MinigameKit.h"

namespace {

using namespace mgkit;

constexpr float kPi = 3.14159265f;
constexpr float kDeg = kPi / 180.0f;

// The volcanoes' bearings (degrees, from +y towards +x) on the ring, in the
// order of their dummies, and the cones' sizes.
const float kVolcanoBearing[4] = {347, 59, 131, 203};
constexpr float kVolcanoRing = 2000.0f;
constexpr float kConeBase = 200.0f, kConeTop = 50.0f, kConeHeight = 300.0f;
constexpr float kFlagX = -1500.0f;

V3 AtBearing(float degrees, float radius, float z) {
  return {radius * std::sin(degrees * kDeg), radius * std::cos(degrees * kDeg), z};
}

// An object placed at `at`, turned to the heading (from +y towards +x).
NodeDef Placed(const std::string& name, V3 at, float heading) {
  NodeDef n = Marker(name, at);
  const float c = std::cos(heading), s = std::sin(heading);
  n.transform[0] = c;
  n.transform[1] = -s;
  n.transform[4] = s;
  n.transform[5] = c;
  return n;
}

Palette Colours() {
  Palette p("BMG26");
  p.Add("Sea", {40, 110, 170, 255});
  p.Add("Sand", {225, 205, 150, 255});
  p.Add("Grass", {70, 150, 60, 255});
  p.Add("Rock", {75, 60, 55, 255});
  p.Add("Crater", {150, 40, 20, 255});
  p.Add("Lava", {255, 120, 20, 255});
  p.Add("Ember", {255, 220, 60, 255});
  p.Add("Falls", {215, 235, 250, 230});
  p.Add("Rapids", {120, 180, 230, 255});
  p.Add("Glass", {190, 230, 255, 255});
  p.Add("Silver", {205, 205, 215, 255});
  p.Add("Prop", {40, 40, 40, 255});
  p.Add("Flame", {255, 170, 40, 220});
  p.Add("Ring", {255, 255, 255, 200});
  p.Add("PickUp", {250, 250, 250, 255});
  p.Add("Fin", {255, 130, 0, 255});
  p.Add("Pole", {240, 240, 240, 255});
  p.Add("Black", {15, 15, 15, 255});
  return p;
}

// ---------------------------------------------------------------- meshes

// Triangles with their own corners and the face's normal, each wound so
// that its normal points up (or, for an upright face, along `out`).
struct Faces {
  mdl::MeshDef m;
  explicit Faces(uint16_t material, bool collidable = false) {
    m.material = material;
    m.flags = 0x01;
    m.collidable = collidable;
  }
  void Add(V3 a, V3 b, V3 c, V3 out = {0, 0, 1}) {
    const float ux = b[0] - a[0], uy = b[1] - a[1], uz = b[2] - a[2];
    const float vx = c[0] - a[0], vy = c[1] - a[1], vz = c[2] - a[2];
    float nx = uy * vz - uz * vy, ny = uz * vx - ux * vz, nz = ux * vy - uy * vx;
    if (nx * out[0] + ny * out[1] + nz * out[2] < 0) {
      std::swap(b, c);
      nx = -nx, ny = -ny, nz = -nz;
    }
    const float l = std::sqrt(nx * nx + ny * ny + nz * nz);
    if (l <= 0) return;
    const uint16_t base = static_cast<uint16_t>(m.positions.size());
    for (const V3& v : {a, b, c}) {
      m.positions.push_back(v);
      m.normals.push_back({nx / l, ny / l, nz / l});
    }
    m.triangles.insert(m.triangles.end(), {base, uint16_t(base + 1), uint16_t(base + 2)});
  }
  void Quad(V3 a, V3 b, V3 c, V3 d, V3 out = {0, 0, 1}) {
    Add(a, b, c, out);
    Add(a, c, d, out);
  }
};

// The bounding box of a mesh for a collision group.
NodeDef Boxed(const mdl::MeshDef& m) {
  NodeDef box;
  box.type = mdl::NODE_BBOX;
  box.bmin = {1e9f, 1e9f, 1e9f};
  box.bmax = {-1e9f, -1e9f, -1e9f};
  for (const V3& v : m.positions)
    for (int k = 0; k < 3; ++k) {
      box.bmin[k] = std::fmin(box.bmin[k], v[k]);
      box.bmax[k] = std::fmax(box.bmax[k], v[k]);
    }
  float r2 = 0;
  for (int k = 0; k < 3; ++k) {
    box.center[k] = (box.bmin[k] + box.bmax[k]) / 2;
    const float h = (box.bmax[k] - box.bmin[k]) / 2;
    r2 += h * h;
  }
  box.radius = std::sqrt(r2);
  box.children = {Mesh(m)};
  return box;
}

NodeDef Shown(const std::string& name, const mdl::MeshDef& m) {
  NodeDef o = Object(name);
  o.children = {Mesh(m)};
  return o;
}

// The island's rings (the grass ends at the fifth, the sand at the sixth,
// just below the sea).
const float kRings[6] = {0, 300, 660, 1020, 1320, 1560};
constexpr float kShore = 1320.0f;

// The island's height at a radius and bearing: a mound with a few bumps,
// below the sea at its edge.
float IslandHeight(float r, float bearing) {
  const float heights[6] = {700, 560, 380, 200, 60, -40};
  float h = heights[5];
  for (int i = 0; i < 5; ++i)
    if (r <= kRings[i + 1]) {
      const float t = (r - kRings[i]) / (kRings[i + 1] - kRings[i]);
      h = heights[i] + t * (heights[i + 1] - heights[i]);
      break;
    }
  if (r > 0 && r < kShore) h += 40 * std::sin(3 * bearing * kDeg) * std::sin(kPi * r / kShore);
  return h;
}

// The island in sectors of 30 degrees between rings: `from` to `to` radius,
// one mesh per sector so that the collision copy can box them.
std::vector<mdl::MeshDef> IslandSectors(float from, float to, uint16_t material, bool collidable) {
  const float* rings = kRings;
  std::vector<mdl::MeshDef> out;
  for (int s = 0; s < 12; ++s) {
    Faces f(material, collidable);
    for (int i = 0; i < 5; ++i) {
      if (rings[i] < from || rings[i + 1] > to) continue;
      for (int k = 0; k < 3; ++k) {
        const float b0 = 30.0f * s + 10.0f * k, b1 = b0 + 10.0f;
        auto at = [](float r, float b) { return AtBearing(b, r, IslandHeight(r, b)); };
        if (i == 0) {
          f.Add(at(0, 0), at(rings[1], b0), at(rings[1], b1));
        } else {
          f.Quad(at(rings[i], b0), at(rings[i + 1], b0), at(rings[i + 1], b1), at(rings[i], b1));
        }
      }
    }
    out.push_back(f.m);
  }
  return out;
}

// A volcano's cone on the ring: sides from the sea to the rim, and the
// crater's floor 20 below the rim.
mdl::MeshDef Cone(V3 c, uint16_t side, bool collidable) {
  Faces f(side, collidable);
  const int n = 12;
  for (int k = 0; k < n; ++k) {
    const float a0 = 360.0f * k / n, a1 = 360.0f * (k + 1) / n;
    auto at = [&](float r, float a, float z) { return V3{c[0] + r * std::sin(a * kDeg), c[1] + r * std::cos(a * kDeg), z}; };
    f.Quad(at(kConeBase, a0, -20), at(kConeBase, a1, -20), at(kConeTop, a1, kConeHeight), at(kConeTop, a0, kConeHeight));
  }
  return f.m;
}

mdl::MeshDef Crater(V3 c, uint16_t material) {
  Faces f(material);
  const int n = 12;
  for (int k = 0; k < n; ++k) {
    const float a0 = 360.0f * k / n, a1 = 360.0f * (k + 1) / n;
    auto at = [&](float a) { return V3{c[0] + kConeTop * std::sin(a * kDeg), c[1] + kConeTop * std::cos(a * kDeg), kConeHeight - 20}; };
    f.Add({c[0], c[1], kConeHeight - 20}, at(a0), at(a1));
  }
  return f.m;
}

// The lava stream down a cone's outer side (away from the island's middle).
mdl::MeshDef LavaStream(V3 c, float bearing, uint16_t material) {
  Faces f(material);
  const float ox = std::sin(bearing * kDeg), oy = std::cos(bearing * kDeg);
  const float sx = oy, sy = -ox;  // across the stream
  auto at = [&](float r, float across, float z) {
    return V3{c[0] + ox * r + sx * across, c[1] + oy * r + sy * across, z + 3};
  };
  const float w0 = 14, w1 = 30;
  f.Quad(at(kConeTop, -w0, kConeHeight), at(kConeTop, w0, kConeHeight), at(kConeBase, w1, -20), at(kConeBase, -w1, -20),
         {ox, oy, 1});
  return f.m;
}

// ---------------------------------------------------------------- places

// The computer's paths: radius and height by bearing (degrees).
struct Path {
  std::function<float(float)> radius, height;
};

// A bell of width w (degrees) about each volcano: 1 at it, 0 far away.
float NearVolcano(float bearing, float w) {
  float best = 0;
  for (float v : kVolcanoBearing) {
    float d = std::fabs(bearing - v);
    if (d > 180) d = 360 - d;
    best = std::fmax(best, std::exp(-(d / w) * (d / w)));
  }
  return best;
}

std::vector<Path> Paths() {
  return {
      // 0: the inside line, low.
      {[](float) { return 1680.0f; }, [](float b) { return 260 + 40 * std::sin(2 * b * kDeg); }},
      // 1: the outside line.
      {[](float) { return 2320.0f; }, [](float b) { return 330 + 50 * std::sin(3 * b * kDeg); }},
      // 2: the ring, inside round each volcano, high.
      {[](float b) { return 2000 - 380 * NearVolcano(b, 14); }, [](float) { return 430.0f; }},
      // 3: the ring, outside round each volcano, low.
      {[](float b) { return 2000 + 380 * NearVolcano(b, 14); }, [](float) { return 230.0f; }},
      // 4: weaving, in at one volcano and out at the next.
      {[](float b) {
         float best = 0, sign = 1;
         for (int k = 0; k < 4; ++k) {
           float d = std::fabs(b - kVolcanoBearing[k]);
           if (d > 180) d = 360 - d;
           const float w = std::exp(-(d / 22) * (d / 22));
           if (w > best) best = w, sign = k % 2 ? 1.0f : -1.0f;
         }
         return 2000 + sign * 360 * best;
       },
       [](float b) { return 360 + 80 * std::sin(4 * b * kDeg); }},
  };
}

V3 OnPath(const Path& p, float bearing) { return AtBearing(bearing, p.radius(bearing), p.height(bearing)); }

NodeDef PathModel(int k, const Path& p) {
  std::vector<V3> points;
  for (int i = 0; i <= 120; ++i) points.push_back(OnPath(p, 3.0f * i));
  return Animated("Path" + std::to_string(k) + "Ctl", {Track(1.0f, points)}, {Marker("path" + std::to_string(k), {0, 0, 0})});
}

// ---------------------------------------------------------------- the scene

NodeDef Scene(const Palette& p) {
  NodeDef root = Object("Island");
  auto& c = root.children;
  // The sea, and the hidden collision copy of everything a plane can hit.
  c.push_back(Shown("d_water", [&] {
    Faces f(p["Sea"]);
    f.Quad({-5000, -5000, 0}, {5000, -5000, 0}, {5000, 5000, 0}, {-5000, 5000, 0});
    return f.m;
  }()));
  NodeDef collision = Object("collision");
  {
    Faces sea(p["Sea"], true);
    sea.Quad({-6000, -6000, 0}, {6000, -6000, 0}, {6000, 6000, 0}, {-6000, 6000, 0});
    collision.children.push_back(Boxed(sea.m));
  }
  for (const mdl::MeshDef& m : IslandSectors(0, kRings[5], p["Grass"], true)) collision.children.push_back(Boxed(m));
  // The island: grass above the shore, sand round it.
  {
    NodeDef land = Object("Land");
    land.children = {Mesh(MergeMeshes(IslandSectors(0, kShore, p["Grass"], false))),
                     Mesh(MergeMeshes(IslandSectors(kShore, kRings[5], p["Sand"], false)))};
    c.push_back(land);
  }
  // The volcanoes (the cones and the craters each drawn as one mesh).
  std::vector<mdl::MeshDef> cones, craters;
  for (int k = 0; k < 4; ++k) {
    const V3 at = AtBearing(kVolcanoBearing[k], kVolcanoRing, 0);
    collision.children.push_back(Boxed(Cone(at, p["Rock"], true)));
    cones.push_back(Cone(at, p["Rock"], false));
    craters.push_back(Crater(at, p["Crater"]));
    c.push_back(Shown("lava" + std::to_string(k), LavaStream(at, kVolcanoBearing[k], p["Lava"])));
    c.push_back(Marker("d_lava" + std::to_string(k + 1), {at[0], at[1], kConeHeight}));
  }
  c.push_back(Shown("Volcanoes", MergeMeshes(cones)));
  c.push_back(Shown("Craters", MergeMeshes(craters)));
  c.push_back(collision);
  // The waterfall down the east side and the rapids above it.
  {
    const float b = 100.0f;
    const float ox = std::sin(b * kDeg), oy = std::cos(b * kDeg), sx = oy, sy = -ox;
    auto at = [&](float r, float across, float z) { return V3{ox * r + sx * across, oy * r + sy * across, z}; };
    Faces falls(p["Falls"]);
    falls.Quad(at(1335, -60, 0), at(1335, 60, 0), at(1335, 60, 250), at(1335, -60, 250), {ox, oy, 0});
    c.push_back(Shown("d_waterfall", falls.m));
    Faces cliff(p["Rock"]);
    cliff.Quad(at(1330, -90, -10), at(1330, 90, -10), at(1330, 90, 270), at(1330, -90, 270), {ox, oy, 0});
    c.push_back(Shown("Cliff", cliff.m));
    Faces rapids(p["Rapids"]);
    rapids.Quad(at(900, -40, IslandHeight(900, b) + 25), at(900, 40, IslandHeight(900, b) + 25), at(1335, 60, 252),
                at(1335, -60, 252));
    c.push_back(Shown("Rapids", rapids.m));
    for (int k = 0; k < 12; ++k)
      c.push_back(Marker("d_mist" + std::to_string(k), at(1370.0f + 25.0f * (k % 4), -75.0f + 50.0f * (k / 4), 30)));
  }
  // The lap line: the flag on the west shore, a chequered row of floats out
  // to the west along y 0.
  c.push_back(Marker("lap", {kFlagX, 0, 0}));
  {
    Faces light(p["Pole"]), dark(p["Black"]);
    for (int k = 0; k < 40; ++k) {
      const float x0 = kFlagX - 50.0f * (k + 1);
      (k % 2 ? dark : light).Quad({x0, -12, 3}, {x0 + 50, -12, 3}, {x0 + 50, 12, 3}, {x0, 12, 3});
    }
    c.push_back(Shown("Floats", light.m));
    c.push_back(Shown("Floats", dark.m));
  }
  // The grid, south of the line, heading north.
  for (int k = 0; k < 4; ++k)
    c.push_back(Placed("Start0" + std::to_string(k), {-1700.0f - 200.0f * k, -500.0f - 60.0f * (k % 2), 320}, 0));
  // The respawn points, heading clockwise.
  for (int k = 0; k < 10; ++k) {
    const float b = 5.0f + 36.0f * k;
    c.push_back(Placed("spawn" + std::to_string(k), AtBearing(b, 2000, 380), (b + 90) * kDeg));
  }
  // The pick-ups, on the paths in turn.
  const std::vector<Path> paths = Paths();
  for (int k = 0; k < 17; ++k) {
    const float b = 12.0f + 360.0f * k / 17;
    c.push_back(Marker("power" + std::to_string(k), OnPath(paths[k % 5], b)));
  }
  return root;
}

// ---------------------------------------------------------------- the props

// A ring standing across the flight (in the xz plane), in pieces of two
// materials so that its turn shows.
mdl::MeshDef UprightRing(float y, float inner, float outer, uint16_t a, uint16_t b, bool second) {
  Faces f(a);
  const int n = 12;
  for (int k = second ? 1 : 0; k < n; k += 2) {
    const float a0 = 2 * kPi * k / n, a1 = 2 * kPi * (k + 1) / n;
    auto at = [&](float r, float t) { return V3{r * std::sin(t), y, r * std::cos(t)}; };
    f.Quad(at(inner, a0), at(outer, a0), at(outer, a1), at(inner, a1), {0, -1, 0});
  }
  f.m.material = second ? b : a;
  return f.m;
}

// A flame cone pointing back along -y from the canister's tail, with a dark
// streak so that its turn shows.
std::vector<mdl::MeshDef> FlameCone(float y, uint16_t flame, uint16_t streak) {
  Faces f(flame), s(streak);
  const int n = 8;
  for (int k = 0; k < n; ++k) {
    const float a0 = 2 * kPi * k / n, a1 = 2 * kPi * (k + 1) / n;
    const V3 p0 = {1.8f * std::sin(a0), y, 1.8f * std::cos(a0)}, p1 = {1.8f * std::sin(a1), y, 1.8f * std::cos(a1)};
    (k == 0 ? s : f).Add(p0, p1, {0, y - 12, 0}, {std::sin(a0), 0, std::cos(a0)});
  }
  return {f.m, s.m};
}

NodeDef BoostSlot(int k, V3 at, const Palette& p) {
  NodeDef slot = Object("boost" + std::to_string(k));
  slot.Translate(at[0], at[1], at[2]);
  slot.children.push_back(Block("Canister", {0, 0, 0}, {1.6f, 5, 1.6f}, p["Silver"]));
  slot.children.push_back(Ball("light" + std::to_string(k), {0, 5.5f, 0}, 1.8f, p["White"]));
  NodeDef ring = Object("ring" + std::to_string(k));
  ring.Translate(0, -6, 0);
  ring.children = {Mesh(UprightRing(0, 2.2f, 4.0f, p["Ring"], p["Black"], false)),
                   Mesh(UprightRing(0, 2.2f, 4.0f, p["Ring"], p["Black"], true))};
  slot.children.push_back(ring);
  NodeDef blast = Object("blast" + std::to_string(k));
  blast.Translate(0, -5, 0);
  for (const mdl::MeshDef& m : FlameCone(0, p["Flame"], p["Lava"])) blast.children.push_back(Mesh(m));
  slot.children.push_back(blast);
  return slot;
}

// A plane in the character's colour, 40 long, nose along +y.
NodeDef Plane(int character, const Palette& p) {
  const uint16_t own = p.Character(character);
  NodeDef plane = Object("Plane" + std::to_string(character));
  auto& c = plane.children;
  // The body, wings, tail and fin.
  c.push_back(Blocks("Body", {{V3{0, 0, 0}, V3{3.5f, 18, 3.5f}}, {V3{0, 3, -1}, V3{30, 5, 0.8f}},
                              {V3{0, -16, 1}, V3{10, 2.5f, 0.6f}}, {V3{0, -16, 5.5f}, V3{0.6f, 2.5f, 5}}},
                     own));
  c.push_back(Block("Canopy", {0, 5, 4}, {2.5f, 4, 1.5f}, p["Glass"]));
  c.push_back(Ball("Spinner", {0, 18.5f, 0}, 2.2f, p["Prop"]));
  NodeDef blade = Object("Blade");
  blade.Translate(0, 19.5f, 0);
  blade.children = {Block("Blades", {0, 0, 0}, {13, 0.4f, 1.4f}, p["Prop"]),
                    Block("Tip", {12, 0, 0}, {1.2f, 0.5f, 1.5f}, p["White"])};
  c.push_back(blade);
  const V3 slots[4] = {{-9, 2, -3.5f}, {9, 2, -3.5f}, {-20, 2, -3}, {20, 2, -3}};
  for (int k = 0; k < 4; ++k) c.push_back(BoostSlot(k, slots[k], p));
  return plane;
}

NodeDef PickUp(const Palette& p) {
  NodeDef o = Object("PickUp");
  o.children = {Ball("Core", {0, 0, 0}, 16, p["PickUp"]),
                Blocks("Fins", {{V3{19, 0, 0}, V3{5, 2, 10}}, {V3{-19, 0, 0}, V3{5, 2, 10}}}, p["Fin"])};
  return o;
}

NodeDef Flag(const Palette& p) {
  NodeDef o = Object("Flag");
  o.children.push_back(Block("Pole", {0, 0, 320}, {6, 6, 320}, p["Pole"]));
  std::vector<std::array<V3, 2>> squares[2];
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 2; ++j) squares[(i + j) % 2].push_back({V3{-15.0f - 30.0f * i, 0, 595.0f - 30.0f * j}, V3{15, 2, 15}});
  o.children.push_back(Blocks("Cloth", squares[0], p["Pole"]));
  o.children.push_back(Blocks("Cloth", squares[1], p["Black"]));
  return o;
}

std::vector<NodeDef> Members() {
  const Palette p = Colours();
  std::vector<NodeDef> m = {Scene(p)};
  for (int k = 0; k < 6; ++k) m.push_back(Plane(k, p));
  m.push_back(PickUp(p));
  m.push_back(Flag(p));
  const std::vector<Path> paths = Paths();
  for (int k = 0; k < 5; ++k) m.push_back(PathModel(k, paths[k]));
  m.push_back(Marker("path5", {0, 0, 0}));
  m.push_back(Marker("path6", {0, 0, 0}));
  m.push_back(Ball("LavaFlare", {0, 0, 0}, 6, p["Lava"]));
  m.push_back(Ball("Ember", {0, 0, 0}, 4, p["Ember"]));
  return m;
}

}  // namespace

DISC_FILE("BMG26.vrq", [] { return GraphicsArchive(Colours(), Members()); });
