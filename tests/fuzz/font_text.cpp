// Font metrics and texts come from the disc: any metrics member and any text
// measure and draw without reading outside their buffers. The input is split
// at its first 0xFF byte: metrics before it, text after.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "Vorl3d/Vorl3d/Font.h"
#include "Vorl3d/Vorl3d/RenderGlobals.h"

namespace {
class Glyph : public JUX::NODE {
 public:
  void Render(unsigned int) override { ++draws; }
  int draws = 0;
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool started = [] {
    JUX::InitRenderStacks();
    JUX::PreAllocatePools();
    return true;
  }();
  (void)started;
  const uint8_t* split = static_cast<const uint8_t*>(std::memchr(data, 0xFF, size));
  const size_t infoSize = split ? static_cast<size_t>(split - data) : size;
  JUX::FONTDESC font(nullptr, 0, 0, 0);
  if (font.ReadInfo(data, static_cast<s32>(infoSize))) font.FontNode = new Glyph;
  font.SetBaseLine();
  // The text in a buffer of exactly its size, without a terminator.
  const size_t textSize = split ? size - infoSize - 1 : 0;
  char* text = new char[textSize ? textSize : 1];
  if (textSize) std::memcpy(text, split + 1, textSize);
  JUX::FONTSTRING s(&font, text, static_cast<int>(textSize), 0, 1.0f, -1.0f);
  for (int i = 1; i < JUX::kFontSlots; i += 2) s.SetFont(i, &font);
  s.SetColorScale(1, 1, 1, 1);
  s.SetJustify(JUX::JUSTIFY_CENTER, JUX::JUSTIFY_MIDDLE);
  float w, h, l, t, r, b;
  s.TextArea(w, h);
  s.TextExtents(l, t, r, b);
  if (textSize) {
    s.LineWidth(text);
    s.LineHeight(text);
    s.TextHeight(text);
  }
  s.Render(1);
  delete[] text;
  return 0;
}
