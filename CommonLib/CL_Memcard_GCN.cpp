// The memory-card dialogs: the boot run (warn, check, offer to load or to
// create the file) and the save run (check, then write), the message screens
// they draw, and GameLoad / GameSave around them.
#include "CommonLib/CL_Memcard_GCN.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "CommonLib/CL_AudioManager.h"
#include "CommonLib/CL_DataStrings.h"
#include "CommonLib/CL_DataSysStrings.h"
#include "CommonLib/CL_MemcardBar.h"
#include "Sdk/os.h"
#include "Sdk/pad.h"
#include "Sdk/platform.h"
#include "Sdk/vi.h"
#include "Vorl3d/GCNVorl3D/VORLInit.h"
#include "Vorl3d/GCNVorl3D/VORLMemCard.h"
#include "Vorl3d/GCNVorl3D/VORLPad.h"
#include "Vorl3d/Vorl3d/Display.h"
#include "Vorl3d/Vorl3d/Timer.h"
#include "Vorl3d/Vorl3d/Tunables.h"

int gbHaveValidMemoryCard = 1;
int gbHaveWeLoadedYet = 0;
int didLoad = 0;
int didSave = 0;
int oneTimeOnly = 0;
void (*gMemcardScreenHook)(const char* msg, int btnMask) = nullptr;

