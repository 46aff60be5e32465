/*
 * Turns requests for music, effects and voices into engine sample keys, checking the game's audio
 * switches and scaling each sound by its stored volume. A sound identifier is resolved through the
 * table row and the archive name to an open archive slot, and the member found there is checked to
 * be a sound before it is played. Streams need a description that outlives the call, so they
 * borrow one from a ring of buffers shared by music, voices and reactions. The keys of the current
 * music, voice and reaction are kept at file level, so all managers would share them. Archives
 * have to be opened by the Init methods before their sounds can play.
 */
#include "CommonLib/CL_AudioManager.h"

#include <cstdio>
#include <cstring>

#include "CommonLib/CL_FileLoader.h"
#include "CommonLib/CL_GameInfo.h"
#include "CommonLib/CL_NumberWheels.h"
#include "Sdk/ai.h"
#include "Sdk/os.h"
#include "Vorl3d/GCNVorl3D/VORLSound.h"
#include "Vorl3d/GCNVorl3D/VORLStream.h"
#include "Vorl3d/Vorl3d/Random.h"
#include "Vorl3d/Vorl3d/VORLLib.h"
#include "Vrq/GCN/VrqDescriptors.h"

CL_AUDIOMANAGER* CL_AudioManager = nullptr;

namespace {

// Music plays a little under the set volume, leaving room for the effects.
const float kMusicScale = 0.85f;
// Streams are opened at this rate; the stream's own header decides in the end.
const int kStreamRate = 22050;
// Resource types of sound members.
const int kTypeAudioSample = 24;
const int kTypeAudioStream = 26;

// The key of the music started last, -1 when there is none. StopMusicStream clears it together
// with the two values below, which describe the same music.
int MusicKey = -1;
// Set for looping music only. It stays -1 for music played once, so asking for that piece again
// always starts it afresh.
int MusicAudioEnum = -1;
// The BMusic member that the looping music keeps loaded, -1 when none is held. It has to be freed
// exactly when that music ends or fails to start.
int s_freeMeLater = -1;
int VoiceKey = -1;
JUX::AUDIOSAMPLE* VoiceSamplePtr = nullptr;
// Kept apart from VoiceKey, so a reaction and an ordinary voice do not hold each other back.
int VocReacKey = -1;

// The engine's stream slots and voices point straight at these descriptions, so they are static
// and must not be reused while BufferInUse finds a reference.
JUX::AUDIOSAMPLE asBuffers[AUDIO_NUMSTREAMBUFS];
int whichBuf = 0;

// Every archive slot by the archive's name, for the sounds played by identifier.
struct ARCHIVESLOT
{
    const char* Name;
    // The address of the archive pointer, not its value: the table is constant, yet it sees
    // archives that are opened or closed later.
    JUX::VORLLib** Slot;
};
#define VRQ_SLOT_sound(name) {#name, &name##_Ptr},
#define VRQ_SLOT_stream(name) {#name, &name##_Ptr},
// Graphics and memory card archives expand to nothing, so only sound and stream archives get a
// row.
#define VRQ_SLOT_graphics(name)
#define VRQ_SLOT_memcard(name)
#define VRQ_ARCHIVE(name, family) VRQ_SLOT_##family(name)
const ARCHIVESLOT kArchiveSlots[] = {
#include "Vrq/GCN/VrqArchiveList.h"
};
#undef VRQ_ARCHIVE
#undef VRQ_SLOT_sound
#undef VRQ_SLOT_stream
#undef VRQ_SLOT_graphics
#undef VRQ_SLOT_memcard

// Null has two causes here: no archive range holds the identifier, or its archive is known but not
// open at the moment.
JUX::VORLLib* ArchiveOf(int audioEnum)
{
    const char* name = Audio_GetArchiveName(audioEnum);
    if (!name)
        return nullptr;
    for (const ARCHIVESLOT& a : kArchiveSlots)
        if (!std::strcmp(a.Name, name))
            return *a.Slot;
    return nullptr;
}

// While no game state exists yet, audio counts as switched on.
int NoAudio() { return CL_GameInfo && CL_GameInfo->NoAudio; }
int NoStream() { return CL_GameInfo && (CL_GameInfo->NoAudio || CL_GameInfo->NoStreamAudio); }

const char* LibName(JUX::VORLLib* lib) { return lib ? lib->FileName : "(no archive)"; }

// A sound member of an archive, loaded when it is not yet; null (reported) when
// the archive is not open, the member is not there or is not a sound: the
// member's bytes come from the disc and only sound records may be played.
JUX::AUDIOSAMPLE* SoundMember(JUX::VORLLib* lib, unsigned short gmnum)
{
    void* p = lib ? JUX::GetVORLMember(lib, gmnum) : nullptr;
    // CurMemberPtr describes the member fetched last, so the type must be read right after
    // GetVORLMember, before another fetch replaces it.
    int type = p && JUX::CurMemberPtr ? JUX::CurMemberPtr->Type : -1;
    if (!p || (type != kTypeAudioSample && type != kTypeAudioStream))
    {
        OSReport("audio: %s has no sound member %04x\n", LibName(lib), gmnum);
        return nullptr;
    }
    return static_cast<JUX::AUDIOSAMPLE*>(p);
}

// A stream member's description built in a pool buffer; null (reported) when
// the member is missing or the pool is used up.
JUX::AUDIOSAMPLE* StreamMember(JUX::VORLLib* lib, unsigned short gmnum, JUX::AUDIOSAMPLE* buf, int flags)
{
    if (!buf)
    {
        OSReport("audio: no free stream buffer for %s %04x\n", LibName(lib), gmnum);
        return nullptr;
    }
    // Builds the description inside buf, which the caller must have taken from the pool. The
    // buffer is not marked as taken here; it counts as used once a stream slot or a voice refers
    // to it.
    JUX::AUDIOSAMPLE* s = lib ? JUX::CreateAudioStreamInfoForVORLMember(lib, gmnum, buf, kStreamRate, flags) : nullptr;
    if (!s)
        OSReport("audio: %s has no stream member %04x\n", LibName(lib), gmnum);
    return s;
}

bool BufferInUse(const JUX::AUDIOSAMPLE* buf)
{
    for (int i = 0; i < JUX::kMaxStreamSlots; ++i)
        if ((JUX::StreamInfo[i].Flags & JUX::STREAM_IN_USE) && JUX::StreamInfo[i].Sample == buf)
            return true;
    // A buffer waiting as a voice's ChainTo is not heard yet but will be, so it counts as used as
    // well.
    for (const JUX::SNDMIXVOICE& v : JUX::SndMixVoice)
        if (v.State != JUX::SNDVOICE_FREE && (v.Sample == buf || v.ChainTo == buf))
            return true;
    return false;
}

void OpenArchive(JUX::VORLLib** slot, JUX::VORLProc** procs, const char* name)
{
    if (*slot)
        return;
    if (!JUX::OpenVORLLib(slot, procs, GetFullPathForVorlFiles(name)))
        OSReport("audio: cannot open %s\n", name);
}

void PlayWheelSound(int audioEnum)
{
    if (CL_AudioManager)
        CL_AudioManager->PlaySoundByEnum(static_cast<AUDIOENUM>(audioEnum), 0, 1.0f, 1.0f);
}

} // namespace

