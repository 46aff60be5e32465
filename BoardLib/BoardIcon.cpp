/*
 * Builds the model that stands on a board square and animates it until it is replaced. Init frees
 * the old model and lets BuildModel pick the new one with a set of switches; the model hangs under
 * objIconParent, so the bobbing of the parent adds to the model's own height. Move then runs
 * whatever the switches ask for, and hands the one-shot dangers to MoveDanger, which reports their
 * end in boolDangerEffectDone, and the credits to MoveCredit. Whoever changes Type must call
 * MoveOnlyWithType afterwards, since an icon without a type is left out of the walk.
 */
#include "BoardLib/BoardNodes.h"
#include "BoardLib/BoardIcon.h"

#include <cmath>
#include <initializer_list>
#include <typeinfo>

#include "BoardLib/BoardCursor.h"
#include "BoardLib/BoardManager.h"
#include "BoardLib/BoardSquare.h"
#include "CommonLib/CL_AssetManager.h"
#include "CommonLib/CL_Emitters.h"
#include "CommonLib/CL_GameInfo.h"
#include "CommonLib/CL_Helpers.h"
#include "CommonLib/CL_NumberWheels.h"
#include "CommonLib/CL_Particles.h"
#include "Vorl3d/Vorl3d/Random.h"

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kTwoPi = 2.0f * kPi;



// Null without an asset manager, so callers test the result. What comes back is attached and later
// given to Board_DetachDelete just like a clone.
JUX::OBJECT* Shared(BCOMMIP id) { return CL_AssetManager ? CL_AssetManager->GetAssetObject(id) : nullptr; }

// The time bounces between 0 and 1, the speed turning at each end.
void Bounce(float& t, float& speed, float dt) {
  // The clamp keeps the turn to one per end: with speed 2.17 at 60 frames a second, 0.986 steps to
  // 1.022, is set to 1 and heads back. Left at 1.022, a shorter next frame could stay above 1 and
  // turn the speed again.
  t += dt * speed;
  if (t >= 1.0f) {
    t = 1.0f;
    speed = -speed;
  } else if (t <= 0.0f) {
    t = 0.0f;
    speed = -speed;
  }
}

// Relies on the danger types standing together in the enum, from DANGER to DANGER_TYPHOON.
bool IsDangerEffect(BOARDICONTYPE t) { return t >= BOARDICONTYPE_DANGER && t <= BOARDICONTYPE_DANGER_TYPHOON; }

// Whether a value that went from `from` to `to` this frame passed `mark`.
bool Passed(float from, float to, float mark) { return from < mark && to >= mark; }

}  // namespace

// ---- Lost and found

BILANDFINFO::~BILANDFINFO() {
  for (int k = 0; k < 3; ++k)
    if (objObject[k]) Board_DetachDelete(objBeads[k], objObject[k]);
}

// Clears the object pointers without deleting anything, so it is meant for a fresh instance. A
// bead missing from the model stays null, and Update passes it over.
void BILANDFINFO::Init(JUX::OBJECT* model) {
  static const char* const kBeads[4] = {"favor01bead", "favor02bead", "favor03bead", "favor04bead"};
  for (int i = 0; i < 4; ++i) {
    objBeads[i] = model ? Board_AsObject(model->FindName(kBeads[i])) : nullptr;
    objObject[i] = nullptr;
  }
}

// Called every frame by BOARDICON::Move, it compares what the pot holds with what hangs on the
// beads and acts on a difference alone. Beads 0 to 2 stand for the favour colours and bead 3 for
// credits. Two favours of one colour still show a single object.
void BILANDFINFO::Update() {
  const CL_GAMEINFO* gi = CL_GameInfo;
  if (!gi) return;
  auto show = [this](int i, bool on, BCOMMIP id) {
    if (!objBeads[i]) return;
    if (on && !objObject[i]) {
      // If the asset is not there the pointer stays null, and the next frame asks again.
      objObject[i] = Shared(id);
      if (objObject[i]) *objBeads[i] += objObject[i];
    } else if (!on && objObject[i]) {
      Board_DetachDelete(objBeads[i], objObject[i]);
    }
  };
  show(3, gi->LostAndFoundCredits >= 1, BCOMMIP_COMMON_BICLANDFCC);
  for (int k = 0; k < 3; ++k) {
    bool present = false;
    for (int f : gi->LostAndFoundFavors) present = present || f == k;
    show(k, present, static_cast<BCOMMIP>(BCOMMIP_COMMON_BICLANDF0 + k));
  }
}

// ---- Icons

