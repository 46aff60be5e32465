/*
 * Shared building blocks for minigames: model loading and cloning, angle and easing arithmetic,
 * stick disturbance, stereo gains, node look-up and collision transforms. Models typically pass
 * from a loader to MGB_Park, which hangs them under pDummy, and are later copied by the clone
 * functions, whose results the caller places. Both name look-ups go through FindFormatted, and the
 * seasick functions draw their random number in MGB_SeasickStrikes. Little state is shared beyond
 * the engine's: the random generator, CL_GameInfo and gTransformStack, where each push must be
 * matched by a pop.
 */
#include "CommonLib/CL_MGHelpers.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "CommonLib/CL_Anim.h"
#include "CommonLib/CL_GameInfo.h"
#include "CommonLib/CL_Helpers.h"
#include "Vorl3d/Vorl3d/AnimControl.h"
#include "Vorl3d/Vorl3d/MatrixStack.h"
#include "Vorl3d/Vorl3d/Random.h"
#include "Vorl3d/Vorl3d/RenderGlobals.h"

void MGB_UseArchives(MINIGAME_BASE* mg, int index, JUX::VORLLib* graphics, JUX::VORLProc** graphicsProcs,
                     JUX::VORLLib* sound, JUX::VORLProc** soundProcs) {
  if (!mg) return;
  // Two digits at least, zero padded: index 7 gives "BMG07" here and "BMG07A" for the sound.
  std::snprintf(mg->sVorlFilename, sizeof mg->sVorlFilename, "BMG%02d", index);
  std::snprintf(mg->sVorlSndFilename, sizeof mg->sVorlSndFilename, "BMG%02dA", index);
  mg->pVorlLib = graphics;
  mg->pVorlProcs = graphicsProcs;
  mg->pVorlSndLib = sound;
  mg->pVorlSndProcs = soundProcs;
  mg->pVorlData = mg->pVorlTexture = mg->pVorlAudio = 0;
}

CLANIM* MGB_NewModelAnim(JUX::NODE* model, int tracks) {
  if (model && model->_IsDerivedFrom(&JUX::ANIMCONTROL::m_RTTI)) return new CLANIM(model, tracks);
  JUX::NODE* clock = model ? model->Child() : nullptr;
  return new CLANIM(clock && clock->_IsDerivedFrom(&JUX::ANIMCONTROL::m_RTTI) ? clock : model, tracks);
}

int MGB_IsPlayable(int character) { return character >= CHARIX_TOBRIK && character < CHARIX_NUMBEROF; }

float MGB_WrapTwoPi(float a) {
  a = std::fmod(a, MGB_TWOPI);
  // fmod keeps the sign of its first argument, so -1 stays -1 here and becomes about 5.283.
  if (a < 0.0f) a += MGB_TWOPI;
  return a >= 0.0f && a < MGB_TWOPI ? a : 0.0f;
}

float MGB_WrapPi(float a) {
  a = std::fmod(a, MGB_TWOPI);
  // Tested early because the last line would otherwise turn a value that is not a number into pi.
  // An infinite angle ends here too, since fmod gives no number for it.
  if (a != a) return 0.0f;
  // An angle of 4 becomes about -2.283. Exactly -pi takes the other branch and becomes +pi, which
  // keeps the lower end open.
  if (a > MGB_PI)
    a -= MGB_TWOPI;
  else if (a <= -MGB_PI)
    a += MGB_TWOPI;
  // A turn that rounds onto an end of the range belongs to +pi.
  return a > -MGB_PI && a <= MGB_PI ? a : MGB_PI;
}

// A v that is not a number fails both comparisons and comes back unchanged.
float MGB_Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }

JUX::VECTOR3 MGB_WorldPosition(const JUX::OBJECT* obj, JUX::VECTOR3 fallback) {
  const JUX::MATRIX* m = obj ? obj->GetWorldTransform() : nullptr;
  return m ? m->GetTranslation() : fallback;
}

