// Dediriz Areduvoz ("BMG28"): an oval pond in a small town, seen from the
// south. The scene holds the pond's stone shore and dark floor, the grass
// banks with houses round them, a big chrome tap on the north bank that
// swings ("faucet_main", its mouth "d_faucet" and the mouth's reflection
// "d_faucet_ref"), the whirlpool's place in the middle ("whirlpool"), the
// five buoy places ("stick0" to "stick4"), the boats' starts ("Start01" to
// "Start04", facing into the pond), a foam ring along the shore ("wake"), the
// banks' reflection ("ref") and the collision mesh "master_d": the shore's
// wall, which boats bounce off and wave fronts break on. The water is three
// see-through layers ("water00" to "water02"); the whirlpool a striped
// funnel over a striped disc ("d_wpool" its middle). A buoy is an olive float
// on a post, its light on top ("d_siren") and upside down in its reflection
// ("ref", "d_siren_ref"); each character's light a ball of its colour with a
// white beacon that turns, the dark light a grey ball. Boats are hulls in the
// character's colour with a white cabin astern ("boat", "Center", "Rear" and
// the reflection "ref"); a wave front a white crest 40 wide ("d_wave0" to
// "d_wave2" along it).
#include <array>
#include <cmath>
#include <cstdio>
#include <string>

#include "tools/discgen/MinigameKit.h"

