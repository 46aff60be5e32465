/*
 * Builds and animates the four player cards of the HUD and slides them about as a set. A card
 * gathers its models and texts in its constructor, gets its player and layout from SetOwner, and
 * in Move reads credits, favours and effects from the game state. The quad owns four cards, one
 * per player, and Init must give them their owners before they show a face. Its slide calls only
 * set a mode and targets; its Move carries the cards there over the following frames. In the
 * hypnosis choice the names and hints appear only after the cards have arrived.
 */
#include "CommonLib/CL_HudCards.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "CommonLib/CL_AssetManager.h"
#include "CommonLib/CL_ButtonHelp.h"
#include "CommonLib/CL_DataStrings.h"
#include "CommonLib/CL_FontManager.h"
#include "CommonLib/CL_GameInfo.h"
#include "CommonLib/CL_Helpers.h"

// Rows 0 to 3 are the resting corners of the four players, rows 4 to 6 the places of the three
// candidates in the hypnosis choice, and rows 7 to 9 the names beneath them.
const float CardPositionTable[10][2] = {{-248, 150}, {248, 150},  {-248, -150}, {248, -150}, {-140, -82},
                                        {0, -82},    {140, -82},  {-140, -151}, {0, -151},   {140, -151}};
const float CardPositionInstructionsTable[4][2] = {{-220, -122}, {-73, -113}, {73, -113}, {220, -122}};
const float CardPositionBuyPointsTable[4][2] = {{-220, -122}, {-73, -113}, {73, -113}, {220, -122}};

namespace {
// No count the inventory holds: the favour texts are written at the first Move.
constexpr int kNoCount = -0x7FFFFFFF - 1;

constexpr float kTwoPi = 6.28318531f;
constexpr float kCardScale = 0.8f;
constexpr float kSlideSpeed = 600.0f;  // units per second
// From its corner at -248 card 0 has 192 units to go, about a third of a second at the slide
// speed.
constexpr float kSlideOutX = -440.0f;  // card 0 has left the screen
constexpr float kEffectSeconds = 1.5f;

// Offsets x and y from the card's centre. Entry i shows trinket 2 - i, so the first entry belongs
// to trinket 2.
const float fltFavorDigitsX[3][2] = {{30.635f, 13.701f}, {0.084f, 37.352f}, {-30.072f, 12.025f}};
// Credit wheels, ones first.
const char* const kWheelNodes[HUDCARD_NUMDIGITS] = {"CCNum04", "CCNum03", "CCNum02", "CCNum1"};

CL_SHADOWFONTSTRING* NewText(int size) {
  return CL_FontManager ? CL_FontManager->CreateShadowFontString(size, 0) : nullptr;
}

void SetShown(JUX::NODE* n, int on) {
  if (n) n->SetRender(on);
}

void PlaceText(CL_SHADOWFONTSTRING* s, float x, float y) {
  if (s) s->Transform.SetTranslation(x, y, 0);
}

void Attach(JUX::NODE* parent, JUX::NODE* child) {
  if (child) *parent += child;
}

JUX::OBJECT* AsObject(JUX::NODE* n) { return JUX::DynamicCast<JUX::OBJECT>(n); }

JUX::OBJECT* Asset(BCOMMON id) { return CL_AssetManager ? CL_AssetManager->GetAssetObject(id) : nullptr; }

void ScaleObject(JUX::OBJECT* o, float s) {
  if (o) o->Transform.SetScale(s);
}

bool IsPlayer(int p) { return p >= 0 && p < GAMEINFO_NUMPLAYERS; }

// The table's "moved %d!" with the squares moved; a wording that does not
// hold exactly one "%d" is shown as it stands.
void FormatMoved(char* out, int size, int squares) {
  const char* format = Data_GetDataTextString(DATASTRING_HUD_MOVEDD);
  const char* d = std::strstr(format, "%d");
  // The first percent sign must be the "%d" itself and no other may follow. For "moved %d!" and 3
  // the six characters before it, the number and the "!" are joined to "moved 3!". The wording is
  // never used as a format, so a stray specifier cannot read missing arguments.
  if (d && std::strchr(format, '%') == d && !std::strchr(d + 2, '%')) {
    std::snprintf(out, size, "%.*s%d%s", static_cast<int>(d - format), format, squares, d + 2);
  } else {
    std::snprintf(out, size, "%s", format);
  }
}

PLAYSTATE PlayState() { return CL_GameInfo ? CL_GameInfo->GetPlayState() : PLAYSTATE_NULL; }

}  // namespace

