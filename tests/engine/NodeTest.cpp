#include <gtest/gtest.h>

#include <vector>

#include "Vorl3d/Vorl3d/Hash.h"
#include "Vorl3d/Vorl3d/Mesh.h"
#include "Vorl3d/Vorl3d/Node.h"
#include "Vorl3d/Vorl3d/Object.h"

using JUX::NODE;
using JUX::OBJECT;

namespace {

// Counts its own destruction so that the tests can see who dies when.
class Tracked : public NODE {
 public:
  explicit Tracked(int* deaths) : deaths_(deaths) {}
  ~Tracked() override { ++*deaths_; }

 private:
  int* deaths_;
};

// A node that detaches and deletes itself during the Move walk.
class SelfRemover : public NODE {
 public:
  explicit SelfRemover(NODE* parent) : parent_(parent) {}
  void Move(float) override {
    *parent_ -= this;
    Delete();
  }

 private:
  NODE* parent_;
};

class MoveCounter : public NODE {
 public:
  void Move(float dt) override {
    ++moves;
    NODE::Move(dt);
  }
  int moves = 0;
};

NODE* MakeModel(int* deaths) {
  NODE* model = new Tracked(deaths);
  model->SetNodeFlags(JUX::NODEFLAG_MODELROOT);
  *model += new Tracked(deaths);
  return model;
}

}  // namespace

TEST(Node, ConstructionAndPlainAttachDetach) {
  const int before = JUX::NODECount;
  NODE* parent = new NODE;
  EXPECT_EQ(parent->NodeFlags, 0x20u);
  EXPECT_EQ(parent->RefCount, 0);
  NODE* a = new NODE;
  NODE* b = new NODE;
  *parent += a;
  *parent += b;
  EXPECT_EQ(JUX::NODECount, before + 3);
  EXPECT_EQ(parent->GetChild(0), a);
  EXPECT_EQ(parent->GetChild(1), b);
  EXPECT_EQ(parent->GetChild(2), nullptr);
  EXPECT_EQ(a->RefCount, 1);

  *parent -= a;
  EXPECT_EQ(a->RefCount, 0);
  EXPECT_EQ(a->SiblingNode, nullptr);
  EXPECT_EQ(parent->ChildNode, b);
  // A plain node is not destroyed by the detach; Delete does it once nobody holds it.
  a->Delete();
  b->Delete();  // still held: nothing happens
  EXPECT_EQ(parent->ChildNode, b);
  EXPECT_EQ(JUX::NODECount, before + 2);
  delete parent;  // takes b with it
  EXPECT_EQ(JUX::NODECount, before);
}

TEST(Node, NullAndForeignNodesAreIgnored) {
  NODE parent;
  NODE stranger;
  parent += nullptr;
  parent -= nullptr;
  parent -= &stranger;
  EXPECT_EQ(stranger.RefCount, 0);
  EXPECT_EQ(parent.ChildNode, nullptr);
}

TEST(Node, AttachingAChildTwiceIsRefused) {
  NODE parent;
  NODE* a = new NODE;
  NODE* b = new NODE;
  parent += a;
  parent += b;
  parent += a;  // would close the list into a loop
  EXPECT_EQ(a->RefCount, 1);
  EXPECT_EQ(parent.GetNumChildren(), 2);
}

TEST(Node, SharedModelThroughInstanceWrappers) {
  int deaths = 0;
  NODE* model = MakeModel(&deaths);
  NODE* p1 = new NODE;
  NODE* p2 = new NODE;
  *p1 += model;
  *p2 += model;
  EXPECT_EQ(model->RefCount, 2);
  NODE* w1 = p1->ChildNode;
  ASSERT_NE(w1, model);
  EXPECT_TRUE(w1->NodeFlags & JUX::NODEFLAG_INSTANCE);
  EXPECT_EQ(w1->ChildNode, model);
  EXPECT_EQ(w1->RefCount, 1);
  EXPECT_NE(p2->ChildNode, w1);

  // Detaching from one parent destroys that wrapper and leaves the model under the other.
  const int nodes = JUX::NODECount;
  *p1 -= model;
  EXPECT_EQ(JUX::NODECount, nodes - 1);
  EXPECT_EQ(p1->ChildNode, nullptr);
  EXPECT_EQ(model->RefCount, 1);
  EXPECT_EQ(p2->ChildNode->ChildNode, model);

  // Re-attach, then destroy the parents one at a time: the last one takes the model.
  *p1 += model;
  delete p1;
  EXPECT_EQ(deaths, 0);
  EXPECT_EQ(model->RefCount, 1);
  delete p2;
  EXPECT_EQ(deaths, 2);  // the model root and its child
}

