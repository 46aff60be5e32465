// What the results screen and the end-of-game ceremony share on their water
// stage: the four players' figures loaded from the results archive, and the
// balloons that rise for a winner.
#pragma once

namespace JUX {
class MATERIALLIST;
class OBJECT;
}  // namespace JUX
class CL_RESULTSDUDE;
class CLP_EMITTER;
struct CLP_TYPE;

// Each player without a figure gets one of its character from "BResults"
// (opened for the load and closed again when it was not open), attached
// under scene; the archive's material list is made once into *material.
// who names the screen in the reports of missing members.
void ResultsStage_LoadFigures(JUX::OBJECT* scene, JUX::MATERIALLIST** material, CL_RESULTSDUDE* dudes[4],
                              const char* who);
void ResultsStage_FreeFigures(JUX::OBJECT* scene, CL_RESULTSDUDE* dudes[4]);
// The balloons of a winner playing character, carrying its key ring, at
// (0, -180, 150) under scene; null when the emitter is missing.
CLP_EMITTER* ResultsStage_MakeBalloons(JUX::OBJECT* scene, int character, JUX::OBJECT** model);
void ResultsStage_FreeBalloons(JUX::OBJECT* scene, CLP_EMITTER** balloons, JUX::OBJECT** model);
// The wake the columns leave in the water (the caller owns it).
CLP_TYPE* ResultsStage_MakeWake();
