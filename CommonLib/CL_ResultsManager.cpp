#include "CommonLib/CL_ResultsManager.h"

CL_RESULTSMANAGER* CL_ResultsManager = nullptr;

CL_RESULTSMANAGER::CL_RESULTSMANAGER() {}
CL_RESULTSMANAGER::~CL_RESULTSMANAGER() {}
void CL_RESULTSMANAGER::Move(float dt) { JUX::NODE::Move(dt); }
void CL_RESULTSMANAGER::Render(unsigned int rflags) { JUX::OBJECT::Render(rflags); }
void CL_RESULTSMANAGER::Start(RESULTSMODE) {}
void CL_RESULTSMANAGER::Stop() {}
void CL_RESULTSMANAGER::SetResultsMode(RESULTSMODE) {}
void CL_RESULTSMANAGER::CalculateResults() {}
void CL_RESULTSMANAGER::SetPrizesFromResults() {}
void CL_RESULTSMANAGER::DoPrizes() {}
void CL_RESULTSMANAGER::UpdateColumns(float) {}
void CL_RESULTSMANAGER::HandlePrizes(float) {}
void CL_RESULTSMANAGER::InitBoat() {}
void CL_RESULTSMANAGER::RockBoat(float) {}
const char* CL_RESULTSMANAGER::GetPrizeText() const { return ""; }
RESULTS_OUTCOME Results_Decide(const int*, int, int) { return RESULTS_OUTCOME{}; }
void Results_PrizeValues(RANKRESULTS, int out[4]) { for (int i = 0; i < 4; i++) out[i] = 0; }
