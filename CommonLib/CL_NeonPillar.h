// A ring of sixteen neon tubes or light bulbs around a pillar, with light
// patterns: chasing either way, flashing, a slow glow and a broken flicker.
#pragma once
#include "CommonLib/CL_Particles.h"
#include "Vorl3d/Vorl3d/Object.h"

enum NEON_MODE {
  NEON_MODE_NONE = 0,
  NEON_MODE_TRAIL_CW = 1,
  NEON_MODE_TRAIL_CCW = 2,
  NEON_MODE_FLASH = 3,
  NEON_MODE_SLOW_GLOW = 4,
  NEON_MODE_BROKEN = 5,
};

#define NEONPILLAR_NUMLIGHTS 16

class CL_NEONPILLAR : public JUX::OBJECT {
 public:
  // bulbs: light bulbs instead of neon tubes. The owner attaches the pillar
  // under parent itself.
  CL_NEONPILLAR(int bulbs, JUX::OBJECT* parent);
  ~CL_NEONPILLAR() override;
  void Move(float dt) override;

  // Every light dark at once and every model at its normal size.
  void Reset();
  // Every lit model takes the player's character colour.
  void SetColor(int player);
  // A pillar (slot 0 or 1) that copies this one's broken flicker.
  void SetSlave(CL_NEONPILLAR* pillar, int slot);

  JUX::OBJECT* pOn[NEONPILLAR_NUMLIGHTS];
  JUX::OBJECT* pOff[NEONPILLAR_NUMLIGHTS];
  JUX::OBJECT* pOnSub[NEONPILLAR_NUMLIGHTS];
  JUX::OBJECT* pOffSub[NEONPILLAR_NUMLIGHTS];
  float fGlowTarget[NEONPILLAR_NUMLIGHTS];
  float fGlowCurrent[NEONPILLAR_NUMLIGHTS];
  float fOnSpeed;
  float fOffSpeed;
  float fUpdateSpeed;  // time to the next pattern step
  CLP_TYPE SparkPar;
  JUX::OBJECT* pParent;
  int iBulb;  // the broken light, -1 none
  CL_NEONPILLAR* pSlave[2];
  int bPlayedSparkSound;
  int bLightBulbs;
  float fModeUpdateSpeed;  // seconds per pattern step
  int iModeData;           // pattern position or direction
  NEON_MODE eMode;         // set by the owner

 private:
  void Step();
};
