#include "formats/tables/lecture_missler.h"

#include "core/fonction_texte.h"
#include "core/modulegeneral.h"
#include "core/ressource.h"
#include "core/settings.h"
#include "core/textlines.h"
#include "core/vb.h"
#include "cutting/gestion_conditions_usinage.h"
#include "formats/tables/nombres_en_cours.h"
#include "geometry/aa_module_conversion_profils.h"
#include "model/aa_module_conversion_upkeep.h"
#include "model/aa_module_conversion_vocabulary.h"
#include "model/compte_rendu_lecture.h"
#include "model/fonction_recherche.h"
#include "model/lecture_pluglist_v33.h"
#include "model/library.h"
#include "model/modulefolder.h"

#include <QFileInfo>

#include <algorithm>
#include <cmath>

namespace LECTURE_Missler {

namespace {

// "Missler: cutting length taken as the useful length (Tool.UtilLength)"
constexpr int TexteLongueurCoupeEstimee = 22252;

// A fault that ends the reading of a file.
struct Arret {
    QString cause;
};

struct Paire {
    QString cle;
    QString valeur;
};

QStringList champs(const QString& ligne)
{
    QStringList c = ligne.split(QLatin1Char(';'));
    for (QString& s : c)
        s = s.trimmed();
    return c;
}

Paire paire(const QString& champ)
{
    const qsizetype egal = champ.indexOf(QLatin1Char('='));
    if (egal < 0)
        return {champ, champ};
    return {champ.left(egal), champ.mid(egal + 1)};
}

// A value read whole, named by its line and key (or `champ`) when refused.
double nombre(const QString& v) { return NombresEnCours::Double(v); }
float reel(const QString& v, const QString& champ = QString()) { return vb::CSng(NombresEnCours::Simple(v, champ)); }

// Types of cutting parts and their tool type codes.
struct TypeElement {
    const char* nom;
    int code;
};

const TypeElement PartiesCoupantes[] = {
    {"Ball Nose Mill", 1},          {"Radiused Mill", 2},           {"Conic Nose Mill", 3},
    {"Conic Nose Chamfer Mill", 3}, {"Tapping Mill", 4},            {"Center Drill", 5},
    {"Pointer Drill", 5},           {"Twisted Drill", 7},           {"Flat Drill", 7},
    {"Chamfer Mill", 8},            {"Tap", 9},                     {"Constant Ream", 10},
    {"Bore Ream", 11},              {"Special Mill", 12},           {"Special Drill", 12},
    {"Multi-Diameter Drill", 13},   {"Staggered Teeth Mill", 14},   {"Disc Mill", 14},
    {"Convex Mill", 14},            {"Quarter End Mill", 21},       {"Counterbore Mill", 21},
    {"Counter Boring Mill", 21},    {"End Face Mill", 22},          {"Slot Mill", 23},
    {"Roughing Slot Mill", 23},     {"Side and End Face Mill", 23}, {"Carbide Drill", 24},
    {"Gundrill", 25},               {"Ball Conic Nose Mill", 26},   {"Conic Nose Ball Mill", 26},
    {"T Slot Mill", 27},            {"Double Chamfer Mill", 27},    {"Leading Counterbore Mill", 28},
    {"Reverse Chamfer Mill", 29},
};

const TypeElement LiaisonsFraisage[] = {
    {"Mill Machine Link", 1},
    {"Mill Extension Link", 2},
    {"Mill Adaptator Link", 3},
};

// Turning, inserts and measuring links: elements this library has no use for.
const QStringList TypesIgnores = {
    "Insert Classic B",       "Insert Classic C",       "Insert Classic D",      "Insert Classic E",
    "Insert Classic K",       "Insert Classic O",       "Insert Classic P",      "Insert Classic R",
    "Insert Classic S",       "Insert Classic T",       "Insert Classic V",      "Insert Classic W",
    "Insert Grov Triangulary", "Insert Grov Pele",      "Turn Machine Link",     "Turn Adaptator Link",
    "Turn External",          "Turn Internal",          "Groove External",       "Groove Internal",
    "Special Turn",           "Special Groove",         "Insert Thread Intern",  "Insert Thread Extern",
    "Thread External",        "Thread Internal",        "Measure Extension Link", "Measure Adaptator Link",
    "Measure Machine Link"};

int codePartieCoupante(const QString& type)
{
    for (const TypeElement& t : PartiesCoupantes)
        if (type == QLatin1String(t.nom))
            return t.code;
    return 0;
}

int classeLiaison(const QString& type)
{
    for (const TypeElement& t : LiaisonsFraisage)
        if (type == QLatin1String(t.nom))
            return t.code;
    return 0;
}

// --- Cutting parts --------------------------------------------------------------

using ActionOutil = void (*)(Cutter&, const QString& v);

struct CleOutil {
    const char* cle;
    ActionOutil action;
};

const CleOutil ClesOutil[] = {
    {"Tool.Diam",
     [](Cutter& c, const QString& v) {
         // "10<>12": a range of diameters, the first one the tool's.
         const qsizetype i = v.indexOf(QLatin1String("<>"));
         c.Diameter = reel(i >= 0 ? v.left(i) : v);
         if (c.ShankDiam == 0)
             c.ShankDiam = c.Diameter;
         if (i >= 0) {
             c.DiamL = reel(v.left(i));
             c.DiamH = reel(Fonction::Texte_Apres_Dernier(v, QStringLiteral(">")));
         }
     }},
    {"Tool.Shank", [](Cutter& c, const QString& v) { c.ShankDiam = reel(v); }},
    {"Tool.Radius", [](Cutter& c, const QString& v) { c.CornerRad = reel(v); }},
    // The useful length is the reach; the element gives no cutting length
    // of its own, which is taken as the same and said to be an estimate.
    {"Tool.UtilLength",
     [](Cutter& c, const QString& v) {
         c.UseableLen = reel(v);
         c.CutEdgeLen = c.UseableLen;
         NombresEnCours::Estimation(Ressource::Lire_Texte(TexteLongueurCoupeEstimee));
     }},
    {"Tool.Rotat", [](Cutter& c, const QString& v) { c.RotDir = v; }},
    {"Tool.NbCogs", [](Cutter& c, const QString& v) { c.EdgeNr = vb::CInt(nombre(v)); }},
    {"Tool.TotalLength", [](Cutter& c, const QString& v) { c.TotalLen = reel(v); }},
    {"Tool.TipAngle",
     [](Cutter& c, const QString& v) {
         c.PointAng = reel(v);
         c.ChamferAng = c.PointAng;
     }},
    {"Tool.LinkType",
     [](Cutter& c, const QString& v) {
         c.CpUp.Name = v;
         c.CpUp.Type = QStringLiteral("FORM");
         c.CpUp.Diam = Diametre_Connexion_Missler(v);
         c.ShankDiam = c.CpUp.Diam;
     }},
    {"Tool.ZProg", [](Cutter& c, const QString& v) { c.Length = reel(v); }},
    {"Tool.Material", [](Cutter& c, const QString& v) { c.CutMat = v; }},
    {"Tool.InsertType", [](Cutter& c, const QString&) { c.EdgeType = 1; }},
    {"Tool.CutAngle",
     [](Cutter& c, const QString& v) {
         c.ChamferAng = reel(v);
         if (c.NumType == 22)
             c.PointAng = 2 * c.ChamferAng;
     }},
    {"Tool.Diam2",
     [](Cutter& c, const QString& v) {
         c.PointDiam = reel(v);
         if (c.NumType == 5)
             c.DrillDiam = c.PointDiam;
     }},
    {"Tool.Length2",
     [](Cutter& c, const QString& v) {
         c.PointLen = reel(v);
         if (c.NumType == 5)
             c.DrillLen = c.PointLen;
     }},
    {"Angle de plongée", [](Cutter& c, const QString& v) { c.PlungeAng = reel(v); }},
    {"Tool.Step", [](Cutter& c, const QString& v) { c.Pitch = reel(v); }},
    {"Tool.Norme", [](Cutter& c, const QString& v) { c.ThreadType = v; }},
};

const QStringList IgnoreesOutil = {"Tool.OverLength", "Tool.ProfPoky", "Tool.DiamPoky",   "Tool.Function",
                                   "Tool.Radius2",    "Tool.AngleWidth", "Angle de respect", "Angle d'attaque",
                                   ""};

void partieCoupante(const QStringList& f, int code)
{
    Cutter c;
    c.OrigineFolder = Ressource::Lire_Texte(2005);
    c.Ident = f[2];
    c.NumType = code;
    c.Type = AA_Module_Conversion::Nom_Type_Outil(code);
    c.Remark = f[7];
    c.REF_Fabricant = f[3];
    c.Unit = QStringLiteral("MM");
    c.PlungeAng = 90;
    for (qsizetype i = 8; i < f.size(); ++i) {
        const Paire p = paire(f[i]);
        NombresEnCours::Champ(p.cle);
        bool connue = false;
        for (const CleOutil& k : ClesOutil) {
            if (p.cle == QString::fromUtf8(k.cle)) {
                k.action(c, p.valeur);
                connue = true;
                break;
            }
        }
        if (!connue && !IgnoreesOutil.contains(p.cle))
            ModuleGeneral::Message_Statut(QStringLiteral("Type variable inconnue lecture fichier ELEM TOOL MISSLER ") +
                                          p.cle);
    }
    // The record's own corrections; nothing is asked or shown for an import.
    AA_Module_Conversion::Corrige_Parametres_Outil(c);
    if (c.TotalLen == 0)
        c.TotalLen = c.Length;
    model::library().addListedCutter(c);
}

// --- Milling links --------------------------------------------------------------

// The diameter that a coupling's name carries after its two letters
// ("QC20<>32"): taken from the name as it begins, by design.
float apresDeuxCaracteres(const QString& v) { return vb::CSng(vb::Val(v.mid(2))); }

void profilDepuisConnexions(Holder& h)
{
    VBArray<Connexion>& table = Connexions();
    const int bas = LECTURE_PLUGLIST_V33::Index_Connexion(Nom_Connexion_Missler(h.CpDn));
    if (h.CpDn.Diam == 0)
        h.CpDn.Diam = bas > 0 ? table[bas].Diameter : 0.0f;
    const int haut = LECTURE_PLUGLIST_V33::Index_Connexion(Nom_Connexion_Missler(h.CpUp));
    if (h.CpUp.Diam == 0)
        h.CpUp.Diam = haut > 0 ? table[haut].Diameter : 0.0f;
    if (haut <= 0 || table[haut].NbPoint < 1 || table[haut].Point.count() < 1)
        return;
    const Connexion& cone = table[haut];
    h.Profil.clear();
    ProfilPoint p;
    p.Kind = QStringLiteral("C");
    h.Profil.append(p);
    p.X = h.CpDn.Diam / 2;
    h.Profil.append(p);
    p.Y = h.Length + cone.Point[1].Y;
    h.Profil.append(p);
    for (int i = 1; i <= std::min(cone.NbPoint, cone.Point.count()); ++i) {
        ProfilPoint q = cone.Point[i];
        q.Y += h.Length;
        h.Profil.append(q);
    }
    h.NbProfil = h.Profil.count();
    h.TotalLen = h.Profil.last().Y;
}

void liaison(const QStringList& f, int classe)
{
    Holder h;
    h.OrigineFolder = Ressource::Lire_Texte(2004);
    h.Unit = QStringLiteral("MM");
    h.Ident = f[2];
    h.NumTyp = classe;
    h.Type = AA_Module_Conversion::Nom_Type_Composant(classe);
    h.Remark = f[7];
    h.REF_Fabricant = f[3];
    bool plage = false;
    for (qsizetype i = 8; i < f.size(); ++i) {
        const Paire p = paire(f[i]);
        NombresEnCours::Champ(p.cle);
        const QString& v = p.valeur;
        if (p.cle == QLatin1String("Link.LinkType") || p.cle == QLatin1String("Link.TypeExt")) {
            h.CpUp.Name = v;
        } else if (p.cle == QLatin1String("Link.TypeInt")) {
            h.CpDn.Name = v;
            if (v.contains(QLatin1String("<>"))) {
                h.CpDn.MinDiam = apresDeuxCaracteres(v);
                h.CpDn.MaxDiam = apresDeuxCaracteres(Fonction::Texte_Apres_Dernier(v, QStringLiteral(">")));
                plage = true;
            } else if (v.contains(QLatin1String("QC")) || v.contains(QLatin1String("QF"))) {
                h.CpDn.MinDiam = apresDeuxCaracteres(v);
                h.CpDn.MaxDiam = h.CpDn.MinDiam;
                plage = true;
            }
        } else if (p.cle == QLatin1String("Link.Diam")) {
            h.CpUp.Diam = reel(v);
            h.CpDn.Diam = h.CpUp.Diam;
        } else if (p.cle == QLatin1String("Link.ZProg")) {
            if (h.Length == 0)
                h.Length = reel(v);
        } else if (p.cle == QLatin1String("Link.ProfPoky")) {
            if (h.Length == 0 && vb::CLng(nombre(v)) != 0)
                h.Length = reel(v);
        } else if (p.cle != QLatin1String("Link.Diam2") && p.cle != QLatin1String("Link.Length2") &&
                   p.cle != QLatin1String("Link.DiamPoky") && !p.cle.isEmpty()) {
            ModuleGeneral::Message_Statut(QStringLiteral("Type variable inconnue lecture fichier ELEM COMP MISSLER ") +
                                          p.cle);
        }
    }
    // A coupling without kind matches nothing: the spindle side is a form,
    // the tool side a clamp when it has a clamping range.
    if (!h.CpUp.Name.isEmpty())
        h.CpUp.Type = QStringLiteral("FORM");
    if (!h.CpDn.Name.isEmpty())
        h.CpDn.Type = plage ? QStringLiteral("CLAMP") : QStringLiteral("FORM");
    if (settings().TopSolidRecreateHolder)
        profilDepuisConnexions(h);
    model::library().addListedHolder(h);
}

// --- Files ------------------------------------------------------------------------

// The key of line 1 (text before its first "=").
QString cleDe(const QString& ligne) { return Fonction::Texte_Avant_Premier(ligne, QStringLiteral("=")); }

void elements(const QStringList& f)
{
    if (f[0] == QLatin1String("AT_CTRL"))
        return;
    if (f[0] != QLatin1String("AT_MOCN")) {
        ModuleGeneral::Message_Statut(QStringLiteral("Mot clé inconnu lecture fichier TYPE ELEM MISSLER ") + f[0]);
        return;
    }
    if (f.size() < 8)
        throw Arret{Ressource::Lire_Texte(20722)};
    const QString& type = f[5];
    if (const int code = codePartieCoupante(type))
        partieCoupante(f, code);
    else if (const int classe = classeLiaison(type))
        liaison(f, classe);
    else if (!TypesIgnores.contains(type))
        ModuleGeneral::Message_Statut(QStringLiteral("Mot clé inconnu lecture fichier ELEM MISSLER ") + type);
}

void outils(const QStringList& f)
{
    if (f[0] == QLatin1String("CTRL") || f[0] == QLatin1String("TURN1"))
        return;
    if (f[0] != QLatin1String("MILL1") && f[0] != QLatin1String("MILL2")) {
        ModuleGeneral::Message_Statut(QStringLiteral("Mot clé inconnu lecture fichier TYPE TOOL MISSLER ") + f[0]);
        return;
    }
    if (f.size() < 8)
        throw Arret{Ressource::Lire_Texte(20722)};
    if (codePartieCoupante(f[5]) == 0) {
        ModuleGeneral::Message_Statut(QStringLiteral("Mot clé inconnu lecture fichier TOOL MISSLER ") + f[5]);
        return;
    }
    ToolListe& lib = model::library();
    Tool a;
    a.OrigineFolder = Ressource::Lire_Texte(2006);
    a.Ident = f[2];
    a.Remark = f[6];
    a.Unit = QStringLiteral("MM");
    const QString nomOutil = Mot_Champ(f[7], 3);
    QString dossier;
    a.CutterIndex = Fonction_Recherche::Trouve_Outil(nomOutil, dossier);
    if (a.CutterIndex == 0)
        ModuleGeneral::Message_Statut(Ressource::Lire_Texte(20720).arg(a.Ident, nomOutil));
    else
        a.NumType = lib.Cutters[a.CutterIndex].NumType;
    a.LengthOutPut = reel(Mot_Champ(f[7], 4), f[5]);
    float porte = 0;
    for (qsizetype i = 8; i < f.size(); ++i) {
        if (f[i].isEmpty())
            continue;
        const QString nom = Mot_Champ(f[i], 3);
        const int h = Fonction_Recherche::Trouve_Composant(nom, QString());
        if (h == 0) {
            // No stack entry that points nowhere.
            ModuleGeneral::Message_Statut(Ressource::Lire_Texte(20721).arg(a.Ident, nom));
            continue;
        }
        a.HolderList.append(h);
        porte += lib.Holders[h].Length;
    }
    a.NbHolder = a.HolderList.count();
    a.LengthToolHolder = porte;
    a.Length = a.LengthToolHolder + a.LengthOutPut;
    lib.addTool(a);
}

// The records that make an element or an assembly: eight fields at least
// (up to the remark), those of an element's file then "key=value" pairs.
struct Enregistrements {
    QStringList cles;
    bool paires;
};
const Enregistrements EnregistrementsElements{{"AT_MOCN"}, true};
const Enregistrements EnregistrementsOutils{{"MILL1", "MILL2"}, false};

// Whether the fields of a file's last line, written without its line end,
// are a record cut short: short of its eight fields (its key possibly cut
// too), or ending in half a "key=value" pair. A record that is whole as far
// as its fields go cannot be told from a whole one.
bool enregistrementCoupe(const QStringList& f, const Enregistrements& e)
{
    // The key itself is cut when it is the only field.
    const bool cle = f.size() == 1 ? std::any_of(e.cles.cbegin(), e.cles.cend(),
                                                 [&](const QString& k) { return k.startsWith(f[0]); })
                                   : e.cles.contains(f[0]);
    if (!cle)
        return false;
    if (f.size() < 8)
        return true;
    return e.paires && f.size() > 8 && !f.last().isEmpty() && !f.last().contains(QLatin1Char('='));
}

// Reads the records of a file after its line 1, which must hold `cle`.
int lireFichier(const QString& chemin, const QString& cle, void (*record)(const QStringList&),
                const Enregistrements& enregistrements)
{
    if (chemin.isEmpty() || !QFileInfo(chemin).isFile())
        return 1;
    QByteArray donnees;
    QString erreur;
    if (!textlines::readFile(chemin, donnees, &erreur)) {
        ModuleGeneral::Message_Statut(erreur);
        return 1;
    }
    textlines::LineReader lecteur(donnees);
    QByteArrayView brute;
    QString ligne;
    if (!lecteur.next(brute))
        return -1;
    AA_Module_Conversion::Nettoie_Ligne_Cp1252(brute, ligne);
    if (cleDe(ligne) != cle)
        return -1;
    ModuleGeneral::LignesIgnorees ignorees;
    ModuleGeneral::NombresFichier nombres(ignorees, chemin);
    const NombresEnCours::Portee portee(nombres);
    int resultat = 0;
    // A file cut short stops in the middle of its last line: no line end.
    const bool finSansSaut = !donnees.endsWith('\n') && !donnees.endsWith('\r');
    try {
        try {
            while (lecteur.next(brute)) {
                AA_Module_Conversion::Nettoie_Ligne_Cp1252(brute, ligne);
                if (ligne.isEmpty())
                    continue;
                NombresEnCours::Ligne(lecteur.lineNumber());
                const QStringList f = champs(ligne);
                // The record the file stops in is left out whole; the
                // caller tells the cut with what the records before gave.
                if (finSansSaut && lecteur.atEnd() && enregistrementCoupe(f, enregistrements)) {
                    CompteRendu::Couper(chemin, lecteur.lineNumber());
                    break;
                }
                record(f);
            }
        } catch (const vb::RuntimeError& e) {
            throw Arret{e.description()};
        }
    } catch (const Arret& a) {
        ignorees.noter(lecteur.lineNumber(),
                       Ressource::Lire_Texte(20723).arg(lecteur.lineNumber()).arg(a.cause));
        resultat = 4;
    }
    // The Import menu shows its own message for a fault.
    ignorees.conclure(chemin, nombres.refus(), resultat == 0);
    return resultat;
}

} // namespace

int Code_Type_Missler(const QString& type)
{
    const int c = codePartieCoupante(type);
    return c ? c : classeLiaison(type);
}

QString Mot_Champ(const QString& champ, int n)
{
    QString reste = champ;
    reste.replace(QLatin1Char('\t'), QLatin1Char(' '));
    QString mot;
    for (int i = 1; i <= n && i <= 4; ++i) {
        if (i == 4)
            return reste;
        mot = Fonction::Texte_Avant_Premier(reste, QStringLiteral(" "));
        reste = Fonction::Texte_Apres_Premier(reste, QStringLiteral(" "));
        qsizetype k = 0;
        while (k < reste.size() && reste[k] == QLatin1Char(' '))
            ++k;
        reste = reste.mid(k);
    }
    return mot;
}

float Diametre_Connexion_Missler(const QString& nom)
{
    const QString debut = nom.left(2);
    if (debut == QLatin1String("AL") || debut == QLatin1String("QC") || debut == QLatin1String("QF"))
        return apresDeuxCaracteres(nom);
    if (nom.isEmpty())
        return 0;
    static const QList<QPair<QString, float>> cones = {{"CM1", 25}, {"CM2", 32}, {"CM3", 40},  {"CM4", 50},
                                                      {"CM5", 58}, {"CM6", 80}, {"SA50", 50}, {"CAPTO", 0},
                                                      {"MACH", 0}};
    for (const auto& c : cones)
        if (nom == c.first)
            return c.second;
    ModuleGeneral::Message_Statut(QStringLiteral("Type Connexion missler inconnue ") + nom);
    return 0;
}

QString Nom_Connexion_Missler(const Coupling& c)
{
    if (c.Name == QLatin1String("CAPTO")) {
        static const QList<QPair<int, const char*>> t = {{32, "CAPTO-C3"}, {40, "CAPTO-C4"}, {50, "CAPTO-C5"},
                                                         {63, "CAPTO-C6"}, {80, "CAPTO-C7"}};
        for (const auto& e : t)
            if (c.Diam == float(e.first))
                return QString::fromLatin1(e.second);
    } else if (c.Name == QLatin1String("HSK")) {
        static const QList<QPair<int, const char*>> t = {{25, "HSK25"}, {32, "HSK32"}, {40, "HSK40"}, {42, "HSK40"},
                                                         {50, "HSK50"}, {63, "HSK63"}, {80, "HSK80"}, {100, "HSK100"}};
        for (const auto& e : t)
            if (c.Diam == float(e.first))
                return QString::fromLatin1(e.second);
    } else if (c.Name == QLatin1String("VDI")) {
        return QStringLiteral("VDI-") + QString::number(vb::CLng(double(c.Diam)));
    }
    return c.Name;
}

int Lecture_Missler_ELEM(const QString& chemin)
{
    return lireFichier(chemin, QStringLiteral("#ELEM"), elements, EnregistrementsElements);
}

int Lecture_Missler_TOOL(const QString& chemin)
{
    return lireFichier(chemin, QStringLiteral("#TOOL"), outils, EnregistrementsOutils);
}

int Lecture_Missler(const QString& chemin)
{
    if (chemin.isEmpty() || !QFileInfo(chemin).isFile())
        return 1;
    QByteArray donnees;
    if (!textlines::readFile(chemin, donnees, nullptr))
        return 1;
    textlines::LineReader lecteur(donnees);
    QByteArrayView brute;
    QString ligne;
    if (lecteur.next(brute))
        AA_Module_Conversion::Nettoie_Ligne_Cp1252(brute, ligne);
    const QString cle = cleDe(ligne);
    static const QStringList autres = {"#TABVC", "#TABFR",     "#ARTIC", "#ATELIER", "#CUTSP",
                                       "#FOUR",  "#LISTTYPE", "#MATO",  "#MATP",    "#MOCN"};
    int r = 0;
    if (cle == QLatin1String("#ELEM"))
        r = Lecture_Missler_ELEM(chemin);
    else if (cle == QLatin1String("#TOOL"))
        r = Lecture_Missler_TOOL(chemin);
    else
        return autres.contains(cle) ? 6 : 4;
    for (int t : {2004, 2005, 2006})
        ModuleFolder::Ajouter_Folder(Ressource::Lire_Texte(t));
    // Every set of the library, not only those just read, completed.
    Gestion_Conditions_usinage::Completer_Conditions_Librairie(model::library());
    return r == 4 ? 4 : 0;
}

} // namespace LECTURE_Missler
