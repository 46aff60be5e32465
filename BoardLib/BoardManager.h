// The board game itself: one node in the board's viewport slot that owns the
// squares, the six pieces, the deck's tiles and scenery, the doors' favour
// tokens and the values of the game in progress. Its operations are grouped
// by topic: life cycle (BoardManager.cpp), the deck set-up (BoardSetup.cpp),
// the queries (BoardQueries.cpp), the favours and the operations the economy
// screens call (BoardFavors.cpp), the turn machine (BoardTurn.cpp), walking
// and landing (BoardWalk.cpp), the camera (BoardCamera.cpp), the tour and
// voices (BoardTour.cpp), the square activities and doors
// (BoardActivities.cpp, BoardDoors.cpp), the visitors and their tags
// (BoardNpc.cpp) and the duel (BoardDuel.cpp).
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

enum CONTROLLERBUTTON : unsigned int;
class TRINKET;
class BOARDTILEGROUP;
class CL_SHADOWFONTSTRING;
class CLP_MANAGER;
class CL_SIMPLEANIM;
class CL_TEXTUREANIM;
namespace JUX {
class CAMERA;
class MATERIALLIST;
class VIEWPORT;
}  // namespace JUX

// What a tag hands over: the effect, whether the giver had it to give, the
// giver's slot and the receiver's.
struct TAGEFFECTINFO {
  int Effect;  // 0 porthole, 1 credits, 2 formula, 3 curse, 4 lecture, 5 the cook
  int EffectNotAvailable;
  int WhoHas;
  int WhoGets;
};