// ---- One card ----

CL_HUDCARD::CL_HUDCARD()
    : objCardBG(nullptr), objCardTriColor(nullptr), objCardFrameCircle(nullptr), objCardLightBulbs{},
      objCardCCFrame(nullptr), objCardCH{}, DefaultFaceScale(1), FaceScaleTime(0), FaceScaleSpeed(kTwoPi),
      pNumber{}, PlayerIx(0), fsFavorDigit{}, FavorShown{kNoCount, kNoCount, kNoCount}, fsEffects(nullptr), EffectsTime(999), BulbChaseTime(0), CurEffect(0),
      AVITime(0), IsActive(1), EffectsTextActive(1) {
  Transform.SetScale(kCardScale);

  objCardBG = Asset(BCOMMON_COMMON_HUDCARDBG);
  objCardTriColor = Asset(BCOMMON_COMMON_HUDCARDTRICOLORS);
  objCardFrameCircle = Asset(BCOMMON_COMMON_HUDCARDFRAMECIRCLE);
  Attach(this, objCardBG);
  Attach(this, objCardTriColor);
  Attach(this, objCardFrameCircle);

  // The bulbs stand on the frame's named places; a frame without one of them
  // leaves that bulb at the card's centre rather than without a bulb.
  for (int b = 0; b < HUDCARD_NUMBULBS; ++b) {
    char name[16];
    std::snprintf(name, sizeof name, "LBulb%02d", b + 1);
    JUX::OBJECT* place = objCardFrameCircle ? AsObject(objCardFrameCircle->FindName(name)) : nullptr;
    // Each place holds two models, unlit at index 0 and lit at index 1, and the chase shows one of
    // them at a time.
    for (int lit = 0; lit < 2; ++lit) {
      JUX::OBJECT* bulb = Asset(lit ? BCOMMON_COMMON_HUDCARDBULB1 : BCOMMON_COMMON_HUDCARDBULB0);
      if (bulb && place) bulb->Transform.SetTranslation(place->Transform.GetTranslation());
      objCardLightBulbs[b][lit] = bulb;
      Attach(this, bulb);
    }
    SetShown(objCardLightBulbs[b][1], 0);
  }

  // The credit card is a copy of its own: its wheels' texture matrices are
  // this card's alone.
  objCardCCFrame = CL_AssetManager ? CL_AssetManager->GetAssetObjectClone(BCOMMON_COMMON_HUDCARDCCFRAME) : nullptr;
  if (objCardCCFrame) {
    objCardCCFrame->Transform.SetScale(1.25f);
    objCardCCFrame->Transform.SetTranslation(0, -44.245f, 0);
    *this += objCardCCFrame;
    for (int d = 0; d < HUDCARD_NUMDIGITS; ++d) {
      JUX::OBJECT* wheel = AsObject(objCardCCFrame->FindName(kWheelNodes[d]));
      // Wheels are added ones first, so stopping here keeps the lower digits right and leaves the
      // remaining pNumber entries null.
      if (!wheel) break;  // the digits above a missing wheel would show in the wrong places
      pNumber[d] = new NUMBER(wheel);
      NumberGroup.AddNumber(pNumber[d]);
    }
  }
  NumberGroup.SetDirection(DIRECTION_SHORTEST);
  NumberGroup.UseSounds(0);

  for (int c = 0; c < HUDCARD_NUMFACES; ++c) {
    // Relies on the face assets being numbered consecutively in the order of the characters, since
    // SetOwner picks a face by comparing this index with the character.
    objCardCH[c] = Asset(static_cast<BCOMMON>(BCOMMON_COMMON_HUDCARDCH00 + c));
    Attach(this, objCardCH[c]);
    // Every face starts hidden; SetOwner shows the one that belongs to the player.
    SetShown(objCardCH[c], 0);
  }

  for (int i = 0; i < 3; ++i) {
    fsFavorDigit[i] = NewText(16);
    if (!fsFavorDigit[i]) continue;
    fsFavorDigit[i]->SetJustifyCenter();
    fsFavorDigit[i]->SetShadow(1, -1, 0, 0, 0);
    PlaceText(fsFavorDigit[i], fltFavorDigitsX[i][0], fltFavorDigitsX[i][1]);
    *this += fsFavorDigit[i];
  }
  fsEffects = NewText(80);
  if (fsEffects) {
    fsEffects->SetJustifyCenter();
    ShowBlankEffect();
    PlaceText(fsEffects, 0, -26);
    *this += fsEffects;
  }
}

