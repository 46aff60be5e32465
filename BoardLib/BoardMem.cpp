/*
 * Holds a snapshot of a board game in one record, copies it to and from the live game, and turns
 * it into a byte stream and back. SaveBoard gathers the manager's state, the game state and the
 * players, then marks the record ready; RestoreBoard checks the record before it puts back the
 * first two, while the players come back through a separate call to RestorePlayers. BoardMem_Write
 * and BoardMem_Read must walk the fields in the same order, as the stream carries no field names.
 * BoardMem_Validate judges the ranges of a record, with a CurDudeNum of -1 meaning that no game is
 * recorded.
 */
#include "BoardLib/BoardMem.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "CommonLib/CL_BigEndian.h"
#include "CommonLib/CL_ControllerManager.h"
#include "CommonLib/CL_GameInfo.h"
#include "BoardLib/BoardManager.h"

BOARDMEM BoardMem;

// The copy loops below index the record and the game info with the same counts, so a size that
// differed on one side would run past an array or leave entries behind.
static_assert(BOARDMEM_NUMINVENTORIES == GAMEINFO_NUMINVENTORIES);
// Characters are moved with memcpy of sizeof(int) bytes, which is right only while the enumeration
// has that size.
static_assert(sizeof(CHARIX) == sizeof(int));
static_assert(BOARDMEM_NUMSLOTS == GAMEINFO_NUMTURNSLOTS);
static_assert(BOARDMEM_NUMPORTHOLES == GAMEINFO_NUMPORTHOLES);
static_assert(BOARDMEM_NAMELENGTH == GAMEINFO_NAMELENGTH);
// In the stream an inventory is a run of four-byte values: the slot colours, the count per colour,
// and one more for the credits.
static_assert(DUDEINVENTORY_FILESIZE == 4 * (DUDEINVENTORY_NUMSLOTS + DUDEINVENTORY_NUMCOLORS + 1));

BOARDMEM::BOARDMEM()
{
    // Zeroes the padding too. Clear has to follow, because a CurDudeNum of 0 would name a valid
    // slot and so a recorded game.
    std::memset(static_cast<void*>(this), 0, sizeof *this);
    Clear();
}

void BOARDMEM::Clear()
{
    // Only these two markers are reset. The squares, inventories and names keep their old contents
    // until the next save or read overwrites them.
    CurDudeNum = -1;
    IsReadyToRestore = 0;
}

void BOARDMEM::SaveBoard()
{
    if (!BoardManager)
        return;
    BoardMem_SaveManager(*this, *BoardManager);
    SaveGameState();
    SavePlayers();
    // Set last, once the parts have been gathered. With no board manager the function has already
    // returned, and the flag and the older snapshot stay as they were.
    SetIsReadyToRestore(1);
}

void BOARDMEM::RestoreBoard()
{
    if (!BoardManager)
        return;
    // A record that does not hold together is no saved game: nothing of it is
    // used, and it offers no resume any more.
    const char* why = nullptr;
    // This check comes before the first write to the live game, so a refused record leaves the
    // manager and the game info untouched.
    if (!BoardMem_FitsItsDeck(*this, &why))
    {
        std::fprintf(stderr, "board: the saved game is not used (%s)\n", why ? why : "?");
        Clear();
        return;
    }
    BoardMem_RestoreManager(*this, *BoardManager);
    RestoreGameState();
}

