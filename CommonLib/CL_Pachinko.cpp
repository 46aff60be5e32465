// The pachinko machine's scene and the start of a roll; the roll itself, step
// by step, is in CL_PachinkoRoll.cpp.
#include "CommonLib/CL_Pachinko.h"

#include <cmath>
#include <initializer_list>

#include "CommonLib/CL_AssetManager.h"
#include "CommonLib/CL_AudioManager.h"
#include "CommonLib/CL_ButtonHelp.h"
#include "CommonLib/CL_ControllerManager.h"
#include "CommonLib/CL_DataStringIds.h"
#include "CommonLib/CL_DataStrings.h"
#include "CommonLib/CL_GameInfo.h"
#include "CommonLib/CL_Helpers.h"
#include "CommonLib/CL_MGHelpers.h"
#include "CommonLib/CL_PachinkoTables.h"
#include "CommonLib/CL_PromptManager.h"
#include "CommonLib/CL_ViewportManager.h"
#include "Vorl3d/Vorl3d/AnimControl.h"
#include "Vorl3d/Vorl3d/Camera.h"
#include "Vorl3d/Vorl3d/Random.h"
#include "Vorl3d/Vorl3d/Rtti.h"
#include "Vorl3d/Vorl3d/Viewport.h"

CL_PACHINKO* CL_Pachinko = nullptr;

using namespace pachinko;

namespace {

// Both getters give null without an asset manager. The code below keeps going with missing models,
// so check before using one.
JUX::OBJECT* Asset(BCOMMON id) { return CL_AssetManager ? CL_AssetManager->GetAssetObject(id) : nullptr; }
JUX::OBJECT* AssetCopy(BCOMMON id) { return CL_AssetManager ? CL_AssetManager->GetAssetObjectClone(id) : nullptr; }

// The position of a named part of a model, as the model places it.
JUX::VECTOR3 PartPosition(JUX::OBJECT* part) { return part ? part->Transform.GetTranslation() : JUX::VECTOR3(0, 0, 0); }

// Skips a missing parent or child, so an absent asset leaves a gap in the scene and nothing else.
void Attach(JUX::NODE* parent, JUX::NODE* child) {
  if (parent && child) *parent += child;
}

}  // namespace

// A peg carries both a plain and a spinner model; Start chooses which one counts for the roll.
PEG::PEG() : pPegHolder(nullptr), pSpinnerHolder(nullptr), bSpinner(0), fSpinnerSpeed(0.0f), fSpinnerRot(0.0f) {
  Transform.SetIdentity();
}

CL_PACHINKO::CL_PACHINKO()
    : objBoard(nullptr), objBoardChar{}, pLeftEye{}, pRightEye{}, objCollide(nullptr), objNewCollide(nullptr),
      objBall(nullptr), objBallShadow(nullptr), objPegs{}, IsDone(0), ControllerIx(0), CharIx(0), Time(0.0f),
      iScores{}, vecScorePos{}, pDigits{}, pBallDummy(nullptr), pAnim(nullptr), fPower(0.0f), fEyeRot{},
      iOriginalController(0), fMainRot(0.0f), fMainScale(0.0f), Mode(MODE_NULL), Result(-1), vecBallPos(0, 0, 200.1f),
      vecBallVel(0, 0, 0), pHolder(nullptr), fBallRadius(kBallRadius), iPullBackKey(0), fSettledTime(0.0f),
      vecCollideOffset(0, 0, 0), iHoleSettled(0), fLastCollisionSound(0.0f), bPlayedGateHitSound(0), iNumTilts(0),
      bTiltFlash(0), pBacking(nullptr), pBorderLights(nullptr), pBackDrop(nullptr), bTilted(0), pDigitRN{},
      pDigitTN{}, pDigitSN{}, pDigitHF{}, fAITiltTime{}, fBallTimer(0.0f), bAITiltedRight(0), bAITiltedLeft(0),
      fPegFlash{}, bMovedOnce(0), objCCHolder{}, objCC{}, iCCVal{}, iCCPosIndex{}, fCCA{}, fCCB{}, fCCC{},
      eTiltDirection(PACHINKO_TILT_NONE), fTiltPower(0.0f), fBoardOffset(0.0f), vecCharDummy(0, 0, 0), pFish{},
      vecFish{}, fFishUD{}, fFishRot{}, fFishUDSpeed{}, fFishRotSpeed{}, pSponge{}, fSpongeWave{},
      fSpongeWaveSpeed{}, vecSpongePos{}, fBorderTime(0.0f), bAIIsPulling(0), fAIPullTo(0.0f) {
  // Random phases and speeds keep the fish out of step. They must be set before Load, which
  // already poses the fish from them.
  for (int i = 0; i < PACHINKO_NUMFISH; ++i) {
    fFishUD[i] = JUX::LooksRandomF(kPi);
    fFishRot[i] = JUX::LooksRandomF(kPi);
    fFishUDSpeed[i] = 0.25f + JUX::LooksRandomF(0.25f);
    fFishRotSpeed[i] = 0.25f + JUX::LooksRandomF(0.25f);
  }
  Load();
}

