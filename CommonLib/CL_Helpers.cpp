/*
 * Shared helpers for colours, angles, flat collision tests, spline points, launch speeds and
 * simple shadows. Colours start as tuning numbers or fixed door colours and end in an object's
 * colour scale; the NODE overloads cast and hand over to the OBJECT ones. Headings are in radians
 * from +y towards +x, and the turning and launch code depend on that convention. Two pieces of
 * state outlive a call: the function that maps a player to a character, and the spline's cached
 * basis.
 */
#include "CommonLib/CL_Helpers.h"

#include "CommonLib/CL_DataParms.h"
#include "Vorl3d/Vorl3d/Rtti.h"

#include <math.h>

namespace {

const float kTwoPi = 6.28318530717958647692f;
const float kPi = 3.14159265358979323846f;

// Until a source is set, player 2 simply has character 2.
int DefaultPlayerCharacter(int player)
{
    return player;
}

// Never null, because the setter swaps null for the default; callers use it untested.
int (*sGetPlayerCharacter)(int) = DefaultPlayerCharacter;

float Clamp01(float v)
{
    return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
}

// fmodf keeps the sign of its input, so a negative remainder is lifted by one turn: -1 becomes
// about 5.283.
float WrapTwoPi(float a)
{
    a = fmodf(a, kTwoPi);
    if (a < 0.0f)
        a += kTwoPi;
    return a;
}

// Red, green and blue must be three consecutive tuning numbers, starting at first.
JUX::VECTOR3 ParmColor(int first)
{
    return JUX::VECTOR3(GetDataParms(first), GetDataParms(first + 1), GetDataParms(first + 2));
}

bool IsPlayableCharacter(int c)
{
    return c >= 0 && c < CHARIX_NUMBEROF;
}

// A null result is passed on as it is; the OBJECT overloads test for it and do nothing.
JUX::OBJECT* AsObject(JUX::NODE* node)
{
    return JUX::DynamicCast<JUX::OBJECT>(node);
}

} // namespace

// ---------------- colours ----------------

JUX::VECTOR3 GetCharacterColor(int character)
{
    // Only the six playable characters have a colour; anyone else is drawn
    // untinted instead of reading the neighbouring tuning numbers.
    if (!IsPlayableCharacter(character))
        return JUX::VECTOR3(1.0f, 1.0f, 1.0f);
    // Three numbers per character: character 2 reads offsets 6, 7 and 8 from the first.
    return ParmColor(DATAPARMS_CHAR00_COLOR_R + 3 * character);
}

JUX::VECTOR4 GetCharacterColorC(int character)
{
    return JUX::VECTOR4(GetCharacterColor(character), 1.0f);
}

JUX::VECTOR4 GetCharacterHudColorC(int character)
{
    if (!IsPlayableCharacter(character))
        return JUX::VECTOR4(1.0f, 1.0f, 1.0f, 1.0f);
    return JUX::VECTOR4(ParmColor(DATAPARMS_CHAR00_HUDCOLOR_R + 3 * character), 1.0f);
}

// Null brings back the default mapping, in which player and character numbers are the same.
void SetControllerCharacterSource(int (*getCharacter)(int player))
{
    sGetPlayerCharacter = getCharacter ? getCharacter : DefaultPlayerCharacter;
}

JUX::VECTOR3 GetControllerColor(int player)
{
    return GetCharacterColor(sGetPlayerCharacter(player));
}

JUX::VECTOR4 GetInstructionsTextColor()
{
    return JUX::VECTOR4(ParmColor(DATAPARMS_INSTRUCTIONS_R), 1.0f);
}

JUX::VECTOR4 GetButtonHelpTextColor()
{
    return JUX::VECTOR4(ParmColor(DATAPARMS_BUTTONHELP_R), 1.0f);
}

// SetObjectToDoorColor has its own table, so a change here does not reach it.
JUX::VECTOR4 GetDoorColorVector(int door)
{
    switch (door)
    {
    case 0: return JUX::VECTOR4(1.0f, 0.3f, 0.3f, 1.0f);
    case 1: return JUX::VECTOR4(0.3f, 1.0f, 0.3f, 1.0f);
    case 2: return JUX::VECTOR4(0.3f, 0.3f, 1.0f, 1.0f);
    default: return JUX::VECTOR4(1.0f, 1.0f, 0.0f, 1.0f);
    }
}

