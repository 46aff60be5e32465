#include "Vorl3d/Vorl3d/CollideCache.h"

#include <algorithm>
#include <utility>
#include <cmath>
#include <cstring>

#include "Vorl3d/Vorl3d/Collide.h"
#include "Vorl3d/Vorl3d/Mesh.h"
#include "Vorl3d/Vorl3d/RenderGlobals.h"

namespace JUX {

namespace {

constexpr u32 kGridFrom = 48;      // triangles from which a mesh gets a grid
constexpr u32 kPerCell = 6;        // triangles a cell should hold on average
constexpr int kMaxDim = 32;        // cells along one axis at most

void Walk(MESH* mesh) {
  Collide_DisplayList(mesh->DisplayList, mesh->DisplayListBytes, mesh->VertexSize,
                      [](void* m, unsigned char* v, VECTOR3* out) { static_cast<MESH*>(m)->ExtractPosition(v, out); },
                      mesh);
}

// The larger and the smaller of two numbers, in line (fmaxf and fminf are
// calls to the library here). A number that is not one never narrows a test:
// the comparisons it takes part in fail.
inline float Max(float a, float b) { return a > b ? a : b; }
inline float Min(float a, float b) { return a < b ? a : b; }

float Component(const VECTOR3& v, int i) { return i == 0 ? v.x : i == 1 ? v.y : v.z; }

}  // namespace

// One placement of the mesh: the world transform it was met under and, once
// met twice under it, the triangles carried through it.
struct COLLIDECACHE::PLACEMENT {
  void Build(MESH* mesh);
  void MakeGrid();
  void Query();
  void TestTriangle(u32 t);
  bool BoxMeetsQuery(const float* box) const;
  bool SegmentMeetsBox(const float* low, const float* high) const;
  u32 NumTriangles() const { return static_cast<u32>(Corners.size() / 3); }

