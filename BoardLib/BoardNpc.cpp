// The board's visitors (turn slots 4 and 5): who comes and with whom, their
// arrival and departure, what a tag hands over, and the cook's shot with the
// lettuce, the drumstick and the penguin's ice.
#include <cstring>
#include <initializer_list>

#include "BoardLib/BoardManager.h"
#include "CommonLib/CL_AssetManager.h"
#include "CommonLib/CL_AudioEnums.h"
#include "CommonLib/CL_AudioManager.h"
#include "CommonLib/CL_DataNPC.h"
#include "CommonLib/CL_DataStringIds.h"
#include "CommonLib/CL_DataStrings.h"
#include "CommonLib/CL_GameInfo.h"
#include "Vorl3d/Vorl3d/Random.h"
#include "Vrq/GCN/VrqDescriptors.h"

namespace {

constexpr int kFirstVisitor = 6, kLastVisitor = 13;
constexpr int kCook = 13;
constexpr int kEagleLectures = 0x1800;  // the eagle's 30 lecture lines in BVoice
constexpr int kNumLectures = 30;
constexpr float kCookRange = 5.0f;
constexpr float kTagPromptSeconds = 3.0f;

enum : int { TAG_PORTHOLE = 0, TAG_CREDITS, TAG_FORMULA, TAG_CURSE, TAG_LECTURE, TAG_COOK };

bool IsVisitorSlot(int slot) { return slot == 4 || slot == 5; }
bool IsVisitor(int ch) { return ch >= kFirstVisitor && ch <= kLastVisitor; }
bool IsOneOf(int p, std::initializer_list<int> set) {
  for (int v : set)
    if (v == p) return true;
  return false;
}
const char* Text(DATASTRING id) { return Data_GetDataTextString(id); }

}  // namespace

void Board_SetSlotCharacter(int slot, int charIx) {
  if (!CL_GameInfo || slot < 0 || slot >= BOARD_NUMSLOTS) return;
  std::memcpy(&CL_GameInfo->CharIx[slot], &charIx, sizeof charIx);
}

int IsAcceptableMate(int c, int p) {
  if (p == -1) return 1;
  if (p == c) return 0;
  const CL_GAMEINFO* gi = CL_GameInfo;
  if (c == 6 || c == 7 || c == 12 || c == 13) return IsOneOf(p, {6, 7, 12, 13});
  if (c == 8 || c == 9) return p == 9 && (!gi || gi->CurFormulaOwner < 0);
  if (c == 10 || c == 11) return p == 11 && (!gi || gi->CurCurseOwner < 0);
  return 0;
}

void BOARDMANAGER::SpawnNPC(int slot) {
  if (!IsVisitorSlot(slot) || Board_SlotCharacter(slot) >= 0) return;
  int partner = Board_SlotCharacter(slot == 4 ? 5 : 4);
  if (!IsVisitor(partner)) partner = -1;
  int newcomer;
  switch (partner) {
    case 8: newcomer = 9; break;
    case 9: newcomer = 8; break;
    case 10: newcomer = 11; break;
    case 11: newcomer = 10; break;
    default:
      // Every partner left here has acceptable mates, so the draw ends; the
      // bound only keeps a bad table from hanging the board.
      newcomer = JUX::Random(8) + kFirstVisitor;
      for (int i = 0; i < 1000 && !IsAcceptableMate(newcomer, partner); ++i) newcomer = JUX::Random(8) + kFirstVisitor;
      break;
  }
  // A visitor comes only where there is room for him; otherwise the slot
  // stays empty and its turn passes.
  const BOARDCOORDS at = FindEmptyTileSquareArea();
  if (at.Row < 0) return;
  if (DudeManager) DudeManager->InitDude(slot, newcomer, -1);
  Board_SetSlotCharacter(slot, newcomer);
  TeleportDude(slot, at);
  CurDudeDirection[slot] = BOARDDIR_NORTH;
  if (DudeManager)
    DudeManager->FaceDudeTowardsVec(slot, Board_SquarePosition({CurDudeCoords[slot].Row - 1, CurDudeCoords[slot].Col}));
  FixDudeOnDoorSquare(slot, 1, 1);
  CurCursorDirection[slot] = CurDudeDirection[slot];
  SetCursorUnderNPC(slot);
}

void BOARDMANAGER::RemoveNPC(int slot) {
  if (!IsVisitorSlot(slot) || Board_SlotCharacter(slot) < 0) return;
  // A curse or formula a player passed to the visitor leaves with him: the
  // next visitor of the slot has not been tagged.
  if (CL_GAMEINFO* gi = CL_GameInfo) {
    if (gi->CurCurseOwner == slot) gi->CurCurseOwner = -1;
    if (gi->CurFormulaOwner == slot) gi->CurFormulaOwner = -1;
  }
  if (DudeManager) DudeManager->InitDude(slot, -1, -1);
  Board_SetSlotCharacter(slot, -1);
  CurDudeCoords[slot] = {0, 0};
}

