// Zizudiza Rara Vuv ("BMG16"): the nine slide pieces, each a pale blue
// half-pipe with a darker water stripe along its bottom and dark ribs across
// it, 400 long and ten seconds of path time, whose centre line the animated
// "Path" runs along, starting at the piece's origin heading +y and ending at
// "End": the straight, bends of 45 and 90 degrees left and right, the two
// S-curves, and the two halves of a steep drop (the top with its "Start" at
// the gate; the green top with eleven green lights "Dummy_Glow00" to
// "Dummy_Glow10" arched over it). The gem is a green ball, the dynamite a
// red stick with a white fuse, the sign ahead of a dynamite stretch a red and
// yellow board over the chute; blasts, rings, wood bits, sparkles, drops and
// the figures C0 to C5 (three tracks: straight, leaning left, leaning right).
#include <cmath>
#include <cstdio>
#include <string>

#include "tools/discgen/MinigameKit.h"

namespace {

using namespace mgkit;

constexpr float kPi = 3.14159265f;
constexpr float kLength = 400.0f;  // a piece's length along its centre line
constexpr float kSeconds = 10.0f;  // ... in path time
constexpr int kSteps = 20;
constexpr float kAxis = 40.0f;     // the chute's axis above the centre line
constexpr float kRadius = 31.0f;   // where the sliders ride

enum Kind { SHT = 0, SHB, ST, L45, L90, R45, R90, LSC, RSC };

Palette Colours() {
  Palette p("BMG16");
  p.Add("Chute", {170, 215, 240, 255});
  p.Add("Rib", {60, 110, 170, 255});
  p.Add("Water", {40, 120, 220, 200});
  p.Add("Gem", {40, 230, 80, 255});
  p.Add("GateLight", {120, 255, 120, 255});
  p.Add("Dynamite", {210, 30, 30, 255});
  p.Add("Sign", {250, 200, 30, 255});
  p.Add("Blast", {255, 150, 30, 220});
  p.Add("Wood", {140, 90, 40, 255});
  p.Add("Drop", {150, 200, 255, 200});
  p.Add("Mist", {230, 240, 255, 120});
  p.Add("Platform", {110, 90, 70, 255});
  return p;
}

// The heading (radians, +y towards +x) and the downward pitch of a kind's
// centre line at fraction t: bends to the left turn -x-wards, as the game
// turns the pieces after them.
float HeadingAt(int kind, float t) {
  switch (kind) {
    case L45: return -kPi / 4 * t;
    case L90: return -kPi / 2 * t;
    case R45: return kPi / 4 * t;
    case R90: return kPi / 2 * t;
    case LSC: return -0.6f * std::sin(kPi * t);
    case RSC: return 0.6f * std::sin(kPi * t);
    default: return 0.0f;
  }
}
float PitchAt(int kind, float t) {
  if (kind == SHT) return 0.75f * t;
  if (kind == SHB) return 0.75f * (1.0f - t);
  return 0.0f;
}

struct Sample {
  V3 p;
  float h;
};

std::vector<Sample> CentreLine(int kind) {
  std::vector<Sample> out;
  V3 p = {0, 0, 0};
  const float ds = kLength / kSteps;
  for (int i = 0; i <= kSteps; ++i) {
    const float t = static_cast<float>(i) / kSteps;
    out.push_back({p, HeadingAt(kind, t)});
    const float tm = (i + 0.5f) / kSteps, h = HeadingAt(kind, tm), th = PitchAt(kind, tm);
    p = {p[0] + ds * std::sin(h) * std::cos(th), p[1] + ds * std::cos(h) * std::cos(th), p[2] - ds * std::sin(th)};
  }
  return out;
}

// A point of the chute's wall at bank angle a, as the game places sliders:
// (0, 0, -r) turned about y by a, then about z by the heading + pi.
V3 Wall(const Sample& s, float a, float r) {
  const float x1 = -r * std::sin(a), z1 = -r * std::cos(a);
  const float az = s.h + kPi, c = std::cos(az), n = std::sin(az);
  return {s.p[0] + x1 * c, s.p[1] - x1 * n, s.p[2] + kAxis + z1};
}

// The half-pipe between bank angles lo and hi (radians) over the samples,
// drawn from both sides.
mdl::MeshDef Pipe(const std::vector<Sample>& line, float lo, float hi, float r, uint16_t material) {
  mdl::MeshDef m;
  m.material = material;
  m.flags = 0x01;
  const int around = 12;
  for (const Sample& s : line)
    for (int j = 0; j <= around; ++j) {
      const float a = lo + (hi - lo) * j / around;
      const V3 w = Wall(s, a, r);
      m.positions.push_back(w);
      const V3 axis = {s.p[0], s.p[1], s.p[2] + kAxis};
      const V3 n = {(axis[0] - w[0]) / r, (axis[1] - w[1]) / r, (axis[2] - w[2]) / r};
      m.normals.push_back(n);
    }
  const int row = around + 1;
  for (size_t i = 0; i + 1 < line.size(); ++i)
    for (int j = 0; j < around; ++j) {
      const uint16_t a = static_cast<uint16_t>(i * row + j), b = static_cast<uint16_t>(a + 1),
                     c = static_cast<uint16_t>(a + row), d = static_cast<uint16_t>(c + 1);
      for (uint16_t v : {a, c, b, b, c, d}) m.triangles.push_back(v);
    }
  return m;
}

NodeDef Named(const std::string& name, const mdl::MeshDef& m) {
  NodeDef o = Object(name);
  o.children = {mdl::Mesh(m)};
  return o;
}

NodeDef Piece(const std::string& name, int kind, bool green, const Palette& p) {
  const std::vector<Sample> line = CentreLine(kind);
  std::vector<V3> points;
  std::vector<float> headings;
  for (const Sample& s : line) {
    points.push_back(s.p);
    headings.push_back(s.h);
  }
  NodeDef root = Animated(name, {Track(kSeconds, points, headings)}, {Marker("Path", {0, 0, 0})});
  root.children.push_back(Named("Chute", Pipe(line, -1.47f, 1.47f, kRadius + 3, p["Chute"])));
  root.children.push_back(Named("water", Pipe(line, -0.35f, 0.35f, kRadius + 2.5f, p["Water"])));
  // The ribs along the piece, one mesh.
  std::vector<mdl::MeshDef> bands;
  for (size_t i = 0; i + 1 < line.size(); i += 4) {
    std::vector<Sample> band = {line[i], line[i]};
    const float h = line[i].h;
    band[1].p = {band[0].p[0] + 4 * std::sin(h), band[0].p[1] + 4 * std::cos(h), band[0].p[2]};
    bands.push_back(Pipe(band, -1.47f, 1.47f, kRadius + 2.8f, p["Rib"]));
  }
  NodeDef ribs = Object("Ribs");
  if (!bands.empty()) ribs.children.push_back(mdl::Mesh(MergeMeshes(bands)));
  root.children.push_back(ribs);
  root.children.push_back(Marker("End", line.back().p));
  if (kind == SHT) {
    root.children.push_back(Marker("Start", {0, 0, 0}));
    if (green)
      for (int k = 0; k < 11; ++k) {
        const float a = -kPi / 2 + kPi * k / 10;
        char n[16];
        std::snprintf(n, sizeof n, "Dummy_Glow%02d", k);
        NodeDef light = Marker(n, Wall(line[0], a, kRadius + 8));
        light.children.push_back(Ball("Lamp", {0, 0, 0}, 3, p["GateLight"]));
        root.children.push_back(light);
      }
  }
  return root;
}

NodeDef Dynamite(const Palette& p) {
  NodeDef root = Object("Dynamite");
  root.children = {Block("Stick", {0, 0, 0}, {2.5f, 2.5f, 8}, p["Dynamite"]),
                   Block("Fuse", {0, 0, 10}, {0.6f, 0.6f, 2}, p["White"])};
  return root;
}

// Hangs over the chute at the gate, across the way in.
NodeDef SignAhead(const Palette& p) {
  NodeDef root = Object("DynamiteAhead");
  root.children = {Block("Board", {0, 0, kAxis + 30}, {36, 1.5f, 8}, p["Dynamite"]),
                   Block("Band", {0, -0.5f, kAxis + 30}, {30, 1.5f, 3}, p["Sign"]),
                   Block("PostL", {-36, 0, kAxis + 10}, {1.5f, 1.5f, 14}, p["Wood"]),
                   Block("PostR", {36, 0, kAxis + 10}, {1.5f, 1.5f, 14}, p["Wood"])};
  return root;
}

std::vector<NodeDef> Members() {
  const Palette p = Colours();
  NodeDef scene = Object("Scene");
  scene.children = {Block("Platform", {0, -60, -6}, {60, 80, 6}, p["Platform"])};
  std::vector<NodeDef> m = {scene,
                            Ball("Ring", {0, 0, 0}, 5, p["Gem"]),
                            Dynamite(p),
                            SignAhead(p),
                            Ball("Light", {0, 0, 0}, 3, p["GateLight"]),
                            Ball("Blast", {0, 0, 0}, 10, p["Blast"]),
                            Pad("BlastRing", {0, 0, 0}, 10, p["Blast"]),
                            Block("WoodBit", {0, 0, 0}, {2, 1, 1}, p["Wood"]),
                            Ball("Sparkle", {0, 0, 0}, 1.5f, p["White"])};
  for (NodeDef& f : Figures("Slider", p, {1.0f, 1.0f, 1.0f})) m.push_back(f);
  // In archive order: ST, SHT, SHB, L45, L90, R45, R90, LSC, RSC.
  m.push_back(Piece("ST", ST, false, p));
  m.push_back(Piece("SHT", SHT, false, p));
  m.push_back(Piece("SHB", SHB, false, p));
  m.push_back(Piece("L45", L45, false, p));
  m.push_back(Piece("L90", L90, false, p));
  m.push_back(Piece("R45", R45, false, p));
  m.push_back(Piece("R90", R90, false, p));
  m.push_back(Piece("LSC", LSC, false, p));
  m.push_back(Piece("RSC", RSC, false, p));
  m.push_back(Ball("Mist", {0, 0, 0}, 4, p["Mist"]));
  m.push_back(Ball("Bubble", {0, 0, 0}, 2, p["Drop"]));
  m.push_back(Ball("Blob", {0, 0, 0}, 3, p["Drop"]));
  for (float r : {1.0f, 1.4f, 1.8f}) m.push_back(Ball("Drop", {0, 0, 0}, r, p["Drop"]));
  m.push_back(Piece("SHTGreen", SHT, true, p));
  return m;
}

}  // namespace

DISC_FILE("BMG16.vrq", [] { return GraphicsArchive(Colours(), Members()); });
