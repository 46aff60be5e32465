/*
 * Builds the beach race and steps it: Init loads the scene, loader, cars, dust devil, batteries,
 * water and particle types, and Move advances them in a fixed order while the state is
 * MGB_STATE_PLAYING. The scene must be loaded first, because later set-up finds its places by
 * dummy names inside it. Live objects hang under pRoots[0], and prototypes for clones and
 * particles under pDummy. The loader and the wave each cycle on countdown timers that act on going
 * below zero, while animation times decide when a movement is over. The cars' laps feed iHighLap,
 * the lap texts and the end check.
 */
#include "MG21/MiniMain.h"

#include <cmath>
#include <initializer_list>

#include "CommonLib/CL_Anim.h"
#include "CommonLib/CL_Helpers.h"
#include "CommonLib/CL_HudManager.h"
#include "CommonLib/CL_FontManager.h"
#include "CommonLib/CL_Particles.h"
#include "MG21/Battery.h"
#include "MG21/Dude.h"
#include "MG21/DustDevil.h"
#include "Vorl3d/Vorl3d/Font.h"
#include "Vorl3d/Vorl3d/Random.h"
#include "Vrq/GCN/VrqDescriptors.h"

namespace MINIGAME_MG21 {

namespace {

// For dummies whose world position is read during play, such as the crush point, the rocks and the
// wave's foam spots. A transform already present is kept, and null passes through.
JUX::OBJECT* Kept(JUX::OBJECT* o) {
  if (o && !o->GetWorldTransform()) o->AddWorldTransform();
  return o;
}

void Hide(JUX::OBJECT* o) {
  if (o) o->SetNodeFlags(JUX::NODEFLAG_HIDDEN);
}

void Show(JUX::OBJECT* o) {
  if (o) o->ClearNodeFlags(JUX::NODEFLAG_HIDDEN);
}

// A missing object counts as not shown, so without pSirenOff the siren never starts a warning.
int Shown(const JUX::OBJECT* o) { return o && !(o->GetNodeFlags() & JUX::NODEFLAG_HIDDEN); }

// A texture offset moved by d, kept within 0 to 1.
float Scrolled(float v, float d) {
  // It wraps once only, so d must lie within 1 either way: 0.9 moved by 0.3 gives 1.2 and then
  // 0.2, and 0.1 moved by -0.3 gives -0.2 and then 0.8.
  v += d;
  if (v > 1.0f) v -= 1.0f;
  if (v < 0.0f) v += 1.0f;
  return v;
}

// Both helpers read track 0 and give 0 without an animation or a track, so a caller that divides
// by the end must test for that first.
float EndOf(const CLANIM* a) { return a && a->iNumTracks > 0 ? a->fEndTimes[0] : 0.0f; }
float StartOf(const CLANIM* a) { return a && a->iNumTracks > 0 ? a->fStartTimes[0] : 0.0f; }

}  // namespace

MINIGAME::~MINIGAME() {}

void MINIGAME::GetMinigameSpecificInfo() {
  eViewportStyle = MGB_VIEWPORTSTYLE_FULLSCREEN_ONE_ROOT;
  MGB_UseArchives(this, 21, BMG21_Ptr, BMG21_Procs, BMG21A_Ptr, BMG21A_Procs);
  iSecondsLong = 300;
}

// A result of -1 means no wave is running; otherwise it is the wave's place in its animation
// track. The timer's sign is the same test MoveWaters uses to run the wave.
float MINIGAME::WaveTime() const { return fTideTimer < 0.0f && pTidalAnim ? pTidalAnim->fTime : -1.0f; }

JUX::VECTOR3 MINIGAME::LoaderFoot() const {
  return pGiantLoaderPos ? pGiantLoaderPos->Transform.GetTranslation() : JUX::VECTOR3(0, 0, 0);
}

// ---------------------------------------------------------------- set-up

void MINIGAME::Init() {
  InitScene();
  InitLoader();
  // 6. Prototypes: the boost flame and the cars' shadow.
  pFlameModel = GetParticleObject(BPARTMGS_PARTICLES_LIGHTBALL);
  if (pFlameModel && pDummy) *pDummy += pFlameModel;
  // 7.
  DrawRanks(iAIHierarchy);
  // 8 to 10.
  InitCars();
  // 11, 12.
  InitWater();
  // 13.
  InitLapTexts();
  // 14, 15.
  iHighLap = 1;
  InitParticles();
}

void MINIGAME::InitScene() {
  pScene = LoadObject(BMG21_DATA_SCENE + 1, 1);
  if (pScene && pRoots[0]) *pRoots[0] += pScene;
  // The collision meshes only serve the queries.
  pTheFloor = MGB_FindObject(pScene, "master_d_floor");
  pTheWall = MGB_FindObject(pScene, "master_d_wall");
  Hide(pTheFloor);
  Hide(pTheWall);
  pGiantLoaderPos = MGB_FindObject(pScene, "d_loader");
  pGiantLoaderWall = MGB_FindObject(pScene, "d_loader_col");
  if (pRoots[0]) {
    MGB_TRANSFORMSCOPE scope(JUX::MATRIX::Identity());
    pRoots[0]->Pose();
  }
}

void MINIGAME::InitLoader() {
  // 2. The loader stands at its dummy (with the prototypes when the scene
  // has none, so that it is still freed with the game).
  pGiantLoader = LoadObject(BMG21_DATA_LOADER + 1, 0);
  JUX::NODE* place = pGiantLoaderPos ? static_cast<JUX::NODE*>(pGiantLoaderPos) : pDummy;
  if (pGiantLoader && place) *place += pGiantLoader;
  pGiantLoaderCrush = Kept(MGB_FindObject(pGiantLoader, "d_crush"));
  pGiantLoaderShadow = MGB_FindObject(pGiantLoader, "shadowscoop");
  if (pGiantLoaderShadow) SetObjectAlpha(pGiantLoaderShadow, 0.35f);
  pSirenPos = MGB_FindObject(pGiantLoader, "d_siren");
  // 3. The green light shows until the first frame of play.
  JUX::NODE* siren = pSirenPos ? static_cast<JUX::NODE*>(pSirenPos) : pDummy;
  // All three lamps sit on one dummy, so the siren changes by showing one and hiding the other
  // two.
  auto light = [&](int member) {
    JUX::OBJECT* o = LoadObject(member + 1, 0);
    if (o && siren) *siren += o;
    return o;
  };
  pSirenOn = light(BMG21_DATA_SIRENON);
  pSirenOff = light(BMG21_DATA_SIRENOFF);
  pSirenGreen = light(BMG21_DATA_SIRENGREEN);
  Hide(pSirenOff);
  Hide(pSirenOn);
  // 4.
  auto anim = [&](JUX::NODE* model, float speed) {
    CLANIM* a = MGB_NewModelAnim(model, 1);
    if (pRoots[0]) *pRoots[0] += a;
    a->SwitchToTrack(0, speed);
    a->Update(0.0f);
    return a;
  };
  pGiantLoaderAnim = anim(pGiantLoader, 1.0f);
  pSirenOnAnim = anim(pSirenOn, 6.0f);
  pSirenOffAnim = anim(pSirenOff, 1.0f);
  pSirenGreenAnim = anim(pSirenGreen, 6.0f);
  // 5.
  bGiantLoaderSpecialRise = 0;
  bLoaderUp = 0;
  // With bLoaderDone set, the first rise begins when this runs out, 3 seconds into play. The
  // negative fSirenTimer makes the first Siren call swap the green lamp for the off one.
  fLoaderTimeDelay = 3.0f;
  fSirenTimer = -1.0f;
  fLoaderUpTime = -1.0f;
  bLoaderDone = 1;
}

void MINIGAME::InitCars() {
  JUX::NODE* shadow = LoadModel(BMG21_DATA_CARSHADOW + 1, 0);
  if (shadow && pDummy) *pDummy += shadow;
  // 8.
  for (int i = 0; i < kPlayers; ++i) {
    // A negative number means no car model. The DUDE is still created with a null model, so pDude
    // has no gap.
    const int car = CarOfCharacter(iCharacter[i]);
    JUX::OBJECT* model = car >= 0 ? LoadObject(car + 1, 0) : nullptr;
    pDude[i] = new DUDE(i, model, MGB_CloneObject(shadow));
    if (pRoots[0]) *pRoots[0] += pDude[i];
  }
  // 9.
  pDustDevil = new DUSTDEVIL(0, LoadObject(BMG21_DATA_DUSTDEVIL + 1, 0), LoadObject(BMG21_DATA_DUSTDEVIL + 1, 0));
  if (pRoots[0]) *pRoots[0] += pDustDevil;
  // 10.
  for (int k = 0; k < kBatterySpots; ++k) pBatterySpots[k] = MGB_FindObject(pScene, "d_battery%02d", k);
  JUX::NODE* batteryShadow = LoadModel(BMG21_DATA_BATTERYSHADOW + 1, 0);
  JUX::NODE* battery = LoadModel(BMG21_DATA_BATTERY + 1, 0);
  for (JUX::NODE* n : {batteryShadow, battery})
    if (n && pDummy) *pDummy += n;
  for (int k = 0; k < 2; ++k) {
    pBatteries[k] = new BATTERY(k, MGB_CloneObject(battery),
                                MGB_CloneObject(batteryShadow));
    if (pRoots[0]) *pRoots[0] += pBatteries[k];
  }
}

void MINIGAME::InitWater() {
  // 11.
  pOcean = MGB_FindObject(pScene, "ocean");
  if (pOcean) SetObjectAlpha(pOcean, 0.89f);
  pRipple = MGB_FindObject(pScene, "o_ripple");
  fOutsideRippleAlpha = 0.0f;
  pTideStreamBed = MGB_FindObject(pScene, "d_bedfoam");
  pPoolCenter = MGB_FindObject(pScene, "d_pool");
  // The rock dummies are numbered from 00, while the wave's foam dummies below start at 01.
  for (int k = 0; k < 3; ++k) pRock[k] = Kept(MGB_FindObject(pScene, "d_rfoam%02d", k));
  pTideRipple = LoadObject(BMG21_DATA_TIDERIPPLE + 1, 0);
  if (pTideRipple) {
    if (pRoots[0]) *pRoots[0] += pTideRipple;
    SetObjectAlpha(pTideRipple, 0.0f);
  }
  pTideRippleRt = MGB_FindObject(pTideRipple, "ripple_rt");
  pTideRippleLt = MGB_FindObject(pTideRipple, "ripple_lft");
  pWaterStart = MGB_FindObject(pScene, "d_waterstart");
  pTidalWave = LoadObject(BMG21_DATA_TIDE + 1, 0);
  if (pTidalWave) {
    if (pRoots[0]) *pRoots[0] += pTidalWave;
    SetObjectAlpha(pTidalWave, 0.65f);
    if (pWaterStart) pTidalWave->Transform.SetTranslation(pWaterStart->Transform.GetTranslation());
  }
  for (int k = 0; k < 6; ++k) pTidePoolSpots[k] = Kept(MGB_FindObject(pTidalWave, "d_foam%02d", k + 1));
  pTidalAnim = MGB_NewModelAnim(pTidalWave, 1);
  if (pRoots[0]) *pRoots[0] += pTidalAnim;
  pTidalAnim->SwitchToTrack(0, 1.0f);
  pTidalAnim->Update(0.0f);
  // The first wave starts with play.
  fTideTimer = -1.0f;
  bWaveSoundPlayed = 0;
  // 12. The sea's layers draw beneath the wave.
  if (pRipple) pRipple->ZSortBias = -16000.0f;
  if (pOcean) pOcean->ZSortBias = -15000.0f;
  if (pTidalWave) pTidalWave->ZSortBias = -14000.0f;
}

void MINIGAME::InitLapTexts() {
  for (int k = 0; k < kPlayers; ++k) {
    // iLaps starts at 1, so -1 never matches and the first PrintLapTexts writes the text.
    iShownLap[k] = -1;
    CL_SHADOWFONTSTRING* s = CL_HudManager ? CL_HudManager->GetUserString(k) : nullptr;
    if (!s) continue;
    s->Transform.SetTranslation(vTextCoords[k]);
    s->ClearNodeFlags(JUX::NODEFLAG_HIDDEN);
    s->Printf(" ");
    s->SetJustify(JUX::JUSTIFY_CENTER, JUX::JUSTIFY_MIDDLE);
    const JUX::VECTOR3 c = GetCharacterColor(iCharacter[k]);
    s->SetColorScale(c.x, c.y, c.z, 1.0f);
  }
}

// ---------------------------------------------------------------- a frame

void MINIGAME::PrintLapTexts() {
  if (!CL_HudManager) return;
  for (int k = 0; k < kPlayers; ++k) {
    CL_SHADOWFONTSTRING* s = CL_HudManager->GetUserString(k);
    // The text is rewritten only when the lap changes. A finished car's count of kLaps + 1 is
    // written too, but Move has hidden the string by then.
    if (!s || !pDude[k] || iShownLap[k] == pDude[k]->iLaps) continue;
    iShownLap[k] = pDude[k]->iLaps;
    s->Printf("Lap %d of %d", pDude[k]->iLaps, kLaps);
  }
}

// The order matters. The cars move before the loader and the waters, so whatever a car reads from
// those is last frame's state. iHighLap is current before the dust devil looks at it, and the end
// check comes last so that a finish counts in the same frame.
void MINIGAME::Move(float dt) {
  UpdateGameState(dt);
  if (eState != MGB_STATE_PLAYING) return;
  // 1, 2.
  PrintLapTexts();
  for (BATTERY* b : pBatteries)
    if (b) b->Move(dt);
  // 3.
  for (int k = 0; k < kPlayers; ++k) {
    DUDE* d = pDude[k];
    if (!d) continue;
    d->Move(dt);
    // A finished car stands above kLaps, and the second test keeps it from pushing iHighLap past
    // the last real lap.
    if (d->iLaps > iHighLap && d->iLaps <= kLaps) iHighLap = d->iLaps;
    if (d->iLaps > kLaps) {
      // Through: parked out of sight where the line was crossed.
      d->SetNodeFlags(JUX::NODEFLAG_HIDDEN);
      // Only the Transform goes to the origin; vPosition is not changed here and is still what
      // CheckForEnd reads. While iLaps is above kLaps this is redone each frame, after the car's
      // own Move.
      d->Transform.SetTranslation(0, 0, 0);
      if (CL_HudManager)
        if (CL_SHADOWFONTSTRING* s = CL_HudManager->GetUserString(k)) s->SetNodeFlags(JUX::NODEFLAG_HIDDEN);
    }
  }
  // 4.
  if (pDustDevil) pDustDevil->Move(dt);
  MoveGiantLoader(dt);
  MoveWaters(dt);
  // 5. The sand's pattern drifts.
  if (pScene) {
    fSceneScroll = Scrolled(fSceneScroll, 0.3f * dt);
    pScene->SetTextureMatrixZOffset(fSceneScroll);
  }
  // 6.
  CheckForEnd();
}

void MINIGAME::CheckForEnd() {
  MGB_RACER racers[kPlayers];
  for (int k = 0; k < kPlayers; ++k) {
    const DUDE* d = pDude[k];
    // A missing car leaves its racer entry at the default values.
    if (!d) continue;
    racers[k].bFinished = d->iLaps > kLaps;
    racers[k].iLap = d->iLaps;
    racers[k].iGate = d->iGate;
    racers[k].fY = d->vPosition.y;
  }
  // The last car is charged 2.5 a gate, counted up over the gates ahead.
  MGB_RaceEndRule(this, racers, 2.5f);
}

// ---------------------------------------------------------------- the loader

void MINIGAME::ShowSiren(JUX::OBJECT* lit) {
  for (JUX::OBJECT* o : {pSirenOn, pSirenOff, pSirenGreen})
    if (o == lit) Show(o);
    else Hide(o);
}

// There are three cases. With the off lamp showing it watches for a coming move, with fSirenTimer
// running it animates the lit lamp, and once the timer is out it goes back to the off lamp. fTime
// is handed from lamp to lamp, so the new one takes up the old one's place in the animation.
void MINIGAME::Siren(float dt) {
  if (fSirenTimer < 0.0f && Shown(pSirenOff)) {
    const float t = pSirenOffAnim ? pSirenOffAnim->fTime : 0.0f;
    if (fLoaderTimeDelay > 0.5f && fLoaderTimeDelay < 3.0f) {
      // A rise is coming.
      ShowSiren(pSirenGreen);
      if (pSirenGreenAnim) pSirenGreenAnim->fTime = t;
      // The lamp outlasts the wait by 1.5 seconds: started with 2.9 left, it stays lit for 4.4.
      // After a crush the delay is 0.5, which fails the test above, so that rise comes without
      // this warning.
      fSirenTimer = fLoaderTimeDelay + 1.5f;
      PlaySound(BMG21A_AUDIO_SIRENRED, 1.0f, 1.0f);
    } else if (fLoaderUpTime > 0.0f && fLoaderUpTime < 2.0f) {
      // A fall is coming.
      ShowSiren(pSirenOn);
      if (pSirenOnAnim) pSirenOnAnim->fTime = t;
      fSirenTimer = fLoaderUpTime + 1.5f;
      PlaySound(BMG21A_AUDIO_SIRENGREEN, 1.0f, 1.0f);
    }
  } else if (fSirenTimer > 0.0f) {
    CLANIM* a = Shown(pSirenOn) ? pSirenOnAnim : pSirenGreenAnim;
    if (a) a->Update(dt);
  } else if (!Shown(pSirenOff) && (Shown(pSirenOn) || Shown(pSirenGreen))) {
    CLANIM* from = Shown(pSirenOn) ? pSirenOnAnim : pSirenGreenAnim;
    if (pSirenOffAnim && from) pSirenOffAnim->fTime = from->fTime;
    ShowSiren(pSirenOff);
  }
}

// The cycle is wait, rise, hold, fall. bLoaderDone is set while waiting, bLoaderUp while holding
// or falling, and both are 0 during the rise. The two delays count down in every phase, so here
// they are tested only together with their flag.
void MINIGAME::MoveGiantLoader(float dt) {
  // 1.
  fLoaderTimeDelay -= dt;
  fSirenTimer -= dt;
  CLANIM* a = pGiantLoaderAnim;
  // 2. The loader's part of the wall stops blocking while it is up.
  if (fLoaderTimeDelay < 0.0f && bLoaderDone) {
    if (a) {
      // This also makes the speed positive again, since the last fall left it at -0.3.
      a->SwitchToTrack(0, 0.3f);
      a->Update(0.0f);
    }
    if (pGiantLoaderWall) pGiantLoaderWall->SetNodeFlags(JUX::NODEFLAG_NOCOLLIDE);
    bLoaderDone = 0;
  }
  // 3.
  Siren(dt);
  // 4. Rising, until the next step would pass the track's end.
  if (!bLoaderDone && !bLoaderUp && a) {
    // The step that would pass the end is not played, so the time stays inside the track and the
    // fall can run back from there.
    if (a->fTime + a->fSpeed * dt > EndOf(a)) {
      fLoaderUpTime = bGiantLoaderSpecialRise ? 1.0f : 5.0f;
      bGiantLoaderSpecialRise = 0;
      bLoaderUp = 1;
    } else {
      a->Update(dt);
    }
  }
  // 5. Falling: the track played back to its start.
  fLoaderUpTime -= dt;
  if (fLoaderUpTime < 0.0f && bLoaderUp && a) {
    // Negated once, on the first frame of the fall; later frames find it already below zero.
    if (a->fSpeed > 0.0f) a->fSpeed = -a->fSpeed;
    if (a->fTime + a->fSpeed * dt < StartOf(a)) {
      int caught = 0;
      const JUX::VECTOR3 crush = MGB_WorldPosition(pGiantLoaderCrush);
      // Cars are tested at the moment of landing, just before the wall turns solid again, and over
      // x and y alone: a car 12 units away counts, one at 13 does not.
      for (int k = 0; k < kPlayers; ++k) {
        const DUDE* d = pDude[k];
        if (!d) continue;
        const float dx = d->vPosition.x - crush.x, dy = d->vPosition.y - crush.y;
        if (dx * dx + dy * dy >= 12.6f * 12.6f) continue;
        PlaySoundAt(BMG21A_AUDIO_CRUSH, d->vPosition.x);
        caught = 1;
      }
      if (caught) bGiantLoaderSpecialRise = 1;
      // Counted from the landing. With a car under the foot the loader rises again after 0.5
      // seconds instead of 9, and the special flag cuts the next hold from 5 seconds to 1.
      fLoaderTimeDelay = caught ? 0.5f : 9.0f;
      bLoaderDone = 1;
      bLoaderUp = 0;
      if (pGiantLoaderWall) pGiantLoaderWall->ClearNodeFlags(JUX::NODEFLAG_NOCOLLIDE);
    } else {
      a->Update(dt);
    }
  }
}

// ---------------------------------------------------------------- the water

void MINIGAME::MoveWaters(float dt) {
  // 1. The sea's ripples scroll and pulse.
  if (pRipple) {
    fRippleScroll = Scrolled(fRippleScroll, dt);
    pRipple->SetTextureMatrixYOffset(fRippleScroll);
  }
  // The phase grows by 1.5 a second, so the alpha swings between 0.2 and 0.8 about every 4.2
  // seconds.
  fOutsideRippleAlpha += 1.5f * dt;
  if (pRipple) SetObjectAlpha(pRipple, 0.2f + 0.6f * (std::sin(fOutsideRippleAlpha) + 1.0f) / 2.0f);
  // 2.
  if (pTidalWave) {
    fWaveScroll = Scrolled(fWaveScroll, 0.12f * dt);
    pTidalWave->SetTextureMatrixZOffset(fWaveScroll);
  }
  // 3.
  fTideTimer -= dt;
  // Between waves only the scrolling and pulsing above go on.
  if (fTideTimer >= 0.0f || !pTidalAnim) return;
  // 4.
  if (!bWaveSoundPlayed) {
    PlaySound(BMG21A_AUDIO_WAVECRASH, 1.0f, 1.0f);
    bWaveSoundPlayed = 1;
  }
  // 5. The wave slows as it runs up the beach, and thins.
  CLANIM* w = pTidalAnim;
  w->Update(0.05f * dt);
  const float t = w->fTime, e = EndOf(w);
  const int flat = std::fabs(e) < 1e-6f;
  // Halfway along the track the speed is 0.635 and the alpha 0.52; at the end they are 0.27 and
  // 0.39. The speed counts from the next update. A track of zero length takes fixed values, since
  // the division would fail.
  w->fSpeed = flat ? 1.0f : 1.0f - 0.73f * t / e;
  if (pTidalWave) SetObjectAlpha(pTidalWave, flat ? 0.65f : 0.65f - 0.26f * t / e);
  // 6.
  if (pTideRippleRt) {
    fRippleRtScroll = Scrolled(fRippleRtScroll, -0.72f * dt);
    pTideRippleRt->SetTextureMatrixYOffset(fRippleRtScroll);
  }
  if (pTideRippleLt) {
    fRippleLtScroll = Scrolled(fRippleLtScroll, 0.72f * dt);
    pTideRippleLt->SetTextureMatrixYOffset(fRippleLtScroll);
  }
  // 7.
  Foam(t);
  // 8. The flooded pool's ripples fade in, then out.
  if (pTideRipple) {
    // t is in the wave track's own time. The alpha peaks at 0.4 near 0.34: 0.27 gives 0.2 on the
    // way in, and 0.385 gives 0.2 on the way out.
    if (t > 0.2f && t < 0.34f) SetObjectAlpha(pTideRipple, 0.4f * (t - 0.2f) / 0.14f);
    else if (t > 0.34f && t < 0.43f) SetObjectAlpha(pTideRipple, 0.4f - 0.4f * (t - 0.34f) / 0.09f);
  }
  // 9.
  if (w->bWrapped) {
    if (pTidalWave) SetObjectAlpha(pTidalWave, 0.55f);
    // The track's wrap ends the wave. The speed has to be put back to 1 because the run up the
    // beach left it near 0.27, and the timer, now above zero, holds the next wave back.
    w->SwitchToTrack(0, 1.0f);
    fTideTimer = 1.4f + JUX::RandomF(3.3f);
    bWaveSoundPlayed = 0;
  }
}

// Runs each frame of a wave, with t choosing the stage: the front before 0.155, foam on the sand
// from 0.1625 to 0.2, the run back from 0.4 to 0.47, and nothing in between. The spots are read
// afresh each time because they belong to the animated wave.
void MINIGAME::Foam(float t) {
  CLP_MANAGER* m = pParticles[0];
  if (!m) return;
  JUX::VECTOR3 spot[6];
  for (int k = 0; k < 6; ++k) spot[k] = MGB_WorldPosition(pTidePoolSpots[k]);
  // The breaking front, between spots 5 and 4.
  if (t < 0.155f && spot[5].x > 0.0f) {
    // Signed, so points set at fractions of d fall between the two spots whichever has the larger
    // x. With d at 40, p1 starts 22.8 along from spot 5 and p2 starts 10 along.
    const float d = spot[4].x - spot[5].x;
    JUX::VECTOR3 p0, p1 = spot[5] + JUX::VECTOR3(0.57f * d, -2, 0), p2 = spot[5] + JUX::VECTOR3(0.25f * d, -2.5f, 0),
                     p3 = spot[5] + JUX::VECTOR3(0.9f * d, -1.5f, 0);
    if (t < 0.11f) {
      p0 = spot[5] + JUX::VECTOR3(0.75f * d, 0, 0);
      // Early on p3 is pulled in from 0.9 to 0.8 of the way and p0 stops at 0.75. From 0.11 on p0
      // is spot 4 itself and the rocks splash too.
      p3 = spot[5] + JUX::VECTOR3(0.8f * d, 0, 0);
    } else {
      p0 = spot[4];
      for (const JUX::OBJECT* rock : pRock) {
        const JUX::VECTOR3 at = MGB_WorldPosition(rock);
        // The two draws are separate, so a rock may get both kinds, one or neither in a frame.
        if (JUX::Random(100) <= 59 && rock) m->Spawn(ParTypes[PUDDLE], at, 1);
        if (JUX::Random(100) <= 24 && rock) m->Spawn(ParTypes[FOAM], at, 1);
      }
    }
    p1.x += JUX::RandomF(14.0f) - 7.0f;
    p2.x += JUX::RandomF(11.0f) - 5.5f;
    p3.x += JUX::RandomF(9.0f) - 5.5f;
    m->Spawn(ParTypes[FOAM], spot[5], 1);
    // One draw serves p1, p2 and p3, so within a frame they share a kind.
    CLP_TYPE& kind = JUX::Random(100) <= 74 ? ParTypes[FOAM_A] : ParTypes[FOAM];
    for (const JUX::VECTOR3& p : {p1, p2, p3}) m->Spawn(kind, p, 1);
    m->Spawn(ParTypes[FOAM], p0, 1);
  }
  // Foam left on the sand where the wave stops.
  if (t > 0.1625f && t < 0.2f)
    for (int k = 0; k < 6; ++k) m->Spawn(ParTypes[FOAMGROUND], spot[k], 2 + JUX::Random(2));
  // And again as the water runs back down the stream bed.
  if (t > 0.4f && t < 0.47f) {
    if (t > 0.44f && pTideStreamBed) {
      JUX::VECTOR3 at = pTideStreamBed->Transform.GetTranslation();
      // The foam runs from 20 below the dummy's y to 45 above it as t goes from 0.44 to 0.47; at
      // 0.455 it is 12.5 above.
      at.y = (at.y - 20.0f) + ((t - 0.44f) / 0.03f) * 65.0f;
      m->Spawn(ParTypes[FOAMGROUND], at, 1);
    }
    for (int k = 0; k < 6; ++k) m->Spawn(ParTypes[FOAMGROUND], spot[k], 1);
  }
}

// The callback makes the type's normal motion itself through MoveBasedOnType. That step may end
// the particle, so its state is tested before its new position is. Foam is then dropped below z
// -22 or y -93.
void FoamCallback(CLP_PARTICLE* p, float dt) {
  p->MoveBasedOnType(dt);
  if (p->bKilled || !p->bActive) return;
  if (p->vPosition.z < -22.0f || p->vPosition.y < -93.0f) p->Kill();
}

// ---------------------------------------------------------------- particles

void MINIGAME::InitParticles() {
  // The models hang under pDummy and the types only point at them, so one model can serve several
  // types, as foam does for FOAM and FOAMGROUND.
  auto park = [&](JUX::OBJECT* o) {
    if (o && pDummy) *pDummy += o;
    return o;
  };
  JUX::OBJECT* drop = park(GetParticleObject(BPARTMGS_PARTICLES_WATERDROP));
  JUX::OBJECT* dust = park(LoadObject(BMG21_DATA_DUST + 1, 0));
  JUX::OBJECT* foam = park(LoadObject(BMG21_DATA_FOAM + 1, 0));
  JUX::OBJECT* foamA = park(LoadObject(BMG21_DATA_FOAMA + 1, 0));
  JUX::OBJECT* track = park(LoadObject(BMG21_DATA_TRACK + 1, 0));
  JUX::OBJECT* mud = park(LoadObject(BMG21_DATA_MUDTRACK + 1, 0));
  JUX::OBJECT* smoke = park(GetParticleObject(BPARTMGS_PARTICLES_SMOKESOFT));
  // ParTypes is shared by the whole namespace and not held by the game object, so values from an
  // earlier game, such as the dust devil's spin, would carry over without this reset.
  for (CLP_TYPE& k : ParTypes) k = CLP_TYPE();

  CLP_TYPE& puddle = ParTypes[PUDDLE];
  puddle.pModel = drop;
  puddle.InitPosDistribution = CLP_RING;
  puddle.vInitPosRandomLimit = JUX::VECTOR3(0, 0, 1);
  puddle.fMinPosRandom = 8.0f;
  puddle.fMaxPosRandom = 9.0f;
  puddle.vStartBaseVel = JUX::VECTOR3(1, 1, 20);
  puddle.InitVelDistribution = CLP_RADIAL;
  puddle.vInitVelRandomLimit = JUX::VECTOR3(0, 0, 1);
  puddle.fMinVelRandom = 0.0f;
  puddle.fMaxVelRandom = 7.0f;
  // Against a start of 20 upwards, this turns a drop downwards after about 0.4 seconds.
  puddle.vStartBaseAccel = JUX::VECTOR3(0, 0, -50);
  puddle.fDragMultiplier = 0.99f;
  puddle.fScaleStart = 0.8f;
  puddle.fInitScaleRandomLimit = 0.21f;
  puddle.fScaleSpeed = -0.7f;
  puddle.ScaleBehaviour = CLP_DOWN;
  puddle.fAlphaStart = 0.7f;
  puddle.fAlphaSpeed = -0.5f;
  puddle.AlphaBehaviour = CLP_DOWN;
  puddle.vColors[0] = JUX::VECTOR3(1, 1, 1);
  puddle.vColors[1] = JUX::VECTOR3(0.2f, 0.7f, 0.96f);
  puddle.bColorShift = 1;
  puddle.SpawnBehaviour = CLP_DELAYED;
  puddle.fSpawnDelayMin = 0.075f;
  puddle.fZSortBias = -16000.0f;

  CLP_TYPE& d = ParTypes[DUST];
  d.pModel = dust;
  d.vStartBaseRot = JUX::VECTOR3(0, kPi / 4, 0);
  d.vInitRotRandomLimit = JUX::VECTOR3(0, kTwoPi, 0);
  // Holds until the first sweep, when the dust devil writes its own spin values into this type.
  d.vInitSpinRandomLimit = JUX::VECTOR3(0, kPi, 0);
  d.vStartBaseVel = JUX::VECTOR3(0, 0, 20);
  d.InitVelDistribution = CLP_SPHERECONVERGE;
  d.vInitVelRandomLimit = JUX::VECTOR3(0, 0, 3);
  d.fMinVelRandom = 0.0f;
  d.fMaxVelRandom = 5.0f;
  d.vStartBaseAccel = JUX::VECTOR3(0, 0, -10);
  d.fDragMultiplier = 0.98f;
  d.fScaleStart = 0.01f;
  d.fInitScaleRandomLimit = 0.025f;
  d.fScaleSpeed = 0.15f;
  d.fAlphaStart = 0.68f;
  d.fInitAlphaRandomLimit = 0.07f;
  d.fAlphaSpeed = 0.55f;
  d.AlphaBehaviour = CLP_DOWN;

  CLP_TYPE& score = ParTypes[SCORE];
  score.fDragMultiplier = 0.96f;
  score.fScaleStart = 0.5f;
  score.fScaleSpeed = 2.0f;
  score.fScaleMin = 0.5f;
  score.fScaleMax = 1.0f;
  score.ScaleBehaviour = CLP_UPDOWNR;
  score.fAlphaStart = 0.5f;
  score.fAlphaSpeed = 0.75f;
  score.fAlphaMin = 0.0f;
  score.fAlphaMax = 1.0f;
  score.AlphaBehaviour = CLP_UPDOWN;

  CLP_TYPE& f = ParTypes[FOAM];
  f.pModel = foam;
  f.InitPosDistribution = CLP_RING;
  f.vInitPosRandomLimit = JUX::VECTOR3(0, 0, 1);
  f.fMinPosRandom = 6.0f;
  f.fMaxPosRandom = 10.0f;
  f.vStartBaseVel = JUX::VECTOR3(0, -25, 30);
  f.InitVelDistribution = CLP_RADIAL;
  f.vInitVelRandomLimit = JUX::VECTOR3(-10, 5, 3);
  f.fMinVelRandom = 2.0f;
  f.fMaxVelRandom = 5.0f;
  f.vStartBaseAccel = JUX::VECTOR3(0, 0, -20);
  f.fScaleStart = 0.04f;
  f.fInitScaleRandomLimit = 0.01f;
  // At this rate a piece of 0.04 shrinks away in about 1.1 seconds, well before its alpha of 0.6
  // would run out at 2.4.
  f.fScaleSpeed = -0.035f;
  f.fAlphaStart = 0.6f;
  f.fAlphaSpeed = -0.25f;
  f.fZSortBias = -16000.0f;
  f.Callback = FoamCallback;

  CLP_TYPE& fa = ParTypes[FOAM_A];
  fa.pModel = foamA;
  fa.InitPosDistribution = CLP_RING;
  fa.vInitPosRandomLimit = JUX::VECTOR3(0, 0, 1);
  fa.fMinPosRandom = 2.0f;
  fa.fMaxPosRandom = 4.0f;
  fa.vStartBaseVel = JUX::VECTOR3(0, -8, 15);
  fa.vInitVelRandomLimit = JUX::VECTOR3(0, 5, 0);
  fa.vStartBaseAccel = JUX::VECTOR3(0, 0, -20);
  fa.fScaleStart = 1.0f;
  fa.fInitScaleRandomLimit = 0.15f;
  fa.fScaleSpeed = -0.85f;
  fa.fAlphaStart = 0.75f;
  fa.fAlphaSpeed = -0.75f;
  fa.Callback = FoamCallback;
  fa.fZSortBias = -16000.0f;

  CLP_TYPE& g = ParTypes[FOAMGROUND];
  g.pModel = foam;
  g.InitPosDistribution = CLP_RING;
  g.vInitPosRandomLimit = JUX::VECTOR3(0, 0, 1);
  g.fMinPosRandom = 6.0f;
  g.fMaxPosRandom = 20.0f;
  g.InitVelDistribution = CLP_RADIAL;
  g.vInitVelRandomLimit = JUX::VECTOR3(1, 2, 0);
  g.fMinVelRandom = 3.0f;
  g.fMaxVelRandom = 7.0f;
  g.fScaleStart = 0.05f;
  g.fInitScaleRandomLimit = 0.015f;
  g.fScaleSpeed = -0.03f;
  g.fAlphaStart = 0.6f;
  g.fAlphaSpeed = -0.5f;
  // No callback is set for this type, so foam on the ground is not cut off by position as FOAM and
  // FOAM_A are.
  g.fZSortBias = -16000.0f;

  CLP_TYPE& tt = ParTypes[TIRETRACK];
  tt.pModel = track;
  tt.fAlphaStart = 0.6f;
  tt.fAlphaSpeed = -0.65f;
  tt.fZSortBias = -13000.0f;

  CLP_TYPE& tw = ParTypes[TIRETRACK_WET];
  tw.pModel = mud;
  tw.fAlphaStart = 1.0f;
  // A wet track lasts longer than a dry one: 1.0 at 0.5 a second takes 2 seconds, against about
  // 0.9 for 0.6 at 0.65.
  tw.fAlphaSpeed = -0.5f;
  tw.fZSortBias = -13000.0f;

  CLP_TYPE& es = ParTypes[ENGINE_SMOKE];
  es.pModel = smoke;
  es.InitPosDistribution = CLP_SPHERE;
  es.fMaxPosRandom = 2.0f;
  es.InitVelDistribution = CLP_SPHERE;
  es.fMaxVelRandom = 10.0f;
  es.fDragMultiplier = 0.99f;
  es.fScaleStart = 0.5f;
  es.fInitScaleRandomLimit = 0.2f;
  // From 0.5 the smoke shrinks to nothing in about 0.1 seconds, before its alpha runs out at 0.25,
  // so the size limits how long a puff is seen.
  es.fScaleSpeed = -5.0f;
  es.fAlphaStart = 1.0f;
  es.fAlphaSpeed = -4.0f;
  es.vInitSpinRandomLimit = JUX::VECTOR3(0, kPi, 0);
  es.vColors[0] = JUX::VECTOR3(1, 0.8078431f, 0.6156863f);
  es.vColors[1] = JUX::VECTOR3(0.9f, 0.7270588f, 0.5541177f);
  es.vColors[2] = JUX::VECTOR3(0.75f, 0.6058824f, 0.4617647f);
  es.fTimeBetweenColors = 0.15f;
  es.bColorShift = 1;
  es.ColorRandomBehaviour = CLP_BRIGHTNESS;
  es.fInitColorRandomLimit = 0.05f;
}

}  // namespace MINIGAME_MG21
