// The board's archives. "BBoard" groups 0 to 13 hold the pieces of the
// fourteen characters (member 0 the material list, member 1 the piece: an
// animation controller whose tracks 0 to 18 are the walk, turn, idle, react
// and duel animations, with the "CB" node the camera follows and the "Cube"
// the game hides); group 14 the common board objects (material list, the
// direction arrow, the tile cursor and the happy, nasty and neutral rings).
// "BBoard0" to "BBoard4" hold each deck's tiles, doormats, ship and ocean.
// Every kind has its own colour and shape so that a board can be read from a
// screenshot; each deck has its own floor and wall colours.
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "tools/discgen/Disc.h"
#include "tools/discgen/decl/BoardModels.h"
#include "tools/model/ModelWriter.h"
#include "tools/vrq/VrqWriter.h"

namespace {

using namespace mdl;
using boardmodels::Block;
using boardmodels::Colour;

constexpr float kHalf = 18.0f;  // half a square

vrq::Member Stream(const std::vector<uint8_t>& bytes) {
  vrq::Member m;
  m.type = 11;  // a stream member
  m.packing = vrq::Packing::Chunked;
  m.data = bytes;
  return m;
}

MaterialListDef Colours(const std::string& name, const std::vector<Colour>& colours) {
  MaterialListDef d;
  d.name = name;
  boardmodels::AddColours(d, colours);
  return d;
}

// ---- Pieces

struct PIECELOOK {
  Colour body;
  Colour hat;
  float width, height;  // half sizes of the body
  int hat_shape;        // 0 flat cap, 1 tall hat, 2 crest
};

const PIECELOOK kPieces[14] = {
    {{"B", 0.9f, 0.15f, 0.15f}, {"H", 1, 1, 1}, 6, 13, 0},       {{"B", 0.15f, 0.4f, 0.95f}, {"H", 1, 0.9f, 0.2f}, 6, 14, 1},
    {{"B", 0.15f, 0.8f, 0.2f}, {"H", 0.3f, 0.2f, 0.1f}, 7, 12, 2}, {{"B", 0.95f, 0.85f, 0.1f}, {"H", 0.1f, 0.1f, 0.6f}, 5, 15, 0},
    {{"B", 0.7f, 0.2f, 0.85f}, {"H", 1, 0.6f, 0.1f}, 8, 11, 1},   {{"B", 1.0f, 0.55f, 0.1f}, {"H", 0.1f, 0.5f, 0.1f}, 6, 13, 2},
    {{"B", 0.5f, 0.5f, 0.5f}, {"H", 0.9f, 0.2f, 0.6f}, 7, 13, 0}, {{"B", 0.3f, 0.9f, 0.9f}, {"H", 0.5f, 0.1f, 0.1f}, 6, 12, 1},
    {{"B", 0.6f, 0.4f, 0.2f}, {"H", 0.9f, 0.9f, 0.5f}, 7, 14, 2}, {{"B", 0.95f, 0.5f, 0.7f}, {"H", 0.2f, 0.2f, 0.2f}, 6, 12, 0},
    {{"B", 0.2f, 0.2f, 0.2f}, {"H", 0.9f, 0.1f, 0.1f}, 8, 15, 1}, {{"B", 0.4f, 0.6f, 0.1f}, {"H", 0.8f, 0.8f, 0.8f}, 7, 13, 2},
    {{"B", 1.0f, 1.0f, 1.0f}, {"H", 0.9f, 0.5f, 0.1f}, 8, 14, 0}, {{"B", 0.35f, 0.2f, 0.55f}, {"H", 0.4f, 0.9f, 0.4f}, 6, 11, 1},
};

// Model seconds of each track; the board plays pieces at half speed.
const float kTrackSeconds[19] = {1.0f, 0.25f, 0.25f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 1.0f, 1.0f,
                                 0.5f, 1.0f, 1.0f, 1.0f, 1.0f, 0.5f, 0.5f, 0.5f, 0.5f};

// The walk tracks carry the piece one square forward (+y) in the model.
bool IsWalkTrack(int t) { return t >= 3 && t <= 7; }

NodeDef Piece(int c) {
  const PIECELOOK& look = kPieces[c];
  const std::string n = "C" + std::to_string(c);
  NodeDef root = Object(n);
  root.type = NODE_ANIMCONTROL;
  root.rate = 30;
  NodeDef body;
  body.type = NODE_ANIM;
  body.name = n + "Body";
  body.trackKind = 0;
  for (int t = 0; t < 19; ++t) {
    const float end = kTrackSeconds[t];
    const float forward = IsWalkTrack(t) ? 36.0f : 0.0f;
    body.pqTracks.push_back({{0, {0, 0, 0}, {0, 0, 0, 1}},
                             {end / 2, {0, forward / 2, IsWalkTrack(t) ? 0.0f : 2.0f}, {0, 0, 0, 1}},
                             {end, {0, forward, 0}, {0, 0, 0, 1}}});
  }
  // Sized to stand out on a square of 36.
  const float h = look.height * 1.4f;
  const float w = look.width * 1.4f;
  body.children = {Block(n + "Torso", 0, 0, w, w, h, 0)};
  // A nose towards the piece's front, so that its facing shows.
  NodeDef nose = Block(n + "Nose", 0, w + 2, 3, 3, 3, 1);
  nose.Translate(0, 0, h * 1.4f);
  // Hats smaller than the body, so that the body's colour shows from above.
  NodeDef hat = look.hat_shape == 0   ? Block(n + "Cap", 0, 0, w * 0.6f, w * 0.6f, 3, 1)
                : look.hat_shape == 1 ? Block(n + "Tall", 0, 0, w * 0.4f, w * 0.4f, 8, 1)
                                      : Block(n + "Crest", 0, 0, w * 0.25f, w, 3, 1);
  hat.Translate(0, 0, 2 * h);
  NodeDef cb = Object("CB");
  cb.Translate(0, 0, 2 * h + 8);
  // The game hides this: a bright block that must never show.
  NodeDef cube = Block("Cube", 0, 0, 3, 3, 3, 2);
  cube.Translate(0, 0, 2 * h + 20);
  body.children.push_back(nose);
  body.children.push_back(hat);
  body.children.push_back(cb);
  body.children.push_back(cube);
  root.children = {body};
  return root;
}

vrq::Group PieceGroup(int c) {
  const std::string list = "BBoardC" + std::to_string(c);
  const PIECELOOK& look = kPieces[c];
  vrq::Group g;
  g.members.push_back(Stream(WriteMaterialList(Colours(list, {look.body, look.hat, {"Cube", 1, 0, 1}}))));
  g.members.push_back(Stream(WriteModel(list, Piece(c))));
  return g;
}

// ---- The common objects

enum : uint16_t { kArrow, kArrowBead, kHappy, kNasty, kNeutral, kTileCursor };

// One chevron pointing north, its tip at (0, tip): two bars meeting at right
// angles.
NodeDef Chevron(const char* name, float tip) {
  constexpr float kCos45 = 0.70710678f, kArm = 6.5f;
  NodeDef root = Object(name);
  for (int side : {-1, 1}) {
    NodeDef arm = Block(std::string(name) + (side < 0 ? "L" : "R"), 0, 0, kArm, 1.8f, 1, kArrow);
    // The left arm runs south-west from the tip, the right one south-east.
    arm.transform[0] = kCos45;
    arm.transform[1] = -side * kCos45;
    arm.transform[4] = side * kCos45;
    arm.transform[5] = kCos45;
    arm.Translate(side * (kArm - 1.8f) * kCos45, tip - (kArm - 1.8f) * kCos45 - 1.8f, 0);
    root.children.push_back(arm);
  }
  return root;
}

NodeDef Arrow() {
  NodeDef root = Object("BArrow");
  // Three chevrons pointing north over the next square (the arrow stands 12
  // out from the cursor's square, the next square's centre 24 beyond that).
  const char* const names[3] = {"BaseArrow", "MidArrow", "TopArrow"};
  for (int i = 0; i < 3; ++i) root.children.push_back(Chevron(names[i], 22 + 7 * i));
  // The steps left lie flat over a dark tile just short of the chevrons (the
  // game draws the number in the arrow's colour, which the tile takes on
  // darkened), so that the number reads against it. The game places the
  // number by the bead's place in this model, 1.5 above it, but in the
  // arrow's frame, which lies 2 below the model: the tile stands under that,
  // over the chevrons' tops.
  NodeDef bead = Object("bead_rollnumber");
  bead.Translate(0, 11, 4);
  NodeDef tile = Block("BeadTile", 0, 0, 7.5f, 6.5f, 0.4f, kArrowBead);
  tile.Translate(0, 0, -2.5f);
  bead.children = {tile};
  root.children.push_back(bead);
  return root;
}

// A ring round a square: the base shape shows always, the three rings by the
// cursor's state. Happy: green corners; nasty: a red cross; neutral: a white
// frame (tinted by the door's colour).
NodeDef Ring(const std::string& n, uint16_t m, int look) {
  NodeDef root = Object(n);
  if (look == 0)
    for (int sx : {-1, 1})
      for (int sy : {-1, 1}) {
        NodeDef corner = Block(n + "C", sx * 13.0f, sy * 13.0f, 3, 3, 0.3f, m);
        root.children.push_back(corner);
      }
  if (look == 1) {
    root.children.push_back(Block(n + "X1", 0, 0, 12, 1.5f, 0.3f, m));
    root.children.push_back(Block(n + "X2", 0, 0, 1.5f, 12, 0.3f, m));
  }
  const float halves[3] = {16.5f, 13, 10};
  for (int i = 0; i < 3; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "Bcursor0%d", i + 1);
    NodeDef ring = Object(name);
    const float h = halves[i];
    ring.children = {Block("N", 0, h - 1, h, 1, 0.3f, m), Block("S", 0, -h + 1, h, 1, 0.3f, m),
                     Block("E", h - 1, 0, 1, h, 0.3f, m), Block("W", -h + 1, 0, 1, h, 0.3f, m)};
    root.children.push_back(ring);
  }
  return root;
}

