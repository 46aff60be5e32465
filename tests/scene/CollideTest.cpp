// Collision queries over hand-built strip meshes: rays and swept spheres, the
// nearest-hit rules, transforms, the bounding-sphere early out and display
// lists that lie about their length.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <random>
#include <vector>

#include "Vorl3d/Vorl3d/BBox.h"
#include "Vorl3d/Vorl3d/Collide.h"
#include "Vorl3d/Vorl3d/CollideCache.h"
#include "Vorl3d/Vorl3d/Mesh.h"
#include "Vorl3d/Vorl3d/Object.h"
#include "Vorl3d/Vorl3d/RenderGlobals.h"
#include "tests/render/RenderFixture.h"

namespace {

using JUX::COLLIDE;
using JUX::MESH;
using JUX::NODE;
using JUX::VECTOR3;

void PutBEFloat(std::vector<u8>& out, float f) {
  u32 v;
  std::memcpy(&v, &f, 4);
  for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<u8>(v >> s));
}

// A mesh of float positions whose display list holds the given bytes; each
// vertex is one 8-bit position index.
MESH* MakeMesh(const std::vector<VECTOR3>& positions, const std::vector<u8>& list) {
  MESH* m = new MESH;
  std::vector<u8> pos;
  for (const VECTOR3& p : positions) {
    PutBEFloat(pos, p.x);
    PutBEFloat(pos, p.y);
    PutBEFloat(pos, p.z);
  }
  m->VertexType = JUX::VTX_POS_FLOAT;
  m->VertexSize = 1;
  m->NumPositions = static_cast<u16>(positions.size());
  u8* pa = new u8[pos.size() + 1];
  std::memcpy(pa, pos.data(), pos.size());
  m->Position = pa;
  m->DisplayList = new u8[list.size() + 1];
  if (!list.empty()) std::memcpy(m->DisplayList, list.data(), list.size());
  m->DisplayListBytes = static_cast<u32>(list.size());
  return m;
}

std::vector<u8> Strip(std::initializer_list<u8> indices) {
  std::vector<u8> s = {0x98, 0, static_cast<u8>(indices.size())};
  for (u8 i : indices) s.push_back(i);
  return s;
}

std::vector<u8> operator+(std::vector<u8> a, const std::vector<u8>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// A 2 by 2 square in the plane z = h, as one strip of two triangles facing +z.
std::vector<VECTOR3> Square(float h) { return {{-1, -1, h}, {1, -1, h}, {-1, 1, h}, {1, 1, h}}; }

// A wall in the plane x = 0, from y -1..1 and z -1..1.
std::vector<VECTOR3> Wall() { return {{0, -1, -1}, {0, 1, -1}, {0, -1, 1}, {0, 1, 1}}; }

class CollideTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rtest::StartPlatform();
    while (JUX::gTransformStack->GetCount() > 1) JUX::gTransformStack->Pop();
    result_ = COLLIDE();
  }
  void TearDown() override {
    for (NODE* n : roots_) n->Delete();
  }
  // An OBJECT holding one mesh; the object is what a hit reports.
  JUX::OBJECT* Scene(MESH* mesh, VECTOR3 at = VECTOR3()) {
    auto* o = new JUX::OBJECT;
    o->Transform.SetTranslation(at);
    *o += mesh;
    roots_.push_back(o);
    return o;
  }
  int Ray(VECTOR3 a, VECTOR3 b, NODE* scene) { return JUX::Collide_RayModel(&a, &b, scene, &result_); }
  int Sphere(VECTOR3 a, VECTOR3 b, float r, NODE* scene) {
    return JUX::Collide_SphereModel(&a, &b, r, scene, &result_);
  }
  COLLIDE result_;
  std::vector<NODE*> roots_;
};

void ExpectVec(const VECTOR3& v, float x, float y, float z, const char* what) {
  EXPECT_NEAR(v.x, x, 1e-5f) << what;
  EXPECT_NEAR(v.y, y, 1e-5f) << what;
  EXPECT_NEAR(v.z, z, 1e-5f) << what;
}

struct RayCase {
  const char* name;
  VECTOR3 from, to;
  int hit;
  float t;
  VECTOR3 point;
};

