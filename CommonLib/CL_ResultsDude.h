// One player's figure on the results stage: the character's model, played
// through a per-character table of animation steps (cheering for the winner,
// sulking for the last, a steady pose for the middle places).
#pragma once
#include "CommonLib/CL_GameEnums.h"
#include "Vorl3d/Vorl3d/Object.h"
#include "Vorl3d/Vorl3d/Vector.h"

namespace JUX {
class ANIMCONTROL;
}

enum RESULTSDUDEMODE { DUDEMODE_NORMAL = 0 };
enum RESULTSDUDEANIM { DUDEANIM_IDLE = 0, DUDEANIM_HAPPY = 1, DUDEANIM_SAD = 2 };

#define RESULTSDUDE_NUMSTEPS 8
// Per character and animation step: track v % 10, played v / 10 more times (a
// quotient above 9: endlessly); -1: the step does not exist.
extern const int iDudeAnims[6][RESULTSDUDE_NUMSTEPS];

class CL_RESULTSDUDE : public JUX::OBJECT {
 public:
  CL_RESULTSDUDE();
  ~CL_RESULTSDUDE() override;
  void Move(float UpdateDelta) override;
  void Render(unsigned int rflags) override;

  // player, model (attached; null: a figure without a model).
  void Init(int player, JUX::OBJECT* model);
  void Free();
  void FaceTowards(JUX::VECTOR3 point);
  int IsDone() const { return IsDoneFlag; }
  JUX::VECTOR3 GetDudeCameraLookAt() const { return CamLookAt; }
  JUX::VECTOR3 GetPosition() const;
  // Asks for an animation step; the figure changes at the end of its track.
  void SetAnimStep(int step) { iAnimNew = step; }
  int GetAnimStep() const { return iAnimCurrent; }
  JUX::ANIMCONTROL* GetAnimControl() const { return acDude; }

  RESULTSDUDEMODE DudeMode;
  int iAnimCurrent;
  int iAnimNew;
  int bSwtichNow;
  int iNumLoops;  // -1 endless
  float AnimStartTime;
  float AnimEndTime;
  RESULTSDUDEANIM DudeAnim;
  CHARIX CharIx;
  int ControllerIx;
  JUX::OBJECT* objDude;
  JUX::ANIMCONTROL* acDude;
  JUX::VECTOR3 CamLookAt;
  JUX::VECTOR3 Velocity;
  JUX::VECTOR3 Destination;
  float MoveTime;
  int IsDoneFlag;
  int NumQuads;
  int IsTurningLeft;

 private:
  int TableValue(int step) const;
  void StartStep(int step);
};
