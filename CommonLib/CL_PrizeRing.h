// A ring of up to thirty prize models turning above a column: each new prize
// grows in and the ring spaces them evenly; the more it holds, the smaller
// they are drawn. The results screen and the end-of-game ceremony use it.
#pragma once
#include "Vorl3d/Vorl3d/Object.h"

#define PRIZERING_MAXPRIZES 30

class CL_PRIZERING : public JUX::OBJECT {
 public:
  CL_PRIZERING();
  ~CL_PRIZERING() override;
  void Move(float UpdateDelta) override;

  void Init();
  // A copy of obj joins the ring; ignored once thirty are held or for null.
  void AddPrize(JUX::OBJECT* obj);
  // Detaches and deletes every prize, leaving an empty ring.
  void Destroy();

  void MasterScale(float s) { fMasterPrizeScale = s; }
  float MasterScale() const { return fMasterPrizeScale; }
  void PrizeScaleScale(float s) { fPrizeScale = s; }
  float PrizeScaleScale() const { return fPrizeScale; }
  void SpinPrizes(int on) { bSpinPrizes = on; }
  int SpinPrizes() const { return bSpinPrizes; }
  int GetNumPrizes() const { return iCurNumPrizes; }

  JUX::OBJECT* pPrizes[PRIZERING_MAXPRIZES];
  JUX::OBJECT* pHolder[PRIZERING_MAXPRIZES];
  float fPrizeRotCur[PRIZERING_MAXPRIZES];
  float fPrizeRotDest[PRIZERING_MAXPRIZES];
  float fPrizeCurrentScale[PRIZERING_MAXPRIZES];
  int iCurNumPrizes;
  float fRadius;
  float fRotateSpeed;  // radians per second
  float fPrizeScale;
  float fMasterPrizeScale;
  int bSpinPrizes;
  float fRingRot;  // the ring's own turn
  float fSpinRot;  // the prizes' own spin when bSpinPrizes
};
