// The shared models of every screen, kept resident once and handed out as
// instance holders or copies: the common models ("BCommon"), the particle
// pictures ("BPart") and, while a board game exists, the mip-mapped board
// models ("BComMip"). An asset enum value v is member v + 1 of its archive;
// member 0 is the archive's material list.
#pragma once
#include "CommonLib/CL_AssetEnums.h"

namespace JUX {
class ANIMCONTROL;
class MATERIALLIST;
class OBJECT;
}  // namespace JUX

struct CL_ASSET {
  JUX::OBJECT* ObjectPtr = nullptr;         // the resident model, when its root is an object
  JUX::ANIMCONTROL* AnimCtrlPtr = nullptr;  // the same model, when it is also an animation controller
};

class CL_ASSETMANAGER {
 public:
  CL_ASSETMANAGER();
  CL_ASSETMANAGER(const CL_ASSETMANAGER&) = delete;
  CL_ASSETMANAGER& operator=(const CL_ASSETMANAGER&) = delete;

  // Each loads its archive's models; nothing when its material list exists.
  void InitCommonAssets();
  void InitParticleAssets();
  void InitComMipAssets();
  // Releases the board models; the board's own instances must be gone first.
  void FreeComMipAssets();

  // A new object holding the resident model as its child (the caller owns and
  // places it); null for a model that did not load.
  JUX::OBJECT* GetAssetObject(BCOMMON id);
  JUX::OBJECT* GetAssetObject(BCOMMIP id);
  JUX::OBJECT* GetAssetObject(BPART id);
  // An independent copy of the resident model.
  JUX::OBJECT* GetAssetObjectClone(BCOMMON id);
  JUX::OBJECT* GetAssetObjectClone(BCOMMIP id);
  JUX::OBJECT* GetAssetObjectClone(BPART id);
  // A copy of the model's animation controller; null when it is not one.
  JUX::ANIMCONTROL* GetAssetAnimCtrl(BCOMMON id);
  JUX::ANIMCONTROL* GetAssetAnimCtrl(BCOMMIP id);
  JUX::ANIMCONTROL* GetAssetAnimCtrl(BPART id);
  // The resident model itself (not to be attached as a plain child or freed).
  JUX::OBJECT* GetAssetObjectDirect(BCOMMON id) { return Slot(CommonAssetArray, BCOMMON_NUMBEROF, id).ObjectPtr; }
  JUX::OBJECT* GetAssetObjectDirect(BCOMMIP id) { return Slot(ComMipAssetArray, BCOMMIP_NUMBEROF, id).ObjectPtr; }
  JUX::OBJECT* GetAssetObjectDirect(BPART id) { return Slot(ParticleAssetArray, BPART_NUMBEROF, id).ObjectPtr; }

  // Loading of the binary text and minigame tables; the tables are built into
  // the program, so there is nothing to load.
  void Data_LoadBin_Text() {}
  void Data_LoadBin_Minigames() {}

  int numCommonAssetsBeingManaged;
  JUX::MATERIALLIST* Material[4];  // 0 BCommon, 1 BPart, 3 BComMip; non-null: loaded
  CL_ASSET CommonAssetArray[BCOMMON_NUMBEROF];
  CL_ASSET ComMipAssetArray[BCOMMIP_NUMBEROF];
  CL_ASSET ParticleAssetArray[BPART_NUMBEROF];

 private:
  // An id out of range (the _NULL value included) gets an empty entry.
  static CL_ASSET& Slot(CL_ASSET* array, int count, int id) {
    static CL_ASSET none;
    none = CL_ASSET{};
    return id >= 0 && id < count ? array[id] : none;
  }
};

// Made once at start-up and never freed.
extern CL_ASSETMANAGER* CL_AssetManager;
