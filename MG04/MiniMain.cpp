/*
 * Builds four separate copies of the arena, one under each player's root, and runs them frame by
 * frame. Init loads the scenes and prototypes, BuildArena clones the cannons and targets and wraps
 * the lit parts, and then the players are made on top of them. Move updates the players first,
 * then the target wobbles, the cannons and the colour fades. The wobble arrays are shared with
 * DUDE, which starts a wobble on landing and reads it back to time its bounce.
 */
#include "MG04/MiniMain.h"

#include <cmath>
#include <initializer_list>

#include "CommonLib/CL_Anim.h"
#include "CommonLib/CL_Helpers.h"
#include "MG04/Cannon.h"
#include "MG04/ColorShift.h"
#include "MG04/Dude.h"
#include "Vorl3d/Vorl3d/AnimControl.h"
#include "Vrq/GCN/VrqDescriptors.h"

namespace MINIGAME_MG04 {

namespace {
constexpr float kWobbleTrack = 0.33f;
}  // namespace

MINIGAME::~MINIGAME() {}

void MINIGAME::GetMinigameSpecificInfo() {
  eViewportStyle = MGB_VIEWPORTSTYLE_SPLITSCREEN_FOUR_ROOTS;
  MGB_UseArchives(this, 4, BMG04_Ptr, BMG04_Procs, BMG04A_Ptr, BMG04A_Procs);
  for (float& f : fFarClips) f = 2000.0f;
  FogColor = JUX::VECTOR4(0.28f, 0.17f, 0.074f, 1.0f);
  fFogNear = 0.8f;
  fFogFar = 1.0f;
  iSecondsLong = 60;
}

// A part of the arena wrapped so that it can fade; null when it is missing.
COLORSHIFT* MINIGAME::Shift(int player, const char* name, float alpha) {
  // The search covers this player's scene only, so a fade does not touch the other arenas. The
  // name is passed as an argument, not as the format.
  JUX::OBJECT* part = MGB_FindObject(pScene[player], "%s", name);
  if (!part) return nullptr;
  COLORSHIFT* c = new COLORSHIFT(part, alpha);
  *pRoots[player] += c;
  return c;
}

void MINIGAME::BuildArena(int i) {
  JUX::NODE* root = pRoots[i];
  for (int k = 0; k < 4; ++k) {
    CANNON* c = new CANNON(pCannonProto, vCannonPosition[k], JUX::VECTOR3(0, 0, fCannonZRot[k]), i);
    pCannon[i][k] = c;
    *root += c;
    pCannonPlayerDummy[i][k] = c->pSeat;
    // The target over the cannon's mouth, with its wobble.
    // The clone itself, so that its wobble track plays it.
    JUX::NODE* copy = pTargetProto ? pTargetProto->Clone(0) : nullptr;
    JUX::OBJECT* target = static_cast<JUX::OBJECT*>(JUX::NODE::_DynamicCast(copy, &JUX::OBJECT::m_RTTI));
    if (!target) {
      // A clone of the wrong type is deleted and an empty object takes its place, so the lines
      // below have a target to work on.
      if (copy) copy->Delete();
      target = new JUX::OBJECT;
    }
    // Turned to the heading of the previous cannon, along which the player arrives; target 0 uses
    // heading 3.
    target->Transform.SetRotation(0, 0, fCannonZRot[(k + 3) & 3]);
    target->Transform.SetTranslation(vCannonPosition[k].x, vCannonPosition[k].y, kCrosshairZ - 4.0f);
    *root += target;
    pTarget[i][k] = target;
    pTargetAnim[i][k] = new CLANIM(target, 1);
    *root += pTargetAnim[i][k];
    // Speed 0 keeps the track from running by itself; UpdateTargetAnims sets its time.
    pTargetAnim[i][k]->SwitchToTrack(0, 0.0f);
    fTargetAnimCoeff[i][k] = fTargetAnimSin[i][k] = 0.0f;
    // Its lit set, dark until it is the next target.
    pBeams[i][k] = Shift(i, BeamNames[k], 0.0f);
    if (pBeams[i][k]) pBeams[i][k]->pModel->SetColorScale(vLightColors[k].x, vLightColors[k].y, vLightColors[k].z, 0.0f);
    pSpots[i][k] = Shift(i, SpotNames[k], 0.1f);
    pShadows[i][k] = Shift(i, ShadowNames[k], 0.4f);
    for (int h = 0; h < 2; ++h) {
      pCanShadows[i][k][h] = Shift(i, CanShadowNames[2 * k + h], 0.0f);
      pCanBaseShadows[i][k][h] = Shift(i, CanBaseShadowNames[2 * k + h], 0.9f);
    }
    // A cannon without a barrel gets no fade, and users of pCannonBarrels test for null.
    if (c->pBarrel) {
      pCannonBarrels[i][k] = new COLORSHIFT(c->pBarrel, JUX::VECTOR4(1, 1, 1, 1));
      *root += pCannonBarrels[i][k];
    }
  }
}

void MINIGAME::Init() {
  ComputeArena();
  // 1. Every player's own copy of the arena.
  for (int i = 0; i < 4; ++i) {
    // One missing root ends the whole setup, since each later step hangs objects on the roots.
    if (!pRoots[i]) return;
    pScene[i] = LoadObject(BMG04_DATA_SCENE + 1, 0);
    if (pScene[i]) {
      *pRoots[i] += pScene[i];
      pScene[i]->ZSortBias = 50000.0f;
      pScene[i]->Pose();
    }
  }
  // 2. The prototypes, parked.
  pCannonProto = MGB_LoadPrototypeObject(this, BMG04_DATA_CANNON);
  pTargetProto = MGB_LoadPrototypeObject(this, BMG04_DATA_TARGET);
  pCursorModel = MGB_LoadPrototypeObject(this, BMG04_DATA_CURSOR);
  pBlueFXModel = MGB_LoadPrototypeObject(this, BMG04_DATA_BLUEFX);
  // 3.
  for (int i = 0; i < 4; ++i) BuildArena(i);
  // 4.
  for (int i = 0; i < 4; ++i) {
    JUX::OBJECT* model = MGB_LoadFigure(this, i, BMG04_DATA_C0, MGB_FIGURE_PLAIN);
    pDude[i] = new DUDE(i, model);
    *pRoots[i] += pDude[i];
  }
  pRing[0] = MGB_LoadPrototypeObject(this, BMG04_DATA_RING);
  pRing[1] = MGB_LoadPrototypeObject(this, BMG04_DATA_RING2);
  InitParticles();
}

void MINIGAME::InitParticles() {
  for (CLP_TYPE& t : ParTypes) t = CLP_TYPE();
  const BPARTMGS sprites[4] = {BPARTMGS_PARTICLES_SMOKESOFT, BPARTMGS_PARTICLES_WIZSTAR, BPARTMGS_PARTICLES_WIZSTAR,
                               BPARTMGS_PARTICLES_DUST};
  // These defaults cover only the four sprite types; types 4 and 5 are set up separately below.
  for (int i = 0; i < 4; ++i) {
    CLP_TYPE& t = ParTypes[i];
    t.pModel = GetParticleObject(sprites[i]);
    MGB_Park(this, t.pModel);
    t.fTimeToLive = 1.0f;
    // With a life of 1 second this takes a full 1.0 off the alpha by the end.
    t.fAlphaSpeed = -1.0f;
    t.vColors[0] = JUX::VECTOR3(1, 1, 1);
    t.InitVelDistribution = CLP_SPHERE;
    t.vInitVelRandomLimit = JUX::VECTOR3(1.0f, 1.0f, 1.0f);
    t.fMaxVelRandom = 1.0f;
  }
  // Type 0 is spawned at the cannon when it fires, type 2 over a bullseye, type 3 at a landing on
  // the target, where Land sets its colour, and type 4 goes with the score.
  ParTypes[0].vColors[0] = JUX::VECTOR3(0.7f, 0.7f, 0.7f);
  ParTypes[0].vStartBaseVel = JUX::VECTOR3(0, 0, 0.5f);
  ParTypes[1].Callback = Callback_SPARKCHUTE;
  ParTypes[2].vColors[0] = JUX::VECTOR3(0.5f, 0.7f, 1.0f);
  ParTypes[2].vStartBaseVel = JUX::VECTOR3(0, 0, 1.0f);
  ParTypes[4].fTimeToLive = 1.2f;
  ParTypes[4].vStartBaseVel = JUX::VECTOR3(0, 0, 1.0f);
  ParTypes[4].Callback = ParTypeCallback;
  ParTypes[5].pModel = pBlueFXModel;
  ParTypes[5].Callback = Callback_BLUETHING;
}

// ---------------------------------------------------------------- targets

void MINIGAME::TriggerTargetAnim(int player, int cannon, float strength) {
  // An index outside 0 to 3 is ignored, which protects the arrays.
  if (player < 0 || player > 3 || cannon < 0 || cannon > 3) return;
  fTargetAnimCoeff[player][cannon] = strength;
  // Starting the phase at zero starts the target at rest, and BounceDelay at the full speed of the
  // fall.
  fTargetAnimSin[player][cannon] = 0.0f;
}

float MINIGAME::TargetAnimTime(int player, int cannon) const {
  // Ranges from 0 to 0.33 for strengths up to 1; strength 0.5 at the peak of the sine gives 0.165.
  // BounceDelay divides by the same 0.33 and the strength, so a change here must be made there
  // too.
  return std::fabs(std::sin(fTargetAnimSin[player][cannon]) * fTargetAnimCoeff[player][cannon]) * kWobbleTrack;
}

void MINIGAME::UpdateTargetAnims(float dt) {
  for (int i = 0; i < 4; ++i)
    for (int k = 0; k < 4; ++k) {
      float& c = fTargetAnimCoeff[i][k];
      if (c > 0.0f) {
        // A full wobble of 1 dies away in 2.5 seconds, one of 0.15 in 0.375.
        c -= dt / 2.5f;
        if (c < 0.0f) c = 0.0f;
      }
      // At 10 radians a second the first peak comes after about 0.16 seconds and the next ones
      // about 0.31 apart.
      fTargetAnimSin[i][k] += 10.0f * dt;
      if (CLANIM* a = pTargetAnim[i][k]) a->fTime = TargetAnimTime(i, k);
    }
}

// ---------------------------------------------------------------- the frame

void MINIGAME::Move(float dt) {
  UpdateGameState(dt);
  if (eState != MGB_STATE_PLAYING) return;
  // The players go before the wobbles and cannons, so they read the seats and wobble as the
  // previous frame left them.
  for (DUDE* d : pDude)
    if (d) d->Move(dt);
  UpdateTargetAnims(dt);
  for (int i = 0; i < 4; ++i)
    for (int k = 0; k < 4; ++k) {
      if (pCannon[i][k]) pCannon[i][k]->Move(dt);
      // A step of zero passes no time of its own, leaving the time set by UpdateTargetAnims in
      // charge.
      if (pTargetAnim[i][k]) pTargetAnim[i][k]->Update(0.0f);
      // Entries may be null, because Shift returns null for a part the scene lacks.
      for (COLORSHIFT* c : {pBeams[i][k], pSpots[i][k], pShadows[i][k], pCanShadows[i][k][0], pCanShadows[i][k][1],
                            pCanBaseShadows[i][k][0], pCanBaseShadows[i][k][1], pCannonBarrels[i][k]})
        if (c) c->Move(dt);
    }
}

// ---------------------------------------------------------------- particles

void Callback_SPARKCHUTE(CLP_PARTICLE* p, float dt) {
  // Bounces off a floor at height 2 and keeps 80 percent of the speed: a fall of 10 becomes a rise
  // of 8.
  if (p->vPosition.z <= 2.0f) {
    p->vPosition.z = 2.0f;
    p->vVelocity.z *= -0.8f;
  }
  p->MoveBasedOnType(dt);
}

// The time is set on the type's model, which InitParticles takes from pBlueFXModel, and not on
// anything belonging to the single particle.
void Callback_BLUETHING(CLP_PARTICLE* p, float dt) {
  // The glow holds the first moment of its model's animation.
  if (p->Type.pModel)
    if (auto* a = static_cast<JUX::ANIMCONTROL*>(JUX::NODE::_DynamicCast(p->Type.pModel, &JUX::ANIMCONTROL::m_RTTI))) a->SetTime(0.01f);
  p->MoveBasedOnType(dt);
}

}  // namespace MINIGAME_MG04
