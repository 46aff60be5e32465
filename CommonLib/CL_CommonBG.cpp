/*
 * Shows the backdrop for instructions, buying points and auctions: a 3D door in one viewport and a
 * flat layer with marquee, texts, coin and player cards in another. The constructor builds the
 * flat parts once; Init prepares a showing, loading a door only when the deck changes and
 * replacing the favour, icon and coin. StartDoorOpen hands over to Move, which plays the door's
 * track, drives the camera through and sets DoorDone. Stop frees what hung on the door and turns
 * both viewports off, but keeps the door for the next Init.
 */
#include "CommonLib/CL_CommonBG.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "CommonLib/CL_AssetManager.h"
#include "CommonLib/CL_AudioManager.h"
#include "CommonLib/CL_DataMinigames.h"
#include "CommonLib/CL_DataStringIds.h"
#include "CommonLib/CL_DataStrings.h"
#include "CommonLib/CL_FileLoader.h"
#include "CommonLib/CL_FontManager.h"
#include "CommonLib/CL_GameInfo.h"
#include "CommonLib/CL_Helpers.h"
#include "CommonLib/CL_HudCards.h"
#include "CommonLib/CL_ViewportManager.h"
#include "Vorl3d/Vorl3d/Camera.h"
#include "Vorl3d/Vorl3d/Hash.h"
#include "Vorl3d/Vorl3d/Light.h"
#include "Vorl3d/Vorl3d/MaterialList.h"
#include "Vorl3d/Vorl3d/Model.h"
#include "Vorl3d/Vorl3d/Random.h"
#include "Vorl3d/Vorl3d/Rtti.h"
#include "Vorl3d/Vorl3d/VORLLib.h"
#include "Vorl3d/Vorl3d/Viewport.h"
#include "Vrq/GCN/VrqDescriptors.h"

CL_COMMONBG* CL_CommonBG = nullptr;

