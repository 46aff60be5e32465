/*
 * Rolls digit wheels by sliding each model's texture until the wanted digit shows. SetDigits
 * splits a number into one target per wheel, and NUMBER::Move then speeds the wheel up, snaps it
 * onto its target, wobbles it briefly and writes the texture offset. NUMBERGROUP::Move reads each
 * wheel's bChanged to decide whether the next wheel may roll yet. The group's setters copy their
 * value to the wheels present at that moment, so set them after adding wheels, and set the slide
 * direction before SetDigits, whose targets depend on it.
 */
#include "CommonLib/CL_NumberWheels.h"

#include "CommonLib/CL_AudioEnums.h"
#include "CommonLib/CL_Helpers.h"

#include <math.h>

namespace {

const float kTwoPi = 6.28318530717958647692f;
const float kWobbleRate = 50.265484f; // 16 pi per second: one wobble in 1/8 s

// One player shared by all wheels; null silences them.
void (*sPlaySound)(int) = nullptr;

void PlaySound(int audioEnum)
{
    if (sPlaySound)
        sPlaySound(audioEnum);
}

// Brings a position into 0 to 1 with both ends allowed: 1.02 becomes 0.02, but exactly 1 stays 1.
float WrapUnit(float v)
{
    // Bounded: a non-finite position must not hang the frame.
    for (int i = 0; i < 64 && v > 1.0f; ++i)
        v -= 1.0f;
    for (int i = 0; i < 64 && v < 0.0f; ++i)
        v += 1.0f;
    return v;
}

} // namespace

void NumberWheels_SetSoundPlayer(void (*play)(int audioEnum))
{
    sPlaySound = play;
}

NUMBER::NUMBER(JUX::OBJECT* wheel) : pWheel(wheel)
{
    Reset();
}

void NUMBER::Reset()
{
    fTopSpeed = 4.0f;
    fBottomSpeed = 1.0f;
    fAccel = 0.75f;
    fSpeed = 0.0f;
    fAngle = 0.0f;
    fTarget = 0.0f;
    bConstantSpeed = 0;
    bChanged = 0;
    eDirection = DIRECTION_DOWN;
    bWobble = 1;
    bWobDone = 0;
    bSlideDown = 1;
    fWobAmount = 0.0f;
    fLastAngle = 0.0f;
    bUseSounds = 1;
    fReTarget = 0.0f;
    bReSpin = 0;
    SetObjectColorFromRGBA(pWheel, 1.0f, 1.0f, 1.0f, 1.0f);
}

void NUMBER::SetTarget(float target, int immediate)
{
    // Placing the wheel at once also makes the targets equal, so the branch below returns without
    // restarting the wobble.
    if (immediate)
    {
        fTarget = target;
        fAngle = target;
    }
    if (fTarget == target)
    {
        // With bReSpin on, asking for the digit already shown still rolls the wheel for half a
        // second, then lets it settle again.
        if (bReSpin)
        {
            fReTarget = 0.5f;
            fWobAmount = 0.0f;
            bWobDone = 0;
        }
        return;
    }
    fTarget = target;
    fWobAmount = 0.0f;
    bWobDone = 0;
}

void NUMBER::Move(float dt)
{
    float step = fSpeed * dt;
    bChanged = 0;
    fAngle = WrapUnit(fAngle);
    fTarget = WrapUnit(fTarget);
    float d = fAngle - fTarget;
    if (fReTarget > 0.0f)
    {
        fReTarget -= dt;
        // A made-up distance, larger than a normal frame's step, keeps the wheel rolling even
        // while it stands on its target.
        d = 0.5f;
    }
    // Within one step of the target counts as arrived, so the wheel cannot jump over it. The
    // distance is not measured across the seam: going up from 0.95 to 0.05, the wheel passes 1, is
    // wrapped on the next frame and arrives from below.
    if (fabsf(d) > step)
    {
        bool add;
        switch (eDirection)
        {
        case DIRECTION_UP: add = !bSlideDown; break;
        case DIRECTION_SHORTEST:
            // Straight towards the target whichever way the strip slides;
            // following the strip's sense here would turn a sliding-down
            // wheel away from its target and it would never arrive.
            add = d <= 0.0f;
            break;
        case DIRECTION_DOWN:
        default: add = bSlideDown != 0; break;
        }
        fAngle += add ? step : -step;
        bChanged = 1;
        if (!bConstantSpeed)
        {
            if (fSpeed < fTopSpeed)
            {
                // fAccel is the time to go from bottom to top speed. The defaults give (4 - 1) /
                // 0.75 = 4 per second squared, so a wheel starting from rest needs one second to
                // reach 4.
                float accel = fAccel > 0.0f ? (fTopSpeed - fBottomSpeed) / fAccel : fTopSpeed;
                fSpeed += accel * dt;
                if (fSpeed > fTopSpeed)
                    fSpeed = fTopSpeed;
            }
            else
            {
                fSpeed = fTopSpeed;
            }
        }
    }
    else if (bWobble && !bWobDone)
    {
        // bChanged stays 0 during the wobble, so in a one-by-one spin the next wheel starts while
        // this one is still shaking.
        fWobAmount += dt * kWobbleRate;
        fAngle = fTarget;
        if (fWobAmount >= kTwoPi)
        {
            fWobAmount = 0.0f;
            bWobDone = 1;
        }
    }
    else
    {
        fAngle = fTarget;
        fWobAmount = 0.0f;
        fSpeed = 0.0f;
    }

    if (pWheel)
    {
        JUX::MATRIX m = pWheel->GetTextureMatrix();
        // The wobble goes only into the texture, at most 0.01 or a tenth of a digit, so fAngle
        // remains exactly on the target.
        m(3, 1) = fAngle + sinf(fWobAmount) * 0.01f;
        pWheel->SetTextureMatrix(m);
    }

    if (bUseSounds)
    {
        // Exact comparison works because arrival assigns fTarget to fAngle. The rest sound
        // therefore plays once per arrival; a tick plays when the tenth changes, as from 0.29 to
        // 0.31.
        if (fAngle == fTarget && fLastAngle != fTarget)
            PlaySound(AUDIOENUM_BCOMMONA_COMMON_NUMBERREST);
        else if (static_cast<int>(fLastAngle * 10.0f) != static_cast<int>(fAngle * 10.0f))
            PlaySound(AUDIOENUM_BCOMMONA_COMMON_NUMBERTICK);
    }
    fLastAngle = fAngle;
}

