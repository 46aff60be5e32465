// The board game itself: one node in the board's viewport slot that owns the
// squares, the six pieces, the deck's tiles and scenery, the doors' favour
// tokens and the values of the game in progress. Its operations are grouped
// by topic: life cycle (BoardManager.cpp), the deck set-up (BoardSetup.cpp),
// the queries (BoardQueries.cpp), the favours and the operations the economy
// screens call (BoardFavors.cpp) and the turn (BoardTurnSeam.cpp).
#pragma once

#include "BoardLib/BoardCursor.h"
#include "BoardLib/BoardEnums.h"
#include "BoardLib/BoardGeometry.h"
#include "BoardLib/BoardLayouts.h"
#include "BoardLib/BoardPlayerAi.h"
#include "BoardLib/BoardSquare.h"
#include "BoardLib/Dude.h"
#include "CommonLib/CL_Emitters.h"
#include "CommonLib/CL_GameEnums.h"
#include "Vorl3d/Vorl3d/Object.h"

class TRINKET;
class CL_SHADOWFONTSTRING;
class CLP_MANAGER;
class CL_SIMPLEANIM;
class CL_TEXTUREANIM;
namespace JUX {
class CAMERA;
class MATERIALLIST;
class VIEWPORT;
}  // namespace JUX

// The turn states the shell's flow needs until the turn machine is here.
enum BOARDCURSORSTATE_SEAM {
  CURSORSTATE_NULL = -1,
  CURSORSTATE_TUTORIAL = 0,
  CURSORSTATE_STARTNEWPLAYER = 1,
};

struct BOARDSQUAREREASSIGN {
  BOARDSQUARETYPE Type;
  BOARDCOORDS Coords;
  int Color;
};

#define BOARD_MAXREASSIGN 32
#define BOARD_MAXCURSORHISTORY 256
#define BOARD_MAXDOORTRINKETS 64
#define BOARD_MAXCOLORDOORS 128
#define BOARD_NUMDANGERSLOTS 16
#define BOARD_MAXTILEEXTRAS 64
#define BOARD_MAXTEXTUREANIMS 512
#define BOARD_MAXSIMPLEANIMS 32

class BOARDMANAGER : public JUX::OBJECT {
 public:
  BOARDMANAGER();
  ~BOARDMANAGER() override;
  void Move(float dt) override;
  void Render(unsigned int rflags) override;

  // ---- Life cycle
  void Load();
  void Start();
  void Show(int show);
  void Free();
  void LoadDeckTiles();
  void UnloadDeckTiles();
  void PlayBoardSound(int id);
  void UpdateHUD();
  void FaceDudeTowardsCamera(int slot);
  void FaceDudesTowardsCamera();
  static const char* GetColorName(int color);

  // ---- Deck set-up
  // 0 when the deck cannot be built (the tutorial board, or anything outside
  // 0..4): the board is left as it was.
  int SetCurrentDeck(int deck);
  int GetCurrentDeck() const { return CurDeck; }
  int GetStartingCamQuad(int player) const;
  void InitBoardSquarePositions();
  void InitBoardSquareTypes();
  void InitTheDoors();
  void AddDangerSquare(BOARDCOORDS centre);
  DANGERTYPE ChooseDangerType(BOARDCOORDS);
  void SetSquareToDangerType(BOARDCOORDS pos, DANGERTYPE type);
  int IsSquareDangerType(BOARDCOORDS pos) const;
  void ResetDangerSquare(BOARDCOORDS pos);

