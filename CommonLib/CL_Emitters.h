// The game's ready-made particle kinds: a table of presets filled once at
// start-up, the emitters made from them, the callbacks they use, one shared
// pool, and the coloured burst of a pick-up.
#pragma once
#include "CommonLib/CL_AssetEnums.h"
#include "CommonLib/CL_Particles.h"

enum EMITTER_TYPE {
  STEAM = 0,
  MM_CONFETTI = 1,
  MM_CONFETTI2 = 2,
  MM_CONFETTI3 = 3,
  MM_CONFETTILIGHT = 4,
  MM_STREAMER = 5,
  DS_CONFETTI = 6,
  DS_CONFETTI2 = 7,
  DS_CONFETTI3 = 8,
  DS_CONFETTILIGHT = 9,
  RS_CONFETTI = 10,
  RS_CONFETTI2 = 11,
  RS_CONFETTI3 = 12,
  RS_CONFETTILIGHT = 13,
  EGRS_CONFETTI = 14,
  TYPHOON = 15,
  POSTWHIRLDROPS = 16,
  POSTWHIRLDROPRINGS = 17,
  FISHTAIL_SPLASH = 18,
  WATERSPOUT_MIST = 19,
  WHIRLPOOL_MIST = 20,
  SMOKESTACK = 21,
  PINEAPPLEBUBBLES = 22,
  TIKIFIRE = 23,
  TIKIEMBERS = 24,
  TIKICORE = 25,
  RS_BALLOONS = 26,
  COLL_0 = 27,
  COLL_1 = 28,
  COLL_2 = 29,
  NUM_EMITTER_TYPES = 30,
};

extern CLP_TYPE EParTypes[NUM_EMITTER_TYPES];
extern JUX::VECTOR3 vOffsets[NUM_EMITTER_TYPES];
extern float fEmitDelays[NUM_EMITTER_TYPES];
extern CLP_POOL* pEmitterPool;
extern JUX::OBJECT* pDummy;  // holds (and owns) every model clone of the presets

void LoadEmitters();
void UnloadEmitters();
// A new emitter of the preset drawing from the shared pool, owned by the caller;
// null for a type outside the table.
CLP_EMITTER* GetEmitter(EMITTER_TYPE type);
void UseEmitterPool(CLP_MANAGER* manager);
CLP_PARTICLE* SpawnCollectionEffect(CLP_MANAGER* manager, JUX::VECTOR3 pos, float size, int character, float zbias,
                                    float speed);

void Callback_WATERBIT(CLP_PARTICLE* p, float dt);
void Callback_SNOWBIT(CLP_PARTICLE* p, float dt);
void Callback_KillAtHeight(CLP_PARTICLE* p, float dt);
void Callback_StayAboveGround(CLP_PARTICLE* p, float dt);
void Callback_Balloons(CLP_PARTICLE* p, float dt);
void Callback_PINEAPPLEBUBBLES(CLP_PARTICLE* p, float dt);

// LoadEmitters takes its sprite clones from the asset manager; tests put their
// own sprite maker in through this hook (null puts the asset manager back).
using CL_PARTICLEMODELSOURCE = JUX::OBJECT* (*)(BPART sprite);
void SetParticleModelSource(CL_PARTICLEMODELSOURCE source);
