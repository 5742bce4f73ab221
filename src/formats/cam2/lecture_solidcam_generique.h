#pragma once
// What the SolidCAM readers share: the one-tag-per-line rewrite that the
// line-oriented readers need before a .tlv library, the completion of a
// cutting-data set, the vocabularies (entities, coolants, insert shapes, tool
// types), the coupling library of the XML export with its gauge offsets, and
// the svg arcs of the tool drawings.

#include "core/fonction_texte.h"
#include "model/cutparam.h"
#include "model/holder.h"
#include "model/vbarray.h"

#include <QByteArray>
#include <QString>

namespace LECTURE_SOLIDCAM_GENERIQUE {

// --- One tag per line ------------------------------------------------------------

// The text with every tag on a line of its own, each line ending with CR LF.
// Bytes are copied as they are (no decoding); lines end at CR LF, LF or CR.
// A line holding several tags is cut after each ">" (text content stays with
// the end tag that follows it); what follows a line's last ">" (an unfinished
// tag, or text continued on the next line) is put in front of the next line,
// with one blank between two words that the line break separated. Blank lines
// give nothing.
QByteArray Formatage_Balises_XML(const QByteArray& texte);

// The file's text rewritten as above into texte; the file itself is left as
// it is. 1 rewritten, 2 empty path, 0 the file cannot be read.
int Formatage_Balises_XML(const QString& chemin, QByteArray& texte);

// --- Cutting data --------------------------------------------------------------------

// Completes a set from the tool diameter and its number of teeth (a 0 count
// becomes 1, in the caller's variable too): default materials, the spindle
// speed from Vc, F1 from fz, fz from F1, Vc from the speed, the F2 ratio
// (before F2 is completed), F2..F6 from F1 and their ratios, the rapid from
// its ratio. A step whose arithmetic fails (a value out of range) is passed
// over and the next one runs.
void Completer_Parametres_Coupe(CutParam& jeu, float diametre, int& dents);

// Sets the coolant of a set from a small code: 0 and -1 give 0, 1 gives 5,
// 2 gives 4, 3 gives 2, 4 gives 6; any other code leaves it as it was.
void Lubrification_Parametre(CutParam& jeu, int code);

// --- Vocabularies ---------------------------------------------------------------------

// "&apos;", "&lt;", "&gt;" and "&#x0005C;" (as "/") decoded, in that order.
QString Decode_Entites(const QString& texte);
// The coolant code of a text: "1" / "coolant1On" 1, "2" / "coolant2On" 2,
// "1,2" / "coolant1And2On" 8; anything else 0 and a log line.
int Code_Lubrification(const QString& texte);
// The ISO shape letter of an insert shape word (the hyperMILL table); an
// unknown word gives "R" and a log line.
QString Forme_Plaquette(const QString& mot);
// The tool type code of a type name (any case): the hyperMILL names and
// SolidCAM's own (BALLNOSE, ROUGHMILL, SPOTMILL, TAPERMILL, TAPMILL and the
// two barrel mills, which set the sub-type). An unknown name gives 1 and a
// log line.
int Code_Type_Outil_SolidCAM(const QString& type, int& sousType);
// True for a component class keyword (any case); another text is logged.
bool Verifie_Type_Composant(const QString& texte);

// --- Couplings -------------------------------------------------------------------------

// The coupling library of the last SolidCAM XML export read ("coupling"
// elements of its "couplings" collection); emptied when a reading starts.
VBArray<Coupling>& ListeCouplingsSolidCAM();
// GagePointOffset of the first coupling of that exact name, 0 when none.
float Offset_Jauge_Coupling(const QString& nom);

// --- Drawings ----------------------------------------------------------------------------

// One svg arc "Mx,y Arx,ry rotation,large,sweep x,y" (four words, single
// blanks): its start and end (kind "C") and its centre (kind "M"), with the
// svg axes exchanged (ProfilPoint.X = svg y, the radius; ProfilPoint.Y =
// svg x, the position along the axis), and its radius ry. The centre lies on
// the side the sweep flag chooses. A text whose second word does not start
// with "A", or that has fewer than four words, raises vb::RuntimeError.
// Blanks may be several, or stand around a comma ("40, 20"). Each number is
// read whole (a point, never a comma, as decimal mark; an exponent allowed): a number that is not ("12mm", "NaN", "1.#INF"), that a
// Single cannot hold ("1e39"), or a centre no Single holds, raises
// vb::RuntimeError (Type mismatch, Overflow).
void Decode_Arc_SVG(const QString& arc, ProfilPoint& debut, ProfilPoint& fin, ProfilPoint& centre, float& rayon);
// The same that tells a refused number instead of raising: false, nothing
// given back, `lu` saying why and `texte` what (the number's text, or the
// whole arc when its centre does not fit). A malformed arc still raises.
bool Decode_Arc_SVG(const QString& arc, ProfilPoint& debut, ProfilPoint& fin, ProfilPoint& centre, float& rayon,
                    Fonction::Nombre_Lu& lu, QString& texte);

} // namespace LECTURE_SOLIDCAM_GENERIQUE
