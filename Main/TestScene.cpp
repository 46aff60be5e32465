// STAND-IN: see TestScene.h.
#include "Main/TestScene.h"

#include "Vorl3d/Vorl3d/Camera.h"
#include "Vorl3d/Vorl3d/Display.h"
#include "Vorl3d/Vorl3d/Hash.h"
#include "Vorl3d/Vorl3d/Light.h"
#include "Vorl3d/Vorl3d/MaterialList.h"
#include "Vorl3d/Vorl3d/Model.h"
#include "Vorl3d/Vorl3d/Object.h"
#include "Vorl3d/Vorl3d/VORLLib.h"
#include "Vorl3d/Vorl3d/Viewport.h"
#include "Vrq/GCN/VrqDescriptors.h"

namespace {

struct TESTSCENE {
  JUX::VORLLib* Lib = nullptr;
  JUX::MATERIALLIST* List = nullptr;
  JUX::NODE* Root = nullptr;
  JUX::OBJECT* Spinner = nullptr;
  JUX::VIEWPORT* Viewport = nullptr;
  JUX::CAMERA Camera;
  float Angle = 0.0f;
  bool Started = false;
};

TESTSCENE& Scene() {
  static TESTSCENE s;
  return s;
}

void Start(TESTSCENE& s) {
  s.Started = true;
  if (!JUX::gDisplay) return;
  s.Viewport = new JUX::VIEWPORT(-320, 320, -240, 240, 1.0f, 200.0f, 1.0f,
                                 JUX::VIEWPORT_CLEARCOLOR | JUX::VIEWPORT_CLEARDEPTH, 1.0f);
  s.Viewport->BGColor = JUX::VECTOR4(0.08f, 0.1f, 0.2f, 1.0f);
  s.Camera.Type = JUX::CAMERA_LOOKAT;
  s.Camera.Position = JUX::VECTOR3(0.0f, -15.0f, 7.0f);
  s.Camera.LookVector = JUX::VECTOR3(0.0f, 0.0f, 1.0f);
  s.Camera.UpVector = JUX::VECTOR3(0.0f, 0.0f, 1.0f);
  s.Viewport->Camera = &s.Camera;
  JUX::gDisplay->SetViewport(*s.Viewport, 0);
  JUX::gLight.Reset();
  JUX::gLight.ModifyAmbientColor(JUX::VECTOR4(0.35f, 0.35f, 0.4f, 1.0f));
  JUX::gLight.AddDirectional(JUX::VECTOR4(-0.4f, -0.6f, 0.7f, 0.0f), JUX::VECTOR4(0.9f, 0.85f, 0.8f, 1.0f));
  // Without the test disc the viewport shows its background alone.
  if (!JUX::OpenVORLLib(&s.Lib, BCommon_Procs, const_cast<char*>("TestScene.vrq"))) return;
  if (JUX::GetVORLGroup(s.Lib, 0, 2) != 1) return;
  s.List = new JUX::MATERIALLIST(s.Lib, 0);
  if (!s.List->IsLoaded()) return;
  s.Root = JUX::LoadObjectFromVorl(s.Lib, 1, 0);
  if (!s.Root) return;
  s.Spinner = JUX::DynamicCast<JUX::OBJECT>(s.Root->FindNameHash(JUX::MakeNameHash("Spinner"), nullptr));
  s.Viewport->Root = s.Root;
}

}  // namespace

void TestSceneMove(float dt) {
  TESTSCENE& s = Scene();
  if (!s.Started) Start(s);
  if (!s.Spinner) return;
  s.Angle += dt * 0.8f;
  s.Spinner->Transform.SetIdentity();
  s.Spinner->Transform.RotateZ(s.Angle);
  s.Spinner->Transform.RotateX(s.Angle * 0.5f);
  s.Spinner->Transform.SetTranslation(0.0f, 0.0f, 1.5f);
}
