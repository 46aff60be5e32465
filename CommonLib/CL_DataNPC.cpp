/*
 * Holds the behaviour table of the board's non-player characters and reads it by character index.
 * The table is writable: a behaviour set here replaces the row's starting value and stays until it
 * is set again.
 */
#include "CommonLib/CL_DataNPC.h"

// Mobry, Pelko, Teldor, Tozzle, Kestram, Durmock, Vug the Eagle (the lecture)
// and the Brondic Kuvo (the cook).
DATA_NPC Data_NPC[DATA_NUMNPCS] = {
    {6, 4, 9, NPCBEHAVIOR_PORTHOLES, 0, 150.0f},
    {7, 4, 9, NPCBEHAVIOR_CREDITS, 1, 0.0f},
    {8, 3, 6, NPCBEHAVIOR_AVOID, 2, 2.0f},
    {9, 3, 6, NPCBEHAVIOR_AVOID, 2, 2.0f},
    {10, 2, 4, NPCBEHAVIOR_ATTACK, 3, 0.0f},
    {11, 2, 4, NPCBEHAVIOR_ATTACK, 3, 0.0f},
    {12, 4, 9, NPCBEHAVIOR_ATTACK, 4, 1.0f},
    {13, 4, 9, NPCBEHAVIOR_WANDER, 5, 0.0f},
};

// Searches by CharIx because the rows start at character 6: index 8 finds the third row, not the
// ninth.
DATA_NPC* Data_GetNPC(int charIx) {
  for (DATA_NPC& n : Data_NPC)
    if (n.CharIx == charIx) return &n;
  return nullptr;
}

int Data_GetNPC_MinMove(int charIx) {
  const DATA_NPC* n = Data_GetNPC(charIx);
  return n ? n->MinMove : 0;
}

int Data_GetNPC_MaxMove(int charIx) {
  const DATA_NPC* n = Data_GetNPC(charIx);
  return n ? n->MaxMove : 0;
}

NPCBEHAVIOR Data_GetNPC_Behavior(int charIx) {
  const DATA_NPC* n = Data_GetNPC(charIx);
  return n ? n->NPCBehavior : NPCBEHAVIOR_NULL;
}

int Data_GetNPC_Effect(int charIx) {
  const DATA_NPC* n = Data_GetNPC(charIx);
  // The fallback is -1 because 0 is a real effect in the table.
  return n ? n->Effect : -1;
}

float Data_GetNPC_Value(int charIx) {
  const DATA_NPC* n = Data_GetNPC(charIx);
  return n ? n->Value : 0.0f;
}

void Data_SetNPC_Behavior(int charIx, NPCBEHAVIOR behavior) {
  // A character without a row is ignored.
  if (DATA_NPC* n = Data_GetNPC(charIx)) n->NPCBehavior = behavior;
}
