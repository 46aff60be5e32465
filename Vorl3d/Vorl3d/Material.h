// Materials and their layers. A material is a run of layers of its material
// list, a shader, and the per-frame bucket of its opaque meshes.
#pragma once
#include "Sdk/types.h"
#include "Vorl3d/Vorl3d/Shader.h"
#include "Vorl3d/Vorl3d/Texture.h"
#include "Vorl3d/Vorl3d/Vector.h"

namespace JUX {

struct COLLECTMESH;
class MESH;

class LAYER {
 public:
  LAYER();

  // Loads the current texture into map; its Flags, 0 without a texture.
  u8 Load(unsigned short map);
  TEXTURE* CurrentTexture() const { return NumTextures ? Texture[Index] : nullptr; }

  // Colour channel set-up for a mesh (lit: it has normals; vertexColours: it has
  // colours); 1 when the layer draws translucent.
  int SetupGX(int lit, int vertexColours);
  int SetupGX_Shadow(int lit, int vertexColours);
  int SetupGX_AlphaEnvironment(int lit, int vertexColours);
  int SetupGX_Environment(int lit, int vertexColours);
  void SetRenderBlendState(JUXSHADER how, float value);

  VECTOR4 FogColor;
  VECTOR4 DiffuseColor{1.0f, 1.0f, 1.0f, 1.0f};
  VECTOR4 SpecularColor{0.0f, 0.0f, 0.0f, 0.0f};
  float Shininess = 0.0f;
  float ShinStr = 0.0f;
  float AlphaCompareValue = 0.0f;
  TEXTURE** Texture = nullptr;
  u16 NumTextures = 0;
  u16 Index = 0;
  float ShaderValue = 0.0f;
  JUXMIPFILTER MipFilter;
  u16 Flags = 0x100;
};

class MATERIAL {
 public:
  MATERIAL();
  ~MATERIAL();  // deletes its own shader (never gDefaultShader or the shadow shader)
  MATERIAL(const MATERIAL&) = delete;
  MATERIAL& operator=(const MATERIAL&) = delete;

  void AddReference() { ++RefCount; }
  void RemoveReference() { --RefCount; }
  void ParseFunctionString(char* name);
  // start: the text after the directive's opening parenthesis; end: its closing one.
  void ParseShaderFunc(char* start, char* end);
  void SetIndexPercent(float p);
  void Purge();
  // Whether a mesh of this material goes to the translucent pass by the
  // material alone (the automatic collect type); inline, for every mesh
  // collected asks it.
  int IsTranslucentByLayer() const;

  int RefCount = 0;
  SHADER* Shader;
  const char* Name = nullptr;
  LAYER* Layer = nullptr;
  MATERIAL* NextMaterial = nullptr;
  COLLECTMESH* FirstMesh = nullptr;
  u8 NumLayers = 0;
};

// Inline: every mesh drawn sets it.
inline void MATERIAL::SetIndexPercent(float p) {
  if (!Layer) return;
  for (int i = 0; i < NumLayers; ++i) {
    LAYER& l = Layer[i];
    // One texture (nearly every layer) is always the one shown.
    if (l.NumTextures <= 1) {
      if (l.NumTextures) l.Index = 0;
      continue;
    }
    float f = p * static_cast<float>(l.NumTextures);
    int idx = f > 0.0f ? static_cast<int>(f) : 0;  // NaN and negatives pick the first
    if (idx > l.NumTextures - 1) idx = l.NumTextures - 1;
    l.Index = static_cast<u16>(idx);
  }
}

inline int MATERIAL::IsTranslucentByLayer() const {
  if (!Layer || NumLayers == 0) return 0;
  const LAYER& l = Layer[0];
  if (l.NumTextures) {
    const TEXTURE* t = l.Texture[0];
    return t && (t->Flags & TEXFLAG_BLEND);
  }
  return l.DiffuseColor.a < 1.0f;
}

}  // namespace JUX
