/*
 * Bookkeeping for credits and thirty coloured favour slots. TrinketColor is the one record of who
 * holds what: adding and removing edit it alone, and both counting methods scan it afresh instead
 * of keeping a running total. Credits stay in range by clamping the result, so a change that is
 * too large is cut short, not refused.
 */
#include "CommonLib/CL_DudeInventory.h"

void CL_DUDEINVENTORY::Reset()
{
    NumCredits = 100;
    for (int c = 0; c < DUDEINVENTORY_NUMCOLORS; ++c)
        NumTrinkets[c] = 0;
    for (int s = 0; s < DUDEINVENTORY_NUMSLOTS; ++s)
        TrinketColor[s] = -1;
}

int CL_DUDEINVENTORY::AddNumCredits(int n)
{
    // Widen first so a huge n cannot overflow before the clamp.
    long long v = static_cast<long long>(NumCredits) + n;
    // A negative n acts as a subtraction that stops at 0. At the other end, adding 50 to 9990
    // gives 9999.
    if (v < 0)
        v = 0;
    if (v > DUDEINVENTORY_MAXCREDITS)
        v = DUDEINVENTORY_MAXCREDITS;
    NumCredits = static_cast<int>(v);
    return NumCredits;
}

void CL_DUDEINVENTORY::SubtractNumCredits(int n)
{
    if (n <= 0)
        return;
    // Taking no more than is there keeps the total from dropping below 0: 30 less 50 leaves 0.
    NumCredits -= (n < NumCredits) ? n : NumCredits;
}

int CL_DUDEINVENTORY::AddTrinket(int slot, int color)
{
    if (color < 0 || color >= DUDEINVENTORY_NUMCOLORS)
        return -1;
    if (slot == -1)
    {
        // This search runs down from slot 29 while RemoveTrinket searches up from 0, so an empty
        // inventory fills 29, 28 and so on.
        for (int s = DUDEINVENTORY_NUMSLOTS - 1; s >= 0; --s)
        {
            if (TrinketColor[s] == -1)
            {
                slot = s;
                break;
            }
        }
        if (slot == -1)
            return -1; // all thirty slots full: the favour is not stored
    }
    if (slot < 0 || slot >= DUDEINVENTORY_NUMSLOTS)
        return -1;
    // A slot named by the caller is overwritten even when filled; its old colour is lost.
    TrinketColor[slot] = color;
    return slot;
}

int CL_DUDEINVENTORY::RemoveTrinket(int slot)
{
    if (slot == -1)
    {
        for (int s = 0; s < DUDEINVENTORY_NUMSLOTS; ++s)
        {
            if (TrinketColor[s] != -1)
            {
                slot = s;
                break;
            }
        }
        if (slot == -1)
            return -1; // nothing to take
    }
    if (slot < 0 || slot >= DUDEINVENTORY_NUMSLOTS)
        return -1;
    int color = TrinketColor[slot];
    TrinketColor[slot] = -1;
    return color;
}

int CL_DUDEINVENTORY::GetTrinketColor(int slot) const
{
    if (slot < 0 || slot >= DUDEINVENTORY_NUMSLOTS)
        return -1;
    return TrinketColor[slot];
}

// The pointer returned is to the record's own array, so a later recount or Reset changes what the
// caller sees through it.
int* CL_DUDEINVENTORY::GetNumTrinkets()
{
    for (int c = 0; c < DUDEINVENTORY_NUMCOLORS; ++c)
        NumTrinkets[c] = 0;
    for (int s = 0; s < DUDEINVENTORY_NUMSLOTS; ++s)
    {
        int c = TrinketColor[s];
        if (c >= 0 && c < DUDEINVENTORY_NUMCOLORS)
            ++NumTrinkets[c];
    }
    return NumTrinkets;
}

int CL_DUDEINVENTORY::GetNumTrinkets(int color) const
{
    int n = 0;
    for (int s = 0; s < DUDEINVENTORY_NUMSLOTS; ++s)
        if (TrinketColor[s] == color)
            ++n;
    return n;
}

// A colour of -1 accepts any filled slot, and then finds the same one RemoveTrinket(-1) would
// empty.
int CL_DUDEINVENTORY::FindTrinketToTake(int color) const
{
    for (int s = 0; s < DUDEINVENTORY_NUMSLOTS; ++s)
    {
        int c = TrinketColor[s];
        if (c != -1 && (color == -1 || c == color))
            return s;
    }
    return 0; // callers check the count first
}
