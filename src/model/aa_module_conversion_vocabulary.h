#pragma once
// The fixed code tables in which the whole program speaks of tools: tool
// types, technologies, component classes, coolants, length series and thread
// standards. Every function is stateless and never fails. Keyword look-ups
// upper-case their argument and compare it exactly (nothing is trimmed);
// display texts are fetched in the current language at each call.

#include <QString>
#include <QStringList>
#include <vector>

namespace AA_Module_Conversion {

// One keyword of a keyword table and the code it reads as.
struct KeywordCode {
    const char* keyword;
    int code;
};

// ---- Tool types (codes 0 to 38) ----

struct ToolTypeRow {
    int code;
    const char* keyword;          // keyword written (Nom_Type_Outil)
    QStringList furtherKeywords;  // further keywords read (Code_Type_Outil)
    int text;                     // display text number: 1900 + code
    int technology;               // Calcul_TypeTool
    int technologyExtended;       // Calcul_TypeTool_Etendu
};
// Rows 0 .. 38 in code order.
const std::vector<ToolTypeRow>& toolTypeTable();

constexpr int TypeOutilMax = 38;
constexpr int TypeOutilSpecial = 12; // also the code of every unknown keyword

int Code_Type_Outil(const QString& keyword);
QString Nom_Type_Outil(int code);
// Text 1900 + code with every "/" replaced by the grave accent (used as a
// folder name, whose levels are separated by "/").
QString Texte_Type_Outil(int code);
// Lathe holder keywords of a turning tool and their type codes.
const std::vector<KeywordCode>& latheHolderKeywords();
// Lathe holder keyword of a turning tool -> type code (32 .. 36, else 12).
int Code_Type_Outil_Tour(const QString& keyword);

// ---- Technologies ----

int Calcul_TypeTool(int code);
int Calcul_TypeTool_Etendu(int code);
// Technology keywords of the files that name the technology.
const std::vector<KeywordCode>& technologyKeywords();
// "MILL"/"FRAISAGE" 0, "DRILL"/"PERCAGE" 1, "LATHE"/"TOURNAGE" 2, else 0.
int Code_TypeTool(const QString& keyword);
// Text 3600 + code (3599 deep drilling .. 3606 probing).
QString Texte_TypeTool(int code);

// ---- Component classes ----

struct ComponentClassRow {
    int code;
    const char* keyword;
    int text;                     // 1800 + code
};
// Classes 1 .. 6.
const std::vector<ComponentClassRow>& componentClassTable();
constexpr int ClasseInconnue = 99;

int Code_Type_Composant(const QString& keyword);   // 1 .. 6, 99 unknown
QString Nom_Type_Composant(int code);              // "BASICHOLDER" outside 1 .. 6
QString Texte_Type_Composant(int code);            // text 1800 + code

// ---- Coolants ----

struct CoolantRow {
    int code;                     // 0 .. 20
    int text;                     // 2100 + code
    QStringList names;            // names mapped to the code by Code_Arrosage
};
const std::vector<CoolantRow>& coolantTable();
constexpr int ArrosageInconnu = 20;

// Codes 0 and -1 text 2100, 1 .. 19 text 2100 + code, any other 2120.
QString Texte_Arrosage(int code);
// Exact comparison, case and accents included; an unknown name gives 20.
int Code_Arrosage(const QString& name);

// ---- Length series ----

// Display texts of the series codes 0 .. 5 are 1700 + code.
constexpr int TexteSerieBase = 1700;
constexpr int SerieMax = 5;
// BDCI series keywords and their codes.
const std::vector<KeywordCode>& seriesKeywords();
// BDCI series keywords: "STANDARD" 1 .. "EXTRA-LONGUE" 6, else 0.
int Code_Serie(const QString& keyword);

// ---- Thread standards ----

struct ThreadStandardRow {
    int text;                     // display text number
    const char* longName;         // Nom_Type_Pas
    const char* shortCode;        // "" for the user-defined standard
    const char* txfName;          // TXF version 2 and later
    const char* txfNameOld;       // older TXF versions
    const char* code;             // Code_Type_Pas
};
// In the order of the cutter panel's list: 3310 .. 3317, 3307, 3308, 3309, 3318.
const std::vector<ThreadStandardRow>& threadStandardTable();

// A text of the thread standard list in the current language -> long name;
// the last match wins; "Metrisch" when none matches.
QString Nom_Type_Pas(const QString& listText);
// Long name or short code, any case -> the standard's text; text 3318 otherwise.
QString Texte_Type_Pas(const QString& name);
// The name written to a TXF file for the setting Version_Tebis.
QString Type_Pas_Tebis(const QString& name);
// The same for an explicit TXF version (2 or more: short codes and "USER";
// below: long names of the first eight standards, "Benutzer" otherwise).
QString Type_Pas_Tebis(const QString& name, double versionTebis);
// Long name -> short code, or "INCONNU" (short codes are not known here).
QString Code_Type_Pas(const QString& longName);

} // namespace AA_Module_Conversion
