// Engine tunables that main sets before start-up, and the hooks the game fills.
#pragma once
#include "Sdk/types.h"

extern u16 gMatrixMgr_InitialSets;    // sets of 32 matrices made at start
extern u16 gVector4Mgr_InitialSets;   // sets of 32 VECTOR4 made at start
extern u16 gMaxOpaqueMeshes;          // entries of the opaque draw queue
extern u16 gMaxTranslucentMeshes;     // entries of the translucent draw queue
extern int gMaxMaterialLists;         // slots of the material-list registry
extern int VORLMaxStreams;            // audio stream slots
extern int AnySoftResetIsHard;        // treatment of the controller reset chord
extern int gMinVSyncFrames;           // stored by minigames; the pacing does not read it
extern unsigned int GPHangWorkaround; // graphics-hang workaround switch; off

extern void (*_ResetCheckFunction)();
extern void (*DiscErrorCallback)(int driveStatus);
extern void (*FatalErrorPtr)();
extern void (*FileIOCallback)(char* name, int value);
extern void (*FileOpenCallback)(char* name);