vrq::Group CommonGroup() {
  const std::string list = "BBoardCommon";
  vrq::Group g;
  g.members.push_back(Stream(WriteMaterialList(Colours(
      list, {{"Arrow", 1, 1, 1}, {"Bead", 0.12f, 0.12f, 0.14f}, {"Happy", 0.1f, 0.95f, 0.2f}, {"Nasty", 1, 0.1f, 0.1f},
             {"Neutral", 1, 1, 1}, {"Tile", 1, 1, 0.6f}}))));
  g.members.push_back(Stream(WriteModel(list, Arrow())));
  g.members.push_back(Stream(WriteModel(list, Block("BTileCursor", 0, 0, 12, 12, 0.3f, kTileCursor))));
  g.members.push_back(Stream(WriteModel(list, Ring("BCursorHappy", kHappy, 0))));
  g.members.push_back(Stream(WriteModel(list, Ring("BCursorNasty", kNasty, 1))));
  g.members.push_back(Stream(WriteModel(list, Ring("BCursorNeutral", kNeutral, 2))));
  return g;
}

// ---- Decks

struct DECKLOOK {
  Colour floor, wall;
};
const DECKLOOK kDecks[5] = {
    {{"Floor", 0.85f, 0.75f, 0.55f}, {"Wall", 0.55f, 0.3f, 0.15f}},
    {{"Floor", 0.75f, 0.85f, 0.7f}, {"Wall", 0.2f, 0.45f, 0.3f}},
    {{"Floor", 0.8f, 0.8f, 0.9f}, {"Wall", 0.3f, 0.3f, 0.6f}},
    {{"Floor", 0.9f, 0.7f, 0.7f}, {"Wall", 0.6f, 0.2f, 0.25f}},
    {{"Floor", 0.9f, 0.9f, 0.7f}, {"Wall", 0.45f, 0.4f, 0.15f}},
};

