/*
 * Builds the board's scene, shows and hides it, takes it down again, and runs the prompt line and
 * the board music. Load makes the parts that do not depend on a deck, restores a saved game if one
 * is waiting and passes the chosen deck to SetCurrentDeck. Start must come after it, because it
 * reads the restore mark Load leaves and picks the turn machine's first state from it. Show(0)
 * gives up the piece models and the music but keeps the scene, while Free dismantles the whole.
 * Null pointers record what has not been built, so the loading and freeing steps test them before
 * acting.
 */
#include "BoardLib/BoardNodes.h"
#include "BoardLib/BoardManager.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "BoardLib/BoardMem.h"
#include "BoardLib/BoardTileHolder.h"
#include "CommonLib/CL_AssetManager.h"
#include "CommonLib/CL_AudioManager.h"
#include "CommonLib/CL_ControllerManager.h"
#include "CommonLib/CL_DataStringIds.h"
#include "CommonLib/CL_DataStrings.h"
#include "CommonLib/CL_BuyPointsManager.h"
#include "CommonLib/CL_Pachinko.h"
#include "CommonLib/CL_Emitters.h"
#include "CommonLib/CL_FileLoader.h"
#include "CommonLib/CL_FontManager.h"
#include "CommonLib/CL_GameInfo.h"
#include "CommonLib/CL_HudManager.h"
#include "CommonLib/CL_Particles.h"
#include "CommonLib/CL_PromptManager.h"
#include "CommonLib/CL_SimpleAnim.h"
#include "CommonLib/CL_TextureAnim.h"
#include "CommonLib/CL_Trinket.h"
#include "CommonLib/CL_ViewportManager.h"
#include "Vorl3d/Vorl3d/Camera.h"
#include "Vorl3d/Vorl3d/MaterialList.h"
#include "Vorl3d/Vorl3d/Model.h"
#include "Vorl3d/Vorl3d/VORLLib.h"
#include "Vorl3d/Vorl3d/Viewport.h"
#include "Vrq/GCN/VrqDescriptors.h"

// Null until a board game exists.
BOARDMANAGER* BoardManager = nullptr;
// The value -1 means that no board stream is playing. StartBoardMusic and StopBoardMusic both
// decide by it.
int BoardMusicStreamIndex = -1;
// Made by Load as a child of BoardParent and deleted by Free. The emitter pool setting has to
// follow it both times.
CLP_MANAGER* pBoardParticles = nullptr;
int g_NumBoardRows = 0;
int g_NumBoardCols = 0;

namespace {

constexpr float kHalfPi = 1.57079632679f;



}  // namespace

