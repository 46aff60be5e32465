/*
 * Plays model animation tracks with looping and cross-fading, and shows numbers as digit models
 * carried by particles. A CLANIM keeps its own track, time and blend state; Setup reads the track
 * ranges, SwitchToTrack or BlendToTrack picks what plays, and Update advances the times and writes
 * them to the ANIMCONTROL. POPUPSCOREMANAGER lends an idle score from a fixed set to a new
 * particle as its model. The score is free again once that particle dies, seen either by
 * ParTypeCallback or by the score's own Move.
 */
#include "CommonLib/CL_Anim.h"

#include <cmath>

#include "CommonLib/CL_AssetManager.h"
#include "CommonLib/CL_GameInfo.h"
#include "CommonLib/CL_Helpers.h"
#include "Vorl3d/Vorl3d/Rtti.h"

// ---------------------------------------------------------------- CLANIM

CLANIM::CLANIM() {}

CLANIM::CLANIM(JUX::NODE* node, int tracks) { Setup(node, tracks); }

CLANIM::~CLANIM() { Free(); }

void CLANIM::Free() {
  delete[] fStartTimes;
  delete[] fEndTimes;
  delete[] bWrap;
  fStartTimes = fEndTimes = nullptr;
  bWrap = nullptr;
}

// May be called again, since the old arrays are freed first. A node that is not an ANIMCONTROL
// leaves pTheAnim null: the ranges become 0 to 0, and Update then advances fTime without limiting
// or writing it.
void CLANIM::Setup(JUX::NODE* node, int tracks) {
  Free();
  if (tracks < 0) tracks = 0;
  iNumTracks = tracks;
  pTheAnim = JUX::DynamicCast<JUX::ANIMCONTROL>(node);
  if (tracks > 0) {
    fStartTimes = new float[tracks];
    fEndTimes = new float[tracks];
    bWrap = new int[tracks];
  }
  for (int i = 0; i < tracks; ++i) {
    float s = 0.0f, e = 0.0f;
    if (!pTheAnim || !pTheAnim->GetAnimRangeTime(i, &s, &e)) s = e = 0.0f;
    fStartTimes[i] = s;
    fEndTimes[i] = e;
    bWrap[i] = 1;
  }
  iLastTrack = iCurTrack = iNextTrack = 0;
  fTime = fSpeed = fTimeToBlend = fBlendTimer = fNextTime = fBlendVal = fNextSpeed = 0.0f;
  bBlending = bWrapped = 0;
  bWrapWhileBlending = 1;
}

float CLANIM::StartOf(int track) const {
  return track >= 0 && track < iNumTracks ? fStartTimes[track] : 0.0f;
}

// A hard cut: it drops a blend in progress and starts the track at its own start time, which need
// not be 0.
void CLANIM::SwitchToTrack(int track, float speed) {
  iLastTrack = iCurTrack;
  iCurTrack = track;
  fSpeed = speed;
  fTime = StartOf(track);
  bBlending = 0;
  bWrapped = 0;
}

void CLANIM::BlendToTrack(int track, float speed, float seconds) {
  // A blend still running is finished at once. When A is fading to B and C is asked for, B becomes
  // current at its present time and speed, and the new fade runs from B to C.
  if (bBlending) {
    iCurTrack = iNextTrack;
    fSpeed = fNextSpeed;
    fTime = fNextTime;
  }
  iNextTrack = track;
  fNextSpeed = speed;
  fNextTime = StartOf(track);
  fTimeToBlend = fBlendTimer = seconds;
  bWrapped = 0;
  bBlending = 1;
}

// Brings time back into the track's range and raises bWrapped when it had to. The flag then stays
// up until a switch or a new blend clears it, so a caller can poll it later than the frame of the
// wrap.
void CLANIM::Limit(int track, float& time) {
  // A track number the model does not have plays like a track it lacks: 0 to 0.
  const bool known = track >= 0 && track < iNumTracks;
  const float start = known ? fStartTimes[track] : 0.0f;
  const float end = known ? fEndTimes[track] : 0.0f;
  const bool wrap = known ? bWrap[track] != 0 : true;
  if (wrap) {
    // Covers tracks whose range lookup failed: they hold at 0 and never raise bWrapped.
    if (end <= 0.0f) {
      time = 0.0f;
      return;
    }
    const float range = end - start;
    if (!(range > 0.0f)) {
      // An empty (or inverted) range has no length to step back by; hold the
      // time at the start rather than loop for ever.
      if (time != start) {
        time = start;
        bWrapped = 1;
      }
      return;
    }
    // Whole loops at once, so a large step or a tiny range costs no loop.
    if (time >= end) {
      // With a range of 2 to 5, a time of 6.5 gives 2 + fmod(4.5, 3) = 3.5.
      time = start + std::fmod(time - start, range);
      if (time >= end) time = start;
      bWrapped = 1;
    } else if (time < start) {
      time = end - std::fmod(start - time, range);
      // Stepping back by an exact number of loops lands on the end, which counts as the start: in
      // 2 to 5, a time of -1 gives 5 - 0 = 5, so 2.
      if (time >= end) time = start;
      bWrapped = 1;
    }
    return;
  }
  if (time >= end) {
    // A track that does not wrap holds just inside its end, so one ending at 5 rests at 4.99.
    time = end - 0.01f;
    bWrapped = 1;
  } else if (time < start) {
    time = start;
    bWrapped = 1;
  }
}

