// The frame "Sélection Opération" of the gamme editor: the material list,
// the cascading filters, the choice grid and its clicks, the operation
// picture, and the alternatives of a gamme-grid operation.

#include "ui/gammes/formgamme.h"

#include "core/fonction_texte.h"
#include "core/modulegeneral.h"
#include "core/ressource.h"
#include "core/settings.h"
#include "core/userinterface.h"
#include "cutting/basematiere.h"
#include "cutting/module_gestion_parametres.h"
#include "gammes/choixoperation.h"
#include "gammes/gestgammes.h"
#include "model/assemblage_controles.h"
#include "model/fonction_recherche.h"
#include "model/library.h"
#include "ui/main/tallemo_frm.h"
#include "ui/main/twips.h"
#include "ui/panels/chargement_outil_detail.h"
#include "ui/view/vue_opengl.h"

#include <QApplication>
#include <QAbstractItemView>
#include <QComboBox>
#include <algorithm>
#include <QHeaderView>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTableWidget>

using namespace GestGammes;
using namespace Module_Affichage_Gamme;

namespace {

QString T(int n)
{
    return Ressource::Lire_Texte(n);
}

// The lists of the selection in the order of the window's combos.
ListeFiltre* listeFiltre(int i)
{
    SelectionOperation& s = selection();
    ListeFiltre* l[] = {&s.CBGroupe, &s.CBMode, &s.CBOperation, &s.CBTypeOutil, &s.CBSerie, &s.CBDiametre};
    return (i >= 0 && i < 6) ? l[i] : nullptr;
}

} // namespace

void FormGamme::creerChoix()
{
    QComboBox* combos[] = {CBGroupe, CBMode, CBOperation, CBTypeOutil, CBSerie, CBDiametre};
    for (int i = 0; i < 6; ++i) {
        QComboBox* cb = combos[i];
        cb->setEnabled(true);
        cb->setEditable(true);
        // Otherwise Enter on a typed text would add it to the list, which is meant to mirror the
        // Items of the filter.
        cb->setInsertPolicy(QComboBox::NoInsert);
        // A choice in the list validates the combo; so does a text typed and
        // left, when it differs from the filter's.
        connect(cb, QOverload<int>::of(&QComboBox::activated), this, [this, cb, i](int) {
            // The text goes into the selection first: the validation functions take no argument
            // and work from there.
            listeFiltre(i)->Texte = cb->currentText();
            Filtre_Validate(i);
        });
        connect(cb->lineEdit(), &QLineEdit::editingFinished, this, [this, cb, i] {
            // editingFinished comes on Enter and on every loss of focus, so without this test
            // merely passing through the box would run the filters again.
            if (cb->currentText() == listeFiltre(i)->Texte)
                return;
            listeFiltre(i)->Texte = cb->currentText();
            Filtre_Validate(i);
        });
    }
    // Leaving the box with the material unchanged must not validate it again, as that would
    // overwrite a state or hardness corrected by hand. A choice from the list does validate, even
    // for the same material.
    auto validerMatiere = [this] {
        if (CBMat->currentText() != selection().CBMat)
            CBMat_Validate();
    };
    connect(CBMat, QOverload<int>::of(&QComboBox::activated), this, [this] { CBMat_Validate(); });
    // lineEdit() is null on a combo that is not editable, so CBMat must have been made editable
    // before this method runs.
    connect(CBMat->lineEdit(), &QLineEdit::editingFinished, this, validerMatiere);

    GridChoix->setColumnCount(NbColonnesChoix);
    GridChoix->verticalHeader()->hide();
    GridChoix->setSelectionBehavior(QAbstractItemView::SelectRows);
    GridChoix->setSelectionMode(QAbstractItemView::SingleSelection);
    // Mouse events arrive at the viewport and key events at the table itself, hence a filter on
    // both.
    GridChoix->viewport()->installEventFilter(this);
    GridChoix->installEventFilter(this);
    // Table row 0 is row 1 of the selection's GridChoix, whose row 0 holds the titles.
    connect(GridChoix, &QTableWidget::cellClicked, this, [this](int r, int) { GridChoix_Click(r + 1); });
    connect(GridChoix, &QTableWidget::cellDoubleClicked, this, [this](int r, int) { GridChoix_DblClick(r + 1); });
    // The keyboard moves the current row as a click does.
    connect(GridChoix, &QTableWidget::currentCellChanged, this, [this](int r, int, int avant, int) {
        // Leaves out a table without a current cell, a move within the same row, and a change made
        // with a mouse button down, which cellClicked reports already.
        if (r >= 0 && r != avant && QApplication::mouseButtons() == Qt::NoButton)
            GridChoix_Click(r + 1);
    });

    // Lets the selection code blank the picture without knowing the window. PicGamme may be a 3D
    // view or a plain label; the view gets a scene that draws nothing.
    crochets().viderVue = [this] {
        if (auto* vue = qobject_cast<VueOpenGL*>(PicGamme)) {
            vue->setScene([](OpenGL::Dessin&) {});
            vue->update();
        } else if (auto* l = qobject_cast<QLabel*>(PicGamme)) {
            l->clear();
        }
    };
}

