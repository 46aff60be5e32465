// SEAM: a stand-in for the board game, with the life cycle the shell and the
// instruction screen call, until the board lands and replaces this file.
// Each time the board mode is entered the stand-in "plays a turn" for two
// seconds, then opens a minigame door (the game state goes to the minigame
// with the board waiting); after three doors player 0 wins.
#pragma once

#include "Vorl3d/Vorl3d/Object.h"

class CL_SHADOWFONTSTRING;

class BOARDMANAGER : public JUX::OBJECT {
 public:
  BOARDMANAGER();
  ~BOARDMANAGER() override;
  void Load();
  void Start();
  void Show(int show);
  void Free();
  void Move(float dt) override;

  int Loaded = 0;
  int Running = 0;
  float TurnTime = 0.0f;
  int DoorsOpened = 0;

 private:
  CL_SHADOWFONTSTRING* Text = nullptr;
};

extern BOARDMANAGER* BoardManager;

void StartBoardMusic();
void StopBoardMusic();
