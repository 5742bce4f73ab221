#pragma once
// PowerMill tool database (.mdb) import: the look-up tables, the holders
// (components) and the six tool tables (cutters, or one-component assemblies
// when a tool names its holder), with the cutting data of the FeedSpeed table.
// The database is read only, table by table and column by column by name,
// through a source_tables::Source; nothing is ever written to it.

#include "formats/cam2/source_tables.h"
#include "model/vbarray.h"

#include <QString>
#include <array>

struct Cutter;

namespace LECTURE_PowerMill_DATABASE {

struct IdNom {
    int Id = 0;
    QString Nom;
};

struct MatiereOutilPowerMill {
    int Id = 0;
    QString Nom;
    QString BaseName;
    double SpeedScale = 0;
    double FeedScale = 0;
    double ToolClasses = 0;
};

// The 56 cutting-data columns of the FeedSpeed table, spelt as the database
// spells them ("Plungel" included).
constexpr int NbColonnesFeedSpeed = 56;
extern const std::array<const char*, NbColonnesFeedSpeed> ColonnesFeedSpeed;

struct LigneFeedSpeed {
    qint32 Id = 0;
    QString Name;
    int Forme = 0;              // 0 "dbv5", 1 "dbv6"
    QString Outil;              // the tool name taken from Name
    QString MatiereBrut;        // the stock material taken from Name
    bool UseRange = false;
    bool DiameterScaling = false;
    int Coolant = 0;            // a CoolantID
    std::array<double, NbColonnesFeedSpeed> Valeurs{};
    // The value of one of ColonnesFeedSpeed (0 for any other name).
    double valeur(const char* colonne) const;
};

// Rebuilt by each import.
struct Tables {
    VBArray<IdNom> TableConnexions;
    VBArray<IdNom> TableMatieresBrut;
    VBArray<MatiereOutilPowerMill> TableMatieresOutil;
    VBArray<IdNom> TableArrosages;
    VBArray<LigneFeedSpeed> TableFeedSpeed;
};
Tables& tables();
// The database version read by the last import, for the caller's message.
int& VersionBasePowerMill();

// Whether this build can read Access databases at all.
bool Test_Version_MDAC();

// 0 read; 4 database version 16 or lower; 5 this build reads no Access
// files; 6 the database could not be opened or its holders not read.
int Lecture_Base_PowerMill(const QString& chemin);
// The same import from any source of tables (the tests give their own).
// A number cell that is not wholly a number, not finite or too large for its
// field reads 0 and is named (table / row / column) in one closing box of
// `fichier` (the source's description when empty).
int Lecture_Base(source_tables::Source& source, const QString& fichier = QString());

int Lire_DBVersion(source_tables::Source& source);
void Lire_Connexions(source_tables::Source& source);
void Lire_Matieres_Brut(source_tables::Source& source);
void Lire_Matieres_Outil(source_tables::Source& source);
void Lire_Arrosages(source_tables::Source& source);
void Lire_FeedSpeed(source_tables::Source& source);
// Holders of the ToolHolders table; vb::RuntimeError when the table or one
// of its required columns is missing.
void Lire_Holders(source_tables::Source& source);

QString Nom_Connexion(int id);
QString Nom_Matiere_Outil(int id);
QString Nom_Arrosage(int id);

// genre 1: the component Holders[index], 2: the cutter Cutters[index].
// Builds its profile from the polyline of the FormCurve text and sets date
// from the copyright's date; returns the connection diameter (0 without a
// polyline).
double Lire_FormCurve(int index, int genre, const QString& texte, double& date);
// "Wed Sep 25 08:30:00 1970" as days since 30/12/1899 (time as fraction);
// 25/09/1970 08:30:00 for a text that is not such a date.
double Date_FormCurve(const QString& texte);
double Profil_Holder_FormCurve(int index, const QString& polyligne);
double Profil_Outil_FormCurve(int index, const QString& polyligne);

// One tool table (EndMills, TwistDrills, Taps, ThreadMills, SideMills,
// BarrelCutters); a failure ends that table only.
void Lire_Table_Outils(source_tables::Source& source, const QString& table);
void Profil_Queue_Parametrique(Cutter& outil, float ds, float dl, float ht, float hl);
void Conditions_Coupe_FeedSpeed(Cutter& outil, int matiere);
int Code_Arrosage(const QString& nom);

} // namespace LECTURE_PowerMill_DATABASE
