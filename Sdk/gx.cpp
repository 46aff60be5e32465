// The graphics library's state calls, vertex decoding, immediate drawing and
// display lists. The renderer (OpenGL or recording) turns the state and the
// decoded batches into pictures.
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <unordered_map>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "Sdk/gx_debug.h"
#include "Sdk/gx_internal.h"
#include "Sdk/platform.h"

namespace gxi {
namespace {
// The one copy of the graphics state; every GX call reads or edits it in place. The descriptor and
// the array counts in it may lag behind the calls made, so code that reads them runs Settle first.
// Changes are announced by stepping serial counters inside it, which readers compare with the
// value they saw last.
State gState;
Renderer* gRenderer = nullptr;
GXFifoObj gFifo;
GXFifoObj* gCpuFifo = nullptr;
// Holds the last token given to GXSetDrawSync; GXReadDrawSync returns it at once, whatever drawing
// is still under way.
u16 gDrawSync = 0;
GXDebugBackend gBackendChoice = GX_DEBUG_AUTO;

// One decoded form of a list. The hash is VertexStateHash at the time of decoding and is what a
// later draw is matched by; the handle belongs to the renderer, is filled in by DrawCached and
// goes back through ReleaseCached before this record is dropped.
struct Translation {
  u64 hash;
  void* handle;
};
struct ListEntry {
  // The length given at registration. A draw of the same address with another length does not use
  // the translations.
  u32 nbytes;
  // Oldest first: CallListUncached appends at the back and drops the front once four are held.
  std::vector<Translation> translations;
};
// Null until GXInit. ListSlot keeps pointers to the entries, which stay valid when an
// unordered_map rehashes but not when an entry is erased, hence the ForgetSlot call before an
// erase.
std::unordered_map<const void*, ListEntry>* gLists = nullptr;
// A single batch reused by immediate draws and list draws alike, so its vectors are not built anew
// for each draw. Scratch clears it, which ends the use of whatever it held before.
Batch* gScratch = nullptr;

// The lists drawn lately, each in a slot chosen by its address, so that a
// draw finds its list without hashing into the map. A slot may also hold a
// list known not to be registered (entry null). Registering or unregistering
// a list empties its slot; the map's entries never move.
struct ListSlot {
  // Null marks an empty slot. GXCallDisplayList turns a null list away first, so an empty slot can
  // never look like a hit.
  const void* list;
  ListEntry* entry;
};
// Must stay a power of two: SlotOf picks the slot by masking with kListSlots - 1.
constexpr u32 kListSlots = 4096;
ListSlot gListSlots[kListSlots];

// Immediate drawing.
struct Immediate {
  // True from GXBegin until GXEnd or GXAbortFrame. Attribute calls made while it is false leave
  // the bytes alone.
  bool open = false;
  u8 prim = 0;
  u8 fmt = 0;
  u16 count = 0;
  // The attributes in call order, high byte first, just as a display list would hold them. That is
  // what lets AppendPrimitive decode both with the same code.
  std::vector<u8> bytes;
} * gImm = nullptr;

// The vtxSerial for which gHash was worked out. The two are written together; a hash is current
// only while this equals gState.vtxSerial.
u32 gHashSerial = ~0u;
u64 gHash = 0;

void Put8(u8 v) { gImm->bytes.push_back(v); }
// High byte first whatever the host's order: 0x1234 is stored as 0x12, 0x34, which ReadComp puts
// together again as p[0] << 8 | p[1].
void Put16(u16 v) {
  Put8(static_cast<u8>(v >> 8));
  Put8(static_cast<u8>(v));
}
void Put32(u32 v) {
  Put16(static_cast<u16>(v >> 16));
  Put16(static_cast<u16>(v));
}
// Stores the float's bit pattern, so 1.0f becomes 3F 80 00 00. ReadComp's default case turns those
// four bytes back into the same float.
void PutF(f32 f) {
  u32 v;
  std::memcpy(&v, &f, 4);
  Put32(v);
}

// Bit a: desc[a] is set. Worked out from the descriptor when asked (a
// couple of vector compares) rather than kept up by every GXSetVtxDesc.
inline __attribute__((always_inline)) u32 DescMask(const State& s) {
  static_assert(offsetof(State, desc) == 0 && GX_VA_MAX_ATTR == 26, "the descriptor's 26 bytes lead the state");
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  const __m128i lo = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s.desc));
  // The descriptor has 26 bytes and a vector holds 16, so the second load starts at byte 10 and
  // ends exactly at byte 25; nothing beyond the descriptor is read. Bytes 10 to 15 are in both.
  const __m128i hi = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s.desc + 10));
  // The compare marks the zero bytes, so the mask is inverted to mark the set ones, then cut to 16
  // bits because the inversion also sets the upper half of the word.
  const u32 l = ~static_cast<u32>(_mm_movemask_epi8(_mm_cmpeq_epi8(lo, zero))) & 0xFFFF;
  const u32 h = ~static_cast<u32>(_mm_movemask_epi8(_mm_cmpeq_epi8(hi, zero))) & 0xFFFF;
  // Bit 0 of h stands for byte 10, so it is moved up by ten. The six attributes seen by both loads
  // land on the same bits and the OR leaves them right.
  return l | h << 10;
#else
  u32 m = 0;
  for (u32 a = 0; a < GX_VA_MAX_ATTR; ++a) m |= (s.desc[a] ? 1u : 0u) << a;
  return m;
#endif
}

// What GXClearVtxDesc and GXSetArray left pending (see State) takes effect
// before anything reads the descriptor or the counts.
__attribute__((noinline)) void SettleNow() {
  State& s = gState;
  // Set only when a value really goes from non-zero to zero. Pending work that turns out to change
  // nothing leaves vtxSerial alone, and the kept hash stays good.
  bool changed = false;
  // Visits the set bits from the lowest up; m &= m - 1 removes the one just handled. An attribute
  // set again since the clear is no longer in the mask, so it keeps its type here.
  for (u32 m = s.descClearPending; m; m &= m - 1) {
    u8& d = s.desc[__builtin_ctz(m)];
    changed |= d != 0;
    d = 0;
  }
  for (u32 m = s.countResetPending; m; m &= m - 1) {
    u32& c = s.arrayCount[__builtin_ctz(m)];
    changed |= c != 0;
    c = 0;
  }
  s.descClearPending = s.countResetPending = 0;
  // One step covers all the changes made above; readers only ask whether the serial differs from
  // theirs.
  if (changed) ++s.vtxSerial;
}
inline void Settle() {
  // The usual case, nothing pending, costs one test. Anything that reads desc or arrayCount has to
  // come after this.
  if (gState.descClearPending | gState.countResetPending) SettleNow();
}

void SetIdentity34(f32 m[3][4]) {
  std::memset(m, 0, sizeof(f32) * 12);
  m[0][0] = m[1][1] = m[2][2] = 1.0f;
}

// Puts the whole state back to its defaults while the serial counters go on from where they were.
// If they restarted at zero, a counter could climb back to a value some reader had kept, and that
// reader would take the new state for the old one.
void ResetState() {
  State& s = gState;
  u32 serials[kGNum];
  std::memcpy(serials, s.serial, sizeof serials);
  u32 pipe = s.pipelineSerial;
  u32 gen = s.texGeneration;
  u32 vtx = s.vtxSerial;
  u32 drawState = s.drawStateSerial;
  u32 fmtSerial[8];
  std::memcpy(fmtSerial, s.fmtSerial, sizeof fmtSerial);
  const u32 fmtAll = s.fmtSerialAll;
  // Also empties the pending masks, the kept format hashes and the arrays, so nothing noted before
  // the reset can take effect after it.
  std::memset(&s, 0, sizeof s);
  // Every format may have changed: no kept set-up stands.
  for (int f = 0; f < 8; ++f) s.fmtSerial[f] = fmtSerial[f] + 1;
  // Each of the eight format serials went up by one, so the total goes up by eight.
  // GXRestoreVtxSetup looks at the total minus one format's serial, which therefore moves by
  // seven: every memo kept before a reset is refused.
  s.fmtSerialAll = fmtAll + 8;
  s.drawStateSerial = drawState + 1;
  for (int g = 0; g < kGNum; ++g) s.serial[g] = serials[g] + 1;
  s.pipelineSerial = pipe + 1;
  s.texGeneration = gen + 1;
  s.vtxSerial = vtx + 1;
  // The format hashes were zeroed with the rest, so each one is marked for working out again
  // before VertexStateHash uses it.
  s.fmtDirty = ~0u;
  for (auto& m : s.posMtx) SetIdentity34(m);
  for (auto& m : s.nrmMtx) SetIdentity34(m);
  for (auto& m : s.texMtx) SetIdentity34(m);
  for (auto& m : s.postMtx) SetIdentity34(m);
  s.proj[0][0] = s.proj[1][1] = 1.0f;
  // With the next line this gives z' = -0.5 z - 0.5: z = -1 goes to 0 and z = 1 goes to -1.
  s.proj[2][2] = -0.5f;
  s.proj[2][3] = -0.5f;
  s.proj[3][3] = 1.0f;
  s.projType = GX_ORTHOGRAPHIC;
  s.viewport[2] = 640;
  s.viewport[3] = 480;
  s.viewport[5] = 1;
  s.scissor[2] = 640;
  s.scissor[3] = 480;
  s.cullMode = GX_CULL_BACK;
  s.numChans = 0;
  // Lighting off, the ambient colour from the register and the material colour from the vertex, so
  // an unlit vertex colour comes through until the program says otherwise.
  for (auto& c : s.chan) c = {0, GX_SRC_REG, GX_SRC_VTX, GX_DF_NONE, GX_AF_NONE, 0};
  s.amb[0] = s.amb[1] = {0, 0, 0, 255};
  s.mat[0] = s.mat[1] = {255, 255, 255, 255};
  s.numTexGens = 1;
  // Coordinate i is made from the vertex's own texture coordinate i, through the identity matrix
  // both times.
  for (int i = 0; i < 8; ++i) s.texGen[i] = {GX_TG_MTX2x4, static_cast<u8>(GX_TG_TEX0 + i), 0, GX_IDENTITY, GX_PTIDENTITY};
  s.numTevStages = 1;
  for (int i = 0; i < kMaxTevStages; ++i) {
    TevStage& t = s.tev[i];
    // Stages 0 to 7 take the coordinate and map of their own number; there are only eight of each,
    // so later stages start with none.
    t.coord = static_cast<u8>(i < 8 ? i : GX_TEXCOORD_NULL);
    t.map = static_cast<u8>(i < 8 ? i : GX_TEXMAP_NULL);
    t.chan = GX_COLOR0A0;
    t.ca = GX_CC_ZERO;
    t.cb = GX_CC_ZERO;
    t.cc = GX_CC_ZERO;
    // With a, b and c at zero only the d input counts, so each stage starts by passing on the
    // rasterised colour, and the alpha likewise below.
    t.cd = GX_CC_RASC;
    t.aa = GX_CA_ZERO;
    t.ab = GX_CA_ZERO;
    t.ac = GX_CA_ZERO;
    t.ad = GX_CA_RASA;
    t.cclamp = t.aclamp = 1;
    t.cout = t.aout = GX_TEVPREV;
    t.kcsel = GX_TEV_KCSEL_1;
    t.kasel = GX_TEV_KASEL_1;
  }
  for (int i = 0; i < 4; ++i) {
    s.swapTable[i][0] = GX_CH_RED;
    s.swapTable[i][1] = GX_CH_GREEN;
    s.swapTable[i][2] = GX_CH_BLUE;
    s.swapTable[i][3] = GX_CH_ALPHA;
  }
  for (auto& k : s.konst) k = {255, 255, 255, 255};
  s.alphaComp0 = s.alphaComp1 = GX_ALWAYS;
  s.alphaOp = GX_AOP_AND;
  s.blendType = GX_BM_NONE;
  s.blendSrc = GX_BL_ONE;
  s.blendDst = GX_BL_ZERO;
  s.logicOp = GX_LO_CLEAR;
  s.zCompare = 1;
  s.zFunc = GX_LEQUAL;
  s.zUpdate = 1;
  s.zCompLoc = 1;
  s.colorUpdate = s.alphaUpdate = 1;
  s.dither = 1;
  s.fogColor = {0, 0, 0, 0};
  s.pixFmt = GX_PF_RGB8_Z24;
  s.copySrc[2] = 640;
  s.copySrc[3] = 480;
  s.copyDst[0] = 640;
  s.copyDst[1] = 480;
  s.copyYScale = 1.0f;
  s.copyClearColor = {0, 0, 0, 255};
  // The largest 24-bit depth; GXSetCopyClear keeps its value within the same range.
  s.copyClearZ = 0xFFFFFF;
}

