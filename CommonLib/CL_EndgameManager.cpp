/*
 * Runs the award ceremony at the end of a board game: bonus favours fly to their winners, columns
 * grow to match the totals, and the winner or a tie is announced. Start resets the stage, takes
 * the statistics and ranks, and shows two trees: this node with the flat texts and cards, and
 * Scene with the models. Move then drives everything each frame, and once no favour is pending,
 * the columns rest and a delay has run out, it takes one step through NextAward, FinalResult or
 * EndPause. The list of winners works as a stack that NextAward fills and HandlePrizes and
 * LandPrize empty from its end. EndPause sets IsDone, and Stop takes down what Start put up, so
 * that the same object can run again.
 */
#include "CommonLib/CL_EndgameManager.h"

#include <cstdio>
#include <initializer_list>

#include "CommonLib/CL_AssetManager.h"
#include "CommonLib/CL_AudioManager.h"
#include "CommonLib/CL_ButtonHelp.h"
#include "CommonLib/CL_ControllerManager.h"
#include "CommonLib/CL_DataParms.h"
#include "CommonLib/CL_DataStringIds.h"
#include "CommonLib/CL_DataStrings.h"
#include "CommonLib/CL_Emitters.h"
#include "CommonLib/CL_FileLoader.h"
#include "CommonLib/CL_FontManager.h"
#include "CommonLib/CL_GameInfo.h"
#include "CommonLib/CL_Helpers.h"
#include "CommonLib/CL_HudCards.h"
#include "CommonLib/CL_NeonPillar.h"
#include "CommonLib/CL_PrizeRing.h"
#include "CommonLib/CL_ResultsDude.h"
#include "CommonLib/CL_ResultsStage.h"
#include "CommonLib/CL_ViewportManager.h"
#include "Sdk/os.h"
#include "Vorl3d/Vorl3d/Camera.h"
#include "Vorl3d/Vorl3d/Light.h"
#include "Vorl3d/Vorl3d/MaterialList.h"
#include "Vorl3d/Vorl3d/Model.h"
#include "Vorl3d/Vorl3d/Random.h"
#include "Vorl3d/Vorl3d/VORLLib.h"
#include "Vrq/GCN/VrqDescriptors.h"

CL_ENDGAMEMANAGER* CL_EndgameManager = nullptr;

namespace {

constexpr float kPi = 3.14159265358979f;
// Seconds of rest before the next award; they only start counting when the columns stand still and
// no favour is pending.
constexpr float kAwardDelay = 2.0f;
constexpr float kFinalDelay = 6.0f;
constexpr float kMusicDelay = 4.0f;
constexpr float kColumnHeight = 40.0f;  // a column model's height at factor 1
constexpr float kColorSwitch = 2.0f;    // seconds per colour of the final texts

// Where each total stands on the screen: x by column and rank, y by rank.
const float fTSXPos[4][4] = {{-202, -197, -192, -188}, {-67, -65, -64, -62}, {68, 66, 65, 63}, {203, 198, 193, 189}};
// Rank 0 ends highest at -30 and rank 3 lowest at -91; all of them climb from kTotalsFloorY, which
// lies below every rank.
const float kScoreRanksY[4] = {-30.0f, -51.0f, -72.0f, -91.0f};
constexpr float kTotalsFloorY = -120.0f;
constexpr float kTotalScale = 0.8f;
constexpr float kHeadlineScale = 0.7f;
// The camera looks from negative y and the home columns stand at y 36.5, so a favour kept at y -10
// flies in front of them.
const JUX::VECTOR3 kPrizeStart(0.0f, -10.0f, 40.0f);

// The stage's column feet when its dummies are missing.
const float kColumnsHome[4][3] = {{-66.5f, 36.5f, -20.0f}, {-28.4f, 36.5f, -20.0f}, {28.4f, 36.5f, -20.0f},
                                  {66.5f, 36.5f, -20.0f}};

// Gives 0 when there is no controller manager, so callers may use CL_ControllerManager without a
// check once this returns true.
int IsHumanPad(int p) { return CL_ControllerManager ? CL_ControllerManager->GetIsHuman(p) : 0; }

const char* CharName(int player) {
  return CL_GameInfo ? CL_GameInfo->GetCharacterName(CL_GameInfo->GetCharIx(player)) : "";
}

// Falls back to the player's own number without game info, and to 0 for an index outside the
// character range, so the result can index character data.
int Character(int player) {
  const int c = CL_GameInfo ? CL_GameInfo->GetCharIx(player) : player;
  return c >= 0 && c < CHARIX_NUMBEROF ? c : 0;
}

JUX::OBJECT* AsObject(JUX::NODE* n) {
  return static_cast<JUX::OBJECT*>(JUX::NODE::_DynamicCast(n, &JUX::OBJECT::m_RTTI));
}

// Never returns null: a missing asset becomes an empty object, so the stage can still be built and
// run without its models.
JUX::OBJECT* Model(BCOMMON id) {
  JUX::OBJECT* o = CL_AssetManager ? CL_AssetManager->GetAssetObject(id) : nullptr;
  return o ? o : new JUX::OBJECT;
}

// How many of the other players have strictly more.
int Better(const int v[EG_NUMPLAYERS], int p) {
  // Equal values share a rank and the next rank is skipped: {5, 3, 3, 1} gives 0, 1, 1, 3. If all
  // are equal, everybody has rank 0.
  int n = 0;
  for (int q = 0; q < EG_NUMPLAYERS; ++q) n += q != p && v[q] > v[p];
  return n;
}

// Takes the child out of its parent before deleting it, and clears the caller's pointer so that a
// second call does nothing.
void Detach(JUX::NODE* parent, JUX::OBJECT*& child) {
  if (!child) return;
  if (parent) *parent -= child;
  child->Delete();
  child = nullptr;
}

}  // namespace

// ---- The rules

EG_STATS EG_StatsFromGame() {
  // Without game info everything stays zero. NumToWin is then 0, which keeps the finishing-first
  // award from matching players with no favours.
  EG_STATS s{};
  CL_GAMEINFO* gi = CL_GameInfo;
  if (!gi) return s;
  s.NumToWin = gi->GetNumTrinketsToWin();
  for (int p = 0; p < EG_NUMPLAYERS; ++p) {
    s.Credits[p] = gi->DudeInventoryGetNumCredits(p);
    s.Doors[p] = gi->GetNumDoorsOpened(p);
    s.LongestMove[p] = gi->GetLongestMove(p);
    for (int r = 0; r < 4; ++r) s.RankTally[p][r] = gi->GetPlayerRankTally(p, r);
    for (int c = 0; c < 3; ++c) s.Favors[p][c] = gi->DudeInventoryGetNumTrinkets(p, c);
  }
  return s;
}

