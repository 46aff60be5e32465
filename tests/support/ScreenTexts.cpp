/*
 * Finds the strings on the flat viewports by walking their node trees, then measures what each one
 * draws by rendering with it and without it and comparing the pixels. Draw makes the pictures,
 * InkAgainst turns a pair of them into an Ink, and TextCollisions compares the inks. Render flags
 * and 3D roots are changed only around a render and put back afterwards. The picture with the
 * nodes has to be taken before they are hidden, and nothing may move between the two, or the
 * movement would count as ink.
 */
#include "tests/support/ScreenTexts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <sstream>

#include "CommonLib/CL_ButtonHelp.h"
#include "CommonLib/CL_FontManager.h"
#include "Sdk/gx_debug.h"
#include "Vorl3d/Vorl3d/Display.h"
#include "Vorl3d/Vorl3d/Font.h"
#include "Vorl3d/Vorl3d/Viewport.h"

namespace testsupport {

void PixelBox::Add(int x, int y) {
  // An empty box has no corner to keep: taking the minimum against the default left of 0 would
  // stretch a first point at x = 100 back to the screen's edge.
  if (Empty()) {
    left = right = x;
    top = bottom = y;
    return;
  }
  left = std::min(left, x);
  right = std::max(right, x);
  top = std::min(top, y);
  bottom = std::max(bottom, y);
}

void PixelBox::Add(const PixelBox& o) {
  if (o.Empty()) return;
  Add(o.left, o.top);
  Add(o.right, o.bottom);
}

std::ostream& operator<<(std::ostream& out, const PixelBox& b) {
  if (b.Empty()) return out << "(nothing)";
  return out << "(" << b.left << "," << b.top << ")-(" << b.right << "," << b.bottom << ")";
}

std::string PrintedText(const char* text) {
  std::string out;
  for (const char* p = text; p && *p; ++p) {
    if (static_cast<unsigned char>(*p) == JUX::kTextCodeByte) {
      if (p[1] == '<') {
        const char* close = std::strchr(p + 1, '>');
        // A code left open swallows the rest of the string. A code byte without '<' drops only
        // itself, so the character after it is still printed.
        if (!close) break;
        p = close;
      }
      continue;
    }
    out += static_cast<unsigned char>(*p) == JUX::kTextLineEnd ? ' ' : *p;
  }
  const size_t a = out.find_first_not_of(' '), b = out.find_last_not_of(' ');
  return a == std::string::npos ? std::string() : out.substr(a, b - a + 1);
}

namespace {

void Collect(JUX::NODE* node, std::vector<ShownText>& out) {
  for (; node; node = node->Sibling()) {
    if (!node->GetRender()) continue;
    if (auto* hint = dynamic_cast<CL_BUTTONHELP*>(node)) {
      const std::string says = PrintedText(hint->fsCaption->GetText());
      if (!says.empty()) out.push_back({hint, "[" + PrintedText(hint->fsButton->GetText()) + "] " + says});
      // The hint's subtree is not walked, so strings below it are not listed a second time.
      continue;
    }
    if (auto* text = dynamic_cast<JUX::FONTSTRING*>(node)) {
      const std::string says = PrintedText(text->GetText());
      if (!says.empty()) out.push_back({text, says});
    }
    Collect(node->Child(), out);
  }
}

struct Picture {
  std::vector<u8> rgba;
  int width = 0, height = 0;
};

// The flat viewports alone, over black: the texts and the flat art are theirs,
// and the 3D scenes below (a board, a loaded minigame) cost a picture each.
Picture Draw() {
  std::vector<std::pair<JUX::VIEWPORT*, JUX::NODE*>> scenes;
  for (JUX::VIEWPORT* v : JUX::gDISPLAY.Viewport) {
    if (!v || !(v->Flags & JUX::VIEWPORT_ENABLED)) continue;
    v->Clear(JUX::VIEWPORT_CLEARCOLOR | JUX::VIEWPORT_CLEARDEPTH, JUX::VECTOR4(0, 0, 0, 1));
    if (!(v->Flags & JUX::VIEWPORT_ORTHO) && v->Root) {
      scenes.push_back({v, v->Root});
      v->Root = nullptr;
    }
  }
  JUX::gDISPLAY.RenderViewports();
  // Put back before anything else runs, or the 3D viewports would stay without their scenes.
  for (auto& [v, root] : scenes) v->Root = root;
  Picture p;
  p.width = 640, p.height = 480;
  p.rgba.assign(static_cast<size_t>(p.width) * p.height * 4, 0);
  const bool drawn = GXDebugReadFrame(p.rgba.data());
  EXPECT_TRUE(drawn) << "a picture needs the OpenGL renderer";
  // An empty picture makes InkAgainst return an empty ink, so after a failed read no missing
  // pixels are compared.
  if (!drawn) p.rgba.clear();
  return p;
}

}  // namespace

std::vector<ShownText> ShownTexts() {
  std::vector<ShownText> out;
  for (JUX::VIEWPORT* v : JUX::gDISPLAY.Viewport) {
    if (!v || !(v->Flags & JUX::VIEWPORT_ENABLED) || !(v->Flags & JUX::VIEWPORT_ORTHO) || !v->Root) continue;
    if (!v->Root->GetRender()) continue;
    Collect(v->Root->Child(), out);
  }
  return out;
}

namespace {
// The ink of the nodes against the picture drawn with them.
Ink InkAgainst(const Picture& with, const std::vector<JUX::NODE*>& nodes) {
  Ink ink;
  std::vector<JUX::NODE*> shown;
  // Only nodes shown now are hidden, so setting the flag back to 1 cannot reveal one that was
  // hidden before.
  for (JUX::NODE* n : nodes)
    if (n && n->GetRender()) shown.push_back(n);
  if (shown.empty()) return ink;
  for (JUX::NODE* n : shown) n->SetRender(0);
  const Picture without = Draw();
  for (JUX::NODE* n : shown) n->SetRender(1);
  if (with.rgba.size() != without.rgba.size() || with.rgba.empty()) return ink;
  ink.width = with.width;
  ink.height = with.height;
  ink.mask.assign(static_cast<size_t>(with.width) * with.height, 0);
  std::vector<PixelBox> rows(with.height);
  for (int y = 0; y < with.height; ++y)
    for (int x = 0; x < with.width; ++x) {
      const size_t i = (static_cast<size_t>(y) * with.width + x) * 4;
      int d = 0;
      // Summed over the three colour channels: 16 on each gives 48 and is ignored, 17 on each
      // gives 51 and counts.
      for (int c = 0; c < 3; ++c) d += std::abs(with.rgba[i + c] - without.rgba[i + c]);
      // Faint blending differences are not ink.
      if (d > 48) {
        rows[y].Add(x, y);
        ink.mask[static_cast<size_t>(y) * with.width + x] = 1;
      }
    }
  PixelBox line;
  for (int y = 0; y < with.height; ++y) {
    // A row without ink ends a band: ink in rows 10 to 18 and 24 to 32 gives two lines.
    if (rows[y].Empty()) {
      if (!line.Empty()) ink.lines.push_back(line);
      line = PixelBox();
      continue;
    }
    line.Add(rows[y]);
    ink.box.Add(rows[y]);
  }
  // A band that reaches the bottom row has no blank row after it to end it.
  if (!line.Empty()) ink.lines.push_back(line);
  return ink;
}
}  // namespace

Ink InkOf(JUX::NODE* node) { return InkOf(std::vector<JUX::NODE*>{node}); }

Ink InkOf(const std::vector<JUX::NODE*>& nodes) { return InkAgainst(Draw(), nodes); }

// Sharing one picture works because InkAgainst shows its nodes again before the next group is
// measured.
std::vector<Ink> InksOf(const std::vector<std::vector<JUX::NODE*>>& groups) {
  const Picture with = Draw();
  std::vector<Ink> out;
  for (const auto& g : groups) out.push_back(InkAgainst(with, g));
  return out;
}

bool Ink::Touches(const Ink& other, int reach) const {
  // A cheap rejection before the pixel search. With a reach of 2, widening turns the empty box
  // (0,0)-(-1,-1) into (-2,-2)-(1,1), which can overlap, but At is false everywhere in an empty
  // ink, so the answer is still false.
  if (!box.Overlaps(PixelBox{other.box.left - reach, other.box.top - reach, other.box.right + reach,
                             other.box.bottom + reach}))
    return false;
  for (int y = box.top; y <= box.bottom; ++y)
    for (int x = box.left; x <= box.right; ++x) {
      if (!At(x, y)) continue;
      // The reach is a square: with 2, a pixel two across and two down still touches.
      for (int dy = -reach; dy <= reach; ++dy)
        for (int dx = -reach; dx <= reach; ++dx)
          if (other.At(x + dx, y + dy)) return true;
    }
  return false;
}

namespace {
// The top node counts as held by itself. The tree must not be null, which TextCollisions checks
// first.
bool Holds(const JUX::NODE* tree, const JUX::NODE* node) {
  if (tree == node) return true;
  for (const JUX::NODE* c = tree->Child(); c; c = c->Sibling())
    if (Holds(c, node)) return true;
  return false;
}
}  // namespace

std::vector<std::string> TextCollisions(const std::vector<std::pair<std::string, JUX::NODE*>>& art) {
  const std::vector<ShownText> texts = ShownTexts();
  std::vector<Ink> inks, artInks;
  const Picture with = Draw();
  for (const ShownText& t : texts) inks.push_back(InkAgainst(with, {t.node}));
  // A null or hidden piece still gets an entry, an empty ink, which keeps artInks in step with
  // art.
  for (const auto& a : art) artInks.push_back(InkAgainst(with, {a.second}));
  std::vector<std::string> out;
  for (size_t i = 0; i < texts.size(); ++i) {
    for (size_t j = i + 1; j < texts.size(); ++j) {
      // Lines are compared, not whole boxes: a long line above a short one leaves a blank corner
      // where another text may stand.
      const bool hit = std::any_of(inks[i].lines.begin(), inks[i].lines.end(), [&](const PixelBox& p) {
        return std::any_of(inks[j].lines.begin(), inks[j].lines.end(), [&](const PixelBox& q) { return p.Overlaps(q); });
      });
      if (!hit) continue;
      std::ostringstream s;
      s << "\"" << texts[i].says << "\" " << inks[i].box << " and \"" << texts[j].says << "\" " << inks[j].box;
      out.push_back(s.str());
    }
    for (size_t k = 0; k < art.size(); ++k) {
      // A text the art itself holds is a part of it.
      if (!art[k].second || Holds(art[k].second, texts[i].node)) continue;
      if (!inks[i].Touches(artInks[k], 2)) continue;
      std::ostringstream s;
      s << "\"" << texts[i].says << "\" " << inks[i].box << " runs into " << art[k].first << " " << artInks[k].box;
      out.push_back(s.str());
    }
  }
  return out;
}

}  // namespace testsupport
