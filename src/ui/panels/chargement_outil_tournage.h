#pragma once
// The turning dialog filled from a turning tool of the loaded library: its
// lists, values and ISO designation code boxes. Nothing happens while the
// dialog is not open.

namespace Chargement_outil {

// Fills the open turning dialog with cutter `index` (index in Cutters); the
// missing letters and the bar type are written back into the tool without a
// modified mark. A letter that no list holds leaves that list without a
// selection; the letter is kept and the filling goes on.
void Remplir_Dialog_Tournage(int index);
// The insert code boxes from the cutter's first insert (unchanged without one).
void Remplir_Codes_ISO_Plaquette(int index);
// The holder code boxes from the cutter.
void Remplir_Codes_ISO_Porte_Plaquette(int index);

} // namespace Chargement_outil
