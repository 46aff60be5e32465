// The card dialogs' message screen on the system prompt bar (viewport slot
// 23): shown with a message, moved once a frame, and put back as it was.
#pragma once

void MemcardBar_Show(const char* msg, int useBackground, float yPos, float textScale);
void MemcardBar_Move();
void MemcardBar_Restore();