// ---- Showing the selection -----------------------------------------------------------------

void FormGamme::Afficher_Selection()
{
    const SelectionOperation& s = selection();
    QComboBox* combos[] = {CBGroupe, CBMode, CBOperation, CBTypeOutil, CBSerie, CBDiametre};
    for (int i = 0; i < 6; ++i) {
        QComboBox* cb = combos[i];
        const ListeFiltre& l = *listeFiltre(i);
        const QSignalBlocker bloque(cb);
        const QSignalBlocker bloqueTexte(cb->lineEdit());
        cb->clear();
        cb->addItems(l.Items);
        // A text missing from the list gives -1, and setting that index empties the edit line. The
        // text is therefore written after the index, which keeps a typed value visible.
        const int n = int(l.Items.indexOf(l.Texte));
        cb->setCurrentIndex(n);
        cb->setEditText(l.Texte);
        // The open list is as wide as its longest entry, even when the combo is narrower.
        int large = 0;
        for (const QString& t : l.Items)
            large = std::max(large, cb->fontMetrics().horizontalAdvance(t));
        // Room for the frame on both sides, plus 24 pixels beyond the longest text.
        cb->view()->setMinimumWidth(large + 2 * cb->view()->frameWidth() + 24);
    }

    // Emptying and resizing the table can move its current cell; unblocked, that would run
    // GridChoix_Click and change LigneChoix during the refill.
    const QSignalBlocker bloque(GridChoix);
    GridChoix->clearContents();
    GridChoix->setColumnCount(NbColonnesChoix);
    GridChoix->setHorizontalHeaderLabels(s.GridChoix.value(0));
    // The title row is not counted: 4 rows in the selection give 3 in the table. A selection
    // without even titles gives 0 instead of -1.
    GridChoix->setRowCount(std::max(0, int(s.GridChoix.size()) - 1));
    for (int r = 1; r < s.GridChoix.size(); ++r)
        for (int c = 0; c < NbColonnesChoix; ++c) {
            // value() yields an empty text where a row is shorter than the table. setItem hands
            // the item over to the table, which deletes it.
            auto* it = new QTableWidgetItem(s.GridChoix[r].value(c));
            it->setTextAlignment(Qt::AlignCenter);
            GridChoix->setItem(r - 1, c, it);
        }
    // Columns sized as the gamme grid's: two characters more than the
    // longest text, 115 twips each.
    for (int c = 0; c < NbColonnesChoix; ++c) {
        // The titles count as well, but a text with a line break is passed over so that it cannot
        // stretch the column. A longest text of 8 characters gives (8 + 2) * 115 = 1150 twips, an
        // empty column 230.
        int l = 0;
        for (const QStringList& ligne : s.GridChoix) {
            const QString t = ligne.value(c);
            if (!t.contains(QLatin1String("\r\n")))
                l = std::max(l, int(t.size()));
        }
        GridChoix->setColumnWidth(c, twips::enPixels((l + 2) * 115));
    }
}

void FormGamme::Init_Matiere()
{
    try {
        {
            const QSignalBlocker bloque(CBMat);
            CBMat->clear();
            // The blank first entry stands for no material chosen.
            CBMat->addItem(QString());
            CBMat->addItems(Module_Gestion_Parametres::Noms_Matieres_FAO());
            CBMat->setCurrentIndex(0);
        }
        selection().CBMat.clear();
        selection().Vider_Filtres();
        Afficher_Selection();
        // Each filter starts with an empty first item.
        for (QComboBox* cb : {CBGroupe, CBMode, CBOperation, CBTypeOutil, CBSerie, CBDiametre}) {
            // This has to follow Afficher_Selection, which clears the combos. The blank entry
            // exists in the widget only, not in the filter's Items, so the next Afficher_Selection
            // removes it.
            const QSignalBlocker bloque(cb);
            cb->addItem(QString());
            cb->setCurrentIndex(0);
        }
    } catch (const std::exception&) {
        signalerErreur(QStringLiteral("Erreur sur Init_Matiere"));
    }
}