TEST_F(CollideTest, RaysAgainstAStripSquare) {
  const RayCase cases[] = {
      {"straight down through the middle", {0.5f, 0.25f, 2}, {0.5f, 0.25f, -2}, 1, 0.5f, {0.5f, 0.25f, 0}},
      {"upwards from below (both faces hit)", {0, 0, -1}, {0, 0, 3}, 1, 0.25f, {0, 0, 0}},
      {"on the far edge, which counts as inside", {1, 0, 1}, {1, 0, -1}, 1, 0.5f, {1, 0, 0}},
      {"starting on the square", {0.2f, 0.2f, 0}, {0.2f, 0.2f, -1}, 1, 0.0f, {0.2f, 0.2f, 0}},
      {"beside the square", {1.5f, 0, 1}, {1.5f, 0, -1}, 0, 1.0f, {}},
      {"ending exactly on the square", {0, 0, 1}, {0, 0, 0}, 0, 1.0f, {}},
      {"stopping short", {0, 0, 2}, {0, 0, 1}, 0, 1.0f, {}},
      {"lying in the plane", {-2, 0, 0}, {2, 0, 0}, 0, 1.0f, {}},
  };
  for (const RayCase& c : cases) {
    SCOPED_TRACE(c.name);
    JUX::OBJECT* scene = Scene(MakeMesh(Square(0), Strip({0, 1, 2, 3})));
    result_.Point = VECTOR3(7, 7, 7);
    EXPECT_EQ(Ray(c.from, c.to, scene), c.hit);
    EXPECT_NEAR(result_.Time, c.t, 1e-5f);
    if (c.hit) {
      ExpectVec(result_.Point, c.point.x, c.point.y, c.point.z, "point");
      ExpectVec(result_.ContactPoint, c.point.x, c.point.y, c.point.z, "contact");
      ExpectVec(result_.Normal, 0, 0, 1, "normal follows the winding");
      EXPECT_EQ(result_.Node, scene);
      EXPECT_EQ(result_.NumFaces, 1);
      EXPECT_EQ(result_.HitEdge, 0);
    } else {
      EXPECT_EQ(result_.Node, nullptr);
      EXPECT_EQ(result_.NumFaces, 0);
      ExpectVec(result_.Point, 7, 7, 7, "point left alone on a miss");
    }
  }
}

TEST_F(CollideTest, TheNearestHitWinsAndEqualTimesKeepTheFirst) {
  auto* root = new NODE;
  roots_.push_back(root);
  auto* far = new JUX::OBJECT;
  *far += MakeMesh(Square(-1), Strip({0, 1, 2, 3}));
  auto* near = new JUX::OBJECT;
  *near += MakeMesh(Square(1), Strip({0, 1, 2, 3}));
  auto* twin = new JUX::OBJECT;
  *twin += MakeMesh(Square(1), Strip({0, 1, 2, 3}));
  *root += far;
  *root += near;
  *root += twin;
  ASSERT_EQ(Ray({-0.2f, -0.3f, 3}, {-0.2f, -0.3f, -3}, root), 1);
  EXPECT_NEAR(result_.Time, 2.0f / 6.0f, 1e-5f);
  EXPECT_EQ(result_.Node, near);
  ASSERT_EQ(result_.NumFaces, 2);
  ExpectVec(result_.Face[1][0], -1, -1, 1, "the last face listed is the nearest");
  ExpectVec(result_.Face[0][0], -1, -1, -1, "the first face listed is the first found");
}

TEST_F(CollideTest, AfterEightFacesNearerHitsStillMoveTheResult) {
  auto* root = new NODE;
  roots_.push_back(root);
  // Ten squares, each nearer than the last, met in that order.
  for (int i = 0; i < 10; ++i) {
    auto* o = new JUX::OBJECT;
    *o += MakeMesh(Square(static_cast<float>(i) * 0.1f), Strip({0, 1, 2}));
    *root += o;
  }
  ASSERT_EQ(Ray({-0.5f, -0.5f, 2}, {-0.5f, -0.5f, -2}, root), 1);
  EXPECT_EQ(result_.NumFaces, 8);
  EXPECT_NEAR(result_.Time, (2.0f - 0.9f) / 4.0f, 1e-5f);
  EXPECT_EQ(result_.Node, root->GetChild(9));
  ExpectVec(result_.Face[7][0], -1, -1, 0.7f, "faces stop at the eighth");
}

