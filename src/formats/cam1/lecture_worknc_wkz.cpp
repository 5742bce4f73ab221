#include "formats/cam1/lecture_worknc_wkz.h"

#include "core/cp1252.h"
#include "core/editeurprofil.h"
#include "core/fonction_geometrie.h"
#include "core/modulegeneral.h"
#include "core/nombres_lecture.h"
#include "core/places.h"
#include "core/ressource.h"
#include "core/settings.h"
#include "core/textlines.h"
#include "core/vb.h"
#include "formats/cam1/lecture_worknc.h"
#include "formats/cam1/lecture_worknc_ctx.h"
#include "formats/cam1/lecture_worknc_import.h"
#include "model/aa_module_conversion.h"
#include "model/compte_rendu_lecture.h"
#include "model/comptes_librairie.h"
#include "model/library.h"
#include "model/modulefolder.h"

#include <QFileInfo>
#include <QHash>
#include <QList>
#include <cmath>
#include <utility>
#include <vector>

namespace LECTURE_WORKNC {

namespace {

const QString PrefixeReference = QStringLiteral("tlx-fs://wncdefault/Holder/");

bool separateur(QChar c) { return c == QLatin1Char('/') || c == QLatin1Char('\\'); }

qsizetype dernierSeparateur(const QString& t)
{
    return qMax(t.lastIndexOf(QLatin1Char('/')), t.lastIndexOf(QLatin1Char('\\')));
}

QString nomFichier(const QString& chemin) { return chemin.mid(dernierSeparateur(chemin) + 1); }

// The text up to its last dot (the whole text without one).
QString sansExtension(const QString& nom)
{
    const qsizetype point = nom.lastIndexOf(QLatin1Char('.'));
    return point < 0 ? nom : nom.left(point);
}

QString avantPremierPoint(const QString& nom)
{
    const qsizetype point = nom.indexOf(QLatin1Char('.'));
    return point < 0 ? nom : nom.left(point);
}

// A number that rounds (halves to even) to something other than 0; never an
// overflow, whatever its size.
bool arrondiNonNul(double v) { return std::nearbyint(v) != 0; }

// Adds a text to a remark: "old/ new", or the text alone.
void ajouterRemarque(QString& remarque, const QString& texte)
{
    remarque = remarque.isEmpty() ? texte : remarque + QStringLiteral("/ ") + texte;
}

void typer(Cutter& c, int numType)
{
    c.NumType = numType;
    c.Type = AA_Module_Conversion::Nom_Type_Outil(numType);
}

// ---- One file being read -----------------------------------------------------------

enum class Section { Aucune, Settings, Prodb, Matiere };

struct Lecture {
    QString chemin;
    bool hlx = false;
    int outil = 0;        // the new cutter (index in Cutters)
    int assemblage = 0;   // the new assembly (index in Tools)
    QString nomCtx;       // the name and cutting length the ".ctx" gave
    float longueurCtx = 0;
    float hauteurCylindre = 0;
    // The tool file's bottom radius (TP_BRAD), as written.
    float rayonBas = 0;
    bool corpsQueue = false; // the body is the shank the cutting height closed
    int codeArrosage = 0;
    Section section = Section::Aucune;
    int jeuSection = 0;   // the set a material section fills
    bool sectionJeu1 = false; // the first set's own section was met
    QString ligne;        // the line being read, whole
    int numLigne = 0;     // its number in the file
    double n = 0;         // the number of a key's value, read whole
    ModuleGeneral::NombresLecture* nombres = nullptr;

