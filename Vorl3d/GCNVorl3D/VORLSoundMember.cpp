// Sound members of archives: resident samples loaded into ARAM, stream members
// whose data stays on the disc, and the disc reads of the streams through the
// archive's own stream file.
#include <cstring>

#include "Sdk/dvd.h"
#include "Sdk/os.h"
#include "Vorl3d/GCNVorl3D/GCNFileIO.h"
#include "Vorl3d/GCNVorl3D/VORLMem.h"
#include "Vorl3d/GCNVorl3D/VORLStream.h"
#include "Vorl3d/Vorl3d/VORLLib.h"

namespace JUX {

namespace {
// One source per disc file that streams are read from.
struct FileSource {
  // User in src points back at the enclosing entry, which is how FileReadAsync gets from a source
  // to its file. The entries sit in a static array, so the addresses handed out stay valid.
  STREAMSOURCE src;
  FILESTREAM* file;
  void (*done)(long, STREAMSOURCE*);
};
constexpr int kFileSources = 16;
FileSource gSources[kFileSources];
int gNextSource = 0;

// The disc reports with its own file block, so the entry is found by comparing addresses. A result
// of zero or less puts the file back to idle; the value is passed on unchanged, and
// stream_read_done takes zero as a failure too.
void FileReadDone(s32 result, DVDFileInfo* fi) {
  for (FileSource& s : gSources) {
    if (s.file && &s.file->VORLDVDFile == fi) {
      s.file->Status = result > 0 ? FILESTREAM_DONE : FILESTREAM_IDLE;
      if (s.done) s.done(result, &s.src);
      return;
    }
  }
}

int FileReadAsync(STREAMSOURCE* src, void* buf, int len, int offset, void (*done)(long, STREAMSOURCE*)) {
  auto* s = static_cast<FileSource*>(src->User);
  if (!s->file) return 0;
  // Stored before the read is issued, because the completion can arrive at interrupt level before
  // DVDReadAsyncPrio returns.
  s->done = done;
  s->file->Status = FILESTREAM_READING;
  s->file->CurPos = static_cast<u32>(offset);
  // A refused read brings no completion, so the 0 returned here is what tells IssueRead to undo
  // its busy marks.
  if (!DVDReadAsyncPrio(&s->file->VORLDVDFile, buf, len, offset, FileReadDone, 1)) {
    s->file->Status = FILESTREAM_IDLE;
    return 0;
  }
  return 1;
}
}  // namespace

STREAMSOURCE* StreamSourceForFile(FILESTREAM* file) {
  if (!file) return nullptr;
  // Streams of one file share one entry, and with it one Busy mark.
  for (FileSource& s : gSources) {
    if (s.file == file) return &s.src;
  }
  // A new file takes the next entry whose file is not reading.
  for (int tries = 0; tries < kFileSources; ++tries) {
    FileSource& s = gSources[gNextSource];
    gNextSource = (gNextSource + 1) % kFileSources;
    // Busy is 1 while a read is in flight; resetting such an entry would wipe the file and
    // callback that FileReadDone looks for. With all 16 busy the result is null.
    if (s.file && s.src.Busy == 1) continue;
    s = FileSource{};
    s.file = file;
    s.src.ReadAsync = FileReadAsync;
    s.src.User = &s;
    return &s.src;
  }
  return nullptr;
}

int ParseAudioHeader(int stream) {
  VORLMemberEntry* m = CurMemberPtr;
  if (!m || m->Size <= 0) return 0;
  if (stream) {
    // Only stored data can be streamed from its place in the file.
    if (m->Size <= kStreamHeaderBytes || !(m->Flags & VORL_MEMBER_STORED) || !CurLibPtr) return 0;
    // Just the header block is brought in, but the full member size and its file offset go to the
    // parser, since the sound data is read later from its place in the file.
    u8* header = static_cast<u8*>(Decompress(nullptr, kStreamHeaderBytes, m->Flags));
    if (!header) return 0;
    AUDIOSAMPLE* s = ParseAudioHeaderBytes(header, static_cast<u32>(m->Size), 1, static_cast<u32>(m->Offset), CurGMNum,
                                           CurLibPtr);
    VORLFree(header);
    if (!s) return 0;
    // This can be null when no source entry is free. The member still counts as loaded, but
    // StreamPrepareForPlay then refuses to play it.
    s->Source = StreamSourceForFile(CurLibPtr->StreamFile);
    m->Address = s;
    return 1;
  }
  // The whole member is unpacked into main memory for the parse, and that copy is released
  // straight after, on failure as well.
  u8* bytes = static_cast<u8*>(Decompress(nullptr, m->Size, m->Flags));
  if (!bytes) return 0;
  AUDIOSAMPLE* s = ParseAudioHeaderBytes(bytes, static_cast<u32>(m->Size), 0, 0, CurGMNum, CurLibPtr);
  VORLFree(bytes);
  if (!s) return 0;
  m->Address = s;
  return 1;
}

// Appends at the tail, so the resident list stays in load order. Next is cleared because the last
// record has to end the list.
void InitAudioSample() {
  if (!ParseAudioHeader(0)) return;
  auto* s = static_cast<AUDIOSAMPLE*>(CurMemberPtr->Address);
  s->Next = nullptr;
  if (LastSample) {
    LastSample->Next = s;
  } else {
    FirstSample = s;
  }
  LastSample = s;
}

void TermAudioSample() {
  VORLMemberEntry* m = CurMemberPtr;
  if (!m) return;
  // VORL_STREAM_ADDRESS is a marker value and not a record, so it must not reach
  // UnloadAudioSample.
  if (m->Address && m->Address != VORL_STREAM_ADDRESS) UnloadAudioSample(static_cast<AUDIOSAMPLE*>(m->Address));
  m->Address = nullptr;
}

void InitAudioStream() { ParseAudioHeader(1); }

// The record goes with every slot and voice still using it.
void TermAudioStream() {
  VORLMemberEntry* m = CurMemberPtr;
  if (!m) return;
  if (m->Address && m->Address != VORL_STREAM_ADDRESS) FreeAudioSample(static_cast<AUDIOSAMPLE*>(m->Address));
  m->Address = nullptr;
}

int SetUpMemberInfo(VORLLib* lib, unsigned short gmnum) {
  if (!lib) return 0;
  int n = GetGroupIndex(lib, gmnum);
  // The low byte of gmnum picks the entry: 0x0305 picks entry 5 and needs a group of at least 6.
  // The three current-member globals are set below only after this check has passed.
  if (!n || (gmnum & 255) >= n || !CurMemInfoPtr) return 0;
  CurLibPtr = lib;
  CurGMNum = gmnum;
  CurMemberPtr = &CurMemInfoPtr->MemberNdx[gmnum & 255];
  return 1;
}

AUDIOSAMPLE* CreateAudioStreamInfoForVORLMember(VORLLib* lib, unsigned short gmnum, AUDIOSAMPLE* sample, int rate,
                                                int flags) {
  if (!SetUpMemberInfo(lib, gmnum)) return nullptr;
  VORLMemberEntry* m = CurMemberPtr;
  if (!(m->Flags & VORL_MEMBER_STORED)) return nullptr;
  // The record can come back while its header read is still under way. Library and number are
  // filled in afterwards because the source-level call is given neither.
  AUDIOSAMPLE* s = CreateAudioStreamInfoForSource(StreamSourceForFile(lib->StreamFile), m->Offset, m->Size, sample,
                                                  rate, flags);
  if (s) {
    s->Lib = lib;
    s->GMNum = gmnum;
  }
  return s;
}

// Clearing the flags gives the slot back to AllocAudioStream.
void AsyncMemberReadCallback(STREAMINFO* stream) { stream->Flags = 0; }

int OpenMemberAsync(VORLLib* lib, unsigned short gmnum) {
  if (!SetUpMemberInfo(lib, gmnum) || !(CurMemberPtr->Flags & VORL_MEMBER_STORED)) return 0;
  // A member shorter than the header block is read whole: 500 bytes gives a 500-byte read, 9000
  // bytes gives one of kStreamHeaderBytes.
  int size = CurMemberPtr->Size < kStreamHeaderBytes ? CurMemberPtr->Size : kStreamHeaderBytes;
  if (size <= 0) return 0;
  // Interrupts stay off from taking the slot to the service call, so the audio interrupt cannot
  // meet a half-filled slot.
  BOOL level = OSDisableInterrupts();
  STREAMINFO* s = AllocAudioStream();
  if (!s) {
    OSRestoreInterrupts(level);
    return 0;
  }
  s->CurPos = CurMemberPtr->Offset;
  s->PlaySize = s->BufferSize[0] = size;
  s->Callback = AsyncMemberReadCallback;
  s->StreamFile = StreamSourceForFile(lib->StreamFile);
  s->Flags = s->Flags | STREAM_HEADER_READ | STREAM_ACTIVE;
  ServiceStreams();
  OSRestoreInterrupts(level);
  return -1;
}

void CloseMemberAsync(int) {}
int ReadMemberAsync(int, unsigned char*, int, int) { return 0; }
int ReadMemberAsyncStatus(int, int*) { return 0; }

}  // namespace JUX
