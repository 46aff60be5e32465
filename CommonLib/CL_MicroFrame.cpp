/*
 * Carries a micro game from loading to teardown around one scene holder, under which the displays,
 * rings and templates hang. OpenScene must come first, since the Build methods attach to the
 * holder it makes; BeginPlay then resets the play state and turns the viewport on. During play
 * ReadPad fills Pressed, RunOpening changes fMainScale and fMainRot, and PoseSceneHolder turns
 * those two into the holder's transform. Finish only reports the end; the scene stays until Stop
 * frees it.
 */
#include "CommonLib/CL_MicroFrame.h"

#include <cmath>
#include <cstdio>

#include "CommonLib/CL_AudioManager.h"
#include "CommonLib/CL_ButtonHelp.h"
#include "CommonLib/CL_DataStrings.h"
#include "CommonLib/CL_FileLoader.h"
#include "CommonLib/CL_GameInfo.h"
#include "CommonLib/CL_Helpers.h"
#include "CommonLib/CL_NumberWheels.h"
#include "CommonLib/CL_Particles.h"
#include "CommonLib/CL_PromptManager.h"
#include "CommonLib/CL_ScoreRing.h"
#include "CommonLib/CL_ViewportManager.h"
#include "Vorl3d/Vorl3d/Camera.h"
#include "Vorl3d/Vorl3d/Light.h"
#include "Vorl3d/Vorl3d/MaterialList.h"
#include "Vorl3d/Vorl3d/Model.h"
#include "Vorl3d/Vorl3d/Viewport.h"

namespace {
constexpr float kPi = 3.14159265f;
}

JUX::VECTOR3 Micro_PromptPos() { return CL_PromptManager ? CL_PromptManager->GetPos() : JUX::VECTOR3(0, -150, 0); }

void Micro_SetPromptPos(JUX::VECTOR3 pos) {
  if (CL_PromptManager) CL_PromptManager->SetPos(pos);
}

JUX::VECTOR3 Micro_NodePos(JUX::NODE* root, const char* name) {
  JUX::NODE* n = root ? root->FindName(name) : nullptr;
  JUX::OBJECT* o = n ? JUX::DynamicCast<JUX::OBJECT>(n) : nullptr;
  // Row 3 of the transform holds the translation.
  return o ? JUX::VECTOR3(o->Transform(3, 0), o->Transform(3, 1), o->Transform(3, 2)) : JUX::VECTOR3(0, 0, 0);
}

// With 4 columns, going from 4 to 3 first moves up to 0 and then right through 1 and 2. Going from
// 3 to 4 moves down to 7 and then left. A cursor already on its target is still moved, so the
// caller has to test for arrival itself.
int Micro_StepToward(int cursor, int target, int columns) {
  const int d = target - cursor;
  const int col = cursor % columns;
  if (d < -(columns - 1)) return cursor - columns;
  if (d < 0) return cursor + (col == 0 ? -columns : -1);
  if (d <= columns - 1 && col != columns - 1) return cursor + 1;
  return cursor + columns;
}

int CL_MICROFRAME::MoveGridCursor(int* cursor, int columns, int rows) const {
  const int before = *cursor;
  // Positive DirUD is up, towards lower indices. Rows and columns are tested separately, so a
  // diagonal moves both ways in one call, and at an edge the blocked direction is simply ignored.
  if (DirUD > 0 && *cursor >= columns) *cursor -= columns;
  if (DirUD < 0 && *cursor < columns * (rows - 1)) *cursor += columns;
  if (DirLR < 0 && *cursor % columns != 0) *cursor -= 1;
  if (DirLR > 0 && *cursor % columns != columns - 1) *cursor += 1;
  return *cursor != before;
}

