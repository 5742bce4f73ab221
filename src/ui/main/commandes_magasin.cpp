#include "ui/main/commandes_magasin.h"

#include "core/question_non.h"
#include "core/modulegeneral.h"
#include "core/ressource.h"
#include "core/textlines.h"
#include "core/settings.h"
#include "core/userinterface.h"
#include "core/vb.h"
#include "formats/tables/ecriture_heidenhain.h"
#include "formats/tables/ecriture_siemens.h"
#include "formats/tables/texte_cn.h"
#include "libfiles/ecriture_tebis_tset.h"
#include "model/aa_module_conversion_upkeep.h"
#include "model/assemblage.h"
#include "model/assemblage_controles.h"
#include "model/assemblage_magasin.h"
#include "model/compte_rendu_lecture.h"
#include "model/elementcopie.h"
#include "model/forme_proche.h"
#include "model/library.h"
#include "model/magasin.h"
#include "model/magasin_commandes.h"
#include "model/mesures_poche.h"
#include "ui/main/arbrecles.h"
#include "ui/main/chargement_outil.h"
#include "ui/main/dispatch_formats.h"
#include "ui/main/document_bibliotheque.h"
#include "ui/main/menu_export.h"
#include "ui/main/fichier_destination.h"
#include "ui/main/formoptionstset.h"
#include "ui/main/tallemo_frm.h"
#include "ui/panels/chargement_outil_detail.h"

#include <QAction>
#include <QDir>
#include <QMenu>
#include <QPointer>
#include <QSignalBlocker>
#include <exception>