void FormGamme::CBMat_Validate()
{
    try {
        const QString matiere = CBMat->currentText();
        const BaseMatiere& base = DataBaseMat();
        // The materials are numbered from 1. The first exact name match fills state and hardness;
        // an unknown name leaves both boxes as they are, and the selection is still updated below.
        for (int i = 1; i <= base.NbMatiereUsinee; ++i)
            if (base.MatieresUsinees[i].Nom == matiere) {
                TxtEtat->setText(base.MatieresUsinees[i].Etat);
                TxtDurete->setText(base.MatieresUsinees[i].Durete);
                break;
            }
        // Written with its namespace because this method has the same name and would hide the
        // function.
        Module_Affichage_Gamme::CBMat_Validate(matiere);
        Afficher_Selection();
    } catch (const std::exception&) {
        signalerErreur(QStringLiteral("Erreur subroutine CBMat_Validate"));
    }
}

void FormGamme::Filtre_Validate(int filtre)
{
    switch (filtre) {
    case 0:
        CBGroupe_Validate();
        break;
    case 1:
        CBMode_Validate();
        break;
    // The operation is the one filter with a picture, so this case does its own display and
    // returns early.
    case 2:
        CBOperation_Validate();
        Afficher_Selection();
        Afficher_Image_Operation();
        return;
    case 3:
        CBTypeOutil_Validate();
        break;
    case 4:
        CBSerie_Validate();
        break;
    case 5:
        // The diameter is the last filter: nothing is left to narrow, only the choice table is
        // filled again.
        RemplirChoix(false);
        break;
    default:
        return;
    }
    Afficher_Selection();
}

void FormGamme::Afficher_Image_Operation()
{
    const QString r = Reference_Operation(selection().CBOperation.Texte);
    // Index 0 means no reference. In that case the method returns without a message and the
    // previous picture stays.
    const int i = r.isEmpty() ? 0 : Index_Reference(r);
    if (i == 0)
        return;
    QString dossier = settings().Chemin_Fichier_Image_Operation;
    // Both kinds of separator are accepted at the end of the folder; "img" becomes "img/". An
    // empty folder gets none, as a lone slash would point to the root of the disk.
    if (!dossier.isEmpty() && !dossier.endsWith(QLatin1Char('/')) && !dossier.endsWith(QLatin1Char('\\')))
        dossier += QLatin1Char('/');
    const QString image = config().References[i].Image;
    const QString chemin = dossier + image;
    if (!image.isEmpty() && Fonction::Fichier_Existe(chemin)) {
        const QImage im(chemin);
        // A file that exists may still not decode as an image; it then falls through to the status
        // message, and the picture shown before remains.
        if (!im.isNull()) {
            ImageOp->setPixmap(QPixmap::fromImage(im));
            ImageOp->setProperty("tag", chemin);
            return;
        }
    }
    ModuleGeneral::Message_Statut(QStringLiteral("Fichier Image inexistant : ") + chemin);
}

// ---- Choice grid ---------------------------------------------------------------------------

void FormGamme::selectionnerAssemblage(int index)
{
    ToolListe& lib = Librairie();
    lib.Sel_Assm = index;
    lib.Sel_Tool = 0;
    lib.Sel_Comp = 0;
    if (auto* vue = qobject_cast<VueOpenGL*>(PicGamme)) {
        vue->setScene({});
        vue->Pic_Paint();
    }
}

void FormGamme::AfficheOutilTableau(const QString& nom)
{
    try {
        QString dossier;
        const int a = Fonction_Recherche::Trouve_Assemblage(nom, dossier);
        if (a > 0)
            selectionnerAssemblage(a);
    } catch (const std::exception&) {
        signalerErreur(QStringLiteral("Erreur sur AfficheOutilTableau"));
    }
}

void FormGamme::GridChoix_Click(int ligne)
{
    try {
        const SelectionOperation& s = selection();
        // Row 0 is the title row, so the valid rows run from 1 to size() - 1.
        if (ligne < 1 || ligne >= s.GridChoix.size())
            return;
        selection().LigneChoix = ligne;
        // Column 1 of the choice table holds the assembly name used for the lookup.
        AfficheOutilTableau(s.GridChoix[ligne].value(1));
    } catch (const std::exception&) {
        signalerErreur(QStringLiteral("Erreur sur GridChoix_Click"));
    }
}

