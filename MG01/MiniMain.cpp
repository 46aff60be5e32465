/*
 * Runs the match: it builds the scene, figures, pucks and arrows, then steps them each frame and
 * scores the board once all pucks rest. Two pairs of counters describe progress: iShot and iRound
 * drive the chalk signs and advance as soon as a shot is scored, while iCurrentRound and
 * iSuperCurrentRound drive play and advance once the figures have finished walking. MINIGAME::Move
 * holds the order: arrow, puck, figure, launch and collisions first, then scoring, the walk, and
 * the next shot, next round or end.
 */
#include "MG01/MiniMain.h"

#include <cmath>
#include <initializer_list>
#include <utility>

#include "CommonLib/CL_Anim.h"
#include "CommonLib/CL_Helpers.h"
#include "CommonLib/CL_MGHelpers.h"
#include "MG01/Arrow.h"
#include "MG01/Dude.h"
#include "MG01/Puck.h"
#include "Vorl3d/Vorl3d/Random.h"
#include "Vrq/GCN/VrqDescriptors.h"

namespace MINIGAME_MG01 {

MINIGAME::~MINIGAME() {}

void MINIGAME::GetMinigameSpecificInfo() {
  eViewportStyle = MGB_VIEWPORTSTYLE_FULLSCREEN_ONE_ROOT;
  MGB_UseArchives(this, 1, BMG01_Ptr, BMG01_Procs, BMG01A_Ptr, BMG01A_Procs);
  iSecondsLong = 300;
  fShadowZHeight = 0.1f;
}

// Partners are 0 with 1 and 2 with 3. On shots 1 and 3 they trade lanes, so player 2 then plays
// lane 3.
int MINIGAME::GetPlayersLane(int shot, int player) {
  if (shot == 0 || shot == 2) return player;
  return player == 0 || player == 2 ? player + 1 : player - 1;
}

// Swapping twice restores the limits. A round swaps four times, three in NextShot and one in
// NextRound, so each round opens with the arrows in their own lanes.
void MINIGAME::SwapArrows() {
  for (int a = 0; a < 4; a += 2) {
    ARROW* x = pLaneArrows[a];
    ARROW* y = pLaneArrows[a + 1];
    if (!x || !y) continue;
    std::swap(x->fLeftBdry, y->fLeftBdry);
    std::swap(x->fRightBdry, y->fRightBdry);
  }
}

// Measures from where the figure stands now, so call it only after the figure has reached its
// lane.
void MINIGAME::PlacePuck(int shot, int player) {
  PUCK* p = pPucks[shot][player];
  if (!p || !pDude[player]) return;
  p->SetPosition(pDude[player]->vPosition + v3PuckOffsetFromDude);
  p->SetRender(1);
}

void MINIGAME::LoadSigns() {
  JUX::NODE* root = pRoots[0];
  static const char* const kShotChalk[4] = {"Shot01", "Shot02", "Shot04", "Shot04"};
  // Load numbers are one above the member constants, here and in Init. Just the first sign of each
  // kind starts visible.
  auto sign = [&](int member, int shown) {
    JUX::OBJECT* o = LoadObject(member + 1, 0);
    if (o) {
      *root += o;
      o->SetRender(shown);
    }
    return o;
  };
  for (int i = 0; i < 4; ++i) {
    pShots[i] = sign(BMG01_DATA_SHOT1 + i, i == 0);
    pShotsWrite[i] = MGB_FindObject(pShots[i], "%s", kShotChalk[i]);
  }
  for (int i = 0; i < 3; ++i) {
    pRounds[i] = sign(BMG01_DATA_ROUND1 + i, i == 0);
    pRoundsWrite[i] = MGB_FindObject(pRounds[i], "Round0%d", i + 1);
    pScoreMultipliers[i] = sign(BMG01_DATA_MULT1 + i, i == 0);
    pScoreMultipliersWrite[i] = MGB_FindObject(pScoreMultipliers[i], "Stars_Number");
  }
  MGB_SetTexturePosition(pShotsWrite[iShot], 1.0f);
  MGB_SetTexturePosition(pRoundsWrite[iRound], 1.0f);
  MGB_SetTexturePosition(pScoreMultipliersWrite[iRound], 1.0f);
}

// The order matters: LoadSigns indexes with the zeroed iShot and iRound, PlacePuck needs the
// offset and the figures, and InitParticles borrows the model of the first puck. Without a root
// node nothing is set up.
void MINIGAME::Init() {
  JUX::NODE* root = pRoots[0];
  if (!root) return;
  // 1.
  v3PuckOffsetFromDude = JUX::VECTOR3(6.5f, 60.0f, 0.0f);
  iCurrentRound = iSuperCurrentRound = iShot = iRound = bScoringFinished = 0;
  for (int& s : bSticksDone) s = 0;
  fTimeDelay = 3.0f;
  fTimePassed = 0.0f;
  // Far below zero means idle. EndOfShot arms the timer by setting it to 0, and Move fires the
  // puff once it passes 1.
  fPuffTimer = -5000.0f;
  // 2. The scene; its animated parts are driven only when they are there.
  pScene = LoadObject(BMG01_DATA_SCENE + 1, 0);
  if (pScene) *root += pScene;
  pOcean = MGB_FindObject(pScene, "water_avi");
  pLightsLeft = MGB_FindObject(pScene, "Lights_Left");
  pLightsRight = MGB_FindObject(pScene, "Lights_Right");
  fLeftLightsTimer = 3.5f + JUX::RandomF(3.5f);
  fRightLightsTimer = 3.0f + JUX::RandomF(4.5f);
  fLeftLightsSpeed = 0.75f + JUX::RandomF(0.45f);
  fRightLightsSpeed = 0.8f + JUX::RandomF(0.35f);
  // 3.
  LoadSigns();
  // 4. The figures, drawn once more in the translucent pass.
  for (int i = 0; i < 4; ++i) {
    JUX::OBJECT* model = MGB_LoadFigure(this, i, BMG01_DATA_C0, MGB_FIGURE_PLAIN);
    pDude[i] = new DUDE(i, model);
    pDude[i]->SetNodeFlags(JUX::NODEFLAG_SHADOWPASS);
    *root += pDude[i];
  }
  // 5. One prototype, a clone per shot and player in the owner's colour.
  JUX::NODE* proto = LoadModel(BMG01_DATA_PUCK + 1, 0);
  MGB_Park(this, proto);
  for (int s = 0; s < kShots; ++s)
    for (int p = 0; p < 4; ++p) {
      JUX::OBJECT* model = MGB_CloneInHolder(proto);
      pPucks[s][p] = new PUCK(s, p, model);
      *root += pPucks[s][p];
      SetObjectToCharacterColor(pPucks[s][p], iCharacter[p]);
      // Later shots' pucks wait hidden at the spot PUCK::Reset gave them until NextShot places
      // them.
      if (s == 0)
        PlacePuck(s, p);
      else
        pPucks[s][p]->SetRender(0);
    }
  // 6. A character outside the six gets no arrow.
  for (int i = 0; i < 4; ++i) {
    if (!MGB_IsPlayable(iCharacter[i])) continue;
    JUX::OBJECT* model = LoadObject(BMG01_DATA_ARROWTOBRIK + iCharacter[i] + 1, 0);
    pLaneArrows[i] = new ARROW(i, model, gLaneLeft[i], gLaneLeft[i] + kLaneWidth);
    *root += pLaneArrows[i];
  }
  // 7, 8.
  InitScoringAreas();
  InitParticles();
  if (pPopUpScoreManager[0]) pPopUpScoreManager[0]->SetMasterScale(0.5f);
}

void MINIGAME::InitParticles() {
  // The table is shared with PUCK and is not a member of the game, so each slot starts from
  // defaults here. Slot 0 is the splash of a sinking puck, 1 the smoke behind a fast one, 2 the
  // puff at the end of a round, 4 the score pop-up and 5 the trail of puck images.
  for (CLP_TYPE& t : ParTypes) t = CLP_TYPE();
  const BPARTMGS models[6] = {BPARTMGS_PARTICLES_WATERDROP, BPARTMGS_PARTICLES_SMOKESOFT, BPARTMGS_PARTICLES_DUST,
                              BPARTMGS_PARTICLES_DUST, BPARTMGS_NUMBEROF, BPARTMGS_NUMBEROF};
  for (int i = 0; i < 6; ++i) {
    CLP_TYPE& t = ParTypes[i];
    // The sprites are clones the game owns: they are parked with the prototypes.
    if (models[i] != BPARTMGS_NUMBEROF) t.pModel = GetParticleObject(models[i]);
    MGB_Park(this, t.pModel);
    t.fTimeToLive = 1.0f;
    t.fAlphaSpeed = 1.0f;
    t.AlphaBehaviour = CLP_DOWN;
    t.vColors[0] = JUX::VECTOR3(1, 1, 1);
  }
  // The divisors 60 and 3600 turn speeds per second and accelerations per second squared into
  // steps of a sixtieth of a second.
  ParTypes[0].vStartBaseVel = JUX::VECTOR3(0, 0, 145.0f / 60.0f);
  ParTypes[0].vStartBaseAccel = JUX::VECTOR3(0, 0, -70.0f / 3600.0f);
  ParTypes[0].InitVelDistribution = CLP_SPHERE;
  ParTypes[0].vInitVelRandomLimit = JUX::VECTOR3(0.6f, 0.6f, 0.3f);
  ParTypes[0].vColors[0] = JUX::VECTOR3(0.44f, 0.605f, 0.605f);
  ParTypes[2].InitVelDistribution = ParTypes[3].InitVelDistribution = CLP_SPHERE;
  ParTypes[2].vInitVelRandomLimit = ParTypes[3].vInitVelRandomLimit = JUX::VECTOR3(0.5f, 0.5f, 0.4f);
  ParTypes[4].fTimeToLive = 1.5f;
  ParTypes[4].Callback = ParTypeCallback;
  ParTypes[5].fAlphaStart = 0.4f;
  ParTypes[5].fAlphaSpeed = 1.2f;
  // Set after the loop, so this model is not parked with the sprites: it still belongs to a puck
  // in play.
  if (pPucks[0][0]) ParTypes[5].pModel = pPucks[0][0]->pModel;
}

// ---------------------------------------------------------------- zones

void MINIGAME::InitScoringAreas() {
  // Each leg runs from the apex on the lane's centre line up to the left. L - c is -27, so the
  // triangle's slope is -1.5 and it stands 40.5 above the apex at the lane's left limit. The right
  // side is covered by symmetry in ZoneStars.
  for (int i = 0; i < 4; ++i) {
    const float L = gLaneLeft[i], c = L + 27.0f;
    TriangleLegs[i].fSlope = 40.5f / (L - c);
    TriangleLegs[i].fConstantb = kZoneApex - TriangleLegs[i].fSlope * c;
    TrapezoidLegs[i].fSlope = 52.0f / (L - c);
    TrapezoidLegs[i].fConstantb = kZoneApex - TrapezoidLegs[i].fSlope * c;
  }
}

int MINIGAME::ZoneStars(int lane, float x, float y) const {
  if (lane < 0 || lane > 3 || y < kZoneApex || y >= kBackEdge) return 0;
  const float c = gLaneLeft[lane] + 27.0f;
  // Solves the leg for x at height y and measures back to the centre. At 15 above the apex the
  // triangle's half-width is 15 / 1.5 = 10, so a puck 9 off centre scores and one exactly 10 off
  // does not.
  const float d = std::fabs(x - c);
  // The half-width of a zone at height y, from its left leg.
  auto halfWidth = [&](const LINE& leg) { return c - (y - leg.fConstantb) / leg.fSlope; };
  if (y < kFiveStarLine) {
    if (!(d < halfWidth(TriangleLegs[lane]))) return 0;
    return y < 146.0f ? 3 : (y < 159.0f ? 2 : 1);
  }
  // The steeper leg starts at the same apex, but only its part from kFiveStarLine to kBackEdge is
  // used, which makes the zone a trapezoid.
  return d < halfWidth(TrapezoidLegs[lane]) ? 5 : 0;
}

int MINIGAME::ZonePoints(int stars) const {
  if (stars == 0) return 0;
  // The rounds multiply by 1, 5 and 10: three stars are worth 3, 15 and 30 points.
  return iSuperCurrentRound == 0 ? stars : stars * 5 * iSuperCurrentRound;
}

void MINIGAME::ScorePosition(int shot, int player, int silent) {
  PUCK* puck = pPucks[shot][player];
  if (!puck || puck->bWentOverBoard) return;
  const JUX::VECTOR3 at = puck->Position();
  // The lane is the one the shot was played from, so a puck knocked into a neighbour's lane earns
  // nothing there.
  const int stars = ZoneStars(GetPlayersLane(shot, player), at.x, at.y);
  const int points = ZonePoints(stars);
  if (points == 0) return;
  AddScore(player, points);
  CLP_TYPE& kind = ParTypes[4];
  // The star count sets how fast the number rises: three stars give 10 * 10 / 60, about 1.67, and
  // five stars 11.67.
  const float k = stars == 5 ? 70.0f : static_cast<float>(7 + stars);
  kind.vStartBaseVel = JUX::VECTOR3(0, 0, 10.0f * k / 60.0f);
  if (pPopUpScoreManager[0]) pPopUpScoreManager[0]->SpawnWithControllerColor(kind, at, points % 1000, player);
  if (stars == 5 && !silent) {
    float l, r;
    PanByBoardX(at.x, &l, &r);
    PlaySound(BMG01A_AUDIO_SCORE, l, r);
  }
}

// ---------------------------------------------------------------- the frame

void MINIGAME::WriteChalk(float dt) {
  // After the last shot iRound is 3, one past the end of the sign arrays.
  if (iRound >= 3) return;
  for (JUX::OBJECT* o : {pShotsWrite[iShot], pRoundsWrite[iRound], pScoreMultipliersWrite[iRound]}) {
    if (!o) continue;
    float at = o->GetTextureMatrixZOffset();
    if (at < 0.0f) at += 1.0f;
    MGB_SetTexturePosition(o, at + 2.7f * dt);
  }
}

void MINIGAME::MoveScenery(float dt) {
  MGB_ScrollTexture(pOcean, &fWaterPos, 1.5f, dt);
  MGB_ScrollTexture(pLightsLeft, &fLeftLightsPos, fLeftLightsSpeed, dt);
  MGB_ScrollTexture(pLightsRight, &fRightLightsPos, fRightLightsSpeed, dt);
  fLeftLightsTimer -= dt;
  fRightLightsTimer -= dt;
  // Each side of lights redraws its waiting time and its scroll speed on its own timer.
  if (fLeftLightsTimer < 0.0f) {
    fLeftLightsTimer = 3.5f + JUX::RandomF(3.5f);
    fLeftLightsSpeed = 0.75f + JUX::RandomF(0.45f);
  }
  if (fRightLightsTimer < 0.0f) {
    fRightLightsTimer = 3.0f + JUX::RandomF(4.5f);
    fRightLightsSpeed = 0.8f + JUX::RandomF(0.35f);
  }
}

int MINIGAME::AllPucksStopped() const {
  for (int s = 0; s <= iCurrentRound; ++s)
    for (int p = 0; p < 4; ++p) {
      const PUCK* k = pPucks[s][p];
      if (!k) continue;
      // A puck not yet launched counts as moving, so a shot cannot end before every player has
      // shoved. One that sank has power 0 and counts as stopped.
      if (!k->bLaunched || k->GetPower() > 0.001f) return 0;
    }
  return 1;
}

void MINIGAME::EndOfShot(float dt) {
  // Move calls this on each frame with the board at rest. The latch lets it act once per shot,
  // until NextShot or NextRound clears it.
  if (bScoringFinished) return;
  // Earlier pucks are scored again: one left in the three-star band from the first shot of round
  // one brings 3 points after each of four shots, 12 in all.
  for (int s = 0; s <= iCurrentRound; ++s)
    for (int p = 0; p < 4; ++p) ScorePosition(s, p, 0);
  bScoringFinished = 1;
  const int oldShot = iShot, oldRound = iRound;
  iShot += 1;
  if (iShot > 3) {
    iShot = 0;
    iRound += 1;
    // After the third round the last signs stay up and no puff is armed.
    if (iRound <= 2) {
      if (pRounds[oldRound]) pRounds[oldRound]->SetRender(0);
      if (pScoreMultipliers[oldRound]) pScoreMultipliers[oldRound]->SetRender(0);
      if (pRounds[iRound]) pRounds[iRound]->SetRender(1);
      if (pScoreMultipliers[iRound]) pScoreMultipliers[iRound]->SetRender(1);
      if (pShots[3]) pShots[3]->SetRender(0);
      if (pShots[0]) pShots[0]->SetRender(1);
      fPuffTimer = 0.0f;
    }
  } else {
    if (pShots[oldShot]) pShots[oldShot]->SetRender(0);
    if (pShots[iShot]) pShots[iShot]->SetRender(1);
  }
  if (iRound < 3) {
    // The new sign's chalk starts writing from the beginning.
    if (JUX::OBJECT* o = pShotsWrite[iShot]) {
      float at = o->GetTextureMatrixZOffset();
      MGB_ScrollTexture(o, &at, 1.25f, dt);
    }
    PlaySound(BMG01A_AUDIO_WRITE, 0.5f, 0.5f);
  }
}

void MINIGAME::NextShot() {
  SwapArrows();
  for (int p = 0; p < 4; ++p) {
    // iCurrentRound still names the finished shot here. It goes up on the last line, so the calls
    // above it must add 1.
    if (pDude[p]) pDude[p]->SetDudeState(DUDE_READY, GetPlayersLane(iCurrentRound + 1, p));
    if (pLaneArrows[p]) pLaneArrows[p]->SetNewRound();
    bSticksDone[p] = 0;
    PlacePuck(iCurrentRound + 1, p);
  }
  bScoringFinished = 0;
  iCurrentRound += 1;
}

void MINIGAME::NextRound() {
  SwapArrows();
  // Reset moves each puck off its place, so it has to come before PlacePuck. Reset leaves
  // visibility alone, and PlacePuck shows just the first shot's pucks again.
  for (auto& row : pPucks)
    for (PUCK* k : row)
      if (k) k->Reset();
  for (int p = 0; p < 4; ++p) {
    if (pDude[p]) pDude[p]->SetDudeState(DUDE_READY, p);
    PlacePuck(0, p);
    if (pLaneArrows[p]) pLaneArrows[p]->SetNewRound();
    bSticksDone[p] = 0;
  }
  iCurrentRound = 0;
  bScoringFinished = 0;
  iSuperCurrentRound += 1;
}

void MINIGAME::Move(float dt) {
  // 1.
  UpdateGameState(dt);
  if (eState != MGB_STATE_PLAYING) return;
  // 2.
  WriteChalk(dt);
  // 3. The current shot of every player.
  for (int p = 0; p < 4; ++p) {
    ARROW* arrow = pLaneArrows[p];
    PUCK* puck = pPucks[iCurrentRound][p];
    if (!arrow || !puck) continue;
    // The arrow moves first so that puck and figure see a release in the same frame.
    arrow->Move(dt);
    puck->Move(dt, arrow->iAIArrowMode);
    // Once the closing delay has started the figures stand still, so nobody walks after the final
    // shot.
    if (fTimePassed == 0.0f && pDude[p]) pDude[p]->Move(dt, puck->GetPower(), iCurrentRound);
    ManageStick(dt, p, arrow->iAIArrowMode, puck->GetPower());
    // Clearing the flag before the launch makes one swing launch one puck.
    if ((arrow->iAIArrowMode == 2 || arrow->iHumanMode == 2) && pDude[p] && pDude[p]->bForwardMotionDone == 1) {
      pDude[p]->bForwardMotionDone = 0;
      LaunchPuck(iCurrentRound, p);
    }
    CheckPuckCollisions(iCurrentRound, p, 0);
    CheckWallCollisions(iCurrentRound, p, 1);
  }
  // 4. The pucks of the earlier shots.
  for (int s = 0; s < iCurrentRound; ++s)
    for (int p = 0; p < 4; ++p) {
      if (!pPucks[s][p]) continue;
      // Resting pucks can be hit and slide again. Mode 0 keeps a computer player's old puck from
      // charging.
      pPucks[s][p]->Move(dt, 0);
      CheckPuckCollisions(s, p, 1);
      CheckWallCollisions(s, p, 0);
    }
  // 5, 6.
  const int stopped = AllPucksStopped();
  MoveScenery(dt);
  // 7.
  if (!stopped) return;
  // 8, 9.
  EndOfShot(dt);
  for (int p = 0; p < 4; ++p) {
    DUDE* d = pDude[p];
    if (!d) continue;
    const int st = d->GetDudeState();
    // Without this test each resting frame would send a walking or arrived figure back to the
    // start of its turn.
    if (st != DUDE_TURNING && st != DUDE_WALKING && st != DUDE_ARRIVED)
      d->SetDudeState(DUDE_TURNING, GetPlayersLane(iCurrentRound, p));
  }
  // 10. The end-of-round puff clears the board.
  if (fPuffTimer > 1.0f) {
    for (auto& row : pPucks)
      for (int p = 0; p < 4; ++p) {
        PUCK* k = row[p];
        if (!k) continue;
        if (!k->bWentOverBoard && pParticles[0]) {
          ParTypes[2].vColors[0] = GetCharacterColor(iCharacter[p]);
          pParticles[0]->Spawn(ParTypes[2], k->Position(), 15);
        }
        k->SetRender(0);
      }
    fPuffTimer = -5000.0f;
  } else {
    fPuffTimer += dt;
  }
  // 11 to 13.
  int allArrived = 1;
  for (DUDE* d : pDude)
    if (d && d->GetDudeState() != DUDE_ARRIVED) allArrived = 0;
  if (iCurrentRound < 3) {
    if (allArrived) NextShot();
  } else if (iSuperCurrentRound < 2) {
    if (allArrived) NextRound();
  } else if (fTimePassed < fTimeDelay) {
    fTimePassed += dt;
  } else {
    eState = MGB_STATE_DONE;
  }
}

}  // namespace MINIGAME_MG01
