/*
 * Runs the results screen after a minigame: it ranks the four scores, raises a column under each
 * figure and hands out the prizes. Start resets the stage and ranks the bare scores; Move grows
 * the columns and, each time they have rested, calls SetResultsMode, which first ranks again with
 * bought points added and then opens prize time. On the board DoPrizes changes the inventories at
 * that moment, while HandlePrizes merely shows the prizes flying to the rings. Move finally waits
 * for a button and sets IsDone and IsPlayAgain. Stop frees what one showing loaded; the stage
 * itself is kept.
 */
#include "CommonLib/CL_ResultsManager.h"

#include <cmath>
#include <cstdio>
#include <initializer_list>

#include "CommonLib/CL_AssetManager.h"
#include "CommonLib/CL_AudioManager.h"
#include "CommonLib/CL_ControllerManager.h"
#include "CommonLib/CL_DataMinigames.h"
#include "CommonLib/CL_DataParms.h"
#include "CommonLib/CL_DataStrings.h"
#include "CommonLib/CL_Emitters.h"
#include "CommonLib/CL_FileLoader.h"
#include "CommonLib/CL_FontManager.h"
#include "CommonLib/CL_GameInfo.h"
#include "CommonLib/CL_Helpers.h"
#include "CommonLib/CL_HighScoreManager.h"
#include "CommonLib/CL_HudManager.h"
#include "CommonLib/CL_Memcard_GCN.h"
#include "CommonLib/CL_PrizeRing.h"
#include "CommonLib/CL_ResultsDude.h"
#include "CommonLib/CL_ResultsStage.h"
#include "CommonLib/CL_ResultsWidgets.h"
#include "CommonLib/CL_ViewportManager.h"
#include "Sdk/os.h"
#include "Vorl3d/Vorl3d/Camera.h"
#include "Vorl3d/Vorl3d/Light.h"
#include "Vorl3d/Vorl3d/MaterialList.h"
#include "Vorl3d/Vorl3d/Model.h"
#include "Vorl3d/Vorl3d/Random.h"
#include "Vorl3d/Vorl3d/VORLLib.h"
#include "Vorl3d/Vorl3d/Viewport.h"
#include "Vrq/GCN/VrqDescriptors.h"

CL_RESULTSMANAGER* CL_ResultsManager = nullptr;

// Column height factor by place, first to last. Multiplied by kColumnHeight, a winner's column is
// 50 units high and a last one 20.
const float ContScaleTable[4] = {1.25f, 1.0f, 0.75f, 0.5f};
const float ColumnsXYZ[4][3] = {{-66.5f, 36.5f, -20.0f}, {-28.4f, 36.5f, -20.0f}, {28.4f, 36.5f, -20.0f},
                                {66.5f, 36.5f, -20.0f}};
const float OrthoScorePosXMG[4] = {-196.0f, -66.0f, 66.0f, 196.0f};
// Final height of the total's text by place; UpdateColumns raises the text from -99 to this value
// as the column grows.
const float OrthoScoreRanksY[4] = {-25.0f, -53.0f, -78.0f, -93.0f};

namespace {

constexpr float kPi = 3.14159265358979f;
// Height of a column model at factor 1: the figure stands on its top.
constexpr float kColumnHeight = 40.0f;
// Seconds between two colours of the prize-time colour cycle.
constexpr float kColorCycleTime = 0.25f;
// Seconds a prize takes to fly to its figure.
constexpr float kPrizeFlightTime = 0.75f;
// DelayTimer holds this when no delay is running. The code tests for 1000 or more, so the value
// has to stay above that.
constexpr float kDone = 9999.0f;

// Pay of each place by pattern; -1 where no player has that place.
const int kPayByPlace[8][4] = {
    {RESULTS_PAYOUT_FAVOR, 150, 75, 0},  // 0123
    {200, -1, 100, 0},                   // 0023
    {200, -1, 0, -1},                    // 0022
    {200, -1, -1, 0},                    // 0003
    {200, -1, -1, -1},                   // 0000
    {RESULTS_PAYOUT_FAVOR, 100, -1, 0},  // 0113
    {RESULTS_PAYOUT_FAVOR, 25, -1, -1},  // 0111
    {RESULTS_PAYOUT_FAVOR, 150, 25, -1}, // 0122
};
// The prize shown for each place by pattern (0: none).
const int kPrizeByPlace[8][4] = {
    {RESULTS_PAYOUT_FAVOR, 150, 75, 0},  {RESULTS_PAYOUT_FAVOR, 200, 200, 100}, {200, 200, 100, 100},
    {200, 200, 200, 200},                {200, 200, 200, 200},                   {RESULTS_PAYOUT_FAVOR, 100, 100, 0},
    {RESULTS_PAYOUT_FAVOR, 25, 25, 25},  {RESULTS_PAYOUT_FAVOR, 150, 25, 25},
};

int PlayState() { return CL_GameInfo ? CL_GameInfo->GetPlayState() : PLAYSTATE_NULL; }
int CurMinigame() { return CL_GameInfo ? CL_GameInfo->GetCurMinigame() : MINIGAMEINDEX_NULL; }
int HudScore(int p) { return CL_HudManager ? CL_HudManager->GetScore(p) : 0; }
int Bought(int p) { return CL_GameInfo ? CL_GameInfo->GetPointsToStartWith(p) : 0; }
int IsHumanPad(int p) {
  return CL_ControllerManager && CL_ControllerManager->Controller[p] && CL_ControllerManager->Controller[p]->IsHuman;
}
int NumHumans() {
  int n = 0;
  for (int p = 0; p < RESULTS_NUMPLAYERS; p++) n += IsHumanPad(p) ? 1 : 0;
  return n;
}
int Pressed(CONTROLLERBUTTON b, int pad) {
  return CL_ControllerManager ? CL_ControllerManager->GetButtonPressed(b, pad, 1) : 0;
}
const char* CharName(int player) {
  if (!CL_GameInfo) return "";
  return CL_GameInfo->GetCharacterName(CL_GameInfo->GetCharIx(player));
}
void PlaySelect() {
  if (CL_AudioManager) CL_AudioManager->PlaySoundByEnum(AUDIOENUM_BCOMMONA_COMMON_SELECT, 0, 1.0f, 1.0f);
}
void PlaceText(CL_SHADOWFONTSTRING* s, float x, float y) {
  if (s) s->Transform.SetTranslation(x, y, 0.0f);
}
void Show(JUX::NODE* n, int on) {
  if (n) n->SetRender(on);
}
// A text of the game's table with a font switch in front: byte 0x0C, then the
// font tag, then the table's text as a format.
void PrintTable(CL_SHADOWFONTSTRING* s, int id, const char* a, const char* b) {
  // The table's text is used as a printf format further down, so it is first scanned for
  // conversions that would read arguments nobody passes.
  if (!s) return;
  char format[256];
  std::snprintf(format, sizeof format, "%s", Data_GetDataTextString(id));
  // The table's texts carry at most two %s; anything else is printed as it stands.
  int conversions = 0;
  bool safe = true;
  for (const char* p = format; *p; p++) {
    if (*p != '%') continue;
    // "%s beat %s" counts two conversions and is formatted; "50% more" has a blank after the sign
    // and is printed as it stands.
    if (p[1] == 's')
      conversions++;
    else if (p[1] != '%')
      safe = false;
    // Steps over the second character so that "%%" is not seen as two signs. At a closing "%" it
    // stays put, or the loop would run past the terminator.
    if (p[1]) p++;
  }
  if (!safe || conversions > 2) {
    s->Printf("\x0c<F3>%s", format);
    return;
  }
  char body[512];
  // Both names are passed even if the text uses one or none; printf ignores surplus arguments.
  std::snprintf(body, sizeof body, format, a ? a : "", b ? b : "");
  s->Printf("\x0c<F3>%s", body);
}

JUX::OBJECT* AsObject(JUX::NODE* n) {
  return static_cast<JUX::OBJECT*>(JUX::NODE::_DynamicCast(n, &JUX::OBJECT::m_RTTI));
}

JUX::OBJECT* CommonModel(BCOMMON id) {
  return CL_AssetManager ? CL_AssetManager->GetAssetObject(id) : nullptr;
}

void Detach(JUX::NODE* parent, JUX::OBJECT*& child) {
  // The pointer is taken by reference and cleared at the end, so a second call for the same member
  // does nothing.
  if (!child) return;
  if (parent) *parent -= child;
  child->Delete();
  child = nullptr;
}

}  // namespace