// Picks the renderer from gBackendChoice. A request for OpenGL that cannot be met still ends in a
// recording renderer, so the callers need not deal with a failed context themselves.
Renderer* MakeRenderer() {
  if (gBackendChoice == GX_DEBUG_RECORDING) return CreateRecordingRenderer();
  // In automatic mode both conditions are needed: the recording option alone, in a run with a
  // window, still tries OpenGL.
  if (gBackendChoice == GX_DEBUG_AUTO && SdkGetOptions().recordingRenderer && SdkIsHeadless()) {
    return CreateRecordingRenderer();
  }
  Renderer* r = CreateGLRenderer();
  if (r) return r;
  // The message is for automatic mode; where a backend was named, the fallback happens without it
  // and GXDebugRendererName tells which one is in use.
  if (gBackendChoice == GX_DEBUG_AUTO) {
    std::fprintf(stderr, "gx: no OpenGL 3.3 context could be made; drawing goes to the recording renderer only\n");
  }
  return CreateRecordingRenderer();
}

inline bool IsIndexed(u8 t) { return t == GX_INDEX8 || t == GX_INDEX16; }

u32 CompBytes(u8 type) {
  switch (type) {
    case GX_U8:
    case GX_S8:
      return 1;
    case GX_U16:
    case GX_S16:
      return 2;
    // Everything else counts as a four-byte float, in line with ReadComp's default case. The two
    // must agree or the stream is read out of step.
    default:
      return 4;
  }
}
u32 ColorBytes(u8 type) {
  switch (type) {
    case GX_RGB565:
    case GX_RGBA4:
      return 2;
    case GX_RGB8:
    case GX_RGBA6:
      return 3;
    // GX_RGBX8 ends up here as well: its fourth byte takes up room in the stream although
    // ReadColor ignores it.
    default:
      return 4;
  }
}
u32 PosComps(const AttrFmt& f) { return f.cnt == GX_POS_XY ? 2 : 3; }
// Both NBT forms hold three vectors of three components. NbT3 differs in how many indices the
// stream carries, not in the size of the data.
u32 NrmComps(const AttrFmt& f) { return f.cnt == GX_NRM_XYZ ? 3 : 9; }
u32 TexComps(const AttrFmt& f) { return f.cnt == GX_TEX_S ? 1 : 2; }

// Bytes of the attribute's data (direct: inline; indexed: in the array).
u32 AttrDataBytes(u32 attr, const AttrFmt& f) {
  // For example a three-component s16 position takes 3 * 2 = 6 bytes, and a two-component float
  // texture coordinate 2 * 4 = 8.
  if (attr == GX_VA_POS) return PosComps(f) * CompBytes(f.type);
  if (attr == GX_VA_NRM) return NrmComps(f) * CompBytes(f.type);
  if (attr == GX_VA_CLR0 || attr == GX_VA_CLR1) return ColorBytes(f.type);
  if (attr >= GX_VA_TEX0 && attr <= GX_VA_TEX7) return TexComps(f) * CompBytes(f.type);
  return 1;  // matrix indices
}

f32 ReadComp(const u8* p, u8 type, f32 scale) {
  switch (type) {
    case GX_U8:
      return p[0] * scale;
    case GX_S8:
      // The byte is made signed before the multiply: 0xFF is -1 here, not 255.
      return static_cast<s8>(p[0]) * scale;
    case GX_U16:
      return static_cast<u16>(p[0] << 8 | p[1]) * scale;
    case GX_S16:
      // Example: bytes 01 80 make 384; with 8 fraction bits the scale is 1/256 and the result is
      // 1.5.
      return static_cast<s16>(p[0] << 8 | p[1]) * scale;
    // Floats carry their own exponent, so the scale is not applied.
    default: {
      u32 v = static_cast<u32>(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3];
      f32 f;
      std::memcpy(&f, &v, 4);
      return f;
    }
  }
}

void ReadColor(const u8* p, u8 type, u8 out[4]) {
  switch (type) {
    case GX_RGB565: {
      u16 v = static_cast<u16>(p[0] << 8 | p[1]);
      u32 r = v >> 11, g = (v >> 5) & 63, b = v & 31;
      // Widening repeats the top bits at the bottom so that the ends of the range stay the ends:
      // 31 gives 248 | 7 = 255 and 0 gives 0. A plain shift would stop at 248.
      out[0] = static_cast<u8>(r << 3 | r >> 2);
      out[1] = static_cast<u8>(g << 2 | g >> 4);
      out[2] = static_cast<u8>(b << 3 | b >> 2);
      out[3] = 255;
      break;
    }
    case GX_RGB8:
      out[0] = p[0];
      out[1] = p[1];
      out[2] = p[2];
      out[3] = 255;
      break;
    // The fourth byte is padding and is not read; alpha is opaque.
    case GX_RGBX8:
      out[0] = p[0];
      out[1] = p[1];
      out[2] = p[2];
      out[3] = 255;
      break;
    case GX_RGBA4: {
      u16 v = static_cast<u16>(p[0] << 8 | p[1]);
      // Times 17 repeats the four bits in both halves of the byte: 15 gives 255, 8 gives 136.
      out[0] = static_cast<u8>((v >> 12) * 17);
      out[1] = static_cast<u8>(((v >> 8) & 15) * 17);
      out[2] = static_cast<u8>(((v >> 4) & 15) * 17);
      out[3] = static_cast<u8>((v & 15) * 17);
      break;
    }
    case GX_RGBA6: {
      u32 v = static_cast<u32>(p[0]) << 16 | p[1] << 8 | p[2];
      for (int i = 0; i < 4; ++i) {
        // The four fields lie from the top of the 24 bits down, at shifts 18, 12, 6 and 0.
        u32 c = (v >> (18 - 6 * i)) & 63;
        out[i] = static_cast<u8>(c << 2 | c >> 4);
      }
      break;
    }
    default:
      out[0] = p[0];
      out[1] = p[1];
      out[2] = p[2];
      out[3] = p[3];
      break;
  }
}

// What an indexed attribute reads when its array is unset or its index is out of range. It has to
// be at least as long as the largest attribute: nine float components are 36 bytes.
const u8 kZeros[64] = {};

// 2^-frac for each fraction a format can give (5 bits), so that decoding a
// fixed-point component costs a multiply, not a call.
struct FracScales {
  // As many entries as five bits can pick; users mask the fraction with 31 before indexing.
  f32 v[32];
  constexpr FracScales() : v() {
    f32 s = 1.0f;
    for (int i = 0; i < 32; ++i, s *= 0.5f) v[i] = s;
  }
};
constexpr FracScales kFracScale;

// Triangles, lines and points a primitive of n vertices makes.
void CountPrimitive(Batch& b, u8 prim, u32 n) {
  // The low three bits of a list's draw command are the vertex format, so they are masked off
  // first. Leftover vertices make nothing: 10 vertices as quads are 10 / 4 * 2 = 4 triangles. The
  // groups counted here match the indices AppendPrimitive builds.
  switch (prim & 0xF8) {
    case GX_QUADS: b.triangles += n / 4 * 2; break;
    case GX_TRIANGLES: b.triangles += n / 3; break;
    case GX_TRIANGLESTRIP:
    case GX_TRIANGLEFAN: b.triangles += n > 2 ? n - 2 : 0; break;
    case GX_LINES: b.lines += n / 2; break;
    case GX_LINESTRIP: b.lines += n > 1 ? n - 1 : 0; break;
    case GX_POINTS: b.points += n; break;
    default: break;
  }
}

}  // namespace

State& S() { return gState; }
// The address of a live counter in static storage. It stays fixed for the whole run, and the value
// can be watched through it without a call.
const u32* const kDrawStateSerial = &gState.drawStateSerial;
const u32* const kChanColorSerial = &gState.serial[kGChanColor];
Renderer* CurrentRenderer() { return gRenderer; }

u64 HashBytes(const void* p, size_t n, u64 seed) {
  const u8* b = static_cast<const u8*>(p);
  // The length goes into the start value because the tail is padded with zeros: without it, one
  // byte 01 and the two bytes 01 00 would hash alike.
  u64 h = seed ^ (n * 0xFF51AFD7ED558CCDull);
  while (n >= 8) {
    u64 w;
    // Copied rather than read through a cast, so p need not be aligned. Words are taken in the
    // host's byte order, so a hash means something within this process only.
    std::memcpy(&w, b, 8);
    h ^= w * 0x87C37B91114253D5ull;
    h = (h << 31 | h >> 33) * 0x4CF5AD432745937Full;
    b += 8;
    n -= 8;
  }
  u64 w = 0;
  // The zero to seven bytes left over; the rest of w stays zero.
  std::memcpy(&w, b, n);
  h ^= w * 0x87C37B91114253D5ull;
  h ^= h >> 33;
  h *= 0xC4CEB9FE1A85EC53ull;
  h ^= h >> 29;
  return h;
}

// Places the parts named by the mask one after another in a fixed order. Position, colour 0 and
// texture coordinate 0 give offsets 0, 12 and 16 and a stride of 24. The same mask always gives
// the same layout, so comparing masks is enough to compare layouts.
Layout MakeLayout(u32 mask) {
  Layout l;
  l.mask = mask;
  u32 o = 0;
  if (mask & kVPos) l.offPos = o, o += 12;
  if (mask & kVPnIdx) l.offPnIdx = o, o += 4;
  // Room for one vector even when the data holds three: DecodeVertex keeps the normal alone.
  if (mask & kVNrm) l.offNrm = o, o += 12;
  if (mask & kVClr0) l.offClr0 = o, o += 4;
  if (mask & kVClr1) l.offClr1 = o, o += 4;
  for (int i = 0; i < 8; ++i) {
    if (mask & (kVTex0 << i)) l.offTex[i] = o, o += 8;
  }
  l.stride = o;
  return l;
}

u32 LayoutMaskFor(u32 fmt) {
  Settle();
  const State& s = gState;
  u32 m = 0;
  if (s.desc[GX_VA_POS]) m |= kVPos;
  if (s.desc[GX_VA_PNMTXIDX]) m |= kVPnIdx;
  // NBT data is decoded into the normal's place, so either attribute asks for it.
  if (s.desc[GX_VA_NRM] || s.desc[GX_VA_NBT]) m |= kVNrm;
  if (s.desc[GX_VA_CLR0]) m |= kVClr0;
  if (s.desc[GX_VA_CLR1]) m |= kVClr1;
  // Texture matrix indices have no bit here: DecodeVertex steps over them in the stream and stores
  // nothing.
  for (int i = 0; i < 8; ++i) {
    if (s.desc[GX_VA_TEX0 + i]) m |= kVTex0 << i;
  }
  (void)fmt;
  return m;
}

