#include "formats/cam1/ecriture_worknc_wkz.h"

#include "core/cp1252.h"
#include "core/dossier_export.h"
#include "core/fonction_geometrie.h"
#include "core/fonction_texte.h"
#include "core/modulegeneral.h"
#include "core/ressource.h"
#include "core/settings.h"
#include "core/textlines.h"
#include "core/vb.h"
#include "formats/cam1/ecriture_worknc_ctx.h"
#include "formats/cam1/ecriture_worknc_export.h"
#include "formats/cam1/lecture_worknc_hld.h"
#include "formats/cam1/worknc_material_ini.h"
#include "geometry/aa_module_conversion_profils.h"
#include "libfiles/ecriture_xml_tallemo.h"
#include "model/aa_module_conversion_upkeep.h"

#include <QDir>
#include <QHash>
#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace ECRITURE_WORKNC {

namespace {

// ---- Lines -----------------------------------------------------------------------

// The standard key column; the few keys WorkNC writes at another one give
// their width in the tables.
constexpr int Colonne = 28;

QString prefixe(const QString& cle, int largeur)
{
    return cle.leftJustified(largeur, QLatin1Char(' ')) + QStringLiteral(":       &") + cle + QLatin1Char('=');
}

QString nombre(float v) { return vb::Format(v, QStringLiteral("####0.00000")); }
QString nombre(double v) { return vb::Format(v, QStringLiteral("####0.00000")); }
QString nombre(int v) { return vb::Format(double(v), QStringLiteral("####0.00000")); }

// A text kept on its own line.
QString uneLigne(QString t)
{
    t.replace(QLatin1Char('\r'), QLatin1Char(' '));
    t.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return t;
}

class Fichier {
public:
    void cle(const char* cle, const QString& valeur, int largeur = Colonne)
    {
        ligne(prefixe(QLatin1String(cle), largeur) + valeur);
    }
    void ligne(const QString& texte) { w.line(Cp1252::encode(texte)); }
    textlines::LineWriter w;
};

// ---- Type lines ------------------------------------------------------------------

// The value of a type line.
enum class Valeur {
    Fixe,              // the text of the line
    Rayon,             // Diameter / 2
    RayonCoin,         // CornerRad
    RayonEquiv,        // RadEquiv
    DemiAngle,         // PointAng / 2
    DemiQueue,         // ShankDiam / 2
    Pas,               // Pitch
    DiametreMax,       // DiamH
    DiametreMin,       // DiamL
    RayonPointeCone,   // PointDiam / 2 + CornerRad, 0.001 when both are 0
    RayonConiqueBoule, // CornerRad, 0.001 when it and PointDiam are 0
    AngleCone,         // the taper angle of a tapered body
    HauteurCylindre,   // the cylinder height of a tapered body
};
// When a type line is written.
enum class Quand { Toujours, Conique, NonConique, RayonsNonNuls };

struct LigneType {
    const char* cle;
    int largeur;
    Valeur valeur;
    const char* fixe;
    int versionMin;
    Quand quand;
};

constexpr LigneType L(const char* cle, Valeur v, int largeur = Colonne, int versionMin = 0, Quand q = Quand::Toujours)
{
    return {cle, largeur, v, nullptr, versionMin, q};
}
constexpr LigneType F(const char* cle, const char* fixe, int largeur = Colonne, int versionMin = 0,
                      Quand q = Quand::Toujours)
{
    return {cle, largeur, Valeur::Fixe, fixe, versionMin, q};
}

const LigneType Brad0001 = F("TP_BRAD", "0.00100", 29);
const LigneType Crad0 = F("TP_CRAD", "0.00000");
const LigneType Crad0_29 = F("TP_CRAD", "0.00000", 29);
const LigneType Ctaper0 = F("TP_CTAPERANGLE", "0.00000");
const LigneType Brad = L("TP_BRAD", Valeur::Rayon);
const LigneType Brad29 = L("TP_BRAD", Valeur::Rayon, 29);
const LigneType CradCoin = L("TP_CRAD", Valeur::RayonCoin);
const LigneType ShankRad = L("TP_CSHANKRAD", Valeur::DemiQueue);
const LigneType DemiAngle = L("TP_CTAPERANGLE", Valeur::DemiAngle);
const LigneType ConeAngle = L("TP_CTAPERANGLE", Valeur::AngleCone, Colonne, 0, Quand::Conique);
const LigneType ConeHauteur = L("TP_CCYLHEIGHT", Valeur::HauteurCylindre, Colonne, 0, Quand::Conique);
const LigneType Ctaper0Droit = F("TP_CTAPERANGLE", "0.00000", Colonne, 0, Quand::NonConique);

// Whether the ".ctx" is written, and whether its cutting profile is first
// generated from the type.
enum class Ctx {
    Aucun,
    Ecrit,
    Genere,
    EcritDesV1,
    GenereDesV1,
    Foret,       // generated when Diameter != ShankDiam or (v >= 3 with a body)
    Alesage,     // generated when v >= 3 without a body
    Filetage,    // generated when v >= 4 without a body
    Flanc,       // generated when CornerRad or UpperRad rounds to non-zero
    ForetPlaque, // generated when v >= 3 without a body and Diameter != ShankDiam
};

struct TypeWkz {
    std::vector<const char*> types;
    std::vector<LigneType> lignes;
    Ctx ctx;
};

const std::vector<TypeWkz>& typesWkz()
{
    static const std::vector<TypeWkz> t = {
        {{"ONLYHOLDER", ""}, {Brad0001}, Ctx::Aucun},
        {{"SPOTCUTTER"}, {Brad0001, L("TP_CTAPERANGLE", Valeur::DemiAngle, 29), L("TP_CSHANKRAD", Valeur::Rayon, 29)},
         Ctx::Ecrit},
        {{"CENTERCUTTER"},
         {Brad0001, L("TP_CTAPERANGLE", Valeur::DemiAngle, 29), L("TP_CSHANKRAD", Valeur::Rayon, 29)},
         Ctx::Genere},
        {{"TWISTCUTTER"}, {DemiAngle}, Ctx::Foret},
        {{"BURRCUTTER"}, {}, Ctx::Foret},
        {{"TAPCUTTER"},
         {Brad29, Crad0_29, F("TUV_2D_TOOL_ID", "80", 25, 2), L("TP_TAP_PITCH", Valeur::Pas, 25, 2)},
         Ctx::Ecrit},
        {{"REAMERCUTTER"}, {Brad29, Crad0_29, F("TUV_2D_TOOL_ID", "70", 25, 2)}, Ctx::Ecrit},
        {{"BORINGCUTTER"},
         {Brad29, F("TUV_2D_TOOL_ID", "71", 25, 2), L("TP_CUTTER_MAX_DIAMETER", Valeur::DiametreMax, 25, 2),
          L("TP_CUTTER_MIN_DIAMETER", Valeur::DiametreMin, 25, 2)},
         Ctx::Alesage},
        {{"ENDCUTTER"}, {Brad, CradCoin, ConeAngle, ConeHauteur, Ctaper0Droit}, Ctx::EcritDesV1},
        {{"SPHERECUTTER"},
         {Brad, L("TP_CRAD", Valeur::Rayon), ConeAngle, ConeHauteur, Ctaper0Droit},
         Ctx::EcritDesV1},
        {{"PLUNGECUTTER", "BARRELCUTTER", "FLATMILL"}, {Brad, CradCoin, Ctaper0}, Ctx::EcritDesV1},
        {{"FACEMILL"}, {Brad, CradCoin, Ctaper0}, Ctx::GenereDesV1},
        {{"HIGHSPEEDCUTTER"}, {Brad, L("TP_CRAD", Valeur::RayonEquiv), Ctaper0}, Ctx::Genere},
        {{"CONECUTTER"},
         {L("TP_BRAD", Valeur::RayonPointeCone), DemiAngle, CradCoin, ShankRad},
         Ctx::Ecrit},
        {{"CONICBULLNOSECUTTER"},
         {L("TP_BRAD", Valeur::RayonConiqueBoule), CradCoin, ShankRad, DemiAngle},
         Ctx::Ecrit},
        {{"THREADCUTTER"},
         {Brad, Crad0, F("TUV_2D_TOOL_ID", "80", Colonne, 3), L("TP_TAP_PITCH", Valeur::Pas, Colonne, 3)},
         Ctx::Filetage},
        {{"SIDECUTTER"},
         {Brad, ShankRad, L("TP_CRAD", Valeur::RayonCoin, Colonne, 0, Quand::RayonsNonNuls)},
         Ctx::Flanc},
        {{"STEPCUTTER", "REVDRILLCUTTER", "DOVETAILCUTTER"}, {Brad}, Ctx::Genere},
        {{"TSLOTCUTTER"}, {Brad, ShankRad}, Ctx::Genere},
        {{"7PARAMETERCUTTER", "10PARAMETERCUTTER", "COUNTERBORECUTTER"}, {Brad, CradCoin}, Ctx::Genere},
        {{"FREEFORMCUTTER"}, {Brad, CradCoin}, Ctx::Ecrit},
        {{"INSERTDRILL", "GUNDRILL"}, {Brad, CradCoin, Ctaper0}, Ctx::ForetPlaque},
        {{"3DCUTTER", "TOUCHPROBE", "LASERBEAM", "LASERBEAM3D"}, {}, Ctx::Aucun},
    };
    return t;
}

// Asked for every cutter, by its files and by the loss count: one look in a
// table of the names made once (the first entry of a name, as the list reads).
const TypeWkz* typeWkz(const QString& type)
{
    static const QHash<QString, const TypeWkz*> parNom = [] {
        QHash<QString, const TypeWkz*> h;
        for (const TypeWkz& t : typesWkz())
            for (const char* nom : t.types)
                if (!h.contains(QLatin1String(nom)))
                    h.insert(QLatin1String(nom), &t);
        return h;
    }();
    return parNom.value(type, nullptr);
}

bool arrondiNonNul(double v) { return std::nearbyint(v) != 0; }

// What the type lines need beyond the cutter.
struct Cone {
    int conique = 0;
    float hauteurCylindre = 0;
    float longueurHaut = 0;
    float angle = 0;
};

QString valeur(const LigneType& l, const Cutter& c, const Cone& cone)
{
    switch (l.valeur) {
    case Valeur::Fixe: return QLatin1String(l.fixe);
    case Valeur::Rayon: return nombre(c.Diameter / 2);
    case Valeur::RayonCoin: return nombre(c.CornerRad);
    case Valeur::RayonEquiv: return nombre(c.RadEquiv);
    case Valeur::DemiAngle: return nombre(c.PointAng / 2);
    case Valeur::DemiQueue: return nombre(c.ShankDiam / 2);
    case Valeur::Pas: return nombre(c.Pitch);
    case Valeur::DiametreMax: return nombre(c.DiamH);
    case Valeur::DiametreMin: return nombre(c.DiamL);
    case Valeur::RayonPointeCone:
        return c.PointDiam == 0 && c.CornerRad == 0 ? nombre(0.001) : nombre(c.PointDiam / 2 + c.CornerRad);
    case Valeur::RayonConiqueBoule:
        // A tapered bull nose: its bottom radius (the reader draws the
        // taper from it), wider than its corner.
        if (c.PointDiam / 2 > c.CornerRad + 1e-4f)
            return nombre(c.PointDiam / 2);
        return c.PointDiam == 0 && c.CornerRad == 0 ? nombre(0.001) : nombre(c.CornerRad);
    case Valeur::AngleCone: return nombre(cone.angle);
    case Valeur::HauteurCylindre: return nombre(cone.hauteurCylindre);
    }
    return {};
}

bool ecrite(const LigneType& l, const Cutter& c, const Cone& cone, int version)
{
    if (version < l.versionMin)
        return false;
    switch (l.quand) {
    case Quand::Toujours: return true;
    case Quand::Conique: return c.TaperedShank == 1;
    case Quand::NonConique: return c.TaperedShank != 1;
    case Quand::RayonsNonNuls: return arrondiNonNul(c.CornerRad) || arrondiNonNul(c.UpperRad);
    }
    return false;
}

// Whether the type's ".ctx" is written and whether it is generated first.
void choixCtx(Ctx ctx, const Cutter& c, int v, bool& ecrire, bool& generer)
{
    const bool corps = !c.Profil.isEmpty();
    ecrire = true;
    generer = false;
    switch (ctx) {
    case Ctx::Aucun: ecrire = false; break;
    case Ctx::Ecrit: break;
    case Ctx::Genere: generer = true; break;
    case Ctx::EcritDesV1: ecrire = v >= 1; break;
    case Ctx::GenereDesV1: ecrire = generer = v >= 1; break;
    case Ctx::Foret: generer = c.Diameter != c.ShankDiam || (v >= 3 && corps); break;
    case Ctx::Alesage: generer = v >= 3 && !corps; break;
    case Ctx::Filetage: generer = v >= 4 && !corps; break;
    case Ctx::Flanc: generer = arrondiNonNul(c.CornerRad) || arrondiNonNul(c.UpperRad); break;
    case Ctx::ForetPlaque: generer = v >= 3 && !corps && c.Diameter != c.ShankDiam; break;
    }
}

// ---- Holder and materials -----------------------------------------------------------

// The folder levels of an element's folder that can stand in a path (empty,
// "." and ".." levels dropped).
QStringList niveauxSurs(const QString& dossier)
{
    // Compiled once: this runs for every tool file written.
    static const QRegularExpression separateurs(QStringLiteral("[/\\\\]"));
    QStringList r;
    for (const QString& n : dossier.split(separateurs, Qt::SkipEmptyParts))
        if (n != QLatin1String(".") && n != QLatin1String(".."))
            r << n;
    return r;
}

// The body outline's name in the holder folder: the one the export chose
// (no other element's file), else the cutter's Ident made a file name.
QString nomFichierCorps(const Cutter& c, const QString& choisi)
{
    return (choisi.isEmpty() ? Fonction::Nom_Fichier_Portable(c.Ident, 4) : choisi) + QStringLiteral(".hld");
}

// The levels of the body outline's path below the holder folder, each as
// the tool file's holder name gives it (doubled blanks collapsed, and a
// character the Windows-1252 tool file cannot hold as "_"): the file is
// written where the tool file names it.
QStringList cheminCorps(const Cutter& c, const QString& choisi)
{
    QStringList niveaux = niveauxSurs(c.OrigineFolder);
    niveaux << nomFichierCorps(c, choisi);
    for (QString& n : niveaux) {
        n = Fonction::Normalise_Chemin_Element(n);
        for (QChar& ch : n)
            if (ch.unicode() >= 128 && Cp1252::fromUnicode(ch.unicode()) < 0)
                ch = QLatin1Char('_');
        // As the export cuts an element's folder levels to what the file
        // system takes (the file name, given by the export, already fits).
        n = Fonction::Nom_Fichier_Coupe(n);
    }
    return niveaux;
}

// A work group or operation that names no material of its own.
bool nomGenerique(const QString& t)
{
    return t.isEmpty() || t == QLatin1String("STANDARD") || t == QLatin1String("STD");
}

QString avecGroupe(const CutParam& p)
{
    if (nomGenerique(p.WorkGroup) || p.WorkGroup == settings().Groupe_Utilisation_Defaut)
        return p.WorkMat;
    return p.WorkMat + QLatin1Char('/') + p.WorkGroup;
}

QString nomSection(const CutParam& p)
{
    const QString nom = avecGroupe(p);
    return nomGenerique(p.TypeOfApplication) ? nom : nom + QLatin1Char('/') + p.TypeOfApplication;
}

// A distance of 0 (none set) is written as WorkNC's default; the default
// itself is written the same way, so that a file read back and written
// again gives the same line.
void ligneCollision(Fichier& f, const char* cle, float v, const char* defaut, int largeur = Colonne)
{
    const bool parDefaut = v <= 0 || QString::number(double(v)) == QLatin1String(defaut);
    f.cle(cle, parDefaut ? QLatin1String(defaut) : nombre(v), largeur);
}

// A set of the default cutting material holding no value.
bool jeuSansDonnees(const CutParam& p)
{
    return p.WorkMat == settings().Matiere_Coupe_Defaut && p.F1 == 0 && p.F2 == 0 && p.S == 0 && p.Rapide == 0 &&
           p.Fz == 0 && p.Vc == 0 && p.AE == 0 && p.AP == 0 && Code_Arrosage_WKZ(p.Lub) == -1;
}

void blocHolder(Fichier& f, const QString& nomHolder, const ControleCollision& cc, int version, bool distances)
{
    f.cle("TP_CCHOLDERNAME", uneLigne(nomHolder));
    if (distances) {
        f.cle("TP_CCLEARANCE", QStringLiteral("0"));
        f.cle("TP_CCPRECISION", QStringLiteral("0.50000"));
    }
    f.cle("TP_CCTYPE", QString::number(cc.Type < 1 ? 1 : cc.Type));
    ligneCollision(f, "TP_CCSTOCK", cc.Holder, "1");
    if (distances && version >= 2) {
        ligneCollision(f, "TP_COLCHK_SPINDLE_CLEARANCE", cc.Spindle, "1");
        f.ligne(QStringLiteral("TP_COLCHK_EXTENSION_CLEARANCE :     &TP_COLCHK_EXTENSION_CLEARANCE=") +
                (cc.Extension > 0 && cc.Extension != 0.5f ? nombre(cc.Extension) : QStringLiteral("0.5")));
    }
    if (distances && version >= 3)
        ligneCollision(f, "TP_CCOVERLAP", cc.Overlap, "0.25");
    f.cle("TP_CCHOLDERRADIUS", QStringLiteral("0.00000"));
}

void journal(const QString& chemin)
{
    ModuleGeneral::Message_Statut(QStringLiteral("Erreur sur ecriture fichier WNC :") + Fonction::Chemin_Cite(chemin));
}

// The ".ctx" path: the ".wkz" path up to its last dot, then ".ctx".
QString cheminCtx(const QString& chemin)
{
    const qsizetype point = chemin.lastIndexOf(QLatin1Char('.'));
    const qsizetype barre = qMax(chemin.lastIndexOf(QLatin1Char('/')), chemin.lastIndexOf(QLatin1Char('\\')));
    return (point > barre ? chemin.left(point) : chemin) + QStringLiteral(".ctx");
}

// The folders of the export under way (none outside an export).
std::optional<DossierExport::Dossiers>& dossiersExport()
{
    static std::optional<DossierExport::Dossiers> d;
    return d;
}

} // namespace

