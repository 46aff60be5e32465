#include "CommonLib/CL_ViewerMode.h"

#include <cmath>

#include "CommonLib/CL_ControllerManager.h"
#include "CommonLib/CL_Helpers.h"
#include "Vorl3d/GCNVorl3D/VORLPad.h"

namespace {

VIEWERMODE ViewerMode[kNumViewportSlots];
float ViewerSpeed[kNumViewportSlots];
// The debug display of bounding boxes the viewer toggles; nothing draws it yet.
int ShowBBox = 0;

constexpr float kHalfPi = 1.5707963f;
constexpr float kStickDeadZone = 0.4f;
constexpr float kLookDistance = 100.0f;

bool Valid(int slot) { return slot >= 0 && slot < kNumViewportSlots; }

float Dead(float v) { return std::fabs(v) < kStickDeadZone ? 0.0f : v; }

// The sticks of the pad's raw record, -1 to 1.
void Sticks(int pad, float* x, float* y, float* cx, float* cy) {
  const JUX::CONTROLLERDATA& c = JUX::gController[pad];
  *x = c.X1;
  *y = c.Y1;
  *cx = c.X2;
  *cy = c.Y2;
}

}  // namespace

void ViewerMode_Reset(VIEWPORTSLOT slot) {
  if (!Valid(slot)) return;
  ViewerSpeed[slot] = kViewerNormalSpeed;
  ViewerMode[slot] = VIEWERMODE_NORMAL;
}

float ViewerMode_GetCurrentSpeed(VIEWPORTSLOT slot) {
  return Valid(slot) ? ViewerSpeed[slot] * 0.008333334f : 0.0f;
}

float ViewerMode_GetSpeed(VIEWPORTSLOT slot) { return Valid(slot) ? ViewerSpeed[slot] : 0.0f; }

VIEWERMODE ViewerMode_GetMode(VIEWPORTSLOT slot) { return Valid(slot) ? ViewerMode[slot] : VIEWERMODE_NORMAL; }

void ViewerMode_SetMode(VIEWPORTSLOT slot, VIEWERMODE mode) {
  if (Valid(slot) && mode >= VIEWERMODE_NORMAL && mode < VIEWERMODE_NUMBEROF) ViewerMode[slot] = mode;
}

void ViewerMode_MoveCamera(VIEWPORTSLOT slot, float dt, int pad) {
  if (!Valid(slot) || pad < 0 || pad > 3 || !CL_ViewportManager || !CL_ControllerManager) return;
  JUX::CAMERA* cam = CL_ViewportManager->GetViewportCamera(slot);
  if (!cam) return;
  CL_CONTROLLERMANAGER* cm = CL_ControllerManager;
  float& s = ViewerSpeed[slot];

  // 1. Speed, bounding boxes, field of view.
  const CONTROLLERBUTTON pressed = cm->GetAllButtonsPressed(pad, 0);
  if (pressed & CONTROLLERBUTTON_T1) s *= 0.5f;
  if (pressed & CONTROLLERBUTTON_T2) s *= 2.0f;
  if (pressed & CONTROLLERBUTTON_FF) ShowBBox = !ShowBBox;
  if (JUX::VIEWPORT* v = CL_ViewportManager->ViewportArray[slot]) {
    bool changed = false;
    if (pressed & CONTROLLERBUTTON_RT) {
      v->FOV += s * 0.1f / kViewerNormalSpeed;
      changed = true;
    }
    if (pressed & CONTROLLERBUTTON_LT) {
      v->FOV -= s * 0.1f / kViewerNormalSpeed;
      changed = true;
    }
    if (changed) v->SetMatrices();
  }

  // 2. Up and down.
  const float lift = dt * 0.25f * s;
  if (cm->GetButtonHeld(CONTROLLERBUTTON_UP, pad, 0) && !cm->GetButtonHeld(CONTROLLERBUTTON_DN, pad, 0)) {
    cam->Position.z += lift;
    cam->LookVector.z += lift;
  } else if (cm->GetButtonHeld(CONTROLLERBUTTON_DN, pad, 0)) {
    cam->Position.z -= lift;
    cam->LookVector.z -= lift;
  }

  float x, y, cx, cy;
  Sticks(pad, &x, &y, &cx, &cy);
  JUX::VECTOR3 view = cam->LookVector - cam->Position;

  if (ViewerMode[slot] == VIEWERMODE_FLIGHT) {
    // 4. Drift forward along the view; the main stick steers the look point.
    JUX::VECTOR3 dir = view;
    if (dir.Length() > 0.0f) dir.Normalize();
    const JUX::VECTOR3 step = dir * ((cy + 0.3f) * dt * s);
    cam->Position += step;
    cam->LookVector += step;
    JUX::VECTOR3 side(dir.y, -dir.x, 0.0f);  // to the right of the view, horizontal
    if (side.Length() > 0.0f) side.Normalize();
    cam->LookVector += side * (Dead(x) * dt * s * 1.5f);
    cam->LookVector.z -= Dead(y) * dt * s;
    return;
  }

  // 3. Walk on the horizontal plane, turn and tilt.
  x = Dead(x);
  y = Dead(y);
  cx = Dead(cx);
  cy = Dead(cy);
  JUX::VECTOR3 flat(view.x, view.y, 0.0f);
  if (flat.Length() > 0.0f) flat.Normalize();
  JUX::VECTOR3 side(flat.y, -flat.x, 0.0f);
  const JUX::VECTOR3 walk = flat * (y * dt * s) + side * (x * dt * s);
  cam->Position += walk;
  cam->LookVector += walk;

  const float turnSpeed = s < kViewerNormalSpeed ? s : kViewerNormalSpeed;
  view.RotateZ(cx * dt * turnSpeed * 0.01f);
  const float tilt = -cy * dt * turnSpeed * 0.01f;
  if (tilt != 0.0f) {
    const float heading = GetZAngle(view.x, view.y);
    JUX::VECTOR3 t = view;
    t.RotateZ(-heading);  // now facing +Y
    t.RotateX(tilt);
    // The elevation is taken from the signed forward part: a tilt that would
    // carry the view over the vertical ends with it pointing backwards, which
    // an unsigned horizontal length would read as a valid elevation on the
    // far side and flip the view round.
    const float elevation = kHalfPi - GetZAngle(t.y, t.z);
    t.RotateZ(heading);
    if (std::fabs(elevation) < kHalfPi) view = t;
  }
  if (view.Length() > 0.0f) view.Normalize();
  cam->LookVector = cam->Position + view * kLookDistance;
}
