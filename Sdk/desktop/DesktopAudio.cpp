// The host's audio device for the desktop: SDL2 at 32 kHz pulling the audio
// interface's buffers from its own thread, which counts as interrupt level.
#include <SDL.h>

#include "Sdk/platform.h"
#include "Sdk/types.h"

namespace {
void (*gPull)(s16* out, int frames) = nullptr;
int gChannels = 2;

void Callback(void*, Uint8* stream, int len) {
  SdkHostScope host;
  gPull(reinterpret_cast<s16*>(stream), len / (2 * gChannels));
}
}  // namespace

bool SdkDesktopAudioOpen(int channels, void (*pull)(s16* out, int frames)) {
  SdkHostScope host;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  gPull = pull;
  gChannels = channels;
  SDL_AudioSpec want{};
  want.freq = 32000;
  want.format = AUDIO_S16SYS;
  want.channels = static_cast<Uint8>(channels);
  want.samples = 512;
  want.callback = Callback;
  SDL_AudioDeviceID dev = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
  if (!dev) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  SDL_PauseAudioDevice(dev, 0);
  return true;
}
