// The gamme grid of the gamme window: its model and cell text box, the drawing
// of the gamme into it with the comparison marks, and the cell editors
// placed over it.

#include "ui/gammes/formgamme.h"

#include "core/ressource.h"
#include "core/userinterface.h"
#include "core/vb.h"
#include "cutting/basematiere.h"
#include "gammes/choixoperation.h"
#include "gammes/gestgammes.h"
#include "model/fonction_recherche.h"
#include "ui/main/twips.h"
#include "ui/gammes/formgamme_outils.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTableWidget>

using namespace GestGammes;
using FormGammeOutils::couleurOle;
using FormGammeOutils::fondBoite;
using FormGammeOutils::oleDe;

namespace {

QString T(int n)
{
    return Ressource::Lire_Texte(n);
}

} // namespace

// ---- Grid model and cell text box ----------------------------------------------------------

namespace GestGammes {

// Row 0 of the underlying grid holds the column titles, so the model exposes one row fewer. Model
// row n is grid row n + 1: a grid of 6 rows gives 5 model rows, and model row 0 shows grid row 1.
// Code that crosses between the two has to shift by one.
int ModeleGrille::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : g_.rowCount() - 1;
}

int ModeleGrille::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : NbColonnes;
}

QVariant ModeleGrille::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const int r = index.row() + 1;
    const int c = index.column();
    // The view can still ask with an index from before rows were removed, so the row is checked
    // against the grid's present size before it is read.
    if (r >= g_.rowCount())
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return g_.texte(r, c);
    case Qt::TextAlignmentRole:
        return int(Qt::AlignCenter);
    case Qt::BackgroundRole: {
        const qint32 f = g_.fond(r, c);
        // A stored colour of 0 means none: the empty variant leaves the view's own background in
        // place.
        return f == 0 ? QVariant() : QVariant(QBrush(couleurOle(f)));
    }
    default:
        return {};
    }
}

// Titles are read from grid row 0. Vertical headers and the other roles fall through to Qt's
// defaults.
QVariant ModeleGrille::headerData(int section, Qt::Orientation o, int role) const
{
    if (o == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < NbColonnes)
        return g_.texte(0, section);
    if (o == Qt::Horizontal && role == Qt::TextAlignmentRole)
        return int(Qt::AlignCenter);
    return QAbstractTableModel::headerData(section, o, role);
}

// The grid is changed directly, without insert or data-changed signals, so the view learns of it
// only through this full reset. Call it after a batch of changes. The reset also drops the view's
// current cell, so a caller that wants one selected must set it afterwards.
void ModeleGrille::rafraichir()
{
    beginResetModel();
    endResetModel();
}

// Enter and Esc are swallowed on the press, so that neither QLineEdit nor a parent widget acts on
// them. The signals go out on the release, in keyReleaseEvent.
void ZoneCellule::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Escape) {
        e->accept();
        return;
    }
    QLineEdit::keyPressEvent(e);
}

void ZoneCellule::keyReleaseEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        Q_EMIT entree();
        e->accept();
        return;
    }
    if (e->key() == Qt::Key_Escape) {
        Q_EMIT echap();
        e->accept();
        return;
    }
    QLineEdit::keyReleaseEvent(e);
}

void ZoneCellule::focusOutEvent(QFocusEvent* e)
{
    QLineEdit::focusOutEvent(e);
    // Opening a popup, such as the context menu, or switching to another window also takes the
    // focus, but the user has not left the cell. Signalling then would end the edit too early.
    if (e->reason() != Qt::PopupFocusReason && e->reason() != Qt::ActiveWindowFocusReason)
        Q_EMIT quitte();
}

} // namespace GestGammes

// ---- Grid ----------------------------------------------------------------------------------

void FormGamme::rafraichirGrille()
{
    modele_->rafraichir();
}

void FormGamme::Titres_Colonne_Main()
{
    try {
        grille_.Titres();
        rafraichirGrille();
        Ajuste_Colonnes();
    } catch (const std::exception&) {
        signalerErreur(QStringLiteral("Erreur Module_affichage_Gamme : Titres_Colonne_Main"));
    }
}

