#include "CommonLib/CL_PopQueryManager.h"

CL_POPQUERYMANAGER* CL_PopQueryManager = nullptr;

CL_POPQUERYMANAGER::CL_POPQUERYMANAGER()
    : fsTitle(nullptr), fsMenu{}, IsDone(0), CurSelection(0), PlayerIx(0), Time(0), CL_ButtonHelp{} {
  SetRender(0);
}
CL_POPQUERYMANAGER::~CL_POPQUERYMANAGER() = default;
void CL_POPQUERYMANAGER::Move(float dt) { JUX::NODE::Move(dt); }
void CL_POPQUERYMANAGER::Start(TYPE, int player) { PlayerIx = player; }
void CL_POPQUERYMANAGER::Stop() { SetRender(0); }
