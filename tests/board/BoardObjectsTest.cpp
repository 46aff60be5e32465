// The board's scene objects on a live board: squares flying their icons up
// and keeping or losing their kind, doors' flags and doormats, the path
// markers' fade, the rings' pulse, the arrows' chevrons and number, the
// icons' one-shot effects, and a piece walking a path to its end.
#include <cmath>
#include <string>
#include <vector>

#include "CommonLib/CL_Emitters.h"
#include "CommonLib/CL_FontManager.h"
#include "CommonLib/CL_Particles.h"
#include "tests/board/BoardFixture.h"

namespace {

// Every test steps nodes by this fixed frame, so a time in seconds turns into a frame count: half
// a second is about 30 calls of Move.
constexpr float kFrame = 1.0f / 60;

// Starts each test on a freshly dealt deck-0 board that has been loaded but not shown. The
// fixture's base owns that board and frees it in TearDown.
class BoardObjectsTest : public boardtest::BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    // MakeBoard frees the board before it, so a test that makes another must assign b again or
    // stop using it, along with any square taken from it.
    b = MakeBoard(0);
  }
  // Clears whatever the deal put on the square, so a test doesn't depend on the seed's layout. The
  // square still belongs to the board.
  BOARDSQUARE* Floor(int r, int c) {
    BOARDSQUARE* s = b->BoardSquare[r][c];
    s->SetType(BOARDSQUARETYPE_EMPTY, -1);
    return s;
  }
  // Moves the node in whole frames until the time is reached, so it can overshoot by about a
  // frame. Checks on either side of a deadline need a wider gap than that.
  template <class N>
  static void Run(N* node, float seconds) {
    for (float t = 0; t < seconds; t += kFrame) node->Move(kFrame);
  }
  BOARDMANAGER* b = nullptr;
};

TEST_F(BoardObjectsTest, FlyingIconsAndTheKindTheyLeave) {
  BOARDSQUARE* trade = Floor(7, 8);
  trade->SetType(BOARDSQUARETYPE_TRADE, -1);
  // A refusal must also read as done at once, or code that waits for the flight to end would wait
  // for one that hasn't begun.
  EXPECT_EQ(trade->StartIconFlying(), 0) << "a trading post stays";
  EXPECT_EQ(trade->GetIsDoneFlyingUp(), 1);

  BOARDSQUARE* credit = Floor(7, 9);
  credit->SetType(BOARDSQUARETYPE_CREDIT, -1);
  credit->SetValue(40);
  ASSERT_EQ(credit->StartIconFlying(), 1);
  EXPECT_EQ(credit->StartIconFlying(), 0) << "already flying";
  EXPECT_EQ(credit->GetIsDoneFlyingUp(), 0);
  // At 80 units a second this is about 112 of the 120 units, so the kind must still stand. The
  // next 0.2 s brings it to about 128, past the end, where the kind and the icon go together.
  Run(credit, 1.4f);
  EXPECT_EQ(credit->GetType(), BOARDSQUARETYPE_CREDIT) << "120 units at 80 a second take 1.5 s";
  Run(credit, 0.2f);
  EXPECT_EQ(credit->GetIsDoneFlyingUp(), 1);
  EXPECT_EQ(credit->GetType(), BOARDSQUARETYPE_EMPTY);
  EXPECT_EQ(credit->GetBoardIconPointer()->GetType(), BOARDICONTYPE_NONE);

  BOARDSQUARE* porthole = Floor(7, 10);
  porthole->SetType(BOARDSQUARETYPE_PORTHOLE, 2);
  ASSERT_EQ(porthole->StartIconFlying(), 1);
  Run(porthole, 2.0f);
  EXPECT_EQ(porthole->GetType(), BOARDSQUARETYPE_PORTHOLE) << "a porthole keeps its kind without an icon";
}

