// The end of a race that stops as soon as three racers are through (the
// car race and the plane race): when the fourth is through too the game is
// over at once; when three are, the last one is first given an estimate of
// what it would still have earned, and the game is over. Included by
// CL_MGHelpers.h.
#pragma once
#include "CommonLib/CL_MGBaseClass.h"

// What the rule needs to know of each racer.
struct MGB_RACER {
  int bFinished = 0;  // through its last lap
  int iLap = 1;       // the lap it is on, from 1
  int iGate = 0;      // gates passed in this lap, 0 to 3 of the lap's four
  float fY = 0.0f;    // y of its position: at gate 0 below y 0 it is just before the line
};

// The last racer's score after the estimate. Its average per completed lap
// (its score divided by lap - 1, at least 1 lap, integer division) less a
// penalty for the gates still ahead (r = 4 - gate, or 1 just before the
// line): penaltyPerGate x (1 + 2 + ... + r). A positive difference is added
// (its integer part). A score that then reaches the lowest of the others'
// scores (lowestOther) is put the penalty's integer part below it, so the
// last racer always ends below the others; a negative score becomes 0.
int MGB_LastRacerScore(int score, int lap, int gate, float y, int lowestOther, float penaltyPerGate);

// The rule, run once a frame after the racers have moved: counts the racers
// through; with four, eState becomes MGB_STATE_DONE; with three, the first
// racer in index order that is not through gets its estimate (the lowest
// score of the other three starting from 2000, read with GetScore; stored
// with SetScore) and eState becomes MGB_STATE_DONE. Returns how many are
// through (0 for a null minigame or racers).
int MGB_RaceEndRule(MINIGAME_BASE* mg, const MGB_RACER racers[MGB_NUMPLAYERS], float penaltyPerGate);