// Raises all three channels by the same amount until none is below level, then scales back if one
// exceeds 1. With level 0.2, (1, 0, 0.5) becomes (1.2, 0.2, 0.7) and then about (1, 0.167, 0.583),
// so the scaling can take a channel below level again.
JUX::VECTOR3 MakeColorAdditive(JUX::VECTOR3 color, float level)
{
    for (int i = 0; i < 3; ++i)
    {
        if (color[i] < level)
        {
            float lift = level - color[i];
            color.x += lift;
            color.y += lift;
            color.z += lift;
        }
    }
    float top = color.x;
    if (color.y > top)
        top = color.y;
    if (color.z > top)
        top = color.z;
    if (top > 1.0f)
        color /= top;
    return color;
}

// ---------------- colouring objects ----------------

void SetObjectColorFromRGBA(JUX::OBJECT* obj, float r, float g, float b, float a)
{
    if (!obj)
        return;
    // The flag and the scale are set together here, and ClearObjectColor undoes both.
    obj->SetNodeFlags(NODEFLAG_COLORED);
    obj->SetColorScale(Clamp01(r), Clamp01(g), Clamp01(b), Clamp01(a));
}

void SetObjectColorFromRGBA(JUX::OBJECT* obj, JUX::VECTOR4 c)
{
    SetObjectColorFromRGBA(obj, c.x, c.y, c.z, c.w);
}

void SetObjectColorFromRGBA255(JUX::OBJECT* obj, float r, float g, float b, float a)
{
    SetObjectColorFromRGBA(obj, r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f);
}

void SetObjectColorFromRGBA255(JUX::OBJECT* obj, JUX::VECTOR4 c)
{
    SetObjectColorFromRGBA255(obj, c.x, c.y, c.z, c.w);
}

void SetObjectColorFromRGBA(JUX::NODE* node, float r, float g, float b, float a)
{
    SetObjectColorFromRGBA(AsObject(node), r, g, b, a);
}

void SetObjectColorFromRGBA(JUX::NODE* node, JUX::VECTOR4 c)
{
    SetObjectColorFromRGBA(AsObject(node), c);
}

void SetObjectColorFromRGBA255(JUX::NODE* node, float r, float g, float b, float a)
{
    SetObjectColorFromRGBA255(AsObject(node), r, g, b, a);
}

void SetObjectColorFromRGBA255(JUX::NODE* node, JUX::VECTOR4 c)
{
    SetObjectColorFromRGBA255(AsObject(node), c);
}

void SetObjectAlpha(JUX::OBJECT* obj, float a)
{
    if (!obj)
        return;
    obj->SetNodeFlags(NODEFLAG_COLORED);
    // Reads the scale back so that red, green and blue survive. Unlike SetObjectColorFromRGBA,
    // this does not clamp the value it is given.
    JUX::VECTOR4 c = obj->GetColorScale();
    c.w = a;
    obj->SetColorScale(c);
}

void SetObjectAlpha(JUX::NODE* node, float a)
{
    SetObjectAlpha(AsObject(node), a);
}

void SetObjectAlpha255(JUX::OBJECT* obj, float a)
{
    SetObjectAlpha(obj, a / 255.0f);
}

void SetObjectAlpha255(JUX::NODE* node, float a)
{
    SetObjectAlpha(AsObject(node), a / 255.0f);
}

void ClearObjectColor(JUX::OBJECT* obj)
{
    if (!obj)
        return;
    obj->ClearNodeFlags(NODEFLAG_COLORED);
    obj->SetColorScale(1.0f, 1.0f, 1.0f, 1.0f);
}

void ClearObjectColor(JUX::NODE* node)
{
    ClearObjectColor(AsObject(node));
}

void SetObjectToCharacterColor(JUX::NODE* node, int character)
{
    SetObjectColorFromRGBA(node, GetCharacterColorC(character));
}

