// The 32 viewport slots the screen is built from. Each slot may hold an engine
// viewport with a scene root that the slot's screens and game objects attach
// to, a camera (3D slots), a fader (flat slots), a TV-safe frame and a word of
// slot flags. Slot order is the move order and the display's draw order, so a
// higher slot lies over a lower one. Move is the per-frame driver of the whole
// game: the controllers first, then every active slot's tree.
#pragma once
#include "CommonLib/CL_Dimmer.h"
#include "Vorl3d/Vorl3d/Camera.h"
#include "Vorl3d/Vorl3d/LineStrip.h"
#include "Vorl3d/Vorl3d/Node.h"
#include "Vorl3d/Vorl3d/Viewport.h"

enum VIEWPORTSLOT {
  VIEWPORTSLOT_BOTTOM = 0,
  VIEWPORTSLOT_MINIGAME = 0,  // 0 to 3 in split screen
  VIEWPORTSLOT_BOARD = 6,
  VIEWPORTSLOT_PACHINKO = 7,
  VIEWPORTSLOT_MENUS = 8,
  VIEWPORTSLOT_TITLESCREEN = 9,
  VIEWPORTSLOT_MENUS3D = 10,
  VIEWPORTSLOT_MENUS2D = 11,
  VIEWPORTSLOT_HUD = 12,
  VIEWPORTSLOT_RESULTS = 13,
  VIEWPORTSLOT_INSTRUCTIONS3D = 14,
  VIEWPORTSLOT_INSTRUCTIONS2D = 15,
  VIEWPORTSLOT_INSTRUCTIONS = 15,
  VIEWPORTSLOT_CHOOSEPLAYER = 16,
  VIEWPORTSLOT_PAD = 17,
  VIEWPORTSLOT_HIGHSCORE = 18,
  VIEWPORTSLOT_PROMPTS = 19,
  VIEWPORTSLOT_POPQUERY = 19,
  VIEWPORTSLOT_MASTERDIMMER = 20,
  VIEWPORTSLOT_PAUSE = 21,
  VIEWPORTSLOT_SETTINGS = 22,
  VIEWPORTSLOT_SYSPROMPTS = 23,
  VIEWPORTSLOT_DEBUGMENU = 30,
  VIEWPORTSLOT_DEBUG = 31,
  VIEWPORTSLOT_TOP = 31,
};

constexpr int kNumViewportSlots = 32;

// Bits of ViewportFlagsArray.
enum : int {
  VIEWPORTSLOTFLAG_NOMOVE = 1,      // the walk never moves this slot's root
  VIEWPORTSLOTFLAG_ALWAYSMOVE = 2,  // moved even while the viewport is disabled
};

// Slots out of 0..31 are ignored by every operation (null, 0 or nothing).
struct CL_VIEWPORTMANAGER {
  JUX::VIEWPORT* ViewportArray[kNumViewportSlots];
  JUX::NODE* ViewportRootArray[kNumViewportSlots];
  JUX::CAMERA* CameraArray[kNumViewportSlots];
  CL_DIMMER* DimmerArray[kNumViewportSlots];
  JUX::LINESTRIP* LineTVSafe[kNumViewportSlots];
  int ViewportFlagsArray[kNumViewportSlots];

  CL_VIEWPORTMANAGER();
  CL_VIEWPORTMANAGER(const CL_VIEWPORTMANAGER&) = delete;
  CL_VIEWPORTMANAGER& operator=(const CL_VIEWPORTMANAGER&) = delete;

  // Replaces the slot's viewport with a new, enabled one. Flat: orthographic,
  // depth cleared, with a fader; otherwise perspective with a camera.
  JUX::VIEWPORT* GetNewViewport(int slot, float left, float right, float top, float bottom, float znear, float zfar,
                                float fov, int flat);
  // The standard 640 by 480 viewport centred on the origin.
  JUX::VIEWPORT* GetNewViewport(int slot, int flat);
  JUX::VIEWPORT* GetViewport(int slot, int flat);  // made when missing
  void FreeViewport(int slot);
  JUX::CAMERA* GetViewportCamera(int slot);  // null without a viewport

  void AddToViewportScenegraph(int slot, JUX::NODE* node);
  void RemoveFromViewportScenegraph(int slot, JUX::NODE* node);
  void SetViewportEnabled(int slot, int on);
  int GetViewportEnabled(int slot);

  // Fades the slot's fader (toBlack 1: to black, 0: to clear); nothing for a
  // slot without one.
  void StartDim(int slot, int toBlack, float seconds, float target);
  void ShowTVSafe(int slot, int show);  // a debugging aid
  void Move(float dt);

  JUX::VIEWPORT* GetNewOrthoViewport(int slot) { return GetNewViewport(slot, 1); }
  void SetViewportFog(int slot, int on) {
    if (JUX::VIEWPORT* v = Viewport(slot)) {
      if (on)
        v->Flags |= JUX::VIEWPORT_FOG;
      else
        v->Flags &= ~JUX::VIEWPORT_FOG;
    }
  }
  int GetFlags(int slot) const { return Valid(slot) ? ViewportFlagsArray[slot] : 0; }
  void SetFlags(int slot, int flags) {
    if (Valid(slot)) ViewportFlagsArray[slot] |= flags;
  }
  void ClearFlags(int slot, int flags) {
    if (Valid(slot)) ViewportFlagsArray[slot] &= ~flags;
  }
  void StopDim(int slot) {
    if (CL_DIMMER* d = Dimmer(slot)) d->StopDim();
  }
  // A slot without a fader has nothing to wait for.
  int DimIsDone(int slot) {
    CL_DIMMER* d = Dimmer(slot);
    return d ? d->IsDone() : 1;
  }
  void StartMasterDim(int toBlack, float seconds, float target) {
    StartDim(VIEWPORTSLOT_MASTERDIMMER, toBlack, seconds, target);
  }
  void StopMasterDim() { StopDim(VIEWPORTSLOT_MASTERDIMMER); }
  int MasterDimDone() { return DimIsDone(VIEWPORTSLOT_MASTERDIMMER); }
  void SetCheapShadowZ(int slot, float z) {
    if (JUX::VIEWPORT* v = Viewport(slot)) v->ShadowZHeight = z;
  }
  void ResetCheapShadowZ(int slot) { SetCheapShadowZ(slot, kDefaultShadowZ); }

  static constexpr float kDefaultShadowZ = 0.2f;

 private:
  static bool Valid(int slot) { return slot >= 0 && slot < kNumViewportSlots; }
  JUX::VIEWPORT* Viewport(int slot) const { return Valid(slot) ? ViewportArray[slot] : nullptr; }
  CL_DIMMER* Dimmer(int slot) const { return Valid(slot) ? DimmerArray[slot] : nullptr; }
  void MoveSlot(int slot, float dt);
};

// Made by the central game state's constructor; never freed.
extern CL_VIEWPORTMANAGER* CL_ViewportManager;
