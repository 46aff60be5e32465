// The memory-card save: one file of seven blocks in slot A holding the
// player's settings, the high-score tables, the minigame prices, the
// unlockables and the board game in progress; the dialogs that talk to the
// card at boot and at every save; the system messages' reset handling that
// keeps the console's reset button from cutting a card write in two.
//
// Everything runs on the main thread as blocking loops: a card dialog renders
// its own frames while the frame loop stands still.
#pragma once

#include "BoardLib/BoardMem.h"
#include "CommonLib/CL_GameEnums.h"
#include "CommonLib/CL_HighScoreTables.h"

struct OSAlarm;
struct OSContext;

#define SAVEGAME_VERSION 32
#define SAVEGAME_FILESIZE 42880  // the record in the card file
#define GAMEDATA_FILESIZE 42864  // its game data, the part the checksum covers
#define SAVEGAME_NUMMINIGAMES 30
#define SAVEGAME_NUMZORVELISMS 20

// Offsets of the record's parts in its file form.
#define SAVEGAME_OFS_VERSION 0
#define SAVEGAME_OFS_CHECKSUM 8
#define SAVEGAME_OFS_GAMEDATA 16
// Offsets within the game data.
#define GAMEDATA_OFS_STREAMVOLUME 0
#define GAMEDATA_OFS_RESIDENTVOLUME 4
#define GAMEDATA_OFS_VOICEVOLUME 8
#define GAMEDATA_OFS_ISSTEREO 12
#define GAMEDATA_OFS_VIBRATION 16
#define GAMEDATA_OFS_AISPEED 20
#define GAMEDATA_OFS_HIGHSCORES 24  // 30 tables of 8 entries of 20 bytes
#define GAMEDATA_OFS_MGPRICES 4824
#define GAMEDATA_OFS_ZORVELISMS 4944
#define GAMEDATA_OFS_ZORVELISMSVIEWED 5024
#define GAMEDATA_OFS_BOARDMEM 5104
#define HIGHSCORE_FILESIZE 20

// The card file image (MEMCARD_buffer): the comment, the banner and icons,
// the record, and the word sum the card port keeps in the last four bytes.
#define MEMCARD_FILENAME "ZORVANTA"
#define MEMCARD_NUMBLOCKS 7
#define MEMCARD_IMAGESIZE (MEMCARD_NUMBLOCKS * 8192)
#define MEMCARD_OFS_COMMENT1 0
#define MEMCARD_OFS_COMMENT2 32
#define MEMCARD_OFS_BANNER 64         // 96 x 32, 8 bits a pixel, tiled
#define MEMCARD_OFS_BANNERPALETTE 3136
#define MEMCARD_OFS_ICON0 3648        // 32 x 32, 8 bits a pixel, tiled
#define MEMCARD_OFS_ICON1 4672
#define MEMCARD_OFS_ICONPALETTE 5696
#define MEMCARD_OFS_SAVEGAME 6208
#define MEMCARD_OFS_WORDSUM (MEMCARD_IMAGESIZE - 4)

struct ZORVEL_GAMEDATA
{
    float StreamVolume;
    float ResidentVolume;
    float VoiceVolume;
    int IsStereo;  // written, never applied
    int Vibration;
    float AISpeed;
    CL_HIGHSCOREMG CL_HighScores[SAVEGAME_NUMMINIGAMES];
    int MGPrices[SAVEGAME_NUMMINIGAMES];
    int Zorvelisms[SAVEGAME_NUMZORVELISMS];
    int ZorvelismsViewed[SAVEGAME_NUMZORVELISMS];
    BOARDMEM BoardMem;
};

struct ZORVEL_SAVEGAME
{
    unsigned int version;
    long long checksum;  // high word 0, low word the Adler-32 of theGame's file form
    ZORVEL_GAMEDATA theGame;
};

// ---- The record in its file form (big-endian, field by field; padding and
// the unused bytes of names zero).
void SaveGame_Write(const ZORVEL_SAVEGAME& save, unsigned char* out);  // SAVEGAME_FILESIZE bytes
// No checks but one: false when a field holds a value its type cannot hold
// (such a record is treated as failing its checks).
bool SaveGame_Read(const unsigned char* in, ZORVEL_SAVEGAME* save);
// Whether a record read from the card may be applied: settings in range, names
// terminated, characters, prices and flags in range, the board snapshot sound.
bool SaveGame_Validate(const ZORVEL_SAVEGAME& save, const char** why = nullptr);

