// The save record: its file form, the copies between it and the live game
// state, and the card file image around it.
#include <cmath>
#include <cstring>

#include "CommonLib/CL_AudioManager.h"
#include "CommonLib/CL_BigEndian.h"
#include "CommonLib/CL_ControllerManager.h"
#include "CommonLib/CL_DataMinigames.h"
#include "CommonLib/CL_GameInfo.h"
#include "CommonLib/CL_HighScoreManager.h"
#include "CommonLib/CL_Memcard_GCN.h"
#include "Sdk/ai.h"
#include "Vorl3d/GCNVorl3D/Swizzle.h"
#include "Vorl3d/GCNVorl3D/VORLMemCard.h"
#include "Vorl3d/Vorl3d/Hash.h"
#include "Vrq/GCN/VrqDescriptors.h"

// Moves the game's persistent state along one path in each direction, with mySaveGame as the stop
// in the middle. For a save, GameToSave gathers the live state into it, MakeChecksumFromGameData
// sums the game data, and BufferTo_MEMCARD writes it with the pictures into the card buffer. For a
// load, BufferFrom_MEMCARD decodes and validates the buffer, and SaveToGame then hands the
// accepted values to the managers. The record is written field by field in big-endian order, so
// its file form does not depend on how the compiler lays out the structs.
ZORVEL_SAVEGAME mySaveGame;

namespace {
// The high-score manager's thirty tables; null while there is none.
CL_HIGHSCOREMG* HighScoreTables() { return CL_HighScoreManager ? CL_HighScoreManager->CL_HighScores : nullptr; }
}  // namespace

// These asserts tie the offsets to the field order used below: a changed count or entry size stops
// the build instead of shifting what follows it in the file.
static_assert(GAMEDATA_OFS_MGPRICES == GAMEDATA_OFS_HIGHSCORES + SAVEGAME_NUMMINIGAMES * HIGHSCORE_NUMENTRIES * HIGHSCORE_FILESIZE);
static_assert(GAMEDATA_OFS_BOARDMEM + BOARDMEM_FILESIZE == GAMEDATA_FILESIZE);
static_assert(SAVEGAME_OFS_GAMEDATA + GAMEDATA_FILESIZE == SAVEGAME_FILESIZE);
// The record has to end before the place kept for the word sum, or the two would overwrite each
// other.
static_assert(MEMCARD_OFS_SAVEGAME + SAVEGAME_FILESIZE <= MEMCARD_OFS_WORDSUM);
static_assert(SAVEGAME_NUMMINIGAMES == MINIGAMEINDEX_NUMBEROF);
static_assert(SAVEGAME_NUMZORVELISMS == GAMEINFO_NUMZORVELISMS);

namespace {

// The order of the calls is the file format. ReadGameData must make the same steps in the same
// order, and a change here also changes the checksum and makes existing files unreadable, so it
// needs a new SAVEGAME_VERSION.
void WriteGameData(const ZORVEL_GAMEDATA& g, unsigned char* out)
{
    CL_BEWRITER w{out};
    w.F32(g.StreamVolume);
    w.F32(g.ResidentVolume);
    w.F32(g.VoiceVolume);
    w.S32(g.IsStereo);
    w.S32(g.Vibration);
    w.F32(g.AISpeed);
    // Entries carry no minigame number; a table's position in the file is its only identity.
    for (const CL_HIGHSCOREMG& table : g.CL_HighScores)
        for (const CL_HIGHSCORE& e : table.CL_HighScore)
        {
            w.S32(e.Score);
            w.S32(e.CharIx);
            w.Name(e.PlayerName, HIGHSCORE_NAMELEN);
            // The 8 stands for Score and CharIx, four bytes each; the rest of the entry is zeroed
            // so that equal records give equal bytes and the same checksum.
            w.Zero(HIGHSCORE_FILESIZE - 8 - HIGHSCORE_NAMELEN);
        }
    for (int p : g.MGPrices)
        w.S32(p);
    for (int z : g.Zorvelisms)
        w.S32(z);
    for (int z : g.ZorvelismsViewed)
        w.S32(z);
    BoardMem_Write(g.BoardMem, w.p);
}

// Nothing is checked here: damaged bytes land in the fields as they are, so the result has to pass
// SaveGame_Validate before it is used.
void ReadGameData(const unsigned char* in, ZORVEL_GAMEDATA* g)
{
    CL_BEREADER r{in};
    g->StreamVolume = r.F32();
    g->ResidentVolume = r.F32();
    g->VoiceVolume = r.F32();
    g->IsStereo = r.S32();
    g->Vibration = r.S32();
    g->AISpeed = r.F32();
    for (CL_HIGHSCOREMG& table : g->CL_HighScores)
        for (CL_HIGHSCORE& e : table.CL_HighScore)
        {
            e.Score = r.S32();
            e.CharIx = static_cast<CHARIX>(r.S32());
            r.Bytes(e.PlayerName, HIGHSCORE_NAMELEN);
            r.Skip(HIGHSCORE_FILESIZE - 8 - HIGHSCORE_NAMELEN);
        }
    for (int& p : g->MGPrices)
        p = r.S32();
    for (int& z : g->Zorvelisms)
        z = r.S32();
    for (int& z : g->ZorvelismsViewed)
        z = r.S32();
    BoardMem_Read(r.p, &g->BoardMem);
}

// Both ends are allowed; NaN and the infinities are refused.
bool Volume(float v) { return std::isfinite(v) && v >= 0.0f && v <= 1.0f; }
bool Flag(int v) { return v == 0 || v == 1; }

// The game data's file form, the bytes the checksum covers.
unsigned char gGameDataBytes[GAMEDATA_FILESIZE];

}  // namespace

