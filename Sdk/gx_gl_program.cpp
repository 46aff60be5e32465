// The OpenGL renderer's programs: each pipeline state's program, generated and
// linked once (cached by the state's hash), and the uniforms that changed.
#include <cstring>

#include "Sdk/gx_gl_internal.h"

namespace gxi::gl {

namespace {

// Copies three rows of four floats, the shape in which matrices are sent as vec4 uniforms.
void Rows(f32* dst, const f32 m[3][4]) { std::memcpy(dst, m, sizeof(f32) * 12); }

void Color4(f32* d, GXColor c) {
  d[0] = c.r / 255.0f;
  d[1] = c.g / 255.0f;
  d[2] = c.b / 255.0f;
  d[3] = c.a / 255.0f;
}

}  // namespace

// Makes the program for the current state ready to draw: finds or builds it by hash, binds it,
// then uploads changed uniforms and textures. Returns null when the program could not be built,
// and the caller then has nothing to draw with.
Program* GLRenderer::Prepare(u32 mask) {
  SdkHostScope host;
  ApplyFixedState();
  const ProgramKey* key = nullptr;
  u64 h = CurrentProgramHash(mask, &key);
  lastHash_ = h;
  ++MutableStats().programLookups;
  Program* p;
  if (h == currentHash_ && currentProgram_) {
    p = currentProgram_;
  } else {
    auto it = programs_.find(h);
    if (it == programs_.end()) {
      // Build binds the new program itself, so the gathered draws go out before it.
      FlushPending();
      it = programs_.emplace(h, Program()).first;
      Build(*key, it->second);
      ++MutableStats().programsMade;
    }
    p = &it->second;
    // A failed program stays in the cache with ok false, so the same state is not compiled again
    // on each draw.
    if (!p->ok) return nullptr;
    if (currentProgram_ != p) {
      FlushPending();
      gl_.UseProgram(p->id);
    }
    currentProgram_ = p;
    currentHash_ = h;
  }
  if (!p->ok) return nullptr;
  Upload(*p, mask);
  BindTextures(*key);
  return p;
}

// Returns 0 on failure, after printing the log and the source; callers test for that 0.
GLuint GLRenderer::Compile(GLenum type, const std::string& src) {
  GLuint sh = gl_.CreateShader(type);
  const char* t = src.c_str();
  gl_.ShaderSource(sh, 1, &t, nullptr);
  gl_.CompileShader(sh);
  GLint ok = 0;
  gl_.GetShaderiv(sh, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048];
    gl_.GetShaderInfoLog(sh, sizeof log, nullptr, log);
    std::fprintf(stderr, "gx: generated shader does not compile:\n%s\n%s\n", log, src.c_str());
    gl_.DeleteShader(sh);
    return 0;
  }
  return sh;
}