TEST_F(BoardObjectsTest, DoorFlagsDoormatsAndTheirReset) {
  BOARDSQUARE* door = b->BoardSquare[2][5];  // 'C'
  ASSERT_EQ(door->GetType(), BOARDSQUARETYPE_DOOR);
  // Both marks live in one DoorFlags word and the getters return the masked bit, not 1, hence the
  // comparison with the DOORFLAG constants. Clearing one bit must leave the other alone.
  door->SetDoorIsAuction(1);
  door->SetDoorIsPayToPlay(1);
  EXPECT_EQ(door->GetDoorIsAuction(), DOORFLAG_AUCTION);
  EXPECT_EQ(door->GetDoorIsPayToPlay(), DOORFLAG_PAYTOPLAY);
  door->SetDoorIsAuction(0);
  EXPECT_EQ(door->GetDoorIsAuction(), 0);
  EXPECT_EQ(door->GetDoorIsPayToPlay(), DOORFLAG_PAYTOPLAY);
  door->SetDoorLastOpener(1, b->DoormatArray[1]);
  EXPECT_EQ(door->GetDoorLastOpener(), 1);
  EXPECT_EQ(door->objDoormatPtr, b->DoormatArray[1]);
  // Setting the type anew resets the door even though it was a door already: opener, mat and flags
  // go, the credits return to 100 and the second argument becomes the colour. The mat is unhooked
  // from its parent as well as forgotten.
  door->SetType(BOARDSQUARETYPE_DOOR, 0);
  EXPECT_EQ(door->GetDoorLastOpener(), -1);
  EXPECT_EQ(door->objDoormatPtr, nullptr);
  EXPECT_EQ(door->objDoormatParent->Child(), nullptr);
  EXPECT_EQ(door->GetDoorInfo().DoorFlags, 0);
  EXPECT_EQ(door->GetDoorNumCredits(), 100);
  EXPECT_EQ(door->GetDoorColor(), 0);
  // A mystery door answers -1 for its colour, the value callers take as no colour to show.
  door->SetDoorIsMystery(1);
  EXPECT_EQ(door->GetDoorColor(), -1);
}

TEST_F(BoardObjectsTest, PathMarkersFadeByHowFarBackTheyLie) {
  BOARDPATH* path = b->BoardPath;
  ASSERT_NE(path, nullptr);
  path->Reset();
  // Twelve markers run along row 7 from column 3 to column 14, so marker 11 is the newest and
  // marker 0 the oldest.
  for (int i = 0; i < 12; ++i) ASSERT_TRUE(path->AddSquareToPath({7, 3 + i}, Board_SquarePosition(7, 3 + i)));
  path->StartPathFade();
  // The markers are moved by hand for one second, long enough for each to settle at its final
  // alpha.
  for (int f = 0; f < 60; ++f)
    for (int i = 0; i < 12; ++i) path->PathCursor[i]->Move(kFrame);
  // Read from the right: the newest marker keeps 0.75, the one before it 0.55, and so on down to
  // 0.22 at six back. From seven back (marker 4) the alpha stays at the floor of 0.2.
  const float want[12] = {0.2f, 0.2f, 0.2f, 0.2f, 0.2f, 0.22f, 0.26f, 0.30f, 0.35f, 0.42f, 0.55f, 0.75f};
  for (int i = 0; i < 12; ++i) {
    EXPECT_NEAR(path->PathCursor[i]->GetAlpha(), want[i], 1e-4f) << "marker " << i;
    EXPECT_EQ(path->PathCursor[i]->PathState, PATHSTATE_FADED);
  }
  path->Reset();
  // The same square is added over and over on purpose: the trail doesn't refuse repeats, so each
  // call uses up a marker until the array is full. The next call must return false and leave the
  // count as it was.
  for (int i = 0; i < BOARDPATH_MAXCURSORS; ++i) ASSERT_TRUE(path->AddSquareToPath({1, 1}, JUX::VECTOR3(0, 0, 0)));
  EXPECT_FALSE(path->AddSquareToPath({1, 2}, JUX::VECTOR3(0, 0, 0))) << "the trail holds 256 squares";
  EXPECT_EQ(path->NumPathCursors, BOARDPATH_MAXCURSORS);
}