BOARDICON::BOARDICON()
    : Mode(BOARDICONMODE_NULL),
      Type(BOARDICONTYPE_NONE),
      Color(-1),
      intWhich(-1),
      objIconParent(nullptr),
      objIcon(nullptr),
      acIcon(nullptr),
      acIconEndTime(0),
      acSpeed(0),
      boolDangerEffectDone(0),
      TextureAnimTime(0),
      TextureAnimSpeed(1),
      AlphaTime(1),
      AlphaSpeed(0),
      CurRiseAmount(0),
      HalfRiseAmount(0),
      RiseSpeed(0),
      objCautionSquares{},
      fltAlpha{},
      objIconExtra(nullptr),
      objBead(nullptr),
      pSquareLoc(nullptr),
      CurRotationZ(0),
      CurPositionZ(0),
      CurVelocityZ(0),
      CurAltitude(0),
      MaxAltitude(0),
      FloatsAndBobs(0),
      CycleColors(0),
      HasScalePulse(0),
      HasAlphaPulse(0),
      HasTextureAnim(0),
      HasLoopingAnim(0),
      HasDelayedAnim(0),
      ColorCycleTime(0),
      ColorCycleColor(0),
      ScalePulseTime(0),
      ScalePulseSpeed(0),
      AlphaPulseTime(0),
      AlphaPulseSpeed(0),
      objAlphaPulse(nullptr),
      DelayedAnimTime(0),
      DelayedAnimDuration(0),
      IsActive(0),
      pCreditNumbersFront(nullptr),
      pCreditNumbersBack(nullptr),
      iCreditValue(0),
      fResetCreditTimer(0),
      pDigitHolder(nullptr),
      fCreditRot(4 * kPi),
      fCreditIntensity(2),
      fCreditRot2(0),
      fCRSpeed(0),
      LostAndFoundInfo(nullptr) {
  MoveOnlyWithType();
}

BOARDICON::~BOARDICON() { Free(); }

void BOARDICON::Free() {
  // First, while the model still exists: the destructor detaches the favours from beads that are
  // nodes of that model.
  delete LostAndFoundInfo;
  LostAndFoundInfo = nullptr;
  Board_DetachDelete(this, objIconExtra);
  if (objIconParent) {
    // The model is taken off its parent before the parent goes, so that neither is deleted through
    // the other. The pointers cleared below, such as objBead and acIcon, point into the model or
    // at it and are forgotten without a delete.
    Board_DetachDelete(objIconParent, objIcon);
    Board_DetachDelete(this, objIconParent);
  } else {
    Board_DetachDelete(nullptr, objIcon);
  }
  objBead = nullptr;
  pSquareLoc = nullptr;  // went with the model
  SightOf = nullptr;
  acIcon = nullptr;
  pDigitHolder = nullptr;
  objAlphaPulse = nullptr;
  for (JUX::OBJECT*& m : objCautionSquares) Board_DetachDelete(this, m);
  delete pCreditNumbersFront;
  delete pCreditNumbersBack;
  pCreditNumbersFront = pCreditNumbersBack = nullptr;
  Mode = BOARDICONMODE_NULL;
  Type = BOARDICONTYPE_NONE;
  MoveOnlyWithType();
}

// The Move walk of an icon of no type does nothing (nor does it go down), so
// the square's walk passes such an icon by without a call.
void BOARDICON::MoveOnlyWithType() {
  if (Type == BOARDICONTYPE_NONE) {
    SetNodeFlags(JUX::NODEFLAG_NOMOVE);
    return;
  }
  ClearNodeFlags(JUX::NODEFLAG_NOMOVE);
  // A square whose children had nothing to move may have been passed by as inert; it has to walk
  // again or the new icon would stand still.
  if (Square) Square->Wake();
}

void BOARDICON::SetIconActive(int a) {
  // Without this test repeated calls would pile up the doubling. As it is, a speed of 0.75 becomes
  // 1.5 when active and 0.75 again afterwards.
  if ((a != 0) == (IsActive != 0)) return;
  IsActive = a;
  acSpeed = a ? acSpeed * 2.0f : acSpeed * 0.5f;
}

JUX::VECTOR3 BOARDICON::GetBeadPosition() const {
  // The world origin stands for "no bead", and a caller cannot tell it from a bead that really is
  // there.
  if (!objBead || !objBead->GetWorldTransform()) return JUX::VECTOR3(0, 0, 0);
  return objBead->GetWorldTransform()->GetTranslation();
}

// Spins the wheels to the value they already show, on both faces of the coin; a face whose wheels
// were not made is skipped.
void BOARDICON::ReRoll() {
  if (Type != BOARDICONTYPE_CREDIT) return;
  if (pCreditNumbersFront) pCreditNumbersFront->SetDigits(iCreditValue, 0);
  if (pCreditNumbersBack) pCreditNumbersBack->SetDigits(iCreditValue, 0);
}