    Cutter& c() { return Librairie().Cutters[outil]; }
    Tool& t() { return Librairie().Tools[assemblage]; }
    CutParam& jeu1() { return t().Param[1]; }
};

// The text after the first "=" of the line (a few keys take their number
// there rather than after the last one).
QStringView apresPremierEgal(const QString& ligne)
{
    const qsizetype egal = ligne.indexOf(QLatin1Char('='));
    return egal < 0 ? QStringView() : QStringView(ligne).mid(egal + 1);
}

void tailleCoupe(Lecture& l, double v)
{
    Cutter& c = l.c();
    if (c.CutEdgeLen != 0 && c.ShankDiam != c.Diameter && c.Profil.count() == 0) {
        // A cutting height over a cylinder already known: the shank above it
        // as a plain four-point body.
        c.TaperedShank = 1;
        const float r = c.ShankDiam / 2;
        const float h = c.TotalLen - c.CutEdgeLen;
        c.Profil.clear();
        for (const ProfilPoint& p : {ProfilPoint{0, 0, QStringLiteral("C"), {}, {}},
                                     ProfilPoint{r, 0, QStringLiteral("C"), {}, {}},
                                     ProfilPoint{r, h, QStringLiteral("C"), {}, {}},
                                     ProfilPoint{0, h, QStringLiteral("C"), {}, {}}})
            c.Profil.append(p);
        c.NbProfil = c.Profil.count();
        l.corpsQueue = true;
    }
    c.CutEdgeLen = float(v);
    if (v > c.Length) {
        c.Length = float(v);
        if (c.TotalLen == 0)
            c.TotalLen = float(v);
    }
    c.UseableLen = c.CutEdgeLen;
}

void porteOutil(Lecture& l, const QString& valeur)
{
    QString fichier;
    QString nom;
    if (valeur.contains(QLatin1String("tlx-fs://"))) {
        const QString relatif = Decode_Reference_Holder(valeur);
        fichier = relatif + QStringLiteral(".hld");
        nom = nomFichier(relatif);
    } else {
        fichier = valeur;
        nom = sansExtension(nomFichier(l.chemin));
    }
    if (!l.t().Ident.isEmpty())
        nom = l.t().Ident;
    Charger_Holder(fichier, l.hlx, nom, -1);
}

// A holder made from the radius the tool gives, in the stack's one place
// when the look-up found nothing to put there.
void porteOutilRayon(Lecture& l, double v)
{
    ToolListe& lib = Librairie();
    {
        const Tool& t = l.t();
        if (t.NbHolder != 1 || t.HolderList.count() < 1 || t.HolderList[1] != 0 || !arrondiNonNul(2 * v))
            return;
    }
    const float d = float(2 * v);
    Holder h;
    h.CpDn.Type = QStringLiteral("COMBI");
    h.CpDn.Name = QStringLiteral("WKZ-HOLDERRADIUS");
    h.CpDn.Diam = d;
    h.CpDn.MinDiam = 0;
    h.CpDn.MaxDiam = d;
    h.CpUp.Diam = d;
    h.Length = 2 * d;
    h.Ident = QStringLiteral("WKZ-HOLDERRADIUS D") + vb::CStr(d);
    const int i = lib.addHolder(h);
    l.t().HolderList[1] = i;
}

void type2D(Lecture& l, const QString& valeur)
{
    if (valeur == QLatin1String("71")) {
        typer(l.c(), 11);
        return;
    }
    static const QStringList acceptes{QStringLiteral("10"), QStringLiteral("20"), QStringLiteral("30"),
                                      QStringLiteral("40"), QStringLiteral("50"), QStringLiteral("60"),
                                      QStringLiteral("61"), QStringLiteral("70"), QStringLiteral("80"),
                                      QStringLiteral("81"), QStringLiteral("90")};
    if (!acceptes.contains(valeur))
        ModuleGeneral::Message_Statut(QStringLiteral("Type TUV_2D_TOOL_ID inconnu  Lecture  fichier Wkz   : ") + valeur);
}

// A maker's text: kept in its field (when it has one) and added to the
// cutter's remark; an empty text does nothing.
void fabricant(Lecture& l, const QString& texte, QString Cutter::*champ)
{
    if (texte.isEmpty())
        return;
    Cutter& c = l.c();
    if (champ)
        c.*champ = texte;
    ajouterRemarque(c.Remark, texte);
}

// ---- The keys ---------------------------------------------------------------------

// What a key does with its value (the text after the line's last "=");
// a number key finds its number, read whole, in Lecture::n.
using Effet = void (*)(Lecture&, const QString& valeur);

// What a key's value is: a Single (a radius: twice it must fit a Single), a
// 16- or 32-bit whole number (a feed in inches: 25.4 times it), or a text.
enum class Genre { Simple, Rayon, Entier, Long, Pouce, Texte };

struct Cle {
    const char* nom;
    Effet effet; // nullptr: a key WorkNC writes that the library has no use for
    Genre genre = Genre::Simple;
    bool premierEgal = false; // the number after the line's first "="
};

double v(const Lecture& l) { return l.n; }

const Cle Cles[] = {
    {"TP_BRAD",
     [](Lecture& l, const QString&) {
         l.rayonBas = float(v(l));
         if (l.c().Diameter == 0)
             l.c().Diameter = float(2 * v(l));
     },
     Genre::Rayon},
    {"TP_CRAD",
     [](Lecture& l, const QString&) {
         Cutter& c = l.c();
         const float r = float(v(l));
         c.CornerRad = r;
         if (c.NumType == 0)
             typer(c, r > 0 && r == c.Diameter / 2 ? 1 : 2);
         else if (c.NumType == 14)
             c.UpperRad = r;
     }},
    {"TP_CSHANKRAD",
     [](Lecture& l, const QString&) {
         Cutter& c = l.c();
         c.ShankDiam = float(2 * v(l));
         // The body made of the shank the cutter file drew is that shank:
         // it takes the diameter the tool file gives it (a tap's cutter
         // file draws its shank just under its cutting diameter).
         if (l.corpsQueue && c.Profil.count() == 4) {
             c.Profil[2].X = c.ShankDiam / 2;
             c.Profil[3].X = c.ShankDiam / 2;
         }
     },
     Genre::Rayon},
    {"TP_CCYLHEIGHT",
     [](Lecture& l, const QString&) {
         l.hauteurCylindre = float(v(l));
         if (l.c().TaperedShank == 0 && l.c().CutEdgeLen == 0)
             l.c().CutEdgeLen = l.hauteurCylindre;
     }},
    {"TP_CCUTHEIGHT", [](Lecture& l, const QString&) { tailleCoupe(l, v(l)); }},
    {"TP_CTAPERANGLE",
     [](Lecture& l, const QString&) {
         Cutter& c = l.c();
         if (c.PointAng == 0)
             c.PointAng = float(v(l));
         if (c.PointAng < 0)
             c.ChamferAng = float(-v(l));
     }},
    {"TP_CCTOOLLENGTH",
     [](Lecture& l, const QString&) {
         l.t().LengthOutPut = float(v(l));
         l.c().Length = float(v(l));
     }},
    {"TP_CPPNUM",
     [](Lecture& l, const QString&) {
         const int n = vb::CInt(v(l));
         l.c().Number = n;
         l.t().Number = n;
     },
     Genre::Entier},
    {"TP_FRCUT",
     [](Lecture& l, const QString&) {
         CutParam& p = l.jeu1();
         p.F1 = p.F3 = p.F4 = p.F5 = p.F6 = vb::CLng(v(l));
         p.Pc_F3 = p.Pc_F4 = p.Pc_F5 = p.Pc_F6 = 1;
     },
     Genre::Long},
    {"TP_FRCUT_MM", [](Lecture& l, const QString&) { l.jeu1().F1 = vb::CLng(v(l)); }, Genre::Long},
    {"TP_FRCUT_IN", [](Lecture& l, const QString&) { l.jeu1().F1 = vb::CLng(v(l) * 25.4); }, Genre::Pouce},
    {"TP_FRAPPROACH",
     [](Lecture& l, const QString&) {
         CutParam& p = l.jeu1();
         p.F2 = vb::CLng(v(l));
         if (p.F1 >= 1)
             p.Pc_F2 = float(double(p.F2) / p.F1);
     },
     Genre::Long},
    {"TP_FRAPPROACH_MM", [](Lecture& l, const QString&) { l.jeu1().F2 = vb::CLng(v(l)); }, Genre::Long},
    {"TP_FRAPPROACH_IN", [](Lecture& l, const QString&) { l.jeu1().F2 = vb::CLng(v(l) * 25.4); }, Genre::Pouce},
    {"TP_SPINDLE", [](Lecture& l, const QString&) { l.jeu1().S = vb::CLng(v(l)); }, Genre::Long},
    {"TP_STEP", [](Lecture& l, const QString&) { l.jeu1().AE = float(v(l)); }},
    {"TP_DZSTEP", [](Lecture& l, const QString&) { l.jeu1().AP = float(v(l)); }},
    {"TP_CTADVANCEPERTOOTH", [](Lecture& l, const QString&) { l.jeu1().Fz = float(v(l)); }},
    {"TP_CTCUTTINGSPEED", [](Lecture& l, const QString&) { l.jeu1().Vc = float(v(l)); }},
    {"TP_AUTOSTEPOVER", [](Lecture& l, const QString&) { l.jeu1().AutoStep = vb::CInt(v(l)); }, Genre::Entier},
    {"TP_COOLANTCODE", [](Lecture& l, const QString&) { l.codeArrosage = vb::CInt(v(l)); }, Genre::Entier},
    {"TP_LIRAMP", [](Lecture& l, const QString&) { l.c().PlungeAng = float(v(l)); }},
    {"TP_CTNUMBEROFTEETH", [](Lecture& l, const QString&) { l.c().EdgeNr = vb::CInt(v(l)); }, Genre::Entier},
    {"TP_CNUMBEROFTEETH", [](Lecture& l, const QString&) { l.c().EdgeNr = vb::CInt(v(l)); }, Genre::Entier},
    {"TP_CDESC",
     [](Lecture& l, const QString& x) {
         Cutter& c = l.c();
         (c.Ident.isEmpty() ? c.Ident : c.Remark) = x;
     },
     Genre::Texte},
    {"TP_COMMENT",
     [](Lecture& l, const QString& x) {
         if (!x.isEmpty() && l.t().Remark.isEmpty())
             l.t().Remark = x;
     },
     Genre::Texte},
    {"TP_CUTTER_ID", [](Lecture& l, const QString& x) { l.t().IDN = x; }, Genre::Texte},
    {"TP_CCHOLDERNAME", porteOutil, Genre::Texte},
    {"TP_CCHOLDERRADIUS", [](Lecture& l, const QString&) { porteOutilRayon(l, v(l)); }, Genre::Rayon},
    {"TP_TAP_PITCH", [](Lecture& l, const QString&) { l.c().Pitch = float(v(l)); }},
    {"TP_CUTTER_MAX_TAP_DEPTH", [](Lecture& l, const QString&) { l.c().UseableLen = float(v(l)); }},
    {"TP_CUTTER_MIN_DIAMETER", [](Lecture& l, const QString&) { l.c().DiamL = float(v(l)); }},
    {"TP_CUTTER_MAX_DIAMETER", [](Lecture& l, const QString&) { l.c().DiamH = float(v(l)); }},
    {"TUV_2D_TOOL_ID", type2D, Genre::Texte},
    {"TP_CCTYPE", [](Lecture& l, const QString&) { l.t().ColChk_Type = vb::CInt(v(l)); }, Genre::Entier, true},
    {"TP_CCSTOCK", [](Lecture& l, const QString&) { l.t().ColChk_Holder = float(v(l)); }, Genre::Simple, true},
    {"TP_CCPRECISION", [](Lecture& l, const QString&) { l.t().ColChk_Holder = float(v(l)); }, Genre::Simple, true},
    {"TP_COLCHK_SPINDLE_CLEARANCE",
     [](Lecture& l, const QString&) { l.t().ColChk_Spindle = float(v(l)); }, Genre::Simple, true},
    {"TP_COLCHK_EXTENSION_CLEARANCE",
     [](Lecture& l, const QString&) { l.t().ColChk_Extension = float(v(l)); }, Genre::Simple, true},
    {"TP_CCOVERLAP", [](Lecture& l, const QString&) { l.t().ColChk_Overlap = float(v(l)); }, Genre::Simple, true},
    {"MANUF_COMPANY", [](Lecture& l, const QString& x) { fabricant(l, x, &Cutter::Fabricant); }, Genre::Texte},
    {"MANUF_CODE", [](Lecture& l, const QString& x) { fabricant(l, x, &Cutter::REF_Fabricant); }, Genre::Texte},
    {"MANUF_IDENT", [](Lecture& l, const QString& x) { fabricant(l, x, &Cutter::IDN); }, Genre::Texte},
    {"MANUF_APPLICATION", [](Lecture& l, const QString& x) { fabricant(l, x, nullptr); }, Genre::Texte},
    // Written by WorkNC, of no use here.
    {"TP_CSHAPE", nullptr}, {"TP_RCSHAPE", nullptr}, {"TP_AUTOFLAGS", nullptr}, {"TP_HSMSRFSMTHRAD", nullptr},
    {"TP_TOLTYPE", nullptr}, {"TP_FRRAPID", nullptr}, {"TP_FRRAPID_MM", nullptr}, {"TP_CCREFRADIUS", nullptr},
    {"TP_STOCK", nullptr}, {"TP_TOL", nullptr}, {"TP_ZSTEPTYPE", nullptr}, {"TP_APPROACH", nullptr},
    {"TP_RETRACT", nullptr}, {"TP_LITYPE", nullptr}, {"TP_LIRAD", nullptr}, {"TP_STEPTYPE", nullptr},
    {"TP_CSIDE", nullptr}, {"TP_FWDSTEP", nullptr}, {"TP_CCLEARANCE", nullptr}, {"TP_COOLANTTYPE", nullptr},
    {"TP_AUTOPKTW", nullptr}, {"TP_AUTOFEEDRATE", nullptr}, {"TP_VARZSTEPS", nullptr}, {"TP_AUTOZSTEP", nullptr},
    {"TP_CMAXMACHTIME", nullptr}, {"TP_AUTOSPINDLESPEED", nullptr}, {"TP_HTRMAXCUSPHEIGHT", nullptr},
    {"TP_AUTOMAXCUSPHEIGHT", nullptr}, {"TP_SCDEPTHOFCUT", nullptr}, {"MANUF_NUMB_CUTTING_EDGES", nullptr},
    {"MANUF_FEED_PER_TOOTH", nullptr}, {"MANUF_DEPTHOFCUT", nullptr}, {"MANUF_CUTTING_SPEED", nullptr},
    {"MANUF_SELECTED_MACHINABILITY_GROUP", nullptr}, {"TP_BORE_CYCLE", nullptr}, {"TP_TAP_DWELL_TIME", nullptr},
    {"TP_2DF_PP_1", nullptr}, {"TP_2DF_PP_2", nullptr}, {"TP_2DF_PP_3", nullptr}, {"TP_2DF_PP_4", nullptr},
    {"TP_THROUGH_HOLE_DRILL_EXTENSION", nullptr}, {"TP_CUTTER_PRECHAMFER_WIDTH", nullptr},
    {"TP_BOREDEPTH", nullptr}, {"TP_PREDRILL_DIAMETER", nullptr}, {"TP_THROUGH_HOLE_REAM_EXTENSION", nullptr},
    {"TP_PECKDISTANCE", nullptr}, {"TP_CENTERING_MAX_DIAMETER", nullptr}, {"TP_CENTERING_PERCENT", nullptr},
    {"TP_LATERALSTEP", nullptr}, {"TP_2D_CUTTER_TYPE", nullptr},
};

// The number of a key's value, read whole, into l.n: an empty value is 0 (as
// it always was); a text that is not wholly a number, or that the key's field
// cannot hold, is noted with its line and the key is not applied.
bool nombreCle(Lecture& l, const Cle& k, const QString& valeur)
{
    const QStringView texte = k.premierEgal ? apresPremierEgal(l.ligne) : QStringView(valeur);
    l.n = 0;
    Fonction::Nombre_Lu lu = Fonction::Lire_Nombre_Entier(texte);
    if (lu.etat == Fonction::Nombre_Lu::Vide)
        return true;
    if (lu.ok()) {
        const double x = lu.valeur;
        bool tient = true;
        switch (k.genre) {
        case Genre::Simple: tient = std::isfinite(float(x)); break;
        case Genre::Rayon: tient = std::isfinite(float(2 * x)); break;
        case Genre::Entier: tient = std::nearbyint(x) >= -32768 && std::nearbyint(x) <= 32767; break;
        case Genre::Long: tient = std::nearbyint(x) >= -2147483648.0 && std::nearbyint(x) <= 2147483647.0; break;
        case Genre::Pouce:
            tient = std::nearbyint(x * 25.4) >= -2147483648.0 && std::nearbyint(x * 25.4) <= 2147483647.0;
            break;
        case Genre::Texte: break;
        }
        if (tient) {
            l.n = x;
            // A fraction in a whole-number field keeps the number it has always
            // become (halves to even) and is named with it; an inch feed's
            // fraction comes from its conversion, not from the file.
            if ((k.genre == Genre::Entier || k.genre == Genre::Long) && std::nearbyint(x) != x)
                l.nombres->arrondir(texte, std::nearbyint(x), l.numLigne, QString::fromLatin1(k.nom));
            return true;
        }
        lu.etat = Fonction::Nombre_Lu::Hors_Limites;
    }
    l.nombres->refuser(lu, l.numLigne, QString::fromLatin1(k.nom), texte.toString());
    return false;
}

const Cle* cle(const QString& nom)
{
    const QByteArray n = nom.toLatin1();
    for (const Cle& k : Cles)
        if (n == k.nom)
            return &k;
    return nullptr;
}

// A line that is no key: a section header, or a line of the section open.
void ligneHorsCle(Lecture& l, const QString& cleLigne)
{
    const QString& ligne = l.ligne;
    const qsizetype ouvre = ligne.indexOf(QLatin1Char('['));
    const qsizetype ferme = ligne.lastIndexOf(QLatin1Char(']'));
    if (ouvre >= 0 && ligne.contains(QLatin1Char(']'))) {
        const QString nom = ferme > ouvre ? ligne.mid(ouvre + 1, ferme - ouvre - 1) : QString();
        const QString haut = nom.toUpper();
        if (haut == QLatin1String("SETTINGS")) {
            l.section = Section::Settings;
        } else if (haut == QLatin1String("PRODB")) {
            l.section = Section::Prodb;
        } else {
            l.section = Section::Matiere;
            Tool& t = l.t();
            // The section of the material selected (its name, or its name, a
            // "/" and the machining) is the first set's own, whose cutting
            // data are the tool file's keys: it fills that set, once, and
            // gives its machining, rather than making a second set of that
            // material.
            if (!l.sectionJeu1 && t.Param.count() >= 1 && !t.Param[1].WorkMat.isEmpty()) {
                CutParam& jeu1 = t.Param[1];
                const QString choisie = jeu1.WorkMat + QLatin1Char('/');
                if (nom == jeu1.WorkMat || (nom.startsWith(choisie) && nom.size() > choisie.size())) {
                    if (nom != jeu1.WorkMat)
                        jeu1.TypeOfApplication = nom.mid(choisie.size());
                    l.sectionJeu1 = true;
                    l.jeuSection = 1;
                    return;
                }
            }
            CutParam p;
            p.WorkMat = nom;
            l.jeuSection = t.Param.append(p);
            t.NbCutPara = t.Param.count();
        }
        return;
    }
    const qsizetype egal = ligne.indexOf(QLatin1Char('='));
    switch (l.section) {
    case Section::Aucune:
        if (ligne.toUpper().contains(QLatin1String("TUV_")))
            ModuleGeneral::Message_Statut(QStringLiteral("Mot clé utilisateur Lecture fichier Wkz : ") + cleLigne);
        else
            ModuleGeneral::Message_Statut(QStringLiteral("Mot clé inconnu  Lecture  fichier Wkz   : ") + cleLigne);
        break;
    case Section::Settings:
        if (ligne.toUpper().contains(QLatin1String("SELECTEDMATERIAL=")))
            l.jeu1().WorkMat = ligne.mid(egal + 1);
        break;
    case Section::Prodb:
        break;
    case Section::Matiere: {
        const QString nom = egal < 0 ? ligne : ligne.left(egal);
        const QString haut = nom.trimmed().toUpper();
        static const QStringList connus{QStringLiteral("CUTTINGSPEED"), QStringLiteral("DEPTHOFCUT"),
                                        QStringLiteral("WIDTHOFCUT"), QStringLiteral("ADVANCEPERTOOTH")};
        float x = 0;
        if (connus.contains(haut) && !apresPremierEgal(ligne).trimmed().isEmpty() &&
            !l.nombres->simple(apresPremierEgal(ligne), x, l.numLigne, nom.trimmed()))
            break;
        CutParam& p = l.t().Param[l.jeuSection];
        if (haut == QLatin1String("CUTTINGSPEED"))
            p.Vc = x;
        else if (haut == QLatin1String("DEPTHOFCUT"))
            p.AP = x;
        else if (haut == QLatin1String("WIDTHOFCUT"))
            p.AE = x;
        else if (haut == QLatin1String("ADVANCEPERTOOTH"))
            p.Fz = x;
        else
            ModuleGeneral::Message_Statut(QStringLiteral("Mot clé Matière Lecture fichier wkz ") + nom);
        break;
    }
    }
}

// ---- Once the lines are read ------------------------------------------------------

void completerOutil(Lecture& l)
{
    Cutter& c = l.c();
    if (c.UseableLen == 0)
        c.UseableLen = c.CutEdgeLen != 0 ? c.CutEdgeLen : c.Length;
    if (c.CutEdgeLen == 0)
        c.CutEdgeLen = c.UseableLen != 0 ? c.UseableLen : c.Length;
    if (c.NumType == 6) {
        if (c.Diameter == 0)
            c.Diameter = c.ShankDiam;
        if (c.Diameter > 0 && c.PointAng == 0)
            c.PointAng = float(std::atan(c.CutEdgeLen / (c.Diameter / 2.0)) * Fonction::RadToDeg);
    } else if (c.NumType == 2 && float(c.Diameter * 0.5) == c.CornerRad) {
        typer(c, 1);
    }
    if (c.Length == 0 && arrondiNonNul(c.TotalLen))
        c.Length = c.TotalLen;
}

void completerAssemblage(Lecture& l)
{
    ToolListe& lib = Librairie();
    const Cutter& c = l.c();
    Tool& t = l.t();
    if (t.LengthOutPut == 0)
        t.LengthOutPut = c.Length;
    float porte = 0;
    if (t.NbHolder == 1)
        porte = lib.Holders.get(t.HolderList.get(1)).Length;
    else if (t.NbHolder > 1)
        porte = t.LengthToolHolder;
    t.Length = t.LengthOutPut + porte;
    t.CutMat = settings().Matiere_Outil_Defaut;
    t.UseableLen = c.UseableLen;
    if (t.LengthToolHolder == 0)
        t.LengthToolHolder = t.Length - t.LengthOutPut;
    if (c.Length > t.LengthOutPut) {
        t.LengthOutPut = c.Length;
        t.Length = t.LengthOutPut + t.LengthToolHolder;
    }
}

void completerPile(Lecture& l)
{
    ToolListe& lib = Librairie();
    const Tool& t = l.t();
    const int n = qMin(t.NbHolder, t.HolderList.count());
    if (n < 1)
        return;
    const float queue = l.c().ShankDiam;
    Holder& premier = lib.Holders[t.HolderList[1]];
    if (queue > premier.CpDn.MaxDiam) {
        premier.CpDn.MaxDiam = queue;
        premier.CpDn.Diam = queue;
    }
    if (n >= 2 && lib.Holders[t.HolderList[n]].Type != QLatin1String("SPINDLE")) {
        for (int i = 1; i <= n; ++i) {
            Holder& h = lib.Holders[t.HolderList[i]];
            h.NumTyp = i == 1 ? 3 : i == n ? 1 : 2;
            h.Type = QLatin1String(i == 1 ? "TOOLHOLDER" : i == n ? "BASICHOLDER" : "INTERHOLDER");
        }
    }
    for (int i = 2; i <= n; ++i) {
        Holder& dessus = lib.Holders[t.HolderList[i]];
        if (dessus.CpDn.Name.isEmpty()) {
            dessus.CpDn.Type = QStringLiteral("FORM");
            dessus.CpDn.Name = QStringLiteral("WNC-Link");
        }
        Holder& dessous = lib.Holders[t.HolderList[i - 1]];
        if (dessous.CpUp.Name.isEmpty()) {
            dessous.CpUp.Type = QStringLiteral("FORM");
            dessous.CpUp.Name = QStringLiteral("WNC-Link");
        }
    }
    for (int i = 1; i <= n; ++i)
        lib.Holders[t.HolderList[i]].AssemblyOnly = 1;
}

void finirOutil(Lecture& l)
{
    Cutter& c = l.c();
    if (c.NumType == 0)
        typer(c, c.CornerRad != 0 && std::fabs(c.CornerRad - c.Diameter / 2.0) < 0.01 ? 1 : 2);
    if (c.Ident.isEmpty())
        c.Ident = Nom_Outil_Defaut(c, false);
    if (c.CutEdgeLen > c.Length) {
        c.Length = c.CutEdgeLen;
        if (c.TotalLen == 0)
            c.TotalLen = c.CutEdgeLen;
    } else if (c.TotalLen == 0) {
        c.TotalLen = c.Length;
    }
    if (c.EdgeNr == 0)
        c.EdgeNr = c.Diameter > 32 ? 4 : 2;
    if (c.ShankDiam == 0)
        c.ShankDiam = c.Diameter;
    // A cutter the files give no length at all has no point to draw: a
    // cutting length made up for it would come back as its length in the
    // next export.
    if (c.Profil.count() == 0 && arrondiNonNul(c.PointAng) && (c.CutEdgeLen != 0 || arrondiNonNul(c.Length))) {
        if (c.CutEdgeLen == 0) {
            c.CutEdgeLen = c.Diameter / 2;
            Profil_Cone_WKZ(c, 0);
        } else if (l.hauteurCylindre != 0) {
            Profil_Cone_WKZ(c, l.hauteurCylindre);
        }
    }
    if (c.Profil.count() == 3 && arrondiNonNul(c.PointAng)) {
        const double tangente = std::tan(c.PointAng * Fonction::DegToRad);
        if (tangente == 0)
            vb::Raise(vb::DivisionByZero);
        Profil_Queue_Conique(c, c.Diameter / 2, c.PointAng, c.Length, c.ShankDiam / 2,
                             float(c.Length - ((c.ShankDiam - c.Diameter) / 2.0 / tangente + c.CutEdgeLen)));
    }
    if (c.CutEdgeLen == 0)
        c.CutEdgeLen = c.UseableLen;
    c.RotDir = QStringLiteral("R");
    if (c.PlungeAng == 0)
        c.PlungeAng = 90;
    if (c.NumType == 26) {
        c.Diameter = c.ShankDiam;
        c.PointAng *= 2;
        c.CutEdgeLen = l.longueurCtx;
        // Its diameter is the one at the top of its cut: the taper widens
        // from the bottom (the ball, or the flat the tool file's bottom
        // radius gives when wider) over the cutting length above the
        // corner. The shank is no measure of it: a tapered mill's shank is
        // mostly wider, and may be narrower.
        const double demi = double(c.PointAng) / 2;
        if (demi > 0 && demi < 90 && c.CutEdgeLen > c.CornerRad && c.CornerRad > 0) {
            const double bas = l.rayonBas > c.CornerRad + 1e-4f ? 2.0 * l.rayonBas : 2.0 * c.CornerRad;
            if (bas > 2.0 * c.CornerRad)
                c.PointDiam = float(bas);
            c.Diameter = float(2 * std::tan(demi * Fonction::DegToRad) * (c.CutEdgeLen - c.CornerRad) + bas);
        }
    }
}

void nommerAssemblage(Lecture& l)
{
    const Cutter& c = l.c();
    Tool& t = l.t();
    if (!c.Ident.isEmpty()) {
        if (t.Ident.isEmpty())
            t.Ident = c.Ident;
    } else {
        t.Ident = QStringLiteral("T") + vb::Format(double(c.Number), QStringLiteral("00")) + QLatin1Char(' ') +
                  c.Ident + QLatin1Char('-') + vb::Format(double(t.LengthOutPut), QStringLiteral("000"));
    }
    if (t.NumType == 0)
        t.NumType = c.NumType;
}

// While a folder import runs, the names of the assemblies read so far, each
// with its positions in ascending order, so that a folder of n tools does
// not compare each name with every earlier one. Only the readers change the
// library then, and they name only the assembly they build (the last ones);
// a library that shrank below what was listed, or whose last listed
// assembly has another name, is listed again, and each position found is
// checked against the name before it is used.
struct NomsAssemblages {
    int niveau = 0;
    int listes = 0; // assemblies 1..listes are in `positions`
    QString dernierNom;
    QHash<QString, QList<int>> positions;
    void vider()
    {
        listes = 0;
        dernierNom.clear();
        positions.clear();
    }
};
NomsAssemblages& nomsAssemblages()
{
    static NomsAssemblages n;
    return n;
}

// The assemblies before `fin` named `nom`, in ascending order.
QList<int> memeNom(const QString& nom, int fin)
{
    const ToolListe& lib = Librairie();
    QList<int> trouves;
    NomsAssemblages& n = nomsAssemblages();
    if (n.niveau == 0) {
        for (int i = 1; i < fin; ++i)
            if (lib.Tools[i].Ident == nom)
                trouves.append(i);
        return trouves;
    }
    if (n.listes >= fin || n.listes > lib.Tools.count() ||
        (n.listes > 0 && lib.Tools[n.listes].Ident != n.dernierNom))
        n.vider();
    for (int i = n.listes + 1; i < fin; ++i)
        n.positions[lib.Tools[i].Ident].append(i);
    if (fin - 1 > n.listes) {
        n.listes = fin - 1;
        n.dernierNom = lib.Tools[n.listes].Ident;
    }
    for (const int i : n.positions.value(nom))
        if (i < fin && lib.Tools[i].Ident == nom)
            trouves.append(i);
    return trouves;
}

// An earlier assembly of the same name takes the new set 1 (and its cutter
// all of that assembly's sets). Without AllOccurence the first one does and
// nothing this file appended stays.
void fusionnerMemeNom(Lecture& l, const model::ComptesLibrairie& avant)
{
    ToolListe& lib = Librairie();
    const QString nom = l.t().Ident;
    const CutParam jeu = l.jeu1();
    const bool toutes = settings().AllOccurence;
    for (const int i : memeNom(nom, l.assemblage)) {
        Tool& autre = lib.Tools[i];
        autre.Param.append(jeu);
        autre.NbCutPara = autre.Param.count();
        if (lib.Cutters.valid(autre.CutterIndex)) {
            Cutter& c = lib.Cutters[autre.CutterIndex];
            c.Param = autre.Param;
            c.NbCutPara = c.Param.count();
        }
        if (!toutes) {
            model::Revenir_Aux_Comptes(avant);
            return;
        }
    }
}

// The stack's empty place (a holder library that gave nothing) is only
// there for the holder from a radius; it never stays.
void oterPlaceVide(Lecture& l)
{
    ToolListe& lib = Librairie();
    if (!lib.Tools.valid(l.assemblage))
        return;
    Tool& t = lib.Tools[l.assemblage];
    VBArray<int> pile;
    for (int i = 1; i <= qMin(t.NbHolder, t.HolderList.count()); ++i)
        if (t.HolderList[i] != 0)
            pile.append(t.HolderList[i]);
    t.HolderList = pile;
    t.NbHolder = pile.count();
}

} // namespace

void Memoriser_Noms_Assemblages(bool actif)
{
    NomsAssemblages& n = nomsAssemblages();
    if (actif) {
        if (n.niveau++ == 0)
            n.vider();
    } else if (n.niveau > 0 && --n.niveau == 0) {
        n.vider();
    }
}

QString Cle_Valeur_WKZ(const QString& ligne, QString& valeur)
{
    const qsizetype dernier = ligne.lastIndexOf(QLatin1Char('='));
    valeur = dernier < 0 ? QString() : ligne.mid(dernier + 1);
    const qsizetype et = ligne.indexOf(QLatin1Char('&'));
    if (et >= 0) {
        const qsizetype egal = ligne.indexOf(QLatin1Char('='), et + 1);
        return (egal < 0 ? ligne.mid(et + 1) : ligne.mid(et + 1, egal - et - 1)).trimmed();
    }
    const qsizetype egal = ligne.indexOf(QLatin1Char('='));
    return (egal < 0 ? ligne : ligne.left(egal)).trimmed();
}

QString Decode_Reference_Holder(const QString& reference)
{
    const qsizetype debut = reference.indexOf(PrefixeReference);
    if (debut < 0)
        return {};
    QString t = reference.mid(debut + PrefixeReference.size());
    // "%C3%hh": the character of code hh + 64 (how the references write
    // the letters 128 to 255).
    const QString marque = QStringLiteral("%C3%");
    qsizetype i = 0;
    while ((i = t.indexOf(marque, i, Qt::CaseInsensitive)) >= 0) {
        bool ok = false;
        const int hh = i + 6 <= t.size() ? t.mid(i + 4, 2).toInt(&ok, 16) : 0;
        if (!ok || hh + 64 > 255) {
            i += marque.size();
            continue;
        }
        const char octet = char(hh + 64);
        t.replace(i, 6, Cp1252::decode(&octet, 1));
        ++i;
    }
    t.replace(QLatin1Char('/'), QLatin1Char('\\'));
    t.replace(QStringLiteral("%20"), QStringLiteral(" "));
    return t;
}

QString Niveau_Dossier(const QString& chemin, const QString& racine, int niveau)
{
    if (niveau <= 0)
        return {};
    QString c = chemin;
    QString r = racine;
    c.replace(QLatin1Char('\\'), QLatin1Char('/'));
    r.replace(QLatin1Char('\\'), QLatin1Char('/'));
    QString reste = !r.isEmpty() && c.startsWith(r) ? chemin.mid(r.size()) : chemin;
    for (int k = 1; k < niveau; ++k) {
        qsizetype s = -1;
        for (qsizetype i = 0; i < reste.size() && s < 0; ++i)
            if (separateur(reste[i]))
                s = i;
        if (s < 0)
            break; // the file itself
        reste = reste.mid(s + 1);
    }
    for (qsizetype i = 0; i < reste.size(); ++i)
        if (separateur(reste[i]))
            return reste.left(i);
    return reste;
}

QString Nom_Outil_Defaut(const Cutter& outil, bool avecNumero)
{
    const QString prefixe =
        avecNumero ? QStringLiteral("T") + vb::Format(double(outil.Number), QStringLiteral("00")) + QStringLiteral("  ")
                   : QString();
    if (outil.NumType == 0)
        return prefixe + QStringLiteral("Emplacement Vide");
    if (!outil.Ident.isEmpty())
        return prefixe + outil.Ident;
    const QString d = vb::Format(double(outil.Diameter), outil.Diameter >= 1 ? QStringLiteral("00") : QStringLiteral("0.0"));
    const QString angle = vb::CStr(outil.PointAng);
    switch (outil.NumType) {
    case 1: return prefixe + QStringLiteral("FB") + d;
    case 2:
        return outil.CornerRad < 0.01f ? prefixe + QStringLiteral("FP") + d
                                       : prefixe + QStringLiteral("FT") + d + QStringLiteral("R") + vb::CStr(outil.CornerRad);
    case 3: return prefixe + QStringLiteral("FCO") + d + QStringLiteral("A") + angle;
    case 4: return prefixe + QStringLiteral("FF") + d;
    case 5: return prefixe + QStringLiteral("FC") + d + QStringLiteral("A") + angle;
    case 6: return prefixe + QStringLiteral("PC") + d + QStringLiteral("A") + angle;
    case 7:
    case 8: return prefixe + QStringLiteral("FH") + d + QStringLiteral("A") + angle;
    case 9: return prefixe + QStringLiteral("T") + d + QStringLiteral(" P") + vb::CStr(outil.Pitch);
    case 10: return prefixe + QStringLiteral("AL") + d;
    case 11: return prefixe + QStringLiteral("BA") + d;
    default: return prefixe;
    }
}

void Arrosage_Depuis_WNC(CutParam& jeu, int code)
{
    switch (code) {
    case 0:
    case -1: jeu.Lub = 0; break;
    case 1: jeu.Lub = 5; break;
    case 2: jeu.Lub = 4; break;
    case 3: jeu.Lub = 2; break;
    case 4: jeu.Lub = 6; break;
    default: jeu.Lub = code; break;
    }
}

void Completer_Conditions_WKZ(Tool& assemblage, float diametre, int& dents, int codeArrosage)
{
    if (dents == 0)
        dents = 1;
    const double z = dents;
    const double D = diametre;
    const double pi = Fonction::Pi;
    const Settings& r = settings();
    for (CutParam& p : assemblage.Param) {
        // An overflow leaves that value as it was and the next step runs.
        if (p.ToolMat.isEmpty())
            p.ToolMat = r.Matiere_Outil_Defaut;
        if (p.WorkMat.isEmpty())
            p.WorkMat = r.Matiere_Coupe_Defaut;
        vb::ResumeNext([&] {
            if (p.S == 0 && D > 0)
                p.S = vb::CLng(1000.0 * p.Vc / (pi * D));
        });
        vb::ResumeNext([&] {
            if (p.F1 == 0)
                p.F1 = vb::CLng(double(p.Fz) * z * p.S);
        });
        if (p.Fz == 0 && p.S > 0)
            p.Fz = float(p.F1 / (double(p.S) * z));
        if (p.Vc == 0)
            p.Vc = float(p.S * pi * D / 1000.0);
        if (p.Pc_F2 == 0 && p.F1 > 0)
            p.Pc_F2 = float(double(p.F2) / p.F1);
        if (p.F1 > 0) {
            for (int n = 2; n <= 6; ++n)
                if (p.Fn(n) == 0)
                    p.Fn(n) = p.F1;
            for (int n = 3; n <= 6; ++n)
                if (p.Pc_Fn(n) == 0)
                    p.Pc_Fn(n) = float(double(p.Fn(n)) / p.F1);
        }
        if (p.Lub == 0)
            Arrosage_Depuis_WNC(p, codeArrosage);
    }
}

void Profil_Cone_WKZ(Cutter& outil, float hauteurCylindre)
{
    const double tangente = std::tan(outil.PointAng * Fonction::DegToRad);
    if (tangente == 0 || !std::isfinite(tangente))
        vb::Raise(vb::DivisionByZero);
    const double D = outil.Diameter;
    const double Ds = outil.ShankDiam;
    const double Lc = outil.CutEdgeLen;
    const double Lt = outil.TotalLen;
    const double c = hauteurCylindre;
    const double k = D / 2 + (Ds - D) / 2 / tangente;
    std::vector<std::pair<double, double>> points{{0, 0}, {D / 2, 0}};
    if (c > 0) {
        points.push_back({D / 2, c - Lc});
        points.push_back({Ds / 2, c - Lc + k});
    } else {
        points.push_back({Ds / 2, k});
    }
    points.push_back({Ds / 2, Lt - Lc});
    points.push_back({0, Lt - Lc});
    outil.TaperedShank = 1;
    outil.Profil.clear();
    for (const auto& p : points)
        outil.Profil.append(ProfilPoint{float(p.first), float(p.second), QStringLiteral("C"), {}, {}});
    outil.NbProfil = outil.Profil.count();
}

int Lecture_WKZ(const QString& chemin, bool hlx, const QString& racine, const QString& unite)
{
    Lecture_Import_WNC(Chemin_Import_WNC());
    QByteArray octets;
    if (chemin.isEmpty() || !QFileInfo(chemin).isFile() || !textlines::readFile(chemin, octets))
        return 1;

    ToolListe& lib = Librairie();
    const Settings& reglages = settings();
    const CompteRendu::Avant debut = CompteRendu::Noter();
    const model::ComptesLibrairie avant = model::Noter_Comptes();
    Lecture l;
    l.chemin = chemin;
    l.hlx = hlx;
    ModuleGeneral::NombresLecture nombres(chemin);
    l.nombres = &nombres;
    int reconnues = 0; // the lines of a known key
    textlines::LineReader lignes(octets);
    try {
        // Machine, material and operation from the folder levels.
        QString machine = Niveau_Dossier(chemin, racine, reglages.Niveau_Machine_Wkz);
        QString matiere = Niveau_Dossier(chemin, racine, reglages.Niveau_Matiere_Wkz);
        QString operation = Niveau_Dossier(chemin, racine, reglages.Niveau_Operation_Wkz);
        const QString fichier = nomFichier(chemin);
        if (operation == fichier)
            operation = reglages.Methode_Utilisation_Defaut;
        if (machine == matiere && matiere == operation) {
            machine.clear();
            matiere.clear();
            operation.clear();
        }

        // The cutter, from the ".ctx" of the same name when there is one.
        Cutter c;
        c.OriginalFile = chemin;
        c.AssemblyOnly = 1;
        c.Unit = unite;
        const qsizetype point = chemin.lastIndexOf(QLatin1Char('.'));
        const QString ctx =
            Fichier_Existant((point > dernierSeparateur(chemin) ? chemin.left(point) : chemin) + QStringLiteral(".ctx"));
        if (!ctx.isEmpty() && QFileInfo(ctx).isFile()) {
            // A cutter file cut short (told with its line) leaves the tool out.
            if (Lecture_CTX(ctx, c) == -1 && CompteRendu::Coupe() && CompteRendu::FichierCoupe() == ctx) {
                nombres.conclure(false);
                return 0;
            }
            l.nomCtx = c.Ident;
            l.longueurCtx = c.CutEdgeLen;
        }
        l.outil = lib.addCutter(c);

        Tool t;
        t.OriginalFile = chemin;
        t.Ident = !l.nomCtx.isEmpty() ? l.nomCtx : sansExtension(fichier);
        t.Remark = avantPremierPoint(fichier);
        t.Unit = unite;
        t.CutterIndex = l.outil;
        if (!DossierRacineWnc().isEmpty())
            model::DossierImport() = DossierRacineWnc();
        t.OrigineFolder = ModuleFolder::Folder_Depuis_Repertoire(chemin.left(qMax<qsizetype>(0, dernierSeparateur(chemin))));
        CutParam jeu;
        if (!machine.isEmpty())
            jeu.WorkGroup = machine;
        if (!matiere.isEmpty())
            jeu.WorkMat = matiere;
        if (!operation.isEmpty())
            jeu.TypeOfApplication = operation;
        else
            jeu.WorkMat = reglages.Matiere_Coupe_Defaut;
        jeu.ToolMat = reglages.Matiere_Outil_Defaut;
        t.Param.append(jeu);
        t.NbCutPara = 1;
        l.assemblage = lib.addTool(t);

        QByteArray brute;
        while (lignes.next(brute)) {
            // WorkNC ends every line: a last line without its end (or with
            // half of a CR LF) may be cut anywhere, in a number too, and the
            // tool is not taken whole.
            if (lignes.atEnd() && !octets.endsWith('\n') &&
                (!octets.endsWith('\r') || octets.contains("\r\n")) && !brute.trimmed().isEmpty()) {
                model::Revenir_Aux_Comptes(avant);
                CompteRendu::Restaurer(debut);
                CompteRendu::Couper(chemin, lignes.lineNumber());
                nombres.conclure(false);
                return 0;
            }
            QString ligne = Cp1252::decode(brute);
            AA_Module_Conversion::Nettoie_Ligne(ligne);
            if (ligne.isEmpty() || ligne[0] == QLatin1Char('#') || ligne[0] == QLatin1Char('-') ||
                ligne[0] == QLatin1Char('"'))
                continue;
            l.ligne = ligne;
            l.numLigne = lignes.lineNumber();
            QString valeur;
            const QString nom = Cle_Valeur_WKZ(ligne, valeur);
            if (const Cle* k = cle(nom)) {
                ++reconnues;
                if (k->effet && (k->genre == Genre::Texte || nombreCle(l, *k, valeur)))
                    k->effet(l, valeur);
            } else {
                ligneHorsCle(l, nom);
            }
        }
        oterPlaceVide(l);

        completerOutil(l);
        completerAssemblage(l);
        completerPile(l);
        finirOutil(l);
        {
            Cutter& outil = l.c();
            Completer_Conditions_WKZ(l.t(), outil.Diameter, outil.EdgeNr, l.codeArrosage);
            outil.Param.append(l.jeu1());
            outil.NbCutPara = outil.Param.count();
            outil.CutMat = reglages.Matiere_Outil_Defaut;
        }
        nommerAssemblage(l);
        fusionnerMemeNom(l, avant);
    } catch (const std::bad_alloc&) {
        // Out of memory: whoever started the read tells it and puts the library back.
        throw;
    } catch (const std::exception& e) {
        oterPlaceVide(l);
        const auto* erreur = dynamic_cast<const vb::RuntimeError*>(&e);
        const QString cause = erreur ? erreur->description() : QString::fromLocal8Bit(e.what());
        ModuleGeneral::Message_Statut(QStringLiteral("Erreur lecture fichier WKZ ") + chemin + QStringLiteral(" ligne ") +
                                      QString::number(lignes.lineNumber()) + QStringLiteral(" : ") + cause);
        CompteRendu::Noter_Cause(Ressource::MyLoadResString(21613).arg(QString::number(lignes.lineNumber()), cause));
        nombres.conclure(false);
        return 4;
    }
    // The tool is made before the lines are read: a file without one known
    // key is no tool file, and what was made for it goes.
    if (reconnues == 0) {
        CompteRendu::Restaurer(debut);
        CompteRendu::Signaler(chemin);
        return 0;
    }
    Conclure_Nombres(nombres);
    CompteRendu::Conclure(debut, chemin);
    return 0;
}

} // namespace LECTURE_WORKNC