void CLANIM::Update(float dt) {
  fTime += fSpeed * dt;
  if (!pTheAnim) return;
  Limit(iCurTrack, fTime);
  if (bBlending) {
    fNextTime += fNextSpeed * dt;
    Limit(iNextTrack, fNextTime);
    // Discards wraps of both the outgoing and the incoming track, also in the frame where the
    // blend ends.
    if (!bWrapWhileBlending) bWrapped = 0;
  }
  pTheAnim->Track = iCurTrack;
  pTheAnim->Time = fTime;
  pTheAnim->Blend = 0.0f;
  if (!bBlending) {
    pTheAnim->Track1 = 0;
    pTheAnim->Time1 = 0.0f;
    return;
  }
  fBlendTimer -= dt;
  // At exactly zero the blend lasts one more frame at full weight; only below zero does the
  // incoming track take over.
  if (fBlendTimer < 0.0f) {
    fTime = fNextTime;
    fSpeed = fNextSpeed;
    iCurTrack = iNextTrack;
    bBlending = 0;
    fBlendVal = 0.0f;
    // The outgoing track was already written above, so the new current one has to replace it in
    // this same frame.
    pTheAnim->Track = iCurTrack;
    pTheAnim->Time = fTime;
  } else {
    // The weight of the incoming track: 0.2 s left of 0.5 s gives 0.6. A blend of no length would
    // divide by zero, so it gets 0.
    fBlendVal = std::fabs(fTimeToBlend) < 1e-6f ? 0.0f : 1.0f - fBlendTimer / fTimeToBlend;
    pTheAnim->Track1 = iNextTrack;
    pTheAnim->Time1 = fNextTime;
  }
  pTheAnim->Blend = fBlendVal;
}

// Leaves out the node, the track ranges, the wrap flags and bWrapWhileBlending, which stay this
// object's own.
void CLANIM::CopyState(const CLANIM& other) {
  iLastTrack = other.iLastTrack;
  iCurTrack = other.iCurTrack;
  iNextTrack = other.iNextTrack;
  fTime = other.fTime;
  fSpeed = other.fSpeed;
  fTimeToBlend = other.fTimeToBlend;
  fBlendTimer = other.fBlendTimer;
  fNextTime = other.fNextTime;
  fBlendVal = other.fBlendVal;
  fNextSpeed = other.fNextSpeed;
  bBlending = other.bBlending;
  bWrapped = other.bWrapped;
}

void CLANIM::SetEqual(CLANIM* other) {
  if (!other) return;
  CopyState(*other);
  // A zero step moves no time on, but limits the copied times to this object's ranges and writes
  // the pose out.
  Update(0.0f);
}

// Expects each shadow track directly after the track it follows, so 3 is shadowed by 4.
void CLANIM::SetShadowEqual(CLANIM* other) {
  if (!other) return;
  CopyState(*other);
  // Shifted before the update, so the times are limited by the shadow's own tracks.
  ++iLastTrack;
  ++iCurTrack;
  ++iNextTrack;
  Update(0.0f);
}

// ---------------------------------------------------------------- POPUPSCORE

namespace {
constexpr float kBaseScale = 0.3f;

void PlaceAt(JUX::OBJECT* place, float x) {
  // Places are reused for numbers of other lengths, so the earlier offset must go first.
  place->Transform.SetIdentity();
  place->Transform.m[3].x = x;
}
}  // namespace

POPUPSCORE::POPUPSCORE() {
  pScaleHolder = new JUX::OBJECT;
  pScaleHolder->Transform.SetIdentity();
  pScaleHolder->Transform.SetScale(kBaseScale);
  *this += pScaleHolder;
  pBillboardHolder = new JUX::OBJECT;
  pBillboardHolder->SetNodeFlags(JUX::NODEFLAG_BILLBOARD);
  *pScaleHolder += pBillboardHolder;
  for (int place = 0; place < 3; ++place) {
    pDigitPlaces[place] = new JUX::OBJECT;
    *pBillboardHolder += pDigitPlaces[place];
    // The ten digit assets need consecutive ids, starting with zero.
    for (int d = 0; d < 10; ++d) {
      // Without the common assets the number simply shows nothing.
      JUX::OBJECT* digit =
          CL_AssetManager ? CL_AssetManager->GetAssetObject(static_cast<BCOMMON>(BCOMMON_COMMON_POPUPDIGIT0 + d)) : nullptr;
      pDigits[place][d] = digit;
      if (digit) {
        digit->SetNodeFlags(JUX::NODEFLAG_HIDDEN);
        *pDigitPlaces[place] += digit;
      }
    }
  }
}

