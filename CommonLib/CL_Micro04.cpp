/*
 * Runs a two-wheel game as a state machine that Move steps once a frame. Start loads the scene,
 * shuffles the left values and resets the state; MoveCharging raises the lever until it is
 * released or full, and MoveSpinning turns that lever value into a decaying spin. Both take a flag
 * for the wheel, so the left and right rounds share one path. GetClickerDeflection converts a
 * wheel's angle into iCurrentSegment, so it has to run before GetSegmentValue reads a result. The
 * needle, gauge and displays follow these shared fields, and the end pause waits for them before
 * the result is set.
 */
#include "CommonLib/CL_Micro04.h"

#include <cmath>
#include <cstdio>
#include <initializer_list>

#include "CommonLib/CL_AssetManager.h"
#include "CommonLib/CL_ButtonHelp.h"
#include "CommonLib/CL_DataStringIds.h"
#include "CommonLib/CL_MicroArchives.h"
#include "Vorl3d/Vorl3d/AnimControl.h"
#include "Vorl3d/Vorl3d/Random.h"
#include "Vorl3d/Vorl3d/Rtti.h"
#include "Vrq/GCN/VrqDescriptors.h"

CL_MICRO_04* CL_Micro_04 = nullptr;

namespace {
constexpr float kPi = 3.14159265f;
const float kLeftValues[12] = {25, 30, 35, 40, 45, 50, 55, 60, 65, 75, 85, 99};
// Kept in this order on the wheel, so high and low multipliers alternate; Start shuffles the left
// values alone.
const float kRightValues[12] = {5, 0.33f, 3, 0.33f, 3, 0.66f, 2, 0.66f, 2, 0.66f, 2, 0};
// The label texture's cells after the twelve left values: 0, 0.33, 0.66, 2, 3, 5.
const float kRightCells[6] = {0, 0.33f, 0.66f, 2, 3, 5};
// Gauge needle range in radians, -45 to 55 degrees, a sweep of 100 degrees.
constexpr float kNeedleLow = -kPi / 4;
constexpr float kNeedleHigh = 0.9599311f;

JUX::OBJECT* Find(JUX::NODE* root, const char* name) {
  return root ? JUX::DynamicCast<JUX::OBJECT>(root->FindName(name)) : nullptr;
}
// Moves v by step but lands exactly on the target instead of passing it, which is what lets
// callers test for arrival with ==.
float Toward(float v, float target, float step) {
  if (v < target) return v + step > target ? target : v + step;
  return v - step < target ? target : v - step;
}
// The translation is saved first because SetIdentity wipes it. The angle is absolute, so repeated
// calls do not add up.
void SetRotY(JUX::OBJECT* o, float a) {
  if (!o) return;
  const JUX::VECTOR3 t(o->Transform(3, 0), o->Transform(3, 1), o->Transform(3, 2));
  o->Transform.SetIdentity();
  o->Transform.RotateY(a);
  o->Transform.SetTranslation(t);
}
}  // namespace

CL_MICRO_04::CL_MICRO_04() : CL_MICROFRAME("BUG04", &BUG04_Ptr, BUG04_Procs) {}

CL_MICRO_04::~CL_MICRO_04() { Stop(); }

// A low value gives a small chance of stopping: 25 gives 4, 50 gives 49 and 85 gives 94. Among the
// wheel's values, 75 is the one that gets -1.
int CL_MICRO_04::QuitLimit(int v) {
  if (v <= 29) return 4;
  if (v <= 49) return 19;
  if (v <= 64) return 49;
  if (v <= 74) return 79;
  if (v <= 84) return -1;
  return 94;
}