  MATRIX World;
  u32 LastUse = 0;
  bool Built = false;
  std::vector<VECTOR3> Vertices;  // world space, as the walk carries them
  std::vector<u32> Corners;       // three vertices a triangle, in the walk's corner order
  std::vector<float> Boxes;       // six a triangle: low x, y, z, high x, y, z
  float Low[3] = {}, High[3] = {};
  // The grid (large meshes only): cells of Size over [Low, High], each
  // listing the triangles whose boxes reach into it.
  int Dim[3] = {};
  float Size[3] = {};
  std::vector<u32> CellStart, CellTriangles;
  std::vector<u64> Marks;  // the query's triangles, one bit each
  // The query: its box, and its segment for the finer test along it (Along
  // marks the axes it moves along enough to bound it by).
  float QLow[3] = {}, QHigh[3] = {};
  float QFrom[3] = {}, QInverse[3] = {}, QWiden = 0.0f;
  bool Along[3] = {};
  bool Fine = false;  // the segment moves along two axes or three: the finer test is made
};

COLLIDECACHE::COLLIDECACHE() = default;
COLLIDECACHE::~COLLIDECACHE() = default;

bool COLLIDECACHE::IsBuilt() const {
  for (const auto& p : Placements)
    if (p->Built) return true;
  return false;
}

u32 COLLIDECACHE::NumTriangles() const { return Last ? Last->NumTriangles() : 0; }

bool COLLIDECACHE::HasGrid() const { return Last && !Last->CellStart.empty(); }

COLLIDECACHE::PLACEMENT& COLLIDECACHE::Find(bool* met) {
  ++Clock;
  *met = true;
  PLACEMENT* oldest = nullptr;
  for (const auto& p : Placements) {
    if (std::memcmp(&p->World, &gWorldTransform, sizeof p->World) == 0) {
      p->LastUse = Clock;
      return *p;
    }
    if (!oldest || p->LastUse < oldest->LastUse) oldest = p.get();
  }
  // A new placement; it keeps nothing until it is met again.
  *met = false;
  if (Placements.size() < kMaxPlacements) {
    Placements.push_back(std::make_unique<PLACEMENT>());
    oldest = Placements.back().get();
  }
  oldest->World = gWorldTransform;
  oldest->Built = false;
  oldest->LastUse = Clock;
  return *oldest;
}

void COLLIDECACHE::Test(MESH* mesh) {
  if (!mesh) return;
  const COLLIDELOCAL& q = gCollideLocal;
  // Skinned meshes change shape every frame; a query that is not running, or
  // a segment or radius that is not a finite number, takes the walk as it is.
  bool finite = std::isfinite(q.Radius);
  for (int i = 0; i < 3; ++i) finite = finite && std::isfinite(q.RayPos0[i]) && std::isfinite(q.RayPos1[i]);
  if (mesh->IsSkinned() || !q.CollideData || !finite) {
    Walk(mesh);
    return;
  }
  if (!mesh->CollideCache) mesh->CollideCache = new COLLIDECACHE;
  COLLIDECACHE& c = *mesh->CollideCache;
  bool met = false;
  PLACEMENT& p = c.Find(&met);
  c.Last = &p;
  if (!met) {
    Walk(mesh);
    return;
  }
  if (!p.Built) p.Build(mesh);
  p.Query();
}

void COLLIDECACHE::PLACEMENT::Build(MESH* mesh) {
  Built = true;
  Vertices.clear();
  Corners.clear();
  Boxes.clear();
  CellStart.clear();
  CellTriangles.clear();
  // The walk of Collide_DisplayList, recording instead of testing: the same
  // strips, the same stopping rules, the same products.
  const u32 size = mesh->VertexSize;
  Collide_ForEachStrip(mesh->DisplayList, mesh->DisplayListBytes, size, [&](unsigned char* p, u32 count) {
    if (count < 3) return;
    const u32 base = static_cast<u32>(Vertices.size());
    for (u32 k = 0; k < count; ++k) {
      VECTOR3 v;
      mesh->ExtractPosition(p + k * size, &v);
      Vertices.push_back(gWorldTransform * v);
    }
    // The ring of three slots and the corner exchange of the walk.
    u32 slot[3] = {base, base + 1, 0};
    int c0 = 0, c1 = 1, c2 = 2, i = 2;
    for (u32 k = 2; k < count; ++k) {
      slot[i] = base + k;
      Corners.push_back(slot[c0]);
      Corners.push_back(slot[c1]);
      Corners.push_back(slot[c2]);
      const int t = c0;
      c0 = c2;
      c2 = t;
      i = (i + 1) % 3;
    }
  });
  const u32 n = NumTriangles();
  Boxes.resize(static_cast<size_t>(n) * 6);
  for (int a = 0; a < 3; ++a) {
    Low[a] = INFINITY;
    High[a] = -INFINITY;
  }
  for (u32 t = 0; t < n; ++t) {
    float* b = &Boxes[static_cast<size_t>(t) * 6];
    for (int a = 0; a < 3; ++a) {
      const float v0 = Component(Vertices[Corners[3 * t]], a), v1 = Component(Vertices[Corners[3 * t + 1]], a),
                  v2 = Component(Vertices[Corners[3 * t + 2]], a);
      b[a] = fminf(v0, fminf(v1, v2));
      b[3 + a] = fmaxf(v0, fmaxf(v1, v2));
      Low[a] = fminf(Low[a], b[a]);
      High[a] = fmaxf(High[a], b[3 + a]);
    }
  }
  Marks.assign((n + 63) / 64, 0);
  if (n >= kGridFrom) MakeGrid();
}

void COLLIDECACHE::PLACEMENT::MakeGrid() {
  const u32 n = NumTriangles();
  float extent[3], largest = 0.0f;
  for (int a = 0; a < 3; ++a) {
    extent[a] = High[a] - Low[a];
    largest = fmaxf(largest, extent[a]);
  }
  if (!(largest > 0.0f) || !std::isfinite(largest)) return;
  // Cubic cells holding kPerCell triangles on average over the box; a flat
  // mesh gets one cell across its thin axis.
  float volume = 1.0f;
  for (float e : extent) volume *= fmaxf(e, largest * 1e-3f);
  const float side = cbrtf(volume / static_cast<float>(n / kPerCell + 1));
  int cells = 1;
  for (int a = 0; a < 3; ++a) {
    int d = side > 0.0f ? static_cast<int>(ceilf(extent[a] / side)) : 1;
    d = d < 1 ? 1 : d > kMaxDim ? kMaxDim : d;
    Dim[a] = d;
    Size[a] = extent[a] > 0.0f ? extent[a] / static_cast<float>(d) : 1.0f;
    cells *= d;
  }
  // Two passes: count each cell's triangles, then fill.
  auto range = [&](const float* lo, const float* hi, int* c0, int* c1) {
    for (int a = 0; a < 3; ++a) {
      int i0 = static_cast<int>(floorf((lo[a] - Low[a]) / Size[a]));
      int i1 = static_cast<int>(floorf((hi[a] - Low[a]) / Size[a]));
      c0[a] = i0 < 0 ? 0 : i0 >= Dim[a] ? Dim[a] - 1 : i0;
      c1[a] = i1 < 0 ? 0 : i1 >= Dim[a] ? Dim[a] - 1 : i1;
    }
  };
  CellStart.assign(static_cast<size_t>(cells) + 1, 0);
  for (int pass = 0; pass < 2; ++pass) {
    std::vector<u32> fill;
    if (pass == 1) {
      for (int c = 0; c < cells; ++c) CellStart[c + 1] += CellStart[c];
      CellTriangles.resize(CellStart[cells]);
      fill.assign(CellStart.begin(), CellStart.end() - 1);
    }
    for (u32 t = 0; t < n; ++t) {
      const float* b = &Boxes[static_cast<size_t>(t) * 6];
      int c0[3], c1[3];
      range(b, b + 3, c0, c1);
      for (int z = c0[2]; z <= c1[2]; ++z)
        for (int y = c0[1]; y <= c1[1]; ++y)
          for (int x = c0[0]; x <= c1[0]; ++x) {
            const int cell = (z * Dim[1] + y) * Dim[0] + x;
            if (pass == 0) ++CellStart[cell + 1];
            else CellTriangles[fill[cell]++] = t;
          }
    }
  }
}

bool COLLIDECACHE::PLACEMENT::BoxMeetsQuery(const float* box) const {
  for (int a = 0; a < 3; ++a) {
    if (box[a] > QHigh[a] || box[3 + a] < QLow[a]) return false;
  }
  return true;
}

bool COLLIDECACHE::PLACEMENT::SegmentMeetsBox(const float* low, const float* high) const {
  float t0 = 0.0f, t1 = 1.0f;
  for (int a = 0; a < 3; ++a) {
    if (!Along[a]) continue;
    float ta = (low[a] - QWiden - QFrom[a]) * QInverse[a];
    float tb = (high[a] + QWiden - QFrom[a]) * QInverse[a];
    if (ta > tb) std::swap(ta, tb);
    t0 = Max(t0, ta);
    t1 = Min(t1, tb);
    if (t0 > t1) return false;
  }
  return true;
}

void COLLIDECACHE::PLACEMENT::TestTriangle(u32 t) {
  const float* box = &Boxes[static_cast<size_t>(t) * 6];
  if (!BoxMeetsQuery(box) || (Fine && !SegmentMeetsBox(box, box + 3))) return;
  Collide_TestTriangle(&Vertices[Corners[3 * t]], &Vertices[Corners[3 * t + 1]], &Vertices[Corners[3 * t + 2]]);
}

void COLLIDECACHE::PLACEMENT::Query() {
  const u32 n = NumTriangles();
  if (n == 0) return;
  const COLLIDELOCAL& q = gCollideLocal;
  // Every contact either test accepts lies within the radius of a point of
  // the segment and on (or, by rounding, next to) its triangle: boxes apart
  // by more than that, with room for the rounding, cannot meet.
  float m = 0.0f;
  for (int a = 0; a < 3; ++a) {
    m = Max(m, Max(fabsf(q.RayPos0[a]), fabsf(q.RayPos1[a])));
    m = Max(m, Max(fabsf(Low[a]), fabsf(High[a])));
  }
  const float reach = fabsf(q.Radius) + 1e-3f + 1e-5f * m;
  for (int a = 0; a < 3; ++a) {
    QLow[a] = Min(q.RayPos0[a], q.RayPos1[a]) - reach;
    QHigh[a] = Max(q.RayPos0[a], q.RayPos1[a]) + reach;
  }
  const float whole[6] = {Low[0], Low[1], Low[2], High[0], High[1], High[2]};
  if (!BoxMeetsQuery(whole)) return;
  // The finer test: the segment itself against a box widened by the reach
  // (and more room for the rounding of the fractions along it). A long
  // segment across a mesh has a box that holds most of it, while it passes
  // near few of its triangles. An axis it moves along by less than the
  // widening is bounded by the query's box alone, about as well; moving
  // along one axis only, the box is the widened segment, and the finer test
  // is not made.
  QWiden = reach + 1e-4f + 1e-5f * m;
  int along = 0;
  for (int a = 0; a < 3; ++a) {
    const float d = q.RayPos1[a] - q.RayPos0[a];
    QFrom[a] = q.RayPos0[a];
    Along[a] = fabsf(d) > QWiden;
    QInverse[a] = Along[a] ? 1.0f / d : 0.0f;
    along += Along[a];
  }
  Fine = along >= 2;
  if (Fine && !SegmentMeetsBox(whole, whole + 3)) return;
  if (CellStart.empty()) {
    for (u32 t = 0; t < n; ++t) TestTriangle(t);
    return;
  }
  // The cells the query's box reaches; their triangles marked, then tested
  // in the walk's order.
  int c0[3], c1[3];
  for (int a = 0; a < 3; ++a) {
    const float lo = Max(QLow[a], Low[a]), hi = Min(QHigh[a], High[a]);
    int i0 = static_cast<int>(floorf((lo - Low[a]) / Size[a]));
    int i1 = static_cast<int>(floorf((hi - Low[a]) / Size[a]));
    c0[a] = i0 < 0 ? 0 : i0 >= Dim[a] ? Dim[a] - 1 : i0;
    c1[a] = i1 < 0 ? 0 : i1 >= Dim[a] ? Dim[a] - 1 : i1;
  }
  // Each slab of cells along an axis as the fractions of the segment within
  // its reach; a cell is passed by when the fractions of its three slabs
  // overlap. The outer slabs reach out without end, as the cells' lists do.
  float from[3][kMaxDim], to[3][kMaxDim];
  for (int a = 0; a < 3; ++a)
    for (int i = c0[a]; i <= c1[a]; ++i) {
      float t0 = 0.0f, t1 = 1.0f;
      if (Fine && Along[a]) {
        const float lo = i > 0 ? Low[a] + static_cast<float>(i) * Size[a] : -INFINITY;
        const float hi = i + 1 < Dim[a] ? Low[a] + static_cast<float>(i + 1) * Size[a] : INFINITY;
        float ta = (lo - QWiden - QFrom[a]) * QInverse[a];
        float tb = (hi + QWiden - QFrom[a]) * QInverse[a];
        if (ta > tb) std::swap(ta, tb);
        t0 = Max(t0, ta);
        t1 = Min(t1, tb);
      }
      from[a][i] = t0;
      to[a][i] = t1;
    }
  std::fill(Marks.begin(), Marks.end(), 0);
  for (int z = c0[2]; z <= c1[2]; ++z)
    for (int y = c0[1]; y <= c1[1]; ++y) {
      const float zy0 = Max(from[2][z], from[1][y]), zy1 = Min(to[2][z], to[1][y]);
      if (zy0 > zy1) continue;
      for (int x = c0[0]; x <= c1[0]; ++x) {
        if (Max(zy0, from[0][x]) > Min(zy1, to[0][x])) continue;
        const int cell = (z * Dim[1] + y) * Dim[0] + x;
        for (u32 k = CellStart[cell]; k < CellStart[cell + 1]; ++k) {
          const u32 t = CellTriangles[k];
          Marks[t >> 6] |= 1ull << (t & 63);
        }
      }
    }
  for (size_t w = 0; w < Marks.size(); ++w) {
    for (u64 bits = Marks[w]; bits; bits &= bits - 1) {
      TestTriangle(static_cast<u32>(w * 64 + static_cast<unsigned>(__builtin_ctzll(bits))));
    }
  }
}

}  // namespace JUX