// Puts the fields at rest without building a scene: the two animation arrays and the sound archive
// are what it acquires. In slots, squares and indices -1 stands for "none", since 0 is a real
// slot, row or deck.
BOARDMANAGER::BOARDMANAGER()
    : TextureAnims(new CL_TEXTUREANIM[BOARD_MAXTEXTUREANIMS]), SimpleAnims(new CL_SIMPLEANIM[BOARD_MAXSIMPLEANIMS]) {
  if (CL_GameInfo) CL_GameInfo->ResetForNewBoardgame();
  BoardLayoutInfo = {};
  CurDeck = -1;
  for (auto& row : BoardTileTable)
    for (BOARDTILE& t : row) t = BOARDTILE_NULL;
  // These pointers must start null, because Load skips a square or parent that is already set and
  // would otherwise hang garbage in the scene.
  for (auto& row : BoardSquare)
    for (BOARDSQUARE*& s : row) s = nullptr;
  for (auto& row : BoardSquareTreeParents)
    for (JUX::OBJECT*& p : row) p = nullptr;
  for (auto& row : TileGroups)
    for (BOARDTILEGROUP*& g : row) g = nullptr;
  for (auto& row : ShipGroups)
    for (BOARDTILEGROUP*& g : row) g = nullptr;
  BoardParent = nullptr;
  WinnerIx = -1;
  CursorState = PrevCursorState = NextCursorState = CURSORSTATE_NULL;
  CursorStateTime = 0;
  BoardGameIsStarted = 0;
  TutorialNumber = 0, TutorialFirstTime = 0;
  DoorIsOpening = DoorIsClosing = DoorPushIn = DoorPullOut = 0;
  NumSquaresToReAssign = 0;
  SetDoorOwner = -1;
  NumMovesRolled = NumMovesRemaining = 0;
  DangerCameraZoomRestore = 0;
  DudeIsStopping = 0;
  strRegularPrompt[0] = strTimedPrompt[0] = 0;
  TimedPromptTime = 0;
  DudeManager = nullptr;
  CurDudeNum = 0;
  CurDudeDest = CurDudePreviousSquare = CurCursorCoords = {-1, -1};
  NumPreviousCursors = 0;
  BoardPath = nullptr;
  for (BOARDDIRARROW*& a : DirectionCursors) a = nullptr;
  ViewportPtr = nullptr;
  BoardCamera = nullptr;
  // Runs over the players and the two visitor slots alike, so that a visitor who joins later finds
  // no square, direction or tag left over.
  for (int s = 0; s < BOARD_NUMSLOTS; ++s) {
    CurDudeCoords[s] = DudeDestCoords[s] = StartDudeCoords[s] = {-1, -1};
    CurDudeDirection[s] = PrevDudeDirection[s] = CurCursorDirection[s] = 0;
    if (CL_GameInfo) CL_GameInfo->DudeEffect[s] = DUDEEFFECT_NONE;
    LastDudeWhoTaggedMe[s] = -1;
    DudeUnspawnTurnsLeft[s] = -1;
    CurCameraQuadrant[s] = NextCameraQuadrant[s] = CurCameraZoom[s] = NextCameraZoom[s] = CurCameraZoomDir[s] = 1;
  }
  for (BOARDCOORDS& p : bcPenguin) p = {-1, -1};
  PrevCameraSquareCoords = {-1, -1};
  PrevCamQuadrant = PrevCamZoom = 1;
  MaterialCommon = MaterialDeck = MaterialNonMipped = nullptr;
  BoardCommonIsLoaded = BoardDeckIsLoaded = 0;
  for (JUX::OBJECT*& t : BoardTileArray) t = nullptr;
  for (JUX::OBJECT*& d : DoormatArray) d = nullptr;
  for (JUX::OBJECT*& c : CursorModels) c = nullptr;
  NumTilesWithAVI = NumTilesWithAnims = 0;
  TextureAnimSpeed = SimpleAnimSpeed = 1.0f;
  OceanTile = OceanParent = nullptr;
  OceanTime = 0;
  ShipFront = ShipBack = ShipWall1 = ShipWall2 = nullptr;
  for (int i = 0; i < BOARD_MAXTILEEXTRAS; ++i) TileExtraObj[i] = nullptr, TileExtraAC[i] = nullptr;
  NumTileExtraObjs = 0;
  for (TRINKET*& t : DoorTrinket) t = nullptr;
  NumDoorTrinkets = 0;
  for (int& m : MinigamesToPlay) m = -1;
  MinigamesToPlayIndex = 0;
  for (int i = 0; i < BOARD_NUMDANGERSLOTS; ++i) {
    DangerType[i] = DANGERTYPE_NULL;
    DangerCoords[i][0] = DangerCoords[i][1] = {-1, -1};
  }
  IsRestoring = 0;
  intStack = intAiResults = NumAIResultsHW = 0;
  BoardPlayerAiResult = {};
  TagEffectInfo = {0, 1, -1, -1};
  RPSState = RPSSTATE_TURNING;
  RPSDudes[0] = RPSDudes[1] = -1;
  RPSChoices[0] = RPSChoices[1] = RPSScores[0] = RPSScores[1] = 0;
  RPSCameraTime = 0;
  PossibleDirections = 0;
  CurDudeTagged = -1;
  BoardSquareTypeAfterWaitingForChar = -1;
  ThisCharacterUnspawned = 0;
  ImmunityWasUsedThisTurn = 0;
  ImmunityBoardCoords = {-1, -1};
  PortholeEffectColor = -1;
  PortholeBoardSquare = nullptr;
  DoubleCredits = 0;
  SetDoorOwnerCoords = {-1, -1};
  for (int& c : CharState) c = CHARSTATE_NULL;
  CharMoveNum = 0;
  CurDangerType = DANGERTYPE_NULL;
  MicroGameIx = ChosenPlayer = iAIChooseHypno = -1;
  fAIDelay = 0;
  TutorialTime = 0;
  boolCamTutorialSlowMove = 0;
  PlayerNonMoveTotalTime = PlayerNonMoveDestTime = 0;
  PlayerNonMoveCount = 0;
  PlayerNonMovePrevVoice = -1;
  CamQuadPercent = CamZoomPercent = 1.0f;
  CamQuadSpeed = CamZoomSpeed = 1.0f;
  CurViewAngle = 0;
  RubberBand[0] = RubberBand[1] = RubberBandOriginal[0] = RubberBandOriginal[1] = 0;
  RubberBandReturn = 0;
  RubberBandRatio = 2.0f;
  CamLookAtPercent = 0;
  DoorCameraTime = 0;
  g_NumBoardRows = g_NumBoardCols = 0;
  // A missing sound archive is not fatal: the pointer stays null, and PlayBoardSound tests it
  // before playing.
  if (JUX::OpenVORLLib(&BBoardA_Ptr, BBoardA_Procs, GetFullPathForVorlFiles("BBoardA")))
    Audio_LoadSoundGroup(BBoardA_Ptr, 0, 2, "board");
  else
    std::fprintf(stderr, "board: archive BBoardA.vrq does not open; the board is silent\n");
}