namespace CommandesMagasin {

namespace {

using Ressource::MyLoadResString;
using namespace MagasinCommandes;

ToolListe& lib() { return model::library(); }

ArbreCles* arbre()
{
    TALLEMO_FRM* f = TALLEMO_FRM::instance();
    return f ? f->TreeViewTOOL : nullptr;
}

// The node of pocket n shown again; a pocket without node yet (appended by
// an addition) gets one through a rebuild.
void actualiserPoche(int n)
{
    ArbreCles* a = arbre();
    if (!a)
        return;
    if (!a->contient(QStringLiteral("Tset_") + QString::number(n))) {
        Chargement_outil::Remplir_Arbre_Librairie();
        return;
    }
    Chargement_outil::Actualise_Noeud_Tset(n);
}

void annulerCopierColler()
{
    ElementCopie() = NoeudCopie{};
    const auto& annuler = DocumentBibliotheque::services().annulerCopierColler;
    if (annuler)
        annuler();
}

void afficherDetail() { Chargement_outil::Detail_Outil(0); }

// A node of the library tree made current and scrolled into view, without
// running the tree's own click (the command shows the element itself).
void montrerNoeud(const QString& cle)
{
    ArbreCles* a = arbre();
    if (!a)
        return;
    QTreeWidgetItem* n = a->noeud(cle);
    if (!n)
        return;
    for (QTreeWidgetItem* p = n->parent(); p; p = p->parent())
        p->setExpanded(true);
    {
        const QSignalBlocker bloque(a);
        a->setCurrentItem(n);
    }
    a->scrollToItem(n);
}

void developperMagasin()
{
    if (ArbreCles* a = arbre())
        if (QTreeWidgetItem* n = a->noeud(QStringLiteral("LIB_TSET")))
            n->setExpanded(true);
}

bool oui(const QString& texte, const QString& titre, ui::Icon icone)
{
    return ui::msgBox(texte, ui::Buttons::YesNo, icone, titre) == ui::Answer::Yes;
}

// A reader's or writer's run: a run-time error that escapes it becomes its
// number, any other failure 4; both are written to the status line.
template <typename F>
int executer(const char* routine, F&& f)
{
    textlines::takeRefusedNumber(); // what an earlier write refused is not this one's
    try {
        return f();
    } catch (const vb::RuntimeError& e) {
        ModuleGeneral::Message_Statut(QStringLiteral("ERROR SubRoutine %1 in Module TALLEMO_FRM  ").arg(routine) +
                                      QString::number(e.number()) + QLatin1Char('-') + e.description());
        return e.number() ? e.number() : 4;
    } catch (const std::exception& e) {
        ModuleGeneral::Message_Statut(QStringLiteral("ERROR SubRoutine %1 in Module TALLEMO_FRM  ").arg(routine) +
                                      QString::fromLocal8Bit(e.what()));
        return 4;
    }
}

// A save dialog with the overwrite question; empty when the command ends.
QString destination(int titre, int filtre, int nom, const QString& depart)
{
    ui::FileRequest d;
    d.title = MyLoadResString(titre);
    d.filter = MyLoadResString(filtre);
    d.fileName = MyLoadResString(nom);
    d.directory = depart;
    return FichierDestination::Choisir(d);
}

QString source(int titre, int filtre, int nom)
{
    ui::FileRequest d;
    d.title = MyLoadResString(titre);
    d.filter = MyLoadResString(filtre);
    if (nom)
        d.fileName = MyLoadResString(nom);
    return ui::current().openFileName(d);
}

void afficherMagasinMachine()
{
    const Magasin& m = MagasinCourant();
    Chargement_outil::Affiche_Correspondance_Tset(m.Nom, m.NbPoche, m.Poches);
}

const DispatchFormats::Ecrivains& E() { return DispatchFormats::ecrivains(); }
const DispatchFormats::Lecteurs& L() { return DispatchFormats::lecteurs(); }

// An archive that could not be read at all: the file and the system's reason.
constexpr int TexteArchiveIllisible = 22359;

// A measuring program also names the pockets it left out for want of a tool
// number, a name or an ident to call them by.
void messageProgrammeMesure(int r)
{
    ui::msgBox(Texte_Resultat_Programme(r) +
               (r != 0 ? DocumentBibliotheque::Pourquoi_Echec_Ecriture() : TexteCN::Texte_Poches_Sans_Appel()));
}

} // namespace

// ---------------------------------------------------------------- pockets

void mnuAjouterTsetRacine_Click() { Fonction_Gestion_Bibliotheque::Creer_Magasin(); }

void mnuAjouterMagasin_Click()
{
    Ajouter_Selection_Magasin([](int n) {
        actualiserPoche(n);
        afficherDetail();
        developperMagasin();
        ui::msgBox(MyLoadResString(5327) + QString::number(n));
    });
}

void mnuAffichageElementTset_Click()
{
    ToolListe& l = lib();
    const int t = l.Sel_Tset;
    if (t == 0 || !l.Tsets.valid(t))
        return;
    if (FiltreActif() != 0)
        Assemblage::ListerComposant(0, 0);
    const Tset& p = l.Tsets[t];
    if (p.Correspondance == 2) {
        l.Sel_Assm = p.Adresse;
        montrerNoeud(QStringLiteral("Assm_") + QString::number(p.Adresse));
    } else if (p.Correspondance == 1) {
        l.Sel_Tool = p.Adresse;
        const int position = AA_Module_Conversion::Position_Outil_Independant(p.Adresse);
        if (position == 0)
            return;
        montrerNoeud(QStringLiteral("Outil_") + QString::number(position));
    }
    l.Sel_Tset = 0;
    afficherDetail();
}

void mnuCopierTset_Click() { Copier_Poche(lib().Sel_Tset); }

void mnuCouperTset_Click() { Couper_Poche(lib().Sel_Tset); }

void mnuCollerTset_Click()
{
    const Collage c = Coller_Poche(lib().Sel_Tset);
    if (c != Collage::Rien && c != Collage::Refuse)
        afficherDetail();
}

void mnuAssignerTset_Click() { Assigner_Poche(lib().Sel_Tset); }

void mnuSupprimerTset_Click()
{
    PocheCopiee() = 0;
    const int t = lib().Sel_Tset;
    if (t == 0 || !lib().Tsets.valid(t))
        return;
    const QString texte = MyLoadResString(9030) + lib().Tsets[t].Ident + QStringLiteral("\r\n") +
                          MyLoadResString(9031);
    if (ui::questionNonParDefaut(texte, ui::Buttons::YesNo, ui::Icon::Question, MyLoadResString(9032)) !=
        ui::Answer::Yes)
        return;
    Vider_Poche(t);
    afficherDetail();
}

void mnuProprieteTset_Click(int index) { Marquer_Poche(lib().Sel_Tset, index); }

void mnuUpdateToolInfos_Click()
{
    ToolListe& l = lib();
    const int t = l.Sel_Tset;
    if (t == 0 || !l.Tsets.valid(t))
        return;
    if (!oui(QStringLiteral("Voulez vous mettre à jour les infos outil avec les infos du magasin?"),
             QStringLiteral("Mise à jour infos outils"), ui::Icon::Question))
        return;
    const Tset& p = l.Tsets[t];
    if (p.Correspondance == 2 && l.Tools.valid(p.Adresse)) {
        l.Sel_Assm = p.Adresse;
        Assemblage::UpdateToolInfos_from_Tset(2, p.Adresse, t);
        Assemblage::Signale_Modification();
    } else if (p.Correspondance == 1 && l.Cutters.valid(p.Adresse)) {
        l.Sel_Tool = p.Adresse;
        Assemblage::UpdateToolInfos_from_Tset(1, p.Adresse, t);
        Assemblage::Signale_Modification();
    }
}

// ---------------------------------------------------------------- magazine menu

void mnuFiltreTset_Click() { Assemblage::ListerComposantSelonTset(); }

void mnuAssignAll_Click()
{
    if (oui(MyLoadResString(1608), MyLoadResString(1670), ui::Icon::Question))
        Assigner_Tous();
}

void mnuValideTset_Click()
{
    if (Assemblage::ValideTset() != 0)
        Reconstruire_Arbre();
}

void mnuEffaceAllTset_Click()
{
    if (oui(MyLoadResString(1171), MyLoadResString(1170), ui::Icon::Exclamation))
        Effacer_Tout();
    Reconstruire_Arbre();
}

void mnuRAZMagasin_Click()
{
    // Removing the magazine also zeroes every element's magazine number, which
    // no later magazine import gives back: the user confirms first.
    if (oui(MyLoadResString(19955), MyLoadResString(1170), ui::Icon::Exclamation))
        Supprimer_Magasin();
}

void mnuDisplayTset_Click() { afficherMagasinMachine(); }

void mnuAjouterTset_Click() { FormOptionsTset::Afficher(TALLEMO_FRM::instance()); }

// ---------------------------------------------------------------- exports

void Afficher_Resultat_Export(int resultat) { Afficher_Resultat_Export(resultat, QString()); }

void Afficher_Resultat_Export(int resultat, const QString& complement)
{
    int texte = 1107;
    switch (resultat) {
    case 0: texte = 1213; break;
    case 1: texte = 1114; break;
    case 4: texte = 1100; break;
    default: break;
    }
    ui::msgBox(MyLoadResString(texte) + complement +
                   (resultat != 0 ? DocumentBibliotheque::Pourquoi_Echec_Ecriture() : QString()),
               ui::Buttons::Ok, resultat == 0 ? ui::Icon::Information : ui::Icon::Critical,
               DocumentBibliotheque::TitreMessages());
}

QString Texte_Resultat_Programme(int resultat)
{
    switch (resultat) {
    case 0: return MyLoadResString(11038);
    case 1: return MyLoadResString(11037);
    case 4: return MyLoadResString(11040);
    default: return MyLoadResString(11041) + QLatin1Char(' ') + QString::number(resultat);
    }
}

bool Export_Disponible(int index)
{
    switch (index) {
    case 1: return bool(E().Ecriture_Librairie_XML);
    case 2: return bool(E().Ecriture_TSet_TXF);
    case 3: return bool(E().Ecriture_Macro_Magasin);
    default: return false;
    }
}

bool Heidenhain_Disponible(int index)
{
    switch (index) {
    case 1: return bool(L().Lecture_Tool_T);
    case 2: return bool(E().Export_Tool_T);
    case 3: return bool(E().Ecriture_Programme_Mesure_Heidenhain);
    default: return false;
    }
}

bool Siemens_Disponible(int index)
{
    switch (index) {
    case 1: return bool(L().Lecture_Archive_Siemens);
    case 2: return bool(E().Ecriture_Programme_Outils_Siemens);
    case 3: return bool(E().Ecriture_Programme_Mesure_Siemens);
    default: return false;
    }
}

void mnuExportTset_Click(int index)
{
    if (!Export_Disponible(index))
        return;
    const Settings& s = settings();
    QString chemin;
    int r = 0;
    switch (index) {
    case 1:
        chemin = destination(1110, 1200, 1210, QString());
        if (chemin.isEmpty())
            return;
        r = executer("mnuExportTset_Click", [&] { return E().Ecriture_Librairie_XML(chemin, 3); });
        break;
    case 2:
        chemin = destination(1110, 1102, 1211, s.Chemin_Export_Tebis);
        if (chemin.isEmpty())
            return;
        ECRITURE_TEBIS_TXF::Pertes_TSet() = ECRITURE_TEBIS_TXF::PertesTSet();
        r = executer("mnuExportTset_Click", [&] { return E().Ecriture_TSet_TXF(chemin); });
        if (r == 0) {
            // The format has no place for some of the magazine: the box says what.
            Afficher_Resultat_Export(r, MenuExport::Texte_Pertes_TSet());
            return;
        }
        break;
    case 3:
        chemin = destination(1110, 1163, 1212, s.Chemin_Macro_PowerMill);
        if (chemin.isEmpty())
            return;
        model::Poches_Sans_Longueur().clear();
        r = executer("mnuExportTset_Click", [&] { return E().Ecriture_Macro_Magasin(chemin); });
        if (r == 0 && s.LancementMacroAutomatique && E().Lancement_Macro_PowerMill)
            E().Lancement_Macro_PowerMill(chemin);
        if (r == 0) {
            // The box names the pockets whose gauge the macro could not know.
            Afficher_Resultat_Export(r, model::Texte_Poches_Sans_Longueur());
            return;
        }
        break;
    default:
        return;
    }
    Afficher_Resultat_Export(r);
}

// ---------------------------------------------------------------- controllers

void MnuHeidenhain_Click(int index)
{
    if (!Heidenhain_Disponible(index))
        return;
    const Settings& s = settings();
    switch (index) {
    case 1: {
        const QString chemin = source(1101, 3134, 3133);
        if (chemin.isEmpty())
            return;
        ModuleGeneral::FichierEnCours() = chemin;
        IdAssemblageEdite() = 0;
        const auto& fermer = DocumentBibliotheque::services().fermerVoletAssemblage;
        if (fermer)
            fermer();
        const int r = executer("MnuHeidenhain_Click", [&] {
            return L().Lecture_Tool_T(chemin, s.Heidenhain_Creation_Assemblage);
        });
        // The table not read (the library and magazines left as they were):
        // the box names the file.
        if (r == 0)
            ui::msgBox(MyLoadResString(3135) + QStringLiteral("\r\n") + QDir::toNativeSeparators(chemin));
        Chargement_outil::Remplir_Arbre_Librairie();
        afficherMagasinMachine();
        break;
    }
    case 2: {
        const QString chemin = destination(1110, 3134, 3133, s.Heidenhain_Repertoire);
        if (chemin.isEmpty())
            return;
        ECRITURE_HEIDENHAIN::Pertes_Ecriture() = ECRITURE_HEIDENHAIN::Pertes();
        model::Poches_Sans_Longueur().clear();
        const int r = executer("MnuHeidenhain_Click", [&] {
            return E().Export_Tool_T(chemin, s.Heidenhain_Format_Export_Tool);
        });
        // The writer answers its row count; a failed write is negative.
        if (r == 0) {
            ui::msgBox(MyLoadResString(3135));
        } else if (r < 0) {
            ui::msgBox(MyLoadResString(11040) + DocumentBibliotheque::Pourquoi_Echec_Ecriture());
        } else {
            // Written: the box says so, with what the table lost.
            Afficher_Resultat_Export(0, MenuExport::Texte_Pertes_Tool_T());
        }
        break;
    }
    case 3: {
        const QString chemin = destination(11043, 11044, 11045, s.Heidenhain_Repertoire);
        if (chemin.isEmpty())
            return;
        TexteCN::Effacer_Poches_Sans_Appel();
        messageProgrammeMesure(
            executer("MnuHeidenhain_Click", [&] { return E().Ecriture_Programme_Mesure_Heidenhain(chemin); }));
        break;
    }
    default:
        break;
    }
}

void MnuSiemens_Click(int index)
{
    if (!Siemens_Disponible(index))
        return;
    const Settings& s = settings();
    switch (index) {
    case 1: {
        const QString chemin = source(11030, 11031, 0);
        if (chemin.isEmpty())
            return;
        CompteRendu::Effacer();
        const int r = executer("MnuSiemens_Click", [&] { return L().Lecture_Archive_Siemens(chemin); });
        // A file refused, or that could not be read: the box names it and why.
        const QString fichier = QStringLiteral("\r\n") + QDir::toNativeSeparators(chemin);
        const QString cause = CompteRendu::CauseNotee();
        if (r == 2)
            ui::msgBox(MyLoadResString(11042) + fichier + (cause.isEmpty() ? QString() : QStringLiteral("\r\n") + cause));
        else if (r == 1 && !cause.isEmpty())
            ui::msgBox(MyLoadResString(TexteArchiveIllisible).arg(QDir::toNativeSeparators(chemin), cause));
        else if (r == 4)
            ui::msgBox(MyLoadResString(11039));
        // A read, even one that stopped, has placed tools into the library's
        // magazine.
        if (r == 0 || r == 4)
            Assemblage::Signale_Modification();
        Chargement_outil::Remplir_Arbre_Librairie();
        afficherMagasinMachine();
        break;
    }
    case 2: {
        const QString chemin = destination(11033, 11034, 11035, s.Heidenhain_Repertoire);
        if (chemin.isEmpty())
            return;
        model::Poches_Sans_Longueur().clear();
        ECRITURE_Siemens::Poches_Doublons().clear();
        const int r = executer("MnuSiemens_Click", [&] { return E().Ecriture_Programme_Outils_Siemens(chemin); });
        // The pockets left out for a tool number already written are named.
        ui::msgBox(Texte_Resultat_Programme(r) + (r != 0 && r != 1 ? DocumentBibliotheque::Pourquoi_Echec_Ecriture()
                                                                    : model::Texte_Liste(ECRITURE_Siemens::Poches_Doublons(), 21951) +
                                                                          model::Texte_Poches_Sans_Longueur()));
        break;
    }
    case 3: {
        const QString chemin = destination(11033, 11034, 11036, s.Heidenhain_Repertoire);
        if (chemin.isEmpty())
            return;
        TexteCN::Effacer_Poches_Sans_Appel();
        messageProgrammeMesure(
            executer("MnuSiemens_Click", [&] { return E().Ecriture_Programme_Mesure_Siemens(chemin); }));
        break;
    }
    default:
        break;
    }
}

// ---------------------------------------------------------------- wiring

void Actualiser(TALLEMO_FRM& f)
{
    for (int i = 1; i <= 3; ++i) {
        if (QAction* a = f.action(QStringLiteral("mnuExportTset(%1)").arg(i)))
            a->setEnabled(Export_Disponible(i));
        if (QAction* a = f.action(QStringLiteral("MnuHeidenhain(%1)").arg(i)))
            a->setEnabled(Heidenhain_Disponible(i));
        if (QAction* a = f.action(QStringLiteral("MnuSiemens(%1)").arg(i)))
            a->setEnabled(Siemens_Disponible(i));
    }
}

void Connecter(TALLEMO_FRM& f)
{
    MagasinCommandes::hooks().actualiserPoche = actualiserPoche;
    MagasinCommandes::hooks().annulerCopierColler = annulerCopierColler;

    // A command that may change the magazine's pockets shows their counts
    // again on the status line; the exports and programs keep the status
    // they wrote.
    enum class Compteurs { Garder, Montrer };
    const auto brancher = [&f](const QString& nom, std::function<void()> commande, bool activer = true,
                               Compteurs compteurs = Compteurs::Montrer) {
        QAction* a = f.action(nom);
        if (!a)
            return;
        if (activer)
            a->setEnabled(true);
        QObject::connect(a, &QAction::triggered, &f, [commande, compteurs] {
            try {
                commande();
            } catch (const vb::RuntimeError& e) {
                ModuleGeneral::Message_Statut(QStringLiteral("ERROR ") + QString::number(e.number()) +
                                              QLatin1Char('-') + e.description());
                return;
            }
            if (compteurs == Compteurs::Montrer)
                DispatchFormats::Afficher_Compteurs_Magasin();
        });
    };
    brancher(QStringLiteral("mnuAjouterTsetRacine"), mnuAjouterTsetRacine_Click);
    brancher(QStringLiteral("mnuAjouterMagasin"), mnuAjouterMagasin_Click);
    brancher(QStringLiteral("mnuAffichageElementTset"), mnuAffichageElementTset_Click, true, Compteurs::Garder);
    brancher(QStringLiteral("mnuCopierTset"), mnuCopierTset_Click, true, Compteurs::Garder);
    brancher(QStringLiteral("mnuCouperTset"), mnuCouperTset_Click);
    brancher(QStringLiteral("mnuCollerTset"), mnuCollerTset_Click);
    brancher(QStringLiteral("mnuAssignerTset"), mnuAssignerTset_Click);
    brancher(QStringLiteral("mnuSupprimerTset"), mnuSupprimerTset_Click);
    for (int i = 1; i <= 3; ++i)
        brancher(QStringLiteral("mnuProprieteTset(%1)").arg(i), [i] { mnuProprieteTset_Click(i); });
    brancher(QStringLiteral("mnuUpdateToolInfos"), mnuUpdateToolInfos_Click);
    brancher(QStringLiteral("mnuFiltreTset"), mnuFiltreTset_Click, true, Compteurs::Garder);
    brancher(QStringLiteral("mnuAssignAll"), mnuAssignAll_Click);
    brancher(QStringLiteral("mnuValideTset"), mnuValideTset_Click);
    brancher(QStringLiteral("mnuEffaceAllTset"), mnuEffaceAllTset_Click);
    brancher(QStringLiteral("mnuRAZMagasin"), mnuRAZMagasin_Click);
    brancher(QStringLiteral("mnuDisplayTset"), mnuDisplayTset_Click, true, Compteurs::Garder);
    brancher(QStringLiteral("mnuRevoirCorrespondance"), mnuDisplayTset_Click, true, Compteurs::Garder);
    brancher(QStringLiteral("mnuAjouterTset"), mnuAjouterTset_Click, true, Compteurs::Garder);
    for (int i = 1; i <= 3; ++i) {
        // Only the reads (entry 1) change the magazine.
        const Compteurs c = i == 1 ? Compteurs::Montrer : Compteurs::Garder;
        brancher(QStringLiteral("mnuExportTset(%1)").arg(i), [i] { mnuExportTset_Click(i); }, false, Compteurs::Garder);
        brancher(QStringLiteral("MnuHeidenhain(%1)").arg(i), [i] { MnuHeidenhain_Click(i); }, false, c);
        brancher(QStringLiteral("MnuSiemens(%1)").arg(i), [i] { MnuSiemens_Click(i); }, false, c);
    }
    QPointer<TALLEMO_FRM> p(&f);
    for (const char* nom : {"MnuTset", "mnuCN"})
        if (QMenu* m = f.menu(QString::fromLatin1(nom)))
            QObject::connect(m, &QMenu::aboutToShow, &f, [p] {
                if (p)
                    Actualiser(*p);
            });
    Actualiser(f);
}

} // namespace CommandesMagasin
