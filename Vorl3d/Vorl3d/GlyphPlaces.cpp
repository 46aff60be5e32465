#include "Vorl3d/Vorl3d/GlyphPlaces.h"

#include <cstring>

#include "Vorl3d/Vorl3d/Font.h"
#include "Vorl3d/Vorl3d/Object.h"
#include "Vorl3d/Vorl3d/Viewport.h"

namespace JUX {

namespace {
constexpr int kKeptStrings = 48;
constexpr int kPlacesPerString = 2;
GLYPHPLACES sPlaces[kKeptStrings];
int sNextVictim = 0;
int sLastFound = kKeptStrings - 1;

// Whether each font root the entry's glyphs were placed with stands as it did.
bool RootsHold(const GLYPHPLACES& e) {
  for (int k = 0; k < e.numFonts; ++k) {
    const GLYPHPLACES::ROOT& r = e.fonts[k];
    if (r.font->FontNode != r.root) return false;
    const OBJECT* o = static_cast<const OBJECT*>(r.root);
    if (std::memcmp(&o->Transform, &r.transform, sizeof r.transform) != 0 ||
        std::memcmp(&o->ObjTrans, &r.objTrans, sizeof r.objTrans) != 0)
      return false;
  }
  return true;
}

// Whether the entry holds the places of a string drawn under these.
bool Matches(const GLYPHPLACES& e, const FONTSTRING* owner, u32 layout, const MATRIX& top, const MATRIX& texTop,
             const GLYPHPLACEMENT& placement) {
  return e.owner == owner && e.layout == layout && std::memcmp(&e.top, &top, sizeof top) == 0 &&
         std::memcmp(&e.texTop, &texTop, sizeof texTop) == 0 && std::memcmp(e.view, gViewMtx, sizeof e.view) == 0 &&
         std::memcmp(&e.placement, &placement, sizeof placement) == 0 && RootsHold(e);
}

// The entry found becomes the first hint, the one before it the second.
void Hint(u8* hints, int at) {
  if (hints[0] != at) {
    hints[1] = hints[0];
    hints[0] = static_cast<u8>(at);
  }
}
}  // namespace

void GLYPHPLACES::Keep(int i, const FONTDESC* f, const float (*mv)[4], const MATRIX& w, const MATRIX& tex) {
  if (i >= kKeptGlyphsMax) return;
  int k = 0;
  while (k < numFonts && fonts[k].font != f) ++k;
  if (k == numFonts) {
    if (numFonts == kKeptGlyphFonts) return;
    // Only a plain model root's glyphs are gathered: its root is an OBJECT.
    const OBJECT* o = static_cast<const OBJECT*>(f->FontNode);
    fonts[k] = ROOT{f, f->FontNode, o->Transform, o->ObjTrans};
    ++numFonts;
  }
  fontOf[i] = static_cast<u8>(k);
  std::memcpy(modelView[i], mv, sizeof modelView[i]);
  world[i] = w;
  kept |= u64{1} << i;
  // A window, no rotation or shear: s = a u + b, t = c v + d (what a
  // glyph's batch takes of its texture matrix).
  if (tex(1, 0) == 0.0f && tex(2, 0) == 0.0f && tex(0, 1) == 0.0f && tex(2, 1) == 0.0f) {
    window[i][0] = tex(0, 0);
    window[i][1] = tex(3, 0);
    window[i][2] = tex(1, 1);
    window[i][3] = tex(3, 1);
    windowed |= u64{1} << i;
  } else {
    windowed &= ~(u64{1} << i);
  }
}

GLYPHPLACES* FindGlyphPlaces(const FONTSTRING* owner, u8* hints, u32 layout, const MATRIX& top, const MATRIX& texTop,
                             const GLYPHPLACEMENT& placement) {
  if (!layout) return nullptr;
  for (int h = 0; h < kPlacesPerString; ++h) {
    const int at = hints[h] < kKeptStrings ? hints[h] : 0;
    if (Matches(sPlaces[at], owner, layout, top, texTop, placement)) {
      sLastFound = at;
      Hint(hints, at);
      return &sPlaces[at];
    }
  }
  GLYPHPLACES* own = nullptr;  // the first of the owner's entries
  int owned = 0;
  // The texts draw in the same order every frame: the entry after the one
  // found last is the likeliest.
  int at = sLastFound;
  for (int k = 0; k < kKeptStrings; ++k) {
    if (++at == kKeptStrings) at = 0;
    GLYPHPLACES& e = sPlaces[at];
    if (e.owner != owner) continue;
    if (!own) own = &e;
    ++owned;
    if (!Matches(e, owner, layout, top, texTop, placement)) continue;
    sLastFound = at;
    Hint(hints, at);
    return &e;
  }
  // A string keeps two (its shadow's and its own): one that moves takes its
  // own entry again rather than another string's.
  GLYPHPLACES* victim = own;
  if (owned < kPlacesPerString) {
    victim = &sPlaces[sNextVictim];
    sNextVictim = (sNextVictim + 1) % kKeptStrings;
  }
  GLYPHPLACES& e = *victim;
  sLastFound = static_cast<int>(victim - sPlaces);
  Hint(hints, sLastFound);
  e.owner = owner;
  e.layout = layout;
  e.top = top;
  e.texTop = texTop;
  std::memcpy(e.view, gViewMtx, sizeof e.view);
  e.placement = placement;
  e.numFonts = 0;
  e.kept = 0;
  e.windowed = 0;
  return &e;
}

}  // namespace JUX
