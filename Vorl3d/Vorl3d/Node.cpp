#include "Vorl3d/Vorl3d/Node.h"

#include <cstdint>
#include <cstring>

#include "Vorl3d/Vorl3d/Hash.h"

namespace JUX {

const RTTI NODE::m_RTTI = {"NODE", nullptr};
int NODECount = 0;
NODE* WatchNode = nullptr;
u32 gTreeSerial = 2;

namespace {
// Left in both links of a destroyed node so that a use after destruction shows.
NODE* const kDeadLink = reinterpret_cast<NODE*>(static_cast<std::uintptr_t>(0xBAADC0DEu));

unsigned int SumBytes(unsigned int sum, const void* p, int n) {
  return Adler32(sum, static_cast<const unsigned char*>(p), n);
}
}  // namespace

NODE::NODE() : NodeFlags(NODEFLAG_DEFAULT), RefCount(0), SiblingNode(nullptr), ChildNode(nullptr) {
  ++NODECount;
}

const RTTI* NODE::GetRTTI() const { return &m_RTTI; }

NODE::~NODE() {
  --NODECount;
  TreeChanged();
  NODE* c = ChildNode;
  while (c) {
    NODE* next = c->SiblingNode;
    if (c->NodeFlags & NODEFLAG_INSTANCE) {
      NODE* model = c->ChildNode;
      if (model) {
        // The detach destroys the wrapper; the model dies with its last holder.
        *this -= model;
        if (model->RefCount == 0) delete model;
      } else {
        Unlink(c);
        delete c;
      }
    } else {
      --c->RefCount;
      Unlink(c);
      if (c->RefCount == 0) delete c;
    }
    c = next;
  }
  NodeFlags = 0;
  SiblingNode = kDeadLink;
  ChildNode = kDeadLink;
  LastChildNode = nullptr;
}

int NODE::HasChild(const NODE* child) const {
  for (const NODE* c = ChildNode; c; c = c->SiblingNode) {
    if (c == child) return 1;
  }
  return 0;
}

int NODE::Unlink(NODE* child) {
  NODE** link = &ChildNode;
  NODE* before = nullptr;
  while (*link && *link != child) {
    before = *link;
    link = &(*link)->SiblingNode;
  }
  if (!*link) return 0;
  *link = child->SiblingNode;
  child->SiblingNode = nullptr;
  if (LastChildNode == child) LastChildNode = before;
  TreeChanged();
  return 1;
}

void NODE::CheckAddInstance(NODE*& node) {
  if ((NodeFlags & NODEFLAG_INSTANCE) || !(node->NodeFlags & NODEFLAG_MODELROOT)) return;
  NODE* wrapper = new NODE;
  wrapper->NodeFlags |= NODEFLAG_INSTANCE;
  *wrapper += node;
  node = wrapper;
}

void NODE::CheckRemoveInstance(NODE*& node) {
  if ((NodeFlags & NODEFLAG_INSTANCE) || !(node->NodeFlags & NODEFLAG_MODELROOT)) return;
  for (NODE* c = ChildNode; c; c = c->SiblingNode) {
    if ((c->NodeFlags & NODEFLAG_INSTANCE) && c->ChildNode == node) {
      *c -= node;
      node = c;
      return;
    }
  }
  node = nullptr;  // no wrapper of that model here
}

void NODE::operator+=(NODE* node) {
  if (!node || node == this) return;
  // A node already in this list would close the list into a loop. One that
  // no parent holds (most: they are added as they are made) cannot be in it,
  // and a model root goes in wrapped in an instance node of its own, new
  // each time (but into an instance node itself).
  const bool wrapped = !(NodeFlags & NODEFLAG_INSTANCE) && (node->NodeFlags & NODEFLAG_MODELROOT);
  if (!wrapped && node->RefCount > 0 && HasChild(node)) return;
  CheckAddInstance(node);
  ++node->RefCount;
  node->SiblingNode = nullptr;
  if (LastChildNode) {
    LastChildNode->SiblingNode = node;
  } else {
    ChildNode = node;
  }
  LastChildNode = node;
  TreeChanged();
}

void NODE::operator-=(NODE* node) {
  if (!node) return;
  CheckRemoveInstance(node);
  // One walk of the list finds and unlinks it (a scene root holds hundreds);
  // a node not ours is left as it is.
  if (!node || !Unlink(node)) return;
  --node->RefCount;
  if ((node->NodeFlags & NODEFLAG_INSTANCE) && node->RefCount == 0) delete node;
}

void NODE::Delete() {
  if (RefCount == 0) delete this;
}

unsigned int NODE::Checksum(unsigned int Sum) const {
  Sum = SumBytes(Sum, &NodeFlags, sizeof NodeFlags);
  Sum = SumBytes(Sum, &RefCount, sizeof RefCount);
  Sum = SumBytes(Sum, &SiblingNode, sizeof SiblingNode);
  return SumBytes(Sum, &ChildNode, sizeof ChildNode);
}

void NODE::CloneChildrenInto(NODE* copy, int cflags) const {
  for (NODE* c = ChildNode; c; c = c->SiblingNode) *copy += c->Clone(cflags);
}

NODE* NODE::Clone(int cflags) const {
  NODE* copy = new NODE;
  copy->NodeFlags = NodeFlags;
  copy->SetClone();
  CloneChildrenInto(copy, cflags);
  return copy;
}

// The walks read the next sibling first, so a child may detach or destroy
// itself while it is being called.
void NODE::Move(float UpdateDelta) {
  for (NODE* c = ChildNode; c;) {
    NODE* next = c->SiblingNode;
    if (!(c->NodeFlags & NODEFLAG_NOMOVE)) c->Move(UpdateDelta);
    c = next;
  }
}

void NODE::Pose() { PoseChildren(); }

void NODE::Render(unsigned int rflags) { RenderChildren(rflags); }

void NODE::Collide() {
  for (NODE* c = ChildNode; c;) {
    NODE* next = c->SiblingNode;
    if (!(c->NodeFlags & NODEFLAG_NOCOLLIDE)) c->Collide();
    c = next;
  }
}

NODE* NODE::FindName(const char* name) { return FindNameHash(MakeNameHash(name), name); }

NODE* NODE::FindNameHash(unsigned int hashcode, const char* checkname) {
  if (ChildNode) {
    if (NODE* found = ChildNode->FindNameHash(hashcode, checkname)) return found;
  }
  return SiblingNode ? SiblingNode->FindNameHash(hashcode, checkname) : nullptr;
}

NODE* NODE::GetBoundingBox() {
  if (ChildNode) {
    if (NODE* found = ChildNode->GetBoundingBox()) return found;
  }
  return SiblingNode ? SiblingNode->GetBoundingBox() : nullptr;
}

int NODE::GetAnimRangeTime(int track, float* start, float* end) {
  for (NODE* c = ChildNode; c; c = c->SiblingNode) {
    if (c->GetAnimRangeTime(track, start, end) == 1) return 1;
  }
  return 0;
}

int NODE::GetAnimRangeFrame(int track, float* start, float* end) {
  for (NODE* c = ChildNode; c; c = c->SiblingNode) {
    if (c->GetAnimRangeFrame(track, start, end) == 1) return 1;
  }
  return 0;
}

const char* NODE::Name() { return nullptr; }

void NODE::DetachAll() {
  for (NODE* c = ChildNode; c;) {
    NODE* next = c->SiblingNode;
    NODE* m = (c->NodeFlags & NODEFLAG_INSTANCE) && c->ChildNode ? c->ChildNode : c;
    m->DetachAll();
    *this -= m;
    c = next;
  }
}

void NODE::SetLod(unsigned int level) {
  for (NODE* c = ChildNode; c; c = c->SiblingNode) c->SetLod(level);
}

void NODE::SetClone() {
  NodeFlags |= NODEFLAG_CLONE;
  RefCount = 0;
  SiblingNode = nullptr;
  ChildNode = nullptr;
  LastChildNode = nullptr;
  TreeChanged();
}

NODE* NODE::Traverse(TRAVERSECALLBACK callback, void* userdata) {
  if (NODE* r = callback(this, userdata)) return r;
  for (NODE* c = ChildNode; c; c = c->SiblingNode) {
    if (NODE* r = c->Traverse(callback, userdata)) return r;
  }
  return nullptr;
}

NODE* NODE::GetChild(int n) const {
  if (n < 0) return nullptr;
  NODE* c = ChildNode;
  while (c && n-- > 0) c = c->SiblingNode;
  return c;
}

int NODE::GetNumChildren() const {
  int n = 0;
  for (NODE* c = ChildNode; c; c = c->SiblingNode) ++n;
  return n;
}

namespace {
NODE* DoNothing(NODE*, void*) { return nullptr; }
NODE* SumNode(NODE* node, void* userdata) {
  unsigned int* sum = static_cast<unsigned int*>(userdata);
  *sum = node->Checksum(*sum);
  return nullptr;
}
}  // namespace

void CheckTree(NODE* root) {
  if (root) root->Traverse(DoNothing, nullptr);
}

void ChecksumTree(NODE* root) {
  unsigned int sum = 1;
  if (root) root->Traverse(SumNode, &sum);
}

}  // namespace JUX
