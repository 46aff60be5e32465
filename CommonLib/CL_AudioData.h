#pragma once

#include "CommonLib/CL_AudioEnums.h"
#include "CommonLib/CL_GameEnums.h"

// Where every AUDIOENUM lives: the archive (by the enum's range) and the
// archive id inside it (group x 256 + member; sound members count from 0).
// Character voices are addressed by computed member numbers instead.

struct CL_AUDIOASSET
{
    AUDIOENUM AudioEnum;
    unsigned short GroupMemberNum;
};

extern const CL_AUDIOASSET AudioAssetArray[AUDIOENUM_NUMBEROF];

#define AUDIO_NUMARCHIVES 33

struct AUDIOARCHIVERANGE
{
    const char* ArchiveName; // without the ".vrq"
    AUDIOENUM First;
    AUDIOENUM Last;
};

extern const AUDIOARCHIVERANGE AudioArchiveRanges[AUDIO_NUMARCHIVES];

// The first row with that enum; null when none.
const CL_AUDIOASSET* Audio_GetAssetRow(int audioEnum);
// The archive that holds the enum; null when none.
const char* Audio_GetArchiveName(int audioEnum);

// The music of each minigame.
extern const AUDIOENUM MinigameMusicTable[MINIGAMEINDEX_NUMBEROF];

// Per playable character: 0, the character, its number of leading reactions,
// its number of trailing reactions, 0. In the reaction-voice archive the
// trailing reactions fill group 0 and the leading ones group 1, character
// after character.
extern const int NumMGVoicReacs[CHARIX_NUMBEROF][5];
