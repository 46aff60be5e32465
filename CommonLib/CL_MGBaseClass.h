// The base of every minigame. It owns what all thirty share: the play state
// and the game clock, the graphics and sound archives, the viewports, cameras
// and scene roots of one of eight screen layouts, the lights, one particle
// pool with its managers and pop-up scores, the voice reactions of the
// leading and the last player, and the calls through which a minigame plays
// sounds, reads and rumbles the pads, scores into the HUD and reads its
// tuning numbers. A minigame reaches the rest of the game only through these,
// the HUD's scores, the controller and audio managers, the particles and the
// engine.
//
// Life: CreateMinigame, Load, the virtual Init (the minigame's scene), Start,
// a Move per frame (every minigame first calls UpdateGameState), IsDone
// polled by the owner, then the virtual Unload and Delete. The game state
// drives it (CL_GAMEINFO::LoadMinigame and its siblings) and keeps the one
// live minigame in pMinigame.
#pragma once
#include "CommonLib/CL_ControllerManager.h"
#include "CommonLib/CL_GameEnums.h"
#include "CommonLib/CL_AssetEnums.h"
#include "Sdk/types.h"
#include "Vorl3d/Vorl3d/Node.h"
#include "Vorl3d/Vorl3d/Object.h"
#include "Vorl3d/Vorl3d/Vector.h"
#include "Vorl3d/Vorl3d/VORLLib.h"

namespace JUX {
class MATERIALLIST;
class CAMERA;
class VIEWPORT;
class LIGHTNODE;
struct LIGHTDATA;
}  // namespace JUX
class CLP_POOL;
class CLP_MANAGER;
class POPUPSCOREMANAGER;
struct CLP_TYPE;
class CLP_PARTICLE;

enum MGB_STATE {
  MGB_STATE_LOADED = 0,
  MGB_STATE_PRESTART = 1,  // never set by the framework; free for a minigame's own lead-in
  MGB_STATE_PLAYING = 2,
  MGB_STATE_DONE = 3,
  MGB_STATE_WAITDONE = 4,  // the clock has run out; done two seconds later
};

enum MGB_VIEWPORTSTYLE {
  MGB_VIEWPORTSTYLE_FULLSCREEN_ONE_ROOT = 0,
  MGB_VIEWPORTSTYLE_FULLSCREEN_FOUR_ROOTS = 1,
  MGB_VIEWPORTSTYLE_SPLITSCREEN_ONE_ROOT = 2,
  MGB_VIEWPORTSTYLE_SPLITSCREEN_FOUR_ROOTS = 3,
  MGB_VIEWPORTSTYLE_SPLITSCREEN_ONE_ROOT_HORIZONTAL = 4,
  MGB_VIEWPORTSTYLE_SPLITSCREEN_ONE_ROOT_VERTICAL = 5,
  MGB_VIEWPORTSTYLE_SPLITSCREEN_TWO_ROOTS_HORIZONTAL = 6,
  MGB_VIEWPORTSTYLE_SPLITSCREEN_TWO_ROOTS_VERTICAL = 7,
  MGB_VIEWPORTSTYLE_NUMBEROF = 8,
};

// A viewport rectangle in the 640 by 480 units centred on the origin.
struct T_VIEWPORTDIMENSIONS {
  float left_limit, right_limit, top_limit, bottom_limit;
};

extern const T_VIEWPORTDIMENSIONS viewport_basic[1];
extern const T_VIEWPORTDIMENSIONS viewports_4_quad[4];
extern const T_VIEWPORTDIMENSIONS viewports_2_vert[2];  // left and right halves
extern const T_VIEWPORTDIMENSIONS viewports_2_hort[2];  // top and bottom halves

#define MGB_NUMPLAYERS 4
#define MGB_NUMSOUNDTIMERS 100
#define MGB_MAXOMNILIGHTS 4
#define MGB_POOLSIZE 1500

// What Load reports. Anything but MGB_LOAD_OK leaves the minigame in the DONE
// state with whatever was built still releasable by Unload.
enum MGB_LOADRESULT {
  MGB_LOAD_OK = 1,
  MGB_LOAD_NOGRAPHICS = 0,     // the graphics archive did not open
  MGB_LOAD_NOSOUND = -1,       // the sound archive did not open
  MGB_LOAD_NOMATERIALS = -2,   // the graphics archive has no readable material list
};

class MINIGAME_BASE : public JUX::NODE {
 public:
  // The node's own construction; every field's value comes from Load (they
  // start zeroed so that an object that never loaded is still safe to delete).
  MINIGAME_BASE();
  ~MINIGAME_BASE() override;
  void Move(float dt) override {}

  // Added after the node's operations, in this order.
  virtual void Unload();
  virtual void Init() {}
  virtual void GetMinigameSpecificInfo() {}

  // Builds everything: defaults, the minigame's own settings, lights, the
  // layout, both archives. MGB_LOAD_OK, or the archive that failed.
  int Load();
  void Start();
  int IsDone() const { return eState == MGB_STATE_DONE; }
  // The clock and the play state; every minigame calls it first in Move.
  void UpdateGameState(float dt);

  // ---- Models of the graphics archive (member = archive enum value + 1);
  // null when the member cannot be read or the archive is not open.
  JUX::NODE* LoadModel(int member, int shared);
  JUX::OBJECT* LoadObject(int member, int shared);