// Sizes are worked out in twips from the grid's texts, not measured from the font. A column takes
// its longest text plus 2 characters at 115 twips each: 10 characters give 12 * 115 = 1380 twips.
// Since it reads the grid itself, run it again after texts change.
void FormGamme::Ajuste_Colonnes()
{
    const int w = 115;
    for (int c = 0; c < NbColonnes; ++c) {
        int l = 0;
        // Starts at row 0 so that the title counts towards the width too.
        for (int r = 0; r < grille_.rowCount(); ++r) {
            const QString t = grille_.texte(r, c);
            // A text with line breaks is left out, as its total length says nothing about the
            // width of its lines. Such texts act on the row height below instead.
            if (!t.contains(QLatin1String("\r\n")))
                l = std::max(l, int(t.size()));
        }
        GridGammeMain->setColumnWidth(c, twips::enPixels((l + 2) * w));
    }
    for (int r = 1; r < grille_.rowCount(); ++r) {
        int h = 0;
        for (int c = 0; c < NbColonnes; ++c) {
            const int k = int(grille_.texte(r, c).count(QLatin1String("\r\n")));
            // 260 twips for each line break: a cell with 3 breaks asks for 780 twips. Rows without
            // a break are sized by the view from their contents.
            if (k > 0)
                h = k * 260;
        }
        if (h > 0)
            GridGammeMain->setRowHeight(r - 1, twips::enPixels(h));
        else
            GridGammeMain->resizeRowToContents(r - 1);
    }
}

// Full redraw for a gamme just imported: header boxes first, then the grid with the gamme's own
// material, then the tree, and last the header's lock.
void FormGamme::AffichageImportGamme()
{
    try {
        Gamme& g = GammeCourante();
        dessinerEntete();
        Dessiner_Grille(grille_, g, g.Material);
        rafraichirGrille();
        // Has to follow the refresh, because the model reset would clear the current cell again.
        GridGammeMain->setCurrentIndex(modele_->index(0, 0));
        Ajuste_Colonnes();
        Remplir_Arbre_Gamme();
        Verrouiller_Entete();
    } catch (const std::exception&) {
        signalerErreur(QStringLiteral("Erreur sur AffichageImportGamme Module Module_Affichage_Gamme"));
    }
}

// Redraws the grid and the tree from the current gamme, but leaves the header boxes alone and
// passes no material. The window title is then set to show unsaved changes.
void FormGamme::ReAffichageGamme()
{
    try {
        Dessiner_Grille(grille_, GammeCourante(), QString());
        rafraichirGrille();
        GridGammeMain->setCurrentIndex(modele_->index(0, 0));
        Ajuste_Colonnes();
        Remplir_Arbre_Gamme();
        Titre_Fenetre(true);
    } catch (const std::exception&) {
        signalerErreur(QStringLiteral("Erreur sur ReAffichageGamme Module Module_Affichage_Gamme"));
    }
}

// Compares one grid cell with the incoming text t and paints it: green when equal, red when
// different. Outside comparison mode a differing cell also takes t. r is a grid row, hence r - 1
// for the view. With garder set, a cell that already has text keeps it and only turns red.
void FormGamme::CompareCase(int r, int c, const QString& t, bool garder)
{
    try {
        const QString cellule = grille_.texte(r, c);
        // Empty on both sides is no result, so the cell keeps whatever colour it had before, for
        // instance the grey painted by UpdateAffichage.
        if (cellule.isEmpty() && t.isEmpty())
            return;
        if (cellule == t) {
            GridGammeMain->setCurrentIndex(modele_->index(r - 1, c));
            grille_.setFond(r, c, Vert);
            return;
        }
        // Same number written differently counts as equal. A cell "0.5" against "0.5000" turns
        // green and, when loading, takes the "0.5000" spelling.
        if (vb::IsNumeric(t) && vb::Val(t) == vb::Val(cellule)) {
            if (!comparaisonSeule_)
                grille_.setTexte(r, c, t);
            grille_.setFond(r, c, Vert);
            return;
        }
        if (!comparaisonSeule_ && !(garder && !cellule.isEmpty()))
            grille_.setTexte(r, c, t);
        grille_.setFond(r, c, Rouge);
    } catch (const std::exception&) {
        signalerErreur(QStringLiteral("Erreur sur CompareCase Module Module_Affichage_Gamme"));
    }
}

