// The shared builders of the minigames' test archives ("BMG00" to "BMG29"):
// a palette of plain colours (with the six characters' colours), simple
// shapes, animation tracks of a given length, the six character figures, a
// collision box and a ramp, and the archive itself. A minigame's declaration
// (decl/BMG00.cpp ...) lists its members with these, in the order of its
// archive enum; look here before writing a builder of your own.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "tools/discgen/Disc.h"
#include "tools/model/ModelWriter.h"

namespace mgkit {

using mdl::NodeDef;
using mdl::PQKey;
using mdl::Rgba;
using mdl::V3;
using mdl::Object;

// The material list of one archive: every material a plain colour, looked up
// by name. "Char0" to "Char5" (the characters' own colours, as the game
// tints them), "White", "Dark" and "Grey" are always there.
class Palette {
 public:
  explicit Palette(const std::string& archive);
  // Adds a colour (alpha below 255 draws translucent); returns its material.
  uint16_t Add(const std::string& name, Rgba colour);
  // A material of moving bands: `frames` textures of stripes of the two
  // colours, each frame the stripes shifted one step along u. The game picks
  // the frame by the object's texture position (MGB_ScrollTexture), so a
  // scrolled beam, flame or water is seen to run. Translucent when a colour's
  // alpha is below 255.
  uint16_t AddScrolling(const std::string& name, Rgba a, Rgba b, int frames = 8);
  uint16_t operator[](const std::string& name) const;
  uint16_t Character(int character) const;
  const mdl::MaterialListDef& List() const { return list_; }
  const std::string& Name() const { return list_.name; }

