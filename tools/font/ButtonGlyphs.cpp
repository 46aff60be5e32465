// The controller's buttons as glyphs of a button font. A text names a button
// by a capital letter in a button font; each letter draws that button's own
// shape with its name cut out, so that a hint or a page reads as the pad looks:
// round A, B, X and Y, the L and R triggers, the oblong Z, the START button,
// the control stick (alone, or with the two ways it is pushed), the C stick,
// the direction pad and the memory card's save icon.
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "tools/font/GlyphCell.h"

namespace fnt {

namespace {

// What each letter draws.
enum class Kind { Round, Trigger, Oblong, Start, Stick, StickLeftRight, StickUpDown, CStick, DirectionPad, Card };

struct Button {
  char letter;
  Kind kind;
  const char* name;  // cut out of the shape; empty for none
};

constexpr Button kButtons[] = {
    {'A', Kind::Round, "A"},        {'B', Kind::Round, "B"},     {'C', Kind::Round, "Y"},
    {'D', Kind::Round, "X"},        {'E', Kind::Trigger, "L"},   {'F', Kind::Card, ""},
    {'G', Kind::Trigger, "R"},      {'H', Kind::Oblong, "Z"},    {'I', Kind::Stick, ""},
    {'K', Kind::CStick, "C"},       {'L', Kind::StickLeftRight, ""}, {'M', Kind::StickUpDown, ""},
    {'N', Kind::Start, "START"},    {'O', Kind::Start, "START"}, {'Z', Kind::DirectionPad, ""},
};

using Inside = std::function<bool(float x, float y)>;

// A coverage canvas a line high: shapes are added or cut with four by four
// samples a pixel, so that their edges are smooth.
struct Canvas {
  int w, h;
  std::vector<float> a;
  Canvas(int width, int height) : w(width), h(height), a(static_cast<size_t>(width) * height, 0.0f) {}

  float Cover(const Inside& in, int x, int y) const {
    int n = 0;
    for (int sy = 0; sy < 4; ++sy)
      for (int sx = 0; sx < 4; ++sx) n += in(x + (sx + 0.5f) / 4.0f, y + (sy + 0.5f) / 4.0f);
    return n / 16.0f;
  }
  void Add(const Inside& in) {
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) a[y * w + x] = std::max(a[y * w + x], Cover(in, x, y));
  }
  void Cut(const Inside& in) {
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) a[y * w + x] *= 1.0f - Cover(in, x, y);
  }
  // A word at pixel size px, its ink centred on (cx, cy), cut out.
  void CutWord(FT_Face face, const std::string& word, int px, float cx, float cy) {
    if (word.empty()) return;
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(px));
    // The word laid out on a baseline, in a scratch bitmap of its own.
    const int sw = px * static_cast<int>(word.size()) + 2 * px, sh = 2 * px, base = px + px / 2;
    std::vector<float> s(static_cast<size_t>(sw) * sh, 0.0f);
    int pen = px / 2;
    for (char ch : word) {
      if (FT_Load_Char(face, static_cast<unsigned char>(ch), FT_LOAD_RENDER)) continue;
      const FT_GlyphSlot g = face->glyph;
      const FT_Bitmap& b = g->bitmap;
      for (unsigned y = 0; y < b.rows; ++y)
        for (unsigned x = 0; x < b.width; ++x) {
          const int X = pen + g->bitmap_left + static_cast<int>(x), Y = base - g->bitmap_top + static_cast<int>(y);
          if (X >= 0 && Y >= 0 && X < sw && Y < sh)
            s[Y * sw + X] = std::max(s[Y * sw + X], b.buffer[y * b.pitch + x] / 255.0f);
        }
      pen += static_cast<int>(g->advance.x >> 6);
    }
    int x0 = sw, x1 = -1, y0 = sh, y1 = -1;
    for (int y = 0; y < sh; ++y)
      for (int x = 0; x < sw; ++x)
        if (s[y * sw + x] > 0.0f) {
          x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
        }
    if (x1 < 0) return;
    const int dx = static_cast<int>(std::lround(cx - (x0 + x1 + 1) / 2.0f));
    const int dy = static_cast<int>(std::lround(cy - (y0 + y1 + 1) / 2.0f));
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const int X = x - dx, Y = y - dy;
        if (X >= 0 && Y >= 0 && X < sw && Y < sh) a[y * w + x] *= 1.0f - s[Y * sw + X];
      }
  }
  // The width a word takes at pixel size px.
  static int WordWidth(FT_Face face, const std::string& word, int px) {
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(px));
    int pen = 0;
    for (char ch : word)
      if (!FT_Load_Char(face, static_cast<unsigned char>(ch), FT_LOAD_DEFAULT)) pen += static_cast<int>(face->glyph->advance.x >> 6);
    return pen;
  }
};