EG_RANKS EG_Rank(const EG_STATS& s) {
  EG_RANKS r{};
  int total[EG_NUMPLAYERS];
  for (int p = 0; p < EG_NUMPLAYERS; ++p) total[p] = s.Favors[p][0] + s.Favors[p][1] + s.Favors[p][2];
  for (int p = 0; p < EG_NUMPLAYERS; ++p) {
    for (int place = 0; place < 4; ++place) {
      int tally[EG_NUMPLAYERS];
      // RankTally is stored by player and then by place, while Better compares one value per
      // player, so the tallies of one place are gathered first. Place 0 serves the games-won award
      // and place 3 the games-lost award.
      for (int q = 0; q < EG_NUMPLAYERS; ++q) tally[q] = s.RankTally[q][place];
      r.Games[p][place] = Better(tally, p);
    }
    r.Credits[p] = Better(s.Credits, p);
    r.Doors[p] = Better(s.Doors, p);
    r.LongestMove[p] = Better(s.LongestMove, p);
    r.Trinkets[p] = Better(total, p);
  }
  return r;
}

// Fills winners and prizes in parallel and returns how many entries are valid; the rest of both
// arrays is left untouched. Players tied for an award all get an entry, except for finishing
// first, which goes to one player at most.
int EG_AwardWinners(EG_PRIZEMODE award, const EG_STATS& s, const EG_RANKS& r, int winners[EG_NUMPLAYERS],
                    int prizes[EG_NUMPLAYERS]) {
  int n = 0;
  auto add = [&](int p, int count) {
    winners[n] = p;
    prizes[n++] = count;
  };
  int fewest = 0;
  // The highest rank number present marks the fewest favours, and it need not be 3: totals 5, 3,
  // 1, 1 rank as 0, 1, 2, 2, so both players with rank 2 win.
  for (int p = 0; p < EG_NUMPLAYERS; ++p) fewest = r.Trinkets[p] > fewest ? r.Trinkets[p] : fewest;
  for (int p = 0; p < EG_NUMPLAYERS; ++p) {
    switch (award) {
      case EG_PRIZEMODE_FINISHED_FIRST:
        // Only the lowest-numbered player who matches is taken. The match is exact and per kind of
        // favour: three kinds that merely add up to NumToWin don't count.
        if (n == 0 && s.NumToWin > 0)
          for (int c = 0; c < 3; ++c)
            if (s.Favors[p][c] == s.NumToWin) {
              add(p, 1);
              break;
            }
        break;
      case EG_PRIZEMODE_MOST_GAMES_WON:
        if (r.Games[p][0] == 0) add(p, 1);
        break;
      case EG_PRIZEMODE_MOST_TRAVEX_CREDITS:
        if (r.Credits[p] == 0) add(p, 1);
        break;
      case EG_PRIZEMODE_MOST_GAMES_LOST:
        if (r.Games[p][3] == 0) add(p, 1);
        break;
      case EG_PRIZEMODE_MOST_DOORS_OPENED:
        if (r.Doors[p] == 0) add(p, 1);
        break;
      case EG_PRIZEMODE_FEWEST_TRINKETS_WON:
        if (r.Trinkets[p] == fewest) add(p, 1);
        break;
      case EG_PRIZEMODE_LONGEST_MOVE:
        if (r.LongestMove[p] == 0) add(p, 1);
        break;
      case EG_PRIZEMODE_CASH_IN_CREDITS:
        // The division drops the remainder. At 500 credits per favour, 1700 credits buy 3 favours
        // and 200 credits stay with the player.
        if (s.Credits[p] >= EG_CREDITSPERFAVOR) add(p, s.Credits[p] / EG_CREDITSPERFAVOR);
        break;
      default:
        break;
    }
  }
  if (award == EG_PRIZEMODE_CASH_IN_CREDITS) {
    // Fewest credits first: the list is served from its end, richest first.
    for (int i = 1; i < n; ++i)
      for (int j = i; j > 0 && s.Credits[winners[j]] < s.Credits[winners[j - 1]]; --j) {
        std::swap(winners[j], winners[j - 1]);
        std::swap(prizes[j], prizes[j - 1]);
      }
  }
  return n;
}

const char* EG_AwardText(EG_PRIZEMODE award) {
  switch (award) {
    case EG_PRIZEMODE_FINISHED_FIRST: return "Finishing First . . .";
    case EG_PRIZEMODE_MOST_GAMES_WON: return "the Most Games Won . . .";
    case EG_PRIZEMODE_MOST_TRAVEX_CREDITS: return "the Most Travex Credits . . .";
    case EG_PRIZEMODE_MOST_GAMES_LOST: return "the Most Games Lost . . .";
    case EG_PRIZEMODE_MOST_DOORS_OPENED: return "the Most Doors Opened . . .";
    case EG_PRIZEMODE_FEWEST_TRINKETS_WON: return "the Fewest Party Favors. . .";
    case EG_PRIZEMODE_LONGEST_MOVE: return "the Longest Move . . .";
    case EG_PRIZEMODE_CASH_IN_CREDITS: return "Cash In Your Travex Credits:\n500 per Favor . . .";
    default: return "";
  }
}

// ---- The stage

