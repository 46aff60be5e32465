// A disc image that cannot be read is refused whole when it is put in the
// drive: one sentence naming the image and its fault, the drive's read-error
// state, and nothing of it looked up or read.
#include <gtest/gtest.h>

#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "Sdk/dvd.h"
#include "Vorl3d/Vorl3d/Tunables.h"
#include "Vorl3d/GCNVorl3D/GCNFileIO.h"
#include "tests/archive/DiscFixture.h"
#include "tools/discimage/DiscImageWriter.h"

namespace {

using Image = std::vector<uint8_t>;

// Assembles the four bytes with the highest first, the order in which a disc header and its table
// store numbers, so the result does not depend on the host's byte order. The offset is not
// checked: the caller passes one that lies in the image.
uint32_t Big32(const Image& b, size_t at) {
  return uint32_t(b[at]) << 24 | uint32_t(b[at + 1]) << 16 | uint32_t(b[at + 2]) << 8 | b[at + 3];
}
void SetBig32(Image& b, size_t at, uint32_t v) {
  // The shift runs 24, 16, 8, 0 as i goes from 0 to 3, so the highest byte lands first, the mirror
  // of Big32.
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (24 - 8 * i));
}

// Where the header says the table is, and entry i's place in it.
size_t TableAt(const Image& b) { return Big32(b, 0x424); }
// Size in bytes of the whole table, that is the 12-byte entries and the names behind them.
uint32_t TableBytes(const Image& b) { return Big32(b, 0x428); }
// The root is entry 0, and its third word gives the number of entries with the root itself
// counted, so three files and one folder make 5.
uint32_t Count(const Image& b) { return Big32(b, TableAt(b) + 8); }
size_t EntryAt(const Image& b, int i) { return TableAt(b) + 12 * size_t(i); }
// The names fill what is left of the table after the entries. It trusts the count and the size in
// the image it is given, so take it before damaging either of them.
uint32_t NamesBytes(const Image& b) { return TableBytes(b) - 12 * Count(b); }

// Builds one good plain image that the tests copy and damage, each copy being written to the same
// path. The drive's root is shared by the process, so it is saved on the way in and put back on
// the way out.
class DamagedImageTest : public DiscTest {
 protected:
  void SetUp() override {
    DiscTest::SetUp();
    previous_ = SdkDvdGetRoot();
    where_ = testsupport::MakeTempFolder("damaged");
    path_ = where_ + "/disc.iso";
    start_ = Pattern(5000, 41);
    logo_ = Pattern(3000, 42);
    last_ = Pattern(100, 43);
    // Entries: 0 the root, 1 BStart.vrq, 2 movies, 3 movies/Logo.thp, 4 z.bin.
    good_ = discimage::PlainImage({{"BStart.vrq", &start_}, {"movies/Logo.thp", &logo_}, {"z.bin", &last_}});
    // The cases address entries by number; if the writer ordered or counted them otherwise, they
    // would damage the wrong ones.
    ASSERT_EQ(Count(good_), 5u);
  }
  void TearDown() override {
    // The root goes back before the folder is deleted, so the drive is not left pointing at a file
    // that is gone.
    SdkDvdSetRoot(previous_.c_str());
    testsupport::RemoveTree(where_);
    DiscTest::TearDown();
  }
  Image Compressed(const Image& plain) {
    Image out;
    std::string why;
    EXPECT_TRUE(discimage::CompressImage(plain, testsupport::kTestBlockSize, &out, &why)) << why;
    return out;
  }
  std::string previous_, where_, path_;
  std::vector<uint8_t> start_, logo_, last_;
  Image good_;
};