Inside Disc(float cx, float cy, float r) {
  return [=](float x, float y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r; };
}

// A box whose top corners are rounded by rt and bottom ones by rb.
Inside RoundBox(float x0, float y0, float x1, float y1, float rt, float rb) {
  return [=](float x, float y) {
    if (x < x0 || x > x1 || y < y0 || y > y1) return false;
    const float r = y < (y0 + y1) / 2 ? rt : rb;
    const float cy = y < (y0 + y1) / 2 ? y0 + r : y1 - r;
    const float cx = x < x0 + r ? x0 + r : (x > x1 - r ? x1 - r : x);
    if ((y < (y0 + y1) / 2 && y >= cy) || (y >= (y0 + y1) / 2 && y <= cy)) return true;
    return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
  };
}

// A regular octagon, flat sides up and down, its sides r from its centre.
Inside Octagon(float cx, float cy, float r) {
  return [=](float x, float y) {
    const float ax = std::fabs(x - cx), ay = std::fabs(y - cy);
    return std::max({ax, ay, (ax + ay) / std::sqrt(2.0f)}) <= r;
  };
}

Inside Triangle(float ax, float ay, float bx, float by, float cx, float cy) {
  return [=](float x, float y) {
    auto side = [](float px, float py, float qx, float qy, float x_, float y_) {
      return (qx - px) * (y_ - py) - (qy - py) * (x_ - px);
    };
    const float d1 = side(ax, ay, bx, by, x, y), d2 = side(bx, by, cx, cy, x, y), d3 = side(cx, cy, ax, ay, x, y);
    return (d1 >= 0 && d2 >= 0 && d3 >= 0) || (d1 <= 0 && d2 <= 0 && d3 <= 0);
  };
}

// The stick's gate, an octagonal rim round the knob's travel.
void Gate(Canvas& c, float cx, float cy, float r, float rim) {
  c.Add(Octagon(cx, cy, r));
  c.Cut(Octagon(cx, cy, r - rim));
}

}  // namespace

