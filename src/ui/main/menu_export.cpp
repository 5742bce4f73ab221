#include "ui/main/menu_export.h"

#include "formats/cam1/ecriture_ncsimul.h"
#include "formats/cam1/ecriture_vericut.h"
#include "formats/cam1/ecriture_worknc_export.h"
#include "formats/cam2/ecriture_powermill_fichiers.h"
#include "formats/cam2/ecriture_powermill_macro.h"
#include "formats/iso13399/ecriture_iso13399.h"
#include "formats/tables/ecriture_bdci_xml.h"
#include "formats/tables/ecriture_csv.h"
#include "formats/tables/ecriture_heidenhain.h"
#include "libfiles/ecriture_tebis_tset.h"
#include "libfiles/ecriture_tebis_txf.h"

#include "core/cp1252.h"
#include "core/fonction_texte.h"
#include "core/dossier_export.h"
#include "core/modulegeneral.h"
#include "core/ressource.h"
#include "core/settings.h"
#include "core/refus_nombre.h"
#include "core/textlines.h"
#include "core/userinterface.h"
#include "core/vb.h"
#include "model/assemblage.h"
#include "model/forme_proche.h"
#include "model/mesures_poche.h"
#include "model/pertes_export.h"
#include "ui/main/dispatch_formats.h"
#include "ui/main/document_bibliotheque.h"
#include "ui/main/fichier_destination.h"
#include "ui/main/liste_noeuds_arbre.h"
#include "ui/main/menu_import.h"
#include "ui/main/tableslangue.h"
#include "ui/main/tallemo_frm.h"
#include "ui/main/arbrecles.h"

#include <QAction>
#include <QDir>
#include <QMenu>
#include <QPointer>
#include <algorithm>
#include <exception>
#include <functional>
#include <utility>
#include <vector>

