/*
 * Holds a table of viewport pointers and draws the enabled ones each frame between
 * VORLBeforeRender and VORLDoneRender. Init empties the table, so viewports are set after it, and
 * it publishes the object through gDisplay. Render then draws, steps the fade, counts the frame
 * and waits for the flip.
 */
#include "Vorl3d/Vorl3d/Display.h"

#include "Vorl3d/GCNVorl3D/VORLInit.h"
#include "Vorl3d/Vorl3d/DrawQueue.h"
#include "Vorl3d/Vorl3d/Viewport.h"

namespace JUX {

DISPLAY gDISPLAY;
DISPLAY* gDisplay = nullptr;

DISPLAY::DISPLAY() : Lighting(1), VertexColoring(1), AdditiveLighting(0), ZBufferReading(1), ZBufferWriting(1), Fog(1) {
  for (VIEWPORT*& v : Viewport) v = nullptr;
}

DISPLAY::~DISPLAY() { RemoveAllViewports(); }

void DISPLAY::Init(int screen_width, int screen_height, int, int logical_width, int logical_height,
                   int backbuffer_width, int backbuffer_height) {
  FadeValue = 1.0f;
  FadeSpeed = 0.0f;
  LogicalWidth_ = logical_width;
  LogicalHeight_ = logical_height;
  FrontBufferWidth_ = screen_width;
  FrontBufferHeight_ = screen_height;
  // A back buffer size of 0 falls back to the screen's, each axis by itself.
  BackBufferWidth_ = backbuffer_width ? backbuffer_width : screen_width;
  BackBufferHeight_ = backbuffer_height ? backbuffer_height : screen_height;
  Lighting = 1;
  VertexColoring = 1;
  AdditiveLighting = 0;
  ZBufferReading = 1;
  ZBufferWriting = 1;
  Fog = 1;
  RemoveAllViewports();
  gDisplay = this;
}

void DISPLAY::SetViewport(const VIEWPORT& vp, int slot) {
  if (slot < 0 || slot >= kMaxViewports) return;
  // The slot keeps the caller's address, not a copy, so the viewport must outlive its stay here;
  // enabling and disabling write its Flags through this pointer.
  Viewport[slot] = const_cast<VIEWPORT*>(&vp);
}

void DISPLAY::RemoveViewport(int slot) {
  if (slot < 0 || slot >= kMaxViewports) return;
  Viewport[slot] = nullptr;
}

void DISPLAY::RemoveAllViewports() {
  for (VIEWPORT*& v : Viewport) v = nullptr;
}

void DISPLAY::EnableAllViewports() {
  for (VIEWPORT* v : Viewport)
    if (v) v->Flags |= VIEWPORT_ENABLED;
}

void DISPLAY::DisableAllViewports() {
  for (VIEWPORT* v : Viewport)
    if (v) v->Flags &= ~VIEWPORT_ENABLED;
}

void DISPLAY::RenderViewports() {
  for (VIEWPORT* v : Viewport) {
    if (!v || !(v->Flags & VIEWPORT_ENABLED)) continue;
    v->Clear(v->Flags, v->BGColor);
    v->Render();
  }
}

void DISPLAY::Render() {
  VORLBeforeRender();
  RenderViewports();
  // Zero speed means no fade is running; from 1.0 at -0.25 the fourth frame reaches 0 and clears
  // the speed.
  if (FadeSpeed != 0.0f) {
    FadeValue += FadeSpeed;
    if (FadeValue >= 1.0f) {
      FadeValue = 1.0f;
      FadeSpeed = 0.0f;
    } else if (FadeValue <= 0.0f) {
      FadeValue = 0.0f;
      FadeSpeed = 0.0f;
    }
  }
  VORLDoneRender();
  ++gFrameCount;
  WaitFlip();
}

void DISPLAY::WaitRender() { WaitFlip(); }

}  // namespace JUX
