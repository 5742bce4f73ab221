#pragma once
// The Tebis TXF tool file reader (Lecture_Librairie_TXF) and the line
// routines that the other Tebis readers (magazine, NC jobs) and the Fusion 360
// and VERICUT readers share.
//
// A TXF line is "Keyword : value"; element heads carry two quoted names
// ("EndMill : 'D10', 'carbide'"); closing lines are "End : 'name'",
// "End 'name'" or " End              : 'name'". The reader keeps a level
// (file, assembly, cutter, component, step, edge, turning holder) and hands
// every line to the keyword table of its level.
//
// A line whose value cannot be converted (an integer that is not one or out
// of range, a date that is not a date, a line with too few parts, an insert
// keyword in a cutter without insert, more reference values than a cutter
// holds) is left out and reported on the status line and in the error log
// with the file, the line number and the cause; reading goes on. Such
// failures and the End lines whose name does not match the open block count
// together: above the setting LimiteErreur (below 1: no limit) the reader
// shows text 1430 and finishes with what it has read.

#include "model/records.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <functional>

namespace LECTURE_TEBIS {

// ---- Line routines ------------------------------------------------------------------
// Each takes one line and leaves it unchanged. "After the last ':'" is empty
// when the line has no ':'.

// The text after the last ":" as written ("" when the line has none).
QString Texte_Apres_Deux_Points(const QString& ligne);
// The text without its leading white space.
QString Gauche_Nette(const QString& texte);
// The keyword, trimmed and in upper case: the text before the first ":" when
// the part of the line before its first single quote holds a ":" at position
// 2 or later, else the text before the first single quote.
QString Mot_Cle_Ligne(const QString& ligne);
// The same into mot, whose memory is used again (a reader's every line).
void Mot_Cle_Ligne(const QString& ligne, QString& mot);
// The leading number of the text after the last ":" (0 when none).
double Valeur_Ligne(const QString& ligne);
// The text after the last ":" as a 16-bit integer (halves to even); a text
// that is not a number, or out of range, raises vb::RuntimeError.
int Entier_Ligne(const QString& ligne);
// The text after the last ":": the part between its first single quote and
// the next one (or its end); without quotes the whole text (not trimmed).
QString Nom_Ligne(const QString& ligne);
// The text between the first two single quotes, double quotes removed;
// without quotes the whole line without double quotes.
QString Texte_Entre_Quotes(const QString& ligne);
// The text between the first and the last single quote; "" with fewer than two.
QString Texte_Entre_Quotes_Extremes(const QString& ligne);
// The two names of a head line "Keyword : 'first', 'second'".
void Couple_Noms_Ligne(const QString& ligne, QString& premier, QString& second);
// The first two comma-separated numbers after the last ":"; a single part
// raises vb::RuntimeError.
std::array<double, 2> Couple_Valeurs_Ligne(const QString& ligne);
// The number of each comma-separated part after the last ":" (part i from 0)
// into valeurs[i + 1]; more parts than borneHaute raise vb::RuntimeError and
// leave the array as it was.
void Liste_Valeurs_Ligne(const QString& ligne, float* valeurs, int borneHaute);

// ---- Cutting-data lines ---------------------------------------------------------------
// A field that starts with a single quote runs to the next single quote
// followed by "," or the end, so a quoted text may hold commas. A line with
// fewer parts than its layout raises vb::RuntimeError.

// The parts of a cutting-data value, split at "," outside quoted texts.
QStringList Champs_Coupe(const QString& valeur);
CutParam Lecture_MillCutPara(const QString& ligne, float version);
CutParam Lecture_DrillCutPara(const QString& ligne);
CutParam Lecture_DeepCutPara(const QString& ligne);
CutParam Lecture_LatheCutPara(const QString& ligne);

// ---- Element vocabulary -------------------------------------------------------------------

// The program's type or class keyword of a TXF head keyword.
QString Type_Outil_Tebis(const QString& motCle);
// A copy of the cutter with Type, NumType, TypeTool (and Usage or Pilote for
// some heads) of the head keyword (the cutter's own Type when empty).
Cutter Definir_Type_Outil(const Cutter& outil, const QString& motCle);
// The insert shape of an insert head keyword.
QString Forme_Plaquette_Tebis(const QString& motCle);
// The program's usage of a TXF usage number.
int Usage_Tebis(int useage);
// A contour point "kind,x,y"; fewer than three parts raise vb::RuntimeError.
ProfilPoint Point_Contour_Ligne(const QString& ligne);
// A coupling "'name',kind,diam[,min,max]".
Coupling Coupling_Ligne(const QString& ligne);
// The barrel cutter's hook of the dimension correction: changes nothing.
void Corrige_Parametres_Barrel(Cutter& outil);
// A cutter as a mill or drill head keyword of the file begins it: its type
// and technology, and whether the file gives its feed per tooth
// (FzPerTooth: the completion multiplies Fz by the teeth). A keyword of no
// such head gives the vocabulary's type of that keyword.
Cutter Outil_De_Tete(const QString& motCle);

// ---- The reader ---------------------------------------------------------------------------

// What the reader asks of the main window: the folder selected in the library
// tree ("a/b" or "LIB/a/b"), where the elements of a file appended to the
// library go. Empty: the root.
struct Services_Lecture {
    std::function<QString()> DossierSelectionne;
};
Services_Lecture& Services();

// Loads a TXF tool file into the process-wide library.
//  viderAvant non-zero: the library is emptied, named after the path and
//  stamped first. source: stored as OriginalFile of every cutter and
//  component read.
// Results: 0 read; 1 no file; -3 macro, -4 feature, -5 NC job or tool set,
// -6 NC set, -7 blank or electrode, -8 tool table or magazine, -9
// post-processor, -10 machine, -11 free lathe holder (what was read before
// the refused line stays).
int Lecture_Librairie_TXF(const QString& path, int viderAvant, const QString& source);
// The same on bytes already in memory; nomFichier names them in messages.
int Lecture_Librairie_TXF_Octets(const QByteArray& octets, int viderAvant, const QString& source,
                                 const QString& nomFichier = QString());

} // namespace LECTURE_TEBIS
