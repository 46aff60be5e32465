// The board's life cycle: loaded, shown, hidden and freed again and again
// with the heap back at its level; the node tree and the viewport it uses
// let go; and the favours of a whole deck-4 game kept in their slots.
#include <map>

#include "CommonLib/CL_Trinket.h"
#include "Vorl3d/GCNVorl3D/VORLMem.h"
#include "Vorl3d/Vorl3d/Node.h"
#include "Vrq/GCN/VrqDescriptors.h"
#include "tests/board/BoardFixture.h"

namespace {

class BoardLifeTest : public boardtest::BoardTest {};

void OneVisit(BOARDMANAGER* b) {
  b->Load();
  b->Start();
  b->Show(1);
  for (int f = 0; f < 30; ++f) CL_ViewportManager->Move(1.0f / 60);
  b->Show(0);
  b->Show(1);
  b->Show(0);
}

TEST_F(BoardLifeTest, TenBoardsComeAndGoWithNothingLeftBehind) {
  // A first round over the five decks lets the engine's matrix and colour
  // pools grow to what the biggest board needs; they keep their sets.
  for (int deck = 0; deck < 5; ++deck) {
    MakeBoard(deck);
    OneVisit(board_);
    FreeBoard();
  }
  // The test's own records are heap too, so the levels are noted first and
  // checked after the cycles.
  const int heap = JUX::GetMemUsed();
  const int nodes = JUX::NODECount;
  int heapAfter[10], nodesAfter[10];
  bool released[10];
  for (int i = 0; i < 10; ++i) {
    MakeBoard(i % 5);
    OneVisit(board_);
    const bool iconsLoaded = CL_AssetManager->Material[3] != nullptr;
    FreeBoard();
    heapAfter[i] = JUX::GetMemUsed();
    nodesAfter[i] = JUX::NODECount;
    released[i] = iconsLoaded && !CL_AssetManager->Material[3] && !BBoard_Ptr && !BBoardA_Ptr &&
                  !CL_ViewportManager->GetViewportEnabled(VIEWPORTSLOT_BOARD);
  }
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(heapAfter[i], heap) << "cycle " << i;
    EXPECT_EQ(nodesAfter[i], nodes) << "cycle " << i;
    EXPECT_TRUE(released[i]) << "cycle " << i << ": the icon models, archives and viewport let go";
  }
}

TEST_F(BoardLifeTest, ShowingLoadsThePiecesAndHidingFreesThem) {
  BOARDMANAGER* b = MakeBoard(1);
  b->Show(1);
  EXPECT_NE(b->DudeManager->GetDude(0)->objDude, nullptr);
  EXPECT_EQ(CL_ViewportManager->GetViewportEnabled(VIEWPORTSLOT_BOARD), 1);
  b->Show(0);
  EXPECT_EQ(b->DudeManager->GetDude(0)->objDude, nullptr);
  EXPECT_EQ(b->DudeManager->GetDudeCharIx(0), 0) << "the character stays with the slot";
  EXPECT_EQ(b->DudeManager->GetDudeCharIx(6), -1);
  EXPECT_EQ(CL_ViewportManager->GetViewportEnabled(VIEWPORTSLOT_BOARD), 0);
  // A second load of a loaded board changes nothing.
  const int heap = JUX::GetMemUsed();
  b->Load();
  EXPECT_EQ(JUX::GetMemUsed(), heap);
}

TEST_F(BoardLifeTest, AFirstStartSeedsTheLostAndFoundAndLeavesTheVisitorsOff) {
  BOARDMANAGER* b = MakeBoard(4);
  gi_->CharIx[4] = static_cast<CHARIX>(8);
  b->Start();
  EXPECT_EQ(gi_->LostAndFoundCredits, 100);
  EXPECT_EQ(gi_->CharIx[4], CHARIX_NONE);
  EXPECT_EQ(b->CursorState, BOARDMANAGER::CURSORSTATE_TUTORIAL);
  EXPECT_EQ(b->BoardGameIsStarted, 1);
  gi_->LostAndFoundCredits = 5;
  b->Start();
  EXPECT_EQ(gi_->LostAndFoundCredits, 5) << "only the first start seeds the pot";
}

