/*
 * Keeps the state shared by the whole game and starts the managers that work on it. The full
 * constructor sets defaults, then creates the controllers, fonts, high scores, shared quads and
 * viewports; Init afterwards runs the remaining load steps and clears the board game figures. The
 * rest changes or reads that state: pausing, board lights, unlockables, names, and the figures
 * gathered during a board game. Table lookups are passed on to the data functions.
 */
#include "CommonLib/CL_GameInfo.h"

#include <cmath>
#include <cstdio>

#include "CommonLib/CL_ControllerManager.h"
#include "CommonLib/CL_DataMinigames.h"
#include "CommonLib/CL_DataParms.h"
#include "CommonLib/CL_DataStringIds.h"
#include "CommonLib/CL_DataStrings.h"
#include "CommonLib/CL_FileLoader.h"
#include "CommonLib/CL_FontManager.h"
#include "CommonLib/CL_GameData.h"
#include "CommonLib/CL_GameManagers.h"
#include "CommonLib/CL_ViewportManager.h"
#include "Vorl3d/Vorl3d/Light.h"
#include "Vorl3d/Vorl3d/MaterialList.h"
#include "Vorl3d/Vorl3d/Model.h"
#include "Vorl3d/Vorl3d/Object.h"
#include "Vorl3d/Vorl3d/VORLLib.h"
#include "Vrq/GCN/VrqDescriptors.h"

CL_GAMEINFO* CL_GameInfo = nullptr;

namespace {

// Members of the start-up archive (member 0 is its material list).
enum BSTART {
  // These count from the first object, so LoadStartObject adds 1 to step over the material list.
  BSTART_DATA_WHITEQUAD = 0,
  BSTART_DATA_WHITEQUADDECAL = 1,
  BSTART_DATA_BG = 2,
};

constexpr float kHalfPi = 1.5707963f;

// Loads one start-up object that lives as long as the program; null (and a
// message) when the member is missing or is not an object.
JUX::OBJECT* LoadStartObject(int which, unsigned int flags, float rotateX) {
  JUX::NODE* model = JUX::LoadModelFromVorl(BStart_Ptr, which + 1, 1);
  // The cast is checked at run time because the archive decides the node's type. A node of another
  // type is deleted here, as nobody else holds it.
  auto* object = model ? static_cast<JUX::OBJECT*>(JUX::NODE::_DynamicCast(model, &JUX::OBJECT::m_RTTI)) : nullptr;
  if (!object) {
    std::fprintf(stderr, "gameinfo: BStart member %d is missing or not an object\n", which + 1);
    if (model) model->Delete();
    return nullptr;
  }
  // This extra reference keeps the object alive although no scene may hold it.
  object->IncRefCount();
  object->SetNodeFlags(flags);
  object->Transform.RotateX(rotateX);
  return object;
}

// The start-up archive's material list stays for the life of the program.
JUX::MATERIALLIST* gStartMaterials = nullptr;

// When the archive does not open, the three object pointers keep the null from SetDefaults, so
// users of the quads must test them.
void LoadStartArchive(CL_GAMEINFO* gi) {
  if (!JUX::OpenVORLLib(&BStart_Ptr, BStart_Procs, GetFullPathForVorlFiles("BStart"))) {
    std::fprintf(stderr, "gameinfo: archive BStart does not open; the shared quads are missing\n");
    return;
  }
  gStartMaterials = new JUX::MATERIALLIST(BStart_Ptr, 0);
  gi->ObjWhiteQuad = LoadStartObject(BSTART_DATA_WHITEQUAD, 0x30008, kHalfPi);
  gi->ObjWhiteQuadDecal = LoadStartObject(BSTART_DATA_WHITEQUADDECAL, 0x08, kHalfPi);
  if (gi->ObjWhiteQuadDecal) {
    // The decal is stretched to 640 by 480 and starts with colour and alpha at zero, so whoever
    // uses it has to set a colour first.
    gi->ObjWhiteQuadDecal->SetColorScale(0.0f, 0.0f, 0.0f, 0.0f);
    gi->ObjWhiteQuadDecal->Transform.Scale(640.0f, 480.0f, 1.0f);
  }
  gi->ObjGenericBG = LoadStartObject(BSTART_DATA_BG, 0x30008, -kHalfPi);
  JUX::CloseVORLLib(&BStart_Ptr);
}

}  // namespace

// Gives the plain state and the inventories without creating managers or opening archives.
CL_GAMEINFO::CL_GAMEINFO(GAMEINFO_DEFAULTSONLY) { SetDefaults(); }

CL_GAMEINFO::~CL_GAMEINFO() {
  for (auto*& inv : DudeInventory) {
    delete inv;
    inv = nullptr;
  }
}