  // ---- Queries
  BOARDSQUARE* Square(BOARDCOORDS s) const { return Square(s.Row, s.Col); }
  BOARDSQUARE* Square(int row, int col) const {
    return Board_IsOnBoard(row, col) ? BoardSquare[row][col] : nullptr;
  }
  int IsEmptySquare(BOARDCOORDS s, int strict) const;
  int IsEmptySquareArea(BOARDCOORDS s, int strict) const;
  int IsNoWallNearby(BOARDCOORDS s) const;
  int SquareIsCaution(BOARDCOORDS s) const;
  int SquareOccupiedBy(BOARDCOORDS s) const;
  int WhoIsOnSquare(int row, int col) const;
  int NPCIsOnSquare(int row, int col) const;
  int GetBoardSquareType(int row, int col) const;
  int SquareIsCursorStopper(BOARDCOORDS s) const;
  int GetNonWallDirections(int row, int col) const;
  int GetPossibleDirections(int slot, int row, int col) const;
  static BOARDCOORDS GetDestinationFromDirection(BOARDCOORDS s, int dir);
  JUX::VECTOR3 GetDestinationVFromDirection(BOARDCOORDS s, int dir) const {
    return Board_SquarePosition(GetDestinationFromDirection(s, dir));
  }
  void SetDudeDestination();
  int GetCameraQuadrant(int row, int col);
  BOARDCOORDS FindEmptySquare() const;
  BOARDCOORDS FindEmptySquareArea() const;
  BOARDCOORDS FindEmptyTileSquareArea() const;
  BOARDCOORDS FindEmptyCautionSquare() const;
  BOARDCOORDS FindEmptySquareFartherThan(BOARDCOORDS from, float d) const;
  BOARDCOORDS FindEmptySquareCloserThan(BOARDCOORDS from, float d) const;
  BOARDCOORDS FindEmptySquareWithinRing(BOARDCOORDS from, float inner, float outer) const;
  BOARDCOORDS FindSquareTypeForATM(BOARDSQUARETYPE type) const;
  BOARDCOORDS FindSquareWithTrinket(int id) const;
  BOARDCOORDS FindRandomUnoccupiedColorDoor(int color) const;
  BOARDCOORDS FindRandomUnoccupiedMysteryDoor() const;
  BOARDCOORDS FindRandomUnoccupiedSquareType(BOARDSQUARETYPE type) const;
  BOARDCOORDS FindRandomUnoccupiedSquareTypeClearArea(BOARDSQUARETYPE type) const;
  BOARDCOORDS FindClosestPlayer(int skip1, BOARDCOORDS from, int skip2) const;
  int FindClosestPlayerIx(int skip1, BOARDCOORDS from, int skip2, int notImmune) const;
  BOARDCOORDS FindClosestSquareType(int player, BOARDCOORDS from, BOARDSQUARETYPE type) const;
  BOARDCOORDS FindBCLongestStraight(BOARDCOORDS from) const;
  int GetNumSqsUntilStop(BOARDCOORDS from, int dir) const;
  int GetNumPlayersWithinRange(BOARDCOORDS at, float range) const;
  int SetDangerSquareActive(BOARDCOORDS at, int on);
  void ClearDangerSquaresActive();
  void FixDudeOnDoorSquare(int slot, int instant, int leaving);
  void StartDudeTurn(int from, int to);
  int CheckForGameWinner();
  static float Distance(BOARDCOORDS a, BOARDCOORDS b);

  // ---- Doors, favours and the economy screens' operations
  void AssignMinigamesToPlay();
  // -1 when no minigame qualifies (none opened and shown on the board).
  int GetRandomMinigameToPlay(int noTeam) const;
  void ReturnTrinketFromPlayerToBoard(int player, int id);
  void CheckAllDoorTrinketsForOwner();
  // The slot an id-less favour (a pick-up, a trade) takes in the player's
  // inventory: the highest empty slot that no door's favour uses; -1 when
  // there is none.
  int FindFreeFavorSlot(int player) const;
  // Gives the player an id-less favour of that colour; its slot, or -1.
  int GiveFreeFavor(int player, int color);
  // Gives the player door favour id; an id-less favour in that slot first
  // moves to a free one. The slot, or -1 when nothing was stored.
  int GiveDoorFavor(int player, int id, int color);
  void SetNewBoardIconLocation(BOARDCOORDS from, BOARDSQUARETYPE type, int color);
  // Places a piece on a square at once (no walk, no landing).
  void TeleportDude(int slot, BOARDCOORDS to);

