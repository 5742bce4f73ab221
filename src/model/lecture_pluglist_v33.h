#pragma once
// The connections the program knows: the plug list ("pluglist.txt": every
// connection type with its kind, sizes and the element sides it is offered
// for), the valid-plug table ("validPlug.txt": plug lengths of spindle-side
// connections and the tolerance of the length checks) and the connection
// outlines ("connexion.txt": the revolved outline of each connection cone).
// The three tables are process-wide, like the library.

#include "model/holder.h"
#include "model/vbarray.h"

#include <QString>

// One connection type of the plug list.
struct Plug {
    QString Name;              // quotes removed
    QString Domain;            // "LATHE" when a lathe letter is set, else "MILL_DRILL"
    int Kind = 0;              // 1 FORM, 2 CLAMP, 3 COMBI, 4 ENUM; others as read
    // Sides it is offered for (-1 true, 0 false), by letter.
    int Flag_C = 0;            // cutter's connection, either side of a free 3D component
    int Flag_t = 0;            // lower side of an intermediate holder
    int Flag_T = 0;            // upper side of an intermediate holder
    int Flag_i = 0;            // lower side of a tool holder or collet
    int Flag_I = 0;            // upper side of a tool holder or collet
    int Flag_b = 0;            // lower side of a basic holder, lathe holder, assembly
    int Flag_B = 0;            // upper side of a basic holder, either side of a spindle
    int Flag_L = 0, Flag_s = 0, Flag_S = 0, Flag_g = 0, Flag_G = 0; // lathe letters
    double Value = 0;          // nominal diameter, mm
    double Min = 0;            // CLAMP minimum, first ENUM size; 0 for FORM and COMBI
    double Max = 0;            // CLAMP maximum, last ENUM size; 0 for FORM and COMBI
    QString Unit;              // "mm" or "inch" when the line gives one
    int NbValue = 0;           // number of ENUM sizes
    VBArray<double> Values;    // ENUM sizes, 1 .. NbValue
};

struct ListePlug {
    QString Nom;               // "fic_in" once a file is loaded
    int NbPlug = 0;
    VBArray<::Plug> Plug;      // 1 .. NbPlug, in file order
};

// One name=value entry of the valid-plug file.
struct PlugValide {
    QString Nom;
    float Valeur = 0;          // mm
};

struct ValidPlug {
    int NbOutil = 0;
    VBArray<PlugValide> Outil;     // [Outil] entries
    int NbComposant = 0;
    VBArray<PlugValide> Composant; // [Composant] entries
};

// One connection outline.
struct Connexion {
    QString Name;
    float Diameter = 0;        // mm
    int NbPoint = 0;
    VBArray<ProfilPoint> Point; // 1 .. NbPoint; Y from the cone's base
};

// The process-wide tables.
ListePlug& PlugList();
ValidPlug& ValidPlugs();
// Largest difference the length checks accept (the [Global] Tolerance, 1.125 by default).
float& TolerancePlug();
// [Composant] entries added by Longueur_Plug_Composant_Ajout since a caller set it to 0.
int& NbPlugAjoutes();
VBArray<Connexion>& Connexions();

namespace LECTURE_PLUGLIST_V33 {

// Empties the four tables and resets the tolerance and the count (tests).
void reset();

// 0 read, 1 the path is empty or the file is missing (PlugList unchanged),
// 4 after a read error (the plugs before the faulty line stay). Both failures
// show a message box.
int Lecture_PlugList(const QString& path);
// 0 read (also after a read error), 1 empty path or missing file (then the
// file is created with its [Global] Version and the tables stay as they were).
int Lecture_ValidPlug(const QString& path);
int Lecture_Connexion(const QString& path);

// The twelve side flags of a plug from its letter text, each letter at its own position.
void Lire_Lettres_Plug(const QString& letters, Plug& plug);
// A copy of the first plug of exactly this name; an empty plug when none.
Plug Definition_Plug(const QString& name);
// -1 when a plug has exactly this name, else 0.
int Plug_Connu(const QString& name);
// -1 for "FORM", "CLAMP", "COMBI" and "ENUM", else 0.
int Type_Connexion_Valide(const QString& kind);
// -1 when the coupling's name is a plug name or has just been given the name
// of the first equivalent plug offered for the side letter; 0 otherwise.
int Remplacer_Plug_Equivalent(Coupling& coupling, const QString& side);
// 1-based index of the first outline of exactly this name, 0 when none.
int Index_Connexion(const QString& name);
// The name of the first [Composant] entry within 0.5 of the length, "" when none.
QString Plug_Valide_Composant(float length);
// The value of the first [Composant] entry of this name in any case, 0 when none.
float Longueur_Plug_Composant(const QString& name);
// The value of the [Composant] entry of the coupling's name; when there is
// none, the entry is added (in memory and in the file of Fichier_Valid_Plug)
// and the result is 0.
float Longueur_Plug_Composant_Ajout(const Coupling& coupling, float length);
// Tooltips of the lower connection of the current component and of the upper
// connection of the current element.
QString Texte_ConnexionInf();
QString Texte_ConnexionSup();

// The kind keyword of a plug kind number ("" for a number outside 1 .. 4).
QString Nom_Type_Plug(int kind);

} // namespace LECTURE_PLUGLIST_V33
