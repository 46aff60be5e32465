// The one record of the game's state that every subsystem reads and writes:
// the top-level state that steers the shell, the pause flags, the players'
// characters, names and inventories, the board effects that survive a
// minigame, the minigame in hand, the board economy's shared values, the
// statistics of a board game, the unlockables, the lights and the AI speed.
// It also makes the service managers: the constructor the first ones,
// LoadStuff the rest in seven steps while the start screen shows.
// A plain record: one instance, CL_GameInfo, made by main and never deleted.
#pragma once

#include "CommonLib/CL_DudeInventory.h"
#include "CommonLib/CL_GameEnums.h"
#include "Vorl3d/Vorl3d/Vector.h"

namespace JUX {
class OBJECT;
struct LIGHTDATA;
}  // namespace JUX

enum GAMESTATE {
  GAMESTATE_NULL = 0,
  GAMESTATE_MENUS = 1,
  GAMESTATE_BOARD = 2,
  GAMESTATE_MINIGAME = 3,
  GAMESTATE_TITLE = 4,
};

enum PLAYSTATE {
  PLAYSTATE_NULL = 0,
  PLAYSTATE_BOARDGAME = 1,
  PLAYSTATE_MINIGAMES = 2,  // minigames only
  PLAYSTATE_ATTRACT = 3,
};

// Bit flags of CL_GAMEINFO::PauseFlags.
enum PAUSEMODE {
  PAUSEMODE_NONE = 0,
  PAUSEMODE_PAUSED = 1,
  PAUSEMODE_MEMCARD = 2,
  PAUSEMODE_CONTROLLER = 4,
  PAUSEMODE_FREEZE = 8,
};

enum DUDEEFFECT {
  DUDEEFFECT_NONE = 0,
  DUDEEFFECT_WHIRLPOOL = 1,
};

#define GAMEINFO_NUMPLAYERS 4
#define GAMEINFO_NUMTURNSLOTS 6
#define GAMEINFO_NUMINVENTORIES 16
#define GAMEINFO_NUMZORVELISMS 20
#define GAMEINFO_NUMPORTHOLES 12
#define GAMEINFO_NAMELENGTH 9
#define GAMEINFO_MAXLIGHTS 8

class CL_SHADOWFONTSTRING;

// Makes a record with the defaults only: no managers, no archive. For tests
// and tools that need the state without the program around it.
enum GAMEINFO_DEFAULTSONLY { kGameInfoDefaultsOnly };

