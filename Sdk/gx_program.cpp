// Programs generated from the pipeline state: the key that names them, the
// GLSL they become, the shared counters, and the recording renderer.
#include <array>
#include <cstdarg>
#include <cstddef>
#include <cstdio>
#include <iterator>
#include <unordered_map>
#include <unordered_set>

#include "Sdk/gx_debug.h"
#include "Sdk/gx_internal.h"

namespace gxi {
namespace {
GXDebugStats gStats;
// Null until GXDebugDraws or GXDebugClearDraws is first called; CountDraw tests it to decide
// whether to record.
std::vector<GXDebugDraw>* gDraws = nullptr;

// Packs four component selectors into a byte, the first in the lowest two bits: 0, 1, 2, 3 gives
// 0xE4. Each entry must be 0 to 3, or it would spill into its neighbour. GenerateFragmentShader
// unpacks them in the same order.
u8 Swizzle(const u8* table) { return static_cast<u8>(table[0] | table[1] << 2 | table[2] << 4 | table[3] << 6); }
}  // namespace

// Copies the state that shapes the shaders and leaves the rest zero, so that states differing only
// in what the programs ignore share one key. Whatever the two generators come to depend on must be
// added here, or two different programs would get the same hash.
void MakeProgramKey(ProgramKey& k, u32 layoutMask) {
  const State& s = S();
  // The key is hashed as raw bytes, so padding and unused entries must hold the same value each
  // time.
  std::memset(&k, 0, sizeof k);
  k.layoutMask = layoutMask;
  k.numChans = s.numChans;
  k.numTexGens = s.numTexGens;
  k.numTevStages = s.numTevStages;
  k.projOrtho = s.projType == GX_ORTHOGRAPHIC;
  for (int i = 0; i < 4; ++i) {
    // Entries 0 and 1 are the colour halves, 2 and 3 the alpha halves, so i & 1 is the channel
    // number. With one channel, entries 0 and 2 are copied and 1 and 3 stay zero.
    if ((i & 1) < s.numChans) {
      k.chan[i] = s.chan[i];
      // A disabled half outputs its material unlit, so only matSrc still matters; clearing the
      // others keeps stale light settings from making a new program.
      if (!k.chan[i].enable) k.chan[i].lightMask = k.chan[i].diffFn = k.chan[i].attnFn = k.chan[i].ambSrc = 0;
    }
  }
  for (int i = 0; i < s.numTexGens; ++i) {
    k.texGenType[i] = s.texGen[i].type;
    k.texGenSrc[i] = s.texGen[i].src;
    k.texGenNorm[i] = s.texGen[i].normalize;
  }
  for (int i = 0; i < s.numTevStages; ++i) {
    const TevStage& t = s.tev[i];
    ProgramKey::Stage& o = k.stage[i];
    o.coord = t.coord;
    o.map = t.map;
    o.chan = t.chan;
    o.ca = t.ca, o.cb = t.cb, o.cc = t.cc, o.cd = t.cd;
    o.cop = t.cop, o.cbias = t.cbias, o.cscale = t.cscale, o.cclamp = t.cclamp, o.cout = t.cout;
    o.aa = t.aa, o.ab = t.ab, o.ac = t.ac, o.ad = t.ad;
    o.aop = t.aop, o.abias = t.abias, o.ascale = t.ascale, o.aclamp = t.aclamp, o.aout = t.aout;
    o.kcsel = t.kcsel, o.kasel = t.kasel;
    // Stores the swizzle itself rather than the table's number, so stages that name different
    // tables with equal contents give equal keys.
    o.rasSwz = Swizzle(s.swapTable[t.rasSwap]);
    o.texSwz = Swizzle(s.swapTable[t.texSwap]);
  }
  k.alphaComp0 = s.alphaComp0;
  k.alphaOp = s.alphaOp;
  k.alphaComp1 = s.alphaComp1;
  k.fogType = s.fogType;
  k.dstAlphaEnable = s.dstAlphaEnable;
  // Only here do the register and constant colour values enter the key; otherwise they are
  // uniforms, and changing them keeps the program.
  if (s.tevConstantsFixed) {
    k.fixedConstants = 1;
    std::memcpy(k.tevReg, s.tevReg, sizeof k.tevReg);
    std::memcpy(k.konst, s.konst, sizeof k.konst);
  }
}

namespace {
// The keys of the last few programs, each with the pipeline serial and the
// layout it was made for: draws that take turns between layouts under one
// pipeline (a text's glyphs, which name their matrices, and a mesh drawn
// alone among them) or between a few pipelines find theirs made.
struct KeptKey {
  // No layout mask has all bits set, so a slot not yet filled cannot match in Holds.
  u32 serial = ~0u, mask = ~0u, tevSerial = ~0u;
  u64 hash = 0;
  ProgramKey key;
};
constexpr u32 kKeptKeys = 4;
KeptKey gKeys[kKeptKeys];
// The slot that matched or was filled last, and the slot the next miss will overwrite.
u32 gKeyLast = 0, gKeyNext = 0;

// The serial of the register colours counts only when the constants are built into the program;
// otherwise a colour change leaves the kept key good.
inline bool Holds(const KeptKey& k, const State& s, u32 layoutMask) {
  return k.serial == s.pipelineSerial && k.mask == layoutMask &&
         (!s.tevConstantsFixed || k.tevSerial == s.serial[kGTevColor]);
}

// Out of line, so that the draws that find their key the last one pay for a
// compare alone.
__attribute__((noinline)) KeptKey& FindOrMakeKey(u32 layoutMask) {
  const State& s = S();
  for (u32 i = 0; i < kKeptKeys; ++i) {
    if (Holds(gKeys[i], s, layoutMask)) {
      gKeyLast = i;
      return gKeys[i];
    }
  }
  // Slots are refilled in turn, whether or not they were used lately: the fifth key made replaces
  // the first.
  gKeyLast = gKeyNext;
  gKeyNext = (gKeyNext + 1) % kKeptKeys;
  KeptKey& kept = gKeys[gKeyLast];
  ProgramKey& key = kept.key;
  MakeProgramKey(key, layoutMask);
  // The stages past the last in use are zero: the hash skips them.
  // The constants count only in a program that holds them.
  const u8* k = reinterpret_cast<const u8*>(&key);
  // The hash covers two runs of bytes. With two stages the first run ends after stage[1]; the
  // second starts at alphaComp0. The stage count lies in the first run, so keys with different
  // counts hash different bytes. A field added to ProgramKey must fall inside one of the runs to
  // count.
  size_t head = offsetof(ProgramKey, stage) + sizeof(ProgramKey::Stage) * key.numTevStages;
  size_t tail = offsetof(ProgramKey, alphaComp0);
  size_t end = key.fixedConstants ? sizeof key : offsetof(ProgramKey, tevReg);
  // The first run's hash seeds the second, which joins both into one value.
  kept.hash = HashBytes(k + tail, end - tail, HashBytes(k, head));
  // The serials and mask are stored along with the key they describe; Holds trusts them alone and
  // never compares the key's contents.
  kept.serial = s.pipelineSerial;
  kept.tevSerial = s.serial[kGTevColor];
  kept.mask = layoutMask;
  return kept;
}
}  // namespace

// Tries the slot used last before searching the others. The key handed out points into a slot that
// a later miss may overwrite, so a caller that needs it longer must copy it. A null key pointer
// asks for the hash only.
u64 CurrentProgramHash(u32 layoutMask, const ProgramKey** key) {
  const State& s = S();
  KeptKey* kept = &gKeys[gKeyLast];
  if (!Holds(*kept, s, layoutMask)) kept = &FindOrMakeKey(layoutMask);
  if (key) *key = &kept->key;
  return kept->hash;
}

namespace {
// Field by field, so that no padding byte counts.
u64 DrawStateHash() {
  const State& s = S();
  u64 h = 0x51ED270B27D3AB15ull;
  // Each piece is hashed with the result so far as its seed, so the order of the calls is part of
  // the value: reordering them changes every hash.
  auto mix = [&h](const void* p, size_t n) { h = HashBytes(p, n, h); };
  mix(s.desc, sizeof s.desc);
  mix(s.fmt, sizeof s.fmt);
  mix(s.arrayStride, sizeof s.arrayStride);
  mix(s.arrayCount, sizeof s.arrayCount);
  mix(s.proj, sizeof s.proj);
  mix(&s.projType, 1);
  // The matrices in use: the current one, or all that a vertex may name;
  // the normal matrices only for a lit channel.
  const bool lit = s.chan[0].enable || s.chan[1].enable || s.chan[2].enable || s.chan[3].enable;
  if (s.desc[GX_VA_PNMTXIDX]) {
    mix(s.posMtx, sizeof s.posMtx);
    if (lit) mix(s.nrmMtx, sizeof s.nrmMtx);
  } else {
    mix(s.posMtx[s.currentMtx], sizeof s.posMtx[0]);
    if (lit) mix(s.nrmMtx[s.currentMtx], sizeof s.nrmMtx[0]);
  }
  mix(s.texMtx, sizeof s.texMtx);
  mix(s.postMtx, sizeof s.postMtx);
  mix(&s.currentMtx, sizeof s.currentMtx);
  mix(s.viewport, sizeof s.viewport);
  mix(s.scissor, sizeof s.scissor);
  mix(&s.cullMode, 1);
  mix(&s.numChans, 1);
  mix(s.chan, sizeof s.chan);
  mix(s.amb, sizeof s.amb);
  mix(s.mat, sizeof s.mat);
  mix(s.light, sizeof s.light);
  mix(&s.numTexGens, 1);
  // A TexGen has three bytes before its first u32 and so a padding byte between them; copying the
  // fields into five words keeps that byte out.
  for (const TexGen& t : s.texGen) {
    const u32 v[5] = {t.type, t.src, t.normalize, t.mtx, t.postMtx};
    mix(v, sizeof v);
  }
  mix(&s.numTevStages, 1);
  mix(s.tev, sizeof s.tev);
  mix(s.tevReg, sizeof s.tevReg);
  mix(s.konst, sizeof s.konst);
  mix(s.swapTable, sizeof s.swapTable);
  // Gathers single bytes that do not all lie together in State, so that one call hashes them.
  const u8 pixel[] = {s.alphaComp0, s.alphaRef0, s.alphaOp, s.alphaComp1, s.alphaRef1, s.blendType, s.blendSrc,
                      s.blendDst, s.logicOp, s.zCompare, s.zFunc, s.zUpdate, s.zCompLoc, s.colorUpdate,
                      s.alphaUpdate, s.dstAlphaEnable, s.dstAlpha, s.dither, s.fogType, s.pixFmt, s.zFmt};
  mix(pixel, sizeof pixel);
  const f32 fog[4] = {s.fogStart, s.fogEnd, s.fogNear, s.fogFar};
  mix(fog, sizeof fog);
  mix(&s.fogColor, sizeof s.fogColor);
  // The texture maps a stage in use reads.
  u32 maps = 0;
  // The test against 8 leaves out the null map and keeps the shift within the mask's eight bits. A
  // map that no active stage names does not affect the hash.
  for (int i = 0; i < s.numTevStages; ++i)
    if (s.tev[i].map < 8) maps |= 1u << s.tev[i].map;
  for (int i = 0; i < 8; ++i) {
    if (!(maps & (1u << i))) continue;
    const GXTexObj& t = s.texMap[i];
    // The fields are widened to words, so their own sizes and the padding between them do not
    // matter; the level-of-detail floats follow separately.
    const u32 v[] = {s.texMapLoaded[i], t.width, t.height, t.format, t.wrapS, t.wrapT, t.mipmap, t.minFilter,
                     t.magFilter, t.biasClamp, t.edgeLod, t.aniso, t.isCI, t.tlut, t.dataBytes};
    mix(v, sizeof v);
    const f32 lod[3] = {t.minLod, t.maxLod, t.lodBias};
    mix(lod, sizeof lod);
  }
  return h;
}
}  // namespace

namespace {
__attribute__((noinline)) void KeepDraw(const Batch& b, u64 programHash, bool cached) {
  // Bounds the list's memory. Draws past the limit still count in gStats.draws, and
  // GXDebugClearDraws makes room again.
  if (gDraws->size() < 100000) {
    gDraws->push_back({b.vertexCount, b.triangles, b.lines, b.points, programHash, cached, DrawStateHash()});
  }
}
}  // namespace

void CountDraw(const Batch& b, u64 programHash, bool cached) {
  ++gStats.draws;
  // The list of draws is kept only once a reader has asked for it: the program
  // itself never reads it.
  if (gDraws) KeepDraw(b, programHash, cached);
}

GXDebugStats& MutableStats() { return gStats; }

// ---- YUV ----

void RgbaToYuv422(const u8* rgba, u32 width, u8* out) {
  auto y = [](const u8* p) {
    // Fixed point with eight fraction bits: 16 * 256 is the black level and 128 rounds. Black
    // gives 4224 >> 8 = 16, and white gives 60324 >> 8 = 235.
    int v = (16 * 256 + 66 * p[0] + 129 * p[1] + 25 * p[2] + 128) >> 8;
    return static_cast<u8>(v < 16 ? 16 : v > 235 ? 235 : v);
  };
  for (u32 x = 0; x + 1 < width; x += 2) {
    const u8* a = rgba + 4 * x;
    const u8* b = a + 4;
    int r = (a[0] + b[0] + 1) / 2, g = (a[1] + b[1] + 1) / 2, bl = (a[2] + b[2] + 1) / 2;
    // The three weights add up to zero, so any grey gives 128, the neutral value. The 128 * 256
    // offset outweighs the largest negative sum, so the shift never sees a negative number.
    int cb = (128 * 256 - 38 * r - 74 * g + 112 * bl + 128) >> 8;
    int cr = (128 * 256 + 112 * r - 94 * g - 18 * bl + 128) >> 8;
    // Two bytes a pixel: the pair at x = 2 fills bytes 4 to 7.
    out[2 * x + 0] = y(a);
    out[2 * x + 1] = static_cast<u8>(cb < 16 ? 16 : cb > 240 ? 240 : cb);
    out[2 * x + 2] = y(b);
    out[2 * x + 3] = static_cast<u8>(cr < 16 ? 16 : cr > 240 ? 240 : cr);
  }
}

// The reverse of RgbaToYuv422, with both pixels of a pair taking the same chroma. Averaged chroma
// is not recovered, so a round trip is exact only in part.
void Yuv422ToRgb(const void* xfb, u32 width, u32 height, u8* rgb) {
  const u8* p = static_cast<const u8*>(xfb);
  // Clamps before the conversion, since casting a float outside a byte's range is undefined, and
  // adds a half to round to nearest.
  auto cl = [](f32 v) { return static_cast<u8>(v < 0 ? 0 : v > 255 ? 255 : v + 0.5f); };
  for (u32 row = 0; row < height; ++row) {
    for (u32 x = 0; x + 1 < width; x += 2) {
      // Rows follow each other without a gap, so width must be the buffer's full pitch in pixels,
      // not just the visible part.
      const u8* q = p + (static_cast<size_t>(row) * width + x) * 2;
      f32 cb = q[1] - 128.0f, cr = q[3] - 128.0f;
      for (int k = 0; k < 2; ++k) {
        // Stretches luma from 16..235 to the full range: 16 gives 0 and 235 gives about 254.9,
        // which rounds to 255.
        f32 yy = 1.164f * (q[2 * k] - 16.0f);
        u8* o = rgb + (static_cast<size_t>(row) * width + x + k) * 3;
        o[0] = cl(yy + 1.596f * cr);
        o[1] = cl(yy - 0.813f * cr - 0.391f * cb);
        o[2] = cl(yy + 2.018f * cb);
      }
    }
  }
}

// ---- The recording renderer ----

namespace {
// Does a draw's bookkeeping without drawing. DrawBatch and DrawCached both end in Draw, which
// finds the program's hash, notes whether it is new and hands the counts to CountDraw. Display
// copies are only remembered in pending_ until ResolveXfb or DiscardXfb settles them.
class RecordingRenderer final : public Renderer {
 public:
  const char* Name() const override { return "recording"; }
  bool NeedsVertices() const override { return false; }
  void DrawBatch(const Batch& b) override { Draw(b, false); }
  void DrawCached(const Batch& b, void** handle) override {
    // The first draw of a list keeps a copy of its batch. Besides the counts this holds the
    // layout, whose mask Draw needs to find the program each time the list is drawn.
    if (!*handle) {
      ++gStats.listTranslations;
      *handle = new Cached{b.vertexCount, b};  // counts only: nothing was decoded
    }
    Cached* c = static_cast<Cached*>(*handle);
    Draw(c->batch, true);
  }
  // Frees what DrawCached made; the handle must not be drawn with again.
  void ReleaseCached(void* handle) override { delete static_cast<Cached*>(handle); }
  // Nothing is rasterised: a copy shows black. The black is written only when
  // the destination is read, like the GL renderer's copies.
  void CopyDisp(void* dest, bool clear) override {
    ++gStats.copies;
    const State& s = S();
    // The height is the source's, scaled and cut to a whole line, then limited by the
    // destination's.
    u32 lines = static_cast<u32>(s.copySrc[3] * s.copyYScale);
    if (lines > s.copyDst[1]) lines = s.copyDst[1];
    // At two bytes a pixel, 640 x 480 makes 614400 bytes. A second copy to the same address
    // replaces the entry, so only the latest size is kept.
    pending_[dest] = static_cast<size_t>(s.copyDst[0]) * lines * 2;
    (void)clear;
  }
  void ResolveXfb(const void* begin, size_t bytes) override {
    // The loop advances by hand because erase already returns the next entry; stepping again would
    // skip one.
    for (auto it = pending_.begin(); it != pending_.end();) {
      if (!Overlaps(it->first, it->second, begin, bytes)) {
        ++it;
        continue;
      }
      u8* b = static_cast<u8*>(it->first);
      // Writes black in the byte order of RgbaToYuv422: luma 16, chroma 128. The whole copy is
      // filled even when only part of it overlaps the range, since its entry is then dropped.
      for (size_t i = 0; i + 3 < it->second; i += 4) {
        b[i] = 16;
        b[i + 1] = 128;
        b[i + 2] = 16;
        b[i + 3] = 128;
      }
      it = pending_.erase(it);
    }
  }
  void DiscardXfb(const void* begin, size_t bytes) override {
    for (auto it = pending_.begin(); it != pending_.end();) {
      // Erasing without writing leaves the bytes as the program set them.
      it = Overlaps(it->first, it->second, begin, bytes) ? pending_.erase(it) : std::next(it);
    }
  }
  void TextureMapChanged(int) override { ++gStats.textureLoads; }

