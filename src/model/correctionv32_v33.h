#pragma once
// Brings cutters, assemblies and components described the way the older
// library model described them up to the current model, in place: cutting
// length with the corner and the drill point, rotation and teeth, a boring
// range in order, high-speed cutter geometry, a stepped shank, feeds turned
// into ratios, speeds and feed per tooth; empty assembly slots; a component's
// missing connections.

struct Cutter;
struct Holder;
struct Tool;

namespace CorrectionV32_V33 {

void Correction_Outil(Cutter& c);
// The assembly's components and cutter must already be in the library.
void Correction_Assemblage(Tool& t);
// Missing connections become clamps named "XX_" and the diameter of the
// profile's second point. Always 0.
int Correction_Composant(Holder& h);

} // namespace CorrectionV32_V33
