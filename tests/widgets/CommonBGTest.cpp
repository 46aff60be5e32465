// The instruction backdrop: its door per deck, the prize on the door, the
// marquee's chasing bulbs, the sponsor, and the door opening into play.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "CommonLib/CL_CommonBG.h"
#include "CommonLib/CL_DataMinigames.h"
#include "CommonLib/CL_DataStringIds.h"
#include "CommonLib/CL_DataStrings.h"
#include "CommonLib/CL_FontManager.h"
#include "CommonLib/CL_Helpers.h"
#include "CommonLib/CL_HudCards.h"
#include "Vorl3d/Vorl3d/Hash.h"
#include "Vorl3d/Vorl3d/Light.h"
#include "Vorl3d/Vorl3d/Viewport.h"
#include "tests/widgets/WidgetWorld.h"
#include "tools/model/ModelWriter.h"
#include "tools/vrq/VrqWriter.h"

namespace {

using widgettest::kFrame;

// Gives each test a fresh backdrop over a game state put back to known values. The tests set the
// minigame and prize in the global game info, call Init, and then read the backdrop's public
// members and the two instruction viewport slots. Because Init takes the prize from the game info
// and not from its arguments, those setters have to run before it.
class CommonBG : public ::testing::Test {
 protected:
  // Boot comes first because the game info pointer is read straight after it. The state is reset
  // here because the tests change the global game info and do not put it back themselves.
  void SetUp() override {
    widgettest::Boot();
    gi_ = CL_GameInfo;
    gi_->SetPlayState(PLAYSTATE_BOARDGAME);
    gi_->SetCurMinigame(MINIGAMEINDEX_NULL);
    gi_->SetCurTrinketID(-1);
    gi_->SetCurTrinketColor(0);
    gi_->SetPauseNotAllowed(0);
    // Player p gets character p and an empty inventory. The sponsor test counts on the players
    // holding the lowest character numbers, and the prize test counts on nobody owning the favour
    // at the start.
    for (int p = 0; p < GAMEINFO_NUMPLAYERS; ++p) {
      gi_->SetCharIx(p, static_cast<CHARIX>(p));
      gi_->GetDudeInventory(p)->Reset();
    }
    bg_.reset(new CL_COMMONBG);
  }
  void TearDown() override { bg_.reset(); }

  static std::string Text(CL_SHADOWFONTSTRING* s) { return s && s->GetText() ? s->GetText() : ""; }
  // Tries the node as an OBJECT first and otherwise casts it to a shadow font string without a
  // check, so only those two kinds of node, and no null, may be passed.
  static JUX::VECTOR3 At(JUX::NODE* n) {
    if (auto* o = JUX::DynamicCast<JUX::OBJECT>(n)) return o->Transform.GetTranslation();
    return static_cast<CL_SHADOWFONTSTRING*>(n)->Transform.GetTranslation();
  }
  // Looks only at the slot root's direct children, and one level below those that are instance
  // wrappers. The node is compared by address and not followed, so even a pointer to a node that
  // was replaced can be asked about.
  static bool InSlot(int slot, JUX::NODE* n) {
    // A loaded model hangs in the tree through an instance wrapper.
    for (JUX::NODE* c = CL_ViewportManager->ViewportRootArray[slot]->Child(); c; c = c->Sibling())
      if (c == n || ((c->GetNodeFlags() & JUX::NODEFLAG_INSTANCE) && c->Child() == n)) return true;
    return false;
  }
  static bool Enabled(int slot) { return CL_ViewportManager->GetViewportEnabled(slot) != 0; }