namespace {

constexpr int A = MEMCARD_BUTTON_A, B = MEMCARD_BUTTON_B, X = MEMCARD_BUTTON_X;
constexpr float kCardWait = 2.0f;
// A card that answers "any other failure" this many times in a row is shown
// the damaged-card screen instead of being checked again without end.
constexpr int kMaxSilentFailures = 5;

// The answer a screen takes when no further input can ever come (a headless
// run whose pad script has ended), so that such a run never hangs: the
// questions are accepted, the retry screens give the card up.
int gNoInputAnswer = 0;

// The last write was refused before the card was touched (the banner and
// icons could not be had): the runs then give up rather than try again.
bool gImageRefused = false;

const char* Sys(DATASTRINGSYS id) { return Data_GetDataTextSysString(id); }

bool Restarting() { return AppReset_RestartRequested() != 0; }

// One whole frame, as the frame loop would draw it.
void OneFrame()
{
    if (JUX::gDisplay)
    {
        JUX::gDisplay->Render();
        return;
    }
    // No display yet: still one field, one controller read and the reset hook.
    VIWaitForRetrace();
    JUX::_ReadControllers();
    if (_ResetCheckFunction)
        _ResetCheckFunction();
}

int Screen(const char* msg, int buttons, int backdrop, int watch, int noInput)
{
    gNoInputAnswer = noInput;
    return DisplayScreen(Sys(DATASTRINGSYS_MEMCARD_WARNINGGCN_MEMORYCARD), msg, buttons, backdrop, watch, 0.0f, 1.0f);
}

// A message shown until A (or the card is pulled, on a watched screen).
void UntilA(DATASTRINGSYS id, int watch)
{
    Screen(Sys(id), A, 1, watch, A);
}

// On the screens that are not yes-or-no questions B counts before A, and A
// before X, when several come in the same frame.
int Pick(int r)
{
    if (r < 0)
        return r;
    if (r & B)
        return B;
    if (r & A)
        return A;
    return r & X;
}

// The retry screens: B gives the card up, A or a change of the card checks
// again, X (where offered) does the screen's third choice.
int Retry(DATASTRINGSYS id, int buttons, int watch, int xOutcome)
{
    int r = Pick(Screen(Sys(id), buttons, 1, watch, B));
    if (r == B || r == 0)
        return MEMCARD_OUTCOME_GIVEUP;
    if (r == X)
        return xOutcome;
    return MEMCARD_OUTCOME_CHECKAGAIN;
}

// The boot run's and the save run's answer to a check (or write) result;
// -1 when the result has no screen.
int Answer(int c, int boot, long freeBlocks)
{
    switch (c)
    {
    case MEMCARD_RESULT_OK: return boot ? Found_MEMCARD() : Overwrite_MEMCARD();
    case MEMCARD_RESULT_NOCARD: return NoCard_MEMCARD(0);
    case MEMCARD_RESULT_SECTORSIZE: return Sector_MEMCARD(0);
    case MEMCARD_RESULT_IOERROR: return Damaged_MEMCARD(0);
    case MEMCARD_RESULT_ENCODING: return Encoding_MEMCARD(0);
    case MEMCARD_RESULT_BROKEN: return Corrupt_MEMCARD(0);
    case MEMCARD_RESULT_NOROOM: return NoRoom_MEMCARD(static_cast<int>(freeBlocks));
    case MEMCARD_RESULT_NOFILE: return NoGame_MEMCARD(boot ? 0 : 1);
    case MEMCARD_RESULT_WRONGDEVICE: return WrongDevice_MEMCARD(0);
    default: return -1;
    }
}

// Checks the card until it answers with something other than "any other
// failure", or gives the damaged-card answer after too many of those.
int CheckCard(long* freeBlocks, long* freeFiles, int* failures)
{
    for (;;)
    {
        int c = JUX::MEMCARD_Check(0, freeBlocks, freeFiles);
        if (c != MEMCARD_RESULT_FAILED)
        {
            *failures = 0;
            return c;
        }
        if (++*failures >= kMaxSilentFailures)
        {
            *failures = 0;
            return MEMCARD_RESULT_IOERROR;
        }
    }
}

// A write that failed with no more to say is followed by a fresh check; after
// too many of those the card is answered as damaged.
int AfterFailedWrite(long* freeBlocks, long* freeFiles, int* failures, int* writeFailures)
{
    if (++*writeFailures >= kMaxSilentFailures)
    {
        *writeFailures = 0;
        return MEMCARD_RESULT_IOERROR;
    }
    return CheckCard(freeBlocks, freeFiles, failures);
}

// A format or an erase: its screen stays up for at least the card wait so
// that it can be read, and a success is confirmed until A. Returns the card's
// result.
int CardWork(DATASTRINGSYS working, int (*work)(int slot), DATASTRINGSYS done)
{
    Screen(Sys(working), 0, 1, 1, 0);
    unsigned long long t = JUX::TimerGet();
    int r = work(0);
    WaitSecondsFromTimerVal(kCardWait, t);
    if (r == MEMCARD_RESULT_OK)
        UntilA(done, 0);
    return r;
}

// Headless, no one sees the card's screens: each one shown is said on stderr
// as one line, its lines joined, a button drawn by a button font (fonts 1 and
// 5) as its letter in brackets.
void EchoHeadless(const char* msg) {
  if (!SdkIsHeadless() || !msg) return;
  std::string line;
  bool buttons = false;
  for (const char* p = msg; *p; ++p) {
    if (*p == '\f' && p[1] == '<' && p[2] == 'F' && p[3] && p[4] == '>') {
      buttons = p[3] == '1' || p[3] == '5';
      p += 4;
      continue;
    }
    if (buttons && *p != '\n' && *p != '\r') {
      line += std::string("(") + *p + ") ";
      continue;
    }
    if (*p == '\n' || *p == '\r') {
      if (!line.empty() && line.back() != ' ') line += ' ';
      continue;
    }
    line += *p;
  }
  while (!line.empty() && line.back() == ' ') line.pop_back();
  std::fprintf(stderr, "zorvel: card message: %s\n", line.c_str());
}

}  // namespace