void SetObjectToControllerColor(JUX::NODE* node, int player)
{
    SetObjectToCharacterColor(node, sGetPlayerCharacter(player));
}

// Changes the colour scale alone and leaves NODEFLAG_COLORED as it was. The NODE overload also
// sets the flag, so the pointer's declared type decides which behaviour a caller gets.
void SetObjectToControllerColor(JUX::OBJECT* obj, int player)
{
    if (!obj)
        return;
    obj->SetColorScale(JUX::VECTOR4(GetControllerColor(player), 1.0f));
}

void SetObjectToDoorColor(JUX::OBJECT* obj, int door)
{
    if (!obj)
        return;
    switch (door)
    {
    case 0: obj->SetColorScale(1.0f, 0.3f, 0.3f, 1.0f); break;
    case 1: obj->SetColorScale(0.3f, 1.0f, 0.3f, 1.0f); break;
    case 2: obj->SetColorScale(0.3f, 0.3f, 1.0f, 1.0f); break;
    default: obj->SetColorScale(1.0f, 1.0f, 0.3f, 1.0f); break;
    }
}

// ---------------- angles ----------------

float GetZAngle(float dx, float dy)
{
    // atanf covers half a turn only, so the signs pick the quadrant: (1, 1) gives pi/4, (1, -1)
    // gives 3pi/4, (-1, -1) gives 5pi/4 and (-1, 1) gives 7pi/4.
    if (dy > 0.0f)
    {
        float a = atanf(dx / dy);
        return dx < 0.0f ? a + kTwoPi : a;
    }
    if (dy < 0.0f)
        return atanf(dx / dy) + kPi;
    // A zero dy is kept away from the division; two equal points give 0.
    if (dx > 0.0f)
        return kPi * 0.5f;
    if (dx < 0.0f)
        return kPi * 1.5f;
    return 0.0f;
}

// The heading is that of a as seen from b, so swapping the arguments turns it by half a turn.
float GetZAngle(const JUX::VECTOR3& a, const JUX::VECTOR3& b)
{
    return GetZAngle(a.x - b.x, a.y - b.y);
}

// Positive when the short way from a to b is towards larger angles: 6.0 to 0.2 gives -5.8, then
// about 0.483. One correction is enough only if both angles come from the same turn, such as 0 to
// two pi.
float SignedAngleDiff(float a, float b)
{
    float d = b - a;
    if (d > kPi)
        d -= kTwoPi;
    else if (d < -kPi)
        d += kTwoPi;
    return d;
}

float AngleDiff(float a, float b)
{
    float d = fabsf(a - b);
    if (d > kPi)
        d = kTwoPi - d;
    return d;
}

namespace {

float FoldPi(float d)
{
    // A bounded number of steps: a non-finite angle must not hang the loop.
    for (int i = 0; i < 64 && d > kPi; ++i)
        d -= kTwoPi;
    for (int i = 0; i < 64 && d < -kPi; ++i)
        d += kTwoPi;
    return d;
}

} // namespace

// Covers the fraction rate * dt of the remaining arc, so the turn slows as it nears the target; a
// fraction above 1 would overshoot. From 6.0 towards 0.2 with a fraction of 0.2, the arc folds to
// about 0.483 and the result is about 6.097. The snap test uses the wrapped values before folding.
float TurnTowardPercent(float current, float target, float rate, float dt, float snap)
{
    float c = WrapTwoPi(current);
    float t = WrapTwoPi(target);
    float d = t - c;
    if (fabsf(d) < snap)
        return t;
    d = FoldPi(d);
    return WrapTwoPi(c + d * (rate * dt));
}

// Turning away is turning towards the opposite heading, so it comes to rest half a turn from
// target.
float TurnAwayPercent(float current, float target, float rate, float dt, float snap)
{
    return TurnTowardPercent(current, target + kPi, rate, dt, snap);
}

