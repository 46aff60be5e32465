#pragma once

#include "Vorl3d/Vorl3d/Object.h"

// Numbers shown as rolling digit wheels. Each digit is a model whose texture
// is a vertical strip of the ten digits; a position of 0..1 slides the strip
// (one digit = 0.1). Not scene nodes: their owners move them every frame.

enum WHEEL_DIRECTION
{
    DIRECTION_DOWN = 0,
    DIRECTION_UP = 1,
    DIRECTION_SHORTEST = 2
};

enum WHEEL_SPIN
{
    SPIN_TOGETHER = 0,
    SPIN_LOHI = 1,
    SPIN_HILO = 2
};

// The tick and rest sounds go through the audio manager, which installs its
// player here (an AUDIOENUM of the common archive). Without one the wheels
// are silent.
void NumberWheels_SetSoundPlayer(void (*play)(int audioEnum));

struct NUMBER
{
    JUX::OBJECT* pWheel; // not owned
    float fTopSpeed;
    float fBottomSpeed;
    float fAccel;
    float fSpeed;
    float fAngle;
    float fTarget;
    int bConstantSpeed;
    int bChanged;
    WHEEL_DIRECTION eDirection;
    int bWobble;
    int bWobDone;
    int bSlideDown;
    float fWobAmount;
    float fLastAngle;
    int bUseSounds;
    float fReTarget;
    int bReSpin;

    explicit NUMBER(JUX::OBJECT* wheel);
    void Reset();
    void SetTarget(float target, int immediate);
    void Move(float dt);

    int Changed() const { return bChanged; }
    void SetDirection(WHEEL_DIRECTION d) { eDirection = d; }
    void SetTopSpeed(float s) { fTopSpeed = s; }
    void SetAcceleration(float a) { fAccel = a; }
    void ConstantSpeed(int on) { bConstantSpeed = on; }
    void SetWobble(int on) { bWobble = on; }
};

#define NUMBERGROUP_MAXNUMBERS 4

struct NUMBERGROUP
{
    int bChanged;
    int iNumNumbers;
    NUMBER* pNumbers[NUMBERGROUP_MAXNUMBERS + 1]; // owned, lowest digit first
    WHEEL_SPIN eSpin;
    int bWobble;
    int bSlideDown;
    int bUseSounds;
    int bReSpin;
    int iBase;

    NUMBERGROUP();
    ~NUMBERGROUP();
    NUMBERGROUP(const NUMBERGROUP&) = delete;
    NUMBERGROUP& operator=(const NUMBERGROUP&) = delete;

    void Reset();
    // Appends the next higher digit; the group owns it from then on. Returns 0
    // (and leaves the wheel with the caller) when four are already there.
    int AddNumber(NUMBER* number);
    void SetWobble(int on);
    void SetSlideDirection(int slideDown);
    void ReSpin(int on);
    void UseSounds(int on);
    void SetDirection(WHEEL_DIRECTION d);
    // Shows value (red when negative); nothing when it does not fit.
    void SetDigits(int value, int immediate);
    void Move(float dt);

    int Changed() const { return bChanged; }
    void SetSpin(WHEEL_SPIN s) { eSpin = s; }
    // Bases below 2 cannot show a number; they are ignored.
    void SetBase(int base)
    {
        if (base >= 2)
            iBase = base;
    }
};