// Works in two modes. With a null pointer it loads the current gamme into the window, overwriting
// differing boxes and cells and marking them. With a gamme given it only marks. Both walk the
// header first, then the phases and operations row by row, with comparaisonSeule_ telling
// CompareCase and the local helpers which mode is on.
void FormGamme::UpdateAffichage(const Gamme* comparee)
{
    // With a gamme to compare with, the gamme shown stays as it is: the
    // differences are only painted, the file's value in the box's tool tip.
    comparaisonSeule_ = comparee != nullptr;
    // Lowers the flag on each way out, including the early return on a row mismatch and an
    // exception. Were it left up, a later CompareCase would paint without writing.
    struct Fin {
        bool& drapeau;
        ~Fin() { drapeau = false; }
    } fin{comparaisonSeule_};
    const bool modifieAvant = modifie();
    try {
        // The gamme read replaces the record (its unnamed phases get their
        // names there); a gamme compared with is read aside and stays aside.
        Gamme aPart;
        if (comparee)
            aPart = *comparee;
        Gamme& g = comparee ? aPart : GammeCourante();
        // Marks a header widget in red. In comparison the incoming value goes to the tool tip, and
        // an empty value is shown as a pair of quotes because Qt displays no tip for an empty
        // string. When loading, line edits and plain text boxes take the value; other widgets only
        // get the colour.
        auto marquer = [this](QWidget* w, const QString& v) {
            if (comparaisonSeule_)
                w->setToolTip(v.isEmpty() ? QStringLiteral("\"\"") : v);
            else if (auto* e = qobject_cast<QLineEdit*>(w))
                e->setText(v);
            else if (auto* t = qobject_cast<QPlainTextEdit*>(w))
                t->setPlainText(v);
            fondBoite(w, QStringLiteral("#FF0000"));
        };
        if (g.Part != TxtPiece->text())
            marquer(TxtPiece, g.Part);
        // Customer, job and material are skipped when the incoming value is empty, so a box filled
        // in by hand is kept. The part name above, like the programmer, comment and path boxes
        // below, has no such test: an empty value clears the box when loading.
        if (!g.Customer.isEmpty() && g.Customer != TxtCustomer->text())
            marquer(TxtCustomer, g.Customer);
        if (!g.JobId.isEmpty() && g.JobId != TxtJobId->text())
            marquer(TxtJobId, g.JobId);
        // A disabled material list is left untouched when loading. In comparison nothing is
        // written, so its state does not matter.
        if (!g.Material.isEmpty() && g.Material != CBMat->currentText() && (comparaisonSeule_ || CBMat->isEnabled())) {
            if (comparaisonSeule_) {
                marquer(CBMat, g.Material);
            } else {
                CBMat->setCurrentText(g.Material);
                fondBoite(CBMat, QStringLiteral("#FF0000"));
                const BaseMatiere& base = DataBaseMat();
                // State and hardness are taken from the material base, not from the gamme read.
                // The table is 1-based and the first entry with the same name wins; if none
                // matches, both boxes keep their text.
                for (int i = 1; i <= base.NbMatiereUsinee; ++i)
                    if (base.MatieresUsinees[i].Nom == g.Material) {
                        TxtEtat->setText(base.MatieresUsinees[i].Etat);
                        TxtDurete->setText(base.MatieresUsinees[i].Durete);
                        break;
                    }
            }
        }
        // Compared only in this mode: when loading, state and hardness come from the material base
        // above, and the typology is not changed here.
        if (comparaisonSeule_) {
            if (!g.MaterialState.isEmpty() && g.MaterialState != TxtEtat->text())
                marquer(TxtEtat, g.MaterialState);
            if (!g.Hardness.isEmpty() && g.Hardness != TxtDurete->text())
                marquer(TxtDurete, g.Hardness);
            if (!g.Typologie.isEmpty() && g.Typologie != CBTypologie->currentText())
                marquer(CBTypologie, g.Typologie);
        }
        auto dim = [&](QLineEdit* e, float v) {
            // Zero or a negative size counts as not given. The box text is narrowed to float
            // before comparing, because 12.3 read as a double differs from 12.3 held in a float
            // and would be marked as a change.
            if (v > 0 && float(vb::Val(e->text())) != v)
                marquer(e, Texte_Decimal(v));
        };
        dim(TxtDim[0], g.BlockX);
        dim(TxtDim[1], g.BlockY);
        dim(TxtDim[2], g.BlockZ);
        dim(TxtProf, g.MaxiDepth);
        dim(TxtRay, g.MinimalRadius);
        if (g.Programmer != TxtProgrammeur->text())
            marquer(TxtProgrammeur, g.Programmer);
        if (g.Comment != TxtCom->toPlainText())
            marquer(TxtCom, g.Comment);
        if (g.CADPart != TxtPart->text())
            marquer(TxtPart, g.CADPart);
        if (g.BlockPart != TxtBrut->text())
            marquer(TxtBrut, g.BlockPart);
        if (g.CAMProject != TxtChProjet->text())
            marquer(TxtChProjet, g.CAMProject);
        if (g.Template != TxtTemplate->text())
            marquer(TxtTemplate, g.Template);
        if (comparaisonSeule_) {
            // The picture widget keeps the name of the image shown in its "tag" property, and that
            // name is what gets compared.
            if (g.Image != ImgPiece->property("tag").toString())
                marquer(ImgPiece, g.Image);
        } else if (!g.Image.isEmpty()) {
            Charger_Image_Piece(Chemin_Image_Piece(g.Image));
        }

        // Grid row being matched. It runs through phases and operations in one sequence: with 2
        // operations in phase 1, the phase is row 1, its operations rows 2 and 3, and phase 2 is
        // expected at row 4.
        int r = 0;
        int absentes = 0;
        for (int p = 1; p <= g.NbPhase; ++p) {
            Phase& ph = g.Phases[p];
            ++r;
            if (ph.Name.isEmpty())
                ph.Name = T(14200) + QLatin1Char(' ') + QString::number(p);
            // The grid ends with an empty row, so the last row in use is rowCount() - 2. With 6
            // rows, rows 1 to 4 are in use; a phase that falls on row 5 is missing from the gamme
            // shown.
            if (comparaisonSeule_ && r > grille_.rowCount() - 2) {
                // A phase the gamme shown does not have: its operations are counted.
                absentes += ph.NbOperation;
                continue;
            }
            while (r > grille_.rowCount() - 1)
                grille_.ajouterLigneVide();
            if (r == grille_.rowCount() - 1) {
                // The phase lands on the empty last row: it becomes the phase's row.
                grille_.ajouterLigneVide();
                grille_.ligne(r).Type = TypeLigne::Phase;
            }
            // A phase was expected here but the row holds an operation, so the two gammes no
            // longer line up. If the grid has 3 operations in phase 1 and the incoming gamme 2,
            // phase 2 falls on row 4, the third operation. The walk stops with a message; rows
            // already handled keep their texts and colours.
            if (grille_.type(r) == TypeLigne::Operation || !grille_.texte(r, ColStrategy).isEmpty()) {
                rafraichirGrille();
                ui::msgBox(T(14152), ui::Buttons::Ok);
                return;
            }
            if (!comparaisonSeule_) {
                grille_.ligne(r).Type = TypeLigne::Phase;
                grille_.setTexte(r, ColId, T(14200) + QLatin1Char(' ') + QString::number(ph.Id));
            }
            const QString nom = ph.Name + QStringLiteral(" : ") + ph.Machine;
            if (grille_.texte(r, ColName) != nom) {
                if (!comparaisonSeule_)
                    grille_.setTexte(r, ColName, nom);
                grille_.setFond(r, ColName, Rouge);
            }
            for (int o = 1; o <= ph.NbOperation; ++o) {
                OperationGamme& op = ph.Operations[o];
                ++r;
                if (comparaisonSeule_ && (r > grille_.rowCount() - 2 || grille_.type(r) != TypeLigne::Operation)) {
                    // Not in the gamme shown: counted, never added to it. The
                    // next phase is compared from its own row.
                    ++absentes;
                    // Gives the row back. If the phase shown has operations at rows 2 and 3 and
                    // the incoming one has a third, that one meets the next phase at row 4; r
                    // returns to 3, and the next phase then takes row 4 as it should.
                    --r;
                    continue;
                }
                while (r > grille_.rowCount() - 1)
                    grille_.ajouterLigneVide();
                // No operation at that row (an empty row, or the next phase's row).
                if (grille_.texte(r, ColId).isEmpty() || grille_.type(r) != TypeLigne::Operation) {
                    // Inserting pushes the empty row or the next phase down by one, so the
                    // operations that follow still find their place. Cyan marks an added
                    // operation, and there is nothing to compare it with.
                    grille_.inserer(r, Ligne_Operation(op));
                    grille_.peindre(r, ColName, ColLayer, Cyan);
                    grille_.peindre(r, ColBoundary, ColBoundaryType, Cyan);
                    continue;
                }
                QString dossier;
                // Grey marks a row whose tool the assembly lookup does not find. It must be
                // painted before the comparisons, which then recolour the cells they judge; grey
                // remains where they set no colour.
                if (Fonction_Recherche::Trouve_Assemblage(op.Tool, dossier) == 0) {
                    grille_.peindre(r, ColStrategy, ColLayer, Gris);
                    grille_.peindre(r, ColBoundary, ColBoundaryType, Gris);
                }
                // Numbers are turned into text with the decimals given here before they are
                // compared, so smaller differences do not count: 0.12344 becomes "0.1234" and
                // matches a cell showing that.
                const QString f4 = QStringLiteral("0.0000");
                CompareCase(r, ColName, op.Name, false);
                CompareCase(r, ColStrategy, op.Strategy, false);
                CompareCase(r, ColTool, op.Tool, false);
                CompareCase(r, ColTol, vb::Format(op.Tol, f4), false);
                CompareCase(r, ColThickness, vb::Format(op.Thickness, f4), false);
                CompareCase(r, ColAp, vb::Format(op.Ap, f4), false);
                CompareCase(r, ColAe, vb::Format(op.Ae, f4), false);
                CompareCase(r, ColN, vb::Format(op.N, QStringLiteral("0.0")), false);
                CompareCase(r, ColVf, vb::Format(op.Vf, QStringLiteral("0.0")), false);
                CompareCase(r, ColVp, vb::Format(op.Vp, QStringLiteral("0.0")), false);
                CompareCase(r, ColOutputLength, vb::Format(op.OutputLength, QStringLiteral("0.000")), false);
                CompareCase(r, ColLubrification, op.Lubrification, false);
                CompareCase(r, ColBoundary, op.Boundary, false);
                // The one column compared with garder set: a boundary type already in the grid
                // stays when loading, and a difference is only painted.
                CompareCase(r, ColBoundaryType, op.BoundaryType, true);
                // When loading, the comment is taken over without a mark.
                if (comparaisonSeule_)
                    CompareCase(r, ColComment, op.Comment, false);
                else
                    grille_.setTexte(r, ColComment, op.Comment);
                // The colour of the identifier cell shows the operation's status, not a comparison
                // result.
                grille_.setFond(r, ColId, op.Status == 1 ? Vert : Gris);
            }
        }
        rafraichirGrille();
        Ajuste_Colonnes();
        if (comparaisonSeule_) {
            // The gamme shown and its unsaved mark stay as they were.
            Titre_Fenetre(modifieAvant);
            QString fin = T(14175);
            if (absentes > 0)
                fin += QLatin1Char('\n') + T(20020) + QString::number(absentes);
            ui::msgBox(fin, ui::Buttons::Ok, ui::Icon::Information);
            return;
        }
        // Reached only when loading: the tree is rebuilt from the rows just filled, and the title
        // then shows the gamme as unmodified.
        Remplir_Arbre_Gamme();
        Verrouiller_Entete();
        Titre_Fenetre(false);
        ui::msgBox(T(14175), ui::Buttons::Ok, ui::Icon::Information);
    } catch (const std::exception&) {
        // The grid may have been changed in part before the exception, so the view is brought in
        // line with it before the error is shown.
        rafraichirGrille();
        signalerErreur(QStringLiteral("Erreur sur UpdateAffichage Module Module_Affichage_Gamme"));
    }
}