TEST_F(DamagedImageTest, EachFaultIsNamedAndNothingOfTheImageIsRead) {
  const Image& g = good_;
  const std::string disc = "the disc image " + path_;
  const std::string unreadable = disc + " cannot be read: ";
  const std::string size = std::to_string(g.size());
  // An entry's second word is, for a file, where its data starts on the disc. Both addresses are
  // read from the undamaged image, so the expected sentences follow whatever layout the writer
  // chose.
  const uint32_t logoAt = Big32(g, EntryAt(g, 3) + 4);
  const uint32_t lastAt = Big32(g, EntryAt(g, 4) + 4);
  const std::string table = std::to_string(TableBytes(g)) + " bytes at " + std::to_string(TableAt(g));
  // Each case makes its image on demand from the good one, and says holds the full sentence
  // expected. An empty says means the sentence depends on the finished image's size and is put
  // together in the loop.
  struct Case {
    const char* what;
    std::function<Image()> image;
    int state;
    std::string says;
  } cases[] = {
      {"cut short before its table", [&] { return Image(g.begin(), g.begin() + 0x1000); }, DVD_STATE_RETRY,
       unreadable + "its file system table (" + table + ") lies past the end of the disc (4096 bytes): the image is cut short"},
      {"cut short in its last file", [&] { return Image(g.begin(), g.end() - 50); }, DVD_STATE_RETRY,
       unreadable + "file entry 4 (\"z.bin\") lies past the end of the disc: 100 bytes at " + std::to_string(lastAt) +
           ", and the disc holds " + std::to_string(g.size() - 50) + ": the image is cut short"},
      {"cut short in its header", [&] { return Image(g.begin(), g.begin() + 256); }, DVD_STATE_RETRY,
       unreadable + "it is cut short: 256 bytes, less than the disc header's 1088"},
      {"a file past the end",
       [&] {
         Image b = g;
         // 4294963200 + 5000 is 4294968200, which in 32 bits wraps round to 904 and would seem to
         // lie on the disc. The case therefore needs a range check that cannot overflow.
         SetBig32(b, EntryAt(b, 1) + 4, 0xFFFFF000);
         return b;
       },
       DVD_STATE_RETRY,
       unreadable + "file entry 1 (\"BStart.vrq\") lies past the end of the disc: 5000 bytes at 4294963200, and the disc holds " +
           size + ": the image is cut short"},
      {"a length past the end",
       [&] {
         Image b = g;
         // The largest positive signed 32-bit length; the start stays valid, so the length alone
         // takes the file off the disc.
         SetBig32(b, EntryAt(b, 3) + 8, 0x7FFFFFFF);
         return b;
       },
       DVD_STATE_RETRY,
       unreadable + "file entry 3 (\"Logo.thp\") lies past the end of the disc: 2147483647 bytes at " + std::to_string(logoAt) +
           ", and the disc holds " + size + ": the image is cut short"},
      {"a name offset past the string table",
       [&] {
         Image b = g;
         // The first word packs the kind in its top byte and the name's offset in the other three.
         // A small offset leaves the top byte 0, so the entry is still a file and its name is the
         // one fault.
         SetBig32(b, EntryAt(b, 3), NamesBytes(b) + 5);  // kind 0: a file
         return b;
       },
       DVD_STATE_RETRY,
       unreadable + "entry 3's name starts at " + std::to_string(NamesBytes(g) + 5) + ", past the end of the string table (" +
           std::to_string(NamesBytes(g)) + " bytes)"},
      {"a name that runs off the string table",
       [&] {
         Image b = g;
         // The last name ends with the table's last byte, a zero. Overwriting it leaves that name
         // with no end inside the table, though its start is still valid.
         b[TableAt(b) + TableBytes(b) - 1] = 'x';  // the last name's end
         return b;
       },
       DVD_STATE_RETRY, unreadable + "entry 4's name runs past the end of the string table"},
      {"a directory whose next index loops back",
       [&] {
         Image b = g;
         // A directory's third word is the index of the first entry after its contents. For
         // movies, entry 2 holding entry 3, the right value is 4; with 1 a walk would go back to
         // entries it has passed and never finish.
         SetBig32(b, EntryAt(b, 2) + 8, 1);
         return b;
       },
       DVD_STATE_RETRY, unreadable + "directory entry 2 (\"movies\") says its contents end at entry 1, not after itself"},
      {"a directory that ends past its parent",
       [&] {
         Image b = g;
         // 99 is after the directory itself, so it passes the test of the case before, but the
         // root that holds it ends at 5.
         SetBig32(b, EntryAt(b, 2) + 8, 99);
         return b;
       },
       DVD_STATE_RETRY, unreadable + "directory entry 2 (\"movies\") says its contents end at entry 99, past its parent's end (5)"},
      {"a directory with another parent",
       [&] {
         Image b = g;
         // For a directory the second word is its parent's index, not a disc address. Here the
         // directory claims to be its own parent, where the root, entry 0, is the right one.
         SetBig32(b, EntryAt(b, 2) + 4, 2);
         return b;
       },
       DVD_STATE_RETRY, unreadable + "directory entry 2 (\"movies\") names entry 2 as its parent, but lies in entry 0"},
      {"more entries than the table has room for",
       [&] {
         Image b = g;
         // 65536 entries of 12 bytes would need 786432 bytes, far more than this small table has.
         // The claim has to be tested before the count is used to walk the entries or to find the
         // names.
         SetBig32(b, TableAt(b) + 8, 0x10000);
         return b;
       },
       DVD_STATE_RETRY,
       unreadable + "its file system table says it holds 65536 entries, but it has room for " +
           std::to_string(TableBytes(g) / 12)},
      {"an entry of no known kind",
       [&] {
         Image b = g;
         // The kind is the entry's first byte, so the name offset in the three bytes after it
         // stays valid.
         b[EntryAt(b, 1)] = 7;
         return b;
       },
       DVD_STATE_RETRY, unreadable + "entry 1 is of kind 7, neither a file (0) nor a directory (1)"},
      {"a table larger than any disc's",
       [&] {
         Image b = g;
         // Such a table would also run past the end of the image. The sentence expected is the one
         // about the size limit, so that test has to come before the one for a cut image.
         SetBig32(b, 0x428, 0x7FFFFFFF);
         return b;
       },
       DVD_STATE_RETRY, unreadable + "its file system table is 2147483647 bytes, more than a disc's table can be (4194304)"},
      {"a compressed image whose map points past the file",
       [&] {
         Image c = Compressed(g);
         // Taking off exactly one block leaves the header and map whole, so the fault shows only
         // when the stored blocks are added up against the file's size.
         c.resize(c.size() - testsupport::kTestBlockSize);
         return c;
       },
       DVD_STATE_RETRY, ""},
      {"a compressed image with a map byte of 2",
       [&] {
         Image c = Compressed(g);
         // The map starts at byte 8, after the four-byte mark and the four-byte block size, with
         // one byte for each block; 8 + 3 is thus block 3.
         c[8 + 3] = 2;
         return c;
       },
       DVD_STATE_RETRY, unreadable + "its CISO block map says 2 for block 3, where only 0 (absent) and 1 (stored) mean anything"},
      {"a compressed image with blocks of 0 bytes",
       [&] {
         Image c = Compressed(g);
         // Bytes 4 to 7 are the block size. Zero reads the same in either byte order, and no
         // position could be divided by it.
         c[4] = c[5] = c[6] = c[7] = 0;
         return c;
       },
       DVD_STATE_RETRY, unreadable + "its CISO header gives a block size of 0"},
      {"a text file", [] { return Image{'n', 'o', 't', ' ', 'a', ' ', 'd', 'i', 's', 'c', '\n'}; }, DVD_STATE_WRONG_DISK,
       disc + " is not a disc image of the console: its 11 bytes are too few for a disc header"},
      {"another kind of file", [] { return Pattern(5000, 44); }, DVD_STATE_WRONG_DISK,
       disc + " is not a disc image of the console: it does not start with a disc header"},
      {"an empty file", [] { return Image(); }, DVD_STATE_NO_DISK, disc + " is empty: no game disc is in"},
  };
  // The cases share one path, which the expected sentences quote. The file is written before the
  // root is set, so the state and the sentence that follow belong to this case's bytes.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Image bytes = c.image();
    ASSERT_TRUE(testsupport::WriteWholeFile(path_, bytes));
    SdkDvdSetRoot(path_.c_str());
    EXPECT_EQ(DVDGetDriveStatus(), c.state);
    std::string says = c.says;
    if (says.empty()) {
      // The map stores every block the plain image fills; the file lacks the last.
      const uint64_t stored = (bytes.size() + testsupport::kTestBlockSize - 0x8000) / testsupport::kTestBlockSize;
      // The file is the 0x8000-byte header and all stored blocks but one, so adding a block and
      // taking off the header gives the full count. With three blocks the cut file has 98304
      // bytes, and (98304 + 32768 - 32768) / 32768 is 3.
      says = unreadable + "its CISO block map stores " + std::to_string(stored) + " blocks of 32768 bytes, which run past the end of the file (" +
             std::to_string(bytes.size()) + " bytes, " + std::to_string(0x8000 + stored * testsupport::kTestBlockSize) + " needed)";
    }
    EXPECT_EQ(std::string(SdkDvdRootProblem()), says);
    // In most cases these two entries are themselves undamaged. They must still not be found,
    // because one fault refuses the whole image.
    EXPECT_EQ(DVDConvertPathToEntrynum("BStart.vrq"), -1);
    EXPECT_EQ(DVDConvertPathToEntrynum("movies/Logo.thp"), -1);
    // Headless, the start-up check says it once and the program stops.
    testing::internal::CaptureStderr();
    EXPECT_EQ(JUX::NGCCheckDiscAtStart(), 0);
    // Comparing the whole output, not searching in it, also proves that the sentence is printed
    // once and nothing else with it.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "zorvel: " + says + "\n");
  }

  // The good image, for comparison, is read.
  ASSERT_TRUE(testsupport::WriteWholeFile(path_, Compressed(g)));
  SdkDvdSetRoot(path_.c_str());
  // The same path and the same drive now accept a sound image, which shows that no refusal from
  // the loop lingers.
  EXPECT_EQ(DVDGetDriveStatus(), DVD_STATE_END);
  EXPECT_STREQ(SdkDvdRootProblem(), "");
  DVDFileInfo fi;
  // The letter case differs from the stored name on purpose: lookups ignore it.
  ASSERT_TRUE(DVDOpen("MOVIES/logo.THP", &fi));
  EXPECT_EQ(fi.length, 3000u);
  // logoAt was read from the plain image. A compressed image must report that address too, not the
  // place of the block in the compressed file.
  EXPECT_EQ(fi.startAddr, logoAt) << "where the file lies on the disc";
  DVDClose(&fi);
}