// Puts 16 bytes ahead of the game data: the version, four zero bytes, and the 64-bit checksum with
// its high word first. The checksum is copied from the record, not computed, so it must already be
// up to date.
void SaveGame_Write(const ZORVEL_SAVEGAME& save, unsigned char* out)
{
    CL_BEWRITER w{out};
    w.U32(save.version);
    w.Zero(4);
    unsigned long long c = static_cast<unsigned long long>(save.checksum);
    w.U32(static_cast<uint32_t>(c >> 32));
    w.U32(static_cast<uint32_t>(c));
    WriteGameData(save.theGame, w.p);
}

void SaveGame_Read(const unsigned char* in, ZORVEL_SAVEGAME* save)
{
    CL_BEREADER r{in};
    save->version = r.U32();
    r.Skip(4);
    // Held in 64 bits because shifting a 32-bit value left by 32 is undefined.
    unsigned long long hi = r.U32();
    unsigned long long lo = r.U32();
    save->checksum = static_cast<long long>(hi << 32 | lo);
    ReadGameData(r.p, &save->theGame);
}

// Runs through the checks even after one has failed, but reports only the first failure through
// why, which is set to null for a good record and may itself be null.
bool SaveGame_Validate(const ZORVEL_SAVEGAME& save, const char** why)
{
    const char* bad = nullptr;
    auto fail = [&](const char* field) {
        if (!bad)
            bad = field;
    };
    const ZORVEL_GAMEDATA& g = save.theGame;
    // Another version lays the record out differently.
    if (save.version != SAVEGAME_VERSION)
        fail("version");
    // The boot run writes the record without a checksum (0); any other value
    // must match the data.
    if (save.checksum != 0)
    {
        // The sum is taken over the decoded record written out again, not over the file's own
        // bytes, so padding that the reader skipped counts as zero. This overwrites the buffer
        // that MakeChecksumFromGameData also uses.
        WriteGameData(g, gGameDataBytes);
        unsigned int a = JUX::Adler32(1, gGameDataBytes, GAMEDATA_FILESIZE);
        // Adler-32 gives 32 bits, so comparing in 64 bits also requires the stored high word to be
        // zero.
        if (static_cast<unsigned long long>(save.checksum) != a)
            fail("checksum");
    }
    if (!Volume(g.StreamVolume) || !Volume(g.ResidentVolume) || !Volume(g.VoiceVolume))
        fail("volume");
    if (!Flag(g.Vibration))
        fail("Vibration");
    if (!std::isfinite(g.AISpeed) || g.AISpeed < 1.0f || g.AISpeed > 2.0f)
        fail("AISpeed");
    for (const CL_HIGHSCOREMG& table : g.CL_HighScores)
        for (const CL_HIGHSCORE& e : table.CL_HighScore)
        {
            // A name must have its terminator inside its own field.
            if (!std::memchr(e.PlayerName, 0, HIGHSCORE_NAMELEN))
                fail("high-score name");
            // CHARIX_NONE is accepted, CHARIX_NUMBEROF is not.
            if (e.CharIx < CHARIX_NONE || e.CharIx >= CHARIX_NUMBEROF)
                fail("high-score character");
        }
    // Prices of 0 and 99 pass; -1 and 100 fail.
    for (int p : g.MGPrices)
        if (p < 0 || p > 99)
            fail("MGPrices");
    for (int i = 0; i < SAVEGAME_NUMZORVELISMS; ++i)
        if (!Flag(g.Zorvelisms[i]) || !Flag(g.ZorvelismsViewed[i]))
            fail("Zorvelisms");
    const char* boardWhy = nullptr;
    if (!BoardMem_Validate(g.BoardMem, &boardWhy))
        fail(boardWhy);
    if (why)
        *why = bad;
    return bad == nullptr;
}