// Sets p.ok only after a successful link; every earlier return leaves the entry marked unusable.
void GLRenderer::Build(const ProgramKey& key, Program& p) {
  std::string vs, fs;
  GenerateVertexShader(key, slots_, vs);
  GenerateFragmentShader(key, fs);
  GLuint v = Compile(GL_VERTEX_SHADER, vs), f = Compile(GL_FRAGMENT_SHADER, fs);
  if (!v || !f) return;
  p.id = gl_.CreateProgram();
  gl_.AttachShader(p.id, v);
  gl_.AttachShader(p.id, f);
  gl_.LinkProgram(p.id);
  // GL keeps an attached shader alive until its program lets go of it, so these can be deleted
  // now.
  gl_.DeleteShader(v);
  gl_.DeleteShader(f);
  GLint ok = 0;
  gl_.GetProgramiv(p.id, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048];
    gl_.GetProgramInfoLog(p.id, sizeof log, nullptr, log);
    std::fprintf(stderr, "gx: generated program does not link: %s\n", log);
    return;
  }
  p.ok = true;
  // A uniform the linker dropped gets location -1, which GL ignores on upload, so Upload needs no
  // checks of its own.
  auto loc = [&](const char* n) { return gl_.GetUniformLocation(p.id, n); };
  p.uProj = loc("uProj");
  p.uPos = loc("uPos");
  p.uNrm = loc("uNrm");
  p.uTexM = loc("uTexM");
  p.uPostM = loc("uPostM");
  p.uVp = loc("uVp");
  p.uAmb = loc("uAmb");
  p.uMat = loc("uMat");
  p.uLPos = loc("uLPos");
  p.uLDir = loc("uLDir");
  p.uLCol = loc("uLCol");
  p.uLA = loc("uLA");
  p.uLK = loc("uLK");
  p.uReg = loc("uReg");
  p.uKonst = loc("uKonst");
  p.uAlphaRef = loc("uAlphaRef");
  p.uFog = loc("uFog");
  p.uFogColor = loc("uFogColor");
  p.uSlotPos = loc("uSlotPos");
  p.uSlotNrm = loc("uSlotNrm");
  // Uniform1i acts on the bound program. Sampler uTex3 is tied to unit 3, the unit where
  // BindTextures puts map 3.
  gl_.UseProgram(p.id);
  for (int i = 0; i < 8; ++i) {
    char n[8] = {'u', 'T', 'e', 'x', static_cast<char>('0' + i), 0};
    GLint l = loc(n);
    if (l >= 0) gl_.Uniform1i(l, i);
  }
  // Serials no state is expected to hold, so the first Upload treats the groups as changed;
  // likewise 0 below matches neither matrix mode, 1 nor 2.
  for (u32& x : p.seen) x = ~0u;
  p.seenTexPos = ~0u;
  p.seenPosMode = 0;
  // Forgetting the bound program makes Prepare bind and record the new one through its usual path.
  currentProgram_ = nullptr;
}

// Matrix ids count rows, three to a matrix: id 6 is position matrix 2, and GX_TEXMTX0 + 3 is
// texture matrix 1. Ids outside both ranges give the identity.
const f32 (*GLRenderer::TexMatrix(u32 id))[4] {
  static const f32 ident[3][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}};
  const State& s = S();
  if (id < 30) return s.posMtx[id / 3];
  if (id >= GX_TEXMTX0 && id < GX_IDENTITY) return s.texMtx[(id - GX_TEXMTX0) / 3];
  return ident;
}

// The same id scheme for post-transform matrices, with the identity for ids out of range.
const f32 (*GLRenderer::PostMatrix(u32 id))[4] {
  static const f32 ident[3][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}};
  const State& s = S();
  if (id >= GX_PTTEXMTX0 && id < GX_PTIDENTITY) return s.postMtx[(id - GX_PTTEXMTX0) / 3];
  return ident;
}

// Uploads a group's values when they differ from what the program holds
// (a serial moves on every call, the values often stay the same); draws
// gathered under the old values are drawn first.
bool GLRenderer::Differs(Program& p, Group g, const f32* v, size_t n) {
  // The list is empty before the first upload, so that one always goes through. A new length also
  // counts as a change: going from 2 to 3 texture generators takes the list from 48 to 72 floats.
  std::vector<f32>& last = p.last[g];
  if (last.size() == n && std::memcmp(last.data(), v, n * sizeof(f32)) == 0) return false;
  FlushPending();
  last.assign(v, v + n);
  return true;
}