namespace {

constexpr float kDegrees = 0.017453292f;
constexpr float kTwoPi = 6.2831853f;
// Taken from the distance between two ids, so the coins must stay consecutive and end right before
// BCOMMON_COMMON_COINBG.
constexpr int kNumCoins = BCOMMON_COMMON_COINBG - BCOMMON_COMMON_COIN00;

// The marquee's bulbs are its nodes Dummy34 to Dummy95.
constexpr int kFirstBulbNode = 34;

// The four players' bid boxes, as the buy-points screen lays them out.
const float BoxPositionTable[4][2] = {{-220.0f, -72.0f}, {-73.0f, -62.0f}, {73.0f, -62.0f}, {220.0f, -72.0f}};

// Seen from just in front of the door, level with its middle.
const JUX::VECTOR3 kCameraStart(0.0f, -15.5f, 35.5f);
// Has the same x and z as the start, so the view stays straight along y while Move advances the
// camera.
const JUX::VECTOR3 kCameraTarget(0.0f, 284.3f, 35.5f);
constexpr float kCameraFOV = 1.5f;
constexpr float kCameraInSpeed = 20.0f;  // units per second through the door
// The y at which the drive through the door ends. From -15.5 at 20 units a second that is 47.5 /
// 20, about 2.4 seconds.
constexpr float kCameraInEnd = 32.0f;
// The door's track is played at a twentieth of real time.
constexpr float kDoorOpenRate = 0.05f;
constexpr float kFavorAnimRate = 0.5f;
constexpr float kBulbChaseRate = 6.0f;  // steps per second
constexpr float kBulbLit = 0.0f;        // texture frames of a bulb
constexpr float kBulbDark = 0.99f;

// Menus' door: one archive group; the decks' doors: group 15 + deck of the board archive.
constexpr unsigned short kShellDoorGroup = 256;
// Deck 2 gives 2 * 256 + 3840 = 4352, which is 17 * 256, the group 15 + 2.
constexpr unsigned short kBoardDoorGroupBase = 3840;

JUX::OBJECT* AssetObject(BCOMMON id) { return CL_AssetManager ? CL_AssetManager->GetAssetObject(id) : nullptr; }

CL_SHADOWFONTSTRING* NewText(JUX::NODE* parent, int size, float x, float y, float scale) {
  CL_SHADOWFONTSTRING* s = CL_GameInfo ? CL_GameInfo->CreateShadowFontString(size, nullptr) : nullptr;
  if (!s) return nullptr;
  s->Transform.SetIdentity();
  s->Transform.Scale(scale);
  s->Transform.SetTranslation(x, y, 0.0f);
  *parent += s;
  return s;
}

void Show(JUX::NODE* n, int on) {
  if (n) n->SetRender(on);
}

// Takes a holder out of whatever tree holds it and destroys it.
void DropFromSlot(int slot, JUX::OBJECT*& obj) {
  if (!obj) return;
  // The object leaves the scenegraph before it is destroyed, so the viewport is not left with a
  // dead node. Clearing the caller's pointer makes a second call do nothing.
  if (CL_ViewportManager) CL_ViewportManager->RemoveFromViewportScenegraph(slot, obj);
  obj->Delete();
  obj = nullptr;
}

// The counterpart of DropFromSlot for an object that hangs on a node instead of directly in a
// viewport.
void DropChild(JUX::NODE* parent, JUX::OBJECT*& obj) {
  if (!obj) return;
  *parent -= obj;
  obj->Delete();
  obj = nullptr;
}

// The position of the node with that name hash below node, in the space
// above node: the transforms of the objects on the way down are composed.
// False when there is none.
bool FindNodePosition(JUX::NODE* node, unsigned int hash, const JUX::MATRIX& above, JUX::VECTOR3* out) {
  JUX::MATRIX here = above;
  // Only an OBJECT contributes a transform; other nodes pass the space above them on to their
  // children unchanged.
  if (auto* obj = JUX::DynamicCast<JUX::OBJECT>(node)) {
    here = obj->Transform * above;
    if (obj->NameHash == hash) {
      *out = here.GetTranslation();
      return true;
    }
  }
  // The search goes depth first and stops at the first match, so of two nodes with the same name
  // the earlier in the tree wins.
  for (JUX::NODE* c = node->Child(); c; c = c->Sibling())
    if (FindNodePosition(c, hash, here, out)) return true;
  return false;
}

bool FindNodePosition(JUX::NODE* root, const char* name, JUX::VECTOR3* out) {
  return root && FindNodePosition(root, JUX::MakeNameHash(name), JUX::MATRIX::Identity(), out);
}

// The named node below root (root's siblings are not searched).
JUX::NODE* FindBelow(JUX::NODE* root, const char* name) {
  if (!root) return nullptr;
  const unsigned int hash = JUX::MakeNameHash(name);
  if (auto* obj = JUX::DynamicCast<JUX::OBJECT>(root); obj && obj->NameHash == hash) return root;
  return root->Child() ? root->Child()->FindNameHash(hash, name) : nullptr;
}

JUX::ANIMCONTROL* FindAnimControl(JUX::NODE* root) {
  if (!root) return nullptr;
  // The callback returns a node only when it is an ANIMCONTROL, which is what makes the
  // static_cast valid.
  return static_cast<JUX::ANIMCONTROL*>(root->Traverse(
      [](JUX::NODE* n, void*) -> JUX::NODE* { return JUX::DynamicCast<JUX::ANIMCONTROL>(n); }, nullptr));
}

// Prints a table text that holds one "%s" with the name in its place; the
// table's text is never handed to printf as a format.
void PrintWithName(CL_SHADOWFONTSTRING* s, const char* text, const char* name) {
  if (!s) return;
  const char* at = std::strstr(text, "%s");
  if (!at) {
    s->Printf("%s", text);
    return;
  }
  // For "Won by %s!" the precision limits the text to its first 7 characters; then come the name
  // and, past the two characters of the mark, the "!".
  s->Printf("%.*s%s%s", static_cast<int>(at - text), text, name, at + 2);
}

}  // namespace

// An index outside the table gives 0, the middle of the screen, instead of reading past its end.
float GetShellScreenCardCoords(int player, int axis) {
  return player >= 0 && player < 4 && axis >= 0 && axis < 2 ? BoxPositionTable[player][axis] : 0.0f;
}