// Fields whose manager does not exist yet keep the value mySaveGame already had. The checksum is
// not touched, so GameSave computes it after this call.
void GameToSave()
{
    ZORVEL_SAVEGAME& s = mySaveGame;
    ZORVEL_GAMEDATA& g = s.theGame;
    s.version = SAVEGAME_VERSION;
    if (CL_AUDIOMANAGER* am = CL_AudioManager)
    {
        g.StreamVolume = am->GlobalMusicVolume;
        g.ResidentVolume = am->GetGlobalResidentVolume();
        g.VoiceVolume = am->GlobalVoiceVolume;
    }
    g.IsStereo = OSGetSoundMode() == OS_SOUND_MODE_STEREO ? 1 : 0;
    if (CL_ControllerManager)
        g.Vibration = CL_ControllerManager->bVibration;
    if (CL_GameInfo)
        g.AISpeed = CL_GameInfo->AISpeed;
    if (CL_HIGHSCOREMG* tables = HighScoreTables())
        for (int mg = 0; mg < SAVEGAME_NUMMINIGAMES; ++mg)
            for (int e = 0; e < HIGHSCORE_NUMENTRIES; ++e)
            {
                const CL_HIGHSCORE& from = tables[mg].CL_HighScore[e];
                CL_HIGHSCORE& to = g.CL_HighScores[mg].CL_HighScore[e];
                to.Score = from.Score;
                to.CharIx = from.CharIx;
                // The copy stops one byte short of the field, so the cleared last byte always ends
                // the name, and no remains of a longer old name reach the file or the checksum.
                std::memset(to.PlayerName, 0, HIGHSCORE_NAMELEN);
                std::strncpy(to.PlayerName, from.PlayerName, HIGHSCORE_NAMELEN - 1);
            }
    for (int mg = 0; mg < SAVEGAME_NUMMINIGAMES; ++mg)
        g.MGPrices[mg] = Data_GetMinigamePrice(mg);
    if (CL_GameInfo)
        for (int i = 0; i < SAVEGAME_NUMZORVELISMS; ++i)
        {
            g.Zorvelisms[i] = CL_GameInfo->GetZorvelism(i);
            g.ZorvelismsViewed[i] = CL_GameInfo->GetZorvelismViewed(i);
        }
    g.BoardMem = BoardMem;
}