ExportEnCours::ExportEnCours() { dossiersExport().emplace(); }
ExportEnCours::~ExportEnCours() { dossiersExport().reset(); }

QString Dossier_Pret_WNC(const QString& dossier)
{
    if (dossiersExport())
        return dossiersExport()->Refus(dossier);
    return DossierExport::Refus(dossier);
}

int Code_Arrosage_WKZ(int arrosage)
{
    switch (arrosage) {
    case 0:
    case -1: return -1;
    // Air 2 and minimal lubrication 4, as the import reads them (2 outer
    // air, 4 outer minimal lubrication): the tool files of WorkNC that
    // shops import are read so, and a library exported and read back keeps
    // its coolant.
    case 1:
    case 4:
    case 7: return 2;
    case 2: return 3;
    case 3:
    case 6:
    case 9: return 4;
    case 5:
    case 8: return 1;
    default: return 0;
    }
}

QString Reference_Holder(const QString& fichierHolder)
{
    const qsizetype point = fichierHolder.lastIndexOf(QLatin1Char('.'));
    QString t = point < 0 ? fichierHolder : fichierHolder.left(point);
    const QString dossier = settings().Chemin_HolderWnc;
    if (!dossier.isEmpty()) {
        t.remove(dossier);
        // A holder folder set without its final separator leaves one.
        while (t.startsWith(QLatin1Char('/')) || t.startsWith(QLatin1Char('\\')))
            t.remove(0, 1);
    }
    t.replace(QLatin1Char(' '), QStringLiteral("%20"));
    t.replace(QLatin1Char('\\'), QLatin1Char('/'));
    QString r;
    r.reserve(t.size());
    for (const QChar ch : t) {
        const int code = ch.unicode() < 128 ? -1 : Cp1252::fromUnicode(ch.unicode());
        if (code >= 128 && code <= 255)
            r += QStringLiteral("%C3%") + QString::number(code - 64, 16).toUpper();
        else
            r += ch;
    }
    return QStringLiteral("tlx-fs://wncdefault/Holder/") + r;
}