// Creates the flat layer and both viewports, which stay disabled until Init. No door is loaded
// here: DoorDeck starts as COMMONBG_NOTLOADED, which Init compares with the deck it is given.
CL_COMMONBG::CL_COMMONBG()
    : DoorGMemNum(0),
      DoorColor(COMMONBG_NOTLOADED),
      DoorDeck(COMMONBG_NOTLOADED),
      DoorMaterial(nullptr),
      BGDoor(nullptr),
      acBGDoor(nullptr),
      fltDoorStartTime(0.0f),
      fltDoorEndTime(0.0f),
      DoorMode(DOORMODE_NULL),
      WaitForDoor(0),
      DoorDone(0),
      objFavor(nullptr),
      acFavor(nullptr),
      objMGIcon(nullptr),
      objFavorParent(nullptr),
      objMGIconParent(nullptr),
      MGIconTime(0.0f),
      FavorTime(0.0f),
      FavorAnimTime(0.0f),
      FavorAnimStartTime(0.0f),
      FavorAnimEndTime(0.0f),
      ScalePulseTime(static_cast<float>(JUX::LooksRandom(4)) * 0.25f),
      ScalePulseSpeed(2.17f),
      Marquis(nullptr),
      BulbBeads{},
      BulbChaseTime(0.0f),
      Boxes{},
      objCoinBG(nullptr),
      objCurCoin(nullptr),
      HUDCardQuad(nullptr),
      Viewport3dPtr(nullptr),
      Viewport2dPtr(nullptr),
      fsSponsorName(nullptr),
      fsPresents(nullptr),
      fsFirstPrize(nullptr),
      fsFavorOwner(nullptr),
      fsTitle(nullptr),
      fsText(nullptr) {
  if (CL_ViewportManager) {
    Viewport3dPtr = CL_ViewportManager->GetNewViewport(VIEWPORTSLOT_INSTRUCTIONS3D, 0);
    Viewport2dPtr = CL_ViewportManager->GetNewViewport(VIEWPORTSLOT_INSTRUCTIONS2D, 1);
    CL_ViewportManager->AddToViewportScenegraph(VIEWPORTSLOT_INSTRUCTIONS2D, this);
    CL_ViewportManager->SetViewportEnabled(VIEWPORTSLOT_INSTRUCTIONS3D, 0);
    CL_ViewportManager->SetViewportEnabled(VIEWPORTSLOT_INSTRUCTIONS2D, 0);
  }

  // The marquee is an own copy: its bulb nodes get children of their own.
  Marquis = CL_AssetManager ? CL_AssetManager->GetAssetObjectClone(BCOMMON_COMMON_MARQUIS) : nullptr;
  if (Marquis) {
    Marquis->Transform.RotateX(-90.0f * kDegrees);
    Marquis->Transform.SetTranslation(-54.0f, 148.0f, 0.0f);
    *this += Marquis;
  }
  struct TEXANIM {
    BCOMMON id;
    float speed;
    bool upright;
    float x, y;
  };
  // The first two places are the marquee's own (-54, 148) plus an offset, so moving the marquee
  // means changing them here as well.
  const TEXANIM anims[3] = {
      {BCOMMON_COMMON_MARQUISNEON, 2.57f, true, -54.0f - 75.103f, 148.0f + 38.498f},
      {BCOMMON_COMMON_MARQUISCIRCLE, 1.15f, false, -54.0f - 83.857f, 148.0f + 5.382f},
      {BCOMMON_COMMON_COINBG, 1.0f, false, -254.0f, 166.0f},
  };
  for (int i = 0; i < 3; ++i) {
    JUX::OBJECT* obj = AssetObject(anims[i].id);
    if (obj) {
      if (anims[i].upright) obj->Transform.RotateX(-90.0f * kDegrees);
      obj->Transform.SetTranslation(anims[i].x, anims[i].y, 0.0f);
      *this += obj;
    }
    TextureAnims[i].Init(obj, anims[i].speed);
    if (i == 2) objCoinBG = obj;
  }

  JUX::OBJECT* bulb = CL_AssetManager ? CL_AssetManager->GetAssetObjectDirect(BCOMMON_COMMON_MARQUISBULB) : nullptr;
  for (int i = 0; i < COMMONBG_NUMBULBSUSED; ++i) {
    if (!Marquis) break;
    char name[16];
    // Bulb 0 is Dummy34, bulb 1 Dummy35 and so on. A node the model lacks leaves a null entry,
    // which Move skips.
    std::snprintf(name, sizeof name, "Dummy%02d", kFirstBulbNode + i);
    BulbBeads[i] = JUX::DynamicCast<JUX::OBJECT>(FindBelow(Marquis, name));
    // One bulb object is hung on all the nodes, so lit and dark cannot be a property of the bulb;
    // Move sets them on the node above it.
    if (BulbBeads[i] && bulb) *BulbBeads[i] += bulb;
  }

  for (int i = 0; i < 4; ++i) {
    Boxes[i] = AssetObject(BCOMMON_COMMON_AUCTIONBOX);
    if (!Boxes[i]) continue;
    Boxes[i]->Transform.SetTranslation(BoxPositionTable[i][0], BoxPositionTable[i][1], 0.0f);
    Boxes[i]->SetRender(0);
    *this += Boxes[i];
  }

  fsTitle = NewText(this, 64, -77.0f, 116.0f, 0.75f);
  if (fsTitle) {
    fsTitle->SetJustifyCenter();
    fsTitle->SetTitleCycle(1);
    fsTitle->fltTitleCycleSpeed = 1.0f;
  }
  fsPresents = NewText(this, 64, -136.0f, 150.0f, 1.0f);
  if (fsPresents) fsPresents->Printf("%s", Data_GetDataTextString(DATASTRING_INSTRUCTIONS_PRESENTS));
  fsSponsorName = NewText(this, 64, -109.0f, 187.0f, 0.67f);
  fsFirstPrize = NewText(this, 64, 202.0f, 187.0f, 0.75f);
  fsFavorOwner = NewText(this, 64, 202.0f, 109.0f, 1.0f);
  fsText = NewText(this, 2048, 0.0f, 77.0f, 1.0f);

  CreateCards();
}

