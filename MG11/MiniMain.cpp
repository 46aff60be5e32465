/*
 * Builds the course both teams share and moves what belongs to neither car. Init loads the
 * prototypes and the scene, looks up named scene nodes, then has InitTeam fill one root per team
 * with arms, weeds, a car and drinks. Move steps the shared glows and arrows, then for each team
 * the car, drinks, crossings and weeds, and last the gas sign. The parts talk through flags and
 * timers indexed by team and crossing: the car's bTriggerHalf is read here and its bGateMoving is
 * written. Scene lookups may give null, so their results are tested before use.
 */
#include "MG11/MiniMain.h"

#include <cmath>
#include <initializer_list>

#include "CommonLib/CL_Anim.h"
#include "CommonLib/CL_Helpers.h"
#include "CommonLib/CL_HudManager.h"
#include "CommonLib/CL_Particles.h"
#include "MG11/Dude.h"
#include "MG11/PowerUP.h"
#include "MG11/TumbleWeed.h"
#include "Vrq/GCN/VrqDescriptors.h"

namespace MINIGAME_MG11 {

namespace {

void BehindScores(JUX::OBJECT* o) {
  if (o && CL_HudManager && CL_HudManager->ObjectsBehindScores) *CL_HudManager->ObjectsBehindScores += o;
}

void OffScores(JUX::OBJECT* o) {
  if (o && CL_HudManager && CL_HudManager->ObjectsBehindScores) *CL_HudManager->ObjectsBehindScores -= o;
}

void ShowAll(JUX::OBJECT* const* arrows, int n, int on) {
  for (int k = 0; k < n; ++k)
    if (arrows[k]) arrows[k]->SetRender(on);
}

// One step of an arrow chase of n arrows: state n lights all, n + 1 none,
// any other state lights the single arrow at it.
void ChaseStep(JUX::OBJECT* const* arrows, int n, int state) {
  // State n + 1 takes the path below: it hides the arrows and then fails the state < n test, so
  // arrows is not read past its end.
  if (state == n) return ShowAll(arrows, n, 1);
  ShowAll(arrows, n, 0);
  if (state < n && arrows[state]) arrows[state]->SetRender(1);
}

// Where the clock would stand after dt, without moving it. Callers compare this with a limit
// before they call Update, so an arm stops just short of the limit instead of running over it.
float NextTime(const CLANIM* a, float dt) { return a->fTime + a->fSpeed * dt; }
// With no tracks the end is 0, so the "next time is before the end" tests fail and the arm stays
// still.
float EndOf(const CLANIM* a) { return a->iNumTracks > 0 ? a->fEndTimes[0] : 0.0f; }
}  // namespace

// The overlays behind the scores came from this game's archive: they go
// before it closes, and are gone by the time the node is destroyed.
void MINIGAME::FreeOverlays() {
  // Off the HUD's list before the delete, or the list would keep a pointer to a dead object.
  OffScores(pSkull);
  if (pSkull) pSkull->Delete();
  pSkull = nullptr;
  // Found inside the skull overlay, not owned: it is cleared here and has no delete of its own.
  pScreenPump = nullptr;
  for (auto& team : pButton)
    for (JUX::OBJECT*& b : team) {
      // b refers to the array slot itself, so setting it null makes a second call of FreeOverlays
      // do nothing; Unload and the destructor both call it.
      OffScores(b);
      if (b) b->Delete();
      b = nullptr;
    }
}

MINIGAME::~MINIGAME() { FreeOverlays(); }

void MINIGAME::Unload() {
  FreeOverlays();
  MINIGAME_BASE::Unload();
}

void MINIGAME::GetMinigameSpecificInfo() {
  eViewportStyle = MGB_VIEWPORTSTYLE_SPLITSCREEN_TWO_ROOTS_VERTICAL;
  MGB_UseArchives(this, 11, BMG11_Ptr, BMG11_Procs, BMG11A_Ptr, BMG11A_Procs);
  FogColor = JUX::VECTOR4(0.7f, 0.7f, 0.7f, 1.0f);
  fFogNear = 0.4f;
  fFogFar = 1.0f;
  iSecondsLong = 300;
  fFarClips[0] = fFarClips[1] = 4000.0f;
}

void MINIGAME::KILL() { eState = MGB_STATE_DONE; }

// The name goes in as an argument of "%s", so a percent sign in it would not be read as a format.
JUX::OBJECT* MINIGAME::SceneObject(const char* name) const { return MGB_FindObject(pScene, "%s", name); }

// The order matters: the scene must be loaded before its nodes are looked up, the skull cloned
// before its pump is searched for, and pCollisionR set before InitTeam, because the drinks'
// constructors cast a ray at it.
void MINIGAME::Init() {
  // 1.
  SetFOV(0, 1.5f);
  SetFOV(1, 1.5f);
  // 2. Prototypes, kept undrawn for cloning.
  JUX::NODE* carShadow = MGB_LoadPrototype(this, BMG11_DATA_CARSHADOW);
  JUX::NODE* drink = MGB_LoadPrototype(this, BMG11_DATA_BIGGULP);
  JUX::NODE* weed = MGB_LoadPrototype(this, BMG11_DATA_TUMBLEWEED);
  JUX::NODE* weedShadow = MGB_LoadPrototype(this, BMG11_DATA_TUMBLEWEEDSHADOW);
  JUX::NODE* buttonA = MGB_LoadPrototype(this, BMG11_DATA_BUTTONX);
  JUX::NODE* buttonB = MGB_LoadPrototype(this, BMG11_DATA_BUTTONO);
  JUX::NODE* skull = MGB_LoadPrototype(this, BMG11_DATA_SKULL);
  pScene = LoadObject(BMG11_DATA_SCENE + 1, 1);
  pHorizon = LoadObject(BMG11_DATA_HORIZON + 1, 0);
  // 3. The collision and trigger meshes are never drawn.
  pCollisionR = SceneObject("C_Road");
  pCollisionB = SceneObject("C_Bump");
  pWall = SceneObject("C_Wall");
  if (pCollisionR) pCollisionR->SetRender(0);
  if (pWall) pWall->SetRender(0);
  pGateWallStart[0] = SceneObject("Gate2Close");
  pGateWallStart[1] = SceneObject("Gate3Start");
  pGateWallStop[0] = SceneObject("Gate2Stop");
  pGateWallStop[1] = SceneObject("Gate3Stop");
  pFinishLine = SceneObject("EndWall");
  pEndWall = SceneObject("EndWall01");
  for (JUX::OBJECT* o : {pFinishLine, pEndWall})
    if (o) o->SetRender(0);
  for (int k = 0; k < 7; ++k) {
    pArrow[k] = MGB_FindObject(pScene, "Arrow2B%d", k + 1);
    if (pArrow[k]) pArrow[k]->SetRender(0);
  }
  for (int i = 0; i < 2; ++i)
    for (int k = 0; k < 12; ++k) {
      // Row 0 takes ArrowGB1 to ArrowGB12 and row 1 ArrowGB13 to ArrowGB24: for i = 1 and k = 0
      // the number is 0 + 1 + 12 = 13.
      pArrowG[i][k] = MGB_FindObject(pScene, "ArrowGB%d", k + 1 + 12 * i);
      if (pArrowG[i][k]) pArrowG[i][k]->SetRender(0);
    }
  // 4. The overlay between the two views.
  pSkull = MGB_CloneInHolder(skull);
  pSkull->Transform.SetScale(0.75f, 0.75f, 1.0f);
  pSkull->Transform.SetTranslation(0, 0, 0);
  BehindScores(pSkull);
  // 5. The station.
  pGasSign = SceneObject("GasSign");
  if (pGasSign) {
    // The sign's own rotation is the starting value; MoveGasSign winds just its z, so the x and y
    // from the scene are kept.
    vGasSign = pGasSign->Transform.GetRotation();
    pGasSign->Transform.SetRotation(vGasSign);
  }
  pPumpGlow = SceneObject("PumpGlow");
  pPumpGlowBig = SceneObject("PumpGlowBig");
  for (JUX::OBJECT* o : {pPumpGlow, pPumpGlowBig})
    if (o) SetObjectAlpha(o, 0.0f);
  pPump = SceneObject("Cylinder01");
  pScreenPump = MGB_FindObject(pSkull, "Cylinder01");
  // Starting phases a quarter turn apart. In MoveGlows a sine of -1 gives alpha 0 for the first
  // glow and a sine of 0 gives 0.5 for the big one, so they pulse out of step.
  fGlowAlpha[0] = 3 * MGB_PI / 2;
  fGlowAlpha[1] = MGB_PI;
  fLightTimer = 0.15f;
  // 6.
  JUX::NODE* armL = MGB_LoadPrototype(this, BMG11_DATA_GATELONGL);
  JUX::NODE* armR = MGB_LoadPrototype(this, BMG11_DATA_GATELONGR);
  // 7.
  for (int t = 0; t < kTeams; ++t) InitTeam(t, armL, armR, carShadow, drink, weed, weedShadow, buttonA, buttonB);
  for (JUX::OBJECT* o : {pGateWallStart[0], pGateWallStart[1], pGateWallStop[0], pGateWallStop[1]})
    if (o) o->SetRender(0);
  // 8, 9.
  bEndWall = 0;
  bFinishLine = 0;
  InitParticles();
}

void MINIGAME::InitArms(int t, JUX::NODE* armL, JUX::NODE* armR) {
  static const char* const kPlaces[kCrossings][2] = {{"Dummy_Gate01", "Dummy_Gate02"}, {"Dummy_Gate05", "Dummy_Gate06"}};
  // Added to the place of each dummy: at crossing 0 the left arm moves 40 and the right arm -20 in
  // x, both 5 up; at crossing 1 the arms stand right on their dummies.
  const JUX::VECTOR3 kOffset[kCrossings][2] = {{{40, 0, 5}, {-20, 0, 5}}, {{0, 0, 0}, {0, 0, 0}}};
  const float kTurn[kCrossings] = {MGB_PI, -MGB_PI / 2};
  const float kSpeed[kCrossings] = {0.25f, 0.8f};
  JUX::NODE* root = pRoots[t];
  for (int g = 0; g < kCrossings; ++g) {
    // The clones themselves are the arms' clocks.
    JUX::OBJECT* arms[2] = {MGB_CloneObject(armL, 1), MGB_CloneObject(armR, 1)};
    pGateL[t][g] = arms[0];
    pGateR[t][g] = arms[1];
    for (int pair = 0; pair < 2; ++pair) {
      // The left arm has Light01 and Light02, the right arm Light03 and Light04. Pair 0 is thus 01
      // with 03 and pair 1 is 02 with 04, and MoveCrossingLights shows one pair at a time.
      pGateLightL[t][pair][g] = MGB_FindObject(arms[0], "Light0%d", pair + 1);
      pGateLightR[t][pair][g] = MGB_FindObject(arms[1], "Light0%d", pair + 3);
      for (JUX::OBJECT* l : {pGateLightL[t][pair][g], pGateLightR[t][pair][g]})
        if (l) l->SetRender(0);
    }
    for (int side = 0; side < 2; ++side) {
      JUX::OBJECT* place = SceneObject(kPlaces[g][side]);
      // If the dummy is not found, the arm stands at the bare offset from the origin.
      const JUX::VECTOR3 at = (place ? place->Transform.GetTranslation() : JUX::VECTOR3()) + kOffset[g][side];
      arms[side]->Transform.SetRotation(0, 0, kTurn[g]);
      arms[side]->Transform.SetTranslation(at);
      *root += arms[side];
      CLANIM* anim = MGB_NewModelAnim(arms[side], 1);
      *root += anim;
      anim->SwitchToTrack(0, kSpeed[g]);
      anim->Update(0.0f);
      (side ? pAnimR : pAnimL)[t][g] = anim;
    }
    // MoveCrossing acts on states 2 and 0, so an arm in state 1 rests until its state is changed.
    iGateStateL[t][g] = iGateStateR[t][g] = 1;
    fGateTimer[t][g] = 0.0f;
    bGatePause[t][g] = 0;
  }
}

void MINIGAME::InitTeam(int t, JUX::NODE* armL, JUX::NODE* armR, JUX::NODE* carShadow, JUX::NODE* drink,
                        JUX::NODE* weed, JUX::NODE* weedShadow, JUX::NODE* buttonA, JUX::NODE* buttonB) {
  JUX::NODE* root = pRoots[t];
  // A team without a root gets nothing: its pointers stay null, and Move skips them.
  if (!root) return;
  // 1.
  if (pScene) *root += pScene;
  // The same scene and horizon objects hang under both roots, so a change to one of them shows in
  // both views.
  if (pHorizon) *root += pHorizon;
  // 2. The pushing prompts of the team's half of the screen.
  for (int b = 0; b < 2; ++b) {
    JUX::OBJECT* o = MGB_CloneInHolder(b ? buttonB : buttonA);
    o->Transform.SetScale(1.3f, 1.3f, 1.0f);
    o->Transform.SetTranslation(BUTTON_SCREEN_OVERLAY_POS[t]);
    BehindScores(o);
    o->SetRender(0);
    pButton[t][b] = o;
  }
  // 3.
  fGateLight[t] = 0.2f;
  fGateLightKill[t] = 4.5f;
  bDoneTriggerHalf[t] = 0;
  bTWSound[t] = 0;
  // 4.
  InitArms(t, armL, armR);
  // 5.
  for (int k = 0; k < kWeeds; ++k) {
    pTumbleWeed[t][k] = new TUMBLEWEED(t, k, weed, weedShadow);
    *root += pTumbleWeed[t][k];
  }
  // 6. Crossing 0's walls lie further up the road than the course has them
  // (the scene is shared, so they move once).
  if (t == 0) {
    // m[3] is the translation row. Without the team test the second call would add the shift again
    // and leave the stop wall at +240 instead of +120.
    if (pGateWallStop[0]) pGateWallStop[0]->Transform.m[3].y += 120.0f;
    if (pGateWallStart[0]) pGateWallStart[0]->Transform.m[3].y += 60.0f;
  }
  // 7.
  iGateNum[t] = 1;
  iGateLightState[t] = 0;
  bGateLightsOn[t] = 0;
  iArrowLightBState = 0;
  for (int& s : iArrowLightGState) s = 0;
  // 8. The car, its driver and pusher by the team's characters.
  auto figure = [&](int player) {
    const int c = iCharacter[player];
    return MGB_IsPlayable(c) ? LoadObject(players[c], 0) : nullptr;
  };
  JUX::OBJECT* driver = figure(2 * t);
  JUX::OBJECT* pusher = figure(2 * t + 1);
  const int dc = iCharacter[2 * t];
  // A driver whose character is not playable has no figure but still gets a car, the one for
  // character 0; the test also keeps the index inside the table.
  JUX::OBJECT* car = LoadObject(cars[MGB_IsPlayable(dc) ? dc : 0], 0);
  pDude[t] = new DUDE(t, driver, pusher, car, MGB_CloneInHolder(carShadow));
  *root += pDude[t];
  // 9.
  for (int k = 0; k < kDrinks; ++k) {
    pPowerUp[t][k] = new POWERUP(t, k, MGB_CloneInHolder(drink));
    *root += pPowerUp[t][k];
  }
  // 10.
  bTWMotion[t] = 0;
  bTWStop[t] = 0;
  // Weed 0 counts this down in its own Move, so it runs from the moment bTWMotion is set, not from
  // the start of the game.
  fTumbleWeedTimer[t] = 3.0f;
}

void MINIGAME::InitParticles() {
  // ParTypes is a global that outlives one game, so each entry goes back to its defaults before
  // the fields below are set.
  for (CLP_TYPE& t : ParTypes) t = CLP_TYPE();
  CLP_TYPE& dust = ParTypes[DUST];
  dust.pModel = MGB_Park(this, GetParticleObject(BPARTMGS_PARTICLES_DUST));
  dust.fDragMultiplier = 0.98f;
  dust.vStartBaseVel = JUX::VECTOR3(0, 0, 20);
  dust.InitVelDistribution = CLP_SPHERECONVERGE;
  dust.vInitVelRandomLimit = JUX::VECTOR3(0, 0, 3);
  dust.fMaxVelRandom = 5.0f;
  dust.vStartBaseAccel = JUX::VECTOR3(0, 0, -30);
  dust.vStartBaseRot = JUX::VECTOR3(0, MGB_PI / 4, 0);
  dust.vInitRotRandomLimit = JUX::VECTOR3(0, MGB_TWOPI, 0);
  dust.vInitSpinRandomLimit = JUX::VECTOR3(0, MGB_PI, 0);
  dust.ScaleBehaviour = CLP_UPDOWN;
  dust.fScaleStart = 3.01f;
  dust.fScaleSpeed = 30.15f;
  dust.fScaleMin = 5.0f;
  dust.fScaleMax = 20.0f;
  dust.fInitScaleRandomLimit = 6.0f;
  dust.AlphaBehaviour = CLP_DOWN;
  dust.fAlphaStart = 0.5f;
  dust.fAlphaSpeed = 1.0f;
  dust.fInitAlphaRandomLimit = 0.07f;

  CLP_TYPE& sparkle = ParTypes[SPARKLE];
  sparkle.pModel = MGB_Park(this, GetParticleObject(BPARTMGS_PARTICLES_CONFETTI));
  sparkle.fDragMultiplier = 0.96f;
  sparkle.vColors[0] = JUX::VECTOR3(0.5f, 0.5f, 0.5f);
  sparkle.bColorShift = 1;
  sparkle.fInitColorRandomLimit = 1.0f;
  sparkle.ColorRandomBehaviour = CLP_RANDOM;
  sparkle.InitPosDistribution = CLP_RING;
  sparkle.vInitPosRandomLimit = JUX::VECTOR3(0, 0, 1);
  sparkle.fMinPosRandom = 30.0f;
  sparkle.fMaxPosRandom = 125.0f;
  sparkle.InitVelDistribution = CLP_RING;
  sparkle.fMinVelRandom = 4.0f;
  sparkle.fMaxVelRandom = 20.0f;
  sparkle.vStartBaseAccel = JUX::VECTOR3(0, 0, -110);
  sparkle.vStartBaseSpin = JUX::VECTOR3(6, 6, 6);
  sparkle.vInitSpinRandomLimit = JUX::VECTOR3(3, 0, 3);
  sparkle.fScaleStart = 5.0f;
  sparkle.fInitScaleRandomLimit = 1.5f;
  sparkle.fAlphaSpeed = -0.2f;
  sparkle.bUseSplines = 1;
  sparkle.vBaseSplineDir = JUX::VECTOR3(0, -1, -3);
  sparkle.vSplineRandomLimit = JUX::VECTOR3(3, 3, 5);
  sparkle.fTimeBetweenSplinePoints = 0.8f;
  sparkle.fSplineTension = -0.5f;
}

void MINIGAME::MoveGlows(float dt) {
  // The phases stand still until a car has crossed the finish line, so the glows keep the alpha of
  // 0 set in Init.
  if (!bFinishLine) return;
  JUX::OBJECT* glows[2] = {pPumpGlow, pPumpGlowBig};
  for (int i = 0; i < 2; ++i) {
    fGlowAlpha[i] += 4.0f * dt;
    // Maps the sine from -1..1 to 0..1; a sine of 0 gives 0.5. At 4 radians a second one pulse
    // takes about 1.6 seconds.
    if (glows[i]) SetObjectAlpha(glows[i], MGB_Clamp((std::sin(fGlowAlpha[i]) + 1.0f) / 2.0f, 0.0f, 1.0f));
  }
}

void MINIGAME::MoveArrows(float dt) {
  fLightTimer -= dt;
  if (fLightTimer >= 0.0f) return;
  // The timer is set afresh, not added to, so a long frame gives one step of the chase and the
  // time left over is dropped.
  fLightTimer = 0.15f;
  // Nine states for seven arrows: 0 to 6 light one, 7 lights the row, 8 none. At 0.15 seconds a
  // step the round takes 1.35 seconds; the rows of twelve have 14 states and take 2.1.
  iArrowLightBState = (iArrowLightBState + 1) % 9;
  ChaseStep(pArrow, 7, iArrowLightBState);
  for (int i = 0; i < 2; ++i) {
    iArrowLightGState[i] = (iArrowLightGState[i] + 1) % 14;
    ChaseStep(pArrowG[i], 12, iArrowLightGState[i]);
  }
}

void MINIGAME::MoveCrossingLights(int t, float dt) {
  // While the flag is clear, the lights of both crossings are hidden again on each call, so
  // clearing the flag is enough to put them out.
  if (!bGateLightsOn[t]) {
    for (int pair = 0; pair < 2; ++pair)
      for (int g = 0; g < kCrossings; ++g)
        for (JUX::OBJECT* l : {pGateLightL[t][pair][g], pGateLightR[t][pair][g]})
          if (l) l->SetRender(0);
    return;
  }
  fGateLightKill[t] -= dt;
  // The rest of this call may still switch a pair on; the branch above hides the lights on the
  // next frame.
  if (fGateLightKill[t] < 0.0f) bGateLightsOn[t] = 0;
  fGateLight[t] -= dt;
  if (fGateLight[t] >= 0.0f) return;
  fGateLight[t] = 0.2f;
  iGateLightState[t] = (iGateLightState[t] + 1) % 2;
  const int g = iGateNum[t];
  for (int pair = 0; pair < 2; ++pair)
    for (JUX::OBJECT* l : {pGateLightL[t][pair][g], pGateLightR[t][pair][g]})
      if (l) l->SetRender(pair == iGateLightState[t]);
}

// Runs the arms of crossing 0 up to half of their track, once, after the car has set bTriggerHalf.
// bDoneTriggerHalf then keeps them there.
void MINIGAME::MoveCrossingZero(int t, float dt) {
  const DUDE* car = pDude[t];
  if (!car || !car->bTriggerHalf || bDoneTriggerHalf[t]) return;
  for (CLANIM* a : {pAnimL[t][0], pAnimR[t][0]})
    if (a && NextTime(a, dt) < EndOf(a) / 2) a->Update(dt);
  // The right arm decides for both: the job is done when its next step would reach the half, or at
  // once if it has no animation.
  const CLANIM* r = pAnimR[t][0];
  if (!r || NextTime(r, dt) >= EndOf(r) / 2) bDoneTriggerHalf[t] = 1;
}

void MINIGAME::MoveCrossing(int t, float dt) {
  const int g = iGateNum[t];
  // A paused crossing holds its arms and its timer and starts the weeds. Move tests bTWMotion
  // right after this call, so they set off in the same frame.
  if (bGatePause[t][g]) {
    bTWMotion[t] = 1;
    return;
  }
  CLANIM* left = pAnimL[t][g];
  CLANIM* right = pAnimR[t][g];
  DUDE* car = pDude[t];
  fGateTimer[t][g] -= dt;
  // First half of the track. The timer goes back to one second on each step of the left arm, so
  // the second half cannot begin until about a second after the last one.
  if (iGateStateL[t][g] == 2 && left && NextTime(left, dt) < EndOf(left) / 2) {
    left->Update(dt);
    fGateTimer[t][g] = 1.0f;
  }
  if (iGateStateR[t][g] == 2 && right && NextTime(right, dt) < EndOf(right) / 2) right->Update(dt);
  // Second half of the track. The car is told the gate is moving even while the timer still holds
  // the arm, and is released when the next step would reach the end. The left arm alone reports
  // this.
  if (iGateStateL[t][g] == 0 && left) {
    if (NextTime(left, dt) < EndOf(left)) {
      if (fGateTimer[t][g] < 0.0f) left->Update(dt);
      if (car) car->bGateMoving = 1;
    } else if (car) {
      car->bGateMoving = 0;
    }
  }
  // The right arm waits on the same timer, which the left arm sets.
  if (iGateStateR[t][g] == 0 && right && NextTime(right, dt) < EndOf(right) && fGateTimer[t][g] < 0.0f)
    right->Update(dt);
}

void MINIGAME::MoveGasSign(float dt) {
  // An eighth of a turn a second, so a full turn takes 8 seconds; wrapping keeps the angle from
  // growing without end.
  vGasSign.z = MGB_WrapTwoPi(vGasSign.z + dt * MGB_PI / 4);
  if (pGasSign) pGasSign->Transform.SetRotation(vGasSign);
  if (pPump) pPump->Transform.SetRotation(vGasSign);
  // The pump in the overlay turns by the same angle, but about its y axis.
  if (pScreenPump) pScreenPump->Transform.SetRotation(0, vGasSign.z, 0);
}

void MINIGAME::Move(float dt) {
  UpdateGameState(dt);
  if (eState != MGB_STATE_PLAYING) return;
  // 1, 2.
  MoveGlows(dt);
  MoveArrows(dt);
  // 3.
  for (int t = 0; t < kTeams; ++t) {
    // The car goes first, so the drinks and the crossing steps below work with the position and
    // flags it has after this frame's move.
    if (pDude[t]) pDude[t]->Move(dt);
    for (POWERUP* p : pPowerUp[t])
      if (p) p->Move(dt);
    MoveCrossingLights(t, dt);
    MoveCrossingZero(t, dt);
    MoveCrossing(t, dt);
    // Once bTWStop is set the weeds get no more calls and stay where they are. Weed 0 sets it
    // inside this loop, so the others still finish that frame.
    if (bTWMotion[t] && !bTWStop[t])
      for (TUMBLEWEED* w : pTumbleWeed[t])
        if (w) w->Move(dt);
    // The winner's car ends the game from its own Move.
    if (eState != MGB_STATE_PLAYING) return;
  }
  // 4.
  MoveGasSign(dt);
}

}  // namespace MINIGAME_MG11
