// The card-picture archive: the save file's banner and icons.
#include "tools/discgen/Disc.h"
#include "tools/discgen/MemCardDisc.h"

DISC_FILE("MemCard.vrq", [] { return memcarddisc::Archive(); });
