/*
 * Builds and frees the players' figures, a winner's balloons and the wake type for a water stage.
 * Nothing is kept here: the caller holds each pointer, and the free functions null the ones they
 * release, so calling them again does nothing. The material list made during the figure load is
 * not freed here.
 */
#include "CommonLib/CL_ResultsStage.h"

#include "CommonLib/CL_AssetManager.h"
#include "CommonLib/CL_Emitters.h"
#include "CommonLib/CL_FileLoader.h"
#include "CommonLib/CL_GameInfo.h"
#include "CommonLib/CL_ResultsDude.h"
#include "Sdk/os.h"
#include "Vorl3d/Vorl3d/MaterialList.h"
#include "Vorl3d/Vorl3d/Model.h"
#include "Vorl3d/Vorl3d/VORLLib.h"
#include "Vrq/GCN/VrqDescriptors.h"

void ResultsStage_LoadFigures(JUX::OBJECT* scene, JUX::MATERIALLIST** material, CL_RESULTSDUDE* dudes[4],
                              const char* who) {
  // Records whether this call opened the archive, since only then may it be closed at the end; one
  // that was already open stays open.
  const bool opened = !BResults_Ptr;
  if (opened && !JUX::OpenVORLLib(&BResults_Ptr, BResults_Procs, GetFullPathForVorlFiles("BResults")))
    OSReport("%s: archive BResults does not open; the figures are missing\n", who);
  if (!BResults_Ptr) return;
  if (!*material) *material = new JUX::MATERIALLIST(BResults_Ptr, 0);
  for (int i = 0; i < 4; i++) {
    if (dudes[i]) continue;
    const int character = CL_GameInfo ? CL_GameInfo->GetCharIx(i) : i;
    JUX::OBJECT* model = nullptr;
    if (character >= 0 && character < CHARIX_NUMBEROF) {
      // Members are numbered from 1, so character 0 loads member 1.
      JUX::NODE* node = JUX::LoadModelFromVorl(BResults_Ptr, static_cast<unsigned short>(character + 1), 1);
      model = static_cast<JUX::OBJECT*>(JUX::NODE::_DynamicCast(node, &JUX::OBJECT::m_RTTI));
      // A node of another type is of no use as a figure and nobody else holds it, so it goes here.
      if (!model && node) node->Delete();
    }
    if (!model) OSReport("%s: BResults member %d (figure of player %d) is missing\n", who, character + 1, i);
    // The figure is made even with a null model, so a later call finds the slot taken and skips
    // this player.
    dudes[i] = new CL_RESULTSDUDE;
    dudes[i]->Init(i, model);
    *scene += dudes[i];
  }
  if (opened) JUX::CloseVORLLib(&BResults_Ptr);
}

void ResultsStage_FreeFigures(JUX::OBJECT* scene, CL_RESULTSDUDE* dudes[4]) {
  for (int i = 0; i < 4; i++) {
    CL_RESULTSDUDE*& d = dudes[i];
    if (!d) continue;
    d->Free();
    *scene -= d;
    d->Delete();
    d = nullptr;
  }
}

// *model is left untouched when the emitter or the clone source is missing, so it must be null
// beforehand; ResultsStage_FreeBalloons tests it.
CLP_EMITTER* ResultsStage_MakeBalloons(JUX::OBJECT* scene, int character, JUX::OBJECT** model) {
  CLP_EMITTER* balloons = GetEmitter(RS_BALLOONS);
  if (!balloons) return nullptr;
  if (CL_AssetManager && character >= 0 && character < CHARIX_NUMBEROF) {
    *model = CL_AssetManager->GetAssetObjectClone(static_cast<BCOMMIP>(BCOMMIP_COMMON_KEYRING0 + character));
    if (*model) {
      (*model)->IncRefCount();
      balloons->Type.pModel = *model;
    }
  }
  balloons->Transform.SetTranslation(0.0f, -180.0f, 150.0f);
  *scene += balloons;
  return balloons;
}

void ResultsStage_FreeBalloons(JUX::OBJECT* scene, CLP_EMITTER** balloons, JUX::OBJECT** model) {
  if (*balloons) {
    *scene -= *balloons;
    (*balloons)->Delete();
    *balloons = nullptr;
  }
  // The model goes after the emitter, whose Type.pModel points at it.
  if (*model) {
    (*model)->DecRefCount();
    (*model)->Delete();
    *model = nullptr;
  }
}

CLP_TYPE* ResultsStage_MakeWake() {
  CLP_TYPE* wake = new CLP_TYPE;
  wake->pModel = CL_AssetManager ? CL_AssetManager->GetAssetObjectDirect(BCOMMON_COMMON_RESULTSWAKE) : nullptr;
  wake->fTimeToLive = 1.2f;
  wake->fScaleStart = 0.4f;
  wake->fScaleSpeed = 0.8f;
  wake->fAlphaStart = 0.8f;
  wake->fAlphaSpeed = -0.6f;
  wake->vStartBaseVel = JUX::VECTOR3(0.0f, -6.0f, 0.0f);
  return wake;
}