namespace {
// The attributes a vertex carries, PNMTXIDX to TEX7 (bits 0 to 20); a normal
// also when only NBT is set.
inline __attribute__((always_inline)) u32 VertexAttrs(const State& s) {
  const u32 d = DescMask(s);
  // NBT and the array-only attributes lie above TEX7 and are cut off here; NBT comes back as the
  // normal on the next line.
  u32 m = d & ((1u << (GX_VA_TEX7 + 1)) - 1);
  if (d & (1u << GX_VA_NBT)) m |= 1u << GX_VA_NRM;
  return m;
}
}  // namespace

// The bytes one vertex takes in the stream. With a 16-bit index for the position, an 8-bit index
// for colour 0 and a direct two-component s16 texture coordinate that is 2 + 1 + 4 = 7.
// DecodeVertex must consume exactly this much, since AppendPrimitive uses it as the step between
// vertices.
u32 VertexBytes(u32 fmt) {
  Settle();
  const State& s = gState;
  u32 n = 0;
  for (u32 m = VertexAttrs(s); m; m &= m - 1) {
    const u32 a = static_cast<u32>(__builtin_ctz(m));
    u8 t = s.desc[a];
    // VertexAttrs reports the normal when only NBT is set, and then the type is found under NBT.
    if (a == GX_VA_NRM && !t) t = s.desc[GX_VA_NBT];
    // An NBT3 normal carries three separate indices, hence 3 or 6 bytes in place of 1 or 2.
    if (t == GX_DIRECT) n += AttrDataBytes(a, s.fmt[a][fmt]);
    else if (t == GX_INDEX8) n += (a == GX_VA_NRM && s.fmt[a][fmt].cnt == GX_NRM_NBT3) ? 3 : 1;
    else n += (a == GX_VA_NRM && s.fmt[a][fmt].cnt == GX_NRM_NBT3) ? 6 : 2;
  }
  return n;
}

u64 VertexStateHash() {
  Settle();
  State& s = gState;
  // The serial moves on every change to the descriptor, formats or arrays, so an equal serial
  // means an equal hash. Settle ran first because pending clears may still move it.
  if (gHashSerial == s.vtxSerial) return gHash;
  // Only what decoding reads: the descriptor, and for each attribute present
  // its format in the eight vertex formats and its array. The arrays change
  // for nearly every mesh drawn, the formats seldom: an attribute's formats
  // are hashed again only when they changed.
  static_assert(sizeof(s.fmt[0]) == 24, "eight formats of three bytes");
  u64 h = 0x9E3779B97F4A7C15ull;
  auto mix = [&h](u64 w) {
    h ^= w * 0x87C37B91114253D5ull;
    h = (h << 31 | h >> 33) * 0x4CF5AD432745937Full;
  };
  // Attributes are visited in ascending order, so equal set-ups give equal hashes whatever order
  // the calls were made in.
  for (u32 m = VertexAttrs(s); m; m &= m - 1) {
    const u32 a = static_cast<u32>(__builtin_ctz(m));
    u8 t = s.desc[a];
    // The high bit tells a set-up with only NBT from one with a normal of the same type. It is
    // masked off again before the type is tested below.
    if (a == GX_VA_NRM && !t) t = static_cast<u8>(s.desc[GX_VA_NBT] | 0x80);
    if (s.fmtDirty & (1u << a)) {
      // Seeded with the attribute's number, so two attributes with the same formats do not share a
      // hash.
      s.fmtHash[a] = HashBytes(s.fmt[a], sizeof s.fmt[a], a);
      s.fmtDirty &= ~(1u << a);
    }
    mix(s.fmtHash[a] ^ (static_cast<u64>(a) << 8 | t));
    // Direct data has no array, and the matrix indices before GX_VA_POS are never fetched through
    // one, so array settings left over from earlier do not disturb the hash.
    if (!IsIndexed(t & 0x7F) || a < GX_VA_POS) continue;
    // The array goes in by address, stride and count. Its contents are not hashed.
    mix(reinterpret_cast<uintptr_t>(s.arrayBase[a]));
    mix(static_cast<u64>(s.arrayStride[a]) << 32 | s.arrayCount[a]);
  }
  h ^= h >> 33;
  h *= 0xC4CEB9FE1A85EC53ull;
  h ^= h >> 29;
  gHashSerial = s.vtxSerial;
  gHash = h;
  return h;
}

// Decodes one vertex at src into dst (layout l); returns the bytes consumed.
static u32 DecodeVertex(const u8* src, u32 fmt, const Layout& l, u8* dst) {
  const State& s = gState;
  // The read position for inline data and indices; array data is read through its own pointer and
  // does not move it.
  const u8* p = src;
  // Goes from the lowest attribute to the highest, which is the order they have in the stream.
  // Each one moves p even when nothing is stored for it, or all that follow would be read from the
  // wrong place.
  for (u32 m = VertexAttrs(s); m; m &= m - 1) {
    const u32 a = static_cast<u32>(__builtin_ctz(m));
    u8 t = s.desc[a];
    if (a == GX_VA_NRM && !t) t = s.desc[GX_VA_NBT];
    const AttrFmt& f = s.fmt[a][fmt];
    const u8* data;
    if (t == GX_DIRECT) {
      data = p;
      p += AttrDataBytes(a, f);
    } else {
      u32 idx;
      // Three indices are present in this form, but the first, the normal's, is the one looked up;
      // the other two are stepped over.
      bool nbt3 = a == GX_VA_NRM && f.cnt == GX_NRM_NBT3;
      if (t == GX_INDEX8) {
        idx = p[0];
        p += nbt3 ? 3 : 1;
      } else {
        idx = static_cast<u32>(p[0] << 8 | p[1]);
        p += nbt3 ? 6 : 2;
      }
      const u8* base = s.arrayBase[a];
      // Zero means the size is not known, and then the index is used as it comes.
      u32 count = s.arrayCount[a];
      // An index outside the array (when its size is known) or an unset array
      // reads zeros, never memory beyond it.
      if (!base || (count && idx >= count)) data = kZeros;
      else data = base + static_cast<size_t>(idx) * s.arrayStride[a];
    }
    if (a == GX_VA_PNMTXIDX) {
      // The stream names a matrix by its first row and a matrix has three rows, so 27 becomes
      // matrix 9. It is stored as a float like the position beside it.
      f32 v = static_cast<f32>(data[0] / 3u);
      std::memcpy(dst + l.offPnIdx, &v, 4);
    } else if (a == GX_VA_POS) {
      f32 sc = kFracScale.v[f.frac & 31];
      u32 cb = CompBytes(f.type);
      // A two-component position gets z = 0, so the layout always has three floats.
      f32 v[3] = {ReadComp(data, f.type, sc), ReadComp(data + cb, f.type, sc), 0.0f};
      if (PosComps(f) == 3) v[2] = ReadComp(data + 2 * cb, f.type, sc);
      std::memcpy(dst + l.offPos, v, 12);
    } else if (a == GX_VA_NRM) {
      // Normals have fixed fractions: 6 bits in s8, 14 in s16.
      f32 sc = f.type == GX_S8 ? 1.0f / 64 : f.type == GX_S16 ? 1.0f / 16384 : f.type == GX_U8 ? 1.0f / 128 : f.type == GX_U16 ? 1.0f / 32768 : 1.0f;
      u32 cb = CompBytes(f.type);
      // Reads three components whatever the count says; the two further vectors of NBT data are
      // not kept.
      f32 v[3] = {ReadComp(data, f.type, sc), ReadComp(data + cb, f.type, sc), ReadComp(data + 2 * cb, f.type, sc)};
      std::memcpy(dst + l.offNrm, v, 12);
    } else if (a == GX_VA_CLR0 || a == GX_VA_CLR1) {
      u8 c[4];
      ReadColor(data, f.type, c);
      std::memcpy(dst + (a == GX_VA_CLR0 ? l.offClr0 : l.offClr1), c, 4);
    } else if (a >= GX_VA_TEX0) {
      f32 sc = kFracScale.v[f.frac & 31];
      // A single-component coordinate gets t = 0.
      f32 v[2] = {ReadComp(data, f.type, sc), 0.0f};
      if (TexComps(f) == 2) v[1] = ReadComp(data + CompBytes(f.type), f.type, sc);
      std::memcpy(dst + l.offTex[a - GX_VA_TEX0], v, 8);
    }
  }
  // Equal to VertexBytes(fmt) for the same state.
  return static_cast<u32>(p - src);
}

// Adds one primitive of n vertices at src to the batch, turning every primitive type into separate
// triangles, lines or points so that several can share one set of index lists. src must hold n *
// VertexBytes(fmt) bytes; both callers see to that beforehand.
void AppendPrimitive(Batch& batch, u8 prim, u32 fmt, const u8* src, u32 n) {
  Settle();
  // The first primitive settles the layout for the whole batch. Both tests are needed: a batch
  // that only counts has no vertex bytes, yet may already hold primitives.
  if (batch.vertexCount == 0 && batch.vertices.empty()) batch.layout = MakeLayout(LayoutMaskFor(fmt));
  CountPrimitive(batch, prim, n);
  // A renderer that does not need vertices gets the counts alone; no data is fetched from src or
  // the arrays.
  if (!batch.decode) {
    batch.vertexCount += n;
    ++batch.primitiveCount;
    return;
  }
  const Layout& l = batch.layout;
  u32 vsize = VertexBytes(fmt);
  // The indices of this primitive start after the vertices already there.
  u32 base = batch.vertexCount;
  size_t at = batch.vertices.size();
  // Grown once before the loop, so the addresses taken inside it stay valid.
  batch.vertices.resize(at + static_cast<size_t>(n) * l.stride);
  for (u32 i = 0; i < n; ++i) {
    DecodeVertex(src + static_cast<size_t>(i) * vsize, fmt, l, batch.vertices.data() + at + static_cast<size_t>(i) * l.stride);
  }
  batch.vertexCount += n;
  ++batch.primitiveCount;
  auto& tri = batch.triIndices;
  switch (prim & 0xF8) {
    case GX_QUADS:
      for (u32 i = 0; i + 3 < n; i += 4) {
        // Quad 0 1 2 3 becomes triangles 0 1 2 and 0 2 3, which share the diagonal and keep the
        // quad's winding.
        tri.insert(tri.end(), {base + i, base + i + 1, base + i + 2, base + i, base + i + 2, base + i + 3});
      }
      break;
    case GX_TRIANGLES:
      for (u32 i = 0; i + 2 < n; i += 3) tri.insert(tri.end(), {base + i, base + i + 1, base + i + 2});
      break;
    case GX_TRIANGLESTRIP:
      for (u32 i = 0; i + 2 < n; ++i) {
        // Every second triangle of a strip has the opposite winding, so its first two corners are
        // exchanged: vertices 0 to 3 give 0 1 2 and then 2 1 3. Without this, culling would drop
        // every other triangle.
        if (i & 1) tri.insert(tri.end(), {base + i + 1, base + i, base + i + 2});
        else tri.insert(tri.end(), {base + i, base + i + 1, base + i + 2});
      }
      break;
    case GX_TRIANGLEFAN:
      // All triangles share the first vertex: five vertices give 0 1 2, 0 2 3 and 0 3 4.
      for (u32 i = 1; i + 1 < n; ++i) tri.insert(tri.end(), {base, base + i, base + i + 1});
      break;
    case GX_LINES:
      for (u32 i = 0; i + 1 < n; i += 2) batch.lineIndices.insert(batch.lineIndices.end(), {base + i, base + i + 1});
      break;
    case GX_LINESTRIP:
      for (u32 i = 0; i + 1 < n; ++i) batch.lineIndices.insert(batch.lineIndices.end(), {base + i, base + i + 1});
      break;
    case GX_POINTS:
      for (u32 i = 0; i < n; ++i) batch.pointIndices.push_back(base + i);
      break;
    default:
      break;
  }
}