CL_HUDCARD::~CL_HUDCARD() {}

// Writes only x and y of the translation, so the card's scale and its depth stay as they were.
void CL_HUDCARD::SetPosition(float x, float y) {
  Transform.m[3].x = x;
  Transform.m[3].y = y;
}

// Scales the hidden faces too, so a later change of owner finds them at the same size.
void CL_HUDCARD::SetFaceScale(float s) {
  for (JUX::OBJECT* face : objCardCH) ScaleObject(face, s);
}

// Can be called again at any time to change player or layout, since it sets every part it touches
// both ways. The full layout shows all parts; compact cards and minigame play keep only the
// enlarged face, the frame circle and the bulbs, and minigame play adds the character's name.
void CL_HUDCARD::SetOwner(int player, int compact) {
  PlayerIx = player;
  // A slightly different speed per player, 6.28 for player 0 and 6.73 for player 3, keeps the
  // faces from pulsing in step.
  FaceScaleSpeed = kTwoPi + 0.15f * player;
  // Without a game state the player's own number serves as the character.
  const int character = CL_GameInfo ? CL_GameInfo->GetCharIx(player) : player;
  for (int c = 0; c < HUDCARD_NUMFACES; ++c) SetShown(objCardCH[c], c == character);

  const JUX::VECTOR4 colour = GetCharacterHudColorC(character);
  SetObjectColorFromRGBA(objCardBG, colour);
  for (auto& bulb : objCardLightBulbs) {
    SetObjectColorFromRGBA(bulb[0], colour);
    SetObjectColorFromRGBA(bulb[1], colour);
  }
  for (int i = 0; i < 3; ++i) PlaceText(fsFavorDigit[i], fltFavorDigitsX[i][0], fltFavorDigitsX[i][1]);

  const bool minigamesOnly = PlayState() == PLAYSTATE_MINIGAMES;
  if (minigamesOnly || compact) {
    DefaultFaceScale = 1.5f;
    if (fsEffects) {
      if (compact) {
        PlaceText(fsEffects, 0, -26);
        ShowBlankEffect();
      } else {
        // Without a board the card names the character instead.
        fsEffects->SetRender(1);
        // The name stays up because CycleEffects does nothing during minigame play.
        fsEffects->Printf("\x0c<F2>%s", CL_GameInfo ? CL_GameInfo->GetCharacterName(character) : "");
        PlaceText(fsEffects, 0, -58);
      }
    }
  } else {
    DefaultFaceScale = 1.0f;
    if (fsEffects) {
      PlaceText(fsEffects, 0, -26);
      ShowBlankEffect();
    }
  }
  SetFaceScale(DefaultFaceScale);

  const int cardParts = !(minigamesOnly || compact);
  SetShown(objCardBG, cardParts);
  SetShown(objCardTriColor, cardParts);
  SetShown(objCardCCFrame, cardParts);
  for (CL_SHADOWFONTSTRING* s : fsFavorDigit) SetShown(s, cardParts);
}

// A blank draws nothing but its shadow's and its own blank glyph: the card
// keeps the blank as its text and leaves it undrawn.
void CL_HUDCARD::ShowBlankEffect() {
  // The text is not tested here, so a caller must know that fsEffects exists.
  fsEffects->Printf(" ");
  fsEffects->SetRender(0);
}

// The next Move of a visible card sets the digits from the inventory again, so another value lasts
// only until then.
void CL_HUDCARD::SetDigitsNow(int value) { NumberGroup.SetDigits(value, 1); }

