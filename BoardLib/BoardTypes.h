// Plain value types of the board that the board snapshot (and through it the
// memory-card save) carries: a square's place and a door's state. Every field
// is a 32-bit value so that the snapshot's file layout follows from the
// fields one by one.
#pragma once

// A square: row 0 at the top; (-1, -1) is off the board.
struct BOARDCOORDS
{
    int Row;
    int Col;
};

// The state of a door square.
struct DOORINFO
{
    int Color;          // 0 red, 1 green, 2 blue, -1 yellow (mystery and cash-machine doors)
    int DoorFlags;
    int TrinketID;      // the favour at stake: an inventory slot, -1 none
    int LastOpener;     // turn slot, -1 none
    int MinigameIndex;  // MINIGAMEINDEX, -1 none
    int NumCredits;
};