// Builds the whole scene while the archive is open. Members that fail to load are replaced by
// empty objects where later code uses the pointer without a check.
void CL_MICRO_04::Load() {
  OpenScene(JUX::VECTOR3(0.4f, -79.73f, 4.87f), JUX::VECTOR3(0.73f, 20.09f, -1.05f), 33, 0.08f, 2.3f);
  Transform.RotateX(0.2513274f);
  pScene = LoadObjectMember(BUG04_DATA_NEWSCENE);
  if (!pScene) pScene = new JUX::OBJECT;
  *pSceneHolder += pScene;
  pAnim = JUX::DynamicCast<JUX::ANIMCONTROL>(pScene);
  pWheelDummy[0] = Find(pScene, "DumLeftWheel");
  pWheelDummy[1] = Find(pScene, "DumRightWheel");
  pGauge = Find(pScene, "guage");
  pRingModel = LoadMember(BUG04_DATA_RING);
  BuildRing(0, pScene, "YelDumBot");
  BuildRing(1, pScene, "YelDumTop");
  const int members[2] = {BUG04_DATA_WHEELLEFT, BUG04_DATA_WHEELRIGHT};
  for (int w = 0; w < 2; w++) {
    JUX::VECTOR3 at = Micro_NodePos(pScene, w ? "DumRightWheel" : "DumLeftWheel");
    at.y -= 10.0f;
    (w ? vecWheel2Pos : vecWheel1Pos) = at;
    // The holder keeps the wheel's place in the scene. Move can then rebuild the wheel's own
    // transform each frame from just its angle and depth.
    auto* holder = new JUX::OBJECT;
    holder->Transform.SetTranslation(at);
    pWheel[w] = LoadObjectMember(members[w]);
    if (!pWheel[w]) pWheel[w] = new JUX::OBJECT;
    *holder += pWheel[w];
    *pSceneHolder += holder;
  }
  pMainNeedle = new JUX::OBJECT;
  pMainNeedle->Transform.SetTranslation(Micro_NodePos(pScene, "DumMainArrow") + JUX::VECTOR3(6, 0, 0));
  if (JUX::OBJECT* n = LoadObjectMember(BUG04_DATA_NEEDLEMAIN)) *pMainNeedle += n;
  *pSceneHolder += pMainNeedle;
  pGaugeNeedle = new JUX::OBJECT;
  pGaugeNeedle->Transform.SetTranslation(Micro_NodePos(pScene, "DumGaugeArrow"));
  if (JUX::OBJECT* n = LoadObjectMember(BUG04_DATA_NEEDLEGAUGE)) *pGaugeNeedle += n;
  *pSceneHolder += pGaugeNeedle;
  JUX::OBJECT* templates = TemplateHolder();
  pNumberModel = LoadMember(BUG04_DATA_NUMBERS);
  if (pNumberModel) *templates += pNumberModel;
  for (int w = 0; w < 2; w++)
    for (int k = 0; k < 12; k++) {
      JUX::OBJECT*& holder = pTextHolder[w][k];
      holder = new JUX::OBJECT;
      // Labels sit 30 degrees apart, with angles falling on the left wheel and rising on the
      // right. The wheels turn in opposite directions, so on both of them the segments pass the
      // pointer in rising index order.
      holder->Transform.RotateY(w == 0 ? 2.0f * kPi - k * kPi / 6 - 0.5654867f : k * kPi / 6 + kPi + 0.5654867f);
      JUX::OBJECT*& label = pText[w][k];
      label = new JUX::OBJECT;
      if (pNumberModel) *label += pNumberModel->Clone(0);
      label->Transform.SetScale(1.5f);
      if (w == 1) label->Transform.RotateY(kPi);
      label->Transform.SetTranslation(w == 0 ? 59.5f : 57.5f, -10.1f, 0.0f);
      // Gives each of the 24 labels its own sort bias: 0 to 110 on the left wheel, 2000 to 2110 on
      // the right.
      label->ZSortBias = (w == 0 ? 0.0f : 2000.0f) + 10.0f * k;
      *holder += label;
      *pWheel[w] += holder;
    }
  BuildDisplays(pScene);
  CloseArchive();
  JUX::OBJECT* steam = CL_AssetManager ? CL_AssetManager->GetAssetObjectClone(BPART_PARTICLES_SMOKESOFT) : nullptr;
  if (!steam) steam = new JUX::OBJECT;
  // This hidden object is the model for both steam types, so it must stay in the scene as long as
  // they can spawn.
  steam->SetRender(0);
  *pSceneHolder += steam;
  for (CLP_TYPE* t : {&SteamPar, &Steam2Par}) {
    *t = CLP_TYPE();
    t->pModel = steam;
    t->fDragMultiplier = 0.989f;
    t->fScaleStart = 1.5f;
    t->fScaleMax = 30.0f;
    t->fAlphaStart = 0.9f;
    t->fAlphaSpeed = -0.19f;
    t->bKillOnBadAlpha = 1;
    t->vInitRotRandomLimit = JUX::VECTOR3(0, kPi, 0);
    t->vInitSpinRandomLimit = JUX::VECTOR3(0, 1.7453293f, 0);
  }
  SteamPar.fScaleSpeed = 2.0f;
  SteamPar.InitPosDistribution = CLP_RING;
  SteamPar.vInitPosRandomLimit = JUX::VECTOR3(0, 1.0f, 0);
  // These limits are placeholders; MoveCharging sets both to one radius before each spawn, giving
  // a thin ring.
  SteamPar.fMinPosRandom = 0.0f;
  SteamPar.fMaxPosRandom = 30.0f;
  SteamPar.vStartBaseVel = JUX::VECTOR3(0, -123, 13);
  Steam2Par.fScaleSpeed = 5.0f;
  Steam2Par.vStartBaseVel = JUX::VECTOR3(100, 0, 23);
  Steam2Par.InitVelDistribution = CLP_SPHERE;
  Steam2Par.fMaxVelRandom = 50.0f;
  Steam2Par.SpawnBehaviour = CLP_EVENSPREAD;
  Steam2Par.fSpawnDelayMax = 1.2f;
  pParticles = new CLP_MANAGER(1500);
  *pSceneHolder += pParticles;
}

