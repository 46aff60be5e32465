// The root class of everything that lives in a scene tree: flags, a reference
// count of the parents that hold the node, and a singly linked child list in
// attach order. A loaded model root (flag 0x08) is shared under several parents
// through one instance wrapper (flag 0x10) per parent.
#pragma once
#include "Sdk/types.h"
#include "Vorl3d/Vorl3d/Rtti.h"

namespace JUX {

// Node flag bits.
enum : u32 {
  NODEFLAG_NOMOVE = 0x00000001,       // the parent's Move walk skips the node
  NODEFLAG_HIDDEN = 0x00000002,       // the Pose and Render walks skip the node
  NODEFLAG_MODELROOT = 0x00000008,    // top node of a loaded model, may be shared
  NODEFLAG_INSTANCE = 0x00000010,     // instance wrapper around a shared model root
  NODEFLAG_DEFAULT = 0x00000020,      // set on every node
  NODEFLAG_NOCOLLIDE = 0x00000100,    // the Collide walk skips the node
  NODEFLAG_CLONE = 0x00000200,        // a clone: shares its source's data
  NODEFLAG_LIGHT1 = 0x00010000,
  NODEFLAG_LIGHT2 = 0x00020000,
  NODEFLAG_BILLBOARD = 0x00040000,    // OBJECT: turns its +Y axis along the view
  NODEFLAG_BONE = 0x00080000,         // OBJECT: skeleton bone
  NODEFLAG_SKINBONE = 0x00100000,     // OBJECT: bone with a skinning matrix
  NODEFLAG_CLOCKWISE = 0x00200000,    // OBJECT: clockwise winding for the subtree
  NODEFLAG_BINDCAPTURED = 0x00400000, // OBJECT: bone whose inverse bind matrix is taken
  NODEFLAG_SHADOWPASS = 0x00800000,   // OBJECT: children get render flag 0x10000000
};

constexpr unsigned int kRenderFlagShadowCaster = 0x10000000;

class NODE;
using TRAVERSECALLBACK = NODE* (*)(NODE* node, void* userdata);

extern int NODECount;     // nodes alive
extern NODE* WatchNode;   // debugging: a node whose tree is dumped when it dies
// Moves on (by two) with every change to any node's links: a child attached,
// detached or destroyed, a clone's links cleared. What a walk worked out of a
// subtree's shape holds while it is unchanged.
extern u32 gTreeSerial;
inline void TreeChanged() {
  gTreeSerial += 2;
  if (gTreeSerial == 0) gTreeSerial = 2;  // 0 is what nothing has been worked out at
}

class NODE {
 public:
  static const RTTI m_RTTI;

  NODE();

  // The virtual operations, in this order for every class; classes that add
  // operations put them after SetLod.
  virtual const RTTI* GetRTTI() const;
  virtual ~NODE();
  virtual void operator+=(NODE* node);  // attach at the end of the child list
  virtual void operator-=(NODE* node);  // detach
  virtual void Delete();                // destroys the node when no parent holds it
  virtual unsigned int Checksum(unsigned int Sum) const;
  virtual NODE* Clone(int cflags) const;
  virtual void Move(float UpdateDelta);
  virtual void Pose();
  virtual void Render(unsigned int rflags);
  virtual void Collide();
  virtual NODE* FindName(const char* name);
  virtual NODE* FindNameHash(unsigned int hashcode, const char* checkname);
  virtual NODE* GetBoundingBox();
  virtual int GetAnimRangeTime(int track, float* start, float* end);
  virtual int GetAnimRangeFrame(int track, float* start, float* end);
  virtual const char* Name();
  virtual void DetachAll();
  virtual void SetLod(unsigned int level);

  // The walks over the children (NODE::Render and NODE::Pose), inline for the
  // transform node's walks, which call them for every node that holds any.
  // The next sibling is read first, so a child may detach or destroy itself
  // while it is being called.
  void RenderChildren(unsigned int rflags) {
    for (NODE* c = ChildNode; c;) {
      NODE* next = c->SiblingNode;
      if (!(c->NodeFlags & NODEFLAG_HIDDEN)) c->Render(rflags);
      c = next;
    }
  }
  void PoseChildren() {
    for (NODE* c = ChildNode; c;) {
      NODE* next = c->SiblingNode;
      if (!(c->NodeFlags & NODEFLAG_HIDDEN)) c->Pose();
      c = next;
    }
  }

  void SetClone();
  // Pre-order walk of this node and its subtree (not its siblings); the first
  // non-null answer of the callback ends it.
  NODE* Traverse(TRAVERSECALLBACK callback, void* userdata);
  NODE* GetChild(int n) const;  // null when there are not that many children
  int GetNumChildren() const;
  void CheckAddInstance(NODE*& node);
  void CheckRemoveInstance(NODE*& node);

  NODE* Child() const { return ChildNode; }
  NODE* Sibling() const { return SiblingNode; }
  void SetNodeFlags(u32 flags) { NodeFlags |= flags; }
  void ClearNodeFlags(u32 flags) { NodeFlags &= ~flags; }
  u32 GetNodeFlags() const { return NodeFlags; }
  void SetRender(int on) {
    if (on)
      NodeFlags &= ~NODEFLAG_HIDDEN;
    else
      NodeFlags |= NODEFLAG_HIDDEN;
  }
  int GetRender() const { return (NodeFlags & NODEFLAG_HIDDEN) == 0; }
  int GetRefCount() const { return RefCount; }
  void IncRefCount() { ++RefCount; }
  void DecRefCount() { --RefCount; }

  int _IsA(const RTTI* rtti) const { return GetRTTI() == rtti; }
  int _IsDerivedFrom(const RTTI* rtti) const { return RttiDerivesFrom(GetRTTI(), rtti); }
  static NODE* _DynamicCast(NODE* node, const RTTI* rtti) {
    return node && node->_IsDerivedFrom(rtti) ? node : nullptr;
  }

  u32 NodeFlags;
  int RefCount;
  NODE* SiblingNode;
  NODE* ChildNode;

 protected:
  // Attaches clones of this node's children under copy (the tail of Clone).
  void CloneChildrenInto(NODE* copy, int cflags) const;

 private:
  NODE(const NODE&) = delete;
  NODE& operator=(const NODE&) = delete;
  int Unlink(NODE* child);  // 1 when the child was in the list and is now out of it
  int HasChild(const NODE* child) const;
  // The last of the children (null with none): a scene root holds hundreds,
  // added one by one as a game starts.
  NODE* LastChildNode = nullptr;
};

// Debugging aids over a tree.
void CheckTree(NODE* root);
void ChecksumTree(NODE* root);

}  // namespace JUX