// ---- The rules

RESULTS_OUTCOME Results_Decide(const int scoreIn[RESULTS_NUMPLAYERS], int isTeam, int playState) {
  // Works on a copy of the scores in rounds: each round finds the best remaining score, gives all
  // its holders the place r and strikes them out. The pattern, the replay flags, the pay and the
  // winning order all follow from the places and the head counts.
  RESULTS_OUTCOME o{};
  int score[RESULTS_NUMPLAYERS];
  // Negative scores become 0 because -1 marks a player who already has a place.
  for (int i = 0; i < RESULTS_NUMPLAYERS; i++) score[i] = scoreIn[i] < 0 ? 0 : scoreIn[i];

  // Equal scores share a place and the next place is skipped.
  int best[4] = {-1, 0, 0, 0};
  int count[4] = {0, 0, 0, 0};
  int r = 0;
  // Scores 10, 10, 5, 0: the first round places two players at 0 and r becomes 2, then 5 takes
  // place 2 and 0 takes place 3. The counts are 2, 0, 1, 1, which is the pattern 0023.
  while (r <= 3) {
    for (int i = 0; i < RESULTS_NUMPLAYERS; i++) {
      if (score[i] < 0) continue;
      if (score[i] == best[r]) {
        count[r]++;
      } else if (score[i] > best[r]) {
        best[r] = score[i];
        count[r] = 1;
      }
    }
    for (int i = 0; i < RESULTS_NUMPLAYERS; i++) {
      if (score[i] >= 0 && score[i] == best[r]) {
        o.PlayerRanks[i] = r;
        score[i] = -1;
      }
    }
    // r moves on by this count, so a zero would repeat the same round forever.
    if (count[r] == 0) break;  // nobody left
    r += count[r];
  }

  // count[r] is filled only for places that were given out, so a shared first place leaves c1 at
  // 0. That is why c0 is tested before c1 and c2.
  const int c0 = count[0], c1 = count[1], c2 = count[2];
  if (c0 >= 4)
    o.RankResults = RANKRESULTS_0000;
  else if (c0 == 3)
    o.RankResults = RANKRESULTS_0003;
  else if (c0 == 2)
    o.RankResults = c2 == 2 ? RANKRESULTS_0022 : RANKRESULTS_0023;
  else if (c1 == 3)
    o.RankResults = RANKRESULTS_0111;
  else if (c1 == 2)
    o.RankResults = RANKRESULTS_0113;
  else if (c2 == 2)
    o.RankResults = RANKRESULTS_0122;
  else
    o.RankResults = RANKRESULTS_0123;

  // A shared first place means another round. The exception is two against two in a team game,
  // where the two firsts are the winning side.
  switch (o.RankResults) {
    case RANKRESULTS_0023:
    case RANKRESULTS_0003:
    case RANKRESULTS_0000:
      o.MustPlayAgain = 1;
      break;
    case RANKRESULTS_0022:
      o.MustPlayAgain = isTeam ? 0 : 1;
      break;
    default:
      o.MustPlayAgain = 0;
      break;
  }
  // Copied before the next line clears the replay flag, so minigames-only play still knows it was
  // a tie.
  o.IsATie = o.MustPlayAgain;
  if (playState == PLAYSTATE_MINIGAMES) o.MustPlayAgain = 0;

  for (int i = 0; i < RESULTS_NUMPLAYERS; i++) {
    // The pattern picks the row and the place the column, so the table's rows must keep the order
    // of the enum. Places 0, 1, 1, 3 pay the favour, 100, 100 and 0.
    const int pay = kPayByPlace[o.RankResults][o.PlayerRanks[i]];
    o.Payouts[i] = pay < 0 ? 0 : pay;
  }
  // Players who share a place are listed by player number: places 2, 0, 0, 3 give the order 1, 2,
  // 0, 3.
  int k = 0;
  for (int place = 0; place < 4; place++)
    for (int i = 0; i < RESULTS_NUMPLAYERS; i++)
      if (o.PlayerRanks[i] == place) o.WinOrder[k++] = i;
  return o;
}

void Results_PrizeValues(RANKRESULTS rr, int out[RESULTS_NUMPLAYERS]) {
  const int r = static_cast<int>(rr);
  // A pattern outside the table is treated as 0123.
  const int row = r >= 0 && r < 8 ? r : 0;
  for (int i = 0; i < RESULTS_NUMPLAYERS; i++) out[i] = kPrizeByPlace[row][i];
}

// ---- The screen

