// Minigame MG02, "Zur Aroz": four open freezers, one per player, each with
// four trays of 4 x 4 ice cubes in the colours red, green, blue and clear.
// Players swap cubes between neighbouring trays until every cube is in the
// tray of its colour; a full set banks 500 points and a fresh one is dealt.
// Ninety seconds after the doors' intro, no early end.
#pragma once
#include "CommonLib/CL_MGBaseClass.h"
#include "CommonLib/CL_MGHelpers.h"
#include "MG02/Tables.h"

class CLANIM;
class CLP_EMITTER;

namespace MINIGAME_MG02 {

class DUDE;

class MINIGAME : public MINIGAME_BASE, public MGB_LIVEGAME<MINIGAME> {
 public:
  ~MINIGAME() override;
  void Move(float dt) override;
  void Unload() override;
  void Init() override;
  void GetMinigameSpecificInfo() override;

  // A new layout for the next fill: every colour 16 times, none at home.
  void GenerateBlockColors();
  // The intro is over once the scene's track has played to its end; a scene
  // without a track has no intro to wait on.
  int IntroOver() const;
  // The place of a scene node in the world (the origin for none).
  JUX::VECTOR3 WorldPosition(JUX::OBJECT* node);

  JUX::OBJECT* pScene = nullptr;
  CLANIM* pSceneAnim = nullptr;
  DUDE* pDude[4] = {};
  JUX::NODE* pBlockModel = nullptr;
  int BlockColors[NUM_TRAYS][kTraySize][kTraySize] = {};
  JUX::OBJECT* pHandles[4] = {};
  CLANIM* pHandleAnims[4] = {};
  JUX::OBJECT* pIcon[4] = {};
  JUX::OBJECT* pIconIce[4] = {};
  int bInPrestartAnimation = 0;
  JUX::OBJECT* pFaces[4] = {};
  float fDoorSoundTimer = 0.0f;
  JUX::OBJECT* pIceCoils[4] = {};
  float fIceCoilAlpha[4] = {};
  float fIceCoilTimer = 0.0f;
  CLP_EMITTER* pFogBlower[kNumEmitters] = {};
  // The prototypes the boards clone, by archive member (null when missing).
  JUX::NODE* pProto[BMG02_NUMBEROF] = {};

 private:
  JUX::NODE* Prototype(int member);
  JUX::OBJECT* Under(const char* dummy, int member);
  void BuildPlayer(int p);
  void BuildFog();
  void ApplyFrost(int p);
};

}  // namespace MINIGAME_MG02