// Writes the text of effect e and returns 1 when that effect applies to the player; otherwise
// returns 0 and leaves the buffer untouched.
int CL_HUDCARD::EffectText(int e, char* buf, int size) {
  CL_GAMEINFO* gi = CL_GameInfo;
  if (!gi) return 0;
  const int p = PlayerIx;
  int id = -1;
  switch (e) {
    case 0:
      if (gi->GetDudeImmune(p)) id = DATASTRING_HUD_IMMUNE;
      break;
    case 1:
      // -1 means that nobody has hypnotized this player.
      if (IsPlayer(p) && gi->GetDudeHypnotizer(p) != -1) id = DATASTRING_HUD_HYPNO;
      break;
    case 2:
      if (IsPlayer(p) && gi->GetDudeLoseTurnAny(p)) id = DATASTRING_HUD_LOSETURN;
      break;
    case 3:
      if (gi->GetDudeSeasick(p)) id = DATASTRING_HUD_SEASICK;
      break;
    case 4:
      if (gi->GetNightVisionInEffectForPlayer(p)) id = DATASTRING_HUD_NIGHTVISION;
      break;
    case 5:
      if (gi->GetCurFormulaOwner() == p) id = DATASTRING_HUD_FORMULA;
      break;
    case 6:
      if (gi->GetCurCurseOwner() == p) id = DATASTRING_HUD_CURSE;
      break;
    case 7:
      if (IsPlayer(p) && gi->GetDudeHalfMove(p)) id = DATASTRING_HUD_HALFMOVE;
      break;
    case 8:
      if (gi->GetDudeRollAgain(p)) id = DATASTRING_HUD_ROLLAGAIN;
      break;
    case 9:
      // The stored length is one more than the squares moved: 5 is shown as 4, and a length of 1
      // means no move worth showing.
      if (gi->GetLongestMove(p) > 1 && gi->IsPlayerWithLongestMove(p)) {
        char moved[64];
        FormatMoved(moved, sizeof moved, gi->GetLongestMove(p) - 1);
        std::snprintf(buf, size, "\x0c<F2>%s", moved);
        return 1;
      }
      break;
    default:
      // The blank applies whenever there is a game state, so a round over the effects then always
      // finds something to show. A new effect needs its own case ahead of this one.
      std::snprintf(buf, size, " ");
      return 1;
  }
  if (id < 0) return 0;
  std::snprintf(buf, size, "\x0c<F2>%s", Data_GetDataTextString(id));
  return 1;
}

// Shows the effects in force one after another. CurEffect remembers where to go on, so each change
// resumes behind the entry shown last.
void CL_HUDCARD::CycleEffects(float dt) {
  if (PlayState() == PLAYSTATE_MINIGAMES || !EffectsTextActive || !fsEffects) return;
  // Later players run a little faster, which keeps the cards from changing together: player 3
  // counts at 1.06 and changes about every 1.42 seconds. The starting value of 999 makes the first
  // call choose a text at once.
  EffectsTime += dt * (1.0f + 0.02f * PlayerIx);
  if (EffectsTime <= kEffectSeconds) return;
  EffectsTime = 0;
  // Hidden before the search, so nothing stale remains when no entry applies.
  fsEffects->SetRender(0);
  fsEffects->Transform.SetScale(1.25f);
  const int start = CurEffect;
  do {
    const int e = CurEffect;
    // Advanced before the test, so the next search starts after this entry whether or not it
    // applied.
    CurEffect = (CurEffect + 1) % HUDCARD_NUMEFFECTS;
    char text[80];
    if (EffectText(e, text, sizeof text)) {
      // The blank between two rounds shows for half the time.
      if (e == HUDCARD_NUMEFFECTS - 1) {
        ShowBlankEffect();
        // Starting at 0.75 leaves only 0.75 of the 1.5 seconds to run.
        EffectsTime = kEffectSeconds * 0.5f;
      } else {
        fsEffects->Printf("%s", text);
        fsEffects->SetRender(1);
      }
      break;
    }
  } while (CurEffect != start);
}