// ---- Cell editors --------------------------------------------------------------------------

void FormGamme::placerEditeur(QWidget* w, int ligne, int colonne, bool pendre)
{
    // visualRect answers in viewport coordinates while setGeometry reads those of the parent, so
    // the editors have to share the viewport's coordinates to land on the cell.
    const QRect cellule = GridGammeMain->visualRect(modele_->index(ligne - 1, colonne));
    if (pendre) {
        // The picker hangs below the cell's top edge, one cell height for each colour and at least
        // 16 pixels: 8 colours over a 24-pixel cell make 192 pixels. The row count is that of
        // MSFGColor, so pendre suits only that widget.
        const int hauteur = std::max(1, MSFGColor->rowCount()) * std::max(16, cellule.height());
        w->setGeometry(cellule.left(), cellule.top(), cellule.width(), hauteur);
        MSFGColor->setColumnWidth(0, cellule.width());
    } else {
        w->setGeometry(cellule);
    }
    w->show();
    w->raise();
    w->setFocus(Qt::OtherFocusReason);
}

// Hides the editors that editeurs_ no longer holds open; showing one is left to placerEditeur.
// Hiding a focused widget sends it a focus-out event, so callers raise masquage_ around this call,
// or the hidden editor would be validated as if the user had left it.
void FormGamme::synchroniserEditeurs()
{
    const Editeur e = editeurs_.visible();
    const std::pair<Editeur, QWidget*> tous[] = {{Editeur::TxtZone, TxtZone},     {Editeur::TxtPhase, TxtPhase},
                                                 {Editeur::ImCBParcours, ImCBParcours}, {Editeur::CBLayer, CBLayer},
                                                 {Editeur::CBBoundary, CBBoundary}, {Editeur::MSFGColor, MSFGColor}};
    for (const auto& [k, w] : tous)
        if (k != e && w->isVisible())
            w->hide();
}

