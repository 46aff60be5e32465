#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <map>
#include <random>
#include <vector>

#include "Sdk/os.h"

namespace {

// A heap over a private buffer, independent of the program's one.
class HeapTest : public ::testing::Test {
 protected:
  void SetUp() override {
    buffer_.resize(1 << 20);
    void* lo = buffer_.data();
    void* hi = buffer_.data() + buffer_.size();
    void* after = OSInitAlloc(lo, hi, 2);
    heap_ = OSCreateHeap(after, hi);
    ASSERT_GE(heap_, 0);
    start_ = static_cast<unsigned char*>(after);
    initialFree_ = OSCheckHeap(heap_);
  }
  void* Alloc(u32 size) { return OSAllocFromHeap(heap_, size); }
  void Free(void* p) { OSFreeToHeap(heap_, p); }
  // The offset of a block's header from the start of the heap.
  long At(void* p) const { return static_cast<unsigned char*>(p) - 32 - start_; }

  std::vector<unsigned char> buffer_;
  OSHeapHandle heap_ = -1;
  unsigned char* start_ = nullptr;
  long initialFree_ = 0;
};

TEST_F(HeapTest, BlocksAreAlignedAndFreeBytesAddUp) {
  std::vector<void*> blocks;
  for (u32 size : {1u, 31u, 32u, 33u, 1000u, 4096u}) {
    void* p = OSAllocFromHeap(heap_, size);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % 32, 0u);
    blocks.push_back(p);
  }
  EXPECT_LT(OSCheckHeap(heap_), initialFree_);
  for (void* p : blocks) OSFreeToHeap(heap_, p);
  EXPECT_EQ(OSCheckHeap(heap_), initialFree_);
}

TEST_F(HeapTest, FreedNeighboursMergeSoALargeBlockFitsAgain) {
  long half = initialFree_ / 2 - 64;
  void* a = OSAllocFromHeap(heap_, static_cast<u32>(half));
  void* b = OSAllocFromHeap(heap_, static_cast<u32>(half));
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(OSAllocFromHeap(heap_, static_cast<u32>(half)), nullptr);
  OSFreeToHeap(heap_, b);
  OSFreeToHeap(heap_, a);
  void* whole = OSAllocFromHeap(heap_, static_cast<u32>(initialFree_ - 64));
  EXPECT_NE(whole, nullptr);
  OSFreeToHeap(heap_, whole);
  EXPECT_EQ(OSCheckHeap(heap_), initialFree_);
}

TEST_F(HeapTest, ExhaustionReturnsNull) {
  EXPECT_EQ(OSAllocFromHeap(heap_, 2u << 20), nullptr);
  EXPECT_TRUE(OSIsHeapPointer(heap_, OSAllocFromHeap(heap_, 16)));
  int outside = 0;
  EXPECT_FALSE(OSIsHeapPointer(heap_, &outside));
}

// A block costs its size and a 32-byte header, rounded to 32, at least 64;
// a free piece too small for a block of its own goes with the block.
TEST_F(HeapTest, BlockCostsAndTheSmallRemainder) {
  struct Case {
    u32 size;
    long cost;
  } cases[] = {{0, 64}, {1, 64}, {32, 64}, {33, 96}, {64, 96}, {65, 128}, {1000, 1056}};
  for (const Case& c : cases) {
    void* p = Alloc(c.size);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(initialFree_ - OSCheckHeap(heap_), c.cost) << c.size;
    Free(p);
  }
  // A block that leaves 32 bytes of the heap takes them too; 64 stay free.
  void* all = Alloc(static_cast<u32>(initialFree_ - 32 - 32));
  ASSERT_NE(all, nullptr);
  EXPECT_EQ(OSCheckHeap(heap_), 0);
  EXPECT_EQ(Alloc(0), nullptr);
  Free(all);
  all = Alloc(static_cast<u32>(initialFree_ - 64 - 32));
  ASSERT_NE(all, nullptr);
  EXPECT_EQ(OSCheckHeap(heap_), 64);
  void* last = Alloc(32);
  EXPECT_EQ(At(last), initialFree_ - 64);
  EXPECT_EQ(Alloc(0), nullptr);
  Free(all);
  Free(last);
  EXPECT_EQ(OSCheckHeap(heap_), initialFree_);
}