int DisplayScreen(const char* title, const char* msg, int btnMask, int useBackground, int watchCard, float yPos,
                  float textScale)
{
    (void)title;
    int noInput = gNoInputAnswer & btnMask;
    gNoInputAnswer = 0;
    if (Restarting())
        return 0;
    MemcardBar_Show(msg, useBackground, yPos, textScale);
    EchoHeadless(msg);
    if (gMemcardScreenHook)
        gMemcardScreenHook(msg, btnMask);
    int first = watchCard ? JUX::MEMCARD_Check(0, nullptr, nullptr) : 0;
    int r = 0;
    for (int frame = 0;; ++frame)
    {
        MemcardBar_Move();
        OneFrame();
        if (Restarting())
        {
            r = 0;
            break;
        }
        if (frame > 0 && btnMask)
        {
            for (int port = 0; port < 4 && !r; ++port)
                r = VORLControllerData[port].buttonsPressed & btnMask;
            if (!r && !SdkPadInputMayChange())
                r = noInput ? noInput : (btnMask & A ? A : btnMask & -btnMask);
            if (r && CL_AudioManager)
            {
                if (r == B)
                    CL_AudioManager->PlayCommonResidentSound(BCOMMONA_COMMON_BACK, 0, 1.0f, 1.0f);
                else if (r == A || r == X)
                    CL_AudioManager->PlayCommonResidentSound(BCOMMONA_COMMON_SELECT, 0, 1.0f, 1.0f);
            }
        }
        if (watchCard && JUX::MEMCARD_Check(0, nullptr, nullptr) != first)
        {
            r = -1;
            break;
        }
        if (!btnMask || r)
            break;
    }
    MemcardBar_Restore();
    return r;
}

void WaitSecondsFromTimerVal(float seconds, unsigned long long tv)
{
    unsigned long long last = tv;
    for (;;)
    {
        unsigned long long t = last;
        if (JUX::TimerToSeconds(JUX::TimerGetElapsed(t, 0)) >= seconds || Restarting())
            return;
        AppReset_Check();
        // The wait passes time as a field does.
        VIWaitForRetrace();
    }
}

int DoIconWarning()
{
    if (oneTimeOnly)
        return 0;
    oneTimeOnly = 1;
    // Yes-or-no: A counts before B.
    int r = Screen(Sys(DATASTRINGSYS_MEMCARD_WARNINGGCN_AUTOSAVE), A | B, 1, 0, A);
    return r > 0 && (r & A) ? 1 : 0;
}

int Checking_MEMCARD()
{
    Screen("CHECKING...", 0, 1, 0, 0);
    WaitSecondsFromTimerVal(kCardWait, JUX::TimerGet());
    return 0;
}

int NoCard_MEMCARD(int) { return Retry(DATASTRINGSYS_MEMCARD_WARNINGGCN_NOCARD, A | B, 1, 0); }
int WrongDevice_MEMCARD(int) { return Retry(DATASTRINGSYS_MEMCARD_WARNINGGCN_WRONGDEVICE, A | B, 1, 0); }
int Sector_MEMCARD(int) { return Retry(DATASTRINGSYS_MEMCARD_WARNINGGCN_INCOMPATIBLE, A | B, 1, 0); }
int Damaged_MEMCARD(int) { return Retry(DATASTRINGSYS_MEMCARD_WARNINGGCN_DAMAGED, A | B, 0, 0); }
int Encoding_MEMCARD(int)
{
    return Retry(DATASTRINGSYS_MEMCARD_WARNINGGCN_ENCODING, A | B | X, 1, MEMCARD_OUTCOME_FORMAT);
}
int Corrupt_MEMCARD(int)
{
    return Retry(DATASTRINGSYS_MEMCARD_WARNINGGCN_CORRUPTCARD, A | B | X, 1, MEMCARD_OUTCOME_FORMAT);
}
int NoRoom_MEMCARD(int)
{
    return Retry(DATASTRINGSYS_MEMCARD_WARNINGGCN_NOROOM, A | B | X, 1, MEMCARD_OUTCOME_MANAGE);
}

int NoGame_MEMCARD(int perform)
{
    DATASTRINGSYS id = perform ? DATASTRINGSYS_MEMCARD_WARNINGGCN_SAVEGAME : DATASTRINGSYS_MEMCARD_WARNINGGCN_BOOTNOGAME;
    int r = Screen(Sys(id), A | B, 1, 1, A);
    if (r < 0)
        return MEMCARD_OUTCOME_CHECKAGAIN;
    return r & A ? MEMCARD_OUTCOME_WRITE : MEMCARD_OUTCOME_GIVEUP;
}

int Found_MEMCARD()
{
    int r = Screen(Sys(DATASTRINGSYS_MEMCARD_WARNINGGCN_FOUNDCARD), A | B, 1, 1, A);
    if (r < 0)
        return MEMCARD_OUTCOME_CHECKAGAIN;
    return r & A ? MEMCARD_OUTCOME_LOAD : MEMCARD_OUTCOME_GIVEUP;
}