int Parametres_Cone(const Cutter& outil, float& hauteurCylindre, float& longueurHaut, float& angleCone)
{
    const VBArray<ProfilPoint>& p = outil.Profil;
    if (p.count() != 6)
        return 0;
    hauteurCylindre = p[3].Y + outil.CutEdgeLen;
    longueurHaut = p[5].Y - p[4].Y;
    const double dh = double(p[4].Y) - p[3].Y;
    const double dr = double(p[4].X) - p[3].X;
    if (!(dh > 0) || !(dr > 0))
        return 0;
    angleCone = float(Fonction::Angle_Polaire(dh, dr) * Fonction::RadToDeg);
    return 1;
}

namespace {

// WorkNC has a shape for every type of the table but those it draws
// nothing for (a holder alone, a probe, a laser, a 3D cutter).
bool typeConnuWnc(const QString& type)
{
    const TypeWkz* t = typeWkz(type);
    return t && t->ctx != Ctx::Aucun && !type.isEmpty();
}

} // namespace

QString Type_Ecrit_WNC(const Cutter& outil, model::Ecriture* forme)
{
    if (forme)
        *forme = model::Ecriture::Propre;
    if (!outil.Type.isEmpty() && typeWkz(outil.Type))
        return outil.Type;
    const model::FormeEcrite f = model::Forme_Proche(outil, typeConnuWnc);
    if (forme)
        *forme = f.ecriture;
    return f.ecriture == model::Ecriture::Proche ? f.outil.Type : outil.Type;
}

