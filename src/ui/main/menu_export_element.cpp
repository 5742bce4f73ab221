#include "ui/main/menu_export_element.h"

#include "formats/cam1/ecriture_vericut.h"
#include "formats/cam1/ecriture_worknc_export.h"
#include "formats/cam2/ecriture_powermill_fichiers.h"
#include "formats/cam2/ecriture_powermill_macro.h"
#include "formats/iso13399/ecriture_iso13399.h"
#include "formats/tables/ecriture_csv.h"
#include "libfiles/ecriture_tebis_txf.h"

#include "core/editeurprofil.h"
#include "core/modulegeneral.h"
#include "core/ressource.h"
#include "core/settings.h"
#include "core/userinterface.h"
#include "core/vb.h"
#include "core/xml.h"
#include "core/fonction_texte.h"
#include "geometry/aa_module_conversion_profils.h"
#include "geometry/view/opengl.h"
#include "model/aa_module_conversion_upkeep.h"
#include "model/library.h"
#include "ui/main/affichagetxf.h"
#include "ui/main/arbrecles.h"
#include "ui/main/dispatch_formats.h"
#include "ui/main/fichier_destination.h"
#include "ui/main/menu_export.h"
#include "ui/main/tableslangue.h"
#include "ui/main/tallemo_frm.h"
#include "ui/panels/chargement_outil_detail.h"
#include "ui/panels/selection_arbre.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QPointer>
#include <algorithm>
#include <exception>
#include <limits>
#include <vector>

