/*
 * The race's fixed places and shared rules, kept free of state: a caller passes in the position,
 * gate count or wave time and stores what comes back. Lap gates and computer waypoints both divide
 * the track by GetZAngle, which is 0 at north and grows through east. Only the sound call and the
 * drawn ranks depend on more than their arguments.
 */
#include "MG21/Tables.h"

#include <cmath>

#include "CommonLib/CL_GameEnums.h"
#include "CommonLib/CL_Helpers.h"
#include "CommonLib/CL_MGHelpers.h"
#include "Vorl3d/Vorl3d/Random.h"

namespace MINIGAME_MG21 {

CLP_TYPE ParTypes[NUMPARTYPES];

const JUX::VECTOR3 vTextCoords[kPlayers] = {
    {-230, 179.64f, 0}, {230, 179.64f, 0}, {-230, -182.64f, 0}, {230, -182.64f, 0}};

const JUX::VECTOR3 gDudeStartPos[kPlayers] = {{-80, -20, 3}, {-65, -20, 3}, {-51, -20, 3}, {-36, -20, 3}};

int CarOfCharacter(int character) {
  switch (character) {
    case CHARIX_TOBRIK: return BMG21_DATA_SUNBEAM;
    case CHARIX_LUSSA: return BMG21_DATA_VETTE;
    case CHARIX_BRUMLO: return BMG21_DATA_SEDAN;
    case CHARIX_DRAVO: return BMG21_DATA_PICKUP;
    case CHARIX_GRUNDA: return BMG21_DATA_WOODIE;
    case CHARIX_ZIKO: return BMG21_DATA_CADDIE;
    default: return -1;
  }
}

// The beach is seen from a little left of its middle: the pan's centre lies
// at x = 40, and it reaches 185 either side.
void PanAt(float x, float* left, float* right) { MGB_PanByX(x - 40.0f, 185.0f, left, right); }

// Returns -1 when there is no live minigame. The centre 40 and reach 185 must match PanAt.
int PlaySoundAt(int id, float x) { return pMinigame ? MGB_PlaySoundAtX(pMinigame, id, x - 40.0f, 185.0f) : -1; }

namespace {

// Both ends are excluded, so a bearing of exactly pi / 4 passes neither of the gates that meet
// there.
int Between(float a, float lo, float hi) { return a > lo && a < hi; }

}  // namespace

int NextGate(int gate, JUX::VECTOR3 before, JUX::VECTOR3 after, int* lap) {
  if (lap) *lap = 0;
  const float a = GetZAngle(after.x, after.y);
  switch (gate) {
    case 0:  // north: eastward over x = 50
      // The bearing keeps a crossing of x = 50 in the south from counting here. Going from 49 to
      // 50 leaves the gate at 0; from 50 to 51 in the next frame gives 1.
      if ((a > 7 * kPi / 4 || a < kPi / 4) && before.x <= 50.0f && after.x > 50.0f) return 1;
      break;
    case 1:  // east: southward over y = 0
      if (Between(a, kPi / 4, 3 * kPi / 4) && before.y >= 0.0f && after.y < 0.0f) return 2;
      break;
    case 2:  // south: westward over x = 50
      if (Between(a, 3 * kPi / 4, 5 * kPi / 4) && before.x >= 50.0f && after.x < 50.0f) return 3;
      break;
    case 3:  // west, the lap line: northward over y = 0
      if (Between(a, 5 * kPi / 4, 7 * kPi / 4) && before.y <= 0.0f && after.y > 0.0f) {
        if (lap) *lap = 1;
        return 0;
      }
      break;
    default:
      break;
  }
  return gate;
}

int LapPoints(float lost) {
  // The loss comes in as a negative number: -62.5 leaves 87.5, and the cast pays 87.
  const int points = static_cast<int>(lost + 150.0f);
  return points < 0 ? 0 : points;
}

WATERAT WaterAt(JUX::VECTOR3 pos, float waveT, JUX::VECTOR3 pool) {
  const int wave = waveT >= 0.0f;
  if (pos.x > 42 && pos.x < 78 && pos.y >= 40 && pos.y < 102)
    return {wave && waveT < 0.44f ? WATER_DEEP : WATER_SHALLOW, 0};
  if (pos.x > 26 && pos.x < 119 && pos.y > -40 && pos.y < 40) {
    if (!wave || !(waveT > 0.13f && waveT < 0.44f)) return {WATER_SHALLOW, 0};
    // Between 0.41 and 0.44 the deep part is a shrinking circle: at 0.425 its radius is 28.
    if (waveT < 0.41f) return {WATER_DEEP, 0};
    // The pool drains from its rim inwards.
    const float r = MGB_Clamp(56.0f * (1.0f - (waveT - 0.41f) / 0.03f), 0.0f, 56.0f);
    if ((pos - pool).Length() < r) return {WATER_DEEP, 1};
    return {WATER_SHALLOW, 0};
  }
  return {WATER_DRY, 0};
}

JUX::VECTOR3 Waypoint(JUX::VECTOR3 pos, int index, int laps) {
  // The bearing picks the sector and so the target. From (-80, -20), about 256 degrees, index 0 on
  // lap 0 heads for (-36, 58).
  const float a = GetZAngle(pos.x, pos.y);
  JUX::VECTOR3 t(0, 0, 0);
  if (a >= 5 * kPi / 4 && a < 7 * kPi / 4) {
    t = JUX::VECTOR3(-34, 65, 0);
    t.y += index == 1 ? -15.0f : (index == 2 ? 7.0f : -7.0f);
  } else if (a >= 7 * kPi / 4 || a < 0.959931f) {
    t = JUX::VECTOR3(170, 95, 0);
  } else if (a < kPi / 2) {
    t = JUX::VECTOR3(74, -5, 0);
  } else if (a < kPi) {
    if (pos.y > -70.0f) t = JUX::VECTOR3(175, -75, 0);
    else if (pos.y > -110.0f) t = JUX::VECTOR3(0, -95, 0);
    else t = JUX::VECTOR3(0, -75, 0);
    t.y += index == 1 ? -4.0f : (index == 2 ? 4.0f : 8.0f);
  } else {
    t = JUX::VECTOR3(-102, 0, 0);
    t.x += index == 1 ? -15.0f : (index == 2 ? 32.0f : 20.0f);
  }
  t.x += laps % 2 == 0 ? -2.0f : 2.0f;
  return t;
}

int EaseOffLimit(int rank) {
  static const int kLimits[kPlayers] = {47, 52, 57, 62};
  return kLimits[rank < 0 ? 0 : (rank > 3 ? 3 : rank)];
}

void DrawRanks(int ranks[kPlayers]) {
  int taken[kPlayers] = {};
  for (int slot = 0; slot < kPlayers; ++slot) {
    // Draws of 2, 2, 0, 2 give the ranks 2, 0, 1, 3, so no rank is given twice.
    int r = JUX::Random(kPlayers);
    if (taken[r])
      for (r = 0; r < kPlayers && taken[r]; ++r) {
      }
    ranks[slot] = r;
    taken[r] = 1;
  }
}

}  // namespace MINIGAME_MG21
