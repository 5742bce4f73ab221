/*
 * Turns the cutting-material dictionary, its statistics and cutting-parameter sets into things a
 * window can show: tree nodes, list rows, histogram points, a graduated grid and small icons. Tree
 * nodes form a flat list linked by text keys; a key built here from positions is later split by
 * Analyser_Cle and stored by the single EtatParametres object as the current selection. For a
 * chart, a Histogramme function first fills one shared point array and gives the bounds,
 * Quadrillage then draws the grid and hands out its Repere, and Tracer_Histogramme finally draws
 * the shared points through that Repere. The next histogram computed replaces the points, so a
 * chart has to be drawn before another is computed.
 */
#include "cutting/module_affichage_parametres.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <exception>

#include "core/fonction_texte.h"
#include "core/modulegeneral.h"
#include "core/ressource.h"
#include "core/userinterface.h"
#include "core/vb.h"
#include "cutting/basematiere.h"
#include "cutting/module_gestion_parametres.h"
#include "cutting/module_gestion_parametres_stats.h"
#include "model/aa_module_conversion_vocabulary.h"

namespace Module_Affichage_Parametres {

namespace {

// Separator of the tree keys. Analyser_Cle and its split also test for a literal underscore, so
// changing it means changing them too.
const QString kUnderscore = QStringLiteral("_");

// Adds the count and only the closing parenthesis: the opening one has to come from the resource
// text itself.
QString texteListe(int texte, int nombre)
{
    return Ressource::Lire_Texte(texte) + QString::number(nombre) + QLatin1Char(')');
}

// Sets the four fields every node needs; the expanded, bold and blue marks keep their defaults
// until the caller changes them.
NoeudAffiche noeud(const QString& parent, const QString& cle, const QString& texte, int icone)
{
    NoeudAffiche n;
    n.Parent = parent;
    n.Cle = cle;
    n.Texte = texte;
    n.Icone = icone;
    return n;
}

// Joins a prefix and positions into a key, as "PU" with 3, 1, 2 giving "PU_3_1_2". Analyser_Cle
// reads this layout back, so the order of the numbers is part of the contract between the two.
QString cle(const char* prefixe, std::initializer_list<int> nombres)
{
    QString c = QString::fromLatin1(prefixe);
    for (int n : nombres)
        c += kUnderscore + QString::number(n);
    return c;
}

} // namespace

// ---- Material tree --------------------------------------------------------

void Ajouter_Branche_Statistiques(QList<NoeudAffiche>& noeuds, const QString& parent)
{
    // Five nested levels: material, operation, tool material, diameter, teeth. Keys are made of
    // positions in the statistics tree, not of dictionary Ids, so when a node is left out its
    // neighbours keep their numbers: without "PU_1" the next material is still "PU_2" and still
    // leads to the right entry.
    BaseMatiere& base = DataBaseMat();
    // The stored count is the logical size; the second test keeps the index inside the container
    // when that count is larger. The inner loops are bounded in the same way, and position 0 is
    // not used.
    for (int m = 1; m <= base.NbArbre && m < base.Arbre.size(); ++m) {
        const NoeudMatiere& mat = base.Arbre[m];
        if (mat.Nb <= 0)
            continue;
        // The key is made before the look-up because the children name it as their parent, down to
        // the next level.
        const QString cm = cle("PU", {m});
        try {
            noeuds.append(noeud(parent, cm, base.matiereUsinee(mat.IdMatiere).Nom, 17));
        } catch (const std::exception&) {
            continue; // the material is gone from the dictionary: nothing below can hang
        }
        for (int o = 1; o <= mat.Nb && o < mat.Fils.size(); ++o) {
            const NoeudStat& op = mat.Fils[o];
            // A failed name look-up at this level or the next skips the node with its whole
            // subtree, since children would otherwise name a parent that is not in the list.
            const QString co = cle("PU", {m, o});
            try {
                // Id 0: an operation node made for a material's point stands for no operation.
                noeuds.append(noeud(cm, co, op.Id == 0 ? QString() : base.Operations.at(op.Id).Nom, 20));
            } catch (const std::exception&) {
                continue;
            }
            for (int t = 1; t <= op.Nb && t < op.Fils.size(); ++t) {
                const NoeudStat& outil = op.Fils[t];
                const QString ct = cle("PU", {m, o, t});
                try {
                    noeuds.append(noeud(co, ct, base.matiereOutil(outil.Id).Nom, 14));
                } catch (const std::exception&) {
                    continue;
                }
                for (int d = 1; d <= outil.Nb && d < outil.FilsDiametre.size(); ++d) {
                    const NoeudDiametre& diam = outil.FilsDiametre[d];
                    const QString cd = cle("PU", {m, o, t, d});
                    // Diameter and teeth are shown from the numbers in the node itself, so these
                    // two levels need no dictionary look-up and no guard.
                    noeuds.append(noeud(ct, cd, QStringLiteral("\u00D8 ") + vb::CStr(diam.Diametre), 15));
                    for (int z = 1; z <= diam.Nb && z < diam.Fils.size(); ++z)
                        noeuds.append(noeud(cd, cle("PU", {m, o, t, d, z}),
                                            QString::number(diam.Fils[z].NbDents) + QStringLiteral(" Dents"), 16));
                }
            }
        }
    }
}

// Builds the whole tree as a list in which a parent comes before its children: the root, the six
// branches, then their contents. Mode 0 expands the machined materials, -1 the statistics, and
// another value neither of them.
QList<NoeudAffiche> Remplir_Arbre_Matiere(int mode)
{
    // Has to come first: the counts and names below are read straight from the dictionary in
    // memory.
    Module_Gestion_Parametres::Charger_Base_Matiere_Si_Besoin();
    BaseMatiere& base = DataBaseMat();
    QList<NoeudAffiche> noeuds;

    const QString racine = QStringLiteral("FICHIER");
    // The root shows the path of the dictionary file and is expanded, so that the branches are
    // visible at once.
    NoeudAffiche r = noeud(QString(), racine, Module_Gestion_Parametres::Chemin_Base_Matiere(), 11);
    r.Deplie = true;
    noeuds.append(r);
    noeuds.append(noeud(racine, QStringLiteral("GROUPE-MATIERE"), texteListe(12100, base.Groupes.Nb), 13));
    noeuds.append(noeud(racine, QStringLiteral("OPERATION"), texteListe(12101, base.Operations.Nb), 16));
    noeuds.append(noeud(racine, QStringLiteral("UTILISATION"), texteListe(12105, base.Utilisations.Nb), 18));
    noeuds.append(noeud(racine, QStringLiteral("MATIERE-OUTIL"), texteListe(12102, base.NbMatiereOutil), 6));
    NoeudAffiche usine = noeud(racine, QStringLiteral("MATIERE-USINE"), texteListe(12103, base.NbMatiereUsinee), 12);
    usine.Deplie = mode == 0;
    noeuds.append(usine);
    NoeudAffiche stats = noeud(racine, QStringLiteral("PARAMETRE-MATIERE"), Ressource::Lire_Texte(12104), 11);
    stats.Deplie = mode == -1;
    noeuds.append(stats);

    // Groups take two levels: a classification's key carries the group's position first, then its
    // own, as "GS_2_5" for the fifth classification of group 2.
    for (int g = 1; g <= base.Groupes.Nb; ++g) {
        const GroupeMatiere& gr = base.Groupes.at(g);
        const QString cg = cle("GP", {g});
        noeuds.append(noeud(QStringLiteral("GROUPE-MATIERE"), cg, gr.Nom, 14));
        for (int c = 1; c <= gr.Nb && c < gr.Classification.size(); ++c)
            noeuds.append(noeud(cg, cle("GS", {g, c}), gr.Classification[c].Nom, 15));
    }
    for (int i = 1; i <= base.Operations.Nb; ++i)
        noeuds.append(noeud(QStringLiteral("OPERATION"), cle("TO", {i}), base.Operations.at(i).Nom, 17));
    for (int i = 1; i <= base.Utilisations.Nb; ++i)
        noeuds.append(noeud(QStringLiteral("UTILISATION"), cle("UT", {i}), base.Utilisations.at(i).Nom, 19));
    for (int i = 1; i <= base.NbMatiereOutil; ++i)
        noeuds.append(noeud(QStringLiteral("MATIERE-OUTIL"), cle("MO", {i}), base.matiereOutil(i).Nom, 1));
    for (int i = 1; i <= base.NbMatiereUsinee; ++i) {
        const MatiereUsinee& m = base.matiereUsinee(i);
        NoeudAffiche n = noeud(QStringLiteral("MATIERE-USINE"), cle("MU", {i}), m.Nom, 2);
        // Blue marks a material with at least one point, bold one whose MatiereFAO is 1 or more; a
        // material can have both.
        n.Bleu = m.NbPoint >= 1;
        n.Gras = m.MatiereFAO >= 1;
        noeuds.append(n);
    }
    // The branch hangs under the key given here, which must be that of a node already in the list.
    Ajouter_Branche_Statistiques(noeuds, QStringLiteral("PARAMETRE-MATIERE"));
    return noeuds;
}

// ---- Keys and selection ---------------------------------------------------

namespace {

// A 16-bit position read from the start of a text; 0 when out of range.
int position(const QString& texte)
{
    const double v = vb::Val(texte);
    // Written as a negated range test so that a NaN, which fails both comparisons, also gives 0.
    if (!(v >= -32768 && v <= 32767))
        return 0;
    // Drops the fraction toward zero: 3.9 gives 3 and -3.9 gives -3.
    return int(std::trunc(v));
}

} // namespace

// Splits a key made by cle. Index is the last number and Index2 the first: "GS_2_5" gives type GS,
// Index2 2 and Index 5, while "TO_4" gives 4 for both. A key without an underscore has Index2 at
// 0.
Selection Analyser_Cle(const QString& c)
{
    Selection s;
    s.Type = Fonction::Texte_Avant_Premier(c, kUnderscore);
    s.Index = position(Fonction::Texte_Apres_Dernier(c, kUnderscore));
    // The text after the first underscore may still hold several numbers; Val stops at the next
    // underscore, so "2_5" gives 2.
    s.Index2 = c.contains(QLatin1Char('_')) ? position(Fonction::Texte_Apres_Premier(c, kUnderscore)) : 0;
    // Statistics keys have up to five levels, and here Index2 changes meaning: it becomes the
    // second number, the operation. "PU_3_1_2" gives depth 3, material 3, operation 1, tool
    // material 2, and 0 for the diameter and teeth it does not reach; Index stays the last number,
    // 2.
    if (s.Type == QLatin1String("PU")) {
        const QStringList parts = c.split(QLatin1Char('_'));
        auto nombre = [&](int i) { return i < parts.size() ? position(parts.at(i)) : 0; };
        s.Profondeur = int(parts.size()) - 1;
        s.NoeudMatiere = nombre(1);
        s.Index2 = nombre(2);
        s.NoeudOutil = nombre(3);
        s.NoeudDiametre = nombre(4);
        s.NoeudDents = nombre(5);
    }
    return s;
}

// Overwrites the stored fields together, including the levels the new key does not have, so that
// no deeper position of an earlier selection stays behind. The depth is not kept.
void EtatParametres::selectionner(const QString& c)
{
    const Selection s = Analyser_Cle(c);
    SelectionType = s.Type;
    SelectionIndex = s.Index;
    SelectionIndex2 = s.Index2;
    SelectionNoeudMatiere = s.NoeudMatiere;
    SelectionNoeudOutil = s.NoeudOutil;
    SelectionNoeudDiametre = s.NoeudDiametre;
    SelectionNoeudDents = s.NoeudDents;
}

// One object for the whole program, created on the first call; callers share it by reference and
// see each other's changes.
EtatParametres& Etat()
{
    static EtatParametres etat;
    return etat;
}

// ---- Parameter list -------------------------------------------------------

QString Texte_Usage(int typeOfUse, bool premierTableau)
{
    // Value 2 has a text of its own only for the first table. In the second it leaves the switch
    // and gets the same text as an unknown value.
    switch (typeOfUse) {
    case -1:
        return Ressource::Lire_Texte(8030);
    case 0:
        return Ressource::Lire_Texte(8031);
    case 1:
        return Ressource::Lire_Texte(8032);
    case 2:
        if (premierTableau)
            return Ressource::Lire_Texte(8034);
        break;
    default:
        break;
    }
    return Ressource::Lire_Texte(8033);
}

namespace {

// Takes a ratio, not a percentage: 0.5 is shown as "50%".
QString pourcent(float rapport)
{
    return vb::CStr(100.0f * rapport) + QLatin1Char('%');
}

// Makes one row of the list. The number becomes the row's key, so the caller must keep it distinct
// across both tables.
LigneParametre ligne(int numero, const CutParam& p, bool premierTableau)
{
    LigneParametre l;
    l.Cle = QStringLiteral("ID") + QString::number(numero);
    l.Texte = p.WorkMat;
    // The entries are matched to columns by position. The separator row is made with kNbSousItems
    // entries, so adding or removing a column here means changing that constant too. The last
    // entry shows Code_Lub only when it is not empty and Lub is 0; otherwise the text comes from
    // Lub.
    l.SousItems = QStringList{p.ToolMat,
                              p.WorkGroup,
                              p.TypeOfApplication,
                              Texte_Usage(p.TypeOfUse, premierTableau),
                              QString::number(p.F1),
                              QString::number(p.F2),
                              QString::number(p.F3),
                              QString::number(p.F4),
                              QString::number(p.S),
                              vb::CStr(p.Vc),
                              vb::CStr(p.Fz),
                              vb::CStr(p.AP),
                              vb::CStr(p.AE),
                              pourcent(p.Pc_F2),
                              pourcent(p.Pc_F3),
                              pourcent(p.Pc_F4),
                              (p.Code_Lub.isEmpty() || p.Lub != 0) ? AA_Module_Conversion::Texte_Arrosage(p.Lub)
                                                                   : p.Code_Lub};
    return l;
}

} // namespace

// Puts the p sets of the first table and, when q is not 0, a separator and the q sets of the
// second into one list. An error goes to the status line, and the rows made before it are still
// returned.
ListeParametres Remplir_Liste_Parametres(int p, const VBArray<CutParam>& premier, int q,
                                         const VBArray<CutParam>& second)
{
    ListeParametres liste;
    try {
        for (int k = 1; k <= p; ++k)
            liste.Lignes.append(ligne(k, premier[k], true));
        if (q != 0) {
            LigneParametre sep;
            // The separator takes number p + 2 and the second table follows it, leaving p + 1
            // unused. With p = 3 and q = 2 the keys are ID1 to ID3, ID5 for the separator, then
            // ID6 and ID7. A set's position in the second table is therefore its number less p +
            // 2.
            sep.Cle = QStringLiteral("ID") + QString::number(p + 2);
            sep.Texte = Ressource::Lire_Texte(8040);
            sep.Separateur = true;
            for (int i = 1; i <= kNbSousItems; ++i)
                sep.SousItems.append((i == 1 || i == kNbSousItems) ? QStringLiteral("--------------------")
                                                                   : QStringLiteral("----------"));
            liste.Lignes.append(sep);
            // Set only when there is a second table; otherwise the list keeps its default
            // alternate colour.
            liste.CouleurAlternee = kCouleurAlterneeOutil;
            for (int j = 1; j <= q; ++j)
                liste.Lignes.append(ligne(p + 2 + j, second[j], false));
        }
    } catch (const vb::RuntimeError& e) {
        ModuleGeneral::Message_Statut(e.description());
    } catch (const std::exception& e) {
        ModuleGeneral::Message_Statut(QString::fromUtf8(e.what()));
    }
    return liste;
}

// ---- Histograms -----------------------------------------------------------

VBArray<PointHistogramme>& PointsHistogramme()
{
    // One array for the program: the histogram functions fill it and Tracer_Histogramme reads it,
    // so the reference always shows the latest histogram.
    static VBArray<PointHistogramme> points;
    return points;
}

void resetPointsHistogramme()
{
    PointsHistogramme().clear();
}

namespace {

// Quantity being counted. It also decides the tolerance and the starting minimum in histogramme.
enum class Valeur { Fz, Vc };
// Which identifier of a record is compared with the second filter value, besides the material.
enum class Critere { MatiereOutil, Operation };

// Counts the records of one material, and of one tool material or operation, by value. The points
// stay sorted upward and each keeps the value that opened it. With the Vc tolerance of 1, the
// values 100, 100.5, 103 and 101.5 give 100 counted twice, then 101.5 and 103 once each.
void histogramme(Valeur quoi, Critere critere, int matiere, int autre, float& min, float& max, float& zero,
                 float& maxNombre)
{
    VBArray<PointHistogramme>& points = PointsHistogramme();
    points.clear();
    const bool fz = quoi == Valeur::Fz;
    // Starting value of a running minimum. When no record matches it is returned as it is, with
    // max at 0, so min above max tells that nothing was found.
    min = fz ? 999.0f : 9999.0f;
    max = 0;
    zero = 0;
    maxNombre = 0;
    // Without statistics the Vc histogram returns bounds of 0 to 1, which Calculer_Echelle
    // accepts, so an empty grid can still be drawn.
    if (!fz && NbStatCondition() == 0) {
        min = 0;
        max = 1;
        maxNombre = 1;
        return;
    }
    // Half-width of a class: values at most this far from a point's value are added to that point.
    const double tolerance = fz ? 0.01 : 1.0;
    try {
        for (const StatCondition& s : StatConditions()) {
            if (s.IdMatiere != matiere)
                continue;
            if ((critere == Critere::MatiereOutil ? s.IdMatiereOutil : s.IdOperation) != autre)
                continue;
            const float vf = fz ? s.Fz : s.Vc;
            // The bounds take in each matching record before the test for a positive value, so a
            // stored 0 lowers min although it opens no point.
            min = std::min(min, vf);
            max = std::max(max, vf);
            const double v = vf;
            bool place = false;
            for (int j = 1; j <= points.count(); ++j) {
                PointHistogramme& pt = points[j];
                // The points are sorted, so the walk goes past those too far below v and stops at
                // the first one within the tolerance or beyond it.
                if (pt.Valeur <= v + tolerance) {
                    if (std::abs(pt.Valeur - v) <= tolerance) {
                        pt.Nombre += 1;
                        maxNombre = std::max(maxNombre, float(pt.Nombre));
                        place = true;
                        break;
                    }
                    continue;
                }
                // This point is the first one above v by more than the tolerance; inserting in
                // front of it keeps the order. Values of 0 or less open no point.
                if (v > 0)
                    points.insert(j, PointHistogramme{v, 1});
                place = true;
                break;
            }
            // Reached without a place only when v lies above all the points, or when there are
            // none yet, so adding at the end keeps the order.
            if (!place && v > 0)
                points.append(PointHistogramme{v, 1});
        }
    } catch (const std::exception&) {
        // The points built so far stay.
    }
}

} // namespace

// The four public functions differ only in the quantity and the filter they pass on. Each empties
// the shared points first, so only the last one called can be drawn.
void Histogramme_Fz_Matiere_Outil(int matiere, int matiereOutil, float& min, float& max, float& zero, float& maxNombre)
{
    histogramme(Valeur::Fz, Critere::MatiereOutil, matiere, matiereOutil, min, max, zero, maxNombre);
}

void Histogramme_Vc_Matiere_Outil(int matiere, int matiereOutil, float& min, float& max, float& zero, float& maxNombre)
{
    histogramme(Valeur::Vc, Critere::MatiereOutil, matiere, matiereOutil, min, max, zero, maxNombre);
}

void Histogramme_Fz_Operation(int matiere, int operation, float& min, float& max, float& zero, float& maxNombre)
{
    histogramme(Valeur::Fz, Critere::Operation, matiere, operation, min, max, zero, maxNombre);
}

void Histogramme_Vc_Operation(int matiere, int operation, float& min, float& max, float& zero, float& maxNombre)
{
    histogramme(Valeur::Vc, Critere::Operation, matiere, operation, min, max, zero, maxNombre);
}

// ---- Grid -----------------------------------------------------------------

Graduation Graduer(double min, double max)
{
    // Picks a step giving 5 to 10 intervals over the range, then widens both ends to whole steps.
    // From 100 to 250, delta / 20 is 7.5 and the power of ten above it is 10; that makes 15
    // intervals, so the step doubles to 20 and the axis runs from 100 to 260.
    Graduation g;
    const double delta = max - min;
    // Rounding the exponent up leaves between 2 and 20 intervals, so at most two halvings or one
    // doubling bring the count into range. A range of 0.3 starts at 0.1 with 3 intervals and is
    // halved to 0.05 with 6.
    double pas = std::pow(10.0, std::ceil(std::log10(delta / 20.0)));
    // Guard the halving against a degenerate range (callers check the bounds).
    for (int i = 0; i < 64 && delta / pas < 5; ++i)
        pas /= 2;
    if (delta / pas > 10)
        pas *= 2;
    g.Pas = pas;
    // Rounding the quotient to 3 decimals before floor and ceil stops a tiny floating-point error
    // from adding an empty step: 4.9999999 counts as 5, not 4.
    g.Debut = pas * std::floor(Fonction::Arrondi_Decimales(float(min / pas), 3));
    g.Fin = pas * std::ceil(Fonction::Arrondi_Decimales(float(max / pas), 3));
    return g;
}

// Gauche maps to pixel 0 and Droite to the full width. The y axis is turned over, because pixels
// count downward: Haut maps to 0 and Bas to the full height.
QPointF Repere::versPixel(double x, double y) const
{
    const double w = Taille.width();
    const double h = Taille.height();
    return QPointF((x - Gauche) / (Droite - Gauche) * w, (Haut - y) / (Haut - Bas) * h);
}

// Converts a length of n pixels, not a position, into axis units; the width is taken as at least 1
// to avoid dividing by zero.
double Repere::pixelsEnX(int n) const
{
    return n * (Droite - Gauche) / std::max(1, Taille.width());
}

double Repere::pixelsEnY(int n) const
{
    return n * (Haut - Bas) / std::max(1, Taille.height());
}

// Computes both graduations and the frame around them, with room for labels and titles. It draws
// nothing and takes the text measure as a function, so it needs no painter. Bounds it cannot use
// raise an error.
EchelleGrille Calculer_Echelle(double xmin, double xmax, double ymin, double ymax, const QString& formatY,
                               const QSize& taille, bool titreX,
                               const std::function<double(const QString&)>& largeurTexte)
{
    // Negated so that a NaN bound is refused along with equal or reversed ones. Equal y bounds are
    // allowed, as they are widened below.
    if (!(xmin < xmax))
        throw vb::RuntimeError(1001, QStringLiteral("Erreur de l'echelle sur X."));
    if (ymin > ymax || std::isnan(ymin) || std::isnan(ymax))
        throw vb::RuntimeError(1001, QStringLiteral("Erreur de l'echelle sur Y."));
    EchelleGrille e;
    e.X = Graduer(xmin, xmax);
    // Opens a flat y range to at least 0.0001, since Graduer takes the logarithm of the range and
    // divides by the step.
    if (ymax - ymin < 0.0001) {
        ymin -= 0.00005;
        ymax += 0.00005;
    }
    e.Y = Graduer(ymin, ymax);

    const double largeurX = e.X.Fin - e.X.Debut;
    const double hauteurY = e.Y.Fin - e.Y.Debut;
    const double droite = largeurX / (titreX ? 10.0 : 20.0);
    // The labels of the two ends stand for the widest one. The leading space must match the one
    // Quadrillage puts before its y labels, or the margin would not fit them.
    const double w = std::max(largeurTexte(QLatin1Char(' ') + vb::Format(e.Y.Debut, formatY)),
                              largeurTexte(QLatin1Char(' ') + vb::Format(e.Y.Fin, formatY)));
    double gauche = largeurX / 10.0;
    // Solves for the margin that is exactly w pixels wide once it is part of the frame. For a
    // range of 100, a right margin of 5, labels of 40 pixels and a width of 400, it is 40 * 105 /
    // 360 = 11.67, more than the default tenth of 10. Skipped when the labels are as wide as the
    // picture, where the divisor would not be positive.
    if (taille.width() > w)
        gauche = std::max(gauche, w * (largeurX + droite) / (taille.width() - w));
    e.Cadre.Gauche = e.X.Debut - gauche;
    e.Cadre.Droite = e.X.Fin + droite;
    e.Cadre.Bas = e.Y.Debut - hauteurY / 10.0;
    e.Cadre.Haut = e.Y.Fin + hauteurY / 7.0;
    e.Cadre.Taille = QSize(std::max(1, taille.width()), std::max(1, taille.height()));
    return e;
}

// Used both for measuring the labels and for drawing them; another font in either place would make
// the left margin wrong.
QFont Police_Graduation()
{
    QFont f;
    f.setPointSize(8);
    f.setBold(false);
    return f;
}

namespace {

// A solid axis ending in an arrow head of two 4-pixel strokes.
void fleche(QPainter& p, const QPointF& debut, const QPointF& fin)
{
    p.drawLine(debut, fin);
    const QPointF d = fin - debut;
    const double l = std::hypot(d.x(), d.y());
    // A zero length has no direction, and the division below would fail.
    if (l <= 0)
        return;
    // u points along the axis and n across it; each stroke of the head goes 4 pixels back and 3 to
    // one side.
    const QPointF u = d / l;
    const QPointF n(-u.y(), u.x());
    p.drawLine(fin, fin - 4 * u + 3 * n);
    p.drawLine(fin, fin - 4 * u - 3 * n);
}

} // namespace

// Paints the background, grid, labels, axes and titles. px and py receive the size of `pixels`
// pixels in axis units, and repere the frame to draw curves in. Unusable bounds show a message box
// and return false before anything is painted, with px, py and repere left unchanged.
bool Quadrillage(QPainter& peintre, const QSize& taille, float xmin, float xmax, float ymin, float ymax,
                 const QString& formatX, const QString& formatY, int pixels, float& px, float& py,
                 const QString& titre, const QString& titreX, const QString& titreY, Repere* repere)
{
    try {
        const QFont police = Police_Graduation();
        const QFontMetricsF mesure(police, peintre.device());
        const EchelleGrille e = Calculer_Echelle(xmin, xmax, ymin, ymax, formatY, taille, !titreX.isEmpty(),
                                                 [&](const QString& t) { return mesure.horizontalAdvance(t); });
        const Repere& r = e.Cadre;
        if (repere)
            *repere = r;
        px = float(r.pixelsEnX(pixels));
        py = float(r.pixelsEnY(pixels));

        peintre.save();
        // Without smoothing, the one-pixel grid lines stay sharp.
        peintre.setRenderHint(QPainter::Antialiasing, false);
        peintre.fillRect(QRect(QPoint(0, 0), taille), Qt::white);
        peintre.setFont(police);

        const double x0 = e.X.Debut, x1 = e.X.Fin, pasX = e.X.Pas;
        const double y0 = e.Y.Debut, y1 = e.Y.Fin, pasY = e.Y.Pas;
        const QPen grille(QColor(0, 255, 0), 1, Qt::DashLine);
        const QPen trait(Qt::black, 1, Qt::SolidLine);
        const double hauteurTexte = mesure.height();

        // Vertical lines and the x labels under them.
        double finLabels = 0;
        for (int i = 0;; ++i) {
            // Multiplied from the start rather than added up, so that rounding errors do not grow
            // along the axis.
            const double x = x0 + i * pasX;
            // The tenth of a step keeps the last line when rounding puts it just past the end; the
            // limit on i ends the loop even if the step is unusable.
            if (x > x1 + pasX / 10 || i > 1000)
                break;
            peintre.setPen(grille);
            peintre.drawLine(r.versPixel(x, y0), r.versPixel(x, y1));
            const QString label = vb::Format(x, formatX);
            // A label is drawn only if its text reads back as the line's value. With a step of 0.5
            // and a format without decimals, the line at 2.5 would be labelled with a whole
            // number, so it gets none.
            if (std::abs(vb::Val(label) - x) < pasX / 10) {
                const QPointF ancre = r.versPixel(x, y0 - (y1 - y0) / 70);
                const double lw = mesure.horizontalAdvance(label);
                peintre.setPen(trait);
                // drawText takes the baseline, hence the ascent added to hang the text below the
                // anchor; half its width centres it on the line.
                peintre.drawText(QPointF(ancre.x() - lw / 2, ancre.y() + mesure.ascent()), label);
                finLabels = ancre.x() + lw / 2;
            }
        }
        if (!titreX.isEmpty()) {
            const double lw = mesure.horizontalAdvance(titreX);
            // Centres the title between the end of the last label drawn and the right edge, in the
            // wider right margin Calculer_Echelle keeps when there is a title.
            const double centre = (finLabels + taille.width()) / 2;
            const QPointF ancre = r.versPixel(x0, y0 - (y1 - y0) / 70);
            peintre.setPen(trait);
            peintre.drawText(QPointF(centre - lw / 2, ancre.y() + mesure.ascent()), titreX);
        }
        // The vertical axis is drawn only when x = 0 is on the grid. Its arrow goes past the top
        // line into the margin, stopping a thirtieth of the grid's height below the frame's edge.
        if (x0 <= 0 && 0 <= x1) {
            peintre.setPen(trait);
            fleche(peintre, r.versPixel(0, y0), r.versPixel(0, r.Haut - (y1 - y0) / 30));
        }

        // Horizontal lines and the y labels at the left edge.
        for (int i = 0;; ++i) {
            const double y = y0 + i * pasY;
            if (y > y1 + pasY / 10 || i > 1000)
                break;
            peintre.setPen(grille);
            peintre.drawLine(r.versPixel(x0, y), r.versPixel(x1, y));
            const QString label = QLatin1Char(' ') + vb::Format(y, formatY);
            const QPointF ancre = r.versPixel(r.Gauche, y);
            peintre.setPen(trait);
            // Centres the label vertically on its line: half the text height up, then the ascent
            // down to the baseline.
            peintre.drawText(QPointF(ancre.x(), ancre.y() - hauteurTexte / 2 + mesure.ascent()), label);
        }
        if (!titreY.isEmpty()) {
            peintre.setPen(trait);
            peintre.drawText(QPointF(0, mesure.ascent()), titreY);
        }
        if (y0 <= 0 && 0 <= y1) {
            peintre.setPen(trait);
            fleche(peintre, r.versPixel(x0, 0), r.versPixel(r.Droite - (x1 - x0) / 30, 0));
        }

        if (!titre.isEmpty()) {
            QFont grande = police;
            grande.setPointSize(12);
            grande.setBold(true);
            const QFontMetricsF mg(grande, peintre.device());
            peintre.setFont(grande);
            peintre.setPen(QColor(255, 0, 0));
            const double lw = mg.horizontalAdvance(titre);
            // A title that is too wide is cut in proportion to its length and ends in dots. With
            // 60 characters over 600 pixels, a width of 400 and dots of 40, 60 * 360 / 600 = 36
            // characters stay; a picture narrower than the dots keeps none.
            if (lw <= taille.width()) {
                peintre.drawText(QPointF((taille.width() - lw) / 2, mg.ascent()), titre);
            } else {
                const QString points = QStringLiteral(" . . . .");
                const int garde = std::max(
                    0, int(std::floor(titre.size() * (taille.width() - mg.horizontalAdvance(points)) / lw)));
                peintre.drawText(QPointF(0, mg.ascent()), titre.left(garde) + points);
            }
        }
        peintre.restore();
        return true;
    } catch (const vb::RuntimeError& err) {
        ui::msgBox(err.description(), ui::Buttons::Ok, ui::Icon::Critical, QStringLiteral("Quadrillage"));
    } catch (const std::exception& err) {
        ui::msgBox(QString::fromUtf8(err.what()), ui::Buttons::Ok, ui::Icon::Critical, QStringLiteral("Quadrillage"));
    }
    return false;
}

// Draws the shared points in the frame given, which should come from the Quadrillage call made for
// the same histogram; with another frame the bars would not agree with the grid. Without points it
// draws nothing.
void Tracer_Histogramme(QPainter& peintre, const Repere& repere)
{
    const VBArray<PointHistogramme>& points = PointsHistogramme();
    if (points.count() < 1)
        return;
    peintre.save();
    // Each value is a bar from the axis up to its count, so that a histogram
    // of one value (or of values far apart) shows; the curve joins the bars.
    const double base = std::max(0.0, std::min(repere.Bas, repere.Haut));
    // The flat cap ends a bar exactly at its count; other caps would add half the pen's width at
    // both ends.
    peintre.setPen(QPen(Qt::black, 3, Qt::SolidLine, Qt::FlatCap));
    for (int j = 1; j <= points.count(); ++j)
        peintre.drawLine(repere.versPixel(points[j].Valeur, base), repere.versPixel(points[j].Valeur, points[j].Nombre));
    peintre.setPen(QPen(Qt::black, 1));
    // The curve starts at the first point and joins neighbours in increasing value, relying on the
    // order histogramme keeps. A single point gives a bar and no curve.
    QPointF precedent = repere.versPixel(points[1].Valeur, points[1].Nombre);
    for (int j = 2; j <= points.count(); ++j) {
        const QPointF p = repere.versPixel(points[j].Valeur, points[j].Nombre);
        peintre.drawLine(precedent, p);
        precedent = p;
    }
    peintre.restore();
}

// ---- Icons ----------------------------------------------------------------

namespace {

enum class Forme { Fichier, Dossier, Bloc, Outil, Engrenage, Cercle, Dents, Personne, Liste, Courbe, Plaquette };

struct DessinIcone {
    Forme forme;
    QColor couleur;
    const char* lettre; // a short mark drawn over the shape, "" for none
};

// The numbers are the ones the tree functions above put in their nodes, so renumbering a case
// changes the icons there. The default has an invalid colour and is not reached through
// Icone_Arbre_Matiere, which checks the number first.
DessinIcone dessin(int n)
{
    switch (n) {
    case 1: return {Forme::Plaquette, QColor(200, 150, 30), ""};     // tool material
    case 2: return {Forme::Bloc, QColor(90, 110, 140), ""};          // machined material
    case 3: return {Forme::Outil, QColor(60, 60, 60), ""};
    case 4: return {Forme::Cercle, QColor(0, 140, 0), ""};
    case 5: return {Forme::Cercle, QColor(200, 0, 0), ""};
    case 6: return {Forme::Dossier, QColor(200, 150, 30), ""};       // tool-material list
    case 7: return {Forme::Liste, QColor(60, 60, 60), ""};
    case 8: return {Forme::Courbe, QColor(0, 0, 200), ""};
    case 9: return {Forme::Fichier, QColor(120, 120, 120), ""};
    case 10: return {Forme::Engrenage, QColor(120, 120, 120), ""};
    case 11: return {Forme::Fichier, QColor(30, 90, 200), ""};       // dictionary file, statistics
    case 12: return {Forme::Dossier, QColor(90, 110, 140), ""};      // machined-material list
    case 13: return {Forme::Dossier, QColor(0, 140, 120), ""};       // group list
    case 14: return {Forme::Outil, QColor(0, 110, 100), ""};         // group, tool-material node
    case 15: return {Forme::Cercle, QColor(0, 120, 200), "\u00D8"};  // classification, diameter
    case 16: return {Forme::Dents, QColor(140, 60, 160), ""};        // operation list, teeth
    case 17: return {Forme::Engrenage, QColor(180, 80, 20), ""};     // operation, statistics material
    case 18: return {Forme::Dossier, QColor(120, 60, 160), ""};      // work-group list
    case 19: return {Forme::Personne, QColor(120, 60, 160), ""};     // work group
    case 20: return {Forme::Courbe, QColor(180, 80, 20), ""};        // statistics operation
    default: return {Forme::Fichier, QColor(), ""};
    }
}

} // namespace

// Draws the icon afresh at each call on a transparent 16 by 16 image; a number outside 1 to 20
// gives a null image.
QImage Icone_Arbre_Matiere(int numero)
{
    if (numero < 1 || numero > 20)
        return QImage();
    const DessinIcone d = dessin(numero);
    QImage img(16, 16, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, true);
    // The default fill is a lighter tint and the outline a darker shade of the icon's colour;
    // shapes that need another brush or pen replace them in their own case.
    const QColor clair = d.couleur.lighter(170);
    p.setPen(QPen(d.couleur.darker(130), 1));
    p.setBrush(clair);
    switch (d.forme) {
    case Forme::Fichier: {
        QPainterPath path;
        // Coordinates ending in .5 lie at pixel centres, so that one-pixel outlines stay sharp
        // under smoothing.
        path.moveTo(3.5, 1.5);
        path.lineTo(9.5, 1.5);
        path.lineTo(12.5, 4.5);
        path.lineTo(12.5, 14.5);
        path.lineTo(3.5, 14.5);
        path.closeSubpath();
        p.drawPath(path);
        p.setPen(QPen(d.couleur, 1));
        for (int y = 6; y <= 12; y += 2)
            p.drawLine(QPointF(5, y + 0.5), QPointF(11, y + 0.5));
        break;
    }
    case Forme::Dossier: {
        QPainterPath path;
        path.moveTo(1.5, 3.5);
        path.lineTo(6.5, 3.5);
        path.lineTo(8, 5.5);
        path.lineTo(14.5, 5.5);
        path.lineTo(14.5, 13.5);
        path.lineTo(1.5, 13.5);
        path.closeSubpath();
        p.setBrush(d.couleur.lighter(140));
        p.drawPath(path);
        break;
    }
    case Forme::Bloc: {
        // An isometric block of stock.
        QPolygonF haut{{2, 5}, {8, 2}, {14, 5}, {8, 8}};
        QPolygonF gauche{{2, 5}, {8, 8}, {8, 15}, {2, 12}};
        QPolygonF droite{{8, 8}, {14, 5}, {14, 12}, {8, 15}};
        p.setBrush(d.couleur.lighter(180));
        p.drawPolygon(haut);
        p.setBrush(d.couleur.lighter(130));
        p.drawPolygon(gauche);
        p.setBrush(d.couleur);
        p.drawPolygon(droite);
        break;
    }
    case Forme::Outil: {
        // An end mill: shank and fluted part.
        p.drawRect(QRectF(6.5, 1.5, 3, 6));
        p.setBrush(d.couleur);
        p.drawRect(QRectF(5.5, 7.5, 5, 7));
        p.setPen(QPen(clair, 1));
        p.drawLine(QPointF(6, 9), QPointF(10, 11));
        p.drawLine(QPointF(6, 12), QPointF(10, 14));
        break;
    }
    case Forme::Plaquette: {
        // A rhombic insert with its screw hole.
        QPolygonF pl{{8, 1.5}, {14.5, 8}, {8, 14.5}, {1.5, 8}};
        p.setBrush(d.couleur);
        p.drawPolygon(pl);
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(8, 8), 2, 2);
        break;
    }
    case Forme::Cercle:
        p.drawEllipse(QPointF(8, 8), 6.5, 6.5);
        break;
    case Forme::Engrenage: {
        p.setBrush(d.couleur);
        QPainterPath path;
        // Sixteen points, one each 22.5 degrees, alternate between radius 7 and 5, which makes
        // eight teeth: the first point is (15, 8), and the next lies on the inner radius.
        for (int i = 0; i < 16; ++i) {
            const double a = i * M_PI / 8;
            const double rr = (i % 2) ? 5.0 : 7.0;
            const QPointF pt(8 + rr * std::cos(a), 8 + rr * std::sin(a));
            if (i == 0)
                path.moveTo(pt);
            else
                path.lineTo(pt);
        }
        path.closeSubpath();
        p.drawPath(path);
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(8, 8), 2, 2);
        break;
    }
    case Forme::Dents: {
        // A saw profile: the teeth of a cutter.
        p.setBrush(d.couleur);
        QPolygonF dents{{1, 13}, {1, 8}, {4, 4}, {5, 8}, {8, 4}, {9, 8}, {12, 4}, {13, 8}, {15, 4}, {15, 13}};
        p.drawPolygon(dents);
        break;
    }
    case Forme::Personne:
        p.setBrush(d.couleur);
        p.drawEllipse(QPointF(8, 5), 3, 3);
        p.drawRoundedRect(QRectF(3.5, 9.5, 9, 5), 2, 2);
        break;
    case Forme::Liste:
        p.setPen(QPen(d.couleur, 2));
        for (int y = 3; y <= 13; y += 5)
            p.drawLine(QPointF(3, y), QPointF(13, y));
        break;
    case Forme::Courbe: {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(Qt::gray, 1));
        p.drawLine(QPointF(2, 14), QPointF(14, 14));
        p.drawLine(QPointF(2, 14), QPointF(2, 2));
        p.setPen(QPen(d.couleur, 2));
        QPolygonF c{{3, 12}, {6, 6}, {9, 9}, {13, 3}};
        p.drawPolyline(c);
        break;
    }
    }
    // Drawn last so that the mark lies over the shape. It is read as UTF-8, so the literals in
    // dessin must be compiled in that encoding.
    if (d.lettre && *d.lettre) {
        QFont f;
        f.setPixelSize(11);
        f.setBold(true);
        p.setFont(f);
        p.setPen(d.couleur.darker(160));
        p.drawText(QRectF(0, 0, 16, 16), Qt::AlignCenter, QString::fromUtf8(d.lettre));
    }
    // Ends the painting explicitly, so that the painter is no longer active on the image when it
    // is returned.
    p.end();
    return img;
}

} // namespace Module_Affichage_Parametres