void BOARDMEM::SaveGameState()
{
    CL_GAMEINFO* gi = CL_GameInfo;
    if (!gi)
        return;
    for (int s = 0; s < BOARDMEM_NUMSLOTS; ++s)
    {
        // Slots beyond the players record 0 for the half move and the lost turn.
        bool player = s < GAMEINFO_NUMPLAYERS;
        DudeEffect[s] = gi->DudeEffect[s];
        DudeRollAgain[s] = gi->DudeRollAgain[s];
        LongestMove[s] = gi->iLongestMove[s];
        DudeImmune[s] = gi->DudeImmune[s];
        DudeHalfMove[s] = player ? gi->DudeHalfMove[s] : 0;
        DudeLoseTurn[s] = player ? gi->DudeLoseTurn[s] : 0;
        // Reduced to a flag: 3 turns left are stored as 1, and 0 or less as 0. BoardMem_Validate
        // accepts only these two values.
        DudeNVision[s] = gi->DudeNVision[s] > 0 ? 1 : 0;
    }
    for (int i = 0; i < BOARDMEM_NUMINVENTORIES; ++i)
    {
        // A missing inventory is stored as zeroes, so that the items of an earlier snapshot do not
        // linger in the record.
        if (gi->DudeInventory[i])
            DudeInventory[i] = *gi->DudeInventory[i];
        else
            std::memset(&DudeInventory[i], 0, sizeof DudeInventory[i]);
    }
    CurCurseOwner = gi->CurCurseOwner;
    CurFormulaOwner = gi->CurFormulaOwner;
    int n = gi->NPCNumPortholes;
    // The count bounds the copy below, so it is clamped first. Entries past it keep older values,
    // and readers must go by NPCNumPortholes.
    n = n < 0 ? 0 : (n > BOARDMEM_NUMPORTHOLES ? BOARDMEM_NUMPORTHOLES : n);
    NPCNumPortholes = n;
    for (int i = 0; i < n; ++i)
        NPCPortholesOwned[i] = gi->NPCPortholesOwned[i];
    LostAndFoundCredits = gi->LostAndFoundCredits;
    for (int i = 0; i < BOARDMEM_NUMFAVORS; ++i)
        LostAndFoundFavors[i] = gi->LostAndFoundFavors[i];
}

void BOARDMEM::RestoreGameState()
{
    CL_GAMEINFO* gi = CL_GameInfo;
    if (!gi)
        return;
    for (int s = 0; s < BOARDMEM_NUMSLOTS; ++s)
    {
        gi->DudeEffect[s] = static_cast<DUDEEFFECT>(DudeEffect[s]);
        gi->DudeRollAgain[s] = DudeRollAgain[s];
        gi->DudeLoseTurn[s] = DudeLoseTurn[s];
        gi->DudeImmune[s] = DudeImmune[s];
        // A flag only: a night vision of several turns comes back as one.
        gi->DudeNVision[s] = DudeNVision[s];
        if (s < GAMEINFO_NUMPLAYERS)
        {
            gi->DudeHalfMove[s] = DudeHalfMove[s];
            // The statistic never goes down.
            if (LongestMove[s] > gi->iLongestMove[s])
                gi->iLongestMove[s] = LongestMove[s];
        }
    }
    // The contents are copied into the inventories that already exist; the pointers do not change,
    // and a missing inventory is passed over.
    for (int i = 0; i < BOARDMEM_NUMINVENTORIES; ++i)
        if (gi->DudeInventory[i])
            *gi->DudeInventory[i] = DudeInventory[i];
    gi->CurCurseOwner = CurCurseOwner;
    gi->CurFormulaOwner = CurFormulaOwner;
    int n = NPCNumPortholes;
    // Clamped again on the way back, since a record filled by BoardMem_Read can carry any number
    // here.
    n = n < 0 ? 0 : (n > BOARDMEM_NUMPORTHOLES ? BOARDMEM_NUMPORTHOLES : n);
    gi->NPCNumPortholes = n;
    for (int i = 0; i < n; ++i)
        gi->NPCPortholesOwned[i] = NPCPortholesOwned[i];
    gi->LostAndFoundCredits = LostAndFoundCredits;
    for (int i = 0; i < BOARDMEM_NUMFAVORS; ++i)
        gi->LostAndFoundFavors[i] = LostAndFoundFavors[i];
}

