/*
 * Drives PowerMILL with macro calls and command lines built from the project's data and the gamme
 * grid, and reads gammes back from files. Each line is a LigneCommande that remembers its first
 * refused value; Envoyer and Envoyer_Requete log the line and send it only if nothing was refused,
 * debug mode is off and the link is held. Creer_Projet comes first, then Exporter_Operations
 * activates the tool of each operation and creates its toolpath, and Fin_Export runs the last
 * macro and releases the link. Creer_Projet, Fin_Export and the import functions do not connect by
 * themselves, so Connecter must have succeeded before them.
 */
#include "gammes/export_gamme_fao.h"

#include "core/fonction_texte.h"
#include "core/modulegeneral.h"
#include "core/ressource.h"
#include "core/settings.h"
#include "core/userinterface.h"
#include "core/vb.h"
#include "gammes/commandesgamme.h"
#include "gammes/gestgammes.h"
#include "libfiles/liaison_powermill.h"
#include "model/aa_module_conversion_upkeep.h"
#include "model/fonction_recherche.h"
#include "model/library.h"

#include <QDir>

using namespace GestGammes;

namespace ExportGammeFAO {

namespace {

QString T(int n)
{
    return Ressource::Lire_Texte(n);
}

// An empty folder stays empty, so that callers can still recognise an unset path; adding the
// separator would turn it into the root.
QString avecSeparateur(const QString& dossier)
{
    if (dossier.isEmpty() || dossier.endsWith(QLatin1Char('/')) || dossier.endsWith(QLatin1Char('\\')))
        return dossier;
    return dossier + QLatin1Char('/');
}

float nombreCellule(const GrilleGamme& g, int r, int c)
{
    return float(vb::Val(g.texte(r, c)));
}

} // namespace

// ---- Services and folders ------------------------------------------------------------------

Services& services()
{
    // One instance serves the whole program, built on the first call. It is returned by reference
    // so that the caller can install its functions in it.
    static Services s;
    return s;
}

// Assigns a fresh Services, which drops whatever functions were installed before.
void servicesParDefaut()
{
    services() = Services();
}

// The function may not be installed, so it is tested before the call; without it the mode is off.
// Only the value 1 switches it on.
bool Mode_Debug()
{
    return services().modeDebug && services().modeDebug() == 1;
}

// Shared by the export and import functions, which append file names to it directly: a value set
// from elsewhere must end with a separator.
QString& DossierMacrosFAO()
{
    static QString d;
    return d;
}

void Definir_Dossier_Macros()
{
    // An unset folder becomes "./", so the path is never empty afterwards and
    // Dossier_Macros_Si_Vide has nothing left to do.
    DossierMacrosFAO() = avecSeparateur(settings().Chemin_Macros_FAO);
    if (DossierMacrosFAO().isEmpty())
        DossierMacrosFAO() = QStringLiteral("./");
}

void Dossier_Macros_Si_Vide()
{
    // A change of the setting after the first use is not seen here; Definir_Dossier_Macros has to
    // be called again to take it in.
    if (DossierMacrosFAO().isEmpty())
        Definir_Dossier_Macros();
}

// Reads the setting at each call instead of DossierMacrosFAO, so it follows a change at once. With
// no folder set, the result is the bare file name.
QString Fichier_Import()
{
    return avecSeparateur(settings().Chemin_Macros_FAO) + QStringLiteral("Import.gxml");
}

// ---- Command lines -------------------------------------------------------------------------

bool Valeur_Sure(const QString& v)
{
    // The apostrophe delimits strings in the command lines, so one inside a value would end the
    // string early and shift the rest; a line break or another control character would cut the
    // line. An empty value is accepted.
    for (const QChar c : v)
        if (c == QLatin1Char('\'') || c.category() == QChar::Other_Control)
            return false;
    return true;
}

// Nothing is checked here, so only text made by the program itself may pass through; data goes
// through valeur or texte.
LigneCommande& LigneCommande::fixe(const QString& t)
{
    texte_ += t;
    return *this;
}

LigneCommande& LigneCommande::valeur(const QString& champ, const QString& v)
{
    // Only the first refused field is kept, for the message. The value is still appended, which
    // lets the calls be chained without a test: the decision falls when the line is sent.
    if (refus_.isEmpty() && !Valeur_Sure(v))
        refus_ = champ;
    texte_ += v;
    return *this;
}

// The leading blank separates the argument from the previous one: the value A12 is appended as a
// blank followed by 'A12'.
LigneCommande& LigneCommande::texte(const QString& champ, const QString& v)
{
    return fixe(QStringLiteral(" '")).valeur(champ, v).fixe(QStringLiteral("'"));
}

// Numbers are appended after a blank and without apostrophes.
LigneCommande& LigneCommande::nombre(float v)
{
    return fixe(QLatin1Char(' ') + Texte_Decimal(v));
}

QString Sans_Extension(const QString& chemin)
{
    // The dot counts only after the last separator: C:/a/Fin.mac gives C:/a/Fin, while C:/a.b/Fin
    // is returned whole because its dot belongs to a folder. With neither dot nor separator both
    // positions are -1 and the path is also unchanged.
    const int point = chemin.lastIndexOf(QLatin1Char('.'));
    const int separateur = std::max(chemin.lastIndexOf(QLatin1Char('/')), chemin.lastIndexOf(QLatin1Char('\\')));
    return point > separateur ? chemin.left(point) : chemin;
}

// Closes the apostrophe after the macro's path, so that the caller can chain the arguments. They
// are read by position: their order must match the macro's.
LigneCommande Appel_Macro(const QString& chemin)
{
    LigneCommande l(QStringLiteral("MACRO '"));
    l.valeur(QStringLiteral("macro"), Sans_Extension(chemin)).fixe(QStringLiteral("'"));
    return l;
}

// Reports only: the callers here ignore the result and still send the macro call.
bool Tester_Macro(const QString& chemin, const QString& prefixe)
{
    if (Fonction::Fichier_Existe(chemin))
        return true;
    ModuleGeneral::Message_Statut(prefixe + chemin + QStringLiteral(" inexistante"));
    return false;
}

// ---- The link ------------------------------------------------------------------------------

bool Connecter()
{
    if (Mode_Debug())
        return false;
    // The flag is 0 when a connection is to be tried and -1 when it is established. The folder is
    // settled first because the connection receives it.
    if (ECRITURE_PowerMill::etat().PowerMILLConnecte == 0) {
        Dossier_Macros_Si_Vide();
        ECRITURE_PowerMill::Connexion_PowerMill(DossierMacrosFAO());
    }
    return ECRITURE_PowerMill::etat().PowerMILLConnecte == -1;
}

void Liberer()
{
    ECRITURE_PowerMill::Liberer_PowerMill();
}

namespace {

// Logs the line; false when it is refused or must not be sent.
bool preparer(const LigneCommande& l)
{
    if (!l.refus().isEmpty()) {
        ModuleGeneral::Message_Statut(QStringLiteral("Commande PowerMILL non envoyée : ") + l.refus() +
                                      QStringLiteral(" contient une apostrophe ou un caractère de contrôle"));
        return false;
    }
    // Logged before the debug test, so that a debug run still leaves the list of the commands
    // although none is sent.
    if (settings().LogCmd)
        ModuleGeneral::Message_Commande(l.ligne());
    if (Mode_Debug())
        return false;
    // The link is used while it is held, even when a command cleared its
    // flag so that the next command connects anew.
    return ECRITURE_PowerMill::etat().PowerMILL != nullptr;
}

} // namespace

bool Envoyer(const LigneCommande& l)
{
    if (!preparer(l))
        return false;
    return ECRITURE_PowerMill::etat().PowerMILL->Execute(l.ligne());
}

bool Envoyer_Requete(const LigneCommande& l, QString& reponse)
{
    // Cleared before anything can fail, so that the caller never takes the text of an earlier
    // request for an answer.
    reponse.clear();
    if (!preparer(l))
        return false;
    return ECRITURE_PowerMill::etat().PowerMILL->ExecuteEx(l.ligne(), reponse);
}

bool Chemin_Nom(const QString& dossier, const QString& nom, const QString& extension, const QString& champ,
                QString& chemin)
{
    // The path stays empty unless the name is accepted. Separators are looked for in the name as
    // given, while the other tests use the cleaned name, the one that goes into the path.
    chemin.clear();
    const bool separateur = nom.contains(QLatin1Char('/')) || nom.contains(QLatin1Char('\\'));
    const QString propre = AA_Module_Conversion::Nettoie_Nom(nom).trimmed();
    bool sur = !separateur && !propre.isEmpty() && propre != QLatin1String(".") && propre != QLatin1String("..") &&
               Valeur_Sure(propre);
    if (sur) {
        const QString base = QDir::cleanPath(dossier.isEmpty() ? QStringLiteral(".") : dossier);
        const QString c = avecSeparateur(dossier.isEmpty() ? QStringLiteral(".") : dossier) + propre + extension;
        sur = QDir::cleanPath(c).startsWith(base + QLatin1Char('/')) || base == QLatin1String("/");
        if (sur)
            chemin = c;
    }
    if (!sur)
        ModuleGeneral::Message_Statut(QStringLiteral("Nom refusé pour un fichier (") + champ + QStringLiteral(") : ") +
                                      nom);
    return sur;
}

// ---- Project creation ----------------------------------------------------------------------

bool Creer_Projet(const Projet& p)
{
    Dossier_Macros_Si_Vide();
    const QString dossier = DossierMacrosFAO();

    QString chemin = dossier + QStringLiteral("Initialisation.mac");
    Tester_Macro(chemin);
    // Blanks in the material become underscores before the macro receives it: "acier 40" is passed
    // as "acier_40".
    QString matiere = p.Material;
    matiere.replace(QLatin1Char(' '), QLatin1Char('_'));
    Envoyer(Appel_Macro(chemin)
                .texte(QStringLiteral("projet FAO"), p.CAMProject)
                .texte(QStringLiteral("client"), p.Customer)
                .texte(QStringLiteral("pièce"), p.Part)
                .texte(QStringLiteral("job"), p.JobId)
                .texte(QStringLiteral("matière"), matiere));

    chemin = dossier + QStringLiteral("ImportModel.mac");
    Tester_Macro(chemin);
    Envoyer(Appel_Macro(chemin)
                .texte(QStringLiteral("fichier CAO pièce"), p.CADPart)
                .texte(QStringLiteral("fichier CAO brut"), p.BlockPart)
                .texte(QStringLiteral("RepProg"), p.RepProg));

    // The typologies count from 1, and 0 means that none matches; no typology macro is then run.
    const int t = Index_Typologie(p.Typologie);
    if (t > 0) {
        chemin = dossier + config().Typologies[t].Valeur;
        Tester_Macro(chemin);
        Envoyer(Appel_Macro(chemin));
    }

    if (settings().UtilisationTemplate && !p.Template.isEmpty() && Fonction::Fichier_Existe(p.Template)) {
        LigneCommande l(QStringLiteral("IMPORT TEMPLATE PROJECT '"));
        l.valeur(QStringLiteral("template"), p.Template).fixe(QStringLiteral("'"));
        // The answer YES belongs to the import command. When that line is refused or debug mode
        // keeps it back, YES must not go out alone as a command of its own.
        const bool refuse = !l.refus().isEmpty();
        Envoyer(l);
        if (!Mode_Debug() && !refuse)
            Envoyer(LigneCommande(QStringLiteral("YES")));
        // True tells that the template step was taken, not that PowerMILL carried it out: the
        // result of Envoyer is not looked at.
        return true;
    }
    return false;
}

// ---- Tools ---------------------------------------------------------------------------------

int Activer_Outil(const QString& nom)
{
    // Returns -1 when the caller may go on with the toolpath, 0 when the operation must be
    // skipped: assembly not found, tool name refused or macro name refused.
    QString dossier;
    const int a = Fonction_Recherche::Trouve_Assemblage(nom, dossier);
    ToolListe& lib = Librairie();
    if (a == 0) {
        ui::msgBox(T(14180) + QLatin1Char(' ') + nom + T(14181));
        return 0;
    }
    // Moves the library's shared selection to this assembly; it is not put back afterwards in this
    // function.
    lib.Sel_Assm = a;
    const QString ident = lib.Tools[a].Ident;
    if (!Valeur_Sure(nom)) {
        ModuleGeneral::Message_Statut(QStringLiteral("Commande PowerMILL non envoyée : outil") +
                                      QStringLiteral(" contient une apostrophe ou un caractère de contrôle"));
        return 0;
    }
    QString macro;
    QString repertoire = settings().Chemin_Macro_PowerMill;
    if (repertoire.isEmpty()) {
        Dossier_Macros_Si_Vide();
        repertoire = DossierMacrosFAO();
    }
    // The macro file takes the name of the assembly's Ident, not the tool name written in the
    // grid.
    if (!Chemin_Nom(repertoire, ident, QStringLiteral(".mac"), QStringLiteral("outil"), macro))
        return 0;

    if (!Mode_Debug()) {
        Connecter();
        Envoyer(LigneCommande(QStringLiteral("ECHO OFF DCPDEBUG UNTRACE COMMAND ACCEPT")));
        Envoyer(LigneCommande(QStringLiteral("DIALOGS MESSAGE OFF")));
        QString reponse;
        // Asks whether looking up the tool by name is an error: the answer is 0 when the tool
        // exists in the project.
        LigneCommande q(QStringLiteral("print = error(entity('Tool','"));
        q.valeur(QStringLiteral("outil"), nom).fixe(QStringLiteral("'))"));
        // A blank reply would also convert to 0 and pass for an existing tool, hence the extra
        // test. A request that fails or stays blank goes on to the creation.
        if (Envoyer_Requete(q, reponse) && vb::Val(reponse) == 0 && !reponse.trimmed().isEmpty()) {
            LigneCommande l(QStringLiteral("ACTIVATE TOOL '"));
            l.valeur(QStringLiteral("outil"), nom).fixe(QStringLiteral("'"));
            Envoyer(l);
            return -1;
        }
    }

    // PowerMILL does not know the tool (or cannot say): it is created from
    // the library's macro of the assembly.
    const int r = services().Export_Macro_PowerMill ? services().Export_Macro_PowerMill(macro, 0, true)
                                                    : SansEcrivain;
    // Reached when no service is installed or when the service itself returns this value. The
    // result is still -1, so the toolpath is attempted with the tool's name.
    if (r == SansEcrivain) {
        ModuleGeneral::Message_Statut(QStringLiteral("Macro de création d'outil PowerMILL non disponible : ") + macro);
        return -1;
    }
    // Only the result 0 leads to running the macro; with another value nothing is sent, and the
    // function still returns -1. The path keeps its extension here, unlike in Appel_Macro.
    if (r == 0 && !Mode_Debug()) {
        LigneCommande l(QStringLiteral("MACRO '"));
        l.valeur(QStringLiteral("macro outil"), macro).fixe(QStringLiteral("'"));
        Envoyer(l);
    }
    return -1;
}

// ---- Toolpaths -----------------------------------------------------------------------------

void Creer_Parcours(GrilleGamme& g, int r, int k)
{
    // Works on row r of the grid with reference k, which the caller has already found. The cells
    // are read first, missing tolerances are filled in, then up to four macros are called:
    // toolpath, cutting conditions, boundary and selection.
    Dossier_Macros_Si_Vide();
    const QString dossier = DossierMacrosFAO();
    const ReferenceFAO& ref = config().References.get(k);

    const QString nom = g.texte(r, ColName);
    const QString outil = g.texte(r, ColTool);
    float tol = nombreCellule(g, r, ColTol);
    float surep = nombreCellule(g, r, ColThickness);
    const float ap = nombreCellule(g, r, ColAp);
    const float ae = nombreCellule(g, r, ColAe);
    const float n = nombreCellule(g, r, ColN);
    const float vf = nombreCellule(g, r, ColVf);
    const float vp = nombreCellule(g, r, ColVp);
    const QString lub = g.texte(r, ColLubrification);
    const QString boundary = g.texte(r, ColBoundary);
    const QString typeBoundary = g.texte(r, ColBoundaryType);
    const QString fonction = g.texte(r, ColCamFunction);
    const QString layer = g.texte(r, ColLayer);
    const qint32 couleur = g.fond(r, ColColor);

    // A tolerance of 0 counts as not given, and the thickness is then replaced too, even if its
    // cell was filled. For type "P", a row with 0 and 0.3 becomes 0.01 and 0.
    if (tol == 0) {
        const QString type = ref.TypeOperation;
        const Settings& s = settings();
        if (type == QLatin1String("E")) {
            tol = s.TolEbauche;
            surep = s.SurepEbauche;
        } else if (type == QLatin1String("F") || type == QLatin1String("2D")) {
            tol = s.TolFinition;
            surep = s.SurepFinition;
        } else if (type == QLatin1String("P")) {
            tol = 0.01f;
            surep = 0;
        } else {
            tol = 0.005f;
            surep = 0;
        }
        // The values used are written back to the grid, so the export changes it, and a later
        // export finds them as if typed. The colour is in OLE order, so 0xFF0000 shows blue and
        // marks the cells filled in here.
        g.setTexte(r, ColTol, Texte_Decimal(tol));
        g.setTexte(r, ColThickness, Texte_Decimal(surep));
        g.setFond(r, ColTol, 0xFF0000);
        g.setFond(r, ColThickness, 0xFF0000);
    }

    Connecter();
    if (fonction.isEmpty())
        return;

    QString chemin = dossier + ref.Macro;
    Tester_Macro(chemin, QStringLiteral("CreatToolPath Macro "));
    // The arguments are positional, and ae goes before ap, the reverse of the order in which they
    // are read above.
    Envoyer(Appel_Macro(chemin)
                .texte(QStringLiteral("opération"), nom)
                .texte(QStringLiteral("outil"), outil)
                .nombre(tol)
                .nombre(surep)
                .nombre(ae)
                .nombre(ap));

    chemin = dossier + ref.MacroConditions;
    // This macro is optional: a missing file is passed over without a message, unlike the toolpath
    // macro. The test for an empty name is needed because chemin would then be the folder alone.
    if (!ref.MacroConditions.isEmpty() && Fonction::Fichier_Existe(chemin))
        Envoyer(Appel_Macro(chemin).nombre(tol).nombre(surep).nombre(n).nombre(vf).nombre(vp).texte(
            QStringLiteral("lubrification"), lub));

    // A boundary needs both its name and its type: the type chooses the macro, the name is its
    // argument. A type that gives no macro name is skipped.
    if (!boundary.isEmpty() && !typeBoundary.isEmpty()) {
        const QString macro = Valeur_Boundary(typeBoundary);
        chemin = dossier + macro;
        if (!macro.isEmpty() && Fonction::Fichier_Existe(chemin))
            Envoyer(Appel_Macro(chemin)
                        .texte(QStringLiteral("boundary"), boundary)
                        .texte(QStringLiteral("outil"), outil)
                        .nombre(tol)
                        .nombre(surep));
    }

    // Black is 0 and counts as no colour, so on its own it does not start the selection macro.
    if (!layer.isEmpty() || couleur > 0 || !boundary.isEmpty()) {
        chemin = dossier + QStringLiteral("Selection.mac");
        if (Fonction::Fichier_Existe(chemin)) {
            // The cell's colour is split into its three components, each passed as a number:
            // 0x0000FF in OLE order gives 255, 0 and 0.
            const Couleur c = Fonction::Couleur_OLE_Vers_RGB(couleur);
            Envoyer(Appel_Macro(chemin)
                        .texte(QStringLiteral("layer"), layer)
                        .texte(QStringLiteral("boundary"), boundary)
                        .nombre(c.R)
                        .nombre(c.G)
                        .nombre(c.B));
        }
    }
}

void Exporter_Operations(GrilleGamme& g)
{
    for (int r = 1; r < g.rowCount() - 1; ++r) {
        // The row's type is not consulted: a filled strategy cell is what marks a row to export,
        // and an operation without one is passed over silently.
        if (g.texte(r, ColStrategy).isEmpty())
            continue;
        const QString fonction = g.texte(r, ColCamFunction);
        const int k = Index_Reference(fonction);
        // An unknown function stops only its own row: after the message the loop goes on with the
        // next one.
        if (k == 0) {
            const QString m = T(14222) + QLatin1Char(' ') + fonction;
            ui::msgBox(m, ui::Buttons::Ok, ui::Icon::Critical);
            ModuleGeneral::Message_Statut(m);
            continue;
        }
        // The tool comes first because the toolpath macro receives nothing but its name; a 0
        // leaves the row without a toolpath.
        if (Activer_Outil(g.texte(r, ColTool)) == -1)
            Creer_Parcours(g, r, k);
    }
}

void Fin_Export()
{
    // Has to be the last step of an export, since it gives up the link: commands sent afterwards
    // need a new connection.
    Dossier_Macros_Si_Vide();
    const QString chemin = DossierMacrosFAO() + QStringLiteral("Fin.mac");
    Tester_Macro(chemin);
    LigneCommande l(QStringLiteral("MACRO '"));
    l.valeur(QStringLiteral("macro"), chemin).fixe(QStringLiteral("'"));
    Envoyer(l);
    Liberer();
}

// ---- Reading back ----------------------------------------------------------------------------

namespace {

bool relire(const QString& macro, const QString& projet, const QString& chemin, bool insertion,
            const std::function<void()>& afficher, const Affichage& a)
{
    Dossier_Macros_Si_Vide();
    const QString m = DossierMacrosFAO() + macro;
    Tester_Macro(m);
    // The macro receives the path of the file it has to produce, the same one that is read below.
    Envoyer(Appel_Macro(m).texte(QStringLiteral("projet FAO"), projet).texte(QStringLiteral("fichier import"), chemin));
    if (!Fonction::Fichier_Existe(chemin)) {
        ModuleGeneral::Message_Statut(QStringLiteral("Erreur ImportProjet fichier log inexistant :") + chemin);
        return false;
    }
    // The header is cleared only once the file is found, so a missing file leaves the display as
    // it was.
    if (a.blanchirEntete)
        a.blanchirEntete();
    // The record read goes into the shared GammeCourante. The third argument is -1 for an analysis
    // and 0 for an import; the display is refreshed only when the reading returns 0.
    const qint16 r = Lecture_Gamme(chemin, GammeCourante(), insertion ? -1 : 0, etat().ProjetVerrouille);
    if (r != 0) {
        ModuleGeneral::Message_Statut(QStringLiteral("Erreur ImportProjet Module ExportGammeFAO"));
        return false;
    }
    if (afficher)
        afficher();
    return true;
}

} // namespace

bool ImportProjet(const QString& projet, const QString& chemin, bool affichageSimple, const Affichage& a)
{
    // The simple display only changes which function redraws the screen after a successful
    // reading; the macro and the reading are the same.
    return relire(QStringLiteral("GetData.mac"), projet, chemin, false,
                  affichageSimple ? a.affichageImport : a.updateAffichage, a);
}

bool AnalyseProjet(const QString& projet, const QString& chemin, const Affichage& a)
{
    return relire(QStringLiteral("AnalyseData.mac"), projet, chemin, true, a.updateAffichage, a);
}

} // namespace ExportGammeFAO
