// The OpenGL renderer's merged draws: consecutive draws that differ only in
// their matrices are sent as one, each vertex carrying its matrix rows.
#include <cstring>

#include "Sdk/gx_gl_internal.h"

namespace gxi::gl {

// Adds one draw to the pending batch without touching GL: its matrix rows are stored at the next
// free slot, its vertices copied with that slot number behind each, and its indices shifted past
// the vertices already gathered. FlushPending later sends the whole batch as one draw.
void GLRenderer::Append(Program* p, const Layout& l, const u8* vertices, bool widened, u32 n, const u32* indices,
                        size_t ni) {
  PendingDraws& q = pending_;
  // A batch has one program, one vertex format and a limited number of vertices and slots; a draw
  // that breaks any of these sends the batch first and starts a new one at slot 0.
  if (q.draws && (q.prog != p || q.mask != l.mask || q.vertexCount + n > kMergeBatchVertices || q.draws == slots_)) {
    FlushPending();
  }
  if (!q.draws) {
    q.prog = p;
    q.mask = l.mask;
    q.layout = l;
  }
  const State& s = S();
  const u32 slot = q.draws;
  std::memcpy(q.posRows + 12 * slot, &s.posMtx[s.currentMtx][0][0], 48);
  std::memcpy(q.nrmRows + 12 * slot, &s.nrmMtx[s.currentMtx][0][0], 48);
  const f32 slotValue = static_cast<f32>(slot);
  const size_t stride = l.stride, out = MergedStride(l);
  const size_t at = q.bytes;
  // The vectors only grow, to twice the need, so their size is not the amount in use; q.bytes and
  // q.indexCount are.
  if (q.vertices.size() < at + n * out) q.vertices.resize((at + n * out) * 2);
  q.bytes += n * out;
  u8* o = q.vertices.data() + at;
  // Widened vertices already have the merged stride, so one copy moves them all and only the slot
  // number is patched in.
  if (widened) {
    std::memcpy(o, vertices, n * out);
    for (u32 i = 0; i < n; ++i, o += out) std::memcpy(o + stride, &slotValue, 4);
  } else {
    for (u32 i = 0; i < n; ++i, o += out) {
      std::memcpy(o, vertices + i * stride, stride);
      std::memcpy(o + stride, &slotValue, 4);
    }
  }
  const u32 base = q.vertexCount;
  const size_t ia = q.indexCount;
  if (q.indices.size() < ia + ni) q.indices.resize((ia + ni) * 2);
  q.indexCount += ni;
  u16* io = q.indices.data() + ia;
  // With 24 vertices gathered, this draw's index 3 becomes 27; the sum must fit 16 bits.
  for (size_t i = 0; i < ni; ++i) io[i] = static_cast<u16>(indices[i] + base);
  q.vertexCount += n;
  ++q.draws;
}

void GLRenderer::FlushPending() {
  PendingDraws& q = pending_;
  if (!q.draws) return;
  // A copy still waiting must read the frame buffer before these draws change it.
  TakeCopy();
  gl_.BindVertexArray(mergeVao_);
  gl_.BindBuffer(GL_ARRAY_BUFFER, mergeVbo_);
  Stream(GL_ARRAY_BUFFER, mergeVboSize_, q.vertices.data(), q.bytes);
  // The vertex array object remembers the attribute setup, so it is redone only when the mask
  // changes.
  if (mergeMask_ != q.mask) {
    Layout l = q.layout;
    l.stride = MergedStride(q.layout);
    SetAttribs(l, true);
    gl_.EnableVertexAttribArray(kMatrixSlotAttrib);
    gl_.VertexAttribPointer(kMatrixSlotAttrib, 1, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(l.stride),
                            reinterpret_cast<void*>(static_cast<uintptr_t>(q.layout.stride)));
    mergeMask_ = q.mask;
  }
  // Prepare draws the gathered draws before it binds another program, so the
  // program bound is the one they were gathered under, but for a picture
  // shown in between.
  if (currentProgram_ != q.prog) {
    gl_.UseProgram(q.prog->id);
    currentProgram_ = q.prog;
    // The hash no longer belongs to the bound program, so Prepare has to look its program up
    // again.
    currentHash_ = 0;
  }
  gl_.Uniform4fv(q.prog->uSlotPos, static_cast<GLsizei>(3 * q.draws), q.posRows);
  gl_.Uniform4fv(q.prog->uSlotNrm, static_cast<GLsizei>(3 * q.draws), q.nrmRows);
  // The batch overwrote slot 0's uniforms, so DirectMatrices must not rely on its saved rows.
  q.prog->slot0Valid = false;
  gl_.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, mergeIbo_);
  Stream(GL_ELEMENT_ARRAY_BUFFER, mergeIboSize_, q.indices.data(), q.indexCount * 2);
  gl_.DrawElements(GL_TRIANGLES, static_cast<GLsizei>(q.indexCount), GL_UNSIGNED_SHORT, nullptr);
  HandOver();
  ++MutableStats().hostDraws;
  q.draws = q.vertexCount = 0;
  q.bytes = q.indexCount = 0;
}

}  // namespace gxi::gl