CL_PACHINKO::~CL_PACHINKO() {
  if (iPullBackKey && CL_AudioManager) CL_AudioManager->StopResidentSound(iPullBackKey);
}

void CL_PACHINKO::Load() {
  // pHolder doubles as the mark that the scene has been built, so a second call does nothing.
  if (pHolder) return;
  if (CL_ViewportManager) {
    if (JUX::VIEWPORT* v = CL_ViewportManager->GetNewViewport(VIEWPORTSLOT_PACHINKO, 0)) v->Flags |= JUX::VIEWPORT_CLEARDEPTH;
    // The viewport stays off until Start turns it on; Stop turns it off again.
    CL_ViewportManager->SetViewportEnabled(VIEWPORTSLOT_PACHINKO, 0);
    CL_ViewportManager->AddToViewportScenegraph(VIEWPORTSLOT_PACHINKO, this);
    if (JUX::CAMERA* cam = CL_ViewportManager->GetViewportCamera(VIEWPORTSLOT_PACHINKO)) {
      cam->Position = JUX::VECTOR3(0, -100, 0);
      cam->LookVector = JUX::VECTOR3(0, 0, 0);
    }
  }
  Transform.SetIdentity();
  Transform.Scale(kMachineScale);
  Transform.RotateX(kMachineTilt);
  Transform.SetTranslation(0.0f, 0.0f, 1.15f);
  pHolder = new JUX::OBJECT;
  *this += pHolder;

  // The named parts are looked up before the model joins the tree, so that no
  // sibling is searched.
  objBoard = AssetCopy(BCOMMON_COMMON_PACHBOARD);
  // Null when the board model has no animation control, so Start checks it before rewinding.
  pAnim = JUX::DynamicCast<JUX::ANIMCONTROL>(objBoard);
  // The order must match the fish assets counted up from BCOMMON_COMMON_PACHMERMAID, because index
  // i picks both the dummy and the model.
  const char* const fish[PACHINKO_NUMFISH] = {"MermaidDummy", "SharkDummy", "JellyFishDummy", "SquidDummy", "AnglerDummy"};
  for (int i = 0; i < PACHINKO_NUMFISH; ++i) {
    vecFish[i] = PartPosition(MGB_FindObject(objBoard, "%s", fish[i]));
    pFish[i] = Asset(static_cast<BCOMMON>(BCOMMON_COMMON_PACHMERMAID + i));
  }
  vecCharDummy = PartPosition(MGB_FindObject(objBoard, "CHplaceholder")) + JUX::VECTOR3(-4, 0, 0);
  pBallDummy = MGB_FindObject(objBoard, "Sphere01");
  if (pBallDummy && pBallDummy->Child()) pBallDummy->Child()->SetRender(0);
  // The collision part is hidden, and its position becomes the origin of the peg holder made
  // further down.
  objCollide = MGB_FindObject(objBoard, "collision");
  if (objCollide) objCollide->SetRender(0);
  vecCollideOffset = PartPosition(objCollide);
  pBacking = MGB_FindObject(objBoard, "Backing");
  pBorderLights = MGB_FindObject(objBoard, "Border");
  pBackDrop = MGB_FindObject(objBoard, "chinko backdrop");
  // Hole h takes its place from the part numbered 12 + h, so hole 0 uses Dummy12.
  for (int h = 0; h < PACHINKO_NUMHOLES; ++h)
    vecScorePos[h] = PartPosition(MGB_FindObject(objBoard, "Dummy%02d", 12 + h)) + JUX::VECTOR3(0, -1, 0);
  for (int i = 0; i < PACHINKO_NUMSPONGES; ++i) {
    vecSpongePos[i] = PartPosition(MGB_FindObject(objBoard, "SpongeDum%02d", i + 1));
    pSponge[i] = Asset(static_cast<BCOMMON>(BCOMMON_COMMON_PACHSPONGE01 + i));
    fSpongeWave[i] = JUX::LooksRandomF(2.0f * kPi);
    // About one full wave a second, varied slightly so that the sponges drift apart.
    fSpongeWaveSpeed[i] = 2.0f * kPi + JUX::LooksRandomFS(0.4f);
  }
  for (int i = 0; i < PACHINKO_NUMFISH; ++i) Attach(objBoard, pFish[i]);
  for (int i = 0; i < PACHINKO_NUMSPONGES; ++i) Attach(objBoard, pSponge[i]);
  // A step of no time moves no phase but gives the fish and sponges their transforms before the
  // first frame.
  HandleFish(0.0f);
  HandleSponges(0.0f);
  Attach(pHolder, objBoard);

  // One front per character, all at the same spot and hidden; Start shows the one that matches
  // CharIx.
  for (int c = 0; c < PACHINKO_NUMCHARS; ++c) {
    objBoardChar[c] = AssetCopy(static_cast<BCOMMON>(BCOMMON_COMMON_PACHBOARD0 + c));
    pLeftEye[c] = MGB_FindObject(objBoardChar[c], "Hypno0%dLeft", c);
    pRightEye[c] = MGB_FindObject(objBoardChar[c], "Hypno0%dRight", c);
    for (JUX::OBJECT* eye : {pLeftEye[c], pRightEye[c]})
      if (eye) eye->ZSortBias = -50.0f;
    if (objBoardChar[c]) {
      objBoardChar[c]->Transform.SetTranslation(vecCharDummy);
      objBoardChar[c]->SetRender(0);
    }
    Attach(pHolder, objBoardChar[c]);
  }

  objBall = Asset(BCOMMON_COMMON_PACHBALL);
  objBallShadow = Asset(BCOMMON_COMMON_PACHBALLSHADOW);
  for (JUX::OBJECT* o : {objBall, objBallShadow})
    if (o) o->Transform.SetScale(1.5f);
  if (objBallShadow) objBallShadow->ZSortBias = -600.0f;
  Attach(pHolder, objBall);
  Attach(pHolder, objBallShadow);

  // Peg positions are relative to this holder, which stands where the board's own collision part
  // was.
  objNewCollide = new JUX::OBJECT;
  objNewCollide->Transform.SetTranslation(vecCollideOffset);
  *pHolder += objNewCollide;
  for (int i = 0; i < MAXNUM_PEGS; ++i) {
    PEG* peg = new PEG;
    objPegs[i] = peg;
    peg->Transform.SetTranslation(vPegPositions[i]);
    peg->pPegHolder = Asset(BCOMMON_COMMON_PACHPEG);
    peg->pSpinnerHolder = Asset(BCOMMON_COMMON_PACHSPINNER);
    Attach(peg, peg->pPegHolder);
    Attach(peg, peg->pSpinnerHolder);
    *objNewCollide += peg;
  }
  BuildCoins();
  BuildDigits();
}

