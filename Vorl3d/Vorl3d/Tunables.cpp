/*
 * Gives the engine's tunables their defaults, which stand unless changed before start-up reads
 * them. Among the hooks, only DiscErrorCallback starts with a handler; the others begin null.
 */
#include "Vorl3d/Vorl3d/Tunables.h"

#include "Vorl3d/GCNVorl3D/ErrorMsg.h"

u16 gMatrixMgr_InitialSets = 8;
u16 gVector4Mgr_InitialSets = 8;
u16 gMaxOpaqueMeshes = 2048;
u16 gMaxTranslucentMeshes = 2048;
int gMaxMaterialLists = 256;
int VORLMaxStreams = 0;
int AnySoftResetIsHard = 0;
int gMinVSyncFrames = 0;
unsigned int GPHangWorkaround = 0;

void (*_ResetCheckFunction)() = nullptr;
void (*DiscErrorCallback)(int driveStatus) = JUX::DefMessage;
void (*FatalErrorPtr)() = nullptr;
void (*FileIOCallback)(char* name, int value) = nullptr;
void (*FileOpenCallback)(char* name) = nullptr;