CL_RESULTSMANAGER::CL_RESULTSMANAGER()
    : pPrizeRings(), Scene(nullptr), ColumnBottoms(), ColumnBottomsUW(), ColumnTops(), ColumnCoins(),
      ColumnBottomsColor(), ColumnTopsColor(), pNeonPillar(), pNeonPillarUW(), pLightBulbs(), Material(nullptr),
      objDudes(), pConfetti(), pBalloons(nullptr), ColumnMode(COLUMNMODE_NULL), ColumnModeTimer(0),
      CurColumnPercent(), DesColumnPercent(), ColumnPercentSpeed(), Dudes(), pPlaque(), ViewportPtr(nullptr),
      HUDCardQuad(nullptr), fsTitle(nullptr), fsPrize(nullptr), CL_ButtonHelp(), ResultsMode(RESULTSMODE_NULL),
      IsDone(0), DoneTimer(0), DelayTimer(kDone), IsPlayAgain(0), VoiceKey(0), HighScorePlayerIx(0), WinOrder(),
      PlayerRanks(), Payouts(), IsPreBonusCalculation(1), fResultsTimer(0), bAllColumnsDone(0),
      eSubMode(RES_SUBMODE_BEFOREPOINTS), RankResults(RANKRESULTS_0123), MustPlayAgain(0), IsATie(0),
      PleaseSaveGame(0), MusicStreamIndex(-1), ePrizeMode(PRIZEMODE_INITIAL), fPrizeScale(), iPrizeColumn(),
      pCC25(nullptr), pCC25_2(nullptr), pCC25_3(nullptr), pCC75(nullptr), pCC100(nullptr), pCC100_2(nullptr),
      pCC100_3(nullptr), pCC150(nullptr), pCC200(nullptr), pCC200_1(nullptr), pCC200_2(nullptr),
      pCC200_3(nullptr), pTrinket(nullptr), pPrizes(), bFinalPrizes(0), fRot0(0), fRot1(0), fRot2(0), fRot3(0),
      fsTotal(), fsBought(), fsScored(), ColumnRank(), iWhichColor(0), fColorTimer(0), fWakeSpawnTimer(),
      WakePar(nullptr), pTopWater(nullptr), pMiddleWater(nullptr), pRipple(nullptr), fTopWaterAlpha(1),
      fRippleAlpha(1), fullSineCounter(0), pBoat(nullptr), fScoreColors(), pParticles(nullptr), bOwnsStage(0),
      iHandedOut(0), fPrizeFlight() {
  // The global holds the screen: a slot's tree that is freed must not take it along.
  IncRefCount();
  for (int i = 0; i < 4; i++) {
    iPrizeColumn[i] = -1;
    WinOrder[i] = i;
    iTotals[i] = 0;
  }

  // The stage: the scene model with the columns, the figures, the rings and
  // the prizes under it; it goes into the 3D slot while the screen shows.
  Scene = CommonModel(BCOMMON_COMMON_RESULTSSCENE);
  // An empty object stands in for a missing model, so the code below can use Scene without
  // checking it.
  if (!Scene) {
    OSReport("results: the stage model is missing; the screen shows without it\n");
    Scene = new JUX::OBJECT;
  }
  Scene->IncRefCount();  // the screen keeps the stage between showings
  pTopWater = AsObject(Scene->FindName("TopWater"));
  pMiddleWater = AsObject(Scene->FindName("MiddleWater"));
  pRipple = AsObject(Scene->FindName("Ripple"));
  pBoat = AsObject(Scene->FindName("Boat"));
  InitBoat();

  pParticles = new CLP_MANAGER(static_cast<CLP_POOL*>(nullptr));
  UseEmitterPool(pParticles);
  *Scene += pParticles;

  WakePar = ResultsStage_MakeWake();

  for (int i = 0; i < 4; i++) {
    ColumnBottoms[i] = CommonModel(BCOMMON_COMMON_MGRESULTSBOT);
    ColumnTops[i] = CommonModel(BCOMMON_COMMON_MGRESULTSTOP);
    if (!ColumnBottoms[i]) ColumnBottoms[i] = new JUX::OBJECT;
    if (!ColumnTops[i]) ColumnTops[i] = new JUX::OBJECT;
    ColumnBottomsColor[i] = ColumnBottoms[i];
    ColumnTopsColor[i] = ColumnTops[i];
    *Scene += ColumnBottoms[i];
    *Scene += ColumnTops[i];
    ResultsWidgets_MakePillars(this, i);

    pPrizeRings[i] = new CL_PRIZERING;
    *Scene += pPrizeRings[i];

    // The four confetti kinds must follow each other in the enum, one per column. They stay
    // inactive until the delay at prize time has run out.
    pConfetti[i] = GetEmitter(static_cast<EMITTER_TYPE>(RS_CONFETTI + i));
    if (pConfetti[i]) {
      pConfetti[i]->SetActive(0);
      pConfetti[i]->Transform.SetTranslation(ColumnsXYZ[i][0], ColumnsXYZ[i][1], 120.0f);
      *Scene += pConfetti[i];
    }

    // The flat texts and plaques live under the screen itself.
    pPlaque[i] = CommonModel(BCOMMON_COMMON_NUMBERPLAQUE);
    if (pPlaque[i]) *this += pPlaque[i];
    fsTotal[i] = CL_GameInfo ? CL_GameInfo->CreateShadowFontString(32, nullptr) : nullptr;
    fsBought[i] = CL_GameInfo ? CL_GameInfo->CreateShadowFontString(32, nullptr) : nullptr;
    fsScored[i] = CL_GameInfo ? CL_GameInfo->CreateShadowFontString(32, nullptr) : nullptr;
    for (CL_SHADOWFONTSTRING* s : {fsTotal[i], fsBought[i], fsScored[i]})
      if (s) *this += s;
    Show(fsBought[i], 0);  // the bought points show inside the score text
  }
  fsTitle = CL_GameInfo ? CL_GameInfo->CreateShadowFontString(128, nullptr) : nullptr;
  fsPrize = CL_GameInfo ? CL_GameInfo->CreateShadowFontString(256, nullptr) : nullptr;
  PlaceText(fsTitle, 0.0f, 196.0f);
  PlaceText(fsPrize, 0.0f, 150.0f);
  if (fsTitle) *this += fsTitle;
  if (fsPrize) *this += fsPrize;
  Show(fsPrize, 0);
  ResultsWidgets_MakeHints(this);
  ResultsWidgets_ShowHints(this, 0, 0, 0, 0);

  // The screen takes its slot when it first shows: until then the slot has no
  // viewport, so nothing waits on a fader the screen never runs.
  SetRender(0);
}

CL_RESULTSMANAGER::~CL_RESULTSMANAGER() {
  // The screen lives for the whole run; this only tidies up what it owns
  // outside its own tree.
  delete WakePar;
  WakePar = nullptr;
  if (Scene) {
    // Gives back the reference the constructor took, before the stage is deleted.
    Scene->DecRefCount();
    Scene->Delete();
    Scene = nullptr;
  }
}

const char* CL_RESULTSMANAGER::GetPrizeText() const {
  // A hidden line reads as empty even though its old text is still stored in the font string.
  return fsPrize && fsPrize->GetRender() && fsPrize->GetText() ? fsPrize->GetText() : "";
}

void CL_RESULTSMANAGER::Render(unsigned int rflags) { JUX::OBJECT::Render(rflags); }