void BOARDMEM::SavePlayers()
{
    CL_GAMEINFO* gi = CL_GameInfo;
    if (!gi)
        return;
    for (int s = 0; s < BOARDMEM_NUMSLOTS; ++s)
        // The slots also hold the board's characters 6 to 13, which the
        // enumeration does not name: copied as the int they are.
        std::memcpy(&CharIndexes[s], &gi->CharIx[s], sizeof(int));
    for (int p = 0; p < GAMEINFO_NUMPLAYERS; ++p)
    {
        // Without a controller manager the earlier IsHuman values remain. Entries past the players
        // are not set here, although BoardMem_Write stores all the slots.
        if (CL_ControllerManager)
            IsHuman[p] = CL_ControllerManager->GetIsHuman(p);
        // The whole field, so that the bytes after the terminator are the
        // name's own (zero in a name set with the string functions).
        std::memcpy(PlayerNames[p], gi->PlayerNames[p], BOARDMEM_NAMELENGTH);
        // Forces a terminator even if the source filled the whole field, which BoardMem_Validate
        // later demands of each player's name.
        PlayerNames[p][BOARDMEM_NAMELENGTH - 1] = 0;
    }
}

// RestoreBoard does not call this, so a caller that wants the characters, the human flags and the
// names back must do so itself.
void BOARDMEM::RestorePlayers()
{
    CL_GAMEINFO* gi = CL_GameInfo;
    if (!gi)
        return;
    for (int s = 0; s < BOARDMEM_NUMSLOTS; ++s)
        std::memcpy(&gi->CharIx[s], &CharIndexes[s], sizeof(int));
    for (int p = 0; p < GAMEINFO_NUMPLAYERS; ++p)
    {
        if (CL_ControllerManager)
            CL_ControllerManager->SetIsHuman(p, IsHuman[p]);
        // At most eight characters; the destination's terminator stays.
        std::strncpy(gi->PlayerNames[p], PlayerNames[p], BOARDMEM_NAMELENGTH - 1);
    }
}

// ---- File form

namespace {


// Row goes before column here and in ReadCoords; swapping them in one place alone would transpose
// the positions.
void WriteCoords(CL_BEWRITER& w, const BOARDCOORDS& c)
{
    w.S32(c.Row);
    w.S32(c.Col);
}

void ReadCoords(CL_BEREADER& r, BOARDCOORDS& c)
{
    c.Row = r.S32();
    c.Col = r.S32();
}

void WriteInts(CL_BEWRITER& w, const int* a, int n)
{
    for (int i = 0; i < n; ++i)
        w.S32(a[i]);
}

void ReadInts(CL_BEREADER& r, int* a, int n)
{
    for (int i = 0; i < n; ++i)
        a[i] = r.S32();
}

}  // namespace

