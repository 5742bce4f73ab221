// The gamme editor's exchanges with PowerMILL and with the library: the
// menu "Export/Import" (project creation, export of the operations, import,
// geometric analysis, the library filter, the checks, the comparison and the
// write-back of cutting data) and the pop-up entries of an operation's tool
// and cutting-data nodes.

#include "ui/gammes/formgamme.h"

#include "core/fonction_texte.h"
#include "core/modulegeneral.h"
#include "core/ressource.h"
#include "core/settings.h"
#include "core/userinterface.h"
#include "cutting/module_edition_parametres.h"
#include "gammes/bibliotheque_gamme.h"
#include "gammes/export_gamme_fao.h"
#include "gammes/gestgammes.h"
#include "libfiles/liaison_powermill.h"
#include "model/assemblage.h"
#include "model/assemblage_controles.h"
#include "model/library.h"
#include "ui/cutting/paramfraisage.h"
#include "ui/main/dispatch_formats.h"
#include "ui/main/startup.h"
#include "ui/main/tallemo_frm.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QTableView>

using namespace GestGammes;
namespace EF = ExportGammeFAO;

namespace {

// Runs the gamme window's exchanges with PowerMILL and with the tool library. connecterPowerMill
// ties the menu and pop-up entries to their handlers. An export sets the macro folder, connects,
// exports the operations of grille_ and calls Fin_Export. The import and the analysis both start
// with debutRelecture, then read the file it names and call Liberer. ExportOperationsSeules is
// shared between handlers: pop-up entry 4 sets it to -1 just before calling
// MnuExportPowerMILL_Click, which puts it back to 0. The menu handlers catch std::exception and
// report it through signalerErreur.
QString T(int n)
{
    return Ressource::Lire_Texte(n);
}

// Reads the link state already recorded, where -1 stands for connected; unlike EF::Connecter it
// makes no attempt to connect.
bool connecte()
{
    return ECRITURE_PowerMill::etat().PowerMILLConnecte == -1;
}

// A path of the header kept only when its file exists.
QString siExiste(const QLineEdit* boite)
{
    return Fonction::Fichier_Existe(boite->text()) ? boite->text() : QString();
}

} // namespace

// Call it once per window: each connection below uses a lambda, which Qt cannot recognise as a
// duplicate, so a second call would run every handler twice per click.
void FormGamme::connecterPowerMill()
{
    // The two services capture nothing of the window, so they hold no pointer that could dangle
    // once it is closed.
    EF::services().modeDebug = [] { return Demarrage::ModeDebug(); };
    EF::services().Export_Macro_PowerMill = [](const QString& chemin, int mode, bool sansFin) {
        // Asked at each call: the writer may be installed after this window.
        const auto& ecrire = DispatchFormats::ecrivains().Export_Macro_PowerMill;
        // With no writer installed the exporter gets the code EF::SansEcrivain instead of a call
        // through an empty function.
        return ecrire ? ecrire(chemin, mode, sansFin) : EF::SansEcrivain;
    };

    const std::pair<const char*, void (FormGamme::*)()> menu[] = {
        {"MnuAnalyseGeom", &FormGamme::MnuAnalyseGeom_Click},
        {"MnuExportPowerMILL", &FormGamme::MnuExportPowerMILL_Click},
        {"MnuImportPowerMILL", &FormGamme::MnuImportPowerMILL_Click},
        {"MnuExportGammePowerMILL", &FormGamme::MnuExportGammePowerMILL_Click},
        {"mnuSelTool", &FormGamme::mnuSelTool_Click},
        {"mnuValidTool", &FormGamme::mnuValidTool_Click},
        {"mnuValidOperation", &FormGamme::mnuValidOperation_Click},
        {"mnuCompareData", &FormGamme::mnuCompareData_Click},
        {"mnuUpdateData", &FormGamme::mnuUpdateData_Click},
    };
    for (const auto& [nom, gestion] : menu) {
        // The names are the keys of the actions map; an entry the window does not have is skipped,
        // so a misspelt name shows up only as a menu line that does nothing.
        QAction* a = actions.value(QString::fromLatin1(nom));
        if (!a)
            continue;
        a->setEnabled(true);
        // The member pointer is copied into the lambda because the table is local and gone when
        // the entry is triggered.
        connect(a, &QAction::triggered, this, [this, g = gestion] { (this->*g)(); });
    }
    // These are the same numbers as the cases of MnuGam_PowerMill; 7 has no case there. An entry
    // added in one place needs the other.
    for (int i : {4, 5, 6, 8, 9, 10, 11}) {
        QAction* a = actions.value(QStringLiteral("MnuGam(%1)").arg(i));
        if (!a)
            continue;
        a->setEnabled(true);
        connect(a, &QAction::triggered, this, [this, i] { MnuGam_Click(i); });
    }
}

