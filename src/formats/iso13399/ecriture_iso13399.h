#pragma once
// The ISO 13399 exchange file of one element (ISO 10303-21 text, schema
// 'CUTTING_TOOL_SCHEMA_ARM'): a cutter's file describes it (item, tool class,
// property values and two model documents); the files of a component and of
// an assembly hold the header and the common block only. Beside a cutter's
// file, and beside a component's file when the component has a contour, the
// element's 3D model ("<Ident>_3D.stp") and 2D profile ("<Ident>_2D.stp") are
// written, their names made safe for a file name. A model file of that name
// already in the folder is written over only when it is the same element's
// (its header names the element): one written for another element, which
// that element's exchange file names, stays, and the models take the first
// free name "<Ident>_2_3D.stp", "<Ident>_3_3D.stp"... which the exchange
// file then names.
//
// Everything is built in memory first; the files of one export are put in
// place together, so a failure (a cutter that cannot be modelled, a folder
// that cannot be written) leaves none of them and the old ones whole. The
// element is never changed: missing contours are built on a copy.

#include "model/pertes_export.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace textlines {
class LineWriter;
}
struct Cutter;
struct Holder;
struct Tool;

// The writing blocks of the exchange file. Each takes the text being built
// and, where it numbers instances, the last instance number used; it returns
// the last number it used.
namespace ECRITURE_STEP {

using Sortie = textlines::LineWriter;

// "ISO-10303-21;" .. "DATA;" (eight lines): nom = the element's name,
// fichier = the exchange file's name, both written as STEP strings.
void Ecrire_Entete(Sortie& f, const QString& nom, const QString& fichier);
// The fixed instances #1 to #52 (languages, units, axes, the date, the
// organisation and its contact), an empty line after each group.
void Ecrire_Bloc_Commun(Sortie& f);
// The ISO 13399 class code of a tool type (Cutter::NumType).
QString Code_Classe(int numType);
// The type a cutter of this type comes back as through its class.
int Type_Relu(int numType);
// PLIB_CLASS_REFERENCE and GENERAL_CLASSIFICATION of the tool class; returns n + 2.
int Ecrire_Classification(Sortie& f, int n, int numType);
// One property value of item definition #definition, classified by
// #classification (its class reference is the instance before); unite is the
// unit instance (10 mm, 11 degrees); valeur is written as it is given.
// An empty line and six lines; returns n + 6.
int Ecrire_Propriete(Sortie& f, int n, int definition, const QString& code, const QString& nomValeur,
                     int classification, const QString& valeur, int unite);
// A model file F of item #item as document D titled T. An empty line and 15
// lines; returns n + 15.
int Ecrire_Document(Sortie& f, int n, int item, const QString& fichier, const QString& document,
                    const QString& titre);
// An empty line, "ENDSEC;" and "END-ISO-10303-21;".
void Ecrire_Fin(Sortie& f);

} // namespace ECRITURE_STEP

namespace ECRITURE_ISO13399 {

// Results of the exports.
enum : int { Echec = 0, Ecrit = 1 };

// "T" and the item number written with at least five digits ("T00007").
QString Identifiant_Item(int numero);

// The file names of an element's 3D model and 2D profile, in the exchange
// file's folder.
struct Noms_Modeles {
    QString m3d;
    QString m2d;
};

// The whole exchange file of a cutter (without saving): fichier is the name
// written in FILE_NAME, numero the item number; the documents name the
// models "<Ident>_3D.stp" and "<Ident>_2D.stp" made safe, or those given.
void Ecrire_Fichier_Outil(textlines::LineWriter& f, const Cutter& cutter, int numero, const QString& fichier);
void Ecrire_Fichier_Outil(textlines::LineWriter& f, const Cutter& cutter, int numero, const QString& fichier,
                          const Noms_Modeles& modeles);

// The exports: 1 written, 0 after a failure (logged "Error in Subroutine : "
// + the procedure's name + " -> " + what failed; nothing written).
// The cutter's item number is its index in the library's cutter array.
int Export_STP_Tool(const QString& chemin, const Cutter& cutter, int numero);
int Export_STP_Comp(const QString& chemin, const Holder& composant);
int Export_STP_Assm(const QString& chemin, const Tool& assemblage);

// What the files written since the caller last emptied the counts cannot
// carry back: the reader types every cutter an end mill, and a component's
// or an assembly's file holds no item, so nothing of them is read back; a
// cutter's item has no place for its remark, folder, cutting sets, number
// or IDN. Each export that writes its files adds to the counts.
struct Pertes {
    int types = 0;       // cutters of another type than the end mill
    int nonRelus = 0;    // components and assemblies
    int remarques = 0;
    int dossiers = 0;
    int jeux = 0;        // cutters with cutting-parameter sets
    int numeros = 0;
    int idn = 0;
    int sens = 0;        // directions of rotation
    int contours = 0;    // body outlines, written as a model only
    int filetages = 0;   // tap threads
    int cotes = 0;       // drill, point, chamfer or tolerance sizes
    int reglages = 0;    // setting lengths other than the length (no property holds one)
    int plongees = 0;    // plunge angles of cutters that are no mills (the ramping angle is a milling tool's)
    int modelesRenommes = 0; // elements whose models took a name of their own (_2, _3...)
    int sansForme = 0;   // components without outline, nor length and coupling diameters: no model
    model::PertesDetails autres{}; // values few formats have a place for
};
Pertes& Pertes_Ecriture();

// Files put in place together: each is first written whole beside its
// target under a temporary name, then all are renamed onto their targets.
// When a temporary file cannot be written, the temporary files are removed
// and no target is touched. Two files for one path are refused.
struct Fichier {
    QString chemin;
    QByteArray octets;
};
bool Enregistrer_Ensemble(const QList<Fichier>& fichiers, QString* erreur = nullptr);

} // namespace ECRITURE_ISO13399