// Prepares one showing. The order matters: columns are snapped to their low start before the
// scores are ranked, because the growing speeds are measured from the current height, and the
// prizes are chosen after the ranking they depend on. Modes other than RESULTSMODE_MINIGAME skip
// the ranking and leave the screen hidden.
void CL_RESULTSMANAGER::Start(RESULTSMODE mode) {
  // 1. The stage back to its first look.
  for (int i = 0; i < 4; i++) {
    char name[16];
    std::snprintf(name, sizeof name, "Dum_%dA", i + 1);
    // The table position is the fallback for a stage without the marker named Dum_1A to Dum_4A.
    vColumnPos[i] = JUX::VECTOR3(ColumnsXYZ[i][0], ColumnsXYZ[i][1], ColumnsXYZ[i][2]);
    if (JUX::OBJECT* dummy = AsObject(Scene->FindName(name))) vColumnPos[i] = dummy->Transform.GetTranslation();
    // The three wake timers of a column start 0.2 seconds apart, which spreads them over the 0.6
    // second period used in UpdateColumns.
    for (int k = 0; k < 3; k++) fWakeSpawnTimer[i][k] = 0.2f * k + JUX::LooksRandomF(0.2f);
    const int character = CL_GameInfo ? CL_GameInfo->GetCharIx(i) : i;
    // An unknown character borrows the colours of character 0, keeping the parameter index below
    // in range.
    const int c = character >= 0 && character < CHARIX_NUMBEROF ? character : 0;
    // Three colours of three floats each lie side by side in a row; Move selects one of them with
    // the offset 3 * iWhichColor.
    for (int k = 0; k < 3; k++) {
      fScoreColors[i][k] = GetDataParms(DATAPARMS_CHAR00_COLOR_R + 3 * c + k);
      fScoreColors[i][3 + k] = GetDataParms(DATAPARMS_CHAR00_HUDCOLOR_R + 3 * c + k);
      fScoreColors[i][6 + k] = GetDataParms(DATAPARMS_MENU_HIGHLIGHT_R + k);
    }
    iPrizeColumn[i] = -1;
    iTotals[i] = 0;
    PlayerRanks[i] = 3;
    pPrizeRings[i]->Destroy();
    pPrizeRings[i]->Transform.SetTranslation(vColumnPos[i].x, vColumnPos[i].y, vColumnPos[i].z + 80.0f);
    fPrizeFlight[i] = 0.0f;
  }
  ResultsWidgets_ResetPillars(this);
  if (fsTitle) fsTitle->Printf("\x0c<F3>%s", Data_GetMinigameDisplayName(CurMinigame()));
  Show(fsPrize, 0);
  ResultsWidgets_ShowHints(this, 0, 0, 0, 0);
  ResultsMode = RESULTSMODE_MINIGAME;
  ePrizeMode = PRIZEMODE_INITIAL;
  eSubMode = RES_SUBMODE_BEFOREPOINTS;
  IsDone = 0;
  IsPlayAgain = 0;
  MustPlayAgain = IsATie = 0;
  PleaseSaveGame = 0;
  DoneTimer = 0.0f;
  DelayTimer = kDone;
  iWhichColor = 0;
  fColorTimer = 0.0f;
  iHandedOut = 0;
  bFinalPrizes = 0;

  // 2. The flat slot, and the stage's own 3D slot with its lights.
  if (CL_ViewportManager) {
    CL_ViewportManager->GetViewport(VIEWPORTSLOT_MENUS, 1);
    CL_ViewportManager->SetViewportEnabled(VIEWPORTSLOT_MENUS, 1);
    ViewportPtr = CL_ViewportManager->GetViewport(VIEWPORTSLOT_RESULTS, 1);
    JUX::NODE* root = CL_ViewportManager->ViewportRootArray[VIEWPORTSLOT_RESULTS];
    bool attached = false;
    // Stop disables this slot but leaves the screen attached, so a later showing must not add it
    // again.
    for (JUX::NODE* c = root ? root->Child() : nullptr; c; c = c->Sibling()) attached |= c == this;
    if (!attached) CL_ViewportManager->AddToViewportScenegraph(VIEWPORTSLOT_RESULTS, this);
    // Stop frees this slot, so the viewport, its camera settings and the link to the stage are
    // made anew for each showing.
    CL_ViewportManager->GetNewViewport(VIEWPORTSLOT_MENUS3D, -320.0f, 320.0f, -240.0f, 240.0f, 2.0f, 2000.0f, 1.5f,
                                       0);
    if (JUX::CAMERA* cam = CL_ViewportManager->GetViewportCamera(VIEWPORTSLOT_MENUS3D)) {
      cam->Type = JUX::CAMERA_LOOKAT;
      cam->Position = JUX::VECTOR3(0.0f, -190.0f, 60.0f);
      cam->LookVector = JUX::VECTOR3(0.0f, 20.0f, 58.0f);
      cam->UpVector = JUX::VECTOR3(0.0f, 0.0f, 1.0f);
    }
    CL_ViewportManager->AddToViewportScenegraph(VIEWPORTSLOT_MENUS3D, Scene);
  }
  // The lights hang under the stage, which outlives a showing, so they are made the first time
  // only.
  if (!pLights[0]) {
    for (int k = 0; k < 2; k++) {
      pLights[k] = new JUX::LIGHTNODE;
      *Scene += pLights[k];
    }
    pLights[0]->Ambient = JUX::VECTOR4(0.45f, 0.45f, 0.5f, 1.0f);
    pLights[0]->Directional(JUX::VECTOR4(0.3f, 0.6f, -0.75f, 0.0f), JUX::VECTOR4(0.8f, 0.8f, 0.75f, 1.0f));
    pLights[1]->Ambient = pLights[0]->Ambient;
    pLights[1]->Directional(JUX::VECTOR4(-0.5f, -0.3f, -0.4f, 0.0f), JUX::VECTOR4(0.3f, 0.3f, 0.45f, 1.0f));
  }

  // 3. The figures, from the results archive.
  ResultsStage_LoadFigures(Scene, &Material, Dudes, "results");
  for (int i = 0; i < 4; i++) {
    if (!Dudes[i]) continue;
    Dudes[i]->Transform.SetTranslation(vColumnPos[i]);
    // The target has the figure's own x and the camera's y of -190, so all four look straight out
    // of the screen instead of turning towards its middle.
    Dudes[i]->FaceTowards(JUX::VECTOR3(vColumnPos[i].x, -190.0f, vColumnPos[i].z));
  }

  // 4. Columns down to their smallest height.
  IsPreBonusCalculation = 1;
  fResultsTimer = 0.0f;
  bAllColumnsDone = 0;
  ColumnMode = COLUMNMODE_NULL;
  MusicStreamIndex = -1;
  for (int i = 0; i < 4; i++) {
    // 0.1 is the lowest column height; the counting texts in UpdateColumns also measure their
    // progress from it.
    DesColumnPercent[i] = 0.1f;
    ColumnPercentSpeed[i] = 0.0f;
  }
  // A negative step means "snap": each column takes its target height at once and its speed is
  // cleared.
  UpdateColumns(-1.0f);
  VoiceKey = 0;

  // 5. The minigame's own scores first.
  if (mode == RESULTSMODE_MINIGAME) {
    CalculateResults();
    // A true result asks for a save, which Move carries out on its first visible update.
    PleaseSaveGame = CL_HighScoreManager ? CL_HighScoreManager->AddHighScores() : 0;
    if (CL_ViewportManager) CL_ViewportManager->SetViewportEnabled(VIEWPORTSLOT_RESULTS, 1);
    SetRender(1);
  }

  // 6. Music, and the columns start growing after a short pause.
  if (CL_AudioManager) MusicStreamIndex = CL_AudioManager->PlayMusicStream(AUDIOENUM_BMUSIC_COMMON_MGRESULTS, 0);
  ColumnMode = COLUMNMODE_PREGROW;
  // The timer starts at 0.2 and growth begins above 1.0, so the pause lasts about 0.8 seconds.
  ColumnModeTimer = 0.2f;
  for (CL_RESULTSDUDE* d : Dudes)
    if (d) d->SetAnimStep(0);
  ePrizeMode = PRIZEMODE_INITIAL;

  // 7. The prizes on show, except in minigames-only play which pays nothing.
  if (PlayState() != PLAYSTATE_MINIGAMES) {
    MakePrizeModels();
    SetPrizesFromResults();
  }
}

void CL_RESULTSMANAGER::MakePrizeModels() {
  // Clears any earlier set first; overwriting the pointers would leave the old models in the
  // stage.
  FreePrizeModels();
  auto coin = [&](BCOMMON id, float scale) {
    JUX::OBJECT* o = CommonModel(id);
    // A missing coin is reported and left null, and the prize code skips null entries.
    if (!o) {
      OSReport("results: coin model %d is missing\n", static_cast<int>(id));
      return static_cast<JUX::OBJECT*>(nullptr);
    }
    o->SetRender(0);
    o->Transform.SetScale(scale);
    *Scene += o;
    return o;
  };
  pCC25 = coin(BCOMMON_COMMON_CC25, 1.0f);
  pCC25_2 = coin(BCOMMON_COMMON_CC25, 1.0f);
  pCC25_3 = coin(BCOMMON_COMMON_CC25, 1.0f);
  pCC75 = coin(BCOMMON_COMMON_CC75, 1.0f);
  pCC100 = coin(BCOMMON_COMMON_CC100, 1.0f);
  pCC100_2 = coin(BCOMMON_COMMON_CC100, 1.0f);
  pCC100_3 = coin(BCOMMON_COMMON_CC100, 1.0f);
  pCC150 = coin(BCOMMON_COMMON_CC150, 1.0f);
  // The largest coin is the 150 coin drawn bigger.
  pCC200 = coin(BCOMMON_COMMON_CC150, 1.25f);
  pCC200_1 = coin(BCOMMON_COMMON_CC150, 1.25f);
  pCC200_2 = coin(BCOMMON_COMMON_CC150, 1.25f);
  pCC200_3 = coin(BCOMMON_COMMON_CC150, 1.25f);
  int color = CL_GameInfo ? CL_GameInfo->GetCurTrinketColor() : 0;
  // There are three favour models in a row from BCOMMIP_COMMON_TRINKET00, so any other colour
  // number falls back to the first.
  if (color < 0 || color > 2) color = 0;
  pTrinket = CL_AssetManager ? CL_AssetManager->GetAssetObject(static_cast<BCOMMIP>(BCOMMIP_COMMON_TRINKET00 + color))
                             : nullptr;
  if (pTrinket) {
    pTrinket->SetRender(0);
    *Scene += pTrinket;
  }
}