CL_ENDGAMEMANAGER::CL_ENDGAMEMANAGER()
    : pPrizeRings{}, Scene(nullptr), ColumnBottoms{}, ColumnTops{}, pNeonPillar{}, pNeonPillarUW{}, pLightBulbs{},
      pConfetti(nullptr), pBalloons(nullptr), ColumnMode(COLUMNMODE_NULL), ColumnModeTimer(0), CurColumnPercent{},
      DesColumnPercent{}, ColumnPercentSpeed{}, Dudes{}, fsTitle(nullptr), fsPrize(nullptr), fsNames{},
      CL_ButtonHelp{}, IsDone(0), PlayerRanks{}, fDelayTimer(0), bAllColumnsDone(1), bFastForward(0),
      fMusicDelay(0), bPlayedFinalMusic(0), MusicStreamIndex(-1), pHudCardQuad(nullptr),
      ePrizeMode(EG_PRIZEMODE_INTRO), fPrizeScale(0.001f), pPrize(nullptr), fRot0(0), bFlyingPrize(0), fsTotal{},
      ColumnRank{}, iCurrentNumTrinkets{}, iNumPrizeWinners(0), iPrizeWinners{}, iPrizeWinnersNumPrizes{},
      iGamesRank{}, iCreditsRank{}, iDoorsRank{}, iLongestMoveRank{}, iTrinketsRank{}, iWhichColor(0),
      fColorTimer(0), bInATie(0), fScoreColors{}, ColumnsXYZ{}, pWater{}, pParticles(nullptr), WakePar(nullptr),
      fWakeSpawnTimer{}, fFlight(0), pLights{}, Material(nullptr), pBalloonModel(nullptr), Stats{}, bRunning(0) {
  // The global holds the ceremony: a slot's tree that is freed must not take it along.
  IncRefCount();
  // The models hang under Scene and the flat texts and cards under this node, because Start puts
  // the two into different viewport slots.
  Scene = Model(BCOMMON_COMMON_RESULTSSCENE);
  Scene->IncRefCount();  // kept between ceremonies, attached to slot 10 only while one runs
  const char* water[3] = {"TopWater", "MiddleWater", "Ripple"};
  // A piece that the scene lacks stays null, and Move skips it.
  for (int k = 0; k < 3; ++k) pWater[k] = AsObject(Scene->FindName(water[k]));

  // The manager is made without a pool of its own and then given the shared one; the wakes and the
  // pick-up bursts are both spawned through it.
  pParticles = new CLP_MANAGER(static_cast<CLP_POOL*>(nullptr));
  UseEmitterPool(pParticles);
  *Scene += pParticles;
  WakePar = ResultsStage_MakeWake();

  for (int i = 0; i < EG_NUMPLAYERS; ++i) {
    ColumnBottoms[i] = Model(BCOMMON_COMMON_MGRESULTSBOT);
    ColumnTops[i] = Model(BCOMMON_COMMON_MGRESULTSTOP);
    *Scene += ColumnBottoms[i];
    *Scene += ColumnTops[i];
    pNeonPillar[i] = new CL_NEONPILLAR(0, Scene);
    pNeonPillarUW[i] = new CL_NEONPILLAR(0, Scene);
    pLightBulbs[i] = new CL_NEONPILLAR(1, Scene);
    for (CL_NEONPILLAR* p : {pNeonPillar[i], pNeonPillarUW[i], pLightBulbs[i]}) *Scene += p;
    pPrizeRings[i] = new CL_PRIZERING;
    *Scene += pPrizeRings[i];
    fsNames[i] = CL_GameInfo ? CL_GameInfo->CreateShadowFontString(64, nullptr) : nullptr;
    fsTotal[i] = CL_GameInfo ? CL_GameInfo->CreateShadowFontString(32, nullptr) : nullptr;
    // Drawn a little smaller, the total stands clear of the name below it.
    if (fsTotal[i]) fsTotal[i]->Transform.SetScale(kTotalScale);
    for (CL_SHADOWFONTSTRING* s : {fsNames[i], fsTotal[i]})
      if (s) *this += s;
  }
  pConfetti = GetEmitter(EGRS_CONFETTI);
  if (pConfetti) {
    // The confetti stays off until FinalResult turns it on.
    pConfetti->SetActive(0);
    pConfetti->Transform.SetTranslation(0.0f, -80.0f, 150.0f);
    *Scene += pConfetti;
  }
  for (int k = 0; k < 2; ++k) {
    pLights[k] = new JUX::LIGHTNODE;
    *Scene += pLights[k];
  }
  pLights[0]->Ambient = JUX::VECTOR4(0.2f, 0.2f, 0.2f, 1.0f);
  pLights[0]->Directional(JUX::VECTOR4(0.75f, -0.35f, 1.0f, 0.0f), JUX::VECTOR4(0.95f, 0.85f, 0.65f, 1.0f));
  pLights[1]->Ambient = pLights[0]->Ambient;
  pLights[1]->Directional(JUX::VECTOR4(-0.88f, -0.31f, -0.42f, 0.0f), JUX::VECTOR4(0.3f, 0.45f, 0.4f, 1.0f));

  pHudCardQuad = new CL_HUDCARDQUAD;
  *this += pHudCardQuad;
  fsTitle = CL_GameInfo ? CL_GameInfo->CreateShadowFontString(128, nullptr) : nullptr;
  fsPrize = CL_GameInfo ? CL_GameInfo->CreateShadowFontString(256, nullptr) : nullptr;
  // The title and the award lines fit between the two top cards.
  if (fsTitle) {
    fsTitle->Transform.SetScale(kHeadlineScale);
    fsTitle->Transform.SetTranslation(0.0f, 196.0f, 0.0f);
    *this += fsTitle;
  }
  if (fsPrize) {
    fsPrize->Transform.SetScale(kHeadlineScale);
    fsPrize->Transform.SetTranslation(0.0f, 140.0f, 0.0f);
    *this += fsPrize;
  }
  CL_ButtonHelp[0] = new CL_BUTTONHELP(CONTROLLERBUTTON_A1, Data_GetDataTextString(DATASTRING_BUTTONHELP_BH_SKIP),
                                       BUTTONHELP_POS_RIGHT, 20.0f);
  *this += CL_ButtonHelp[0];
  // The flat slot is taken when the ceremony first starts, as the results
  // screen does with the same slot.
  SetRender(0);
}

CL_ENDGAMEMANAGER::~CL_ENDGAMEMANAGER() {
  // The wake particle is a template that is passed to Spawn and never joins a tree, so it must be
  // deleted by hand.
  delete WakePar;
  WakePar = nullptr;
  if (Scene) {
    // Gives back the reference taken in the constructor before Scene is deleted.
    Scene->DecRefCount();
    Scene->Delete();
    Scene = nullptr;
  }
}

const char* CL_ENDGAMEMANAGER::GetTitleText() const { return fsTitle && fsTitle->GetText() ? fsTitle->GetText() : ""; }

const char* CL_ENDGAMEMANAGER::GetPrizeText() const { return fsPrize && fsPrize->GetText() ? fsPrize->GetText() : ""; }

