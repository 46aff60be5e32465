/*
 * Keeps a table of viewport slots, each with its own scene root, and either a dimmer (flat slots)
 * or a camera (3D slots), and moves their scenes once a frame. A slot has to get its viewport
 * before nodes can be attached, since the root is made and released with it. Making a viewport in
 * a filled slot frees the old one first, together with its scene.
 */
#include "CommonLib/CL_ViewportManager.h"

#include "CommonLib/CL_ControllerManager.h"
#include "CommonLib/CL_GameInfo.h"
#include "CommonLib/CL_ViewerMode.h"
#include "Vorl3d/Vorl3d/Display.h"

CL_VIEWPORTMANAGER* CL_ViewportManager = nullptr;

namespace {

// Slots that draw over what lies below them keep the picture underneath.
bool KeepsColourBelow(int slot) {
  return slot == 7 || (slot >= 11 && slot <= 15) || (slot >= 18 && slot <= 20) || slot == 30 || slot == 31;
}

}  // namespace

CL_VIEWPORTMANAGER::CL_VIEWPORTMANAGER() {
  for (int s = 0; s < kNumViewportSlots; ++s) {
    ViewportArray[s] = nullptr;
    ViewportRootArray[s] = nullptr;
    CameraArray[s] = nullptr;
    DimmerArray[s] = nullptr;
    LineTVSafe[s] = nullptr;
    ViewportFlagsArray[s] = 0;
    ViewerMode_Reset(static_cast<VIEWPORTSLOT>(s));
  }
}

JUX::VIEWPORT* CL_VIEWPORTMANAGER::GetNewViewport(int slot, float left, float right, float top, float bottom,
                                                  float znear, float zfar, float fov, int flat) {
  if (!Valid(slot)) return nullptr;
  if (ViewportArray[slot]) FreeViewport(slot);

  int flags = flat ? JUX::VIEWPORT_ORTHO : 0;
  if (slot == 0) flags |= JUX::VIEWPORT_CLEARCOLOR | JUX::VIEWPORT_CLEARDEPTH;
  JUX::VIEWPORT* v = new JUX::VIEWPORT(left, right, top, bottom, znear, zfar, fov, flags, 1.0f);
  ViewportArray[slot] = v;
  if (KeepsColourBelow(slot)) {
    v->Flags &= ~JUX::VIEWPORT_CLEARCOLOR;
  } else {
    v->Flags |= JUX::VIEWPORT_CLEARCOLOR;
    v->BGColor = JUX::VECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
  }
  v->ShadowZHeight = kDefaultShadowZ;

  // Two nodes are stacked: the outer one belongs to the viewport, the inner one is the root that
  // callers attach to and that StartDim hands to the dimmer.
  v->Root = new JUX::NODE;
  ViewportRootArray[slot] = new JUX::NODE;
  *v->Root += ViewportRootArray[slot];

  // A flat slot gets a dimmer and no camera; a 3D slot gets a camera 100 units along Y, looking at
  // the origin. The slot is filled by now, as GetViewportCamera looks the viewport up by its
  // number.
  if (flat) {
    v->Flags |= JUX::VIEWPORT_CLEARDEPTH;
    CL_DIMMER* d = new CL_DIMMER;
    d->Init(CL_GameInfo ? CL_GameInfo->ObjWhiteQuad : nullptr);
    DimmerArray[slot] = d;
  } else if (JUX::CAMERA* c = GetViewportCamera(slot)) {
    c->Position = JUX::VECTOR3(0.0f, 100.0f, 0.0f);
    c->LookVector = JUX::VECTOR3(0.0f, 0.0f, 0.0f);
  }
  if (JUX::gDisplay) JUX::gDisplay->SetViewport(*v, slot);
  return v;
}

JUX::VIEWPORT* CL_VIEWPORTMANAGER::GetNewViewport(int slot, int flat) {
  const float znear = slot == VIEWPORTSLOT_BOARD ? 4.0f : 2.0f;
  return GetNewViewport(slot, -320.0f, 320.0f, -240.0f, 240.0f, znear, 2000.0f, 1.0f, flat);
}

// An existing viewport is returned as it is; flat counts only when a new one has to be made.
JUX::VIEWPORT* CL_VIEWPORTMANAGER::GetViewport(int slot, int flat) {
  if (!Valid(slot)) return nullptr;
  return ViewportArray[slot] ? ViewportArray[slot] : GetNewViewport(slot, flat);
}

