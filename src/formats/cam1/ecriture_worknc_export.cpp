#include "formats/cam1/ecriture_worknc_export.h"

#include "core/cp1252.h"
#include "core/dossier_export.h"
#include "core/fonction_texte.h"
#include "core/modulegeneral.h"
#include "core/ressource.h"
#include "core/settings.h"
#include "core/textlines.h"
#include "core/vb.h"
#include "formats/cam1/ecriture_worknc_ctx.h"
#include "formats/cam1/ecriture_worknc_hlx.h"
#include "formats/cam1/ecriture_worknc_wkz.h"
#include "formats/cam1/lecture_worknc_hld.h"
#include "formats/cam1/lecture_worknc_wkz.h"
#include "formats/cam1/worknc_material_ini.h"
#include "model/library.h"
#include "model/pertes_export.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace ECRITURE_WORKNC {

namespace {

constexpr int ErreurEcriture = 4;
// Assemblies whose cutting length was written as their out length.
constexpr int TexteCoupesSortie = 22671;
constexpr int TexteCorpsEnPile = 22674;
// Elements written under a numbered name.
constexpr int TexteHomonymes = 22672;

[[noreturn]] void echec(const QString& chemin)
{
    ModuleGeneral::Message_Statut(QStringLiteral("Erreur sur ecriture fichier WNC :") + Fonction::Chemin_Cite(chemin));
    throw vb::RuntimeError(ErreurEcriture, Fonction::Chemin_Cite(chemin));
}

// The levels of a path, tidied, without "." , ".." and empty levels. The
// levels of an element's folder are cut to what the file system takes (a
// folder named in the library may be longer): the files are written, and
// the tool files name their holders, under the folder cut.
QStringList niveaux(const QString& chemin, bool couper = true)
{
    QStringList r;
    const QString s = Fonction::Normalise_Chemin_Element(chemin);
    for (const QString& n : s.split(QLatin1Char('\\'), Qt::SkipEmptyParts))
        if (n != QLatin1String(".") && n != QLatin1String(".."))
            r << (couper ? Fonction::Nom_Fichier_Coupe(n) : n);
    return r;
}

// `partie` (an element's folder and name) below the root folder of a setting.
// A root that is not set ends the export: the files would otherwise land in
// whatever folder the program was started from.
QString dans(const QString& racine, const QString& partie)
{
    if (racine.trimmed().isEmpty()) {
        ModuleGeneral::Message_Statut(QStringLiteral("WNC : ") + Ressource::MyLoadResString(21100));
        throw vb::RuntimeError(ErreurEcriture, Ressource::MyLoadResString(21100));
    }
    const QString r = QDir::cleanPath(racine);
    const QString p = niveaux(partie).join(QLatin1Char('/'));
    if (p.isEmpty())
        return r;
    return r.isEmpty() ? p : r + QLatin1Char('/') + p;
}

QString dossierDe(const QString& fichier) { return QFileInfo(fichier).path(); }
QString nomDe(const QString& fichier) { return QFileInfo(fichier).fileName(); }

// The path with its extension (from its last ".") replaced.
QString avecExtension(const QString& fichier, const char* extension)
{
    const qsizetype point = fichier.lastIndexOf(QLatin1Char('.'));
    const qsizetype barre = fichier.lastIndexOf(QLatin1Char('/'));
    const QString base = point > barre ? fichier.left(point) : fichier;
    return base + QLatin1String(extension);
}

// Creates the folder of the file with its parents; a folder that cannot be
// made or written in ends the export, and the command tells it once.
void preparer(const QString& fichier)
{
    const QString d = dossierDe(fichier);
    if (const QString refus = Dossier_Pret_WNC(d); !refus.isEmpty()) {
        DossierExport::Noter(refus);
        echec(d);
    }
}

void noter(bool ok, const QString& fichier, QStringList* ecrits)
{
    if (!ok)
        echec(fichier);
    if (ecrits)
        ecrits->append(fichier);
}

// The file names of the elements of the export under way: their names made
// file names (a separator in a name stays inside its folder level), or a
// running name; two names that would give one file get one each.
// Every file of an element is its name and an extension of 4 bytes (".wkz",
// ".ctx", ".hld", ".hlx").
constexpr qsizetype ExtensionWNC = 4;

Fonction::Noms_Fichiers& nomsFichiers()
{
    static Fonction::Noms_Fichiers n(ExtensionWNC);
    return n;
}

// The folders of the export under way as the registry of names knows them,
// by root and element folder: most elements share a few folders, each
// tidied once. The roots are the two folder settings: looked through in
// turn, so that no key is made of root and folder for every name.
struct DossiersRacine {
    QString racine;
    QHash<QString, QString> parDossier;
};

std::vector<DossiersRacine>& dossiersNoms()
{
    static std::vector<DossiersRacine> d;
    return d;
}

// The folder an element's file goes to, as the registry of names knows it
// (never ends the export: `dans` tells a root that is not set).
QString dossierNoms(const QString& racine, const QString& dossier)
{
    std::vector<DossiersRacine>& racines = dossiersNoms();
    auto r = std::find_if(racines.begin(), racines.end(), [&](const DossiersRacine& d) { return d.racine == racine; });
    if (r == racines.end())
        r = racines.insert(racines.end(), DossiersRacine {racine, {}});
    if (const auto it = r->parDossier.constFind(dossier); it != r->parDossier.constEnd())
        return it.value();
    const QString propre = QDir::cleanPath(racine) + QLatin1Char('/') + niveaux(dossier).join(QLatin1Char('/'));
    r->parDossier.insert(dossier, propre);
    return propre;
}

QString nomVoulu(const QString& nom) { return Fonction::Noms_Fichiers::Voulu(nom, ExtensionWNC); }

// The file name of the element `cle` (an element of its own, whatever its
// name) wanting `voulu`; a name another element of the folder holds is
// given a number and listed.
QString nomElement(const QString& dossier, const QString& cle, const QString& nom, const QString& voulu)
{
    const QString fichier = nomsFichiers().nom_(dossier, cle, voulu);
    if (fichier != voulu) {
        Pertes& pertes = Pertes_Ecriture();
        const QString ligne = nom + QStringLiteral(" -> ") + fichier;
        if (!pertes.homonymesListes.contains(ligne)) {
            pertes.homonymesListes.insert(ligne);
            ModuleGeneral::Compter_Perte(pertes.homonymes, QStringLiteral("WorkNC"), TexteHomonymes, ligne);
            pertes.nomsHomonymes << ligne;
        }
    }
    return fichier;
}

// Keys no name holds (a name never has a control character).
QString cle(char genre, int i) { return QString(QChar(1)) + QLatin1Char(genre) + QString::number(i); }
// A component's key: its name for the first component of that name in its
// folder (an assembly's stack outline of that name is that file: the
// outline read back is that component), a key of its own for the others.
QHash<int, QString>& clesComposants()
{
    static QHash<int, QString> c;
    return c;
}
QString cleComposant(int i) { return clesComposants().value(i, cle('H', i)); }
QString cleOutil(int i) { return cle('C', i); }
QString cleAssemblage(int i) { return cle('A', i); }
// The body outline of a cutter alone, of an assembly's cutter.
QString cleCorpsOutil(int i) { return cle('B', i); }
QString cleCorpsAssemblage(int i) { return cle('b', i); }

QString nomComposant(const ToolListe& lib, int i)
{
    const Holder& h = lib.Holders[i];
    if (h.Ident.isEmpty())
        return QStringLiteral("Comp_") + QString::number(i);
    return nomElement(dossierNoms(settings().Chemin_HolderWnc, h.OrigineFolder), cleComposant(i), h.Ident,
                      nomVoulu(h.Ident));
}

QString nomOutil(const ToolListe& lib, int i)
{
    const Cutter& c = lib.Cutters[i];
    const QString dossier = dossierNoms(settings().Chemin_ToolLibWnc, c.OrigineFolder);
    if (!c.Ident.isEmpty())
        return nomElement(dossier, cleOutil(i), c.Ident, nomVoulu(c.Ident));
    const QString n = LECTURE_WORKNC::Nom_Outil_Defaut(c, false);
    return n.isEmpty() ? QStringLiteral("Outil_") + QString::number(i) : nomElement(dossier, cleOutil(i), n, nomVoulu(n));
}

QString nomAssemblage(const ToolListe& lib, int i)
{
    const Tool& a = lib.Tools[i];
    return a.Ident.isEmpty() ? QStringLiteral("Assm_") + QString::number(i)
                             : nomElement(dossierNoms(settings().Chemin_ToolLibWnc, a.OrigineFolder), cleAssemblage(i),
                                          a.Ident, nomVoulu(a.Ident));
}

// The file name of a cutter's body outline in the holder folder, when its
// tool file writes one: a name no component's or stack's file holds (one
// of them named like the cutter would be overwritten by it). Empty when no
// body outline is written.
// The tool file names its holder outline in the ANSI code page: a
// character that page has not would make a name no file has (read back as
// "?"), and the tool would come back without its holder.
QString nomAnsi(QString nom)
{
    for (QChar& ch : nom)
        if (ch.unicode() > 0x7f && Cp1252::decode(Cp1252::encode(QString(ch))) != QString(ch))
            ch = QLatin1Char('_');
    return nom;
}

QString nomCorps(const Cutter& c, const QString& cleCorps)
{
    if (!Corps_Ecrit_HLD(c, settings().Version_WNC) || c.Ident.isEmpty())
        return {};
    return nomsFichiers().nom_(dossierNoms(settings().Chemin_HolderWnc, c.OrigineFolder), cleCorps,
                               nomAnsi(nomVoulu(c.Ident)));
}

// Names that are file names as they are keep them, the first element of a
// name in a folder before the others: reserved before any other name is
// given.
void reserverNoms(const ToolListe& lib)
{
    nomsFichiers() = Fonction::Noms_Fichiers(ExtensionWNC);
    dossiersNoms().clear();
    const Settings& s = settings();
    const auto reserver = [](const QString& dossier, const QString& cle, const QString& nom) {
        if (!nom.isEmpty() && Fonction::Noms_Fichiers::Nom_Inchange(nom, ExtensionWNC))
            nomsFichiers().reserver_element(dossier, cle, nom);
    };
    clesComposants().clear();
    // Only the components written as files of their own hold a name: the
    // stand-alone ones and, with ExportStructHLDBase, the one component of
    // a stack. A component of a stack is otherwise written in its
    // assembly's outline only, and the one read back from an outline (named
    // after its assembly) must not take that outline's file name from it.
    QSet<int> fichiers;
    for (int n = 1; n <= lib.Comp_Ind.count(); ++n)
        fichiers.insert(lib.Comp_Ind[n]);
    if (s.ExportStructHLDBase)
        for (const Tool& a : lib.Tools) {
            int seul = 0, nombre = 0;
            for (int k = 1; k <= a.HolderList.count(); ++k)
                if (lib.Holders.valid(a.HolderList[k])) {
                    seul = a.HolderList[k];
                    ++nombre;
                }
            if (nombre == 1)
                fichiers.insert(seul);
        }
    QSet<QString> vus;
    for (int i = 1; i <= lib.Holders.count(); ++i) {
        const Holder& h = lib.Holders[i];
        if (h.Ident.isEmpty() || !fichiers.contains(i))
            continue;
        const QString dossier = dossierNoms(s.Chemin_HolderWnc, h.OrigineFolder);
        const QString vu = dossier + QLatin1Char('\n') + h.Ident.toLower();
        if (!vus.contains(vu)) {
            vus.insert(vu);
            clesComposants().insert(i, h.Ident);
        }
        if (cleComposant(i) == h.Ident)
            nomsFichiers().reserver(dossier, h.Ident);
        else
            reserver(dossier, cleComposant(i), h.Ident);
    }
    for (int i = 1; i <= lib.Tool_Ind.count(); ++i)
        if (lib.Cutters.valid(lib.Tool_Ind[i]))
            reserver(dossierNoms(s.Chemin_ToolLibWnc, lib.Cutters[lib.Tool_Ind[i]].OrigineFolder),
                     cleOutil(lib.Tool_Ind[i]), lib.Cutters[lib.Tool_Ind[i]].Ident);
    for (int i = 1; i <= lib.Tools.count(); ++i) {
        reserver(dossierNoms(s.Chemin_ToolLibWnc, lib.Tools[i].OrigineFolder), cleAssemblage(i), lib.Tools[i].Ident);
        nomsFichiers().reserver(dossierNoms(s.Chemin_HolderWnc, lib.Tools[i].OrigineFolder), lib.Tools[i].Ident);
    }
}

// The folder of a cutting set below a tool file's folder.
QString dossierJeu(const QString& dossier, const CutParam& jeu, bool structure)
{
    const QString partie = structure ? jeu.WorkGroup + QLatin1Char('\\') + jeu.WorkMat + QLatin1Char('\\') +
                                           jeu.TypeOfApplication
                                     : jeu.WorkMat;
    return dans(dossier, partie);
}

// What a tool file carries besides its cutter and set.
struct Porteur {
    ControleCollision collision;
    QString hld;
    QString nom;
    int numero = 0;
    QString idn;
    QString corps; // the cutter's body outline's file name
};

Porteur porteurDe(const Tool& a, const QString& hld)
{
    Porteur p;
    p.collision = {a.ColChk_Type, a.ColChk_Holder, a.ColChk_Spindle, a.ColChk_Extension, a.ColChk_Overlap};
    p.hld = hld;
    p.nom = a.Ident;
    p.numero = a.Number;
    p.idn = a.IDN;
    return p;
}

void ecrireWkz(const QString& wkz, const Cutter& c, const CutParam& jeu, const Porteur& p, QStringList* ecrits)
{
    preparer(wkz);
    noter(Ecrire_WKZ(wkz, c, jeu, p.collision, p.hld, p.nom, p.numero, p.idn, p.corps), wkz, ecrits);
}

// One tool file per set, each in its set's folder below the file's folder,
// or one file at the path with `defaut`.
void fichiersOutil(const QString& wkz, const Cutter& c, const VBArray<CutParam>& jeux, bool parJeu, bool structure,
                   const CutParam& defaut, const Porteur& p, QStringList* ecrits)
{
    if (!parJeu || jeux.count() == 0) {
        ecrireWkz(wkz, c, defaut, p, ecrits);
        return;
    }
    for (const CutParam& jeu : jeux)
        ecrireWkz(dossierJeu(dossierDe(wkz), jeu, structure) + QLatin1Char('/') + nomDe(wkz), c, jeu, p, ecrits);
}

CutParam premierJeu(const VBArray<CutParam>& jeux) { return jeux.count() >= 1 ? jeux[1] : CutParam(); }

void ecrireHlxAssemblage(const QString& hlx, const Tool& a, QStringList* ecrits)
{
    preparer(hlx);
    noter(Ecriture_HLX_Assemblage(hlx, a), hlx, ecrits);
}

void ecrireComposant(const QString& hlx, const QString& hld, const Holder& h, QStringList* ecrits)
{
    if (settings().ExportHLX) {
        preparer(hlx);
        noter(Ecriture_HLX_Composant(hlx, h), hlx, ecrits);
    }
    preparer(hld);
    noter(Ecriture_HLD_Composant(hld, h), hld, ecrits);
}

// A cutter alone: one file with its first set, or with ExportAllOccurence
// one file per set.
void exporterOutil(const QString& wkz, const Cutter& c, int index, bool structure, QStringList* ecrits,
                   const QString& nom = {})
{
    // The tool file's length comes back as the cutter's length: a setting
    // length written there came back as its length, the total length from
    // the cutter file beside it (the box names a setting length that differs).
    Cutter outil = c;
    outil.SettingLen = c.Length;
    // A cutter written under a numbered name (another of its folder has its
    // name) is read back under it.
    if (!nom.isEmpty())
        outil.Ident = nom;
    Porteur p;
    p.corps = nomCorps(outil, cleCorpsOutil(index));
    fichiersOutil(wkz, outil, c.Param, settings().ExportAllOccurence, structure, premierJeu(c.Param), p, ecrits);
}

void lireMateriaux()
{
    const QString materiaux = LECTURE_WORKNC::Chemin_Material_Ini();
    // The export takes only the material names from the file: a colour it
    // cannot read is logged, with no box in the middle of the export.
    if (!materiaux.isEmpty() && QFileInfo(materiaux).isFile())
        LECTURE_WORKNC::Lire_Material_Ini(materiaux, false);
    else
        LECTURE_WORKNC::MatieresWNC().clear();
}

// One case the file could not carry: counted, and noted in the log.
void perte(int& compteur, int texte, const QString& ident)
{
    ModuleGeneral::Compter_Perte(compteur, QStringLiteral("WorkNC"), texte, ident);
}

// The same, the element listed under the count's line in the box.
void perte(int& compteur, QStringList& noms, int texte, const QString& ident)
{
    perte(compteur, texte, ident);
    noms << ident;
}

// Every element with cutting data: a tool file holds one set without feeds
// F3 to F6, and the import gives it to the assembly and to its cutter.
constexpr int TexteJeux = 23261;

// A stand-alone component: its files in the holder folder, named by no
// tool file.
constexpr int TexteComposantsSeuls = 23260;

// A cutter with a body outline: its total length, shank diameter and point
// angle come back worked out of the outline written.
constexpr int TexteCorpsDessines = 23262;

// A cutter whose WorkNC shape carries no point angle.
constexpr int TexteAnglesPointe = 23263;

// An assembly whose stack comes back from its holder library.
constexpr int TextePilesHlx = 23264;

// An assembly without cutter: its holder files only.
constexpr int TexteSansFraise = 23265;

// An assembly whose stack is one outline file.
constexpr int TextePilesHld = 23266;

// The shapes whose cutter file gives a point angle back: a drill's nose, a
// spotting drill's point, a cone's taper.
bool anglePorte(const QString& relu)
{
    for (const char* t : {"TWISTCUTTER", "SPOTCUTTER", "CONECUTTER", "CONICBULLNOSECUTTER"})
        if (relu == QLatin1String(t))
            return true;
    return false;
}

// What the files of one element cannot carry, counted for the result box.
void compter(const QString& ident, const QString& remarque, const QString& dossier, const QString& idn, int jeux)
{
    Pertes& pertes = Pertes_Ecriture();
    if (!remarque.trimmed().isEmpty())
        perte(pertes.remarques, 21101, ident);
    if (!dossier.isEmpty())
        perte(pertes.dossiers, 21102, ident);
    if (!idn.trimmed().isEmpty())
        perte(pertes.idn, 21105, ident);
    if (jeux > 0)
        perte(pertes.jeux, pertes.nomsJeux, TexteJeux, ident);
}

// A component's outline and couplings (its own file or in a stack).
void compterFormes(const Holder& h)
{
    Pertes& pertes = Pertes_Ecriture();
    if (h.NumTyp != 1)
        perte(pertes.classes, 21158, h.Ident);
    if (h.NbProfil > 0)
        perte(pertes.contours, 21500, h.Ident);
    if (!h.CpDn.Name.isEmpty() || !h.CpUp.Name.isEmpty() || h.CpDn.Diam != 0 || h.CpUp.Diam != 0)
        perte(pertes.couplages, 21501, h.Ident);
    // The outline file holds points only: a reader of it takes the coupling
    // diameters from the outline's first and last radii.
    if (h.CpDn.Diam != 0 || h.CpUp.Diam != 0)
        perte(pertes.diametresContour, 21813, h.Ident);
    // An outline has a length, not a total length apart.
    if (h.TotalLen != 0)
        perte(pertes.longueursTotales, 21588, h.Ident);
    model::compterDetails(pertes.autres, h, model::Emporte());
}

// Cutters alone whose tool file stands on their body's outline.
constexpr int TexteOutilsSurCorps = 22675;

// Cutters in inches: the library holds their sizes in millimetres, which
// the files carry as they are; they come back in millimetres.
constexpr int TextePouces = 22670;

// Cutters WorkNC draws nothing for: their tool file has neither shape nor
// size, they come back as a cutter without type nor diameter.
constexpr int TexteSansForme = 22676;

// End and ball mills: the tool file's only angle is the taper of their
// shank (TP_CTAPERANGLE, 0 for a straight one), which
// the import reads back as the point angle.
constexpr int TexteAnglesCone = 22677;

// The taper angle the tool file of an end or ball mill gives.
float angleConeEcrit(const Cutter& c)
{
    // Most cutters are written as they are (their own type, a shank
    // diameter, a drill with a point angle): read from them, not a copy.
    model::Ecriture forme = model::Ecriture::Propre;
    Type_Ecrit_WNC(c, &forme);
    const bool foret = c.Type == QLatin1String("SPOTCUTTER") || c.Type == QLatin1String("TWISTCUTTER") ||
                       c.Type == QLatin1String("INSERTDRILL") || c.Type == QLatin1String("GUNDRILL");
    std::optional<Cutter> copie;
    if (forme == model::Ecriture::Proche || c.ShankDiam == 0 || (foret && !(c.PointAng > 0 && c.PointAng < 180)))
        copie = Outil_Ecrit_WNC(c);
    const Cutter& ecrit = copie ? *copie : c;
    float hauteur = 0, haut = 0, angle = 0;
    int conique = ecrit.TaperedShank;
    if (conique == 1 || ecrit.Profil.count() == 6)
        conique = Parametres_Cone(ecrit, hauteur, haut, angle);
    return conique == 1 ? angle : 0;
}


// A cutter's values a tool file has no place for: its usable length (read
// back as its cutting length), its setting length other than the length
// written, a tap's thread, its drill, point, chamfer or tolerance sizes.
// `nom`: the element the box names, the cutter's assembly for one.
void compterLongueurs(const Cutter& c, float longueurEcrite, const QString& nom)
{
    Pertes& pertes = Pertes_Ecriture();
    if (c.UseableLen != 0)
        perte(pertes.utiles, 21589, nom);
    if (c.SettingLen != 0 && c.SettingLen != longueurEcrite)
        perte(pertes.reglages, 21574, nom);
    if (c.Pitch != 0 || !c.ThreadType.trimmed().isEmpty())
        perte(pertes.filetages, 21502, nom);
    if (model::cotesOutil(c))
        perte(pertes.cotes, 21587, nom);
    // The type the cutter file gives back: its shape's, then a boring bar
    // by the tool file's 2D type (a line the tool file has from version 2
    // on: before, it comes back as the reamer its shape draws), an end mill
    // whose corner radius is its half diameter as a ball end mill.
    const bool ctxEcrit = CTX_Ecrit(c, settings().Version_WNC);
    QString relu = Type_Relu_CTX(c);
    // Without cutter file (a flat or toric mill before version 1) the tool
    // file alone gives the type: a ball end mill by its corner radius, an
    // end mill otherwise.
    if (!relu.isEmpty() && !ctxEcrit) {
        const Cutter ecrit = Outil_Ecrit_WNC(c);
        relu = ecrit.CornerRad != 0 && std::fabs(ecrit.CornerRad - ecrit.Diameter / 2.0) < 0.01
                   ? QStringLiteral("SPHERECUTTER")
                   : QStringLiteral("ENDCUTTER");
    }
    if (c.Type == QLatin1String("BORINGCUTTER") && relu != c.Type && settings().Version_WNC >= 2)
        relu = c.Type;
    if (relu == QLatin1String("ENDCUTTER") && c.CornerRad > 0 && c.CornerRad == c.Diameter * 0.5f)
        relu = QStringLiteral("SPHERECUTTER");
    if (!relu.isEmpty() && relu != c.Type)
        perte(pertes.types, pertes.nomsTypes, 21690, nom);
    if ((c.Type == QLatin1String("ENDCUTTER") || c.Type == QLatin1String("SPHERECUTTER")) &&
        std::fabs(angleConeEcrit(c) - c.PointAng) > 1e-3f) {
        perte(pertes.anglesCone, TexteAnglesCone, nom);
        pertes.nomsAnglesCone << nom;
    }
    if (Sans_Forme_WNC(c)) {
        perte(pertes.sansForme, TexteSansForme, nom);
        pertes.nomsSansForme << nom;
    }
    // A WorkNC ball end mill has its half diameter as corner radius.
    if (c.Type == QLatin1String("SPHERECUTTER") && c.CornerRad != c.Diameter / 2)
        perte(pertes.rayonsBoule, pertes.nomsRayonsBoule, 21691, nom);
    // Without cutter file, the tool file's shank radius (TP_CSHANKRAD) is
    // written only for a shank wider than the cut; anything else comes back
    // as the cutting diameter (nothing, for a cutter WorkNC does not draw).
    float queueRelue = Diametre_Queue_CTX(c);
    if (Sans_Forme_WNC(c))
        queueRelue = 0;
    else if (!ctxEcrit)
        queueRelue = c.ShankDiam > c.Diameter && c.Profil.isEmpty() ? c.ShankDiam : c.Diameter;
    if (c.ShankDiam != 0 && std::fabs(queueRelue - c.ShankDiam) > 1e-4f)
        perte(pertes.queues, pertes.nomsQueues, 21692, nom);
    // Its point angle: a centre drill's is drawn at its pilot's diameter and
    // read back at its own; other shapes than drills and cones have none
    // (end and ball mills, chamfer mills are named on their own).
    if (c.PointAng != 0 && c.PointAng != 180 && !Sans_Forme_WNC(c) &&
        (c.Type == QLatin1String("CENTERCUTTER") ||
         (!anglePorte(relu.isEmpty() ? c.Type : relu) &&
          c.Type != QLatin1String("ENDCUTTER") && c.Type != QLatin1String("SPHERECUTTER") &&
          c.Type != QLatin1String("BURRCUTTER"))))
        perte(pertes.anglesPointe, pertes.nomsAnglesPointe, TexteAnglesPointe, nom);
    if (c.NbProfil > 0 && !c.Profil.isEmpty())
        perte(pertes.corpsDessines, pertes.nomsCorpsDessines, TexteCorpsDessines, nom);
    // Its total length comes back from the shank of its cutter file; with
    // no cutter file (or a shank the file draws otherwise: a body outline,
    // a tapered or wider head) as the tool file's length.
    if (c.TotalLen != 0 && std::fabs(double(c.TotalLen) - longueurEcrite) > 1e-3) {
        const bool tete = c.Diameter > c.ShankDiam &&
                          (c.Type == QLatin1String("ENDCUTTER") || c.Type == QLatin1String("SPHERECUTTER") ||
                           c.Type == QLatin1String("FACEMILL") || c.Type == QLatin1String("FLATMILL"));
        const bool relue = ctxEcrit && c.Profil.isEmpty() && c.TaperedShank != 1 &&
                           (!tete || c.TotalLen - c.CutEdgeLen > 2e-4f);
        if (!relue)
            perte(pertes.totalesOutils, pertes.nomsTotalesOutils, 21811, nom);
    }
    // Its remark is the tool file's description, which the reader takes as
    // its name when no cutter file gives one.
    if (!c.Remark.trimmed().isEmpty() && !ctxEcrit)
        perte(pertes.nomsRemarques, 21812, nom);
    // Without a remark and without a cutter file nothing carries its name:
    // the reader makes one of its type and sizes.
    if (c.Remark.trimmed().isEmpty() && !ctxEcrit) {
        perte(pertes.nomsInventes, 21957, nom);
        pertes.nomsNomsInventes << nom;
    }
    // A chamfer mill is written as a drill: its angle comes back worked out
    // from the nose length and the diameter read back.
    if (c.Type == QLatin1String("BURRCUTTER") && (c.PointAng != 0 || c.ChamferAng != 0)) {
        perte(pertes.anglesChanfrein, 21958, nom);
        pertes.nomsAnglesChanfrein << nom;
    }
    // A tool file has no place for a cutter's catalogue data.
    if (!c.Fabricant.trimmed().isEmpty() || !c.REF_Fabricant.trimmed().isEmpty() || !c.Price.trimmed().isEmpty())
        perte(pertes.fabricants, 21810, nom);
    // WorkNC's files hold millimetres, as the library does: a cutter in
    // inches is written in millimetres and read back as a cutter in
    // millimetres.
    if (c.Unit.trimmed().compare(QLatin1String("IN"), Qt::CaseInsensitive) == 0 ||
        c.Unit.trimmed().compare(QLatin1String("INCH"), Qt::CaseInsensitive) == 0) {
        perte(pertes.pouces, TextePouces, nom);
        pertes.nomsPouces << nom;
    }
}

// Names the folder import reads back otherwise.
constexpr int TexteNomsRelus = 22550;

// An element whose files give `relu` back for its name `nom`.
void nommerRelu(const QString& nom, const QString& relu)
{
    if (nom.isEmpty() || relu.isEmpty() || relu == nom)
        return;
    Pertes& pertes = Pertes_Ecriture();
    const QString ligne = nom + QStringLiteral(" -> ") + relu;
    if (pertes.relusListes.contains(ligne))
        return;
    pertes.relusListes.insert(ligne);
    perte(pertes.noms, TexteNomsRelus, ligne);
    pertes.nomsRelus << ligne;
}

// A tool file's name: its cutter file's, else its file's.
void nommerOutilRelu(const QString& nom, const Cutter& c, const QString& wkz)
{
    if (!CTX_Ecrit(c, settings().Version_WNC))
        nommerRelu(nom, QFileInfo(wkz).completeBaseName());
}

void compterComposant(const Holder& h)
{
    compter(h.Ident, h.Remark, h.OrigineFolder, h.IDN, 0);
    nommerRelu(h.Ident, LECTURE_WORKNC::Nom_Relu_HLD(h.Ident));
    compterFormes(h);
    // Its outline and its holder library: the folder import takes both.
    if (settings().ExportHLX)
        perte(Pertes_Ecriture().doublons, 21539, h.Ident);
}

void compterOutil(const Cutter& c)
{
    compter(c.Ident, c.Remark, c.OrigineFolder, c.IDN, c.NbCutPara);
    // At V20 a cutter's body outline is its tool file's holder: it comes
    // back as its cutting part on a holder of its body.
    if (settings().Version_WNC == 0 && Corps_Ecrit_HLD(c, 0)) {
        perte(Pertes_Ecriture().outilsSurCorps, Pertes_Ecriture().nomsOutilsSurCorps, TexteOutilsSurCorps, c.Ident);
        compterLongueurs(c, c.CutEdgeLen, c.Ident);
    } else {
        perte(Pertes_Ecriture().outilsSeuls, 21156, c.Ident);
        // Its tool file's length: the cutter's length standing as its
        // setting length (Longueur_Outil_WKZ of the cutter written).
        compterLongueurs(c, c.Length != 0 ? c.Length : c.TotalLen, c.Ident);
    }
    if (c.NbProfil > 0)
        perte(Pertes_Ecriture().contours, 21500, c.Ident);
    // Its coupling, like a component's, by diameter and kind.
    if (!c.CpUp.Name.isEmpty() || c.CpUp.Diam != 0)
        perte(Pertes_Ecriture().couplages, 21501, c.Ident);
    model::Emporte e;
    e.jeux = true; // the tool file holds one set with its speed, without its date
    e.vitesse = true;
    e.couplageFraise = true;
    model::compterDetails(Pertes_Ecriture().autres, c, e);
}

// `sortie`: how far its cutter stands out of the stack written (the stack
// is worked out once per assembly, for its files and its count).
void compterAssemblage(const Tool& a, const Pile_WNC& ecrite)
{
    const float sortie = ecrite.sortie;
    const ToolListe& lib = Librairie();
    Pertes& pertes = Pertes_Ecriture();
    const bool avecOutil = lib.Cutters.valid(a.CutterIndex);
    compter(a.Ident, a.Remark, a.OrigineFolder, a.IDN, a.NbCutPara + (avecOutil ? lib.Cutters[a.CutterIndex].NbCutPara : 0));
    if (avecOutil) {
        const Cutter& c = lib.Cutters[a.CutterIndex];
        if (c.NbProfil > 0)
            perte(pertes.contours, 21500, c.Ident);
        // Without a stack, at V20 its cutter's body outline is the tool
        // file's holder.
        bool pile = false;
        for (int k = 1; k <= a.HolderList.count() && !pile; ++k)
            pile = lib.Holders.valid(a.HolderList[k]);
        if (!pile && settings().Version_WNC == 0 && Corps_Ecrit_HLD(c, 0))
            perte(pertes.outilsSurCorps, pertes.nomsOutilsSurCorps, TexteOutilsSurCorps, a.Ident);
        // The tool file is named after the assembly.
        const QString nom = model::nomDansAssemblage(a.Ident, c.Ident);
        if (!c.Ident.isEmpty() && c.Ident != a.Ident)
            perte(pertes.nomsOutils, 21540, nom);
        if (!c.CpUp.Name.isEmpty() || c.CpUp.Diam != 0)
            perte(pertes.couplages, 21501, nom);
        compterLongueurs(c, sortie, nom);
        // A cutter set deeper into its holder than its cutting length: its
        // cutting length is written as the length it stands out, or the
        // tool file's cutting height would be read back as its out length.
        if (Coupe_Au_Dela_Sortie(lib, a, ecrite)) {
            perte(pertes.coupesSortie, TexteCoupesSortie, a.Ident);
            pertes.nomsCoupesSortie << a.Ident;
        }
        // Its body in the stack outline: the stack read back starts that much
        // lower, and the cutter stands out of it by the tool file's length.
        if (ecrite.corps > 1e-4f) {
            perte(pertes.corpsEnPile, TexteCorpsEnPile, a.Ident);
            pertes.nomsCorpsEnPile << QStringLiteral("%1 : %2 -> %3")
                                          .arg(a.Ident, vb::CStr(ecrite.sortie), vb::CStr(ecrite.longueurOutil));
        }
        // The assembly's usable length is its cutter's as read back.
        if (c.UseableLen == 0 && a.UseableLen != 0)
            perte(pertes.utiles, 21589, a.Ident);
        model::Emporte e;
        e.jeux = true;
        e.vitesse = true;
        e.couplageFraise = true;
        model::compterDetails(pertes.autres, c, e);
    }
    model::Emporte e;
    e.jeux = true;
    e.vitesse = true;
    model::compterDetails(pertes.autres, a, e,
                          avecOutil ? lib.Cutters[a.CutterIndex].Diameter : 0.0f);
    bool pile = false;
    for (int k = 1; k <= a.HolderList.count(); ++k)
        if (lib.Holders.valid(a.HolderList[k])) {
            const Holder& h = lib.Holders[a.HolderList[k]];
            compterFormes(h);
            if (!h.IDN.trimmed().isEmpty())
                perte(pertes.idn, 21105, h.Ident);
            pile = true;
        }
    // The stack's outline file comes back as a component too, named by it.
    if (pile) {
        perte(pertes.doublons, 21539, a.Ident);
        if (settings().ExportHLX)
            perte(pertes.pilesHlx, pertes.nomsPilesHlx, TextePilesHlx, a.Ident);
        else
            perte(pertes.pilesHld, pertes.nomsPilesHld, TextePilesHld, a.Ident);
        nommerRelu(a.Ident, LECTURE_WORKNC::Nom_Relu_HLD(a.Ident));
        // Without holder library the stack is that one outline: its
        // components come back as one, named after the assembly.
        if (!settings().ExportHLX)
            for (int k = 1; k <= a.HolderList.count(); ++k)
                if (lib.Holders.valid(a.HolderList[k]))
                    nommerRelu(lib.Holders[a.HolderList[k]].Ident, LECTURE_WORKNC::Nom_Relu_HLD(a.Ident));
    }
}

// A cutter no WorkNC shape fits (a turning tool, an untyped cutter
// without diameter): WorkNC would mill with a cutter that is not it. Left
// out, and named in the box (an assembly holding one by its own name).
bool omis(const Cutter& c, const QString& nom = {})
{
    model::Ecriture forme = model::Ecriture::Propre;
    Type_Ecrit_WNC(c, &forme);
    if (forme != model::Ecriture::Omis)
        return false;
    Cutter nomme = c;
    if (!nom.isEmpty())
        nomme.Ident = nom;
    Pertes_Ecriture().formes.noter(nomme, model::FormeEcrite{nomme, forme});
    return true;
}

void exporterLibrairie(bool cachesAussi, QStringList* ecrits)
{
    const ToolListe& lib = Librairie();
    const Settings& s = settings();
    const int total = int(lib.Comp_Ind.count() + lib.Tool_Ind.count() + lib.Tools.count());
    int fait = 0;
    for (int n = 1; n <= lib.Comp_Ind.count(); ++n) {
        ModuleGeneral::Avancement(++fait, total);
        const int i = lib.Comp_Ind[n];
        if (!lib.Holders.valid(i) || (!cachesAussi && lib.Holders[i].Hidden != 0))
            continue;
        const Holder& h = lib.Holders[i];
        compterComposant(h);
        // Its files stand in the holder folder, which no tool file names.
        perte(Pertes_Ecriture().composantsSeuls, Pertes_Ecriture().nomsComposantsSeuls, TexteComposantsSeuls, h.Ident);
        const QString base = dans(s.Chemin_HolderWnc, h.OrigineFolder + QLatin1Char('\\') + nomComposant(lib, i));
        ecrireComposant(base + QStringLiteral(".hlx"), base + QStringLiteral(".hld"), h, ecrits);
    }
    for (int n = 1; n <= lib.Tool_Ind.count(); ++n) {
        ModuleGeneral::Avancement(++fait, total);
        const int i = lib.Tool_Ind[n];
        if (!lib.Cutters.valid(i) || (!cachesAussi && lib.Cutters[i].Hidden != 0))
            continue;
        const Cutter& c = lib.Cutters[i];
        if (omis(c))
            continue;
        compterOutil(c);
        const QString nom = nomOutil(lib, i);
        const QString wkz = dans(s.Chemin_ToolLibWnc, c.OrigineFolder + QLatin1Char('\\') + nom) + QStringLiteral(".wkz");
        exporterOutil(wkz, c, i, s.ExportFullParamStructure, ecrits,
                      !c.Ident.isEmpty() && nom != nomVoulu(c.Ident) ? nom : QString());
    }
    for (int i = 1; i <= lib.Tools.count(); ++i) {
        ModuleGeneral::Avancement(++fait, total);
        const Tool& a = lib.Tools[i];
        if (!cachesAussi && a.Hidden != 0)
            continue;
        if (lib.Cutters.valid(a.CutterIndex) && omis(lib.Cutters[a.CutterIndex], a.Ident))
            continue;
        const Pile_WNC ecrite = Pile_Ecrite(lib, a);
        compterAssemblage(a, ecrite);
        // Without cutter, its holder files only: no tool file names them.
        if (!lib.Cutters.valid(a.CutterIndex))
            perte(Pertes_Ecriture().sansFraise, Pertes_Ecriture().nomsSansFraise, TexteSansFraise, a.Ident);
        const QString nom = nomAssemblage(lib, i);
        const QString wkz = dans(s.Chemin_ToolLibWnc, a.OrigineFolder + QLatin1Char('\\') + nom) + QStringLiteral(".wkz");
        if (lib.Cutters.valid(a.CutterIndex))
            nommerOutilRelu(a.Ident, lib.Cutters[a.CutterIndex], wkz);
        if (!a.Ident.isEmpty() && nom != nomVoulu(a.Ident)) {
            // Another element of its folder has its name: its files and the
            // name they give back are the numbered one.
            Tool numerote = a;
            numerote.Ident = nom;
            Export_WNC_Assemblage(wkz, numerote, ecrits, &ecrite, i);
        } else {
            Export_WNC_Assemblage(wkz, a, ecrits, &ecrite, i);
        }
    }
}

void exporterSelection(const QString& chemin, QStringList* ecrits)
{
    const ToolListe& lib = Librairie();
    if (lib.Tools.valid(lib.Sel_Assm)) {
        const Tool& a = lib.Tools[lib.Sel_Assm];
        const Pile_WNC ecrite = Pile_Ecrite(lib, a);
        compterAssemblage(a, ecrite);
        if (lib.Cutters.valid(a.CutterIndex))
            nommerOutilRelu(a.Ident, lib.Cutters[a.CutterIndex], chemin);
        Export_WNC_Assemblage(chemin, a, ecrits, &ecrite, lib.Sel_Assm);
    } else if (lib.Holders.valid(lib.Sel_Comp)) {
        compterComposant(lib.Holders[lib.Sel_Comp]);
        ecrireComposant(chemin, avecExtension(chemin, ".hld"), lib.Holders[lib.Sel_Comp], ecrits);
    } else if (lib.Cutters.valid(lib.Sel_Tool)) {
        compterOutil(lib.Cutters[lib.Sel_Tool]);
        // A cutter exported alone keeps its sets under their material only.
        exporterOutil(chemin, lib.Cutters[lib.Sel_Tool], lib.Sel_Tool, false, ecrits);
    }
}

} // namespace

