// The favour token: a small spinning, hovering favour model in front of a
// coloured door of the board; once a player holds the favour, that player's
// key ring rises in its place.
#pragma once
#include "CommonLib/CL_AssetEnums.h"
#include "CommonLib/CL_GameEnums.h"
#include "Vorl3d/Vorl3d/AnimControl.h"
#include "Vorl3d/Vorl3d/Object.h"

enum TRINKETMODE {
  TRINKETMODE_NULL = 0,
  TRINKETMODE_NORMAL = 1,  // the favour spins and hovers
};

class TRINKET : public JUX::OBJECT {
 public:
  TRINKET();
  ~TRINKET() override;
  void Move(float dt) override;
  void Render(unsigned int rflags) override;

  // Before the first Move: gives the size pulse its values.
  void Init(int id);
  void Free();
  // 0 to 3 hang that favour model; any other colour leaves the token bare.
  // Removes a key ring, so the owner is set after the colour.
  void SetTrinketColor(int color);
  // A playable character (0 to 5) shows the owner's key ring; anything else the favour.
  void SetTrinketOwner(CHARIX owner);
  int GetTrinketID() const { return TrinketID; }

  TRINKETMODE Mode;
  int TrinketID;
  int TrinketColor;
  JUX::OBJECT* objTrinket;
  JUX::ANIMCONTROL* acTrinket;
  JUX::OBJECT* objKeyRing;
  BCOMMIP BCommonKeyRingAsset;
  float fltKeyRingTime;
  float CurRotationZ;
  float CurPositionZ;
  float CurVelocityZ;
  float ScalePulseTime;
  float ScalePulseSpeed;
  JUX::OBJECT* objParent;

 private:
  void DropKeyRing();
};