NUMBERGROUP::NUMBERGROUP() : bChanged(0), iNumNumbers(0), eSpin(SPIN_LOHI)
{
    for (NUMBER*& n : pNumbers)
        n = nullptr;
    // Reset loops over iNumNumbers, so the count must already be zero here.
    Reset();
}

NUMBERGROUP::~NUMBERGROUP()
{
    for (int i = 0; i < iNumNumbers; ++i)
        delete pNumbers[i];
}

// Puts settings and wheels back to their defaults, with every target at 0; the wheels themselves
// and eSpin are kept.
void NUMBERGROUP::Reset()
{
    bUseSounds = 1;
    bReSpin = 0;
    iBase = 10;
    bWobble = 1;
    bSlideDown = 1;
    bChanged = 0;
    for (int i = 0; i < iNumNumbers; ++i)
    {
        NUMBER* n = pNumbers[i];
        n->Reset();
        n->bWobble = bWobble;
        n->bSlideDown = bSlideDown;
        n->bUseSounds = bUseSounds;
        n->bReSpin = bReSpin;
    }
}

int NUMBERGROUP::AddNumber(NUMBER* number)
{
    if (!number || iNumNumbers >= NUMBERGROUP_MAXNUMBERS)
        return 0;
    pNumbers[iNumNumbers++] = number;
    return 1;
}

void NUMBERGROUP::SetWobble(int on)
{
    bWobble = on;
    for (int i = 0; i < iNumNumbers; ++i)
        pNumbers[i]->bWobble = on;
}

void NUMBERGROUP::SetSlideDirection(int slideDown)
{
    bSlideDown = slideDown;
    for (int i = 0; i < iNumNumbers; ++i)
        pNumbers[i]->bSlideDown = slideDown;
}

void NUMBERGROUP::ReSpin(int on)
{
    bReSpin = on;
    for (int i = 0; i < iNumNumbers; ++i)
        pNumbers[i]->bReSpin = on;
}

void NUMBERGROUP::UseSounds(int on)
{
    bUseSounds = on;
    for (int i = 0; i < iNumNumbers; ++i)
        pNumbers[i]->bUseSounds = on;
}

void NUMBERGROUP::SetDirection(WHEEL_DIRECTION d)
{
    for (int i = 0; i < iNumNumbers; ++i)
        pNumbers[i]->eDirection = d;
}

void NUMBERGROUP::SetDigits(int value, int immediate)
{
    // The number of values the wheels can show: four wheels in base 10 give 10000, so 9999 fits
    // and 10000 leaves the old number standing. The wide type also lets the lowest int be negated
    // without overflow.
    long long limit = 1;
    for (int i = 0; i < iNumNumbers; ++i)
        limit *= iBase;
    long long v = value < 0 ? -static_cast<long long>(value) : value;
    if (v > limit - 1)
        return;
    float shade = value < 0 ? 0.0f : 1.0f;
    for (int i = 0; i < iNumNumbers; ++i)
        SetObjectColorFromRGBA(pNumbers[i]->pWheel, 1.0f, shade, shade, 1.0f);
    int i = 0;
    for (; i < iNumNumbers && v != 0; ++i)
    {
        // Takes the lowest digit first: 205 sends 5, 0 and 2 to wheels 0, 1 and 2.
        int digit = static_cast<int>(v % iBase);
        v /= iBase;
        // Digit 3 sits at 0.3 on a strip that slides down and at 0.7 on one that slides up.
        float target = bSlideDown ? digit * 0.1f : 1.0f - digit * 0.1f;
        pNumbers[i]->SetTarget(target, immediate);
    }
    // Wheels above the highest digit go to zero, so the number shows leading zeros.
    for (; i < iNumNumbers; ++i)
        pNumbers[i]->SetTarget(0.0f, immediate);
}

void NUMBERGROUP::Move(float dt)
{
    bChanged = 0;
    switch (eSpin)
    {
    case SPIN_TOGETHER:
        for (int i = 0; i < iNumNumbers; ++i)
        {
            pNumbers[i]->Move(dt);
            if (pNumbers[i]->bChanged)
                bChanged = 1;
        }
        break;
    case SPIN_HILO:
        // Stops at the first wheel still rolling, so the lower digits wait for it. Wheels already
        // at rest are still moved, which lets them finish their wobble.
        for (int i = iNumNumbers - 1; i >= 0; --i)
        {
            pNumbers[i]->Move(dt);
            if (pNumbers[i]->bChanged)
            {
                bChanged = 1;
                break;
            }
        }
        break;
    case SPIN_LOHI:
    default:
        // The same chain from the lowest digit up: each higher wheel waits until those below it
        // have arrived.
        for (int i = 0; i < iNumNumbers; ++i)
        {
            pNumbers[i]->Move(dt);
            if (pNumbers[i]->bChanged)
            {
                bChanged = 1;
                break;
            }
        }
        break;
    }
}
