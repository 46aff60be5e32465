// The turn states of the visitors, the tags, the duel and the square
// activities, by state: the turn machine runs their entry actions from
// SetCursorState and their per-frame work from ProcessCursorState.
#include "BoardLib/BoardManager.h"

// The return value tells the caller whether the state belongs to this table: 1 when it does, 0 for
// a state that must be handled elsewhere. An entry action may itself call SetCursorState, so the
// state passed in can already be out of date on return. EnterDoingATM, for example, goes straight
// to CURSORSTATE_SQUAREACTIVITYDONE when there is no CL_ATMManager.
int BOARDMANAGER::EnterActivityState(int state) {
  switch (state) {
    case CURSORSTATE_SPAWNING: EnterSpawning(); return 1;
    case CURSORSTATE_UNSPAWNING: EnterUnspawning(); return 1;
    case CURSORSTATE_DOINGTAGEFFECT_CHECK: EnterTagEffectCheck(); return 1;
    case CURSORSTATE_WAITINGFORTAGTURN: EnterWaitingForTagTurn(); return 1;
    case CURSORSTATE_DOINGTAGEFFECT_START: StartTagEffect(); return 1;
    case CURSORSTATE_WAITINGFORPORTHOLEEFFECT: EnterWaitingForPortholeEffect(); return 1;
    case CURSORSTATE_KUVO_SHOOTING: EnterKuvoShooting(); return 1;
    case CURSORSTATE_KUVO_STUFFFALLS: EnterKuvoStuffFalls(); return 1;
    case CURSORSTATE_ROCKPAPERSCISSORS: EnterRockPaperScissors(); return 1;
    // Listed although it has no entry action, because the default would report the state as not
    // handled.
    case CURSORSTATE_WAITINGFORDOORENTRY: return 1;  // set up by StartSquareActivity
    case CURSORSTATE_DOINGMICROGAME: EnterDoingMicroGame(); return 1;
    case CURSORSTATE_SQACT_DOINGATM: EnterDoingATM(); return 1;
    case CURSORSTATE_SQACT_DOINGAUCTIONINSTRUCTIONS: EnterAuctionInstructions(); return 1;
    case CURSORSTATE_SQACT_DOINGAUCTION: EnterDoingAuction(); return 1;
    case CURSORSTATE_SQACT_CHOOSEHYPNO: EnterChooseHypno(); return 1;
    case CURSORSTATE_SQACT_ENTRANCEFEE: EnterEntranceFee(); return 1;
    // Without a CL_TradeManager this entry calls ProcessTradingPost itself, so the state is over
    // before its first frame.
    case CURSORSTATE_TRADINGPOST: EnterTradingPost(); return 1;
    default: return 0;
  }
}

// Its cases must match those of EnterActivityState: a state added to one switch alone would be
// reported as handled there and as unknown in the other.
int BOARDMANAGER::ProcessActivityState(int state, float dt) {
  switch (state) {
    case CURSORSTATE_SPAWNING: ProcessSpawning(dt); return 1;
    case CURSORSTATE_UNSPAWNING: ProcessUnspawning(dt); return 1;
    // Nothing here leaves these two states, so their entry actions must pick the next state.
    case CURSORSTATE_DOINGTAGEFFECT_CHECK:
    case CURSORSTATE_DOINGTAGEFFECT_START: return 1;  // all done on entry
    case CURSORSTATE_WAITINGFORTAGTURN: ProcessWaitingForTagTurn(dt); return 1;
    case CURSORSTATE_WAITINGFORPORTHOLEEFFECT: ProcessWaitingForPortholeEffect(dt); return 1;
    case CURSORSTATE_KUVO_SHOOTING: ProcessKuvoShooting(dt); return 1;
    case CURSORSTATE_KUVO_STUFFFALLS: ProcessKuvoStuffFalls(dt); return 1;
    case CURSORSTATE_ROCKPAPERSCISSORS: ProcessRockPaperScissors(dt); return 1;
    case CURSORSTATE_WAITINGFORDOORENTRY: ProcessWaitingForDoorEntry(dt); return 1;
    case CURSORSTATE_DOINGMICROGAME: ProcessDoingMicroGame(dt); return 1;
    case CURSORSTATE_SQACT_DOINGATM: ProcessDoingATM(dt); return 1;
    case CURSORSTATE_SQACT_DOINGAUCTIONINSTRUCTIONS: ProcessAuctionInstructions(dt); return 1;
    case CURSORSTATE_SQACT_DOINGAUCTION: ProcessDoingAuction(dt); return 1;
    // The hypno choice needs dt for the computer's pause between its steps.
    case CURSORSTATE_SQACT_CHOOSEHYPNO: ProcessChooseHypno(dt); return 1;
    case CURSORSTATE_SQACT_ENTRANCEFEE: ProcessEntranceFee(dt); return 1;
    case CURSORSTATE_TRADINGPOST: ProcessTradingPost(dt); return 1;
    default: return 0;
  }
}
