// One collectable of a slider: a gem to take or a stick of dynamite to dodge,
// standing on the chute's wall at a bank angle and a path time. It judges by
// itself whether its slider took it or passed it, and keeps the chain: each
// gem taken and each stick dodged scores the chain's value (1 to 5), which
// then grows; a gem missed or a stick hit sets it back to 1.
#pragma once
#include "MG16/Tables.h"
#include "Vorl3d/Vorl3d/Object.h"

class CLP_PARTICLE;

namespace MINIGAME_MG16 {

class DUDE;

class COLL : public JUX::OBJECT {
 public:
  // pModels: {gem, dynamite}; either may be null.
  COLL(int Index, JUX::OBJECT** pModels);
  ~COLL() override;
  void Move(float dt) override;
  void Spawn(COLL_TYPE eType, JUX::VECTOR3 vPosition, JUX::VECTOR3 vRotation, float fRot, int iSection, float fTime,
             JUX::VECTOR3 vDir);

  // The path time between this and the slider's time t, following on from
  // the previous section; 1000 when the two are further apart.
  float PathDistance(const DUDE& s, float t) const;

  int Index;
  JUX::OBJECT* pModels[2] = {};
  COLL_TYPE eType = GEM;
  JUX::VECTOR3 vPosition;
  JUX::VECTOR3 vRotation;
  int bActive = 0;
  int iSection = -1;
  float fTime = 0.0f;
  float fRot = 0.0f;
  int bNukedDude = 0;
  CLP_PARTICLE* pGlows[2] = {};

 private:
  void Take(DUDE& s);
  void Pass(DUDE& s);
  void Retire();
  // Seconds since the spawn: the gem's glows expire by themselves, and a
  // particle retired once may already carry another's spawn.
  float fAge = 0.0f;
  float fFuse = 0.0f;
};

}  // namespace MINIGAME_MG16
