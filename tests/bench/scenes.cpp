// CPU per frame of each scene of the game, headless on the recording renderer:
// the whole frame (the mode machine, every viewport slot, the display lists,
// the frame's audio mix), its median and worst after a warm-up, with the heap
// in use and the process's peak resident memory. The boot rows are the program
// itself run to its title screen (the logo movies and the intro played), from
// the disc folder and from the same disc as a plain and a compressed image; two
// rows play long stretches as the program does: ten minutes (36,000 fields)
// from the title, the attract mode playing, and a whole board game of four
// computers with its minigames, each as a multiple of real time.
// ./check.sh --bench prints this table.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "BoardLib/BoardManager.h"
#include "CommonLib/CL_AudioManager.h"
#include "CommonLib/CL_ControllerManager.h"
#include "CommonLib/CL_DataMinigames.h"
#include "CommonLib/CL_GameInfo.h"
#include "CommonLib/CL_PromptManager.h"
#include "CommonLib/CL_ViewportManager.h"
#include "Main/ZorvelsMain.h"
#include "Sdk/ai.h"
#include "Sdk/dvd.h"
#include "Sdk/gx_debug.h"
#include "Sdk/pad.h"
#include "Sdk/platform.h"
#include "Vorl3d/GCNVorl3D/VORLInit.h"
#include "Vorl3d/GCNVorl3D/VORLMem.h"
#include "Vorl3d/Vorl3d/Display.h"
#include "Vorl3d/Vorl3d/Timer.h"
#include "Vorl3d/Vorl3d/Random.h"
#include "Vorl3d/Vorl3d/Tunables.h"

extern char** environ;