TEST_F(BoardObjectsTest, RingsPulseOrHideByTheirLook) {
  BOARDSQUARE* s = Floor(8, 8);
  s->SetCursorType(BOARDCURSORTYPE_NEUTRAL, b->CursorModels[BOARDCURSORTYPE_NEUTRAL]);
  s->SetCursorColor(BOARDCURSORCOLOR_YELLOW);
  BOARDCURSOR* ring = s->BoardCursor;
  ASSERT_NE(ring->Rings[0], nullptr);
  // The extremes start the wrong way round so that the first reading replaces both.
  float lo = 1, hi = 0;
  // Five seconds of pulsing. The bounds below check that the alpha stays within 0.49 to 0.99, and
  // the two looser ones that it really swings across most of that range.
  for (int f = 0; f < 300; ++f) {
    ring->Move(kFrame);
    const float a = ring->Rings[0]->GetColorScaleAlpha();
    lo = std::min(lo, a), hi = std::max(hi, a);
  }
  EXPECT_GE(lo, 0.49f - 1e-4f);
  EXPECT_LE(hi, 0.99f + 1e-4f);
  EXPECT_LT(lo, 0.6f);
  EXPECT_GT(hi, 0.9f);
  EXPECT_FLOAT_EQ(ring->Rings[0]->GetColorScale().b, 0.0f) << "yellow";
  EXPECT_FALSE(ring->Rings[1]->GetRender());
  // This look hides the rings at the next Move but leaves the cursor node itself drawn. The null
  // look further down hides the node at once and drops its model.
  s->SetCursorType(BOARDCURSORTYPE_HAPPY, b->CursorModels[BOARDCURSORTYPE_HAPPY]);
  ring->Move(kFrame);
  for (JUX::OBJECT* r : ring->Rings) EXPECT_FALSE(r->GetRender());
  EXPECT_TRUE(ring->GetRender());
  s->SetCursorType(BOARDCURSORTYPE_NULL, nullptr);
  EXPECT_FALSE(ring->GetRender());
  EXPECT_EQ(ring->objModelPtr, nullptr);
}

// A square with nothing to move or show is passed by in its block's walk
// once it has settled, and walks again from the moment it is given a ring,
// an icon or a doormat.
TEST_F(BoardObjectsTest, AnEmptySquareIsPassedByUntilItIsGivenSomething) {
  BOARDSQUARE* s = Floor(8, 8);
  // The square is moved through its block and not directly, because the skip flag is honoured by
  // the parent's walk; calling the square's own Move would bypass what is tested.
  JUX::NODE* block = b->BoardSquareTreeParents[2][2];
  auto passedBy = [s] { return (s->GetNodeFlags() & JUX::NODEFLAG_NOMOVE) != 0; };
  // Exactly one frame: the square is visited once, finds nothing to do and marks itself to be
  // skipped.
  Run(block, kFrame);
  EXPECT_TRUE(passedBy());

  // Giving the ring must lift the skip flag itself. A skipped square gets no Move in which it
  // could notice the change, so the ring would stand still.
  s->SetCursorType(BOARDCURSORTYPE_NEUTRAL, b->CursorModels[BOARDCURSORTYPE_NEUTRAL]);
  ASSERT_NE(s->BoardCursor->Rings[0], nullptr);
  const float alpha = s->BoardCursor->Rings[0]->GetColorScaleAlpha();
  Run(block, 0.5f);
  EXPECT_NE(s->BoardCursor->Rings[0]->GetColorScaleAlpha(), alpha) << "the ring pulses in the block's walk";
  s->SetCursorType(BOARDCURSORTYPE_NULL, nullptr);
  Run(block, kFrame);
  EXPECT_TRUE(passedBy());

  s->SetType(BOARDSQUARETYPE_CREDIT, -1);
  s->SetValue(40);
  ASSERT_EQ(s->StartIconFlying(), 1);
  Run(block, 2.0f);
  EXPECT_EQ(s->GetIsDoneFlyingUp(), 1) << "the icon flew up in the block's walk";
  EXPECT_EQ(s->GetType(), BOARDSQUARETYPE_EMPTY);
  EXPECT_TRUE(passedBy()) << "settled again once its icon has gone";

  // The flag has to drop inside the call, before another walk. Taking the mat away again lets the
  // square settle on the following frame.
  s->SetDoorLastOpener(1, b->DoormatArray[1]);
  EXPECT_FALSE(passedBy());
  s->SetDoorLastOpener(-1, nullptr);
  Run(block, kFrame);
  EXPECT_TRUE(passedBy());
}