// No length is passed, so the caller must supply a buffer large enough for the whole record. The
// order of the calls is the file format: a field added, removed or moved here needs the same
// change in BoardMem_Read, or everything after it is read from the wrong place.
void BoardMem_Write(const BOARDMEM& m, unsigned char* out)
{
    CL_BEWRITER w{out};
    for (int row = 0; row < BOARDMEM_MAXROWS; ++row)
        for (int col = 0; col < BOARDMEM_MAXCOLS; ++col)
        {
            // The full grid is written whatever NumBoardRows and NumBoardCols say, which keeps the
            // later fields at fixed offsets. Each square takes twelve values.
            const BOARDSQUAREDATA& q = m.BoardSquareData[row][col];
            w.S32(q.Type);
            w.S32(q.Value);
            w.S32(q.IconColor);
            w.S32(q.DoorInfo.Color);
            w.S32(q.DoorInfo.DoorFlags);
            w.S32(q.DoorInfo.TrinketID);
            w.S32(q.DoorInfo.LastOpener);
            w.S32(q.DoorInfo.MinigameIndex);
            w.S32(q.DoorInfo.NumCredits);
            w.S32(q.BoardTileModelIndex);
            w.F32(q.BoardTileModelRotation);
            w.S32(q.BoardTileIndex);
        }
    w.S32(m.NumBoardRows);
    w.S32(m.NumBoardCols);
    w.S32(m.CurDeck);
    w.S32(m.CurDudeNum);
    WriteInts(w, m.CurDudeDirection, BOARDMEM_NUMSLOTS);
    WriteInts(w, m.PrevDudeDirection, BOARDMEM_NUMSLOTS);
    WriteInts(w, m.CurCursorDirection, BOARDMEM_NUMSLOTS);
    WriteInts(w, m.CurCameraQuadrant, BOARDMEM_NUMSLOTS);
    WriteInts(w, m.NextCameraQuadrant, BOARDMEM_NUMSLOTS);
    for (const BOARDCOORDS& c : m.CurDudeCoords)
        WriteCoords(w, c);
    WriteInts(w, m.DudeEffect, BOARDMEM_NUMSLOTS);
    WriteInts(w, m.LastDudeWhoTaggedMe, BOARDMEM_NUMSLOTS);
    WriteInts(w, m.DudeUnspawnTurnsLeft, BOARDMEM_NUMSLOTS);
    WriteInts(w, m.DudeHalfMove, BOARDMEM_NUMSLOTS);
    WriteInts(w, m.DudeRollAgain, BOARDMEM_NUMSLOTS);
    WriteInts(w, m.DudeLoseTurn, BOARDMEM_NUMSLOTS);
    WriteInts(w, m.LongestMove, BOARDMEM_NUMSLOTS);
    WriteInts(w, m.DudeImmune, BOARDMEM_NUMSLOTS);
    WriteInts(w, m.DudeNVision, BOARDMEM_NUMSLOTS);
    w.S32(m.CurCurseOwner);
    w.S32(m.CurFormulaOwner);
    WriteInts(w, m.NPCPortholesOwned, BOARDMEM_NUMPORTHOLES);
    w.S32(m.NPCNumPortholes);
    w.S32(m.LostAndFoundCredits);
    WriteInts(w, m.LostAndFoundFavors, BOARDMEM_NUMFAVORS);
    for (const BOARDCOORDS& c : m.bcPenguin)
        WriteCoords(w, c);
    for (const auto& pair : m.DangerCoords)
    {
        WriteCoords(w, pair[0]);
        WriteCoords(w, pair[1]);
    }
    for (const CL_DUDEINVENTORY& inv : m.DudeInventory)
    {
        WriteInts(w, inv.TrinketColor, DUDEINVENTORY_NUMSLOTS);
        WriteInts(w, inv.NumTrinkets, DUDEINVENTORY_NUMCOLORS);
        w.S32(inv.NumCredits);
    }
    WriteInts(w, m.CharIndexes, BOARDMEM_NUMSLOTS);
    WriteInts(w, m.IsHuman, BOARDMEM_NUMSLOTS);
    for (const auto& name : m.PlayerNames)
        w.Name(name, BOARDMEM_NAMELENGTH);
    // Two filler bytes follow the names. BoardMem_Read skips the same two; otherwise the timer and
    // the ready flag would be read from shifted bytes.
    w.Zero(2);
    w.F32(m.GameTimer);
    w.S32(m.IsReadyToRestore);
}

