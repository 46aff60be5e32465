// A hierarchical profiler over named code sections, timed with the engine's
// time base. Sections are told apart by the address of their name, so callers
// pass string literals. Nothing in the game starts a profile; it is a tool for
// developers.
#pragma once
#include "Sdk/types.h"

namespace JUX {

class PROFILENODE {
 public:
  constexpr PROFILENODE(const char* name, PROFILENODE* parent) : Name(name), Parent(parent) {}

  PROFILENODE* GetSubNode(const char* name);  // the child of that name, made on first use
  void Call();
  int Return();  // 1 when the node has left its last level of recursion
  void Reset();  // this node and every node below
  void DeleteChildren();

  const char* GetName() const { return Name; }
  PROFILENODE* GetParent() const { return Parent; }
  PROFILENODE* GetChild() const { return Child; }
  PROFILENODE* GetSibling() const { return Sibling; }
  u32 GetTotalCalls() const { return TotalCalls; }
  u64 GetTotalTime() const { return TotalTime; }
  u64 GetMinTime() const { return MinTime; }
  u64 GetMaxTime() const { return MaxTime; }
  u64 GetChildrenTotalTime() const;
  void Dump() const {}

  const char* Name;
  u32 TotalCalls = 0;
  u64 TotalTime = 0;
  u64 MinTime = ~0ull;
  u64 MaxTime = 0;
  u64 StartTime = 0;
  u32 RecursionCounter = 0;
  PROFILENODE* Parent = nullptr;
  PROFILENODE* Child = nullptr;
  PROFILENODE* Sibling = nullptr;
};

// Lists the children of one node.
class PROFILEITERATOR {
 public:
  explicit PROFILEITERATOR(PROFILENODE* start) : CurrentParent(start), CurrentChild(start ? start->Child : nullptr) {}
  void First() { CurrentChild = CurrentParent ? CurrentParent->Child : nullptr; }
  void Next() {
    if (CurrentChild) CurrentChild = CurrentChild->Sibling;
  }
  int IsDone() const { return CurrentChild == nullptr; }
  PROFILENODE* GetRoot() const { return CurrentParent; }
  PROFILENODE* GetCurrent() const { return CurrentChild; }

 private:
  PROFILENODE* CurrentParent;
  PROFILENODE* CurrentChild;
};

class PROFILEMANAGER {
 public:
  static void StartProfile(const char* name);
  static void StopProfile();
  static void Reset();
  // Builds one line a node of the tree below node (a tree prefix, then the
  // name) and hands each to sink.
  static void DumpProfile(void (*sink)(const char* line, void* user), void* user, PROFILENODE* node, int depth);
  static PROFILENODE* GetRoot() { return &Root; }
  static PROFILENODE* GetCurrentNode() { return CurrentNode; }
  static PROFILEITERATOR GetIterator() { return PROFILEITERATOR(CurrentNode); }

  static PROFILENODE Root;
  static PROFILENODE* CurrentNode;
};

}  // namespace JUX
