// The program's entry: the engine and the core managers come up in a fixed
// order, the start screen runs the staged loading, the start-up movies play,
// and the shell's frame loop takes over.
#include <cstdio>

#include "BoardLib/BoardManager.h"
#include "CommonLib/CL_AudioManager.h"
#include "CommonLib/CL_GameInfo.h"
#include "CommonLib/CL_Memcard_GCN.h"
#include "CommonLib/CL_PromptManager.h"
#include "CommonLib/CL_ViewportManager.h"
#include "Main/CommandLine.h"
#include "Main/MemoryReport.h"
#include "Main/Restart.h"
#include "Main/Screenshots.h"
#include "Main/ShellScreens.h"
#include "Main/ZorvelsMain.h"
#include "Sdk/ai.h"
#include "Sdk/card.h"
#include "Sdk/dvd.h"
#include "Sdk/gx_present.h"
#include "Sdk/restart.h"
#include "StartLib/StartManager.h"
#include "Vorl3d/GCNVorl3D/ErrorMsg.h"
#include "Vorl3d/GCNVorl3D/GCNFileIO.h"
#include "Vorl3d/GCNVorl3D/VORLInit.h"
#include "Vorl3d/GCNVorl3D/VORLMem.h"
#include "Vorl3d/GCNVorl3D/VORLPad.h"
#include "Vorl3d/Vorl3d/Tunables.h"
#include "Vorl3d/Vorl3d/Viewport.h"

namespace {

// The files that make a folder this game's disc: the archives the start-up
// opens before the title.
constexpr const char* kGameDiscFiles[] = {"BStart.vrq", "BFonts.vrq", "BCommon.vrq", "BComMip.vrq",
                                          "BPart.vrq",  "BCommonA.vrq", "BResults.vrq", "BShell.vrq"};

constexpr int kSysPromptSlot = VIEWPORTSLOT_SYSPROMPTS;

// The memory card is read on a black screen: slot 23 clears to black while
// its dialogs show, then draws over the picture again.
void LoadSaveOnBlack() {
  JUX::VIEWPORT* v = CL_ViewportManager->GetViewport(kSysPromptSlot, 1);
  if (v) v->Flags |= JUX::VIEWPORT_CLEARCOLOR;
  GameLoad();
  if (v) v->Flags &= ~JUX::VIEWPORT_CLEARCOLOR;
}

// A reset normally starts the program again and never comes back here. It does
// when it asked for the console's own menu (to manage the memory card), which
// this host does not have, or when the program could not be started again.
void ReportResetThatEndsTheRun() {
  SdkResetRequest r = SdkResetRequested();
  if (!r.pending) return;
  if (r.reset == OS_RESET_HOTRESET && r.forceMenu) {
    std::printf("zorvel: the memory card is managed outside the game: its files are in %s\n", SdkCardFolder());
  } else {
    std::printf("zorvel: the console was reset, but the game could not start again; it ends\n");
  }
}

// Where the game stands when the run ends, so that a pad script can be
// checked against where it meant to go.
const char* WhereTheGameIs() {
  if (!ZorvelMain) return "the boot";
  bool paused = CL_GameInfo && (CL_GameInfo->GetPauseFlags() & PAUSEMODE_PAUSED);
  switch (ZorvelMain->MainMode) {
    case MAINMODE_TITLE: return "the title";
    case MAINMODE_MENUS: return "the menus";
    case MAINMODE_MINIGAME_INSTRUCTIONS: return "a minigame's instructions";
    case MAINMODE_MINIGAME_BUYPOINTS: return "buying points";
    case MAINMODE_MINIGAME_PLAYING: return paused ? "a minigame, paused" : "a minigame";
    case MAINMODE_MINIGAME_RESULTS: return "a minigame's results";
    case MAINMODE_BOARD: return paused ? "the board, paused" : "the board";
    case MAINMODE_BOARDINSTRUCTIONS: return "the board game's instructions";
    case MAINMODE_ENDGAME: return "the end of a board game";
    default: return "a change of mode";
  }
}

// In a board game, whose turn it is and where each player stands, so that a
// pad script can be checked against the game it meant to play (a resume
// among them).
void ReportTheBoard() {
  if (!BoardManager || !CL_GameInfo || CL_GameInfo->GetGameState() != GAMESTATE_BOARD) return;
  std::printf("zorvel: the board: slot %d's turn", BoardManager->CurDudeNum);
  for (int p = 0; p < GAMEINFO_NUMPLAYERS; ++p) {
    const CL_DUDEINVENTORY* inv = CL_GameInfo->GetDudeInventory(p);
    const BOARDCOORDS& at = BoardManager->CurDudeCoords[p];
    std::printf("; player %d at %d,%d, %d credits, favours %d %d %d", p, at.Row, at.Col, inv ? inv->GetNumCredits() : 0,
                inv ? inv->GetNumTrinkets(0) : 0, inv ? inv->GetNumTrinkets(1) : 0, inv ? inv->GetNumTrinkets(2) : 0);
  }
  std::printf("\n");
}

// The run's watchers of the frame loop: the memory report and the pictures.
void AfterEveryFrame() {
  if (GetZorvelOptions().memoryReport) MemoryReport_AtFrame();
  Screenshots_AtFrame();
}

// What every run prints and writes when it ends; the program's exit status.
int EndTheRun(long frames) {
  ReportResetThatEndsTheRun();
  std::printf("zorvel: the run ends in %s\n", WhereTheGameIs());
  ReportTheBoard();
  if (GetZorvelOptions().screenshot && !SdkWriteScreenshot()) return 1;
  std::printf("zorvel: %ld frames, heap in use %d bytes\n", frames, JUX::GetMemUsed());
  // What pad 0 held at the end, so that a run can show its input reached the engine.
  std::printf("zorvel: at the end, pad 0 holds the buttons 0x%04x\n", static_cast<unsigned>(VORLControllerData[0].buttons));
  if (!SdkAudioFinish()) return 1;
  return 0;
}

}  // namespace