// Nothing is checked while reading: counts, indices and floats arrive as the bytes give them, so
// they must be validated before use as an index. The input must hold a whole record, because no
// length is passed here either.
void BoardMem_Read(const unsigned char* in, BOARDMEM* m)
{
    CL_BEREADER r{in};
    for (int row = 0; row < BOARDMEM_MAXROWS; ++row)
        for (int col = 0; col < BOARDMEM_MAXCOLS; ++col)
        {
            BOARDSQUAREDATA& q = m->BoardSquareData[row][col];
            q.Type = r.S32();
            q.Value = r.S32();
            q.IconColor = r.S32();
            q.DoorInfo.Color = r.S32();
            q.DoorInfo.DoorFlags = r.S32();
            q.DoorInfo.TrinketID = r.S32();
            q.DoorInfo.LastOpener = r.S32();
            q.DoorInfo.MinigameIndex = r.S32();
            q.DoorInfo.NumCredits = r.S32();
            q.BoardTileModelIndex = r.S32();
            q.BoardTileModelRotation = r.F32();
            q.BoardTileIndex = r.S32();
        }
    m->NumBoardRows = r.S32();
    m->NumBoardCols = r.S32();
    m->CurDeck = r.S32();
    m->CurDudeNum = r.S32();
    ReadInts(r, m->CurDudeDirection, BOARDMEM_NUMSLOTS);
    ReadInts(r, m->PrevDudeDirection, BOARDMEM_NUMSLOTS);
    ReadInts(r, m->CurCursorDirection, BOARDMEM_NUMSLOTS);
    ReadInts(r, m->CurCameraQuadrant, BOARDMEM_NUMSLOTS);
    ReadInts(r, m->NextCameraQuadrant, BOARDMEM_NUMSLOTS);
    for (BOARDCOORDS& c : m->CurDudeCoords)
        ReadCoords(r, c);
    ReadInts(r, m->DudeEffect, BOARDMEM_NUMSLOTS);
    ReadInts(r, m->LastDudeWhoTaggedMe, BOARDMEM_NUMSLOTS);
    ReadInts(r, m->DudeUnspawnTurnsLeft, BOARDMEM_NUMSLOTS);
    ReadInts(r, m->DudeHalfMove, BOARDMEM_NUMSLOTS);
    ReadInts(r, m->DudeRollAgain, BOARDMEM_NUMSLOTS);
    ReadInts(r, m->DudeLoseTurn, BOARDMEM_NUMSLOTS);
    ReadInts(r, m->LongestMove, BOARDMEM_NUMSLOTS);
    ReadInts(r, m->DudeImmune, BOARDMEM_NUMSLOTS);
    ReadInts(r, m->DudeNVision, BOARDMEM_NUMSLOTS);
    m->CurCurseOwner = r.S32();
    m->CurFormulaOwner = r.S32();
    ReadInts(r, m->NPCPortholesOwned, BOARDMEM_NUMPORTHOLES);
    m->NPCNumPortholes = r.S32();
    m->LostAndFoundCredits = r.S32();
    ReadInts(r, m->LostAndFoundFavors, BOARDMEM_NUMFAVORS);
    for (BOARDCOORDS& c : m->bcPenguin)
        ReadCoords(r, c);
    for (auto& pair : m->DangerCoords)
    {
        ReadCoords(r, pair[0]);
        ReadCoords(r, pair[1]);
    }
    for (CL_DUDEINVENTORY& inv : m->DudeInventory)
    {
        ReadInts(r, inv.TrinketColor, DUDEINVENTORY_NUMSLOTS);
        ReadInts(r, inv.NumTrinkets, DUDEINVENTORY_NUMCOLORS);
        inv.NumCredits = r.S32();
    }
    ReadInts(r, m->CharIndexes, BOARDMEM_NUMSLOTS);
    ReadInts(r, m->IsHuman, BOARDMEM_NUMSLOTS);
    // The raw bytes are taken as they are, so a name may arrive without a terminator.
    for (auto& name : m->PlayerNames)
        r.Bytes(name, BOARDMEM_NAMELENGTH);
    r.Skip(2);
    m->GameTimer = r.F32();
    m->IsReadyToRestore = r.S32();
}

// ---- Validation of a record from outside

