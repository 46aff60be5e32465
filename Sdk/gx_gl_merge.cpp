// The OpenGL renderer's merged draws: consecutive draws that differ only in
// their matrices are sent as one, each vertex carrying its matrix rows.
#include <cstring>

#include "Sdk/gx_gl_internal.h"

namespace gxi::gl {

namespace {

// A merged vertex: the draw's vertex, the rows of its position matrix, and
// those of its normal matrix when it has normals.
u32 MergedStride(const Layout& l) { return l.stride + ((l.mask & kVNrm) ? 96 : 48); }

}  // namespace

void GLRenderer::Append(Program* p, const Layout& l, const u8* vertices, u32 n, const u32* indices, size_t ni) {
  PendingDraws& q = pending_;
  if (q.draws && (q.prog != p || q.mask != l.mask || q.vertexCount + n > kMergeBatchVertices)) FlushPending();
  if (!q.draws) {
    q.prog = p;
    q.mask = l.mask;
    q.layout = l;
  }
  const State& s = S();
  u8 rows[96];
  std::memcpy(rows, &s.posMtx[s.currentMtx][0][0], 48);
  std::memcpy(rows + 48, &s.nrmMtx[s.currentMtx][0][0], 48);
  const size_t stride = l.stride, out = MergedStride(l), extra = out - stride;
  const size_t at = q.bytes;
  if (q.vertices.size() < at + n * out) q.vertices.resize((at + n * out) * 2);
  q.bytes += n * out;
  u8* o = q.vertices.data() + at;
  for (u32 i = 0; i < n; ++i, o += out) {
    std::memcpy(o, vertices + i * stride, stride);
    std::memcpy(o + stride, rows, extra);
  }
  const u32 base = q.vertexCount;
  const size_t ia = q.indexCount;
  if (q.indices.size() < ia + ni) q.indices.resize((ia + ni) * 2);
  q.indexCount += ni;
  u32* io = q.indices.data() + ia;
  for (size_t i = 0; i < ni; ++i) io[i] = indices[i] + base;
  q.vertexCount += n;
  ++q.draws;
}

void GLRenderer::FlushPending() {
  PendingDraws& q = pending_;
  if (!q.draws) return;
  TakeCopy();
  gl_.BindVertexArray(mergeVao_);
  gl_.BindBuffer(GL_ARRAY_BUFFER, mergeVbo_);
  gl_.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(q.bytes), q.vertices.data(), GL_STREAM_DRAW);
  if (mergeMask_ != q.mask) {
    Layout l = q.layout;
    l.stride = MergedStride(q.layout);
    SetAttribs(l, true);
    auto row = [&](GLuint loc, size_t off) {
      gl_.EnableVertexAttribArray(loc);
      gl_.VertexAttribPointer(loc, 4, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(l.stride),
                              reinterpret_cast<void*>(static_cast<uintptr_t>(off)));
    };
    for (u32 i = 0; i < 3; ++i) row(kPosRowAttrib + i, q.layout.stride + 16 * i);
    if (q.mask & kVNrm) {
      for (u32 i = 0; i < 3; ++i) row(kNrmRowAttrib + i, q.layout.stride + 48 + 16 * i);
    }
    mergeMask_ = q.mask;
  }
  gl_.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, mergeIbo_);
  gl_.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(q.indexCount * 4), q.indices.data(), GL_STREAM_DRAW);
  gl_.DrawElements(GL_TRIANGLES, static_cast<GLsizei>(q.indexCount), GL_UNSIGNED_INT, nullptr);
  ++MutableStats().hostDraws;
  q.draws = q.vertexCount = 0;
  q.bytes = q.indexCount = 0;
}

}  // namespace gxi::gl