struct CL_GAMEINFO {
  GAMESTATE GameState;
  GAMESTATE NextGameState;  // where to return after a minigame (the board stays loaded when BOARD)
  PLAYSTATE PlayState;
  int CurrentLanguageIndex;
  float GameTimer;  // seconds since the last reset, advanced by Move
  int PauseNotAllowed;  // non-zero: START does not pause
  int PauseFlags;       // PAUSEMODE bits
  int QuitFromPause;    // the pause menu (or a button in attract play) asks to leave the game
  JUX::OBJECT* PauseManager;
  int PausePlayerIx;  // the pad that paused
  int HasMemCard;
  int PausePleaseSave;  // a board turn has ended since the board mode was entered
  int Zorvelisms[GAMEINFO_NUMZORVELISMS];
  int ZorvelismsViewed[GAMEINFO_NUMZORVELISMS];
  CHARIX CharIx[16];  // character of each turn slot: 0 to 3 the players, 4 and 5 the board's
  float prevDeadZone;  // the pads' second dead zone, kept while paused
  MINIGAMEINDEX mgiCurMinigame;
  int PointsToStartWith[GAMEINFO_NUMPLAYERS];
  int WinnerIx;  // -1 none; above -1 forces the end of the game
  int IsPractice;
  char PlayerNames[GAMEINFO_NUMTURNSLOTS][GAMEINFO_NAMELENGTH];
  int DudeSeasick[GAMEINFO_NUMTURNSLOTS];
  int DudeImmune[GAMEINFO_NUMTURNSLOTS];
  int DudeHypnotizer[GAMEINFO_NUMTURNSLOTS];  // turn slot that hypnotised this one, -1 none
  int DudeLoseTurn[GAMEINFO_NUMTURNSLOTS];    // 0 none, 1 normal, 2 iced
  int DudeNVision[GAMEINFO_NUMTURNSLOTS];     // night-vision turns left
  int DudeHalfMove[GAMEINFO_NUMTURNSLOTS];
  int DudeRollAgain[GAMEINFO_NUMTURNSLOTS];
  int CurCurseOwner;
  int CurFormulaOwner;
  int NPCPortholesOwned[GAMEINFO_NUMPORTHOLES];
  int NPCNumPortholes;
  int CurTrinketID;
  int CurTrinketColor;
  CL_DUDEINVENTORY* DudeInventory[GAMEINFO_NUMINVENTORIES] = {};
  int LostAndFoundCredits;
  int LostAndFoundFavors[30];
  int CurrentDeck;
  int NumTrinketsToWin;
  int NoAudio;
  int NoStreamAudio;
  JUX::OBJECT* ObjWhiteQuad;       // white, facing the flat camera: the dimmers' fade quads
  JUX::OBJECT* ObjWhiteQuadDecal;  // 640 by 480, colour (0, 0, 0, 0)
  JUX::OBJECT* ObjGenericBG;
  int NumLights;
  JUX::LIGHTDATA* CurLightDataPtrs[GAMEINFO_MAXLIGHTS];
  DUDEEFFECT DudeEffect[GAMEINFO_NUMTURNSLOTS];
  float DebugTimer;
  int iNumDoorsOpened[GAMEINFO_NUMTURNSLOTS];
  int iPlayerRankTally[GAMEINFO_NUMTURNSLOTS][4];
  int iNumTrinketsToSpend[GAMEINFO_NUMTURNSLOTS];
  int iLongestMove[GAMEINFO_NUMTURNSLOTS];
  float AISpeed;     // the AI-speed setting (saved)
  float CurAISpeed;  // time factor of the frame loop
  int SkipTheLongWaitToMain;
  int SuperMoveMode;
  int PlayFiveMinutesMode[MINIGAMEINDEX_NUMBEROF];

  // Sets the defaults, then makes the controller, font, high-score and
  // viewport managers and loads the shared quads of the start-up archive.
  CL_GAMEINFO();
  explicit CL_GAMEINFO(GAMEINFO_DEFAULTSONLY);
  ~CL_GAMEINFO();
  CL_GAMEINFO(const CL_GAMEINFO&) = delete;
  CL_GAMEINFO& operator=(const CL_GAMEINFO&) = delete;
  // Every field back to its default; the inventories are kept and reset.
  void SetDefaults();

  void LoadStuff(int step);
  void Init();
  void Move(float dt) { GameTimer += dt; }
  void SetPauseMode(int mode, int pad);
  void ClearPauseMode(int mode);

  void LoadMinigame(MINIGAMEINDEX mg);
  void InitMinigame(MINIGAMEINDEX mg);
  void StartMinigame(MINIGAMEINDEX mg);
  void ShutdownMinigame();
  int IsMinigameDone();
  void ForceMinigameDone();
  void ShutdownMicrogames();

  const float* GetMinigameHUDCoords(MINIGAMEINDEX mg);
  const float* GetMinigameCamCoords(MINIGAMEINDEX mg);
  const float* GetMinigameLights(MINIGAMEINDEX mg);
  const float* GetMinigameParameters(MINIGAMEINDEX mg);
  void SetMinigameLights();
  void SetBoardLights(int deck);
  void AddDirectionalLight(JUX::VECTOR3 direction, JUX::VECTOR3 color);

  // A new shadowed text with a buffer of size bytes, holding text when it is
  // not null; null before the font manager exists.
  CL_SHADOWFONTSTRING* CreateShadowFontString(int size, const char* text);

  const char* GetCharacterName(int i);
  const char* GetColorName(int c);
  const char* GetTrinketName(int i);
  float GetMenuHighlightColor(int i);

