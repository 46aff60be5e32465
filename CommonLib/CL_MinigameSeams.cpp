// SEAM: see CL_MinigameSeams.h.
#include "CommonLib/CL_MinigameSeams.h"

#include "CommonLib/CL_MGHelpers.h"
#include "Vrq/GCN/VrqDescriptors.h"

namespace {

// One row per minigame: the viewport layout and the length of the clock in seconds.
struct SeamInfo {
  MGB_VIEWPORTSTYLE style;
  int seconds;
};

// The layout and clock each minigame will set for itself.
constexpr MGB_VIEWPORTSTYLE FS = MGB_VIEWPORTSTYLE_FULLSCREEN_ONE_ROOT;
constexpr MGB_VIEWPORTSTYLE S1 = MGB_VIEWPORTSTYLE_SPLITSCREEN_ONE_ROOT;
constexpr MGB_VIEWPORTSTYLE S4 = MGB_VIEWPORTSTYLE_SPLITSCREEN_FOUR_ROOTS;
constexpr MGB_VIEWPORTSTYLE V2 = MGB_VIEWPORTSTYLE_SPLITSCREEN_TWO_ROOTS_VERTICAL;
// Rows are matched by position alone, ten to a line, so entry 21 is full screen with 300 seconds
// and entry 26 is S1 with 180.
const SeamInfo kSeams[MINIGAMEINDEX_NUMBEROF] = {
    {FS, 120}, {FS, 300}, {FS, 90}, {FS, 90},  {S4, 60},  {FS, 60}, {FS, 60}, {FS, 120}, {FS, 60}, {S1, 120},
    {S4, 60},  {V2, 300}, {FS, 60}, {FS, 60},  {FS, 60},  {FS, 60}, {S4, 60}, {FS, 60},  {FS, 60}, {FS, 90},
    {FS, 60},  {FS, 300}, {FS, 500}, {S1, 120}, {S1, 90}, {S1, 90}, {S1, 180}, {FS, 90}, {FS, 90}, {FS, 90},
};

struct SeamArchives {
  JUX::VORLLib** graphics;
  JUX::VORLProc** graphicsProcs;
  JUX::VORLLib** sound;
  JUX::VORLProc** soundProcs;
};
#define MGB_SEAM_ARCHIVES(nn) {&BMG##nn##_Ptr, BMG##nn##_Procs, &BMG##nn##A_Ptr, BMG##nn##A_Procs},
// Holds the addresses of the library pointers, not their values, so each pointer is read only when
// GetMinigameSpecificInfo runs. The order comes from MGB_ALL_MINIGAMES and must stay the index
// order.
const SeamArchives kArchives[MINIGAMEINDEX_NUMBEROF] = {MGB_ALL_MINIGAMES(MGB_SEAM_ARCHIVES)};
#undef MGB_SEAM_ARCHIVES

}  // namespace

void SEAM_MINIGAME::GetMinigameSpecificInfo() {
  // An index outside the tables falls back to entry 0 for both lookups; iIndex itself keeps its
  // value.
  int i = iIndex >= 0 && iIndex < MINIGAMEINDEX_NUMBEROF ? iIndex : 0;
  eViewportStyle = kSeams[i].style;
  iSecondsLong = kSeams[i].seconds;
  MGB_UseArchives(this, i, *kArchives[i].graphics, kArchives[i].graphicsProcs, *kArchives[i].sound,
                  kArchives[i].soundProcs);
}