// Searches from the buffer after the one looked at last, at most once round the ring. Since a
// buffer handed out is not in use until it is played, this turn-taking keeps two calls in a row
// from returning the same one.
JUX::AUDIOSAMPLE* GetFreeStreamBuf()
{
    // A buffer stays taken for as long as a stream slot reads into it or a voice
    // plays from it (the header-pending bit alone clears once the header is in,
    // long before the stream ends).
    BOOL level = OSDisableInterrupts();
    JUX::AUDIOSAMPLE* found = nullptr;
    // The loop ends through found and not by a return, so that interrupts are restored on every
    // path. They stay off over both the test and the clearing, so no interrupt can change the
    // slots or voices in between.
    for (int tries = 0; tries < AUDIO_NUMSTREAMBUFS && !found; ++tries)
    {
        JUX::AUDIOSAMPLE* buf = &asBuffers[whichBuf];
        // Advances even when the buffer is busy; after 63 the index wraps to 0.
        whichBuf = (whichBuf + 1) % AUDIO_NUMSTREAMBUFS;
        if (!BufferInUse(buf))
        {
            std::memset(buf, 0, sizeof *buf);
            found = buf;
        }
    }
    OSRestoreInterrupts(level);
    return found;
}

CL_AUDIOMANAGER::CL_AUDIOMANAGER()
    : GlobalMusicVolume(1.0f), GlobalResidentVolume(1.0f), GlobalVoiceVolume(1.0f), IsStereo(0)
{
    MusicKey = -1;
    MusicAudioEnum = -1;
    s_freeMeLater = -1;
    VoiceKey = -1;
    VoiceSamplePtr = nullptr;
    VocReacKey = -1;
    // SetStereoMode does nothing under NoAudio, so IsStereo then keeps the 0 from the initialiser.
    SetStereoMode(OSGetSoundMode() == OS_SOUND_MODE_STEREO ? 1 : 0);
    // The wheels' callback goes through the global CL_AudioManager, so wheel sounds stay silent
    // until that pointer is set.
    NumberWheels_SetSoundPlayer(PlayWheelSound);
}