// Finds each value's cell in the 18-cell label texture. The exact float comparison works because
// the scores are copies of the table entries; a value not found would end on the last cell of its
// group.
void CL_MICRO_04::ShowLabels() {
  for (int k = 0; k < 12; k++) {
    int c = 0;
    while (c < 11 && kLeftValues[c] != fWheelScores[0][k]) c++;
    pText[0][k]->SetTextureMatrixZOffset(c / 18.0f + 0.001f);
    int r = 0;
    while (r < 5 && kRightCells[r] != fWheelScores[1][k]) r++;
    // Right cells follow the twelve left ones. A multiplier of 2 is cell 3 here, so the offset is
    // 15.001 / 18; the small extra keeps it just inside the cell.
    pText[1][k]->SetTextureMatrixZOffset((12 + r + 0.001f) / 18.0f);
  }
}

// Load has to come first, since the labels, wheels and gauge set below are created there.
void CL_MICRO_04::Start(int player) {
  started = 1;
  Load();
  if (pParticles) pParticles->KillAll();
  BeginPlay(player);
  Mode = MODE_INSTRUCTIONS;
  iCurrentScore = 0;
  bAIIsHolding = 0;
  bAIWillQuit = 0;
  fWheel1Rot = 0.0f;
  fLeverPosition = 0.0f;
  fSpinPower = 0.0f;
  fWheel2Rot = JUX::Random(12) * kPi / 6;
  // The lever value at which the computer lets go, drawn again for the second wheel.
  fAIPressFor = 5.0f + JUX::RandomF(19.9f);
  for (int k = 0; k < 12; k++) fWheelScores[0][k] = kLeftValues[k], fWheelScores[1][k] = kRightValues[k];
  Micro_Shuffle(12, 1239, [this](int a, int b) {
    const float t = fWheelScores[0][a];
    fWheelScores[0][a] = fWheelScores[0][b];
    fWheelScores[0][b] = t;
  });
  ShowLabels();
  fSecret = 0.0f;
  fLastVal = 0.0f;
  fClickerDeflection = fLastDeflection = fPrevKick = 0.0f;
  fLogical = 0.0f;
  iCurrentWheel = 2;
  iCurrentSegment = 0;
  iLastVal1 = 0;
  // A quarter turn is the pointer's resting angle between the wheels; 0 faces the left wheel and a
  // half turn the right one.
  fMainNeedleAngle = kPi / 2;
  fWheelDepth = 50.0f;
  for (JUX::OBJECT* w : pWheel) w->SetRender(0);
  fNeedleWave = fGNAngle = fGNTarget = 0.0f;
  bBigWin = 0;
  if (pAnim) pAnim->Time = 0.0f;
  if (pGauge) pGauge->SetTextureMatrixZOffset(0.0f);
}

