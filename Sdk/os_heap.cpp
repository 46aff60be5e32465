// Heaps over the arena: first fit over an address-ordered free list, with
// immediate coalescing. Every block starts on 32 bytes and carries a 32-byte
// header, so the caller's pointer is 32-byte aligned too.
//
// A free finds its neighbours from boundary tags: a free cell repeats its size
// in its last eight bytes and the cell after it knows that it follows a free
// cell. A block freed next to free space merges with it in place, without a
// look at the list; only a block between two blocks in use looks for its place
// in the list.
#include <cstdint>
#include <cstring>

#include "Sdk/os.h"

namespace {

constexpr u64 kAlign = 32;
constexpr u32 kUsedMagic = 0x55534544u;  // marks a block handed out
constexpr u32 kFreeMagic = 0x46524545u;
constexpr u64 kMinCell = 64;

struct Cell {
  Cell* prev;  // free cells: the free list, in address order
  Cell* next;
  u64 size;  // whole cell, header included
  u32 magic;
  u32 prevFree;  // the cell just before this one is free (its size ends it)
};
static_assert(sizeof(Cell) == kAlign, "the header keeps payloads 32-byte aligned");
static_assert(sizeof(Cell) + sizeof(u64) <= kMinCell, "a free cell holds its header and its size");

struct HeapDesc {
  u8* start;
  u8* end;
  Cell* free;  // address order
  int inUse;
  // The cell last linked into the list, in 32-byte units from the start,
  // plus one (0 for none): blocks tend to be freed near the one freed
  // before, so the search for a place in the list starts there when it can.
  u32 finger;
};
static_assert(sizeof(HeapDesc) == kAlign, "the allocator's table keeps a line per heap");

HeapDesc* gHeaps = nullptr;
int gNumHeaps = 0;
OSHeapHandle gCurrentHeap = -1;

u64 RoundUp(u64 v) { return (v + kAlign - 1) & ~(kAlign - 1); }

HeapDesc* Desc(OSHeapHandle heap) {
  if (!gHeaps || heap < 0 || heap >= gNumHeaps || !gHeaps[heap].inUse) return nullptr;
  return &gHeaps[heap];
}

u8* Bytes(Cell* c) { return reinterpret_cast<u8*>(c); }
u64& Footer(Cell* c) { return *reinterpret_cast<u64*>(Bytes(c) + c->size - sizeof(u64)); }

// The cell after c, or null at the end of the heap.
Cell* After(const HeapDesc* h, Cell* c) {
  u8* n = Bytes(c) + c->size;
  return n < h->end ? reinterpret_cast<Cell*>(n) : nullptr;
}

// Marks c free at its present size: magic, closing size, the next cell's flag.
void MarkFree(HeapDesc* h, Cell* c) {
  c->magic = kFreeMagic;
  Footer(c) = c->size;
  if (Cell* n = After(h, c)) n->prevFree = 1;
}

Cell* Finger(const HeapDesc* h) {
  return h->finger ? reinterpret_cast<Cell*>(h->start + (h->finger - 1) * kAlign) : nullptr;
}

// The finger's form of c (a heap holds less than 128 GiB).
u32 FingerOf(const HeapDesc* h, Cell* c) { return c ? static_cast<u32>((Bytes(c) - h->start) / kAlign + 1) : 0; }

void Unlink(HeapDesc* h, Cell* c) {
  if (h->finger == FingerOf(h, c)) h->finger = FingerOf(h, c->prev);
  if (c->prev) c->prev->next = c->next; else h->free = c->next;
  if (c->next) c->next->prev = c->prev;
}

// Puts now where old is in the list.
void Substitute(HeapDesc* h, Cell* old, Cell* now) {
  if (h->finger == FingerOf(h, old)) h->finger = FingerOf(h, now);
  now->prev = old->prev;
  now->next = old->next;
  if (now->prev) now->prev->next = now; else h->free = now;
  if (now->next) now->next->prev = now;
}

// Links c into the list in address order.
void Insert(HeapDesc* h, Cell* c) {
  Cell* prev = nullptr;
  Cell* next = h->free;
  if (Cell* f = Finger(h); f && f < c) {
    prev = f;
    next = f->next;
  }
  while (next && next < c) {
    prev = next;
    next = next->next;
  }
  c->prev = prev;
  c->next = next;
  if (prev) prev->next = c; else h->free = c;
  if (next) next->prev = c;
  h->finger = FingerOf(h, c);
}

// A header merged into a neighbour no longer marks a block.
void Kill(Cell* c) { c->magic = 0; }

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
  if (static_cast<u64>(e - s) / kAlign >= 0xFFFFFFFFu) return -1;
  for (int i = 0; i < gNumHeaps; ++i) {
    if (gHeaps[i].inUse) continue;
    HeapDesc& h = gHeaps[i];
    h.start = s;
    h.end = e;
    h.inUse = 1;
    Cell* c = reinterpret_cast<Cell*>(s);
    c->prev = c->next = nullptr;
    c->size = static_cast<u64>(e - s);
    c->prevFree = 0;
    MarkFree(&h, c);
    h.free = c;
    h.finger = 0;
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
      Cell* rest = reinterpret_cast<Cell*>(Bytes(c) + need);
      rest->size = c->size - need;
      rest->magic = kFreeMagic;
      rest->prevFree = 0;
      Footer(rest) = rest->size;
      Substitute(h, c, rest);
      c->size = need;
    } else {
      Unlink(h, c);
      if (Cell* n = After(h, c)) n->prevFree = 0;
    }
    c->prev = c->next = nullptr;
    c->magic = kUsedMagic;
    return Bytes(c) + sizeof(Cell);
  }
  return nullptr;
}