void CL_RESULTSMANAGER::FreePrizeModels() {
  for (JUX::OBJECT** p : {&pCC25, &pCC25_2, &pCC25_3, &pCC75, &pCC100, &pCC100_2, &pCC100_3, &pCC150, &pCC200,
                          &pCC200_1, &pCC200_2, &pCC200_3, &pTrinket})
    Detach(Scene, *p);
  // These entries only point at the models just deleted and must not survive them.
  for (JUX::OBJECT*& p : pPrizes) p = nullptr;
}

void CL_RESULTSMANAGER::SetPrizesFromResults() {
  int values[4];
  Results_PrizeValues(RankResults, values);
  // Each coin model stands for one prize only, so take them in turn.
  JUX::OBJECT* c25[] = {pCC25, pCC25_2, pCC25_3};
  JUX::OBJECT* c100[] = {pCC100, pCC100_2, pCC100_3};
  JUX::OBJECT* c200[] = {pCC200, pCC200_1, pCC200_2, pCC200_3};
  // Each counter hands out the next unused copy. For the pattern 0111 the values are the favour,
  // 25, 25, 25, which uses all three 25 coins; the 200 coin needs four copies because two patterns
  // show it for every place.
  int n25 = 0, n100 = 0, n200 = 0;
  for (int k = 0; k < 4; k++) {
    JUX::OBJECT* o = nullptr;
    switch (values[k]) {
      case RESULTS_PAYOUT_FAVOR: o = pTrinket; break;
      case 25: o = n25 < 3 ? c25[n25++] : nullptr; break;
      case 75: o = pCC75; break;
      case 100: o = n100 < 3 ? c100[n100++] : nullptr; break;
      case 150: o = pCC150; break;
      case 200: o = n200 < 4 ? c200[n200++] : nullptr; break;
      default: break;
    }
    pPrizes[k] = o;
    // Starts almost invisible; HandlePrizes eases it up to full size.
    fPrizeScale[k] = 0.001f;
    // Prize k waits above the middle of the stage, spread out by place.
    vPrizePos[k] = JUX::VECTOR3(-45.0f + 30.0f * k, 20.0f, 110.0f);
    vPrizeVel[k] = JUX::VECTOR3();
    if (o) o->Transform.SetTranslation(vPrizePos[k]);
  }
}

// Called twice per showing, first with the minigame's scores and then with bought points added.
// Both calls set places, pay and column targets; only the second touches tallies, poses and
// balloons.
void CL_RESULTSMANAGER::CalculateResults() {
  int score[4];
  for (int i = 0; i < 4; i++) {
    int s = HudScore(i);
    if (s < 0) s = 0;
    // Points bought beforehand count from the second pass on, so the ranking may change between
    // the two.
    if (!IsPreBonusCalculation) s += Bought(i);
    score[i] = s < 0 ? 0 : s;
    iTotals[i] = score[i];
  }
  const RESULTS_OUTCOME o = Results_Decide(score, Data_GetMinigameIsTeam(CurMinigame()), PlayState());
  RankResults = o.RankResults;
  MustPlayAgain = o.MustPlayAgain;
  IsATie = o.IsATie;
  for (int i = 0; i < 4; i++) {
    PlayerRanks[i] = o.PlayerRanks[i];
    Payouts[i] = o.Payouts[i];
    WinOrder[i] = o.WinOrder[i];
    DesColumnPercent[i] = ContScaleTable[PlayerRanks[i]];
    ColumnRank[i] = PlayerRanks[i];
    // The speed is the whole distance per second, so columns of any height arrive together after
    // one second of growth. A column already at its target gets speed 0 and counts as finished.
    ColumnPercentSpeed[i] = DesColumnPercent[i] - CurColumnPercent[i];
  }
  // What follows must happen once per showing, so the first pass stops here.
  if (IsPreBonusCalculation) return;

  const int ps = PlayState();
  if (ps == PLAYSTATE_BOARDGAME && CL_GameInfo && !CL_GameInfo->GetIsPractice())
    for (int i = 0; i < 4; i++) CL_GameInfo->IncPlayerRankTally(i, PlayerRanks[i]);

  for (int i = 0; i < 4; i++) {
    const int place = PlayerRanks[i];
    // Steps 1 and 4 start the two animation loops of the figure, for first and last place; step 7
    // is a single repeating pose for those between.
    const int step = place == 0 ? 1 : (place == 3 ? 4 : 7);
    if (Dudes[i]) Dudes[i]->SetAnimStep(step);
  }
  int winner = -1;
  // Only patterns with a single first place pay the favour, so at most one player can match.
  for (int i = 0; i < 4 && winner < 0; i++)
    if (Payouts[i] == RESULTS_PAYOUT_FAVOR) winner = i;
  const int trinket = CL_GameInfo ? CL_GameInfo->GetCurTrinketID() : -1;
  if (winner >= 0 && ps != PLAYSTATE_MINIGAMES && trinket >= 0) {
    int holder = -1;
    for (int p = 0; p < 4 && holder < 0; p++)
      if (CL_GameInfo->DudeInventoryGetTrinketColor(p, trinket) >= 0) holder = p;
    if (holder >= 0 && Dudes[winner]) Dudes[winner]->SetAnimStep(holder == winner ? 1 : 4);
  }

  int inFirst = 0;
  // Balloons take the first player's character, so they appear only when first place is not
  // shared.
  for (int i = 0; i < 4; i++) inFirst += PlayerRanks[i] == 0 ? 1 : 0;
  if (inFirst == 1 && ps != PLAYSTATE_MINIGAMES && !pBalloons)
    pBalloons = ResultsStage_MakeBalloons(Scene, CL_GameInfo ? CL_GameInfo->GetCharIx(WinOrder[0]) : 0, &pBalloonModel);
}