// Can be called again and again on one icon: Free comes first, and every switch and timer is then
// set back, since BuildModel sets just those its type needs. For a minigame icon color carries the
// minigame's number.
void BOARDICON::Init(BOARDICONTYPE type, int color) {
  Free();
  Type = type;
  MoveOnlyWithType();
  Color = color;
  TextureAnimTime = 0;
  AlphaSpeed = 0;
  ScalePulseTime = 0;
  AlphaPulseSpeed = 0.5f;
  AlphaPulseTime = 0;
  objAlphaPulse = nullptr;
  acIcon = nullptr;
  boolDangerEffectDone = 0;
  FloatsAndBobs = CycleColors = HasScalePulse = HasAlphaPulse = HasTextureAnim = HasLoopingAnim = HasDelayedAnim = 0;
  acSpeed = 0.75f;
  AlphaTime = 1;
  ScalePulseSpeed = 2.17f;
  TextureAnimSpeed = 1;
  CurRiseAmount = HalfRiseAmount = RiseSpeed = 0;
  CurAltitude = 0;
  // The random turn, phase and speed keep neighbouring icons from turning and bobbing in step.
  CurRotationZ = JUX::LooksRandomFS(kTwoPi);
  CurPositionZ = JUX::LooksRandomF(1.9f * kPi);
  CurVelocityZ = 2.0f + JUX::LooksRandomFS(0.7f);
  // Must come before BuildModel: on an icon that was active it halves acSpeed, and BuildModel then
  // writes the speed of the new type over it.
  SetIconActive(0);
  // Set before BuildModel, which changes it to DROPPINGDOWN for the icons that fall from above.
  Mode = BOARDICONMODE_NORMAL;
  // An icon of no type gets no parent node either, which is how Render recognises an empty one.
  if (type == BOARDICONTYPE_NONE) return;

  float z = 0;
  bool shadow = false;
  BuildModel(z, shadow);
  objIconParent = new JUX::OBJECT;
  *this += objIconParent;
  if (objIcon) {
    // The height goes into the model's own transform. Bobbing, flying and dropping rewrite the
    // parent's, so they leave this height alone.
    objIcon->Transform.SetTranslation(0, 0, z);
    *objIconParent += objIcon;
    if (shadow) objIcon->SetNodeFlags(JUX::NODEFLAG_SHADOWPASS);
  }
  if (objIconExtra) objIconExtra->Transform.SetTranslation(0, 0, 0.15f);
  // The model's copy under its parent is moved by this icon's Move alone: a
  // copy whose own Move walk would do nothing is passed by in the walk (the
  // lost-and-found's copy takes the pot's favours under its beads later).
  if (Type != BOARDICONTYPE_LOSTANDFOUND && Board_MovesNothing(objIconParent->ChildNode))
    objIconParent->SetNodeFlags(JUX::NODEFLAG_NOMOVE);
  float start = 0;
  acIconEndTime = 0;
  if (acIcon) acIcon->GetAnimRangeTime(0, &start, &acIconEndTime);
  // GetBeadPosition reads this transform; a bead without one would be reported at the origin.
  if (objBead) objBead->AddWorldTransform();
}