JUX::NODE* MGB_AttachClone(JUX::NODE* parent, const JUX::NODE* prototype) {
  // Both are checked before cloning, so a missing parent never leaves a clone without an owner.
  if (!parent || !prototype) return nullptr;
  JUX::NODE* c = prototype->Clone(0);
  if (c) *parent += c;
  return c;
}

JUX::OBJECT* MGB_CloneInHolder(const JUX::NODE* prototype, float scale) {
  JUX::OBJECT* holder = new JUX::OBJECT;
  MGB_AttachClone(holder, prototype);
  // The scale sits on the holder, so the clone's own transform stays as the prototype had it. The
  // holder has no parent yet; the caller attaches or frees it.
  holder->Transform.SetScale(scale);
  return holder;
}

JUX::OBJECT* MGB_CloneObject(const JUX::NODE* prototype, int orEmpty) {
  JUX::NODE* c = prototype ? prototype->Clone(0) : nullptr;
  auto* o = static_cast<JUX::OBJECT*>(JUX::NODE::_DynamicCast(c, &JUX::OBJECT::m_RTTI));
  // The caller gets no pointer to a clone of the wrong type, so this is the last chance to free
  // it.
  if (c && !o) c->Delete();
  if (!o && orEmpty) o = new JUX::OBJECT;
  return o;
}

int MGB_Attach(JUX::NODE* parent, JUX::NODE* child) {
  if (!parent || !child) return 0;
  *parent += child;
  return 1;
}

// When mg or its pDummy is null the node comes back unattached, and the caller still has to see to
// it.
JUX::NODE* MGB_Park(MINIGAME_BASE* mg, JUX::NODE* node) {
  if (mg) MGB_Attach(mg->pDummy, node);
  return node;
}

JUX::OBJECT* MGB_Park(MINIGAME_BASE* mg, JUX::OBJECT* obj) {
  // The cast selects the NODE overload; without it this function would call itself without end.
  MGB_Park(mg, static_cast<JUX::NODE*>(obj));
  return obj;
}

JUX::NODE* MGB_LoadPrototype(MINIGAME_BASE* mg, int value) {
  return mg ? MGB_Park(mg, mg->LoadModel(value + 1, 0)) : nullptr;
}

JUX::OBJECT* MGB_LoadPrototypeObject(MINIGAME_BASE* mg, int value) {
  return mg ? MGB_Park(mg, mg->LoadObject(value + 1, 0)) : nullptr;
}

// The step is linear in dt: from 0 towards 10 at rate 0.1, a dt of 1/60 gives 1 and a dt of 1/30
// gives 2. The goal is met exactly when rate x 60 x dt is 1, and passed when it is more, so rates
// must suit the longest frame.
float MGB_ApproachValue(float v, float target, float rate, float dt) { return v + (target - v) * rate * 60.0f * dt; }

void MGB_Approach(JUX::VECTOR3* v, const JUX::VECTOR3& target, const JUX::VECTOR3& rate, float dt) {
  if (!v) return;
  v->x = MGB_ApproachValue(v->x, target.x, rate.x, dt);
  v->y = MGB_ApproachValue(v->y, target.y, rate.y, dt);
  v->z = MGB_ApproachValue(v->z, target.z, rate.z, dt);
}

// A perSecond of 6 matches a rate of 0.1 in MGB_Approach, as the factor 60 is already in it.
void MGB_ApproachPerSecond(JUX::VECTOR3* v, const JUX::VECTOR3& target, const JUX::VECTOR3& perSecond, float dt) {
  if (!v) return;
  v->x += (target.x - v->x) * perSecond.x * dt;
  v->y += (target.y - v->y) * perSecond.y * dt;
  v->z += (target.z - v->z) * perSecond.z * dt;
}