Cutter Outil_Ecrit_WNC(const Cutter& outil, model::Ecriture* forme)
{
    Cutter c = outil;
    if (forme)
        *forme = model::Ecriture::Propre;
    if (outil.Type.isEmpty() || !typeWkz(outil.Type)) {
        // An untyped cutter written as a holder alone would come back
        // without its diameter (0.001): its nearest shape keeps it. One that
        // has none (a turning tool, no diameter) is left out by the export.
        model::FormeEcrite f = model::Forme_Proche(outil, typeConnuWnc);
        if (f.ecriture == model::Ecriture::Proche)
            c = f.outil;
        if (forme)
            *forme = f.ecriture;
    }
    if (c.ShankDiam == 0)
        c.ShankDiam = c.Diameter;
    if (!(c.PointAng > 0 && c.PointAng < 180)) {
        if (c.Type == QLatin1String("SPOTCUTTER"))
            c.PointAng = 90;
        else if (c.Type == QLatin1String("TWISTCUTTER") || c.Type == QLatin1String("INSERTDRILL") ||
                 c.Type == QLatin1String("GUNDRILL"))
            c.PointAng = 118;
    }
    return c;
}

bool Sans_Forme_WNC(const Cutter& lu)
{
    const QString ecrit = Type_Ecrit_WNC(lu);
    const TypeWkz* type = typeWkz(ecrit);
    return type && type->ctx == Ctx::Aucun && !ecrit.isEmpty() && ecrit != QLatin1String("ONLYHOLDER");
}