// Walks the commands of a list and appends its primitives, using the vertex set-up in force now.
// At the first command that is cut short or unknown it stops and returns false; what was appended
// before it stays in the batch, and the callers still draw that.
bool TranslateDisplayList(Batch& batch, const u8* list, u32 nbytes) {
  Settle();
  u32 pos = 0;
  while (pos < nbytes) {
    u8 cmd = list[pos];
    if (cmd == 0x00 || cmd == 0x48) {  // no-op; vertex-cache invalidation
      ++pos;
      continue;
    }
    // The upper five bits of a draw command are the primitive, the lower three the vertex format;
    // a 16-bit vertex count follows, then the vertices.
    if (cmd >= 0x80 && cmd < 0xC0) {
      // The count must be there before it is read.
      if (pos + 3 > nbytes) return batch.ok = false;
      u32 n = static_cast<u32>(list[pos + 1] << 8 | list[pos + 2]);
      u32 fmt = cmd & 7;
      u32 bytes = VertexBytes(fmt) * n;
      // Added up in 64 bits so that the end cannot wrap round and seem to lie within the list.
      if (static_cast<u64>(pos) + 3 + bytes > nbytes) return batch.ok = false;
      // An empty primitive is passed over and so does not settle the batch's layout.
      if (n) {
        // A second vertex format with other attributes cannot share the batch's layout.
        if (batch.vertexCount && LayoutMaskFor(fmt) != batch.layout.mask) return batch.ok = false;
        AppendPrimitive(batch, cmd, fmt, list + pos + 3, n);
      }
      pos += 3 + bytes;
      continue;
    }
    // Register loads a list may carry are skipped: the state calls set them.
    u32 skip = 0;
    // The command byte, a register byte and a 32-bit value make six; the commands on the next line
    // are one byte and four.
    if (cmd == 0x08) skip = 6;
    else if (cmd == 0x61 || cmd == 0x20 || cmd == 0x28 || cmd == 0x30 || cmd == 0x38) skip = 5;
    else if (cmd == 0x10) {
      if (pos + 3 > nbytes) return batch.ok = false;
      // The 16-bit field is the number of words less one: a field of 2 means 3 words, and the skip
      // is 5 + 4 * 3 = 17 bytes.
      skip = 5 + 4 * (static_cast<u32>(list[pos + 1] << 8 | list[pos + 2]) + 1);
    } else {
      // The length of an unknown command is unknown too, so there is no way to find the next one.
      return batch.ok = false;
    }
    pos += skip;
    // A register load that runs past the end makes the list malformed, though nothing of it was
    // read.
    if (pos > nbytes) return batch.ok = false;
  }
  return batch.ok;
}

}  // namespace gxi

using namespace gxi;

namespace {
// One message for the whole run: a bad list is usually drawn every frame and would flood the
// output.
bool gWarnedBadList = false;
void WarnBadList(const void* list) {
  if (gWarnedBadList) return;
  gWarnedBadList = true;
  std::fprintf(stderr, "gx: display list at %p is malformed; its bad part is not drawn\n", list);
}
// Hands out the shared batch, emptied. The reference is good until the next call, so a batch must
// be drawn before another is asked for.
Batch& Scratch() {
  if (!gScratch) gScratch = new Batch();
  gScratch->Clear();
  // Asked anew each time because the renderer can be exchanged while the program runs.
  gScratch->decode = !gRenderer || gRenderer->NeedsVertices();
  return *gScratch;
}
// What a draw of a translation already made passes: the renderer draws its
// own buffers and reads no batch.
const Batch& NoBatch() {
  static const Batch b;
  return b;
}

ListSlot& SlotOf(const void* list) {
  const auto v = reinterpret_cast<uintptr_t>(list);
  // Drops the low four address bits and folds higher ones in, so lists laid out at regular
  // distances spread over the table. 0x80001000 gives 0x8000100 ^ 0x20000 = 0x8020100, whose low
  // twelve bits are slot 0x100. Two lists on one slot just push each other out and cost a map
  // lookup.
  return gListSlots[(v >> 4 ^ v >> 14) & (kListSlots - 1)];
}
// The slow half of FindList, kept out of line. It needs gLists, which GXInit makes together with
// the first renderer; the draw call has already checked that there is a renderer.
__attribute__((noinline)) ListEntry* FindListInMap(const void* list, ListSlot& slot) {
  auto it = gLists->find(list);
  // A miss is stored too, so a list that was never registered is looked up in the map once and not
  // at every draw.
  slot = {list, it == gLists->end() ? nullptr : &it->second};
  return slot.entry;
}
inline ListEntry* FindList(const void* list) {
  ListSlot& slot = SlotOf(list);
  if (slot.list == list) return slot.entry;
  return FindListInMap(list, slot);
}
void ForgetSlot(const void* list) {
  ListSlot& slot = SlotOf(list);
  // The slot may belong to another list by now; that one is left in place.
  if (slot.list == list) slot = {};
}
}  // namespace

// ---- Set-up, FIFO, synchronisation ----

GXFifoObj* GXInit(void* base, u32 size) {
  SdkHostScope host;
  // Every GXInit starts from the defaults again, while the renderer, the registered lists and the
  // immediate buffer of an earlier call are kept.
  ResetState();
  if (!gRenderer) gRenderer = MakeRenderer();
  else gRenderer->InvalidateTextures();
  if (!gLists) gLists = new std::unordered_map<const void*, ListEntry>();
  if (!gImm) gImm = new Immediate();
  // The FIFO's memory is remembered for the query functions; no commands are written to it here.
  gFifo = {base, size};
  gCpuFifo = &gFifo;
  return &gFifo;
}
void GXInitFifoBase(GXFifoObj* fifo, void* base, u32 size) {
  if (fifo) *fifo = {base, size};
}
void GXSetCPUFifo(GXFifoObj* fifo) { gCpuFifo = fifo; }
void GXSetGPFifo(GXFifoObj*) {}
GXFifoObj* GXGetCPUFifo() { return gCpuFifo; }
void* GXGetFifoBase(const GXFifoObj* fifo) { return fifo ? fifo->base : nullptr; }
u32 GXGetFifoSize(const GXFifoObj* fifo) { return fifo ? fifo->size : 0; }
void GXAbortFrame() {
  // Drops the primitive under way without drawing it. The bytes gathered so far go at the next
  // GXBegin.
  if (gImm) gImm->open = false;
}
void GXFlush() {}
void GXDrawDone() {
  if (gRenderer) gRenderer->Finish();
}
void GXSetDrawSync(u16 token) { gDrawSync = token; }
u16 GXReadDrawSync() { return gDrawSync; }
void __GXSetIndirectMask(u32) {}
void GXSetNumIndStages(u8) {}
void GXSetTevDirect(GXTevStageID) {}

// ---- Vertices ----

// A mesh clears the descriptor and sets it again for every draw, and the
// next mesh often has the same set-up: the clear is only noted, and an
// attribute set again as it was changes nothing (see State).
void GXClearVtxDesc() {
  State& s = S();
  // The types stay in desc until Settle, so GXSetVtxDesc can still compare with them. Assigning
  // the mask loses nothing: an attribute already pending is still non-zero in desc and is found
  // again.
  s.descClearPending = DescMask(s);
}
void GXSetVtxDesc(GXAttr attr, GXAttrType type) {
  if (attr >= GX_VA_MAX_ATTR) return;
  State& s = S();
  // Setting an attribute takes it out of the pending clear. A clear followed by the same type for
  // the same attributes thus leaves desc and vtxSerial as they were, and the next draw finds its
  // kept hash.
  s.descClearPending &= ~(1u << attr);
  if (s.desc[attr] != type) {
    s.desc[attr] = static_cast<u8>(type);
    ++s.vtxSerial;
  }
}
GXAttrType GXGetVtxDesc(GXAttr attr) {
  if (attr >= GX_VA_MAX_ATTR) return GX_NONE;
  // An attribute cleared but not yet settled would otherwise still show its old type.
  Settle();
  return static_cast<GXAttrType>(S().desc[attr]);
}
void GXSetVtxAttrFmt(GXVtxFmt fmt, GXAttr attr, GXCompCnt cnt, GXCompType type, u8 frac) {
  if (fmt >= GX_MAX_VTXFMT || attr >= GX_VA_MAX_ATTR) return;
  const AttrFmt f = {static_cast<u8>(cnt), static_cast<u8>(type), static_cast<u8>(frac & 31)};
  AttrFmt& live = S().fmt[attr][fmt];
  // NBT and the normal share one format: setting NBT also writes the normal's, so the call may be
  // skipped only when both already match.
  if (live.cnt == f.cnt && live.type == f.type && live.frac == f.frac &&
      (attr != GX_VA_NBT || std::memcmp(&S().fmt[GX_VA_NRM][fmt], &f, sizeof f) == 0)) {
    return;
  }
  live = f;
  // Tells VertexStateHash to hash this attribute's formats again.
  S().fmtDirty |= 1u << attr;
  if (attr == GX_VA_NBT) {
    S().fmt[GX_VA_NRM][fmt] = f;
    S().fmtDirty |= 1u << GX_VA_NRM;
  }
  // This serial and the total step together, so the total minus one format's serial tells whether
  // any other format changed. GXSaveVtxSetup depends on that.
  ++S().fmtSerial[fmt];
  ++S().fmtSerialAll;
  ++S().vtxSerial;
}
void GXSetArray(GXAttr attr, const void* base, u8 stride) {
  // Decoding reads NBT data through the normal's array, so that is where the array is kept.
  if (attr == GX_VA_NBT) attr = GX_VA_NRM;
  if (attr >= GX_VA_MAX_ATTR) return;
  State& s = S();
  if (s.arrayBase[attr] == base && s.arrayStride[attr] == stride) {
    // The same array again: its count is forgotten unless GXSetArrayCount
    // gives it again before the next draw (see State).
    if (s.arrayCount[attr]) s.countResetPending |= 1u << attr;
    return;
  }
  s.countResetPending &= ~(1u << attr);
  s.arrayBase[attr] = static_cast<const u8*>(base);
  s.arrayStride[attr] = stride;
  // A new array has no known size until GXSetArrayCount gives one, and indices are not checked
  // against a count until then.
  s.arrayCount[attr] = 0;
  ++s.vtxSerial;
}
void GXSetArrayCount(GXAttr attr, u32 count) {
  if (attr == GX_VA_NBT) attr = GX_VA_NRM;
  if (attr >= GX_VA_MAX_ATTR) return;
  State& s = S();
  // Withdraws the reset noted by GXSetArray. Setting the same array and the same count again
  // therefore changes nothing, and the serial stands still.
  s.countResetPending &= ~(1u << attr);
  if (s.arrayCount[attr] == count) return;
  s.arrayCount[attr] = count;
  ++s.vtxSerial;
}
u32 GXGetVtxSetupSerial() {
  // Pending changes must be in the serial before a caller compares it.
  Settle();
  return S().vtxSerial;
}

