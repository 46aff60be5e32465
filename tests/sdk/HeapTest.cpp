#include <gtest/gtest.h>

#include <cstdint>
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
    initialFree_ = OSCheckHeap(heap_);
  }
  std::vector<unsigned char> buffer_;
  OSHeapHandle heap_ = -1;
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

}  // namespace
