/*
 * Keeps the registry of shader descriptors, makes the default and shadow shaders, and passes
 * meshes to their drawing routines. A descriptor supplies a SHADER's collect type, layer count and
 * routine. Collect links a shader into the chain at gFirstShader; Purge works through its material
 * buckets and unlinks them, after which it can be collected again. InitShaders fills the registry
 * that FindShaderDescriptor searches, so it has to run before any look-up.
 */
#include "Vorl3d/Vorl3d/Shader.h"

#include <cctype>

#include "Vorl3d/Vorl3d/Material.h"
#include "Vorl3d/Vorl3d/Matrix.h"
#include "Vorl3d/Vorl3d/Mesh.h"
#include "Vorl3d/Vorl3d/RenderGlobals.h"

namespace JUX {

JUXMIPFILTER gDefaultMipFilter = JUXMIPFILTER_LINEAR_MIPMAP_NEAREST;

SHADERDESCRIPTOR* SHADER::ShaderRoot = nullptr;
SHADER* gDefaultShader = nullptr;
SHADER* gShadowShader = nullptr;
SHADER* gFirstShader = nullptr;
SHADER* gOverrideShader = nullptr;
MATERIAL* gShadowMaterial = nullptr;

// Wraps a list of layer modes in braces. Entries left out of the eight become 0, which is also
// JUXSHADER_BLEND, so only the first NumLayers entries say anything.
#define JUX_HOW(...) \
  { __VA_ARGS__ }
SHADERDESCRIPTOR gSD_Additive = {"Additive", JUXCOLLECT_TRANS, 1, JUX_HOW(JUXSHADER_ADD), SHADER_Additive, nullptr};
SHADERDESCRIPTOR gSD_AlphaEnvironment = {"AlphaEnvironment", JUXCOLLECT_TRANS, 2,
                                         JUX_HOW(JUXSHADER_BLENDCONSTANT, JUXSHADER_ADDDESTALPHA),
                                         SHADER_AlphaEnvironment, nullptr};
SHADERDESCRIPTOR gSD_Blend = {"Blend", JUXCOLLECT_AUTO, 1, JUX_HOW(JUXSHADER_BLEND), SHADER_Blend, nullptr};
SHADERDESCRIPTOR gSD_Decal = {"Decal", JUXCOLLECT_OPAQUE, 1, JUX_HOW(JUXSHADER_DECAL), SHADER_Decal, nullptr};
SHADERDESCRIPTOR gSD_Environment = {"Environment", JUXCOLLECT_OPAQUE, 2,
                                    JUX_HOW(JUXSHADER_DECAL, JUXSHADER_ADDDESTALPHA), SHADER_Environment, nullptr};
SHADERDESCRIPTOR gSD_Membrane = {"Membrane", JUXCOLLECT_TRANS, 1, JUX_HOW(JUXSHADER_ADD), SHADER_Default, nullptr};
SHADERDESCRIPTOR gSD_Project = {"Project", JUXCOLLECT_TRANS, 1, JUX_HOW(JUXSHADER_ADD), SHADER_Default, nullptr};
SHADERDESCRIPTOR gSD_Project2 = {"Project2", JUXCOLLECT_TRANS, 1, JUX_HOW(JUXSHADER_ADD), SHADER_Default, nullptr};
SHADERDESCRIPTOR gSD_Refract = {"Refract", JUXCOLLECT_TRANS, 1, JUX_HOW(JUXSHADER_DECAL), SHADER_Refract, nullptr};
SHADERDESCRIPTOR gSD_Shadow = {"Shadow", JUXCOLLECT_TRANS, 1, JUX_HOW(JUXSHADER_SHADOWALPHA), SHADER_Shadow, nullptr};
#undef JUX_HOW

SHADER::SHADER(const SHADERDESCRIPTOR& d)
    : CollectType(d.CollectType), NumLayers(d.NumLayers), ShaderFunc(d.ShaderFunc) {
  for (int i = 0; i < 8; ++i) How[i] = d.How[i];
}

void SHADER::Register(SHADERDESCRIPTOR& d) {
  // Holding the address of the link, not the node, lets an empty list and the tail be handled
  // alike. Returning on a repeat also keeps Next intact, so the descriptors after it stay linked.
  SHADERDESCRIPTOR** link = &ShaderRoot;
  while (*link) {
    if (*link == &d) return;
    link = &(*link)->Next;
  }
  d.Next = nullptr;
  *link = &d;
}

void SHADER::Render(MESH* mesh, unsigned int rflags) {
  if (!mesh) return;
  MATERIAL* m = mesh->Material;
  if (m && gTextureStack) {
    // One layer of at most one texture (nearly every material) always shows
    // its first: what the percentage would pick, without the walk.
    LAYER* l = m->Layer;
    if (m->NumLayers == 1 && l && l->NumTextures <= 1) {
      if (l->NumTextures) l->Index = 0;
    } else {
      m->SetIndexPercent((*gTextureStack->Top())(3, 2));
    }
  }
  if (ShaderFunc) ShaderFunc(mesh, rflags);
}

void SHADER::Collect() {
  // A flag is needed because a null NextShader also marks the end of the chain. Entering the head
  // shader twice would make it its own successor and the walk endless.
  if (InChain) return;
  InChain = true;
  NextShader = gFirstShader;
  gFirstShader = this;
}

void SHADER::Purge() {
  MATERIAL* m = FirstMaterial;
  while (m) {
    m->Purge();
    // The link is read before it is cleared, or the walk would stop at the first material.
    // NextShader is left alone, so a caller can still step to the next shader after this.
    MATERIAL* next = m->NextMaterial;
    m->NextMaterial = nullptr;
    m = next;
  }
  FirstMaterial = nullptr;
  InChain = false;
}

void RegisterStandardShaders() {
  SHADER::Register(gSD_Additive);
  SHADER::Register(gSD_AlphaEnvironment);
  SHADER::Register(gSD_Blend);
  SHADER::Register(gSD_Decal);
  SHADER::Register(gSD_Environment);
  SHADER::Register(gSD_Membrane);
  SHADER::Register(gSD_Project);
  SHADER::Register(gSD_Project2);
  SHADER::Register(gSD_Refract);
  SHADER::Register(gSD_Shadow);
}

namespace {
LAYER gShadowLayer;
}

void InitShaders() {
  RegisterStandardShaders();
  if (!gDefaultShader) gDefaultShader = new SHADER(gSD_Blend);
  if (!gShadowShader) gShadowShader = new SHADER(gSD_Shadow);
  if (!gShadowMaterial) {
    gShadowMaterial = new MATERIAL;
    gShadowMaterial->Shader = gShadowShader;
    gShadowMaterial->Name = "ShadowMat";
    gShadowLayer.ShaderValue = 0.25f;
    // The layer has static storage, so the material only borrows it and must not free it.
    gShadowMaterial->Layer = &gShadowLayer;
    gShadowMaterial->NumLayers = 1;
  }
  gFirstShader = nullptr;
  SetupENVTransforms();
}

SHADERDESCRIPTOR* FindShaderDescriptor(const char* text) {
  for (SHADERDESCRIPTOR* d = SHADER::ShaderRoot; d; d = d->Next) {
    const char* a = d->Name;
    const char* b = text;
    // The first match in registration order wins. "blend_glass" finds Blend because the name runs
    // out first, while "ble" fails with "nd" still unmatched. The casts matter because tolower is
    // undefined for negative char values.
    while (*a && *b && std::tolower(static_cast<unsigned char>(*a)) == std::tolower(static_cast<unsigned char>(*b))) {
      ++a;
      ++b;
    }
    if (!*a) return d;
  }
  return nullptr;
}

int blendUseCount = 0;
int additiveUseCount = 0;
int environmentUseCount = 0;
int alphaEnvironmentUseCount = 0;
int decalUseCount = 0;

// Starts the five counts again from zero; nothing is printed or returned.
void DumpBlendStats() {
  blendUseCount = additiveUseCount = environmentUseCount = alphaEnvironmentUseCount = decalUseCount = 0;
}

}  // namespace JUX
