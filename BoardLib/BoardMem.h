// The board game in progress as one plain record: refreshed at the end of
// every turn, restored when a game is resumed, and carried whole in the
// memory-card save. Its file form is fixed to the byte (BOARDMEM_FILESIZE
// bytes, every field a big-endian 32-bit value in declaration order); it is
// written and read field by field (BoardMem_Write, BoardMem_Read), never as a
// copy of this host struct.
#pragma once

#include "BoardLib/BoardTypes.h"
#include "CommonLib/CL_DudeInventory.h"
#include "CommonLib/CL_GameEnums.h"

#define BOARDMEM_MAXROWS 18
#define BOARDMEM_MAXCOLS 40
#define BOARDMEM_NUMSLOTS 6
#define BOARDMEM_NUMPORTHOLES 12
#define BOARDMEM_NUMFAVORS 30
#define BOARDMEM_NUMPENGUIN 9
#define BOARDMEM_NUMDANGERS 16
#define BOARDMEM_NUMINVENTORIES 16
#define BOARDMEM_NAMELENGTH 9
#define BOARDMEM_NUMDECKS 6  // five layouts and the tutorial

#define BOARDMEM_FILESIZE 37760        // 0x9380
#define BOARDSQUAREDATA_FILESIZE 48
#define DUDEINVENTORY_FILESIZE 136

// One square as the snapshot keeps it.
struct BOARDSQUAREDATA
{
    int Type;  // BOARDSQUARETYPE
    int Value;
    int IconColor;
    DOORINFO DoorInfo;
    int BoardTileModelIndex;  // BOARDTILEMODEL
    float BoardTileModelRotation;
    int BoardTileIndex;  // BOARDTILE
};

struct BOARDMEM
{
    BOARDSQUAREDATA BoardSquareData[BOARDMEM_MAXROWS][BOARDMEM_MAXCOLS];
    int NumBoardRows;
    int NumBoardCols;
    int CurDeck;
    int CurDudeNum;  // the slot whose turn comes next; -1: no game recorded
    int CurDudeDirection[BOARDMEM_NUMSLOTS];
    int PrevDudeDirection[BOARDMEM_NUMSLOTS];
    int CurCursorDirection[BOARDMEM_NUMSLOTS];
    int CurCameraQuadrant[BOARDMEM_NUMSLOTS];
    int NextCameraQuadrant[BOARDMEM_NUMSLOTS];
    BOARDCOORDS CurDudeCoords[BOARDMEM_NUMSLOTS];
    int DudeEffect[BOARDMEM_NUMSLOTS];  // DUDEEFFECT
    int LastDudeWhoTaggedMe[BOARDMEM_NUMSLOTS];
    int DudeUnspawnTurnsLeft[BOARDMEM_NUMSLOTS];
    int DudeHalfMove[BOARDMEM_NUMSLOTS];
    int DudeRollAgain[BOARDMEM_NUMSLOTS];
    int DudeLoseTurn[BOARDMEM_NUMSLOTS];
    int LongestMove[BOARDMEM_NUMSLOTS];
    int DudeImmune[BOARDMEM_NUMSLOTS];
    int DudeNVision[BOARDMEM_NUMSLOTS];  // a flag, not the count of turns
    int CurCurseOwner;
    int CurFormulaOwner;
    int NPCPortholesOwned[BOARDMEM_NUMPORTHOLES];
    int NPCNumPortholes;
    int LostAndFoundCredits;
    int LostAndFoundFavors[BOARDMEM_NUMFAVORS];
    BOARDCOORDS bcPenguin[BOARDMEM_NUMPENGUIN];
    BOARDCOORDS DangerCoords[BOARDMEM_NUMDANGERS][2];  // [0] the moving square, [1] the centre
    CL_DUDEINVENTORY DudeInventory[BOARDMEM_NUMINVENTORIES];
    int CharIndexes[BOARDMEM_NUMSLOTS];  // CHARIX, or a board character 6 to 13
    int IsHuman[BOARDMEM_NUMSLOTS];
    char PlayerNames[BOARDMEM_NUMSLOTS][BOARDMEM_NAMELENGTH];
    // Carried under its old name; the board keeps in it the favour icons it
    // still puts back (see BoardMem_PackFavorIcons). 0: not recorded.
    float GameTimer;
    int IsReadyToRestore;

    // Every byte zero, then Clear(): a fresh record holds no game.
    BOARDMEM();
    // No game recorded: CurDudeNum -1 and IsReadyToRestore 0; nothing else.
    void Clear();
    int GetIsReadyToRestore() const { return IsReadyToRestore != 0 && CurDudeNum >= 0 ? 1 : 0; }
    // Stores f, but 0 whenever CurDudeNum is negative.
    void SetIsReadyToRestore(int f) { IsReadyToRestore = CurDudeNum < 0 ? 0 : f; }
    int IsValid() const { return GetIsReadyToRestore(); }
    int GetCurDeck() const { return CurDeck; }

    // The board game in progress into the record, and back; nothing happens
    // while there is no board manager.
    void SaveBoard();
    void RestoreBoard();
    // The line-up, the human flags of pads 0 to 3 and the four names.
    void SavePlayers();
    void RestorePlayers();
    // The game-state side of SaveBoard / RestoreBoard (board effects,
    // inventories, portholes, the lost and found), for the board manager.
    void SaveGameState();
    void RestoreGameState();
};

extern BOARDMEM BoardMem;

// The record in its file form: out receives BOARDMEM_FILESIZE bytes (the
// padding and unused tails of names zero as the record holds them).
void BoardMem_Write(const BOARDMEM& mem, unsigned char* out);
// Reads BOARDMEM_FILESIZE bytes; no checks (see BoardMem_Validate).
void BoardMem_Read(const unsigned char* in, BOARDMEM* mem);
class BOARDMANAGER;
// The board manager's part of the record (BoardSnapshot.cpp).
void BoardMem_SaveManager(BOARDMEM& mem, const BOARDMANAGER& board);
void BoardMem_RestoreManager(const BOARDMEM& mem, BOARDMANAGER& board);
// The favour icons still to be put back, in and out of the record's spare word.
float BoardMem_PackFavorIcons(const int n[3]);
bool BoardMem_UnpackFavorIcons(float word, int most, int n[3]);
// BoardMem_Validate, and the deck one of the five with its own board size:
// what a restore needs before it touches the board.
bool BoardMem_FitsItsDeck(const BOARDMEM& mem, const char** why = nullptr);
// Whether a record read from outside may be used: names terminated, counts
// within their arrays, and, when a game is recorded, the board's size, deck,
// slots, squares, coordinates and favour ids in range. On failure *why (when
// given) names the first bad field.
bool BoardMem_Validate(const BOARDMEM& mem, const char** why = nullptr);
