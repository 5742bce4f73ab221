// The file commands of the gamme editor: new, open, insert, save, save as,
// documentation export, header lock and unlock, close, and the comparison of
// the gamme shown with a gamme file.

#include "ui/gammes/formgamme.h"

#include "core/modulegeneral.h"
#include "core/ressource.h"
#include "core/settings.h"
#include "core/refus_nombre.h"
#include "core/userinterface.h"
#include "core/xml.h"
#include "gammes/choixoperation.h"
#include "gammes/commandesgamme.h"
#include "gammes/ecriture_xml_tallemo_gamme.h"
#include "gammes/gestgammes.h"
#include "gammes/recherche_gammes.h"
#include "ui/gammes/recherchegamme.h"
#include "ui/main/document_bibliotheque.h"
#include "ui/main/fichier_destination.h"

#include <QAction>
#include <QComboBox>
#include <QFileInfo>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>

using namespace GestGammes;

namespace {

QString T(int n)
{
    return Ressource::Lire_Texte(n);
}

const QString TitreResultat = QStringLiteral("TALLEMO V2.00");

// The report of a reading: 1 when the file was read.
int Rapport_Lecture(qint16 code)
{
    switch (code) {
    case 0:
        ui::msgBox(T(14174), ui::Buttons::Ok, ui::Icon::Information, TitreResultat);
        return 1;
    case 4:
        ui::msgBox(T(1108), ui::Buttons::Ok, ui::Icon::Critical, TitreResultat);
        return 0;
    default:
        ui::msgBox(T(1107), ui::Buttons::Ok, ui::Icon::Critical, TitreResultat);
        return 0;
    }
}

// The gamme file to read: the one given, else asked in the gamme folder,
// proposing the current gamme's file or one named after the part; "" when
// cancelled.
QString Gamme_A_Lire(const QString& donne, const QString& piece)
{
    if (!donne.isEmpty())
        return donne;
    QString proposition = etat().FichierGammeCourant;
    if (proposition.isEmpty())
        proposition = piece.isEmpty() ? QStringLiteral("Import.gxml") : piece + QStringLiteral(".gxml");
    ui::FileRequest r{T(14172), T(14101), Dossier_Gammes(), proposition};
    return ui::current().openFileName(r);
}

// A missing file: a warning with its path.
void Fichier_Absent(const QString& chemin, int titre)
{
    ui::msgBox(chemin, ui::Buttons::Ok, ui::Icon::Exclamation, T(titre));
}

} // namespace

void FormGamme::connecterFichier()
{
    for (int i = 1; i <= 13; ++i) {
        QAction* a = actions.value(QStringLiteral("mnuFic(%1)").arg(i));
        if (!a)
            continue;
        // One handler for the whole menu, the entries made earlier included.
        disconnect(a, &QAction::triggered, this, nullptr);
        a->setEnabled(true);
        connect(a, &QAction::triggered, this, [this, i] { mnuFic_Click(i); });
    }
    // Ctrl+O opens, as everywhere; save as is Ctrl+Shift+S beside save's Ctrl+S.
    if (QAction* a = actions.value(QStringLiteral("mnuFic(2)")))
        a->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    if (QAction* a = actions.value(QStringLiteral("mnuFic(6)")))
        a->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    if (QAction* a = actions.value(QStringLiteral("mnuExportDoc"))) {
        a->setEnabled(true);
        connect(a, &QAction::triggered, this, [this] { DocGammeXML(); });
    }
    if (QAction* a = actions.value(QStringLiteral("mnuComparaisonXML"))) {
        a->setEnabled(true);
        connect(a, &QAction::triggered, this, [this] { mnuComparaisonXML_Click(); });
    }
    if (QAction* a = actions.value(QStringLiteral("MnuDefGammeAuto"))) {
        a->setEnabled(true);
        connect(a, &QAction::triggered, this, [] { RechercheGamme::Montrer(true); });
    }
    // The closing question's Yes saves under a name chosen.
    enregistrer = [](FormGamme& f) { return f.ExportGammeXML(1); };
}

