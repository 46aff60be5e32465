/*
 * Gives minigames their common frame: views and scene roots, lights, archives, the game clock,
 * scores, sounds and pad input. Load sets defaults, lets GetMinigameSpecificInfo change them, and
 * only then builds lights, layout and archives from them; Start begins play, UpdateGameState runs
 * once per frame, and Unload tears down in a fixed order. eState moves from loaded to playing, to
 * a short wait once the clock has run out, and then to done; a failed Load goes straight to done.
 * Scores are kept by the HUD, and camera, light and parameter values come from CL_GameInfo's
 * tables for the current minigame.
 */
#include "CommonLib/CL_MGBaseClass.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "CommonLib/CL_Anim.h"
#include "CommonLib/CL_AssetManager.h"
#include "CommonLib/CL_AudioManager.h"
#include "CommonLib/CL_Emitters.h"
#include "CommonLib/CL_FileLoader.h"
#include "Vorl3d/GCNVorl3D/VORLInit.h"
#include "CommonLib/CL_GameInfo.h"
#include "CommonLib/CL_Helpers.h"
#include "CommonLib/CL_Particles.h"
#include "CommonLib/CL_ViewportManager.h"
#include "CommonLib/CL_MGBaseHud.h"
#include "Vorl3d/Vorl3d/Camera.h"
#include "Vorl3d/Vorl3d/Light.h"
#include "Vorl3d/Vorl3d/MaterialList.h"
#include "Vorl3d/Vorl3d/Model.h"
#include "Vorl3d/Vorl3d/Random.h"
#include "Vorl3d/Vorl3d/Timer.h"
#include "Vorl3d/Vorl3d/Viewport.h"

MINIGAME_BASE* pMinigame = nullptr;

// Each row is left, right, top, bottom, in a 640 by 480 space centred on 0 with the top at -240. A
// row's index is also the viewport slot it is used for.
const T_VIEWPORTDIMENSIONS viewport_basic[1] = {{-320, 320, -240, 240}};
const T_VIEWPORTDIMENSIONS viewports_4_quad[4] = {
    {-320, 0, -240, 0}, {0, 320, -240, 0}, {-320, 0, 0, 240}, {0, 320, 0, 240}};
const T_VIEWPORTDIMENSIONS viewports_2_vert[2] = {{-320, 0, -240, 240}, {0, 320, -240, 240}};
const T_VIEWPORTDIMENSIONS viewports_2_hort[2] = {{-320, 320, -240, 0}, {-320, 320, 0, 240}};

namespace {

constexpr int kNumCamCoords = 7;
// Ambient colour takes values 0 to 2 and each directional light six more, so the default two
// lights end at index 14.
constexpr int kNumLightValues = 16;
constexpr int kNumParms = 32;

// A missing row or an index outside it reads as 0, so callers need no checks of their own.
float RowValue(const float* row, int i, int n) { return row && i >= 0 && i < n ? row[i] : 0.0f; }

bool ValidPlayer(int p) { return p >= 0 && p < MGB_NUMPLAYERS; }

// Rescales one stick axis past the dead zone, so the zone's edge maps to 0 and
// full tilt stays at full tilt.
float DeadZoneAxis(float a, float zone) {
  // With a zone of 0.2, a tilt of 0.1 gives 0, 0.6 gives (0.6 - 0.2) / 0.8 = 0.5, and -0.6 gives
  // -0.5.
  if (std::fabs(a) < zone) return 0.0f;
  float div = 1.0f - zone;
  // A zone of 1 leaves no usable range and would divide by zero.
  if (std::fabs(div) < 0.000001f) return 0.0f;
  return a > 0.0f ? (a - zone) / div : (a + zone) / div;
}

}  // namespace

// Only clears the fields; the working defaults, such as 60 seconds and two directional lights, are
// set in Load.
MINIGAME_BASE::MINIGAME_BASE()
    : pMList(nullptr),
      iNextReaction(0),
      fReactionTimer(0),
      eViewportStyle(MGB_VIEWPORTSTYLE_FULLSCREEN_ONE_ROOT),
      eState(MGB_STATE_LOADED),
      sVorlFilename{},
      pVorlLib(nullptr),
      pVorlProcs(nullptr),
      pVorlData(0),
      pVorlTexture(0),
      pVorlSound(0),
      sVorlSndFilename{},
      pVorlSndLib(nullptr),
      pVorlSndProcs(nullptr),
      pVorlAudio(0),
      pVorlStream(0),
      iSecondsLong(0),
      fGameTimer(0),
      fPrestartTimer(0),
      fShadowZHeight(0),
      fShadowAlpha(0),
      bPlayReactions(0),
      bShowHudScores(0),
      iPartTestCounter(0),
      iPartTestCounter2(0),
      fNearClips{},
      fFarClips{},
      FogColor(0, 0, 0, 0),
      fFogNear(0),
      fFogFar(0),
      fDeadzone(0),
      fMinTimeDelay(0),
      iNumDirectionals(0),
      iSoundTimers{},
      iNumOmniLights(0),
      pCameras{},
      pViewports{},
      pRoots{},
      pExRoots{},
      pDummy(nullptr),
      bPlayerIsHuman{},
      iCharacter{},
      pDivider(nullptr),
      pCorners{},
      pPool(nullptr),
      pParticles{},
      pPopUpScoreManager{},
      pLightNodes{},
      pOmniLights{},
      iLightSet(0) {}