// Takes grid coordinates, with rows from 1. editeurs_ decides which editor suits the cell and
// supplies its text; this method then hides the others and lays that editor over the cell. The
// text is filled in before the editor is shown.
void FormGamme::GridGammeMain_MouseUp(int ligne, int colonne)
{
    try {
        QString texte;
        const Editeur e = editeurs_.ouvrir(ligne, colonne, texte);
        if (editeurs_.sansEffet)
            return;
        masquage_ = true;
        synchroniserEditeurs();
        masquage_ = false;
        switch (e) {
        case Editeur::TxtZone:
            TxtZone->setText(texte);
            placerEditeur(TxtZone, ligne, colonne);
            break;
        case Editeur::TxtPhase:
            TxtPhase->setText(texte);
            placerEditeur(TxtPhase, ligne, colonne);
            break;
        case Editeur::ImCBParcours:
            ImCBParcours->setCurrentText(texte);
            placerEditeur(ImCBParcours, ligne, colonne);
            break;
        case Editeur::CBLayer:
            placerEditeur(CBLayer, ligne, colonne);
            break;
        case Editeur::CBBoundary:
            placerEditeur(CBBoundary, ligne, colonne);
            break;
        case Editeur::MSFGColor:
            placerEditeur(MSFGColor, ligne, colonne, true);
            break;
        case Editeur::Aucun:
            // No editor is open and the row is an operation: the leftover contents are cleared so
            // that they do not turn up at the next opening.
            if (editeurs_.EditeurOuvert == 0 && grille_.type(ligne) == TypeLigne::Operation) {
                TxtZone->clear();
                TxtPhase->clear();
                ImCBParcours->setEditText(QString());
                CBLayer->setCurrentIndex(-1);
                CBBoundary->setCurrentIndex(-1);
            }
            break;
        }
    } catch (const std::exception&) {
        masquage_ = false;
        signalerErreur(QStringLiteral("Erreur sur FormGamme : GridGammeMain_MouseUp"));
    }
}