CL_MICROFRAME::CL_MICROFRAME(const char* archive, JUX::VORLLib** slot, JUX::VORLProc** procs)
    : ArchiveName(archive), ArchiveSlot(slot), ArchiveProcs(procs) {
  SetNodeFlags(JUX::NODEFLAG_HIDDEN);
  if (!CL_ViewportManager) return;
  // The slot's scene exists once its viewport does; a new one starts disabled.
  if (!CL_ViewportManager->ViewportRootArray[VIEWPORTSLOT_PACHINKO]) {
    CL_ViewportManager->GetViewport(VIEWPORTSLOT_PACHINKO, 0);
    CL_ViewportManager->SetViewportEnabled(VIEWPORTSLOT_PACHINKO, 0);
  }
  CL_ViewportManager->AddToViewportScenegraph(VIEWPORTSLOT_PACHINKO, this);
}

// By now the derived part of the object is gone, so the UnLoadOwn call inside Stop reaches only
// the empty base version. A game with pieces of its own has to call Stop in its own destructor to
// have them freed.
CL_MICROFRAME::~CL_MICROFRAME() { Stop(); }

int CL_MICROFRAME::OpenScene(JUX::VECTOR3 camera, JUX::VECTOR3 look, int fetchMode, float scale, float back) {
  if (CL_ViewportManager) {
    if (JUX::VIEWPORT* v = CL_ViewportManager->GetViewport(VIEWPORTSLOT_PACHINKO, 0)) v->Flags |= JUX::VIEWPORT_CLEARDEPTH;
    CL_ViewportManager->SetViewportEnabled(VIEWPORTSLOT_PACHINKO, 0);
    if (JUX::CAMERA* c = CL_ViewportManager->GetViewportCamera(VIEWPORTSLOT_PACHINKO)) {
      c->Type = JUX::CAMERA_LOOKAT;
      // This is look plus the offset from look to camera, times back: 1 gives the camera point
      // itself, 2 doubles the distance along the same line.
      c->Position = look + (camera + look * -1.0f) * back;
      c->LookVector = look;
      c->UpVector = JUX::VECTOR3(0, 0, 1);
    }
  }
  SetNodeFlags(JUX::NODEFLAG_HIDDEN);
  int opened = 0;
  // An archive already open in the slot is used again. The slot is the test for success everywhere
  // below, which is why a failed opening sets it to null.
  if (!*ArchiveSlot) {
    char name[16];
    std::snprintf(name, sizeof name, "%s", ArchiveName);
    opened = JUX::OpenVORLLib(ArchiveSlot, ArchiveProcs, GetFullPathForVorlFiles(name));
    if (!opened) {
      std::fprintf(stderr, "micro game: archive %s does not open\n", ArchiveName);
      *ArchiveSlot = nullptr;
    }
  }
  // Kept because CloseArchive must free the group with the same mode it was fetched with.
  FetchMode = fetchMode;
  if (*ArchiveSlot) {
    JUX::GetVORLGroup(*ArchiveSlot, 0, static_cast<s16>(fetchMode));
    pMList = new JUX::MATERIALLIST(*ArchiveSlot, 0);
  }
  Transform.SetIdentity();
  Transform.SetScale(scale);
  pSceneHolder = new JUX::OBJECT;
  *this += pSceneHolder;
  // The scene's own light: a soft ambient and one key light from the camera's side.
  auto* light = new JUX::LIGHTNODE;
  light->Ambient = JUX::VECTOR4(0.55f, 0.55f, 0.6f, 1.0f);
  light->Directional(JUX::VECTOR4(0.3f, 0.8f, -0.5f, 0.0f), JUX::VECTOR4(0.6f, 0.6f, 0.55f, 1.0f));
  *pSceneHolder += light;
  return *ArchiveSlot != nullptr;
}

void CL_MICROFRAME::CloseArchive() {
  if (!ArchiveSlot || !*ArchiveSlot) return;
  // The models are private copies: the group's data is not needed once they are made.
  JUX::FreeVORLGroup(*ArchiveSlot, 0, static_cast<s16>(FetchMode));
  JUX::CloseVORLLib(ArchiveSlot);
}

JUX::NODE* CL_MICROFRAME::LoadMember(int member) {
  return *ArchiveSlot ? JUX::LoadModelFromVorl(*ArchiveSlot, member + 1, 1) : nullptr;
}

