#include "formats/cam2/lecture_esprit.h"

#include "core/cp1252.h"
#include "core/fonction_texte.h"
#include "core/modulegeneral.h"
#include "core/ressource.h"
#include "core/textlines.h"
#include "core/vb.h"
#include "formats/cam2/conversion_pouce.h"
#include "geometry/tournage_opengl.h"
#include "model/compte_rendu_lecture.h"
#include "model/aa_module_conversion_threads.h"
#include "model/aa_module_conversion_upkeep.h"
#include "model/library.h"

#include <QFileInfo>
#include <QStringList>

#include <array>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <utility>
#include <vector>

namespace LECTURE_Esprit {

// ---- Operation --------------------------------------------------------------------

Operation::Operation() : table_(std::size_t(ParametreMax) + 1) {}

double Operation::P(int n) const
{
    const Parametre& e = table_[std::size_t(n)];
    if (e.type.trimmed() == QLatin1String("4")) {
        const double v = vb::Val(e.valeur);
        return std::isfinite(v) ? v : 0;
    }
    const Fonction::Nombre_Lu lu = Fonction::Lire_Nombre_Simple(e.valeur);
    if (lu.ok())
        return lu.valeur;
    if (lu.etat != Fonction::Nombre_Lu::Vide && nombres && !e.refusNote) {
        e.refusNote = true;
        float ignore = 0;
        nombres->simple(e.valeur, ignore, e.ligne, e.nom.isEmpty() ? QString::number(e.numero) : e.nom);
    }
    return 0;
}

QString Operation::texte(int n) const { return table_[std::size_t(n)].valeur; }

int Operation::entier(int n) const
{
    const Parametre& e = table_[std::size_t(n)];
    // A parameter the operation does not give reads 0, as its number does.
    if (e.numero == 0 && e.valeur.isEmpty())
        return 0;
    const double lu = vb::CDbl(e.valeur);
    const int pris = vb::CInt(lu);
    // A fraction rounds into the whole number as it always did, and is named once.
    if (double(pris) != lu && nombres && !e.refusNote) {
        e.refusNote = true;
        nombres->arrondir(e.valeur, pris, e.ligne, e.nom.isEmpty() ? QString::number(e.numero) : e.nom);
    }
    return pris;
}

void Operation::vider()
{
    for (Parametre& e : table_)
        e = Parametre();
}

namespace {

using ModuleGeneral::Message_Statut;
using Ressource::Lire_Texte;

// "ESPRIT: length out of the holder taken as the reach (parameter 105)"
constexpr int TexteSortieEstimee = 22254;

// A fault that ends the reading, with its cause.
struct Arret {
    QString cause;
};

QString sansBlancsDevant(const QString& s)
{
    qsizetype i = 0;
    while (i < s.size() && s.at(i).isSpace())
        ++i;
    return s.mid(i);
}

// ---- What the parameters of an operation do --------------------------------------

// The elements of the operation being applied.
struct Elements {
    const Operation& op;
    Cutter& c;
    Holder& h;
    Tool& t;
    bool pouce = false;      // the operation is given in inches
    bool maillage = false;   // the turning meshes were built
};

struct ActionParametre {
    int numero;
    void (*faire)(Elements&);
};

const ActionParametre ActionsParametres[] = {
    {7, [](Elements& e) { e.t.Remark = e.op.texte(7); }},
    {101, [](Elements& e) { e.t.Number = e.op.entier(101); }},
    {103, [](Elements& e) { e.c.Diameter = Reel(e.op.P(103)); }},
    {105, [](Elements& e) { e.c.Length = e.c.UseableLen = e.t.UseableLen = Reel(e.op.P(105)); }},
    {108, [](Elements& e) { e.c.PointAng = Reel(e.op.P(108)); }},
    {110, [](Elements& e) { Type_Outil(e.op, e.c, e.maillage); }},
    {111, [](Elements& e) { e.c.EdgeNr = vb::CInt(e.op.P(111)); }},
    {195, [](Elements& e) { e.c.RotDir = e.op.P(195) == -1 ? QStringLiteral("R") : QStringLiteral("L"); }},
    {284,
     [](Elements& e) {
         if (e.c.PointAng == 0)
             e.c.PointAng = Reel(e.op.P(284));
     }},
    {498, [](Elements& e) { e.t.Ident = e.op.texte(498); }},
    {813,
     [](Elements& e) {
         const double u = e.op.P(813);
         if (u != 70 && u != 71)
             return;
         e.pouce = u == 70;
         const QString unite = e.pouce ? QStringLiteral("IN") : QStringLiteral("MM");
         e.t.Unit = e.c.Unit = e.h.Unit = unite;
     }},
    {850,
     [](Elements& e) {
         const float d = Reel(e.op.P(850));
         e.h.Ident = QStringLiteral("HolderEsprit");
         e.h.Type = QStringLiteral("BASICHOLDER");
         e.h.NumTyp = 1;
         e.h.CpDn = Coupling();
         e.h.CpDn.Type = QStringLiteral("CLAMP");
         e.h.CpDn.Name = QStringLiteral("EspritDown");
         e.h.CpDn.MinDiam = 0;
         e.h.CpDn.MaxDiam = e.h.CpDn.Diam = d;
         e.h.CpUp = Coupling();
         e.h.CpUp.Type = QStringLiteral("FORM");
         e.h.CpUp.Name = QStringLiteral("EspritUp");
         e.h.CpUp.Diam = d;
     }},
    {851,
     [](Elements& e) {
         if (e.c.ShankDiam == 0)
             e.c.ShankDiam = Reel(e.op.P(851));
     }},
    {852, [](Elements& e) { e.t.Length = e.c.TotalLen = Reel(e.op.P(852)); }},
    {853,
     [](Elements& e) {
         if (e.c.CutEdgeLen == 0)
             e.c.CutEdgeLen = Reel(e.op.P(853));
     }},
    {1856, [](Elements& e) { e.c.Pitch = Reel(e.op.P(1856)); }},
    {2520, [](Elements& e) { Contour_Queue(e.op, e.c); }},
    {2521,
     [](Elements& e) {
         if (e.op.P(2520) > 0)
             e.c.ShankDiam = Reel(e.op.P(2521));
     }},
    {2535, [](Elements& e) { Forme_Plaquette(e.op, e.c); }},
    {2538, [](Elements& e) { e.c.CornerRad = Reel(e.op.P(2538)); }},
};

// Numbers (single or first-last) with no action of their own: those the file
// gives for its own use, and those the tool type reads.
struct Plage {
    int premier, dernier;
};
const Plage Ignores[] = {{106, 106},   {121, 121},   {127, 127},   {157, 159},   {171, 171},   {214, 214},
                         {266, 266},   {372, 372},   {402, 402},   {412, 412},   {420, 420},   {440, 440},
                         {491, 491},   {526, 526},   {700, 700},   {836, 839},   {842, 842},   {856, 857},
                         {860, 860},   {1089, 1091}, {1356, 1356}, {1751, 1760}, {1770, 1772}, {2501, 2501},
                         {2504, 2504}, {2532, 2532}, {2539, 2540}, {2542, 2542}, {2546, 2546}};
const Plage LusAvecLeType[] = {{113, 113},   {115, 115},   {370, 370},   {383, 383},   {399, 399},
                               {413, 414},   {437, 437},   {811, 811},   {814, 820},   {822, 832},
                               {834, 835},   {840, 840},   {855, 855},   {858, 858},   {871, 872},
                               {2522, 2522}, {2524, 2524}, {2527, 2531}, {2533, 2534}, {2537, 2537},
                               {2543, 2544}};

template <std::size_t N>
bool dans(const Plage (&plages)[N], int n)
{
    for (const Plage& p : plages)
        if (n >= p.premier && n <= p.dernier)
            return true;
    return false;
}

void appliquer(Elements& e, int n)
{
    for (const ActionParametre& a : ActionsParametres) {
        if (a.numero == n) {
            a.faire(e);
            return;
        }
    }
    if (dans(Ignores, n) || dans(LusAvecLeType, n))
        return;
    Message_Statut(QStringLiteral("Mot clé inconnu lecture fichier ETL  :") + QString::number(n) +
                   QStringLiteral(" ' ") + e.op.entree(n).nom);
}

// The operation's elements brought from the inches of the file to the
// millimetres the library holds: every length, contours and pitch included;
// the unit stays "IN".
void convertirPouces(Elements& e, const LECTURE_FUSION360::Refus_Pouce& refus)
{
    using LECTURE_FUSION360::Pouce_Mm;
    using Champ = std::pair<float*, const char*>;
    e.c = LECTURE_FUSION360::Conversion_Pouce_Outil(e.c, refus);
    for (Insert& p : e.c.Insert)
        for (const auto& [v, nom] : {Champ{&p.Thickness, "Thickness"}, Champ{&p.EdgeLength, "EdgeLength"},
                                     Champ{&p.Height, "Height"}, Champ{&p.Width, "Width"},
                                     Champ{&p.ICDiameter, "ICDiameter"}, Champ{&p.CornerRadius, "CornerRadius"},
                                     Champ{&p.ChamferLength, "ChamferLength"}})
            Pouce_Mm(*v, QStringLiteral("Insert.") + QLatin1String(nom), refus);
    LatheHolder& l = e.c.LatheHolder;
    for (const auto& [v, nom] : {Champ{&l.A, "A"}, Champ{&l.B, "B"}, Champ{&l.L, "L"}, Champ{&l.D, "D"},
                                 Champ{&l.E, "E"}, Champ{&l.F, "F"}, Champ{&l.ShankDiameter, "ShankDiameter"}})
        Pouce_Mm(*v, QStringLiteral("LatheHolder.") + QLatin1String(nom), refus);
    if (e.maillage)
        Tournage_OpenGL::Creer_Maillage_Outil_Tournage(e.c);
    e.h = LECTURE_FUSION360::Conversion_Pouce_Composant(e.h, refus);
    for (const auto& [cp, nom] : {std::pair{&e.h.CpUp, "CpUp"}, std::pair{&e.h.CpDn, "CpDn"}})
        for (const auto& [v, champ] : {Champ{&cp->Diam, "Diam"}, Champ{&cp->MinDiam, "MinDiam"},
                                       Champ{&cp->MaxDiam, "MaxDiam"}, Champ{&cp->MinLen, "MinLen"},
                                       Champ{&cp->MaxLen, "MaxLen"}})
            Pouce_Mm(*v, QLatin1String(nom) + QLatin1Char('.') + QLatin1String(champ), refus);
    for (const auto& [v, nom] : {Champ{&e.t.Length, "Length"}, Champ{&e.t.UseableLen, "UseableLen"},
                                 Champ{&e.t.LengthOutPut, "LengthOutPut"},
                                 Champ{&e.t.LengthToolHolder, "LengthToolHolder"}})
        Pouce_Mm(*v, QLatin1String(nom), refus);
}

// ---- The reader -------------------------------------------------------------------

class Lecteur {
public:
    int etat = -2;
    int numeroLigne = 0;
    ModuleGeneral::LignesIgnorees ignorees;
    ModuleGeneral::NombresFichier* nombres = nullptr;
    // The read's number fields, for its lines and its operations' values.
    void lireNombres(ModuleGeneral::NombresFichier& n)
    {
        nombres = &n;
        op_.nombres = &n;
    }

