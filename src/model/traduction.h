#pragma once
// Renaming a whole library at once: lists of text replacements for cutter and
// assembly names, component names and folder paths, read from the
// translation file, and the BDCI import table of name-to-code pairs.

#include "core/nomvaleur.h"
#include "model/vbarray.h"

#include <QString>
#include <functional>


// One name of the BDCI import table and its code(s).
struct NomCode {
    QString Nom;
    int Code = 0;
    int Code2 = 0;
};

namespace Traduction {

// The lists, used from entry 1.
VBArray<NomValeur>& TraductionOutil();
VBArray<NomValeur>& TraductionComposant();
VBArray<NomValeur>& TraductionFolder();
VBArray<NomCode>& CodesOutilBDCI();
VBArray<NomCode>& CodesLubrifBDCI();
// Empties every list (tests).
void reset();

// What the main window does after a translation; installed by it at start-up:
// the library tree rebuilt by folders (Chargement_outil.Remplir_Arbre_Repertoires).
// Without it the user interface is asked for a tree rebuild.
struct Hooks {
    std::function<void()> remplirArbreRepertoires;
};
Hooks& hooks();

// Reads the translation file. 1 when the path is empty or names no file (a
// file holding only [Global] Version=1.0 is then created and the lists keep
// their pairs), 0 otherwise.
int Lecture_Traduction(const QString& path);

QString Traduire_Outil(const QString& text);
QString Traduire_Composant(const QString& text);
QString Traduire_Folder(const QString& text);

// Applies the lists to the folders and elements of the loaded library and
// rebuilds the tree by folders. 1 when done, 0 after a failure (message box).
int Traduire_Element();

// Reads the BDCI import table (sections [OUTIL] and [LUBRIF]). Always 0.
int Lecture_Import_BDCI(const QString& path);

} // namespace Traduction