JUX::OBJECT* MGB_LoadFigure(MINIGAME_BASE* mg, int player, int firstFigure, int options) {
  // The player index is checked before it is used to read iCharacter.
  if (!mg || player < 0 || player >= MGB_NUMPLAYERS) return nullptr;
  const int character = mg->iCharacter[player];
  if (!MGB_IsPlayable(character)) return nullptr;
  JUX::OBJECT* figure = mg->LoadObject(firstFigure + character + 1, 0);
  if (!figure) return nullptr;
  if (options & MGB_FIGURE_SHADOWPASS) figure->SetNodeFlags(JUX::NODEFLAG_SHADOWPASS);
  if (options & MGB_FIGURE_SORTHAIR) MGB_SortHairInFront(figure, character);
  return figure;
}

int MGB_SeasickStrikes(int player, int atMost) {
  if (!CL_GameInfo || !CL_GameInfo->GetDudeSeasick(player)) return 0;
  return JUX::Random(100) <= atMost;
}

JUX::VECTOR3 MGB_SeasickAIJoystick(int player, JUX::VECTOR3 stick) {
  return MGB_SeasickStrikes(player, 49) ? JUX::VECTOR3(0, 0, 0) : stick;
}

int MGB_SeasickNegateSticks(int player, JUX::VECTOR3* stick, JUX::VECTOR3* stick2) {
  if (!MGB_SeasickStrikes(player, 19)) return 0;
  // One draw has already decided for both sticks. They must be different vectors, as the same one
  // given twice would be negated back. z is left alone.
  for (JUX::VECTOR3* s : {stick, stick2})
    if (s) {
      s->x = -s->x;
      s->y = -s->y;
    }
  return 1;
}

int MGB_ApplySeasickRule(MGB_SEASICKRULE rule, int player, JUX::VECTOR3* stick, JUX::VECTOR3* stick2) {
  switch (rule) {
    case MGB_SEASICK_ZERO:
      if (!MGB_SeasickStrikes(player, 49)) return 0;
      for (JUX::VECTOR3* s : {stick, stick2})
        if (s) *s = JUX::VECTOR3(0, 0, 0);
      return 1;
    case MGB_SEASICK_NEGATE:
      return MGB_SeasickNegateSticks(player, stick, stick2);
    default:
      return 0;
  }
}

void MGB_PanByX(float x, float c, float* left, float* right) {
  float l = 0.5f;
  if (c > 0.0f) {
    // With c = 10, x = 5 gives left 0.25 and right 0.75; x = -10 gives 1 and 0. Positions off the
    // stage are held at the ends by the clamps.
    l = 1.0f - (x + c) / (2.0f * c);
    if (l < 0.0f) l = 0.0f;
    if (l > 1.0f) l = 1.0f;
  }
  if (left) *left = l;
  if (right) *right = 1.0f - l;
}

int MGB_PlaySoundAtX(MINIGAME_BASE* mg, int id, float x, float c) {
  if (!mg) return -1;
  float l, r;
  MGB_PanByX(x, c, &l, &r);
  return mg->PlaySound(id, l, r);
}

namespace {

// Shared body of the two look-ups. The callers start and end args; it is read only when the format
// holds a percent sign.
JUX::NODE* FindFormatted(JUX::NODE* root, const char* format, va_list args) {
  if (!root || !format) return nullptr;
  char name[64];
  if (!std::strchr(format, '%')) {
    // A plain name, as the formatting would give it.
    return std::strlen(format) < sizeof name ? root->FindName(format) : nullptr;
  }
  int n = std::vsnprintf(name, sizeof name, format, args);
  // vsnprintf returns the full length wanted, so 64 or more means the name was cut. Searching for
  // a cut name could find the wrong node.
  if (n < 0 || n >= static_cast<int>(sizeof name)) return nullptr;  // no stored name is that long
  return root->FindName(name);
}

}  // namespace

