// The particle callbacks of Rizir Avir's paint balls, splats, chunks and
// drips (run once per frame for each live particle of their kind), and the
// hit of a ball on a player.
#pragma once
#include "CommonLib/CL_Particles.h"

namespace MINIGAME_MG09 {

class MINIGAME;

void Callback_SPLAT_CONTROL(CLP_PARTICLE* p, float dt);
void Callback_SPLAT_DIRECTION(CLP_PARTICLE* p, float dt);
void CallBack_FLOOR(CLP_PARTICLE* p, float dt);
void Callback_BUCKET_POS(CLP_PARTICLE* p, float dt);
void Callback_BUCKET_FLOOR(CLP_PARTICLE* p, float dt);
void HitPlayer(MINIGAME* mg, CLP_PARTICLE* ball, int victim);

}  // namespace MINIGAME_MG09
