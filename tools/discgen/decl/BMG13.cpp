// Ziva Zuvedize ("BMG13"), seen from straight above: a round pool of radius
// 100 in a sand-coloured deck with a white rim; three striped translucent
// water layers ("Water01" to "Water03", which turn) over a dark floor
// ("Water04"); a foam ring over each ring of targets ("Ring01" to "Ring03",
// at radii 30, 58 and 85); four yellow light strips on the deck at the
// view's sides ("MG13_Lights01" to "04") and the pump's place between the
// right two ("Dummy_Pump"). The targets
// are an orange pail, a white toilet with its tank and a black tire, each
// holding a fish ("FishRot" over "FishHead") and a one-second track; the
// figures C0 to C5 have an idle track and a 0.8 s throw (past the 0.3 s the
// throw waits on) and a hand ("Dummy"); a silver ladder, a white cursor the
// game tints, the spinning and the swimming fish (salmon, two tracks), the
// grey shark with its red mouth and two lights, the wake sprite and the pump
// with its two smoke points.
#include <string>

#include "tools/discgen/MinigameKit.h"

namespace {

using namespace mgkit;

constexpr float kPool = 100.0f;

Palette Colours() {
  Palette p("BMG13");
  p.Add("Deck", {205, 180, 130, 255});
  p.Add("Rim", {240, 240, 235, 255});
  p.Add("Floor", {15, 40, 90, 255});
  p.Add("Water", {40, 120, 190, 110});
  p.Add("WaterStripe", {70, 150, 210, 110});
  p.Add("Foam", {230, 245, 255, 200});
  p.Add("Lights", {250, 220, 60, 255});
  p.Add("Pail", {240, 130, 30, 255});
  p.Add("PailInside", {120, 60, 20, 255});
  p.Add("Porcelain", {250, 250, 250, 255});
  p.Add("ToiletWater", {90, 160, 220, 255});
  p.Add("Tire", {30, 30, 30, 255});
  p.Add("Hub", {110, 110, 110, 255});
  p.Add("Fish", {250, 140, 120, 255});
  p.Add("FishFin", {200, 80, 70, 255});
  p.Add("Ladder", {190, 195, 205, 255});
  p.Add("Shark", {120, 130, 140, 255});
  p.Add("Mouth", {200, 30, 40, 255});
  p.Add("Wake", {255, 255, 255, 120});
  p.Add("Pump", {90, 90, 100, 255});
  return p;
}

NodeDef Scene(const Palette& p) {
  NodeDef body = Object("Pool");
  body.children = {Annulus("Deck", {0, 0, 0}, kPool + 4, 420, p["Deck"], 48),
                   Annulus("Rim", {0, 0, 0.2f}, kPool, kPool + 4, p["Rim"], 48),
                   Annulus("Water04", {0, 0, -45}, 0, kPool, p["Floor"], 48),
                   Annulus("Water03", {0, 0, -20}, 0, kPool, p["Water"], 24, p["WaterStripe"]),
                   Annulus("Water02", {0, 0, -10}, 0, kPool, p["Water"], 16, p["WaterStripe"]),
                   Annulus("Water01", {0, 0, -1}, 0, kPool, p["Water"], 12, p["WaterStripe"])};
  const float radii[3] = {30, 58, 85};
  for (int i = 0; i < 3; ++i)
    body.children.push_back(Annulus("Ring0" + std::to_string(i + 1), {0, 0, -0.5f}, radii[i] - 2.5f, radii[i] + 2.5f,
                                    p["Foam"], 24, p["Water"]));
  // The view reaches a little past the pool at its sides: the strips and
  // the pump stand there, clear of the players' ladders.
  const float strips[4][2] = {{-123, 45}, {-123, -45}, {123, 50}, {123, -50}};
  for (int i = 0; i < 4; ++i)
    body.children.push_back(Block("MG13_Lights0" + std::to_string(i + 1), {strips[i][0], strips[i][1], 0.5f},
                                  {2, 16, 0.5f}, p["Lights"]));
  body.children.push_back(Marker("Dummy_Pump", {124, 0, 0}));
  return Animated("Scene", {Still(4.0f)}, {body});
}

// A fish: body, a tail behind it (-y) and a fin on top.
NodeDef FishBody(const std::string& name, const Palette& p, float size) {
  NodeDef f = Ball(name, {0, 0, 0}, 2.5f * size, p["Fish"]);
  f.children.push_back(Block(name + "Tail", {0, -3.2f * size, 0}, {1.8f * size, 1.0f * size, 0.4f * size}, p["FishFin"]));
  f.children.push_back(Block(name + "Fin", {0, 0, 2.4f * size}, {0.4f * size, 1.2f * size, 0.8f * size}, p["FishFin"]));
  return f;
}

// A target: its body, the fish inside it (spun by "FishRot") and a rocking track.
NodeDef Target(const std::string& name, std::vector<NodeDef> body, float fishZ, const Palette& p) {
  NodeDef rot = Object("FishRot");
  NodeDef head = FishBody("FishHead", p, 0.9f);
  head.Translate(0, 0, fishZ);
  rot.children = {head};
  body.push_back(rot);
  return Animated(name, {Track(1.0f, {{0, 0, 0}, {0, 0, 0.6f}, {0, 0, 0}})}, body);
}

NodeDef Pail(const Palette& p) {
  return Target("Pail",
                {Ball("PailBody", {0, 0, 0}, 6, p["Pail"]), Annulus("PailTop", {0, 0, 5}, 4, 6.5f, p["Pail"], 24),
                 Annulus("PailInside", {0, 0, 3}, 0, 4, p["PailInside"], 24)},
                5.5f, p);
}

NodeDef Toilet(const Palette& p) {
  NodeDef porcelain = Object("Porcelain");
  porcelain.children = {Block("Bowl", {0, 0, 2}, {5.5f, 6.5f, 3}, p["Porcelain"]),
                        Block("Tank", {0, 8, 6}, {5.5f, 2.5f, 6}, p["Porcelain"])};
  return Target("Toilet",
                {Joined(porcelain),
                 Annulus("Water", {0, -0.5f, 5.1f}, 0, 4, p["ToiletWater"], 24)},
                6.0f, p);
}

NodeDef Tire(const Palette& p) {
  return Target("Tire",
                {Annulus("Tread", {0, 0, 2}, 5, 10, p["Tire"], 32), Annulus("Hub", {0, 0, 0.5f}, 0, 5, p["Hub"], 24)},
                2.5f, p);
}

NodeDef Ladder(const Palette& p) {
  NodeDef l = Object("Ladder");
  l.children = {Block("RailL", {-5, 0, 1}, {1, 11, 1}, p["Ladder"]), Block("RailR", {5, 0, 1}, {1, 11, 1}, p["Ladder"])};
  for (int i = 0; i < 4; ++i)
    l.children.push_back(Block("Rung" + std::to_string(i), {0, -8.0f + 5.3f * static_cast<float>(i), 1.5f},
                               {4.5f, 0.8f, 0.8f}, p["Ladder"]));
  return Joined(l);
}

// A ring with a cross; white, for the game to tint in the player's colour.
NodeDef Cursor(const Palette& p) {
  NodeDef c = Annulus("Cursor", {0, 0, 0}, 14, 20, p["White"], 24);
  c.children.push_back(Block("CrossX", {0, 0, 0}, {10, 1.5f, 1}, p["White"]));
  c.children.push_back(Block("CrossY", {0, 0, 0}, {1.5f, 10, 1}, p["White"]));
  return Joined(c);
}

NodeDef SwimFish(const Palette& p) {
  // Swimming wiggles side to side; held it twitches.
  return Animated("SwimFish",
                  {Track(1.0f, {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}, {0.3f, -0.3f, 0.3f}),
                   Track(1.0f, {{0, 0, 0}, {0, 0, 0.5f}, {0, 0, 0}}, {0, 0.15f, 0})},
                  {FishBody("SwimBody", p, 1.5f)});
}

NodeDef Shark(const Palette& p) {
  NodeDef body = Ball("SharkBody", {0, 0, 0}, 12, p["Shark"]);
  body.children.insert(body.children.end(), {Ball("Mouth", {0, 0, 10}, 6, p["Mouth"]), Block("SharkFin", {0, -8, 12}, {1, 4, 5}, p["Shark"]),
                   Ball("Light01", {-6, 5, 9}, 2, p["Lights"]), Ball("Light02", {6, 5, 9}, 2, p["Lights"])});
  // Track 0 lies low under water, track 1 opens up above it.
  return Animated("Shark", {Track(2.0f, {{0, 0, -5}, {0, 0, -6}, {0, 0, -5}}), Track(2.0f, {{0, 0, 0}, {0, 0, 2}, {0, 0, 0}})},
                  {body});
}

NodeDef Pump(const Palette& p) {
  NodeDef pump = Block("Pump", {0, 0, 12}, {6, 6, 12}, p["Pump"]);
  pump.children.insert(pump.children.end(), {Ball("PumpTop", {0, 0, 25}, 4, p["Hub"]),
                                             Marker("Dummy_Smoke01", {-4, 0, 30}), Marker("Dummy_Smoke02", {4, 0, 30})});
  return pump;
}

std::vector<NodeDef> Members() {
  const Palette p = Colours();
  std::vector<NodeDef> m = {Scene(p)};
  for (NodeDef& f : Figures("Dude", p, {2.0f, 0.8f}, {Marker("Dummy", {3, 3, 13})})) m.push_back(f);
  m.push_back(Pail(p));
  m.push_back(Toilet(p));
  m.push_back(Tire(p));
  m.push_back(Ladder(p));
  m.push_back(Cursor(p));
  m.push_back(FishBody("BoomFish", p, 1.5f));
  m.push_back(SwimFish(p));
  m.push_back(FishBody("FlopFish", p, 1.0f));  // not loaded
  m.push_back(Pad("Wake", {0, 0, 0}, 0.5f, p["Wake"]));
  m.push_back(Shark(p));
  m.push_back(Pump(p));
  return m;
}

}  // namespace

DISC_FILE("BMG13.vrq", [] { return GraphicsArchive(Colours(), Members()); });