namespace {

using namespace mgkit;

constexpr float kPi = 3.14159265f;
// The pond: an ellipse about the origin, the water at z 0.
constexpr float kRx = 165.0f, kRy = 135.0f;
constexpr float kBank = 6.0f;      // the banks' height
constexpr float kFloor = -70.0f;   // under the deepest a boat is sucked
constexpr float kBuoyHeight = 2.0f;

Palette Colours() {
  Palette p("BMG28");
  p.Add("Grass", {95, 140, 70, 255});
  p.Add("GrassDark", {80, 120, 60, 255});
  p.Add("Shore", {150, 140, 125, 255});
  p.Add("ShoreDark", {120, 112, 100, 255});
  p.Add("PondFloor", {20, 50, 60, 255});
  p.Add("Water0", {50, 120, 160, 150});
  p.Add("Water1", {110, 170, 200, 255});
  p.Add("Water2", {170, 210, 230, 255});
  p.Add("Foam", {235, 245, 250, 255});
  p.Add("Spray", {235, 245, 250, 170});
  p.Add("WaterFall", {150, 200, 235, 255});
  p.Add("House", {215, 205, 185, 255});
  p.Add("HouseB", {170, 150, 130, 255});
  p.Add("Roof", {80, 70, 65, 255});
  p.Add("Chrome", {195, 200, 210, 255});
  p.Add("Handle", {60, 60, 70, 255});
  p.Add("Olive", {120, 125, 40, 255});
  p.Add("Post", {60, 55, 50, 255});
  p.Add("DeadLight", {70, 70, 75, 255});
  p.Add("Beacon", {255, 255, 255, 255});
  p.Add("Whirl", {40, 90, 130, 255});
  p.Add("WhirlStripe", {200, 230, 245, 255});
  return p;
}

// A flat ring between two ellipses (inner radii scaled by `inner` of the
// outer ones), facing up; an inner of 0 makes a disc.
NodeDef Oval(const std::string& name, V3 c, float rx, float ry, float inner, uint16_t material, int segments = 48,
             int stripeMaterial = -1) {
  const int kinds = stripeMaterial >= 0 ? 2 : 1;
  NodeDef n = Object(name);
  for (int k = 0; k < kinds; ++k) {
    mdl::MeshDef m;
    m.material = k == 0 ? material : static_cast<uint16_t>(stripeMaterial);
    m.flags = 0x01;
    for (int j = k; j < segments; j += kinds) {
      const uint16_t base = static_cast<uint16_t>(m.positions.size());
      for (const int e : {j, j + 1}) {
        const float a = 2 * kPi * e / segments;
        for (const float f : {inner, 1.0f}) {
          m.positions.push_back({c[0] + f * rx * std::sin(a), c[1] + f * ry * std::cos(a), c[2]});
          m.normals.push_back({0, 0, 1});
        }
      }
      m.triangles.insert(m.triangles.end(), {static_cast<uint16_t>(base + 1), base, static_cast<uint16_t>(base + 2),
                                             static_cast<uint16_t>(base + 1), static_cast<uint16_t>(base + 2),
                                             static_cast<uint16_t>(base + 3)});
    }
    n.children.push_back(mdl::Mesh(m));
  }
  return n;
}

// A funnel from the top radius at z 0 down to the bottom radius at -depth,
// striped so that its turning shows.
NodeDef Funnel(const std::string& name, float top, float bottom, float depth, uint16_t material, uint16_t stripe) {
  NodeDef n = Object(name);
  constexpr int kSegments = 16;
  for (int k = 0; k < 2; ++k) {
    mdl::MeshDef m;
    m.material = k == 0 ? material : stripe;
    m.flags = 0x01;
    for (int j = k; j < kSegments; j += 2) {
      const uint16_t base = static_cast<uint16_t>(m.positions.size());
      for (const int e : {j, j + 1}) {
        // A twist down the funnel: the stripes wind like a whirl.
        for (const float f : {0.0f, 1.0f}) {
          const float a = 2 * kPi * e / kSegments + 1.2f * f;
          const float r = top + (bottom - top) * f;
          m.positions.push_back({r * std::sin(a), r * std::cos(a), -depth * f});
          m.normals.push_back({-std::sin(a), -std::cos(a), 0.5f});
        }
      }
      m.triangles.insert(m.triangles.end(), {base, static_cast<uint16_t>(base + 1), static_cast<uint16_t>(base + 2),
                                             static_cast<uint16_t>(base + 1), static_cast<uint16_t>(base + 3),
                                             static_cast<uint16_t>(base + 2)});
    }
    n.children.push_back(mdl::Mesh(m));
  }
  return n;
}

// An object facing the heading (from +y towards +x) at the place.
NodeDef Facing(const std::string& name, V3 at, float heading) {
  NodeDef n = Marker(name, at);
  const float c = std::cos(heading), s = std::sin(heading);
  n.transform[0] = c;
  n.transform[1] = -s;
  n.transform[4] = s;
  n.transform[5] = c;
  return n;
}

// Upside down about the water line (a reflection).
NodeDef Mirrored(NodeDef n) {
  n.transform[10] = -n.transform[10];
  n.transform[14] = -n.transform[14];
  return n;
}

NodeDef House(V3 at, float w, float d, float h, const Palette& p, bool second) {
  NodeDef n = Object("House");
  n.children = {Block("Walls", {at[0], at[1], at[2] + h / 2}, {w, d, h / 2}, p[second ? "HouseB" : "House"]),
                Block("Roof", {at[0], at[1], at[2] + h + 3}, {w + 2, d + 2, 3}, p["Roof"]),
                Block("Door", {at[0], at[1] - d - 0.2f, at[2] + 5}, {2.5f, 0.5f, 5}, p["Roof"])};
  return n;
}

std::vector<NodeDef> Town(const Palette& p) {
  std::vector<NodeDef> out;
  const float spots[][5] = {{-150, 190, 22, 14, 30}, {-70, 200, 18, 12, 40}, {70, 200, 20, 12, 34},
                            {150, 185, 22, 14, 28},  {-235, 60, 14, 18, 26}, {235, 60, 14, 18, 30},
                            {-240, -60, 14, 16, 22}, {240, -70, 14, 16, 24}};
  for (size_t k = 0; k < sizeof spots / sizeof spots[0]; ++k) {
    const float* s = spots[k];
    out.push_back(House({s[0], s[1], kBank}, s[2], s[3], s[4], p, k % 2 == 1));
  }
  return out;
}

NodeDef Faucet(const Palette& p) {
  // The tap on the north bank; it swings about its foot, its mouth over the
  // water.
  NodeDef tap = Marker("faucet_main", {0, kRy + 8, kBank});
  tap.children = {Merged("Tap", {Block("Foot", {0, 0, 6}, {5, 5, 6}, p["Chrome"]),
                                 Block("Neck", {0, 0, 16}, {3.5f, 3.5f, 6}, p["Chrome"]),
                                 Block("Spout", {0, -24, 22}, {3, 24, 3}, p["Chrome"]),
                                 Block("Lip", {0, -47, 18}, {3.5f, 2, 3}, p["Chrome"]),
                                 Block("Handle", {0, 0, 25}, {10, 1.5f, 1.5f}, p["Handle"])}),
                  Marker("d_faucet", {0, -47, 14})};
  // The mouth mirrored in the water, below the tap's foot.
  NodeDef ref = Marker("d_faucet_ref", {0, -47, -2 * kBank - 14});
  ref.transform[10] = -1;
  tap.children.push_back(ref);
  return tap;
}

NodeDef Scene(const Palette& p) {
  NodeDef scene = Object("Scene");
  scene.children.push_back(Oval("Banks", {0, 0, kBank}, 900, 900 * kRy / kRx, kRx / 900.0f, p["Grass"], 48, p["GrassDark"]));
  scene.children.push_back(Tube("Shore", {0, 0, 0}, kRx, kRy, kFloor, kBank, p["Shore"], 48, p["ShoreDark"]));
  scene.children.push_back(Oval("Bed", {0, 0, kFloor}, kRx, kRy, 0, p["PondFloor"]));
  scene.children.push_back(Merged("Town", Town(p)));
  scene.children.push_back(Faucet(p));
  std::vector<NodeDef> mirrored;
  for (NodeDef& h : Town(p)) mirrored.push_back(Mirrored(h));
  NodeDef ref = Object("ref");
  ref.children.push_back(Merged("TownRef", mirrored));
  scene.children.push_back(ref);
  scene.children.push_back(Oval("wake", {0, 0, 0.8f}, kRx, kRy, 0.93f, p["Foam"], 48));
  scene.children.push_back(Marker("whirlpool", {0, 0, 0.5f}));
  const float sticks[5][2] = {{-95, -45}, {95, -45}, {-85, 65}, {85, 65}, {0, -80}};
  for (int k = 0; k < 5; ++k)
    scene.children.push_back(Marker("stick" + std::to_string(k), {sticks[k][0], sticks[k][1], kBuoyHeight}));
  const float starts[4][3] = {{-50, -100, 0}, {50, -100, 0}, {-135, 10, kPi / 2}, {135, 10, -kPi / 2}};
  for (int k = 0; k < 4; ++k) {
    char name[16];
    std::snprintf(name, sizeof name, "Start%02d", k + 1);
    scene.children.push_back(Facing(name, {starts[k][0], starts[k][1], 0}, starts[k][2]));
  }
  NodeDef collision = Collidable(Tube("master_d", {0, 0, 0}, kRx, kRy, kFloor - 10, 20, p["Shore"], 48));
  scene.children.push_back(collision);
  return scene;
}

NodeDef WaterLayer(const Palette& p) {
  NodeDef n = Object("WaterLayer");
  n.children = {Oval("water00", {0, 0, 0}, kRx + 2, kRy + 2, 0, p["Water0"]),
                Oval("water01", {0, 0, 0.3f}, kRx + 2, kRy + 2, 0, p["Water1"], 24, p["Water2"]),
                Oval("water02", {0, 0, 0.6f}, kRx + 2, kRy + 2, 0, p["Water2"], 16, p["Water1"])};
  return n;
}

NodeDef Buoy(const Palette& p) {
  NodeDef n = Object("Buoy");
  auto body = [&](NodeDef& to, const char* light) {
    to.children.push_back(Merged("Float", {Ball("Float", {0, 0, -1}, 7, p["Olive"]),
                                           Block("Band", {0, 0, -1}, {7.2f, 1.5f, 1.2f}, p["Post"]),
                                           Block("Post", {0, 0, 9}, {1, 1, 5}, p["Post"])}));
    to.children.push_back(Marker(light, {0, 0, 15}));
  };
  body(n, "d_siren");
  NodeDef ref = Object("ref");
  body(ref, "d_siren_ref");
  n.children.push_back(ref);
  return n;
}

NodeDef Siren(const std::string& name, uint16_t colour, const Palette& p, bool turning) {
  NodeDef body = Object(name + "Body");
  body.children = {Ball("Lamp", {0, 0, 0}, 4.5f, colour)};
  if (!turning) return body;
  body.children.push_back(Block("Beacon", {0, 4.5f, 0}, {1.5f, 1.5f, 1.5f}, p["Beacon"]));
  const std::vector<V3> at(5, V3{0, 0, 0});
  return Animated(name, {Track(4.0f, at, {0, kPi / 2, kPi, 3 * kPi / 2, 2 * kPi})}, {body});
}

NodeDef Boat(int c, const Palette& p) {
  const uint16_t own = p.Character(c);
  NodeDef n = Object("BoatC" + std::to_string(c));
  n.children.push_back(Merged("boat", {Block("Hull", {0, -1, 1}, {4, 7, 2}, own),
                                       Block("Bow", {0, 7.5f, 1.5f}, {2.5f, 2, 1.5f}, own),
                                       Block("Cabin", {0, -4, 4.5f}, {3, 2.5f, 1.6f}, p["Beacon"]),
                                       Block("Motor", {0, -8.5f, 2}, {1.2f, 1, 2.5f}, p["Post"])}));
  n.children.push_back(Merged("ref", {Block("HullRef", {0, -1, -1.5f}, {4, 7, 1.5f}, own),
                                      Block("BowRef", {0, 7.5f, -1}, {2.5f, 2, 1}, own)}));
  n.children.push_back(Marker("Center", {0, 0, 2}));
  n.children.push_back(Marker("Rear", {0, -9, 0.5f}));
  return n;
}

NodeDef Arrow(int c, const Palette& p) {
  return Merged("ArrowC" + std::to_string(c), {Block("Shaft", {0, -2, 0}, {1, 3, 0.5f}, p.Character(c)),
                                                Block("Head", {0, 2, 0}, {2.5f, 1.2f, 0.5f}, p.Character(c))});
}

NodeDef Chop(const Palette& p) {
  NodeDef n = Merged("Chop", {Block("Crest", {0, 0, 2.5f}, {20, 3, 2.5f}, p["Spray"]),
                              Block("Curl", {0, 2.5f, 5}, {18, 1.5f, 1.2f}, p["Foam"])});
  for (int k = 0; k < 3; ++k) n.children.push_back(Marker("d_wave" + std::to_string(k), {-14.0f + 14 * k, 1, 5}));
  return n;
}

std::vector<NodeDef> Members() {
  const Palette p = Colours();
  std::vector<NodeDef> m = {Scene(p), WaterLayer(p), Pad("Water", {0, 0, 0}, 20, p["Water0"])};
  m.push_back(Tube("FaucetWater", {0, 0, 0}, 3.5f, 3.5f, -22, 0, p["WaterFall"], 12, -1, 0, 1));
  NodeDef top = Object("Whirlpool");
  top.children = {Funnel("Funnel", 34, 4, 40, p["Whirl"], p["WhirlStripe"])};
  m.push_back(top);
  NodeDef base = Annulus("WhirlpoolBase", {0, 0, 0.2f}, 0, 44, p["Whirl"], 24, p["WhirlStripe"]);
  base.children.push_back(Marker("d_wpool", {0, 0, 0.3f}));
  m.push_back(base);
  m.push_back(Buoy(p));
  m.push_back(Siren("DeadSiren", p["DeadLight"], p, false));
  for (int c = 0; c < 6; ++c) m.push_back(Siren("SirenC" + std::to_string(c), p.Character(c), p, true));
  for (int c = 0; c < 6; ++c) m.push_back(Boat(c, p));
  for (int c = 0; c < 6; ++c) m.push_back(Arrow(c, p));
  m.push_back(Ball("Splash", {0, 0, 0}, 1.5f, p["Spray"]));
  m.push_back(Block("SplashA", {0, 0, 0}, {1, 1, 1}, p["Spray"]));
  m.push_back(Annulus("Ring", {0, 0, 0}, 3, 4, p["Foam"], 16));
  m.push_back(Annulus("TargetRing", {0, 0, 0}, 4, 5, p["Foam"], 16));
  m.push_back(Merged("BigWake", {Block("ArmL", {-3, -2, 0}, {1, 4, 0.1f}, p["Foam"]),
                                 Block("ArmR", {3, -2, 0}, {1, 4, 0.1f}, p["Foam"])}));
  m.push_back(Pad("LittleWake", {0, 0, 0}, 2, p["Foam"]));
  m.push_back(Block("WaveRipple", {0, 0, 0}, {4, 1, 0.1f}, p["Foam"]));
  m.push_back(Annulus("WhiteWater", {0, 0, 0}, 0, 3, p["Foam"], 12));
  m.push_back(Pad("Foam", {0, 0, 0}, 2, p["Foam"]));
  m.push_back(Chop(p));
  return m;
}

}  // namespace

DISC_FILE("BMG28.vrq", [] { return GraphicsArchive(Colours(), Members()); });
