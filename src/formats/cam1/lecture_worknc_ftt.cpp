#include "formats/cam1/lecture_worknc_ftt.h"

#include "core/cp1252.h"
#include "core/fonction_geometrie.h"
#include "core/modulegeneral.h"
#include "core/nombres_lecture.h"
#include "core/ressource.h"
#include "core/settings.h"
#include "core/textlines.h"
#include "core/vb.h"
#include "cutting/gestion_conditions_usinage.h"
#include "formats/cam1/lecture_worknc.h"
#include "formats/cam1/lecture_worknc_ctx.h"
#include "formats/cam1/lecture_worknc_import.h"
#include "formats/cam1/lecture_worknc_wkz.h"
#include "model/aa_module_conversion.h"
#include "model/compte_rendu_lecture.h"
#include "model/comptes_librairie.h"
#include "model/library.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>
#include <cmath>

namespace LECTURE_WORKNC_FTT {

namespace {

const QString MarqueOutil = QStringLiteral("<C>");
const QString MarqueCommentee = QStringLiteral("//<C>");
const QString MarqueNom = QStringLiteral("//");

// ---- Type numbers -----------------------------------------------------------------

struct TypeWnc {
    int numero;  // WorkNC type number
    int numType; // the library's type code
};

const TypeWnc Types[] = {
    {10, 6},  // SPOTCUTTER
    {20, 7},  // TWISTCUTTER
    {40, 2},  // ENDCUTTER
    {60, 8},  // BURRCUTTER
    {61, 8},  // BURRCUTTER
    {70, 10}, // REAMERCUTTER
    {71, 11}, // BORINGCUTTER
    {80, 9},  // TAPCUTTER
    {90, 3},  // CONECUTTER
};

// ---- The line being read ----------------------------------------------------------

struct Ligne {
    explicit Ligne(Cutter& outil) : c(outil) {}
    Cutter& c;
    float amorce = 0;  // lead length (-pro, -pp): reamers and boring cutters
    QString porteOutil;

