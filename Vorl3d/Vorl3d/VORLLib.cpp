// Archives: open and close, group indexes, loading and releasing groups and
// members, and the queries that load nothing.
#include "Vorl3d/Vorl3d/VORLLib.h"

#include <cstring>

#include "Vorl3d/GCNVorl3D/GCNFileIO.h"
#include "Vorl3d/GCNVorl3D/VORLMem.h"

namespace JUX {

VORLLib* CurLibPtr = nullptr;
VORLGroupEntry* CurGroupPtr = nullptr;
VORLMemberInfo* CurMemInfoPtr = nullptr;
VORLMemberEntry* CurMemberPtr = nullptr;
u16 CurGMNum = 0;
u16 FromGroupFlag = 0;
int GroupFreeInProgress = 0;

namespace {

s32 BE32(const u8* p) {
  return static_cast<s32>((static_cast<u32>(p[0]) << 24) | (static_cast<u32>(p[1]) << 16) |
                          (static_cast<u32>(p[2]) << 8) | p[3]);
}

int GroupCount(const VORLLib* lib) { return lib->NGroups ? lib->NGroups : 256; }
int MemberCount(const VORLGroupEntry* g) { return g->NumberMembers ? g->NumberMembers : 256; }

VORLGroupEntry* GroupOf(VORLLib* lib, u16 id) {
  int g = id >> 8;
  return g < GroupCount(lib) ? &lib->GroupNdx[g] : nullptr;
}

// The member entry of id when its group's index is resident.
VORLMemberEntry* ResidentMember(VORLLib* lib, u16 id) {
  if (!lib) return nullptr;
  VORLGroupEntry* g = GroupOf(lib, id);
  if (!g || !g->MemberInfo) return nullptr;
  int m = id & 255;
  return m < MemberCount(g) ? &g->MemberInfo->MemberNdx[m] : nullptr;
}

// Runs entry index of a callback table of count entries. A null entry does
// nothing; an index past the table is a bad archive (false).
bool RunProc(VORLProc* table, int index, int count) {
  if (index >= count || !table) return false;
  if (table[index]) table[index]();
  return true;
}

u64 FileSizeOf(const VORLLib* lib) { return lib->VORLFile ? lib->VORLFile->FileSize : 0; }

void ForgetCursorInto(const VORLMemberInfo* mi) {
  if (CurMemInfoPtr == mi) CurMemInfoPtr = nullptr;
  if (CurMemberPtr && mi && CurMemberPtr >= mi->MemberNdx && CurMemberPtr < mi->MemberNdx + 256) {
    CurMemberPtr = nullptr;
  }
}

// Places the reader's input at the member's first byte; false when its data lies
// outside the file or its group.
bool PositionInput(VORLLib* lib, VORLGroupEntry* g, VORLMemberEntry* m) {
  ++gVORLInputSerial;
  int n = MemberCount(g);
  if (m->Offset < 0) return false;
  if (g->Flags & VORL_GROUP_RESIDENT) {
    s64 dataStart = static_cast<s64>(g->Offset) + 16 * n;
    s64 groupEnd = static_cast<s64>(g->Offset) + g->Size;
    if (m->Offset < dataStart || m->Offset > groupEnd) return false;
    if ((m->Flags & VORL_MEMBER_STORED) && m->Offset + static_cast<s64>(m->Size) > groupEnd) return false;
    ForgetReadAhead();
    BufPos = g->MemberInfo->PressData + (m->Offset - dataStart);
    // Only what is left of the resident block can be read.
    BytesLeft = static_cast<s32>(groupEnd - m->Offset);
    return true;
  }
  if (static_cast<u64>(m->Offset) >= FileSizeOf(lib)) return false;
  if ((m->Flags & VORL_MEMBER_STORED) && static_cast<u64>(m->Offset) + static_cast<u64>(m->Size) > FileSizeOf(lib)) {
    return false;
  }
  return FirstBlock(lib->VORLFile, static_cast<u32>(m->Offset));
}

// The group index read from the file points only into the file: each group's
// block starts after the index, holds at least its own member index and ends
// within the file. An archive whose index points elsewhere (cut short, its
// index spoiled) is refused as a whole when it is opened.
bool GroupIndexFits(const VORLGroupEntry* groups, int count, u64 fileSize) {
  const s64 indexEnd = kVORLFileHeaderSize + static_cast<s64>(count) * kVORLFileEntrySize;
  for (int i = 0; i < count; ++i) {
    const VORLGroupEntry& g = groups[i];
    const s64 table = static_cast<s64>(kVORLFileEntrySize) * MemberCount(&g);
    if (g.Offset < indexEnd || g.Size < table) return false;
    if (static_cast<u64>(g.Offset) + static_cast<u64>(g.Size) > fileSize) return false;
  }
  return true;
}

// Each member's data lies in its group's block, after the member index (the
// packed size is not stored: a stored member's whole data, a packed member's
// first byte).
bool MemberIndexFits(const VORLGroupEntry* g, const VORLMemberInfo* mi) {
  const int n = MemberCount(g);
  const s64 dataStart = static_cast<s64>(g->Offset) + static_cast<s64>(kVORLFileEntrySize) * n;
  const s64 groupEnd = static_cast<s64>(g->Offset) + g->Size;
  for (int m = 0; m < n; ++m) {
    const VORLMemberEntry& me = mi->MemberNdx[m];
    if (me.Size < 0 || me.Offset < dataStart || me.Offset > groupEnd) return false;
    if (me.Size > 0 && me.Offset == groupEnd) return false;  // data, but no byte of it in the block
    if ((me.Flags & VORL_MEMBER_STORED) && me.Offset + static_cast<s64>(me.Size) > groupEnd) return false;
  }
  return true;
}

}  // namespace

int OpenVORLLib(VORLLib** slot, void (***procs)(), char* name) {
  if (!slot) return 0;
  char path[128];
  MakePlatformFilePath(name, path, sizeof path);
  if (*slot) {
    ++(*slot)->UseCount;
    CurLibPtr = *slot;
    return 1;
  }
  if (!procs || !name) return 0;
  if (!DecompressBuf && !InitVORLRun()) return 0;
  FILESTREAM* reader = IOPCreateFile(path);
  if (!reader) return 0;
  FILESTREAM* stream = IOPCreateFile(path);
  VORLLib* lib = nullptr;
  u8* index = nullptr;
  int groups = 0;
  u8 header[kVORLFileHeaderSize];
  if (!stream || !LibRead(reader, 0, header, kVORLFileHeaderSize)) goto fail;
  groups = header[11] ? header[11] : 256;
  {
    size_t bytes = offsetof(VORLLib, GroupNdx) + static_cast<size_t>(groups) * sizeof(VORLGroupEntry);
    index = static_cast<u8*>(VORLMalloc(static_cast<size_t>(groups) * kVORLFileEntrySize));
    if (!index || !LibRead(reader, kVORLFileHeaderSize, index, groups * kVORLFileEntrySize)) goto fail;
    lib = static_cast<VORLLib*>(VORLMalloc(bytes));
    if (!lib) goto fail;
    std::memset(lib, 0, bytes);
  }
  lib->Flags = 0;
  lib->UseCount = 0;
  lib->NGroups = header[11];
  lib->VORLFile = reader;
  lib->StreamFile = stream;
  std::memcpy(lib->FileName, path, sizeof lib->FileName);
  lib->FileName[sizeof lib->FileName - 1] = 0;
  lib->InitType = procs[0];
  lib->TermType = procs[1];
  lib->InitMem = procs[2];
  lib->TermMem = procs[3];
  lib->InitGro = procs[4];
  lib->TermGro = procs[5];
  for (int g = 0; g < groups; ++g) {
    const u8* e = index + g * kVORLFileEntrySize;
    VORLGroupEntry& ge = lib->GroupNdx[g];
    // The run-time fields start empty whatever the file holds.
    ge.Flags = 0;
    ge.Init = e[1];
    ge.Term = e[2];
    ge.NumberMembers = e[3];
    ge.Size = BE32(e + 4);
    ge.Offset = BE32(e + 8);
    ge.MemberInfo = nullptr;
  }
  VORLFree(index);
  index = nullptr;
  if (!GroupIndexFits(lib->GroupNdx, groups, reader->FileSize)) goto fail;
  *slot = lib;
  CurLibPtr = lib;
  return 1;

fail:
  VORLFree(index);
  VORLFree(lib);
  if (BufferFd == reader) ForgetReadAhead();
  if (stream) IOPCloseFile(stream);
  IOPCloseFile(reader);
  *slot = nullptr;
  return 0;
}

int CloseVORLLib(VORLLib** slot) {
  if (!slot || !*slot) return 1;
  VORLLib* lib = *slot;
  if (lib->UseCount > 0) {
    --lib->UseCount;
    return 1;
  }
  for (int g = GroupCount(lib) - 1; g >= 0; --g) {
    FreeVORLGroup(lib, static_cast<u16>(g << 8), 2);
    FreeVORLGroup(lib, static_cast<u16>(g << 8), 1);
    // An index kept alive by a member its term callback did not release must
    // not outlive the archive.
    VORLMemberInfo* mi = lib->GroupNdx[g].MemberInfo;
    if (mi) {
      ForgetCursorInto(mi);
      VORLFree(mi->PressData);
      VORLFree(mi);
      lib->GroupNdx[g].MemberInfo = nullptr;
    }
  }
  if (BufferFd == lib->VORLFile) ForgetReadAhead();
  IOPCloseFile(lib->VORLFile);
  IOPCloseFile(lib->StreamFile);
  if (CurLibPtr == lib) {
    CurLibPtr = nullptr;
    CurGroupPtr = nullptr;
    CurMemInfoPtr = nullptr;
    CurMemberPtr = nullptr;
  }
  VORLFree(lib);
  *slot = nullptr;
  return 1;
}

int AlwaysCloseVORLLib(VORLLib** slot) {
  if (slot && *slot) (*slot)->UseCount = 0;
  return CloseVORLLib(slot);
}

int GetGroupIndex(VORLLib* lib, u16 id) {
  CurGMNum = id;
  CurLibPtr = lib;
  if (!lib) return 0;
  VORLGroupEntry* g = GroupOf(lib, id);
  if (!g) return 0;
  CurGroupPtr = g;
  int n = MemberCount(g);
  if (g->MemberInfo) {
    CurMemInfoPtr = g->MemberInfo;
  } else {
    if (g->Offset < 0 || static_cast<u64>(g->Offset) + 16u * n > FileSizeOf(lib)) return 0;
    size_t bytes = offsetof(VORLMemberInfo, MemberNdx) + static_cast<size_t>(n) * sizeof(VORLMemberEntry);
    VORLMemberInfo* mi = static_cast<VORLMemberInfo*>(VORLMalloc(bytes));
    u8* raw = static_cast<u8*>(VORLMalloc(static_cast<size_t>(n) * kVORLFileEntrySize));
    if (!mi || !raw || !LibRead(lib->VORLFile, g->Offset, raw, n * kVORLFileEntrySize)) {
      VORLFree(mi);
      VORLFree(raw);
      return 0;
    }
    std::memset(mi, 0, bytes);
    for (int m = 0; m < n; ++m) {
      const u8* e = raw + m * kVORLFileEntrySize;
      VORLMemberEntry& me = mi->MemberNdx[m];
      me.Flags = e[0];
      me.Init = e[1];
      me.Term = e[2];
      me.Type = e[3];
      me.Size = BE32(e + 4);
      me.Offset = BE32(e + 8);
      me.Address = nullptr;
    }
    VORLFree(raw);
    if (!MemberIndexFits(g, mi)) {
      VORLFree(mi);
      return 0;
    }
    g->MemberInfo = mi;
    CurMemInfoPtr = mi;
  }
  return (id & 255) < n ? n : 0;
}

int GetAllIndexes(VORLLib* lib) {
  if (!lib) return 0;
  int groups = GroupCount(lib);
  for (int g = 0; g < groups; ++g) GetGroupIndex(lib, static_cast<u16>(g << 8));
  return groups;
}

void* GetVORLMember(VORLLib* lib, u16 id) {
  if (!GetGroupIndex(lib, id)) return nullptr;
  VORLGroupEntry* g = CurGroupPtr;
  VORLMemberEntry* m = &CurMemInfoPtr->MemberNdx[id & 255];
  CurMemberPtr = m;
  if (m->Init && !RunProc(lib->InitMem, m->Init, kVORLMemberProcCount)) return nullptr;
  if (!m->Address) {
    if (m->Type >= kVORLTypeCount || !lib->InitType || !lib->InitType[m->Type]) return nullptr;
    if (!PositionInput(lib, g, m)) return nullptr;
    // The callback works on the cursor, which the positioning left in place.
    CurLibPtr = lib;
    CurGroupPtr = g;
    CurMemInfoPtr = g->MemberInfo;
    CurMemberPtr = m;
    CurGMNum = id;
    lib->InitType[m->Type]();
    if (!FromGroupFlag) ResolveAll();
  }
  return m->Address;
}

int GetVORLGroup(VORLLib* lib, u16 id, s16 how) {
  u16 first = static_cast<u16>(id & 0xFF00);
  int n = GetGroupIndex(lib, first);
  if (!n) return 0;
  VORLGroupEntry* g = CurGroupPtr;
  ++FromGroupFlag;
  bool ok = true;
  if (how & 0x04) {
    g->Flags |= VORL_GROUP_SEQUENCE;
    for (int m = 0; ok && m < n; ++m) ok = GetVORLMember(lib, static_cast<u16>(first | m)) != nullptr;
    g->Flags &= ~VORL_GROUP_SEQUENCE;
  } else if (how & 0x02) {
    for (int m = 0; ok && m < n; ++m) ok = GetVORLMember(lib, static_cast<u16>(first | m)) != nullptr;
  } else if (!(g->Flags & VORL_GROUP_RESIDENT)) {
    s64 bytes = static_cast<s64>(g->Size) - 16 * n;
    s64 dataStart = static_cast<s64>(g->Offset) + 16 * n;
    ok = g->Offset >= 0 && bytes > 0 && static_cast<u64>(dataStart + bytes) <= FileSizeOf(lib);
    u8* data = ok ? static_cast<u8*>(VORLMalloc(static_cast<size_t>(bytes))) : nullptr;
    ok = data && LibRead(lib->VORLFile, static_cast<int>(dataStart), data, static_cast<int>(bytes));
    if (ok) {
      g->MemberInfo->PressData = data;
      g->Flags |= VORL_GROUP_RESIDENT;
    } else {
      VORLFree(data);
    }
  }
  if (ok) {
    ResolveAll();
    if (g->Init && (how & 0x02)) {
      CurLibPtr = lib;
      CurGroupPtr = g;
      CurMemInfoPtr = g->MemberInfo;
      ok = RunProc(lib->InitGro, g->Init, kVORLGroupProcCount);
    }
  }
  if (!ok) {
    FreeVORLGroup(lib, first, how);
    --FromGroupFlag;
    return 0;
  }
  --FromGroupFlag;
  return 1;
}

int FreeVORLMember(VORLLib* lib, u16 id) {
  // Nothing of a group whose index is not resident can be loaded.
  if (!ResidentMember(lib, id)) return 1;
  if (!GetGroupIndex(lib, id)) return 1;
  VORLMemberEntry* m = &CurMemInfoPtr->MemberNdx[id & 255];
  CurMemberPtr = m;
  if (m->Term) RunProc(lib->TermMem, m->Term, kVORLMemberProcCount);
  if (m->Address) {
    if (m->Type < kVORLTypeCount && lib->TermType && lib->TermType[m->Type]) {
      lib->TermType[m->Type]();
    } else {
      m->Address = nullptr;
    }
  }
  return 1;
}

int AttemptFreeIndex(VORLLib* lib, VORLGroupEntry* g) {
  VORLMemberInfo* mi = g->MemberInfo;
  if (!mi) return 1;
  if (g->Flags & VORL_GROUP_RESIDENT) return 0;
  int n = MemberCount(g);
  for (int m = 0; m < n; ++m) {
    if (mi->MemberNdx[m].Address) return 0;
  }
  ForgetCursorInto(mi);
  VORLFree(mi);
  g->MemberInfo = nullptr;
  return 1;
}

int FreeVORLGroup(VORLLib* lib, u16 id, s16 how) {
  if (!lib) return 0;
  VORLGroupEntry* g = GroupOf(lib, id);
  if (!g) return 0;
  if (!g->MemberInfo) return 1;
  u16 first = static_cast<u16>(id & 0xFF00);
  int n = GetGroupIndex(lib, first);
  if (!n) return 0;
  if (g->Term) {
    CurLibPtr = lib;
    CurGroupPtr = g;
    RunProc(lib->TermGro, g->Term, kVORLGroupProcCount);
  }
  if (how & 0x02) {
    GroupFreeInProgress = 1;
    for (int m = n - 1; m >= 0; --m) FreeVORLMember(lib, static_cast<u16>(first | m));
    GroupFreeInProgress = 0;
  } else if (g->Flags & VORL_GROUP_RESIDENT) {
    // The input may still point into the block; a member file reading from it
    // must find its place again from the disc.
    ++gVORLInputSerial;
    if (!BufferFd) {
      BufPos = nullptr;
      BytesLeft = 0;
    }
    VORLFree(g->MemberInfo->PressData);
    g->MemberInfo->PressData = nullptr;
    g->Flags &= ~VORL_GROUP_RESIDENT;
  }
  return AttemptFreeIndex(lib, g);
}

void* MemberAddr(VORLLib* lib, u16 id) {
  VORLMemberEntry* m = ResidentMember(lib, id);
  return m ? m->Address : nullptr;
}

s32 MemberSize(VORLLib* lib, u16 id) {
  VORLMemberEntry* m = ResidentMember(lib, id);
  return m ? m->Size : 0;
}

int NumGroupMembers(VORLLib* lib, u16 id) {
  if (!lib) return 0;
  VORLGroupEntry* g = GroupOf(lib, id);
  return g ? MemberCount(g) : 0;
}

VORLMemberInfo* GroupAddr(VORLLib* lib, u16 id) {
  if (!lib) return nullptr;
  VORLGroupEntry* g = GroupOf(lib, id);
  return g ? g->MemberInfo : nullptr;
}

void* QMemberAddrOffset(VORLLib* lib, u32 ptr) {
  // The target must be loaded and the offset inside its data.
  VORLMemberEntry* m = ResidentMember(lib, static_cast<u16>(ptr >> 16));
  if (!m || !m->Address || m->Address == VORL_STREAM_ADDRESS) return nullptr;
  u32 offset = ptr & 0xFFFF;
  if (m->Size <= 0 || offset >= static_cast<u32>(m->Size)) return nullptr;
  return static_cast<u8*>(m->Address) + offset;
}

void* MemberAddrOffset(VORLLib* lib, u32 ptr) {
  if (!lib) return nullptr;
  return QMemberAddrOffset(lib, ptr);
}

}  // namespace JUX