// Shows the assembly of a row in the main window instead of this frame. It leaves LigneChoix and
// PicGamme untouched, and an unknown name stops it before the main tree is filtered.
void FormGamme::GridChoix_RightPress(int ligne)
{
    try {
        const SelectionOperation& s = selection();
        if (ligne < 1 || ligne >= s.GridChoix.size())
            return;
        const QString nom = s.GridChoix[ligne].value(1);
        QString dossier;
        const int a = Fonction_Recherche::Trouve_Assemblage(nom, dossier);
        if (a < 1)
            return;
        ToolListe& lib = Librairie();
        lib.Sel_Assm = a;
        lib.Sel_Tool = 0;
        lib.Sel_Comp = 0;
        // The main tree shows that assembly alone, beside its 3D view.
        Assemblage::FiltreAssmName(nom);
        // Without a main window the library selection and the filter are still set; only the
        // display is skipped.
        if (TALLEMO_FRM* f = TALLEMO_FRM::instance()) {
            f->show();
            f->Pic_Paint();
        }
    } catch (const std::exception&) {
        signalerErreur(QStringLiteral("Erreur sur GridChoix_Click"));
    }
}

void FormGamme::GridChoix_DblClick(int ligne)
{
    try {
        const SelectionOperation& s = selection();
        if (ligne < 1 || ligne >= s.GridChoix.size())
            return;
        selection().LigneChoix = ligne;
        // value() returns a copy, so the name stays valid even when the adding refills the choice
        // table.
        AjoutOutilGrid(s.GridChoix[ligne].value(1));
    } catch (const std::exception&) {
        signalerErreur(QStringLiteral("Erreur sur FormGame : GridChoix_DblClick"));
    }
}

// Adds an operation only after three checks in this order: the assembly exists, the part has a
// name, and the user answers Yes.
void FormGamme::AjoutOutilGrid(const QString& nom)
{
    try {
        QString dossier;
        const int a = Fonction_Recherche::Trouve_Assemblage(nom, dossier);
        if (a < 1)
            return;
        selectionnerAssemblage(a);
        if (TxtPiece->text().isEmpty()) {
            // The answer is not used: either button leads back to the empty part box and nothing
            // is added.
            ui::msgBox(T(14210), ui::Buttons::OkCancel, ui::Icon::Question, T(14211));
            TxtPiece->setFocus();
            return;
        }
        if (ui::msgBox(T(14212), ui::Buttons::YesNo, ui::Icon::Question, selection().CBOperation.Texte) !=
            ui::Answer::Yes)
            return;
        Ajouter_Operation();
        Verrouiller_Entete();
    } catch (const std::exception&) {
        signalerErreur(QStringLiteral("Erreur sur AfficheOutilGrid"));
    }
}

void FormGamme::Ajouter_Operation()
{
    try {
        commandes_.Ajouter_Operation();
    } catch (const std::exception&) {
        signalerErreur(QStringLiteral("Erreur sur AfficheOutilGrid"));
    }
    // Placed after the catch so that the window shows the true state of the grid even when the
    // command stopped halfway.
    rafraichirGrille();
    Ajuste_Colonnes();
    Afficher_Selection();
}

// ---- Alternatives of an operation of the gamme ----------------------------------------------

void FormGamme::GridGammeMain_Click(int ligne, int colonne)
{
    Q_UNUSED(colonne);
    try {
        if (ligne < 1 || ligne >= grille_.rowCount())
            return;
        const QString outil = grille_.texte(ligne, ColTool);
        // Rows without a tool have no alternatives, so the filters keep their state.
        if (outil.isEmpty())
            return;
        QString dossier;
        const int a = Fonction_Recherche::Trouve_Assemblage(outil, dossier);
        if (a < 1)
            return;
        SelectionOperation& s = selection();
        // The mode is emptied and its list searched again, so a mode left from an earlier choice
        // does not restrict the search.
        s.CBMode.Vider();
        RechercheMode();
        CBMode_Validate();
        s.CBOperation.Texte = grille_.texte(ligne, ColStrategy);
        CBOperation_Validate();
        Afficher_Image_Operation();
        s.CBTypeOutil.Texte = grille_.texte(ligne, ColGeometry);
        CBTypeOutil_Validate();
        s.CBSerie.Texte = grille_.texte(ligne, ColSerial);
        CBSerie_Validate();
        // The diameter has no validation function of its own; the table filling that follows reads
        // it.
        s.CBDiametre.Texte = grille_.texte(ligne, ColDiameter);
        // Every mode: the sets of that operation, type, series and diameter.
        RemplirChoix(true);
        Afficher_Selection();
        // Comes before the tool detail, so that the library already points to the assembly of this
        // row.
        selectionnerAssemblage(a);
        Chargement_outil::Detail_Outil(0);
    } catch (const std::exception&) {
        signalerErreur(QStringLiteral("Erreur sur FormGamme : GridGammeMain_Click"));
    }
}