// The holders and the door hang in the 3D viewport, not below this object, so they have to be
// freed explicitly.
CL_COMMONBG::~CL_COMMONBG() {
  FreeHolders();
  FreeTheDoor();
  if (CL_ViewportManager) CL_ViewportManager->RemoveFromViewportScenegraph(VIEWPORTSLOT_INSTRUCTIONS2D, this);
}

void CL_COMMONBG::FreeTheDoor() {
  if (BGDoor) DropFromSlot(VIEWPORTSLOT_INSTRUCTIONS3D, BGDoor);
  // Points into the door's own tree and went with it, so it is only cleared; deleting it as well
  // would free it twice.
  acBGDoor = nullptr;
  delete DoorMaterial;
  DoorMaterial = nullptr;
  DoorColor = COMMONBG_NOTLOADED;
  DoorDeck = COMMONBG_NOTLOADED;
}

// A negative deck takes the door from the shell archive, any other from the board archive. On
// failure the backdrop simply has no door, and the code that uses BGDoor or acBGDoor checks for
// null.
void CL_COMMONBG::LoadTheDoor(int deck) {
  FreeTheDoor();
  JUX::VORLLib** slot = deck < 0 ? &BShell_Ptr : &BBoard_Ptr;
  void (***procs)() = deck < 0 ? BShell_Procs : BBoard_Procs;
  const char* archive = deck < 0 ? "BShell" : "BBoard";
  // This number names the member with the materials, and the door itself is the next one: deck 1
  // gives 256 + 3840 = 4096 and the door at 4097.
  DoorGMemNum = deck < 0 ? kShellDoorGroup : static_cast<unsigned short>(deck * 256 + kBoardDoorGroupBase);
  // Recorded before the archive is opened, so a load that fails is not tried again on each Init
  // with the same deck.
  DoorDeck = deck;
  if (!JUX::OpenVORLLib(slot, procs, GetFullPathForVorlFiles(archive))) {
    std::fprintf(stderr, "commonbg: archive %s does not open; the backdrop has no door\n", archive);
    return;
  }
  // The material list is made before the door is loaded and outlives it: FreeTheDoor deletes it
  // only after the door is gone.
  DoorMaterial = new JUX::MATERIALLIST(*slot, DoorGMemNum);
  JUX::NODE* door = JUX::LoadObjectFromVorl(*slot, DoorGMemNum + 1, 1);
  JUX::CloseVORLLib(slot);
  BGDoor = door ? JUX::DynamicCast<JUX::OBJECT>(door) : nullptr;
  if (!BGDoor) {
    std::fprintf(stderr, "commonbg: %s member %#x (the door) is missing\n", archive, DoorGMemNum + 1);
    // A member that loads but is not an OBJECT has no other holder, so it is destroyed here.
    if (door) door->Delete();
    return;
  }
  acBGDoor = FindAnimControl(BGDoor);
  if (CL_ViewportManager) CL_ViewportManager->AddToViewportScenegraph(VIEWPORTSLOT_INSTRUCTIONS3D, BGDoor);
}

// Called by Init, Stop and the destructor in any order; the drop helpers ignore null pointers, so
// repeating it does nothing.
void CL_COMMONBG::FreeHolders() {
  DropFromSlot(VIEWPORTSLOT_INSTRUCTIONS3D, objFavorParent);
  DropFromSlot(VIEWPORTSLOT_INSTRUCTIONS3D, objMGIconParent);
  // The models went with their holders (a model without a holder is never kept).
  objFavor = nullptr;
  acFavor = nullptr;
  objMGIcon = nullptr;
  DropChild(this, objCurCoin);
}

