// The type callbacks of the descriptors and the resolution of in-data pointers.
#include <cstring>

#include "Vorl3d/GCNVorl3D/VORLMem.h"
#include "Vorl3d/Vorl3d/VORLLib.h"

namespace JUX {

// Turns a member's packed bytes into usable memory and undoes it again, driven by the archive
// cursor. An init callback takes its member from CurMemberPtr, pulls the data from the reader's
// input through Decompress and leaves the result in Address; the term callback clears it. So the
// cursor must stand on the member, and the input at its data, before such an init runs. Words that
// refer to other data become host pointers at once, or wait in Resolves for ResolveAll.
uintptr_t** Resolves = nullptr;
s16 ResolveNdx = 0;

namespace {

// The member whose data holds each pending pointer, so that freeing a member
// drops its pending pointers instead of leaving them to be written later.
VORLMemberEntry* gResolveOwner[MaxResolve];

u32 BE32(const u8* p) {
  return (static_cast<u32>(p[0]) << 24) | (static_cast<u32>(p[1]) << 16) | (static_cast<u32>(p[2]) << 8) | p[3];
}

// Compacts both arrays in step, since one index names a slot and its owner. With owners A, B, A,
// dropping A moves B to index 0 and leaves ResolveNdx at 1.
void DropResolvesOf(const VORLMemberEntry* m) {
  int keep = 0;
  for (int i = 0; i < ResolveNdx; ++i) {
    if (gResolveOwner[i] == m) continue;
    Resolves[keep] = Resolves[i];
    gResolveOwner[keep] = gResolveOwner[i];
    ++keep;
  }
  ResolveNdx = static_cast<s16>(keep);
}

}  // namespace

void InitDefault() {
  VORLMemberEntry* m = CurMemberPtr;
  m->Address = Decompress(nullptr, m->Size, m->Flags);
}

void TermDefault() {
  VORLMemberEntry* m = CurMemberPtr;
  // Must come before the free: pending entries can point into this member's block, and ResolveAll
  // would write there.
  DropResolvesOf(m);
  if (m->Address != VORL_STREAM_ADDRESS) VORLFree(m->Address);
  m->Address = nullptr;
}

void InitStreamFile() {
  VORLMemberEntry* m = CurMemberPtr;
  m->Address = (m->Flags & (VORL_MEMBER_STORED | VORL_MEMBER_STREAM)) ? VORL_STREAM_ADDRESS : nullptr;
}

void TermStreamFile() { CurMemberPtr->Address = nullptr; }

void InitPic() {
  InitDefault();
  VORLMemberEntry* m = CurMemberPtr;
  if (!m->Address) return;
  if (m->Size < 16) {
    VORLFree(m->Address);
    m->Address = nullptr;
    return;
  }
  u8* p = static_cast<u8*>(m->Address) + 12;
  // Big-endian 16, the offset just past the header.
  p[0] = p[1] = p[2] = 0;
  p[3] = 16;
}

void TermPic() { TermDefault(); }

void InitCMap() { InitDefault(); }

void InitPtr() {
  VORLMemberEntry* m = CurMemberPtr;
  u8* raw = static_cast<u8*>(Decompress(nullptr, m->Size, m->Flags));
  if (!raw) return;
  int n = m->Size / 4;
  uintptr_t* slots = n > 0 ? static_cast<uintptr_t*>(VORLMalloc(static_cast<size_t>(n) * sizeof(uintptr_t))) : nullptr;
  if (slots) {
    for (int i = 0; i < n; ++i) slots[i] = BE32(raw + 4 * i);
  }
  VORLFree(raw);
  m->Address = slots;
  if (!slots) return;
  for (int i = 0; i < n; ++i) ResolveIt(&slots[i]);
}

void InitVarStrings() {
  VORLMemberEntry* m = CurMemberPtr;
  u8* raw = static_cast<u8*>(Decompress(nullptr, m->Size, m->Flags));
  if (!raw) return;
  u32 size = static_cast<u32>(m->Size);
  // The count must leave room for its own table: of 20 bytes, 16 follow the count, so n may be at
  // most 4.
  u32 n = size >= 4 ? BE32(raw) : 0;
  if (size < 4 || n > (size - 4) / 4) {  // the slots would pass the data
    VORLFree(raw);
    return;
  }
  u32 textStart = 4 + 4 * n;
  u32 textBytes = size - textStart;
  // n pointer slots, then the strings with a terminator after the last.
  size_t bytes = n * sizeof(char*) + textBytes + 1;
  u8* block = static_cast<u8*>(VORLMalloc(bytes));
  if (!block) {
    VORLFree(raw);
    return;
  }
  char** slots = reinterpret_cast<char**>(block);
  char* text = reinterpret_cast<char*>(block + n * sizeof(char*));
  std::memcpy(text, raw + textStart, textBytes);
  text[textBytes] = 0;
  VORLFree(raw);
  // Strings lie end to end. With the 4 bytes "ab", 0, "c" and n = 3, the slots get offsets 0 and
  // 3; at is then 5, so the third is null.
  u32 at = 0;
  for (u32 i = 0; i < n; ++i) {
    if (at >= textBytes) {
      slots[i] = nullptr;
      continue;
    }
    slots[i] = text + at;
    at += static_cast<u32>(std::strlen(text + at)) + 1;
  }
  m->Address = block;
}

VORLProc ResolveFunction(u32* p) {
  if (!p || *p == 0xFFFFFFFFu) return nullptr;
  // The group-term table holds only its null entry.
  if (!CurLibPtr || !CurLibPtr->TermGro || *p >= static_cast<u32>(kVORLGroupProcCount)) return nullptr;
  return CurLibPtr->TermGro[*p];
}

void ResolveIt(uintptr_t* p) {
  u32 word = static_cast<u32>(*p);
  if (word == 0xFFFFFFFFu) {
    *p = 0;
    return;
  }
  void* a = MemberAddrOffset(CurLibPtr, word);
  if (a) {
    *p = reinterpret_cast<uintptr_t>(a);
  } else if (Resolves && ResolveNdx < MaxResolve) {
    gResolveOwner[ResolveNdx] = CurMemberPtr;
    Resolves[ResolveNdx++] = p;
  }
}

void ResolveAll() {
  while (Resolves && ResolveNdx > 0) {
    // The result is stored even when null, which overwrites the file's word, so the slot is not
    // queued again here.
    uintptr_t* p = Resolves[--ResolveNdx];
    *p = reinterpret_cast<uintptr_t>(MemberAddrOffset(CurLibPtr, static_cast<u32>(*p)));
  }
}

}  // namespace JUX
