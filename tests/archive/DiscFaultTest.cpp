/*
 * Drives the archive reader and the DVD calls beneath it against a simulated drive that can be
 * told to fail, and checks that the bytes still come out right. Faults are tied to the running
 * number of a read, so a test takes SdkDvdReadCount(), scripts faults from there, loads a member
 * and compares it with the data written. Two hooks installed in SetUp log what happens meanwhile:
 * gReported gets the error states shown, gSeen the reset switches at each reset check.
 * GameDiscTest starts instead with no disc present and checks how the drive judges what is put in.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <string>
#include <vector>

#include "Vorl3d/GCNVorl3D/GCNFileIO.h"
#include "Sdk/pad.h"
#include "Vorl3d/GCNVorl3D/VORLInit.h"
#include "Vorl3d/GCNVorl3D/VORLPad.h"
#include "Vorl3d/Vorl3d/Tunables.h"
#include "Vrq/GCN/VrqDescriptors.h"
#include "tests/archive/DiscFixture.h"
#include "tests/support/TempFolders.h"

namespace {

using vrq::Packing;

// States handed to DiscErrorCallback, in call order. An empty list therefore means that no error
// screen was asked for.
std::vector<int> gReported;
void Report(int state) { gReported.push_back(state); }

// One snapshot per call of _ResetCheckFunction. The order of entries in gSeen matters: entry 0 is
// compared with entry 1 to see what changed between the first wait and the second.
struct Switches {
  int disallowSoft, disallowConsole, hard, spinup;
  IntNode* root;
};
std::vector<Switches> gSeen;
void SeeSwitches() { gSeen.push_back({DisallowSoftReset, DisallowConsoleReset, AnySoftResetIsHard, gSpinup, IntRoot}); }

// A recognisable head for the IntRoot chain. The tests compare only its address, to tell whether
// the chain is attached, detached or put back.
IntNode gNode = {1, nullptr, nullptr, nullptr};

// The drive and the file layer above it, on every form of the disc.
class DiscFaultTest : public DiscFormTest {
 protected:
  // The base goes first because it resets the drive and writes the disc. The logs are emptied
  // before the hooks go in, since they outlive the fixture and would otherwise carry entries over
  // from the previous test.
  void SetUp() override {
    DiscFormTest::SetUp();
    gReported.clear();
    gSeen.clear();
    DiscErrorCallback = Report;
    _ResetCheckFunction = SeeSwitches;
    IntRoot = &gNode;
  }
  void TearDown() override {
    // The library is closed while its disc still exists; the base TearDown then resets the drive
    // and removes the folder that holds the disc.
    JUX::AlwaysCloseVORLLib(&lib_);
    DiscErrorCallback = nullptr;
    _ResetCheckFunction = nullptr;
    IntRoot = nullptr;
    DiscFormTest::TearDown();
  }
  // One group: a 100 KB compressed member, so that reading it crosses many buffers.
  void OpenBig() {
    data_ = Pattern(100000, 9);
    vrq::Group g;
    g.members = {MakeMember(3, Packing::Compressed, data_)};
    PutArchive("Big.vrq", {g});
    ASSERT_TRUE(JUX::OpenVORLLib(&lib_, BCommon_Procs, const_cast<char*>("Big.vrq")));
  }
  // Copies the member out and frees it before returning, so a test can call this repeatedly and
  // each call loads again. A failed load gives an empty vector, which can never equal the 100000
  // bytes of data_.
  std::vector<uint8_t> LoadBig() {
    void* p = JUX::GetVORLMember(lib_, 0x0000);
    if (!p) return {};
    std::vector<uint8_t> v(static_cast<uint8_t*>(p), static_cast<uint8_t*>(p) + data_.size());
    JUX::FreeVORLMember(lib_, 0x0000);
    return v;
  }
  JUX::VORLLib* lib_ = nullptr;
  std::vector<uint8_t> data_;
};

TEST_P(DiscFaultTest, ReadAheadReadsOneSectorAfterASeekThenWholeBuffers) {
  std::vector<uint8_t> data = Pattern(200000, 5);
  vrq::Group g;
  g.members = {MakeMember(3, Packing::Stored, data)};
  PutArchive("Stored.vrq", {g});
  ASSERT_TRUE(JUX::OpenVORLLib(&lib_, BCommon_Procs, const_cast<char*>("Stored.vrq")));
  ASSERT_EQ(JUX::GetGroupIndex(lib_, 0), 1);
  // Opening the archive has already read from it. Dropping the buffers makes the next load start
  // with a fresh seek, so the list of reads begins at offset 0.
  JUX::ForgetReadAhead();
  int first = SdkDvdReadCount();
  void* p = JUX::GetVORLMember(lib_, 0x0000);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(std::memcmp(p, data.data(), data.size()), 0);
  s32 fileSize = static_cast<s32>(lib_->VORLFile->FileSize);
  // A sector at the seek, the next sector queued at once, then 32 KB per buffer
  // switch; the last read is clipped at the end of the file (to whole 32 bytes).
  std::vector<std::pair<s32, s32>> want = {{0, 2048}, {2048, 2048}};
  // With a FileSize of 70000 the loop would expect 32768 bytes at 4096 and at 36864, then the last
  // 368 bytes at 69632, rounded up to 384.
  for (s32 at = 4096; at < fileSize; at += 32768) {
    s32 len = std::min(32768, fileSize - at);
    want.push_back({at, (len + 31) & ~31});
  }
  std::vector<std::pair<s32, s32>> got;
  // Only reads issued since first was taken are compared, so those made by opening the archive
  // don't count.
  for (int i = first; i < SdkDvdReadCount(); ++i) {
    SdkDvdReadInfo r;
    ASSERT_TRUE(SdkDvdGetRead(i, &r));
    EXPECT_EQ(r.priority, 2);
    got.push_back({r.offset, r.length});
  }
  EXPECT_EQ(got, want);
}

TEST_P(DiscFaultTest, ReadAtTheEndOfTheFileYieldsNothing) {
  OpenBig();
  JUX::FILESTREAM* f = lib_->VORLFile;
  int reads = SdkDvdReadCount();
  // A seek to exactly FileSize must fail without asking the drive for anything, and must leave
  // BytesLeft at 0 so that no stale buffer is decoded.
  EXPECT_FALSE(JUX::FirstBlock(f, f->FileSize));
  EXPECT_EQ(JUX::BytesLeft, 0);
  EXPECT_EQ(SdkDvdReadCount(), reads);
  u8 byte;
  // LibRead's result tells success, not a byte count: the last byte reads, one byte further fails,
  // yet a read of zero bytes at the end still returns 1.
  EXPECT_EQ(JUX::LibRead(f, static_cast<int>(f->FileSize) - 1, &byte, 1), 1);
  EXPECT_EQ(JUX::LibRead(f, static_cast<int>(f->FileSize), &byte, 1), 0);
  EXPECT_EQ(JUX::LibRead(f, static_cast<int>(f->FileSize), &byte, 0), 1);
}

TEST_P(DiscFaultTest, FailedReadsAreReadAgainNeverUsed) {
  OpenBig();
  // Without this the load could be served from buffers filled while opening, and the numbered
  // faults would fall on other reads than the ones meant.
  JUX::ForgetReadAhead();
  int next = SdkDvdReadCount();
  // The first read after the seek fails twice; the read-ahead behind it fails
  // once; a later whole-buffer read fails once.
  SdkDvdScriptFault(next, SDK_DVD_FAULT_READ_ERROR, 1);
  // Each attempt takes a new read number. So next and next + 1 are the first read's failures and
  // next + 2 its success; next + 3 is the read-ahead's failure and next + 4 its repeat; next + 5
  // falls on a whole-buffer read.
  SdkDvdScriptFault(next + 1, SDK_DVD_FAULT_READ_ERROR, 1);
  SdkDvdScriptFault(next + 3, SDK_DVD_FAULT_READ_ERROR, 1);
  SdkDvdScriptFault(next + 5, SDK_DVD_FAULT_READ_ERROR, 1);
  EXPECT_EQ(LoadBig(), data_);
  EXPECT_EQ(JUX::VORL_RetryCount, 0) << "the last seek's first read succeeded at once";
  // Read errors that a repeat cures stay below the error screen: the callback is not called for
  // them.
  EXPECT_TRUE(gReported.empty());
}

TEST_P(DiscFaultTest, AReadFailingThreeTimesStopsTheGame) {
  OpenBig();
  JUX::ForgetReadAhead();
  int next = SdkDvdReadCount();
  for (int i = 0; i < 3; ++i) SdkDvdScriptFault(next + i, SDK_DVD_FAULT_READ_ERROR, 1);
  // The death test runs its statement in a child process, so the three scripted faults are still
  // pending here and the load after it meets them again.
  EXPECT_DEATH(LoadBig(), "a disc read failed three times");
  // With the stop switched off, the third failure makes the load return null and the test can go
  // on. DiscTest sets the switch back to 1 around each test.
  JUX::gVORLStopOnBadData = 0;
  EXPECT_EQ(JUX::GetVORLMember(lib_, 0x0000), nullptr);
  EXPECT_EQ(JUX::VORL_RetryCount, 3);
  // The drive is well again: the member loads.
  EXPECT_EQ(LoadBig(), data_);
}

// One drive fault, the state number the callback must receive for it, and the switches expected
// during the wait. Of those, the loop checks disallowSoft and hard against the table; the chain is
// checked against gNode directly.
struct DriveCase {
  SdkDvdFault fault;
  int state;
  Switches during;  // the reset switches while the error screen waits
};

TEST_P(DiscFaultTest, DriveProblemsHoldTheReadUntilTheDriveRecovers) {
  // An open cover forbids a soft reset, a missing or wrong disc turns a soft reset into a hard
  // one, and a retry state changes neither.
  const DriveCase cases[] = {
      {SDK_DVD_FAULT_COVER_OPEN, 5, {1, 0, 0, 0, nullptr}},
      {SDK_DVD_FAULT_NO_DISC, 4, {0, 0, 1, 0, nullptr}},
      {SDK_DVD_FAULT_WRONG_DISC, 6, {0, 0, 1, 0, nullptr}},
      {SDK_DVD_FAULT_RETRY, 11, {0, 0, 0, 0, nullptr}},
  };
  OpenBig();
  for (const DriveCase& c : cases) {
    SCOPED_TRACE(c.state);
    // Each case starts from dropped buffers, empty logs and cleared switches; otherwise a load
    // might not touch the drive, or entry 0 of gSeen would belong to the case before.
    JUX::ForgetReadAhead();
    gReported.clear();
    gSeen.clear();
    DisallowConsoleReset = 0;
    AnySoftResetIsHard = 0;
    u32 retraces = VIGetRetraceCount();
    SdkDvdScriptFault(SdkDvdReadCount(), c.fault, 10);
    EXPECT_EQ(LoadBig(), data_);
    // Shown once when it began, however long it lasted.
    EXPECT_EQ(gReported, std::vector<int>{c.state});
    EXPECT_EQ(JUX::NGCLastDiscError, 0) << "cleared by the check that found the drive well";
    // A fault lasting ten looks needs at least nine one-field waits between them. The cover test
    // below uses the same count: four looks, at least three fields.
    EXPECT_GE(VIGetRetraceCount() - retraces, 9u) << "the error screen waits a field per look";
    // Entries 0 and 1 are indexed below, so the test must end here if fewer were logged.
    ASSERT_GE(gSeen.size(), 2u);
    EXPECT_EQ(gSeen[0].disallowSoft, c.during.disallowSoft);
    EXPECT_EQ(gSeen[0].hard, c.during.hard);
    EXPECT_EQ(gSeen[0].root, &gNode) << "the retrace chain is detached after the first wait";
    EXPECT_EQ(gSeen[1].root, nullptr);
    EXPECT_EQ(IntRoot, &gNode) << "and put back once the drive recovered";
    EXPECT_EQ(AnySoftResetIsHard, 0) << "restored after each wait";
  }
}

TEST_P(DiscFaultTest, CheckWithoutAProblemReturnsAtOnce) {
  u32 retraces = VIGetRetraceCount();
  EXPECT_EQ(JUX::NGCCheckDiscStatus(), DVD_STATE_END);
  // The retrace count must not move at all: with a well drive the check costs no field.
  EXPECT_EQ(VIGetRetraceCount(), retraces);
  EXPECT_TRUE(gReported.empty());

  // A cover opened between reads: the check holds the frame until it closes.
  SdkDvdSetDriveFault(SDK_DVD_FAULT_COVER_OPEN, 4);
  EXPECT_EQ(JUX::NGCCheckDiscStatus(), DVD_STATE_END);
  EXPECT_EQ(gReported, std::vector<int>{5});
  EXPECT_GE(VIGetRetraceCount() - retraces, 3u);
}

TEST_P(DiscFaultTest, AnOpenCoverStopsTheRumble) {
  JUX::InitInput();
  JUX::InputInit();
  JUX::_ReadControllers();
  JUX::SetRumble(0, PAD_MOTOR_RUMBLE);
  JUX::_ReadControllers();
  // Proves the motor is running before the cover opens, so the stop command seen at the end must
  // come from what follows.
  ASSERT_EQ(SdkPadMotorCommand(0), static_cast<u32>(PAD_MOTOR_RUMBLE));
  SdkDvdSetDriveFault(SDK_DVD_FAULT_COVER_OPEN, 4);
  EXPECT_EQ(JUX::NGCCheckDiscStatus(), DVD_STATE_END);
  EXPECT_EQ(SdkPadMotorCommand(0), static_cast<u32>(PAD_MOTOR_STOP));
}

TEST_P(DiscFaultTest, FatalDriveErrorStopsTheGame) {
  // The fault is set inside the statement, thus in the child process only, and does not linger in
  // this one.
  EXPECT_DEATH(
      {
        SdkDvdSetDriveFault(SDK_DVD_FAULT_FATAL, 1);
        JUX::NGCCheckDiscStatus();
      },
      "fatal error");
}

TEST_P(DiscFaultTest, BlockingReadRepeatsUntilItSucceeds) {
  std::vector<uint8_t> bytes = Pattern(5000, 3);
  PutFile("movie.thp", bytes);
  DVDFileInfo fi;
  ASSERT_TRUE(DVDOpen("MOVIE.THP", &fi)) << "paths are matched without regard to case";
  alignas(32) static uint8_t dest[4096];
  int next = SdkDvdReadCount();
  // Both faults sit on the same read number: the request is refused twice, then accepted and
  // fails. The repeat is next + 1, which meets the retry state for three looks before completing.
  // Refusals take no number, hence the count of next + 2 below.
  SdkDvdScriptFault(next, SDK_DVD_FAULT_REFUSE, 2);
  SdkDvdScriptFault(next, SDK_DVD_FAULT_READ_ERROR, 1);
  SdkDvdScriptFault(next + 1, SDK_DVD_FAULT_RETRY, 3);
  EXPECT_EQ(JUX::NGCDiscRead(&fi, dest, 4096, 512), 4096);
  EXPECT_EQ(std::memcmp(dest, bytes.data() + 512, 4096), 0);
  EXPECT_EQ(SdkDvdReadCount(), next + 2);
  EXPECT_EQ(gReported, std::vector<int>{11});
  DVDClose(&fi);
}

TEST_P(DiscFaultTest, DriveServesHigherPrioritiesFirstAndCancels) {
  std::vector<uint8_t> bytes = Pattern(8192, 4);
  PutFile("a.bin", bytes);
  DVDFileInfo a, b, c;
  // Three spellings of one path give three separate file infos, so three commands can be
  // outstanding on the same file.
  ASSERT_TRUE(DVDOpen("a.bin", &a));
  ASSERT_TRUE(DVDOpen("/a.bin", &b));
  ASSERT_TRUE(DVDOpen("./A.BIN", &c));
  // Static because the callback captures nothing. It is cleared since the test runs once per disc
  // form and the list would keep the earlier run's entries.
  static std::vector<int> order;
  order.clear();
  static uint8_t buf[3][64];
  auto done = [](s32 result, DVDFileInfo* fi) { order.push_back(fi->cb.userData ? *static_cast<int*>(fi->cb.userData) : -1) ; (void)result; };
  static int ids[3] = {0, 1, 2};
  a.cb.userData = &ids[0];
  b.cb.userData = &ids[1];
  c.cb.userData = &ids[2];
  // Holding the drive freezes the first command as active and the others as waiting, which makes
  // the states below predictable.
  SdkDvdHold(true);
  ASSERT_TRUE(DVDReadAsyncPrio(&a, buf[0], 64, 0, done, 2));  // active at once
  ASSERT_TRUE(DVDReadAsyncPrio(&b, buf[1], 64, 64, done, 2));
  ASSERT_TRUE(DVDReadAsyncPrio(&c, buf[2], 64, 128, done, 1));
  EXPECT_FALSE(DVDReadAsyncPrio(&c, buf[2], 64, 128, done, 1)) << "one command per file";
  EXPECT_EQ(DVDGetFileInfoStatus(&a), DVD_STATE_BUSY);
  EXPECT_EQ(DVDGetFileInfoStatus(&b), DVD_STATE_WAITING);
  EXPECT_EQ(DVDCancel(&b.cb), 0);
  EXPECT_EQ(DVDGetFileInfoStatus(&b), DVD_STATE_CANCELED);
  SdkDvdHold(false);
  while (SdkDvdPendingCommands() > 0) DVDGetDriveStatus();
  // Cancelling calls b's callback while the drive is still held, so 1 comes first. After the
  // release the active command finishes, then the waiting one.
  EXPECT_EQ(order, (std::vector<int>{1, 0, 2}));
  EXPECT_EQ(std::memcmp(buf[2], bytes.data() + 128, 64), 0);
  EXPECT_EQ(DVDGetTransferredSize(&c), 64);
  DVDClose(&a);
  DVDClose(&b);
  DVDClose(&c);
}

}  // namespace

namespace {

// Takes the characters without a terminating zero, so "disc bytes" makes a file of exactly 10
// bytes.
std::vector<uint8_t> Bytes(const std::string& text) { return std::vector<uint8_t>(text.begin(), text.end()); }

TEST_P(DiscFaultTest, FilesAreFoundWithoutRegardToCaseAndNothingPastTheirEndIsRead) {
  PutFile("BCommon.VRQ", Bytes("disc bytes"));
  PutFile("Movies/intro.thp", Bytes("x"));
  PutFile("Movies/More/deep.bin", Bytes("deep"));
  // On an image the next file starts right after the first one's 32 KiB: a
  // read past the first's end would meet the second's bytes.
  std::vector<uint8_t> first = Pattern(32768, 31), second = Pattern(100, 32);
  PutFile("a.bin", first);
  PutFile("b.bin", second);
  s32 n = DVDConvertPathToEntrynum("bcommon.vrq");
  EXPECT_GE(n, 0);
  EXPECT_EQ(DVDConvertPathToEntrynum("/BCOMMON.vrq"), n);
  // Backslashes separate folders as slashes do, and ".." steps back to the root, so this must give
  // the same entry number.
  EXPECT_EQ(DVDConvertPathToEntrynum("Movies\\..\\BCommon.VRQ"), n);
  EXPECT_GE(DVDConvertPathToEntrynum("movies/INTRO.THP"), 0);
  EXPECT_GE(DVDConvertPathToEntrynum("movies/more/Deep.bin"), 0);
  EXPECT_EQ(DVDConvertPathToEntrynum("more/deep.bin"), -1) << "a path starts at the root";
  EXPECT_EQ(DVDConvertPathToEntrynum("nothing.bin"), -1);
  EXPECT_EQ(DVDConvertPathToEntrynum("bcommon.vrq/intro.thp"), -1) << "a file holds no files";
  DVDFileInfo fi;
  EXPECT_FALSE(DVDFastOpen(DVDConvertPathToEntrynum("movies"), &fi)) << "a directory does not open";
  ASSERT_TRUE(DVDFastOpen(n, &fi));
  EXPECT_EQ(fi.length, 10u);
  alignas(32) uint8_t buf[32];
  // The read returns the 32 bytes asked for although the file has 10; the other 22 are filled with
  // zeros.
  EXPECT_EQ(DVDReadPrio(&fi, buf, 32, 0, 2), 32);
  EXPECT_EQ(std::string(buf, buf + 10), "disc bytes");
  EXPECT_EQ(std::vector<uint8_t>(buf + 10, buf + 32), std::vector<uint8_t>(22, 0)) << "past the end reads as zero";
  DVDClose(&fi);
  ASSERT_TRUE(DVDOpen("a.bin", &fi));
  alignas(32) uint8_t two[64];
  // Offset 32736 is 32 bytes before the end of the 32768-byte file, so the read takes its last 32
  // bytes and 32 beyond them.
  EXPECT_EQ(DVDReadPrio(&fi, two, 64, 32736, 2), 64);
  EXPECT_EQ(std::vector<uint8_t>(two, two + 32), std::vector<uint8_t>(first.end() - 32, first.end()));
  EXPECT_EQ(std::vector<uint8_t>(two + 32, two + 64), std::vector<uint8_t>(32, 0)) << "b.bin's bytes are not a.bin's";
  DVDClose(&fi);

  // A memory file of the same path hides the disc's.
  SdkDvdAddMemoryFile("BCOMMON.VRQ", "memory", 6);
  ASSERT_TRUE(DVDOpen("bcommon.vrq", &fi));
  // The length tells which file was opened: 6 for the memory file, 10 for the one on the disc.
  EXPECT_EQ(fi.length, 6u);
  DVDClose(&fi);
}

TEST_P(DiscFaultTest, RunsOfZerosReadBack) {
  // In the compressed image the zeros leave whole blocks out of the file.
  std::vector<uint8_t> data = Pattern(40000, 33);
  // Bytes 40000 to 139999 are zero, with patterned data on both sides. A reader that mishandled a
  // left-out block would lose or shift the tail.
  data.resize(140000, 0);
  std::vector<uint8_t> tail = Pattern(40000, 34);
  data.insert(data.end(), tail.begin(), tail.end());
  PutFile("zeros.bin", data);
  if (Form() == testsupport::DiscForm::kCompressedImage) {
    std::vector<uint8_t> image = testsupport::ReadWholeFile(root_);
    ASSERT_GT(image.size(), 0x8000u);
    // The block map: some block before the last one stored is left out.
    auto map = image.begin() + 8, mapEnd = image.begin() + 0x8000;
    // Searching backwards for a 1 and taking base() gives the position just past the last stored
    // block. In a map of 1 0 1 0 0 that is index 3, so the zero found is the one at index 1 and
    // not the unused end of the map.
    auto last = std::find(std::make_reverse_iterator(mapEnd), std::make_reverse_iterator(map), 1).base();
    EXPECT_NE(std::find(map, last, 0), last) << "some block is left out";
  }
  DVDFileInfo fi;
  ASSERT_TRUE(DVDOpen("zeros.bin", &fi));
  std::vector<uint8_t> out(data.size() + 32);
  // The length is rounded up to whole 32 bytes, and out has 32 bytes to spare for that. 180000 is
  // already a multiple of 32, so here it stays as it is.
  EXPECT_EQ(DVDReadPrio(&fi, out.data(), static_cast<s32>(data.size() + 31) & ~31, 0, 2), static_cast<s32>(data.size() + 31) & ~31);
  out.resize(data.size());
  EXPECT_EQ(out, data);
  DVDClose(&fi);
}

// The drive judges its disc against the files this game's disc holds, as the
// console's drive judges the disc put in it.
class GameDiscTest : public DiscFaultTest {
 protected:
  void SetUp() override {
    DiscFaultTest::SetUp();
    // Nothing in the drive's place yet.
    unlink(root_.c_str());
    // The base SetUp wrote a disc at root_, a single file or a folder depending on the form, so
    // both ways of removing it are used.
    testsupport::RemoveTree(root_);
    SdkDvdSetRoot(root_.c_str());
    static const char* const kFiles[] = {"Game.vrq", "movies/Logo.thp"};
    SdkDvdExpectDisc(kFiles, 2);
    gForm = Form();
    gRoot = root_;
  }
  void TearDown() override {
    // Cleared first, because the discs of other tests don't hold these files and would be judged
    // wrong.
    SdkDvdExpectDisc(nullptr, 0);
    DiscFaultTest::TearDown();
  }
  // A disc holding these files, in this test's form, in the drive's place.
  static void Insert(const std::vector<std::string>& names) {
    testsupport::DiscFiles files;
    for (const std::string& name : names) files.emplace_back(name, Bytes("data"));
    // The drive is not given its root again here, so it has to notice the new disc by itself at
    // its next look.
    ASSERT_TRUE(testsupport::WriteDisc(gForm, gRoot, files));
  }
  // Builds the message expected when something is at root_. The message for a path that does not
  // exist names no kind of disc and is written out in the test.
  std::string Says(const std::string& what) const {
    return std::string("the disc ") + testsupport::DiscKind(Form()) + " " + root_ + " " + what;
  }
  // Static copies of Form() and root_, filled in SetUp, so that Insert can be static and be called
  // from a callback that captures nothing.
  static testsupport::DiscForm gForm;
  static std::string gRoot;
};
testsupport::DiscForm GameDiscTest::gForm;
std::string GameDiscTest::gRoot;

TEST_P(GameDiscTest, NoDiscWrongDiscAndTheRightOne) {
  EXPECT_EQ(DVDGetDriveStatus(), DVD_STATE_NO_DISK);
  EXPECT_FALSE(DVDCheckDisk());
  EXPECT_EQ(std::string(SdkDvdRootProblem()), "the disc " + root_ + " does not exist");
  if (Form() == testsupport::DiscForm::kFolder) mkdir(root_.c_str(), 0700);
  else ASSERT_TRUE(testsupport::WriteWholeFile(root_, {}));
  // A place that exists but holds nothing, an empty folder or a file of zero bytes, still counts
  // as no disc; only the message differs.
  EXPECT_EQ(DVDGetDriveStatus(), DVD_STATE_NO_DISK);
  EXPECT_EQ(std::string(SdkDvdRootProblem()), Says("is empty: no game disc is in"));
  Insert({"GAME.VRQ"});  // matched without regard to case
  EXPECT_EQ(DVDGetDriveStatus(), DVD_STATE_WRONG_DISK);
  // DVDCheckDisk tells whether a disc is in, not whether it is the right one.
  EXPECT_TRUE(DVDCheckDisk());
  EXPECT_EQ(std::string(SdkDvdRootProblem()), Says("is not this game's disc: movies/Logo.thp is missing"));
  Insert({"Game.vrq", "movies/Logo.thp"});
  EXPECT_EQ(DVDGetDriveStatus(), DVD_STATE_END);
  EXPECT_STREQ(SdkDvdRootProblem(), "");
  DVDFileInfo fi;
  ASSERT_TRUE(DVDOpen("movies/logo.thp", &fi)) << "the disc put in is the one read";
  DVDClose(&fi);
  SdkDvdSetRoot((root_ + "-none").c_str());
  EXPECT_EQ(DVDGetDriveStatus(), DVD_STATE_NO_DISK);
  EXPECT_EQ(std::string(SdkDvdRootProblem()), "the disc " + root_ + "-none does not exist");
}

TEST_P(GameDiscTest, TheDiscWaitGoesOnOnceTheDiscIsRight) {
  // The disc screen shows; the player then puts the disc in.
  DiscErrorCallback = [](int state) {
    // Putting the disc in from inside the callback is what ends the wait: the next look finds the
    // drive well, so the state is reported just once.
    gReported.push_back(state);
    Insert({"Game.vrq", "movies/Logo.thp"});
  };
  EXPECT_EQ(JUX::NGCCheckDiscStatus(), DVD_STATE_END);
  EXPECT_EQ(gReported, (std::vector<int>{DVD_STATE_NO_DISK}));
  EXPECT_EQ(JUX::NGCCheckDiscAtStart(), 1);
}

TEST_P(GameDiscTest, HeadlessTheStartUpCheckSaysWhatIsWrongOnce) {
  Insert({"Game.vrq"});
  testing::internal::CaptureStderr();
  EXPECT_EQ(JUX::NGCCheckDiscAtStart(), 0);
  // The captured text must match whole, so a message printed twice would fail as well.
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "zorvel: " + Says("is not this game's disc: movies/Logo.thp is missing\n"));
  EXPECT_TRUE(gReported.empty()) << "no screen headless";
}

// Each suite needs its own line: GameDiscTest inherits the fixture of DiscFaultTest but not its
// tests.
INSTANTIATE_TEST_SUITE_P(Forms, DiscFaultTest, testsupport::AllDiscForms(), testsupport::DiscFormName);
INSTANTIATE_TEST_SUITE_P(Forms, GameDiscTest, testsupport::AllDiscForms(), testsupport::DiscFormName);

}  // namespace
