// STAND-IN: see TestScene.h.
#include "Main/TestScene.h"

#include "CommonLib/CL_ViewportManager.h"
#include "Vorl3d/Vorl3d/Camera.h"
#include "Vorl3d/Vorl3d/Hash.h"
#include "Vorl3d/Vorl3d/Light.h"
#include "Vorl3d/Vorl3d/MaterialList.h"
#include "Vorl3d/Vorl3d/Model.h"
#include "Vorl3d/Vorl3d/Object.h"
#include "Vorl3d/Vorl3d/VORLLib.h"
#include "Vorl3d/Vorl3d/Viewport.h"
#include "Vrq/GCN/VrqDescriptors.h"

namespace {

// The scene as a screen of its own: the slot walk moves it, and it turns the box.
class TESTSCENE : public JUX::NODE {
 public:
  // Builds the pose afresh each frame from the running Angle, so rounding errors do not pile up in
  // the matrix. At 0.8 radians a second a full turn about Z takes about 7.9 seconds, and the turn
  // about X runs at half that rate.
  void Move(float dt) override {
    if (Spinner) {
      Angle += dt * 0.8f;
      Spinner->Transform.SetIdentity();
      Spinner->Transform.RotateZ(Angle);
      Spinner->Transform.RotateX(Angle * 0.5f);
      Spinner->Transform.SetTranslation(0.0f, 0.0f, 1.5f);
    }
    JUX::NODE::Move(dt);
  }

  JUX::VORLLib* Lib = nullptr;
  JUX::MATERIALLIST* List = nullptr;
  // Stays null until Load finds the node; while it is null, Move turns nothing.
  JUX::OBJECT* Spinner = nullptr;
  float Angle = 0.0f;
};

bool sStarted = false;

// Each step needs the one before it. A failure returns early with Spinner null and no model
// attached, so the caller can add the node to the viewport either way.
void Load(TESTSCENE* s) {
  // Without the test disc the viewport shows its background alone.
  if (!JUX::OpenVORLLib(&s->Lib, BCommon_Procs, const_cast<char*>("TestScene.vrq"))) return;
  if (JUX::GetVORLGroup(s->Lib, 0, 2) != 1) return;
  s->List = new JUX::MATERIALLIST(s->Lib, 0);
  if (!s->List->IsLoaded()) return;
  JUX::NODE* model = JUX::LoadObjectFromVorl(s->Lib, 1, 0);
  if (!model) return;
  s->Spinner = JUX::DynamicCast<JUX::OBJECT>(model->FindNameHash(JUX::MakeNameHash("Spinner"), nullptr));
  *s += model;
}

}  // namespace

void TestSceneStart() {
  if (sStarted || !CL_ViewportManager) return;
  // Set before the viewport and camera are checked, so a first try that finds either of them
  // missing is not repeated.
  sStarted = true;
  JUX::VIEWPORT* v = CL_ViewportManager->GetViewport(VIEWPORTSLOT_MINIGAME, 0);
  JUX::CAMERA* c = CL_ViewportManager->GetViewportCamera(VIEWPORTSLOT_MINIGAME);
  if (!v || !c) return;
  v->BGColor = JUX::VECTOR4(0.08f, 0.1f, 0.2f, 1.0f);
  c->Position = JUX::VECTOR3(0.0f, -15.0f, 7.0f);
  c->LookVector = JUX::VECTOR3(0.0f, 0.0f, 1.0f);
  c->UpVector = JUX::VECTOR3(0.0f, 0.0f, 1.0f);
  JUX::gLight.Reset();
  JUX::gLight.ModifyAmbientColor(JUX::VECTOR4(0.35f, 0.35f, 0.4f, 1.0f));
  JUX::gLight.AddDirectional(JUX::VECTOR4(-0.4f, -0.6f, 0.7f, 0.0f), JUX::VECTOR4(0.9f, 0.85f, 0.8f, 1.0f));
  TESTSCENE* s = new TESTSCENE;
  Load(s);
  CL_ViewportManager->AddToViewportScenegraph(VIEWPORTSLOT_MINIGAME, s);
}
