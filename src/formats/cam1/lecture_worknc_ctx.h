#pragma once
// WorkNC cutter files (".ctx"): one cutter in XML, UTF-8, one element per
// line, read without an XML parser. The element readers below decode the
// cutter-shape, shank and profile-curve elements; the holder-library reader
// uses them for the cutters a holder library holds.
//
//   <?xml version="1.0" encoding="UTF-8" standalone="yes"?>
//   <HolderInfo version="1.3.0">
//    <Cutters>
//     <Cutter cuttingEdges="2" type="BallCutter" id="...">
//      <CutterShape>
//       <BallCutter cutterRadius="5" cutterLength="20">
//        <StraightShank length="50" topRadius="5"/>
//       </BallCutter>
//      </CutterShape>
//      <ProfileCurve p="0 0"> <LineTo p="5 5" cutting="true"/> ... </ProfileCurve>
//      <Attributes> <Attribute name="Name">...</Attribute> </Attributes>
//     </Cutter>
//    </Cutters>
//   </HolderInfo>

#include "model/cutter.h"

#include <QString>

namespace textlines {
class LineReader;
}
namespace ModuleGeneral {
class NombresLecture;
}

namespace LECTURE_WORKNC {

// Reads the cutter of the file into `outil` (the caller appends it to the
// library). 1 read, also for an empty path or a missing file (the record is
// then untouched); -1 when the first line is not one of the two accepted
// XML declarations ("Format CTX non reconnu !" logged) or when the reading
// failed (file, line and cause logged; what was read stays in the record).
int Lecture_CTX(const QString& chemin, Cutter& outil);

// One cutter-shape element line (<BallCutter ...>): the type from the
// element's name, the dimensions from its attributes. `longueurNez` is the
// caller's nose length (cutterLength sets it when still 0, noseLength always).
void Lire_Forme_Outil(const QString& ligne, Cutter& outil, float& longueurNez);
// A <StraightShank ...> / <TaperedShank ...> line.
void Lire_Queue_Droite(const QString& ligne, Cutter& outil);
void Lire_Queue_Conique(const QString& ligne, Cutter& outil);
// The six-point body of a tapered shank: bottom radius r, taper angle a
// (degrees), length L, top radius R, top length t. A zero angle is a
// run-time error (division by zero).
void Profil_Queue_Conique(Cutter& outil, float r, float a, float L, float R, float t);
// Profile points from an element's attribute text (`facteur` scales x and y):
// the start of a ProfileCurve (its first attribute; (0, 0) without "p="),
// a LineTo end point (kind "C" when the text holds "cutting", else "NC";
// an empty point without "p="), an ArcTo centre (kind "M").
ProfilPoint Lire_Debut_Profil(const QString& attributs, float facteur);
ProfilPoint Lire_Point_Profil(const QString& attributs, float facteur);
ProfilPoint Lire_Centre_Arc(const QString& attributs, float facteur);
// The type keyword of the type attribute of <Cutter> (SPECIALCUTTER when unknown).
QString Type_Outil_CTX(const QString& type);
// The number of a name="value" token: the leading number between the first
// double quote after the first "=" and the token's last double quote; 0 when none.
float Valeur_Attribut(const QString& jeton);

// The number report of the WorkNC read under way (a .ctx, or the cutters of a
// .hlx): while one stands, Valeur_Attribut, the profile points and the counts
// take a number only when its text is wholly one, and note any other with the
// line `lignes` is at; without one they read as they always did.
class NombresWorkNC {
public:
    NombresWorkNC(ModuleGeneral::NombresLecture& nombres, const textlines::LineReader& lignes);
    ~NombresWorkNC();
    NombresWorkNC(const NombresWorkNC&) = delete;
    NombresWorkNC& operator=(const NombresWorkNC&) = delete;
    // Whether one stands.
    static bool actif();

private:
    // The report it stands in for (a read inside a read), put back after it.
    ModuleGeneral::NombresLecture* nombresAvant_;
    const textlines::LineReader* lignesAvant_;
};
// A Single read whole through the report under way (vb::Val without one);
// 0 when empty or refused.
float Nombre_WorkNC(QStringView texte, const QString& champ);
// How many values the read under way has left out so far (0 without one):
// a caller that takes a profile point whole compares it before and after
// reading the point, and leaves out a point with a coordinate refused
// rather than take it with a 0 in its place.
int Nombres_Refuses_WorkNC();
// Notes, in the read under way, a value read whole that its field cannot
// hold (a radius whose diameter no coupling holds).
void Refuser_WorkNC(QStringView texte, const QString& champ);
// A 16-bit whole number, the same way (vb::CInt without one).
int Entier_WorkNC(QStringView texte, const QString& champ);
// The number of a field through the report under way: true and `valeur`
// when `texte` is empty (0, as it always read) or wholly a number that fits
// its field once multiplied by `facteur` (a Single when `limite` is 0, else a
// whole number from -limite - 1 to limite); false, noted with its line and
// `champ`, otherwise. Without a report: true and vb::Val(texte).
bool Champ_WorkNC(QStringView texte, const QString& champ, double& valeur, double facteur = 1, double limite = 0);

// Splits a finished profile curve into the cutting profile (ProfilFF) and
// the body (Profil) as the setting Version_WNC reads curves (below 3: one
// curve is either; from 3: the curve holds both, split at its first "NC" point).
void Decouper_Courbe(Cutter& outil, int versionWnc);

// The next line of a UTF-8 XML file, decoded and cleaned (tabs to blanks,
// blanks around dropped); false at the end of the file.
bool Ligne_UTF8_Suivante(textlines::LineReader& lignes, QString& ligne);

// The shapes the holder libraries share with the cutter files.
// The type keyword and code a shape name gives ("BallCutter" SPHERECUTTER 1
// ...); false, and nothing set, for a name that is not a shape.
bool Forme_Outil(const QString& nom, QString& type, int& numType);
// A shape element read inside <CutterShape> (every shape but EndCutter), and
// whether its nose length is kept for the whole file (the conic shapes and
// Drill) rather than started afresh.
bool Forme_Lue(const QString& nom);
bool Nez_Du_Fichier(const QString& nom);
// A cutter completed from its shape once its file is read, with the nose
// length kept: diameter from the shank when 0, point angles, radii.
void Completer_Outil(Cutter& outil, float nez);

} // namespace LECTURE_WORKNC
