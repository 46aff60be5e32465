/*
 * Tests the file object that gives one set of calls, open, read, seek and close, for plain disc
 * files and for members streamed out of an archive. Contents come from a seeded pattern, are put
 * on the disc, and are read back in pieces whose sizes do not line up with the object's buffer.
 * The fixture holds two file objects and one archive handle; a member stream reads through that
 * handle, so the files are closed before the archive. The whole set is repeated for each form a
 * disc can take.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Vorl3d/Vorl3d/JUXFile.h"
#include "Vrq/GCN/VrqDescriptors.h"
#include "tests/archive/DiscFixture.h"

namespace {

using vrq::Packing;

// Disc files and archive members read through the file object, on every form of the disc.
class JuxFileTest : public DiscFormTest {
 protected:
  // The streams are closed before the archive they may be reading from. lib_ is still null in the
  // tests that open no archive.
  void TearDown() override {
    file_.Close();
    other_.Close();
    JUX::AlwaysCloseVORLLib(&lib_);
    DiscFormTest::TearDown();
  }
  // Collects pieces until a read gives 0 or less, adding just the n bytes reported. A stream that
  // runs past its end or stops early therefore differs from the expected bytes in length.
  std::vector<uint8_t> ReadAll(JUX::JUXFILE& f, int piece) {
    std::vector<uint8_t> out;
    std::vector<uint8_t> buf(static_cast<size_t>(piece));
    int n;
    while ((n = f.Read(buf.data(), piece)) > 0) out.insert(out.end(), buf.begin(), buf.begin() + n);
    return out;
  }
  JUX::JUXFILE file_;
  JUX::JUXFILE other_;
  JUX::VORLLib* lib_ = nullptr;
};

// A request under the minimum becomes 4096, and others are rounded up to a multiple of 64: 5000
// lies between 78 * 64 = 4992 and 79 * 64 = 5056. The second half checks what each call returns on
// an object that is not open.
TEST_P(JuxFileTest, BufferSizesAreRaisedAndRounded) {
  EXPECT_EQ(JUX::JUXFILE(100).BufferSize, 4096);
  EXPECT_EQ(JUX::JUXFILE(5000).BufferSize, 5056);
  EXPECT_EQ(JUX::JUXFILE().BufferSize, 16384);
  EXPECT_FALSE(file_.IsOpen());
  EXPECT_EQ(file_.GetFileSize(), -1);
  EXPECT_EQ(file_.Read(nullptr, 5), 0);
  EXPECT_EQ(file_.Seek(0, 0), -1);
  EXPECT_EQ(file_.Write(const_cast<char*>("x"), 1), 0);
  EXPECT_EQ(file_.Open(const_cast<char*>("log.txt"), const_cast<char*>("w")), 0) << "no host file server";
}

TEST_P(JuxFileTest, DiscFileReadsToTheEndAndSeeks) {
  // The sizes cover an empty file, ones that fit in half of the default 16384-byte buffer, and
  // ones longer than the whole buffer. Pieces of 3001 bytes make reads straddle the halves: the
  // third runs from 6002 to 9003, across 8192.
  for (size_t size : {size_t(0), size_t(1), size_t(100), size_t(20000), size_t(70001)}) {
    SCOPED_TRACE(size);
    std::vector<uint8_t> data = Pattern(size, 11);
    PutFile("data\\file.bin", data);
    ASSERT_EQ(file_.Open(const_cast<char*>("data\\file.bin"), const_cast<char*>("r")), 1);
    // Backslashes in the name become slashes when the file is opened.
    EXPECT_STREQ(file_.FileName, "data/file.bin");
    EXPECT_EQ(file_.File, JUX::FILESTREAM_HANDLE);
    EXPECT_EQ(file_.GetFileSize(), static_cast<int>(size));
    EXPECT_EQ(ReadAll(file_, 3001), data) << "nothing past the end of the file";
    EXPECT_TRUE(file_.IsEOF());
    // At the end a read returns 0 before it touches the destination, so null does no harm here.
    EXPECT_EQ(file_.Read(nullptr, 1), 0);
    file_.Close();
  }

  std::vector<uint8_t> data = Pattern(20000, 12);
  PutFile("seek.bin", data);
  ASSERT_EQ(file_.Open(const_cast<char*>("seek.bin"), const_cast<char*>("r")), 1);
  uint8_t b[16];
  ASSERT_EQ(file_.Read(b, 16), 16);  // loads one half and reads the next ahead
  // Taken after the first read, when both halves have been asked for. From here to the comparison
  // below the count must stand still.
  int reads = SdkDvdReadCount();
  // 9000 lies in the second half, bytes 8192 to 16383. After 16 bytes are read the position is
  // 9016, so the next seek of -8990 gives 26, back in the first half.
  EXPECT_EQ(file_.Seek(9000, 0), 9000);
  ASSERT_EQ(file_.Read(b, 16), 16);
  EXPECT_EQ(std::memcmp(b, data.data() + 9000, 16), 0);
  EXPECT_EQ(file_.Seek(-8990, 1), 26);
  ASSERT_EQ(file_.Read(b, 16), 16);
  EXPECT_EQ(std::memcmp(b, data.data() + 26, 16), 0);
  EXPECT_EQ(SdkDvdReadCount(), reads) << "seeks inside the two halves move only the pointers";
  EXPECT_EQ(file_.Seek(100, 2), 19999) << "past the end lands on the last byte";
  EXPECT_EQ(file_.Seek(-50000, 1), 0) << "before the start lands on 0";
  // 0, 1 and 2 count from the start, the position and the end; another origin is refused with -1.
  EXPECT_EQ(file_.Seek(0, 7), -1);
  EXPECT_EQ(file_.Seek(15000, 0), 15000);
  EXPECT_EQ(ReadAll(file_, 777), std::vector<uint8_t>(data.begin() + 15000, data.end()));
}

TEST_P(JuxFileTest, DiscFileReadsAgainAfterAFailedRead) {
  std::vector<uint8_t> data = Pattern(60000, 13);
  PutFile("flaky.bin", data);
  ASSERT_EQ(file_.Open(const_cast<char*>("flaky.bin"), const_cast<char*>("r")), 1);
  // Faults are placed by read number, so the count is taken after the file is opened and just
  // before the first read of its data.
  int next = SdkDvdReadCount();
  SdkDvdScriptFault(next, SDK_DVD_FAULT_READ_ERROR, 1);      // the first half
  SdkDvdScriptFault(next + 2, SDK_DVD_FAULT_READ_ERROR, 1);  // a read ahead
  SdkDvdScriptFault(next + 4, SDK_DVD_FAULT_COVER_OPEN, 3);
  // The failures must not show to the reader: a half that was skipped, repeated or left stale
  // would change the bytes.
  EXPECT_EQ(ReadAll(file_, 1000), data);
}

TEST_P(JuxFileTest, MissingFileDoesNotOpen) {
  EXPECT_EQ(file_.Open(const_cast<char*>("absent.bin"), const_cast<char*>("r")), 0);
  EXPECT_FALSE(file_.IsOpen());
}

// Adds an archive in which the stream under test, 0x0103, is the last of group 1, behind three
// compressed members of very different sizes. An id has the group in its high byte and the member
// in its low byte.
class MemberFileTest : public JuxFileTest {
 protected:
  void SetUp() override {
    JuxFileTest::SetUp();
    big_ = Pattern(100000, 21);
    small_ = Pattern(3000, 22);
    vrq::Group g0, g1;
    g0.members = {MakeMember(11, Packing::Stored, small_)};
    g1.members = {MakeMember(3, Packing::Compressed, Pattern(500, 23)), MakeMember(3, Packing::Compressed, Pattern(50000, 24)),
                  MakeMember(3, Packing::Compressed, Pattern(10, 25)), MakeMember(11, Packing::Chunked, big_)};
    PutArchive("Members.vrq", {g0, g1});
    ASSERT_TRUE(JUX::OpenVORLLib(&lib_, BCommon_Procs, const_cast<char*>("Members.vrq")));
  }
  std::vector<uint8_t> big_, small_;
};

TEST_P(MemberFileTest, MemberStreamsReadWholeAndAreNamedByIdAndArchive) {
  // With a null buffer and size 0 the file object supplies its own buffer, here 32768 bytes.
  ASSERT_EQ(file_.Open(lib_, 0x0103, nullptr, 0), 1);
  EXPECT_STREQ(file_.FileName, "0x0103:Members.vrq");
  EXPECT_EQ(file_.File, JUX::FROMVORL_HANDLE);
  EXPECT_EQ(file_.BufferSize, 32768);
  EXPECT_EQ(file_.MemberFlags, 0x40u);
  // While a member is streamed its address is a fixed marker, not memory that can be read, so
  // callers have to compare with it before they use an address.
  EXPECT_EQ(JUX::MemberAddr(lib_, 0x0103), JUX::VORL_STREAM_ADDRESS);
  EXPECT_EQ(ReadAll(file_, 5000), big_);
  EXPECT_TRUE(file_.IsEOF());
  file_.Close();
  EXPECT_EQ(JUX::MemberAddr(lib_, 0x0103), nullptr) << "closing releases the member";

  // Static because other_ is still open when the test body returns and is closed in TearDown; the
  // buffer it was given has to live until then.
  static uint8_t own[8192];
  ASSERT_EQ(other_.Open(lib_, 0x0000, own, sizeof own), 1);
  EXPECT_EQ(other_.Buffer, own);
  EXPECT_EQ(ReadAll(other_, 100), small_);
}

TEST_P(MemberFileTest, SeekingBackRestartsTheMember) {
  ASSERT_EQ(file_.Open(lib_, 0x0103, nullptr, 0), 1);
  uint8_t b[64];
  ASSERT_EQ(file_.Read(b, 64), 64);
  // 70000 is beyond the 32768 bytes buffered, so the stream has to move on through the member;
  // going back to 40 then needs data that the buffer has already given up.
  EXPECT_EQ(file_.Seek(70000, 0), 70000);
  ASSERT_EQ(file_.Read(b, 64), 64);
  EXPECT_EQ(std::memcmp(b, big_.data() + 70000, 64), 0);
  EXPECT_EQ(file_.Seek(40, 0), 40);
  ASSERT_EQ(file_.Read(b, 64), 64);
  EXPECT_EQ(std::memcmp(b, big_.data() + 40, 64), 0);
  // As with disc files, the end means the last byte, so the read that follows gets 1 byte of the
  // 64 it asks for.
  EXPECT_EQ(file_.Seek(0, 2), 99999);
  EXPECT_EQ(file_.Read(b, 64), 1);
  EXPECT_EQ(b[0], big_.back());
  EXPECT_TRUE(file_.IsEOF());
}

TEST_P(MemberFileTest, OtherArchiveReadsInBetweenDoNotCorruptTheStream) {
  ASSERT_EQ(file_.Open(lib_, 0x0103, nullptr, 0), 1);
  std::vector<uint8_t> out(big_.size());
  int at = 0;
  // 100000 bytes in steps of 20000 take five rounds, so the ids run 0x0100, 0x0101, 0x0102,
  // 0x0100, 0x0101. Each load moves the shared archive's reading elsewhere between two reads of
  // the stream.
  for (int round = 0; at < static_cast<int>(out.size()); ++round) {
    at += file_.Read(out.data() + at, 20000);
    // Another member of the same archive is loaded between the reads.
    u16 id = static_cast<u16>(0x0100 + round % 3);
    ASSERT_NE(JUX::GetVORLMember(lib_, id), nullptr);
    JUX::FreeVORLMember(lib_, id);
  }
  EXPECT_EQ(out, big_);
}

INSTANTIATE_TEST_SUITE_P(Forms, JuxFileTest, testsupport::AllDiscForms(), testsupport::DiscFormName);
INSTANTIATE_TEST_SUITE_P(Forms, MemberFileTest, testsupport::AllDiscForms(), testsupport::DiscFormName);

}  // namespace
