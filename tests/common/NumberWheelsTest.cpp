/*
 * Drives score wheels frame by frame and checks where they stop, how they turn and what they sound
 * like. A NUMBERGROUP splits a value into digits, lowest first, and hands each wheel a target
 * angle in tenths of a turn; Move then brings the wheels there. Sounds go through an installed
 * callback into a shared list, which the fixture empties before each test. SetDigits or SetTarget
 * with a second argument of 1 jumps straight to the target, and 0 turns the wheel.
 */
#include "CommonLib/CL_AudioEnums.h"
#include "CommonLib/CL_NumberWheels.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

std::vector<int> gSounds;

// The player hook is given this plain function, which carries no state of its own, so the sounds
// have to go into a global.
void Record(int audioEnum)
{
    gSounds.push_back(audioEnum);
}

int Count(int audioEnum)
{
    int n = 0;
    for (int s : gSounds)
        n += (s == audioEnum);
    return n;
}

class NumberWheels : public ::testing::Test
{
protected:
    void SetUp() override
    {
        gSounds.clear();
        NumberWheels_SetSoundPlayer(Record);
    }
    // Removing the hook keeps wheels used after this fixture from writing into the list.
    void TearDown() override { NumberWheels_SetSoundPlayer(nullptr); }

    // A group of n wheels on models of their own.
    void Build(NUMBERGROUP& g, int n)
    {
        // A failed ASSERT leaves only Build, not the calling test. The models belong to the
        // fixture, so they outlive the group declared inside a test.
        for (int i = 0; i < n; ++i)
            ASSERT_EQ(g.AddNumber(new NUMBER(&models[i])), 1);
    }
    JUX::OBJECT models[5];
};

TEST_F(NumberWheels, ValuesThatDoNotFitChangeNothing)
{
    NUMBERGROUP g;
    Build(g, 3);
    // 1234 needs four wheels and there are three, so the whole value is refused and not cut to
    // 234.
    g.SetDigits(1234, 1);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(g.pNumbers[i]->fTarget, 0.0f);
    g.SetDigits(999, 1);
    EXPECT_FLOAT_EQ(g.pNumbers[2]->fTarget, 0.9f);
    g.SetDigits(-1000, 1);
    EXPECT_FLOAT_EQ(g.pNumbers[2]->fTarget, 0.9f);
    g.SetDigits(-2147483647 - 1, 1); // no overflow on the most negative value
    EXPECT_FLOAT_EQ(g.pNumbers[2]->fTarget, 0.9f);
}

TEST_F(NumberWheels, NegativeValuesShowInRedWithLeadingZeros)
{
    NUMBERGROUP g;
    Build(g, 3);
    g.SetDigits(-42, 0);
    // Digit d sits at d / 10 of a turn: 42 gives 0.2 for the units, 0.4 for the tens and 0 for the
    // leading zero.
    EXPECT_FLOAT_EQ(g.pNumbers[0]->fTarget, 0.2f);
    EXPECT_FLOAT_EQ(g.pNumbers[1]->fTarget, 0.4f);
    EXPECT_FLOAT_EQ(g.pNumbers[2]->fTarget, 0.0f);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(models[i].GetColorScale() == JUX::VECTOR4(1, 0, 0, 1));
    g.SetDigits(42, 0);
    EXPECT_TRUE(models[0].GetColorScale() == JUX::VECTOR4(1, 1, 1, 1));
}

TEST_F(NumberWheels, ImmediateJumpRestsOnceWithoutTicks)
{
    NUMBERGROUP g;
    Build(g, 3);
    g.SetSlideDirection(0);
    g.SetDigits(7, 1);
    // With the slide direction at 0 the strip runs the other way, so 7 sits at 1 - 0.7 = 0.3.
    // Digit 0 stays at 0 instead of becoming 1.
    EXPECT_FLOAT_EQ(g.pNumbers[0]->fAngle, 0.3f);
    EXPECT_EQ(g.pNumbers[1]->fAngle, 0.0f);
    g.SetSpin(SPIN_TOGETHER);
    g.Move(1.0f / 60);
    EXPECT_EQ(g.Changed(), 0);
    EXPECT_EQ(Count(AUDIOENUM_BCOMMONA_COMMON_NUMBERREST), 1);
    EXPECT_EQ(Count(AUDIOENUM_BCOMMONA_COMMON_NUMBERTICK), 0);
    g.Move(1.0f / 60);
    EXPECT_EQ(Count(AUDIOENUM_BCOMMONA_COMMON_NUMBERREST), 1);
}

