// The pieces the micro games' archives "BUG00" to "BUG05" are built of: one
// plain-coloured material list per archive with a digit strip for the number
// wheels, solid boxes, named places, digit wheels, score rings and the writing
// of the archive (material list, then one member per model).
#pragma once
#include <string>
#include <vector>

#include "tools/discgen/Disc.h"
#include "tools/discgen/MinigameKit.h"
#include "tools/model/ModelWriter.h"

namespace micromodels {

// Plain colours of every micro-game archive, by material index; the last is
// the digit strip (ten digits, 0 at the top, each a tenth of the height).
enum : uint16_t {
  kWhite = 0, kGrey, kDark, kRed, kBlue, kGreen, kYellow, kOrange, kPurple, kCyan, kPink, kBrown, kSand, kBlack,
  kDigits, kNumMaterials
};

mdl::MaterialListDef Materials(const std::string& name);

// A solid box of half sizes h round c, and an empty place (a dummy) at p:
// the minigames' own builders.
using mgkit::Block;
inline mdl::NodeDef Place(const std::string& name, mdl::V3 p) { return mgkit::Marker(name, p); }
mdl::MeshDef BlockMesh(mdl::V3 c, mdl::V3 h, uint16_t material);
// A digit wheel facing -y, centred at p (the NUMBER slides its texture).
mdl::NodeDef DigitWheel(const std::string& name, mdl::V3 p, float halfX, float halfZ);
// A digit wheel facing the viewer of an xy plane (+z).
mdl::NodeDef DigitWheelUp(const std::string& name, mdl::V3 p, float halfX, float halfY);
// A digit wheel facing +x, centred at p.
mdl::NodeDef DigitWheelX(const std::string& name, mdl::V3 p, float halfY, float halfZ);
// A square frame in the xz plane (the score ring) of half size h.
mdl::NodeDef RingFrame(const std::string& name, float h, uint16_t material);
// An animation controller over one animated node whose track t lasts
// lengths[t] seconds (rocking its children gently about z).
mdl::NodeDef Animated(const std::string& name, const std::vector<float>& lengths, std::vector<mdl::NodeDef> children);

// The archive: the material list, then each model as a stream member.
discgen::Bytes Archive(const std::string& name, const std::vector<mdl::NodeDef>& models);
// The same with one more material after the plain ones (index kNumMaterials)
// whose texture frames are the given textures, chosen by an object's
// animated-texture position.
discgen::Bytes ArchiveWithFrames(const std::string& name, const std::vector<mdl::NodeDef>& models,
                                 const std::vector<mdl::TextureDef>& frames);

}  // namespace micromodels