void GXSaveVtxSetup(GXVtxFmt fmt, GXVtxSetupMemo* memo) {
  if (!memo) return;
  // Cleared first, so each early return leaves a memo that GXRestoreVtxSetup refuses.
  memo->valid = 0;
  if (fmt >= GX_MAX_VTXFMT) return;
  Settle();
  State& s = gState;
  const u32 d = DescMask(s);
  // The attributes a vertex carries, at most four; the array-only ones and
  // NBT (whose format is also the normal's) are not kept.
  if ((d & ~((1u << (GX_VA_TEX7 + 1)) - 1)) || __builtin_popcount(d) > 4) return;
  // The copy covers 26 bytes; any bytes of the memo's array after them are left at zero.
  std::memset(memo->desc, 0, sizeof memo->desc);
  std::memcpy(memo->desc, s.desc, GX_VA_MAX_ATTR);
  u32 n = 0;
  for (u32 m = d; m; m &= m - 1, ++n) {
    const u32 a = static_cast<u32>(__builtin_ctz(m));
    GXVtxSetupMemo::Attr& k = memo->attrs[n];
    const AttrFmt& f = s.fmt[a][fmt];
    k = {};
    k.attr = static_cast<u8>(a);
    k.cnt = f.cnt;
    k.type = f.type;
    k.frac = f.frac;
    // Matrix indices before the position are never fetched from an array, whatever their type.
    k.indexed = a >= GX_VA_POS && IsIndexed(s.desc[a]);
    if (k.indexed) {
      k.base = s.arrayBase[a];
      k.stride = s.arrayStride[a];
      k.count = s.arrayCount[a];
    }
  }
  memo->numAttrs = static_cast<u8>(n);
  memo->vtxFmt = static_cast<u8>(fmt);
  // Counts the changes made to the seven other formats. The hash covers all eight, so the memo's
  // hash holds only while this number is unchanged.
  memo->othersSerial = s.fmtSerialAll - s.fmtSerial[fmt];
  // Taken last, after Settle, so it describes exactly the state copied above.
  memo->hash = VertexStateHash();
  memo->valid = 1;
}

bool GXRestoreVtxSetup(const GXVtxSetupMemo& memo) {
  State& s = gState;
  const u32 fmt = memo.vtxFmt;
  // Refuses before touching anything: on false the state is as it was and the caller sets the
  // attributes one by one.
  if (!memo.valid || fmt >= GX_MAX_VTXFMT || s.fmtSerialAll - s.fmtSerial[fmt] != memo.othersSerial) return false;
  // Old pending clears must land now; left until later, they would wipe out attributes restored
  // here.
  Settle();
  bool changed = false;
#if defined(__SSE2__)
  static_assert(GX_VA_MAX_ATTR == 26, "the descriptor is two overlapping sixteen-byte words");
  {
    const __m128i lo = _mm_loadu_si128(reinterpret_cast<const __m128i*>(memo.desc));
    const __m128i hi = _mm_loadu_si128(reinterpret_cast<const __m128i*>(memo.desc + 10));
    const __m128i nowLo = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s.desc));
    const __m128i nowHi = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s.desc + 10));
    const __m128i same = _mm_and_si128(_mm_cmpeq_epi8(lo, nowLo), _mm_cmpeq_epi8(hi, nowHi));
    // Writes only on a difference. The two stores overlap in bytes 10 to 15, where both carry the
    // same bytes of the memo.
    if (_mm_movemask_epi8(same) != 0xFFFF) {
      changed = true;
      _mm_storeu_si128(reinterpret_cast<__m128i*>(s.desc), lo);
      _mm_storeu_si128(reinterpret_cast<__m128i*>(s.desc + 10), hi);
    }
  }
#else
  if (std::memcmp(s.desc, memo.desc, GX_VA_MAX_ATTR) != 0) {
    changed = true;
    std::memcpy(s.desc, memo.desc, GX_VA_MAX_ATTR);
  }
#endif
  static_assert(sizeof(AttrFmt) == 3 && offsetof(GXVtxSetupMemo::Attr, frac) == offsetof(GXVtxSetupMemo::Attr, cnt) + 2,
                "a format is three bytes, kept in the same order");
  for (u32 i = 0; i < memo.numAttrs; ++i) {
    const GXVtxSetupMemo::Attr& k = memo.attrs[i];
    const u32 a = k.attr;
    AttrFmt& f = s.fmt[a][fmt];
    // Both start at zero because three of the four bytes are copied; the fourth must be equal for
    // the comparison to work.
    u32 now = 0, want = 0;
    std::memcpy(&now, &f, 3);
    std::memcpy(&want, &k.cnt, 3);
    if (now != want) {
      std::memcpy(&f, &k.cnt, 3);
      s.fmtDirty |= 1u << a;
      // Both counters step, so their difference stays put and this memo, like others of the same
      // format, can be restored again.
      ++s.fmtSerial[fmt];
      ++s.fmtSerialAll;
      changed = true;
    }
    // The array of a direct attribute is not part of the hash and is left alone.
    if (!k.indexed) continue;
    if (s.arrayBase[a] != k.base || s.arrayStride[a] != k.stride || s.arrayCount[a] != k.count) {
      s.arrayBase[a] = static_cast<const u8*>(k.base);
      s.arrayStride[a] = k.stride;
      s.arrayCount[a] = k.count;
      changed = true;
    }
  }
  if (changed) ++s.vtxSerial;
  // The state is the one the memo was kept from: so is its hash.
  gHashSerial = s.vtxSerial;
  // Saves working the hash out: GXCallDisplayList finds gHashSerial equal to vtxSerial and uses
  // this value directly.
  gHash = memo.hash;
  return true;
}

u32 GXGetTexMtxSerial() { return S().serial[kGTexMtx]; }
void GXInvalidateVtxCache() {}

// Opens a primitive; the attribute calls then add to its bytes and GXEnd decodes and draws them. A
// second GXBegin without a GXEnd drops what the first had gathered.
void GXBegin(GXPrimitive prim, GXVtxFmt fmt, u16 nverts) {
  if (!gImm) return;
  gImm->open = true;
  gImm->prim = static_cast<u8>(prim);
  gImm->fmt = static_cast<u8>(fmt & 7);
  gImm->count = nverts;
  SdkHostScope host;
  // Keeps the buffer's capacity, so later primitives of similar size need no new memory.
  gImm->bytes.clear();
}

void GXEnd() {
  if (!gImm || !gImm->open) return;
  // The vertex size depends on the descriptor, so pending clears come first.
  Settle();
  gImm->open = false;
  SdkHostScope host;
  // For example 4 vertices of a float position and a four-byte colour need 16 * 4 = 64 bytes.
  // Bytes beyond that are ignored, since decoding goes by the count.
  u32 need = VertexBytes(gImm->fmt) * gImm->count;
  // Fewer attribute calls than the format asks for: the missing ones read as zero.
  if (gImm->bytes.size() < need) gImm->bytes.resize(need, 0);
  if (!gImm->count || !gRenderer) return;
  Batch& b = Scratch();
  AppendPrimitive(b, gImm->prim, gImm->fmt, gImm->bytes.data(), gImm->count);
  gRenderer->DrawBatch(b);
}

// Shared body of the attribute calls: nothing happens outside GXBegin and GXEnd. The bytes are
// added as given, without a look at the descriptor, so the calls must come in attribute order and
// with the sizes the format declares.
#define ZV_IMM(body) \
  if (!gImm || !gImm->open) return; \
  SdkHostScope host; \
  body;
void GXPosition3f32(f32 x, f32 y, f32 z) { ZV_IMM(PutF(x); PutF(y); PutF(z)) }
void GXPosition2f32(f32 x, f32 y) { ZV_IMM(PutF(x); PutF(y)) }
// The cast keeps the bit pattern: -2 is stored as FF FE and read back as a signed value.
void GXPosition3s16(s16 x, s16 y, s16 z) { ZV_IMM(Put16(static_cast<u16>(x)); Put16(static_cast<u16>(y)); Put16(static_cast<u16>(z))) }
void GXPosition3u16(u16 x, u16 y, u16 z) { ZV_IMM(Put16(x); Put16(y); Put16(z)) }
void GXPosition2s16(s16 x, s16 y) { ZV_IMM(Put16(static_cast<u16>(x)); Put16(static_cast<u16>(y))) }
void GXPosition3s8(s8 x, s8 y, s8 z) { ZV_IMM(Put8(static_cast<u8>(x)); Put8(static_cast<u8>(y)); Put8(static_cast<u8>(z))) }
// The one-value forms store an index into the attribute's array, in 8 or 16 bits to suit GX_INDEX8
// or GX_INDEX16.
void GXPosition1x8(u8 i) { ZV_IMM(Put8(i)) }
void GXPosition1x16(u16 i) { ZV_IMM(Put16(i)) }
void GXMatrixIndex1x8(u8 i) { ZV_IMM(Put8(i)) }
void GXNormal3f32(f32 x, f32 y, f32 z) { ZV_IMM(PutF(x); PutF(y); PutF(z)) }
void GXNormal3s16(s16 x, s16 y, s16 z) { ZV_IMM(Put16(static_cast<u16>(x)); Put16(static_cast<u16>(y)); Put16(static_cast<u16>(z))) }
void GXNormal3s8(s8 x, s8 y, s8 z) { ZV_IMM(Put8(static_cast<u8>(x)); Put8(static_cast<u8>(y)); Put8(static_cast<u8>(z))) }
void GXNormal1x8(u8 i) { ZV_IMM(Put8(i)) }
void GXNormal1x16(u16 i) { ZV_IMM(Put16(i)) }
void GXColor4u8(u8 r, u8 g, u8 b, u8 a) { ZV_IMM(Put8(r); Put8(g); Put8(b); Put8(a)) }
void GXColor3u8(u8 r, u8 g, u8 b) { ZV_IMM(Put8(r); Put8(g); Put8(b)) }
// Stored from the top byte down, so 0x11223344 gives the same bytes as GXColor4u8(0x11, 0x22,
// 0x33, 0x44).
void GXColor1u32(u32 c) { ZV_IMM(Put32(c)) }
void GXColor1u16(u16 c) { ZV_IMM(Put16(c)) }
void GXColor1x8(u8 i) { ZV_IMM(Put8(i)) }
void GXColor1x16(u16 i) { ZV_IMM(Put16(i)) }
void GXTexCoord2f32(f32 s, f32 t) { ZV_IMM(PutF(s); PutF(t)) }
void GXTexCoord2s16(s16 s, s16 t) { ZV_IMM(Put16(static_cast<u16>(s)); Put16(static_cast<u16>(t))) }
void GXTexCoord2u16(u16 s, u16 t) { ZV_IMM(Put16(s); Put16(t)) }
void GXTexCoord2s8(s8 s, s8 t) { ZV_IMM(Put8(static_cast<u8>(s)); Put8(static_cast<u8>(t))) }
void GXTexCoord2u8(u8 s, u8 t) { ZV_IMM(Put8(s); Put8(t)) }
void GXTexCoord1x8(u8 i) { ZV_IMM(Put8(i)) }
void GXTexCoord1x16(u16 i) { ZV_IMM(Put16(i)) }
#undef ZV_IMM

// ---- Display lists ----

namespace {
// A list not registered, or drawn with a vertex set-up it was not
// translated for.
__attribute__((noinline)) void CallListUncached(const void* list, u32 nbytes, ListEntry* e) {
  SdkHostScope host;
  // Without an entry of this length there is nowhere to keep a translation, so the list is decoded
  // again at each such draw.
  if (!e || e->nbytes != nbytes) {
    Batch& b = Scratch();
    // The result is drawn either way: the batch holds what came before the bad part.
    if (!TranslateDisplayList(b, static_cast<const u8*>(list), nbytes)) WarnBadList(list);
    if (b.vertexCount) gRenderer->DrawBatch(b);
    return;
  }
  const u64 h = VertexStateHash();
  // A new vertex set-up for this list: translate it once more. Lists are
  // normally drawn with one set-up; keep a few.
  auto& ts = e->translations;
  // Room is made before the new one is added, so a list never holds more than four. The renderer's
  // handle is given back first, as erasing the record would lose it.
  if (ts.size() >= 4) {
    gRenderer->ReleaseCached(ts.front().handle);
    ts.erase(ts.begin());
  }
  Batch& b = Scratch();
  if (!TranslateDisplayList(b, static_cast<const u8*>(list), nbytes)) WarnBadList(list);
  // The record goes in with an empty handle so that DrawCached can write the handle straight into
  // it; nothing is added to the vector while that pointer is in use.
  ts.push_back({h, nullptr});
  gRenderer->DrawCached(b, &ts.back().handle);
}
}  // namespace

