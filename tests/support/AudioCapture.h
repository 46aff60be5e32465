// The audio played, captured while one of these lives: a test program
// captures nothing unless a test reads it, since the capture of a long run
// grows by 128 KiB a second of game.
#pragma once
#include "Sdk/ai.h"

namespace testsupport {

class AudioCapture {
 public:
  AudioCapture() {
    SdkAudioCaptureClear();
    SdkAudioSetCaptureEnabled(true);
  }
  ~AudioCapture() {
    SdkAudioSetCaptureEnabled(false);
    SdkAudioCaptureClear();
  }
  AudioCapture(const AudioCapture&) = delete;
  AudioCapture& operator=(const AudioCapture&) = delete;
};

}  // namespace testsupport
