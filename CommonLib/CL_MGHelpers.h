// Small tools that many minigames share, so that each does not grow its own:
// characters, angles and clamping, world positions, copies of prototypes in
// holders, easing towards a goal, the seasick rules of a computer player's
// stick, loading a player's figure, stereo gains from a position, node
// look-up by a formatted name that gives null when the node is missing,
// texture scrolling, scoring with a floating number, pushing two round bodies
// apart, a scoped transform for collision queries on a subtree and pools of
// props that never allocate during play. Sweeps, bounces
// and drop shadows on collision meshes are in CL_MGCollide.h, the end of a
// race in CL_MGRace.h; both come with this header.
#pragma once
#include "CommonLib/CL_MGBaseClass.h"
#include "Vorl3d/Vorl3d/Matrix.h"
#include "Vorl3d/Vorl3d/Object.h"
#include "Vorl3d/Vorl3d/Vector.h"

class CLANIM;

// ---- The archives of minigame `index`: graphics "BMGnn" and sound "BMGnnA"
// with their handles and procedure tables, groups 0 (for
// GetMinigameSpecificInfo).
void MGB_UseArchives(MINIGAME_BASE* mg, int index, JUX::VORLLib* graphics, JUX::VORLProc** graphicsProcs,
                     JUX::VORLLib* sound, JUX::VORLProc** soundProcs);

// ---- The live minigame of one class, for its props: a minigame derives
// from MGB_LIVEGAME<itself> as well, and its props reach it through Live()
// (null while no game of that class exists).
template <class T>
class MGB_LIVEGAME {
 public:
  static T* Live() { return sLive ? static_cast<T*>(sLive) : nullptr; }

 protected:
  // Kept as this base, not yet as T: the game is not built when it is set.
  MGB_LIVEGAME() { sLive = this; }
  ~MGB_LIVEGAME() {
    if (sLive == this) sLive = nullptr;
  }

 private:
  static inline MGB_LIVEGAME* sLive = nullptr;
};

// ---- Characters: a player's character is one of the six playable ones
// (0 to 5); anything else (none, or a non-player character) has no figure.
int MGB_IsPlayable(int character);

// ---- Angles in radians. One value of pi for every minigame, so that their
// tables agree to the last bit.
constexpr float MGB_PI = 3.14159265f;
constexpr float MGB_TWOPI = 6.28318531f;
constexpr float MGB_HALFPI = 1.57079633f;
// An angle brought into [0, 2 pi): exactly 2 pi after the wrap (a tiny
// negative angle) and a value that is not a number give 0.
float MGB_WrapTwoPi(float a);
// An angle brought into (-pi, pi]; a value that is not a number gives 0.
float MGB_WrapPi(float a);
// v kept within lo..hi.
float MGB_Clamp(float v, float lo, float hi);

// ---- Where an object stands in the world: the translation of its world
// matrix (kept by AddWorldTransform, set by the last pose); `fallback` (the
// origin unless given) when the object is missing or keeps no world matrix.
JUX::VECTOR3 MGB_WorldPosition(const JUX::OBJECT* obj, JUX::VECTOR3 fallback = JUX::VECTOR3(0, 0, 0));

// ---- Copies of prototypes (models kept under the minigame's hidden pDummy).
// A new plain object holding a clone of the prototype, its transform a
// uniform scale; it holds nothing when the prototype is missing, so the
// caller always has an object to place.
JUX::OBJECT* MGB_CloneInHolder(const JUX::NODE* prototype, float scale = 1.0f);
// The clone itself when it is an object (so that its own transform and
// animation are the copy's). A clone that is not an object is freed at once;
// then, as for a missing prototype, the answer is null, or a new empty object
// when orEmpty is set.
JUX::OBJECT* MGB_CloneObject(const JUX::NODE* prototype, int orEmpty = 0);
// Attaches a clone of the prototype under parent when both exist; the clone
// (null when nothing was attached).
JUX::NODE* MGB_AttachClone(JUX::NODE* parent, const JUX::NODE* prototype);
// Attaches child under parent when both exist (a model the archive lacks is
// simply left out). 1 when it was attached.
int MGB_Attach(JUX::NODE* parent, JUX::NODE* child);

// ---- Prototypes (models loaded only to be cloned, particle sprites) hang
// under the minigame's hidden pDummy, so that its tree owns and frees them.
// MGB_Park attaches a node there (when both exist) and returns it; the two
// loaders load a private model or object by the archive's enum value (the
// member is the value plus 1) and park it.
JUX::NODE* MGB_Park(MINIGAME_BASE* mg, JUX::NODE* node);
JUX::OBJECT* MGB_Park(MINIGAME_BASE* mg, JUX::OBJECT* obj);
JUX::NODE* MGB_LoadPrototype(MINIGAME_BASE* mg, int value);
JUX::OBJECT* MGB_LoadPrototypeObject(MINIGAME_BASE* mg, int value);