// Applies the values without testing them, so it may run only after BufferFrom_MEMCARD has
// returned 1, as Loading_MEMCARD does. Managers that do not exist are passed over.
void SaveToGame()
{
    const ZORVEL_GAMEDATA& g = mySaveGame.theGame;
    if (CL_AUDIOMANAGER* am = CL_AudioManager)
    {
        am->SetGlobalMusicVolume(g.StreamVolume);
        am->SetGlobalResidentVolume(g.ResidentVolume);
        am->GlobalVoiceVolume = g.VoiceVolume;
    }
    if (CL_GameInfo)
    {
        CL_GameInfo->AISpeed = g.AISpeed;
        // The current speed is not part of the record; it starts again from 1.0, the lowest
        // AISpeed that validation accepts.
        CL_GameInfo->CurAISpeed = 1.0f;
    }
    if (CL_ControllerManager)
        CL_ControllerManager->bVibration = g.Vibration;
    if (CL_HIGHSCOREMG* tables = HighScoreTables())
        for (int mg = 0; mg < SAVEGAME_NUMMINIGAMES; ++mg)
            for (int e = 0; e < HIGHSCORE_NUMENTRIES; ++e)
            {
                const CL_HIGHSCORE& from = g.CL_HighScores[mg].CL_HighScore[e];
                CL_HIGHSCORE& to = tables[mg].CL_HighScore[e];
                to.Score = from.Score;
                to.CharIx = from.CharIx;
                std::memset(to.PlayerName, 0, HIGHSCORE_NAMELEN);
                std::strncpy(to.PlayerName, from.PlayerName, HIGHSCORE_NAMELEN - 1);
            }
    for (int mg = 0; mg < SAVEGAME_NUMMINIGAMES; ++mg)
        Data_SetMinigamePrice(mg, g.MGPrices[mg]);
    if (CL_GameInfo)
        for (int i = 0; i < SAVEGAME_NUMZORVELISMS; ++i)
        {
            CL_GameInfo->SetZorvelism(i, g.Zorvelisms[i]);
            CL_GameInfo->SetZorvelismViewed(i, g.ZorvelismsViewed[i]);
        }
    BoardMem = g.BoardMem;
    // Has to follow the assignment, which replaces the whole of BoardMem and would undo a mark set
    // earlier.
    BoardMem.SetIsReadyToRestore(1);
}

// Covers the game data only, not the version or the rest of the header. The 1 is Adler-32's
// standard starting value, and SaveGame_Validate must use the same one. Any later change to
// theGame makes the result stale.
unsigned long long MakeChecksumFromGameData()
{
    WriteGameData(mySaveGame.theGame, gGameDataBytes);
    return JUX::Adler32(1, gGameDataBytes, GAMEDATA_FILESIZE);
}

// ---- The card file image

