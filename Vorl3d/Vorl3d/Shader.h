// Shaders: a material's drawing routine and the pass its meshes go to. A shader
// is chosen by a directive in the material's name and made from one of the
// registered descriptors; opaque meshes are bucketed per shader, then per
// material, while a viewport's tree is walked.
#pragma once
#include "Sdk/gx_enum.h"
#include "Sdk/types.h"

namespace JUX {

class MESH;
class MATERIAL;

enum JUXCOLLECT { JUXCOLLECT_AUTO = 0, JUXCOLLECT_OPAQUE = 1, JUXCOLLECT_TRANS = 2 };

enum JUXSHADER {
  JUXSHADER_BLEND = 0,
  JUXSHADER_DECAL = 1,
  JUXSHADER_BLENDDESTALPHA = 2,
  JUXSHADER_ADD = 3,
  JUXSHADER_ADDDESTALPHA = 4,
  JUXSHADER_DECALCONSTANT = 5,
  JUXSHADER_ADDCONSTANT = 6,
  JUXSHADER_BLENDCONSTANT = 7,
  JUXSHADER_MODSRCALPHA = 8,
  JUXSHADER_SUBTRACT = 9,
  JUXSHADER_INVERSEBLEND = 10,
  JUXSHADER_DESTMINUSSRCCONSTANT = 11,
  JUXSHADER_ADDMODULATE = 12,
  JUXSHADER_DECALALPHA = 13,
  JUXSHADER_SHADOWALPHA = 14,
  JUXSHADER_BLENDCOPYALPHA = 15,
};

enum JUXMIPFILTER {
  JUXMIPFILTER_NEAREST = 0,
  JUXMIPFILTER_LINEAR = 1,
  JUXMIPFILTER_NEAREST_MIPMAP_NEAREST = 2,
  JUXMIPFILTER_NEAREST_MIPMAP_LINEAR = 3,
  JUXMIPFILTER_LINEAR_MIPMAP_NEAREST = 4,
  JUXMIPFILTER_LINEAR_MIPMAP_LINEAR = 5,
};
extern JUXMIPFILTER gDefaultMipFilter;

using SHADERFUNC = void (*)(MESH* mesh, unsigned int rflags);

struct SHADERDESCRIPTOR {
  const char* Name;
  JUXCOLLECT CollectType;
  u16 NumLayers;
  JUXSHADER How[8];  // descriptive only
  SHADERFUNC ShaderFunc;
  SHADERDESCRIPTOR* Next;
};

class SHADER {
 public:
  explicit SHADER(const SHADERDESCRIPTOR& d);

  // Appends a descriptor to the registry (a descriptor already there stays
  // where it is).
  static void Register(SHADERDESCRIPTOR& d);
  static SHADERDESCRIPTOR* ShaderRoot;

  // Picks the mesh material's textures from the texture matrix's (3, 2) element,
  // then draws with the routine.
  void Render(MESH* mesh, unsigned int rflags);
  // Enters this shader in the frame's chain once.
  void Collect();
  // Draws and empties every material bucket of the shader.
  void Purge();

  SHADER* NextShader = nullptr;
  MATERIAL* FirstMaterial = nullptr;
  JUXCOLLECT CollectType;
  u16 NumLayers;
  JUXSHADER How[8];
  SHADERFUNC ShaderFunc;
  bool InChain = false;  // entered in the frame's chain (a shader may have no material bucket yet)
};

extern SHADERDESCRIPTOR gSD_Additive;
extern SHADERDESCRIPTOR gSD_AlphaEnvironment;
extern SHADERDESCRIPTOR gSD_Blend;
extern SHADERDESCRIPTOR gSD_Decal;
extern SHADERDESCRIPTOR gSD_Environment;
extern SHADERDESCRIPTOR gSD_Membrane;
extern SHADERDESCRIPTOR gSD_Project;
extern SHADERDESCRIPTOR gSD_Project2;
extern SHADERDESCRIPTOR gSD_Refract;
extern SHADERDESCRIPTOR gSD_Shadow;

extern SHADER* gDefaultShader;
extern SHADER* gShadowShader;
extern SHADER* gFirstShader;     // shaders with opaque meshes in the viewport being drawn
extern SHADER* gOverrideShader;  // when set, draws every mesh met by the walk
extern MATERIAL* gShadowMaterial;

// Registers the ten standard descriptors in their fixed order.
void RegisterStandardShaders();
// The start-up's part: the descriptors, the default and shadow shaders and the
// shadow material (made once; a second call keeps them).
void InitShaders();
// The descriptor whose name is a case-insensitive prefix of text; null if none.
SHADERDESCRIPTOR* FindShaderDescriptor(const char* text);

// Drawing routines (the platform's half).
void SHADER_Additive(MESH* mesh, unsigned int rflags);
void SHADER_AlphaEnvironment(MESH* mesh, unsigned int rflags);
void SHADER_Blend(MESH* mesh, unsigned int rflags);
void SHADER_Decal(MESH* mesh, unsigned int rflags);
void SHADER_Environment(MESH* mesh, unsigned int rflags);
void SHADER_Default(MESH* mesh, unsigned int rflags);
void SHADER_Refract(MESH* mesh, unsigned int rflags);
void SHADER_Shadow(MESH* mesh, unsigned int rflags);
void SHADER_InitTEVStages();
// Drawing outside the shaders (the movie frames) that set the order of TEV
// stages names them here (bit n for stage n), so that the next
// SHADER_InitTEVStages puts them back to null.
void SHADER_NoteTevStages(u8 stages);
void SHADER_Generic(MESH* mesh, GXTevMode mode);
// Whether a single-layer mesh whose set-up would write what the graphics
// library still holds from the one before skips it (on; off to compare), and
// how many did.
extern bool gSkipRepeatedSetUp;
extern u32 gRepeatedSetUps;
void SetupENVTransforms();
void DumpBlendStats();

extern int blendUseCount;
extern int additiveUseCount;
extern int environmentUseCount;
extern int alphaEnvironmentUseCount;
extern int decalUseCount;

}  // namespace JUX
