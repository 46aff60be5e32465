// The board's non-player characters (character indices 6 to 13): how far each
// moves in a turn, how it picks its way and what meeting it does.
#pragma once

enum NPCBEHAVIOR {
  NPCBEHAVIOR_NULL = -1,
  NPCBEHAVIOR_PORTHOLES = 0,
  NPCBEHAVIOR_CREDITS = 1,
  NPCBEHAVIOR_AVOID = 2,
  NPCBEHAVIOR_ATTACK = 3,
  NPCBEHAVIOR_WANDER = 4,
  NPCBEHAVIOR_NUMBEROF = 5,
};

struct DATA_NPC {
  int CharIx;
  int MinMove;
  int MaxMove;
  NPCBEHAVIOR NPCBehavior;
  int Effect;
  float Value;
};

#define DATA_NUMNPCS 8

extern DATA_NPC Data_NPC[DATA_NUMNPCS];

// The row of that character, null when none.
DATA_NPC* Data_GetNPC(int charIx);
int Data_GetNPC_MinMove(int charIx);          // 0 without a row
int Data_GetNPC_MaxMove(int charIx);          // 0
NPCBEHAVIOR Data_GetNPC_Behavior(int charIx); // NPCBEHAVIOR_NULL
int Data_GetNPC_Effect(int charIx);           // -1
float Data_GetNPC_Value(int charIx);          // 0.0
void Data_SetNPC_Behavior(int charIx, NPCBEHAVIOR behavior);