// ---- Easing towards a goal, as the chase cameras do: each axis moves the
// share `rate` (per 1/60 s frame) of what remains, scaled by dt x 60. A dt of
// 0 moves nothing (a caller that snaps sets the value itself).
void MGB_Approach(JUX::VECTOR3* v, const JUX::VECTOR3& target, const JUX::VECTOR3& rate, float dt);
float MGB_ApproachValue(float v, float target, float rate, float dt);
// The same with rates given per second: each axis moves rate x dt of what
// remains.
void MGB_ApproachPerSecond(JUX::VECTOR3* v, const JUX::VECTOR3& target, const JUX::VECTOR3& perSecond, float dt);

// ---- A player's figure: the member of character 0 of the minigame's own
// archive (its `firstFigure` enum value; the member loaded is that value
// plus the character plus 1), loaded as a private object for the player's
// character. Options: MGB_FIGURE_SHADOWPASS sets node flag 0x800000 (the
// figure's opaque meshes are drawn once more in the translucent pass),
// MGB_FIGURE_SORTHAIR sorts hair and beards in front (MGB_SortHairInFront).
// Null for a character that is not playable or a member that cannot be read.
enum { MGB_FIGURE_PLAIN = 0, MGB_FIGURE_SHADOWPASS = 1, MGB_FIGURE_SORTHAIR = 2 };
JUX::OBJECT* MGB_LoadFigure(MINIGAME_BASE* mg, int player, int firstFigure,
                            int options = MGB_FIGURE_SHADOWPASS | MGB_FIGURE_SORTHAIR);

// ---- A new track player for a loaded model or a clone of one: the model's
// clock is the model itself when it is an animation controller, else its
// first child when that is one (as the loaders give it), else the model
// (which then plays nothing). The caller adds it to the tree.
CLANIM* MGB_NewModelAnim(JUX::NODE* model, int tracks);

// ---- The board's seasick effect in a minigame. A person's stick comes
// inverted from GetJoystick. A computer player's virtual stick is disturbed
// by the rule its minigame states, one helper per rule. Each draws this
// frame's number (JUX::Random(100)) only for a player who is seasick, so
// play stays reproducible, and draws it once however many sticks it turns.
enum MGB_SEASICKRULE {
  MGB_SEASICK_NONE = 0,  // the computer's stick is left alone
  MGB_SEASICK_ZERO,      // zeroed on frames whose number is 49 or less (about half)
  MGB_SEASICK_NEGATE,    // x and y negated on frames whose number is 19 or less (one in five)
};
// 1 when the player is seasick and this frame's number is `atMost` or less.
int MGB_SeasickStrikes(int player, int atMost);
// The zero rule on one stick.
JUX::VECTOR3 MGB_SeasickAIJoystick(int player, JUX::VECTOR3 stick);
// The negate rule on a stick and, when given, a second stick (one number for
// both). 1 when they were negated.
int MGB_SeasickNegateSticks(int player, JUX::VECTOR3* stick, JUX::VECTOR3* stick2 = nullptr);
// Either rule by name, on the sticks given (the zero rule zeroes both). 1
// when it struck this frame; MGB_SEASICK_NONE draws nothing.
int MGB_ApplySeasickRule(MGB_SEASICKRULE rule, int player, JUX::VECTOR3* stick, JUX::VECTOR3* stick2 = nullptr);

// ---- A player's virtual controller for the frame, as every actor fills it:
// a person's pad (the actor's FillHumanController), or the computer's
// decision (its FillAIController, given dt when it takes it) followed by the
// minigame's seasick rule on the actor's stick vJoy. The actor names its
// player Index (0 to 3; any other is left alone).
template <class ACTOR>
void MGB_FillController(const MINIGAME_BASE* mg, ACTOR* actor, MGB_SEASICKRULE rule, float dt) {
  if (!mg || !actor || actor->Index < 0 || actor->Index >= MGB_NUMPLAYERS) return;
  if (mg->bPlayerIsHuman[actor->Index]) {
    actor->FillHumanController();
    return;
  }
  if constexpr (requires { actor->FillAIController(dt); })
    actor->FillAIController(dt);
  else
    actor->FillAIController();
  MGB_ApplySeasickRule(rule, actor->Index, &actor->vJoy);
}

// ---- Stereo: gains for a sound made at x on a stage reaching from -c to c.
// left = 1 - (x + c) / 2c clamped to 0..1, right = 1 - left. A c of 0 or less
// centres the sound.
void MGB_PanByX(float x, float c, float* left, float* right);
// The same through the minigame's PlaySound.
int MGB_PlaySoundAtX(MINIGAME_BASE* mg, int id, float x, float c);

// ---- Node look-up by a printf-style name ("p%d", "Ball%02d"). Only a
// JUX::OBJECT is returned: null when the root is null, the name is not found or
// the node found is not an object.
JUX::OBJECT* MGB_FindObject(JUX::NODE* root, const char* format, ...) __attribute__((format(printf, 2, 3)));
JUX::NODE* MGB_FindNode(JUX::NODE* root, const char* format, ...) __attribute__((format(printf, 2, 3)));

