// The memory-card port over a card folder, with the card's faults scripted.
#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "Sdk/card.h"
#include "Sdk/pad.h"
#include "Sdk/vi.h"
#include "Sdk/platform.h"
#include "Vorl3d/GCNVorl3D/VORLMem.h"
#include "Vorl3d/GCNVorl3D/VORLMemCard.h"
#include "Vorl3d/GCNVorl3D/VORLPad.h"

#include "tests/support/HeadlessEngine.h"
#include "tests/support/TempFolders.h"

namespace {

// Exercises the MEMCARD port and the CARD calls beneath it against a temporary folder that stands
// for the card in slot 0, with its size and faults set by script. Data passes through the global
// MEMCARD_buffer: Fill writes a pattern, a save stores it with a word sum at its end, a load
// brings it back and Holds compares. Results are read as codes, and often also from the files left
// in the folder. Tests that mount the card themselves unmount it before they go back to the port,
// which does its own mounting.
constexpr int kFileSize = 7 * 8192;

void EnsureEngine() {
  testsupport::EnsureHeadlessEngine();
  // The 7 is the save's size in blocks and has to agree with kFileSize, 7 * 8192 = 57344 bytes.
  JUX::MEMCARD_Init("ZORVANTA", 7);
}

using testsupport::RemoveTree;
std::vector<std::string> List(const std::string& dir) { return testsupport::ListFolder(dir); }

class MemCardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureEngine();
    root_ = testsupport::MakeTempFolder("cardtest");
    ASSERT_FALSE(root_.empty());
    card_ = root_ + "/card";  // made by the first mount
    SdkCardSetFolder(card_.c_str());
    // Geometry, fault and file name are global and some tests change them, so each test starts
    // again from 59 free blocks, 127 entries and 8192-byte sectors.
    SdkCardSetGeometry(59, 127, 8192);
    SdkCardSetFault(SDK_CARD_OK);
    SdkPadScriptClear();
    std::strcpy(MEMCARD_fileName, "ZORVANTA");
  }
  void TearDown() override {
    SdkCardSetFault(SDK_CARD_OK);
    RemoveTree(root_);
  }

  static void Fill(u8 seed) {
    // Byte i is seed + 7 * i, cut to eight bits. Two different seeds below 256 differ in every
    // byte, so a buffer that mixes an old and a new save cannot pass Holds for either one.
    for (int i = 0; i < kFileSize; ++i) MEMCARD_buffer[i] = static_cast<u8>(seed + i * 7);
  }
  // Whether the buffer holds what Fill(seed) put there (the word sum aside).
  static bool Holds(u8 seed) {
    // The last four bytes are left out because a save replaces them with its sum.
    for (int i = 0; i < kFileSize - 4; ++i) {
      if (MEMCARD_buffer[i] != static_cast<u8>(seed + i * 7)) return false;
    }
    return true;
  }
  // Seed 1 marks the old save throughout, and tests that overwrite it use seed 2. A failed ASSERT
  // in here returns from this helper only; the calling test goes on.
  void SaveOld() {
    Fill(1);
    ASSERT_EQ(JUX::MEMCARD_Save(0, nullptr), 0);
  }
  std::string DataFile() const { return card_ + "/ZORVANTA.dat"; }

  std::string root_;
  std::string card_;
};