bool ButtonGlyph(FT_Face face, unsigned c, int px, int lineHeight, Cell* cell) {
  const Button* button = nullptr;
  for (const Button& b : kButtons)
    if (static_cast<unsigned>(b.letter) == c) button = &b;
  if (!button) return false;
  const float L = static_cast<float>(lineHeight), d = L - 2.0f, cy = L / 2.0f;
  const float rim = std::max(2.0f, std::round(d * 0.09f));
  // The cell's width by the shape.
  int w = static_cast<int>(d);
  // START's pill stays within the width a hint leaves between its glyph's
  // centre and its caption, so its name is set small and its ends kept short.
  const int startPx = std::max(6, static_cast<int>(std::lround(px * 0.31f)));
  const int startH = static_cast<int>(std::lround(d * 0.44f));
  switch (button->kind) {
    case Kind::Trigger: w = static_cast<int>(std::lround(d * 1.5f)); break;
    case Kind::Oblong: w = static_cast<int>(std::lround(d * 1.35f)); break;
    case Kind::Start: w = Canvas::WordWidth(face, button->name, startPx) + startH / 4; break;
    case Kind::StickLeftRight: w = static_cast<int>(std::lround(d * 1.6f)); break;
    case Kind::Card: w = static_cast<int>(std::lround(d * 0.75f)); break;
    default: break;
  }
  Canvas k(w, lineHeight);
  const float W = static_cast<float>(w), cx = W / 2.0f;
  switch (button->kind) {
    case Kind::Round:
      k.Add(Disc(cx, cy, d / 2));
      k.CutWord(face, button->name, px, cx, cy);
      break;
    case Kind::Trigger: {
      // A shoulder trigger: a low tab, its top rounded, its foot square.
      const float h = std::round(d * 0.78f);
      k.Add(RoundBox(0, cy - h / 2, W, cy + h / 2, h * 0.5f, 2.0f));
      k.CutWord(face, button->name, static_cast<int>(std::lround(px * 0.8f)), cx, cy + 1);
      break;
    }
    case Kind::Oblong: {
      const float h = std::round(d * 0.62f);
      k.Add(RoundBox(0, cy - h / 2, W, cy + h / 2, h / 2, h / 2));
      k.CutWord(face, button->name, static_cast<int>(std::lround(px * 0.62f)), cx, cy);
      break;
    }
    case Kind::Start: {
      const float h = static_cast<float>(startH);
      k.Add(RoundBox(0, cy - h / 2, W, cy + h / 2, h / 2, h / 2));
      k.CutWord(face, button->name, startPx, cx, cy);
      break;
    }
    case Kind::Stick:
      Gate(k, cx, cy, d / 2, rim);
      k.Add(Disc(cx, cy, d * 0.26f));
      break;
    case Kind::CStick:
      Gate(k, cx, cy, d / 2, rim);
      k.Add(Disc(cx, cy, d * 0.33f));
      k.CutWord(face, button->name, static_cast<int>(std::lround(px * 0.6f)), cx, cy);
      break;
    case Kind::StickLeftRight: {
      // The knob between the two ways it is pushed.
      const float r = d * 0.3f, a = d * 0.3f;
      k.Add(Disc(cx, cy, r));
      k.Add(Triangle(0, cy, a, cy - a, a, cy + a));
      k.Add(Triangle(W, cy, W - a, cy - a, W - a, cy + a));
      break;
    }
    case Kind::StickUpDown: {
      const float r = d * 0.2f, a = d * 0.26f, top = cy - d / 2, foot = cy + d / 2;
      k.Add(Disc(cx, cy, r));
      k.Add(Triangle(cx, top, cx - a, top + a, cx + a, top + a));
      k.Add(Triangle(cx, foot, cx - a, foot - a, cx + a, foot - a));
      break;
    }
    case Kind::DirectionPad: {
      // A cross, an arrow cut into the end of each arm.
      const float arm = std::round(d * 0.36f) / 2, x0 = cx - d / 2, x1 = cx + d / 2, y0 = cy - d / 2, y1 = cy + d / 2;
      k.Add(RoundBox(cx - arm, y0, cx + arm, y1, 1.5f, 1.5f));
      k.Add(RoundBox(x0, cy - arm, x1, cy + arm, 1.5f, 1.5f));
      const float t = arm * 0.7f, e = rim;
      k.Cut(Triangle(cx, y0 + e, cx - t, y0 + e + t, cx + t, y0 + e + t));
      k.Cut(Triangle(cx, y1 - e, cx - t, y1 - e - t, cx + t, y1 - e - t));
      k.Cut(Triangle(x0 + e, cy, x0 + e + t, cy - t, x0 + e + t, cy + t));
      k.Cut(Triangle(x1 - e, cy, x1 - e - t, cy - t, x1 - e - t, cy + t));
      break;
    }
    case Kind::Card: {
      // The memory card: its top right corner clipped, a label cut into its
      // lower half and the contacts along its top.
      const float y0 = cy - d / 2, y1 = cy + d / 2, clip = W * 0.3f;
      k.Add([=](float x, float y) { return x >= 0 && x <= W && y >= y0 && y <= y1 && (W - x) + (y - y0) >= clip; });
      k.Cut(RoundBox(rim, cy, W - rim, y1 - rim, 1.0f, 1.0f));
      const float cw = std::max(1.5f, (W - clip - rim) / 5);
      for (int i = 0; i < 2; ++i) {
        const float x = rim + (2 * i + 0.5f) * cw;
        k.Cut(RoundBox(x, y0 + rim, x + cw, y0 + rim + d * 0.22f, 0.5f, 0.5f));
      }
      break;
    }
  }
  FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(px));
  cell->bitmap.w = w;
  cell->bitmap.h = lineHeight;
  cell->bitmap.a.resize(k.a.size());
  for (size_t i = 0; i < k.a.size(); ++i)
    cell->bitmap.a[i] = static_cast<uint8_t>(std::lround(255.0f * std::clamp(k.a[i], 0.0f, 1.0f)));
  cell->offset = 1;
  cell->advance = w + 2;
  return true;
}

}  // namespace fnt