JUX::OBJECT* CL_MICROFRAME::LoadObjectMember(int member) {
  JUX::NODE* n = *ArchiveSlot ? JUX::LoadObjectFromVorl(*ArchiveSlot, member + 1, 1) : nullptr;
  JUX::OBJECT* o = n ? JUX::DynamicCast<JUX::OBJECT>(n) : nullptr;
  // A member that loads but is not an object is freed here, as the caller gets null and could not
  // do it.
  if (n && !o) n->Delete();
  return o;
}

JUX::OBJECT* CL_MICROFRAME::TemplateHolder() {
  auto* holder = new JUX::OBJECT;
  holder->SetNodeFlags(JUX::NODEFLAG_HIDDEN);
  *pSceneHolder += holder;
  return holder;
}

void CL_MICROFRAME::BuildDisplays(JUX::NODE* scene, const char* suffix) {
  static const char* const kNames[5] = {"Sub_left", "Sub_right", "Total_left", "Total_middle", "Total_right"};
  for (int i = 0; i < 5; i++) {
    char name[32];
    std::snprintf(name, sizeof name, "%s%s", kNames[i], suffix);
    JUX::NODE* n = scene ? scene->FindName(name) : nullptr;
    pNumbers[i] = n ? JUX::DynamicCast<JUX::OBJECT>(n) : nullptr;
  }
  // Indices into kNames, lowest digit first, with -1 ending the shorter row: the interim value has
  // its units on Sub_right and its tens on Sub_left.
  static const int kOrder[2][3] = {{1, 0, -1}, {4, 3, 2}};
  for (int g = 0; g < 2; g++) {
    pNumberGroup[g] = new NUMBERGROUP;
    for (int k = 0; k < 3 && kOrder[g][k] >= 0; k++) pNumberGroup[g]->AddNumber(new NUMBER(pNumbers[kOrder[g][k]]));
  }
}

// pRingModel has to be loaded before this call, or the ring stays without a model. The scale
// applies to the clone alone, while the turn and position go on a separate parent, so the ring's
// own transform is left untouched.
void CL_MICROFRAME::BuildRing(int i, JUX::NODE* scene, const char* dummy, float scale, float turnZ) {
  pRing[i] = new CL_SCORERING;
  if (pRingModel) {
    JUX::NODE* copy = pRingModel->Clone(0);
    if (JUX::OBJECT* o = JUX::DynamicCast<JUX::OBJECT>(copy)) o->Transform.SetScale(scale);
    *pRing[i] += copy;
  }
  auto* place = new JUX::OBJECT;
  place->Transform.SetIdentity();
  place->Transform.RotateZ(turnZ);
  place->Transform.SetTranslation(Micro_NodePos(scene, dummy));
  *place += pRing[i];
  *pSceneHolder += place;
}

void CL_MICROFRAME::BeginPlay(int player) {
  ControllerIx = player;
  Time = 0.0f;
  if (CL_ViewportManager) CL_ViewportManager->SetViewportEnabled(VIEWPORTSLOT_PACHINKO, 1);
  IsDone = 0;
  Result = 0;
  OpeningTurnDone = 0;
  ClearNodeFlags(JUX::NODEFLAG_HIDDEN);
  // Saved before RunOpening moves the prompt to the centre; Finish puts it back from here.
  vecPrompt = Micro_PromptPos();
  // RunOpening grows the scene from this tiny size to 1 in about a second.
  fMainScale = 0.001f;
  fMainRot = 0.0f;
  fCursorGlow = 0.0f;
  for (NUMBERGROUP* g : pNumberGroup)
    if (g) g->Reset();
}

void CL_MICROFRAME::PoseSceneHolder() {
  if (!pSceneHolder) return;
  pSceneHolder->Transform.SetIdentity();
  pSceneHolder->Transform.SetScale(fMainScale);
  pSceneHolder->Transform.RotateZ(fMainRot);
}

