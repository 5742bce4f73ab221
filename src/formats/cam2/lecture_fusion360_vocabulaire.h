#pragma once
// What the two Autodesk tool-library readers (Fusion 360 JSON and HSM XML)
// share: the key and value of a pretty-printed JSON line, the Autodesk tool
// types and coolants in this program's codes, the unit text, the names given
// to unnamed elements, the contours built from diameter-and-height segments
// and the points of a cutting profile. None keeps state; the naming and the
// contour builders work on the loaded library, the rest on their arguments.
// The inch conversions live beside them in conversion_pouce.h.

#include "core/fonction_texte.h"
#include "core/point3d.h"
#include "model/cutter.h"
#include "model/holder.h"

#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <vector>

namespace LECTURE_FUSION360 {

// The key of a JSON line: the text before the first ":" of the left-trimmed
// line (all of it without one), double quotes removed, upper case; blanks
// before the colon stay. A line of two characters or fewer ("{", "},") is the
// key itself and leaves valeur as it was. Otherwise valeur is the text after
// the first ":" (the whole line without one), its final "," dropped, trimmed.
QString Lire_Cle_Valeur(const QString& ligne, QString& valeur);
// The same into `cle` and `valeur`, whose buffers are reused from line to
// line (the reader's way: no text made per line).
void Lire_Cle_Valeur(QStringView ligne, QString& cle, QString& valeur);
// Enclosing double quotes, then enclosing braces, removed (texts longer than
// one character only). Escapes are left as they are.
QString Enleve_Delimiteurs(const QString& valeur);
// The same into `v`, its buffer reused (`valeur` is another text's view).
void Enleve_Delimiteurs(QStringView valeur, QString& v);
// A JSON string's escapes decoded: \" \\ \/ and \uXXXX (pairs of
// surrogates joined) give their character; \n, \r, \t, \b and \f a blank,
// since a name or a remark is written on one line of the library file, and
// so does any control character, escaped (\u0000) or raw: the library file
// cannot hold one. A text without a backslash or a control comes back as it is.
QString Decode_Chaine_JSON(const QString& texte);
// Every control character (C0, DEL, C1) of a text made a blank.
QString Sans_Controle(const QString& texte);
// A raw line of a library as the reader takes it: decoded from UTF-8, every
// control character a blank, blanks (and tabs) at both ends cut. Written
// into `ligne`, whose buffer is reused from line to line.
void Ligne_JSON(QByteArrayView brute, QString& ligne);
// Whether a JSON text stands one member or one list value per line, as the
// line reader takes it ("{" and "[" end their line, or close at once as "{}"
// and "[]", and "}" and "]" begin theirs). The opening line "{ "data": ["
// of the older exports counts as laid out.
bool Disposition_Une_Valeur_Par_Ligne(const QByteArray& json);
// A JSON text laid out one member or list value per line, indented,
// members in the order of the file, strings and other values as written
// (escapes kept, a value that is not JSON, "NaN" or "12mm", as it stands).
// Nothing is checked here. With `lignes`, entry k - 1 receives the file's
// own line (from 1, CR LF, LF and lone CR each ending one) where line k of
// the layout starts. A text nested deeper than ProfondeurMax is not laid
// out: the result is empty and `tropProfond` (when given) set, before the
// indentation of a deep file can take memory as the square of its depth.
constexpr int ProfondeurMax = 64;
QByteArray Une_Valeur_Par_Ligne(const QByteArray& json, std::vector<int>* lignes = nullptr,
                                bool* tropProfond = nullptr);
// The tapered forms of Fusion ("tapered_ball", "tapered_bull_nose") given to
// a cutter read with its full taper angle in PointAng: the type, the
// diameter at the top of the cut and the corner radius, which is the one the
// file gave (`rayonDonne`) or else, for a ball, half the diameter, for a
// bull nose what the diameter exceeds the tip by. false for another form
// (the cutter untouched).
bool Forme_Conique(Cutter& outil, const QString& forme, bool rayonDonne);
// Autodesk's taper angle of a cutter whose type is known: the whole point
// angle for drills, centre drills, spot drills and countersinks (its own
// export writes 118, 120 and 90 there), the angle from the axis for chamfer
// and tapered mills and the other types; a value of 90 and more is a whole
// angle whatever the type. The whole angle goes to PointAng unless a tip
// angle gave it; an angle from the axis is the chamfer angle and, doubled,
// the point angle where none is given.
void Angle_Cone_Autodesk(Cutter& outil, float angle);
// The end of an entry read into assembly `assemblage` with its cutter and
// its component, if any: the default name, the assembly's lengths and type,
// the corrections of counterbores and dovetails; then a cutter without a
// component becomes a stand-alone cutter (with the sets, the number, the
// name, remark and guid of the entry) and the assembly is removed, an entry
// with neither is removed, and the element kept is selected.
void Termine_Entree(int assemblage);
// Apostrophes and double quotes become "`".
QString Remplace_Guillemets(const QString& texte);
// "millimeters" -> "MM", "inches" -> "IN" (exact case); anything else "MM",
// logged.
QString Unite_Fusion(const QString& unite);
// The Autodesk type name (any case) sets the type code and keyword; an
// unknown name is logged and leaves both as they were.
void Type_Outil_Autodesk(const QString& type, int& code, QString& motCle);
// The coolant name (exact case and accents) as a coolant code 0 .. 19; an
// unknown name gives 0.
int Code_Arrosage(const QString& arrosage);
// A non-empty name as it is; otherwise the diameter part, a blank and the
// keyword in lower case: "Ø10 endcutter", or for an inch element its
// diameter in inches as a shop writes it: "Ø4 ...", "Ø3/8 ...",
// "Ø1-1/4 ...", and a diameter that is no 64th of an inch in decimals
// ("Ø0.4154 ...").
QString Nom_Par_Defaut(const QString& nom, const QString& motCle, float diametre, const QString& unite);
// The diameter part of that name for an inch element (the diameter in mm).
QString Diametre_En_Pouces(float diametre);
// The unnamed cutter of assembly `assemblage` becomes "Tool_<assembly>", its
// unnamed components "Comp_<k>_<assembly>" (k its place in the stack).
void Nomme_Elements_Assemblage(int assemblage);
// The point of one cutting-profile element: the two numbers after its first
// "[" (radius, height); kind "C" for an "end" point, "M" for a "center";
// (0, 0) with no kind otherwise.
ProfilPoint Point_Profil_Segment(const QString& texte);
// The same whose numbers are read whole: false, and no point, when one is
// not a number ("12mm", "NaN") or does not fit a Single ("1e39"); `lu`
// says why and `refuse` gives its text.
bool Point_Profil_Segment(const QString& texte, ProfilPoint& point, Fonction::Nombre_Lu& lu, QString& refuse);
// A truncated cone (height, lower and upper radius, mm) added on top of the
// body contour of the library's last cutter / the contour of its last
// component: from the axis on an empty contour, else after a step to the
// lower radius when the contour ends elsewhere.
void Ajoute_Segment_Outil(float hauteur, float rayonBas, float rayonHaut);
void Ajoute_Segment_Composant(float hauteur, float rayonBas, float rayonHaut);
// "(x,y,z)" as a point; missing coordinates read 0.
Point3D Lire_Point3D(const QString& texte);
// The cutters a library read left without a type (no entry for their
// Autodesk type): a status line and a box naming the file, the count and
// the types; nothing when there are none.
void Signale_Types_Inconnus(const QString& chemin, int nombre, const QStringList& types);

} // namespace LECTURE_FUSION360