CL_AUDIOMANAGER::~CL_AUDIOMANAGER()
{
    NumberWheels_SetSoundPlayer(nullptr);
}

void CL_AUDIOMANAGER::InitMinimumAssets()
{
    if (NoAudio())
        return;
    OpenArchive(&BCommonA_Ptr, BCommonA_Procs, "BCommonA");
    if (BCommonA_Ptr && !JUX::GetVORLGroup(BCommonA_Ptr, 0, 2))
        OSReport("audio: BCommonA group 0 did not load whole\n");
}

void CL_AUDIOMANAGER::InitAssets()
{
    if (NoAudio())
        return;
    OpenArchive(&BMusic_Ptr, BMusic_Procs, "BMusic");
    OpenArchive(&BVoice_Ptr, BVoice_Procs, "BVoice");
    OpenArchive(&BVocReac_Ptr, BVocReac_Procs, "BVocReac");
    JUX::GetAllIndexes(BMusic_Ptr);
    JUX::GetAllIndexes(BVoice_Ptr);
    JUX::GetAllIndexes(BVocReac_Ptr);
}

const CL_AUDIOASSET* CL_AUDIOMANAGER::GetAssetPointer(AUDIOENUM audioEnum)
{
    return Audio_GetAssetRow(audioEnum);
}

