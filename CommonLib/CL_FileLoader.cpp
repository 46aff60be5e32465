#include "CommonLib/CL_FileLoader.h"

#include <stdio.h>
#include <string.h>

#include "Sdk/dvd.h"
#include "Vorl3d/GCNVorl3D/VORLInit.h"
#include "Vorl3d/Vorl3d/VORLLib.h"

namespace {

char gFullPathForVorlFiles[VORLFILE_PATHLEN] = "";
char sFileLocTxt[VORLFILE_PATHLEN] = "";

} // namespace

void SetFullPathForVorlFiles(const char* prefix)
{
    memset(gFullPathForVorlFiles, 0, sizeof(gFullPathForVorlFiles));
    if (prefix)
        strncpy(gFullPathForVorlFiles, prefix, VORLFILE_PATHLEN - 1);
}

char* GetFullPathForVorlFiles(const char* name)
{
    // The prefix is joined as given (the game sets it empty); a long name is
    // cut so the result always fits the buffer.
    size_t n = 0;
    const char* parts[3] = {gFullPathForVorlFiles, name ? name : "", ".vrq"};
    for (const char* part : parts)
        for (const char* c = part; *c && n < VORLFILE_PATHLEN - 1; ++c)
            sFileLocTxt[n++] = *c;
    sFileLocTxt[n] = 0;
    return sFileLocTxt;
}

int OpenNeededVorlLib(JUX::VORLLib** slot, JUX::VORLProc** procs, const char* name, const char* who)
{
    if (JUX::OpenVORLLib(slot, procs, GetFullPathForVorlFiles(name)))
        return 1;
    char file[64];
    snprintf(file, sizeof file, "%s.vrq", name);
    char text[160];
    if (DVDConvertPathToEntrynum(file) >= 0)
    {
        snprintf(text, sizeof text, "archive %s is damaged: it does not open\n", file);
        FatalErrorMsg(text);
    }
    fprintf(stderr, "%s: archive %s is not on the disc\n", who, file);
    return 0;
}

void ReportMissingMember(const JUX::VORLLib* lib, int member, const char* who)
{
    if (!lib)
        return;
    // A fixed list, so that a damaged archive costs no memory: past its end
    // every member is said again.
    struct Said { char file[sizeof lib->FileName]; int member; };
    static Said said[64];
    static int count = 0;
    for (int i = 0; i < count; ++i)
        if (said[i].member == member && !strcmp(said[i].file, lib->FileName))
            return;
    if (count < 64)
    {
        snprintf(said[count].file, sizeof said[count].file, "%s", lib->FileName);
        said[count++].member = member;
    }
    fprintf(stderr, "%s: archive %s: member %#x is missing or damaged; it is left out\n", who, lib->FileName, member);
}