  // ---- The computer's path search (BoardPlayerAi.cpp)
  // Searches every path of `moves` steps from the cursor square and leaves
  // the best one (the worst for a player a computer hypnotised) in
  // BoardPlayerAiResult with CurSqCount 0; NumMoves 0 when none was found.
  void GetBoardPlayerAiResult(int slot, int moves);
  void GetAllPossiblePaths(int slot, int moves);
  int IsNotAlreadyInStack(BOARDCOORDS s) const;
  int ChooseOtherPlayer() const;

  // ---- Prompts
  void SetRegularPrompt(const char* format, ...) __attribute__((format(printf, 2, 3)));
  void SetRegularPromptImmediate(const char* format, ...) __attribute__((format(printf, 2, 3)));
  void SetTimedPrompt(const char* format, ...) __attribute__((format(printf, 2, 3)));
  void UpdatePrompt(float dt);
  void CheckShowMovePrompt();
  BOARDCOORDS FindTutorialSquareType(int player, BOARDCOORDS from, BOARDSQUARETYPE type) const;

  // ---- Layout
  BOARDLAYOUTINFO BoardLayoutInfo;
  int CurDeck;
  BOARDTILE BoardTileTable[BOARD_MAXROWS][BOARD_MAXCOLS];
  BOARDSQUARE* BoardSquare[BOARD_MAXROWS][BOARD_MAXCOLS];
  JUX::OBJECT* BoardSquareTreeParents[5][11];
  JUX::OBJECT* BoardParent;

  // ---- Turn
  int WinnerIx;
  int CursorState, PrevCursorState, NextCursorState;
  float CursorStateTime;
  int BoardGameIsStarted;
  int TutorialNumber, TutorialFirstTime;
  int DoorIsOpening, DoorIsClosing, DoorPushIn, DoorPullOut;
  BOARDSQUAREREASSIGN SquaresToReAssign[BOARD_MAXREASSIGN];
  int NumSquaresToReAssign;
  int SetDoorOwner;
  int LastDudeWhoTaggedMe[BOARD_NUMSLOTS];
  int DudeUnspawnTurnsLeft[BOARD_NUMSLOTS];
  BOARDCOORDS bcPenguin[9];
  int NumMovesRolled, NumMovesRemaining;
  int DangerCameraZoomRestore;
  int DudeIsStopping;

  // ---- Prompts
  char strRegularPrompt[513];
  char strTimedPrompt[513];
  float TimedPromptTime;

  // ---- Pieces and paths
  DUDEMANAGER* DudeManager;
  int CurDudeNum;
  int CurDudeDirection[BOARD_NUMSLOTS], PrevDudeDirection[BOARD_NUMSLOTS], CurCursorDirection[BOARD_NUMSLOTS];
  BOARDCOORDS CurDudeCoords[BOARD_NUMSLOTS], DudeDestCoords[BOARD_NUMSLOTS], StartDudeCoords[BOARD_NUMSLOTS];
  BOARDCOORDS CurDudeDest, CurDudePreviousSquare;
  BOARDCOORDS CurCursorCoords, PrevCursorCoords[BOARD_MAXCURSORHISTORY];
  int NumPreviousCursors;
  BOARDPATH* BoardPath;
  BOARDDIRARROW* DirectionCursors[4];

  // ---- Camera
  JUX::VIEWPORT* ViewportPtr;
  JUX::CAMERA* BoardCamera;
  int CurCameraQuadrant[BOARD_NUMSLOTS], NextCameraQuadrant[BOARD_NUMSLOTS];
  int CurCameraZoom[BOARD_NUMSLOTS], NextCameraZoom[BOARD_NUMSLOTS], CurCameraZoomDir[BOARD_NUMSLOTS];
  BOARDCOORDS PrevCameraSquareCoords;
  int PrevCamQuadrant, PrevCamZoom;

