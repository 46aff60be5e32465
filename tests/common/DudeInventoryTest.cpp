/*
 * Checks a purse of credits and a row of 30 trinket slots through the public calls of
 * CL_DUDEINVENTORY. Tests begin with a reset inventory of their own, change it and read it back,
 * so no state passes between them. Credits stay within 0 to 9999. Slots run from 0 to 29 and hold
 * colours 0 to 2, while -1 stands for an empty slot, a refused call or, in some arguments, no
 * particular slot.
 */
#include "CommonLib/CL_DudeInventory.h"

#include <gtest/gtest.h>

namespace {

CL_DUDEINVENTORY Fresh()
{
    CL_DUDEINVENTORY inv;
    inv.Reset();
    return inv;
}

TEST(DudeInventory, ResetGivesHundredCreditsAndEmptySlots)
{
    CL_DUDEINVENTORY inv = Fresh();
    EXPECT_EQ(inv.GetNumCredits(), 100);
    int* counts = inv.GetNumTrinkets();
    EXPECT_EQ(counts[0] + counts[1] + counts[2], 0);
    // With -1 this overload counts empty slots, so a reset inventory gives 30.
    EXPECT_EQ(inv.GetNumTrinkets(-1), 30);
}

TEST(DudeInventory, CreditsClampToZeroAndMaximum)
{
    struct Case { int start, add, expect; };
    // 9990 + 50 would be 10040 and is cut to 9999. The last two rows add the largest and smallest
    // int, so the clamp must hold even where a plain int sum could overflow.
    const Case cases[] = {
        {300, -500, 0}, {9990, 50, 9999}, {100, 0, 100}, {0, -1, 0},
        {5000, 0x7fffffff, 9999}, {5000, -0x7fffffff - 1, 0},
    };
    for (const Case& c : cases)
    {
        CL_DUDEINVENTORY inv = Fresh();
        inv.SetNumCredits(c.start);
        EXPECT_EQ(inv.AddNumCredits(c.add), c.expect) << c.start << " + " << c.add;
        EXPECT_EQ(inv.GetNumCredits(), c.expect);
    }
}

TEST(DudeInventory, SubtractNeverGoesBelowZero)
{
    CL_DUDEINVENTORY inv = Fresh();
    inv.SetNumCredits(300);
    inv.SubtractNumCredits(500);
    EXPECT_EQ(inv.GetNumCredits(), 0);
    inv.SetNumCredits(300);
    inv.SubtractNumCredits(120);
    EXPECT_EQ(inv.GetNumCredits(), 180);
    inv.SubtractNumCredits(-50); // a negative debt is no gift
    EXPECT_EQ(inv.GetNumCredits(), 180);
}

TEST(DudeInventory, SetNumCreditsKeepsTheRange)
{
    CL_DUDEINVENTORY inv = Fresh();
    inv.SetNumCredits(-3);
    EXPECT_EQ(inv.GetNumCredits(), 0);
    inv.SetNumCredits(123456);
    EXPECT_EQ(inv.GetNumCredits(), 9999);
}

TEST(DudeInventory, FavoursWithoutIdFillFromTheTop)
{
    CL_DUDEINVENTORY inv = Fresh();
    EXPECT_EQ(inv.AddTrinket(-1, 1), 29);
    EXPECT_EQ(inv.AddTrinket(-1, 2), 28);
    // Removing returns the colour that was held. It also frees slot 29, which the next add without
    // a slot takes again before 27.
    EXPECT_EQ(inv.RemoveTrinket(29), 1);
    EXPECT_EQ(inv.AddTrinket(-1, 0), 29);
    EXPECT_EQ(inv.GetTrinketColor(29), 0);
    EXPECT_EQ(inv.GetTrinketColor(28), 2);
}

TEST(DudeInventory, FullInventoryRefusesAnotherFavour)
{
    CL_DUDEINVENTORY inv = Fresh();
    // The colours cycle through i % 3, so 30 adds give ten of each while the slots fill from 29
    // down to 0.
    for (int i = 0; i < 30; ++i)
        ASSERT_EQ(inv.AddTrinket(-1, i % 3), 29 - i);
    EXPECT_EQ(inv.AddTrinket(-1, 0), -1);
    int* counts = inv.GetNumTrinkets();
    EXPECT_EQ(counts[0], 10);
    EXPECT_EQ(counts[1], 10);
    EXPECT_EQ(counts[2], 10);
    EXPECT_EQ(inv.GetNumTrinkets(-1), 0);
}

TEST(DudeInventory, RemoveTakesLowestFilledSlot)
{
    CL_DUDEINVENTORY inv = Fresh();
    inv.AddTrinket(7, 2);
    inv.AddTrinket(3, 1);
    EXPECT_EQ(inv.RemoveTrinket(-1), 1);
    EXPECT_EQ(inv.GetTrinketColor(3), -1);
    EXPECT_EQ(inv.RemoveTrinket(-1), 2);
    EXPECT_EQ(inv.RemoveTrinket(-1), -1); // empty inventory
    EXPECT_EQ(inv.RemoveTrinket(5), -1);  // empty slot stays empty
    EXPECT_EQ(inv.GetTrinketColor(5), -1);
}

TEST(DudeInventory, OutOfRangeSlotsAndColoursAreIgnored)
{
    CL_DUDEINVENTORY inv = Fresh();
    EXPECT_EQ(inv.AddTrinket(30, 0), -1);
    EXPECT_EQ(inv.AddTrinket(-2, 0), -1);
    EXPECT_EQ(inv.AddTrinket(4, 3), -1);
    EXPECT_EQ(inv.AddTrinket(4, -1), -1);
    EXPECT_EQ(inv.GetNumTrinkets(-1), 30);
    EXPECT_EQ(inv.RemoveTrinket(30), -1);
    // Here -1 is just an invalid slot, unlike in AddTrinket and RemoveTrinket, where it lets the
    // inventory choose.
    EXPECT_EQ(inv.GetTrinketColor(-1), -1);
    EXPECT_EQ(inv.GetTrinketColor(30), -1);
}

TEST(DudeInventory, CountsPerColourAndFindToTake)
{
    CL_DUDEINVENTORY inv = Fresh();
    inv.AddTrinket(10, 0);
    inv.AddTrinket(12, 0);
    inv.AddTrinket(5, 2);
    EXPECT_EQ(inv.GetNumTrinkets(0), 2);
    EXPECT_EQ(inv.GetNumTrinkets(1), 0);
    EXPECT_EQ(inv.GetNumTrinkets(2), 1);
    EXPECT_EQ(inv.FindTrinketToTake(0), 10);
    // With -1 the colour does not matter, so the lowest filled slot wins: 5 before 10 and 12.
    EXPECT_EQ(inv.FindTrinketToTake(-1), 5);
    EXPECT_EQ(inv.FindTrinketToTake(1), 0); // none: callers check the count
    // The per-colour overload does not touch the cached counts.
    inv.NumTrinkets[0] = 77;
    inv.GetNumTrinkets(0);
    EXPECT_EQ(inv.NumTrinkets[0], 77);
    // The overload without arguments recounts, replacing the planted 77 with the real 2.
    EXPECT_EQ(inv.GetNumTrinkets()[0], 2);
}

} // namespace