  CL_GAMEINFO* gi_ = nullptr;
  std::unique_ptr<CL_COMMONBG> bg_;
};

TEST_F(CommonBG, BuildsTheMarqueeBoxesAndTextsInTheFlatSlot) {
  CL_COMMONBG& bg = *bg_;
  EXPECT_TRUE(InSlot(VIEWPORTSLOT_INSTRUCTIONS2D, &bg));
  EXPECT_FALSE(Enabled(VIEWPORTSLOT_INSTRUCTIONS3D));
  EXPECT_FALSE(Enabled(VIEWPORTSLOT_INSTRUCTIONS2D));
  EXPECT_TRUE(bg.Viewport2dPtr->Flags & JUX::VIEWPORT_ORTHO);
  EXPECT_FALSE(bg.Viewport3dPtr->Flags & JUX::VIEWPORT_ORTHO);
  EXPECT_EQ(bg.DoorDeck, COMMONBG_NOTLOADED);
  EXPECT_EQ(bg.DoorColor, COMMONBG_NOTLOADED);
  EXPECT_EQ(bg.BGDoor, nullptr);

  ASSERT_NE(bg.Marquis, nullptr);
  EXPECT_EQ(At(bg.Marquis), JUX::VECTOR3(-54, 148, 0));
  // The bulb places are filled from index 0 without gaps, and the entry just past the used count
  // stays null.
  for (int i = 0; i < COMMONBG_NUMBULBSUSED; ++i) {
    ASSERT_NE(bg.BulbBeads[i], nullptr) << i;
    EXPECT_EQ(bg.BulbBeads[i]->GetNumChildren(), 1) << "the shared bulb hangs at place " << i;
  }
  EXPECT_EQ(bg.BulbBeads[COMMONBG_NUMBULBSUSED], nullptr);
  for (int i = 0; i < 3; ++i) EXPECT_NE(bg.TextureAnims[i].GetObjectPtr(), nullptr) << i;
  EXPECT_EQ(bg.TextureAnims[2].GetObjectPtr(), bg.objCoinBG);
  EXPECT_FLOAT_EQ(bg.TextureAnims[0].Speed, 2.57f);
  EXPECT_NEAR(At(bg.TextureAnims[0].GetObjectPtr()).x, -129.103f, 1e-3f);
  EXPECT_NEAR(At(bg.TextureAnims[1].GetObjectPtr()).y, 153.382f, 1e-3f);

  const float boxes[4][2] = {{-220, -72}, {-73, -62}, {73, -62}, {220, -72}};
  for (int i = 0; i < 4; ++i) {
    ASSERT_NE(bg.Boxes[i], nullptr);
    EXPECT_EQ(At(bg.Boxes[i]), JUX::VECTOR3(boxes[i][0], boxes[i][1], 0));
    EXPECT_FALSE(bg.Boxes[i]->GetRender());
  }
  // The hex escape ends at '<' because that is not a hex digit. A letter from A to F or a digit
  // placed directly after \x0C would be swallowed into the escape.
  EXPECT_EQ(Text(bg.fsPresents), "\x0C<F2>presents");
  EXPECT_EQ(At(bg.fsPresents), JUX::VECTOR3(-136, 150, 0));
  EXPECT_EQ(At(bg.fsTitle), JUX::VECTOR3(-77, 116, 0));
  // The first element of an unrotated transform is its x scale, which is how these tests read the
  // size of a text or model.
  EXPECT_FLOAT_EQ(bg.fsTitle->Transform.m[0].x, 0.75f);
  EXPECT_TRUE(bg.fsTitle->boolTitleCycle);
  EXPECT_FLOAT_EQ(bg.fsSponsorName->Transform.m[0].x, 0.67f);
  EXPECT_EQ(At(bg.fsFavorOwner), JUX::VECTOR3(202, 109, 0));
  EXPECT_EQ(bg.fsText->TextBufferSize, 2048);
  ASSERT_NE(bg.GetHudCardQuad(), nullptr);
  EXPECT_FALSE(bg.GetHudCardQuad()->GetRender());
}

TEST_F(CommonBG, InitLoadsTheDoorOnlyWhenTheDeckChanges) {
  CL_COMMONBG& bg = *bg_;
  testing::internal::CaptureStderr();
  // The second argument is the door's colour and the third its deck. Deck -1 is a real door that
  // loads like the others, so the not-loaded mark is a separate state from it.
  bg.Init(MINIGAMEINDEX_NULL, -1, -1);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  ASSERT_NE(bg.BGDoor, nullptr);
  ASSERT_NE(bg.acBGDoor, nullptr);
  EXPECT_EQ(bg.DoorDeck, -1);
  EXPECT_EQ(bg.DoorGMemNum, 256);
  EXPECT_TRUE(InSlot(VIEWPORTSLOT_INSTRUCTIONS3D, bg.BGDoor));
  EXPECT_TRUE(Enabled(VIEWPORTSLOT_INSTRUCTIONS3D));
  EXPECT_TRUE(Enabled(VIEWPORTSLOT_INSTRUCTIONS2D));
  EXPECT_TRUE(bg.GetRender());
  EXPECT_GT(bg.fltDoorEndTime, bg.fltDoorStartTime);

  JUX::NODE* door = bg.BGDoor;
  // The read counter shows whether the disc was touched: a new colour on the same deck must reuse
  // the loaded door and leave the count as it was.
  const int reads = SdkDvdReadCount();
  bg.Init(MINIGAMEINDEX_NULL, 1, -1);
  EXPECT_EQ(bg.BGDoor, door);
  EXPECT_EQ(SdkDvdReadCount(), reads) << "the same deck reads nothing";
  EXPECT_EQ(bg.DoorColor, 1);

  for (int deck = 0; deck < 5; ++deck) {
    bg.Init(MINIGAMEINDEX_NULL, deck % 3, deck);
    ASSERT_NE(bg.BGDoor, nullptr) << deck;
    EXPECT_EQ(bg.DoorDeck, deck);
    // Decks 0 to 4 give 3840, 4096, 4352, 4608 and 4864. Deck -1 does not follow this formula,
    // which would give 3584; it uses 256, as checked above.
    EXPECT_EQ(bg.DoorGMemNum, deck * 256 + 3840);
    EXPECT_TRUE(InSlot(VIEWPORTSLOT_INSTRUCTIONS3D, bg.BGDoor));
  }
  EXPECT_FALSE(InSlot(VIEWPORTSLOT_INSTRUCTIONS3D, door)) << "the old door left the slot";
  bg.FreeTheDoor();
  EXPECT_EQ(bg.BGDoor, nullptr);
  EXPECT_EQ(bg.DoorDeck, COMMONBG_NOTLOADED);
}

TEST_F(CommonBG, DoorTakesItsColourAndTheSceneItsCameraAndLights) {
  CL_COMMONBG& bg = *bg_;
  bg.Init(MINIGAMEINDEX_NULL, 2, 1);
  const JUX::VECTOR4 blue = GetDoorColorVector(2);
  // The door has two coloured leaves, and both must take the colour or the halves would differ.
  for (const char* leaf : {"DOOR", "DOOR1"}) {
    auto* o = JUX::DynamicCast<JUX::OBJECT>(bg.BGDoor->FindName(leaf));
    ASSERT_NE(o, nullptr) << leaf;
    EXPECT_EQ(o->GetColorScale(), blue) << leaf;
  }
  JUX::CAMERA* cam = CL_ViewportManager->GetViewportCamera(VIEWPORTSLOT_INSTRUCTIONS3D);
  // Position and LookVector differ only in y, the axis along which the camera later flies through
  // the door from this same -15.5.
  EXPECT_EQ(cam->Position, JUX::VECTOR3(0, -15.5f, 35.5f));
  EXPECT_EQ(cam->LookVector, JUX::VECTOR3(0, 284.3f, 35.5f));
  EXPECT_FLOAT_EQ(bg.Viewport3dPtr->FOV, 1.5f);
  EXPECT_EQ(JUX::gLight.Ambient, JUX::VECTOR4(0.45f, 0.45f, 0.45f, 1));
  EXPECT_EQ(gi_->NumLights, 2);
  EXPECT_EQ(JUX::gLight.NumLights, 2u);
  // Coloured again for another door: the last colour wins.
  bg.Init(MINIGAMEINDEX_NULL, 0, 1);
  EXPECT_EQ(JUX::DynamicCast<JUX::OBJECT>(bg.BGDoor->FindName("DOOR"))->GetColorScale(), GetDoorColorVector(0));
  // Still 2 after a second Init: the lights are set up anew and not added to those of the previous
  // call.
  EXPECT_EQ(gi_->NumLights, 2);
}

TEST_F(CommonBG, MinigamesOnlyShowsTheIconAndNoPrize) {
  gi_->SetPlayState(PLAYSTATE_MINIGAMES);
  gi_->SetCurMinigame(static_cast<MINIGAMEINDEX>(4));
  gi_->SetCurTrinketID(3);  // ignored outside a board game
  CL_COMMONBG& bg = *bg_;
  bg.Init(static_cast<MINIGAMEINDEX>(4), -1, -1);
  EXPECT_FALSE(bg.fsFirstPrize->GetRender());
  EXPECT_FALSE(bg.fsFavorOwner->GetRender());
  EXPECT_EQ(bg.objFavor, nullptr);
  EXPECT_EQ(bg.objFavorParent, nullptr);
  ASSERT_NE(bg.objMGIcon, nullptr);
  ASSERT_NE(bg.objMGIconParent, nullptr);
  EXPECT_TRUE(InSlot(VIEWPORTSLOT_INSTRUCTIONS3D, bg.objMGIconParent));
  // The loaded icon is recognised by its name hash, made from the archive name and the member
  // number, so the test needs no pointer to the asset.
  EXPECT_EQ(bg.objMGIcon->NameHash, JUX::MakeNameHash(("BCommon" + std::to_string(BCOMMON_COMMON_BICMG04)).c_str()));
  EXPECT_FLOAT_EQ(bg.objMGIconParent->Transform.m[0].x, 0.1f);
  // The door model carries named places for what hangs on it. The icon is set relative to
  // d_mini_icon, so the expected position is read from the loaded door plus a fixed offset.
  JUX::VECTOR3 place = JUX::DynamicCast<JUX::OBJECT>(bg.BGDoor->FindName("d_mini_icon"))->Transform.GetTranslation();
  EXPECT_NEAR(At(bg.objMGIconParent).x, place.x + 0.352f, 1e-4f);
  EXPECT_NEAR(At(bg.objMGIconParent).z, place.z - 2.8f, 1e-4f);
  // The minigame's own sponsor and coin.
  EXPECT_EQ(Text(bg.fsSponsorName), Data_GetDataTextString(Data_GetMinigameSponsor(4)));
  ASSERT_NE(bg.objCurCoin, nullptr);
  EXPECT_EQ(At(bg.objCurCoin), JUX::VECTOR3(-254, 166, 0));
}

TEST_F(CommonBG, BoardGamePrizeNamesTheFavoursHolder) {
  gi_->SetCurMinigame(static_cast<MINIGAMEINDEX>(7));
  gi_->SetCurTrinketID(12);
  gi_->SetCurTrinketColor(1);
  CL_COMMONBG& bg = *bg_;
  bg.Init(static_cast<MINIGAMEINDEX>(7), 1, 0);
  EXPECT_TRUE(bg.fsFirstPrize->GetRender());
  EXPECT_EQ(Text(bg.fsFirstPrize), "1st Prize!");
  EXPECT_TRUE(bg.fsFavorOwner->GetRender());
  EXPECT_EQ(Text(bg.fsFavorOwner), "\x0C<F2> ") << "held by nobody: an empty owner line";
  ASSERT_NE(bg.acFavor, nullptr);
  EXPECT_EQ(bg.objFavor, bg.acFavor);
  EXPECT_GT(bg.FavorAnimEndTime, 0.0f);
  ASSERT_NE(bg.objFavorParent, nullptr);
  EXPECT_FLOAT_EQ(bg.objFavorParent->Transform.m[0].x, 0.14f);
  JUX::VECTOR3 place = JUX::DynamicCast<JUX::OBJECT>(bg.BGDoor->FindName("d_favor"))->Transform.GetTranslation();
  EXPECT_NEAR(At(bg.objFavorParent).x, place.x - 2.7f, 1e-4f);
  EXPECT_NEAR(At(bg.objFavorParent).z, place.z - 2.0f, 1e-4f);

  // Player 2 holds it now.
  gi_->GetDudeInventory(2)->AddTrinket(12, 1);
  // The holder is looked up during Init, so the text follows a change of inventory only after
  // another call. The trinket added matches both the number and the colour set as the current
  // prize.
  bg.Init(static_cast<MINIGAMEINDEX>(7), 1, 0);
  EXPECT_EQ(Text(bg.fsFavorOwner), std::string("\x0C<F2>") + gi_->GetCharacterName(gi_->GetCharIx(2)) + "'s!");

  // The favour turns at half speed and loops on its track.
  const float end = bg.FavorAnimEndTime;
  // At half speed this run moves the track on by end + 0.25, enough to pass the end once. With an
  // end of 2.0 it lasts 4.5 s and advances 2.25, which wraps to 0.25.
  widgettest::Run(bg_.get(), end * 2 + 0.5f);
  EXPECT_GE(bg.acFavor->GetTime(), 0.0f);
  EXPECT_LT(bg.acFavor->GetTime(), end);

  // No favour at stake: the wildcard icon and no prize line.
  gi_->SetCurTrinketID(-1);
  bg.Init(static_cast<MINIGAMEINDEX>(7), 1, 0);
  EXPECT_EQ(bg.objFavor, nullptr);
  EXPECT_FALSE(bg.fsFirstPrize->GetRender());
  ASSERT_NE(bg.objMGIcon, nullptr);
  EXPECT_EQ(bg.objMGIcon->NameHash, JUX::MakeNameHash(("BCommon" + std::to_string(BCOMMON_COMMON_BICMG30)).c_str()));
}

TEST_F(CommonBG, NobodysCharacterSponsorsTheBoardsOwnShow) {
  // The sponsor may differ from one Init to the next, so one round could pass by luck; eight give
  // a wrong choice more chances to show.
  for (int round = 0; round < 8; ++round) {
    bg_->Init(MINIGAMEINDEX_NULL, -1, -1);
    const std::string sponsor = Text(bg_->fsSponsorName);
    // Turns the shown name back into a character number. It stays -1 if no name matches, which
    // fails the check below just as a player's character would.
    int who = -1;
    for (int c = 0; c < CHARIX_NUMBEROF; ++c)
      if (sponsor == gi_->GetCharacterName(c)) who = c;
    ASSERT_GE(who, 4) << sponsor << ": players play characters 0 to 3";
    ASSERT_NE(bg_->objCurCoin, nullptr);
    // The coin asset sits two levels below objCurCoin. It is found by adding the character number
    // to the first coin's id, so the coin ids have to stay consecutive and in character order.
    EXPECT_EQ(bg_->objCurCoin->Child()->Child(), CL_AssetManager->GetAssetObjectDirect(static_cast<BCOMMON>(BCOMMON_COMMON_COIN00 + who)));
  }
}

TEST_F(CommonBG, BulbsChaseEveryThirdSixStepsASecond) {
  bg_->Init(MINIGAMEINDEX_NULL, -1, -1);
  // A texture offset of 0 shows a bulb lit and 0.99 shows it dark.
  auto lit = [&](int i) { return bg_->BulbBeads[i]->GetTextureMatrixZOffset() == 0.0f; };
  const float dt = 1.0f / 120;
  for (int f = 1; f <= 84; ++f) {
    bg_->Move(dt);
    const float t = f * dt;
    // k is the chase step, 20 frames long: at 0.1 s it is 0 and bulb 0 is lit, at 0.2 s it is 1
    // and bulb 2 is lit, at 0.4 s it is 2 and bulb 1 is lit. The light therefore runs towards
    // lower indices.
    const int k = static_cast<int>(std::fmod(t * 6.0f + 1e-4f, 3.0f));
    // Bulb 0 is lit for the first sixth of a second, dark until half a second, then lit again.
    if (std::fabs(t * 6.0f - std::round(t * 6.0f)) < 0.02f) continue;
    EXPECT_EQ(lit(0), k == 0) << t;
    EXPECT_EQ(lit(1), k == 2) << t;
    EXPECT_FLOAT_EQ(bg_->BulbBeads[2]->GetTextureMatrixZOffset(), k == 1 ? 0.0f : 0.99f) << t;
  }
}

TEST_F(CommonBG, DoorOpensThenTheCameraFliesThrough) {
  gi_->SetCurMinigame(static_cast<MINIGAMEINDEX>(2));
  gi_->SetCurTrinketID(5);
  CL_COMMONBG& bg = *bg_;
  bg.Init(static_cast<MINIGAMEINDEX>(2), 0, 2);
  ASSERT_NE(bg.objFavorParent, nullptr);
  EXPECT_FALSE(bg.IsDoorOpening());
  // Starting the opening hides the flat backdrop, the prize and the icon at once and forbids
  // pausing, so that only the door is left to watch.
  bg.StartDoorOpen();
  EXPECT_TRUE(bg.IsDoorOpening());
  EXPECT_TRUE(bg.WaitForDoor);
  EXPECT_EQ(gi_->GetPauseNotAllowed(), 1);
  EXPECT_FALSE(bg.GetRender());
  EXPECT_FALSE(bg.objFavorParent->GetRender());
  EXPECT_FALSE(bg.objMGIconParent->GetRender());

  // The track at a twentieth of real time.
  const float opening = (bg.fltDoorEndTime - bg.fltDoorStartTime) / 0.05f;
  // Stops 0.1 s before the expected end of the opening, then runs to 0.1 s after it, which pins
  // the change of mode to that short span.
  widgettest::Run(&bg, opening - 0.1f);
  EXPECT_EQ(bg.DoorMode, DOORMODE_OPENING);
  widgettest::Run(&bg, 0.2f);
  EXPECT_EQ(bg.DoorMode, DOORMODE_CAMERAIN);
  EXPECT_FLOAT_EQ(bg.acBGDoor->GetTime(), bg.fltDoorEndTime - 0.001f);

  // From -15.5 to past 32 at 20 a second.
  JUX::CAMERA* cam = CL_ViewportManager->GetViewportCamera(VIEWPORTSLOT_INSTRUCTIONS3D);
  // The flight covers 47.5 units, about 2.4 s. With the 0.1 s already flown, this run reaches
  // about -15.5 + 2.3 * 20 = 30.5, still short of 32; the next 0.2 s brings it to about 34.5 and
  // finishes it.
  widgettest::Run(&bg, 2.2f);
  EXPECT_FALSE(bg.IsDoorDone());
  EXPECT_GT(cam->Position.y, 28.0f);
  widgettest::Run(&bg, 0.2f);
  EXPECT_TRUE(bg.IsDoorDone());
  EXPECT_FALSE(bg.IsDoorOpening());
  EXPECT_FALSE(bg.WaitForDoor);

  // Leaving: the prize and the coin go, both slots switch off.
  bg.Stop();
  EXPECT_EQ(bg.objFavorParent, nullptr);
  EXPECT_EQ(bg.objMGIconParent, nullptr);
  EXPECT_EQ(bg.objCurCoin, nullptr);
  EXPECT_FALSE(Enabled(VIEWPORTSLOT_INSTRUCTIONS3D));
  EXPECT_FALSE(Enabled(VIEWPORTSLOT_INSTRUCTIONS2D));
  // The next screen starts from a shut door.
  bg.Init(static_cast<MINIGAMEINDEX>(2), 0, 2);
  // Init has to clear the done state, rewind the door's track and pull the camera back, or the
  // next screen would begin with the door already passed.
  EXPECT_FALSE(bg.IsDoorDone());
  EXPECT_FLOAT_EQ(bg.acBGDoor->GetTime(), bg.fltDoorStartTime);
  EXPECT_EQ(cam->Position.y, -15.5f);
}

TEST_F(CommonBG, BuyPointsShowsTheBoxesAndFixTextPlacesTheText) {
  bg_->Init(MINIGAMEINDEX_NULL, -1, -1);
  EXPECT_FALSE(bg_->fsText->GetRender());
  EXPECT_TRUE(bg_->GetHudCardQuad()->GetRender());
  bg_->ShowHudCardQuad(0);
  EXPECT_FALSE(bg_->GetHudCardQuad()->GetRender());
  bg_->SetBuyPoints();
  EXPECT_TRUE(bg_->GetHudCardQuad()->GetRender());
  for (JUX::OBJECT* box : bg_->Boxes) EXPECT_TRUE(box->GetRender());
  // Box 1 belongs to player 1 and takes the colour of that player's character; only the first
  // colour component is compared.
  const JUX::VECTOR3 colour = GetCharacterColor(gi_->GetCharIx(1));
  EXPECT_FLOAT_EQ(bg_->Boxes[1]->GetColorScale().x, colour.x);
  bg_->FixText();
  EXPECT_TRUE(bg_->fsText->GetRender());
  EXPECT_EQ(At(bg_->fsText), JUX::VECTOR3(0, 77, 0));
  EXPECT_FLOAT_EQ(bg_->fsText->Transform.m[0].x, 0.9f);
}

// A door archive without the door, and a door without its named places: the
// backdrop reports the first and goes without door, favour and icon.
TEST_F(CommonBG, MissingDoorOrPlacesAreReportedNotDereferenced) {
  using namespace mdl;
  gi_->SetCurMinigame(static_cast<MINIGAMEINDEX>(1));
  gi_->SetCurTrinketID(2);
  // Builds a door archive of two groups that both hold the material list. The door, when wanted,
  // goes into the second group as a plain mesh with no animation and none of the named places.
  auto archive = [](bool withDoor) {
    std::vector<vrq::Group> groups(2);
    MaterialListDef list;
    list.name = "BrokenDoor";
    list.materials = {{"Plain", {LayerDef{}}}};
    for (auto& g : groups) {
      vrq::Member m;
      m.type = 11;
      m.packing = vrq::Packing::Chunked;  // stream members are read in chunks
      m.data = WriteMaterialList(list);
      g.members.push_back(m);
    }
    if (withDoor) {
      vrq::Member m;
      m.type = 11;
      m.packing = vrq::Packing::Chunked;  // stream members are read in chunks
      NodeDef door = Object("PlainDoor");
      door.children = {Mesh(Quad(0, 0, 0, 10, 0))};
      m.data = WriteModel("BrokenDoor", door);
      groups[1].members.push_back(m);
    }
    std::vector<uint8_t> out;
    vrq::WriteArchive(groups, vrq::Layout{}, &out);
    return out;
  };
  for (bool withDoor : {false, true}) {
    SCOPED_TRACE(withDoor);
    bg_.reset();  // one backdrop at a time: a new one takes over both slots
    bg_.reset(new CL_COMMONBG);
    // The replacement archive must be in place before Init, which is what reads the door.
    widgettest::ServeFromMemory("BShell.vrq", archive(withDoor));
    testing::internal::CaptureStderr();
    bg_->Init(static_cast<MINIGAMEINDEX>(1), 0, -1);
    const std::string report = testing::internal::GetCapturedStderr();
    EXPECT_EQ(bg_->BGDoor != nullptr, withDoor);
    // The report must mention the door exactly when it is absent: a door that merely lacks its
    // places is not reported as missing.
    EXPECT_EQ(report.find("the door") != std::string::npos, !withDoor) << report;
    EXPECT_EQ(bg_->acBGDoor, nullptr);
    EXPECT_EQ(bg_->objFavorParent, nullptr);
    EXPECT_EQ(bg_->objMGIconParent, nullptr);
    EXPECT_EQ(bg_->objFavor, nullptr);
    // The prize line depends on a favour being at stake, not on its model having a place to hang.
    EXPECT_TRUE(bg_->fsFirstPrize->GetRender());
    // Without an animation the opening goes straight to the camera.
    bg_->StartDoorOpen();
    // With no track to play, 3 s is more than the roughly 2.4 s of the camera's flight.
    widgettest::Run(bg_.get(), 3.0f);
    EXPECT_TRUE(bg_->IsDoorDone());
  }
  widgettest::Restore("BShell.vrq");
}

}  // namespace