// Each coin model hangs in a holder of its own, so StartCoins can reset the holder's transform
// without losing the model's 1.5 scale. Only the first coin comes from the asset manager; the
// others are cloned from it.
void CL_PACHINKO::BuildCoins() {
  JUX::OBJECT* coin = AssetCopy(BCOMMON_COMMON_PACHCREDIT);
  for (int k = 0; k < PACHINKO_NUMCOINS; ++k) {
    objCC[k] = k == 0 ? coin : (coin ? static_cast<JUX::OBJECT*>(coin->Clone(0)) : nullptr);
    objCCHolder[k] = new JUX::OBJECT;
    objCCHolder[k]->Transform.RotateX(kPi / 2);
    objCCHolder[k]->SetRender(0);
    if (objCC[k]) {
      objCC[k]->Transform.SetScale(1.5f);
      *objCCHolder[k] += objCC[k];
    }
    *pHolder += objCCHolder[k];
  }
}

// Builds four digits under one parent per hole value: the plain value, 1 for a tilted machine, 9
// for a super move, and half the value. A value of 6 would get 6, 1, 9 and 3. Each value must be a
// single digit, because it is added to the asset id of digit 0.
void CL_PACHINKO::BuildDigits() {
  for (int j = 0; j < PACHINKO_NUMHOLES; ++j) {
    const int value = iScoreVals[j];
    pDigits[j] = new JUX::OBJECT;
    pDigitRN[j] = Asset(static_cast<BCOMMON>(BCOMMON_COMMON_POPUPDIGIT0 + value));
    pDigitTN[j] = Asset(BCOMMON_COMMON_POPUPDIGIT1);
    pDigitSN[j] = Asset(BCOMMON_COMMON_POPUPDIGIT9);
    pDigitHF[j] = Asset(static_cast<BCOMMON>(BCOMMON_COMMON_POPUPDIGIT0 + Pachinko_RollValue(value, 0, 0, 1)));
    for (JUX::OBJECT* d : {pDigitRN[j], pDigitTN[j], pDigitSN[j], pDigitHF[j]}) Attach(pDigits[j], d);
    pDigits[j]->Transform.SetScale(kDigitScale);
    pDigits[j]->ZSortBias = -700.0f;
    pDigits[j]->SetColorScale(fDigitColor.x, fDigitColor.y, fDigitColor.z, 1.0f);
    pDigits[j]->SetRender(0);
    *pHolder += pDigits[j];
  }
  ShowDigitSet(DIGITS_VALUE);
}