// Show(0) comes before Free because it still needs the DudeManager, to release the piece models,
// and the viewport slot. The later StopBoardMusic finds the index at -1 and does nothing if Show
// has already stopped the stream.
BOARDMANAGER::~BOARDMANAGER() {
  if (BBoardA_Ptr) JUX::CloseVORLLib(&BBoardA_Ptr);
  if (CL_BuyPointsManager) CL_BuyPointsManager->Show(0, 0);
  Show(0);
  Free();
  StopBoardMusic();
  delete[] TextureAnims;
  delete[] SimpleAnims;
}

// Can be called again: it returns early once both loaded flags are set, and otherwise each step
// makes just what is still null. The order matters, as the arrows, block parents and squares hang
// under BoardParent or its children.
void BOARDMANAGER::Load() {
  if (CL_AssetManager) CL_AssetManager->InitComMipAssets();
  if (BoardCommonIsLoaded && BoardDeckIsLoaded) return;
  if (!ViewportPtr && CL_ViewportManager) {
    ViewportPtr = CL_ViewportManager->GetViewport(VIEWPORTSLOT_BOARD, 0);
    CL_ViewportManager->SetViewportEnabled(VIEWPORTSLOT_BOARD, 0);
    CL_ViewportManager->AddToViewportScenegraph(VIEWPORTSLOT_BOARD, this);
    BoardCamera = CL_ViewportManager->GetViewportCamera(VIEWPORTSLOT_BOARD);
  }
  if (!BBoard_Ptr) OpenNeededVorlLib(&BBoard_Ptr, BBoard_Procs, "BBoard", "board (no pieces or cursors)");
  if (!MaterialCommon && BBoard_Ptr) MaterialCommon = new JUX::MATERIALLIST(BBoard_Ptr, BBOARD_COMMON_MATERIAL);
  if (!BoardParent) {
    BoardParent = new JUX::OBJECT;
    *this += BoardParent;
    pBoardParticles = new CLP_MANAGER(0);
    // New emitters are directed to this manager from here on. Free resets the setting before
    // deleting the manager.
    UseEmitterPool(pBoardParticles);
    *BoardParent += pBoardParticles;
  }
  if (!DudeManager) {
    DudeManager = new DUDEMANAGER;
    DudeManager->Init();
    *this += DudeManager;
  }
  for (int i = 0; i < 4; ++i) {
    if (DirectionCursors[i]) continue;
    DirectionCursors[i] = new BOARDDIRARROW;
    DirectionCursors[i]->Init(Board_LoadObject(BBoard_Ptr, BBOARD_COMMON_ARROW));
    // One arrow model serves the four directions by quarter turns about z: arrow 0 is unturned,
    // arrow 1 stands at 90 degrees, arrow 2 at 180 and arrow 3 at 270.
    DirectionCursors[i]->Transform.RotateZ(i * kHalfPi);
    *BoardParent += DirectionCursors[i];
    DirectionCursors[i]->SetState(BOARDDIRARROW::DIRARROWSTATE_NULL);
  }
  for (int i = 0; i < 3; ++i) {
    if (CursorModels[i] || !BBoard_Ptr) continue;
    CursorModels[i] = Board_LoadObject(BBoard_Ptr, BBOARD_COMMON_CURSOR_HAPPY + i);
    // The manager's own hold on the model, apart from any place it takes in the scene. Free gives
    // it back with DecRefCount before Delete.
    if (CursorModels[i]) CursorModels[i]->IncRefCount();
  }
  // Squares hang in blocks of four by four under these parents, found by dividing row and column
  // by 4. Square (6, 13) goes under parent [1][3]. Free uses the same division to detach them, so
  // the two must change together.
  for (int r = 0; r < 5; ++r)
    for (int c = 0; c < 11; ++c) {
      if (BoardSquareTreeParents[r][c]) continue;
      BoardSquareTreeParents[r][c] = new JUX::OBJECT;
      BoardSquareTreeParents[r][c]->AddWorldTransform();
      *BoardParent += BoardSquareTreeParents[r][c];
    }
  for (int r = 0; r < BOARD_MAXROWS; ++r)
    for (int c = 0; c < BOARD_MAXCOLS; ++c) {
      if (BoardSquare[r][c]) continue;
      BoardSquare[r][c] = new BOARDSQUARE;
      *BoardSquareTreeParents[r / 4][c / 4] += BoardSquare[r][c];
    }
  // The camera is the slot's and outlives a board game: a new game starts it
  // afresh, so that its first flight does not depend on the last game's view.
  if (BoardCamera) {
    BoardCamera->Position = JUX::VECTOR3(0, -400, 200);
    BoardCamera->LookVector = JUX::VECTOR3(0, 0, 0);
  }
  IsRestoring = 0;
  CurDudeNum = 0;
  int deck = CL_GameInfo ? CL_GameInfo->CurrentDeck : 0;
  if (BoardMem.GetIsReadyToRestore()) {
    // A record that fails its checks is dropped by the restore, and the game
    // starts afresh on the chosen deck.
    BoardMem.RestoreBoard();
    // The second question is needed because RestoreBoard may have dropped the record. CurDeck then
    // holds the saved deck, which replaces the one chosen in the game state. It is moved to the
    // local variable and reset to -1, so SetCurrentDeck starts with no current deck.
    if (BoardMem.GetIsReadyToRestore() && CurDeck >= 0) {
      if (CL_GameInfo) CL_GameInfo->CurrentDeck = CurDeck;
      deck = CurDeck;
      // Set before SetCurrentDeck so that the set-up knows the game is a saved one, and left set
      // until Start reads it.
      IsRestoring = 1;
      CurDeck = -1;
    } else {
      CurDudeNum = 0;
      CurDeck = -1;
    }
  }
  if (!SetCurrentDeck(deck)) {
    // A deck that cannot be built: the first deck, so that the game can go on.
    std::fprintf(stderr, "board: deck %d cannot be laid out; deck 0 is used\n", deck);
    // The saved game belonged to the deck that failed, so Start must take the path of a new game.
    IsRestoring = 0;
    if (CL_GameInfo) CL_GameInfo->CurrentDeck = 0;
    SetCurrentDeck(0);
  }
  BoardCommonIsLoaded = BoardDeckIsLoaded = 1;
}