// SetDefaults has to run first because it nulls the object pointers that LoadStartArchive fills.
// The path prefix must also be set before the font manager, which opens its archive through it.
CL_GAMEINFO::CL_GAMEINFO() {
  SetDefaults();
  SetFullPathForVorlFiles("");
  GameManagers_ClearAll();

  CL_ControllerManager = new CL_CONTROLLERMANAGER();
  CL_ControllerManager->ResetAll();
  CL_FontManager = new CL_FONTMANAGER;
  GameManagers_CreateHighScoreManager();
  LoadStartArchive(this);
  CL_ViewportManager = new CL_VIEWPORTMANAGER();
}

void CL_GAMEINFO::SetDefaults() {
  GameState = GAMESTATE_NULL;
  NextGameState = GAMESTATE_NULL;
  PlayState = PLAYSTATE_NULL;
  CurrentLanguageIndex = 0;
  GameTimer = 0.0f;
  // The start screen sets it before the controllers are first read; until
  // then pausing is off (there is no pause menu yet).
  PauseNotAllowed = 1;
  PauseFlags = 0;
  QuitFromPause = 0;
  PauseManager = nullptr;
  PausePlayerIx = 0;
  HasMemCard = 0;
  PausePleaseSave = 0;
  for (int i = 0; i < GAMEINFO_NUMZORVELISMS; i++) Zorvelisms[i] = ZorvelismsViewed[i] = 0;
  for (CHARIX& c : CharIx) c = CHARIX_NONE;
  // ClearPauseMode writes this back even if no pause has stored a value yet, so it starts at the
  // 0.5 that pausing uses.
  prevDeadZone = 0.5f;
  mgiCurMinigame = MINIGAMEINDEX_NULL;
  WinnerIx = -1;
  IsPractice = 0;
  for (auto& name : PlayerNames)
    for (char& ch : name) ch = 0;
  NPCNumPortholes = 0;
  // In the porthole and favour lists -1 marks an empty slot.
  for (int& p : NPCPortholesOwned) p = -1;
  CurTrinketID = -1;
  CurTrinketColor = 0;
  LostAndFoundCredits = 0;
  for (int& f : LostAndFoundFavors) f = -1;
  CurrentDeck = 0;
  NumTrinketsToWin = 0;
  NoAudio = 0;
  NoStreamAudio = 0;
  ObjWhiteQuad = ObjWhiteQuadDecal = ObjGenericBG = nullptr;
  NumLights = 0;
  for (auto*& l : CurLightDataPtrs) l = nullptr;
  for (DUDEEFFECT& e : DudeEffect) e = DUDEEFFECT_NONE;
  DebugTimer = 0.0f;
  for (int p = 0; p < GAMEINFO_NUMTURNSLOTS; p++) {
    iNumDoorsOpened[p] = iNumTrinketsToSpend[p] = iLongestMove[p] = 0;
    for (int& r : iPlayerRankTally[p]) r = 0;
  }
  AISpeed = 1.0f;
  CurAISpeed = 1.0f;
  SkipTheLongWaitToMain = 0;
  SuperMoveMode = 0;
  for (int& m : PlayFiveMinutesMode) m = 0;

  // Inventories are allocated only for null slots and otherwise reused, so repeated calls do not
  // leak. The slots must be null before the first call.
  for (auto*& inv : DudeInventory) {
    if (!inv) inv = new CL_DUDEINVENTORY;
    inv->Reset();
  }
  for (int p = 0; p < GAMEINFO_NUMPLAYERS; p++) {
    PointsToStartWith[p] = 0;
    // The player slots therefore end up with character 0, not with the CHARIX_NONE written above.
    CharIx[p] = static_cast<CHARIX>(0);
  }
  ResetDudeEffects();
}

// Step -1 runs steps 0 to 6 in order in one go; any other value runs just that step, so a caller
// can spread the loading out.
void CL_GAMEINFO::LoadStuff(int step) {
  if (step == -1) {
    for (int s = 0; s <= 6; s++) GameManagers_LoadStep(this, s);
    return;
  }
  GameManagers_LoadStep(this, step);
}

void CL_GAMEINFO::Init() {
  LoadStuff(-1);
  ResetForNewBoardgame();
}