void CL_PACHINKO::ShowDigitSet(int which) {
  for (int j = 0; j < PACHINKO_NUMHOLES; ++j) {
    // The DIGITS_ constants index this array, so its order has to follow theirs.
    JUX::OBJECT* set[4] = {pDigitRN[j], pDigitTN[j], pDigitSN[j], pDigitHF[j]};
    for (int k = 0; k < 4; ++k)
      if (set[k]) set[k]->SetRender(k == which);
  }
}

int Pachinko_RollValue(int holeValue, int tilted, int superMove, int halfMove) {
  // A super move outranks a tilt, and halving comes last and rounds down: a hole of 7 halves to 3,
  // a super move to 4, and a tilted roll to 0.
  int v = superMove ? 9 : (tilted ? 1 : holeValue);
  return halfMove ? v / 2 : v;
}

// Asks about the pad in control, which is the hypnotizer's when the roller is hypnotized.
int CL_PACHINKO::PadIsHuman() const { return CL_ControllerManager ? CL_ControllerManager->GetIsHuman(ControllerIx) : 0; }

// Readies everything a roll may have changed and shows the machine. ControllerIx and CharIx are
// settled first because the prompt, the tilt times and the choice of front all depend on them.
void CL_PACHINKO::Start(int slot) {
  CL_GAMEINFO* gi = CL_GameInfo;
  if (JUX::CAMERA* cam = CL_ViewportManager ? CL_ViewportManager->GetViewportCamera(VIEWPORTSLOT_PACHINKO) : nullptr) {
    cam->Position = JUX::VECTOR3(0, -83, 0);
    cam->LookVector = JUX::VECTOR3(0, 0, 0);
  }
  // A slot outside the players is allowed: it has no hypnotizer and no half move.
  const int player = slot >= 0 && slot < GAMEINFO_NUMPLAYERS;
  const int hypnotizer = player && gi ? gi->GetDudeHypnotizer(slot) : -1;
  // Only a player may hold the pad: anything else on record plays the roll
  // with the roller's own pad.
  ControllerIx = hypnotizer >= 0 && hypnotizer < GAMEINFO_NUMPLAYERS ? hypnotizer : (slot >= 0 ? slot : GAMEINFO_NUMPLAYERS);
  // Keeps the roller's own slot, so that PromptForRoll can tell when another pad is in control.
  iOriginalController = slot;
  CharIx = gi ? gi->GetCharIx(slot) : 0;
  Time = 0.0f;
  fBorderTime = 0.1f;
  if (CL_ViewportManager) CL_ViewportManager->SetViewportEnabled(VIEWPORTSLOT_PACHINKO, 1);
  Mode = MODE_WAITINGTOBEGIN;
  SetRender(1);
  IsDone = 0;
  Result = -1;
  for (int c = 0; c < PACHINKO_NUMCHARS; ++c)
    if (objBoardChar[c]) objBoardChar[c]->SetRender(c == CharIx);

  DealHoles(player && gi ? gi->GetDudeHalfMove(slot) : 0);
  for (int i = 0; i < MAXNUM_PEGS; ++i) {
    PEG* peg = objPegs[i];
    peg->fSpinnerSpeed = peg->fSpinnerRot = 0.0f;
    peg->bSpinner = bPegIsSpinner[i];
    for (JUX::OBJECT* model : {peg->pPegHolder, peg->pSpinnerHolder}) {
      if (!model) continue;
      // True for the spinner model on a spinner peg and for the plain model on a plain peg. The
      // other one is hidden and also flagged out of collision, since hiding alone is a separate
      // setting.
      const int used = (model == peg->pSpinnerHolder) == (peg->bSpinner != 0);
      model->SetRender(used);
      if (used)
        model->ClearNodeFlags(JUX::NODEFLAG_NOCOLLIDE);
      else
        model->SetNodeFlags(JUX::NODEFLAG_NOCOLLIDE);
      // Clears any turn left from the last roll.
      model->Transform.SetIdentity();
    }
    fPegFlash[i] = 0.0f;
  }
  vecBallPos = vecBallVel = JUX::VECTOR3(0, 0, 0);
  fBallRadius = kBallRadius;
  fSettledTime = fLastCollisionSound = fPower = 0.0f;
  // What shapes a roll is drawn from Random, while the fish and sponges draw from LooksRandom.
  // Keep to that split, so that decoration takes no draws from the roll.
  fAIPullTo = 0.1f + JUX::RandomF(0.17f);
  bAIIsPulling = 0;
  if (pAnim) pAnim->Time = 0.0f;
  bPlayedGateHitSound = 0;
  PromptForRoll();

  fMainScale = 0.001f;
  fMainRot = 0.0f;
  eTiltDirection = PACHINKO_TILT_NONE;
  fTiltPower = fBoardOffset = 0.0f;
  iNumTilts = bTiltFlash = bTilted = 0;
  bAITiltedRight = bAITiltedLeft = 0;
  // A human pad gets a time too far off to matter; otherwise each entry is a whole number from 0
  // to 14.
  for (float& t : fAITiltTime) t = PadIsHuman() ? 9999.9f : static_cast<float>(JUX::Random(15));
  fBallTimer = 0.0f;
  MoveNudge(0.0f);

  if (pBackDrop) {
    const int deck = gi ? gi->GetCurrentDeck() : 0;
    // The tutorial board has no colour of its own: it takes the first deck's.
    const JUX::VECTOR3& c = fBGC[deck >= 0 && deck < kNumDeckColors ? deck : 0];
    pBackDrop->SetColorScale(c.x, c.y, c.z, 1.0f);
  }
  StartCoins();
  // Must follow DealHoles, which picks a digit set of its own that this replaces.
  if (gi && gi->GetSuperMoveMode()) ShowDigitSet(DIGITS_SUPER);
}