    CutParam& jeu() { return c.Param[1]; }
    double n = 0; // the option's number, read whole
};

// The value of an option, its token read whole (Ligne::n).
double v(const Ligne& l) { return l.n; }
float sng(const Ligne& l) { return vb::CSng(v(l)); }

// What an option does with its value.
using Effet = void (*)(Ligne&, const QString& valeur);

// What an option's value must fit: a Single (twice it for an angle given as
// its half), a 16- or 32-bit whole number, or none (a text).
enum class Genre { Simple, Double, Entier, Long, Texte };

struct Option {
    const char* nom;
    Effet effet; // nullptr: written by WorkNC, of no use here
    Genre genre = Genre::Simple;
};

// The option's number into l.n; false (noted, the option not applied) when
// its token is not wholly a number its field holds.
bool nombreOption(Ligne& l, const Option& o, const QString& x)
{
    switch (o.genre) {
    case Genre::Texte: return true;
    case Genre::Double: return LECTURE_WORKNC::Champ_WorkNC(x, QLatin1String(o.nom), l.n, 2);
    case Genre::Entier: return LECTURE_WORKNC::Champ_WorkNC(x, QLatin1String(o.nom), l.n, 1, 32767);
    case Genre::Long: return LECTURE_WORKNC::Champ_WorkNC(x, QLatin1String(o.nom), l.n, 1, 2147483647);
    case Genre::Simple: break;
    }
    return LECTURE_WORKNC::Champ_WorkNC(x, QLatin1String(o.nom), l.n);
}

const Option Options[] = {
    {"-d", [](Ligne& l, const QString&) { l.c.Diameter = sng(l); }},
    {"-dmin", [](Ligne& l, const QString&) { l.c.DiamL = sng(l); }},
    {"-dmax",
     [](Ligne& l, const QString&) {
         const double haut = v(l);
         l.c.DiamH = vb::CSng(haut);
         l.c.Diameter = vb::CSng(l.c.DiamL + (haut - l.c.DiamL) / 2);
     }},
    {"-l",
     [](Ligne& l, const QString&) {
         l.c.TotalLen = sng(l);
         l.c.Length = l.c.TotalLen;
     }},
    {"-mp",
     [](Ligne& l, const QString&) {
         l.c.CutEdgeLen = sng(l);
         l.c.UseableLen = l.c.CutEdgeLen;
     }},
    {"-ch", [](Ligne& l, const QString&) { l.c.ChamferLen = sng(l); }},
    {"-rc", [](Ligne& l, const QString&) { l.c.CornerRad = sng(l); }},
    {"-a", [](Ligne& l, const QString&) { l.c.PointAng = vb::CSng(2 * v(l)); }, Genre::Double},
    {"-dnc", [](Ligne& l, const QString&) { l.c.CoreDiam = sng(l); }},
    {"-p", [](Ligne& l, const QString&) { l.c.Pitch = sng(l); }},
    {"-to", [](Ligne& l, const QString&) { l.c.Number = vb::CInt(v(l)); }, Genre::Entier},
    {"-fc", [](Ligne& l, const QString&) { l.jeu().Vc = sng(l); }},
    {"-fa",
     [](Ligne& l, const QString&) {
         l.jeu().F2 = vb::CLng(v(l));
         l.jeu().tenirAvance(2);
     },
     Genre::Long},
    {"-s", [](Ligne& l, const QString&) { l.jeu().S = vb::CLng(v(l)); }, Genre::Long},
    {"-g", [](Ligne& l, const QString&) { l.jeu().AE = sng(l); }},
    {"-pas", [](Ligne& l, const QString&) { l.jeu().AE = sng(l); }},
    {"-cool", [](Ligne& l, const QString&) { LECTURE_WORKNC::Arrosage_Depuis_WNC(l.jeu(), vb::CLng(v(l))); },
     Genre::Long},
    {"-pro", [](Ligne& l, const QString&) { l.amorce = sng(l); }},
    {"-pp", [](Ligne& l, const QString&) { l.amorce = sng(l); }},
    {"-hld",
     [](Ligne& l, const QString& x) {
         l.c.AssemblyOnly = 1;
         l.porteOutil = x + QStringLiteral(".hld");
     },
     Genre::Texte},
    {"-ty", nullptr}, {"-fr", nullptr}, {"-cy", nullptr}, {"-ti", nullptr}, {"-dz", nullptr},
    {"-pe", nullptr}, {"-pc", nullptr}, {"-pcm", nullptr}, {"-pref", nullptr}, {"-dp", nullptr},
    {"-ddp", nullptr}, {"-u1", nullptr}, {"-u2", nullptr}, {"-u3", nullptr}, {"-u4", nullptr},
};

const Option* option(const QString& nom)
{
    const QByteArray n = nom.toLatin1();
    for (const Option& o : Options)
        if (n == o.nom)
            return &o;
    return nullptr;
}

// The words WorkNC writes as a name when the user gave none: the cutter
// keeps the name made from its type and size.
const char* const NomsGeneriques[] = {"center drill", "drill",       "contouring", "tappers",
                                      "head reamer",  "reamer",      "chamfering"};

bool nomGenerique(const QString& nom)
{
    for (const char* g : NomsGeneriques)
        if (nom == QLatin1String(g))
            return true;
    return false;
}

// The tokens of a line: runs of blanks (and tabs) count as one.
QStringList jetons(const QString& ligne)
{
    static const QRegularExpression blancs(QStringLiteral("[ \\t]+"));
    return ligne.split(blancs, Qt::SkipEmptyParts);
}

void typer(Cutter& c, const QString& jeton)
{
    // A code read whole: "7mm" is no type 7.
    double n = 0;
    if (!LECTURE_WORKNC::Champ_WorkNC(jeton, QStringLiteral("type"), n))
        return;
    const int code = n == std::floor(n) && std::fabs(n) < 1e6 ? Type_Depuis_WNC(int(n)) : -1;
    if (code < 0) {
        ModuleGeneral::Message_Statut(QStringLiteral("Type outil inconnu Lecture fichier FTT :") + jeton);
        return;
    }
    c.NumType = code;
    c.Type = AA_Module_Conversion::Nom_Type_Outil(code);
}

double tanDemiAngle(float angle) { return std::tan(angle / 2.0 * Fonction::DegToRad); }

// The dimensions a type takes from the others, each only when still 0
// (unless said otherwise).
void completerParType(Ligne& l)
{
    Cutter& c = l.c;
    auto siNul = [](float& champ, double valeur) {
        if (champ == 0)
            champ = vb::CSng(valeur);
    };
    const double L = c.Length;
    switch (c.NumType) {
    case 2:  // ENDCUTTER
    case 8:  // BURRCUTTER
        siNul(c.ShankDiam, c.Diameter);
        siNul(c.CutEdgeLen, L);
        break;
    case 3:  // CONECUTTER: the diameter given is the point's; the list's
             // diameter is the one at the top of the cone
        siNul(c.PointDiam, c.Diameter);
        c.Diameter = vb::CSng(2 * tanDemiAngle(c.PointAng) * L + c.PointDiam);
        siNul(c.ShankDiam, c.Diameter);
        siNul(c.CutEdgeLen, L);
        break;
    case 6: { // SPOTCUTTER: the cutting length is the point's height
        const double t = tanDemiAngle(c.PointAng);
        // Without a point angle there is no point to measure.
        if (t != 0 && std::isfinite(t))
            siNul(c.CutEdgeLen, c.Diameter / 2.0 / t);
        siNul(c.ShankDiam, c.Diameter);
        break;
    }
    case 9:  // TAPCUTTER
        siNul(c.ShankDiam, c.Diameter);
        break;
    case 7:  // TWISTCUTTER
        siNul(c.PointAng, 120);
        siNul(c.CutEdgeLen, L);
        siNul(c.ShankDiam, c.Diameter);
        break;
    case 10: // REAMERCUTTER
    case 11: // BORINGCUTTER
        siNul(c.ShankDiam, c.Diameter);
        siNul(c.CutEdgeLen, double(l.amorce) + L / 3);
        break;
    default:
        break;
    }
    siNul(c.UseableLen, double(c.CutEdgeLen) * 1.05);
}

// Appends the cutter read and, when it names a holder file, its assembly
// with the holder the look-up finds.
void ajouter(Cutter& c, const QString& porteOutil)
{
    ToolListe& lib = Librairie();
    if (porteOutil.isEmpty()) {
        lib.addListedCutter(c);
        return;
    }
    const int outil = lib.addCutter(c);
    Tool t;
    t.Ident = c.Ident;
    t.NumType = c.NumType;
    t.CutterIndex = outil;
    t.Param.append(c.Param[1]);
    t.NbCutPara = 1;
    const int i = lib.addTool(t);
    // The assembly's own name goes with it: a holder library that builds an
    // assembly of its own hands its stack over to this one under that name.
    const int r = LECTURE_WORKNC::Charger_Holder(porteOutil, settings().LectureHLX, c.Ident, 0);
    Tool& a = lib.Tools[i];
    a.LengthOutPut = c.Length;
    if (r == 0) {
        a.Remark = QStringLiteral("Hld :") + porteOutil + QLatin1Char(' ') + Ressource::Lire_Texte(1108);
    } else if (r > 0) {
        if (a.NbHolder >= 1 && a.HolderList.valid(1) && lib.Holders.valid(a.HolderList[1]))
            a.LengthToolHolder = lib.Holders[a.HolderList[1]].Length;
    } else {
        ModuleGeneral::Message_Statut(QStringLiteral("Relecture hlx avec plus de porte-outil impossible (assemblage)"));
    }
    a.Length = vb::CSng(double(a.LengthOutPut) + a.LengthToolHolder);
}

} // namespace

int Type_Depuis_WNC(int numero)
{
    for (const TypeWnc& t : Types)
        if (t.numero == numero)
            return t.numType;
    return -1;
}

QString Lire_Ligne_FTT(Cutter& outil, const QString& ligne)
{
    const QStringList j = jetons(ligne);
    const QString texte = j.join(QLatin1Char(' '));
    outil.Param.clear();
    outil.Param.append(CutParam());
    outil.NbCutPara = 1;
    Ligne l(outil);
    QString nom;
    if (j.size() < 2)
        vb::Raise(vb::SubscriptOutOfRange);
    typer(outil, j[1]);
    for (qsizetype k = 2; k < j.size(); k += 2) {
        const QString& o = j[k];
        if (o.startsWith(MarqueNom)) {
            const qsizetype debut = texte.indexOf(MarqueNom, 1);
            if (debut >= 0)
                nom = texte.mid(debut + MarqueNom.size()).trimmed();
            if (nomGenerique(nom))
                nom.clear();
            break;
        }
        // Every option but the name takes a value.
        if (k + 1 >= j.size())
            vb::Raise(vb::SubscriptOutOfRange);
        if (const Option* p = option(o)) {
            if (p->effet && nombreOption(l, *p, j[k + 1]))
                p->effet(l, j[k + 1]);
        } else {
            ModuleGeneral::Message_Statut(QStringLiteral("Mot clé inconnu Lecture fichier FTT :") + o);
        }
    }

    outil.Unit = QStringLiteral("MM");
    if (outil.EdgeNr == 0)
        outil.EdgeNr = 2;
    // Named before the completion: a twist drill without -a is "FH10A0".
    outil.Ident = !nom.isEmpty() ? QStringLiteral("T") + QString::number(outil.Number) + QLatin1Char('_') + nom
                                 : LECTURE_WORKNC::Nom_Outil_Defaut(outil, true);
    if (l.jeu().WorkMat.isEmpty())
        l.jeu().WorkMat = settings().Matiere_Coupe_Defaut;
    completerParType(l);

    CutParam jeu = l.jeu();
    Gestion_Conditions_usinage::Calcul_Conditions_Coupe(outil, jeu, -1, -1);
    outil.Param[1] = jeu;
    return l.porteOutil;
}

int Lecture_FTT(const QString& chemin)
{
    QByteArray octets;
    if (chemin.isEmpty() || !QFileInfo(chemin).isFile() || !textlines::readFile(chemin, octets))
        return 1;
    const bool commentees = settings().ImportOutilComment;
    const CompteRendu::Avant debut = CompteRendu::Noter();
    textlines::LineReader lignes(octets);
    QByteArray brute;
    ModuleGeneral::NombresLecture nombres(chemin);
    const LECTURE_WORKNC::NombresWorkNC rapportNombres(nombres, lignes);
    while (lignes.next(brute)) {
        const QString ligne = Cp1252::decode(brute);
        const QString premier = jetons(ligne).value(0);
        if (premier != MarqueOutil && !(commentees && premier == MarqueCommentee))
            continue;
        const model::ComptesLibrairie avant = model::Noter_Comptes();
        try {
            Cutter c;
            const QString porteOutil = Lire_Ligne_FTT(c, ligne);
            ajouter(c, porteOutil);
            model::Signaler_Outils_Sans_Type(avant);
        } catch (const std::bad_alloc&) {
            // Out of memory: whoever started the read tells it and puts the library back.
            throw;
        } catch (const std::exception& e) {
            // Nothing of the line stays; the cutters before it do.
            model::Revenir_Aux_Comptes(avant);
            const auto* erreur = dynamic_cast<const vb::RuntimeError*>(&e);
            const QString cause = erreur ? erreur->description() : QString::fromLocal8Bit(e.what());
            ModuleGeneral::Message_Statut(QStringLiteral("Erreur lecture fichier FTT ") + chemin +
                                          QStringLiteral(" ligne ") + QString::number(lignes.lineNumber()) +
                                          QStringLiteral(" : ") + cause);
            CompteRendu::Noter_Cause(
                Ressource::MyLoadResString(21613).arg(QString::number(lignes.lineNumber()), cause));
            nombres.conclure(false);
            return 4;
        }
    }
    LECTURE_WORKNC::Conclure_Nombres(nombres);
    // No tool line: nothing of the format.
    CompteRendu::Conclure(debut, chemin);
    return 0;
}

} // namespace LECTURE_WORKNC_FTT