// An existing file is overwritten at a save without a question.
int Overwrite_MEMCARD() { return MEMCARD_OUTCOME_WRITE; }

int Format_MEMCARD()
{
    int r = Pick(Screen(Sys(DATASTRINGSYS_MEMCARD_WARNINGGCN_FORMATCARD), A | B, 1, 1, B));
    if (r != A)
        return 0;
    int f = CardWork(DATASTRINGSYS_MEMCARD_WARNINGGCN_FORMATTINGCARD, JUX::MEMCARD_Format,
                     DATASTRINGSYS_MEMCARD_WARNINGGCN_FORMATOK);
    return f == MEMCARD_RESULT_OK ? 1 : 0;
}

int Manage_MEMCARD(int)
{
    AppReset_Shutdown(1);
    OSResetSystem(OS_RESET_HOTRESET, OSGetResetCode(), TRUE);
    // The console restarts into its menu; this host records the request and
    // the runs return at once (see AppReset_RestartRequested).
    return MEMCARD_OUTCOME_GIVEUP;
}

int Saving_MEMCARD()
{
    JUX::MEMCARD_Mount(0);
    gNoInputAnswer = 0;
    DisplayScreen(nullptr, Data_GetDataTextString(DATASTRING_GCNONLY_SAVINGFACE), 0, 0, 1, -190.0f, 1.5f);
    unsigned long long t = JUX::TimerGet();
    gImageRefused = false;
    if (!BufferTo_MEMCARD())
    {
        // Without the banner and icons the image is not fit to be written;
        // the card keeps what it held.
        OSReport("zorvel: the card pictures (MemCard.vrq) cannot be read: the game is not saved\n");
        gImageRefused = true;
        WaitSecondsFromTimerVal(kCardWait, t);
        return MEMCARD_RESULT_FAILED;
    }
    CriticalCode = true;
    CatchResetPresses();
    int r = JUX::MEMCARD_Save(0, Setup_CARDStat_MEMCARD);
    CriticalCode = false;
    StopCatchingResetPresses(true);
    WaitSecondsFromTimerVal(kCardWait, t);
    return r;
}

int Loading_MEMCARD()
{
    if (Screen(Sys(DATASTRINGSYS_MEMCARD_WARNINGGCN_LOADING), 0, 1, 1, 0) < 0)
        return MEMCARD_OUTCOME_CHECKAGAIN;
    unsigned long long t = JUX::TimerGet();
    int r = JUX::MEMCARD_Load(0, nullptr);
    WaitSecondsFromTimerVal(kCardWait, t);
    if (r == MEMCARD_RESULT_CHECKSUM)
        return MEMCARD_OUTCOME_CORRUPT;
    if (r != MEMCARD_RESULT_OK)
        return MEMCARD_OUTCOME_CHECKAGAIN;
    // A record that fails its checks is a corrupt file: never applied.
    if (!BufferFrom_MEMCARD())
        return MEMCARD_OUTCOME_CORRUPT;
    SaveToGame();
    UntilA(DATASTRINGSYS_MEMCARD_WARNINGGCN_LOADEDOK, 0);
    return 0;
}

int DataCorrupt_MEMCARD()
{
    int r = Pick(Screen(Sys(DATASTRINGSYS_MEMCARD_WARNINGGCN_CORRUPTFILE), A | B | X, 1, 0, B));
    if (r == B || r == 0)
        return 0;
    if (r == A)
        return 1;
    // Whether or not the erase worked, the caller checks the card again.
    CardWork(DATASTRINGSYS_MEMCARD_WARNINGGCN_ERASINGCARD, JUX::MEMCARD_Delete,
             DATASTRINGSYS_MEMCARD_WARNINGGCN_CARDERASED);
    return 1;
}

