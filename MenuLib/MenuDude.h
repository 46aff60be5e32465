// One of the six playable characters standing on the menu ship: it plays an
// idle loop and reacts to character selection (begs while a cursor is on it,
// sulks when the cursor leaves, cheers when chosen). A requested animation
// starts only when the current loop ends; sulking and cheering play once and
// fall back to idle, begging loops until something else is asked for.
#pragma once

#include "CommonLib/CL_GameEnums.h"
#include "Vorl3d/Vorl3d/Object.h"
#include "Vorl3d/Vorl3d/Vector.h"

namespace JUX {
class ANIMCONTROL;
}

class MENUDUDE : public JUX::OBJECT {
 public:
  enum DUDEMODE { DUDEMODE_NORMAL = 0 };
  // The figure model's tracks, in this order.
  enum DUDEANIMTRACK {
    DUDEANIMTRACK_IDLE = 0,
    DUDEANIMTRACK_DISAPPOINTED = 1,
    DUDEANIMTRACK_EXCITE = 2,
    DUDEANIMTRACK_PICKME = 3,
  };
  enum DUDEANIM { DUDEANIM_IDLE = 0, DUDEANIM_DISAPPOINTED = 1, DUDEANIM_EXCITE = 2, DUDEANIM_PICKME = 3 };

  MENUDUDE();
  ~MENUDUDE() override;
  void Move(float dt) override;
  void Render(unsigned int rflags) override;

  // Takes a clone of the character's figure from the menu models.
  void Init(CHARIX c, int controller);
  void StartDudeAnim(DUDEANIM a);
  void FaceTowards(JUX::VECTOR3 target);
  int IsDone() const { return IsDoneFlag; }
  void Free();
  // The animation to play when the current loop ends.
  void SetNextDudeAnim(DUDEANIM a) { NextDudeAnim = a; }

  DUDEMODE DudeMode = DUDEMODE_NORMAL;
  DUDEANIMTRACK DudeAnimTrack = DUDEANIMTRACK_IDLE;
  float AnimStartTime = 0.0f;
  float AnimEndTime = 0.0f;
  DUDEANIM CurDudeAnim = DUDEANIM_IDLE;
  DUDEANIM NextDudeAnim = DUDEANIM_IDLE;
  CHARIX CharIx = CHARIX_NONE;
  int ControllerIx = 0;
  JUX::OBJECT* objDude = nullptr;
  JUX::ANIMCONTROL* acDude = nullptr;
  float acSpeed = 0.0f;
  JUX::VECTOR3 CamLookAt;
  int IsDoneFlag = 0;
  JUX::OBJECT* objMyParent = nullptr;  // the ship's node the figure stands on
};