// ---- Texture scrolling: the animated-texture position of an object (its
// texture matrix's z offset, a fraction 0..1 of the texture's frames).
// Advances *position by speed x dt, wrapped into [0, 1), and applies it.
void MGB_ScrollTexture(JUX::OBJECT* obj, float* position, float speed, float dt);
// Sets the position directly, clamped to 0..1.
void MGB_SetTexturePosition(JUX::OBJECT* obj, float position);
// Scrolls one offset of the object's texture matrix (its translation row,
// read from the object itself) by `by`, wrapped into [0, 1) as above; the new
// offset (0 without an object).
enum MGB_TEXTUREAXIS { MGB_TEXTURE_X = 0, MGB_TEXTURE_Y, MGB_TEXTURE_Z };
float MGB_ScrollTextureOffset(JUX::OBJECT* obj, MGB_TEXTUREAXIS axis, float by);

// ---- Scoring with a floating number: AddScore, then the points (their
// magnitude, at most 999; nothing for 0) rise at pos from the pop-up manager
// of the given root, in the player's colour.
void MGB_AddScoreWithPopUp(MINIGAME_BASE* mg, int player, int points, JUX::VECTOR3 pos, CLP_TYPE& kind, int root = 0);

// ---- Two round bodies closer than minDist are put pushTo apart about their
// midpoint, along the line of their centres. Only x and y take part unless
// useZ is set (z is then kept as it was when useZ is 0). Coincident centres
// part along +x. Returns 1 when they were pushed; *normal (optional) gets the
// unit vector from a towards b.
int MGB_PushApart(JUX::VECTOR3* a, JUX::VECTOR3* b, float minDist, float pushTo, int useZ = 0,
                  JUX::VECTOR3* normal = nullptr);

// ---- The transform of a node of a subtree in the subtree's parent's space:
// base (the parent's) times the local transforms of every object from root
// down to node. Computed from the tree as it stands, so it needs no pose
// first. 1 when node lies under root (or is root); *out is then set.
int MGB_TransformOf(JUX::NODE* root, const JUX::NODE* node, const JUX::MATRIX& base, JUX::MATRIX* out);

// ---- A launch velocity from `from` to `to` at the elevation, gravity g down
// z. When the elevation cannot reach the point the solver's failure value is
// never used: the flight then takes one second on the straight horizontal
// line, rising or falling to arrive exactly at `to`.
JUX::VECTOR3 MGB_LaunchVelocity(JUX::VECTOR3 from, JUX::VECTOR3 to, float angle, float g);

// ---- Collision queries read the engine's transform stack as the world
// transform of the tree they test. A scope pushes a matrix for the query and
// pops it when it ends, whatever path leaves it.
class MGB_TRANSFORMSCOPE {
 public:
  explicit MGB_TRANSFORMSCOPE(const JUX::MATRIX& m);  // the matrix replaces the top
  explicit MGB_TRANSFORMSCOPE(const JUX::OBJECT* obj); // the object's local transform times the top
  ~MGB_TRANSFORMSCOPE();
  MGB_TRANSFORMSCOPE(const MGB_TRANSFORMSCOPE&) = delete;
  MGB_TRANSFORMSCOPE& operator=(const MGB_TRANSFORMSCOPE&) = delete;

 private:
  int bPushed;
};

// ---- A fixed pool of N props that know themselves whether they are in play
// (a fruit in flight, a ball on the table, an egg rolling): Take gives the
// first item, in index order, that is not, without marking it (the caller
// sets it going, which makes it active). ACTIVE is the test, by default the
// prop's own flag bActive; any stateless callable taking const T* will do,
// e.g. decltype([](const FRUIT* f) { return f->bThrown; }).
struct MGB_BACTIVE {
  template <typename T>
  int operator()(const T* item) const {
    return item->bActive != 0;
  }
};
// The first item of an array of props, in index order, that is not in play
// (null slots skipped); null when every one is.
template <typename T, int N, typename ACTIVE = MGB_BACTIVE>
T* MGB_FirstInactive(T* const (&items)[N], ACTIVE active = ACTIVE()) {
  for (T* item : items)
    if (item && !active(item)) return item;
  return nullptr;
}
template <typename T, int N, typename ACTIVE = MGB_BACTIVE>
struct MGB_PROPPOOL {
  T* Items[N] = {};

  int Capacity() const { return N; }
  T* Take() const { return MGB_FirstInactive<T, N, ACTIVE>(Items); }
  // The index of the item Take would give, -1 when every item is in play.
  int FirstInactive() const {
    for (int i = 0; i < N; ++i)
      if (Items[i] && !ACTIVE()(Items[i])) return i;
    return -1;
  }
  int CountActive() const {
    int n = 0;
    for (int i = 0; i < N; ++i) n += Items[i] && ACTIVE()(Items[i]);
    return n;
  }
  T* Get(int i) const { return i >= 0 && i < N ? Items[i] : nullptr; }
};

// ---- Hair and beards that stick out of a figure sort in front of it: Grunda's
// "beard", "eyebro" and "hair", Ziko's "Hair_Rear" and "Hair_R" get a z-sort
// bias of -1000. Other characters' figures are left as they are.
void MGB_SortHairInFront(JUX::NODE* figure, int character);

#include "CommonLib/CL_MGCollide.h"
#include "CommonLib/CL_MGRace.h"