void CL_PACHINKO::DealHoles(int halfMove) {
  for (int h = 0; h < PACHINKO_NUMHOLES; ++h) iScores[h] = iScoreVals[h];
  ShowDigitSet(halfMove ? DIGITS_HALF : DIGITS_VALUE);
  // Swaps random pairs, so the same values stay in play and only their holes change. Drawing the
  // same hole twice does no harm.
  for (int k = 0; k < kHoleShuffles; ++k) {
    const int a = JUX::Random(PACHINKO_NUMHOLES), b = JUX::Random(PACHINKO_NUMHOLES);
    const int t = iScores[a];
    iScores[a] = iScores[b];
    iScores[b] = t;
  }
  // pDigits[j] always stands for value j of iScoreVals and is moved to the hole that now holds
  // that value. The match is by value, so the values must differ: with two alike, both digits
  // would end at the later hole.
  for (int h = 0; h < PACHINKO_NUMHOLES; ++h)
    for (int j = 0; j < PACHINKO_NUMHOLES; ++j) {
      if (iScoreVals[j] != iScores[h] || !pDigits[j]) continue;
      // Scale and colour are set again so that each roll starts from the same look.
      pDigits[j]->Transform.SetScale(kDigitScale);
      pDigits[j]->Transform.SetTranslation(vecScorePos[h] + JUX::VECTOR3(0, -2.0f * kBallRadius - 1.0f, 0));
      pDigits[j]->SetColorScale(fDigitColor.x, fDigitColor.y, fDigitColor.z, 1.0f);
      pDigits[j]->SetRender(1);
    }
}