TEST_F(BoardObjectsTest, ArrowsChevronsAndNumber) {
  BOARDDIRARROW* arrow = b->DirectionCursors[1];
  ASSERT_NE(arrow->fsNumber, nullptr);
  arrow->SetState(BOARDDIRARROW::DIRARROWSTATE_ANIMATED);
  // Zero is a number to show, not a sign for no number.
  arrow->SetNumber(0);
  EXPECT_TRUE(arrow->fsNumber->GetRender());
  EXPECT_NE(std::string(arrow->fsNumber->GetText()).find('0'), std::string::npos);
  // The animation must carry the first chevron away from 0.5, its resting alpha in the plain
  // visible state.
  Run(arrow, 0.3f);
  EXPECT_NE(arrow->fltArrowAlphas[0], 0.5f);
  arrow->SetState(BOARDDIRARROW::DIRARROWSTATE_VISIBLE);
  EXPECT_FALSE(arrow->fsNumber->GetRender());
  // The number goes as soon as the state changes, but the chevrons take their resting alphas of
  // 0.5, 0 and 0 in the next Move.
  arrow->Move(kFrame);
  EXPECT_FLOAT_EQ(arrow->objArrows[0]->GetColorScaleAlpha(), 0.5f);
  EXPECT_FLOAT_EQ(arrow->objArrows[1]->GetColorScaleAlpha(), 0.0f);
  EXPECT_FLOAT_EQ(arrow->objArrows[2]->GetColorScaleAlpha(), 0.0f);
  arrow->SetState(BOARDDIRARROW::DIRARROWSTATE_NULL);
  EXPECT_FALSE(arrow->DirArrow->GetRender());
  EXPECT_FALSE(arrow->DirArrowShadow->GetRender());
}

TEST_F(BoardObjectsTest, IconEffectsEndWhenTheyShould) {
  // This icon hangs on no square. Init is called on it again for each kind, so it must also clear
  // what the last kind left behind.
  BOARDICON icon;
  icon.Init(BOARDICONTYPE_PORTHOLE, 1);
  const float speed = icon.acSpeed;
  icon.SetIconActive(1);
  icon.SetIconActive(1);
  EXPECT_FLOAT_EQ(icon.acSpeed, 2 * speed) << "doubled once";
  icon.SetIconActive(0);
  EXPECT_FLOAT_EQ(icon.acSpeed, speed);

  // Each pair of times brackets the moment the effect should end, with a few frames to spare on
  // both sides.
  const struct {
    BOARDICONTYPE type;
    float notYet, done;
  } effects[] = {{BOARDICONTYPE_DANGER_WATERSPOUT, 3.9f, 4.1f},
                 {BOARDICONTYPE_DANGER_WHIRLPOOL, 2.6f, 2.75f},
                 {BOARDICONTYPE_DANGER_TYPHOON, 2.9f, 3.1f}};
  for (const auto& e : effects) {
    icon.Init(e.type, -1);
    // The clock runs on from the first loop into the second, so the waterspout gets only the 0.2 s
    // between 3.9 and 4.1 there, not another 4.1 s.
    float t = 0;
    for (; t < e.notYet; t += kFrame) icon.Move(kFrame);
    EXPECT_EQ(icon.DangerEffectDone(), 0) << e.type;
    for (; t < e.done; t += kFrame) icon.Move(kFrame);
    EXPECT_EQ(icon.DangerEffectDone(), 1) << e.type;
  }
  icon.Init(BOARDICONTYPE_KUVO_DRUMSTICK, -1);
  EXPECT_EQ(icon.Mode, BOARDICONMODE_DROPPINGDOWN);
  Run(&icon, 1.3f);
  EXPECT_EQ(icon.Mode, BOARDICONMODE_DROPPINGDOWN);
  Run(&icon, 0.1f);
  EXPECT_EQ(icon.Mode, BOARDICONMODE_NORMAL);
}