// Frees nothing. The pool, views and archives are given back by Unload, which has to run before
// the object is deleted.
MINIGAME_BASE::~MINIGAME_BASE() {}

// ---------------------------------------------------------------- life cycle

int MINIGAME_BASE::Load() {
  // 1. The sticks' dead zone.
  fDeadzone = 0.2f;
  if (CL_ControllerManager) {
    CL_ControllerManager->SetJoystickDeadZonesLR(0.2f);
    CL_ControllerManager->SetJoystickDeadZonesUD(0.2f);
  }
  // 2. Defaults the minigame may change in GetMinigameSpecificInfo.
  for (int i = 0; i < MGB_NUMPLAYERS; ++i) {
    // These pointers are overwritten without being freed, so a minigame that is already loaded
    // must go through Unload before Load is called again.
    pRoots[i] = pExRoots[i] = nullptr;
    pCameras[i] = nullptr;
    pViewports[i] = nullptr;
    pParticles[i] = nullptr;
    pPopUpScoreManager[i] = nullptr;
    pLightNodes[i] = nullptr;
    pCorners[i] = nullptr;
    fNearClips[i] = 1.0f;
    fFarClips[i] = 1000.0f;
  }
  for (JUX::LIGHTDATA*& l : pOmniLights) l = nullptr;
  FogColor = JUX::VECTOR4(0, 0, 0, 1);
  // A near value of exactly 1 means no fog: MakeViewport sets up fog only when the minigame has
  // changed it.
  fFogNear = fFogFar = 1.0f;
  iNumDirectionals = 2;
  iSecondsLong = 60;
  fShadowZHeight = 0.0f;
  fShadowAlpha = 0.75f;
  fMinTimeDelay = 0.15f;
  bPlayReactions = 1.0f;
  bShowHudScores = 1;
  iPartTestCounter = iPartTestCounter2 = 0;
  iNumOmniLights = 0;
  pDivider = nullptr;
  for (u64& t : iSoundTimers) t = 0;
  pVorlStream = 0;
  pMList = nullptr;
  pDummy = nullptr;
  pPool = nullptr;
  // 3. A new game starts from nothing on the HUD.
  MGHud_ResetScores();
  // 4. Who plays.
  for (int i = 0; i < MGB_NUMPLAYERS; ++i) {
    // Without game info, player i simply gets character i.
    iCharacter[i] = CL_GameInfo ? CL_GameInfo->CharIx[i] : i;
    bPlayerIsHuman[i] = CL_ControllerManager ? CL_ControllerManager->GetIsHuman(i) : 0;
  }
  // 5. The minigame's own settings.
  GetMinigameSpecificInfo();
  // 6, 7. The clock.
  if (CL_GameInfo && CL_GameInfo->PlayState == PLAYSTATE_MINIGAMES) {
    // Applied after GetMinigameSpecificInfo, so five-minute mode overrides the length the minigame
    // chose. The index is checked because it selects an entry of the mode array.
    int mg = CL_GameInfo->mgiCurMinigame;
    if (mg >= 0 && mg < MINIGAMEINDEX_NUMBEROF && CL_GameInfo->PlayFiveMinutesMode[mg]) iSecondsLong = 300;
  }
  // The clock counts down from here in seconds; UpdateGameState also compares it with iSecondsLong
  // to find half time.
  fGameTimer = static_cast<float>(iSecondsLong);
  // 8, 9.
  SetLights();
  pDummy = new JUX::NODE;
  pDummy->SetNodeFlags(JUX::NODEFLAG_HIDDEN);
  // Has to exist before the layout is built, because MakeManagers hands it to each particle
  // manager.
  pPool = new CLP_POOL(MGB_POOLSIZE);
  // 10.
  BuildLayout();

  // 11. The graphics archive. A minigame that cannot read its archives cannot
  // be played: it reports which one failed and stands as done, so that the
  // caller unloads it and the game goes on.
  int result = MGB_LOAD_OK;
  char name[sizeof sVorlFilename + 1];
  std::snprintf(name, sizeof name, "%s", sVorlFilename);
  if (!OpenNeededVorlLib(&pVorlLib, pVorlProcs, name, "minigame")) {
    pVorlLib = nullptr;
    result = MGB_LOAD_NOGRAPHICS;
  } else {
    // Unload frees this group with the same arguments before it closes the archive.
    JUX::GetVORLGroup(pVorlLib, pVorlData, 33);
    pMList = new JUX::MATERIALLIST(pVorlLib, pVorlTexture);
    if (!pMList->IsLoaded()) {
      // The archive is on the disc but its first member cannot be read: the
      // minigame cannot draw anything, as with an archive that does not open.
      char text[160];
      std::snprintf(text, sizeof text, "archive %s.vrq: member %d (the material list) is missing or damaged\n", name,
                    pVorlTexture);
      FatalErrorMsg(text);
    }
  }
  // 12. The sound archive.
  std::snprintf(name, sizeof name, "%s", sVorlSndFilename);
  if (!JUX::OpenVORLLib(&pVorlSndLib, pVorlSndProcs, GetFullPathForVorlFiles(name))) {
    std::fprintf(stderr, "minigame: archive %s.vrq does not open; the minigame is silent\n", name);
    pVorlSndLib = nullptr;
    // A graphics failure found earlier takes precedence over a sound failure.
    if (result == MGB_LOAD_OK) result = MGB_LOAD_NOSOUND;
  } else if (!(CL_GameInfo && CL_GameInfo->NoAudio)) {
    Audio_LoadSoundGroup(pVorlSndLib, static_cast<unsigned short>(pVorlAudio), 2, "minigame");
    // A stream group of 0 means the minigame has none; Unload makes the same test before freeing
    // it.
    if (pVorlStream != 0) JUX::GetGroupIndex(pVorlSndLib, pVorlStream);
  }
  // 13.
  eState = result == MGB_LOAD_OK ? MGB_STATE_LOADED : MGB_STATE_DONE;
  return result;
}