QString Chemin_Export_WNC(const QString& chemin)
{
    const bool absolu = chemin.startsWith(QLatin1Char('/')) || chemin.startsWith(QLatin1Char('\\'));
    // The folder the user chose is taken as it is.
    const QString p = niveaux(chemin, false).join(QLatin1Char('/'));
    return absolu ? QLatin1Char('/') + p : p;
}

Pertes& Pertes_Ecriture()
{
    static Pertes p;
    return p;
}

int Export_WNC(QString& chemin, int mode, QStringList* ecrits)
{
    Pertes_Ecriture() = Pertes();
    QStringList fichiers;
    int r = 0;
    {
        // Every file waits for the disk once, at the end: one not known to
        // be there is not reported written.
        textlines::SyncBatch lot;
        const ExportEnCours enCours;
        try {
            lireMateriaux();
            reserverNoms(Librairie());
            if (mode == 0)
                exporterSelection(Chemin_Export_WNC(chemin), &fichiers);
            else
                exporterLibrairie(mode == 1, &fichiers);
        } catch (const vb::RuntimeError& e) {
            r = e.number() != 0 ? e.number() : ErreurEcriture;
        }
        if (!lot.finish()) {
            fichiers.clear();
            if (r == 0)
                r = ErreurEcriture;
        }
    }
    if (!fichiers.isEmpty())
        chemin = fichiers.last();
    if (ecrits)
        *ecrits += fichiers;
    return r;
}

