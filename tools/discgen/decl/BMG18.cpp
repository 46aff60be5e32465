// Teldor's Burners ("BMG18"), seen from the front (the camera at -y looks at
// the x-z plane): a dark laboratory wall behind a strip of floor, two steel
// pillars at the field's ends that carry the beam emitters, and a dial at the
// top whose needle turns (the scene's one track, played slowly). The
// molecules of the three rows are clusters of balls, each row its own colour
// and shape (silver below, copper in the middle, teal on top, all clear of
// the players' colours), each turning on a one-second track; the sub-zero
// molecule is a spiked ice ball with running white and cyan bands, its bomb
// a smaller spiked ball with a pale glow. The figures C0 to C5 carry five
// tracks (fire, walk right, fire walking, walk left, idle); the burner is a
// tall grey pipe, the flame and the fireball are white for the game to tint
// in the player's colour. Each row's beam ("Plane01", bands that run as the
// game scrolls them) stretches between its two emitters.
#include <cmath>
#include <string>

#include "tools/discgen/MinigameKit.h"

namespace {

using namespace mgkit;

Palette Colours() {
  Palette p("BMG18");
  p.Add("Wall", {45, 48, 72, 255});
  p.Add("WallPanel", {60, 64, 92, 255});
  p.Add("Floor", {120, 108, 96, 255});
  p.Add("Steel", {150, 155, 165, 255});
  p.Add("Pipe", {95, 100, 110, 255});
  p.Add("Nozzle", {40, 40, 45, 255});
  p.Add("Tank", {170, 60, 40, 255});
  p.Add("Dial", {230, 225, 205, 255});
  p.Add("Needle", {20, 20, 20, 255});
  p.Add("Silver", {190, 190, 200, 255});
  p.Add("SilverBit", {235, 235, 240, 255});
  p.Add("Copper", {185, 100, 45, 255});
  p.Add("CopperBit", {240, 205, 150, 255});
  p.Add("Teal", {25, 140, 130, 255});
  p.Add("TealBit", {175, 235, 225, 255});
  p.AddScrolling("Ice", {235, 250, 255, 255}, {120, 200, 235, 255});
  p.AddScrolling("BombIce", {245, 250, 255, 255}, {40, 70, 170, 255});
  p.Add("Navy", {30, 50, 150, 255});
  p.Add("Glow", {150, 210, 255, 110});
  p.Add("Coil", {250, 220, 70, 255});
  p.AddScrolling("Beam", {255, 255, 190, 255}, {255, 170, 40, 255});
  p.AddScrolling("Flame", {255, 255, 255, 200}, {200, 200, 200, 170});
  p.Add("Ring", {255, 255, 255, 170});
  p.Add("Ring2", {255, 190, 90, 170});
  return p;
}

// The dial at the top of the wall: the needle turns about y (in the wall's
// plane) once in the track's eight seconds; the game plays it at a quarter of
// that speed. First in the scene, so that the scene's track player finds it.
NodeDef Dial(const Palette& p) {
  NodeDef needle = Sign("Needle", {0, 0, 9}, 1.2f, 9, p["Needle"]);
  std::vector<PQKey> keys;
  for (int k = 0; k <= 8; ++k) {
    const float a = 6.2831853f * static_cast<float>(k) / 8.0f;
    keys.push_back({static_cast<float>(k), {0, 38, 280}, {0, std::sin(a / 2), 0, std::cos(a / 2)}});
  }
  return Animated("Dial", {keys}, {needle});
}

NodeDef Scene(const Palette& p) {
  NodeDef scene = Object("Lab");
  NodeDef dial = Dial(p);
  scene.children = {dial,
                    Sign("Wall", {0, 45, 140}, 330, 230, p["Wall"]),
                    Sign("DialFace", {0, 40, 280}, 22, 22, p["Dial"]),
                    Block("Floor", {0, 0, -2}, {330, 45, 2}, p["Floor"]),
                    Block("PillarL", {-222, 15, 120}, {10, 10, 120}, p["Steel"]),
                    Block("PillarR", {222, 15, 120}, {10, 10, 120}, p["Steel"])};
  // Panels on the wall, between the rows.
  for (int i = 0; i < 3; ++i)
    scene.children.push_back(Sign("Panel" + std::to_string(i), {-150.0f + 150.0f * static_cast<float>(i), 43, 50}, 40, 30,
                                  p["WallPanel"]));
  return scene;
}

// A molecule turning on a one-second track: a core ball and bumps round it.
NodeDef Molecule(const std::string& name, const Palette& p, const std::string& core, const std::string& bit,
                 float coreRadius, float bitRadius, float out, int bumps) {
  NodeDef body = Ball(name + "Core", {0, 0, 0}, coreRadius, p[core]);
  for (int k = 0; k < bumps; ++k) {
    const float a = 6.2831853f * static_cast<float>(k) / static_cast<float>(bumps);
    body.children.push_back(Ball(name + "B" + std::to_string(k), {out * std::sin(a), 0.3f * out * std::cos(a), out * std::cos(a)},
                                 bitRadius, p[k == 0 ? core : bit]));
  }
  std::vector<V3> at(5, V3{0, 0, 0});
  return Animated(name, {Track(1.0f, at, {0, 1.571f, 3.142f, 4.712f, 6.283f})}, {Joined(body)});
}

NodeDef SubZero(const Palette& p) {
  NodeDef body = Ball("IceCore", {0, 0, 0}, 5.0f, p["Ice"]);
  const V3 spikes[6] = {{6, 0, 0}, {-6, 0, 0}, {0, 6, 0}, {0, -6, 0}, {0, 0, 6}, {0, 0, -6}};
  for (int k = 0; k < 6; ++k)
    body.children.push_back(Block("Spike" + std::to_string(k), spikes[k],
                                  {k < 2 ? 2.5f : 1.0f, k == 2 || k == 3 ? 2.5f : 1.0f, k > 3 ? 2.5f : 1.0f}, p["Ice"]));
  std::vector<V3> at(5, V3{0, 0, 0});
  return Animated("SubZero", {Track(1.0f, at, {0, 1.571f, 3.142f, 4.712f, 6.283f})}, {body});
}

NodeDef Bomb(const Palette& p) {
  NodeDef body = Ball("BombCore", {0, 0, 0}, 3.5f, p["BombIce"]);
  body.children.push_back(Block("BombSpikeX", {0, 0, 0}, {5.5f, 0.8f, 0.8f}, p["Navy"]));
  body.children.push_back(Block("BombSpikeZ", {0, 0, 0}, {0.8f, 0.8f, 5.5f}, p["Navy"]));
  std::vector<V3> at(3, V3{0, 0, 0});
  return Animated("Bomb", {Track(1.0f, at, {0, 3.142f, 6.283f})}, {body});
}

// A tall pipe beside the player with a tank on its back and a dark nozzle on
// top; scaled 1.2 by the game, its top stands just under the flame.
NodeDef Burner(const Palette& p) {
  NodeDef b = Block("Pipe", {6, 0, 22}, {1.8f, 1.8f, 22}, p["Pipe"]);
  b.children.push_back(Block("Nozzle", {6, 0, 45}, {2.6f, 2.6f, 1.5f}, p["Nozzle"]));
  b.children.push_back(Ball("Tank", {6, 4, 14}, 3.5f, p["Tank"]));
  return b;
}

// The flame stands on the burner's nozzle, its bands running upwards.
NodeDef Flame(const Palette& p) {
  NodeDef f = Block("FlameCore", {7.2f, 0, 10}, {3, 3, 10}, p["Flame"]);
  f.children.push_back(Block("FlameTip", {7.2f, 0, 23}, {1.6f, 1.6f, 4}, p["Flame"]));
  return f;
}

NodeDef Fireball(const Palette& p) {
  NodeDef f = Ball("Fireball", {0, 0, 0}, 4.5f, p["White"]);
  f.children.push_back(Block("Trail", {0, 0, -7}, {2, 2, 4}, p["White"]));
  return f;
}

// A beam emitter: a steel box with a prong pointing along the row (+x; the
// left ends are turned to face right) and a yellow coil that turns on the
// emitter's one track, its dark mark showing the turn.
NodeDef Emitter(const Palette& p) {
  NodeDef coil = Ball("Coil", {0, 0, 0}, 3.0f, p["Coil"]);
  coil.children.push_back(Block("CoilMark", {0, -3, 2}, {0.8f, 0.8f, 1.5f}, p["Nozzle"]));
  std::vector<V3> at(5, V3{0, 0, 0});
  NodeDef root = Object("Emitter");
  root.children = {Animated("EmitCoil", {Track(1.0f, at, {0, 1.571f, 3.142f, 4.712f, 6.283f})}, {coil}),
                   Block("EmitBox", {-6, 0, 0}, {4, 5, 7}, p["Steel"]), Block("Prong", {4, 0, 0}, {4, 1, 1}, p["Nozzle"])};
  return root;
}

// A row's beam: "Plane01" holds sixteen pieces from one emitter to the other,
// each showing the running bands, joined in one mesh.
NodeDef Electricity(int row, const Palette& p) {
  NodeDef plane = Object("Plane01");
  for (int k = 0; k < 16; ++k)
    plane.children.push_back(Sign("Seg" + std::to_string(k), {-187.5f + 25.0f * static_cast<float>(k), -0.5f, 0}, 12.5f,
                                  row == 1 ? 2.0f : 1.5f, p["Beam"]));
  NodeDef beam = Object("Electricity" + std::to_string(row));
  beam.children = {Joined(plane)};
  return beam;
}

std::vector<NodeDef> Members() {
  const Palette p = Colours();
  std::vector<NodeDef> m = {Scene(p)};
  // fire 0.5 s, walk right, fire walking 0.5 s, walk left, idle.
  for (NodeDef& f : Figures("Burner", p, {0.5f, 1.0f, 0.5f, 1.0f, 2.0f})) m.push_back(f);
  m.push_back(Burner(p));
  m.push_back(Molecule("Atom0", p, "Silver", "SilverBit", 3.3f, 1.8f, 3.4f, 3));
  m.push_back(Molecule("Atom1", p, "Copper", "CopperBit", 4.0f, 2.6f, 6.5f, 6));
  m.push_back(Molecule("Atom2", p, "Teal", "TealBit", 4.0f, 2.4f, 5.0f, 4));
  m.push_back(SubZero(p));
  m.push_back(Fireball(p));
  m.push_back(Annulus("Shockwave", {0, 0, 0}, 4.5f, 6.0f, p["Ring"], 24));
  m.push_back(Annulus("Shockwave2", {0, 0, 0}, 4.5f, 6.0f, p["Ring2"], 24));
  m.push_back(Flame(p));
  m.push_back(Emitter(p));
  m.push_back(Block("AtomPiece0", {0, 0, 0}, {1.2f, 1.2f, 1.2f}, p["Silver"]));
  m.push_back(Block("AtomPiece1", {0, 0, 0}, {1.4f, 1.4f, 1.4f}, p["Copper"]));
  m.push_back(Block("AtomPiece2", {0, 0, 0}, {1.2f, 1.2f, 1.2f}, p["Teal"]));
  for (int r = 0; r < 3; ++r) m.push_back(Electricity(r, p));
  m.push_back(Bomb(p));
  m.push_back(Ball("BlueGlow", {0, 0, 0}, 8.0f, p["Glow"]));
  return m;
}

}  // namespace

DISC_FILE("BMG18.vrq", [] { return GraphicsArchive(Colours(), Members()); });