namespace {

// Both ends belong to the range. If hi is below lo, as in 0 to -1, no value passes.
bool In(int v, int lo, int hi) { return v >= lo && v <= hi; }

// A direction or camera quadrant: one of the four bits, or 0 (none yet).
bool OneSide(int v) { return v == 0 || v == 1 || v == 2 || v == 4 || v == 8; }

// Looks at no more than n bytes; strlen on an unterminated name would read on past the field.
bool Terminated(const char* s, int n) { return std::memchr(s, 0, static_cast<size_t>(n)) != nullptr; }

// The pair -1, -1 is accepted as no square at all, but a single -1 is not. On a board of 5 rows
// and 7 columns, 4, 6 passes while 5, 0 and -1, 3 fail. With 0 rows and columns only -1, -1
// passes.
bool SquareOk(const BOARDCOORDS& c, int rows, int cols)
{
    if (c.Row == -1 && c.Col == -1)
        return true;
    return In(c.Row, 0, rows - 1) && In(c.Col, 0, cols - 1);
}

// A slot's colour may be -1 or a valid colour index, and the count for one colour can be no higher
// than the number of slots.
bool InventoryOk(const CL_DUDEINVENTORY& inv)
{
    for (int c : inv.TrinketColor)
        if (!In(c, -1, DUDEINVENTORY_NUMCOLORS - 1))
            return false;
    for (int n : inv.NumTrinkets)
        if (!In(n, 0, DUDEINVENTORY_NUMSLOTS))
            return false;
    return In(inv.NumCredits, 0, DUDEINVENTORY_MAXCREDITS);
}

// A count of 0 passes, so an empty list is valid.
bool AllIn(const int* a, int n, int lo, int hi)
{
    for (int i = 0; i < n; ++i)
        if (!In(a[i], lo, hi))
            return false;
    return true;
}

}  // namespace

