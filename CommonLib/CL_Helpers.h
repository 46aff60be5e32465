#pragma once

#include "CommonLib/CL_GameEnums.h"
#include "Vorl3d/Vorl3d/Object.h"
#include "Vorl3d/Vorl3d/Vector.h"

// Shared helpers: colours of characters, players, doors and texts; colouring
// scene objects; headings in the XY plane (measured from +Y towards +X, Z up);
// a ballistic launch solver; segment and sphere tests; a cardinal-spline
// point; a mirrored vector; a drop-shadow holder.

// Set on an object whenever these helpers give it a colour scale.
#define NODEFLAG_COLORED 0x10000

// ---- colours ----
JUX::VECTOR3 GetCharacterColor(int character);
JUX::VECTOR4 GetCharacterColorC(int character);
JUX::VECTOR4 GetCharacterHudColorC(int character);
JUX::VECTOR3 GetControllerColor(int player);
JUX::VECTOR4 GetInstructionsTextColor();
JUX::VECTOR4 GetButtonHelpTextColor();
JUX::VECTOR4 GetDoorColorVector(int door);

// The character each player plays comes from the game state; it installs its
// answer here. Without one, player n plays character n.
void SetControllerCharacterSource(int (*getCharacter)(int player));

// Lifts a dark colour so it still shows when drawn additively.
JUX::VECTOR3 MakeColorAdditive(JUX::VECTOR3 color, float level);

// ---- colouring objects ----
void SetObjectColorFromRGBA(JUX::OBJECT* obj, float r, float g, float b, float a);
void SetObjectColorFromRGBA(JUX::OBJECT* obj, JUX::VECTOR4 c);
void SetObjectColorFromRGBA255(JUX::OBJECT* obj, float r, float g, float b, float a);
void SetObjectColorFromRGBA255(JUX::OBJECT* obj, JUX::VECTOR4 c);
void SetObjectColorFromRGBA(JUX::NODE* node, float r, float g, float b, float a);
void SetObjectColorFromRGBA(JUX::NODE* node, JUX::VECTOR4 c);
void SetObjectColorFromRGBA255(JUX::NODE* node, float r, float g, float b, float a);
void SetObjectColorFromRGBA255(JUX::NODE* node, JUX::VECTOR4 c);
void SetObjectAlpha(JUX::OBJECT* obj, float a);
void SetObjectAlpha(JUX::NODE* node, float a);
void SetObjectAlpha255(JUX::OBJECT* obj, float a);
void SetObjectAlpha255(JUX::NODE* node, float a);
void ClearObjectColor(JUX::OBJECT* obj);
void ClearObjectColor(JUX::NODE* node);
void SetObjectToCharacterColor(JUX::NODE* node, int character);
void SetObjectToControllerColor(JUX::NODE* node, int player);
void SetObjectToControllerColor(JUX::OBJECT* obj, int player);
void SetObjectToDoorColor(JUX::OBJECT* obj, int door);

// ---- angles (radians) ----
float GetZAngle(float dx, float dy);
float GetZAngle(const JUX::VECTOR3& a, const JUX::VECTOR3& b); // heading from b towards a
float SignedAngleDiff(float a, float b);
float AngleDiff(float a, float b);
float TurnTowardPercent(float current, float target, float rate, float dt, float snap);
float TurnAwayPercent(float current, float target, float rate, float dt, float snap);
float TurnTowardLinear(float current, float target, float speed, float dt, float snap);
float TurnAwayLinear(float current, float target, float speed, float dt, float snap);

// ---- geometry ----
// Launch velocity from 'from' to 'to' at the elevation angle, gravity g
// pulling towards -Z; (-9999, -9999, -9999) when the angle cannot reach.
JUX::VECTOR3 CalculateLaunchVec(JUX::VECTOR3 from, JUX::VECTOR3 to, float angle, float g);
// 1 for the solver's unreachable answer, which must never be used as a velocity.
int LaunchVecIsUnreachable(const JUX::VECTOR3& v);
// v mirrored about the unit axis n: 2 (n . v) n - v.
JUX::VECTOR3 VectorReflect(JUX::VECTOR3 v, JUX::VECTOR3 n);
// The point of segment a-b nearest to point (into out); returns the distance.
float Collide_ClosestPointOnLine(JUX::VECTOR3* out, const JUX::VECTOR3* point, const JUX::VECTOR3* a,
                                 const JUX::VECTOR3* b);
// A sphere of radius r1 moving from-to touches a resting sphere at centre.
int Collide_SphereSphere(JUX::VECTOR3 from, JUX::VECTOR3 to, JUX::VECTOR3 centre, float r1, float r2);
// Two moving spheres.
int Collide_SphereSphere(JUX::VECTOR3 a0, JUX::VECTOR3 a1, JUX::VECTOR3 b0, JUX::VECTOR3 b1, float r1, float r2);

// What a segment crossing reports: the fields it shares with the engine's
// collision result.
struct CL_LINEHIT
{
    JUX::VECTOR3 Point;
    JUX::VECTOR3 ContactPoint;
    unsigned int User;
};

// Crossing of two segments in the XY plane (z takes no part).
int Collide_LineLine(JUX::VECTOR3 p0, JUX::VECTOR3 p1, JUX::VECTOR3 q0, JUX::VECTOR3 q1, CL_LINEHIT* result);
int Collide_LineLine(JUX::VECTOR3 p0, JUX::VECTOR3 p1, JUX::VECTOR3 q0, JUX::VECTOR3 q1);

// Point t (0..1, from p[1] to p[2]) of the cardinal spline through p[0..3].
JUX::VECTOR3 CalculateCSPosFrom4(float t, float tension, const JUX::VECTOR3* p);

// A new holder under parent with a clone of the shadow model, scaled
// uniformly; the caller places it (the position is not applied).
JUX::OBJECT* SimpleShadow(JUX::NODE* shadowModel, JUX::OBJECT* parent, JUX::VECTOR3 position, float scale);