namespace {

// ZORVEL_BENCH_SLOW_US=N: the long runs name each field over N µs (0: none).
double SlowFieldMicros() {
  const char* env = std::getenv("ZORVEL_BENCH_SLOW_US");
  return env ? std::strtod(env, nullptr) : 0;
}

constexpr long kFrameCap = 40000;  // frames to look for a scene before giving up
constexpr long kTenMinutes = 36000;
constexpr long kBoardGameCap = 600000;  // fields a whole board game may take (nearly three hours)
constexpr int kWarmUp = 30;        // frames of a scene before it is timed
constexpr int kTimed = 600;        // frames timed at most

double CpuMicros() {
  timespec t;
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return t.tv_sec * 1e6 + t.tv_nsec / 1e3;
}

long MinorFaults() {
  rusage u;
  getrusage(RUSAGE_SELF, &u);
  return u.ru_minflt + u.ru_majflt;
}

double PeakResidentMB() {
  rusage u;
  getrusage(RUSAGE_SELF, &u);
  return u.ru_maxrss / 1024.0;
}

// The game started as main starts it, without the start screen and the movies
// (the boot row runs those), on the recording renderer.
void StartOnce() {
  static bool started = false;
  if (started) return;
  started = true;
  SdkOptions o;
  o.headless = true;
  o.recordingRenderer = true;
  SdkConfigure(o);
  // As the program runs without --audio-out: the samples are mixed, not kept.
  SdkAudioSetCaptureEnabled(false);
  SdkDvdSetRoot(ZORVEL_BINARY_DIR "/disc");
  __main();
  gMatrixMgr_InitialSets = 63;
  gVector4Mgr_InitialSets = 63;
  VORLMaxStreams = 8;
  gMaxOpaqueMeshes = 4096;
  JUX::Vorl3DInit(640, 480, 24, 640, 480, 0, 0);
  CL_GameInfo = new CL_GAMEINFO;
  CL_GameInfo->CurrentLanguageIndex = 0;
  CL_SysPromptManager = new CL_PROMPTMANAGER(VIEWPORTSLOT_SYSPROMPTS);
  CL_AudioManager = new CL_AUDIOMANAGER;
  CL_AudioManager->InitMinimumAssets();
  CL_AudioManager->InitAssets();
  ZorvelMain = new ZORVELMAIN;
  ZorvelMain->Setup();
}

// One frame as the frame loop makes it (ZORVELMAIN::Run times its frames from
// its own start, so a run of one frame would never move the game on).
void Frame() {
  static unsigned long long last = 0;
  if (!last) JUX::TimerGetElapsed(last, 1);
  float dt = JUX::TimerToSeconds(JUX::TimerGetElapsed(last, 1));
  if (dt > 1.0f / 15.0f) dt = 1.0f / 15.0f;
  ZorvelMain->MoveAll(dt * CL_GameInfo->CurAISpeed);
  JUX::gDisplay->Render();
}

void Report(benchmark::State& state, std::vector<double>& frames) {
  std::sort(frames.begin(), frames.end());
  state.counters["median_us"] = frames[frames.size() / 2];
  state.counters["worst_us"] = frames.back();
  state.counters["frames"] = static_cast<double>(frames.size());
  state.counters["heap_MB"] = JUX::GetMemUsed() / (1024.0 * 1024.0);
  state.counters["peak_rss_MB"] = PeakResidentMB();
}

// A press of A on pad 0 every half second from now on: it gets a game past its
// instruction page and its results screen, as a player would.
void PressAFromNow() {
  u32 now = SdkPadScriptFrame();
  for (u32 f = 0; f < kFrameCap; f += 30) {
    SdkPadScriptSetPad(now + f, 0, PADStatus{PAD_BUTTON_A, 0, 0, 0, 0, 0, 0, 0, 0, PAD_ERR_NONE});
    SdkPadScriptSetPad(now + f + 2, 0, PADStatus{0, 0, 0, 0, 0, 0, 0, 0, 0, PAD_ERR_NONE});
  }
}

void FramesUntil(MAINMODE mode, long cap) {
  for (long f = 0; ZorvelMain->MainMode != mode && f < cap; ++f) Frame();
}

// A minigame of the minigames-only play (Gumball Drops, as from the rack),
// four computer players, its results.
void StartAMinigame() {
  // After the attract play, back at the title: the title screen is up before
  // the game is sent on, and A is pressed only once its instructions show
  // (a press on the title itself would open the menus instead). The attract
  // play ends by the quit flag, which the menus clear as they open; the way
  // from the title straight to a minigame clears it likewise.
  FramesUntil(MAINMODE_TITLE, kFrameCap);
  Frame();
  CL_GameInfo->QuitFromPause = 0;
  for (int p = 0; p < 4; p++) CL_ControllerManager->SetIsHuman(p, 0);
  CL_GameInfo->PlayState = PLAYSTATE_MINIGAMES;
  CL_GameInfo->IsPractice = 0;
  CL_GameInfo->mgiCurMinigame = static_cast<MINIGAMEINDEX>(0);
  CL_GameInfo->GameState = GAMESTATE_MINIGAME;
  FramesUntil(MAINMODE_MINIGAME_INSTRUCTIONS, kFrameCap);
  PressAFromNow();
}

// The board game, past its instruction page.
void StartTheBoard() {
  PleaseDisplayBoardGameInstructions = 0;
  CL_GameInfo->PlayState = PLAYSTATE_BOARDGAME;
  CL_GameInfo->GameState = GAMESTATE_BOARD;
}

// Runs the game until it is in the scene (after start, when given, has set the
// game on its way there), then times its frames one by one.
void TimeScene(benchmark::State& state, MAINMODE mode, void (*start)()) {
  StartOnce();
  if (start) start();
  long looked = 0;
  for (; ZorvelMain->MainMode != mode && looked < kFrameCap; ++looked) Frame();
  if (ZorvelMain->MainMode != mode) {
    state.SkipWithError("the attract mode did not reach this scene");
    return;
  }
  std::vector<double> frames;
  u32 draws = 0;
  for (auto _ : state) {
    frames.clear();
    int n = 0;
    for (; n < kWarmUp + kTimed && ZorvelMain->MainMode == mode; ++n) {
      const u32 d0 = GXDebugGetStats().draws;
      double t0 = CpuMicros();
      Frame();
      if (n >= kWarmUp) {
        frames.push_back(CpuMicros() - t0);
        draws += GXDebugGetStats().draws - d0;
      }
    }
    state.SetIterationTime(1e-6 * n);
  }
  if (frames.empty()) {
    state.SkipWithError("the scene ended during the warm-up");
    return;
  }
  state.counters["draws/frame"] = static_cast<double>(draws) / static_cast<double>(frames.size());
  Report(state, frames);
}

// The program run to its first frame of the title from the disc given: CPU
// and peak memory of the child, the heap it reported.
void BM_BootToTitle(benchmark::State& state, const char* disc) {
  std::string program = ZORVEL_BINARY_DIR "/zorvel";
  std::vector<double> runs;
  double heap = 0, rss = 0;
  for (auto _ : state) {
    int out[2];
    if (pipe(out) != 0) return state.SkipWithError("no pipe");
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_adddup2(&fa, out[1], 1);
    posix_spawn_file_actions_addclose(&fa, out[0]);
    const char* argv[] = {program.c_str(), "--headless", "--renderer", "recording", "--frames", "1", "--disc", disc, nullptr};
    pid_t pid = 0;
    int err = posix_spawn(&pid, program.c_str(), &fa, nullptr, const_cast<char**>(argv), environ);
    posix_spawn_file_actions_destroy(&fa);
    close(out[1]);
    if (err) return state.SkipWithError("cannot start the program");
    std::string text;
    char buf[512];
    for (ssize_t n; (n = read(out[0], buf, sizeof buf)) > 0;) text.append(buf, static_cast<size_t>(n));
    close(out[0]);
    int status = 0;
    rusage u{};
    wait4(pid, &status, 0, &u);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return state.SkipWithError("the program failed");
    runs.push_back((u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e6 + u.ru_utime.tv_usec + u.ru_stime.tv_usec);
    rss = std::max(rss, u.ru_maxrss / 1024.0);
    size_t at = text.find("heap in use ");
    if (at != std::string::npos) heap = std::strtod(text.c_str() + at + 12, nullptr) / (1024.0 * 1024.0);
  }
  std::sort(runs.begin(), runs.end());
  state.counters["median_us"] = runs[runs.size() / 2];
  state.counters["worst_us"] = runs.back();
  state.counters["frames"] = 1;
  state.counters["heap_MB"] = heap;
  state.counters["peak_rss_MB"] = rss;
}
BENCHMARK_CAPTURE(BM_BootToTitle, folder, ZORVEL_BINARY_DIR "/disc")
    ->Name("boot to title (whole program)")
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BootToTitle, image, ZORVEL_BINARY_DIR "/disc.iso")
    ->Name("boot to title from the disc image")
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BootToTitle, compressed, ZORVEL_BINARY_DIR "/disc.ciso")
    ->Name("boot to title from the compressed disc image")
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