// The first call opens the game: a new one with the tour, a restored one directly with a player's
// turn. Later calls find BoardGameIsStarted set and leave the turn machine where it was, so the
// game goes on from the same state.
void BOARDMANAGER::Start() {
  SetRegularPrompt(" ");
  if (!BoardGameIsStarted) {
    CL_GAMEINFO* gi = CL_GameInfo;
    if (!IsRestoring) {
      if (gi) {
        // Slots 4 and 5 belong to the visitors, and a new game starts without them.
        gi->CharIx[4] = gi->CharIx[5] = CHARIX_NONE;
        // The seed goes in just when the pot is empty. An amount already there is kept.
        if (gi->LostAndFoundCredits == 0) gi->LostAndFoundCredits = BoardLayoutInfo.LostAndFoundSeed;
      }
      if (CL_ControllerManager) CL_ControllerManager->UpdateControllers(1.0f / 60.0f);
      TutorialNumber = 0;
      TutorialFirstTime = 1;
      BoardGameIsStarted = 1;
      SetCursorState(CURSORSTATE_TUTORIAL);
    } else {
      // Cleared before the state is entered, so that the turn machine sees an ordinary game from
      // its first state on.
      IsRestoring = 0;
      BoardGameIsStarted = 1;
      SetCursorState(CURSORSTATE_STARTNEWPLAYER);
    }
  }
  if (CL_ViewportManager) CL_ViewportManager->StartDim(VIEWPORTSLOT_MASTERDIMMER, 0, 0.4f, 1.0f);
}