 private:
  struct Cached {
    u32 vertexCount;
    Batch batch;
  };
  void Draw(const Batch& b, bool cached) {
    // Found from the current state, so Draw must run while the state of this draw is still set.
    u64 h = CurrentProgramHash(b.layout.mask, nullptr);
    ++gStats.programLookups;
    // The programs of the last draws, each in a slot by its hash, are known
    // to be made: only a program not among them is looked for in the set.
    u64& seen = seen_[h & (kSeen - 1)];
    if (seen != h) {
      // insert reports whether the hash was new, so each program counts as made once, however
      // often it leaves its slot.
      if (programs_.insert(h).second) ++gStats.programsMade;
      seen = h;
    }
    CountDraw(b, h, cached);
  }
  // Must stay a power of two: Draw picks the slot by masking with kSeen - 1.
  static constexpr u32 kSeen = 64;
  // Slot i starts with a value no hash in it can have.
  static constexpr std::array<u64, kSeen> NoneSeen() {
    std::array<u64, kSeen> a{};
    // Slot i only takes hashes whose low six bits are i, and i ^ 1 differs in the lowest. Left at
    // zero, slot 0 would take a hash of 0 for one already counted.
    for (u32 i = 0; i < kSeen; ++i) a[i] = i ^ 1;
    return a;
  }
  std::array<u64, kSeen> seen_ = NoneSeen();
  static bool Overlaps(const void* dest, size_t n, const void* begin, size_t bytes) {
    auto d = reinterpret_cast<uintptr_t>(dest), b = reinterpret_cast<uintptr_t>(begin);
    // Both ranges exclude their end, so buffers that merely touch do not overlap: 100 bytes at 0
    // and a range starting at 100 are apart.
    return d < b + bytes && b < d + n;
  }
  std::unordered_set<u64> programs_;
  std::unordered_map<void*, size_t> pending_;  // destination: bytes of black to write
};
}  // namespace

Renderer* CreateRecordingRenderer() { return new RecordingRenderer(); }

// ---- GLSL ----

namespace {
// The attribute lets the compiler check the arguments against the format.
void Add(std::string& s, const char* fmt, ...) __attribute__((format(printf, 2, 3)));
void Add(std::string& s, const char* fmt, ...) {
  // Text beyond 1023 characters in one call is cut off, so long pieces of shader must be split
  // over several calls.
  char buf[1024];
  va_list ap;
  va_start(ap, fmt);
  std::vsnprintf(buf, sizeof buf, fmt, ap);
  va_end(ap);
  s += buf;
}

const char* kSwz = "rgba";

// Writes the block that lights one channel into vClr0 or vClr1. Colour and alpha have controls of
// their own, so each half gets its own sum of lights. The choices are made here, while generating,
// and the shader itself holds no branch on the settings.
void EmitChannel(std::string& s, const ProgramKey& k, int chan) {
  // chan 0/1: colour channel c and its alpha channel c + 2.
  const ChanCtrl& cc = k.chan[chan];
  const ChanCtrl& ac = k.chan[chan + 2];
  bool hasClr = k.layoutMask & (chan == 0 ? kVClr0 : kVClr1);
  const char* vclr = chan == 0 ? "aClr0" : "aClr1";
  Add(s, "  {\n");
  const char* matReg = chan ? "uMat[1]" : "uMat[0]";
  // The vertex colour is used only if the layout has one; otherwise the material register stands
  // in, and likewise for the ambient colour below.
  Add(s, "    vec4 mat = vec4(%s.rgb, %s.a);\n", cc.matSrc && hasClr ? vclr : matReg, ac.matSrc && hasClr ? vclr : matReg);
  Add(s, "    vec4 amb = vec4(%s.rgb, %s.a);\n", cc.ambSrc && hasClr ? vclr : chan ? "uAmb[1]" : "uAmb[0]",
      ac.ambSrc && hasClr ? vclr : chan ? "uAmb[1]" : "uAmb[0]");
  Add(s, "    vec4 res = mat;\n");
  for (int part = 0; part < 2; ++part) {
    const ChanCtrl& c = part == 0 ? cc : ac;
    // A half with lighting off keeps the plain material that res started with.
    if (!c.enable) continue;
    const char* comp = part == 0 ? "rgb" : "a";
    Add(s, "    { %s lit = amb.%s;\n", part == 0 ? "vec3" : "float", comp);
    for (int i = 0; i < 8; ++i) {
      // Only lights in the mask produce code: a mask of 5 writes out lights 0 and 2.
      if (!(c.lightMask & (1 << i))) continue;
      Add(s, "      { vec3 ldir = uLPos[%d].xyz - vpos; float dist2 = dot(ldir, ldir); float dist = sqrt(dist2);\n", i);
      Add(s, "        vec3 L = dist > 0.0 ? ldir / dist : vec3(0.0, 0.0, 1.0);\n");
      // The signed form may go below zero, so a light behind the surface takes away from the sum;
      // the default form stops at zero.
      if (c.diffFn == GX_DF_NONE) Add(s, "        float diff = 1.0;\n");
      else if (c.diffFn == GX_DF_SIGN) Add(s, "        float diff = dot(vnrm, L);\n");
      else Add(s, "        float diff = max(dot(vnrm, L), 0.0);\n");
      // Spot attenuation is a quadratic in the cosine of the angle over a quadratic in the
      // distance; the specular form uses its cosine in both. The 1e-6 floor keeps the divisor
      // above zero.
      if (c.attnFn == GX_AF_SPOT) {
        Add(s, "        float cs = max(dot(L, -uLDir[%d].xyz), 0.0);\n", i);
        Add(s, "        float attn = max(uLA[%d].x + uLA[%d].y * cs + uLA[%d].z * cs * cs, 0.0) / "
               "max(uLK[%d].x + uLK[%d].y * dist + uLK[%d].z * dist2, 1e-6);\n", i, i, i, i, i, i);
      } else if (c.attnFn == GX_AF_SPEC) {
        Add(s, "        float cs = dot(vnrm, L) > 0.0 ? max(dot(vnrm, normalize(uLDir[%d].xyz)), 0.0) : 0.0;\n", i);
        Add(s, "        float attn = max(uLA[%d].x + uLA[%d].y * cs + uLA[%d].z * cs * cs, 0.0) / "
               "max(uLK[%d].x + uLK[%d].y * cs + uLK[%d].z * cs * cs, 1e-6);\n", i, i, i, i, i, i);
      } else {
        Add(s, "        float attn = 1.0;\n");
      }
      Add(s, "        lit += uLCol[%d].%s * diff * attn; }\n", i, comp);
    }
    // Clamped only after the lights are added, so they may pass 1.0 or fall below zero on the way.
    Add(s, "      res.%s = mat.%s * clamp(lit, 0.0, 1.0); }\n", comp, comp);
  }
  Add(s, "    vClr%d = res;\n  }\n", chan);
}
}  // namespace

// Builds the shader in the order its values depend on each other: view position and normal, clip
// position, lit channels, then texture coordinates. slots matters only when MatrixRowsInVertices
// holds for the layout.
void GenerateVertexShader(const ProgramKey& k, u32 slots, std::string& s) {
  s.clear();
  u32 m = k.layoutMask;
  Add(s, "#version 330 core\n");
  Add(s, "layout(location = 0) in vec3 aPos;\nlayout(location = 1) in float aPnIdx;\nlayout(location = 2) in vec3 aNrm;\n");
  Add(s, "layout(location = 3) in vec4 aClr0;\nlayout(location = 4) in vec4 aClr1;\n");
  const bool rows = MatrixRowsInVertices(m);
  // With slots, only five coordinates are declared: a sixth would take location 10, which is
  // kMatrixSlotAttrib.
  for (int i = 0; i < (rows ? 5 : 8); ++i) Add(s, "layout(location = %d) in vec2 aTex%d;\n", 5 + i, i);
  if (rows) {
    Add(s, "layout(location = %u) in float aSlot;\n", kMatrixSlotAttrib);
    // A matrix is three rows of four, so 4 slots need 12 vectors in each array.
    Add(s, "uniform vec4 uSlotPos[%u];\nuniform vec4 uSlotNrm[%u];\n", 3 * slots, 3 * slots);
  }
  Add(s, "uniform mat4 uProj;\nuniform vec4 uPos[30];\nuniform vec4 uNrm[30];\nuniform vec4 uTexM[24];\nuniform vec4 uPostM[24];\n");
  Add(s, "uniform vec4 uVp[2];\nuniform vec4 uAmb[2];\nuniform vec4 uMat[2];\n");
  Add(s, "uniform vec4 uLPos[8];\nuniform vec4 uLDir[8];\nuniform vec4 uLCol[8];\nuniform vec4 uLA[8];\nuniform vec4 uLK[8];\n");
  Add(s, "out vec4 vClr0;\nout vec4 vClr1;\n");
  for (int i = 0; i < k.numTexGens; ++i) Add(s, "out vec3 vTex%d;\n", i);
  Add(s, "void main() {\n");
  Add(s, "  vec4 p4 = vec4(aPos, 1.0);\n");
  if (rows) {
    Add(s, "  int si = int(aSlot) * 3;\n");
    Add(s, "  vec3 vpos = vec3(dot(uSlotPos[si], p4), dot(uSlotPos[si + 1], p4), dot(uSlotPos[si + 2], p4));\n");
    Add(s, "  vec3 vnrm = vec3(dot(uSlotNrm[si].xyz, aNrm), dot(uSlotNrm[si + 1].xyz, aNrm), dot(uSlotNrm[si + 2].xyz, aNrm));\n");
  } else {
    // Adding a half before truncating guards against an index that arrives slightly low. Index 2
    // starts at row 6; without an index the matrix is read from rows 0 to 2.
    Add(s, "  int mi = %s;\n", (m & kVPnIdx) ? "int(aPnIdx + 0.5) * 3" : "0");
    Add(s, "  vec3 vpos = vec3(dot(uPos[mi], p4), dot(uPos[mi + 1], p4), dot(uPos[mi + 2], p4));\n");
    Add(s, "  vec3 vnrm = vec3(dot(uNrm[mi].xyz, aNrm), dot(uNrm[mi + 1].xyz, aNrm), dot(uNrm[mi + 2].xyz, aNrm));\n");
  }
  Add(s, "  vec4 clip = uProj * vec4(vpos, 1.0);\n");
  // The viewport in GX terms (top-left origin, depth far + z/w (far - near)),
  // then into GL clip space over the whole embedded frame buffer.
  Add(s, "  float w = clip.w;\n");
  // Positions stay multiplied by w, leaving the division to the GPU. With a viewport at x 0, 640
  // wide, and uVp[1].z at 640, clip.x = w gives xw = 640 w and a final x of w, the right edge.
  Add(s, "  float xw = (uVp[0].x + uVp[0].z * 0.5) * w + clip.x * uVp[0].z * 0.5;\n");
  Add(s, "  float yw = (uVp[0].y + uVp[0].w * 0.5) * w - clip.y * uVp[0].w * 0.5;\n");
  // Depth runs from near at clip.z = -w to far at clip.z = 0; the next line stretches 0..1 to GL's
  // -w..w.
  Add(s, "  float dw = uVp[1].y * w + clip.z * (uVp[1].y - uVp[1].x);\n");
  Add(s, "  gl_Position = vec4(2.0 * xw / uVp[1].z - w, w - 2.0 * yw / uVp[1].w, 2.0 * dw - w, w);\n");
  // Cuts at the projection's own near plane, before the viewport's depth range moves z. GL heeds
  // it only while clip distance 0 is enabled.
  Add(s, "  gl_ClipDistance[0] = clip.z + clip.w;\n");
  // The fragment shader takes both colours as inputs, so both need a value even when no channel is
  // on.
  Add(s, "  vClr0 = vec4(0.0);\n  vClr1 = vec4(0.0);\n");
  // Channels come before the texture coordinates because a coordinate made from a colour reads the
  // finished vClr0 or vClr1.
  if (k.numChans >= 1) EmitChannel(s, k, 0);
  if (k.numChans >= 2) EmitChannel(s, k, 1);
  for (int i = 0; i < k.numTexGens; ++i) {
    u8 src = k.texGenSrc[i];
    // The value for a source that none of the cases below knows.
    const char* in = "vec4(0.0, 0.0, 1.0, 1.0)";
    char buf[64];
    if (src == GX_TG_POS) in = "vec4(aPos, 1.0)";
    else if (src == GX_TG_NRM || src == GX_TG_BINRM || src == GX_TG_TANGENT) in = "vec4(aNrm, 1.0)";
    else if (src >= GX_TG_TEX0 && src <= GX_TG_TEX7) {
      // A coordinate the layout lacks reads as zero, as an attribute left off
      // did (the place of coordinate 5 may hold the matrix slot).
      if (src - GX_TG_TEX0 >= 5 && !(m & (kVTex0 << (src - GX_TG_TEX0)))) std::snprintf(buf, sizeof buf, "vec4(0.0, 0.0, 1.0, 1.0)");
      else std::snprintf(buf, sizeof buf, "vec4(aTex%d, 1.0, 1.0)", src - GX_TG_TEX0);
      in = buf;
    } else if (src == GX_TG_COLOR0) in = "vec4(vClr0.rg, 1.0, 1.0)";
    else if (src == GX_TG_COLOR1) in = "vec4(vClr1.rg, 1.0, 1.0)";
    Add(s, "  { vec4 src = %s;\n", in);
    // Each coordinate has three rows of its own in uTexM: coordinate 2 uses rows 6 to 8. The 2x4
    // form sets the third component to 1.0, so the later division leaves it unchanged unless the
    // second matrix alters it.
    if (k.texGenType[i] == GX_TG_MTX2x4) {
      Add(s, "    vec3 c = vec3(dot(uTexM[%d], src), dot(uTexM[%d], src), 1.0);\n", 3 * i, 3 * i + 1);
    } else if (k.texGenType[i] == GX_TG_MTX3x4) {
      Add(s, "    vec3 c = vec3(dot(uTexM[%d], src), dot(uTexM[%d], src), dot(uTexM[%d], src));\n", 3 * i, 3 * i + 1, 3 * i + 2);
    } else {
      Add(s, "    vec3 c = vec3(src.xy, 1.0);\n");
    }
    // Normalising a zero vector is undefined in GLSL, so it is passed on as it is.
    if (k.texGenNorm[i]) Add(s, "    c = length(c) > 0.0 ? normalize(c) : c;\n");
    Add(s, "    vec4 c4 = vec4(c, 1.0);\n");
    // The second matrix is applied to every coordinate, so one that needs none must find identity
    // rows in uPostM.
    Add(s, "    vTex%d = vec3(dot(uPostM[%d], c4), dot(uPostM[%d], c4), dot(uPostM[%d], c4)); }\n", i, 3 * i, 3 * i + 1, 3 * i + 2);
  }
  Add(s, "}\n");
}

namespace {
// The strings name variables that GenerateFragmentShader declares, so the two must be changed
// together. The mask keeps the index inside the table.
const char* ColorArg(u8 a) {
  static const char* t[16] = {"prev.rgb", "vec3(prev.a)", "r0.rgb", "vec3(r0.a)", "r1.rgb", "vec3(r1.a)", "r2.rgb",
                              "vec3(r2.a)", "tex.rgb", "vec3(tex.a)", "ras.rgb", "vec3(ras.a)", "vec3(1.0)",
                              "vec3(0.5)", "kc", "vec3(0.0)"};
  return t[a & 15];
}
const char* AlphaArg(u8 a) {
  static const char* t[8] = {"prev.a", "r0.a", "r1.a", "r2.a", "tex.a", "ras.a", "ka", "0.0"};
  return t[a & 7];
}
const char* RegName(u8 r) {
  static const char* t[4] = {"prev", "r0", "r1", "r2"};
  return t[r & 3];
}
// A float as the program reads its uniform: the very bits, whatever the
// compiler would make of a decimal.
void Bits(f32 v, char* out, size_t n) {
  u32 b;
  std::memcpy(&b, &v, 4);
  std::snprintf(out, n, "uintBitsToFloat(0x%08Xu)", b);
}
// The constant colour's channel c: the uniform, or the value the uploads
// would give it (the byte over 255) in a program that holds its constants.
std::string Konst(const ProgramKey& k, int i, int c) {
  if (!k.fixedConstants) return std::string("uKonst[") + char('0' + i) + "]." + "rgba"[c];
  const u8 ch[4] = {k.konst[i].r, k.konst[i].g, k.konst[i].b, k.konst[i].a};
  char buf[48];
  Bits(ch[c] / 255.0f, buf, sizeof buf);
  return buf;
}
// Selectors 0 to 7 are eighths counting down: 0 is 8/8, 4 is 4/8, 7 is 1/8. 0x0C to 0x0F take a
// whole constant colour. 0x10 to 0x1F spread one channel over all three: 0x16 is constant 2,
// channel 1, green.
void KonstColor(const ProgramKey& k, u8 sel, char* out, size_t n) {
  if (sel <= 7) std::snprintf(out, n, "vec3(%d.0 / 8.0)", 8 - sel);
  else if (sel >= 0x0C && sel <= 0x0F) {
    if (k.fixedConstants) {
      const int i = sel - 0x0C;
      std::snprintf(out, n, "vec3(%s, %s, %s)", Konst(k, i, 0).c_str(), Konst(k, i, 1).c_str(), Konst(k, i, 2).c_str());
    } else {
      std::snprintf(out, n, "uKonst[%d].rgb", sel - 0x0C);
    }
  } else if (sel >= 0x10 && sel <= 0x1F) std::snprintf(out, n, "vec3(%s)", Konst(k, sel & 3, (sel - 0x10) >> 2).c_str());
  else std::snprintf(out, n, "vec3(1.0)");
}
// Uses the same numbering as KonstColor, but 0x0C to 0x0F name whole colours and have no meaning
// for a single value, so they fall through to 1.0.
void KonstAlpha(const ProgramKey& k, u8 sel, char* out, size_t n) {
  if (sel <= 7) std::snprintf(out, n, "(%d.0 / 8.0)", 8 - sel);
  else if (sel >= 0x10 && sel <= 0x1F) std::snprintf(out, n, "%s", Konst(k, sel & 3, (sel - 0x10) >> 2).c_str());
  else std::snprintf(out, n, "1.0");
}
const char* Compare(u8 c) {
  static const char* t[8] = {"false", "(A < R)", "(A == R)", "(A <= R)", "(A > R)", "(A != R)", "(A >= R)", "true"};
  return t[c & 7];
}
// Puts the reference's name in place of the capital R; "true" and "false" contain none and pass
// unchanged.
std::string Cmp(u8 c, const char* ref) {
  std::string s = Compare(c);
  size_t at = s.find('R');
  if (at != std::string::npos) s.replace(at, 1, ref);
  return s;
}
}  // namespace

// Writes the stages one after another as straight code. They hand results on through prev, r0, r1
// and r2, so their order matters. The key must have at least one stage, since the output is read
// from the last one.
void GenerateFragmentShader(const ProgramKey& k, std::string& s) {
  s.clear();
  Add(s, "#version 330 core\n");
  Add(s, "in vec4 vClr0;\nin vec4 vClr1;\n");
  // Both generators declare vTex from the same numTexGens, which keeps the outputs and inputs of
  // the linked program matching.
  for (int i = 0; i < k.numTexGens; ++i) Add(s, "in vec3 vTex%d;\n", i);
  for (int i = 0; i < 8; ++i) Add(s, "uniform sampler2D uTex%d;\n", i);
  Add(s, "uniform vec4 uReg[4];\nuniform vec4 uKonst[4];\nuniform vec4 uAlphaRef;\nuniform vec4 uFog;\nuniform vec4 uFogColor;\n");
  Add(s, "out vec4 oColor;\n");
  // TEV inputs a, b and c are 8-bit; d and the registers keep the signed range.
  Add(s, "vec3 q8(vec3 v) { return clamp(floor(v * 255.0 + 0.5), 0.0, 255.0) / 255.0; }\n");
  // Rounds to a step of 1/255 and clamps: 1.2 becomes 1.0 and -0.1 becomes 0.0.
  Add(s, "float q8(float v) { return clamp(floor(v * 255.0 + 0.5), 0.0, 255.0) / 255.0; }\n");
  // The range of an eleven-bit signed number in units of 1/255, about -4.02 to 4.01.
  Add(s, "vec3 sat(vec3 v) { return clamp(v, -1024.0 / 255.0, 1023.0 / 255.0); }\n");
  Add(s, "float sat(float v) { return clamp(v, -1024.0 / 255.0, 1023.0 / 255.0); }\n");
  // Returns a whole number from 0 to 255, so the compare operations can test for equality.
  Add(s, "float v8(float v) { return floor(clamp(v, 0.0, 1.0) * 255.0 + 0.5); }\n");
  Add(s, "void main() {\n");
  // These are only starting values: the registers remain variables that stages overwrite.
  if (k.fixedConstants) {
    static const char* kReg[4] = {"prev", "r0", "r1", "r2"};
    for (int r = 0; r < 4; ++r) {
      char c[4][48];
      for (int i = 0; i < 4; ++i) Bits(k.tevReg[r][i], c[i], sizeof c[i]);
      Add(s, "  vec4 %s = vec4(%s, %s, %s, %s);\n", kReg[r], c[0], c[1], c[2], c[3]);
    }
  } else {
    Add(s, "  vec4 prev = uReg[0], r0 = uReg[1], r1 = uReg[2], r2 = uReg[3];\n");
  }
  Add(s, "  vec4 tex, ras; vec3 kc; float ka;\n");
  static const f32 kScale[4] = {1.0f, 2.0f, 4.0f, 0.5f};
  static const char* kBias[3] = {"0.0", "0.5", "-0.5"};
  for (int i = 0; i < k.numTevStages; ++i) {
    const ProgramKey::Stage& t = k.stage[i];
    char buf[256];
    Add(s, "  // stage %d\n", i);
    // Divides by the third component for projected coordinates, with 1.0 in place of zero. A stage
    // naming a coordinate that is not generated samples at the origin instead, since no such vTex
    // is declared.
    if (t.map != GX_TEXMAP_NULL && t.coord < k.numTexGens) {
      Add(s, "  tex = texture(uTex%d, vTex%d.xy / (vTex%d.z != 0.0 ? vTex%d.z : 1.0));\n", t.map, t.coord, t.coord, t.coord);
    } else if (t.map != GX_TEXMAP_NULL) {
      Add(s, "  tex = texture(uTex%d, vec2(0.0));\n", t.map);
    } else {
      Add(s, "  tex = vec4(1.0);\n");
    }
    Add(s, "  tex = tex.%c%c%c%c;\n", kSwz[t.texSwz & 3], kSwz[(t.texSwz >> 2) & 3], kSwz[(t.texSwz >> 4) & 3], kSwz[(t.texSwz >> 6) & 3]);
    // A stage that names neither colour channel gets zero for its rasterised colour.
    const char* r = "vec4(0.0)";
    if (t.chan == GX_COLOR0A0 || t.chan == GX_COLOR0 || t.chan == GX_ALPHA0) r = "vClr0";
    else if (t.chan == GX_COLOR1A1 || t.chan == GX_COLOR1 || t.chan == GX_ALPHA1) r = "vClr1";
    Add(s, "  ras = %s.%c%c%c%c;\n", r, kSwz[t.rasSwz & 3], kSwz[(t.rasSwz >> 2) & 3], kSwz[(t.rasSwz >> 4) & 3], kSwz[(t.rasSwz >> 6) & 3]);
    KonstColor(k, t.kcsel, buf, sizeof buf);
    Add(s, "  kc = %s;\n", buf);
    KonstAlpha(k, t.kasel, buf, sizeof buf);
    Add(s, "  ka = %s;\n", buf);
    // Colour.
    Add(s, "  { vec3 a = q8(%s), b = q8(%s), c = q8(%s), d = %s; vec3 o;\n", ColorArg(t.ca), ColorArg(t.cb), ColorArg(t.cc), ColorArg(t.cd));
    // With a = 0, b = 1, c = 1, d = 0.25, no bias and a scale of 2, adding gives (0.25 + 1) * 2 =
    // 2.5. Clamping then stores 1.0, while without it 2.5 is kept for later stages.
    if (t.cop <= GX_TEV_SUB) {
      Add(s, "    o = (d %c mix(a, b, c) + %s) * %.2f;\n", t.cop == GX_TEV_SUB ? '-' : '+', kBias[t.cbias % 3], kScale[t.cscale & 3]);
    } else {
      // The compare operations add c to d where the test holds and nothing elsewhere; bias and
      // scale play no part. The wider ones join channels into one number with red lowest: green 1
      // and red 2 make 258. The RGB8 ones test each channel by itself.
      switch (t.cop) {
        case GX_TEV_COMP_R8_GT: Add(s, "    o = d + (v8(a.r) > v8(b.r) ? c : vec3(0.0));\n"); break;
        case GX_TEV_COMP_R8_EQ: Add(s, "    o = d + (v8(a.r) == v8(b.r) ? c : vec3(0.0));\n"); break;
        case GX_TEV_COMP_GR16_GT: Add(s, "    o = d + (v8(a.g) * 256.0 + v8(a.r) > v8(b.g) * 256.0 + v8(b.r) ? c : vec3(0.0));\n"); break;
        case GX_TEV_COMP_GR16_EQ: Add(s, "    o = d + (v8(a.g) * 256.0 + v8(a.r) == v8(b.g) * 256.0 + v8(b.r) ? c : vec3(0.0));\n"); break;
        case GX_TEV_COMP_BGR24_GT: Add(s, "    o = d + (dot(vec3(v8(a.r), v8(a.g), v8(a.b)), vec3(1.0, 256.0, 65536.0)) > dot(vec3(v8(b.r), v8(b.g), v8(b.b)), vec3(1.0, 256.0, 65536.0)) ? c : vec3(0.0));\n"); break;
        case GX_TEV_COMP_BGR24_EQ: Add(s, "    o = d + (dot(vec3(v8(a.r), v8(a.g), v8(a.b)), vec3(1.0, 256.0, 65536.0)) == dot(vec3(v8(b.r), v8(b.g), v8(b.b)), vec3(1.0, 256.0, 65536.0)) ? c : vec3(0.0));\n"); break;
        case GX_TEV_COMP_RGB8_GT: Add(s, "    o = d + mix(vec3(0.0), c, greaterThan(floor(a * 255.0 + 0.5), floor(b * 255.0 + 0.5)));\n"); break;
        default: Add(s, "    o = d + mix(vec3(0.0), c, equal(floor(a * 255.0 + 0.5), floor(b * 255.0 + 0.5)));\n"); break;
      }
    }
    // Colour is written before alpha is worked out. That order matters: a colour input may read a
    // register's alpha, which must still be the value from before this stage, while the alpha
    // inputs read no colour components of the registers.
    Add(s, "    %s.rgb = %s; }\n", RegName(t.cout), t.cclamp ? "clamp(o, 0.0, 1.0)" : "sat(o)");
    // Alpha.
    Add(s, "  { float a = q8(%s), b = q8(%s), c = q8(%s), d = %s; float o;\n", AlphaArg(t.aa), AlphaArg(t.ab), AlphaArg(t.ac), AlphaArg(t.ad));
    if (t.aop <= GX_TEV_SUB) {
      Add(s, "    o = (d %c mix(a, b, c) + %s) * %.2f;\n", t.aop == GX_TEV_SUB ? '-' : '+', kBias[t.abias % 3], kScale[t.ascale & 3]);
    } else if (t.aop == GX_TEV_COMP_A8_GT) {
      Add(s, "    o = d + (v8(a) > v8(b) ? c : 0.0);\n");
    } else if (t.aop == GX_TEV_COMP_A8_EQ) {
      Add(s, "    o = d + (v8(a) == v8(b) ? c : 0.0);\n");
    } else {
      Add(s, "    o = d + ((%s) ? c : 0.0);\n", (t.aop & 1) ? "v8(a) == v8(b)" : "v8(a) > v8(b)");
    }
    Add(s, "    %s.a = %s; }\n", RegName(t.aout), t.aclamp ? "clamp(o, 0.0, 1.0)" : "sat(o)");
  }
  // The result is whichever register the last stage wrote, which need not be prev; its alpha may
  // come from another register.
  Add(s, "  vec4 outc = clamp(%s, 0.0, 1.0);\n", RegName(k.stage[k.numTevStages - 1].cout));
  if (k.stage[k.numTevStages - 1].aout != k.stage[k.numTevStages - 1].cout) {
    Add(s, "  outc.a = clamp(%s.a, 0.0, 1.0);\n", RegName(k.stage[k.numTevStages - 1].aout));
  }
  // Alpha test on 8-bit values.
  bool always = (k.alphaComp0 == GX_ALWAYS && k.alphaComp1 == GX_ALWAYS && k.alphaOp != GX_AOP_XOR) ||
                (k.alphaOp == GX_AOP_OR && (k.alphaComp0 == GX_ALWAYS || k.alphaComp1 == GX_ALWAYS));
  // The test is left out when it cannot fail. Two GX_ALWAYS under XOR do not qualify: true differs
  // from true nowhere, so every pixel would be discarded.
  if (!always) {
    std::string c0 = Cmp(k.alphaComp0, "uAlphaRef.x"), c1 = Cmp(k.alphaComp1, "uAlphaRef.y");
    // Alpha is brought to whole steps of 0 to 255, so the references in uAlphaRef must be on that
    // scale too.
    Add(s, "  { float A = floor(outc.a * 255.0 + 0.5); bool p0 = %s; bool p1 = %s;\n", c0.c_str(), c1.c_str());
    static const char* ops[4] = {"p0 && p1", "p0 || p1", "p0 != p1", "p0 == p1"};
    Add(s, "    if (!(%s)) discard; }\n", ops[k.alphaOp & 3]);
  }
  if (k.fogType != GX_FOG_NONE) {
    // Orthographic depth is linear, so a scale and offset suffice; perspective depth needs the
    // division to recover distance.
    bool ortho = k.fogType >= GX_FOG_ORTHO_LIN;
    Add(s, "  { float z = gl_FragCoord.z; float x = %s;\n", ortho ? "uFog.x * z - uFog.z" : "uFog.x / (uFog.y - z) - uFog.z");
    // The low three bits choose the curve, so types that differ only in higher bits share it. At x
    // = 0.5 case 4 gives 1 - 1/16 = 0.9375, case 5 gives 0.75, case 6 gives 0.0625 and case 7
    // gives 0.25.
    switch (k.fogType & 7) {
      case 4: Add(s, "    x = max(x, 0.0); float f = 1.0 - exp2(-8.0 * x);\n"); break;
      case 5: Add(s, "    x = max(x, 0.0); float f = 1.0 - exp2(-8.0 * x * x);\n"); break;
      case 6: Add(s, "    x = clamp(x, 0.0, 1.0); float f = exp2(-8.0 * (1.0 - x));\n"); break;
      case 7: Add(s, "    x = clamp(x, 0.0, 1.0); float f = exp2(-8.0 * (1.0 - x) * (1.0 - x));\n"); break;
      default: Add(s, "    float f = clamp(x, 0.0, 1.0);\n"); break;
    }
    Add(s, "    outc.rgb = mix(outc.rgb, uFogColor.rgb, clamp(f, 0.0, 1.0)); }\n");
  }
  // Comes after the alpha test, which must judge the alpha the stages made; the fixed value only
  // replaces what is written out.
  if (k.dstAlphaEnable) Add(s, "  outc.a = uAlphaRef.z;\n");
  Add(s, "  oColor = outc;\n}\n");
}

}  // namespace gxi

using namespace gxi;

const GXDebugStats& GXDebugGetStats() { return gStats; }
// Clears the counters only. The recording renderer still remembers its programs, so programsMade
// then counts just those it had not met before.
void GXDebugResetStats() { gStats = {}; }
const std::vector<GXDebugDraw>& GXDebugDraws() {
  // The first call starts the recording, so draws made before it are not in the list.
  if (!gDraws) gDraws = new std::vector<GXDebugDraw>();
  return *gDraws;
}
void GXDebugClearDraws() {
  // Also starts the recording, so calling this ahead of the draws of interest is enough to have
  // them kept.
  if (!gDraws) gDraws = new std::vector<GXDebugDraw>();
  gDraws->clear();
}
