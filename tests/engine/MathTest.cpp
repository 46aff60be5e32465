/*
 * Checks the matrix, vector, quaternion and stack types by applying them to simple points whose
 * images can be worked out by hand. The quarter-turn tests fix the sense of rotation first, and
 * later tests build on it through the Rotated helper. Most comparisons allow a small tolerance; a
 * tolerance of zero or a plain equality marks a result that must come back unchanged. The stack
 * tests at the end cover composition, and pushes and pops beyond the limits.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Vorl3d/Vorl3d/Matrix.h"
#include "Vorl3d/Vorl3d/MatrixStack.h"
#include "Vorl3d/Vorl3d/Quaternion.h"

using JUX::MATRIX;
using JUX::QUATERNION;
using JUX::VECTOR3;
using JUX::VECTOR4;

namespace {
constexpr float kPi = 3.14159265f;
constexpr float kHalfPi = kPi / 2.0f;

void ExpectNear(const VECTOR3& a, const VECTOR3& b, float eps = 1e-5f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

void ExpectNear(const MATRIX& a, const MATRIX& b, float eps = 1e-5f) {
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) EXPECT_NEAR(a(r, c), b(r, c), eps) << "element (" << r << "," << c << ")";
}

// Starts from the identity, so the result is the rotation alone. A letter other than x, y or z
// gives the identity back.
MATRIX Rotated(char axis, float angle) {
  MATRIX m = MATRIX::Identity();
  if (axis == 'x') m.RotateX(angle);
  if (axis == 'y') m.RotateY(angle);
  if (axis == 'z') m.RotateZ(angle);
  return m;
}

// Leaves the translation row out, so the result shows only how the matrix turns a direction.
VECTOR3 Direction(const MATRIX& m, const VECTOR3& v) { return m.MulNoTrans(v); }
}  // namespace

struct RotationCase {
  char axis;
  VECTOR3 from;
  VECTOR3 to;
};

class MatrixRotation : public ::testing::TestWithParam<RotationCase> {};

// Fixes the sense of positive angles: about Z, +Y goes to +X and +X to -Y; about X, +Y goes to +Z;
// about Y, +Z goes to +X.
TEST_P(MatrixRotation, QuarterTurnSenses) {
  const RotationCase& c = GetParam();
  MATRIX m = Rotated(c.axis, kHalfPi);
  ExpectNear(Direction(m, c.from), c.to);
  // The vector rotations turn the same way.
  VECTOR3 v = c.from;
  if (c.axis == 'x') v.RotateX(kHalfPi);
  if (c.axis == 'y') v.RotateY(kHalfPi);
  if (c.axis == 'z') v.RotateZ(kHalfPi);
  ExpectNear(v, c.to);
}

INSTANTIATE_TEST_SUITE_P(Axes, MatrixRotation,
                         ::testing::Values(RotationCase{'z', {0, 1, 0}, {1, 0, 0}},
                                           RotationCase{'x', {0, 1, 0}, {0, 0, 1}},
                                           RotationCase{'y', {0, 0, 1}, {1, 0, 0}},
                                           RotationCase{'z', {1, 0, 0}, {0, -1, 0}}));

TEST(Matrix, RotationFollowsTheTransformIncludingTranslation) {
  MATRIX m = MATRIX::Identity();
  m.Translate(0, 5, 0);
  m.RotateZ(kHalfPi);
  // The translation row is rotated too: the rotation is applied after it.
  ExpectNear(m.GetTranslation(), VECTOR3(5, 0, 0));
  // A zero angle leaves the matrix bit for bit.
  MATRIX before = m;
  m.RotateX(0.0f);
  m.RotateY(0.0f);
  m.RotateZ(0.0f);
  // Compares the rows exactly, since a tolerance would hide rounding from a multiplication by a
  // zero-angle rotation.
  for (int r = 0; r < 4; ++r) EXPECT_TRUE(m[r] == before[r]);
}

TEST(Matrix, ProductAppliesTheRightOperandFirst) {
  // With rot * move the origin goes to (10,0,0) and then turns to (0,-10,0). With move * rot the
  // point (0,1,0) turns to (1,0,0) and then shifts to (11,0,0).
  MATRIX rot = Rotated('z', kHalfPi);
  MATRIX move = MATRIX::Identity();
  move.Translate(10, 0, 0);
  // rot * move: translate first, then rotate.
  ExpectNear((rot * move) * VECTOR3(0, 0, 0), VECTOR3(0, -10, 0));
  // move * rot: rotate first, then translate.
  ExpectNear((move * rot) * VECTOR3(0, 1, 0), VECTOR3(11, 0, 0));
  MATRIX viaMul;
  viaMul.Mul(rot, move);
  ExpectNear(viaMul, rot * move);
  MATRIX acc = rot;
  acc *= move;
  ExpectNear(acc, rot * move);
}

TEST(Matrix, SetRotationAndGetRotation) {
  const float x = 0.4f, y = -0.7f, z = 1.9f;
  MATRIX m = MATRIX::Identity();
  m.Translate(1, 2, 3);
  // Replaces the rotation but keeps the translation already in row 3. The expected matrix turns
  // about Y, then X, then Z, and gets its translation last because the rotations would have turned
  // it as well.
  m.SetRotation(x, y, z);
  MATRIX expected = MATRIX::Identity();
  expected.RotateY(y);
  expected.RotateX(x);
  expected.RotateZ(z);
  expected.SetTranslation(1, 2, 3);
  ExpectNear(m, expected);

  // The X angles stay within a quarter turn and the Z angles within a half turn, with Y at zero.
  // Outside that range a different set of angles can describe the same rotation, and a direct
  // comparison would fail.
  for (float px : {-1.2f, -0.3f, 0.0f, 0.8f, 1.5f}) {
    for (float hz : {-3.0f, -1.0f, 0.5f, 2.9f}) {
      MATRIX r = MATRIX::Identity();
      r.SetRotation(px, 0.0f, hz);
      ExpectNear(r.GetRotation(), VECTOR3(px, 0.0f, hz), 1e-4f);
    }
  }
}

TEST(Matrix, ModelAndViewMatricesAreInverses) {
  VECTOR3 pos(3, -4, 5), ori(0.3f, -0.2f, 1.1f);
  MATRIX model, view;
  model.SetModelMatrix(pos, ori);
  view.SetViewMatrix(pos, ori);
  // Both matrices come from the same position and angles, so the view must undo the model and
  // leave the identity.
  ExpectNear(view * model, MATRIX::Identity(), 1e-5f);
  ExpectNear(model * VECTOR3(0, 0, 0), pos);
}

TEST(Matrix, LookAtBuildsTheCameraFrame) {
  MATRIX m;
  // The camera looks from (0,-10,0) to the origin, so forward is +Y, and forward crossed with the
  // +Z up vector gives +X as right. Rows 0 to 2 hold right, up and forward; row 3 holds the eye
  // position.
  m.LookAt(VECTOR3(0, -10, 0), VECTOR3(0, 0, 0), VECTOR3(0, 0, 1));
  ExpectNear(VECTOR3(m(0, 0), m(0, 1), m(0, 2)), VECTOR3(1, 0, 0));  // right
  ExpectNear(VECTOR3(m(1, 0), m(1, 1), m(1, 2)), VECTOR3(0, 0, 1));  // up
  ExpectNear(VECTOR3(m(2, 0), m(2, 1), m(2, 2)), VECTOR3(0, 1, 0));  // forward
  ExpectNear(m.GetTranslation(), VECTOR3(0, -10, 0));
  EXPECT_EQ(m(3, 3), 1.0f);
  EXPECT_EQ(m(0, 3), 0.0f);
}

TEST(Matrix, QuickAndFullInvert) {
  MATRIX rigid;
  rigid.SetModelMatrix(VECTOR3(1, 2, 3), VECTOR3(0.5f, 0.2f, -1.0f));
  MATRIX q = rigid;
  // The quick form is used here on a matrix of rotation and translation only; the scaled matrix
  // below goes through the full inversion.
  q.QuickInvert();
  ExpectNear(q * rigid, MATRIX::Identity());

  MATRIX general = rigid;
  general.Scale(2.0f, 3.0f, 0.5f);
  MATRIX f = general;
  f.FullInvert();
  ExpectNear(f * general, MATRIX::Identity(), 1e-4f);
  // A rotation has determinant 1, so only the scale counts: 2 * 3 * 0.5 = 3.
  EXPECT_NEAR(general.Determinant(), 3.0f, 1e-4f);
}

TEST(Matrix, FullInvertRefusesMirrorsAndTinyScales) {
  MATRIX mirror = MATRIX::Identity();
  mirror.Scale(-1.0f, 1.0f, 1.0f);
  mirror.Translate(4, 5, 6);
  EXPECT_NEAR(mirror.Determinant(), -1.0f, 1e-6f);
  MATRIX m = mirror;
  m.FullInvert();
  // The zero tolerance shows that a matrix with a negative determinant is left as it was. Callers
  // get no inverse in that case.
  ExpectNear(m, mirror, 0.0f);

  MATRIX tiny = MATRIX::Identity();
  tiny.Scale(0.0005f);
  // The determinant is the cube of the scale, 0.0005 * 0.0005 * 0.0005 = 1.25e-10. It is positive,
  // yet too small for the inversion to go ahead.
  EXPECT_NEAR(tiny.Determinant(), 1.25e-10f, 1e-12f);
  MATRIX t = tiny;
  t.FullInvert();
  ExpectNear(t, tiny, 0.0f);
}

TEST(Matrix, ScaleAndSetScale) {
  MATRIX m = MATRIX::Identity();
  m.Translate(1, 1, 1);
  m.Scale(2, 3, 4);
  ExpectNear(m.GetTranslation(), VECTOR3(2, 3, 4));  // the scale follows the translation
  // SetScale overwrites the diagonal instead of multiplying it, so the earlier 2, 3 and 4 all
  // become 5.
  m.SetScale(5);
  EXPECT_EQ(m(0, 0), 5.0f);
  EXPECT_EQ(m(1, 1), 5.0f);
  EXPECT_EQ(m(2, 2), 5.0f);
  ExpectNear(m.GetTranslation(), VECTOR3(2, 3, 4));  // row 3 untouched
}

TEST(Matrix, TransposeToGpMat) {
  MATRIX m;
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) m(r, c) = static_cast<float>(r * 4 + c);
  float gp[3][4];
  // The 3x4 result holds the transposed matrix without the fourth column of the source. For
  // example gp[0][3] is m(3,0), which is 12, so the translation ends up in the last column.
  m.TransposeToGpMat(gp);
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 4; ++c) EXPECT_EQ(gp[r][c], m(c, r));
  MATRIX t = m;
  t.Transpose();
  EXPECT_EQ(t(1, 3), m(3, 1));
}

TEST(Matrix, Projections) {
  const float fov = 1.0f;
  const float h = tanf(fov * 0.5f);
  MATRIX p;
  p.SetPerspective(-320, 320, -240, 240, 1.0f, 1001.0f, fov, 1.0f);
  EXPECT_FLOAT_EQ(p(0, 0), (2.0f / h) * 1.3203125f);
  EXPECT_FLOAT_EQ(p(1, 1), (2.0f / h) * 1.3020834f * (640.0f / 480.0f) / 1.3333334f);
  // The depth terms come from near 1 and far 1001: -1 / 1000 here, and -1001 / 1000 in row 3.
  EXPECT_FLOAT_EQ(p(2, 2), -0.001f);
  EXPECT_EQ(p(2, 3), -1.0f);
  EXPECT_FLOAT_EQ(p(3, 2), -0.001f * 1001.0f);
  EXPECT_EQ(p(3, 3), 0.0f);

  MATRIX o;
  o.SetOrtho(-320, 320, -240, 240, 0, 100);
  // The X scale is divided by left minus right, -640, so it is negative and mirrors X, while the Y
  // scale stays positive.
  EXPECT_FLOAT_EQ(o(0, 0), 2.0f / -640.0f);
  EXPECT_FLOAT_EQ(o(1, 1), 2.0f / 480.0f);
  EXPECT_FLOAT_EQ(o(3, 1), 0.0020833334f);
  EXPECT_FLOAT_EQ(o(3, 2), -1.0f);
  EXPECT_EQ(o(3, 3), 1.0f);

  MATRIX c;
  c.SetClip(640, 480, 1, 1001, fov, 1.0f);
  // A point straight ahead between the planes lies inside the clip volume.
  VECTOR4 pt = c * VECTOR4(0, 0, 500, 1);
  EXPECT_LE(fabsf(pt.z), pt.w);
  EXPECT_FLOAT_EQ(c(1, 1), (2.0f / h) * (640.0f / 480.0f));

  MATRIX d;
  d.SetPerspectiveDI(-1, 1, -1, 1, 1, 11, fov, 1.0f);
  // With near 1 and far 11 the terms are 11 / 10 and -11 / 10. A depth of 1 then gives 0, and a
  // depth of 11 gives 11.
  EXPECT_FLOAT_EQ(d(2, 2), 1.1f);
  EXPECT_FLOAT_EQ(d(3, 2), -1.1f);
}

TEST(Matrix, FromQuaternionMatchesTheAxisRotation) {
  // A quarter turn about Z as a quaternion, in the engine's sense of RotateZ.
  const float s = sinf(kHalfPi / 2), c = cosf(kHalfPi / 2);
  MATRIX m;
  m.MakeFromQuaternion(QUATERNION(0, 0, s, c));
  ExpectNear(m, Rotated('z', kHalfPi));
}

TEST(Vector, NormalizeAndProducts) {
  VECTOR4 v(3, 0, 0, 4);
  v.Normalize();
  // The length counts w, sqrt(9 + 16) = 5, so x becomes 3 / 5, but w itself is not divided and
  // stays 4.
  EXPECT_FLOAT_EQ(v.x, 0.6f);
  EXPECT_EQ(v.w, 4.0f);
  VECTOR3 zero;
  zero.Normalize();
  // A zero vector has no direction; normalising must leave it at zero instead of dividing by its
  // length.
  EXPECT_TRUE(zero == VECTOR3(0, 0, 0));
  VECTOR4 z4;
  z4.Normalize();
  EXPECT_TRUE(z4 == VECTOR4(0, 0, 0, 0));
  ExpectNear(VECTOR3(1, 0, 0) ^ VECTOR3(0, 1, 0), VECTOR3(0, 0, 1));
  EXPECT_EQ(VECTOR3(1, 2, 3) * VECTOR3(4, 5, 6), 32.0f);
  VECTOR4 col(0.5f, 1, 2, 1);
  col *= VECTOR4(2, 2, 2, 0.5f);
  // The colour names read the same values as the coordinates: r is x, 0.5 * 2 = 1, and a is w, 1 *
  // 0.5 = 0.5.
  EXPECT_EQ(col.r, 1.0f);
  EXPECT_EQ(col.a, 0.5f);
}

TEST(Quaternion, SlerpBranches) {
  QUATERNION a(0, 0, 0, 1);
  QUATERNION b(0, 0, sinf(0.5f), cosf(0.5f));  // a turn of 1 radian
  // The ends are returned as they stand.
  EXPECT_TRUE(a.Slerp(b, 0.0f) == a);
  EXPECT_TRUE(a.Slerp(b, -1.0f) == a);
  EXPECT_TRUE(a.Slerp(b, 1.0f) == b);
  // The spherical form keeps unit length and halves the angle.
  QUATERNION mid = a.Slerp(b, 0.5f);
  EXPECT_NEAR(mid.Dot(mid), 1.0f, 1e-6f);
  // Half of the 1 radian turn is 0.5 radian, whose half angle is 0.25.
  EXPECT_NEAR(mid.z, sinf(0.25f), 1e-6f);
  // Against -b the result takes the shorter way and lands on the same rotation.
  QUATERNION midNeg = a.Slerp(-b, 0.5f);
  EXPECT_NEAR(midNeg.z, mid.z, 1e-6f);
  EXPECT_NEAR(midNeg.w, mid.w, 1e-6f);
  // Nearly equal quaternions use the straight blend, not renormalised.
  QUATERNION n0(0, 0, 0, 1), n1(0.02f, 0, 0, 1);
  QUATERNION lin = n0.Slerp(n1, 0.5f);
  EXPECT_FLOAT_EQ(lin.x, 0.01f);
  // Renormalising would pull w slightly below 1, far enough for this comparison to fail.
  EXPECT_FLOAT_EQ(lin.w, 1.0f);
  // ... with the sign-corrected second operand.
  QUATERNION linNeg = n0.Slerp(QUATERNION(-0.02f, 0, 0, -1), 0.5f);
  EXPECT_FLOAT_EQ(linNeg.x, 0.01f);
  EXPECT_FLOAT_EQ(linNeg.w, 1.0f);
}

TEST(MatrixStack, PushMultiplyPopAndDepth) {
  // The capacity includes the identity at the base, so a new stack has a count of 1 and still
  // reports itself empty.
  JUX::MATRIXSTACK s(4);
  EXPECT_EQ(s.GetCount(), 1);
  EXPECT_TRUE(s.IsEmpty());
  ExpectNear(*s.Top(), MATRIX::Identity(), 0.0f);
  MATRIX t = MATRIX::Identity();
  t.Translate(1, 0, 0);
  s.PushMultiply(t);
  s.PushMultiply(Rotated('z', kHalfPi));
  // The child's rotation applies first, then the parent's translation.
  ExpectNear(*s.Top() * VECTOR3(0, 1, 0), VECTOR3(2, 0, 0));
  EXPECT_EQ(s.GetCount(), 3);
  // Pretending hides the entries without dropping them; the count of 3 is back afterwards.
  s.PretendEmpty();
  EXPECT_TRUE(s.IsEmpty());
  s.StopPretending();
  EXPECT_EQ(s.GetCount(), 3);
  s.Pop();
  ExpectNear(*s.Top(), t, 0.0f);

  // Past the capacity the pushes are absorbed; the real entries survive.
  for (int i = 0; i < 10; ++i) s.PushMultiply(t);
  // Two entries were left after the pop, so two of the ten pushes fit and eight are only counted.
  // The next eight pops use up that count first, which leaves the top at three translations of 1.
  EXPECT_EQ(s.GetCount(), 4);
  EXPECT_EQ(s.GetOverflow(), 8);
  for (int i = 0; i < 8; ++i) s.Pop();
  EXPECT_EQ(s.GetOverflow(), 0);
  ExpectNear(s.Top()->GetTranslation(), VECTOR3(3, 0, 0));
  s.Pop();
  s.Pop();
  s.Pop();
  s.Pop();  // a pop too many stays at the base
  EXPECT_EQ(s.GetCount(), 1);
  ExpectNear(*s.Top(), MATRIX::Identity(), 0.0f);
}

TEST(VectorStack, ColourProducts) {
  JUX::VECTORSTACK s(32);
  EXPECT_TRUE(*s.Top() == VECTOR4(1, 1, 1, 1));
  s.PushMultiply(VECTOR4(0.5f, 1, 1, 0.5f));
  s.PushMultiply(VECTOR4(0.5f, 0.25f, 1, 1));
  // Colours multiply component by component: red is 0.5 * 0.5 = 0.25, and alpha is 0.5 * 1 = 0.5.
  EXPECT_TRUE(*s.Top() == VECTOR4(0.25f, 0.25f, 1, 0.5f));
  s.Pop();
  s.Pop();
  EXPECT_TRUE(s.IsEmpty());
  VECTOR4 storage[3];
  JUX::VECTORSTACK over(storage, 3);
  for (int i = 0; i < 5; ++i) over.Push(VECTOR4(2, 2, 2, 2));
  // On storage handed in by the caller, with room for three, the count stops at 2. The surplus
  // pushes still need matching pops.
  EXPECT_EQ(over.GetCount(), 2);
  for (int i = 0; i < 5; ++i) over.Pop();
  EXPECT_TRUE(*over.Top() == VECTOR4(1, 1, 1, 1));
}