// The dangers' particles in the board's particle manager, at their square:
// the spout's mist (200, at height 10) and the whirlpool's (200, at height
// 50) once each, as it comes into sight, and the fish tail's splash (50)
// as it dives and again as it lands.
TEST_F(BoardObjectsTest, TheDangersMistAndSplashSpawnAtTheirSquare) {
  b = MakeBoard(1);  // no scenery emitters share the pool
  ASSERT_NE(pBoardParticles, nullptr);
  struct Case {
    BOARDSQUARETYPE square;
    EMITTER_TYPE kind;
    std::vector<int> bursts;
    float height;  // -1: the square's own
  } cases[] = {{BOARDSQUARETYPE_DANGER_WATERSPOUT, WATERSPOUT_MIST, {200}, 10},
               {BOARDSQUARETYPE_DANGER_WHIRLPOOL, WHIRLPOOL_MIST, {200}, 50},
               {BOARDSQUARETYPE_DANGER_FISHTAIL, FISHTAIL_SPLASH, {50, 50}, -1}};
  // Takes a snapshot of the active list from its head, where new particles are put in.
  auto live = [] {
    std::vector<CLP_PARTICLE*> all;
    for (CLP_PARTICLE* p = pBoardParticles->pHeadActive; p; p = p->pNextParticle) all.push_back(p);
    return all;
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.kind);
    // Leftovers of the case before would take up room in the pool and blur the counts.
    pBoardParticles->KillAll();
    BOARDSQUARE* sq = Floor(7, 8);
    sq->SetType(k.square, -1);
    sq->ShowIcon(1);  // as the turn machine shows the danger it dealt
    b->Pose();        // where the icon stands, as the last frame drew it
    const JUX::VECTOR3 at = Board_SquarePosition(7, 8);
    BOARDICON* icon = sq->GetBoardIconPointer();
    std::vector<int> bursts;
    // The cap of 600 frames, ten seconds, turns an effect that never finishes into a failed check
    // instead of an endless loop.
    for (int f = 0; f < 600 && !icon->DangerEffectDone(); ++f) {
      const size_t before = live().size();
      icon->Move(kFrame);
      const std::vector<CLP_PARTICLE*> now = live();
      if (now.size() == before) continue;
      // A burst is the growth of the list over one icon move, and that many entries at the front
      // are the new particles.
      bursts.push_back(static_cast<int>(now.size() - before));
      for (size_t i = 0; i < now.size() - before; ++i) {
        const CLP_PARTICLE* p = now[i];  // the newest lead the list
        // The kind is recognised by its model and vertical acceleration, compared with the table
        // entry for that emitter type.
        EXPECT_EQ(p->Type.pModel, EParTypes[k.kind].pModel);
        EXPECT_EQ(p->vAccel.z, EParTypes[k.kind].vStartBaseAccel.z);
        EXPECT_LT(std::hypot(p->vPosition.x - at.x, p->vPosition.y - at.y), 90.0f);
        if (k.height >= 0) {
          EXPECT_NEAR(p->vPosition.z, k.height, 20.0f);
        }
      }
    }
    EXPECT_EQ(icon->DangerEffectDone(), 1);
    // Comparing the whole list checks the number of bursts as well as their sizes: the fish tail
    // must give 50 twice, not 100 at once.
    EXPECT_EQ(bursts, k.bursts);
    sq->SetType(BOARDSQUARETYPE_EMPTY, -1);
  }
  pBoardParticles->KillAll();
}