void GXCallDisplayList(const void* list, u32 nbytes) {
  if (!list || !nbytes || !gRenderer) return;
  // Must come before the serial is compared: a pending clear would otherwise leave an outdated
  // hash looking current.
  Settle();
  ListEntry* e = FindList(list);
  if (e && e->nbytes == nbytes) {
    const u64 h = gHashSerial == gState.vtxSerial ? gHash : VertexStateHash();
    // A list has at most four translations, so a plain walk will do. A match draws from the
    // renderer's own copy and the list's bytes are not read.
    for (Translation& t : e->translations) {
      if (t.hash == h) {
        SdkHostScope host;
        gRenderer->DrawCached(NoBatch(), &t.handle);
        return;
      }
    }
  }
  CallListUncached(list, nbytes, e);
}

bool GXRegisterDisplayList(const void* list, u32 nbytes) {
  if (!list || !nbytes || !gLists) return false;
  SdkHostScope host;
  // An earlier registration of the address is taken out first so that its handles are released;
  // replacing the entry directly would leave them behind. Registering again is thus also how a
  // list's translations are thrown away.
  GXUnregisterDisplayList(list);
  (*gLists)[list] = ListEntry{nbytes, {}};
  ForgetSlot(list);
  return true;
}

void GXUnregisterDisplayList(const void* list) {
  if (!gLists) return;
  SdkHostScope host;
  // Comes before the erase, since the slot may point at the entry about to go.
  ForgetSlot(list);
  auto it = gLists->find(list);
  if (it == gLists->end()) return;
  // Translations exist only while there is a renderer: GXDebugShutdown empties them before it
  // deletes it, so with no renderer this loop has nothing to do.
  for (Translation& t : it->second.translations) gRenderer->ReleaseCached(t.handle);
  gLists->erase(it);
}

// ---- Transforms ----

void GXSetProjection(const Mtx44 m, GXProjectionType type) {
  std::memcpy(S().proj, m, sizeof(Mtx44));
  // The last row follows from the type, whatever m holds there: perspective divides by -z,
  // orthographic by 1.
  if (type == GX_PERSPECTIVE) {
    S().proj[3][0] = S().proj[3][1] = S().proj[3][3] = 0.0f;
    S().proj[3][2] = -1.0f;
  } else {
    S().proj[3][0] = S().proj[3][1] = S().proj[3][2] = 0.0f;
    S().proj[3][3] = 1.0f;
  }
  S().projType = static_cast<u8>(type);
  Touch(kGProj);
}
// A matrix loaded again unchanged (meshes of one node, a node that did not
// move) sends nothing new to the renderer.
void GXLoadPosMtxImm(const Mtx m, u32 id) {
  // The id is the matrix's first row, and ten matrices of three rows make 30. Id 6 is matrix 2.
  if (id >= 30 || std::memcmp(S().posMtx[id / 3], m, sizeof(Mtx)) == 0) return;
  std::memcpy(S().posMtx[id / 3], m, sizeof(Mtx));
  Touch(kGPosMtx);
}
void GXLoadNrmMtxImm(const Mtx m, u32 id) {
  if (id >= 30 || std::memcmp(S().nrmMtx[id / 3], m, sizeof(Mtx)) == 0) return;
  std::memcpy(S().nrmMtx[id / 3], m, sizeof(Mtx));
  // Normal matrices share the position matrices' serial; the two are announced together.
  Touch(kGPosMtx);
}
void GXLoadTexMtxImm(const Mtx m, u32 id, GXTexMtxType type) {
  f32(*dst)[4] = nullptr;
  // Ids count rows here too, so GX_TEXMTX0 + 3 is the second texture matrix. Ids below 30 write
  // into the position matrices, which is why their serial is touched below as well.
  if (id >= GX_TEXMTX0 && id < GX_IDENTITY) dst = S().texMtx[(id - GX_TEXMTX0) / 3];
  else if (id >= GX_PTTEXMTX0 && id < GX_PTIDENTITY) dst = S().postMtx[(id - GX_PTTEXMTX0) / 3];
  else if (id < 30) dst = S().posMtx[id / 3];
  if (!dst) return;
  f32 v[3][4];
  // A 2x4 matrix has eight floats; reading twelve would run past the caller's array. The third row
  // is then filled in as 0 0 1 0.
  std::memcpy(v, m, sizeof(f32) * (type == GX_MTX2x4 ? 8 : 12));
  if (type == GX_MTX2x4) {
    v[2][0] = v[2][1] = v[2][3] = 0.0f;
    v[2][2] = 1.0f;
  }
  // Compared after the third row is filled in, so a 2x4 matrix loaded twice is recognised as
  // unchanged.
  if (std::memcmp(dst, v, sizeof v) == 0) return;
  std::memcpy(dst, v, sizeof v);
  Touch(kGTexMtx);
  Touch(kGPosMtx);
}
void GXSetCurrentMtx(u32 id) {
  // An id outside the position matrices selects matrix 0.
  const u32 m = (id < 30 ? id : 0) / 3;
  if (S().currentMtx == m) return;
  S().currentMtx = m;
  Touch(kGPosMtx);
}
void GXSetViewport(f32 left, f32 top, f32 wd, f32 ht, f32 nearz, f32 farz) {
  f32 v[6] = {left, top, wd, ht, nearz, farz};
  std::memcpy(S().viewport, v, sizeof v);
  Touch(kGViewport);
}
void GXSetViewportJitter(f32 left, f32 top, f32 wd, f32 ht, f32 nearz, f32 farz, u32 field) {
  // Field rendering moves the lower field down half a line.
  GXSetViewport(left, field == 0 ? top - 0.5f : top, wd, ht, nearz, farz);
}
void GXSetScissor(u32 left, u32 top, u32 wd, u32 ht) {
  u32 v[4] = {left, top, wd, ht};
  std::memcpy(S().scissor, v, sizeof v);
}
void GXSetCullMode(GXCullMode mode) { S().cullMode = static_cast<u8>(mode); }
void GXSetCoPlanar(GXBool) {}

// ---- Channels and lights ----

void GXSetNumChans(u8 n) {
  u8 v = n > 2 ? 2 : n;
  if (S().numChans == v) return;
  S().numChans = v;
  TouchPipeline();
}
void GXSetChanCtrl(GXChannelID chan, GXBool enable, GXColorSrc ambSrc, GXColorSrc matSrc, u32 lightMask,
                   GXDiffuseFn diffFn, GXAttnFn attnFn) {
  ChanCtrl c = {static_cast<u8>(enable ? 1 : 0), static_cast<u8>(ambSrc), static_cast<u8>(matSrc),
                static_cast<u8>(diffFn), static_cast<u8>(attnFn), static_cast<u8>(lightMask & 0xFF)};
  bool changed = false;
  // Sets one channel and notes whether it differed. The combined ids call it twice, yet the
  // pipeline is touched once at most.
  auto set = [&](int i) {
    ChanCtrl& live = S().chan[i];
    if (std::memcmp(&live, &c, sizeof c) == 0) return;
    live = c;
    changed = true;
  };
  // Entries 0 and 1 are the colour channels, 2 and 3 their alphas, so GX_COLOR0A0 sets 0 and 2.
  switch (chan) {
    case GX_COLOR0: set(0); break;
    case GX_COLOR1: set(1); break;
    case GX_ALPHA0: set(2); break;
    case GX_ALPHA1: set(3); break;
    case GX_COLOR0A0: set(0); set(2); break;
    case GX_COLOR1A1: set(1); set(3); break;
    default: return;
  }
  if (changed) TouchPipeline();
}
// Serves both the ambient and the material colours; dst is the pair to change. A colour id leaves
// the alpha as it was and an alpha id leaves the colour, unlike the combined ids.
static void SetChanColor(GXChannelID chan, GXColor color, GXColor* dst) {
  if (chan == GX_COLOR0A0) {
    // The call every mesh makes: one word.
    u32 now, want;
    std::memcpy(&now, &dst[0], 4);
    std::memcpy(&want, &color, 4);
    if (now == want) return;
    dst[0] = color;
    Touch(kGChanColor);
    return;
  }
  // Kept for the comparison at the end, which covers every case with one test.
  const GXColor before[2] = {dst[0], dst[1]};
  switch (chan) {
    case GX_COLOR0: dst[0] = {color.r, color.g, color.b, dst[0].a}; break;
    case GX_COLOR1: dst[1] = {color.r, color.g, color.b, dst[1].a}; break;
    case GX_ALPHA0: dst[0].a = color.a; break;
    case GX_ALPHA1: dst[1].a = color.a; break;
    case GX_COLOR0A0: dst[0] = color; break;
    case GX_COLOR1A1: dst[1] = color; break;
    default: return;
  }
  if (std::memcmp(before, dst, sizeof before) != 0) Touch(kGChanColor);
}
void GXSetChanAmbColor(GXChannelID chan, GXColor color) { SetChanColor(chan, color, S().amb); }
void GXSetChanMatColor(GXChannelID chan, GXColor color) { SetChanColor(chan, color, S().mat); }