void CL_COMMONBG::SetLights() {
  JUX::gLight.Reset();
  if (CL_GameInfo) {
    // CL_GameInfo keeps a light list of its own besides gLight, so both are emptied before the two
    // directional lights are added. A screen that ends must put its successor's lights back.
    CL_GameInfo->NumLights = 0;
    for (auto*& l : CL_GameInfo->CurLightDataPtrs) l = nullptr;
  }
  JUX::gLight.ModifyAmbientColor(JUX::VECTOR4(0.45f, 0.45f, 0.45f, 1.0f));
  const JUX::VECTOR3 dirs[2] = {JUX::VECTOR3(0.5f, -0.82f, 0.26f), JUX::VECTOR3(0.66f, -0.87f, 0.02f)};
  const JUX::VECTOR3 colors[2] = {JUX::VECTOR3(0.6f, 0.6f, 0.55f), JUX::VECTOR3(0.05f, 0.05f, 0.9f)};
  for (int i = 0; i < 2; ++i) {
    if (CL_GameInfo)
      CL_GameInfo->AddDirectionalLight(dirs[i], colors[i]);
    else
      JUX::gLight.AddDirectional(JUX::VECTOR4(dirs[i], 1.0f), JUX::VECTOR4(colors[i], 1.0f));
  }
}

// Works in two halves: first it picks the favour and icon models from the play state, then it
// hangs them at named places of the door. It therefore needs the door loaded and the previous
// holders freed.
void CL_COMMONBG::SetPrize() {
  SetCardsForInstructions();
  const PLAYSTATE play = CL_GameInfo ? CL_GameInfo->GetPlayState() : PLAYSTATE_NULL;
  const MINIGAMEINDEX mg = CL_GameInfo ? CL_GameInfo->GetCurMinigame() : MINIGAMEINDEX_NULL;
  const bool haveMinigame = mg >= 0 && mg < MINIGAMEINDEX_NUMBEROF;
  // Stays in use outside the plain minigame mode when no valid minigame is set.
  BCOMMON icon = BCOMMON_COMMON_BICMG30;
  if (play == PLAYSTATE_MINIGAMES) {
    // The icon ids must run in the order of the minigame indices: index 5 takes the id 5 after
    // BCOMMON_COMMON_BICMG00.
    icon = haveMinigame ? static_cast<BCOMMON>(BCOMMON_COMMON_BICMG00 + static_cast<int>(mg)) : BCOMMON_NULL;
    Show(fsFirstPrize, 0);
    Show(fsFavorOwner, 0);
  } else if (CL_GameInfo && CL_GameInfo->GetCurTrinketID() >= 0) {
    const int id = CL_GameInfo->GetCurTrinketID();
    if (haveMinigame) icon = static_cast<BCOMMON>(BCOMMON_COMMON_BICMG00 + static_cast<int>(mg));
    if (fsFirstPrize) {
      fsFirstPrize->Printf("%s", Data_GetDataTextString(DATASTRING_INSTRUCTIONS_FIRSTPRIZE));
      Show(fsFirstPrize, 1);
    }
    int owner = -1;
    // A colour of 0 or more counts as player p holding the favour, and the first such player ends
    // the loop. If there is none, owner stays -1 and the text for an unowned favour is printed.
    for (int p = 0; p < GAMEINFO_NUMPLAYERS && owner < 0; ++p)
      if (CL_GameInfo->DudeInventoryGetTrinketColor(p, id) >= 0) owner = p;
    if (owner >= 0)
      PrintWithName(fsFavorOwner, Data_GetDataTextString(DATASTRING_INSTRUCTIONS_FAVOROWNER),
                    CL_GameInfo->GetCharacterName(CL_GameInfo->GetCharIx(owner)));
    else if (fsFavorOwner)
      fsFavorOwner->Printf("%s", Data_GetDataTextString(DATASTRING_INSTRUCTIONS_FAVORUNOWNED));
    Show(fsFavorOwner, 1);
    const int color = CL_GameInfo->GetCurTrinketColor();
    // Only the colours 0 to 2 have a favour model, found by adding the colour to the first id.
    if (color >= 0 && color <= 2 && CL_AssetManager) {
      acFavor = CL_AssetManager->GetAssetAnimCtrl(static_cast<BCOMMIP>(BCOMMIP_COMMON_TRINKET00 + color));
      // Both pointers name the same object: acFavor runs its animation, objFavor is the one placed
      // or deleted.
      objFavor = acFavor;
      FavorAnimStartTime = FavorAnimEndTime = 0.0f;
      if (acFavor && !acFavor->GetAnimRangeTime(0, &FavorAnimStartTime, &FavorAnimEndTime))
        FavorAnimStartTime = FavorAnimEndTime = 0.0f;
      FavorAnimTime = FavorAnimStartTime;
    }
  } else {
    // Nothing to win: no prize line either.
    Show(fsFirstPrize, 0);
    Show(fsFavorOwner, 0);
  }
  if (icon != BCOMMON_NULL && CL_AssetManager) objMGIcon = CL_AssetManager->GetAssetObjectClone(icon);

  // Both hang on the door at its named places; a door without them goes without.
  JUX::VECTOR3 at;
  if (objFavor) {
    if (BGDoor && FindNodePosition(BGDoor, "d_favor", &at)) {
      objFavorParent = new JUX::OBJECT;
      objFavorParent->Transform.SetScale(0.14f);
      objFavorParent->Transform.SetTranslation(at.x - 2.7f, at.y, at.z - 2.0f);
      objFavor->Transform.RotateX(30.0f * kDegrees);
      *objFavorParent += objFavor;
      if (CL_ViewportManager) CL_ViewportManager->AddToViewportScenegraph(VIEWPORTSLOT_INSTRUCTIONS3D, objFavorParent);
    } else {
      objFavor->Delete();
      objFavor = nullptr;
      // Move tests only acFavor before animating, so a pointer left here would reach a deleted
      // object.
      acFavor = nullptr;
    }
  }
  if (objMGIcon) {
    if (BGDoor && FindNodePosition(BGDoor, "d_mini_icon", &at)) {
      // Size and place belong to the holder because Move rebuilds the icon's own transform from
      // identity each frame and would wipe them out.
      objMGIconParent = new JUX::OBJECT;
      objMGIconParent->Transform.SetScale(0.1f);
      objMGIconParent->Transform.SetTranslation(at.x + 0.352f, at.y, at.z - 2.8f);
      objMGIcon->Transform.RotateX(45.0f * kDegrees);
      *objMGIconParent += objMGIcon;
      if (CL_ViewportManager) CL_ViewportManager->AddToViewportScenegraph(VIEWPORTSLOT_INSTRUCTIONS3D, objMGIconParent);
    } else {
      objMGIcon->Delete();
      objMGIcon = nullptr;
    }
  }
}

