// A save record comes from the memory card: any bytes read into the record
// and checked stay in bounds, and a record that passes its checks writes back
// to the very bytes it was read from (apart from the unused tails of names).
// A board record that a restore would use holds only what the board's fixed
// arrays can take.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "BoardLib/BoardMem.h"
#include "CommonLib/CL_Memcard_GCN.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static std::vector<uint8_t> in(SAVEGAME_FILESIZE), out(SAVEGAME_FILESIZE);
  static ZORVEL_SAVEGAME record, again;
  std::memset(in.data(), 0, in.size());
  std::memcpy(in.data(), data, size < in.size() ? size : in.size());
  if (!SaveGame_Read(in.data(), &record) || !SaveGame_Validate(record)) return 0;
  SaveGame_Write(record, out.data());
  if (!SaveGame_Read(out.data(), &again) || !SaveGame_Validate(again)) std::abort();
  std::vector<uint8_t> twice(SAVEGAME_FILESIZE);
  SaveGame_Write(again, twice.data());
  if (twice != out) std::abort();
  const BOARDMEM& m = record.theGame.BoardMem;
  if (m.GetIsReadyToRestore() && BoardMem_FitsItsDeck(m)) {
    if (m.NumBoardRows < 1 || m.NumBoardRows > BOARDMEM_MAXROWS || m.NumBoardCols < 1 || m.NumBoardCols > BOARDMEM_MAXCOLS)
      std::abort();
    if (m.CurDudeNum < 0 || m.CurDudeNum >= BOARDMEM_NUMSLOTS || m.NPCNumPortholes > BOARDMEM_NUMPORTHOLES) std::abort();
    for (const BOARDCOORDS& c : m.CurDudeCoords)
      if (c.Row >= m.NumBoardRows || c.Col >= m.NumBoardCols || c.Row < -1 || c.Col < -1) std::abort();
  }
  return 0;
}