// A freed block merges with a free block before it, after it, both or
// neither; the merged space is handed out again from its lowest address.
TEST_F(HeapTest, FreeMergesWithEitherNeighbour) {
  void* b[6];
  for (void*& p : b) p = Alloc(100);  // 160 bytes each
  void* tail = Alloc(1000);
  ASSERT_NE(tail, nullptr);
  const long used = initialFree_ - OSCheckHeap(heap_);

  Free(b[1]);  // neither neighbour free
  Free(b[2]);  // merges with the one before
  Free(b[4]);
  Free(b[3]);  // merges with both
  EXPECT_EQ(initialFree_ - OSCheckHeap(heap_), used - 4 * 160);
  void* big = Alloc(4 * 160 - 32);  // exactly the merged space
  EXPECT_EQ(At(big), At(b[1]));
  Free(big);

  Free(b[0]);  // merges with the free space after it
  EXPECT_EQ(At(Alloc(5 * 160 - 32)), 0);
  EXPECT_EQ(At(Alloc(100)), At(b[5]) + 160 + 1056);  // the first fit lies past the tail
}

// Many small holes make no large block; once they all merge the whole heap
// is one free block again.
TEST_F(HeapTest, HolesDoNotAddUpUntilTheyMerge) {
  std::vector<void*> blocks;
  while (void* p = Alloc(4000)) blocks.push_back(p);
  ASSERT_GT(blocks.size(), 200u);
  // Every other block but the last, which would merge with the heap's end.
  std::vector<bool> freed(blocks.size());
  for (size_t i = 0; i + 1 < blocks.size(); i += 2) Free(blocks[i]), freed[i] = true;
  EXPECT_GT(OSCheckHeap(heap_), initialFree_ / 2 - 2 * 4032);
  EXPECT_EQ(Alloc(8000), nullptr);
  void* hole = Alloc(4000);
  EXPECT_EQ(hole, blocks[0]);  // the lowest hole
  Free(hole);
  for (size_t i = 0; i < blocks.size(); ++i) {
    if (!freed[i]) Free(blocks[i]);
  }
  EXPECT_EQ(OSCheckHeap(heap_), initialFree_);
  EXPECT_EQ(At(Alloc(static_cast<u32>(initialFree_ - 32))), 0);
}

// The placement of a random run of allocations and frees, against a plain
// address-ordered first fit with merging: the same block addresses, the same
// failures when nothing fits and the same free bytes throughout.
TEST_F(HeapTest, PlacementIsAddressOrderedFirstFit) {
  std::map<long, long> freeCells = {{0, initialFree_}};  // offset -> size
  std::map<long, long> used;                           // offset -> size
  auto modelAlloc = [&](u32 size) -> long {
    long need = (static_cast<long>(size) + 32 + 31) & ~31L;
    if (need < 64) need = 64;
    for (auto it = freeCells.begin(); it != freeCells.end(); ++it) {
      if (it->second < need) continue;
      const long at = it->first, have = it->second;
      freeCells.erase(it);
      if (have - need >= 64) freeCells[at + need] = have - need;
      else need = have;
      used[at] = need;
      return at;
    }
    return -1;
  };
  auto modelFree = [&](long at) {
    long size = used[at];
    used.erase(at);
    auto next = freeCells.lower_bound(at);
    if (next != freeCells.end() && next->first == at + size) {
      size += next->second;
      next = freeCells.erase(next);
    }
    if (next != freeCells.begin()) {
      auto prev = std::prev(next);
      if (prev->first + prev->second == at) {
        prev->second += size;
        return;
      }
    }
    freeCells[at] = size;
  };
  auto modelFreeBytes = [&] {
    long total = 0;
    for (auto& [at, size] : freeCells) total += size;
    return total;
  };

  std::mt19937 rng(1234);
  std::vector<void*> live;
  int failures = 0;
  for (int step = 0; step < 30000; ++step) {
    const bool alloc = live.empty() || rng() % 100 < 52;
    if (alloc) {
      u32 size;
      switch (rng() % 8) {
        case 0: size = rng() % 65536; break;
        case 1: case 2: size = rng() % 4096; break;
        default: size = rng() % 200; break;
      }
      void* p = Alloc(size);
      const long expect = modelAlloc(size);
      if (expect < 0) {
        ++failures;
        ASSERT_EQ(p, nullptr) << "step " << step;
        continue;
      }
      ASSERT_NE(p, nullptr) << "step " << step;
      ASSERT_EQ(At(p), expect) << "step " << step;
      std::memset(p, 0xA5, size);  // a block's bytes are its owner's
      live.push_back(p);
    } else {
      const size_t i = rng() % live.size();
      modelFree(At(live[i]));
      Free(live[i]);
      live[i] = live.back();
      live.pop_back();
    }
    if (step % 97 == 0) {
      ASSERT_EQ(OSCheckHeap(heap_), modelFreeBytes()) << "step " << step;
    }
  }
  EXPECT_GT(failures, 0);  // the run reached the heap's end
  for (void* p : live) Free(p);
  EXPECT_EQ(OSCheckHeap(heap_), initialFree_);
}

