/*
 * Damages a good archive in one way at a time and checks at which stage it is refused: when it
 * opens, when a group's member index is read, or when a member is decoded. Each case edits a fresh
 * copy of the bytes, puts it on the disc under the same name, and opens it through the one library
 * handle, which is closed before the next case. Failures must come back as null or 0 and leave
 * undamaged groups usable. A last test covers the other setting, where bad data ends the program.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "Vrq/GCN/VrqDescriptors.h"
#include "tests/archive/DiscFixture.h"

namespace {

using vrq::Packing;
using Bytes = std::vector<uint8_t>;

uint32_t Get32(const Bytes& b, size_t at) {
  return (uint32_t(b[at]) << 24) | (uint32_t(b[at + 1]) << 16) | (uint32_t(b[at + 2]) << 8) | b[at + 3];
}
void Set32(Bytes& b, size_t at, uint32_t v) {
  b[at] = uint8_t(v >> 24);
  b[at + 1] = uint8_t(v >> 16);
  b[at + 2] = uint8_t(v >> 8);
  b[at + 3] = uint8_t(v);
}

// Group 0: a stored member and a compressed one, whose data ends the file (the
// groups are written in reverse order); group 1: a chunked stream member.
Bytes GoodArchive() {
  // Built anew for each case, so damage never adds up. With the groups reversed, the compressed
  // member's data is last in the file, and shortening or overwriting the tail hits that member
  // alone.
  vrq::Group g0, g1;
  g0.members = {MakeMember(3, Packing::Stored, Pattern(500, 2)), MakeMember(3, Packing::Compressed, Pattern(3000, 1))};
  g1.members = {MakeMember(11, Packing::Chunked, Pattern(100, 3))};
  vrq::Layout layout;
  layout.reverseGroups = true;
  Bytes b;
  EXPECT_TRUE(vrq::WriteArchive({g0, g1}, layout, &b));
  return b;
}

// A 16-byte header comes first, then 16 bytes for each group, so group 1's entry is at 32. Within
// an entry the cases use byte 3 for the number of members, the word at 4 for the block's size and
// the word at 8 for its offset.
size_t GroupEntry(int g) { return 16 + 16 * static_cast<size_t>(g); }
// Follows the group's offset as it stands in b, so work out a member's place before changing that
// offset. The word at 4 of a member's entry is its size, the word at 8 its data's offset in the
// file.
size_t MemberEntry(const Bytes& b, int g, int m) { return Get32(b, GroupEntry(g) + 8) + 16 * static_cast<size_t>(m); }

// The stage at which the damage must be noticed. It decides which calls the loop makes and what
// they have to return.
enum class Expect { OpenFails, IndexFails, MemberFails, ResidentMemberFails };

struct Case {
  const char* name;
  std::function<void(Bytes&)> spoil;
  Expect expect;
};

class MalformedTest : public DiscTest {
 protected:
  void TearDown() override {
    // An assertion that stops a test leaves the archive open; this closes it before the disc is
    // taken down.
    JUX::AlwaysCloseVORLLib(&lib_);
    DiscTest::TearDown();
  }
  JUX::VORLLib* lib_ = nullptr;
};

TEST_F(MalformedTest, EveryBadArchiveFailsCleanly) {
  const Case cases[] = {
      {"shorter than the header", [](Bytes& b) { b.resize(10); }, Expect::OpenFails},
      {"empty file", [](Bytes& b) { b.clear(); }, Expect::OpenFails},
      {"group index past the end", [](Bytes& b) {
         // A count byte of 0 means 256, whose index would need 16 + 256 * 16 = 4112 bytes. Holding
         // the file to 4000 at most puts the end of the index past the end of the file.
         b[11] = 0;  // 256 groups
         b.resize(std::min<size_t>(b.size(), 4000));
       }, Expect::OpenFails},
      // The group index is checked as the archive opens: a group's block must
      // lie after the index, hold its member index and end within the file.
      {"group block past the end", [](Bytes& b) { Set32(b, GroupEntry(0) + 8, uint32_t(b.size()) + 100); }, Expect::OpenFails},
      {"negative group offset", [](Bytes& b) { Set32(b, GroupEntry(0) + 8, 0x80000000u); }, Expect::OpenFails},
      {"member index across the end", [](Bytes& b) { Set32(b, GroupEntry(0) + 8, uint32_t(b.size()) - 8); }, Expect::OpenFails},
      {"more members than the file holds", [](Bytes& b) { b[GroupEntry(1) + 3] = 0; }, Expect::OpenFails},
      {"group index zeroed", [](Bytes& b) { std::fill(b.begin() + 16, b.begin() + 16 + 32, 0); }, Expect::OpenFails},
      {"255 groups", [](Bytes& b) {
         // Here the index does fit: it ends at 16 + 16 * 255 = 4096 and the file has at least 4160
         // bytes. What must be refused is the content of the entries that were never written as
         // such.
         b[11] = 255;
         b.resize(std::max<size_t>(b.size(), 16 + 16 * 255 + 64), 0);
       }, Expect::OpenFails},
      {"group block inside the index", [](Bytes& b) { Set32(b, GroupEntry(0) + 8, 20); }, Expect::OpenFails},
      {"group block smaller than its index", [](Bytes& b) { Set32(b, GroupEntry(0) + 4, 16); }, Expect::OpenFails},
      {"resident block past the end", [](Bytes& b) { Set32(b, GroupEntry(0) + 4, uint32_t(b.size())); }, Expect::OpenFails},
      {"cut inside the member data", [](Bytes& b) { b.resize(Get32(b, MemberEntry(b, 0, 1) + 8) + 200); }, Expect::OpenFails},
      // A group's member index is checked as it is read: each member's data
      // lies in its group's block.
      {"member data past the end", [](Bytes& b) { Set32(b, MemberEntry(b, 0, 1) + 8, uint32_t(b.size())); }, Expect::IndexFails},
      {"negative member offset", [](Bytes& b) { Set32(b, MemberEntry(b, 0, 1) + 8, 0xFFFFFFF0u); }, Expect::IndexFails},
      {"member before its block", [](Bytes& b) { Set32(b, MemberEntry(b, 0, 1) + 8, 4); }, Expect::IndexFails},
      {"stored size past the end", [](Bytes& b) {
         // Sets the stored flag and keeps the low 24 bits, which hold the type. A compressed
         // member's size is what it decodes to and says nothing about the file; a stored member's
         // size is its length in the file, so it can be refused from the index.
         Set32(b, MemberEntry(b, 0, 1), 0x08000000u | (Get32(b, MemberEntry(b, 0, 1)) & 0xFFFFFF));
         Set32(b, MemberEntry(b, 0, 1) + 4, 0x7FFFFFF0u);
       }, Expect::IndexFails},
      {"negative size", [](Bytes& b) { Set32(b, MemberEntry(b, 0, 1) + 4, 0xFFFFFF00u); }, Expect::IndexFails},
      {"decodes short of its size", [](Bytes& b) { Set32(b, MemberEntry(b, 0, 1) + 4, 3001); }, Expect::MemberFails},
      {"type past the table", [](Bytes& b) { b[MemberEntry(b, 0, 1) + 3] = 27; }, Expect::MemberFails},
      {"init entry past the table", [](Bytes& b) { b[MemberEntry(b, 0, 1) + 1] = 5; }, Expect::MemberFails},
      {"garbage instead of compressed data", [](Bytes& b) {
         // Overwrites from the start of member 1's data to the end of the file. The index stays
         // valid, so the damage shows only on decoding.
         for (size_t i = Get32(b, MemberEntry(b, 0, 1) + 8); i < b.size(); ++i) b[i] = uint8_t(i * 37);
       }, Expect::MemberFails},
      {"resident data ends inside the member", [](Bytes& b) {
         // The block ends 40 bytes into member 0's packed data: decoding must stop
         // at the end of the resident copy, not read past it.
         uint32_t off = Get32(b, MemberEntry(b, 0, 1) + 8);
         // The new size makes the block end 40 bytes into member 1's data. With a block at 100 and
         // data at 700 it is 700 + 40 - 100 = 640, which ends at 740. The data still starts inside
         // the block, so the index passes.
         Set32(b, GroupEntry(0) + 4, off + 40 - Get32(b, GroupEntry(0) + 8));
       }, Expect::ResidentMemberFails},
  };
  // At 0, data that does not decode makes the load return null, so the loop can go on to the next
  // case.
  JUX::gVORLStopOnBadData = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bytes b = GoodArchive();
    c.spoil(b);
    PutFile("Bad.vrq", b);
    int opened = JUX::OpenVORLLib(&lib_, BCommon_Procs, const_cast<char*>("Bad.vrq"));
    if (c.expect == Expect::OpenFails) {
      EXPECT_EQ(opened, 0);
      EXPECT_EQ(lib_, nullptr);
      // Closing is called even though the open failed and left the handle null, so that path is
      // run too.
      JUX::AlwaysCloseVORLLib(&lib_);
      continue;
    }
    ASSERT_EQ(opened, 1);
    switch (c.expect) {
      case Expect::IndexFails:
        // The damage is in member 1, yet member 0 must fail as well: a group's index is accepted
        // or refused as a whole.
        EXPECT_EQ(JUX::GetVORLMember(lib_, 0x0000), nullptr);
        EXPECT_EQ(JUX::GetVORLGroup(lib_, 0x0000, 2), 0);
        EXPECT_NE(JUX::GetVORLMember(lib_, 0x0100), nullptr) << "the other group is sound";
        break;
      case Expect::MemberFails:
        EXPECT_EQ(JUX::GetVORLMember(lib_, 0x0001), nullptr);
        EXPECT_EQ(JUX::GetVORLGroup(lib_, 0x0000, 2), 0);
        // Member 0 is sound and may have been loaded before member 1 failed. It must not stay
        // behind when the group load reports failure.
        EXPECT_EQ(JUX::MemberAddr(lib_, 0x0000), nullptr) << "the failed group load is undone";
        break;
      case Expect::ResidentMemberFails:
        // The group load itself succeeds, since the block is brought in without decoding its
        // members; the short data is met when member 1 is asked for.
        ASSERT_EQ(JUX::GetVORLGroup(lib_, 0x0000, 0x21), 1);
        EXPECT_EQ(JUX::GetVORLMember(lib_, 0x0001), nullptr);
        break;
      default:
        break;
    }
    // The rest of the archive still works where it is intact.
    if (c.expect == Expect::MemberFails || c.expect == Expect::ResidentMemberFails) {
      EXPECT_NE(JUX::GetVORLMember(lib_, 0x0100), nullptr);
    }
    // Closing must succeed after the failures too, which leaves the handle free for the next case.
    EXPECT_EQ(JUX::AlwaysCloseVORLLib(&lib_), 1);
  }
}

TEST_F(MalformedTest, DataThatDoesNotDecodeStopsTheGame) {
  Bytes b = GoodArchive();
  // The member decodes to 3000 bytes, so a declared 3001 is one more than the data can give.
  Set32(b, MemberEntry(b, 0, 1) + 4, 3001);
  PutFile("Bad.vrq", b);
  ASSERT_TRUE(JUX::OpenVORLLib(&lib_, BCommon_Procs, const_cast<char*>("Bad.vrq")));
  // The load runs in a child process, so the test program survives; the text is matched against
  // what the child writes to its error output.
  EXPECT_DEATH(JUX::GetVORLMember(lib_, 0x0001), "Bad.vrq: compressed data ends before its declared size");
}

}  // namespace