namespace {

constexpr int kBannerW = 96, kBannerH = 32, kIconW = 32, kIconH = 32;
// An 8-bit picture can name 256 colours, and each takes two bytes: 256 * 2 = 512.
constexpr int kPaletteBytes = 512;
constexpr int kPicHeader = 16, kPaletteHeader = 8;

// Each byte is widened before the shift, since a byte of 0x80 or more moved up 24 bits would not
// fit a signed int.
uint32_t BE32(const unsigned char* p)
{
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

// The pixels of a picture member, or null when the member is missing or too
// small for a width x height picture at the place its header names.
const unsigned char* Pixels(JUX::VORLLib* lib, unsigned short id, int width, int height)
{
    const unsigned char* data = static_cast<const unsigned char*>(JUX::MemberAddr(lib, id));
    long size = JUX::MemberSize(lib, id);
    if (!data || size < kPicHeader)
        return nullptr;
    // The header's last four bytes, 12 to 15, give the offset of the pixels from the member's
    // start.
    uint32_t at = BE32(data + 12);
    // The offset is compared with the size before the subtraction, so the remainder cannot go
    // negative. At one byte a pixel the banner needs 96 * 32 = 3072 bytes; with pixels at offset
    // 16 the member must hold at least 3088.
    if (at < kPicHeader || at > static_cast<uint32_t>(size) || size - static_cast<long>(at) < long(width) * height)
        return nullptr;
    return data + at;
}

const unsigned char* Palette(JUX::VORLLib* lib, unsigned short id)
{
    const unsigned char* data = static_cast<const unsigned char*>(JUX::MemberAddr(lib, id));
    long size = JUX::MemberSize(lib, id);
    if (!data || size < kPaletteHeader + kPaletteBytes)
        return nullptr;
    return data + kPaletteHeader;
}

}  // namespace

// Expects mySaveGame to be filled already. On 0 the buffer may be cleared or only partly built, so
// the caller must not write it to the card; Saving_MEMCARD gives up in that case.
int BufferTo_MEMCARD()
{
    unsigned char* image = JUX::MEMCARD_buffer;
    if (!image || JUX::MEMCARD_fileSize < MEMCARD_IMAGESIZE)
        return 0;
    // Every byte the image does not use is zero, so that the same state
    // always makes the same file.
    std::memset(image, 0, static_cast<size_t>(JUX::MEMCARD_fileSize));
    std::strcpy(reinterpret_cast<char*>(image + MEMCARD_OFS_COMMENT1), "Zorvanta");
    std::strcpy(reinterpret_cast<char*>(image + MEMCARD_OFS_COMMENT2), "Blocks");

    char name[] = "MemCard.VRQ";
    if (!JUX::OpenVORLLib(&MemCard_Ptr, MemCard_Procs, name) || !MemCard_Ptr)
        return 0;
    JUX::VORLLib* lib = MemCard_Ptr;
    // Failure is carried in ok rather than returned at once, so that the group is freed and the
    // library closed on every path.
    int ok = 0;
    if (JUX::GetVORLGroup(lib, 0, 2))
    {
        const unsigned char* banner = Pixels(lib, 0x000, kBannerW, kBannerH);
        const unsigned char* bannerPal = Palette(lib, 0x001);
        const unsigned char* icon0 = Pixels(lib, 0x002, kIconW, kIconH);
        const unsigned char* icon1 = Pixels(lib, 0x003, kIconW, kIconH);
        // Both icons share this one palette.
        const unsigned char* iconPal = Palette(lib, 0x006);
        if (banner && bannerPal && icon0 && icon1 && iconPal)
        {
            SwizzleGCN8Bit(banner, image + MEMCARD_OFS_BANNER, kBannerW, kBannerH);
            std::memcpy(image + MEMCARD_OFS_BANNERPALETTE, bannerPal, kPaletteBytes);
            SwizzleGCN8Bit(icon0, image + MEMCARD_OFS_ICON0, kIconW, kIconH);
            SwizzleGCN8Bit(icon1, image + MEMCARD_OFS_ICON1, kIconW, kIconH);
            std::memcpy(image + MEMCARD_OFS_ICONPALETTE, iconPal, kPaletteBytes);
            ok = 1;
        }
        // The picture pointers lead into the loaded group, so the copies above must be finished
        // before it is freed.
        JUX::FreeVORLGroup(lib, 0, 2);
    }
    JUX::CloseVORLLib(&MemCard_Ptr);
    if (!ok)
        return 0;
    SaveGame_Write(mySaveGame, image + MEMCARD_OFS_SAVEGAME);
    return 1;
}

// Expects MEMCARD_Load to have filled the buffer. It changes only mySaveGame; the live game stays
// as it is until SaveToGame.
int BufferFrom_MEMCARD()
{
    const unsigned char* image = JUX::MEMCARD_buffer;
    if (!image || JUX::MEMCARD_fileSize < MEMCARD_IMAGESIZE)
        return 0;
    // Read into a record of its own first: a record that fails its checks
    // must leave mySaveGame as it was.
    static ZORVEL_SAVEGAME loaded;
    SaveGame_Read(image + MEMCARD_OFS_SAVEGAME, &loaded);
    if (!SaveGame_Validate(loaded))
        return 0;
    mySaveGame = loaded;
    return 1;
}

// Passed to MEMCARD_Save as a callback. It describes the image that BufferTo_MEMCARD builds, so
// formats and offsets must change in both together.
void Setup_CARDStat_MEMCARD()
{
    CARDStat* stat = &JUX::MEMCARD_stat;
    CARDSetBannerFormat(stat, CARD_STAT_BANNER_C8);
    CARDSetIconAnim(stat, CARD_STAT_ANIM_LOOP);
    // One address serves all the pictures: the card library expects the banner, its palette, the
    // icons and their shared palette to follow one another from here, so the MEMCARD_OFS values
    // must keep that order without gaps.
    CARDSetIconAddress(stat, MEMCARD_OFS_BANNER);
    CARDSetIconFormat(stat, 0, CARD_STAT_ICON_C8);
    CARDSetIconFormat(stat, 1, CARD_STAT_ICON_C8);
    CARDSetIconSpeed(stat, 0, CARD_STAT_SPEED_SLOW);
    CARDSetIconSpeed(stat, 1, CARD_STAT_SPEED_SLOW);
    CARDSetIconSpeed(stat, 3, CARD_STAT_SPEED_END);
    // Only the first text line is named; the console takes the second from the 32 bytes after it.
    CARDSetCommentAddress(stat, MEMCARD_OFS_COMMENT1);
}