// Returns how far a peg pushes the pointer and stores the segment under it. Angles are wrapped to
// one turn first, with the right wheel's reversed because it spins backwards. For s = 3.25 the
// kick is 0.26 and the segment 2; at s = 3.75 the kick is 0 and the segment 3, so the value
// changes just as the pointer drops off the peg.
float CL_MICRO_04::GetClickerDeflection(int wheel) {
  float a = wheel == 0 ? fWheel1Rot : 2.0f * kPi - fWheel2Rot;
  a -= 2.0f * kPi * std::floor(a / (2.0f * kPi));
  float s = a / (kPi / 6) - kPi / 12;
  if (s < 0.0f) s += 12.0f;
  iCurrentSegment = s - 0.5f < 0.0f ? 11 : static_cast<int>(s - 0.5f);
  if (iCurrentSegment > 11) iCurrentSegment = 11;
  const float f = std::fabs(s - std::trunc(s));
  float kick = 0.0f;
  if (f < 0.5f) {
    kick = f * kPi / 3;
    kick = kick < 0.0f ? 0.0f : kick > 0.5f ? 0.5f : kick;
  } else if (fPrevKick != 0.0f) {
    // Ticks on the first call after a kick ends, so a pointer at rest stays silent.
    PlayCommon(BCOMMONA_COMMON_NUMBERTICK);
  }
  fPrevKick = kick;
  return kick;
}

void CL_MICRO_04::HandleGaugeNeedle(float dt) {
  // Maps 0 to 99 onto the needle's range: 50 gives about 0.1 radians. The second wheel uses 495,
  // the product of 99 and 5. In other modes the target is kept, so the needle can finish its
  // swing.
  if (Mode == MODE_SPINNING1) fGNTarget = kNeedleLow + (iLastVal1 / 99.0f) * (kNeedleHigh + kPi / 4);
  if (Mode == MODE_SPINNING2) fGNTarget = kNeedleLow + (iCurrentScore / 495.0f) * (kNeedleHigh + kPi / 4);
  fGNTarget = fGNTarget < kNeedleLow ? kNeedleLow : fGNTarget > kNeedleHigh ? kNeedleHigh : fGNTarget;
  fGNAngle = Toward(fGNAngle, fGNTarget, kPi / 2 * dt);
  SetRotY(pGaugeNeedle, fGNAngle);
}

// Converts the lever's 0 to 25 into animation time at 30 frames a second: frames 0 to 4 for the
// left wheel, 5.1 to 8.1 for the right.
void CL_MICRO_04::SetLever(int second) {
  if (pAnim) pAnim->Time = second ? ((fLeverPosition / 25.0f) * 3.0f + 5.1f) / 30.0f : (fLeverPosition / 25.0f * 4.0f) / 30.0f;
}

