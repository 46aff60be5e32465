/*
 * Runs one player's raft: reads the controls, plays the strike, grades it, credits it and rocks
 * the raft. A frame goes through Move in a fixed order: thresholds, input, end of the strike
 * track, Strike, Credit, Rock, then the drums and the pose. bControllerData locks the input from a
 * strike until its track has played out, bHit holds the strike until Credit, and bButtonReset is
 * spent by a credit and given back by the drum's cap. The game's beatSetter and beatFollow say
 * which drums can score.
 */
#include "MG15/Dude.h"

#include <cmath>

#include "CommonLib/CL_Anim.h"
#include "CommonLib/CL_Helpers.h"
#include "CommonLib/CL_MGHelpers.h"
#include "MG15/Drum.h"
#include "MG15/DrumCap.h"
#include "MG15/MiniMain.h"
#include "Vorl3d/Vorl3d/MatrixStack.h"
#include "Vorl3d/Vorl3d/Random.h"

namespace MINIGAME_MG15 {

namespace {
constexpr float kHitDelay = 0.15f;
constexpr float kTilt = MGB_PI / 40.0f;

// The place of a node in the space of the subtree's parent (the raft and the
// figure hang at their player's origin, so this is the raft's own space).
JUX::VECTOR3 PlaceIn(JUX::NODE* root, JUX::NODE* node) {
  JUX::MATRIX m;
  if (!MGB_TransformOf(root, node, JUX::MATRIX::Identity(), &m)) return JUX::VECTOR3(0, 0, 0);
  return m.GetTranslation();
}

void ShowBall(JUX::OBJECT* ball, int show) {
  if (ball) ball->SetRender(show);
}
}  // namespace

DUDE::DUDE(int index, int character, JUX::OBJECT* model, JUX::OBJECT* raft, JUX::OBJECT* raftAlp, JUX::OBJECT* drum,
           JUX::OBJECT* const goldBalls[8])
    : Index(index & 3), iCharIndex(character), pModel(model), pRaft(raft), pRaftALP(raftAlp), pDrum(drum) {
  // 1, 2.
  if (pModel) *this += pModel;
  if (pRaft) *this += pRaft;
  if (pRaftALP) *this += pRaftALP;
  vJoy = JUX::VECTOR3(0, 0, 0);
  // 3.
  for (int i = 0; i < kDrums; ++i) {
    // Each drum needs a copy of its own, since its cap scales the lid and rim separately.
    JUX::NODE* copy = pDrum ? pDrum->Clone(0) : nullptr;
    pDrums[i] = new DRUM(Index, i, pRaft, static_cast<JUX::OBJECT*>(JUX::NODE::_DynamicCast(copy, &JUX::OBJECT::m_RTTI)));
    if (copy && !pDrums[i]->pModel) copy->Delete();  // not an object: nothing to hang it on
    *this += pDrums[i];
    bButtonReset[i] = 1;
    bAction[i] = bHit[i] = 0;
    // The first four balls are the small ones at the stick ends, the last four the large ones
    // shown on a strike.
    pGoldBall[i][0] = goldBalls ? goldBalls[i] : nullptr;
    pGoldBall[i][1] = goldBalls ? goldBalls[4 + i] : nullptr;
    for (JUX::OBJECT* b : pGoldBall[i])
      if (b) *this += b;
    if (UsedStick(i)) {
      for (int k = 0; k < 2; ++k)
        if (JUX::OBJECT* b = pGoldBall[i][k]) {
          b->ZSortBias = -12000.0f;
          b->Transform.SetScale(k ? 0.2f : 0.1f);
        }
      pDrumStick[i] = MGB_FindObject(pModel, "Dummy_stick0%d", i + 1);
      if (pDrumStick[i]) pDrumStick[i]->AddWorldTransform();
      ShowBall(pGoldBall[i][1], 0);
    } else {
      ShowBall(pGoldBall[i][0], 0);
      ShowBall(pGoldBall[i][1], 0);
    }
  }
  // 4.
  fHitTimer = kHitDelay;
  iDrumHit = -1;
  static const char* const kThings[4][2] = {{"LeavesPOS", nullptr}, {"BigBall", "LittleBall"},
                                             {"FloatieThingy", nullptr}, {"Fire", nullptr}};
  for (int k = 0; k < 2; ++k)
    if (kThings[Index][k]) {
      pRaftThing[k] = MGB_FindObject(pRaft, "%s", kThings[Index][k]);
      if (pRaftThing[k]) pRaftThing[k]->AddWorldTransform();
      vRaftThingLocal[k] = PlaceIn(pRaft, pRaftThing[k]);
    }
  for (int k = 0; k < 5; ++k) {
    pRaftWake[k] = MGB_FindObject(pRaft, "Dummy_Wake%d", k + 1);
    if (pRaftWake[k]) pRaftWake[k]->AddWorldTransform();
    vRaftWakeLocal[k] = PlaceIn(pRaft, pRaftWake[k]);
  }
  // 5.
  bControllerData = 0;
  bMotion = 1;
  // A random wait before the first bob, so that the rafts do not move in step.
  offsetTimer = JUX::RandomF(5.0f) / 10.0f;
  fullSineCounter = 0.0f;
  // 6.
  pAnim = MGB_NewModelAnim(pModel, 5);
  *this += pAnim;
  pAnim->SwitchToTrack(0, 0.75f);
  pAnim->Update(0.0f);
  if (pModel) {
    if (JUX::OBJECT* start = MGB_FindObject(pRaft, "D_PlayerStart0%d", Index + 1))
      pModel->Transform.SetTranslation(PlaceIn(pRaft, start));
  }
  PlaceBalls();
  // 7.
  vRotation = JUX::VECTOR3(0, 0, MGB_PI);
  vPosition = gDudeStartPos[Index];
  iDrumState = JUX::Random(4);
  if (iDrumState == 1 || iDrumState == 3) vRotation.y = ROT_ARRAY[iDrumState];
  Transform.SetRotation(vRotation);
  Transform.SetTranslation(vPosition);
  // Needs the Transform set just above. These wake points stay fixed from here on, while Move
  // renews vRaftThing[0] each frame.
  for (int k = 0; k < 5; ++k) vRaftWake[k] = ToWorld(vRaftWakeLocal[k]) - JUX::VECTOR3(0, 0, 9);
  for (int k = 0; k < 2; ++k) vRaftThing[k] = ToWorld(vRaftThingLocal[k]);
}

DUDE::~DUDE() {}

JUX::VECTOR3 DUDE::ToWorld(JUX::VECTOR3 local) const { return Transform * local; }

int DUDE::UsedStick(int stick) const { return stick == 0 || stick == 1 || iCharIndex == CHARIX_ZIKO; }

// Drums 0 and 1 are struck with stick 0, 2 and 3 with stick 1; Ziko has a
// stick for each.
int DUDE::StickOfDrum(int drum) const {
  static const int kZiko[kDrums] = {2, 0, 1, 3};
  if (drum < 0 || drum >= kDrums) return -1;
  return iCharIndex == CHARIX_ZIKO ? kZiko[drum] : drum / 2;
}

void DUDE::HideLargeBalls() {
  for (int s = 0; s < 4; ++s)
    if (UsedStick(s)) ShowBall(pGoldBall[s][1], 0);
}

void DUDE::ButtonReset(int drumNum) {
  if (drumNum >= 0 && drumNum < kDrums) bButtonReset[drumNum] = 1;
}

// The limits fall with k, so the first one beaten is the best grade. With a target of 1.2 they
// start at 1.188 and 1.176: a scale of 1.18 gets grade 1, and 1.068 or less gets none.
int DUDE::Grade(float drumScale) const {
  for (int k = 0; k < kGrades; ++k)
    if (drumScale > scaleScore[k]) return k;
  return kGrades;
}

void DUDE::FillHumanController() {
  MINIGAME* mg = MINIGAME::Live();
  if (!mg) return;
  vJoy = mg->GetJoystick(Index);
  bAction[2] = mg->GetButtonState(Index, CONTROLLERBUTTON_D3, MGB_BS_PRESSED) != 0;
  bAction[3] = mg->GetButtonState(Index, CONTROLLERBUTTON_D4, MGB_BS_PRESSED) != 0;
  // A push of the stick strikes once; it must come back to rest first.
  if (bMotion) {
    // A diagonal push asks for both drums, and Strike then takes drum 0.
    if (vJoy.x < 0.0f) bAction[0] = 1;
    if (vJoy.y < 0.0f) bAction[1] = 1;
  }
  // Any tilt disarms the stick, even to the right or up, and it is checked only while the input is
  // unlocked.
  bMotion = vJoy.x == 0.0f && vJoy.y == 0.0f && vJoy.z == 0.0f;
}

void DUDE::FillAIController() {
  // The limit is drawn anew each time, so the computer strikes at varying heights of the cap: with
  // a target of 1.2 from 1.188 for r = 0 down to 0.672 for r = 10.
  const int r = JUX::Random(kGrades);
  for (int d = 0; d < kDrums; ++d) {
    const DRUMCAP* cap = pDrums[d] ? pDrums[d]->pDrumCap : nullptr;
    if (!cap || !(cap->vScale.x > scaleButton[r])) continue;
    // About half the time the right drum is taken, otherwise a random one of the four, which may
    // still be right: 50/101 + 51/101 / 4, some 62 percent in all.
    bAction[JUX::Random(101) <= 49 ? d : JUX::Random(kDrums)] = 1;
    return;
  }
}

void DUDE::Thresholds() {
  MINIGAME* mg = MINIGAME::Live();
  const int set = mg ? mg->beatSetter & 3 : 0;
  const float t = pDrums[set] ? pDrums[set]->vScaleTarget.x : 1.2f;
  for (int k = 0; k < kGrades; ++k) {
    scaleScore[k] = t * (1.0f - 0.01f * static_cast<float>(k + 1));
    scaleButton[k] = k == 0 ? 0.99f * t : t * (1.0f - 0.04f * static_cast<float>(k + 1));
  }
}

// The first drum asked for is struck and graded on the spot: the drum whose
// cap tops out (falling now) or the one rising to the next beat, each once
// per cycle of its cap; any other strike scores nothing.
void DUDE::Strike() {
  int k = 0;
  while (k < kDrums && !bAction[k]) ++k;
  if (k == kDrums) return;
  MINIGAME* mg = MINIGAME::Live();
  bHit[k] = 1;
  pAnim->BlendToTrack(k + 1, 1.25f, 0.2f);
  // No score unless one of the two cases below sets a grade; the strike is still played and shown.
  placeIndex = kGrades;
  const int follow = mg ? mg->beatFollow & 3 : 0, set = mg ? mg->beatSetter & 3 : 0;
  // bHit[d] ties the test to the drum just struck: hitting drum 2 while 0 and 1 are the live ones
  // fails both cases.
  auto ready = [&](int d) { return bButtonReset[d] && bHit[d] && pDrums[d] && pDrums[d]->pDrumCap; };
  if (ready(follow) && !pDrums[follow]->pDrumCap->bRising) {
    iDrumHit = follow;
    placeIndex = Grade(pDrums[follow]->vScale.x);
  } else if (ready(set) && pDrums[set]->pDrumCap->bRising) {
    iDrumHit = set;
    placeIndex = Grade(pDrums[set]->vScale.x);
  }
  bControllerData = 1;
}

void DUDE::Credit(float dt) {
  int any = 0;
  for (int h : bHit) any |= h;
  if (!any) return;
  fHitTimer -= dt;
  if (!(fHitTimer < 0.0f)) return;
  fHitTimer = kHitDelay;
  int first = 0;
  while (first < kDrums && !bHit[first]) ++first;
  const int stick = StickOfDrum(first);
  if (stick >= 0) ShowBall(pGoldBall[stick][1], 1);
  MINIGAME* mg = MINIGAME::Live();
  const int d = iDrumHit;
  if (mg && d >= 0 && d < kDrums && bButtonReset[d] && bHit[d]) {
    // Spent even when the grade gives no points, so a strike made too early uses up this cycle of
    // the cap.
    bButtonReset[d] = 0;
    if (placeIndex < kGrades) {
      const int points = SCORE_ARRAY[placeIndex];
      mg->AddScore(Index, points);
      mg->SetVibration(Index, 0, 0.0f, 95, 0.2f);
      DRUM* drum = pDrums[d];
      CLP_TYPE& wave = ParTypes[DRUM_WAVE];
      // The wave type is shared by the drums and keeps its settings, so what a best strike sets
      // below must be cleared first.
      wave.vStartBaseSpin = wave.vInitSpinRandomLimit = wave.vStartBaseRot = JUX::VECTOR3(0, 0, 0);
      wave.bColorShift = 0;
      if (drum->pMyParticles) drum->pMyParticles->Spawn(wave, JUX::VECTOR3(0, 0, 26), 1);
      JUX::VECTOR3 lid = ToWorld(drum->LidPosition());
      // The best grade adds the drum's sound and a second, spinning wave in green; its score
      // appears 5 lower.
      if (placeIndex == 0) {
        mg->PlaySound(DRUM_SOUNDS[d], fDudeVolumes[Index][0], fDudeVolumes[Index][1]);
        wave.vStartBaseSpin = JUX::VECTOR3(0, 0, 5);
        wave.vInitSpinRandomLimit = JUX::VECTOR3(0, 0, 3);
        wave.vStartBaseRot = JUX::VECTOR3(0, 0, MGB_PI / 2.0f);
        wave.bColorShift = 1;
        wave.vColors[0] = JUX::VECTOR3(160.0f / 255.0f, 1.0f, 75.0f / 255.0f);
        if (drum->pMyParticles) drum->pMyParticles->Spawn(wave, JUX::VECTOR3(0, 0, 26), 1);
        lid.z -= 5.0f;
      }
      if (mg->pPopUpScoreManager[0])
        mg->pPopUpScoreManager[0]->Spawn(ParTypes[SCORE], lid, points, static_cast<CHARIX>(mg->iCharacter[Index]));
    }
  }
  iDrumHit = -1;
  for (int& h : bHit) h = 0;
}

void DUDE::Rock(float dt) {
  if (offsetTimer > 0.0f) {
    offsetTimer -= dt;
    return;
  }
  MINIGAME* mg = MINIGAME::Live();
  vPosition.z -= 0.115f * std::sin(fullSineCounter);
  fullSineCounter += 3.0f * dt;
  // A bob takes 2 pi / 3, about 2.1 s. The height is summed frame by frame, so it is put back to
  // 10 at the end of each bob to stop drift.
  if (fullSineCounter >= MGB_TWOPI) {
    fullSineCounter = 0.0f;
    vPosition.z = 10.0f;
  }
  // t reaches 1 as the beat falls due. Over four beats the states lean the raft one way, back to
  // level, over the other way and back. With beatCounter at 0.25, t is 0.5 and states 0 and 1 both
  // give half of kTilt.
  const float t = 1.0f - 2.0f * (mg ? mg->beatCounter : 0.0f);
  switch (iDrumState & 3) {
    case 0: vRotation.y = MGB_Clamp(t * kTilt, 0.0f, kTilt); break;
    case 1: vRotation.y = MGB_Clamp((1.0f - t) * kTilt, 0.0f, kTilt); break;
    case 2: vRotation.y = MGB_Clamp(-t * kTilt, -kTilt, 0.0f); break;
    default: vRotation.y = MGB_Clamp(-(1.0f - t) * kTilt, -kTilt, 0.0f); break;
  }
}

// The balls ride on the stick ends: the figure is posed in its player's own
// space, where the balls hang too.
void DUDE::PlaceBalls() {
  if (pModel) {
    MGB_TRANSFORMSCOPE own(JUX::MATRIX::Identity());
    pModel->Pose();
  }
  for (int s = 0; s < 4; ++s) {
    const JUX::MATRIX* w = pDrumStick[s] ? pDrumStick[s]->GetWorldTransform() : nullptr;
    if (!w || !UsedStick(s)) continue;
    for (JUX::OBJECT* b : pGoldBall[s])
      if (b) b->Transform.SetTranslation(w->GetTranslation());
  }
}

void DUDE::Move(float dt) {
  MINIGAME* mg = MINIGAME::Live();
  // 1, 2.
  Thresholds();
  if (!bControllerData) {
    if (mg && mg->bPlayerIsHuman[Index])
      FillHumanController();
    else
      FillAIController();
  }
  // 3. The strike track played out: the controls are free again. While a
  // blend runs the track coming in is the one that counts.
  const int track = pAnim->bBlending ? pAnim->iNextTrack : pAnim->iCurTrack;
  const float time = pAnim->bBlending ? pAnim->fNextTime : pAnim->fTime;
  const float speed = pAnim->bBlending ? pAnim->fNextSpeed : pAnim->fSpeed;
  const float end = pAnim->fEndTimes && track >= 0 && track < pAnim->iNumTracks ? pAnim->fEndTimes[track] : 0.0f;
  // Tested one step ahead, so the track is changed before it runs past its end. Without end times
  // the limit is 0 and the input is freed at once.
  if (time + speed * dt > end) {
    pAnim->SwitchToTrack(0, 0.5f);
    bControllerData = 0;
    HideLargeBalls();
  }
  // 4, 5.
  Strike();
  Credit(dt);
  // 6, 7.
  Rock(dt);
  Transform.SetRotation(vRotation);
  Transform.SetTranslation(vPosition);
  for (DRUM* d : pDrums)
    if (d) {
      // After Strike, so a strike is graded on the scale that was last shown, not on the one about
      // to be set.
      d->Transform.SetTranslation(d->vPosition);
      d->Move(dt);
    }
  // Requests last one frame. FillHumanController does not clear the stick's flags, so a kept one
  // would strike again.
  for (int& a : bAction) a = 0;
  // 8.
  vRaftThing[0] = ToWorld(vRaftThingLocal[0]);
  pAnim->Update(dt);
  PlaceBalls();
}

}  // namespace MINIGAME_MG15