// The order of the steps matters: the door must be there before it is coloured and before SetPrize
// looks up its places, and FreeHolders must run before SetPrize and the coin step overwrite the
// pointers it frees.
void CL_COMMONBG::Init(MINIGAMEINDEX mg, int color, int deck) {
  // 1. The door, loaded only when the deck changed.
  if (deck != DoorDeck) LoadTheDoor(deck);
  // Set after the load, because loading passes through FreeTheDoor, which resets the colour.
  DoorColor = color;

  // 2. The colour of the door at stake.
  if (color >= 0) {
    SetCardCredits(100);
    if (BGDoor) {
      const JUX::VECTOR4 c = GetDoorColorVector(color);
      // Each name is looked up by itself, and one that the loaded door lacks is skipped.
      for (const char* name : {"DOOR", "DOOR1"})
        if (JUX::NODE* n = FindBelow(BGDoor, name)) SetObjectColorFromRGBA(n, c);
    }
  }

  // 3. What hung on the door last time goes.
  FreeHolders();
  Show(fsText, 0);

  // 4. The camera in front of the door.
  if (CL_ViewportManager) {
    if (JUX::CAMERA* cam = CL_ViewportManager->GetViewportCamera(VIEWPORTSLOT_INSTRUCTIONS3D)) {
      cam->Type = JUX::CAMERA_LOOKAT;
      // An opening leaves the camera beyond y 32, on the far side of the door, so it is put back
      // for each showing.
      cam->Position = kCameraStart;
      cam->LookVector = kCameraTarget;
      cam->UpVector = JUX::VECTOR3(0.0f, 0.0f, 1.0f);
    }
  }
  if (Viewport3dPtr) {
    Viewport3dPtr->FOV = kCameraFOV;
    Viewport3dPtr->SetMatrices();
  }

  // 5. The cards and the bid boxes.
  InitCards();
  for (int i = 0; i < 4; ++i) {
    if (!Boxes[i]) continue;
    SetObjectToCharacterColor(Boxes[i], CL_GameInfo ? CL_GameInfo->GetCharIx(i) : i);
    Boxes[i]->SetRender(0);
  }

  // 6. The sponsor and the coin.
  int coin = 0;
  if (mg < 0) {
    // A character none of the players plays presents the show.
    int c = 0;
    // Draws again while some player has the character. The limit of 1000 keeps the loop from
    // running forever if all are taken; the last draw is then used.
    for (int tries = 0; tries < 1000; ++tries) {
      c = JUX::Random(CHARIX_NUMBEROF);
      bool taken = false;
      for (int p = 0; p < GAMEINFO_NUMPLAYERS && CL_GameInfo; ++p) taken = taken || CL_GameInfo->GetCharIx(p) == c;
      if (!taken) break;
    }
    if (fsSponsorName) fsSponsorName->Printf("%s", CL_GameInfo ? CL_GameInfo->GetCharacterName(c) : "");
    // The character's index also selects the coin.
    coin = c;
  } else {
    coin = Data_GetMinigameCoin(mg, 0);
    const int sponsor = Data_GetMinigameSponsor(mg);
    if (sponsor >= 0 && fsSponsorName) fsSponsorName->Printf("%s", Data_GetDataTextString(sponsor));
  }
  // Keeps an index without a coin model from reaching another asset's id; no coin is shown then.
  if (coin >= 0 && coin < kNumCoins) {
    objCurCoin = AssetObject(static_cast<BCOMMON>(BCOMMON_COMMON_COIN00 + coin));
    if (objCurCoin) {
      objCurCoin->Transform.SetTranslation(-254.0f, 166.0f, 0.0f);
      *this += objCurCoin;
    }
  }

  // 7. The door shut.
  DoorMode = DOORMODE_NULL;
  fltDoorStartTime = fltDoorEndTime = 0.0f;
  if (acBGDoor && !acBGDoor->GetAnimRangeTime(0, &fltDoorStartTime, &fltDoorEndTime))
    fltDoorStartTime = fltDoorEndTime = 0.0f;

  // 8. Lights, 9 and 10. The prize.
  SetLights();
  SetPrize();

  // 11. Shown.
  if (CL_ViewportManager) {
    CL_ViewportManager->SetViewportEnabled(VIEWPORTSLOT_INSTRUCTIONS3D, 1);
    CL_ViewportManager->SetViewportEnabled(VIEWPORTSLOT_INSTRUCTIONS2D, 1);
  }
  WaitForDoor = 0;
  DoorDone = 0;
  // A door kept from an earlier showing still stands at the end of its track, so it is wound back
  // to shut.
  if (acBGDoor) acBGDoor->SetTime(fltDoorStartTime);
  SetRender(1);
}