void CL_MICRO_04::Move(float dt) {
  if (!GetRender()) return;
  Time += dt;
  PoseSceneHolder();
  if (Mode == MODE_NULL) return;
  ReadPad(0);
  HandleGaugeNeedle(dt);
  MoveDisplays(dt, 1);
  if (Mode == MODE_SPINNING1 || Mode == MODE_SPINNING2) {
    // A kick shows at once, then eases back at 120 degrees a second, so the pointer does not snap
    // between pegs. It uses the deflection from the previous frame, as the wheels turn later in
    // this call.
    if (fClickerDeflection > 0.0f)
      fLastDeflection = fClickerDeflection;
    else
      fLastDeflection = Toward(fLastDeflection, 0.0f, 2.0f * kPi / 3 * dt);
    fMainNeedleAngle = iCurrentWheel == 1 ? kPi + fLastDeflection : -fLastDeflection;
  }
  SetRotY(pMainNeedle, fMainNeedleAngle);

  switch (Mode) {
    case MODE_INSTRUCTIONS:
      Mode = MODE_WAITINGTOBEGIN;
      break;
    case MODE_WAITINGTOBEGIN:
      if (RunOpening(dt, DATASTRING_MICROGAME_MICROGAME04, 1, 1)) {
        if (IsPerson()) {
          SetHint(0, CONTROLLERBUTTON_A1, DATASTRING_MICROGAME_BUTTONHELP_CHARGE, BUTTONHELP_POS_CENTER);
          SetHint(1, CONTROLLERBUTTON_FF, DATASTRING_MICROGAME_BUTTONHELP_DONE, BUTTONHELP_POS_RIGHT);
          HideHints();
        }
        Mode = MODE_CHARGING1;
        Time = 0.0f;
      }
      break;
    case MODE_CHARGING1:
      MoveCharging(dt, 0);
      break;
    case MODE_SPINNING1:
      MoveSpinning(dt, 0);
      break;
    case MODE_CHARGING2:
      MoveCharging(dt, 1);
      break;
    case MODE_SPINNING2:
      MoveSpinning(dt, 1);
      break;
    case MODE_SHIPWRECK:
      Time = 0.0f;
      Mode = MODE_ENDPAUSE;
      break;
    case MODE_ENDPAUSE: {
      HideHints();
      // bBigWin makes the burst and the rumble happen once, though this mode runs for many frames.
      if (iCurrentScore > 350 && !bBigWin) {
        const JUX::VECTOR3 at = Micro_NodePos(pScene, "guage") + JUX::VECTOR3(0, -20, 0);
        if (pParticles) pParticles->Spawn(Steam2Par, at, 70);
        bBigWin = 1;
        Rumble(1.0f);
      }
      // Holding Time at zero makes the two-second pause start after the displays have stopped; the
      // gauge fill below does the same.
      if (DisplaysTurning()) {
        Time = 0.0f;
        fClickerDeflection = GetClickerDeflection(1);
        break;
      }
      if (iCurrentScore > 350 && pGauge) {
        float z = pGauge->GetTextureMatrixZOffset() + 2.0f * dt;
        if (z > 1.0f) z = 1.0f;
        if (z < 0.0f) z += 1.0f;
        pGauge->SetTextureMatrixZOffset(z);
        if (z < 1.0f) {
          Time = 0.0f;
          break;
        }
      }
      fMainNeedleAngle = Toward(fMainNeedleAngle, kPi / 2, kPi / 2 * dt);
      if (fMainNeedleAngle == kPi / 2 && Time > 2.0f) {
        Finish();
        Mode = MODE_NULL;
        Result = iCurrentScore;
        bBigWin = 0;
      }
      break;
    }
    default:
      break;
  }
  for (int w = 0; w < 2; w++) {
    // Rebuilt from identity so that rotation does not accumulate; the depth is an offset inside
    // the holder.
    pWheel[w]->Transform.SetIdentity();
    pWheel[w]->Transform.RotateY(w ? fWheel2Rot : fWheel1Rot);
    pWheel[w]->Transform.SetTranslation(0.0f, fWheelDepth, 0.0f);
  }
  JUX::NODE::Move(dt);
}