// The editors are separate widgets that do not move with the cells, so after a scroll they would
// cover the wrong ones. editeurs_ updates its state first, then the widgets follow it.
void FormGamme::GridGammeMain_Scroll()
{
    editeurs_.defilement();
    masquage_ = true;
    synchroniserEditeurs();
    masquage_ = false;
}

// Enter on an editor, or leaving it: the editor's step runs with the guard up
// (the editors it hides must not take that for leaving them), then the grid
// shows the result and only the editor still open stays shown.
void FormGamme::validerEditeur(const std::function<void()>& etape, bool reprendreFocus, const QString& erreur)
{
    try {
        masquage_ = true;
        etape();
        rafraichirGrille();
        synchroniserEditeurs();
        masquage_ = false;
        // Only after a key. When the user left the editor by going elsewhere, taking the focus
        // back would pull them out of the control they chose.
        if (reprendreFocus)
            GridGammeMain->setFocus();
    } catch (const std::exception&) {
        // The guard must come down here too, or later focus losses would all be ignored and their
        // edits not taken.
        masquage_ = false;
        signalerErreur(erreur);
    }
}

// Esc on an editor: the grid keeps its text and gets the focus back.
void FormGamme::annulerEditeur(const std::function<void()>& etape)
{
    masquage_ = true;
    etape();
    synchroniserEditeurs();
    masquage_ = false;
    GridGammeMain->setFocus();
}

