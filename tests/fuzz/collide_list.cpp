// Display lists come from model files: the collision walk over any list ends
// inside it. The input is the list; positions are a fixed ring of points.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "Vorl3d/Vorl3d/Collide.h"
#include "Vorl3d/Vorl3d/Mesh.h"
#include "Vorl3d/Vorl3d/Object.h"
#include "Vorl3d/Vorl3d/RenderGlobals.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool started = [] {
    JUX::InitRenderStacks();
    JUX::PreAllocatePools();
    return true;
  }();
  (void)started;
  if (size < 1) return 0;
  JUX::MESH* mesh = new JUX::MESH;
  constexpr int kPoints = 300;  // past 255: 16-bit indices
  u8* pos = new u8[kPoints * 12];
  for (int i = 0; i < kPoints * 3; ++i) {
    const float f = static_cast<float>((i * 37) % 11) - 5.0f;
    u32 v;
    std::memcpy(&v, &f, 4);
    for (int k = 0; k < 4; ++k) pos[i * 4 + k] = static_cast<u8>(v >> (24 - 8 * k));
  }
  mesh->VertexType = JUX::VTX_POS_FLOAT;
  mesh->NumPositions = static_cast<u16>(data[0] & 1 ? kPoints : 200);
  mesh->VertexSize = static_cast<u8>((data[0] >> 1) & 7);
  mesh->Position = pos;
  mesh->DisplayList = new u8[size - 1 ? size - 1 : 1];
  if (size > 1) std::memcpy(mesh->DisplayList, data + 1, size - 1);
  mesh->DisplayListBytes = static_cast<u32>(size - 1);
  JUX::OBJECT* root = new JUX::OBJECT;
  *root += mesh;
  JUX::COLLIDE result;
  JUX::VECTOR3 a(-6, -6, -6), b(6, 6, 6);
  JUX::Collide_RayModel(&a, &b, root, &result);
  JUX::Collide_SphereModel(&a, &b, 1.5f, root, &result);
  root->Delete();
  return 0;
}
