/*
 * Builds the arena of the minigame and drives it frame by frame. Init loads the scene, looks up
 * its named nodes, clones balloons and boats from prototypes, and poses the tree so that world
 * positions can be read. Move then updates the water, boats, balloons, ramp wakes, hoop and lights
 * in a fixed order, with the boats ahead of everything that tests against them. Effects and
 * pop-ups go through the shared ParTypes table, whose entries are adjusted just before a spawn.
 * Scene nodes may be absent, so lookups are checked before use, but the root and the particle
 * manager are required.
 */
#include "MG24/MiniMain.h"

#include <cmath>
#include <initializer_list>

#include "CommonLib/CL_Anim.h"
#include "CommonLib/CL_Helpers.h"
#include "CommonLib/CL_Particles.h"
#include "MG24/Dude.h"
#include "MG24/Goody.h"
#include "Vorl3d/Vorl3d/Random.h"
#include "Vrq/GCN/VrqDescriptors.h"

namespace MINIGAME_MG24 {

namespace {

// Accepts null, so the result of a lookup can be passed in unchecked.
void Hide(JUX::NODE* n) {
  if (n) n->SetNodeFlags(JUX::NODEFLAG_HIDDEN);
}

// Wraps once only, so a step must be smaller than 1: 1.02 becomes 0.02, but 2.5 would become 1.5.
float Wrap01(float v) {
  if (v > 1.0f) v -= 1.0f;
  if (v < 0.0f) v += 1.0f;
  return v;
}

}  // namespace

MINIGAME::~MINIGAME() {}

void MINIGAME::GetMinigameSpecificInfo() {
  eViewportStyle = MGB_VIEWPORTSTYLE_SPLITSCREEN_ONE_ROOT;
  MGB_UseArchives(this, 24, BMG24_Ptr, BMG24_Procs, BMG24A_Ptr, BMG24A_Procs);
  FogColor = JUX::VECTOR4(0.6f, 0.6f, 0.8f, 1.0f);
  fFogNear = 0.55f;
  fFogFar = 1.1f;
  for (float& f : fFarClips) f = 11000.0f;
  iSecondsLong = 90;
}

// Returns null for a missing node; the water code tests for that on each frame.
JUX::OBJECT* MINIGAME::SceneNode(const char* name, float sortBias) {
  JUX::OBJECT* o = MGB_FindObject(pScene, "%s", name);
  if (o) o->ZSortBias = sortBias;
  return o;
}

void MINIGAME::Init() {
  // When this is set, Init stops before it creates anything, and Move ends the game before any
  // code that uses the root or the particles unchecked.
  bCannotPlay = !pRoots[0] || !pParticles[0] || !pPopUpScoreManager[0];
  if (bCannotPlay) return;
  JUX::NODE* root = pRoots[0];
  // Hangs an object under the root and hands it back, so loading, attaching and storing fit in one
  // line.
  auto place = [&](JUX::OBJECT* o) {
    MGB_Attach(root, o);
    return o;
  };
  // 1.
  pScene = place(LoadObject(BMG24_DATA_SCENE + 1, 1));
  pGround = MGB_FindObject(pScene, "CT_Main_Dummy");
  pWall = MGB_FindObject(pScene, "CW_Main_Dummy");
  pRamp = MGB_FindObject(pScene, "CR_Main_Dummy");
  for (JUX::OBJECT* o : {pGround, pWall, pRamp}) Hide(o);
  {
    // The block closes this transform scope before the rest of Init; the pose at the end covers
    // what is attached later.
    MGB_TRANSFORMSCOPE scope(JUX::MATRIX::Identity());
    root->Pose();
  }
  // 2.
  pTopWater = SceneNode("TopWater", -6000.0f);
  // The two phases are opposite, yet both layers start opaque: sine 1 gives the top layer 0.5 +
  // 0.5, and sine -1 takes nothing from the middle one.
  fTopWaterAlpha = kPi / 2;
  pMiddleWater = SceneNode("MiddleWater", -2000.0f);
  fMiddleWaterAlpha = 3.0f * kPi / 2;
  SceneNode("BottomWater", -1000.0f);
  SceneNode("Lillies", -9000.0f);
  // 3.
  JUX::NODE* propeller = MGB_LoadPrototype(this, BMG24_DATA_PROPELLER);
  JUX::NODE* red = MGB_LoadPrototype(this, BMG24_DATA_REDBALLOON);
  JUX::NODE* blue = MGB_LoadPrototype(this, BMG24_DATA_BLUEBALLOON);
  JUX::NODE* green = MGB_LoadPrototype(this, BMG24_DATA_YELLOWBALLOON);
  // 4.
  pCollect = place(LoadObject(BMG24_DATA_COLLECT + 1, 0));
  pLight = place(LoadObject(BMG24_DATA_LIGHT + 1, 0));
  Hide(pLight);
  v3LightPos = v3LightVel = JUX::VECTOR3(0, 0, 0);
  bLight = 0;
  pLightAnim = MGB_NewModelAnim(pLight, 1);
  pLightAnim->SwitchToTrack(0, 1.5f);
  pLightAnim->Update(0.0f);
  *root += pLightAnim;
  // 5.
  pRampDummy = place(LoadObject(BMG24_DATA_RAMP + 1, 0));
  Hide(pRampDummy);
  for (int i = 0; i < kRampBeads; ++i) {
    const JUX::OBJECT* bead = MGB_FindObject(pRampDummy, "D_RampWake%02d", i + 1);
    v3RampBead[i] = bead ? bead->Transform.GetTranslation() : JUX::VECTOR3(0, 0, 0);
    // Random first delays keep the ramps from all throwing their wakes in the same frame.
    fRampWakeTimer[i] = JUX::RandomF(1.0f);
  }
  // 6. A balloon's colour and points come from the height of its place; a
  // place the archive lacks has no balloon.
  for (int i = 0; i < kGoodies; ++i) {
    // Names count from 01 while the array counts from 0, so pGoodyPos[0] is D_Collect_01.
    pGoodyPos[i] = MGB_FindObject(pCollect, "D_Collect_%02d", i + 1);
    if (!pGoodyPos[i]) continue;
    const float z = pGoodyPos[i]->Transform.GetTranslation().z;
    // A height equal to a threshold belongs to the upper band: exactly kGreenHeight is green. The
    // colour below repeats the same tests, so both must change together or the pieces won't match
    // the balloon.
    const JUX::NODE* proto = z < kGreenHeight ? red : (z < kBlueHeight ? green : blue);
    const JUX::VECTOR3 colour = z < kGreenHeight ? JUX::VECTOR3(1, 0, 0)
                                                 : (z < kBlueHeight ? JUX::VECTOR3(0, 1, 0) : JUX::VECTOR3(0, 0, 1));
    // The GOODY constructor reads pGoodyPos[i] through the live game, so the place has to be
    // stored before this line.
    pGoody[i] = new GOODY(i, MGB_CloneObject(proto), colour);
    pGoody[i]->ZSortBias = -30000.0f;
    *root += pGoody[i];
  }
  // 7. Without its place the hoop stays with the prototypes and scores nothing.
  pHoopPos = MGB_FindObject(pCollect, "D_Collect_Hoop");
  pHoop = LoadObject(BMG24_DATA_HOOP + 1, 0);
  if (pHoop) {
    if (!MGB_Attach(pHoopPos, pHoop)) MGB_Park(this, pHoop);
    pHoop->Transform.SetRotation(0.0f, 0.0f, kPi / 2);
    pHoop->AddWorldTransform();
  }
  fHoopMoveTimer = 0.7f;
  fHoopDirection = 1.3f;
  for (int i = 0; i < kHoopGlows; ++i) {
    pHoopGlow[i] = MGB_FindObject(pHoop, "Glow%02d", i + 1);
    if (pHoopGlow[i]) SetObjectColorFromRGBA(pHoopGlow[i], 1.0f, 1.0f, 0.0f, 1.0f);
  }
  iHoopBulb = 0;
  fHoopBulbTimer = -1.0f;
  // 8.
  InitRampLights();
  // 9.
  for (int i = 0; i < kPlayers; ++i) {
    const JUX::OBJECT* start = MGB_FindObject(pScene, "D_PlayerStart%d", i + 1);
    // A missing marker puts the start at the origin instead of failing.
    v3DudeStartPos[i] = start ? start->Transform.GetTranslation() : JUX::VECTOR3(0, 0, 0);
  }
  // 10.
  JUX::NODE* reflection = MGB_LoadPrototype(this, BMG24_DATA_BOATREFLECT);
  for (int i = 0; i < kPlayers; ++i) {
    pDude[i] = new DUDE(i, MGB_LoadFigure(this, i, BMG24_DATA_B0, MGB_FIGURE_PLAIN), MGB_CloneObject(propeller),
                        MGB_LoadFigure(this, i, BMG24_DATA_C0, MGB_FIGURE_SORTHAIR), MGB_CloneObject(reflection));
    *root += pDude[i];
  }
  // 11.
  pSky = place(LoadObject(BMG24_DATA_SKY + 1, 0));
  // No player matches -1, so the first drive through the hoop is never held back.
  iHoopLastScorer = -1;
  fHoopScoreTimer = -1.0f;
  // 12.
  InitParticles();
  // Every node read by its world place (the hoop, the boats' nodes) is
  // placed before the first frame.
  MGB_TRANSFORMSCOPE scope(JUX::MATRIX::Identity());
  root->Pose();
}

// Looks up two bulbs and two glows for each ramp of the three rows. Missing nodes are stored as
// null, and the glows that are found start hidden.
void MINIGAME::InitRampLights() {
  struct ROW {
    int first, count;
    JUX::OBJECT* (*lights)[2];
    JUX::OBJECT* (*glows)[2];
  } rows[3] = {{7, kUpperRamps, pUpperLights, pUpperGlows},
               {1, kMiddleRamps, pMiddleLights, pMiddleGlows},
               {11, kLowerRamps, pLowerLights, pLowerGlows}};
  for (const ROW& row : rows)
    for (int k = 0; k < row.count; ++k)
      for (int b = 0; b < 2; ++b) {
        // The row's first number is added to the index, so the upper row's first ramp with b = 1
        // is Ramp7Bulb02.
        JUX::OBJECT* bulb = MGB_FindObject(pScene, "Ramp%dBulb%02d", row.first + k, b + 1);
        JUX::OBJECT* glow = MGB_FindObject(pScene, "Ramp%dGlow%02d", row.first + k, b + 1);
        if (bulb) bulb->ZSortBias = -20000.0f;
        if (glow) {
          SetObjectColorFromRGBA(glow, 0.88f, 0.88f, 0.0f, 1.0f);
          glow->ZSortBias = -20000.0f;
          Hide(glow);
        }
        row.lights[k][b] = bulb;
        row.glows[k][b] = glow;
      }
  iUpperLights = iMiddleLights = iLowerLights = 0;
  // A negative timer makes the first frame of play step the lights at once.
  fRunwayLightsTimer = -1.0f;
}

void MINIGAME::Move(float dt) {
  // 1.
  UpdateGameState(dt);
  // Tested after UpdateGameState, which may have changed the state in this frame.
  if (eState != MGB_STATE_PLAYING) return;
  if (bCannotPlay) {
    eState = MGB_STATE_DONE;
    return;
  }
  // 2, 3.
  MoveWater(dt);
  // 4.
  for (DUDE* d : pDude)
    if (d) d->Move(dt);
  // Balloons come after the boats, so a hit is judged on the position the boat reached in this
  // frame.
  for (GOODY* g : pGoody)
    if (g) g->Move(dt);
  // 5 to 9.
  MoveRampWakes(dt);
  DoHoopCollision(dt);
  MoveHoop(dt);
  MoveRampLights(dt);
  // 10.
  if (pScene) pScene->SetTextureMatrixZOffset(Wrap01(pScene->GetTextureMatrixZOffset() + 2.0f * dt));
}

void MINIGAME::MoveWater(float dt) {
  if (pTopWater) {
    // The layers scroll in opposite directions at different speeds, and each offset is kept within
    // 0 to 1.
    pTopWater->SetTextureMatrixXOffset(Wrap01(pTopWater->GetTextureMatrixXOffset() + 0.025f * dt));
    fTopWaterAlpha += dt;
    // Swings between 0.5 and 1 about every 6.3 s, one full sine turn; the middle layer below stays
    // between 0.75 and 1.
    SetObjectAlpha(pTopWater, 0.5f + 0.5f * (std::sin(fTopWaterAlpha) + 1.0f) / 2.0f);
  }
  if (pMiddleWater) {
    pMiddleWater->SetTextureMatrixXOffset(Wrap01(pMiddleWater->GetTextureMatrixXOffset() - 0.015f * dt));
    fMiddleWaterAlpha += dt;
    SetObjectAlpha(pMiddleWater, 1.0f - 0.25f * (std::sin(fMiddleWaterAlpha) + 1.0f) / 2.0f);
  }
}

void MINIGAME::MoveRampWakes(float dt) {
  for (int i = 0; i < kRampBeads; ++i) {
    fRampWakeTimer[i] -= dt;
    if (fRampWakeTimer[i] >= 0.0f) continue;
    // About a third of the wakes get one heading and the rest the opposite one. It is written into
    // the shared kind, so it must be set before each spawn.
    ParTypes[RAMP_WAKE].vStartBaseRot = JUX::VECTOR3(0, 0, JUX::Random(100) <= 32 ? kPi / 2 : 3.0f * kPi / 2);
    JUX::VECTOR3 at = v3RampBead[i];
    at.y += JUX::RandomF(50.0f) - 20.0f;
    pParticles[0]->Spawn(ParTypes[RAMP_WAKE], at, 1);
    fRampWakeTimer[i] = 1.8f + JUX::RandomF(0.5f);
  }
}

// Judges each boat in two stages: first whether it is close to the hoop, then whether its front is
// inside the opening or against the frame.
void MINIGAME::DoHoopCollision(float dt) {
  fHoopScoreTimer -= dt;
  if (pHoop && pHoopPos) {
    const JUX::VECTOR3 h = MGB_WorldPosition(pHoop);
    for (int i = 0; i < kPlayers; ++i) {
      DUDE* d = pDude[i];
      if (!d) continue;
      const JUX::VECTOR3 p = d->vPosition;
      // The boat must be near the arena's middle, within 35 of the hoop's height and within 75 of
      // its centre (5625 squared).
      if (!(std::fabs(p.x) < 500.0f && std::fabs(p.y) < 500.0f && p.z >= h.z - 35.0f && p.z <= h.z + 35.0f &&
            (p - h).Length2() < 5625.0f))
        continue;
      // The last scorer cannot score or bounce again for a moment.
      if (i == iHoopLastScorer && fHoopScoreTimer >= 0.0f) continue;
      const JUX::VECTOR3 f = MGB_WorldPosition(d->pFront, p);
      // Only y and z count here, giving an opening of radius 30. A front 20 off in both scores, as
      // 800 is below 900; 25 and 20 make 1025 and strike the frame.
      if ((f.y - h.y) * (f.y - h.y) + (f.z - h.z) * (f.z - h.z) < 900.0f) {
        ParTypes[SCORE].vStartBaseVel = JUX::VECTOR3(d->v3Velocity.x, d->v3Velocity.y, 0);
        MGB_AddScoreWithPopUp(this, i, 100, p, ParTypes[SCORE]);
        ParTypes[BLAST_RING].vStartBaseRot = pHoop->Transform.GetRotation();
        pParticles[0]->Spawn(ParTypes[BLAST_RING], h, 1);
        SetVibration(i, 0, 0.0f, 125, 0.3f);
        PlaySound(BMG24A_AUDIO_RINGSCORE, fDudeVolumes[i][0], fDudeVolumes[i][1]);
        iHoopLastScorer = i;
        // Only the latest scorer is held back. If another player scores within the 0.2 s, the hold
        // passes to that player and the first is free again.
        fHoopScoreTimer = 0.2f;
      } else {
        // The frame: pushed off the hoop's centre, a little slower.
        JUX::VECTOR3 n = p - h;
        n.Normalize();
        d->v3Velocity *= 0.85f;
        // The push uses the speed already reduced: 100 becomes 85, then 21.25 is added outward. A
        // boat heading straight for the centre keeps 63.75 inward.
        d->v3Velocity += n * (0.25f * d->v3Velocity.Length());
        PlaySound(BMG24A_AUDIO_RINGTHUD, fDudeVolumes[i][0], fDudeVolumes[i][1]);
      }
    }
  }
  FlyLight(dt);
}

void MINIGAME::FlyLight(float dt) {
  // A vertical speed of zero marks the light as at rest, which is how Init leaves it.
  if (v3LightVel.z == 0.0f) return;
  if (pLightAnim) pLightAnim->Update(dt);
  v3LightVel.z -= 100.0f * dt;
  v3LightPos += v3LightVel * dt;
  if (pLight) pLight->Transform.SetTranslation(v3LightPos);
  if (v3LightPos.z < 0.0f) {
    // Down in the water: the flight is over for this game.
    v3LightVel.z = 0.0f;
    // The shared start scale can be overwritten freely, since CallBack_Splash sets its own before
    // each ring.
    ParTypes[SPLASH_RING].fScaleStart = 1.0f;
    pParticles[0]->Spawn(ParTypes[SPLASH_RING], v3LightPos, 1);
    Hide(pLight);
  }
}

void MINIGAME::MoveHoop(float dt) {
  fHoopMoveTimer -= dt;
  if (fHoopMoveTimer < 0.0f) {
    fHoopMoveTimer = 0.7f;
    // At 1.3 radians a second for 0.7 s the hoop turns about 0.91 radians, then back again. It
    // swings to one side of its starting angle, not evenly around it.
    fHoopDirection = -fHoopDirection;
  }
  if (pHoop) pHoop->Transform.RotateZ(fHoopDirection * dt);
  // The bulbs blink every 0.2 s, hidden from the first frame.
  fHoopBulbTimer -= dt;
  if (fHoopBulbTimer < 0.0f) {
    fHoopBulbTimer = 0.2f;
    // The first glow decides for all, so they blink together. If it is missing, the others are
    // kept hidden.
    const int show = pHoopGlow[0] && (pHoopGlow[0]->GetNodeFlags() & JUX::NODEFLAG_HIDDEN);
    for (JUX::OBJECT* g : pHoopGlow)
      if (g) g->SetRender(show);
  }
}

void MINIGAME::MoveRampLights(float dt) {
  fRunwayLightsTimer -= dt;
  if (fRunwayLightsTimer >= 0.0f) return;
  // Moves a row's light on by one ramp: the old pair is hidden before the index advances, and the
  // index wraps to 0 after the last. The count must not be zero. Each row has its own index, so
  // rows of different length can share one timer.
  auto step = [](JUX::OBJECT* (*glows)[2], int count, int* lit) {
    for (JUX::OBJECT* g : glows[*lit]) Hide(g);
    *lit = (*lit + 1) % count;
    for (JUX::OBJECT* g : glows[*lit])
      if (g) g->ClearNodeFlags(JUX::NODEFLAG_HIDDEN);
  };
  step(pUpperGlows, kUpperRamps, &iUpperLights);
  step(pMiddleGlows, kMiddleRamps, &iMiddleLights);
  step(pLowerGlows, kLowerRamps, &iLowerLights);
  fRunwayLightsTimer = 0.3f;
}

}  // namespace MINIGAME_MG24