// The model of each kind and its switches; z is the model's height on the square.
void BOARDICON::BuildModel(float& z, bool& shadow) {
  CL_ASSETMANAGER* am = CL_AssetManager;
  if (!am) return;
  // acIcon and objIcon are the same node here, so deleting objIcon in Free deletes the controller
  // too. Types that play once must clear HasLoopingAnim again.
  auto anim = [&](BCOMMIP id) {
    acIcon = am->GetAssetAnimCtrl(id);
    objIcon = acIcon;
    HasLoopingAnim = 1;
  };
  // A draw of 0.5 gives 0.75 x 1.1 = 0.825, negative in about half the cases. A negative speed
  // plays the animation backwards, and Move wraps it at the start.
  auto randomSpeed = [] {
    float s = 0.75f * (JUX::LooksRandomF(0.8f) + 0.6f);
    return JUX::LooksRandom(100) > 50 ? -s : s;
  };
  switch (Type) {
    case BOARDICONTYPE_CREDIT:
      objIcon = am->GetAssetObjectClone(BCOMMIP_COMMON_BICCREDITS);
      z = 14, shadow = true, FloatsAndBobs = 1;
      // A draw of 0.4 makes the first idle spin wait 2.4 seconds, so coins do not spin together;
      // later waits are two seconds.
      fResetCreditTimer = JUX::LooksRandomF(1.0f) + 2.0f;
      MakeCreditWheels();
      break;
    case BOARDICONTYPE_NVISION:
      objIcon = Shared(BCOMMIP_COMMON_BICNVISION);
      z = 14, shadow = true, FloatsAndBobs = 1;
      break;
    case BOARDICONTYPE_SLIPPERY:
      break;
    case BOARDICONTYPE_TRADEPOST:
      anim(BCOMMIP_COMMON_BICTRADEPOST);
      HasTextureAnim = 1, acSpeed = 0.05f, shadow = true;
      break;
    case BOARDICONTYPE_ROLLAGAIN:
      anim(BCOMMIP_COMMON_BICPACHBALL);
      z = 18, acSpeed = JUX::LooksRandomF(0.2f) + 0.4f, shadow = true;
      break;
    case BOARDICONTYPE_LOSTANDFOUND:
      anim(BCOMMIP_COMMON_BICLANDF);
      // With DelayedAnimTime at 0 the first run starts at once, and the three-second pause comes
      // between runs.
      HasDelayedAnim = 1, DelayedAnimDuration = 3.0f, DelayedAnimTime = 0, acSpeed = 0.5f, shadow = true;
      LostAndFoundInfo = new BILANDFINFO;
      LostAndFoundInfo->Init(objIcon);
      LostAndFoundInfo->Update();
      break;
    case BOARDICONTYPE_QUICKSAND:
      anim(BCOMMIP_COMMON_BICQUICKSAND);
      z = 10, acSpeed = 1.0f / 300.0f;
      break;
    case BOARDICONTYPE_SEASICK:
      anim(BCOMMIP_COMMON_BICSEASICK);
      z = 14, acSpeed = 0.75f * (JUX::LooksRandomF(0.8f) + 0.6f) * 0.5f, shadow = true;
      break;
    case BOARDICONTYPE_IMMUNE:
      objIcon = Shared(BCOMMIP_COMMON_BICLPRESERVER);
      z = 14, shadow = true, FloatsAndBobs = 1;
      break;
    case BOARDICONTYPE_PORTHOLE:
      anim(BCOMMIP_COMMON_BICPORTHOLE);
      z = 14, shadow = true, acSpeed = randomSpeed();
      if (acIcon) {
        acIcon->SetTime(JUX::LooksRandomF(0.8f));
        objBead = Board_AsObject(acIcon->FindName("colorshift"));
      }
      // A porthole of a door colour keeps it. Any other value makes it cycle: source and goal both
      // begin as colour 0, so it rests there for two seconds before the first fade, towards colour
      // 1.
      if (Color >= 0 && Color <= 2) {
        if (objBead) objBead->SetColorScale(GetDoorColorVector(Color));
      } else {
        CycleColors = 1, ColorCycleColor = 0, ColorCycleTime = 0;
        ColorCycleSrcColor = GetDoorColorVector(0);
        ColorCycleDesColor = ColorCycleSrcColor;
      }
      break;
    case BOARDICONTYPE_HYPNO:
      anim(BCOMMIP_COMMON_BICHYPNODISC);
      HasTextureAnim = 1, TextureAnimSpeed = 2.4f, acSpeed = 0.278f, shadow = true;
      break;
    case BOARDICONTYPE_FAVOR0:
    case BOARDICONTYPE_FAVOR1:
    case BOARDICONTYPE_FAVOR2:
      objIcon = Shared(static_cast<BCOMMIP>(BCOMMIP_COMMON_TRINKET00 + (Type - BOARDICONTYPE_FAVOR0)));
      z = 14, shadow = true, FloatsAndBobs = 1, HasScalePulse = 1;
      break;
    case BOARDICONTYPE_DANGER:
      anim(BCOMMIP_COMMON_BICDANGER);
      acSpeed = randomSpeed();
      if (acIcon) acIcon->SetTime(JUX::LooksRandomF(0.8f));
      MakeCautionMarkers();
      break;
    case BOARDICONTYPE_DANGER_FISHTAIL:
      anim(BCOMMIP_COMMON_FISHTAIL);
      // MoveDanger plays this animation once by itself. With looping left on, Move would advance
      // the time as well and wrap it before the end was noticed.
      HasLoopingAnim = 0, HasTextureAnim = 1, acSpeed = 0.5f;
      objIconExtra = Shared(BCOMMIP_COMMON_FISHTAIL2);
      if (objIconExtra) *this += objIconExtra;
      if (acIcon) objBead = Board_AsObject(acIcon->FindName("Leappoint"));
      break;
    case BOARDICONTYPE_DANGER_WHIRLPOOL:
    case BOARDICONTYPE_DANGER_WATERSPOUT:
      anim(BCOMMIP_COMMON_WATERSPOUT);
      HasTextureAnim = 1, acSpeed = 1.0f;
      if (acIcon) objBead = Board_AsObject(acIcon->FindName("characterbind"));
      AlphaTime = 0, AlphaSpeed = 0.75f, CurRiseAmount = 0;
      // The whirlpool climbs 85 units at 63.75 a second, reaching the top after 1.33 seconds, just
      // as its fade-in ends, and is done at 170 after 2.67. The waterspout counts from 0 to 2 at
      // 0.5 a second, so it takes four seconds.
      if (Type == BOARDICONTYPE_DANGER_WHIRLPOOL)
        HalfRiseAmount = 85, RiseSpeed = 85 * 0.75f;
      else
        HalfRiseAmount = 1, RiseSpeed = 0.5f;
      break;
    case BOARDICONTYPE_DANGER_SLIPPERY:
      objIcon = Shared(BCOMMIP_COMMON_SLIPPERY);
      z = 0.5f, HasTextureAnim = 1;
      break;
    case BOARDICONTYPE_DANGER_TYPHOON:
      anim(BCOMMIP_COMMON_TYPHOON);
      HasTextureAnim = 1, TextureAnimSpeed = 3.0f, acSpeed = 1.0f;
      // Three units at one a second: the typhoon lasts three seconds, with no second half as the
      // whirlpool has.
      AlphaTime = 0, AlphaSpeed = 0.95f, CurRiseAmount = 0, HalfRiseAmount = 3, RiseSpeed = 1;
      // Its confetti runs by itself under the model and goes with it.
      if (objIcon)
        if (CLP_EMITTER* confetti = GetEmitter(TYPHOON)) *objIcon += confetti;
      break;
    case BOARDICONTYPE_KUVO_LETTUCE:
      objIcon = Shared(BCOMMIP_COMMON_BICKUVO0);
      z = 14, shadow = true, FloatsAndBobs = 1, HasAlphaPulse = 1;
      if (objIcon) objAlphaPulse = Board_AsObject(objIcon->FindName("LettuceLight"));
      // From 80 units up, Move lowers it by 60 a second, so it lands after 1.33 seconds.
      Mode = BOARDICONMODE_DROPPINGDOWN, CurAltitude = 80;
      break;
    case BOARDICONTYPE_KUVO_DRUMSTICK:
      objIcon = Shared(BCOMMIP_COMMON_BICKUVO1);
      z = 14, shadow = true, FloatsAndBobs = 1;
      Mode = BOARDICONMODE_DROPPINGDOWN, CurAltitude = 80;
      break;
    case BOARDICONTYPE_KUVO_PENGUIN:
      objIcon = Shared(BCOMMIP_COMMON_BICKUVO2);
      shadow = true, Mode = BOARDICONMODE_DROPPINGDOWN, CurAltitude = 80;
      break;
    case BOARDICONTYPE_MINIGAME:
      if (Color >= 0) objIcon = am->GetAssetObject(static_cast<BCOMMON>(BCOMMON_COMMON_BICMG00 + Color));
      // The number has done its work as the model's index; it is kept in intWhich, and Color goes
      // back to -1 so that it is not read as a door colour.
      z = 60, FloatsAndBobs = 1, intWhich = Color, Color = -1;
      break;
    default:
      break;
  }
  // anim() turns looping on before it is known whether the asset exists.
  if (!acIcon) HasLoopingAnim = 0;
  if (objIcon && (Type >= BOARDICONTYPE_DANGER_FISHTAIL && Type <= BOARDICONTYPE_DANGER_TYPHOON &&
                  Type != BOARDICONTYPE_DANGER_SLIPPERY)) {
    // An empty node that travels with the model; its world transform tells SpawnAtSquare where to
    // put the particles. It belongs to the model and is deleted with it.
    pSquareLoc = new JUX::OBJECT;
    pSquareLoc->AddWorldTransform();
    *objIcon += pSquareLoc;
  }
}