// ---- PowerMILL project and operations ---------------------------------------------------------

void FormGamme::MnuExportPowerMILL_Click()
{
    try {
        EF::Definir_Dossier_Macros();
        // Every way out of this branch, and the catch below, puts the flag back to 0. Left at -1,
        // the next click in the menu would export the operations without creating the project.
        if (ExportOperationsSeules == -1) {
            if (ui::msgBox(T(14179), ui::Buttons::OkCancel, ui::Icon::Question) == ui::Answer::Cancel) {
                ExportOperationsSeules = 0;
                return;
            }
            // In debug mode the first test is false, so Connecter is not even called and the
            // export goes on without PowerMILL.
            if (!EF::Mode_Debug() && !EF::Connecter()) {
                ui::msgBox(T(14227), ui::Buttons::Ok, ui::Icon::Critical, T(14219));
                ExportOperationsSeules = 0;
                return;
            }
            EF::Exporter_Operations(grille_);
        } else {
            // The part file is required to create a project and is checked before the question, so
            // the user is not asked to confirm an export that cannot start.
            if (!Fonction::Fichier_Existe(TxtPart->text())) {
                ui::msgBox(T(14168), ui::Buttons::Ok, ui::Icon::Exclamation, T(14169));
                TxtPart->setFocus();
                return;
            }
            if (ui::msgBox(T(14178), ui::Buttons::OkCancel, ui::Icon::Question) == ui::Answer::Cancel)
                return;
            if (!EF::Mode_Debug() && !EF::Connecter()) {
                ui::msgBox(T(14227), ui::Buttons::Ok, ui::Icon::Critical, T(14219));
                return;
            }
            EF::Projet p;
            p.CAMProject = TxtChProjet->text();
            p.Customer = TxtCustomer->text();
            p.Part = TxtPiece->text();
            p.JobId = TxtJobId->text();
            p.Material = CBMat->currentText();
            p.Typologie = CBTypologie->currentText();
            // The part was checked above; a block or template file that does not exist is passed
            // as an empty path and does not stop the export.
            p.CADPart = siExiste(TxtPart);
            p.BlockPart = siExiste(TxtBrut);
            p.Template = siExiste(TxtTemplate);
            p.RepProg = settings().RepProg;
            // Empty in the project but not in the box means that a template was named and not
            // found. A box left empty gives no message.
            if (p.Template.isEmpty() && !TxtTemplate->text().isEmpty())
                ModuleGeneral::Message_Statut(QStringLiteral("Template file not found : ") + TxtTemplate->text());
            if (!EF::Creer_Projet(p))
                EF::Exporter_Operations(grille_);
        }
        EF::Fin_Export();
        ExportOperationsSeules = 0;
        rafraichirGrille();
    } catch (const std::exception&) {
        // The exception may have skipped Fin_Export, so the link is released here; the flag is
        // reset for the same reason as on the normal way out.
        EF::Liberer();
        ExportOperationsSeules = 0;
        rafraichirGrille();
        signalerErreur(QStringLiteral("Erreur FormGamme : MnuExportPowerMILL"));
    }
}

