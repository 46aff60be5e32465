/*
 * Borrows the system prompt bar for a message and hands it back. MemcardBar_Show saves the bar's
 * position and hidden flags in gBefore before changing them, MemcardBar_Move steps the bar while
 * that record is active, and MemcardBar_Restore writes the saved values back and ends the record.
 */
#include "CommonLib/CL_MemcardBar.h"

#include "CommonLib/CL_ButtonHelp.h"
#include "CommonLib/CL_PromptManager.h"

namespace {

constexpr unsigned kHidden = 0x2;

// What the bar looked like before the screen took it over.
struct Remembered {
    // Set between show and restore; without it the other two functions do nothing.
    bool active = false;
    bool barHidden = false;
    bool backgroundHidden = false;
    JUX::VECTOR3 pos{};
} gBefore;

void SetHidden(JUX::OBJECT* node, bool hidden)
{
    if (!node)
        return;
    if (hidden)
        node->SetNodeFlags(kHidden);
    else
        node->ClearNodeFlags(kHidden);
}

}  // namespace

void MemcardBar_Show(const char* msg, int useBackground, float yPos, float textScale)
{
    CL_PROMPTMANAGER* bar = CL_SysPromptManager;
    if (!bar)
        return;
    gBefore.active = true;
    gBefore.barHidden = (bar->GetNodeFlags() & kHidden) != 0;
    gBefore.backgroundHidden = bar->ptrBackground && (bar->ptrBackground->GetNodeFlags() & kHidden) != 0;
    gBefore.pos = bar->GetPos();

    SetHidden(bar->ptrBackground, !useBackground);
    SetHidden(bar, false);
    // The message goes in as an argument, so percent signs in it are printed as they are.
    bar->Printf("%s", msg ? msg : "");
    bar->SetPromptScale(textScale);
    bar->SetPos(0.0f, yPos, 0.0f);
    for (CL_BUTTONHELP* hint : bar->CL_ButtonHelp)
        SetHidden(hint, true);
}

void MemcardBar_Move()
{
    if (CL_SysPromptManager && gBefore.active)
        CL_SysPromptManager->Move(1.0f);
}

void MemcardBar_Restore()
{
    CL_PROMPTMANAGER* bar = CL_SysPromptManager;
    if (!bar || !gBefore.active)
        return;
    gBefore.active = false;
    bar->Printf(" ");
    // The text scale is not among the remembered values, so it goes to 1.
    bar->SetPromptScale(1.0f);
    bar->SetPos(gBefore.pos);
    SetHidden(bar->ptrBackground, gBefore.backgroundHidden);
    SetHidden(bar, gBefore.barHidden);
    // The button hints stay hidden.
}
