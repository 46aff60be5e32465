/*
 * After each frame, compares the loop's frame count with the listed numbers and writes a picture
 * on a match.
 */
#include "Main/Screenshots.h"

#include <cstdlib>
#include <cstring>

#include "Main/CommandLine.h"
#include "Main/ZorvelsMain.h"
#include "Sdk/gx_present.h"

std::string Screenshots_PathFor(const char* file, long frame) {
  std::string path = file ? file : "";
  const std::string ext = ".png";
  std::string stem = path;
  // "out.png" at frame 120 gives "out-120.png"; a name without the ending gets it added.
  if (stem.size() >= ext.size() && stem.compare(stem.size() - ext.size(), ext.size(), ext) == 0)
    stem.resize(stem.size() - ext.size());
  return stem + "-" + std::to_string(frame) + ext;
}

void Screenshots_AtFrame() {
  const ZorvelOptions& o = GetZorvelOptions();
  if (!o.screenshotsAt || !o.screenshot || !ZorvelMain) return;
  const long now = ZorvelMain->FramesRun;
  for (const char* c = o.screenshotsAt; *c;) {
    char* end = nullptr;
    const long at = std::strtol(c, &end, 10);
    // No digits were read, so c could not advance; stopping prevents an endless loop.
    if (end == c) break;
    if (at == now) SdkWriteScreenshotTo(Screenshots_PathFor(o.screenshot, now).c_str());
    c = *end == ',' ? end + 1 : end;
  }
}
