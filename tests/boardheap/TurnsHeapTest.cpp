// Many turns of four computers on each deck, the shell's part at a minigame
// door played by hand (the board hidden and shown again, as while a minigame
// runs): visitors come and go, tags, duels and activities run, and once the
// board is deleted the heap is back at its level. A program of its own: the
// screens that earlier tests leave behind grow their buffers once when a
// later game reaches them, which is not the board's.
#include "Vorl3d/GCNVorl3D/VORLMem.h"
#include "Vorl3d/Vorl3d/Node.h"
#include "tests/boardplay/BoardPlayFixture.h"

namespace {

using namespace boardplay;

class TurnsHeap : public BoardPlay {
 protected:
  // Plays turns on a fresh board of the deck until the slots have gone
  // round `rounds` times or a player has won, then deletes the board.
  int PlayTurns(int deck, int rounds) {
    gi->ResetForNewBoardgame();
    BOARDMANAGER::intCurUG = 999;
    gi->AISpeed = 4.0f;
    MakeBoard(deck);
    b->Start();
    int turns = 0, last = -2;
    for (int f = 0; f < 200000 && turns < 6 * rounds && gi->WinnerIx < 0; ++f) {
      if (gi->GameState == GAMESTATE_MINIGAME) {
        b->Show(0);
        gi->GameState = GAMESTATE_BOARD;
        b->Show(1);
        b->Start();
      }
      if (b->CursorState != last && b->CursorState == STATE::CURSORSTATE_STARTNEWPLAYER) ++turns;
      last = b->CursorState;
      Frame(1.0f / 15.0f * gi->CurAISpeed);
    }
    gi->WinnerIx = -1;
    FreeBoard();
    return turns;
  }
};

TEST_F(TurnsHeap, TheBoardsTurnsLeaveTheHeapAtItsLevel) {
#ifdef ZORVEL_SYSTEM_HEAP
  // The sanitizers' heap is not counted: the turns are played for the faults
  // they would find, on two decks.
  for (int deck = 0; deck < 2; ++deck) EXPECT_GE(PlayTurns(deck, 4), 12) << deck;
  return;
#endif
  // The same game twice on each deck: the second ends where the first did
  // (the managers that stay, the prompt's and the screens' texts among them,
  // keep what the first game left them, so the level is the first game's).
  // A first round over the decks lets the engine's pools grow to what the
  // boards need.
  for (int deck = 0; deck < 5; ++deck) PlayTurns(deck, 8);
  for (int deck = 0; deck < 5; ++deck) {
    SCOPED_TRACE(deck);
    const int first = PlayTurns(deck, 8);
    const int heap = JUX::GetMemUsed(), nodes = JUX::NODECount;
    const int again = PlayTurns(deck, 8);
    EXPECT_GE(first, 12);
    EXPECT_EQ(again, first);
    EXPECT_EQ(JUX::GetMemUsed(), heap);
    EXPECT_EQ(JUX::NODECount, nodes);
  }
}

}  // namespace

