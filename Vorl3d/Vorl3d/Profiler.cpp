/*
 * Keeps a tree of timed sections: a start moves CurrentNode down to a child, made on first use,
 * and the matching stop adds the elapsed time and moves back up. CurrentNode is shared without a
 * lock, so starts and stops must nest properly and come from one thread.
 */
#include "Vorl3d/Vorl3d/Profiler.h"

#include <cstdio>
#include <new>

#include "Vorl3d/Vorl3d/Timer.h"

namespace JUX {

PROFILENODE PROFILEMANAGER::Root("Root", nullptr);
PROFILENODE* PROFILEMANAGER::CurrentNode = &PROFILEMANAGER::Root;

PROFILENODE* PROFILENODE::GetSubNode(const char* name) {
  PROFILENODE** link = &Child;
  for (; *link; link = &(*link)->Sibling) {
    if ((*link)->Name == name) return *link;
  }
  PROFILENODE* node = new (std::nothrow) PROFILENODE(name, this);
  // Without memory the section is counted as one more recursion of this node, so its stop still
  // pairs up.
  if (!node) return this;
  *link = node;
  return node;
}

void PROFILENODE::Call() {
  ++TotalCalls;
  if (RecursionCounter++ == 0) StartTime = TimerGet();
}

int PROFILENODE::Return() {
  // An unmatched stop changes nothing.
  if (TotalCalls == 0 || RecursionCounter == 0) return 0;
  // Only the outermost level is timed: after two calls the first return gives 0 and the second
  // adds the whole span.
  if (--RecursionCounter == 0) {
    u64 elapsed = TimerGet() - StartTime;
    TotalTime += elapsed;
    if (elapsed < MinTime) MinTime = elapsed;
    if (elapsed > MaxTime) MaxTime = elapsed;
    return 1;
  }
  return 0;
}

void PROFILENODE::Reset() {
  TotalCalls = 0;
  TotalTime = 0;
  // The largest value, so the first measured time replaces it.
  MinTime = ~0ull;
  MaxTime = 0;
  RecursionCounter = 0;
  for (PROFILENODE* c = Child; c; c = c->Sibling) c->Reset();
}

// CurrentNode must not be below this node, since it would be left pointing at a deleted one.
void PROFILENODE::DeleteChildren() {
  PROFILENODE* c = Child;
  while (c) {
    PROFILENODE* next = c->Sibling;
    c->DeleteChildren();
    delete c;
    c = next;
  }
  Child = nullptr;
}

u64 PROFILENODE::GetChildrenTotalTime() const {
  u64 sum = 0;
  // Direct children are enough, as their times include the sections below them.
  for (const PROFILENODE* c = Child; c; c = c->Sibling) sum += c->TotalTime;
  return sum;
}

void PROFILEMANAGER::StartProfile(const char* name) {
  if (name != CurrentNode->Name) CurrentNode = CurrentNode->GetSubNode(name);
  CurrentNode->Call();
}

void PROFILEMANAGER::StopProfile() {
  // The root is never left: a stop too many stays there.
  if (CurrentNode->Return() && CurrentNode->Parent) CurrentNode = CurrentNode->Parent;
}

void PROFILEMANAGER::Reset() {
  CurrentNode = &Root;
  Root.Reset();
  // RecursionCounter stays 0, so a stray stop at the root is ignored.
  Root.TotalCalls = 1;
  Root.StartTime = TimerGet();
}

void PROFILEMANAGER::DumpProfile(void (*sink)(const char* line, void* user), void* user, PROFILENODE* node,
                                 int depth) {
  if (!node || !sink) return;
  // Two spaces a level for up to 32 levels; deeper nodes are indented no further.
  char prefix[2 * 32 + 1] = {};
  for (PROFILENODE* c = node->Child; c; c = c->Sibling) {
    int n = 0;
    for (int i = 0; i < depth && i < 32; ++i) {
      prefix[n++] = ' ';
      prefix[n++] = ' ';
    }
    prefix[n] = 0;
    char line[256];
    std::snprintf(line, sizeof line, "%c%c%s%s", c->Sibling ? '|' : '`', c->Child ? '+' : '-', prefix,
                  c->Name ? c->Name : "");
    sink(line, user);
    DumpProfile(sink, user, c, depth + 1);
  }
}

}  // namespace JUX
