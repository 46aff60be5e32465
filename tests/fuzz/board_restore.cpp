// A saved board game comes from the memory card: any bytes that the card load
// accepts as the save record are resumed into a live board manager, as the
// main menu and the shell resume it, and the board plays a few dozen frames
// from there. Whatever the record holds, the board either resumes it or deals
// a fresh game, and never reads outside its arrays.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "BoardLib/BoardManager.h"
#include "BoardLib/BoardMem.h"
#include "CommonLib/CL_DataMinigames.h"
#include "CommonLib/CL_GameInfo.h"
#include "CommonLib/CL_HudManager.h"
#include "CommonLib/CL_Memcard_GCN.h"
#include "CommonLib/CL_Pachinko.h"
#include "CommonLib/CL_PromptManager.h"
#include "Sdk/pad.h"
#include "Sdk/vi.h"
#include "Vorl3d/GCNVorl3D/VORLPad.h"
#include "Vorl3d/Vorl3d/Random.h"
#include "tests/support/HudManagers.h"

namespace {

constexpr int kFrames = 48;
constexpr float kFrame = 1.0f / 60.0f;

// The disc and the managers the board stands on: once per process.
void StartOnce() {
  static bool started = [] {
    testsupport::StartHudManagersOnce();
    CL_PromptManager = new CL_PROMPTMANAGER(VIEWPORTSLOT_PROMPTS);
    CL_Pachinko = new CL_PACHINKO;
    CL_Pachinko->SetRender(0);
    SdkPadScriptClear();
    for (int pad = 0; pad < 4; ++pad) SdkPadScriptSetPad(0, pad, testsupport::PadState(0));
    return true;
  }();
  (void)started;
}

// One frame of the loop, the shell coming straight back from a minigame door.
void Frame() {
  const u32 next = SdkPadScriptFrame() + 1;
  while (SdkPadScriptFrame() < next) VIWaitForRetrace();
  JUX::_ReadControllers();
  CL_ViewportManager->Move(kFrame * CL_GameInfo->CurAISpeed);
  if (CL_GameInfo->GameState == GAMESTATE_MINIGAME) CL_GameInfo->GameState = GAMESTATE_BOARD;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  StartOnce();
  static std::vector<uint8_t> in(SAVEGAME_FILESIZE);
  static ZORVEL_SAVEGAME record;
  std::memset(in.data(), 0, in.size());
  std::memcpy(in.data(), data, size < in.size() ? size : in.size());
  // The card load: a record that fails its checks is never applied.
  if (!SaveGame_Read(in.data(), &record) || !SaveGame_Validate(record)) return 0;
  // Only a record of a game in progress is offered for resuming.
  if (record.theGame.BoardMem.CurDudeNum < 0) return 0;

  CL_GAMEINFO* gi = new CL_GAMEINFO(kGameInfoDefaultsOnly);
  CL_GameInfo = gi;
  CL_HUDMANAGER* hud = new CL_HUDMANAGER;
  CL_HudManager = hud;
  Data_ResetMinigamePrices();
  for (int p = 0; p < 4; ++p) gi->SetCharIx(p, static_cast<CHARIX>(p));
  PrevDangerType = 0;
  lastGrpMemNum[0] = lastGrpMemNum[1] = lastGrpMemNum[2] = PrevGroupMemNum = 0xFFFF;
  JUX::RandomInit(0xDEADBEEF);

  // The main menu's resume: the record applied, the line-up back, the
  // recorded deck chosen; then the shell enters the board.
  BoardMem.Clear();
  mySaveGame = record;
  SaveToGame();
  BoardMem.RestorePlayers();
  gi->CurrentDeck = BoardMem.GetCurDeck();
  gi->CurAISpeed = 1.0f;
  gi->GameState = GAMESTATE_BOARD;
  BOARDMANAGER* board = new BOARDMANAGER;
  BoardManager = board;
  board->Load();
  board->Start();
  board->Show(1);
  for (int f = 0; f < kFrames; ++f) Frame();

  CL_Pachinko->Stop();
  delete board;
  BoardManager = nullptr;
  CL_ViewportManager->RemoveFromViewportScenegraph(VIEWPORTSLOT_HUD, hud);
  hud->Delete();
  CL_HudManager = nullptr;
  CL_ViewportManager->FreeViewport(VIEWPORTSLOT_HUD);
  CL_AudioManager->StopAllSounds();
  for (int pad = 0; pad < 4; ++pad) CL_ControllerManager->SetIsHuman(pad, 0);
  CL_GameInfo = nullptr;
  delete gi;
  BoardMem.Clear();
  return 0;
}
