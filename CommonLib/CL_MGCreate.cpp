// The factory of the one live minigame: each index makes its own class.
#include "CommonLib/CL_MGBaseClass.h"
#include "MG00/MiniMain.h"
#include "MG01/MiniMain.h"
#include "MG02/MiniMain.h"
#include "MG03/MiniMain.h"
#include "MG04/MiniMain.h"
#include "MG05/MiniMain.h"
#include "MG06/MiniMain.h"
#include "MG07/MiniMain.h"
#include "MG08/MiniMain.h"
#include "MG09/MiniMain.h"
#include "MG10/MiniMain.h"
#include "MG11/MiniMain.h"
#include "MG12/MiniMain.h"
#include "MG13/MiniMain.h"
#include "MG14/MiniMain.h"
#include "MG15/MiniMain.h"
#include "MG16/MiniMain.h"
#include "MG17/MiniMain.h"
#include "MG18/MiniMain.h"
#include "MG19/MiniMain.h"
#include "MG20/MiniMain.h"
#include "MG21/MiniMain.h"
#include "MG22/MiniMain.h"
#include "MG25/MiniMain.h"
#include "MG27/MiniMain.h"
#include "MG26/MiniMain.h"
#include "MG28/MiniMain.h"
#include "MG23/MiniMain.h"
#include "MG24/MiniMain.h"
#include "MG29/MiniMain.h"

// Every minigame's class is called MINIGAME, so the namespace alone tells them apart: a case must
// name the namespace that matches its label, because a wrong one would still compile and start
// another game. The object comes from new and belongs to the caller, who can delete it through the
// base pointer since the base destructor is virtual. Nothing is loaded here and pMinigame is not
// assigned; both are left to the caller. A further minigame needs its header included above and a
// case here.
MINIGAME_BASE* CreateMinigame(int index) {
  switch (index) {
    case MINIGAME00:
      return new MINIGAME_MG00::MINIGAME;
    case MINIGAME01:
      return new MINIGAME_MG01::MINIGAME;
    case MINIGAME02:
      return new MINIGAME_MG02::MINIGAME;
    case MINIGAME03:
      return new MINIGAME_MG03::MINIGAME;
    case MINIGAME04:
      return new MINIGAME_MG04::MINIGAME;
    case MINIGAME05:
      return new MINIGAME_MG05::MINIGAME;
    case MINIGAME06:
      return new MINIGAME_MG06::MINIGAME;
    case MINIGAME07:
      return new MINIGAME_MG07::MINIGAME;
    case MINIGAME08:
      return new MINIGAME_MG08::MINIGAME;
    case MINIGAME09:
      return new MINIGAME_MG09::MINIGAME;
    case MINIGAME10:
      return new MINIGAME_MG10::MINIGAME;
    case MINIGAME11:
      return new MINIGAME_MG11::MINIGAME;
    case MINIGAME12:
      return new MINIGAME_MG12::MINIGAME;
    case MINIGAME13:
      return new MINIGAME_MG13::MINIGAME;
    case MINIGAME14:
      return new MINIGAME_MG14::MINIGAME;
    case MINIGAME15:
      return new MINIGAME_MG15::MINIGAME;
    case MINIGAME16:
      return new MINIGAME_MG16::MINIGAME;
    case MINIGAME17:
      return new MINIGAME_MG17::MINIGAME;
    case MINIGAME18:
      return new MINIGAME_MG18::MINIGAME;
    case MINIGAME19:
      return new MINIGAME_MG19::MINIGAME;
    case MINIGAME20:
      return new MINIGAME_MG20::MINIGAME;
    case MINIGAME21:
      return new MINIGAME_MG21::MINIGAME;
    case MINIGAME22:
      return new MINIGAME_MG22::MINIGAME;
    // From here the cases leave numerical order, as the includes above do: 25, 27, 26, 28, 23, 24,
    // 29. The order has no effect, since each label is distinct and each case returns.
    case MINIGAME25:
      return new MINIGAME_MG25::MINIGAME;
    case MINIGAME27:
      return new MINIGAME_MG27::MINIGAME;
    case MINIGAME26:
      return new MINIGAME_MG26::MINIGAME;
    case MINIGAME28:
      return new MINIGAME_MG28::MINIGAME;
    case MINIGAME23:
      return new MINIGAME_MG23::MINIGAME;
    case MINIGAME24:
      return new MINIGAME_MG24::MINIGAME;
    case MINIGAME29:
      return new MINIGAME_MG29::MINIGAME;
    default:
      // An index without a case allocates nothing, so the result has to be tested before Load is
      // called on it.
      return nullptr;
  }
}
