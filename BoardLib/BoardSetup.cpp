// Laying out one deck: the squares' places and kinds, the icons dealt onto
// free squares, the doors with their minigames and favour tokens, the tiles
// and the ship round them, and the pieces on their start squares.
#include <cmath>
#include <cstdio>
#include <initializer_list>

#include "BoardLib/BoardNodes.h"
#include "BoardLib/BoardManager.h"
#include "BoardLib/BoardMem.h"
#include "BoardLib/BoardTileHolder.h"
#include "CommonLib/CL_Emitters.h"
#include "CommonLib/CL_Helpers.h"
#include "CommonLib/CL_SimpleAnim.h"
#include "CommonLib/CL_TextureAnim.h"
#include "CommonLib/CL_Trinket.h"
#include "CommonLib/CL_GameInfo.h"
#include "Vorl3d/Vorl3d/Random.h"

// The previous danger dealt, for the whole run of the program.
int PrevDangerType = 0;

namespace {

constexpr float kPi = 3.14159265358979f;

// Relies on the four door tiles following each other in the enum.
bool IsDoorTile(BOARDTILE t) { return t >= BOARDTILE_D0 && t <= BOARDTILE_D3; }
// Goes by the model in the tile's create data, so every tile laid out with the plain wall model
// counts, whatever its own name.
bool IsWallCell(BOARDTILE t) { return GetBoardTileCreateData(t).BoardTileModel == BOARDTILEMODEL_WALL0; }


}  // namespace

// Falls back to quadrant 1 when no deck is set or the slot is not a player's.
int BOARDMANAGER::GetStartingCamQuad(int player) const {
  if (CurDeck < 0 || CurDeck >= BOARD_NUMDECKS || player < 0 || player > 3) return 1;
  return StartingCamQuads[CurDeck][player];
}

// Takes the deck's scene apart from the inside out: tiles, then the groups that held them, then
// the door tokens, then the animation entries. It walks the full arrays, not the current deck's
// size, and can be called with nothing built.
void BOARDMANAGER::ClearDeckScene() {
  for (int r = 0; r < BOARD_MAXROWS; ++r)
    for (int c = 0; c < BOARD_MAXCOLS; ++c) {
      BOARDSQUARE* sq = BoardSquare[r][c];
      if (!sq || !sq->Tile) continue;
      sq->RemoveOverlayTile();
      // A tile hangs under its block's tree parent, a piece of the railing
      // under the board's parent: it is taken off there, and looked for
      // under every other parent only while something still holds it (a
      // search of all of them for each of some 700 tiles was most of the
      // board's teardown).
      if (BOARDTILEGROUP* home = TileGroups[r / 4][c / 4]) *home -= sq->Tile;
      if (sq->Tile->GetRefCount() > 0)
        for (auto& grow : ShipGroups)
          for (BOARDTILEGROUP* g : grow)
            if (g) *g -= sq->Tile;
      if (sq->Tile->GetRefCount() > 0)
        if (JUX::OBJECT* home = BoardSquareTreeParents[r / 4][c / 4]) *home -= sq->Tile;
      if (sq->Tile->GetRefCount() > 0 && BoardParent) *BoardParent -= sq->Tile;
      if (sq->Tile->GetRefCount() > 0)
        for (auto& prow : BoardSquareTreeParents)
          for (JUX::OBJECT* p : prow)
            if (p) *p -= sq->Tile;
      // Deleted once its parents have let go of it, so that none is left holding a dead child.
      sq->Tile->Delete();
      sq->Tile = nullptr;
      // The extra hangs under the tile, so its pointer is dropped along with the tile.
      sq->acExtra = nullptr;
    }
  // The groups go after the loop over the squares because the tiles were still hanging in them.
  // Five by eleven is the board in blocks of four squares.
  for (int r = 0; r < 5; ++r)
    for (int c = 0; c < 11; ++c) Board_DetachDelete(BoardSquareTreeParents[r][c], TileGroups[r][c]);
  for (auto& grow : ShipGroups)
    for (BOARDTILEGROUP*& g : grow) Board_DetachDelete(BoardParent, g);
  for (int i = 0; i < NumDoorTrinkets; ++i) {
    if (!DoorTrinket[i]) continue;
    if (BoardParent) *BoardParent -= DoorTrinket[i];
    DoorTrinket[i]->Delete();
    DoorTrinket[i] = nullptr;
  }
  NumDoorTrinkets = 0;
  // The entries still point at models and tiles of the old deck, so they are emptied here. The
  // counts bound these loops and are reset afterwards.
  for (int i = 0; i < NumTilesWithAnims && i < BOARD_MAXSIMPLEANIMS; ++i) SimpleAnims[i].Init(nullptr, 1.0f);
  for (int i = 0; i < NumTilesWithAVI && i < BOARD_MAXTEXTUREANIMS; ++i) TextureAnims[i].Init(nullptr, 1.0f);
  NumTilesWithAnims = NumTilesWithAVI = 0;
}