void BOARDMANAGER::SetCursorUnderNPC(int slot) {
  if (!DudeManager) return;
  const int ch = Board_SlotCharacter(slot);
  // The two hecklers and the eagle come looking for trouble.
  if (ch >= 10 && ch <= 12)
    DudeManager->SetBoardCursorType(slot, BOARDCURSORTYPE_NASTY, CursorModels[1]);
  else
    DudeManager->SetBoardCursorType(slot, BOARDCURSORTYPE_NULL, nullptr);
}

// ---- Arrival and departure

void BOARDMANAGER::EnterSpawning() {
  if (DudeManager) {
    DudeManager->StartSpawn(CurDudeNum);
    DudeManager->ShowShadow(CurDudeNum, 0);
  }
  SetRegularPrompt(Text(DATASTRING_BOARD_NPCENTERS), Board_SlotName(CurDudeNum));
}

void BOARDMANAGER::ProcessSpawning(float) {
  if (DudeManager && !DudeManager->GetIsDudeDone(CurDudeNum)) return;
  StartNPCMove();
  if (DudeManager) DudeManager->ShowShadow(CurDudeNum, 1);
}

void BOARDMANAGER::EnterUnspawning() {
  if (DudeManager) {
    DudeManager->StartUnspawn(CurDudeNum);
    DudeManager->ShowShadow(CurDudeNum, 0);
  }
  SetRegularPrompt(Text(DATASTRING_BOARD_NPCLEAVES), Board_SlotName(CurDudeNum));
  if (Board_SlotCharacter(CurDudeNum) == kCook) ClearPenguinArea();
}

void BOARDMANAGER::ProcessUnspawning(float) {
  if (DudeManager && !DudeManager->GetIsDudeDone(CurDudeNum)) return;
  ThisCharacterUnspawned = 1;
  RemoveNPC(CurDudeNum);
  SetCursorState(CURSORSTATE_ENDINGTURN);
  CursorStateTime = 0.0f;
}

// ---- Tagging

void BOARDMANAGER::EnterDoingTagEffectCheck() {
  NumMovesRemaining = 0;
  // A tag of a piece that has gone (or never was) has nothing to play out.
  const int b = CurDudeTagged;
  if (b < 0 || b >= BOARD_NUMSLOTS || b == CurDudeNum || Board_SlotCharacter(b) < 0) {
    SetCursorState(CURSORSTATE_SQUAREACTIVITYDONE);
    return;
  }
  SetCursorState(CheckForTagEffect(CurDudeNum, b) ? CURSORSTATE_WAITINGFORTAGTURN : CURSORSTATE_ROCKPAPERSCISSORS);
}

int BOARDMANAGER::CheckForTagEffect(int a, int b) {
  CL_GAMEINFO* gi = CL_GameInfo;
  if (!gi) return 0;
  auto set = [this](int effect, int na, int has, int gets) {
    TagEffectInfo = {effect, na, has, gets};
    return 1;
  };
  // The curse and the formula pass on by every tag their holder is part of.
  if (gi->CurCurseOwner == a) return set(TAG_CURSE, 0, a, b);
  if (gi->CurCurseOwner == b) return set(TAG_CURSE, 0, b, a);
  if (gi->CurFormulaOwner == a) return set(TAG_FORMULA, 0, a, b);
  if (gi->CurFormulaOwner == b) return set(TAG_FORMULA, 0, b, a);
  for (int giver : {b, a}) {
    if (!IsVisitorSlot(giver)) continue;
    const int gets = giver == b ? a : b;
    switch (Data_GetNPC_Effect(Board_SlotCharacter(giver))) {
      case TAG_PORTHOLE: {
        const int n = gi->NPCNumPortholes;
        const int ok = n >= 1 && n <= GAMEINFO_NUMPORTHOLES && gi->NPCPortholesOwned[n - 1] >= 0;
        if (ok) DudeUnspawnTurnsLeft[giver] = 0;
        return set(TAG_PORTHOLE, !ok, giver, gets);
      }
      case TAG_CREDITS: {
        const int ok = gi->DudeInventoryGetNumCredits(giver) > 0;
        if (ok) DudeUnspawnTurnsLeft[giver] = 0;
        return set(TAG_CREDITS, !ok, giver, gets);
      }
      case TAG_FORMULA:
      case TAG_CURSE: {
        const int effect = Data_GetNPC_Effect(Board_SlotCharacter(giver));
        const int ok = (effect == TAG_FORMULA ? gi->CurFormulaOwner : gi->CurCurseOwner) < 0;
        // The pair came together and leaves together.
        DudeUnspawnTurnsLeft[4] = DudeUnspawnTurnsLeft[5] = 0;
        return set(effect, !ok, giver, gets);
      }
      case TAG_LECTURE:
        DudeUnspawnTurnsLeft[giver] = 0;
        return set(TAG_LECTURE, 0, giver, gets);
      case TAG_COOK: return set(TAG_COOK, 1, giver, gets);
      default: break;
    }
  }
  return 0;
}

