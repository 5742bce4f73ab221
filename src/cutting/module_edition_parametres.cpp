/*
 * Holds the logic of the milling and drilling editors for one cutting-parameter set. Clic_Liste
 * opens a set: it records the element, position and material in Etat() and puts a copy in
 * ParamCoupeEdite. The tree routines change that copy and return the fields to show again, while
 * the field routines work on the set passed to them; the library keeps its own set until Modifier
 * or Ajouter writes the copy back. These commands depend on the context recorded at opening and
 * check it again before touching a list. Lists, trees and positions count from 1.
 */
#include "cutting/module_edition_parametres.h"

#include <QDateTime>
#include <algorithm>
#include <cmath>
#include <exception>

#include "core/fonction_texte.h"
#include "core/ressource.h"
#include "core/settings.h"
#include "core/userinterface.h"
#include "core/vb.h"
#include "cutting/basematiere.h"
#include "cutting/gestion_conditions_usinage.h"
#include "cutting/module_gestion_parametres.h"
#include "model/aa_module_conversion_vocabulary.h"
#include "model/assemblage.h"
#include "model/library.h"

namespace Module_Edition_Parametres {

using Module_Affichage_Parametres::Etat;
using Module_Affichage_Parametres::NoeudAffiche;

namespace {

constexpr double kPi = 3.14159265358979323846;

// R: nearest integer, halves to even; false when it does not fit.
bool R(double x, int& r)
{
    return Gestion_Conditions_usinage::Arrondi_Entier(x, r);
}

// Rounds into an integer field of a set. A result that does not fit an int leaves the field at its
// previous value, so an extreme input, such as a tiny diameter, cannot store a meaningless speed.
void arrondir(double x, int& champ)
{
    int r = 0;
    if (R(x, r))
        champ = r;
}

// Reads the number typed in a field. An infinite or NaN result becomes 0, so that it cannot spread
// through the divisions and float fields of the set.
double lire(const QString& texte)
{
    const double v = vb::Val(texte);
    return std::isfinite(v) ? v : 0.0;
}

QString entier(int v)
{
    return QString::number(v);
}

QString decimal(float v)
{
    return vb::CStr(v);
}

QString pourcent(float rapport)
{
    int r = 0;
    if (!R(double(rapport) * 100.0, r))
        return QString();
    return QString::number(r);
}

QString arrosage(int code)
{
    return AA_Module_Conversion::Texte_Arrosage(code);
}

// Current date and time as days since 30/12/1899, as UpDate holds them.
double maintenant()
{
    const QDateTime now = QDateTime::currentDateTime();
    const QDate origine(1899, 12, 30);
    // The whole part counts the days and the fraction is the time of day: 1 January 1900 at 06:00
    // gives 2.25.
    return double(origine.daysTo(now.date())) + now.time().msecsSinceStartOfDay() / 86400000.0;
}

// F2..F6 (milling) or F2..F9 (drilling) from F1 and their ratios.
void avancesDepuisRapports(CutParam& p, int dernier)
{
    // F1 must be final before this loop runs. A ratio of 0 writes a feed of 0 here, whereas suivre
    // skips such a ratio and keeps the feed.
    for (int k = 2; k <= dernier; ++k)
        arrondir(double(p.F1) * double(p.Pc_Fn(k)), p.Fn(k));
}

} // namespace

// ---- Fields -----------------------------------------------------------------

const std::vector<Champ>& Champs(Editeur e)
{
    // The first number of each row is the field index that Textes_Champs, quitterFraisage and
    // Choisir_Arrosage use, so renumbering a row means changing them too. The order of the rows is
    // free of the index order. The table is built once and the returned reference stays valid
    // until the program ends.
    static const std::vector<Champ> fraisage = {
        {0, 9002, Forme::Texte},     {1, 9003, Forme::Texte},     {18, 9053, Forme::Texte},
        {15, 9051, Forme::Texte},    {16, 9052, Forme::Case},     {2, 9004, Forme::Decimal},
        {3, 9005, Forme::Decimal},   {13, 9038, Forme::Decimal},  {14, 9039, Forme::Decimal},
        {24, 9062, Forme::Decimal},  {19, 9055, Forme::Case},     {4, 9014, Forme::Arrosage},
        {5, 9006, Forme::Entier},    {6, 9008, Forme::Entier},    {7, 9007, Forme::Entier},
        {8, 9009, Forme::Entier},    {20, 9058, Forme::Entier},   {21, 9059, Forme::Entier},
        {9, 9010, Forme::Entier},    {10, 9011, Forme::Pourcent}, {11, 9012, Forme::Pourcent},
        {12, 9013, Forme::Pourcent}, {22, 9060, Forme::Pourcent}, {23, 9061, Forme::Pourcent},
        {17, 9054, Forme::Entier},   {27, 9068, Forme::Decimal},  {28, 9069, Forme::Decimal},
        {25, 9064, Forme::Case},     {26, 9065, Forme::Commentaire},
    };
    // Drilling has its own numbering: index 2 is the work group here but Vc in milling. An index
    // therefore has a meaning only together with its Editeur.
    static const std::vector<Champ> forage = [] {
        std::vector<Champ> c = {{0, 9002, Forme::Texte},   {1, 9003, Forme::Texte},   {2, 9053, Forme::Texte},
                                {3, 9051, Forme::Texte},   {4, 9004, Forme::Decimal}, {5, 9118, Forme::Decimal}};
        // Nine steps take three consecutive blocks: 6 to 14 for the feeds, 15 to 23 for the
        // spindle speeds and 24 to 32 for the coolants. Only the first field of each block has a
        // nonzero second value; the other eight have 0.
        for (int k = 0; k < 9; ++k)
            c.push_back({6 + k, k == 0 ? 9101 : 0, Forme::Entier});
        for (int k = 0; k < 9; ++k)
            c.push_back({15 + k, k == 0 ? 9102 : 0, Forme::Entier});
        for (int k = 0; k < 9; ++k)
            c.push_back({24 + k, k == 0 ? 9014 : 0, Forme::Arrosage});
        // Five depths only, at 33 to 37, each with its own second value from 9113 to 9117.
        for (int k = 0; k < 5; ++k)
            c.push_back({33 + k, 9113 + k, Forme::Decimal});
        c.push_back({38, 9054, Forme::Entier});
        c.push_back({39, 9064, Forme::Case});
        c.push_back({40, 9065, Forme::Commentaire});
        return c;
    }();
    return e == Editeur::Fraisage ? fraisage : forage;
}

QList<int> Textes_Etapes_Forage()
{
    return {9103, 9104, 9105, 9106, 9107, 9108, 9109, 9110, 9111};
}

// Pairs each field index with the text to show for the set. The check boxes (16, 19 and 25 in
// milling, 39 in drilling) have no pair, because their state comes from Cases_Cochees.
QList<QPair<int, QString>> Textes_Champs(Editeur e, const CutParam& p)
{
    QList<QPair<int, QString>> t;
    if (e == Editeur::Fraisage) {
        t = {{0, p.WorkMat},
             {1, p.ToolMat},
             {2, decimal(p.Vc)},
             {3, decimal(p.Fz)},
             {4, arrosage(p.Lub)},
             {5, entier(p.F1)},
             {6, entier(p.F2)},
             {7, entier(p.F3)},
             {8, entier(p.F4)},
             {9, entier(p.S)},
             {10, pourcent(p.Pc_F2)},
             {11, pourcent(p.Pc_F3)},
             {12, pourcent(p.Pc_F4)},
             {13, decimal(p.AP)},
             {14, decimal(p.AE)},
             {15, p.TypeOfApplication},
             {17, entier(p.CuttingTime)},
             {18, p.WorkGroup},
             {20, entier(p.F5)},
             {21, entier(p.F6)},
             {22, pourcent(p.Pc_F5)},
             {23, pourcent(p.Pc_F6)},
             {24, decimal(p.AE_Max)},
             {26, p.Comment},
             {27, decimal(p.Tol)},
             {28, decimal(p.Surep)}};
        return t;
    }
    t = {{0, p.WorkMat}, {1, p.ToolMat}, {2, p.WorkGroup}, {3, p.TypeOfApplication}, {4, decimal(p.Vc)},
         {5, decimal(p.Fz)}};
    // Each offset places step 1 on the first index of its block: 5 + 1 = 6 for F, 14 + 1 = 15 for
    // S, 23 + 1 = 24 for the coolant and 32 + 1 = 33 for the depth. quitterForage and
    // Choisir_Arrosage undo the same offsets.
    for (int k = 1; k <= 9; ++k)
        t.append({5 + k, entier(p.Fn(k))});
    for (int k = 1; k <= 9; ++k)
        t.append({14 + k, entier(p.Sn(k))});
    for (int k = 1; k <= 9; ++k)
        t.append({23 + k, arrosage(p.Lubn(k))});
    for (int k = 1; k <= 5; ++k)
        t.append({32 + k, decimal(p.Depthn(k))});
    t.append({38, entier(p.CuttingTime)});
    t.append({40, p.Comment});
    return t;
}

// The roughing box is the reverse of the stored value: TypeOfUse 0 means checked. Clic_Ebauche
// applies the same inversion when writing.
Cases Cases_Cochees(const CutParam& p)
{
    Cases c;
    c.Ebauche = p.TypeOfUse == 0;
    c.Valide = p.Valide == 1;
    c.AutoStep = p.AutoStep != 0;
    return c;
}

namespace {

// Stores the text of a milling field that is being left and recomputes the values that depend on
// it. Which values move depends on the field: Vc or fz drives S and the feeds, F1 drives fz, and S
// drives both Vc and fz while the feeds stay.
void quitterFraisage(int index, const QString& texte, CutParam& p, float D, int Z)
{
    const double v = lire(texte);
    const double d = D;
    switch (index) {
    case 0: p.WorkMat = texte; return;
    case 1: p.ToolMat = texte; return;
    case 15: p.TypeOfApplication = texte; return;
    case 18: p.WorkGroup = texte; return;
    // The comment is cut to its first 255 characters.
    case 26: p.Comment = texte.left(255); return;
    case 2:
    case 3:
        if (index == 2)
            p.Vc = float(v);
        else
            p.Fz = float(v);
        // S comes first because F1 is computed from the rounded S. With D = 10, Z = 4, Vc = 100
        // and fz = 0.1, S is 100000 / 31.416 = 3183 and F1 is 0.1 * 3183 * 4 = 1273. Without a
        // diameter S stays as it is and F1 is still computed from it.
        if (d != 0)
            arrondir(1000.0 * double(p.Vc) / (d * kPi), p.S);
        arrondir(double(p.Fz) * double(p.S) * double(Z), p.F1);
        avancesDepuisRapports(p, 6);
        return;
    case 5:
        arrondir(v, p.F1);
        // A feed of 0 stops here: fz and F2 to F6 keep their values instead of being pulled down
        // to 0.
        if (p.F1 == 0)
            return;
        // The inverse of the fz calculation: F1 = 1273 with S = 3183 and Z = 4 gives about 0.1.
        // With S or Z at 0, fz is kept, which avoids the division by zero.
        if (p.S > 0 && Z > 0)
            p.Fz = float(double(p.F1) / (double(p.S) * double(Z)));
        avancesDepuisRapports(p, 6);
        return;
    case 9:
        arrondir(v, p.S);
        // Vc follows the typed speed: S = 3183 on a diameter of 10 gives about 100. A diameter of
        // 0 gives a Vc of 0. F1 is held, so fz is what adapts to the new speed.
        p.Vc = float(d * kPi * double(p.S) / 1000.0);
        if (p.S > 0 && Z > 0)
            p.Fz = float(double(p.F1) / (double(Z) * double(p.S)));
        return;
    case 6:
    case 7:
    case 8:
    case 20:
    case 21: {
        const int k = index <= 8 ? index - 4 : index - 15; // 6..8 -> F2..F4, 20, 21 -> F5, F6
        p.tenirAvance(k); // typed, 0 included: no completion makes it F1
        arrondir(v, p.Fn(k));
        // A typed feed and its ratio to F1 are kept in step: 637 against an F1 of 1273 stores
        // about 0.5. A feed of 0 clears the ratio, so a later change of F1 leaves that feed at 0.
        // With F1 at 0 no ratio can be formed and the old one remains.
        if (p.Fn(k) == 0)
            p.Pc_Fn(k) = 0;
        else if (p.F1 != 0)
            p.Pc_Fn(k) = float(double(p.Fn(k)) / double(p.F1));
        return;
    }
    case 10:
    case 11:
    case 12:
    case 22:
    case 23: {
        const int k = index <= 12 ? index - 8 : index - 17; // 10..12 -> 2..4, 22, 23 -> 5, 6
        p.tenirAvance(k);
        // The field holds a percentage and the set a ratio: 70 is stored as 0.7, and an F1 of 1273
        // then gives 891. With F1 at 0 only the ratio is stored; the feed follows when F1 is next
        // recomputed.
        p.Pc_Fn(k) = float(v / 100.0);
        if (p.F1 != 0)
            arrondir(double(p.F1) * double(p.Pc_Fn(k)), p.Fn(k));
        return;
    }
    case 13:
        // The depth is kept both as typed and as a fraction of the diameter: 2 on a diameter of 10
        // stores 0.2. With a zero diameter the old fraction is kept. The two AE fields below work
        // the same way.
        p.AP = float(v);
        if (d != 0)
            p.AP_P = float(v / d);
        return;
    case 14:
        p.AE = float(v);
        if (d != 0)
            p.AE_P = float(v / d);
        return;
    case 24:
        p.AE_Max = float(v);
        if (d != 0)
            p.AE_Max_P = float(v / d);
        return;
    case 17: arrondir(v, p.CuttingTime); return;
    case 27: p.Tol = float(v); return;
    case 28: p.Surep = float(v); return;
    default: return; // 4, 16, 19, 25: only the refill
    }
}

// The drilling counterpart of quitterFraisage, with nine steps and no tooth count. Single fields
// are handled in the switch and the blocks of steps by index range after it. Indices 24 to 32 and
// 39 match neither and change nothing; the coolants go through Choisir_Arrosage.
void quitterForage(int index, const QString& texte, CutParam& p, float D)
{
    const double v = lire(texte);
    const double d = D;
    switch (index) {
    case 0: p.WorkMat = texte; return;
    case 1: p.ToolMat = texte; return;
    case 2: p.WorkGroup = texte; return;
    case 3: p.TypeOfApplication = texte; return;
    case 40: p.Comment = texte.left(255); return;
    case 4:
    case 5:
        if (index == 4)
            p.Vc = float(v);
        else
            p.Fz = float(v);
        if (d != 0)
            arrondir(1000.0 * double(p.Vc) / (d * kPi), p.S);
        // The feed is per revolution here, without a tooth factor: D = 10, Vc = 50 and fz = 0.2
        // give S = 1592 and F1 = 318.
        arrondir(double(p.Fz) * double(p.S), p.F1);
        avancesDepuisRapports(p, 9);
        // S2 to S9 are derived from S again only when Vc was typed; after an edit of fz they keep
        // their values.
        if (index == 4)
            for (int k = 2; k <= 9; ++k)
                arrondir(double(p.S) * double(p.Pc_Sn(k)), p.Sn(k));
        return;
    case 6:
        arrondir(v, p.F1);
        if (p.F1 == 0)
            return;
        if (p.S > 0)
            p.Fz = float(double(p.F1) / double(p.S));
        avancesDepuisRapports(p, 9);
        return;
    case 15:
        arrondir(v, p.S);
        p.Vc = float(d * kPi * double(p.S) / 1000.0);
        // A typed speed below 1 leaves S2 to S9 alone, so clearing the first speed does not wipe
        // the others.
        if (p.S >= 1)
            for (int k = 2; k <= 9; ++k)
                arrondir(double(p.S) * double(p.Pc_Sn(k)), p.Sn(k));
        return;
    case 38: arrondir(v, p.CuttingTime); return;
    default: break;
    }
    if (index >= 7 && index <= 14) {
        // Index 7 is F2 and index 14 is F9. F1 is left out because the switch handles index 6,
        // where the other feeds depend on it.
        const int k = index - 5; // F2..F9
        p.tenirAvance(k);
        arrondir(v, p.Fn(k));
        if (p.Fn(k) == 0)
            p.Pc_Fn(k) = 0;
        else if (p.F1 != 0)
            p.Pc_Fn(k) = float(double(p.Fn(k)) / double(p.F1));
    } else if (index >= 16 && index <= 23) {
        // Index 16 is S2 and index 23 is S9. The ratio to the first speed is stored so that a
        // later change of S or Vc carries this step along; it is left unchanged while S is 0.
        const int k = index - 14; // S2..S9
        arrondir(v, p.Sn(k));
        if (p.S != 0)
            p.Pc_Sn(k) = float(double(p.Sn(k)) / double(p.S));
    } else if (index >= 33 && index <= 37) {
        // Index 33 is depth 1 and index 37 is depth 5. The ratio is a multiple of the diameter: a
        // depth of 24 on a diameter of 8 stores 3.
        const int k = index - 32;
        p.Depthn(k) = float(v);
        if (d != 0)
            p.Pc_Dn(k) = float(v / d);
    }
}

} // namespace

void Quitter_Champ(Editeur e, int index, const QString& texte, CutParam& p, float D, int Z)
{
    if (e == Editeur::Fraisage)
        quitterFraisage(index, texte, p, D, Z);
    else
        quitterForage(index, texte, p, D);
}

// Takes the state of the check box, 1 for checked, and stores its inverse: checked gives TypeOfUse
// 0, unchecked gives 1. Another value, such as the third state of a box, changes nothing.
void Clic_Ebauche(CutParam& p, int valeur)
{
    if (valeur == 0 || valeur == 1)
        p.TypeOfUse = 1 - valeur;
}

void Clic_Valide(CutParam& p, int valeur)
{
    if (valeur == 0 || valeur == 1)
        p.Valide = valeur;
}

void Clic_AutoStep(CutParam& p, int valeur)
{
    p.AutoStep = valeur;
}

// ---- Lists ------------------------------------------------------------------

QStringList Liste_Applications()
{
    QStringList l;
    const auto& ops = DataBaseMat().Operations;
    for (int i = 1; i <= ops.Nb; ++i)
        l << ops.at(i).Nom;
    return l;
}

QStringList Liste_Machines()
{
    QStringList l;
    const auto& u = DataBaseMat().Utilisations;
    for (int i = 1; i <= u.Nb; ++i)
        l << u.at(i).Nom;
    return l;
}

// Twenty texts in code order. The position chosen in this list is stored unchanged as the coolant
// code by Choisir_Arrosage, so inserting or sorting entries would change the meaning of stored
// sets.
QStringList Liste_Arrosages()
{
    QStringList l;
    for (int n = 2100; n <= 2119; ++n)
        l << Ressource::Lire_Texte(n);
    return l;
}

// Stores the chosen position for field 4 in milling, or for fields 24 to 32 in drilling, where 24
// is step 1 and 32 is step 9. Other fields are ignored.
void Choisir_Arrosage(Editeur e, int champ, int position, CutParam& p)
{
    if (e == Editeur::Fraisage) {
        if (champ == 4)
            p.Lub = position;
        return;
    }
    if (champ >= 24 && champ <= 32)
        p.Lubn(champ - 23) = position;
}

// ---- Trees ------------------------------------------------------------------

namespace {

NoeudAffiche noeud(const QString& parent, const QString& cle, const QString& texte, int icone, bool deplie = false)
{
    NoeudAffiche n;
    n.Parent = parent;
    n.Cle = cle;
    n.Texte = texte;
    n.Icone = icone;
    n.Deplie = deplie;
    return n;
}

// Only the closing parenthesis is added here, so the resource text has to bring the opening one.
QString texteListe(int texte, int nombre)
{
    return Ressource::Lire_Texte(texte) + QString::number(nombre) + QLatin1Char(')');
}

// The last "_"-separated number and the one after the first "_" of a key,
// into the shared selection.
void selectionner(const QString& cle)
{
    Etat().selectionner(cle);
}

} // namespace

// Builds the main tree, each parent placed before its children. The keys UT_, TO_, MO_ and MU_
// carry the entry's position in the dictionary, which Update_Info_Local uses to find the entry
// again. A tree built before entries were added or removed can therefore designate the wrong ones
// and has to be rebuilt.
QList<NoeudAffiche> Arbre_Matiere_Editeur()
{
    // Has to come first, since every count and name below is read from the dictionary.
    Module_Gestion_Parametres::Charger_Base_Matiere_Si_Besoin();
    BaseMatiere& b = DataBaseMat();
    QList<NoeudAffiche> n;
    const QString racine = QStringLiteral("FICHIER");
    n << noeud(QString(), racine, Module_Gestion_Parametres::Chemin_Base_Matiere(), 11, true);
    n << noeud(racine, QStringLiteral("UTILISATION"), texteListe(12105, b.Utilisations.Nb), 18);
    n << noeud(racine, QStringLiteral("OPERATION"), texteListe(12101, b.Operations.Nb), 16);
    n << noeud(racine, QStringLiteral("MATIERE-OUTIL"), texteListe(12102, b.NbMatiereOutil), 6);
    n << noeud(racine, QStringLiteral("MATIERE-USINE"), texteListe(12103, b.NbMatiereUsinee), 12);
    n << noeud(racine, QStringLiteral("PARAMETRE-MATIERE"), Ressource::Lire_Texte(12104), 11);
    for (int i = 1; i <= b.Utilisations.Nb; ++i)
        n << noeud(QStringLiteral("UTILISATION"), QStringLiteral("UT_%1").arg(i), b.Utilisations.at(i).Nom, 19);
    for (int i = 1; i <= b.Operations.Nb; ++i)
        n << noeud(QStringLiteral("OPERATION"), QStringLiteral("TO_%1").arg(i), b.Operations.at(i).Nom, 17);
    for (int i = 1; i <= b.NbMatiereOutil; ++i)
        n << noeud(QStringLiteral("MATIERE-OUTIL"), QStringLiteral("MO_%1").arg(i), b.matiereOutil(i).Nom, 1);
    for (int i = 1; i <= b.NbMatiereUsinee; ++i) {
        const MatiereUsinee& m = b.matiereUsinee(i);
        NoeudAffiche x = noeud(QStringLiteral("MATIERE-USINE"), QStringLiteral("MU_%1").arg(i), m.Nom, 2);
        // Blue marks a material that has at least one recommended point, bold one whose MatiereFAO
        // flag is set.
        x.Bleu = m.NbPoint >= 1;
        x.Gras = m.MatiereFAO != 0;
        n << x;
    }
    Module_Affichage_Parametres::Ajouter_Branche_Statistiques(n, QStringLiteral("PARAMETRE-MATIERE"));
    return n;
}

namespace {

// The tree of a material's recommended points. Point 3 gives the keys Mat_3, Vc_Mat_3 and
// Fz_Mat_3, and Pick_Detail reads the number after the last underscore. The keys do not name the
// material, which is taken from the shared selection instead.
QList<NoeudAffiche> pointsMatiere(int m)
{
    QList<NoeudAffiche> n;
    BaseMatiere& b = DataBaseMat();
    if (m < 1 || m > b.NbMatiereUsinee)
        return n;
    const MatiereUsinee& mat = b.matiereUsinee(m);
    const QString racine = QStringLiteral("MATIERE");
    n << noeud(QString(), racine, mat.Nom, 2, true);
    // Both limits are needed: NbPoint is the declared count and the array may be shorter. Slot 0
    // is not used, hence the strict comparison with the size.
    for (int p = 1; p <= mat.NbPoint && p < mat.Point.size(); ++p) {
        const PointVcFz& pt = mat.Point[p];
        const QString c = QStringLiteral("Mat_%1").arg(p);
        n << noeud(racine, c, pt.MatiereOutil, 1, true);
        n << noeud(c, QStringLiteral("Vc_") + c, QStringLiteral("Vc=") + vb::CStr(pt.Vc), 8);
        n << noeud(c, QStringLiteral("Fz_") + c, QStringLiteral("Fz=") + vb::CStr(pt.Fz), 8);
    }
    return n;
}

// The nodes of a statistics path, looked up in the tree; nullptr past a
// missing level.
struct Chemin {
    const NoeudMatiere* mat = nullptr;
    const NoeudStat* op = nullptr;
    const NoeudStat* outil = nullptr;
    const NoeudDiametre* diam = nullptr;
    const NoeudDents* dents = nullptr;
};

// Follows a statistics path level by level and stops at the first one that is absent. PU_2_1_3
// fills mat, op and outil and leaves diam and dents null, so a non-null level guarantees all the
// levels above it. Each number is checked against both the count and the array size. The pointers
// refer to the dictionary's own nodes and must not be kept across a change of the tree.
Chemin chemin(const Module_Affichage_Parametres::Selection& s)
{
    Chemin c;
    const BaseMatiere& b = DataBaseMat();
    if (s.NoeudMatiere < 1 || s.NoeudMatiere > b.NbArbre || s.NoeudMatiere >= b.Arbre.size())
        return c;
    c.mat = &b.Arbre[s.NoeudMatiere];
    if (s.Profondeur < 2 || s.Index2 < 1 || s.Index2 > c.mat->Nb || s.Index2 >= c.mat->Fils.size())
        return c;
    c.op = &c.mat->Fils[s.Index2];
    if (s.Profondeur < 3 || s.NoeudOutil < 1 || s.NoeudOutil > c.op->Nb || s.NoeudOutil >= c.op->Fils.size())
        return c;
    c.outil = &c.op->Fils[s.NoeudOutil];
    if (s.Profondeur < 4 || s.NoeudDiametre < 1 || s.NoeudDiametre > c.outil->Nb ||
        s.NoeudDiametre >= c.outil->FilsDiametre.size())
        return c;
    c.diam = &c.outil->FilsDiametre[s.NoeudDiametre];
    if (s.Profondeur < 5 || s.NoeudDents < 1 || s.NoeudDents > c.diam->Nb || s.NoeudDents >= c.diam->Fils.size())
        return c;
    c.dents = &c.diam->Fils[s.NoeudDents];
    return c;
}

// Statistics nodes hold the position of a material in the dictionary, not its name. A position
// outside the list gives an empty name, so the node is still shown. nomOutil does the same for
// tool materials, and operation returns nullptr.
QString nomMatiere(int id)
{
    BaseMatiere& b = DataBaseMat();
    return (id >= 1 && id <= b.NbMatiereUsinee) ? b.matiereUsinee(id).Nom : QString();
}

const OperationMatiere* operation(int id)
{
    const auto& ops = DataBaseMat().Operations;
    return (id >= 1 && id <= ops.Nb) ? &ops.at(id) : nullptr;
}

QString nomOutil(int id)
{
    BaseMatiere& b = DataBaseMat();
    return (id >= 1 && id <= b.NbMatiereOutil) ? b.matiereOutil(id).Nom : QString();
}

} // namespace

// Fills the detail tree for a node of the main tree: the points of a machined material, or the
// path down to a statistics node. Other kinds give an empty tree. The selection is recorded first,
// and Pick_Detail relies on it when a point is clicked afterwards.
QList<NoeudAffiche> Affiche_Info_Local(const QString& cle)
{
    selectionner(cle);
    const Module_Affichage_Parametres::Selection s = Module_Affichage_Parametres::Analyser_Cle(cle);
    if (s.Type == QLatin1String("MU"))
        return pointsMatiere(s.Index);
    QList<NoeudAffiche> n;
    if (s.Type != QLatin1String("PU"))
        return n;
    const Chemin c = chemin(s);
    if (!c.mat)
        return n;
    QString parent;
    // The key grows by one number per level, so each node of the detail tree carries the full key
    // of the same node in the statistics tree and can be looked up again by Pick_Detail.
    QString k = QStringLiteral("PU_%1").arg(s.NoeudMatiere);
    n << noeud(parent, k, nomMatiere(c.mat->IdMatiere), 17, true);
    if (c.op) {
        parent = k;
        k += QStringLiteral("_%1").arg(s.Index2);
        const OperationMatiere* op = operation(c.op->Id);
        n << noeud(parent, k, op ? op->Nom : QString(), 20, true);
    }
    if (c.outil) {
        parent = k;
        k += QStringLiteral("_%1").arg(s.NoeudOutil);
        n << noeud(parent, k, nomOutil(c.outil->Id), 14, true);
    }
    if (c.diam) {
        parent = k;
        k += QStringLiteral("_%1").arg(s.NoeudDiametre);
        n << noeud(parent, k, QStringLiteral("\u00D8 ") + vb::CStr(c.diam->Diametre), 15, true);
    }
    if (c.dents) {
        parent = k;
        k += QStringLiteral("_%1").arg(s.NoeudDents);
        n << noeud(parent, k, QString::number(c.dents->NbDents) + QStringLiteral(" Dents"), 16, true);
        // The two leaves add _Vc and _Fz to the key of the teeth node, for instance
        // PU_1_2_3_1_2_Vc. Pick_Detail removes these three characters to get back to the node.
        n << noeud(k, k + QStringLiteral("_Vc"), QStringLiteral("Vc=") + vb::CStr(c.dents->VcMoyen), 8);
        n << noeud(k, k + QStringLiteral("_Fz"), QStringLiteral("Fz=") + vb::CStr(c.dents->FzMoyen), 8);
    }
    return n;
}

namespace {

// This and the three routines below give the index of the same field in each editor. They must
// agree with the numbering of Champs.
int champMachine(Editeur e)
{
    return e == Editeur::Fraisage ? 18 : 2;
}
int champOperation(Editeur e)
{
    return e == Editeur::Fraisage ? 15 : 3;
}
int champVc(Editeur e)
{
    return e == Editeur::Fraisage ? 2 : 4;
}
int champFz(Editeur e)
{
    return e == Editeur::Fraisage ? 3 : 5;
}

} // namespace

// Copies the name of the clicked dictionary entry into the edited set and returns the one field to
// show again. An unknown kind or a position outside its list changes nothing in the set and gives
// an empty result, though the selection has already moved.
Champs_A_Afficher Update_Info_Local(Editeur e, const QString& cle)
{
    selectionner(cle);
    const Module_Affichage_Parametres::Selection s = Module_Affichage_Parametres::Analyser_Cle(cle);
    CutParam& p = Etat().ParamCoupeEdite;
    BaseMatiere& b = DataBaseMat();
    Champs_A_Afficher r;
    if (s.Type == QLatin1String("MO") && s.Index >= 1 && s.Index <= b.NbMatiereOutil) {
        p.ToolMat = b.matiereOutil(s.Index).Nom;
        r << qMakePair(1, p.ToolMat);
    } else if (s.Type == QLatin1String("UT") && s.Index >= 1 && s.Index <= b.Utilisations.Nb) {
        p.WorkGroup = b.Utilisations.at(s.Index).Nom;
        r << qMakePair(champMachine(e), p.WorkGroup);
    } else if (s.Type == QLatin1String("TO") && s.Index >= 1 && s.Index <= b.Operations.Nb) {
        p.TypeOfApplication = b.Operations.at(s.Index).Nom;
        r << qMakePair(champOperation(e), p.TypeOfApplication);
    } else if (s.Type == QLatin1String("MU") && s.Index >= 1 && s.Index <= b.NbMatiereUsinee) {
        p.WorkMat = b.matiereUsinee(s.Index).Nom;
        r << qMakePair(0, p.WorkMat);
    }
    return r;
}

// Takes values from a click in the detail tree into the edited set and returns the fields changed.
// S and the feeds are not recomputed here, even when Vc or fz changes.
Champs_A_Afficher Pick_Detail(Editeur e, const QString& cle, bool* ebauche)
{
    CutParam& p = Etat().ParamCoupeEdite;
    const int dernier = e == Editeur::Fraisage ? 6 : 9;
    // Runs before the key is examined, so even a click that yields nothing fills in the missing
    // ratios. A ratio of 0 would set the matching feed or speed to 0 at the next recalculation; 1
    // makes it follow the first step.
    for (int k = 2; k <= dernier; ++k)
        if (p.Pc_Fn(k) == 0)
            p.Pc_Fn(k) = 1;
    if (e == Editeur::Forage)
        for (int k = 2; k <= 9; ++k)
            if (p.Pc_Sn(k) == 0)
                p.Pc_Sn(k) = 1;

    Champs_A_Afficher r;
    BaseMatiere& b = DataBaseMat();
    auto vc = [&](float v) {
        p.Vc = v;
        r << qMakePair(champVc(e), vb::CStr(v));
    };
    auto fz = [&](float v) {
        p.Fz = v;
        r << qMakePair(champFz(e), vb::CStr(v));
    };

    // A point of the material last shown: "Mat_p", "Vc_Mat_p", "Fz_Mat_p".
    if (cle.startsWith(QLatin1String("Mat_")) || cle.startsWith(QLatin1String("Vc_Mat_")) ||
        cle.startsWith(QLatin1String("Fz_Mat_"))) {
        // The material is the one last recorded by selectionner, since the point key holds only
        // the point number. The detail tree clicked must therefore be the one shown for that
        // selection.
        const int m = Etat().SelectionIndex;
        const int n = int(vb::Val(Fonction::Texte_Apres_Dernier(cle, QStringLiteral("_"))));
        if (m < 1 || m > b.NbMatiereUsinee)
            return r;
        const MatiereUsinee& mat = b.matiereUsinee(m);
        if (n < 1 || n > mat.NbPoint || n >= mat.Point.size())
            return r;
        const PointVcFz& pt = mat.Point[n];
        // A leaf gives its single value; the point itself gives the material, the tool material,
        // Vc and fz together.
        if (cle.startsWith(QLatin1String("Vc_"))) {
            vc(pt.Vc);
        } else if (cle.startsWith(QLatin1String("Fz_"))) {
            fz(pt.Fz);
        } else {
            p.WorkMat = mat.Nom;
            r << qMakePair(0, p.WorkMat);
            p.ToolMat = pt.MatiereOutil;
            r << qMakePair(1, p.ToolMat);
            vc(pt.Vc);
            fz(pt.Fz);
        }
        return r;
    }

    if (!cle.startsWith(QLatin1String("PU_")))
        return r;
    const bool feuilleVc = cle.endsWith(QLatin1String("_Vc"));
    const bool feuilleFz = cle.endsWith(QLatin1String("_Fz"));
    const QString cleNoeud = (feuilleVc || feuilleFz) ? cle.left(cle.size() - 3) : cle;
    const Module_Affichage_Parametres::Selection s = Module_Affichage_Parametres::Analyser_Cle(cleNoeud);
    const Chemin c = chemin(s);
    // A leaf changes only its own average and leaves the names in the set untouched. If the teeth
    // node no longer exists, nothing is taken.
    if (feuilleVc || feuilleFz) {
        if (c.dents) {
            if (feuilleVc)
                vc(c.dents->VcMoyen);
            else
                fz(c.dents->FzMoyen);
        }
        return r;
    }
    if (!c.mat)
        return r;
    // From here the set receives whatever the path reaches, stopping at the first missing level:
    // the material, then the operation, then the tool material. Vc and fz come only from a teeth
    // node.
    p.WorkMat = nomMatiere(c.mat->IdMatiere);
    r << qMakePair(0, p.WorkMat);
    if (!c.op)
        return r;
    if (const OperationMatiere* op = operation(c.op->Id)) {
        p.TypeOfApplication = op->Nom;
        // The dictionary marks roughing with 1 and the set with 0, so the value is converted. The
        // caller's flag is written only when the operation is found and otherwise keeps its
        // earlier value.
        p.TypeOfUse = op->Ebauche == 1 ? 0 : 1;
        r << qMakePair(champOperation(e), p.TypeOfApplication);
        if (ebauche)
            *ebauche = p.TypeOfUse == 0;
    }
    if (!c.outil)
        return r;
    p.ToolMat = nomOutil(c.outil->Id);
    r << qMakePair(1, p.ToolMat);
    if (c.dents) {
        vc(c.dents->VcMoyen);
        fz(c.dents->FzMoyen);
    }
    return r;
}

// ---- Elements ---------------------------------------------------------------

Element Element_Selectionne()
{
    const ToolListe& lib = Librairie();
    Element e;
    // An assembly has priority over a cutter when both are selected, and index 0 means no
    // selection. Type is 2 for an assembly and 1 for a cutter.
    if (lib.Sel_Assm != 0 && lib.Tools.valid(lib.Sel_Assm)) {
        e.Type = 2;
        e.Index = lib.Sel_Assm;
        e.Ident = lib.Tools[lib.Sel_Assm].Ident;
    } else if (lib.Sel_Tool != 0 && lib.Cutters.valid(lib.Sel_Tool)) {
        e.Type = 1;
        e.Index = lib.Sel_Tool;
        e.Ident = lib.Cutters[lib.Sel_Tool].Ident;
    }
    return e;
}

// The index alone is not enough: after a deletion another element may occupy the same place.
// Comparing Ident detects this.
bool Element_Present(const Element& e)
{
    const ToolListe& lib = Librairie();
    if (e.Type == 2)
        return lib.Tools.valid(e.Index) && lib.Tools[e.Index].Ident == e.Ident;
    if (e.Type == 1)
        return lib.Cutters.valid(e.Index) && lib.Cutters[e.Index].Ident == e.Ident;
    return false;
}

// For an assembly this is the cutter it refers to, for a cutter the cutter itself. The result is
// nullptr when the element has gone or the reference is not valid. The pointer refers to the
// library's own entry, so it should not be kept while cutters are added or removed.
Cutter* Outil_Element(const Element& e)
{
    ToolListe& lib = Librairie();
    if (!Element_Present(e))
        return nullptr;
    const int i = e.Type == 2 ? lib.Tools[e.Index].CutterIndex : e.Index;
    return lib.Cutters.valid(i) ? &lib.Cutters[i] : nullptr;
}

// Gives the element's own list of sets and, on request, the address of its stored count. A caller
// that changes the length must update both. When the element is absent the result is nullptr and
// the count pointer is left untouched, so the list has to be tested first.
VBArray<CutParam>* Jeux_Element(const Element& e, int** nombre)
{
    ToolListe& lib = Librairie();
    if (!Element_Present(e))
        return nullptr;
    if (e.Type == 2) {
        if (nombre)
            *nombre = &lib.Tools[e.Index].NbCutPara;
        return &lib.Tools[e.Index].Param;
    }
    if (nombre)
        *nombre = &lib.Cutters[e.Index].NbCutPara;
    return &lib.Cutters[e.Index].Param;
}

namespace {

// The stored count and the real length of the list can differ. The smaller one is used and a
// negative count is read as 0, so positions 1 to n always exist.
int nombreJeux(const Element& e)
{
    int* n = nullptr;
    VBArray<CutParam>* jeux = Jeux_Element(e, &n);
    return jeux ? std::max(0, std::min(*n, jeux->count())) : 0;
}

} // namespace

Module_Affichage_Parametres::ListeParametres Liste_Element(const Element& e)
{
    static const VBArray<CutParam> aucun;
    VBArray<CutParam>* jeux = Jeux_Element(e);
    if (!jeux)
        return {};
    const int p = nombreJeux(e);
    // An assembly also lists the sets of its cutter after its own. Only its own sets can be opened
    // by Clic_Liste, whose upper limit is the assembly's count.
    if (e.Type == 2) {
        const Cutter* c = Outil_Element(e);
        if (c) {
            const int q = std::max(0, std::min(c->NbCutPara, c->Param.count()));
            return Module_Affichage_Parametres::Remplir_Liste_Parametres(p, *jeux, q, c->Param);
        }
    }
    return Module_Affichage_Parametres::Remplir_Liste_Parametres(p, *jeux, 0, aucun);
}

// ---- Opening a set ----------------------------------------------------------

Hooks& hooks()
{
    // One set of callbacks for the whole program, supplied by the window. Each one is tested
    // before it is called, so the module also works when no window has registered.
    static Hooks h;
    return h;
}

int Dents_Editeur(const Cutter& outil)
{
    return outil.TypeTool <= 0 ? outil.EdgeNr : 1;
}

namespace {

// The values of a set derived from the cutter's diameter and teeth, worked
// out again for D and Z (S when the diameter changed). True when one moved.
bool suivre(CutParam& p, double D, int Z, bool diametreChange)
{
    // The copy serves two purposes: it shows whether S or F1 moved, so that dependent steps are
    // left alone otherwise, and it decides the result at the end. For D from 10 to 20 with Vc =
    // 100, fz = 0.1 and Z = 4, S goes from 3183 to 1592 and F1 from 1273 to 637. Steps with a
    // ratio of 0 keep their values.
    const CutParam avant = p;
    if (diametreChange && D > 0 && p.Vc > 0)
        arrondir(1000.0 * double(p.Vc) / (D * kPi), p.S);
    if (p.S != avant.S)
        for (int k = 2; k <= 9; ++k)
            if (p.Pc_Sn(k) > 0)
                arrondir(double(p.S) * double(p.Pc_Sn(k)), p.Sn(k));
    if (p.Fz > 0 && p.S > 0 && Z > 0)
        arrondir(double(p.Fz) * double(p.S) * double(Z), p.F1);
    if (p.F1 != avant.F1)
        for (int k = 2; k <= 9; ++k)
            if (p.Pc_Fn(k) > 0)
                arrondir(double(p.F1) * double(p.Pc_Fn(k)), p.Fn(k));
    for (int k = 1; k <= 9; ++k)
        if (p.Fn(k) != avant.Fn(k) || p.Sn(k) != avant.Sn(k))
            return true;
    return false;
}

} // namespace

// To be called after the cutter has received its new diameter or teeth, with the old values as
// arguments. It updates the cutter's own sets, those of every assembly using it and the edited
// copy. The result concerns the stored sets only; a change in the edited copy alone returns false.
bool Suivre_Outil(int indexOutil, float ancienD, int ancienZ)
{
    ToolListe& lib = Librairie();
    if (!lib.Cutters.valid(indexOutil) || indexOutil == 0)
        return false;
    const Cutter& outil = lib.Cutters[indexOutil];
    const int Z = Gestion_Conditions_usinage::Dents_Calcul(outil);
    const bool diametreChange = outil.Diameter != ancienD;
    if (!diametreChange && Z == ancienZ)
        return false;
    const double D = outil.Diameter;
    bool change = false;
    auto jeux = [&](VBArray<CutParam>& l, int n) {
        n = std::min(n, l.count());
        for (int k = 1; k <= n; ++k)
            change |= suivre(l[k], D, Z, diametreChange);
    };
    jeux(lib.Cutters[indexOutil].Param, lib.Cutters[indexOutil].NbCutPara);
    for (Tool& t : lib.Tools)
        if (t.CutterIndex == indexOutil)
            jeux(t.Param, t.NbCutPara);

    // The edited set, when it was opened for this cutter or an assembly of it.
    auto& etat = Etat();
    const Element e{etat.TypeElementEdite, etat.IndexElementEdite, etat.IdentElementEdite};
    // The pointer comparison covers both cases: a set opened from the cutter itself and one opened
    // from an assembly that uses it.
    const bool edite = Element_Present(e) && Outil_Element(e) == &lib.Cutters[indexOutil];
    if (edite) {
        etat.DiametreParamEdite = outil.Diameter;
        etat.DentsParamEdite = Dents_Editeur(outil);
        suivre(etat.ParamCoupeEdite, D, etat.DentsParamEdite, diametreChange);
    }
    // The window is refreshed when the edited set belongs to this cutter even if no stored set
    // moved, because its diameter and teeth may have changed.
    if ((change || edite) && hooks().rafraichir)
        hooks().rafraichir();
    return change;
}

void Editer_Parametre(const CutParam& p, int forage)
{
    // The copy is made before the editor is shown, so the callback finds the new set in Etat().
    // Whatever was being edited before is replaced.
    Etat().ParamCoupeEdite = p;
    if (hooks().afficherEditeur)
        hooks().afficherEditeur(forage);
}

namespace {

void nonEditable()
{
    ui::msgBox(Ressource::Lire_Texte(9026), ui::Buttons::Ok);
}

// The context of a set opened for an element at a position.
void ouvrir(const Element& e, int position, const CutParam& jeu, const Cutter& outil)
{
    auto& etat = Etat();
    etat.IndexParamEdite = position;
    etat.DentsParamEdite = Dents_Editeur(outil);
    etat.DiametreParamEdite = outil.Diameter;
    // Keeps the material name as it was at opening. Renommer uses it as the name to replace, after
    // the field itself has been edited.
    etat.MatiereParamEdite = jeu.WorkMat;
    etat.TypeElementEdite = e.Type;
    etat.IndexElementEdite = e.Index;
    etat.IdentElementEdite = e.Ident;
}

} // namespace

Resultat Clic_Liste(const QString& cle, const Element& elementListe, int* forage)
{
    const Element actuel = Element_Selectionne();
    if (actuel.Type == 0)
        return Resultat::Annule;
    // The rows belong to the element the list was filled for; a click after
    // the selection moved would open another element's set at that number.
    if (!(actuel == elementListe) || !Element_Present(actuel)) {
        nonEditable();
        return Resultat::Refuse;
    }
    // The count pointer can be read safely below because Element_Present was checked just above,
    // so Jeux_Element returns a list.
    int* nombre = nullptr;
    VBArray<CutParam>* jeux = Jeux_Element(actuel, &nombre);
    Cutter* outil = Outil_Element(actuel);
    static const Cutter sansOutil;
    const Cutter& c = outil ? *outil : sansOutil;
    const int n = std::max(0, std::min(*nombre, jeux->count()));

    // An empty key asks for a first set. It is created only when the element has none; otherwise
    // the request ends without any change.
    if (cle.isEmpty()) {
        if (n > 0)
            return Resultat::Annule; // the element's sets stay as they are
        CutParam premier;
        // The ratios are set to 1 for F2 to F6 on an assembly but only for F2 to F4 on a cutter.
        const int dernier = actuel.Type == 2 ? 6 : 4;
        for (int k = 2; k <= dernier; ++k)
            premier.Pc_Fn(k) = 1;
        premier.Fz = 0.1f;
        premier.Vc = 1;
        if (actuel.Type == 2) {
            premier.WorkMat = settings().Matiere_Coupe_Defaut;
            premier.ToolMat = settings().Matiere_Outil_Defaut;
        } else {
            premier.WorkMat = QStringLiteral("NEW");
            premier.ToolMat = QStringLiteral("UNKNOW");
        }
        // Emptying the list first drops entries lying beyond a stored count of 0, so the new set
        // really takes position 1, the one recorded by ouvrir.
        jeux->resize(0);
        jeux->append(premier);
        *nombre = 1;
        Assemblage::Signale_Modification();
        ouvrir(actuel, 1, premier, c);
        // A negative TypeTool opens the drilling editor, any other value the milling one.
        const int f = c.TypeTool < 0 ? 1 : 0;
        if (forage)
            *forage = f;
        Editer_Parametre(premier, f);
        return Resultat::Fait;
    }

    // A row key is ID followed by the position: ID3 opens set 3. Any other form, or a number
    // beyond the element's own sets, shows the refusal message.
    const QString numero = cle.mid(2);
    bool ok = false;
    const int position = numero.toInt(&ok);
    if (!cle.startsWith(QLatin1String("ID")) || !ok || position < 1 || position > n) {
        nonEditable();
        return Resultat::Refuse;
    }
    const CutParam jeu = (*jeux)[position];
    ouvrir(actuel, position, jeu, c);
    const int f = c.TypeTool < 0 ? 1 : 0;
    if (forage)
        *forage = f;
    Editer_Parametre(jeu, f);
    return Resultat::Fait;
}

// ---- Commands ---------------------------------------------------------------

namespace {

bool confirmer(const QString& question, int titre)
{
    return ui::msgBox(question, ui::Buttons::YesNo, ui::Icon::Question, Ressource::Lire_Texte(titre)) ==
           ui::Answer::Yes;
}

void erreurInconnue()
{
    ui::msgBox(Ressource::Lire_Texte(9023) + QStringLiteral("\r\n") + Ressource::Lire_Texte(9024), ui::Buttons::Ok,
               ui::Icon::None, QStringLiteral("Tallemo"));
}

Element elementEdite()
{
    const auto& etat = Etat();
    return Element{etat.TypeElementEdite, etat.IndexElementEdite, etat.IdentElementEdite};
}

// The element the set was opened for, still there; with `position`, the
// set's position still inside its list. Refusals show 9026.
VBArray<CutParam>* jeuxVerifies(bool position, int** nombre)
{
    const Element e = elementEdite();
    VBArray<CutParam>* jeux = Jeux_Element(e, nombre);
    if (!jeux) {
        nonEditable();
        return nullptr;
    }
    if (position) {
        // The list may have become shorter since the set was opened, so the recorded position is
        // checked against its present length.
        const int n = std::max(0, std::min(**nombre, jeux->count()));
        const int i = Etat().IndexParamEdite;
        if (i < 1 || i > n) {
            nonEditable();
            return nullptr;
        }
    }
    return jeux;
}

// Runs a command and turns a standard exception into a message and Resultat::Erreur. Nothing is
// rolled back: changes made before the exception remain.
template <class F>
Resultat garde(F f)
{
    try {
        return f();
    } catch (const std::exception&) {
        erreurInconnue();
        return Resultat::Erreur;
    }
}

} // namespace

// Overwrites the stored set at the position recorded at opening with the edited copy. With
// demander false the question is skipped. Only milling stamps the date, and on the stored copy
// rather than on the set being edited.
Resultat Modifier(Editeur e, bool demander)
{
    return garde([&] {
        if (demander && !confirmer(Ressource::Lire_Texte(9019), 9020))
            return Resultat::Annule;
        int* nombre = nullptr;
        VBArray<CutParam>* jeux = jeuxVerifies(true, &nombre);
        if (!jeux)
            return Resultat::Refuse;
        CutParam copie = Etat().ParamCoupeEdite;
        if (e == Editeur::Fraisage)
            copie.UpDate = maintenant();
        (*jeux)[Etat().IndexParamEdite] = copie;
        Assemblage::Signale_Modification();
        return Resultat::Fait;
    });
}

// Appends the edited copy to the element it was opened for. The recorded position is not needed
// and does not move, so a later Modifier still writes to the set originally opened, not to the new
// one.
Resultat Ajouter(Editeur e, bool demander)
{
    return garde([&] {
        if (demander && !confirmer(Ressource::Lire_Texte(9019), 9022))
            return Resultat::Annule;
        int* nombre = nullptr;
        VBArray<CutParam>* jeux = jeuxVerifies(false, &nombre);
        if (!jeux)
            return Resultat::Refuse;
        CutParam copie = Etat().ParamCoupeEdite;
        if (e == Editeur::Fraisage)
            copie.UpDate = maintenant();
        const int n = std::max(0, std::min(*nombre, jeux->count()));
        // Cuts the list to its valid length so that the new set directly follows the last counted
        // one: with a count of 2 and 4 entries, it lands at position 3 and the count becomes 3.
        jeux->resize(n);
        jeux->append(copie);
        *nombre = jeux->count();
        Assemblage::Signale_Modification();
        return Resultat::Fait;
    });
}

Resultat Supprimer()
{
    return garde([&] {
        if (!confirmer(Ressource::Lire_Texte(9019), 9021))
            return Resultat::Annule;
        int* nombre = nullptr;
        VBArray<CutParam>* jeux = jeuxVerifies(true, &nombre);
        if (!jeux)
            return Resultat::Refuse;
        jeux->removeAt(Etat().IndexParamEdite);
        *nombre = std::max(0, *nombre - 1);
        Assemblage::Signale_Modification();
        return Resultat::Fait;
    });
}

// Replaces the material name recorded at opening by the one now in the edited set, in every
// assembly and cutter of the library and not just the element being edited. Only an exact match of
// the whole name is replaced.
Resultat Renommer()
{
    return garde([&] {
        const auto& etat = Etat();
        const QString ancien = etat.MatiereParamEdite;
        const QString nouveau = etat.ParamCoupeEdite.WorkMat;
        const QString question = Ressource::Lire_Texte(1608) + QLatin1Char(' ') + ancien + QStringLiteral(" -> ") + nouveau;
        if (!confirmer(question, 1611))
            return Resultat::Annule;
        ToolListe& lib = Librairie();
        auto renommer = [&](VBArray<CutParam>& jeux) {
            for (CutParam& p : jeux)
                if (p.WorkMat == ancien)
                    p.WorkMat = nouveau;
        };
        for (Tool& t : lib.Tools)
            renommer(t.Param);
        for (Cutter& c : lib.Cutters)
            renommer(c.Param);
        Assemblage::Signale_Modification();
        return Resultat::Fait;
    });
}

// Adds the edited set to every assembly and cutter that has no set for the same pair of machined
// and tool materials. An element that already has the pair is left as it is at this stage.
Resultat Ajouter_Tous()
{
    return garde([&] {
        if (!confirmer(Ressource::Lire_Texte(1608), 1609))
            return Resultat::Annule;
        ToolListe& lib = Librairie();
        const CutParam jeu = Etat().ParamCoupeEdite;
        auto ajouter = [&](VBArray<CutParam>& jeux, int& nombre, QString& cutMat) {
            const int n = std::max(0, std::min(nombre, jeux.count()));
            for (int k = 1; k <= n; ++k)
                if (jeux[k].WorkMat == jeu.WorkMat && jeux[k].ToolMat == jeu.ToolMat)
                    return;
            jeux.resize(n);
            jeux.append(jeu);
            nombre = jeux.count();
            // An element without a tool material takes that of the added set; an existing one is
            // not replaced.
            if (cutMat.isEmpty())
                cutMat = jeu.ToolMat;
        };
        for (Tool& t : lib.Tools)
            ajouter(t.Param, t.NbCutPara, t.CutMat);
        for (Cutter& c : lib.Cutters)
            ajouter(c.Param, c.NbCutPara, c.CutMat);
        Assemblage::Signale_Modification();

        // Runs once all the additions are done and covers every set of the library, older ones
        // included, each against its own cutter. An assembly without a valid cutter is given a
        // default one.
        static const Cutter sansOutil;
        for (Tool& t : lib.Tools) {
            const Cutter& c = lib.Cutters.valid(t.CutterIndex) ? lib.Cutters[t.CutterIndex] : sansOutil;
            for (CutParam& p : t.Param)
                Gestion_Conditions_usinage::Calcul_Conditions_Coupe(c, p, -1, -1);
        }
        for (Cutter& c : lib.Cutters)
            for (CutParam& p : c.Param)
                Gestion_Conditions_usinage::Calcul_Conditions_Coupe(c, p, -1, -1);
        Assemblage::Signale_Modification();
        return Resultat::Fait;
    });
}

// Changes the type of the cutter itself, so every assembly that uses it changes editor as well.
// The stored set is then loaded again, which discards edits that Modifier has not yet written.
Resultat Basculer(Editeur depuis)
{
    return garde([&] {
        const int titre = depuis == Editeur::Fraisage ? 9072 : 9075;
        if (!confirmer(Ressource::Lire_Texte(9019), titre))
            return Resultat::Annule;
        int* nombre = nullptr;
        VBArray<CutParam>* jeux = jeuxVerifies(true, &nombre);
        Cutter* outil = Outil_Element(elementEdite());
        if (!jeux || !outil) {
            // When the list is missing, jeuxVerifies has already shown the message; it is shown
            // here only when the cutter is what is missing.
            if (jeux)
                nonEditable();
            return Resultat::Refuse;
        }
        outil->TypeTool = depuis == Editeur::Fraisage ? -1 : 1;
        auto& etat = Etat();
        // Computed again because the number of teeth given to the editor depends on TypeTool,
        // which has just changed.
        etat.DentsParamEdite = Dents_Editeur(*outil);
        Assemblage::Signale_Modification();
        Editer_Parametre((*jeux)[etat.IndexParamEdite], depuis == Editeur::Fraisage ? 1 : 0);
        return Resultat::Fait;
    });
}

} // namespace Module_Edition_Parametres

// Forwards to this module, so that code knowing only Module_Affichage_Parametres can open the
// editor.
void Module_Affichage_Parametres::Editer_Parametre(const CutParam& p, int forage)
{
    Module_Edition_Parametres::Editer_Parametre(p, forage);
}