namespace {

// How a card run ended: what the caller reports depends on the run.
enum RUNEND
{
    RUNEND_STOPPED,  // given up, restarted, or left for the console's card menu
    RUNEND_WRITTEN,
    RUNEND_LOADED,
};

// The loop the boot run and the save run share: check the card, show the
// screen for the result, act on the answer, check again. Inside it the runs
// differ only in the screens they answer with: the boot run asks whether to
// load a file it finds, the save run overwrites it, so only the boot run loads.
RUNEND RunCard(int boot)
{
    long freeBlocks = 0, freeFiles = 0;
    int failures = 0, writeFailures = 0;
    int c = CheckCard(&freeBlocks, &freeFiles, &failures);
    for (;;)
    {
        if (Restarting())
            return RUNEND_STOPPED;
        int o = Answer(c, boot, freeBlocks);
        if (o < 0 || Restarting())
            return RUNEND_STOPPED;
        switch (o)
        {
        case MEMCARD_OUTCOME_GIVEUP: return RUNEND_STOPPED;
        case MEMCARD_OUTCOME_CHECKAGAIN: Checking_MEMCARD(); break;
        case MEMCARD_OUTCOME_FORMAT: Format_MEMCARD(); break;
        case MEMCARD_OUTCOME_MANAGE: Manage_MEMCARD(0); return RUNEND_STOPPED;
        case MEMCARD_OUTCOME_WRITE:
        {
            int s = Saving_MEMCARD();
            if (s == MEMCARD_RESULT_OK)
                return RUNEND_WRITTEN;
            // The write's error is answered like a check result; a write
            // that failed with no more to say is followed by a fresh check.
            if (gImageRefused)
                return RUNEND_STOPPED;
            c = s == MEMCARD_RESULT_FAILED ? AfterFailedWrite(&freeBlocks, &freeFiles, &failures, &writeFailures) : s;
            continue;
        }
        case MEMCARD_OUTCOME_LOAD:
        {
            // No save-run screen offers a load.
            if (!boot)
                return RUNEND_STOPPED;
            int l = Loading_MEMCARD();
            if (l == 0)
                return RUNEND_LOADED;
            if (l == MEMCARD_OUTCOME_CORRUPT && !DataCorrupt_MEMCARD())
                return RUNEND_STOPPED;
            Checking_MEMCARD();
            break;
        }
        default: return RUNEND_STOPPED;
        }
        if (Restarting())
            return RUNEND_STOPPED;
        c = CheckCard(&freeBlocks, &freeFiles, &failures);
    }
}

}  // namespace

// Returns 1 only when the game was loaded; a file written on the way (a new
// card, or a new file) is recorded in didSave.
int Bootup_MEMCARD()
{
    if (!DoIconWarning())
        return 0;
    switch (RunCard(1))
    {
    case RUNEND_LOADED: didLoad = 1; return 1;
    case RUNEND_WRITTEN: didSave = 1; return 0;
    case RUNEND_STOPPED: break;
    }
    return 0;
}

int Save_MEMCARD() { return RunCard(0) == RUNEND_WRITTEN ? 1 : 0; }

int GameLoad()
{
    if (!gbHaveValidMemoryCard || gbHaveWeLoadedYet)
        return 0;
    // A file created during the boot run then holds the start-up state.
    GameToSave();
    JUX::MEMCARD_Init(MEMCARD_FILENAME, MEMCARD_NUMBLOCKS);
    Bootup_MEMCARD();
    gbHaveWeLoadedYet = didLoad;
    gbHaveValidMemoryCard = didLoad || didSave ? 1 : 0;
    return didLoad;
}

int GameSave()
{
    if (!gbHaveValidMemoryCard)
        return 0;
    // The card buffer is made by the boot-time load; a save asked for before it
    // has nothing to write into.
    if (!JUX::MEMCARD_buffer)
        JUX::MEMCARD_Init(MEMCARD_FILENAME, MEMCARD_NUMBLOCKS);
    GameToSave();
    mySaveGame.version = SAVEGAME_VERSION;
    mySaveGame.checksum = static_cast<long long>(MakeChecksumFromGameData());
    int r = Save_MEMCARD();
    didSave = r;
    gbHaveValidMemoryCard = r;
    if (r == 1)
        gbHaveWeLoadedYet = 1;
    return r;
}
