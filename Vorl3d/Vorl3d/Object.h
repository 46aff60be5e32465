// The transform node: a local transform, plus the values most objects never
// need (world matrix, inverse bind matrix, texture matrix, colour scale), which
// are pointers into the pools and null until first used.
#pragma once
#include "Vorl3d/Vorl3d/Matrix.h"
#include "Vorl3d/Vorl3d/Node.h"
#include "Vorl3d/Vorl3d/Vector.h"

namespace JUX {

class OBJECT : public NODE {
 public:
  static const RTTI m_RTTI;

  OBJECT();
  const RTTI* GetRTTI() const override;
  ~OBJECT() override;
  unsigned int Checksum(unsigned int Sum) const override;
  NODE* Clone(int cflags) const override;
  // The children's walk; passed over while nothing under the node moves of
  // itself (every node under it is one of the engine's plain kinds, whose Move
  // only walks its own children) and no node's links changed since that was
  // found. Most of a scene is models whose pieces move only as they are drawn.
  void Move(float UpdateDelta) override;
  void Pose() override;
  void Render(unsigned int rflags) override;
  void Collide() override;
  NODE* FindName(const char* name) override;
  NODE* FindNameHash(unsigned int hashcode, const char* checkname) override;

  // Colour scale; white is never kept, so white objects push no colour.
  void SetColorScale(float r, float g, float b, float a);
  void SetColorScale(const VECTOR4& c) { SetColorScale(c.r, c.g, c.b, c.a); }
  void SetColorScaleAlpha(float a);
  VECTOR4 GetColorScale() const;
  float GetColorScaleAlpha() const;

  // Texture matrix; identity when none.
  void SetTextureMatrix(const MATRIX& m);
  void SetTextureMatrix(float a, float b, float c, float d, float e, float f, float g);
  MATRIX GetTextureMatrix() const;
  void SetTextureMatrixXOffset(float v);
  void SetTextureMatrixYOffset(float v);
  void SetTextureMatrixZOffset(float v);
  float GetTextureMatrixXOffset() const;
  float GetTextureMatrixYOffset() const;
  float GetTextureMatrixZOffset() const;

  // World matrix, filled by every Pose and Render once added.
  MATRIX* AddWorldTransform();
  void RemoveWorldTransform();
  MATRIX* GetWorldTransform() const { return WorldTransform; }
  void SetWorldTransform(MATRIX* m) { WorldTransform = m; }

  // The tree's serial when the Move walk last found out whether anything
  // under the node moves, and in its lowest bit the answer (1: nothing does).
  // Beside the links, which that walk reads too.
  u32 MoveShape = 0;
  u32 NameHash;            // name hash from the model file; 0 for nodes built in code
  VECTOR4* ColorScaleP;
  MATRIX* TextureMatrixP;
  MATRIX* InvTransform;    // inverse bind matrix of a skeleton bone
  MATRIX* WorldTransform;
  MATRIX Transform;        // local transform
  VECTOR3 ObjTrans;        // offset of the geometry drawn directly under this node
  float ZSortBias;         // added to the translucent sort depth of the subtree

  // Whether nothing under the node moves of itself, as of the tree as it is
  // now (worked out again only after a change of links).
  bool NothingMovesBelow();

 protected:
  // Copies the OBJECT part of this node into copy; each pooled value gets an
  // entry of its own.
  void CopyObjectInto(OBJECT* copy) const;
  // The walks over a given local matrix, shared with the animated nodes. An
  // animated node has already pushed its bind pose onto gBlendStack1, never
  // billboards and ignores the shadow-pass flag.
  void PoseWith(const MATRIX& local);
  void RenderWith(const MATRIX& local, unsigned int rflags, bool animated);
  void CollideWith(const MATRIX& local, bool billboard);
  // The blend matrices of a skeleton bone pushed (RenderWith's step 4).
  void PushBone(const MATRIX& local, bool animated);
  MATRIX* TakeTextureMatrix();
};

}  // namespace JUX
