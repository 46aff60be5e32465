// Razuvivuva Dorad ("BMG06"): the square platform in the water with its four
// corner lights ("TopLeft" ... "BottomRight"), the water layers ("TopWater",
// "MiddleWater", "Ripple"), a fish per character colour with its five tracks
// and its drool points "Dribble01" to "03", the figures C0 to C5 with their
// six tracks and the hand locator "CrabDummy", the crab with its two tracks,
// the slimed crab, and the sprites of the wakes, slime and rings. Every track
// is 1.2 s, past the 0.8 s the players and the fish wait on.
#include <string>

#include "tools/discgen/MinigameKit.h"

namespace {

using namespace mgkit;

constexpr float kTrack = 1.2f;

Palette Colours() {
  Palette p("BMG06");
  p.Add("Deck", {170, 130, 80, 255});
  p.Add("DeepWater", {20, 60, 120, 255});
  p.Add("Water", {40, 110, 170, 160});
  p.Add("Foam", {200, 230, 250, 110});
  p.Add("Crab", {230, 70, 40, 255});
  p.Add("Goo", {150, 200, 60, 230});
  p.Add("Slime", {200, 150, 110, 200});
  p.Add("FishBlue", {50, 90, 230, 255});
  p.Add("FishPurple", {150, 60, 200, 255});
  p.Add("FishGreen", {50, 180, 70, 255});
  p.Add("FishRed", {210, 40, 40, 255});
  p.Add("FishPink", {240, 130, 190, 255});
  p.Add("FishOrange", {250, 150, 30, 255});
  p.Add("Mouth", {90, 20, 30, 255});
  p.Add("Ring", {255, 255, 255, 200});
  return p;
}

NodeDef Scene(const Palette& p) {
  NodeDef root = Object("Scene");
  root.children = {Pad("DeepWater", {0, 0, -30}, 400, p["DeepWater"]), Pad("MiddleWater", {0, 0, -12}, 380, p["Water"]),
                   Pad("TopWater", {0, 0, -6}, 360, p["Water"]), Pad("Ripple", {0, 0, -5}, 340, p["Foam"])};
  return root;
}

// The deck, and a light pad at each player's corner (in player order).
NodeDef Platform(const Palette& p) {
  NodeDef root = Object("Platform");
  root.children.push_back(Block("Deck", {0, 0, -2}, {112, 112, 2}, p["Deck"]));
  const char* const names[4] = {"TopLeft", "TopRight", "BottomLeft", "BottomRight"};
  const float at[4][2] = {{-80, 80}, {80, 80}, {-80, -80}, {80, -80}};
  for (int i = 0; i < 4; ++i) root.children.push_back(Pad(names[i], {at[i][0], at[i][1], 0.1f}, 18, p["White"]));
  return root;
}

// A fish rising from the water at its corner, its mouth towards the middle
// (+y of the model); the drool points sit at the lips.
NodeDef Fish(const std::string& name, const Palette& p, const std::string& colour) {
  NodeDef body = Ball("Body", {0, 0, 40}, 40, p[colour]);
  body.children.push_back(Ball("Mouth", {0, 36, 55}, 14, p["Mouth"]));
  body.children.push_back(Marker("Dribble01", {-10, 48, 60}));
  body.children.push_back(Marker("Dribble02", {0, 50, 62}));
  body.children.push_back(Marker("Dribble03", {10, 48, 60}));
  std::vector<std::vector<PQKey>> tracks;
  for (int t = 0; t < 5; ++t) tracks.push_back(Track(kTrack, {{0, 0, 0}, {0, 0, 2.0f + t}, {0, 0, 0}}));
  return Animated(name, tracks, {body});
}

NodeDef Crab(const Palette& p) {
  NodeDef body = Block("Shell", {0, 0, 2}, {4, 3, 2}, p["Crab"]);
  body.children.push_back(Block("ClawL", {-5, 2, 2}, {1.2f, 1.2f, 1.2f}, p["Crab"]));
  body.children.push_back(Block("ClawR", {5, 2, 2}, {1.2f, 1.2f, 1.2f}, p["Crab"]));
  return Animated("Crab", {Track(kTrack, {{0, 0, 0}, {0, 0, 0.5f}, {0, 0, 0}}),
                           Track(kTrack, {{0, 0, 0}, {0, 0, 1.0f}, {0, 0, 0}, {0, 0, 1.0f}, {0, 0, 0}})},
                  {Joined(body)});
}

std::vector<NodeDef> Members() {
  const Palette p = Colours();
  std::vector<NodeDef> m = {Scene(p)};
  for (const char* c : {"FishBlue", "FishPurple", "FishGreen", "FishRed"}) m.push_back(Fish(c, p, c));
  // Idle, walk, carry, slap, daze, toss; the crab rides above the hands.
  for (NodeDef& f : Figures("Dude", p, {kTrack, kTrack, kTrack, kTrack, kTrack, kTrack},
                            {Marker("CrabDummy", {0, 4, 14})}))
    m.push_back(f);
  m.push_back(Crab(p));
  m.push_back(Pad("Ripple", {0, 0, 0}, 6, p["Foam"]));
  m.push_back(Pad("Spittle", {0, 0, 0}, 2, p["Slime"]));
  m.push_back(Ball("Goo", {0, 0, 2}, 4, p["Goo"]));
  m.push_back(Pad("Splatter", {0, 0, 0}, 2, p["Goo"]));
  m.push_back(Pad("RippleSmall", {0, 0, 0}, 4, p["Foam"]));
  m.push_back(Pad("FxRing", {0, 0, 0}, 9, p["Ring"]));
  m.push_back(Ball("FxHit", {0, 0, 0}, 2, p["Ring"]));
  m.push_back(Pad("FxScoreWave", {0, 0, 0}, 10, p["Ring"]));
  for (const char* c : {"FishPink", "FishOrange"}) m.push_back(Fish(c, p, c));
  m.push_back(Platform(p));
  return m;
}

}  // namespace

DISC_FILE("BMG06.vrq", [] { return GraphicsArchive(Colours(), Members()); });