void CL_RESULTSMANAGER::UpdateColumns(float dt) {
  // The snapping call passes a negative step, which must not turn the timer back.
  if (dt > 0.0f) ColumnModeTimer += dt;
  if (ColumnMode == COLUMNMODE_PREGROW && ColumnModeTimer > 1.0f) ColumnMode = COLUMNMODE_GROWING;
  const bool grow = ColumnMode == COLUMNMODE_GROWING;

  // Assumed true until a column still has speed. Columns waiting in the pause also have speed, so
  // the screen does not move on before they have grown.
  bAllColumnsDone = 1;
  for (int i = 0; i < 4; i++) {
    if (dt < 0.0f) {
      CurColumnPercent[i] = DesColumnPercent[i];
      ColumnPercentSpeed[i] = 0.0f;
    } else if (ColumnPercentSpeed[i] != 0.0f) {
      bAllColumnsDone = 0;
      if (grow) {
        const float before = CurColumnPercent[i];
        CurColumnPercent[i] += ColumnPercentSpeed[i] * dt;
        const float target = DesColumnPercent[i];
        // Checks for crossing the target in either direction, since the second pass can lower a
        // column. At 1.2 with speed 1.15 and a step of 0.1 the height would be 1.315; it is set to
        // the target 1.25.
        if ((before <= target && CurColumnPercent[i] >= target) || (before >= target && CurColumnPercent[i] <= target)) {
          CurColumnPercent[i] = target;
          ColumnPercentSpeed[i] = 0.0f;
        }
      }
    }

    const JUX::VECTOR3& at = vColumnPos[i];
    const float h = CurColumnPercent[i];
    if (ColumnBottoms[i]) {
      ColumnBottoms[i]->Transform.SetIdentity();
      ColumnBottoms[i]->Transform.SetScale(1.0f, 1.0f, h);
      ColumnBottoms[i]->Transform.SetTranslation(at);
    }
    // The stretched column ends here, and both the cap and the figure sit on it. From a base at
    // -20 with factor 1.25 the top is at 30.
    const float top = at.z + kColumnHeight * h;
    if (ColumnTops[i]) ColumnTops[i]->Transform.SetTranslation(at.x, at.y, top);
    if (Dudes[i]) Dudes[i]->Transform.SetTranslation(at.x, at.y, top);
    // At prize time Move paints the columns with its own cycling colours, so the controller
    // colours are no longer applied.
    if (eSubMode != RES_SUBMODE_DOPRIZES) {
      SetObjectToControllerColor(ColumnBottomsColor[i], i);
      SetObjectToControllerColor(ColumnTopsColor[i], i);
    }

    // The scores as flat texts.
    const int hud = HudScore(i) < 0 ? 0 : HudScore(i);
    if (fsScored[i]) {
      const bool show = PlayState() == PLAYSTATE_BOARDGAME;
      fsScored[i]->SetRender(show);
      if (show) {
        if (IsPreBonusCalculation)
          fsScored[i]->Printf("\x0c<F6>%d", hud);
        else
          fsScored[i]->Printf("\x0c<F6>%d+%d", hud, Bought(i));
        PlaceText(fsScored[i], OrthoScorePosXMG[i], -153.0f);
      }
    }
    const int total = iTotals[i];
    float f = 0.0f;
    const float des = DesColumnPercent[i];
    // Progress from the lowest height to the target: 0.55 on the way to 1.0 gives one half. The
    // test also avoids dividing by zero while the target is still 0.1.
    if (h > 0.1f && des > 0.1f) f = (h - 0.1f) / (des - 0.1f);
    if (f > 1.0f) f = 1.0f;
    // The cast cuts off decimals; the small addition lets 39.99 show as 40.
    const int shown = static_cast<int>(static_cast<float>(total) * f + 0.09f);
    const int place = PlayerRanks[i] >= 0 && PlayerRanks[i] < 4 ? PlayerRanks[i] : 3;
    // For first place the text climbs from -99 to -25, passing -62 at half progress.
    const float y = -99.0f + (OrthoScoreRanksY[place] + 99.0f) * f;
    if (fsTotal[i]) {
      fsTotal[i]->Printf("\x0c<F3>%d", shown);
      PlaceText(fsTotal[i], OrthoScorePosXMG[i], y);
    }
    if (pPlaque[i]) pPlaque[i]->Transform.SetTranslation(OrthoScorePosXMG[i], y - 15.0f, 0.0f);

    // The water's wake round each column.
    if (dt > 0.0f && pParticles && WakePar) {
      for (int k = 0; k < 3; k++) {
        fWakeSpawnTimer[i][k] -= dt;
        if (fWakeSpawnTimer[i][k] < 0.0f) {
          // Adding the period instead of setting it keeps the overshoot, so the spawn rate does
          // not depend on the frame rate.
          fWakeSpawnTimer[i][k] += 0.6f;
          pParticles->Spawn(*WakePar, JUX::VECTOR3(at.x + 6.0f * (k - 1), at.y - 4.0f, at.z + 1.0f), 1);
        }
      }
    }
  }
}

void CL_RESULTSMANAGER::InitBoat() {
  fullSineCounter = 0.0f;
  vRotT = JUX::VECTOR3();
  vRotR = JUX::VECTOR3();
  // Remembered once, while the boat is still unmoved; RockBoat offsets from this point so its
  // movements do not add up.
  if (pBoat) vBoatHome = pBoat->Transform.GetTranslation();
}

void CL_RESULTSMANAGER::RockBoat(float dt) {
  fullSineCounter += dt;
  vRotR.y += dt * 0.5f;
  if (fullSineCounter > 2.0f * kPi) fullSineCounter -= 2.0f * kPi;
  if (vRotR.y > 2.0f * kPi) vRotR.y -= 2.0f * kPi;
  if (!pBoat) return;
  // The boat rises and sinks by 1.5 units, one full swing in about 6.3 seconds.
  vRotT = JUX::VECTOR3(0.0f, 0.0f, 1.5f * std::sin(fullSineCounter));
  pBoat->Transform.SetIdentity();
  pBoat->Transform.RotateY(0.08f * std::sin(vRotR.y * 2.0f * kPi));
  pBoat->Transform.SetTranslation(vBoatHome.x + vRotT.x, vBoatHome.y + vRotT.y, vBoatHome.z + vRotT.z);
}

void CL_RESULTSMANAGER::HandlePrizes(float dt) {
  fRot0 += 3.0f * 0.5f * dt;
  fRot1 += 2.5f * 0.5f * dt;
  fRot2 += 2.25f * 0.5f * dt;
  fRot3 += 2.0f * 0.5f * dt;
  const float rot[4] = {fRot0, fRot1, fRot2, fRot3};
  // A round that must be repeated pays nothing, so no prize sets off.
  if (MustPlayAgain) ePrizeMode = PRIZEMODE_DONE;

  if (ePrizeMode == PRIZEMODE_INITIAL || ePrizeMode == PRIZEMODE_FINAL) {
    for (int k = 0; k < 4; k++) {
      JUX::OBJECT* o = pPrizes[k];
      if (!o) continue;
      // Closes a share of the remaining gap each update, 0.4 of it for a step of 0.1. The cap at 1
      // stops a long frame from overshooting full size.
      fPrizeScale[k] += (1.0f - fPrizeScale[k]) * (dt * 4.0f > 1.0f ? 1.0f : dt * 4.0f);
      o->SetRender(1);
      o->Transform.SetIdentity();
      o->Transform.SetScale(fPrizeScale[k]);
      o->Transform.RotateZ(rot[k]);
      o->Transform.SetTranslation(vPrizePos[k]);
    }
    // Once the final points count and the prizes are handed out, they fly.
    if (ePrizeMode == PRIZEMODE_FINAL && eSubMode == RES_SUBMODE_DOPRIZES && DelayTimer >= 1000.0f) {
      ePrizeMode = PRIZEMODE_DISTRIBUTE;
      for (int k = 0; k < 4; k++) {
        fPrizeFlight[k] = 0.0f;
        // Prize k goes to the player at position k of the winning order.
        const int p = WinOrder[k];
        const JUX::VECTOR3 fig = Dudes[p] ? Dudes[p]->GetPosition() : vColumnPos[p];
        vPrizeLand[k] = JUX::VECTOR3(fig.x, fig.y, fig.z + 60.0f);
        // Constant velocity that covers the whole distance in kPrizeFlightTime.
        vPrizeVel[k] = JUX::VECTOR3((vPrizeLand[k].x - vPrizePos[k].x) / kPrizeFlightTime,
                                    (vPrizeLand[k].y - vPrizePos[k].y) / kPrizeFlightTime,
                                    (vPrizeLand[k].z - vPrizePos[k].z) / kPrizeFlightTime);
      }
    }
    return;
  }
  if (ePrizeMode != PRIZEMODE_DISTRIBUTE) return;

  int landed = 0;
  for (int k = 0; k < 4; k++) {
    JUX::OBJECT* o = pPrizes[k];
    // Empty places and prizes already delivered, marked by bit k of iHandedOut, count as landed;
    // otherwise the total could never reach four.
    if (!o || (iHandedOut & (1 << k))) {
      landed++;
      continue;
    }
    fPrizeFlight[k] += dt;
    const float t = fPrizeFlight[k] / kPrizeFlightTime;
    if (t >= 1.0f) {
      const int p = WinOrder[k];
      SpawnCollectionEffect(pParticles, vPrizeLand[k], 1.0f, CL_GameInfo ? CL_GameInfo->GetCharIx(p) : p, 0.0f,
                            1.0f);
      if (pPrizeRings[p]) {
        // AddPrize clones the object together with its transform, so the copy is taken from a
        // neutral one and the flying model gets its own back.
        JUX::MATRIX keep = o->Transform;
        o->Transform.SetIdentity();
        pPrizeRings[p]->AddPrize(o);
        o->Transform = keep;
      }
      // The original is only hidden; it still belongs to this screen and is deleted by
      // FreePrizeModels.
      o->SetRender(0);
      iPrizeColumn[k] = p;
      iHandedOut |= 1 << k;
      landed++;
      continue;
    }
    // A little arc on the way.
    const JUX::VECTOR3 pos(vPrizePos[k].x + vPrizeVel[k].x * fPrizeFlight[k],
                           vPrizePos[k].y + vPrizeVel[k].y * fPrizeFlight[k],
                           vPrizePos[k].z + vPrizeVel[k].z * fPrizeFlight[k] + 30.0f * std::sin(t * kPi));
    o->Transform.SetIdentity();
    o->Transform.RotateZ(rot[k]);
    o->Transform.SetTranslation(pos);
  }
  if (landed == 4) ePrizeMode = PRIZEMODE_DONE;
}