// Resets everything a previous run may have changed, then shows the stage. The order matters: the
// columns go back to their starting height before CalculateResults derives their speeds, and the
// viewport slot of the texts is enabled only after everything has been placed.
void CL_ENDGAMEMANAGER::Start() {
  Stop();  // a ceremony left running by its caller starts from nothing
  bRunning = 1;
  IsDone = 0;
  bInATie = bFastForward = 0;
  if (CL_ButtonHelp[0])
    CL_ButtonHelp[0]->SetButtonHelp(CONTROLLERBUTTON_A1, Data_GetDataTextString(DATASTRING_BUTTONHELP_BH_SKIP),
                                    BUTTONHELP_POS_RIGHT, 0.0f);
  fMusicDelay = kMusicDelay;
  bPlayedFinalMusic = 0;
  pHudCardQuad->Init();
  pHudCardQuad->StartCardSlide(1);

  for (int i = 0; i < EG_NUMPLAYERS; ++i) {
    // Columns 2 and 3 stand on the B dummies, 1 and 4 on the A ones.
    char name[16];
    std::snprintf(name, sizeof name, "Dum_%d%c", i + 1, i == 1 || i == 2 ? 'B' : 'A');
    JUX::OBJECT* dummy = AsObject(Scene->FindName(name));
    if (!dummy) {
      // Columns 2 and 3 try the A dummy when their B dummy is missing; after that the home table
      // is used.
      std::snprintf(name, sizeof name, "Dum_%dA", i + 1);
      dummy = AsObject(Scene->FindName(name));
    }
    const JUX::VECTOR3 at =
        dummy ? dummy->Transform.GetTranslation() : JUX::VECTOR3(kColumnsHome[i][0], kColumnsHome[i][1], kColumnsHome[i][2]);
    ColumnsXYZ[i][0] = at.x;
    ColumnsXYZ[i][1] = at.y;
    ColumnsXYZ[i][2] = at.z;
    if (fsNames[i]) {
      fsNames[i]->Printf("\f<F2>%s", CharName(i));
      fsNames[i]->SetRender(1);
    }
    for (CL_NEONPILLAR* p : {pNeonPillar[i], pNeonPillarUW[i], pLightBulbs[i]}) {
      p->Reset();
      p->eMode = NEON_MODE_NONE;
      p->SetColor(i);
      // FinalResult ties the last player's pillars to the broken bulbs as slaves. Without this,
      // that link would carry over into the next ceremony.
      p->pSlave[0] = p->pSlave[1] = nullptr;
    }
    pNeonPillar[i]->Transform.SetTranslation(at.x, at.y, at.z + 10.0f);
    pNeonPillarUW[i]->Transform.SetTranslation(at.x, at.y, at.z - 60.0f);
    pLightBulbs[i]->Transform.SetTranslation(at.x, at.y, at.z + 2.0f);
    pPrizeRings[i]->Destroy();
    const JUX::VECTOR3 c = GetCharacterColor(Character(i));
    // Row 0 is the character's colour, row 1 black and row 2 white; EndPause blends from each row
    // to the one below it, and Highlight uses row 0.
    const float colours[3][3] = {{c.x, c.y, c.z}, {0, 0, 0}, {1, 1, 1}};
    for (int k = 0; k < 3; ++k)
      for (int j = 0; j < 3; ++j) fScoreColors[i][k][j] = colours[k][j];
    // A random first wait of 0.2 to 0.6 seconds keeps the four wakes out of step.
    fWakeSpawnTimer[i] = 0.2f + JUX::LooksRandomF(0.4f);
  }
  if (fsPrize) {
    fsPrize->Printf(" ");
    fsPrize->SetRender(1);
  }

  if (CL_ViewportManager) {
    CL_ViewportManager->GetViewport(VIEWPORTSLOT_RESULTS, 1);
    JUX::NODE* root = CL_ViewportManager->ViewportRootArray[VIEWPORTSLOT_RESULTS];
    // Stop only disables this slot and leaves the node attached, so a second ceremony would add it
    // twice without this search. Scene is different: Stop removes it, and it is added anew each
    // time.
    bool attached = false;
    for (JUX::NODE* n = root ? root->Child() : nullptr; n; n = n->Sibling()) attached |= n == this;
    if (!attached) CL_ViewportManager->AddToViewportScenegraph(VIEWPORTSLOT_RESULTS, this);
    CL_ViewportManager->GetNewViewport(VIEWPORTSLOT_MENUS3D, -320.0f, 320.0f, -240.0f, 240.0f, 2.0f, 2000.0f, 1.5f,
                                       0);
    CL_ViewportManager->SetViewportEnabled(VIEWPORTSLOT_MENUS3D, 1);
    if (JUX::CAMERA* cam = CL_ViewportManager->GetViewportCamera(VIEWPORTSLOT_MENUS3D)) {
      cam->Type = JUX::CAMERA_LOOKAT;
      cam->Position = JUX::VECTOR3(0.0f, -287.0f, 178.0f);
      cam->LookVector = JUX::VECTOR3(0.0f, -207.0f, 118.0f);
      cam->UpVector = JUX::VECTOR3(0.0f, 0.0f, 1.0f);
    }
    CL_ViewportManager->AddToViewportScenegraph(VIEWPORTSLOT_MENUS3D, Scene);
  }

  MakeFigures();
  for (int i = 0; i < EG_NUMPLAYERS; ++i) {
    iCurrentNumTrinkets[i] = CL_GameInfo ? CL_GameInfo->DudeInventoryGetNumTrinkets(i, 0) +
                                               CL_GameInfo->DudeInventoryGetNumTrinkets(i, 1) +
                                               CL_GameInfo->DudeInventoryGetNumTrinkets(i, 2)
                                         : 0;
    // Equal current and target heights with no speed mean a column at rest; 0.1 is the low start
    // from which CalculateResults measures the growth.
    CurColumnPercent[i] = DesColumnPercent[i] = 0.1f;
    ColumnPercentSpeed[i] = 0.0f;
  }
  ColumnModeTimer = 0.0f;
  ColumnMode = COLUMNMODE_NULL;
  // With no time passed and no mode set, this only puts the columns, figures and texts in place:
  // nothing grows and no wake is spawned. The figures must exist by now to be placed.
  UpdateColumns(0.0f);
  if (CL_AudioManager) MusicStreamIndex = CL_AudioManager->PlayMusicStream(AUDIOENUM_BMUSIC_COMMON_MGRESULTS, 0);
  ColumnMode = COLUMNMODE_PREGROW;

  pPrize = CL_AssetManager ? CL_AssetManager->GetAssetObject(BCOMMON_COMMON_BICMG30) : nullptr;
  if (pPrize) {
    pPrize->SetRender(0);
    *Scene += pPrize;
  }
  ePrizeMode = EG_PRIZEMODE_INTRO;
  vPrizePos = kPrizeStart;
  fPrizeScale = 0.001f;
  bFlyingPrize = 0;
  fFlight = 0.0f;
  iNumPrizeWinners = 0;
  CalculateResults();

  if (CL_ViewportManager) CL_ViewportManager->SetViewportEnabled(VIEWPORTSLOT_RESULTS, 1);
  fDelayTimer = kAwardDelay;
  SetRender(1);

  // The awards before the cash-in are judged on this snapshot, so favours handed out during the
  // ceremony don't change who wins a later award.
  Stats = EG_StatsFromGame();
  const EG_RANKS r = EG_Rank(Stats);
  for (int p = 0; p < EG_NUMPLAYERS; ++p) {
    for (int place = 0; place < 4; ++place) iGamesRank[p][place] = r.Games[p][place];
    iCreditsRank[p] = r.Credits[p];
    iDoorsRank[p] = r.Doors[p];
    iLongestMoveRank[p] = r.LongestMove[p];
    iTrinketsRank[p] = r.Trinkets[p];
  }
  if (fsTitle) fsTitle->Printf("\f<F3>Bonus Party Favor Awards!");
  iWhichColor = 0;
  fColorTimer = 0.0f;
}

