// Minigame MG18, "Teldor's Burners": four players stand side by side at the
// foot of a wall and shoot fireballs straight up at three rows of drifting
// molecules; a hit molecule explodes and scores for the shooter by its row
// (5 bottom, 10 middle, 25 top) and comes back after a while. A top-row
// molecule sometimes turns into a sub-zero molecule that scores nothing and
// drops freezing bombs; a bomb that touches a player freezes him for a
// second. Sixty seconds on the clock; electric beams run along the rows.
#pragma once
#include "CommonLib/CL_MGBaseClass.h"
#include "CommonLib/CL_MGHelpers.h"
#include "MG18/Tables.h"

class CLANIM;

namespace MINIGAME_MG18 {

class ATOM;
class ATOMBOMB;
class DUDE;
class FIREBALL;

class MINIGAME : public MINIGAME_BASE, public MGB_LIVEGAME<MINIGAME> {
 public:
  ~MINIGAME() override;
  void Move(float dt) override;
  void Init() override;
  void GetMinigameSpecificInfo() override;

  // The molecules row r holds (its tuning number, within the table).
  int AtomsInRow(int r);
  // Plays a sound panned by the x it is made at.
  void PlayAt(int sound, float x);

  JUX::OBJECT* pScene = nullptr;
  JUX::NODE* pBurnerModel = nullptr;
  JUX::NODE* pAtomModels[kRows] = {};
  JUX::NODE* pFireBallModel = nullptr;
  JUX::NODE* pFlameModel = nullptr;
  JUX::NODE* pEmitterModel = nullptr;
  JUX::OBJECT* pAtomBitModels[kRows] = {};
  JUX::OBJECT* pElectricityModels[kRows] = {};
  JUX::NODE* pSpecialAtom = nullptr;
  JUX::NODE* pAtomBombModel = nullptr;
  JUX::NODE* pBlueGlowModel = nullptr;
  DUDE* pDude[4] = {};
  ATOM* pAtoms[kRows][kMaxAtoms] = {};
  MGB_PROPPOOL<ATOMBOMB, kNumBombs> pAtomBomb;
  JUX::OBJECT* pEmitters[kNumEmitters] = {};
  JUX::OBJECT* pElectricity[kRows] = {};
  JUX::OBJECT* pElectricityAVI[kRows] = {};
  CLANIM* pEmitterAnims[kNumEmitters] = {};
  MGB_PROPPOOL<FIREBALL, kNumFireballs> pFireballs;
  CLANIM* pSceneAnim = nullptr;
  int bActiveSpecial = 0;
  int iActiveBombs = 0;
  // The scroll of each beam's texture.
  float fBeamScroll[kRows] = {};

 private:
  void InitEmitters();
  void InitBeams();
  void InitParticles();
};

}  // namespace MINIGAME_MG18
