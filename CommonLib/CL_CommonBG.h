// The backdrop shared by the minigame instruction pages and the buy-points
// screen: a 3D door of the board's colour with the prize favour and the
// minigame's icon hanging on it (viewport slot 14), and in front of it
// (slot 15) a marquee sign with chasing bulbs, the sponsor's name and coin,
// the prize texts and the four player cards. When play starts the door opens
// and the camera flies through it. One instance, CL_CommonBG.
#pragma once
#include "CommonLib/CL_GameEnums.h"
#include "CommonLib/CL_TextureAnim.h"
#include "Vorl3d/Vorl3d/AnimControl.h"
#include "Vorl3d/Vorl3d/Object.h"

namespace JUX {
class MATERIALLIST;
class VIEWPORT;
}  // namespace JUX
class CL_HUDCARDQUAD;
class CL_SHADOWFONTSTRING;

enum DOORMODE {
  DOORMODE_NULL = 0,
  DOORMODE_OPENING = 1,
  DOORMODE_CAMERAIN = 2,
  DOORMODE_CLOSING = 3,   // declared; nothing enters it
  DOORMODE_CAMERAOUT = 4, // declared; nothing enters it
};

#define COMMONBG_NUMBULBS 63
#define COMMONBG_NUMBULBSUSED 62
#define COMMONBG_NOTLOADED 999

class CL_COMMONBG : public JUX::OBJECT {
 public:
  CL_COMMONBG();
  ~CL_COMMONBG() override;
  void Move(float dt) override;

  // minigame or MINIGAMEINDEX_NULL, door colour or -1, deck or -1 (the menus'
  // door). The door is loaded only when the deck changed.
  void Init(MINIGAMEINDEX mg, int color, int deck);
  void SetBuyPoints();
  void StartDoorOpen();
  int IsDoorOpening() const { return DoorMode != DOORMODE_NULL; }
  int IsDoorDone() const { return DoorDone; }
  void ShowHudCardQuad(int show);
  void FixText();
  void Stop();
  void FreeTheDoor();

  CL_HUDCARDQUAD* GetHudCardQuad() const { return HUDCardQuad; }
  CL_SHADOWFONTSTRING* GetTitle() const { return fsTitle; }
  CL_SHADOWFONTSTRING* GetText() const { return fsText; }

  unsigned short DoorGMemNum;
  int DoorColor;
  int DoorDeck;
  JUX::MATERIALLIST* DoorMaterial;
  JUX::OBJECT* BGDoor;
  JUX::ANIMCONTROL* acBGDoor;
  float fltDoorStartTime;
  float fltDoorEndTime;
  DOORMODE DoorMode;
  int WaitForDoor;
  int DoorDone;
  JUX::OBJECT* objFavor;
  JUX::ANIMCONTROL* acFavor;
  JUX::OBJECT* objMGIcon;
  JUX::OBJECT* objFavorParent;
  JUX::OBJECT* objMGIconParent;
  float MGIconTime;
  float FavorTime;
  float FavorAnimTime;
  float FavorAnimStartTime;
  float FavorAnimEndTime;
  float ScalePulseTime;
  float ScalePulseSpeed;
  JUX::OBJECT* Marquis;
  CL_TEXTUREANIM TextureAnims[3];  // marquee neon, marquee circle, coin background
  JUX::OBJECT* BulbBeads[COMMONBG_NUMBULBS];
  float BulbChaseTime;
  JUX::OBJECT* Boxes[4];
  JUX::OBJECT* objCoinBG;
  JUX::OBJECT* objCurCoin;
  CL_HUDCARDQUAD* HUDCardQuad;
  JUX::VIEWPORT* Viewport3dPtr;
  JUX::VIEWPORT* Viewport2dPtr;
  CL_SHADOWFONTSTRING* fsSponsorName;
  CL_SHADOWFONTSTRING* fsPresents;
  CL_SHADOWFONTSTRING* fsFirstPrize;
  CL_SHADOWFONTSTRING* fsFavorOwner;
  CL_SHADOWFONTSTRING* fsTitle;
  CL_SHADOWFONTSTRING* fsText;

 private:
  void LoadTheDoor(int deck);
  void FreeHolders();
  void SetLights();
  void SetPrize();
  // The player cards.
  void CreateCards();
  void InitCards();
  void ShowCards(int show);
  void SetCardsForInstructions();
  void SetCardsForBuyPoints();
  void SetCardCredits(int credits);
};

// The centre of player i's box on the buy-points layout (axis 0 x, 1 y);
// 0 for anything out of range.
float GetShellScreenCardCoords(int player, int axis);

// Made in the first step of the staged loading; lives for the whole run.
extern CL_COMMONBG* CL_CommonBG;
