#include "ui/main/menu_import_entrees.h"

#include "core/editeurprofil.h"
#include "core/commun_xml.h"
#include "core/fonction_texte.h"
#include "core/lecture_xml.h"
#include "core/modulegeneral.h"
#include "core/places.h"
#include "core/ressource.h"
#include "core/settings.h"
#include "core/textlines.h"
#include "core/vb.h"
#include "formats/cam1/lecture_worknc.h"
#include "formats/cam2/lecture_fusion360.h"
#include "formats/tables/lecture_bdci.h"
#include "model/aa_module_conversion_upkeep.h"
#include "model/compte_rendu_lecture.h"
#include "model/etat_librairie.h"
#include "model/library.h"
#include "libfiles/lecture_tebis_tset.h"
#include "model/magasin.h"
#include "model/modulefolder.h"
#include "ui/main/dispatch_formats.h"
#include "ui/main/remplacement_import.h"
#include "ui/main/tableslangue.h"
#include "ui/main/tallemo_frm.h"
#include "ui/panels/selection_arbre.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QPointer>
#include <algorithm>
#include <exception>
#include <limits>
#include <optional>

namespace MenuImport {

using DispatchFormats::Lecteurs;
using Ressource::MyLoadResString;

namespace Entrees {

namespace {

// A file given to the WorkNC entry that none of its readers takes.
constexpr int TexteExtensionWnc = 21614;
// The cutters of a BDCI folder whose total length was estimated.
constexpr int TexteLongueursEstimees = 21959;
// The BDCI tables cut short, named again in the box that ends their import.
constexpr int TexteTablesCoupees = 22353;
// The magazine pockets a magazine file gave, and those that hold an element.
constexpr int TexteBilanMagasin = 21956;
constexpr int TextePochesRangees = 22553;

Regle un(int code, int texte, bool fin = false) { return {code, code, texte, fin}; }

// Status readers: 0 read, 5 not fully implemented, the entry's own codes,
// anything else unexpected (text 3138, end).
Regles statut(std::initializer_list<Regle> propres)
{
    Regles r{un(0, 3139), un(5, 3160)};
    r.insert(r.end(), propres);
    r.push_back({Min, Max, 3138, true});
    return r;
}

// Counting readers: elements read (no message), none, not of the format.
Regles comptage(int aucun, int negatif)
{
    return {{1, Max, 0, false}, un(0, aucun), {Min, -1, negatif, false}};
}

// The Tebis kinds found in place of the expected one (they never end the command).
Regles tebis(bool magasin)
{
    Regles r{{0, Max, 0, false}};
    if (magasin)
        r.push_back(un(-1, 1419));
    const std::pair<int, int> genres[] = {{-2, 1410}, {-3, 1411}, {-4, 1412}, {-5, 1413}, {-6, 1414},
                                          {-7, 1415}, {-9, 1417}, {-10, 1418}, {-11, 1424}};
    for (const auto& [code, texte] : genres)
        r.push_back(un(code, texte));
    if (!magasin)
        r.push_back(un(-8, 1416));
    r.push_back({Min, -1, 1420, false});
    return r;
}

// Every result the same text (a refused extension, the "always" reports).
Regles toujours(int texte, bool fin) { return {{Min, Max, texte, fin}}; }
Regles toujours(std::function<QString(int)> compose) { return {{Min, Max, 0, false, std::move(compose)}}; }

Lu lu(int code, const Regles* regles = nullptr) { return {code, regles, false}; }
Lu manque() { return {0, nullptr, true}; }

Propriete vide() { return [] { return std::optional<QString>(QString()); }; }
Propriete litteral(const char* t) { return [t] { return std::optional<QString>(QString::fromUtf8(t)); }; }

const Lecteurs& L() { return DispatchFormats::lecteurs(); }

// Calls a reader that returns a result; a missing one gives manque().
template <typename F, typename... A>
Lu appel(const F& f, A&&... a)
{
    if (!f)
        return manque();
    return lu(f(std::forward<A>(a)...));
}
// A reader whose result is not looked at.
template <typename F, typename... A>
Lu appelSans(const F& f, A&&... a)
{
    if (!f)
        return manque();
    f(std::forward<A>(a)...);
    return lu(0);
}

// A read that replaces the library: asked first, the library back when the
// file gave nothing.
template <typename F>
Lu remplacer(const QString& chemin, F&& lire)
{
    Lu r;
    if (RemplacementImport::Remplacer(chemin, [&] { r = lire(); }) == RemplacementImport::Issue::Refusee) {
        r = Lu();
        r.annule = true;
    }
    return r;
}

// The same for an XML file: one cut short inside its list (its root never
// closes) is told at once, without the question, and replaces nothing.
template <typename F>
Lu remplacerXml(const QString& chemin, F&& lire)
{
    QByteArray octets;
    bool racineFermee = false;
    if (textlines::readFile(chemin, octets))
        if (const int ligne = LECTURE_XML::Ligne_Coupee(Commun_XML::Octets_En_UTF8(octets), &racineFermee);
            ligne && !racineFermee) {
            CompteRendu::Couper(chemin, ligne);
            return lu(0);
        }
    return remplacer(chemin, std::forward<F>(lire));
}

QString extensionMinuscule(const QString& chemin)
{
    return Fonction::Texte_Apres_Dernier(Fonction::Decompose_Chemin(chemin, 4), QStringLiteral(".")).toLower();
}

// The folder browser's choice, cut at its first NUL.
QString choisirDossier(int legende)
{
    QString d = ui::current().folderName(MyLoadResString(legende), QString());
    const int nul = d.indexOf(QChar(0));
    if (nul >= 0)
        d.truncate(nul);
    return d;
}

// No folder, or the root of the file system.
bool racineOuVide(const QString& chemin)
{
    const QString c = chemin.trimmed();
    return c.isEmpty() || QDir(c).isRoot();
}

// The checks of the folder entries; false ends the command.
bool verifierDossiers(const QString& dossier)
{
    if (racineOuVide(dossier)) {
        message(1601);
        return false;
    }
    if (racineOuVide(settings().Chemin_HolderWnc)) {
        message(1602);
        if (services().ouvrirOptions)
            services().ouvrirOptions();
        return false;
    }
    return true;
}

// What a TXF import added: the counts before and after the read.
namespace ImportTXF {
using Comptes = ComptesBibliotheque;
Comptes avant;
QString fichier;
int resultat = 0;
} // namespace ImportTXF

// The box of a magazine read: the pockets of the library's magazine after
// it (what the file gave, the empty ones too), and how many hold an element.
QString bilanMagasin(const QString& chemin, bool tset = false)
{
    const ToolListe& lib = Librairie();
    const int n = std::min(lib.NB_Tset, int(lib.Tsets.count()));
    int occupees = 0;
    for (int i = 1; i <= n; ++i)
        if (!lib.Tsets[i].Name.isEmpty() || !lib.Tsets[i].Ident.isEmpty())
            ++occupees;
    QString bilan = MyLoadResString(TexteBilanMagasin).arg(QDir::toNativeSeparators(chemin)).arg(n).arg(occupees);
    // The pockets a TSet file numbers beyond its magazine's places: each
    // took a free place, and is named with it.
    if (const QStringList& rangees = LECTURE_TEBIS::Poches_Rangees(); tset && !rangees.isEmpty())
        bilan += QStringLiteral("\r\n\r\n") +
                 MyLoadResString(TextePochesRangees).arg(rangees.size()).arg(MagasinCourant().NbPlace) +
                 QStringLiteral("\r\n    ") + rangees.join(QStringLiteral("\r\n    "));
    return bilan;
}

// The result of the last native XML read (a magazine-only file ends with
// its pockets, not with elements).
int& resultatXml()
{
    static int r = 0;
    return r;
}

// The elements of the library as the import boxes count them.
int nombreElements()
{
    const ComptesBibliotheque c = ComptesBibliotheque::maintenant();
    return c.outils + c.composants + c.assemblages;
}

// ---- Entries with a course of their own -------------------------------------------

void entreeBdci(const model::EtatLibrairie& etatAvant)
{
    const QString dossier = choisirDossier(3129);
    // A BDCI folder holds cutters and cutting data, never a holder: its
    // import does not need the holder folder of the options.
    if (racineOuVide(dossier)) {
        message(1601);
        return;
    }
    if (!L().Lecture_BDCI) {
        DispatchFormats::Signaler_Non_Implemente();
        return;
    }
    ui::clearAbort();
    CompteRendu::Effacer();
    RemplacementImport::Oublier();
    // The read starts a new library: asked first, like every import that
    // replaces the library, and the library is back when the folder gave nothing.
    int r = 0;
    const auto lire = [&] {
        if (L().Formatage_Fichiers_BDCI)
            L().Formatage_Fichiers_BDCI(dossier);
        // A failure keeps what was read before it: told, then shown like any read.
        r = L().Lecture_BDCI(dossier, true);
    };
    const RemplacementImport::Comptes avant = RemplacementImport::Comptes::maintenant();
    // A folder without any table is refused by the reader before it empties
    // the library: there is nothing to ask then.
    bool tables = false;
    for (const QString& f : LECTURE_BDCI::Fichiers_BDCI())
        tables = tables || QFileInfo(places::findCaseInsensitive(dossier, f)).isFile();
    if (!tables)
        lire();
    else if (RemplacementImport::Remplacer(dossier, lire) == RemplacementImport::Issue::Refusee)
        return;
    // A folder that gave nothing: told, and the library is as it was.
    if (CompteRendu::Signale()) {
        CompteRendu::Dire();
        return;
    }
    // Tables without a cutter: the library is as it was, and the user is told.
    if (etatAvant.inchangee()) {
        CompteRendu::Signaler(dossier, CompteRendu::CauseNotee());
        CompteRendu::Dire();
        return;
    }
    if (r == 4)
        message(3138);
    // The box ends with the folder, what the library held before and all it now holds.
    // The tables give no total length: the cutters that got an estimated one are named.
    QString estimees;
    if (const QStringList& e = LECTURE_BDCI::Longueurs_Totales_Estimees(); !e.isEmpty()) {
        constexpr int Montres = 10;
        QStringList lignes = e.mid(0, Montres);
        if (e.size() > Montres)
            lignes << QStringLiteral("...");
        estimees = QStringLiteral("\r\n\r\n") + MyLoadResString(TexteLongueursEstimees).arg(e.size()) +
                   QStringLiteral("\r\n    ") + lignes.join(QStringLiteral("\r\n    "));
    }
    // The tables cut short were told as they were read; the box that ends the
    // import names them again beside what it counts.
    QString coupees;
    if (const QStringList& c = LECTURE_BDCI::Tables_Coupees(); !c.isEmpty())
        coupees = QStringLiteral("\r\n\r\n") + MyLoadResString(TexteTablesCoupees) + QStringLiteral("\r\n    ") +
                  c.join(QStringLiteral("\r\n    "));
    message(MyLoadResString(1400) + QString::number(Librairie().NB_Tool_Ind) + MyLoadResString(1404) +
            QStringLiteral("\r\n") + RemplacementImport::Texte_Bilan(dossier, avant) + coupees +
            estimees + Texte_Noms_Changes());
    arbre();
}

void entreeEditeur(const model::EtatLibrairie&)
{
    if (!EditeurProfil::services().Afficher) {
        DispatchFormats::Signaler_Non_Implemente();
        return;
    }
    // The user opens the drawing in the editor; no element is edited.
    EditeurProfil::Ouvrir(EditeurProfil::Ouverture());
}

void entreeWorkNC(const model::EtatLibrairie& etatAvant)
{
    const QString dossier = choisirDossier(3056);
    if (!verifierDossiers(dossier))
        return;
    if (!L().Lecture_Repertoire) {
        DispatchFormats::Signaler_Non_Implemente();
        return;
    }
    int fichiers = 0;
    int dossiers = 0;
    int avant = 0;
    const ComptesBibliotheque comptesAvant = ComptesBibliotheque::maintenant();
    // The names the folder's files gave that a name may not hold are listed
    // in the box, as every import lists them.
    CompteRendu::Effacer();
    {
        PointeurOccupe occupe;
        ui::clearAbort();
        // Each holder file read once over all the passes.
        const LECTURE_WORKNC::ImportDossier unePasse(dossier, {QStringLiteral("*.wkz"), QStringLiteral("*.hld"),
                                                               QStringLiteral("*.rgh"), QStringLiteral("*.hlx"),
                                                               QStringLiteral("*.tlx")});
        avant = nombreElements();
        model::DossierImport() = dossier;
        DossierRacineWnc() = dossier;
        try {
            L().Lecture_Repertoire(dossier, QStringLiteral("*.wkz"), fichiers, dossiers, true);
        } catch (...) {
            DossierRacineWnc().clear();
            throw;
        }
        DossierRacineWnc().clear();
        for (const char* motif : {"*.hld", "*.rgh", "*.hlx", "*.tlx"})
            L().Lecture_Repertoire(dossier, QString::fromLatin1(motif), fichiers, dossiers, true);
    }
    // A folder that gave nothing leaves the library's name, stamp and
    // modified mark as they were.
    const bool change = !etatAvant.inchangee();
    if (change) {
        nommer(0, QStringLiteral("WNC"));
        AA_Module_Conversion::Horodate_Librairie();
    }
    // The values the folder's files left out end the same box.
    QString rapport = Rapport_WorkNC(fichiers, nombreElements() - avant, settings().AllOccurence);
    if (const QString refus = LECTURE_WORKNC::Refus_Import_Dossier(); !refus.isEmpty())
        rapport += QStringLiteral("\r\n\r\n") + refus;
    // The holders the tools name that the holder folder of the options lacks.
    if (const QString manquants = LECTURE_WORKNC::Holders_Manquants_Import_Dossier(); !manquants.isEmpty())
        rapport += QStringLiteral("\r\n\r\n") + manquants;
    // The outlines its tools stand on, read again as components of their own.
    if (const int relus = LECTURE_WORKNC::Contours_Relus_Import_Dossier(); relus > 0)
        rapport += QStringLiteral("\r\n\r\n") + MyLoadResString(21815).arg(relus);
    // It ends with the folder and what it added, as every import does.
    const ComptesBibliotheque apres = ComptesBibliotheque::maintenant();
    rapport += QStringLiteral("\r\n\r\n") + MyLoadResString(21814)
                                                .arg(QDir::toNativeSeparators(dossier))
                                                .arg(apres.outils - comptesAvant.outils)
                                                .arg(apres.composants - comptesAvant.composants)
                                                .arg(apres.assemblages - comptesAvant.assemblages);
    message(rapport + Texte_Noms_Changes());
    if (change)
        arbre();
}

// ---- The WorkNC file entry: the reader by extension ---------------------------------

struct LecteurWnc {
    const char* extension;
    std::function<Lu(const QString&)> lire;
    Regles regles;
};

const std::vector<LecteurWnc>& lecteursWnc()
{
    static const std::vector<LecteurWnc> t = [] {
        std::vector<LecteurWnc> v;
        v.push_back({"WKZ",
                     [](const QString& c) {
                         return appel(L().Lecture_WKZ, c, settings().LectureHLX, settings().Niveau_Relecture_Wkz,
                                      QStringLiteral("MM"));
                     },
                     {un(4, 6006)}});
        v.push_back({"FTT", [](const QString& c) { return appel(L().Lecture_FTT, c); }, {un(4, 6017)}});
        v.push_back({"HLD", [](const QString& c) { return appel(L().Lecture_HLD, c, -1, 0.0f); }, {un(4, 6005)}});
        v.push_back({"HLX", [](const QString& c) { return appel(L().Lecture_HLX, c, false); }, {un(999, 6014)}});
        v.push_back({"CTX",
                     [](const QString& c) {
                         if (!L().Lecture_CTX)
                             return manque();
                         Cutter outil;
                         const int r = L().Lecture_CTX(c, outil);
                         if (r != -1) {
                             outil.OrigineFolder = ModuleFolder::relatif(SelectionArbre::etat().DossierSelectionne);
                             outil.OriginalFile = c;
                             Librairie().addListedCutter(outil);
                         }
                         return lu(r);
                     },
                     {un(-1, 6028)}});
        v.push_back({"TLX", [](const QString& c) { return appel(L().Lecture_HLX, c, false); }, {un(999, 6104)}});
        v.push_back({"RGH", [](const QString& c) { return appel(L().Lecture_RGH, c, QStringLiteral("MM")); },
                     {un(4, 6005)}});
        return v;
    }();
    return t;
}

Lu lireWnc(const QString& chemin)
{
    static const Regles inconnue = toujours(6029, false);
    const QString extension = Fonction::Texte_Apres_Dernier(chemin, QStringLiteral(".")).toUpper();
    for (const LecteurWnc& l : lecteursWnc())
        if (extension == QLatin1String(l.extension)) {
            Lu r = l.lire(chemin);
            r.regles = &l.regles;
            return r;
        }
    CompteRendu::Noter_Cause(MyLoadResString(TexteExtensionWnc).arg(QFileInfo(chemin).suffix()));
    return lu(0, &inconnue);
}

// ---- The table -------------------------------------------------------------------------

Ligne fichier(int index, int legende, int titre, int filtre, Propriete nom, Propriete depart = {})
{
    Ligne l;
    l.index = index;
    l.legende = legende;
    l.titre = titre;
    l.filtre = filtre;
    l.nom = std::move(nom);
    l.depart = std::move(depart);
    return l;
}

Ligne commande(int index, int legende, std::function<void(const model::EtatLibrairie&)> c,
               std::function<bool(const Lecteurs&)> present)
{
    Ligne l;
    l.index = index;
    l.legende = legende;
    l.genre = Genre::Commande;
    l.commande = std::move(c);
    l.present = std::move(present);
    return l;
}

Propriete programme() { return [] { return std::optional<QString>(places::programFolder()); }; }
Propriete cheminTebis()
{
    return [] {
        const QString c = settings().Chemin_Export_Tebis;
        return c.isEmpty() ? std::nullopt : std::optional<QString>(c);
    };
}

std::vector<Ligne> construire()
{
    std::vector<Ligne> t;
    auto ajouter = [&t](Ligne l) { t.push_back(std::move(l)); };

    {
        Ligne l = fichier(1, 3076, 1101, 1128, vide());
        l.reparation = true;
        l.lire = [](const QString& c) {
            const Lu r = appel(L().Lecture_Librairie_XML, c, false, QString());
            resultatXml() = r.code;
            return r;
        };
        l.present = [](const Lecteurs& x) { return bool(x.Lecture_Librairie_XML); };
        l.regles = {{1, Max, 0, false},
                    un(0, 1425),
                    un(-2, 1429),
                    {-3, -3, 0, false, [](int) { return MyLoadResString(1435); }},
                    {Min, -1, 1426, false}};
        // A magazine file ends with the pockets it gave.
        l.bilan = [](const QString& chemin, const ComptesBibliotheque& avant) {
            return resultatXml() == -3 ? bilanMagasin(chemin) : Texte_Bilan_Lecture(chemin, avant);
        };
        ajouter(l);
    }
    {
        Ligne l = fichier(2, 4148, 4149, 1205, litteral("*.csv"));
        l.existe = true;
        l.lire = [](const QString& c) { return remplacer(c, [&] { return appel(L().Lecture_CSV_Generique, c, true, false); }); };
        l.present = [](const Lecteurs& x) { return bool(x.Lecture_CSV_Generique); };
        // A file whose header maps no column is refused before anything is
        // read: the library is as it was, so it is neither redrawn nor marked changed.
        // A read stopped by a row it cannot take keeps the rows before it:
        // told with the file and the cause.
        l.regles = {un(0, 4150), un(3, 4151, true),
                    {4, 4, 0, false, [](int) {
                         const QString cause = CompteRendu::CauseNotee();
                         return cause.isEmpty() ? MyLoadResString(4152) + QStringLiteral("\r\n") +
                                                      QDir::toNativeSeparators(ModuleGeneral::FichierEnCours())
                                                : MyLoadResString(21304).arg(QDir::toNativeSeparators(
                                                      ModuleGeneral::FichierEnCours())) +
                                                      QStringLiteral("\r\n") + cause;
                     }}};
        ajouter(l);
    }
    ajouter(commande(3, 3129, entreeBdci, [](const Lecteurs& x) { return bool(x.Lecture_BDCI); }));
    ajouter(commande(11, 3042, entreeEditeur, [](const Lecteurs&) { return bool(EditeurProfil::services().Afficher); }));
    {
        Ligne l = fichier(12, 3032, 1122, 1118, vide(), programme());
        l.lot = true;
        l.lire = [](const QString& c) {
            if (!L().Lecture_Repertoire)
                return manque();
            int fichiers = 0, dossiers = 0;
            L().Lecture_Repertoire(dossierDe(c), QStringLiteral("*.dxf"), fichiers, dossiers, false);
            return lu(fichiers);
        };
        l.sansBilan = true;
        l.present = [](const Lecteurs& x) { return bool(x.Lecture_Repertoire); };
        l.regles = toujours([](int n) {
            QString m = MyLoadResString(1407) + QString::number(n) + MyLoadResString(1406);
            // Without the automatic import the drawings are only listed: the
            // box says how each becomes an element, so a list is not taken for
            // an import that failed.
            if (n > 0 && !settings().Action_Importation_Automatique)
                m += QStringLiteral("\r\n") + MyLoadResString(21848).arg(MyLoadResString(4079));
            return m;
        });
        l.apres = [] {
            if (EditeurProfil::valeurs().EditeurProfilCharge && EditeurProfil::services().Fermer)
                EditeurProfil::services().Fermer();
        };
        l.nomLitteral = QStringLiteral("Import DXF");
        l.horodater = true;
        ajouter(l);
    }
    {
        Ligne l = fichier(13, 3231, 0, 3233, litteral("*.p21"));
        l.existe = true;
        l.lire = [](const QString& c) { return appel(L().Lecture_ISO13399, c); };
        l.present = [](const Lecteurs& x) { return bool(x.Lecture_ISO13399); };
        // A read that stopped on an error keeps what it had added: told, and
        // shown like any read.
        l.regles = {{4, 4, 0, false, [](int) { return MyLoadResString(21304).arg(ModuleGeneral::FichierEnCours()); }}};
        ajouter(l);
    }
    {
        Ligne l = fichier(14, 15002, 0, 15001, litteral("*.xml"));
        l.reparation = true;
        l.lire = [](const QString& c) { return appel(L().Lecture_DIN4000, c, false, true); };
        l.present = [](const Lecteurs& x) { return bool(x.Lecture_DIN4000); };
        l.regles = comptage(15003, 1426);
        l.nomTexte = 15002;
        l.horodater = true;
        ajouter(l);
    }
    {
        Ligne l = fichier(15, 3075, 0, 1130, litteral("*.stl"));
        l.existe = true;
        l.garder = true;
        l.lire = [](const QString& c) { return appelSans(L().Import_Composant_STL, c); };
        l.present = [](const Lecteurs& x) { return bool(x.Import_Composant_STL); };
        ajouter(l);
    }
    {
        Ligne l = fichier(16, 3538, 0, 1167, litteral("*.ply"));
        l.existe = true;
        l.garder = true;
        l.lire = [](const QString& c) {
            if (!L().Type_Fichier_PLY || !L().Lecture_PLY_Binaire || !L().Lecture_PLY_Texte)
                return manque();
            const CompteRendu::Avant avant = CompteRendu::Noter();
            const int genre = L().Type_Fichier_PLY(c);
            if (genre == 1)
                L().Lecture_PLY_Binaire(c);
            else if (genre == 2)
                L().Lecture_PLY_Texte(c);
            // Not a model, or a model without one face: nothing read (the
            // reader's cause when it gave one: a model of a layout it names).
            CompteRendu::Conclure(avant, c, CompteRendu::CauseNotee());
            return lu(genre);
        };
        l.present = [](const Lecteurs& x) { return bool(x.Type_Fichier_PLY); };
        ajouter(l);
    }
    {
        Ligne l = fichier(21, 3131, 1101, 1102, vide(), cheminTebis());
        l.reparation = true;
        l.lire = [](const QString& c) {
            ImportTXF::avant = ImportTXF::Comptes::maintenant();
            ImportTXF::fichier = c;
            const Lu r = appel(L().Lecture_Librairie_TXF, c, false, QString());
            ImportTXF::resultat = r.code;
            return r;
        };
        l.present = [](const Lecteurs& x) { return bool(x.Lecture_Librairie_TXF); };
        l.regles = tebis(false);
        // The import ends with what it added and where it put it.
        l.bilan = [](const QString&, const ComptesBibliotheque&) {
            return Texte_Resultat_Import_TXF(ImportTXF::fichier, ImportTXF::avant, ImportTXF::Comptes::maintenant(),
                                             SelectionArbre::etat().DossierSelectionne);
        };
        ajouter(l);
    }
    {
        Ligne l = fichier(22, 3002, 1101, 1102, vide(), cheminTebis());
        l.reparation = true;
        l.lire = [](const QString& c) { return appel(L().Lecture_TSet_TXF, c, 1); };
        l.present = [](const Lecteurs& x) { return bool(x.Lecture_TSet_TXF); };
        l.regles = tebis(true);
        // The pockets as read into the library (the machine table shown
        // afterwards is not what the file gave).
        l.bilan = [](const QString& chemin, const ComptesBibliotheque&) { return bilanMagasin(chemin, true); };
        l.apres = [] {
            if (services().afficherCorrespondanceTset)
                services().afficherCorrespondanceTset();
            DispatchFormats::Afficher_Compteurs_Magasin();
        };
        ajouter(l);
    }
    {
        Ligne l = fichier(31, 1501, 1502, 1104, vide());
        l.reparation = true;
        l.lire = [](const QString& c) { return appel(L().Lecture_WinTool_Export, c, false); };
        l.present = [](const Lecteurs& x) { return bool(x.Lecture_WinTool_Export); };
        ajouter(l);
    }
    {
        Ligne l = fichier(32, 3054, 1124, 1125, vide(), programme());
        l.lot = true;
        l.lire = [](const QString& c) {
            if (!L().Lecture_Repertoire)
                return manque();
            int fichiers = 0, dossiers = 0;
            L().Lecture_Repertoire(dossierDe(c), QStringLiteral("*.sql"), fichiers, dossiers, false);
            return lu(fichiers);
        };
        l.sansBilan = true;
        l.present = [](const Lecteurs& x) { return bool(x.Lecture_Repertoire); };
        l.regles = toujours([](int n) { return MyLoadResString(1407) + QString::number(n) + MyLoadResString(1408); });
        l.horodater = true;
        ajouter(l);
    }
    {
        Ligne l = fichier(33, 3055, 1101, 1433, litteral("Report.xml"));
        l.reparation = true;
        l.lire = [](const QString& c) { return appel(L().Lecture_MachiningCloud, c, false, true); };
        l.present = [](const Lecteurs& x) { return bool(x.Lecture_MachiningCloud); };
        l.regles = comptage(1431, 1432);
        ajouter(l);
    }
    {
        Ligne l = fichier(34, 3092, 1101, 1104, vide());
        // 1 is both a missing file and one tool read.
        l.existe = true;
        l.dossier = true;
        l.reparation = true;
        l.lire = [](const QString& c) {
            if (!L().Lecture_Mastercam)
                return manque();
            const int r = L().Lecture_Mastercam(c);
            if (r == 0 && L().Lecture_Porte_Outils_Mastercam)
                L().Lecture_Porte_Outils_Mastercam(c, true, 0.0f);
            return lu(r);
        };
        l.present = [](const Lecteurs& x) { return bool(x.Lecture_Mastercam); };
        ajouter(l);
    }
    {
        Ligne l = fichier(35, 3237, 1101, 3238, vide());
        l.reparation = true;
        l.lire = [](const QString& c) { return appel(L().Lecture_HyperMILL_XML, c, false, QString()); };
        l.present = [](const Lecteurs& x) { return bool(x.Lecture_HyperMILL_XML); };
        l.regles = comptage(1425, 1426);
        ajouter(l);
    }
    {
        Ligne l = fichier(36, 3093, 1101, 1128, vide());
        // 1 is both a missing file and one element read.
        l.existe = true;
        l.reparation = true;
        l.lire = [](const QString& c) { return appel(L().Lecture_Pokolm, c); };
        l.present = [](const Lecteurs& x) { return bool(x.Lecture_Pokolm); };
        l.regles = comptage(1425, 1426);
        ajouter(l);
    }
    {
        Ligne l = fichier(37, 3150, 3151, 3152, vide());
        l.dossier = true;
        l.lire = [](const QString& c) {
            static const Regles refus = toujours(3155, true);
            const QString e = extensionMinuscule(c);
            if (e == QLatin1String("lib"))
                return appel(L().Lecture_NCSimul_Lib, c, false, false);
            if (e == QLatin1String("nxf"))
                return appel(L().Lecture_NXF, c, false, false);
            return lu(0, &refus);
        };
        l.present = [](const Lecteurs& x) { return x.Lecture_NCSimul_Lib || x.Lecture_NXF; };
        // The reader answers 5 after every read: what it left out, when it
        // did, is named (never as a format "not fully implemented": the
        // program's own files give 5 too).
        l.regles = {un(0, 3139), un(3, 3156),
                    {5, 5, 0, false,
                     [](int) {
                         const QString laisses = Texte_Laisses(ModuleGeneral::FichierEnCours());
                         return laisses.isEmpty() ? MyLoadResString(3139) : laisses;
                     }},
                    un(4, 3153, true), {Min, Max, 3138, true}};
        l.nomTexte = 3154;
        l.horodater = true;
        ajouter(l);
    }
    {
        Ligne l = fichier(38, 3097, 1101, 1202, vide());
        l.reparation = true;
        l.lire = [](const QString& c) {
            if (!L().Lecture_Vericut_XML)
                return manque();
            const int r = L().Lecture_Vericut_XML(c);
            if (r == -4 && L().Lecture_Vericut_TLS)
                L().Lecture_Vericut_TLS(c);
            return lu(r);
        };
        l.present = [](const Lecteurs& x) { return bool(x.Lecture_Vericut_XML); };
        l.regles = {un(0, 1425), un(-99, 6009)};
        ajouter(l);
    }
    {
        Ligne l = fichier(41, 3003, 1111, 1127, vide(), [] { return std::optional<QString>(settings().Chemin_ToolLibWnc); });
        l.dossier = true;
        l.lire = lireWnc;
        l.present = [](const Lecteurs& x) {
            return x.Lecture_WKZ || x.Lecture_FTT || x.Lecture_HLD || x.Lecture_HLX || x.Lecture_CTX || x.Lecture_RGH;
        };
        l.nomTexte = 1112;
        l.horodater = true;
        ajouter(l);
    }
    // Without the tool-file reader the batch would read nothing and still report a success.
    ajouter(commande(42, 3056, entreeWorkNC,
                     [](const Lecteurs& x) { return x.Lecture_Repertoire && x.Lecture_WKZ; }));
    {
        Ligne l = fichier(51, 3140, 6012, 6013, vide(), [] { return std::optional<QString>(settings().Chemin_Holder_PowerMill); });
        l.dossier = true;
        l.lire = [](const QString& c) { return appel(L().Lecture_PMLTH, c, settings().InchPowerMill, -1, 0.0f); };
        l.present = [](const Lecteurs& x) { return bool(x.Lecture_PMLTH); };
        l.regles = {un(0, 3139), un(4, 6015, true), {Min, Max, 3138, true}};
        l.nomTexte = 1155;
        l.horodater = true;
        ajouter(l);
    }
    {
        Ligne l = fichier(52, 3192, 6020, 6021, [] { return std::optional<QString>(settings().Fichier_Database_PowerMill); });
        l.lire = [](const QString& c) { return appel(L().Lecture_Base_PowerMill, c); };
        l.present = [](const Lecteurs& x) { return bool(x.Lecture_Base_PowerMill); };
        l.regles = {un(0, 3139),
                    {4, 4, 0, true,
                     [](int) {
                         const QString version = L().VersionBasePowerMill ? L().VersionBasePowerMill() : QString();
                         return MyLoadResString(6022) + QStringLiteral(" DBVersion : ") + version +
                                QStringLiteral("\r\n") + QDir::toNativeSeparators(ModuleGeneral::FichierEnCours());
                     }},
                    un(5, 6023, true), un(6, 6030, true), {Min, Max, 3138, true}};
        l.nomTexte = 1155;
        l.horodater = true;
        ajouter(l);
    }
    {
        Ligne l = fichier(53, 3183, 3186, 3184, {});
        l.lire = [](const QString& c) {
            const QString e = Fonction::Decompose_Chemin(c, 3).toUpper();
            if (e == QLatin1String(".TDB"))
                return appel(L().Lecture_FeatureCAM_TDB, c);
            if (e == QLatin1String(".XML"))
                return appel(L().Lecture_FeatureCAM_XML, c);
            return lu(-1);
        };
        l.present = [](const Lecteurs& x) { return x.Lecture_FeatureCAM_TDB || x.Lecture_FeatureCAM_XML; };
        l.regles = {un(0, 3139), un(-1, 3188), {Min, Max, 3138, true}};
        l.nomTexte = 3183;
        l.horodater = true;
        ajouter(l);
    }
    {
        Ligne l = fichier(61, 3145, 3146, 3147, vide());
        l.dossier = true;
        l.lire = [](const QString& c) {
            if (!L().Format_Fichier_CATIA)
                return manque();
            const int variante = L().Format_Fichier_CATIA(c);
            if (variante == 1)
                return remplacer(c, [&] { return appel(L().Lecture_CATIA_Chapter, c, true, false); });
            if (variante == 2)
                return remplacer(c, [&] { return appel(L().Lecture_CATIA_ObjectPath, c, true, false); });
            return lu(6);
        };
        l.present = [](const Lecteurs& x) { return bool(x.Format_Fichier_CATIA); };
        l.regles = statut({un(6, 3159), un(4, 3148, true)});
        l.nomTexte = 3149;
        l.horodater = true;
        ajouter(l);
    }
    {
        Ligne l = fichier(62, 3158, 3141, 3142, vide());
        l.rappel = 1;
        l.dossier = true;
        l.reparation = true;
        l.lire = [](const QString& c) { return appel(L().Lecture_NX_DAT, c, false); };
        l.present = [](const Lecteurs& x) { return bool(x.Lecture_NX_DAT); };
        l.regles = statut({un(6, 3144), un(4, 3143, true)});
        l.nomTexte = 3161;
        l.horodater = true;
        ajouter(l);
    }
    {
        Ligne l = fichier(63, 3199, 4175, 4176, vide());
        l.dossier = true;
        l.reparation = true;
        l.lire = [](const QString& c) { return appel(L().Lecture_Esprit_ETL, c, false); };
        l.present = [](const Lecteurs& x) { return bool(x.Lecture_Esprit_ETL); };
        l.regles = statut({un(6, 4174), un(4, 4173, true)});
        l.nomTexte = 4172;
        l.horodater = true;
        ajouter(l);
    }
    {
        Ligne l = fichier(64, 3198, 3196, 3197, vide());
        l.rappel = 2;
        l.dossier = true;
        l.reparation = true;
        l.lire = [](const QString& c) {
            static const Regles topSolid = comptage(1431, 1432);
            static const Regles missler = statut({un(6, 3195), un(4, 3194, true)});
            static const Regles refus = toujours(17001, true);
            const QString e = extensionMinuscule(c);
            Lu r;
            if (e == QLatin1String("xml")) {
                r = remplacerXml(c, [&] { return appel(L().Lecture_TopSolid, c, true, false); });
                r.regles = &topSolid;
            } else if (e == QLatin1String("txt")) {
                r = appel(L().Lecture_Missler, c);
                r.regles = &missler;
            } else {
                r = lu(0, &refus);
            }
            return r;
        };
        l.present = [](const Lecteurs& x) { return x.Lecture_TopSolid || x.Lecture_Missler; };
        l.nomTexte = 4171;
        l.horodater = true;
        ajouter(l);
    }
    {
        Ligne l = fichier(65, 3200, 3167, 3168, vide());
        l.dossier = true;
        l.lire = [](const QString& c) {
            static const Regles refus = toujours(18001, true);
            const QString e = extensionMinuscule(c);
            const Lecteurs& x = L();
            if (e == QLatin1String("xml"))
                return remplacerXml(c, [&] { return appel(x.Lecture_SolidCAM_XML, c, true, QString()); });
            if (e == QLatin1String("csv"))
                return appel(x.Lecture_SolidCAM_CSV, c);
            if (e == QLatin1String("tlv") || e == QLatin1String("tls")) {
                const bool tlv = e == QLatin1String("tlv");
                if (tlv ? !x.Lecture_SolidCAM_TLV : !x.Lecture_SolidCAM_TLS)
                    return manque();
                if (x.Formatage_Balises_XML)
                    x.Formatage_Balises_XML(c);
                return tlv ? remplacer(c, [&] { return lu(x.Lecture_SolidCAM_TLV(c, true, QString())); })
                           : lu(x.Lecture_SolidCAM_TLS(c));
            }
            return lu(0, &refus);
        };
        l.present = [](const Lecteurs& x) {
            return x.Lecture_SolidCAM_XML || x.Lecture_SolidCAM_CSV || x.Lecture_SolidCAM_TLV || x.Lecture_SolidCAM_TLS;
        };
        l.regles = statut({un(2, 18002), un(3, 18003), un(6, 3171), un(4, 3169, true)});
        l.nomTexte = 3170;
        l.horodater = true;
        ajouter(l);
    }
    {
        Ligne l = fichier(66, 4515, 3172, 3173, vide());
        l.dossier = true;
        l.reparation = true;
        l.lire = [](const QString& c) { return appel(L().Lecture_Fusion360_JSON, c); };
        l.present = [](const Lecteurs& x) { return bool(x.Lecture_Fusion360_JSON); };
        l.regles = statut({un(6, 3178), un(4, 3177, true), un(LECTURE_FUSION360::ArchiveZip, 21600, true),
                           un(LECTURE_FUSION360::TropProfond, 22100, true)});
        l.horodater = true;
        ajouter(l);
    }
    {
        Ligne l = fichier(67, 4516, 3805, 3806, vide());
        l.dossier = true;
        l.reparation = true;
        l.lire = [](const QString& c) { return appel(L().Lecture_HSMLIB, c); };
        l.present = [](const Lecteurs& x) { return bool(x.Lecture_HSMLIB); };
        l.regles = statut({un(6, 3808), un(4, 3807, true)});
        l.horodater = true;
        ajouter(l);
    }
    {
        Ligne l = fichier(68, 16002, 0, 16001, litteral("data.xml"));
        l.reparation = true;
        l.lire = [](const QString& c) { return appel(L().Lecture_Zoller, c, false, true); };
        l.present = [](const Lecteurs& x) { return bool(x.Lecture_Zoller); };
        l.regles = comptage(1431, 1432);
        l.nomTexte = 16002;
        l.horodater = true;
        ajouter(l);
    }
    {
        Ligne l = fichier(71, 3236, 3801, 3802, vide());
        l.dossier = true;
        l.lire = [](const QString& c) { return appel(L().Lecture_GDML, c, false, 0); };
        l.present = [](const Lecteurs& x) { return bool(x.Lecture_GDML); };
        // No text of its own for an unrecognised variant (6): the unexpected
        // result's text, and the command ends.
        l.regles = statut({un(4, 3803, true)});
        ajouter(l);
    }
    {
        Ligne l = fichier(72, 3242, 3243, 3244, vide());
        l.dossier = true;
        l.reparation = true;
        l.lire = [](const QString& c) { return appel(L().Lecture_SVG, c, settings().Lecture_Profil_SVG, 0, 0); };
        l.present = [](const Lecteurs& x) { return bool(x.Lecture_SVG); };
        l.regles = statut({un(6, 3246), un(4, 3245, true)});
        ajouter(l);
    }
    return t;
}

} // namespace

const std::vector<Ligne>& table()
{
    static const std::vector<Ligne> t = construire();
    return t;
}

const Ligne* ligne(int index)
{
    for (const Ligne& l : table())
        if (l.index == index)
            return &l;
    return nullptr;
}

} // namespace Entrees

using namespace Entrees;

QString Texte_Resultat_Import_TXF(const QString& fichier, const ComptesBibliotheque& avant,
                                  const ComptesBibliotheque& apres, const QString& dossier)
{
    const QString relatif = ModuleFolder::relatif(dossier);
    return MyLoadResString(19956)
        .arg(QFileInfo(fichier).fileName())
        .arg(apres.outils - avant.outils)
        .arg(apres.composants - avant.composants)
        .arg(apres.assemblages - avant.assemblages)
        .arg(relatif.isEmpty() ? MyLoadResString(19957) : relatif);
}

QString Rappel_NX()
{
    return QStringList{
        QStringLiteral(" Rappel "),
        QStringLiteral(" Pour la relecture des fichiers NX vous devez d'abord relire le fichier porte outil "
                       "(holder_database.dat)"),
        QStringLiteral(" Ensuite relire le fichier Outil (tool_database.dat)."),
        QStringLiteral(" Cela permet d'avoir la correspondance avec les portes outils "),
        QStringLiteral(" Et enfin vous pourrez relire le fichier de définition des géométries libre d'outil pour "
                       "récupérer la bonne géométrie de l'outil (segmented_tool_database.dat)"),
        QString(),
        QStringLiteral(" 1- (holder_database.dat)"),
        QStringLiteral(" 2- (tool_database.dat)"),
        QStringLiteral(" 3- (segmented_tool_database.dat)"),
    }
        .join(QStringLiteral("\r\n"));
}

QString Rappel_Missler()
{
    return QStringList{
        QStringLiteral(" Rappel "),
        QStringLiteral(" Pour la relecture des fichiers MISSLER vous devez d'abord relire le fichier ELEM"),
        QStringLiteral(" Ensuite relire le fichier TOOL. Cela permet d'avoir la correspondance avec les portes "
                       "outils \""),
    }
        .join(QStringLiteral("\r\n"));
}

QString Rapport_WorkNC(int fichiers, int crees, bool)
{
    // The sets option is a setting of the reading, not a result: the box
    // tells what the folder gave.
    const QString blanc = QStringLiteral(" ");
    const QString crlf = QStringLiteral("\r\n");
    return MyLoadResString(1400) + blanc + QString::number(fichiers) + blanc + MyLoadResString(1401) + crlf +
           MyLoadResString(1437) + blanc + QString::number(crees) + MyLoadResString(1438);
}

} // namespace MenuImport
