#include "CommonLib/CL_MGHelpers.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>

#include "CommonLib/CL_Anim.h"
#include "CommonLib/CL_GameInfo.h"
#include "CommonLib/CL_Helpers.h"
#include "Vorl3d/Vorl3d/AnimControl.h"
#include "Vorl3d/Vorl3d/Camera.h"
#include "Vorl3d/Vorl3d/MatrixStack.h"
#include "Vorl3d/Vorl3d/Random.h"
#include "Vorl3d/Vorl3d/RenderGlobals.h"

void MGB_UseArchives(MINIGAME_BASE* mg, int index, JUX::VORLLib* graphics, JUX::VORLProc** graphicsProcs,
                     JUX::VORLLib* sound, JUX::VORLProc** soundProcs) {
  if (!mg) return;
  std::snprintf(mg->sVorlFilename, sizeof mg->sVorlFilename, "BMG%02d", index);
  std::snprintf(mg->sVorlSndFilename, sizeof mg->sVorlSndFilename, "BMG%02dA", index);
  mg->pVorlLib = graphics;
  mg->pVorlProcs = graphicsProcs;
  mg->pVorlSndLib = sound;
  mg->pVorlSndProcs = soundProcs;
  mg->pVorlData = mg->pVorlTexture = mg->pVorlAudio = 0;
}

CLANIM* MGB_NewModelAnim(JUX::NODE* model, int tracks) {
  if (model && model->_IsDerivedFrom(&JUX::ANIMCONTROL::m_RTTI)) return new CLANIM(model, tracks);
  JUX::NODE* clock = model ? model->Child() : nullptr;
  return new CLANIM(clock && clock->_IsDerivedFrom(&JUX::ANIMCONTROL::m_RTTI) ? clock : model, tracks);
}

void MGB_SortHairInFront(JUX::OBJECT* figure, int character) {
  if (!figure) return;
  static const char* const kGrunda[] = {"beard", "eyebro", "hair"};
  static const char* const kZiko[] = {"Hair_Rear", "Hair_R"};
  if (character == CHARIX_GRUNDA)
    for (const char* n : kGrunda)
      if (JUX::OBJECT* o = MGB_FindObject(figure, "%s", n)) o->ZSortBias = -1000.0f;
  if (character == CHARIX_ZIKO)
    for (const char* n : kZiko)
      if (JUX::OBJECT* o = MGB_FindObject(figure, "%s", n)) o->ZSortBias = -1000.0f;
}

JUX::VECTOR3 MGB_SeasickAIJoystick(int player, JUX::VECTOR3 stick) {
  if (!CL_GameInfo || !CL_GameInfo->GetDudeSeasick(player)) return stick;
  if (JUX::Random(100) <= 49) return JUX::VECTOR3(0, 0, 0);
  return stick;
}

void MGB_PanByX(float x, float c, float* left, float* right) {
  float l = 0.5f;
  if (c > 0.0f) {
    l = 1.0f - (x + c) / (2.0f * c);
    if (l < 0.0f) l = 0.0f;
    if (l > 1.0f) l = 1.0f;
  }
  if (left) *left = l;
  if (right) *right = 1.0f - l;
}

int MGB_PlaySoundAtX(MINIGAME_BASE* mg, int id, float x, float c) {
  if (!mg) return -1;
  float l, r;
  MGB_PanByX(x, c, &l, &r);
  return mg->PlaySound(id, l, r);
}

namespace {

JUX::NODE* FindFormatted(JUX::NODE* root, const char* format, va_list args) {
  if (!root || !format) return nullptr;
  char name[64];
  int n = std::vsnprintf(name, sizeof name, format, args);
  if (n < 0 || n >= static_cast<int>(sizeof name)) return nullptr;  // no stored name is that long
  return root->FindName(name);
}

}  // namespace

JUX::NODE* MGB_FindNode(JUX::NODE* root, const char* format, ...) {
  va_list args;
  va_start(args, format);
  JUX::NODE* n = FindFormatted(root, format, args);
  va_end(args);
  return n;
}

JUX::OBJECT* MGB_FindObject(JUX::NODE* root, const char* format, ...) {
  va_list args;
  va_start(args, format);
  JUX::NODE* n = FindFormatted(root, format, args);
  va_end(args);
  return static_cast<JUX::OBJECT*>(JUX::NODE::_DynamicCast(n, &JUX::OBJECT::m_RTTI));
}

void MGB_ScrollTexture(JUX::OBJECT* obj, float* position, float speed, float dt) {
  if (!position) return;
  float p = *position + speed * dt;
  p -= std::floor(p);
  if (!(p >= 0.0f && p < 1.0f)) p = 0.0f;  // NaN or rounding up to 1
  *position = p;
  if (obj) obj->SetTextureMatrixZOffset(p);
}

void MGB_SetTexturePosition(JUX::OBJECT* obj, float position) {
  if (!obj) return;
  if (!(position >= 0.0f)) position = 0.0f;
  if (position > 1.0f) position = 1.0f;
  obj->SetTextureMatrixZOffset(position);
}

void MGB_AddScoreWithPopUp(MINIGAME_BASE* mg, int player, int points, JUX::VECTOR3 pos, CLP_TYPE& kind, int root) {
  if (!mg) return;
  mg->AddScore(player, points);
  if (points == 0 || root < 0 || root >= MGB_NUMPLAYERS) return;
  POPUPSCOREMANAGER* popups = mg->pPopUpScoreManager[root];
  if (!popups) return;
  int shown = points < 0 ? -points : points;
  if (shown > 999) shown = 999;
  popups->SpawnWithControllerColor(kind, pos, shown, player);
}

