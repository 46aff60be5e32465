// Minigame MG29, "Vaveva Zed": each player stands at a lever and a button
// before a wheel of five light sockets. The stick turns the wheel by one
// socket; the button starts the active socket's light cycling through five
// numbered colours and a wildcard draw, and stops it. Five sockets that match
// (the numbered lights all alike, wildcards fitting anything) complete the
// wheel: it scores its lights, times its multiplier, plus a timing bonus, and
// gets fresh lights. BOMB resets your own wheel, BLAST the best opponent's,
// SWAP trades lights with it. Ninety seconds on the clock, fog on the
// platforms, a coloured light and beam at each wheel's pointer.
#pragma once
#include "CommonLib/CL_MGBaseClass.h"
#include "CommonLib/CL_MGHelpers.h"
#include "MG29/Tables.h"

class CLANIM;
class CLP_EMITTER;
class CLP_MANAGER;
class CLP_PARTICLE;

namespace MINIGAME_MG29 {

class CButton;
class CLightCone;
class CWheel;
class DUDE;

// Set-ups: whether one would be complete at once, and a random one (redrawn
// while it is, ten draws at most).
int WheelSetupTooGood(const sWheelSetup* setup);
void RandomizeWheelSetup(sWheelSetup* setup);
// Fog: which quarter of the platforms a particle is over (1 right and up, 2
// left and down, 3 right and down, else 0), and its step.
int DetermineParticleIndex(CLP_PARTICLE* p);
void FogCallback(CLP_PARTICLE* p, float dt);

class MINIGAME : public MINIGAME_BASE, public MGB_LIVEGAME<MINIGAME> {
 public:
  ~MINIGAME() override;
  void Move(float dt) override;
  void Init() override;
  void GetMinigameSpecificInfo() override;

  void InitializeWheelSetups(int randomize);
  // The best valid wheel (by EvaluateForBestScore) other than `exclude`, one
  // of the best at random; null when none is valid.
  CWheel* EvaluateAllWheelsForBestScore(int exclude, int withTime);
  // The tuning numbers from the game's row.
  void ReadTuning();

  JUX::OBJECT* pScene = nullptr;
  DUDE* pDude[kWheels] = {};
  JUX::NODE* mpWheelData = nullptr;
  JUX::NODE* mpButtonData = nullptr;
  JUX::NODE* mpTargetData = nullptr;
  JUX::NODE* mpLightConeData = nullptr;
  JUX::NODE* mpFxFlash = nullptr;
  JUX::NODE* mpLightData[MAX_MG29LIGHTS] = {};
  sWheelSetup mWheelSetups[kNumSetups] = {};
  CWheel* mpWheel[kWheels] = {};
  CButton* mpButton[kWheels] = {};
  CLightCone* mpLightCone[kWheels] = {};
  int bInPrestartAnimation = 0;
  CLANIM* pSceneAnim = nullptr;
  CLP_EMITTER* pFogBlower[kWheels] = {};
  CLP_MANAGER* pTempParticles = nullptr;
  CLP_MANAGER* pGhostParticles = nullptr;

 private:
  void InitPlayers();
  void InitWheels();
  void InitScoreTexts();
  void InitProps();
  void InitFog();
  void InitGhosts();
  JUX::OBJECT* PosedNode(const char* format, int i);
};

}  // namespace MINIGAME_MG29