// The deck list's materials, in this order.
enum : uint16_t { kFloor, kFloorEdge, kWall0, kDoorFrame = kWall0 + 7, kDoorLeaf, kAtm, kCornerPost, kRoom, kMat0,
                  kHull = kMat0 + 6, kRailWhite, kRailRed, kExtra, kNumDeckMaterials };

std::vector<Colour> DeckColours(int d) {
  const DECKLOOK& l = kDecks[d];
  std::vector<Colour> c = {l.floor, {"FloorEdge", l.floor.r * 0.7f, l.floor.g * 0.7f, l.floor.b * 0.7f}};
  for (int w = 0; w < 7; ++w) {
    const float f = 0.7f + 0.1f * w;
    c.push_back({"Wall", l.wall.r * f, l.wall.g * f, l.wall.b * f});
  }
  const std::vector<Colour> rest = {
      {"DoorFrame", 0.25f, 0.15f, 0.05f}, {"DoorLeaf", 1, 1, 1}, {"Atm", 0.1f, 0.7f, 0.3f},
      {"Post", 0.2f, 0.2f, 0.2f}, {"Room", 0.25f, 0.22f, 0.2f},
      {"Mat0", 0.9f, 0.15f, 0.15f}, {"Mat1", 0.15f, 0.4f, 0.95f}, {"Mat2", 0.15f, 0.8f, 0.2f},
      {"Mat3", 0.95f, 0.85f, 0.1f}, {"Mat4", 0.7f, 0.2f, 0.85f}, {"Mat5", 1.0f, 0.55f, 0.1f},
      {"Hull", 0.45f, 0.25f, 0.1f}, {"RailWhite", 1, 1, 1}, {"RailRed", 0.85f, 0.1f, 0.1f}, {"Extra", 1, 0.4f, 0.8f}};
  c.insert(c.end(), rest.begin(), rest.end());
  for (size_t i = 0; i < c.size(); ++i) {
    static char names[64][24];
    std::snprintf(names[i], sizeof names[i], "%s%zu", c[i].name, i);
    c[i].name = names[i];
  }
  return c;
}