// Belongs after Init, which hides the boxes and sets the cards up for instructions.
void CL_COMMONBG::SetBuyPoints() {
  ShowHudCardQuad(1);
  for (JUX::OBJECT* box : Boxes) Show(box, 1);
  SetCardsForBuyPoints();
}

// Only starts the sequence; Move carries it out over the following frames. DoorDone is cleared
// first so that a caller polling it does not take an earlier opening for this one.
void CL_COMMONBG::StartDoorOpen() {
  if (CL_AudioManager) CL_AudioManager->PlayCommonResidentSound(BCOMMONA_COMMON_DOOROPEN, 0, 1.0f, 1.0f);
  DoorDone = 0;
  DoorMode = DOORMODE_OPENING;
  WaitForDoor = 1;
  if (acBGDoor) acBGDoor->SetTime(fltDoorStartTime);
  SetRender(0);
  // The holders stand in the viewport at positions copied from the door, not on its nodes, so they
  // would stay hanging in the air while it opens.
  Show(objFavorParent, 0);
  Show(objMGIconParent, 0);
  // Neither Move nor Stop lifts this again.
  if (CL_GameInfo) CL_GameInfo->SetPauseNotAllowed(1);
}

void CL_COMMONBG::ShowHudCardQuad(int show) { ShowCards(show); }

void CL_COMMONBG::FixText() {
  if (!fsText) return;
  // Centred across, hanging down from its place: centred both ways, a page of
  // five lines reached up over the minigame's name.
  fsText->SetJustify(JUX::JUSTIFY_CENTER, JUX::JUSTIFY_TOP);
  // Starting from identity keeps the 0.9 scale from compounding when the text is fixed once per
  // showing.
  fsText->Transform.SetIdentity();
  fsText->Transform.Scale(0.9f);
  fsText->Transform.SetTranslation(0.0f, 77.0f, 0.0f);
  fsText->SetRender(1);
}

