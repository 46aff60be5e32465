// Vadevave ("BMG19"): a pinball table seen from above, 480 wide and 820 long
// on a dark blue floor at z 0, with steel walls: the outer frame with two
// corner deflectors at the top, two kicker lanes down the sides (each with a
// kicker hole near its floor and a spinner), guides that lead down to the
// two flippers, and aprons that funnel a drained ball to the launcher at the
// bottom. The hidden "master_d_col" holds the same walls as tall collidable
// sides. The round bumpers stand in the upper middle, the two kickers above
// the flippers, the three gate lights and the vortex near the top, the siren
// on the top right corner. The target sets: tan faces on the left, white
// stars in the middle, teal stripes on the right and magenta notes along the
// top. Each ball (C0 to C5) is a clear shell with the character inside; the
// rings under the balls are in the characters' colours, with three white arcs
// that chase round.
#include <cmath>
#include <string>

#include "tools/discgen/MinigameKit.h"

namespace {

using namespace mgkit;

constexpr float kPi = 3.14159265f;
constexpr float kWallLow = -60.0f, kWallHigh = 60.0f;  // collision sides: the balls roll at z 0
constexpr float kKerb = 24.0f;                         // the drawn walls' height

Palette Colours() {
  Palette p("BMG19");
  p.Add("Floor", {28, 34, 80, 255});
  p.Add("Steel", {175, 180, 195, 255});
  p.Add("Rubber", {250, 130, 20, 255});
  p.Add("Lamp", {235, 235, 220, 255});
  p.Add("Glass", {210, 235, 255, 80});
  p.Add("Tan", {180, 125, 70, 255});
  p.Add("Star", {245, 245, 245, 255});
  p.Add("Teal", {0, 125, 125, 255});
  p.Add("Magenta", {205, 0, 165, 255});
  p.Add("Amber", {255, 190, 40, 160});
  p.Add("Glow", {255, 240, 150, 110});
  p.Add("Lane", {45, 55, 120, 255});
  return p;
}

// A locator at (x, y, z) turned to the heading.
NodeDef Placed(const std::string& name, float x, float y, float z, float heading) {
  NodeDef n = Marker(name, {x, y, z});
  return TurnTo(n, heading);
}

// One wall: drawn in steel, and its collision sides under `collision`.
void Wall(NodeDef* drawn, NodeDef* collision, const std::string& name, const Footprint& outline, uint16_t steel) {
  drawn->children.push_back(Prism(name, outline, 0, kKerb, steel));
  collision->children.push_back(Prism(name + "_c", outline, kWallLow, kWallHigh, steel, true));
}

// A flat arc of a ring on the ground, from angle a0 to a1 (heading, radians).
NodeDef Arc(const std::string& name, float inner, float outer, float a0, float a1, float z, uint16_t material) {
  mdl::MeshDef m;
  m.material = material;
  m.flags = 0x01;
  const int steps = 6;
  for (int i = 0; i <= steps; ++i) {
    const float a = a0 + (a1 - a0) * static_cast<float>(i) / steps;
    for (float r : {inner, outer}) {
      m.positions.push_back({r * std::sin(a), r * std::cos(a), z});
      m.normals.push_back({0, 0, 1});
    }
  }
  for (int i = 0; i < steps; ++i) {
    const uint16_t b = static_cast<uint16_t>(2 * i);
    m.triangles.insert(m.triangles.end(), {b, static_cast<uint16_t>(b + 1), static_cast<uint16_t>(b + 3), b,
                                           static_cast<uint16_t>(b + 3), static_cast<uint16_t>(b + 2)});
  }
  NodeDef n = Object(name);
  n.children = {mdl::Mesh(m)};
  return n;
}

NodeDef Table(const Palette& p) {
  const uint16_t steel = p["Steel"];
  NodeDef scene = Object("Table");
  scene.children.push_back(Block("Floor", {0, 30, -2}, {240, 410, 2}, p["Floor"]));
  NodeDef walls = Object("Walls");
  NodeDef collision = Object("master_d_col");
  // The frame, outside the playfield.
  Wall(&walls, &collision, "left", {{-262, -400}, {-240, -400}, {-240, 460}, {-262, 460}}, steel);
  Wall(&walls, &collision, "right", {{240, -400}, {262, -400}, {262, 460}, {240, 460}}, steel);
  Wall(&walls, &collision, "top", {{-262, 440}, {262, 440}, {262, 460}, {-262, 460}}, steel);
  Wall(&walls, &collision, "bottom", {{-262, -400}, {262, -400}, {262, -380}, {-262, -380}}, steel);
  // The top corners turn a ball shot up a lane across the table.
  Wall(&walls, &collision, "corner_l", {{-240, 340}, {-140, 440}, {-240, 440}}, steel);
  Wall(&walls, &collision, "corner_r", {{240, 340}, {240, 440}, {140, 440}}, steel);
  for (int side : {-1, 1}) {
    const float s = static_cast<float>(side);
    const std::string n = side < 0 ? "_l" : "_r";
    auto mirror = [&](Footprint o) {
      if (side > 0)
        for (auto& q : o) q[0] = -q[0];
      if (side > 0) o = Footprint(o.rbegin(), o.rend());  // mirrored, the outline turns the other way
      return o;
    };
    // The kicker lane: its inner wall, its floor under the kicker hole.
    Wall(&walls, &collision, "lane" + n, mirror({{-194, -290}, {-186, -290}, {-186, -20}, {-194, -20}}), steel);
    Wall(&walls, &collision, "lanefloor" + n, mirror({{-240, -290}, {-186, -290}, {-186, -272}, {-240, -272}}), steel);
    // The guide down to the flipper, and the apron under it to the drain.
    Wall(&walls, &collision, "guide" + n, mirror({{-190, -290}, {-110, -290}, {-110, -258}, {-190, -178}}), steel);
    Wall(&walls, &collision, "apron" + n, mirror({{-240, -380}, {-45, -380}, {-45, -372}, {-110, -290}, {-240, -290}}),
         steel);
    // The lane's strip of floor.
    scene.children.push_back(Block("lanestrip" + n, {s * 215, -150, 0.2f}, {24, 130, 0.2f}, p["Lane"]));
  }
  // The drawn frame and walls are one mesh; their collision sides stay apart.
  scene.children.push_back(Joined(walls));
  scene.children.push_back(collision);

  // Where the game's pieces go.
  const float starts[4][2] = {{-180, 280}, {-60, 200}, {60, 200}, {180, 280}};
  for (int i = 0; i < 4; ++i)
    scene.children.push_back(Marker("d_start" + std::to_string(i), {starts[i][0], starts[i][1], 0}));
  scene.children.push_back(Marker("d_flipper_lf", {-95, -275, 0}));
  scene.children.push_back(Marker("d_flipper_rt", {95, -275, 0}));
  scene.children.push_back(Marker("d_bump_a", {-118, -140, 0}));
  scene.children.push_back(Marker("d_bump_b", {118, -140, 0}));
  scene.children.push_back(Marker("d_r_bump_a", {-70, 110, 0}));
  scene.children.push_back(Marker("d_r_bump_b", {70, 110, 0}));
  scene.children.push_back(Placed("d_spinner0", 0, -150, 20, kPi / 2));
  scene.children.push_back(Placed("d_spinner1", -215, -90, 20, kPi / 2));
  scene.children.push_back(Placed("d_spinner2", 215, -90, 20, kPi / 2));
  const float holes[5][2] = {{-215, -240}, {215, -240}, {0, -318}, {0, 300}, {170, 340}};
  for (int i = 0; i < 5; ++i) {
    NodeDef h = Marker("d_b_ho" + std::to_string(i), {holes[i][0], holes[i][1], 0});
    if (i != 2) h.children.push_back(Annulus("hole", {0, 0, 0.3f}, 0, 13, p["Dark"]));
    scene.children.push_back(h);
  }
  for (int g = 0; g < 3; ++g) {
    NodeDef l = Marker("g_lite" + std::to_string(g), {-100.0f + 100.0f * g, g == 1 ? 250.0f : 230.0f, 0.5f});
    l.children.push_back(Annulus("gate", {0, 0, 0}, 0, 12, p["Lamp"]));
    scene.children.push_back(l);
  }
  // The target sets: left facing +x, right facing -x, centre and notes facing down the table.
  for (int k = 0; k < 4; ++k) {
    const std::string i = std::to_string(k);
    scene.children.push_back(Placed("d_l_target" + i, -172, 60.0f + 35.0f * k, 0, kPi / 2));
    scene.children.push_back(Placed("d_c_target" + i, -45.0f + 30.0f * k, 20, 0, kPi));
    scene.children.push_back(Placed("d_r_target" + i, 172, 60.0f + 35.0f * k, 0, 3 * kPi / 2));
    scene.children.push_back(Placed("d_n_target" + i, -90.0f + 60.0f * k, 365, 0, kPi));
    // Each target's light: arrows beside the side sets, notes at the top.
    NodeDef ll = Placed("l_lite" + i, -212, 60.0f + 35.0f * k, 0.5f, kPi / 2);
    ll.children.push_back(Prism("arrow", {{-8, -6}, {8, -6}, {0, 10}}, 0, 0.5f, p["Lamp"]));
    scene.children.push_back(Joined(ll));
    NodeDef rl = Placed("r_lite" + i, 212, 60.0f + 35.0f * k, 0.5f, 3 * kPi / 2);
    rl.children.push_back(Prism("arrow", {{-8, -6}, {8, -6}, {0, 10}}, 0, 0.5f, p["Lamp"]));
    scene.children.push_back(Joined(rl));
    NodeDef note = Marker("note" + i, {-90.0f + 60.0f * k, 412, 0.5f});
    note.children.push_back(Annulus("head", {-3, -5, 0}, 0, 6, p["Lamp"], 12));
    note.children.push_back(Block("stem", {2.5f, 4, 0.3f}, {1.2f, 10, 0.3f}, p["Lamp"]));
    note.children.push_back(Block("flag", {6, 12, 0.3f}, {4, 1.5f, 0.3f}, p["Lamp"]));
    scene.children.push_back(Joined(note));
  }
  // The turntable of the centre lights, four lamps round it.
  NodeDef clite = Marker("d_clite", {0, 160, 0.5f});
  for (int k = 0; k < 4; ++k) {
    const float a = kPi / 2 * k;
    NodeDef lamp = Marker("c_lite" + std::to_string(k), {22 * std::sin(a), 22 * std::cos(a), 0});
    lamp.children.push_back(Annulus("lamp", {0, 0, 0}, 0, 7, p["Lamp"], 12));
    clite.children.push_back(lamp);
  }
  clite.children.push_back(Annulus("hub", {0, 0, 0}, 0, 4, p["Steel"], 12));
  scene.children.push_back(clite);
  for (int side : {-1, 1}) {
    NodeDef b = Marker(side < 0 ? "b_lite_l" : "b_lite_r", {side * 150.0f, -205, 0.5f});
    b.children.push_back(Annulus("speaker", {0, 0, 0}, 4, 10, p["Lamp"], 16));
    scene.children.push_back(b);
    NodeDef a = Marker(side < 0 ? "arrow_lite" : "comet_lite", {side * 215.0f, -40, 0.5f});
    a.children.push_back(Prism("arrow", {{-9, -8}, {9, -8}, {0, 12}}, 0, 0.5f, p["Lamp"]));
    scene.children.push_back(Joined(a));
  }
  NodeDef sun = Marker("sunlite", {0, 300, 0.4f});
  sun.children.push_back(Annulus("sun", {0, 0, 0}, 16, 26, p["Lamp"], 24, p["Amber"]));
  scene.children.push_back(sun);
  NodeDef flame = Marker("flame_lite", {0, -352, 0.5f});
  flame.children.push_back(Prism("flame", {{-14, -6}, {14, -6}, {0, 16}}, 0, 0.5f, p["Rubber"]));
  scene.children.push_back(Joined(flame));
  scene.children.push_back(Marker("d_rsiren", {215, 395, kKerb}));
  scene.children.push_back(Marker("d_field", {0, 300, 0}));
  return scene;
}

// A ball: the clear shell (radius 10, 15 on the table) with the character
// inside, its nose toward +y. Tracks: the start (1.5 s, a little bounce),
// rolling (1 s) and looking about while held (1.6 s).
NodeDef BallFigure(int c, const Palette& p) {
  const uint16_t own = p.Character(c);
  NodeDef rider = Object("Rider");
  rider.children = {Block("Body", {0, 0, -3}, {3, 2.2f, 3.5f}, own), Ball("Head", {0, 0, 3}, 3, own),
                    Block("Nose", {0, 3, 3}, {0.8f, 1, 0.8f}, p["Dark"]), Ball("Shell", {0, 0, -1.5f}, 10, p["Glass"])};
  const std::vector<std::vector<mdl::PQKey>> tracks = {
      Track(1.5f, {{0, 0, 0}, {0, 0, 3}, {0, 0, 0}, {0, 0, 1}, {0, 0, 0}}),
      Track(1.0f, {{0, 0, 0}, {0, 0, 0}}),
      Track(1.6f, {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}, {0, 0.6f, -0.6f})};
  return Animated("BallC" + std::to_string(c), tracks, {rider});
}

// The blade points along +y from its pivot, 60 long; "flip_top" is its lid,
// tinted for the player who owns the flippers.
NodeDef Flipper(const Palette& p) {
  const Footprint blade = {{0, -10}, {7, -7}, {10, 0}, {5, 60}, {0, 64}, {-5, 60}, {-10, 0}, {-7, -7}};
  NodeDef root = Object("Flipper");
  root.children.push_back(Joined(Prism("blade", blade, 0, 12, p["Rubber"])));
  NodeDef top = Object("flip_top");
  Footprint lid;
  for (const auto& q : blade) lid.push_back({q[0] * 0.7f, q[1] * 0.92f + 2});
  top.children.push_back(Prism("lid", lid, 12, 13, p["Lamp"]));
  top = Joined(top);

  root.children.push_back(top);
  return root;
}

// The kicker: a wedge whose long face (facing local +y) kicks; drawn from
// z -20 to 20 because the right kicker is turned over about y. One track:
// the face jumps forward and back.
NodeDef Kicker(const Palette& p) {
  const Footprint wedge = {{-36, 3}, {0, -31}, {36, 3}};
  NodeDef body = Object("Wedge");
  body.children.push_back(Joined(Prism("wedge", wedge, -20, 20, p["Steel"])));
  body.children.push_back(Joined(Prism("face", {{-33, 0}, {33, 0}, {33, 4}, {-33, 4}}, -21, 21, p["Rubber"])));
  body.children.push_back(Prism("main_d_bump", wedge, kWallLow, kWallHigh, p["Steel"], true));
  return Animated("Kicker", {Track(0.3f, {{0, 0, 0}, {0, 5, 0}, {0, 0, 0}})}, {body});
}

NodeDef RoundBumper(const Palette& p) {
  NodeDef root = Object("RoundBumper");
  NodeDef post = Object("post");
  post.children = {Prism("post", CircleFootprint(0, 0, 25), 0, 18, p["Lamp"]),
                   Annulus("cap", {0, 0, 18.5f}, 10, 22, p["Rubber"], 24, p["Lamp"])};
  root.children.push_back(Joined(post));
  root.children.push_back(Prism("main_d_bump", CircleFootprint(0, 0, 25), kWallLow, kWallHigh, p["Lamp"], true));
  return root;
}

// A flap hanging across the lane, hinged along local y: white on one side,
// dark on the other, so a person sees it turn.
NodeDef Spinner(const Palette& p) {
  NodeDef root = Object("Spinner");
  NodeDef centre = Object("center");
  centre.children = {Block("front", {0.8f, 0, 0}, {0.8f, 20, 15}, p["Star"]),
                     Block("back", {-0.8f, 0, 0}, {0.8f, 20, 15}, p["Dark"]),
                     Block("hinge", {0, 0, 0}, {1.5f, 24, 1.5f}, p["Steel"])};
  root.children.push_back(centre);
  return root;
}

// A drop target: a plate 28 wide and 6 deep facing local +y, with its face.
NodeDef Target(const std::string& name, uint16_t plate, const NodeDef& face, const Palette& p) {
  NodeDef root = Object(name);
  root.children.push_back(Block("plate", {0, 0, 13}, {14, 3, 13}, plate));
  root.children.push_back(face);
  root.children.push_back(CollisionBox("target_col", {0, 0, 10}, {14, 3, 50}, p["Steel"]));
  return root;
}

NodeDef Faces(const Palette& p) {
  NodeDef f = Object("face");
  f.children = {Block("eyeL", {-5, 3.3f, 18}, {1.5f, 0.4f, 2}, p["Dark"]), Block("eyeR", {5, 3.3f, 18}, {1.5f, 0.4f, 2}, p["Dark"]),
                Block("mouth", {0, 3.3f, 8}, {6, 0.4f, 1.2f}, p["Dark"])};
  return Joined(f);
}
NodeDef Stars(const Palette& p) {
  NodeDef f = Object("star");
  f.children = {Block("bar", {0, 3.3f, 13}, {8, 0.4f, 1.5f}, p["Rubber"]), Block("post", {0, 3.3f, 13}, {1.5f, 0.4f, 8}, p["Rubber"])};
  return Joined(f);
}
NodeDef Stripes(const Palette& p) {
  NodeDef f = Object("stripes");
  f.children = {Block("s1", {0, 3.3f, 6}, {12, 0.4f, 1.5f}, p["Lamp"]), Block("s2", {0, 3.3f, 13}, {12, 0.4f, 1.5f}, p["Lamp"]),
                Block("s3", {0, 3.3f, 20}, {12, 0.4f, 1.5f}, p["Lamp"])};
  return Joined(f);
}
NodeDef Notes(const Palette& p) {
  NodeDef f = Object("note");
  f.children = {Block("head", {-3, 3.3f, 7}, {3.5f, 0.4f, 2.5f}, p["Lamp"]), Block("stem", {0.5f, 3.3f, 14}, {0.8f, 0.4f, 7}, p["Lamp"])};
  return Joined(f);
}

// The launcher: a cup round the waiting ball and an arrow along local +y
// (the aim), white so that the player's tint shows.
NodeDef Launcher(const Palette& p) {
  NodeDef root = Object("Launcher");
  root.children.push_back(Annulus("cup", {0, 0, 0.6f}, 17, 23, p["Lamp"], 24));
  root.children.push_back(Prism("arrow", {{-4, 24}, {4, 24}, {4, 40}, {9, 40}, {0, 52}, {-9, 40}, {-4, 40}}, 0, 2, p["Lamp"]));
  return Joined(root);
}

// The siren: a post with an amber dome and a beacon that turns once in its
// seven-second track; "siren_glow" is the halo shown while it sounds.
NodeDef Siren(const Palette& p) {
  NodeDef body = Object("SirenBody");
  body.children = {Joined(Prism("post", CircleFootprint(0, 0, 9, 12), 0, 10, p["Steel"])), Ball("dome", {0, 0, 16}, 9, p["Amber"]),
                   Block("beacon", {0, 5, 16}, {3, 4, 3}, p["Rubber"])};
  NodeDef glow = Ball("siren_glow", {0, 0, 16}, 17, p["Glow"]);
  body.children.push_back(glow);
  std::vector<mdl::V3> points(9, mdl::V3{0, 0, 0});
  std::vector<float> headings;
  for (int i = 0; i < 9; ++i) headings.push_back(2 * kPi * static_cast<float>(i) / 8);
  return Animated("Siren", {Track(7.0f, points, headings)}, {body});
}

// The ring under a ball in the character's colour, with the three arcs that
// light in turn.
NodeDef PlayerRing(int c, const Palette& p) {
  NodeDef root = Object("Ring" + std::to_string(c));
  root.children.push_back(Annulus("ring", {0, 0, 0}, 17, 20, p.Character(c), 32));
  for (int k = 1; k <= 3; ++k) {
    const float a0 = 2 * kPi / 3 * (k - 1);
    root.children.push_back(Arc("ring_b" + std::to_string(k), 16.5f, 20.5f, a0, a0 + kPi / 2, 0.3f, p["White"]));
  }
  return root;
}

std::vector<NodeDef> Members() {
  const Palette p = Colours();
  std::vector<NodeDef> m = {Table(p)};
  for (int c = 0; c < 6; ++c) m.push_back(BallFigure(c, p));
  m.push_back(Flipper(p));
  m.push_back(Kicker(p));
  m.push_back(RoundBumper(p));
  m.push_back(Spinner(p));
  m.push_back(Target("LeftTarget", p["Tan"], Faces(p), p));
  m.push_back(Target("CenterTarget", p["Star"], Stars(p), p));
  m.push_back(Target("RightTarget", p["Teal"], Stripes(p), p));
  m.push_back(Target("NoteTarget", p["Magenta"], Notes(p), p));
  m.push_back(Launcher(p));
  m.push_back(Siren(p));
  m.push_back(Annulus("Shadow", {0, 0, 0}, 0, 1, p["Dark"], 16));
  m.push_back(Annulus("ForceField", {0, 0, 0}, 2.5f, 3.5f, p["White"], 24));
  for (int c = 0; c < 6; ++c) m.push_back(PlayerRing(c, p));
  return m;
}

}  // namespace

DISC_FILE("BMG19.vrq", [] { return GraphicsArchive(Colours(), Members()); });