// Moves by a fixed speed * dt, whatever the distance left; the folded difference supplies only the
// direction. From 6.0 towards 0.2 with a step of 0.1, the result is 6.1.
float TurnTowardLinear(float current, float target, float speed, float dt, float snap)
{
    float c = WrapTwoPi(current);
    float t = WrapTwoPi(target);
    float d = t - c;
    float step = speed * dt;
    if (fabsf(d) < snap || fabsf(d) < step)
        return t;
    d = FoldPi(d);
    return WrapTwoPi(d < 0.0f ? c - step : c + step);
}

float TurnAwayLinear(float current, float target, float speed, float dt, float snap)
{
    return TurnTowardLinear(current, target + kPi, speed, dt, snap);
}

// ---------------- geometry ----------------

JUX::VECTOR3 CalculateLaunchVec(JUX::VECTOR3 from, JUX::VECTOR3 to, float angle, float g)
{
    const JUX::VECTOR3 kUnreachable(-9999.0f, -9999.0f, -9999.0f);
    float dx = to.x - from.x;
    float dy = to.y - from.y;
    float d = sqrtf(dx * dx + dy * dy);
    float dz = to.z - from.z;
    float ca = cosf(angle);
    float sa = sinf(angle);
    // Solves dz = d * tan(angle) - g * d^2 / (2 * v^2 * cos^2(angle)) for v squared, with g
    // positive for a downward pull. A target 10 away at the same height, at 45 degrees and g 10,
    // gives -1000 / -10 = 100, so v is 10. A negative result means the target lies above the
    // launch line; the negated test below also catches NaN.
    float v2 = (-g * d * d / (2.0f * ca * ca)) / (dz - d * sa / ca);
    // A vertical angle or a target on the launch line divides by zero: those
    // cannot be reached either.
    if (!(v2 >= 0.0f) || isinf(v2))
        return kUnreachable;
    float v = sqrtf(v2);
    float h = GetZAngle(dx, dy);
    return JUX::VECTOR3(sinf(h) * v * ca, cosf(h) * v * ca, v * sa);
}

// Exact comparison works because the marker is stored, not calculated. Test for it before using
// the vector as a velocity.
int LaunchVecIsUnreachable(const JUX::VECTOR3& v)
{
    return v.x == -9999.0f && v.y == -9999.0f && v.z == -9999.0f;
}

// n must have unit length. The part of v along n is kept and the rest is reversed: (1, 0, 1) about
// (0, 0, 1) gives (-1, 0, 1). An incoming velocity therefore has to be negated to bounce.
JUX::VECTOR3 VectorReflect(JUX::VECTOR3 v, JUX::VECTOR3 n)
{
    return n * (2.0f * (n * v)) - v;
}

float Collide_ClosestPointOnLine(JUX::VECTOR3* out, const JUX::VECTOR3* point, const JUX::VECTOR3* a,
                                 const JUX::VECTOR3* b)
{
    JUX::VECTOR3 ab = *b - *a;
    float len = ab.Length();
    JUX::VECTOR3 answer;
    // A segment without length would divide by zero below, so its start is the answer.
    if (len <= 1e-6f)
    {
        answer = *a;
    }
    else
    {
        // Distance along the segment from a, in world units. For a (0, 0, 0), b (10, 0, 0) and
        // point (4, 3, 0) it is 4, so the nearest point is (4, 0, 0) and the returned distance is
        // 3.
        float p = (ab * (*point - *a)) / len;
        if (p <= 0.0f)
            answer = *a;
        else if (p >= len)
            answer = *b;
        else
            answer = *a + ab * (p / len);
    }
    if (out)
        *out = answer;
    return (*point - answer).Length();
}

// Treats the moving sphere's path as a segment, so a fast one cannot skip past between frames.
// Touching counts as a hit.
int Collide_SphereSphere(JUX::VECTOR3 from, JUX::VECTOR3 to, JUX::VECTOR3 centre, float r1, float r2)
{
    JUX::VECTOR3 nearest;
    return Collide_ClosestPointOnLine(&nearest, &centre, &from, &to) <= r1 + r2 ? 1 : 0;
}