bool FormGamme::Question_Enregistrer(int commande)
{
    if (!modifie())
        return true;
    QString texte;
    switch (commande) {
    case 1:
        texte = T(14157) + QLatin1Char('\n') + T(14158);
        break;
    case 2:
        texte = T(14160) + QLatin1Char('\n') + T(14161);
        break;
    default:
        texte = T(14162);
        break;
    }
    const ui::Answer a = ui::msgBox(texte, ui::Buttons::YesNoCancel, ui::Icon::Information, T(14159));
    if (a == ui::Answer::Cancel)
        return false;
    if (a == ui::Answer::No)
        return true;
    // Yes: a save that did not happen (dialog cancelled, write failed) stops
    // the command rather than lose the gamme.
    return ExportGammeXML(commande == 13 ? 0 : 1);
}

void FormGamme::mnuFic_Click(int index)
{
    try {
        switch (index) {
        case 1: {
            if (!Question_Enregistrer(1))
                return;
            EtatGammes& e = etat();
            e.PhaseCourante = 0;
            e.OperationCourante = 0;
            e.MachineCourante.clear();
            e.InsertionEnCours = 0;
            e.FichierGammeCourant.clear();
            ImgPiece->setProperty("tag", QString());
            Vider_Gamme(GammeCourante());
            Deverrouiller_Entete();
            Init_Fenetre_Gamme();
            Blanchir_Entete();
            TxtPiece->setFocus();
            break;
        }
        case 2:
            if (!Question_Enregistrer(2))
                return;
            RelectureGammeXML();
            break;
        case 3:
            InsererGammeGXML();
            break;
        case 5:
            ExportGammeXML(0);
            break;
        case 6:
            ExportGammeXML(1);
            break;
        case 8:
            DocGammeXML();
            break;
        case 10:
            Deverrouiller_Entete();
            break;
        case 11:
            Verrouiller_Entete();
            break;
        case 13:
            if (!Question_Enregistrer(13))
                return;
            fermetureDemandee_ = true;
            if (!close())
                fermetureDemandee_ = false;
            break;
        default:
            break;
        }
    } catch (const std::exception&) {
        signalerErreur(QStringLiteral("Erreur FormGamme : mnuFic"));
    }
}

void FormGamme::Relancer_Choix()
{
    for (QComboBox* cb : {CBGroupe, CBMode, CBOperation, CBTypeOutil, CBSerie, CBDiametre})
        cb->clear();
    Module_Affichage_Gamme::selection().Vider_Filtres();
    Module_Affichage_Gamme::RechercheGroupe();
    Afficher_Selection();
}

int FormGamme::Charger_GXML(const QString& chemin, bool rapportSucces)
{
    EtatGammes& e = etat();
    e.FichierGammeCourant = chemin;
    Init_Fenetre_Gamme();
    Blanchir_Entete();
    Vider_Gamme(GammeCourante());
    const qint16 code = Lecture_Gamme(chemin, GammeCourante(), 0, 0);
    AffichageImportGamme();
    const int resultat = (code == 0 && !rapportSucces) ? 1 : Rapport_Lecture(code);
    // A file that was not read whole is not this gamme's file: a save must
    // ask where to write rather than replace it with what was read.
    if (resultat != 1)
        e.FichierGammeCourant.clear();
    return resultat;
}

int FormGamme::RelectureGammeXML(const QString& cheminDonne)
{
    try {
        const QString chemin = Gamme_A_Lire(cheminDonne, TxtPiece->text());
        // Cancelled: the gamme shown stays, and so does its record.
        if (chemin.isEmpty())
            return 0;
        if (!QFileInfo(chemin).isFile()) {
            Fichier_Absent(chemin, 14173);
            return 0;
        }
        const int r = Charger_GXML(chemin);
        if (r == 1)
            Relancer_Choix();
        return r;
    } catch (const std::exception&) {
        signalerErreur(QStringLiteral("Erreur RelectureGamme XML Module FormGamme"));
        return 0;
    }
}

int FormGamme::Inserer_GXML(const QString& chemin)
{
    try {
        if (!QFileInfo(chemin).isFile()) {
            Fichier_Absent(chemin, 14173);
            return 0;
        }
        // The grid is the working copy: what was edited there since the
        // gamme was read joins the record before the file is merged into it.
        if (grille_.rowCount() > 2)
            Gamme_Depuis_Grille(grille_);
        const qint16 code = Lecture_Gamme(chemin, GammeCourante(), -1, etat().ProjetVerrouille);
        AffichageImportGamme();
        return Rapport_Lecture(code);
    } catch (const std::exception&) {
        signalerErreur(QStringLiteral("Erreur Inserer GXML Module GestGammes"));
        return 0;
    }
}

