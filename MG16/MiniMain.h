// Minigame MG16, "Zizudiza Rara Vuv": four players race down one water slide
// for sixty seconds, each in a quarter of the screen. The slide is laid out
// at random from nine kinds of piece; its drops are gates that open
// stretches of gems (green gates) and of dynamite (gates with a sign). A
// slider only steers up and down the chute's curved wall: gems are taken and
// dynamite dodged by the bank angle, in chains worth 1 to 5 points.
#pragma once
#include "CommonLib/CL_MGBaseClass.h"
#include "CommonLib/CL_MGHelpers.h"
#include "MG16/Tables.h"

class CLANIM;
class CLP_MANAGER;

namespace MINIGAME_MG16 {

class DUDE;

class MINIGAME : public MINIGAME_BASE, public MGB_LIVEGAME<MINIGAME> {
 public:
  ~MINIGAME() override;
  void Move(float dt) override;
  void Init() override;
  void GetMinigameSpecificInfo() override;

  // A point of section s's centre line at path time t, in the world of
  // player p (the piece is shared, its holder is the player's). The section
  // is kept inside the slide, the time inside the section.
  JUX::VECTOR3 PathPoint(int p, int s, float t);
  // A section's length in path time (0 without its piece).
  float SectionLength(int s) const;
  // The world position of a node of section s's piece, as player p sees it.
  JUX::VECTOR3 PieceNodePos(int p, int s, JUX::OBJECT* node);

  JUX::OBJECT* pScenes[kPlayers] = {};
  DUDE* pDude[kPlayers] = {};
  JUX::OBJECT* pRing = nullptr;
  JUX::OBJECT* pDynamite = nullptr;
  JUX::OBJECT* pDrops[3] = {};
  JUX::OBJECT* pMist = nullptr;
  JUX::OBJECT* pSlidePieces[NUM_SLIDE_TYPES] = {};
  JUX::OBJECT* pSections[kSections] = {};
  JUX::OBJECT* pSectionHolders[kPlayers][kSections] = {};
  CLANIM* pSectionAnims[kSections] = {};
  JUX::OBJECT* pSectionDummies[kSections] = {};
  JUX::OBJECT* pStartDummies[kSections] = {};
  JUX::OBJECT* pSectionWaters[kSections] = {};
  JUX::OBJECT* pLightDummies[kSections][kGateLights] = {};
  float fSplashTimer = 0.0f;
  int bPlayedSound = 0;

 private:
  void BuildSections(JUX::OBJECT* green, JUX::OBJECT* sign);
  void LightGate(int i);
  void PlaceSections();
  void InitParticles(JUX::OBJECT* lightBall);
  // Each piece's own texture offsets, scrolled every frame.
  float fPieceScroll[kSections] = {};
  float fWaterScroll[kSections] = {};
};

}  // namespace MINIGAME_MG16
