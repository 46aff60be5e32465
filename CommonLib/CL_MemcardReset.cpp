// The console's reset button: a press restarts the console cleanly (picture
// black, sound stopped), except while a memory-card write runs, when an alarm
// keeps reading the button and the reset waits until the write has returned.
#include "CommonLib/CL_Memcard_GCN.h"
#include "Sdk/dvd.h"
#include "Sdk/os.h"
#include "Sdk/vi.h"
#include "Vorl3d/GCNVorl3D/VORLPad.h"
#include "Vorl3d/GCNVorl3D/VORLSound.h"
#include "Vorl3d/Vorl3d/Tunables.h"

bool CriticalCode = false;
int _ConsoleResetAppFlag = 0;
int CatchInUse = 0;

namespace {
OSAlarm Alarm;
constexpr long kPollMicroseconds = 16667;
}  // namespace

void AppReset_Check()
{
    JUX::_ReadControllers();
    if (_ResetCheckFunction)
        _ResetCheckFunction();
}

void AppReset_Restart()
{
    if (!_ConsoleReset || CriticalCode)
        return;
    _ResetCheckFunction = nullptr;
    DisallowConsoleReset = 1;
    AppReset_Shutdown(0);
    if (!DVDCheckDisk())
        OSResetSystem(OS_RESET_HOTRESET, 0, FALSE);
    else
        OSResetSystem(OS_RESET_RESTART, 0, FALSE);
    // The console never comes back from here; this host has recorded the
    // restart and returns to the caller, which unwinds to the shell.
}

void AppReset_Shutdown(int)
{
    if (_ConsoleResetAppFlag)
        return;
    _ConsoleResetAppFlag = 1;
    StopCatchingResetPresses(false);
    VISetBlack(TRUE);
    VIFlush();
    VIWaitForRetrace();
    JUX::KillAllAudio();
}

void AppReset_AlarmHandler(OSAlarm*, OSContext*) { JUX::_ReadControllers(); }

void CatchResetPresses()
{
    if (CatchInUse)
        return;
    CatchInUse = 1;
    OSCreateAlarm(&Alarm);
    OSSetPeriodicAlarm(&Alarm, OSGetTime(), OSMicrosecondsToTicks(kPollMicroseconds), AppReset_AlarmHandler);
}

void StopCatchingResetPresses(bool checkReset)
{
    if (CatchInUse)
    {
        OSCancelAlarm(&Alarm);
        CatchInUse = 0;
    }
    if (checkReset)
        AppReset_Check();
}

int AppReset_RestartRequested()
{
    SdkResetRequest r = SdkResetRequested();
    if (!r.pending)
        return 0;
    return r.reset == OS_RESET_HOTRESET ? 2 : 1;
}
