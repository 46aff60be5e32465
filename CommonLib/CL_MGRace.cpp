/*
 * Ends a race once at least three racers are through, with MGB_RaceEndRule finding the one left
 * and MGB_LastRacerScore estimating its score.
 */
#include "CommonLib/CL_MGRace.h"

int MGB_LastRacerScore(int score, int lap, int gate, float y, int lowestOther, float penaltyPerGate) {
  const int laps = lap > 1 ? lap - 1 : 1;
  const int average = score / laps;
  int r = 4 - gate;
  if (r == 4 && y < 0.0f) r = 1;
  // Score 90, lap 4, gate 2 and 5 per gate: the average is 30, r is 2 and the penalty 15, so the
  // score becomes 105. With lowestOther 100 it is then put at 85.
  const float penalty = penaltyPerGate * static_cast<float>(r * (r + 1) / 2);
  if (static_cast<float>(average) > penalty) score += static_cast<int>(static_cast<float>(average) - penalty);
  if (score >= lowestOther) score = lowestOther - static_cast<int>(penalty);
  return score < 0 ? 0 : score;
}

int MGB_RaceEndRule(MINIGAME_BASE* mg, const MGB_RACER racers[MGB_NUMPLAYERS], float penaltyPerGate) {
  if (!mg || !racers) return 0;
  int through = 0;
  for (int i = 0; i < MGB_NUMPLAYERS; ++i) through += racers[i].bFinished != 0;
  if (through == MGB_NUMPLAYERS) mg->eState = MGB_STATE_DONE;
  if (through != MGB_NUMPLAYERS - 1) return through;
  // Exactly one racer is unfinished here, so the search stops inside the array.
  int last = 0;
  while (racers[last].bFinished) ++last;
  int lowest = 2000;
  for (int i = 0; i < MGB_NUMPLAYERS; ++i)
    if (i != last && mg->GetScore(i) < lowest) lowest = mg->GetScore(i);
  const MGB_RACER& u = racers[last];
  mg->SetScore(last, MGB_LastRacerScore(mg->GetScore(last), u.iLap, u.iGate, u.fY, lowest, penaltyPerGate));
  mg->eState = MGB_STATE_DONE;
  return through;
}