  // ---- Sounds of the sound archive by member id. PlaySound drops a repeat of
  // the same id within fMinTimeDelay (returns -1). In mono both gains are 1.
  int PlaySound(int id, float left, float right);
  int PlaySoundOverride(int id, float left, float right);
  int PlaySoundLoop(int id, float left, float right);
  int PlayStream(int id, float left, float right);
  void StopSound(int key);
  void DoCollEffect(CLP_MANAGER* manager, JUX::VECTOR3 pos, float size, int character, float zbias, float speed);

  // ---- Pads ("player" is 0 to 3); computer players read nothing.
  int GetDudeSeasick(int player);
  JUX::VECTOR3 GetJoystick(int player);
  JUX::VECTOR3 GetJoystick2(int player);
  int GetButtonState(int player, CONTROLLERBUTTON button, MGBUTTONSTATE state);
  int GetButtonStateBasic(int player, CONTROLLERBUTTON button, MGBUTTONSTATE state);
  void SetVibration(int player, int smallMotor, float smallTime, int largeMotor, float largeTime);

  // ---- Scores live in the HUD.
  void SetScore(int player, int score);
  void AddScore(int player, int points);
  int GetScore(int player);
  int GetPlace(int player);    // 0 the leader to 3, -1 for no such player
  int GetWhosInPlace(int place);

  // ---- The minigame's row of the data tables (0.0 outside it).
  float GetParam(int i);
  float GetCamCoord(int i);  // 0..2 the eye, 3..5 the point looked at, 6 the field of view
  float GetLightValue(int i);

  void SetLights();
  // Whether the engine's lights are still the set SetLights made: another
  // screen (the instruction pages, buy points) lights itself in between.
  int LightsAreSet() const;
  void ChangeOmni(int light, const JUX::VECTOR3& position, const JUX::VECTOR3& color, float d1, float i1, float d2,
                  float i2, float d3, float i3);
  void SetFOV(int slot, float fov);
  JUX::OBJECT* GetParticleObject(BPARTMGS which);

  // ---- Fields, in the order the framework keeps them.
  JUX::MATERIALLIST* pMList;
  int iNextReaction;     // 1 the leader's reaction comes next, -1 the last player's
  float fReactionTimer;  // seconds to the next voice reaction
  MGB_VIEWPORTSTYLE eViewportStyle;
  MGB_STATE eState;
  char sVorlFilename[32];
  JUX::VORLLib* pVorlLib;
  JUX::VORLProc** pVorlProcs;
  u16 pVorlData;     // group of the graphics
  u16 pVorlTexture;  // member of the material list
  u16 pVorlSound;
  char sVorlSndFilename[32];
  JUX::VORLLib* pVorlSndLib;
  JUX::VORLProc** pVorlSndProcs;
  u16 pVorlAudio;   // group of the resident sounds
  u16 pVorlStream;  // a second sound group made resident by index; 0 none
  int iSecondsLong;
  float fGameTimer;  // seconds left, counting down
  float fPrestartTimer;
  float fShadowZHeight;
  float fShadowAlpha;
  float bPlayReactions;  // voice reactions play while not 0.0
  int bShowHudScores;    // the HUD shows the four scores; a minigame that draws its own clears it
  int iPartTestCounter, iPartTestCounter2;
  float fNearClips[MGB_NUMPLAYERS];
  float fFarClips[MGB_NUMPLAYERS];
  JUX::VECTOR4 FogColor;      // the clear colour of each viewport and the fog's
  float fFogNear, fFogFar;    // fog is on only when fFogNear is not 1.0
  float fDeadzone;
  float fMinTimeDelay;
  int iNumDirectionals;
  u64 iSoundTimers[MGB_NUMSOUNDTIMERS];  // time-base tick of each id's last play
  int iNumOmniLights;
  JUX::CAMERA* pCameras[MGB_NUMPLAYERS];
  JUX::VIEWPORT* pViewports[MGB_NUMPLAYERS];
  JUX::NODE* pRoots[MGB_NUMPLAYERS];    // the game world of each view
  JUX::NODE* pExRoots[MGB_NUMPLAYERS];  // overlays drawn after each world root
  JUX::NODE* pDummy;                    // never drawn: model prototypes and locators
  int bPlayerIsHuman[MGB_NUMPLAYERS];
  int iCharacter[MGB_NUMPLAYERS];
  JUX::OBJECT* pDivider;
  JUX::OBJECT* pCorners[MGB_NUMPLAYERS];
  CLP_POOL* pPool;
  CLP_MANAGER* pParticles[MGB_NUMPLAYERS];
  POPUPSCOREMANAGER* pPopUpScoreManager[MGB_NUMPLAYERS];
  JUX::LIGHTNODE* pLightNodes[MGB_NUMPLAYERS];
  JUX::LIGHTDATA* pOmniLights[MGB_MAXOMNILIGHTS];

 private:
  void BuildLayout();
  void MakeViewport(int slot, const T_VIEWPORTDIMENSIONS& r);
  void MakeManagers(int root);
  void AttachDivider(BCOMMON model, const char* format, int keepCorners);
  int PlayResident(int id, float left, float right, int loop);
  JUX::VECTOR3 Stick(float x, float y);
  void RankPlayers(int* who);

  u32 iLightSet;  // the engine's light set SetLights made (JUX::LIGHT::Generation)
};

// The one live minigame; null when there is none.
extern MINIGAME_BASE* pMinigame;

// A new minigame of index 0 to 29 (nothing of the base is set); null for any
// other index.
MINIGAME_BASE* CreateMinigame(int index);