void CL_GAMEINFO::SetPauseMode(int mode, int pad) {
  // Returns when every bit of the mode is already set. A second pause request thus cannot change
  // the pausing player, nor overwrite the saved dead zone with the 0.5 set below.
  if ((PauseFlags & mode) == mode) return;
  PauseFlags |= mode;
  PausePlayerIx = pad;
  if (mode != PAUSEMODE_PAUSED) return;
  if (CL_ControllerManager) {
    // The value is read from pad 0 alone and must be saved before the next line replaces it.
    prevDeadZone = CL_ControllerManager->GetJoystickDeadZoneUD(0);
    CL_ControllerManager->SetJoystickDeadZonesUD(0.5f);
  }
  GameManagers_StartPauseMenu(PauseManager);
}

void CL_GAMEINFO::ClearPauseMode(int mode) {
  PauseFlags &= ~mode;
  if (CL_ControllerManager) CL_ControllerManager->SetJoystickDeadZonesUD(prevDeadZone);
  if (mode == PAUSEMODE_PAUSED) GameManagers_StopPauseMenu(PauseManager);
}

const float* CL_GAMEINFO::GetMinigameHUDCoords(MINIGAMEINDEX mg) { return Data_GetMinigameHUDCoords(mg); }
const float* CL_GAMEINFO::GetMinigameCamCoords(MINIGAMEINDEX mg) { return Data_GetMinigameCamCoords(mg); }
const float* CL_GAMEINFO::GetMinigameLights(MINIGAMEINDEX mg) { return Data_GetMinigameLights(mg); }
const float* CL_GAMEINFO::GetMinigameParameters(MINIGAMEINDEX mg) { return Data_GetMinigameParms(mg); }

void CL_GAMEINFO::SetBoardLights(int deck) {
  // The recorded pointers refer to lights from before the reset, so they are dropped with it. A
  // deck outside the table leaves no directional lights recorded.
  JUX::gLight.Reset();
  NumLights = 0;
  for (auto*& l : CurLightDataPtrs) l = nullptr;
  const BOARDLIGHTSET* set = Data_GetBoardLights(deck);
  if (!set) return;
  JUX::gLight.ModifyAmbientColor(JUX::VECTOR4(set->Ambient[0], set->Ambient[1], set->Ambient[2], 1.0f));
  AddDirectionalLight(JUX::VECTOR3(set->Direction1[0], set->Direction1[1], set->Direction1[2]),
                      JUX::VECTOR3(set->Color1[0], set->Color1[1], set->Color1[2]));
  AddDirectionalLight(JUX::VECTOR3(set->Direction2[0], set->Direction2[1], set->Direction2[2]),
                      JUX::VECTOR3(set->Color2[0], set->Color2[1], set->Color2[2]));
}

void CL_GAMEINFO::AddDirectionalLight(JUX::VECTOR3 direction, JUX::VECTOR3 color) {
  JUX::LIGHTDATA* l = JUX::gLight.AddDirectional(JUX::VECTOR4(direction, 1.0f), JUX::VECTOR4(color, 1.0f));
  // The engine keeps eight lights; past that nothing is added or recorded.
  if (!l || NumLights >= GAMEINFO_MAXLIGHTS) return;
  CurLightDataPtrs[NumLights++] = l;
}

CL_SHADOWFONTSTRING* CL_GAMEINFO::CreateShadowFontString(int size, const char* text) {
  // Callers get null when there is no font manager. A null text gives a node that nothing has been
  // printed into.
  if (!CL_FontManager) return nullptr;
  CL_SHADOWFONTSTRING* s = CL_FontManager->CreateShadowFontString(size, 0);
  // The text goes in as it stands: a text from the tables or a player's name
  // is never a format, so it cannot make printf read arguments nobody passed.
  if (s && text) s->Printf("%s", text);
  return s;
}

// The names sit in two runs of string ids, each with its own base: 12 becomes CH11 + 1. Any other
// index gives the fixed fallback.
const char* CL_GAMEINFO::GetCharacterName(int i) {
  if (i >= 0 && i <= 10) return Data_GetDataTextString(DATASTRING_CHARACTERS_CH00 + i);
  if (i >= 11 && i <= 13) return Data_GetDataTextString(DATASTRING_CHARACTERS_CH11 + (i - 11));
  return "CharName";
}

const char* CL_GAMEINFO::GetColorName(int c) {
  if (c == 0) return Data_GetDataTextString(DATASTRING_COMMON_RED);
  if (c == 1) return Data_GetDataTextString(DATASTRING_COMMON_GREEN);
  // Every value other than 0 and 1 ends here, including -1.
  return Data_GetDataTextString(DATASTRING_COMMON_BLUE);
}

const char* CL_GAMEINFO::GetTrinketName(int) { return Data_GetDataTextString(DATASTRING_TRINKET_TRINKET00); }

float CL_GAMEINFO::GetMenuHighlightColor(int i) {
  if (i < 0 || i > 2) return 0.0f;
  // Relies on the three colour components being consecutive parameters, with red first.
  return GetDataParms(DATAPARMS_MENU_HIGHLIGHT_R + i);
}

