// The header of the gamme window: its boxes filled from and stored into the
// current gamme, the caption, the locking of the project boxes, and the file
// pickers of the paths.

#include "ui/gammes/formgamme.h"

#include "core/fonction_texte.h"
#include "core/modulegeneral.h"
#include "core/ressource.h"
#include "core/settings.h"
#include "core/userinterface.h"
#include "core/vb.h"
#include "gammes/choixoperation.h"
#include "gammes/gestgammes.h"
#include "ui/main/arbrecles.h"
#include "ui/gammes/formgamme_outils.h"

#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QLabel>

using namespace GestGammes;
using FormGammeOutils::fondBoite;

namespace {

QString T(int n)
{
    return Ressource::Lire_Texte(n);
}

} // namespace

// Validating a header box stores its text into GammeCourante.
void FormGamme::connecterEntete()
{
    auto texte = [this](QLineEdit* e, QString Gamme::*champ) {
        connect(e, &QLineEdit::editingFinished, this, [e, champ] { GammeCourante().*champ = e->text(); });
    };
    auto nombre = [this](QLineEdit* e, float Gamme::*champ) {
        connect(e, &QLineEdit::editingFinished, this, [e, champ] {
            const double v = vb::Val(e->text());
            GammeCourante().*champ = (std::abs(v) <= 3.4e38) ? float(v) : 0.0f;
        });
    };
    auto date = [this](QLineEdit* e, QDate Gamme::*champ) {
        connect(e, &QLineEdit::editingFinished, this, [e, champ] {
            try {
                GammeCourante().*champ = e->text().trimmed().isEmpty() ? QDate() : Lire_Date_Gamme(e->text());
            } catch (const vb::RuntimeError&) {
                ModuleGeneral::Message_Statut(QStringLiteral("Date illisible : ") + e->text());
            }
        });
    };
    connect(TxtPiece, &QLineEdit::editingFinished, this, [this] {
        const QString projets = settings().Chemin_Projets_FAO;
        if (Fonction::Repertoire_Existe(projets) && TxtChProjet->text().isEmpty())
            TxtChProjet->setText(projets + QLatin1Char('/') + TxtPiece->text());
        GammeCourante().Part = TxtPiece->text();
    });
    texte(TxtCustomer, &Gamme::Customer);
    texte(TxtJobId, &Gamme::JobId);
    texte(TxtEtat, &Gamme::MaterialState);
    texte(TxtDurete, &Gamme::Hardness);
    texte(TxtProgrammeur, &Gamme::Programmer);
    texte(TxtPart, &Gamme::CADPart);
    texte(TxtBrut, &Gamme::BlockPart);
    texte(TxtChProjet, &Gamme::CAMProject);
    texte(TxtTemplate, &Gamme::Template);
    nombre(TxtDim[0], &Gamme::BlockX);
    nombre(TxtDim[1], &Gamme::BlockY);
    nombre(TxtDim[2], &Gamme::BlockZ);
    nombre(TxtProf, &Gamme::MaxiDepth);
    nombre(TxtRay, &Gamme::MinimalRadius);
    date(TxtDate, &Gamme::CreationDate);
    date(TxtModi, &Gamme::ModificationDate);
    // A combo is validated by its text box or by a choice in its list.
    auto liste = [this](QComboBox* cb, QString Gamme::*champ) {
        auto ecrire = [cb, champ] { GammeCourante().*champ = cb->currentText(); };
        connect(cb->lineEdit(), &QLineEdit::editingFinished, this, ecrire);
        connect(cb, QOverload<int>::of(&QComboBox::activated), this, ecrire);
    };
    liste(CBTypologie, &Gamme::Typologie);
    // The material is validated by the operation choice (CBMat_Validate).
    TxtCom->installEventFilter(this);
}

GestGammes::EnteteGamme FormGamme::entete() const
{
    EnteteGamme e;
    e.Part = TxtPiece->text();
    e.Customer = TxtCustomer->text();
    e.JobId = TxtJobId->text();
    e.Typologie = CBTypologie->currentText();
    e.Material = CBMat->currentText();
    e.MaterialState = TxtEtat->text();
    e.Hardness = TxtDurete->text();
    e.BlockX = TxtDim[0]->text();
    e.BlockY = TxtDim[1]->text();
    e.BlockZ = TxtDim[2]->text();
    e.MaxiDepth = TxtProf->text();
    e.MinimalRadius = TxtRay->text();
    e.Programmer = TxtProgrammeur->text();
    e.CreationDate = TxtDate->text();
    e.ModificationDate = TxtModi->text();
    e.Comment = TxtCom->toPlainText();
    e.Image = ImgPiece->property("tag").toString();
    e.CADPart = TxtPart->text();
    e.BlockPart = TxtBrut->text();
    e.CAMProject = TxtChProjet->text();
    e.Template = TxtTemplate->text();
    return e;
}