void BOARDMANAGER::EnterWaitingForTagTurn() {
  TurnCharTowardChar(CurDudeNum, CurDudeTagged);
  TurnCharTowardChar(CurDudeTagged, CurDudeNum);
}

void BOARDMANAGER::ProcessWaitingForTagTurn(float) {
  if (DudeManager && (!DudeManager->GetIsDudeDone(CurDudeNum) || !DudeManager->GetIsDudeDone(CurDudeTagged))) return;
  SetCursorState(CURSORSTATE_DOINGTAGEFFECT_START);
}

void BOARDMANAGER::EnterDoingTagEffectStart() { StartTagEffect(); }

void BOARDMANAGER::StartTagEffect() {
  CL_GAMEINFO* gi = CL_GameInfo;
  const TAGEFFECTINFO t = TagEffectInfo;
  const int available = !t.EffectNotAvailable;
  auto celebrate = [this, &t] {
    if (DudeManager && IsVisitorSlot(t.WhoHas)) DudeManager->StartSCB(t.WhoHas);
  };
  switch (t.Effect) {
    case TAG_FORMULA:
    case TAG_CURSE: {
      const int formula = t.Effect == TAG_FORMULA;
      if (!available) {
        SetRegularPrompt(Text(formula ? DATASTRING_BOARD_NPCHASNOFORMULA : DATASTRING_BOARD_NPCHASNOCURSE), Board_SlotName(t.WhoHas));
        break;
      }
      celebrate();
      if (gi) (formula ? gi->CurFormulaOwner : gi->CurCurseOwner) = t.WhoGets;
      SetRegularPrompt(Text(formula ? DATASTRING_BOARD_NPCGIVESFORMULA : DATASTRING_BOARD_NPCGIVESCURSE), Board_SlotName(t.WhoHas),
                       Board_SlotName(t.WhoGets));
      break;
    }
    case TAG_PORTHOLE:
      if (!available || !gi) {
        SetRegularPrompt(Text(DATASTRING_BOARD_NPCNOPORTHOLES), Board_SlotName(t.WhoHas));
        break;
      }
      // The porthole is laid under the receiver and sends him away, whether
      // he tagged the giver or the giver tagged him.
      celebrate();
      PortholeEffectColor = gi->NPCPortholesOwned[gi->NPCNumPortholes - 1];
      gi->NPCPortholesOwned[--gi->NPCNumPortholes] = -1;
      SetRegularPrompt(Text(DATASTRING_BOARD_NPCGIVESPORTHOLE), Board_SlotName(t.WhoHas), Board_SlotName(t.WhoGets));
      SetCursorState(CURSORSTATE_WAITINGFORPORTHOLEEFFECT);
      return;
    case TAG_CREDITS:
      if (!available || !gi) {
        SetRegularPrompt("%s", Text(DATASTRING_BOARD_NPCNOCREDITS));
        break;
      }
      {
        celebrate();
        const int n = gi->DudeInventoryGetNumCredits(t.WhoHas);
        gi->DudeInventoryAddNumCredits(t.WhoGets, n);
        gi->DudeInventorySubtractNumCredits(t.WhoHas, n);
        SetRegularPrompt(Text(DATASTRING_BOARD_NPCGIVESCREDITS), Board_SlotName(t.WhoHas), Board_SlotName(t.WhoGets), n);
      }
      break;
    case TAG_LECTURE:
      celebrate();
      if (CL_AudioManager && BVoice_Ptr)
        CL_AudioManager->PlayVoice(BVoice_Ptr, static_cast<unsigned short>(kEagleLectures + JUX::Random(kNumLectures)));
      SetRegularPrompt(Text(DATASTRING_BOARD_NPCGIVESLECTURE), Board_SlotName(t.WhoHas), Board_SlotName(t.WhoGets));
      if (gi) gi->SetDudeLoseTurnNormal(t.WhoGets);
      break;
    default: SetRegularPrompt("%s", Text(DATASTRING_BOARD_NPCTAGKUVO)); break;
  }
  SetCursorState(CURSORSTATE_SQUAREACTIVITYDONE);
  CursorStateTime = kTagPromptSeconds;
}

void BOARDMANAGER::EnterWaitingForPortholeEffect() {
  if (DudeManager) DudeManager->StartSCB(CurDudeTagged);
}

