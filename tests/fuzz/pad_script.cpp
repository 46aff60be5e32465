// Pad scripts are files the user writes: any text gives a script or a message.
#include <cstddef>
#include <cstdint>
#include <string>

#include "Sdk/pad.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  char error[128];
  if (SdkPadScriptLoadText(text.c_str(), error, sizeof error)) {
    PADStatus status[PAD_MAX_CONTROLLERS];
    PADRead(status);
    OSGetResetButtonState();
    SdkPadInputMayChange();
    SdkCardFault fault;
    s32 bytes;
    while (SdkPadScriptTakeCardEvent(&fault, &bytes)) {
    }
  }
  return 0;
}
