// Vezar Ezuzazav ("BMG21"), a beach seen from the south: pale sand with a
// track between low wooden walls ("master_d_wall" is their collision copy,
// "master_d_floor" the flat sand under them), round a dune island in the
// middle and a second, smaller one in the east. The lap line is a chequered
// strip across the west lane; north of the beach lies the sea ("ocean" with
// its ripple layer "o_ripple") with three rocks ("d_rfoam00" to "02") on
// the shore. Between the two islands runs the shortcut down to the tide pool
// ("d_pool"), narrow where the loader stands ("d_loader", its scoop's
// collision "d_loader_col" inside the wall mesh, where the wall is open
// otherwise); the water runs back up it ("d_bedfoam"). Eight battery spots
// ("d_battery00" to "07") lie along the way and the wave starts offshore
// ("d_waterstart").
//
// The cars are six shapes, each in its driver's colour with a white
// windscreen and yellow lamps at the front; the batteries black and white;
// the loader orange (no car is) with its green, red and grey siren lights;
// the wave a pale blue sheet with a white front, half a second of track time long
// (past the 0.47 the game reads); the dust devil a tan funnel with a dark
// streak, so that it is seen to spin.
#include <cmath>
#include <string>

#include "tools/discgen/MinigameKit.h"

namespace {

using namespace mgkit;

constexpr float kPi = 3.14159265f;
constexpr float kWallHeight = 8.0f;

using Loop = std::vector<std::array<float, 2>>;

// The beach's edge, the dune island and the east island.
const Loop kOuterCorners = {{-100, -60}, {-100, 60}, {-80, 100}, {-20, 110}, {100, 110}, {150, 106}, {200, 94}, {232, 58},
                     {242, 0},    {230, -60}, {196, -96}, {140, -116}, {40, -124}, {-30, -122}, {-75, -102}};
const Loop kDuneCorners = {{-22, -45}, {-22, 26}, {0, 34}, {40, 37}, {86, 52}, {52, 6}, {52, -55}};
const Loop kIsleCorners = {{117, 33}, {104, 4}, {150, -30}, {192, -22}, {196, 18}, {166, 38}};
// The shortcut's narrow place and its heading (down the shortcut, south-west).
const V3 kLoader = {100, 45, 0};
const float kLoaderHeading = kPi + 0.4636476f;

// A loop with every corner that turns by more than 30 degrees rounded off
// by an arc of the radius in steps of at most 30 degrees: a car sliding
// along a wall into a sharp corner would meet the next wall's end face on.
Loop Rounded(const Loop& loop, float radius) {
  Loop out;
  const size_t n = loop.size();
  for (size_t k = 0; k < n; ++k) {
    const auto& a = loop[(k + n - 1) % n];
    const auto& v = loop[k];
    const auto& b = loop[(k + 1) % n];
    float d1x = v[0] - a[0], d1y = v[1] - a[1], d2x = b[0] - v[0], d2y = b[1] - v[1];
    const float l1 = std::sqrt(d1x * d1x + d1y * d1y), l2 = std::sqrt(d2x * d2x + d2y * d2y);
    d1x /= l1, d1y /= l1, d2x /= l2, d2y /= l2;
    const float turn = std::acos(std::fmax(-1.0f, std::fmin(1.0f, d1x * d2x + d1y * d2y)));
    if (turn <= kPi / 6) {
      out.push_back(v);
      continue;
    }
    // The arc's ends lie back along both edges; its points between them.
    const float back = std::fmin(radius * std::tan(turn / 2), 0.45f * std::fmin(l1, l2));
    const std::array<float, 2> p0 = {v[0] - d1x * back, v[1] - d1y * back};
    const std::array<float, 2> p1 = {v[0] + d2x * back, v[1] + d2y * back};
    const int steps = static_cast<int>(std::ceil(turn / (kPi / 6)));
    for (int i = 0; i <= steps; ++i) {
      // A quadratic curve through the corner: tangent to both edges.
      const float t = static_cast<float>(i) / steps, u = 1 - t;
      out.push_back({u * u * p0[0] + 2 * u * t * v[0] + t * t * p1[0], u * u * p0[1] + 2 * u * t * v[1] + t * t * p1[1]});
    }
  }
  return out;
}

const Loop kOuter = Rounded(kOuterCorners, 8.0f);
const Loop kDune = Rounded(kDuneCorners, 6.0f);
const Loop kIsle = Rounded(kIsleCorners, 6.0f);

Palette Colours() {
  Palette p("BMG21");
  p.Add("Sand", {232, 218, 184, 255});
  p.Add("Dune", {196, 170, 128, 255});
  p.Add("Wall", {112, 76, 46, 255});
  p.Add("WetSand", {170, 150, 115, 255});
  p.Add("Sea", {30, 90, 170, 255});
  p.Add("SeaRipple", {110, 170, 225, 120});
  p.Add("Rock", {105, 105, 112, 255});
  p.Add("LineWhite", {250, 250, 250, 255});
  p.Add("LineBlack", {20, 20, 20, 255});
  p.Add("Glass", {200, 235, 255, 255});
  p.Add("Lamp", {255, 240, 120, 255});
  p.Add("Tyre", {25, 25, 28, 255});
  p.Add("Wood", {150, 95, 45, 255});
  p.Add("Shadow", {20, 20, 20, 110});
  p.Add("Battery", {28, 28, 30, 255});
  p.Add("Silver", {200, 200, 210, 255});
  p.Add("Loader", {235, 110, 15, 255});
  p.Add("LoaderDark", {60, 55, 45, 255});
  p.Add("SirenRed", {240, 30, 20, 255});
  p.Add("SirenGreen", {30, 230, 60, 255});
  p.Add("SirenOff", {130, 130, 135, 255});
  p.Add("Wave", {200, 228, 250, 170});
  p.Add("WaveFront", {255, 255, 255, 230});
  p.Add("Ripple", {150, 210, 240, 170});
  p.Add("Dust", {205, 185, 145, 150});
  p.Add("DustStreak", {110, 90, 60, 200});
  p.Add("Foam", {255, 255, 255, 200});
  p.Add("Track", {120, 95, 65, 140});
  p.Add("Mud", {85, 65, 40, 230});
  p.Add("Fire", {255, 140, 30, 255});
  return p;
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

// Upright quads along every edge of a closed loop, from below the sand to
// the wall's height.
mdl::MeshDef WallsAlong(const Loop& loop, size_t from, size_t count, uint16_t material, bool collidable) {
  mdl::MeshDef m;
  m.material = material;
  m.flags = 0x01;
  m.collidable = collidable;
  for (size_t k = from; k < from + count; ++k) {
    const auto& a = loop[k % loop.size()];
    const auto& b = loop[(k + 1) % loop.size()];
    const uint16_t base = static_cast<uint16_t>(m.positions.size());
    m.positions.insert(m.positions.end(), {{a[0], a[1], -2}, {b[0], b[1], -2}, {b[0], b[1], kWallHeight},
                                           {a[0], a[1], kWallHeight}});
    float nx = b[1] - a[1], ny = a[0] - b[0];
    const float l = std::sqrt(nx * nx + ny * ny);
    for (int i = 0; i < 4; ++i) m.normals.push_back({nx / l, ny / l, 0});
    m.triangles.insert(m.triangles.end(),
                       {base, uint16_t(base + 1), uint16_t(base + 2), base, uint16_t(base + 2), uint16_t(base + 3)});
  }
  return m;
}

// The collision copy of a loop's walls: each edge under its own box, so a
// query tests only the walls it comes near.
void CollisionWalls(NodeDef* parent, const Loop& loop, uint16_t material) {
  for (size_t k = 0; k < loop.size(); ++k) {
    const auto& a = loop[k];
    const auto& b = loop[(k + 1) % loop.size()];
    NodeDef box;
    box.type = mdl::NODE_BBOX;
    box.bmin = {std::fmin(a[0], b[0]), std::fmin(a[1], b[1]), -2};
    box.bmax = {std::fmax(a[0], b[0]), std::fmax(a[1], b[1]), kWallHeight};
    box.center = {(a[0] + b[0]) / 2, (a[1] + b[1]) / 2, (kWallHeight - 2) / 2};
    const float hx = (box.bmax[0] - box.bmin[0]) / 2, hy = (box.bmax[1] - box.bmin[1]) / 2, hz = (kWallHeight + 2) / 2;
    box.radius = std::sqrt(hx * hx + hy * hy + hz * hz);
    box.children = {Mesh(WallsAlong(loop, k, 1, material, true))};
    parent->children.push_back(box);
  }
}

// An island's flat top at the walls' height, as a fan about a point that
// sees every corner.
NodeDef IslandTop(const std::string& name, const Loop& loop, std::array<float, 2> centre, uint16_t material) {
  mdl::MeshDef m;
  m.material = material;
  m.flags = 0x01;
  m.positions.push_back({centre[0], centre[1], kWallHeight});
  m.normals.push_back({0, 0, 1});
  for (const auto& v : loop) {
    m.positions.push_back({v[0], v[1], kWallHeight});
    m.normals.push_back({0, 0, 1});
  }
  const uint16_t n = static_cast<uint16_t>(loop.size());
  for (uint16_t k = 0; k < n; ++k) m.triangles.insert(m.triangles.end(), {0, uint16_t(1 + k), uint16_t(1 + (k + 1) % n)});
  NodeDef o = Object(name);
  o.children = {Mesh(m)};
  return o;
}

mdl::MeshDef QuadMesh(float x0, float y0, float x1, float y1, float z, uint16_t material, bool collidable = false) {
  mdl::MeshDef m;
  m.material = material;
  m.flags = 0x01;
  m.collidable = collidable;
  m.positions = {{x0, y0, z}, {x1, y0, z}, {x1, y1, z}, {x0, y1, z}};
  m.normals = {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}, {0, 0, 1}};
  m.uvs = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  m.triangles = {0, 1, 2, 0, 2, 3};
  return m;
}

NodeDef FlatQuad(const std::string& name, float x0, float y0, float x1, float y1, float z, uint16_t material,
                 bool collidable = false) {
  NodeDef o = Object(name);
  o.children = {Mesh(QuadMesh(x0, y0, x1, y1, z, material, collidable))};
  return o;
}

NodeDef Scene(const Palette& p) {
  NodeDef root = Object("Beach");
  auto& c = root.children;
  c.push_back(FlatQuad("Sand", -400, -400, 500, 112, -0.2f, p["Sand"]));
  // The collision meshes, hidden by the game.
  c.push_back(FlatQuad("master_d_floor", -400, -400, 500, 400, 0.0f, p["Sand"], true));
  NodeDef wall = Object("master_d_wall");
  for (const Loop* l : {&kOuter, &kDune, &kIsle}) CollisionWalls(&wall, *l, p["Wall"]);
  // The loader's scoop closes the shortcut while it is down.
  NodeDef scoop = Placed("d_loader_col", kLoader, kLoaderHeading);
  scoop.children = {CollisionBox("ScoopCol", {0, 0, 6}, {20, 5, 8}, p["Loader"])};
  wall.children.push_back(scoop);
  c.push_back(wall);
  // What is seen of it.
  for (const Loop* l : {&kOuter, &kDune, &kIsle}) {
    NodeDef w = Object("Walls");
    w.children = {Mesh(WallsAlong(*l, 0, l->size(), p["Wall"], false))};
    c.push_back(w);
  }
  c.push_back(IslandTop("DuneTop", kDune, {15, -5}, p["Dune"]));
  c.push_back(IslandTop("IsleTop", kIsle, {150, 5}, p["Dune"]));
  // The tide pool and the bed the water runs back up, wet sand.
  c.push_back(Annulus("PoolBed", {75, 0, 0.05f}, 0, 56, p["WetSand"], 32));
  c.push_back(FlatQuad("StreamBed", 92, 20, 108, 108, 0.04f, p["WetSand"]));
  // The lap line: a chequered strip across the west lane at y 0.
  {
    std::vector<mdl::MeshDef> squares[2];
    for (int k = 0; k < 13; ++k) {
      const float x0 = -100.0f + 6.0f * static_cast<float>(k);
      squares[k % 2].push_back(QuadMesh(x0, -1.5f, x0 + 6.0f, 1.5f, 0.1f, p[k % 2 ? "LineBlack" : "LineWhite"]));
    }
    NodeDef line = Object("Line");
    line.children = {Mesh(MergeMeshes(squares[0])), Mesh(MergeMeshes(squares[1]))};
    c.push_back(line);
  }
  // The sea.
  c.push_back(FlatQuad("ocean", -500, 110, 600, 700, -0.5f, p["Sea"]));
  NodeDef ripple = Object("o_ripple");
  {
    std::vector<mdl::MeshDef> swells;
    for (int k = 0; k < 12; ++k) {
      const float y0 = 125.0f + 40.0f * static_cast<float>(k);
      swells.push_back(QuadMesh(-500, y0, 600, y0 + 12, -0.3f, p["SeaRipple"]));
    }
    ripple.children = {Mesh(MergeMeshes(swells))};
  }
  c.push_back(ripple);
  const V3 rocks[3] = {{10, 113, 0}, {90, 113, 0}, {175, 101, 0}};
  for (int k = 0; k < 3; ++k) {
    c.push_back(Ball("Rock", {rocks[k][0], rocks[k][1], 2}, 6, p["Rock"]));
    c.push_back(Marker("d_rfoam0" + std::to_string(k), rocks[k]));
  }
  // Places the game reads.
  c.push_back(Placed("d_loader", kLoader, kLoaderHeading));
  const V3 batteries[8] = {{-60, 20, 0}, {20, 75, 0},  {140, 70, 0}, {40, -95, 0},
                           {-55, -40, 0}, {60, 85, 0}, {120, -45, 0}, {215, 0, 0}};
  for (int k = 0; k < 8; ++k) c.push_back(Marker("d_battery0" + std::to_string(k), batteries[k]));
  c.push_back(Marker("d_pool", {75, 0, 0}));
  c.push_back(Marker("d_bedfoam", {100, 40, 0}));
  c.push_back(Marker("d_waterstart", {0, 128, 0}));
  return root;
}

// ---------------------------------------------------------------- the cars

enum CarKind { VETTE, CADDIE, PICKUP, SEDAN, SUNBEAM, WOODIE };

// The character who drives each car, in the archive's order.
int DriverOf(CarKind k) {
  switch (k) {
    case VETTE: return 1;
    case CADDIE: return 5;
    case PICKUP: return 3;
    case SEDAN: return 2;
    case SUNBEAM: return 0;
    default: return 4;
  }
}

// A car, its nose along +y and its wheels on the sand 3.05 below its origin
// (where the game keeps the car's centre).
NodeDef Car(const std::string& name, CarKind kind, const Palette& p) {
  const uint16_t own = p.Character(DriverOf(kind));
  NodeDef car = Object(name);
  auto& c = car.children;
  std::vector<std::array<V3, 2>> wheels;
  for (int k = 0; k < 4; ++k) wheels.push_back({V3{k % 2 ? 3.6f : -3.6f, k < 2 ? 4.0f : -4.0f, -1.55f}, V3{1.0f, 1.5f, 1.5f}});
  c.push_back(Blocks("Wheels", wheels, p["Tyre"]));
  // The parts in the driver's colour, drawn as one.
  std::vector<std::array<V3, 2>> body;
  switch (kind) {
    case VETTE:
      body.push_back({V3{0, -0.5f, -0.3f}, V3{3.2f, 5.5f, 1.0f}});
      body.push_back({V3{0, 5.8f, -0.5f}, V3{2.4f, 1.4f, 0.8f}});
      c.push_back(Block("Screen", {0, 1.2f, 1.0f}, {2.6f, 0.6f, 0.8f}, p["Glass"]));
      break;
    case CADDIE:
      body.push_back({V3{0, 0, 0}, V3{3.3f, 6.5f, 1.2f}});
      body.push_back({V3{0, -0.5f, 2.2f}, V3{2.8f, 2.5f, 1.0f}});
      body.push_back({V3{-2.9f, -5.6f, 2.0f}, V3{0.3f, 1.0f, 1.3f}});
      body.push_back({V3{2.9f, -5.6f, 2.0f}, V3{0.3f, 1.0f, 1.3f}});
      c.push_back(Block("Screen", {0, 2.2f, 2.2f}, {2.6f, 0.3f, 0.9f}, p["Glass"]));
      break;
    case PICKUP:
      body.push_back({V3{0, 0, -0.2f}, V3{3.2f, 6.0f, 1.0f}});
      body.push_back({V3{0, 2.2f, 2.0f}, V3{3.0f, 2.0f, 1.6f}});
      body.push_back({V3{-2.9f, -3.0f, 1.3f}, V3{0.3f, 2.8f, 0.6f}});
      body.push_back({V3{2.9f, -3.0f, 1.3f}, V3{0.3f, 2.8f, 0.6f}});
      body.push_back({V3{0, -5.8f, 1.3f}, V3{3.2f, 0.3f, 0.6f}});
      c.push_back(Block("Screen", {0, 4.3f, 2.2f}, {2.7f, 0.3f, 1.0f}, p["Glass"]));
      break;
    case SEDAN:
      body.push_back({V3{0, 0, 0}, V3{3.2f, 6.0f, 1.3f}});
      body.push_back({V3{0, -0.8f, 2.6f}, V3{2.8f, 3.0f, 1.3f}});
      c.push_back(Block("Screen", {0, 2.3f, 2.6f}, {2.6f, 0.3f, 1.1f}, p["Glass"]));
      break;
    case SUNBEAM:
      body.push_back({V3{0, 0, -0.2f}, V3{3.0f, 5.5f, 1.2f}});
      c.push_back(Block("Seats", {0, -1.5f, 1.0f}, {2.2f, 1.5f, 0.3f}, p["LineBlack"]));
      c.push_back(Block("Screen", {0, 1.2f, 1.8f}, {2.6f, 0.2f, 0.8f}, p["Glass"]));
      break;
    case WOODIE:
      body.push_back({V3{0, 0, 0}, V3{3.2f, 6.0f, 1.3f}});
      c.push_back(Block("Wagon", {0, -1.4f, 2.6f}, {3.0f, 4.0f, 1.3f}, p["Wood"]));
      c.push_back(Block("Screen", {0, 2.7f, 2.6f}, {2.8f, 0.2f, 1.1f}, p["Glass"]));
      break;
  }
  c.push_back(Blocks("Body", body, own));
  const float front = kind == VETTE ? 7.2f : (kind == CADDIE ? 6.5f : 6.0f);
  c.push_back(Blocks("Lamps", {{V3{-2.0f, front, 0.2f}, V3{0.7f, 0.2f, 0.5f}}, {V3{2.0f, front, 0.2f}, V3{0.7f, 0.2f, 0.5f}}},
                     p["Lamp"]));
  c.push_back(Marker("back_dummy", {0, -6.2f, 0}));
  c.push_back(Marker("front_dummy", {0, 6.2f, 0}));
  const V3 tyres[4] = {{-3.6f, 4, -2.6f}, {3.6f, 4, -2.6f}, {-3.6f, -4, -2.6f}, {3.6f, -4, -2.6f}};
  for (int k = 0; k < 4; ++k) c.push_back(Marker("tire_dummy0" + std::to_string(k), tyres[k]));
  return car;
}

// ---------------------------------------------------------------- props

NodeDef Battery(const Palette& p) {
  NodeDef b = Object("Battery");
  b.children = {Block("Cell", {0, 0, 0}, {2.5f, 2.5f, 4.0f}, p["Battery"]),
                Block("Band", {0, 0, 3.0f}, {2.6f, 2.6f, 1.0f}, p["LineWhite"]),
                Block("Terminal", {0, 0, 5.0f}, {0.9f, 0.9f, 1.0f}, p["Silver"])};
  return b;
}

// The tide: a sheet over the sea that runs up the beach to y 50 and back,
// its front along local y 0 between the foam spots 6 (left) and 5 (right).
NodeDef Tide(const Palette& p) {
  NodeDef body = Object("TideBody");
  body.children = {FlatQuad("Sheet", 30, 0, 95, 60, 1.0f, p["Wave"]), FlatQuad("Front", 30, 0, 95, 3, 1.1f, p["WaveFront"])};
  const V3 spots[6] = {{45, 10, 1}, {60, 16, 1}, {78, 10, 1}, {62, 32, 1}, {90, 0, 1}, {36, 0, 1}};
  for (int k = 0; k < 6; ++k) body.children.push_back(Marker("d_foam0" + std::to_string(k + 1), spots[k]));
  auto key = [](float t, float y) { return PQKey{t, {0, y, 0}, {0, 0, 0, 1}}; };
  return Animated("Tide", {{key(0, 0), key(0.11f, -30), key(0.2f, -78), key(0.34f, -80), key(0.44f, -65), key(0.5f, 0)}},
                  {body});
}

NodeDef TideRipple(const Palette& p) {
  NodeDef r = Object("TideRipple");
  r.children = {Annulus("ripple_rt", {90, 0, 0.4f}, 0, 40, p["Ripple"], 24, p["WetSand"]),
                Annulus("ripple_lft", {60, 0, 0.45f}, 0, 40, p["Ripple"], 24, p["WetSand"])};
  return r;
}

// The loader stands beside the shortcut (its cab on the east island), its
// scoop across it. Local +y runs down the shortcut, -x towards the cab.
NodeDef Loader(const Palette& p) {
  NodeDef bucket = Object("Scoop");
  bucket.children = {Block("Bucket", {0, 0, 5}, {19, 4, 5}, p["Loader"]),
                     Block("Teeth", {0, 4.5f, 1}, {19, 0.6f, 1}, p["LoaderDark"]),
                     Block("Arm", {-27, 0, 12}, {9, 1.5f, 1.5f}, p["LoaderDark"])};
  NodeDef l = Object("Loader");
  // First child: the scoop's clock (one track, a rise of 28 in one second).
  l.children = {Animated("ScoopRise", {Track(1.0f, {{0, 0, 0}, {0, 0, 28}})}, {bucket}),
                Block("Cab", {-39, 0, 9}, {6, 6, 9}, p["Loader"]),
                Block("CabGlass", {-33, 0, 14}, {0.5f, 4.5f, 3}, p["Glass"]),
                Block("Track", {-39, 0, 1.5f}, {7, 7, 1.5f}, p["LoaderDark"]),
                Block("shadowscoop", {0, 0, 0.3f}, {19, 4, 0.05f}, p["Shadow"]),
                Marker("d_crush", {0, 0, 0}), Marker("d_siren", {-39, 0, 19})};
  return l;
}

// A siren light: a dome on a base with a white reflector that turns.
NodeDef Siren(const std::string& name, uint16_t light, const Palette& p, bool turns) {
  NodeDef dome = Object(name + "Dome");
  dome.children = {Ball("Light", {0, 0, 2.5f}, 2.5f, light), Block("Reflector", {1.6f, 0, 2.5f}, {0.6f, 1.2f, 1.2f}, p["LineWhite"])};
  NodeDef base = Block("Base", {0, 0, 0.4f}, {2, 2, 0.4f}, p["LoaderDark"]);
  const std::vector<PQKey> track =
      turns ? Track(1.0f, {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}}, {0, kPi / 2, kPi, 3 * kPi / 2, 2 * kPi})
            : Still(1.0f);
  NodeDef s = Animated(name, {track}, {dome});
  s.children.push_back(base);
  return s;
}

