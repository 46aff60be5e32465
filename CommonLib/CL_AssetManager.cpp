#include "CommonLib/CL_AssetManager.h"

#include <cstdio>

#include "CommonLib/CL_FileLoader.h"
#include "Sdk/dvd.h"
#include "Vorl3d/GCNVorl3D/VORLInit.h"
#include "Vorl3d/Vorl3d/AnimControl.h"
#include "Vorl3d/Vorl3d/MaterialList.h"
#include "Vorl3d/Vorl3d/Model.h"
#include "Vorl3d/Vorl3d/Object.h"
#include "Vorl3d/Vorl3d/VORLLib.h"
#include "Vrq/GCN/VrqDescriptors.h"

CL_ASSETMANAGER* CL_AssetManager = nullptr;

namespace {

// Resident models are shared lit model roots.
constexpr unsigned int kResidentNodeFlags = 0x30008;

JUX::OBJECT* Holder(const CL_ASSET& a) {
  if (!a.ObjectPtr) return nullptr;
  auto* holder = new JUX::OBJECT;
  *holder += a.ObjectPtr;
  return holder;
}

JUX::OBJECT* Copy(const CL_ASSET& a) {
  if (!a.ObjectPtr) return nullptr;
  return static_cast<JUX::OBJECT*>(JUX::NODE::_DynamicCast(a.ObjectPtr->Clone(0), &JUX::OBJECT::m_RTTI));
}

JUX::ANIMCONTROL* AnimCopy(const CL_ASSET& a) {
  if (!a.AnimCtrlPtr) return nullptr;
  return static_cast<JUX::ANIMCONTROL*>(
      JUX::NODE::_DynamicCast(a.AnimCtrlPtr->Clone(0), &JUX::ANIMCONTROL::m_RTTI));
}

// An archive the game cannot do without is on the disc but damaged: the game
// stops with the disc's fatal error, naming the file and the fault.
void Damaged(const char* name, int member) {
  char text[160];
  if (member > 0) std::snprintf(text, sizeof text, "archive %s.vrq: member %d is missing or damaged\n", name, member);
  else std::snprintf(text, sizeof text, "archive %s.vrq is damaged: it does not open\n", name);
  FatalErrorMsg(text);
}

// Loads members 1..count of an archive into assets and its material list
// (member 0) into *list. A member that does not load, or whose root is not an
// object, is reported once and left empty, so its users get null; but when
// the archive is required (the HUD and the screens cannot draw without it) and
// its file is on the disc, a file that does not open or lacks a member is
// damaged.
void LoadArchive(const char* name, JUX::VORLLib** slot, JUX::VORLProc** procs, JUX::MATERIALLIST** list,
                 CL_ASSET* assets, int count, bool required = false) {
  if (*list) return;
  char file[64];
  std::snprintf(file, sizeof file, "%s.vrq", name);
  required = required && DVDConvertPathToEntrynum(file) >= 0;
  if (!JUX::OpenVORLLib(slot, procs, GetFullPathForVorlFiles(name))) {
    if (required) Damaged(name, 0);
    std::fprintf(stderr, "assets: archive %s does not open; its %d models are missing\n", name, count);
    return;
  }
  *list = new JUX::MATERIALLIST(*slot, 0);
  for (int i = 0; i < count; ++i) {
    assets[i] = CL_ASSET{};
    JUX::NODE* model = JUX::LoadModelFromVorl(*slot, i + 1, 1);
    if (!model) {
      if (required) Damaged(name, i + 1);
      std::fprintf(stderr, "assets: %s member %d (asset %d) is missing\n", name, i + 1, i);
      continue;
    }
    model->SetNodeFlags(kResidentNodeFlags);
    model->IncRefCount();
    auto* object = static_cast<JUX::OBJECT*>(JUX::NODE::_DynamicCast(model, &JUX::OBJECT::m_RTTI));
    if (!object) {
      // Not a model anyone can place: let it go rather than keep it unreachable.
      std::fprintf(stderr, "assets: %s member %d (asset %d) is not an object model\n", name, i + 1, i);
      model->DecRefCount();
      model->Delete();
      continue;
    }
    assets[i].ObjectPtr = object;
    assets[i].AnimCtrlPtr =
        static_cast<JUX::ANIMCONTROL*>(JUX::NODE::_DynamicCast(model, &JUX::ANIMCONTROL::m_RTTI));
    object->Transform.SetIdentity();
  }
  JUX::CloseVORLLib(slot);
}

}  // namespace

CL_ASSETMANAGER::CL_ASSETMANAGER() : numCommonAssetsBeingManaged(0), Material{} {
  InitCommonAssets();
  InitParticleAssets();
}

void CL_ASSETMANAGER::InitCommonAssets() {
  if (Material[0]) return;
  LoadArchive("BCommon", &BCommon_Ptr, BCommon_Procs, &Material[0], CommonAssetArray, BCOMMON_NUMBEROF, true);
  Data_LoadBin_Text();
  Data_LoadBin_Minigames();
}

void CL_ASSETMANAGER::InitParticleAssets() {
  LoadArchive("BPart", &BPart_Ptr, BPart_Procs, &Material[1], ParticleAssetArray, BPART_NUMBEROF);
}

void CL_ASSETMANAGER::InitComMipAssets() {
  LoadArchive("BComMip", &BComMip_Ptr, BComMip_Procs, &Material[3], ComMipAssetArray, BCOMMIP_NUMBEROF);
}

void CL_ASSETMANAGER::FreeComMipAssets() {
  if (!Material[3]) return;
  for (CL_ASSET& a : ComMipAssetArray) {
    if (a.ObjectPtr) {
      a.ObjectPtr->DecRefCount();
      a.ObjectPtr->Delete();
    }
    a = CL_ASSET{};
  }
  delete Material[3];
  Material[3] = nullptr;
}

JUX::OBJECT* CL_ASSETMANAGER::GetAssetObject(BCOMMON id) { return Holder(Slot(CommonAssetArray, BCOMMON_NUMBEROF, id)); }
JUX::OBJECT* CL_ASSETMANAGER::GetAssetObject(BCOMMIP id) { return Holder(Slot(ComMipAssetArray, BCOMMIP_NUMBEROF, id)); }
JUX::OBJECT* CL_ASSETMANAGER::GetAssetObject(BPART id) { return Holder(Slot(ParticleAssetArray, BPART_NUMBEROF, id)); }

JUX::OBJECT* CL_ASSETMANAGER::GetAssetObjectClone(BCOMMON id) { return Copy(Slot(CommonAssetArray, BCOMMON_NUMBEROF, id)); }
JUX::OBJECT* CL_ASSETMANAGER::GetAssetObjectClone(BCOMMIP id) { return Copy(Slot(ComMipAssetArray, BCOMMIP_NUMBEROF, id)); }
JUX::OBJECT* CL_ASSETMANAGER::GetAssetObjectClone(BPART id) { return Copy(Slot(ParticleAssetArray, BPART_NUMBEROF, id)); }

JUX::ANIMCONTROL* CL_ASSETMANAGER::GetAssetAnimCtrl(BCOMMON id) { return AnimCopy(Slot(CommonAssetArray, BCOMMON_NUMBEROF, id)); }
JUX::ANIMCONTROL* CL_ASSETMANAGER::GetAssetAnimCtrl(BCOMMIP id) { return AnimCopy(Slot(ComMipAssetArray, BCOMMIP_NUMBEROF, id)); }
JUX::ANIMCONTROL* CL_ASSETMANAGER::GetAssetAnimCtrl(BPART id) { return AnimCopy(Slot(ParticleAssetArray, BPART_NUMBEROF, id)); }