// Looping music and music played once take different paths to a description. Other music is
// stopped before the new identifier is looked up, so a request that is refused leaves silence.
int CL_AUDIOMANAGER::PlayMusicStream(AUDIOENUM music, int mode)
{
    if (NoStream())
        return -1;
    if (MusicKey != -1)
    {
        // The same looping music asked to loop goes on, unless something else
        // stopped it; asked for with another mode it starts again.
        if (mode == -1 && MusicAudioEnum != -1 && MusicAudioEnum == music && JUX::CheckSample(MusicKey))
            return MusicKey;
        StopMusicStream();
    }
    const CL_AUDIOASSET* row = GetAssetPointer(music);
    const char* archive = Audio_GetArchiveName(music);
    if (!row || !archive || std::strcmp(archive, "BMusic"))
        return -1;
    JUX::AUDIOSAMPLE* buf = GetFreeStreamBuf();
    JUX::AUDIOSAMPLE* desc = nullptr;
    if (mode == -1)
    {
        // The looping music keeps its member resident and plays a copy of its
        // description, so that nothing is read again at each loop.
        JUX::AUDIOSAMPLE* member = SoundMember(BMusic_Ptr, row->GroupMemberNum);
        if (member && !(member->Flags & JUX::AUDIOSAMPLE_STREAM))
        {
            OSReport("audio: BMusic member %04x is not a stream\n", row->GroupMemberNum);
            member = nullptr;
        }
        if (member && !buf)
            OSReport("audio: no free stream buffer for music %04x\n", row->GroupMemberNum);
        if (member && buf)
        {
            // The member holds a ready description. Copying it gives the engine one of its own to
            // change while the loaded member stays as it was.
            std::memcpy(buf, member, sizeof(JUX::AUDIOSAMPLE));
            // The copy decodes with its own coefficients, not the member's.
            buf->SPData.adpcm = member->SPData.adpcm ? &buf->AdpcmL : nullptr;
            buf->SPDataR.adpcm = member->SPDataR.adpcm ? &buf->AdpcmR : nullptr;
            // Links copied from the member would tie this copy to other descriptions, so it starts
            // with none.
            buf->Next = nullptr;
            buf->ChainTo = nullptr;
            s_freeMeLater = row->GroupMemberNum;
            desc = buf;
        }
        else if (member)
        {
            // SoundMember has loaded the member but no buffer is there to play it, so it is
            // released at once.
            JUX::FreeVORLMember(BMusic_Ptr, row->GroupMemberNum);
        }
    }
    else
    {
        desc = StreamMember(BMusic_Ptr, row->GroupMemberNum, buf, 1);
    }
    if (desc)
    {
        // At a set volume of 0.5 the music plays at 0.5 x 0.85 = 0.425 on both sides.
        float v = GlobalMusicVolume * kMusicScale;
        MusicKey = JUX::PlaySampleWithFlagsVolume(desc, mode == -1 ? 4 : 0, v, v);
    }
    if (MusicKey == -1)
    {
        // Nothing plays: nothing is kept either.
        if (s_freeMeLater != -1)
        {
            JUX::FreeVORLMember(BMusic_Ptr, static_cast<unsigned short>(s_freeMeLater));
            s_freeMeLater = -1;
        }
        MusicAudioEnum = -1;
        return -1;
    }
    MusicAudioEnum = mode == -1 ? music : -1;
    return MusicKey;
}

void CL_AUDIOMANAGER::StopMusicStream()
{
    if (NoStream())
        return;
    if (MusicKey == -1)
        return;
    // The sample is stopped first, because the member freed next belongs to the music that is
    // still playing.
    JUX::StopSample(MusicKey);
    if (s_freeMeLater != -1)
    {
        JUX::FreeVORLMember(BMusic_Ptr, static_cast<unsigned short>(s_freeMeLater));
        s_freeMeLater = -1;
    }
    MusicKey = -1;
    MusicAudioEnum = -1;
}

int CL_AUDIOMANAGER::PlayMinigameMusic(MINIGAMEINDEX mg)
{
    if (mg < 0 || mg >= MINIGAMEINDEX_NUMBEROF)
        return -1;
    return PlayMusicStream(MinigameMusicTable[mg], -1);
}

void CL_AUDIOMANAGER::SetGlobalMusicVolume(float v)
{
    // With music switched off the new volume is not stored either.
    if (NoStream())
        return;
    GlobalMusicVolume = v;
    // The same level the music starts at (the effects volume plays no part).
    if (MusicKey != -1)
        JUX::SetSampleVolume(MusicKey, v * kMusicScale);
}