TEST(Node, DestructorFreesOnlyUnheldChildren) {
  int deaths = 0;
  NODE* parent = new NODE;
  NODE* keep = new Tracked(&deaths);
  NODE* other = new NODE;
  *parent += keep;
  *other += keep;  // held twice: survives the first parent
  *parent += new Tracked(&deaths);
  delete parent;
  EXPECT_EQ(deaths, 1);
  EXPECT_EQ(keep->RefCount, 1);
  delete other;
  EXPECT_EQ(deaths, 2);

}

TEST(Node, MoveSurvivesAChildDeletingItself) {
  NODE root;
  MoveCounter* first = new MoveCounter;
  root += first;
  root += new SelfRemover(&root);
  MoveCounter* last = new MoveCounter;
  root += last;
  MoveCounter* skipped = new MoveCounter;
  skipped->SetNodeFlags(JUX::NODEFLAG_NOMOVE);
  root += skipped;
  root.Move(0.016f);
  EXPECT_EQ(first->moves, 1);
  EXPECT_EQ(last->moves, 1);
  EXPECT_EQ(skipped->moves, 0);
  EXPECT_EQ(root.GetNumChildren(), 3);
}

namespace {
// A transform node of the game's own kind that counts its Moves and walks on.
class MovingObject : public OBJECT {
 public:
  void Move(float dt) override {
    ++moves;
    OBJECT::Move(dt);
  }
  int moves = 0;
};
}  // namespace

// A model's tree (transform nodes over meshes) is passed over by the Move
// walk while nothing in it moves; whatever comes into it, at any depth, is
// moved from the next walk on, and a node switched off and on again by its
// flag is met as the flag says.
TEST(Node, MoveWalkPassesOverOnlyTreesWhereNothingMoves) {
  OBJECT root;
  OBJECT* arm = new OBJECT;
  OBJECT* hand = new OBJECT;
  root += arm;
  *arm += new JUX::MESH;
  *arm += hand;
  *hand += new JUX::MESH;
  NODE* wrapper = new NODE;
  *hand += wrapper;
  root.Move(0.016f);
  EXPECT_TRUE(root.NothingMovesBelow());
  root.Move(0.016f);

  MoveCounter* deep = new MoveCounter;
  *wrapper += deep;  // below a plain node below the hand
  EXPECT_FALSE(root.NothingMovesBelow());
  root.Move(0.016f);
  root.Move(0.016f);
  EXPECT_EQ(deep->moves, 2);
  EXPECT_FALSE(hand->NothingMovesBelow());

  deep->SetNodeFlags(JUX::NODEFLAG_NOMOVE);
  root.Move(0.016f);
  deep->ClearNodeFlags(JUX::NODEFLAG_NOMOVE);
  root.Move(0.016f);
  EXPECT_EQ(deep->moves, 3);

  *wrapper -= deep;
  delete deep;
  root.Move(0.016f);
  EXPECT_TRUE(root.NothingMovesBelow());

  // A kind derived from the transform node moves itself, whatever its walk.
  MovingObject* own = new MovingObject;
  *hand += own;
  *own += new JUX::MESH;
  root.Move(0.016f);
  root.Move(0.016f);
  EXPECT_EQ(own->moves, 2);
  EXPECT_TRUE(own->NothingMovesBelow());
  EXPECT_FALSE(root.NothingMovesBelow());
}

TEST(Node, FindNameSearchesSubtreeThenFollowingSiblings) {
  NODE root;
  OBJECT* a = new OBJECT;
  OBJECT* b = new OBJECT;
  OBJECT* bChild = new OBJECT;
  OBJECT* c = new OBJECT;
  a->NameHash = JUX::MakeNameHash("Alpha");
  b->NameHash = JUX::MakeNameHash("Beta");
  bChild->NameHash = JUX::MakeNameHash("Deep");
  c->NameHash = JUX::MakeNameHash("Gamma");
  root += a;
  root += b;
  *b += bChild;
  root += c;
  EXPECT_EQ(root.FindName("Deep"), bChild);
  EXPECT_EQ(root.FindName("Gamma"), c);
  EXPECT_EQ(root.FindName("Nobody"), nullptr);
  // From a node, the search covers the node itself and what follows it in its parent's list.
  EXPECT_EQ(a->FindName("Gamma"), c);
  EXPECT_EQ(a->FindName("Alpha"), a);
  EXPECT_EQ(c->FindName("Beta"), nullptr);
  // Only the first 15 characters count.
  bChild->NameHash = JUX::MakeNameHash("ABCDEFGHIJKLMNO");
  EXPECT_EQ(root.FindName("ABCDEFGHIJKLMNOxyz"), bChild);
}