// A floor plank with a darker edge; every walkable tile stands on one.
std::vector<NodeDef> FloorParts(const std::string& n) {
  return {Block(n + "Edge", 0, 0, kHalf, kHalf, 0.4f, kFloorEdge), Block(n + "Plank", 0, 0, kHalf - 1.5f, kHalf - 1.5f, 0.5f, kFloor)};
}

NodeDef Tile(const std::string& n, std::vector<NodeDef> parts) {
  NodeDef root = Object(n);
  root.children = std::move(parts);
  return root;
}

// Walls stand along the tile's north edge (a turn puts them on the others).
NodeDef WallStrip(const std::string& n, uint16_t m) { return Block(n, 0, kHalf - 2.5f, kHalf, 2.5f, 12, m); }

NodeDef DeckTile(int model, const std::string& n) {
  std::vector<NodeDef> p = FloorParts(n);
  switch (model) {
    case 0: break;  // floor
    case 1: case 2: case 3: case 4: case 5: case 6: case 7: {
      p.push_back(WallStrip(n + "Wall", static_cast<uint16_t>(kWall0 + model - 1)));
      // Each wall model carries its own number of studs, so the kinds differ in shape too.
      for (int s = 0; s < model; ++s)
        p.push_back(Block(n + "Stud", -kHalf + 4 + 5 * s, kHalf - 5.5f, 1.2f, 0.8f, 8, kDoorFrame));
      // The third wall has the place its bubbles rise from, on deck 2.
      if (model == 3) {
        NodeDef bubbles = Object("BUBBLES");
        bubbles.Translate(0, kHalf - 2.5f, 24);
        p.push_back(bubbles);
      }
      break;
    }
    case 8: {  // door
      p.push_back(Block(n + "PostL", -14, kHalf - 2.5f, 4, 2.5f, 22, kDoorFrame));
      p.push_back(Block(n + "PostR", 14, kHalf - 2.5f, 4, 2.5f, 22, kDoorFrame));
      NodeDef leaf = Block("DOOR", 0, kHalf - 2, 10, 1.5f, 20, kDoorLeaf);
      p.push_back(leaf);
      break;
    }
    case 9:  // cash machine
      p.push_back(WallStrip(n + "Wall", kWall0));
      p.push_back(Block(n + "Atm", 0, kHalf - 7, 9, 4, 16, kAtm));
      break;
    case 10:  // corner: walls north and east
      p.push_back(WallStrip(n + "WallN", kWall0 + 2));
      p.push_back(Block(n + "WallE", kHalf - 2.5f, 0, 2.5f, kHalf, 12, kWall0 + 2));
      break;
    case 11:  // inner corner: a post where two walls meet, north-east
      p.push_back(Block(n + "Post", kHalf - 2.5f, kHalf - 2.5f, 2.5f, 2.5f, 12, kCornerPost));
      break;
    case 12:  // a solid room block
      return Tile(n, {Block(n + "Room", 0, 0, kHalf, kHalf, 16, kRoom)});
  }
  return Tile(n, p);
}