// The GXInitLight calls fill in the caller's object and nothing else; the light takes effect when
// GXLoadLightObjImm copies it into the state.
void GXInitLightPos(GXLightObj* lt, f32 x, f32 y, f32 z) {
  lt->pos[0] = x;
  lt->pos[1] = y;
  lt->pos[2] = z;
}
void GXInitLightDir(GXLightObj* lt, f32 nx, f32 ny, f32 nz) {
  lt->dir[0] = nx;
  lt->dir[1] = ny;
  lt->dir[2] = nz;
}
void GXInitLightColor(GXLightObj* lt, GXColor color) { lt->color = color; }
void GXInitLightAttn(GXLightObj* lt, f32 a0, f32 a1, f32 a2, f32 k0, f32 k1, f32 k2) {
  GXInitLightAttnA(lt, a0, a1, a2);
  GXInitLightAttnK(lt, k0, k1, k2);
}
void GXInitLightAttnA(GXLightObj* lt, f32 a0, f32 a1, f32 a2) {
  lt->a[0] = a0;
  lt->a[1] = a1;
  lt->a[2] = a2;
}
void GXInitLightAttnK(GXLightObj* lt, f32 k0, f32 k1, f32 k2) {
  lt->k[0] = k0;
  lt->k[1] = k1;
  lt->k[2] = k2;
}
void GXInitLightSpot(GXLightObj* lt, f32 cutoff, GXSpotFn fn) {
  if (cutoff <= 0.0f || cutoff > 90.0f) fn = GX_SP_OFF;
  // cr is the cosine at the edge of the cone. The factors are used as a0 + a1 c + a2 c c, where c
  // is the cosine of the angle to the light's axis.
  f32 cr = std::cos(cutoff * 3.14159265f / 180.0f);
  f32 a0 = 1, a1 = 0, a2 = 0;
  switch (fn) {
    case GX_SP_FLAT: a0 = -1000.0f * cr; a1 = 1000.0f; break;
    // Falls from 1 on the axis to 0 at the edge. At 60 degrees cr is 0.5, so a0 = -1 and a1 = 2: c
    // = 1 gives 1 and c = 0.5 gives 0.
    case GX_SP_COS: a0 = -cr / (1 - cr); a1 = 1 / (1 - cr); break;
    case GX_SP_COS2: a2 = 1 / (1 - cr); a0 = -cr * a2; break;
    case GX_SP_SHARP: {
      f32 d = (1 - cr) * (1 - cr);
      a0 = cr * (cr - 2) / d; a1 = 2 / d; a2 = -1 / d;
      break;
    }
    case GX_SP_RING1: {
      f32 d = (1 - cr) * (1 - cr);
      // Dark on the axis and at the edge, brightest between. At 60 degrees the factors are -8, 24
      // and -16: c = 1 and c = 0.5 both give 0, c = 0.75 gives 1.
      a0 = -4 * cr / d; a1 = 4 * (1 + cr) / d; a2 = -4 / d;
      break;
    }
    case GX_SP_RING2: {
      f32 d = (1 - cr) * (1 - cr);
      a0 = 1 - 2 * cr * cr / d; a1 = 4 * cr / d; a2 = -2 / d;
      break;
    }
    default: break;
  }
  GXInitLightAttnA(lt, a0, a1, a2);
}
void GXInitLightDistAttn(GXLightObj* lt, f32 ref, f32 bright, GXDistAttnFn fn) {
  // A brightness of 0 or 1, or outside that range, turns attenuation off: the factors stay 1, 0,
  // 0.
  if (ref < 0 || bright <= 0 || bright >= 1) fn = GX_DA_OFF;
  f32 k0 = 1, k1 = 0, k2 = 0;
  // The light is divided by k0 + k1 d + k2 d d, and each curve is made to reach bright at distance
  // ref. With ref 100 and bright 0.5, GX_DA_GENTLE gives k1 = 0.01, and at 100 the divisor is 1 +
  // 1 = 2.
  switch (fn) {
    case GX_DA_GENTLE: k1 = (1 - bright) / (bright * ref); break;
    case GX_DA_MEDIUM: k1 = 0.5f * (1 - bright) / (bright * ref); k2 = 0.5f * (1 - bright) / (bright * ref * ref); break;
    case GX_DA_STEEP: k2 = (1 - bright) / (bright * ref * ref); break;
    default: break;
  }
  GXInitLightAttnK(lt, k0, k1, k2);
}
void GXLoadLightObjImm(const GXLightObj* lt, GXLightID light) {
  for (int i = 0; i < 8; ++i) {
    // The id is a single bit, so bit 3 names light 3. A value with no bit or several matches
    // nothing and is ignored.
    if (light == (1u << i)) {
      // A light loaded again as it was (every viewport's, every frame) is no change.
      if (std::memcmp(&S().light[i], lt, sizeof *lt) == 0) return;
      S().light[i] = *lt;
      Touch(kGLights);
      return;
    }
  }
}

// ---- Texture coordinates ----

void GXSetNumTexGens(u8 n) {
  u8 v = n > 8 ? 8 : n;
  if (S().numTexGens == v) return;
  S().numTexGens = v;
  TouchPipeline();
}
void GXSetTexCoordGen2(GXTexCoordID dst, GXTexGenType type, GXTexGenSrc src, u32 mtx, GXBool normalize, u32 postMtx) {
  if (dst >= GX_MAX_TEXCOORD) return;
  TexGen& live = S().texGen[dst];
  const TexGen t = {static_cast<u8>(type), static_cast<u8>(src), static_cast<u8>(normalize ? 1 : 0), mtx, postMtx};
  // Compared field by field, so any padding bytes in the struct cannot make equal settings look
  // different.
  if (live.type == t.type && live.src == t.src && live.normalize == t.normalize && live.mtx == t.mtx &&
      live.postMtx == t.postMtx) {
    return;
  }
  live = t;
  TouchPipeline();
  // The entry also names the matrices to use, so the matrix group is announced along with the
  // pipeline.
  Touch(kGTexMtx);
}

// ---- Texture environment ----

void GXSetNumTevStages(u8 n) {
  // At least one stage is always in use.
  u8 v = n < 1 ? 1 : n > kMaxTevStages ? kMaxTevStages : n;
  if (S().numTevStages == v) return;
  S().numTevStages = v;
  TouchPipeline();
}
namespace {
// The draws of a frame set the same stage state over and over (every glyph of
// a text, every mesh of a material): only a real change makes the program key
// be built and hashed again, and a stage past the ones in use is not part of
// the key at all (raising the stage count touches it then).
TevStage* Stage(u32 stage) { return stage < kMaxTevStages ? &S().tev[stage] : nullptr; }
// Call it after the stage has been changed. A stage not in use still moves the draw state's
// serial, so a caller watching that serial sees the change.
void StageChanged(u32 stage) {
  if (stage < S().numTevStages)
    TouchPipeline();
  else
    ++S().drawStateSerial;
}
}  // namespace

void GXSetTevOrder(GXTevStageID stage, GXTexCoordID coord, u32 map, GXChannelID color) {
  TevStage* t = Stage(stage);
  if (!t) return;
  const u8 c = static_cast<u8>(coord);
  // A map switched off and a map out of range both become GX_TEXMAP_NULL before the comparison, so
  // repeating either call counts as no change.
  const u8 m = (map & GX_TEX_DISABLE) || map >= GX_MAX_TEXMAP ? static_cast<u8>(GX_TEXMAP_NULL) : static_cast<u8>(map);
  const u8 ch = static_cast<u8>(color);
  if (t->coord == c && t->map == m && t->chan == ch) return;
  t->coord = c;
  t->map = m;
  t->chan = ch;
  StageChanged(stage);
}
void GXSetTevColorIn(GXTevStageID stage, GXTevColorArg a, GXTevColorArg b, GXTevColorArg c, GXTevColorArg d) {
  TevStage* t = Stage(stage);
  if (!t || (t->ca == a && t->cb == b && t->cc == c && t->cd == d)) return;
  t->ca = static_cast<u8>(a);
  t->cb = static_cast<u8>(b);
  t->cc = static_cast<u8>(c);
  t->cd = static_cast<u8>(d);
  StageChanged(stage);
}
void GXSetTevAlphaIn(GXTevStageID stage, GXTevAlphaArg a, GXTevAlphaArg b, GXTevAlphaArg c, GXTevAlphaArg d) {
  TevStage* t = Stage(stage);
  if (!t || (t->aa == a && t->ab == b && t->ac == c && t->ad == d)) return;
  t->aa = static_cast<u8>(a);
  t->ab = static_cast<u8>(b);
  t->ac = static_cast<u8>(c);
  t->ad = static_cast<u8>(d);
  StageChanged(stage);
}
void GXSetTevColorOp(GXTevStageID stage, GXTevOp op, GXTevBias bias, GXTevScale scale, GXBool clamp, GXTevRegID out) {
  TevStage* t = Stage(stage);
  // Brought to 0 or 1 first, so any non-zero value compares equal to the one stored.
  const u8 cl = clamp ? 1 : 0;
  if (!t || (t->cop == op && t->cbias == bias && t->cscale == scale && t->cclamp == cl && t->cout == out)) return;
  t->cop = static_cast<u8>(op);
  t->cbias = static_cast<u8>(bias);
  t->cscale = static_cast<u8>(scale);
  t->cclamp = cl;
  t->cout = static_cast<u8>(out);
  StageChanged(stage);
}
void GXSetTevAlphaOp(GXTevStageID stage, GXTevOp op, GXTevBias bias, GXTevScale scale, GXBool clamp, GXTevRegID out) {
  TevStage* t = Stage(stage);
  const u8 cl = clamp ? 1 : 0;
  if (!t || (t->aop == op && t->abias == bias && t->ascale == scale && t->aclamp == cl && t->aout == out)) return;
  t->aop = static_cast<u8>(op);
  t->abias = static_cast<u8>(bias);
  t->ascale = static_cast<u8>(scale);
  t->aclamp = cl;
  t->aout = static_cast<u8>(out);
  StageChanged(stage);
}
namespace {
// The inputs and operations of a stage, ca to aout, that each mode sets:
// [mode][0] for stage 0 (the rasterised colour), [mode][1] for a later stage
// (the previous stage's result). Every mesh drawn sets its mode again, so the
// stage is compared and set at once.
struct TevMode {
  // Nine bytes for colour, then nine for alpha: four inputs, then operation, bias, scale, clamp
  // and output register. The order is that of the fields in TevStage, since GXSetTevOp copies the
  // bytes over them.
  u8 bytes[18];
};
// Built when the program is compiled. A stage computes d + (1 - c) a + c b, which the input
// choices below rely on.
constexpr TevMode MakeTevMode(GXTevMode mode, bool later) {
  const u8 carg = later ? GX_CC_CPREV : GX_CC_RASC;
  const u8 aarg = later ? GX_CA_APREV : GX_CA_RASA;
  TevMode m{};
  u8* c = m.bytes;
  u8* a = m.bytes + 9;
  switch (mode) {
    case GX_MODULATE:
      // Texture times colour: a and d are zero, leaving c b.
      c[0] = GX_CC_ZERO, c[1] = GX_CC_TEXC, c[2] = carg, c[3] = GX_CC_ZERO;
      a[0] = GX_CA_ZERO, a[1] = GX_CA_TEXA, a[2] = aarg, a[3] = GX_CA_ZERO;
      break;
    case GX_DECAL:
      // The texture's alpha mixes between the incoming colour and the texture; the incoming alpha
      // goes on unchanged.
      c[0] = carg, c[1] = GX_CC_TEXC, c[2] = GX_CC_TEXA, c[3] = GX_CC_ZERO;
      a[0] = GX_CA_ZERO, a[1] = GX_CA_ZERO, a[2] = GX_CA_ZERO, a[3] = aarg;
      break;
    case GX_BLEND:
      // The texture's colour mixes between the incoming colour and white, while the alphas are
      // multiplied.
      c[0] = carg, c[1] = GX_CC_ONE, c[2] = GX_CC_TEXC, c[3] = GX_CC_ZERO;
      a[0] = GX_CA_ZERO, a[1] = GX_CA_TEXA, a[2] = aarg, a[3] = GX_CA_ZERO;
      break;
    case GX_REPLACE:
      c[0] = GX_CC_ZERO, c[1] = GX_CC_ZERO, c[2] = GX_CC_ZERO, c[3] = GX_CC_TEXC;
      a[0] = GX_CA_ZERO, a[1] = GX_CA_ZERO, a[2] = GX_CA_ZERO, a[3] = GX_CA_TEXA;
      break;
    default:  // GX_PASSCLR
      c[0] = GX_CC_ZERO, c[1] = GX_CC_ZERO, c[2] = GX_CC_ZERO, c[3] = carg;
      a[0] = GX_CA_ZERO, a[1] = GX_CA_ZERO, a[2] = GX_CA_ZERO, a[3] = aarg;
      break;
  }
  // Add, no bias, scale 1, clamped, into the previous-stage register.
  for (u8* op : {c + 4, a + 4}) {
    op[0] = GX_TEV_ADD;
    op[1] = GX_TB_ZERO;
    op[2] = GX_CS_SCALE_1;
    op[3] = 1;
    op[4] = GX_TEVPREV;
  }
  return m;
}
constexpr TevMode kTevModes[5][2] = {
    {MakeTevMode(GX_MODULATE, false), MakeTevMode(GX_MODULATE, true)},
    {MakeTevMode(GX_DECAL, false), MakeTevMode(GX_DECAL, true)},
    {MakeTevMode(GX_BLEND, false), MakeTevMode(GX_BLEND, true)},
    {MakeTevMode(GX_REPLACE, false), MakeTevMode(GX_REPLACE, true)},
    {MakeTevMode(GX_PASSCLR, false), MakeTevMode(GX_PASSCLR, true)},
};
// The mode is used as an index into kTevModes, so the table's rows must follow the enum.
static_assert(GX_MODULATE == 0 && GX_DECAL == 1 && GX_BLEND == 2 && GX_REPLACE == 3 && GX_PASSCLR == 4, "modes in order");
// GXSetTevOp compares and copies 18 bytes starting at ca; a field added or moved between ca and
// aout would break that.
static_assert(offsetof(TevStage, aout) - offsetof(TevStage, ca) == 17, "ca to aout lie together");
}  // namespace