void FormGamme::dessinerEntete()
{
    const Gamme& g = GammeCourante();
    EnteteGamme e = entete();
    Remplir_Entete(e, g);
    TxtPiece->setText(e.Part);
    TxtCustomer->setText(e.Customer);
    TxtJobId->setText(e.JobId);
    CBTypologie->setCurrentText(e.Typologie);
    CBMat->setCurrentText(e.Material);
    Module_Affichage_Gamme::selection().CBMat = e.Material;
    TxtEtat->setText(e.MaterialState);
    TxtDurete->setText(e.Hardness);
    TxtDim[0]->setText(e.BlockX);
    TxtDim[1]->setText(e.BlockY);
    TxtDim[2]->setText(e.BlockZ);
    TxtProf->setText(e.MaxiDepth);
    TxtRay->setText(e.MinimalRadius);
    TxtProgrammeur->setText(e.Programmer);
    if (TxtCom->toPlainText() != e.Comment)
        TxtCom->setPlainText(e.Comment);
    TxtDate->setText(e.CreationDate);
    TxtModi->setText(e.ModificationDate);
    TxtPart->setText(e.CADPart);
    TxtBrut->setText(e.BlockPart);
    TxtChProjet->setText(e.CAMProject);
    TxtTemplate->setText(e.Template);
    if (!g.Image.isEmpty() && !Charger_Image_Piece(Chemin_Image_Piece(g.Image))) {
        // A picture that cannot be shown keeps its path, so that a save does
        // not drop it, and no earlier part's picture stays in its place.
        ImgPiece->clear();
        ImgPiece->setProperty("tag", g.Image);
    }
}

// ---- Caption and header --------------------------------------------------------------------

void FormGamme::Titre_Fenetre(bool modifie)
{
    setWindowTitle(T(14050) + QStringLiteral(" : ") + TxtPiece->text() + (modifie ? QStringLiteral(" *") : QString()));
}

// The project boxes of the header, locked and unlocked together; the
// dimensions and paths stay editable.
void FormGamme::verrouillage(bool verrouille)
{
    for (QWidget* w : std::initializer_list<QWidget*>{TxtPiece, TxtDate, TxtCustomer, TxtJobId, TxtProgrammeur,
                                                      CBTypologie, CBMat, TxtEtat, TxtDurete, TxtCom})
        w->setEnabled(!verrouille);
    Titre_Fenetre(true);
    etat().ProjetVerrouille = verrouille ? -1 : 0;
}

void FormGamme::Verrouiller_Entete()
{
    verrouillage(true);
}

void FormGamme::Deverrouiller_Entete()
{
    verrouillage(false);
}

void FormGamme::Blanchir_Entete()
{
    Effacer_Marques_Entete();
    ImgPiece->clear();
    ImgPiece->setProperty("tag", QString());
}

void FormGamme::Effacer_Marques_Entete()
{
    for (QWidget* w : std::initializer_list<QWidget*>{
             TxtPiece, TxtCustomer, TxtJobId, CBTypologie, CBMat, TxtEtat, TxtDurete, TxtDim[0], TxtDim[1], TxtDim[2],
             TxtProf, TxtRay, TxtProgrammeur, TxtDate, TxtModi, TxtCom, TxtPart, TxtBrut, TxtChProjet, TxtTemplate}) {
        fondBoite(w, QStringLiteral("#FFFFFF"));
        // The tips hold the values of the last comparison.
        w->setToolTip(QString());
    }
    ImgPiece->setToolTip(T(14060));
    fondBoite(ImgPiece, QString());
}

void FormGamme::Init_Fenetre_Gamme()
{
    setWindowTitle(T(14050));
    TreeViewGammes->vider();
    for (QLineEdit* e : {TxtPiece, TxtCustomer, TxtJobId, TxtDim[0], TxtDim[1], TxtDim[2], TxtProf, TxtRay,
                         TxtProgrammeur, TxtDurete, TxtEtat, TxtPart, TxtBrut, TxtChProjet, TxtTemplate})
        e->clear();
    TxtCom->clear();
    CBTypologie->setCurrentIndex(-1);
    CBTypologie->setEditText(QString());
    CBMat->setCurrentIndex(-1);
    CBMat->setEditText(QString());
    ImgPiece->clear();
    ImgPiece->setProperty("tag", QString());
    TxtDate->setText(Texte_Date_Gamme(QDate::currentDate()));
    TxtModi->setText(Texte_Date_Gamme(QDate::currentDate()));
    Init_Matiere();
    Titres_Colonne_Main();
    Module_Affichage_Gamme::Titres_Colonne_Choix();
    Afficher_Selection();
}

// ---- File pickers and header commands -------------------------------------------------------

// A file picked for a path box; a cancelled picker leaves the box as it was.
void FormGamme::choisirFichier(QLineEdit* boite, int titre, int filtre, const QString& dossier)
{
    ui::FileRequest r{T(titre), T(filtre), dossier, QString()};
    const QString f = ui::current().openFileName(r);
    if (!f.isEmpty())
        boite->setText(f);
}

void FormGamme::CmdLoadPart_Click()
{
    choisirFichier(TxtPart, 14170, 14104, settings().Chemin_Modeles_CAO);
}

void FormGamme::CmdLoadBrut_Click()
{
    choisirFichier(TxtBrut, 14171, 14105, settings().Chemin_Bruts_CAO);
}

void FormGamme::CmdLoadTemplate_Click()
{
    choisirFichier(TxtTemplate, 14182, 14183, TxtChProjet->text());
}

void FormGamme::CmdLoadRepProjet_Click()
{
    const QString d = ui::current().folderName(QString(), TxtChProjet->text());
    // An empty answer (cancel) and a file-system root are refused.
    const QString propre = QDir::cleanPath(d);
    if (d.isEmpty() || propre == QLatin1String("/") || propre.size() <= 3) {
        ui::msgBox(T(1601));
        return;
    }
    TxtChProjet->setText(d);
}

void FormGamme::TxtModi_DblClick()
{
    TxtModi->setText(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    GammeCourante().ModificationDate = QDate::currentDate();
}
