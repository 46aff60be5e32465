// The stand-in models of the widgets and the favour token inside the shared
// model archives (SharedModels.cpp): each builder makes the root of one
// member, named after its asset, at about the size the game draws it.
#pragma once
#include <string>

#include "tools/model/ModelWriter.h"

namespace widgetmodels {

// Materials every shared archive carries after its checker (index 0).
enum : uint16_t { kMatLit = 1, kMatDim = 2 };
// Adds the two plain materials to a shared archive's list.
void AddPlainMaterials(mdl::MaterialListDef& list);

// Flat signs drawn on the 640 by 480 screen. "Upright" ones are authored in the
// xz plane, as the backdrop turns them -90 degrees about x onto the screen.
mdl::NodeDef Marquee(const std::string& name);            // bulb places Dummy34 to Dummy95
mdl::NodeDef UprightSign(const std::string& name, float halfX, float halfZ, uint16_t material);
mdl::NodeDef ScreenSign(const std::string& name, float halfX, float halfY, uint16_t material);
// Solid pieces of 3D scenes.
mdl::NodeDef Solid(const std::string& name, float hx, float hy, float hz, uint16_t material);
// A key ring facing -y: a ring of radius 10 in the x-z plane, two units deep,
// with a key hanging from its foot (the game tints it the owner's colour).
mdl::NodeDef KeyRing(const std::string& name, uint16_t material);
// A favour: an animation controller spinning the favour over a two-second track.
mdl::NodeDef Favor(const std::string& name, uint16_t material = kMatLit);

}  // namespace widgetmodels