TEST_F(CollideTest, QueriesFollowPushedAndNodeTransforms) {
  JUX::OBJECT* scene = Scene(MakeMesh(Square(0), Strip({0, 1, 2, 3})), VECTOR3(10, 0, 0));
  // The object moves the square to x = 10; the caller's stack lifts it by 5.
  JUX::MATRIX lift = JUX::MATRIX::Identity();
  lift.SetTranslation(0, 0, 5);
  JUX::gTransformStack->Push(lift);
  EXPECT_EQ(Ray({0, 0, 8}, {0, 0, 0}, scene), 0);
  ASSERT_EQ(Ray({9.5f, -0.5f, 8}, {9.5f, -0.5f, 0}, scene), 1);
  ExpectVec(result_.Point, 9.5f, -0.5f, 5, "hit in world space");
  ExpectVec(result_.Face[0][0], 9, -1, 5, "faces in world space");
  JUX::gTransformStack->Pop();
  EXPECT_EQ(JUX::gTransformStack->GetCount(), 1) << "the walk leaves the stack balanced";
}

TEST_F(CollideTest, ANullSceneIsAMiss) {
  result_.Time = 0.25f;
  result_.NumFaces = 3;
  result_.Point = VECTOR3(1, 2, 3);
  EXPECT_EQ(Ray({0, 0, 1}, {0, 0, -1}, nullptr), 0);
  EXPECT_EQ(result_.Time, 1.0f);
  EXPECT_EQ(result_.NumFaces, 0);
  EXPECT_EQ(result_.Node, nullptr);
  ExpectVec(result_.Point, 1, 2, 3, "point unchanged");
  EXPECT_EQ(Sphere({0, 0, 1}, {0, 0, -1}, 1.0f, nullptr), 0);
}

