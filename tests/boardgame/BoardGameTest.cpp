// Whole board games of four computer players through the shell, on each of
// the five decks: turn after turn to the winner through minigame doors (the
// shell plays the minigame and its results and comes back to the board),
// mystery doors, the cash machine, auctions, the trading post, the visitors
// and duels; the same seed plays the same game twice, and no favour is lost
// or duplicated on the way.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <set>
#include <vector>

#include "BoardLib/BoardManager.h"
#include "CommonLib/CL_ControllerManager.h"
#include "CommonLib/CL_DataMinigames.h"
#include "Vorl3d/Vorl3d/Random.h"
#include "tests/shell/ShellFixture.h"

namespace {

using STATE = BOARDMANAGER::CURSORSTATE;

struct GAMERUN {
  // What a play reports (and a child process sends back).
  struct SUMMARY {
    int finished, winner, turns, minigames, favourFaults;
    bool operator==(const SUMMARY&) const = default;
  };
  SUMMARY Summary() const { return {finished, winner, turns, minigames, favourFaults}; }
  bool finished = false;
  int winner = -1;
  int turns = 0;
  int minigames = 0;
  std::set<int> states;  // every turn state the game went through
  int favourFaults = 0;
};

class BoardGame : public shelltest::Shell {
 protected:
  // The favours held by the players, the lost and found and the doors whose
  // favour nobody holds (a favour a danger takes goes back to its door); a
  // door's favour held twice counts as a fault.
  int CountFavours(int* faults) const {
    int n = 0;
    for (int p = 0; p < 4; ++p)
      for (int c = 0; c < 3; ++c) n += gi->DudeInventoryGetNumTrinkets(p, c);
    for (int f : gi->LostAndFoundFavors) n += f >= 0;
    if (BoardManager)
      for (int r = 0; r < g_NumBoardRows; ++r)
        for (int c = 0; c < g_NumBoardCols; ++c) {
          const BOARDSQUARE* s = BoardManager->BoardSquare[r][c];
          if (!s || s->GetType() != BOARDSQUARETYPE_DOOR || s->GetDoorTrinketID() < 0) continue;
          int holders = 0;
          for (int p = 0; p < 4; ++p) holders += gi->DudeInventoryGetTrinketColor(p, s->GetDoorTrinketID()) == s->GetDoorColor();
          if (holders > 1) ++*faults;
          n += holders == 0;
        }
    return n;
  }

  // A new board game of four computers on the deck, played through the
  // shell until the menus come back (at most frames).
  GAMERUN Play(int deck, unsigned seed, int maxFrames = 200000) {
    GAMERUN run;
    Frame();
    for (int p = 0; p < 4; ++p) {
      CL_ControllerManager->SetIsHuman(p, 0);
      gi->SetCharIx(p, static_cast<CHARIX>(p));
    }
    Data_ResetMinigamePrices();
    gi->ResetForNewBoardgame();
    gi->CurrentDeck = deck;
    gi->AISpeed = 3.0f;
    gi->PlayState = PLAYSTATE_BOARDGAME;
    JUX::RandomInit(seed);
    // The micro games' turn runs across board games; both plays start it alike.
    BOARDMANAGER::intCurUG = 999;
    gi->GameState = GAMESTATE_BOARD;
    int lastState = -2, favours = -1, faults = 0;
    for (int f = 0; f < maxFrames; ++f) {
      if (shell->MainMode == MAINMODE_MENUS && shell->prevMainMode == MAINMODE_MENUS && f > 10) {
        run.finished = true;
        break;
      }
      if (gi->WinnerIx >= 0) run.winner = gi->WinnerIx;
      if (pMinigame && pMinigame->eState == MGB_STATE_PLAYING) {
        // The minigame ends at once, as one that ends early does, with
        // distinct scores that give each player a turn at winning.
        ++run.minigames;
        for (int p = 0; p < 4; ++p) CL_HudManager->SetScore(p, 10 + 10 * ((p + run.minigames) % 4));
        pMinigame->eState = MGB_STATE_DONE;
        // What a minigame draws while it loads is its own (each minigame
        // draws differently): the board goes on from a point of the stream
        // fixed by the seed, so that a seed plays the same activities
        // whichever minigame its doors opened.
        JUX::RandomInit(seed + 7919u * static_cast<unsigned>(run.minigames));
      }
      if (BOARDMANAGER* b = BoardManager) {
        if (b->CursorState != lastState) {
          run.states.insert(b->CursorState);
          if (b->CursorState == STATE::CURSORSTATE_STARTNEWPLAYER) {
            ++run.turns;
            const int now = CountFavours(&faults);
            if (now < favours) ++run.favourFaults;
            favours = now;
          }
          lastState = b->CursorState;
        }
      }
      const u32 now = SdkPadScriptFrame();
      SdkPadScriptSetPad(now + 1, 0, testsupport::PadState(0));
      Frame(1.0f / 15.0f * gi->CurAISpeed);
    }
    run.favourFaults += faults;
    return run;
  }