void OSFreeToHeap(OSHeapHandle heap, void* ptr) {
  HeapDesc* h = Desc(heap);
  if (!h || !ptr) return;
  u8* p = static_cast<u8*>(ptr);
  if (p < h->start + sizeof(Cell) || p >= h->end) OSPanic(__FILE__, __LINE__, "OSFreeToHeap: %p is not in heap %d\n", ptr, heap);
  Cell* c = reinterpret_cast<Cell*>(p - sizeof(Cell));
  if (c->magic != kUsedMagic || c->size < kMinCell || c->size > static_cast<u64>(h->end - Bytes(c))) {
    OSPanic(__FILE__, __LINE__, "OSFreeToHeap: %p is not an allocated block\n", ptr);
  }
  Cell* before = nullptr;
  if (c->prevFree) {
    const u64 size = *reinterpret_cast<u64*>(Bytes(c) - sizeof(u64));
    before = reinterpret_cast<Cell*>(Bytes(c) - size);
    if (size > static_cast<u64>(Bytes(c) - h->start) || before->magic != kFreeMagic || before->size != size) {
      OSPanic(__FILE__, __LINE__, "OSFreeToHeap: heap %d is damaged before %p\n", heap, ptr);
    }
  }
  Cell* after = After(h, c);
  if (after && after->magic != kFreeMagic) after = nullptr;
  if (before) {
    // Into the free cell before, with the free cell after when there is one
    // (the next in the list: nothing free lies between them).
    before->size += c->size;
    Kill(c);
    if (after) {
      before->size += after->size;
      Unlink(h, after);
      Kill(after);
    }
    MarkFree(h, before);
  } else if (after) {
    // In the place of the free cell after it.
    Substitute(h, after, c);
    c->size += after->size;
    Kill(after);
    MarkFree(h, c);
  } else {
    Insert(h, c);
    MarkFree(h, c);
  }
}

long OSCheckHeap(OSHeapHandle heap) {
  HeapDesc* h = Desc(heap);
  if (!h) return -1;
  long total = 0;
  Cell* prev = nullptr;
  for (Cell* c = h->free; c; c = c->next) {
    u8* p = Bytes(c);
    if (p < h->start || p >= h->end || (p - h->start) % kAlign != 0 || c->prev != prev) return -1;
    if (c->magic != kFreeMagic || c->size < kMinCell || c->size % kAlign != 0) return -1;
    if (c->size > static_cast<u64>(h->end - p) || Footer(c) != c->size || c->prevFree) return -1;
    // Apart from the one before (free neighbours merge), and the cell after
    // it in use and told so.
    if (prev && Bytes(prev) + prev->size >= p) return -1;
    Cell* n = After(h, c);
    if (n && (n->magic != kUsedMagic || !n->prevFree)) return -1;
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