void CL_HUDCARD::Move(float dt) {
  // A hidden card stands still altogether: its pulse, digits and texts resume where they stopped.
  if (!GetRender()) return;

  if (IsActive) {
    FaceScaleTime += FaceScaleSpeed * dt;
    while (FaceScaleTime >= kTwoPi) FaceScaleTime -= kTwoPi;
    // The absolute sine swings the face between 1 and 1.25 times its default size, with two peaks
    // per turn of the angle, so about two a second.
    SetFaceScale(DefaultFaceScale * (1.0f + 0.25f * std::fabs(std::sin(FaceScaleTime))));
    BulbChaseTime += 6.0f * dt;
    while (BulbChaseTime >= 3.0f) BulbChaseTime -= 3.0f;
    // Steps through 0, 1 and 2, six steps a second.
    const int k = static_cast<int>(BulbChaseTime);
    for (int b = 0; b < HUDCARD_NUMBULBS; ++b) {
      // Every third bulb is lit: at k = 0 bulbs 2, 5 and so on, at k = 1 bulbs 1, 4 and so on, at
      // k = 2 bulbs 0, 3 and so on. The light therefore runs towards the lower numbers.
      const int lit = (b + k + 1) % 3 == 0;
      SetShown(objCardLightBulbs[b][0], !lit);
      SetShown(objCardLightBulbs[b][1], lit);
    }
  } else {
    // The sine of 0 is 0, so a card made active again starts its pulse from the default size
    // without a jump.
    FaceScaleTime = 0;
    SetFaceScale(DefaultFaceScale);
    for (auto& bulb : objCardLightBulbs) {
      SetShown(bulb[0], 1);
      SetShown(bulb[1], 0);
    }
  }

  CL_GAMEINFO* gi = CL_GameInfo;
  NumberGroup.SetDigits(gi ? gi->DudeInventoryGetNumCredits(PlayerIx) : 0, 0);
  NumberGroup.Move(dt);

  // The counts change a few times a game: each text is written again only then.
  for (int i = 0; i < 3; ++i) {
    if (!fsFavorDigit[i]) continue;
    const int n = gi ? gi->DudeInventoryGetNumTrinkets(PlayerIx, 2 - i) : 0;
    // FavorShown starts at a value no count can equal, so even a count of 0 is written the first
    // time.
    if (n == FavorShown[i]) continue;
    fsFavorDigit[i]->Printf("\x0c<F7>%d", n);
    FavorShown[i] = n;
  }

  CycleEffects(dt);
  JUX::NODE::Move(dt);
}

// ---- The set of four ----

CL_HUDCARDQUAD::CL_HUDCARDQUAD()
    : SlideMode(SLIDEMODE_NULL), PrevSlideMode(SLIDEMODE_NULL), HUDCard{}, bRenderNamesWhenDone(0),
      iChosenPlayer(-1), iCurrentPlayer(0), iPlayerIDs{}, fsNames{}, fsMessage(nullptr), pButtonHelp{},
      HypnoCardPositionTable{} {
  for (int i = 0; i < 4; ++i) {
    HUDCard[i] = new CL_HUDCARD;
    HUDCard[i]->SetPosition(CardPositionTable[i][0], CardPositionTable[i][1]);
    *this += HUDCard[i];
    // Targets start on the corners, where the cards already stand.
    HypnoCardPositionTable[i][0] = CardPositionTable[i][0];
    HypnoCardPositionTable[i][1] = CardPositionTable[i][1];
  }
  for (int i = 0; i < 4; ++i) {
    fsNames[i] = NewText(64);
    if (!fsNames[i]) continue;
    // The position table ends at row 9, so the fourth name shares the third one's place. The
    // hypnosis choice uses only the first three.
    const int row = 7 + (i < 3 ? i : 2);
    PlaceText(fsNames[i], CardPositionTable[row][0], CardPositionTable[row][1]);
    fsNames[i]->SetRender(0);
    *this += fsNames[i];
  }
  fsMessage = NewText(128);
  if (fsMessage) {
    fsMessage->SetRender(0);
    *this += fsMessage;
  }
  pButtonHelp[0] = new CL_BUTTONHELP(CONTROLLERBUTTON_DP, Data_GetDataTextString(DATASTRING_BUTTONHELP_BH_MOVE),
                                     BUTTONHELP_POS_LEFT, 20.0f);
  pButtonHelp[1] = new CL_BUTTONHELP(CONTROLLERBUTTON_A1, Data_GetDataTextString(DATASTRING_BUTTONHELP_BH_SELECT),
                                     BUTTONHELP_POS_RIGHT, 20.0f);
  for (CL_BUTTONHELP* h : pButtonHelp) {
    h->SetRender(0);
    *this += h;
  }
}

CL_HUDCARDQUAD::~CL_HUDCARDQUAD() {}

void CL_HUDCARDQUAD::Init() {
  for (int i = 0; i < 4; ++i) HUDCard[i]->SetOwner(i, 0);
  iCurrentPlayer = 0;
  iChosenPlayer = -1;
}

// Moves the cards at once and leaves SlideMode alone, so a slide in progress goes on from the new
// places. The table needs at least four rows.
void CL_HUDCARDQUAD::PlaceCards(const float (*table)[2]) {
  for (int i = 0; i < 4; ++i) HUDCard[i]->SetPosition(table[i][0], table[i][1]);
}

void CL_HUDCARDQUAD::PutCardsOnCorners() { PlaceCards(CardPositionTable); }