// Creates the view for one slot and fills pViewports and pCameras. Clip distances, fog and shadow
// values are read here, so they must be final before BuildLayout runs. Without a viewport manager
// both entries stay null.
void MINIGAME_BASE::MakeViewport(int slot, const T_VIEWPORTDIMENSIONS& r) {
  CL_VIEWPORTMANAGER* vm = CL_ViewportManager;
  if (!vm) return;
  JUX::VIEWPORT* vp = vm->GetNewViewport(slot, r.left_limit, r.right_limit, r.top_limit, r.bottom_limit,
                                         fNearClips[slot], fFarClips[slot], GetCamCoord(6), 0);
  pViewports[slot] = vp;
  if (vp) {
    vp->BGColor = FogColor;
    if (fFogNear != 1.0f) vp->SetFogLinear(FogColor, fFogNear, fFogFar);
    vp->ShadowZHeight = fShadowZHeight;
    vp->ShadowAlphaLevel = fShadowAlpha;
  }
  JUX::CAMERA* cam = vm->GetViewportCamera(slot);
  pCameras[slot] = cam;
  if (cam) {
    // Every view made here starts from the same table row: values 0 to 2 are the position, 3 to 5
    // the look vector.
    cam->Position = JUX::VECTOR3(GetCamCoord(0), GetCamCoord(1), GetCamCoord(2));
    cam->LookVector = JUX::VECTOR3(GetCamCoord(3), GetCamCoord(4), GetCamCoord(5));
    cam->Type = 1;
  }
  // The minigame moves its roots itself; the viewport walk must not move the
  // other views a second time.
  if (slot > 0) vm->SetFlags(slot, VIEWPORTSLOTFLAG_NOMOVE);
}

// Gives a root its own particle and score pop-up managers. They hang under that root and go away
// with its tree, so Unload only clears the pointers. The managers all draw on the one shared pool.
void MINIGAME_BASE::MakeManagers(int root) {
  if (!pRoots[root]) return;
  pParticles[root] = new CLP_MANAGER(pPool);
  pPopUpScoreManager[root] = new POPUPSCOREMANAGER;
  *pRoots[root] += pParticles[root];
  *pRoots[root] += pPopUpScoreManager[root];
}

void MINIGAME_BASE::AttachDivider(BCOMMON model, const char* format, int keepCorners) {
  pDivider = CL_AssetManager ? CL_AssetManager->GetAssetObject(model) : nullptr;
  if (!pDivider) return;
  // Node names count from 1 and players from 0: with "p%d", node "p1" takes the colour of
  // iCharacter[0]. Names the model does not contain are skipped, so a divider may have fewer than
  // four.
  for (int n = 1; n <= MGB_NUMPLAYERS; ++n) {
    char nodeName[16];
    std::snprintf(nodeName, sizeof nodeName, format, n);
    JUX::NODE* node = pDivider->FindName(nodeName);
    if (!node) continue;
    SetObjectToCharacterColor(node, iCharacter[n - 1]);
    // The corners point into the divider model and are valid only as long as it exists.
    if (keepCorners)
      pCorners[n - 1] = static_cast<JUX::OBJECT*>(JUX::NODE::_DynamicCast(node, &JUX::OBJECT::m_RTTI));
  }
  MGHud_AddObjectBehindScores(pDivider);
}

