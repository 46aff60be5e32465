#include "MG16/Tables.h"

#include <cmath>
#include <initializer_list>

#include "Vorl3d/Vorl3d/Random.h"

namespace MINIGAME_MG16 {

// Archive member + 1 of each kind's piece.
const int SlideBifs[NUM_SLIDE_TYPES] = {17, 18, 16, 19, 20, 21, 22, 23, 24};
// How far the slide's heading turns across a piece of each kind.
const float fSectionRots[NUM_SLIDE_TYPES] = {0, 0, 0, -MGB_PI / 4, -MGB_PI / 2, MGB_PI / 4, MGB_PI / 2, 0, 0};
// The drops push; everything else only by riding its bends well.
const float fAccelBonuses[NUM_SLIDE_TYPES] = {25, 20, 0, 0, 0, 0, 0, 0, 0};
const float fOptimalRots[NUM_SLIDE_TYPES][2] = {
    {0, 0}, {0, 0}, {0, 0}, {0.436332f, 0.436332f}, {0.698132f, 0.698132f}, {-0.436332f, -0.436332f},
    {-0.698132f, -0.698132f}, {0.523599f, -0.523599f}, {-0.523599f, 0.523599f}};
const float fGravityRots[NUM_SLIDE_TYPES][2] = {
    {0, 0}, {0, 0}, {0, 0}, {0.087266f, 0.087266f}, {0.139626f, 0.139626f}, {-0.087266f, -0.087266f},
    {-0.139626f, -0.139626f}, {0.087266f, -0.087266f}, {-0.087266f, 0.087266f}};
// Each sound comes from the side of the screen where its player's quarter is.
const float fDudeVolumes[kPlayers][2] = {{1.0f, 0.25f}, {0.25f, 1.0f}, {1.0f, 0.25f}, {0.25f, 1.0f}};
const JUX::VECTOR3 CAMERA_EYE_CATCHUP_SPEED(0.2f, 0.2f, 0.2f);
const JUX::VECTOR3 CAMERA_TARGET_CATCHUP_SPEED(0.1f, 0.1f, 0.1f);
CLP_TYPE ParTypes[NUMPARTYPES];
TTYPE Sections[kSections];

namespace {

struct LAYOUTWRITER {
  TTYPE* out;
  int next;
  void Put(TTYPE t) {
    if (next < kSections) out[next] = t;
    ++next;
  }
  void Drawn(int n) {
    for (int k = 0; k < n; ++k) Put(static_cast<TTYPE>(2 + JUX::Random(7)));
  }
  void DropBlock() {
    for (TTYPE t : {ST, SHT, SHB, ST}) Put(t);
  }
};

}  // namespace

void BuildSlideLayout(TTYPE* out) {
  for (int i = 0; i < kSections; ++i) out[i] = ST;
  LAYOUTWRITER w{out, 0};
  for (TTYPE t : {ST, ST, SHT, SHB, ST}) w.Put(t);
  while (w.next < 80) {
    w.Drawn(6 + JUX::Random(3));
    w.DropBlock();
    w.Drawn(3 + JUX::Random(3));
    w.DropBlock();
  }
  // The run-out is straight, whatever the last pass wrote there.
  for (int i = 88; i < kSections; ++i) out[i] = ST;
}

TTYPE SectionKind(int s) {
  if (s < 0) s = 0;
  if (s >= kSections) s = kSections - 1;
  return Sections[s];
}

float Interp(const float (*table)[2], TTYPE kind, float t) {
  const float* v = table[kind];
  return v[0] + (v[1] - v[0]) * t;
}

float IdealLine(int s, float t) {
  const float p0 = fOptimalRots[SectionKind(s < 1 ? 1 - s : s - 1)][1];
  const float p1 = fOptimalRots[SectionKind(s)][0];
  const float p2 = fOptimalRots[SectionKind(s)][1];
  const float p3 = fOptimalRots[SectionKind(s + 1)][0];
  const float u = 1.0f - t;
  return 0.5f * (u * u * u * p0 + 3 * t * u * u * p1 + 3 * t * t * u * p2 + t * t * t * p3);
}

JUX::VECTOR3 TurnYZ(JUX::VECTOR3 v, float ay, float az) {
  // About Y: +Z towards +X.
  const float cy = std::cos(ay), sy = std::sin(ay);
  const float x1 = v.x * cy + v.z * sy, z1 = -v.x * sy + v.z * cy;
  // About Z: +Y towards +X.
  const float cz = std::cos(az), sz = std::sin(az);
  return JUX::VECTOR3(x1 * cz + v.y * sz, -x1 * sz + v.y * cz, z1);
}

}  // namespace MINIGAME_MG16