 private:
  mdl::MaterialListDef list_;
  std::map<std::string, uint16_t> index_;
};

// The game's colour of a playable character (0 to 5), 0..255.
Rgba CharacterColour(int character);

// ---- Shapes. Sizes are half sizes; everything is centred on c.
mdl::MeshDef BallMesh(V3 c, float radius, uint16_t material);  // a 32-face ball
NodeDef Ball(const std::string& name, V3 c, float radius, uint16_t material);
// A beach ball about the origin: four segments round its z axis in two
// colours by turns, so that a rolling or turning ball is seen to turn.
NodeDef StripedBall(const std::string& name, float radius, uint16_t material, uint16_t stripeMaterial);
NodeDef Block(const std::string& name, V3 c, V3 half, uint16_t material);
// Parts of one colour as one mesh, in the first part's material: every mesh
// is a draw in every view, so the parts of a prop that never move apart and
// share a colour are best drawn as one.
mdl::MeshDef MergeMeshes(const std::vector<mdl::MeshDef>& parts);
// Many boxes of one material in one mesh, drawn at the cost of one block: a
// scene's repeated pieces (stalls, stripes, kerbs). Each box is {centre, half}.
NodeDef Blocks(const std::string& name, const std::vector<std::array<V3, 2>>& boxes, uint16_t material);
// An empty object: a locator the game finds by name and reads the place of.
NodeDef Marker(const std::string& name, V3 at);
// A flat sign standing upright, facing the -y camera of most minigames.
NodeDef Sign(const std::string& name, V3 c, float halfX, float halfZ, uint16_t material);
// A flat square on the ground (shadows, pads), facing up.
NodeDef Pad(const std::string& name, V3 c, float half, uint16_t material);

// A flat ring on the ground facing up, from the inner to the outer radius
// (an inner radius of 0 makes a disc), in `segments` pieces; with a second
// material every other piece takes it, so that a turning ring is seen to turn.
NodeDef Annulus(const std::string& name, V3 c, float inner, float outer, uint16_t material, int segments = 32,
                int stripeMaterial = -1);

// ---- Animation. An animated member is an animation controller over one
// animated node that carries the body; each track is a list of keys in
// seconds, and a track's length is its last key's time.
NodeDef Animated(const std::string& name, std::vector<std::vector<PQKey>> tracks, std::vector<NodeDef> body);
// A track of the given length that moves along the points (evenly in time)
// and turns about z through the headings (radians, one per point or none).
std::vector<PQKey> Track(float seconds, const std::vector<V3>& points, const std::vector<float>& headings = {});
// A track that stands still for the given length.
std::vector<PQKey> Still(float seconds);

// ---- Figures: the character's figure (a body and a head, one mesh, and a
// nose showing its heading +y, in its colour), animated with one track per length given: a
// bob for each track, so a person sees it play. `extras` ride on the body
// (a hand's locator, a held prop).
NodeDef Figure(const std::string& name, int character, const Palette& palette, const std::vector<float>& trackSeconds,
               const std::vector<NodeDef>& extras = {});
// The six figures C0 to C5, one per playable character, in order.
std::vector<NodeDef> Figures(const std::string& prefix, const Palette& palette, const std::vector<float>& trackSeconds,
                             const std::vector<NodeDef>& extras = {});

// ---- Collision meshes (the engine's queries walk every mesh under a root,
// but read only meshes written for collision, as these two are): a closed
// box, and a ramp rising along +y from `low` to `high` height.
NodeDef CollisionBox(const std::string& name, V3 c, V3 half, uint16_t material);
NodeDef Ramp(const std::string& name, V3 c, float halfX, float halfY, float low, float high, uint16_t material);

// A bowl: the lower part of the sphere of the given radius about c, from its
// bottom up to `maxAngle` (radians from straight down), facing inward, so a
// ray from above meets its floor and a camera above sees its inside.
NodeDef Bowl(const std::string& name, V3 c, float radius, float maxAngle, uint16_t material);

// A vertical band around an ellipse of radii rx and ry about c, from height
// zLow to zHigh, its faces towards the inside (a pool's shore, an arena's
// wall; drawn from both sides), in `segments` pieces; with a second material
// every other piece takes it, so that a camera turning inside it sees it turn.
// A cap of 1 closes its top with a flat ellipse (a pillar's top); outward
// turns the faces' normals out, for a column seen from outside.
NodeDef Tube(const std::string& name, V3 c, float rx, float ry, float zLow, float zHigh, uint16_t material,
             int segments = 32, int stripeMaterial = -1, int cap = 0, int outward = 0);
// The same shape with every mesh written for collision (the queries read
// only those): Collidable(Tube(...)) makes a wall a sweep meets.
NodeDef Collidable(NodeDef node);
// The same node with every mesh under it written without normals: the engine
// draws such a mesh unlit, in its material's (or the game's tint's) full
// colour. For the few things a person must read at a glance whatever light
// a minigame's table gives its scene: a marker line, a player's colour patch.
NodeDef Unlit(NodeDef node);
// The meshes of the parts (placed by their nodes' transforms) joined into one
// object with one mesh per material: what is drawn many times (a particle's
// model, a prop in several views) costs one draw per colour, not one per
// part. The parts' names and markers are not kept.
NodeDef Merged(const std::string& name, const std::vector<NodeDef>& parts);
// The same node (its name and its own transform kept) with everything under
// it joined into one mesh per material, for a prop of pieces the game never
// finds, moves or colours one by one. Each joined mesh holds its pieces last
// first, the order in which the engine drew them as meshes of their own, so
// that where two pieces' faces coincide the same one shows. Translucent
// pieces (and a prop the game fades) are sorted as one mesh: join those only
// where they never overlap on the screen.
NodeDef Joined(NodeDef node);

// ---- A maze of straight corridors between points (z up, floor at z 0):
// each link a corridor of the half width, each point a round junction of
// the radius. `floor` is the walkway, `walls` the visible walls standing
// along every edge of the walkway, `collision` the same walls as collidable
// meshes named `collisionName`, grouped by place under bounding boxes so a
// query tests only the walls near it. Nothing is walled inside the walkway,
// so a body can roll along every link and round every junction.
struct Maze {
  NodeDef floor, walls, collision;
};
Maze CorridorMaze(const std::vector<std::array<float, 2>>& points, const std::vector<std::array<int, 2>>& links,
                  float halfWidth, float junctionRadius, float wallHeight, uint16_t floorMaterial,
                  uint16_t wallMaterial, const std::string& collisionName);

// ---- Upright prisms over a convex outline of (x, y) points, anticlockwise
// seen from above, from height `low` to `high`: walls, posts, bumpers, a
// table's kerbs. Drawn, the sides face outward and a lid closes the top; as
// collision (`collidable`), only the sides are written, so a body moving at a
// height between low and high meets the sides and nothing else.
using Footprint = std::vector<std::array<float, 2>>;
NodeDef Prism(const std::string& name, const Footprint& outline, float low, float high, uint16_t material,
              bool collidable = false);
// A circle's outline about (cx, cy), anticlockwise, in `segments` points.
Footprint CircleFootprint(float cx, float cy, float radius, int segments = 24);
// The outline of a straight wall of the given thickness from a to b.
Footprint WallFootprint(std::array<float, 2> a, std::array<float, 2> b, float thickness);
// A node turned about z to the heading (radians, from +y towards +x), as the
// engine's SetRotation(0, 0, heading) turns it.
NodeDef& TurnTo(NodeDef& node, float heading);

// ---- A flat glyph lying on the ground facing up, centred on the origin at
// height z: the character drawn in a 5 by 7 grid of square cells, `height`
// tall (so five sevenths as wide). It knows the digits and the letters B, G,
// I, N, O and X; any other character is a filled block.
NodeDef Glyph(const std::string& name, char ch, float height, float z, uint16_t material);

// ---- The archive: member 0 is the palette's material list, then the
// members in order (member k + 1 is the archive enum's value k), one group.
discgen::Bytes GraphicsArchive(const Palette& palette, const std::vector<NodeDef>& members);

}  // namespace mgkit