    void ligne(const QString& ligne);

    // Actions of the keys, by state.
    void versEtat(int e, const QStringList&, const QString&) { etat = e; }
    void rien(const QStringList&, const QString&) {}
    void processus(const QStringList& f, const QString& l) { versEtat(-1, f, l); }
    void operation(const QStringList& f, const QString& l) { versEtat(0, f, l); }
    void finProcessus(const QStringList& f, const QString& l) { versEtat(-2, f, l); }
    void expression(const QStringList& f, const QString& l) { versEtat(4, f, l); }
    void attributs(const QStringList& f, const QString& l) { versEtat(5, f, l); }
    void retourOperation(const QStringList& f, const QString& l) { versEtat(0, f, l); }
    void item(const QStringList& f, const QString& l) { versEtat(3, f, l); }
    void debutChaine(const QStringList& f, const QString& l);
    void finChaine(const QStringList& f, const QString& l);
    void ligneChaine(const QStringList& f, const QString& l);
    void debutGeometrie(const QStringList& f, const QString& l);
    void finGeometrie(const QStringList& f, const QString& l);
    void typeItem(const QStringList& f, const QString& l);
    void element(const QStringList& f, const QString& l);
    void finItem(const QStringList& f, const QString& l);
    void finOperation(const QStringList& f, const QString& l);
    void horsBloc(const QStringList& f, const QString& l);
    void autreOperation(const QStringList& f, const QString& l);
    void inconnuProcessus(const QStringList& f, const QString&)
    {
        Message_Statut(QStringLiteral("Mot clé inconnu lecture fichier ETL  Niveau -1 :") + f.value(0));
    }
    void inconnu2(const QStringList& f, const QString&)
    {
        Message_Statut(QStringLiteral("Mot clé inconnu lecture fichier pour ETL niveau 2 ") + f.value(0));
    }
    void inconnu3(const QStringList& f, const QString&)
    {
        Message_Statut(QStringLiteral("Mot clé inconnu lecture fichier pour ETL niveau 3 ") + f.value(0));
    }
    void inconnu5(const QStringList& f, const QString&)
    {
        Message_Statut(QStringLiteral("Mot clé inconnu lecture fichier pour ETL niveau 5 ") + f.value(0));
    }

private:
    void parametre(const QStringList& f, const QString& l);
    // A number of a block line that must lie in 0 .. maximum: -1 (and the
    // line noted) when it does not; a field that is no number is a fault.
    int numeroBorne(const QString& champ, int maximum, int texte);