void CL_ENDGAMEMANAGER::MakeFigures() {
  ResultsStage_LoadFigures(Scene, &Material, Dudes, "ceremony");
  for (CL_RESULTSDUDE* d : Dudes)
    if (d) {
      d->Transform.SetIdentity();
      // UpdateColumns rebuilds this transform from identity and repeats the half turn, so a change
      // here has to be made there too.
      d->Transform.RotateZ(kPi);
    }
}

// Ranks the running totals and gives each column a new target. It runs at the start and after each
// landed favour, so a column may get a new target while it is still moving.
void CL_ENDGAMEMANAGER::CalculateResults() {
  int score[EG_NUMPLAYERS];
  for (int p = 0; p < EG_NUMPLAYERS; ++p) score[p] = iCurrentNumTrinkets[p] < 0 ? 0 : iCurrentNumTrinkets[p];
  const RESULTS_OUTCOME o = Results_Decide(score, 0, PLAYSTATE_BOARDGAME);
  for (int p = 0; p < EG_NUMPLAYERS; ++p) {
    PlayerRanks[p] = ColumnRank[p] = o.PlayerRanks[p];
    DesColumnPercent[p] = ContScaleTable[o.PlayerRanks[p]];
    // The speed is the whole remaining distance per second, so each column needs one second
    // whatever its distance: from 0.1 to 0.6 it moves at 0.5. A column already at its target gets
    // speed 0 and counts as done.
    ColumnPercentSpeed[p] = DesColumnPercent[p] - CurColumnPercent[p];
  }
}

void CL_ENDGAMEMANAGER::UpdateColumns(float dt) {
  // During a tie the columns, figures and displayed totals all freeze, so the tied players' new
  // totals appear together once the last favour has landed.
  if (bInATie) return;
  ColumnModeTimer += dt;
  if (ColumnMode == COLUMNMODE_PREGROW && ColumnModeTimer > 1.0f) ColumnMode = COLUMNMODE_GROWING;
  // Stays 1 only if no column has any speed left. Move waits for this before its delay counts
  // down, and columns still held back before the growth count as not done.
  bAllColumnsDone = 1;
  for (int i = 0; i < EG_NUMPLAYERS; ++i) {
    if (ColumnMode == COLUMNMODE_GROWING && ColumnPercentSpeed[i] != 0.0f) {
      bAllColumnsDone = 0;
      const float before = CurColumnPercent[i], target = DesColumnPercent[i];
      CurColumnPercent[i] += ColumnPercentSpeed[i] * dt;
      // Tests for crossing the target in either direction, since a column shrinks when its player
      // drops in rank. A long frame can't overshoot, because the height is set to the exact
      // target.
      if ((before <= target && CurColumnPercent[i] >= target) || (before >= target && CurColumnPercent[i] <= target)) {
        CurColumnPercent[i] = target;
        ColumnPercentSpeed[i] = 0.0f;
      }
    } else if (ColumnPercentSpeed[i] != 0.0f) {
      bAllColumnsDone = 0;  // holding before the growth starts
    }
    const float h = CurColumnPercent[i];
    const JUX::VECTOR3 at(ColumnsXYZ[i][0], ColumnsXYZ[i][1], ColumnsXYZ[i][2]);
    ColumnBottoms[i]->Transform.SetIdentity();
    ColumnBottoms[i]->Transform.SetScale(1.0f, 1.0f, h);
    ColumnBottoms[i]->Transform.SetTranslation(at);
    // The top piece, the figure and the prize ring all ride on this height. The bottom model is
    // scaled along z, so a factor of 0.1 puts the top 4 units above the foot.
    const float top = at.z + kColumnHeight * h;
    ColumnTops[i]->Transform.SetTranslation(at.x, at.y, top);
    SetObjectToCharacterColor(ColumnBottoms[i], Character(i));
    SetObjectToCharacterColor(ColumnTops[i], Character(i));
    if (Dudes[i]) {
      Dudes[i]->Transform.SetIdentity();
      Dudes[i]->Transform.RotateZ(kPi);
      Dudes[i]->Transform.SetTranslation(at.x, at.y, top);
    }
    pPrizeRings[i]->Transform.SetTranslation(at.x, at.y, top + 30.0f);
    // The total climbs with its column to its rank's height.
    const int rank = ColumnRank[i] >= 0 && ColumnRank[i] < 4 ? ColumnRank[i] : 3;
    // Maps the column's height to 0 to 1 between its start and its target. Targets at or below 0.1
    // count as finished, which also avoids dividing by zero. Halfway at rank 0 the total stands at
    // -120 + 90 * 0.5 = -75.
    float f = DesColumnPercent[i] > 0.1f ? (h - 0.1f) / (DesColumnPercent[i] - 0.1f) : 1.0f;
    f = f < 0.0f ? 0.0f : f > 1.0f ? 1.0f : f;
    const float y = kTotalsFloorY + (kScoreRanksY[rank] - kTotalsFloorY) * f;
    if (fsTotal[i]) {
      fsTotal[i]->Printf("\f<F3>%d", iCurrentNumTrinkets[i]);
      fsTotal[i]->Transform.SetTranslation(fTSXPos[i][rank], y, 0.0f);
      fsTotal[i]->SetRender(1);
    }
    if (fsNames[i]) fsNames[i]->Transform.SetTranslation(fTSXPos[i][rank], y - 26.0f, 0.0f);
    // Start's placing call passes a dt of 0 and must not spawn anything.
    if (dt > 0.0f && pParticles && WakePar) {
      fWakeSpawnTimer[i] -= dt;
      if (fWakeSpawnTimer[i] < 0.0f) {
        fWakeSpawnTimer[i] = 0.2f + JUX::LooksRandomF(0.4f);
        // Three particles side by side, 6 units apart and centred on the column, slightly nearer
        // the camera than its foot.
        for (int k = 0; k < 3; ++k)
          pParticles->Spawn(*WakePar, JUX::VECTOR3(at.x + 6.0f * (k - 1), at.y - 4.0f, at.z + 1.0f), 1);
      }
    }
  }
}