// A newcomer c may join the board beside partner p (-1: nobody there).
int IsAcceptableMate(int c, int p);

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
  // The turn machine's states (BoardTurn.cpp). ENDOFMOVE and
  // STARTSQUAREACTIVITY are never entered; they keep the numbering.
  enum CURSORSTATE {
    CURSORSTATE_NULL = -1,
    CURSORSTATE_TUTORIAL = 0,
    CURSORSTATE_STARTNEWPLAYER = 1,
    CURSORSTATE_PREROLLINGNUMBER = 2,
    CURSORSTATE_ROLLINGNUMBER = 3,
    CURSORSTATE_SELECTINGDIRECTION = 4,
    CURSORSTATE_SELECTINGDIRECTIONDONE = 5,
    CURSORSTATE_ENDOFMOVE = 6,
    CURSORSTATE_WAITINGFORCHAR = 7,
    CURSORSTATE_WAITINGFORCHARWITHDELAY = 8,
    CURSORSTATE_DOINGPORTHOLEEFFECT = 9,
    CURSORSTATE_WAITINGFORDOORENTRY = 10,
    CURSORSTATE_WAITINGFORREACTION = 11,
    CURSORSTATE_SPAWNING = 12,
    CURSORSTATE_UNSPAWNING = 13,
    CURSORSTATE_DOINGTAGEFFECT_CHECK = 14,
    CURSORSTATE_WAITINGFORTAGTURN = 15,
    CURSORSTATE_DOINGTAGEFFECT_START = 16,
    CURSORSTATE_WAITINGFORPORTHOLEEFFECT = 17,
    CURSORSTATE_ROCKPAPERSCISSORS = 18,
    CURSORSTATE_STARTSQUAREACTIVITY = 19,
    CURSORSTATE_DOINGMICROGAME = 20,
    CURSORSTATE_SQACT_DOINGATM = 21,
    CURSORSTATE_SQACT_DOINGAUCTIONINSTRUCTIONS = 22,
    CURSORSTATE_SQACT_DOINGAUCTION = 23,
    CURSORSTATE_SQACT_CHOOSEHYPNO = 24,
    CURSORSTATE_SQACT_ENTRANCEFEE = 25,
    CURSORSTATE_DODANGEREFFECT = 26,
    CURSORSTATE_DODANGEREFFECTLANDING = 27,
    CURSORSTATE_TRADINGPOST = 28,
    CURSORSTATE_KUVO_SHOOTING = 29,
    CURSORSTATE_KUVO_STUFFFALLS = 30,
    CURSORSTATE_MOVINGOUTOFDOOR = 31,
    CURSORSTATE_SQUAREACTIVITYDONE = 32,
    CURSORSTATE_ENDINGTURN = 33,
  };
  // Whether the current piece follows the cursor's trail.
  enum CHARSTATE { CHARSTATE_NULL = -1, CHARSTATE_MOVING = 0 };
  enum BOARDVOICEREACTION {
    BOARDVOICEREACTION_POSITIVE = 0,
    BOARDVOICEREACTION_NEGATIVE = 1,
    BOARDVOICEREACTION_SEQUITER = 2,
  };
  // Board events a playable character comments on.
  enum BOARDVOICEEVENT {
    BOARDVOICEEVENT_E01 = 0,  // credits picked up
    BOARDVOICEEVENT_E02,      // hypno disc
    BOARDVOICEEVENT_E03,      // quicksand
    BOARDVOICEEVENT_E04,      // roll again
    BOARDVOICEEVENT_E05,      // tele-porthole
    BOARDVOICEEVENT_E06,      // life preserver
    BOARDVOICEEVENT_E07,      // night vision
    BOARDVOICEEVENT_E08,      // lost and found
    BOARDVOICEEVENT_E09,      // trading post
    BOARDVOICEEVENT_E10,      // seasick
    BOARDVOICEEVENT_NUMBEROF,
  };
  enum RPSSTATE {
    RPSSTATE_TURNING = 0,
    RPSSTATE_CHOOSING = 1,
    RPSSTATE_DOINGCHOICE = 2,
    RPSSTATE_SHOWINGRESULT = 3,
    RPSSTATE_FINALRESULT = 4,
  };
  enum RPSRESULTS {
    RPSRESULTS_NONE = 0,
    RPSRESULTS_ROCK = 1,
    RPSRESULTS_PAPER = 2,
    RPSRESULTS_SCISSORS = 3,
  };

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

  // ---- The turn machine (BoardTurn.cpp)
  void SetCursorState(CURSORSTATE state);
  void ProcessCursorState(float dt);
  // The pad that steers this turn: the hypnotiser's while a player is
  // hypnotised, else the slot's own.
  int GetControllingPad() const;
  int IsComputerTurn() const;
  // Whether the slot's own pad (not a hypnotiser's) is a computer's.
  int SlotIsComputer(int slot) const;
  void TurnCharTowardChar(int a, int b);
  void TurnCharTowardCoords(int slot, BOARDCOORDS to);
  static int MainAxisDirection(BOARDCOORDS from, BOARDCOORDS to);
  int GetCameraQuadrant(int slot) { return GetCameraQuadrant(CurDudeCoords[slot].Row, CurDudeCoords[slot].Col); }
  void MoveDudeToCoords(int slot, BOARDCOORDS to);
  int GetNextMinigameToPlay();
  // The non-player character's roll from its data row, then its first step.
  void StartNPCMove();
  // The winner check after an activity or a door: 1 when the game is won.
  int CheckForWinnerAndEndTurn();

  // ---- Walking, pick-ups and dangers (BoardWalk.cpp)
  void SetCharState(CHARSTATE state);
  void ProcessCharState(float dt);
  void SetPortholeEffectColor(int c);
  void StartPortholeEffect(BOARDSQUARE* square);
  void EndPortholeEffect();
  // The piece a porthole sends away: the receiver of a tag's porthole, or
  // else the piece whose turn it is.
  int PortholeSlot() const;

  // ---- Board camera (BoardCamera.cpp)
  void FixDudeCamera();

  // ---- Pre-game tour and voices (BoardTour.cpp)
  void SetTutorialCursorState();
  void ProcessTutorialCursorState(float dt);
  void DoTutorialCamera(float dt);
  int GetCameraQuadrantForTutorial(BOARDCOORDS square);
  void PlayBoardVoiceReaction(BOARDVOICEREACTION kind, int slot);
  void PlayBoardVoiceEvent(BOARDVOICEEVENT event, int slot);
  void ResetPlayerNonMoveTime();
  void SetPlayerNonMoveTimeNext();
  int CheckPlayerNonMoveTime(float dt);

  // ---- Square activities, visiting characters, tags and the duel: their
  // turn states (BoardActivities.cpp, BoardDoors.cpp, BoardNpc.cpp,
  // BoardDuel.cpp)
  void StartSquareActivity();
  void SpawnNPC(int slot);
  void EnterWaitingForDoorEntry();
  void ProcessWaitingForDoorEntry(float dt);
  void EnterSpawning();
  void ProcessSpawning(float dt);
  void EnterUnspawning();
  void ProcessUnspawning(float dt);
  void EnterDoingTagEffectCheck();
  void EnterWaitingForTagTurn();
  void ProcessWaitingForTagTurn(float dt);
  void EnterDoingTagEffectStart();
  void EnterWaitingForPortholeEffect();
  void ProcessWaitingForPortholeEffect(float dt);
  void EnterRockPaperScissors();
  void ProcessRockPaperScissors(float dt);
  void EnterDoingMicrogame();
  void ProcessDoingMicrogame(float dt);
  void EnterDoingATM();
  void ProcessDoingATM(float dt);
  void EnterDoingAuctionInstructions();
  void ProcessDoingAuctionInstructions(float dt);
  void EnterDoingAuction();
  void ProcessDoingAuction(float dt);
  void EnterChooseHypno();
  void ProcessChooseHypno(float dt);
  void EnterEntranceFee();
  void ProcessEntranceFee(float dt);
  void EnterTradingPost();
  void ProcessTradingPost(float dt);
  void EnterKuvoShooting();
  void ProcessKuvoShooting(float dt);
  void EnterKuvoStuffFalls();
  void ProcessKuvoStuffFalls(float dt);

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
  // Each block's tiles, and the railing's pieces six at a time, in groups
  // that skip all of theirs at once while outside the view.
  BOARDTILEGROUP* TileGroups[5][11];
  BOARDTILEGROUP* ShipGroups[2][8];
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
  int PossibleDirections;
  int CurDudeTagged;
  int BoardSquareTypeAfterWaitingForChar;
  int ThisCharacterUnspawned;
  int ImmunityWasUsedThisTurn;
  BOARDCOORDS ImmunityBoardCoords;
  int PortholeEffectColor;
  BOARDSQUARE* PortholeBoardSquare;
  int DoubleCredits;
  BOARDCOORDS SetDoorOwnerCoords;
  int CharState[BOARD_NUMSLOTS];
  int CharMoveNum;
  DANGERTYPE CurDangerType;
  int MicroGameIx, ChosenPlayer, iAIChooseHypno;
  float fAIDelay;
  float TutorialTime;
  int boolCamTutorialSlowMove;
  float PlayerNonMoveTotalTime, PlayerNonMoveDestTime;
  int PlayerNonMoveCount, PlayerNonMovePrevVoice;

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
  // The square each piece a whirlpool swallowed was on: the other players'
  // turns come between, and it comes back far from there.
  BOARDCOORDS SwallowedAt[6] = {{-1, -1}, {-1, -1}, {-1, -1}, {-1, -1}, {-1, -1}, {-1, -1}};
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
  float CamQuadPercent, CamQuadSpeed, CamZoomPercent, CamZoomSpeed;
  float CurViewAngle;
  float RubberBand[2], RubberBandOriginal[2];
  int RubberBandReturn;
  float RubberBandRatio;
  JUX::VECTOR3 CameraSource, CameraDestination, CameraVelocity;
  JUX::VECTOR3 CamLookAtSrc, CamLookAtDest, CameraLookAtToEye;
  float CamLookAtPercent;
  JUX::VECTOR3 DoorCameraLookAtDes, DoorCameraPositionDes, DoorCameraLookAtCur, DoorCameraPositionCur;
  JUX::VECTOR3 DoorCameraLookAtVel, DoorCameraPositionVel;
  float DoorCameraTime;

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

  // ---- Visitors, tags and duels (BoardNpc.cpp, BoardDuel.cpp)
  void RemoveNPC(int slot);
  void SetCursorUnderNPC(int slot);
  // (tagger, tagged): 1 when TagEffectInfo holds what the tag hands over.
  int CheckForTagEffect(int a, int b);
  void StartTagEffect();
  // Lays the ice round the penguin; the players it falls on lose a turn,
  // except on a restored board, where the record holds the turns lost.
  void FillPenguinAreaWithIce();
  void ClearPenguinArea();
  void StartRPSRound();
  // 1 when choice a beats choice b.
  static int RPSBeats(int a, int b);
  TAGEFFECTINFO TagEffectInfo;
  int RPSState;
  int RPSDudes[2];
  int RPSChoices[2];
  int RPSScores[2];
  JUX::VECTOR3 RPSCameraLookAtDes, RPSCameraPositionDes, RPSCameraLookAtCur, RPSCameraPositionCur;
  JUX::VECTOR3 RPSCameraLookAtVel, RPSCameraPositionVel;
  float RPSCameraTime;
  // The micro game the last mystery door opened (999 before the first).
  static int intCurUG;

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
  // The turn's steps (BoardTurn.cpp).
  void EnterStateActions(CURSORSTATE state);
  void ProcessStateWork(float dt, CONTROLLERBUTTON pressed);
  void StartNewPlayer();
  void ProcessStartNewPlayer();
  void ProcessRollingNumber();
  void EnterSelectingDirection();
  void ProcessSelectingDirection(float dt, CONTROLLERBUTTON pressed);
  int HumanDirection(float dt, CONTROLLERBUTTON pressed, int* confirmed);
  void TakeStep(int dir);
  void EnterWaitingForChar();
  void ProcessWaitingForChar();
  void EnterSquareActivityDone();
  void ProcessSquareActivityDone();
  void RecordPendingDoorOwner();
  void EnterEndingTurn();
  void ProcessEndingTurn();
  void EnterMovingOutOfDoor();
  void ProcessMovingOutOfDoor(float dt);
  void ShowDirectionArrows();
  // Walking (BoardWalk.cpp).
  void PickUp(BOARDSQUARE* sq, BOARDCOORDS at);
  void EnterDangerEffect();
  void ProcessDangerEffect(float dt);
  void ProcessDangerEffectLanding(float dt);
  void TakePercentOfCredits(int slot, int percent);
  // Camera (BoardCamera.cpp).
  void CameraStep(float dt);
  void HumanCameraControls(CONTROLLERBUTTON pressed);
  void FollowCameraToSquare(BOARDCOORDS s);
  JUX::VECTOR3 DoorCameraOffset(BOARDCOORDS door) const;
  void SetUpDoorEntryCamera();
  void SetUpDoorExitCamera();
  void GetSquareSuccessors(int slot, BOARDCOORDS s, int movesLeft, int value);
  void ScorePlayerStep(int slot, BOARDSQUARESTACKITEM& item);
  void ScoreNPCStep(int slot, BOARDSQUARESTACKITEM& item, int movesAfter);
  int ScoreDoor(int slot, const BOARDSQUARE* sq) const;
  bool OnSearchPath(BOARDCOORDS s) const;
  void MarkOnPath(BOARDCOORDS s, bool on);
  int SearchDirections(int slot, BOARDCOORDS s);
  int SearchOccupant(BOARDCOORDS s);
  int SearchCaution(BOARDCOORDS s);
  BOARDAIMEMO AiMemo;
  // The duel's round and a door's two ways in (BoardDuel.cpp, BoardDoors.cpp).
  void ResolveRPSRound();
  void StartDoorActivity(BOARDSQUARE* door);
  void OpenDoor(BOARDSQUARE* door);
};

extern BOARDMANAGER* BoardManager;
// What lives for the whole program run, across board games: the last danger
// type dealt, and the voices' repeat guards (the last line per reaction kind,
// the last event line).
extern int PrevDangerType;
extern unsigned short lastGrpMemNum[3];
extern unsigned short PrevGroupMemNum;
extern int BoardMusicStreamIndex;
extern CLP_MANAGER* pBoardParticles;

void StartBoardMusic();
void StopBoardMusic();
// Gives a turn slot a character; the board's own (6 to 13) lie outside CHARIX
// and are written as the int they are.
void Board_SetSlotCharacter(int slot, int charIx);
// A turn slot's character as the int it is: the board's own characters (6 to
// 13) lie outside CHARIX, so the slot is never read as the enumeration. -1
// without a game state or for a slot outside 0..5.
int Board_SlotCharacter(int slot);
// The name of a turn slot's character ("" without a game state).
const char* Board_SlotName(int slot);