#define ZV_SCENE(label, mode, start) \
  BENCHMARK_CAPTURE(TimeScene, label, mode, start)->Name(#label)->Iterations(1)->UseManualTime()

// One frame's CPU, and the frame counted against the worst after the
// warm-up.
struct FRAMETIMES {
  std::vector<double> frames;
  double worst = 0;
  long worstAt = -1;
  void Add(double us, long at) {
    frames.push_back(us);
    if (us > worst) worst = us, worstAt = at;
  }
};

// Ten minutes of the frame loop from the title (36,000 fields of NTSC): a
// minute of the title, then the attract mode playing minigame after minigame.
// The heap in use at the first and the last return to the title must match.
void BM_TenMinutes(benchmark::State& state) {
  StartOnce();
  FRAMETIMES t;
  // Room for every frame's time before the heap is first read: the list
  // growing on the game's heap would read as the game's own.
  t.frames.reserve(kTenMinutes);
  double cpu = 0, heapFirst = -1, heapLast = -1;
  for (auto _ : state) {
    MAINMODE before = ZorvelMain->MainMode;
    // ZORVEL_BENCH_SLOW_US=N names each field over N µs after the warm-up,
    // with the modes before and after it, the minigame and its page faults.
    const double slow = SlowFieldMicros();
    for (long f = 0; f < kTenMinutes; ++f) {
      const long faults0 = slow > 0 ? MinorFaults() : 0;
      const double t0 = CpuMicros();
      Frame();
      const double us = CpuMicros() - t0;
      cpu += us;
      if (f >= kWarmUp) t.Add(us, f);
      if (slow > 0 && f >= kWarmUp && us > slow)
        std::fprintf(stderr, "field %ld: %.0f us, mode %d to %d, minigame %d, %ld faults\n", f, us, before,
                     ZorvelMain->MainMode, static_cast<int>(CL_GameInfo->mgiCurMinigame), MinorFaults() - faults0);
      if (ZorvelMain->MainMode == MAINMODE_TITLE && before != MAINMODE_TITLE && f > 3600) {
        heapLast = JUX::GetMemUsed();
        if (heapFirst < 0) heapFirst = heapLast;
      }
      before = ZorvelMain->MainMode;
    }
    state.SetIterationTime(cpu * 1e-6);
  }
  Report(state, t.frames);
  state.counters["worst_at_frame"] = static_cast<double>(t.worstAt);
  state.counters["x_real_time"] = kTenMinutes / 60.0 / (cpu * 1e-6);
  state.counters["title_heap_first"] = heapFirst;
  state.counters["title_heap_last"] = heapLast;
}
BENCHMARK(BM_TenMinutes)->Name("ten minutes from the title")->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

ZV_SCENE(title, MAINMODE_TITLE, nullptr);
ZV_SCENE(attract_play, MAINMODE_MINIGAME_PLAYING, nullptr);
ZV_SCENE(minigame, MAINMODE_MINIGAME_PLAYING, StartAMinigame);
ZV_SCENE(results, MAINMODE_MINIGAME_RESULTS, nullptr);

// A whole board game of four computer players on the busiest deck, at the
// computers' fast turn speed of the settings, from a seed of its own (a
// game's length goes with its dice: this one plays about 190 turns), through
// the shell as the program plays it: every minigame a door opens played out
// by the computers, its results, back to the board, to the award ceremony and
// the menus.
void BM_WholeBoardGame(benchmark::State& state) {
  StartOnce();
  CL_GAMEINFO* gi = CL_GameInfo;
  FRAMETIMES t;
  double cpu = 0, teardown = 0;
  long fields = 0;
  int minigames = 0, turns = 0;
  bool finished = false;
  for (auto _ : state) {
    // From the minigames' rack, where the results row leaves the game, once
    // the shell has taken the menus' game state (it does so a frame after it
    // shows them: a board game asked for sooner would be lost).
    if (ZorvelMain->MainMode == MAINMODE_MINIGAME_RESULTS) FramesUntil(MAINMODE_MENUS, kFrameCap);
    for (int f = 0; f < 30; ++f) Frame();
    for (int p = 0; p < 4; ++p) {
      CL_ControllerManager->SetIsHuman(p, 0);
      gi->SetCharIx(p, static_cast<CHARIX>(p));
    }
    Data_ResetMinigamePrices();
    gi->ResetForNewBoardgame();
    gi->CurrentDeck = 4;
    gi->AISpeed = 2.0f;
    JUX::RandomInit(3204);
    BOARDMANAGER::intCurUG = 999;
    gi->PlayState = PLAYSTATE_BOARDGAME;
    PleaseDisplayBoardGameInstructions = 0;
    gi->GameState = GAMESTATE_BOARD;
    PressAFromNow();
    bool wasPlaying = false, started = false;
    int lastCursor = -1;
    // ZORVEL_BENCH_SLOW_US=N names each field over N µs after the warm-up,
    // with the mode the shell was in before it and after it.
    const double slow = SlowFieldMicros();
    // ZORVEL_BENCH_PERF_CTL names the control fifo of a `perf record
    // --delay=-1 --control=fifo:...`: the profile then holds the award
    // ceremony and the board's teardown only.
    FILE* perfCtl = nullptr;
    if (const char* ctl = std::getenv("ZORVEL_BENCH_PERF_CTL")) perfCtl = std::fopen(ctl, "w");
    for (; fields < kBoardGameCap; ++fields) {
      const int modeBefore = ZorvelMain->MainMode;
      if (perfCtl && modeBefore == MAINMODE_ENDGAME) {
        std::fputs("enable\n", perfCtl);
        std::fflush(perfCtl);
        std::fclose(perfCtl);
        perfCtl = nullptr;
      }
      const double t0 = CpuMicros();
      Frame();
      const double us = CpuMicros() - t0;
      cpu += us;
      if (fields >= kWarmUp) t.Add(us, fields);
      if (slow > 0 && fields >= kWarmUp && us > slow)
        std::fprintf(stderr, "field %ld: %.0f us, mode %d to %d\n", fields, us, modeBefore, ZorvelMain->MainMode);
      const bool playing = ZorvelMain->MainMode == MAINMODE_MINIGAME_PLAYING;
      minigames += playing && !wasPlaying;
      wasPlaying = playing;
      if (BoardManager && BoardManager->CursorState != lastCursor) {
        lastCursor = BoardManager->CursorState;
        turns += lastCursor == BOARDMANAGER::CURSORSTATE_STARTNEWPLAYER;
      }
      if (fields % (kFrameCap / 2) == 0) PressAFromNow();  // the presses run out after kFrameCap fields
      started = started || BoardManager;
      if (started && ZorvelMain->MainMode == MAINMODE_MENUS && !BoardManager) {
        teardown = us;  // the field the shell took the board down in
        finished = true;
        break;
      }
    }
    // The shell takes the menus' game state a frame after it shows them: a
    // board game the next row asks for sooner would look like this one.
    for (int f = 0; f < 30; ++f) Frame();
    state.SetIterationTime(cpu * 1e-6);
  }
  if (!finished) {
    state.SkipWithError("the board game did not end");
    return;
  }
  Report(state, t.frames);
  state.counters["worst_at_frame"] = static_cast<double>(t.worstAt);
  state.counters["teardown_us"] = teardown;
  state.counters["fields"] = static_cast<double>(fields);
  state.counters["minigames"] = minigames;
  state.counters["turns"] = turns;
  state.counters["x_real_time"] = fields / 60.0 / (cpu * 1e-6);
}
BENCHMARK(BM_WholeBoardGame)
    ->Name("a whole board game, four computers")
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

ZV_SCENE(board, MAINMODE_BOARD, StartTheBoard);

}  // namespace