// Builds the views and scene roots for eViewportStyle, which must be chosen before this runs. In
// the known layouts the roots of view 0 hang under this node, which is put into slot 0 at the end.
// Roots made for other split views go straight into their own slots.
void MINIGAME_BASE::BuildLayout() {
  CL_VIEWPORTMANAGER* vm = CL_ViewportManager;
  auto newRoot = [](u32 flags) {
    JUX::NODE* n = new JUX::NODE;
    n->SetNodeFlags(flags);
    return n;
  };
  auto inSlot = [vm](int slot, JUX::NODE* n) {
    if (vm) vm->AddToViewportScenegraph(slot, n);
  };
  // The split layouts with one world root: the one root is shared by every
  // view through instance wrappers.
  auto oneRootSplit = [&](const T_VIEWPORTDIMENSIONS* rects, int views) {
    // Only pRoots[0] and its managers exist in this layout; pRoots[1] onwards stay null. The
    // overlay roots in pExRoots are separate for each view.
    pRoots[0] = newRoot(JUX::NODEFLAG_MODELROOT);
    pExRoots[0] = newRoot(0);
    *this += pRoots[0];
    *this += pExRoots[0];
    MakeManagers(0);
    for (int i = 0; i < views; ++i) {
      MakeViewport(i, rects[i]);
      // View 0 gets the shared root through this node, so adding it to slot 0 here as well would
      // put it there twice.
      if (i == 0) continue;
      inSlot(i, pRoots[0]);
      pExRoots[i] = newRoot(0);
      inSlot(i, pExRoots[i]);
    }
  };
  // The layouts with a world root per view.
  auto rootPerView = [&](const T_VIEWPORTDIMENSIONS* rects, int views, u32 rootFlags) {
    // Nothing is shared between views here: each has its own world root, overlay root and
    // managers, so an effect spawned in one view's root stays out of the others.
    for (int i = 0; i < views; ++i) {
      MakeViewport(i, rects[i]);
      pRoots[i] = newRoot(rootFlags);
      pExRoots[i] = newRoot(0);
      if (i == 0) {
        *this += pRoots[0];
        *this += pExRoots[0];
      } else {
        inSlot(i, pRoots[i]);
        inSlot(i, pExRoots[i]);
      }
      MakeManagers(i);
    }
  };

  switch (eViewportStyle) {
    case MGB_VIEWPORTSTYLE_FULLSCREEN_ONE_ROOT:
      MakeViewport(0, viewport_basic[0]);
      pRoots[0] = newRoot(0);
      pExRoots[0] = newRoot(0);
      *this += pRoots[0];
      *this += pExRoots[0];
      MakeManagers(0);
      break;
    case MGB_VIEWPORTSTYLE_FULLSCREEN_FOUR_ROOTS:
      MakeViewport(0, viewport_basic[0]);
      for (int i = 0; i < MGB_NUMPLAYERS; ++i) {
        // There is only one view, so roots 1 to 3 start hidden and have to be unhidden to be seen.
        // Only root 0 gets managers.
        pRoots[i] = newRoot(i ? static_cast<u32>(JUX::NODEFLAG_HIDDEN) : 0u);
        pExRoots[i] = newRoot(i ? static_cast<u32>(JUX::NODEFLAG_HIDDEN) : 0u);
        *this += pRoots[i];
        *this += pExRoots[i];
      }
      MakeManagers(0);
      break;
    case MGB_VIEWPORTSTYLE_SPLITSCREEN_ONE_ROOT:
      oneRootSplit(viewports_4_quad, 4);
      AttachDivider(BCOMMON_COMMON_MGDIVIDER, "p%d", 0);
      break;
    case MGB_VIEWPORTSTYLE_SPLITSCREEN_FOUR_ROOTS:
      rootPerView(viewports_4_quad, 4, 0);
      // The only layout that keeps the corner objects; in the others pCorners stays null.
      AttachDivider(BCOMMON_COMMON_MGDIVIDER, "p%d", 1);
      break;
    case MGB_VIEWPORTSTYLE_SPLITSCREEN_ONE_ROOT_HORIZONTAL:
      oneRootSplit(viewports_2_hort, 2);
      break;
    case MGB_VIEWPORTSTYLE_SPLITSCREEN_ONE_ROOT_VERTICAL:
      oneRootSplit(viewports_2_vert, 2);
      AttachDivider(BCOMMON_COMMON_MGDIVIDERHALF, "Player%d", 0);
      break;
    case MGB_VIEWPORTSTYLE_SPLITSCREEN_TWO_ROOTS_HORIZONTAL:
      rootPerView(viewports_2_hort, 2, JUX::NODEFLAG_MODELROOT);
      break;
    case MGB_VIEWPORTSTYLE_SPLITSCREEN_TWO_ROOTS_VERTICAL:
      rootPerView(viewports_2_vert, 2, JUX::NODEFLAG_MODELROOT);
      AttachDivider(BCOMMON_COMMON_MGDIVIDERHALF, "Player%d", 0);
      break;
    default:
      // An unknown layout builds nothing and leaves the node unattached.
      return;
  }
  // Reached only by known layouts. The hidden holder goes into slot 0 too, so that it is released
  // with that slot's tree.
  inSlot(0, this);
  inSlot(0, pDummy);
}

// Starts the clock's use and the music. The first voice reaction comes after 13 seconds plus a
// random part, and iNextReaction = 1 makes it the leader's.
void MINIGAME_BASE::Start() {
  eState = MGB_STATE_PLAYING;
  iNextReaction = 1;
  fReactionTimer = 13.0f + JUX::LooksRandomF(4.0f);
  if (CL_AudioManager && CL_GameInfo) CL_AudioManager->PlayMinigameMusic(CL_GameInfo->mgiCurMinigame);
}

