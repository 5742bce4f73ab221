#include "ui/main/menu_import.h"

#include "core/editeurprofil.h"
#include "core/fonction_texte.h"
#include "core/modulegeneral.h"
#include "core/ressource.h"
#include "core/settings.h"
#include "core/vb.h"
#include "model/aa_module_conversion_upkeep.h"
#include "model/compte_rendu_lecture.h"
#include "model/library.h"
#include "ui/main/dispatch_formats.h"
#include "ui/main/document_bibliotheque.h"
#include "ui/main/fonction_gestion_bibliotheque.h"
#include "ui/main/menu_import_entrees.h"
#include "ui/main/remplacement_import.h"
#include "ui/main/tableslangue.h"
#include "ui/main/tallemo_frm.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QPointer>
#include <algorithm>
#include <exception>
#include <new>
#include <limits>
#include <optional>

namespace MenuImport {

using DispatchFormats::Lecteurs;
using Ressource::MyLoadResString;

namespace Entrees {

void message(const QString& texte) { ui::msgBox(texte, ui::Buttons::Ok, ui::Icon::None, QString()); }
void message(int texte) { message(MyLoadResString(texte)); }

// Whether the command under way began rebuilding the tree: a failure after
// it rebuilds it for the library put back.
bool& arbreEntame()
{
    static bool entame = false;
    return entame;
}

// The tree rebuilt after an import, which changed the library.
void arbre()
{
    arbreEntame() = true;
    ui::current().requestTreeRebuild();
    Fonction_Gestion_Bibliotheque::Signale_Modification();
}

QString dossierDe(const QString& chemin)
{
    const int i = std::max(chemin.lastIndexOf(QLatin1Char('/')), chemin.lastIndexOf(QLatin1Char('\\')));
    return i < 0 ? QString() : chemin.left(i);
}

QString Texte_Laisses(const QString& fichier)
{
    const QStringList laisses = CompteRendu::Laisses();
    if (laisses.isEmpty())
        return QString();
    constexpr int Montres = 10;
    QStringList lignes = laisses.mid(0, Montres);
    if (laisses.size() > Montres)
        lignes << QStringLiteral("...");
    return MyLoadResString(21305).arg(fichier) + QStringLiteral("\r\n") + lignes.join(QStringLiteral("\r\n"));
}

void nommer(int texte, const QString& litteral)
{
    ToolListe& lib = Librairie();
    if (!lib.Ident.isEmpty())
        return;
    if (texte)
        lib.Ident = MyLoadResString(texte);
    else if (!litteral.isEmpty())
        lib.Ident = litteral;
}

} // namespace Entrees

using namespace Entrees;

namespace {

// The box that ends a read: the file and what it added.
constexpr int TexteBilanLecture = 21620;
// The names a read had to change.
constexpr int TexteNomsChanges = 21954;

// The results of the XML-family readers ("Format XML inconnu", "... sans
// outil") and the bare format errors of the other readers ("Erreur  Format
// NXF inconnu", ...) say nothing of the file: they name it on a line of their
// own, followed by the cause when the reader noted one.
QString nommerFichier(int texte, const QString& chemin)
{
    const QString t = MyLoadResString(texte);
    static const int nommes[] = {1425, 1426, 1431, 1432, 3153, 3156, 4151, 4152, 6005, 6006, 6009, 6014,
                                 6015, 6017, 6023, 6028, 6029, 6030, 6104, 15003, 21600, 22100};
    if (std::find(std::begin(nommes), std::end(nommes), texte) == std::end(nommes))
        return t;
    const QString cause = CompteRendu::CauseNotee();
    return t + QStringLiteral("\r\n") + QDir::toNativeSeparators(chemin) +
           (cause.isEmpty() ? QString() : QStringLiteral("\r\n") + cause);
}

void preparerLot()
{
    EditeurProfil::valeurs().IndexEntreeEnCours = 0;
    if (DocumentBibliotheque::services().viderArbreDetail)
        DocumentBibliotheque::services().viderArbreDetail();
}

// ---- The course of a file entry -------------------------------------------------------

// The results that say only that the file was read ("Relecture Fichier Ok !",
// "Lecture OK") or that the format is not read whole: a read with one of
// them ends with the box of what it added.
constexpr int TextesSucces[] = {3139, 3160, 4150};

QString choisirFichier(const Ligne& l)
{
    ui::FileRequest& d = Dialogue();
    if (l.titre)
        d.title = MyLoadResString(l.titre);
    if (l.filtre)
        d.filter = MyLoadResString(l.filtre);
    if (l.nom)
        if (const auto v = l.nom())
            d.fileName = *v;
    if (l.depart)
        if (const auto v = l.depart())
            d.directory = *v;
    return ui::current().openFileName(d);
}

// The file the running entry reads, for the message of a failed read.
QString& cheminLu()
{
    static QString c;
    return c;
}

// A file that stops before its end: told with the file, the line and what
// was kept (the stand-alone cutters and components and the assemblies the
// read added), in place of the entry's usual result.
// `remplacee`: what the library held before a read that replaced it.
void direCoupe(const ComptesBibliotheque& avant, const ComptesBibliotheque* remplacee)
{
    const ComptesBibliotheque apres = ComptesBibliotheque::maintenant();
    const bool garde = apres.outils > avant.outils || apres.composants > avant.composants ||
                       apres.assemblages > avant.assemblages;
    const QString m = CompteRendu::Message_Coupe(apres.outils - avant.outils, apres.composants - avant.composants,
                                                 apres.assemblages - avant.assemblages);
    ModuleGeneral::Message_Statut(m);
    const QString remplace =
        garde && remplacee ? QStringLiteral("\r\n") + RemplacementImport::Texte_Coupe(*remplacee) : QString();
    ui::msgBox(m + remplace, ui::Buttons::Ok, ui::Icon::Exclamation, QString());
}

void courir(const Ligne& l, const model::EtatLibrairie& etatAvant)
{
    if (l.rappel == 1)
        message(Rappel_NX());
    else if (l.rappel == 2)
        message(Rappel_Missler());

    const QString chemin = choisirFichier(l);
    if (chemin.isEmpty())
        return;
    cheminLu() = chemin;
    if (!l.garder)
        ModuleGeneral::FichierEnCours() = chemin;
    if (l.existe && !Fonction::Fichier_Existe(chemin))
        return;
    if (l.dossier)
        model::DossierImport() = dossierDe(chemin);

    const ComptesBibliotheque comptesAvant = ComptesBibliotheque::maintenant();
    Lu r;
    {
        std::optional<PointeurOccupe> occupe;
        if (l.lot) {
            occupe.emplace();
            preparerLot();
        }
        // An Esc pressed during an earlier command must not cut this one short.
        ui::clearAbort();
        CompteRendu::Effacer();
        RemplacementImport::Oublier();
        r = l.lire(chemin);
    }
    if (r.manquant) {
        DispatchFormats::Signaler_Non_Implemente();
        return;
    }
    if (r.annule)
        return;
    const bool coupe = CompteRendu::Coupe();
    // A read that replaced the library counts what it kept from nothing; one
    // that put the library back (nothing read) from what it held.
    const bool remplacee = RemplacementImport::Remplacee() && !etatAvant.inchangee();
    const ComptesBibliotheque depart = remplacee ? ComptesBibliotheque() : comptesAvant;
    // A file that gave nothing of the format: told once, with the file and
    // the cause, and the library is left as it was (no name, stamp or tree).
    if (CompteRendu::Signale()) {
        if (coupe)
            direCoupe(depart, remplacee ? &comptesAvant : nullptr);
        else
            CompteRendu::Dire();
        return;
    }
    const Regles& regles = r.regles ? *r.regles : l.regles;
    // A read that succeeded ends with one box: what the reader's result says
    // (when it says more than a bare success), the file and what it added.
    bool succes = true;
    QString resultat;
    for (const Regle& g : regles) {
        if (r.code < g.de || r.code > g.a)
            continue;
        succes = !g.fin && (g.compose || g.texte == 0 || std::find(std::begin(TextesSucces), std::end(TextesSucces),
                                                                   g.texte) != std::end(TextesSucces));
        // A cut file is told below, in place of the usual result.
        if (!coupe) {
            const QString m = g.compose ? g.compose(r.code) : g.texte ? nommerFichier(g.texte, chemin) : QString();
            if (succes && !l.sansBilan)
                resultat = m;
            else if (!m.isEmpty())
                message(m);
        }
        if (g.fin) {
            if (coupe)
                direCoupe(depart, remplacee ? &comptesAvant : nullptr);
            return;
        }
        break;
    }
    if (l.apres)
        l.apres();
    if (coupe)
        direCoupe(depart, remplacee ? &comptesAvant : nullptr);
    // A read that changed nothing (a refused file, a file of another kind)
    // leaves the library's name, stamp and modified mark as they were.
    if (etatAvant.inchangee()) {
        // Told as a success before: nothing was read, and why where the
        // reader knows.
        if (succes && !coupe && !l.sansBilan) {
            // A bare "read" would contradict the box; a result that says more is kept.
            const bool nu = resultat == MyLoadResString(3139) || resultat == MyLoadResString(4150);
            if (!resultat.isEmpty() && !nu)
                message(resultat);
            CompteRendu::Signaler(chemin, CompteRendu::CauseNotee());
            CompteRendu::Dire();
        }
        return;
    }
    // The read's box comes once its tree is built: a tree that does not fit
    // in memory ends the command told, with no box saying the read went well.
    QString bilanLecture;
    if (succes && !coupe && !l.sansBilan) {
        const ComptesBibliotheque base = RemplacementImport::Remplacee() ? ComptesBibliotheque() : comptesAvant;
        const QString bilan = l.bilan                           ? l.bilan(chemin, base)
                              : RemplacementImport::Remplacee() ? RemplacementImport::Texte_Bilan(chemin, comptesAvant)
                                                                : Texte_Bilan_Lecture(chemin, base);
        // What the file holds and the read left out on purpose, unless the
        // entry's result has said it.
        const QString laisses = Texte_Laisses(QDir::toNativeSeparators(chemin));
        const QString suite =
            laisses.isEmpty() || resultat.contains(laisses) ? QString() : QStringLiteral("\r\n") + laisses;
        bilanLecture =
            (resultat.isEmpty() ? bilan : resultat + QStringLiteral("\r\n") + bilan) + suite + Texte_Noms_Changes();
    }
    nommer(l.nomTexte, l.nomLitteral);
    if (l.horodater)
        AA_Module_Conversion::Horodate_Librairie();
    arbre();
    if (!bilanLecture.isEmpty())
        message(bilanLecture);
}

// A failure that escaped a reader: the command ends, and the user and the log are told.
constexpr int TexteEchecLecture = 21200; // file, cause; the library left as it was
void signalerEchec(const QString& cause)
{
    const QString m = QStringLiteral("ERROR SubRoutine Mnu_Import_Click in Module TALLEMO_FRM  - ") + cause;
    ModuleGeneral::Message_Statut(m);
    if (!settings().CreateLogFile)
        ModuleGeneral::Ajouter_Journal(ModuleGeneral::LigneJournal(m));
    const QString fichier = cheminLu().isEmpty() ? ModuleGeneral::FichierEnCours() : cheminLu();
    message(MyLoadResString(TexteEchecLecture).arg(fichier, cause));
}

} // namespace

QString Texte_Noms_Changes()
{
    const int n = CompteRendu::Nombre_Noms_Changes();
    if (n == 0)
        return {};
    QStringList lignes = CompteRendu::Noms_Changes();
    if (n > lignes.size())
        lignes << QStringLiteral("...");
    for (QString& l : lignes)
        l.prepend(QStringLiteral("    "));
    return QStringLiteral("\r\n\r\n") + MyLoadResString(TexteNomsChanges).arg(n) + QStringLiteral("\r\n") +
           lignes.join(QStringLiteral("\r\n"));
}

QString Texte_Bilan_Lecture(const QString& fichier, const ComptesBibliotheque& avant)
{
    const ComptesBibliotheque apres = ComptesBibliotheque::maintenant();
    return MyLoadResString(TexteBilanLecture)
        .arg(QDir::toNativeSeparators(fichier))
        .arg(apres.outils - avant.outils)
        .arg(apres.composants - avant.composants)
        .arg(apres.assemblages - avant.assemblages);
}

Services& services()
{
    static Services s;
    return s;
}

void servicesParDefaut() { services() = Services(); }

ui::FileRequest& Dialogue()
{
    static ui::FileRequest d;
    return d;
}

const std::vector<int>& Index()
{
    static const std::vector<int> v = [] {
        std::vector<int> i;
        for (const Ligne& l : table())
            i.push_back(l.index);
        return i;
    }();
    return v;
}

int Texte_Legende(int index)
{
    const Ligne* l = ligne(index);
    return l ? l->legende : 0;
}

bool Entree_Disponible(int index)
{
    const Ligne* l = ligne(index);
    return l && l->present && l->present(DispatchFormats::lecteurs());
}

void Mnu_Import_Click(int index)
{
    const Ligne* l = ligne(index);
    if (!l)
        return; // separators
    // A read that fails leaves the library as it was before the command.
    const model::EtatLibrairie avant;
    cheminLu().clear();
    Entrees::arbreEntame() = false;
    try {
        if (l->genre == Genre::Commande)
            l->commande(avant);
        else
            courir(*l, avant);
    } catch (const vb::RuntimeError& e) {
        DossierRacineWnc().clear();
        avant.restaurer();
        signalerEchec(QString::number(e.number()) + QStringLiteral("-") + e.description());
    } catch (const std::bad_alloc&) {
        // A file that needs more memory than the system gives: the read
        // stops, what it took is dropped (which frees it) and the user is told.
        DossierRacineWnc().clear();
        avant.restaurer();
        CompteRendu::Effacer();
        // The tree of what was read may be what ran out (its nodes are
        // built after the read): it shows the library put back.
        if (Entrees::arbreEntame())
            ui::current().requestTreeRebuild();
        signalerEchec(CompteRendu::Cause_Memoire_Epuisee());
    } catch (const std::exception& e) {
        DossierRacineWnc().clear();
        avant.restaurer();
        signalerEchec(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        DossierRacineWnc().clear();
        avant.restaurer();
        signalerEchec(QStringLiteral("unknown failure"));
    }
}

void Actualiser(TALLEMO_FRM& fenetre)
{
    for (int i : Index())
        if (QAction* a = fenetre.action(TablesLangue::nomControle("Mnu_Import", i)))
            a->setEnabled(Entree_Disponible(i));
}

void Connecter(TALLEMO_FRM& fenetre)
{
    for (int i : Index())
        if (QAction* a = fenetre.action(TablesLangue::nomControle("Mnu_Import", i)))
            QObject::connect(a, &QAction::triggered, &fenetre, [i] { Mnu_Import_Click(i); });
    QPointer<TALLEMO_FRM> f(&fenetre);
    if (QMenu* m = fenetre.menu(QStringLiteral("MnuImport")))
        QObject::connect(m, &QMenu::aboutToShow, &fenetre, [f] {
            if (f)
                Actualiser(*f);
        });
    Actualiser(fenetre);
}

} // namespace MenuImport