void FormGamme::zoneEntree()
{
    validerEditeur([this] { editeurs_.zoneEntree(TxtZone->text()); }, true,
                   QStringLiteral("Erreur sur TxtZone KeyUp module FormGamme"));
}

void FormGamme::zoneEchap()
{
    annulerEditeur([this] { TxtZone->setText(editeurs_.zoneEchap()); });
}

void FormGamme::zoneQuitte()
{
    // Validating with Enter hides the box, which makes it lose the focus in turn. The guard and
    // the visibility test keep the same text from being processed a second time.
    if (masquage_ || !TxtZone->isVisible())
        return;
    validerEditeur([this] { editeurs_.zoneQuitte(TxtZone->text()); }, false,
                   QStringLiteral("Erreur sur TxtZone KeyUp module FormGamme"));
}

void FormGamme::phaseEntree()
{
    validerEditeur([this] { editeurs_.phaseEntree(TxtPhase->text()); }, true,
                   QStringLiteral("Erreur sur Subroutine TxtPhase_KeyUp Module FormGamme"));
}

void FormGamme::phaseEchap()
{
    annulerEditeur([this] { TxtPhase->setText(editeurs_.phaseEchap()); });
}

void FormGamme::phaseQuitte()
{
    // Same protection against a second run as in zoneQuitte.
    if (masquage_ || !TxtPhase->isVisible())
        return;
    validerEditeur([this] { editeurs_.phaseQuitte(TxtPhase->text()); }, false,
                   QStringLiteral("Erreur sur Subroutine TxtPhase_LostFocus Module FormGamme"));
}

// A colour of the picker clicked, or the one current there when it loses the
// focus: the editor takes it, then the grid is drawn again.
void FormGamme::prendreCouleur(int ligne, void (EditeursGrille::*prendre)(qint32), const QString& erreur)
{
    // The method to run on editeurs_ comes in as a member pointer, so different events can share
    // these steps. A picker row without an item passes colour 0.
    try {
        QTableWidgetItem* it = MSFGColor->item(ligne, 0);
        masquage_ = true;
        (editeurs_.*prendre)(it ? oleDe(it->background().color()) : 0);
        synchroniserEditeurs();
        masquage_ = false;
        rafraichirGrille();
    } catch (const std::exception&) {
        masquage_ = false;
        signalerErreur(erreur);
    }
}