int BOARDMANAGER::SetCurrentDeck(int deck) {
  // The tutorial board has no deck archive, no favours to win, no camera
  // quadrants and no music, and its walls cannot be drawn: it is refused.
  if (deck < 0 || deck >= BOARD_NUMDECKS) return 0;
  // Asking for the deck already standing does nothing and counts as success; the board is not
  // dealt again.
  if (deck == CurDeck) return 1;
  // Set before the rest, because the steps below read CurDeck for their special cases.
  CurDeck = deck;
  ClearDeckScene();
  BoardLayoutInfo.Init(CurDeck);
  // A resumed game goes on with the favour icons it had left to put back.
  if (IsRestoring) BoardMem_UnpackFavorIcons(BoardMem.GameTimer, BoardLayoutInfo.NumFavorIcons[0], BoardLayoutInfo.NumFavorIcons);
  LoadDeckTiles();
  // The size comes before the dealing: random squares and the border test both use these two
  // numbers.
  g_NumBoardRows = BoardLayout_Rows(deck);
  g_NumBoardCols = BoardLayout_Cols(deck);
  BoardLayout_Fill(deck, BoardTileTable);
  if (!IsRestoring)
    for (int p = 0; p < 4; ++p) CurDudeCoords[p] = BoardLayout_StartSquare(deck, p);
  InitBoardSquarePositions();
  InitBoardSquareTypes();
  // The doors come after the square kinds and before the tile models, because ChooseTileModel asks
  // a door whether it is a cash door.
  InitTheDoors();
  if (!IsRestoring)
    for (int r = 1; r < g_NumBoardRows - 1; ++r)
      for (int c = 0; c < g_NumBoardCols; ++c) {
        float rot = 0;
        const BOARDTILEMODEL m = ChooseTileModel(r, c, &rot);
        BOARDSQUARE* sq = BoardSquare[r][c];
        sq->SetBoardTileModelIndex(m);
        sq->SetBoardTileModelRotation(rot);
        sq->SetBoardTileIndex(GetBoardTileCreateData(BoardTileTable[r][c]).BoardTile);
      }
  NumTilesWithAnims = NumTilesWithAVI = 0;
  if (deck <= 1)
    TextureAnimSpeed = 3.0f, SimpleAnimSpeed = 1.0f;
  else
    TextureAnimSpeed = SimpleAnimSpeed = 1.0f;
  BuildTiles();
  BuildShip();
  if (IsRestoring)
    PlacePiecesOnRestoredBoard();
  else
    PlacePiecesOnFreshBoard();
  for (int p = 0; p < 4; ++p) StartDudeCoords[p] = CurDudeCoords[p];
  UpdateHUD();
  return 1;
}

// Which tile model a cell takes: a random wall for walls (a plain one only
// where no wall follows east or south), the cash machine for a cash door, and
// the inner-corner floor where two walls meet round a floor cell.
BOARDTILEMODEL BOARDMANAGER::ChooseTileModel(int r, int c, float* rotation) {
  const BOARDTILECREATEDATA& d = GetBoardTileCreateData(BoardTileTable[r][c]);
  BOARDTILEMODEL m = d.BoardTileModel;
  *rotation = d.Rotation;
  // Beyond the edge the answer is the null tile, so border cells can look at their neighbours
  // without a test of their own.
  auto cell = [this](int rr, int cc) {
    return Board_IsOnBoard(rr, cc) ? BoardTileTable[rr][cc] : BOARDTILE_NULL;
  };
  if (m == BOARDTILEMODEL_NULL) return BOARDTILEMODEL_RM_FLOOR0;
  if (m == BOARDTILEMODEL_WALL0) {
    for (const auto& s : Data_BoardLayout_Special) {
      if (s[0] != CurDeck || s[1] != r || s[2] != c) continue;
      // None of these names a wall inside the walkable rows on the shipped
      // layouts; kept for layouts that do.
      return CurDeck == 1 ? BOARDTILEMODEL_WALL6 : (JUX::Random(100) < 50 ? BOARDTILEMODEL_WALL3 : BOARDTILEMODEL_WALL5);
    }
    const int n = BoardLayoutInfo.NumWallTiles > 0 ? BoardLayoutInfo.NumWallTiles : 1;
    const bool followed = r >= 1 && c >= 1 &&
                          (IsWallCell(cell(r, c + 1)) || IsWallCell(cell(r + 1, c)) || IsWallCell(cell(r + 1, c + 1)));
    // Wall models are numbered in a row from 1, the plain one first: with n at 4 the draw gives 1
    // to 4.
    m = static_cast<BOARDTILEMODEL>(JUX::Random(n) + 1);
    // Redrawn while it comes out plain; bounded, as a deck of one wall model
    // would draw the plain one for ever.
    for (int tries = 0; followed && m == BOARDTILEMODEL_WALL0 && n > 1 && tries < 64; ++tries)
      m = static_cast<BOARDTILEMODEL>(JUX::Random(n) + 1);
    // Reached if 64 redraws all came out plain, so a followed wall still is not plain.
    if (followed && m == BOARDTILEMODEL_WALL0 && n > 1) m = BOARDTILEMODEL_WALL1;
    return m;
  }
  // Needs the cash door flag, so InitTheDoors must have run for this board.
  if (m == BOARDTILEMODEL_DOOR0) return BoardSquare[r][c]->GetDoorIsATM() ? BOARDTILEMODEL_ATM : m;
  if (m == BOARDTILEMODEL_FLOOR0) {
    // A corner needs a wall on one side and a matching wall or corner tile on the next. The four
    // tests run in turn without an else, so if a cell fits two, the later one sets the rotation.
    const BOARDTILE n = cell(r - 1, c), s = cell(r + 1, c), e = cell(r, c + 1), w = cell(r, c - 1);
    if (s == BOARDTILE_W2 && (e == BOARDTILE_W3 || e == BOARDTILE_C2)) m = BOARDTILEMODEL_FLOORCORNER0, *rotation = kPi / 2;
    if (s == BOARDTILE_W0 && (w == BOARDTILE_W3 || w == BOARDTILE_C3)) m = BOARDTILEMODEL_FLOORCORNER0, *rotation = kPi;
    if (n == BOARDTILE_W2 && (e == BOARDTILE_W1 || e == BOARDTILE_C1)) m = BOARDTILEMODEL_FLOORCORNER0, *rotation = 0;
    if (n == BOARDTILE_W0 && (w == BOARDTILE_W1 || w == BOARDTILE_C0)) m = BOARDTILEMODEL_FLOORCORNER0, *rotation = -kPi / 2;
  }
  return m;
}

