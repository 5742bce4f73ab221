#pragma once
// The main window's commands over cutting data: the "Paramètres usinage"
// menu (catalogue editor, material search, scan, translation, validation,
// switch of cutter conditions onto assemblies, saving the dictionary) and
// the element pop-up entries (parameter list, new set, parameter sheet,
// paste of the copied element's conditions).

class TALLEMO_FRM;

namespace CommandesParametres {

// Connects and enables every entry of the menu and the three pop-up entries
// of the element menu. The paste entry is connected only: the copy commands
// show and enable it (Actualiser_Coller).
void Connecter(TALLEMO_FRM& f);

// "Paramètres usinage".
void mnuAfficherParametre_Click(int index); // 1 catalogue editor, 2 material search
void mnuScanParametre_Click();
void mnuTraduireParametre_Click();
void MnuValiderCondition_Click();
void mnuBasculerConditions_Click();
void mnuSauverParametre_Click();

// Element pop-up.
void mnuVoirParam_Click();
void mnuAjoutParam_Click();
void MnuSortieParam_Click();
void mnuCollerConditionsUsinage_Click(TALLEMO_FRM& f);

// What a copy command calls after keeping its node in ElementCopie(): the
// paste entry shown for a cutter or assembly node, enabled when that element
// (or an assembly's cutter) has cutting data.
void Actualiser_Coller(TALLEMO_FRM& f);

// Prepares the milling editor for a new set of the selected element (its
// cutter's teeth and diameter, the element the set will be added to).
// False when nothing with a cutter is selected.
bool Preparer_Ajout_Parametre();

} // namespace CommandesParametres