// The order matters: the viewport lets go of the camera before that is deleted, and the dimmer is
// stopped while the scene it dims still exists. The display drops the slot before the viewport
// itself is deleted.
void CL_VIEWPORTMANAGER::FreeViewport(int slot) {
  if (!Valid(slot)) return;
  JUX::VIEWPORT* v = ViewportArray[slot];
  if (v) v->Camera = nullptr;
  delete CameraArray[slot];
  CameraArray[slot] = nullptr;
  if (CL_DIMMER* d = DimmerArray[slot]) {
    d->StopDim();
    delete d;
    DimmerArray[slot] = nullptr;
  }
  // The TV-safe frame outlives the viewport (it is shown again on the next
  // one); taking it off first keeps the root's release from deleting it under
  // the pointer kept here.
  if (LineTVSafe[slot] && ViewportRootArray[slot]) *ViewportRootArray[slot] -= LineTVSafe[slot];
  if (v && v->Root) {
    v->Root->Delete();
    v->Root = nullptr;
  }
  ViewportRootArray[slot] = nullptr;
  if (JUX::gDisplay) JUX::gDisplay->RemoveViewport(slot);
  delete v;
  ViewportArray[slot] = nullptr;
}

// The camera is made on first use, and each call attaches it again and sets its type back to
// look-at.
JUX::CAMERA* CL_VIEWPORTMANAGER::GetViewportCamera(int slot) {
  JUX::VIEWPORT* v = Viewport(slot);
  if (!v) return nullptr;
  if (!CameraArray[slot]) CameraArray[slot] = new JUX::CAMERA;
  CameraArray[slot]->Type = JUX::CAMERA_LOOKAT;
  v->Camera = CameraArray[slot];
  return CameraArray[slot];
}

// Without a viewport in the slot the node is silently left unattached.
void CL_VIEWPORTMANAGER::AddToViewportScenegraph(int slot, JUX::NODE* node) {
  if (Valid(slot) && ViewportRootArray[slot]) *ViewportRootArray[slot] += node;
}

void CL_VIEWPORTMANAGER::RemoveFromViewportScenegraph(int slot, JUX::NODE* node) {
  if (Valid(slot) && ViewportRootArray[slot]) *ViewportRootArray[slot] -= node;
}

void CL_VIEWPORTMANAGER::SetViewportEnabled(int slot, int on) {
  JUX::VIEWPORT* v = Viewport(slot);
  if (!v) return;
  if (on)
    v->Flags |= JUX::VIEWPORT_ENABLED;
  else
    v->Flags &= ~JUX::VIEWPORT_ENABLED;
}

// Gives the flag bit itself, so test the result for nonzero, not for 1.
int CL_VIEWPORTMANAGER::GetViewportEnabled(int slot) {
  JUX::VIEWPORT* v = Viewport(slot);
  return v ? (v->Flags & JUX::VIEWPORT_ENABLED) : 0;
}

// Does nothing on a 3D slot, which has no dimmer.
void CL_VIEWPORTMANAGER::StartDim(int slot, int toBlack, float seconds, float target) {
  CL_DIMMER* d = Dimmer(slot);
  if (d) d->StartDim(toBlack, seconds, ViewportRootArray[slot], target);
}

void CL_VIEWPORTMANAGER::ShowTVSafe(int slot, int show) {
  if (!Valid(slot)) return;
  JUX::NODE* root = ViewportRootArray[slot];
  if (show) {
    if (!LineTVSafe[slot]) {
      // The frame lies at 90 percent of the half extents, 288 of 320 and 216 of 240; the fifth
      // point repeats the first to close it.
      static const float kCorners[5][2] = {{-288, -216}, {288, -216}, {288, 216}, {-288, 216}, {-288, -216}};
      JUX::LINESTRIP* strip = new JUX::LINESTRIP(5);
      for (int i = 0; i < 5; ++i) {
        strip->Point[i] = JUX::VECTOR4(kCorners[i][0], kCorners[i][1], 0.0f, 1.0f);
        strip->Color[i] = JUX::VECTOR4(1.0f, 1.0f, 1.0f, 1.0f);
      }
      LineTVSafe[slot] = strip;
    }
    if (root) *root += LineTVSafe[slot];  // attaching twice is refused by the node
    return;
  }
  if (JUX::LINESTRIP* strip = LineTVSafe[slot]) {
    if (root) *root -= strip;
    strip->Delete();
    LineTVSafe[slot] = nullptr;
  }
}

void CL_VIEWPORTMANAGER::MoveSlot(int slot, float dt) {
  if (JUX::NODE* root = ViewportRootArray[slot]) root->Move(dt);
}

// The pads are read first, so the scenes moved below see this frame's input. While paused only the
// pause slot moves, whether or not it is enabled.
void CL_VIEWPORTMANAGER::Move(float dt) {
  if (CL_ControllerManager) CL_ControllerManager->UpdateControllers(dt);
  if (CL_GameInfo && CL_GameInfo->PauseFlags == PAUSEMODE_PAUSED) {
    MoveSlot(VIEWPORTSLOT_PAUSE, dt);
    return;
  }
  for (int slot = 0; slot < kNumViewportSlots; ++slot) {
    const int flags = ViewportFlagsArray[slot];
    // NOMOVE is tested first and so wins over ALWAYSMOVE, which lets a disabled slot go on moving.
    if (flags & VIEWPORTSLOTFLAG_NOMOVE) continue;
    if (!GetViewportEnabled(slot) && !(flags & VIEWPORTSLOTFLAG_ALWAYSMOVE)) continue;
    MoveSlot(slot, dt);
  }
}