// Gives each square its own coordinates and place. MakeDoorToken and other steps read Row and Col
// from the square, so this runs first.
void BOARDMANAGER::InitBoardSquarePositions() {
  for (int r = 0; r < g_NumBoardRows; ++r)
    for (int c = 0; c < g_NumBoardCols; ++c) {
      BOARDSQUARE* sq = BoardSquare[r][c];
      sq->Row = r;
      sq->Col = c;
      sq->Transform.SetIdentity();
      sq->Transform.SetTranslation(Board_SquarePosition(r, c));
    }
}

void BOARDMANAGER::InitBoardSquareTypes() {
  // A resumed game already has its squares' kinds, and dealing again would overwrite them.
  if (IsRestoring) return;
  for (int r = 0; r < g_NumBoardRows; ++r)
    for (int c = 0; c < g_NumBoardCols; ++c) {
      const BOARDTILE t = BoardTileTable[r][c];
      BOARDSQUARETYPE type = BOARDSQUARETYPE_EMPTY;
      if (IsDoorTile(t)) type = BOARDSQUARETYPE_DOOR;
      if (t == BOARDTILE_E || t == BOARDTILE_R0) type = BOARDSQUARETYPE_NULL;
      // The whole board is reset before the first icon is dealt, as the search for free squares
      // reads the kinds of the neighbours as well.
      BoardSquare[r][c]->SetType(type, -1);
      BoardSquare[r][c]->SetCursorType(BOARDCURSORTYPE_NULL, nullptr);
    }
  BOARDLAYOUTINFO& info = BoardLayoutInfo;
  // Puts one icon down and returns its square. When the search found none, Square gives null and
  // that icon is dropped; a null cursor type leaves the square's cursor as it was.
  auto put = [this](BOARDCOORDS at, BOARDSQUARETYPE type, int color, BOARDCURSORTYPE cursor) {
    BOARDSQUARE* sq = Square(at);
    if (!sq) return static_cast<BOARDSQUARE*>(nullptr);
    sq->SetType(type, color);
    if (cursor != BOARDCURSORTYPE_NULL) sq->SetCursorType(cursor, CursorModels[cursor]);
    return sq;
  };
  // The order of dealing matters from here on. Each icon takes its square out of the free ones and
  // spoils the clear area round it, so later kinds choose from what is left.
  for (int i = 0; i < info.NumLostAndFoundIcons; ++i)
    put(FindEmptySquareArea(), BOARDSQUARETYPE_LOSTANDFOUND, -1, BOARDCURSORTYPE_HAPPY);
  const BOARDCOORDS centre = {g_NumBoardRows / 2, g_NumBoardCols / 2};
  for (int k = 0; k < 3; ++k) {
    if (info.NumFavorIcons[k] <= 0) continue;
    BOARDCOORDS at = FindEmptySquareArea();
    // Bounded: a board without a free square that far out takes the last one drawn.
    for (int tries = 0; Distance(at, centre) < 12.0f && tries < 10000; ++tries) at = FindEmptySquareArea();
    put(at, static_cast<BOARDSQUARETYPE>(BOARDSQUARETYPE_FAVOR0 + k), -1, BOARDCURSORTYPE_NULL);
    // One icon of each favour kind goes out now; what remains in the count is still to be placed
    // later.
    --info.NumFavorIcons[k];
  }
  // AddDangerSquare takes the first slot marked null, so all are freed before the dealing.
  for (int i = 0; i < BOARD_NUMDANGERSLOTS; ++i) {
    DangerType[i] = DANGERTYPE_NULL;
    DangerCoords[i][0] = DangerCoords[i][1] = {-1, -1};
  }
  for (int i = 0; i < info.NumDangerIcons; ++i) {
    const BOARDCOORDS at = FindEmptySquareArea();
    AddDangerSquare(at);
    if (BOARDSQUARE* sq = Square(at)) sq->SetCursorType(BOARDCURSORTYPE_NASTY, CursorModels[BOARDCURSORTYPE_NASTY]);
  }
  // These lie beside dangers, so the dangers must be on the board first.
  for (int i = 0; i < info.NumNightVisionIcons; ++i)
    put(FindEmptyCautionSquare(), BOARDSQUARETYPE_NVISION, -1, BOARDCURSORTYPE_HAPPY);
  struct STEP {
    int count;
    BOARDSQUARETYPE type;
    BOARDCURSORTYPE cursor;
  };
  const STEP steps[] = {
      {info.NumTradingPostIcons, BOARDSQUARETYPE_TRADE, BOARDCURSORTYPE_HAPPY},
      {info.NumRollAgainIcons, BOARDSQUARETYPE_ROLLAGAIN, BOARDCURSORTYPE_HAPPY},
      {info.NumQuicksandIcons, BOARDSQUARETYPE_QUICKSAND, BOARDCURSORTYPE_NASTY},
      {info.NumSeasickIcons, BOARDSQUARETYPE_SEASICK, BOARDCURSORTYPE_NASTY},
      {info.NumLifePreserverIcons, BOARDSQUARETYPE_IMMUNE, BOARDCURSORTYPE_HAPPY},
      {info.NumTeleportholeIcons, BOARDSQUARETYPE_PORTHOLE, BOARDCURSORTYPE_HAPPY},
      {info.NumHypnoDiscIcons, BOARDSQUARETYPE_HYPNO, BOARDCURSORTYPE_HAPPY},
  };
  for (const STEP& s : steps)
    for (int i = 0; i < s.count; ++i)
      put(FindEmptySquareArea(), s.type, s.type == BOARDSQUARETYPE_PORTHOLE ? i : -1, s.cursor);
  for (int i = 0; i < info.NumCreditIcons; ++i) {
    BOARDSQUARE* sq = put(FindEmptySquareArea(), BOARDSQUARETYPE_CREDIT, -1, BOARDCURSORTYPE_HAPPY);
    // Both ends are included: with 5 to 10 the draw is from six values, 0 to 5, and 5 is added.
    if (sq) sq->SetValue(JUX::Random(info.TravexCreditsMax - info.TravexCreditsMin + 1) + info.TravexCreditsMin);
  }
}

