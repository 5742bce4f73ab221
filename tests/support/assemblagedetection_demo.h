#pragma once
// Libraries built in code for trying the assembly search without a library
// file: a small one whose every chain can be counted by hand (the tests, the
// driver's --demo) and a large generated one (the benchmark).

#include <QString>

namespace AssemblageDetection::Demo {

// Replaces the loaded library with the small one:
//  cutters  1 "FRAISE D12"   no connection kind, shank 12, length 50, type 1
//           2 "FORET CLAMP"  connection CLAMP "D12", shank 12, length 80, type 2
//  listed components, in this order:
//           1 "PINCE ER32 12-20"    collet, lower CLAMP 12-20, upper FORM HSK63, length 40
//           2 "DOUILLE WELDON 12"   collet, lower ENUM {12}, upper FORM HSK63, length 35
//           3 "RALLONGE WELDON 12"  extension, lower ENUM {12}, upper FORM HSK63, length 60
//           4 "RALLONGE HSK63"      extension, FORM HSK63 both sides, length 100.5
//           5 "CONE SK40 HSK63"     basic holder, lower FORM HSK63, upper FORM SK40, length 60
//           6 "CONE BT40 HSK63"     basic holder, lower FORM HSK63, upper FORM BT40, length 59.4
//           7 "FRETTAGE SK40 D6-12" basic holder, lower CLAMP 6-12, upper FORM SK40, length 80
//           8 "BROCHE SK40"         spindle, lower FORM SK40
// No assembly, no pocket, no folder.
void Bibliotheque_Essai();

// Appends n listed shrink-fit basic holders (lower CLAMP 6-12, upper FORM
// SK40, length 70) named "FRETTAGE <k>": each fits the first cutter alone.
void Ajouter_Frettages(int n);

// Replaces the loaded library with a generated one of nbOutils cutters and
// nbComposants listed components (collets, extensions, basic holders and
// spindles on a few dozen connection names), the same for the same seed.
void Bibliotheque_Generee(int nbOutils, int nbComposants, unsigned graine = 1);

} // namespace AssemblageDetection::Demo