// Undoes Load from the outside in: HUD objects, scene trees, particle pool, audio, then archives.
// Models use the material list and playing sounds use the sound archive, so both must be gone
// before what they rely on is freed.
void MINIGAME_BASE::Unload() {
  CL_VIEWPORTMANAGER* vm = CL_ViewportManager;
  // 1. The divider lives in the HUD.
  if (pDivider) {
    // Taken out of the HUD before deletion, so the HUD never holds a deleted object.
    MGHud_RemoveObjectBehindScores(pDivider);
    pDivider->Delete();
    pDivider = nullptr;
    for (JUX::OBJECT*& c : pCorners) c = nullptr;
  }
  // 2. Hand the world and overlay roots of view 0 to slot 0, which releases
  // them with its tree.
  if (pRoots[0]) *this -= pRoots[0];
  if (pExRoots[0]) *this -= pExRoots[0];
  if (vm) {
    // This node leaves slot 0 before the slot is freed, so that releasing the slot's tree does not
    // reach the minigame object itself.
    vm->RemoveFromViewportScenegraph(0, this);
    if (pRoots[0]) vm->AddToViewportScenegraph(0, pRoots[0]);
    if (pExRoots[0]) vm->AddToViewportScenegraph(0, pExRoots[0]);
  }
  // Only an unknown layout left the never-drawn holder unattached.
  if (pDummy && pDummy->GetRefCount() == 0) {
    pDummy->Delete();
    pDummy = nullptr;
  }
  // 3. The views, with their cameras and trees.
  if (vm) {
    // Every slot a layout can use is freed, whichever layout was built. Clearing the flag undoes
    // what MakeViewport set on slots 1 to 3.
    for (int slot = 0; slot < MGB_NUMPLAYERS; ++slot) {
      vm->FreeViewport(slot);
      if (slot > 0) vm->ClearFlags(slot, VIEWPORTSLOTFLAG_NOMOVE);
    }
  }
  for (int i = 0; i < MGB_NUMPLAYERS; ++i) {
    // Roots 1 to 3 of the full-screen four-root layout still hang under this
    // node and go with it.
    pRoots[i] = nullptr;
    // The objects went with their trees, so these pointers are only forgotten here, not deleted.
    pExRoots[i] = nullptr;
    pCameras[i] = nullptr;
    pViewports[i] = nullptr;
    pParticles[i] = nullptr;
    pPopUpScoreManager[i] = nullptr;
  }
  pDummy = nullptr;  // it went with slot 0's tree
  // 4. The HUD's free texts and clock, and whatever the minigame left behind
  // the scores: its models draw with the material list freed below, so they
  // go first.
  MGHud_HideUserTextsAndClock();
  MGHud_EndMinigame();
  // 5. Every particle manager went with the trees above.
  delete pPool;
  // The pool goes after the managers because they were built on it.
  pPool = nullptr;
  // 6.
  if (CL_AudioManager) CL_AudioManager->KillAllAudio();
  if (CL_ControllerManager)
    for (int pad = 0; pad < MGB_NUMPLAYERS; ++pad) CL_ControllerManager->StopVibration(pad, 0);
  // 7. The archives.
  if (pVorlLib) JUX::FreeVORLGroup(pVorlLib, pVorlData, 33);
  // Playing sounds were stopped above, before their data is freed here.
  if (pVorlSndLib) {
    JUX::FreeVORLGroup(pVorlSndLib, pVorlAudio, 33);
    if (pVorlStream != 0) JUX::FreeVORLGroup(pVorlSndLib, pVorlStream, 33);
  }
  // The material list was read from the graphics archive and is deleted before that archive
  // closes.
  delete pMList;
  pMList = nullptr;
  if (pVorlLib) JUX::CloseVORLLib(&pVorlLib);
  if (pVorlSndLib) JUX::CloseVORLLib(&pVorlSndLib);
  // With a null archive, LoadModel and LoadObject return null from here on.
  pVorlLib = pVorlSndLib = nullptr;
  // The lights belong to gLight; only the pointers to them are dropped.
  for (JUX::LIGHTDATA*& l : pOmniLights) l = nullptr;
}

// Advances the game by one frame. The state tests follow one another instead of excluding each
// other, so the frame that ends play also takes the first step of the wait. With 0.01 left and a
// step of 0.02, the clock goes to -0.01 and then to -0.03 in one call.
void MINIGAME_BASE::UpdateGameState(float dt) {
  CL_GAMEINFO* gi = CL_GameInfo;
  if (eState == MGB_STATE_PLAYING) {
    // From half time on, computer players are no longer seasick.
    if (gi && fGameTimer < iSecondsLong * 0.5f) {
      // In a 60-second game this starts once less than 30 seconds are left. Human players keep the
      // effect.
      for (int i = 0; i < MGB_NUMPLAYERS; ++i)
        if (!bPlayerIsHuman[i]) gi->DudeSeasick[i] = 0;
    }
    if (fGameTimer > 0.0f) fGameTimer -= dt;
    // Tested outside the countdown so that a clock that starts at 0 (or
    // below) still ends the game.
    if (fGameTimer <= 0.0f) eState = MGB_STATE_WAITDONE;
    // Within the last five seconds the reaction timer stands still, so no new voice line starts
    // there.
    if (bPlayReactions != 0.0f && !(fGameTimer >= 0.0f && fGameTimer <= 5.0f)) {
      fReactionTimer -= dt;
      if (fReactionTimer < 0.0f) {
        // 1 stands for a line by the player in first place, -1 for one by the player in last
        // place. The sign flips after each turn, even when no audio manager is there to speak.
        if (CL_AudioManager) {
          if (iNextReaction == 1)
            CL_AudioManager->PlayRandomMGVoiceReaction(GetWhosInPlace(0), 1);
          else
            CL_AudioManager->PlayRandomMGVoiceReaction(GetWhosInPlace(3), iNextReaction);
        }
        // Added to the timer instead of assigned, so the small overshoot below 0 carries over and
        // the average spacing does not drift.
        fReactionTimer += 13.0f + JUX::LooksRandomF(4.0f);
        iNextReaction = -iNextReaction;
      }
    }
  }
  if (eState == MGB_STATE_WAITDONE) {
    // The clock keeps running below 0 and serves as the wait timer: the game counts as done about
    // two seconds after time ran out.
    fGameTimer -= dt;
    if (fGameTimer <= -2.0f) eState = MGB_STATE_DONE;
  }
  // In practice the button cuts the clock to 0.01 and lets the normal countdown end the game on a
  // following frame. The 0.1 limit keeps a press from pushing up a clock that has nearly or
  // already run out.
  if (gi && gi->IsPractice && CL_ControllerManager) {
    CONTROLLERBUTTON pressed = CL_ControllerManager->GetAllButtonsPressed(-1, 1);
    if ((pressed & CONTROLLERBUTTON_PR) && fGameTimer >= 0.1f) fGameTimer = 0.01f;
  }
  // During the closing wait the HUD is given a fixed -1 instead of the falling negative time.
  MGHud_SetTime(fGameTimer >= 0.0f ? fGameTimer : -1.0f);
  if (bShowHudScores) MGHud_ShowScores(iCharacter);
  if (eState == MGB_STATE_PLAYING) {
    // Roots without managers leave null entries, which are skipped.
    for (CLP_MANAGER* m : pParticles)
      if (m) m->Move(dt);
    if (eState == MGB_STATE_PLAYING)
      for (POPUPSCOREMANAGER* m : pPopUpScoreManager)
        if (m) m->Move(dt);
  }
}

