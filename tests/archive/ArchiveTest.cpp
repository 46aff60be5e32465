/*
 * Writes small archives of known bytes to a test disc and checks what the library gives back for
 * them. The usual path is to open a library into lib_, load a group or a single member, read it by
 * address or as a stream, free the group and close. Ids hold the group in the high byte and the
 * member in the low byte. Members of type 11 are streams, read through JUXFILE rather than from
 * memory. The helpers share lib_, which TearDown closes by force before the disc fixture's own
 * teardown.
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

class ArchiveTest : public DiscTest {
 protected:
  void TearDown() override {
    JUX::AlwaysCloseVORLLib(&lib_);
    DiscTest::TearDown();
  }
  bool Open(const std::string& path) { return JUX::OpenVORLLib(&lib_, BCommon_Procs, const_cast<char*>(path.c_str())) != 0; }
  std::vector<uint8_t> Loaded(u16 id) {
    void* p = JUX::MemberAddr(lib_, id);
    s32 n = JUX::MemberSize(lib_, id);
    // VORL_STREAM_ADDRESS marks a stream and is not a place to copy from, so a stream comes back
    // empty, like a member that is not loaded.
    if (!p || p == JUX::VORL_STREAM_ADDRESS || n <= 0) return {};
    return std::vector<uint8_t>(static_cast<uint8_t*>(p), static_cast<uint8_t*>(p) + n);
  }
  std::vector<uint8_t> ReadStream(u16 id, int bufferSize = 0) {
    JUX::JUXFILE f;
    if (!f.Open(lib_, id, nullptr, bufferSize)) return {};
    std::vector<uint8_t> out(static_cast<size_t>(f.GetFileSize()));
    // Cut to the count really read, so a short read shows up as a difference in length.
    out.resize(static_cast<size_t>(f.Read(out.data(), static_cast<int>(out.size()))));
    return out;
  }
  JUX::VORLLib* lib_ = nullptr;
};

// Two groups of stored, compressed and chunked members of sizes that cross the
// read buffers, in every layout the writer offers.
std::vector<vrq::Group> MixedGroups() {
  vrq::Group g0, g1;
  g0.members.push_back(MakeMember(3, Packing::Stored, Pattern(3000, 1)));
  g0.members.push_back(MakeMember(4, Packing::Compressed, Pattern(200000, 2)));
  g0.members.push_back(MakeMember(11, Packing::Chunked, Pattern(100000, 3)));
  g0.members.push_back(MakeMember(11, Packing::Stored, Pattern(40000, 4)));
  g1.members.push_back(MakeMember(0, Packing::Compressed, Pattern(1, 5)));
  g1.members.push_back(MakeMember(7, Packing::Stored, Pattern(70001, 6)));
  g1.members.push_back(MakeMember(11, Packing::Chunked, Pattern(5000, 7)));
  return {g0, g1};
}

TEST_F(ArchiveTest, MembersReadBackByteForByteInEveryLayout) {
  const std::vector<vrq::Group> groups = MixedGroups();
  vrq::Layout aligned;
  aligned.groupAlign = 2048;
  aligned.memberAlign = 32;
  vrq::Layout reversed;
  reversed.reverseGroups = true;
  // Steps of 3 can put members at offsets that are not multiples of 4.
  reversed.memberAlign = 3;
  for (const vrq::Layout& layout : {vrq::Layout{}, aligned, reversed}) {
    // 2 and 4 load the members along with the group. 0x21 keeps only the packed data, so the loop
    // asks for each member itself.
    for (s16 how : {2, 0x21, 4}) {
      ASSERT_TRUE(Open(PutArchive("Mixed.vrq", groups, layout)));
      for (int g = 0; g < 2; ++g) {
        u16 gid = static_cast<u16>(g << 8);
        ASSERT_EQ(JUX::GetVORLGroup(lib_, gid, how), 1);
        for (size_t m = 0; m < groups[g].members.size(); ++m) {
          const vrq::Member& want = groups[g].members[m];
          u16 id = static_cast<u16>(gid | m);
          if (how == 0x21) JUX::GetVORLMember(lib_, id);
          if (want.type == 11) {
            EXPECT_EQ(JUX::MemberAddr(lib_, id), JUX::VORL_STREAM_ADDRESS);
            EXPECT_EQ(ReadStream(id), want.data) << "stream " << id;
          } else {
            EXPECT_EQ(Loaded(id), want.data) << "member " << id << " how " << how;
          }
        }
        // Freeing with 2 releases every member; 0x21 drops only the packed data.
        EXPECT_EQ(JUX::FreeVORLGroup(lib_, gid, how == 0x21 ? 0x21 : 2), how == 0x21 ? 0 : 1);
        // The call above returned 0 because the unpacked members are still held; a second one with
        // 2 lets them go.
        if (how == 0x21) {
          EXPECT_EQ(JUX::FreeVORLGroup(lib_, gid, 2), 1);
        }
        EXPECT_EQ(JUX::GroupAddr(lib_, gid), nullptr) << "index freed once nothing is loaded";
      }
      JUX::CloseVORLLib(&lib_);
      EXPECT_EQ(lib_, nullptr);
    }
  }
}

TEST_F(ArchiveTest, ResidentGroupUnpacksWithoutTheDisc) {
  ASSERT_TRUE(Open(PutArchive("Mixed.vrq", MixedGroups())));
  ASSERT_EQ(JUX::GetVORLGroup(lib_, 0x0000, 0x21), 1);
  // Counted after the group is in memory, so that unpacking a member and reading a stream have to
  // manage without a further read.
  int reads = SdkDvdReadCount();
  ASSERT_NE(JUX::GetVORLMember(lib_, 0x0001), nullptr);
  EXPECT_EQ(Loaded(0x0001), MixedGroups()[0].members[1].data);
  EXPECT_EQ(ReadStream(0x0002), MixedGroups()[0].members[2].data);
  EXPECT_EQ(SdkDvdReadCount(), reads);
}

TEST_F(ArchiveTest, OpenCountsUsesAndCloseFreesOnTheLast) {
  std::string path = PutArchive("Counted.vrq", MixedGroups());
  ASSERT_TRUE(Open(path));
  JUX::VORLLib* first = lib_;
  int reads = SdkDvdReadCount();
  ASSERT_TRUE(Open(path));
  ASSERT_TRUE(Open(path));
  EXPECT_EQ(lib_, first);
  // UseCount holds the opens beyond the first: three opens give 2. Two closes then leave the
  // library in place and the third empties the slot.
  EXPECT_EQ(lib_->UseCount, 2);
  EXPECT_EQ(SdkDvdReadCount(), reads) << "a second open touches no disc";
  EXPECT_EQ(JUX::CloseVORLLib(&lib_), 1);
  EXPECT_EQ(JUX::CloseVORLLib(&lib_), 1);
  EXPECT_EQ(lib_, first);
  EXPECT_EQ(JUX::CloseVORLLib(&lib_), 1);
  EXPECT_EQ(lib_, nullptr);
  EXPECT_EQ(JUX::CloseVORLLib(&lib_), 1) << "an empty slot closes too";

  ASSERT_TRUE(Open(path));
  ASSERT_TRUE(Open(path));
  EXPECT_EQ(JUX::AlwaysCloseVORLLib(&lib_), 1);
  EXPECT_EQ(lib_, nullptr);
}

TEST_F(ArchiveTest, FullCountsAndMemberEdgeCases) {
  // 256 groups (group byte 0) and a group of 256 members (member byte 0).
  std::vector<vrq::Group> groups(256);
  for (int g = 0; g < 256; ++g) groups[g].members.push_back(MakeMember(1, Packing::Compressed, {uint8_t(g), 1, 2}));
  // Starts at 1 because group 255 already has its member 0, which makes 256 in all.
  for (int m = 1; m < 256; ++m) groups[255].members.push_back(MakeMember(1, Packing::Stored, {uint8_t(m)}));
  groups[1].members.push_back(MakeMember(2, Packing::Stored, {}));  // size 0
  // Replaces the member given above with three streams, one of each packing; only the compressed
  // one is refused below.
  groups[2].members = {MakeMember(11, Packing::Compressed, Pattern(100, 1)),
                       MakeMember(11, Packing::Stored, Pattern(100, 2)),
                       MakeMember(11, Packing::Chunked, Pattern(100, 3))};
  ASSERT_TRUE(Open(PutArchive("Full.vrq", groups)));
  // The count is kept in a byte, where 256 wraps to 0; GetAllIndexes still finds 256.
  EXPECT_EQ(lib_->NGroups, 0);
  EXPECT_EQ(JUX::GetAllIndexes(lib_), 256);
  EXPECT_EQ(JUX::NumGroupMembers(lib_, 0xFF00), 256);
  EXPECT_EQ(Loaded(0xFF00), std::vector<uint8_t>{}) << "nothing loaded by an index look-up";
  ASSERT_EQ(JUX::GetVORLGroup(lib_, 0xFF00, 2), 1);
  EXPECT_EQ(Loaded(0xFFFF), std::vector<uint8_t>{255});
  EXPECT_EQ(Loaded(0xFF00), (std::vector<uint8_t>{255, 1, 2}));

  EXPECT_EQ(JUX::GetVORLMember(lib_, 0x0001), nullptr) << "member byte past the count";
  // Member 0 of this group has data, but the empty member 1 fails the whole load.
  EXPECT_EQ(JUX::GetVORLGroup(lib_, 0x0100, 2), 0) << "a member of size 0 never loads";
  EXPECT_EQ(JUX::MemberAddr(lib_, 0x0100), nullptr) << "the failed group load is undone";

  EXPECT_EQ(JUX::GetVORLMember(lib_, 0x0200), nullptr) << "compressed stream member without 0x40";
  EXPECT_EQ(JUX::GetVORLMember(lib_, 0x0201), JUX::VORL_STREAM_ADDRESS);
  EXPECT_EQ(JUX::GetVORLMember(lib_, 0x0202), JUX::VORL_STREAM_ADDRESS);
  JUX::JUXFILE f;
  EXPECT_EQ(f.Open(lib_, 0x0200, nullptr, 0), 0);
  EXPECT_FALSE(f.IsOpen());

  EXPECT_EQ(JUX::GetVORLMember(nullptr, 0), nullptr);
  EXPECT_EQ(JUX::MemberAddr(nullptr, 0), nullptr);
  EXPECT_EQ(JUX::NumGroupMembers(nullptr, 0), 0);
  EXPECT_EQ(JUX::GetAllIndexes(nullptr), 0);
}

TEST_F(ArchiveTest, MissingArchiveLeavesTheSlotEmpty) {
  EXPECT_FALSE(Open("Nowhere.vrq"));
  EXPECT_EQ(lib_, nullptr);
}

TEST_F(ArchiveTest, InDataPointersResolveAgainstLoadedMembers) {
  // Member 0 holds three pointers: into member 1 at 4, the null pointer, and into
  // member 1 of group 1 (not loaded: stays pending and resolves after its load).
  auto word = [](uint32_t w) { return std::vector<uint8_t>{uint8_t(w >> 24), uint8_t(w >> 16), uint8_t(w >> 8), uint8_t(w)}; };
  std::vector<uint8_t> ptrs;
  // The high half is the member id, the low half the offset: 0x00010004 is member 1 of group 0 at
  // 4, and 0x01000002 is id 0x0100, the first member of group 1, at 2. 0xFFFFFFFF is the null
  // pointer.
  for (uint32_t w : {0x00010004u, 0xFFFFFFFFu, 0x01000002u}) {
    std::vector<uint8_t> b = word(w);
    ptrs.insert(ptrs.end(), b.begin(), b.end());
  }
  vrq::Group g0, g1;
  g0.members = {MakeMember(8, Packing::Stored, ptrs), MakeMember(1, Packing::Stored, Pattern(16, 1))};
  // A count, two slots, then the strings; the last lacks its terminator.
  std::vector<uint8_t> strings = {0, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 'a', 'b', 0, 'c', 'd'};
  g1.members = {MakeMember(1, Packing::Compressed, Pattern(16, 2)), MakeMember(9, Packing::Compressed, strings)};
  static JUX::VORLProc init[27], term[27];
  // Defaults for the whole table, indexed by member type; 8 and 9 then get the procedures for the
  // pointer and string members built above.
  for (int t = 0; t < 27; ++t) {
    init[t] = JUX::InitDefault;
    term[t] = JUX::TermDefault;
  }
  init[8] = JUX::InitPtr;
  init[9] = JUX::InitVarStrings;
  static JUX::VORLProc none[1] = {nullptr};
  static JUX::VORLProc* procs[7] = {init, term, none, none, none, none, nullptr};
  PutArchive("Ptr.vrq", {g0, g1});
  ASSERT_TRUE(JUX::OpenVORLLib(&lib_, procs, const_cast<char*>("Ptr.vrq")));
  // Loaded ahead of member 0, so that its address is known when the first pointer is resolved.
  ASSERT_NE(JUX::GetVORLMember(lib_, 0x0001), nullptr);
  ASSERT_NE(JUX::GetVORLMember(lib_, 0x0000), nullptr);
  uintptr_t* slots = static_cast<uintptr_t*>(JUX::MemberAddr(lib_, 0x0000));
  EXPECT_EQ(slots[0], reinterpret_cast<uintptr_t>(JUX::MemberAddr(lib_, 0x0001)) + 4);
  EXPECT_EQ(slots[1], 0u);
  EXPECT_EQ(slots[2], 0u) << "the unresolved word is cleared by the resolve pass after the load";
  // Member 1 is 16 bytes long, so 0x10 is the first offset past it.
  EXPECT_EQ(JUX::MemberAddrOffset(lib_, 0x00010010u), nullptr) << "offset past the member";
  EXPECT_EQ(JUX::MemberAddrOffset(lib_, 0x01000000u), nullptr) << "target not loaded";

  char** text = static_cast<char**>(JUX::GetVORLMember(lib_, 0x0101));
  ASSERT_NE(text, nullptr);
  EXPECT_STREQ(text[0], "ab");
  EXPECT_STREQ(text[1], "cd");
  // The data gives a count of 3 but holds only two strings, so the third slot has nothing to point
  // at.
  EXPECT_EQ(text[2], nullptr) << "the scan stops at the end of the data";
}

}  // namespace
