#pragma once
// The start-up of the program, its command line and its process-wide values.
//
// The sequence (Executer): the splash window; the angle constants and "pi" in
// the evaluator; the settings with the texts of their language, the lexicon
// and the material dictionary; the default library copied into the program
// folder when it has none; the main window (its first tree nodes and
// captions); the detail frames; the program's version, name and folder; the
// fixed lists; the 3D view; the connection files; the command line; the
// assembly-search defaults; the view painted; the magazine counts on the
// status bar; the splash hidden; the window laid out and shown.
//
// The command line is the program's arguments joined by blanks with every
// double quote removed, taken as one value: nothing, the exact word "Debug",
// or one file path opened by its extension (DispatchFormats). A path to no
// file is treated as nothing, without a message.
//
// Nothing checks for another running copy: two copies may run side by side.

#include "core/nom_produit.h"

#include <QMargins>
#include <QRect>
#include <QString>
#include <QStringList>
#include <functional>

class QApplication;
class TALLEMO_FRM;
class QWidget;

namespace Demarrage {

// ---- Process-wide values set by the start-up ----
double& Pi();
double& RadToDeg();
double& DegToRad();
// The program version and the product name are VersionProgramme() of
// core/version.h and NomProduit() of core/nom_produit.h.
using ::NomProduit;
QString& CheminProgramme();
// 1 when the command line is the word "Debug" (the PowerMILL link then sends
// no command).
int& ModeDebug();

// What the start-up asks of parts that fill it in when they are part of the
// program; an empty one is skipped.
struct Services {
    // The 3D view's scales and references set and the view fitted (steps 5 and 12).
    std::function<void()> initialiserVue;
    // The name translation file read (Traduction.Lecture_Traduction of Fichier_Traduction).
    std::function<void()> lireTraduction;
};
Services& services();
void servicesParDefaut();

// ---- Steps that need no window ----

// Pi, RadToDeg, DegToRad, no filtered view of the tree, and "pi" defined in
// the evaluator.
void Constantes();
// The automatic assembly search's defaults: level 3, any spindle side, no
// minimum length.
void Conditions_Assemblage();
// The settings (Commun.Lecture_Config_Registre: the language, its texts and
// the lexicon, every setting, the material dictionary), then the default
// library copied into place when the program folder has none.
void Lire_Configuration();
// Copies the shipped sample library (cnf/tool.xml) as tool.xml into the
// program folder when that has no tool.xml. True when a copy was made.
bool Installer_Bibliotheque_Defaut();
// The connection outlines, the plug list and the valid-plug tables, each from
// the path of its setting (a missing file does not stop the start), and the
// name translation file.
void Charger_Connexions();
// The command text of the arguments after the program's name.
QString Texte_Ligne_Commande(const QStringList& argumentsSansProgramme);
// Carries out the command line: "Debug", nothing or a missing file open the
// default library; any other path is opened by its extension into an
// emptied library, with the file's folder as the current directory.
void Lire_Ligne_Commande(const QString& texte);
// The default library: the import folders reset and Fichier_Lib loaded.
void Ouvrir_Bibliotheque_Defaut();

// ---- The fixed lists of the property frames ----
// Names of the lists, in the order they are filled.
QStringList Noms_Listes_Fixes();
// The items of a list in the current language (empty for an unknown name).
QStringList Elements_Liste_Fixe(const QString& nom);

// ---- With the window ----

// The window's opening rectangle, its inner part (frame excluded): the
// design size, narrowed so that the whole window with the frame the window
// system puts around it lies in the screen's available area, and centred in
// that area.
QRect Geometrie_Ouverture(const QSize& design, const QRect& disponible, const QMargins& cadre);
// Places the main window so that it opens within the available area of its
// screen, frame included: before it is shown, with the frame a title bar
// usually takes (the window system tells it only once the window is up);
// `apresAffichage`, with the frame the window got, only when that frame
// does not fit.
void Placer_Dans_Ecran(QWidget& fenetre, bool apresAffichage = false);

// The steps from the detail frames to the window's layout, on a window
// already built (which made its first tree nodes and captions). The splash,
// when given, is hidden at the end.
void Demarrer(TALLEMO_FRM& fenetre, const QString& ligneCommande, QWidget* splash = nullptr);
// The whole program: splash, configuration, window, start-up, event loop.
int Executer(QApplication& application);

} // namespace Demarrage