TEST_F(CollideTest, MalformedDisplayListsEndTheWalk) {
  const std::vector<u8> good = Strip({0, 1, 2, 3});
  struct Case {
    const char* name;
    std::vector<u8> list;
    int hit;
  } cases[] = {
      {"a good strip", good, 1},
      {"triangles before the strip", std::vector<u8>{0x90, 0, 3, 0, 1, 2} + good, 0},
      {"an empty list", {}, 0},
      {"a zero byte first", std::vector<u8>{0} + good, 0},
      {"an opcode without its count", {0x98}, 0},
      {"an opcode with half a count", {0x98, 0}, 0},
      {"a count past the end", {0x98, 0xFF, 0xFF, 0, 1, 2, 3}, 0},
      {"a count one past the end", {0x98, 0, 5, 0, 1, 2, 3}, 0},
      {"a two-vertex strip, then the good one", std::vector<u8>{0x98, 0, 2, 0, 1} + good, 1},
      {"indices beyond the positions", {0x98, 0, 4, 200, 201, 202, 203}, 0},
      {"a good strip, then garbage", good + std::vector<u8>{0x98, 0x7F, 0x00, 1}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    JUX::OBJECT* scene = Scene(MakeMesh(Square(0), c.list));
    EXPECT_EQ(Ray({0.5f, 0.5f, 1}, {0.5f, 0.5f, -1}, scene), c.hit);
    EXPECT_EQ(Sphere({0.5f, 0.5f, 1}, {0.5f, 0.5f, -1}, 0.25f, scene), c.hit);
  }
}

TEST_F(CollideTest, ASphereSweptAtAWallStopsItsRadiusOff) {
  JUX::OBJECT* scene = Scene(MakeMesh(Wall(), Strip({0, 1, 2, 3})));
  ASSERT_EQ(Sphere({3, 0.2f, 0.1f}, {-3, 0.2f, 0.1f}, 0.5f, scene), 1);
  EXPECT_NEAR(result_.Time, 2.5f / 6.0f, 1e-5f);
  ExpectVec(result_.Point, 0.5f, 0.2f, 0.1f, "the centre is pushed out by the radius");
  ExpectVec(result_.ContactPoint, 0, 0.2f, 0.1f, "contact on the wall");
  ExpectVec(result_.Normal, 1, 0, 0, "normal turned towards the start");

  // From the other side the normal turns round.
  ASSERT_EQ(Sphere({-3, 0, 0}, {3, 0, 0}, 0.5f, scene), 1);
  ExpectVec(result_.Point, -0.5f, 0, 0, "pushed out on the near side");
  ExpectVec(result_.Normal, -1, 0, 0, "normal faces the start");
}

TEST_F(CollideTest, SphereSweepCases) {
  struct Case {
    const char* name;
    VECTOR3 from, to;
    float radius;
    int hit;
    float t;
  } cases[] = {
      {"moving away from the wall", {1, 0, 0}, {3, 0, 0}, 0.5f, 0, 1.0f},
      {"passing the wall beyond reach", {3, 0, 5}, {-3, 0, 5}, 0.5f, 0, 1.0f},
      {"staying beyond reach of the plane", {3, 0, 0}, {1, 0, 0}, 0.5f, 0, 1.0f},
      {"starting within reach over the wall", {0.3f, 0.5f, 0.5f}, {-3, 0.5f, 0.5f}, 0.5f, 1, 0.0f},
      {"catching the wall's top edge", {3, 0, 1.3f}, {-3, 0, 1.3f}, 0.5f, 1, 0.5f - 0.4f / 6.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    JUX::OBJECT* scene = Scene(MakeMesh(Wall(), Strip({0, 1, 2, 3})));
    EXPECT_EQ(Sphere(c.from, c.to, c.radius, scene), c.hit);
    EXPECT_NEAR(result_.Time, c.t, 1e-4f);
  }
  // Starting within reach: the contact is the start's projection on the wall.
  JUX::OBJECT* scene = Scene(MakeMesh(Wall(), Strip({0, 1, 2, 3})));
  ASSERT_EQ(Sphere({0.3f, 0.5f, 0.5f}, {-3, 0.5f, 0.5f}, 0.5f, scene), 1);
  ExpectVec(result_.ContactPoint, 0, 0.5f, 0.5f, "projection of the start");
  ExpectVec(result_.Point, 0.3f, 0.5f, 0.5f, "centre at the start");
}

// Counts the collision walks that reach it.
class Probe : public NODE {
 public:
  void Collide() override { ++hits; }
  int hits = 0;
};

TEST_F(CollideTest, BoundingSpheresCutTheWalk) {
  auto* o = new JUX::OBJECT;
  o->Transform.SetTranslation(5, 0, 0);
  roots_.push_back(o);
  auto* box = new JUX::BBOX;
  box->Center = VECTOR3(0, 0, 0);
  box->Radius = 1.0f;
  auto* probe = new Probe;
  *box += probe;
  *o += box;
  VECTOR3 a(0, 0, 5), b(0, 0, -5);
  EXPECT_EQ(JUX::Collide_RayModel(&a, &b, o, &result_), 0);
  EXPECT_EQ(probe->hits, 0) << "the segment passes 5 away from a sphere of 1";
  a = VECTOR3(5.5f, 0, 5);
  b = VECTOR3(5.5f, 0, -5);
  JUX::Collide_RayModel(&a, &b, o, &result_);
  EXPECT_EQ(probe->hits, 1);
  // The swept sphere's own radius widens the test.
  a = VECTOR3(7.5f, 0, 5);
  b = VECTOR3(7.5f, 0, -5);
  JUX::Collide_SphereModel(&a, &b, 1.0f, o, &result_);
  EXPECT_EQ(probe->hits, 1);
  JUX::Collide_SphereModel(&a, &b, 2.0f, o, &result_);
  EXPECT_EQ(probe->hits, 2);
}

// A bumpy 12 by 12 height field over -6..6, one strip a row, the rows joined
// by two repeated vertices (zero-area triangles), with a pit of slivers in
// the middle: enough triangles for the kept copy to get its grid.
MESH* HeightField() {
  std::vector<VECTOR3> p;
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 12; ++x) {
      const float h = 0.6f * std::sin(0.9f * x) * std::cos(0.7f * y) + (x == 6 && y == 6 ? -2.0f : 0.0f);
      p.push_back(VECTOR3(x - 5.5f, y - 5.5f, h));
    }
  std::vector<u8> idx;
  for (int y = 0; y + 1 < 12; ++y) {
    if (y) {
      idx.push_back(static_cast<u8>(y * 12 + 11));
      idx.push_back(static_cast<u8>(y * 12));
    }
    for (int x = 0; x < 12; ++x) {
      idx.push_back(static_cast<u8>(y * 12 + x));
      idx.push_back(static_cast<u8>((y + 1) * 12 + x));
    }
  }
  std::vector<u8> list = {0x98, static_cast<u8>(idx.size() >> 8), static_cast<u8>(idx.size())};
  list.insert(list.end(), idx.begin(), idx.end());
  return MakeMesh(p, list);
}

void ExpectSameResult(const COLLIDE& a, const COLLIDE& b, int hit, int want) {
  ASSERT_EQ(hit, want);
  ASSERT_EQ(a.NumFaces, b.NumFaces);
  EXPECT_EQ(a.Node, b.Node);
  EXPECT_EQ(std::memcmp(&a.Time, &b.Time, sizeof a.Time), 0) << a.Time << " " << b.Time;
  if (!want) return;
  EXPECT_EQ(std::memcmp(a.Face, b.Face, sizeof(VECTOR3) * 3 * a.NumFaces), 0);
  EXPECT_EQ(std::memcmp(&a.Point, &b.Point, sizeof a.Point), 0);
  EXPECT_EQ(std::memcmp(&a.ContactPoint, &b.ContactPoint, sizeof a.ContactPoint), 0);
  EXPECT_EQ(std::memcmp(&a.Normal, &b.Normal, sizeof a.Normal), 0);
}

// Random rays and spheres, short and long (some across the whole mesh), from
// all sides, through the slivers and the joins, each met by the kept mesh
// and by a fresh clone of it (same arrays, nothing kept) that walks its
// display list: they must find the same to the bit. place(i) moves the
// scene before query i. Returns the hits.
int ExpectKeptFindsWhatTheWalkFinds(JUX::OBJECT* scene, MESH* kept, int queries,
                                    const std::function<void(int)>& place) {
  std::mt19937 rng(1234);
  std::uniform_real_distribution<float> at(-8.0f, 8.0f), step(-3.0f, 3.0f), radius(0.05f, 1.5f);
  int hits = 0;
  for (int i = 0; i < queries; ++i) {
    place(i);
    const VECTOR3 a(at(rng), at(rng), at(rng) * 0.3f + 1.0f);
    const VECTOR3 b = i % 5 == 0 ? VECTOR3(at(rng), at(rng), at(rng)) : a + VECTOR3(step(rng), step(rng), step(rng));
    const float r = i % 2 ? radius(rng) : 0.0f;
    COLLIDE walked{}, found{};
    *scene -= kept;
    MESH* fresh = static_cast<MESH*>(kept->Clone(0));
    *scene += fresh;
    VECTOR3 a0 = a, b0 = b;
    const int want = r > 0 ? JUX::Collide_SphereModel(&a0, &b0, r, scene, &walked)
                           : JUX::Collide_RayModel(&a0, &b0, scene, &walked);
    *scene -= fresh;
    fresh->Delete();
    *scene += kept;
    const int hit = r > 0 ? JUX::Collide_SphereModel(&a0, &b0, r, scene, &found)
                          : JUX::Collide_RayModel(&a0, &b0, scene, &found);
    SCOPED_TRACE(i);
    ExpectSameResult(walked, found, hit, want);
    hits += hit;
  }
  return hits;
}

// A mesh that stays where it is keeps its triangles after its second query,
// and keeps them anew after it is moved.
TEST_F(CollideTest, KeptTrianglesFindWhatTheWalkFinds) {
  MESH* kept = HeightField();
  JUX::OBJECT* scene = Scene(kept, VECTOR3(0.25f, -0.5f, 1));
  const int hits = ExpectKeptFindsWhatTheWalkFinds(scene, kept, 3000, [&](int i) {
    if (i == 1500) scene->Transform.SetTranslation(-1.0f, 0.75f, -0.5f);
  });
  ASSERT_NE(kept->CollideCache, nullptr);
  EXPECT_TRUE(kept->CollideCache->IsBuilt());
  EXPECT_TRUE(kept->CollideCache->HasGrid());
  EXPECT_GT(hits, 600) << "the cases must hit often enough to mean something";
  EXPECT_LT(hits, 2800);
}

// One mesh met under three placements in turn (one model shared by a set of
// targets) keeps each; a fourth and fifth that never stay put come and go
// beside them, and more placements than are kept push the oldest out.
TEST_F(CollideTest, KeptTrianglesOfSeveralPlacementsInTurn) {
  MESH* kept = HeightField();
  JUX::OBJECT* scene = Scene(kept);
  const VECTOR3 places[3] = {{0.25f, -0.5f, 1}, {-1.0f, 0.75f, -0.5f}, {2, 1, 0}};
  ExpectKeptFindsWhatTheWalkFinds(scene, kept, 1500, [&](int i) {
    if (i % 7 == 6) {
      scene->Transform.SetRotation(0, 0, 0.01f * static_cast<float>(i));
    } else {
      scene->Transform.SetRotation(0, 0, 0);
      scene->Transform.SetTranslation(places[i % 3]);
    }
  });
  ASSERT_NE(kept->CollideCache, nullptr);
  EXPECT_TRUE(kept->CollideCache->IsBuilt());
  EXPECT_EQ(kept->CollideCache->NumPlacements(), JUX::COLLIDECACHE::kMaxPlacements);
  ExpectKeptFindsWhatTheWalkFinds(scene, kept, 300, [&](int i) {
    scene->Transform.SetTranslation(0.5f * static_cast<float>(i % 12), 0, 0);
  });
  EXPECT_EQ(kept->CollideCache->NumPlacements(), JUX::COLLIDECACHE::kMaxPlacements);
}

TEST(CollidePrimitives, MajorAxisPrefersTheLowerAxisOnTies) {
  VECTOR3 v[] = {{1, 1, 1}, {0, 2, 2}, {0, 0, -3}, {-4, 1, 0}, {0, -1, 0.5f}};
  const int want[] = {0, 1, 2, 0, 1};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(JUX::Collide_GetMajorAxis(&v[i]), want[i]) << i;
}

TEST(CollidePrimitives, PointInTriangleCountsEdgesAndRefusesSlivers) {
  VECTOR3 a(0, 0, 0), b(2, 0, 0), c(0, 2, 0);
  struct Case {
    VECTOR3 p;
    int axis, inside;
  } cases[] = {
      {{0.5f, 0.5f, 9}, 2, 1}, {{1, 1, 0}, 2, 1},  {{0, 0, 0}, 2, 1},  {{1.1f, 1, 0}, 2, 0},
      {{-0.1f, 1, 0}, 2, 0},   {{1, -0.1f, 0}, 2, 0}, {{0.5f, 0.5f, 0}, 0, 0},
  };
  for (auto& k : cases) EXPECT_EQ(JUX::Collide_PointInTriangle(&k.p, &a, &b, &c, k.axis), k.inside);
}

TEST(CollidePrimitives, RaySphere) {
  VECTOR3 centre(5, 0, 0);
  struct Case {
    VECTOR3 a, b;
    float r;
    int hit;
    float t;  // of the timed form; -1: it reports a miss
  } cases[] = {
      {{0, 0, 0}, {10, 0, 0}, 1, 1, 0.4f},     // through the middle
      {{0, 0, 0}, {3, 0, 0}, 1, 0, 4.0f / 3.0f},  // ends before: entry past ray1
      {{5, 0.5f, 0}, {9, 0, 0}, 1, 1, 0.0f},   // starts inside
      {{0, 2, 0}, {10, 2, 0}, 1, 0, -1},        // passes by
      {{10, 0, 0}, {20, 0, 0}, 1, 0, -1},       // heading away
      {{0, 0, 0}, {0, 0, 0}, 1, 0, -1},         // no length, outside
  };
  for (auto& c : cases) {
    EXPECT_EQ(JUX::Collide_RaySphere(&c.a, &c.b, &centre, c.r), c.hit);
    float t = -7;
    const int timed = JUX::Collide_RaySphere(&c.a, &c.b, &centre, c.r, &t);
    if (c.t < 0) {
      EXPECT_EQ(timed, 0);
    } else {
      EXPECT_EQ(timed, 1);
      EXPECT_NEAR(t, c.t, 1e-5f);
    }
  }
}

TEST(CollidePrimitives, ClosestPointOnTriangleLooksAtTheEdges) {
  VECTOR3 a(0, 0, 0), b(4, 0, 0), c(0, 4, 0), r;
  VECTOR3 p(1, 1, 3);  // above the inside: the nearest edge point, not the inside
  JUX::Collide_ClosestPointOnTriangle(&r, &p, &a, &b, &c);
  ExpectVec(r, 1, 0, 0, "first edge wins the tie");
  p = VECTOR3(3, 3, 0);
  JUX::Collide_ClosestPointOnTriangle(&r, &p, &a, &b, &c);
  ExpectVec(r, 2, 2, 0, "the long edge");
  p = VECTOR3(-1, -1, 0);
  JUX::Collide_ClosestPointOnTriangle(&r, &p, &a, &b, &c);
  ExpectVec(r, 0, 0, 0, "a corner");
}

}  // namespace