// The dust devil: a funnel of rings widening upward, with a dark streak.
NodeDef DustDevil(const Palette& p) {
  NodeDef body = Object("Funnel");
  for (int k = 0; k < 6; ++k) {
    const float z = 2.0f + 7.0f * static_cast<float>(k), r = 3.0f + 2.5f * static_cast<float>(k);
    body.children.push_back(Annulus("Ring", {0, 0, z}, r * 0.4f, r, p["Dust"], 16, p["DustStreak"]));
  }
  body.children.push_back(Block("Streak", {4, 0, 18}, {1, 1, 16}, p["DustStreak"]));
  return body;
}

// A pair of tyre marks across the heading.
NodeDef Marks(const std::string& name, uint16_t material) {
  NodeDef m = Object(name);
  m.children = {Block("L", {-3.6f, 0, 0}, {0.6f, 1.6f, 0.05f}, material), Block("R", {3.6f, 0, 0}, {0.6f, 1.6f, 0.05f}, material)};
  return m;
}

std::vector<NodeDef> Members() {
  const Palette p = Colours();
  std::vector<NodeDef> m = {Scene(p)};
  const char* cars[6] = {"Vette", "Caddie", "Pickup", "Sedan", "Sunbeam", "Woodie"};
  for (int k = 0; k < 6; ++k) m.push_back(Car(cars[k], static_cast<CarKind>(k), p));
  m.push_back(Ball("Dust", {0, 0, 0}, 60, p["Dust"]));
  m.push_back(Battery(p));
  m.push_back(Ball("Fire", {0, 0, 0}, 3, p["Fire"]));  // not loaded
  m.push_back(Marks("Track", p["Track"]));
  m.push_back(Ball("Foam", {0, 0, 0}, 100, p["Foam"]));
  m.push_back(Ball("FoamA", {0, 0, 0}, 2, p["Foam"]));
  m.push_back(Tide(p));
  m.push_back(TideRipple(p));
  m.push_back(Pad("BatteryShadow", {0, 0, 0.1f}, 3.5f, p["Shadow"]));
  m.push_back(Marks("MudTrack", p["Mud"]));
  m.push_back(Block("CarShadow", {0, 0, -2.95f}, {3.6f, 6.2f, 0.05f}, p["Shadow"]));
  m.push_back(Loader(p));
  m.push_back(DustDevil(p));
  m.push_back(Siren("SirenOn", p["SirenRed"], p, true));
  m.push_back(Siren("SirenOff", p["SirenOff"], p, false));
  m.push_back(Siren("SirenGreen", p["SirenGreen"], p, true));
  return m;
}

}  // namespace

DISC_FILE("BMG21.vrq", [] { return GraphicsArchive(Colours(), Members()); });