  void ResetDudeEffects();
  void ResetForNewBoardgame();

  int GetZorvelism(int i);
  void SetZorvelism(int i, int v);
  int GetZorvelismViewed(int i);
  void SetZorvelismViewed(int i, int v);
  int ConvertMGToZorvelism(MINIGAMEINDEX mg);
  int ConvertZorvelismToMG(int z);
  int ConvertDeckToZorvelism(int deck);
  int ConvertZorvelismToDeck(int z);
  int GetHowManyMinigamesUnlocked();

  // ---- Scalars
  GAMESTATE GetGameState() const { return GameState; }
  void SetGameState(GAMESTATE s) { GameState = s; }
  GAMESTATE GetNextGameState() const { return NextGameState; }
  void SetNextGameState(GAMESTATE s) { NextGameState = s; }
  PLAYSTATE GetPlayState() const { return PlayState; }
  void SetPlayState(PLAYSTATE s) { PlayState = s; }
  int GetWinnerIx() const { return WinnerIx; }
  void SetWinnerIx(int i) { WinnerIx = i; }
  int GetIsPractice() const { return IsPractice; }
  void SetIsPractice(int p) { IsPractice = p; }
  MINIGAMEINDEX GetCurMinigame() const { return mgiCurMinigame; }
  void SetCurMinigame(MINIGAMEINDEX mg) { mgiCurMinigame = mg; }
  int GetPauseNotAllowed() const { return PauseNotAllowed; }
  void SetPauseNotAllowed(int n) { PauseNotAllowed = n; }
  int GetQuitFromPause() const { return QuitFromPause; }
  void SetQuitFromPause(int q) { QuitFromPause = q; }
  int GetPausePleaseSave() const { return PausePleaseSave; }
  void SetPausePleaseSave(int s) { PausePleaseSave = s; }
  int GetPauseFlags() const { return PauseFlags; }
  int GetCurrentDeck() const { return CurrentDeck; }
  void SetCurrentDeck(int d) { CurrentDeck = d; }
  int GetNumTrinketsToWin() const { return NumTrinketsToWin; }
  void SetNumTrinketsToWin(int n) { NumTrinketsToWin = n; }
  int GetCurTrinketID() const { return CurTrinketID; }
  void SetCurTrinketID(int i) { CurTrinketID = i; }
  int GetCurTrinketColor() const { return CurTrinketColor; }
  void SetCurTrinketColor(int c) { CurTrinketColor = c; }
  int GetCurCurseOwner() const { return CurCurseOwner; }
  void SetCurCurseOwner(int i) { CurCurseOwner = i; }
  int GetCurFormulaOwner() const { return CurFormulaOwner; }
  void SetCurFormulaOwner(int i) { CurFormulaOwner = i; }
  CHARIX GetCharIx(int slot) const { return InRange(slot, 16) ? CharIx[slot] : CHARIX_NONE; }
  void SetCharIx(int slot, CHARIX c) {
    if (InRange(slot, 16)) CharIx[slot] = c;
  }
  int GetPointsToStartWith(int p) const { return InRange(p, GAMEINFO_NUMPLAYERS) ? PointsToStartWith[p] : 0; }
  void SetPointsToStartWith(int p, int n) {
    if (InRange(p, GAMEINFO_NUMPLAYERS)) PointsToStartWith[p] = n;
  }
  const char* GetPlayerName(int p) const { return InRange(p, GAMEINFO_NUMTURNSLOTS) ? PlayerNames[p] : ""; }
  float GetAISpeed() const { return AISpeed; }
  void SetAISpeed(float s) { AISpeed = s; }
  // The board's two ways of setting the frame loop's time factor: the
  // AI-speed setting while a computer's turn runs, normal time otherwise.
  void SetGameSpeedAI() { CurAISpeed = AISpeed; }
  void SetGameSpeedHuman() { CurAISpeed = 1.0f; }
  int GetSuperMoveMode() const { return SuperMoveMode; }
  void SetSuperMoveMode(int m) { SuperMoveMode = m; }

