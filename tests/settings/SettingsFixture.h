// The game booted headless from the test disc as main does it (engine, game
// state, audio, the seven loading steps, the system prompt bar), once per test
// program, and driven frame by frame with scripted pads.
#pragma once
#include <gtest/gtest.h>

#include "CommonLib/CL_AudioManager.h"
#include "CommonLib/CL_ControllerManager.h"
#include "CommonLib/CL_GameInfo.h"
#include "CommonLib/CL_PromptManager.h"
#include "CommonLib/CL_SettingsManager.h"
#include "CommonLib/CL_ViewportManager.h"
#include "Sdk/pad.h"
#include "Sdk/vi.h"
#include "Vorl3d/GCNVorl3D/VORLPad.h"
#include "Vorl3d/GCNVorl3D/VORLSound.h"
#include "Vrq/GCN/VrqDescriptors.h"
#include "tests/support/HeadlessEngine.h"

namespace settingstest {

constexpr float kFrame = 1.0f / 60.0f;

// Whether the settings screen existed before the last loading step.
inline bool& SettingsMadeBeforeStep6() {
  static bool made = false;
  return made;
}

inline void BootOnce() {
  static bool booted = false;
  if (booted) return;
  booted = true;
  testsupport::BootEngineOnTestDisc();
  CL_GameInfo = new CL_GAMEINFO;
  if (!CL_SysPromptManager) CL_SysPromptManager = new CL_PROMPTMANAGER(VIEWPORTSLOT_SYSPROMPTS);
  CL_AudioManager = new CL_AUDIOMANAGER;
  CL_AudioManager->InitMinimumAssets();
  for (int step = 0; step <= 6; ++step) {
    CL_GameInfo->LoadStuff(step);
    if (step == 5) SettingsMadeBeforeStep6() = CL_SettingsManager != nullptr;
  }
}

inline PADStatus Pad(u16 buttons, int x = 0, int y = 0, int cx = 0, int cy = 0) {
  return testsupport::PadState(buttons, x, y, cx, cy);
}

// Every pad at rest from now on; the script's fields count from now.
inline void RestAllPads() {
  SdkPadScriptClear();
  for (int p = 0; p < 4; ++p) SdkPadScriptSetPad(0, p, Pad(0));
}

// From the next field on, the pad holds this state.
inline void Hold(int pad, const PADStatus& s) { SdkPadScriptSetPad(SdkPadScriptFrame() + 1, pad, s); }

// One game frame: the next field, the engine's read, then every slot's move
// (which updates the controllers first).
inline void Frame(float dt = kFrame) {
  u32 next = SdkPadScriptFrame() + 1;
  while (SdkPadScriptFrame() < next) VIWaitForRetrace();
  JUX::_ReadControllers();
  CL_ViewportManager->Move(dt);
}
inline void Frames(int n) {
  for (int i = 0; i < n; ++i) Frame();
}

// One frame with the pad in that state, then one at rest.
inline void Tap(int pad, const PADStatus& s) {
  Hold(pad, s);
  Frame();
  Hold(pad, Pad(0));
  Frame();
}
inline void Right(int pad = 0) { Tap(pad, Pad(0, 110, 0)); }
inline void Left(int pad = 0) { Tap(pad, Pad(0, -110, 0)); }
inline void Down(int pad = 0) { Tap(pad, Pad(0, 0, -110)); }
inline void Up(int pad = 0) { Tap(pad, Pad(0, 0, 110)); }
inline void Press(u16 button, int pad = 0) { Tap(pad, Pad(button)); }

// Voices now playing the common sound archive's member.
inline int Playing(BCOMMONA member) {
  auto* s = static_cast<JUX::AUDIOSAMPLE*>(JUX::GetVORLMember(BCommonA_Ptr, member));
  int n = 0;
  for (const JUX::SNDMIXVOICE& v : JUX::SndMixVoice)
    if (s && v.State == JUX::SNDVOICE_PLAYING && v.Sample == s) ++n;
  return n;
}

}  // namespace settingstest