// Only the given player's name takes its character's colour; the others turn white. With -1 no
// name is coloured, as FinalResult wants for a tie.
void CL_ENDGAMEMANAGER::Highlight(int player) {
  if (pHudCardQuad) pHudCardQuad->SetActiveCard(player);
  for (int i = 0; i < EG_NUMPLAYERS; ++i)
    if (fsNames[i]) {
      if (i == player)
        fsNames[i]->SetColorScale(fScoreColors[i][0][0], fScoreColors[i][0][1], fScoreColors[i][0][2], 1.0f);
      else
        fsNames[i]->SetColorScale(1.0f, 1.0f, 1.0f, 1.0f);
    }
}

// Books one favour for player w, who must be the last entry of the winners' list, and readies the
// prize model for the next flight. The new total is kept only in iCurrentNumTrinkets here;
// FinalResult passes it on to the game.
void CL_ENDGAMEMANAGER::LandPrize(int w) {
  iCurrentNumTrinkets[w]++;
  if (pPrize) {
    JUX::MATRIX keep = pPrize->Transform;
    // The ring is given the model without its flight position, spin and scale; the flight
    // transform is put back right after.
    pPrize->Transform.SetIdentity();
    pPrizeRings[w]->AddPrize(pPrize);
    pPrize->Transform = keep;
    pPrize->SetRender(0);
    if (!bFastForward)
      SpawnCollectionEffect(pParticles, vPrizeLand, 1.0f, Character(w), 0.0f, 1.0f);
  }
  // Credits are paid as each favour lands, not when the award is announced.
  if (ePrizeMode == EG_PRIZEMODE_CASH_IN_CREDITS && CL_GameInfo)
    CL_GameInfo->DudeInventorySubtractNumCredits(w, EG_CREDITSPERFAVOR);
  // The entry is dropped only when its last favour has landed. With winners {2, 0} and prizes {1,
  // 3}, player 0 gets three favours in a row, then player 2 gets one.
  if (--iPrizeWinnersNumPrizes[iNumPrizeWinners - 1] <= 0) iNumPrizeWinners--;
  if (iNumPrizeWinners == 0) bInATie = 0;
  bFlyingPrize = 0;
  fPrizeScale = 0.001f;
  vPrizePos = kPrizeStart;
  // iCurrentNumTrinkets has changed, so ranks and column targets must be worked out again.
  CalculateResults();
}

// Moves the current favour on by one frame: it grows in place for about half a second, then flies
// for one second. Does nothing when no winner is pending.
void CL_ENDGAMEMANAGER::HandlePrizes(float dt) {
  // Skipping ahead hands every pending favour out at once.
  do {
    if (iNumPrizeWinners <= 0) return;
    const int w = iPrizeWinners[iNumPrizeWinners - 1];
    Highlight(w);
    fRot0 += 3.0f * kPi * dt;
    if (!bFlyingPrize) {
      // When skipping, one pass launches the favour and the next one lands it, so each pending
      // favour takes at most two passes of the loop.
      fPrizeScale = bFastForward ? 1.0f : fPrizeScale + 2.0f * dt;
      if (fPrizeScale >= 1.0f) {
        fPrizeScale = 1.0f;
        bFlyingPrize = 1;
        fFlight = 0.0f;
        const JUX::VECTOR3 fig = Dudes[w] ? Dudes[w]->Transform.GetTranslation()
                                          : JUX::VECTOR3(ColumnsXYZ[w][0], ColumnsXYZ[w][1], ColumnsXYZ[w][2]);
        // The landing point is fixed at take-off, so a column that moves during the flight doesn't
        // bend the path.
        vPrizeLand = JUX::VECTOR3(fig.x, kPrizeStart.y, fig.z + 20.0f);
        // The flight lasts one second, so the whole distance serves as the speed. For a figure at
        // x 28.4 the favour is at x 14.2 after half a second.
        vPrizeVel = JUX::VECTOR3(vPrizeLand.x - kPrizeStart.x, 0.0f, vPrizeLand.z - kPrizeStart.z);
      }
    } else {
      fFlight = bFastForward ? 1.0f : fFlight + dt;
      if (fFlight >= 1.0f) {
        LandPrize(w);
        // In a do-while loop this jumps to the condition: it ends the call in normal play, and
        // goes on to the next favour when skipping.
        continue;
      }
      vPrizePos = JUX::VECTOR3(kPrizeStart.x + vPrizeVel.x * fFlight, kPrizeStart.y, kPrizeStart.z + vPrizeVel.z * fFlight);
    }
    if (pPrize) {
      pPrize->SetRender(1);
      pPrize->Transform.SetIdentity();
      pPrize->Transform.SetScale(4.0f * fPrizeScale);
      pPrize->Transform.RotateZ(fRot0);
      pPrize->Transform.SetTranslation(vPrizePos);
    }
  } while (bFastForward);
}