void BOARDICON::MakeCreditWheels() {
  if (!objIcon) return;
  pDigitHolder = Board_AsObject(objIcon->FindName("CreditFrame"));
  static const char* const kFront[3] = {"Total_right*", "Total_middle*", "Total_left*"};
  static const char* const kBack[3] = {"Total_right*01", "Total_middle*01", "Total_left*01"};
  // Both name lists run from right to left, so a wheel has the same place in either group and one
  // SetDigits value reads alike on both faces. A wheel the model lacks leaves its group shorter.
  auto group = [this](const char* const names[3]) {
    auto* g = new NUMBERGROUP;
    for (int i = 0; i < 3; ++i)
      if (JUX::OBJECT* wheel = Board_AsObject(objIcon->FindName(names[i]))) g->AddNumber(new NUMBER(wheel));
    g->UseSounds(0);
    g->ReSpin(1);
    return g;
  };
  pCreditNumbersFront = group(kFront);
  pCreditNumbersBack = group(kBack);
}

// Eight markers round the danger draw a striped border round its 3 by 3
// block: each shows only its outer edges.
void BOARDICON::MakeCautionMarkers() {
  // One square is 36 units. The list starts in the west and goes clockwise, and kEdges follows the
  // same order: marker 3 at (36, 36) is the north-east corner, its bits 1 | 2 show hazard01 and
  // hazard02 and hide the other two.
  static const float kAt[8][2] = {{-36, 0}, {-36, 36}, {0, 36}, {36, 36}, {36, 0}, {36, -36}, {0, -36}, {-36, -36}};
  // Edge bits: 1 hazard01 north, 2 hazard02 east, 4 hazard03 south, 8 hazard04 west.
  static const int kEdges[8] = {8, 1 | 8, 1, 1 | 2, 2, 2 | 4, 4, 4 | 8};
  static const char* const kNames[4] = {"hazard01", "hazard02", "hazard03", "hazard04"};
  for (int i = 0; i < 8; ++i) {
    // Clones, because each marker hides different edges and fades on its own. BuildModel has
    // already made sure that the asset manager exists.
    JUX::OBJECT* m = CL_AssetManager->GetAssetObjectClone(BCOMMIP_COMMON_BICCAUTIONMARKER);
    objCautionSquares[i] = m;
    fltAlpha[i] = JUX::LooksRandomF(kTwoPi);
    if (!m) continue;
    m->Transform.SetTranslation(kAt[i][0], kAt[i][1], 1.0f);
    for (int e = 0; e < 4; ++e)
      if (JUX::NODE* n = m->FindName(kNames[e])) n->SetRender((kEdges[i] >> e) & 1);
    *this += m;
  }
}

