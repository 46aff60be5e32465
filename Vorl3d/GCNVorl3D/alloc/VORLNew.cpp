// Every new and delete of the program goes to the game's allocator. A new that
// cannot be served shows the allocation-failure screen and then stops the
// program: callers of a plain new never see a null.
#include <cstddef>
#include <new>

#include "Sdk/os.h"
#include "Vorl3d/GCNVorl3D/VORLMem.h"

#ifndef ZORVEL_SYSTEM_HEAP

namespace {
void* NewOrStop(std::size_t size) {
  void* p = VORLMalloc(size ? size : 1);
  if (!p) OSPanic(__FILE__, __LINE__, "out of memory: new of %zu bytes failed\n", size);
  return p;
}
}  // namespace

void* operator new(std::size_t size) { return NewOrStop(size); }
void* operator new[](std::size_t size) { return NewOrStop(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return VORLMalloc(size ? size : 1); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return VORLMalloc(size ? size : 1); }
void operator delete(void* p) noexcept { VORLFree(p); }
void operator delete[](void* p) noexcept { VORLFree(p); }
void operator delete(void* p, std::size_t) noexcept { VORLFree(p); }
void operator delete[](void* p, std::size_t) noexcept { VORLFree(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { VORLFree(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { VORLFree(p); }

#endif