// Makes the token that hangs at a coloured door and records it in DoorTrinket for ClearDeckScene
// to remove. Returns null when the list is full or there is no board parent, so callers must test
// it before use.
TRINKET* BOARDMANAGER::MakeDoorToken(BOARDSQUARE* sq, int id, int color, float lift) {
  if (NumDoorTrinkets >= BOARD_MAXDOORTRINKETS || !BoardParent) return nullptr;
  auto* t = new TRINKET;
  *BoardParent += t;
  t->Init(id);
  t->SetTrinketColor(color);
  JUX::VECTOR3 at = Board_SquarePosition(sq->Row, sq->Col);
  // On a fresh board the doors are set up before the squares are given their tile index, so the
  // layout table stands in for it. A resumed square has its own.
  switch (sq->GetBoardTileIndex() != BOARDTILE_NULL ? sq->GetBoardTileIndex() : BoardTileTable[sq->Row][sq->Col]) {
    case BOARDTILE_D0: at.x -= 36; break;
    case BOARDTILE_D1: at.y += 36; break;
    case BOARDTILE_D2: at.x += 36; break;
    case BOARDTILE_D3: at.y -= 36; break;
    default: break;
  }
  // The lift adds to the height: 13 on deck 4 gives 85, and elsewhere it stays at 72.
  at.z = 72.0f + lift;
  t->Transform.SetTranslation(at);
  DoorTrinket[NumDoorTrinkets++] = t;
  return t;
}