// -99 slides out from wherever the cards stand, any other negative value slides out from the
// corners, a positive value slides in from the present places, and 0 puts the cards on their
// corners at once.
void CL_HUDCARDQUAD::StartCardSlide(int dir) {
  if (dir == -99) {
    SlideMode = SLIDEMODE_OUT;
  } else if (dir < 0) {
    // PrevSlideMode is set when a slide finishes. If the last one was outward the cards are
    // already off the screen, and putting them on the corners would make them flash up.
    if (PrevSlideMode != SLIDEMODE_OUT) PutCardsOnCorners();
    SlideMode = SLIDEMODE_OUT;
  } else if (dir > 0) {
    SlideMode = SLIDEMODE_IN;
  } else {
    SlideMode = SLIDEMODE_NULL;
    PutCardsOnCorners();
  }
}

void CL_HUDCARDQUAD::SetCardsForInstructions() { PlaceCards(CardPositionInstructionsTable); }

void CL_HUDCARDQUAD::SetCardsForBuyPoints() { PlaceCards(CardPositionBuyPointsTable); }

void CL_HUDCARDQUAD::SetHypno(int hypnotizer) {
  // Anyone but a player would leave four candidates for three places.
  if (!IsPlayer(hypnotizer)) return;
  iChosenPlayer = -1;
  iCurrentPlayer = 0;
  int k = 0;
  // The hypnotizer keeps its corner while the others fill the three places in player order. With
  // hypnotizer 1, players 0, 2 and 3 get places 0, 1 and 2, and iPlayerIDs becomes 0, 2, 3 to lead
  // from a place back to its player.
  for (int i = 0; i < 4; ++i) {
    if (i == hypnotizer) {
      HypnoCardPositionTable[i][0] = CardPositionTable[i][0];
      HypnoCardPositionTable[i][1] = CardPositionTable[i][1];
      continue;
    }
    if (fsNames[k] && CL_GameInfo) fsNames[k]->Printf("%s", CL_GameInfo->GetCharacterName(CL_GameInfo->GetCharIx(i)));
    HypnoCardPositionTable[i][0] = CardPositionTable[4 + k][0];
    HypnoCardPositionTable[i][1] = CardPositionTable[4 + k][1];
    iPlayerIDs[k] = i;
    ++k;
  }
  SlideMode = SLIDEMODE_HYPNO;
  // Move reads this on arrival; until then the names and hints stay as they are.
  bRenderNamesWhenDone = 1;
  // A step of 0 from -1 is clamped to 0, which selects and highlights the first candidate.
  MoveHypnoSelected(0);
}

// The selection stops at both ends instead of wrapping: a step of 1 from place 2 stays at 2.
void CL_HUDCARDQUAD::MoveHypnoSelected(int step) {
  iChosenPlayer += step;
  if (iChosenPlayer < 0) iChosenPlayer = 0;
  if (iChosenPlayer > 2) iChosenPlayer = 2;
  for (int k = 0; k < 3; ++k) {
    CL_SHADOWFONTSTRING* name = fsNames[k];
    if (!name) continue;
    // The current alpha is passed back with the new colour, so highlighting does not disturb a
    // name's transparency.
    const float alpha = name->GetColorScaleAlpha();
    if (k == iChosenPlayer) {
      CL_GAMEINFO* gi = CL_GameInfo;
      name->SetColorScale(gi ? gi->GetMenuHighlightColor(0) : 1.0f, gi ? gi->GetMenuHighlightColor(1) : 1.0f,
                          gi ? gi->GetMenuHighlightColor(2) : 1.0f, alpha);
      name->SetStretchPulse(1);  // a name already pulsing keeps its phase
    } else {
      name->SetColorScale(1, 1, 1, alpha);
      name->SetStretchPulse(0);
      // Brings a name that was selected before back to its plain size.
      name->Transform.SetScale(1.0f);
    }
  }
}

// Turns the selected place into a player number, or gives -1 while nothing is selected. EndHypno
// leaves the selection alone, so the answer can still be read after it.
int CL_HUDCARDQUAD::GetChosenHypnoPlayer() {
  if (iChosenPlayer < 0 || iChosenPlayer > 2) return -1;
  return iPlayerIDs[iChosenPlayer];
}

