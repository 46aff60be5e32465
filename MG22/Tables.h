// Didod Uvore: the archives' members, the particle kinds, the fixed places of
// the squares, cursors, eggs and butterflies, and the numbers of bingo (the
// columns' ranges, the marker scores, the voices' stream ids).
#pragma once
#include "CommonLib/CL_MGHelpers.h"
#include "CommonLib/CL_Particles.h"
#include "Vorl3d/Vorl3d/Vector.h"

namespace MINIGAME_MG22 {

// Members of the graphics archive "BMG22"; the loaders take the value + 1.
enum BMG22 {
  BMG22_DATA_SCENE = 0,
  BMG22_DATA_BCARD_P1 = 1,  // the card of each seat, to P4
  BMG22_DATA_BUTTERFLY = 5,
  BMG22_DATA_FLOWER0 = 6,  // by character, to FLOWER5
  BMG22_DATA_EGG_B = 12,   // the egg of each letter, to EGG_O
  BMG22_DATA_LEAF = 17,
  BMG22_DATA_SELECTION = 18,
  BMG22_DATA_BUNNYMARKER = 19,
  BMG22_DATA_XMARKER = 20,
  BMG22_DATA_NUMBER0 = 21,     // the card's digits, to NUMBER9
  BMG22_DATA_EGGNUMBER0 = 31,  // the eggs' digits, to EGGNUMBER9
  BMG22_DATA_EGGSHADOW = 41,
  BMG22_DATA_LETTERB = 42,  // the eggs' letters, to LETTERO
  BMG22_DATA_PLAYERICON0 = 47,  // by character, to PLAYERICON5
  BMG22_DATA_BCARD0 = 53,       // the card's decoration by character, to BCARD5
  BMG22_NUMBEROF = 59,
};

// The sound archive "BMG22A": three sounds in group 0; group 1 holds the
// streamed voices (the calls and the shouts, see CallStream and ShoutStream).
enum BMG22A {
  BMG22A_AUDIO_SCORE = 0,
  BMG22A_AUDIO_BINGO = 1,
  BMG22A_AUDIO_WRONG = 2,
  BMG22A_STREAM_B01 = 3,
  BMG22A_STREAM_C0_BINGO1 = 78,
  BMG22A_NUMBEROF = 108,
};

enum PARTICLETYPE { SCORE = 0, LEAF = 1, LEAF_SHADOW = 2, NUMPARTYPES = 3 };

// Which display of an egg: the letter at the left, the tens in the middle,
// the ones at the right.
enum SIDE_TYPE { SE_ME = 0, SE_LT = 1, SE_RT = 2 };

constexpr int kPlayers = 4;
constexpr int kSide = 5;              // squares along a card's side
constexpr int kNumbers = 76;          // numbers 1 to 75, indexed by value
constexpr int kEggs = 14;
constexpr int kFlowers = 41;
constexpr int kCallGroup = 3;         // every three calls hold one number of the card
// The pool of digit objects per digit value, for the four cards together. A
// card uses one digit at most 16 times (the digit 1: six times under B with
// 11, five under I with 16 to 19 and 21, then 31 and 41, 51, 61 and 71), so
// four cards never need more than 64 and every square shows its whole number.
constexpr int kDigitSlots = 64;

// The ranges of the columns B, I, N, G, O (the highest of each is called but
// never drawn onto a card).
extern const int BINGO_MIN[kSide];
extern const int BINGO_MAX[kSide];
// Points for the first to the fourth player to mark one called number.
extern const int MARKER_SCORE[kPlayers];
constexpr int kBingoBonus = 100;
// Left and right gains of each player's sounds.
extern const float fDudeVolumes[kPlayers][2];
extern const JUX::VECTOR3 SCALE_START, SCALE_MIN, SCALE_FINISH;
// Where each square lies on its card, by 5 x row + column.
extern const JUX::VECTOR3 gSquareStartPos[kSide * kSide];
// The cursor's rest on the card's centre, by player.
extern const JUX::VECTOR3 gCursorStartPos[kPlayers];
// The phase of each letter's bob.
extern const float SIN_ARRAY[kSide];
// Where an egg enters, and where the butterfly and its shadow start.
extern const JUX::VECTOR3 vStartPos;
extern const JUX::VECTOR3 vStartPositions[5];
extern CLP_TYPE ParTypes[NUMPARTYPES];

// The column (0 B to 4 O) of a number.
int LetterOf(int number);
// The stream ids of a number's call and of a character's shout n (0 to 4).
inline int CallStream(int number) { return 255 + number; }
inline int ShoutStream(int character, int n) { return 331 + 5 * character + n; }

// v kept between a and b, whichever is the larger.
float Between(float v, float a, float b);

}  // namespace MINIGAME_MG22