int main(int, char**) {
  __main();
  gMatrixMgr_InitialSets = 63;
  gVector4Mgr_InitialSets = 63;
  VORLMaxStreams = 8;
  gMaxOpaqueMeshes = 4096;
  _ResetCheckFunction = AppReset_Restart;
  SdkSetRestartHandler(RestartTheGame);
  if (SdkRestartCount() > 0) std::printf("zorvel: the game starts again after a console reset\n");
  AnySoftResetIsHard = 0;
  JUX::DISC_ERROR_SetGameTitle("Zorvanta");
  JUX::Vorl3DInit(640, 480, 24, 640, 480, 0, 0);
  SdkDvdExpectDisc(kGameDiscFiles, static_cast<int>(sizeof kGameDiscFiles / sizeof kGameDiscFiles[0]));
  if (!JUX::NGCCheckDiscAtStart()) return VORL_EXIT_NO_DISC;

  CL_GameInfo = new CL_GAMEINFO;
  CL_GameInfo->CurrentLanguageIndex = 0;
  CL_SysPromptManager = new CL_PROMPTMANAGER(VIEWPORTSLOT_SYSPROMPTS);
  CL_AudioManager = new CL_AUDIOMANAGER;
  CL_AudioManager->InitMinimumAssets();
  LoadSaveOnBlack();
  // A reset that did not start the program again (the card dialogs' "manage
  // memory card") ends it here, before the loading and the movies.
  if (AppReset_RestartRequested()) return EndTheRun(0);

  STARTMANAGER* start = new STARTMANAGER;
  start->Load();
  start->DoStart();
  delete start;

  CL_AudioManager->InitAssets();
  ZorvelMain = new ZORVELMAIN;
  for (int movie = 0; movie < 4; movie++) Shell_PlayAVideo(movie, 0);

  ZorvelFrameHook = AfterEveryFrame;
  return EndTheRun(ZorvelMain->Start(GetZorvelOptions().frames));
}
