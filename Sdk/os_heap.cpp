// Heaps over the arena: first fit over an address-ordered free list with
// coalescing. Every block starts on 32 bytes and carries a 32-byte header, so the
// caller's pointer is 32-byte aligned too.
#include <cstdint>
#include <cstring>

#include "Sdk/os.h"

namespace {

constexpr u64 kAlign = 32;
constexpr u64 kUsedMagic = 0x55534544484541ull;  // marks a block handed out
constexpr u64 kFreeMagic = 0x46524545484541ull;
constexpr u64 kMinCell = 64;

struct Cell {
  Cell* prev;
  Cell* next;
  u64 size;  // whole cell, header included
  u64 magic;
};
static_assert(sizeof(Cell) == kAlign, "the header keeps payloads 32-byte aligned");

struct HeapDesc {
  u8* start;
  u8* end;
  Cell* free;  // address order
  int inUse;
};

HeapDesc* gHeaps = nullptr;
int gNumHeaps = 0;
OSHeapHandle gCurrentHeap = -1;

u64 RoundUp(u64 v) { return (v + kAlign - 1) & ~(kAlign - 1); }

HeapDesc* Desc(OSHeapHandle heap) {
  if (!gHeaps || heap < 0 || heap >= gNumHeaps || !gHeaps[heap].inUse) return nullptr;
  return &gHeaps[heap];
}

void Unlink(HeapDesc* h, Cell* c) {
  if (c->prev) c->prev->next = c->next; else h->free = c->next;
  if (c->next) c->next->prev = c->prev;
}

// Merges c with the free cell right after it when the two touch.
void MergeWithNext(Cell* c) {
  Cell* n = c->next;
  if (n && reinterpret_cast<u8*>(c) + c->size == reinterpret_cast<u8*>(n)) {
    c->size += n->size;
    c->next = n->next;
    if (n->next) n->next->prev = c;
    n->magic = 0;
  }
}

}  // namespace

void* OSInitAlloc(void* lo, void* hi, int maxHeaps) {
  u8* base = reinterpret_cast<u8*>(RoundUp(reinterpret_cast<uintptr_t>(lo)));
  gHeaps = reinterpret_cast<HeapDesc*>(base);
  gNumHeaps = maxHeaps;
  std::memset(gHeaps, 0, sizeof(HeapDesc) * maxHeaps);
  gCurrentHeap = -1;
  (void)hi;
  return base + RoundUp(sizeof(HeapDesc) * maxHeaps);
}

OSHeapHandle OSCreateHeap(void* start, void* end) {
  u8* s = reinterpret_cast<u8*>(RoundUp(reinterpret_cast<uintptr_t>(start)));
  u8* e = reinterpret_cast<u8*>(reinterpret_cast<uintptr_t>(end) & ~(kAlign - 1));
  if (!gHeaps || e <= s || static_cast<u64>(e - s) < kMinCell) return -1;
  for (int i = 0; i < gNumHeaps; ++i) {
    if (gHeaps[i].inUse) continue;
    HeapDesc& h = gHeaps[i];
    h.start = s;
    h.end = e;
    h.inUse = 1;
    Cell* c = reinterpret_cast<Cell*>(s);
    c->prev = c->next = nullptr;
    c->size = static_cast<u64>(e - s);
    c->magic = kFreeMagic;
    h.free = c;
    return i;
  }
  return -1;
}

OSHeapHandle OSSetCurrentHeap(OSHeapHandle heap) {
  OSHeapHandle old = gCurrentHeap;
  gCurrentHeap = heap;
  return old;
}

OSHeapHandle OSGetCurrentHeap() { return gCurrentHeap; }

void* OSAllocFromHeap(OSHeapHandle heap, u32 size) {
  HeapDesc* h = Desc(heap);
  if (!h) return nullptr;
  u64 need = RoundUp(static_cast<u64>(size) + sizeof(Cell));
  if (need < kMinCell) need = kMinCell;
  for (Cell* c = h->free; c; c = c->next) {
    if (c->size < need) continue;
    if (c->size - need >= kMinCell) {
      // Split: the tail stays free in the same place of the list.
      Cell* rest = reinterpret_cast<Cell*>(reinterpret_cast<u8*>(c) + need);
      rest->size = c->size - need;
      rest->magic = kFreeMagic;
      rest->prev = c->prev;
      rest->next = c->next;
      if (c->prev) c->prev->next = rest; else h->free = rest;
      if (c->next) c->next->prev = rest;
      c->size = need;
    } else {
      Unlink(h, c);
    }
    c->prev = c->next = nullptr;
    c->magic = kUsedMagic;
    return reinterpret_cast<u8*>(c) + sizeof(Cell);
  }
  return nullptr;
}

void OSFreeToHeap(OSHeapHandle heap, void* ptr) {
  HeapDesc* h = Desc(heap);
  if (!h || !ptr) return;
  u8* p = static_cast<u8*>(ptr);
  if (p < h->start + sizeof(Cell) || p >= h->end) OSPanic(__FILE__, __LINE__, "OSFreeToHeap: %p is not in heap %d\n", ptr, heap);
  Cell* c = reinterpret_cast<Cell*>(p - sizeof(Cell));
  if (c->magic != kUsedMagic) OSPanic(__FILE__, __LINE__, "OSFreeToHeap: %p is not an allocated block\n", ptr);
  c->magic = kFreeMagic;
  // Insert in address order, then merge with the neighbours.
  Cell* prev = nullptr;
  Cell* next = h->free;
  while (next && next < c) {
    prev = next;
    next = next->next;
  }
  c->prev = prev;
  c->next = next;
  if (prev) prev->next = c; else h->free = c;
  if (next) next->prev = c;
  MergeWithNext(c);
  if (prev) MergeWithNext(prev);
}

long OSCheckHeap(OSHeapHandle heap) {
  HeapDesc* h = Desc(heap);
  if (!h) return -1;
  long total = 0;
  Cell* prev = nullptr;
  for (Cell* c = h->free; c; c = c->next) {
    u8* p = reinterpret_cast<u8*>(c);
    if (p < h->start || p + c->size > h->end || c->magic != kFreeMagic || c->prev != prev) return -1;
    if (prev && reinterpret_cast<u8*>(prev) + prev->size > p) return -1;
    total += static_cast<long>(c->size);
    prev = c;
  }
  return total;
}

BOOL OSIsHeapPointer(OSHeapHandle heap, const void* ptr) {
  const u8* p = static_cast<const u8*>(ptr);
  if (heap >= 0) {
    HeapDesc* h = Desc(heap);
    return h && p >= h->start && p < h->end;
  }
  for (int i = 0; i < gNumHeaps; ++i) {
    if (gHeaps[i].inUse && p >= gHeaps[i].start && p < gHeaps[i].end) return TRUE;
  }
  return FALSE;
}