// ---------------------------------------------------------------- models

JUX::NODE* MINIGAME_BASE::LoadModel(int member, int shared) {
  // Null before Load has opened the archive and after Unload. Note that the loader takes the
  // opposite of shared.
  if (!pVorlLib) return nullptr;
  JUX::NODE* n = JUX::LoadModelFromVorl(pVorlLib, member, !shared);
  if (!n) ReportMissingMember(pVorlLib, member, "minigame");
  return n;
}

JUX::OBJECT* MINIGAME_BASE::LoadObject(int member, int shared) {
  if (!pVorlLib) return nullptr;
  JUX::NODE* n = JUX::LoadObjectFromVorl(pVorlLib, member, !shared);
  auto* o = static_cast<JUX::OBJECT*>(JUX::NODE::_DynamicCast(n, &JUX::OBJECT::m_RTTI));
  // Reported both when the member is not there and when it does not yield an OBJECT; the caller
  // gets null in either case.
  if (!o) ReportMissingMember(pVorlLib, member, "minigame");
  return o;
}

// ---------------------------------------------------------------- sound

int MINIGAME_BASE::PlayResident(int id, float left, float right, int loop) {
  // The id is narrowed to 16 bits below, so larger ones are refused instead of wrapping to another
  // sound. -1 means that nothing was played.
  if (!CL_AudioManager || id < 0 || id > 0xFFFF) return -1;
  // In mono both sides play at full level, which drops the caller's panning and volume.
  if (!CL_AudioManager->IsStereo) left = right = 1.0f;
  return CL_AudioManager->PlayResidentSound(pVorlSndLib, static_cast<u16>(id), loop, left, right);
}

// Plays a sound unless the same id was started too recently. A dropped call does not renew the
// time stamp, so with the default 0.15 a sound requested every frame is still heard about every
// 0.15 seconds.
int MINIGAME_BASE::PlaySound(int id, float left, float right) {
  if (id < 0) return -1;
  u64 now = JUX::TimerGet();
  // Ids past the throttle table play unthrottled rather than write past it.
  if (id < MGB_NUMSOUNDTIMERS) {
    u64 last = iSoundTimers[id];
    if (last != 0 && JUX::TimerToSeconds(now - last) <= fMinTimeDelay) return -1;
    // 0 means never played, so a clock reading of exactly 0 is stored as 1.
    iSoundTimers[id] = now ? now : 1;
  }
  return PlayResident(id, left, right, 0);
}

// Plays without the throttle test but still records the time, so a PlaySound of the same id
// shortly afterwards is dropped.
int MINIGAME_BASE::PlaySoundOverride(int id, float left, float right) {
  if (id < 0) return -1;
  if (id < MGB_NUMSOUNDTIMERS) {
    u64 now = JUX::TimerGet();
    iSoundTimers[id] = now ? now : 1;
  }
  return PlayResident(id, left, right, 0);
}

// Not throttled. The returned key has to be kept, since StopSound needs it to end the loop.
int MINIGAME_BASE::PlaySoundLoop(int id, float left, float right) { return PlayResident(id, left, right, 1); }

// Goes through PlayVoice, so its key is a voice key and not one of the resident keys StopSound
// passes on.
int MINIGAME_BASE::PlayStream(int id, float left, float right) {
  if (!CL_AudioManager || id < 0 || id > 0xFFFF) return -1;
  if (!CL_AudioManager->IsStereo) left = right = 1.0f;
  return CL_AudioManager->PlayVoice(pVorlSndLib, static_cast<u16>(id), left, right);
}

void MINIGAME_BASE::StopSound(int key) {
  if (CL_AudioManager) CL_AudioManager->StopResidentSound(key);
}

void MINIGAME_BASE::DoCollEffect(CLP_MANAGER* manager, JUX::VECTOR3 pos, float size, int character, float zbias,
                                 float speed) {
  SpawnCollectionEffect(manager, pos, size, character, zbias, speed);
}

// ---------------------------------------------------------------- pads

int MINIGAME_BASE::GetDudeSeasick(int player) { return CL_GameInfo ? CL_GameInfo->GetDudeSeasick(player) : 0; }

// Each axis is treated on its own, so a diagonal can still be longer than 1; the callers cap it.
JUX::VECTOR3 MINIGAME_BASE::Stick(float x, float y) {
  x = DeadZoneAxis(x, fDeadzone);
  y = DeadZoneAxis(y, fDeadzone);
  return JUX::VECTOR3(x, y, 0.0f);
}