// Exports the operations alone, without creating a project. It connects before asking its
// question, the reverse of MnuExportPowerMILL_Click, so a Cancel has to call Liberer.
void FormGamme::MnuExportGammePowerMILL_Click()
{
    try {
        EF::Definir_Dossier_Macros();
        EF::Connecter();
        if (ui::msgBox(T(14178), ui::Buttons::OkCancel, ui::Icon::Question) == ui::Answer::Cancel) {
            EF::Liberer();
            return;
        }
        // The result of Connecter was not kept above; the recorded state is read instead, and
        // debug mode does without a link.
        if (!EF::Mode_Debug() && !connecte()) {
            ui::msgBox(T(14227), ui::Buttons::Ok, ui::Icon::Critical, T(14219));
            return;
        }
        EF::Exporter_Operations(grille_);
        EF::Fin_Export();
        ExportOperationsSeules = 0;
        rafraichirGrille();
    } catch (const std::exception&) {
        EF::Liberer();
        rafraichirGrille();
        signalerErreur(QStringLiteral("Erreur dans FormGamme : MnuExportGammePowerMILL"));
    }
}

// ---- Reading back ---------------------------------------------------------------------------

namespace {

// Steps shared by the import and the analysis: the project folder, the
// question. False when the command ends there.
bool avantRelecture(FormGamme& f)
{
    // An empty project box is accepted; only a folder that is named but missing ends the command.
    const QString projet = f.TxtChProjet->text();
    if (!projet.isEmpty() && !Fonction::Repertoire_Existe(projet)) {
        ui::msgBox(T(14098), ui::Buttons::Ok, ui::Icon::Exclamation, T(14184));
        f.TxtChProjet->setFocus();
        return false;
    }
    return ui::msgBox(T(14163) + QLatin1Char('\n') + T(14164), ui::Buttons::OkCancel, ui::Icon::Question) !=
           ui::Answer::Cancel;
}

// The start the import and the analysis share: the macro folder, the
// question, the file to read and the link; false when the command stops.
// The file PowerMILL wrote when it ran the session macro is read as it
// stands (it cannot be asked for and waited on from here).
bool debutRelecture(FormGamme& f, QString& chemin)
{
    EF::Definir_Dossier_Macros();
    if (!avantRelecture(f))
        return false;
    // The path is filled in before the link is tested, so it means something to the caller only
    // when the function returns true.
    chemin = EF::Fichier_Import();
    if (!EF::Mode_Debug() && !EF::Connecter()) {
        ui::msgBox(T(14166), ui::Buttons::Ok, ui::Icon::Critical, T(14167));
        return false;
    }
    return true;
}

} // namespace

void FormGamme::MnuImportPowerMILL_Click()
{
    try {
        QString chemin;
        if (!debutRelecture(*this, chemin))
            return;
        EF::Affichage a;
        a.blanchirEntete = [this] { Blanchir_Entete(); };
        a.affichageImport = [this] { AffichageImportGamme(); };
        a.updateAffichage = [this] { UpdateAffichage(); };
        const QString projet = TxtChProjet->text();
        // The third argument is true when the project box is empty, the case avantRelecture lets
        // through. The box is read once, so both arguments describe the same text.
        EF::ImportProjet(projet, chemin, projet.isEmpty(), a);
        // The tree is rebuilt only after the import has returned, since it shows the gamme just
        // read.
        Remplir_Arbre_Gamme();
        Titre_Fenetre(true);
        EF::Liberer();
    } catch (const std::exception&) {
        EF::Liberer();
        rafraichirGrille();
        signalerErreur(QStringLiteral("Erreur ImportProjet Module ExportGammeFAO"));
    }
}