// Switches the board on or off without rebuilding it. Squares, tiles and turn values stay in place
// while hidden; the piece models are loaded on showing and freed on hiding.
void BOARDMANAGER::Show(int show) {
  if (show) {
    if (DudeManager) {
      DudeManager->LoadModels();
      // Aims the camera at the piece whose turn it is at once, in place of wherever the view
      // pointed before. The models are loaded first.
      if (BoardCamera) BoardCamera->LookVector = DudeManager->GetDudeCameraLookAt(CurDudeNum);
    }
    StartBoardMusic();
    if (CL_ViewportManager) CL_ViewportManager->SetViewportEnabled(VIEWPORTSLOT_BOARD, 1);
    if (CL_HudManager) {
      CL_HudManager->Show(1);
      CL_HudManager->SetTime(-2.0f);
      CL_HudManager->SetButtonHelp(-1, static_cast<CONTROLLERBUTTON>(0), nullptr);
    }
    if (CL_ControllerManager) {
      CL_ControllerManager->SetJoystickDeadZonesLR(0.5f);
      CL_ControllerManager->SetJoystickDeadZonesUD(0.5f);
    }
    if (CL_GameInfo) CL_GameInfo->SetBoardLights(CurDeck);
    return;
  }
  if (CL_Pachinko) CL_Pachinko->Stop();
  StopBoardMusic();
  if (CL_ViewportManager) CL_ViewportManager->SetViewportEnabled(VIEWPORTSLOT_BOARD, 0);
  SetRegularPrompt(" ");
  if (CL_HudManager) CL_HudManager->Show(0);
  if (DudeManager) DudeManager->FreeModels();
}

// Undoes Load from the leaves up: cursors, deck scene and squares go before the parents they hang
// under, and BoardParent goes after the deck tiles and particles, which are detached from it. The
// common archive stays open from Load until here, unlike a deck's, which LoadDeckTiles closes
// itself.
void BOARDMANAGER::Free() {
  if (CL_ViewportManager && ViewportPtr) CL_ViewportManager->RemoveFromViewportScenegraph(VIEWPORTSLOT_BOARD, this);
  for (JUX::OBJECT*& c : CursorModels) {
    if (!c) continue;
    c->DecRefCount();
    c->Delete();
    c = nullptr;
  }
  for (BOARDDIRARROW*& a : DirectionCursors) Board_DetachDelete(BoardParent, a);
  ClearDeckScene();
  for (int r = 0; r < BOARD_MAXROWS; ++r)
    for (int c = 0; c < BOARD_MAXCOLS; ++c) Board_DetachDelete(BoardSquareTreeParents[r / 4][c / 4], BoardSquare[r][c]);
  for (auto& row : BoardSquareTreeParents)
    for (JUX::OBJECT*& p : row) Board_DetachDelete(BoardParent, p);
  Board_DetachDelete(this, DudeManager);
  UnloadDeckTiles();
  if (pBoardParticles) {
    // The emitters must let go of the manager before it is deleted, or a later emitter would reach
    // freed memory.
    UseEmitterPool(nullptr);
    Board_DetachDelete(BoardParent, pBoardParticles);
  }
  Board_DetachDelete(this, BoardParent);
  delete MaterialCommon;
  MaterialCommon = nullptr;
  if (CL_ViewportManager && ViewportPtr) CL_ViewportManager->FreeViewport(VIEWPORTSLOT_BOARD);
  ViewportPtr = nullptr;
  BoardCamera = nullptr;
  SetRegularPrompt(" ");
  BoardCommonIsLoaded = BoardDeckIsLoaded = 0;
  if (BBoard_Ptr) JUX::CloseVORLLib(&BBoard_Ptr);
  if (CL_AssetManager) CL_AssetManager->FreeComMipAssets();
  CurDeck = -1;
}

