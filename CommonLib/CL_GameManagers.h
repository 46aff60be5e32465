// The service managers the game state makes: the constructor the first ones,
// LoadStuff the rest in seven steps. Each manager is made only while its
// global is still null, so a step run twice makes nothing twice.
#pragma once

namespace JUX {
class OBJECT;
}
struct CL_GAMEINFO;

// Every manager global back to null (the game state's constructor does this
// before it makes the first ones).
void GameManagers_ClearAll();
// The managers of one step, 0 to 6; any other step does nothing.
void GameManagers_LoadStep(CL_GAMEINFO* gi, int step);
void GameManagers_CreateHighScoreManager();
// The pause menu opens and closes with the PAUSED bit of the game state.
void GameManagers_StartPauseMenu(JUX::OBJECT* pauseManager);
void GameManagers_StopPauseMenu(JUX::OBJECT* pauseManager);
