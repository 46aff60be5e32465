// Small tools that many minigames share, so that each does not grow its own:
// the seasick disturbance of a computer player's stick, stereo gains from a
// position, node look-up by a formatted name that gives null when the node is
// missing, texture scrolling, scoring with a floating number, pushing two
// round bodies apart, a scoped transform for collision queries on a subtree,
// a chase camera and fixed pools of props that never allocate during play.
#pragma once
#include "CommonLib/CL_MGBaseClass.h"
#include "Vorl3d/Vorl3d/Matrix.h"
#include "Vorl3d/Vorl3d/Object.h"
#include "Vorl3d/Vorl3d/Vector.h"

class CLANIM;
namespace JUX {
class CAMERA;
}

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

// ---- A new track player for a loaded model or a clone of one: the model's
// clock is the model itself when it is an animation controller, else its
// first child when that is one (as the loaders give it), else the model
// (which then plays nothing). The caller adds it to the tree.
CLANIM* MGB_NewModelAnim(JUX::NODE* model, int tracks);

// ---- Hair and beards that stick out of a character's figure sort in front
// of it (Grunda's "beard", "eyebro" and "hair", Ziko's "Hair_Rear" and
// "Hair_R" get a z-sort bias of -1000); other characters are left alone.
void MGB_SortHairInFront(JUX::OBJECT* figure, int character);

// ---- Computer players carrying the board's seasick effect get a disturbed
// virtual stick: on about half of the frames it is zeroed. No random number is
// drawn for a player who is not seasick, so play stays reproducible.
JUX::VECTOR3 MGB_SeasickAIJoystick(int player, JUX::VECTOR3 stick);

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

// ---- A chase camera: the eye eases towards a point behind and above a
// target along its heading (measured from +Y towards +X), the camera looks at
// a point above the target. Rates are per 1/60 s, scaled by dt x 60.
struct MGB_CHASECAMERA {
  float fDistance = 100.0f;    // behind the target
  float fHeight = 50.0f;       // eye above the target
  float fLookHeight = 10.0f;   // point looked at above the target
  float fEyeRate = 0.1f;       // share of the remaining way the eye moves per frame
  float fLookRate = 0.2f;
  JUX::VECTOR3 vEye;
  JUX::VECTOR3 vLook;
  int bPlaced = 0;

  // Places the camera at once (no easing), e.g. when play starts.
  void Snap(JUX::CAMERA* camera, JUX::VECTOR3 target, float heading);
  void Update(JUX::CAMERA* camera, JUX::VECTOR3 target, float heading, float dt);
  JUX::VECTOR3 Goal(JUX::VECTOR3 target, float heading) const;
};

// ---- A fixed pool of N props made once (in Init); Take hands out a free one
// (null when all are in use), Give returns it. Nothing is allocated during
// play.
template <typename T, int N>
struct MGB_FIXEDPOOL {
  T* Items[N] = {};
  int InUse[N] = {};

  int Capacity() const { return N; }
  int Count() const {
    int n = 0;
    for (int i = 0; i < N; ++i) n += InUse[i] != 0;
    return n;
  }
  T* Take() {
    for (int i = 0; i < N; ++i)
      if (Items[i] && !InUse[i]) {
        InUse[i] = 1;
        return Items[i];
      }
    return nullptr;
  }
  // 1 when the item belonged to the pool and was in use.
  int Give(T* item) {
    for (int i = 0; i < N; ++i)
      if (Items[i] == item && InUse[i]) {
        InUse[i] = 0;
        return 1;
      }
    return 0;
  }
  void GiveAll() {
    for (int& u : InUse) u = 0;
  }
  T* Get(int i) const { return i >= 0 && i < N ? Items[i] : nullptr; }
  int IsInUse(int i) const { return i >= 0 && i < N && InUse[i]; }
};

// ---- Hair and beards that stick out of a figure sort in front of it: Grunda's
// "beard", "eyebro" and "hair", Ziko's "Hair_Rear" and "Hair_R" get a z-sort
// bias of -1000. Other characters' figures are left as they are.
void MGB_SortHairInFront(JUX::NODE* figure, int character);
