/*
 * Keeps one original of each shared menu model in a table and hands out clones, so screens can
 * change and delete their copies without touching the originals. MenuMaterials doubles as the
 * loaded flag: while it is set LoadMenuObjects returns at once, and FreeMenuObjects clears it so
 * that models can be loaded again.
 */
#include "MenuLib/MenuObjects.h"

#include <cstdio>

#include "CommonLib/CL_FileLoader.h"
#include "Vorl3d/Vorl3d/AnimControl.h"
#include "Vorl3d/Vorl3d/MaterialList.h"
#include "Vorl3d/Vorl3d/Model.h"
#include "Vorl3d/Vorl3d/Rtti.h"
#include "Vorl3d/Vorl3d/VORLLib.h"
#include "Vrq/GCN/VrqDescriptors.h"

JUX::OBJECT* MenuObjects[BSHELL_NUMBEROF] = {};
JUX::MATERIALLIST* MenuMaterials = nullptr;

namespace {
// The flags the asset manager puts on its shared models too.
constexpr unsigned int kSharedModelFlags = 0x30008;
}  // namespace

void LoadMenuObjects() {
  if (MenuMaterials) return;
  if (!JUX::OpenVORLLib(&BShell_Ptr, BShell_Procs, GetFullPathForVorlFiles("BShell"))) {
    // MenuMaterials is still null here, so the next call tries the archive again.
    std::fprintf(stderr, "menus: archive BShell does not open; the menus draw without their models\n");
    return;
  }
  MenuMaterials = new JUX::MATERIALLIST(BShell_Ptr, 0);
  // Members count from 1 and the table from 0: entry 6, the first figure, comes from member 7. The
  // loop ends before entry 87.
  for (int i = 0; i < BSHELL_GIFTDOOR_GIFTDOOR; ++i) {
    JUX::NODE* model = JUX::LoadModelFromVorl(BShell_Ptr, i + 1, 1);
    JUX::OBJECT* object = model ? JUX::DynamicCast<JUX::OBJECT>(model) : nullptr;
    if (!object) {
      std::fprintf(stderr, "menus: BShell member %d is %s\n", i + 1, model ? "not an object" : "missing");
      if (model) model->Delete();
      continue;
    }
    object->SetNodeFlags(kSharedModelFlags);
    // The table's own hold: attaching and detaching a clone elsewhere never
    // destroys the original.
    object->IncRefCount();
    object->Transform.SetIdentity();
    MenuObjects[i] = object;
  }
  JUX::CloseVORLLib(&BShell_Ptr);
}

void FreeMenuObjects() {
  for (JUX::OBJECT*& o : MenuObjects) {
    if (!o) continue;
    // Gives back the extra hold taken at load before the object is deleted.
    o->DecRefCount();
    o->Delete();
    o = nullptr;
  }
  delete MenuMaterials;
  MenuMaterials = nullptr;
}

int MenuObjectsLoaded() { return MenuMaterials != nullptr; }

JUX::OBJECT* GetMenuObjectClone(BSHELL id) {
  if (id < 0 || id >= BSHELL_NUMBEROF || !MenuObjects[id]) return nullptr;
  JUX::NODE* clone = MenuObjects[id]->Clone(0);
  JUX::OBJECT* object = clone ? JUX::DynamicCast<JUX::OBJECT>(clone) : nullptr;
  // A clone of the wrong kind is deleted here, since the caller only sees null and couldn't free
  // it.
  if (!object && clone) clone->Delete();
  return object;
}

// Narrows a fresh clone to an animation controller; a model without animation costs one clone,
// which is deleted again.
JUX::ANIMCONTROL* GetMenuObjectAnim(BSHELL id) {
  JUX::OBJECT* clone = GetMenuObjectClone(id);
  JUX::ANIMCONTROL* anim = clone ? JUX::DynamicCast<JUX::ANIMCONTROL>(clone) : nullptr;
  if (!anim && clone) clone->Delete();
  return anim;
}