  // ---- Board effects per turn slot; getters give 0 above slot 3.
  int GetDudeSeasick(int d) const { return PlayerGet(DudeSeasick, d); }
  void SetDudeSeasick(int d, int v) { SlotSet(DudeSeasick, d, v); }
  int GetDudeImmune(int d) const { return PlayerGet(DudeImmune, d); }
  void SetDudeImmune(int d, int v) { SlotSet(DudeImmune, d, v); }
  int GetDudeHypnotizer(int d) const { return PlayerGet(DudeHypnotizer, d); }
  void SetDudeHypnotizer(int d, int v) { SlotSet(DudeHypnotizer, d, v); }
  int GetDudeHalfMove(int d) const { return PlayerGet(DudeHalfMove, d); }
  void SetDudeHalfMove(int d, int v) { SlotSet(DudeHalfMove, d, v); }
  int GetDudeRollAgain(int d) const { return PlayerGet(DudeRollAgain, d); }
  void SetDudeRollAgain(int d, int v) { SlotSet(DudeRollAgain, d, v); }
  int GetDudeLoseTurnAny(int d) const { return PlayerGet(DudeLoseTurn, d) != 0; }
  int GetDudeLoseTurnNormal(int d) const { return PlayerGet(DudeLoseTurn, d) == 1; }
  int GetDudeLoseTurnIced(int d) const { return PlayerGet(DudeLoseTurn, d) == 2; }
  void SetDudeLoseTurnNormal(int d) { SlotSet(DudeLoseTurn, d, 1); }
  void SetDudeLoseTurnIced(int d) { SlotSet(DudeLoseTurn, d, 2); }
  void ClearDudeLoseTurn(int d) { SlotSet(DudeLoseTurn, d, 0); }
  void AddDudeNVision(int d, int turns) {
    if (InRange(d, GAMEINFO_NUMTURNSLOTS)) DudeNVision[d] += turns;
  }
  void SubtractDudeNVision(int d) {
    if (InRange(d, GAMEINFO_NUMTURNSLOTS) && DudeNVision[d] > 0) DudeNVision[d]--;
  }
  void ClearDudeNVision(int d) { SlotSet(DudeNVision, d, 0); }
  int GetNightVisionInEffectForPlayer(int d) const { return PlayerGet(DudeNVision, d) > 0; }
  int GetNightVisionInEffect() const {
    for (int d = 0; d < GAMEINFO_NUMPLAYERS; d++)
      if (DudeNVision[d] > 0) return 1;
    return 0;
  }
  DUDEEFFECT GetDudeEffect(int d) const { return InRange(d, GAMEINFO_NUMTURNSLOTS) ? DudeEffect[d] : DUDEEFFECT_NONE; }
  void SetDudeEffect(int d, DUDEEFFECT e) {
    if (InRange(d, GAMEINFO_NUMTURNSLOTS)) DudeEffect[d] = e;
  }

  // ---- The porthole collector's list, oldest first.
  void AddPortholeToNPC(int porthole) {
    if (NPCNumPortholes >= 0 && NPCNumPortholes < GAMEINFO_NUMPORTHOLES) NPCPortholesOwned[NPCNumPortholes++] = porthole;
  }
  int GetNextPortholeFromNPC() const { return NPCNumPortholes > 0 ? NPCPortholesOwned[0] : -1; }
  void RemoveNextPortholeFromNPC();
  int GetNumPortholesNPC() const { return NPCNumPortholes; }

  // ---- The lost and found.
  void AddLostAndFoundCredits(int n) { LostAndFoundCredits += n; }
  int GetLostAndFoundCredits() const { return LostAndFoundCredits; }
  void SetLostAndFoundCredits(int n) { LostAndFoundCredits = n; }
  // Stores a favour's colour in the first empty place; 0 when all are full.
  int AddLostAndFoundFavor(int color);
  void ClearLostAndFoundFavors() {
    for (int& f : LostAndFoundFavors) f = -1;
  }

