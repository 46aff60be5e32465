// The host's audio device for the desktop: SDL2 at 32 kHz pulling the audio
// interface's buffers from its own thread, which counts as interrupt level.
// Without a device the game plays on silently: the audio interface then runs
// its buffer clock on a timer instead (Sdk/ai.cpp).
#include <SDL.h>
#include <dlfcn.h>

#include <cstdio>

#include "Sdk/platform.h"
#include "Sdk/types.h"

namespace {
void (*gPull)(s16* out, int frames) = nullptr;
int gChannels = 2;
bool gTried = false;

void Callback(void*, Uint8* stream, int len) {
  SdkHostScope host;
  gPull(reinterpret_cast<s16*>(stream), len / (2 * gChannels));
}

// ALSA writes its own complaints to the terminal (a machine without a sound
// card gets a screenful as SDL looks for a device) unless it is given an
// error handler. SDL loads the library itself; loading it first gives both
// the same library, whose handler then drops them for the whole run.
void QuietAlsa(const char*, int, const char*, int, const char*, ...) {}

void KeepAlsaQuiet() {
  void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
  if (!alsa) return;
  using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
  using SetHandler = int (*)(Handler);
  if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) set(QuietAlsa);
  // Kept loaded: the handler must outlive every use SDL makes of the library.
}

bool NoDevice() {
  std::fprintf(stderr, "zorvel: no sound device (%s); the game plays on without sound\n", SDL_GetError());
  return false;
}
}  // namespace

bool SdkDesktopAudioOpen(int channels, void (*pull)(s16* out, int frames)) {
  SdkHostScope host;
  // A device that could not be had is not asked for again (the interface
  // starts and stops its buffers more than once in a run).
  if (gTried) return false;
  gTried = true;
  KeepAlsaQuiet();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return NoDevice();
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
    NoDevice();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  SDL_PauseAudioDevice(dev, 0);
  return true;
}
