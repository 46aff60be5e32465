// The drawable leaf of a model: indexed vertex arrays plus a display list, one
// material, and for skinned meshes the bone weights applied on the CPU every
// frame. SKIN groups a skeleton (its first child) with the meshes it deforms.
#pragma once
#include "Sdk/types.h"
#include "Vorl3d/Vorl3d/Matrix.h"
#include "Vorl3d/Vorl3d/Node.h"
#include "Vorl3d/Vorl3d/Vector.h"

namespace JUX {

class COLLIDECACHE;
class JUXFILE;
class MATERIAL;
class MATERIALLIST;

// VertexType bits.
enum : u16 {
  VTX_POS_FLOAT = 0x01,
  VTX_NRM_S8 = 0x02,
  VTX_NRM_S16 = 0x04,
  VTX_TEX_S16 = 0x08,
  VTX_COLOR_MASK = 0x70,
  VTX_COLOR_RGB565 = 0x10,
  VTX_COLOR_16 = 0x20,
  VTX_COLOR_RGBA8 = 0x60,
};
enum : u16 { MESHFLAG_NOCULL = 0x01 };
// Render-flag bits of a queued entry.
enum : u32 {
  RFLAG_COLOR = 0x80000000u,
  RFLAG_TEXMTX = 0x40000000u,
  RFLAG_SHADOWCOPY = 0x20000000u,
  RFLAG_CLOCKWISE = 0x08000000u,  // met under a clockwise subtree (culled the other way)
  RFLAG_LOW = 0x3f,
};
constexpr int kMaxBones = 64;

class MESH : public NODE {
 public:
  static const RTTI m_RTTI;

  MESH();
  const RTTI* GetRTTI() const override;
  ~MESH() override;
  unsigned int Checksum(unsigned int Sum) const override;
  NODE* Clone(int cflags) const override;
  void Render(unsigned int rflags) override;
  void Collide() override;
  virtual int GetNextPrimitive(unsigned char* p);
  virtual void ExtractPosition(unsigned char* p, VECTOR3* out);
  // Reads the mesh record; 0 for a short or malformed record (nothing kept).
  virtual int Load(JUXFILE* file, MATERIALLIST* list);

  void SetVertexDesc();
  void SetCullMode();
  void LoadTransforms();
  void Draw(unsigned int rflags);
  void SetTexGenForSphereMap(unsigned char) {}
  void CollectOpaque(unsigned int f);
  void CollectTranslucent(unsigned int f);
  void ReSkin();

  int IsSkinned() const { return BlendWeight != nullptr; }
  int HasNormals() const { return NumNormals != 0 && Normal != nullptr; }
  int HasTexCoords() const { return NumTexture0 != 0 && Texture0 != nullptr; }
  int HasColors() const { return (VertexType & VTX_COLOR_MASK) != 0; }
  // Whether the walk's collect pass sends this mesh to the translucent queue.
  int IsTranslucent() const;
  // Whether the mesh under the world transform lies wholly outside the view
  // being collected (gViewSides): then it is not queued. A skinned mesh, or
  // one without positions, is never outside.
  bool OutsideView(const MATRIX& world) const;
  // The sphere round every position (set as the mesh loads; radius < 0: none).
  void SetBound();

  // What the collect pass reads of every mesh it meets, drawn or not (its
  // bound for the view test, its material for the queue, whether it is
  // skinned), first, beside the node's links: most meshes a walk meets then
  // cost it two cache lines, not three or four (the heap's blocks start on
  // 32 bytes). The rest is read only for a mesh that is drawn.
  VECTOR3 BoundCenter = VECTOR3(0, 0, 0);
  float BoundRadius = -1.0f;
  MATERIAL* Material = nullptr;
  float* BlendWeight = nullptr;
  u16 NumFaces = 0;
  u16 Flags = 0;
  u16 VertexType = 0;
  u8 VertexSize = 0;
  u8 PosFrac = 0, NormFrac = 0, Tex0Frac = 0;
  u16 NumPositions = 0, NumNormals = 0, NumTexture0 = 0, NumDiffuse = 0, NumBlendWeights = 0;
  u32 DisplayListBytes = 0;
  void* Position = nullptr;
  void* Normal = nullptr;
  void* Texture0 = nullptr;
  void* Diffuse = nullptr;
  u8* DisplayList = nullptr;
  u8* BlendIndex = nullptr;
  u32 Which = 0;
  float* SkinnedPosition[2] = {nullptr, nullptr};
  float* SkinnedNormal[2] = {nullptr, nullptr};
  COLLIDECACHE* CollideCache = nullptr;  // the collision queries' kept triangles (owned)

 private:
  void DrawFromWalk(unsigned int rflags);  // the Render walk's path but the collect pass's common one
  void FreeArrays();
  void FreeSkinnedBuffers();
  int MakeSkinnedBuffers();
};

class SKIN : public NODE {
 public:
  static const RTTI m_RTTI;

  SKIN();
  const RTTI* GetRTTI() const override;
  ~SKIN() override;
  unsigned int Checksum(unsigned int Sum) const override;
  NODE* Clone(int cflags) const override;
  void Render(unsigned int rflags) override;

  u8 NumBlendWeights = 0;
};

// A text string draws one small glyph mesh again and again, each time with its
// own place and its own window of the font texture. Between Begin and End the
// glyphs of one mesh, one material and one colour are gathered (up to ten, the
// position matrices the hardware holds) and drawn as one draw: each vertex
// names its glyph's position matrix, and its texture coordinate is the one the
// glyph's texture matrix would have made. The caller flushes before anything
// that changes the set-up (another font, another colour). Whatever draws after a
// flush sets its own matrices and vertex description, as every mesh does.
void BeginGlyphBatch();
void FlushGlyphBatch();
void EndGlyphBatch();
// One more glyph of the mesh whose glyphs are being gathered, at world,
// without the mesh's set-up (the first glyph's holds); false: none gathered
// yet, or not that mesh.
bool GatherGlyphAt(const MESH* mesh, const MATRIX& world);
// The same with the glyph's model view (the view times its world matrix's
// columns, as GatherGlyphAt works it out) in hand.
bool GatherGlyphWithModelView(const MESH* mesh, const float (*modelView)[4]);
// The same with the glyph's texture window (the scale and offset of s, then
// of t, as the texture stack's top would give them) in hand as well.
bool GatherGlyphInWindow(const MESH* mesh, const float (*modelView)[4], const float* window);

extern u8 gBlendMatrixDownloaded;
extern u8 gDrawingSkinnedMeshes;
// The marker a skinned mesh without stored weights holds (owns no memory).
extern float gNoBlendWeights[1];

}  // namespace JUX