void BOARDICON::Move(float dt) {
  // A hidden icon is frozen: its timers stop and its children are not walked, so it goes on later
  // from where it stood.
  if (!GetRender() || Type == BOARDICONTYPE_NONE) return;
  if (Type == BOARDICONTYPE_LOSTANDFOUND && LostAndFoundInfo) LostAndFoundInfo->Update();

  // One player with night vision is enough to hide the markers for everybody.
  bool nightVision = false;
  if (CL_GameInfo)
    for (int p = 0; p < 4; ++p) nightVision = nightVision || CL_GameInfo->DudeNVision[p] > 0;
  for (int i = 0; i < 8; ++i) {
    JUX::OBJECT* m = objCautionSquares[i];
    if (!m) continue;
    fltAlpha[i] += dt * kPi;
    if (fltAlpha[i] > kTwoPi) fltAlpha[i] -= kTwoPi;
    // Alpha swings between 0.33 and 0.99. The phase moves by pi a second, so a full swing takes
    // two seconds.
    m->SetColorScaleAlpha(std::sin(fltAlpha[i]) * 0.33f + 0.66f);
    m->SetRender(!nightVision);
  }
  if (HasTextureAnim && objIcon) {
    TextureAnimTime += dt * TextureAnimSpeed;
    if (TextureAnimTime >= 1.0f) TextureAnimTime -= 1.0f;
    objIcon->SetTextureMatrixZOffset(TextureAnimTime);
  }
  if (HasLoopingAnim && acIcon) {
    bool run = true;
    // The pause counts down only while the animation is parked at exactly 0, where the end of a
    // run puts it. A run under way is not held up.
    if (HasDelayedAnim && acIcon->Time == 0.0f) {
      DelayedAnimTime -= dt;
      run = DelayedAnimTime <= 0.0f;
    }
    if (run) {
      acIcon->Time += dt * acSpeed;
      // A plain loop keeps the overshoot, so 2.03 with an end time of 2 goes on at 0.03. A delayed
      // one must land on exactly 0, or its pause would not start.
      if (acIcon->Time >= acIconEndTime) {
        if (HasDelayedAnim) {
          acIcon->Time = 0;
          DelayedAnimTime = DelayedAnimDuration;
        } else {
          acIcon->Time -= acIconEndTime;
        }
      } else if (acIcon->Time < 0.0f) {
        acIcon->Time += acIconEndTime;
      }
    }
  }
  if (CycleColors && objBead) {
    ColorCycleTime += dt;
    // A beat of two seconds: one to fade to the next door colour, one to hold it. The fade starts
    // from the colour the bead has now, so there is no jump.
    if (ColorCycleTime >= 2.0f) {
      ColorCycleTime -= 2.0f;
      ColorCycleColor = (ColorCycleColor + 1) % 3;
      ColorCycleSrcColor = objBead->GetColorScale();
      ColorCycleDesColor = GetDoorColorVector(ColorCycleColor);
    } else if (ColorCycleTime < 1.0f) {
      const JUX::VECTOR4& s = ColorCycleSrcColor;
      const JUX::VECTOR4& d = ColorCycleDesColor;
      const float t = ColorCycleTime;
      objBead->SetColorScale(s.r + (d.r - s.r) * t, s.g + (d.g - s.g) * t, s.b + (d.b - s.b) * t, s.a + (d.a - s.a) * t);
    } else {
      objBead->SetColorScale(ColorCycleDesColor);
    }
  }
  if (FloatsAndBobs && objIconParent) {
    CurRotationZ += dt * kPi / 4;
    // The parent's transform is built anew every frame, turned by 45 degrees a second and moved up
    // and down by 3 units. This has to stay before the flying and dropping below, whose scale and
    // height it would otherwise wipe out.
    objIconParent->Transform.SetIdentity();
    objIconParent->Transform.RotateZ(CurRotationZ);
    CurPositionZ += dt * CurVelocityZ;
    if (CurPositionZ >= kTwoPi) CurPositionZ -= kTwoPi;
    objIconParent->Transform.SetTranslation(0, 0, 3.0f * std::sin(CurPositionZ));
  }
  if (HasScalePulse && objIcon) {
    Bounce(ScalePulseTime, ScalePulseSpeed, dt);
    // The position is saved and put back round the scaling, so the model keeps its height while
    // its size swings between 0.66 and 0.99.
    const JUX::VECTOR3 at = objIcon->Transform.GetTranslation();
    objIcon->Transform.SetScale(0.66f + 0.33f * ScalePulseTime);
    objIcon->Transform.SetTranslation(at);
  }
  if (HasAlphaPulse && objAlphaPulse) {
    Bounce(AlphaPulseTime, AlphaPulseSpeed, dt);
    objAlphaPulse->SetColorScaleAlpha(0.66f + 0.33f * AlphaPulseTime);
  }
  if (IsDangerEffect(Type)) {
    MoveDanger(dt);
  } else {
    if (Type == BOARDICONTYPE_CREDIT) MoveCredit(dt);
    if (objIconParent && objIcon) {
      // The altitude itself is not advanced here. At 20 of 80 units the icon is drawn at 0.75 of
      // its size and at the top it has shrunk to nothing; the test for a positive maximum also
      // guards the division.
      if (Mode == BOARDICONMODE_FLYINGUP && MaxAltitude > 0.0f) {
        const float s = 1.0f - CurAltitude / MaxAltitude;
        objIconParent->Transform.SetScale(s);
        objIconParent->Transform.SetTranslation(0, 0, 3.0f * std::sin(CurPositionZ) + CurAltitude);
      } else if (Mode == BOARDICONMODE_DROPPINGDOWN) {
        CurAltitude -= 60.0f * dt;
        if (CurAltitude <= 0.0f) {
          CurAltitude = 0.0f;
          Mode = BOARDICONMODE_NORMAL;
        }
        objIconParent->Transform.SetTranslation(0, 0, 3.0f * std::sin(CurPositionZ) + CurAltitude);
      }
    }
  }
  // Last, so that the children are walked with this frame's transforms.
  JUX::NODE::Move(dt);
}

