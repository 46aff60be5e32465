// The one display: 32 viewport slots drawn in slot order once a frame, then the
// frame handed to the frame pacing.
#pragma once
#include "Sdk/types.h"

namespace JUX {

class VIEWPORT;

constexpr int kMaxViewports = 32;

enum ZCOMPARE { ZC_NEVER = 0, ZC_ALWAYS = 1, ZC_NEAREROREQUAL = 2, ZC_NEARER = 3 };

class DISPLAY {
 public:
  DISPLAY();
  ~DISPLAY();
  void Init(int screen_width, int screen_height, int screen_depth, int logical_width, int logical_height,
            int backbuffer_width, int backbuffer_height);
  void SetViewport(const VIEWPORT& vp, int slot);
  void RemoveViewport(int slot);
  void RemoveAllViewports();
  void EnableAllViewports();
  void DisableAllViewports();
  void Render();
  // Draws the slots without handing the frame on (tests read the pixels of it).
  void RenderViewports();
  void WaitRender();
  void Flush() {}
  void EnableWireFrame(unsigned int) {}

  VIEWPORT* Viewport[kMaxViewports];
  float FadeValue = 1.0f;
  float FadeSpeed = 0.0f;
  u32 Lighting : 1;
  u32 VertexColoring : 1;
  u32 AdditiveLighting : 1;
  u32 ZBufferReading : 1;
  u32 ZBufferWriting : 1;
  u32 Fog : 1;
  ZCOMPARE ZBufferTest = ZC_NEAREROREQUAL;
  int LogicalWidth_ = 0, LogicalHeight_ = 0;
  int FrontBufferHeight_ = 0, FrontBufferWidth_ = 0;
  int BackBufferHeight_ = 0, BackBufferWidth_ = 0;
};

extern DISPLAY gDISPLAY;
extern DISPLAY* gDisplay;  // null until start-up

}  // namespace JUX
