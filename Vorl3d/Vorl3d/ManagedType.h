// Pools of rarely needed per-object values (world, inverse and texture matrices,
// colour scales). Entries come in sets of 32 with a free-bit mask, linked into a
// ring; sets are never given back to the heap. Keeping these out of every
// object keeps the objects small.
#pragma once
#include <cstdint>
#include <new>

#include "Sdk/types.h"

namespace JUX {

template <class T>
struct MANAGEDSET {
  T Member[32];
  MANAGEDSET* Next;
  MANAGEDSET* Prev;
  u32 Bits;  // bit i set while entry i is in use
};

template <class T>
struct MANAGEDTYPE {
  u32 NumSets = 0;
  MANAGEDSET<T>* Head = nullptr;

  // Adds sets until there are n.
  void PreAllocate(u32 n) {
    while (NumSets < n) {
      if (!AddSet()) return;
    }
  }

  // A new set with every entry free, at the end of the ring (just before Head).
  MANAGEDSET<T>* AddSet() {
    MANAGEDSET<T>* set = new (std::nothrow) MANAGEDSET<T>;
    if (!set) return nullptr;
    set->Bits = 0;
    if (!Head) {
      set->Next = set;
      set->Prev = set;
      Head = set;
    } else {
      set->Next = Head;
      set->Prev = Head->Prev;
      Head->Prev->Next = set;
      Head->Prev = set;
    }
    ++NumSets;
    return set;
  }

  // A free entry; its contents are whatever the last user left. Null only when
  // the heap cannot give a new set.
  T* Take() {
    if (MANAGEDSET<T>* set = Head) {
      do {
        if (set->Bits != 0xFFFFFFFFu) {
          Head = set;
          int i = 0;
          while (set->Bits & (1u << i)) ++i;
          set->Bits |= 1u << i;
          return &set->Member[i];
        }
        set = set->Next;
      } while (set != Head);
    }
    MANAGEDSET<T>* set = AddSet();
    if (!set) return nullptr;
    set->Bits |= 1u;
    return &set->Member[0];
  }

  // Releases an entry; a pointer that is not an entry of this pool is ignored.
  void Give(T* p) {
    MANAGEDSET<T>* set = Head;
    if (!set || !p) return;
    const auto addr = reinterpret_cast<std::uintptr_t>(p);
    do {
      const auto first = reinterpret_cast<std::uintptr_t>(&set->Member[0]);
      if (addr >= first && addr < first + sizeof(set->Member)) {
        const std::uintptr_t offset = addr - first;
        if (offset % sizeof(T) == 0) set->Bits &= ~(1u << (offset / sizeof(T)));
        return;
      }
      set = set->Next;
    } while (set != Head);
  }

  // Entries in use over all sets (for checks and statistics).
  u32 CountUsed() const {
    u32 n = 0;
    if (const MANAGEDSET<T>* set = Head) {
      do {
        for (u32 b = set->Bits; b; b &= b - 1) ++n;
        set = set->Next;
      } while (set != Head);
    }
    return n;
  }
};

}  // namespace JUX