// Loads the models of CurDeck, which must be set beforehand, as must BoardParent. MaterialDeck
// doubles as the mark that a deck is loaded: it is set once the archive has opened and cleared by
// UnloadDeckTiles. If the archive does not open, it stays null and the next call tries again.
void BOARDMANAGER::LoadDeckTiles() {
  if (MaterialDeck) return;
  UnloadDeckTiles();
  if (CurDeck < 0 || CurDeck >= BOARD_NUMDECKS) return;
  char name[16];
  // The deck number is part of the archive's name: deck 3 reads "BBoard3".
  std::snprintf(name, sizeof name, "BBoard%d", CurDeck);
  JUX::VORLLib* lib = nullptr;
  if (!OpenNeededVorlLib(&lib, BBoard_Procs, name, "board (the deck has no tiles)")) return;
  auto load = [lib](int id) { return Board_LoadObject(lib, id); };
  // Every object kept from the archive is a shared model root, held once by
  // the manager and placed under as many holders as need it.
  auto keep = [&](int id) {
    JUX::OBJECT* o = load(id);
    if (o) {
      o->SetNodeFlags(JUX::NODEFLAG_MODELROOT);
      o->IncRefCount();
    }
    return o;
  };
  MaterialDeck = new JUX::MATERIALLIST(lib, BBOARD_DECK_MATERIAL);
  for (int i = 0; i < BOARDTILEMODEL_NUMBEROF; ++i) BoardTileArray[i] = keep(BBOARD_DECK_TILE0 + i);
  for (int i = 0; i < 6; ++i) DoormatArray[i] = keep(BBOARD_DECK_DOORMAT0 + i);
  MaterialNonMipped = new JUX::MATERIALLIST(lib, BBOARD_DECK_NONMIPMATERIAL);
  OceanParent = new JUX::OBJECT;
  // Lowers the whole sea by 5 through its parent, so the patches themselves can stay at height 0.
  OceanParent->Transform.SetTranslation(0, 0, -5);
  OceanTile = keep(BBOARD_DECK_OCEAN);
  // The patches in runs of up to five along a row, each run a group.
  BOARDTILEGROUP* run = nullptr;
  int runKey = -1;
  // Twenty by twenty patches, 180 apart, reach from -1800 to 1620 on both axes. Row 10 lies at y =
  // 0, and its patches 8 to 12, at x = -360 to 360, are the ones left out. The others share the
  // single OceanTile model through their holders.
  for (int i = 0; i < 20; ++i)
    for (int j = 0; j < 20; ++j) {
      if (i == 10 && j >= 8 && j <= 12) continue;  // the water under the ship is left open
      auto* holder = new BOARDTILEHOLDER;
      if (OceanTile) *holder += OceanTile;
      holder->Transform.SetTranslation(-1800.0f + 180.0f * j, -1800.0f + 180.0f * i, 0);
      // Four keys per row, one for each five columns, so a changed key starts a new group. Row 3,
      // column 7 gives 3 * 4 + 1 = 13. The gap splits row 10 into runs of 5, 3, 2 and 5 patches,
      // with keys 40, 41, 142 and 143.
      const int key = i * 4 + j / 5 + (i == 10 && j > 12 ? 100 : 0);
      if (!run || key != runKey) {
        run = new BOARDTILEGROUP(OceanParent);
        *OceanParent += run;
        runKey = key;
      }
      *run += holder;
    }
  *BoardParent += OceanParent;
  // These two are placed once, directly under BoardParent, so they are loaded without the extra
  // hold. UnloadDeckTiles accordingly detaches and deletes them and does not drop a reference.
  ShipFront = load(BBOARD_DECK_SHIPFRONT);
  ShipBack = load(BBOARD_DECK_SHIPBACK);
  if (ShipFront) *BoardParent += ShipFront;
  if (ShipBack) *BoardParent += ShipBack;
  ShipWall1 = keep(BBOARD_DECK_SHIPWALL1);
  ShipWall2 = keep(BBOARD_DECK_SHIPWALL2);
  NumTileExtraObjs = 0;
  // Deck 1 is the one deck with an extra model here. The animation control is found within that
  // model and is not owned separately.
  if (CurDeck == 1) {
    TileExtraObj[0] = keep(BBOARD_DECK_EXTRA);
    TileExtraAC[0] = Board_AsAnimControl(TileExtraObj[0]);
    NumTileExtraObjs = 1;
  }
  // The archive is needed just for the loading; the models and material lists stay in use after it
  // is closed.
  JUX::CloseVORLLib(&lib);
  // UnloadDeckTiles deletes the path along with the deck, so it is made anew for each deck loaded.
  if (!BoardPath) {
    BoardPath = new BOARDPATH;
    *BoardParent += BoardPath;
    BoardPath->Init(CL_AssetManager ? CL_AssetManager->GetAssetObject(BCOMMON_COMMON_TILECURSOR) : nullptr);
  }
}

