// The game's particle system: a particle kind (a plain record filled field by
// field), fixed pools of particles, a manager node that moves and draws the
// live particles of a pool, and an emitter node that feeds its own manager at
// a fixed interval.
//
// Nothing here allocates after construction: pools are one array, the lists
// are intrusive, and a spawn copies the kind's per-particle part into the
// particle so that the step reads only the particle.
#pragma once
#include "Vorl3d/Vorl3d/Object.h"
#include "Vorl3d/Vorl3d/Vector.h"

enum CLP_SCALEALPHA { CLP_ADDITIVE = 0, CLP_MULTIPLICATIVE = 1 };

enum CLPB_SCALEALPHA {
  CLP_SPEEDONLY = 0,
  CLP_DOWN = 1,
  CLP_UP = 2,
  CLP_UPDOWN = 3,
  CLP_UPDOWNR = 4,
  CLP_DOWNUP = 5,
  CLP_DOWNUPR = 6,
};

enum CLPB_3DDISTRIBUTION {
  CLP_POINT = 0,
  CLP_BOX = 1,
  CLP_SPHERE = 2,
  CLP_RING = 3,
  CLP_HEMISPHERE = 4,
  CLP_RADIAL = 5,
  CLP_SPHERERADIAL = 6,
  CLP_SPHERECONVERGE = 7,
};

enum CLPB_COLOR { CLP_RANDOM = 0, CLP_BRIGHTNESS = 1 };

enum CLPB_4DDISTRIBUTION { CLP_IMMEDIATE = 0, CLP_DELAYED = 1, CLP_EVENSPREAD = 2, CLP_RANDOMTIME = 3 };

class CLP_PARTICLE;
class CLP_MANAGER;

constexpr int CLP_NUMCOLORS = 10;

// The per-particle constants of a kind, copied whole into each particle at
// spawn: a later change of the kind does not reach particles already alive.
struct CLP_TYPE_MINI {
  float fDragMultiplier = 1.0f;     // velocity factor per 1/60 s
  float fTimeToLive = -1.0f;        // > 0: dies once older
  float fScaleSpeed = 0.0f;
  float fScaleMin = 0.0f;
  float fScaleMax = 100000.0f;
  float fAlphaSpeed = 0.0f;
  float fAlphaMin = 0.0f;
  float fAlphaMax = 1.0f;
  float fTimeBetweenColors = -1.0f;  // negative: no colour change
  float fTimeBetweenSplinePoints = 0.0f;
  float fSplineTension = -0.5f;
  float fAVISpeed = 0.0f;
  float fTextureSlideSpeedX = 0.0f;
  float fTextureSlideSpeedY = 0.0f;
  float fZSortBias = 0.0f;
  JUX::OBJECT* pModel = nullptr;  // shared, not owned
  CLP_SCALEALPHA ScaleAddOrMult = CLP_ADDITIVE;
  CLPB_SCALEALPHA ScaleBehaviour = CLP_SPEEDONLY;
  CLP_SCALEALPHA AlphaAddOrMult = CLP_ADDITIVE;
  CLPB_SCALEALPHA AlphaBehaviour = CLP_SPEEDONLY;
  int bColorShift = 0;
  int bColorCircle = 0;
  int bUseSplines = 0;
  int bKillOnBadScale = 1;
  int bKillOnBadAlpha = 1;
  int bUseCheapBillboard = 1;
  void (*Callback)(CLP_PARTICLE*, float) = nullptr;  // replaces the standard step when set
  // Last: what only colour-shifting and spline kinds read, so that the step
  // and the drawing of the others read fewer cache lines.
  JUX::VECTOR3 vBaseSplineDir;
  JUX::VECTOR3 vSplineRandomLimit;
  JUX::VECTOR3 vColors[CLP_NUMCOLORS];  // the first entry with a negative component ends the list

  CLP_TYPE_MINI() {
    for (JUX::VECTOR3& c : vColors) c = JUX::VECTOR3(-1.0f, -1.0f, -1.0f);
  }
};

// A particle kind.
struct CLP_TYPE : CLP_TYPE_MINI {
  CLPB_3DDISTRIBUTION InitPosDistribution = CLP_POINT;
  JUX::VECTOR3 vInitPosRandomLimit;
  float fMinPosRandom = 0.0f, fMaxPosRandom = 0.0f;
  JUX::VECTOR3 vStartBaseVel;
  CLPB_3DDISTRIBUTION InitVelDistribution = CLP_POINT;
  JUX::VECTOR3 vInitVelRandomLimit;
  float fMinVelRandom = 0.0f, fMaxVelRandom = 0.0f;
  JUX::VECTOR3 vStartBaseAccel;
  JUX::VECTOR3 vStartBaseRot;
  JUX::VECTOR3 vInitRotRandomLimit;
  JUX::VECTOR3 vStartBaseSpin;
  JUX::VECTOR3 vInitSpinRandomLimit;
  float fScaleStart = 1.0f;
  float fInitScaleRandomLimit = 0.0f;
  float fAlphaStart = 1.0f;
  float fInitAlphaRandomLimit = 0.0f;
  int bStartOnRandomColor = 0;
  float fInitColorRandomLimit = 0.0f;
  CLPB_COLOR ColorRandomBehaviour = CLP_RANDOM;
  CLPB_4DDISTRIBUTION SpawnBehaviour = CLP_IMMEDIATE;
  float fSpawnDelayMin = 0.0f, fSpawnDelayMax = 0.0f;
  // User words; iFlags[0] is the tag KillAllOfType matches. Zero unless set,
  // so that kinds made on the stack behave like the static ones.
  int iFlags[2] = {0, 0};
  float fFlags[2] = {0.0f, 0.0f};