int Collide_SphereSphere(JUX::VECTOR3 a0, JUX::VECTOR3 a1, JUX::VECTOR3 b0, JUX::VECTOR3 b1, float r1, float r2)
{
    if (a0 == a1)
        a1.z += 0.001f;
    if (b0 == b1)
        b1.z += 0.001f;
    // The tests below measure only from end points and would miss two long paths that cross in the
    // middle. Time plays no part: the paths are compared whole, even if the spheres pass at
    // different moments.
    if (Collide_LineLine(a0, a1, b0, b1))
        return 1;
    float reach = r1 + r2;
    JUX::VECTOR3 nearest;
    if (Collide_ClosestPointOnLine(&nearest, &b0, &a0, &a1) <= reach ||
        Collide_ClosestPointOnLine(&nearest, &b1, &a0, &a1) <= reach ||
        Collide_ClosestPointOnLine(&nearest, &a0, &b0, &b1) <= reach ||
        Collide_ClosestPointOnLine(&nearest, &a1, &b0, &b1) <= reach)
        return 1;
    return 0;
}

namespace {

// Both bounds are included and must be given in rising order.
bool InRange(float v, float first, float second)
{
    return first <= v && v <= second;
}

int Hit(CL_LINEHIT* r, const JUX::VECTOR3& at)
{
    r->Point = at;
    r->ContactPoint = at;
    r->User = 1;
    return 1;
}

} // namespace

// Works in x and y; z is only carried along to the reported point. Exact comparisons sort the
// segments into slanted, vertical (same x) and horizontal (same y), so that each branch divides by
// a difference known not to be zero. The record is cleared first, so a miss leaves User at 0.
int Collide_LineLine(JUX::VECTOR3 p0, JUX::VECTOR3 p1, JUX::VECTOR3 q0, JUX::VECTOR3 q1, CL_LINEHIT* r)
{
    CL_LINEHIT scratch;
    if (!r)
        r = &scratch;
    r->Point = JUX::VECTOR3(0.0f, 0.0f, 0.0f);
    r->ContactPoint = JUX::VECTOR3(0.0f, 0.0f, 0.0f);
    r->User = 0;

    const bool pV = p0.x == p1.x, pH = p0.y == p1.y;
    const bool qV = q0.x == q1.x, qH = q0.y == q1.y;
    const JUX::VECTOR3 d1 = p1 - p0, d2 = q1 - q0;

    if (!pV && !pH && !qV && !qH)
    {
        // Zero for parallel lines. For (0, 0)-(4, 4) against (0, 4)-(4, 0) it is -32, and s and u
        // both come out as 0.5, which puts the hit at (2, 2).
        float den = d2.y * d1.x - d2.x * d1.y;
        if (den == 0.0f)
            return 0;
        float ex = q0.x - p0.x, ey = q0.y - p0.y;
        float s = (ex * d2.y - ey * d2.x) / den;
        float u = (ex * d1.y - ey * d1.x) / den;
        // End points are excluded here, whereas the branches for vertical and horizontal segments
        // include them.
        if (s <= 0.0f || s >= 1.0f || u <= 0.0f || u >= 1.0f)
            return 0;
        return Hit(r, p0 + d1 * s);
    }
    if (qV && !pV)
    {
        float s = (q0.x - p0.x) / d1.x;
        if (s < 0.0f || s > 1.0f)
            return 0;
        JUX::VECTOR3 at = p0 + d1 * s;
        return InRange(at.y, q0.y, q1.y) ? Hit(r, at) : 0;
    }
    // A vertical p is left to the next branch and a horizontal one to the last, since d1.y would
    // be zero for the latter.
    if (qH && !pV && !pH)
    {
        float s = (q0.y - p0.y) / d1.y;
        if (s < 0.0f || s > 1.0f)
            return 0;
        JUX::VECTOR3 at = p0 + d1 * s;
        return InRange(at.x, q0.x, q1.x) ? Hit(r, at) : 0;
    }
    // The hit is found along q here, so its z comes from q instead of p.
    if (pV && !qV)
    {
        float u = (p0.x - q0.x) / d2.x;
        if (u < 0.0f || u > 1.0f)
            return 0;
        JUX::VECTOR3 at = q0 + d2 * u;
        return InRange(at.y, p0.y, p1.y) ? Hit(r, at) : 0;
    }
    if (pH && !qH && !qV)
    {
        float u = (p0.y - q0.y) / d2.y;
        if (u < 0.0f || u > 1.0f)
            return 0;
        JUX::VECTOR3 at = q0 + d2 * u;
        return InRange(at.x, p0.x, p1.x) ? Hit(r, at) : 0;
    }
    // Both on one axis direction: they meet only when they share the line and
    // their ranges overlap (reported without a point).
    if (pV && qV)
    {
        if (p0.x != q0.x)
            return 0;
        // Testing the ends both ways also catches one segment lying wholly inside the other. User
        // stays 0, so callers must go by the return value.
        return (InRange(p0.y, q0.y, q1.y) || InRange(p1.y, q0.y, q1.y) || InRange(q0.y, p0.y, p1.y) ||
                InRange(q1.y, p0.y, p1.y)) ? 1 : 0;
    }
    if (pH && qH)
    {
        if (p0.y != q0.y)
            return 0;
        return (InRange(p0.x, q0.x, q1.x) || InRange(p1.x, q0.x, q1.x) || InRange(q0.x, p0.x, p1.x) ||
                InRange(q1.x, p0.x, p1.x)) ? 1 : 0;
    }
    return 0;
}

