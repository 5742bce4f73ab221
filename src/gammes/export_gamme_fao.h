#pragma once
// The gamme's exchange with PowerMILL: creating the CAM project of a gamme,
// making each operation's tool current (creating it from the library when
// needed), creating each operation's toolpath with the macros the gamme
// configuration gives its CAM reference, and reading back the gamme file
// "Import.gxml" that PowerMILL writes for an import or a geometric analysis.
//
// Everything PowerMILL does is done by macro files of the macro folder; this
// module only composes command lines and sends them through the PowerMILL
// link. A value put between the quotes of a command line could end the quoted
// text and add commands of its own: a line holding a value with a single
// quote or a control character is never sent, and the status line names the
// field. In debug mode nothing is connected and no line is sent; with the
// setting LogCmd every line is logged just before it is sent (or in place of
// sending it in debug mode).

#include "gammes/grillegamme.h"

#include <QString>
#include <functional>

namespace ExportGammeFAO {

// What the windows install.
struct Services {
    // 1 when the program runs in debug mode.
    std::function<int()> modeDebug;
    // Writes the PowerMILL tool-creation macro of the selected assembly (and
    // selected cutter) to the path: mode, closing message line left out.
    // 0 when written. Empty, or SansEcrivain: no tool macro can be written.
    std::function<int(const QString& chemin, int mode, bool sansFin)> Export_Macro_PowerMill;
};
// What Export_Macro_PowerMill answers when the program has no such writer.
inline constexpr int SansEcrivain = -1;
Services& services();
void servicesParDefaut();
bool Mode_Debug();

// The macro folder with its closing separator.
QString& DossierMacrosFAO();
// From the setting Chemin_Macros_FAO (every command does it at its start).
void Definir_Dossier_Macros();
// The same when it is still empty.
void Dossier_Macros_Si_Vide();
// The file PowerMILL writes for an import or an analysis.
QString Fichier_Import();

// One command line being composed. Each value is checked as it is added: the
// first one holding a quote or a control character marks the line refused.
class LigneCommande {
public:
    LigneCommande() = default;
    explicit LigneCommande(const QString& debut) : texte_(debut) {}
    // Fixed text of the command.
    LigneCommande& fixe(const QString& t);
    // A value written as it is (between quotes the caller wrote).
    LigneCommande& valeur(const QString& champ, const QString& v);
    // A text argument: a blank and the value between single quotes.
    LigneCommande& texte(const QString& champ, const QString& v);
    // A number argument: a blank and its shortest decimal text.
    LigneCommande& nombre(float v);

    const QString& ligne() const { return texte_; }
    // The field refused ("" when the line is sound).
    const QString& refus() const { return refus_; }

private:
    QString texte_;
    QString refus_;
};

// True when the value holds neither a single quote nor a control character.
bool Valeur_Sure(const QString& v);
// The call of a macro: "MACRO '", its path without extension, "'".
LigneCommande Appel_Macro(const QString& chemin);
// The path without the extension of its file name.
QString Sans_Extension(const QString& chemin);
// True when the macro file exists; otherwise the prefix ("Macro "), the path
// and " inexistante" go to the status line.
bool Tester_Macro(const QString& chemin, const QString& prefixe = QStringLiteral("Macro "));

// Connects when not in debug mode and not connected. True when connected.
bool Connecter();
// Releases the link and clears its flag.
void Liberer();
// Logs the line (LogCmd) and, unless in debug mode, sends it while a link is held.
// A refused line is neither logged nor sent: the status line names its
// field. False when refused or not sent.
bool Envoyer(const LigneCommande& l);
// The same for a line whose answer is wanted: true when an answer came.
bool Envoyer_Requete(const LigneCommande& l, QString& reponse);

// A file path built from a name: the name through Nettoie_Nom, in the folder
// with its separator, plus the extension. A name that is empty, holds a
// path separator, is "." or "..", or would leave the folder is refused (the
// status line names the field) and false returned.
bool Chemin_Nom(const QString& dossier, const QString& nom, const QString& extension, const QString& champ,
                QString& chemin);

// The header values of a project creation.
struct Projet {
    QString CAMProject, Typologie, Customer, Part, JobId, Material, CADPart, BlockPart, RepProg, Template;
};
// Initialisation.mac, ImportModel.mac, the typology's macro, the template.
// True when the template was imported (the operations are then not exported).
bool Creer_Projet(const Projet& p);
// -1 when the library has an assembly of that name (it becomes the selected
// assembly and PowerMILL's current tool, created there when needed), else 0.
int Activer_Outil(const QString& nom);
// The toolpath of grid row r with CAM reference k (tolerance defaults written
// into the row when its tolerance is 0).
void Creer_Parcours(GestGammes::GrilleGamme& grille, int r, int k);
// Every operation row of the grid: its reference, its tool, its toolpath.
void Exporter_Operations(GestGammes::GrilleGamme& grille);
// The Fin.mac line, then the link released.
void Fin_Export();

// What the window does with a gamme read back.
struct Affichage {
    std::function<void()> blanchirEntete;
    std::function<void()> affichageImport;   // shown plainly
    std::function<void()> updateAffichage;   // compared with the window
};
// GetData.mac, then the file read into GammeCourante (open mode) and shown.
// False when the file is absent (status line) or unreadable.
bool ImportProjet(const QString& projet, const QString& chemin, bool affichageSimple, const Affichage& a);
// AnalyseData.mac, then the file merged into GammeCourante (insert mode) and
// compared.
bool AnalyseProjet(const QString& projet, const QString& chemin, const Affichage& a);

} // namespace ExportGammeFAO
