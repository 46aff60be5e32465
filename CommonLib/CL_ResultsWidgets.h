// The results screen's use of the shared widgets (button hints, neon
// pillars), kept in one place.
#pragma once

class CL_RESULTSMANAGER;

// The three pillars under column i (tubes, tubes under water, bulbs).
void ResultsWidgets_MakePillars(CL_RESULTSMANAGER* m, int column);
void ResultsWidgets_ResetPillars(CL_RESULTSMANAGER* m);
// Prize time: the pillars chase in the players' colours.
void ResultsWidgets_PlayPillars(CL_RESULTSMANAGER* m);
// The four hints: play again, play, back, high scores.
void ResultsWidgets_MakeHints(CL_RESULTSMANAGER* m);
void ResultsWidgets_ShowHints(CL_RESULTSMANAGER* m, int playAgain, int play, int back, int highScores);
int ResultsWidgets_HintShown(CL_RESULTSMANAGER* m, int hint);
