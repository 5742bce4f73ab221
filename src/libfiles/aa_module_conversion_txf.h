#pragma once
// The line formatters of the Tebis TXF tool file. Each returns one line
// without its line end.
//
// A keyword line is one blank, the keyword filled with blanks to width + 1
// characters, ": " and the value; the writers pass width 16, so the colon
// stands in column 19 unless the keyword is longer than 17 characters, in
// which case it is written whole and pushes the colon to the right. A head
// line has no leading blank and its keyword is filled to width + 2.

#include "model/holder.h"

#include <QString>

namespace AA_Module_Conversion {

// The keyword filled with blanks to `largeur` characters (never cut).
QString Remplir_Mot_Cle(const QString& motCle, int largeur);

// Head line: keyword, ": '", first text, "', '", second text (each CR LF as
// backslash, "n" and a blank), "'".
QString Ligne_TXF_Deux_Textes(const QString& motCle, const QString& texte1, const QString& texte2, int largeur);
// Keyword line; the value between single quotes when quote is non-zero.
QString Ligne_TXF_Texte(const QString& motCle, const QString& valeur, int quote, int largeur);
// Keyword line; with a pattern the value is read as a number (0 when it is
// none) and formatted with it ("####0.000", "0" ...), else written unchanged.
QString Ligne_TXF_Valeur(const QString& motCle, const QString& valeur, const QString& format, int largeur);
// The same for a Single held by a record (no detour through a text).
QString Ligne_TXF_Valeur(const QString& motCle, float valeur, const QString& format, int largeur);
// Point line "kind,x,y" (x and y three decimals); an empty kind becomes "C"
// in the point too.
QString Ligne_TXF_Point(const QString& motCle, ProfilPoint& point, int largeur);
// Closing keyword line: " End" filled, ": '", name, "'".
QString Ligne_TXF_Fin(const QString& nom, int largeur);

// The "=" form: mode "1" gives "1, " and the text; mode "2" gives "2, " and
// the two numbers in their plain form; any other mode an empty value.
struct ValeurEgal {
    QString Mode;
    QString Texte;
    float Valeur1 = 0;
    float Valeur2 = 0;
};
QString Ligne_TXF_Egal(const QString& motCle, const ValeurEgal& valeur, int largeur);

// Value forms of the file.
QString TXF_F3(float v);   // "####0.000"
QString TXF_F6(float v);   // "####0.000000"
QString TXF_F2(float v);   // "####0.00"
QString TXF_F1(float v);   // "####0.0"
// Plain text of a Single: its shortest text of up to seven significant digits.
QString TXF_P(float v);
// Remark text of a head line: CR LF (and a lone LF or CR) as "\n ".
QString TXF_Texte_Commentaire(const QString& texte);
// The remark a head line holds: each "\n " back to CR LF, so that a remark
// read back is the one written.
QString TXF_Commentaire_Lu(const QString& texte);

// How the notice line of the tool files this program writes begins: the
// reader knows its own files by it (and the kinds it put under one head).
inline constexpr char NoticeTXF[] = "* Tool data in the Tebis tool exchange layout";

} // namespace AA_Module_Conversion
