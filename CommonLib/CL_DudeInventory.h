#pragma once

// Credits and party favours of one turn slot. A favour's ID is the slot that
// holds it; slots hold -1 (empty) or a colour 0..2 (red, green, blue).
// Plain record with no constructor: the game state resets each one, and the
// board snapshot copies them by value.

#define DUDEINVENTORY_NUMSLOTS 30
#define DUDEINVENTORY_NUMCOLORS 3
#define DUDEINVENTORY_MAXCREDITS 9999

struct CL_DUDEINVENTORY
{
    int TrinketColor[DUDEINVENTORY_NUMSLOTS];
    // Per colour; only valid right after GetNumTrinkets() recounted it.
    int NumTrinkets[DUDEINVENTORY_NUMCOLORS];
    int NumCredits;

    void Reset();

    int AddNumCredits(int n);
    void SubtractNumCredits(int n);

    // slot -1: the highest-numbered empty slot. Returns the slot written, or
    // -1 when nothing was stored (bad slot or colour, or no empty slot).
    int AddTrinket(int slot, int color);
    // slot -1: the lowest-numbered filled slot. Returns the colour taken, -1
    // when the slot was empty or out of range.
    int RemoveTrinket(int slot);
    int GetTrinketColor(int slot) const;

    int* GetNumTrinkets();
    int GetNumTrinkets(int color) const;
    int FindTrinketToTake(int color) const;

    int GetNumCredits() const { return NumCredits; }
    void SetNumCredits(int n)
    {
        NumCredits = n < 0 ? 0 : (n > DUDEINVENTORY_MAXCREDITS ? DUDEINVENTORY_MAXCREDITS : n);
    }
};
