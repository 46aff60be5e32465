// SEAM: stand-ins for the thirty minigames until each is written. Each is a
// minimal minigame of its index: its own archives, screen layout and clock
// length, no scene; it shows its clock and ends when the clock has run out.
// When a minigame lands, it leaves MGB_SEAM_MINIGAMES below and
// CreateMinigame (CL_MGCreate.cpp) makes the real class instead.
#pragma once
#include "CommonLib/CL_MGBaseClass.h"

class SEAM_MINIGAME : public MINIGAME_BASE {
 public:
  explicit SEAM_MINIGAME(int index) : iIndex(index) {}
  void Move(float dt) override { UpdateGameState(dt); }
  void GetMinigameSpecificInfo() override;

  int iIndex;
};

// Every minigame, for the tables the stand-ins index by minigame.
#define MGB_ALL_MINIGAMES(X) \
  X(00) X(01) X(02) X(03) X(04) X(05) X(06) X(07) X(08) X(09) \
  X(10) X(11) X(12) X(13) X(14) X(15) X(16) X(17) X(18) X(19) \
  X(20) X(21) X(22) X(23) X(24) X(25) X(26) X(27) X(28) X(29)

// The minigames still played by a stand-in.
#define MGB_SEAM_MINIGAMES(X) \
                                                              \
                                                              \
        X(21)                         X(26)                  

#define MGB_SEAM_CLASS(nn)                                     \
  namespace MINIGAME_MG##nn {                                  \
  class MINIGAME : public SEAM_MINIGAME {                      \
   public:                                                     \
    MINIGAME() : SEAM_MINIGAME(1##nn - 100) {}                 \
  };                                                           \
  }
MGB_SEAM_MINIGAMES(MGB_SEAM_CLASS)
#undef MGB_SEAM_CLASS