  // ---- A turn slot's inventory (0 or -1 for a slot without one).
  CL_DUDEINVENTORY* GetDudeInventory(int slot) const {
    return InRange(slot, GAMEINFO_NUMINVENTORIES) ? DudeInventory[slot] : nullptr;
  }
  int DudeInventoryGetNumCredits(int slot) const {
    CL_DUDEINVENTORY* inv = GetDudeInventory(slot);
    return inv ? inv->GetNumCredits() : 0;
  }
  void DudeInventorySetNumCredits(int slot, int n) {
    if (CL_DUDEINVENTORY* inv = GetDudeInventory(slot)) inv->SetNumCredits(n);
  }
  int DudeInventoryAddNumCredits(int slot, int n) {
    CL_DUDEINVENTORY* inv = GetDudeInventory(slot);
    return inv ? inv->AddNumCredits(n) : 0;
  }
  void DudeInventorySubtractNumCredits(int slot, int n) {
    if (CL_DUDEINVENTORY* inv = GetDudeInventory(slot)) inv->SubtractNumCredits(n);
  }
  int DudeInventoryAddTrinket(int slot, int trinket, int color) {
    CL_DUDEINVENTORY* inv = GetDudeInventory(slot);
    return inv ? inv->AddTrinket(trinket, color) : -1;
  }
  int DudeInventoryRemoveTrinket(int slot, int trinket) {
    CL_DUDEINVENTORY* inv = GetDudeInventory(slot);
    return inv ? inv->RemoveTrinket(trinket) : -1;
  }
  int DudeInventoryGetTrinketColor(int slot, int trinket) const {
    CL_DUDEINVENTORY* inv = GetDudeInventory(slot);
    return inv ? inv->GetTrinketColor(trinket) : -1;
  }
  int DudeInventoryGetNumTrinkets(int slot, int color) const {
    CL_DUDEINVENTORY* inv = GetDudeInventory(slot);
    return inv ? inv->GetNumTrinkets(color) : 0;
  }
  int DudeInventoryFindTrinketToTake(int slot, int color) const {
    CL_DUDEINVENTORY* inv = GetDudeInventory(slot);
    return inv ? inv->FindTrinketToTake(color) : -1;
  }

  // ---- Statistics of a board game.
  void IncNumDoorsOpened(int p) {
    if (InRange(p, GAMEINFO_NUMTURNSLOTS)) iNumDoorsOpened[p]++;
  }
  int GetNumDoorsOpened(int p) const { return InRange(p, GAMEINFO_NUMTURNSLOTS) ? iNumDoorsOpened[p] : 0; }
  void IncPlayerRankTally(int p, int rank) {
    if (InRange(p, GAMEINFO_NUMTURNSLOTS) && InRange(rank, 4)) iPlayerRankTally[p][rank]++;
  }
  int GetPlayerRankTally(int p, int rank) const {
    return InRange(p, GAMEINFO_NUMTURNSLOTS) && InRange(rank, 4) ? iPlayerRankTally[p][rank] : 0;
  }
  // Keeps the longest move so far.
  void SetLongestMove(int p, int squares) {
    if (InRange(p, GAMEINFO_NUMTURNSLOTS) && squares > iLongestMove[p]) iLongestMove[p] = squares;
  }
  int GetLongestMove(int p) const { return InRange(p, GAMEINFO_NUMTURNSLOTS) ? iLongestMove[p] : 0; }
  // 1 when no other player made a longer move (ties share the title).
  int IsPlayerWithLongestMove(int p) const;

 private:
  static bool InRange(int i, int n) { return i >= 0 && i < n; }
  static int PlayerGet(const int* a, int d) { return InRange(d, GAMEINFO_NUMPLAYERS) ? a[d] : 0; }
  static void SlotSet(int* a, int d, int v) {
    if (InRange(d, GAMEINFO_NUMTURNSLOTS)) a[d] = v;
  }
};

extern CL_GAMEINFO* CL_GameInfo;