// Takes down what LoadDeckTiles made, and does nothing for parts that are null, so it can run with
// no deck loaded. The sea's parent goes first, with the holders that carry OceanTile, and the
// manager's own hold on that model is given up afterwards.
void BOARDMANAGER::UnloadDeckTiles() {
  if (BoardParent) {
    Board_DetachDelete(BoardParent, BoardPath);
    Board_DetachDelete(BoardParent, OceanParent);
    Board_DetachDelete(BoardParent, ShipFront);
    Board_DetachDelete(BoardParent, ShipBack);
  }
  // The counterpart of keep in LoadDeckTiles: it returns the manager's reference, asks for
  // deletion and clears the pointer, so that a second pass skips it.
  auto drop = [](JUX::OBJECT*& o) {
    if (!o) return;
    o->DecRefCount();
    o->Delete();
    o = nullptr;
  };
  drop(OceanTile);
  drop(ShipWall1);
  drop(ShipWall2);
  for (int i = 0; i < NumTileExtraObjs; ++i) {
    drop(TileExtraObj[i]);
    // The control belongs to the model just dropped, so it is cleared and not deleted.
    TileExtraAC[i] = nullptr;
  }
  NumTileExtraObjs = 0;
  for (JUX::OBJECT*& d : DoormatArray) drop(d);
  for (JUX::OBJECT*& t : BoardTileArray) drop(t);
  delete MaterialNonMipped;
  MaterialNonMipped = nullptr;
  delete MaterialDeck;
  MaterialDeck = nullptr;
}

// Returning here skips the children as well, so the whole board disappears while the game is
// paused. Movement is not affected by this test.
void BOARDMANAGER::Render(unsigned int rflags) {
  if (CL_GameInfo && CL_GameInfo->PauseFlags == PAUSEMODE_PAUSED) return;
  JUX::OBJECT::Render(rflags);
}

void BOARDMANAGER::PlayBoardSound(int id) {
  if (CL_AudioManager && BBoardA_Ptr)
    CL_AudioManager->PlayResidentSound(BBoardA_Ptr, static_cast<unsigned short>(id), 0, 1.0f, 1.0f);
}

// Copies the credits of the four players to the display. A player without an inventory keeps the
// score last shown.
void BOARDMANAGER::UpdateHUD() {
  if (!CL_HudManager || !CL_GameInfo) return;
  for (int p = 0; p < 4; ++p)
    if (CL_DUDEINVENTORY* inv = CL_GameInfo->DudeInventory[p]) CL_HudManager->SetScore(p, inv->GetNumCredits());
}

void BOARDMANAGER::FaceDudeTowardsCamera(int slot) {
  if (DudeManager && BoardCamera) DudeManager->FaceDudeTowardsVec(slot, BoardCamera->Position);
}

// Turns the four players; the visitors in slots 4 and 5 keep their direction.
void BOARDMANAGER::FaceDudesTowardsCamera() {
  for (int p = 0; p < 4; ++p) FaceDudeTowardsCamera(p);
}

// Color 0 is red and 1 is green; any other value, -1 included, gives blue.
const char* BOARDMANAGER::GetColorName(int color) {
  return Data_GetDataTextString(color == 0   ? DATASTRING_COMMON_RED
                                : color == 1 ? DATASTRING_COMMON_GREEN
                                             : DATASTRING_COMMON_BLUE);
}

void BOARDMANAGER::ShowPrompt(const char* text) {
  if (!CL_PromptManager) return;
  if (CL_PromptManager->fsPrompt) CL_PromptManager->fsPrompt->Transform.SetTranslation(0, -150, 0);
  // The text goes through "%s" because it is already formatted: a percent sign in it would
  // otherwise be read as a new directive.
  CL_PromptManager->SetPrompt(0, 0, "%s", text);
}