int Collide_LineLine(JUX::VECTOR3 p0, JUX::VECTOR3 p1, JUX::VECTOR3 q0, JUX::VECTOR3 q1)
{
    CL_LINEHIT scratch;
    return Collide_LineLine(p0, p1, q0, q1, &scratch);
}

// ---------------- spline ----------------

JUX::VECTOR3 CalculateCSPosFrom4(float t, float tension, const JUX::VECTOR3* p)
{
    // The basis depends on the tension only; callers mostly pass the same one.
    static float sTension = 9999.0f;
    // Shared by all callers without a lock, so calls must not overlap on different threads. The
    // starting tension of 9999 makes the first ordinary call build the basis.
    static float sBasis[4][4];
    if (tension != sTension)
    {
        // Half the slack: the slope at p[1] is s * (p[2] - p[0]), so tension 0 gives a Catmull-Rom
        // curve and tension 1 gives zero slope at both ends.
        float s = (1.0f - tension) * 0.5f;
        const float rows[4][4] = {
            {-s, 2.0f - s, s - 2.0f, s},
            {2.0f * s, s - 3.0f, 3.0f - 2.0f * s, -s},
            {-s, 0.0f, s, 0.0f},
            {0.0f, 1.0f, 0.0f, 0.0f},
        };
        for (int r = 0; r < 4; ++r)
            for (int k = 0; k < 4; ++k)
                sBasis[r][k] = rows[r][k];
        sTension = tension;
    }
    JUX::VECTOR3 c[4];
    for (int r = 0; r < 4; ++r)
    {
        c[r] = JUX::VECTOR3(0.0f, 0.0f, 0.0f);
        for (int k = 0; k < 4; ++k)
            c[r] += p[k] * sBasis[r][k];
    }
    // Runs from p[1] at t = 0 to p[2] at t = 1; the outer points only shape the curve. At tension
    // 0 and t = 0.5 the weights are -0.0625, 0.5625, 0.5625 and -0.0625.
    return c[0] * (t * t * t) + c[1] * (t * t) + c[2] * t + c[3];
}

// ---------------- shadow ----------------

JUX::OBJECT* SimpleShadow(JUX::NODE* shadowModel, JUX::OBJECT* parent, JUX::VECTOR3 position, float scale)
{
    (void)position; // the caller places the holder
    JUX::OBJECT* holder = new JUX::OBJECT();
    if (!holder)
        return nullptr;
    // Without a parent, the returned pointer is the caller's only hold on the new object.
    if (parent)
        *parent += holder;
    if (shadowModel)
    {
        // The holder gets its own copy, so one shadow model can serve many objects. With no model
        // or no copy, the empty holder is still returned.
        JUX::NODE* copy = shadowModel->Clone(0);
        if (copy)
            *holder += copy;
    }
    holder->Transform.SetScale(scale);
    return holder;
}