// Each call with RESULTSMODE_MINIGAME moves the screen one stage on, from bare points to final
// points to prizes, and does nothing after that. The other modes stop the screen or hand over to
// the high scores.
void CL_RESULTSMANAGER::SetResultsMode(RESULTSMODE mode) {
  IsPlayAgain = 0;
  ResultsMode = mode;
  IsDone = 0;
  switch (mode) {
    case RESULTSMODE_NULL:
      Stop();
      return;
    case RESULTSMODE_HIGHSCORES:
      if (CL_HighScoreManager) {
        CL_HighScoreManager->Load();
        CL_HighScoreManager->Start(HighScorePlayerIx);
      }
      // Hidden but not stopped: Move looks at the high score mode before it checks visibility, so
      // it can bring the screen back.
      SetRender(0);
      if (CL_ViewportManager) CL_ViewportManager->SetViewportEnabled(VIEWPORTSLOT_MENUS3D, 0);
      return;
    case RESULTSMODE_MINIGAME:
      break;
  }
  if (eSubMode == RES_SUBMODE_BEFOREPOINTS) {
    eSubMode = RES_SUBMODE_FINALPOINTS;
    // Must be cleared before ranking, as CalculateResults reads it to add the bought points.
    IsPreBonusCalculation = 0;
    CalculateResults();
    ePrizeMode = PRIZEMODE_FINAL;
    return;
  }
  // Prize time opens once per showing, so a further call cannot pay the players again.
  if (eSubMode != RES_SUBMODE_FINALPOINTS) return;

  eSubMode = RES_SUBMODE_DOPRIZES;
  if (PlayState() == PLAYSTATE_BOARDGAME) {
    DoPrizes();
  } else if (!MustPlayAgain) {
    int winner = -1;
    for (int i = 0; i < 4 && winner < 0; i++)
      if (Payouts[i] == RESULTS_PAYOUT_FAVOR) winner = i;
    if (winner >= 0 && fsPrize) {
      PrintTable(fsPrize, DATASTRING_RESULTS_PLAYEDFOR0, CharName(winner), nullptr);
      fsPrize->SetRender(1);
    }
  }
  if (CL_AudioManager) {
    if (MusicStreamIndex >= 0) CL_AudioManager->StopMusicStream();
    MusicStreamIndex = CL_AudioManager->PlayMusicStream(AUDIOENUM_BMUSIC_COMMON_MGINSTRUCTIONS, 1);
  }
  const int mg = CurMinigame();
  // VoiceKey 0 means no line has been requested yet, a positive value is the line started, and -1
  // that the request gave none.
  if (mg >= 0 && mg < MINIGAMEINDEX_NUMBEROF && VoiceKey == 0 && CL_AudioManager && BVoice_Ptr && CL_GameInfo) {
    int member = 0;
    if (IsATie) {
      int firsts[4], n = 0;
      for (int i = 0; i < 4; i++)
        if (PlayerRanks[i] == 0) firsts[n++] = i;
      // On a tie the line belongs to one of the players sharing first place, picked at random.
      const int who = firsts[n > 1 ? JUX::LooksRandom(n) : 0];
      const int c = CL_GameInfo->GetCharIx(who);
      // Five consecutive numbers per character: character 2 starts at 0x270A.
      if (c >= 0 && c < CHARIX_NUMBEROF) member = (0x27 << 8) + 5 * c + JUX::LooksRandom(5);
    } else {
      const int c = CL_GameInfo->GetCharIx(WinOrder[0]);
      // The character selects the high byte and the minigame a group of five: character 2 in
      // minigame 3 starts at 0x220F.
      if (c >= 0 && c < CHARIX_NUMBEROF) member = ((0x20 + c) << 8) + 5 * mg + JUX::LooksRandom(5);
    }
    if (member) VoiceKey = CL_AudioManager->PlayVoice(BVoice_Ptr, static_cast<unsigned short>(member));
    if (VoiceKey == 0) VoiceKey = -1;  // asked once, whatever came of it
  }
}

void CL_RESULTSMANAGER::DoPrizes() {
  if (fsTitle) fsTitle->Printf("\x0c<F3>%s", Data_GetMinigameDisplayName(CurMinigame()));
  if (CL_ViewportManager) CL_ViewportManager->SetViewportEnabled(VIEWPORTSLOT_RESULTS, 1);
  // Counts down only after DelayTimer has run out, so a game without humans leaves about ten
  // seconds from here.
  DoneTimer = 8.0f;
  DelayTimer = 2.0f;
  SetRender(1);
  Show(fsPrize, 0);

  // Leaves before any pay, since the repeated round decides the prizes.
  if (MustPlayAgain) {
    PrintTable(fsPrize, DATASTRING_RESULTS_TIED, nullptr, nullptr);
    Show(fsPrize, 1);
    return;
  }
  if (PlayState() == PLAYSTATE_MINIGAMES || !CL_GameInfo) return;

  int winner = -1;
  for (int i = 0; i < 4; i++) {
    // RESULTS_PAYOUT_FAVOR marks the favour and is not an amount, so it must not reach the
    // credits.
    if (Payouts[i] == RESULTS_PAYOUT_FAVOR) {
      if (winner < 0) winner = i;
    } else if (Payouts[i] > 0) {
      CL_GameInfo->DudeInventoryAddNumCredits(i, Payouts[i]);
    }
  }
  const int trinket = CL_GameInfo->GetCurTrinketID();
  // Without a favour at stake the credits above are already paid and nothing else changes hands.
  if (winner < 0 || trinket < 0) return;
  Show(fsPrize, 1);
  int holder = -1;
  for (int p = 0; p < 4 && holder < 0; p++)
    if (CL_GameInfo->DudeInventoryGetTrinketColor(p, trinket) >= 0) holder = p;

  // The favour goes into its own slot when the winner has that one free, and
  // into any free slot otherwise, so that it never overwrites one he holds.
  auto give = [&](int color) {
    const int slot = CL_GameInfo->DudeInventoryGetTrinketColor(winner, trinket) < 0 ? trinket : -1;
    return CL_GameInfo->DudeInventoryAddTrinket(winner, slot, color);
  };
  // Three cases: nobody holds the favour and the winner gets it, another player loses it to the
  // winner, or the winner already has it and only the message appears.
  if (holder < 0) {
    give(CL_GameInfo->GetCurTrinketColor());
    PrintTable(fsPrize, DATASTRING_RESULTS_PLAYEDFOR0, CharName(winner), nullptr);
  } else if (holder != winner) {
    // The favour keeps the colour it had with its holder, so the colour is read before the
    // transfer.
    const int color = CL_GameInfo->DudeInventoryGetTrinketColor(holder, trinket);
    // Taken only once the winner has room for it: a full inventory keeps it
    // with its holder rather than losing it.
    if (give(color) >= 0) CL_GameInfo->DudeInventoryRemoveTrinket(holder, trinket);
    PrintTable(fsPrize, DATASTRING_RESULTS_PLAYEDFOR1, CharName(winner), CharName(holder));
  } else {
    PrintTable(fsPrize, DATASTRING_RESULTS_PLAYEDFOR2, CharName(winner), nullptr);
  }
}