// The callback below captures nothing, so what it records and what it writes pass through these
// three. The test sets them before it installs the callback.
std::vector<int> gShown;
std::string gMendPath;
std::vector<uint8_t> gMended;

TEST_F(DamagedImageTest, TheReadErrorScreenShowsUntilTheImageIsMended) {
  Image cut(good_.begin(), good_.begin() + 0x1000);
  ASSERT_TRUE(testsupport::WriteWholeFile(path_, cut));
  SdkDvdSetRoot(path_.c_str());
  // The screen shows; the player then mends the image (another file in its place).
  gShown.clear();
  gMendPath = path_;
  gMended = good_;
  // Called in the middle of the status check. It notes the state it was given and then replaces
  // the file at the same path, with no new call to set the root, so the check itself has to look
  // at the image again.
  DiscErrorCallback = [](int state) {
    gShown.push_back(state);
    testsupport::WriteWholeFile(gMendPath, gMended);
  };
  EXPECT_EQ(JUX::NGCCheckDiscStatus(), DVD_STATE_END);
  // Cleared at once, since the callback would otherwise stay installed for later tests and write
  // to a folder that has been removed.
  DiscErrorCallback = nullptr;
  EXPECT_EQ(gShown, std::vector<int>{DVD_STATE_RETRY}) << "the drive's read-error screen, once";
  EXPECT_STREQ(SdkDvdRootProblem(), "");
  DVDFileInfo fi;
  ASSERT_TRUE(DVDOpen("z.bin", &fi)) << "the mended image is read";
  alignas(32) uint8_t buf[128];
  // Disc reads go in multiples of 32 bytes into a buffer aligned to 32, so a file of 100 bytes is
  // read as 128. The first 100 are compared; the rest is padding.
  EXPECT_EQ(DVDReadPrio(&fi, buf, 128, 0, 2), 128);
  EXPECT_EQ(std::vector<uint8_t>(buf, buf + 100), last_);
  DVDClose(&fi);
}

}  // namespace