// A burst of the effect's particles where the square lies, at that height
// when one is given.
void BOARDICON::SpawnAtSquare(int kind, int count, const float* height) {
  // The burst is dropped without a word when there is no particle system or no marker, as with the
  // slippery effect, which gets none.
  if (!pBoardParticles || !pSquareLoc || !pSquareLoc->WorldTransform) return;
  JUX::VECTOR3 at = pSquareLoc->WorldTransform->GetTranslation();
  // Replaces the world height, because the marker rises with the model while the mist belongs near
  // the board. A null height keeps the marker's own.
  if (height) at.z = *height;
  pBoardParticles->Spawn(EParTypes[kind], at, count);
}

// The one-shot effects: a fade in, then the rise (or dive) that ends them.
void BOARDICON::MoveDanger(float dt) {
  if (Type == BOARDICONTYPE_DANGER) return;
  // The value before the step lets Passed catch the one frame that crosses 0.1, about 0.13 seconds
  // in at a speed of 0.75. The fade only rises, so the mist comes once; types that start at 1 do
  // not cross the mark.
  const float faded = AlphaTime;
  AlphaTime += dt * AlphaSpeed;
  if (AlphaTime > 1.0f) AlphaTime = 1.0f;
  if (objIcon) objIcon->SetColorScaleAlpha(AlphaTime);
  // The spout's and the whirlpool's mist rises as they come into sight.
  if (Passed(faded, AlphaTime, 0.1f)) {
    static const float kSpoutMist = 10.0f, kWhirlMist = 50.0f;
    if (Type == BOARDICONTYPE_DANGER_WATERSPOUT) SpawnAtSquare(WATERSPOUT_MIST, 200, &kSpoutMist);
    if (Type == BOARDICONTYPE_DANGER_WHIRLPOOL) SpawnAtSquare(WHIRLPOOL_MIST, 200, &kWhirlMist);
  }
  switch (Type) {
    case BOARDICONTYPE_DANGER_WATERSPOUT:
      CurRiseAmount += dt * RiseSpeed;
      if (objIcon) {
        // Built from scratch, because the two halves differ: up to 1 the spout grows from nothing
        // at height 85, then it keeps full size and climbs, to 127.5 at 1.5. Both halves agree at
        // 1, so nothing jumps.
        objIcon->Transform.SetIdentity();
        if (CurRiseAmount <= HalfRiseAmount) {
          objIcon->Transform.SetScale(CurRiseAmount);
          objIcon->Transform.SetTranslation(0, 0, 85);
        } else {
          objIcon->Transform.SetTranslation(0, 0, 85 * CurRiseAmount);
        }
      }
      // Just raises the flag. The icon stays and goes on rising until its owner replaces or frees
      // it.
      if (CurRiseAmount > 2 * HalfRiseAmount) boolDangerEffectDone = 1;
      break;
    case BOARDICONTYPE_DANGER_WHIRLPOOL:
      CurRiseAmount += dt * RiseSpeed;
      // Moves by steps from where the model stands, up during the first half and down during the
      // second, so it ends near its starting height.
      if (objIcon) objIcon->Transform.Translate(0, 0, (CurRiseAmount <= HalfRiseAmount ? 1 : -1) * dt * RiseSpeed);
      if (CurRiseAmount > 2 * HalfRiseAmount) boolDangerEffectDone = 1;
      break;
    case BOARDICONTYPE_DANGER_TYPHOON:
      CurRiseAmount += dt * RiseSpeed;
      if (CurRiseAmount > HalfRiseAmount) boolDangerEffectDone = 1;
      break;
    case BOARDICONTYPE_DANGER_FISHTAIL:
    case BOARDICONTYPE_DANGER_SLIPPERY:
      // The slippery effect has a still model and no controller, so it counts as done on its first
      // frame.
      if (!acIcon) {
        boolDangerEffectDone = 1;
        break;
      }
      if (boolDangerEffectDone) break;
      {
        // Kept so that a mark is noticed even if a long frame jumps over it. With an end time of 2
        // the splashes come at 0.04 and 1.8.
        const float was = acIcon->Time;
        acIcon->Time += dt * acSpeed;
        // The tail's dive and its splash.
        if (Type == BOARDICONTYPE_DANGER_FISHTAIL)
          for (float mark : {0.02f, 0.9f})
            if (Passed(was, acIcon->Time, mark * acIconEndTime)) SpawnAtSquare(FISHTAIL_SPLASH, 50, nullptr);
      }
      if (acIcon->Time >= acIconEndTime) {
        // The tail and its extra part are hidden, not deleted, so the pointers into them remain
        // valid until Free.
        if (objIconExtra) objIconExtra->SetRender(0);
        acIcon->SetRender(0);
        boolDangerEffectDone = 1;
      }
      break;
    default:
      break;
  }
}