TEST_F(NumberWheels, TurningTicksAtEveryDigitAndRests)
{
    NUMBER n(&models[0]);
    n.SetTarget(0.1f, 1);
    // This frame settles the jump to 0.1, and its sounds are cleared so that the counts below
    // belong to the turn alone.
    n.Move(1.0f / 60);
    gSounds.clear();
    n.SetTarget(0.5f, 0);
    float last = n.fAngle;
    int frames = 0;
    // Reaching the target is not the end: the wobble must finish too. The limit of 600 frames, ten
    // seconds, stops a wheel that never settles from hanging the test.
    while ((n.fAngle != n.fTarget || !n.bWobDone) && frames < 600)
    {
        n.Move(1.0f / 60);
        EXPECT_GE(n.fAngle, last); // turns upwards the whole way
        last = n.fAngle;
        ++frames;
    }
    EXPECT_LT(frames, 600);
    EXPECT_EQ(Count(AUDIOENUM_BCOMMONA_COMMON_NUMBERTICK), 3); // 0.2, 0.3, 0.4
    EXPECT_EQ(Count(AUDIOENUM_BCOMMONA_COMMON_NUMBERREST), 1);
    // The angle is also written to the model's texture matrix, which makes the strip show the
    // digit.
    EXPECT_FLOAT_EQ(models[0].GetTextureMatrix()(3, 1), 0.5f);
}

TEST_F(NumberWheels, ShortestWayArrivesForBothStripSenses)
{
    for (int slideDown : {0, 1})
    {
        NUMBER n(nullptr);
        n.bSlideDown = slideDown;
        n.bUseSounds = 0;
        n.SetDirection(DIRECTION_SHORTEST);
        n.SetTarget(0.9f, 1);
        n.SetTarget(0.1f, 0);
        float last = n.fAngle;
        for (int i = 0; i < 200; ++i)
        {
            n.Move(1.0f / 60);
            // The angle may only fall, so the wheel covers the 0.8 from 0.9 down to 0.1 without
            // passing through 1, whichever way the strip slides.
            EXPECT_LE(n.fAngle, last) << slideDown;
            last = n.fAngle;
        }
        EXPECT_FLOAT_EQ(n.fAngle, 0.1f) << slideDown;
    }
}

TEST_F(NumberWheels, DownwardWheelWrapsPastOne)
{
    NUMBER n(nullptr);
    n.bUseSounds = 0;
    n.SetTarget(0.9f, 1);
    n.SetTarget(0.1f, 0); // DIRECTION_DOWN with the strip sliding down adds
    bool wrapped = false;
    for (int i = 0; i < 200; ++i)
    {
        float before = n.fAngle;
        n.Move(1.0f / 60);
        // While the angle is growing, a drop between two frames can only be the wrap at 1. The
        // wheel travels 0.2 in all, from 0.9 through 1 to 0.1.
        wrapped |= n.fAngle < before;
    }
    EXPECT_TRUE(wrapped);
    EXPECT_FLOAT_EQ(n.fAngle, 0.1f);
}

TEST_F(NumberWheels, LowestDigitFirst)
{
    NUMBERGROUP g;
    Build(g, 2);
    g.UseSounds(0);
    g.SetWobble(0);
    g.SetDigits(55, 0);
    int unitsDoneFrame = -1, tensStartFrame = -1;
    for (int f = 0; f < 600 && tensStartFrame < 0; ++f)
    {
        g.Move(1.0f / 60);
        if (unitsDoneFrame < 0 && !g.pNumbers[0]->bChanged)
            unitsDoneFrame = f;
        if (g.pNumbers[1]->bChanged)
            tensStartFrame = f;
        // As long as the units wheel turns, the tens wheel must not have moved at all.
        if (unitsDoneFrame < 0)
        {
            EXPECT_EQ(g.pNumbers[1]->fAngle, 0.0f);
        }
    }
    EXPECT_GE(unitsDoneFrame, 0);
    // The tens start within the same Move that finishes the units, with no idle frame between
    // them.
    EXPECT_EQ(tensStartFrame, unitsDoneFrame);
    EXPECT_TRUE(gSounds.empty());
}

TEST_F(NumberWheels, SameTargetRespinsForHalfASecond)
{
    NUMBER n(nullptr);
    n.bReSpin = 1;
    n.bUseSounds = 0;
    n.SetTarget(0.3f, 1);
    n.SetTarget(0.3f, 0);
    EXPECT_FLOAT_EQ(n.fReTarget, 0.5f);
    int turning = 0;
    for (int f = 0; f < 120; ++f)
    {
        n.Move(1.0f / 60);
        turning += n.bChanged;
    }
    // Half a second is 30 frames at 60 a second. One frame is allowed for rounding in the
    // countdown.
    EXPECT_GE(turning, 29);
    EXPECT_FLOAT_EQ(n.fAngle, 0.3f);
    NUMBER plain(nullptr);
    plain.SetTarget(0.3f, 1);
    plain.SetTarget(0.3f, 0);
    // Without bReSpin, setting the same target again starts no timer.
    EXPECT_EQ(plain.fReTarget, 0.0f);
}

TEST_F(NumberWheels, GroupTakesAtMostFourWheels)
{
    NUMBERGROUP g;
    Build(g, 4);
    // This wheel is a local, not made with new, because the full group must refuse it.
    NUMBER extra(nullptr);
    EXPECT_EQ(g.AddNumber(&extra), 0); // stays with the caller
    EXPECT_EQ(g.iNumNumbers, 4);
    g.SetDigits(9999, 1);
    EXPECT_FLOAT_EQ(g.pNumbers[3]->fAngle, 0.9f);
    // A base of 1 has no usable digits, so the call is ignored and 10 stays.
    g.SetBase(1);
    EXPECT_EQ(g.iBase, 10);
}

} // namespace
