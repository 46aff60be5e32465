// Track player over an animated model, and floating score numbers carried by
// particles.
#pragma once
#include "CommonLib/CL_GameEnums.h"
#include "CommonLib/CL_Particles.h"
#include "Vorl3d/Vorl3d/AnimControl.h"
#include "Vorl3d/Vorl3d/Node.h"
#include "Vorl3d/Vorl3d/Object.h"

// Plays an animated model's tracks: switch at once, or cross-fade from the
// running track into another. Stepped only by its owner's Update calls.
class CLANIM : public JUX::NODE {
 public:
  CLANIM();
  CLANIM(JUX::NODE* node, int tracks);
  ~CLANIM() override;

  void Setup(JUX::NODE* node, int tracks);
  void SwitchToTrack(int track, float speed);
  void BlendToTrack(int track, float speed, float seconds);
  void Update(float dt);
  // Makes this player show exactly what another shows (an outline or a copy).
  void SetEqual(CLANIM* other);
  // The same for a shadow model, whose tracks lie one higher than its owner's.
  void SetShadowEqual(CLANIM* other);

  JUX::ANIMCONTROL* pTheAnim = nullptr;
  int iNumTracks = 0;
  int iLastTrack = 0;
  int iCurTrack = 0;
  int iNextTrack = 0;
  float fTime = 0.0f;
  float fSpeed = 0.0f;
  float* fStartTimes = nullptr;
  float* fEndTimes = nullptr;
  float fTimeToBlend = 0.0f;
  float fBlendTimer = 0.0f;
  float fNextTime = 0.0f;
  float fBlendVal = 0.0f;
  float fNextSpeed = 0.0f;
  int bBlending = 0;
  int bWrapped = 0;
  int* bWrap = nullptr;
  int bWrapWhileBlending = 1;

 private:
  void Free();
  void CopyState(const CLANIM& other);
  float StartOf(int track) const;
  // Keeps a time inside a track's range by its wrap mode.
  void Limit(int track, float& time);
};

// One floating number: three digit places of ten digit models each.
class POPUPSCORE : public JUX::OBJECT {
 public:
  POPUPSCORE();
  ~POPUPSCORE() override;
  void Move(float dt) override;

  JUX::OBJECT* pScaleHolder = nullptr;
  JUX::OBJECT* pBillboardHolder = nullptr;
  JUX::OBJECT* pDigitPlaces[3] = {};
  JUX::OBJECT* pDigits[3][10] = {};
  int bActive = 0;
  CLP_PARTICLE* pOwner = nullptr;
};

class POPUPSCOREMANAGER : public JUX::NODE {
 public:
  enum { kNumScores = 16, kPoolSize = 50 };

  POPUPSCOREMANAGER();
  ~POPUPSCOREMANAGER() override;
  void Move(float dt) override;
  void Render(unsigned int rflags) override;

  // The kind's motion, life and fading carry the number; a character other
  // than CHARIX_NONE tints it (and the caller's kind).
  void Spawn(CLP_TYPE& kind, JUX::VECTOR3 pos, int value, CHARIX character);
  // Tinted with the player's character; a negative player gives no tint.
  void SpawnWithControllerColor(CLP_TYPE& kind, JUX::VECTOR3 pos, int value, int player);
  void SetMasterScale(float s) { fMasterScale = s; }

  POPUPSCORE* pScores[kNumScores] = {};
  CLP_MANAGER* pParticles = nullptr;
  CLP_TYPE ParType;
  float fMasterScale = 1.0f;
  int bBillboard = 1;
};

// Particle step for kinds that carry a pop-up score: the standard step, then
// the score is freed once its particle has died.
void ParTypeCallback(CLP_PARTICLE* p, float dt);