// Runs in layers: the high score screen first, then the scenery, columns and prizes, then a
// pending save, and last the current stage of the results. Several branches return early, so the
// button handling is reached only at prize time after the delay.
void CL_RESULTSMANAGER::Move(float dt) {
  if (IsDone) return;
  if (ResultsMode == RESULTSMODE_HIGHSCORES) {
    if (CL_HighScoreManager && CL_HighScoreManager->GetIsDone()) {
      CL_HighScoreManager->Stop();
      ResultsMode = RESULTSMODE_MINIGAME;
      SetRender(1);
      if (CL_ViewportManager) {
        CL_ViewportManager->SetViewportEnabled(VIEWPORTSLOT_RESULTS, 1);
        CL_ViewportManager->SetViewportEnabled(VIEWPORTSLOT_MENUS3D, 1);
      }
    } else if (!CL_HighScoreManager) {
      ResultsMode = RESULTSMODE_MINIGAME;
      SetRender(1);
    }
    return;
  }
  if (!GetRender()) return;

  RockBoat(dt);
  if (pTopWater) pTopWater->SetTextureMatrixYOffset(pTopWater->GetTextureMatrixYOffset() - 0.06875f * dt);
  if (pMiddleWater) pMiddleWater->SetTextureMatrixYOffset(pMiddleWater->GetTextureMatrixYOffset() - 0.01875f * dt);
  if (pRipple) pRipple->SetTextureMatrixYOffset(pRipple->GetTextureMatrixYOffset() + 0.06875f * dt);
  // Columns go first because they place the figures, and the prizes aim at the figures' positions.
  UpdateColumns(dt);
  if (PlayState() == PLAYSTATE_BOARDGAME) HandlePrizes(dt);

  if (PleaseSaveGame) {
    // The card dialog draws its own frames: no hints under it.
    int shown[4];
    for (int k = 0; k < 4; k++) shown[k] = ResultsWidgets_HintShown(this, k);
    ResultsWidgets_ShowHints(this, 0, 0, 0, 0);
    iSaveRequests++;
    GameSave();
    ResultsWidgets_ShowHints(this, shown[0], shown[1], shown[2], shown[3]);
    PleaseSaveGame = 0;
  }

  if (eSubMode != RES_SUBMODE_DOPRIZES) {
    if (!bAllColumnsDone) {
      // Restarted while anything still grows, so the two seconds below are counted from the moment
      // all columns rest.
      fResultsTimer = 0.0f;
      return;
    }
    fResultsTimer += dt;
    // Passed twice per showing: once to add the bought points, which may set the columns moving
    // again, and once to open prize time.
    if (fResultsTimer > 2.0f) {
      fResultsTimer = 0.0f;
      SetResultsMode(RESULTSMODE_MINIGAME);
    }
    JUX::NODE::Move(dt);
    return;
  }

  // Prize time: the columns flash through the players' colours.
  fColorTimer += dt;
  if (fColorTimer > kColorCycleTime) {
    // Subtracting the period keeps the remainder, so the colour changes stay evenly timed.
    fColorTimer -= kColorCycleTime;
    iWhichColor = (iWhichColor + 1) % 3;
  }
  for (int i = 0; i < 4; i++) {
    const float* c = &fScoreColors[i][3 * iWhichColor];
    SetObjectColorFromRGBA(ColumnBottomsColor[i], c[0], c[1], c[2], 1.0f);
    SetObjectColorFromRGBA(ColumnTopsColor[i], c[0], c[1], c[2], 1.0f);
  }
  ResultsWidgets_PlayPillars(this);

  // Until the delay ends the buttons are not read, so the prize text stays up for at least two
  // seconds.
  if (DelayTimer < 1000.0f) {
    DelayTimer -= dt;
    if (DelayTimer < 0.0f) {
      for (CLP_EMITTER* e : pConfetti)
        if (e) e->SetActive(1);
      DelayTimer = kDone;
    }
    JUX::NODE::Move(dt);
    return;
  }

  // Waiting for the players.
  const int ps = PlayState();
  if (MustPlayAgain)
    ResultsWidgets_ShowHints(this, 1, 0, 0, 0);
  else if (ps == PLAYSTATE_BOARDGAME)
    ResultsWidgets_ShowHints(this, 0, 1, 0, 1);
  else if (ps == PLAYSTATE_MINIGAMES)
    ResultsWidgets_ShowHints(this, 1, 0, 1, 1);
  DoneTimer -= dt;
  // Set in advance for a game without humans, which ends below without a press to choose between
  // replay and leaving.
  IsPlayAgain = MustPlayAgain;
  // The timeout applies to computer players only; a single human pad makes the screen wait for a
  // press.
  if (NumHumans() == 0 && DoneTimer <= 0.0f) {
    IsDone = 1;
    return;
  }
  for (int pad = 0; pad < 4; pad++) {
    if (!IsHumanPad(pad)) continue;
    // 0 keeps waiting, 1 leaves the screen and 2 asks for another round.
    int end = 0;
    if (Pressed(CONTROLLERBUTTON_HS, pad)) {
      HighScorePlayerIx = pad;
      SetResultsMode(RESULTSMODE_HIGHSCORES);
      return;
    }
    // After a tie on the board the only way on is another round.
    if (MustPlayAgain) {
      if (Pressed(CONTROLLERBUTTON_A1, pad)) end = 2;
    } else if (ps == PLAYSTATE_MINIGAMES) {
      if (Pressed(CONTROLLERBUTTON_CA, pad))
        end = 1;
      else if (Pressed(CONTROLLERBUTTON_A1, pad))
        end = 2;
    } else if (ps == PLAYSTATE_BOARDGAME) {
      if (Pressed(CONTROLLERBUTTON_A1, pad)) end = 1;
    }
    if (end) {
      IsDone = 1;
      IsPlayAgain = end == 2;
      // Only a positive key names a playing line; 0 and -1 are the two empty states.
      if (CL_AudioManager && VoiceKey > 0) CL_AudioManager->StopVoice(VoiceKey);
      PlaySelect();
      return;
    }
  }
  JUX::NODE::Move(dt);
}

// Undoes what Start and prize time loaded. Stage, columns, widgets and lights stay for the next
// showing.
void CL_RESULTSMANAGER::Stop() {
  for (CLP_EMITTER* e : pConfetti)
    if (e) e->SetActive(0);
  if (pParticles) pParticles->KillAll();
  ResultsStage_FreeBalloons(Scene, &pBalloons, &pBalloonModel);
  ResultsStage_FreeFigures(Scene, Dudes);
  FreePrizeModels();
  for (CL_PRIZERING* r : pPrizeRings)
    if (r) r->Destroy();
  // Loaded together with the figures, so it is deleted after they have been freed.
  delete Material;
  Material = nullptr;
  SetRender(0);
  if (CL_ViewportManager) {
    CL_ViewportManager->SetViewportEnabled(VIEWPORTSLOT_RESULTS, 0);
    CL_ViewportManager->StopDim(VIEWPORTSLOT_MENUS);
    // The stage leaves the slot's tree before the slot is freed, so that it can be attached to a
    // new one by the next Start.
    CL_ViewportManager->RemoveFromViewportScenegraph(VIEWPORTSLOT_MENUS3D, Scene);
    CL_ViewportManager->FreeViewport(VIEWPORTSLOT_MENUS3D);
    CL_ViewportManager->FreeViewport(VIEWPORTSLOT_MENUS);
  }
  if (CL_AudioManager) CL_AudioManager->StopMusicStream();
  MusicStreamIndex = -1;
  ResultsMode = RESULTSMODE_NULL;
}