namespace MenuExport {

using DispatchFormats::Ecrivains;
using Ressource::MyLoadResString;

namespace {

// Names written with "?" for the characters the file's code page has not.
constexpr int TexteNomsHorsCodePage = 22821;


// "True" of the writers' mode arguments.
constexpr int Vrai = -1;

const Ecrivains& E() { return DispatchFormats::ecrivains(); }

enum class Dialogue {
    Fichier,   // save dialog, then the question for a file that exists
    Question,  // a question, then the writer (no dialog)
    Dossier,   // folder browser
};

// The question asked before writing over an existing file (entries with a
// dialog) or before writing at all (entries without one).
struct Question {
    int texte = 0;       // 0: the overwrite question (1133 titled 1132, Cancel asks again)
    int titre = 6100;    // "Etes-vous sûr ?"
};

struct Entree {
    int index = 0;
    int legende = 0;
    Dialogue dialogue = Dialogue::Fichier;
    int filtre = 0;
    int nom = 0;
    // The start folder ("" : not set).
    std::function<QString()> depart;
    Question question;
    // With the element filter active: the warning text (0: none), titled 1135.
    int avertissement = 0;
    // The writer; receives the chosen path ("" for the entries without dialog).
    std::function<int(const QString&)> ecrire;
    std::function<bool(const Ecrivains&)> present;
    // After the writer, before the closing message (receives its result).
    std::function<void(const QString&, int)> apres;
    // What the written file could not carry, added to the closing message.
    std::function<QString()> pertes;
    // Why nothing was written (result 1), added to the closing message.
    std::function<QString()> rien;
    // Checked before anything is asked; false ends the command (it has
    // told the user why).
    std::function<bool()> pret;
    // The file's text is Windows-1252: a name holding a character the code
    // page has not is written with "?" in its place, and the box names it.
    bool codePage = false;
};

// The elements whose name holds a character Windows-1252 has not.
QStringList nomsHorsCodePage()
{
    const ToolListe& l = Librairie();
    QStringList r;
    auto noter = [&r](const QString& nom) {
        if (std::any_of(nom.cbegin(), nom.cend(), [](QChar c) { return Cp1252::fromUnicode(c.unicode()) < 0; }))
            r << nom;
    };
    for (const Cutter& c : l.Cutters)
        noter(c.Ident);
    for (const Holder& h : l.Holders)
        noter(h.Ident);
    for (const Tool& t : l.Tools)
        noter(t.Ident);
    return r;
}

// What the box adds to a write's result: what the file could not carry.
QString complement(const Entree& e)
{
    return (e.pertes ? e.pertes() : QString()) +
           (e.codePage ? model::Texte_Liste(nomsHorsCodePage(), TexteNomsHorsCodePage) : QString());
}

// The library tree as the TXF folder writer reads it.
QList<ECRITURE_TEBIS_TXF::NoeudArbre> noeudsArbre()
{
    TALLEMO_FRM* f = TALLEMO_FRM::instance();
    if (!f || !f->TreeViewTOOL)
        return {};
    return ECRITURE_TEBIS_TXF::Liste_Noeuds_Arbre(f->TreeViewTOOL);
}

// The folders an export writes under, made when missing: the first the
// system refuses is noted for the one box that ends the command (the folder
// and the reason), and the writer does not start.
bool dossiersPrets(const QStringList& dossiers)
{
    for (const QString& d : dossiers)
        if (const QString refus = DossierExport::Refus(d); !refus.isEmpty()) {
            DossierExport::Noter(refus);
            return false;
        }
    return true;
}

// A folder the writer could not make or write in, below the folders checked
// before it started: told in one box in place of its result.
bool direDossierRefuse()
{
    const QString refus = DossierExport::Prendre();
    if (refus.isEmpty())
        return false;
    ModuleGeneral::Message_Statut(refus);
    ui::msgBox(refus + DocumentBibliotheque::Fichiers_Ecrits_Avant_Echec(), ui::Buttons::Ok, ui::Icon::Critical,
               DocumentBibliotheque::TitreMessages());
    return true;
}

std::vector<Entree> construire()
{
    std::vector<Entree> t;
    {
        Entree e;
        e.index = 1;
        e.legende = 3094;
        e.filtre = 1200;
        e.nom = 1201;
        e.ecrire = [](const QString& c) { return E().Ecriture_Librairie_XML(c, 2); };
        e.present = [](const Ecrivains& x) { return bool(x.Ecriture_Librairie_XML); };
        t.push_back(e);
    }
    {
        Entree e;
        e.index = 2;
        e.legende = 3164;
        e.filtre = 1200;
        e.nom = 1210;
        e.ecrire = [](const QString& c) { return E().Ecriture_Librairie_XML(c, 3); };
        e.present = [](const Ecrivains& x) { return bool(x.Ecriture_Librairie_XML); };
        t.push_back(e);
    }
    {
        Entree e;
        e.index = 3;
        e.codePage = true;
        e.legende = 3130;
        e.filtre = 1150;
        e.nom = 1151;
        e.depart = [] { return settings().Chemin_Export_Tebis; };
        e.avertissement = 1136;
        e.ecrire = [](const QString& c) {
            // The counts speak of this write only (a writer that fails early
            // counts nothing).
            ECRITURE_TEBIS_TXF::Pertes_Ecriture() = ECRITURE_TEBIS_TXF::Pertes();
            if (settings().Ecriture_Repertoire)
                return E().Ecriture_Librairie_TXF_Repertoires(c, noeudsArbre());
            return E().Ecriture_Librairie_TXF(c);
        };
        e.present = [](const Ecrivains& x) {
            return settings().Ecriture_Repertoire ? bool(x.Ecriture_Librairie_TXF_Repertoires)
                                                  : bool(x.Ecriture_Librairie_TXF);
        };
        e.pertes = Texte_Pertes_TXF;
        t.push_back(e);
    }
    {
        Entree e;
        e.index = 4;
        e.legende = 3096;
        e.filtre = 1202;
        e.nom = 1203;
        e.question = {6105, 6100};
        e.ecrire = [](const QString& c) {
            ECRITURE_XML_VERICUT::Pertes_Ecriture() = ECRITURE_XML_VERICUT::Pertes();
            return E().Export_Vericut(c, Vrai);
        };
        e.present = [](const Ecrivains& x) { return bool(x.Export_Vericut); };
        e.pertes = Texte_Pertes_Vericut;
        t.push_back(e);
    }
    {
        Entree e;
        e.index = 5;
        e.codePage = true;
        e.legende = 3224;
        e.filtre = 3225;
        e.nom = 3226;
        e.question = {6103, 6100};
        e.ecrire = [](const QString& c) {
            ECRITURE_NCSIMUL_LIB::Pertes_Ecriture() = ECRITURE_NCSIMUL_LIB::Pertes();
            return E().Export_NCSimul(c, Vrai);
        };
        e.present = [](const Ecrivains& x) { return bool(x.Export_NCSimul); };
        e.pertes = Texte_Pertes_NCSimul;
        t.push_back(e);
    }
    {
        Entree e;
        e.index = 6;
        e.codePage = true;
        e.legende = 3118;
        e.dialogue = Dialogue::Question;
        e.question = {6101, 6100};
        e.ecrire = [](const QString&) {
            ECRITURE_WORKNC::Pertes_Ecriture() = ECRITURE_WORKNC::Pertes();
            const Settings& s = settings();
            if (!dossiersPrets({s.Chemin_ToolLibWnc.trimmed(), s.Chemin_HolderWnc.trimmed()}))
                return 4;
            QString chemin; // the writer chooses its files under the WorkNC folders
            return E().Export_WNC(chemin, Vrai);
        };
        // The files go under the two WorkNC folders of the options: without
        // them the user is sent to the options, never to the working folder.
        e.pret = [] {
            const Settings& s = settings();
            auto absent = [](const QString& d) { return d.trimmed().isEmpty() || QDir(d.trimmed()).isRoot(); };
            if (!absent(s.Chemin_HolderWnc) && !absent(s.Chemin_ToolLibWnc))
                return true;
            ui::msgBox(MyLoadResString(21100), ui::Buttons::Ok, ui::Icon::Exclamation,
                       DocumentBibliotheque::TitreMessages());
            if (MenuImport::services().ouvrirOptions)
                MenuImport::services().ouvrirOptions();
            return false;
        };
        e.present = [](const Ecrivains& x) { return bool(x.Export_WNC); };
        e.pertes = Texte_Pertes_WorkNC;
        t.push_back(e);
    }
    {
        Entree e;
        e.index = 7;
        e.legende = 3112;
        e.filtre = 1163;
        e.nom = 1164;
        e.depart = [] { return settings().Chemin_Macro_PowerMill; };
        e.avertissement = 1139;
        e.ecrire = [](const QString& c) {
            ECRITURE_PowerMill::Pertes_Macro() = ECRITURE_PowerMill::PertesMacro();
            return E().Export_Macro_PowerMill(c, 2, false);
        };
        e.present = [](const Ecrivains& x) { return bool(x.Export_Macro_PowerMill); };
        e.pertes = Texte_Pertes_Macro_PowerMill;
        e.apres = [](const QString& c, int r) {
            if (r == 0 && settings().LancementMacroAutomatique && E().Lancement_Macro_PowerMill)
                E().Lancement_Macro_PowerMill(c);
        };
        t.push_back(e);
    }
    {
        Entree e;
        e.index = 8;
        e.legende = 3162;
        e.dialogue = Dialogue::Question;
        e.question = {6102, 6100};
        e.ecrire = [](const QString&) {
            ECRITURE_PowerMill::Pertes_PMLTH() = ECRITURE_PowerMill::PertesPMLTH();
            // Every component goes under the PowerMill holder folder.
            if (const QString d = settings().Chemin_Holder_PowerMill.trimmed(); !d.isEmpty() && !dossiersPrets({d}))
                return 4;
            QString chemin; // every stand-alone component into the PowerMill holder folder
            return E().Export_PMLTH(chemin, Vrai);
        };
        e.present = [](const Ecrivains& x) { return bool(x.Export_PMLTH); };
        e.pertes = Texte_Pertes_PMLTH;
        e.rien = [] {
            const int t = ECRITURE_PowerMill::Raison_Rien_A_Ecrire(Vrai);
            return t != 0 ? QStringLiteral("\r\n") + MyLoadResString(t) : QString();
        };
        t.push_back(e);
    }
    {
        Entree e;
        e.index = 9;
        e.codePage = true;
        e.legende = 3126;
        e.filtre = 1205;
        e.nom = 1206;
        e.ecrire = [](const QString& c) {
            ECRITURE_CSV::Pertes_Ecriture() = ECRITURE_CSV::Pertes();
            return E().Export_CSV(c, 2);
        };
        e.present = [](const Ecrivains& x) { return bool(x.Export_CSV); };
        e.pertes = Texte_Pertes_CSV;
        t.push_back(e);
    }
    {
        Entree e;
        e.index = 10;
        e.legende = 3163;
        e.dialogue = Dialogue::Dossier;
        e.ecrire = [](const QString& c) {
            ECRITURE_BDCI_XML::Pertes_Ecriture() = ECRITURE_BDCI_XML::Pertes();
            return E().Export_BDCI(c);
        };
        e.present = [](const Ecrivains& x) { return bool(x.Export_BDCI); };
        e.pertes = Texte_Pertes_BDCI;
        t.push_back(e);
    }
    return t;
}

const std::vector<Entree>& table()
{
    static const std::vector<Entree> t = construire();
    return t;
}

const Entree* entree(int index)
{
    for (const Entree& e : table())
        if (e.index == index)
            return &e;
    return nullptr;
}

// Yes, No, Cancel with the warning icon; true for Yes.
bool oui(const Question& q)
{
    return ui::msgBox(MyLoadResString(q.texte), ui::Buttons::YesNoCancel, ui::Icon::Exclamation,
                      MyLoadResString(q.titre)) == ui::Answer::Yes;
}

// The chosen file; empty when the command ends.
QString choisirFichier(const Entree& e)
{
    ui::FileRequest demande;
    demande.title = MyLoadResString(1110);
    demande.filter = MyLoadResString(e.filtre);
    demande.fileName = MyLoadResString(e.nom);
    if (e.depart)
        demande.directory = e.depart();
    FichierDestination::QuestionEcrasement q;
    if (e.question.texte) {
        // Only Yes goes on; No and Cancel end the command.
        q.texte = e.question.texte;
        q.titre = e.question.titre;
        q.redemande = ui::Answer::None;
    }
    return FichierDestination::Choisir(demande, q);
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

// A write that went well is told by its box: the status line's last note
// (a count of the write, an element's value left out) ends with the
// command. A failure keeps its cause there.
void effacerStatut()
{
    ui::UserInterface& u = ui::current();
    u.setStatus(1, QString());
    u.setStatus(2, QString());
}

// The writer's result; a run-time error that escapes it becomes its number
// (shown as text 1107), any other failure 4.
int ecrire(const Entree& e, const QString& chemin)
{
    return Appel_Ecrivain(QStringLiteral("Mnu_Export_Click"), [&] { return e.ecrire(chemin); });
}

void exporterDossier(const Entree& e)
{
    const QString dossier = choisirDossier(e.legende);
    const QString c = dossier.trimmed();
    // No folder, or the root of the file system.
    if (c.isEmpty() || QDir(c).isRoot()) {
        ui::msgBox(MyLoadResString(1601), ui::Buttons::Ok, ui::Icon::None, DocumentBibliotheque::TitreMessages());
        return;
    }
    const int n = ecrire(e, dossier);
    if (direDossierRefuse())
        return;
    const QString ecrits = DocumentBibliotheque::Fichiers_Ecrits_Avant_Echec();
    // The writer counts the tools; -1 is a file that could not be written.
    if (n == -1) {
        ui::msgBox(MyLoadResString(1100) + DocumentBibliotheque::Pourquoi_Echec_Ecriture() + ecrits, ui::Buttons::Ok,
                   ui::Icon::Critical, DocumentBibliotheque::TitreMessages());
        return;
    }
    ui::msgBox(MyLoadResString(1409) + QString::number(n) + MyLoadResString(1404) + complement(e),
               ui::Buttons::Ok, ui::Icon::None, DocumentBibliotheque::TitreMessages());
    effacerStatut();
}

// A library without any cutter, component or assembly: a file of it would
// hold no tool.
bool bibliothequeVide()
{
    const ToolListe& l = Librairie();
    return l.NB_Tool_Ind <= 0 && l.NB_Comp_Ind <= 0 && l.NB_Assm <= 0;
}

void courir(const Entree& e)
{
    if (e.pret && !e.pret())
        return;
    // Nothing to export is said before a file is asked for, and nothing is
    // written. The magazine's own export has its own content.
    if (e.index != 2 && bibliothequeVide()) {
        Afficher_Resultat(1);
        return;
    }
    if (e.dialogue == Dialogue::Dossier) {
        exporterDossier(e);
        return;
    }
    QString chemin;
    if (e.dialogue == Dialogue::Question) {
        if (!oui(e.question))
            return;
    } else {
        chemin = choisirFichier(e);
        if (chemin.isEmpty())
            return;
        if (e.avertissement && FiltreActif() != 0) {
            if (ui::msgBox(MyLoadResString(e.avertissement), ui::Buttons::OkCancel, ui::Icon::Information,
                           MyLoadResString(1135)) == ui::Answer::Cancel)
                return;
        }
    }
    const int r = ecrire(e, chemin);
    if (direDossierRefuse())
        return;
    if (e.apres)
        e.apres(chemin, r);
    Afficher_Resultat(r, r == 0 ? complement(e) : r == 1 && e.rien ? e.rien() : QString());
}

} // namespace

int Appel_Ecrivain(const QString& routine, const std::function<int()>& ecrivain)
{
    const QString entete = QStringLiteral("ERROR SubRoutine ") + routine + QStringLiteral(" in Module TALLEMO_FRM  ");
    textlines::takeRefusedNumber(); // what an earlier write refused is not this one's
    DossierExport::Prendre();
    // The files this writer puts in place, for the box of a failure part-way
    // (the box that tells the result takes them, whatever it says).
    struct Enregistrement {
        Enregistrement() { textlines::startRecordingFilesWritten(); }
        ~Enregistrement() { textlines::stopRecordingFilesWritten(); }
    } enregistrement;
    try {
        return ecrivain();
    } catch (const vb::RuntimeError& err) {
        ModuleGeneral::Message_Statut(entete + QString::number(err.number()) + QStringLiteral("-") + err.description());
        return err.number() ? err.number() : 4;
    } catch (const std::exception& err) {
        ModuleGeneral::Message_Statut(entete + QString::fromLocal8Bit(err.what()));
        return 4;
    }
}

QString Texte_Pertes(const QList<QPair<int, int>>& cas)
{
    QString lignes;
    for (const auto& c : cas)
        if (c.first > 0)
            lignes += QStringLiteral("\r\n") + QString::number(c.first) + QLatin1Char(' ') + MyLoadResString(c.second);
    // The writers note each case with its element in the error log only
    // when the log is on: the box sends the user there only then.
    const int entete = settings().CreateLogFile ? 21571 : 19958;
    return lignes.isEmpty() ? QString() : QStringLiteral("\r\n\r\n") + MyLoadResString(entete) + lignes;
}

QString Texte_Pertes(QList<QPair<int, int>> cas, const model::PertesDetails& autres)
{
    cas << qMakePair(autres.tournage, 21567) << qMakePair(autres.plaquettes, 21560)
        << qMakePair(autres.portesTournage, 21561) << qMakePair(autres.composants, 21562)
        << qMakePair(autres.assemblages, 21563) << qMakePair(autres.fraises, 21564) << qMakePair(autres.jeux, 21565)
        << qMakePair(autres.serrages, 21566);
    return Texte_Pertes(cas);
}

namespace {
QString nommerSous(const QString& texte, int numero, const QStringList& noms);
// The sets whose speed, feeds or Vc the TXF file gives back otherwise.
constexpr int TexteTxfRelus = 22861;
// The other values it gives back otherwise.
constexpr int TexteTxfValeurs = 22862;
} // namespace

QString Texte_Pertes_TXF()
{
    const ECRITURE_TEBIS_TXF::Pertes& p = ECRITURE_TEBIS_TXF::Pertes_Ecriture();
    // The cutters read back as another type are named.
    return nommerSous(Texte_Pertes({{p.broches, 19959},
                         {p.idn, 19960},
                         {p.enums, 19961},
                         {p.rayons, 19962},
                         {p.dossiers, 21001},
                         {p.reglages, 21002},
                         {p.numeros, 21003},
                         {p.types, 21004},
                         {p.numerosFraises, 21104},
                         {p.longueurs, 21510},
                         {p.commentaires, 21511},
                         {p.passes, 21512},
                         {p.arrondis, 21513},
                         {p.poches, 21572},
                         {p.fabricants, 21790},
                         {p.sansForme, 22600},
                         {p.relus, 21573}},
                        p.autres),
                      21573, p.nomsRelus) +
           p.formes.texte() + model::Texte_Liste(p.relectures, TexteTxfRelus) +
           model::Texte_Liste(p.valeurs, TexteTxfValeurs);
}

QString Texte_Pertes_Vericut()
{
    const ECRITURE_XML_VERICUT::Pertes& p = ECRITURE_XML_VERICUT::Pertes_Ecriture();
    QString texte = Texte_Pertes({{p.remarques, 21101},
                         {p.dossiers, 21102},
                         {p.jeux, 23220},
                         {p.numeros, 23221},
                         {p.idn, 21105},
                         {p.piles, 23222},
                         {p.classes, 21107},
                         {p.contours, 21500},
                         {p.couplages, 21514},
                         {p.types, 21573},
                         {p.angles, 22698},
                         {p.diametres, 22699},
                         {p.filetages, 21502},
                         {p.reglages, 21574},
                         {p.utiles, 21583},
                         {p.assemblages, 21586},
                         {p.hauteursPile, 22551},
                         {p.composants, 21585},
                         {p.cotes, 21587},
                         {p.longueursTotales, 21588},
                         {p.fabricants, 21790},
                         {p.sansForme, 21900},
                         {p.sorties, 22654}},
                        p.autres);
    // The elements of each count that names them, listed under it.
    for (auto i = p.noms.cbegin(); i != p.noms.cend(); ++i)
        texte = nommerSous(texte, i.key(), i.value());
    return texte + p.formes.texte() + model::Texte_Liste(p.sansPorte, 22691) + model::Texte_Liste(p.sansFraise, 22695) +
           model::Texte_Liste(p.plongees, 22870) + model::Texte_Liste(p.anglesContour, 23223) +
           model::Texte_Liste(p.totales, 23224) + model::Texte_Liste(p.queues, 23225) +
           model::Texte_Liste(p.sansPartie, 23226);
}

namespace {
// The cutting data an NCSIMUL file has no key for.
constexpr int TexteNCSimulJeux = 23240;
} // namespace

QString Texte_Pertes_NCSimul()
{
    const ECRITURE_NCSIMUL_LIB::Pertes& p = ECRITURE_NCSIMUL_LIB::Pertes_Ecriture();
    // The file has no key for a cutter's teeth, its type, its total length,
    // a unit, cutting data nor an outline other than two cylinders: the
    // elements that lose them are named, and those left out.
    const QString texte = Texte_Pertes({{p.composants, 21108},
                         {p.nonEcrits, 21109},
                         {p.remarques, 21101},
                         {p.dossiers, 21102},
                         {p.jeux, TexteNCSimulJeux},
                         {p.numeros, 21104},
                         {p.idn, 21105},
                         {p.noms, 21110},
                         {p.assemblages, 21111},
                         {p.corps, 21515},
                         {p.contours, 21516},
                         {p.couplages, 21514},
                         {p.classes, 21158},
                         {p.fraises, 21517},
                         {p.unites, 21518},
                         {p.filetages, 21502},
                         {p.types, 21573},
                         {p.longueursTotales, 21575},
                         {p.utiles, 21586},
                         {p.reglages, 21574},
                         {p.longueursAssemblages, 21584},
                         {p.cotes, 21587},
                         {p.fabricants, 21790}},
                        p.autres);
    QString r = texte;
    for (const auto& [numero, noms] :
         {std::pair(21108, &p.nomsComposants), std::pair(21109, &p.nomsNonEcrits), std::pair(TexteNCSimulJeux, &p.nomsJeux),
          std::pair(21111, &p.nomsAssemblages), std::pair(21515, &p.nomsCorps),
          std::pair(21516, &p.nomsContours), std::pair(21517, &p.nomsFraises), std::pair(21518, &p.nomsUnites),
          std::pair(21573, &p.nomsTypes), std::pair(21575, &p.nomsTotales)})
        r = nommerSous(r, numero, *noms);
    return r;
}

namespace {
// A CSV file of its header line alone: no element written had cutting data.
constexpr int TexteCsvSansLigne = 22860;
// Values without a column in the header, or worked out again on reading.
constexpr int TexteCsvUnites = 23241;
constexpr int TexteCsvAngles = 23242;
constexpr int TexteCsvPlongees = 23243;
constexpr int TexteCsvNumeros = 23244;
constexpr int TexteCsvJeux = 23245;
} // namespace

QString Texte_Pertes_CSV()
{
    const ECRITURE_CSV::Pertes& p = ECRITURE_CSV::Pertes_Ecriture();
    // The elements left out are named: they do not come back from the file.
    QString texte = Texte_Pertes({{p.sansJeux, 21150},
                         {p.composants, 21108},
                         {p.sansFraise, 21109},
                         {p.remarques, 21101},
                         {p.numeros, TexteCsvNumeros},
                         {p.idn, 21105},
                         {p.unites, TexteCsvUnites},
                         {p.angles, TexteCsvAngles},
                         {p.plongees, TexteCsvPlongees},
                         {p.jeuxRelus, TexteCsvJeux},
                         {p.plusieursJeux, 21531},
                         {p.fusionnes, 22690},
                         {p.assemblages, 21532},
                         {p.colonnes, 21533},
                         {p.contours, 21534},
                         {p.filetages, 21502},
                         {p.utiles, 21586},
                         {p.reglages, 21574}},
                        p.autres);
    texte = nommerSous(texte, 21150, p.nomsSansJeux);
    texte = nommerSous(texte, 21108, p.nomsComposants);
    texte = nommerSous(texte, 21109, p.nomsSansFraise);
    texte = nommerSous(texte, 22690, p.nomsFusionnes);
    texte = nommerSous(texte, 21532, p.nomsAssemblages);
    // Each value the header has no column for, or that the reader works out
    // again, with its element.
    texte = nommerSous(texte, TexteCsvNumeros, p.nomsNumeros);
    texte = nommerSous(texte, TexteCsvUnites, p.nomsUnites);
    texte = nommerSous(texte, TexteCsvAngles, p.nomsAngles);
    texte = nommerSous(texte, TexteCsvPlongees, p.nomsPlongees);
    texte = nommerSous(texte, TexteCsvJeux, p.nomsJeuxRelus);
    return (p.sansLigne ? QStringLiteral("\r\n") + MyLoadResString(TexteCsvSansLigne) : QString()) + texte;
}

QString Texte_Pertes_ISO13399()
{
    const ECRITURE_ISO13399::Pertes& p = ECRITURE_ISO13399::Pertes_Ecriture();
    return Texte_Pertes({{p.types, 21154},
                         {p.nonRelus, 21155},
                         {p.remarques, 21101},
                         {p.dossiers, 21102},
                         {p.jeux, 21103},
                         {p.numeros, 21104},
                         {p.idn, 21105},
                         {p.sens, 21530},
                         {p.contours, 21500},
                         {p.filetages, 21502},
                         {p.cotes, 21587},
                         {p.reglages, 21574},
                         {p.plongees, 23206},
                         {p.modelesRenommes, 21694},
                         {p.sansForme, 22600}},
                        p.autres);
}


QString Texte_Pertes_BDCI()
{
    const ECRITURE_BDCI_XML::Pertes& p = ECRITURE_BDCI_XML::Pertes_Ecriture();
    // The elements the tables have no place for, and the values they give
    // back otherwise, are named: one heading per kind, its names under it.
    QString texte = Texte_Pertes({{p.composants, 21108},
                                  {p.assemblages, 21159},
                                  {p.masquees, 23289},
                                  {p.remarques, 21101},
                                  {p.dossiers, 21102},
                                  {p.numeros, 21104},
                                  {p.idn, 21105},
                                  {p.contours, 21500},
                                  {p.filetages, 21502},
                                  {p.unites, 21535},
                                  {p.details, 21538},
                                  {p.sens, 21530},
                                  {p.autresLongueurs, 23287},
                                  {p.chanfreins, 23288},
                                  {p.cotes, 21582},
                                  {p.fabricants, 21790}},
                                 p.autres);
    for (const auto& [numero, noms] : {std::pair(21108, &p.nomsComposants), std::pair(21159, &p.nomsAssemblages),
                                       std::pair(23289, &p.nomsMasquees), std::pair(21104, &p.nomsNumeros),
                                       std::pair(21535, &p.nomsUnites)})
        texte = nommerSous(texte, numero, *noms);
    return texte + model::Texte_Liste(p.types, 23280) + model::Texte_Liste(p.jauges, 23281) +
           model::Texte_Liste(p.coupes, 23282) + model::Texte_Liste(p.totales, 23283) +
           model::Texte_Liste(p.angles, 23284) + model::Texte_Liste(p.plongees, 23285) +
           model::Texte_Liste(p.jeux, 23286);
}

namespace {

// The elements' names, one a line, under the line of their count's text
// (whatever lines the box holds after it).
QString nommerSous(const QString& texte, int numero, const QStringList& noms)
{
    if (noms.isEmpty())
        return texte;
    QStringList lignes = texte.split(QStringLiteral("\r\n"));
    const QString entete = MyLoadResString(numero);
    for (int i = 0; i < lignes.size(); ++i) {
        if (!lignes[i].endsWith(QLatin1Char(' ') + entete))
            continue;
        for (int k = 0; k < noms.size(); ++k) {
            // A name of a megabyte is quoted, on either side of its arrow.
            QStringList parties = noms[k].split(QStringLiteral(" -> "));
            for (QString& p : parties)
                p = Fonction::Extrait_Cite(p);
            lignes.insert(i + 1 + k, QStringLiteral("    ") + parties.join(QStringLiteral(" -> ")));
        }
        break;
    }
    return lignes.join(QStringLiteral("\r\n"));
}

} // namespace

QString Texte_Pertes_Tool_T()
{
    const ECRITURE_HEIDENHAIN::Pertes& p = ECRITURE_HEIDENHAIN::Pertes_Ecriture();
    // The pockets whose tool number the table cannot carry are named: the
    // NC program's TOOL CALL would not find them.
    const QString texte = nommerSous(Texte_Pertes({{p.numeros, 21950},
                                                   {p.doublons, 21951},
                                                   {p.blancs, 21151},
                                                   {p.longs, 21152},
                                                   {p.dossiers, 21153},
                                                   {p.chemins, 21520},
                                                   {p.places, 22363}}),
                                     21950, p.nomsNumeros);
    const QString blancs = nommerSous(nommerSous(texte, 21151, p.nomsBlancs), 21152, p.nomsLongs);
    return nommerSous(blancs, 21951, p.nomsDoublons) + model::Texte_Poches_Sans_Longueur();
}

QString Texte_Pertes_WorkNC()
{
    const ECRITURE_WORKNC::Pertes& p = ECRITURE_WORKNC::Pertes_Ecriture();
    const QString texte = Texte_Pertes({{p.outilsSeuls, 21156},
                         {p.outilsSurCorps, 22675},
                         {p.composantsSeuls, 23260},
                         {p.jeux, 23261},
                         {p.classes, 21158},
                         {p.remarques, 21101},
                         {p.dossiers, 21102},
                         {p.idn, 21105},
                         {p.contours, 21500},
                         {p.couplages, 21501},
                         {p.doublons, 21539},
                         {p.nomsOutils, 21540},
                         {p.longueursTotales, 21588},
                         {p.utiles, 21589},
                         {p.reglages, 21574},
                         {p.filetages, 21502},
                         {p.cotes, 21587},
                         {p.types, 21690},
                         {p.rayonsBoule, 21691},
                         {p.queues, 21692},
                         {p.fabricants, 21810},
                         {p.totalesOutils, 21811},
                         {p.nomsRemarques, 21812},
                         {p.diametresContour, 21813},
                         {p.nomsInventes, 21957},
                         {p.anglesChanfrein, 21958},
                         {p.pouces, 22670},
                         {p.coupesSortie, 22671},
                         {p.homonymes, 22672},
                         {p.pointes, 22673},
                         {p.corpsEnPile, 22674},
                         {p.corpsDessines, 23262},
                         {p.anglesPointe, 23263},
                         {p.pilesHlx, 23264},
                         {p.sansFraise, 23265},
                         {p.pilesHld, 23266},
                         {p.sansForme, 22676},
                         {p.anglesCone, 22677},
                         {p.noms, 22550}},
                        p.autres);
    // The elements that come back under another name, angle or unit are named.
    QString nomme = texte;
    for (const auto& [numero, noms] : {std::pair<int, const QStringList*>{21957, &p.nomsNomsInventes},
                                       {21958, &p.nomsAnglesChanfrein},
                                       {22670, &p.nomsPouces},
                                       {22671, &p.nomsCoupesSortie},
                                       {22672, &p.nomsHomonymes},
                                       {22673, &p.nomsPointes},
                                       {22674, &p.nomsCorpsEnPile},
                                       {22676, &p.nomsSansForme},
                                       {22677, &p.nomsAnglesCone},
                                       {23260, &p.nomsComposantsSeuls},
                                       {23261, &p.nomsJeux},
                                       {23262, &p.nomsCorpsDessines},
                                       {23263, &p.nomsAnglesPointe},
                                       {23264, &p.nomsPilesHlx},
                                       {23265, &p.nomsSansFraise},
                                       {23266, &p.nomsPilesHld},
                                       {22675, &p.nomsOutilsSurCorps},
                                       {21690, &p.nomsTypes},
                                       {21691, &p.nomsRayonsBoule},
                                       {21692, &p.nomsQueues},
                                       {21811, &p.nomsTotalesOutils},
                                       {22550, &p.nomsRelus}})
        nomme = nommerSous(nomme, numero, *noms);
    return nomme + p.formes.texte();
}

QString Texte_Pertes_PMLTH()
{
    const ECRITURE_PowerMill::PertesPMLTH& p = ECRITURE_PowerMill::Pertes_PMLTH();
    const QString texte = Texte_Pertes({{p.classes, 21158},
                                        {p.remarques, 21101},
                                        {p.dossiers, 21102},
                                        {p.idn, 21105},
                                        {p.contours, 21500},
                                        {p.couplages, 21793},
                                        {p.formes, 21581}},
                                       p.autres);
    // Each holder whose shape is not kept is named in the box itself, under
    // its heading: the user must not load it into PowerMill as it is.
    return nommerSous(texte, 21581, p.nomsFormes);
}

QString Texte_Pertes_Macro_PowerMill()
{
    const ECRITURE_PowerMill::PertesMacro& p = ECRITURE_PowerMill::Pertes_Macro();
    const QString texte = nommerSous(Texte_Pertes({{p.tournage, 21791}, {p.composants, 21792}, {p.textes, 21953}}),
                                     21791, p.nomsTournage);
    return nommerSous(texte, 21953, p.nomsTextes) + p.formes.texte();
}

QString Texte_Pertes_TSet()
{
    const ECRITURE_TEBIS_TXF::PertesTSet& p = ECRITURE_TEBIS_TXF::Pertes_TSet();
    // The pockets a control would be loaded otherwise from are named.
    return nommerSous(Texte_Pertes({{p.noms, 19963},
                                    {p.remarques, 19964},
                                    {p.lignesRemarques, 21860},
                                    {p.longueurs, 21519},
                                    {p.valeursPerdues, 22820},
                                    {p.places, 22552},
                                    {p.valeursRelues, 23202}}),
                      23202, p.nomsValeursRelues);
}

void Afficher_Resultat(int resultat) { Afficher_Resultat(resultat, QString()); }

void Afficher_Resultat(int resultat, const QString& complement)
{
    int texte = 1107;
    switch (resultat) {
    case 0: texte = 1113; break;
    case 1: texte = 1114; break;
    case 4: texte = 1100; break;
    default: break;
    }
    const QString ecrits = DocumentBibliotheque::Fichiers_Ecrits_Avant_Echec();
    const QString pourquoi = resultat != 0 ? DocumentBibliotheque::Pourquoi_Echec_Ecriture() + ecrits : QString();
    ui::msgBox(MyLoadResString(texte) + complement + pourquoi, ui::Buttons::Ok,
               resultat == 0 ? ui::Icon::Information : ui::Icon::Critical, DocumentBibliotheque::TitreMessages());
    if (resultat == 0)
        effacerStatut();
}

int Texte_Legende(int index)
{
    const Entree* e = entree(index);
    return e ? e->legende : 0;
}

bool Entree_Disponible(int index)
{
    const Entree* e = entree(index);
    return e && e->present && e->present(DispatchFormats::ecrivains());
}

void Mnu_Export_Click(int index)
{
    const Entree* e = entree(index);
    if (!e)
        return;
    if (!Entree_Disponible(index)) {
        // A format that is not part of the program yet (its entry is disabled).
        ui::msgBox(MyLoadResString(3160), ui::Buttons::Ok, ui::Icon::None, DocumentBibliotheque::TitreMessages());
        return;
    }
    courir(*e);
}

void Actualiser(TALLEMO_FRM& fenetre)
{
    for (const Entree& e : table())
        if (QAction* a = fenetre.action(TablesLangue::nomControle("Mnu_Export", e.index)))
            a->setEnabled(Entree_Disponible(e.index));
}

void Connecter(TALLEMO_FRM& fenetre)
{
    for (const Entree& e : table()) {
        const int i = e.index;
        if (QAction* a = fenetre.action(TablesLangue::nomControle("Mnu_Export", i)))
            QObject::connect(a, &QAction::triggered, &fenetre, [i] { Mnu_Export_Click(i); });
    }
    QPointer<TALLEMO_FRM> f(&fenetre);
    if (QMenu* m = fenetre.menu(QStringLiteral("mnuExport")))
        QObject::connect(m, &QMenu::aboutToShow, &fenetre, [f] {
            if (f)
                Actualiser(*f);
        });
    Actualiser(fenetre);
}

} // namespace MenuExport
