// The doors' minigames and favours, and the board operations the economy
// screens call: moving icons and pieces and handing favours over.
//
// A favour's id is the inventory slot that holds it, and the doors' favours
// are numbered 1 to the deck's total. Favours without a door (pick-ups,
// trades) must therefore keep out of the slots of the doors' favours, or a
// door favour won later overwrites them and the door shows the wrong owner.
#include "BoardLib/BoardManager.h"
#include "CommonLib/CL_DataMinigames.h"
#include "CommonLib/CL_GameInfo.h"
#include "CommonLib/CL_Trinket.h"
#include "Vorl3d/Vorl3d/Random.h"

namespace {

constexpr int kMaxMinigameDraws = 10000;

bool Qualifies(int mg, int noTeam) {
  return Data_GetMinigameInBG(mg) && !(noTeam && Data_GetMinigameIsTeam(mg)) && Data_GetMinigamePrice(mg) < 1;
}

CL_DUDEINVENTORY* Inventory(int player) {
  return CL_GameInfo && player >= 0 && player < GAMEINFO_NUMINVENTORIES ? CL_GameInfo->DudeInventory[player] : nullptr;
}

}  // namespace

int BOARDMANAGER::GetRandomMinigameToPlay(int noTeam) const {
  int any = 0;
  for (int mg = 0; mg < MINIGAMEINDEX_NUMBEROF; ++mg) any |= Qualifies(mg, noTeam);
  if (!any) return -1;
  for (int i = 0; i < kMaxMinigameDraws; ++i) {
    const int mg = JUX::Random(MINIGAMEINDEX_NUMBEROF);
    if (Qualifies(mg, noTeam)) return mg;
  }
  for (int mg = 0; mg < MINIGAMEINDEX_NUMBEROF; ++mg)
    if (Qualifies(mg, noTeam)) return mg;
  return -1;
}

void BOARDMANAGER::AssignMinigamesToPlay() {
  for (int i = 0; i < 64; ++i) {
    int mg = -1;
    bool repeat = true;
    for (int draw = 0; draw < 100 && repeat; ++draw) {
      mg = GetRandomMinigameToPlay(0);
      repeat = false;
      for (int j = 0; j < i; ++j) repeat = repeat || MinigamesToPlay[j] == mg;
    }
    if (repeat) mg = GetRandomMinigameToPlay(0);
    MinigamesToPlay[i] = mg;
  }
  MinigamesToPlayIndex = 0;
}

void BOARDMANAGER::ReturnTrinketFromPlayerToBoard(int player, int id) {
  CL_DUDEINVENTORY* inv = Inventory(player);
  if (!inv) return;
  const int color = inv->RemoveTrinket(id);
  const BOARDCOORDS door = FindSquareWithTrinket(id);
  if (door.Row != 0 || door.Col != 0 || color < 0 || !CL_GameInfo) return;
  for (int& f : CL_GameInfo->LostAndFoundFavors)
    if (f == -1) {
      f = color;
      return;
    }
}

// A player owns a door's favour when the door's slot holds the door's colour.
void BOARDMANAGER::CheckAllDoorTrinketsForOwner() {
  for (int i = 0; i < NumDoorTrinkets; ++i) {
    TRINKET* t = DoorTrinket[i];
    if (!t) continue;
    CHARIX owner = CHARIX_NONE;
    for (int p = 0; p < 4 && owner == CHARIX_NONE; ++p) {
      const CL_DUDEINVENTORY* inv = Inventory(p);
      const int held = inv ? inv->GetTrinketColor(t->TrinketID) : -1;
      if (held >= 0 && held == t->TrinketColor) owner = CL_GameInfo->GetCharIx(p);
    }
    t->SetTrinketOwner(owner);
  }
}

int BOARDMANAGER::FindFreeFavorSlot(int player) const {
  const CL_DUDEINVENTORY* inv = Inventory(player);
  if (!inv) return -1;
  for (int s = DUDEINVENTORY_NUMSLOTS - 1; s >= 0; --s) {
    if (inv->GetTrinketColor(s) != -1) continue;
    const BOARDCOORDS door = FindSquareWithTrinket(s);
    if (s == 0 || (door.Row == 0 && door.Col == 0)) return s;
  }
  return -1;
}

int BOARDMANAGER::GiveFreeFavor(int player, int color) {
  CL_DUDEINVENTORY* inv = Inventory(player);
  if (!inv || color < 0 || color > 2) return -1;
  int slot = FindFreeFavorSlot(player);
  if (slot < 0) {
    // Every slot outside the doors' is taken: the slot of a door whose
    // favour of another colour nobody holds, which keeps the owner check
    // right; a door win there moves this favour on (GiveDoorFavor).
    for (int s = DUDEINVENTORY_NUMSLOTS - 1; s >= 1 && slot < 0; --s) {
      if (inv->GetTrinketColor(s) != -1) continue;
      const BOARDSQUARE* door = Square(FindSquareWithTrinket(s));
      if (door && door->GetDoorColor() != color) slot = s;
    }
  }
  if (slot < 0) slot = inv->AddTrinket(-1, color);  // the highest empty slot at all
  else slot = inv->AddTrinket(slot, color);
  CheckAllDoorTrinketsForOwner();
  return slot;
}

int BOARDMANAGER::GiveDoorFavor(int player, int id, int color) {
  CL_DUDEINVENTORY* inv = Inventory(player);
  if (!inv || id < 0 || id >= DUDEINVENTORY_NUMSLOTS) return -1;
  const int occupant = inv->GetTrinketColor(id);
  if (occupant != -1) {
    // An id-less favour sits in the door's slot: it moves, it is not lost.
    inv->RemoveTrinket(id);
    int slot = FindFreeFavorSlot(player);
    if (slot < 0 || slot == id) {
      slot = -1;
      for (int s = DUDEINVENTORY_NUMSLOTS - 1; s >= 0 && slot < 0; --s)
        if (s != id && inv->GetTrinketColor(s) == -1) slot = s;
    }
    if (slot < 0) {
      inv->AddTrinket(id, occupant);  // a full inventory keeps what it has
      return -1;
    }
    inv->AddTrinket(slot, occupant);
  }
  const int slot = inv->AddTrinket(id, color);
  CheckAllDoorTrinketsForOwner();
  return slot;
}

void BOARDMANAGER::SetNewBoardIconLocation(BOARDCOORDS from, BOARDSQUARETYPE type, int color) {
  const BOARDCOORDS to = FindEmptySquareFartherThan(from, 5.9f);
  BOARDSQUARE* sq = Square(to);
  if (!sq) return;
  sq->SetType(type, color);
  if (type == BOARDSQUARETYPE_CREDIT) {
    const BOARDLAYOUTINFO& i = BoardLayoutInfo;
    sq->SetValue(i.TravexCreditsMin + JUX::Random(i.TravexCreditsMax + 1 - i.TravexCreditsMin));
  }
  if (type == BOARDSQUARETYPE_QUICKSAND || type == BOARDSQUARETYPE_SEASICK)
    sq->SetCursorType(BOARDCURSORTYPE_NASTY, CursorModels[BOARDCURSORTYPE_NASTY]);
}

void BOARDMANAGER::TeleportDude(int slot, BOARDCOORDS to) {
  if (slot < 0 || slot >= BOARD_NUMSLOTS) return;
  CurDudeCoords[slot] = to;
  if (DudeManager && to.Row >= 0) DudeManager->TeleportDude(slot, Board_SquarePosition(to));
}