  // The same play in a child process that starts from this process's state
  // as it is now: two of them start alike, whatever earlier games left.
  GAMERUN::SUMMARY PlayInChild(int deck, unsigned seed) {
    int fds[2];
    if (pipe(fds) != 0) return {};
    const pid_t pid = fork();
    if (pid == 0) {
      close(fds[0]);
      const GAMERUN::SUMMARY s = Play(deck, seed).Summary();
      const ssize_t n = write(fds[1], &s, sizeof s);
      _exit(n == sizeof s ? 0 : 1);
    }
    close(fds[1]);
    GAMERUN::SUMMARY s{};
    const ssize_t n = read(fds[0], &s, sizeof s);
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (n != sizeof s) s = {};
    return s;
  }
};

TEST_F(BoardGame, TheSameSeedPlaysTheSameGameTwice) {
#ifdef ZORVEL_SYSTEM_HEAP
  const std::vector<int> decks = {0};  // ten times slower under the sanitizers
#else
  const std::vector<int> decks = {0, 1};
#endif
  for (int deck : decks) {
    const GAMERUN::SUMMARY a = PlayInChild(deck, 77 + deck), b = PlayInChild(deck, 77 + deck);
    EXPECT_EQ(a.finished, 1) << deck;
    EXPECT_GE(a.winner, 0) << deck;
    EXPECT_TRUE(a == b) << "deck " << deck << ": winner " << a.winner << " / " << b.winner << ", turns " << a.turns << " / "
                        << b.turns;
  }
}

TEST_F(BoardGame, FourComputersPlayEachDeckToItsWinner) {
  std::set<int> states;
#ifdef ZORVEL_SYSTEM_HEAP
  // Under the sanitizers a game runs ten times slower: one deck only.
  const std::vector<int> decks = {0};
#else
  const std::vector<int> decks = {0, 1, 2, 3, 4};
#endif
  for (int deck : decks) {
    SCOPED_TRACE(deck);
    const GAMERUN a = Play(deck, 3200 + deck);
    ASSERT_TRUE(a.finished) << a.turns << " turns";
    EXPECT_EQ(BoardManager, nullptr);
    EXPECT_GE(a.winner, 0);
    EXPECT_LE(a.winner, 3);
    EXPECT_EQ(a.favourFaults, 0);
    EXPECT_GT(a.minigames, 0);
    states.insert(a.states.begin(), a.states.end());
    std::printf("deck %d: winner %d after %d turns, %d minigames; states", deck, a.winner, a.turns, a.minigames);
    for (int st : a.states) std::printf(" %d", st);
    std::printf("\n");
  }
  if (decks.size() < 5) return;
  for (STATE s : {STATE::CURSORSTATE_MOVINGOUTOFDOOR, STATE::CURSORSTATE_DOINGMICROGAME, STATE::CURSORSTATE_SQACT_DOINGATM,
                  STATE::CURSORSTATE_SQACT_DOINGAUCTION, STATE::CURSORSTATE_TRADINGPOST, STATE::CURSORSTATE_SPAWNING,
                  STATE::CURSORSTATE_WAITINGFORTAGTURN, STATE::CURSORSTATE_ROCKPAPERSCISSORS})
    EXPECT_TRUE(states.count(s)) << "state " << s << " was never played";
}

}  // namespace
