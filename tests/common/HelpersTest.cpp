/*
 * Pins down the free helper functions for headings, turning, ballistic launches, colours,
 * collision, splines and shadows with small cases worked out by hand. Most helpers are called with
 * plain values and compared within a tolerance. The colour helpers also work on scene nodes, and
 * the controller colours depend on a replaceable character source, which its test has to put back.
 * Angles are in radians, and a turn may cross the seam between 0 and two pi.
 */
#include "CommonLib/CL_Helpers.h"

#include <gtest/gtest.h>
#include <math.h>

using JUX::VECTOR3;
using JUX::VECTOR4;

namespace {

const float kPi = 3.14159265f;

void ExpectNear(const VECTOR3& a, const VECTOR3& b, float eps = 1e-4f)
{
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Helpers, HeadingsOnTheAxes)
{
    // Heading 0 points along +Y and grows towards +X, so (1, 0) is a quarter turn and (-1, 0)
    // three quarters. Results stay non-negative, and the zero vector, which has no heading, gives
    // 0.
    struct Case { float dx, dy, angle; };
    const Case cases[] = {{0, 1, 0}, {1, 0, kPi / 2}, {0, -1, kPi}, {-1, 0, 1.5f * kPi}, {0, 0, 0},
                          {1, 1, kPi / 4}, {-1, 1, 1.75f * kPi}, {-1, -1, 1.25f * kPi}};
    for (const Case& c : cases)
        EXPECT_NEAR(GetZAngle(c.dx, c.dy), c.angle, 1e-5f) << c.dx << "," << c.dy;
    // The heading comes from the first point minus the second, here (1, 0), and the height
    // difference of 9 plays no part.
    EXPECT_NEAR(GetZAngle(VECTOR3(5, 3, 9), VECTOR3(4, 3, 0)), kPi / 2, 1e-5f);
}

TEST(Helpers, AngleDifferences)
{
    // The short way from 6.0 to 0.2 crosses the seam: -5.8 plus two pi is about +0.483. Swapping
    // the arguments flips the sign of the signed version.
    EXPECT_NEAR(SignedAngleDiff(6.0f, 0.2f), 0.2f - 6.0f + 2 * kPi, 1e-5f);
    EXPECT_NEAR(AngleDiff(6.0f, 0.2f), 0.2f - 6.0f + 2 * kPi, 1e-5f);
    EXPECT_NEAR(SignedAngleDiff(0.2f, 6.0f), -(0.2f - 6.0f + 2 * kPi), 1e-5f);
    EXPECT_NEAR(SignedAngleDiff(1.0f, 2.0f), 1.0f, 1e-6f);
}

TEST(Helpers, TurningAcrossTheSeam)
{
    // The short way from 0.1 to 6.2 is about -0.183. Half of it (10 * 0.05) is turned, which
    // leaves 0.0084.
    EXPECT_NEAR(TurnTowardPercent(0.1f, 6.2f, 10, 0.05f, 0.01f), 0.0084f, 1e-3f);
    // From 0.05 the same half turn ends at about -0.0166, which is wrapped up to 6.267.
    EXPECT_NEAR(TurnTowardPercent(0.05f, 6.2f, 10, 0.05f, 0.01f), 6.267f, 1e-3f);
    EXPECT_EQ(TurnTowardPercent(1.0f, 1.005f, 10, 0.05f, 0.01f), 1.005f); // snaps
    // Pi already lies directly opposite heading 0, so there is nothing left to turn away from.
    EXPECT_NEAR(TurnAwayPercent(0.0f, kPi, 1, 0.5f, 0.001f), 0.0f, 1e-5f);
    // Linear: a fixed step, snapping once the rest is smaller than a step.
    EXPECT_NEAR(TurnTowardLinear(1.0f, 2.0f, 1, 0.1f, 0.01f), 1.1f, 1e-5f);
    // The step of 0.1 goes downwards, because 6.2 is nearer across the seam than by turning up.
    EXPECT_NEAR(TurnTowardLinear(0.1f, 6.2f, 1, 0.1f, 0.01f), 0.0f, 1e-5f);
    EXPECT_NEAR(TurnTowardLinear(1.95f, 2.0f, 1, 0.1f, 0.01f), 2.0f, 1e-6f);
    // Huge inputs are wrapped and never hang.
    float r = TurnTowardLinear(1e9f, -1e9f, 1, 0.1f, 0.01f);
    EXPECT_GE(r, 0.0f);
    EXPECT_LT(r, 2 * kPi + 1e-4f);
}

TEST(Helpers, LaunchVector)
{
    // At 45 degrees on level ground the squared speed is gravity times distance, 9.8 * 10 = 98,
    // and the horizontal and vertical parts are equal.
    VECTOR3 v = CalculateLaunchVec(VECTOR3(0, 0, 0), VECTOR3(10, 0, 0), kPi / 4, 9.8f);
    EXPECT_NEAR(v.Length(), sqrtf(98.0f), 1e-3f);
    EXPECT_NEAR(v.x, v.z, 1e-3f);
    EXPECT_NEAR(v.y, 0.0f, 1e-3f);
    // The 45 degree line is only 10 high at distance 10, so a target at height 20 lies above it
    // and no speed reaches it. The vector of -9999s marks that, and LaunchVecIsUnreachable
    // recognises it.
    VECTOR3 up = CalculateLaunchVec(VECTOR3(0, 0, 0), VECTOR3(10, 0, 20), kPi / 4, 9.8f);
    ExpectNear(up, VECTOR3(-9999, -9999, -9999));
    // On the launch line itself the speed would be infinite.
    VECTOR3 line = CalculateLaunchVec(VECTOR3(0, 0, 0), VECTOR3(10, 0, 10), kPi / 4, 9.8f);
    ExpectNear(line, VECTOR3(-9999, -9999, -9999));
    EXPECT_TRUE(LaunchVecIsUnreachable(up));
    EXPECT_FALSE(LaunchVecIsUnreachable(v));
    // A shot along +Y keeps its heading.
    VECTOR3 north = CalculateLaunchVec(VECTOR3(1, 1, 0), VECTOR3(1, 11, 0), kPi / 4, 9.8f);
    EXPECT_NEAR(north.x, 0.0f, 1e-3f);
    EXPECT_GT(north.y, 0.0f);
}

TEST(Helpers, ColoursAndAdditiveLift)
{
    ExpectNear(GetCharacterColor(CHARIX_TOBRIK), VECTOR3(0.04f, 0.75f, 0.27f));
    ExpectNear(GetCharacterColor(CHARIX_ZIKO), VECTOR3(0.55f, 0.39f, 0.88f));
    // An index without a colour of its own falls back to white.
    ExpectNear(GetCharacterColor(7), VECTOR3(1, 1, 1));
    EXPECT_EQ(GetCharacterHudColorC(CHARIX_DRAVO).w, 1.0f);
    EXPECT_NEAR(GetInstructionsTextColor().x, 0.71f, 1e-6f);
    EXPECT_NEAR(GetButtonHelpTextColor().z, 0.63f, 1e-6f);
    EXPECT_TRUE(GetDoorColorVector(-1) == VECTOR4(1, 1, 0, 1));
    EXPECT_TRUE(GetDoorColorVector(1) == VECTOR4(0.3f, 1, 0.3f, 1));
    // The lowest channel, 0.04, is raised to the floor of 0.2, and the same 0.16 is added to the
    // other two, which keeps their differences.
    ExpectNear(MakeColorAdditive(VECTOR3(0.04f, 0.75f, 0.27f), 0.2f), VECTOR3(0.2f, 0.91f, 0.43f));
    ExpectNear(MakeColorAdditive(VECTOR3(0.1f, 0.15f, 0.9f), 0.2f), VECTOR3(0.2f, 0.25f, 1.0f));
    ExpectNear(MakeColorAdditive(VECTOR3(0, 0, 0), 0.2f), VECTOR3(0.2f, 0.2f, 0.2f));
    // Adding 0.5 gives (0.5, 1.4, 1.4). Dividing by 1.4 brings the peak back to 1, so the lowest
    // channel ends at about 0.357, below the floor asked for.
    ExpectNear(MakeColorAdditive(VECTOR3(0.0f, 0.9f, 0.9f), 0.5f), VECTOR3(0.5f / 1.4f, 1.0f, 1.0f));
    // Players play the characters the game state says.
    SetControllerCharacterSource([](int p) { return 5 - p; });
    // The installed source gives character 5 for controller 0, and the colour follows it.
    ExpectNear(GetControllerColor(0), GetCharacterColor(CHARIX_ZIKO));
    // The source outlives the call that set it, so it is cleared before later tests ask for
    // controller colours. Null brings back the default mapping.
    SetControllerCharacterSource(nullptr);
    ExpectNear(GetControllerColor(0), GetCharacterColor(CHARIX_TOBRIK));
}

TEST(Helpers, ColouringObjectsSetsTheFlag)
{
    JUX::OBJECT o;
    // Channels are clamped to 0 to 1, so 2 becomes 1 and -1 becomes 0.
    SetObjectColorFromRGBA(&o, 2.0f, -1.0f, 0.5f, 0.5f);
    EXPECT_TRUE(o.GetNodeFlags() & NODEFLAG_COLORED);
    EXPECT_TRUE(o.GetColorScale() == VECTOR4(1, 0, 0.5f, 0.5f));
    // 51 / 255 is 0.2, and only the alpha changes.
    SetObjectAlpha255(&o, 51.0f);
    EXPECT_NEAR(o.GetColorScale().w, 0.2f, 1e-6f);
    EXPECT_EQ(o.GetColorScale().z, 0.5f);
    ClearObjectColor(&o);
    EXPECT_FALSE(o.GetNodeFlags() & NODEFLAG_COLORED);
    EXPECT_TRUE(o.GetColorScale() == VECTOR4(1, 1, 1, 1));
    SetObjectToDoorColor(&o, 9);
    EXPECT_TRUE(o.GetColorScale() == VECTOR4(1, 1, 0.3f, 1));
    EXPECT_FALSE(o.GetNodeFlags() & NODEFLAG_COLORED); // the door colour leaves the flag alone
    // The call through a base pointer must still find the object's colour.
    JUX::NODE* asNode = &o;
    SetObjectColorFromRGBA255(asNode, 255, 0, 0, 255);
    EXPECT_TRUE(o.GetColorScale() == VECTOR4(1, 0, 0, 1));

    // A plain node is no OBJECT, so the colour calls must leave its flags as they were.
    JUX::NODE plain;
    unsigned int before = plain.GetNodeFlags();
    SetObjectColorFromRGBA(&plain, 0.5f, 0.5f, 0.5f, 1.0f);
    SetObjectAlpha(&plain, 0.5f);
    ClearObjectColor(&plain);
    EXPECT_EQ(plain.GetNodeFlags(), before);
    SetObjectColorFromRGBA(static_cast<JUX::NODE*>(nullptr), 1, 1, 1, 1);
    // Scene look-ups that found nothing are passed straight in.
    JUX::OBJECT* none = nullptr;
    SetObjectColorFromRGBA(none, 1, 0, 0, 1);
    SetObjectAlpha(none, 0.5f);
    SetObjectAlpha(static_cast<JUX::NODE*>(nullptr), 0.5f);
    SetObjectToCharacterColor(none, 2);
    SetObjectToControllerColor(none, 1);
    ClearObjectColor(none);
}

TEST(Helpers, ClosestPointAndSpheres)
{
    VECTOR3 out, p(1, 1, 0), a(0, 0, 0), b(2, 0, 0);
    EXPECT_NEAR(Collide_ClosestPointOnLine(&out, &p, &a, &b), 1.0f, 1e-6f);
    ExpectNear(out, VECTOR3(1, 0, 0));
    VECTOR3 beyond(5, 0, 0);
    // The nearest point is held to the segment: for (5, 0, 0) it is the end b, 3 away, not a point
    // further along the line.
    EXPECT_NEAR(Collide_ClosestPointOnLine(&out, &beyond, &a, &b), 3.0f, 1e-6f);
    ExpectNear(out, b);
    // A segment of zero length acts as a single point, so its missing direction must not spoil the
    // distance.
    EXPECT_NEAR(Collide_ClosestPointOnLine(&out, &p, &a, &a), sqrtf(2.0f), 1e-6f);
    ExpectNear(out, a);
    // The first two points are the path of one sphere and the third is the resting one. The radii
    // add up to 2.5, so 2 from the path hits and 3 misses.
    EXPECT_EQ(Collide_SphereSphere(VECTOR3(0, 0, 0), VECTOR3(10, 0, 0), VECTOR3(5, 2, 0), 1.0f, 1.5f), 1);
    EXPECT_EQ(Collide_SphereSphere(VECTOR3(0, 0, 0), VECTOR3(10, 0, 0), VECTOR3(5, 3, 0), 1.0f, 1.5f), 0);
    // Two moving spheres: crossing paths, near misses, a resting one.
    EXPECT_EQ(Collide_SphereSphere(VECTOR3(0, 0, 0), VECTOR3(2, 2, 0), VECTOR3(0, 2, 0), VECTOR3(2, 0, 0), 0.1f, 0.1f), 1);
    // Both spheres run side by side 1 apart, more than the combined radius of 0.8.
    EXPECT_EQ(Collide_SphereSphere(VECTOR3(0, 0, 0), VECTOR3(4, 0, 0), VECTOR3(0, 1, 0), VECTOR3(4, 1, 0), 0.4f, 0.4f), 0);
    EXPECT_EQ(Collide_SphereSphere(VECTOR3(0, 0, 0), VECTOR3(4, 0, 0), VECTOR3(2, 0.5f, 0), VECTOR3(2, 0.5f, 0), 0.4f, 0.4f), 1);
}

TEST(Helpers, SegmentCrossings)
{
    CL_LINEHIT hit;
    EXPECT_EQ(Collide_LineLine(VECTOR3(0, 0, 0), VECTOR3(2, 2, 4), VECTOR3(0, 2, 0), VECTOR3(2, 0, 0), &hit), 1);
    // The crossing is found in x and y alone. The height is taken from the first segment, halfway
    // from 0 to 4, although the second lies at 0.
    ExpectNear(hit.Point, VECTOR3(1, 1, 2));
    EXPECT_EQ(hit.User, 1u);
    EXPECT_EQ(Collide_LineLine(VECTOR3(0, 0, 0), VECTOR3(2, 2, 0), VECTOR3(2, 0, 0), VECTOR3(0, 2, 0), &hit), 1);
    ExpectNear(hit.Point, VECTOR3(1, 1, 0));
    // The order of a vertical segment's ends matters.
    EXPECT_EQ(Collide_LineLine(VECTOR3(-1, 0, 0), VECTOR3(1, 2, 0), VECTOR3(0, 0, 0), VECTOR3(0, 2, 0), &hit), 1);
    ExpectNear(hit.Point, VECTOR3(0, 1, 0));
    EXPECT_EQ(Collide_LineLine(VECTOR3(-1, 0, 0), VECTOR3(1, 2, 0), VECTOR3(0, 2, 0), VECTOR3(0, 0, 0), &hit), 0);
    // A miss overwrites the earlier result, whose point was (0, 1, 0), so no stale crossing is
    // left behind.
    ExpectNear(hit.Point, VECTOR3(0, 0, 0));
    EXPECT_EQ(hit.User, 0u);
    // Parallel, touching at an end (not strictly inside), and collinear overlaps.
    EXPECT_EQ(Collide_LineLine(VECTOR3(0, 0, 0), VECTOR3(2, 1, 0), VECTOR3(0, 1, 0), VECTOR3(2, 2, 0)), 0);
    EXPECT_EQ(Collide_LineLine(VECTOR3(0, 0, 0), VECTOR3(2, 2, 0), VECTOR3(2, 2, 0), VECTOR3(4, 1, 0)), 0);
    EXPECT_EQ(Collide_LineLine(VECTOR3(0, 0, 0), VECTOR3(0, 2, 0), VECTOR3(0, 1, 0), VECTOR3(0, 3, 0), &hit), 1);
    // A return of 1 does not promise a usable Point, so check User first.
    EXPECT_EQ(hit.User, 0u); // overlap reported without a point
    EXPECT_EQ(Collide_LineLine(VECTOR3(0, 0, 0), VECTOR3(0, 2, 0), VECTOR3(1, 1, 0), VECTOR3(1, 3, 0)), 0);
    EXPECT_EQ(Collide_LineLine(VECTOR3(0, 5, 0), VECTOR3(3, 5, 0), VECTOR3(2, 5, 0), VECTOR3(9, 5, 0)), 1);
    // A horizontal p against a vertical q.
    EXPECT_EQ(Collide_LineLine(VECTOR3(-1, 1, 0), VECTOR3(1, 1, 0), VECTOR3(0, 0, 0), VECTOR3(0, 2, 0), &hit), 1);
    ExpectNear(hit.Point, VECTOR3(0, 1, 0));
}

TEST(Helpers, CardinalSplineAndReflection)
{
    VECTOR3 p[4] = {VECTOR3(0, 0, 0), VECTOR3(1, 0, 0), VECTOR3(2, 1, 0), VECTOR3(3, 1, 5)};
    // The curve runs from the second point to the third as t goes from 0 to 1. The outer two only
    // shape it.
    ExpectNear(CalculateCSPosFrom4(0.0f, -0.5f, p), p[1]);
    ExpectNear(CalculateCSPosFrom4(1.0f, -0.5f, p), p[2]);
    // Points on a line stay on it, for any tension (and after a rebuild).
    VECTOR3 line[4] = {VECTOR3(0, 0, 0), VECTOR3(1, 1, 1), VECTOR3(2, 2, 2), VECTOR3(3, 3, 3)};
    ExpectNear(CalculateCSPosFrom4(0.5f, 0.0f, line), VECTOR3(1.5f, 1.5f, 1.5f));
    ExpectNear(CalculateCSPosFrom4(0.5f, -0.5f, line), VECTOR3(1.5f, 1.5f, 1.5f));
    // The result is the input mirrored about the normal, 2(N.V)N - V, so it stays on the same side
    // of the surface: y remains 1 and x flips.
    ExpectNear(VectorReflect(VECTOR3(1, 1, 0), VECTOR3(0, 1, 0)), VECTOR3(-1, 1, 0));
}

TEST(Helpers, ShadowHolderIsScaledAndAttached)
{
    JUX::OBJECT parent;
    JUX::OBJECT model;
    JUX::OBJECT* holder = SimpleShadow(&model, &parent, VECTOR3(5, 5, 5), 0.5f);
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(parent.GetNumChildren(), 1);
    EXPECT_EQ(holder->GetNumChildren(), 1);
    // The holder carries a different object from the model passed in, so the caller's model is not
    // itself attached.
    EXPECT_NE(holder->Child(), &model);
    EXPECT_NEAR(holder->Transform.m[0][0], 0.5f, 1e-6f);
    EXPECT_NEAR(holder->Transform.m[3][0], 0.0f, 1e-6f); // not placed
    // Detaching happens while both locals are alive. They are destroyed in reverse order, model
    // before parent.
    parent.DetachAll();
}

} // namespace
