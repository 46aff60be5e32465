#include "CommonLib/CL_InstructionsManager.h"

CL_INSTRUCTIONSMANAGER* CL_InstructionsManager = nullptr;

CL_INSTRUCTIONSMANAGER::CL_INSTRUCTIONSMANAGER()
    : fsPrize(nullptr), fsLoading(nullptr), ViewportPtr(nullptr), IsDone(0), IsCancel(0), IsPractice(0),
      WasPractice(0), DoneTimer(0), DelayTimer(kPagesUsable), CheckMasterDim(0), VoiceKey(-1),
      Which(INSTRUCTIONS_NULL), CL_ButtonHelp{}, PageNum(0) {
  SetRender(0);
}
CL_INSTRUCTIONSMANAGER::~CL_INSTRUCTIONSMANAGER() = default;
void CL_INSTRUCTIONSMANAGER::Move(float dt) { JUX::NODE::Move(dt); }
void CL_INSTRUCTIONSMANAGER::ShowInstructions(INSTRUCTIONS) {}
void CL_INSTRUCTIONSMANAGER::PrintCurrentPage() {}
void CL_INSTRUCTIONSMANAGER::StopVoice() {}
int CL_INSTRUCTIONSMANAGER::HintShown(int) const { return 0; }
void CL_INSTRUCTIONSMANAGER::ShowHint(int, int) {}