    Operation op_;
    int chaineParametre_ = -1;   // -1: the string goes nowhere
    QString chaine_;
    int geometrie_ = 0;
    std::array<double, 15> elements_{};
    std::array<bool, 15> refuses_{};  // the elements refused (left out) when last given
    int typeItem_ = 0;
    VBArray<ProfilPoint> contour_;
    VBArray<ProfilPoint> corps_;   // custom geometry 2546
    VBArray<ProfilPoint> coupe_;   // custom geometry 440
};

using Action = void (Lecteur::*)(const QStringList&, const QString&);

struct Transition {
    int etat;
    const char* cle;
    Action action;
};

const Transition Transitions[] = {
    {-2, "BEGIN_PROCESS", &Lecteur::processus},
    {-2, "BEGIN_OPERATION", &Lecteur::operation},
    {-1, "BEGIN_OPERATION", &Lecteur::operation},
    {-1, "END_PROCESS", &Lecteur::finProcessus},
    {0, "BEGIN_STRING", &Lecteur::debutChaine},
    {0, "BEGIN_CUSTOM_GEO", &Lecteur::debutGeometrie},
    {0, "BEGIN_EXPRESSION", &Lecteur::expression},
    {0, "BEGIN_ATTRIBUTES", &Lecteur::attributs},
    {0, "END_OPERATION", &Lecteur::finOperation},
    {1, "END_STRING", &Lecteur::finChaine},
    {2, "BEGIN_CUSTOM_GEO_ITEM", &Lecteur::item},
    {2, "END_CUSTOM_GEO", &Lecteur::finGeometrie},
    {3, "Type", &Lecteur::typeItem},
    {3, "Element", &Lecteur::element},
    {3, "END_CUSTOM_GEO_ITEM", &Lecteur::finItem},
    {4, "END_EXPRESSION", &Lecteur::retourOperation},
    {5, "END_ATTRIBUTES", &Lecteur::retourOperation},
    {5, "KBM_ToolGuid", &Lecteur::rien},
};

// What any other key does in each state.
struct Defaut {
    int etat;
    Action action;
};
const Defaut Defauts[] = {
    {-2, &Lecteur::horsBloc},       {-1, &Lecteur::inconnuProcessus}, {0, &Lecteur::autreOperation},
    {1, &Lecteur::ligneChaine},     {2, &Lecteur::inconnu2},          {3, &Lecteur::inconnu3},
    {4, &Lecteur::rien},            {5, &Lecteur::inconnu5},
};

void Lecteur::ligne(const QString& l)
{
    const QStringList f = l.split(QLatin1Char(';'));
    const QString& cle = f.at(0);
    for (const Transition& t : Transitions) {
        if (t.etat == etat && cle == QLatin1String(t.cle)) {
            (this->*t.action)(f, l);
            return;
        }
    }
    for (const Defaut& d : Defauts) {
        if (d.etat == etat) {
            (this->*d.action)(f, l);
            return;
        }
    }
}

void Lecteur::horsBloc(const QStringList& f, const QString&)
{
    // A process line behind a byte-order mark or other leading bytes.
    if (f.at(0).contains(QLatin1String("BEGIN_PROCESS")))
        etat = -1;
}

int Lecteur::numeroBorne(const QString& champ, int maximum, int texte)
{
    const double v = vb::Val(champ);
    if (v >= 0 && v <= maximum) {
        const int n = vb::CInt(champ);
        if (n >= 0 && n <= maximum)
            return n;
    } else {
        vb::CDbl(champ);   // a field that is no number stays a fault
    }
    ignorees.noter(numeroLigne, Lire_Texte(texte).arg(champ));
    return -1;
}

void Lecteur::debutChaine(const QStringList& f, const QString&)
{
    if (f.size() < 2)
        throw Arret{Lire_Texte(20641)};
    chaineParametre_ = numeroBorne(f.at(1), ParametreMax, 20643);
    etat = 1;
}

void Lecteur::ligneChaine(const QStringList&, const QString& l)
{
    chaine_ = Fonction::Texte_Apres_Premier(l, QStringLiteral(":"));
}

void Lecteur::finChaine(const QStringList&, const QString&)
{
    if (chaineParametre_ >= 0)
        op_.entree(chaineParametre_).valeur = chaine_;
    etat = 0;
}

void Lecteur::debutGeometrie(const QStringList& f, const QString&)
{
    if (f.size() < 2)
        throw Arret{Lire_Texte(20641)};
    geometrie_ = vb::CInt(f.at(1));
    contour_.clear();
    etat = 2;
}

void Lecteur::finGeometrie(const QStringList&, const QString&)
{
    if (geometrie_ == 2546)
        corps_ = contour_;
    else if (geometrie_ == 440)
        coupe_ = contour_;
    etat = 0;
}

void Lecteur::typeItem(const QStringList& f, const QString&)
{
    if (f.size() < 3)
        throw Arret{Lire_Texte(20642)};
    typeItem_ = vb::CInt(f.at(2));
}

void Lecteur::element(const QStringList& f, const QString&)
{
    if (f.size() < 3)
        throw Arret{Lire_Texte(20642)};
    const int i = numeroBorne(f.at(1), int(elements_.size()) - 1, 20644);
    if (i < 0)
        return;
    // Read whole: an element that is not wholly a number, or that no Single
    // holds, is left out (0) and named; an item that uses it is left out.
    double v = 0;
    const QString champ = QStringLiteral("Element %1").arg(i);
    bool lu = false;
    if (nombres) {
        lu = nombres->double_(f.at(2), v, numeroLigne, champ);
        if (lu && !(std::fabs(v) <= double(std::numeric_limits<float>::max()))) {
            Fonction::Nombre_Lu trop;
            trop.etat = Fonction::Nombre_Lu::Hors_Limites;
            nombres->refuser(trop, numeroLigne, champ, f.at(2));
            v = 0;
            lu = false;
        }
    }
    elements_[std::size_t(i)] = v;
    // An empty element is 0, as it always read.
    refuses_[std::size_t(i)] = !lu && !f.at(2).trimmed().isEmpty() && nombres;
}

void Lecteur::finItem(const QStringList&, const QString&)
{
    // The item's points, appended once all of them fit a Single.
    std::vector<ProfilPoint> points;
    double horsLimites = 0;
    const auto point = [&points, &horsLimites](double x, double y, const char* genre) {
        for (double v : {x, y})
            if (!(std::fabs(v) <= double(std::numeric_limits<float>::max())))
                horsLimites = v;
        ProfilPoint p;
        p.X = Reel(x);
        p.Y = Reel(y);
        p.Kind = QString::fromLatin1(genre);
        points.push_back(p);
    };
    const std::array<double, 15>& e = elements_;
    const bool premier = contour_.count() == 0;
    // An item whose element was refused is left out whole: its points at 0
    // would bend the contour.
    const auto refuse = [this](std::initializer_list<int> utiles) {
        for (int k : utiles)
            if (refuses_[std::size_t(k)])
                return true;
        return false;
    };
    if ((typeItem_ == 11 && refuse({1, 6, 7})) || (typeItem_ == 13 && refuse({0, 1, 3, 10, 11}))) {
        etat = 2;
        return;
    }
    if (typeItem_ == 11) {
        // A straight segment to (element 6, element 7), starting on the axis.
        if (premier)
            point(0, e[1], "C");
        point(e[6] < 0 ? 0 : e[6], e[7], "C");
    } else if (typeItem_ == 13) {
        // An arc of centre (element 0, element 1) and radius element 3 from
        // angle element 10 to angle element 11 (radians).
        if (premier)
            point(0, e[1] + e[3] * std::sin(e[10]), "C");
        point(e[0], e[1], "M");
        point(e[0] + e[3] * std::cos(e[11]), e[1] + e[3] * std::sin(e[11]), "C");
    } else {
        Message_Statut(QStringLiteral("GEO_ITEM Non traité : ") + QString::number(typeItem_));
    }
    if (horsLimites != 0) {
        // A point its elements put beyond a Single: the item is left out.
        if (nombres) {
            Fonction::Nombre_Lu trop;
            trop.etat = Fonction::Nombre_Lu::Hors_Limites;
            nombres->refuser(trop, numeroLigne, QStringLiteral("GEO_ITEM %1").arg(typeItem_),
                             QString::number(horsLimites, 'g', 7));
        }
    } else {
        for (const ProfilPoint& p : points)
            contour_.append(p);
    }
    etat = 2;
}

void Lecteur::autreOperation(const QStringList& f, const QString& l)
{
    if (f.size() < 2)
        throw Arret{Lire_Texte(20641)};
    if (vb::Val(f.at(1)) > 0)
        parametre(f, l);
}

void Lecteur::parametre(const QStringList& f, const QString& l)
{
    const qsizetype champs = f.size();
    if (champs < 8 || champs > 11) {
        ignorees.noter(numeroLigne, QStringLiteral("Structure inconnue lecture fichier ETL  Niveau 0 :") + l);
        return;
    }
    const int n = numeroBorne(f.at(1), ParametreMax, 20643);
    if (n < 0)
        return;
    // Where the unit, the type and the further number stand.
    const bool decale = champs == 9 || champs == 11;
    Parametre p;
    p.numero = n;
    p.nom = sansBlancsDevant(f.at(0));
    p.valeur = sansBlancsDevant(f.at(2));
    p.ligne = numeroLigne;
    p.unite = f.at(decale ? 5 : 4);
    p.type = f.at(decale ? 7 : 6);
    vb::CDbl(p.type);
    if (champs >= 10) {
        p.autre = f.at(decale ? 9 : 8);
        vb::CDbl(p.autre);
    }
    p.verrouille = champs == 11 && f.at(3).contains(QLatin1String("LOCKED"));
    op_.entree(n) = p;
}

void Lecteur::finOperation(const QStringList&, const QString&)
{
    ToolListe& lib = Librairie();
    Cutter c;
    c.Unit = QStringLiteral("MM");
    c.PlungeAng = 90;
    c.AssemblyOnly = 1;
    const int ic = lib.addCutter(c);
    Holder h;
    h.Unit = QStringLiteral("MM");
    h.AssemblyOnly = 1;
    const int ih = lib.addHolder(h);
    Tool t;
    t.Unit = QStringLiteral("MM");
    t.CutterIndex = ic;
    t.NbHolder = 1;
    t.HolderList.append(ih);
    const int it = lib.addTool(t);
    etat = -1;

    Elements e{op_, lib.Cutters[ic], lib.Holders[ih], lib.Tools[it]};
    // Parameter 105 is the reach; the tool gives no length out of its
    // holder, which is taken as the same: an estimate the box names.
    if (op_.present(105))
        ignorees.noterEstimation(Lire_Texte(TexteSortieEstimee));
    for (int n = 0; n <= ParametreMax; ++n)
        if (op_.present(n))
            appliquer(e, n);
    op_.vider();
    if (corps_.count() > 0) {
        e.c.Profil = corps_;
        e.c.NbProfil = corps_.count();
    }
    if (coupe_.count() > 0) {
        e.c.ProfilFF = coupe_;
        e.c.NbProfilFF = coupe_.count();
    }
    corps_.clear();
    coupe_.clear();
    if (e.pouce)
        convertirPouces(e, LECTURE_FUSION360::Refus_Pouce_Rapport(nombres, numeroLigne));
}

// Over the library from the counts `depuis` on: default names of the
// cutters and components of the assemblies, component lengths from the
// cutter, thread designations. A read that took its file whole passes over
// the whole library (default counts); one cut short or that kept nothing
// only over what it added, so that putting the library back leaves the
// elements that were there as they were.
void passesFinales(const model::ComptesLibrairie& depuis = {})
{
    ToolListe& lib = Librairie();
    for (int i = depuis.Tools + 1; i <= lib.Tools.count(); ++i) {
        Tool& t = lib.Tools[i];
        Cutter* c = lib.Cutters.valid(t.CutterIndex) ? &lib.Cutters[t.CutterIndex] : nullptr;
        if (c && c->Ident.isEmpty())
            c->Ident = QStringLiteral("T_") + t.Ident;
        for (int k = 1; k <= t.HolderList.count(); ++k) {
            if (!lib.Holders.valid(t.HolderList[k]))
                continue;
            Holder& h = lib.Holders[t.HolderList[k]];
            if (h.Ident.isEmpty())
                h.Ident = QStringLiteral("H_") + t.Ident;
            if (h.Length == 0 && c) {
                h.Length = c->TotalLen - c->Length;
                t.LengthOutPut = c->Length;
                t.LengthToolHolder = c->TotalLen - c->Length;
            }
        }
    }
    for (int i = depuis.Cutters + 1; i <= lib.Cutters.count(); ++i) {
        Cutter& c = lib.Cutters[i];
        if (c.Pitch > 0 && c.ThreadType.isEmpty()) {
            float angle = 0;
            c.ThreadType = AA_Module_Conversion::Designation_Filetage(c.Diameter, c.Pitch, c.CoreDiam, angle);
        }
    }
}

} // namespace

int Lecture_Esprit_ETL(const QString& chemin, int nouvelle)
{
    if (chemin.isEmpty() || !QFileInfo(chemin).isFile())
        return 1;
    QByteArray octets;
    QString erreur;
    if (!textlines::readFile(chemin, octets, &erreur)) {
        Message_Statut(erreur);
        return 4;
    }
    if (nouvelle != 0) {
        AA_Module_Conversion::Vider_Librairie();
        Librairie().Ident = Lire_Texte(4172);
    }
    const CompteRendu::Avant debut = CompteRendu::Noter();

    Lecteur l;
    ModuleGeneral::NombresFichier nombres(l.ignorees, chemin);
    l.lireNombres(nombres);
    const bool finDeLigne = octets.endsWith('\n') || octets.endsWith('\r');
    textlines::LineReader lignes(std::move(octets));
    QByteArrayView brute;
    QString ligne;
    int resultat = 0;
    QString cause; // of a fault that ended the read
    // The library when the last whole operation ended: what a cut file keeps.
    model::ComptesLibrairie entiers = model::Noter_Comptes();
    try {
        try {
            while (lignes.next(brute)) {
                l.numeroLigne = lignes.lineNumber();
                ligne = Cp1252::decode(brute.data(), brute.size());
                AA_Module_Conversion::Nettoie_Ligne_UTF8(ligne, 0);
                // A line of blanks is as empty as an empty one.
                if (ligne.isEmpty())
                    continue;
                l.ligne(ligne);
                if (l.etat < 0)
                    entiers = model::Noter_Comptes();
            }
        } catch (const vb::RuntimeError& e) {
            throw Arret{e.description()};
        }
    } catch (const Arret& a) {
        resultat = 4;
        cause = a.cause;
    }
    // A file that ends inside an operation (its END_OPERATION never came)
    // is cut: the operation it stops in goes whole, the caller says so. A
    // fault on its last line is the cut when that line has no end (half a
    // line), a fault of the file when it is whole.
    const bool coupe = l.etat >= 0 && lignes.atEnd() && (resultat == 0 || !finDeLigne);
    if (coupe)
        CompteRendu::Couper(chemin, lignes.lineNumber(), entiers);
    // A fault that is the cut is told as the cut, not as a fault of the file.
    if (coupe)
        resultat = 0;
    else if (resultat == 4)
        l.ignorees.noter(lignes.lineNumber(), Lire_Texte(20640).arg(lignes.lineNumber()).arg(cause));
    // A file with no tool of the format is told as such, not as lines left out.
    const bool rien = resultat == 0 && CompteRendu::Rien_Ajoute(debut);
    if (coupe || CompteRendu::Rien_Ajoute(debut))
        passesFinales(debut.comptes);
    else
        passesFinales();
    // The Import menu shows its own message for a fault.
    l.ignorees.conclure(chemin, nombres.refus(), resultat == 0 && !rien);
    if (rien)
        CompteRendu::Conclure(debut, chemin);
    return resultat;
}

} // namespace LECTURE_Esprit