TEST_F(BoardObjectsTest, TheLostAndFoundShowsWhatThePotHolds) {
  gi_->LostAndFoundCredits = 0;
  // A favour slot holds -1 when empty. Filling slot 5 alone must put an object on the second bead
  // and on no other.
  gi_->LostAndFoundFavors[5] = 1;
  BOARDICON icon;
  icon.Init(BOARDICONTYPE_LOSTANDFOUND, -1);
  BILANDFINFO* info = icon.LostAndFoundInfo;
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->objObject[0], nullptr);
  EXPECT_NE(info->objObject[1], nullptr);
  EXPECT_EQ(info->objObject[2], nullptr);
  EXPECT_EQ(info->objObject[3], nullptr);
  gi_->LostAndFoundCredits = 1;
  // The icon reads the pot again as it moves, so one frame is enough for a new coin to appear or,
  // below, for a favour to go.
  icon.Move(kFrame);
  ASSERT_NE(info->objObject[3], nullptr);
  EXPECT_EQ(info->objBeads[3]->Child(), info->objObject[3]) << "the coin hangs on the fourth bead";
  gi_->LostAndFoundFavors[5] = -1;
  icon.Move(kFrame);
  EXPECT_EQ(info->objObject[1], nullptr);
}

TEST_F(BoardObjectsTest, APieceWalksItsPathToTheEnd) {
  DUDE* d = b->DudeManager->GetDude(0);
  ASSERT_NE(d->acDude, nullptr);
  const BOARDCOORDS from = b->CurDudeCoords[0];
  // The start square goes in first, then one step north (a row less) and one step east (a column
  // more).
  d->InitPath(BOARDDIR_NORTH);
  d->AddToPath(from);
  d->AddToPath({from.Row - 1, from.Col});
  d->AddToPath({from.Row - 1, from.Col + 1});
  d->AddToPath({from.Row - 1, from.Col});  // already on the path: ignored
  EXPECT_EQ(d->DudePath.NumSquares, 3);
  d->RunPath();
  EXPECT_EQ(d->GetIsDone(), 0);
  // Six seconds is ample for two steps. The piece must then stand exactly on the last square's
  // position, facing the way of its last step and not the north it was given at the start.
  Run(d, 6.0f);
  EXPECT_EQ(d->GetIsDone(), 1);
  const JUX::VECTOR3 at = d->Transform.GetTranslation();
  const JUX::VECTOR3 want = Board_SquarePosition(from.Row - 1, from.Col + 1);
  EXPECT_FLOAT_EQ(at.x, want.x);
  EXPECT_FLOAT_EQ(at.y, want.y);
  EXPECT_EQ(d->GetDirection(), BOARDDIR_EAST);
  // An iced piece at rest stands still, tinted blue.
  gi_->SetDudeLoseTurnIced(0);
  // The animation's clock is noted once the piece is iced and must not advance in half a second.
  // After the ice is cleared a single frame has to move it on.
  const float t = d->acDude->Time;
  Run(d, 0.5f);
  EXPECT_FLOAT_EQ(d->acDude->Time, t);
  EXPECT_FLOAT_EQ(d->objDude->GetColorScale().r, 0.5f);
  gi_->ClearDudeLoseTurn(0);
  d->Move(kFrame);
  EXPECT_GT(d->acDude->Time, t);
}

}  // namespace

