// SEAM: see CL_SeamLabel.h.
#include "CommonLib/CL_SeamLabel.h"

#include "CommonLib/CL_FontManager.h"

// Returns null, with nothing attached, when the parent or the string is missing too.
CL_SHADOWFONTSTRING* SeamLabel_Create(JUX::NODE* parent, const char* text, float x, float y) {
  if (!CL_FontManager || !parent) return nullptr;
  CL_SHADOWFONTSTRING* s = CL_FontManager->CreateShadowFontString(128, 0);
  if (!s) return nullptr;
  s->SetText(text);
  s->Transform.SetIdentity();
  s->Transform.SetTranslation(x, y, 0.0f);
  *parent += s;
  return s;
}

// Nulls the caller's pointer, so a second call does nothing; a null parent skips only the
// detaching.
void SeamLabel_Delete(JUX::NODE* parent, CL_SHADOWFONTSTRING*& label) {
  if (!label) return;
  if (parent) *parent -= label;
  label->Delete();
  label = nullptr;
}