TEST_F(MemCardTest, WordSumCoversAllButTheLastWord) {
  // Read as big-endian words these are 1, 0xFFFFFFFF and 5. The first two add up to 0 in 32 bits,
  // so the whole sum is 5. Three bytes hold no whole word and give 0; seven hold one and give 1.
  u8 words[12] = {0, 0, 0, 1, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 5};
  EXPECT_EQ(static_cast<u32>(JUX::MEMCARD_CheckSum(static_cast<const void*>(words), 12)), 5u) << "wraps";
  EXPECT_EQ(JUX::MEMCARD_CheckSum(static_cast<const void*>(words), 3), 0);
  EXPECT_EQ(JUX::MEMCARD_CheckSum(static_cast<const void*>(words), 7), 1) << "whole words only";

  Fill(9);
  ASSERT_EQ(JUX::MEMCARD_Save(0, nullptr), 0);
  u32 sum = static_cast<u32>(JUX::MEMCARD_CheckSum(static_cast<const void*>(MEMCARD_buffer), kFileSize - 4));
  const u8* tail = MEMCARD_buffer + kFileSize - 4;
  // The sum lies in the last word with its high byte first, whatever the byte order of the host,
  // and does not count itself.
  EXPECT_EQ((u32(tail[0]) << 24) | (u32(tail[1]) << 16) | (u32(tail[2]) << 8) | tail[3], sum);
  // Without clearing the buffer, a load that did nothing would still pass the check below.
  std::memset(MEMCARD_buffer, 0, kFileSize);
  ASSERT_EQ(JUX::MEMCARD_Load(0, nullptr), 0);
  EXPECT_TRUE(Holds(9));

  // One changed byte anywhere before the sum, and the load says so.
  for (long at : {0L, 4097L, static_cast<long>(kFileSize - 5)}) {
    std::fstream f(DataFile(), std::ios::in | std::ios::out | std::ios::binary);
    f.seekg(at);
    char c = 0;
    f.read(&c, 1);
    f.seekp(at);
    // Flipping a single bit always changes the 32-bit sum. The last offset, kFileSize - 5, is the
    // final byte the sum covers.
    c = static_cast<char>(c ^ 0x10);
    f.write(&c, 1);
    f.close();
    EXPECT_EQ(JUX::MEMCARD_Load(0, nullptr), -8) << at;
    f.open(DataFile(), std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(at);
    c = static_cast<char>(c ^ 0x10);
    // The byte is whole again once f goes out of scope at the end of this pass, which writes it
    // out and closes the file before the next load.
    f.write(&c, 1);
  }
  EXPECT_EQ(JUX::MEMCARD_Load(0, nullptr), 0);
}

TEST_F(MemCardTest, CheckTellsMissingFileFromMissingRoom) {
  struct Case {
    s32 blocks, entries;
    int expected;
  };
  // The save needs seven blocks and one entry. With 7 and 1 it just fits, so only the file is
  // missing (-7); with 6 blocks, or with no entry, there is no room (-6).
  const Case cases[] = {{10, 3, -7}, {7, 1, -7}, {6, 3, -6}, {10, 0, -6}};
  for (const Case& c : cases) {
    SdkCardSetGeometry(c.blocks, c.entries, 8192);
    long freeBlocks = -1, freeFiles = -1;
    EXPECT_EQ(JUX::MEMCARD_Check(0, &freeBlocks, &freeFiles), c.expected) << c.blocks << "/" << c.entries;
    EXPECT_EQ(freeBlocks, c.blocks);
    EXPECT_EQ(freeFiles, c.entries);
  }
  SdkCardSetGeometry(59, 127, 8192);
  SaveOld();
  long freeBlocks = -1;
  EXPECT_EQ(JUX::MEMCARD_Check(0, &freeBlocks, nullptr), 0);
  // The save takes its seven blocks: 59 - 7 = 52.
  EXPECT_EQ(freeBlocks, 52);
  EXPECT_EQ(JUX::MEMCARD_Delete(0), 0);
  EXPECT_EQ(JUX::MEMCARD_Check(0, &freeBlocks, nullptr), -7);
  EXPECT_EQ(JUX::MEMCARD_Delete(0), -7);
  EXPECT_EQ(JUX::MEMCARD_Load(0, nullptr), -7);
}

TEST_F(MemCardTest, EveryFaultGivesItsResultCode) {
  struct Case {
    const char* what;
    SdkCardFault fault;
    s32 sectorSize;
    int mount, check, save, load, del, format;
  };
  // The 16 KB row scripts no fault; the sector size alone gives -2. On a full card the mount
  // succeeds and new files are refused with -6, while load and delete report -7 because no save
  // was ever made.
  const Case cases[] = {
      {"no card", SDK_CARD_NO_CARD, 8192, -1, -1, -1, -1, -1, -1},
      {"wrong device", SDK_CARD_WRONG_DEVICE, 8192, -9, -9, -9, -9, -9, -9},
      {"16 KB sectors", SDK_CARD_OK, 16384, -2, -2, -2, -2, -2, -2},
      {"broken", SDK_CARD_BROKEN, 8192, -5, -5, -5, -5, -5, 0},
      {"other market", SDK_CARD_ENCODING, 8192, -4, -4, -4, -4, -4, 0},
      {"input/output", SDK_CARD_IO_ERROR, 8192, -3, -3, -3, -3, -3, -3},
      {"full", SDK_CARD_FULL, 8192, 0, -6, -6, -7, -7, 0},
      {"no entry", SDK_CARD_NO_ENTRY, 8192, 0, -6, -6, -7, -7, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SdkCardSetGeometry(59, 127, c.sectorSize);
    SdkCardSetFault(c.fault);
    Fill(3);
    EXPECT_EQ(JUX::MEMCARD_Mount(0), c.mount);
    // A successful mount leaves the card mounted, so it is released before the port calls below
    // mount it for themselves.
    CARDUnmount(0);
    EXPECT_EQ(JUX::MEMCARD_Check(0, nullptr, nullptr), c.check);
    EXPECT_EQ(JUX::MEMCARD_Save(0, nullptr), c.save);
    EXPECT_EQ(JUX::MEMCARD_Load(0, nullptr), c.load);
    EXPECT_EQ(JUX::MEMCARD_Delete(0), c.del);
    // Format comes last because mending a card clears its fault, which would change the results of
    // the calls above.
    EXPECT_EQ(JUX::MEMCARD_Format(0), c.format);
    SdkCardSetFault(SDK_CARD_OK);
  }
}

TEST_F(MemCardTest, FormattingMendsADamagedCardAndKeepsOtherFiles) {
  SaveOld();
  std::ofstream(card_ + "/notes.txt") << "not a card file";
  SdkCardSetFault(SDK_CARD_BROKEN);
  EXPECT_EQ(JUX::MEMCARD_Check(0, nullptr, nullptr), -5);
  EXPECT_EQ(JUX::MEMCARD_Format(0), 0);
  EXPECT_EQ(SdkCardGetFault(), SDK_CARD_OK);
  EXPECT_EQ(JUX::MEMCARD_Check(0, nullptr, nullptr), -7) << "the save is gone";
  // The whole listing is compared, so nothing belonging to the save may remain, while a file the
  // card did not make survives.
  EXPECT_EQ(List(card_), std::vector<std::string>{"notes.txt"});
  // A healthy card is not formatted.
  SaveOld();
  EXPECT_EQ(JUX::MEMCARD_Format(0), 0);
  EXPECT_EQ(JUX::MEMCARD_Load(0, nullptr), 0);
}

TEST_F(MemCardTest, AWriteCutShortAnywhereLeavesTheOldSaveWhole) {
  SaveOld();
  // The offsets cover a cut before the first byte, cuts inside and on the edge of a block, and one
  // that loses just the last byte.
  for (s32 at : {0, 1, 511, 4096, 8192, 30000, kFileSize - 1}) {
    SCOPED_TRACE(at);
    // Pulled out in the middle of the write.
    SdkCardSetFault(SDK_CARD_PULLED_OUT, at);
    Fill(2);
    EXPECT_EQ(JUX::MEMCARD_Save(0, nullptr), -1);
    EXPECT_EQ(JUX::MEMCARD_Load(0, nullptr), -1) << "the slot is empty now";
    SdkCardSetFault(SDK_CARD_OK);  // put back
    // The buffer still holds the new pattern here, so it is cleared to make sure that what Holds
    // sees came from the card.
    std::memset(MEMCARD_buffer, 0, kFileSize);
    EXPECT_EQ(JUX::MEMCARD_Load(0, nullptr), 0);
    EXPECT_TRUE(Holds(1));
    for (const auto& n : List(card_)) EXPECT_EQ(n.find(".tmp"), std::string::npos) << n;

    // The write fails on the card that stays.
    SdkCardSetFault(SDK_CARD_WRITE_FAILS, at);
    // The load above put the old pattern back into the buffer. Without this fill the save would
    // write the old bytes again, and Holds(1) would prove nothing.
    Fill(2);
    EXPECT_EQ(JUX::MEMCARD_Save(0, nullptr), -3);
    std::memset(MEMCARD_buffer, 0, kFileSize);
    EXPECT_EQ(JUX::MEMCARD_Load(0, nullptr), 0) << "the old save is not deleted";
    EXPECT_TRUE(Holds(1));
  }
  // A fault that would strike after the last byte: the write is whole.
  SdkCardSetFault(SDK_CARD_WRITE_FAILS, kFileSize);
  // The fault's offset counts bytes written, so at kFileSize it lies one past the last byte and
  // the save goes through.
  Fill(2);
  EXPECT_EQ(JUX::MEMCARD_Save(0, nullptr), 0);
  EXPECT_EQ(JUX::MEMCARD_Load(0, nullptr), 0);
  EXPECT_TRUE(Holds(2));
}

TEST_F(MemCardTest, AFailedFirstWriteLeavesNoEmptyFile) {
  SdkCardSetFault(SDK_CARD_WRITE_FAILS, 100);
  Fill(4);
  EXPECT_EQ(JUX::MEMCARD_Save(0, nullptr), -3);
  // The answer has to be "no file" (-7); a leftover empty or partial file would be found and taken
  // for a save.
  EXPECT_EQ(JUX::MEMCARD_Check(0, nullptr, nullptr), -7);
}

TEST_F(MemCardTest, StatusKeepsTheBannerAndIconLayout) {
  Fill(5);
  // A lambda without captures can be passed as a plain function pointer, and it may still use a
  // static local. The flag is set back by hand because its initialisation happens only once per
  // process.
  static bool filled;
  filled = false;
  ASSERT_EQ(JUX::MEMCARD_Save(0,
                              [] {
                                filled = true;
                                CARDSetBannerFormat(&MEMCARD_stat, CARD_STAT_BANNER_C8);
                                CARDSetIconAnim(&MEMCARD_stat, CARD_STAT_ANIM_LOOP);
                                CARDSetIconAddress(&MEMCARD_stat, 64);
                                CARDSetIconFormat(&MEMCARD_stat, 0, CARD_STAT_ICON_C8);
                                CARDSetIconFormat(&MEMCARD_stat, 1, CARD_STAT_ICON_C8);
                                CARDSetIconSpeed(&MEMCARD_stat, 0, CARD_STAT_SPEED_SLOW);
                                CARDSetIconSpeed(&MEMCARD_stat, 1, CARD_STAT_SPEED_SLOW);
                                CARDSetIconSpeed(&MEMCARD_stat, 2, CARD_STAT_SPEED_END);
                                CARDSetCommentAddress(&MEMCARD_stat, 0);
                              }),
            0);
  EXPECT_TRUE(filled);
  ASSERT_EQ(CARDMount(0, MEMCARD_workArea, nullptr), CARD_RESULT_READY);
  CARDFileInfo info;
  ASSERT_EQ(CARDOpen(0, "ZORVANTA", &info), CARD_RESULT_READY);
  EXPECT_EQ(info.length, kFileSize);
  CARDStat st;
  ASSERT_EQ(CARDGetStatus(0, info.fileNo, &st), CARD_RESULT_READY);
  EXPECT_STREQ(st.fileName, "ZORVANTA");
  EXPECT_EQ(st.length, u32(kFileSize));
  EXPECT_EQ(CARDGetBannerFormat(&st), CARD_STAT_BANNER_C8);
  EXPECT_EQ(st.iconAddr, 64u);
  EXPECT_EQ(st.commentAddr, 0u);
  // The offsets follow from the formats. The banner's 96 * 32 = 3072 bytes start at 64 and end at
  // 3136, its 512-byte palette ends at 3648, two icons of 32 * 32 = 1024 bytes end at 5696, and
  // their shared palette ends at 6208, where the data begins.
  EXPECT_EQ(st.offsetBanner, 64u);
  EXPECT_EQ(st.offsetBannerTlut, 3136u);
  EXPECT_EQ(st.offsetIcon[0], 3648u);
  EXPECT_EQ(st.offsetIcon[1], 4672u);
  EXPECT_EQ(st.offsetIconTlut, 5696u);
  EXPECT_EQ(st.offsetData, 6208u);
  CARDClose(&info);
  CARDUnmount(0);
}

TEST_F(MemCardTest, NamesThatLeaveTheCardFolderAreRefused) {
  ASSERT_EQ(CARDMount(0, MEMCARD_workArea, nullptr), CARD_RESULT_READY);
  // Beside path separators and names made of dots, the list has an empty name, a leading dot, a
  // double dot in the middle, a control character and a name of 33 characters, one over the limit.
  const char* bad[] = {"../evil", "a/b", "..", ".", ".hidden", "", "x..y", "back\\slash", "tab\there",
                       "123456789012345678901234567890123"};
  for (const char* name : bad) {
    CARDFileInfo info;
    EXPECT_LT(CARDCreate(0, name, 8192, &info), 0) << name;
    EXPECT_LT(CARDOpen(0, name, &info), 0) << name;
    EXPECT_LT(CARDDelete(0, name), 0) << name;
  }
  CARDFileInfo info;
  EXPECT_EQ(CARDCreate(0, "12345678901234567890123456789012", 8192, &info), CARD_RESULT_READY) << "32 is the limit";
  EXPECT_EQ(CARDCreate(0, nullptr, 8192, &info), CARD_RESULT_NOPERM);
  CARDUnmount(0);
  EXPECT_EQ(List(root_), std::vector<std::string>{"card"}) << "nothing was made beside the card";

  // The same through the port: a refused name is a failure, never a success.
  std::strcpy(MEMCARD_fileName, "../ZORVANTA");
  Fill(6);
  // Here the failure shows as the general code -128 on saving, while a load merely finds no such
  // file (-7).
  EXPECT_EQ(JUX::MEMCARD_Save(0, nullptr), -128);
  EXPECT_EQ(JUX::MEMCARD_Load(0, nullptr), -7);
  EXPECT_EQ(List(root_), std::vector<std::string>{"card"});
}

TEST_F(MemCardTest, AFileDamagedOnTheHostReadsAsCorrupt) {
  SaveOld();
  ASSERT_EQ(truncate(DataFile().c_str(), 100), 0);
  EXPECT_EQ(JUX::MEMCARD_Load(0, nullptr), -8);
  std::ofstream(card_ + "/ZORVANTA.stat") << "garbage";
  // The check still finds the save with garbage in the status file; the load fails because of the
  // data file, which is cut to 100 bytes.
  EXPECT_EQ(JUX::MEMCARD_Check(0, nullptr, nullptr), 0);
  EXPECT_EQ(JUX::MEMCARD_Load(0, nullptr), -8);
  // A folder in place of the file is no file.
  unlink(DataFile().c_str());
  mkdir(DataFile().c_str(), 0700);
  EXPECT_EQ(JUX::MEMCARD_Check(0, nullptr, nullptr), -7);
  EXPECT_EQ(JUX::MEMCARD_Save(0, nullptr), -128);
  rmdir(DataFile().c_str());
}

TEST_F(MemCardTest, ThePadScriptCanPullTheCardOut) {
  SaveOld();
  char error[128];
  // A line gives the frame, the word card and the new state; pullout also takes the byte offset at
  // which a write is cut. From frame 2 the card is out, and from frame 4 it is back.
  ASSERT_TRUE(SdkPadScriptLoadText("2 card pullout 5000\n"
                                   "4 card ok\n"
                                   "6 card broken\n",
                                   error, sizeof error))
      << error;
  // This can only wait forwards, so the frames have to be asked for in rising order.
  auto goTo = [](u32 f) {
    while (SdkPadScriptFrame() < f) VIWaitForRetrace();
  };
  Fill(2);
  goTo(2);
  EXPECT_EQ(JUX::MEMCARD_Save(0, nullptr), -1);
  EXPECT_EQ(JUX::MEMCARD_Check(0, nullptr, nullptr), -1);
  goTo(4);
  EXPECT_EQ(JUX::MEMCARD_Load(0, nullptr), 0);
  EXPECT_TRUE(Holds(1));
  goTo(6);
  EXPECT_EQ(JUX::MEMCARD_Check(0, nullptr, nullptr), -5);
  EXPECT_FALSE(SdkPadScriptLoadText("0 card melted\n", error, sizeof error));
  // An offset after a state that takes none is refused, just like the unknown state above.
  EXPECT_FALSE(SdkPadScriptLoadText("0 card nocard 12\n", error, sizeof error));
}

TEST_F(MemCardTest, SerialNumberNamesTheCard) {
  SaveOld();
  unsigned long long a = 0, b = 0;
  EXPECT_EQ(JUX::MEMCARD_Load(0, &a), 0);
  EXPECT_EQ(JUX::MEMCARD_Load(0, &b), 0);
  EXPECT_NE(a, 0u);
  EXPECT_EQ(a, b);
  std::string other = root_ + "/other";
  SdkCardSetFolder(other.c_str());
  // The new folder has no save, yet the serial number must be filled in even though the load
  // fails.
  EXPECT_EQ(JUX::MEMCARD_Load(0, &b), -7);
  EXPECT_NE(a, b) << "another folder is another card";
}

TEST_F(MemCardTest, CardCallsAnswerOnlyWhileMounted) {
  CARDFileInfo info;
  EXPECT_EQ(CARDOpen(0, "ZORVANTA", &info), CARD_RESULT_NOCARD);
  EXPECT_EQ(CARDProbeEx(1, nullptr, nullptr), CARD_RESULT_NOCARD) << "slot B is empty";
  s32 mem = 0, sector = 0;
  EXPECT_EQ(CARDProbeEx(0, &mem, &sector), CARD_RESULT_READY);
  EXPECT_EQ(sector, 8192);
  // The card's five system blocks are added to the 59 free ones: 64 * 8192 bytes are 512 KB, or 4
  // megabits.
  EXPECT_EQ(mem, 4) << "a 59-block card has 4 megabits";
  ASSERT_EQ(CARDMount(0, MEMCARD_workArea, nullptr), CARD_RESULT_READY);
  ASSERT_EQ(CARDCreate(0, "FILE", 8192, &info), CARD_RESULT_READY);
  EXPECT_EQ(CARDCreate(0, "FILE", 8192, &info), CARD_RESULT_EXIST);
  EXPECT_EQ(CARDCreate(0, "ODD", 100, &info), CARD_RESULT_FATAL_ERROR) << "whole blocks only";
  std::vector<u8> buf(8192, 0xAB);
  // The file is a single block long, so offset 8192 is already its end. Writes go by whole
  // 8192-byte blocks, while the read below is content with 512 bytes.
  EXPECT_EQ(CARDWrite(&info, buf.data(), 8192, 8192), CARD_RESULT_LIMIT) << "past the end";
  EXPECT_EQ(CARDWrite(&info, buf.data(), 100, 0), CARD_RESULT_FATAL_ERROR);
  EXPECT_EQ(CARDWrite(&info, buf.data(), 8192, 0), CARD_RESULT_READY);
  std::vector<u8> back(512);
  EXPECT_EQ(CARDRead(&info, back.data(), 512, 512), CARD_RESULT_READY);
  EXPECT_EQ(back[0], 0xAB);
  s32 bytes = 0, files = 0;
  EXPECT_EQ(CARDFreeBlocks(0, &bytes, &files), CARD_RESULT_READY);
  EXPECT_EQ(bytes, 58 * 8192);
  EXPECT_EQ(files, 126);
  EXPECT_EQ(CARDDelete(0, "FILE"), CARD_RESULT_READY);
  // The file info was filled in before the deletion, and it must not go on reading a file that is
  // gone.
  EXPECT_EQ(CARDRead(&info, back.data(), 512, 0), CARD_RESULT_NOFILE);
  CARDUnmount(0);
}

TEST_F(MemCardTest, ASaveThatIsALinkIsReadThroughItAndReplacedBesideItsTarget) {
  SaveOld();
  // The save moves into another folder, with a link left in its place.
  const std::string synced = root_ + "/synced";
  ASSERT_EQ(mkdir(synced.c_str(), 0700), 0);
  const std::string target = synced + "/zorvanta-save.dat";
  ASSERT_EQ(rename(DataFile().c_str(), target.c_str()), 0);
  // A relative target is resolved from the folder that holds the link, so this path starts in the
  // card folder and not in the working directory.
  ASSERT_EQ(symlink("../synced/zorvanta-save.dat", DataFile().c_str()), 0);

  std::memset(MEMCARD_buffer, 0, kFileSize);
  ASSERT_EQ(JUX::MEMCARD_Load(0, nullptr), 0) << "the link is the save";
  EXPECT_TRUE(Holds(1));

  Fill(2);
  ASSERT_EQ(JUX::MEMCARD_Save(0, nullptr), 0);
  struct stat st;
  // lstat looks at the link itself. With stat, a save that had replaced the link by a regular file
  // could not be told from one that kept it.
  ASSERT_EQ(lstat(DataFile().c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode)) << "the link stays";
  std::memset(MEMCARD_buffer, 0, kFileSize);
  ASSERT_EQ(JUX::MEMCARD_Load(0, nullptr), 0);
  EXPECT_TRUE(Holds(2)) << "the target holds the new save";
  EXPECT_EQ(List(synced), (std::vector<std::string>{"zorvanta-save.dat"})) << "no temporary copy stays";
  std::vector<std::string> card = List(card_);
  std::sort(card.begin(), card.end());
  EXPECT_EQ(card, (std::vector<std::string>{"ZORVANTA.dat", "ZORVANTA.stat"}));
}

// A save that is a link to something other than a regular file makes the
// card one that cannot be used: nothing is read or written through it, the
// thing at its end stays as it was, and one line names the link.
TEST_F(MemCardTest, ASaveLinkedToWhatIsNoRegularFileLeavesItUntouched) {
  struct Case {
    const char* kind;
    std::function<std::string(const std::string&)> make;  // the link's target
    const char* said;
  };
  // The loop is a link that points to itself. The pipe has nobody at its other end, so code that
  // simply opened it could wait forever instead of failing.
  const Case cases[] = {
      {"a pipe", [](const std::string& d) { std::string t = d + "/pipe"; EXPECT_EQ(mkfifo(t.c_str(), 0600), 0); return t; },
       "it is not a regular file"},
      {"a device", [](const std::string&) { return std::string("/dev/null"); }, "it is not a regular file"},
      {"a folder", [](const std::string& d) { std::string t = d + "/folder"; EXPECT_EQ(mkdir(t.c_str(), 0700), 0); return t; },
       "it is not a regular file"},
      {"nothing", [](const std::string& d) { return d + "/missing.dat"; }, "No such file or directory"},
      {"a loop", [](const std::string& d) { std::string t = d + "/loop"; EXPECT_EQ(symlink(t.c_str(), t.c_str()), 0); return t; },
       "Too many levels of symbolic links"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    testsupport::RemoveTree(card_);
    // The link has the same path in each case, and the message is expected anew each time, so the
    // card is set up again from the start.
    SdkCardSetFolder(card_.c_str());
    const std::string elsewhere = root_ + "/elsewhere";
    testsupport::RemoveTree(elsewhere);
    ASSERT_EQ(mkdir(elsewhere.c_str(), 0700), 0);
    ASSERT_EQ(mkdir(card_.c_str(), 0700), 0);
    const std::string target = c.make(elsewhere);
    ASSERT_EQ(symlink(target.c_str(), DataFile().c_str()), 0);
    // For a missing target this is false, and the check further down then makes sure that the save
    // did not create it.
    struct stat before{};
    const bool existed = lstat(target.c_str(), &before) == 0;

    testing::internal::CaptureStderr();
    Fill(3);
    EXPECT_EQ(JUX::MEMCARD_Save(0, nullptr), -3);
    EXPECT_EQ(JUX::MEMCARD_Load(0, nullptr), -3);
    EXPECT_EQ(JUX::MEMCARD_Check(0, nullptr, nullptr), -3);
    const std::string said = testing::internal::GetCapturedStderr();
    const std::string line = "zorvel: memory card: cannot use the file behind the link " + DataFile() + ": " + c.said + "\n";
    // The captured text is compared whole, so three calls may print one line between them and
    // nothing else.
    EXPECT_EQ(said, line) << "said once, however often the card is asked";

    struct stat after{};
    EXPECT_EQ(lstat(target.c_str(), &after) == 0, existed);
    if (existed) {
      EXPECT_EQ(after.st_mode & S_IFMT, before.st_mode & S_IFMT) << "still what it was";
      // The same inode shows that the target was not swapped for a new object of the same kind.
      EXPECT_EQ(after.st_ino, before.st_ino);
    }
    struct stat link{};
    ASSERT_EQ(lstat(DataFile().c_str(), &link), 0);
    EXPECT_TRUE(S_ISLNK(link.st_mode)) << "the link stays";
    // The device lives outside this folder and a missing target leaves it empty, so both expect 0.
    // A pipe, a folder and a loop are each the one entry there.
    EXPECT_EQ(List(elsewhere).size(), existed && std::string(c.kind) != "a device" ? 1u : 0u) << "no copy left beside it";
    unlink(DataFile().c_str());
  }
}

// The first save on a card puts a whole file in place or none: between making
// the file and writing it, and when the first write is cut short, the card
// holds no save (the next boot finds "no save", not a damaged one).
TEST_F(MemCardTest, TheFirstSaveLeavesAWholeFileOrNone) {
  ASSERT_EQ(CARDMount(0, MEMCARD_workArea, nullptr), CARD_RESULT_READY);
  CARDFileInfo info;
  ASSERT_EQ(CARDCreate(0, "ZORVANTA", kFileSize, &info), CARD_RESULT_READY);
  EXPECT_EQ(List(card_), std::vector<std::string>{}) << "nothing on the host before the write";
  s32 bytes = 0, files = 0;
  EXPECT_EQ(CARDFreeBlocks(0, &bytes, &files), CARD_RESULT_READY);
  EXPECT_EQ(bytes, (59 - 7) * 8192) << "the made file holds its blocks";
  // The bytes start as 0xEE, so the zeros compared below must have come from the read.
  std::vector<u8> back(512, 0xEE);
  EXPECT_EQ(CARDRead(&info, back.data(), 512, 0), CARD_RESULT_READY);
  EXPECT_EQ(back, std::vector<u8>(512, 0)) << "a made file reads as zeros";
  CARDStat st;
  EXPECT_EQ(CARDGetStatus(0, info.fileNo, &st), CARD_RESULT_READY);
  EXPECT_EQ(st.length, static_cast<u32>(kFileSize));
  // Stopped here (a kill, a card pulled out): a new mount finds no file.
  CARDUnmount(0);
  EXPECT_EQ(JUX::MEMCARD_Load(0, nullptr), -7);

  // A first write cut short leaves no save either.
  Fill(4);
  SdkCardSetFault(SDK_CARD_PULLED_OUT, 30000);
  EXPECT_EQ(JUX::MEMCARD_Save(0, nullptr), -1);
  SdkCardSetFault(SDK_CARD_OK);
  EXPECT_EQ(JUX::MEMCARD_Load(0, nullptr), -7);
  EXPECT_EQ(List(card_), std::vector<std::string>{}) << "the half-written copy is cleared at the mount";

  // A whole first write is the save.
  ASSERT_EQ(JUX::MEMCARD_Save(0, nullptr), 0);
  std::memset(MEMCARD_buffer, 0, kFileSize);
  ASSERT_EQ(JUX::MEMCARD_Load(0, nullptr), 0);
  // The buffer was not filled again after the failed save and load, so this also shows that
  // neither of them disturbed the pattern.
  EXPECT_TRUE(Holds(4));
}

TEST_F(MemCardTest, AHostFileBiggerThanTheCardIsReadOnlyAsFarAsTheCard) {
  SaveOld();
  // Far past the card's 59 blocks, and past what a signed 32-bit length holds
  // (sparse: it takes no room on the disk).
  const long long huge = 3ll << 30;
  ASSERT_EQ(truncate(DataFile().c_str(), huge), 0);
  rusage before{};
  getrusage(RUSAGE_SELF, &before);
  ASSERT_EQ(CARDMount(0, MEMCARD_workArea, nullptr), CARD_RESULT_READY);
  CARDFileInfo info;
  ASSERT_EQ(CARDOpen(0, "ZORVANTA", &info), CARD_RESULT_READY);
  // The length is held down to the card's size, 59 * 8192 = 483328 bytes; the 3221225472 bytes on
  // the host would not fit a signed 32-bit length.
  EXPECT_EQ(info.length, 59 * 8192);
  std::vector<u8> part(512);
  EXPECT_EQ(CARDRead(&info, part.data(), 512, 0), CARD_RESULT_READY);
  EXPECT_EQ(part[5], static_cast<u8>(1 + 5 * 7)) << "the start of the file is read";
  std::vector<u8> block(8192, 0x5A);
  EXPECT_EQ(CARDWrite(&info, block.data(), 8192, 8192), CARD_RESULT_READY);
  CARDUnmount(0);
  rusage after{};
  getrusage(RUSAGE_SELF, &after);
  // ru_maxrss is the highest memory use so far and never falls, so the difference shows any new
  // peak. The limit is 64 MB, far below the 3 GB of the file.
  EXPECT_LT(after.ru_maxrss - before.ru_maxrss, 64 * 1024) << "kilobytes: the file was not read whole";
  struct stat st;
  ASSERT_EQ(stat(DataFile().c_str(), &st), 0);
  EXPECT_EQ(st.st_size, 59 * 8192) << "a write leaves the file as the card holds it";
}

}  // namespace
