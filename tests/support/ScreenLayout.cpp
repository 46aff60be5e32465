#include "tests/support/ScreenLayout.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <sstream>

#include <png.h>

#include "Sdk/gx_debug.h"
#include "Vorl3d/Vorl3d/Display.h"
#include "Vorl3d/Vorl3d/Font.h"
#include "Vorl3d/Vorl3d/Material.h"
#include "Vorl3d/Vorl3d/Mesh.h"
#include "tests/support/DrawList.h"

namespace testsupport {

namespace {

constexpr int kW = 640, kH = 480;
// A pixel is ink where it differs this much from the blank screen (the sum of
// the three channels' differences): anti-aliased fringes fainter than that are
// not counted.
constexpr int kInk = 90;
// Widget pixels a text's box may hold before it counts as lying over one:
// the fringes of a neighbour that only touches it.
constexpr int kWidgetPixelsAllowed = 4;

using Frame = std::vector<u8>;

Frame Draw() {
  JUX::gDISPLAY.RenderViewports();
  Frame f(static_cast<size_t>(kW) * kH * 4, 0);
  GXDebugReadFrame(f.data());
  return f;
}

bool IsInk(const Frame& f, const Frame& blank, int i) {
  int d = 0;
  for (int c = 0; c < 3; ++c) d += std::abs(f[i * 4 + c] - blank[i * 4 + c]);
  return d >= kInk;
}

}  // namespace

ScreenLayout ReadScreenLayout(const std::vector<JUX::NODE*>& backdrop) {
  ScreenLayout out;
  std::set<JUX::NODE*> behind;
  for (JUX::NODE* b : backdrop)
    for (JUX::NODE* n : Subtree(b)) behind.insert(n);
  std::vector<JUX::FONTSTRING*> texts;
  std::vector<JUX::NODE*> widgets;
  std::set<JUX::NODE*> seen;
  for (const DrawnNode& d : DrawList()) {
    if (!seen.insert(d.node).second) continue;
    if (auto* s = dynamic_cast<JUX::FONTSTRING*>(d.node)) {
      if (!PrintedText(s->GetText()).empty()) texts.push_back(s);
    } else if (dynamic_cast<JUX::MESH*>(d.node)) {
      if (!behind.count(d.node)) widgets.push_back(d.node);
    }
  }
  auto show = [](const auto& nodes, int on) {
    for (JUX::NODE* n : nodes) n->SetRender(on);
  };
  // 1. Nothing but the backdrop (which hides whatever lies behind it).
  show(texts, 0);
  show(widgets, 0);
  const Frame blank = Draw();
  // 2. The widgets together.
  show(widgets, 1);
  const Frame all = Draw();
  show(widgets, 0);
  std::vector<u8> widgetInk(static_cast<size_t>(kW) * kH);
  for (int i = 0; i < kW * kH; ++i) widgetInk[i] = IsInk(all, blank, i);
  // LAYOUT_DUMP=file.png keeps the widgets' pass, for a person finding out
  // what lies under a text.
  if (const char* dump = std::getenv("LAYOUT_DUMP")) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = kW;
    image.height = kH;
    image.format = PNG_FORMAT_RGBA;
    png_image_write_to_file(&image, dump, 0, all.data(), 0, nullptr);
  }
  // 3. Each text alone.
  for (JUX::FONTSTRING* s : texts) {
    s->SetRender(1);
    const Frame f = Draw();
    s->SetRender(0);
    PixelBox box;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x)
        if (IsInk(f, blank, y * kW + x)) box.Add(x, y);
    if (!box.Empty()) out.texts.push_back({PrintedText(s->GetText()), box});
  }
  show(texts, 1);
  show(widgets, 1);

  auto where = [](const PixelBox& b) {
    std::ostringstream s;
    s << " " << b;
    return s.str();
  };
  for (size_t i = 0; i < out.texts.size(); ++i) {
    const DrawnText& a = out.texts[i];
    for (size_t j = i + 1; j < out.texts.size(); ++j)
      if (a.box.Overlaps(out.texts[j].box))
        out.faults.push_back("\"" + a.text + "\"" + where(a.box) + " overlaps \"" + out.texts[j].text + "\"" +
                             where(out.texts[j].box));
    int under = 0;
    for (int y = a.box.top; y <= a.box.bottom; ++y)
      for (int x = a.box.left; x <= a.box.right; ++x) under += widgetInk[y * kW + x];
    if (under > kWidgetPixelsAllowed)
      out.faults.push_back("\"" + a.text + "\"" + where(a.box) + " lies over " + std::to_string(under) +
                           " pixels of widgets");
  }
  return out;
}

std::vector<std::string> PlaceholdersDrawn() {
  std::vector<std::string> out;
  std::set<JUX::NODE*> seen;
  for (const DrawnNode& d : DrawList()) {
    auto* m = dynamic_cast<JUX::MESH*>(d.node);
    if (!m || !seen.insert(m).second || !m->Material || !m->Material->Name) continue;
    if (std::strstr(m->Material->Name, "Placeholder")) out.push_back(Describe(d) + " in " + m->Material->Name);
  }
  return out;
}

}  // namespace testsupport