void CL_PACHINKO::StartCoins() {
  // Draws two different places out of six. Only entries 0 and 1 are filled, so a larger
  // PACHINKO_NUMCOINS would need more draws here.
  iCCPosIndex[0] = JUX::Random(6);
  do {
    iCCPosIndex[1] = JUX::Random(6);
  } while (iCCPosIndex[1] == iCCPosIndex[0]);
  for (int k = 0; k < PACHINKO_NUMCOINS; ++k) {
    // Each coin is worth 25 to 49.
    iCCVal[k] = 25 + JUX::Random(25);
    fCCA[k] = fCCB[k] = fCCC[k] = 0.0f;
    if (!objCCHolder[k]) continue;
    objCCHolder[k]->Transform.SetIdentity();
    objCCHolder[k]->Transform.RotateX(kPi / 2);
    objCCHolder[k]->Transform.SetTranslation(vCreditPositions[iCCPosIndex[k]]);
    objCCHolder[k]->SetRender(1);
    objCCHolder[k]->SetColorScaleAlpha(1.0f);
    // The value on both faces: ones, tens and hundreds, each a tenth of the
    // digit strip further on.
    const int digits[3] = {iCCVal[k] % 10, iCCVal[k] / 10 % 10, iCCVal[k] / 100 % 10};
    const char* const front[3] = {"Total_right*", "Total_middle*", "Total_left*"};
    // Left and right are swapped against the front names, because the back face is read from the
    // other side.
    const char* const back[3] = {"Total_left*01", "Total_middle*01", "Total_right*01"};
    for (int d = 0; d < 3; ++d)
      for (const char* name : {front[d], back[d]})
        if (JUX::OBJECT* n = objCC[k] && objCC[k]->Child() ? MGB_FindObject(objCC[k]->Child(), "%s", name) : nullptr)
          n->SetTextureMatrixYOffset(digits[d] / 10.0f);
  }
}

void CL_PACHINKO::PromptForRoll() {
  CL_PROMPTMANAGER* pm = CL_PromptManager;
  if (!pm) return;
  if (CL_BUTTONHELP* bh = pm->CL_ButtonHelp[0]) {
    bh->SetButtonHelp(CONTROLLERBUTTON_A1, Data_GetDataTextString(DATASTRING_BUTTONHELP_BH_SHOOT), BUTTONHELP_POS_CENTER,
                      0.0f);
    // The shoot button is shown only when a person holds the pad in control.
    bh->SetRender(PadIsHuman());
  }
  if (ControllerIx != iOriginalController && CL_GameInfo)
    pm->Printf("%s Hypnotized,\n%s in control!", CL_GameInfo->GetCharacterName(CharIx),
               CL_GameInfo->GetCharacterName(CL_GameInfo->GetCharIx(ControllerIx)));
  else
    pm->Printf(" ");
}