// A whole deck-4 game's worth of favours: every door's favour won by someone,
// and pick-ups for every player on the way. Nothing is lost, and each door
// shows the owner of its own favour.
TEST_F(BoardLifeTest, FavoursWithoutADoorNeverTakeADoorsSlot) {
  BOARDMANAGER* b = MakeBoard(4);
  std::map<int, std::pair<int, int>> doors;  // id -> colour, winner
  for (int r = 0; r < g_NumBoardRows; ++r)
    for (int c = 0; c < g_NumBoardCols; ++c) {
      const BOARDSQUARE* s = b->BoardSquare[r][c];
      if (s->GetType() == BOARDSQUARETYPE_DOOR && s->GetDoorTrinketID() > 0)
        doors[s->GetDoorTrinketID()] = {s->GetDoorColor(), -1};
    }
  ASSERT_EQ(doors.size(), 27u);
  int given[4] = {};
  int round = 0;
  for (auto& [id, door] : doors) {
    const int winner = (id * 7) % 4;
    // Two pick-ups for someone between each door won.
    for (int k = 0; k < 2; ++k) {
      const int p = (round + k) % 4;
      if (b->GiveFreeFavor(p, (round + k) % 3) >= 0) ++given[p];
    }
    ++round;
    ASSERT_EQ(b->GiveDoorFavor(winner, id, door.first), id);
    door.second = winner;
    ++given[winner];
  }
  for (int p = 0; p < 4; ++p) {
    int held = 0;
    for (int k = 0; k < 3; ++k) held += gi_->DudeInventory[p]->GetNumTrinkets(k);
    EXPECT_EQ(held, given[p]) << "player " << p << " lost a favour";
  }
  for (const auto& [id, door] : doors)
    EXPECT_EQ(gi_->DudeInventory[door.second]->GetTrinketColor(id), door.first) << "door favour " << id;
  b->CheckAllDoorTrinketsForOwner();
  for (int i = 0; i < b->NumDoorTrinkets; ++i) {
    const TRINKET* t = b->DoorTrinket[i];
    EXPECT_NE(t->objKeyRing, nullptr) << "favour " << t->TrinketID << " shows its owner's key ring";
  }
}

TEST_F(BoardLifeTest, AFreeFavourPrefersSlotsNoDoorUses) {
  BOARDMANAGER* b = MakeBoard(4);
  // Slots 28, 29 and 0 are outside the doors' 1 to 27.
  EXPECT_EQ(b->GiveFreeFavor(0, 1), 29);
  EXPECT_EQ(b->GiveFreeFavor(0, 1), 28);
  EXPECT_EQ(b->GiveFreeFavor(0, 1), 0);
  // The fourth takes a door's slot of another colour that nobody holds...
  const int fourth = b->GiveFreeFavor(0, 1);
  ASSERT_GT(fourth, 0);
  const BOARDSQUARE* door = b->Square(b->FindSquareWithTrinket(fourth));
  ASSERT_NE(door, nullptr);
  EXPECT_NE(door->GetDoorColor(), 1);
  // ...and moves out when that door's favour is won.
  EXPECT_EQ(b->GiveDoorFavor(0, fourth, door->GetDoorColor()), fourth);
  EXPECT_EQ(gi_->DudeInventory[0]->GetNumTrinkets(1), 4);
  EXPECT_EQ(gi_->DudeInventory[0]->GetTrinketColor(fourth), door->GetDoorColor());
  // A favour given back whose door is gone goes to the lost and found.
  b->ReturnTrinketFromPlayerToBoard(0, 29);
  EXPECT_EQ(gi_->LostAndFoundFavors[0], 1);
  b->ReturnTrinketFromPlayerToBoard(0, fourth);
  EXPECT_EQ(gi_->LostAndFoundFavors[1], -1) << "a door's favour goes back to its door";
}

}  // namespace