// Stores the lasting text, cut to 512 characters, and shows it unless a timed prompt is running.
// In that case it waits in strRegularPrompt until UpdatePrompt brings it up.
void BOARDMANAGER::SetRegularPrompt(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::vsnprintf(strRegularPrompt, sizeof strRegularPrompt, format, args);
  va_end(args);
  if (TimedPromptTime <= 0.0f) ShowPrompt(strRegularPrompt);
}

void BOARDMANAGER::SetRegularPromptImmediate(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::vsnprintf(strRegularPrompt, sizeof strRegularPrompt, format, args);
  va_end(args);
  // Ends a running timed prompt, so that the new text appears now and UpdatePrompt has nothing
  // left to restore.
  TimedPromptTime = 0.0f;
  ShowPrompt(strRegularPrompt);
}

// Covers the regular prompt for 1.5 seconds without changing its stored text. A second timed
// prompt replaces the first and starts the time again.
void BOARDMANAGER::SetTimedPrompt(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::vsnprintf(strTimedPrompt, sizeof strTimedPrompt, format, args);
  va_end(args);
  ShowPrompt(strTimedPrompt);
  TimedPromptTime = 1.5f;
}

void BOARDMANAGER::UpdatePrompt(float dt) {
  if (TimedPromptTime <= 0.0f) return;
  TimedPromptTime -= dt;
  // Reached with time at or below zero just on the tick that uses it up, so the regular text is
  // put back once. With ticks of 0.5 the time goes 1.5, 1.0, 0.5, 0 and the third call restores
  // it.
  if (TimedPromptTime <= 0.0f) ShowPrompt(strRegularPrompt);
}

// Names who is moving when it is not simply the player: a visitor, or a player steered by a
// hypnotiser. For a player moving freely the prompt is left as it is.
void BOARDMANAGER::CheckShowMovePrompt() {
  CL_GAMEINFO* gi = CL_GameInfo;
  if (DudeIsStopping || !gi || CurDudeNum < 0 || CurDudeNum >= BOARD_NUMSLOTS) return;
  if (CurDudeNum > 3) {
    // The format comes from the data strings, where the compiler cannot check it. This one must
    // take one name, and the hypnosis text two: the hypnotiser first, then the player being moved.
    SetRegularPrompt(Data_GetDataTextString(DATASTRING_BOARD_NPCTURN), gi->GetCharacterName(Board_SlotCharacter(CurDudeNum)));
    return;
  }
  const int hypnotiser = gi->DudeHypnotizer[CurDudeNum];
  if (hypnotiser >= 0 && hypnotiser < BOARD_NUMSLOTS)
    SetRegularPrompt(Data_GetDataTextString(DATASTRING_BOARD_HYPNOMOVE), gi->GetCharacterName(Board_SlotCharacter(hypnotiser)),
                     gi->GetCharacterName(Board_SlotCharacter(CurDudeNum)));
}

int Board_SlotCharacter(int slot) {
  if (!CL_GameInfo || slot < 0 || slot >= BOARD_NUMSLOTS) return -1;
  int ch;
  // Copying the bytes keeps the compiler from assuming one of the enumeration's values, which
  // could make it discard a later test for 6 to 13.
  std::memcpy(&ch, &CL_GameInfo->CharIx[slot], sizeof ch);
  return ch;
}

const char* Board_SlotName(int slot) { return CL_GameInfo ? CL_GameInfo->GetCharacterName(Board_SlotCharacter(slot)) : ""; }

// Does nothing while a board stream is running, so showing the board twice does not restart the
// music, and a change of deck needs StopBoardMusic first. The deck's number is added to the first
// track's id: deck 2 plays the id two after it.
void StartBoardMusic() {
  if (BoardMusicStreamIndex != -1 || !CL_AudioManager || !CL_GameInfo) return;
  BoardMusicStreamIndex =
      CL_AudioManager->PlayMusicStream(static_cast<AUDIOENUM>(AUDIOENUM_BMUSIC_COMMON_LEVEL1MUSIC + CL_GameInfo->CurrentDeck), -1);
}

// StopMusicStream is not told which stream to stop, so the test of the index keeps a call made
// without board music from silencing something else.
void StopBoardMusic() {
  if (BoardMusicStreamIndex == -1) return;
  if (CL_AudioManager) CL_AudioManager->StopMusicStream();
  BoardMusicStreamIndex = -1;
}