bool CTX_Ecrit(const Cutter& lu, int version)
{
    // Whether the file is written depends on the written type and the
    // version alone, not on the cutter's sizes: no copy of it is made.
    const TypeWkz* type = typeWkz(Type_Ecrit_WNC(lu));
    if (!type)
        return false;
    bool ecrire = false;
    bool generer = false;
    choixCtx(type->ctx, lu, version, ecrire, generer);
    return ecrire;
}

bool Corps_Queue_Seule(const Cutter& c, int version)
{
    if (c.Profil.count() != 4 || !CTX_Ecrit(c, version))
        return false;
    const float r = c.ShankDiam / 2;
    const float h = c.TotalLen - c.CutEdgeLen;
    const float attendus[4][2] = {{0, 0}, {r, 0}, {r, h}, {0, h}};
    for (int i = 1; i <= 4; ++i) {
        const ProfilPoint& p = c.Profil[i];
        if (p.Kind != QLatin1String("C") || !p.Mark.isEmpty() ||
            std::fabs(double(p.X) - attendus[i - 1][0]) > 1e-4 || std::fabs(double(p.Y) - attendus[i - 1][1]) > 1e-4)
            return false;
    }
    return h > 0;
}

bool Corps_Ecrit_HLD(const Cutter& lu, int version)
{
    if (version >= 4)
        return false;
    const Cutter c = Outil_Ecrit_WNC(lu);
    return !c.Profil.isEmpty() && !Corps_Queue_Seule(c, version);
}

