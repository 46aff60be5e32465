#pragma once

#include "CommonLib/CL_AudioData.h"
#include "CommonLib/CL_GameEnums.h"

// The game's one gate to the engine's sound: the saved volumes and the stereo
// flag, the audio archives, resident sounds from any archive at the effects
// volume, one music stream at a time, character voices and the minigames'
// reaction voices (streams whose descriptions come from a fixed pool), and
// pause, resume and stop of everything. The game state's NoAudio switch
// silences it all; NoStreamAudio silences the music and voices only.
//
// A play returns the engine's key of the new sound, 0 when nothing was started
// (no sound, or the member is missing, which is reported on the debug output)
// and -1 when the engine had no free voice; music returns -1 for nothing.

namespace JUX {
struct VORLLib;
struct AUDIOSAMPLE;
}

// The members of the common sound archive "BCommonA", by member id.
enum BCOMMONA
{
    BCOMMONA_NULL = -1,
    BCOMMONA_COMMON_SELECT = 0,
    BCOMMONA_COMMON_HIGHLIGHT,
    BCOMMONA_COMMON_BACK,
    BCOMMONA_COMMON_WRONG,
    BCOMMONA_COMMON_TIMEWARNING,
    BCOMMONA_COMMON_TIMEEXPIRES,
    BCOMMONA_COMMON_VOICESET,
    BCOMMONA_COMMON_PACHINKOPING,
    BCOMMONA_COMMON_PACHINKOPULLBACK,
    BCOMMONA_COMMON_PACHINKOFIRE,
    BCOMMONA_COMMON_PACHINKOFIRE2,
    BCOMMONA_COMMON_PACHINKOGATE,
    BCOMMONA_COMMON_SHIPWRECK,
    BCOMMONA_COMMON_NUMBERTICK,
    BCOMMONA_COMMON_NUMBERREST,
    BCOMMONA_COMMON_CAMERA,
    BCOMMONA_COMMON_CANNONFIRE,
    BCOMMONA_COMMON_BELLTINKLE,
    BCOMMONA_COMMON_SPARK,
    BCOMMONA_COMMON_SETTINGSMUSIC,
    BCOMMONA_COMMON_DOOROPEN,
    BCOMMONA_NUMBEROF
};

// Stream descriptions handed out in turn by GetFreeStreamBuf.
#define AUDIO_NUMSTREAMBUFS 64

struct CL_AUDIOMANAGER
{
    float GlobalMusicVolume;    // 0 to 1 (saved)
    float GlobalResidentVolume; // 0 to 1 (saved)
    float GlobalVoiceVolume;    // 0 to 1 (saved)
    int IsStereo;               // 1 stereo, 0 mono (saved; the mixer's setting is the engine's)

    // Volumes 1.0, stereo as the console is set; installs the number wheels'
    // sound player.
    CL_AUDIOMANAGER();
    ~CL_AUDIOMANAGER();
    CL_AUDIOMANAGER(const CL_AUDIOMANAGER&) = delete;
    CL_AUDIOMANAGER& operator=(const CL_AUDIOMANAGER&) = delete;

    // Opens "BCommonA" and loads its group 0 resident (unless NoAudio).
    void InitMinimumAssets();
    // Opens "BMusic", "BVoice" and "BVocReac" with their member indexes (unless NoAudio).
    void InitAssets();

    // The table row of an identifier; null for an unknown one.
    const CL_AUDIOASSET* GetAssetPointer(AUDIOENUM audioEnum);

    // Music from "BMusic": mode -1 loops (asking again for the looping music
    // that plays keeps it playing), any other mode plays once. The key or -1.
    int PlayMusicStream(AUDIOENUM music, int mode);
    void StopMusicStream();
    int PlayMinigameMusic(MINIGAMEINDEX mg);
    void SetGlobalMusicVolume(float v);
    float GetGlobalMusicVolume() { return GlobalMusicVolume; }

    // A resident sound at left and right x the effects volume x 0.5.
    int PlayResidentSound(JUX::VORLLib* lib, unsigned short gmnum, int loop, float left, float right);
    int PlayCommonResidentSound(BCOMMONA member, int loop, float left, float right);
    // Any sound effect by its identifier, from the archive the table puts it in
    // (that archive must be open); music identifiers go to PlayMusicStream.
    // Unknown identifiers play nothing and give 0.
    int PlaySoundByEnum(AUDIOENUM audioEnum, int loop, float left, float right);
    // A resident sample once at the voice volume (the settings screen's voice test).
    int PlayVoiceResidentSample(JUX::VORLLib* lib, unsigned short gmnum);

    int CheckResidentSound(int key);
    int StopResidentSound(int key);
    void StopAllSounds();
    void PauseAll();
    void ResumeAll();
    // Everything stops at once, whatever the switches (a minigame's unloading).
    void KillAllAudio();
    int SetSampleVolume(int key, float volume);

    float GetGlobalResidentVolume();
    void SetGlobalResidentVolume(float v);
    void SetGlobalVoiceVolume(float v) { GlobalVoiceVolume = v; }
    float GetGlobalVoiceVolume() { return GlobalVoiceVolume; }
    int GetStereoMode() { return IsStereo; }
    void SetStereoMode(int stereo);

    // A voice streamed from an archive (group x 256 + member).
    int PlayVoice(JUX::VORLLib* lib, unsigned short gmnum);
    int PlayVoice(JUX::VORLLib* lib, unsigned short gmnum, float left, float right);
    void StopVoice(int key);
    // A random reaction of the player's character from "BVocReac": kind 1 a
    // leading reaction, -1 a trailing one. While the last one plays, its key.
    int PlayRandomMGVoiceReaction(int player, int kind);
};

extern CL_AUDIOMANAGER* CL_AudioManager;

// Loads a group of sound members into audio memory (GetVORLGroup's how):
// 1 when it loaded and its first member is a sound. Otherwise `who` names the
// archive on stderr once (its sounds then stay silent) and the answer is 0.
int Audio_LoadSoundGroup(JUX::VORLLib* lib, unsigned short group, int how, const char* who);

// The next stream description of the pool that no stream or voice uses,
// zero-filled; null when all of them are in use (the new stream is refused).
JUX::AUDIOSAMPLE* GetFreeStreamBuf();