// Returns a node of whatever type bears the name, where MGB_FindObject gives null for one that is
// not an object.
JUX::NODE* MGB_FindNode(JUX::NODE* root, const char* format, ...) {
  va_list args;
  va_start(args, format);
  JUX::NODE* n = FindFormatted(root, format, args);
  va_end(args);
  return n;
}

JUX::OBJECT* MGB_FindObject(JUX::NODE* root, const char* format, ...) {
  va_list args;
  va_start(args, format);
  JUX::NODE* n = FindFormatted(root, format, args);
  va_end(args);
  return static_cast<JUX::OBJECT*>(JUX::NODE::_DynamicCast(n, &JUX::OBJECT::m_RTTI));
}

void MGB_ScrollTexture(JUX::OBJECT* obj, float* position, float speed, float dt) {
  if (!position) return;
  float p = *position + speed * dt;
  // floor makes this work in both directions: 1.05 becomes 0.05 and -0.05 becomes 0.95. The
  // position advances even when obj is null.
  p -= std::floor(p);
  if (!(p >= 0.0f && p < 1.0f)) p = 0.0f;  // NaN or rounding up to 1
  *position = p;
  if (obj) obj->SetTextureMatrixZOffset(p);
}

float MGB_ScrollTextureOffset(JUX::OBJECT* obj, MGB_TEXTUREAXIS axis, float by) {
  if (!obj) return 0.0f;
  float p = axis == MGB_TEXTURE_X   ? obj->GetTextureMatrixXOffset()
            : axis == MGB_TEXTURE_Y ? obj->GetTextureMatrixYOffset()
                                    : obj->GetTextureMatrixZOffset();
  p += by;
  p -= std::floor(p);
  if (!(p >= 0.0f && p < 1.0f)) p = 0.0f;
  if (axis == MGB_TEXTURE_X)
    obj->SetTextureMatrixXOffset(p);
  else if (axis == MGB_TEXTURE_Y)
    obj->SetTextureMatrixYOffset(p);
  else
    obj->SetTextureMatrixZOffset(p);
  return p;
}

void MGB_SetTexturePosition(JUX::OBJECT* obj, float position) {
  if (!obj) return;
  // Written as a negated test so that a value that is not a number also becomes 0. Unlike the
  // scrolling functions, this one lets exactly 1 through.
  if (!(position >= 0.0f)) position = 0.0f;
  if (position > 1.0f) position = 1.0f;
  obj->SetTextureMatrixZOffset(position);
}

void MGB_AddScoreWithPopUp(MINIGAME_BASE* mg, int player, int points, JUX::VECTOR3 pos, CLP_TYPE& kind, int root) {
  if (!mg) return;
  mg->AddScore(player, points);
  // The score is already added by now, so a missing pop-up manager costs only the display. With
  // points of -1500 the score gets -1500 and the number shown is 999. root picks the manager,
  // player the colour.
  if (points == 0 || root < 0 || root >= MGB_NUMPLAYERS) return;
  POPUPSCOREMANAGER* popups = mg->pPopUpScoreManager[root];
  if (!popups) return;
  int shown = points < 0 ? -points : points;
  if (shown > 999) shown = 999;
  popups->SpawnWithControllerColor(kind, pos, shown, player);
}

// Depth-first search that hands the accumulated matrix down by recursion and stops at the first
// match. Nodes that are not objects pass the matrix on unchanged. out is left untouched when
// nothing is found.
int MGB_TransformOf(JUX::NODE* root, const JUX::NODE* node, const JUX::MATRIX& base, JUX::MATRIX* out) {
  if (!root || !node) return 0;
  JUX::MATRIX here = base;
  if (auto* o = static_cast<JUX::OBJECT*>(JUX::NODE::_DynamicCast(root, &JUX::OBJECT::m_RTTI))) here = base * o->Transform;
  if (root == node) {
    if (out) *out = here;
    return 1;
  }
  for (JUX::NODE* c = root->Child(); c; c = c->Sibling())
    if (MGB_TransformOf(c, node, here, out)) return 1;
  return 0;
}