float Longueur_Outil_WKZ(const Cutter& c)
{
    return c.SettingLen != 0 ? c.SettingLen : c.Length != 0 ? c.Length : c.TotalLen;
}

void Ecrire_Conditions_WKZ(textlines::LineWriter& fichier, const CutParam& jeu)
{
    Fichier f;
    f.cle("TP_COOLANTCODE", QString::number(Code_Arrosage_WKZ(jeu.Lub)));
    f.cle("TP_FRAPPROACH", nombre(jeu.F2));
    f.cle("TP_FRCUT", nombre(jeu.F1));
    f.cle("TP_SPINDLE", nombre(jeu.S));
    if (jeu.Rapide > 0)
        f.cle("TP_FRRAPID", nombre(jeu.Rapide));
    if (jeu.Fz > 0)
        f.cle("TP_CTADVANCEPERTOOTH", nombre(jeu.Fz));
    if (jeu.Vc > 0)
        f.cle("TP_CTCUTTINGSPEED", nombre(jeu.Vc));
    if (jeu.AE > 0)
        f.cle("TP_STEP", nombre(jeu.AE));
    if (jeu.AP > 0)
        f.cle("TP_DZSTEP", nombre(jeu.AP));
    fichier.raw(f.w.bytes());
}

bool Ecrire_WKZ(const QString& chemin, const Cutter& outil, const CutParam& jeu, const ControleCollision& collision,
                const QString& fichierHolder, const QString& nom, int numero, const QString& identifiant,
                const QString& nomCorps)
{
    const Settings& reglages = settings();
    const int v = reglages.Version_WNC;
    const QString ctx = cheminCtx(chemin);
    model::Ecriture forme = model::Ecriture::Propre;
    Cutter c = Outil_Ecrit_WNC(outil, &forme);
    // The box names the element written: an assembly by its own name.
    const QString nomme = nom.isEmpty() ? outil.Ident : nom;
    if (forme == model::Ecriture::Proche) {
        Cutter element = outil;
        element.Ident = nomme;
        Pertes_Ecriture().formes.noter(element, model::FormeEcrite{c, forme});
    }
    if (forme == model::Ecriture::Propre && c.PointAng != outil.PointAng &&
        !Pertes_Ecriture().nomsPointes.contains(nomme)) {
        ModuleGeneral::Compter_Perte(Pertes_Ecriture().pointes, QStringLiteral("WorkNC"), 22673, nomme);
        Pertes_Ecriture().nomsPointes << nomme;
    }
    // The shank the cutter file draws is no body of its own (the reader
    // made it so, with a tapered flag, from that shank).
    if (Corps_Queue_Seule(c, v)) {
        c.Profil.clear();
        c.NbProfil = 0;
        c.TaperedShank = 0;
    }
    // No teeth is read back as the count WorkNC takes for a cutter of that
    // diameter: both files give that count.
    if (c.EdgeNr == 0)
        c.EdgeNr = c.Diameter > 32 ? 4 : 2;
    Fichier f;
    std::optional<QByteArray> octetsCtx;
    QStringList matieresNouvelles;
    const bool corps = !c.Profil.isEmpty();
    // Without a holder of its own, a V20 tool file names the cutter's body
    // outline as its holder: WorkNC (and the import) stack that outline on
    // the tool length. The tool length is then the cutting length and the
    // outline runs from there up to the cutter's length, so that both add
    // up to it.
    const bool corpsPorteOutil = corps && fichierHolder.isEmpty() && v == 0;
    const float longueurOutil = Longueur_Outil_WKZ(c);
    try {
        Cone cone;
        if (c.TaperedShank == 1 || c.Profil.count() == 6)
            c.TaperedShank = Parametres_Cone(c, cone.hauteurCylindre, cone.longueurHaut, cone.angle);
        if (c.TaperedShank != 1)
            cone.angle = 0;

        // 1. The holder.
        if (!fichierHolder.isEmpty()) {
            blocHolder(f, v == 0 ? fichierHolder : Reference_Holder(fichierHolder), collision, v, true);
        } else if (corpsPorteOutil) {
            blocHolder(f, Fonction::Normalise_Chemin_Element(cheminCorps(c, nomCorps).join(QLatin1Char('\\'))),
                       collision, v, false);
        }
        // 2 to 9. The cutter.
        f.cle("TP_CDESC", uneLigne(c.Remark));
        if (numero != 0 || c.Number != 0)
            f.cle("TP_CPPNUM", QString::number(numero != 0 ? numero : c.Number));
        if (!identifiant.isEmpty() || !c.IDN.isEmpty())
            f.cle("TP_CUTTER_ID", uneLigne(!identifiant.isEmpty() ? identifiant : c.IDN));
        // A straight plunge (90) is what the reader gives a file without
        // ramp: written only when it says more.
        if (c.PlungeAng != 0 && c.PlungeAng != 90) {
            f.cle("TP_LITYPE", QStringLiteral("2"));
            f.cle("TP_LIRAMP", nombre(c.PlungeAng));
        }
        // On a holder, the length the assembly's export worked out so that
        // it and the holder's outline add up to the assembly's length; on
        // its body outline, the cutting length below it; else the cutter's
        // length (its total length when it has no other).
        const float longueur = !fichierHolder.isEmpty() && c.SettingLen > 0 ? c.SettingLen
                               : corpsPorteOutil                          ? c.CutEdgeLen
                                                                          : longueurOutil;
        f.cle("TP_CCTOOLLENGTH", nombre(longueur));
        f.cle("TP_CCUTHEIGHT", nombre(c.CutEdgeLen));
        if (c.ShankDiam > c.Diameter && !corps)
            f.cle("TP_CSHANKRAD", nombre(c.ShankDiam / 2));
        f.cle("TP_CTNUMBEROFTEETH", QString::number(c.EdgeNr));

        // 10. The type lines and the cutter file.
        if (const TypeWkz* type = typeWkz(c.Type)) {
            if (c.Type == QLatin1String("HIGHSPEEDCUTTER")) {
                const std::optional<double> r = AA_Module_Conversion::Calcul_Rayon_Coin_Equivalent(c);
                if (!r)
                    vb::Raise(vb::InvalidCall);
                c.RadEquiv = float(*r);
            }
            for (const LigneType& l : type->lignes)
                if (ecrite(l, c, cone, v))
                    f.cle(l.cle, valeur(l, c, cone), l.largeur);
            bool ecrire = false;
            bool generer = false;
            choixCtx(type->ctx, c, v, ecrire, generer);
            if (ecrire) {
                // The cutter as it is, or a copy with the generated profile.
                std::optional<Cutter> genere;
                if (generer) {
                    genere = c;
                    genere->NbProfilFF = genere->ProfilFF.count(); // the builder goes by the count
                    AA_Module_Conversion::Creer_Profil_Outil(*genere, v < 3 ? 0 : 1);
                }
                const Cutter& pourCtx = genere ? *genere : c;
                // Only these shapes have a tapered shank of their own.
                const bool conique = c.Type == QLatin1String("ENDCUTTER") || c.Type == QLatin1String("SPHERECUTTER");
                QByteArray octets;
                if (Texte_CTX(ctx, pourCtx, nom, conique ? cone.longueurHaut : 0, conique ? cone.angle : 0, octets))
                    octetsCtx = octets;
            }
        } else {
            ModuleGeneral::Message_Statut(QStringLiteral("WNC : ") + Ressource::Lire_Texte(4200) + c.Type);
        }

        // 11. The cutting data and the materials of the cutter's sets. The
        // set the reader makes for a file without cutting data (the default
        // material, no value) is not written: it comes back as it is.
        if (!jeu.WorkMat.isEmpty() && !jeuSansDonnees(jeu)) {
            Ecrire_Conditions_WKZ(f.w, jeu);
            if (v >= 1) {
                f.ligne(QStringLiteral("[Settings]"));
                f.ligne(QStringLiteral("SelectedMaterial=") + uneLigne(avecGroupe(jeu)));
                for (const CutParam& p : c.Param) {
                    const QString section = uneLigne(nomSection(p));
                    if (LECTURE_WORKNC::Matiere_Connue(section) == 0 && !matieresNouvelles.contains(section))
                        matieresNouvelles << section;
                    f.ligne(QLatin1Char('[') + section + QLatin1Char(']'));
                    f.ligne(QStringLiteral("AdvancePerTooth=") + nombre(p.Fz));
                    f.ligne(QStringLiteral("DepthOfCut=") + nombre(p.AP));
                    f.ligne(QStringLiteral("WidthOfCut=") + nombre(p.AE));
                    f.ligne(QStringLiteral("CuttingSpeed=") + nombre(p.Vc));
                }
            }
        }
    } catch (const std::exception&) {
        journal(chemin);
        return false;
    }

    // 12. The files, the tool file first: nothing else without it.
    if (!textlines::saveFileAtomically(chemin, f.w.bytes())) {
        journal(chemin);
        return false;
    }
    if (octetsCtx && !textlines::saveFileAtomically(ctx, *octetsCtx))
        ModuleGeneral::Message_Statut(QStringLiteral("Erreur sur ecriture fichier WNC CTX:") + Fonction::Chemin_Cite(ctx));
    for (const QString& m : std::as_const(matieresNouvelles))
        if (LECTURE_WORKNC::Matiere_Connue(m) == 0)
            LECTURE_WORKNC::Ajouter_Matiere_Ini(m);
    if (v < 4 && corps) {
        if (reglages.Chemin_HolderWnc.isEmpty()) {
            ModuleGeneral::Message_Statut(Ressource::Lire_Texte(20150) + nomFichierCorps(c, nomCorps));
        } else {
            QStringList niveaux = cheminCorps(c, nomCorps);
            const QString fichier = niveaux.takeLast();
            const QString dossier = QDir(reglages.Chemin_HolderWnc).filePath(niveaux.join(QLatin1Char('/')));
            // A folder refused is told once by the command, with the system's reason.
            const QString refus = Dossier_Pret_WNC(dossier);
            const QString hld = QDir(dossier).filePath(fichier);
            const float hauteur = corpsPorteOutil ? std::max(0.0f, longueurOutil - c.CutEdgeLen) : -1.0f;
            if (!refus.isEmpty())
                DossierExport::Noter(refus);
            else if (!Ecriture_HLD_Outil(hld, c, hauteur))
                journal(hld);
        }
    }
    return true;
}

} // namespace ECRITURE_WORKNC