// Steps to the following award by adding 1 to the mode, so the awards must stay consecutive in the
// enum, right after the intro and with the cash-in last.
void CL_ENDGAMEMANAGER::NextAward() {
  if (ePrizeMode == EG_PRIZEMODE_CASH_IN_CREDITS) {
    // The delay is not set again, so FinalResult follows on the next frame.
    ePrizeMode = EG_PRIZEMODE_DONE;
    return;
  }
  const EG_PRIZEMODE award = static_cast<EG_PRIZEMODE>(ePrizeMode + 1);
  // The cash-in counts the credits as they are now; the others as they were at the start.
  EG_STATS s = Stats;
  if (award == EG_PRIZEMODE_CASH_IN_CREDITS)
    for (int p = 0; p < EG_NUMPLAYERS; ++p) s.Credits[p] = CL_GameInfo ? CL_GameInfo->DudeInventoryGetNumCredits(p) : 0;
  // Uses the ranks that Start stored, so that every award is judged by the same standings.
  EG_RANKS r;
  for (int p = 0; p < EG_NUMPLAYERS; ++p) {
    for (int place = 0; place < 4; ++place) r.Games[p][place] = iGamesRank[p][place];
    r.Credits[p] = iCreditsRank[p];
    r.Doors[p] = iDoorsRank[p];
    r.LongestMove[p] = iLongestMoveRank[p];
    r.Trinkets[p] = iTrinketsRank[p];
  }
  // With no winners the list is empty, and the ceremony just waits out the delay before the next
  // award. The cash-in still shows its text in that case.
  iNumPrizeWinners = EG_AwardWinners(award, s, r, iPrizeWinners, iPrizeWinnersNumPrizes);
  if (fsPrize) {
    if (award == EG_PRIZEMODE_CASH_IN_CREDITS)
      fsPrize->Printf("\f<F3>%s", EG_AwardText(award));
    else if (iNumPrizeWinners == 1)
      fsPrize->Printf("\f<F3>1 Party Favor for\n%s", EG_AwardText(award));
    else if (iNumPrizeWinners > 1)
      fsPrize->Printf("\f<F3>%d players tied for\n%s", iNumPrizeWinners, EG_AwardText(award));
    else
      fsPrize->Printf(" ");
  }
  // Holds the columns until all tied players are served. Shared wins of the most games are left
  // out, so there the columns move after each landing. LandPrize clears the flag.
  if (iNumPrizeWinners > 1 && award != EG_PRIZEMODE_MOST_GAMES_WON) bInATie = 1;
  ePrizeMode = award;
  fDelayTimer = kAwardDelay;
}

// Runs once after the last award: sets the lights, announces the winner or the tie, and hands the
// final totals to the game. Several players may share the highest or lowest total, so both are
// counted before a single one is singled out.
void CL_ENDGAMEMANAGER::FinalResult() {
  int most = 0, fewest = 0, numFewest = 0, numMost = 0;
  for (int p = 1; p < EG_NUMPLAYERS; ++p) {
    if (iCurrentNumTrinkets[p] > iCurrentNumTrinkets[most]) most = p;
    if (iCurrentNumTrinkets[p] < iCurrentNumTrinkets[fewest]) fewest = p;
  }
  for (int p = 0; p < EG_NUMPLAYERS; ++p) {
    numFewest += iCurrentNumTrinkets[p] == iCurrentNumTrinkets[fewest];
    numMost += iCurrentNumTrinkets[p] == iCurrentNumTrinkets[most];
  }
  for (int p = 0; p < EG_NUMPLAYERS; ++p)
    for (CL_NEONPILLAR* n : {pNeonPillar[p], pNeonPillarUW[p], pLightBulbs[p]}) {
      n->eMode = NEON_MODE_SLOW_GLOW;
      // Better ranks get the smaller value, down to 0 for rank 0; the leaders' pillars are given
      // their own value below.
      n->fModeUpdateSpeed = 0.05f * PlayerRanks[p];
    }
  // A lone last place has strictly less than the leader, so the loop for the leaders below never
  // overwrites its broken look. With a shared last place no column is broken.
  if (numFewest == 1) {
    pNeonPillar[fewest]->eMode = pNeonPillarUW[fewest]->eMode = NEON_MODE_NONE;
    CL_NEONPILLAR* bulbs = pLightBulbs[fewest];
    bulbs->eMode = NEON_MODE_BROKEN;
    bulbs->iModeData = 2 + JUX::LooksRandom(3);
    bulbs->fModeUpdateSpeed = 1.0f + JUX::LooksRandomF(2.0f);
    bulbs->SetSlave(pNeonPillar[fewest], 0);
    bulbs->SetSlave(pNeonPillarUW[fewest], 1);
  }
  for (int p = 0; p < EG_NUMPLAYERS; ++p)
    if (iCurrentNumTrinkets[p] == iCurrentNumTrinkets[most])
      for (CL_NEONPILLAR* n : {pNeonPillar[p], pNeonPillarUW[p]}) {
        n->eMode = JUX::LooksRandom(2) ? NEON_MODE_TRAIL_CW : NEON_MODE_TRAIL_CCW;
        n->fModeUpdateSpeed = 0.05f;
      }
  if (fsTitle) fsTitle->Printf("\f<F3>The Zorvanta");
  CL_GAMEINFO* gi = CL_GameInfo;
  if (numMost == 1) {
    // The text from the data table serves as the format, and the winner's name is its only
    // argument.
    if (fsPrize) fsPrize->Printf(Data_GetDataTextString(DATASTRING_ENDGAME_WINNER), CharName(most));
    if (gi) gi->SetWinnerIx(most);
    if (!pBalloons) pBalloons = ResultsStage_MakeBalloons(Scene, Character(most), &pBalloonModel);
    Highlight(most);
  } else {
    if (fsPrize) fsPrize->Printf("\f<F3>The Game Ends in a Tie!");
    // -1 stands for no single winner.
    if (gi) gi->SetWinnerIx(-1);
    Highlight(-1);
    for (int p = 0; p < EG_NUMPLAYERS; ++p)
      if (iCurrentNumTrinkets[p] == iCurrentNumTrinkets[most] && fsNames[p])
        fsNames[p]->SetColorScale(fScoreColors[p][0][0], fScoreColors[p][0][1], fScoreColors[p][0][2], 1.0f);
  }
  // The favours won here reach the game only now, as the totals that can be spent.
  if (gi)
    for (int p = 0; p < EG_NUMPLAYERS; ++p) gi->iNumTrinketsToSpend[p] = iCurrentNumTrinkets[p];
  fDelayTimer = kFinalDelay;
  ePrizeMode = EG_PRIZEMODE_ENDPAUSE;
  if (pConfetti) pConfetti->SetActive(1);
  fColorTimer = 0.0f;
  iWhichColor = 0;
}