void CL_COMMONBG::Stop() {
  FreeHolders();
  if (CL_ViewportManager) {
    CL_ViewportManager->SetViewportEnabled(VIEWPORTSLOT_INSTRUCTIONS3D, 0);
    CL_ViewportManager->SetViewportEnabled(VIEWPORTSLOT_INSTRUCTIONS2D, 0);
  }
}

void CL_COMMONBG::Move(float dt) {
  for (CL_TEXTUREANIM& a : TextureAnims) a.Move(dt);

  if (acFavor) {
    FavorAnimTime += kFavorAnimRate * dt;
    // Past the end the time wraps by the track's end: with an end of 2.0, a time of 2.1 goes on at
    // 0.1.
    if (FavorAnimTime >= FavorAnimEndTime) FavorAnimTime -= FavorAnimEndTime;
    acFavor->SetTime(FavorAnimTime);
  }

  MGIconTime += dt;
  // The icon swings 45 degrees to either side in about 6.3 seconds. Wrapping at a full turn keeps
  // the number small without a jump, as the sine repeats there.
  if (MGIconTime > kTwoPi) MGIconTime -= kTwoPi;
  if (objMGIcon) {
    objMGIcon->Transform.SetIdentity();
    objMGIcon->Transform.RotateX(45.0f * kDegrees);
    objMGIcon->Transform.RotateZ(sinf(MGIconTime) * 45.0f * kDegrees);
  }

  // Every third bulb lit, the pattern stepping six times a second.
  BulbChaseTime += kBulbChaseRate * dt;
  if (BulbChaseTime >= 3.0f) BulbChaseTime -= 3.0f;
  // k runs through 0, 1 and 2, since the pattern repeats after three steps. With k = 1, bulbs 2,
  // 5, 8 and so on are lit.
  const int k = static_cast<int>(BulbChaseTime);
  for (int i = 0; i < COMMONBG_NUMBULBSUSED; ++i)
    if (BulbBeads[i]) BulbBeads[i]->SetTextureMatrixZOffset((i + k) % 3 == 0 ? kBulbLit : kBulbDark);

  switch (DoorMode) {
    case DOORMODE_OPENING:
      // At a twentieth of real time, a track of 0.1 seconds takes 2 seconds to play.
      if (acBGDoor) acBGDoor->AddTime(kDoorOpenRate * dt);
      // A door without an animation counts as open at once, so the sequence still reaches its end.
      if (!acBGDoor || acBGDoor->GetTime() >= fltDoorEndTime) {
        if (acBGDoor) acBGDoor->SetTime(fltDoorEndTime - 0.001f);
        DoorMode = DOORMODE_CAMERAIN;
        SetRender(0);
      }
      break;
    case DOORMODE_CAMERAIN: {
      JUX::CAMERA* cam =
          CL_ViewportManager ? CL_ViewportManager->GetViewportCamera(VIEWPORTSLOT_INSTRUCTIONS3D) : nullptr;
      if (cam) cam->Position.y += kCameraInSpeed * dt;
      // A missing camera ends the sequence too; otherwise DoorDone would never be set and a caller
      // waiting for it would be stuck.
      if (!cam || cam->Position.y > kCameraInEnd) {
        WaitForDoor = 0;
        DoorDone = 1;
        DoorMode = DOORMODE_NULL;
      }
      break;
    }
    default:
      break;
  }

  JUX::OBJECT::Move(dt);
}

// ---- the player cards

void CL_COMMONBG::CreateCards() {
  HUDCardQuad = new CL_HUDCARDQUAD;
  HUDCardQuad->SetRender(0);
  *this += HUDCardQuad;
}

// Runs at each showing and turns the cards on again, which the buy-points screen hides when it
// starts the door.
void CL_COMMONBG::InitCards() {
  if (!HUDCardQuad) return;
  HUDCardQuad->Init();
  HUDCardQuad->SetRender(1);
}

void CL_COMMONBG::ShowCards(int show) { Show(HUDCardQuad, show); }

// SetPrize selects this layout during Init, so a screen that wants another one sets it afterwards,
// as SetBuyPoints does.
void CL_COMMONBG::SetCardsForInstructions() {
  if (HUDCardQuad) HUDCardQuad->SetCardsForInstructions();
}

void CL_COMMONBG::SetCardsForBuyPoints() {
  if (HUDCardQuad) HUDCardQuad->SetCardsForBuyPoints();
}

void CL_COMMONBG::SetCardCredits(int credits) {
  if (HUDCardQuad) HUDCardQuad->SetCardCreditsNow(credits);
}