void CL_MICROFRAME::MoveDisplays(float dt, int sequential) {
  if (!pNumberGroup[0]) return;
  pNumberGroup[0]->Move(dt);
  if (pNumberGroup[0]->bChanged && pRing[0]) pRing[0]->Pulse();
  // bChanged is read after the interim display has moved, so the total starts in the same frame in
  // which the interim comes to rest.
  if (sequential && pNumberGroup[0]->bChanged) return;
  pNumberGroup[1]->Move(dt);
  if (pNumberGroup[1]->bChanged && pRing[1]) pRing[1]->Pulse();
}

int CL_MICROFRAME::DisplaysTurning() const {
  return (pNumberGroup[0] && pNumberGroup[0]->bChanged) || (pNumberGroup[1] && pNumberGroup[1]->bChanged);
}

void CL_MICROFRAME::ReadPad(int humansOnlyButtons) {
  // Cleared first, so without a controller manager the frame reads as no input rather than
  // repeating the last one.
  Pressed = CONTROLLERBUTTON_NULL;
  DirLR = DirUD = 0;
  if (!CL_ControllerManager) return;
  Pressed = CL_ControllerManager->GetAllButtonsPressed(ControllerIx, humansOnlyButtons);
  const float lr = CL_ControllerManager->GetDirectionLR(ControllerIx, 1);
  const float ud = CL_ControllerManager->GetDirectionUD(ControllerIx, 1);
  DirLR = lr > 0.5f ? 1 : lr < -0.5f ? -1 : 0;
  DirUD = ud > 0.5f ? 1 : ud < -0.5f ? -1 : 0;
}

int CL_MICROFRAME::IsPerson() const {
  return ControllerIx >= 0 && ControllerIx < 4 && CL_ControllerManager && CL_ControllerManager->GetIsHuman(ControllerIx);
}

void CL_MICROFRAME::GlowCursor(JUX::OBJECT* cursor, float dt) {
  fCursorGlow += 10.0f * dt;
  if (!cursor) return;
  const int character = CL_GameInfo ? CL_GameInfo->GetCharIx(ControllerIx) : 0;
  const JUX::VECTOR3 c = GetCharacterColor(character);
  // The sine swings the factor between 1.0 and 0.5, so the cursor dims to half the character's
  // colour and never goes dark. At 10 radians per second one cycle takes about 0.63 s.
  const float k = 1.0f - (std::sin(fCursorGlow) + 1.0f) * 0.25f;
  cursor->SetColorScale(c.x * k, c.y * k, c.z * k, 1.0f);
}

// Turns only upwards, and clamps so that a long frame cannot overshoot. A target at or below the
// present angle counts as reached and leaves fMainRot as it is.
int CL_MICROFRAME::TurnTo(float target, float rate, float dt) {
  if (fMainRot >= target) return 1;
  fMainRot += rate * dt;
  if (fMainRot < target) return 0;
  fMainRot = target;
  return 1;
}

int CL_MICROFRAME::RunOpening(float dt, int instructionText, int fullTurnForComputer, int waitForRelease) {
  const int person = IsPerson();
  fMainScale += dt;
  if (fMainScale > 1.0f) fMainScale = 1.0f;
  // The angle also serves as the rate in TurnTo, so half and full turns both take one second. A
  // person's scene stops at half a turn; the computer's can come all the way round, having no
  // instructions to read.
  const float turn = (person || !fullTurnForComputer) ? kPi : 2.0f * kPi;
  if (!OpeningTurnDone && TurnTo(turn, turn, dt)) {
    // The scene faces away while the instructions stand over it.
    OpeningTurnDone = 1;
    Micro_SetPromptPos(JUX::VECTOR3(0, 0, 0));
    if (person) {
      ShowPromptText(instructionText);
      SetHint(0, CONTROLLERBUTTON_A1, DATASTRING_MICROGAME_BUTTONHELP_PLAY, BUTTONHELP_POS_CENTER);
    }
  }
  // Input counts only once the scene is full size and the turn is over; an earlier press of A is
  // dropped.
  if (fMainScale < 1.0f || !OpeningTurnDone) return 0;
  if (person) {
    // The press comes from Pressed, so ReadPad must have run earlier in the frame; the release is
    // asked of the controller manager directly.
    const int go = waitForRelease ? (CL_ControllerManager &&
                                     CL_ControllerManager->GetButtonReleased(CONTROLLERBUTTON_A1, ControllerIx, 1))
                                  : (Pressed & CONTROLLERBUTTON_A1) != 0;
    if (!go) return 0;
  }
  if (CL_PromptManager) CL_PromptManager->SetPrompt(0.0f, 0, "%s", "");
  HideHints();
  return 1;
}