// Combines stick and D-pad into one direction of length 1 at most. A pressed D-pad axis replaces
// that stick axis and leaves the other alone. A missing controller manager or an invalid player
// gives zero.
JUX::VECTOR3 MINIGAME_BASE::GetJoystick(int player) {
  CL_CONTROLLERMANAGER* cm = CL_ControllerManager;
  if (!cm || !ValidPlayer(player)) return JUX::VECTOR3(0, 0, 0);
  JUX::VECTOR3 v = Stick(cm->GetJoystickLR(player, 1), cm->GetJoystickUD(player, 1));
  float dx = cm->GetDPadLR(player, 1), dy = cm->GetDPadUD(player, 1);
  if (dx != 0.0f) v.x = dx;
  if (dy != 0.0f) v.y = dy;
  float len = std::sqrt(v.x * v.x + v.y * v.y);
  // Full right and full up together, (1, 1), have length 1.414 and become about (0.707, 0.707), so
  // diagonals are no faster than straight movement. Shorter vectors keep their length.
  if (len > 1.0f) {
    v.x /= len;
    v.y /= len;
  }
  // A seasick player steers in reverse on both axes; the length does not change.
  if (GetDudeSeasick(player)) {
    v.x = -v.x;
    v.y = -v.y;
  }
  return v;
}

// The second stick has the same dead zone and length cap, but no D-pad override and no seasick
// reversal.
JUX::VECTOR3 MINIGAME_BASE::GetJoystick2(int player) {
  CL_CONTROLLERMANAGER* cm = CL_ControllerManager;
  if (!cm || !ValidPlayer(player)) return JUX::VECTOR3(0, 0, 0);
  JUX::VECTOR3 v = Stick(cm->GetJoystick2LR(player, 1), cm->GetJoystick2UD(player, 1));
  float len = std::sqrt(v.x * v.x + v.y * v.y);
  if (len > 1.0f) {
    v.x /= len;
    v.y /= len;
  }
  return v;
}

// Asking for either side button asks for both. Use GetButtonStateBasic where the two must be told
// apart.
int MINIGAME_BASE::GetButtonState(int player, CONTROLLERBUTTON button, MGBUTTONSTATE state) {
  // The two side buttons of the minigames answer for each other.
  if (button & (CONTROLLERBUTTON_MG2 | CONTROLLERBUTTON_MG3))
    button = button | CONTROLLERBUTTON_MG2 | CONTROLLERBUTTON_MG3;
  return GetButtonStateBasic(player, button, state);
}

int MINIGAME_BASE::GetButtonStateBasic(int player, CONTROLLERBUTTON button, MGBUTTONSTATE state) {
  CL_CONTROLLERMANAGER* cm = CL_ControllerManager;
  if (!cm || !ValidPlayer(player)) return 0;
  switch (state) {
    case MGB_BS_PRESSED:
      return cm->GetButtonPressed(button, player, 1);
    case MGB_BS_HELD:
      return cm->GetButtonHeld(button, player, 1);
    case MGB_BS_RELEASED:
      return cm->GetButtonReleased(button, player, 1);
  }
  return 0;
}

void MINIGAME_BASE::SetVibration(int player, int smallMotor, float smallTime, int largeMotor, float largeTime) {
  if (CL_ControllerManager) CL_ControllerManager->SetVibration(player, smallMotor, smallTime, largeMotor, largeTime, 0);
}

// ---------------------------------------------------------------- scores

void MINIGAME_BASE::SetScore(int player, int score) { MGHud_SetScore(player, score); }

void MINIGAME_BASE::AddScore(int player, int points) { MGHud_SetScore(player, MGHud_GetScore(player) + points); }

int MINIGAME_BASE::GetScore(int player) { return MGHud_GetScore(player); }

// A selection sort of the four scores, highest first. It swaps, so among equal
// scores the order is the one the swaps leave.
void MINIGAME_BASE::RankPlayers(int* w) {
  // s is a working copy, so the HUD's scores stay as they are. s and w are swapped together, which
  // keeps each score beside its player.
  int s[MGB_NUMPLAYERS];
  for (int i = 0; i < MGB_NUMPLAYERS; ++i) {
    s[i] = MGHud_GetScore(i);
    w[i] = i;
  }
  for (int i = 0; i < MGB_NUMPLAYERS; ++i) {
    // Example of a tie: scores 5, 5, 9, 2 first swap players 0 and 2, giving the order 2, 1, 0, 3.
    // Player 1 then stands ahead of player 0 although their scores are equal.
    int m = i;
    for (int j = i + 1; j < MGB_NUMPLAYERS; ++j)
      if (s[j] > s[m]) m = j;
    int ts = s[i], tw = w[i];
    s[i] = s[m];
    w[i] = w[m];
    s[m] = ts;
    w[m] = tw;
  }
}

// Places count from 0 for the best. Tied players still get different places, and a player outside
// the range gets -1.
int MINIGAME_BASE::GetPlace(int player) {
  int w[MGB_NUMPLAYERS];
  RankPlayers(w);
  for (int i = 0; i < MGB_NUMPLAYERS; ++i)
    if (w[i] == player) return i;
  return -1;
}

// The inverse of GetPlace, using the same ranking, so the two agree as long as the scores do not
// change between the calls.
int MINIGAME_BASE::GetWhosInPlace(int place) {
  if (!ValidPlayer(place)) return -1;
  int w[MGB_NUMPLAYERS];
  RankPlayers(w);
  return w[place];
}

// ---------------------------------------------------------------- tables, lights, views

static MINIGAMEINDEX CurrentMinigame() { return CL_GameInfo ? CL_GameInfo->mgiCurMinigame : MINIGAMEINDEX_NULL; }

