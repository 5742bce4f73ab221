#pragma once
// Opening a file by its extension: the one table that routes a file named on
// the command line to its reader, turns the reader's result into the user's
// messages and says whether the library tree is rebuilt afterwards.
//
// Only the two letter cases of each row are recognised (".xml" and ".XML");
// an extension in mixed case is not one of the table's.
//
// Readers of other formats are reached through the functions of Lecteurs,
// which each format fills when it is part of the program. A row whose reader
// is missing answers NonImplemente (5) with text 3160 ("Format non encore
// totalement implémenté"), so the user is told plainly instead of seeing an
// empty library without a word.

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace DispatchFormats {

// The result of a row whose reader is not part of the program yet.
constexpr int NonImplemente = 5;

// The readers of the other formats, with the arguments the table passes.
struct Lecteurs {
    // LECTURE_TEBIS.Lecture_TSet_TXF(path, replace flag): >= 1 pockets read,
    // -1 a tool library, 0 nothing, -2 .. -11 another kind of TXF.
    std::function<int(const QString& chemin, int remplacer)> Lecture_TSet_TXF;
    // LECTURE_TEBIS.Lecture_Librairie_TXF(path, new library, original file).
    std::function<int(const QString& chemin, bool nouvelle, const QString& origine)> Lecture_Librairie_TXF;
    // LECTURE_OPENMIND.Lecture_HyperMILL_XML(path, new library, original file).
    std::function<int(const QString& chemin, bool nouvelle, const QString& origine)> Lecture_HyperMILL_XML;
    // LECTURE_WORKNC.Lecture_RGH(path, unit).
    std::function<int(const QString& chemin, const QString& unite)> Lecture_RGH;
    // LECTURE_WORKNC.Lecture_HLD(path, mode, tool-side diameter).
    std::function<int(const QString& chemin, int mode, float diametre)> Lecture_HLD;
    // LECTURE_VERICUT.Lecture_Vericut_XML(path): -4 an older text library.
    std::function<int(const QString& chemin)> Lecture_Vericut_XML;
    // LECTURE_VERICUT_TLS.Lecture_Vericut_TLS(path).
    std::function<int(const QString& chemin)> Lecture_Vericut_TLS;
    // LECTURE_WORKNC.Lecture_WKZ(path, LectureHLX, Niveau_Relecture_Wkz, unit).
    std::function<int(const QString& chemin, bool hlx, const QString& niveau, const QString& unite)> Lecture_WKZ;
    // LECTURE_PowerMill.Lecture_PMLTH(path, InchPowerMill, mode, clamp diameter).
    std::function<int(const QString& chemin, bool pouce, int mode, float diametre)> Lecture_PMLTH;
    // The profile editor opened on a drawing (the drawing case).
    std::function<void(const QString& chemin)> Ouvrir_Dessin;
};
// The installed readers (the native library reader is called directly).
Lecteurs& lecteurs();
// Back to the readers the program has today (tests).
void lecteursParDefaut();

// One row of the table.
struct Format {
    QStringList extensions;     // the two letter cases recognised, with the dot
    // True for the program's own library file: reading it opens a document,
    // which carries no modified mark. Any other format is an import, a change
    // to the library that the closing question must offer to save.
    bool document;
    // Runs the reader and shows its messages; returns true when the library
    // tree is to be rebuilt. `resultat` receives the reader's result.
    std::function<bool(const QString& chemin, int& resultat)> ouvrir;
    // False when the row's reader is not part of the program: the file is
    // then left as it is (no line-end repair) and the tree is not rebuilt, so
    // the empty library never carries the modified mark that would offer to
    // save it over the default library. Empty: always there.
    std::function<bool()> present;
};
const std::vector<Format>& table();

// What opening a file did.
struct Issue {
    bool reconnu = false;       // the extension is one of the table's
    int resultat = 0;           // the reader's result (0 when not recognised)
    bool arbre = false;         // the library tree was rebuilt
};

// Opens an existing file by its extension: repairs its line ends when the
// row says so, runs the row, rebuilds the tree when the row says so. An
// extension the table does not know shows text 1402, the extension, text 1403;
// a row whose reader is missing shows text 3160 and does nothing else.
Issue Ouvrir_Fichier(const QString& chemin);

// The extension with its dot ("" when the name has none), as the file name
// gives it (no case change).
QString Extension(const QString& chemin);

// The two status panels of the machine magazine: panel 1 its pocket count
// followed by text 2014, panel 2 the entries matched in the library followed
// by text 2015.
void Afficher_Compteurs_Magasin();

} // namespace DispatchFormats