// Two ways through: a resumed game rebuilds cursors and tokens from what its squares remember,
// while a fresh one deals kinds, ids and minigames to the doors and then picks the auction doors.
void BOARDMANAGER::InitTheDoors() {
  DoorIsOpening = DoorIsClosing = DoorPushIn = DoorPullOut = 0;
  JUX::OBJECT* neutral = CursorModels[BOARDCURSORTYPE_NEUTRAL];
  if (IsRestoring) {
    NumDoorTrinkets = 0;
    for (int r = 1; r < g_NumBoardRows - 1; ++r)
      for (int c = 0; c < g_NumBoardCols; ++c) {
        BOARDSQUARE* sq = BoardSquare[r][c];
        // Uses the index stored in the square, which a resumed game has at this point and a fresh
        // board does not.
        if (!IsDoorTile(sq->GetBoardTileIndex())) continue;
        if (sq->GetDoorIsMystery()) {
          sq->SetCursorType(BOARDCURSORTYPE_NEUTRAL, neutral);
          sq->SetCursorColor(BOARDCURSORCOLOR_YELLOW);
        } else if (sq->GetDoorIsATM()) {
          // A restored cash door looks as a fresh one does.
          sq->SetCursorType(BOARDCURSORTYPE_HAPPY, CursorModels[BOARDCURSORTYPE_HAPPY]);
        } else if (sq->GetDoorColor() >= 0) {
          const int k = sq->GetDoorColor();
          sq->SetCursorType(BOARDCURSORTYPE_NEUTRAL, neutral);
          sq->SetCursorColor(static_cast<BOARDCURSORCOLOR>(k));
          TRINKET* t = MakeDoorToken(sq, sq->GetDoorTrinketID(), k, CurDeck == 4 ? 13.0f : 0.0f);
          const int opener = sq->GetDoorLastOpener();
          // An opened door shows its opener's doormat and minigame icon, and its token gets an
          // owner. An unopened one shows the credits for opening it.
          if (opener >= 0 && opener < BOARD_NUMSLOTS && CL_GameInfo) {
            const int ch = Board_SlotCharacter(opener);
            // Characters 0 to 5 have a doormat; for the others the opener is recorded without one.
            sq->SetDoorLastOpener(opener, ch >= 0 && ch < 6 ? DoormatArray[ch] : nullptr);
            sq->SetDoorMGIcon();
            if (t && ch >= 0 && ch < CHARIX_NUMBEROF) t->SetTrinketOwner(static_cast<CHARIX>(ch));
          } else {
            sq->AddCreditIconToDoor(BoardLayoutInfo.TravexCreditsOpenDoor);
          }
        }
      }
    CheckAllDoorTrinketsForOwner();
    return;
  }
  // Runs before the doors are dealt, as coloured doors take their games from this list.
  AssignMinigamesToPlay();
  const BOARDLAYOUTINFO& info = BoardLayoutInfo;
  // Doors still to give out: three colours, then mystery, then cash. Mystery gets the rest: 16
  // doors with 9 trinkets and 2 cash doors leave 5.
  int quota[5] = {info.NumTrinketsPerColor, info.NumTrinketsPerColor, info.NumTrinketsPerColor,
                  info.TotalNumDoors - info.TotalNumTrinkets - info.NumATMDoors, info.NumATMDoors};
  BOARDSQUARE* colored[BOARD_MAXCOLORDOORS];
  int numColored = 0;
  int nextId = 1;
  for (int r = 0; r < g_NumBoardRows; ++r)
    for (int c = 0; c < g_NumBoardCols; ++c) {
      if (!IsDoorTile(GetBoardTileCreateData(BoardTileTable[r][c]).BoardTile)) continue;
      BOARDSQUARE* sq = BoardSquare[r][c];
      int left = 0;
      // A negative quota counts as nothing, so it cannot cancel out what another kind still has.
      for (int q : quota) left += q > 0 ? q : 0;
      // A layout with more doors than its quotas: the spare doors are mystery doors.
      int kind = 3;
      if (left > 0) {
        // Kinds are drawn evenly, not by how many are left, and a spent one is drawn again. It
        // ends because some quota is above zero whenever left is.
        do kind = JUX::Random(5);
        while (quota[kind] <= 0);
        --quota[kind];
      }
      // Flags from an earlier deal would otherwise remain beside the new kind.
      sq->ClearDoorFlags();
      if (kind == 3) {
        sq->SetCursorType(BOARDCURSORTYPE_NEUTRAL, neutral);
        sq->SetCursorColor(BOARDCURSORCOLOR_YELLOW);
        sq->SetDoorIsMystery(1);
      } else if (kind == 4) {
        sq->SetCursorType(BOARDCURSORTYPE_HAPPY, CursorModels[BOARDCURSORTYPE_HAPPY]);
        sq->SetDoorIsATM(1);
      } else {
        if (numColored < BOARD_MAXCOLORDOORS) colored[numColored++] = sq;
        // The index runs on from door to door and wraps after 64 entries.
        sq->SetDoorMinigameIndex(MinigamesToPlay[MinigamesToPlayIndex % 64]);
        ++MinigamesToPlayIndex;
        sq->SetCursorType(BOARDCURSORTYPE_NEUTRAL, neutral);
        sq->SetCursorColor(static_cast<BOARDCURSORCOLOR>(kind));
        sq->SetDoorColor(kind);
        // Ids are given to coloured doors alone, from 1 in row order, so they have no gaps.
        sq->SetDoorTrinketID(nextId);
        sq->AddCreditIconToDoor(info.TravexCreditsOpenDoor);
        MakeDoorToken(sq, nextId, kind, CurDeck == 4 ? 13.0f : 0.0f);
        ++nextId;
      }
    }
  const int n = info.NumAuctionTrinkets;
  // Splits the auction trinkets among the colours. With n at 5, a of 2 and b of 1 leave 2 for the
  // third. Both draws stay below what is left, so the third share is at least 1.
  const int a = JUX::Random(n);
  const int b = JUX::Random(n - a);
  int auctionQuota[3] = {a, b, n - a - b};
  int available[3] = {0, 0, 0};
  for (int i = 0; i < numColored; ++i) ++available[colored[i]->GetDoorColor()];
  int remaining = 0;
  for (int k = 0; k < 3; ++k) {
    // A colour with fewer doors than its share cannot give them all.
    if (auctionQuota[k] > available[k]) auctionQuota[k] = available[k];
    remaining += auctionQuota[k];
  }
  // Draws doors until the shares are used up. It can end because each share was cut to the number
  // of doors of that colour: a share of 3 with 2 doors became 2.
  while (remaining > 0 && numColored > 0) {
    BOARDSQUARE* sq = colored[JUX::Random(numColored)];
    const int k = sq->GetDoorColor();
    // A door already chosen, or of a colour whose share is spent, costs a draw and nothing else.
    if (k < 0 || sq->GetDoorIsAuction() || auctionQuota[k] < 1) continue;
    sq->SetDoorIsAuction(1);
    --auctionQuota[k];
    --remaining;
  }
}

