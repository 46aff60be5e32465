/*
 * Picks a material's shader from a directive in its name and draws the meshes gathered for it.
 * ParseFunctionString finds each directive and hands its argument text to ParseShaderFunc, which
 * needs the layers in place because it writes values into them. Purge later runs the mesh list
 * through the chosen shader.
 */
#include "Vorl3d/Vorl3d/Material.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>

#include "Vorl3d/Vorl3d/DrawQueue.h"
#include "Vorl3d/Vorl3d/Mesh.h"
#include "Vorl3d/Vorl3d/RenderGlobals.h"

namespace JUX {

LAYER::LAYER() : MipFilter(gDefaultMipFilter) {}

MATERIAL::MATERIAL() : Shader(gDefaultShader) {}

MATERIAL::~MATERIAL() {
  // The default and shadow shaders are shared between materials; any other one was made for this
  // material by ParseShaderFunc.
  if (Shader && Shader != gDefaultShader && Shader != gShadowShader) delete Shader;
  Shader = nullptr;
}

void MATERIAL::ParseFunctionString(char* name) {
  if (!name) return;
  for (char* dollar = std::strchr(name, '$'); dollar; dollar = std::strchr(dollar + 1, '$')) {
    char* open = std::strchr(dollar + 1, '(');
    if (!open) return;
    char* close = std::strchr(open + 1, ')');
    if (!close) return;
    // A directive must close before the next dollar sign; otherwise parsing stops, and shaders set
    // by earlier directives stay.
    char* nextDollar = std::strchr(dollar + 1, '$');
    if (nextDollar && nextDollar < close) return;
    // The one directive there is.
    const size_t wordLen = static_cast<size_t>(open - (dollar + 1));
    if (wordLen != 6 || strncasecmp(dollar + 1, "Shader", 6) != 0) return;
    ParseShaderFunc(open + 1, close);
  }
}

void MATERIAL::ParseShaderFunc(char* start, char* end) {
  SHADERDESCRIPTOR* d = FindShaderDescriptor(start);
  // Returning before the delete keeps the current shader when the name is unknown.
  if (!d) return;
  if (Shader && Shader != gDefaultShader && Shader != gShadowShader) delete Shader;
  Shader = new SHADER(*d);
  if (NumLayers < d->NumLayers) return;
  if (d == &gSD_Refract && Layer) Layer[0].Flags |= 0x08;
  // The arguments after the name, one float per layer.
  char* p = std::strchr(start, ',');
  if (!p || p > end) return;
  int layer = 0;
  while (p && p < end) {
    ++p;  // past the comma
    char* next = std::strchr(p, ',');
    if (!next || next > end) next = end;
    // An empty argument skips its layer: "name,0.5,,2" sets layer 0 to 0.5, leaves layer 1 alone
    // and sets layer 2 to 2.
    if (next != p) {
      char buf[64];
      size_t n = static_cast<size_t>(next - p);
      if (n >= sizeof buf) n = sizeof buf - 1;
      std::memcpy(buf, p, n);
      buf[n] = 0;
      float v;
      if (std::sscanf(buf, "%f", &v) != 1) return;
      if (layer < NumLayers && Layer) Layer[layer].ShaderValue = v;
    }
    ++layer;
    p = next < end ? next : nullptr;
  }
}

void MATERIAL::Purge() {
  for (COLLECTMESH* e = FirstMesh; e; e = e->Next) {
    gWorldTransform = e->Matrix;
    if (e->RFlags & RFLAG_COLOR) gColorStack->Push(e->ColorMatrixP);
    if (e->RFlags & RFLAG_TEXMTX) gTextureStack->Push(e->TextureMatrixP);
    const u32 clockwise = gRenderFlags.Clockwise;
    gRenderFlags.Clockwise = (e->RFlags & RFLAG_CLOCKWISE) ? 1 : 0;
    if (Shader) Shader->Render(e->Mesh, e->RFlags & RFLAG_LOW);
    gRenderFlags.Clockwise = clockwise;
    // The pops must test the same flags as the pushes, or the stacks would be left unbalanced for
    // the next mesh.
    if (e->RFlags & RFLAG_TEXMTX) gTextureStack->Pop();
    if (e->RFlags & RFLAG_COLOR) gColorStack->Pop();
  }
  FirstMesh = nullptr;
}

}  // namespace JUX