// The railing of the ship along a tile's north edge, alternating colours.
NodeDef Railing(const std::string& n, uint16_t m) {
  return Tile(n, {Block(n + "Deck", 0, 0, kHalf, kHalf, 0.5f, kHull), Block(n + "Rail", 0, kHalf - 4, kHalf, 1.5f, 9, m),
                  Block(n + "Post", 0, kHalf - 4, 2, 2, 12, m)});
}

vrq::Group DeckGroup0(int d) {
  const std::string list = "BBoardDeck" + std::to_string(d);
  vrq::Group g;
  g.members.push_back(Stream(WriteMaterialList(Colours(list, DeckColours(d)))));
  for (int m = 0; m < 13; ++m) g.members.push_back(Stream(WriteModel(list, DeckTile(m, "T" + std::to_string(m)))));
  for (int c = 0; c < 6; ++c)
    g.members.push_back(
        Stream(WriteModel(list, Tile("Mat" + std::to_string(c), {Block("MatRug", 0, 6, 13, 5, 0.4f, kMat0 + c)}))));
  // The bow reaches out east of the board, the stern west of it.
  g.members.push_back(Stream(WriteModel(list, Tile("ShipFront", {Block("Bow", 54, 18, 72, 250, 3, kHull),
                                                                 Block("Tip", 140, 18, 20, 120, 3, kHull)}))));
  g.members.push_back(Stream(WriteModel(list, Tile("ShipBack", {Block("Stern", -36, 18, 54, 290, 3, kHull)}))));
  g.members.push_back(Stream(WriteModel(list, Railing("Rail1", kRailWhite))));
  g.members.push_back(Stream(WriteModel(list, Railing("Rail2", kRailRed))));
  g.members.push_back(Stream(WriteModel(list, boardmodels::Animated("Extra", {Block("Flag", 0, 10, 2, 6, 4, kExtra)}))));
  return g;
}

// The sea: the deck's blue with a light crest every quarter of the tile, so
// that the board's scroll of the ocean's texture shows as waves rolling by.
MaterialListDef Sea(const std::string& name, int d) {
  MaterialListDef list;
  list.name = name;
  std::vector<Rgba> px(16 * 16);
  const Rgba deep = {13, static_cast<uint8_t>(64 + 10 * d), 140, 255}, crest = {120, 190, 235, 255};
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) px[y * 16 + x] = (y + (x / 8)) % 4 == 0 ? crest : deep;
  list.textures.push_back(MakeTexture(name + "Waves", TEX_RGBA8, px, 16, 16));
  LayerDef waves;
  waves.textures = {0};
  list.materials.push_back({name + "Sea", {waves}});
  return list;
}

vrq::Group DeckGroup1(int d) {
  const std::string list = "BBoardSea" + std::to_string(d);
  vrq::Group g;
  g.members.push_back(Stream(WriteMaterialList(Sea(list, d))));
  NodeDef ocean = Object("Ocean");
  ocean.children = {Mesh(Quad(0, 0, 0, 90, 0))};
  g.members.push_back(Stream(WriteModel(list, ocean)));
  return g;
}

discgen::Bytes Deck(int d) {
  std::vector<uint8_t> out;
  vrq::WriteArchive({DeckGroup0(d), DeckGroup1(d)}, vrq::Layout{}, &out);
  return out;
}

}  // namespace

#define BOARD_PIECE(c) DISC_GROUP("BBoard.vrq", c, [] { return PieceGroup(c); })
BOARD_PIECE(0);
BOARD_PIECE(1);
BOARD_PIECE(2);
BOARD_PIECE(3);
BOARD_PIECE(4);
BOARD_PIECE(5);
BOARD_PIECE(6);
BOARD_PIECE(7);
BOARD_PIECE(8);
BOARD_PIECE(9);
BOARD_PIECE(10);
BOARD_PIECE(11);
BOARD_PIECE(12);
BOARD_PIECE(13);
DISC_GROUP("BBoard.vrq", 14, CommonGroup);
DISC_FILE("BBoard0.vrq", [] { return Deck(0); });
DISC_FILE("BBoard1.vrq", [] { return Deck(1); });
DISC_FILE("BBoard2.vrq", [] { return Deck(2); });
DISC_FILE("BBoard3.vrq", [] { return Deck(3); });
DISC_FILE("BBoard4.vrq", [] { return Deck(4); });