// Everything but the position and normal matrices, which each draw brings
// (DirectMatrices, or the vertices of merged draws).
void GLRenderer::Upload(Program& p, u32 mask) {
  (void)mask;
  const State& s = S();
  // Notes the serial as seen even if Differs then finds equal values, so the comparison is not
  // repeated until the serial moves again.
  auto changed = [&](Group g) {
    if (p.seen[g] == s.serial[g]) return false;
    p.seen[g] = s.serial[g];
    return true;
  };
  // GL_TRUE because the matrix is stored row by row, while GL expects columns.
  if (changed(kGProj) && Differs(p, kGProj, &s.proj[0][0], 16)) gl_.UniformMatrix4fv(p.uProj, 1, GL_TRUE, &s.proj[0][0]);
  // Texture generation may read position matrices.
  bool texPos = p.seenTexPos != s.serial[kGPosMtx];
  if ((changed(kGTexMtx) || texPos) && s.numTexGens) {
    p.seenTexPos = s.serial[kGPosMtx];
    const int n = s.numTexGens > 8 ? 8 : s.numTexGens;
    f32 t[2 * 8 * 12];  // the texture rows, then the post-transform rows
    // The post rows start right after the n used matrices, not after 8: with n = 3, at float 36,
    // so one comparison covers all 72 floats in use.
    f32* q = t + 12 * n;
    for (int i = 0; i < n; ++i) {
      Rows(t + 12 * i, TexMatrix(s.texGen[i].mtx));
      Rows(q + 12 * i, PostMatrix(s.texGen[i].postMtx));
    }
    if (Differs(p, kGTexMtx, t, static_cast<size_t>(24 * n))) {
      gl_.Uniform4fv(p.uTexM, 3 * n, t);
      gl_.Uniform4fv(p.uPostM, 3 * n, q);
    }
  }
  if (changed(kGViewport)) {
    f32 v[8] = {s.viewport[0], s.viewport[1], s.viewport[2], s.viewport[3], s.viewport[4], s.viewport[5],
                static_cast<f32>(kEfbWidth), static_cast<f32>(kEfbHeight)};
    if (Differs(p, kGViewport, v, 8)) gl_.Uniform4fv(p.uVp, 2, v);
  }
  if (changed(kGChanColor)) {
    f32 a[16];
    f32* m = a + 8;
    Color4(a, s.amb[0]);
    Color4(a + 4, s.amb[1]);
    Color4(m, s.mat[0]);
    Color4(m + 4, s.mat[1]);
    if (Differs(p, kGChanColor, a, 16)) {
      gl_.Uniform4fv(p.uAmb, 2, a);
      gl_.Uniform4fv(p.uMat, 2, m);
    }
  }
  if (changed(kGLights)) {
    // Five blocks of 32 floats, a vec4 for each of 8 lights, compared together: a change to one
    // light sends all five arrays.
    f32 all[5 * 32];
    f32 *pos = all, *dir = all + 32, *col = all + 64, *la = all + 96, *lk = all + 128;
    for (int i = 0; i < 8; ++i) {
      const GXLightObj& l = s.light[i];
      f32 v[4][4] = {{l.pos[0], l.pos[1], l.pos[2], 1}, {l.dir[0], l.dir[1], l.dir[2], 0}, {}, {}};
      std::memcpy(pos + 4 * i, v[0], 16);
      std::memcpy(dir + 4 * i, v[1], 16);
      Color4(col + 4 * i, l.color);
      f32 a[4] = {l.a[0], l.a[1], l.a[2], 0}, k[4] = {l.k[0], l.k[1], l.k[2], 0};
      std::memcpy(la + 4 * i, a, 16);
      std::memcpy(lk + 4 * i, k, 16);
    }
    if (Differs(p, kGLights, all, sizeof all / sizeof all[0])) {
      gl_.Uniform4fv(p.uLPos, 8, pos);
      gl_.Uniform4fv(p.uLDir, 8, dir);
      gl_.Uniform4fv(p.uLCol, 8, col);
      gl_.Uniform4fv(p.uLA, 8, la);
      gl_.Uniform4fv(p.uLK, 8, lk);
    }
  }
  if (changed(kGTevColor)) {
    f32 k[32];
    std::memcpy(k, &s.tevReg[0][0], sizeof(f32) * 16);
    for (int i = 0; i < 4; ++i) Color4(k + 16 + 4 * i, s.konst[i]);
    if (Differs(p, kGTevColor, k, 32)) {
      gl_.Uniform4fv(p.uReg, 4, k);
      gl_.Uniform4fv(p.uKonst, 4, k + 16);
    }
  }
  if (changed(kGAlpha)) {
    // The alpha references stay in their raw units; only the destination alpha is scaled to 0..1.
    f32 a[4] = {static_cast<f32>(s.alphaRef0), static_cast<f32>(s.alphaRef1), s.dstAlpha / 255.0f, 0};
    if (Differs(p, kGAlpha, a, 4)) gl_.Uniform4fv(p.uAlphaRef, 1, a);
  }
  if (changed(kGFog)) {
    f32 f[8] = {0, 0, 0, 0};
    f32* c = f + 4;
    f32 range = s.fogEnd - s.fogStart;
    // Keeps equal start and end distances from dividing by zero.
    if (range == 0.0f) range = 1e-6f;
    if (s.fogType >= GX_FOG_ORTHO_LIN) {
      // Linear depth: near 10, far 110, start 20 and end 70 give f[0] = 100 / 50 = 2 and f[2] = 10
      // / 50 = 0.2, so 2z - 0.2 is 0 at the start distance (z = 0.1).
      f[0] = (s.fogFar - s.fogNear) / range;
      f[2] = (s.fogStart - s.fogNear) / range;
    } else {
      f32 depth = s.fogFar - s.fogNear;
      if (depth == 0.0f) depth = 1e-6f;
      // Perspective depth: the same distances give 0.22, 1.1 and 0.4. Then 0.22 / (1.1 - z) is the
      // distance over the range, 0.2 at z = 0 (10 / 50), and taking off 0.4 makes it 0 at the
      // start.
      f[0] = s.fogFar * s.fogNear / (depth * range);
      f[1] = s.fogFar / depth;
      f[2] = s.fogStart / range;
    }
    Color4(c, s.fogColor);
    if (Differs(p, kGFog, f, 8)) {
      gl_.Uniform4fv(p.uFog, 1, f);
      gl_.Uniform4fv(p.uFogColor, 1, c);
    }
  }
}

