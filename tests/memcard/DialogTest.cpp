// The card dialogs against every state of the card, driven by pad presses.
#include "tests/memcard/CardFixture.h"

namespace {

using namespace cardtest;
constexpr int A = MEMCARD_BUTTON_A, B = MEMCARD_BUTTON_B, X = MEMCARD_BUTTON_X;

// These rows are built while the program's globals are initialised, before a fixture's SetUp runs,
// so Row must work without the headless engine. Just the first line of each text is kept, so the
// tests cannot tell apart two screens that begin with the same line.
const std::string kWarning = Row(DATASTRINGSYS_MEMCARD_WARNINGGCN_AUTOSAVE);
const std::string kNoGame = Row(DATASTRINGSYS_MEMCARD_WARNINGGCN_BOOTNOGAME);
const std::string kSaveGame = Row(DATASTRINGSYS_MEMCARD_WARNINGGCN_SAVEGAME);
const std::string kFound = Row(DATASTRINGSYS_MEMCARD_WARNINGGCN_FOUNDCARD);
const std::string kLoading = Row(DATASTRINGSYS_MEMCARD_WARNINGGCN_LOADING);
const std::string kLoaded = Row(DATASTRINGSYS_MEMCARD_WARNINGGCN_LOADEDOK);
const std::string kNoCard = Row(DATASTRINGSYS_MEMCARD_WARNINGGCN_NOCARD);
const std::string kCorruptFile = Row(DATASTRINGSYS_MEMCARD_WARNINGGCN_CORRUPTFILE);
const std::string kErasing = Row(DATASTRINGSYS_MEMCARD_WARNINGGCN_ERASINGCARD);
const std::string kErased = Row(DATASTRINGSYS_MEMCARD_WARNINGGCN_CARDERASED);
// This text and the next are spelled out here instead of looked up through Row, so a change to the
// wording in the dialogs has to be repeated here.
const std::string kSaving = FirstLine("\f<F1>F\f<F2>");
const std::string kChecking = "CHECKING...";

using Shown = std::vector<std::string>;

// An answer is used up only by a screen that asks for buttons; the others are recorded in shown_
// and pass by. Here A accepts the warning and B gives up on the missing card, which also sets
// gbHaveValidMemoryCard to 0.
TEST_F(CardTest, NoCardAtBootThenNoSaveTouchesTheCard) {
  SdkCardSetFault(SDK_CARD_NO_CARD);
  Answers({{A}, {B}});
  EXPECT_EQ(GameLoad(), 0);
  EXPECT_EQ(shown_, (Shown{kWarning, kNoCard}));
  EXPECT_EQ(gbHaveValidMemoryCard, 0);

  // A card put in now is never looked at: saving stays off.
  SdkCardSetFault(SDK_CARD_OK);
  shown_.clear();
  EXPECT_EQ(GameSave(), 0);
  EXPECT_TRUE(shown_.empty());
  // SetUp creates root_ and merely hands over the path of card_, so the folder still being absent
  // shows that no card operation got as far as creating it.
  EXPECT_FALSE(CardFolderExists());
  // The settings screen switches saving on again.
  gbHaveValidMemoryCard = 1;
  Answers({{A}});
  // The card has no file yet, so the save first asks whether to make one. That question takes the
  // A; the saving screen asks for nothing.
  EXPECT_EQ(GameSave(), 1);
  EXPECT_EQ(shown_, (Shown{kSaveGame, kSaving}));
}

TEST_F(CardTest, DecliningTheWarningLeavesTheCardAlone) {
  Answers({{B}});
  EXPECT_EQ(GameLoad(), 0);
  EXPECT_EQ(shown_, (Shown{kWarning}));
  EXPECT_FALSE(CardFolderExists()) << "the card was never mounted";
  EXPECT_EQ(gbHaveValidMemoryCard, 0);
  // The warning shows once per power-on; a second boot run asks nothing.
  gbHaveValidMemoryCard = 1;
  shown_.clear();
  EXPECT_EQ(GameLoad(), 0);
  EXPECT_TRUE(shown_.empty());
}

// The header text, record, filler, pictures, word sum and directory status are each checked
// against the bytes on the card, because a round trip alone would miss a mistake made the same way
// in writing and reading.
TEST_F(CardTest, AFreshCardGetsTheStartUpStateWithoutAChecksum) {
  Answers({{A}, {A}});
  EXPECT_EQ(GameLoad(), 0);
  EXPECT_EQ(shown_, (Shown{kWarning, kNoGame, kSaving}));
  EXPECT_EQ(didSave, 1);
  EXPECT_EQ(gbHaveValidMemoryCard, 1);
  // Creating a file does not count as loading one, so this flag stays 0 although the boot run
  // succeeded.
  EXPECT_EQ(gbHaveWeLoadedYet, 0);

  // CardFile returns an empty vector when the file cannot be opened. The size has to be asserted
  // before the indexing below, which has no bounds check.
  std::vector<uint8_t> file = CardFile();
  ASSERT_EQ(file.size(), static_cast<size_t>(MEMCARD_IMAGESIZE));
  // Building a string from the pointer stops at the first zero byte, so both 32-byte halves of the
  // comment must be terminated too. "Blocks" takes bytes 32 to 37, and the loop covers 40 to 63.
  EXPECT_EQ(std::string(reinterpret_cast<char*>(&file[0])), "Zorvanta");
  EXPECT_EQ(std::string(reinterpret_cast<char*>(&file[32])), "Blocks");
  for (int i = 40; i < 64; ++i) EXPECT_EQ(file[i], 0) << "comment byte " << i;
  // The record: version 32, no checksum, the start-up state.
  EXPECT_EQ(file[MEMCARD_OFS_SAVEGAME + 3], 32);
  // The checksum is the eight bytes at offset 8 of the record. Zero stands for "none", which
  // SaveGame_Validate accepts.
  for (int i = 8; i < 16; ++i) EXPECT_EQ(file[MEMCARD_OFS_SAVEGAME + i], 0);
  // mySaveGame still holds the state that was written, so encoding it again must give the same
  // bytes as the card.
  std::vector<uint8_t> record(SAVEGAME_FILESIZE);
  SaveGame_Write(mySaveGame, record.data());
  EXPECT_TRUE(std::equal(record.begin(), record.end(), file.begin() + MEMCARD_OFS_SAVEGAME));
  for (int i = MEMCARD_OFS_SAVEGAME + SAVEGAME_FILESIZE; i < MEMCARD_OFS_WORDSUM; ++i)
    ASSERT_EQ(file[i], 0) << "unused byte " << i;
  // The banner and icons in the GPU's tile order, their palettes as stored.
  EXPECT_EQ(file[MEMCARD_OFS_BANNER], memcarddisc::BannerPixel(0, 0));
  // An 8-bit tile is 8 pixels wide and 4 high, so byte 8 begins the tile's second row. In plain
  // row order it would be pixel (8, 0) instead.
  EXPECT_EQ(file[MEMCARD_OFS_BANNER + 8], memcarddisc::BannerPixel(0, 1)) << "second row of the first tile";
  // Byte 1023 is pixel (31, 31) in tile order and in row order alike, so this pins the icon's
  // place and size, not its tiling.
  EXPECT_EQ(file[MEMCARD_OFS_ICON1 + 32 * 32 - 1], memcarddisc::IconPixel(1, 31, 31));
  // A palette entry is two bytes, high byte first: entry 1 lies at bytes 2 and 3, and byte 3 is
  // its low half.
  EXPECT_EQ(file[MEMCARD_OFS_ICONPALETTE + 3], memcarddisc::IconColor(1) & 0xFF);
  // The sum covers the bytes before MEMCARD_OFS_WORDSUM, so it never includes itself, and it is
  // stored most significant byte first.
  EXPECT_EQ(static_cast<uint32_t>(JUX::MEMCARD_CheckSum(file.data(), MEMCARD_OFS_WORDSUM)),
            (uint32_t(file[MEMCARD_OFS_WORDSUM]) << 24) | (uint32_t(file[MEMCARD_OFS_WORDSUM + 1]) << 16) |
                (uint32_t(file[MEMCARD_OFS_WORDSUM + 2]) << 8) | file[MEMCARD_OFS_WORDSUM + 3]);

  // The file's status: 8-bit banner and icons, looping, after the comment.
  CARDStat st{};
  // The order matters: the card is mounted before the file is opened, and the open fills in the
  // file number that CARDGetStatus needs. The status is copied into st, so the file can be closed
  // and the card unmounted before the fields are compared.
  CARDFileInfo fi{};
  ASSERT_EQ(CARDMount(0, MEMCARD_workArea, nullptr), CARD_RESULT_READY);
  ASSERT_EQ(CARDOpen(0, MEMCARD_FILENAME, &fi), CARD_RESULT_READY);
  ASSERT_EQ(CARDGetStatus(0, fi.fileNo, &st), CARD_RESULT_READY);
  CARDClose(&fi);
  CARDUnmount(0);
  EXPECT_EQ(CARDGetBannerFormat(&st), CARD_STAT_BANNER_C8);
  // The banner format and the animation flag share one byte, so the mask is needed to look at the
  // flag alone.
  EXPECT_EQ(st.bannerFormat & CARD_STAT_ANIM_MASK, CARD_STAT_ANIM_LOOP);
  EXPECT_EQ(st.iconAddr, 64u);
  EXPECT_EQ(CARDGetIconFormat(&st, 0), CARD_STAT_ICON_C8);
  EXPECT_EQ(CARDGetIconFormat(&st, 1), CARD_STAT_ICON_C8);
  EXPECT_EQ(CARDGetIconSpeed(&st, 0), CARD_STAT_SPEED_SLOW);
  EXPECT_EQ(CARDGetIconSpeed(&st, 1), CARD_STAT_SPEED_SLOW);
  EXPECT_EQ(st.commentAddr, 0u);
}

// The comparison starts with the second file because the boot run writes the record with checksum
// 0 and the first GameSave fills it in. From then on an unchanged state must repeat byte for byte.
TEST_F(CardTest, TheSameStateMakesTheSameFile) {
  BootWithNewFile();
  std::vector<uint8_t> first = CardFile();
  ASSERT_EQ(GameSave(), 1);
  std::vector<uint8_t> second = CardFile();
  ASSERT_EQ(GameSave(), 1);
  EXPECT_EQ(CardFile(), second);
  EXPECT_NE(first, second) << "the second carries its checksum";
}

TEST_F(CardTest, ASaveComesBackWithEverySettingScorePriceAndUnlock) {
  BootWithNewFile();
  // The three volumes differ from each other, so two that were swapped on the way to the card or
  // back would show.
  audio_->SetGlobalMusicVolume(0.375f);
  audio_->SetGlobalResidentVolume(0.5f);
  audio_->GlobalVoiceVolume = 0.125f;
  controllers_->bVibration = 0;
  gi_.AISpeed = 2.0f;
  gi_.CurAISpeed = 2.0f;
  CL_HIGHSCOREMG* hs = highscores_->CL_HighScores;
  hs[4].AddScore(999999, CHARIX_ZIKO, "WINNER");
  // Table 29 is the last one, and "EIGHTCHR" is the longest name that fits: eight characters and a
  // terminator in nine bytes.
  hs[29].AddScore(123456, CHARIX_LUSSA, "EIGHTCHR");
  // The prices run 0, 7, 3, 10, 6 and so on. Neighbours differ, so a table shifted by one entry is
  // noticed.
  for (int mg = 0; mg < MINIGAMEINDEX_NUMBEROF; ++mg) Data_SetMinigamePrice(mg, (mg * 7) % 11);
  for (int i = 0; i < 20; ++i) {
    // The two flag sets follow different patterns: 4 is unlocked but not viewed, 5 is viewed but
    // not unlocked. One array read in place of the other would fail.
    gi_.SetZorvelism(i, i % 3 == 1);
    gi_.SetZorvelismViewed(i, i % 4 == 1);
  }
  BoardMem.CurDudeNum = 2;
  BoardMem.NumBoardRows = 16;
  BoardMem.NumBoardCols = 24;
  BoardMem.CurDeck = 0;
  // The board has to pass BoardMem_Validate, or the load would end on the corrupt-file screen. The
  // pair {-1, -1} means a piece that is not on the board, and -1 a favour slot that is free.
  for (int s = 0; s < 6; ++s) BoardMem.CurDudeCoords[s] = {-1, -1};
  for (auto& c : BoardMem.bcPenguin) c = {-1, -1};
  for (auto& d : BoardMem.DangerCoords) d[0] = d[1] = {-1, -1};
  for (auto& f : BoardMem.LostAndFoundFavors) f = -1;
  for (auto& inv : BoardMem.DudeInventory) inv.Reset();
  BoardMem.CurDudeCoords[2] = {7, 9};
  BoardMem.BoardSquareData[5][6].DoorInfo.TrinketID = 11;
  std::strcpy(BoardMem.PlayerNames[1], "ZED");
  // This comes after CurDudeNum is set, because the mark is refused while CurDudeNum is -1.
  BoardMem.SetIsReadyToRestore(1);
  ASSERT_TRUE(BoardMem_Validate(BoardMem));
  ASSERT_EQ(GameSave(), 1);

  // Taken between the save and the power cycle: GameSave has by now filled mySaveGame, and
  // PowerCycle sets it to zeros.
  std::vector<uint8_t> expected(SAVEGAME_FILESIZE);
  SaveGame_Write(mySaveGame, expected.data());
  PowerCycle();
  // Shows that the live state was really emptied, so the values found later can only have come
  // from the card.
  EXPECT_EQ(BoardMem.GetIsReadyToRestore(), 0);

  // The three presses go to the warning, the found-card question and the loaded message. The
  // loading screen between them takes none.
  Answers({{A}, {A}, {A}});
  EXPECT_EQ(GameLoad(), 1);
  EXPECT_EQ(shown_, (Shown{kWarning, kFound, kLoading, kLoaded}));
  EXPECT_EQ(gbHaveWeLoadedYet, 1);
  EXPECT_EQ(gbHaveValidMemoryCard, 1);
  EXPECT_FLOAT_EQ(audio_->GlobalMusicVolume, 0.375f);
  EXPECT_FLOAT_EQ(audio_->GetGlobalResidentVolume(), 0.5f);
  EXPECT_FLOAT_EQ(audio_->GlobalVoiceVolume, 0.125f);
  EXPECT_EQ(controllers_->bVibration, 0);
  EXPECT_EQ(gi_.AISpeed, 2.0f);
  // CurAISpeed was 2 when saved but is 1 now, so the current speed is not brought back with
  // AISpeed.
  EXPECT_EQ(gi_.CurAISpeed, 1.0f);
  EXPECT_EQ(hs[4].CL_HighScore[0].Score, 999999);
  EXPECT_EQ(hs[4].CL_HighScore[0].CharIx, CHARIX_ZIKO);
  EXPECT_STREQ(hs[4].CL_HighScore[0].PlayerName, "WINNER");
  EXPECT_STREQ(hs[29].CL_HighScore[0].PlayerName, "EIGHTCHR");
  for (int mg = 0; mg < MINIGAMEINDEX_NUMBEROF; ++mg) EXPECT_EQ(Data_GetMinigamePrice(mg), (mg * 7) % 11) << mg;
  for (int i = 0; i < 20; ++i) {
    EXPECT_EQ(gi_.GetZorvelism(i), i % 3 == 1 ? 1 : 0) << i;
    EXPECT_EQ(gi_.GetZorvelismViewed(i), i % 4 == 1 ? 1 : 0) << i;
  }
  EXPECT_EQ(BoardMem.GetIsReadyToRestore(), 1);
  EXPECT_EQ(BoardMem.CurDudeCoords[2].Col, 9);
  EXPECT_EQ(BoardMem.BoardSquareData[5][6].DoorInfo.TrinketID, 11);
  EXPECT_STREQ(BoardMem.PlayerNames[1], "ZED");
  // The whole record as it was written.
  std::vector<uint8_t> loaded(SAVEGAME_FILESIZE);
  SaveGame_Write(mySaveGame, loaded.data());
  EXPECT_EQ(loaded, expected);
  // Once loaded, the boot run does nothing more.
  shown_.clear();
  EXPECT_EQ(GameLoad(), 0);
  EXPECT_TRUE(shown_.empty());
}

TEST_F(CardTest, AFlippedByteGivesTheCorruptFileScreenAndItsDelete) {
  BootWithNewFile();
  std::vector<uint8_t> file = CardFile();
  // Byte 100 is 16 + 24 + 3 * 20, the start of score entry 3 of minigame 0. XOR is sure to change
  // it whatever it held, and the stored word sum is left as it was, so the two no longer agree.
  file[MEMCARD_OFS_SAVEGAME + 100] ^= 0x40;
  PutCardFile(file);
  PowerCycle();
  // Load; delete the file; "delete successful"; the card checked again finds
  // no file, and the player goes on without it.
  Answers({{A}, {A}, {X}, {A}, {B}});
  EXPECT_EQ(GameLoad(), 0);
  EXPECT_EQ(shown_, (Shown{kWarning, kFound, kLoading, kCorruptFile, kErasing, kErased, kChecking, kNoGame}));
  struct stat st;
  EXPECT_NE(stat(SaveFile().c_str(), &st), 0) << "the file is gone";
  EXPECT_EQ(gbHaveValidMemoryCard, 0);
}

// The name of the first score entry starts 16 + 24 + 8 bytes into the record: the record's header,
// the settings, then the score and the character. Nine Q bytes fill it and leave no room for a
// terminator.
TEST_F(CardTest, ARecordThatFailsItsChecksIsACorruptFileAndNeverApplied) {
  BootWithNewFile();
  std::vector<uint8_t> file = CardFile();
  // An unterminated high-score name, with the word sum made to match: the
  // card's own check passes, the record's does not.
  std::memset(&file[MEMCARD_OFS_SAVEGAME + 16 + 24 + 8], 'Q', 9);
  uint32_t sum = static_cast<uint32_t>(JUX::MEMCARD_CheckSum(file.data(), MEMCARD_OFS_WORDSUM));
  // Most significant byte first: i = 0 shifts by 24 and i = 3 by 0.
  for (int i = 0; i < 4; ++i) file[MEMCARD_OFS_WORDSUM + i] = static_cast<uint8_t>(sum >> (24 - 8 * i));
  PutCardFile(file);
  PowerCycle();
  // Set after PowerCycle, which resets the prices. If any part of the bad record were applied
  // before its checks ended, this 77 could be overwritten.
  Data_SetMinigamePrice(0, 77);
  Answers({{A}, {A}, {B}});
  EXPECT_EQ(GameLoad(), 0);
  EXPECT_EQ(shown_, (Shown{kWarning, kFound, kLoading, kCorruptFile}));
  EXPECT_EQ(Data_GetMinigamePrice(0), 77) << "nothing of the record was applied";
  EXPECT_EQ(CardFile(), file) << "going on without the card keeps the file";
}

// Ties a card fault to the text expected for it; name just labels the failure messages. Two faults
// may share a text, as a full card and a full directory do.
struct CardState {
  const char* name;
  SdkCardFault fault;
  DATASTRINGSYS row;
};

TEST_F(CardTest, EveryCardStateHasItsScreenAndBGivesTheCardUp) {
  const CardState states[] = {
      {"no card", SDK_CARD_NO_CARD, DATASTRINGSYS_MEMCARD_WARNINGGCN_NOCARD},
      {"wrong device", SDK_CARD_WRONG_DEVICE, DATASTRINGSYS_MEMCARD_WARNINGGCN_WRONGDEVICE},
      {"broken", SDK_CARD_BROKEN, DATASTRINGSYS_MEMCARD_WARNINGGCN_CORRUPTCARD},
      {"formatted for another market", SDK_CARD_ENCODING, DATASTRINGSYS_MEMCARD_WARNINGGCN_ENCODING},
      {"full", SDK_CARD_FULL, DATASTRINGSYS_MEMCARD_WARNINGGCN_NOROOM},
      {"no directory entry", SDK_CARD_NO_ENTRY, DATASTRINGSYS_MEMCARD_WARNINGGCN_NOROOM},
      {"input/output error", SDK_CARD_IO_ERROR, DATASTRINGSYS_MEMCARD_WARNINGGCN_DAMAGED},
  };
  for (const CardState& s : states) {
    // The warning appears once per power-on, so each round needs a new one. This also empties
    // shown_, which would otherwise keep the screens of the round before.
    PowerCycle();
    SdkCardSetFault(s.fault);
    // Several buttons at once on a retry screen count as B.
    Answers({{A}, {A | B}});
    EXPECT_EQ(GameLoad(), 0) << s.name;
    EXPECT_EQ(shown_, (Shown{kWarning, Row(s.row)})) << s.name;
    EXPECT_EQ(gbHaveValidMemoryCard, 0) << s.name;
  }
}

// The presses accept the warning, choose the format (X), confirm it, close the success message and
// agree to a new file. The test never lifts the fault itself, so reaching kNoGame shows that
// formatting made the card usable.
TEST_F(CardTest, ABrokenCardIsFormattedAndThenGetsTheFile) {
  SdkCardSetFault(SDK_CARD_BROKEN);
  Answers({{A}, {X}, {A}, {A}, {A}});
  EXPECT_EQ(GameLoad(), 0);
  EXPECT_EQ(shown_, (Shown{kWarning, Row(DATASTRINGSYS_MEMCARD_WARNINGGCN_CORRUPTCARD),
                           Row(DATASTRINGSYS_MEMCARD_WARNINGGCN_FORMATCARD),
                           Row(DATASTRINGSYS_MEMCARD_WARNINGGCN_FORMATTINGCARD),
                           Row(DATASTRINGSYS_MEMCARD_WARNINGGCN_FORMATOK), kNoGame, kSaving}));
  EXPECT_EQ(didSave, 1);
  EXPECT_EQ(CardFile().size(), static_cast<size_t>(MEMCARD_IMAGESIZE));
}

TEST_F(CardTest, PullingTheCardOutOfAQuestionChecksAgain) {
  // The "create a file?" question watches the card: pulled out, the screen
  // closes, "CHECKING..." shows, and the check finds no card.
  Answers({{A}, {0, [] { ASSERT_TRUE(SdkPadScriptLoadText("3 card nocard\n", nullptr, 0)); }}, {B}});
  // The second answer has buttons 0, so no press closes the question. B is therefore still in the
  // list when the no-card screen asks.
  EXPECT_EQ(GameLoad(), 0);
  EXPECT_EQ(shown_, (Shown{kWarning, kNoGame, kChecking, kNoCard}));
}

TEST_F(CardTest, ACardPulledOutDuringAWriteKeepsTheOldSaveAndIsWrittenWhenPutBack) {
  BootWithNewFile();
  std::vector<uint8_t> old = CardFile();
  gi_.SetZorvelism(3, 1);
  SdkCardSetFault(SDK_CARD_PULLED_OUT, 20000);
  bool intact = false;
  // This step runs when the first screen with buttons appears, which is the no-card screen, since
  // the saving screen has none. The file is thus read after the cut write and before A starts the
  // retry.
  Answers({{A, [&] {
             intact = CardFile() == old;
             SdkCardSetFault(SDK_CARD_OK);  // put back in
           }}});
  EXPECT_EQ(GameSave(), 1);
  EXPECT_EQ(shown_, (Shown{kSaving, kNoCard, kChecking, kSaving}));
  EXPECT_TRUE(intact) << "the cut write left the previous save whole";
  std::vector<uint8_t> now = CardFile();
  EXPECT_NE(now, old);
  // The flags are four-byte big-endian words, so flag 3 starts at 4 * 3 and its value is in the
  // last byte, 3 further on.
  EXPECT_EQ(now[MEMCARD_OFS_SAVEGAME + 16 + GAMEDATA_OFS_ZORVELISMS + 4 * 3 + 3], 1);
}

TEST_F(CardTest, AFailedWriteKeepsTheOldSave) {
  BootWithNewFile();
  std::vector<uint8_t> old = CardFile();
  // Changes the state so that a completed write would differ from the old file; without it the
  // comparison at the end could pass for the wrong reason.
  gi_.SetZorvelism(5, 1);
  SdkCardSetFault(SDK_CARD_WRITE_FAILS, 30000);
  Answers({{B}});
  EXPECT_EQ(GameSave(), 0);
  EXPECT_EQ(shown_, (Shown{kSaving, Row(DATASTRINGSYS_MEMCARD_WARNINGGCN_DAMAGED)}));
  EXPECT_EQ(CardFile(), old);
}

TEST_F(CardTest, ACardFolderThatCannotBeUsedHasTheDamagedCardScreenAndIsNamed) {
  const std::string damaged = Row(DATASTRINGSYS_MEMCARD_WARNINGGCN_DAMAGED);
  // At boot: the folder's place holds a file.
  std::ofstream(card_) << "not a folder\n";
  Answers({{A}, {B}});
  testing::internal::CaptureStderr();
  EXPECT_EQ(GameLoad(), 0);
  std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(shown_, (Shown{kWarning, damaged}));
  EXPECT_NE(said.find("memory card: cannot use the folder " + card_ + ": Not a directory"), std::string::npos) << said;

  // After a good boot the folder goes: the save is refused the same way.
  std::remove(card_.c_str());
  PowerCycle();
  BootWithNewFile();
  // The boot has made card_ a folder with the save in it, so the whole tree must go before a plain
  // file can take its name.
  testsupport::RemoveTree(card_);
  std::ofstream(card_) << "not a folder\n";
  gi_.SetZorvelism(5, 1);
  Answers({{B}});
  testing::internal::CaptureStderr();
  EXPECT_EQ(GameSave(), 0);
  said = testing::internal::GetCapturedStderr();
  // The saving screen is missing here: the folder is found unusable before the write begins.
  EXPECT_EQ(shown_, (Shown{damaged}));
  EXPECT_NE(said.find(card_ + ": Not a directory"), std::string::npos) << said;
  std::remove(card_.c_str());
}

// Opening a pipe to read can block until something writes to it, so the link's target has to be
// recognised before it is opened, or the boot run would hang.
TEST_F(CardTest, ASaveLinkedToAPipeIsACardThatCannotBeUsedAndThePipeStays) {
  const std::string damaged = Row(DATASTRINGSYS_MEMCARD_WARNINGGCN_DAMAGED);
  const std::string pipe = root_ + "/pipe";
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  ASSERT_EQ(mkdir(card_.c_str(), 0700), 0);
  ASSERT_EQ(symlink(pipe.c_str(), SaveFile().c_str()), 0);
  Answers({{A}, {B}});
  testing::internal::CaptureStderr();
  EXPECT_EQ(GameLoad(), 0);
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(shown_, (Shown{kWarning, damaged}));
  EXPECT_EQ(gbHaveValidMemoryCard, 0) << "saving is off";
  EXPECT_NE(said.find("cannot use the file behind the link " + SaveFile() + ": it is not a regular file"),
            std::string::npos)
      << said;
  shown_.clear();
  EXPECT_EQ(GameSave(), 0);
  EXPECT_TRUE(shown_.empty());
  struct stat st{};
  // lstat does not follow links, so a pipe replaced by a link to another one would be noticed.
  ASSERT_EQ(lstat(pipe.c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode)) << "the pipe is still a pipe";
}

TEST_F(CardTest, ARefusedSaveIsTheLastOneTried) {
  BootWithNewFile();
  // With the file gone, GameSave has to ask before making a new one, and that gives B a question
  // to refuse.
  std::remove(SaveFile().c_str());
  Answers({{B}});
  EXPECT_EQ(GameSave(), 0);
  EXPECT_EQ(shown_, (Shown{kSaveGame}));
  EXPECT_EQ(gbHaveValidMemoryCard, 0);
  shown_.clear();
  EXPECT_EQ(GameSave(), 0);
  EXPECT_EQ(GameSave(), 0);
  EXPECT_TRUE(shown_.empty());
  struct stat st;
  EXPECT_NE(stat(SaveFile().c_str(), &st), 0);
}

TEST_F(CardTest, WithoutTheCardPicturesNothingIsWritten) {
  BootWithNewFile();
  std::vector<uint8_t> old = CardFile();
  SdkDvdReset();  // the archive is gone from the disc
  gi_.SetZorvelism(7, 1);
  EXPECT_EQ(GameSave(), 0);
  // No question follows the saving screen: the save is given up and saving switched off without a
  // press.
  EXPECT_EQ(shown_, (Shown{kSaving}));
  EXPECT_EQ(CardFile(), old) << "neither a stale nor an empty record reached the card";
  EXPECT_EQ(gbHaveValidMemoryCard, 0);
}

TEST_F(CardTest, ACardThatStaysBusyEndsOnTheDamagedScreen) {
  BootWithNewFile();
  SdkCardSetFault(SDK_CARD_BUSY);
  Answers({{B}});
  EXPECT_EQ(GameSave(), 0);
  EXPECT_EQ(shown_, (Shown{Row(DATASTRINGSYS_MEMCARD_WARNINGGCN_DAMAGED)}));
}

TEST_F(CardTest, EveryCardOperationShowsItsScreenForTwoSeconds) {
  OSTime start = OSGetTime();
  BootWithNewFile();
  ASSERT_EQ(GameSave(), 1);
  // The cast comes before the division, since dividing whole ticks would drop the fraction that
  // both limits depend on.
  double seconds = double(OSGetTime() - start) / OS_TIMER_CLOCK;
  // Two writes, each held for two seconds from just before it.
  EXPECT_GE(seconds, 4.0);
  // Two holds of two seconds make 4.0, which leaves less than one second for the dialogs and their
  // presses.
  EXPECT_LT(seconds, 5.0);
}

TEST_F(CardTest, AHeadlessRunWithoutInputNeverHangs) {
  // No answers at all: the questions are taken, a missing card is given up.
  EXPECT_EQ(GameLoad(), 0);
  // Without answers the warning and the create question are both accepted, so the file is written.
  EXPECT_EQ(shown_, (Shown{kWarning, kNoGame, kSaving}));
  PowerCycle();
  SdkCardSetFault(SDK_CARD_NO_CARD);
  EXPECT_EQ(GameLoad(), 0);
  // The missing card is given up, not checked again; a retry here would repeat without end, as
  // nothing ever puts the card back.
  EXPECT_EQ(shown_, (Shown{kWarning, kNoCard}));
}

}  // namespace
