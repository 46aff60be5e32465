// Shared set-up of the HUD tests: the world of tests/support/HudWorld.h (the
// engine on the test disc with its managers, a fresh game state and HUD for
// each test), and what the tests read off the HUD.
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "CommonLib/CL_HudCards.h"
#include "Sdk/ai.h"
#include "Sdk/vi.h"
#include "Vorl3d/Vorl3d/Font.h"
#include "Vrq/GCN/VrqDescriptors.h"
#include "tests/support/HudWorld.h"
#include "tests/support/AudioCapture.h"

namespace hudtest {

inline std::string Text(const JUX::FONTSTRING* s) { return s && s->GetText() ? s->GetText() : ""; }

// Whether the common sound archive is there to be heard.
inline bool AudioAvailable() { return BCommonA_Ptr != nullptr; }

// The loudness of what plays in the tenth of a second after f runs.
template <class F>
double LoudnessAfter(F f) {
  testsupport::AudioCapture capture;
  f();
  for (int i = 0; i < 6; ++i) VIWaitForRetrace();
  const u64 n = SdkAudioCaptureFrames();
  const s16* d = SdkAudioCaptureData();
  double sum = 0;
  for (u64 i = 0; i < 2 * n; ++i) sum += double(d[i]) * d[i];
  return n ? std::sqrt(sum / double(2 * n)) : 0.0;
}

using HudTest = testsupport::HudWorldTest;

}  // namespace hudtest