void GXSetTevOp(GXTevStageID stage, GXTevMode mode) {
  TevStage* t = Stage(stage);
  if (!t) return;
  const u32 m = static_cast<u32>(mode) < 4 ? static_cast<u32>(mode) : 4;  // anything else passes the colour
  const TevMode& want = kTevModes[m][stage != GX_TEVSTAGE0];
  if (std::memcmp(&t->ca, want.bytes, sizeof want.bytes) == 0) return;
  std::memcpy(&t->ca, want.bytes, sizeof want.bytes);
  StageChanged(stage);
}
void GXSetTevColor(GXTevRegID reg, GXColor c) {
  if (reg > GX_TEVREG2) return;
  // Registers are kept as floats, with 255 as 1.0.
  f32 v[4] = {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f};
  if (std::memcmp(S().tevReg[reg], v, sizeof v) == 0) return;
  std::memcpy(S().tevReg[reg], v, sizeof v);
  Touch(kGTevColor);
}
void GXSetTevColorS10(GXTevRegID reg, GXColorS10 c) {
  if (reg > GX_TEVREG2) return;
  // Ten-bit values are signed and use the same scale of 255, so a register can hold from about
  // -4.02 (-1024) to 4.01 (1023).
  auto cl = [](s16 x) { return (x < -1024 ? -1024 : x > 1023 ? 1023 : x) / 255.0f; };
  f32 v[4] = {cl(c.r), cl(c.g), cl(c.b), cl(c.a)};
  std::memcpy(S().tevReg[reg], v, sizeof v);
  Touch(kGTevColor);
}
void GXSetTevConstantsFixed(GXBool fixed) {
  const u8 v = fixed ? 1 : 0;
  if (S().tevConstantsFixed == v) return;
  S().tevConstantsFixed = v;
  TouchPipeline();
}
void GXSetTevKColor(GXTevKColorID id, GXColor color) {
  if (id > GX_KCOLOR3) return;
  GXColor& k = S().konst[id];
  if (k.r == color.r && k.g == color.g && k.b == color.b && k.a == color.a) return;
  k = color;
  Touch(kGTevColor);
}
void GXSetTevKColorSel(GXTevStageID stage, GXTevKColorSel sel) {
  TevStage* t = Stage(stage);
  if (!t || t->kcsel == sel) return;
  t->kcsel = static_cast<u8>(sel);
  StageChanged(stage);
}
void GXSetTevKAlphaSel(GXTevStageID stage, GXTevKAlphaSel sel) {
  TevStage* t = Stage(stage);
  if (!t || t->kasel == sel) return;
  t->kasel = static_cast<u8>(sel);
  StageChanged(stage);
}
void GXSetTevSwapMode(GXTevStageID stage, GXTevSwapSel rasSel, GXTevSwapSel texSel) {
  TevStage* t = Stage(stage);
  const u8 r = static_cast<u8>(rasSel & 3), x = static_cast<u8>(texSel & 3);
  if (!t || (t->rasSwap == r && t->texSwap == x)) return;
  t->rasSwap = r;
  t->texSwap = x;
  StageChanged(stage);
}
void GXSetTevSwapModeTable(GXTevSwapSel table, GXTevColorChan r, GXTevColorChan g, GXTevColorChan b,
                           GXTevColorChan a) {
  // One table says which input channel feeds each of red, green, blue and alpha; the stages pick a
  // table by number with GXSetTevSwapMode.
  u8* t = S().swapTable[table & 3];
  t[0] = static_cast<u8>(r & 3);
  t[1] = static_cast<u8>(g & 3);
  t[2] = static_cast<u8>(b & 3);
  t[3] = static_cast<u8>(a & 3);
  TouchPipeline();
}

// ---- Pixel operations ----

void GXSetAlphaCompare(GXCompare comp0, u8 ref0, GXAlphaOp op, GXCompare comp1, u8 ref1) {
  State& s = S();
  if (s.alphaComp0 == comp0 && s.alphaRef0 == ref0 && s.alphaOp == op && s.alphaComp1 == comp1 && s.alphaRef1 == ref1) {
    return;
  }
  // Which comparisons are made and how they combine shape the program; the reference values do
  // not, so a change of those alone leaves the pipeline be. The test comes before the fields are
  // overwritten.
  if (s.alphaComp0 != comp0 || s.alphaOp != op || s.alphaComp1 != comp1) TouchPipeline();
  s.alphaComp0 = static_cast<u8>(comp0);
  s.alphaRef0 = ref0;
  s.alphaOp = static_cast<u8>(op);
  s.alphaComp1 = static_cast<u8>(comp1);
  s.alphaRef1 = ref1;
  Touch(kGAlpha);
}
// The pixel operations below shape no program, yet a change moves the draw
// state's serial: a caller that skips setting them again relies on it.
namespace {
template <class T>
void SetPixelOp(u8& live, T v) {
  // Narrowed before the comparison, so the value compared is the one that would be stored.
  const u8 b = static_cast<u8>(v);
  if (live == b) return;
  live = b;
  ++S().drawStateSerial;
}
}  // namespace
void GXSetBlendMode(GXBlendMode type, GXBlendFactor src, GXBlendFactor dst, GXLogicOp op) {
  State& s = S();
  SetPixelOp(s.blendType, type);
  SetPixelOp(s.blendSrc, src);
  SetPixelOp(s.blendDst, dst);
  SetPixelOp(s.logicOp, op);
}
void GXSetZMode(GXBool compare, GXCompare func, GXBool update) {
  State& s = S();
  SetPixelOp(s.zCompare, compare ? 1 : 0);
  SetPixelOp(s.zFunc, func);
  SetPixelOp(s.zUpdate, update ? 1 : 0);
}
void GXSetZCompLoc(GXBool beforeTex) { SetPixelOp(S().zCompLoc, beforeTex ? 1 : 0); }
void GXSetColorUpdate(GXBool update) { SetPixelOp(S().colorUpdate, update ? 1 : 0); }
void GXSetAlphaUpdate(GXBool update) { SetPixelOp(S().alphaUpdate, update ? 1 : 0); }
void GXSetDstAlpha(GXBool enable, u8 alpha) {
  if (S().dstAlphaEnable == (enable ? 1 : 0) && S().dstAlpha == alpha) return;
  // Switching it on or off touches the pipeline; a new alpha value alone does not.
  if (S().dstAlphaEnable != (enable ? 1 : 0)) TouchPipeline();
  S().dstAlphaEnable = enable ? 1 : 0;
  S().dstAlpha = alpha;
  Touch(kGAlpha);
}
void GXSetDither(GXBool dither) { SetPixelOp(S().dither, dither ? 1 : 0); }
void GXSetFog(GXFogType type, f32 startz, f32 endz, f32 nearz, f32 farz, GXColor color) {
  State& s = S();
  // The four distances are compared by their bits, with no tolerance: the smallest change counts.
  const f32 now[4] = {s.fogStart, s.fogEnd, s.fogNear, s.fogFar}, want[4] = {startz, endz, nearz, farz};
  if (s.fogType == type && std::memcmp(now, want, sizeof now) == 0 && s.fogColor.r == color.r &&
      s.fogColor.g == color.g && s.fogColor.b == color.b && s.fogColor.a == color.a) {
    return;
  }
  // Only another fog type touches the pipeline; distances and colour are passed on through the fog
  // group.
  if (s.fogType != type) TouchPipeline();
  s.fogType = static_cast<u8>(type);
  s.fogStart = startz;
  s.fogEnd = endz;
  s.fogNear = nearz;
  s.fogFar = farz;
  s.fogColor = color;
  Touch(kGFog);
}
void GXSetPixelFmt(GXPixelFmt pixFmt, GXZFmt16 zFmt) {
  S().pixFmt = static_cast<u8>(pixFmt);
  S().zFmt = static_cast<u8>(zFmt);
}

// ---- Copies ----

void GXSetDispCopySrc(u16 left, u16 top, u16 wd, u16 ht) {
  u16 v[4] = {left, top, wd, ht};
  std::memcpy(S().copySrc, v, sizeof v);
}
void GXSetDispCopyDst(u16 wd, u16 ht) {
  S().copyDst[0] = wd;
  S().copyDst[1] = ht;
}
u32 GXSetDispCopyYScale(f32 yscale) {
  // Written as a negation so that NaN, for which every comparison is false, becomes 1 as well as
  // zero and negative values.
  if (!(yscale > 0.0f)) yscale = 1.0f;
  S().copyYScale = yscale;
  // The number of lines the copy will have, rounded down: 240 source lines at 2.0 make 480. It
  // uses the height from the last GXSetDispCopySrc, so that call comes first.
  return static_cast<u32>(S().copySrc[3] * yscale);
}
void GXSetCopyFilter(GXBool, const u8[12][2], GXBool, const u8[7]) {}
void GXSetDispCopyGamma(GXGamma gamma) { S().copyGamma = static_cast<u8>(gamma); }
void GXSetCopyClear(GXColor color, u32 z) {
  S().copyClearColor = color;
  S().copyClearZ = z & 0xFFFFFF;
}
void GXCopyDisp(void* dest, GXBool clear) {
  if (!gRenderer || !dest) return;
  SdkHostScope host;
  gRenderer->CopyDisp(dest, clear != 0);
}

// ---- Debug ----

void GXDebugSetBackend(GXDebugBackend backend) { gBackendChoice = backend; }
void GXDebugShutdown() {
  SdkHostScope host;
  // The registrations stay (the program made them, and its lists are still
  // there); their translations belong to the renderer and go with it.
  if (gLists) {
    for (auto& [list, e] : *gLists) {
      // Handles are released while the renderer that made them is still there. The entries
      // themselves stay in the map, so pointers kept in gListSlots remain good.
      for (Translation& t : e.translations) gRenderer->ReleaseCached(t.handle);
      e.translations.clear();
    }
  }
  delete gRenderer;
  // With no renderer the draw and copy calls return early; GXInit makes a new one.
  gRenderer = nullptr;
}
void GXDebugUseBackend(GXDebugBackend backend) {
  gBackendChoice = backend;
  // Before GXInit the choice is only noted, and MakeRenderer follows it later.
  if (!gRenderer) return;
  const bool recording = std::strcmp(gRenderer->Name(), "recording") == 0;
  // Automatic mode accepts whichever renderer is running, so nothing is rebuilt for it.
  if (backend == GX_DEBUG_AUTO || (backend == GX_DEBUG_RECORDING) == recording) return;
  // Drops the old renderer with all its translations; the lists are translated anew for the next
  // one as they are drawn.
  GXDebugShutdown();
  SdkHostScope host;
  gRenderer = MakeRenderer();
  // What the last copy's clear left in the frame buffer, which the next
  // frame draws over.
  gRenderer->ClearEfb();
}
const char* GXDebugRendererName() { return gRenderer ? gRenderer->Name() : nullptr; }