JUX::VECTOR3 MGB_LaunchVelocity(JUX::VECTOR3 from, JUX::VECTOR3 to, float angle, float g) {
  const JUX::VECTOR3 v = CalculateLaunchVec(from, to, angle, g);
  if (v.x != -9999.0f && std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z)) return v;
  const JUX::VECTOR3 d = to - from;
  // After one second gravity has taken 0.5 g off the height, so that much is added first. For d =
  // (3, 4, 2) and g = 10 the velocity is (3, 4, 7), and 7 - 5 = 2 is the height wanted.
  return JUX::VECTOR3(d.x, d.y, d.z + 0.5f * g);
}

int MGB_PushApart(JUX::VECTOR3* a, JUX::VECTOR3* b, float minDist, float pushTo, int useZ, JUX::VECTOR3* normal) {
  if (!a || !b) return 0;
  float dx = b->x - a->x, dy = b->y - a->y, dz = useZ ? b->z - a->z : 0.0f;
  float d2 = dx * dx + dy * dy + dz * dz;
  float len = std::sqrt(d2);
  JUX::VECTOR3 n = len > 0.000001f ? JUX::VECTOR3(dx / len, dy / len, dz / len) : JUX::VECTOR3(1, 0, 0);
  // Set before the distance test, so the caller gets the direction even when nothing is pushed.
  if (normal) *normal = n;
  if (!(len < minDist)) return 0;
  JUX::VECTOR3 m((a->x + b->x) * 0.5f, (a->y + b->y) * 0.5f, (a->z + b->z) * 0.5f);
  // Each body goes half of pushTo from the midpoint. Centres at x 0 and 1 with pushTo 2 have their
  // midpoint at 0.5 and end at -0.5 and 1.5.
  float h = pushTo * 0.5f;
  a->x = m.x - n.x * h;
  a->y = m.y - n.y * h;
  b->x = m.x + n.x * h;
  b->y = m.y + n.y * h;
  if (useZ) {
    a->z = m.z - n.z * h;
    b->z = m.z + n.z * h;
  }
  return 1;
}

MGB_TRANSFORMSCOPE::MGB_TRANSFORMSCOPE(const JUX::MATRIX& m) : bPushed(0) {
  if (!JUX::gTransformStack) return;
  JUX::gTransformStack->Push(m);
  bPushed = 1;
}

// Without an object the top is pushed again, so the query sees the same transform and the
// destructor still has its own entry to pop.
MGB_TRANSFORMSCOPE::MGB_TRANSFORMSCOPE(const JUX::OBJECT* obj) : bPushed(0) {
  if (!JUX::gTransformStack) return;
  // A point times the local transform, then the parent's (row vectors).
  if (obj)
    JUX::gTransformStack->Push(obj->Transform * *JUX::gTransformStack->Top());
  else
    JUX::gTransformStack->Push(*JUX::gTransformStack->Top());
  bPushed = 1;
}

MGB_TRANSFORMSCOPE::~MGB_TRANSFORMSCOPE() {
  // bPushed keeps a scope that pushed nothing from removing somebody else's entry. Scopes must end
  // in reverse order of their making, as block scope ensures.
  if (bPushed && JUX::gTransformStack) JUX::gTransformStack->Pop();
}

void MGB_SortHairInFront(JUX::NODE* figure, int character) {
  if (!figure) return;
  static const char* const kGrunda[] = {"beard", "eyebro", "hair", nullptr};
  static const char* const kZiko[] = {"Hair_Rear", "Hair_R", nullptr};
  const char* const* names = character == CHARIX_GRUNDA ? kGrunda : character == CHARIX_ZIKO ? kZiko : nullptr;
  // names is null for other characters, which ends the loop at once. A name the figure lacks is
  // skipped.
  for (; names && *names; ++names)
    if (JUX::OBJECT* o = MGB_FindObject(figure, "%s", *names)) o->ZSortBias = -1000.0f;
}