  // ---- Scenery
  JUX::MATERIALLIST* MaterialCommon;
  JUX::MATERIALLIST* MaterialDeck;
  JUX::MATERIALLIST* MaterialNonMipped;
  int BoardCommonIsLoaded, BoardDeckIsLoaded;
  JUX::OBJECT* BoardTileArray[BOARDTILEMODEL_NUMBEROF];
  JUX::OBJECT* DoormatArray[6];
  JUX::OBJECT* CursorModels[3];
  CL_TEXTUREANIM* TextureAnims;  // [BOARD_MAXTEXTUREANIMS]
  int NumTilesWithAVI;
  float TextureAnimSpeed;
  CL_SIMPLEANIM* SimpleAnims;  // [BOARD_MAXSIMPLEANIMS]
  int NumTilesWithAnims;
  float SimpleAnimSpeed;
  JUX::OBJECT* OceanTile;
  JUX::OBJECT* OceanParent;
  float OceanTime;
  JUX::OBJECT* ShipFront;
  JUX::OBJECT* ShipBack;
  JUX::OBJECT* ShipWall1;
  JUX::OBJECT* ShipWall2;
  JUX::OBJECT* TileExtraObj[BOARD_MAXTILEEXTRAS];
  JUX::ANIMCONTROL* TileExtraAC[BOARD_MAXTILEEXTRAS];
  int NumTileExtraObjs;

  // ---- Doors and dangers
  TRINKET* DoorTrinket[BOARD_MAXDOORTRINKETS];
  int NumDoorTrinkets;
  int MinigamesToPlay[64];
  int MinigamesToPlayIndex;
  BOARDCOORDS DangerCoords[BOARD_NUMDANGERSLOTS][2];
  DANGERTYPE DangerType[BOARD_NUMDANGERSLOTS];

  int IsRestoring;

  // ---- The computer's path search
  BOARDSQUARESTACKITEM bssiStack[BOARD_AISTACKSIZE];
  int intStack;
  BOARDPLAYERAIRESULT BoardPlayerAiResults[BOARD_AIMAXRESULTS];
  int intAiResults;
  int NumAIResultsHW;
  BOARDPLAYERAIRESULT BoardPlayerAiResult;

  // SEAM: the stand-in turn until the turn machine lands (BoardTurnSeam.cpp).
  float SeamTurnTime;
  int SeamDoorsOpened;

 private:
  void ShowPrompt(const char* text);
  BOARDCOORDS FindUnoccupiedSquareTypeFrom(BOARDSQUARETYPE type, int clearArea) const;
  void BuildTiles();
  void AddTileEmitter(BOARDSQUARE* sq, EMITTER_TYPE type, const JUX::VECTOR3& at);
  void AddEmitterToTileBead(BOARDSQUARE* sq, JUX::OBJECT* model, EMITTER_TYPE type, const char* name);
  void BuildShip();
  void PlacePiecesOnFreshBoard();
  void PlacePiecesOnRestoredBoard();
  BOARDTILEMODEL ChooseTileModel(int row, int col, float* rotation);
  void ClearDeckScene();
  TRINKET* MakeDoorToken(BOARDSQUARE* sq, int id, int color, float lift);
  // SEAM: see BoardTurnSeam.cpp.
  void SeamStartTurn();
  void SeamShow(int show);
  void SeamMoveTurn(float dt);
  void GetSquareSuccessors(int slot, BOARDCOORDS s, int movesLeft, int value);
  void ScorePlayerStep(int slot, BOARDSQUARESTACKITEM& item);
  void ScoreNPCStep(int slot, BOARDSQUARESTACKITEM& item, int movesAfter);
  int ScoreDoor(int slot, const BOARDSQUARE* sq) const;
};

extern BOARDMANAGER* BoardManager;
extern int BoardMusicStreamIndex;
extern CLP_MANAGER* pBoardParticles;

void StartBoardMusic();
void StopBoardMusic();
// A turn slot's character as the int it is: the board's own characters (6 to
// 13) lie outside CHARIX, so the slot is never read as the enumeration. -1
// without a game state or for a slot outside 0..5.
int Board_SlotCharacter(int slot);
