#pragma once
// The Analyse menu's reports about the whole library: the library
// information (statistics rendered from XML through the information sheet),
// the cutting-data key structure and the tool-number assignment (HTML pages
// shown in the document viewer). Each asks for the destination file (with
// the overwrite question), writes the report and shows it; a report that
// could not be written is shown with MenuExport::Afficher_Resultat instead.

class TALLEMO_FRM;

namespace MenuAnalyse {

// The Click handler of the control array MnuAnalyse (index 0 to 2).
void MnuAnalyse_Click(int index);

void FctInfoLib();
void FctAnalyseStructureParametre();
void FctAnalyseAffectationOutil();

// Connects the three entries and installs the window's view as the picture
// maker of the assignment report (until the window goes).
void Connecter(TALLEMO_FRM& fenetre);

} // namespace MenuAnalyse