// Dispatches on the watched object, then on the event type. Returning true stops the event there;
// false, or the base class's answer, lets the widget handle it as well. filtreCommandes goes first
// and can take an event away from all the branches below.
bool FormGamme::eventFilter(QObject* o, QEvent* e)
{
    // Events that come while the controls are being made.
    if (!MSFGColor || !GridChoix)
        return QMainWindow::eventFilter(o, e);
    if (filtreCommandes(o, e))
        return true;
    // Mouse release on the grid opens the cell's editor.
    if (o == GridGammeMain->viewport() && e->type() == QEvent::MouseButtonRelease) {
        const QModelIndex i = GridGammeMain->indexAt(static_cast<QMouseEvent*>(e)->pos());
        if (i.isValid()) {
            GridGammeMain_MouseUp(i.row() + 1, i.column());
            // The click that follows: the alternatives of the row's operation.
            if (static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton)
                GridGammeMain_Click(i.row() + 1, i.column());
        }
        // The event is not consumed, so the view still finishes its own handling of the mouse
        // release.
        return false;
    }
    if (o == GridGammeMain->viewport() && e->type() == QEvent::MouseButtonDblClick)
        return true; // a double click on the grid does nothing
    // Keyboard: Enter or F2 on the grid's current cell does what a click does.
    if (o == GridGammeMain && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter || k->key() == Qt::Key_F2) {
            const QModelIndex i = GridGammeMain->currentIndex();
            if (i.isValid())
                GridGammeMain_MouseUp(i.row() + 1, i.column());
            return true;
        }
    }
    // The combos over the grid.
    QComboBox* combo = nullptr;
    // In an editable combo the key and focus events go to its inner line edit, so both objects are
    // matched to the combo.
    for (QComboBox* c : {ImCBParcours, CBLayer, CBBoundary})
        if (o == c || (c->lineEdit() && o == c->lineEdit()))
            combo = c;
    if (combo && e->type() == QEvent::KeyRelease) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        if (k == Qt::Key_Escape || k == Qt::Key_Return || k == Qt::Key_Enter) {
            // Esc goes through validerEditeur as well; the step itself tells restoring from taking
            // the value. For the lists, the text is handed over by listeQuitte before listeEntree
            // runs.
            validerEditeur(
                [&] {
                    if (combo == ImCBParcours) {
                        if (k == Qt::Key_Escape) {
                            ImCBParcours->setCurrentText(editeurs_.referenceEchap());
                        } else {
                            const int r = editeurs_.referenceQuitte();
                            GridGammeMain->setCurrentIndex(modele_->index(r - 1, editeurs_.ColonneEditee));
                        }
                    } else if (k == Qt::Key_Escape) {
                        combo->setCurrentText(editeurs_.listeEchap());
                    } else {
                        editeurs_.listeQuitte(combo->currentText());
                        editeurs_.listeEntree();
                    }
                },
                true,
                combo == ImCBParcours ? QStringLiteral("Erreur sur ImCBParcours_KeyUp")
                : combo == CBLayer    ? QStringLiteral(" Erreur sur CBLayer_KeyUp")
                                      : QStringLiteral(" Erreur sur CBBoundary_KeyUp"));
            return true;
        }
    }
    // The press is consumed so that the combo does not react to these keys by itself; the work is
    // done on their release, above.
    if (combo && e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        if (k == Qt::Key_Escape || k == Qt::Key_Return || k == Qt::Key_Enter)
            return true;
    }
    if (combo && e->type() == QEvent::FocusOut && !masquage_) {
        const auto raison = static_cast<QFocusEvent*>(e)->reason();
        // Focus passing between the combo and its own children, such as the line edit, is not
        // leaving it.
        const bool versCombo = combo->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == combo;
        if (raison != Qt::PopupFocusReason && raison != Qt::ActiveWindowFocusReason && !versCombo && combo->isVisible()) {
            try {
                masquage_ = true;
                if (combo == ImCBParcours) {
                    const int r = editeurs_.referenceQuitte();
                    GridGammeMain->setCurrentIndex(modele_->index(r - 1, editeurs_.ColonneEditee));
                    synchroniserEditeurs();
                } else {
                    editeurs_.listeQuitte(combo->currentText());
                }
                rafraichirGrille();
                masquage_ = false;
            } catch (const std::exception&) {
                masquage_ = false;
                signalerErreur(combo == ImCBParcours ? QStringLiteral(" Erreur sur ImCBParcours Lost Focus")
                               : combo == CBLayer    ? QStringLiteral(" Erreur sur CBLayer_lostfocus")
                                                     : QStringLiteral(" Erreur sur CBBoundary_lostfocus"));
            }
        }
    }
    // The colour picker.
    if (o == MSFGColor && e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        if (k == Qt::Key_Escape) {
            annulerEditeur([this] { editeurs_.couleurEchap(); });
            return true;
        }
        if (k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Space) {
            // Sends the same signal as a mouse click, so the keyboard follows whatever path a
            // click takes. currentRow() is -1 when nothing is selected, which becomes the first
            // colour.
            Q_EMIT MSFGColor->cellClicked(std::max(0, MSFGColor->currentRow()), 0);
            GridGammeMain->setFocus();
            return true;
        }
    }
    // Leaving the picker takes its current colour, or the first when none is current; Esc above is
    // the way to leave without taking one.
    if (o == MSFGColor && e->type() == QEvent::FocusOut && !masquage_ && MSFGColor->isVisible())
        prendreCouleur(std::max(0, MSFGColor->currentRow()), &EditeursGrille::couleurQuitte,
                       QStringLiteral(" Erreur sur MSFGColor_lostfocus"));
    // Header: the comment box is validated when it loses the focus; the part
    // picture and the modification date react to a double click (and Enter).
    if (o == TxtCom && e->type() == QEvent::FocusOut)
        GammeCourante().Comment = TxtCom->toPlainText();
    if (o == ImgPiece && (e->type() == QEvent::MouseButtonDblClick ||
                          (e->type() == QEvent::KeyPress && (static_cast<QKeyEvent*>(e)->key() == Qt::Key_Return ||
                                                             static_cast<QKeyEvent*>(e)->key() == Qt::Key_Enter)))) {
        ImgPiece_DblClick();
        return true;
    }
    if (o == TxtModi && e->type() == QEvent::MouseButtonDblClick) {
        TxtModi_DblClick();
        return true;
    }
    return QMainWindow::eventFilter(o, e);
}