void BOARDMANAGER::ProcessWaitingForPortholeEffect(float) {
  if (DudeManager && (!DudeManager->GetIsDudeDone(CurDudeNum) || !DudeManager->GetIsDudeDone(CurDudeTagged))) return;
  if (PortholeEffectColor < 0) return;
  BOARDSQUARE* sq = Square(CurDudeCoords[PortholeSlot()]);
  if (!sq) {
    SetCursorState(CURSORSTATE_SQUAREACTIVITYDONE);
    return;
  }
  sq->SetType(BOARDSQUARETYPE_PORTHOLE, PortholeEffectColor);
  sq->StartIconFlying();
  StartPortholeEffect(sq);
}

// ---- The cook's shot

void BOARDMANAGER::EnterKuvoShooting() {
  if (DudeManager) DudeManager->StartSCB(CurDudeNum);
  PlayBoardSound(AUDIOENUM_BBOARDA_COMMON_KUVOGUN);
}

void BOARDMANAGER::ProcessKuvoShooting(float) {
  if (DudeManager && !DudeManager->GetIsDudeDone(CurDudeNum)) return;
  SetCursorState(CURSORSTATE_KUVO_STUFFFALLS);
}

void BOARDMANAGER::EnterKuvoStuffFalls() {
  PlayBoardSound(AUDIOENUM_BBOARDA_COMMON_KUVOLAND);
  auto drop = [this](BOARDSQUARETYPE type) {
    const BOARDCOORDS at = FindEmptySquareCloserThan(CurCursorCoords, kCookRange);
    if (at.Row >= 0) Square(at)->SetType(type, -1);
    return at;
  };
  drop(BOARDSQUARETYPE_KUVO_LETTUCE);
  drop(BOARDSQUARETYPE_KUVO_DRUMSTICK);
  // Only one penguin at a time keeps its ice where the cook's leaving finds it.
  if (bcPenguin[4].Row >= 0) ClearPenguinArea();
  const BOARDCOORDS penguin = drop(BOARDSQUARETYPE_KUVO_PENGUIN);
  if (penguin.Row >= 0) {
    bcPenguin[4] = penguin;
    FillPenguinAreaWithIce();
  }
  const int victim = FindClosestPlayerIx(CurDudeNum, CurCursorCoords, -1, 0);
  if (victim >= 0 && victim <= 3 && CL_GameInfo) CL_GameInfo->SetDudeHalfMove(victim, 1);
  CursorStateTime = 4.0f;
  DudeUnspawnTurnsLeft[CurDudeNum] = 0;
}

void BOARDMANAGER::ProcessKuvoStuffFalls(float) {
  if (CursorStateTime <= 0.0f) SetCursorState(CURSORSTATE_ENDINGTURN);
}

void BOARDMANAGER::FillPenguinAreaWithIce() {
  const BOARDCOORDS centre = bcPenguin[4];
  if (centre.Row < 0) return;
  for (int k = 0; k < 9; ++k) {
    const BOARDCOORDS s = {centre.Row + k / 3 - 1, centre.Col + k % 3 - 1};
    BOARDSQUARE* sq = Square(s);
    // Past the deck's edge, on a door or where there is no floor: no ice.
    if (!sq || !Board_IsOnBoard(s.Row, s.Col) || sq->GetType() == BOARDSQUARETYPE_DOOR || sq->GetType() == BOARDSQUARETYPE_NULL) {
      bcPenguin[k] = {-1, -1};
      continue;
    }
    sq->AddOverlayTile(CL_AssetManager ? CL_AssetManager->GetAssetObject(BCOMMIP_COMMON_SLIPPERY) : nullptr);
    bcPenguin[k] = s;
    // A resumed game has the turns the ice cost in its record already: a
    // player who has served one since would lose another.
    if (IsRestoring) continue;
    for (int p = 0; p < 4; ++p) {
      if (CurDudeCoords[p].Row != s.Row || CurDudeCoords[p].Col != s.Col) continue;
      if (CL_GameInfo) CL_GameInfo->SetDudeLoseTurnIced(p);
      PlayBoardSound(AUDIOENUM_BBOARDA_COMMON_FREEZE);
    }
  }
}

void BOARDMANAGER::ClearPenguinArea() {
  // A square that no longer holds the penguin keeps what it holds now.
  if (BOARDSQUARE* sq = Square(bcPenguin[4]))
    if (sq->GetType() == BOARDSQUARETYPE_KUVO_PENGUIN) sq->SetType(BOARDSQUARETYPE_EMPTY, -1);
  for (BOARDCOORDS& s : bcPenguin) {
    if (BOARDSQUARE* sq = Square(s)) sq->RemoveOverlayTile();
    s = {-1, -1};
  }
}