namespace {

// Every emitter hanging anywhere under the node.
template <class F>
void ForEachEmitter(JUX::NODE* n, F&& f) {
  // Goes depth first through the children; the node itself isn't tested, and a null node gives no
  // calls. The sibling is read after the callback, so the callback must not free or move the node
  // it is handed.
  for (JUX::NODE* c = n ? n->Child() : nullptr; c; c = c->Sibling()) {
    if (auto* e = dynamic_cast<CLP_EMITTER*>(c)) f(e);  // the emitter has no record of its own
    ForEachEmitter(c, f);
  }
}

// Deck 0's fourth wall vents steam and deck 2's third wall sends up bubbles,
// each from a running emitter under its tile, and nothing else does; a
// typhoon's icon carries its own confetti. The emitters make particles as
// the board runs, yet leave the game's random sequence where it was.
TEST_F(BoardObjectsTest, TheScenerysAndTheTyphoonsEmittersRunUnderTheirModels) {
  struct Case {
    int deck;
    BOARDTILEMODEL wall;
    EMITTER_TYPE kind;
  };
  // The last case names no real wall: no tile has the model NUMBEROF, so any emitter found on deck
  // 1 counts as elsewhere.
  for (const Case& k : {Case{0, BOARDTILEMODEL_WALL4, STEAM}, Case{2, BOARDTILEMODEL_WALL2, PINEAPPLEBUBBLES},
                        Case{1, BOARDTILEMODEL_NUMBEROF, STEAM}}) {
    SCOPED_TRACE(k.deck);
    // From the first pass on, the fixture's b points to a freed board; this test works through d
    // alone.
    BOARDMANAGER* d = MakeBoard(k.deck);
    int walls = 0, emitters = 0, elsewhere = 0;
    for (int r = 0; r < g_NumBoardRows; ++r)
      for (int c = 0; c < g_NumBoardCols; ++c) {
        BOARDSQUARE* sq = d->BoardSquare[r][c];
        if (!sq || !sq->Tile) continue;
        const bool wall = sq->GetBoardTileModelIndex() == k.wall;
        walls += wall;
        ForEachEmitter(sq->Tile, [&](CLP_EMITTER* e) {
          (wall ? emitters : elsewhere) += 1;
          EXPECT_EQ(e->bActive, 1);
        });
      }
    if (k.wall == BOARDTILEMODEL_NUMBEROF) {
      EXPECT_EQ(elsewhere, 0) << "deck 1 has no scenery emitters";
      continue;
    }
    EXPECT_GT(walls, 0);
    EXPECT_EQ(emitters, walls) << "one emitter per wall of the kind";
    EXPECT_EQ(elsewhere, 0);
    // Seed 5 gives its first number here and is then set again. If anything draws from the game's
    // sequence in the 120 frames, the next number will differ from this one.
    const int seq = (JUX::RandomInit(5), JUX::Random(1000));
    JUX::RandomInit(5);
    int live = 0;
    for (int f = 0; f < 120; ++f) d->Move(kFrame);
    for (int r = 0; r < g_NumBoardRows; ++r)
      for (int c = 0; c < g_NumBoardCols; ++c)
        if (BOARDSQUARE* sq = d->BoardSquare[r][c]; sq && sq->Tile)
          ForEachEmitter(sq->Tile, [&](CLP_EMITTER* e) {
            // Emitters that share a manager count the same particles more than once, so the total
            // is good only for telling some from none.
            for (CLP_PARTICLE* p = e->pManager->pHeadActive; p; p = p->pNextParticle) ++live;
          });
    EXPECT_GT(live, 0) << "two seconds of the board make particles";
    EXPECT_EQ(JUX::Random(1000), seq) << "the scenery drew nothing from the game's sequence";
  }

  BOARDMANAGER* d = MakeBoard(0);
  BOARDSQUARE* sq = d->BoardSquare[7][8];
  sq->SetType(BOARDSQUARETYPE_DANGER_TYPHOON, -1);
  int confetti = 0;
  ForEachEmitter(sq->GetBoardIconPointer(), [&](CLP_EMITTER*) { ++confetti; });
  EXPECT_EQ(confetti, 1) << "the typhoon's icon carries its emitter";
  sq->SetType(BOARDSQUARETYPE_EMPTY, -1);
  // The callback adds to the count, so it must start from zero again for the emptied square.
  confetti = 0;
  ForEachEmitter(sq->GetBoardIconPointer(), [&](CLP_EMITTER*) { ++confetti; });
  EXPECT_EQ(confetti, 0) << "and it goes with the icon";
}

}  // namespace