int CL_AUDIOMANAGER::PlayResidentSound(JUX::VORLLib* lib, unsigned short gmnum, int loop, float left, float right)
{
    if (NoAudio())
        return 0;
    JUX::AUDIOSAMPLE* s = SoundMember(lib, gmnum);
    if (!s)
        return 0;
    // At effects volume 0.8 the factor is 0.4, so left 1.0 and right 0.5 play at 0.4 and 0.2.
    float g = GlobalResidentVolume * 0.5f;
    return JUX::PlaySampleWithFlagsVolume(s, loop ? 4 : 0, left * g, right * g);
}

int CL_AUDIOMANAGER::PlayCommonResidentSound(BCOMMONA member, int loop, float left, float right)
{
    if (member < 0 || member >= BCOMMONA_NUMBEROF)
        return 0;
    // The common sounds lie in group 0, so the enum value is already the full group and member
    // number.
    return PlayResidentSound(BCommonA_Ptr, static_cast<unsigned short>(member), loop, left, right);
}

int CL_AUDIOMANAGER::PlaySoundByEnum(AUDIOENUM audioEnum, int loop, float left, float right)
{
    const CL_AUDIOASSET* row = GetAssetPointer(audioEnum);
    const char* archive = Audio_GetArchiveName(audioEnum);
    // Music is refused here because it needs the single music key and the member bookkeeping of
    // PlayMusicStream.
    if (!row || !archive || !std::strcmp(archive, "BMusic"))
        return 0;
    JUX::VORLLib* lib = ArchiveOf(audioEnum);
    // Under NoAudio the archives are not opened by the Init methods, so a missing one is no error
    // then; PlayResidentSound returns 0 for it.
    if (!lib && !NoAudio())
    {
        OSReport("audio: %s is not open for sound %d\n", archive, static_cast<int>(audioEnum));
        return 0;
    }
    return PlayResidentSound(lib, row->GroupMemberNum, loop, left, right);
}

int CL_AUDIOMANAGER::PlayVoiceResidentSample(JUX::VORLLib* lib, unsigned short gmnum)
{
    if (NoAudio())
        return 0;
    JUX::AUDIOSAMPLE* s = SoundMember(lib, gmnum);
    if (!s)
        return 0;
    return JUX::PlaySampleWithFlagsVolume(s, 0, GlobalVoiceVolume, GlobalVoiceVolume);
}

int CL_AUDIOMANAGER::CheckResidentSound(int key)
{
    return NoAudio() ? 0 : JUX::CheckSample(key);
}

int CL_AUDIOMANAGER::StopResidentSound(int key)
{
    return NoAudio() ? 0 : JUX::StopSample(key);
}

void CL_AUDIOMANAGER::StopAllSounds()
{
    if (!NoAudio())
        JUX::StopAllSamples();
}

void CL_AUDIOMANAGER::PauseAll()
{
    if (!NoAudio())
        JUX::PauseAllSamples();
}

void CL_AUDIOMANAGER::ResumeAll()
{
    if (!NoAudio())
        JUX::ResumeAllSamples();
}

void CL_AUDIOMANAGER::KillAllAudio()
{
    // The keys kept in this file are not cleared. PlayMusicStream therefore asks CheckSample
    // before it takes the music for still playing.
    JUX::KillAllAudio();
}

int CL_AUDIOMANAGER::SetSampleVolume(int key, float volume)
{
    if (NoAudio())
        return 0;
    return JUX::SetSampleVolume(key, volume * GlobalResidentVolume);
}

float CL_AUDIOMANAGER::GetGlobalResidentVolume()
{
    return GlobalResidentVolume;
}

void CL_AUDIOMANAGER::SetGlobalResidentVolume(float v)
{
    // Only stored: sounds already playing keep their level, and later ones use the new value.
    GlobalResidentVolume = v;
}

void CL_AUDIOMANAGER::SetStereoMode(int stereo)
{
    if (!NoAudio())
        IsStereo = stereo;
}

int CL_AUDIOMANAGER::PlayVoice(JUX::VORLLib* lib, unsigned short gmnum)
{
    return PlayVoice(lib, gmnum, 1.0f, 1.0f);
}