int FormGamme::InsererGammeGXML(const QString& cheminDonne)
{
    try {
        const QString chemin = Gamme_A_Lire(cheminDonne, TxtPiece->text());
        if (chemin.isEmpty())
            return 0;
        const int r = Inserer_GXML(chemin);
        if (r == 1)
            Relancer_Choix();
        return r;
    } catch (const std::exception&) {
        signalerErreur(QStringLiteral("Erreur Inserer Gamme GXML Module FormGamme"));
        return 0;
    }
}

bool FormGamme::ExportGammeXML(int mode)
{
    try {
        EtatGammes& e = etat();
        QString chemin;
        if (mode == 0 && !e.FichierGammeCourant.isEmpty()) {
            chemin = e.FichierGammeCourant;
        } else {
            const QString proposition = e.FichierGammeCourant.isEmpty() ? TxtPiece->text() + QStringLiteral(".gxml")
                                                                        : e.FichierGammeCourant;
            chemin = FichierDestination::Choisir(ui::FileRequest{T(14099), T(14101), Dossier_Gammes(), proposition});
            if (chemin.isEmpty())
                return false;
            e.FichierGammeCourant = chemin;
        }
        textlines::takeWriteFailure(); // an earlier write's failure is not this one's
        const qint16 code = ECRITURE_XML_TALLEMO::Ecriture_Gamme(chemin, entete(), grille_);
        switch (code) {
        case 0:
            ui::msgBox(T(14176), ui::Buttons::Ok, ui::Icon::Information, TitreResultat);
            Titre_Fenetre(false);
            return true;
        case 4:
            ui::msgBox(T(1100) + DocumentBibliotheque::Pourquoi_Echec_Ecriture(), ui::Buttons::Ok, ui::Icon::Critical,
                       TitreResultat);
            return false;
        case 1:
            ui::msgBox(T(1114), ui::Buttons::Ok, ui::Icon::Critical, TitreResultat);
            return false;
        default:
            ui::msgBox(T(1107), ui::Buttons::Ok, ui::Icon::Critical, TitreResultat);
            return false;
        }
    } catch (const std::exception&) {
        signalerErreur(QStringLiteral("Erreur dans FormGamme sur SubRoutine ExportGammeXML"));
        return false;
    }
}

void FormGamme::DocGammeXML()
{
    try {
        const QString chemin = FichierDestination::Choisir(
            ui::FileRequest{T(1110), T(1128), settings().Chemin_Documentation, TxtPiece->text() + QStringLiteral(".xml")});
        if (chemin.isEmpty())
            return;
        const qint16 code = ECRITURE_XML_TALLEMO::Ecriture_Gamme(chemin, entete(), grille_);
        if (code != 0) {
            // Nothing to render: say so rather than show an older page.
            ModuleGeneral::Message_Statut(T(1100) + QLatin1Char(' ') + chemin);
            return;
        }
        // A rendering failure is reported on the status line by the renderer.
        xml::Transforme_XSL_HTML(chemin, settings().Fichier_XSL_Gamme);
    } catch (const std::exception&) {
        signalerErreur(QStringLiteral("Erreur dans FormGamme sur SubRoutine DocGammeXML"));
    }
}

void FormGamme::mnuComparaisonXML_Click()
{
    try {
        ui::FileRequest r{T(14100), T(14101), settings().Chemin_Macros_FAO, QStringLiteral("Import.gxml")};
        const QString chemin = ui::current().openFileName(r);
        if (chemin.isEmpty())
            return;
        if (!QFileInfo(chemin).isFile()) {
            Fichier_Absent(chemin, 14150);
            return;
        }
        CompareProjet(chemin);
    } catch (const std::exception&) {
        signalerErreur(QStringLiteral("Erreur FormGamme : MnuComparaisonXML"));
    }
}

void FormGamme::CompareProjet(const QString& chemin)
{
    try {
        // Read aside: the gamme shown (and any unsaved edit of it) stays; a
        // file that cannot be read is reported, not compared.
        Gamme lue;
        const qint16 code = Lecture_Gamme(chemin, lue, 0, 0);
        if (code != 0) {
            Rapport_Lecture(code);
            return;
        }
        Effacer_Marques_Entete();
        UpdateAffichage(&lue);
    } catch (const std::exception&) {
        signalerErreur(QStringLiteral("Erreur sur CompareProjet Module ExportGammeFAO"));
    }
}