void CL_PACHINKO::Stop() {
  if (CL_ViewportManager) CL_ViewportManager->SetViewportEnabled(VIEWPORTSLOT_PACHINKO, 0);
  // Hiding the machine also halts the roll, since Move returns at once while it is not rendered.
  SetRender(0);
  // A roll stopped while the launcher is drawn back must not leave its
  // looping sound behind.
  if (iPullBackKey && CL_AudioManager) CL_AudioManager->StopResidentSound(iPullBackKey);
  // Cleared so that a later Stop or the destructor does not stop the same sound again.
  iPullBackKey = 0;
}

// Cuts the frame into steps of at most kStep, so a slow frame takes more steps, not longer ones. A
// frame of 2.5 steps runs two full ones and then a half.
void CL_PACHINKO::Move(float dt) {
  if (!GetRender()) return;
  bMovedOnce = 0;
  while (dt > kStep) {
    dt -= kStep;
    RealMove(kStep);
    // Stays 0 for the first step of a frame and is 1 for the rest, which lets a step tell whether
    // it is the first.
    bMovedOnce = 1;
  }
  RealMove(dt);
}

// ---- The decorations.

int CL_PACHINKO::GetQuadrant(float angle) {
  // Wrapped first, so that the tests need only cover one turn. A boundary belongs to the quadrant
  // above it: exactly a quarter turn gives 1.
  angle = WrapAngle(angle);
  if (angle < kPi / 2) return 0;
  if (angle < kPi) return 1;
  if (angle < 1.5f * kPi) return 2;
  return 3;
}

void CL_PACHINKO::HandleSponges(float dt) {
  for (int i = 0; i < PACHINKO_NUMSPONGES; ++i) {
    fSpongeWave[i] = WrapAngle(fSpongeWave[i] + fSpongeWaveSpeed[i] * dt);
    if (!pSponge[i]) continue;
    JUX::MATRIX& m = pSponge[i]->Transform;
    m.SetIdentity();
    // Stretches and shrinks the sponge by a tenth along its own z axis, before the quarter turn
    // stands it up. The matrix is rebuilt each time, so the stretch never builds up.
    m.Scale(1.0f, 1.0f, 1.0f + 0.1f * std::sin(fSpongeWave[i]));
    m.RotateX(kPi / 2);
    m.SetTranslation(vecSpongePos[i]);
  }
}

void CL_PACHINKO::HandleFish(float dt) {
  for (int i = 0; i < PACHINKO_NUMFISH; ++i) {
    // With speeds from 0.25 to 0.5, a full bob takes between eight and four seconds.
    fFishUD[i] = WrapAngle(fFishUD[i] + kPi * dt * fFishUDSpeed[i]);
    fFishRot[i] = WrapAngle(fFishRot[i] - kPi * dt * fFishRotSpeed[i]);
    if (!pFish[i]) continue;
    JUX::MATRIX& m = pFish[i]->Transform;
    m.SetIdentity();
    m.RotateX(kPi / 2);
    // Sways about 8 degrees to either side, while the translation below bobs the fish 2 units up
    // and down around its dummy.
    m.RotateY(0.1396f * std::sin(fFishRot[i]));
    m.SetTranslation(vecFish[i] + JUX::VECTOR3(0, 0, 2.0f * std::sin(fFishUD[i])));
  }
}

void CL_PACHINKO::HandleNeon(float dt) {
  // Despite its name this is an angle; it goes round once a second, so the border pulses at that
  // rate.
  fBorderTime = WrapAngle(fBorderTime - 2.0f * kPi * dt);
  if (!pBorderLights) return;
  // The factor runs between 0.5 and 1, so the border dims to half the character's colour but never
  // goes dark.
  const JUX::VECTOR3 c = GetCharacterColor(CharIx) * (0.75f + 0.25f * std::sin(fBorderTime));
  pBorderLights->SetColorScale(c.x, c.y, c.z, 1.0f);
}
