#include "CommonLib/CL_FileLoader.h"

#include <string.h>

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