TEST(Node, TraverseIsPreOrderAndStopsAtTheFirstAnswer) {
  NODE root;
  NODE* a = new NODE;
  NODE* a1 = new NODE;
  NODE* b = new NODE;
  root += a;
  *a += a1;
  root += b;
  std::vector<NODE*> seen;
  auto record = [](NODE* n, void* ud) -> NODE* {
    static_cast<std::vector<NODE*>*>(ud)->push_back(n);
    return nullptr;
  };
  EXPECT_EQ(a->Traverse(record, &seen), nullptr);
  EXPECT_EQ(seen, (std::vector<NODE*>{a, a1}));  // not a's siblings
  seen.clear();
  root.Traverse(record, &seen);
  EXPECT_EQ(seen, (std::vector<NODE*>{&root, a, a1, b}));
  auto findA1 = [](NODE* n, void* ud) -> NODE* { return n == ud ? n : nullptr; };
  EXPECT_EQ(root.Traverse(findA1, a1), a1);
  JUX::CheckTree(&root);
  JUX::ChecksumTree(&root);
}

TEST(Node, DetachAllTakesTheSubtreeApart) {
  int deaths = 0;
  NODE* model = MakeModel(&deaths);
  NODE root;
  NODE* a = new NODE;
  NODE* a1 = new NODE;
  root += a;
  *a += a1;
  root += model;
  root.DetachAll();
  EXPECT_EQ(root.ChildNode, nullptr);
  EXPECT_EQ(a->ChildNode, nullptr);
  EXPECT_EQ(a->RefCount, 0);
  EXPECT_EQ(a1->RefCount, 0);
  EXPECT_EQ(model->RefCount, 0);
  EXPECT_EQ(model->ChildNode, nullptr);
  EXPECT_EQ(deaths, 0);  // nothing but the wrapper was destroyed
  delete a;
  delete a1;
  delete model;
}

TEST(Node, CloneCopiesTheTreeAndKeepsModelRoots) {
  int deaths = 0;
  NODE* model = MakeModel(&deaths);
  NODE src;
  src.SetNodeFlags(0x100);
  src += new NODE;
  src += model;
  NODE* copy = src.Clone(0);
  EXPECT_EQ(copy->NodeFlags, src.NodeFlags | JUX::NODEFLAG_CLONE);
  EXPECT_EQ(copy->RefCount, 0);
  ASSERT_EQ(copy->GetNumChildren(), 2);
  NODE* wrapperCopy = copy->GetChild(1);
  EXPECT_TRUE(wrapperCopy->NodeFlags & JUX::NODEFLAG_INSTANCE);
  NODE* modelCopy = wrapperCopy->ChildNode;
  ASSERT_NE(modelCopy, nullptr);
  EXPECT_NE(modelCopy, model);
  EXPECT_TRUE(modelCopy->NodeFlags & JUX::NODEFLAG_MODELROOT);
  EXPECT_EQ(modelCopy->RefCount, 1);
  EXPECT_EQ(model->RefCount, 1);
  delete copy;
}

TEST(Node, AnimRangeAsksTheChildren) {
  NODE root;
  root += new NODE;
  float s = -1, e = -1;
  EXPECT_EQ(root.GetAnimRangeTime(0, &s, &e), 0);
  EXPECT_EQ(root.GetAnimRangeFrame(0, &s, &e), 0);
  EXPECT_EQ(root.Name(), nullptr);
  EXPECT_EQ(root.GetBoundingBox(), nullptr);
}

TEST(Rtti, CastsOverTheEngineRecords) {
  NODE node;
  OBJECT object;
  EXPECT_STREQ(node.GetRTTI()->ClassName, "NODE");
  EXPECT_EQ(object.GetRTTI()->BaseClass, &NODE::m_RTTI);
  EXPECT_TRUE(object._IsA(&OBJECT::m_RTTI));
  EXPECT_FALSE(object._IsA(&NODE::m_RTTI));
  EXPECT_TRUE(object._IsDerivedFrom(&NODE::m_RTTI));
  EXPECT_FALSE(node._IsDerivedFrom(&OBJECT::m_RTTI));
  EXPECT_EQ(NODE::_DynamicCast(&node, &OBJECT::m_RTTI), nullptr);
  EXPECT_EQ(NODE::_DynamicCast(nullptr, &NODE::m_RTTI), nullptr);
  EXPECT_EQ(JUX::DynamicCast<OBJECT>(static_cast<NODE*>(&object)), &object);
  EXPECT_EQ(JUX::DynamicCast<OBJECT>(&node), nullptr);
  EXPECT_EQ(JUX::CheckedCast<OBJECT>(static_cast<NODE*>(&object)), &object);
}

TEST(RttiDeathTest, CheckedCastStopsTheProgram) {
  NODE node;
  EXPECT_EXIT(JUX::CheckedCast<OBJECT>(&node), ::testing::ExitedWithCode(70), "checked cast to OBJECT");
  NODE* none = nullptr;
  EXPECT_EXIT(JUX::CheckedCast<OBJECT>(none), ::testing::ExitedWithCode(70), "null object");
}