// Sends the cards home with the same slide that brought them, now aimed at the corners. Texts and
// hints vanish at once, and the cleared flag keeps Move from showing them again on arrival.
void CL_HUDCARDQUAD::EndHypno() {
  for (int i = 0; i < 4; ++i) {
    HypnoCardPositionTable[i][0] = CardPositionTable[i][0];
    HypnoCardPositionTable[i][1] = CardPositionTable[i][1];
  }
  SlideMode = SLIDEMODE_HYPNO;
  for (CL_SHADOWFONTSTRING* s : fsNames) SetShown(s, 0);
  SetShown(fsMessage, 0);
  for (CL_BUTTONHELP* h : pButtonHelp) SetShown(h, 0);
  bRenderNamesWhenDone = 0;
}

// A number outside 0 to 3 leaves no card active.
void CL_HUDCARDQUAD::SetActiveCard(int n) {
  for (int i = 0; i < 4; ++i) HUDCard[i]->SetIsActive(i == n);
}

void CL_HUDCARDQUAD::ShowEffectsText(int on) {
  for (CL_HUDCARD* c : HUDCard) c->ShowEffectsText(on);
}

void CL_HUDCARDQUAD::SetCardCreditsNow(int value) {
  for (CL_HUDCARD* c : HUDCard) c->SetDigitsNow(value);
}

// Brings every card up to step units nearer its target on each axis and returns 0 once none had to
// move. The axes run separately: at a step of 10, card 0 going from (-248, 150) to (-140, -82)
// needs 11 frames across and 24 down.
int CL_HUDCARDQUAD::MoveHypno(float step) {
  int moved = 0;
  for (int i = 0; i < 4; ++i) {
    CL_HUDCARD* c = HUDCard[i];
    float pos[2] = {c->GetX(), c->GetY()};
    for (int axis = 0; axis < 2; ++axis) {
      const float d = HypnoCardPositionTable[i][axis] - pos[axis];
      // The exact comparison works because the last step copies the target itself instead of
      // adding up to it.
      if (d == 0.0f) continue;
      moved = 1;
      pos[axis] = std::fabs(d) <= step ? HypnoCardPositionTable[i][axis] : pos[axis] + (d > 0 ? step : -step);
    }
    c->SetPosition(pos[0], pos[1]);
  }
  return moved;
}

void CL_HUDCARDQUAD::Move(float dt) {
  const float step = kSlideSpeed * dt;
  switch (SlideMode) {
    case SLIDEMODE_OUT:
      for (int i = 0; i < 4; ++i) {
        CL_HUDCARD* c = HUDCard[i];
        // Even cards stand on the left and leave to the left, odd ones to the right.
        c->SetPosition(c->GetX() + (i % 2 == 0 ? -step : step), c->GetY());
      }
      // Card 0 answers for all four, since they move by equal steps. At a step of 60 it passes
      // -308, -368 and -428 and ends at -488 in the fourth frame.
      if (HUDCard[0]->GetX() < kSlideOutX) {
        PrevSlideMode = SLIDEMODE_OUT;
        SlideMode = SLIDEMODE_NULL;
      }
      break;
    case SLIDEMODE_IN:
      for (int i = 0; i < 4; ++i) {
        CL_HUDCARD* c = HUDCard[i];
        c->SetPosition(c->GetX() + (i % 2 == 0 ? step : -step), c->GetY());
      }
      if (HUDCard[0]->GetX() >= CardPositionTable[0][0]) {
        PrevSlideMode = SLIDEMODE_IN;
        SlideMode = SLIDEMODE_NULL;
        // Removes the overshoot of the last step, which depends on the frame time.
        PutCardsOnCorners();
      }
      break;
    case SLIDEMODE_HYPNO:
      // True in the frame after the last card arrived, since the arriving step itself still counts
      // as movement.
      if (!MoveHypno(step)) {
        PrevSlideMode = SLIDEMODE_HYPNO;
        SlideMode = SLIDEMODE_NULL;
        if (bRenderNamesWhenDone) {
          // Only three names belong to candidates; the fourth stays hidden.
          for (int k = 0; k < 3; ++k) SetShown(fsNames[k], 1);
          if (fsMessage) {
            fsMessage->Printf("%s", Data_GetDataTextString(DATASTRING_BOARD_HYPNOCHOOSE));
            fsMessage->SetRender(1);
          }
          for (CL_BUTTONHELP* h : pButtonHelp) SetShown(h, 1);
        }
      }
      break;
    default:
      break;
  }
  JUX::NODE::Move(dt);
}