void CL_GAMEINFO::ResetDudeEffects() {
  for (int d = 0; d < GAMEINFO_NUMTURNSLOTS; d++) {
    DudeRollAgain[d] = DudeHalfMove[d] = DudeImmune[d] = DudeSeasick[d] = DudeLoseTurn[d] = DudeNVision[d] = 0;
    // The fields that hold an index use -1 for nobody, since 0 is itself a valid index.
    DudeHypnotizer[d] = -1;
  }
  CurFormulaOwner = CurCurseOwner = -1;
}

// Clears what one board game accumulates, while unlockables, player names and chosen characters
// stay. It needs the inventories that SetDefaults allocates.
void CL_GAMEINFO::ResetForNewBoardgame() {
  for (int p = 0; p < GAMEINFO_NUMPLAYERS; p++) {
    iNumDoorsOpened[p] = 0;
    for (int& r : iPlayerRankTally[p]) r = 0;
    iLongestMove[p] = 0;
  }
  LostAndFoundCredits = 0;
  ClearLostAndFoundFavors();
  for (int s = 0; s < GAMEINFO_NUMTURNSLOTS; s++) DudeInventory[s]->Reset();
  // Has to follow the loop above, so that Reset cannot put credits back into these two slots.
  DudeInventory[4]->SetNumCredits(0);
  DudeInventory[5]->SetNumCredits(0);
  ResetDudeEffects();
  // The count alone empties the list; old entries stay in the array but are no longer looked at.
  NPCNumPortholes = 0;
  GameTimer = 0.0f;
}

// An index out of range reads as 0, and the setters ignore it.
int CL_GAMEINFO::GetZorvelism(int i) { return InRange(i, GAMEINFO_NUMZORVELISMS) ? Zorvelisms[i] : 0; }
void CL_GAMEINFO::SetZorvelism(int i, int v) {
  if (InRange(i, GAMEINFO_NUMZORVELISMS)) Zorvelisms[i] = v;
}
int CL_GAMEINFO::GetZorvelismViewed(int i) { return InRange(i, GAMEINFO_NUMZORVELISMS) ? ZorvelismsViewed[i] : 0; }
void CL_GAMEINFO::SetZorvelismViewed(int i, int v) {
  if (InRange(i, GAMEINFO_NUMZORVELISMS)) ZorvelismsViewed[i] = v;
}
int CL_GAMEINFO::ConvertMGToZorvelism(MINIGAMEINDEX mg) { return Data_ConvertMGToZorvelism(mg); }
int CL_GAMEINFO::ConvertZorvelismToMG(int z) { return Data_ConvertZorvelismToMG(z); }
int CL_GAMEINFO::ConvertDeckToZorvelism(int deck) { return Data_ConvertDeckToZorvelism(deck); }
int CL_GAMEINFO::ConvertZorvelismToDeck(int z) { return Data_ConvertZorvelismToDeck(z); }

int CL_GAMEINFO::GetHowManyMinigamesUnlocked() {
  int n = 0;
  for (int z = 0; z < GAMEINFO_NUMZORVELISMS; z++)
    if (Zorvelisms[z] && Data_ConvertZorvelismToMG(z) >= 0) n++;
  return n;
}

// Takes the oldest entry and closes the gap, keeping the order: 7, 3, 9 with a count of 3 becomes
// 3, 9, -1 with a count of 2.
void CL_GAMEINFO::RemoveNextPortholeFromNPC() {
  if (NPCNumPortholes <= 0) return;
  for (int i = 1; i < NPCNumPortholes; i++) NPCPortholesOwned[i - 1] = NPCPortholesOwned[i];
  NPCPortholesOwned[--NPCNumPortholes] = -1;
}

// Uses the first free slot and returns 0 when all are taken, in which case the favour is not
// stored. The colour must not be -1, or the slot would still count as free.
int CL_GAMEINFO::AddLostAndFoundFavor(int color) {
  for (int& f : LostAndFoundFavors)
    if (f == -1) {
      f = color;
      return 1;
    }
  return 0;
}

// Only a strictly longer move beats the player, so ties all count: with 5, 8, 8, 2 both players 1
// and 2 get 1. While nobody has moved, all are 0 and each player gets 1.
int CL_GAMEINFO::IsPlayerWithLongestMove(int p) const {
  if (!InRange(p, GAMEINFO_NUMPLAYERS)) return 0;
  for (int o = 0; o < GAMEINFO_NUMPLAYERS; o++)
    if (iLongestMove[o] > iLongestMove[p]) return 0;
  return 1;
}
