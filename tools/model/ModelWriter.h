// Writes the engine's model files and material-list members (big-endian, no
// padding) from descriptions in code, with the texture layouts the GPU reads.
// Used by the tests and the test disc; raw fields can be overridden to make
// malformed files.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace mdl {

class Bytes {
 public:
  void U8(uint32_t v) { b.push_back(static_cast<uint8_t>(v)); }
  void U16(uint32_t v) {
    U8(v >> 8);
    U8(v);
  }
  void U32(uint32_t v) {
    U16(v >> 16);
    U16(v);
  }
  void F32(float f);
  void Raw(const void* p, size_t n);
  void Raw(const std::vector<uint8_t>& v) { b.insert(b.end(), v.begin(), v.end()); }
  std::vector<uint8_t> b;
};

// ---- Textures ----
enum TexType : uint8_t { TEX_RGBA8 = 0, TEX_RGB5A3 = 2, TEX_CI8 = 3, TEX_CI4 = 4, TEX_CMPR = 5 };

struct Rgba {
  uint8_t r, g, b, a;
};

struct TextureDef {
  std::string name = "tex";
  uint16_t width = 8, height = 8;
  uint8_t flags = 0;  // 0x01 blended, 0x02 cut-out
  uint8_t type = TEX_RGBA8;
  uint8_t mips = 1;
  uint8_t constantAlpha = 0;
  std::vector<uint8_t> data;     // tiled image
  std::vector<uint8_t> palette;  // 512 (CI8) or 32 (CI4) bytes of big-endian RGB5A3
};

// Tiled images from linear pixels (width and height multiples of 8).
std::vector<uint8_t> TileRGBA8(const std::vector<Rgba>& px, int w, int h);
std::vector<uint8_t> TileRGB5A3(const std::vector<Rgba>& px, int w, int h);
std::vector<uint8_t> TileCI8(const std::vector<uint8_t>& idx, int w, int h);
std::vector<uint8_t> TileCI4(const std::vector<uint8_t>& idx, int w, int h);
// Block compression; exact for blocks of at most two colours.
std::vector<uint8_t> EncodeCMPR(const std::vector<Rgba>& px, int w, int h);
uint16_t ToRGB5A3(Rgba c);
std::vector<uint8_t> Palette(const std::vector<Rgba>& colours, int entries);
// A texture of one of each type from linear pixels (CI types: the pixels'
// distinct colours become the palette).
TextureDef MakeTexture(const std::string& name, uint8_t type, const std::vector<Rgba>& px, int w, int h,
                       uint8_t flags = 0);

// ---- Material lists ----
struct LayerDef {
  uint8_t flags = 0;
  float specular[3] = {0, 0, 0};
  float shininess = 0, shinStr = 0;
  std::vector<uint16_t> textures;  // indices into the list's textures; none: diffuse below
  float diffuse[4] = {1, 1, 1, 1};
};

struct MaterialDef {
  std::string name;  // may carry a shader directive: "Glass$Shader(Additive)"
  std::vector<LayerDef> layers;
};

struct MaterialListDef {
  std::string name;
  std::vector<TextureDef> textures;
  std::vector<MaterialDef> materials;
  // Overrides for malformed members (-1: as computed).
  int64_t numLayers = -1, numTextures = -1, indexBytes = -1;
};

std::vector<uint8_t> WriteMaterialList(const MaterialListDef& def);

// ---- Models ----
enum NodeType : uint8_t {
  NODE_GROUP = 0,
  NODE_ANIM = 1,
  NODE_ANIMCONTROL = 2,
  NODE_BBOX = 3,
  NODE_MESH = 4,
  NODE_OBJECT = 5,
  NODE_SKIN = 7,
  NODE_LOD = 8,
};

using V3 = std::array<float, 3>;

struct MeshDef {
  uint16_t material = 0xFFFF;
  std::string name = "mesh";
  uint16_t flags = 0;  // 0x01 no culling
  std::vector<V3> positions;
  std::vector<V3> normals;         // none, or one per position
  std::vector<Rgba> colors;        // none, or one per position (sent in the list)
  std::vector<std::array<float, 2>> uvs;  // none, or one per position
  std::vector<uint16_t> triangles; // position indices, three per face
  bool shortPositions = false;     // s16 positions with posFrac in place of floats
  // Collision queries walk only triangle strips and step by the vertex size:
  // a collidable mesh writes each triangle as a strip of three and fills the
  // size in.
  bool collidable = false;
  uint8_t posFrac = 4;
  // Skinning: weights per vertex (0 to 3 stored) and bones per vertex (weights + 1).
  bool skinned = false;
  int numWeights = 0;
  std::vector<std::vector<float>> weights;
  std::vector<std::vector<uint8_t>> bones;
  // Overrides for malformed records.
  std::vector<uint8_t> rawDisplayList;  // used when not empty
  int64_t displayListBytes = -1;
};

struct PQKey {
  float time;
  V3 pos;
  std::array<float, 4> quat;  // x, y, z, w
};
struct SplineKey {
  float time;
  V3 value, a, b, c;
};
struct SplineTrack {
  std::vector<SplineKey> pos, rot;
};

struct NodeDef {
  uint8_t type = NODE_GROUP;
  std::string name;  // ANIM, ANIMCONTROL, OBJECT (at most 16 characters kept)
  float transform[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  V3 objTrans = {0, 0, 0};
  uint8_t flagA = 0, flagB = 0, flagC = 0, flagD = 0;
  // ANIM tracks: kind 0 PQ, 1 spline, other: none.
  uint8_t trackKind = 0;
  std::vector<std::vector<PQKey>> pqTracks;
  std::vector<SplineTrack> splineTracks;
  uint16_t numTracksOverride = 0xFFFF;
  uint16_t rate = 30;  // ANIMCONTROL
  V3 bmin = {0, 0, 0}, bmax = {0, 0, 0}, center = {0, 0, 0};
  float radius = 0;
  MeshDef mesh;
  std::vector<NodeDef> children;

  NodeDef& Translate(float x, float y, float z) {
    transform[12] = x;
    transform[13] = y;
    transform[14] = z;
    return *this;
  }
};

NodeDef Group();
NodeDef Object(const std::string& name);
NodeDef Mesh(const MeshDef& m);
// A quad of two triangles in the xy plane facing +z, centre c, half size s,
// with uvs 0..1, wound anticlockwise seen from +z: the engine culls the
// graphics hardware's front faces (clockwise as seen) outside clockwise
// subtrees. Culling is off (flags 0x01) unless the caller clears it.
MeshDef Quad(float cx, float cy, float cz, float s, uint16_t material);

// A box of half sizes (sx, sy, sz) around c, with outward normals and uvs 0..1
// on every face, wound anticlockwise seen from outside (see Quad).
MeshDef Box(V3 c, V3 s, uint16_t material);

void WriteNode(Bytes& out, const NodeDef& n);
std::vector<uint8_t> WriteModel(const std::string& materialList, const NodeDef& root, uint32_t magic = 0x01090015);

}  // namespace mdl
