// Minigame MG19, "Vadevave": the four players are the balls of one pinball
// table seen from above. They roll down the table, steer a little with the
// stick and score on its kickers (1), round bumpers (4), spinners (4 a
// turn), drop targets (4, 8, 12, 16 as a set goes down), gates (5, and 50
// for the third), the siren hole (20) and the vortex (75). A ball caught in
// a side kicker gives its player the two flippers. Ninety seconds on the
// clock; the targets, bumpers and holes set off light shows.
#pragma once
#include "CommonLib/CL_MGBaseClass.h"
#include "CommonLib/CL_MGHelpers.h"
#include "MG19/Tables.h"

class CLANIM;
class CLP_PARTICLE;

namespace MINIGAME_MG19 {

class BUMPER;
class DUDE;
class FLIPPER;
class HOTSPOT;
class SPINNER;
class TARGET;

class MINIGAME : public MINIGAME_BASE, public MGB_LIVEGAME<MINIGAME> {
 public:
  ~MINIGAME() override;
  void Move(float dt) override;
  void Init() override;
  void GetMinigameSpecificInfo() override;

  // Points to a player with a pop-up of the same value at pos.
  void Score(int player, int points, JUX::VECTOR3 pos);
  // A sound panned by the x it is made at.
  void PlayAt(int id, float x);

  JUX::OBJECT* pScene = nullptr;
  JUX::NODE* pFlipperModel = nullptr;
  JUX::NODE* pSceneCollision = nullptr;
  JUX::NODE* pBumperModels[BT_NUM_TYPES] = {};
  JUX::NODE* pSpinnerModel = nullptr;
  JUX::NODE* pTargetModels[TT_NUM_TYPES] = {};
  JUX::NODE* pHotSpotModel = nullptr;
  JUX::NODE* pShadowModel = nullptr;
  DUDE* pDude[kPlayers] = {};
  JUX::NODE* pSirenModel = nullptr;
  JUX::NODE* pPlayerRingModel[kPlayers] = {};
  FLIPPER* pFlipper[kFlippers] = {};
  BUMPER* pBumper[kBumpers] = {};
  SPINNER* pSpinner[kSpinners] = {};
  TARGET* pTarget[kTargets] = {};
  HOTSPOT* pHotSpot[kHotSpots] = {};
  int iFlipperPerson = -1;
  JUX::OBJECT* pGateLight[kGates] = {};
  int iGateActive[kGates] = {-1, -1, -1};
  JUX::OBJECT* pLeftLight[4] = {};
  float fLeftStrobeTimer = 0.0f;
  JUX::VECTOR3 vLeftLightColor[4];
  float fLeftBrightTime = 0.0f;
  int iLeftActive = -1;
  JUX::OBJECT* pRightLight[4] = {};
  float fRightStrobeTimer = 0.0f;
  JUX::VECTOR3 vRightLightColor[4];
  float fRightBrightTime = 0.0f;
  int iRightActive = -1;
  JUX::OBJECT* pNoteLight[4] = {};
  float fNoteRot[4] = {};
  float fNoteSpeed[4] = {};
  float fNoteDanceTimer = 0.0f;
  JUX::OBJECT* pCenterLight[4] = {};
  JUX::OBJECT* pCenterLightRot = nullptr;
  float fCenterRotSpeed = 0.0f;
  float fCenterLightTimer = 0.0f;
  JUX::VECTOR3 vForcePosition;
  float fForceActive = 0.0f;
  float fNewLayer = 0.0f;
  int iColor = 0;
  JUX::OBJECT* pSiren = nullptr;
  JUX::OBJECT* pSirenGlow = nullptr;
  CLANIM* pSirenAnim = nullptr;
  int bSirenActive = 0;
  JUX::OBJECT* pSpeakerLight[2] = {};
  float fSpeakerLightTimer[2] = {};
  JUX::OBJECT* pBlinkyLight[2] = {};
  float fBlinkyScroll[2] = {};
  JUX::OBJECT* pFlameLight = nullptr;
  float fFlameScroll = 0.0f;
  int bFlameLightOn = 0;
  JUX::OBJECT* pSun = nullptr;

  // The light shows, the siren and the force field for one frame (the part
  // of Move after the balls and the elements).
  void MoveShows(float dt);

 private:
  void InitTable();
  void InitElements();
  void InitLights();
  void InitSiren();
  void InitParticles();
  void MoveStrobe(JUX::OBJECT* const* lights, const JUX::VECTOR3* colours, float* strobe, float* bright, int* active,
                  float dt);
  void MoveNotes(float dt);
  void MoveCenter(float dt);
  void MoveLights(float dt);
  void MoveForceField(float dt);
};

// The force field's rings: they shrink as they rise and vanish above 45.
void ForceCallback(CLP_PARTICLE* particle, float dt);

}  // namespace MINIGAME_MG19
