/*
 * Plays a character's model through numbered animation steps taken from a table. Init attaches the
 * model and finds its animation control, StartStep turns a table value into a track, a repeat
 * count and a time range, and Move advances the time and picks what follows when the track ends.
 * Steps 1 to 3 form one loop and 4 to 6 another, while 0 and 7 repeat by themselves.
 */
#include "CommonLib/CL_ResultsDude.h"

#include <cmath>

#include "CommonLib/CL_GameInfo.h"
#include "Vorl3d/Vorl3d/AnimControl.h"

// Rows are indexed by CharIx, which TableValue checks against CHARIX_NUMBEROF, so a new character
// needs a row here.
const int iDudeAnims[6][RESULTSDUDE_NUMSTEPS] = {
    {0, 3, 4, 4, 2, 0, 0, 1},       {0, 3, 4, 105, 2, 4, -1, 1}, {0, 3, 25, 101, 2, 4, -1, 1},
    {0, 3, 34, -1, 22, 34, -1, 1},  {0, 4, 3, 101, 4, 2, 100, 1}, {0, 3, 24, 106, 5, 22, 100, 1},
};

CL_RESULTSDUDE::CL_RESULTSDUDE()
    : DudeMode(DUDEMODE_NORMAL), iAnimCurrent(-1), iAnimNew(0), bSwtichNow(0), iNumLoops(0), AnimStartTime(0),
      AnimEndTime(0), DudeAnim(DUDEANIM_IDLE), CharIx(CHARIX_NONE), ControllerIx(0), objDude(nullptr),
      acDude(nullptr), MoveTime(0), IsDoneFlag(0), NumQuads(0), IsTurningLeft(0) {}

CL_RESULTSDUDE::~CL_RESULTSDUDE() { Free(); }

void CL_RESULTSDUDE::Init(int player, JUX::OBJECT* model) {
  ControllerIx = player;
  CharIx = CL_GameInfo ? CL_GameInfo->GetCharIx(player) : static_cast<CHARIX>(player);
  if (CharIx < 0 || CharIx >= CHARIX_NUMBEROF) CharIx = CHARIX_NONE;
  if (objDude && objDude != model) *this -= objDude;
  objDude = model;
  acDude = nullptr;
  if (model) {
    *this += model;
    acDude = static_cast<JUX::ANIMCONTROL*>(JUX::NODE::_DynamicCast(model, &JUX::ANIMCONTROL::m_RTTI));
    // The modelling helper box is never meant to show.
    if (JUX::NODE* cube = model->FindName("Cube")) cube->SetRender(0);
  }
  iAnimNew = 0;
  // No step has started yet; the first Move sees -1 and starts the requested one.
  iAnimCurrent = -1;
  iNumLoops = 0;
  AnimStartTime = AnimEndTime = 0.0f;
  IsDoneFlag = 0;
}

void CL_RESULTSDUDE::Free() { acDude = nullptr; }

void CL_RESULTSDUDE::FaceTowards(JUX::VECTOR3 point) {
  JUX::VECTOR3 at = Transform.GetTranslation();
  const float dx = point.x - at.x, dy = point.y - at.y;
  Transform.SetIdentity();
  // Models face -Y; a heading measured from +Y towards +X.
  if (dx != 0.0f || dy != 0.0f) Transform.RotateZ(std::atan2(dx, dy) + 3.14159265f);
  Transform.SetTranslation(at);
  CamLookAt = at;
}

JUX::VECTOR3 CL_RESULTSDUDE::GetPosition() const { return Transform.GetTranslation(); }

int CL_RESULTSDUDE::TableValue(int step) const {
  if (CharIx < 0 || CharIx >= CHARIX_NUMBEROF || step < 0 || step >= RESULTSDUDE_NUMSTEPS) return -1;
  return iDudeAnims[CharIx][step];
}

void CL_RESULTSDUDE::StartStep(int step) {
  int v = TableValue(step);
  if (v < 0) v = 0;  // a step the character lacks: its first track, held
  iAnimCurrent = step;
  // For 34 this gives track 4 and three repeats; for 105 the quotient is 10, so track 5 repeats
  // endlessly.
  iNumLoops = v / 10 > 9 ? -1 : v / 10;
  if (!acDude) return;
  acDude->Track = v % 10;
  float s = 0.0f, e = 0.0f;
  if (!acDude->GetAnimRangeTime(acDude->Track, &s, &e)) s = e = 0.0f;
  AnimStartTime = s;
  AnimEndTime = e;
  acDude->SetTime(s);
}

void CL_RESULTSDUDE::Move(float dt) {
  if (acDude) {
    if (iAnimCurrent == -1) StartStep(iAnimNew);
    acDude->AddTime(dt * 0.5f);
    if (acDude->GetTime() > AnimEndTime) {
      const int cur = iAnimCurrent;
      if (iAnimNew != cur) {
        StartStep(iAnimNew);
      } else if (cur == 0 || cur == 7 || iNumLoops != 0) {
        if (iNumLoops > 0) iNumLoops--;
        acDude->SetTime(AnimStartTime);
      } else {
        // Steps 3 and 6 wrap to the start of their loop. Where the table holds -1 the loop is cut
        // short: in the row {0, 3, 34, -1, ...} step 2 goes back to 1.
        int next = cur == 3 ? 1 : (cur == 6 ? 4 : cur + 1);
        if (TableValue(next) < 0) next = cur < 3 ? 1 : 4;
        iAnimNew = next;
        StartStep(next);
      }
    }
  }
  if (DudeMode == DUDEMODE_NORMAL) {
    CamLookAt = Transform.GetTranslation();
    IsDoneFlag = 1;
  }
  JUX::NODE::Move(dt);
}

void CL_RESULTSDUDE::Render(unsigned int rflags) { JUX::OBJECT::Render(rflags); }