// ---- Module state.
extern ZORVEL_SAVEGAME mySaveGame;
extern int gbHaveValidMemoryCard;  // saving is on
extern int gbHaveWeLoadedYet;      // a save was loaded or written: GameLoad does nothing
extern int didLoad;
extern int didSave;
extern int oneTimeOnly;  // the autosave warning has been shown

// ---- Save and load.
// The boot-time load: 1 when a save was loaded, else 0.
int GameLoad();
// Writes the current state to the card: 1 on success; 0 when saving is off,
// was declined or failed (saving is then off until the settings screen turns
// it on again).
int GameSave();
void GameToSave();
void SaveToGame();
unsigned long long MakeChecksumFromGameData();
// Builds the card file image from mySaveGame and the card-picture archive.
// 0 when the archive or one of its pictures cannot be had: the image is then
// not fit to be written.
int BufferTo_MEMCARD();
// Reads the record out of the card file image into mySaveGame: 1 when it is
// sound, 0 when it fails validation (mySaveGame is then left as it was).
int BufferFrom_MEMCARD();
void Setup_CARDStat_MEMCARD();

// ---- Dialogs. Outcomes of the screens.
enum MEMCARD_OUTCOME
{
    MEMCARD_OUTCOME_GIVEUP = 0,
    MEMCARD_OUTCOME_CHECKAGAIN = 1,
    MEMCARD_OUTCOME_FORMAT = 2,
    MEMCARD_OUTCOME_MANAGE = 3,
    MEMCARD_OUTCOME_WRITE = 4,
    MEMCARD_OUTCOME_LOAD = 5,
    MEMCARD_OUTCOME_CORRUPT = 6,
};
// Pad bits of btnMask.
#define MEMCARD_BUTTON_A 0x100
#define MEMCARD_BUTTON_B 0x200
#define MEMCARD_BUTTON_X 0x400

// One message screen: the buttons pressed (a subset of btnMask), 0 when
// btnMask is 0 (drawn for one frame), -1 when watchCard is set and the card
// changed. title is not shown.
int DisplayScreen(const char* title, const char* msg, int btnMask, int useBackground, int watchCard, float yPos,
                  float textScale);
int Bootup_MEMCARD();
int Save_MEMCARD();
int DoIconWarning();
int NoCard_MEMCARD(int perform);
int WrongDevice_MEMCARD(int perform);
int Sector_MEMCARD(int perform);
int Damaged_MEMCARD(int perform);
int Encoding_MEMCARD(int perform);
int Corrupt_MEMCARD(int perform);
int NoRoom_MEMCARD(int freeBlocks);
int NoGame_MEMCARD(int perform);
int Found_MEMCARD();
int Overwrite_MEMCARD();
int Format_MEMCARD();
int Manage_MEMCARD(int warning);
int Saving_MEMCARD();
int Loading_MEMCARD();
int DataCorrupt_MEMCARD();
int Checking_MEMCARD();
// Runs AppReset_Check until seconds have passed since the timer value tv.
void WaitSecondsFromTimerVal(float seconds, unsigned long long tv);

// Called with each message screen's text and the buttons it asks for, once
// the screen is on the bar and before its first frame (null: none). For tools
// and tests that follow the dialogs.
extern void (*gMemcardScreenHook)(const char* msg, int btnMask);

// ---- Console reset.
extern bool CriticalCode;            // a card write is under way: the reset waits
extern int _ConsoleResetAppFlag;     // the shutdown before a reset has been done
extern int CatchInUse;               // the reset poll alarm runs
// One hardware controller read, then the reset hook when it is set.
void AppReset_Check();
// The reset hook main installs (_ResetCheckFunction): on a released reset
// button, unless a card write runs, blacks out the picture, stops the sound
// and restarts the console (a hot reset when no disc is in).
void AppReset_Restart();
// Blacks out the picture and stops all sound, once.
void AppReset_Shutdown(int hotReset);
void CatchResetPresses();
void StopCatchingResetPresses(bool checkReset);
void AppReset_AlarmHandler(OSAlarm* alarm, OSContext* context);

// A restart asked for. The program is normally started again at once; where
// it is not (a hot reset into the console's card menu, which this host does
// not have, or a program without a restart handler) the request stays, every
// card dialog returns at once and the shell leaves its frame loop.
// 0 none; 1 restart the game; 2 a hot reset (no disc, or the card menu).
int AppReset_RestartRequested();