POPUPSCORE::~POPUPSCORE() {}

void POPUPSCORE::Move(float) {
  if (!bActive) return;
  // The model check catches a particle that has since been reused for something else. A score
  // whose particle could not be spawned has no owner and is released here too.
  if (!pOwner || pOwner->bKilled || !pOwner->bActive || pOwner->Type.pModel != this) {
    bActive = 0;
    pOwner = nullptr;
  }
}

// ---------------------------------------------------------------- POPUPSCOREMANAGER

POPUPSCOREMANAGER::POPUPSCOREMANAGER() {
  for (POPUPSCORE*& s : pScores) {
    s = new POPUPSCORE;
    *this += s;
  }
  bBillboard = 1;
  fMasterScale = 1.0f;
  pParticles = new CLP_MANAGER(kPoolSize);
  *this += pParticles;
}

POPUPSCOREMANAGER::~POPUPSCOREMANAGER() {}

void POPUPSCOREMANAGER::Move(float dt) {
  for (POPUPSCORE* s : pScores) s->Move(dt);
  pParticles->Move(dt);
}

void POPUPSCOREMANAGER::Render(unsigned int rflags) { pParticles->Render(rflags); }

// The character's colour is written into the caller's kind and stays there, even when no score is
// idle and nothing appears.
void POPUPSCOREMANAGER::Spawn(CLP_TYPE& kind, JUX::VECTOR3 pos, int value, CHARIX character) {
  if (character != CHARIX_NONE) {
    kind.bColorShift = 1;
    kind.vColors[0] = GetCharacterColor(character);
  }
  POPUPSCORE* score = nullptr;
  for (POPUPSCORE* s : pScores) {
    if (!s->bActive) {
      score = s;
      break;
    }
  }
  if (!score) return;
  // The last use left its digits showing.
  for (auto& place : score->pDigits)
    for (JUX::OBJECT* d : place)
      if (d) d->SetNodeFlags(JUX::NODEFLAG_HIDDEN);
  score->bActive = 1;
  score->pScaleHolder->Transform.SetIdentity();
  // Read only here, so a change of fMasterScale does not resize scores already in flight.
  score->pScaleHolder->Transform.SetScale(kBaseScale * fMasterScale);

  // A negative value would pick digit models before the first; scores are
  // never below zero, so show 0.
  if (value < 0) value = 0;
  auto show = [score](int place, int digit) {
    if (JUX::OBJECT* d = score->pDigits[place][digit]) d->ClearNodeFlags(JUX::NODEFLAG_HIDDEN);
  };
  // Place 0 holds the units: 257 puts 7 at +38.3, 5 at 0 and 2 at -38.3. Above 999 only the last
  // three digits show, so 1234 reads 234.
  if (value > 99) {
    PlaceAt(score->pDigitPlaces[0], 38.333332f);
    PlaceAt(score->pDigitPlaces[1], 0.0f);
    PlaceAt(score->pDigitPlaces[2], -38.333332f);
    show(0, value % 10);
    show(1, value / 10 % 10);
    show(2, value / 100 % 10);
  } else if (value > 9) {
    PlaceAt(score->pDigitPlaces[0], 19.166666f);
    PlaceAt(score->pDigitPlaces[1], -19.166666f);
    show(0, value % 10);
    show(1, value / 10 % 10);
  } else {
    PlaceAt(score->pDigitPlaces[0], 0.0f);
    show(0, value);
  }

  // The model is set on the manager's own copy, so the caller's kind does not keep a pointer to
  // this score.
  ParType = kind;
  ParType.pModel = score;
  if (bBillboard)
    score->pBillboardHolder->SetNodeFlags(JUX::NODEFLAG_BILLBOARD);
  else
    score->pBillboardHolder->ClearNodeFlags(JUX::NODEFLAG_BILLBOARD);
  score->pOwner = pParticles->Spawn(ParType, pos, 1);
}

void POPUPSCOREMANAGER::SpawnWithControllerColor(CLP_TYPE& kind, JUX::VECTOR3 pos, int value, int player) {
  CHARIX character = CHARIX_NONE;
  // A player outside 0 to 15, or no game info, leaves the kind's colours as they are.
  if (player >= 0 && player < 16 && CL_GameInfo) character = CL_GameInfo->CharIx[player];
  Spawn(kind, pos, value, character);
}

void ParTypeCallback(CLP_PARTICLE* p, float dt) {
  if (!p) return;
  p->MoveBasedOnType(dt);
  if (p->bKilled || !p->bActive) {
    // Only pop-up kinds carry this step, so the model is a score.
    if (auto* score = static_cast<POPUPSCORE*>(p->Type.pModel)) {
      // A score that has already gone to another particle must not be released by the old one.
      if (score->pOwner == p) {
        score->bActive = 0;
        score->pOwner = nullptr;
      }
    }
  }
}