void CL_MICROFRAME::Finish() {
  Micro_SetPromptPos(vecPrompt);
  IsDone = 1;
}

void CL_MICROFRAME::HideHints() {
  if (!CL_PromptManager) return;
  for (CL_BUTTONHELP* h : CL_PromptManager->CL_ButtonHelp)
    if (h) h->SetRender(0);
}

void CL_MICROFRAME::SetHint(int i, CONTROLLERBUTTON button, int text, int pos) {
  if (!CL_PromptManager || !CL_PromptManager->CL_ButtonHelp[i]) return;
  CL_PromptManager->CL_ButtonHelp[i]->SetButtonHelp(button, Data_GetDataTextString(text),
                                                    static_cast<BUTTONHELP_POS>(pos), 0.0f);
  CL_PromptManager->CL_ButtonHelp[i]->SetRender(1);
}

void CL_MICROFRAME::ShowPromptText(int text) {
  if (CL_PromptManager) CL_PromptManager->SetPrompt(0.0f, 0, "%s", Data_GetDataTextString(text));
}

void CL_MICROFRAME::PlayCommon(BCOMMONA sound) {
  if (CL_AudioManager) CL_AudioManager->PlayCommonResidentSound(sound, 0, 1.0f, 1.0f);
}

void CL_MICROFRAME::Rumble(float seconds) {
  // Computer players are skipped, so their turns shake no pad.
  if (IsPerson() && CL_ControllerManager) CL_ControllerManager->SetVibration(ControllerIx, 0, 0.0f, 200, seconds, 0);
}

void CL_MICROFRAME::SetInterimScore(int value) {
  if (pNumberGroup[0]) pNumberGroup[0]->SetDigits(value, 0);
}

void CL_MICROFRAME::SetTotalScore(int value) {
  if (pNumberGroup[1]) pNumberGroup[1]->SetDigits(value, 0);
}

void CL_MICROFRAME::Stop() {
  // Makes repeated calls harmless, and also means a game that never set started is not unloaded
  // here.
  if (!started) return;
  if (CL_ViewportManager) CL_ViewportManager->SetViewportEnabled(VIEWPORTSLOT_PACHINKO, 0);
  SetNodeFlags(JUX::NODEFLAG_HIDDEN);
  if (CL_PromptManager) CL_PromptManager->SetNodeFlags(JUX::NODEFLAG_HIDDEN);
  UnLoad();
  started = 0;
}

void CL_MICROFRAME::UnLoad() {
  // The game's own pieces go first, while the scene, models and materials still exist.
  UnLoadOwn();
  if (pSceneHolder) {
    *this -= pSceneHolder;
    pSceneHolder->Delete();
  }
  pSceneHolder = nullptr;
  pParticles = nullptr;  // it hung under the scene
  // Models go before the materials their meshes refer to.
  if (pRingModel) pRingModel->Delete();
  pRingModel = nullptr;
  delete pMList;
  pMList = nullptr;
  for (NUMBERGROUP*& g : pNumberGroup) {
    delete g;
    g = nullptr;
  }
  // These nodes and the rings belonged to the scene and went with it, so the pointers are only
  // cleared. The null tests in MoveDisplays and the score setters rely on that until the next
  // loading.
  for (JUX::OBJECT*& n : pNumbers) n = nullptr;
  for (CL_SCORERING*& r : pRing) r = nullptr;
  CloseArchive();
}