namespace MenuExportElement {

using DispatchFormats::Ecrivains;
using Ressource::MyLoadResString;

namespace {

const Ecrivains& E() { return DispatchFormats::ecrivains(); }

// A writer's result that is not shown (the writer reported it itself, or
// nothing was written).
constexpr int Aucun = std::numeric_limits<int>::min();

// One element: kind 1 component (index in Holders), 2 cutter (in Cutters),
// 3 assembly (in Tools). Kind 0 stands for the whole selection.
struct Element {
    int genre = 0;
    int index = 0;
};

QString identDe(const Element& e)
{
    const ToolListe& lib = Librairie();
    switch (e.genre) {
    case 1: return lib.Holders.valid(e.index) ? lib.Holders[e.index].Ident : QString();
    case 2: return lib.Cutters.valid(e.index) ? lib.Cutters[e.index].Ident : QString();
    case 3: return lib.Tools.valid(e.index) ? lib.Tools[e.index].Ident : QString();
    default: return {};
    }
}

// The file name a save dialog proposes for an element: its name with the
// characters a file name cannot hold replaced, as the folder exports name
// their files. A name keeps its "/" ("D10/R2 Ref"), which must not turn the
// proposal into a folder "D10" and a file "R2 Ref".
QString nomFichierDe(const Element& e, const char* extension)
{
    return Fonction::Nom_Fichier_Portable(identDe(e), qsizetype(qstrlen(extension))) + QLatin1String(extension);
}

// A folder setting followed by a file name.
QString dans(const QString& dossier, const QString& nom)
{
    if (dossier.isEmpty() || dossier.endsWith(QLatin1Char('/')))
        return dossier + nom;
    return dossier + QLatin1Char('/') + nom;
}

// What the save dialog shows and how an existing file is answered.
enum class Ecrasement {
    Normal,   // Yes writes, No ends, Cancel asks again
    TXF,      // Yes writes, No asks again, Cancel ends
    Vericut,  // text 6105 titled 6100: Yes writes, No and Cancel end
};
struct Destination {
    int filtre = 0;
    QString nom;
    QString depart;
    Ecrasement ecrasement = Ecrasement::Normal;
};

enum class Cible {
    Noeud,      // the element under the mouse
    Selection,  // each element of the selection, component, cutter, assembly
    Unique,     // the selection as one (the writer takes it)
};

struct Commande {
    QString item;
    int legende = 0;
    Cible cible = Cible::Noeud;
    std::vector<int> genres{1, 2, 3};
    bool echelle = true;       // Echelle = EchelleReference first
    bool reaffichage = true;   // the redisplay at the end
    bool repliNoeud = false;   // no selected node: the kind and number of the last click
    bool toujours = false;     // a result of 0 is shown too
    bool pertesSansFichier = false; // a result of 1 (nothing written) names what was left out too
    std::function<Destination(const Element&)> destination;
    // The writer on the chosen path; the dialog's request tells the filter chosen.
    std::function<int(const QString&, const Element&, const ui::FileRequest&)> ecrire;
    std::function<bool(const Ecrivains&)> present;
    // What the file written could not carry, shown after a result of 0
    // ("" : nothing lost, nothing more shown).
    std::function<QString()> pertes;
};

// The writer that is not part of the program: told, nothing written.
int nonImplemente()
{
    DispatchFormats::Signaler_Non_Implemente();
    return Aucun;
}

template <typename F, typename... A>
int appel(const F& f, A&&... a)
{
    if (!f)
        return nonImplemente();
    return f(std::forward<A>(a)...);
}

// The status-writers whose success is 1 (ISO 13399).
int unEstEcrit(int r) { return r == Aucun ? Aucun : (r == 1 ? 0 : 4); }

int exporterIges(const QString& chemin, const Element& e)
{
    if (!E().SaveIgesContour)
        return nonImplemente();
    const ToolListe& lib = Librairie();
    const Settings& s = settings();
    int r = 0;
    int points = 0;
    if (e.genre == 1) {
        const Holder& h = lib.Holders[e.index];
        points = h.NbProfil;
        r = E().SaveIgesContour(h.Profil, h.NbProfil, chemin, s.Format_IGES, s.Option_IGES_Cone, h.CpDn.Name,
                                h.CpUp.Name, QString());
    } else {
        // The profile is built on a copy: the library's cutter stays as it is.
        Cutter copie = lib.Cutters[e.index];
        if (copie.NbProfilFF <= 0)
            AA_Module_Conversion::Creer_Profil_Outil(copie, -1);
        points = copie.NbProfilFF;
        r = E().SaveIgesContour(copie.ProfilFF, copie.NbProfilFF, chemin, s.Format_IGES, s.Option_IGES_Cone,
                                QString(), copie.CpUp.Name, QString());
    }
    // No contour: the writer said so (text 1109).
    if (points <= 0)
        return Aucun;
    return r == 1 ? 0 : 4;
}

int exporterIso13399(const QString& chemin, const Element& e)
{
    const ToolListe& lib = Librairie();
    switch (e.genre) {
    case 1: return unEstEcrit(appel(E().Export_STP_Comp, chemin, lib.Holders[e.index]));
    case 2: return unEstEcrit(appel(E().Export_STP_Tool, chemin, lib.Cutters[e.index], e.index));
    default:
        if (!E().Export_STP_Assm)
            return nonImplemente();
        ui::msgBox(MyLoadResString(1304), ui::Buttons::Ok, ui::Icon::None, QString());
        return unEstEcrit(E().Export_STP_Assm(chemin, lib.Tools[e.index]));
    }
}

Destination destinationWnc(const Element& e)
{
    const Settings& s = settings();
    Destination d;
    // Only the name is made a file name; the folder stays the path it is.
    auto preset = [&e](const QString& dossier, const char* extension) {
        return dans(dossier, nomFichierDe(e, extension));
    };
    const bool assemblageComposants = e.genre == 3 && Librairie().Tools[e.index].NumType == 0;
    if (e.genre == 1) {
        d.filtre = s.ExportHLX ? 1165 : 1153;
        d.nom = preset(s.Chemin_HolderWnc, s.ExportHLX ? ".hlx" : ".hld");
    } else if (assemblageComposants) {
        d.filtre = 1153;
        d.nom = preset(s.Chemin_HolderWnc, ".hld");
    } else {
        d.filtre = 1152;
        d.nom = preset(s.Chemin_ToolLibWnc, ".wkz");
    }
    return d;
}

int exporterWnc(const QString& chemin, const Element& e)
{
    if (e.genre == 3 && Librairie().Tools[e.index].NumType == 0)
        return appel(E().Export_WNC_Assm, chemin, Librairie().Tools[e.index]);
    QString c = chemin;
    return appel(E().Export_WNC, c, 0);
}

Destination destinationPowerMill(const Element& e)
{
    const Settings& s = settings();
    Destination d;
    if (e.genre == 1) {
        d.depart = s.Chemin_Holder_PowerMill;
        d.filtre = 1154;
        d.nom = dans(s.Chemin_Holder_PowerMill, nomFichierDe(e, ".pmlth"));
    } else {
        d.depart = s.Chemin_Macro_PowerMill;
        d.filtre = 1163;
        d.nom = dans(AA_Module_Conversion::Remplace_Apostrophe(s.Chemin_Macro_PowerMill),
                     nomFichierDe(e, ".mac"));
    }
    return d;
}

int exporterPowerMill(const QString& chemin, const Element& e, const ui::FileRequest& demande)
{
    QString c = chemin;
    if (e.genre == 1) {
        // The second filter of the dialog is the DUCT picture, whatever the name's extension.
        if (demande.filterIndex == 2)
            return appel(E().Export_PIC, c, 0);
        return appel(E().Export_PMLTH, c, 0);
    }
    const int r = appel(E().Export_Macro_PowerMill, chemin, 0, false);
    if (r == 0 && settings().LancementMacroAutomatique && E().Lancement_Macro_PowerMill)
        E().Lancement_Macro_PowerMill(chemin);
    return r;
}

Destination simple(int filtre, const Element& e, const char* extension)
{
    Destination d;
    d.filtre = filtre;
    d.nom = nomFichierDe(e, extension);
    return d;
}

std::vector<Commande> construire()
{
    std::vector<Commande> t;
    {
        Commande c;
        c.item = QStringLiteral("mnuExportLibTool");
        c.legende = 3078;
        c.destination = [](const Element& e) { return simple(1128, e, ".xml"); };
        c.ecrire = [](const QString& chemin, const Element&, const ui::FileRequest&) {
            return appel(E().Ecriture_Librairie_XML, chemin, 0);
        };
        c.present = [](const Ecrivains& x) { return bool(x.Ecriture_Librairie_XML); };
        t.push_back(c);
    }
    {
        Commande c;
        c.item = QStringLiteral("mnuTXF");
        c.legende = 3035;
        c.cible = Cible::Selection;
        c.destination = [](const Element& e) {
            Destination d = simple(1102, e, ".txf");
            d.depart = settings().Chemin_Export_Tebis;
            d.ecrasement = Ecrasement::TXF;
            return d;
        };
        c.ecrire = [](const QString& chemin, const Element& e, const ui::FileRequest&) {
            ECRITURE_TEBIS_TXF::Pertes_Ecriture() = ECRITURE_TEBIS_TXF::Pertes();
            return appel(E().Ecriture_Element_TXF, chemin, e.index, e.genre, 0);
        };
        c.pertes = MenuExport::Texte_Pertes_TXF;
        c.present = [](const Ecrivains& x) { return bool(x.Ecriture_Element_TXF); };
        t.push_back(c);
    }
    {
        Commande c;
        c.item = QStringLiteral("mnuIGES");
        c.legende = 3062;
        c.cible = Cible::Selection;
        c.genres = {1, 2};
        c.destination = [](const Element& e) { return simple(1106, e, ".igs"); };
        c.ecrire = [](const QString& chemin, const Element& e, const ui::FileRequest&) {
            return exporterIges(chemin, e);
        };
        c.present = [](const Ecrivains& x) { return bool(x.SaveIgesContour); };
        t.push_back(c);
    }
    {
        Commande c;
        c.item = QStringLiteral("mnuExportISO13399");
        c.legende = 3232;
        c.cible = Cible::Selection;
        c.destination = [](const Element& e) { return simple(3233, e, ".p21"); };
        c.ecrire = [](const QString& chemin, const Element& e, const ui::FileRequest&) {
            ECRITURE_ISO13399::Pertes_Ecriture() = ECRITURE_ISO13399::Pertes();
            return exporterIso13399(chemin, e);
        };
        c.pertes = MenuExport::Texte_Pertes_ISO13399;
        c.present = [](const Ecrivains& x) { return x.Export_STP_Comp || x.Export_STP_Tool || x.Export_STP_Assm; };
        t.push_back(c);
    }
    {
        Commande c;
        c.item = QStringLiteral("mnuExportSTL");
        c.legende = 3077;
        c.destination = [](const Element& e) { return simple(1130, e, ".stl"); };
        c.ecrire = [](const QString& chemin, const Element&, const ui::FileRequest&) {
            if (!E().Export_Selection_STL)
                return nonImplemente();
            // A file that cannot be written is reported by the STL writer itself.
            return E().Export_Selection_STL(chemin) ? 0 : Aucun;
        };
        c.present = [](const Ecrivains& x) { return bool(x.Export_Selection_STL); };
        t.push_back(c);
    }
    {
        Commande c;
        c.item = QStringLiteral("mnuExportCSV");
        c.legende = 3126;
        c.cible = Cible::Selection;
        c.genres = {2};
        c.destination = [](const Element& e) { return simple(1205, e, ".csv"); };
        c.ecrire = [](const QString& chemin, const Element&, const ui::FileRequest&) {
            ECRITURE_CSV::Pertes_Ecriture() = ECRITURE_CSV::Pertes();
            return appel(E().Export_CSV, chemin, 0);
        };
        c.pertes = MenuExport::Texte_Pertes_CSV;
        c.present = [](const Ecrivains& x) { return bool(x.Export_CSV); };
        t.push_back(c);
    }
    {
        Commande c;
        c.item = QStringLiteral("mnuExportVericut");
        c.legende = 3248;
        c.cible = Cible::Unique;
        c.echelle = false;
        c.reaffichage = false;
        c.destination = [](const Element&) {
            Destination d;
            d.filtre = 1202;
            d.nom = MyLoadResString(1203);
            d.ecrasement = Ecrasement::Vericut;
            return d;
        };
        c.ecrire = [](const QString& chemin, const Element&, const ui::FileRequest&) {
            ECRITURE_XML_VERICUT::Pertes_Ecriture() = ECRITURE_XML_VERICUT::Pertes();
            return appel(E().Export_Vericut, chemin, 0);
        };
        c.pertes = MenuExport::Texte_Pertes_Vericut;
        c.present = [](const Ecrivains& x) { return bool(x.Export_Vericut); };
        t.push_back(c);
    }
    {
        Commande c;
        c.item = QStringLiteral("mnuExportLibToolWnc");
        c.legende = 3118;
        c.cible = Cible::Selection;
        c.destination = destinationWnc;
        c.ecrire = [](const QString& chemin, const Element& e, const ui::FileRequest&) {
            // The counts speak of this element only.
            ECRITURE_WORKNC::Pertes_Ecriture() = ECRITURE_WORKNC::Pertes();
            return exporterWnc(chemin, e);
        };
        c.pertes = MenuExport::Texte_Pertes_WorkNC;
        c.present = [](const Ecrivains& x) { return x.Export_WNC || x.Export_WNC_Assm; };
        t.push_back(c);
    }
    {
        Commande c;
        c.item = QStringLiteral("mnuExportLibToolPowerMill");
        c.legende = 3125;
        c.repliNoeud = true;
        c.toujours = true;
        c.destination = destinationPowerMill;
        c.pertesSansFichier = true;
        c.ecrire = [](const QString& chemin, const Element& e, const ui::FileRequest& demande) {
            // The holder file and the macro count their own losses (a
            // picture none): both start empty, only the writer run fills one.
            ECRITURE_PowerMill::Pertes_PMLTH() = ECRITURE_PowerMill::PertesPMLTH();
            ECRITURE_PowerMill::Pertes_Macro() = ECRITURE_PowerMill::PertesMacro();
            return exporterPowerMill(chemin, e, demande);
        };
        // A turning tool gets no macro: the box names it, also when nothing
        // else was written.
        c.pertes = [] { return MenuExport::Texte_Pertes_PMLTH() + MenuExport::Texte_Pertes_Macro_PowerMill(); };
        c.present = [](const Ecrivains& x) { return x.Export_Macro_PowerMill || x.Export_PMLTH || x.Export_PIC; };
        t.push_back(c);
    }
    return t;
}

const std::vector<Commande>& table()
{
    static const std::vector<Commande> t = construire();
    return t;
}

const Commande* commande(const QString& item)
{
    for (const Commande& c : table())
        if (c.item == item)
            return &c;
    return nullptr;
}

void echelleReference()
{
    OpenGL::vue().Echelle = OpenGL::vue().EchelleReference;
}

void reafficher()
{
    if (services().reafficher)
        services().reafficher();
}

void effacerSelection()
{
    ToolListe& lib = Librairie();
    lib.Sel_Comp = 0;
    lib.Sel_Tool = 0;
    lib.Sel_Assm = 0;
}

// The element under the mouse becomes the selection; false (selection
// cleared) when the node names no element.
bool selectionnerNoeud(bool repli, QString* type = nullptr)
{
    const QString cle = services().cleNoeud ? services().cleNoeud() : QString();
    QString genre;
    int n = 0;
    if (cle.isEmpty() && repli) {
        genre = SelectionArbre::etat().TypeNoeud;
        n = SelectionArbre::etat().IndexNoeud;
    } else {
        genre = SelectionArbre::typeNoeud(cle);
        n = SelectionArbre::indexNoeud(cle);
    }
    if (type)
        *type = genre;
    ToolListe& lib = Librairie();
    effacerSelection();
    if (genre == QLatin1String("Comp") && lib.Comp_Ind.valid(n) && lib.Holders.valid(lib.Comp_Ind[n]))
        lib.Sel_Comp = lib.Comp_Ind[n];
    else if (genre == QLatin1String("Outil") && lib.Tool_Ind.valid(n) && lib.Cutters.valid(lib.Tool_Ind[n]))
        lib.Sel_Tool = lib.Tool_Ind[n];
    else if (genre == QLatin1String("Assm") && lib.Tools.valid(n))
        lib.Sel_Assm = n;
    return lib.Sel_Comp || lib.Sel_Tool || lib.Sel_Assm;
}

// The elements of the selection, component first, then cutter, then
// assembly (a group selection, -1, names no element).
std::vector<Element> elementsSelection(const std::vector<int>& genres)
{
    const ToolListe& lib = Librairie();
    std::vector<Element> v;
    auto ajouter = [&](int genre, int index, bool valide) {
        if (index > 0 && valide && std::find(genres.begin(), genres.end(), genre) != genres.end())
            v.push_back({genre, index});
    };
    ajouter(1, lib.Sel_Comp, lib.Holders.valid(lib.Sel_Comp));
    ajouter(2, lib.Sel_Tool, lib.Cutters.valid(lib.Sel_Tool));
    ajouter(3, lib.Sel_Assm, lib.Tools.valid(lib.Sel_Assm));
    return v;
}

QString choisir(const Destination& d, ui::FileRequest& demande)
{
    demande.title = MyLoadResString(1110);
    demande.filter = MyLoadResString(d.filtre);
    demande.fileName = d.nom;
    demande.directory = d.depart;
    FichierDestination::QuestionEcrasement q;
    if (d.ecrasement == Ecrasement::TXF) {
        q.redemande = ui::Answer::No;
    } else if (d.ecrasement == Ecrasement::Vericut) {
        q.texte = 6105;
        q.titre = 6100;
        q.redemande = ui::Answer::None;
    }
    return FichierDestination::Choisir(demande, q);
}

// The writer's result; a failure that escapes it is its run-time error's
// number (or 4), written to the status line and the error log.
int ecrire(const Commande& c, const QString& chemin, const Element& e, const ui::FileRequest& demande)
{
    return MenuExport::Appel_Ecrivain(c.item + QStringLiteral("_Click"), [&] { return c.ecrire(chemin, e, demande); });
}

void courir(const Commande& c)
{
    if (c.echelle)
        echelleReference();
    std::vector<Element> elements;
    switch (c.cible) {
    case Cible::Noeud:
        if (selectionnerNoeud(c.repliNoeud))
            elements = elementsSelection(c.genres);
        break;
    case Cible::Selection: elements = elementsSelection(c.genres); break;
    case Cible::Unique: elements.push_back({}); break;
    }
    for (const Element& e : elements) {
        ui::FileRequest demande;
        const QString chemin = choisir(c.destination(e), demande);
        if (chemin.isEmpty())
            break;
        const int r = ecrire(c, chemin, e, demande);
        const QString pertes = (r == 0 || (r == 1 && c.pertesSansFichier)) && c.pertes ? c.pertes() : QString();
        if (r != Aucun && (r != 0 || c.toujours || !pertes.isEmpty()))
            MenuExport::Afficher_Resultat(r, pertes);
    }
    if (c.reaffichage)
        reafficher();
}

// The XML documentation of the assembly under the mouse, shown as HTML.
void documentationAssemblage()
{
    echelleReference();
    QString type;
    selectionnerNoeud(false, &type);
    const int a = Librairie().Sel_Assm;
    if (a <= 0) {
        effacerSelection();
        return;
    }
    // The view is fitted to the assembly before its picture is taken.
    reafficher();
    ui::FileRequest demande;
    Destination d;
    d.filtre = 1200;
    d.nom = nomFichierDe({3, a}, ".xml");
    const QString chemin = choisir(d, demande);
    if (chemin.isEmpty())
        return;
    Commande c;
    c.item = QStringLiteral("mnuXML");
    c.ecrire = [](const QString& p, const Element& e, const ui::FileRequest&) {
        return appel(E().Documentation_XML_Assemblage, p, e.index);
    };
    const int r = ecrire(c, chemin, {3, a}, demande);
    if (r == 0)
        xml::Transforme_XSL_HTML(chemin, settings().Fichier_XSL);
    else if (r != Aucun)
        MenuExport::Afficher_Resultat(r);
}

// The selection as TXF text in the viewer.
void voirTxf()
{
    if (!E().Ecriture_Element_TXF) {
        nonImplemente();
        return;
    }
    const QString tempo = AffichageTXF::Chemin_Fichier();
    for (const Element& e : elementsSelection({1, 2, 3})) {
        const int r = E().Ecriture_Element_TXF(tempo, e.index, e.genre, -1);
        if (r != 0) {
            QFile::remove(tempo);
            MenuExport::Afficher_Resultat(r);
            continue;
        }
        if (services().afficherTXF)
            services().afficherTXF();
        QFile::remove(tempo);
    }
}

QString extensionMinuscule(const QString& chemin)
{
    return Fonction::Texte_Apres_Dernier(chemin, QStringLiteral(".")).toLower();
}

// The file an element was read from, opened in the profile editor.
void fichierOrigine()
{
    echelleReference();
    QString type;
    selectionnerNoeud(false, &type);
    ToolListe& lib = Librairie();
    if (lib.Sel_Comp > 0) {
        if (!EditeurProfil::Disponible()) {
            nonImplemente();
        } else {
            EditeurProfil::Ouverture o;
            o.Dessin = lib.Holders[lib.Sel_Comp].OriginalFile;
            o.IdComposantEdite = lib.Sel_Comp;
            o.ListesPoints = true;
            EditeurProfil::Ouvrir(o);
        }
    } else if (lib.Sel_Tool > 0) {
        const QString chemin = lib.Cutters[lib.Sel_Tool].OriginalFile;
        const QString ext = extensionMinuscule(chemin);
        if (ext == QLatin1String("hld") || ext == QLatin1String("wkz") || ext == QLatin1String("rgh")) {
            ui::msgBox(MyLoadResString(1610), ui::Buttons::Ok, ui::Icon::None, QString());
        } else if (!EditeurProfil::Disponible()) {
            nonImplemente();
        } else {
            EditeurProfil::Ouverture o;
            o.Dessin = chemin;
            o.IdOutilEdite = lib.Sel_Tool;
            EditeurProfil::Ouvrir(o);
        }
    }
    // An assembly opens nothing; any other node left the selection cleared.
    reafficher();
}

// The main window's tree, view and viewer.
Services servicesFenetre()
{
    Services s;
    s.cleNoeud = [] {
        TALLEMO_FRM* f = TALLEMO_FRM::instance();
        return f && f->TreeViewTOOL ? f->TreeViewTOOL->cleSelection() : QString();
    };
    s.reafficher = [] {
        Chargement_outil::Detail_Outil(0);
        if (TALLEMO_FRM* f = TALLEMO_FRM::instance())
            f->Pic_Paint();
        OpenGL::EtatVue& v = OpenGL::vue();
        v.Echelle = v.EchelleDefaut;
        v.EchelleReference = v.EchelleDefaut;
        OpenGL::Ajuste_Zoom();
    };
    s.afficherTXF = [] { AffichageTXF::Afficher(); };
    return s;
}

} // namespace

Services& services()
{
    static Services s = servicesFenetre();
    return s;
}

void servicesParDefaut() { services() = servicesFenetre(); }

const QStringList& Items()
{
    // Menu order of the pop-up.
    static const QStringList n{QStringLiteral("mnuXML"),           QStringLiteral("mnuTXF"),
                               QStringLiteral("mnuVoirTXF"),       QStringLiteral("mnuIGES"),
                               QStringLiteral("mnuExportISO13399"), QStringLiteral("mnuExportSTL"),
                               QStringLiteral("mnuExportCSV"),     QStringLiteral("mnuExportLibTool"),
                               QStringLiteral("mnuExportLibToolWnc"), QStringLiteral("mnuExportVericut"),
                               QStringLiteral("mnuExportLibToolPowerMill"), QStringLiteral("mnuOriginalFile")};
    return n;
}

int Texte_Legende(const QString& item)
{
    if (const Commande* c = commande(item))
        return c->legende;
    if (item == QLatin1String("mnuXML"))
        return 3034;
    if (item == QLatin1String("mnuVoirTXF"))
        return 3085;
    if (item == QLatin1String("mnuOriginalFile"))
        return 3063;
    return 0;
}

bool Item_Disponible(const QString& item)
{
    const Ecrivains& x = DispatchFormats::ecrivains();
    if (const Commande* c = commande(item))
        return c->present && c->present(x);
    if (item == QLatin1String("mnuXML"))
        return bool(x.Documentation_XML_Assemblage);
    if (item == QLatin1String("mnuVoirTXF"))
        return bool(x.Ecriture_Element_TXF);
    if (item == QLatin1String("mnuOriginalFile"))
        return EditeurProfil::Disponible();
    return false;
}

void Click(const QString& item)
{
    if (item == QLatin1String("mnuXML"))
        documentationAssemblage();
    else if (item == QLatin1String("mnuVoirTXF"))
        voirTxf();
    else if (item == QLatin1String("mnuOriginalFile"))
        fichierOrigine();
    else if (const Commande* c = commande(item))
        courir(*c);
}

void Actualiser(TALLEMO_FRM& fenetre)
{
    for (const QString& item : Items())
        if (QAction* a = fenetre.action(item))
            a->setEnabled(Item_Disponible(item));
}

void Connecter(TALLEMO_FRM& fenetre)
{
    for (const QString& item : Items())
        if (QAction* a = fenetre.action(item))
            QObject::connect(a, &QAction::triggered, &fenetre, [item] { Click(item); });
    QPointer<TALLEMO_FRM> f(&fenetre);
    if (QMenu* m = fenetre.menu(QStringLiteral("mnuPopUp")))
        QObject::connect(m, &QMenu::aboutToShow, &fenetre, [f] {
            if (f)
                Actualiser(*f);
        });
    Actualiser(fenetre);
}

} // namespace MenuExportElement