float MINIGAME_BASE::GetParam(int i) {
  return CL_GameInfo ? RowValue(CL_GameInfo->GetMinigameParameters(CurrentMinigame()), i, kNumParms) : 0.0f;
}

float MINIGAME_BASE::GetCamCoord(int i) {
  return CL_GameInfo ? RowValue(CL_GameInfo->GetMinigameCamCoords(CurrentMinigame()), i, kNumCamCoords) : 0.0f;
}

float MINIGAME_BASE::GetLightValue(int i) {
  return CL_GameInfo ? RowValue(CL_GameInfo->GetMinigameLights(CurrentMinigame()), i, kNumLightValues) : 0.0f;
}

// Replaces the whole light set with the current minigame's. iNumDirectionals and iNumOmniLights
// must be set before this runs, which is why Load calls GetMinigameSpecificInfo first.
void MINIGAME_BASE::SetLights() {
  JUX::gLight.Reset();
  if (CL_GameInfo) CL_GameInfo->NumLights = 0;
  JUX::gLight.ModifyAmbientColor(JUX::VECTOR4(GetLightValue(0), GetLightValue(1), GetLightValue(2), 1.0f));
  for (int k = 0; k < iNumDirectionals && CL_GameInfo; ++k) {
    // Light k reads its direction from index 3 + 6k and its colour from 6 + 6k. Light 1 therefore
    // uses 9 to 11 and 12 to 14.
    JUX::VECTOR3 dir(GetLightValue(3 + 6 * k), GetLightValue(4 + 6 * k), GetLightValue(5 + 6 * k));
    JUX::VECTOR3 col(GetLightValue(6 + 6 * k), GetLightValue(7 + 6 * k), GetLightValue(8 + 6 * k));
    CL_GameInfo->AddDirectionalLight(dir, col);
  }
  for (int k = 0; k < MGB_MAXOMNILIGHTS; ++k) pOmniLights[k] = nullptr;
  int omnis = iNumOmniLights < MGB_MAXOMNILIGHTS ? iNumOmniLights : MGB_MAXOMNILIGHTS;
  // Point lights start black at the origin, so they add nothing until ChangeOmni fills them in.
  for (int k = 0; k < omnis; ++k)
    pOmniLights[k] = JUX::gLight.AddOmni(JUX::VECTOR4(0, 0, 0, 1), JUX::VECTOR4(0, 0, 0, 1), 0.0f, 0.1f, 0.0f);
  // Recorded last, as the mark of this light set; LightsAreSet compares against it to see whether
  // the set is still in place.
  iLightSet = JUX::gLight.Generation;
}

int MINIGAME_BASE::LightsAreSet() const { return JUX::gLight.Generation == iLightSet; }

void MINIGAME_BASE::ChangeOmni(int light, const JUX::VECTOR3& position, const JUX::VECTOR3& color, float d1, float i1,
                               float d2, float i2, float d3, float i3) {
  if (light < 0 || light >= MGB_MAXOMNILIGHTS || !pOmniLights[light]) return;
  // Once another screen has reset the lights, the slot is free or that
  // screen's own light: writing there would turn its light into ours.
  if (!LightsAreSet()) return;
  // The fall-off k0 + k1 d + k2 d^2 whose value at each distance dn is 1/in.
  // Equal distances or a zero intensity leave no such curve: the light keeps
  // what it had.
  float denom = (d3 * d3 - d1 * d1) - (d2 + d1) * (d3 - d1);
  // The denominator equals (d3 - d1) * (d3 - d2), so it vanishes when d3 matches either of the
  // others. d2 == d1 is tested separately because it is also a divisor.
  if (i1 == 0.0f || i2 == 0.0f || i3 == 0.0f || d2 == d1 || std::fabs(denom) < 1e-12f) return;
  float a = 1.0f / i1, b = 1.0f / i2, c = 1.0f / i3;
  // For distances 1, 2, 3 with intensities 1, 0.5, 0.25, the targets a, b, c are 1, 2, 4 and denom
  // is 2. That gives k2 = 0.5, k1 = -0.5 and k0 = 1; at distance 3 the curve yields 1 - 1.5 + 4.5
  // = 4, as wanted.
  float k2 = (c - a - (d3 - d1) / (d2 - d1) * (b - a)) / denom;
  float k1 = (b - a - (d2 * d2 - d1 * d1) * k2) / (d2 - d1);
  float k0 = a - d1 * d1 * k2 - d1 * k1;
  pOmniLights[light]->SetOmni(JUX::VECTOR4(position.x, position.y, position.z, 1.0f),
                              JUX::VECTOR4(color.x, color.y, color.z, 1.0f), k0, k1, k2);
}

void MINIGAME_BASE::SetFOV(int slot, float fov) {
  if (!CL_ViewportManager || slot < 0 || slot >= kNumViewportSlots) return;
  if (JUX::VIEWPORT* vp = CL_ViewportManager->ViewportArray[slot]) {
    vp->FOV = fov;
    // The view's matrices depend on the field of view and are rebuilt here so that the new value
    // takes effect.
    vp->SetMatrices();
  }
}

JUX::OBJECT* MINIGAME_BASE::GetParticleObject(BPARTMGS which) {
  if (!CL_AssetManager || which < 0 || which >= BPARTMGS_NUMBEROF) return nullptr;
  // Returns a clone and not the stored asset itself. Null comes back without an asset manager or
  // for an id outside the BPARTMGS range.
  return CL_AssetManager->GetAssetObjectClone(static_cast<BPART>(which));
}
