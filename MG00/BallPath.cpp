#include "MG00/BallPath.h"

#include "CommonLib/CL_Anim.h"
#include "CommonLib/CL_MGHelpers.h"
#include "MG00/MiniMain.h"

namespace MINIGAME_MG00 {

BALLPATH::BALLPATH(int index) {
  MINIGAME* mg = MINIGAME::Live();
  Transform.SetTranslation(gMachineStartPos[index & 3]);
  for (int k = 0; k < 2; ++k) {
    JUX::NODE* proto = mg ? mg->pBallPathModels[k] : nullptr;
    pModel[k] = proto ? proto->Clone(0) : nullptr;
    if (pModel[k]) *this += pModel[k];
    pBall[k] = MGB_FindObject(pModel[k], "Dummy0%d", k + 1);
    if (pBall[k] && !pBall[k]->GetWorldTransform()) pBall[k]->AddWorldTransform();
    pAnim[k] = new CLANIM(pModel[k], 1);
    *this += pAnim[k];
    pAnim[k]->SwitchToTrack(0, 0.0f);
    if (pAnim[k]->bWrap) pAnim[k]->bWrap[0] = 0;
    pAnim[k]->Update(0.0f);
  }
  ReadBallPositions();
}

BALLPATH::~BALLPATH() {}

// The riding dummies' world positions, from a fresh pose of the chute as it
// stands (the chutes hang straight under the minigame's root).
void BALLPATH::ReadBallPositions() {
  {
    MGB_TRANSFORMSCOPE scope(JUX::MATRIX::Identity());
    Pose();
  }
  for (int k = 0; k < 2; ++k)
    if (pBall[k] && pBall[k]->GetWorldTransform()) vBallPosition[k] = pBall[k]->GetWorldTransform()->GetTranslation();
}

void BALLPATH::Setup(int col, int index, int dir) {
  const int k = dir & 1;
  bMotion = 1;
  pAnim[k]->SwitchToTrack(0, 1.5f);
  pAnim[k]->Update(0.0f);
  ReadBallPositions();
  // The ride is longer to the far columns: chute 0 reaches column 0 first,
  // chute 1 column 3 first.
  fStopAnimAt[k] = k == 0 ? fColTimes[col & 3] : fColTimes[3 - (col & 3)];
}

void BALLPATH::Move(float dt) {
  if (!bMotion) return;
  ReadBallPositions();
  for (int k = 0; k < 2; ++k) {
    CLANIM* a = pAnim[k];
    a->Update(dt);
    if (a->fTime > fStopAnimAt[k] || a->bWrapped) {
      bMotion = 0;
      a->SwitchToTrack(0, 0.0f);
      a->Update(0.0f);
    }
  }
}

}  // namespace MINIGAME_MG00
