#include "Vorl3d/Vorl3d/Font.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "Vorl3d/Vorl3d/Hash.h"
#include "Vorl3d/Vorl3d/JUXFile.h"
#include "Vorl3d/Vorl3d/MaterialList.h"
#include "Vorl3d/Vorl3d/Mesh.h"
#include "Vorl3d/Vorl3d/Model.h"
#include "Vorl3d/Vorl3d/DrawQueue.h"
#include "Vorl3d/Vorl3d/GlyphPlaces.h"
#include "Vorl3d/Vorl3d/Object.h"
#include "Vorl3d/Vorl3d/RenderGlobals.h"
#include "Vorl3d/Vorl3d/Shader.h"
#include "Vorl3d/Vorl3d/VORLLib.h"
#include "Vorl3d/Vorl3d/Viewport.h"
#include "Sdk/mtx.h"

namespace JUX {

namespace {

// The metrics are the one little-endian member of the archives.
u32 LE32(const u8* p) {
  return static_cast<u32>(p[0]) | static_cast<u32>(p[1]) << 8 | static_cast<u32>(p[2]) << 16 |
         static_cast<u32>(p[3]) << 24;
}
u16 LE16(const u8* p) { return static_cast<u16>(p[0] | p[1] << 8); }
float LEF32(const u8* p) {
  const u32 v = LE32(p);
  float f;
  std::memcpy(&f, &v, sizeof f);
  return f;
}

// Whether the first layer of a font material is drawn one-sided or with depth
// writes is the model's business, not the font's: texts are flat overlays.
void PrepareFontMaterials(MATERIALLIST* list) {
  if (!list || !list->Material) return;
  for (u32 i = 0; i < list->NumMaterials; ++i) {
    MATERIAL& m = list->Material[i];
    if (m.NumLayers && m.Layer) m.Layer[0].Flags &= static_cast<u16>(~0x06);
  }
}

// A whole disc file into a new buffer; null when it cannot be read.
u8* ReadWholeFile(const char* path, s32* size) {
  JUXFILE f(4096);
  if (!f.Open(const_cast<char*>(path), const_cast<char*>("r"))) return nullptr;
  const s32 n = f.GetFileSize();
  if (n <= 0) return nullptr;
  u8* data = new u8[n];
  if (f.Read(data, n) != n) {
    delete[] data;
    return nullptr;
  }
  *size = n;
  return data;
}

// The glyph mesh of a plain model root (an OBJECT with nothing of its own to
// apply: no billboard, bone, colour, texture matrix or world matrix kept):
// after the first glyph, the others need only their world matrix.
const MESH* PlainGlyphMesh(const FONTDESC* f) {
  const NODE* root = f->FontNode;
  const NODE* child = root->Child();
  if (root->GetRTTI() != &OBJECT::m_RTTI || child->GetRTTI() != &MESH::m_RTTI || gOverrideShader) return nullptr;
  const OBJECT* o = static_cast<const OBJECT*>(root);
  if ((o->NodeFlags & (NODEFLAG_BILLBOARD | NODEFLAG_BONE | NODEFLAG_HIDDEN)) || (child->NodeFlags & NODEFLAG_HIDDEN))
    return nullptr;
  if (o->ColorScaleP || o->TextureMatrixP || o->WorldTransform) return nullptr;
  return static_cast<const MESH*>(child);
}

// The world matrix the root's own walk would give its mesh under the
// transform `top`: the product its push would make, taken without the push.
void GlyphWorld(const OBJECT* root, const MATRIX& top, MATRIX& w) {
  ElementProduct(w, root->Transform, top);
  w.SetTranslation(w * root->ObjTrans);
}

// A glyph model of one mesh, drawn straight away (not gathered into the
// viewport's queues), can have its glyphs drawn together.
bool GlyphsBatch(const FONTDESC* f) {
  if (gRenderPass != 2 || !f || !f->FontNode) return false;
  const NODE* child = f->FontNode->Child();
  return DynamicCast<OBJECT>(f->FontNode) && child && !child->Sibling() && !child->Child() &&
         DynamicCast<MESH>(const_cast<NODE*>(child));
}

}  // namespace

// ---- Fonts ----

namespace {
u32 sFontSerial = 0;
u32 sMeasureSerial = 0;
u32 NextFontSerial() {
  // Zero names no font.
  if (++sFontSerial == 0) ++sFontSerial;
  return sFontSerial;
}
}  // namespace

void FONTDESC::Clear() {
  FontName[0] = 0;
  FontNode = nullptr;
  FontMaterial = nullptr;
  BaseLine = 0;
  Version = FontEffectiveHeight = TexWidth = TexHeight = TexBPP = 0;
  StartGlyph = EndGlyph = 0;
  NumGlyphs = 0;
  GlyphData = nullptr;
  Serial = NextFontSerial();
}

FONTDESC::FONTDESC(VORLLib* lib, int materialId, int modelId, int infoId) {
  Clear();
  std::snprintf(FontName, sizeof FontName, "Font_%04x", materialId & 0xFFFF);
  FontMaterial = new MATERIALLIST(lib, materialId);
  PrepareFontMaterials(FontMaterial);
  FontNode = LoadModelFromVorl(lib, modelId, 0);
  int infoOk = 0;
  if (lib) {
    const u16 id = static_cast<u16>(infoId);
    if (const u8* info = static_cast<const u8*>(GetVORLMember(lib, id))) {
      if (info != VORL_STREAM_ADDRESS) infoOk = ReadInfo(info, MemberSize(lib, id));
      FreeVORLMember(lib, id);
    }
  }
  if (!infoOk && FontNode) {
    // A font without metrics has nothing to draw with.
    FontNode->Delete();
    FontNode = nullptr;
  }
  SetBaseLine();
}

FONTDESC::FONTDESC(const char* path) {
  Clear();
  if (!path) return;
  const char* slash = std::strrchr(path, '/');
  std::snprintf(FontName, sizeof FontName, "%s", slash ? slash + 1 : path);
  char name[256];
  const int folder = slash ? static_cast<int>(slash - path + 1) : 0;
  std::snprintf(name, sizeof name, "%.*stexture.dat", folder, path);
  FontMaterial = new MATERIALLIST(name);
  PrepareFontMaterials(FontMaterial);
  std::snprintf(name, sizeof name, "%s.dat", path);
  FontNode = LoadModel(name, 0);
  std::snprintf(name, sizeof name, "%s.abc", path);
  s32 size = 0;
  u8* info = ReadWholeFile(name, &size);
  const int infoOk = info ? ReadInfo(info, size) : 0;
  delete[] info;
  if (!infoOk && FontNode) {
    FontNode->Delete();
    FontNode = nullptr;
  }
  SetBaseLine();
}

FONTDESC::~FONTDESC() {
  delete[] GlyphData;
  GlyphData = nullptr;
  if (FontNode) FontNode->Delete();
  FontNode = nullptr;
  delete FontMaterial;
  FontMaterial = nullptr;
}

int FONTDESC::ReadInfo(const u8* data, s32 size) {
  Serial = NextFontSerial();
  delete[] GlyphData;
  GlyphData = nullptr;
  NumGlyphs = 0;
  if (!data || size < kFontInfoHeaderSize) return 0;
  Version = LE32(data);
  FontEffectiveHeight = LE32(data + 4);
  TexWidth = LE32(data + 8);
  TexHeight = LE32(data + 12);
  TexBPP = LE32(data + 16);
  StartGlyph = LE16(data + 20);
  EndGlyph = LE16(data + 22);
  const u32 count = LE32(data + 24);
  // The count comes from the data: it must fit in what the member holds.
  if (count > static_cast<u32>(size - kFontInfoHeaderSize) / kFontInfoGlyphSize) return 0;
  if (count) {
    GlyphData = new GLYPHDATA[count];
    const u8* g = data + kFontInfoHeaderSize;
    for (u32 i = 0; i < count; ++i, g += kFontInfoGlyphSize) {
      GLYPHDATA& d = GlyphData[i];
      d.left = LEF32(g);
      d.top = LEF32(g + 4);
      d.right = LEF32(g + 8);
      d.bottom = LEF32(g + 12);
      d.wOffset = static_cast<s16>(LE16(g + 16));
      d.wWidth = static_cast<s16>(LE16(g + 18));
      d.wAdvance = static_cast<s16>(LE16(g + 20));
      d.pad = 0;
    }
  }
  NumGlyphs = count;
  return 1;
}

void FONTDESC::SetBaseLine() {
  Serial = NextFontSerial();
  // A glyph model turned upside down by its root draws from the top line.
  const OBJECT* root = DynamicCast<OBJECT>(FontNode);
  BaseLine = root && root->Transform(1, 2) < 0.0f ? 0 : static_cast<int>(FontEffectiveHeight);
}

// ---- Text strings ----

const RTTI FONTSTRING::m_RTTI = {"FONTSTRING", &NODE::m_RTTI};

FONTSTRING::FONTSTRING(FONTDESC* font, char* buffer, int size, int flags, float charAdvance, float lineAdvance)
    : Flags(flags),
      TextBuffer(nullptr),
      TextBufferSize(0),
      FontNum(0),
      VerticalJustify(JUSTIFY_TOP),
      HorizontalJustify(JUSTIFY_LEFT),
      CharAdvanceDir(charAdvance),
      LineAdvanceDir(lineAdvance),
      ColorScaleP(nullptr),
      Transform(MATRIX::Identity()) {
  for (int i = 0; i < kFontSlots; ++i) {
    Font[i] = nullptr;
    GlyphOffset[i] = 0;
    Offset[i] = VECTOR2(0.0f, 0.0f);
    Scale[i] = VECTOR2(1.0f, 1.0f);
  }
  Font[0] = font;
  if (buffer) {
    TextBuffer = buffer;
    TextBufferSize = size > 0 ? size : 0;
    Flags |= FONTSTRINGFLAG_CALLERBUFFER;
  } else {
    Flags &= ~FONTSTRINGFLAG_CALLERBUFFER;
    if (size >= 1) {
      TextBuffer = new char[size];
      std::memset(TextBuffer, 0, static_cast<size_t>(size));
      TextBufferSize = size;
    }
  }
  NodeFlags |= 0x30000;
}

const RTTI* FONTSTRING::GetRTTI() const { return &m_RTTI; }

FONTSTRING::~FONTSTRING() {
  if (TextBuffer && !(Flags & FONTSTRINGFLAG_CALLERBUFFER)) delete[] TextBuffer;
  TextBuffer = nullptr;
  if (ColorScaleP) gVector4Mgr.Give(ColorScaleP);
  ColorScaleP = nullptr;
}

unsigned int FONTSTRING::Checksum(unsigned int Sum) const {
  return Adler32(Sum, reinterpret_cast<const unsigned char*>(this), static_cast<int>(sizeof *this));
}

void FONTSTRING::SetText(const char* text) {
  if (!TextBuffer || TextBufferSize < 1) return;
  if (!text) text = "";
  const size_t n = strnlen(text, static_cast<size_t>(TextBufferSize - 1));
  std::memmove(TextBuffer, text, n);
  TextBuffer[n] = 0;
}

int FONTSTRING::VPrintf(const char* format, va_list args) {
  if (!TextBuffer || TextBufferSize < 1 || !format) return -1;
  const int n = std::vsnprintf(TextBuffer, static_cast<size_t>(TextBufferSize), format, args);
  TextBuffer[TextBufferSize - 1] = 0;
  return n;
}

int FONTSTRING::Printf(const char* format, ...) {
  va_list args;
  va_start(args, format);
  const int n = VPrintf(format, args);
  va_end(args);
  return n;
}

int FONTSTRING::AppendPrintf(const char* format, ...) {
  if (!TextBuffer || TextBufferSize < 1 || !format) return -1;
  const size_t used = strnlen(TextBuffer, static_cast<size_t>(TextBufferSize - 1));
  va_list args;
  va_start(args, format);
  const int n = std::vsnprintf(TextBuffer + used, static_cast<size_t>(TextBufferSize) - used, format, args);
  va_end(args);
  TextBuffer[TextBufferSize - 1] = 0;
  return n;
}

void FONTSTRING::SetTextBuffer(char* buffer, int size, int notOwned) {
  if (TextBuffer && !(Flags & FONTSTRINGFLAG_CALLERBUFFER)) delete[] TextBuffer;
  TextBuffer = buffer;
  TextBufferSize = buffer && size > 0 ? size : 0;
  if (notOwned)
    Flags |= FONTSTRINGFLAG_CALLERBUFFER;
  else
    Flags &= ~FONTSTRINGFLAG_CALLERBUFFER;
}

void FONTSTRING::SetColorScale(float r, float g, float b, float a) {
  if (!ColorScaleP) ColorScaleP = gVector4Mgr.Take();
  if (ColorScaleP) *ColorScaleP = VECTOR4(r, g, b, a);
}

void FONTSTRING::SetColorScaleAlpha(float a) {
  if (!ColorScaleP) {
    SetColorScale(1.0f, 1.0f, 1.0f, a);
    return;
  }
  ColorScaleP->a = a;
}

VECTOR4 FONTSTRING::GetColorScale() const { return ColorScaleP ? *ColorScaleP : VECTOR4(1, 1, 1, 1); }
float FONTSTRING::GetColorScaleAlpha() const { return ColorScaleP ? ColorScaleP->a : 1.0f; }

// Texts are scanned up to their terminator and never past their buffer.
const unsigned char* FONTSTRING::EndOf(const char* p) const {
  if (TextBuffer && p >= TextBuffer && p < TextBuffer + TextBufferSize)
    return reinterpret_cast<const unsigned char*>(TextBuffer + TextBufferSize);
  return nullptr;  // not our buffer: the terminator alone ends it
}

void FONTSTRING::ParseFormatCode(unsigned char*& p, int render) {
  const unsigned char* q = p;
  ParseCode(q, EndOf(reinterpret_cast<const char*>(p)), render);
  p = const_cast<unsigned char*>(q);
}

void FONTSTRING::ParseCode(const unsigned char*& p, const unsigned char* end, int render) {
  if ((end && p >= end) || *p != '<') return;
  const unsigned char* close = p + 1;
  while ((!end || close < end) && *close && *close != '>') ++close;
  if ((end && close >= end) || *close != '>') {
    ++p;  // no closing bracket: the "<" alone is taken
    return;
  }
  char code[64];
  size_t n = static_cast<size_t>(close - (p + 1));
  if (n >= sizeof code) n = sizeof code - 1;
  std::memcpy(code, p + 1, n);
  code[n] = 0;
  p = close + 1;
  if (code[0] == 'C') {
    float r, g, b, a;
    if (std::sscanf(code + 1, "%f,%f,%f,%f", &r, &g, &b, &a) == 4 && render && ColorPushed &&
        !(Flags & FONTSTRINGFLAG_NOCOLORCODES)) {
      *gColorStack->Top() = ParentColor * VECTOR4(r, g, b, a);
    }
  } else if (code[0] == 'F') {
    if (code[1] >= '0' && code[1] <= '9') FontNum = code[1] - '0';
  }
}

const GLYPHDATA* FONTSTRING::Glyph(FONTDESC* f, unsigned int c, int measuring) const {
  if (!f || !f->GlyphData || f->NumGlyphs == 0) return nullptr;
  if (measuring && (c < f->StartGlyph || c > f->EndGlyph)) c = f->EndGlyph;
  const int slot = FontNum >= 0 && FontNum < kFontSlots ? FontNum : 0;
  // Characters below the first glyph wrap round as unsigned and take the last.
  u32 index = static_cast<u32>(c) - f->StartGlyph + static_cast<u32>(GlyphOffset[slot]);
  if (index >= f->NumGlyphs) index = f->NumGlyphs - 1;
  return &f->GlyphData[index];
}

float FONTSTRING::LineWidthFrom(const unsigned char* p, const unsigned char* end) {
  FONTDESC* f0 = Font[FontNum];
  if (!f0 || !f0->FontNode) return 0.0f;
  float w = 0.0f;
  while ((!end || p < end) && *p && *p != kTextLineEnd) {
    if (*p == kTextCodeByte) {
      ++p;
      if ((!end || p < end) && *p) ParseCode(p, end, 0);
      continue;
    }
    if (const GLYPHDATA* g = Glyph(Font[FontNum], *p, 1)) w += static_cast<float>(g->wOffset + g->wAdvance);
    ++p;
  }
  return w;
}

float FONTSTRING::LineWidth(const char* p) {
  if (!p) return 0.0f;
  const s32 saved = FontNum;
  const float w = LineWidthFrom(reinterpret_cast<const unsigned char*>(p), EndOf(p));
  FontNum = saved;
  return w;
}

float FONTSTRING::TextHeightFrom(const unsigned char* p, const unsigned char* end) {
  float total = 0.0f, m = 0.0f;
  bool lineStart = true;
  while ((!end || p < end) && *p) {
    FONTDESC* f = Font[FontNum];
    const float h = f ? static_cast<float>(f->FontEffectiveHeight) : 0.0f;
    if (h > m) m = h;
    if (lineStart) {
      total += m;
      m = 0.0f;
      lineStart = false;
    }
    if (*p == kTextCodeByte) {
      ++p;
      if ((!end || p < end) && *p) ParseCode(p, end, 0);
      continue;
    }
    if (*p == kTextLineEnd) lineStart = true;
    ++p;
  }
  return total;
}

float FONTSTRING::TextHeight(const char* p) {
  if (!p) return 0.0f;
  const s32 saved = FontNum;
  const float h = TextHeightFrom(reinterpret_cast<const unsigned char*>(p), EndOf(p));
  FontNum = saved;
  return h;
}

float FONTSTRING::LineHeight(const char* p) {
  // The tallest font used on the line from p.
  if (!p) return 0.0f;
  const s32 saved = FontNum;
  const unsigned char* q = reinterpret_cast<const unsigned char*>(p);
  const unsigned char* end = EndOf(p);
  float m = 0.0f;
  for (;;) {
    FONTDESC* f = Font[FontNum];
    const float h = f ? static_cast<float>(f->FontEffectiveHeight) : 0.0f;
    if (h > m) m = h;
    if ((end && q >= end) || !*q || *q == kTextLineEnd) break;
    if (*q == kTextCodeByte) {
      ++q;
      if ((!end || q < end) && *q) ParseCode(q, end, 0);
      continue;
    }
    ++q;
  }
  FontNum = saved;
  return m;
}

void FONTSTRING::TextArea(float& width, float& height) {
  width = height = 0.0f;
  if (!TextBuffer || TextBufferSize < 1) return;
  const s32 saved = FontNum;
  const unsigned char* p = reinterpret_cast<const unsigned char*>(TextBuffer);
  const unsigned char* end = p + TextBufferSize;
  height = TextHeightFrom(p, end);
  FontNum = saved;
  // Line by line: each line's width follows the font codes before it.
  while (p < end) {
    const s32 lineFont = FontNum;
    const float w = LineWidthFrom(p, end);
    FontNum = lineFont;
    if (w > width) width = w;
    while (p < end && *p && *p != kTextLineEnd) {
      if (*p == kTextCodeByte) {
        ++p;
        if (p < end && *p) ParseCode(p, end, 0);
        continue;
      }
      ++p;
    }
    if (p >= end || !*p) break;
    ++p;  // past the line end
  }
  FontNum = saved;
}

void FONTSTRING::TextExtents(float& left, float& top, float& right, float& bottom) {
  // The drawn area in the string's own frame, justification and advance
  // directions included.
  float w, h;
  TextArea(w, h);
  const float x0 = HorizontalJustify == JUSTIFY_CENTER ? -w / 2 : HorizontalJustify == JUSTIFY_RIGHT ? -w : 0.0f;
  const float y0 = VerticalJustify == JUSTIFY_MIDDLE ? -h / 2 : VerticalJustify == JUSTIFY_BOTTOM ? -h : 0.0f;
  left = x0 * CharAdvanceDir;
  right = (x0 + w) * CharAdvanceDir;
  top = y0 * LineAdvanceDir;
  bottom = (y0 + h) * LineAdvanceDir;
}

// Each slot's font as measuring sees it: which font, in which state, and
// whether it has a glyph model (a line measures nothing without one).
void FONTSTRING::FontKeys(u32* keys) const {
  for (int i = 0; i < kFontSlots; ++i) keys[i] = Font[i] ? Font[i]->Serial * 2u + (Font[i]->FontNode ? 1u : 0u) : 0u;
}

bool FONTSTRING::MeasuresHold(size_t length) const {
  if (!Measured.Valid || length != Measured.Length) return false;
  if (std::memcmp(Measured.Text, TextBuffer, length) != 0) return false;
  if (std::memcmp(Measured.GlyphOffset, GlyphOffset, sizeof GlyphOffset) != 0) return false;
  u32 keys[kFontSlots];
  FontKeys(keys);
  return std::memcmp(keys, Measured.FontKey, sizeof keys) == 0;
}

void FONTSTRING::Render(unsigned int rflags) {
  if ((NodeFlags & NODEFLAG_HIDDEN) || !TextBuffer || TextBufferSize < 1) return;
  if (!Font[0] || !Font[0]->FontNode) return;
  FontNum = 0;
  const unsigned char* p = reinterpret_cast<const unsigned char*>(TextBuffer);
  const unsigned char* const end = p + TextBufferSize;
  const size_t length = strnlen(TextBuffer, static_cast<size_t>(TextBufferSize));
  const bool measured = MeasuresHold(length);
  // Measures taken now are kept for the next time when they fit.
  const bool keep = !measured && length <= static_cast<size_t>(kMeasuredTextMax);
  if (keep) {
    Measured.Valid = false;
    Measured.NumLines = 0;
    if (++sMeasureSerial == 0) ++sMeasureSerial;
    Measured.Serial = sMeasureSerial;
    Measured.Length = static_cast<u16>(length);
    std::memcpy(Measured.Text, TextBuffer, length);
    FontKeys(Measured.FontKey);
    std::memcpy(Measured.GlyphOffset, GlyphOffset, sizeof GlyphOffset);
  }
  const float h = measured ? Measured.Height : TextHeightFrom(p, end);
  if (keep) Measured.Height = h;
  FontNum = 0;
  int line = 0;
  bool linesKept = keep;
  float y = VerticalJustify == JUSTIFY_MIDDLE ? -h / 2 : VerticalJustify == JUSTIFY_BOTTOM ? -h : 0.0f;

  gTransformStack->PushMultiply(Transform);
  ColorPushed = 0;
  if (ColorScaleP) {
    ParentColor = *gColorStack->Top();
    gColorStack->PushMultiply(*ColorScaleP);
    ColorPushed = 1;
  }

  // The places of the glyphs drawn the last time, when the layout is one
  // kept from before (a text just changed keeps its places from its next
  // draw on).
  GLYPHPLACEMENT placement;
  for (int i = 0; i < kFontSlots; ++i) {
    placement.offset[i] = Offset[i];
    placement.scale[i] = Scale[i];
  }
  placement.charAdvance = CharAdvanceDir;
  placement.lineAdvance = LineAdvanceDir;
  placement.horizontal = HorizontalJustify;
  placement.vertical = VerticalJustify;
  GLYPHPLACES* places = measured ? FindGlyphPlaces(this, PlacesHint, Measured.Serial, *gTransformStack->Top(),
                                                   *gTextureStack->Top(), placement)
                                 : nullptr;
  int glyphIndex = 0;

  float m = 0.0f;  // the tallest font so far: the line advance
  float x = 0.0f;
  const FONTDESC* batchFont = nullptr;  // the font whose glyphs are being gathered
  const MESH* batchMesh = nullptr;       // its mesh, when a plain one
  bool lineStart = true;
  while (p < end && *p) {
    if (lineStart) {
      float w;
      if (measured && line < Measured.NumLines) {
        w = Measured.LineWidth[line];
      } else {
        const s32 saved = FontNum;
        w = LineWidthFrom(p, end);
        FontNum = saved;
        if (linesKept && line < kMeasuredLinesMax) {
          Measured.LineWidth[line] = w;
          Measured.NumLines = static_cast<u8>(line + 1);
        } else {
          linesKept = false;
        }
      }
      ++line;
      x = HorizontalJustify == JUSTIFY_CENTER ? -w / 2 : HorizontalJustify == JUSTIFY_RIGHT ? -w : 0.0f;
      lineStart = false;
    }
    FONTDESC* f = Font[FontNum];
    if (f && static_cast<float>(f->FontEffectiveHeight) > m) m = static_cast<float>(f->FontEffectiveHeight);
    const unsigned char b = *p;
    if (b == kTextLineEnd) {
      y += m;
      lineStart = true;
      ++p;
      continue;
    }
    if (b == kTextCodeByte) {
      ++p;
      // A code may change the colour: the glyphs before it draw in theirs.
      FlushGlyphBatch();
      if (p < end && *p) ParseCode(p, end, 1);
      continue;
    }
    ++p;
    const GLYPHDATA* g = Glyph(f, b, 0);
    // A code that names an empty slot, or a font without glyphs, draws nothing.
    if (!g || !f->FontNode) continue;
    if (f != batchFont) {
      EndGlyphBatch();
      batchFont = nullptr;
      batchMesh = nullptr;
      if (GlyphsBatch(f)) {
        BeginGlyphBatch();
        batchFont = f;
        batchMesh = PlainGlyphMesh(f);
      }
    }
    const int slot = FontNum;
    const float glyphX = x;
    x += static_cast<float>(g->wOffset + g->wAdvance);
    // The glyph's place in the string's frame (its places kept from the
    // last time need none of it).
    auto glyphMatrix = [&] {
      MATRIX G = MATRIX::Identity();
      G(0, 0) = static_cast<float>(g->wWidth) * Scale[slot].x;
      G(1, 1) = static_cast<float>(f->FontEffectiveHeight) * Scale[slot].y;
      G.Translate(Offset[slot].x * CharAdvanceDir, (static_cast<float>(f->BaseLine) + Offset[slot].y) * LineAdvanceDir,
                  0.0f);
      G.Translate((glyphX + static_cast<float>(g->wOffset)) * CharAdvanceDir, y * LineAdvanceDir, 0.0f);
      return G;
    };

    const int index = glyphIndex++;
    // A glyph gathered into the batch needs only its world matrix: the
    // products of the glyph's and its root's pushes are taken without them.
    // One whose places and texture window are kept from the last time goes
    // into the batch as it did then, its texture matrix not even pushed.
    if (batchMesh && places && places->HoldsWindow(index, f) &&
        GatherGlyphInWindow(batchMesh, places->modelView[index], places->window[index])) {
      gWorldTransform = places->world[index];
      continue;
    }
    MATRIX T = MATRIX::Identity();
    T(0, 0) = g->right - g->left;
    T(1, 1) = g->bottom - g->top;
    T.SetTranslation(g->left, 1.0f - g->bottom, 0.0f);
    gTextureStack->PushMultiply(T);
    bool gathered = false;
    if (batchMesh && places && places->Holds(index, f)) {
      gathered = GatherGlyphWithModelView(batchMesh, places->modelView[index]);
      if (gathered) gWorldTransform = places->world[index];
    } else if (batchMesh) {
      MATRIX glyph, world;
      ElementProduct(glyph, glyphMatrix(), *gTransformStack->Top());
      GlyphWorld(static_cast<const OBJECT*>(f->FontNode), glyph, world);
      // The model view as the mesh's own set-up works it out.
      Mtx w, mv;
      world.TransposeToGpMat(w);
      PSMTXConcat(gViewMtx, w, mv);
      gathered = GatherGlyphWithModelView(batchMesh, mv);
      if (gathered) gWorldTransform = world;
      if (places) places->Keep(index, f, mv, world, *gTextureStack->Top());
    }
    if (!gathered) {
      gTransformStack->PushMultiply(glyphMatrix());
      gWorldTransform = *gTransformStack->Top();
      f->FontNode->Render(rflags);
      gTransformStack->Pop();
    }
    gTextureStack->Pop();
  }

  EndGlyphBatch();
  if (linesKept) Measured.Valid = true;
  gTransformStack->Pop();
  if (ColorPushed) gColorStack->Pop();
  ColorPushed = 0;
  FontNum = 0;
}

}  // namespace JUX