// Idle credits spin twice every two seconds once the wheels rest, and the
// digit frame wobbles as the coin slows.
void BOARDICON::MoveCredit(float dt) {
  int changed = 0;
  if (pCreditNumbersFront) {
    pCreditNumbersFront->Move(dt);
    changed |= pCreditNumbersFront->Changed();
  }
  if (pCreditNumbersBack) {
    pCreditNumbersBack->Move(dt);
    changed |= pCreditNumbersBack->Changed();
  }
  // Waiting and wobbling both stand still while either face has a wheel turning; the coin's own
  // spin further down goes on regardless.
  if (!changed) {
    // The exact comparison works because the spin below ends by setting the angle to exactly 0.
    if (fCreditRot == 0.0f) {
      fResetCreditTimer -= dt;
      if (fResetCreditTimer < 0.0f) {
        fResetCreditTimer += 2.0f;
        ReRoll();
        // Starts a new spin: two full turns to run down, from standstill, with the wobble at full
        // strength.
        fCreditIntensity = 2, fCreditRot = 4 * kPi, fCreditRot2 = 0, fCRSpeed = 0;
      }
    } else if (pDigitHolder) {
      if (fCreditIntensity > 0.0f) {
        // The strength falls from 2 to 0 in one second. The factor below is 50 degrees in radians,
        // so the swing could reach 100 degrees at first and dies away; at 0 the sine's angle is
        // cleared too and the frame hangs straight.
        fCreditIntensity -= 2.0f * dt;
        fCreditRot2 += 6.0f * dt;
      } else {
        fCreditIntensity = 0, fCreditRot2 = 0;
      }
      const JUX::VECTOR3 at = pDigitHolder->Transform.GetTranslation();
      pDigitHolder->Transform.SetRotation(0, 0, std::sin(fCreditRot2) * -0.87266463f * fCreditIntensity);
      pDigitHolder->Transform.SetTranslation(at);
    }
  }
  if (fCreditRot != 0.0f) {
    // The speed climbs to its limit of 5 in half a second, which covers 1.25 pi; the remaining
    // 2.75 pi takes another 0.55 seconds, so a spin lasts a little over one second.
    fCRSpeed += 10.0f * dt;
    if (fCRSpeed > 5.0f) fCRSpeed = 5.0f;
    if (fCreditRot > 0.0f) fCreditRot -= dt * kPi * fCRSpeed;
    if (fCreditRot <= 0.0f) fCreditRot = 0.0f;
  }
  if (objIcon) {
    const JUX::VECTOR3 at = objIcon->Transform.GetTranslation();
    // Turns the model inside its parent, so the spin adds to the parent's slow turn; the saved
    // position keeps the coin at its height.
    objIcon->Transform.SetRotation(0, 0, fCreditRot);
    objIcon->Transform.SetTranslation(at);
  }
}

// Most squares hold no icon, and the walk of an empty one draws nothing and
// keeps no place: all it leaves behind is its world matrix, for the node
// drawn after it, which sets its own first when it is a transform object. An
// icon is its square's child: with nothing shown after it in the square, the
// walk goes on after the square, at a transform node too (BoardSquare.cpp).
void BOARDICON::Render(unsigned int rflags) {
  // An icon with a world transform of its own is drawn even when empty, since something may read
  // that transform.
  if (!ChildNode && !GetWorldTransform()) {
    const JUX::NODE* next = SiblingNode;
    while (next && (next->NodeFlags & JUX::NODEFLAG_HIDDEN)) next = next->SiblingNode;
    if (!next) return;
    // The exact class is compared, not a base: a class derived from OBJECT may draw in its own way
    // and rely on the matrix this icon leaves behind. For any other kind of node the full render
    // below is done.
    const std::type_info* t = &typeid(*next);
    if (t == &typeid(JUX::OBJECT) || t == &typeid(BOARDCURSOR)) return;
  }
  if (OutOfSight(rflags)) return;
  JUX::OBJECT::Render(rflags);
}