// Returns true if the record passes. If why is given, it receives the name of the first failed
// field, or null on success; the names are string literals and outlive the record.
bool BoardMem_Validate(const BOARDMEM& m, const char** why)
{
    const char* bad = nullptr;
    // Keeps the first failure only. The checks go on after it, but later failures do not replace
    // the name that is reported.
    auto fail = [&](const char* field) {
        if (!bad)
            bad = field;
    };

    // What any record must hold, recorded game or not.
    if (!In(m.CurDudeNum, -1, BOARDMEM_NUMSLOTS - 1))
        fail("CurDudeNum");
    // Must be tested before the recorded game's checks, where this count is the length of the loop
    // over NPCPortholesOwned.
    if (!In(m.NPCNumPortholes, 0, BOARDMEM_NUMPORTHOLES))
        fail("NPCNumPortholes");
    for (int p = 0; p < GAMEINFO_NUMPLAYERS; ++p)
        if (!Terminated(m.PlayerNames[p], BOARDMEM_NAMELENGTH))
            fail("PlayerNames");

    // With CurDudeNum at -1 the rest is not looked at, so a record without a game passes whatever
    // its squares hold. A failure above also stops here, before any count is relied on.
    if (!bad && m.CurDudeNum >= 0)
    {
        // A recorded game: everything the board would index with.
        int rows = m.NumBoardRows, cols = m.NumBoardCols;
        if (!In(rows, 1, BOARDMEM_MAXROWS))
            fail("NumBoardRows");
        if (!In(cols, 1, BOARDMEM_MAXCOLS))
            fail("NumBoardCols");
        if (!In(m.CurDeck, 0, BOARDMEM_NUMDECKS - 1))
            fail("CurDeck");
        // A bad size must not drive the loops over the squares. If NumBoardRows were 1000, rows
        // becomes 0, the square loop does not run, and the failure reported is still NumBoardRows.
        if (bad)
            rows = cols = 0;
        for (int s = 0; s < BOARDMEM_NUMSLOTS; ++s)
        {
            if (!SquareOk(m.CurDudeCoords[s], rows, cols))
                fail("CurDudeCoords");
            if (!OneSide(m.CurDudeDirection[s]) || !OneSide(m.PrevDudeDirection[s]) ||
                !OneSide(m.CurCursorDirection[s]))
                fail("direction");
            if (!OneSide(m.CurCameraQuadrant[s]) || !OneSide(m.NextCameraQuadrant[s]))
                fail("camera quadrant");
            if (!In(m.LastDudeWhoTaggedMe[s], -1, BOARDMEM_NUMSLOTS - 1))
                fail("LastDudeWhoTaggedMe");
            // Relies on the enumeration's order: an effect added after DUDEEFFECT_WHIRLPOOL would
            // be refused until this bound is raised.
            if (!In(m.DudeEffect[s], DUDEEFFECT_NONE, DUDEEFFECT_WHIRLPOOL))
                fail("DudeEffect");
            if (!In(m.DudeLoseTurn[s], 0, 2))
                fail("DudeLoseTurn");
            if (!In(m.DudeNVision[s], 0, 1))
                fail("DudeNVision");
            // A player's slot holds one of the players' characters; only the
            // visitors' slots hold the board's own, 6 to 13.
            if (!In(m.CharIndexes[s], CHARIX_NONE, s < GAMEINFO_NUMPLAYERS ? CHARIX_NUMBEROF - 1 : 13))
                fail("CharIndexes");
        }
        if (!In(m.CurCurseOwner, -1, BOARDMEM_NUMSLOTS - 1) || !In(m.CurFormulaOwner, -1, BOARDMEM_NUMSLOTS - 1))
            fail("owner");
        // Only the first NPCNumPortholes entries count. The bound is the number of squares in the
        // full grid, not in this board's own rows and columns.
        if (!AllIn(m.NPCPortholesOwned, m.NPCNumPortholes, -1, BOARDMEM_MAXROWS * BOARDMEM_MAXCOLS - 1))
            fail("NPCPortholesOwned");
        if (m.LostAndFoundCredits < 0)
            fail("LostAndFoundCredits");
        if (!AllIn(m.LostAndFoundFavors, BOARDMEM_NUMFAVORS, -1, DUDEINVENTORY_NUMCOLORS - 1))
            fail("LostAndFoundFavors");
        for (const BOARDCOORDS& c : m.bcPenguin)
            if (!SquareOk(c, rows, cols))
                fail("bcPenguin");
        for (const auto& pair : m.DangerCoords)
            if (!SquareOk(pair[0], rows, cols) || !SquareOk(pair[1], rows, cols))
                fail("DangerCoords");
        for (const CL_DUDEINVENTORY& inv : m.DudeInventory)
            if (!InventoryOk(inv))
                fail("DudeInventory");
        // Only squares within the recorded size are checked; those outside it may hold anything.
        for (int row = 0; row < rows; ++row)
            for (int col = 0; col < cols; ++col)
            {
                const BOARDSQUAREDATA& q = m.BoardSquareData[row][col];
                const DOORINFO& d = q.DoorInfo;
                // An icon's colour goes one past the favours': the many-coloured
                // tele-porthole (3).
                if (!In(q.IconColor, -1, DUDEINVENTORY_NUMCOLORS) || !In(d.Color, -1, DUDEINVENTORY_NUMCOLORS - 1))
                    fail("square colour");
                if (!In(d.TrinketID, -1, DUDEINVENTORY_NUMSLOTS - 1))
                    fail("door favour");
                // Only the players open doors.
                if (!In(d.LastOpener, -1, GAMEINFO_NUMPLAYERS - 1))
                    fail("door opener");
                if (!In(d.MinigameIndex, MINIGAMEINDEX_NULL, MINIGAMEINDEX_NUMBEROF - 1))
                    fail("door minigame");
                // A square's value may be negative, down to minus the credit limit, while a door's
                // credits may not.
                if (!In(d.NumCredits, 0, DUDEINVENTORY_MAXCREDITS) || !In(q.Value, -DUDEINVENTORY_MAXCREDITS, DUDEINVENTORY_MAXCREDITS))
                    fail("square credits");
                if (!In(q.BoardTileModelIndex, -1, 12))
                    fail("tile model");
                if (!In(q.Type, -1, 24))
                    fail("square type");
                if (!In(q.BoardTileIndex, -1, 17))
                    fail("tile");
                // Refuses infinities and NaN; a single NaN would spread through any arithmetic
                // done with the angle.
                if (!std::isfinite(q.BoardTileModelRotation))
                    fail("tile rotation");
            }
        if (!std::isfinite(m.GameTimer))
            fail("GameTimer");
    }
    // Written on success too, so a caller's pointer does not keep an older reason.
    if (why)
        *why = bad;
    return bad == nullptr;
}