// Runs every frame after the final pause, because the run-out delay is not set again, until a
// press ends the ceremony.
void CL_ENDGAMEMANAGER::EndPause(float dt) {
  // Names and totals blend from the character's colour to black, then to white.
  fColorTimer += dt;
  if (fColorTimer > kColorSwitch) {
    fColorTimer -= kColorSwitch;
    // Alternates between 0 and 1, so that the row after it is never past the third. After white,
    // the colour jumps straight back to the character's own.
    iWhichColor = (iWhichColor + 1) % 2;
  }
  const float t = fColorTimer / kColorSwitch;
  for (int p = 0; p < EG_NUMPLAYERS; ++p) {
    const float* a = fScoreColors[p][iWhichColor];
    const float* b = fScoreColors[p][iWhichColor + 1];
    for (CL_SHADOWFONTSTRING* s : {fsNames[p], fsTotal[p]})
      if (s) s->SetColorScale(a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t, a[2] + (b[2] - a[2]) * t, 1.0f);
  }
  if (CL_ButtonHelp[0])
    CL_ButtonHelp[0]->SetButtonHelp(CONTROLLERBUTTON_A1, Data_GetDataTextString(DATASTRING_BUTTONHELP_BH_DONE),
                                    BUTTONHELP_POS_CENTER, 0.0f);
  int humans = 0, pressed = 0;
  for (int p = 0; p < EG_NUMPLAYERS; ++p)
    if (IsHumanPad(p)) {
      humans++;
      pressed |= CL_ControllerManager->GetButtonPressed(CONTROLLERBUTTON_A1, p, 1);
    }
  // Without human players nobody could press, so the ceremony ends by itself.
  if (!humans || pressed) IsDone = 1;
}

// Drives one frame, and does nothing while hidden or done. Favours are handled before the columns,
// so the targets set by a landing already count when bAllColumnsDone is worked out, and the next
// award can't start before that growth.
void CL_ENDGAMEMANAGER::Move(float dt) {
  if (!GetRender() || IsDone) return;
  const float scroll[3] = {-0.06875f, -0.01875f, 0.06875f};
  for (int k = 0; k < 3; ++k)
    if (pWater[k]) {
      float y = pWater[k]->GetTextureMatrixYOffset() + scroll[k] * dt;
      // Keeps only the fraction, so that the offset never builds up. The cast rounds towards zero,
      // so a negative result stays negative and is raised by 1: -0.02 becomes 0.98.
      y -= static_cast<float>(static_cast<int>(y));
      pWater[k]->SetTextureMatrixYOffset(y < 0.0f ? y + 1.0f : y);
    }
  HandlePrizes(dt);
  UpdateColumns(dt);
  // A skips whatever is left, the winner's pause too: the hint says "skip"
  // until the end, where the same press is the one that finishes it.
  for (int p = 0; p < EG_NUMPLAYERS; ++p)
    if (IsHumanPad(p) && CL_ControllerManager->GetButtonPressed(CONTROLLERBUTTON_A1, p, 1)) bFastForward = 1;
  // Switches once from the opening music to the final one, on its own timer whatever the awards
  // are doing. Without an audio manager the flag simply stays 0.
  if (!bPlayedFinalMusic) {
    fMusicDelay -= dt;
    if (fMusicDelay <= 0.0f && CL_AudioManager) {
      CL_AudioManager->StopMusicStream();
      MusicStreamIndex = CL_AudioManager->PlayMusicStream(AUDIOENUM_BMUSIC_COMMON_MGINSTRUCTIONS, 1);
      bPlayedFinalMusic = 1;
    }
  }
  JUX::NODE::Move(dt);
  // In normal play the delay counts only while the columns rest and no favour is pending. Skipping
  // ignores both the columns and the delay, and stays on until the next Start, so one step is
  // taken per frame.
  if (!bFastForward) {
    if (!bAllColumnsDone || iNumPrizeWinners > 0) return;
    fDelayTimer -= dt;
    if (fDelayTimer > 0.0f) return;
  } else if (iNumPrizeWinners > 0) {
    return;
  }
  if (ePrizeMode < EG_PRIZEMODE_DONE)
    NextAward();
  else if (ePrizeMode == EG_PRIZEMODE_DONE)
    FinalResult();
  else
    EndPause(dt);
}

// Does nothing unless a ceremony is running, so it may be called repeatedly, and Start may call it
// first.
void CL_ENDGAMEMANAGER::Stop() {
  if (!bRunning) return;
  bRunning = 0;
  if (pHudCardQuad) pHudCardQuad->StartCardSlide(-1);
  if (pParticles) pParticles->KillAll();
  if (pConfetti) pConfetti->SetActive(0);
  ResultsStage_FreeBalloons(Scene, &pBalloons, &pBalloonModel);
  ResultsStage_FreeFigures(Scene, Dudes);
  for (CL_PRIZERING* r : pPrizeRings) r->Destroy();
  // The figures were loaded with this material, so they are freed before it.
  delete Material;
  Material = nullptr;
  Detach(Scene, pPrize);
  iNumPrizeWinners = 0;
  SetRender(0);
  if (CL_ViewportManager) {
    CL_ViewportManager->SetViewportEnabled(VIEWPORTSLOT_RESULTS, 0);
    CL_ViewportManager->StopDim(VIEWPORTSLOT_MENUS);
    // Scene is taken out before its slot is freed, as it is kept for the next ceremony.
    CL_ViewportManager->RemoveFromViewportScenegraph(VIEWPORTSLOT_MENUS3D, Scene);
    CL_ViewportManager->FreeViewport(VIEWPORTSLOT_MENUS3D);
    CL_ViewportManager->FreeViewport(VIEWPORTSLOT_MENUS);
  }
  if (CL_AudioManager) CL_AudioManager->StopMusicStream();
  MusicStreamIndex = -1;
}
