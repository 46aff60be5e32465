#include "Vorl3d/Vorl3d/Lod.h"

#include "Vorl3d/Vorl3d/Hash.h"

namespace JUX {

const RTTI LOD::m_RTTI = {"LOD", &NODE::m_RTTI};

LOD::LOD() : Which(0) {}
LOD::~LOD() = default;

const RTTI* LOD::GetRTTI() const { return &m_RTTI; }

unsigned int LOD::Checksum(unsigned int Sum) const {
  Sum = NODE::Checksum(Sum);
  return Adler32(Sum, reinterpret_cast<const unsigned char*>(&Which), sizeof Which);
}

NODE* LOD::Clone(int cflags) const {
  LOD* copy = new LOD;
  copy->NodeFlags = NodeFlags;
  copy->Which = Which;
  copy->SetClone();
  CloneChildrenInto(copy, cflags);
  return copy;
}

void LOD::Render(unsigned int rflags) {
  // The chosen level is drawn whatever its hide bit says; a level beyond the
  // children draws nothing.
  if (NODE* c = GetChild(Which)) c->Render(rflags);
}

void LOD::SetLod(unsigned int level) {
  Which = static_cast<int>(level);
  NODE::SetLod(level);
}

}  // namespace JUX