  CLP_TYPE() {}
  ~CLP_TYPE() {}
};

// A particle's turn about one axis as its drawing last used it: the sine and
// cosine of that angle, worked out again only when the angle changes.
struct CLP_TURN {
  float fAngle = 0.0f;
  float fCos = 1.0f, fSin = 0.0f;
};

class CLP_PARTICLE {
 public:
  CLP_PARTICLE();

  void Setup(JUX::VECTOR3& pos, CLP_TYPE& kind, float fraction);
  void Move(float dt);
  void MoveBasedOnType(float dt);  // the standard step, for callbacks to run
  void Kill();                     // back to the pool; once

  // The walks read these of every particle, the unborn too: kept together,
  // first, then what the step and the drawing read, then the kind (its
  // colour list last), then the spline's points: a particle of a kind
  // without colours or splines is read in some six cache lines of nine.
  float fMyTime = 0.0f;  // negative while waiting to be born
  int bActive;
  CLP_PARTICLE* pNextParticle = nullptr;
  CLP_PARTICLE* pPrevParticle = nullptr;
  CLP_MANAGER* pMyManager = nullptr;
  int bKilled;
  JUX::VECTOR3 vPosition;
  JUX::VECTOR3 vVelocity, vAccel;
  JUX::VECTOR3 vRotation, vSpin;
  JUX::VECTOR3 vScale;
  JUX::VECTOR3 vColor;
  float fAlpha = 1.0f;
  float fAVITime = 0.0f, fTextureTimeX = 0.0f, fTextureTimeY = 0.0f;
  float fColorTime = 0.0f;
  float fSplineTime = 0.0f;
  int iCurColor = 0, iNextColor = -1;
  CLP_TURN Turn[3];  // about x, y and z; a cache of the drawing's, whatever the particle's life
  float fFlags[2] = {0.0f, 0.0f};
  int iFlags[2] = {0, 0};
  unsigned char iCurPoint = 0;
  CLP_TYPE_MINI Type;
  JUX::VECTOR3 vPoints[4];
  JUX::VECTOR3 vLastSplinePos;
};

// A fixed pool of particles; never grown.
class CLP_POOL {
 public:
  explicit CLP_POOL(int n);
  ~CLP_POOL();
  CLP_POOL(const CLP_POOL&) = delete;
  CLP_POOL& operator=(const CLP_POOL&) = delete;

  // Takes the head of the free list (null when the pool is exhausted).
  CLP_PARTICLE* Take();
  // Pushes a particle at the head of the free list.
  void Give(CLP_PARTICLE* p);

  CLP_PARTICLE* pParticles;
  int iTotalNumParticles;
  CLP_PARTICLE* pHeadInactive;
  int iNumActive;
  int iMaxNumActive;
};

class CLP_MANAGER : public JUX::OBJECT {
 public:
  explicit CLP_MANAGER(int n);  // n >= 1: an own pool of n; otherwise none yet
  explicit CLP_MANAGER(CLP_POOL* pool);
  ~CLP_MANAGER() override;

  CLP_PARTICLE* Spawn(CLP_TYPE& kind, JUX::VECTOR3 pos, int count);
  void KillAll();
  void KillAllOfType(int tag);
  void Move(float dt) override;
  void Render(unsigned int rflags) override;

  // Switches to another pool; owned when own is set. The live particles go
  // back to the old pool first, since a particle returns to its manager's
  // current pool.
  void SetPool(CLP_POOL* pool, int own);

  CLP_PARTICLE* pHeadActive = nullptr;
  CLP_POOL* pMyPool = nullptr;
  int bCreatedPool = 0;

 private:
  // The camera-facing turn of the last frame drawn, and what it was worked
  // out from (the view's direction and the world matrix without its
  // translation): a manager whose world and camera stay keeps it.
  const JUX::MATRIX& FacingTurn(const JUX::MATRIX& world);
  JUX::MATRIX FacingFrom;
  JUX::VECTOR3 FacingDir;
  JUX::MATRIX Facing;
  bool bFacingKept = false;
};

class CLP_EMITTER : public JUX::OBJECT {
 public:
  CLP_EMITTER();
  ~CLP_EMITTER() override;

  void UsePool(CLP_POOL* pool);
  void MakeNewPool(int n);
  void Setup(CLP_TYPE kind, JUX::VECTOR3 offset, float delay);
  void SetActive(int on);
  void Move(float dt) override;
  void Render(unsigned int rflags) override;

  CLP_TYPE Type;
  CLP_MANAGER* pManager;
  JUX::VECTOR3 vOffset;
  float fEmitDelay = 0.0f;
  float fEmitDelayRandom = 0.0f;
  int bActive = 1;
  float fEmitDelayStart = 0.0f;
  float fTimer = 0.0f;
};

// A point of the cardinal spline through p[0]..p[3]: p[1] at t = 0, p[2] at t = 1.
JUX::VECTOR3 CalculateCSPosParticle(float t, float tension, JUX::VECTOR3* p);
