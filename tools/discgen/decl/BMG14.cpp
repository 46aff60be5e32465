// Dez I' Zed ("BMG14"): a pool of water 50 wide between two wooden banks
// (their tops at z 0), its surface "water_top" over a darker floor
// "water_bottom" 20 below, so that a player who falls in sinks out of sight
// below the far bank. Behind it a night sky with the hundred star beads
// "Dummy_Star00" to "Dummy_Star99", the purple smoke stack at (0, 190), ten
// strings of coloured lights under the names the game scrolls, and two tiki
// torches whose flames "tiki_flame01" and "tiki_flame02" stand at the far
// ends of the banks. The scene carries one still track. The figures C0 to C5
// are 1.7 times the shared figure (the rope hangs at their chests) with six
// tracks: idle 2 s, tug and give 1.5 s (past the 0.75 s the game waits on),
// cheer and despair 1.6 s, daze 2 s. Then the flag on the rope's middle, the
// yellow arrow (pointing down; the game turns it), its glow, the rope piece,
// a star, the rope's shadow, and the splash, spark, fire, chunks and smack
// of the effects.
#include <cstdio>
#include <string>

#include "tools/discgen/MinigameKit.h"

namespace {

using namespace mgkit;

Palette Colours() {
  Palette p("BMG14");
  p.Add("Planks", {150, 100, 55, 255});
  p.Add("Water", {60, 150, 170, 210});
  p.Add("PoolFloor", {20, 55, 70, 255});
  p.Add("PoolWall", {90, 90, 100, 255});
  p.Add("Sky", {20, 25, 60, 255});
  p.Add("Rope", {225, 195, 130, 255});
  p.Add("Arrow", {250, 220, 30, 255});
  p.Add("Glow", {255, 255, 220, 120});
  p.Add("Star", {255, 250, 200, 255});
  p.Add("Shadow", {15, 15, 15, 140});
  p.Add("BulbsA", {250, 200, 40, 255});
  p.Add("BulbsB", {240, 80, 170, 255});
  p.Add("Stack", {110, 90, 130, 255});
  p.Add("Pole", {95, 60, 30, 255});
  p.Add("Flame", {250, 140, 20, 200});
  p.Add("Flag", {220, 30, 30, 255});
  p.Add("Splash", {150, 210, 220, 220});
  p.Add("Smack", {230, 30, 30, 230});
  return p;
}

NodeDef Scene(const Palette& p) {
  std::vector<NodeDef> body = {
      Block("BankLeft", {-112, 0, -12}, {87, 45, 12}, p["Planks"]),
      Block("BankRight", {112, 0, -12}, {87, 45, 12}, p["Planks"]),
      Block("PoolBack", {0, 26, -12}, {25, 1, 12}, p["PoolWall"]),
      Pad("water_top", {0, 0, -1}, 25, p["Water"]),
      Pad("water_bottom", {0, 0, -21}, 25, p["PoolFloor"]),
      Sign("Sky", {0, 240, 100}, 420, 240, p["Sky"]),
      Block("SmokeStack", {0, 190, 70}, {5, 5, 80}, p["Stack"]),
      Block("PoleLeft", {-175, 25, 20}, {1.5f, 1.5f, 20}, p["Pole"]),
      Block("PoleRight", {175, 25, 20}, {1.5f, 1.5f, 20}, p["Pole"]),
      Marker("tiki_flame01", {-175, 25, 42}),
      Marker("tiki_flame02", {175, 25, 42}),
  };
  // The light strings, each a thin bar of bulbs; the game scrolls them by
  // these exact names.
  const struct {
    const char* name;
    V3 c, half;
    const char* mat;
  } lights[] = {
      {"MG14_LIghtsLeft", {-110, 44, 95}, {80, 0.5f, 1}, "BulbsA"},
      {"G14_LIghtsRight", {110, 44, 95}, {80, 0.5f, 1}, "BulbsA"},
      {"MG14_LightStack", {0, 184, 150}, {6, 0.5f, 1}, "BulbsB"},
      {"14_LightStack01", {-6, 184, 110}, {0.6f, 0.5f, 40}, "BulbsB"},
      {"14_LightStack02", {6, 184, 110}, {0.6f, 0.5f, 40}, "BulbsB"},
      {"LightsLeftFront", {-112, -46, -2}, {86, 0.5f, 0.8f}, "BulbsB"},
      {"ightsRightFront", {112, -46, -2}, {86, 0.5f, 0.8f}, "BulbsB"},
      {"MG14_Lights15", {-175, 25, 60}, {0.8f, 0.5f, 15}, "BulbsA"},
      {"MG14_Lights16", {175, 25, 60}, {0.8f, 0.5f, 15}, "BulbsA"},
      {"MG14_Lights17", {0, 60, 125}, {60, 0.5f, 0.8f}, "BulbsA"},
  };
  for (const auto& l : lights) body.push_back(Block(l.name, l.c, l.half, p[l.mat]));
  // The star beads in the sky: rows across it, each a little out of line.
  for (int k = 0; k < 100; ++k) {
    char name[16];
    std::snprintf(name, sizeof name, "Dummy_Star%02d", k);
    const float x = -230.0f + 23.0f * static_cast<float>(k % 20) + static_cast<float>((k * 37) % 11);
    const float z = 100.0f + 24.0f * static_cast<float>(k / 20) + static_cast<float>((k * 53) % 13);
    body.push_back(Marker(name, {x, 225, z}));
  }
  return Animated("Scene", {Still(4.0f)}, body);
}

// The arrow pointing down: a shaft over a stepped head.
NodeDef Arrow(const Palette& p) {
  NodeDef a = Object("XIcon");
  a.children = {Block("Shaft", {0, 0, 4}, {1.6f, 0.5f, 5}, p["Arrow"]),
                Block("HeadWide", {0, 0, -2}, {6, 0.5f, 1.5f}, p["Arrow"]),
                Block("HeadMid", {0, 0, -4.5f}, {3.5f, 0.5f, 1.2f}, p["Arrow"]),
                Block("HeadTip", {0, 0, -6.5f}, {1.2f, 0.5f, 1}, p["Arrow"])};
  return a;
}

std::vector<NodeDef> Members() {
  const Palette p = Colours();
  std::vector<NodeDef> m = {Scene(p)};
  for (NodeDef f : Figures("Puller", p, {2.0f, 1.5f, 1.5f, 1.6f, 1.6f, 2.0f})) {
    for (int d : {0, 5, 10}) f.transform[d] = 1.7f;
    m.push_back(f);
  }
  m.push_back(Sign("Flag", {0, 0, -3}, 2.5f, 3, p["Flag"]));
  m.push_back(Arrow(p));
  m.push_back(Sign("ArrowGlow", {0, -1, 0}, 8, 8, p["Glow"]));
  m.push_back(Block("RopePiece", {0, 0, 0}, {1.6f, 1.2f, 1.2f}, p["Rope"]));
  m.push_back(Ball("Star", {0, 0, 0}, 1.6f, p["Star"]));
  m.push_back(Block("RopeShadow", {0, 0, 0}, {150, 1.5f, 0.05f}, p["Shadow"]));
  m.push_back(Ball("Splash", {0, 0, 0}, 1.5f, p["Splash"]));
  m.push_back(Ball("Spark", {0, 0, 0}, 0.6f, p["BulbsA"]));
  m.push_back(Ball("Fire", {0, 0, 0}, 2.0f, p["Flame"]));
  m.push_back(Block("ChunkTail", {0, 0, 0}, {1.2f, 0.4f, 2}, p["Arrow"]));
  m.push_back(Block("ChunkHead", {0, 0, 0}, {2.5f, 0.4f, 1.2f}, p["Arrow"]));
  m.push_back(Sign("Smack", {0, -1, 0}, 5, 5, p["Smack"]));
  return m;
}

}  // namespace

DISC_FILE("BMG14.vrq", [] { return GraphicsArchive(Colours(), Members()); });