// Blocks freed between blocks in use, far from the one freed before them on
// either side and far from the next free space, on a heap of a thousand
// holes: the list stays in address order, so the holes are handed out again
// lowest first.
TEST_F(HeapTest, FreesFarApartKeepTheListInAddressOrder) {
  std::vector<void*> blocks;
  for (int i = 0; i < 2400; ++i) blocks.push_back(Alloc(100));
  std::vector<int> holes;
  for (int i = 1; i < 2400; i += 2) holes.push_back(i);
  // Alternately from the top and the bottom, then a shuffled rest.
  std::vector<int> order;
  for (int lo = 0, hi = 599; lo <= hi; ++lo, --hi) {
    order.push_back(holes[hi]);
    if (lo != hi) order.push_back(holes[lo]);
  }
  std::mt19937 rng(77);
  std::vector<int> rest(holes.begin() + 600, holes.end());
  std::shuffle(rest.begin(), rest.end(), rng);
  order.insert(order.end(), rest.begin(), rest.end());
  const long cell = At(blocks[1]) - At(blocks[0]);
  const long before = OSCheckHeap(heap_);
  for (int i : order) {
    Free(blocks[i]);
    blocks[i] = nullptr;
  }
  ASSERT_EQ(OSCheckHeap(heap_), before + 1200 * cell);
  for (int i : holes) {
    void* p = Alloc(100);
    ASSERT_EQ(At(p), At(blocks[i - 1]) + cell) << "hole " << i;
    blocks[i] = p;
  }
  EXPECT_EQ(OSCheckHeap(heap_), before);
  for (void* p : blocks) Free(p);
  EXPECT_EQ(OSCheckHeap(heap_), initialFree_);
}

TEST_F(HeapTest, CheckFindsAFreeBlockWrittenOver) {
  void* a = Alloc(200);
  void* b = Alloc(200);
  ASSERT_NE(b, nullptr);
  Free(a);
  std::memset(a, 0, 224);  // its whole block, written over after it was freed
  EXPECT_EQ(OSCheckHeap(heap_), -1);
}

TEST_F(HeapTest, FreeingTwiceOrAForeignPointerStops) {
  void* a = Alloc(100);
  void* b = Alloc(100);
  Free(a);
  EXPECT_DEATH(Free(a), "not an allocated block");
  Free(b);
  EXPECT_DEATH(Free(b), "not an allocated block");  // merged away with a
  int outside = 0;
  EXPECT_DEATH(Free(&outside), "not in heap");
  EXPECT_EQ(OSCheckHeap(heap_), initialFree_);
}

}  // namespace