// Does the approach for the chosen wheel, then reads the lever. Early returns hold back the input
// until the wheels, displays and pointer are in place.
void CL_MICRO_04::MoveCharging(float dt, int second) {
  const int person = IsPerson();
  if (!second) {
    if (!TurnTo(2.0f * kPi, 2.0f * kPi, dt)) return;
    for (JUX::OBJECT* w : pWheel) w->SetRender(1);
    if (fWheelDepth - 25.0f * dt > 0.0f) {
      fWheelDepth -= 25.0f * dt;
      // The steam ring widens as the wheels come closer: radius 27.5 at depth 50, 71 at depth 20.
      SteamPar.fMinPosRandom = SteamPar.fMaxPosRandom = 100.0f - 1.45f * fWheelDepth;
      if (pParticles)
        for (const char* d : {"DumLeftWheel", "DumRightWheel"}) pParticles->Spawn(SteamPar, Micro_NodePos(pScene, d), 1);
      return;
    }
    fWheelDepth = 0.0f;
    fMainNeedleAngle = Toward(fMainNeedleAngle, 0.0f, kPi / 2 * dt);
  } else {
    if (DisplaysTurning()) {
      fClickerDeflection = GetClickerDeflection(0);
      return;
    }
    if (fMainNeedleAngle < kPi) {
      fMainNeedleAngle += kPi / 2 * dt;
      if (fMainNeedleAngle < kPi) return;
    }
    fMainNeedleAngle = kPi;
  }
  if (!person && Time > 2.0f) bAIIsHolding = 1;
  // Taking the first value skips the right wheel and makes that value the total. The computer made
  // this choice when the first spin ended.
  if (second && ((person && (Pressed & CONTROLLERBUTTON_FF)) || (!person && bAIWillQuit))) {
    iCurrentScore = iLastVal1;
    SetTotalScore(iCurrentScore);
    Mode = MODE_ENDPAUSE;
    PlayCommon(BCOMMONA_COMMON_TIMEEXPIRES);
    Time = 0.0f;
    return;
  }
  int full = 0;
  const int holding = person ? CL_ControllerManager && CL_ControllerManager->GetButtonHeld(CONTROLLERBUTTON_A1, ControllerIx, 1)
                             : bAIIsHolding;
  if (holding) {
    fLeverPosition += 10.0f * dt;
    // At 10 units a second the lever fills in 2.5 seconds. A full lever launches the wheel without
    // waiting for a release.
    if (fLeverPosition >= 25.0f) fLeverPosition = 25.0f, full = 1;
  }
  SetLever(second);
  const int released = person ? CL_ControllerManager && CL_ControllerManager->GetButtonReleased(CONTROLLERBUTTON_A1, ControllerIx, 1)
                              : fLeverPosition > fAIPressFor;
  if (!released && !full) return;
  HideHints();
  Mode = second ? MODE_SPINNING2 : MODE_SPINNING1;
  iCurrentWheel = second;
  fLogical = 0.0f;
  fSpinPower = fLeverPosition;
  // A short tap still gives a spin of at least 1.2. The test for 25 can be exact because the lever
  // is clamped to it, and the random extra keeps full charges from all landing alike.
  if (fSpinPower < 1.2f) fSpinPower = 1.2f + JUX::RandomF(1.2f);
  if (fSpinPower == 25.0f) fSpinPower += JUX::RandomF(3.34f);
  Time = 0.0f;
}

void CL_MICRO_04::MoveSpinning(float dt, int second) {
  fLeverPosition = Toward(fLeverPosition, 0.0f, 50.0f * dt);
  SetLever(second);
  fLogical += dt;
  if (second)
    fWheel2Rot -= fSpinPower * dt;
  else
    fWheel1Rot += fSpinPower * dt;
  fClickerDeflection = GetClickerDeflection(second);
  // Friction is applied per sixtieth of a second, whatever the frame rate. A power of 25 takes
  // about 690 such steps, or 11.5 seconds, to fall below 0.1, where the wheel counts as stopped.
  while (fLogical > 1.0f / 60.0f) {
    fLogical -= 1.0f / 60.0f;
    fSpinPower *= 0.992f;
  }
  if (!second) {
    // Read on every frame of the spin, so the gauge follows the passing segments and the last
    // reading is the value won.
    iLastVal1 = static_cast<int>(GetSegmentValue(0));
    if (fSpinPower >= 0.1f) return;
    SetInterimScore(iLastVal1);
    fSpinPower = fLeverPosition = 0.0f;
    Mode = MODE_CHARGING2;
    Time = 0.0f;
    fAIPressFor = 5.0f + JUX::RandomF(19.9f);
    if (IsPerson()) {
      SetHint(0, CONTROLLERBUTTON_A1, DATASTRING_MICROGAME_BUTTONHELP_CHARGE, BUTTONHELP_POS_LEFT);
      HideHints();
    }
    const int limit = QuitLimit(iLastVal1);
    bAIWillQuit = limit >= 0 && JUX::Random(100) <= limit;
    return;
  }
  const float m = GetSegmentValue(1);
  if (m != fLastVal) {
    fLastVal = m;
    // Adding 0.9 before truncation lifts most fractions to the next whole number: 25 times 0.33 is
    // 8.25 and scores 9, while 50 times 2 stays 100.
    iCurrentScore = static_cast<int>(iLastVal1 * m + 0.9f);
  }
  if (fSpinPower >= 0.1f) return;
  Mode = MODE_ENDPAUSE;
  Time = 0.0f;
  fSpinPower = fLeverPosition = 0.0f;
  SetTotalScore(iCurrentScore);
}
