#pragma once
// The gamme document: its file reader, the operations on the gamme being
// edited, and the configuration tables of the gamme editor with their
// look-ups.

#include "core/commun_xml.h" // NomValeur
#include "core/couleur.h"
#include "gammes/gamme.h"

#include <QString>
#include <QStringList>

namespace GestGammes {

// ---- The gamme file (.gxml) ----------------------------------------------------------------

// The one first line a gamme file may have.
inline constexpr const char* LigneEnteteGamme = "<?xml-stylesheet type=\"text/xsl\"?>";

// Reads a gamme file into `gamme`. Insert flag -1 merges the file into the
// gamme (every phase read joins its last phase); any other value replaces its
// content. Header-lock flag -1 keeps the locked header fields in open mode.
// Returns 0 read (also a file without <Gamme>), 4 no such file (gamme
// untouched), 255 a first line other than LigneEnteteGamme (in open mode the
// gamme is left empty), else the number of the run-time error that stopped
// the reading (what was read before stays). Unknown tags and unreadable
// dates are reported on the status line and skipped.
qint16 Lecture_Gamme(const QString& chemin, Gamme& gamme, qint16 insertion, qint16 verrouEntete);
// The same from the file's bytes (no existence test).
qint16 Lecture_Gamme_Octets(const QByteArray& octets, Gamme& gamme, qint16 insertion, qint16 verrouEntete);

// A date of the file: "dd/MM/yyyy", "d/M/yyyy", "yyyy-MM-dd", "MM/dd/yyyy"
// (day above 12), with or without a time. Raises vb::RuntimeError otherwise.
QDate Lire_Date_Gamme(const QString& texte);
// How dates are written: "dd/MM/yyyy"; "" for no date.
QString Texte_Date_Gamme(const QDate& date);

// ---- Model operations ----------------------------------------------------------------------

// Empties a gamme: texts of the part, material and CAM files emptied, sizes
// 0, both dates today, no phase; Version, Programmer, Template, Comment and
// Image kept. Also clears InsertionEnCours.
void Vider_Gamme(Gamme& gamme);
// Merges a phase read in insert mode into the target phase.
void Fusionner_Phase(Phase& cible, const Phase& lue);
// Numbers the operations of GammeCourante 1..N in phase order; returns N.
int Renumeroter_Operations();
// On GammeCourante; each returns the new number of operations. A position
// outside the arrays raises vb::RuntimeError (subscript out of range).
int Supprimer_Phase(int n);
int Supprimer_Operation(int phase, int n);
int Inserer_Operation(const OperationGamme& operation, int phase, int apres);
// The phase and operation indexes of the k-th operation of GammeCourante;
// both left as they were when there is none.
void Localiser_Operation(int k, int& phase, int& operation);
// Copies the operation numbered by the text after the key's last blank into
// OperationCopiee; nothing when there is none.
void Copier_Operation(const QString& cle);
// True when an operation of `groupe` starts a new phase after `machine`.
bool Changement_Machine(const QString& machine, const QString& groupe);

// ---- Configuration tables ------------------------------------------------------------------

struct NomCode {
    QString Nom;
    qint32 Code = 0;
};

struct ReferenceFAO {
    QString Nom;
    QString Macro;
    QString Icone;           // file of the icon folder
    QString Image;           // file of the operation-picture folder
    QString TypeOperation;   // "E" roughing, "F" and "2D" finishing, "P" ...
    QString MacroConditions;
    // Filled when the table loads: position (1-based) in IconesChargees of
    // the icon shown with this reference (its own, or the one loaded last
    // before it; 0 when none had loaded yet).
    int ImageIcone = 0;
};

// Tables of the gamme configuration file, 1-based, each with its count.
struct ConfigGammes {
    qint16 NbTypologie = 0;
    VBArray<NomValeur> Typologies;
    qint16 NbLayer = 0;
    VBArray<QString> Layers;
    qint16 NbBoundary = 0;
    VBArray<NomValeur> Boundaries;
    qint16 NbColor = 0;
    VBArray<Couleur> Couleurs;        // components 0..1 (the file's value / 255)
    qint16 NbReference = 0;
    VBArray<ReferenceFAO> References;
    qint16 NbCorrespondance = 0;
    VBArray<NomValeur> Correspondances;
    qint16 NbCorrespondanceBoundary = 0;
    VBArray<NomValeur> TypesBoundary; // Valeur = CAM boundary type, Nom = its name
    qint16 NbMethodCoolant = 0;
    VBArray<NomCode> Coolants;
    // Paths of the reference icons that could be loaded, in table order.
    QStringList IconesChargees;

    void reset() { *this = ConfigGammes(); }
};

ConfigGammes& config();

// The configuration file: the setting Fichier_Ini_ExportGamme.
QString Fichier_Configuration();
// Loads every table from the file (values are read whole). A failure stops
// at the table where it happens, later tables keeping what they held;
// "Erreur sur InitComboGammes" then goes to the status line and the result
// is false.
bool Charger_Configuration(const QString& fichier);
// Reloads the typology table alone.
bool Charger_Typologies(const QString& fichier);

// The colour of palette entry n (1-based) as 0x00BBGGRR, each component
// rounded to an integer.
qint32 Couleur_Palette(int n);

// Look-ups, exact comparison, first match in table order.
int Index_Typologie(const QString& nom);
int Index_Coolant(const QString& nom);
int Index_Reference(const QString& nom);
QString Reference_Operation(const QString& strategie);
// Whether the correspondence table holds exactly that pair.
bool Correspondance_Existe(const QString& strategie, const QString& reference);
QString Valeur_Boundary(const QString& type);
QString Nom_Type_Boundary(const QString& texte);
bool Reference_Finition(const QString& reference);
// i in 0..5 for the series text 1700 + i; 0 when none.
int Index_Serie(const QString& serie);
// Appends (strategy, reference) to the table and the file; 0 and nothing
// written for an empty reference. Returns the new count.
int Ajouter_Correspondance(const QString& strategie, const QString& reference);

// True when the picture file can be loaded.
bool Image_Chargeable(const QString& chemin);

} // namespace GestGammes