float Longueur_Outil_Ecrite(const ToolListe& lib, const Tool& a, const Pile_WNC& ecrite)
{
    for (int k = 1; k <= a.HolderList.count(); ++k)
        if (lib.Holders.valid(a.HolderList[k]))
            return ecrite.longueurOutil;
    return ecrite.sortie;
}

bool Coupe_Au_Dela_Sortie(const ToolListe& lib, const Tool& a, const Pile_WNC& ecrite)
{
    if (!lib.Cutters.valid(a.CutterIndex))
        return false;
    const float longueur = Longueur_Outil_Ecrite(lib, a, ecrite);
    return longueur > 0 && lib.Cutters[a.CutterIndex].CutEdgeLen > longueur + 1e-4f;
}

float Longueur_Sortie_WNC(const ToolListe& lib, const Tool& a)
{
    return Pile_Ecrite(lib, a).sortie;
}

void Export_WNC_Assemblage(const QString& chemin, const Tool& a, QStringList* ecrits, const Pile_WNC* donnee,
                           int indice)
{
    const ToolListe& lib = Librairie();
    std::optional<Pile_WNC> calculee;
    if (!donnee)
        calculee = Pile_Ecrite(lib, a);
    const Pile_WNC& ecrite = donnee ? *donnee : *calculee;
    const Settings& s = settings();
    const bool avecOutil = lib.Cutters.valid(a.CutterIndex);
    Cutter outil = avecOutil ? lib.Cutters[a.CutterIndex] : Cutter();
    // The material sections are the assembly's sets when it has its own
    // (the import gives a tool file's sets to the assembly it makes).
    if (a.Param.count() > 0) {
        outil.Param = a.Param;
        outil.NbCutPara = a.Param.count();
    }
    const CutParam defaut = a.Param.count() >= 1 ? a.Param[1] : premierJeu(outil.Param);
    const bool parJeu = s.ExportAllOccurence;
    const bool structure = s.ExportFullParamStructure;
    QList<int> pile;
    for (int k = 1; k <= a.HolderList.count(); ++k)
        if (lib.Holders.valid(a.HolderList[k]))
            pile << a.HolderList[k];
    // The tool file's length and the stack's outline add up to the
    // assembly's length, never the cutter's own setting length (its total
    // length for one), or a CAM program checks collisions with a tool that
    // is not the one on the machine.
    outil.SettingLen = Longueur_Outil_Ecrite(lib, a, ecrite);
    // WorkNC's cutting height stands within the length out of the holder:
    // a longer one is read back as the out length (and the gauge with it).
    if (Coupe_Au_Dela_Sortie(lib, a, ecrite)) {
        outil.CutEdgeLen = outil.SettingLen;
        if (outil.UseableLen > outil.CutEdgeLen)
            outil.UseableLen = outil.CutEdgeLen;
    }
    // Named after the stack's outline, which keeps its name first.
    const auto corps = [&] {
        return avecOutil ? nomCorps(outil, indice > 0 ? cleCorpsAssemblage(indice)
                                                      : cleCorpsOutil(a.CutterIndex) + QLatin1Char('\n') + a.Ident)
                         : QString();
    };
    if (pile.isEmpty()) {
        if (avecOutil) {
            Porteur p = porteurDe(a, QString());
            p.corps = corps();
            fichiersOutil(chemin, outil, a.Param, parJeu, structure, defaut, p, ecrits);
        }
        return;
    }
    QString base;
    if (pile.size() == 1 && s.ExportStructHLDBase) {
        const Holder& h = lib.Holders[pile.front()];
        base = dans(s.Chemin_HolderWnc, h.OrigineFolder + QLatin1Char('\\') + nomComposant(lib, pile.front()));
    } else {
        // Unnamed, the holder takes the tool file's name.
        const QString nom = a.Ident.isEmpty() ? QFileInfo(chemin).completeBaseName()
                                              : nomsFichiers().nom_(dossierNoms(s.Chemin_HolderWnc, a.OrigineFolder), a.Ident,
                                                                    nomAnsi(nomVoulu(a.Ident)));
        base = dans(s.Chemin_HolderWnc, a.OrigineFolder + QLatin1Char('\\') + nom);
    }
    const QString hld = base + QStringLiteral(".hld");
    // An assembly without cutter is a holder only: no tool file.
    if (avecOutil) {
        Porteur p = porteurDe(a, hld);
        p.corps = corps();
        fichiersOutil(chemin, outil, a.Param, parJeu, structure, defaut, p, ecrits);
    }
    preparer(hld);
    noter(Ecriture_HLD(hld, a.Ident, ecrite.contour), hld, ecrits);
    if (s.ExportHLX)
        ecrireHlxAssemblage(base + QStringLiteral(".hlx"), a, ecrits);
}

int Export_WNC_Assm(const QString& chemin, const Tool& a, QStringList* ecrits)
{
    if (a.HolderList.count() == 0) {
        ModuleGeneral::Message_Statut(QStringLiteral("Assembly without Comp"));
        return 0;
    }
    const Pile_WNC ecrite = Pile_Ecrite(Librairie(), a);
    const ExportEnCours enCours;
    try {
        const QString hld = Chemin_Export_WNC(chemin);
        preparer(hld);
        noter(Ecriture_HLD(hld, a.Ident, ecrite.contour), hld, ecrits);
        if (settings().ExportHLX)
            ecrireHlxAssemblage(avecExtension(hld, ".hlx"), a, ecrits);
    } catch (const vb::RuntimeError& e) {
        return e.number() != 0 ? e.number() : ErreurEcriture;
    }
    compterAssemblage(a, ecrite);
    return 0;
}

} // namespace ECRITURE_WORKNC
