/*
 * Owns one animated figure and plays its tracks one after another. Init fetches the model and
 * starts the idle track; after that a request is only noted, and Move acts on it when the running
 * track reaches its end. Without a model the calls still work but nothing plays.
 */
#include "MenuLib/MenuDude.h"

#include <cmath>

#include "MenuLib/MenuObjects.h"
#include "Vorl3d/Vorl3d/AnimControl.h"
#include "Vorl3d/Vorl3d/Random.h"

namespace {
// Set on the model so the figure is drawn by the shadow pass too.
constexpr unsigned int kShadowFlag = 0x800000;
}  // namespace

MENUDUDE::MENUDUDE() = default;

MENUDUDE::~MENUDUDE() { Free(); }

void MENUDUDE::Free() {
  if (acDude) {
    *this -= acDude;
    acDude->Delete();
  }
  acDude = nullptr;
  objDude = nullptr;
}

void MENUDUDE::Init(CHARIX c, int controller) {
  Free();
  ControllerIx = controller;
  CharIx = c;
  // Relies on the figures' model ids following one another in the order of CHARIX.
  acDude = GetMenuObjectAnim(static_cast<BSHELL>(static_cast<int>(BSHELL_COMMON_C0) + static_cast<int>(c)));
  objDude = acDude;
  if (acDude) *this += acDude;
  StartDudeAnim(DUDEANIM_IDLE);
  CamLookAt = Transform.GetTranslation();
  if (!acDude) return;
  // The modelling helper box is never meant to show.
  if (JUX::NODE* cube = acDude->FindName("Cube")) cube->SetRender(0);
  acDude->SetNodeFlags(kShadowFlag);
}

void MENUDUDE::StartDudeAnim(DUDEANIM a) {
  if (!acDude) return;
  if (a >= DUDEANIM_IDLE && a <= DUDEANIM_PICKME) {
    CurDudeAnim = a;
    // The cast works because both enums list the animations in the same order.
    DudeAnimTrack = static_cast<DUDEANIMTRACK>(a);
    acSpeed = 0.85f + JUX::LooksRandomF(0.3f);
  }
  // The figures are authored at twice the pace they are shown at.
  acSpeed *= 0.5f;
  acDude->Track = DudeAnimTrack;
  acDude->SetTime(0.0f);
  float s = 0.0f, e = 0.0f;
  if (!acDude->GetAnimRangeTime(DudeAnimTrack, &s, &e)) s = e = 0.0f;
  AnimStartTime = s;
  AnimEndTime = e;
}

void MENUDUDE::FaceTowards(JUX::VECTOR3 target) {
  const JUX::VECTOR3 at = Transform.GetTranslation();
  // Resetting the transform loses the position, so it is read first and put back after the turn.
  // The angle is measured from the y axis: a target straight along +y gives 0.
  Transform.SetIdentity();
  Transform.RotateZ(std::atan2(target.x - at.x, target.y - at.y));
  Transform.SetTranslation(at);
  CamLookAt = at;
}

void MENUDUDE::Move(float dt) {
  if (GetNodeFlags() & JUX::NODEFLAG_HIDDEN) return;
  if (acDude) {
    acDude->AddTime(acSpeed * dt);
    if (acDude->GetTime() >= AnimEndTime) {
      if (NextDudeAnim != CurDudeAnim) {
        StartDudeAnim(NextDudeAnim);
        // Going back to idle now makes these two play once: when the track ends, the request
        // differs from it and idle starts.
        if (NextDudeAnim == DUDEANIM_DISAPPOINTED || NextDudeAnim == DUDEANIM_EXCITE) NextDudeAnim = DUDEANIM_IDLE;
      } else {
        // The overshoot is carried into the next round to keep the loop even: with an end of 2.0,
        // a time of 2.03 continues at 0.03.
        acDude->SetTime(acDude->GetTime() - AnimEndTime);
      }
    }
  }
  if (DudeMode == DUDEMODE_NORMAL) {
    CamLookAt = Transform.GetTranslation();
    IsDoneFlag = 1;
  }
  JUX::NODE::Move(dt);
}

void MENUDUDE::Render(unsigned int rflags) { JUX::OBJECT::Render(rflags); }