// A running emitter of the deck's scenery in its own holder under the
// square's tile, turned half round about z; it goes with the tile.
void BOARDMANAGER::AddTileEmitter(BOARDSQUARE* sq, EMITTER_TYPE type, const JUX::VECTOR3& at) {
  // Asked for before the holder is made, so nothing is left over when there is no emitter of this
  // kind.
  CLP_EMITTER* emitter = GetEmitter(type);
  if (!emitter) return;
  auto* holder = new JUX::OBJECT;
  *holder += emitter;
  holder->Transform.RotateZ(kPi);
  holder->Transform.SetTranslation(at);
  *sq->Tile += holder;
  emitter->SetActive(1);
}

// The same at the place of a named node of the tile's model (a tile without
// it has none).
void BOARDMANAGER::AddEmitterToTileBead(BOARDSQUARE* sq, JUX::OBJECT* model, EMITTER_TYPE type, const char* name) {
  JUX::NODE* bead = model ? model->FindName(name) : nullptr;
  // The named node must be an object, since a plain node has no transform to take the place from.
  auto* place = bead ? JUX::DynamicCast<JUX::OBJECT>(bead) : nullptr;
  if (!place) return;
  AddTileEmitter(sq, type, place->Transform.GetTranslation());
}

// The tiles of the walkable rows, each in its own holder under the tree
// parent of its block.
void BOARDMANAGER::BuildTiles() {
  // For each square: make the holder, get the model, register its animations, add extras, then
  // place it and hang it in its block's group. The first and last rows belong to BuildShip.
  for (int r = 1; r < g_NumBoardRows - 1; ++r)
    for (int c = 0; c < g_NumBoardCols; ++c) {
      BOARDSQUARE* sq = BoardSquare[r][c];
      sq->Tile = new BOARDTILEHOLDER;
      const BOARDTILEMODEL m = sq->GetBoardTileModelIndex();
      if (m < 0 || m >= BOARDTILEMODEL_NUMBEROF) continue;
      JUX::OBJECT* model = BoardTileArray[m];
      if (model) {
        auto* anim = Board_AsAnimControl(model);
        // Models without an animation are shared by all the tiles that use them. Animated ones are
        // cloned so that each runs on its own, and doors are cloned in either case.
        if (anim || m == BOARDTILEMODEL_DOOR0) {
          model = Board_AsObject(model->Clone(0));
          if (model) model->ClearNodeFlags(JUX::NODEFLAG_MODELROOT);
          auto* clone = Board_AsAnimControl(model);
          if (clone) {
            // With the table full, the index steps back to the second last entry, so the last two
            // are reused in turn and nothing is written past the end.
            if (NumTilesWithAnims > BOARD_MAXSIMPLEANIMS - 1) NumTilesWithAnims = BOARD_MAXSIMPLEANIMS - 2;
            // Between 0.8 and 1.0 of the normal speed, so equal tiles do not move in step.
            float speed = JUX::RandomF(0.2f) + 0.8f;
            if (m == BOARDTILEMODEL_WALL1 && CurDeck == 2) speed *= 0.33f;
            SimpleAnims[NumTilesWithAnims++].Init(clone, SIMPLEANIMMODE_FORWARD, speed);
          }
        }
      }
      // A range over the enum from the plain floor to the door. The plain floor itself takes part
      // on deck 4 alone.
      if (m >= BOARDTILEMODEL_FLOOR0 && m <= BOARDTILEMODEL_DOOR0 && (m != BOARDTILEMODEL_FLOOR0 || CurDeck == 4)) {
        if (NumTilesWithAVI > BOARD_MAXTEXTUREANIMS - 1) NumTilesWithAVI = BOARD_MAXTEXTUREANIMS - 2;
        float speed = JUX::RandomF(0.075f) + 0.25f;
        // The first case that fits is the only one applied, so a floor on deck 4 is doubled once
        // and not again by the last case.
        if (m == BOARDTILEMODEL_FLOOR0) speed *= 2.0f;
        else if (m == BOARDTILEMODEL_WALL1 && CurDeck == 1) speed *= 0.33f;
        else if (m == BOARDTILEMODEL_DOOR0 && CurDeck == 3) speed *= 3.0f;
        else if (CurDeck == 4) speed *= 2.0f;
        TextureAnims[NumTilesWithAVI++].Init(sq->Tile, TEXTUREANIMMODE_FORWARD, speed);
      }
      if (CurDeck == 1 && m == BOARDTILEMODEL_DOOR0 && TileExtraAC[0]) {
        sq->acExtra = Board_AsAnimControl(TileExtraAC[0]->Clone(0));
        if (sq->acExtra) {
          sq->acExtra->ClearNodeFlags(JUX::NODEFLAG_MODELROOT);
          // Gives a speed from 0.175 to 0.425, different from door to door.
          sq->ExtraSpeed = (JUX::RandomF(0.5f) + 0.35f) * 0.5f;
          *sq->Tile += sq->acExtra;
          sq->Wake();
        }
      }
      if (CurDeck == 0 && m == BOARDTILEMODEL_WALL4) AddTileEmitter(sq, STEAM, JUX::VECTOR3(4.01f, 11.243f, 45.221f));
      if (CurDeck == 2 && m == BOARDTILEMODEL_WALL2) AddEmitterToTileBead(sq, model, PINEAPPLEBUBBLES, "BUBBLES");
      if (model) *sq->Tile += model;
      // The same colour is set again on purpose: when InitTheDoors set it, the square had no tile
      // yet.
      if (m == BOARDTILEMODEL_DOOR0) sq->SetDoorColor(sq->GetDoorColor());
      sq->Tile->Transform.SetIdentity();
      sq->Tile->Transform.RotateZ(sq->GetBoardTileModelRotation());
      sq->Tile->Transform.SetTranslation(Board_SquarePosition(r, c));
      // Blocks are four squares by four, so row 9, column 14 goes to group [2][3]. ClearDeckScene
      // finds a tile's home by the same division, and the two must agree.
      BOARDTILEGROUP*& group = TileGroups[r / 4][c / 4];
      if (!group) {
        group = new BOARDTILEGROUP(BoardSquareTreeParents[r / 4][c / 4]);
        *BoardSquareTreeParents[r / 4][c / 4] += group;
      }
      *group += sq->Tile;
    }
}