void FormGamme::MnuAnalyseGeom_Click()
{
    try {
        QString chemin;
        if (!debutRelecture(*this, chemin))
            return;
        // affichageImport is left unset here: the analysis works on the gamme shown and supplies
        // only the header and refresh callbacks.
        EF::Affichage a;
        a.blanchirEntete = [this] { Blanchir_Entete(); };
        a.updateAffichage = [this] { UpdateAffichage(); };
        EF::AnalyseProjet(TxtChProjet->text(), chemin, a);
        EF::Liberer();
    } catch (const std::exception&) {
        EF::Liberer();
        rafraichirGrille();
        signalerErreur(QStringLiteral(" Erreur sur Feuille FormGamem sur MnuAnalyseGeom"));
    }
}

// ---- Library commands -------------------------------------------------------------------------

void FormGamme::mnuSelTool_Click()
{
    try {
        Filtre_Outils_Gamme(grille_);
    } catch (const std::exception&) {
        signalerErreur(QStringLiteral("Erreur dans FormGamme : mnuSelTool"));
    }
}

void FormGamme::mnuValidTool_Click()
{
    try {
        Valider_Outils(grille_);
    } catch (const std::exception&) {
        signalerErreur(QStringLiteral("Erreur dans FormGamme sur SubRoutine mnuValidTool_Click"));
    }
    // Placed after the catch so that the grid is redrawn even when the validation stopped part way
    // through.
    rafraichirGrille();
}

void FormGamme::mnuValidOperation_Click()
{
    try {
        Valider_Operations(grille_);
    } catch (const std::exception&) {
        signalerErreur(QStringLiteral("Erreur dans FormGamme : mnuValidOperation"));
    }
    rafraichirGrille();
}

void FormGamme::mnuCompareData_Click()
{
    try {
        // The selection is shown again only when the comparison returns true; the grid below is
        // redrawn in both cases.
        if (Comparer_Donnees(grille_, CBMat->currentText(), TxtPiece->text()))
            Afficher_Selection();
    } catch (const std::exception&) {
        signalerErreur(QStringLiteral("Erreur FormGamme : mnuCompareData"));
    }
    rafraichirGrille();
}

void FormGamme::mnuUpdateData_Click()
{
    try {
        if (Mise_A_Jour_Donnees(grille_, CBMat->currentText(), TxtPiece->text()))
            Afficher_Selection();
    } catch (const std::exception&) {
        signalerErreur(QStringLiteral("Erreur FormGamme : mnuUpdateData"));
    }
}

// ---- Pop-up entries ---------------------------------------------------------------------------

void FormGamme::MnuGam_PowerMill(int index)
{
    // The selected operation is read once at the start, so the whole command works on the same
    // number even if the selection moves meanwhile.
    const int numero = OperationSelectionnee;
    switch (index) {
    case 4:
        // The flag must be set before the call: it makes the export handler take its
        // operations-only branch.
        ExportOperationsSeules = -1;
        MnuExportPowerMILL_Click();
        break;
    case 5:
        Exporter_Operation(grille_, numero, TxtChProjet->text());
        break;
    case 6:
        Mise_A_Jour_Operation(grille_, numero, CBMat->currentText());
        break;
    case 8:
        // An index of 0 means that the operation has no assembly; nothing is opened and Tools is
        // not indexed.
        if (const int a = Assemblage_Operation(grille_, numero, true)) {
            Module_Edition_Parametres::Element e;
            e.Type = 2;
            e.Index = a;
            e.Ident = Librairie().Tools[a].Ident;
            ParamFraisage::instance()->Afficher(e);
        }
        break;
    case 9:
        Mise_A_Jour_Longueur(grille_, numero);
        break;
    case 10:
        if (const int a = Assemblage_Operation(grille_, numero, false)) {
            // The selection and the filter are set before the main window is painted, and they are
            // set even when that window does not exist.
            Librairie().Sel_Assm = a;
            Assemblage::FiltreAssmName(Librairie().Tools[a].Ident);
            if (TALLEMO_FRM* f = TALLEMO_FRM::instance()) {
                f->show();
                f->raise();
                f->Pic_Paint();
            }
        }
        break;
    case 11:
        Telechargement_Outil(grille_, numero);
        break;
    default:
        break;
    }
}
