/*
 * Runs one crab as a state machine: Move lets the controller choose a direction, advances the
 * position, runs the step of the current state, then turns and places the model. A fleeing crab is
 * caught when an empty-handed player comes close, follows his hand, and leaves it when he is dazed
 * or tosses it. A tossed crab waits hidden in the fish until it is spat back. Crab and player are
 * tied by the player's iCrab and the crab's iDudeWhoCaughtMe, and a negative fFleeTime is what
 * lets the controller choose again.
 */
#include "MG06/Crab.h"

#include <cmath>

#include "CommonLib/CL_Anim.h"
#include "CommonLib/CL_Helpers.h"
#include "MG06/Dude.h"
#include "MG06/Grouper.h"
#include "MG06/MiniMain.h"
#include "Vorl3d/Vorl3d/Random.h"

namespace MINIGAME_MG06 {

namespace {
const float fAnimSpeeds[CRAB_ANIM_NUMBER] = {1.0f, 2.5f};
const JUX::VECTOR3 gCrabStartPos[kCrabs] = {{0, 20, 0}, {-20, 0, 0}, {0, 0, 0}, {20, 0, 0}, {0, -20, 0}};
constexpr float kPickUpReach = 17.0f;
// The square of 17, since it is compared with Length2.
constexpr float kMeetReach2 = 289.0f;

int Zero(const JUX::VECTOR3& v) { return v.x == 0.0f && v.y == 0.0f && v.z == 0.0f; }
}  // namespace

CRAB::CRAB(int index, JUX::OBJECT* model, JUX::OBJECT* goo) : Index(index), pModel(model), pGoo(goo) {
  pAnim = MGB_NewModelAnim(pModel, CRAB_ANIM_NUMBER);
  *this += pAnim;
  pAnim->SwitchToTrack(CRAB_ANIM_IDLE, 1.0f);
  if (pModel) {
    *this += pModel;
    pModel->SetNodeFlags(JUX::NODEFLAG_SHADOWPASS);
  }
  if (pGoo) {
    *this += pGoo;
    pGoo->SetRender(0);
  }
  vRotation = JUX::VECTOR3(0, 0, MGB_WrapTwoPi(static_cast<float>(Index) * MGB_PI));
  vPosition = gCrabStartPos[Index % kCrabs];
  Transform.SetRotation(vRotation);
  Transform.SetTranslation(vPosition);
  v3TargetRotation = vRotation;
}

CRAB::~CRAB() {}

void CRAB::BlendTo(int track, float seconds) { pAnim->BlendToTrack(track, fAnimSpeeds[track], seconds); }

JUX::VECTOR3 CRAB::Launch(JUX::VECTOR3 to, float elevation, float gravity) const {
  const JUX::VECTOR3 v = CalculateLaunchVec(vPosition, to, elevation, gravity);
  if (LaunchVecIsUnreachable(v)) return JUX::VECTOR3();
  return v;
}

// Distances are taken in x and y, and a tie keeps the lower player index. With nobody in reach
// *distance stays at the starting 448, so callers go by the player index.
void CRAB::GetClosestPlayer(JUX::VECTOR3 at, float* distance, int* player) {
  MINIGAME* mg = MINIGAME::Live();
  float best = 448.0f;
  int who = -1;
  for (int i = 0; i < 4; ++i) {
    const JUX::VECTOR3 d = mg->pDude[i]->vPosition - at;
    const float dist = std::sqrt(d.x * d.x + d.y * d.y);
    if (dist < best && dist <= PANIC_LENGTH) best = dist, who = i;
  }
  if (distance) *distance = best;
  if (player) *player = who;
}

// Chooses a direction only when fFleeTime is below zero; states that must not be steered keep
// setting it to 1. A near player gives 1.5 seconds of running straight away from him. Otherwise a
// small chance per call starts a stroll of 0.5 to 1 second, up to 1 in x but 0.2 in y.
void CRAB::FillAIController(float dt) {
  if (fFleeTime >= 0.0f) return;
  float d;
  int who;
  GetClosestPlayer(vPosition, &d, &who);
  if (who >= 0) {
    vJoy = vPosition - MINIGAME::Live()->pDude[who]->vPosition;
    iLastPlayerToAvoid = who;
    fFleeTime = 1.5f;
  } else if (JUX::Random(200) <= 4) {
    const float x = JUX::RandomF(2.0f) - 1.0f;
    const float y = JUX::RandomF(0.4f) - 0.2f;
    vJoy = JUX::VECTOR3(x, y, 0);
    fFleeTime = 0.5f + JUX::RandomF(0.5f);
  } else {
    vJoy = JUX::VECTOR3();
  }
}

// Sides are tested before corners, so a point past a side near a corner gets the side's direction.
// The corners are circles cut out of the square, and kBack must keep the order of gCornerCentres.
// Its diagonals are longer than 1, so StepFlee normalises the result.
JUX::VECTOR3 CRAB::CheckBoundaryCollisions(JUX::VECTOR3 p) {
  if (p.y > kHalfSide) return JUX::VECTOR3(0, -1, 0);
  if (p.y < -kHalfSide) return JUX::VECTOR3(0, 1, 0);
  if (p.x < -kHalfSide) return JUX::VECTOR3(1, 0, 0);
  if (p.x > kHalfSide) return JUX::VECTOR3(-1, 0, 0);
  static const JUX::VECTOR3 kBack[4] = {{1, -1, 0}, {-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}};
  for (int c = 0; c < 4; ++c) {
    JUX::VECTOR3 r = p - gCornerCentres[c];
    r.z = 0;
    if (r.Length2() <= kCornerRadius2) return kBack[c];
  }
  return JUX::VECTOR3();
}

// Crabs closer than 10 are put 5.05 to either side of their midpoint, 10.1 apart and so just
// beyond the test. This crab's heading swings a quarter turn left or right at random; the other
// keeps its velocity.
void CRAB::CheckCrabCollisions() {
  MINIGAME* mg = MINIGAME::Live();
  for (int j = 0; j < kCrabs; ++j) {
    CRAB* o = mg->pCrabs[j];
    if (j == Index) continue;
    JUX::VECTOR3 s = o->vPosition - vPosition;
    if (s.Length2() >= 100.0f) continue;
    s.Normalize();
    const float a = GetZAngle(v3Velocity.x, v3Velocity.y) + (JUX::Random(2) == 1 ? MGB_PI / 2 : -MGB_PI / 2);
    v3Velocity.x = std::sin(a);
    v3Velocity.y = std::cos(a);
    const JUX::VECTOR3 m = (o->vPosition + vPosition) * 0.5f;
    vPosition = m - s * (5.0f * 1.01f);
    o->vPosition = m + s * (5.0f * 1.01f);
    Transform.SetTranslation(vPosition);
    o->Transform.SetTranslation(o->vPosition);
  }
}

void CRAB::CheckDudeCollisions() {
  MINIGAME* mg = MINIGAME::Live();
  for (int i = 0; i < 4; ++i) {
    DUDE* d = mg->pDude[i];
    // Unless the crab was spat out, empty-handed players are passed over, which leaves StepFlee
    // free to have them pick it up instead of turning it back.
    if (iState != CRAB_SPITTED && d->iCrab < 0) continue;
    JUX::VECTOR3 q = d->vPosition;
    // Below 30 the player is taken at the crab's height, so the reach is measured flat; higher up
    // the real height difference counts.
    if (vPosition.z < 30.0f) q.z = vPosition.z;
    JUX::VECTOR3 s = q - vPosition;
    if (s.Length2() >= kMeetReach2) continue;
    s.Normalize();
    if (iState == CRAB_SPITTED) {
      // With no horizontal speed left, a spat crab falls straight down beside the player it hit.
      v3Velocity.x = v3Velocity.y = 0.0f;
    } else {
      v3Velocity.x = -v3Velocity.x;
      v3Velocity.y = -v3Velocity.y;
    }
    // The crab goes 12.12 back from the midpoint: from 16 apart it ends 8 + 12.12 = 20.12 from the
    // player, outside the reach of 17. Its height is kept, so a fall continues.
    const JUX::VECTOR3 m = (q + vPosition) * 0.5f;
    const JUX::VECTOR3 to = m - s * (12.0f * 1.01f);
    vPosition.x = to.x;
    vPosition.y = to.y;
    Transform.SetTranslation(vPosition);
    if (iState == CRAB_SPITTED) {
      vRotation = -vRotation;
      d->SetState(DUDE_DAZE);
      MGB_PlaySoundAtX(mg, BMG06A_AUDIO_BOOBOO, vPosition.x, kHalfSide);
      mg->SetVibration(i, 0, 0.0f, 170, 0.3f);
    }
  }
}

void CRAB::StepIdle() {
  // The stick can have any length here; once the state is CRAB_FLEE, Turn scales it to 1 before
  // Move uses it on the next frame.
  v3Velocity = vJoy;
  if (std::fabs(v3Velocity.x) > 1e-6f || std::fabs(v3Velocity.y) > 1e-6f || std::fabs(v3Velocity.z) > 1e-6f) {
    BlendTo(CRAB_ANIM_WALK, 0.3f);
    iState = CRAB_FLEE;
  } else if (!pAnim->bBlending && pAnim->iCurTrack != CRAB_ANIM_IDLE) {
    BlendTo(CRAB_ANIM_IDLE, 0.2f);
  }
}

void CRAB::StepFlee(float dt) {
  MINIGAME* mg = MINIGAME::Live();
  fFleeTime -= dt;
  JUX::VECTOR3 r = CheckBoundaryCollisions(vPosition);
  r.Normalize();
  // Bends the path inward: (0.6, 0.8) past the east side becomes (-0.4, 0.8), and Turn restores
  // the length to 1.
  v3Velocity += r * v3Velocity.Length();
  CheckCrabCollisions();
  CheckDudeCollisions();
  float dist;
  int who;
  // Searched after the pushes above, so the pick-up test uses the position they left.
  GetClosestPlayer(vPosition, &dist, &who);
  DUDE* d = who >= 0 ? mg->pDude[who] : nullptr;
  if (d && vPosition.z <= 0.0f && dist <= kPickUpReach && d->iCrab < 0 && d->GetState() != DUDE_DAZE) {
    v3Velocity = JUX::VECTOR3();
    iDudeWhoCaughtMe = who;
    MGB_AddScoreWithPopUp(mg, who, 15, vPosition, ParTypes[SCORE]);
    fFleeTime = 1.0f;
    fPointTimer = kPointClock;
    // Negative, so the first rings appear on the first StepCaught.
    fRingSpawnTimer = -1.0f;
    mg->InitBlink(who, 1);
    const JUX::VECTOR3 c = GetCharacterColor(mg->iCharacter[who]) * 0.75f;
    SetObjectColorFromRGBA(mg->pPlatformCorner[who], c.x, c.y, c.z, 0.55f);
    // Fills the player's hands at once, so a crab stepped later in the same frame cannot be caught
    // by him too.
    d->iCrab = Index;
    iState = CRAB_CAUGHT;
  } else if (fFleeTime < 0.0f) {
    v3Velocity = JUX::VECTOR3();
    vPosition.z = 0.0f;
    iState = CRAB_IDLE;
  } else if (d && iLastPlayerToAvoid >= 0 && iLastPlayerToAvoid < 4 && who != iLastPlayerToAvoid) {
    // Another player has become the nearest. The crab runs opposite to the sum of both positions,
    // measured from the platform's centre: players at (30, 0) and (0, 30) give (-0.71, -0.71).
    JUX::VECTOR3 away = d->vPosition + mg->pDude[iLastPlayerToAvoid]->vPosition;
    away.Normalize();
    v3Velocity = -away;
  }
}

void CRAB::StepCaught(float dt) {
  MINIGAME* mg = MINIGAME::Live();
  DUDE* carrier = mg->pDude[iDudeWhoCaughtMe & 3];
  fFleeTime = 1.0f;
  // StepThrown hands the value reached here to DeliveryPoints without counting further, so the
  // time in flight costs no points.
  fPointTimer -= dt;
  fRingSpawnTimer -= dt;
  if (fRingSpawnTimer < 0.0f) {
    // The particle kind is shared by the crabs, so the carrier's colour is written just before the
    // spawn.
    ParTypes[POST_RING].vColors[0] = GetCharacterColor(mg->iCharacter[iDudeWhoCaughtMe]);
    if (mg->pParticles[0])
      for (const JUX::VECTOR3& at : mg->v3PostRings[iDudeWhoCaughtMe]) mg->pParticles[0]->Spawn(ParTypes[POST_RING], at, 1);
    fRingSpawnTimer = 0.32f;
  }
  if (!pAnim->bBlending && pAnim->iCurTrack != CRAB_ANIM_IDLE) BlendTo(CRAB_ANIM_IDLE, 0.2f);
  if (carrier->GetState() == DUDE_DAZE) {
    const float a = carrier->vRotation.z;
    // A heading a points along (sin a, cos a), so this is 12 units to the carrier's left: heading
    // 0, along +y, gives (-12, 0).
    JUX::VECTOR3 land = vPosition + JUX::VECTOR3(-std::cos(a), std::sin(a), 0) * 12.0f;
    if (!Zero(CheckBoundaryCollisions(land))) {
      JUX::VECTOR3 out = vPosition;
      out.Normalize();
      land = vPosition + out * 5.0f;
      land.z = 0.0f;
      v3Velocity = Launch(land, 0.0f, GRAVITY);
    } else {
      land.z = vPosition.z;
      v3Velocity = Launch(land, MGB_PI / 6, GRAVITY);
    }
    iState = CRAB_RELEASE;
  } else if (carrier->GetState() == DUDE_THROW && carrier->pAnim->iCurTrack == ANIM_DUDE_TOSS &&
             carrier->pAnim->fTime > 0.5f) {
    const JUX::VECTOR3 mouth = mg->pGrouper[iDudeWhoCaughtMe]->v3MouthLoc;
    // The target lies 5 below the platform so that StepThrown sees the height pass 0, and 2.5
    // times GRAVITY is the pull Move applies to a thrown crab.
    v3Velocity = Launch(JUX::VECTOR3(mouth.x, mouth.y, -5.0f), MGB_PI / 4, 2.5f * GRAVITY);
    // Kept separately because iDudeWhoCaughtMe is cleared on arrival, while scoring and the later
    // spit still need the fish.
    iGrouper = iDudeWhoCaughtMe;
    iState = CRAB_THROWN;
  }
}

void CRAB::StepRelease() {
  fFleeTime = 1.0f;
  // Anything under 2 counts as landed. The negative fFleeTime set below hands the crab back to the
  // controller on the next frame.
  if (vPosition.z < 2.0f) {
    v3Velocity = JUX::VECTOR3();
    vRotation.x = vRotation.y = 0.0f;
    fFleeTime = -1.0f;
    iDudeWhoCaughtMe = -1;
    vPosition.z = 0.0f;
    iState = CRAB_IDLE;
  } else {
    CheckDudeCollisions();
  }
}

void CRAB::StepThrown() {
  MINIGAME* mg = MINIGAME::Live();
  fFleeTime = 1.0f;
  if (vPosition.z >= 0.0f) return;
  const int thrower = iDudeWhoCaughtMe & 3;
  ParTypes[FLY_RING].vColors[0] = GetCharacterColor(mg->iCharacter[thrower]);
  if (mg->pParticles[0])
    for (const JUX::VECTOR3& at : mg->v3PostRings[thrower]) mg->pParticles[0]->Spawn(ParTypes[FLY_RING], at, 1);
  const JUX::VECTOR3 pop(0.85f * vPosition.x, 0.85f * vPosition.y, 0.85f * vPosition.z + 10.0f);
  MGB_AddScoreWithPopUp(mg, iGrouper, DeliveryPoints(fPointTimer), pop, ParTypes[SCORE]);
  MGB_PlaySoundAtX(mg, BMG06A_AUDIO_SCORE, vPosition.x, kHalfSide);
  v3Velocity = JUX::VECTOR3();
  vRotation = JUX::VECTOR3(MGB_PI / 2, 0, 0);
  vPosition.z = 0.0f;
  if (pModel) pModel->SetRender(0);
  iDudeWhoCaughtMe = -1;
  iState = CRAB_LIMBO;
}

void CRAB::StepLimbo() {
  MINIGAME* mg = MINIGAME::Live();
  fFleeTime = 1.0f;
  const GROUPER* g = mg->pGrouper[iGrouper & 3];
  if (g->iState != G_SPIT || g->pAnim->fTime <= 0.5f) return;
  const float tx = JUX::RandomF(50.0f) - 25.0f;
  const float ty = JUX::RandomF(50.0f) - 25.0f;
  const JUX::VECTOR3 target(tx, ty, 0);
  const float d = target.Length();
  // Up to 35 from the centre the angle climbs from 45 to 68 degrees, so d = 17.5 gives 56.5. The
  // extreme corners of the random square, up to 35.4 away, get 60.
  const float elevation = d > 35.0f ? 60.0f : 45.0f + (d / 35.0f) * (68.0f - 45.0f);
  // StepSpitted takes a height under 1 as landed, so the flight must not begin lower than this.
  vPosition.z = 1.0f;
  v3Velocity = Launch(target, elevation * 0.017453292f, 1.25f * GRAVITY);
  vRotation = JUX::VECTOR3(0, 0, GetZAngle(g->vPosition.x, g->vPosition.y));
  iState = CRAB_SPITTED;
}

void CRAB::StepSpitted(float dt) {
  MINIGAME* mg = MINIGAME::Live();
  CLP_MANAGER* parts = mg->pParticles[0];
  // Read before the goo is switched on, so the trail starts a frame later. One kind of spit is
  // used for the first 0.2 seconds, then the other on about half of the frames.
  const int slimed = pGoo && pGoo->GetRender();
  if (vPosition.z > 3.0f && pGoo && !slimed) {
    pGoo->SetRender(1);
    fNonSpittleTimer = 0.2f;
  } else if (slimed && parts) {
    fNonSpittleTimer -= dt;
    if (fNonSpittleTimer >= 0.0f)
      parts->Spawn(ParTypes[SPIT_WO_SPITTLE], vPosition, 1);
    else if (JUX::Random(100) <= 49)
      parts->Spawn(ParTypes[SPIT], vPosition, 1);
  }
  if (vPosition.z < 1.0f) {
    if (pGoo) pGoo->SetRender(0);
    if (pModel) pModel->SetRender(1);
    const JUX::VECTOR3 p(vPosition.x, vPosition.y, 1.0f);
    if (parts) {
      parts->Spawn(ParTypes[SPITTLE], p, JUX::Random(3) + 3);
      parts->Spawn(ParTypes[SPLATTER], p, 1);
      // The splash drifts with a fraction of the crab's horizontal velocity, so this must come
      // before the velocity is cleared below.
      ParTypes[SPITTLE_SPLASH].vStartBaseVel.x = 0.2f * v3Velocity.x / 60.0f;
      ParTypes[SPITTLE_SPLASH].vStartBaseVel.y = 0.2f * v3Velocity.y / 60.0f;
      parts->Spawn(ParTypes[SPITTLE_SPLASH], p, JUX::Random(5) + 8);
    }
    v3Velocity = JUX::VECTOR3();
    fFleeTime = -1.0f;
    vPosition.z = 0.0f;
    const GROUPER* g = mg->pGrouper[iGrouper & 3];
    vRotation = JUX::VECTOR3(0, 0, MGB_WrapTwoPi(GetZAngle(g->vPosition.x, g->vPosition.y) + MGB_PI / 2));
    iState = CRAB_IDLE;
  } else if (pGoo && pGoo->GetRender()) {
    // The goo appears only above height 3, so the crab hits nobody before it has climbed that far.
    CheckDudeCollisions();
  }
}

void CRAB::Turn(float dt) {
  if (iState == CRAB_CAUGHT) return;
  if (v3Velocity.x != 0.0f || v3Velocity.y != 0.0f)
    v3TargetRotation.z = GetZAngle(v3Velocity.x, v3Velocity.y) + MGB_PI / 2;
  else
    v3TargetRotation = vRotation;
  float diff = v3TargetRotation.z - vRotation.z;
  // Takes the shorter way round: from 0.2 to 6.2 the difference of 6.0 becomes -0.28.
  if (diff >= MGB_PI)
    diff -= MGB_TWOPI;
  else if (diff <= -MGB_PI)
    diff += MGB_TWOPI;
  vRotation.z = MGB_WrapTwoPi(vRotation.z + diff * 10.0f * dt);
  // Move multiplies by SPEED on foot, so a fleeing crab's velocity has to be a plain direction.
  if (iState == CRAB_FLEE) v3Velocity.Normalize();
}

void CRAB::Place() {
  MINIGAME* mg = MINIGAME::Live();
  if (iState == CRAB_CAUGHT) {
    const DUDE* carrier = mg->pDude[iDudeWhoCaughtMe & 3];
    const JUX::MATRIX* hand = carrier->pHandDummy ? carrier->pHandDummy->GetWorldTransform() : nullptr;
    if (hand) {
      Transform = *hand;
      // Read back from the hand so that a drop or toss starts where the crab was held.
      vPosition = hand->GetTranslation();
      vRotation = hand->GetRotation();
      return;
    }
    // A figure without a hand: the crab rides above the carrier's head.
    vPosition = carrier->vPosition + JUX::VECTOR3(0, 0, 20);
  }
  // Rotation goes first, since setting it would clear the translation.
  Transform.SetRotation(vRotation);
  Transform.SetTranslation(vPosition);
}

// The position advances before the state's step, so the steps test heights and distances at the
// new place. In flight v3Velocity is in units per second and gravity pulls on it; otherwise it is
// a direction scaled by SPEED.
void CRAB::Move(float dt) {
  // 1, 2.
  FillAIController(dt);
  if (iState == CRAB_SPITTED || iState == CRAB_RELEASE) {
    v3Velocity.z -= GRAVITY * dt;
    vPosition += v3Velocity * dt;
    if (iState == CRAB_SPITTED) vRotation.y -= 15.0f * dt;
  } else if (iState == CRAB_THROWN) {
    v3Velocity.z -= 2.5f * GRAVITY * dt;
    vPosition += v3Velocity * dt;
  } else {
    vPosition += v3Velocity * (SPEED * dt);
  }
  // 3.
  switch (iState) {
    case CRAB_IDLE: StepIdle(); break;
    case CRAB_FLEE: StepFlee(dt); break;
    case CRAB_CAUGHT: StepCaught(dt); break;
    case CRAB_RELEASE: StepRelease(); break;
    case CRAB_THROWN: StepThrown(); break;
    case CRAB_LIMBO: StepLimbo(); break;
    case CRAB_SPITTED: StepSpitted(dt); break;
    default: break;
  }
  // 4 to 6.
  Turn(dt);
  Place();
  pAnim->Update(dt);
}

}  // namespace MINIGAME_MG06