int MGB_TransformOf(JUX::NODE* root, const JUX::NODE* node, const JUX::MATRIX& base, JUX::MATRIX* out) {
  if (!root || !node) return 0;
  JUX::MATRIX here = base;
  if (auto* o = static_cast<JUX::OBJECT*>(JUX::NODE::_DynamicCast(root, &JUX::OBJECT::m_RTTI))) here = base * o->Transform;
  if (root == node) {
    if (out) *out = here;
    return 1;
  }
  for (JUX::NODE* c = root->Child(); c; c = c->Sibling())
    if (MGB_TransformOf(c, node, here, out)) return 1;
  return 0;
}

JUX::VECTOR3 MGB_LaunchVelocity(JUX::VECTOR3 from, JUX::VECTOR3 to, float angle, float g) {
  const JUX::VECTOR3 v = CalculateLaunchVec(from, to, angle, g);
  if (v.x != -9999.0f && std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z)) return v;
  const JUX::VECTOR3 d = to - from;
  return JUX::VECTOR3(d.x, d.y, d.z + 0.5f * g);
}

int MGB_PushApart(JUX::VECTOR3* a, JUX::VECTOR3* b, float minDist, float pushTo, int useZ, JUX::VECTOR3* normal) {
  if (!a || !b) return 0;
  float dx = b->x - a->x, dy = b->y - a->y, dz = useZ ? b->z - a->z : 0.0f;
  float d2 = dx * dx + dy * dy + dz * dz;
  float len = std::sqrt(d2);
  JUX::VECTOR3 n = len > 0.000001f ? JUX::VECTOR3(dx / len, dy / len, dz / len) : JUX::VECTOR3(1, 0, 0);
  if (normal) *normal = n;
  if (!(len < minDist)) return 0;
  JUX::VECTOR3 m((a->x + b->x) * 0.5f, (a->y + b->y) * 0.5f, (a->z + b->z) * 0.5f);
  float h = pushTo * 0.5f;
  a->x = m.x - n.x * h;
  a->y = m.y - n.y * h;
  b->x = m.x + n.x * h;
  b->y = m.y + n.y * h;
  if (useZ) {
    a->z = m.z - n.z * h;
    b->z = m.z + n.z * h;
  }
  return 1;
}

MGB_TRANSFORMSCOPE::MGB_TRANSFORMSCOPE(const JUX::MATRIX& m) : bPushed(0) {
  if (!JUX::gTransformStack) return;
  JUX::gTransformStack->Push(m);
  bPushed = 1;
}

MGB_TRANSFORMSCOPE::MGB_TRANSFORMSCOPE(const JUX::OBJECT* obj) : bPushed(0) {
  if (!JUX::gTransformStack) return;
  // A point times the local transform, then the parent's (row vectors).
  if (obj)
    JUX::gTransformStack->Push(obj->Transform * *JUX::gTransformStack->Top());
  else
    JUX::gTransformStack->Push(*JUX::gTransformStack->Top());
  bPushed = 1;
}

MGB_TRANSFORMSCOPE::~MGB_TRANSFORMSCOPE() {
  if (bPushed && JUX::gTransformStack) JUX::gTransformStack->Pop();
}

JUX::VECTOR3 MGB_CHASECAMERA::Goal(JUX::VECTOR3 target, float heading) const {
  return JUX::VECTOR3(target.x - std::sin(heading) * fDistance, target.y - std::cos(heading) * fDistance,
                      target.z + fHeight);
}

void MGB_CHASECAMERA::Snap(JUX::CAMERA* camera, JUX::VECTOR3 target, float heading) {
  vEye = Goal(target, heading);
  vLook = JUX::VECTOR3(target.x, target.y, target.z + fLookHeight);
  bPlaced = 1;
  if (camera) {
    camera->Position = vEye;
    camera->LookVector = vLook;
    camera->Type = 1;
  }
}

void MGB_CHASECAMERA::Update(JUX::CAMERA* camera, JUX::VECTOR3 target, float heading, float dt) {
  if (!bPlaced) {
    Snap(camera, target, heading);
    return;
  }
  auto ease = [dt](float rate) {
    float k = rate * dt * 60.0f;
    return k < 0.0f ? 0.0f : (k > 1.0f ? 1.0f : k);
  };
  JUX::VECTOR3 eye = Goal(target, heading);
  JUX::VECTOR3 look(target.x, target.y, target.z + fLookHeight);
  float ke = ease(fEyeRate), kl = ease(fLookRate);
  vEye = JUX::VECTOR3(vEye.x + (eye.x - vEye.x) * ke, vEye.y + (eye.y - vEye.y) * ke, vEye.z + (eye.z - vEye.z) * ke);
  vLook = JUX::VECTOR3(vLook.x + (look.x - vLook.x) * kl, vLook.y + (look.y - vLook.y) * kl,
                       vLook.z + (look.z - vLook.z) * kl);
  if (camera) {
    camera->Position = vEye;
    camera->LookVector = vLook;
    camera->Type = 1;
  }
}

void MGB_SortHairInFront(JUX::NODE* figure, int character) {
  if (!figure) return;
  static const char* const kGrunda[] = {"beard", "eyebro", "hair", nullptr};
  static const char* const kZiko[] = {"Hair_Rear", "Hair_R", nullptr};
  const char* const* names = character == CHARIX_GRUNDA ? kGrunda : character == CHARIX_ZIKO ? kZiko : nullptr;
  for (; names && *names; ++names)
    if (JUX::OBJECT* o = MGB_FindObject(figure, "%s", *names)) o->ZSortBias = -1000.0f;
}
