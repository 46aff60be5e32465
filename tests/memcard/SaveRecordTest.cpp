// The save record's file form: where every field lies, its byte order, the
// checksum, and the checks a record from the card must pass.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "BoardLib/BoardMem.h"
#include "CommonLib/CL_Memcard_GCN.h"

namespace {

// Reads four bytes from at with no bounds check, so at + 3 must lie inside b. The casts come
// before the shifts because a byte of 0x80 or more shifted by 24 would overflow an int.
uint32_t BE(const std::vector<uint8_t>& b, size_t at) {
  return (uint32_t(b[at]) << 24) | (uint32_t(b[at + 1]) << 16) | (uint32_t(b[at + 2]) << 8) | b[at + 3];
}
// Gives the float's stored bits, so a value in the file is compared exactly and not within a
// tolerance.
uint32_t Bits(float f) {
  uint32_t v;
  std::memcpy(&v, &f, 4);
  return v;
}

// Adler-32 written out here, independent of the engine's.
uint32_t Adler(const uint8_t* p, size_t n) {
  // With no bytes the result is 1. A single byte 0x61 makes a = 98 and b = 98, giving 0x00620062.
  // Reducing at each step keeps both sums below 65521, so they fit the two 16-bit halves.
  uint32_t a = 1, b = 0;
  for (size_t i = 0; i < n; ++i) {
    a = (a + p[i]) % 65521;
    b = (b + a) % 65521;
  }
  return b << 16 | a;
}

// A recorded board game on deck 2 (16 x 32) with distinct values everywhere.
void FillBoard(BOARDMEM& m) {
  // The values must stay inside the ranges SaveGame_Validate allows, because later tests start
  // from a valid record and break one field at a time.
  m.NumBoardRows = 16;
  m.NumBoardCols = 32;
  m.CurDeck = 2;
  m.CurDudeNum = 3;
  for (int r = 0; r < BOARDMEM_MAXROWS; ++r)
    for (int c = 0; c < BOARDMEM_MAXCOLS; ++c) {
      // The loops cover the full 18 x 40 array and not just the deck, so the squares outside it
      // get known values for the offset and round-trip tests as well.
      BOARDSQUAREDATA& q = m.BoardSquareData[r][c];
      q.Type = (r + c) % 9;
      q.Value = r * 10 + c;
      q.IconColor = (r + c) % 3;
      // For square [2][5] these six come to 2, 0x11, 10, 1, 12 and 25, the numbers the offset test
      // spells out.
      q.DoorInfo = {c % 3, 0x11, (r * c) % 30, c % 4, (r + 2 * c) % 30, 25 * (c % 4)};  // a player opened it
      q.BoardTileModelIndex = c % 13;
      q.BoardTileModelRotation = 1.5707964f * (r % 4);
      q.BoardTileIndex = (r * 3 + c) % 18;  // a layout cell, -1 to 17
    }
  for (int s = 0; s < 6; ++s) {
    // The directions are single bits, 1, 2, 4 and 8. Each of the three arrays starts one step
    // further on, so slot 0 holds 1, 2 and 4 and a mix-up between them shows.
    m.CurDudeDirection[s] = 1 << (s % 4);
    m.PrevDudeDirection[s] = 1 << ((s + 1) % 4);
    m.CurCursorDirection[s] = 1 << ((s + 2) % 4);
    m.CurCameraQuadrant[s] = 2;
    m.NextCameraQuadrant[s] = 4;
    m.CurDudeCoords[s] = {s + 1, 2 * s + 3};
    m.DudeEffect[s] = s == 1;
    m.LastDudeWhoTaggedMe[s] = s - 1;
    m.DudeUnspawnTurnsLeft[s] = s - 2;
    m.DudeHalfMove[s] = s & 1;
    m.DudeRollAgain[s] = (s + 1) & 1;
    m.DudeLoseTurn[s] = s % 3;
    m.LongestMove[s] = 7 + s;
    m.DudeImmune[s] = s == 2;
    m.DudeNVision[s] = s == 0;
    m.CharIndexes[s] = s < 4 ? s : 6 + s;
    m.IsHuman[s] = s < 2;
  }
  m.CurCurseOwner = 2;
  m.CurFormulaOwner = -1;
  m.NPCNumPortholes = 3;
  // The first three entries match the count of 3 set above; the rest of the array stays 0.
  for (int i = 0; i < 12; ++i) m.NPCPortholesOwned[i] = i < 3 ? 40 + i : 0;
  m.LostAndFoundCredits = 345;
  for (int i = 0; i < 30; ++i) m.LostAndFoundFavors[i] = i < 4 ? i % 3 : -1;
  for (int i = 0; i < 9; ++i) m.bcPenguin[i] = {i + 2, i + 4};
  for (int i = 0; i < 16; ++i) {
    m.DangerCoords[i][0] = {i % 16, i};
    // The first eight entries have a second square, and the others use {-1, -1} for none, so both
    // forms are written.
    m.DangerCoords[i][1] = i < 8 ? BOARDCOORDS{i % 16, i + 1} : BOARDCOORDS{-1, -1};
  }
  for (int i = 0; i < 16; ++i) {
    CL_DUDEINVENTORY& inv = m.DudeInventory[i];
    // Inventory i has its first i slots filled and -1 in the rest: number 5 holds colours in slots
    // 0 to 4, and slot 4 is 4 % 3 = 1.
    for (int t = 0; t < 30; ++t) inv.TrinketColor[t] = t < i ? t % 3 : -1;
    inv.NumTrinkets[0] = inv.NumTrinkets[1] = inv.NumTrinkets[2] = 0;
    inv.NumCredits = 100 + i;
  }
  std::strcpy(m.PlayerNames[0], "ANNA");
  // Eight letters and the terminator fill the nine bytes exactly, while name 3 below is empty, so
  // both extremes are covered.
  std::strcpy(m.PlayerNames[1], "BOBBYJOE");
  std::strcpy(m.PlayerNames[2], "C");
  std::strcpy(m.PlayerNames[3], "");
  m.IsReadyToRestore = 1;
}

std::unique_ptr<ZORVEL_SAVEGAME> Sample() {
  auto s = std::make_unique<ZORVEL_SAVEGAME>();
  // Wipes what the constructors set, so the bytes after each name and the checksum start as zero.
  // FillBoard then has to set the board fields again, CurDudeNum among them.
  std::memset(static_cast<void*>(s.get()), 0, sizeof *s);
  s->version = SAVEGAME_VERSION;
  ZORVEL_GAMEDATA& g = s->theGame;
  g.StreamVolume = 0.625f;
  g.ResidentVolume = 0.25f;
  g.VoiceVolume = 1.0f;
  g.IsStereo = 1;
  g.Vibration = 1;
  g.AISpeed = 2.0f;
  for (int mg = 0; mg < 30; ++mg)
    for (int e = 0; e < 8; ++e) {
      CL_HIGHSCORE& h = g.CL_HighScores[mg].CL_HighScore[e];
      // Scores fall from entry to entry and differ between tables: minigame 7, entry 5 gets 7000 +
      // 100 - 5 = 7095.
      h.Score = 1000 * mg + 100 - e;
      h.CharIx = static_cast<CHARIX>((mg + e) % 6);
      std::snprintf(h.PlayerName, sizeof h.PlayerName, "P%02d%d", mg, e);
    }
  for (int mg = 0; mg < 30; ++mg) g.MGPrices[mg] = mg % 7;
  for (int i = 0; i < 20; ++i) {
    g.Zorvelisms[i] = i % 2;
    g.ZorvelismsViewed[i] = i % 3 == 0;
  }
  FillBoard(g.BoardMem);
  return s;
}

std::vector<uint8_t> Bytes(const ZORVEL_SAVEGAME& s) {
  // The buffer starts as 0xEE, so a padding byte that SaveGame_Write left untouched would be seen
  // and not pass as zero.
  std::vector<uint8_t> b(SAVEGAME_FILESIZE, 0xEE);
  SaveGame_Write(s, b.data());
  return b;
}

constexpr size_t kGame = SAVEGAME_OFS_GAMEDATA;
constexpr size_t kBoard = kGame + GAMEDATA_OFS_BOARDMEM;

// The offsets are written as plain numbers, so a field that moves fails here even when writer and
// reader still agree. A failure means that files already on a card no longer fit.
TEST(SaveRecord, FieldsLieBigEndianAtTheirOffsets) {
  auto s = Sample();
  s->checksum = 0x1234abcdLL;
  std::vector<uint8_t> b = Bytes(*s);

  EXPECT_EQ(BE(b, 0), 32u);
  EXPECT_EQ(BE(b, 4), 0u) << "padding";
  EXPECT_EQ(BE(b, 8), 0u) << "checksum high word";
  EXPECT_EQ(BE(b, 12), 0x1234abcdu);
  EXPECT_EQ(b[12], 0x12);  // most significant byte first

  EXPECT_EQ(BE(b, kGame + 0), Bits(0.625f));
  EXPECT_EQ(BE(b, kGame + 4), Bits(0.25f));
  EXPECT_EQ(BE(b, kGame + 8), Bits(1.0f));
  EXPECT_EQ(BE(b, kGame + 12), 1u);
  EXPECT_EQ(BE(b, kGame + 16), 1u);
  EXPECT_EQ(BE(b, kGame + 20), Bits(2.0f));

  // Minigame 7, entry 5: 20 bytes at 24 + (7 * 8 + 5) * 20.
  size_t hs = kGame + 24 + (7 * 8 + 5) * 20;
  EXPECT_EQ(BE(b, hs), 7095u);
  EXPECT_EQ(BE(b, hs + 4), 0u);  // (7 + 5) % 6
  EXPECT_EQ(std::memcmp(&b[hs + 8], "P075\0\0\0\0\0", 9), 0) << "the name, zero after its terminator";
  EXPECT_EQ(b[hs + 17] | b[hs + 18] | b[hs + 19], 0) << "padding";

  // The tables follow one another: 24 + 30 * 8 * 20 is 4824 for the prices, 30 words later is 4944
  // for the unlock flags, and 20 words later is 5024 for the viewed flags.
  EXPECT_EQ(BE(b, kGame + 4824 + 4 * 13), 6u);
  EXPECT_EQ(BE(b, kGame + 4944 + 4 * 19), 1u);
  EXPECT_EQ(BE(b, kGame + 5024 + 4 * 18), 1u);

  // Square [2][5]: 48 bytes at (2 * 40 + 5) * 48.
  size_t sq = kBoard + (2 * 40 + 5) * 48;
  // q is needed for the rotation alone, whose bits are awkward to write out; the other eleven
  // words are given as numbers.
  const BOARDSQUAREDATA& q = s->theGame.BoardMem.BoardSquareData[2][5];
  const uint32_t want[12] = {7, 25, 1, 2, 0x11, 10, 1, 12, 25, 5, Bits(q.BoardTileModelRotation), 11};
  for (int i = 0; i < 12; ++i) EXPECT_EQ(BE(b, sq + 4 * i), want[i]) << "square word " << i;
  EXPECT_EQ(BE(b, kBoard + (17 * 40 + 39) * 48 + 44), (17u * 3 + 39) % 18) << "the last square";

  // 18 * 40 squares of 48 bytes are 34560, or 0x8700, so the single values start right after the
  // last square.
  EXPECT_EQ(BE(b, kBoard + 0x8700), 16u);
  EXPECT_EQ(BE(b, kBoard + 0x8704), 32u);
  EXPECT_EQ(BE(b, kBoard + 0x8708), 2u);
  EXPECT_EQ(BE(b, kBoard + 0x870C), 3u);
  // A per-player array is six words, 0x18 bytes, which gives the steps 0x8710, 0x8728 and 0x8740.
  // Coordinates take two words each, so that array runs 0x30 bytes, from 0x8788 to 0x87B8.
  EXPECT_EQ(BE(b, kBoard + 0x8710 + 4 * 3), 8u);   // CurDudeDirection[3]
  EXPECT_EQ(BE(b, kBoard + 0x8728), 2u);           // PrevDudeDirection[0]
  EXPECT_EQ(BE(b, kBoard + 0x8740), 4u);           // CurCursorDirection[0]
  EXPECT_EQ(BE(b, kBoard + 0x8758), 2u);
  EXPECT_EQ(BE(b, kBoard + 0x8770), 4u);
  EXPECT_EQ(BE(b, kBoard + 0x8788 + 8 * 4), 5u);   // CurDudeCoords[4].Row
  EXPECT_EQ(BE(b, kBoard + 0x878C + 8 * 4), 11u);  // .Col
  EXPECT_EQ(BE(b, kBoard + 0x87B8 + 4), 1u);       // DudeEffect[1]
  EXPECT_EQ(BE(b, kBoard + 0x87D0), 0xFFFFFFFFu);  // LastDudeWhoTaggedMe[0] = -1
  EXPECT_EQ(BE(b, kBoard + 0x87E8 + 4 * 5), 3u);
  EXPECT_EQ(BE(b, kBoard + 0x8800 + 4), 1u);
  EXPECT_EQ(BE(b, kBoard + 0x8818), 1u);
  EXPECT_EQ(BE(b, kBoard + 0x8830 + 8), 2u);
  EXPECT_EQ(BE(b, kBoard + 0x8848 + 20), 12u);
  EXPECT_EQ(BE(b, kBoard + 0x8860 + 8), 1u);
  EXPECT_EQ(BE(b, kBoard + 0x8878), 1u);
  EXPECT_EQ(BE(b, kBoard + 0x8890), 2u);
  EXPECT_EQ(BE(b, kBoard + 0x8894), 0xFFFFFFFFu);
  EXPECT_EQ(BE(b, kBoard + 0x8898 + 8), 42u);
  EXPECT_EQ(BE(b, kBoard + 0x88C8), 3u);
  EXPECT_EQ(BE(b, kBoard + 0x88CC), 345u);
  EXPECT_EQ(BE(b, kBoard + 0x88D0 + 4 * 29), 0xFFFFFFFFu);
  EXPECT_EQ(BE(b, kBoard + 0x8948 + 8 * 8), 10u);  // bcPenguin[8].Row
  EXPECT_EQ(BE(b, kBoard + 0x8990 + 16 * 3 + 8 + 4), 4u);  // DangerCoords[3][1].Col
  // An inventory is 30 colour words, 3 count words and the credits, 34 words or 136 bytes, which
  // puts the credits at 33 * 4 = 132.
  EXPECT_EQ(BE(b, kBoard + 0x8A90 + 136 * 5 + 4 * 4), 1u);   // inventory 5, favour slot 4
  EXPECT_EQ(BE(b, kBoard + 0x8A90 + 136 * 5 + 132), 105u);   // its credits
  EXPECT_EQ(BE(b, kBoard + 0x9310 + 4 * 5), 11u);
  EXPECT_EQ(BE(b, kBoard + 0x9328 + 4), 1u);
  EXPECT_EQ(std::memcmp(&b[kBoard + 0x9340 + 9], "BOBBYJOE", 9), 0);
  // Six names of nine bytes end at 0x9340 + 54 = 0x9376, so two bytes are needed to bring the next
  // word to a multiple of four.
  EXPECT_EQ(b[kBoard + 0x9376] | b[kBoard + 0x9377], 0) << "padding";
  EXPECT_EQ(BE(b, kBoard + 0x9378), 0u);
  EXPECT_EQ(BE(b, kBoard + 0x937C), 1u);
  // The board is the last part of the record; nothing may follow it.
  EXPECT_EQ(kBoard + BOARDMEM_FILESIZE, static_cast<size_t>(SAVEGAME_FILESIZE));
}

TEST(SaveRecord, ReadsBackWhatWasWrittenAndWritesTheSameBytes) {
  auto s = Sample();
  std::vector<uint8_t> b = Bytes(*s);
  auto back = std::make_unique<ZORVEL_SAVEGAME>();
  ASSERT_TRUE(SaveGame_Read(b.data(), back.get()));
  // Both sides are compared in file form, because comparing the structures in memory would also
  // compare their padding.
  EXPECT_EQ(Bytes(*back), b);
  EXPECT_EQ(back->theGame.BoardMem.BoardSquareData[17][39].BoardTileIndex, (17 * 3 + 39) % 18);
  EXPECT_STREQ(back->theGame.CL_HighScores[29].CL_HighScore[7].PlayerName, "P297");
  EXPECT_EQ(back->theGame.AISpeed, 2.0f);
}

TEST(SaveRecord, StaleBytesAfterANameNeverReachTheFile) {
  auto a = Sample();
  auto b = Sample();
  // memcpy and not strcpy, which would stop at the zero and leave out the stale letters this test
  // is about.
  std::memcpy(b->theGame.CL_HighScores[0].CL_HighScore[0].PlayerName, "AB\0XYZWV", 9);
  std::memcpy(a->theGame.CL_HighScores[0].CL_HighScore[0].PlayerName, "AB\0\0\0\0\0\0", 9);
  std::memcpy(b->theGame.BoardMem.PlayerNames[2], "Q\0GARBAGE", 9);
  std::memcpy(a->theGame.BoardMem.PlayerNames[2], "Q\0\0\0\0\0\0\0", 9);
  EXPECT_EQ(Bytes(*a), Bytes(*b));
}

TEST(SaveRecord, ChecksumIsTheAdlerOfTheGameDataBytes) {
  auto s = Sample();
  // MakeChecksumFromGameData takes no argument and works on the global record, so the sample has
  // to be copied there first.
  mySaveGame = *s;
  unsigned long long c = MakeChecksumFromGameData();
  std::vector<uint8_t> b = Bytes(*s);
  // The sum starts at kGame, behind the field that stores it, so storing the checksum does not
  // change its own input.
  EXPECT_EQ(c, Adler(&b[kGame], GAMEDATA_FILESIZE));
  EXPECT_LE(c, 0xFFFFFFFFull);

  // Written into the record, the checksum is accepted; any change to the data
  // is not, while a record without one (0, as the boot run writes it) is.
  s->checksum = static_cast<long long>(c);
  EXPECT_TRUE(SaveGame_Validate(*s));
  // Price 3 goes from 3 to 2, which is still a valid price, so the range checks pass and the
  // checksum is what fails.
  s->theGame.MGPrices[3] ^= 1;
  const char* why = nullptr;
  EXPECT_FALSE(SaveGame_Validate(*s, &why));
  EXPECT_STREQ(why, "checksum");
  s->checksum = 0;
  EXPECT_TRUE(SaveGame_Validate(*s));
}

// CurDudeNum is -1 when no game is recorded, and the ready mark depends on it. Clear must bring
// back both, and the empty board must still pass its checks.
TEST(SaveRecord, AFreshRecordHoldsNoGame) {
  BOARDMEM m;
  EXPECT_EQ(m.CurDudeNum, -1);
  EXPECT_EQ(m.GetIsReadyToRestore(), 0);
  m.SetIsReadyToRestore(1);
  EXPECT_EQ(m.IsReadyToRestore, 0) << "no game: cannot be marked ready";
  m.CurDudeNum = 2;
  m.SetIsReadyToRestore(1);
  EXPECT_EQ(m.GetIsReadyToRestore(), 1);
  m.Clear();
  EXPECT_EQ(m.GetIsReadyToRestore(), 0);
  EXPECT_EQ(m.CurDudeNum, -1);
  EXPECT_TRUE(BoardMem_Validate(m));
}

// One way to spoil a valid record. apply is a plain function pointer, so the lambdas in the table
// cannot capture anything.
struct Corruption {
  const char* what;
  void (*apply)(ZORVEL_SAVEGAME&);
};

// Many entries sit just past a limit. Coordinates are judged by the deck and not the array: row 16
// exists in the 18-row array but not on this 16-row deck. {-1, 3} fails although {-1, -1} is
// allowed.
const Corruption kCorruptions[] = {
    {"wrong version", [](ZORVEL_SAVEGAME& s) { s.version = 31; }},
    {"volume above 1", [](ZORVEL_SAVEGAME& s) { s.theGame.StreamVolume = 1.5f; }},
    {"volume not a number", [](ZORVEL_SAVEGAME& s) { s.theGame.VoiceVolume = std::nanf(""); }},
    {"vibration not a flag", [](ZORVEL_SAVEGAME& s) { s.theGame.Vibration = 7; }},
    {"AI speed infinite", [](ZORVEL_SAVEGAME& s) { s.theGame.AISpeed = INFINITY; }},
    {"high-score name unterminated",
     [](ZORVEL_SAVEGAME& s) { std::memset(s.theGame.CL_HighScores[4].CL_HighScore[2].PlayerName, 'A', 9); }},
    {"negative price", [](ZORVEL_SAVEGAME& s) { s.theGame.MGPrices[2] = -1; }},
    {"unlock flag", [](ZORVEL_SAVEGAME& s) { s.theGame.Zorvelisms[19] = 2; }},
    {"player name unterminated", [](ZORVEL_SAVEGAME& s) { std::memset(s.theGame.BoardMem.PlayerNames[1], 'Z', 9); }},
    {"portholes past the array", [](ZORVEL_SAVEGAME& s) { s.theGame.BoardMem.NPCNumPortholes = 13; }},
    {"turn slot past six", [](ZORVEL_SAVEGAME& s) { s.theGame.BoardMem.CurDudeNum = 6; }},
    {"rows past 18", [](ZORVEL_SAVEGAME& s) { s.theGame.BoardMem.NumBoardRows = 19; }},
    {"no columns", [](ZORVEL_SAVEGAME& s) { s.theGame.BoardMem.NumBoardCols = 0; }},
    {"deck past the tutorial", [](ZORVEL_SAVEGAME& s) { s.theGame.BoardMem.CurDeck = 6; }},
    {"piece below the board", [](ZORVEL_SAVEGAME& s) { s.theGame.BoardMem.CurDudeCoords[2] = {16, 0}; }},
    {"piece half off", [](ZORVEL_SAVEGAME& s) { s.theGame.BoardMem.CurDudeCoords[0] = {-1, 3}; }},
    {"penguin past the columns", [](ZORVEL_SAVEGAME& s) { s.theGame.BoardMem.bcPenguin[8] = {3, 32}; }},
    {"danger square", [](ZORVEL_SAVEGAME& s) { s.theGame.BoardMem.DangerCoords[15][1] = {-5, -5}; }},
    {"door favour id", [](ZORVEL_SAVEGAME& s) { s.theGame.BoardMem.BoardSquareData[4][4].DoorInfo.TrinketID = 30; }},
    {"door minigame", [](ZORVEL_SAVEGAME& s) { s.theGame.BoardMem.BoardSquareData[0][0].DoorInfo.MinigameIndex = 30; }},
    {"tile model", [](ZORVEL_SAVEGAME& s) { s.theGame.BoardMem.BoardSquareData[15][31].BoardTileModelIndex = 13; }},
    {"lost-and-found colour", [](ZORVEL_SAVEGAME& s) { s.theGame.BoardMem.LostAndFoundFavors[0] = 3; }},
    {"inventory colour", [](ZORVEL_SAVEGAME& s) { s.theGame.BoardMem.DudeInventory[3].TrinketColor[0] = 5; }},
    {"inventory credits", [](ZORVEL_SAVEGAME& s) { s.theGame.BoardMem.DudeInventory[0].NumCredits = 10000; }},
    {"owner slot", [](ZORVEL_SAVEGAME& s) { s.theGame.BoardMem.CurCurseOwner = 6; }},
    {"character", [](ZORVEL_SAVEGAME& s) { s.theGame.BoardMem.CharIndexes[5] = 14; }},
};

TEST(SaveRecord, ARecordOutOfRangeAnywhereFailsItsChecks) {
  auto good = Sample();
  // If the sample itself were invalid, the cases below would fail their checks for the wrong
  // reason and prove nothing.
  ASSERT_TRUE(SaveGame_Validate(*good));
  for (const Corruption& c : kCorruptions) {
    auto s = Sample();
    c.apply(*s);
    // Through the file form, as a record from the card comes.
    std::vector<uint8_t> b = Bytes(*s);
    auto back = std::make_unique<ZORVEL_SAVEGAME>();
    // Either step may refuse the record, and the checks run only on one that could be read. The
    // sample's checksum is 0, so a refusal comes from the field and not from the sum.
    EXPECT_FALSE(SaveGame_Read(b.data(), back.get()) && SaveGame_Validate(*back)) << c.what;
  }
  // A character the enumeration cannot hold is refused while reading.
  std::vector<uint8_t> b = Bytes(*good);
  // The low byte of the first entry's character: 24 bytes of settings, 4 of score, then the last
  // byte of the big-endian word.
  b[kGame + 24 + 4 + 3] = 9;
  auto back = std::make_unique<ZORVEL_SAVEGAME>();
  EXPECT_FALSE(SaveGame_Read(b.data(), back.get()));
}

TEST(SaveRecord, BoardFieldsOfARecordWithoutAGameAreNotLookedAt) {
  auto s = Sample();
  BOARDMEM& m = s->theGame.BoardMem;
  m.Clear();
  m.NumBoardRows = 0;
  m.CurDeck = 99;
  m.CurDudeCoords[0] = {500, 500};
  EXPECT_TRUE(SaveGame_Validate(*s));
  // What could still be indexed with is checked all the same.
  m.NPCNumPortholes = -1;
  // The porthole count is refused although CurDudeNum says there is no game.
  EXPECT_FALSE(SaveGame_Validate(*s));
}

TEST(SaveRecord, RowsAndColumnsOutsideTheDeckAreCarriedUnchecked) {
  auto s = Sample();
  // Squares past the 16 x 32 deck are written and read but never used.
  s->theGame.BoardMem.BoardSquareData[17][39].DoorInfo.TrinketID = 1234;
  // Row 3 is on the deck but column 35 is not, so the column alone must exempt the square. The
  // same field at [15][31], the deck's last square, is refused in the table above.
  s->theGame.BoardMem.BoardSquareData[3][35].BoardTileModelIndex = 99;
  EXPECT_TRUE(SaveGame_Validate(*s));
}

}  // namespace