// A draw of its own: its matrices in slot 0 (the slot attribute is left at
// its constant value, 0), or in the uniforms.
void GLRenderer::DirectMatrices(Program& p, u32 mask) {
  const State& s = S();
  if (MatrixRowsInVertices(mask)) {
    f32 rows[24];
    std::memcpy(rows, &s.posMtx[s.currentMtx][0][0], 48);
    std::memcpy(rows + 12, &s.nrmMtx[s.currentMtx][0][0], 48);
    // Compared by value, so equal matrices are not sent twice; the flag is cleared when a merged
    // batch reuses slot 0.
    if (p.slot0Valid && std::memcmp(rows, p.slot0, sizeof rows) == 0) return;
    gl_.Uniform4fv(p.uSlotPos, 3, rows);
    gl_.Uniform4fv(p.uSlotNrm, 3, rows + 12);
    std::memcpy(p.slot0, rows, sizeof rows);
    p.slot0Valid = true;
    return;
  }
  // Mode 2 sends all ten matrices for vertices that carry an index, mode 1 only the current one.
  u32 mode = (mask & kVPnIdx) ? 2 : 1;
  // Both modes write the same uniforms, so a change of mode forces an upload. The current matrix
  // matters only in mode 1, since mode 2 has sent them all.
  if (p.seenPosMode == mode && p.seenPos == s.serial[kGPosMtx] && (mode == 2 || p.seenCurrent == s.currentMtx)) return;
  p.seenPosMode = mode;
  p.seenPos = s.serial[kGPosMtx];
  p.seenCurrent = s.currentMtx;
  if (mode == 2) {
    gl_.Uniform4fv(p.uPos, 30, &s.posMtx[0][0][0]);
    gl_.Uniform4fv(p.uNrm, 30, &s.nrmMtx[0][0][0]);
  } else {
    gl_.Uniform4fv(p.uPos, 3, &s.posMtx[s.currentMtx][0][0]);
    gl_.Uniform4fv(p.uNrm, 3, &s.nrmMtx[s.currentMtx][0][0]);
  }
}

}  // namespace gxi::gl
