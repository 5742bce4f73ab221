/*
 * Turns a half-profile, a 1-based array of points, into the text of a 2D STEP drawing, appended
 * line by line to the caller's writer. Ecrire_Profil_2D_Outil and Ecrire_Profil_2D_Composant set
 * the order: header, fixed context, curves of a contour, the curve set that gathers them, then
 * layers and styles. The thread through these steps is an integer n, the last entity number used:
 * a builder numbers its entities from n + 1 and its return value feeds the next one. The fixed
 * entities stay below 100, so later sections can cite them by literal number.
 */
#include "formats/iso13399/ecriture_step_ap214_2d.h"

#include <QStringList>
#include <cmath>

#include "core/cp1252.h"
#include "core/fonction_geometrie.h"
#include "core/modulegeneral.h"
#include "core/textlines.h"
#include "core/vb.h"
#include "model/cutter.h"

namespace ECRITURE_STEP_AP214 {

namespace {

// Text that may hold accented characters goes through the Windows-1252 encoder. The overload below
// passes its bytes on unchanged and so suits plain ASCII literals.
void ligne(Sortie& f, const QString& texte) { f.line(Cp1252::encode(texte)); }
void ligne(Sortie& f, const char* texte) { f.line(QByteArray(texte)); }

QString id(int n) { return QLatin1Char('#') + QString::number(n); }
QString f5(double x) { return Nombre(x, "0.00000"); }
QString point(const QPointF& p) { return QStringLiteral("(") + f5(p.x()) + QStringLiteral(" ,") + f5(p.y()) + QLatin1Char(')'); }

// Kinds are compared exactly, case included. "M" and "NM" mark the centre of an arc, "C" and "NC"
// the end of a straight segment.
bool estArc(const QString& kind) { return kind == QLatin1String("M") || kind == QLatin1String("NM"); }
bool estPoint(const QString& kind) { return kind == QLatin1String("C") || kind == QLatin1String("NC"); }

QPointF point2D(const ProfilPoint& p) { return {double(p.X), double(p.Y)}; }
double longueur(const QPointF& v) { return std::hypot(v.x(), v.y()); }
// Exact comparison (QPointF's own is fuzzy).
bool memePoint(const QPointF& a, const QPointF& b) { return a.x() == b.x() && a.y() == b.y(); }

// The text is decoded as UTF-8 because the messages carry accents. The position lets the user find
// the point: the start of a skipped segment, or the centre of a skipped arc.
void ignore(const char* quoi, const QPointF& p)
{
    ModuleGeneral::Message_Statut(QStringLiteral("Profil STEP 2D : ") + QString::fromUtf8(quoi) + QStringLiteral(" en (") +
                                  f5(p.x()) + QStringLiteral(", ") + f5(p.y()) + QLatin1Char(')'));
}

// Two points are the least that make a segment, since the walk starts at point 2 and looks back at
// point 1.
void contourPresent(int nombre, const char* quoi)
{
    if (nombre < 2)
        throw vb::RuntimeError(vb::SubscriptOutOfRange,
                               QStringLiteral("Subscript out of range (") + QLatin1String(quoi) + QLatin1Char(')'));
}

} // namespace

QString Nom_Fichier_2D(const QString& ident)
{
    QString nom = Nom_Fichier_3D(ident);
    // sizeof counts the terminating zero, so 8 - 1 = 7 characters are removed. "A/B" gives
    // "A_B_3D.stp", then "A_B", then "A_B_2D.stp". This relies on Nom_Fichier_3D ending its result
    // with exactly that suffix.
    nom.chop(int(sizeof("_3D.stp")) - 1);
    return nom + QStringLiteral("_2D.stp");
}

// ---- Sections ----------------------------------------------------------------------------

void Ecrire_Entete_AP242(Sortie& f, const QString& description, const QString& fichier)
{
    Ecrire_Entete_Schema(f, description, fichier, QStringLiteral("AP242_MANAGED_MODEL_BASED_3D_ENGINEERING_MIM"));
}

int Ecrire_Contexte_2D(Sortie& f, const QString& nom)
{
    // Escaped once here, because the name goes inside quoted strings in both #3 and #20; a bare
    // apostrophe would end the string early.
    const QString n = Texte_STEP(nom);
    ligne(f, "#1=PRODUCT_CONTEXT(' ',#2,'mechanical');");
    ligne(f, "#2=APPLICATION_CONTEXT('mechanical design');");
    ligne(f, QStringLiteral("#3=PRODUCT('") + n + QStringLiteral("','") + n + QStringLiteral("',' ',(#1));"));
    ligne(f, "#4=PRODUCT_RELATED_PRODUCT_CATEGORY('part','',(#3));");
    ligne(f, "");
    // The styles are cited by number further down: #10 leads through #13 to the yellow colour #15,
    // and #11 through #14 to the green #16. Renumbering them means changing Ecrire_Fin_Profil_2D
    // and Ecrire_Style_Profil too.
    ligne(f, "#10=PRESENTATION_STYLE_ASSIGNMENT((#13));");
    ligne(f, "#11=PRESENTATION_STYLE_ASSIGNMENT((#14));");
    ligne(f, "#12=DRAUGHTING_PRE_DEFINED_CURVE_FONT('continuous');");
    ligne(f, "#13=CURVE_STYLE('',#12,POSITIVE_LENGTH_MEASURE(0.1),#15);");
    ligne(f, "#14=CURVE_STYLE('',#12,POSITIVE_LENGTH_MEASURE(0.1),#16);");
    ligne(f, "#15=COLOUR_RGB('Cut',1.0,1.0,0.0);");
    ligne(f, "#16=COLOUR_RGB('NoCut',0.0,1.0,0.0);");
    ligne(f, "");
    ligne(f, "#19=APPLICATION_PROTOCOL_DEFINITION('international standard','config_control_design',2011,#2);");
    // The context shared by the representations of a cutter's drawing: two dimensions, lengths in
    // millimetres (#25), plane angles in degrees (#23).
    ligne(f, QStringLiteral("#20=(GEOMETRIC_REPRESENTATION_CONTEXT(2)GLOBAL_UNCERTAINTY_ASSIGNED_CONTEXT((#21))"
                            "GLOBAL_UNIT_ASSIGNED_CONTEXT((#25,#23,#22))REPRESENTATION_CONTEXT('") +
                 n + QStringLiteral("','COMPONENT_PART'));"));
    ligne(f, "#21=UNCERTAINTY_MEASURE_WITH_UNIT(LENGTH_MEASURE(0.001),#25,'DISTANCE_ACCURACY_VALUE',"
             "'Maximum Tolerance applied to model');");
    ligne(f, "#22=(NAMED_UNIT(*)SI_UNIT($,.STERADIAN.)SOLID_ANGLE_UNIT());");
    ligne(f, "#23=(CONVERSION_BASED_UNIT('DEGREE',#26)NAMED_UNIT(#24)PLANE_ANGLE_UNIT());");
    ligne(f, "#24=DIMENSIONAL_EXPONENTS(0.0,0.0,0.0,0.0,0.0,0.0,0.0);");
    ligne(f, "#25=(LENGTH_UNIT()NAMED_UNIT(*)SI_UNIT(.MILLI.,.METRE.));");
    ligne(f, "#26=PLANE_ANGLE_MEASURE_WITH_UNIT(PLANE_ANGLE_MEASURE(0.017453292500000),#27);");
    ligne(f, "#27=(NAMED_UNIT(*)PLANE_ANGLE_UNIT()SI_UNIT($,.RADIAN.));");
    ligne(f, "");
    ligne(f, "#30=CARTESIAN_POINT('Origin',(0.0,0.0));");
    ligne(f, "#31=DIRECTION('DirX',(1.0,0.0));");
    ligne(f, "#32=DIRECTION('DirY',(0.0,1.0));");
    ligne(f, "");
    // Leaves a gap above #32, so the first curve entity is #101.
    return 100;
}

// STEP takes a direction without regard to its length, and the VECTOR has magnitude 1, so the
// curve parameter is a distance from p1. With n = 100, p1 = (5, 0) and v = (3, 4), entities #101
// to #105 are written and the trim runs from 0 to 5.00000. A null v has no direction;
// Ecrire_Contour_2D filters it out beforehand.
int Ecrire_Ligne_2D(Sortie& f, const QPointF& p1, const QPointF& v, int n)
{
    // The trimming length is the single-precision length of the segment.
    const float l = float(longueur(v));
    ligne(f, id(n + 1) + QStringLiteral("=CARTESIAN_POINT('', ") + point(p1) + QStringLiteral(");"));
    ligne(f, id(n + 2) + QStringLiteral("=DIRECTION('',") + point(v) + QStringLiteral(");"));
    ligne(f, id(n + 3) + QStringLiteral("=VECTOR('',") + id(n + 2) + QStringLiteral(",1.);"));
    ligne(f, id(n + 4) + QStringLiteral("=LINE('',") + id(n + 1) + QStringLiteral(", ") + id(n + 3) + QStringLiteral(");"));
    ligne(f, id(n + 5) + QStringLiteral("=TRIMMED_CURVE('',") + id(n + 4) +
                 QStringLiteral(",(PARAMETER_VALUE(0.)),(PARAMETER_VALUE(") + f5(l) +
                 QStringLiteral(")),.T.,.PARAMETER.);"));
    return n + 5;
}

bool Arc_2D_Inverse(const QPointF& centre, const QPointF& p1, const QPointF& p2)
{
    // Start angle minus end angle, both seen from the centre. Angles 80 and 20 give 60, so the arc
    // is inverted; 20 and 80 give -60, so it is not. Both bounds are included, so equal angles
    // count as inverted.
    const double d = Fonction::Angle_Vecteur_2D(p1.x() - centre.x(), p1.y() - centre.y()) -
                     Fonction::Angle_Vecteur_2D(p2.x() - centre.x(), p2.y() - centre.y());
    return d >= 0 && d <= 90;
}

int Ecrire_Arc_2D(Sortie& f, const QPointF& centre, double r, const QPointF& p1, const QPointF& p2, int n)
{
    ligne(f, id(n + 1) + QStringLiteral("=CARTESIAN_POINT('center location', ") + point(centre) + QStringLiteral(");"));
    ligne(f, id(n + 2) + QStringLiteral("=CARTESIAN_POINT('start point', ") + point(p1) + QStringLiteral(");"));
    ligne(f, id(n + 3) + QStringLiteral("=CARTESIAN_POINT('end point', ") + point(p2) + QStringLiteral(");"));
    ligne(f, id(n + 4) + QStringLiteral("=AXIS2_PLACEMENT_2D('center placement',") + id(n + 1) + QStringLiteral(",$);"));
    ligne(f, id(n + 5) + QStringLiteral("=CIRCLE('',") + id(n + 4) + QLatin1Char(',') + f5(r) + QStringLiteral(");"));
    // A clockwise arc of at most a quarter turn is trimmed from its end.
    const bool inverse = Arc_2D_Inverse(centre, p1, p2);
    // The trim follows the circle's own counterclockwise sense (.T.), so a clockwise arc is
    // obtained by swapping the two references. The points themselves keep their "start" and "end"
    // labels. Trimming by points also avoids writing any angle.
    const QString debut = id(inverse ? n + 3 : n + 2);
    const QString fin = id(inverse ? n + 2 : n + 3);
    ligne(f, id(n + 6) + QStringLiteral("=TRIMMED_CURVE('',") + id(n + 5) + QStringLiteral(", (") + debut +
                 QStringLiteral("),(") + fin + QStringLiteral("),.T.,.CARTESIAN.);"));
    return n + 6;
}

// The number comes from the caller, which must pass one not yet used; both callers pass ++n.
int Ecrire_Ensemble_Courbes(Sortie& f, const QList<int>& courbes, const QString& nom, int identifiant)
{
    QStringList liste;
    for (int c : courbes)
        liste.append(id(c));
    ligne(f, id(identifiant) + QStringLiteral("=GEOMETRIC_CURVE_SET('") + Texte_STEP(nom) + QStringLiteral("', (") +
                 liste.join(QStringLiteral(", ")) + QStringLiteral("));"));
    return identifiant;
}

int Ecrire_Fin_Profil_2D(Sortie& f, int n, int c, int s, double longueurCoupe)
{
    // l writes the entity numbered n + k and r refers to it. The offsets are fixed by hand, so
    // adding or moving an entity means updating each r() that cites it and the returned total.
    // Entities may be cited before they are written, as STEP allows.
    auto l = [&](int k, const QString& texte) { ligne(f, id(n + k) + QLatin1Char('=') + texte); };
    auto r = [&](int k) { return id(n + k); };
    l(1, QStringLiteral("PRESENTATION_LAYER_ASSIGNMENT('1','Layer 1',(") + id(c) + QStringLiteral("));"));
    l(2, QStringLiteral("PRESENTATION_LAYER_ASSIGNMENT('2','Layer 2',(") + id(s) + QStringLiteral("));"));
    l(3, QStringLiteral("STYLED_ITEM('Cut',(#10),") + id(c) + QStringLiteral(");"));
    l(4, QStringLiteral("STYLED_ITEM('Shank',(#11),") + id(s) + QStringLiteral(");"));
    ligne(f, "");
    l(5, QStringLiteral("MECHANICAL_DESIGN_GEOMETRIC_PRESENTATION_REPRESENTATION('',(") + r(3) + QLatin1Char(',') +
             r(4) + QStringLiteral("),#20);"));
    // The combined drawing holds the origin placement and the two mapped items, not the curve sets
    // themselves.
    l(6, QStringLiteral("GEOMETRICALLY_BOUNDED_2D_WIREFRAME_REPRESENTATION('Shank and Cutter',(") + r(12) +
             QLatin1Char(',') + r(16) + QLatin1Char(',') + r(18) + QStringLiteral("),#20);"));
    l(7, QStringLiteral("GEOMETRICALLY_BOUNDED_2D_WIREFRAME_REPRESENTATION('Shank',(") + id(s) + QStringLiteral("),#20);"));
    l(8, QStringLiteral("GEOMETRICALLY_BOUNDED_2D_WIREFRAME_REPRESENTATION('Cutter',(") + id(c) + QStringLiteral("),#20);"));
    l(9, QStringLiteral("AXIS2_PLACEMENT_2D('',") + r(11) + QLatin1Char(',') + r(14) + QStringLiteral(");"));
    l(10, QStringLiteral("AXIS2_PLACEMENT_2D('',") + r(13) + QLatin1Char(',') + r(14) + QStringLiteral(");"));
    l(11, QStringLiteral("CARTESIAN_POINT('CutEdgeLength',(0.0,") + f5(longueurCoupe) + QStringLiteral("));"));
    l(12, QStringLiteral("AXIS2_PLACEMENT_2D('',") + r(13) + QLatin1Char(',') + r(14) + QStringLiteral(");"));
    l(13, QStringLiteral("CARTESIAN_POINT('Ori',( 0.0, 0.0));"));
    l(14, QStringLiteral("DIRECTION('XDir',( 1.0, 0.0));"));
    l(15, QStringLiteral("DIRECTION('YDir',( 0.0, 1.0));"));
    // The body representation (7) is carried from the origin placement (12) to placement 9, at the
    // cutting length. With longueurCoupe = 30, a body point at height 0 appears at height 30. The
    // cutting contour (8) is mapped to placement 10, which is the origin, so it does not move.
    l(16, QStringLiteral("MAPPED_ITEM('',") + r(17) + QLatin1Char(',') + r(9) + QStringLiteral(");"));
    l(17, QStringLiteral("REPRESENTATION_MAP(") + r(12) + QLatin1Char(',') + r(7) + QStringLiteral(");"));
    l(18, QStringLiteral("MAPPED_ITEM('',") + r(19) + QLatin1Char(',') + r(10) + QStringLiteral(");"));
    l(19, QStringLiteral("REPRESENTATION_MAP(") + r(12) + QLatin1Char(',') + r(8) + QStringLiteral(");"));
    ligne(f, "");
    return n + 19;
}

// The set takes #11, the green style that a cutter's body contour also uses.
int Ecrire_Style_Profil(Sortie& f, int n, int p)
{
    ligne(f, id(n + 1) + QStringLiteral("=PRESENTATION_LAYER_ASSIGNMENT('1','Layer 1',(") + id(p) + QStringLiteral("));"));
    ligne(f, id(n + 2) + QStringLiteral("=STYLED_ITEM('Profil',(#11),") + id(p) + QStringLiteral(");"));
    ligne(f, "");
    return n + 3;
}

// ---- The walk ----------------------------------------------------------------------------------

int Ecrire_Contour_2D(Sortie& f, const VBArray<ProfilPoint>& profil, int nombre, int n, QList<int>& courbes)
{
    // Point 1 is only a starting point. Take C (0, 0), C (5, 0), M (5, 5), C (10, 5) with n = 100:
    // the line into point 2 ends at #105, the arc about point 3 ends at #111, and courbes receives
    // 105 and 111. A point of an unknown kind draws nothing but still serves as the start of the
    // next segment.
    for (int i = 2; i <= nombre; ++i) {
        const ProfilPoint& p = profil[i];
        const int avant = n;
        if (estPoint(p.Kind)) {
            const QPointF p1 = point2D(profil[i - 1]);
            const QPointF v = point2D(p) - p1;
            if (v.x() == 0 && v.y() == 0)
                ignore("segment de longueur nulle ignoré", p1);
            else
                n = Ecrire_Ligne_2D(f, p1, v, n);
        } else if (estArc(p.Kind)) {
            const QPointF p1 = point2D(profil[i - 1]);
            const QPointF pc = point2D(p);
            const QPointF p2 = point2D(profil[i + 1]);
            if (memePoint(p1, pc) || memePoint(p2, pc))
                ignore("arc d'extrémité sur son centre ignoré", pc);
            else
                n = Ecrire_Arc_2D(f, pc, longueur(p2 - pc), p1, p2, n);
            // The end point was used by the arc, so it is passed over, even when the arc was
            // skipped; otherwise a line would be drawn from the centre to it. The next step then
            // starts from that end point.
            ++i;
        }
        // Only a step that wrote a curve names it in the set.
        if (n != avant)
            courbes.append(n);
    }
    return n;
}

void Ecrire_Profil_2D_Outil(Sortie& f, const Cutter& cutter, const QString& nomEchange)
{
    // Both contours are checked before the first line is written, so a cutter without them leaves
    // the writer untouched.
    contourPresent(cutter.NbProfilFF, "ProfilFF");
    contourPresent(cutter.NbProfil, "Profil");
    Ecrire_Entete_AP242(f, cutter.Ident, nomEchange);
    int n = Ecrire_Contexte_2D(f, cutter.Ident);
    QList<int> courbes;
    n = Ecrire_Contour_2D(f, cutter.ProfilFF, cutter.NbProfilFF, n, courbes);
    // The set takes the number after the last curve, and n moves with it, so the body's curves
    // start above the set. With a single line in the cutting contour, the curves use #101 to #105,
    // the set is #106 and the body begins at #107.
    const int coupe = Ecrire_Ensemble_Courbes(f, courbes, QStringLiteral("Cutter Profil"), ++n);
    // Without this, the cutting curves would also be listed in the body set.
    courbes.clear();
    n = Ecrire_Contour_2D(f, cutter.Profil, cutter.NbProfil, n, courbes);
    const int corps = Ecrire_Ensemble_Courbes(f, courbes, QStringLiteral("Shank Profil"), ++n);
    // The body set is passed twice: as the last number used, from which the numbering continues,
    // and as the set to style and map.
    Ecrire_Fin_Profil_2D(f, corps, coupe, corps, cutter.CutEdgeLen);
    Ecrire_Fin(f);
}

void Ecrire_Profil_2D_Composant(Sortie& f, const Holder& holder, const QString& nomEchange)
{
    Ecrire_Entete_AP242(f, holder.Ident, nomEchange);
    int n = Ecrire_Contexte_2D(f, holder.Ident);
    QList<int> courbes;
    n = Ecrire_Contour_2D(f, holder.Profil, holder.NbProfil, n, courbes);
    const int profil = Ecrire_Ensemble_Courbes(f, courbes, QStringLiteral("Profil"), ++n);
    // The set's number serves both as the last one used and as the item to style.
    Ecrire_Style_Profil(f, profil, profil);
    Ecrire_Fin(f);
}

} // namespace ECRITURE_STEP_AP214
