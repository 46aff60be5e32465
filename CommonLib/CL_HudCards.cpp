#include "CommonLib/CL_HudCards.h"

const float CardPositionTable[10][2] = {{-248, 150}, {248, 150},  {-248, -150}, {248, -150}, {-140, -82},
                                        {0, -82},    {140, -82},  {-140, -151}, {0, -151},   {140, -151}};
const float CardPositionInstructionsTable[4][2] = {{-220, -122}, {-73, -113}, {73, -113}, {220, -122}};
const float CardPositionBuyPointsTable[4][2] = {{-220, -122}, {-73, -113}, {73, -113}, {220, -122}};

CL_HUDCARD::CL_HUDCARD()
    : objCardBG(nullptr), objCardTriColor(nullptr), objCardFrameCircle(nullptr), objCardLightBulbs{},
      objCardCCFrame(nullptr), objCardCH{}, DefaultFaceScale(1), FaceScaleTime(0), FaceScaleSpeed(0), pNumber{},
      PlayerIx(0), fsFavorDigit{}, fsEffects(nullptr), EffectsTime(999), BulbChaseTime(0), CurEffect(0), AVITime(0),
      IsActive(1), EffectsTextActive(1) {}
CL_HUDCARD::~CL_HUDCARD() {}
void CL_HUDCARD::Move(float dt) { JUX::NODE::Move(dt); }
void CL_HUDCARD::SetOwner(int player, int) { PlayerIx = player; }
void CL_HUDCARD::SetDigitsNow(int value) { NumberGroup.SetDigits(value, 1); }
void CL_HUDCARD::SetPosition(float x, float y) {
  Transform.m[3].x = x;
  Transform.m[3].y = y;
}
int CL_HUDCARD::EffectText(int, char*, int) { return 0; }
void CL_HUDCARD::CycleEffects(float) {}
void CL_HUDCARD::SetFaceScale(float) {}

CL_HUDCARDQUAD::CL_HUDCARDQUAD()
    : SlideMode(SLIDEMODE_NULL), PrevSlideMode(SLIDEMODE_NULL), HUDCard{}, bRenderNamesWhenDone(0), iChosenPlayer(-1),
      iCurrentPlayer(0), iPlayerIDs{}, fsNames{}, fsMessage(nullptr), pButtonHelp{}, HypnoCardPositionTable{} {}
CL_HUDCARDQUAD::~CL_HUDCARDQUAD() {}
void CL_HUDCARDQUAD::Move(float dt) { JUX::NODE::Move(dt); }
void CL_HUDCARDQUAD::Init() {}
void CL_HUDCARDQUAD::StartCardSlide(int) {}
void CL_HUDCARDQUAD::SetCardsForInstructions() {}
void CL_HUDCARDQUAD::SetCardsForBuyPoints() {}
void CL_HUDCARDQUAD::SetHypno(int) {}
void CL_HUDCARDQUAD::MoveHypnoSelected(int) {}
int CL_HUDCARDQUAD::GetChosenHypnoPlayer() { return iChosenPlayer < 0 ? -1 : iPlayerIDs[iChosenPlayer]; }
void CL_HUDCARDQUAD::EndHypno() {}
void CL_HUDCARDQUAD::SetActiveCard(int) {}
void CL_HUDCARDQUAD::ShowEffectsText(int) {}
void CL_HUDCARDQUAD::SetCardCreditsNow(int) {}
void CL_HUDCARDQUAD::PutCardsOnCorners() {}
void CL_HUDCARDQUAD::PlaceCards(const float (*)[2]) {}
int CL_HUDCARDQUAD::MoveHypno(float) { return 0; }