// At normal speed a new voice does not stop the one before it. Above speed 1.0 a voice still
// playing wins: its key is returned and the requested voice is not started.
int CL_AUDIOMANAGER::PlayVoice(JUX::VORLLib* lib, unsigned short gmnum, float left, float right)
{
    if (NoStream())
        return 0;
    // Fast-forwarded computer turns would pile voices on one another: the last
    // one is let finish.
    if (CL_GameInfo && CL_GameInfo->CurAISpeed > 1.0f && VoiceKey != -1)
    {
        if (JUX::CheckSample(VoiceKey))
            return VoiceKey;
        JUX::StopSample(VoiceKey);
    }
    VoiceKey = -1;
    VoiceSamplePtr = StreamMember(lib, gmnum, GetFreeStreamBuf(), 0);
    if (!VoiceSamplePtr)
        return 0;
    VoiceKey = JUX::PlaySampleWithFlagsVolume(VoiceSamplePtr, 0, GlobalVoiceVolume * left, GlobalVoiceVolume * right);
    return VoiceKey;
}

void CL_AUDIOMANAGER::StopVoice(int key)
{
    if (NoStream() || key == -1)
        return;
    JUX::StopSample(key);
}

int CL_AUDIOMANAGER::PlayRandomMGVoiceReaction(int player, int kind)
{
    // Returning early needs no release of this buffer, since it is not in use until something
    // plays from it.
    JUX::AUDIOSAMPLE* buf = GetFreeStreamBuf();
    if (NoStream())
        return 0;
    if (VocReacKey != -1)
    {
        if (JUX::CheckSample(VocReacKey))
            return VocReacKey;
        JUX::StopSample(VocReacKey);
        VocReacKey = -1;
    }
    if (!CL_GameInfo || player < 0 || player >= 16)
        return 0;
    int c = CL_GameInfo->CharIx[player];
    if (c < 0 || c >= CHARIX_NUMBEROF)
        return 0;
    int column;
    int group;
    if (kind == 1)
    {
        column = 2;
        // Group 1 x 256, added to the member number to form the archive id.
        group = 256;
    }
    else if (kind == -1)
    {
        column = 3;
        group = 0;
    }
    else
    {
        return 0;
    }
    // Each character's reactions follow those of the characters before it, so their counts add up
    // to the start of its own. If characters 0 and 1 had 3 and 4 leading reactions, character 2
    // would start at 7, and a random pick of 2 would give 7 + 2 + 256 = 265, which is member 9 of
    // group 1.
    int member = 0;
    for (int i = 0; i < c; ++i)
        member += NumMGVoicReacs[i][column];
    member += JUX::LooksRandom(NumMGVoicReacs[c][column]) + group;
    JUX::AUDIOSAMPLE* s = StreamMember(BVocReac_Ptr, static_cast<unsigned short>(member), buf, 0);
    if (!s)
        return 0;
    VocReacKey = JUX::PlaySampleWithFlagsVolume(s, 0, GlobalVoiceVolume, GlobalVoiceVolume);
    return VocReacKey;
}

// A null archive gives 0 without a message. Otherwise loading alone is not enough: the result of
// GetVORLGroup is replaced by a check of the member's type.
int Audio_LoadSoundGroup(JUX::VORLLib* lib, unsigned short group, int how, const char* who)
{
    if (!lib)
        return 0;
    int ok = JUX::GetVORLGroup(lib, group, static_cast<s16>(how));
    if (ok)
    {
        // An archive of another kind in a sound archive's place loads as well:
        // its members are then no sounds.
        JUX::GetVORLMember(lib, group);
        const int type = JUX::CurMemberPtr ? JUX::CurMemberPtr->Type : -1;
        ok = type == kTypeAudioSample || type == kTypeAudioStream;
    }
    if (!ok)
        std::fprintf(stderr, "%s: archive %s: its sounds cannot be read; they stay silent\n", who, LibName(lib));
    return ok;
}