// The railing of the ship on the first and last rows, its bow and stern at
// the ends of the board.
void BOARDMANAGER::BuildShip() {
  // The ends move with the width of the board: 40 columns put the front at 720 and the back at
  // -756.
  if (ShipFront) ShipFront->Transform.SetTranslation(18.0f * g_NumBoardCols, 0, 0);
  if (ShipBack) ShipBack->Transform.SetTranslation(-18.0f * (g_NumBoardCols + 2), 0, 0);
  for (int side = 0; side < 2; ++side)
    for (int c = 0; c < g_NumBoardCols; ++c) {
      const int r = side ? g_NumBoardRows - 1 : 0;
      BOARDSQUARE* sq = BoardSquare[r][c];
      sq->Tile = new BOARDTILEHOLDER;
      // The same wall models serve both sides, so those on the last row are turned half round.
      if (r == g_NumBoardRows - 1) sq->Tile->Transform.RotateZ(kPi);
      // Two models alternate along the side and are shared, not cloned.
      JUX::OBJECT* wall = c % 2 ? ShipWall2 : ShipWall1;
      if (wall) *sq->Tile += wall;
      sq->Tile->Transform.SetTranslation(Board_SquarePosition(r, c));
      // The railing is grouped by six columns: column 13 on the last row goes to group [1][2].
      BOARDTILEGROUP*& group = ShipGroups[side][c / 6];
      if (!group) {
        group = new BOARDTILEGROUP(BoardParent);
        *BoardParent += group;
      }
      *group += sq->Tile;
    }
}

// Gives each player a camera quadrant and a direction, then puts the models in place. The
// directions are set even without a manager, so the game state is complete either way.
void BOARDMANAGER::PlacePiecesOnFreshBoard() {
  for (int p = 0; p < 4; ++p) {
    CurCameraQuadrant[p] = NextCameraQuadrant[p] = GetStartingCamQuad(p);
    // Players in the upper half of the board face north and the others south: on 20 rows, row 3
    // north and row 15 south.
    const int dir = CurDudeCoords[p].Row < g_NumBoardRows / 2 ? BOARDDIR_NORTH : BOARDDIR_SOUTH;
    CurDudeDirection[p] = CurCursorDirection[p] = PrevDudeDirection[p] = dir;
    if (!DudeManager) continue;
    DudeManager->SetDudeDirection(p, dir);
    // A negative row means the player has no start square, so nothing is placed.
    if (CurDudeCoords[p].Row >= 0) {
      TeleportDude(p, CurDudeCoords[p]);
      DudeManager->FaceDudeTowardsVec(p, GetDestinationVFromDirection(CurDudeCoords[p], dir));
    }
  }
}

void BOARDMANAGER::PlacePiecesOnRestoredBoard() {
  CL_GAMEINFO* gi = CL_GameInfo;
  for (int r = 1; r < g_NumBoardRows - 1; ++r)
    for (int c = 0; c < g_NumBoardCols; ++c) {
      BOARDSQUARE* sq = BoardSquare[r][c];
      const int opener = sq->GetDoorLastOpener();
      if (!IsDoorTile(sq->GetBoardTileIndex()) || opener < 0 || opener >= BOARD_NUMSLOTS || !gi) continue;
      const int ch = Board_SlotCharacter(opener);
      // InitTheDoors did this for coloured doors before their tiles were built. Here the tiles
      // exist, and every door with an opener is covered.
      sq->SetDoorLastOpener(opener, ch >= 0 && ch < 6 ? DoormatArray[ch] : nullptr);
    }
  FillPenguinAreaWithIce();
  if (!DudeManager) return;
  for (int s = 0; s < BOARD_NUMSLOTS; ++s) {
    // NPC slots get their character and cursor here before they are moved. The players' slots are
    // not initialised in this step.
    if (s >= 4 && Board_SlotCharacter(s) != CHARIX_NONE) {
      DudeManager->InitDude(s, Board_SlotCharacter(s), -1);
      SetCursorUnderNPC(s);
    }
    if (CurDudeCoords[s].Row < 0) continue;
    TeleportDude(s, CurDudeCoords[s]);
    // Uses the direction the piece was restored with, not one worked out from its row.
    DudeManager->FaceDudeTowardsVec(s, GetDestinationVFromDirection(CurDudeCoords[s], CurDudeDirection[s]));
  }
}

// ---- Dangers

void BOARDMANAGER::AddDangerSquare(BOARDCOORDS centre) {
  // A danger is a pair: a centre, and one square beside it where it strikes. If no slot is free or
  // the centre is off the board, nothing is added.
  int slot = -1;
  for (int i = 0; i < BOARD_NUMDANGERSLOTS && slot < 0; ++i)
    if (DangerType[i] == DANGERTYPE_NULL) slot = i;
  if (slot < 0 || !Square(centre)) return;
  BOARDCOORDS at = centre;
  for (int draws = 0;; ++draws) {
    at = {centre.Row - 1 + JUX::Random(3), centre.Col - 1 + JUX::Random(3)};
    // The centre still has its old kind at this point and could pass as empty, so it is ruled out
    // by hand.
    if (Board_SameSquare(at, centre)) continue;
    // Not the strict test, so a neighbour that also touches another danger may be used. Past 500
    // draws the neighbour at hand is taken as it is, which bounds the loop.
    if (IsEmptySquare(at, 0) || draws > 500) break;
  }
  // Entry 1 is the centre and entry 0 the square beside it. The lookups below compare entry 0.
  DangerCoords[slot][1] = centre;
  DangerCoords[slot][0] = at;
  DangerType[slot] = DANGERTYPE_ANY;
  Square(centre)->SetType(BOARDSQUARETYPE_DANGER, -1);
  if (BOARDSQUARE* sq = Square(at)) sq->SetType(BOARDSQUARETYPE_DANGER_ANY, -1);
}

DANGERTYPE BOARDMANAGER::ChooseDangerType(BOARDCOORDS) {
  // Goes round 1, 2, 3, 4 and back to 1, whatever the square. The count is global, so a new deck
  // carries on where the last one stopped.
  PrevDangerType = PrevDangerType >= 4 ? 1 : PrevDangerType + 1;
  return static_cast<DANGERTYPE>(PrevDangerType);
}

void BOARDMANAGER::SetSquareToDangerType(BOARDCOORDS pos, DANGERTYPE type) {
  BOARDSQUARE* sq = Square(pos);
  if (!sq) return;
  switch (type) {
    case DANGERTYPE_FISHTAIL: sq->SetType(BOARDSQUARETYPE_DANGER_FISHTAIL, -1); break;
    case DANGERTYPE_WHIRLPOOL: sq->SetType(BOARDSQUARETYPE_DANGER_WHIRLPOOL, -1); break;
    case DANGERTYPE_WATERSPOUT: sq->SetType(BOARDSQUARETYPE_DANGER_WATERSPOUT, -1); break;
    case DANGERTYPE_TYPHOON: sq->SetType(BOARDSQUARETYPE_DANGER_TYPHOON, -1); break;
    // Other types leave the square as it is.
    default: break;
  }
}

// True for the striking square of a danger in use; its centre does not count.
int BOARDMANAGER::IsSquareDangerType(BOARDCOORDS pos) const {
  for (int i = 0; i < BOARD_NUMDANGERSLOTS; ++i)
    if (DangerType[i] != DANGERTYPE_NULL && Board_SameSquare(DangerCoords[i][0], pos)) return 1;
  return 0;
}

// Moves a danger that has struck to a new square round the same centre. A position that is no
// danger's striking square changes nothing.
void BOARDMANAGER::ResetDangerSquare(BOARDCOORDS pos) {
  for (int i = 0; i < BOARD_NUMDANGERSLOTS; ++i) {
    if (DangerType[i] == DANGERTYPE_NULL || !Board_SameSquare(DangerCoords[i][0], pos)) continue;
    if (BOARDSQUARE* sq = Square(pos)) {
      // Emptied before the draws, so the old square can be drawn again.
      sq->SetType(BOARDSQUARETYPE_EMPTY, -1);
      sq->SetCursorType(BOARDCURSORTYPE_NULL, nullptr);
    }
    const BOARDCOORDS centre = DangerCoords[i][1];
    DangerCoords[i][0] = {-1, -1};
    for (int draws = 0; draws < 1002; ++draws) {
      const BOARDCOORDS at = {centre.Row - 1 + JUX::Random(3), centre.Col - 1 + JUX::Random(3)};
      // The centre needs no test of its own here, unlike in AddDangerSquare: it already has the
      // danger kind and does not pass as empty.
      if (!IsEmptySquare(at, 0)) continue;
      // Reached when a free neighbour turns up within 1002 draws. Otherwise entry 0 stays at {-1,
      // -1}, which matches no square on the board.
      DangerCoords[i][0] = at;
      DangerType[i] = DANGERTYPE_ANY;
      Square(at)->SetType(BOARDSQUARETYPE_DANGER_ANY, -1);
      break;
    }
    return;
  }
}
